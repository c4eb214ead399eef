// The ice and mist effects: crystal beams, spirals, hits and ground spikes,
// snowballs and particles flying in from off the screen, fog and poison gas
// clouds, the hail storm with its impact crystals, the mist ball, and the
// Ice Ball chunk sized by the rolling turn with its scattering shards.
#include "battle_anim/battle_anim_ice.h"

#include <cstring>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "system/random.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_ICE_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_ICE_AFFINES(EFFECT_AFFINE_TABLE)

PC_ASSET_DATA(HailStruct, sHailCoordData, HAIL_ROWS);
// The x and y distance a hailstone moves each frame, in pixels.
PC_ASSET_DATA(s16, sHailStep, 2);
PC_ASSET_DATA(u16, gMistBallTag, 1);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define TAG_ICE_CRYSTALS 10141
#define TAG_ICE_SPIKES 10142
#define TAG_MIST_CLOUD 10144
#define TAG_PURPLE_GAS_CLOUD 10172
#define TAG_HAIL 10263
#define TAG_ICE_CHUNK 10043

// The searches along a line beyond the screen's edge give up after this many
// steps.
#define OFFSCREEN_SEARCH_STEPS 65536

// A template registered for scripts; tile tag and palette tag are equal.
#define ICE_TEMPLATE(name, tag, oam, anims, affines, callback)                       \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

ICE_TEMPLATE(sUnusedIceCrystalThrowSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
             DUMMY_AFFINES, AnimUnusedIceCrystalThrow);
ICE_TEMPLATE(gIceCrystalSpiralInwardLarge, TAG_ICE_CRYSTALS, gOamData_AffineDouble_ObjBlend_8x16,
             sAnims_IceCrystalLarge.seqs, sAffineAnims_IceCrystalSpiralInwardLarge.seqs,
             AnimIcePunchSwirlingParticle);
ICE_TEMPLATE(gIceCrystalSpiralInwardSmall, TAG_ICE_CRYSTALS, gOamData_AffineOff_ObjBlend_8x8,
             sAnims_IceCrystalSmall.seqs, DUMMY_AFFINES, AnimIcePunchSwirlingParticle);
ICE_TEMPLATE(gIceBeamInnerCrystalSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineNormal_ObjBlend_8x16,
             sAnims_IceCrystalLarge.seqs, sAffineAnims_IceBeamInnerCrystal.seqs, AnimIceBeamParticle);
ICE_TEMPLATE(gIceBeamOuterCrystalSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineOff_ObjBlend_8x8,
             sAnims_IceCrystalSmall.seqs, DUMMY_AFFINES, AnimIceBeamParticle);
ICE_TEMPLATE(gIceCrystalHitLargeSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineNormal_ObjBlend_8x16,
             sAnims_IceCrystalLarge.seqs, sAffineAnims_IceCrystalHit.seqs, AnimIceEffectParticle);
ICE_TEMPLATE(gIceCrystalHitSmallSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineNormal_ObjBlend_8x8,
             sAnims_IceCrystalSmall.seqs, sAffineAnims_IceCrystalHit.seqs, AnimIceEffectParticle);
ICE_TEMPLATE(gSwirlingSnowballSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineOff_ObjNormal_8x8,
             sAnims_Snowball.seqs, DUMMY_AFFINES, AnimSwirlingSnowball);
ICE_TEMPLATE(gBlizzardIceCrystalSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineOff_ObjNormal_16x16,
             sAnims_BlizzardIceCrystal.seqs, DUMMY_AFFINES, AnimMoveParticleBeyondTarget);
ICE_TEMPLATE(gPowderSnowSnowballSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineOff_ObjNormal_8x8,
             sAnims_Snowball.seqs, DUMMY_AFFINES, AnimMoveParticleBeyondTarget);
ICE_TEMPLATE(gIceGroundSpikeSpriteTemplate, TAG_ICE_SPIKES, gOamData_AffineOff_ObjBlend_8x16,
             sAnims_IceGroundSpike.seqs, DUMMY_AFFINES, AnimWaveFromCenterOfTarget);
ICE_TEMPLATE(gMistCloudSpriteTemplate, TAG_MIST_CLOUD, gOamData_AffineOff_ObjBlend_32x16, sAnims_Cloud.seqs,
             DUMMY_AFFINES, InitSwirlingFogAnim);
ICE_TEMPLATE(gSmogCloudSpriteTemplate, TAG_PURPLE_GAS_CLOUD, gOamData_AffineOff_ObjBlend_32x16, sAnims_Cloud.seqs,
             DUMMY_AFFINES, InitSwirlingFogAnim);
// Not const, because its tags are 0 here and are written by SetIceTemplateTags.
SpriteTemplate gMistBallSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimThrowMistBall};
PC_GAME_RECORD(gMistBallSpriteTemplate);
ICE_TEMPLATE(gPoisonGasCloudSpriteTemplate, TAG_PURPLE_GAS_CLOUD, gOamData_AffineOff_ObjBlend_32x16,
             sAnims_Cloud.seqs, DUMMY_AFFINES, InitPoisonGasCloudAnim);
ICE_TEMPLATE(sHailParticleSpriteTemplate, TAG_HAIL, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
             sAffineAnims_HailParticle.seqs, AnimHailBegin);
ICE_TEMPLATE(gWeatherBallIceDownSpriteTemplate, TAG_HAIL, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
             sAffineAnims_WeatherBallIceDown.seqs, AnimWeatherBallDown);
ICE_TEMPLATE(gIceBallChunkSpriteTemplate, TAG_ICE_CHUNK, gOamData_AffineDouble_ObjNormal_32x32,
             sAnims_IceBallChunk.seqs, sAffineAnims_IceBallChunk.seqs, InitIceBallAnim);
ICE_TEMPLATE(gIceBallImpactShardSpriteTemplate, TAG_ICE_CRYSTALS, gOamData_AffineOff_ObjNormal_8x8,
             sAnims_IceCrystalSmall.seqs, DUMMY_AFFINES, InitIceBallParticle);

#undef ICE_TEMPLATE

// Must run before a mist ball is created; the other templates have their tags built in.
void SetIceTemplateTags(void)
{
    gMistBallSpriteTemplate.tileTag = gMistBallTag[0];
    gMistBallSpriteTemplate.paletteTag = gMistBallTag[0];
}

// --- Helpers ---

static s16 WrapAngle(s32 angle)
{
    // Works for steps backward too: -8 becomes 248.
    return (s16)(angle & 0xFF);
}

// Moves the drawn offset into the base position. The sprite stays where it is on the screen, but
// the next movement can count its offset from 0.
static void FoldOffsets(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 0;
    sprite->y2 = 0;
}

// The magnitudes of a fast linear flight's steps, without their direction
// bits, are both zero: the sprite would never move.
static bool8 FastStepsAreZero(const Sprite *sprite)
{
    // Bit 0 of each step is the direction, so a value of 1 is still a step of nothing and has to
    // be masked before the test.
    return (sprite->data[1] & ~1) == 0 && (sprite->data[2] & ~1) == 0;
}

static s16 ClampS16(s32 v)
{
    // Holds at the limit where a plain cast would wrap: 40000 becomes 32767 and not a negative
    // position.
    return (s16)(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

// The counter word of a live task; null for a task that is gone or a word
// out of range.
static s16 *TaskCounter(s16 taskId, s16 word)
{
    // The hail sprites carry the task's number and the word's index in their data and look the
    // counter up again when they end. The test shows only that the slot is in use; that it is
    // still the same task follows from AnimTask_Hail2 waiting for its count.
    if (taskId < 0 || taskId >= NUM_TASKS || word < 0 || word >= NUM_TASK_DATA || !gTasks[taskId].isActive)
        return nullptr;
    return &gTasks[taskId].data[word];
}

// The aim point beyond which a snowball or particle flies: the average
// target position, or the target's point plus the y offset; the x offset
// mirrored for an attacker on the opponent's side.
static void SetSnowballAim(Sprite *sprite, bool8 average)
{
    if (average)
    {
        // In this case argument 3 is not used; the y offset counts only for a single target.
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->data[2], &sprite->data[4]);
    }
    else
    {
        sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
        sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) +
                                gBattleAnimArgs[3]);
    }
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->data[2] = (s16)(sprite->data[2] - gBattleAnimArgs[2]);
    else
        sprite->data[2] = (s16)(sprite->data[2] + gBattleAnimArgs[2]);
}

// From the attacker with the flight set up in data 0-4 (speed, from, to),
// steps backward along the line while the sprite is on the screen, and
// moves the sprite to where it left it. Data 0-7 are as before.
static void MoveToOffscreenStart(Sprite *sprite)
{
    s16 saved[8];
    // Setting up the flight overwrites its inputs, and the caller still needs them for the real
    // flight.
    memcpy(saved, sprite->data, sizeof(saved));
    InitAnimFastLinearTranslationWithSpeed(sprite);
    if (!FastStepsAreZero(sprite))
    {
        // Flips only the direction bits, so the sprite backs along the very line it will fly, at
        // the same speed.
        sprite->data[1] ^= 1;
        sprite->data[2] ^= 1;
        for (u32 n = 0; n < OFFSCREEN_SEARCH_STEPS; n++)
        {
            // One unsigned comparison tests both edges: x -17 gives -1, which becomes 65535 and is
            // above 272. On the screen here means x -16 to 256 and y -16 to 160.
            if ((u16)(sprite->x + sprite->x2 + 16) > 272 || (u16)(sprite->y + sprite->y2 + 16) > 176)
                break;
            // The flight always has one frame left, so it cannot run out before the edge is found.
            sprite->data[0] = 1;
            AnimFastTranslateLinear(sprite);
        }
    }
    // The fold must come before the data is restored and keeps the start found; without it the
    // offset would be lost to the next flight.
    FoldOffsets(sprite);
    memcpy(sprite->data, saved, sizeof(saved));
}

// --- Crystals ---

void AnimUnusedIceCrystalThrow(Sprite *sprite)
{
    ShiftSpriteTiles(sprite, 7);
    // Arguments 0 and 1 offset the start from the attacker and 2 and 3 the end from the target; 4
    // is the length in frames, 5 and 6 the wave's amplitude and angle step.
    s16 frames = gBattleAnimArgs[4];
    s32 sx = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) + gBattleAnimArgs[0];
    s32 sy = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[1];
    s32 tx = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[2];
    s32 ty = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[3];
    sprite->data[5] = gBattleAnimArgs[5];
    sprite->data[6] = gBattleAnimArgs[6];
    sprite->data[7] = 0;
    // Guards the divisions below. The crystal is still placed, and its step ends it in the next
    // call because data 0 is 0.
    if (frames <= 0)
    {
        sprite->x = ClampS16(sx);
        sprite->y = ClampS16(sy);
        sprite->data[0] = 0;
        sprite->callback = AnimUnusedIceCrystalThrow_Step;
        return;
    }
    // Positions in 1/16 pixels; one step is the line's advance a frame.
    s32 stepX = (tx - sx) * 16 / frames, stepY = (ty - sy) * 16 / frames;
    // The line is lengthened both ways: f runs on past the target and r back behind the attacker
    // until each is off the screen. 32-bit values are used because the scaled ends can pass the
    // range of an s16.
    s32 fx = tx * 16, fy = ty * 16, rx = sx * 16, ry = sy * 16;
    auto onScreen = [](s32 x16, s32 y16) {
        // On the screen here is x -32 to 272 and y -32 to 192, wider than in MoveToOffscreenStart.
        return (u32)((x16 >> 4) + 32) <= 304 && (u32)((y16 >> 4) + 32) <= 224;
    };
    // Without a step neither end would ever leave the screen, and both searches would run to their
    // limit for nothing.
    if (stepX != 0 || stepY != 0)
    {
        for (u32 n = 0; n < OFFSCREEN_SEARCH_STEPS && onScreen(fx, fy); n++)
        {
            fx += stepX;
            fy += stepY;
        }
        for (u32 n = 0; n < OFFSCREEN_SEARCH_STEPS && onScreen(rx, ry); n++)
        {
            rx -= stepX;
            ry -= stepY;
        }
    }
    sprite->x = ClampS16(rx >> 4);
    sprite->y = ClampS16(ry >> 4);
    sprite->data[0] = frames;
    // The longer line is flown in the same number of frames, so the crystal is faster than the
    // step used in the search. On a level line from x 60 to 180 in 30 frames the step is 64 (4
    // pixels); the ends become -36 and 276, and the speed is 4992 / 30 = 166, about 10 pixels a
    // frame.
    sprite->data[1] = ClampS16((fx - rx) / frames);
    sprite->data[2] = ClampS16((fy - ry) / frames);
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->callback = AnimUnusedIceCrystalThrow_Step;
}

// data 0 frames left, data 1 and 2 the steps (1/16 pixels), data 3 and 4
// their running sums, data 5 the wave amplitude, data 6 its angle step,
// data 7 the angle.
void AnimUnusedIceCrystalThrow_Step(Sprite *sprite)
{
    if (sprite->data[0] <= 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[3] = ClampS16(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = ClampS16(sprite->data[4] + sprite->data[2]);
    // The same wave goes to x and y, so the crystal swings along a diagonal whatever its direction
    // of flight.
    s16 wave = Sin(sprite->data[7], sprite->data[5]);
    sprite->x2 = (s16)((sprite->data[3] >> 4) + wave);
    sprite->y2 = (s16)((sprite->data[4] >> 4) + wave);
    sprite->data[7] = WrapAngle(sprite->data[7] + sprite->data[6]);
    sprite->data[0]--;
}

// Only the starting value in data 0 comes from the arguments, so several particles can share one
// movement and differ in where they begin. The callback is run at once so that the particle is
// already on its path in its first frame.
void AnimIcePunchSwirlingParticle(Sprite *sprite)
{
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = 60;
    sprite->data[2] = 9;
    sprite->data[3] = 30;
    sprite->data[4] = -512;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = TranslateSpriteInGrowingCircle;
    sprite->callback(sprite);
}

void AnimIceBeamParticle(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    // The mirrored offset goes only into data 2; argument 2 keeps its sign, unlike the arguments
    // PlaceOnTarget and InitIceBallAnim change.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->data[2] = (s16)(sprite->data[2] - gBattleAnimArgs[2]);
    else
        sprite->data[2] = (s16)(sprite->data[2] + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[3]);
    sprite->data[0] = gBattleAnimArgs[4];
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    StartAnimLinearTranslation(sprite);
}

// On the average target position plus the offsets ([0] mirrored and
// written back), or on the target.
static void PlaceOnTarget(Sprite *sprite, bool8 respectCritterPicOffsets)
{
    // Argument 2 chooses between one target and the average position. Only the second branch adds
    // the offsets here; the first leaves the placing to InitSpritePosToAnimTarget.
    if (gBattleAnimArgs[2] == 0)
    {
        InitSpritePosToAnimTarget(sprite, respectCritterPicOffsets);
        return;
    }
    SetAverageBattlerPositions(gBattleAnimTarget, respectCritterPicOffsets, &sprite->x, &sprite->y);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
}

// Plays in two parts: the affine animation runs to its end, then the stored callback lets the
// crystal flicker away. Its sequence therefore has to end, or the second part never starts.
void AnimIceEffectParticle(Sprite *sprite)
{
    PlaceOnTarget(sprite, TRUE);
    StoreSpriteCallbackInData6(sprite, AnimFlickerIceEffectParticle);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
}

void AnimFlickerIceEffectParticle(Sprite *sprite)
{
    sprite->invisible ^= 1;
    // Twenty frames, shown and hidden by turns. The crystals drawn this way are affine, so the
    // matrix has to be released with the sprite.
    if (++sprite->data[0] == 20)
        DestroySpriteAndMatrix(sprite);
}

// The spike is placed in its first call and then stands until its animation has played; its length
// comes from the sequence alone.
void AnimWaveFromCenterOfTarget(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        PlaceOnTarget(sprite, FALSE);
        sprite->data[0]++;
    }
    else if (SpriteAnimDone(sprite))
    {
        DestroyAnimSprite(sprite);
    }
}

// --- Snowballs and particles from off the screen ---

void AnimSwirlingSnowball(Sprite *sprite)
{
    // Places the snowball on the attacker first, because that point and the aim define the line.
    // Only then is it moved back along the line to beyond the edge. Argument 4 is the speed.
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    // The switch for the average position is argument 5 here but 7 in
    // AnimMoveParticleBeyondTarget, where 5 and 6 describe the wave.
    SetSnowballAim(sprite, gBattleAnimArgs[5] != 0);
    MoveToOffscreenStart(sprite);
    StoreSpriteCallbackInData6(sprite, AnimSwirlingSnowball_Step1);
    InitAnimFastLinearTranslationWithSpeedAndPos(sprite);
}

// At the aim point: two loops of 16 frames each around it.
void AnimSwirlingSnowball_Step1(Sprite *sprite)
{
    FoldOffsets(sprite);
    // The sign of the x radius follows the attacker's side, so the loops turn the mirrored way for
    // an opponent.
    s16 r = BattlerOnOpponentSide(gBattleAnimAttacker) ? 20 : -20;
    sprite->data[0] = 128;
    // The circle's own offset at angle 128 is kept and subtracted in each step, so the loop starts
    // at offset 0 and the snowball does not jump when it leaves the line.
    sprite->data[3] = Sin(128, r);
    sprite->data[4] = Cos(128, 15);
    sprite->data[5] = 0;
    sprite->callback = AnimSwirlingSnowball_Step2;
}

void AnimSwirlingSnowball_Step2(Sprite *sprite)
{
    s16 r = BattlerOnOpponentSide(gBattleAnimAttacker) ? 20 : -20;
    sprite->x2 = (s16)(Sin(sprite->data[0], r) - sprite->data[3]);
    sprite->y2 = (s16)(Cos(sprite->data[0], 15) - sprite->data[4]);
    sprite->data[0] = WrapAngle(sprite->data[0] + 16);
    // 32 steps of 16 make 512, two full turns. Data 1 and 2 are left alone throughout, since they
    // still hold the steps of the flight.
    if (++sprite->data[5] == 32)
    {
        // The position reached becomes the base, and data 3 and 4, which the loop used for its
        // start offset, are zeroed before the flight goes on with them.
        FoldOffsets(sprite);
        sprite->data[3] = 0;
        sprite->data[4] = 0;
        sprite->callback = AnimSwirlingSnowball_End;
    }
}

// Flies on along the line until it leaves the screen; a snowball whose
// line has no steps ends at once.
void AnimSwirlingSnowball_End(Sprite *sprite)
{
    if (FastStepsAreZero(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // Renewed each frame, so that the flight never counts as finished and only the edge of the
    // screen ends it.
    sprite->data[0] = 1;
    AnimFastTranslateLinear(sprite);
    // The lower limit is y 256 here, not 160 as at the start of the flight.
    if ((u16)(sprite->x + sprite->x2 + 16) > 272 || (u16)(sprite->y + sprite->y2 + 16) > 272)
        DestroyAnimSprite(sprite);
}

void AnimMoveParticleBeyondTarget(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    SetSnowballAim(sprite, gBattleAnimArgs[7] != 0);
    MoveToOffscreenStart(sprite);
    // The flight is set up again from the place beyond the edge, so the line runs from there
    // through the aim point at the same speed. Data 5 to 7 then hold the wave: amplitude, angle
    // step and angle.
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimFastLinearTranslationWithSpeed(sprite);
    sprite->data[5] = gBattleAnimArgs[5];
    sprite->data[6] = gBattleAnimArgs[6];
    sprite->data[7] = 0;
    sprite->callback = AnimWiggleParticleTowardsTarget;
}

// Past the target the flight keeps one frame to go, so it never ends; the
// particle ends off the screen, or at once when its line has no steps.
void AnimWiggleParticleTowardsTarget(Sprite *sprite)
{
    AnimFastTranslateLinear(sprite);
    if (sprite->data[0] == 0)
        sprite->data[0] = 1;
    sprite->y2 = (s16)(sprite->y2 + Sin(sprite->data[7], sprite->data[5]));
    sprite->data[7] = WrapAngle(sprite->data[7] + sprite->data[6]);
    // The edge is tested only once data 0 is down to 1. The particle starts off the screen, so
    // testing earlier would destroy it before it came into view.
    if (sprite->data[0] == 1 &&
        (FastStepsAreZero(sprite) || (u16)(sprite->x + sprite->x2 + 16) > 272 ||
         (u16)(sprite->y + sprite->y2 + 16) > 176))
        DestroyAnimSprite(sprite);
}

// --- Clouds ---

void InitSwirlingFogAnim(Sprite *sprite)
{
    // Argument 4 chooses the battler to circle and 5 the average position; 0 and 1 are offsets, 2
    // the vertical drift and 3 the length in frames.
    u8 battler = gBattleAnimArgs[4] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    if (gBattleAnimArgs[5] != 0)
    {
        SetAverageBattlerPositions(battler, FALSE, &sprite->x, &sprite->y);
        if (BattlerOnOpponentSide(battler))
            sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        else
            sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    }
    else
    {
        sprite->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
        sprite->y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
        if (BattlerOnOpponentSide(battler))
            sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        else
            sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    }
    sprite->data[7] = battler;
    // The wide radius needs both the average position and a double battle; a single battler is
    // circled at 32 pixels.
    sprite->data[6] = gBattleAnimArgs[5] != 0 && IsDoubleBattle() ? 64 : 32;
    // Goes by the side of the target, even when the fog circles the attacker.
    if (!BattlerOnOpponentSide(gBattleAnimTarget))
        sprite->y += 8;
    sprite->data[0] = gBattleAnimArgs[3];
    // Start and end x are equal, so the linear part moves the fog only up or down by argument 2.
    // All sideways movement comes from the circle.
    sprite->data[1] = sprite->x;
    sprite->data[2] = sprite->x;
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(sprite->y + gBattleAnimArgs[2]);
    InitAnimLinearTranslation(sprite);
    // Angle 64 is the far right of the circle, where Sin is at its full radius.
    sprite->data[5] = 64;
    sprite->callback = AnimSwirlingFogAnim;
    sprite->callback(sprite);
}

// data 5 the angle, data 6 the radius, data 7 the battler circled.
void AnimSwirlingFogAnim(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // The circle is added on top of the linear drift. It is flat: up to 64 pixels wide to each
    // side but only 6 high.
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[5], sprite->data[6]));
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], -6));
    u8 priority = GetBattlerSpriteBGPriority((u8)sprite->data[7]);
    // True for angles 64 to 191, as smaller ones wrap to large unsigned values. That is the lower
    // half of the circle, where the cloud shares the battler's priority and passes in front; in
    // the upper half the number is one higher, which is further back, and 3 is the highest the
    // hardware has.
    if ((u16)(sprite->data[5] - 64) < 128)
        sprite->oam.priority = priority & 3;
    else
        sprite->oam.priority = priority < 3 ? priority + 1 : 3;
    sprite->data[5] = WrapAngle(sprite->data[5] + 3);
}

void AnimThrowMistBall(Sprite *sprite)
{
    // Sets only the start, at the attacker's picture; the flight is left to the shared callback.
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->callback = TranslateAnimSpriteToTargetCritterLocation;
}

// --- Poison gas ---
// Data 7: the phase in the low byte, the target's background priority in
// bits 8-14, bit 15 set when the attacker stands left of the target.

#define GAS_FLAG 0x8000

static u8 GasPhase(const Sprite *sprite)
{
    return (u8)(sprite->data[7] & 0xFF);
}

static void SetGasPhase(Sprite *sprite, u8 phase)
{
    // Replaces the low byte and keeps the rest. The cast to unsigned matters because the flag in
    // bit 15 makes data 7 negative. For a target of priority 2 with the flag set, phase 1 is
    // stored as 0x8201.
    sprite->data[7] = (s16)(((u16)sprite->data[7] & 0xFF00) | phase);
}

static u8 GasTargetPriority(const Sprite *sprite)
{
    // The mask drops the flag: 0x8201 gives 0x82 after the shift and 2 after the mask.
    return (u8)(((u16)sprite->data[7] >> 8) & 0x7F);
}

void InitPoisonGasCloudAnim(Sprite *sprite)
{
    sprite->data[0] = gBattleAnimArgs[0];
    u16 packed = 0;
    if (GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) <
        GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2))
        packed = GAS_FLAG;
    // For a target on the player's side the two x offsets are mirrored in the arguments
    // themselves, and data 6 makes the wave of the flight run the other way.
    if (!BattlerOnOpponentSide(gBattleAnimTarget))
    {
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
        gBattleAnimArgs[3] = (s16)-gBattleAnimArgs[3];
        u8 targetSprite = gBattlerSpriteIds[gBattleAnimTarget];
        // Holds only when attacker and target are both on the player's side and the attacker
        // stands to the left. The cloud then goes behind the target's sprite, but only if that
        // sprite's number is valid.
        if ((packed & GAS_FLAG) && !BattlerOnOpponentSide(gBattleAnimAttacker) && targetSprite < MAX_SPRITES)
            sprite->subpriority = (u8)(gSprites[targetSprite].subpriority + 1);
        sprite->data[6] = 1;
    }
    packed |= (u16)((GetBattlerSpriteBGPriority(gBattleAnimTarget) & 0x7F) << 8);
    sprite->data[7] = (s16)packed;
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    // Data 1 and 3 are the start and 2 and 4 the end, each with its own offset. They and the frame
    // count in data 0 must be complete before the translation is set up.
    sprite->data[1] = (s16)(sprite->x + gBattleAnimArgs[1]);
    sprite->data[3] = (s16)(sprite->y + gBattleAnimArgs[2]);
    u8 xKind = gBattleAnimArgs[7] != 0 ? BATTLER_COORD_X_2 : BATTLER_COORD_X;
    u8 yKind = gBattleAnimArgs[7] != 0 ? BATTLER_COORD_Y_PIC_OFFSET : BATTLER_COORD_Y;
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, xKind) + gBattleAnimArgs[3]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, yKind) + gBattleAnimArgs[4]);
    InitAnimLinearTranslation(sprite);
    sprite->callback = MovePoisonGasCloud;
}

// Three phases: the flight to the target, a descent in circles around it, and the way off the
// screen. Each phase refills data 0 to 4 and sets up the next movement before changing the phase
// number, so the next call finds them ready.
void MovePoisonGasCloud(Sprite *sprite)
{
    switch (GasPhase(sprite))
    {
    case 0:
        AnimTranslateLinear(sprite);
        // The sine table counts 256 as one, so this swings the cloud up to 16 pixels to each side
        // of its line.
        sprite->x2 = (s16)(sprite->x2 + gSineTable[sprite->data[5] & 0xFF] / 16);
        sprite->data[5] = WrapAngle(sprite->data[5] + (sprite->data[6] != 0 ? -8 : 8));
        if (sprite->data[0] <= 0)
        {
            sprite->data[0] = 80;
            // The target's x becomes the circle's centre, while the height is carried over from
            // the flight. The y offset must be added before it is zeroed below, or the cloud would
            // jump back up.
            sprite->x = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X);
            sprite->y = (s16)(sprite->y + sprite->y2);
            sprite->data[1] = sprite->x;
            sprite->data[2] = sprite->x;
            sprite->data[3] = sprite->y;
            sprite->data[4] = (s16)(sprite->y + 29);
            s16 angle = BattlerOnOpponentSide(gBattleAnimTarget) ? 204 : 80;
            // Sets the offset for this frame, so the cloud is already on its circle before the
            // next phase first runs. Data 5 then starts just past that angle.
            sprite->x2 = (s16)(gSineTable[angle] / 8);
            sprite->y2 = 0;
            sprite->data[5] = (s16)(angle + 2);
            InitAnimLinearTranslation(sprite);
            SetGasPhase(sprite, 1);
        }
        break;
    case 1:
    {
        // The descent is 29 pixels in 80 frames. At 4 a frame the angle covers 320, a turn and a
        // quarter.
        AnimTranslateLinear(sprite);
        u8 angle = (u8)(sprite->data[5] & 0xFF);
        sprite->x2 = (s16)(sprite->x2 + gSineTable[angle] / 8);
        // Adding 64 turns the sine into a cosine. The index reaches 319, so the table has to hold
        // a quarter turn beyond 256.
        sprite->y2 = (s16)(sprite->y2 + (-3 * gSineTable[angle + 64]) / 256);
        u8 priority = GasTargetPriority(sprite);
        // Same rule as in the swirling fog: angles 64 to 191 are the near half, drawn at the
        // target's own priority, and the rest lie one level further back.
        if (angle > 63 && angle < 192)
            sprite->oam.priority = priority & 3;
        else
            sprite->oam.priority = priority < 3 ? priority + 1 : 3;
        sprite->data[5] = WrapAngle(sprite->data[5] + 4);
        if (sprite->data[0] <= 0)
        {
            // Here data 0 is a speed and not a number of frames, as the setup called below
            // expects.
            sprite->data[0] = 0x300;
            sprite->data[1] = (s16)(sprite->x + sprite->x2);
            sprite->data[3] = (s16)(sprite->y + sprite->y2);
            FoldOffsets(sprite);
            sprite->data[4] = (s16)(sprite->data[3] + 4);
            // Leaves by the edge on the target's own side: the right for an opponent, the left for
            // the player's side.
            sprite->data[2] = BattlerOnOpponentSide(gBattleAnimTarget) ? 256 : -16;
            InitAnimLinearTranslationWithSpeed(sprite);
            SetGasPhase(sprite, 2);
        }
        break;
    }
    default:
        if (AnimTranslateLinear(sprite))
            DestroyAnimSprite(sprite);
        break;
    }
}

// --- Hail ---

s16 HailRowX(HailStruct row)
{
    // A row packs x in bits 0-9, y in bits 10-19, the position in bits 20-27 and the kind in bits
    // 28-31. Shifting the field to the top and back as a signed value extends its sign: ten bits
    // of 0x3F0 give -16.
    return (s16)((s32)(row.bits << 22) >> 22);
}

s16 HailRowY(HailStruct row)
{
    return (s16)((s32)(row.bits << 12) >> 22);
}

u8 HailRowPosition(HailStruct row)
{
    // The cast to u8 cuts off the kind above the position.
    return (u8)(row.bits >> 20);
}

u8 HailRowKind(HailStruct row)
{
    return (u8)(row.bits >> 28);
}

void AnimTask_Hail(u8 taskId)
{
    // Only hands over; the first count is made when the task next runs.
    gTasks[taskId].func = AnimTask_Hail2;
}

// data 0 state, data 1 live stones and crystals, data 2 the stone of the
// row (its affine sequence), data 3 the row, data 4 and 5 counters.
void AnimTask_Hail2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        // Three frames pass before each row, the first one included.
        if (++task->data[4] > 2)
        {
            task->data[2] = 0;
            task->data[4] = 0;
            task->data[5] = 0;
            task->data[0] = 1;
        }
        break;
    case 1:
        if (task->data[5] != 0)
        {
            task->data[5]--;
            break;
        }
        // Only a stone that was really created is counted, as one that failed will never count
        // itself down. The last argument is the index of the data word with the count, here data
        // 1.
        if (GenerateHailParticle((u8)task->data[3], (u8)task->data[2], taskId, 1))
            task->data[1]++;
        if (++task->data[2] < 3)
        {
            // Leaves one empty frame between stones, so the three of a row appear in every second
            // frame.
            task->data[5] = 1;
        }
        else
        {
            task->data[3]++;
            task->data[0] = task->data[3] >= HAIL_ROWS ? 2 : 0;
        }
        break;
    default:
        // The task outlives its stones and crystals, which still write to its counter by number.
        // If none could be created, it ends at once.
        if (task->data[1] <= 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

bool8 GenerateHailParticle(u8 hailStructId, u8 affineAnimNum, u8 taskId, u8 c)
{
    if (hailStructId >= HAIL_ROWS)
        return FALSE;
    HailStruct row = sHailCoordData[hailStructId];
    u8 kind = HailRowKind(row);
    s16 x = HailRowX(row), y = HailRowY(row);
    bool8 aimed = FALSE;
    // A fixed row, or one whose battler is absent or not visible, falls on the coordinates of the
    // table. Otherwise the point is the battler's centre, or a sixth of its width and height away
    // from it: 10 pixels for a size of 60.
    if (kind != HAIL_KIND_FIXED)
    {
        u8 battler = GetBattlerAtPosition(HailRowPosition(row));
        if (battler < MAX_BATTLERS_COUNT && IsBattlerSpriteVisible(battler))
        {
            aimed = TRUE;
            x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2);
            y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET);
            s16 dx = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_WIDTH) / 6);
            s16 dy = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_HEIGHT) / 6);
            if (kind == HAIL_KIND_UP_LEFT)
            {
                x = (s16)(x - dx);
                y = (s16)(y - dy);
            }
            else if (kind == HAIL_KIND_DOWN_RIGHT)
            {
                x = (s16)(x + dx);
                y = (s16)(y + dy);
            }
        }
    }
    // Starts above the screen on a line that goes two down for each one right. For the point 100,
    // 72 that is x 100 - 80 / 2 = 60 at y -8, so 80 down and 40 across meet it.
    u8 spriteId = CreateSprite(&sHailParticleSpriteTemplate, (s16)(x - (y + 8) / 2), -8, 18);
    if (spriteId >= MAX_SPRITES)
        return FALSE;
    Sprite *sprite = &gSprites[spriteId];
    StartSpriteAffineAnim(sprite, affineAnimNum);
    // What the falling stone needs later: whether it aims at a battler, its point, its place in
    // the row, and the task and word to count down.
    sprite->data[0] = aimed;
    sprite->data[3] = x;
    sprite->data[4] = y;
    sprite->data[5] = affineAnimNum;
    sprite->data[6] = taskId;
    sprite->data[7] = c;
    return TRUE;
}

// Must run exactly once for each stone counted. A crystal takes over the count of the stone it
// came from.
static void CountHailDown(const Sprite *sprite)
{
    s16 *counter = TaskCounter(sprite->data[6], sprite->data[7]);
    if (counter != nullptr)
        (*counter)--;
}

// A stone whose step has no downward or rightward part could never reach
// its point: it lands at once.
void AnimHailBegin(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + sHailStep[0]);
    sprite->y = (s16)(sprite->y + sHailStep[1]);
    bool8 stuck = sHailStep[0] <= 0 && sHailStep[1] <= 0;
    // Keeps falling only while both coordinates are short of the point; reaching either one is
    // enough to land.
    if (sprite->x < sprite->data[3] && sprite->y < sprite->data[4] && !stuck)
        return;
    bool8 crystal = FALSE;
    // Only the first stone of a row, and only if it was aimed at a battler, leaves a crystal.
    if (sprite->data[0] == 1 && sprite->data[5] == 0)
    {
        u8 id = CreateSprite(&gIceCrystalHitLargeSpriteTemplate, sprite->data[3], sprite->data[4],
                             sprite->subpriority);
        if (id < MAX_SPRITES)
        {
            // The crystal's own callback is replaced before it ever runs, so it stays at the
            // landing point and is not placed from the arguments. Data 0 is its frame count.
            gSprites[id].data[0] = 0;
            gSprites[id].data[6] = sprite->data[6];
            gSprites[id].data[7] = sprite->data[7];
            gSprites[id].callback = AnimHailContinue;
            crystal = TRUE;
        }
    }
    // Also covers a crystal that could not be created; otherwise the count would never reach 0 and
    // the task would wait forever.
    if (!crystal)
        CountHailDown(sprite);
    // Stones are affine sprites, so their matrix is released before the sprite is gone.
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

void AnimHailContinue(Sprite *sprite)
{
    // The crystal stands for 20 frames, then gives back the count and its matrix.
    if (++sprite->data[0] != 20)
        return;
    CountHailDown(sprite);
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

// --- Ice Ball ---

u8 GetIceBallAffineAnim(void)
{
    if (gAnimDisableStructPtr == nullptr)
        return 0;
    // The turns already used, from 0: a start value of 5 gives 0 with the timer at 4 and 4 with
    // the timer at 0. When both are equal the u8 wraps to 255, which the next line turns into 4,
    // the last size.
    u8 n = (u8)(gAnimDisableStructPtr->rolloutTimerStartValue - gAnimDisableStructPtr->rolloutTimer - 1);
    return n >= 5 ? 4 : n;
}

void InitIceBallAnim(Sprite *sprite)
{
    StartSpriteAffineAnim(sprite, GetIceBallAffineAnim());
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[4];
    // The mirrored offset is written back to the arguments and then used for the end point, so the
    // throw lands on the matching side for an opponent.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[3]);
    // Argument 5 shapes the arc; like the length and the end point, it must be in place before the
    // arc is set up.
    sprite->data[5] = gBattleAnimArgs[5];
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimThrowIceBall;
}

// Nothing more happens until the arc is finished. The chunk then plays its second animation where
// it landed, and sprite and matrix go when that ends.
void AnimThrowIceBall(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    StartSpriteAnim(sprite, 1);
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void InitIceBallParticle(Sprite *sprite)
{
    ShiftSpriteTiles(sprite, 8);
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->data[0] = 0;
    // A sideways speed of 256 to 511, so 1 to just under 2 pixels a frame. Its lowest bit is
    // random too and later decides the direction.
    sprite->data[1] = (s16)(256 + (Random() & 0xFF));
    u16 r = Random();
    // Bit 8 selects the sign, giving -255 to 255: r 0x140 is 320 and yields -64, upward, while
    // 0x040 yields 64, downward.
    sprite->data[2] = (r & 0x100) ? (s16)(256 - (r & 0x1FF)) : (s16)(r & 0x1FF);
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->callback = AnimIceBallParticle;
}

// data 1 and 2 the speeds (1/256 pixels), data 3 and 4 the distances.
void AnimIceBallParticle(Sprite *sprite)
{
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
    s16 dx = (s16)(sprite->data[3] / 256);
    // An odd speed flies left. With 385, 20 frames sum to 7700, which is 30 pixels and drawn as
    // -30. The sums stay far inside an s16 over the shard's 21 frames.
    sprite->x2 = (sprite->data[1] & 1) ? (s16)-dx : dx;
    sprite->y2 = (s16)(sprite->data[4] / 256);
    if (++sprite->data[0] == 21)
        DestroyAnimSprite(sprite);
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_Hail);
