// The water effects: falling rain, bubbles that wobble along a line, rings
// and orbs that ride a sine wave to the target, the Hydro Cannon charge and
// beam, water-gun droplets and drifting bubbles; the Water Spout fountain
// and the rain that falls back on the foes, the Water Sport spray and the
// Water Pulse ring with the bubbles it trails. Droplets a task throws keep
// its id and the index of its counter word, and lower that word as they go.
#include "battle_anim/battle_anim_water.h"

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_projectiles.h"
#include "battle_anim/battle_anim_ground.h"
#include "battle_anim/battle_anim_normal.h"
#include "battle_anim/battle_anim_poison.h"
#include "battle_anim/battle_anim_utility_funcs.h"
#include "gfx/palette.h"
#include "system/random.h"
#include "system/trig.h"
#include "system/util.h"

// --- Game data ---

BATTLE_ANIM_WATER_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_WATER_AFFINES(EFFECT_AFFINE_TABLE)

#define SHARED_ANIM_TABLE(name, n)                            \
    PC_ASSET_DATA(AnimCmd, name##Cmds, (n)*EFFECT_ANIM_CMDS); \
    const EffectSeqTable<AnimSeq, n> name =                   \
        EffectSeqsOf<AnimSeq>(name##Cmds, EFFECT_ANIM_CMDS, std::make_index_sequence<n>());
#define SHARED_AFFINE_TABLE(name, n)                                  \
    PC_ASSET_DATA(AffineAnimCmd, name##Cmds, (n)*EFFECT_AFFINE_CMDS); \
    const EffectSeqTable<AffineAnimSeq, n> name =                     \
        EffectSeqsOf<AffineAnimSeq>(name##Cmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<n>());
BATTLE_ANIM_WATER_SHARED_ANIMS(SHARED_ANIM_TABLE)
#undef SHARED_ANIM_TABLE
#undef SHARED_AFFINE_TABLE

// --- Templates ---

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

// A template registered for scripts; tile tag and palette tag are equal.
#define WATER_TEMPLATE(name, tag, oam, anims, affines, callback)                     \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

WATER_TEMPLATE(gRainDropSpriteTemplate, 10115, gOamData_AffineOff_ObjNormal_16x32, sAnims_RainDrop.seqs,
               DUMMY_AFFINES, AnimRainDrop);
WATER_TEMPLATE(gWaterBubbleProjectileSpriteTemplate, 10146, gOamData_AffineNormal_ObjBlend_16x16,
               sAnims_WaterBubbleProjectile.seqs, sAffineAnims_WaterBubbleProjectile.seqs,
               AnimWaterBubbleProjectile);
WATER_TEMPLATE(gAuroraBeamRingSpriteTemplate, TAG_AURORA_BEAM_RING, gOamData_AffineDouble_ObjNormal_8x16,
               sAnims_AuroraBeamRing.seqs, sAffineAnims_AuroraBeamRing.seqs, AnimAuroraBeamRings);
WATER_TEMPLATE(gHydroPumpOrbSpriteTemplate, 10149, gOamData_AffineOff_ObjBlend_16x16, gAnims_WaterMudOrb.seqs,
               DUMMY_AFFINES, AnimToTargetInSinWave);
WATER_TEMPLATE(gMudShotOrbSpriteTemplate, 10259, gOamData_AffineOff_ObjBlend_16x16, gAnims_WaterMudOrb.seqs,
               DUMMY_AFFINES, AnimToTargetInSinWave);
WATER_TEMPLATE(gSignalBeamRedOrbSpriteTemplate, 10264, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS, DUMMY_AFFINES,
               AnimToTargetInSinWave);
WATER_TEMPLATE(gSignalBeamGreenOrbSpriteTemplate, 10265, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
               DUMMY_AFFINES, AnimToTargetInSinWave);
WATER_TEMPLATE(gFlamethrowerFlameSpriteTemplate, 10029, gOamData_AffineOff_ObjNormal_32x32,
               sAnims_FlamethrowerFlame.seqs, DUMMY_AFFINES, AnimToTargetInSinWave);
WATER_TEMPLATE(gPsywaveRingSpriteTemplate, 10165, gOamData_AffineDouble_ObjNormal_16x32, DUMMY_ANIMS,
               gGrowingRingAffineAnimTable.seqs, AnimToTargetInSinWave);
WATER_TEMPLATE(gHydroCannonChargeSpriteTemplate, 10149, gOamData_AffineDouble_ObjBlend_16x16,
               gAnims_WaterMudOrb.seqs, sAffineAnims_HydroCannonCharge.seqs, AnimHydroCannonCharge);
WATER_TEMPLATE(gHydroCannonBeamSpriteTemplate, 10149, gOamData_AffineDouble_ObjBlend_16x16, gAnims_WaterMudOrb.seqs,
               sAffineAnims_HydroCannonBeam.seqs, AnimHydroCannonBeam);
WATER_TEMPLATE(gWaterGunProjectileSpriteTemplate, 10155, gOamData_AffineOff_ObjBlend_16x16, gAnims_WaterBubble.seqs,
               DUMMY_AFFINES, AnimThrowProjectile);
WATER_TEMPLATE(gWaterGunDropletSpriteTemplate, 10155, gOamData_AffineDouble_ObjBlend_16x16,
               sAnims_WaterGunDroplet.seqs, gAffineAnims_Droplet, AnimWaterGunDroplet);
WATER_TEMPLATE(gSmallBubblePairSpriteTemplate, 10141, gOamData_AffineOff_ObjNormal_8x8, gAnims_SmallBubblePair.seqs,
               DUMMY_AFFINES, AnimSmallBubblePair);
WATER_TEMPLATE(gSmallDriftingBubblesSpriteTemplate, 10155, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
               DUMMY_AFFINES, AnimSmallDriftingBubbles);
WATER_TEMPLATE(gSmallWaterOrbSpriteTemplate, 10268, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS, DUMMY_AFFINES,
               AnimSmallWaterOrb);
WATER_TEMPLATE(gWaterPulseBubbleSpriteTemplate, 10155, gOamData_AffineOff_ObjNormal_8x8, sAnims_WaterPulseBubble.seqs,
               DUMMY_AFFINES, AnimWaterPulseBubble);
WATER_TEMPLATE(gWaterPulseRingBubbleSpriteTemplate, 10155, gOamData_AffineNormal_ObjNormal_8x8,
               sAnims_WaterPulseBubble.seqs, sAffineAnims_WaterPulseRingBubble.seqs, AnimWaterPulseRingBubble);
WATER_TEMPLATE(gWeatherBallWaterDownSpriteTemplate, 10155, gOamData_AffineNormal_ObjNormal_16x16,
               sAnims_WeatherBallWaterDown.seqs, sAffineAnims_WeatherBallWaterDown.seqs, AnimWeatherBallDown);

#undef WATER_TEMPLATE

// --- Helpers ---

// The task a droplet belongs to (its id in data 6); null when that id
// names no running task.
static Task *OwnerTask(const Sprite *sprite)
{
    u8 taskId = (u8)sprite->data[6];
    if (taskId >= NUM_TASKS || !gTasks[taskId].isActive)
        return nullptr;
    return &gTasks[taskId];
}

// Lowers the owning task's counter word (its index in data 7).
static void LowerTaskCounter(const Sprite *sprite)
{
    Task *task = OwnerTask(sprite);
    u8 word = (u8)sprite->data[7];
    if (task != nullptr && word < NUM_TASK_DATA)
        task->data[word]--;
}

// --- Rain ---

static void AnimRainDrop_Step(Sprite *sprite)
{
    if (++sprite->data[0] <= 13)
    {
        sprite->x2++;
        sprite->y2 += 4;
    }
    if (SpriteAnimDone(sprite))
        DestroySprite(sprite);
}

void AnimRainDrop(Sprite *sprite)
{
    sprite->callback = AnimRainDrop_Step;
}

static void AnimTask_CreateRaindrops_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0]++;
    // No counter value leaves a remainder of 1 by an interval of 1; one of
    // 0 makes no drops either.
    if (task->data[2] != 0 && task->data[0] % task->data[2] == 1)
    {
        s16 x = (s16)(Random() % 240);
        s16 y = (s16)(Random() % 80);
        CreateSprite(&gRainDropSpriteTemplate, x, y, 4);
    }
    // A duration of 0 frames or fewer ends on the first frame.
    if (task->data[0] >= task->data[3])
        DestroyAnimVisualTask(taskId);
}

void AnimTask_CreateRaindrops(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[1] = gBattleAnimArgs[0];
    task->data[2] = gBattleAnimArgs[1];
    task->data[3] = gBattleAnimArgs[2];
    task->func = AnimTask_CreateRaindrops_Step;
    AnimTask_CreateRaindrops_Step(taskId);
}

// --- Bubbles along a line ---

static void AnimWaterBubbleProjectile_Step3(Sprite *sprite)
{
    DestroySpriteAndMatrix(sprite);
}

static void AnimWaterBubbleProjectile_Step2(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
    {
        sprite->data[0] = 10;
        sprite->callback = WaitAnimForDuration;
        StoreSpriteCallbackInData6(sprite, AnimWaterBubbleProjectile_Step3);
    }
}

// The wobble sprite keeps the amplitudes (data 0, 1), the angle speed
// (data 2), the angle in 8.8 (data 3) and the frames left (data 4).
static void AnimWaterBubbleProjectile_Step1(Sprite *sprite)
{
    Sprite *wobble = &gSprites[(u8)sprite->data[5]];
    sprite->data[0] = 1;
    AnimTranslateLinear(sprite);
    u8 angle = (u8)((u16)wobble->data[3] >> 8);
    sprite->x2 += Sin(angle, wobble->data[0]);
    sprite->y2 += Cos(angle, wobble->data[1]);
    wobble->data[3] += wobble->data[2];
    wobble->data[4] = (u8)(wobble->data[4] - 1);
    if (wobble->data[4] == 0)
    {
        DestroySprite(wobble);
        sprite->animPaused = FALSE;
        sprite->callback = AnimWaterBubbleProjectile_Step2;
    }
}

void AnimWaterBubbleProjectile(Sprite *sprite)
{
    if (AttackerOnOpponentSide())
    {
        sprite->x = (s16)(CentreX(gBattleAnimAttacker) - gBattleAnimArgs[0]);
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    }
    else
    {
        sprite->x = (s16)(CentreX(gBattleAnimAttacker) + gBattleAnimArgs[0]);
    }
    sprite->y = (s16)(CentreY(gBattleAnimAttacker) + gBattleAnimArgs[1]);
    sprite->animPaused = TRUE;
    sprite->data[0] = gBattleAnimArgs[6];
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimLinearTranslation(sprite);

    u8 wobbleId = CreateInvisibleSpriteWithCallback(SpriteCallbackDummy);
    sprite->data[5] = wobbleId;
    // Without its wobble sprite the bubble has nothing to fly by.
    if (wobbleId >= MAX_SPRITES)
    {
        DestroySpriteAndMatrix(sprite);
        return;
    }
    Sprite *wobble = &gSprites[wobbleId];
    wobble->data[0] = gBattleAnimArgs[2];
    wobble->data[1] = gBattleAnimArgs[3];
    wobble->data[2] = gBattleAnimArgs[5];
    wobble->data[3] = (s16)(gBattleAnimArgs[4] * 256);
    wobble->data[4] = gBattleAnimArgs[6];
    sprite->x -= Sin(gBattleAnimArgs[4], gBattleAnimArgs[2]);
    sprite->y -= Cos(gBattleAnimArgs[4], gBattleAnimArgs[3]);
    sprite->callback = AnimWaterBubbleProjectile_Step1;
}

// --- Aurora Beam rings ---

static void AnimAuroraBeamRings_Step(Sprite *sprite)
{
    if (gBattleAnimArgs[7] == -1)
    {
        StartSpriteAnim(sprite, 1);
        sprite->affineAnimPaused = FALSE;
    }
    if (AnimTranslateLinear(sprite))
        DestroyAnimSprite(sprite);
}

void AnimAuroraBeamRings(Sprite *sprite)
{
    s16 xOffset = AttackerOnOpponentSide() ? (s16)-gBattleAnimArgs[2] : gBattleAnimArgs[2];
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + xOffset);
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    InitAnimLinearTranslation(sprite);
    sprite->affineAnimPaused = TRUE;
    sprite->callback = AnimAuroraBeamRings_Step;
    sprite->callback(sprite);
}

// data 0 frames, data 2 the palette's first colour in the faded buffer
// (outside the sprite palettes when the rings' palette is not loaded),
// data 10 the three-frame counter, data 11 the frames run.
static void AnimTask_RotateAuroraRingColors_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (++task->data[10] == 3)
    {
        task->data[10] = 0;
        s32 start = task->data[2];
        if (start >= 0x100 && start + 8 < PLTT_BUFFER_SIZE)
        {
            u16 first = gPlttBufferFaded[start + 1];
            for (s32 n = 1; n < 8; n++)
                gPlttBufferFaded[start + n] = gPlttBufferFaded[start + n + 1];
            gPlttBufferFaded[start + 8] = first;
        }
    }
    // A count of 0 frames or fewer ends on the first frame.
    if (++task->data[11] >= task->data[0])
        DestroyAnimVisualTask(taskId);
}

void AnimTask_RotateAuroraRingColors(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = gBattleAnimArgs[0];
    task->data[2] = (s16)(0x100 + 16 * IndexOfSpritePaletteTag(TAG_AURORA_BEAM_RING));
    task->func = AnimTask_RotateAuroraRingColors_Step;
}

// --- Projectiles on a sine wave ---

// data 5 the phase step, data 6 the phase (8.8), data 7 the amplitude.
static void AnimToTargetInSinWave_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->y2 += Sin((u8)((u16)sprite->data[6] >> 8), sprite->data[7]);
    if (sprite->data[6] + sprite->data[5] > 0x7FFF)
    {
        sprite->data[7] = (s16)-sprite->data[7];
        sprite->data[6] = 0;
    }
    else
    {
        sprite->data[6] += sprite->data[5];
    }
}

void AnimToTargetInSinWave(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = 30;
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = (s16)(0xD200 / 30);
    sprite->data[7] = gBattleAnimArgs[3];
    if (gBattleAnimArgs[7] > 127)
    {
        sprite->data[6] = (s16)((gBattleAnimArgs[7] - 127) * 256);
        sprite->data[7] = (s16)-gBattleAnimArgs[3];
    }
    else
    {
        sprite->data[6] = (s16)(gBattleAnimArgs[7] * 256);
    }
    sprite->callback = AnimToTargetInSinWave_Step;
    sprite->callback(sprite);
}

// --- Hydro Cannon and the water gun ---

static void AnimHydroCannonCharge_Step(Sprite *sprite)
{
    if (SpriteAffineAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimHydroCannonCharge(Sprite *sprite)
{
    u8 subpriority = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
    sprite->y2 = -10;
    if (AttackerOnOpponentSide())
    {
        sprite->x2 = -10;
        sprite->subpriority = (u8)(subpriority - 2);
    }
    else
    {
        sprite->x2 = 10;
        sprite->subpriority = (u8)(subpriority + 2);
    }
    sprite->callback = AnimHydroCannonCharge_Step;
}

// The beam of a right-hand attacker aiming at its own side starts on the
// other hand; otherwise the aimed line of the shared projectile.
void AnimHydroCannonBeam(Sprite *sprite)
{
    u8 position = GetBattlerPosition(gBattleAnimAttacker);
    if (GetBattlerSide(gBattleAnimAttacker) == GetBattlerSide(gBattleAnimTarget) && position != 0 && position != 1)
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
    TranslateAnimSpriteToTargetCritterLocation(sprite);
}

void AnimWaterGunDroplet(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = (s16)(sprite->x + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(sprite->y + gBattleAnimArgs[4]);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// --- Small bubbles ---

static void AnimSmallBubblePair_Step(Sprite *sprite)
{
    sprite->data[0] = (s16)((sprite->data[0] + 11) & 0xFF);
    sprite->x2 = Sin(sprite->data[0], 4);
    sprite->data[1] += 48;
    sprite->y2 = (s16)(-(sprite->data[1] / 256));
    if (sprite->data[7]-- == 0)
        DestroyAnimSprite(sprite);
}

void AnimSmallBubblePair(Sprite *sprite)
{
    if (gBattleAnimArgs[3] != 0)
        InitSpritePosToAnimTarget(sprite, TRUE);
    else
        InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[7] = gBattleAnimArgs[2];
    sprite->callback = AnimSmallBubblePair_Step;
}

static void AnimSmallDriftingBubbles_Step(Sprite *sprite)
{
    sprite->data[3] += sprite->data[1];
    sprite->data[4] += sprite->data[2];
    s16 x = (s16)(sprite->data[3] / 256);
    sprite->x2 = (sprite->data[1] & 1) ? (s16)-x : x;
    sprite->y2 = (s16)(sprite->data[4] / 256);
    if (++sprite->data[0] == 21)
        DestroyAnimSprite(sprite);
}

void AnimSmallDriftingBubbles(Sprite *sprite)
{
    ShiftSpriteTiles(sprite, 8);
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->data[1] = (s16)(0x100 + (Random() & 0xFF));
    u16 r = Random();
    sprite->data[2] = (r & 0x100) ? (s16)(0x100 - (r & 0x1FF)) : (s16)(r & 0x1FF);
    sprite->callback = AnimSmallDriftingBubbles_Step;
}

static void AnimWaterPulseBubble_Step(Sprite *sprite)
{
    sprite->data[4] -= sprite->data[0];
    sprite->y2 = (s16)(sprite->data[4] / 10);
    sprite->data[5] = (s16)((sprite->data[5] + sprite->data[1]) & 0xFF);
    sprite->x2 = Sin(sprite->data[5], sprite->data[2]);
    if (sprite->data[3]-- == 1)
        DestroyAnimSprite(sprite);
}

void AnimWaterPulseBubble(Sprite *sprite)
{
    sprite->x = gBattleAnimArgs[0];
    sprite->y = gBattleAnimArgs[1];
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = gBattleAnimArgs[4];
    sprite->data[3] = gBattleAnimArgs[5];
    sprite->callback = AnimWaterPulseBubble_Step;
}

// --- The Water Pulse ring ---

void AnimWaterPulseRingBubble(Sprite *sprite)
{
    sprite->data[3] += sprite->data[1];
    sprite->data[4] += sprite->data[2];
    sprite->x2 = (s16)(sprite->data[3] >> 7);
    sprite->y2 = (s16)(sprite->data[4] >> 7);
    if (sprite->data[0]-- == 1)
    {
        FreeSpriteOamMatrix(sprite);
        DestroySprite(sprite);
    }
}

// A pair across the ring's line of flight, one half the frames run below
// its point and one as far above; a bubble that cannot be made is skipped.
static void CreateWaterPulseRingBubbles(Sprite *ring, s16 dx, s16 dy)
{
    s16 x = (s16)(ring->x + ring->x2);
    s16 y = (s16)(ring->y + ring->y2);
    s16 offset = (s16)(ring->data[0] / 2);
    s16 rise = (s16)(dy + Random() % 10 - 5);
    s16 spread = (s16)(Random() % 10 - dx - 5);
    if (spread < 0)
        spread = (s16)-spread;
    const s16 ys[2] = {(s16)(y + offset), (s16)(y - offset)};
    const s16 spreads[2] = {spread, (s16)-spread};
    for (int i = 0; i < 2; i++)
    {
        u8 id = CreateSprite(&gWaterPulseRingBubbleSpriteTemplate, x, ys[i], 130);
        if (id >= MAX_SPRITES)
            continue;
        Sprite *bubble = &gSprites[id];
        bubble->subpriority = (u8)(GetBattlerSpriteSubpriority(gBattleAnimAttacker) - 1);
        bubble->data[0] = 20;
        bubble->data[1] = rise;
        bubble->data[2] = spreads[i];
    }
}

// data 0 frames run, data 1 and 2 the end point, data 3 frames, data 4
// frames between bubble pairs, data 5 their counter.
static void AnimWaterPulseRing_Step(Sprite *sprite)
{
    s32 dx = sprite->data[1] - sprite->x;
    s32 dy = sprite->data[2] - sprite->y;
    sprite->x2 = (s16)(dx * sprite->data[0] / sprite->data[3]);
    sprite->y2 = (s16)(dy * sprite->data[0] / sprite->data[3]);
    if (++sprite->data[5] == sprite->data[4])
    {
        sprite->data[5] = 0;
        CreateWaterPulseRingBubbles(sprite, (s16)dx, (s16)dy);
    }
    if (++sprite->data[0] == sprite->data[3])
        DestroyAnimSprite(sprite);
}

void AnimWaterPulseRing(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[1] = CentreX(gBattleAnimTarget);
    sprite->data[2] = CentreY(gBattleAnimTarget);
    // A ring of 0 frames or fewer flies for one.
    sprite->data[3] = gBattleAnimArgs[2] > 0 ? gBattleAnimArgs[2] : (s16)1;
    sprite->data[4] = gBattleAnimArgs[3];
    sprite->callback = AnimWaterPulseRing_Step;
}

// --- The Water Spout fountain ---

// data 1 the droplet's index in the fan, data 2 and 3 its point in 12.4,
// data 4 and 5 its velocity.
void AnimSmallWaterOrb(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[0] = 1;
        sprite->data[4] += (s16)(3 * (sprite->data[1] % 6));
        sprite->data[5] += (s16)(3 * (sprite->data[1] % 3));
    }
    // A droplet with no motion (a table of zeros) would never leave the
    // screen, and the launch would wait for it for ever.
    if (sprite->data[4] == 0 && sprite->data[5] == 0)
    {
        LowerTaskCounter(sprite);
        DestroySprite(sprite);
        return;
    }
    sprite->data[2] += sprite->data[4];
    sprite->data[3] += sprite->data[5];
    sprite->x = (s16)(sprite->data[2] >> 4);
    sprite->y = (s16)(sprite->data[3] >> 4);
    // Unsigned: a point left or above the screen is off it too.
    if ((u16)(sprite->x + 8) > 256 || (u16)(sprite->y + 8) > 128)
    {
        LowerTaskCounter(sprite);
        DestroySprite(sprite);
    }
}

void CreateWaterSpoutLaunchDroplets(struct Task *task, u8 taskId)
{
    s16 x = CentreX(gBattleAnimAttacker);
    s16 y = CentreY(gBattleAnimAttacker);
    u8 subpriority = (u8)(GetBattlerSpriteSubpriority(gBattleAnimAttacker) - 1);
    s16 power = task->data[1];
    s16 indexStep = 4 - power;
    s16 angleStep = (s16)(8 - 2 * power);
    if (power >= 4)
    {
        indexStep = 1;
        angleStep = 2;
    }
    u8 angle = 172;
    for (s16 i = 0; i <= 19; i = (s16)(i + indexStep), angle = (u8)(angle + angleStep))
    {
        u8 id = CreateSprite(&gSmallWaterOrbSpriteTemplate, x, y, subpriority);
        if (id >= MAX_SPRITES)
            continue;
        Sprite *droplet = &gSprites[id];
        droplet->data[1] = i;
        droplet->data[2] = (s16)(x * 16);
        droplet->data[3] = (s16)(y * 16);
        droplet->data[4] = Cos(angle, 64);
        droplet->data[5] = Sin(angle, 64);
        droplet->data[6] = taskId;
        droplet->data[7] = 2;
        // Every second droplet is a frame ahead.
        if (task->data[2] & 1)
            AnimSmallWaterOrb(droplet);
        task->data[2]++;
    }
}

// --- The Water Spout rain ---

static void AnimWaterSpoutRainHit(Sprite *sprite)
{
    if (++sprite->data[2] < 2)
        return;
    sprite->data[2] = 0;
    sprite->invisible ^= 1;
    if (++sprite->data[3] == 12)
    {
        LowerTaskCounter(sprite);
        FreeOamMatrix(sprite->oam.matrixNum);
        DestroySprite(sprite);
    }
}

// data 5 the y at which the drop bursts into a splash.
static void AnimWaterSpoutRain(Sprite *sprite)
{
    sprite->y += 8;
    if (sprite->y < sprite->data[5])
        return;
    Task *task = OwnerTask(sprite);
    if (task != nullptr)
        task->data[10] = 1;
    u8 id = CreateSprite(&gWaterHitSplatSpriteTemplate, sprite->x, sprite->y, 1);
    sprite->data[1] = id;
    if (id < MAX_SPRITES)
    {
        Sprite *splash = &gSprites[id];
        StartSpriteAffineAnim(splash, 3);
        splash->data[6] = sprite->data[6];
        splash->data[7] = sprite->data[7];
        splash->callback = AnimWaterSpoutRainHit;
    }
    else
    {
        // No splash to count down: the drop releases its count itself.
        LowerTaskCounter(sprite);
    }
    DestroySprite(sprite);
}

// The rain's x positions: a linear congruence in 32 bits, its remainder
// taking the dividend's sign.
static s16 NextRainX(s16 x, s16 range, s16 base)
{
    s32 next = (s32)((u32)(s32)x * 1103515245u + 12345u);
    return (s16)(next % range + base);
}

static void CreateWaterSpoutRainDroplet(Task *task, u8 taskId)
{
    u8 id = CreateSprite(&gSmallWaterOrbSpriteTemplate, task->data[7], 0, 0);
    if (id < MAX_SPRITES)
    {
        Sprite *drop = &gSprites[id];
        drop->callback = AnimWaterSpoutRain;
        drop->data[5] = (s16)(task->data[6] + ((gSineTable[(u8)task->data[8]] + 3) >> 4));
        drop->data[6] = taskId;
        drop->data[7] = 9;
        task->data[9]++;
    }
    task->data[11]++;
    task->data[8] = (s16)((task->data[8] + 39) & 0xFF);
    task->data[7] = NextRainX(task->data[7], task->data[5], task->data[4]);
}

// The target's shake and its partner's; each shake is counted as a visual
// task after its first run.
static void StartWaterSpoutShakes(void)
{
    static const s16 sShakenBattlers[] = {1, 3};
    gBattleAnimArgs[1] = 0;
    gBattleAnimArgs[2] = 12;
    for (s16 battler : sShakenBattlers)
    {
        gBattleAnimArgs[0] = battler;
        u8 shakeId = CreateTask(AnimTask_HorizontalShake, 80);
        if (shakeId != TASK_NONE)
        {
            gTasks[shakeId].func(shakeId);
            gAnimVisualTaskCount++;
        }
    }
}

static void AnimTask_WaterSpoutRain_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        if (++task->data[2] > 2)
        {
            task->data[2] = 0;
            CreateWaterSpoutRainDroplet(task, taskId);
        }
        if (task->data[10] != 0 && task->data[13] == 0)
        {
            StartWaterSpoutShakes();
            task->data[13] = 1;
        }
        if (task->data[11] >= task->data[12])
            task->data[0]++;
        break;
    case 1:
        if (task->data[9] == 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_WaterSpoutRain(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[1] = GetWaterSpoutPowerForAnim();
    if (AttackerOnOpponentSide())
    {
        task->data[7] = 65;
        task->data[6] = 80;
        task->data[4] = 16;
    }
    else
    {
        task->data[7] = 185;
        task->data[6] = 40;
        task->data[4] = 136;
    }
    task->data[5] = 98;
    task->data[12] = (s16)(5 * task->data[1] + 5);
    task->func = AnimTask_WaterSpoutRain_Step;
}

// --- Water Sport ---

static void AnimTask_WaterSport_Step(u8 taskId);

static void AnimWaterSportDroplet_Step(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    u8 taskId = FindTaskIdByFunc(AnimTask_WaterSport_Step);
    if (taskId != TASK_NONE)
    {
        gTasks[taskId].data[8]--;
        gTasks[taskId].data[10] = 1;
    }
    DestroySprite(sprite);
}

// The arc from the attacker; then a short hop to a random point nearby.
static void AnimWaterSportDroplet(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
    sprite->data[0] = 6;
    sprite->data[2] = (s16)(sprite->x + (Random() & 31) - 16);
    sprite->data[4] = (s16)(sprite->y + (Random() & 31) - 16);
    sprite->data[5] = (s16)(-1 - (Random() & 7));
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimWaterSportDroplet_Step;
}

// A droplet on every second call. When one cannot be made and none is in
// flight, none will land: the task goes on as if one had.
static void CreateWaterSportDroplet(Task *task)
{
    task->data[2] ^= 1;
    if (task->data[2] != 0)
        return;
    u8 id = CreateSprite(&gSmallWaterOrbSpriteTemplate, task->data[3], task->data[4], 10);
    if (id >= MAX_SPRITES)
    {
        if (task->data[8] == 0)
            task->data[10] = 1;
        return;
    }
    Sprite *droplet = &gSprites[id];
    droplet->data[0] = 16;
    droplet->data[2] = task->data[5];
    droplet->data[4] = task->data[6];
    droplet->data[5] = task->data[9];
    InitAnimArcTranslation(droplet);
    droplet->callback = AnimWaterSportDroplet;
    task->data[8]++;
}

// Past the screen's edge either way (unsigned).
static bool8 WaterSportAimOffScreen(const Task *task)
{
    return (u16)(task->data[5] + 16) > 272;
}

static void AnimTask_WaterSport_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] <= 5)
        CreateWaterSportDroplet(task);
    switch (task->data[0])
    {
    case 0:
        if (task->data[10] != 0)
            task->data[0]++;
        break;
    case 1:
        if (++task->data[1] > 16)
        {
            task->data[1] = 0;
            task->data[0]++;
        }
        break;
    case 2:
        task->data[5] += (s16)(6 * task->data[7]);
        if (WaterSportAimOffScreen(task))
        {
            task->data[1] = 0;
            if (++task->data[12] > 2)
            {
                task->data[13] = 1;
                task->data[0] = 6;
            }
            else
            {
                task->data[0]++;
            }
        }
        break;
    case 3:
    case 5:
        task->data[6] -= (s16)(2 * task->data[7]);
        if (++task->data[1] >= 8)
        {
            task->data[1] = 0;
            task->data[0] = task->data[0] == 3 ? 4 : 2;
        }
        break;
    case 4:
        task->data[5] -= (s16)(6 * task->data[7]);
        if (WaterSportAimOffScreen(task))
        {
            task->data[12]++;
            task->data[1] = 0;
            task->data[0]++;
        }
        break;
    case 6:
        if (task->data[8] == 0)
            task->data[0]++;
        break;
    default:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_WaterSport(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[3] = CentreX(gBattleAnimAttacker);
    task->data[4] = CentreY(gBattleAnimAttacker);
    task->data[7] = AttackerOnOpponentSide() ? -1 : 1;
    task->data[9] = -32;
    task->data[5] = (s16)(task->data[3] + 8 * task->data[7]);
    task->data[6] = (s16)(task->data[4] - 8 * task->data[7]);
    task->data[0] = 0;
    task->data[1] = 0;
    task->func = AnimTask_WaterSport_Step;
}

PC_GAME_FUNC(AnimTask_CreateRaindrops);
PC_GAME_FUNC(AnimTask_RotateAuroraRingColors);
PC_GAME_FUNC(AnimTask_WaterSpoutRain);
PC_GAME_FUNC(AnimTask_WaterSport);
