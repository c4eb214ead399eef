// Battle transitions that work on the field picture line by line: blur,
// swirl, shuffle, ripple, the wavy curtain, slice, white bars and the black
// spiral; and the services every transition's main task shares.
#include <cstring>

#include "battle_scene/battle_transition_effects.h"
#include "constants/display.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "overworld/field_camera.h"
#include "system/main.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// A transition here is a table of state functions that RunTransitionStates steps through using the
// task's data[0]. The main state computes one value per screen line into a line buffer, and the
// vertical blank callback copies it to a second buffer when vblankDma allows. A horizontal blank
// callback or DMA channel 0 then feeds that second buffer to the scroll, window or brightness
// registers line by line. The spiral uses the two buffers the other way round, and the blur needs
// no line data. All of them share sTransitionData, which must be allocated before they run, and
// finish through EndTransition, which leaves the screen black.
PC_ASSET_DATA(s16, sSpiral_AngleData, SPIRAL_ANGLE_STEPS);
PC_ASSET_DATA(s16, sWhiteBarsFade_StartDelays, WHITE_BARS_COUNT);

#define BGCNT_MOSAIC_BIT 0x0040
#define LINE_COUNT TRANSITION_LINES

#define tState data[0]

// --- Shared ---

void RunTransitionStates(u8 taskId, const TransitionStateFunc *states, u16 count)
{
    Task *task = &gTasks[taskId];
    while (task->isActive && task->tState >= 0 && task->tState < (s16)count && states[task->tState](task))
        ;
}

// Besides fetching the camera offsets this sets vblankDma to FALSE, so nothing is copied until a
// main state has filled its first frame. It has to come before any field of the record is set.
void ResetTransitionData(void)
{
    memset(sTransitionData, 0, sizeof(TransitionData));
    FieldCameraGetPixelOffsetAtGround(&sTransitionData->cameraX, &sTransitionData->cameraY);
}

void CopyTransitionLinesIfReady(u16 entries)
{
    // Buffer 0 is the one being written and buffer 1 the one on display. The flag is FALSE while a
    // main state rewrites buffer 0, so a blank that comes in the middle keeps the previous frame.
    // The count is in 16 bit entries, hence the factor 2.
    if (sTransitionData->vblankDma)
        DmaCopy16(3, gScanlineEffectRegBuffers[0], gScanlineEffectRegBuffers[1], entries * 2);
}

void StartTransitionLineDma(const u16 *src, u16 regOffset, bool8 wide)
{
    DmaStop(0);
    SetGpuReg((u8)regOffset, src[0]);
    if (wide)
    {
        SetGpuReg((u8)(regOffset + 2), src[1]);
        DmaSet(0, src + 2, &gPcIo[regOffset], TRANSITION_DMA_32BIT);
    }
    else
    {
        DmaSet(0, src + 1, &gPcIo[regOffset], TRANSITION_DMA_16BIT);
    }
}

// Stops the line effects before the palette goes black. The record is not freed here, so states
// that still write vblankDma after this call write to valid memory; IsBattleTransitionDone frees
// it later.
void EndTransition(u8 taskId)
{
    DmaStop(0);
    SetHBlankCallback(nullptr);
    SetVBlankCallback(VBlankCB_BattleTransition);
    FadeScreenBlack();
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
}

// The line the next horizontal blank leads into, or LINE_COUNT past the screen.
static u16 NextLine(void)
{
    u16 next = (u16)((REG_VCOUNT & 0xFF) + 1);
    return next < LINE_COUNT ? next : (u16)LINE_COUNT;
}

// During a line: straight into the registers.
static void SetBgOffsets123(u16 firstReg, u16 value)
{
    // The same register of BG1, BG2 and BG3 lies 4 bytes apart. BG0 is not touched.
    PC_REG16(firstReg) = value;
    PC_REG16(firstReg + 4) = value;
    PC_REG16(firstReg + 8) = value;
}

// Line 0's value, from the vertical blank: through the register buffer, so
// that it wins over what the field queued for these registers this frame.
static void SetFirstLineBgOffsets123(u16 firstReg, u16 value)
{
    SetGpuReg((u8)firstReg, value);
    SetGpuReg((u8)(firstReg + 4), value);
    SetGpuReg((u8)(firstReg + 8), value);
}

// --- Blur ---

#define tDelay data[1]
#define tMosaicStep data[2]

static bool8 Blur_Init(Task *task)
{
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    SetGpuRegBits(REG_OFFSET_BG1CNT, BGCNT_MOSAIC_BIT);
    SetGpuRegBits(REG_OFFSET_BG2CNT, BGCNT_MOSAIC_BIT);
    SetGpuRegBits(REG_OFFSET_BG3CNT, BGCNT_MOSAIC_BIT);
    task->tState++;
    return TRUE;
}

// A step is made every third frame: one acts and two count down. The fade to black starts at step
// 10 and overlaps with the last steps.
static bool8 Blur_Main(Task *task)
{
    if (task->tDelay != 0)
    {
        task->tDelay--;
        return FALSE;
    }
    task->tDelay = 2;
    if (++task->tMosaicStep == 10)
        BeginNormalPaletteFade(PALETTES_ALL, -1, 0, 16, RGB_BLACK);
    // Multiplying by 0x11 puts the same size into both halves of the byte, horizontal and
    // vertical: step 10 gives 0xAA. Step 15 is the last, so the mask does not wrap the size back
    // to 0.
    SetGpuReg(REG_OFFSET_MOSAIC, (u16)((task->tMosaicStep & 15) * 0x11));
    if (task->tMosaicStep > 14)
        task->tState++;
    return FALSE;
}

static bool8 Blur_End(Task *task)
{
    if (!gPaletteFade.active)
        EndTransition(FindTaskIdByFunc(Task_Blur));
    (void)task;
    return FALSE;
}

#undef tDelay
#undef tMosaicStep

static const TransitionStateFunc sBlur_Funcs[] = {Blur_Init, Blur_Main, Blur_End};

void Task_Blur(u8 taskId) { RunTransitionStates(taskId, sBlur_Funcs, ARRAY_COUNT(sBlur_Funcs)); }

// --- Swirl and Shuffle ---

#define tSinIndex data[1]
#define tAmplitude data[2]

static void VBlankCB_Swirl(void)
{
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetFirstLineBgOffsets123(REG_OFFSET_BG1HOFS, gScanlineEffectRegBuffers[1][0]);
}

static void HBlankCB_Swirl(void)
{
    u16 line = NextLine();
    if (line < LINE_COUNT)
        SetBgOffsets123(REG_OFFSET_BG1HOFS, gScanlineEffectRegBuffers[1][line]);
}

static void VBlankCB_Shuffle(void)
{
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetFirstLineBgOffsets123(REG_OFFSET_BG1VOFS, gScanlineEffectRegBuffers[1][0]);
}

static void HBlankCB_Shuffle(void)
{
    u16 line = NextLine();
    if (line < LINE_COUNT)
        SetBgOffsets123(REG_OFFSET_BG1VOFS, gScanlineEffectRegBuffers[1][line]);
}

static void FillLines(u16 *buffer, u16 value, u16 count)
{
    for (u16 i = 0; i < count; i++)
        buffer[i] = value;
}

// Resets the record first, because the callers fill buffer 1 from the camera offsets right
// afterwards. The optional fade also sets how long the effect lasts, as the swirl and the shuffle
// end when it is over.
static void StartWaveOnField(IntrCallback vblank, IntrCallback hblank, u16 interrupts, bool8 fade)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    if (fade)
        BeginNormalPaletteFade(PALETTES_ALL, 4, 0, 16, RGB_BLACK);
    SetVBlankCallback(vblank);
    SetHBlankCallback(hblank);
    EnableInterrupts(interrupts);
}

static bool8 Swirl_Init(Task *task)
{
    StartWaveOnField(VBlankCB_Swirl, HBlankCB_Swirl, INTR_FLAG_VBLANK | INTR_FLAG_HBLANK,
                     TRUE);
    // An unbent picture at the camera's offset, shown until the first wave has been copied.
    FillLines(gScanlineEffectRegBuffers[1], (u16)sTransitionData->cameraX, LINE_COUNT);
    task->tState++;
    return FALSE;
}

// Runs once a frame until the fade ends. The phase moves by 4 and the amplitude grows by 8 pixels
// without a limit: the third call uses phase 12 and amplitude 24.
static bool8 Swirl_End(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    task->tSinIndex = (s16)(task->tSinIndex + 4);
    task->tAmplitude = (s16)(task->tAmplitude + 8);
    SetSinWave((s16 *)gScanlineEffectRegBuffers[0], sTransitionData->cameraX, task->tSinIndex, 2, task->tAmplitude,
               LINE_COUNT);
    // The state index is not advanced; EndTransition destroys the task found by its function.
    if (!gPaletteFade.active)
        EndTransition(FindTaskIdByFunc(Task_Swirl));
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static const TransitionStateFunc sSwirl_Funcs[] = {Swirl_Init, Swirl_End};

void Task_Swirl(u8 taskId) { RunTransitionStates(taskId, sSwirl_Funcs, ARRAY_COUNT(sSwirl_Funcs)); }

#undef tSinIndex
#undef tAmplitude
#define tSinVal data[1]
#define tAmplitudeVal data[2]

static bool8 Shuffle_Init(Task *task)
{
    StartWaveOnField(VBlankCB_Shuffle, HBlankCB_Shuffle, INTR_FLAG_VBLANK | INTR_FLAG_HBLANK, TRUE);
    FillLines(gScanlineEffectRegBuffers[1], (u16)sTransitionData->cameraY, LINE_COUNT);
    task->tState++;
    return FALSE;
}

// Line i = cameraY + Sin(((v + step * i) / 256) & 0xFF, a / 256), v kept as
// an unsigned 8.8 value that wraps.
static void WriteVerticalWave(u16 value, u16 step, s16 amplitude)
{
    u16 *lines = gScanlineEffectRegBuffers[0];
    // The value is unsigned so that dividing by 256 yields 0 to 255 and the wrap at 65536 falls on
    // a full wave. A step of 4224 is 16.5 table steps a line, about 15 lines to a wave.
    for (u16 i = 0; i < LINE_COUNT; i++, value = (u16)(value + step))
        lines[i] = (u16)(sTransitionData->cameraY + Sin((s16)((value / 256) & 0xFF), amplitude));
}

// Phase and amplitude are read before they are advanced, so the first frame has amplitude 0. The
// amplitude gains 384 / 256 = 1.5 pixels a frame. The phase advances by the same 4224 as one line,
// so the pattern moves up by one line a frame.
static bool8 Shuffle_End(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    u16 value = (u16)task->tSinVal;
    s16 amplitude = (s16)(task->tAmplitudeVal >> 8);
    task->tSinVal = (s16)(task->tSinVal + 4224);
    task->tAmplitudeVal = (s16)(task->tAmplitudeVal + 384);
    WriteVerticalWave(value, 4224, amplitude);
    if (!gPaletteFade.active)
        EndTransition(FindTaskIdByFunc(Task_Shuffle));
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static const TransitionStateFunc sShuffle_Funcs[] = {Shuffle_Init, Shuffle_End};

void Task_Shuffle(u8 taskId) { RunTransitionStates(taskId, sShuffle_Funcs, ARRAY_COUNT(sShuffle_Funcs)); }

// --- Ripple ---

#define tRippleFrames data[3]
#define tFadeStarted data[4]

static void VBlankCB_Ripple(void)
{
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetFirstLineBgOffsets123(REG_OFFSET_BG1VOFS, gScanlineEffectRegBuffers[1][0]);
}

static bool8 Ripple_Init(Task *task)
{
    StartWaveOnField(VBlankCB_Ripple, HBlankCB_Shuffle, INTR_FLAG_HBLANK, FALSE);
    FillLines(gScanlineEffectRegBuffers[1], (u16)sTransitionData->cameraY, LINE_COUNT);
    task->tState++;
    return TRUE;
}

static bool8 Ripple_Main(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    u16 value = (u16)task->tSinVal;
    s16 amplitude = (s16)(task->tAmplitudeVal >> 8);
    task->tSinVal = (s16)(task->tSinVal + 0x400);
    // Growth stops once the value passes 0x1FFF: 22 steps of 384 make 8448, an amplitude of 33
    // pixels.
    if (task->tAmplitudeVal <= 0x1FFF)
        task->tAmplitudeVal = (s16)(task->tAmplitudeVal + 384);
    // 384 is 1.5 table steps a line, so the 160 lines cover 240 of 256 steps, nearly one long
    // wave.
    WriteVerticalWave(value, 384, amplitude);
    // True on the 41st call alone, so the fade is started once.
    if (task->tRippleFrames++ == 40)
    {
        task->tFadeStarted = TRUE;
        BeginNormalPaletteFade(PALETTES_ALL, -8, 0, 16, RGB_BLACK);
    }
    // No fade is active before the 41st call either, so without tFadeStarted the transition would
    // end on its first frame.
    if (task->tFadeStarted && !gPaletteFade.active)
        EndTransition(FindTaskIdByFunc(Task_Ripple));
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

#undef tRippleFrames
#undef tFadeStarted
#undef tSinVal
#undef tAmplitudeVal

static const TransitionStateFunc sRipple_Funcs[] = {Ripple_Init, Ripple_Main};

void Task_Ripple(u8 taskId) { RunTransitionStates(taskId, sRipple_Funcs, ARRAY_COUNT(sRipple_Funcs)); }

// --- Wave ---

#define tCurtainX data[1]
#define tSinIndex data[2]

// The window settings come from the record and the horizontal edges from buffer 1, so the copy has
// to precede the DMA start.
static void VBlankCB_Wave(void)
{
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
    StartTransitionLineDma(gScanlineEffectRegBuffers[1], REG_OFFSET_WIN0H, FALSE);
}

static bool8 Wave_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    sTransitionData->winIn = 0x3F;
    sTransitionData->winOut = 0;
    sTransitionData->win0V = DISPLAY_HEIGHT;
    // Left edge 0 and right edge 0xF2, past the 240 pixels: the window covers full lines and the
    // picture is whole at the start.
    FillLines(gScanlineEffectRegBuffers[1], 0x00F2, LINE_COUNT);
    SetVBlankCallback(VBlankCB_Wave);
    task->tState++;
    return TRUE;
}

// The window's left edge moves right by 8 a frame with a sine of 40 pixels on it, and what lies
// left of it goes black. A wave is 64 lines long. The state ends when no line is left of 240,
// which takes a base of 280, about 35 frames.
static bool8 Wave_Main(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    s16 index = task->tSinIndex;
    task->tSinIndex = (s16)(task->tSinIndex + 16);
    task->tCurtainX = (s16)(task->tCurtainX + 8);
    bool8 passed = TRUE;
    u16 *lines = gScanlineEffectRegBuffers[0];
    for (u16 i = 0; i < LINE_COUNT; i++)
    {
        s32 x = task->tCurtainX + Sin((s16)((index + 4 * i) & 0xFF), 40);
        // Tested before the clamp; x is kept in 32 bits and limited to 0 to 240 so that it fits
        // the upper byte of the entry.
        if (x < DISPLAY_WIDTH)
            passed = FALSE;
        if (x < 0)
            x = 0;
        if (x > DISPLAY_WIDTH)
            x = DISPLAY_WIDTH;
        lines[i] = (u16)(x << 8 | 241);
    }
    if (passed)
        task->tState++;
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 Wave_End(Task *task)
{
    (void)task;
    EndTransition(FindTaskIdByFunc(Task_Wave));
    return FALSE;
}

#undef tCurtainX
#undef tSinIndex

static const TransitionStateFunc sWave_Funcs[] = {Wave_Init, Wave_Main, Wave_End};

void Task_Wave(u8 taskId) { RunTransitionStates(taskId, sWave_Funcs, ARRAY_COUNT(sWave_Funcs)); }

// --- Slice ---

#define tDistance data[1]
#define tSpeed data[2]
#define tAccel data[3]

static void VBlankCB_Slice(void)
{
    VBlankCB_BattleTransition();
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
    // Copies more than one screen of entries: the scroll offsets fill entries 0 to 159 and the
    // window ranges start at LINE_COUNT. The offsets go out by HBlankCB_Swirl and the ranges by
    // DMA.
    CopyTransitionLinesIfReady(TRANSITION_LINE_BLOCKS);
    SetFirstLineBgOffsets123(REG_OFFSET_BG1HOFS, gScanlineEffectRegBuffers[1][0]);
    StartTransitionLineDma(&gScanlineEffectRegBuffers[1][LINE_COUNT], REG_OFFSET_WIN0H, FALSE);
}

static bool8 Slice_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    task->tDistance = 0;
    task->tSpeed = 256;
    task->tAccel = 1;
    sTransitionData->winIn = 0x3F;
    sTransitionData->winOut = 0;
    sTransitionData->win0V = DISPLAY_HEIGHT;
    FillLines(gScanlineEffectRegBuffers[1], (u16)sTransitionData->cameraX, LINE_COUNT);
    FillLines(&gScanlineEffectRegBuffers[1][LINE_COUNT], DISPLAY_WIDTH, LINE_COUNT);
    SetHBlankCallback(HBlankCB_Swirl);
    SetVBlankCallback(VBlankCB_Slice);
    EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_HBLANK);
    task->tState++;
    return TRUE;
}

// Odd lines slide left and even lines right by the same distance, and the window range follows the
// picture so that the uncovered part stays outside it. At a distance of 100 an odd line shows 0 to
// 140 and an even one 100 to the right border.
static bool8 Slice_Main(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    // The speed is in 1/256 pixel: 256 moves 1 pixel in the first frame. The acceleration doubles
    // from 1 up to 128 and the speed stops growing once it reaches 4096, 16 pixels a frame.
    task->tDistance = (s16)(task->tDistance + (task->tSpeed >> 8));
    if (task->tDistance > DISPLAY_WIDTH)
        task->tDistance = DISPLAY_WIDTH;
    if (task->tSpeed <= 4095)
        task->tSpeed = (s16)(task->tSpeed + task->tAccel);
    if (task->tAccel <= 127)
        task->tAccel = (s16)(task->tAccel * 2);
    u16 *offsets = gScanlineEffectRegBuffers[0];
    u16 *ranges = &gScanlineEffectRegBuffers[0][LINE_COUNT];
    for (u16 i = 0; i < LINE_COUNT; i++)
    {
        if (i & 1)
        {
            offsets[i] = (u16)(sTransitionData->cameraX + task->tDistance);
            ranges[i] = (u16)(DISPLAY_WIDTH - task->tDistance);
        }
        else
        {
            offsets[i] = (u16)(sTransitionData->cameraX - task->tDistance);
            ranges[i] = (u16)(task->tDistance << 8 | 241);
        }
    }
    // The distance is capped at 240, so this holds from the frame on which the last line has left
    // the screen. Slice_End runs a frame later, when that frame has been copied.
    if (task->tDistance > 239)
        task->tState++;
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 Slice_End(Task *task)
{
    (void)task;
    EndTransition(FindTaskIdByFunc(Task_Slice));
    return FALSE;
}

#undef tDistance
#undef tSpeed
#undef tAccel

static const TransitionStateFunc sSlice_Funcs[] = {Slice_Init, Slice_Main, Slice_End};

void Task_Slice(u8 taskId) { RunTransitionStates(taskId, sSlice_Funcs, ARRAY_COUNT(sSlice_Funcs)); }

// --- White bars ---

#define sFade data[0]
#define sFinished data[1]
#define sDelay data[5]
#define sIsLastBar data[6]

#define WHITE_BAR_HEIGHT 27
#define LAST_WHITE_BAR_HEIGHT 25
// The fade is kept in 1/256 steps: 0x1000 >> 8 = 16, the highest brightness the register uses.
#define FULL_BRIGHT 0x1000

static void VBlankCB_WhiteBarsFade(void)
{
    VBlankCB_BattleTransition();
    SetGpuReg(REG_OFFSET_BLDCNT, sTransitionData->bldCnt);
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
    CopyTransitionLinesIfReady(TRANSITION_LINE_BLOCKS);
    SetGpuReg(REG_OFFSET_BLDY, gScanlineEffectRegBuffers[1][0]);
    StartTransitionLineDma(&gScanlineEffectRegBuffers[1][LINE_COUNT], REG_OFFSET_WIN0H, FALSE);
}

static void HBlankCB_WhiteBarsFade(void)
{
    u16 line = NextLine();
    if (line < LINE_COUNT)
        PC_REG16(REG_OFFSET_BLDY) = gScanlineEffectRegBuffers[1][line];
}

static void VBlankCB_WhiteBarsFade_Blend(void)
{
    VBlankCB_BattleTransition();
    SetGpuReg(REG_OFFSET_BLDY, sTransitionData->bldY);
    SetGpuReg(REG_OFFSET_BLDCNT, sTransitionData->bldCnt);
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0H, sTransitionData->win0H);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
}

// An invisible sprite serves as a bar's state: y is its first line, x the right edge of the window
// on its lines and sFade their brightness. After its delay x goes from 240 to 0 in 10 frames and
// the fade reaches full in 22, so the fade decides when the bar is finished.
static void SpriteCB_WhiteBarFade(Sprite *sprite)
{
    if (sprite->sDelay != 0)
    {
        sprite->sDelay--;
        // The last bar releases the copy even while it waits, so the lines of the bars that are
        // already moving reach the screen.
        if (sprite->sIsLastBar)
            sTransitionData->vblankDma = TRUE;
        return;
    }
    u16 height = sprite->sIsLastBar ? LAST_WHITE_BAR_HEIGHT : WHITE_BAR_HEIGHT;
    for (u16 i = 0; i < height; i++)
    {
        s32 line = sprite->y + i;
        // Lines of a bar that lie off the screen are skipped; they would otherwise land in the
        // window half of the buffer or beyond it.
        if (line < 0 || line >= LINE_COUNT)
            continue;
        gScanlineEffectRegBuffers[0][line] = (u16)(sprite->sFade >> 8);
        gScanlineEffectRegBuffers[0][LINE_COUNT + line] = (u8)sprite->x;
    }
    // Tested after the lines are written and before the values advance, so the final state is in
    // the buffer before the bar may go.
    if (sprite->x == 0 && sprite->sFade == FULL_BRIGHT)
        sprite->sFinished = TRUE;
    sprite->x = (s16)(sprite->x - 24);
    if (sprite->x < 0)
        sprite->x = 0;
    sprite->sFade = (s16)(sprite->sFade + 192);
    if (sprite->sFade > FULL_BRIGHT)
        sprite->sFade = FULL_BRIGHT;
    if (sprite->sIsLastBar)
        sTransitionData->vblankDma = TRUE;
    // The other bars are destroyed as soon as they finish. The last one also waits until the rest
    // have been counted, so it is the one that brings the counter to WHITE_BARS_COUNT.
    if (sprite->sFinished && (!sprite->sIsLastBar || sTransitionData->counter >= WHITE_BARS_COUNT - 1))
    {
        sTransitionData->counter++;
        DestroySprite(sprite);
    }
}

static bool8 WhiteBarsFade_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    sTransitionData->bldCnt = 0xBF;
    sTransitionData->bldY = 0;
    sTransitionData->winIn = 0x1E;
    sTransitionData->winOut = 0x3F;
    sTransitionData->win0V = DISPLAY_HEIGHT;
    FillLines(gScanlineEffectRegBuffers[1], 0, LINE_COUNT);
    // Brightness 0 and a window from 0 to 240 on all lines: nothing is brightened until a bar
    // draws.
    FillLines(&gScanlineEffectRegBuffers[1][LINE_COUNT], 0x00F0, LINE_COUNT);
    SetHBlankCallback(HBlankCB_WhiteBarsFade);
    SetVBlankCallback(VBlankCB_WhiteBarsFade);
    EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_HBLANK);
    task->tState++;
    return TRUE;
}

static bool8 WhiteBarsFade_StartBars(Task *task)
{
    for (u16 i = 0; i < WHITE_BARS_COUNT; i++)
    {
        u8 spriteId = CreateInvisibleSprite(SpriteCB_WhiteBarFade);
        if (spriteId == MAX_SPRITES)
        {
            // No sprite for it: the bar counts as finished.
            sTransitionData->counter++;
            continue;
        }
        Sprite *bar = &gSprites[spriteId];
        bar->x = DISPLAY_WIDTH;
        bar->y = (s16)(WHITE_BAR_HEIGHT * i);
        // The bar's fade and finished flag are not set here, so they must be 0 in a new sprite.
        bar->sDelay = sWhiteBarsFade_StartDelays[i];
        bar->sIsLastBar = (i == WHITE_BARS_COUNT - 1);
    }
    task->tState++;
    return FALSE;
}

static bool8 WhiteBarsFade_WaitBars(Task *task)
{
    if (sTransitionData->counter > WHITE_BARS_COUNT - 1)
    {
        // Turns the palettes themselves white, since the next state sets the brightness back to 0
        // and the picture would show again.
        BlendPalettes(PALETTES_ALL, 16, RGB_WHITE);
        task->tState++;
    }
    return FALSE;
}

// The callbacks are taken away while the record changes, so no blank sees a mix of old and new
// values. From here the window and the brightness are the same for the whole screen and no line
// DMA is started.
static bool8 WhiteBarsFade_BlendToBlack(Task *task)
{
    DmaStop(0);
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    sTransitionData->win0H = DISPLAY_WIDTH;
    sTransitionData->bldY = 0;
    sTransitionData->bldCnt = 0xFF;
    sTransitionData->winIn = 0x3F;
    // The counter changes its use, from bars finished to a brightness in 1/256 steps.
    sTransitionData->counter = 0;
    SetVBlankCallback(VBlankCB_WhiteBarsFade_Blend);
    task->tState++;
    return FALSE;
}

static bool8 WhiteBarsFade_End(Task *task)
{
    (void)task;
    // 480 is 1.875 levels a frame. The ninth call gives 4320 >> 8 = 16 and the tenth 4800 >> 8 =
    // 18, which ends the transition.
    sTransitionData->counter = (s16)(sTransitionData->counter + 480);
    sTransitionData->bldY = (u16)(sTransitionData->counter >> 8);
    if (sTransitionData->bldY > 16)
    {
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        EndTransition(FindTaskIdByFunc(Task_WhiteBarsFade));
    }
    return FALSE;
}

#undef sFade
#undef sFinished
#undef sDelay
#undef sIsLastBar

static const TransitionStateFunc sWhiteBarsFade_Funcs[] = {
    WhiteBarsFade_Init, WhiteBarsFade_StartBars, WhiteBarsFade_WaitBars, WhiteBarsFade_BlendToBlack,
    WhiteBarsFade_End,
};

void Task_WhiteBarsFade(u8 taskId)
{
    RunTransitionStates(taskId, sWhiteBarsFade_Funcs, ARRAY_COUNT(sWhiteBarsFade_Funcs));
}

// --- Spiral ---

#define tAngleStep data[1]
#define tRadius data[2]

#define SPIRAL_CENTRE_X 120
#define SPIRAL_CENTRE_Y 80
#define SPIRAL_RING 32
#define SPIRAL_FULL_TURN 16

static s16 ClampTo(s32 value, s32 lo, s32 hi)
{
    return (s16)(value < lo ? lo : value > hi ? hi : value);
}

// The vertical range of a window that holds a disc of radius r + 32.
static u16 SpiralVerticalRange(s16 radius)
{
    s32 top = 48 - radius;
    s32 bottom = radius + 112;
    return (u16)((top < 0 ? 0 : top) << 8 | (bottom > 255 ? 255 : bottom));
}

// Works out the left and right edge of a spiral arm on each line and stores them as one window's
// ranges in buffer 1. deltaAngleMax counts sixteenths of a turn, so the loop makes 16 angle steps
// for each. The radius grows by 1 every 8 steps, or 32 in a full turn, which is why one turn joins
// on to the next ring.
static void Spiral_UpdateFrame(s16 initRadius, s16 deltaAngleMax, u8 window)
{
    u16 left[LINE_COUNT];
    u16 right[LINE_COUNT];
    // Both edges at the centre make a window of no width. With deltaAngleMax 0 nothing is drawn
    // over this, and such a call empties the window.
    for (u16 i = 0; i < LINE_COUNT; i++)
        left[i] = right[i] = SPIRAL_CENTRE_X;

    for (s32 i = 0; i < 16 * deltaAngleMax; i++)
    {
        s16 a = (s16)(i & 0xFF);
        s16 r = (s16)(initRadius + a / 8);
        s16 rNext = (s16)(initRadius + (a + 1) / 8);
        s16 sin = Sin(a, r);
        s16 sinNext = Sin((s16)((a + 1) & 0xFF), rNext);
        if ((sin > 80 && sinNext > 80) || (sin < -79 && sinNext < -79))
            continue;
        s32 unclampedX = SPIRAL_CENTRE_X + Cos(a, r);
        s16 x = ClampTo(unclampedX, 0, 255);
        s16 y = ClampTo(SPIRAL_CENTRE_Y - sin, 0, LINE_COUNT - 1);
        s16 xNext = ClampTo(SPIRAL_CENTRE_X + Cos((s16)((a + 1) & 0xFF), rNext), 0, 255);
        s16 yNext = ClampTo(SPIRAL_CENTRE_Y - sinNext, 0, LINE_COUNT - 1);
        // The first and last quarter of a turn are right of the centre and set right edges; the
        // two between set left edges.
        u16 *edges = (a <= 63 || a >= 192) ? right : left;
        edges[y] = (u16)x;
        u16 fill = (u16)x;
        // The lines between this point and the next take an edge one pixel nearer to the next
        // point. The tests on the unclamped value keep the result within a byte.
        if (xNext - x > 1 && unclampedX <= 254)
            fill = (u16)(x + 1);
        else if (xNext - x < -1 && unclampedX > 1)
            fill = (u16)(x - 1);
        if (yNext > y)
            for (s16 line = (s16)(y + 1); line <= yNext; line++)
                edges[line] = fill;
        else if (yNext < y)
            for (s16 line = yNext; line < y; line++)
                edges[line] = fill;
    }

    // The end of an unfinished arm is cut along a straight line through the centre. At a multiple
    // of 4 the arm ends on an axis and needs no slanted cut; the range test keeps the index inside
    // the angle table.
    if (window == 1 && deltaAngleMax % 4 != 0 && deltaAngleMax > 0 && deltaAngleMax < SPIRAL_ANGLE_STEPS)
    {
        s16 s0 = Sin((s16)((16 * deltaAngleMax) & 0xFF), (s16)(initRadius + 2 * deltaAngleMax));
        s32 slope = sSpiral_AngleData[deltaAngleMax];
        s16 quadrant = (s16)(deltaAngleMax / 4);
        if (quadrant <= 1 && s0 > 0)
        {
            for (s32 k = s0 < 80 ? s0 : 80; k >= 1; k--)
            {
                s32 x = SPIRAL_CENTRE_X + k * slope / 256;
                if (x < 0 || x > 255)
                    continue;
                u16 line = (u16)(SPIRAL_CENTRE_Y - k);
                // If the cut lies beyond the arm's edge the line is emptied; otherwise the left
                // edge moves out to the cut.
                if (quadrant == 0 && right[line] < x)
                    right[line] = SPIRAL_CENTRE_X;
                else if (left[line] < x)
                    left[line] = (u16)x;
            }
        }
        else if (quadrant >= 2 && s0 <= 0)
        {
            // The lower half mirrors this: k runs from at least -79 up to 0, so the lines stay
            // between 80 and 159.
            for (s32 k = s0 > -79 ? s0 : -79; k <= 0; k++)
            {
                s32 x = SPIRAL_CENTRE_X + k * slope / 256;
                if (x < 0 || x > 255)
                    continue;
                u16 line = (u16)(SPIRAL_CENTRE_Y - k);
                if (quadrant == 2 && left[line] >= x)
                    left[line] = SPIRAL_CENTRE_X;
                else if (right[line] > x)
                    right[line] = (u16)x;
            }
        }
    }

    for (u16 line = 0; line < LINE_COUNT; line++)
        gScanlineEffectRegBuffers[1][2 * line + window] = (u16)(left[line] << 8 | right[line]);
}

static void VBlankCB_Spiral(void)
{
    VBlankCB_BattleTransition();
    // Spiral_End sets the counter when the last ring is done. The transition is ended from here,
    // on the next vertical blank, and the registers below are then left alone.
    if (sTransitionData->counter)
    {
        EndTransition(FindTaskIdByFunc(Task_Spiral));
        return;
    }
    if (sTransitionData->vblankDma)
    {
        DmaCopy16(3, gScanlineEffectRegBuffers[1], gScanlineEffectRegBuffers[0], TRANSITION_LINE_BLOCKS * 2);
        // Cleared after the copy, so a finished frame is copied once.
        sTransitionData->vblankDma = FALSE;
    }
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
    SetGpuReg(REG_OFFSET_WIN1V, sTransitionData->win1V);
    StartTransitionLineDma(gScanlineEffectRegBuffers[0], REG_OFFSET_WIN0H, TRUE);
}

static bool8 Spiral_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    sTransitionData->winIn = 0;
    sTransitionData->winOut = 0x3F;
    sTransitionData->win0H = 0x7878;
    sTransitionData->win0V = 0x3070;
    sTransitionData->win1V = 0x1090;
    sTransitionData->counter = 0;
    Spiral_UpdateFrame(0, 0, 0);
    Spiral_UpdateFrame(0, 0, 1);
    // Both windows start empty and are copied by hand, so the first vertical blank already finds
    // valid ranges in buffer 0.
    DmaCopy16(3, gScanlineEffectRegBuffers[1], gScanlineEffectRegBuffers[0], TRANSITION_LINE_BLOCKS * 2);
    SetVBlankCallback(VBlankCB_Spiral);
    task->tAngleStep = 0;
    task->tRadius = 0;
    task->tState++;
    return TRUE;
}

// Window 1 draws the growing ring and window 0 the finished disc inside it. A turn takes 17 calls,
// steps 0 to 16.
static bool8 Spiral_End(Task *task)
{
    if (sTransitionData->counter)
        return FALSE;
    sTransitionData->vblankDma = FALSE;
    Spiral_UpdateFrame(task->tRadius, task->tAngleStep, 1);
    sTransitionData->vblankDma = TRUE;
    if (++task->tAngleStep == SPIRAL_FULL_TURN + 1)
    {
        sTransitionData->vblankDma = FALSE;
        // Hands the completed turn to window 0 and restarts window 1, empty, 32 further out. Both
        // happen while vblankDma is FALSE, so no frame shows the ring missing between the two.
        Spiral_UpdateFrame(task->tRadius, SPIRAL_FULL_TURN, 0);
        sTransitionData->win0V = SpiralVerticalRange(task->tRadius);
        task->tAngleStep = 0;
        task->tRadius = (s16)(task->tRadius + SPIRAL_RING);
        Spiral_UpdateFrame(task->tRadius, 0, 1);
        sTransitionData->win1V = SpiralVerticalRange(task->tRadius);
        sTransitionData->vblankDma = TRUE;
    }
    // Rings start at radius 0, 32, 64, 96 and 128, so this is reached after five turns, 85 calls.
    // The palettes go black to cover what the spiral has left, and the counter tells the vertical
    // blank callback to finish.
    if (task->tRadius >= LINE_COUNT)
    {
        sTransitionData->counter = 1;
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
    }
    return FALSE;
}

#undef tAngleStep
#undef tRadius

static const TransitionStateFunc sSpiral_Funcs[] = {Spiral_Init, Spiral_End};

void Task_Spiral(u8 taskId) { RunTransitionStates(taskId, sSpiral_Funcs, ARRAY_COUNT(sSpiral_Funcs)); }
