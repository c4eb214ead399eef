// Per-line register effects through the scanline effect: a battler drawn
// on background layer 1 or 2 wavers, flickers out band by band or melts by
// its layer's per-line scroll, and the wave shows only inside a band of
// per-line blend weights. Lines outside the screen are never written.
#include "battle_anim/battle_anim_scanline.h"

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Starts per-line effects by filling lines in both halves of gScanlineEffectRegBuffers and then
// handing one display register to the scanline effect through StartEffect. Three of the tasks then
// swap their func for a step function, while the surf band stays a single state machine in
// data[0]. Progress lives in the task's data words, so the steps keep nothing elsewhere. The waver
// and the band rewrite both buffers; the melt and the surf band refresh only the one Shown picks.
// Filling must come before StartEffect, since the effect reads the buffers from then on.
PC_ASSET_DATA(s16, sAcidArmorStartWords, 4);

#define LINES 160
#define HIDDEN_SHIFT 240
#define SINE_ENTRIES 320

// The line is signed so that a start above the screen, such as -5, is rejected instead of wrapping
// to a large index.
static bool OnScreen(s32 line)
{
    return line >= 0 && line < LINES;
}

static void WriteLine(u16 *buffer, s32 line, u16 value)
{
    if (OnScreen(line))
        buffer[line] = value;
}

// Keeps the two buffers equal on this line, so the result does not depend on which of them
// srcBuffer names.
static void WriteBoth(s32 line, u16 value)
{
    WriteLine(gScanlineEffectRegBuffers[0], line, value);
    WriteLine(gScanlineEffectRegBuffers[1], line, value);
}

// The mask keeps the index at 0 or 1, the only two buffers there are.
static u16 *Shown(void)
{
    return gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
}

// Layer 1 for a battler of background priority rank 1, else layer 2.
static bool OnLayer1(u8 battler)
{
    return GetBattlerSpriteBGPriorityRank(battler) == 1;
}

static u16 LayerX(bool layer1)
{
    return layer1 ? gBattle_BG1_X : gBattle_BG2_X;
}

static u16 LayerY(bool layer1)
{
    return layer1 ? gBattle_BG1_Y : gBattle_BG2_Y;
}

// Takes a register offset and points the transfer at that register. The control word sets how much
// goes out per line: one 16-bit value, or a 32-bit pair for two neighbouring registers.
static void StartEffect(u16 reg, u32 control)
{
    ScanlineEffectParams params;
    params.dmaDest = &PC_REG16(reg);
    params.dmaControl = control;
    params.initState = 1;
    params.unused9 = 0;
    ScanlineEffect_SetParams(params);
}

// Only marks the effect for stopping and leaves the buffers alone; the scanline effect acts on the
// state itself.
static void RequestStop(void)
{
    gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
}

// --- The waver ---

// The table has 320 entries; an angle past them reads the entry 256
// lower, the same point of the wave.
static s16 SineAt(s32 angle)
{
    // For example, 320 becomes 64. A negative angle is not wrapped but gives 0, which means no
    // displacement.
    while (angle >= SINE_ENTRIES)
        angle -= 256;
    return angle < 0 ? 0 : gSineTable[angle];
}

// Redraws the same wave on each run: the angle restarts from data[13], so only the jitter, cycling
// through 0 to 3, makes it shake. After 24 runs it asks for the stop and sets data[0], and the
// task goes away on the following run.
static void Extrasensory_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] != 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    s16 jitter = (s16)(task->data[1] & 3);
    s32 angle = task->data[13];
    for (s32 line = task->data[14]; line <= task->data[15]; line++, angle += task->data[11])
    {
        // The larger the shift, the weaker the wave. Jitter is added away from the centre on both
        // sides, so lines where e is 0 stay still.
        s16 e = (s16)(SineAt(angle) >> task->data[12]);
        s16 value = task->data[10];
        if (e > 0)
            value = (s16)(value + e + jitter);
        else if (e < 0)
            value = (s16)(value + e - jitter);
        WriteBoth(line, (u16)value);
    }
    if (++task->data[1] >= 24)
    {
        RequestStop();
        task->data[0] = 1;
    }
}

void AnimTask_ExtrasensoryDistortion(u8 taskId)
{
    // Each row holds the angle step per line, the right shift and the starting angle. Row 1 starts
    // at 192 and reaches 192 + 64 * 2 = 320 on its last line, which is why SineAt has to wrap.
    static const s16 kVariants[3][3] = {{2, 5, 64}, {2, 5, 192}, {4, 4, 0}};
    Task *task = &gTasks[taskId];
    s16 y = GetBattlerYCoordWithElevation(gBattleAnimTarget);
    // The top is clamped to 0, while a bottom past the screen is left as it is because WriteBoth
    // drops those lines.
    task->data[14] = (s16)(y - 32 < 0 ? 0 : y - 32);
    task->data[15] = (s16)(y + 32);
    u8 variant = gBattleAnimArgs[0] >= 0 && gBattleAnimArgs[0] < 3 ? (u8)gBattleAnimArgs[0] : 0;
    task->data[11] = kVariants[variant][0];
    task->data[12] = kVariants[variant][1];
    task->data[13] = kVariants[variant][2];
    bool layer1 = OnLayer1(gBattleAnimTarget);
    task->data[10] = (s16)LayerX(layer1);
    for (s32 line = task->data[14]; line <= task->data[14] + 64; line++)
        WriteBoth(line, (u16)task->data[10]);
    StartEffect(layer1 ? REG_OFFSET_BG1HOFS : REG_OFFSET_BG2HOFS, SCANLINE_EFFECT_DMACNT_16BIT);
    task->data[0] = 0;
    task->data[1] = 0;
    task->func = Extrasensory_Step;
}

// --- The band ---

static void RapidSpin_Step(u8 taskId)
{
    // Two edges climb from the bottom line data[3] to the top line data[2]. Between data[0] and
    // data[1] the lines flicker; from data[1] down they hold their final value. The task finishes
    // when the lower edge arrives.
    Task *task = &gTasks[taskId];
    if (task->data[5] <= 0)
    {
        // A band that does not shrink would never finish: it shows its
        // final lines at once and ends.
        task->data[1] = task->data[2];
        task->data[15] = 1;
    }
    else
    {
        // Stops the upper edge exactly at the top: from 70 with speed 6 and a top of 67, the
        // result is 67, not 64.
        task->data[0] =
            (s16)(task->data[0] - task->data[5] < task->data[2] ? task->data[2] : task->data[0] - task->data[5]);
        // The lower edge waits eight runs before it follows, which sets the height of the
        // flickering band: at speed 4 it is 32 lines.
        if (task->data[4] > 0)
        {
            task->data[4]--;
        }
        else
        {
            task->data[1] = (s16)(task->data[1] - task->data[5]);
            if (task->data[1] < task->data[2])
            {
                task->data[1] = task->data[2];
                task->data[15] = 1;
            }
        }
    }
    // Swaps between the plain and the shifted scroll on every second run.
    if (++task->data[6] >= 2)
    {
        task->data[6] = 0;
        task->data[7] ^= 1;
    }
    task->data[12] = task->data[7] ? task->data[9] : task->data[8];
    for (s32 line = task->data[0]; line < task->data[1]; line++)
        WriteBoth(line, (u16)task->data[12]);
    for (s32 line = task->data[1]; line <= task->data[3]; line++)
        WriteBoth(line, (u16)task->data[11]);
    // With data[10] zero no stop is requested, so the shifted lines remain in the buffers and the
    // battler stays out of view after the task ends.
    if (task->data[15] != 0)
    {
        if (task->data[10] != 0)
            RequestStop();
        DestroyAnimVisualTask(taskId);
    }
}

// Argument 0 picks the battler, argument 1 the lines climbed per run, and a nonzero argument 2
// makes the battler appear instead of vanish.
void AnimTask_RapinSpinCritterElevation(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 battler = gBattleAnimArgs[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    s16 y = GetBattlerYCoordWithElevation(battler);
    bool layer1 = OnLayer1(battler);
    s16 x = (s16)LayerX(layer1);
    task->data[3] = (s16)(y + 36);
    task->data[0] = task->data[3];
    task->data[1] = task->data[3];
    task->data[2] = (s16)(y - 33 < 0 ? 0 : y - 33);
    task->data[4] = 8;
    task->data[5] = gBattleAnimArgs[1];
    task->data[6] = 0;
    task->data[7] = 0;
    task->data[10] = gBattleAnimArgs[2];
    task->data[8] = x;
    task->data[9] = (s16)(x + HIDDEN_SHIFT);
    task->data[11] = task->data[10] != 0 ? x : (s16)(x + HIDDEN_SHIFT);
    task->data[15] = 0;
    // The lines start in the opposite state to the one they end in, so the climbing edge has
    // something to change.
    u16 opposite = (u16)(task->data[10] != 0 ? x + HIDDEN_SHIFT : x);
    for (s32 line = task->data[2]; line <= task->data[3]; line++)
        WriteBoth(line, opposite);
    StartEffect(layer1 ? REG_OFFSET_BG1HOFS : REG_OFFSET_BG2HOFS, SCANLINE_EFFECT_DMACNT_16BIT);
    task->func = RapidSpin_Step;
}

// --- The melt ---
// Data 0 state, 1 angle, 2 counter, 3 EVA, 4 EVB, 5 battler, 6 stretch,
// 7 sway, 8 sway growth, 13 top line, 14 bottom line, 15 sprite.

static s16 Weight(s16 w)
{
    // Blend weights count sixteenths, so 16 is full strength.
    return (s16)(w < 0 ? 0 : w > 16 ? 16
                                    : w);
}

// EVB goes in the high byte and EVA in the low one: EVA 0 with EVB 16 gives 0x1000.
static void AcidArmor_Alpha(Task *task)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(task->data[4] << 8 | task->data[3]));
}

// Rebuilds the picture from its bottom line upward. Each line has two buffer entries, horizontal
// scroll at the even index and vertical at the odd one.
static void AcidArmor_Melt(Task *task)
{
    bool layer1 = OnLayer1((u8)task->data[5]);
    u16 x = LayerX(layer1), y = LayerY(layer1);
    task->data[1] = (s16)((task->data[1] + 2) & 0xFF);
    // The stretch runs from 32 to 64, so the divisor is never 0 and k falls from 63 to 31. The
    // sway loses t per line, going from data[7] at the bottom to about its negative k lines
    // higher, which slants the picture.
    s16 k = (s16)(2016 / task->data[6]);
    s16 t = (s16)(2 * task->data[7] / k);
    task->data[9] = k;
    task->data[10] = (s16)-t;
    task->data[11] = task->data[7];
    task->data[12] = (s16)(task->data[7] / 32);
    u16 *buffer = Shown();
    s32 s = task->data[7];
    u8 angle = (u8)task->data[1];
    s32 n = 0;
    for (s32 line = task->data[14]; line > task->data[13]; line--, n++)
    {
        if (OnScreen(line))
        {
            buffer[line * 2 + 1] = (u16)(y + n - (task->data[6] * n) / 32);
            buffer[line * 2] = (u16)(x + gSineTable[angle] / 32 + s / 32);
        }
        // Advances for off-screen lines too, so the slant and ripple keep their shape when the
        // bottom lies below the screen.
        s -= t;
        angle = (u8)(angle + 10);
    }
    // Pushes everything above the picture's top line sideways out of view.
    for (s32 line = task->data[13]; line >= 0; line--)
        if (OnScreen(line))
            buffer[line * 2] = (u16)(x + HIDDEN_SHIFT);
}

static void AcidArmor_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        AcidArmor_Melt(task);
        task->data[6]++;
        // The fade starts only once the stretch has reached its end; until then the step just
        // grows the sway.
        if (task->data[6] <= 63)
        {
            task->data[7] = (s16)(task->data[7] + task->data[8]);
            break;
        }
        task->data[6] = 64;
        // Moves one weight per run, in turn.
        task->data[2] ^= 1;
        if (task->data[2])
            task->data[4] = Weight((s16)(task->data[4] + 1));
        else
            task->data[3] = Weight((s16)(task->data[3] - 1));
        AcidArmor_Alpha(task);
        if (task->data[3] == 0 && task->data[4] == 16)
        {
            // The counter served as the toggle and is cleared because the next state counts its 13
            // runs with it.
            task->data[2] = 0;
            task->data[0] = 1;
        }
        break;
    case 1:
        if (++task->data[2] >= 13)
        {
            // The stop falls while EVA is 0 and EVB 16, so the return to the plain scroll happens
            // before state 2 fades the battler back in.
            RequestStop();
            task->data[2] = 0;
            task->data[0] = 2;
        }
        break;
    case 2:
        // From 0 and 16, the 16 moves of each weight take 32 runs.
        task->data[2] ^= 1;
        if (task->data[2])
            task->data[4] = Weight((s16)(task->data[4] - 1));
        else
            task->data[3] = Weight((s16)(task->data[3] + 1));
        AcidArmor_Alpha(task);
        if (task->data[3] == 16 && task->data[4] == 0)
            task->data[0] = 3;
        break;
    default:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_AcidArmor(u8 taskId)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    u8 spriteId = GetAnimBattlerSpriteId(gBattleAnimArgs[0] != 0 ? 1 : 0);
    // Without a sprite the task ends before any register or buffer is touched.
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = sAcidArmorStartWords[0];
    task->data[1] = sAcidArmorStartWords[1];
    task->data[2] = sAcidArmorStartWords[2];
    // The weights stay within 0-16 so the fades reach their ends.
    task->data[3] = Weight(sAcidArmorStartWords[3]);
    task->data[4] = 0;
    task->data[5] = battler;
    task->data[6] = 32;
    task->data[7] = 0;
    // Mirrors the slant for the two sides.
    task->data[8] = (s16)(GetBattlerSide(battler) != B_SIDE_PLAYER ? -24 : 24);
    s16 y = GetBattlerYCoordWithElevation(battler);
    s16 bottom = (s16)(y < 34 ? 66 : y + 32);
    task->data[13] = (s16)(bottom - 66);
    task->data[14] = bottom;
    task->data[15] = spriteId;
    bool layer1 = OnLayer1(battler);
    SetGpuReg(REG_OFFSET_BLDCNT, layer1 ? 0x3F42 : 0x3F44);
    // Both buffers need the plain scroll, because the melt writes only one of them and never
    // touches the lines below the picture.
    for (int b = 0; b < 2; b++)
        for (int line = 0; line < LINES; line++)
        {
            gScanlineEffectRegBuffers[b][line * 2] = LayerX(layer1);
            gScanlineEffectRegBuffers[b][line * 2 + 1] = LayerY(layer1);
        }
    StartEffect(layer1 ? REG_OFFSET_BG1HOFS : REG_OFFSET_BG2HOFS, SCANLINE_EFFECT_DMACNT_32BIT);
    task->func = AcidArmor_Step;
}

// --- The surf band ---
// Data 0 state, 1 value inside, 2 value outside, 3 direction, 4 top and
// 5 bottom of the band, 15 -1 to stop.

static void SurfBand_Fill(Task *task, u16 *buffer)
{
    // The top line belongs to the band and the bottom one does not, so equal edges give an empty
    // band.
    for (s32 line = 0; line < LINES; line++)
        buffer[line] = (u16)(line >= task->data[4] && line < task->data[5] ? task->data[1] : task->data[2]);
}

// Whoever creates the task must set data[1] to data[5] and start data[0] at 0, since nothing here
// does. Later, data[15] has to be set to -1 from outside to end it.
void AnimTask_SurfWaveScanlineEffect(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        SurfBand_Fill(task, gScanlineEffectRegBuffers[0]);
        SurfBand_Fill(task, gScanlineEffectRegBuffers[1]);
        StartEffect(REG_OFFSET_BLDALPHA, SCANLINE_EFFECT_DMACNT_16BIT);
        task->data[0] = 1;
        break;
    case 1:
        // A nonzero direction lowers the bottom edge until it reaches 112. Zero raises the top
        // edge, which jumps to 0 once it falls below 2.
        if (task->data[3] != 0)
        {
            if (++task->data[5] > 111)
                task->data[0] = 2;
        }
        else if (--task->data[4] < 2)
        {
            task->data[4] = 0;
            task->data[0] = 2;
        }
        SurfBand_Fill(task, Shown());
        break;
    default:
        // Goes on refilling after the band has stopped moving, until the -1 arrives; the effect is
        // then stopped directly, not by request.
        SurfBand_Fill(task, Shown());
        if (task->data[15] == -1)
        {
            ScanlineEffect_Stop();
            DestroyTask(taskId);
        }
        break;
    }
}

PC_GAME_FUNC(AnimTask_ExtrasensoryDistortion);
PC_GAME_FUNC(AnimTask_RapinSpinCritterElevation);
PC_GAME_FUNC(AnimTask_AcidArmor);
PC_GAME_FUNC(AnimTask_SurfWaveScanlineEffect);
