// Menu helpers: a message that hands its task on once printed, the yes/no
// prompt that switches a task, L and R as page keys, the hold-item and mail
// rules during links, the link-busy checks, quantities changed with the
// direction pad, and the display resets of opening screens.
#include "gfx/menu_helpers.h"

#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "item/mail_data.h"
#include "link/link.h"
#include "multiplayer/union_room.h"
#include "overworld/overworld.h"
#include "script/script.h"
#include "system/bios.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Waiting works by swapping a task's function: the message and yes/no helpers keep what comes next
// in these statics, point the caller's task at a private polling function, and that function hands
// over once printing ends or an answer arrives. The statics hold one message and one prompt at a
// time, so a later call replaces the earlier one's data. The link checks build on one another, and
// the set-up loop uses them to decide how many steps may run in one call.
static const YesNoFuncTable *sYesNo;
static TaskFunc sMessageNextTask;
static u8 sMessageWindowId = WINDOW_NONE;

#define DPAD_ANY (DPAD_UP | DPAD_DOWN | DPAD_LEFT | DPAD_RIGHT)

static void Task_ContinueTaskAfterMessagePrints(u8 taskId);
static void Task_CallYesOrNoCallback(u8 taskId);

void DisplayMessageAndContinueTask(u8 taskId, u8 windowId, u16 tileNum, u8 paletteNum, u8 fontId, u8 textSpeed,
                                   const u8 *string, TaskFunc taskFunc)
{
    // An id outside the task array is dropped before anything is drawn or stored.
    if (taskId >= NUM_TASKS)
        return;
    sMessageWindowId = windowId;
    DrawDialogFrameWithCustomTileAndPalette(windowId, TRUE, tileNum, paletteNum);
    // Text already in gStringVar4 is printed as it stands; expanding it would read and write the
    // same buffer.
    if (string != gStringVar4)
        StringExpandPlaceholders(gStringVar4, string);
    gTextFlags.canABSpeedUpPrint = 1;
    AddTextPrinterParameterized2(windowId, fontId, gStringVar4, textSpeed, nullptr, 2, 1, 3);
    sMessageNextTask = taskFunc;
    gTasks[taskId].func = Task_ContinueTaskAfterMessagePrints;
}

bool RunTextPrinters_CheckActive(u8 textPrinterId)
{
    RunTextPrinters();
    return IsTextPrinterActive(textPrinterId);
}

static void Task_ContinueTaskAfterMessagePrints(u8 taskId)
{
    // The next function is called directly, in the same run that finds the printer finished. This
    // task stays installed until that function changes gTasks[taskId].func, so otherwise it is
    // called again on the next run. With a null function the task just keeps the printers running.
    if (!RunTextPrinters_CheckActive(sMessageWindowId) && sMessageNextTask != nullptr)
        sMessageNextTask(taskId);
}

void CreateYesNoMenuWithCallbacks(u8 taskId, const WindowTemplate *template_, u8 fontId, u8 left, u8 top,
                                  u16 tileStart, u8 palette, const YesNoFuncTable *yesNo)
{
    if (taskId >= NUM_TASKS)
        return;
    CreateYesNoMenu(template_, fontId, left, top, tileStart, palette, 0);
    // Only the pointer is kept, so the table must stay valid until the player has answered.
    sYesNo = yesNo;
    gTasks[taskId].func = Task_CallYesOrNoCallback;
}

static void Task_CallYesOrNoCallback(u8 taskId)
{
    // Any other result means no choice yet, and the task polls again. B counts as "no". The chosen
    // function is installed here, not called, so it starts the next time the task runs.
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        PlaySE(SE_SELECT);
        gTasks[taskId].func = sYesNo->yesFunc;
        break;
    case 1:
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        gTasks[taskId].func = sYesNo->noFunc;
        break;
    }
}

static u8 LRKeys(u16 keys)
{
    if (gSaveBlock2Ptr == nullptr || gSaveBlock2Ptr->optionsButtonMode != OPTIONS_BUTTON_MODE_LR)
        return 0;
    // L wins when both keys are down.
    if (keys & L_BUTTON)
        return MENU_L_PRESSED;
    if (keys & R_BUTTON)
        return MENU_R_PRESSED;
    return 0;
}

u8 GetLRKeysPressed(void)
{
    return LRKeys(gMain.newKeys);
}

u8 GetLRKeysPressedAndHeld(void)
{
    return LRKeys(gMain.newAndRepeatedKeys);
}

bool8 IsHoldingItemAllowed(u16 itemId)
{
    // The map and Union Room tests apply to this one item; every other item is allowed without
    // reading the save block.
    if (itemId != ITEM_RESTRICTED_HOLD)
        return TRUE;
    const WarpData &location = gSaveBlock1Ptr->location;
    if (location.mapGroup == 0 && location.mapNum == 1)
        return FALSE;
    return !InUnionRoom();
}

bool8 IsWritingMailAllowed(u16 itemId)
{
    if ((IsUpdateLinkStateCBActive() || InUnionRoom()) && ItemIsMail(itemId))
        return FALSE;
    return TRUE;
}

bool8 MenuHelpers_IsLinkActive(void)
{
    return IsUpdateLinkStateCBActive() || gReceivedRemoteLinkPlayers == 1;
}

bool8 IsActiveOverworldLinkBusy(void)
{
    if (!MenuHelpers_IsLinkActive())
        return FALSE;
    return Overworld_LinkRecvQueueLengthMoreThan2() ? TRUE : FALSE;
}

bool8 MenuHelpers_ShouldWaitForLinkRecv(void)
{
    // The second queue test also runs when no link is active.
    if (IsActiveOverworldLinkBusy())
        return TRUE;
    return IsLinkRecvQueueAtOverworldMax() ? TRUE : FALSE;
}

void MenuHelpers_RunSetUpSteps(bool8 (*linkWait)(void), bool8 (*runStep)(void), s32 (*subStep)(void))
{
    // Runs steps until the link must wait, runStep reports the end, or nothing moves. With a link
    // active, at most one step runs per call. Otherwise state 3 going to 4, or sub-step 2 going to
    // 3, loops again, while an unchanged state and sub-step leave the rest for a later call. A
    // negative sub-step counts as 0 beforehand, but afterwards it never counts as standing still.
    for (;;)
    {
        if (linkWait())
            break;
        u8 state = gMain.state;
        s32 before = subStep();
        if (before < 0)
            before = 0;
        if (runStep())
            break;
        if (MenuHelpers_IsLinkActive())
            break;
        s32 after = subStep();
        if (gMain.state == state && after >= 0 && after == before)
            break;
    }
}

void SetVBlankHBlankCallbacksToNull(void)
{
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
}

void ResetAllBgsCoordinatesAndBgCntRegs(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BG3CNT, 0);
    SetGpuReg(REG_OFFSET_BG2CNT, 0);
    SetGpuReg(REG_OFFSET_BG1CNT, 0);
    SetGpuReg(REG_OFFSET_BG0CNT, 0);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
}

void ResetVramOamAndBgCntRegs(void)
{
    ResetAllBgsCoordinatesAndBgCntRegs();
    CpuFill16(0, gPcVram, PC_VRAM_SIZE);
    CpuFill32(0, gPcOam, PC_OAM_SIZE);
    CpuFill16(0, gPcPltt, PC_PLTT_SIZE);
}

bool8 AdjustQuantityAccordingToDPadInput(s16 *quantity_p, u16 qmax)
{
    if (qmax < 1)
        return FALSE;
    s16 value = *quantity_p;
    int next;
    // Up and Down wrap, Left and Right move by ten and stop at the ends. With qmax 25, Right takes
    // 18 to 25 and Up then gives 1. Two directions held together match no case.
    switch (gMain.newAndRepeatedKeys & DPAD_ANY)
    {
    case DPAD_UP:
        next = (s16)(value + 1);
        if (next > qmax)
            next = 1;
        break;
    case DPAD_DOWN:
        next = (s16)(value - 1);
        if (next <= 0)
            next = qmax;
        break;
    case DPAD_RIGHT:
        next = value + 10;
        if (next > qmax)
            next = qmax;
        break;
    case DPAD_LEFT:
        next = value - 10;
        if (next < 1)
            next = 1;
        break;
    default:
        return FALSE;
    }
    // An unchanged amount, such as Right at the maximum, plays no sound and returns FALSE.
    if ((s16)next == value)
        return FALSE;
    *quantity_p = (s16)next;
    PlaySE(SE_SELECT);
    return TRUE;
}

u8 GetDialogBoxFontId(void)
{
    return ContextNpcGetTextColor() == 0 ? FONT_MALE : FONT_FEMALE;
}
