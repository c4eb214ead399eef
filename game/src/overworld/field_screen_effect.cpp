// Field screen effects: the flash circle of dark caves drawn through the
// scanline effect into the first window's extent, its animated change, the
// barn-door wipe of a door arrival, the white-out recovery scene and the
// wait for the map music to fade.
#include "overworld/field_screen_effect.h"

#include "constants/field.h"
#include "field/event_objects.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "overworld/field_fadetransition.h"
#include "overworld/heal_location.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/script.h"
#include "system/bios.h"
#include "vnt/io_reg.h"

// Runs several independent screen effects, nearly all as tasks that advance one state per run and
// keep their progress in their own data words. The flash circle is written as per-line window
// extents into the scanline buffers, while the door wipe sets the window registers directly
// through a parent and a child task. Tasks that a script waits on enable it again when they
// finish, and the white-out scene ends by starting a script of its own.
PC_ASSET_DATA(u16, sFlashLevelToRadius, NUM_FLASH_LEVELS);
PC_ASSET_DATA(s32, gMaxFlashLevel, 1);

PC_ASSET_DATA(u8, gText_PlayerScurriedToCenter, WHITEOUT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PlayerScurriedBackHome, WHITEOUT_TEXT_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_WhiteoutText, 1);
PC_ASSET_DATA(u8, sWhiteoutTextColors, 3);
PC_ASSET_DATA(u8, EventScript_AfterWhiteOutHeal, WHITEOUT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, EventScript_AfterWhiteOutMomHeal, WHITEOUT_SCRIPT_CAPACITY);

#define FLASH_CENTER_X 120
#define FLASH_CENTER_Y 80
#define FLASH_LINES 161

// --- Flash ---

static u8 ClampFlashLevel(s32 level)
{
    // Keeps the level a valid index into sFlashLevelToRadius, whatever the caller passes.
    if (level < 0)
        return 0;
    return level >= NUM_FLASH_LEVELS ? NUM_FLASH_LEVELS - 1 : (u8)level;
}

static void SetFlashScanlineEffectWindowBoundary(u16 *dest, s32 y, s32 left, s32 right)
{
    // Circles may reach past the top or bottom of the screen; those lines are dropped so that
    // nothing is written outside the buffer.
    if (y < 0 || y >= FLASH_LINES)
        return;
    left = left < 0 ? 0 : (left > 255 ? 255 : left);
    right = right < 0 ? 0 : (right > 255 ? 255 : right);
    // Left goes in the high byte and right in the low byte, hence the clamp to 0-255. Centre 120
    // with half-width 24 gives 96 and 144, stored as 0x6090.
    dest[y] = (u16)((left << 8) | right);
}

void SetFlashScanlineEffectWindowBoundaries(u16 *dest, s32 centerX, s32 centerY, s32 radius)
{
    s32 r = radius, e = radius, k = 0;
    while (r >= k)
    {
        SetFlashScanlineEffectWindowBoundary(dest, centerY - k, centerX - r, centerX + r);
        SetFlashScanlineEffectWindowBoundary(dest, centerY + k, centerX - r, centerX + r);
        SetFlashScanlineEffectWindowBoundary(dest, centerY - r, centerX - k, centerX + k);
        SetFlashScanlineEffectWindowBoundary(dest, centerY + r, centerX - k, centerX + k);
        e = e - 2 * k + 1;
        k++;
        if (e < 0)
        {
            e += 2 * (r - 1);
            r--;
        }
    }
}

void WriteFlashScanlineEffectBuffer(u8 flashLevel)
{
    u8 level = ClampFlashLevel(flashLevel);
    if (level == 0)
        return;
    SetFlashScanlineEffectWindowBoundaries(gScanlineEffectRegBuffers[0], FLASH_CENTER_X, FLASH_CENTER_Y,
                                           sFlashLevelToRadius[level]);
    // Both buffers get the same circle, so it does not matter which one is read first. The size is
    // in bytes, two per entry.
    CpuFastCopy(gScanlineEffectRegBuffers[0], gScanlineEffectRegBuffers[1], SCANLINE_EFFECT_BUFFER_ENTRIES * 2);
}

// UpdateFlashLevelEffect's words: state, centre x and y, current and target
// radius, step, and whether to end the scanline effect at the end.
void UpdateFlashLevelEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The mask keeps the index within the two buffers.
    u16 *buffer = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
    switch (data[0])
    {
    case 0:
        SetFlashScanlineEffectWindowBoundaries(buffer, data[1], data[2], data[3]);
        data[0] = 1;
        break;
    case 1:
        // The same radius is drawn again before stepping, so both buffers receive it if srcBuffer
        // flips between the two runs.
        SetFlashScanlineEffectWindowBoundaries(buffer, data[1], data[2], data[3]);
        data[0] = 0;
        data[3] += data[5];
        // The comparison is strict, so the target radius itself is still drawn. From 24 to 30 by
        // 2, the circles are 24, 26, 28 and 30, and reaching 32 ends the effect. A zero step would
        // never arrive, so it ends at once.
        if ((data[5] > 0 && data[3] > data[4]) || (data[5] < 0 && data[3] < data[4]) || data[5] == 0)
        {
            if (data[6] == TRUE)
            {
                ScanlineEffect_Stop();
                // The clear is left to the next run, after the stop, and the task stays active
                // until then, which also holds back Task_WaitForFlashUpdate.
                data[0] = 2;
            }
            else
            {
                DestroyTask(taskId);
            }
        }
        break;
    case 2:
        ScanlineEffect_Clear();
        DestroyTask(taskId);
        break;
    }
}

void Task_WaitForFlashUpdate(u8 taskId)
{
    // If the flash task could not be created, this is true on the first run and the script
    // continues without the animation.
    if (!FuncIsActiveTask(UpdateFlashLevelEffect))
    {
        ScriptContext_Enable();
        DestroyTask(taskId);
    }
}

void StartWaitForFlashUpdate(void)
{
    // A second waiter would enable the script twice.
    if (!FuncIsActiveTask(Task_WaitForFlashUpdate))
        CreateTask(Task_WaitForFlashUpdate, 80);
}

u8 StartUpdateFlashLevelEffect(s32 centerX, s32 centerY, s32 initialFlashRadius, s32 destFlashRadius,
                               bool8 clearScanlineEffect, u8 delta)
{
    u8 taskId = CreateTask(UpdateFlashLevelEffect, 80);
    if (taskId == TASK_NONE)
        return taskId;
    s16 *data = gTasks[taskId].data;
    data[1] = (s16)centerX;
    data[2] = (s16)centerY;
    data[3] = (s16)initialFlashRadius;
    data[4] = (s16)destFlashRadius;
    // delta is a magnitude, and the sign comes from the two radii. Equal radii take the negative
    // branch: the circle is drawn at that size and the next step ends the effect.
    data[5] = initialFlashRadius < destFlashRadius ? (s16)delta : (s16)-delta;
    data[6] = clearScanlineEffect;
    return taskId;
}

void AnimateFlash(u8 newFlashLevel)
{
    u8 level = ClampFlashLevel(newFlashLevel);
    s32 from = sFlashLevelToRadius[ClampFlashLevel(Overworld_GetFlashLevel())];
    s32 to = sFlashLevelToRadius[level];
    // Only level 0 asks for the scanline effect to be shut down at the end; for other levels the
    // circle has to stay on screen.
    StartUpdateFlashLevelEffect(FLASH_CENTER_X, FLASH_CENTER_Y, from, to, level == 0, 2);
    StartWaitForFlashUpdate();
    LockPlayerFieldControls();
}

// --- Barn-door wipe ---

// Task_BarnDoorWipe's words 0-8 keep the registers it changes; then its
// state, the direction and the child task.
#define tState 9
#define tInward 10
#define tChildId 11
#define tChildInward 0
// These two index the child's own data words, not the parent's. The parent sets the direction but
// not the counter, so the wipe relies on a new task starting with zeroed words.
#define tChildCounter 1

// The order matters: register i is saved in data word i, and word 0 is used as the old DISPCNT
// when the windows are switched on. A tenth register would run into tState.
static const u8 sBarnDoorRegs[9] = {REG_OFFSET_DISPCNT, REG_OFFSET_WININ, REG_OFFSET_WINOUT,
                                    REG_OFFSET_BLDCNT, REG_OFFSET_BLDALPHA, REG_OFFSET_WIN0H,
                                    REG_OFFSET_WIN0V, REG_OFFSET_WIN1H, REG_OFFSET_WIN1V};

#define WIN_RANGE(a, b) ((u16)(((a) << 8) | (b)))
#define DISPCNT_WIN0_AND_WIN1 0x6000

void Task_BarnDoorWipeChild(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    s16 c = data[tChildCounter];
    if (data[tChildInward])
    {
        // Closing: the two windows grow from the screen edges until they meet at 120. The counter
        // goes by 4 up to 92, then by 2, so the doors slow down towards the middle.
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, c));
        SetGpuReg(REG_OFFSET_WIN1H, WIN_RANGE(240 - c, 240));
        c = (s16)(c + (c < 90 ? 4 : 2));
    }
    else
    {
        // Opening: the windows start meeting at 120 and shrink to the edges. The counter goes by 2
        // up to 32, then by 4, so the doors speed up.
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, 120 - c));
        SetGpuReg(REG_OFFSET_WIN1H, WIN_RANGE(120 + c, 240));
        c = (s16)(c + (120 - c >= 90 ? 2 : 4));
    }
    data[tChildCounter] = c;
    // Testing after the step lets the final position, 120, be drawn before the task ends.
    if (c > 120)
        DestroyTask(taskId);
}

void Task_BarnDoorWipe(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[tState])
    {
    case 0:
        for (u32 i = 0; i < 9; i++)
            data[i] = (s16)GetGpuReg(sBarnDoorRegs[i]);
        SetGpuReg(REG_OFFSET_DISPCNT, (u16)(data[0] | DISPCNT_WIN0_AND_WIN1));
        // Zero hides every layer inside both windows, while 0x3F outside them shows all layers and
        // effects. The windows are therefore the doors, and the gap between them shows the map.
        SetGpuReg(REG_OFFSET_WININ, 0);
        SetGpuReg(REG_OFFSET_WINOUT, 0x3F);
        // Top 0 and bottom 255 reach past the last screen line, so the windows cover the full
        // height.
        SetGpuReg(REG_OFFSET_WIN0V, 255);
        SetGpuReg(REG_OFFSET_WIN1V, 255);
        // The starting extents are set here so that no old window ranges show before the child
        // first runs.
        if (data[tInward])
        {
            SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, 0));
            SetGpuReg(REG_OFFSET_WIN1H, WIN_RANGE(240, 240));
        }
        else
        {
            SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, 120));
            SetGpuReg(REG_OFFSET_WIN1H, WIN_RANGE(120, 240));
        }
        data[tChildId] = CreateTask(Task_BarnDoorWipeChild, 80);
        if (data[tChildId] != TASK_NONE)
            gTasks[data[tChildId]].data[tChildInward] = data[tInward];
        data[tState] = 1;
        break;
    case 1:
        // The slot may already belong to another task once the child has ended, so being active is
        // not enough and the function is compared too. If no child could be created, the registers
        // are restored straight away.
        if (data[tChildId] == TASK_NONE || !gTasks[data[tChildId]].isActive ||
            gTasks[data[tChildId]].func != Task_BarnDoorWipeChild)
        {
            for (u32 i = 0; i < 9; i++)
                SetGpuReg(sBarnDoorRegs[i], (u16)data[i]);
            DestroyTask(taskId);
        }
        break;
    }
}

static void StartBarnDoorWipe(bool8 inward)
{
    u8 taskId = CreateTask(Task_BarnDoorWipe, 80);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[tInward] = inward;
}

void DoOutwardBarnDoorWipe(void)
{
    StartBarnDoorWipe(FALSE);
}

void DoInwardBarnDoorFade(void)
{
    StartBarnDoorWipe(TRUE);
}

// --- Map music ---

void Task_EnableScriptAfterMusicFade(u8 taskId)
{
    if (BGMusicStopped())
    {
        // The fade is polled once per run; the script stays waiting until the music has stopped.
        DestroyTask(taskId);
        ScriptContext_Enable();
    }
}

u16 Script_FadeOutMapMusic(void)
{
    Overworld_FadeOutMapMusic();
    CreateTask(Task_EnableScriptAfterMusicFade, 80);
    return 0;
}

// --- White-out recovery ---

// Task_RushInjuredCritterToCenter's words: state, window id, print state.
#define tWindowId 1
#define tPrintState 2

static bool8 IsLastHealLocationHome(void)
{
    const HealLocation *home = GetHealLocation(1);
    const WarpData *last = &gSaveBlock1Ptr->lastHealLocation;
    // The whole saved warp must match heal location 1, including the coordinates and a warp id of
    // -1. Another spot on the same map does not count as home.
    return home != nullptr && last->mapGroup == home->mapGroup && last->mapNum == home->mapNum &&
           last->warpId == -1 && last->x == home->x && last->y == home->y;
}

// TRUE once the message has been printed.
static bool8 PrintWhiteOutRecoveryMessage(u8 taskId, const u8 *text, u8 x, u8 y)
{
    s16 *data = gTasks[taskId].data;
    u8 windowId = (u8)data[tWindowId];
    switch (data[tPrintState])
    {
    case 0:
        FillWindowPixelBuffer(windowId, 0);
        StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, text);
        AddTextPrinterParameterized4(windowId, 2, x, y, 1, 0, sWhiteoutTextColors, 1, gStringVar4);
        PutWindowTilemap(windowId);
        CopyWindowToVram(windowId, COPYWIN_FULL);
        data[tPrintState] = 1;
        break;
    case 1:
        // The field's frame runs no printers: the message advances here.
        RunTextPrinters();
        if (!IsTextPrinterActive(windowId))
        {
            // Reset so that a later call would print from the start again.
            data[tPrintState] = 0;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void Task_RushInjuredCritterToCenter(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = PlayerAvatarObject();
    switch (data[0])
    {
    case 0:
        data[tWindowId] = (s16)AddWindow(sWindowTemplate_WhiteoutText);
        Menu_LoadStdPalAt(240);
        // The two variants run as parallel states: 1, 2, 3 for the center and 4, 5, 6 for home.
        // Each step only adds one, so the variant chosen here carries through to the choice of
        // script.
        data[0] = IsLastHealLocationHome() ? 4 : 1;
        break;
    case 1:
    case 4:
        if (PrintWhiteOutRecoveryMessage(
                taskId, data[0] == 1 ? gText_PlayerScurriedToCenter : gText_PlayerScurriedBackHome, 2, 8))
        {
            // The turn happens while the screen is still black, so the player already faces north
            // when the field fades in.
            if (player != nullptr)
                ObjectEventTurn(player, DIR_NORTH);
            data[0]++;
        }
        break;
    case 2:
    case 5:
        // The window is erased from the screen while its id is still valid; RemoveWindow has to
        // come last.
        ClearWindowTilemap((u8)data[tWindowId]);
        CopyWindowToVram((u8)data[tWindowId], COPYWIN_MAP);
        RemoveWindow((u8)data[tWindowId]);
        FadeInFromBlack();
        data[0]++;
        break;
    case 3:
    case 6:
        if (FieldFadeTransitionBackgroundEffectIsFinished())
        {
            // The script is picked from data[0] before the task is destroyed, while the slot's
            // words still belong to it.
            const u8 *script = data[0] == 3 ? EventScript_AfterWhiteOutHeal : EventScript_AfterWhiteOutMomHeal;
            DestroyTask(taskId);
            ScriptContext_SetupScript(script);
        }
        break;
    }
}

void FieldCB_RushInjuredCritterToCenter(void)
{
    // The screen is made black first and stays so behind the message until the task starts the
    // fade in.
    palette_bg_faded_fill_black();
    LockPlayerFieldControls();
    CreateTask(Task_RushInjuredCritterToCenter, 10);
}
