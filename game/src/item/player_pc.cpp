// The player's PC: the top menu on the field, item storage (withdrawing on
// the item PC screen, depositing through the bag), the mailbox (read, move
// to the bag, give to a party creature) and turning off.
#include "item/player_pc.h"

#include <cstring>

#include "critter/critter.h"
#include "critter/move_relearner.h"
#include "field/field_weather.h"
#include "gfx/font.h"
#include "gfx/list_menu.h"
#include "gfx/menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/item_pc.h"
#include "item/mail.h"
#include "item/mail_data.h"
#include "item/mailbox_pc.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "party/party_menu_held_items.h"
#include "script/help_system.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Runs the PC as a single field task whose function pointer is its state: a menu handler either
// installs the next function or calls an action directly. Messages take the function to continue
// with as an argument. Screens outside the field destroy the task after a fade, and a field
// callback later creates a new one and redraws the menu. What must outlast the task, such as the
// mail count, scroll and row, is kept in gPlayerPcMenuManager. Each way out ends in
// PlayerPcTurnOff, which hands control back to a script.
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_TopMenu_3Items, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_ItemStorageSubmenu, 1);
PC_ASSET_DATA(u8, EventScript_HearthmoorTown_PlayersHouse_2F_ShutDownPC, EVENT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemStorage, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Mailbox, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TurnOff, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WithdrawItem2, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositItem2, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TakeOutItemsFromThePC, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_StoreItemsInThePC, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_GoBackToThePreviousMenu, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Read, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_MoveToBag, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Give2, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhatWouldYouLikeToDo, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThereAreNoItems, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TheresNoMailHere, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhatWouldYouLikeToDoWithPlayersMail, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MessageWillBeLost, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BagIsFull, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MailReturnedToBagMessageErased, PLAYER_PC_TEXT_CAPACITY);

#define ITEM_NEW_GAME_PC 13   // the one item the PC of a new game holds
#define HELP_CONTEXT_ITEM_STORAGE_OTHER 29
#define HELP_CONTEXT_ITEM_STORAGE_BEDROOM 33
#define HELP_CONTEXT_MAILBOX_OTHER 30
#define HELP_CONTEXT_MAILBOX_BEDROOM 34
#define MAILBOX_ROWS_MAX 8
#define SHORT_NAME_LENGTH 5
#define LANGUAGE_JAPANESE 1
#define ITEM_STORAGE_ROWS 3

// Data word of the mailbox tasks: the list's task id.
#define tListTaskId data[0]

// Shared with the mailbox list code. cursorPos is the list's scroll offset and itemsAbove the row
// within the page, so the chosen mail's index is their sum.
PlayerPcMenuManager gPlayerPcMenuManager;
// Maps a row of the top menu to an index in sMenuActions_TopMenu; set on opening and read again
// for each choice.
static const u8 *sItemOrder;
static u8 sTopMenuItemCount;
// One id serves both the top menu and the item storage submenu, as only one of them is open at a
// time. WINDOW_NONE means neither is.
static u8 sPcMenuWindowId = WINDOW_NONE;

static void Task_DrawPlayerPcTopMenu(u8 taskId);
static void Task_TopMenuHandleInput(u8 taskId);
static void Task_ReturnToTopMenu(u8 taskId);
static void Task_PlayerPcItemStorage(u8 taskId);
static void Task_PlayerPcMailbox(u8 taskId);
static void Task_PlayerPcTurnOff(u8 taskId);
static void Task_ItemStorageSubmenuHandleInput(u8 taskId);
static void Task_PlayerPcWithdrawItem(u8 taskId);
static void Task_PlayerPcDepositItem(u8 taskId);
static void Task_PlayerPcCancel(u8 taskId);
static void Task_MailboxPcHandleInput(u8 taskId);
static void Task_PlayerPcReadMail(u8 taskId);
static void Task_PlayerPcMoveMailToBag(u8 taskId);
static void Task_PlayerPcGiveMailToCritter(u8 taskId);
static void Task_PlayerPcExitMailSubmenu(u8 taskId);

// These functions are installed as the task's function and run on a later pass, whereas those of
// the two tables below are called directly by their input handlers.
static const MenuAction sMenuActions_TopMenu[] = {
    {gText_ItemStorage, {Task_PlayerPcItemStorage}},
    {gText_Mailbox, {Task_PlayerPcMailbox}},
    {gText_TurnOff, {Task_PlayerPcTurnOff}},
};
static const u8 sItemOrder_BedroomPC[] = {0, 1, 2};
static const u8 sItemOrder_PlayerPC[] = {0, 1, 2};

static const MenuAction sMenuActions_ItemPc[] = {
    {gText_WithdrawItem2, {Task_PlayerPcWithdrawItem}},
    {gText_DepositItem2, {Task_PlayerPcDepositItem}},
    {gZovuVuzevizText_Cancel, {Task_PlayerPcCancel}},
};
// Indexed by the cursor row, so the order must match sMenuActions_ItemPc.
static const u8 *const sItemStorageActionDescriptionPtrs[] = {
    gText_TakeOutItemsFromThePC,
    gText_StoreItemsInThePC,
    gText_GoBackToThePreviousMenu,
};

static const MenuAction sMenuActions_MailSubmenu[] = {
    {gOtherText_Read, {Task_PlayerPcReadMail}},
    {gOtherText_MoveToBag, {Task_PlayerPcMoveMailToBag}},
    {gOtherText_Give2, {Task_PlayerPcGiveMailToCritter}},
    {gOtherText_Exit, {Task_PlayerPcExitMailSubmenu}},
};

void NewGameInitPCItems(void)
{
    ClearPCItemSlots();
    AddPCItem(ITEM_NEW_GAME_PC, 1);
}

// --- The top menu ---

static void PlayerPcOpen(bool8 notInRoom, const u8 *order)
{
    // Read again long after opening: it picks the help contexts and decides how the PC shuts down.
    gPlayerPcMenuManager.notInRoom = notInRoom;
    // Saves the context that Task_ReturnToTopMenu restores after a submenu has set its own.
    BackupHelpContext();
    sItemOrder = order;
    sTopMenuItemCount = ARRAY_COUNT(sMenuActions_TopMenu);
    // The task starts idle; DisplayItemMessageOnField is given the function that draws the menu
    // once the message is done.
    u8 taskId = CreateTask(TaskDummy, 0);
    DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_WhatWouldYouLikeToDo, Task_DrawPlayerPcTopMenu);
}

u16 BedroomPC(void)
{
    PlayerPcOpen(FALSE, sItemOrder_BedroomPC);
    return 0;
}

u16 PlayerPC(void)
{
    PlayerPcOpen(TRUE, sItemOrder_PlayerPC);
    return 0;
}

static void RemovePcMenuWindow(void)
{
    // With no window open this does nothing, so callers need not check first.
    if (sPcMenuWindowId == WINDOW_NONE)
        return;
    ClearStdWindowAndFrameToTransparent(sPcMenuWindowId, FALSE);
    ClearWindowTilemap(sPcMenuWindowId);
    RemoveWindow(sPcMenuWindowId);
    ScheduleBgCopyTilemapToVram(0);
    sPcMenuWindowId = WINDOW_NONE;
}

static u8 AddPcMenuWindow(const WindowTemplate *window)
{
    // Any menu window still open is removed before its id is overwritten, or nothing would be left
    // to remove it by.
    RemovePcMenuWindow();
    sPcMenuWindowId = (u8)AddWindow(window);
    DrawStdWindowFrame(sPcMenuWindowId, FALSE);
    return sPcMenuWindowId;
}

static void Task_DrawPlayerPcTopMenu(u8 taskId)
{
    u8 windowId = AddPcMenuWindow(sWindowTemplate_TopMenu_3Items);
    AddItemMenuActionTextPrinters(windowId, FONT_NORMAL, GetMenuCursorDimensionByFont(FONT_NORMAL, 0), 2, 0, 16,
                                  sTopMenuItemCount, sMenuActions_TopMenu, sItemOrder);
    Menu_InitCursor(windowId, FONT_NORMAL, 0, 2, 16, sTopMenuItemCount, 0);
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
    ScheduleBgCopyTilemapToVram(0);
    gTasks[taskId].func = Task_TopMenuHandleInput;
}

static void Task_TopMenuHandleInput(u8 taskId)
{
    s8 input = Menu_ProcessInputNoWrapAround();
    switch (input)
    {
    case MENU_NOTHING_CHOSEN:
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        RemovePcMenuWindow();
        // B leaves the same way as the turn off entry. The function is installed rather than
        // called, so the task ends itself on its next run.
        gTasks[taskId].func = Task_PlayerPcTurnOff;
        break;
    default:
        RemovePcMenuWindow();
        // The row goes through sItemOrder before the action table: row 1 gives entry 1, the
        // mailbox. A row or entry out of range turns the PC off, so the task cannot be left
        // without a menu.
        if (input >= 0 && input < sTopMenuItemCount && sItemOrder[input] < ARRAY_COUNT(sMenuActions_TopMenu))
            gTasks[taskId].func = sMenuActions_TopMenu[sItemOrder[input]].func.void_u8;
        else
            gTasks[taskId].func = Task_PlayerPcTurnOff;
        break;
    }
}

static void Task_ReturnToTopMenu(u8 taskId)
{
    // Puts back the help context saved on opening, since item storage and the mailbox each set
    // their own.
    RestoreHelpContext();
    DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_WhatWouldYouLikeToDo, Task_DrawPlayerPcTopMenu);
}

// The bedroom PC runs its own shut-down script; any other resumes the
// script that opened it.
static void PlayerPcTurnOff(void)
{
    if (gPlayerPcMenuManager.notInRoom == TRUE)
        ScriptContext_Enable();
    else
        ScriptContext_SetupScript(EventScript_HearthmoorTown_PlayersHouse_2F_ShutDownPC);
}

static void Task_PlayerPcTurnOff(u8 taskId)
{
    PlayerPcTurnOff();
    // The task goes once the script has control; nothing else of the PC is left running on the
    // field.
    DestroyTask(taskId);
}

// --- Item storage ---

static void PrintStringOnWindow0WithDialogueFrame(const u8 *text)
{
    DrawDialogueFrame(0, FALSE);
    AddTextPrinterParameterized(0, FONT_NORMAL, text, 0, 1, 0, nullptr);
    ScheduleBgCopyTilemapToVram(0);
}

// Takes a cursor row besides the task id, so it cannot be a task function itself;
// Task_PlayerPcItemStorage wraps it with row 0. It ends by installing the input handler, which a
// caller that needs to wait has to replace.
static void Task_CreateItemStorageSubmenu(u8 taskId, u8 cursorPos)
{
    SetHelpContext(gPlayerPcMenuManager.notInRoom ? HELP_CONTEXT_ITEM_STORAGE_OTHER
                                                  : HELP_CONTEXT_ITEM_STORAGE_BEDROOM);
    // The row also indexes the description table below, so anything past the last of the three
    // rows falls back to the first.
    if (cursorPos >= ITEM_STORAGE_ROWS)
        cursorPos = 0;
    u8 windowId = AddPcMenuWindow(sWindowTemplate_ItemStorageSubmenu);
    PrintTextArray(windowId, FONT_NORMAL, GetMenuCursorDimensionByFont(FONT_NORMAL, 0), 2, 16, ITEM_STORAGE_ROWS,
                   sMenuActions_ItemPc);
    Menu_InitCursor(windowId, FONT_NORMAL, 0, 2, 16, ITEM_STORAGE_ROWS, cursorPos);
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
    ScheduleBgCopyTilemapToVram(0);
    PrintStringOnWindow0WithDialogueFrame(sItemStorageActionDescriptionPtrs[cursorPos]);
    gTasks[taskId].func = Task_ItemStorageSubmenuHandleInput;
}

static void Task_PlayerPcItemStorage(u8 taskId)
{
    Task_CreateItemStorageSubmenu(taskId, 0);
}

// Reads the keys itself because every cursor move must also reprint the description of the new
// row. One key is handled per pass, with up taking precedence over down, and both over A and B.
static void Task_ItemStorageSubmenuHandleInput(u8 taskId)
{
    if (gMain.newAndRepeatedKeys & DPAD_UP)
    {
        // At the top row, as at the bottom one below, the key is ignored: no sound and no redraw.
        if (Menu_GetCursorPos() != 0)
        {
            PlaySE(SE_SELECT);
            Menu_MoveCursorNoWrapAround(-1);
            PrintStringOnWindow0WithDialogueFrame(sItemStorageActionDescriptionPtrs[Menu_GetCursorPos()]);
        }
    }
    else if (gMain.newAndRepeatedKeys & DPAD_DOWN)
    {
        if (Menu_GetCursorPos() < ITEM_STORAGE_ROWS - 1)
        {
            PlaySE(SE_SELECT);
            Menu_MoveCursorNoWrapAround(1);
            PrintStringOnWindow0WithDialogueFrame(sItemStorageActionDescriptionPtrs[Menu_GetCursorPos()]);
        }
    }
    else if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        u8 pos = Menu_GetCursorPos();
        // A position past the table is clamped to its last entry, cancel. The action is called at
        // once with this task's id and installs the next function itself.
        sMenuActions_ItemPc[pos < ITEM_STORAGE_ROWS ? pos : ITEM_STORAGE_ROWS - 1].func.void_u8(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        Task_PlayerPcCancel(taskId);
    }
}

static void Task_WithdrawItem_WaitFadeAndGoToItemPc(u8 taskId)
{
    // The windows stay up until the screen is fully black, so the player does not see them vanish.
    if (gPaletteFade.active)
        return;
    CleanupOverworldWindowsAndTilemaps();
    // The cleanup has already taken the window away. Keeping the id would make the next
    // AddPcMenuWindow remove a window that is no longer this one.
    sPcMenuWindowId = WINDOW_NONE;
    ItemPc_Init(ITEM_PC_OPEN_FRESH, CB2_ReturnToField);
    DestroyTask(taskId);
}

static void Task_PlayerPcWithdrawItem(u8 taskId)
{
    // An empty PC is caught before the fade, so the message appears on the field and leads back to
    // the submenu at its first row.
    if (CountItemsInPC() == 0)
    {
        RemovePcMenuWindow();
        DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_ThereAreNoItems, Task_PlayerPcItemStorage);
        return;
    }
    // Leaving the item screen goes through CB2_ReturnToField, and this callback then rebuilds the
    // submenu on the field.
    gFieldCallback = CB2_ReturnFromWithdrawMenu;
    ItemPc_SetInitializedFlag(FALSE);
    FadeScreen(FADE_TO_BLACK, 0);
    gTasks[taskId].func = Task_WithdrawItem_WaitFadeAndGoToItemPc;
}

static void Task_DepositItem_WaitFadeAndGoToBag(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    CleanupOverworldWindowsAndTilemaps();
    sPcMenuWindowId = WINDOW_NONE;
    GoToBagMenu(ITEMMENULOCATION_ITEMPC, 0, CB2_ReturnToField);
    // As with withdrawing, the field callback brings the submenu back, here with the cursor on
    // deposit.
    gFieldCallback = CB2_ReturnFromDepositMenu;
    DestroyTask(taskId);
}

// Unlike withdrawing, this makes no check for items first; the bag opens in either case.
static void Task_PlayerPcDepositItem(u8 taskId)
{
    FadeScreen(FADE_TO_BLACK, 0);
    gTasks[taskId].func = Task_DepositItem_WaitFadeAndGoToBag;
}

static void Task_PlayerPcCancel(u8 taskId)
{
    // The window has to go before the top menu's message, which ends by drawing another menu
    // window.
    RemovePcMenuWindow();
    Task_ReturnToTopMenu(taskId);
}

// Back on the field: the item storage menu, read once the field has faded in.
static void Task_WaitFadeThenItemStorageInput(u8 taskId)
{
    if (IsWeatherNotFadingIn() == TRUE)
        gTasks[taskId].func = Task_ItemStorageSubmenuHandleInput;
}

static void ReturnToItemStorageMenu(u8 cursorPos)
{
    LoadStdWindowFrameGfx();
    DrawDialogueFrame(0, TRUE);
    u8 taskId = CreateTask(Task_WaitFadeThenItemStorageInput, 0);
    if (taskId >= NUM_TASKS)
        return;
    Task_CreateItemStorageSubmenu(taskId, cursorPos);
    // Drawing the submenu has just installed the input handler; the waiting function is put back
    // so that keys are not read until the field has faded in.
    gTasks[taskId].func = Task_WaitFadeThenItemStorageInput;
    FadeInFromBlack();
}

void CB2_ReturnFromWithdrawMenu(void)
{
    ReturnToItemStorageMenu(0);
}

void CB2_ReturnFromDepositMenu(void)
{
    // Row 1 is the deposit entry, so the cursor returns to the action the player came from.
    ReturnToItemStorageMenu(1);
}

// --- The mailbox ---

u8 CountPCMail(void)
{
    u8 count = 0;
    // The slots before PARTY_MAIL_SLOTS are not counted; the PC's mails occupy the rest, and a
    // slot is empty when its itemId is ITEM_NONE.
    for (u8 i = PARTY_MAIL_SLOTS; i < MAIL_COUNT; i++)
        if (gSaveBlock1Ptr->mail[i].itemId != ITEM_NONE)
            count++;
    return count;
}

// Moves the PC's mails together at the front and keeps their order, so that list index i is slot
// PARTY_MAIL_SLOTS + i. With A, empty, B, C the second slot takes B, then the third takes C, and
// the empty slot ends last. SelectedMail and the sender names rely on this.
void PCMailCompaction(void)
{
    for (u8 p = PARTY_MAIL_SLOTS; p < MAIL_COUNT - 1; p++)
    {
        for (u8 q = p + 1; q < MAIL_COUNT; q++)
        {
            // Tested before each swap, so the search stops as soon as slot p is filled; going on
            // would swap the mail away again. Swapping two empty slots changes nothing.
            if (gSaveBlock1Ptr->mail[p].itemId != ITEM_NONE)
                break;
            Mail swap = gSaveBlock1Ptr->mail[p];
            gSaveBlock1Ptr->mail[p] = gSaveBlock1Ptr->mail[q];
            gSaveBlock1Ptr->mail[q] = swap;
        }
    }
}

static void Task_SetPageItemVars(void)
{
    PlayerPcMenuManager &m = gPlayerPcMenuManager;
    // Counts the cancel row and stops at 8: 3 mails give 4 rows, while 7 or 10 mails give 8.
    m.pageItems = m.count + 1 < MAILBOX_ROWS_MAX ? (u8)(m.count + 1) : (u8)MAILBOX_ROWS_MAX;
}

static Mail *SelectedMail(void)
{
    // Scroll offset plus row gives the index: scroll 3 and row 2 select the sixth mail. A result
    // past the last slot, as a cancel row can give with a full mailbox, yields nullptr.
    u32 slot = PARTY_MAIL_SLOTS + (u32)gPlayerPcMenuManager.itemsAbove + gPlayerPcMenuManager.cursorPos;
    return slot < MAIL_COUNT ? &gSaveBlock1Ptr->mail[slot] : nullptr;
}

static u8 MailboxHelpContext(void)
{
    return gPlayerPcMenuManager.notInRoom ? HELP_CONTEXT_MAILBOX_OTHER : HELP_CONTEXT_MAILBOX_BEDROOM;
}

// Needs the list buffer allocated and count, pageItems, scroll and row set. It leaves the task's
// function alone, so each caller decides whether input is read at once or after a fade.
static void Task_DrawMailboxPcMenu(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 windowId = MailboxPC_GetAddWindow(MAILBOX_WIN_TITLE);
    s32 width = GetStringWidth(FONT_NORMAL, gText_Mailbox, 0);
    // Centres the title in 80 pixels: a width of 50 gives x = 15. A title of 80 or more starts at
    // 0.
    u8 x = width < 80 ? (u8)((80 - width) / 2) : 0;
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gText_Mailbox, x, 2, 0, nullptr);
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
    // The list's task id is kept in this task's data, where the input handler finds it.
    tListTaskId = MailboxPC_InitListMenu(&gPlayerPcMenuManager);
    u8 listWindow = MailboxPC_GetWindowId(MAILBOX_WIN_LIST);
    if (listWindow != WINDOW_NONE)
    {
        PutWindowTilemap(listWindow);
        CopyWindowToVram(listWindow, COPYWIN_FULL);
    }
    ScheduleBgCopyTilemapToVram(0);
    MailboxPC_AddScrollIndicatorArrows(&gPlayerPcMenuManager);
}

static void Task_PlayerPcMailbox(u8 taskId)
{
    PlayerPcMenuManager &m = gPlayerPcMenuManager;
    m.count = CountPCMail();
    // With no mail the allocation is not even tried. If it fails, the same message is shown and
    // the top menu follows, so no list is drawn without a buffer.
    if (m.count == 0 || !MailboxPC_InitBuffers(m.count))
    {
        DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_TheresNoMailHere, Task_ReturnToTopMenu);
        return;
    }
    m.itemsAbove = 0;
    m.cursorPos = 0;
    // Must come before drawing, since the list finds mails by position. The count taken above
    // stays valid, as compaction only moves mails.
    PCMailCompaction();
    Task_SetPageItemVars();
    SetHelpContext(MailboxHelpContext());
    ClearDialogWindowAndFrame(0, FALSE);
    Task_DrawMailboxPcMenu(taskId);
    gTasks[taskId].func = Task_MailboxPcHandleInput;
}

static void RemoveMailboxArrows(void)
{
    // Setting the id to TASK_NONE afterwards makes a second call harmless, so the arrows are not
    // removed twice.
    if (gPlayerPcMenuManager.scrollIndicatorId == TASK_NONE)
        return;
    RemoveScrollIndicatorArrowPair(gPlayerPcMenuManager.scrollIndicatorId);
    gPlayerPcMenuManager.scrollIndicatorId = TASK_NONE;
}

static void Task_PrintWhatToDoWithSelectedMail(u8 taskId);

static void Task_MailboxPcHandleInput(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    s16 *data = gTasks[taskId].data;
    PlayerPcMenuManager &m = gPlayerPcMenuManager;
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    // Copied on each pass, even when nothing is chosen, because the scroll arrows read cursorPos
    // to follow the list.
    ListMenuGetScrollAndRow((u8)tListTaskId, &m.cursorPos, &m.itemsAbove);
    if (input == LIST_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    // Anything but a mail of the list is the cancel entry.
    if (input < 0 || input >= m.count)
    {
        RemoveMailboxArrows();
        MailboxPC_RemoveWindow(MAILBOX_WIN_TITLE);
        MailboxPC_RemoveWindow(MAILBOX_WIN_LIST);
        // The position is not wanted here, as opening the mailbox again starts at the top. The
        // list goes before its buffer is freed, since its template points into that buffer.
        DestroyListMenuTask((u8)tListTaskId, nullptr, nullptr);
        MailboxPC_DestroyListMenuBuffer();
        ScheduleBgCopyTilemapToVram(0);
        gTasks[taskId].func = Task_ReturnToTopMenu;
        return;
    }
    MailboxPC_RemoveWindow(MAILBOX_WIN_TITLE);
    MailboxPC_RemoveWindow(MAILBOX_WIN_LIST);
    // Saves the final scroll and row, from which the submenu's actions find the mail. The buffer
    // is kept this time, so leaving the submenu can redraw the list without allocating.
    DestroyListMenuTask((u8)tListTaskId, &m.cursorPos, &m.itemsAbove);
    ScheduleBgCopyTilemapToVram(0);
    RemoveMailboxArrows();
    gTasks[taskId].func = Task_PrintWhatToDoWithSelectedMail;
}

static void Task_DrawMailSubmenu(u8 taskId);
static void Task_MailSubmenuHandleInput(u8 taskId);

static void Task_PrintWhatToDoWithSelectedMail(u8 taskId)
{
    u8 name[PLAYER_NAME_LENGTH + 8];
    MailboxPC_CopySenderName(name, (u32)gPlayerPcMenuManager.itemsAbove + gPlayerPcMenuManager.cursorPos);
    u16 length = StringLength(name);
    // Names of up to five characters are converted as in the list. Longer ones lose their trailing
    // spaces instead, so no gap shows before the text that follows: six letters and a space end
    // after the sixth letter.
    if (length <= SHORT_NAME_LENGTH)
        ConvertInternationalString(name, LANGUAGE_JAPANESE);
    else
        for (u16 i = length; i > 0 && name[i - 1] == CHAR_SPACE; i--)
            name[i - 1] = EOS;
    // The message text takes the name from gStringVar1, so it must be filled before the
    // placeholders are expanded.
    StringCopy(gStringVar1, name);
    StringExpandPlaceholders(gStringVar4, gText_WhatWouldYouLikeToDoWithPlayersMail);
    DisplayItemMessageOnField(taskId, FONT_NORMAL, gStringVar4, Task_DrawMailSubmenu);
}

static void Task_DrawMailSubmenu(u8 taskId)
{
    u8 windowId = MailboxPC_GetAddWindow(MAILBOX_WIN_MENU);
    PrintTextArray(windowId, FONT_NORMAL, GetMenuCursorDimensionByFont(FONT_NORMAL, 0), 2, 16,
                   ARRAY_COUNT(sMenuActions_MailSubmenu), sMenuActions_MailSubmenu);
    Menu_InitCursor(windowId, FONT_NORMAL, 0, 2, 16, ARRAY_COUNT(sMenuActions_MailSubmenu), 0);
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
    ScheduleBgCopyTilemapToVram(0);
    gTasks[taskId].func = Task_MailSubmenuHandleInput;
}

static void Task_MailSubmenuHandleInput(u8 taskId)
{
    s8 input = Menu_ProcessInputNoWrapAround();
    switch (input)
    {
    case MENU_NOTHING_CHOSEN:
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        Task_PlayerPcExitMailSubmenu(taskId);
        break;
    default:
        // The action is called directly and either installs a new task function, starts a message,
        // or goes back to the list.
        if (input >= 0 && input < (s8)ARRAY_COUNT(sMenuActions_MailSubmenu))
            sMenuActions_MailSubmenu[input].func.void_u8(taskId);
        break;
    }
}

// The common way back to the list: from the exit entry and B, from a declined move, and after the
// messages of moving and giving. The buffer from opening the mailbox is still there, and is large
// enough even if a mail has just gone.
static void Task_PlayerPcExitMailSubmenu(u8 taskId)
{
    MailboxPC_RemoveWindow(MAILBOX_WIN_MENU);
    ClearDialogWindowAndFrame(0, FALSE);
    Task_DrawMailboxPcMenu(taskId);
    ScheduleBgCopyTilemapToVram(0);
    gTasks[taskId].func = Task_MailboxPcHandleInput;
}

// Reading.

static void Task_WaitFadeAndReadSelectedMail(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // Freed before leaving the field; ReopenMailbox allocates it anew. The chosen mail is still
    // found below, as SelectedMail reads the save and the manager, not the buffer.
    MailboxPC_DestroyListMenuBuffer();
    CleanupOverworldWindowsAndTilemaps();
    sPcMenuWindowId = WINDOW_NONE;
    Mail *mail = SelectedMail();
    // Without a mail to show, the return path is taken at once, so the player ends up back in the
    // mailbox rather than on a black screen.
    if (mail != nullptr)
        ReadMail(mail, CB2_SetCbToReturnToMailbox, TRUE);
    else
        CB2_SetCbToReturnToMailbox();
    DestroyTask(taskId);
}

static void Task_PlayerPcReadMail(u8 taskId)
{
    FadeScreen(FADE_TO_BLACK, 0);
    gTasks[taskId].func = Task_WaitFadeAndReadSelectedMail;
}

void CB2_SetCbToReturnToMailbox(void)
{
    // The return takes two steps: the field is loaded again first, and only then does this
    // callback redraw the mailbox on it.
    gFieldCallback = CB2_ReturnToMailbox;
    SetMainCallback2(CB2_ReturnToField);
}

static void Task_WaitFadeAndReturnToMailboxInput(u8 taskId)
{
    if (IsWeatherNotFadingIn() == TRUE)
        gTasks[taskId].func = Task_MailboxPcHandleInput;
}

// The mailbox drawn again under a task that waits for the field to fade
// in; without heap for the list there is no mailbox, and the PC turns off
// so that the script that opened it does not wait for ever.
static void ReopenMailbox(void)
{
    LoadStdWindowFrameGfx();
    u8 taskId = CreateTask(Task_WaitFadeAndReturnToMailboxInput, 0);
    // Besides allocating, this forgets the window ids from before the cleanup, so the draw adds
    // new windows. The task keeps its waiting function, since drawing does not install one.
    if (MailboxPC_InitBuffers(gPlayerPcMenuManager.count))
        Task_DrawMailboxPcMenu(taskId);
    else
    {
        DestroyTask(taskId);
        PlayerPcTurnOff();
    }
    FadeInFromBlack();
}

void CB2_ReturnToMailbox(void)
{
    // Count, scroll and row are taken as they were left, since reading a mail removes nothing from
    // the PC.
    SetHelpContext(MailboxHelpContext());
    ReopenMailbox();
}

// Moving a mail to the bag.

static void Task_TryPutMailInBag_DestroyMsgIfSuccessful(u8 taskId)
{
    PlayerPcMenuManager &m = gPlayerPcMenuManager;
    Mail *mail = SelectedMail();
    // The item goes into the bag before the mail is erased, so a full bag leaves the mail
    // untouched. A missing mail ends in the same message.
    if (mail == nullptr || !AddBagItem(mail->itemId, 1))
    {
        DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_BagIsFull, Task_PlayerPcExitMailSubmenu);
        return;
    }
    DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_MailReturnedToBagMessageErased, Task_PlayerPcExitMailSubmenu);
    ClearMailStruct(mail);
    // Closes the gap at once. After this the pointer may refer to the mail that moved up, so it
    // must not be used again.
    PCMailCompaction();
    m.count--;
    // Scrolls back when the page would run past the end. With 10 mails at scroll 3, count drops to
    // 9; 9 < 3 + 8, so the scroll becomes 2, the furthest offset for 10 rows. The test uses the
    // old pageItems, which is why that is renewed only afterwards.
    if (m.count < m.cursorPos + m.pageItems && m.cursorPos != 0)
        m.cursorPos--;
    Task_SetPageItemVars();
}

static void Task_MailboxPcMoveToBagYesNoHandleInput(u8 taskId)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        Task_TryPutMailInBag_DestroyMsgIfSuccessful(taskId);
        break;
    case 1:
        Task_PlayerPcExitMailSubmenu(taskId);
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        Task_PlayerPcExitMailSubmenu(taskId);
        break;
    // While nothing has been chosen the task stays on this function and asks again on the next
    // pass.
    default:
        break;
    }
}

static void Task_DrawYesNoMenuToConfirm(u8 taskId)
{
    DisplayYesNoMenuDefaultYes();
    gTasks[taskId].func = Task_MailboxPcMoveToBagYesNoHandleInput;
}

static void Task_PlayerPcMoveMailToBag(u8 taskId)
{
    // Moving runs in steps: this warning, then the yes/no menu, then its input handler. Nothing in
    // the save changes until yes is chosen.
    DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_MessageWillBeLost, Task_DrawYesNoMenuToConfirm);
}

// Giving.

static void Task_WaitFadeAndGoToPartyMenu(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // The list buffer and windows are given up before the party menu opens, as in reading.
    MailboxPC_DestroyListMenuBuffer();
    CleanupOverworldWindowsAndTilemaps();
    sPcMenuWindowId = WINDOW_NONE;
    ChooseCritterToGiveMailFromMailbox();
    DestroyTask(taskId);
}

static void Task_Error_NoCritter(u8 taskId)
{
    DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_ThereIsNoCritter, Task_PlayerPcExitMailSubmenu);
}

static void Task_PlayerPcGiveMailToCritter(u8 taskId)
{
    // Checked before the fade, so the message can still be shown on the field, after which the
    // list returns.
    if (CalculatePlayerPartyCount() == 0)
    {
        Task_Error_NoCritter(taskId);
        return;
    }
    FadeScreen(FADE_TO_BLACK, 0);
    gTasks[taskId].func = Task_WaitFadeAndGoToPartyMenu;
}

void Mailbox_ReturnToMailListAfterDeposit(void)
{
    // Uses another callback than reading does, because the PC may hold one mail fewer on return.
    gFieldCallback = CB2_ReturnToMailboxPc_UpdateScrollVariables;
    SetMainCallback2(CB2_ReturnToField);
}

void CB2_ReturnToMailboxPc_UpdateScrollVariables(void)
{
    PlayerPcMenuManager &m = gPlayerPcMenuManager;
    SetHelpContext(MailboxHelpContext());
    // The old count tells whether a mail really left the PC; if none did, scroll and row stay as
    // they were.
    u8 before = m.count;
    m.count = CountPCMail();
    PCMailCompaction();
    // Same rule as after a move to the bag, again with the old pageItems: from 10 mails to 9 at
    // scroll 3, the scroll becomes 2.
    if (before != m.count && m.count < m.cursorPos + m.pageItems && m.cursorPos != 0)
        m.cursorPos--;
    Task_SetPageItemVars();
    // Works with no mail left too: count 0 gives one page row and a buffer of one entry, the
    // cancel row.
    ReopenMailbox();
}
