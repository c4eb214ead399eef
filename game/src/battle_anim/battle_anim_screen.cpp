// The screen-effect tasks: the air cutter's volley of blades, the speed
// dust, the fake-out window, the hearts and scary-face background overlays
// and the sketch drawn line by line behind the pencil.
#include "battle_anim/battle_anim_screen.h"

#include <cstdlib>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_ghost.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "system/decompress.h"
#include "system/fixed_point.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_SCREEN_ANIMS(EFFECT_ANIM_TABLE)

PC_ASSET_DATA(u32, gBattleAnimBg_AttractGfx, ATTRACT_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBg_AttractPal, ATTRACT_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBg_AttractTilemap, ATTRACT_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_ScaryFaceOpponent, 0x400);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_ScaryFaceContest, 0x400);
// Copied in order into data[0] to data[7] of the speed dust task, so these words set its starting
// counters and flags.
PC_ASSET_DATA(s16, sSpeedDustStartWords, 8);
// Offsets from the attacker's position, used in turn, one per dust sprite.
PC_ASSET_DATA(SpeedDustPos, sSpeedDustPosTable, 4);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

LINKED_EFFECT_TEMPLATE(, gAirWaveProjectileSpriteTemplate, 10003, gOamData_AffineOff_ObjBlend_32x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimAirWaveProjectile);
LINKED_EFFECT_TEMPLATE(, gPencilSpriteTemplate, 10002, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimPencil);
LINKED_EFFECT_TEMPLATE(, gSpeedDustSpriteTemplate, 10207, gOamData_AffineOff_ObjNormal_16x16, sSpeedDustAnimTable.seqs,
                       DUMMY_AFFINES, AnimSpeedDust);

// --- Screen-effect tasks ---

// The task a task-made sprite names in data[slot]; null when none is.
static Task *OwnerTask(const Sprite *sprite, u8 slot)
{
    // A word of -1 becomes 255 in the cast, so the range test is what keeps it from indexing
    // gTasks. Nothing checks that the task still runs, so an owner has to outlive its sprites; the
    // air cutter and speed dust tasks do so by counting them.
    u8 taskId = (u8)sprite->data[slot];
    return taskId < NUM_TASKS ? &gTasks[taskId] : nullptr;
}

// x2 or y2 from an 8.8 distance; bit 0 of the speed word the direction.
static s16 DirectedOffset(s16 distance, s16 speedWord)
{
    // The distance is read as unsigned, so it can grow up to 255 whole pixels. For example, 0x0380
    // is 3 pixels, and an odd speed word turns that into -3.
    s16 pixels = (s16)((u16)distance >> 8);
    return (speedWord & 1) ? (s16)-pixels : pixels;
}

// Holds the blade for its last 30 frames, then takes it off the task's count in data[1]. The task
// waits for that count to reach 0, so the subtraction has to come with the destruction.
static void AnimAirWaveProjectile_Step2(Sprite *sprite)
{
    if (--sprite->data[0] > 0)
        return;
    Task *task = OwnerTask(sprite, 7);
    if (task != nullptr)
        task->data[1]--;
    DestroySprite(sprite);
}

// Second flight, eight frames long. While data[0] is above 4 the speed grows by data[3] and
// data[4], and after that it shrinks by the same amounts. With a gain of a, the speeds are a, 2a,
// 3a, 4a, 3a, 2a, a and 0, which add up to 16a.
static void AnimAirWaveProjectile_Step1(Sprite *sprite)
{
    Task *task = OwnerTask(sprite, 7);
    if (task == nullptr)
    {
        DestroySprite(sprite);
        return;
    }
    if (sprite->data[0] > task->data[5])
    {
        sprite->data[5] = (s16)(sprite->data[5] + sprite->data[3]);
        sprite->data[6] = (s16)(sprite->data[6] + sprite->data[4]);
    }
    else
    {
        sprite->data[5] = (s16)(sprite->data[5] - sprite->data[3]);
        sprite->data[6] = (s16)(sprite->data[6] - sprite->data[4]);
    }
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[5]);
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[6]);
    sprite->x2 = DirectedOffset(sprite->data[1], task->data[7]);
    sprite->y2 = DirectedOffset(sprite->data[2], task->data[8]);
    if (--sprite->data[0] <= 0)
    {
        sprite->data[0] = 30;
        sprite->callback = AnimAirWaveProjectile_Step2;
    }
}

// First flight, at constant speed. The creating task sets data[0] to the frame count and data[7]
// to its own id after making the sprite, so both are ready when this runs. The move comes before
// the test, so a count of n gives n + 1 moves, and a zero or negative count still gives one.
void AnimAirWaveProjectile(Sprite *sprite)
{
    Task *task = OwnerTask(sprite, 7);
    if (task == nullptr)
    {
        DestroySprite(sprite);
        return;
    }
    // Bit 0 of the speed word is the direction, not part of the speed, and is masked off here.
    sprite->data[1] = (s16)(sprite->data[1] + (task->data[7] & ~1));
    sprite->data[2] = (s16)(sprite->data[2] + (task->data[8] & ~1));
    sprite->x2 = DirectedOffset(sprite->data[1], task->data[7]);
    sprite->y2 = DirectedOffset(sprite->data[2], task->data[8]);
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    // The first flight is over: the blades made after this fly a shorter one.
    sprite->data[0] = 8;
    task->data[5] = 4;
    // Folds the offset into the base position, so the second flight can count its distance from 0
    // without a jump.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = sprite->y2 = 0;
    sprite->data[1] = sprite->data[2] = sprite->data[5] = sprite->data[6] = 0;
    s16 dx = (s16)(std::abs(task->data[11] - sprite->x) * 256);
    s16 dy = (s16)(std::abs(task->data[12] - sprite->y) * 256);
    // The gap to the target in 8.8 form is divided by 16 and by 1.75. As the second flight covers
    // 16 times this gain, it crosses the gap divided by 1.75: for 56 pixels, the gain is about 2
    // and the flight about 32 pixels.
    sprite->data[3] = Q_8_8_mul(Q_8_8_mul(dx, Q_8_8_inv(0x1000)), Q_8_8_inv(0x1C0));
    sprite->data[4] = Q_8_8_mul(Q_8_8_mul(dy, Q_8_8_inv(0x1C0)), Q_8_8_inv(0x1000));
    sprite->callback = AnimAirWaveProjectile_Step1;
}

// The ids take one word each from data[13] on, so a higher count would run past data[15].
#define AIR_CUTTER_BLADES 3

// Stays until the last blade has removed itself from the count, because the blades read their
// speeds from this task.
static void AirCutterProjectile_Step2(u8 taskId)
{
    if (gTasks[taskId].data[1] == 0)
        DestroyAnimVisualTask(taskId);
}

// data[13]-data[15] hold the blades' ids, -1 before a blade's turn and
// SPRITE_NONE for one that could not be made (it is not counted alive).
static void AirCutterProjectile_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Tests before it subtracts: a delay of 3 skips three runs and acts on the fourth, and 0 acts
    // at once.
    if (task->data[0]-- > 0)
        return;
    int blade = 0;
    while (blade < AIR_CUTTER_BLADES && task->data[13 + blade] != -1)
        blade++;
    // data[2] is at least 3 and no more than two blades can be counted at this point, so the
    // subpriority stays at 1 or above. Later blades get a lower one while earlier ones are alive.
    u8 id = CreateSprite(&gAirWaveProjectileSpriteTemplate, task->data[9], task->data[10],
                         (u8)(task->data[2] - task->data[1]));
    if (id < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[id];
        // The template is not affine, so the matrix number bits act as flip bits and are set along
        // with the sprite's flip fields.
        if (task->data[4] == 1)
        {
            sprite->hFlip = TRUE;
            sprite->vFlip = TRUE;
            sprite->oam.matrixNum |= OAM_MATRIX_HFLIP | OAM_MATRIX_VFLIP;
        }
        else if (task->data[4] == 2)
        {
            sprite->hFlip = TRUE;
            sprite->oam.matrixNum = OAM_MATRIX_HFLIP;
        }
        // data[6] is half the full flight time, so a time of 20 gives 10 frames. Once a blade has
        // lowered data[5] to 4, the result is 4 - 10 = -6, and the new blade makes only one move
        // before its second flight.
        sprite->data[0] = (s16)(task->data[5] - task->data[6]);
        sprite->data[7] = taskId;
        task->data[1]++;
        PlaySE12WithPanning(147, BattleAnimAdjustPanning(-63));
    }
    // Stored even when no sprite was made, so the turn counts as used and the task still moves on
    // after three tries.
    if (blade < AIR_CUTTER_BLADES)
        task->data[13 + blade] = id;
    task->data[0] = task->data[3];
    if (blade + 1 >= AIR_CUTTER_BLADES)
        task->func = AirCutterProjectile_Step2;
}

// Prepares the shared flight data and mirrors the arguments in place. Contests flip the horizontal
// offset, and an even battler position flips both offsets. In either case bit 0 of argument 2, the
// horizontal direction, flips as well.
void AnimTask_AirCutterProjectile(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 target = gBattleAnimTarget;
    if (IsContest())
    {
        task->data[4] = 2;
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        gBattleAnimArgs[2] ^= 1;
    }
    else if ((gBattlerPositions[target] & 1) == 0)
    {
        task->data[4] = 1;
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
        gBattleAnimArgs[2] ^= 1;
    }
    else
    {
        task->data[4] = 0;
    }
    task->data[9] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
    task->data[10] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
    s16 tx, ty;
    // Aims at the average position when the battler at target ^ 2 can also be seen, otherwise at
    // the target alone.
    if ((gBattleTypeFlags & 1) && IsBattlerSpriteVisible(target ^ 2))
    {
        SetAverageBattlerPositions(target, FALSE, &tx, &ty);
    }
    else
    {
        tx = GetBattlerSpriteCoord(target, BATTLER_COORD_X);
        ty = GetBattlerSpriteCoord(target, BATTLER_COORD_Y);
    }
    task->data[11] = (s16)(tx + gBattleAnimArgs[0]);
    task->data[12] = (s16)(ty + gBattleAnimArgs[1]);
    // Distance divided by speed gives the flight time in frames. At speed 0x400, 4 pixels per
    // frame, 80 pixels take 20 frames. The vertical speed below is the height divided by that
    // time, so both axes finish together: 40 pixels in 20 frames is about 2 per frame.
    task->data[5] = Q_8_8_mul((s16)std::abs(task->data[9] - task->data[11]), Q_8_8_inv((s16)(gBattleAnimArgs[2] & ~1)));
    task->data[6] = Q_8_8_mul(task->data[5], 0x80);
    task->data[7] = gBattleAnimArgs[2];
    task->data[8] = Q_8_8_mul((s16)std::abs(task->data[10] - task->data[12]), Q_8_8_inv(task->data[5]));
    // An odd word means upward, for a start lower on the screen than the target. Clearing the bit
    // otherwise matters because the division may leave it set.
    if (task->data[10] > task->data[12])
        task->data[8] |= 1;
    else
        task->data[8] &= ~1;
    task->data[3] = gBattleAnimArgs[3];
    // Values from 64 up are added to the target's subpriority and smaller ones subtracted: 70
    // gives 6 more, 5 gives 5 less. The floor of 3 leaves room for the blade count taken off
    // later.
    s32 a = gBattleAnimArgs[4] & 0x7F;
    s32 sub = GetBattlerSpriteSubpriority(target);
    s32 base = a >= 64 ? sub + (a - 64) : sub - a;
    task->data[2] = (s16)(base < 3 ? 3 : base);
    task->data[0] = 0;
    task->data[1] = 0;
    for (int blade = 0; blade < AIR_CUTTER_BLADES; blade++)
        task->data[13 + blade] = -1;
    task->func = AirCutterProjectile_Step1;
}

// Copies the blink flag in the task's data[5], so the dust sprites blink together, and lives until
// its animation ends. It then lowers the task word named by its own data[1], which the step
// function sets to 13.
void AnimSpeedDust(Sprite *sprite)
{
    Task *task = OwnerTask(sprite, 0);
    if (task != nullptr)
        sprite->invisible = task->data[5] & 1;
    if (!SpriteAnimDone(sprite))
        return;
    u8 word = (u8)sprite->data[1];
    if (task != nullptr && word < NUM_TASK_DATA)
        task->data[word]--;
    DestroySprite(sprite);
}

// Runs two independent machines per call: data[8] drives the blinking and data[0] the making of
// sprites. The blinking never ends the task; only the second machine does.
static void AnimTask_SpeedDust_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[8])
    {
    case 0:
        // Flips the flag on every second run. From zeroed counters, the 21st flip ends the phase.
        if (++task->data[4] > 1)
        {
            task->data[4] = 0;
            task->data[5] = (s16)((task->data[5] + 1) & 1);
            if (++task->data[6] > 20)
            {
                if (task->data[7] == 0)
                {
                    task->data[6] = 0;
                    task->data[8] = 1;
                }
                else
                {
                    task->data[8] = 2;
                }
            }
        }
        break;
    case 1:
        // Shows the dust steadily for 21 runs, then blinks once more. data[7] marks that second
        // round, after which the dust stays hidden.
        task->data[5] = 0;
        if (++task->data[4] > 20)
        {
            task->data[4] = 0;
            task->data[7] = 1;
            task->data[8] = 0;
        }
        break;
    case 2:
        task->data[5] = 1;
        break;
    }

    if (task->data[0] != 1)
    {
        // One sprite on every fifth run. From zeroed counters, four positions over six rounds make
        // 24 tries.
        if (++task->data[1] > 4)
        {
            task->data[1] = 0;
            u8 id = CreateSprite(&gSpeedDustSpriteTemplate, task->data[14], task->data[15], 0);
            if (id < MAX_SPRITES)
            {
                const SpeedDustPos &pos = sSpeedDustPosTable[task->data[2] & 3];
                gSprites[id].data[0] = taskId;
                gSprites[id].data[1] = 13;
                gSprites[id].x2 = pos.x;
                gSprites[id].y2 = pos.y;
                // Counts only sprites that were made, since each of them subtracts itself once.
                // Counting a failed one would keep the task alive forever.
                task->data[13]++;
            }
            if (++task->data[2] > 3)
            {
                task->data[2] = 0;
                if (++task->data[3] > 5)
                    task->data[0] = 1;
            }
        }
    }
    else if (task->data[13] == 0)
    {
        // The task goes only after the last sprite, which would otherwise lower a word in a task
        // no longer its own.
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_SpeedDust(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Fills data[0] to data[7] only; the words from 8 on are set separately below.
    for (int i = 0; i < 8; i++)
        task->data[i] = sSpeedDustStartWords[i];
    // The position index is taken modulo the table's four entries.
    task->data[2] &= 3;
    task->data[8] = 0;
    task->data[13] = 0;
    task->data[14] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
    task->data[15] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
    task->func = AnimTask_SpeedDust_Step;
}

// Waits with the window closed, blends the chosen palettes fully to white on the fifth run, and on
// the sixth resets the window and blend registers and ends.
static void AnimTask_FakeOut_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (++task->data[10] == 5)
    {
        task->data[11] = 0x88;
        SetGpuReg(REG_OFFSET_BLDCNT, 0x88);
        BlendPalettes(GetBattlePalettesMask(1, 0, 0, 0, 0, 0, 0), 16, 0x7FFF);
    }
    else if (task->data[10] > 5)
    {
        gBattle_WIN0H = 0;
        gBattle_WIN0V = 0;
        SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
        SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        DestroyAnimVisualTask(taskId);
    }
}

// Moves both window edges inward by 13 pixels per run until they meet. From 0 and 240, run 9
// leaves 117 and 123, and run 10 gives 130 and 110, which closes it. The contest width of 152
// closes on run 6.
static void AnimTask_FakeOut_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = (s16)(task->data[0] + 13);
    task->data[1] = (s16)(task->data[1] - 13);
    if (task->data[0] >= task->data[1])
    {
        gBattle_WIN0H = 0;
        task->func = AnimTask_FakeOut_Step2;
    }
    else
    {
        // The left edge belongs in the high byte and the right edge in the low one: 13 and 227
        // give 0x0DE3.
        gBattle_WIN0H = (u16)((task->data[0] << 8) | (task->data[1] & 0xFF));
    }
}

void AnimTask_FakeOut(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The start value has a left edge of 0, so the width alone is the whole register word. It is
    // also kept in data[1] as the right edge to move.
    u16 w = IsContest() ? 152 : 240;
    gBattle_WIN0H = w;
    gBattle_WIN0V = 160;
    SetGpuReg(REG_OFFSET_WIN0H, w);
    SetGpuReg(REG_OFFSET_WIN0V, 160);
    SetGpuReg(REG_OFFSET_WININ, 0x3F1F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
    SetGpuReg(REG_OFFSET_BLDCNT, 0xC8);
    SetGpuReg(REG_OFFSET_BLDY, 16);
    task->data[0] = 0;
    task->data[1] = (s16)w;
    task->data[10] = 0;
    task->func = AnimTask_FakeOut_Step1;
}

// The overlays' words: data[10] the frame counter of a fade step, data[11]
// the first target's weight or the hold's count, data[12] the state.
struct OverlayFade
{
    u8 interval;   // frames per fade step
    u8 top;        // the first target's weight at the top
    u8 hold;       // frames held at the top
};

// The two weights add up to 16, so one picture gives way to the other evenly: a weight of 4 gives
// 0x0C04. It has to stay within 0 to 16, as the fade steps keep it.
static void SetOverlayAlpha(s16 weight)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - weight) << 8) | weight));
}

// Undoes the blending and layer settings of StartOverlay. The overlay's picture is cleared before
// this call, so it does not show up once blending is off.
static void EndOverlay(u8 taskId)
{
    if (!IsContest())
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    DestroyAnimVisualTask(taskId);
}

// States 0-2 of an overlay: fade in, hold, fade out; TRUE once faded out.
static bool8 StepOverlayFade(Task *task, const OverlayFade &fade)
{
    // A fade takes interval * top runs. The hearts overlay needs 4 * 16 = 64 runs in, 141 held and
    // 64 out.
    switch (task->data[12])
    {
    case 0:
        if (++task->data[10] < fade.interval)
            break;
        task->data[10] = 0;
        task->data[11]++;
        SetOverlayAlpha(task->data[11]);
        if (task->data[11] >= fade.top)
        {
            // data[11] now becomes the hold counter and so restarts at 0; state 1 puts the top
            // weight back before the fade out begins.
            task->data[11] = 0;
            task->data[12] = 1;
        }
        break;
    case 1:
        if (++task->data[11] >= fade.hold)
        {
            task->data[11] = fade.top;
            task->data[12] = 2;
        }
        break;
    case 2:
        if (++task->data[10] < fade.interval)
            break;
        task->data[10] = 0;
        task->data[11]--;
        SetOverlayAlpha(task->data[11]);
        if (task->data[11] <= 0)
            task->data[12] = 3;
        break;
    }
    return task->data[12] == 3;
}

// Has to run before the graphics are loaded: 0x1000 gives the overlay a weight of 0, so its tiles
// and colours can arrive unseen. It also clears the three words the fade counts with.
static void StartOverlay(u8 taskId, u8 priority)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F42);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, priority);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, 0);
    if (!IsContest())
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 1);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    Task *task = &gTasks[taskId];
    task->data[10] = task->data[11] = task->data[12] = 0;
}

// Runs the fade, then clears the layer in state 3 and restores the registers one run later, in
// state 4.
static void AnimTask_HeartsBackground_Step(u8 taskId)
{
    static const OverlayFade kFade = {4, 16, 141};
    Task *task = &gTasks[taskId];
    if (task->data[12] < 3)
    {
        StepOverlayFade(task, kFade);
        return;
    }
    if (task->data[12] == 3)
    {
        BattleAnimBgData bg;
        GetBattleAnimBg1Data(&bg);
        InitBattleAnimBg(bg.bgId);
        task->data[12] = 4;
        return;
    }
    EndOverlay(taskId);
}

void AnimTask_HeartsBackground(u8 taskId)
{
    StartOverlay(taskId, 3);
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimBg_AttractTilemap);
    AnimLoadCompressedBgGfx(bg.bgId, gBattleAnimBg_AttractGfx, bg.tilesOffset);
    // The offset counts colours and the size counts bytes: palette 2 starts at colour 32, and 32
    // bytes hold its 16 colours.
    LoadCompressedPalette(gBattleAnimBg_AttractPal, (u16)(bg.paletteId * 16), 32);
    if (IsContest())
        RelocateBattleBgPal(bg.paletteId, bg.bgTilemap, 0, 0);
    gTasks[taskId].func = AnimTask_HeartsBackground_Step;
}

static void AnimTask_ScaryFace_Step(u8 taskId)
{
    // Gives 28 runs in, 21 held and 28 out.
    static const OverlayFade kFade = {2, 14, 21};
    Task *task = &gTasks[taskId];
    if (task->data[12] < 3)
    {
        StepOverlayFade(task, kFade);
        return;
    }
    // Clears both layers and ends in the same run, without the extra state the hearts overlay
    // uses.
    InitBattleAnimBg(1);
    InitBattleAnimBg(2);
    EndOverlay(taskId);
}

// The tilemap depends on where the face is seen: one for contests, written straight to the layer's
// tilemap, and otherwise one for each side the target can be on. Graphics and palette are the same
// for all three.
void AnimTask_ScaryFace(u8 taskId)
{
    StartOverlay(taskId, 1);
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    if (IsContest())
        LZDecompressVram(gBattleAnimBgTilemap_ScaryFaceContest, bg.bgTilemap);
    else if (BattlerOnOpponentSide(gBattleAnimTarget))
        AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimBgTilemap_ScaryFacePlayer);
    else
        AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimBgTilemap_ScaryFaceOpponent);
    AnimLoadCompressedBgGfx(bg.bgId, gBattleAnim_ScaryFaceGfx, bg.tilesOffset);
    LoadCompressedPalette(gBattleAnim_ScaryFacePal, (u16)(bg.paletteId * 16), 32);
    if (IsContest())
        RelocateBattleBgPal(bg.paletteId, bg.bgTilemap, 0, 0);
    gTasks[taskId].func = AnimTask_ScaryFace_Step;
}

// Writes both buffers alike and drops lines off the screen, which occur when the target stands
// close to the top or bottom edge.
static void SetSketchLine(s32 line, s16 value)
{
    if (line < 0 || line >= 160)
        return;
    gScanlineEffectRegBuffers[0][line] = (u16)value;
    gScanlineEffectRegBuffers[1][line] = (u16)value;
}

// After a wait of 21 runs, brings back one line on every fourth run by giving it the plain scroll
// again.
static void AnimTask_SketchDrawCritter_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[4] == 0)
    {
        if (++task->data[5] > 20)
            task->data[4] = 1;
        return;
    }
    if (++task->data[1] <= 3)
        return;
    task->data[1] = 0;
    task->data[2] = (s16)(task->data[3] & 3);
    s32 line = task->data[0] - task->data[3];
    if (task->data[2] == 1)
        line -= 2;
    else if (task->data[2] >= 2)
        line += 1;
    SetSketchLine(line, task->data[6]);
    // Ends after as many lines as the picture is high. The stop returns the layer to its plain
    // scroll, including hidden lines above a shorter picture.
    if (++task->data[3] >= task->data[15])
    {
        gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_SketchDrawCritter(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 target = gBattleAnimTarget;
    task->data[0] = (s16)(GetBattlerYCoordWithElevation(target) + 32);
    // Starts above the limit of 3, so the first line appears on the first run after the wait.
    task->data[1] = 4;
    task->data[2] = task->data[3] = task->data[4] = task->data[5] = 0;
    task->data[15] = GetBattlerSpriteCoordAttr(target, BATTLER_COORD_ATTR_HEIGHT);
    bool8 bg1 = GetBattlerSpriteBGPriorityRank(target) == 1;
    // Keeps the layer's scroll from the start of the effect; the step function restores lines to
    // this value and does not read the layer again.
    task->data[6] = (s16)(bg1 ? gBattle_BG1_X : gBattle_BG2_X);
    // Every line shows the layer as it is, but the picture's 64 lines,
    // which are pushed off screen until the sketch brings them back.
    for (s32 line = 0; line < 160; line++)
    {
        bool8 hidden = line >= task->data[0] - 64 && line <= task->data[0];
        SetSketchLine(line, (s16)(hidden ? task->data[6] + 240 : task->data[6]));
    }
    ScanlineEffectParams params;
    params.dmaDest = bg1 ? &PC_REG16(REG_OFFSET_BG1HOFS) : &PC_REG16(REG_OFFSET_BG2HOFS);
    params.dmaControl = SCANLINE_EFFECT_DMACNT_16BIT;
    params.initState = 1;
    params.unused9 = 0;
    ScanlineEffect_SetParams(params);
    task->func = AnimTask_SketchDrawCritter_Step;
}

// Goes through blinking in, drawing and blinking out. States 0 and 2 share their code and differ
// only in what follows the blinking.
static void AnimPencil_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
    case 2:
        // Blinks for 17 frames, then shows.
        if (++sprite->data[1] & 1)
            sprite->invisible ^= 1;
        if (sprite->data[1] < 17)
            break;
        // The 17 frames contain nine flips, an odd number, so a sprite that began visible would be
        // left hidden without this.
        sprite->invisible = FALSE;
        sprite->data[1] = 0;
        if (sprite->data[0] == 2)
        {
            DestroyAnimSprite(sprite);
            break;
        }
        sprite->data[0] = 1;
        break;
    case 1:
        // Climbs one pixel on every fourth run, the pace at which the sketch task restores lines,
        // and plays a sound after each tenth pixel.
        if (++sprite->data[1] > 3 && sprite->data[2] < sprite->data[5])
        {
            sprite->y--;
            sprite->data[1] = 0;
            sprite->data[2]++;
            if (sprite->data[2] % 10 == 0)
                PlaySE12WithPanning(198, (s8)sprite->data[6]);
        }
        // Swings from side to side by turning the step around past 31. With a step of 16 the
        // offset goes 0, 16, 32, 16, 0, -16, -32, -16 and repeats after eight runs.
        sprite->data[4] = (s16)(sprite->data[4] + sprite->data[3]);
        if (sprite->data[4] > 31)
        {
            sprite->data[4] = (s16)(64 - sprite->data[4]);
            sprite->data[3] = (s16)-sprite->data[3];
        }
        else if (sprite->data[4] < -31)
        {
            sprite->data[4] = (s16)(-64 - sprite->data[4]);
            sprite->data[3] = (s16)-sprite->data[3];
        }
        sprite->x2 = sprite->data[4];
        if (sprite->data[2] >= sprite->data[5])
        {
            // The second blinking counts in data[1] again, so it has to start from 0.
            sprite->data[1] = sprite->data[2] = 0;
            sprite->data[0] = 2;
        }
        break;
    }
}

// Starts left of the target and below its centre, so that the climb passes over the picture from
// the bottom up.
void AnimPencil(Sprite *sprite)
{
    u8 target = gBattleAnimTarget;
    sprite->x = (s16)(GetBattlerSpriteCoord(target, BATTLER_COORD_X) - 16);
    sprite->y = (s16)(GetBattlerYCoordWithElevation(target) + 16);
    sprite->data[0] = sprite->data[1] = sprite->data[2] = 0;
    sprite->data[3] = 16;
    sprite->data[4] = 0;
    // Two pixels more than the picture's height, so the pencil climbs slightly further than the
    // picture is tall.
    sprite->data[5] = (s16)(GetBattlerSpriteCoordAttr(target, BATTLER_COORD_ATTR_HEIGHT) + 2);
    // Worked out once here and reused for each sound during the climb.
    sprite->data[6] = BattleAnimAdjustPanning(63);
    sprite->callback = AnimPencil_Step;
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_AirCutterProjectile);
PC_GAME_FUNC(AnimTask_SpeedDust);
PC_GAME_FUNC(AnimTask_FakeOut);
PC_GAME_FUNC(AnimTask_HeartsBackground);
PC_GAME_FUNC(AnimTask_ScaryFace);
PC_GAME_FUNC(AnimTask_SketchDrawCritter);
