// The battle animations' ball helpers: the ball kind of a ball item, the
// particle bursts and colour fades of an opening ball, the ball-graphics
// script tasks, and the throw of a ball at a wild creature: its flight, the
// creature drawn in, the bounces and shakes, the click of a capture with its
// stars, the break-out of an escape, the trainer's block and the ghost's
// dodge. The battlers' own effects are in battle_anim_battler_effects.cpp.
#include "battle_anim/battle_anim_special.h"

#include "battle/battle.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/task.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "system/trig.h"
#include "system/util.h"
#include "vnt/io_reg.h"

#include "online.h"

#define FIRST_BALL_ITEM 1
#define BALL_ITEM_COUNT 12

#define SE_BALL_OPEN 15
#define SE_BALL_SHAKE 23
#define SE_BALL_BOUNCE_1 49
#define SE_BALL_BOUNCE_4 52
#define SE_BALL_IN 53
#define SE_BALL_THROW 54
#define SE_BALL_CLICK 247
#define SE_CAUGHT 319

#define BALL_ANIM_OPEN 1
#define BALL_ANIM_CLOSE 2

// Items 1 to 12, in item order.
static const u8 sBallKindOfItem[BALL_ITEM_COUNT] = {
    BALL_MASTER,
    BALL_ULTRA,
    BALL_GREAT,
    BALL_CRITTER,
    BALL_SAFARI,
    BALL_NET,
    BALL_DIVE,
    BALL_NEST,
    BALL_REPEAT,
    BALL_TIMER,
    BALL_LUXURY,
    BALL_PREMIER,
};

// Item 5 gives index 4, the safari ball. Numbers outside 1 to 12, 0 included, fall back to the
// standard ball, so the result can index the tables by ball kind.
u8 ItemIdToBallId(u16 itemId)
{
    if (itemId < FIRST_BALL_ITEM || itemId >= FIRST_BALL_ITEM + BALL_ITEM_COUNT)
        return BALL_CRITTER;
    return sBallKindOfItem[itemId - FIRST_BALL_ITEM];
}

// Returns a pointer into the party array itself, so writing through it changes the party. It is
// null for a battler or a party slot out of range.
Critter *GetBattlerPartyCritter(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[battler] >= PARTY_SIZE)
        return nullptr;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return &party[gBattlerPartyIndexes[battler]];
}

// With no creature the result is 0, which ItemIdToBallId turns into the standard ball.
u16 GetBattlerCritterBallItemId(u8 battler)
{
    Critter *critter = GetBattlerPartyCritter(battler);
    if (critter == nullptr)
        return 0;
    return (u16)GetCritterData3(critter, CRITTER_FIELD_CRITTERBALL, nullptr);
}

// --- Ball-open particles ---
// Particle data: 0 angle, 1 and 2 the horizontal and vertical radius, 3 age,
// 4 angle step, 5 and 6 the radius steps, 7 set on the particle that frees
// the graphics outside battle.
// Burst task data: 0 frames or bursts made, 1-2 the place, 3 the hardware
// priority, 4 the subpriority, 7 the wait between bursts, 15 the kind.

PC_ASSET_DATA(u32, gBattleAnimSpriteGfx_Particles, BALL_PARTICLE_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleAnimSpritePal_CircleImpact, BALL_PARTICLE_PAL_WORDS);
PC_ASSET_DATA(AnimCmd, sAnims_BallParticles, BALL_PARTICLE_ANIM_COUNT *BALL_PARTICLE_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(u8, sBallParticleAnimNums, 12);
PC_ASSET_DATA(u16, sBallOpenFadeColors, 12);
PC_ASSET_DATA(CaptureStar, sCaptureStar, 3);

// The kinds share one set of tiles and one palette, but each is loaded under its own tag, the base
// plus its kind.
#define PARTICLE_SHEET(k)                                                                              \
    {                                                                                                  \
        gBattleAnimSpriteGfx_Particles, BALL_PARTICLE_SHEET_BYTES, (u16)(BALL_PARTICLE_TAG_BASE + (k)) \
    }
#define PARTICLE_PALETTE(k)                                                    \
    {                                                                          \
        gBattleAnimSpritePal_CircleImpact, (u16)(BALL_PARTICLE_TAG_BASE + (k)) \
    }

// Indexed by ball kind. The tag of entry k has to match that of entry k in the palettes and the
// templates below, as the sprites find their graphics by it.
static const CompressedSpriteSheet gBallParticleSpritesheets[CRITTERBALL_COUNT] = {
    PARTICLE_SHEET(0),
    PARTICLE_SHEET(1),
    PARTICLE_SHEET(2),
    PARTICLE_SHEET(3),
    PARTICLE_SHEET(4),
    PARTICLE_SHEET(5),
    PARTICLE_SHEET(6),
    PARTICLE_SHEET(7),
    PARTICLE_SHEET(8),
    PARTICLE_SHEET(9),
    PARTICLE_SHEET(10),
    PARTICLE_SHEET(11),
};

static const CompressedSpritePalette gBallParticlePalettes[CRITTERBALL_COUNT] = {
    PARTICLE_PALETTE(0),
    PARTICLE_PALETTE(1),
    PARTICLE_PALETTE(2),
    PARTICLE_PALETTE(3),
    PARTICLE_PALETTE(4),
    PARTICLE_PALETTE(5),
    PARTICLE_PALETTE(6),
    PARTICLE_PALETTE(7),
    PARTICLE_PALETTE(8),
    PARTICLE_PALETTE(9),
    PARTICLE_PALETTE(10),
    PARTICLE_PALETTE(11),
};

// Each animation takes a fixed run of BALL_PARTICLE_ANIM_CMD_CAPACITY commands in the flat array,
// so animation n starts at n times that capacity.
#define PARTICLE_ANIM(n) \
    AnimSeq(&sAnims_BallParticles[(n)*BALL_PARTICLE_ANIM_CMD_CAPACITY], BALL_PARTICLE_ANIM_CMD_CAPACITY)

static const AnimSeq sBallParticleAnimSeqs[BALL_PARTICLE_ANIM_COUNT] = {
    PARTICLE_ANIM(0),
    PARTICLE_ANIM(1),
    PARTICLE_ANIM(2),
    PARTICLE_ANIM(3),
    PARTICLE_ANIM(4),
    PARTICLE_ANIM(5),
};

// The dummy callback is a placeholder: CreateBallParticle and CreateStarsWhenBallClicks set the
// real one after creating the sprite.
#define PARTICLE_TEMPLATE(k)                                                                                \
    {                                                                                                       \
        (u16)(BALL_PARTICLE_TAG_BASE + (k)), (u16)(BALL_PARTICLE_TAG_BASE + (k)),                           \
            &gOamData_AffineOff_ObjNormal_8x8, sBallParticleAnimSeqs, nullptr, gDummySpriteAffineAnimTable, \
            SpriteCallbackDummy                                                                             \
    }

static const SpriteTemplate sBallParticlesSpriteTemplates[CRITTERBALL_COUNT] = {
    PARTICLE_TEMPLATE(0),
    PARTICLE_TEMPLATE(1),
    PARTICLE_TEMPLATE(2),
    PARTICLE_TEMPLATE(3),
    PARTICLE_TEMPLATE(4),
    PARTICLE_TEMPLATE(5),
    PARTICLE_TEMPLATE(6),
    PARTICLE_TEMPLATE(7),
    PARTICLE_TEMPLATE(8),
    PARTICLE_TEMPLATE(9),
    PARTICLE_TEMPLATE(10),
    PARTICLE_TEMPLATE(11),
};

static void CritterBallOpenParticleAnimation(u8 taskId);
static void GreatBallOpenParticleAnimation(u8 taskId);
static void SafariBallOpenParticleAnimation(u8 taskId);
static void UltraBallOpenParticleAnimation(u8 taskId);
static void MasterBallOpenParticleAnimation(u8 taskId);
static void DiveBallOpenParticleAnimation(u8 taskId);
static void RepeatBallOpenParticleAnimation(u8 taskId);
static void TimerBallOpenParticleAnimation(u8 taskId);
static void PremierBallOpenParticleAnimation(u8 taskId);
static void CritterBallOpenParticleAnimation_Step1(Sprite *sprite);
static void CritterBallOpenParticleAnimation_Step2(Sprite *sprite);
static void FanOutBallOpenParticles_Step1(Sprite *sprite);
static void RepeatBallOpenParticleAnimation_Step1(Sprite *sprite);
static void PremierBallOpenParticleAnimation_Step1(Sprite *sprite);

// Ordered by ball kind, not by item number as sBallKindOfItem is. Some kinds share a function; the
// kind kept in the task still gives each its own tag and animation number.
static const TaskFunc sBallParticleAnimationFuncs[CRITTERBALL_COUNT] = {
    CritterBallOpenParticleAnimation,   // standard
    GreatBallOpenParticleAnimation,     // great
    SafariBallOpenParticleAnimation,    // safari
    UltraBallOpenParticleAnimation,     // ultra
    MasterBallOpenParticleAnimation,    // master
    SafariBallOpenParticleAnimation,    // net
    DiveBallOpenParticleAnimation,      // dive
    UltraBallOpenParticleAnimation,     // nest
    RepeatBallOpenParticleAnimation,    // repeat
    TimerBallOpenParticleAnimation,     // timer
    GreatBallOpenParticleAnimation,     // luxury
    PremierBallOpenParticleAnimation,   // premier
};

// The kind indexes several tables of CRITTERBALL_COUNT entries, so an unknown one is replaced by
// the standard ball first.
static u8 KnownBallKind(u8 ballId)
{
    return ballId < CRITTERBALL_COUNT ? ballId : BALL_CRITTER;
}

static bool8 InBattleWithRecord(void)
{
    return gMain.inBattle && gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->animationData != nullptr;
}

void LoadBallParticleGfx(u8 ballId)
{
    ballId = KnownBallKind(ballId);
    // The sheet's tag stands for both parts, as sheet and palette are loaded together and freed
    // together.
    if (GetSpriteTileStartByTag(gBallParticleSpritesheets[ballId].tag) != SPRITE_TAG_NONE)
        return;
    LoadCompressedSpriteSheetUsingHeap(&gBallParticleSpritesheets[ballId]);
    LoadCompressedSpritePaletteUsingHeap(&gBallParticlePalettes[ballId]);
}

// The place is given in bytes, so it can only lie between 0 and 255. The graphics are loaded
// before the task is made because its first run already creates sprites. Returns the burst's task
// id, or TASK_NONE when no slot is free; the opening sound plays either way.
u8 AnimateBallOpenParticles(u8 x, u8 y, u8 priority, u8 subpriority, u8 ballId)
{
    ballId = KnownBallKind(ballId);
    LoadBallParticleGfx(ballId);
    u8 taskId = CreateTask(sBallParticleAnimationFuncs[ballId], 5);
    if (taskId != TASK_NONE)
    {
        gTasks[taskId].data[1] = x;
        gTasks[taskId].data[2] = y;
        gTasks[taskId].data[3] = priority;
        gTasks[taskId].data[4] = subpriority;
        gTasks[taskId].data[15] = ballId;
    }
    PlaySE(SE_BALL_OPEN);
    return taskId;
}

u8 AnimateBallOpenParticlesForCritterBall(u8 x, u8 y, u8 priority, u8 subpriority)
{
    return AnimateBallOpenParticles(x, y, priority, subpriority, BALL_CRITTER);
}

// Stops at 255 instead of wrapping to 0, because DestroyBallOpenAnimationParticle takes 0 as the
// sign that the graphics can be freed.
void IncrementBattleParticleCounter(void)
{
    if (InBattleWithRecord() && gBattleSpritesDataPtr->animationData->numBallParticles < 0xFF)
        gBattleSpritesDataPtr->animationData->numBallParticles++;
}

// One particle of the task's burst at the given angle with its step
// callback; MAX_SPRITES when the pool is full (the particle is skipped).
static u8 CreateBallParticle(u8 taskId, u8 angle, SpriteCallback callback)
{
    const Task *task = &gTasks[taskId];
    u8 kind = KnownBallKind((u8)task->data[15]);
    u8 spriteId = CreateSprite(&sBallParticlesSpriteTemplates[kind], task->data[1], task->data[2], (u8)task->data[4]);
    if (spriteId == MAX_SPRITES)
        return spriteId;
    Sprite *particle = &gSprites[spriteId];
    // Counted only once the sprite exists, so that each count is matched by one call of
    // DestroyBallOpenAnimationParticle.
    IncrementBattleParticleCounter();
    // The number comes from loaded data, so one past the last animation is replaced by animation
    // 0.
    u8 animNum = sBallParticleAnimNums[kind];
    StartSpriteAnim(particle, animNum < BALL_PARTICLE_ANIM_COUNT ? animNum : 0);
    // The priority field has two bits, so only values 0 to 3 can be kept.
    particle->oam.priority = task->data[3] & 3;
    // The angle is the one motion word set here; CreateFanRing adds the steps, and the radii and
    // the age grow in the callbacks.
    particle->data[0] = angle;
    particle->callback = callback;
    return spriteId;
}

// A ring of `count` particles `spacing` apart that fan out by the steps.
static u8 CreateFanRing(u8 taskId, u8 count, u8 spacing, s16 angleStep, s16 xStep, s16 yStep,
                        SpriteCallback callback = FanOutBallOpenParticles_Step1)
{
    u8 last = MAX_SPRITES;
    for (u8 i = 0; i < count; i++)
    {
        // A full circle is 256 units, so 8 particles 32 apart close the ring evenly. With 10 at 25
        // the last one stands at 225, which leaves a gap of 31 before the first.
        last = CreateBallParticle(taskId, (u8)(i * spacing), callback);
        if (last == MAX_SPRITES)
            continue;
        gSprites[last].data[4] = angleStep;
        gSprites[last].data[5] = xStep;
        gSprites[last].data[6] = yStep;
    }
    return last;
}

// The burst has made its last particle: outside battle that particle frees
// the graphics when it goes.
static void EndBurst(u8 taskId, u8 lastSpriteId)
{
    // In battle the particle counter decides when the graphics go, so the mark is needed only
    // outside it.
    if (lastSpriteId != MAX_SPRITES && !gMain.inBattle)
        gSprites[lastSpriteId].data[7] = 1;
    DestroyTask(taskId);
}

// Makes one particle per frame for 16 frames, the angle advancing by 32 each time, so the burst
// goes round the circle twice.
static void CritterBallOpenParticleAnimation(u8 taskId)
{
    s16 n = gTasks[taskId].data[0];
    u8 last = CreateBallParticle(taskId, (u8)((n % 8) * 32), CritterBallOpenParticleAnimation_Step1);
    gTasks[taskId].data[0]++;
    if (gTasks[taskId].data[0] >= 16)
        EndBurst(taskId, last);
}

static void GreatBallOpenParticleAnimation(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[7] > 0)
    {
        task->data[7]--;
        return;
    }
    u8 last = CreateFanRing(taskId, 8, 32, 8, 2, 2);
    // The wait is counted down over eight runs, and the second ring appears on the ninth.
    task->data[7] = 8;
    task->data[0]++;
    if (task->data[0] >= 2)
        EndBurst(taskId, last);
}

static void SafariBallOpenParticleAnimation(u8 taskId)
{
    EndBurst(taskId, CreateFanRing(taskId, 8, 32, 4, 1, 1));
}

static void UltraBallOpenParticleAnimation(u8 taskId)
{
    EndBurst(taskId, CreateFanRing(taskId, 10, 25, 5, 1, 1));
}

static void MasterBallOpenParticleAnimation(u8 taskId)
{
    // The two rings grow as crossed ellipses, this one twice as wide as high and the next twice as
    // high as wide. Only the second ring's last particle is handed to EndBurst.
    CreateFanRing(taskId, 8, 32, 8, 2, 1);
    EndBurst(taskId, CreateFanRing(taskId, 8, 32, 8, 1, 2));
}

static void DiveBallOpenParticleAnimation(u8 taskId)
{
    EndBurst(taskId, CreateFanRing(taskId, 8, 32, 10, 1, 2));
}

static void RepeatBallOpenParticleAnimation(u8 taskId)
{
    // The steps are 0 because this callback has its own fixed angle step and radius growth.
    EndBurst(taskId, CreateFanRing(taskId, 12, 21, 0, 0, 0, RepeatBallOpenParticleAnimation_Step1));
}

static void TimerBallOpenParticleAnimation(u8 taskId)
{
    EndBurst(taskId, CreateFanRing(taskId, 8, 32, 10, 2, 1));
}

static void PremierBallOpenParticleAnimation(u8 taskId)
{
    EndBurst(taskId, CreateFanRing(taskId, 8, 32, 0, 0, 0, PremierBallOpenParticleAnimation_Step1));
}

// Counted in callback runs. A fan with a radius step of 2 is drawn at 0 on its first run and at
// 100 on its last.
#define PARTICLE_LIFE 51

// Uses data 1 as a wait that ends at 0. The second step then takes the same word as its radius, so
// the particle starts exactly at the centre.
static void CritterBallOpenParticleAnimation_Step1(Sprite *sprite)
{
    if (sprite->data[1] != 0)
    {
        sprite->data[1]--;
        return;
    }
    sprite->callback = CritterBallOpenParticleAnimation_Step2;
}

// The angle doesn't change, so the particle flies straight out, 2 pixels a run. It is last drawn
// at radius 48 and goes on its 25th run, when the radius reaches 50.
static void CritterBallOpenParticleAnimation_Step2(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[0], sprite->data[1]);
    sprite->data[1] += 2;
    if (sprite->data[1] >= 50)
        DestroyBallOpenAnimationParticle(sprite);
}

static void FanOutBallOpenParticles_Step1(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[0], sprite->data[2]);
    // The mask keeps the angle within one turn of 256 units. With a step of 8 a particle makes a
    // little over one and a half turns in its 51 runs.
    sprite->data[0] = (s16)((sprite->data[0] + sprite->data[4]) & 0xFF);
    sprite->data[1] += sprite->data[5];
    sprite->data[2] += sprite->data[6];
    if (++sprite->data[3] >= PARTICLE_LIFE)
        DestroyBallOpenAnimationParticle(sprite);
}

static void RepeatBallOpenParticleAnimation_Step1(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    // The vertical radius is itself a sine of the angle, which bends the path into a growing
    // figure of eight.
    sprite->y2 = Cos(sprite->data[0], Sin(sprite->data[0], sprite->data[2]));
    sprite->data[0] = (s16)((sprite->data[0] + 6) & 0xFF);
    sprite->data[1]++;
    sprite->data[2]++;
    if (++sprite->data[3] >= PARTICLE_LIFE)
        DestroyBallOpenAnimationParticle(sprite);
}

static void PremierBallOpenParticleAnimation_Step1(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    // The mask keeps the inner angle within the first quarter turn, where the sine isn't negative,
    // so the vertical side follows the cosine alone.
    sprite->y2 = Cos(sprite->data[0], Sin(sprite->data[0] & 0x3F, sprite->data[2]));
    sprite->data[0] = (s16)((sprite->data[0] + 10) & 0xFF);
    sprite->data[1]++;
    sprite->data[2]++;
    if (++sprite->data[3] >= PARTICLE_LIFE)
        DestroyBallOpenAnimationParticle(sprite);
}

// Every ball particle and capture star has to end here, not through DestroySprite, because the
// counting and the freeing of the graphics happen here.
void DestroyBallOpenAnimationParticle(Sprite *sprite)
{
    if (!gMain.inBattle)
    {
        if (sprite->data[7] == 1)
            DestroySpriteAndFreeResources(sprite);
        else
            DestroySprite(sprite);
        return;
    }
    if (gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->animationData != nullptr)
    {
        u8 &live = gBattleSpritesDataPtr->animationData->numBallParticles;
        // Guards the unsigned count, which would otherwise wrap from 0 to 255 and hold the
        // graphics.
        if (live > 0)
            live--;
        if (live == 0)
        {
            // Bursts of different kinds share one counter, so the last particle of them all clears
            // the tags of every kind, not just its own.
            for (u8 k = 0; k < CRITTERBALL_COUNT; k++)
            {
                FreeSpriteTilesByTag(gBallParticleSpritesheets[k].tag);
                FreeSpritePaletteByTag(gBallParticlePalettes[k].tag);
            }
        }
    }
    DestroySprite(sprite);
}

// --- Colour fades ---
// Task data: 0 the blend coefficient, 1 its step, 2 frames, 3 the sprite
// palette, 10-11 the palettes that flash white, 15 the kind.

static void Task_FadeCritter_ToBallColor(u8 taskId);
static void Task_FadeCritter_ToNormal(u8 taskId);
static void Task_FadeCritter_ToNormal_Step(u8 taskId);

// The 16 sprite palettes lie behind the 16 background ones and have 16 colours each, so sprite
// palette 1 starts at colour 272. A number past 15 would lead outside the sprite palettes and is
// ignored.
static void BlendCritterPalette(const Task *task, u8 coeff)
{
    u16 paletteNum = (u16)task->data[3];
    if (paletteNum >= 16)
        return;
    BlendPalette((u16)((paletteNum + 16) * 16), 16, coeff, sBallOpenFadeColors[KnownBallKind((u8)task->data[15])]);
}

static u32 FadePalettes(const Task *task)
{
    // The words are signed, so each goes through u16 first; without that a set top bit in the low
    // word would fill the upper half of the mask.
    return (u16)task->data[10] | ((u32)(u16)task->data[11] << 16);
}

// Both forms start by fading the selected palettes to white. With unfadeLater FALSE the creature's
// tint builds up meanwhile; with TRUE the creature starts fully tinted and returns to normal once
// the white has been reached. Returns the task id, or TASK_NONE with no fade begun.
u8 LaunchBallFadeCritterTask(bool8 unfadeLater, u8 battler, u32 selectedPalettes, u8 ballId)
{
    u8 taskId = CreateTask(Task_FadeCritter_ToBallColor, 5);
    if (taskId == TASK_NONE)
        return taskId;
    Task *task = &gTasks[taskId];
    task->data[15] = KnownBallKind(ballId);
    // The battler number is used as the number of the creature's sprite palette.
    task->data[3] = battler;
    // The 32-bit palette mask doesn't fit one task word, so it is split here and put together
    // again by FadePalettes.
    task->data[10] = (s16)(selectedPalettes & 0xFFFF);
    task->data[11] = (s16)(selectedPalettes >> 16);
    if (!unfadeLater)
    {
        BlendCritterPalette(task, 0);
        task->data[1] = 1;
    }
    else
    {
        BlendCritterPalette(task, 16);
        task->data[0] = 16;
        task->data[1] = -1;
        task->func = Task_FadeCritter_ToNormal;
    }
    BeginNormalPaletteFade(selectedPalettes, 0, 0, 16, RGB_WHITE);
    return taskId;
}

u8 LaunchBallFadeCritterTaskForCritterBall(bool8 unfadeLater, u8 battler, u32 selectedPalettes)
{
    return LaunchBallFadeCritterTask(unfadeLater, battler, selectedPalettes, BALL_CRITTER);
}

static void Task_FadeCritter_ToBallColor(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Seventeen runs take the coefficient from 0 to 16, both included.
    if (task->data[2] <= 16)
    {
        BlendCritterPalette(task, (u8)task->data[0]);
        task->data[0] += task->data[1];
        task->data[2]++;
        return;
    }
    // The fade back from white must wait for the fade to white, which uses the same palette fade
    // state.
    if (gPaletteFade.active)
        return;
    BeginNormalPaletteFade(FadePalettes(task), 0, 16, 0, RGB_WHITE);
    DestroyTask(taskId);
}

static void Task_FadeCritter_ToNormal(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    BeginNormalPaletteFade(FadePalettes(&gTasks[taskId]), 0, 16, 0, RGB_WHITE);
    // The tint starts to go on the next run, side by side with the fade back from white.
    gTasks[taskId].func = Task_FadeCritter_ToNormal_Step;
}

static void Task_FadeCritter_ToNormal_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Coefficients 16 down to 0 take 17 runs; the run after the last one ends the task.
    if (task->data[2] > 16)
    {
        DestroyTask(taskId);
        return;
    }
    BlendCritterPalette(task, (u8)task->data[0]);
    task->data[0]--;
    task->data[2]++;
}

// --- Ball graphics script tasks ---

void AnimTask_LoadBallGfx(u8 taskId)
{
    // Loading and freeing both derive the ball from gLastUsedItem, so that item must not change
    // between the two tasks.
    LoadBallGfx(ItemIdToBallId(gLastUsedItem));
    DestroyAnimVisualTask(taskId);
}

void AnimTask_FreeBallGfx(u8 taskId)
{
    FreeBallGfx(ItemIdToBallId(gLastUsedItem));
    DestroyAnimVisualTask(taskId);
}

// --- Ball throw ---
// Ball data: 0 the flight's frames, then a phase, and -1 once the ball is
// done (the waiting task ends); 1-5 the arc, then 3 the bounce or shake
// state (low byte the step, high byte the count), 4 the bounce height or
// shake direction, 5 an angle or frame count, or during the shrink the id
// of the task that keeps its words.
// Shrink task data: 0 phase, 1 frames, 2 the rise per frame (8.8), 3 the
// rise so far, 10 the scale.

u32 gCritterShrinkDuration;
u16 gCritterShrinkDelta;
u16 gCritterShrinkDistance;

static void AnimTask_ThrowBall_WaitAnimObjComplete(u8 taskId);
static void AnimTask_ThrowBallSpecial_PlaySfx(u8 taskId);
static void AnimTask_ThrowBallSpecial_ResetPlayerSprite(u8 taskId);
static void SpriteCB_ThrowBall_Init(Sprite *sprite);
static void SpriteCB_ThrowBall_ArcFlight(Sprite *sprite);
static void SpriteCB_ThrowBall_TenFrameDelay(Sprite *sprite);
static void SpriteCB_ThrowBall_ShrinkCritter(Sprite *sprite);
static void SpriteCB_ThrowBall_InitialFall(Sprite *sprite);
static void SpriteCB_ThrowBall_Bounce(Sprite *sprite);
static void SpriteCB_ThrowBall_InitShake(Sprite *sprite);
static void SpriteCB_ThrowBall_DoShake(Sprite *sprite);
static void SpriteCB_ThrowBall_DelayThenBreakOut(Sprite *sprite);
static void SpriteCB_ThrowBall_InitClick(Sprite *sprite);
static void SpriteCB_ThrowBall_DoClick(Sprite *sprite);
static void SpriteCB_ThrowBall_FinishClick(Sprite *sprite);
static void BattleAnimObj_SignalEnd(Sprite *sprite);
static void CreateStarsWhenBallClicks(Sprite *sprite);
static void SpriteCB_BallCaptureSuccessStar(Sprite *sprite);
static void SpriteCB_ThrowBall_BeginBreakOut(Sprite *sprite);
static void SpriteCB_ThrowBall_RunBreakOut(Sprite *sprite);
static void TrainerBallBlock(Sprite *sprite);
static void TrainerBallBlock2(Sprite *sprite);
static void GhostBallDodge(Sprite *sprite);
static void GhostBallDodge2(Sprite *sprite);

// The animation record, or a spare one when no battle holds one.
static BattleAnimationInfo *AnimInfo(void)
{
    // Being static, the spare record starts zeroed and outlives the call, so callers can read and
    // write through the result without a null test.
    static BattleAnimationInfo sSpare;
    if (gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->animationData != nullptr)
        return gBattleSpritesDataPtr->animationData;
    return &sSpare;
}

static u8 ThrownBallKind(void)
{
    return ItemIdToBallId(gLastUsedItem);
}

// The target's creature sprite; null when it has none.
static Sprite *TargetCritter(void)
{
    // The remainder keeps the index inside the battler array whatever the target number is; the
    // sprite id found there is then checked on its own.
    u8 id = gBattlerSpriteIds[gBattleAnimTarget % MAX_BATTLERS_COUNT];
    return id < MAX_SPRITES && gSprites[id].inUse ? &gSprites[id] : nullptr;
}

// Gives the id unchecked, so it may be used only after TargetCritter has returned a sprite.
static u8 TargetCritterId(void)
{
    return gBattlerSpriteIds[gBattleAnimTarget % MAX_BATTLERS_COUNT];
}

// Makes the ball at (x, y) that flies at the target once its callback
// becomes the flight's; MAX_SPRITES when none can be made.
static u8 CreateThrownBall(s16 x, s16 y, u8 subpriority, SpriteCallback callback)
{
    u8 spriteId = CreateSprite(&gBallSpriteTemplates[ThrownBallKind()], x, y, subpriority);
    if (spriteId == MAX_SPRITES)
        return spriteId;
    Sprite *ball = &gSprites[spriteId];
    ball->data[0] = 34;
    // Words 1 and 2 only carry the destination until SpriteCB_ThrowBall_Init moves them to where
    // the arc code expects them. The ball aims 16 pixels above the target's coordinate.
    ball->data[1] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X);
    ball->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) - 16);
    ball->callback = callback;
    return spriteId;
}

void AnimTask_ThrowBall(u8 taskId)
{
    u8 spriteId = CreateThrownBall(32, 80, 29, SpriteCB_ThrowBall_Init);
    if (spriteId == MAX_SPRITES)
    {
        // No ball to throw: the throw is over at once.
        gDoingBattleAnim = FALSE;
        DestroyAnimVisualTask(taskId);
        return;
    }
    const Sprite *critter = TargetCritter();
    // Remembers whether the creature was already hidden, so that a break-out can restore that
    // state instead of always showing it.
    AnimInfo()->wildCritterInvisible = critter != nullptr && critter->invisible;
    gTasks[taskId].data[0] = spriteId;
    gTasks[taskId].func = AnimTask_ThrowBall_WaitAnimObjComplete;
}

static void AnimTask_ThrowBall_WaitAnimObjComplete(u8 taskId)
{
    u8 spriteId = (u8)gTasks[taskId].data[0];
    // A ball that has gone also ends the wait, so the script can't hang on a slot that was freed
    // or never valid.
    if (spriteId >= MAX_SPRITES || !gSprites[spriteId].inUse || gSprites[spriteId].data[0] == -1)
        DestroyAnimVisualTask(taskId);
}

// The player trainer's sprite, or null.
static Sprite *ThrowingTrainer(void)
{
    u8 id = gBattlerSpriteIds[GetBattlerAtPosition(B_POSITION_PLAYER_LEFT) % MAX_BATTLERS_COUNT];
    return id < MAX_SPRITES && gSprites[id].inUse ? &gSprites[id] : nullptr;
}

// Places the ball at the trainer's hand with a dummy callback, so that it rests there while the
// throwing animation plays. AnimTask_ThrowBallSpecial_PlaySfx lets it go later.
void AnimTask_ThrowBallSpecial(u8 taskId)
{
    s16 x, y;
    if (gBattleTypeFlags & BATTLE_TYPE_OLD_MAN_TUTORIAL)
    {
        x = 60;
        y = 91;
    }
    else
    {
        x = 55;
        y = gSaveBlock2Ptr != nullptr && gSaveBlock2Ptr->playerGender == 1 ? 93 : 91;
    }
    u8 subpriority = (u8)(GetBattlerSpriteSubpriority(GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT)) + 1);
    u8 spriteId = CreateThrownBall(x, y, subpriority, SpriteCallbackDummy);
    if (spriteId == MAX_SPRITES)
    {
        gDoingBattleAnim = FALSE;
        DestroyAnimVisualTask(taskId);
        return;
    }
    const Sprite *critter = TargetCritter();
    AnimInfo()->wildCritterInvisible = critter != nullptr && critter->invisible;
    if (Sprite *trainer = ThrowingTrainer())
        trainer->callback = SpriteCB_PlayerThrowInit;
    gTasks[taskId].data[0] = spriteId;
    gTasks[taskId].func = AnimTask_ThrowBallSpecial_PlaySfx;
}

static void AnimTask_ThrowBallSpecial_PlaySfx(u8 taskId)
{
    const Sprite *trainer = ThrowingTrainer();
    // With no trainer to wait for, the ball leaves at once.
    if (trainer != nullptr && trainer->animCmdIndex != 1)
        return;
    PlaySE12WithPanning(SE_BALL_THROW, 0);
    u8 spriteId = (u8)gTasks[taskId].data[0];
    // Swapping the dummy callback for the flight's first step is what releases the ball.
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].callback = SpriteCB_ThrowBall_Init;
    // The trainer's pose is reset by a task of its own, because this one goes on to wait for the
    // ball. It is a plain task and ends through DestroyTask, not as a visual task.
    CreateTask(AnimTask_ThrowBallSpecial_ResetPlayerSprite, 10);
    gTasks[taskId].func = AnimTask_ThrowBall_WaitAnimObjComplete;
}

static void AnimTask_ThrowBallSpecial_ResetPlayerSprite(u8 taskId)
{
    Sprite *trainer = ThrowingTrainer();
    if (trainer != nullptr && !SpriteAnimDone(trainer))
        return;
    if (trainer != nullptr)
        StartSpriteAnim(trainer, 0);
    DestroyTask(taskId);
}

// Hands the outcome to the script in argument 7: -1 for the trainer's block, -2 for the ghost's
// dodge and 0 for anything else.
void AnimTask_IsBallBlockedByTrainerOrDodged(u8 taskId)
{
    switch (AnimInfo()->ballThrowCaseId)
    {
    case BALL_TRAINER_BLOCK:
        gBattleAnimArgs[7] = -1;
        break;
    case BALL_GHOST_DODGE:
        gBattleAnimArgs[7] = -2;
        break;
    default:
        gBattleAnimArgs[7] = 0;
        break;
    }
    DestroyAnimVisualTask(taskId);
}

// --- Flight ---

static void SpriteCB_ThrowBall_Init(Sprite *sprite)
{
    // Both ends are read first, because word 2 holds the target's y on entry and has to hold its x
    // for the arc.
    s16 endX = sprite->data[1], endY = sprite->data[2];
    sprite->data[0] = 34;
    sprite->data[2] = endX;
    sprite->data[4] = endY;
    // A negative height bends the arc upwards, since y grows down the screen.
    sprite->data[5] = -40;
    InitAnimArcTranslation(sprite);
    sprite->callback = SpriteCB_ThrowBall_ArcFlight;
}

// Makes the shown place the new base: x 32 with offset 144 becomes x 176 with offset 0. The ball
// doesn't move on screen, and the next motion can start its offsets from 0.
static void FoldOffsets(Sprite *sprite)
{
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
}

// Opens the ball over the creature: the burst and the tint of a capture.
static void SpriteCB_ThrowBall_ArcFlight(Sprite *sprite)
{
    // The outcome is looked at only after the arc has ended, so block, dodge and capture attempt
    // all share the same flight.
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    u8 outcome = AnimInfo()->ballThrowCaseId;
    if (outcome == BALL_TRAINER_BLOCK)
    {
        sprite->callback = TrainerBallBlock;
        return;
    }
    if (outcome == BALL_GHOST_DODGE)
    {
        sprite->callback = GhostBallDodge;
        return;
    }
    StartSpriteAnim(sprite, BALL_ANIM_OPEN);
    FoldOffsets(sprite);
    // The next phases count up in these words and need them at 0; the arc has left its own values
    // there.
    for (s16 &word : sprite->data)
        word = 0;
    u8 kind = ThrownBallKind();
    AnimateBallOpenParticles((u8)sprite->x, (u8)(sprite->y - 5), 1, 28, kind);
    // The mask 14 has bits 1 to 3 set, so background palettes 1 to 3 flash white while the
    // creature takes the ball's colour.
    LaunchBallFadeCritterTask(FALSE, gBattleAnimTarget, 14, kind);
    sprite->callback = SpriteCB_ThrowBall_TenFrameDelay;
}

// Hides the creature and closes the ball: the end of the shrink.
static void CloseBallOverHiddenCritter(Sprite *sprite)
{
    if (Sprite *critter = TargetCritter())
        critter->invisible = TRUE;
    StartSpriteAnim(sprite, BALL_ANIM_CLOSE);
    // Word 5 may still hold the storage task's id and is handed on cleared.
    sprite->data[5] = 0;
    sprite->callback = SpriteCB_ThrowBall_InitialFall;
}

static void SpriteCB_ThrowBall_TenFrameDelay(Sprite *sprite)
{
    if (++sprite->data[5] < 10)
        return;
    // A task that does nothing lends its data words to the shrink. Without a free slot the shrink
    // is left out and the ball closes over the creature at once.
    u8 storage = CreateTask(TaskDummy, 50);
    if (storage == TASK_NONE)
    {
        CloseBallOverHiddenCritter(sprite);
        return;
    }
    sprite->data[5] = storage;
    if (Sprite *critter = TargetCritter())
        critter->data[1] = 0;
    sprite->callback = SpriteCB_ThrowBall_ShrinkCritter;
}

static void SpriteCB_ThrowBall_ShrinkCritter(Sprite *sprite)
{
    u8 storageId = (u8)sprite->data[5];
    // The storage task could have ended in the meantime, so its slot is checked before its words
    // are used.
    if (storageId >= NUM_TASKS || !gTasks[storageId].isActive)
    {
        CloseBallOverHiddenCritter(sprite);
        return;
    }
    Task *storage = &gTasks[storageId];
    Sprite *critter = TargetCritter();
    u8 critterId = TargetCritterId();
    // Counts all runs, whatever the phase, and the sound comes on the 11th.
    if (++storage->data[1] == 11)
        PlaySE(SE_BALL_IN);
    // Phases 0 to 2 use the creature's sprite, so without one the shrink goes straight to closing
    // the ball.
    if (critter == nullptr && storage->data[0] < 3)
        storage->data[0] = 3;
    switch (storage->data[0])
    {
    case 0:
        PrepareBattlerSpriteForRotScale(critterId, 0);
        storage->data[10] = 256;
        gCritterShrinkDuration = 28;
        gCritterShrinkDistance = (u16)((critter->y + critter->y2) - (sprite->y + sprite->y2));
        // The rise per frame keeps 8 fraction bits. A distance of 16 gives 4096 / 28 = 146, and 28
        // frames add up to 4088, which the shift in the next phase turns into an offset of -16.
        gCritterShrinkDelta = (u16)((u32)gCritterShrinkDistance * 256 / gCritterShrinkDuration);
        storage->data[2] = (s16)gCritterShrinkDelta;
        storage->data[0]++;
        break;
    case 1:
        storage->data[10] += 32;
        SetSpriteRotScale(critterId, storage->data[10], storage->data[10], 0);
        storage->data[3] += storage->data[2];
        critter->y2 = (s16)(-storage->data[3] >> 8);
        // The scale goes from 256 to 1152 in steps of 32, which takes 28 frames, the same as
        // gCritterShrinkDuration; change one and the creature no longer ends its rise at the ball.
        if (storage->data[10] > 1151)
            storage->data[0]++;
        break;
    case 2:
        ResetSpriteRotScale(critterId);
        critter->invisible = TRUE;
        storage->data[0]++;
        break;
    default:
        // Matters when the creature is missing: the ball then still waits for run 11, so the sound
        // plays before it closes.
        if (storage->data[1] > 10)
        {
            DestroyTask(storageId);
            StartSpriteAnim(sprite, BALL_ANIM_CLOSE);
            sprite->data[5] = 0;
            sprite->callback = SpriteCB_ThrowBall_InitialFall;
        }
        break;
    }
}

// --- Fall and bounces ---

static void StartBounces(Sprite *sprite, s16 amplitude)
{
    sprite->data[3] = 0;
    sprite->data[4] = amplitude;
    sprite->data[5] = 0;
    // The base drops to ground level while the offset lifts the ball by the same amount, so
    // nothing jumps on screen: with 40 the base goes 40 down and the offset is -40.
    sprite->y += Cos(0, amplitude);
    sprite->y2 = (s16)-Cos(0, amplitude);
}

static void SpriteCB_ThrowBall_InitialFall(Sprite *sprite)
{
    // The fall starts only after the closing animation has finished.
    if (!SpriteAnimDone(sprite))
        return;
    StartBounces(sprite, 40);
    sprite->callback = SpriteCB_ThrowBall_Bounce;
}

// Expects words 3 to 5 as StartBounces sets them and returns TRUE on the fourth landing. The low
// byte of word 3 is 0 while falling and 1 while rising, the high byte counts landings. Angle 0 is
// the top of a bounce and 64 the ground.
bool8 BallBounceStep(Sprite *sprite, s16 amplitude)
{
    s16 bounces = (s16)((u16)sprite->data[3] >> 8);
    sprite->y2 = (s16)-Cos(sprite->data[5], sprite->data[4]);
    if ((sprite->data[3] & 0xFF) == 0)
    {
        // The angle step is 4 plus the landings so far. The first fall takes 16 runs to reach 64,
        // and the later ones are quicker.
        sprite->data[5] += bounces + 4;
        if (sprite->data[5] <= 63)
            return FALSE;
        // Each landing takes 10 off the height, so from 40 the ball falls from 40, 30, 20 and 10.
        sprite->data[4] -= 10;
        // Adding 0x101 raises the landing count in the high byte and, in the same step, turns the
        // low byte from falling to rising.
        sprite->data[3] += 0x101;
        bounces = (s16)((u16)sprite->data[3] >> 8);
        if (bounces < 4)
        {
            // Landings 1 to 3 play sounds 49 to 51, which relies on those numbers being
            // consecutive; the fourth has its own call below.
            PlaySE((u16)(SE_BALL_BOUNCE_1 + bounces - 1));
            return FALSE;
        }
        PlaySE(SE_BALL_BOUNCE_4);
        sprite->data[3] = 0;
        sprite->y += Cos(64, amplitude);
        sprite->y2 = 0;
        return TRUE;
    }
    sprite->data[5] -= bounces + 4;
    if (sprite->data[5] <= 0)
    {
        sprite->data[5] = 0;
        // Back at the top, the low byte is cleared to start the next fall while the landing count
        // is kept.
        sprite->data[3] &= (s16)0xFF00;
    }
    return FALSE;
}

static void SpriteCB_ThrowBall_Bounce(Sprite *sprite)
{
    if (!BallBounceStep(sprite, 40))
        return;
    // The last angle is still in word 5, which the following phases use as a frame counter, so it
    // has to be cleared.
    sprite->data[5] = 0;
    if (AnimInfo()->ballThrowCaseId == BALL_NO_SHAKES)
    {
        sprite->callback = SpriteCB_ThrowBall_DelayThenBreakOut;
        return;
    }
    // From here on word 4 is the roll direction, 1 for right and -1 for left, and no longer the
    // bounce height.
    sprite->data[4] = 1;
    sprite->callback = SpriteCB_ThrowBall_InitShake;
}

// --- Shakes ---

static void SetShakeStep(Sprite *sprite, u8 step)
{
    // Replaces the step in the low byte and leaves the number of finished shakes in the high byte
    // alone.
    sprite->data[3] = (s16)((sprite->data[3] & 0xFF00) | step);
}

static u8 RotateByDirection(const Sprite *sprite)
{
    return sprite->data[4] < 0 ? BALL_ROTATE_LEFT : BALL_ROTATE_RIGHT;
}

static void SpriteCB_ThrowBall_InitShake(Sprite *sprite)
{
    // Word 3 is a plain frame counter here, left at 0 by the last bounce. It is cleared again
    // before SpriteCB_ThrowBall_DoShake uses it for step and count.
    if (++sprite->data[3] < 31)
        return;
    sprite->affineAnimPaused = TRUE;
    sprite->data[3] = 0;
    StartSpriteAffineAnim(sprite, BALL_ROTATE_RIGHT);
    AnimInfo()->ballSubpx = 0;
    PlaySE(SE_BALL_SHAKE);
    sprite->callback = SpriteCB_ThrowBall_DoShake;
}

// One frame of the roll; TRUE after `frames` of them (the count restarts).
static bool8 RollBall(Sprite *sprite, s16 frames)
{
    BattleAnimationInfo *info = AnimInfo();
    // Runs either add 176 to the fraction or, once it is above 255, move the ball a pixel and keep
    // the rest. Rolls of 8, 13 and 5 frames give 3, 5 and 2 pixels, so one shake of 3 out, 5 back
    // and 2 out ends where it began.
    if (info->ballSubpx > 255)
    {
        sprite->x2 += sprite->data[4];
        info->ballSubpx &= 0xFF;
    }
    else
    {
        info->ballSubpx += 176;
    }
    sprite->affineAnimPaused = FALSE;
    if (++sprite->data[5] < frames)
        return FALSE;
    // Each roll starts with no fraction left over; the balance of the three rolls depends on it.
    info->ballSubpx = 0;
    sprite->data[5] = 0;
    return TRUE;
}

static void ReverseRoll(Sprite *sprite)
{
    sprite->data[4] = (s16)-sprite->data[4];
    sprite->affineAnimPaused = FALSE;
    ChangeSpriteAffineAnim(sprite, RotateByDirection(sprite));
}

static void SpriteCB_ThrowBall_DoShake(Sprite *sprite)
{
    u8 step = (u8)(sprite->data[3] & 0xFF);
    // A shake rolls out, back past the middle and out again to the middle, then step 5 counts it
    // and decides what follows.
    switch (step)
    {
    case 0:
        if (RollBall(sprite, 8))
            SetShakeStep(sprite, 1);
        break;
    case 1:
        ReverseRoll(sprite);
        SetShakeStep(sprite, 2);
        break;
    case 2:
        if (RollBall(sprite, 13))
            SetShakeStep(sprite, 3);
        break;
    case 3:
        ReverseRoll(sprite);
        SetShakeStep(sprite, 4);
        [[fallthrough]];
    case 4:
        if (RollBall(sprite, 5))
        {
            // Turned round once more, so the next shake starts towards the other side.
            sprite->data[4] = (s16)-sprite->data[4];
            SetShakeStep(sprite, 5);
        }
        break;
    case 5:
    {
        sprite->data[3] += 0x100;
        u8 shakes = (u8)((u16)sprite->data[3] >> 8);
        u8 outcome = AnimInfo()->ballThrowCaseId;
        sprite->affineAnimPaused = TRUE;
        // The capture is tested first, because the next test sends any third shake to the
        // break-out. That test compares the shakes done with the outcome's own value, so an
        // escape's constant has to equal its number of shakes.
        if (shakes == 3 && outcome == BALL_3_SHAKES_SUCCESS)
            sprite->callback = SpriteCB_ThrowBall_InitClick;
        else if (shakes == outcome || shakes >= 3)
            // No outcome shakes more than three times.
            sprite->callback = SpriteCB_ThrowBall_DelayThenBreakOut;
        else
            SetShakeStep(sprite, 6);
        break;
    }
    default:
        // The ball rests for 31 runs between shakes; word 5 was left at 0 by the last roll.
        if (++sprite->data[5] < 31)
            break;
        sprite->data[5] = 0;
        SetShakeStep(sprite, 0);
        StartSpriteAffineAnim(sprite, BALL_AFFINE_ANIM_3);
        StartSpriteAffineAnim(sprite, RotateByDirection(sprite));
        PlaySE(SE_BALL_SHAKE);
        break;
    }
}

// --- Escape ---

static void SpriteCB_ThrowBall_DelayThenBreakOut(Sprite *sprite)
{
    if (++sprite->data[5] < 31)
        return;
    sprite->data[5] = 0;
    sprite->callback = SpriteCB_ThrowBall_BeginBreakOut;
}

// Undoes the capture: the ball opens with the same burst, and the creature returns fully tinted
// and fades to its own colours.
static void SpriteCB_ThrowBall_BeginBreakOut(Sprite *sprite)
{
    u8 kind = ThrownBallKind();
    StartSpriteAnim(sprite, BALL_ANIM_OPEN);
    StartSpriteAffineAnim(sprite, 0);
    AnimateBallOpenParticles((u8)sprite->x, (u8)(sprite->y - 5), 1, 28, kind);
    LaunchBallFadeCritterTask(TRUE, gBattleAnimTarget, 14, kind);
    if (Sprite *critter = TargetCritter())
    {
        critter->invisible = FALSE;
        StartSpriteAffineAnim(critter, BATTLER_AFFINE_EMERGE);
        // Runs the emerging animation once right away, so the creature isn't first shown at the
        // scale it had before.
        AnimateSprite(critter);
        // An offset of 16 pixels with 8 fraction bits. The next step takes 288, or 1.125 pixels,
        // off it per run, so the creature comes up from below its place.
        critter->data[1] = 0x1000;
    }
    sprite->callback = SpriteCB_ThrowBall_RunBreakOut;
}

// The throw is over: the ball signals its end and the battle goes on.
static void EndThrow(Sprite *sprite)
{
    // BattleAnimObj_SignalEnd needs 0 in this word on its first run; any other value would destroy
    // the ball before the waiting task saw the end mark.
    sprite->data[0] = 0;
    sprite->callback = BattleAnimObj_SignalEnd;
    gDoingBattleAnim = FALSE;
    UpdateOamPriorityInAllHealthboxes(1);
}

static void SpriteCB_ThrowBall_RunBreakOut(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        sprite->invisible = TRUE;
    Sprite *critter = TargetCritter();
    // While the creature is still growing, the run ends here; the ball may already have been
    // hidden by the test above.
    if (critter != nullptr && !IsCritterAffineAnimDone(critter))
    {
        critter->data[1] -= 288;
        critter->y2 = (s16)(critter->data[1] >> 8);
        return;
    }
    if (critter != nullptr)
        StartCritterNormalAffineAnim(critter);
    // The throw ends only when both animations are done, whichever takes longer.
    if (!SpriteAnimDone(sprite))
        return;
    if (critter != nullptr)
    {
        critter->y2 = 0;
        // A creature that was hidden before the throw is hidden again.
        critter->invisible = AnimInfo()->wildCritterInvisible;
    }
    EndThrow(sprite);
}

// --- Capture ---

static void SpriteCB_ThrowBall_InitClick(Sprite *sprite)
{
    sprite->animPaused = TRUE;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->data[5] = 0;
    sprite->callback = SpriteCB_ThrowBall_DoClick;
}

static void SpriteCB_ThrowBall_DoClick(Sprite *sprite)
{
    // The upper 16 bits of the mask stand for the sprite palettes, so palette 2 gives 0x40000.
    u32 ballPalette = 0x10000u << sprite->oam.paletteNum;
    // Word 4 is a frame count from the last shake: the click and the darkening come at 40, the
    // fade back at 60, the jingle at 95 and the removal of the creature at 315.
    switch (++sprite->data[4])
    {
    case 40:
        PlaySE(SE_BALL_CLICK);
        BlendPalettes(ballPalette, 6, RGB_BLACK);
        CreateStarsWhenBallClicks(sprite);
        break;
    case 60:
        BeginNormalPaletteFade(ballPalette, 2, 6, 0, RGB_BLACK);
        break;
    case 95:
        // The battle goes on from here while the ball stays on screen for another 220 runs, so
        // this callback must not count on the battle waiting for it.
        gDoingBattleAnim = FALSE;
        UpdateOamPriorityInAllHealthboxes(1);
        sq4MPlayAllStop();
        PlaySE(SE_CAUGHT);
        break;
    case 315:
        if (Sprite *critter = TargetCritter())
        {
            // The matrix is released first, while the sprite still holds its number.
            FreeSpriteOamMatrix(critter);
            DestroySprite(critter);
        }
        // Word 0 is the phase of SpriteCB_ThrowBall_FinishClick and has to start at 0.
        sprite->data[0] = 0;
        sprite->callback = SpriteCB_ThrowBall_FinishClick;
        break;
    }
}

static void SpriteCB_ThrowBall_FinishClick(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
    {
        sprite->data[1] = 0;
        sprite->data[2] = 0;
        // Object mode 1 makes the ball semi-transparent, so the blend registers set below act on
        // it.
        sprite->oam.objMode = 1;
        SetGpuReg(REG_OFFSET_BLDCNT, 0x3F40);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x0010);
        u8 slot = IndexOfSpritePaletteTag(sprite->template_->paletteTag);
        // A tag that isn't loaded gives no slot below 16; the check keeps the shift within the
        // 32-bit mask.
        if (slot < 16)
            BeginNormalPaletteFade(1u << (16 + slot), 0, 0, 16, RGB_WHITE);
        sprite->data[0]++;
        break;
    }
    case 1:
        // The weights move on every second run, so the ball takes 32 runs to vanish.
        if ((++sprite->data[1] & 1) == 0)
        {
            sprite->data[2]++;
            // The low byte weighs the ball and the high byte what lies behind it, and the two add
            // up to 16: at step 4 the ball has 12 and the background 4.
            SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((sprite->data[2] << 8) | (16 - sprite->data[2])));
            if (sprite->data[2] >= 16)
                sprite->data[0]++;
        }
        break;
    case 2:
        // The ball is hidden before the blend registers are cleared; otherwise it would show again
        // at full strength.
        sprite->invisible = TRUE;
        sprite->data[0] = 3;
        break;
    default:
        // The ball's palette is still fading to white, so the end waits until that is over.
        if (gPaletteFade.active)
            break;
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        sprite->data[0] = 0;
        sprite->callback = BattleAnimObj_SignalEnd;
        break;
    }
}

// Takes two runs: the first puts -1 in word 0 for AnimTask_ThrowBall_WaitAnimObjComplete to see,
// the second destroys the ball.
static void BattleAnimObj_SignalEnd(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[0] = -1;
        return;
    }
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

// The stars count as the master ball's particles, so the last of them frees
// the particle graphics in battle as the particles of a burst do.
static void CreateStarsWhenBallClicks(Sprite *sprite)
{
    // One less than the ball's subpriority; 0 is kept as it is because the byte would wrap to 255.
    u8 subpriority = sprite->subpriority == 0 ? 0 : (u8)(sprite->subpriority - 1);
    LoadBallParticleGfx(BALL_MASTER);
    for (const CaptureStar &star : sCaptureStar)
    {
        u8 id = CreateSprite(&sBallParticlesSpriteTemplates[BALL_MASTER], sprite->x, sprite->y, subpriority);
        if (id == MAX_SPRITES)
            continue;
        Sprite *s = &gSprites[id];
        IncrementBattleParticleCounter();
        // Each star flies a 24-frame arc from the ball to its own offset. InitAnimArcTranslation
        // works from these words, so they are filled in before it is called.
        s->data[0] = 24;
        s->data[2] = (s16)(sprite->x + star.xOffset);
        s->data[4] = (s16)(sprite->y + star.yOffset);
        s->data[5] = star.amplitude;
        InitAnimArcTranslation(s);
        s->callback = SpriteCB_BallCaptureSuccessStar;
        StartSpriteAnim(s, 1);
    }
}

static void SpriteCB_BallCaptureSuccessStar(Sprite *sprite)
{
    // Switching on each run makes the star flicker during its flight.
    sprite->invisible = !sprite->invisible;
    if (TranslateAnimHorizontalArc(sprite))
        DestroyBallOpenAnimationParticle(sprite);
}

// --- Trainer block and ghost dodge ---

static void TrainerBallBlock(Sprite *sprite)
{
    // The flight's offsets become part of the position, so the fall starts from the point where
    // the ball was stopped.
    FoldOffsets(sprite);
    for (int i = 0; i < 6; i++)
        sprite->data[i] = 0;
    sprite->callback = TrainerBallBlock2;
}

static void TrainerBallBlock2(Sprite *sprite)
{
    // Speeds with 8 fraction bits: 6.5 pixels left and 8 down per run. The fraction stays in the
    // low byte, so the leftward moves alternate between 6 and 7.
    sprite->data[1] += 0x680;
    sprite->data[0] += 0x800;
    sprite->x2 -= sprite->data[1] >> 8;
    sprite->y2 += sprite->data[0] >> 8;
    sprite->data[0] &= 0xFF;
    sprite->data[1] &= 0xFF;
    // The throw ends once the ball is below the 160-line screen or more than 8 pixels past its
    // left edge.
    if (sprite->y + sprite->y2 > 160 || sprite->x + sprite->x2 < -8)
        EndThrow(sprite);
}

static void GhostBallDodge(Sprite *sprite)
{
    FoldOffsets(sprite);
    // Sets up a second arc from where the ball is now: 34 frames, 8 pixels to the left and down to
    // y 144.
    sprite->data[0] = 34;
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(sprite->x - 8);
    sprite->data[3] = sprite->y;
    sprite->data[4] = 144;
    sprite->data[5] = 32;
    InitAnimArcTranslation(sprite);
    // The first step is taken here, so the ball doesn't stand still for a frame between the two
    // arcs.
    TranslateAnimVerticalArc(sprite);
    sprite->callback = GhostBallDodge2;
}

static void GhostBallDodge2(Sprite *sprite)
{
    // Ends as soon as the ball is below y 64, even if the arc towards 144 isn't finished.
    if (TranslateAnimVerticalArc(sprite) || sprite->y + sprite->y2 > 64)
        EndThrow(sprite);
}

// Registers the script tasks of this group by function; the other callbacks and tasks here are
// started from code and need no entry.
PC_GAME_FUNC(AnimTask_LoadBallGfx);
PC_GAME_FUNC(AnimTask_FreeBallGfx);
PC_GAME_FUNC(AnimTask_ThrowBall);
PC_GAME_FUNC(AnimTask_ThrowBallSpecial);
PC_GAME_FUNC(AnimTask_IsBallBlockedByTrainerOrDodged);
