// Battle transitions that draw shapes over the field: the big ball that
// fades in and closes as a circle, the rolling balls' trail, the clockwise
// and angled black wipes, and the grid of squares.
#include <cstring>

#include "battle_scene/battle_transition_effects.h"
#include "constants/display.h"
#include "field/field_effect.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "system/main.h"
#include "system/random.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/io_reg.h"

// Plays five battle transitions, each a task that runs through a table of state functions with
// tState as the index. The ball and the clockwise and angled wipes are built line by line: a state
// clears vblankDma, writes one value per screen line into scanline buffer 0 and sets the flag
// again, while the vblank callback feeds buffer 1 by DMA to a scroll or window register. The ball
// trail leaves its drawing to field effects, and the grid only exchanges the graphics of one tile.
// Wipe positions live in the shared sTransitionData, counters in the task's data.
PC_ASSET_DATA(u8, sBigCritterball_Gfx, BIG_BALL_GFX_SIZE);
PC_ASSET_DATA(u8, sBigCritterball_Tilemap, BIG_BALL_ROWS *BIG_BALL_COLUMNS);
PC_ASSET_DATA(u16, sFieldEffectPal_Critterball, 16);
PC_ASSET_DATA(u8, sSlidingCritterball_Tilemap, TRAIL_TILES_SIZE);
PC_ASSET_DATA(u8, sGridSquare_Gfx, GRID_STAGES *TILE_SIZE_4BPP_BYTES);
PC_ASSET_DATA(s16, sCritterBallsTrail_StartXCoords, 2);
PC_ASSET_DATA(s16, sCritterBallsTrail_Delays, TRAIL_ROWS);
PC_ASSET_DATA(s16, sAngledWipes_MoveData, ANGLED_WIPES *5);
PC_ASSET_DATA(s16, sAngledWipes_EndDelays, ANGLED_WIPES);

#define tState data[0]
#define LINE_COUNT TRANSITION_LINES
#define BG_PALETTE_15 (15 * 16)
#define TILEMAP_BYTES 0x800

static void LoadBallPalette(void) { LoadPalette(sFieldEffectPal_Critterball, BG_PALETTE_15, PLTT_SIZE_4BPP); }

// --- Big ball ---

#define tBlendTarget2 data[1]
#define tBlendTarget1 data[2]
#define tBlendDelay data[3]
#define tSinIndex data[4]
#define tAmplitude data[5]
// These three names reuse data[1] to data[3], the slots of the blend weights and the blend delay.
// They may be written only after the last blending state, which is why PatternWeave_FinishAppear
// sets them.
#define tRadius data[1]
#define tShrinkSpeed data[2]
#define tVBlankSet data[3]

static void VBlankCB_SetWinAndBlend(void)
{
    // Channel 0 is stopped before the line copy, so no line transfer on it runs while the buffers
    // change. The callbacks that call this start the next transfer afterwards.
    DmaStop(0);
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
    SetGpuReg(REG_OFFSET_BLDCNT, sTransitionData->bldCnt);
    SetGpuReg(REG_OFFSET_BLDALPHA, sTransitionData->bldAlpha);
}

// Sends the lines to BG0's horizontal scroll, so each screen line shifts on its own and the ball
// wobbles.
static void VBlankCB_PatternWeave(void)
{
    VBlankCB_SetWinAndBlend();
    StartTransitionLineDma(gScanlineEffectRegBuffers[1], REG_OFFSET_BG0HOFS, FALSE);
}

// Sends the same buffer to the range of window 0 instead: the high byte of each line is the left
// edge, the low byte the right edge.
static void VBlankCB_CircularMask(void)
{
    VBlankCB_SetWinAndBlend();
    StartTransitionLineDma(gScanlineEffectRegBuffers[1], REG_OFFSET_WIN0H, FALSE);
}

static void FillLines(u16 *buffer, u16 value, u16 count)
{
    for (u16 i = 0; i < count; i++)
        buffer[i] = value;
}

static bool8 BigCritterball_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    // The ball layer starts at weight 0 against the field's 16, so it is unseen until
    // PatternWeave_Blend1 raises it.
    task->tBlendTarget2 = 16;
    task->tBlendTarget1 = 0;
    task->tSinIndex = 0;
    // WobbleDecay hands on this value shifted right by 8, so there 0x4000 counts as 64 and shrinks
    // by 1.5 a call.
    task->tAmplitude = 0x4000;
    // Layers show inside window 0 and nothing shows outside it. The window covers the whole screen
    // for now, and the circle later hides the picture by narrowing it.
    sTransitionData->winIn = 0x3F;
    sTransitionData->winOut = 0;
    sTransitionData->win0H = DISPLAY_WIDTH;
    sTransitionData->win0V = DISPLAY_HEIGHT;
    sTransitionData->bldCnt = 0x3F41;
    sTransitionData->bldAlpha = (u16)(task->tBlendTarget2 << 8 | task->tBlendTarget1);
    // Buffer 1 must hold sensible lines before the callback is installed, since the callback reads
    // it from the next vblank on.
    FillLines(gScanlineEffectRegBuffers[1], DISPLAY_WIDTH, LINE_COUNT);
    SetVBlankCallback(VBlankCB_PatternWeave);
    u16 *tilemap, *tileset;
    GetBg0TilesDst(&tilemap, &tileset);
    memset(tilemap, 0, TILEMAP_BYTES);
    memcpy(tileset, sBigCritterball_Gfx, BIG_BALL_GFX_SIZE);
    LoadBallPalette();
    task->tState++;
    return FALSE;
}

static bool8 BigCritterball_SetGfx(Task *task)
{
    u16 *tilemap, *tileset;
    GetBg0TilesDst(&tilemap, &tileset);
    // The map is 32 entries wide while the source has BIG_BALL_COLUMNS per row, hence the two
    // strides. 0xF000 selects palette 15, where LoadBallPalette puts the colours, so tile 5
    // becomes 0xF005.
    for (u16 row = 0; row < BIG_BALL_ROWS; row++)
        for (u16 col = 0; col < BIG_BALL_COLUMNS; col++)
            tilemap[row * 32 + col] = (u16)(0xF000 | sBigCritterball_Tilemap[row * BIG_BALL_COLUMNS + col]);
    SetSinWave((s16 *)gScanlineEffectRegBuffers[0], 0, task->tSinIndex, 132, task->tAmplitude, LINE_COUNT);
    task->tState++;
    return TRUE;
}

// Moves the wave on by 12, takes 384 off its amplitude and rebuilds the lines. With stopAtZero the
// amplitude is held at 0 and the phase then stands still. From 0x4000 (16384), the 16 calls of
// PatternWeave_Blend1 leave 10240, and the 27th call of PatternWeave_Blend2 would reach -128 and
// is set to 0.
static void WobbleDecay(Task *task, bool8 stopAtZero)
{
    sTransitionData->vblankDma = FALSE;
    if (!stopAtZero || task->tAmplitude > 0)
    {
        task->tSinIndex = (s16)(task->tSinIndex + 12);
        task->tAmplitude = (s16)(task->tAmplitude - 384);
    }
    if (stopAtZero && task->tAmplitude < 0)
        task->tAmplitude = 0;
    SetSinWave((s16 *)gScanlineEffectRegBuffers[0], 0, task->tSinIndex, 132, (s16)(task->tAmplitude >> 8), LINE_COUNT);
    sTransitionData->vblankDma = TRUE;
}

static bool8 PatternWeave_Blend1(Task *task)
{
    // The test for 0 comes first so that an unset delay is not counted down to -1. The delay of 1
    // lets the weight rise on every call, from 0 to 16 in 16 calls.
    if (task->tBlendDelay == 0 || --task->tBlendDelay == 0)
    {
        task->tBlendTarget1++;
        task->tBlendDelay = 1;
    }
    sTransitionData->bldAlpha = (u16)(task->tBlendTarget2 << 8 | task->tBlendTarget1);
    if (task->tBlendTarget1 > 15)
        task->tState++;
    WobbleDecay(task, FALSE);
    return FALSE;
}

static bool8 PatternWeave_Blend2(Task *task)
{
    // PatternWeave_Blend1 leaves the delay at 1, so the first call lowers the field's weight to 15
    // at once. After that it drops on every second call and reaches 0 on the 31st.
    if (task->tBlendDelay == 0 || --task->tBlendDelay == 0)
    {
        task->tBlendTarget2--;
        task->tBlendDelay = 2;
    }
    sTransitionData->bldAlpha = (u16)(task->tBlendTarget2 << 8 | task->tBlendTarget1);
    if (task->tBlendTarget2 == 0)
        task->tState++;
    WobbleDecay(task, TRUE);
    return FALSE;
}

static bool8 PatternWeave_FinishAppear(Task *task)
{
    WobbleDecay(task, TRUE);
    // The wave is normally flat before the blending ends, so this state passes in one call. The
    // radius and speed are set here because the blend weights in the same slots are no longer
    // needed.
    if (task->tAmplitude <= 0)
    {
        task->tState++;
        task->tRadius = LINE_COUNT;
        task->tShrinkSpeed = 256;
        task->tVBlankSet = FALSE;
    }
    return FALSE;
}

static bool8 PatternWeave_CircularMask(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    // The speed is in 1/256 pixel and stops growing at 2048. The radius loses 2 on the first call,
    // 3 on the second, and 8 from the seventh on.
    if (task->tShrinkSpeed <= 2047)
        task->tShrinkSpeed = (s16)(task->tShrinkSpeed + 256);
    task->tRadius = (s16)(task->tRadius - (task->tShrinkSpeed >> 8));
    if (task->tRadius < 0)
        task->tRadius = 0;
    SetCircularMask(gScanlineEffectRegBuffers[0], 120, 80, task->tRadius);
    // The callback is exchanged once, after the first circle is in buffer 0. Exchanged earlier, it
    // would send the wave's scroll values to the window register.
    if (!task->tVBlankSet)
    {
        task->tVBlankSet = TRUE;
        SetVBlankCallback(VBlankCB_CircularMask);
    }
    sTransitionData->vblankDma = TRUE;
    // A state function receives the task but not its id, so the id is looked up through the task's
    // function.
    if (task->tRadius == 0)
        EndTransition(FindTaskIdByFunc(Task_BigCritterball));
    return FALSE;
}

#undef tBlendTarget2
#undef tBlendTarget1
#undef tBlendDelay
#undef tSinIndex
#undef tAmplitude
#undef tRadius
#undef tShrinkSpeed
#undef tVBlankSet

static const TransitionStateFunc sBigCritterball_Funcs[] = {
    BigCritterball_Init,   BigCritterball_SetGfx,     PatternWeave_Blend1,
    PatternWeave_Blend2,   PatternWeave_FinishAppear, PatternWeave_CircularMask,
};

void Task_BigCritterball(u8 taskId)
{
    RunTransitionStates(taskId, sBigCritterball_Funcs, ARRAY_COUNT(sBigCritterball_Funcs));
}

// --- Ball trail ---

static bool8 CritterBallsTrail_Init(Task *task)
{
    u16 *tilemap, *tileset;
    GetBg0TilesDst(&tilemap, &tileset);
    // Despite its name, this array is copied as tile graphics. The map is zeroed, so all its
    // entries point to tile 0.
    memcpy(tileset, sSlidingCritterball_Tilemap, TRAIL_TILES_SIZE);
    memset(tilemap, 0, TILEMAP_BYTES);
    LoadBallPalette();
    task->tState++;
    return TRUE;
}

static bool8 CritterBallsTrail_Main(Task *task)
{
    // The first row starts from a random side and the rows then alternate: with side 1 first, they
    // run 1, 0, 1 and so on, at heights 16, 48, 80.
    s16 side = (s16)(Random() & 1);
    for (u16 row = 0, y = 16; row < TRAIL_ROWS; row++, y += 32)
    {
        // The cast through s32 keeps the sign of a negative start column. The arguments are shared
        // globals, so they are filled anew before each FieldEffectStart.
        gFieldEffectArguments[0] = (u32)(s32)sCritterBallsTrail_StartXCoords[side];
        gFieldEffectArguments[1] = y;
        gFieldEffectArguments[2] = (u32)side;
        gFieldEffectArguments[3] = (u32)(s32)sCritterBallsTrail_Delays[row];
        FieldEffectStart(FLDEFF_CRITTERBALL_TRAIL);
        side ^= 1;
    }
    task->tState++;
    return FALSE;
}

static bool8 CritterBallsTrail_End(Task *task)
{
    (void)task;
    // The transition lasts as long as at least one trail effect is still listed as active.
    if (!FieldEffectActiveListContains(FLDEFF_CRITTERBALL_TRAIL))
        EndTransition(FindTaskIdByFunc(Task_CritterBallsTrail));
    return FALSE;
}

static const TransitionStateFunc sCritterBallsTrail_Funcs[] = {
    CritterBallsTrail_Init, CritterBallsTrail_Main, CritterBallsTrail_End};

void Task_CritterBallsTrail(u8 taskId)
{
    RunTransitionStates(taskId, sCritterBallsTrail_Funcs, ARRAY_COUNT(sCritterBallsTrail_Funcs));
}


// --- Clockwise wipe ---

#define tWipeCurrX data[2]
// In the clockwise wipe these names are used on sTransitionData->data, the array the line stepper
// works on, not on the task's data.
#define tWipeCurrY data[3]
#define tTargetX data[4]
#define tTargetY data[5]

// Also used by the angled wipes. It leaves the blend registers alone, unlike the ball's callback.
static void VBlankCB_ClockwiseWipe(void)
{
    DmaStop(0);
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
    StartTransitionLineDma(gScanlineEffectRegBuffers[1], REG_OFFSET_WIN0H, FALSE);
}

// Lines off the buffer are dropped. Wipe paths aim as low as DISPLAY_HEIGHT, which is one past the
// last screen line.
static void WriteWipeLine(s16 line, u16 value)
{
    if (line >= 0 && line < LINE_COUNT)
        gScanlineEffectRegBuffers[0][line] = value;
}

static u16 WipeLine(s16 line)
{
    return (line >= 0 && line < LINE_COUNT) ? gScanlineEffectRegBuffers[0][line] : 0;
}

static bool8 ClockwiseWipe_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    // The reverse of the ball's set-up: nothing shows inside the window, so widening a line's
    // range blackens more of it.
    sTransitionData->winIn = 0;
    sTransitionData->winOut = 0x3F;
    sTransitionData->win0H = DISPLAY_WIDTH;
    sTransitionData->win0V = DISPLAY_HEIGHT;
    // This range runs from 243 to 244, beyond the 240 pixel wide screen, so no line is covered at
    // first.
    FillLines(gScanlineEffectRegBuffers[1], 0xF3F4, LINE_COUNT);
    SetVBlankCallback(VBlankCB_ClockwiseWipe);
    sTransitionData->tTargetX = 120;
    task->tState++;
    return TRUE;
}

// Each call draws one path from the centre (120, 80) to the top edge and covers each line from the
// centre to the path. The target x goes 120, 152, 184, 216; at 248 the right edge takes over.
static bool8 ClockwiseWipe_TopRight(Task *task)
{
    s16 *d = sTransitionData->data;
    sTransitionData->vblankDma = FALSE;
    InitBlackWipe(d, 120, 80, sTransitionData->tTargetX, 0, 1, 1);
    bool8 finished;
    do
    {
        finished = UpdateBlackWipe(d, TRUE, TRUE);
        WriteWipeLine(sTransitionData->tWipeCurrY, (u16)(120 << 8 | (sTransitionData->tWipeCurrX + 1)));
    } while (!finished);
    sTransitionData->tTargetX = (s16)(sTransitionData->tTargetX + 32);
    if (sTransitionData->tTargetX >= DISPLAY_WIDTH)
    {
        sTransitionData->tTargetY = 0;
        task->tState++;
    }
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

// Turns the path down the right edge, with target heights 0 to 144 in steps of 16. Above the
// centre a line is covered from 120 to the path; from height 80 on it is covered from the path to
// the right border.
static bool8 ClockwiseWipe_Right(Task *task)
{
    s16 *d = sTransitionData->data;
    sTransitionData->vblankDma = FALSE;
    InitBlackWipe(d, 120, 80, DISPLAY_WIDTH, sTransitionData->tTargetY, 1, 1);
    u16 value;
    bool8 finished;
    do
    {
        finished = UpdateBlackWipe(d, TRUE, TRUE);
        s16 x = sTransitionData->tWipeCurrX;
        value = sTransitionData->tTargetY < 80 ? (u16)(120 << 8 | (x + 1)) : (u16)(x << 8 | DISPLAY_WIDTH);
        WriteWipeLine(sTransitionData->tWipeCurrY, value);
    } while (!finished);
    s16 last = sTransitionData->tWipeCurrY;
    sTransitionData->tTargetY = (s16)(sTransitionData->tTargetY + 16);
    if (sTransitionData->tTargetY >= DISPLAY_HEIGHT)
    {
        sTransitionData->tTargetX = DISPLAY_WIDTH;
        task->tState++;
    }
    else
    {
        for (s16 line = last; line < sTransitionData->tTargetY; line++)
            WriteWipeLine(line, value);
    }
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

// Sweeps the bottom edge from right to left, with target x 240, 208 and so on to 16. Each line is
// covered from the path to the right border.
static bool8 ClockwiseWipe_Bottom(Task *task)
{
    s16 *d = sTransitionData->data;
    sTransitionData->vblankDma = FALSE;
    InitBlackWipe(d, 120, 80, sTransitionData->tTargetX, DISPLAY_HEIGHT, 1, 1);
    bool8 finished;
    do
    {
        finished = UpdateBlackWipe(d, TRUE, TRUE);
        WriteWipeLine(sTransitionData->tWipeCurrY, (u16)(sTransitionData->tWipeCurrX << 8 | DISPLAY_WIDTH));
    } while (!finished);
    sTransitionData->tTargetX = (s16)(sTransitionData->tTargetX - 32);
    if (sTransitionData->tTargetX <= 0)
    {
        sTransitionData->tTargetY = DISPLAY_HEIGHT;
        task->tState++;
    }
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 ClockwiseWipe_Left(Task *task)
{
    s16 *d = sTransitionData->data;
    sTransitionData->vblankDma = FALSE;
    InitBlackWipe(d, 120, 80, 0, sTransitionData->tTargetY, 1, 1);
    u16 value;
    bool8 finished;
    do
    {
        finished = UpdateBlackWipe(d, TRUE, TRUE);
        s16 x = sTransitionData->tWipeCurrX;
        s16 y = sTransitionData->tWipeCurrY;
        // Below the centre only the left edge moves, and the right edge set by earlier states is
        // kept. Above it the left edge is 120 and the right edge the path's x, so left can exceed
        // right, as in 120 and 60. The pair must not be sorted, or it would name the strip from 60
        // to 120 instead.
        value = sTransitionData->tTargetY <= 80 ? (u16)(120 << 8 | x) : (u16)(x << 8 | (WipeLine(y) & 0xFF));
        WriteWipeLine(y, value);
    } while (!finished);
    s16 last = sTransitionData->tWipeCurrY;
    sTransitionData->tTargetY = (s16)(sTransitionData->tTargetY - 16);
    if (sTransitionData->tTargetY <= 0)
    {
        sTransitionData->tTargetX = 0;
        task->tState++;
    }
    else
    {
        // The same gap filling as on the right edge, but upwards, because the targets climb from
        // 160 to 16.
        for (s16 line = last; line > sTransitionData->tTargetY; line--)
            WriteWipeLine(line, value);
    }
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

// Closes the last quarter with target x 0, 32, 64, 96 and 128. Once the path passes the centre
// column, its lines get the full range 0 to 240, and an end beyond 120 finishes the state.
static bool8 ClockwiseWipe_TopLeft(Task *task)
{
    s16 *d = sTransitionData->data;
    sTransitionData->vblankDma = FALSE;
    InitBlackWipe(d, 120, 80, sTransitionData->tTargetX, 0, 1, 1);
    WriteWipeLine(80, DISPLAY_WIDTH);
    bool8 finished;
    do
    {
        finished = UpdateBlackWipe(d, TRUE, TRUE);
        s16 x = sTransitionData->tWipeCurrX;
        WriteWipeLine(sTransitionData->tWipeCurrY, x < 120 ? (u16)(120 << 8 | x) : (u16)DISPLAY_WIDTH);
    } while (!finished);
    sTransitionData->tTargetX = (s16)(sTransitionData->tTargetX + 32);
    if (sTransitionData->tWipeCurrX > 120)
        task->tState++;
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 ClockwiseWipe_End(Task *task)
{
    (void)task;
    EndTransition(FindTaskIdByFunc(Task_ClockwiseWipe));
    return FALSE;
}

#undef tWipeCurrX
#undef tWipeCurrY
#undef tTargetX
#undef tTargetY

static const TransitionStateFunc sClockwiseWipe_Funcs[] = {
    ClockwiseWipe_Init,   ClockwiseWipe_TopRight, ClockwiseWipe_Right,
    ClockwiseWipe_Bottom, ClockwiseWipe_Left,     ClockwiseWipe_TopLeft,
    ClockwiseWipe_End,
};

void Task_ClockwiseWipe(u8 taskId)
{
    RunTransitionStates(taskId, sClockwiseWipe_Funcs, ARRAY_COUNT(sClockwiseWipe_Funcs));
}

// --- Grid squares ---

#define tDelay data[1]
#define tStage data[2]

static void LoadGridStage(s16 stage)
{
    u16 *tilemap, *tileset;
    GetBg0TilesDst(&tilemap, &tileset);
    memcpy(tileset, &sGridSquare_Gfx[stage * TILE_SIZE_4BPP_BYTES], TILE_SIZE_4BPP_BYTES);
}

static bool8 GridSquares_Init(Task *task)
{
    u16 *tilemap, *tileset;
    GetBg0TilesDst(&tilemap, &tileset);
    LoadGridStage(0);
    // All 1024 map entries show tile 0 in palette 15, so LoadGridStage changes the whole screen by
    // rewriting that single tile.
    for (u16 i = 0; i < TILEMAP_BYTES / 2; i++)
        tilemap[i] = 0xF000;
    LoadBallPalette();
    task->tDelay = 3;
    task->tState++;
    return FALSE;
}

static bool8 GridSquares_Main(Task *task)
{
    // A new stage is loaded on every third call. Stage 0 is already in place from
    // GridSquares_Init, and tStage must start at 0. After the last stage, GRID_STAGES - 1, the
    // delay of 15 holds the filled screen before the end.
    if (--task->tDelay == 0)
    {
        task->tDelay = 3;
        task->tStage++;
        LoadGridStage(task->tStage);
        if (task->tStage > GRID_STAGES - 2)
        {
            task->tState++;
            task->tDelay = 15;
        }
    }
    return FALSE;
}

static bool8 GridSquares_End(Task *task)
{
    if (--task->tDelay == 0)
        EndTransition(FindTaskIdByFunc(Task_GridSquares));
    return FALSE;
}

#undef tDelay
#undef tStage

static const TransitionStateFunc sGridSquares_Funcs[] = {GridSquares_Init, GridSquares_Main, GridSquares_End};

void Task_GridSquares(u8 taskId)
{
    RunTransitionStates(taskId, sGridSquares_Funcs, ARRAY_COUNT(sGridSquares_Funcs));
}

// --- Angled wipes ---

#define tWipeId data[1]
#define tDir data[2]
#define tDelay data[3]

static bool8 AngledWipes_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    // Here the window is the part that stays visible. Both buffers start at 0 to 240 on each line,
    // and the wipes narrow that range.
    sTransitionData->winIn = 0x3F;
    sTransitionData->winOut = 0;
    sTransitionData->win0V = DISPLAY_HEIGHT;
    FillLines(gScanlineEffectRegBuffers[0], 0x00F0, LINE_COUNT);
    FillLines(gScanlineEffectRegBuffers[1], 0x00F0, LINE_COUNT);
    SetVBlankCallback(VBlankCB_ClockwiseWipe);
    task->tState++;
    return TRUE;
}

static bool8 AngledWipes_SetWipeData(Task *task)
{
    // Five values make one wipe: start x, start y, end x, end y and the direction that picks which
    // edge moves.
    const s16 *entry = &sAngledWipes_MoveData[task->tWipeId * 5];
    // Steps of 1; the stepper turns them by the distances' signs.
    InitBlackWipe(sTransitionData->data, entry[0], entry[1], entry[2], entry[3], 1, 1);
    task->tDir = entry[4];
    task->tState++;
    return TRUE;
}

// One line's window range narrowed to the wipe's current x.
static void AngledWipeLine(Task *task)
{
    s16 y = sTransitionData->data[3];
    if (y < 0 || y >= LINE_COUNT)
        return;
    u16 *line = &gScanlineEffectRegBuffers[0][y];
    s16 left = (s16)(*line >> 8);
    s16 right = (s16)(*line & 0xFF);
    s16 x = sTransitionData->data[2];
    // The moving edge only ever goes inwards and stops at the other edge. From 0 to 240, a right
    // edge wipe at x 100 leaves 0 to 100; a later left edge wipe at x 150 stops at 100 and leaves
    // the line empty.
    if (task->tDir != 0)
        right = (s16)(x < right ? (x > left ? x : left) : right);
    else
        left = (s16)(x > left ? (x < right ? x : right) : left);
    *line = (u16)(left << 8 | (right & 0xFF));
}

// A stepper axis of no distance has nothing to cover: it is done.
static bool8 AngledWipeStep(void)
{
    s16 *d = sTransitionData->data;
    bool8 finished = UpdateBlackWipe(d, TRUE, TRUE);
    if (d[8] == 0 && d[9] == 0)
        return TRUE;
    return finished;
}

static bool8 AngledWipes_DoWipe(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    // Up to 16 path steps are made per call, and the lines are released to the callback only after
    // the batch.
    for (u16 i = 0; i < 16; i++)
    {
        AngledWipeLine(task);
        if (AngledWipeStep())
        {
            // The loop draws before it steps, so the end point needs this extra draw.
            AngledWipeLine(task);
            task->tState++;
            break;
        }
    }
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 AngledWipes_TryEnd(Task *task)
{
    if (++task->tWipeId > ANGLED_WIPES - 1)
    {
        EndTransition(FindTaskIdByFunc(Task_AngledWipes));
        return FALSE;
    }
    // The id has already moved on, so this is the pause stored for the wipe about to start.
    task->tDelay = sAngledWipes_EndDelays[task->tWipeId];
    task->tState++;
    return TRUE;
}

static bool8 AngledWipes_StartNext(Task *task)
{
    if (task->tDelay <= 0 || --task->tDelay == 0)
    {
        // 1 is the index of AngledWipes_SetWipeData. AngledWipes_Init is skipped on purpose: it
        // would refill the lines and undo the wipes already drawn.
        task->tState = 1;
        return TRUE;
    }
    return FALSE;
}

#undef tWipeId
#undef tDir
#undef tDelay

static const TransitionStateFunc sAngledWipes_Funcs[] = {
    AngledWipes_Init, AngledWipes_SetWipeData, AngledWipes_DoWipe, AngledWipes_TryEnd, AngledWipes_StartNext,
};

void Task_AngledWipes(u8 taskId)
{
    RunTransitionStates(taskId, sAngledWipes_Funcs, ARRAY_COUNT(sAngledWipes_Funcs));
}
