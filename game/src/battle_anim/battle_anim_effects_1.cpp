// Energy orbs and aimed projectiles: orbs that gather into or fly from a
// battler along lines and arcs with a wobble laid over them, the leech seed,
// the petal dance flowers, the razor leaf and star, the mimic orb, the
// needle arm spike, and the task that streams the solar beam's orbs; then
// drifting particles, roots and the leaf blade, item bags, slashes, hits and
// target markers, and the tasks that pose a battler's own picture.
#include "battle_anim/battle_anim_effects_1.h"

#include "battle/battle.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/healthbox.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_EFFECTS_1_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_EFFECTS_1_AFFINES(EFFECT_AFFINE_TABLE)
PC_ASSET_DATA(u16, gNeedleArmSpikeTag, 1);

#define ORB_TAG 10147

const SpriteTemplate gPowerAbsorptionOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineNormal_ObjBlend_16x16, sPowerAbsorptionOrbAnimTable.seqs, nullptr,
    sPowerAbsorptionOrbAffineAnimTable.seqs, AnimPowerAbsorptionOrb};
PC_GAME_RECORD(gPowerAbsorptionOrbSpriteTemplate);

// Shares AnimPowerAbsorptionOrb, so its script arguments mean the same as for the template above;
// only the picture, the shape and the affine sequences differ.
const SpriteTemplate gStockpileAbsorptionOrbSpriteTemplate = {
    10235, 10235, &gOamData_AffineDouble_ObjNormal_8x8, gDummySpriteAnimTable, nullptr,
    sStockpileAbsorptionOrbAffineAnimTable.seqs, AnimPowerAbsorptionOrb};
PC_GAME_RECORD(gStockpileAbsorptionOrbSpriteTemplate);

const SpriteTemplate gSolarBeamBigOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineOff_ObjNormal_8x8, sSolarBeamBigOrbAnimTable.seqs, nullptr,
    gDummySpriteAffineAnimTable, AnimSolarBeamBigOrb};
PC_GAME_RECORD(gSolarBeamBigOrbSpriteTemplate);

const SpriteTemplate gSolarBeamSmallOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineOff_ObjNormal_8x8, sSolarBeamSmallOrbAnimTable.seqs, nullptr,
    gDummySpriteAffineAnimTable, AnimSolarBeamSmallOrb};
PC_GAME_RECORD(gSolarBeamSmallOrbSpriteTemplate);

const SpriteTemplate gAbsorptionOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineNormal_ObjBlend_16x16, sPowerAbsorptionOrbAnimTable.seqs, nullptr,
    sAbsorptionOrbAffineAnimTable.seqs, AnimAbsorptionOrb};
PC_GAME_RECORD(gAbsorptionOrbSpriteTemplate);

const SpriteTemplate gHyperBeamOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineOff_ObjNormal_8x8, sSolarBeamBigOrbAnimTable.seqs, nullptr,
    gDummySpriteAffineAnimTable, AnimHyperBeamOrb};
PC_GAME_RECORD(gHyperBeamOrbSpriteTemplate);

const SpriteTemplate gLeechSeedSpriteTemplate = {
    10006, 10006, &gOamData_AffineOff_ObjNormal_16x16, sLeechSeedAnimTable.seqs, nullptr,
    gDummySpriteAffineAnimTable, AnimLeechSeed};
PC_GAME_RECORD(gLeechSeedSpriteTemplate);

const SpriteTemplate gPetalDanceBigFlowerSpriteTemplate = {
    10159, 10159, &gOamData_AffineOff_ObjNormal_16x16, sPetalDanceBigFlowerAnimTable.seqs, nullptr,
    gDummySpriteAffineAnimTable, AnimPetalDanceBigFlower};
PC_GAME_RECORD(gPetalDanceBigFlowerSpriteTemplate);

const SpriteTemplate gPetalDanceSmallFlowerSpriteTemplate = {
    10159, 10159, &gOamData_AffineOff_ObjNormal_8x8, sPetalDanceSmallFlowerAnimTable.seqs, nullptr,
    gDummySpriteAffineAnimTable, AnimPetalDanceSmallFlower};
PC_GAME_RECORD(gPetalDanceSmallFlowerSpriteTemplate);

const SpriteTemplate gRazorLeafCutterSpriteTemplate = {
    10160, 10160, &gOamData_AffineOff_ObjNormal_32x16, sRazorLeafCutterAnimTable.seqs, nullptr,
    gDummySpriteAffineAnimTable, AnimTranslateLinearSingleSineWave};
PC_GAME_RECORD(gRazorLeafCutterSpriteTemplate);

// Flies with the same callback as the razor leaf cutter, so a change to that flight or to its
// arguments affects both.
const SpriteTemplate gSwiftStarSpriteTemplate = {
    10174, 10174, &gOamData_AffineNormal_ObjNormal_32x32, gDummySpriteAnimTable, nullptr,
    sSwiftStarAffineAnimTable.seqs, AnimTranslateLinearSingleSineWave};
PC_GAME_RECORD(gSwiftStarSpriteTemplate);

const SpriteTemplate gMimicOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineDouble_ObjNormal_16x16, sPowerAbsorptionOrbAnimTable.seqs, nullptr,
    sMimicOrbAffineAnimTable.seqs, AnimMimicOrb};
PC_GAME_RECORD(gMimicOrbSpriteTemplate);

// Writable, unlike the templates above, because its tags are read from data: they are 0 here until
// SetEffects1TemplateTags fills them in.
SpriteTemplate gNeedleArmSpikeSpriteTemplate = {
    0, 0, &gOamData_AffineNormal_ObjNormal_16x16, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, AnimNeedleArmSpike};
PC_GAME_RECORD(gNeedleArmSpikeSpriteTemplate);

// Has to run before a script creates the needle arm spike or the bow sprite, since both templates
// carry tag 0 until then. One tag serves for tiles and palette alike.
void SetEffects1TemplateTags(void)
{
    gNeedleArmSpikeSpriteTemplate.tileTag = gNeedleArmSpikeTag[0];
    gNeedleArmSpikeSpriteTemplate.paletteTag = gNeedleArmSpikeTag[0];
    gBowCritterSpriteTemplate.tileTag = gBowCritterTag[0];
    gBowCritterSpriteTemplate.paletteTag = gBowCritterTag[0];
}

// --- Helpers ---

static bool8 OnOpponentSide(u8 battler)
{
    return GetBattlerSide(battler) != B_SIDE_PLAYER;
}

// PicX and PicY give the aim point that goes by a battler's picture. Effects that go by its base
// position, such as the leech seed's landing point and the item bags, ask for BATTLER_COORD_X and
// BATTLER_COORD_Y instead.
static s16 PicX(u8 battler)
{
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2);
}

static s16 PicY(u8 battler)
{
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET);
}

// --- Orbs gathering and flying ---

void AnimPowerAbsorptionOrb(Sprite *sprite)
{
    // The orb starts at an offset from the attacker and flies inward to its picture. Data 0 is the
    // duration, data 2 and 4 the end; the start is the sprite's own position, so the sprite has to
    // be placed before the translation begins.
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[2] = PicX(gBattleAnimAttacker);
    sprite->data[4] = PicY(gBattleAnimAttacker);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
}

void AnimSolarBeamBigOrb(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // Argument 3 selects one of the table's picture sequences, which lets a script make successive
    // orbs look different. It has to be a valid index of sSolarBeamBigOrbAnimTable.
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[3]);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[2] = PicX(gBattleAnimTarget);
    sprite->data[4] = PicY(gBattleAnimTarget);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void AnimSolarBeamSmallOrb(Sprite *sprite)
{
    // Fills in both ends of the line and initialises it here instead of leaving that to
    // StartAnimLinearTranslation, because the step function has to lay a spiral over the line on
    // each frame. Data 5 is the spiral's angle, started from argument 3. The direct call at the
    // end applies the first offset at once, so the orb is not left on the bare line for a frame.
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = sprite->x;
    sprite->data[2] = PicX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = PicY(gBattleAnimTarget);
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = gBattleAnimArgs[3];
    sprite->callback = AnimSolarBeamSmallOrb_Step;
    sprite->callback(sprite);
}

void AnimSolarBeamSmallOrb_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        // Plain DestroySprite, because the task creates these orbs without counting them;
        // DestroyAnimSprite is for sprites that are counted as part of the running animation.
        DestroySprite(sprite);
        return;
    }
    // Spiralling round the line, in front of the target for half a turn.
    u8 subpriority = GetBattlerSpriteSubpriority(gBattleAnimTarget);
    sprite->subpriority = (u8)(sprite->data[5] > 127 ? subpriority + 1 : subpriority + 6);
    // AnimTranslateLinear has just written fresh offsets, so adding the spiral here does not pile
    // up from frame to frame. The loop is 5 pixels to each side and 14 up and down.
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[5], 5));
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], 14));
    // At 15 of 256 a frame the spiral closes in about 17 frames.
    sprite->data[5] = (s16)((sprite->data[5] + 15) & 0xFF);
}

void AnimTask_CreateSmallSolarBeamOrbs(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // A new task's data 0 is zero, so the first call already counts down to -1 and sends an orb.
    // Reloading with 6 puts the next one seven calls later.
    if (--task->data[0] == -1)
    {
        task->data[0] = 6;
        task->data[1]++;
        // The orb reads its arguments from the shared array, so they are written by hand before
        // each creation: 15 pixels to the side, no vertical offset, 80 frames, angle 0. Whatever
        // the script had left in these four entries is lost.
        gBattleAnimArgs[0] = 15;
        gBattleAnimArgs[1] = 0;
        gBattleAnimArgs[2] = 80;
        gBattleAnimArgs[3] = 0;
        // Not counted: the orbs end by themselves after the task is gone.
        CreateSpriteAndAnimate(&gSolarBeamSmallOrbSpriteTemplate, 0, 0,
                               (u8)(GetBattlerSpriteSubpriority(gBattleAnimTarget) + 1));
    }
    // The fifteenth orb leaves on call 1 + 14 * 7 = 99, and the task ends in that same call.
    if (task->data[1] == 15)
        DestroyAnimVisualTask(taskId);
}

void AnimAbsorptionOrb(Sprite *sprite)
{
    // The reverse of the solar beam's path: from the target to the attacker, along an arc. Here
    // argument 2 is the arc's height and argument 3 the duration, whereas the orbs above take the
    // duration from argument 2.
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[2] = PicX(gBattleAnimAttacker);
    sprite->data[4] = PicY(gBattleAnimAttacker);
    sprite->data[5] = gBattleAnimArgs[2];
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimAbsorptionOrb_Step;
}

void AnimAbsorptionOrb_Step(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroyAnimSprite(sprite);
}

void AnimHyperBeamOrb(Sprite *sprite)
{
    // A random sequence from 0 to 7, so the table used by this template needs eight entries.
    StartSpriteAnim(sprite, (u8)(Random() & 7));
    sprite->x = PicX(gBattleAnimAttacker);
    sprite->y = PicY(gBattleAnimAttacker);
    // The beam starts 20 pixels in front of the attacker: to the right for the player's side, to
    // the left for the opponent's.
    sprite->x = (s16)(OnOpponentSide(gBattleAnimAttacker) ? sprite->x - 20 : sprite->x + 20);
    // Setting bit 6 over five random bits gives a speed between 64 and 95, so it can't be zero.
    // Data 0 is a speed here and not a frame count, and it has to be in place with data 1 to 4
    // before the initialisation below reads them.
    sprite->data[0] = (s16)((Random() & 31) | 64);
    sprite->data[1] = sprite->x;
    sprite->data[2] = PicX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = PicY(gBattleAnimTarget);
    InitAnimFastLinearTranslationWithSpeed(sprite);
    sprite->data[5] = (s16)(Random() & 0xFF);
    // The step function switches between this value and one more, so the original has to be kept;
    // raising the live value would let it drift.
    sprite->data[6] = sprite->subpriority;
    sprite->callback = AnimHyperBeamOrb_Step;
    sprite->callback(sprite);
}

void AnimHyperBeamOrb_Step(Sprite *sprite)
{
    if (AnimFastTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // A vertical wobble of 12 pixels on top of the line. Together with the random first angle it
    // spreads the orbs out, and at 24 of 256 a frame it repeats in about 11 frames.
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], 12));
    // Angles 0 to 126 use the orb's own subpriority and 127 to 255 the next one, so the orbs of a
    // beam weave over and under one another.
    sprite->subpriority = (u8)(sprite->data[5] <= 126 ? sprite->data[6] : sprite->data[6] + 1);
    sprite->data[5] = (s16)((sprite->data[5] + 24) & 0xFF);
}

// --- Seeds and flowers ---

void AnimLeechSeed(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // Turned round in the argument array itself, so a later sprite that reuses these arguments
    // sees the negated value.
    if (OnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    // Aimed at the target's base position and not at its picture, with arguments 2 and 3 as the
    // offset of the landing spot. Argument 4 is the duration and argument 5 the height of the arc.
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + gBattleAnimArgs[3]);
    sprite->data[5] = gBattleAnimArgs[5];
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimLeechSeed_Step;
}

void AnimLeechSeed_Step(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    // After landing, the seed stays hidden for 10 frames and then comes back as a sprout. Data 0
    // held the arc's frame count until now; from here it is the length of the wait.
    sprite->invisible = TRUE;
    sprite->data[0] = 10;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimLeechSeedSprouts);
}

void AnimLeechSeedSprouts(Sprite *sprite)
{
    // The same sprite becomes the sprout by switching to sequence 1, so the sprout stands where
    // the arc ended. It stays for 60 frames before it is destroyed.
    sprite->invisible = FALSE;
    StartSpriteAnim(sprite, 1);
    sprite->data[0] = 60;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// A line straight down or up from the attacker to its centre + args[2].
static void StartPetalFall(Sprite *sprite, bool8 respectPicOffsets, SpriteCallback step)
{
    // Start and end share one x, so the line itself carries only the vertical motion and the
    // sideways swing is left to the step functions. The angle starts at 64, a quarter turn, where
    // the sine is greatest, so the flower begins at the far end of its swing. As the step runs at
    // once, it is not seen on the bare line first.
    InitSpritePosToAnimAttacker(sprite, respectPicOffsets);
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[1] = sprite->x;
    sprite->data[2] = sprite->x;
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(PicY(gBattleAnimAttacker) + gBattleAnimArgs[2]);
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = 64;
    sprite->callback = step;
    sprite->callback(sprite);
}

void AnimPetalDanceBigFlower(Sprite *sprite)
{
    // The start ignores the picture offsets, while the small flower respects them. Both fall
    // towards a point measured from the attacker's picture.
    StartPetalFall(sprite, FALSE, AnimPetalDanceBigFlower_Step);
}

void AnimPetalDanceBigFlower_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // The swing follows a flat ellipse, 32 pixels to each side and 5 up and down. The negative
    // height turns the vertical part over. Both are added to offsets the line has just rewritten.
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[5], 32));
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], -5));
    u8 subpriority = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    bool8 behind = sprite->data[5] >= 64 && sprite->data[5] <= 191;
    sprite->subpriority = (u8)(behind ? subpriority - 1 : subpriority + 1);
    // A step of 5 takes about 51 frames for one swing there and back.
    sprite->data[5] = (s16)((sprite->data[5] + 5) & 0xFF);
}

void AnimPetalDanceSmallFlower(Sprite *sprite)
{
    StartPetalFall(sprite, TRUE, AnimPetalDanceSmallFlower_Step);
}

void AnimPetalDanceSmallFlower_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[5], 8));
    // Turns the petal over shortly before each end of its swing, at 64 and 192. Each window is
    // five angles wide, the size of the angle step, so it is met once per pass whatever the
    // angle's remainder: 184, 189, 194 hits it with 189. A wider window would flip twice, a
    // narrower one could be skipped.
    s16 a = sprite->data[5];
    if ((a >= 59 && a <= 63) || (a >= 187 && a <= 191))
        sprite->oam.matrixNum ^= OAM_MATRIX_HFLIP;
    sprite->data[5] = (s16)((sprite->data[5] + 5) & 0xFF);
}

// --- The razor leaf and the star ---

void AnimTranslateLinearSingleSineWave(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (OnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    // A nonzero argument 6 aims at the average position of the target's side instead of at the one
    // target. The offsets in arguments 2 and 3 apply in both cases.
    if (gBattleAnimArgs[6] != 0)
    {
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->data[2], &sprite->data[4]);
        sprite->data[2] = (s16)(sprite->data[2] + gBattleAnimArgs[2]);
        sprite->data[4] = (s16)(sprite->data[4] + gBattleAnimArgs[3]);
    }
    else
    {
        sprite->data[2] = (s16)(PicX(gBattleAnimTarget) + gBattleAnimArgs[2]);
        sprite->data[4] = (s16)(PicY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    }
    sprite->data[5] = gBattleAnimArgs[5];
    InitAnimArcTranslation(sprite);
    // Data 0 carried the duration into the arc's set-up and is free afterwards, so it now holds
    // whether attacker and target share a side. Moving this line above InitAnimArcTranslation
    // would make the flag the duration.
    sprite->data[0] = GetBattlerSide(gBattleAnimAttacker) == GetBattlerSide(gBattleAnimTarget);
    sprite->callback = AnimTranslateLinearSingleSineWave_Step;
}

void AnimTranslateLinearSingleSineWave_Step(Sprite *sprite)
{
    // The line never ends here: the sprite flies on along the arc.
    s16 sameSide = sprite->data[0];
    s16 phaseBefore = sprite->data[7];
    // The arc function reads data 0 as the frames left. Lending it a 1 on each call keeps it
    // moving the sprite, and the side flag is put back straight afterwards.
    sprite->data[0] = 1;
    TranslateAnimHorizontalArc(sprite);
    s16 phaseAfter = sprite->data[7];
    sprite->data[0] = sameSide;

    // The hardware word affineParam counts the flicker once the arc wraps.
    if (phaseBefore > 200 && phaseAfter <= 55 && sprite->oam.affineParam == 0)
        sprite->oam.affineParam = 1;
    // Only a flight within one side ends by blinking. The counter is set to 1 at the wrap and
    // raised in the same call, so it reaches 30 on the 29th blinking call. Other flights go on
    // until they leave the screen.
    bool8 due = FALSE;
    if (sameSide != 0 && sprite->oam.affineParam != 0)
    {
        sprite->oam.affineParam++;
        sprite->invisible ^= 1;
        due = sprite->oam.affineParam == 30;
    }
    // The arc moves only the offsets, so the place on the screen is base plus offset. The limits
    // let the sprite go 16 pixels past the left, right and top edges of the 240 by 160 screen.
    s16 x = (s16)(sprite->x + sprite->x2);
    s16 y = (s16)(sprite->y + sprite->y2);
    if (due || x < -16 || x > 256 || y < -16 || y > 160)
        DestroyAnimSprite(sprite);
}

// --- The mimic orb and the needle arm spike ---

void AnimMimicOrb(Sprite *sprite)
{
    // Data 0 is the state: place the orb and keep it hidden, then show it and wait for its first
    // affine sequence to finish. After that the orb flies to the attacker.
    switch (sprite->data[0])
    {
    case 0:
        // The x offset is written for a target on the opponent's side, so here it is the player's
        // side that gets it negated, and the change stays in the argument array.
        if (!OnOpponentSide(gBattleAnimTarget))
            gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X) + gBattleAnimArgs[0]);
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
        sprite->invisible = TRUE;
        sprite->data[0]++;
        break;
    case 1:
        sprite->invisible = FALSE;
        if (SpriteAffineAnimDone(sprite))
        {
            ChangeSpriteAffineAnim(sprite, 1);
            // From here data 0 is the flight's 25 frames and no longer the state. That is possible
            // because the callback changes in the same call, so this switch is not run again.
            sprite->data[0] = 25;
            sprite->data[2] = PicX(gBattleAnimAttacker);
            sprite->data[4] = PicY(gBattleAnimAttacker);
            sprite->callback = InitAndRunAnimFastLinearTranslation;
            StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
        }
        break;
    }
}

void AnimNeedleArmSpike(Sprite *sprite)
{
    s16 frames = gBattleAnimArgs[4];
    // The frame count is a divisor below, so zero has to leave before anything is worked out.
    if (frames == 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    s16 px = PicX(battler), py = PicY(battler);
    s16 qx = (s16)(px + gBattleAnimArgs[2]), qy = (s16)(py + gBattleAnimArgs[3]);
    s16 sx, sy, ex, ey;
    u16 rotation;
    // A nonzero argument 1 sends the spike outward, from the battler to the offset point; zero
    // sends it inward. The rotation is taken from the direction of flight, hence the negated
    // offsets in the inward case.
    if (gBattleAnimArgs[1] != 0)
    {
        sx = px, sy = py, ex = qx, ey = qy;
        rotation = ArcTan2Neg(gBattleAnimArgs[2], gBattleAnimArgs[3]);
    }
    else
    {
        sx = qx, sy = qy, ex = px, ey = py;
        rotation = ArcTan2Neg((s16)-gBattleAnimArgs[2], (s16)-gBattleAnimArgs[3]);
    }
    // A full turn is 65536, so this turns the spike by half a turn in a contest.
    if (IsContest())
        rotation = (u16)(rotation - 0x8000);
    sprite->x = sx;
    sprite->y = sy;
    sprite->data[0] = frames;
    // Positions are kept in sixteenths of a pixel, so slow spikes still move evenly. The speed is
    // rounded towards zero: 32 pixels in 10 frames gives 51 a frame, 510 in all, and the spike
    // stops at 31 pixels.
    sprite->data[1] = (s16)(sx * 16);
    sprite->data[2] = (s16)(sy * 16);
    sprite->data[3] = (s16)(((ex - sx) * 16) / frames);
    sprite->data[4] = (s16)(((ey - sy) * 16) / frames);
    TrySetSpriteRotScale(sprite, FALSE, 256, 256, rotation);
    sprite->callback = AnimNeedleArmSpike_Step;
}

void AnimNeedleArmSpike_Step(Sprite *sprite)
{
    // Tested before moving, so the spike makes all of its moves and is removed on the call after
    // the last.
    if (sprite->data[0] == 0)
    {
        DestroySpriteAndMatrix(sprite);
        return;
    }
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[3]);
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[4]);
    sprite->x = (s16)(sprite->data[1] >> 4);
    sprite->y = (s16)(sprite->data[2] >> 4);
    sprite->data[0]--;
}

// --- Drifting particles, roots and the leaf blade ---

#define OBJ_MODE_NORMAL 0
#define OBJ_MODE_BLEND 1
#define RAZOR_LEAF_TAG 10063
#define RAZOR_LEAF_CUTTER_TAG 10160

PC_ASSET_DATA(u16, sMagicalLeafBlendColors, 7);
PC_ASSET_DATA(TrickBagStep, gTrickBagCoordinates, 12);
PC_ASSET_DATA(InclineOffset, sInclineCritterCoordTable, 4);
PC_ASSET_DATA(u16, gBowCritterTag, 1);

// Defines a template and registers it for scripts, with one tag for tiles and palette. The shape
// is passed by name and the macro takes its address. It serves the rest of the file, not just the
// drifting particles.
#define DRIFT_TEMPLATE(name, tag, oam, anims, affines, callback)                                   \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

DRIFT_TEMPLATE(gSleepPowderParticleSpriteTemplate, 10067, gOamData_AffineOff_ObjNormal_8x16,
               sPowderParticlesAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMovePowderParticle);
DRIFT_TEMPLATE(gStunSporeParticleSpriteTemplate, 10068, gOamData_AffineOff_ObjNormal_8x16,
               sPowderParticlesAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMovePowderParticle);
DRIFT_TEMPLATE(gPoisonPowderParticleSpriteTemplate, 10065, gOamData_AffineOff_ObjNormal_8x16,
               sPowderParticlesAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMovePowderParticle);
DRIFT_TEMPLATE(gSporeParticleSpriteTemplate, 10158, gOamData_AffineOff_ObjNormal_16x16,
               sSporeParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimSporeParticle);
DRIFT_TEMPLATE(gRazorLeafParticleSpriteTemplate, RAZOR_LEAF_TAG, gOamData_AffineOff_ObjNormal_16x16,
               sRazorLeafParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimRazorLeafParticle);
DRIFT_TEMPLATE(gTwisterLeafSpriteTemplate, RAZOR_LEAF_TAG, gOamData_AffineOff_ObjNormal_16x16,
               sRazorLeafParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMoveTwisterParticle);
DRIFT_TEMPLATE(gIngrainRootSpriteTemplate, 10223, gOamData_AffineOff_ObjNormal_32x32, sIngrainRootAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimIngrainRoot);
DRIFT_TEMPLATE(gFrenzyPlantRootSpriteTemplate, 10223, gOamData_AffineOff_ObjNormal_32x32,
               sIngrainRootAnimTable.seqs, gDummySpriteAffineAnimTable, AnimFrenzyPlantRoot);
DRIFT_TEMPLATE(gIngrainOrbSpriteTemplate, ORB_TAG, gOamData_AffineOff_ObjNormal_8x8, sIngrainOrbAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimIngrainOrb);
DRIFT_TEMPLATE(gAromatherapySmallFlowerSpriteTemplate, 10159, gOamData_AffineOff_ObjNormal_8x8,
               sPetalDanceSmallFlowerAnimTable.seqs, gDummySpriteAffineAnimTable, AnimFlyingParticle);
DRIFT_TEMPLATE(gAromatherapyBigFlowerSpriteTemplate, 10159, gOamData_AffineNormal_ObjNormal_16x16,
               sPetalDanceBigFlowerAnimTable.seqs, sAromatherapyBigFlowerAffineAnimTable.seqs, AnimFlyingParticle);
DRIFT_TEMPLATE(gSilverWindBigSparkSpriteTemplate, 10271, gOamData_AffineNormal_ObjNormal_16x16,
               gDummySpriteAnimTable, sSilverWindBigSparkAffineAnimTable.seqs, AnimFlyingParticle);
DRIFT_TEMPLATE(gSilverWindMediumSparkSpriteTemplate, 10271, gOamData_AffineNormal_ObjNormal_16x16,
               gDummySpriteAnimTable, sSilverWindMediumSparkAffineAnimTable.seqs, AnimFlyingParticle);
DRIFT_TEMPLATE(gSilverWindSmallSparkSpriteTemplate, 10271, gOamData_AffineNormal_ObjNormal_16x16,
               gDummySpriteAnimTable, sSilverWindSmallSparkAffineAnimTable.seqs, AnimFlyingParticle);
// The dummy callback is intended: AnimTask_LeafBlade moves the leading leaf from outside, and the
// trailing leaves get their own callback once they are created.
DRIFT_TEMPLATE(gLeafBladeSpriteTemplate, RAZOR_LEAF_TAG, gOamData_AffineOff_ObjNormal_16x16,
               sLeafBladeAnimTable.seqs, gDummySpriteAffineAnimTable, SpriteCallbackDummy);

void AnimMovePowderParticle(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    // Data 0 is the lifetime, data 1 the falling speed in 256ths of a pixel, data 3 the width of
    // the sway and data 4 its angle step. A negated width mirrors the sway for an attacker on the
    // opponent's side.
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[3] = OnOpponentSide(gBattleAnimAttacker) ? (s16)-gBattleAnimArgs[4] : gBattleAnimArgs[4];
    sprite->data[4] = gBattleAnimArgs[5];
    sprite->callback = AnimMovePowderParticle_Step;
}

void AnimMovePowderParticle_Step(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        // The offset is taken before the sum grows, so the first frame shows no fall. A speed of
        // 128 falls one pixel every two frames. The 16-bit sum holds at most 127 whole pixels,
        // which bounds speed times lifetime.
        sprite->y2 = (s16)(sprite->data[2] >> 8);
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
        sprite->x2 = Sin(sprite->data[5], sprite->data[3]);
        sprite->data[5] = (s16)((sprite->data[5] + sprite->data[4]) & 0xFF);
    }
    else
    {
        DestroyAnimSprite(sprite);
    }
}

void AnimSporeParticle(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    // Sequence 1 is the one drawn half transparent, so the choice of picture also chooses the
    // object mode.
    if (gBattleAnimArgs[4] == 1)
        sprite->oam.objMode = OBJ_MODE_BLEND;
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->callback = AnimSporeParticle_Step;
    sprite->callback(sprite);
}

void AnimSporeParticle_Step(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[1], 32);
    // The spore sinks 24 of 256 a frame, that is 3 pixels in 32 frames, while it circles 32 pixels
    // to the sides and 3 up and down.
    sprite->data[2] = (s16)(sprite->data[2] + 24);
    sprite->y2 = (s16)(Cos(sprite->data[1], -3) + (sprite->data[2] >> 8));
    u8 priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
    // A higher priority number lies further back, so for this part of the circle the spore passes
    // behind the target's layer. The field has two bits, so 3 must not be raised further.
    if ((sprite->data[1] < 64 || sprite->data[1] > 191) && priority < 3)
        priority++;
    sprite->oam.priority = priority & 3;
    sprite->data[1] = (s16)(sprite->data[1] + 2);
    // Tested before the decrement, so the spore is destroyed in step args[3] + 1; with 0 it ends
    // in its first step.
    if (sprite->data[0]-- == 0)
        DestroyAnimSprite(sprite);
}

void AnimRazorLeafParticle(Sprite *sprite)
{
    sprite->x = PicX(gBattleAnimAttacker);
    sprite->y = PicY(gBattleAnimAttacker);
    // Arguments 0 and 1 are the drift per frame in whole pixels and argument 2 the number of
    // frames. When they are used up, Step1 hands over to the swinging fall.
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[2] = gBattleAnimArgs[2];
    sprite->callback = AnimRazorLeafParticle_Step1;
}

void AnimRazorLeafParticle_Step1(Sprite *sprite)
{
    if (sprite->data[2] > 0)
    {
        sprite->data[2]--;
        sprite->x = (s16)(sprite->x + sprite->data[0]);
        sprite->y = (s16)(sprite->y + sprite->data[1]);
        return;
    }
    // Multiplying by 128 and keeping the low byte leaves only the parity of the vertical speed: an
    // odd speed such as -3 starts the swing at angle 128, an even one at 0. Leaves with odd and
    // even speeds therefore swing to opposite sides. The speed has to be saved first, because data
    // 1 becomes the step counter.
    s16 ySpeed = sprite->data[1];
    sprite->data[0] = (s16)((ySpeed * 128) & 0xFF);
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->callback = AnimRazorLeafParticle_Step2;
}

void AnimRazorLeafParticle_Step2(Sprite *sprite)
{
    // A swing of 25 pixels, mirrored for an opponent's attacker. It replaces the sideways offset
    // each frame, while the downward offset is summed.
    sprite->x2 = Sin(sprite->data[0], 25);
    if (OnOpponentSide(gBattleAnimAttacker))
        sprite->x2 = (s16)-sprite->x2;
    sprite->data[0] = (s16)((sprite->data[0] + 2) & 0xFF);
    // One pixel down on every second step: the 81 steps add up to 40 pixels.
    if (sprite->data[1] & 1)
        sprite->y2++;
    sprite->data[1]++;
    if (sprite->data[1] > 80)
        DestroyAnimSprite(sprite);
}

void AnimMoveTwisterParticle(Sprite *sprite)
{
    // In a double battle the twister stands between the two targets; otherwise the particle keeps
    // the place where it was created. Either way it starts 32 pixels lower.
    if (!IsContest() && IsDoubleBattle())
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->x, &sprite->y);
    sprite->y = (s16)(sprite->y + 32);
    // Data 0 is the lifetime, which has to be at least 1 because the end is tested for exactly
    // zero after the decrement. Data 1 is the height to rise, data 2 the angle step, data 3 the
    // radius and data 4 the remaining time below which the particle turns faster.
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[2] = gBattleAnimArgs[2];
    sprite->data[3] = gBattleAnimArgs[3];
    sprite->data[4] = gBattleAnimArgs[4];
    sprite->callback = AnimMoveTwisterParticle_Step;
}

void AnimMoveTwisterParticle_Step(Sprite *sprite)
{
    // A value of 255 means rising for the whole lifetime. Any other positive value is used up 2
    // pixels at a time, so 20 lifts the particle by 20 pixels in ten frames and then leaves it at
    // that height.
    if (sprite->data[1] == 0xFF)
    {
        sprite->y = (s16)(sprite->y - 2);
    }
    else if (sprite->data[1] > 0)
    {
        sprite->y = (s16)(sprite->y - 2);
        sprite->data[1] = (s16)(sprite->data[1] - 2);
    }
    // Once fewer than data[4] frames are left, the particle circles at twice its speed.
    s16 step = sprite->data[0] < sprite->data[4] ? (s16)(sprite->data[2] * 2) : sprite->data[2];
    sprite->data[5] = (s16)((sprite->data[5] + step) & 0xFF);
    sprite->x2 = Cos(sprite->data[5], sprite->data[3]);
    sprite->y2 = Sin(sprite->data[5], 5);
    u8 priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
    sprite->oam.priority = (sprite->data[5] > 127 ? priority + 1 : priority - 1) & 3;
    if (--sprite->data[0] == 0)
        DestroyAnimSprite(sprite);
}

void AnimIngrainRoot(Sprite *sprite)
{
    // Data 0 guards the set-up and then serves as the root's age. As an example of the push below
    // the field line, y 100 with an offset of 30 has its base at 130, 10 too low, so y becomes 110
    // and the base ends at 140.
    if (sprite->data[0] == 0)
    {
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
        sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
        sprite->x2 = gBattleAnimArgs[0];
        sprite->y2 = gBattleAnimArgs[1];
        sprite->subpriority = (u8)(gBattleAnimArgs[2] + 30);
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[3]);
        sprite->data[2] = gBattleAnimArgs[4];
        sprite->data[0]++;
        // A base below the field line is pushed further down by its excess.
        if (sprite->y + sprite->y2 > 120)
            sprite->y = (s16)(sprite->y + sprite->y + sprite->y2 - 120);
    }
    // Data 0 is already 1 here, so an ingrain root's age starts one higher than that of a frenzy
    // plant root, which uses the same callback.
    sprite->callback = AnimRootFlickerOut;
}

void AnimFrenzyPlantRoot(Sprite *sprite)
{
    s16 px = PicX(gBattleAnimAttacker), py = PicY(gBattleAnimAttacker);
    s16 vx = (s16)(PicX(gBattleAnimTarget) - px), vy = (s16)(PicY(gBattleAnimTarget) - py);
    // Argument 0 is a percentage of the way from attacker to target: with the target 120 pixels to
    // the right, 25 puts the root 30 pixels along. The scripts can line up roots this way without
    // knowing where the battlers stand.
    sprite->x = (s16)(px + vx * gBattleAnimArgs[0] / 100);
    sprite->y = (s16)(py + vy * gBattleAnimArgs[0] / 100);
    sprite->x2 = gBattleAnimArgs[1];
    sprite->y2 = gBattleAnimArgs[2];
    sprite->subpriority = (u8)(gBattleAnimArgs[3] + 30);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    sprite->data[2] = gBattleAnimArgs[5];
    sprite->callback = AnimRootFlickerOut;
}

void AnimRootFlickerOut(Sprite *sprite)
{
    // Data 2 is the lifetime. In about its last 10 frames the root is hidden on every other one:
    // with 60, blinking starts when the age reaches 51, and the root goes at 61.
    s16 before = sprite->data[0]++;
    if (sprite->data[0] > sprite->data[2] - 10)
        sprite->invisible = (before & 1) == 0;
    if (sprite->data[0] > sprite->data[2])
        DestroyAnimSprite(sprite);
}

void AnimIngrainOrb(Sprite *sprite)
{
    // The set-up and the first step share a call, so the orb does not stand at its start for a
    // frame.
    if (sprite->data[0] == 0)
    {
        sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) + gBattleAnimArgs[0]);
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
        sprite->data[1] = gBattleAnimArgs[2];
        sprite->data[2] = gBattleAnimArgs[3];
        sprite->data[3] = gBattleAnimArgs[4];
    }
    s16 n = ++sprite->data[0];
    // The offsets are worked out from the age and not summed: argument 2 is the speed in pixels a
    // frame, argument 3 the height of the wave and argument 4 the lifetime.
    sprite->x2 = (s16)(sprite->data[1] * n);
    // An age times 20 is a multiple of 4, so the mask 0xFC wraps the angle at 256 just as 0xFF
    // would.
    sprite->y2 = Sin((s16)((n * 20) & 0xFC), sprite->data[2]);
    if (n > sprite->data[3])
        DestroyAnimSprite(sprite);
}

void AnimFlyingParticle(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[6] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    // The particles cross the whole screen. For a battler on the player's side they enter at the
    // right and move left, otherwise they enter at the left and move right. Data 4 remembers the
    // direction for the exit test, and the speed argument is expected to be positive, since 0
    // reaches neither edge.
    if (!OnOpponentSide(battler))
    {
        sprite->data[4] = 1;
        sprite->x = 256;
        sprite->data[2] = (s16)-gBattleAnimArgs[3];
    }
    else
    {
        sprite->data[4] = 0;
        sprite->x = -16;
        sprite->data[2] = gBattleAnimArgs[3];
    }
    // Data 0 is the first angle, data 1 the height of the wave and data 3 the angle added for each
    // frame of age.
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[3] = gBattleAnimArgs[4];
    u8 priority = GetBattlerSpriteBGPriority(battler);
    // Modes 0 and 1 take argument 0 as a height on the screen, 2 and 3 as an offset from a
    // battler's picture. Modes 1 and 3 lie one priority further back. Mode 3 goes by the target
    // even when argument 6 chose the attacker. Any other mode leaves height and priority as they
    // were at creation.
    switch (gBattleAnimArgs[5])
    {
    case 0:
        sprite->y = gBattleAnimArgs[0];
        sprite->oam.priority = priority & 3;
        break;
    case 1:
        sprite->y = gBattleAnimArgs[0];
        sprite->oam.priority = (priority + 1) & 3;
        break;
    case 2:
        sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[0]);
        sprite->oam.priority = priority & 3;
        break;
    case 3:
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[0]);
        sprite->oam.priority = (GetBattlerSpriteBGPriority(gBattleAnimTarget) + 1) & 3;
        break;
    }
    sprite->callback = AnimFlyingParticle_Step;
}

void AnimFlyingParticle_Step(Sprite *sprite)
{
    s16 age = sprite->data[7]++;
    // Sin reads the table within its bounds even for a first angle outside a turn.
    sprite->y2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->x2 = (s16)(age * sprite->data[2]);
    // The next angle comes from the age alone, so the first angle from argument 2 shapes only the
    // first frame. After that the wave starts again from 0.
    sprite->data[0] = (s16)((age * sprite->data[3]) & 0xFF);
    s16 x = (s16)(sprite->x + sprite->x2);
    // Each direction has its own limit: leftward flights end past -15, rightward ones past 247.
    if (sprite->data[4] != 0 ? x < -15 : x > 247)
        DestroySpriteAndMatrix(sprite);
}

void AnimTask_SporeDoubleBattle(u8 taskId)
{
    // Only double battles need the change. The target's rank decides which background layer is
    // given a new priority, and the task is over within this one call. Nothing here restores the
    // old priority.
    if (!IsContest() && IsDoubleBattle())
    {
        if (GetBattlerSpriteBGPriorityRank(gBattleAnimTarget) == 1)
            SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 3);
        else
            SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    }
    DestroyAnimVisualTask(taskId);
}

// A palette's offset in the palette buffer, or -1 when its tag is not loaded.
static s16 SpritePaletteOffset(u16 tag)
{
    // Sprite palettes come after the 16 background palettes, with 16 colours each, so slot 2
    // starts at (2 + 16) * 16 = 288. A slot of 16 or more means the tag was not found.
    u8 slot = IndexOfSpritePaletteTag(tag);
    return slot < 16 ? (s16)((slot + 16) * 16) : (s16)-1;
}

void AnimTask_CycleMagicalLeafPal(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The first call only looks up the palettes. A palette that is not loaded keeps -1 and is
    // passed over below, so either picture may be absent.
    if (task->data[0] == 0)
    {
        task->data[8] = SpritePaletteOffset(RAZOR_LEAF_TAG);
        task->data[12] = SpritePaletteOffset(RAZOR_LEAF_CUTTER_TAG);
        task->data[0]++;
    }
    else
    {
        // Taking the index modulo 7 after the cast keeps it inside the colour table for any value
        // in data 11.
        u16 colour = sMagicalLeafBlendColors[(u16)task->data[11] % 7];
        if (task->data[8] >= 0)
            BlendPalette((u16)task->data[8], 16, (u8)task->data[10], colour);
        if (task->data[12] >= 0)
            BlendPalette((u16)task->data[12], 16, (u8)task->data[10], colour);
        // The old value is compared, so the strength runs through 0 to 16 in 17 calls before the
        // next colour begins at 0. All seven colours take 119 calls.
        if (task->data[10]++ == 16)
        {
            task->data[10] = 0;
            task->data[11] = (s16)((task->data[11] + 1) % 7);
        }
    }
    // The cycle has no end of its own: the script stops it by setting argument 7 to -1. The
    // binding, the lock-on sprites and the shrunken target wait for the same signal.
    if (gBattleAnimArgs[7] == -1)
        DestroyAnimVisualTask(taskId);
}

s16 LeafBladeGetPosFactor(Sprite *sprite)
{
    // Chooses which way the arc bends: a leaf heading upwards gets -8, one heading down or level
    // gets 8. Data 4 must already hold the end height, and the leaf's offsets must be folded into
    // its position.
    return sprite->data[4] < sprite->y ? -8 : 8;
}

// Aims the leaf from where it stands at (x, y) on a 10-frame arc.
static void StartLeafArc(Sprite *leaf, s16 x, s16 y)
{
    leaf->data[0] = 10;
    leaf->data[1] = leaf->x;
    leaf->data[2] = x;
    leaf->data[3] = leaf->y;
    leaf->data[4] = y;
    leaf->data[5] = LeafBladeGetPosFactor(leaf);
    InitAnimArcTranslation(leaf);
}

void AnimTask_LeafBlade(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[4] = (s16)(GetBattlerSpriteSubpriority(gBattleAnimTarget) - 1);
    task->data[6] = PicX(gBattleAnimTarget);
    task->data[7] = PicY(gBattleAnimTarget);
    task->data[10] = GetBattlerSpriteCoordAttr(gBattleAnimTarget, BATTLER_COORD_ATTR_WIDTH);
    task->data[11] = GetBattlerSpriteCoordAttr(gBattleAnimTarget, BATTLER_COORD_ATTR_HEIGHT);
    // Everything below is written for a target on the opponent's side, and the factor mirrors it
    // for the player's. The leaf then comes from below at y 120 instead of from above the screen
    // at -8.
    s16 s = OnOpponentSide(gBattleAnimTarget) ? 1 : -1;
    s16 y0 = s == 1 ? -8 : 120;
    task->data[5] = s;
    task->data[9] = y0;
    // Adds the height difference to the target's x, so the leaf approaches on a 45-degree
    // diagonal. A target at (180, 40) gives a start at (228, -8), 48 pixels to the right and 48
    // above.
    task->data[8] = (s16)(task->data[6] + task->data[7] - y0);
    u8 spriteId = CreateSprite(&gLeafBladeSpriteTemplate, task->data[8], y0, (u8)task->data[4]);
    // CreateSprite answers MAX_SPRITES when no sprite is free, and that is no valid index, so the
    // task ends before it is stored.
    if (spriteId == MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[2] = spriteId;
    // The turning points lie 10 pixels outside the picture's half width and half height.
    // AnimTask_LeafBlade_Step works out the same two numbers again, so both places have to agree.
    s16 w = (s16)(task->data[10] / 2 + 10), h = (s16)(task->data[11] / 2 + 10);
    StartLeafArc(&gSprites[spriteId], (s16)(task->data[6] - s * w), (s16)(task->data[7] + s * h));
    task->func = AnimTask_LeafBlade_Step;
}

void AnimTask_LeafBlade_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *leaf = &gSprites[(u8)task->data[2] % MAX_SPRITES];
    s16 s = task->data[5];
    s16 w = (s16)(task->data[10] / 2 + 10), h = (s16)(task->data[11] / 2 + 10);
    s16 cx = task->data[6], cy = task->data[7];
    s16 ex = cx, ey = cy, subChange = 0;
    // Even states fly an arc, odd ones set up the next. After each arc but the last, the next
    // state is parked in data 15 and state 255 pauses. The leaf thus goes diagonally past the
    // target, to its centre, past two opposite corners, through the centre again, past a corner
    // and back to where it came from.
    switch (task->data[0])
    {
    case 0: case 2: case 4: case 6: case 8: case 10: case 12:
        // Leaves a trail leaf behind on each flying call, placed before the leading leaf moves on.
        AnimTask_LeafBlade_Step2(task, taskId);
        if (TranslateAnimHorizontalArc(leaf))
        {
            // The last arc removes the leading leaf; state 13 then only waits for the trail and
            // doesn't touch the leaf any more.
            if (task->data[0] == 12)
            {
                DestroySprite(leaf);
                task->data[0] = 13;
            }
            else
            {
                task->data[15] = (s16)(task->data[0] + 1);
                task->data[0] = 255;
            }
        }
        return;
    case 255:
        // Six calls of pause between two arcs.
        if (++task->data[1] > 5)
        {
            task->data[1] = 0;
            task->data[0] = task->data[15];
        }
        return;
    case 13:
        // Data 12 counts the trail leaves still alive. They write to this task when they end, so
        // the task has to outlive them; otherwise they would change the data of whatever task got
        // the slot next.
        if (task->data[12] == 0)
            DestroyAnimVisualTask(taskId);
        return;
    // The subpriority starts one below the target's, and the changes of +2 and -2 switch it
    // between one above and one below. The leaf so passes alternately behind and in front of the
    // target.
    case 1: subChange = 2; break;
    case 3: ex = (s16)(cx - s * w), ey = (s16)(cy - s * h); break;
    case 5: ex = (s16)(cx + s * w), ey = (s16)(cy + s * h), subChange = -2; break;
    case 7: subChange = 2; break;
    case 9: ex = (s16)(cx - s * w), ey = (s16)(cy + s * h); break;
    case 11: ex = task->data[8], ey = task->data[9], subChange = -2; break;
    default: return;
    }
    // An arc set-up state: fold the offsets and aim at the next point.
    leaf->x = (s16)(leaf->x + leaf->x2);
    leaf->y = (s16)(leaf->y + leaf->y2);
    leaf->x2 = 0;
    leaf->y2 = 0;
    // Needs the fold above, because the arc starts from the leaf's base position. Without it the
    // leaf would jump back to the start of the previous arc.
    StartLeafArc(leaf, ex, ey);
    // The odd states 1, 3, 5, 7, 9 and 11 give picture sequences 1 to 6. The first flight keeps
    // sequence 0, so the table needs seven.
    task->data[3] = (s16)((task->data[0] + 1) / 2);
    task->data[4] = (s16)(task->data[4] + subChange);
    leaf->subpriority = (u8)task->data[4];
    StartSpriteAnim(leaf, (u8)task->data[3]);
    task->data[0]++;
}

void AnimTask_LeafBlade_Step2(Task *task, u8 taskId)
{
    // A negative data 14 switches the trail off.
    if (task->data[14] < 0)
        return;
    Sprite *leaf = &gSprites[(u8)task->data[2] % MAX_SPRITES];
    u8 spriteId = CreateSprite(&gLeafBladeSpriteTemplate, (s16)(leaf->x + leaf->x2), (s16)(leaf->y + leaf->y2),
                               (u8)task->data[4]);
    if (spriteId == MAX_SPRITES)
        return;
    Sprite *trail = &gSprites[spriteId];
    // The trail leaf carries its task and the number of the word it has to count down when it
    // goes. The count is raised only after the creation has worked, so a failed one does not hold
    // up the task's end.
    trail->data[6] = taskId;
    trail->data[7] = 12;
    task->data[12]++;
    // Neighbouring trail leaves start their blink counter at 0 and 1 in turn, so they blink on
    // alternate frames.
    trail->data[0] = (s16)(task->data[13] & 1);
    task->data[13]++;
    StartSpriteAnim(trail, (u8)task->data[3]);
    trail->callback = AnimTask_LeafBlade_Step2_Callback;
}

void AnimTask_LeafBlade_Step2_Callback(Sprite *sprite)
{
    // Switches visibility every second call and ends at the ninth switch: after 18 calls for a
    // leaf that started at 0, after 17 for one that started at 1.
    if (++sprite->data[0] > 1)
    {
        sprite->data[0] = 0;
        sprite->invisible ^= 1;
        if (++sprite->data[1] > 8)
        {
            u8 taskId = (u8)sprite->data[6];
            u8 word = (u8)sprite->data[7];
            // Tells the waiting task that one leaf less is alive. The bounds keep the write inside
            // the task table and its 16 words.
            if (taskId < NUM_TASKS && word < 16)
                gTasks[taskId].data[word]--;
            DestroySprite(sprite);
        }
    }
}

// --- Item bags ---

#define ITEM_BAG_TAG 10224
#define BAG_LANDING_SONG 118
#define TRICK_LAST_ENTRY 127

DRIFT_TEMPLATE(gPresentSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
               sFallingBagAnimTable.seqs, sFallingBagAffineAnimTable.seqs, AnimPresent);
DRIFT_TEMPLATE(gKnockOffItemSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
               sFallingBagAnimTable.seqs, sFallingBagAffineAnimTable.seqs, AnimKnockOffItem);
DRIFT_TEMPLATE(gItemStealSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
               sFallingBagAnimTable.seqs, sFallingBagAffineAnimTable.seqs, AnimItemSteal);
DRIFT_TEMPLATE(gTrickBagSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
               sFallingBagAnimTable.seqs, sTrickBagAffineAnimTable.seqs, AnimTrickBag);
DRIFT_TEMPLATE(gPresentHealParticleSpriteTemplate, 10195, gOamData_AffineOff_ObjNormal_16x16,
               sPresentHealParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimPresentHealParticle);

// The end x byte 0 and 255 stand for points beyond the screen's edges.
static s16 PathEndX(u8 packed)
{
    if (packed == 0)
        return -32;
    if (packed == 255)
        return 272;
    return packed;
}

bool8 MoveAlongLinearPath(Sprite *sprite)
{
    // The path is packed into three words: the start in data 5 and the end in data 6, each with x
    // in the high byte and y in the low one, and in data 7 the number of steps above the steps
    // taken. Coordinates are limited to 0 to 255, and the signed step count to 127.
    u16 start = (u16)sprite->data[5], end = (u16)sprite->data[6], progress = (u16)sprite->data[7];
    s16 sx = (u8)(start >> 8), sy = (u8)start;
    s16 ex = PathEndX((u8)(end >> 8)), ey = (u8)end;
    s16 n = (s8)(progress >> 8);
    s16 k = (u8)progress;
    // A path of no steps is finished before it starts.
    if (n <= 0)
        return TRUE;
    // Worked out from the start each time, so rounding does not add up. From x 64 to 184 in 60
    // steps, step 30 gives 64 + 120 * 30 / 60 = 124.
    sprite->x = (s16)(sx + (ex - sx) * k / n);
    sprite->y = (s16)(sy + (ey - sy) * k / n);
    // The last position drawn is one step short of the end: with 60 steps the sprite stops at 59
    // sixtieths of the way.
    if (k + 1 >= n)
        return TRUE;
    sprite->data[7] = (s16)((progress & 0xFF00) | (u8)(k + 1));
    return FALSE;
}

static void PackItemBagPath(Sprite *sprite, s16 endX, s16 endY, s16 steps)
{
    // The path starts at the sprite's present position, so the sprite has to be placed first. Only
    // the low byte of each coordinate is kept: (40, 96) packs to 40 * 256 + 96 = 10336.
    sprite->data[5] = (s16)(((sprite->x & 0xFF) << 8) | (sprite->y & 0xFF));
    sprite->data[6] = (s16)(((endX & 0xFF) << 8) | (endY & 0xFF));
    sprite->data[7] = (s16)((steps & 0xFF) << 8);
}

void InitItemBagData(Sprite *sprite, s16 duration)
{
    // On entry data 6 and 7 hold the end point as plain coordinates, on return the packed end and
    // the step count. They are passed by value, so overwriting them inside the helper is harmless.
    PackItemBagPath(sprite, sprite->data[6], sprite->data[7], duration);
}

// One frame of the bounce: the upper half of a sine wave per bounce, each
// 8 pixels lower than the one before; then a step along the path.
static bool8 ItemBagBounce(Sprite *sprite)
{
    // Data 3 is the number of bounces asked for over data 4 frames. The length is a divisor, so 0
    // is replaced by 1.
    s16 length = sprite->data[4] != 0 ? sprite->data[4] : 1;
    // With 3 bounces in 60 frames the phase gains 384 / 60 = 6 a frame and passes 128 on the 22nd,
    // which is a landing. With 1 bounce it gains 2 and reaches only 120 in 60 steps, so the bag
    // flies one long arc.
    s16 phase = (s16)(sprite->data[3] * 128 / length + sprite->data[0]);
    s16 index;
    if (phase >= 128)
    {
        sprite->data[1]++;
        sprite->data[0] = 0;
        // Index 128 is a zero of the sine, so the landing frame puts the bag exactly on its path.
        // AnimItemSteal_Step3 relies on this when it looks for y2 == 0.
        index = 128;
    }
    else
    {
        sprite->data[0] = phase;
        index = (s16)(phase + 128);
    }
    // The indices from 128 to 255 give negative values, which lift the bag above its path. The
    // heights run 30, 22, 14 as data 1 counts the bounces.
    sprite->y2 = Sin(index, (s16)(30 - 8 * sprite->data[1]));
    return MoveAlongLinearPath(sprite);
}

static bool8 AreBattlersPartners(u8 a, u8 b)
{
    // Partners differ only in the flank bit of their battler number.
    return (a ^ BIT_FLANK) == b;
}

void AnimPresent(Sprite *sprite)
{
    // Placed first, since the packed path begins at the sprite's position. The path ends 10 pixels
    // below the target's base position.
    InitSpritePosToAnimAttacker(sprite, FALSE);
    PackItemBagPath(sprite, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X),
                    (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 10), 60);
    sprite->data[4] = 60;
    // A partner gets one high arc, anybody else a bag that bounces three times as fast.
    sprite->data[3] = AreBattlersPartners(gBattleAnimAttacker, gBattleAnimTarget) ? 1 : 3;
    sprite->callback = AnimItemSteal_Step1;
}

void AnimItemSteal_Step1(Sprite *sprite)
{
    if (ItemBagBounce(sprite))
    {
        // The bag is put down on its path, and data 0, the bounce phase until now, is cleared
        // because Step2 counts its frames in it.
        sprite->y2 = 0;
        sprite->data[0] = 0;
        sprite->callback = AnimItemSteal_Step2;
    }
}

void AnimItemSteal_Step2(Sprite *sprite)
{
    // The bag lies still for ten frames before affine sequence 1 starts, and it is gone on the
    // 51st call whether or not that sequence has finished.
    if (sprite->data[0] == 10)
        StartSpriteAffineAnim(sprite, 1);
    if (++sprite->data[0] > 50)
        DestroyAnimSprite(sprite);
}

void AnimItemSteal(Sprite *sprite)
{
    // The same flight as AnimPresent in the opposite direction, from the target to the attacker.
    // It differs further in the callback, which adds a sound to each landing.
    InitSpritePosToAnimTarget(sprite, FALSE);
    PackItemBagPath(sprite, GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X),
                    (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + 10), 60);
    sprite->data[4] = 60;
    sprite->data[3] = AreBattlersPartners(gBattleAnimAttacker, gBattleAnimTarget) ? 1 : 3;
    sprite->callback = AnimItemSteal_Step3;
}

void AnimItemSteal_Step3(Sprite *sprite)
{
    bool8 finished = ItemBagBounce(sprite);
    // Looks at the height before it is cleared below, so on the last frame too this tests the
    // bounce itself. The final landing has its own sound, panned to the attacker, where the bag
    // now is.
    if (sprite->y2 == 0)
        PlaySE12WithPanning(BAG_LANDING_SONG, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
    if (finished)
    {
        sprite->callback = AnimItemSteal_Step2;
        sprite->data[0] = 0;
        sprite->y2 = 0;
        PlaySE12WithPanning(BAG_LANDING_SONG, BattleAnimAdjustPanning(SOUND_PAN_ATTACKER));
    }
}

void AnimKnockOffItem(Sprite *sprite)
{
    s16 endY = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 10);
    // The bag starts where the sprite was created and flies off the screen. An end x of 255 stands
    // for 272, beyond the right edge, and 0 for -32, beyond the left one. An opponent's item goes
    // right, except in a contest.
    if (OnOpponentSide(gBattleAnimTarget))
    {
        PackItemBagPath(sprite, IsContest() ? 0 : 255, endY, 40);
        sprite->callback = AnimKnockOffOpponentsItem;
    }
    else
    {
        PackItemBagPath(sprite, 0, endY, 40);
        sprite->callback = AnimItemSteal_Step1;
    }
    // The bounce speed is worked out for 60 frames although the path has only 40 steps, so the bag
    // lands once, on the 22nd step, and is in the air again when it leaves.
    sprite->data[3] = 3;
    sprite->data[4] = 60;
}

void AnimKnockOffOpponentsItem(Sprite *sprite)
{
    if (ItemBagBounce(sprite))
    {
        // Unlike the player's item, which goes on to AnimItemSteal_Step2, this bag disappears as
        // soon as its path ends.
        sprite->y2 = 0;
        sprite->data[0] = 0;
        DestroyAnimSprite(sprite);
    }
}

void AnimPresentHealParticle(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        InitSpritePosToAnimTarget(sprite, FALSE);
        sprite->data[1] = gBattleAnimArgs[2];
    }
    sprite->data[0]++;
    // Offset from the age times argument 2, so a negative argument makes the particle rise. How
    // long it lives depends on its picture sequence alone.
    sprite->y2 = (s16)(sprite->data[1] * sprite->data[0]);
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

static void PlaceTrickBag(Sprite *sprite)
{
    // The bags move on an ellipse around their base point, 60 pixels to each side and 20 up and
    // down.
    sprite->x2 = Cos(sprite->data[1], 60);
    sprite->y2 = Sin(sprite->data[1], 20);
}

void AnimTrickBag(Sprite *sprite)
{
    // The set-up counts on data 0 being zero.
    if (sprite->data[0] != 0)
        return;
    sprite->x = IsContest() ? 70 : 120;
    sprite->y = gBattleAnimArgs[0];
    sprite->data[2] = gBattleAnimArgs[0];
    // A first angle outside a turn reaches the table through Sin's modulo.
    sprite->data[1] = IsContest() ? (s16)((gBattleAnimArgs[1] - 32) % 256) : gBattleAnimArgs[1];
    // The falling speed in tenths of a pixel: the bag starts at 2 pixels a frame and gets faster.
    sprite->data[4] = 20;
    PlaceTrickBag(sprite);
    sprite->subpriority = (sprite->data[1] >= 1 && sprite->data[1] <= 191) ? 31 : 29;
    sprite->callback = AnimTrickBag_Step1;
}

void AnimTrickBag_Step1(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        // Data 2 is the height of the ellipse's centre. With 3 tenths more each frame the drop is
        // 2 pixels four times, then 3, and so on until the height is past 78. Affine sequence 1
        // then plays once before the circling begins.
        if (sprite->data[2] > 78)
        {
            sprite->data[3] = 1;
            StartSpriteAffineAnim(sprite, 1);
            return;
        }
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[4] / 10);
        sprite->data[4] = (s16)(sprite->data[4] + 3);
        sprite->y = sprite->data[2];
    }
    else if (SpriteAffineAnimDone(sprite))
    {
        // Data 0 becomes the index into the table and data 2 the frames spent on the entry, so
        // both have to start from 0.
        sprite->data[0] = 0;
        sprite->data[2] = 0;
        sprite->callback = AnimTrickBag_Step2;
    }
}

static void StartTrickBagBlink(Sprite *sprite)
{
    sprite->data[0] = 1;
    sprite->callback = AnimTrickBag_Step3;
}

void AnimTrickBag_Step2(Sprite *sprite)
{
    // Never read past the table, whatever data[0] holds.
    if ((u16)sprite->data[0] >= ARRAY_COUNT(gTrickBagCoordinates))
    {
        StartTrickBagBlink(sprite);
        return;
    }
    const TrickBagStep &entry = gTrickBagCoordinates[sprite->data[0]];
    if (sprite->data[2] < entry.frames)
    {
        sprite->data[2]++;
        // Each entry turns the bag by direction times angleStep for the given number of frames.
        // The mask keeps the angle in one turn also when the direction is negative.
        sprite->data[1] = (s16)((sprite->data[1] + entry.direction * entry.angleStep) & 0xFF);
        // The same angles as in AnimTrickBag decide between the two subpriorities, so the bags
        // pass in front of and behind what lies between 29 and 31. In a contest the first choice
        // stays.
        if (!IsContest())
            sprite->subpriority = (sprite->data[1] > 0 && sprite->data[1] < 192) ? 31 : 29;
        PlaceTrickBag(sprite);
        return;
    }
    // Changing entries takes a call in which the bag does not move.
    sprite->data[2] = 0;
    // A table with no entry marked last ends the circling after its twelfth.
    if (entry.direction == TRICK_LAST_ENTRY || ++sprite->data[0] >= (s16)ARRAY_COUNT(gTrickBagCoordinates))
        StartTrickBagBlink(sprite);
}

void AnimTrickBag_Step3(Sprite *sprite)
{
    // Data 0 comes in as 1, so the bag is hidden at once, then shown on every other call, and
    // destroyed on the twentieth.
    sprite->invisible = (sprite->data[0] & 1) != 0;
    if (++sprite->data[0] > 20)
        DestroyAnimSprite(sprite);
}

// --- Slashes, hits and target markers ---

#define LOCK_ON_TAG 10014
#define LOCK_ON_HOP_SONG 203
#define LOCK_ON_FLASH_SONG 185
#define SHARPEN_BLINK_SONG 187

DRIFT_TEMPLATE(gSlamHitSpriteTemplate, 10056, gOamData_AffineOff_ObjNormal_32x32, sAnims_Whip.seqs,
               gDummySpriteAffineAnimTable, AnimWhipHit);
DRIFT_TEMPLATE(gVineWhipSpriteTemplate, 10287, gOamData_AffineOff_ObjNormal_32x32, sAnims_Whip.seqs,
               gDummySpriteAffineAnimTable, AnimWhipHit);
DRIFT_TEMPLATE(sSlidingHit1SpriteTemplate, 10021, gOamData_AffineOff_ObjNormal_32x32, sAnims_SlidingHit.seqs,
               gDummySpriteAffineAnimTable, AnimSlidingHit);
DRIFT_TEMPLATE(sSlidingHit2SpriteTemplate, 10022, gOamData_AffineOff_ObjNormal_32x32, sAnims_SlidingHit.seqs,
               gDummySpriteAffineAnimTable, AnimSlidingHit);
DRIFT_TEMPLATE(sFlickeringPunchSpriteTemplate, 10143, gOamData_AffineNormal_ObjNormal_32x32, gDummySpriteAnimTable,
               sAffineAnims_FlickeringPunch.seqs, AnimFlickeringPunch);
DRIFT_TEMPLATE(gCuttingSliceSpriteTemplate, 10138, gOamData_AffineOff_ObjBlend_32x32, sCuttingSliceAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimCuttingSlice);
DRIFT_TEMPLATE(gAirCutterSliceSpriteTemplate, 10138, gOamData_AffineOff_ObjBlend_32x32, sCuttingSliceAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimAirCutterSlice);
DRIFT_TEMPLATE(gSlashSliceSpriteTemplate, 10183, gOamData_AffineOff_ObjNormal_32x32, sSlashSliceAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimSlashSlice);
DRIFT_TEMPLATE(gFalseSwipeSliceSpriteTemplate, 10286, gOamData_AffineOff_ObjNormal_32x32, sSlashSliceAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimFalseSwipeSlice);
DRIFT_TEMPLATE(gFalseSwipePositionedSliceSpriteTemplate, 10286, gOamData_AffineOff_ObjNormal_32x32,
               sSlashSliceAnimTable.seqs, gDummySpriteAffineAnimTable, AnimFalseSwipePositionedSlice);
DRIFT_TEMPLATE(gHornHitSpriteTemplate, 10020, gOamData_AffineOff_ObjNormal_32x32, gDummySpriteAnimTable,
               gDummySpriteAffineAnimTable, AnimHornHit);
DRIFT_TEMPLATE(gSuperFangSpriteTemplate, 10192, gOamData_AffineOff_ObjNormal_32x32, sSuperFangAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimSuperFang);
DRIFT_TEMPLATE(gEndureEnergySpriteTemplate, 10184, gOamData_AffineOff_ObjNormal_16x32, sEndureEnergyAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimEndureEnergy);
DRIFT_TEMPLATE(gSharpenSphereSpriteTemplate, 10185, gOamData_AffineOff_ObjNormal_32x32, sSharpenSphereAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimSharpenSphere);
DRIFT_TEMPLATE(gConstrictBindingSpriteTemplate, 10186, gOamData_AffineNormal_ObjNormal_64x32,
               sAnims_ConstrictBinding.seqs, sAffineAnims_ConstrictBinding.seqs, AnimConstrictBinding);
DRIFT_TEMPLATE(gLockOnTargetSpriteTemplate, LOCK_ON_TAG, gOamData_AffineOff_ObjNormal_32x32, gDummySpriteAnimTable,
               gDummySpriteAffineAnimTable, AnimLockOnTarget);
// The corner piece and the crosshair share one sheet. The crosshair's 32x32 picture fills 16 tiles
// of 8x8, which is why AnimLockOnMoveTarget moves on by 16 tiles to reach the corner.
DRIFT_TEMPLATE(gLockOnMoveTargetSpriteTemplate, LOCK_ON_TAG, gOamData_AffineOff_ObjNormal_16x16,
               gDummySpriteAnimTable, gDummySpriteAffineAnimTable, AnimLockOnMoveTarget);
DRIFT_TEMPLATE(gOctazookaBallSpriteTemplate, 10017, gOamData_AffineOff_ObjNormal_8x8, gDummySpriteAnimTable,
               gDummySpriteAffineAnimTable, TranslateAnimSpriteToTargetCritterLocation);
DRIFT_TEMPLATE(gOctazookaSmokeSpriteTemplate, 10030, gOamData_AffineOff_ObjNormal_32x32, sOctazookaAnimTable.seqs,
               gDummySpriteAffineAnimTable, AnimSpriteOnCritterPos);
DRIFT_TEMPLATE(gHealingBlueStarSpriteTemplate, 10031, gOamData_AffineOff_ObjNormal_32x32,
               sHealingBlueStarAnimTable.seqs, gDummySpriteAffineAnimTable, AnimSpriteOnCritterPos);

static void SetHorizontalFlip(Sprite *sprite)
{
    // Both settings are needed: the bit in matrixNum flips the picture now, and hFlip makes the
    // sprite animation keep the flip when it rewrites those bits. This works only for sprites
    // without an affine matrix, whose matrixNum is free for flip bits.
    sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
    sprite->hFlip = TRUE;
}

static void SetVerticalFlip(Sprite *sprite)
{
    sprite->oam.matrixNum |= OAM_MATRIX_VFLIP;
    sprite->vFlip = TRUE;
}

static void FoldOffsets(Sprite *sprite)
{
    // The sprite stays where it is on the screen, but its base position now says so. A new
    // translation starts from the base and would otherwise begin at the old place.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 0;
    sprite->y2 = 0;
}

void AnimWhipHit(Sprite *sprite)
{
    // The table's second sequence is for an attacker on the player's side. The hit stays in one
    // place and ends with its picture sequence.
    if (!OnOpponentSide(gBattleAnimAttacker))
        StartSpriteAnim(sprite, 1);
    sprite->callback = AnimWhipHit_WaitEnd;
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
}

void AnimWhipHit_WaitEnd(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSlidingHit(Sprite *sprite)
{
    // Only the x offset is mirrored for an opponent's attacker. The code adds no movement: the hit
    // is placed once and kept until its picture sequence ends.
    if (OnOpponentSide(gBattleAnimAttacker))
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
    else
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void AnimFlickeringPunch(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    // The same layout as in AnimOutrageFlame: duration, x speed, y speed and flicker interval in
    // data 0, 1, 3 and 5. The speeds are used as given, without mirroring for the side, and
    // argument 6 selects the affine sequence.
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[3] = gBattleAnimArgs[4];
    sprite->data[5] = gBattleAnimArgs[5];
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[6]);
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = TranslateSpriteLinearAndFlicker;
}

// The slices' shared set-up from a battler's base position.
static void StartSlice(Sprite *sprite, s16 x, s16 y, u8 sideBattler)
{
    sprite->x = x;
    sprite->y = y;
    if (!OnOpponentSide(sideBattler))
        sprite->y = (s16)(sprite->y + 8);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    // Speeds are in 256ths of a pixel, so the slice starts at 4 pixels a frame sideways and 4
    // downwards.
    sprite->data[1] = -1024;
    sprite->data[2] = 1024;
    // Argument 2 is the direction: 0 cuts to the left with the plain picture, and 1 is the mirror
    // image, flipped and moving right. Any other value is flipped and starts from the mirrored
    // side but still moves left, gaining speed because data 5 is not zero.
    if (gBattleAnimArgs[2] == 0)
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->data[5] = 0;
    }
    else
    {
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        SetHorizontalFlip(sprite);
        sprite->data[5] = gBattleAnimArgs[2];
        if (gBattleAnimArgs[2] == 1)
            sprite->data[1] = 1024;
    }
    sprite->callback = AnimSlice_Step;
}

void AnimCuttingSlice(Sprite *sprite)
{
    // The target serves both as the position and as the side that decides the extra 8 pixels of
    // height.
    StartSlice(sprite, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X),
               GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y), gBattleAnimTarget);
}

void AnimAirCutterSlice(Sprite *sprite)
{
    u8 target = gBattleAnimTarget;
    u8 partner = (u8)(target ^ BIT_FLANK);
    s16 x = GetBattlerSpriteCoord(target, BATTLER_COORD_X);
    s16 y = GetBattlerSpriteCoord(target, BATTLER_COORD_Y);
    // Argument 3 chooses the spot: 0 the target, 1 its partner, 2 the point between them. With 2
    // and a partner that is not visible the slice stays on the target.
    if (gBattleAnimArgs[3] == 1)
    {
        x = GetBattlerSpriteCoord(partner, BATTLER_COORD_X);
        y = GetBattlerSpriteCoord(partner, BATTLER_COORD_Y);
    }
    else if (gBattleAnimArgs[3] == 2 && IsBattlerSpriteVisible(partner))
    {
        // The midpoint, from the coordinates' 8-bit halves.
        x = (s16)(((u8)x + (u8)GetBattlerSpriteCoord(partner, BATTLER_COORD_X)) / 2);
        y = (s16)(((u8)y + (u8)GetBattlerSpriteCoord(partner, BATTLER_COORD_Y)) / 2);
    }
    StartSlice(sprite, x, y, target);
}

void AnimSlice_Step(Sprite *sprite)
{
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
    sprite->x2 = (s16)(sprite->data[3] >> 8);
    sprite->y2 = (s16)(sprite->data[4] >> 8);
    // For directions 0 and 1 this brakes the slice by 24 a frame, as the line after it does for
    // the fall. Over 20 steps the speeds add up to 20 * 1024 - 24 * 190 = 15920, about 62 pixels
    // each way.
    if (sprite->data[5] == 0)
        sprite->data[1] = (s16)(sprite->data[1] + 24);
    else
        sprite->data[1] = (s16)(sprite->data[1] - 24);
    sprite->data[2] = (s16)(sprite->data[2] - 24);
    if (++sprite->data[0] == 20)
    {
        // The slice stops and stays for 3 more frames. Data 0, the step counter until now, takes
        // the length of that wait.
        StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
        sprite->data[0] = 3;
        sprite->callback = WaitAnimForDuration;
    }
}

void AnimSlashSlice(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2) + gBattleAnimArgs[1]);
    sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[2]);
    // AnimFalseSwipeSlice_Step3 counts in data 0 and 1, so they are cleared before it is stored as
    // the follow-up. The slice plays its sequence, then blinks out.
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    StoreSpriteCallbackInData6(sprite, AnimFalseSwipeSlice_Step3);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimFalseSwipeSlice(Sprite *sprite)
{
    // Starts 48 pixels left of the target. The chain is: play the sequence, hold in Step1, slide
    // across the target, then blink in Step3.
    sprite->x = (s16)(PicX(gBattleAnimTarget) - 48);
    sprite->y = PicY(gBattleAnimTarget);
    StoreSpriteCallbackInData6(sprite, AnimFalseSwipeSlice_Step1);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimFalseSwipePositionedSlice(Sprite *sprite)
{
    sprite->x = (s16)(PicX(gBattleAnimTarget) - 48 + gBattleAnimArgs[0]);
    sprite->y = PicY(gBattleAnimTarget);
    // Sequence 1 from the start and no slide: this slice goes straight to the blinking, at a place
    // shifted by argument 0.
    StartSpriteAnim(sprite, 1);
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->callback = AnimFalseSwipeSlice_Step3;
}

void AnimFalseSwipeSlice_Step1(Sprite *sprite)
{
    if (++sprite->data[0] > 8)
    {
        // Twelve frames at 8 pixels make 96, which takes the slice from 48 pixels left of the
        // target to 48 right of it. Data 2 is the vertical speed.
        sprite->data[0] = 12;
        sprite->data[1] = 8;
        sprite->data[2] = 0;
        StoreSpriteCallbackInData6(sprite, AnimFalseSwipeSlice_Step2);
        sprite->callback = TranslateSpriteLinear;
    }
}

void AnimFalseSwipeSlice_Step2(Sprite *sprite)
{
    // The slide used both words as its frame count and speed, while Step3 needs them as counters
    // starting from 0.
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->callback = AnimFalseSwipeSlice_Step3;
}

void AnimFalseSwipeSlice_Step3(Sprite *sprite)
{
    // Visibility changes on every second call, and the ninth change ends the slice after 18 calls.
    if (++sprite->data[0] > 1)
    {
        sprite->data[0] = 0;
        sprite->invisible ^= 1;
        if (++sprite->data[1] > 8)
            DestroyAnimSprite(sprite);
    }
}

void AnimHornHit(Sprite *sprite)
{
    // Argument 2 is the number of frames. The lower limit keeps it usable as a divisor and leaves
    // at least one move, since the step function counts down before it moves. The corrected value
    // is written back to the argument array.
    if (gBattleAnimArgs[2] < 2)
        gBattleAnimArgs[2] = 2;
    if (gBattleAnimArgs[2] > 127)
        gBattleAnimArgs[2] = 127;
    s16 n = gBattleAnimArgs[2];
    s16 fx = (s16)(PicX(gBattleAnimTarget) + gBattleAnimArgs[0]);
    s16 fy = (s16)(PicY(gBattleAnimTarget) + gBattleAnimArgs[1]);
    sprite->data[6] = fx;
    sprite->data[7] = fy;
    // The horn comes from the attacker's direction: from the lower left for the player's side, and
    // from the upper right, flipped both ways, for the opponent's. A contest uses the lower right
    // with a horizontal flip only.
    if (IsContest())
    {
        sprite->x = (s16)(fx + 40);
        sprite->y = (s16)(fy + 20);
        SetHorizontalFlip(sprite);
    }
    else if (!OnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x = (s16)(fx - 40);
        sprite->y = (s16)(fy + 20);
    }
    else
    {
        sprite->x = (s16)(fx + 40);
        sprite->y = (s16)(fy - 20);
        SetHorizontalFlip(sprite);
        SetVerticalFlip(sprite);
    }
    // Positions are kept in 128ths of a pixel, which fits 16 bits up to 255 pixels. A distance of
    // 40 pixels over 10 frames gives a speed of 40 * 128 / 10 = 512, or 4 pixels a frame.
    sprite->data[2] = (s16)(sprite->x * 128);
    sprite->data[4] = (s16)(sprite->y * 128);
    sprite->data[3] = (s16)((fx - sprite->x) * 128 / n);
    sprite->data[5] = (s16)((fy - sprite->y) * 128 / n);
    sprite->data[1] = n;
    sprite->callback = AnimHornHit_Step;
}

void AnimHornHit_Step(Sprite *sprite)
{
    sprite->data[1]--;
    if (sprite->data[1] <= 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[3]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[5]);
    sprite->x = (s16)(sprite->data[2] >> 7);
    sprite->y = (s16)(sprite->data[4] >> 7);
    // The last move is put exactly on the target, which removes what the rounded speeds have left
    // over. The next call destroys the sprite.
    if (sprite->data[1] == 1)
    {
        sprite->x = sprite->data[6];
        sprite->y = sprite->data[7];
    }
}

void AnimSuperFang(Sprite *sprite)
{
    // Stays where it was created until its picture sequence ends.
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimEndureEnergy(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X) + gBattleAnimArgs[1]);
    sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + gBattleAnimArgs[2]);
    sprite->data[0] = 0;
    // The largest step of the upward motion, in pixels. Argument 0 picks the attacker when it is
    // 0, otherwise the target.
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->callback = AnimEndureEnergy_Step;
}

void AnimEndureEnergy_Step(Sprite *sprite)
{
    // The energy rises in pulses: the step grows by one pixel a frame up to data 1, then falls
    // back to one. With 2 the steps are 1, 2, 1 and again, which is 4 pixels in three frames.
    if (++sprite->data[0] > sprite->data[1])
    {
        sprite->data[0] = 0;
        sprite->y--;
    }
    else
    {
        sprite->y = (s16)(sprite->y - sprite->data[0]);
    }
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSharpenSphere(Sprite *sprite)
{
    sprite->x = PicX(gBattleAnimAttacker);
    sprite->y = (s16)(PicY(gBattleAnimAttacker) - 12);
    // Data 0 counts frames, data 1 is the blink interval, data 2 counts blinks at that interval
    // and data 4 the times the sphere has reappeared. The panning is worked out once and kept in
    // data 5.
    sprite->data[0] = 0;
    sprite->data[1] = 2;
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->data[5] = BattleAnimAdjustPanning(SOUND_PAN_ATTACKER);
    sprite->callback = AnimSharpenSphere_Step;
}

void AnimSharpenSphere_Step(Sprite *sprite)
{
    if (++sprite->data[0] >= sprite->data[1])
    {
        sprite->invisible ^= 1;
        if (!sprite->invisible)
        {
            // The sound comes with every second reappearance, beginning with the second.
            if (sprite->data[4] & 1)
                PlaySE12WithPanning(SHARPEN_BLINK_SONG, (s8)sprite->data[5]);
            sprite->data[4]++;
        }
        sprite->data[0] = 0;
        // The blinking slows down: one frame longer every second blink.
        if (++sprite->data[2] > 1)
        {
            sprite->data[2] = 0;
            sprite->data[1]++;
        }
    }
    // All three conditions are needed: the picture is finished, the blinking has slowed past 16
    // frames, and the sphere is hidden, so that it does not vanish from view. The intervals 2 to
    // 16, twice each, take 270 frames.
    if (SpriteAnimDone(sprite) && sprite->data[1] > 16 && sprite->invisible)
        DestroyAnimSprite(sprite);
}

void AnimConstrictBinding(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, FALSE);
    // Paused before the sequence is started, so the binding waits at its beginning until the
    // script gives the signal. Argument 2 is kept in data 6 because the sequence is started anew
    // for each squeeze, and argument 3 is the number of squeezes.
    sprite->affineAnimPaused = TRUE;
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[2]);
    sprite->data[6] = gBattleAnimArgs[2];
    sprite->data[7] = gBattleAnimArgs[3];
    sprite->callback = AnimConstrictBinding_Step1;
}

void AnimConstrictBinding_Step1(Sprite *sprite)
{
    // The shared array is read on each call, so the script can set argument 7 to -1 at any time
    // after creation.
    if (gBattleAnimArgs[7] == -1)
    {
        sprite->affineAnimPaused = FALSE;
        sprite->callback = AnimConstrictBinding_Step2;
    }
}

void AnimConstrictBinding_Step2(Sprite *sprite)
{
    if (!SpriteAffineAnimDone(sprite))
        return;
    // A count of 0 or less ends with the first squeeze rather than
    // running on for tens of thousands.
    if (--sprite->data[7] <= 0)
        DestroyAnimSprite(sprite);
    else
        StartSpriteAffineAnim(sprite, (u8)sprite->data[6]);
}

void AnimLockOnTarget(Sprite *sprite)
{
    // Starts 32 pixels up and to the left, waits 20 frames and then makes four hops. The crosshair
    // and its corners share the steps from here on and part ways in Step3.
    sprite->x = (s16)(sprite->x - 32);
    sprite->y = (s16)(sprite->y - 32);
    sprite->data[0] = 20;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step1);
}

void AnimLockOnMoveTarget(Sprite *sprite)
{
    // The corner number rides in the hardware word this sprite leaves unused.
    sprite->oam.affineParam = (u16)gBattleAnimArgs[0];
    // The corners are 1 upper left, 2 lower left, 3 upper right and otherwise lower right, and one
    // picture is flipped to suit each. AnimLockOnTarget_Step3 takes 0 as the crosshair, so a
    // corner's number has to be different from 0.
    switch (gBattleAnimArgs[0])
    {
    case 1:
        sprite->x = (s16)(sprite->x - 24);
        sprite->y = (s16)(sprite->y - 24);
        break;
    case 2:
        sprite->x = (s16)(sprite->x - 24);
        sprite->y = (s16)(sprite->y + 24);
        SetVerticalFlip(sprite);
        break;
    case 3:
        sprite->x = (s16)(sprite->x + 24);
        sprite->y = (s16)(sprite->y - 24);
        SetHorizontalFlip(sprite);
        break;
    default:
        sprite->x = (s16)(sprite->x + 24);
        sprite->y = (s16)(sprite->y + 24);
        SetHorizontalFlip(sprite);
        SetVerticalFlip(sprite);
        break;
    }
    // The same shift as for the crosshair, so that all the parts start in formation and stay
    // together through the hops.
    sprite->x = (s16)(sprite->x - 32);
    sprite->y = (s16)(sprite->y - 32);
    // The corner's shape follows the crosshair's in the sheet; the sheet
    // start moves with it so the animation keeps it.
    ShiftSpriteTiles(sprite, 16);
    sprite->data[0] = 20;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step1);
}

void AnimLockOnTarget_Step1(Sprite *sprite)
{
    // Data 5 holds two things: bit 0 alternates between a one-frame wait and a hop, and the high
    // byte counts the hops. From 0 it goes to 1 for the wait, then back to 0 for the hop and on to
    // 0x100.
    bool8 hop = (sprite->data[5] & 1) != 0;
    sprite->data[5] ^= 1;
    if (!hop)
    {
        sprite->data[0] = 1;
        sprite->callback = WaitAnimForDuration;
        StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step1);
        return;
    }
    u8 h = (u8)((u16)sprite->data[5] >> 8);
    const InclineOffset &offset = sInclineCritterCoordTable[h % ARRAY_COUNT(sInclineCritterCoordTable)];
    // Folded before the end point is worked out, since each offset in the table is relative to
    // where the last hop ended.
    FoldOffsets(sprite);
    sprite->data[0] = 8;
    sprite->data[2] = (s16)(sprite->x + offset.dx);
    sprite->data[4] = (s16)(sprite->y + offset.dy);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step2);
    sprite->data[5] = (s16)(sprite->data[5] + 0x100);
    PlaySE12WithPanning(LOCK_ON_HOP_SONG, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
}

void AnimLockOnTarget_Step2(Sprite *sprite)
{
    // The hop count was raised when the hop began, so 4 means that all four entries of the table
    // have been used.
    if (((u16)sprite->data[5] >> 8) >= 4)
    {
        sprite->data[0] = 10;
        sprite->callback = WaitAnimForDuration;
        StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step3);
    }
    else
    {
        sprite->callback = AnimLockOnTarget_Step1;
    }
}

void AnimLockOnTarget_Step3(Sprite *sprite)
{
    s16 corner = (s16)sprite->oam.affineParam;
    // Zero is the crosshair, which goes on to the white flash. The corners close in on the target
    // instead, each ending 8 pixels from its centre across and down, and then wait in Step5.
    if (corner == 0)
    {
        sprite->data[0] = 3;
        sprite->data[1] = 0;
        sprite->data[2] = 0;
        sprite->callback = WaitAnimForDuration;
        StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step4);
        return;
    }
    s16 dx, dy;
    switch (corner)
    {
    case 1: dx = -8, dy = -8; break;
    case 2: dx = -8, dy = 8; break;
    case 3: dx = 8, dy = -8; break;
    default: dx = 8, dy = 8; break;
    }
    FoldOffsets(sprite);
    sprite->data[0] = 6;
    sprite->data[2] = (s16)(PicX(gBattleAnimTarget) + dx);
    sprite->data[4] = (s16)(PicY(gBattleAnimTarget) + dy);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step5);
}

void AnimLockOnTarget_Step4(Sprite *sprite)
{
    // Data 2 is the direction of the flash. The strength rises through 3, 6, 9, 12, 15 to 16 and
    // falls through 13, 10, 7, 4, 1 to 0. The cuts are needed because 16 is not a multiple of 3
    // and the tests below look for exactly 16 and 0.
    if (sprite->data[2] == 0)
    {
        sprite->data[1] = (s16)(sprite->data[1] + 3);
        if (sprite->data[1] > 16)
            sprite->data[1] = 16;
    }
    else
    {
        sprite->data[1] = (s16)(sprite->data[1] - 3);
        if (sprite->data[1] < 0)
            sprite->data[1] = 0;
    }
    BlendPalettes(GetBattlePalettesMask(1, 1, 1, 1, 1, 0, 0), (u8)sprite->data[1], RGB_WHITE);
    if (sprite->data[1] == 16)
    {
        // At the brightest moment the direction turns and the crosshair's own palette changes:
        // colours from entry 8 on are copied over those from entry 1 on, which is how it takes on
        // its locked look.
        sprite->data[2]++;
        u16 palette = (u16)(0x100 + sprite->oam.paletteNum * 16);
        LoadPalette(&gPlttBufferUnfaded[palette + 8], (u16)(palette + 1), 4);
        PlaySE12WithPanning(LOCK_ON_FLASH_SONG, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
    }
    else if (sprite->data[1] == 0 && sprite->data[2] != 0)
    {
        sprite->callback = AnimLockOnTarget_Step5;
    }
}

void AnimLockOnTarget_Step5(Sprite *sprite)
{
    // Crosshair and corners wait here for the script's signal, so they blink away together. The
    // two counters are cleared for the blinking.
    if (gBattleAnimArgs[7] == -1)
    {
        sprite->data[0] = 0;
        sprite->data[1] = 0;
        sprite->callback = AnimLockOnTarget_Step6;
    }
}

void AnimLockOnTarget_Step6(Sprite *sprite)
{
    // Changes visibility on the first call and then on every third. The eighth change comes on
    // call 22 and destroys the sprite in that same call.
    if (sprite->data[0] % 3 == 0)
    {
        sprite->data[1]++;
        sprite->invisible ^= 1;
    }
    sprite->data[0]++;
    if (sprite->data[1] == 8)
        DestroyAnimSprite(sprite);
}

void UnusedFlickerAnim(Sprite *sprite)
{
    // Acts on every third call, so the ten changes take 30 calls. Data 0 and 1 name up to two
    // other sprites that are shown and hidden together with this one.
    if (++sprite->data[2] < 3)
        return;
    sprite->data[2] = 0;
    sprite->data[3]++;
    bool8 hidden = (sprite->data[3] & 1) != 0;
    Sprite *others[2] = {nullptr, nullptr};
    // An entry that is out of range is left out, and so is the sprite's own number, because it
    // would then be destroyed twice at the end.
    for (u8 i = 0; i < 2; i++)
        if ((u16)sprite->data[i] < MAX_SPRITES && (u16)sprite->data[i] != (u16)(sprite - gSprites))
            others[i] = &gSprites[sprite->data[i]];
    sprite->invisible = hidden;
    for (Sprite *other : others)
        if (other != nullptr)
            other->invisible = hidden;
    if (sprite->data[3] >= 10)
    {
        // If both entries name the same sprite, the inUse test stops the second round from
        // destroying it again.
        for (Sprite *other : others)
            if (other != nullptr && other->inUse)
                DestroySprite(other);
        DestroyAnimSprite(sprite);
    }
}

// --- Battler posing ---

#define DOUBLE_TEAM_PAL_TAG 10097
#define DISPCNT_BG1_ON 0x0200
#define DISPCNT_BG2_ON 0x0400

// Hidden when it runs: this sprite only carries the timing, and what moves is the attacker's own
// picture. Its tags are filled in by SetEffects1TemplateTags, which is why it is not const.
SpriteTemplate gBowCritterSpriteTemplate = {
    0, 0, &gDummyOamData[0], gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, AnimBowCritter};
PC_GAME_RECORD(gBowCritterSpriteTemplate);
DRIFT_TEMPLATE(sTipCritterSpriteTemplate, 0, gDummyOamData[0], gDummySpriteAnimTable, gDummySpriteAffineAnimTable,
               AnimTipCritter);

static bool8 OnPlayerSide(u8 battler)
{
    return !OnOpponentSide(battler);
}

static void TiltPicture(u8 spriteId, s16 rotation)
{
    // A scale of 256 is the full size. The height is corrected after the rotation is set, because
    // the correction goes by the rotation.
    SetSpriteRotScale(spriteId, 256, 256, (u16)rotation);
    SetBattlerSpriteYOffsetFromRotation(spriteId);
}

void AnimTask_SkullBashPosition(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = gBattlerSpriteIds[gBattleAnimAttacker];
    task->data[1] = GetBattlerSide(gBattleAnimAttacker);
    task->data[2] = 0;
    // A battler without a picture has nothing to move.
    if ((u8)task->data[0] >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    bool8 player = task->data[1] == B_SIDE_PLAYER;
    // Argument 0 chooses the half of the movement: 0 leans back and lunges, 1 straightens the
    // picture again. The two belong together, since the first leaves the picture tilted.
    switch (gBattleAnimArgs[0])
    {
    case 0:
        task->data[3] = 8;
        task->data[4] = 0;
        task->data[5] = player ? -3 : 3;
        task->func = AnimTask_SkullBashPositionSet;
        break;
    case 1:
        task->data[3] = 8;
        // The tilt at which AnimTask_SkullBashPositionSet stops, 8 * 192 = 1536. Eight steps of
        // 192 bring it back to 0, so a change to one of the numbers has to be made in both
        // functions.
        task->data[4] = player ? -1536 : 1536;
        task->data[5] = player ? -192 : 192;
        task->func = AnimTask_SkullBashPositionReset;
        break;
    default:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_SkullBashPositionSet(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[0];
    Sprite *picture = &gSprites[spriteId];
    bool8 player = task->data[1] == B_SIDE_PLAYER;
    // Five phases in data 2, each counting down data 3: draw back 24 pixels, tilt, shake, hold for
    // 12 frames, and lunge. Each change of phase takes a call of its own that only loads the next
    // values.
    switch (task->data[2])
    {
    case 0:
        if (task->data[3] > 0)
        {
            task->data[4] = (s16)(task->data[4] + task->data[5]);
            picture->x2 = task->data[4];
            task->data[3]--;
            break;
        }
        task->data[3] = 8;
        task->data[4] = 0;
        task->data[5] = player ? -192 : 192;
        // The picture has to be prepared for rotation before TiltPicture first runs in the next
        // phase.
        PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
        task->data[2]++;
        break;
    case 1:
        if (task->data[3] > 0)
        {
            task->data[4] = (s16)(task->data[4] + task->data[5]);
            TiltPicture(spriteId, task->data[4]);
            task->data[3]--;
            break;
        }
        task->data[3] = 8;
        // Remembers the drawn-back place as the centre of the shaking, which swings 2 pixels to
        // either side of it.
        task->data[4] = picture->x2;
        task->data[5] = player ? 2 : -2;
        task->data[6] = 1;
        task->data[2]++;
        break;
    case 2:
        if (task->data[3] > 0)
        {
            // Holds each position for an extra frame, so the eight shakes take 16 calls.
            if (task->data[6] > 0)
            {
                task->data[6]--;
                break;
            }
            picture->x2 = (s16)((task->data[3] & 1) ? task->data[4] + task->data[5] : task->data[4] - task->data[5]);
            task->data[6] = 1;
            task->data[3]--;
            break;
        }
        // Back to the exact centre, since the last shake left the picture to one side.
        picture->x2 = task->data[4];
        task->data[3] = 12;
        task->data[2]++;
        break;
    case 3:
        if (task->data[3] > 0)
        {
            task->data[3]--;
            break;
        }
        task->data[3] = 3;
        task->data[4] = picture->x2;
        // Three frames of 8 pixels make the 24 pixels of the draw-back, so the picture ends at
        // offset 0 again, still tilted.
        task->data[5] = player ? 8 : -8;
        task->data[2]++;
        break;
    case 4:
        if (task->data[3] > 0)
        {
            task->data[4] = (s16)(task->data[4] + task->data[5]);
            picture->x2 = task->data[4];
            task->data[3]--;
            break;
        }
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_SkullBashPositionReset(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[0];
    if (task->data[3] > 0)
    {
        task->data[4] = (s16)(task->data[4] - task->data[5]);
        TiltPicture(spriteId, task->data[4]);
        task->data[3]--;
        return;
    }
    // Ends the rotation set-up begun in AnimTask_SkullBashPositionSet, once the tilt is back at 0.
    ResetSpriteRotScale(spriteId);
    DestroyAnimVisualTask(taskId);
}

void AnimBowCritter(Sprite *sprite)
{
    sprite->data[0] = 0;
    sprite->invisible = TRUE;
    // The bow is split over several sprites: 0 draws back and bends, 1 returns sideways and 2
    // straightens up. Any other value only ends the sprite. The later parts assume the position
    // and tilt that the first one has left.
    switch (gBattleAnimArgs[0])
    {
    case 0: sprite->callback = AnimBowCritter_Step1; break;
    case 1: sprite->callback = AnimBowCritter_Step2; break;
    case 2: sprite->callback = AnimBowCritter_Step3; break;
    default: sprite->callback = AnimBowCritter_Step4; break;
    }
}

// The attacker's picture; MAX_SPRITES when it has none, and the bow ends.
static bool8 BowPicture(Sprite *sprite)
{
    // Data 3 is also where TranslateSpriteLinearById finds the sprite it is to move. When this
    // returns FALSE the sprite is already destroyed, so the caller has to return at once.
    sprite->data[3] = gBattlerSpriteIds[gBattleAnimAttacker];
    if ((u8)sprite->data[3] < MAX_SPRITES)
        return TRUE;
    DestroyAnimSprite(sprite);
    return FALSE;
}

void AnimBowCritter_Step1(Sprite *sprite)
{
    if (!BowPicture(sprite))
        return;
    // Six frames of 2 pixels, 12 in all, backwards as seen by the attacker. AnimBowCritter_Step2
    // makes them good with four frames of 3.
    sprite->data[0] = 6;
    sprite->data[1] = OnPlayerSide(gBattleAnimAttacker) ? -2 : 2;
    sprite->data[2] = 0;
    StoreSpriteCallbackInData6(sprite, AnimBowCritter_Step1_Callback);
    sprite->callback = TranslateSpriteLinearById;
}

void AnimBowCritter_Step1_Callback(Sprite *sprite)
{
    u8 spriteId = (u8)sprite->data[3];
    // The translation has counted data 0 down to 0, and it now counts the tilting: one call of
    // preparation, then four steps of 768, 3072 in all. The tilt is left in place on purpose for
    // AnimBowCritter_Step3_Callback to undo.
    if (sprite->data[0] == 0)
    {
        PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
        sprite->data[4] = OnPlayerSide(gBattleAnimAttacker) ? -768 : 768;
        sprite->data[5] = 0;
        sprite->data[0]++;
    }
    else if (sprite->data[0] <= 4)
    {
        sprite->data[5] = (s16)(sprite->data[5] + sprite->data[4]);
        TiltPicture(spriteId, sprite->data[5]);
        sprite->data[0]++;
    }
    else
    {
        sprite->callback = AnimBowCritter_Step4;
    }
}

void AnimBowCritter_Step2(Sprite *sprite)
{
    if (!BowPicture(sprite))
        return;
    sprite->data[0] = 4;
    sprite->data[1] = OnPlayerSide(gBattleAnimAttacker) ? 3 : -3;
    sprite->data[2] = 0;
    StoreSpriteCallbackInData6(sprite, AnimBowCritter_Step4);
    sprite->callback = TranslateSpriteLinearById;
}

void AnimBowCritter_Step3(Sprite *sprite)
{
    // Stays bowed for nine calls before straightening up.
    if (++sprite->data[0] > 8)
    {
        sprite->data[0] = 0;
        sprite->callback = AnimBowCritter_Step3_Callback;
    }
}

void AnimBowCritter_Step3_Callback(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        if (!BowPicture(sprite))
            return;
        bool8 player = OnPlayerSide(gBattleAnimAttacker);
        sprite->data[4] = player ? 1024 : -1024;
        // Takes up the tilt at the 3072 where the first part stopped. Three steps of 1024 bring it
        // to 0, and then the rotation is released.
        sprite->data[5] = player ? -3072 : 3072;
    }
    u8 spriteId = (u8)sprite->data[3];
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[4]);
    TiltPicture(spriteId, sprite->data[5]);
    if (++sprite->data[0] == 3)
    {
        ResetSpriteRotScale(spriteId);
        sprite->callback = AnimBowCritter_Step4;
    }
}

void AnimBowCritter_Step4(Sprite *sprite)
{
    DestroyAnimSprite(sprite);
}

void AnimTipCritter(Sprite *sprite)
{
    sprite->invisible = TRUE;
    if (!BowPicture(sprite))
        return;
    // Prepared only after the picture is known to exist. Data 1 is the tilt per frame and data 2
    // the tilt so far.
    PrepareBattlerSpriteForRotScale((u8)sprite->data[3], OBJ_MODE_NORMAL);
    sprite->data[0] = 0;
    sprite->data[1] = OnPlayerSide(gBattleAnimAttacker) ? -512 : 512;
    sprite->data[2] = 0;
    sprite->callback = AnimTipCritter_Step;
}

void AnimTipCritter_Step(Sprite *sprite)
{
    u8 spriteId = (u8)sprite->data[3];
    // Four steps of 512 tilt the picture to 2048, four more bring it back to 0, and the ninth call
    // releases the rotation. The return there keeps TiltPicture from running on a released
    // picture.
    if (sprite->data[0] < 4)
    {
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
    }
    else if (sprite->data[0] < 8)
    {
        sprite->data[2] = (s16)(sprite->data[2] - sprite->data[1]);
    }
    else
    {
        ResetSpriteRotScale(spriteId);
        DestroyAnimSprite(sprite);
        return;
    }
    TiltPicture(spriteId, sprite->data[2]);
    sprite->data[0]++;
}

void AnimTask_ShrinkTargetCopy(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = gBattlerSpriteIds[gBattleAnimTarget];
    // Needs a picture that exists and can be seen; otherwise there is nothing to shrink and the
    // task ends without changing anything.
    if (spriteId >= MAX_SPRITES || gSprites[spriteId].invisible)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_BLEND);
    // Data 0 is the sideways speed in 256ths of a pixel, data 1 the number of frames, data 10 the
    // distance so far and data 11 the scale.
    task->data[0] = gBattleAnimArgs[0];
    task->data[1] = gBattleAnimArgs[1];
    task->data[11] = 256;
    task->data[12] = spriteId;
    task->func = AnimTask_DuplicateAndShrinkToPos_Step1;
}

void AnimTask_DuplicateAndShrinkToPos_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[12];
    task->data[10] = (s16)(task->data[10] + task->data[0]);
    s16 x2 = (s16)(task->data[10] >> 8);
    gSprites[spriteId].x2 = OnOpponentSide(gBattleAnimTarget) ? (s16)-x2 : x2;
    // The scale works inversely: 256 is the full size and larger numbers give a smaller picture.
    // At 16 a frame it reaches 512, half the size, after 16 frames.
    task->data[11] = (s16)(task->data[11] + 16);
    SetSpriteRotScale(spriteId, task->data[11], task->data[11], 0);
    SetBattlerSpriteYOffsetFromYScale(spriteId);
    // A count of 0 or less stops after one frame instead of shrinking on
    // until the scale overflows.
    if (--task->data[1] <= 0)
    {
        task->data[0] = 0;
        task->func = AnimTask_DuplicateAndShrinkToPos_Step2;
    }
}

void AnimTask_DuplicateAndShrinkToPos_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[12];
    // The picture stays shrunken until the script sets argument 7 to -1. Then its scale and
    // offsets are restored, and the task ends two calls later. Without the signal the target would
    // be left in its small form.
    if (task->data[0] == 0)
    {
        if (gBattleAnimArgs[7] != -1)
            return;
        ResetSpriteRotScale(spriteId);
        gSprites[spriteId].x2 = 0;
        gSprites[spriteId].y2 = 0;
        task->data[0] = 1;
    }
    else if (++task->data[0] > 2)
    {
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_DoubleTeam(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker];
    task->data[0] = spriteId;
    u8 slot = AllocSpritePalette(DOUBLE_TEAM_PAL_TAG);
    task->data[1] = slot;
    task->data[3] = 0;
    // Without a palette slot (or a picture) there are no clones to colour.
    if (slot < 16 && spriteId < MAX_SPRITES)
    {
        u16 to = (u16)(0x100 + slot * 16);
        u16 from = (u16)(0x100 + gSprites[spriteId].oam.paletteNum * 16);
        // Starts at 1 because colour 0 of a sprite palette is transparent. The copy lets the
        // clones be darkened without touching the colours of the battler itself.
        for (u8 i = 1; i < 16; i++)
            gPlttBufferUnfaded[to + i] = gPlttBufferUnfaded[from + i];
        BlendPalette(to, 16, 11, RGB_BLACK);
        for (u8 i = 0; i < 2; i++)
        {
            s16 clone = CloneBattlerSpriteWithBlend(0);
            // A negative number means that no clone could be made. Data 3 counts only the clones
            // that exist, so the step function does not wait for missing ones.
            if (clone < 0)
                break;
            Sprite *copy = &gSprites[clone];
            copy->oam.paletteNum = slot;
            copy->data[0] = 0;
            // The two clones start half a turn apart, so they swing to opposite sides.
            copy->data[1] = i == 0 ? 0 : 128;
            copy->data[2] = taskId;
            copy->callback = AnimDoubleTeam;
            task->data[3]++;
        }
    }
    // The attacker's own background layer is switched off while the clones are shown. The bit is
    // kept in data 4 so that the same layer is switched on again afterwards.
    task->data[4] = GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker) == 1 ? DISPCNT_BG1_ON : DISPCNT_BG2_ON;
    ClearGpuRegBits(REG_OFFSET_DISPCNT, (u16)task->data[4]);
    task->func = AnimTask_DoubleTeam_Step;
}

void AnimTask_DoubleTeam_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Each clone lowers this count as it ends. With no clones it is 0 from the start, and the
    // layer comes back on the first call.
    if (task->data[3] != 0)
        return;
    SetGpuRegBits(REG_OFFSET_DISPCNT, (u16)task->data[4]);
    // Freed only if a slot was really allocated, and only after the clones that use it are gone.
    if ((u8)task->data[1] < 16)
        FreeSpritePaletteByTag(DOUBLE_TEAM_PAL_TAG);
    DestroyAnimVisualTask(taskId);
}

void AnimDoubleTeam(Sprite *sprite)
{
    // Data 0 grows on every second call and walks up the first quarter of the sine table. It
    // passes 64 on call 130, when the clone ends.
    if (++sprite->data[3] > 1)
    {
        sprite->data[3] = 0;
        sprite->data[0]++;
    }
    if (sprite->data[0] > 64)
    {
        // The count has to go down here, or AnimTask_DoubleTeam_Step would wait without end and
        // the layer would stay off.
        u8 taskId = (u8)sprite->data[2];
        if (taskId < NUM_TASKS)
            gTasks[taskId].data[3]--;
        DestroySpriteWithActiveSheet(sprite);
        return;
    }
    // One table value sets both the width of the swing and its speed, so the clones move further
    // and faster together. A value of 256 gives 42 pixels and 19 of 256 a frame.
    s16 s = gSineTable[sprite->data[0]];
    sprite->data[4] = (s16)(s / 6);
    sprite->data[5] = (s16)(s / 13);
    sprite->data[1] = (s16)((sprite->data[1] + sprite->data[5]) & 0xFF);
    sprite->x2 = Sin(sprite->data[1], sprite->data[4]);
}

void AnimTask_HideBattlersHealthbox(u8 taskId)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
    {
        u8 side = GetBattlerSide(battler);
        // Argument 0 hides the player's side and argument 1 the opponent's, each only when it is
        // exactly 1. Both may be set in one call.
        if ((gBattleAnimArgs[0] == 1 && side == B_SIDE_PLAYER) || (gBattleAnimArgs[1] == 1 && side == B_SIDE_OPPONENT))
            SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
    }
    DestroyAnimVisualTask(taskId);
}

void AnimTask_ShowBattlersHealthbox(u8 taskId)
{
    // Shows every battler's box whatever the arguments say, so it undoes either choice made by
    // AnimTask_HideBattlersHealthbox.
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
        SetHealthboxSpriteVisible(gHealthboxSpriteIds[battler]);
    DestroyAnimVisualTask(taskId);
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_CreateSmallSolarBeamOrbs);
// Only functions that a script starts are listed. The later steps are reached through task->func
// and need no entry.
PC_GAME_FUNC(AnimTask_SporeDoubleBattle);
PC_GAME_FUNC(AnimTask_CycleMagicalLeafPal);
PC_GAME_FUNC(AnimTask_LeafBlade);
PC_GAME_FUNC(AnimTask_SkullBashPosition);
PC_GAME_FUNC(AnimTask_ShrinkTargetCopy);
PC_GAME_FUNC(AnimTask_DoubleTeam);
PC_GAME_FUNC(AnimTask_HideBattlersHealthbox);
PC_GAME_FUNC(AnimTask_ShowBattlersHealthbox);
