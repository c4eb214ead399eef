// The computer screen switching on and off through display window 0.
#include "gfx/pc_screen_effect.h"

#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "vnt/io_reg.h"

#define DISPCNT_WIN0_ON 0x2000
#define WIN_ALL 0x3F          // every layer and the colour effects
#define BLD_ALL_DARKEN 0xBF   // every layer, brightness decrease
#define SCREEN_W 240
#define SCREEN_H 160
#define CENTRE_X 120
#define CENTRE_Y 80
// Faster than this gains nothing: the window is full after one frame.
#define MAX_SPEED SCREEN_W

static void WriteWinH(const s16 *data)
{
    // The left edge goes in the high byte and the right edge in the low byte, so both must lie in
    // 0 to 255 by now. The tasks clamp the edges before writing them: a closed window gives
    // 0x7878, a full one 0x00F0.
    SetGpuReg(REG_OFFSET_WIN0H, (u16)((data[PC_EFFECT_LEFT] << 8) | data[PC_EFFECT_RIGHT]));
}

static void WriteWinV(const s16 *data)
{
    SetGpuReg(REG_OFFSET_WIN0V, (u16)((data[PC_EFFECT_TOP] << 8) | data[PC_EFFECT_BOTTOM]));
}

// No layer is enabled outside window 0, so that area shows the backdrop, palette entry 0. This is
// why entry 0 has to be black while the window is partly closed.
static void SetWindow(s16 *data, s16 left, s16 right, s16 top, s16 bottom)
{
    data[PC_EFFECT_LEFT] = left;
    data[PC_EFFECT_RIGHT] = right;
    data[PC_EFFECT_TOP] = top;
    data[PC_EFFECT_BOTTOM] = bottom;
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
    WriteWinH(data);
    WriteWinV(data);
    SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
}

// Step 0 runs inside this call, so the speeds must be stored before func is called. If no task can
// be created, nothing on the screen changes.
static void BeginEffect(TaskFunc func, u16 speed, u8 priority)
{
    u8 taskId = CreateTask(func, priority);
    if (taskId == TASK_NONE)
        return;
    s16 *data = gTasks[taskId].data;
    // The cap also keeps the cast to s16 from turning a large speed negative: 40000 would become
    // -25536 and move the edges the wrong way.
    if (speed > MAX_SPEED)
        speed = MAX_SPEED;
    data[PC_EFFECT_STEP] = 0;
    // Speed 0 picks 16 pixels a step across and 20 down: the left edge goes 120, 104 and so on to
    // 8, then is clamped to 0 on the 8th step, and the top needs 4. Any other speed serves both
    // axes.
    data[PC_EFFECT_SPEED_X] = speed == 0 ? 16 : (s16)speed;
    data[PC_EFFECT_SPEED_Y] = speed == 0 ? 20 : (s16)speed;
    func(taskId);
}

void BeginPCScreenEffect_TurnOn(u16 speed, u16 unused, u8 priority)
{
    (void)unused;
    BeginEffect(Task_PCScreenEffect_TurnOn, speed, priority);
}

void BeginPCScreenEffect_TurnOff(u16 speed, u16 unused, u8 priority)
{
    (void)unused;
    BeginEffect(Task_PCScreenEffect_TurnOff, speed, priority);
}

bool8 IsPCScreenEffectRunning_TurnOn(void)
{
    return FuncIsActiveTask(Task_PCScreenEffect_TurnOn);
}

bool8 IsPCScreenEffectRunning_TurnOff(void)
{
    return FuncIsActiveTask(Task_PCScreenEffect_TurnOff);
}

// Does one step per call: a one-line window at the centre, the darkening, the width, the height,
// then the end. At the default speeds that is 1 + 1 + 8 + 4 + 1 = 15 calls, the first of them made
// by BeginEffect.
void Task_PCScreenEffect_TurnOn(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[PC_EFFECT_STEP])
    {
    case 0:
        SetWindow(data, CENTRE_X, CENTRE_X, CENTRE_Y, CENTRE_Y + 1);
        data[PC_EFFECT_STEP] = 1;
        break;
    case 1:
        data[PC_EFFECT_SAVED_BLDCNT] = (s16)GetGpuReg(REG_OFFSET_BLDCNT);
        data[PC_EFFECT_SAVED_BLDY] = (s16)GetGpuReg(REG_OFFSET_BLDY);
        SetGpuReg(REG_OFFSET_BLDCNT, BLD_ALL_DARKEN);
        // 16 is the full darkening, so what the window shows while it widens is black.
        SetGpuReg(REG_OFFSET_BLDY, 16);
        data[PC_EFFECT_STEP] = 2;
        break;
    case 2:
        data[PC_EFFECT_LEFT] -= data[PC_EFFECT_SPEED_X];
        data[PC_EFFECT_RIGHT] += data[PC_EFFECT_SPEED_X];
        if (data[PC_EFFECT_LEFT] <= 0 || data[PC_EFFECT_RIGHT] > SCREEN_W - 1)
        {
            data[PC_EFFECT_LEFT] = 0;
            data[PC_EFFECT_RIGHT] = SCREEN_W;
            SetGpuReg(REG_OFFSET_BLDY, 0);
            SetGpuReg(REG_OFFSET_BLDCNT, (u16)data[PC_EFFECT_SAVED_BLDCNT]);
            // The window is still one line high here, so the rest of the display shows entry 0. A
            // blend of 0 brings back the unfaded colours, entry 0 among them, so the black has to
            // be written after it.
            BlendPalettes(PALETTES_ALL, 0, RGB_BLACK);
            gPlttBufferFaded[0] = RGB_BLACK;
        }
        WriteWinH(data);
        // Before the clamp the left edge is above 0, so 0 means that the full width has been
        // reached.
        if (data[PC_EFFECT_LEFT] == 0)
            data[PC_EFFECT_STEP] = 3;
        break;
    case 3:
        data[PC_EFFECT_TOP] -= data[PC_EFFECT_SPEED_Y];
        data[PC_EFFECT_BOTTOM] += data[PC_EFFECT_SPEED_Y];
        if (data[PC_EFFECT_BOTTOM] > SCREEN_H - 1 || data[PC_EFFECT_TOP] <= 0)
        {
            data[PC_EFFECT_TOP] = 0;
            data[PC_EFFECT_BOTTOM] = SCREEN_H;
            // The window now covers the whole display, so switching it off uncovers nothing new.
            ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        }
        WriteWinV(data);
        if (data[PC_EFFECT_TOP] == 0)
            data[PC_EFFECT_STEP] = 4;
        break;
    case 4:
    default:
        SetGpuReg(REG_OFFSET_BLDCNT, (u16)data[PC_EFFECT_SAVED_BLDCNT]);
        DestroyTask(taskId);
        break;
    }
}

// Runs the opening backwards: height first, then width. Entry 0 turns black one call before the
// window appears, so the area outside it is black from the start.
void Task_PCScreenEffect_TurnOff(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[PC_EFFECT_STEP])
    {
    case 0:
        gPlttBufferFaded[0] = RGB_BLACK;
        data[PC_EFFECT_STEP] = 1;
        break;
    case 1:
        SetWindow(data, 0, SCREEN_W, 0, SCREEN_H);
        data[PC_EFFECT_STEP] = 2;
        break;
    case 2:
        data[PC_EFFECT_TOP] += data[PC_EFFECT_SPEED_Y];
        data[PC_EFFECT_BOTTOM] -= data[PC_EFFECT_SPEED_Y];
        // At the default speed the top goes 20, 40, 60, 80, and 80 triggers the clamp to a single
        // line on the 4th step.
        if (data[PC_EFFECT_TOP] > CENTRE_Y - 1 || data[PC_EFFECT_BOTTOM] <= CENTRE_Y + 1)
        {
            data[PC_EFFECT_TOP] = CENTRE_Y;
            data[PC_EFFECT_BOTTOM] = CENTRE_Y + 1;
            SetGpuReg(REG_OFFSET_BLDCNT, BLD_ALL_DARKEN);
            SetGpuReg(REG_OFFSET_BLDY, 16);
        }
        WriteWinV(data);
        if (data[PC_EFFECT_TOP] == CENTRE_Y)
            data[PC_EFFECT_STEP] = 3;
        break;
    case 3:
        data[PC_EFFECT_LEFT] += data[PC_EFFECT_SPEED_X];
        data[PC_EFFECT_RIGHT] -= data[PC_EFFECT_SPEED_X];
        if (data[PC_EFFECT_RIGHT] <= CENTRE_X || data[PC_EFFECT_LEFT] >= CENTRE_X)
        {
            data[PC_EFFECT_LEFT] = CENTRE_X;
            data[PC_EFFECT_RIGHT] = CENTRE_X;
            // The palettes themselves go black here, because the last step removes both the window
            // and the darkening and the picture would otherwise reappear.
            BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
            gPlttBufferFaded[0] = RGB_BLACK;
        }
        WriteWinH(data);
        if (data[PC_EFFECT_LEFT] == CENTRE_X)
            data[PC_EFFECT_STEP] = 4;
        break;
    case 4:
    default:
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        DestroyTask(taskId);
        break;
    }
}
