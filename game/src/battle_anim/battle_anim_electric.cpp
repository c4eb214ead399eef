// The electric effects: lightning and spark sprites, flashing and circling
// sparks, growing orbs, the two-half thunder wave and the orb that slides
// the attacker away; and the tasks that build bolts and charges out of
// sprites they count in a word of their own, ending once it is back at 0.
#include "battle_anim/battle_anim_electric.h"

#include "battle_anim/battle_anim.h"
#include "system/sound.h"
#include "system/trig.h"

#define SE_SHOCK_WAVE_COLUMN 111

// --- Asset data ---

PC_ASSET_DATA(ElectricChargingOffset, sElectricChargingParticleCoordOffsets, ELECTRIC_CHARGING_OFFSETS);
// Element 0 is added to the charging task's word of particles still to make, element 1 to its word
// of live ones. AnimTask_ElectricChargingParticles_Step uses the pair only if the first is
// negative and the second positive.
PC_ASSET_DATA(s16, sElectricChargingParticleCounterSteps, 2);

PC_ASSET_DATA(AnimCmd, sAnimCmds_Lightning, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_UnusedSpinningFist, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_UnusedCirclingShock, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_FlashingSpark, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_ThunderboltOrb, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_ThunderboltOrb, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_ElectricChargingParticles, 2 * ELECTRIC_ANIM_CMDS);
// Three sequences lie end to end here and their order matters: AnimGrowingChargeOrb stays on
// sequence 0, AnimVoltTackleOrbSlide starts 1 and AnimGrowingShockWaveOrb starts 2.
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_GrowingElectricOrb, 3 * ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_ElectricPuff, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_VoltTackleBolt, ELECTRIC_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_VoltTackleBolt, ELECTRIC_ANIM_CMDS);

// Each sequence fills a fixed stretch of ELECTRIC_ANIM_CMDS commands, so sequence n begins at n
// times that length. The array has to be declared with room for each stretch cut from it, as the 2
// and 3 times sizes above are.
#define SEQ(cmds, n) AnimSeq(&(cmds)[(n)*ELECTRIC_ANIM_CMDS], ELECTRIC_ANIM_CMDS)
#define AFFINE_SEQ(cmds, n) AffineAnimSeq(&(cmds)[(n)*ELECTRIC_ANIM_CMDS], ELECTRIC_ANIM_CMDS)

static const AnimSeq sAnims_Lightning[] = {SEQ(sAnimCmds_Lightning, 0)};
static const AffineAnimSeq sAffineAnims_UnusedSpinningFist[] = {AFFINE_SEQ(sAffineAnimCmds_UnusedSpinningFist, 0)};
static const AnimSeq sAnims_UnusedCirclingShock[] = {SEQ(sAnimCmds_UnusedCirclingShock, 0)};
static const AffineAnimSeq sAffineAnims_FlashingSpark[] = {AFFINE_SEQ(sAffineAnimCmds_FlashingSpark, 0)};
static const AnimSeq sAnims_ThunderboltOrb[] = {SEQ(sAnimCmds_ThunderboltOrb, 0)};
static const AffineAnimSeq sAffineAnims_ThunderboltOrb[] = {AFFINE_SEQ(sAffineAnimCmds_ThunderboltOrb, 0)};
// Sequence 0 plays while a particle stands at its starting offset, and sequence 1 while it flies
// to the centre.
static const AnimSeq sAnims_ElectricChargingParticles[] = {SEQ(sAnimCmds_ElectricChargingParticles, 0),
                                                           SEQ(sAnimCmds_ElectricChargingParticles, 1)};
static const AffineAnimSeq sAffineAnims_GrowingElectricOrb[] = {AFFINE_SEQ(sAffineAnimCmds_GrowingElectricOrb, 0),
                                                                AFFINE_SEQ(sAffineAnimCmds_GrowingElectricOrb, 1),
                                                                AFFINE_SEQ(sAffineAnimCmds_GrowingElectricOrb, 2)};
static const AnimSeq sAnims_ElectricPuff[] = {SEQ(sAnimCmds_ElectricPuff, 0)};
static const AnimSeq sAnims_VoltTackleBolt[] = {SEQ(sAnimCmds_VoltTackleBolt, 0)};
static const AffineAnimSeq sAffineAnims_VoltTackleBolt[] = {AFFINE_SEQ(sAffineAnimCmds_VoltTackleBolt, 0)};

#undef SEQ
#undef AFFINE_SEQ

// --- Templates ---

#define TEMPLATE(name, tag, oam, anims, affineAnims, callback) \
    const SpriteTemplate name = {(tag), (tag), &(oam), (anims), nullptr, (affineAnims), (callback)}; \
    PC_GAME_RECORD(name)

// AnimLightning serves sprites made straight from this template. CreateShockWaveLightningSprite
// uses the template too, but replaces the callback, because its sprites must report back to a
// task.
TEMPLATE(gLightningSpriteTemplate, 10037, gOamData_AffineOff_ObjNormal_32x32, sAnims_Lightning,
         gDummySpriteAffineAnimTable, AnimLightning);
TEMPLATE(sUnusedSpinningFistSpriteTemplate, 10143, gOamData_AffineNormal_ObjNormal_32x32, gDummySpriteAnimTable,
         sAffineAnims_UnusedSpinningFist, AnimUnusedSpinningFist);
TEMPLATE(sUnusedCirclingShockSpriteTemplate, 10079, gOamData_AffineOff_ObjNormal_32x32, sAnims_UnusedCirclingShock,
         gDummySpriteAffineAnimTable, AnimUnusedCirclingShock);
TEMPLATE(gSparkElectricitySpriteTemplate, 10011, gOamData_AffineNormal_ObjNormal_16x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimSparkElectricity);
TEMPLATE(gZapCannonBallSpriteTemplate, 10171, gOamData_AffineOff_ObjNormal_16x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, TranslateAnimSpriteToTargetCritterLocation);
TEMPLATE(gZapCannonSparkSpriteTemplate, 10011, gOamData_AffineNormal_ObjNormal_16x16, gDummySpriteAnimTable,
         sAffineAnims_FlashingSpark, AnimZapCannonSpark);
TEMPLATE(gThunderboltOrbSpriteTemplate, 10282, gOamData_AffineNormal_ObjNormal_32x32, sAnims_ThunderboltOrb,
         sAffineAnims_ThunderboltOrb, AnimThunderboltOrb);
TEMPLATE(gSparkElectricityFlashingSpriteTemplate, 10011, gOamData_AffineNormal_ObjNormal_16x16,
         gDummySpriteAnimTable, sAffineAnims_FlashingSpark, AnimSparkElectricityFlashing);
TEMPLATE(gElectricitySpriteTemplate, 10011, gOamData_AffineOff_ObjNormal_16x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimElectricity);
TEMPLATE(sElectricBoltSegmentSpriteTemplate, 10001, gOamData_AffineOff_ObjNormal_8x8, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimElectricBoltSegment);
// AnimThunderWave also makes the second half from this template. It overwrites that sprite's
// callback at once, or the second half would in turn create a third.
TEMPLATE(gThunderWaveSpriteTemplate, 10173, gOamData_AffineOff_ObjNormal_32x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimThunderWave);
// The dummy callback is a placeholder: the task that makes the particle stores its real callbacks
// after filling in its data words.
TEMPLATE(gElectricChargingParticlesSpriteTemplate, 10211, gOamData_AffineOff_ObjNormal_8x8,
         sAnims_ElectricChargingParticles, gDummySpriteAffineAnimTable, SpriteCallbackDummy);
TEMPLATE(gGrowingChargeOrbSpriteTemplate, 10212, gOamData_AffineNormal_ObjBlend_64x64, gDummySpriteAnimTable,
         sAffineAnims_GrowingElectricOrb, AnimGrowingChargeOrb);
TEMPLATE(gElectricPuffSpriteTemplate, 10213, gOamData_AffineOff_ObjNormal_32x32, sAnims_ElectricPuff,
         gDummySpriteAffineAnimTable, AnimElectricPuff);
TEMPLATE(gVoltTackleOrbSlideSpriteTemplate, 10212, gOamData_AffineNormal_ObjBlend_64x64, gDummySpriteAnimTable,
         sAffineAnims_GrowingElectricOrb, AnimVoltTackleOrbSlide);
TEMPLATE(gVoltTackleBoltSpriteTemplate, 10001, gOamData_AffineDouble_ObjNormal_8x16, sAnims_VoltTackleBolt,
         sAffineAnims_VoltTackleBolt, AnimVoltTackleBolt);
TEMPLATE(gGrowingShockWaveOrbSpriteTemplate, 10212, gOamData_AffineNormal_ObjBlend_64x64, gDummySpriteAnimTable,
         sAffineAnims_GrowingElectricOrb, AnimGrowingShockWaveOrb);
TEMPLATE(sShockWaveProgressingBoltSpriteTemplate, 10001, gOamData_AffineOff_ObjNormal_8x8, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimShockWaveProgressingBolt);

#undef TEMPLATE

// --- Helpers ---

static s16 WrapAngle(s32 angle)
{
    // A full circle is 256 steps. The mask also brings negative angles into 0 to 255, so a spark
    // can turn backwards: -3 becomes 253.
    return (s16)(angle & 0xFF);
}

static void ToggleVisibility(Sprite *sprite)
{
    sprite->invisible ^= 1;
}

// A task-made sprite lowers its task's counter word: the task id in one
// data word, the counter's index in the next.
static void LowerTaskCounter(const Sprite *sprite, u8 taskSlot)
{
    // The words must be read while the sprite still exists, so callers lower the counter before
    // DestroySprite. The range checks keep a stray id or index from writing outside gTasks.
    u8 taskId = (u8)sprite->data[taskSlot];
    u8 word = (u8)sprite->data[taskSlot + 1];
    if (taskId < NUM_TASKS && word < NUM_TASK_DATA)
        gTasks[taskId].data[word]--;
}

static void DestroyWhenAnimEnds(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

// For sprites with an affine animation of their own: the matrix is given back together with the
// sprite.
static void DestroyWithMatrixWhenAffineAnimEnds(Sprite *sprite)
{
    if (SpriteAffineAnimDone(sprite))
        DestroySpriteAndMatrix(sprite);
}

// --- Sprites in place ---

void AnimLightning(Sprite *sprite)
{
    // The x offset is mirrored for an attacker on the opponent's side, while the y offset is added
    // as it stands for both sides.
    if (AttackerOnOpponentSide())
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
    else
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->callback = DestroyWhenAnimEnds;
}

void AnimUnusedSpinningFist(Sprite *sprite)
{
    if (AttackerOnOpponentSide())
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
    else
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->callback = DestroyWithMatrixWhenAffineAnimEnds;
}

// Places the sprite around the target's centre, with both offsets negated for an opponent
// attacker, then hands over to TranslateSpriteInCircle. The four data words and the stored end
// callback have to be in place before that callback runs.
void AnimUnusedCirclingShock(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimTarget);
    sprite->y = CentreY(gBattleAnimTarget);
    if (AttackerOnOpponentSide())
    {
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y - gBattleAnimArgs[1]);
    }
    else
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    }
    sprite->data[0] = 0;
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->data[2] = gBattleAnimArgs[3];
    sprite->data[3] = gBattleAnimArgs[4];
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = TranslateSpriteInCircle;
}

// Shows a still spark at a chosen angle and distance from a battler. args[4] picks the battler,
// args[5] its plain or centre position, args[0] and args[1] the angle and radius, args[2] the
// spark's own rotation and args[3] its time.
void AnimSparkElectricity(Sprite *sprite)
{
    u8 battler;
    switch (gBattleAnimArgs[4])
    {
    case 0:
        battler = gBattleAnimAttacker;
        break;
    case 2:
        // Partners differ in bit 1 of the battler number, so ^ 2 turns 0 into 2 and 1 into 3.
        // Without a visible partner the spark falls back to the battler itself.
        battler = IsBattlerSpriteVisible(gBattleAnimAttacker ^ 2) ? gBattleAnimAttacker ^ 2 : gBattleAnimAttacker;
        break;
    case 3:
        battler = IsBattlerSpriteVisible(gBattleAnimTarget ^ 2) ? gBattleAnimTarget ^ 2 : gBattleAnimTarget;
        break;
    default:
        battler = gBattleAnimTarget;
        break;
    }
    if (gBattleAnimArgs[5] == 0)
    {
        sprite->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
        sprite->y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    }
    else
    {
        sprite->x = CentreX(battler);
        sprite->y = CentreY(battler);
    }
    // Sine goes to x and cosine to y, so angle 0 lies straight below the battler and angle 64 to
    // its right. With radius 20 these are offsets (0, 20) and (20, 0).
    sprite->x2 = Sin(gBattleAnimArgs[0], gBattleAnimArgs[1]);
    sprite->y2 = Cos(gBattleAnimArgs[0], gBattleAnimArgs[1]);
    // Bit 0 of args[6] moves the spark one background priority on from the battler's. The field
    // has two bits, so the mask keeps the result in 0 to 3 and turns 3 + 1 into 0.
    if (gBattleAnimArgs[6] & 1)
        sprite->oam.priority = (GetBattlerSpriteBGPriority(battler) + 1) & 3;

    // A rotation by args[2], written straight into the sprite's matrix.
    u8 angle = (u8)gBattleAnimArgs[2];
    s16 sine = gSineTable[angle];
    // Cosine is sine a quarter circle further on. The angle is at most 255, so the highest index
    // read is 319 and the table has to reach past one full turn.
    s16 cosine = gSineTable[angle + 64];
    if (sprite->oam.matrixNum < OAM_MATRIX_COUNT)
    {
        OamMatrix &m = gOamMatrices[sprite->oam.matrixNum];
        m.a = cosine;
        m.b = sine;
        m.c = (s16)-sine;
        m.d = cosine;
    }
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->callback = DestroyAnimSpriteAfterTimer;
}

// --- Sparks that circle while they flash ---

static void AnimZapCannonSpark_Step(Sprite *sprite)
{
    // The sprite is gone once the travel ends, so the return must come before any further use of
    // it.
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // The circle is added to x2 and y2, not assigned, so that it rides on the offset of the
    // straight travel instead of replacing it.
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[7], sprite->data[5]));
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[7], sprite->data[5]));
    sprite->data[7] = WrapAngle(sprite->data[7] + sprite->data[6]);
    // The flash follows the angle, not a frame count. From 0 in steps of 40 the angles run 40, 80,
    // 120, 160, 200, 240, 24, and visibility flips at 120, 240 and 24; the wrap at 256 shifts the
    // rhythm because 256 is no multiple of 3.
    if (sprite->data[7] % 3 == 0)
        ToggleVisibility(sprite);
}

void AnimZapCannonSpark(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // Words 0 to 4 are the input of InitAnimLinearTranslation: the time, then start and end x,
    // then start and end y. Words 5 to 7 stay free for the circle's radius, speed and angle.
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = gBattleAnimArgs[2];
    sprite->data[6] = gBattleAnimArgs[5];
    sprite->data[7] = WrapAngle(gBattleAnimArgs[4]);
    // A 16 x 16 frame covers four 8 x 8 tiles, so args[6] counts whole frames: 2 moves on by 8
    // tiles.
    ShiftSpriteTiles(sprite, gBattleAnimArgs[6] * 4);
    sprite->callback = AnimZapCannonSpark_Step;
    // The first step runs at once so that the spark is already on its circle when first shown. It
    // may destroy the sprite, so nothing may touch the sprite after this call.
    AnimZapCannonSpark_Step(sprite);
}

static void AnimThunderboltOrb_Step(Sprite *sprite)
{
    // The reload happens on the call that goes below 0, so visibility flips every data[4] + 1
    // calls: a value of 3 flips it on each fourth call.
    if (--sprite->data[5] < 0)
    {
        ToggleVisibility(sprite);
        sprite->data[5] = sprite->data[4];
    }
    // The test reads the value before the decrement, so a time of n gives n + 1 calls, and a time
    // of 0 still gives one.
    if (sprite->data[3]-- <= 0)
        DestroyAnimSprite(sprite);
}

void AnimThunderboltOrb(Sprite *sprite)
{
    // The x offset is mirrored when the target is on the player's side, and in contests. The
    // negated value is written back to the shared argument, so later code that reads args[1]
    // before it is set again sees the flipped sign.
    if (IsContest() || GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER)
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    sprite->x = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[1]);
    sprite->y = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[2]);
    sprite->data[3] = gBattleAnimArgs[0];
    sprite->data[4] = gBattleAnimArgs[3];
    sprite->data[5] = gBattleAnimArgs[3];
    sprite->callback = AnimThunderboltOrb_Step;
}

// Unlike the zap cannon spark this one stays around a fixed point, so the circle is assigned to x2
// and y2 outright. As the time is tested before it is lowered, n gives n + 1 calls, the one made
// during setup included.
static void AnimSparkElectricityFlashing_Step(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[7], sprite->data[5]);
    sprite->y2 = Cos(sprite->data[7], sprite->data[5]);
    sprite->data[7] = WrapAngle(sprite->data[7] + sprite->data[6]);
    // A divisor of 0 never flashes.
    if (sprite->data[4] != 0 && sprite->data[7] % sprite->data[4] == 0)
        ToggleVisibility(sprite);
    if (sprite->data[0]-- <= 0)
        DestroyAnimSprite(sprite);
}

void AnimSparkElectricityFlashing(Sprite *sprite)
{
    sprite->data[0] = gBattleAnimArgs[3];
    // args[7] carries two values: its sign picks the battler and its low 15 bits are the flash
    // divisor. For example -32764, which is 0x8004, means the target with a flip whenever the
    // angle is a multiple of 4.
    u8 battler = gBattleAnimArgs[7] < 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    if (IsContest() || GetBattlerSide(battler) == B_SIDE_PLAYER)
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
    sprite->x = (s16)(CentreX(battler) + gBattleAnimArgs[0]);
    sprite->y = (s16)(CentreY(battler) + gBattleAnimArgs[1]);
    sprite->data[4] = gBattleAnimArgs[7] & 0x7FFF;
    sprite->data[5] = gBattleAnimArgs[2];
    sprite->data[6] = gBattleAnimArgs[5];
    sprite->data[7] = WrapAngle(gBattleAnimArgs[4]);
    ShiftSpriteTiles(sprite, gBattleAnimArgs[6] * 4);
    sprite->callback = AnimSparkElectricityFlashing_Step;
    AnimSparkElectricityFlashing_Step(sprite);
}

void AnimElectricity(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, FALSE);
    // args[3] is both frame and flip choice: 1 shows the next 16 x 16 frame mirrored sideways, 2
    // the one after it upside down, and other values shift the tiles without a flip.
    ShiftSpriteTiles(sprite, gBattleAnimArgs[3] * 4);
    // The flip bits, and the sprite's own flags, which the animation keeps
    // them from.
    if (gBattleAnimArgs[3] == 1)
    {
        sprite->oam.matrixNum = OAM_MATRIX_HFLIP;
        sprite->hFlip = TRUE;
    }
    else if (gBattleAnimArgs[3] == 2)
    {
        sprite->oam.matrixNum = OAM_MATRIX_VFLIP;
        sprite->vFlip = TRUE;
    }
    sprite->data[0] = gBattleAnimArgs[2];
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = WaitAnimForDuration;
}

// --- The thunder wave ---

static void AnimThunderWave_Step(Sprite *sprite)
{
    // Visibility flips on every third call and the sprite ends on the 51st, after 17 flips. Each
    // half of the wave keeps these counters in its own data words, which must start at 0.
    if (++sprite->data[0] == 3)
    {
        sprite->data[0] = 0;
        ToggleVisibility(sprite);
    }
    if (++sprite->data[1] == 51)
        DestroyAnimSprite(sprite);
}

void AnimThunderWave(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    // The right half: a sprite of its own, counted as the script counts
    // this one. A pool without room gives none, and none is counted.
    u8 id = CreateSprite(&gThunderWaveSpriteTemplate, (s16)(sprite->x + 32), sprite->y, sprite->subpriority);
    if (id < MAX_SPRITES)
    {
        // The left half is 32 x 16 pixels, or 4 x 2 tiles, so the right half's picture starts 8
        // tiles later.
        ShiftSpriteTiles(&gSprites[id], 8);
        gSprites[id].callback = AnimThunderWave_Step;
        // Both halves end through DestroyAnimSprite like any sprite the script made, so this one
        // needs its own place in the count the script waits on.
        gAnimVisualTaskCount++;
    }
    sprite->callback = AnimThunderWave_Step;
}

// --- Orbs ---

void AnimGrowingChargeOrb(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = CentreX(battler);
    sprite->y = CentreY(battler);
    sprite->callback = DestroyWithMatrixWhenAffineAnimEnds;
}

void AnimGrowingShockWaveOrb(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    StartSpriteAffineAnim(sprite, 2);
    sprite->callback = DestroyWithMatrixWhenAffineAnimEnds;
}

void AnimElectricPuff(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = CentreX(battler);
    sprite->y = CentreY(battler);
    sprite->x2 = gBattleAnimArgs[1];
    sprite->y2 = gBattleAnimArgs[2];
    sprite->callback = DestroyWhenAnimEnds;
}

// The orb stands still for 41 calls, and the slide starts on the 42nd.
#define ORB_SLIDE_STILL_FRAMES 41

// Moves the orb and the attacker's x2 by the same 16 pixels a call, so the two stay together. From
// x 72 to the right, the 16th move reaches 328, passes 320 and ends the orb. The attacker's x2 is
// left shifted; AnimTask_VoltTackleAttackerReappear later sets it anew.
static void AnimVoltTackleOrbSlide_Step(Sprite *sprite)
{
    if (sprite->data[0] < ORB_SLIDE_STILL_FRAMES)
    {
        sprite->data[0]++;
        return;
    }
    sprite->x = (s16)(sprite->x + sprite->data[7]);
    Sprite &attacker = gSprites[(u8)sprite->data[6]];
    attacker.x2 = (s16)(attacker.x2 + sprite->data[7]);
    if (sprite->x < -80 || sprite->x > 320)
        DestroySpriteAndMatrix(sprite);
}

void AnimVoltTackleOrbSlide(Sprite *sprite)
{
    // The step indexes gSprites with this id on each moving call without testing it, so an
    // attacker without a sprite has to end the effect here.
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (spriteId >= MAX_SPRITES)
    {
        DestroySpriteAndMatrix(sprite);
        return;
    }
    StartSpriteAffineAnim(sprite, 1);
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    sprite->data[6] = spriteId;
    sprite->data[7] = AttackerOnOpponentSide() ? -16 : 16;
    sprite->callback = AnimVoltTackleOrbSlide_Step;
}

// --- The short bolt below a point ---

#define BOLT_SEGMENT_FRAMES 15

void AnimElectricBoltSegment(Sprite *sprite)
{
    // Vertical 8 x 16 or horizontal 16 x 8.
    if (sprite->data[0] == 0)
    {
        sprite->oam.shape = OAM_TALL;
        sprite->oam.size = 0;
    }
    else
    {
        sprite->oam.shape = OAM_WIDE;
        sprite->oam.size = 0;
    }
    // The task calls this once by hand when it makes the segment, and that call counts as the
    // first of the 15. DestroySprite is used, not DestroyAnimSprite, because the segment was never
    // added to the script's count.
    if (++sprite->data[1] >= BOLT_SEGMENT_FRAMES)
        DestroySprite(sprite);
}

// Stacks five segments downward, one on each even frame from 0 to 8, and ends on frame 10. It
// keeps no count of them: each segment times itself, and the later ones outlive the task.
void AnimTask_ElectricBolt(u8 taskId)
{
    static const u8 kTilesStraight[5] = {0, 1, 2, 3, 0};
    static const u8 kTilesAcross[5] = {8, 12, 16, 20, 8};
    Task *task = &gTasks[taskId];
    // The arguments are shared and may change after the first frame, so position and direction are
    // copied into the task. data[10] is the frame counter and must start at 0 for this to run.
    if (task->data[10] == 0)
    {
        task->data[0] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X) + gBattleAnimArgs[0]);
        task->data[1] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
        task->data[2] = gBattleAnimArgs[2];
    }
    s16 frame = task->data[10];
    if (frame % 2 == 0 && frame <= 8)
    {
        u8 segment = (u8)(frame / 2);
        // Segment 0 is already 16 pixels below the given point. Frame 4 makes segment 2, at y +
        // 48. A segment that gets no sprite leaves a gap, and the others keep their places.
        u8 id = CreateSprite(&sElectricBoltSegmentSpriteTemplate, task->data[0],
                             (s16)(task->data[1] + 16 * (segment + 1)), 2);
        if (id < MAX_SPRITES)
        {
            Sprite *sprite = &gSprites[id];
            sprite->data[0] = task->data[2] & 0xFF;
            const u8 *tiles = task->data[2] == 0 ? kTilesStraight : kTilesAcross;
            ShiftSpriteTiles(sprite, tiles[segment]);
            // The shape depends on data[0], which is set only after creation, so the callback is
            // run here to give the segment its right shape before it is first drawn.
            sprite->callback(sprite);
        }
    }
    if (frame == 10)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[10]++;
}

// --- Particles that gather into a battler ---

#define CHARGING_TASK_SLOT 5    // the particle's data word with its task id
#define CHARGING_ALIVE_WORD 7   // the task's word of live particles

// The counter word is fixed here instead of going through LowerTaskCounter, which would look for
// its index in data[6], where the particle's stored callback was put.
static void AnimElectricChargingParticles_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        u8 taskId = (u8)sprite->data[CHARGING_TASK_SLOT];
        if (taskId < NUM_TASKS)
            gTasks[taskId].data[CHARGING_ALIVE_WORD]--;
        DestroySprite(sprite);
    }
}

// Second stage of a particle, reached through the stored callback when its first animation ends:
// it switches to sequence 1 and starts the flight prepared by the task.
void AnimElectricChargingParticles(Sprite *sprite)
{
    StartSpriteAnim(sprite, 1);
    sprite->callback = AnimElectricChargingParticles_Step;
}

// Makes particles while data[6], the number still to make, is not 0, then waits for data[7], the
// live ones, to run out. data[8] is the speed level, data[9] the next offset, data[10] the place
// within the batch and data[12] the delay counter.
static void AnimTask_ElectricChargingParticles_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[6] != 0)
    {
        // One particle is made every data[13] + 1 calls: a delay of 0 makes one on each call, a
        // delay of 2 one on every third.
        if (++task->data[12] <= task->data[13])
            return;
        task->data[12] = 0;
        // A particle the full pool cannot give is skipped: were it waited
        // for, a pool that stays full would hold the task for ever.
        u8 id = CreateSprite(&gElectricChargingParticlesSpriteTemplate, task->data[14], task->data[15], 2);
        if (id < MAX_SPRITES)
        {
            Sprite *sprite = &gSprites[id];
            const ElectricChargingOffset &offset = sElectricChargingParticleCoordOffsets[task->data[9] & 0xF];
            sprite->x = (s16)(sprite->x + offset.x);
            sprite->y = (s16)(sprite->y + offset.y);
            // Flight time falls from 40 frames by 5 per level. Level 6 is the highest the code
            // below allows, which gives 10 frames, so the time cannot reach 0.
            sprite->data[0] = (s16)(40 - 5 * task->data[8]);
            sprite->data[1] = sprite->x;
            sprite->data[2] = task->data[14];
            sprite->data[3] = sprite->y;
            sprite->data[4] = task->data[15];
            sprite->data[CHARGING_TASK_SLOT] = taskId;
            // The flight from the offset to the battler's centre is worked out now from words 0 to
            // 4, although it begins only after the first animation has played.
            InitAnimLinearTranslation(sprite);
            StoreSpriteCallbackInData6(sprite, AnimElectricChargingParticles);
            sprite->callback = RunStoredCallbackWhenAnimEnds;
        }

        task->data[9] = (task->data[9] + 1) % ELECTRIC_CHARGING_OFFSETS;
        // After each batch of data[11] particles the next ones fly faster. With a batch size of 0
        // the counter is already past it at 1, so all particles keep the 40 frame flight.
        if (++task->data[10] == task->data[11])
        {
            task->data[10] = 0;
            if (task->data[8] <= 5)
                task->data[8]++;
        }
        // One fewer to make and one more alive; a pair from the pack that
        // would never bring the words back to 0 counts as that.
        s16 toMake = sElectricChargingParticleCounterSteps[0];
        s16 alive = sElectricChargingParticleCounterSteps[1];
        if (toMake >= 0 || alive <= 0)
        {
            toMake = -1;
            alive = 1;
        }
        task->data[6] = (s16)(task->data[6] + toMake);
        if (id < MAX_SPRITES)
            task->data[7] = (s16)(task->data[7] + alive);
        if (task->data[6] < 0)
            task->data[6] = 0;
    }
    else if (task->data[7] <= 0)
    {
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_ElectricChargingParticles(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    task->data[14] = CentreX(battler);
    task->data[15] = CentreY(battler);
    task->data[6] = gBattleAnimArgs[1];
    task->data[7] = task->data[8] = task->data[9] = task->data[10] = task->data[12] = 0;
    task->data[11] = gBattleAnimArgs[3];
    task->data[13] = gBattleAnimArgs[2];
    task->func = AnimTask_ElectricChargingParticles_Step;
    // Running the step now saves a frame. If args[1] asks for no particles, both counts are 0 and
    // this call already ends the task.
    AnimTask_ElectricChargingParticles_Step(taskId);
}

// --- The attacker comes back after its slide ---

void AnimTask_VoltTackleAttackerReappear(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        task->data[15] = GetAnimBattlerSpriteId(0);
        if ((u8)task->data[15] >= MAX_SPRITES)
        {
            DestroyAnimVisualTask(taskId);
            return;
        }
        if (!AttackerOnOpponentSide())
        {
            // The start must be a whole number of steps from 0, as state 1 stops only on exactly
            // 0. From -32 in steps of 2 that takes 16 moves, and the 17th tick finds 0 and goes
            // on.
            task->data[14] = -32;
            task->data[13] = 2;
        }
        else
        {
            task->data[14] = 32;
            task->data[13] = -2;
        }
        gSprites[task->data[15]].x2 = task->data[14];
        task->data[0]++;
        break;
    case 1:
        if (++task->data[1] > 1)
        {
            task->data[1] = 0;
            ToggleVisibility(&gSprites[task->data[15]]);
            if (task->data[14] != 0)
            {
                task->data[14] = (s16)(task->data[14] + task->data[13]);
                gSprites[task->data[15]].x2 = task->data[14];
            }
            else
            {
                task->data[0]++;
            }
        }
        break;
    case 2:
        if (++task->data[1] > 1)
        {
            task->data[1] = 0;
            ToggleVisibility(&gSprites[task->data[15]]);
            // Eight more flips at two calls each, so this state lasts 16 calls.
            if (++task->data[2] == 8)
                task->data[0]++;
        }
        break;
    case 3:
        // The flips only invert whatever state the sprite was in at the start, so visibility is
        // set outright at the end.
        gSprites[task->data[15]].invisible = FALSE;
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- Bolt segments streaming across the screen ---

#define VOLT_TACKLE_SEGMENT_FRAMES 13
#define VOLT_TACKLE_COUNTER_WORD 7

void AnimVoltTackleBolt(Sprite *sprite)
{
    if (++sprite->data[0] < VOLT_TACKLE_SEGMENT_FRAMES)
        return;
    // The counter is lowered first, while the sprite's words still hold the task id, and the
    // matrix is freed by hand because DestroySprite does not give it back.
    LowerTaskCounter(sprite, 6);
    FreeOamMatrix(sprite->oam.matrixNum);
    DestroySprite(sprite);
}

// Makes one segment at x data[3] and moves on 16 pixels in the direction of data[1], returning
// TRUE once x has reached the end in data[4]. The position advances even when no sprite could be
// made, so a full pool cannot stall the task.
bool8 CreateVoltTackleBolt(Task *task, u8 taskId)
{
    u8 id = CreateSprite(&gVoltTackleBoltSpriteTemplate, task->data[3], task->data[5], 35);
    if (id < MAX_SPRITES)
    {
        gSprites[id].data[6] = taskId;
        gSprites[id].data[7] = VOLT_TACKLE_COUNTER_WORD;
        task->data[VOLT_TACKLE_COUNTER_WORD]++;
    }
    task->data[3] = (s16)(task->data[3] + 16 * task->data[1]);
    if (task->data[1] == 1)
        return task->data[3] >= task->data[4];
    return task->data[3] <= task->data[4];
}

void AnimTask_VoltTackleBolt(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        s16 d = AttackerOnOpponentSide() ? -1 : 1;
        bool8 playerSide = d == 1;
        switch (gBattleAnimArgs[0])
        {
        case 0:
            task->data[3] = CentreX(gBattleAnimAttacker);
            task->data[5] = CentreY(gBattleAnimAttacker);
            // The end is 248 for an attacker on the player's side and -8 for one on the
            // opponent's, so the bolt runs off the far edge of the screen.
            task->data[4] = (s16)(d * 128 + 120);
            break;
        case 4:
            task->data[3] = playerSide ? -8 : 248;
            task->data[5] = CentreY(gBattleAnimTarget);
            // Stops 32 pixels short of the target's centre, on the side the bolt comes from.
            task->data[4] = (s16)(CentreX(gBattleAnimTarget) - d * 32);
            break;
        default:
        {
            // Odd numbers run from right to left for a player-side attacker and the other way for
            // an opponent. With args[0] 1 on the player's side, x goes from 256 to -16 at y 70; on
            // the opponent's side it goes from -16 to 256 at y 50.
            bool8 fromRight = (gBattleAnimArgs[0] & 1) != 0;
            if (!playerSide)
                fromRight = !fromRight;
            task->data[3] = fromRight ? 256 : -16;
            task->data[4] = fromRight ? -16 : 256;
            task->data[5] = playerSide ? (s16)(80 - gBattleAnimArgs[0] * 10) : (s16)(gBattleAnimArgs[0] * 10 + 40);
            break;
        }
        }
        task->data[1] = task->data[3] < task->data[4] ? 1 : -1;
        task->data[0]++;
        break;
    }
    case 1:
        // Two segments a frame, or 32 pixels. If the first call reaches the end, the || skips the
        // second, so no segment is made beyond it.
        if (CreateVoltTackleBolt(task, taskId) || CreateVoltTackleBolt(task, taskId))
            task->data[0]++;
        break;
    case 2:
        if (task->data[VOLT_TACKLE_COUNTER_WORD] <= 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- A zigzag bolt marching to the target ---

#define SHOCK_WAVE_SEGMENT_FRAMES 13
#define SHOCK_WAVE_COUNTER_WORD 3
#define SHOCK_WAVE_COLUMNS 5

void AnimShockWaveProgressingBolt(Sprite *sprite)
{
    if (++sprite->data[0] < SHOCK_WAVE_SEGMENT_FRAMES)
        return;
    LowerTaskCounter(sprite, 6);
    DestroySprite(sprite);
}

// Draws one segment of the current column and prepares the next. data[4] is the tile, data[5] the
// direction (-1 up, 1 down), data[6] and data[7] the position, data[8] the column's last y and
// data[2] the columns finished. TRUE means the column is done and x already stands on the next
// one.
bool8 CreateShockWaveBoltSprite(Task *task, u8 taskId)
{
    u8 id = CreateSprite(&sShockWaveProgressingBoltSpriteTemplate, task->data[6], task->data[7], 35);
    if (id < MAX_SPRITES)
    {
        ShiftSpriteTiles(&gSprites[id], task->data[4]);
        gSprites[id].data[6] = taskId;
        gSprites[id].data[7] = SHOCK_WAVE_COUNTER_WORD;
        task->data[SHOCK_WAVE_COUNTER_WORD]++;
    }
    task->data[4] = (s16)(task->data[4] + task->data[5]);
    // The tile runs round 0 to 7 in either direction, in step with the 8 pixels each segment adds.
    if (task->data[4] < 0)
        task->data[4] = 7;
    else if (task->data[4] > 7)
        task->data[4] = 0;
    // The sound belongs to downward columns: from y 4 the eighth segment, at 60, uses tile 7 and
    // the tile then wraps to 0. The ninth, at 68, ends the column, so each such column plays it
    // once, each time further towards the target's side.
    if (task->data[4] == 0 && task->data[5] > 0)
    {
        task->data[14] = (s16)(task->data[14] + task->data[15]);
        PlaySE12WithPanning(SE_SHOCK_WAVE_COLUMN, (s8)task->data[14]);
    }
    if ((task->data[5] < 0 && task->data[7] <= task->data[8]) || (task->data[5] > 0 && task->data[7] >= task->data[8]))
    {
        task->data[2]++;
        task->data[6] = (s16)(task->data[6] + task->data[9]);
        return TRUE;
    }
    task->data[7] = (s16)(task->data[7] + task->data[5] * 8);
    return FALSE;
}

// Draws five columns, alternately up and down, from the attacker towards the target: state 1
// draws, 2 pauses and sets up the next column, 4 holds it back if needed, and 3 waits for the last
// segments. The finished columns in data[2], the pause in data[1] and the live count in data[3]
// are not set here and must start at 0.
void AnimTask_ShockWaveProgressingBolt(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        task->data[6] = CentreX(gBattleAnimAttacker);
        task->data[7] = CentreY(gBattleAnimAttacker);
        task->data[8] = 4;
        task->data[10] = CentreX(gBattleAnimTarget);
        // The fifth column stands one spacing short of the target: from x 40 to 190 the spacing is
        // 30 and the columns are at 40, 70, 100, 130 and 160.
        task->data[9] = (s16)((task->data[10] - task->data[6]) / SHOCK_WAVE_COLUMNS);
        task->data[4] = 7;
        task->data[5] = -1;
        // At least 12 calls must pass before the second column, since the first starts at the
        // attacker's height and may be short. It is not reloaded: the later columns have 9
        // segments and a pause of 5 calls, which is longer anyway.
        task->data[11] = 12;
        task->data[12] = BattleAnimAdjustPanning(SOUND_PAN_ATTACKER);
        task->data[13] = BattleAnimAdjustPanning(SOUND_PAN_TARGET);
        task->data[14] = task->data[12];
        // Only the second and fourth columns go down, so the sound moves two of the three parts of
        // the way. Pans of -64 and 63 would give a step of 42 and sounds at -22 and 20.
        task->data[15] = (s16)((task->data[13] - task->data[12]) / 3);
        task->data[0]++;
        break;
    case 1:
        if (CreateShockWaveBoltSprite(task, taskId))
            task->data[0] = task->data[2] == SHOCK_WAVE_COLUMNS ? 3 : 2;
        if (task->data[11] > 0)
            task->data[11]--;
        break;
    case 2:
        if (task->data[11] > 0)
            task->data[11]--;
        if (++task->data[1] > 4)
        {
            task->data[1] = 0;
            // An even number of finished columns means the next goes up from 68 to 4, an odd
            // number that it goes down from 4 to 68. Tile and direction have to change together
            // with the ends.
            if ((task->data[2] & 1) == 0)
            {
                task->data[7] = 68;
                task->data[8] = 4;
                task->data[4] = 7;
                task->data[5] = -1;
            }
            else
            {
                task->data[7] = 4;
                task->data[8] = 68;
                task->data[4] = 0;
                task->data[5] = 1;
            }
            // With a first column of 4 segments, 8 calls are left after it and 3 after the pause,
            // so state 4 uses up those 3 before drawing goes on.
            task->data[0] = task->data[11] > 0 ? 4 : 1;
        }
        break;
    case 4:
        if (task->data[11] > 0)
            task->data[11]--;
        if (task->data[11] == 0)
            task->data[0] = 1;
        break;
    case 3:
        if (task->data[SHOCK_WAVE_COUNTER_WORD] <= 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- A lightning column built down onto the target ---

#define SHOCK_WAVE_LIGHTNING_COUNTER_WORD 10

void AnimShockWaveLightning(Sprite *sprite)
{
    if (!SpriteAnimDone(sprite))
        return;
    LowerTaskCounter(sprite, 6);
    DestroySprite(sprite);
}

// Adds one 32 pixel piece and returns TRUE after the piece at the end height in data[15]. y moves
// on even if no sprite could be made, so the column still comes to an end.
bool8 CreateShockWaveLightningSprite(Task *task, u8 taskId)
{
    u8 id = CreateSprite(&gLightningSpriteTemplate, task->data[13], task->data[14], (u8)task->data[12]);
    if (id < MAX_SPRITES)
    {
        gSprites[id].callback = AnimShockWaveLightning;
        gSprites[id].data[6] = taskId;
        gSprites[id].data[7] = SHOCK_WAVE_LIGHTNING_COUNTER_WORD;
        task->data[SHOCK_WAVE_LIGHTNING_COUNTER_WORD]++;
    }
    if (task->data[14] >= task->data[15])
        return TRUE;
    task->data[14] = (s16)(task->data[14] + 32);
    return FALSE;
}

void AnimTask_ShockWaveLightning(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        s16 y = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y);
        task->data[15] = (s16)(y + 32);
        // Goes up from the target by whole 32 pixel steps to a start between -15 and 16, near the
        // top of the screen. For y 40, (40 + 15) & 0x1E0 is 32, so pieces stand at 8, 40 and 72.
        // Whole steps make the last piece land exactly on y + 32.
        task->data[14] = (s16)(y - ((y + 15) & 0x1E0));
        task->data[13] = CentreX(gBattleAnimTarget);
        // A lower subpriority is drawn in front, so the column covers the target.
        task->data[12] = (s16)(GetBattlerSpriteSubpriority(gBattleAnimTarget) - 2);
        task->data[0]++;
        break;
    }
    case 1:
        // A new piece is added on every second call, which makes the column grow downward visibly.
        if (++task->data[1] > 1)
        {
            task->data[1] = 0;
            if (CreateShockWaveLightningSprite(task, taskId))
                task->data[0]++;
        }
        break;
    case 2:
        // The task may end only when each piece has finished its animation, since the pieces lower
        // a word in this task's data.
        if (task->data[SHOCK_WAVE_LIGHTNING_COUNTER_WORD] <= 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

PC_GAME_FUNC(AnimTask_ElectricBolt);
PC_GAME_FUNC(AnimTask_ElectricChargingParticles);
PC_GAME_FUNC(AnimTask_VoltTackleAttackerReappear);
PC_GAME_FUNC(AnimTask_VoltTackleBolt);
PC_GAME_FUNC(AnimTask_ShockWaveProgressingBolt);
PC_GAME_FUNC(AnimTask_ShockWaveLightning);
