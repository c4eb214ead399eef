// Energy orbs and aimed projectiles: orbs that gather into or fly from a
// battler along lines and arcs with a wobble laid over them, the leech seed,
// the petal dance flowers, the razor leaf and star, the mimic orb, the
// needle arm spike, and the task that streams the solar beam's orbs.
#include "battle_anim/battle_anim_orbs.h"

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

BATTLE_ANIM_ORBS_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_ORBS_AFFINES(EFFECT_AFFINE_TABLE)

PC_ASSET_DATA(u16, gNeedleArmSpikeTag, 1);

// The template is affine, so each sprite holds a rotation matrix. AnimPowerAbsorptionOrb therefore
// ends in DestroySpriteAndMatrix, for this template and for the stockpile one that shares the
// callback.
const SpriteTemplate gPowerAbsorptionOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineNormal_ObjBlend_16x16, sPowerAbsorptionOrbAnimTable.seqs, nullptr,
    sPowerAbsorptionOrbAffineAnimTable.seqs, AnimPowerAbsorptionOrb};
PC_GAME_RECORD(gPowerAbsorptionOrbSpriteTemplate);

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

const SpriteTemplate gSwiftStarSpriteTemplate = {
    10174, 10174, &gOamData_AffineNormal_ObjNormal_32x32, gDummySpriteAnimTable, nullptr,
    sSwiftStarAffineAnimTable.seqs, AnimTranslateLinearSingleSineWave};
PC_GAME_RECORD(gSwiftStarSpriteTemplate);

const SpriteTemplate gMimicOrbSpriteTemplate = {
    ORB_TAG, ORB_TAG, &gOamData_AffineDouble_ObjNormal_16x16, sPowerAbsorptionOrbAnimTable.seqs, nullptr,
    sMimicOrbAffineAnimTable.seqs, AnimMimicOrb};
PC_GAME_RECORD(gMimicOrbSpriteTemplate);

// Not const like the other templates here, because both tags stay 0 until SetOrbTemplateTags fills
// them in at run time.
SpriteTemplate gNeedleArmSpikeSpriteTemplate = {
    0, 0, &gOamData_AffineNormal_ObjNormal_16x16, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, AnimNeedleArmSpike};
PC_GAME_RECORD(gNeedleArmSpikeSpriteTemplate);

// Must run before a sprite is made from the needle arm template. The tile and palette share one
// tag, taken from the loaded asset word.
void SetOrbTemplateTags(void)
{
    gNeedleArmSpikeSpriteTemplate.tileTag = gNeedleArmSpikeTag[0];
    gNeedleArmSpikeSpriteTemplate.paletteTag = gNeedleArmSpikeTag[0];
}

// --- Orbs gathering and flying ---

void AnimPowerAbsorptionOrb(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // data[0] is the number of frames and data[2] and data[4] are the goal. The start is not
    // written here, whereas AnimSolarBeamSmallOrb, which calls InitAnimLinearTranslation itself,
    // has to give it in data[1] and data[3].
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[2] = CentreX(gBattleAnimAttacker);
    sprite->data[4] = CentreY(gBattleAnimAttacker);
    sprite->callback = StartAnimLinearTranslation;
    // The stored callback takes over once the line is finished, so data[6] is taken for the whole
    // flight.
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
}

void AnimSolarBeamBigOrb(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // args[3] is an index into the big orb's animation table. AnimHyperBeamOrb draws 0 to 7 from
    // the same table.
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[3]);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[4] = CentreY(gBattleAnimTarget);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void AnimSolarBeamSmallOrb(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = gBattleAnimArgs[3];
    sprite->callback = AnimSolarBeamSmallOrb_Step;
    // Runs the first step at once, so the orb is already on its spiral in the frame it appears and
    // does not show at the bare start point.
    sprite->callback(sprite);
}

void AnimSolarBeamSmallOrb_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        // Plain DestroySprite matches the uncounted way the task creates these orbs.
        // DestroyAnimSprite would also lower the animation's count of running sprites, which these
        // orbs never raised.
        DestroySprite(sprite);
        return;
    }
    // Spiralling round the line, in front of the target for half a turn.
    u8 subpriority = GetBattlerSpriteSubpriority(gBattleAnimTarget);
    // Phases 128 to 255 give +1 and phases 0 to 127 give +6. A lower subpriority is drawn over a
    // higher one, so orbs in the second half of their turn cover those in the first half.
    sprite->subpriority = (u8)(sprite->data[5] > 127 ? subpriority + 1 : subpriority + 6);
    // AnimTranslateLinear writes x2 and y2 anew on each call, so the wobble is added after it and
    // does not pile up. It traces a tall ellipse: phase 0 gives (0, 14) and phase 64 gives (5, 0).
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[5], 5));
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], 14));
    // One turn takes about 17 frames (256 / 15). The mask wraps the phase, so 250 goes to 265 and
    // then to 9, which keeps the test against 127 valid.
    sprite->data[5] = (s16)((sprite->data[5] + 15) & 0xFF);
}

void AnimTask_CreateSmallSolarBeamOrbs(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // A new task's data is zero, so the first call drops to -1 and sends an orb straight away.
    // After that data[0] runs from 6 down to -1, which makes one orb every 7 frames.
    if (--task->data[0] == -1)
    {
        task->data[0] = 6;
        task->data[1]++;
        // AnimSolarBeamSmallOrb reads its settings from the shared gBattleAnimArgs, so they are
        // written again before each orb: args[2] is its 80 frames of flight and args[3] its first
        // phase.
        gBattleAnimArgs[0] = 15;
        gBattleAnimArgs[1] = 0;
        gBattleAnimArgs[2] = 80;
        gBattleAnimArgs[3] = 0;
        // Not counted: the orbs end by themselves after the task is gone.
        CreateSpriteAndAnimate(&gSolarBeamSmallOrbSpriteTemplate, 0, 0,
                               (u8)(GetBattlerSpriteSubpriority(gBattleAnimTarget) + 1));
    }
    // The fifteenth orb goes out on call 99 (1 + 14 * 7) and the task ends in that same call,
    // while the later orbs are still on their way.
    if (task->data[1] == 15)
        DestroyAnimVisualTask(taskId);
}

void AnimAbsorptionOrb(Sprite *sprite)
{
    // Runs opposite to the solar beam orbs: it starts at the target and the goal below is the
    // attacker's centre.
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[2] = CentreX(gBattleAnimAttacker);
    sprite->data[4] = CentreY(gBattleAnimAttacker);
    // The height of the arc. It has to be in place before InitAnimArcTranslation, along with the
    // frames and the goal.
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
    StartSpriteAnim(sprite, (u8)(Random() & 7));
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    // Starts 20 pixels ahead of the attacker's centre, to the left for the opponent's side and to
    // the right for the player's. This must come before x is copied to data[1] as the start of the
    // line.
    sprite->x = (s16)(BattlerOnOpponentSide(gBattleAnimAttacker) ? sprite->x - 20 : sprite->x + 20);
    // Here data[0] is a speed, not a number of frames. The two masks share no bits, so the result
    // lies between 64 and 95; a random 13, for example, gives 77.
    sprite->data[0] = (s16)((Random() & 31) | 64);
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimFastLinearTranslationWithSpeed(sprite);
    // A random first phase keeps orbs that are sent one after another from waving in step.
    sprite->data[5] = (s16)(Random() & 0xFF);
    // The step overwrites subpriority on each frame, so the value given at creation is kept here
    // as the base.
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
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], 12));
    // Phases 0 to 126 keep the base layer and phases 127 to 255 go one layer back, so the stream
    // weaves through itself. The phase moves 24 a frame, a little under 11 frames a turn.
    sprite->subpriority = (u8)(sprite->data[5] <= 126 ? sprite->data[6] : sprite->data[6] + 1);
    sprite->data[5] = (s16)((sprite->data[5] + 24) & 0xFF);
}

// --- Seeds and flowers ---

void AnimLeechSeed(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    // args[4] is the flight time, args[2] and args[3] the landing offset and args[5] the arc
    // height. The offset is measured from the target's base coordinates, not from CentreX and
    // CentreY as for the orbs. The sideways part was mirrored above for an attacker on the
    // opponent's side.
    sprite->data[0] = gBattleAnimArgs[4];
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
    sprite->invisible = TRUE;
    // The arc has finished with data[0], so the word can now serve WaitAnimForDuration: the seed
    // stays hidden for 10 frames where it landed, then AnimLeechSeedSprouts takes over.
    sprite->data[0] = 10;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimLeechSeedSprouts);
}

void AnimLeechSeedSprouts(Sprite *sprite)
{
    sprite->invisible = FALSE;
    // Animation 1 replaces the flying seed. It is shown for 60 frames before the stored callback
    // ends the sprite.
    StartSpriteAnim(sprite, 1);
    sprite->data[0] = 60;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// A line straight down or up from the attacker to its centre + args[2].
static void StartPetalFall(Sprite *sprite, bool8 respectPicOffsets, SpriteCallback step)
{
    InitSpritePosToAnimAttacker(sprite, respectPicOffsets);
    sprite->data[0] = gBattleAnimArgs[3];
    // Start and goal share the same x, so the line is purely vertical. All sideways motion comes
    // from the sway that the step function adds.
    sprite->data[1] = sprite->x;
    sprite->data[2] = sprite->x;
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(CentreY(gBattleAnimAttacker) + gBattleAnimArgs[2]);
    InitAnimLinearTranslation(sprite);
    // A quarter turn, where the sine peaks: the big flower starts 32 pixels to the right of its
    // line and the small one 8. Both steps then advance the phase by 5, about 51 frames a turn.
    sprite->data[5] = 64;
    sprite->callback = step;
    sprite->callback(sprite);
}

void AnimPetalDanceBigFlower(Sprite *sprite)
{
    StartPetalFall(sprite, FALSE, AnimPetalDanceBigFlower_Step);
}

void AnimPetalDanceBigFlower_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[5], 32));
    // The negative amplitude turns the ellipse over: phase 0 lifts the flower 5 pixels and phase
    // 128 lowers it by 5.
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], -5));
    u8 subpriority = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    bool8 behind = sprite->data[5] >= 64 && sprite->data[5] <= 191;
    // Phases 64 to 191 are the lower half of the ellipse, and there the flower gets the lower
    // subpriority, which is drawn over the attacker. In the upper half it gets the higher one and
    // passes behind.
    sprite->subpriority = (u8)(behind ? subpriority - 1 : subpriority + 1);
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
    // Mirrors the flower just before each end of its sway, at phases 64 and 192. Each window is 5
    // values wide and the phase moves by 5, so exactly one frame falls in it: from 64, the 25th
    // advance gives 189 and flips once. If the step or the window changes alone, a flip may be
    // missed or done twice. The template is not affine, so the matrixNum bits act as flip bits.
    s16 a = sprite->data[5];
    if ((a >= 59 && a <= 63) || (a >= 187 && a <= 191))
        sprite->oam.matrixNum ^= OAM_MATRIX_HFLIP;
    sprite->data[5] = (s16)((sprite->data[5] + 5) & 0xFF);
}

// --- The razor leaf and the star ---

void AnimTranslateLinearSingleSineWave(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    if (gBattleAnimArgs[6] != 0)
    {
        // A non-zero args[6] aims at the average position of the target's side instead of one
        // battler's centre. The offset in args[2] and args[3] applies either way.
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->data[2], &sprite->data[4]);
        sprite->data[2] = (s16)(sprite->data[2] + gBattleAnimArgs[2]);
        sprite->data[4] = (s16)(sprite->data[4] + gBattleAnimArgs[3]);
    }
    else
    {
        sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[2]);
        sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    }
    sprite->data[5] = gBattleAnimArgs[5];
    InitAnimArcTranslation(sprite);
    // InitAnimArcTranslation has already used the frame count, so data[0] is reused as a flag for
    // attacker and target being on the same side. Setting it any earlier would change the flight
    // time.
    sprite->data[0] = GetBattlerSide(gBattleAnimAttacker) == GetBattlerSide(gBattleAnimTarget);
    sprite->callback = AnimTranslateLinearSingleSineWave_Step;
}

void AnimTranslateLinearSingleSineWave_Step(Sprite *sprite)
{
    // The line never ends here: the sprite flies on along the arc.
    s16 sameSide = sprite->data[0];
    s16 phaseBefore = sprite->data[7];
    // Lends the arc a count of 1 so that it always sees a frame left, then puts the flag back
    // below. Without the restore, the flag would be lost after the first frame.
    sprite->data[0] = 1;
    TranslateAnimHorizontalArc(sprite);
    s16 phaseAfter = sprite->data[7];
    sprite->data[0] = sameSide;

    // The hardware word affineParam counts the flicker once the arc wraps.
    if (phaseBefore > 200 && phaseAfter <= 55 && sprite->oam.affineParam == 0)
        sprite->oam.affineParam = 1;
    bool8 due = FALSE;
    if (sameSide != 0 && sprite->oam.affineParam != 0)
    {
        // Only a same-side throw flickers out. The frame that sets the counter to 1 also raises it
        // to 2 here, so 30 is reached 28 frames later; visibility toggles on each of them.
        sprite->oam.affineParam++;
        sprite->invisible ^= 1;
        due = sprite->oam.affineParam == 30;
    }
    s16 x = (s16)(sprite->x + sprite->x2);
    s16 y = (s16)(sprite->y + sprite->y2);
    // With an endless arc, leaving the screen by this margin is the only end for a throw at the
    // other side. A same-side one ends here or when its flicker is done, whichever comes first.
    if (due || x < -16 || x > 256 || y < -16 || y > 160)
        DestroyAnimSprite(sprite);
}

// --- The mimic orb and the needle arm spike ---

void AnimMimicOrb(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        // The offset is mirrored for a target on the player's side, the reverse of the leech seed
        // and the razor leaf, which mirror for an attacker on the opponent's side.
        if (!BattlerOnOpponentSide(gBattleAnimTarget))
            gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X) + gBattleAnimArgs[0]);
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
        // Hidden for the set-up frame. State 1 shows the orb and holds it in place until its first
        // affine animation is done.
        sprite->invisible = TRUE;
        sprite->data[0]++;
        break;
    case 1:
        sprite->invisible = FALSE;
        if (SpriteAffineAnimDone(sprite))
        {
            ChangeSpriteAffineAnim(sprite, 1);
            // data[0] stops being the state and becomes the 25 frames of flight. This works
            // because the callback is replaced in the same call, so the switch does not run again.
            sprite->data[0] = 25;
            sprite->data[2] = CentreX(gBattleAnimAttacker);
            sprite->data[4] = CentreY(gBattleAnimAttacker);
            sprite->callback = InitAndRunAnimFastLinearTranslation;
            StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
        }
        break;
    }
}

void AnimNeedleArmSpike(Sprite *sprite)
{
    s16 frames = gBattleAnimArgs[4];
    // Leaves before the divisions by frames further down.
    if (frames == 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    s16 px = CentreX(battler), py = CentreY(battler);
    s16 qx = (s16)(px + gBattleAnimArgs[2]), qy = (s16)(py + gBattleAnimArgs[3]);
    s16 sx, sy, ex, ey;
    u16 rotation;
    // A non-zero args[1] sends the spike outward from the battler's centre to the offset point;
    // zero sends it inward. The inward case negates both parts of the angle, so the spike points
    // along its flight.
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
    if (IsContest())
        rotation = (u16)(rotation - 0x8000);
    sprite->x = sx;
    sprite->y = sy;
    sprite->data[0] = frames;
    // Positions are held in sixteenths of a pixel so that slow spikes move evenly. The division
    // drops the rest: 10 pixels in 12 frames is 160 / 12 = 13 a frame, which adds up to 156, or
    // 9.75 pixels, so a spike may stop just short of its goal.
    sprite->data[1] = (s16)(sx * 16);
    sprite->data[2] = (s16)(sy * 16);
    sprite->data[3] = (s16)(((ex - sx) * 16) / frames);
    sprite->data[4] = (s16)(((ey - sy) * 16) / frames);
    TrySetSpriteRotScale(sprite, FALSE, 256, 256, rotation);
    sprite->callback = AnimNeedleArmSpike_Step;
}

void AnimNeedleArmSpike_Step(Sprite *sprite)
{
    // Tested before moving, so the spike makes exactly the requested number of moves and shows its
    // last position for a frame. The rotation took a matrix, which is freed along with the sprite.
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

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_CreateSmallSolarBeamOrbs);
