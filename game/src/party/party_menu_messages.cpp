// The party menu's windows and messages: the window set-up, the prompt
// window, the text box and its wait task, the yes/no menu, the selection,
// field-move description and level-up windows, the held-item messages with
// the give and take operations behind them, and the animated HP change.
#include "party/party_menu_messages.h"

#include "critter/critter_info.h"
#include "gfx/bg.h"
#include "gfx/field_message_box.h"
#include "frontend/start_menu.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/item.h"
#include "item/item_use.h"
#include "item/mail_data.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_held_items.h"

// Creates, fills and removes the party menu's windows, prints its messages, and moves held items
// and HP. Ids of the prompt, selection and description windows sit in
// sPartyMenuInternal->windowId, where WINDOW_NONE marks a closed one. Messages are built in
// gStringVar4 and printed by a short-lived task, whose existence tells other tasks that text is
// still running. Changes of HP also run as a task, one step per frame, and then pass control to a
// follow-up function. InitPartyMenuWindows has to run before the drawing functions, since it loads
// the frames and palettes they refer to.
PC_ASSET_DATA(WindowTemplate, sSinglePartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_DATA(WindowTemplate, sDoublePartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_DATA(WindowTemplate, sMultiPartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_DATA(WindowTemplate, sShowcaseMultiPartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_DATA(WindowTemplate, sDefaultPartyMsgWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sDoWhatWithCritterMsgWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sWhichMoveMsgWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sDoWhatWithItemMsgWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sDoWhatWithMailMsgWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sPartyMenuYesNoWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sLevelUpStatsWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sFieldMoveDescriptionWindowTemplate, 1);

PC_ASSET_DATA(u8, gText_CrtrWasGivenItem, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ReceivedItemFromCrtr, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrAlreadyHoldingItemSwitch, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SwitchedCrtrItem, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BagFullCouldNotRemoveItem, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LightUpDarkness, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CutATreeOrGrass, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FlyToAKnownTown, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveHeavyBoulders, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TravelOnWater, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ShatterACrackedRock, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ClimbAWaterfall, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ReturnToAHealingSpot, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EscapeFromHere, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ShareHp, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LureWildCritter, PARTY_MESSAGE_TEXT_CAPACITY);

// Indexed by a menu action minus PARTY_FIELD_MOVE_OPTION, so the order must follow that of the
// field-move options. Entries 9 and 10 share one text on purpose of the index: dropping the repeat
// would shift the last entry.
const u8 *const sFieldMoveDescriptionTable[PARTY_FIELD_MOVE_COUNT] = {
    gText_LightUpDarkness,
    gText_CutATreeOrGrass,
    gText_FlyToAKnownTown,
    gText_MoveHeavyBoulders,
    gText_TravelOnWater,
    gText_ShatterACrackedRock,
    gText_ClimbAWaterfall,
    gText_ReturnToAHealingSpot,
    gText_EscapeFromHere,
    gText_ShareHp,
    gText_ShareHp,
    gText_LureWildCritter,
};

// These frame positions are used both when the graphics are loaded and when windows are drawn, so
// the two uses must stay in step. The user frame has nine tiles before the standard one begins:
// 0x4F + 9 = 0x58.
#define USER_FRAME_TILE 0x4F
#define USER_FRAME_PALETTE 13
#define STD_FRAME_TILE 0x58
#define STD_FRAME_PALETTE 15
// These ids index sActionStringTable and also pick the window in PromptWindowTemplate. Ids 1 and 2
// are variants that DisplayPartyMenuStdMessage puts in place of PM_MSG_CHOOSE_CRITTER.
#define MSG_DO_WHAT_WITH_CRITTER 22
#define MSG_WHICH_MOVE 23
#define MSG_BOOST_PP 24
#define MSG_DO_WHAT_WITH_ITEM 25
#define MSG_DO_WHAT_WITH_MAIL 26
#define MSG_CHOOSE_CRITTER_CANCEL 1
#define MSG_CHOOSE_CRITTER_CONFIRM 2
#define PRINT_AT_ONCE 0
#define QUEST_LOG_GAVE_ITEM 5
#define QUEST_LOG_GAVE_ITEM_FROM_BAG 6
#define QUEST_LOG_GAVE_ITEM_FROM_PC 7
#define QUEST_LOG_TOOK_ITEM 8
#define NO_PARAM 0xFFFF
#define MAIL_NONE 0xFF

// --- Window set-up ---

void InitPartyMenuWindows(u8 layout)
{
    const WindowTemplate *list;
    switch (layout)
    {
    case PM_LAYOUT_DOUBLE:
        list = sDoublePartyMenuWindowTemplate;
        break;
    case PM_LAYOUT_MULTI:
        list = sMultiPartyMenuWindowTemplate;
        break;
    case PM_LAYOUT_SHOWCASE:
        list = sShowcaseMultiPartyMenuWindowTemplate;
        break;
    default:
        list = sSinglePartyMenuWindowTemplate;
        break;
    }
    // The list ends at its marker or after its last entry, whichever first.
    WindowTemplate templates[PARTY_MENU_WINDOW_LIST_COUNT + 1];
    for (u8 i = 0; i < PARTY_MENU_WINDOW_LIST_COUNT; i++)
        templates[i] = list[i];
    // The copy has one entry more than the list, so InitWindows meets an end marker even when all
    // the list's entries are in use.
    templates[PARTY_MENU_WINDOW_LIST_COUNT] = DUMMY_WIN_TEMPLATE;
    InitWindows(templates);
    DeactivateAllTextPrinters();
    // The first PARTY_SIZE window ids are cleared here, so these windows must come first in each
    // layout's list.
    for (u8 i = 0; i < PARTY_SIZE; i++)
        FillWindowPixelBuffer(i, PIXEL_FILL(0));
    // Palette offsets count colours, sixteen to a palette: number 13 starts at 208 and number 15
    // at 240.
    LoadUserWindowGfx(0, USER_FRAME_TILE, USER_FRAME_PALETTE * 16);
    LoadStdWindowGfx(0, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
    LoadPalette(GetTextWindowPalette(2), 12 * 16, PLTT_SIZE_4BPP);
    // Palette 14 is the one SelectionWindowTemplate gives to its windows.
    LoadPalette(GetTextWindowPalette(0), 14 * 16, PLTT_SIZE_4BPP);
}

// --- Prompt window ---

bool8 ShouldUseChooseCritterText(void)
{
    if (gPartyMenu.action == PM_ACTION_MUST_SEND_OUT)
        return TRUE;
    // Counts members that have HP left or are eggs, skips empty slots and stops at the second. One
    // healthy critter and one egg give TRUE; one healthy critter among fainted ones gives FALSE,
    // which selects the cancel wording of the prompt.
    u8 able = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        Critter *critter = &gPlayerParty[i];
        if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE &&
            (GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0 ||
             GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) != 0))
            able++;
        if (able > 1)
            return TRUE;
    }
    return FALSE;
}

static const WindowTemplate *PromptWindowTemplate(u32 id)
{
    switch (id)
    {
    case MSG_DO_WHAT_WITH_CRITTER:
        return &sDoWhatWithCritterMsgWindowTemplate[0];
    case MSG_WHICH_MOVE:
    case MSG_BOOST_PP:
        return &sWhichMoveMsgWindowTemplate[0];
    case MSG_DO_WHAT_WITH_ITEM:
        return &sDoWhatWithItemMsgWindowTemplate[0];
    case MSG_DO_WHAT_WITH_MAIL:
        return &sDoWhatWithMailMsgWindowTemplate[0];
    default:
        return &sDefaultPartyMsgWindowTemplate[0];
    }
}

void DisplayPartyMenuStdMessage(u32 stringId)
{
    if (sPartyMenuInternal == nullptr)
        return;
    u8 *windowPtr = &sPartyMenuInternal->windowId[PARTY_WINDOW_PROMPT];
    // The old prompt goes before a new one is added. Otherwise its id would be overwritten and the
    // window could no longer be removed.
    if (*windowPtr != WINDOW_NONE)
    {
        ClearStdWindowAndFrameToTransparent(*windowPtr, FALSE);
        RemoveWindow(*windowPtr);
        *windowPtr = WINDOW_NONE;
        ScheduleBgCopyTilemapToVram(2);
    }
    // 127 only removes the prompt; any id without a text shows none.
    if (stringId >= PM_MSG_COUNT)
        return;
    *windowPtr = AddWindow(PromptWindowTemplate(stringId));
    // The window has been chosen by now, so only the text changes. Choosing several critters takes
    // precedence over the count of able ones.
    if (stringId == PM_MSG_CHOOSE_CRITTER)
    {
        if (sPartyMenuInternal->chooseMultiple)
            stringId = MSG_CHOOSE_CRITTER_CONFIRM;
        else if (!ShouldUseChooseCritterText())
            stringId = MSG_CHOOSE_CRITTER_CANCEL;
    }
    DrawStdFrameWithCustomTileAndPalette(*windowPtr, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
    StringExpandPlaceholders(gStringVar4, sActionStringTable[stringId]);
    // Speed 0 draws the whole text within this call, so the prompt needs no task to move its
    // printer, unlike the text box.
    AddTextPrinterParameterized(*windowPtr, FONT_NORMAL, gStringVar4, 0, 2, PRINT_AT_ONCE, nullptr);
    ScheduleBgCopyTilemapToVram(2);
}

// --- Text box ---

void PartyMenuPrintText(const u8 *text)
{
    DrawStdFrameWithCustomTileAndPalette(PARTY_TEXT_BOX_WINDOW, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    // Lets the player hurry the text with A or B while it prints at the speed from the settings.
    gTextFlags.canABSpeedUpPrint = TRUE;
    AddTextPrinterParameterized2(PARTY_TEXT_BOX_WINDOW, FONT_NORMAL, text, GetTextSpeedSetting(), nullptr, 2, 1, 3);
}

void DisplayPartyMenuMessage(const u8 *str, bool8 keepOpen)
{
    // The printer has to exist before the task does, or the task could find it inactive and end at
    // once.
    PartyMenuPrintText(str);
    u8 taskId = CreateTask(Task_PrintAndWaitForText, 1);
    // The check keeps keepOpen from being written outside gTasks if no task could be made.
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = keepOpen;
}

// The menu's main callback runs no printers: this task moves the text box's
// printer on each frame, so a text printed at a speed comes to its end.
void Task_PrintAndWaitForText(u8 taskId)
{
    if (RunTextPrinters_CheckActive(PARTY_TEXT_BOX_WINDOW))
        return;
    // With keepOpen set, the box and its finished text stay on screen, for a follow-up window or
    // question.
    if (gTasks[taskId].data[0] == FALSE)
    {
        ClearStdWindowAndFrameToTransparent(PARTY_TEXT_BOX_WINDOW, FALSE);
        ClearWindowTilemap(PARTY_TEXT_BOX_WINDOW);
    }
    // Ending the task is the signal that IsPartyMenuTextPrinterActive reports, so it comes after
    // the box has been cleared.
    DestroyTask(taskId);
}

bool8 IsPartyMenuTextPrinterActive(void)
{
    // Looks for the wait task rather than the printer itself. The answer therefore stays TRUE
    // after the last letter until the task has run once more and finished.
    return FuncIsActiveTask(Task_PrintAndWaitForText);
}

void PartyMenuDisplayYesNoMenu(void)
{
    // The final 0 puts the cursor on the first choice.
    CreateYesNoMenu(&sPartyMenuYesNoWindowTemplate[0], FONT_NORMAL, 0, 2, USER_FRAME_TILE, USER_FRAME_PALETTE, 0);
}

// --- Selection and extra windows ---

// Kind 0 with n options, 1 the item options, 2 the mail options, 3 and
// above the move list.
static WindowTemplate SelectionWindowTemplate(u8 windowType)
{
    switch (windowType)
    {
    case SELECTWINDOW_ACTIONS:
    {
        // Each option takes two tile rows and the window grows upwards from a fixed bottom edge at
        // row 19: four actions give height 8 and top 11. The record is read without a null check,
        // so the caller must have made one.
        u8 height = (u8)(sPartyMenuInternal->numActions * 2);
        return SetWindowTemplateFields(2, 19, (u8)(19 - height), 10, height, 14, 0x2BF);
    }
    case SELECTWINDOW_ITEM:
        return SetWindowTemplateFields(2, 22, 13, 7, 6, 14, 0x373);
    case SELECTWINDOW_MAIL:
        return SetWindowTemplateFields(2, 19, 13, 10, 6, 14, 0x373);
    default:
        return SetWindowTemplateFields(2, 18, 11, 11, 8, 14, 0x2BF);
    }
}

#define OPTION_COLOR_SET 3
#define FIELD_MOVE_COLOR_SET 4
#define DESCRIPTION_COLOR_SET 5

u8 DisplaySelectionWindow(u8 windowType)
{
    if (sPartyMenuInternal == nullptr)
        return WINDOW_NONE;
    WindowTemplate window = SelectionWindowTemplate(windowType);
    u8 windowId = AddWindow(&window);
    // The new id replaces whatever was stored, so an open selection or level-up window must be
    // removed before this is called.
    sPartyMenuInternal->windowId[PARTY_WINDOW_SELECTION] = windowId;
    DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    // The move list gets only its frame; the caller prints the moves and copies the tilemap.
    if (windowType == SELECTWINDOW_MOVES)
        return windowId;
    // Must run before the loop below, which reads the option texts from sCursorOptions.
    BuildCursorOptions();
    u8 cursorWidth = GetMenuCursorDimensionByFont(FONT_NORMAL, 0);
    u8 letterSpacing = GetFontAttribute(FONT_NORMAL, FONTATTR_LETTER_SPACING);
    u8 count = sPartyMenuInternal->numActions;
    if (count > PARTY_MENU_ACTIONS_MAX)
        count = PARTY_MENU_ACTIONS_MAX;
    for (u8 i = 0; i < count; i++)
    {
        u8 option = sPartyMenuInternal->actions[i];
        // An unknown option is skipped but its row stays empty, so the rows below still line up
        // with the cursor's positions.
        if (option >= CURSOR_OPTION_COUNT)
            continue;
        // Field moves get a colour set of their own. A set is three entries long, so set 3 starts
        // at entry 9 of sFontColorTable and set 4 at entry 12.
        u8 set = option >= PARTY_FIELD_MOVE_OPTION ? FIELD_MOVE_COLOR_SET : OPTION_COLOR_SET;
        // Rows are 16 pixels apart from y 2, which puts option 2 at y 34. Menu_InitCursorInternal
        // below is given the same start and spacing; change them together.
        AddTextPrinterParameterized4(windowId, FONT_NORMAL, cursorWidth, (u8)(i * 16 + 2), letterSpacing, 0,
                                     &sFontColorTable[set * 3], 0, sCursorOptions[option].text);
    }
    Menu_InitCursorInternal(windowId, FONT_NORMAL, 0, 2, 16, count, 0, TRUE);
    ScheduleBgCopyTilemapToVram(2);
    return windowId;
}

void ToggleFieldMoveDescriptionWindow(u8 action)
{
    if (sPartyMenuInternal == nullptr)
        return;
    u8 *windowPtr = &sPartyMenuInternal->windowId[PARTY_WINDOW_FIELD_MOVE_DESC];
    // Only field-move actions have a description, and the range check also keeps the table index
    // valid. Moving the cursor to another kind of action closes the window through the second
    // branch.
    if (action >= PARTY_FIELD_MOVE_OPTION && action < PARTY_FIELD_MOVE_OPTION + PARTY_FIELD_MOVE_COUNT)
    {
        // When the cursor goes from one field move to the next, the open window is drawn over
        // instead of added again.
        if (*windowPtr == WINDOW_NONE)
            *windowPtr = AddWindow(&sFieldMoveDescriptionWindowTemplate[0]);
        DrawHelpMessageWindowTilesById(*windowPtr);
        const u8 *text = sFieldMoveDescriptionTable[action - PARTY_FIELD_MOVE_OPTION];
        AddTextPrinterParameterized4(*windowPtr, FONT_NORMAL, 3, 6, 0, 0, &sFontColorTable[DESCRIPTION_COLOR_SET * 3],
                                     0, text);
        PutWindowTilemap(*windowPtr);
    }
    else if (*windowPtr != WINDOW_NONE)
    {
        ClearWindowTilemap(*windowPtr);
        RemoveWindow(*windowPtr);
        *windowPtr = WINDOW_NONE;
    }
    ScheduleBgCopyTilemapToVram(2);
}

// Takes a pointer to the stored id so that it can reset it. A second call for the same window then
// does nothing.
void PartyMenuRemoveWindow(u8 *windowIdPtr)
{
    if (*windowIdPtr == WINDOW_NONE)
        return;
    ClearStdWindowAndFrameToTransparent(*windowIdPtr, FALSE);
    RemoveWindow(*windowIdPtr);
    *windowIdPtr = WINDOW_NONE;
    ScheduleBgCopyTilemapToVram(2);
}

u8 CreateLevelUpStatsWindow(void)
{
    if (sPartyMenuInternal == nullptr)
        return WINDOW_NONE;
    u8 windowId = AddWindow(&sLevelUpStatsWindowTemplate[0]);
    // Shares the selection window's entry, so the two can't be tracked at the same time.
    sPartyMenuInternal->windowId[PARTY_WINDOW_SELECTION] = windowId;
    DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    return windowId;
}

void RemoveLevelUpStatsWindow(void)
{
    if (sPartyMenuInternal == nullptr)
        return;
    u8 *windowPtr = &sPartyMenuInternal->windowId[PARTY_WINDOW_SELECTION];
    if (*windowPtr == WINDOW_NONE)
        return;
    // The window's own tilemap is cleared as well as the frame, a step PartyMenuRemoveWindow
    // doesn't take. Both need the window, so they come before RemoveWindow.
    ClearWindowTilemap(*windowPtr);
    ClearStdWindowAndFrameToTransparent(*windowPtr, FALSE);
    RemoveWindow(*windowPtr);
    *windowPtr = WINDOW_NONE;
    ScheduleBgCopyTilemapToVram(2);
}

// --- Held-item messages ---

static void PrintAndWait(bool8 keepOpen)
{
    // Prints whatever gStringVar4 holds, so callers must expand their message into it first.
    DisplayPartyMenuMessage(gStringVar4, keepOpen);
    ScheduleBgCopyTilemapToVram(2);
}

static void BufferNicknameAndItem(Critter *critter, u16 item)
{
    // The nickname goes to the first string variable and the item name to the second; the message
    // texts rely on that order.
    GetCritterNickname(critter, gStringVar1);
    CopyItemName(item, gStringVar2);
}

void DisplayGaveHeldItemMessage(Critter *critter, u16 item, bool8 keepOpen, u8 fromBagMenu)
{
    u8 event = QUEST_LOG_GAVE_ITEM;
    // The action matters only when the bag menu is the source: then PM_ACTION_GIVE_PC_ITEM gives
    // event 7 and other actions give 6. Without fromBagMenu the event stays 5.
    if (fromBagMenu)
        event = gPartyMenu.action == PM_ACTION_GIVE_PC_ITEM ? QUEST_LOG_GAVE_ITEM_FROM_PC : QUEST_LOG_GAVE_ITEM_FROM_BAG;
    ItemUse_SetQuestLogEvent(event, critter, item, NO_PARAM);
    BufferNicknameAndItem(critter, item);
    StringExpandPlaceholders(gStringVar4, gText_CrtrWasGivenItem);
    PrintAndWait(keepOpen);
}

void DisplayTookHeldItemMessage(Critter *critter, u16 item, bool8 keepOpen)
{
    ItemUse_SetQuestLogEvent(QUEST_LOG_TOOK_ITEM, critter, item, NO_PARAM);
    BufferNicknameAndItem(critter, item);
    StringExpandPlaceholders(gStringVar4, gText_ReceivedItemFromCrtr);
    PrintAndWait(keepOpen);
}

void DisplayAlreadyHoldingItemSwitchMessage(Critter *critter, u16 item, bool8 keepOpen)
{
    // No quest log event is set here, since this message only asks and no item has moved yet.
    BufferNicknameAndItem(critter, item);
    StringExpandPlaceholders(gStringVar4, gText_CrtrAlreadyHoldingItemSwitch);
    PrintAndWait(keepOpen);
}

void DisplaySwitchedHeldItemMessage(u16 item, u16 item2, bool8 keepOpen)
{
    // The log call takes the two items in the opposite order to the message: item2 first, then
    // item. It also works on the slot selected in the menu, as no critter is passed in.
    SetSwappedHeldItemQuestLogEvent(&gPlayerParty[(u8)gPartyMenu.slotId % PARTY_SIZE], item2, item);
    CopyItemName(item, gStringVar1);
    CopyItemName(item2, gStringVar2);
    StringExpandPlaceholders(gStringVar4, gText_SwitchedCrtrItem);
    PrintAndWait(keepOpen);
}

// --- Give and take ---

void GiveItemToCritter(Critter *critter, u16 item)
{
    // Mail needs a mail entry as well as the held item. If none could be made, the critter's held
    // item is left as it was.
    if (ItemIsMail(item) == TRUE && GiveMailToCritter(critter, item) == MAIL_NONE)
        return;
    // Overwrites the present held item without returning it to the bag, so the caller has to deal
    // with that one first.
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &item);
}

u8 TryTakeCritterItem(Critter *critter)
{
    u16 item = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    if (item == ITEM_NONE)
        return TAKE_ITEM_NOTHING;
    // The bag is filled before the critter is emptied, so a full bag leaves the item where it was
    // and nothing is lost or doubled.
    if (AddBagItem(item, 1) == FALSE)
        return TAKE_ITEM_BAG_FULL;
    item = ITEM_NONE;
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &item);
    return TAKE_ITEM_TAKEN;
}

void BufferBagFullCantTakeItemMessage(u16 item)
{
    // Names the container that is full: the case or the pouch for items with their own pocket, the
    // bag for the rest. The caller prints the result from gStringVar4.
    switch (GetPocketByItemId(item))
    {
    case POCKET_TM_CASE:
        CopyItemName(ITEM_TM_CASE, gStringVar1);
        break;
    case POCKET_BERRY_POUCH:
        CopyItemName(ITEM_BERRY_POUCH, gStringVar1);
        break;
    default:
        StringCopy(gStringVar1, gText_MenuBag);
        break;
    }
    StringExpandPlaceholders(gStringVar4, gText_BagFullCouldNotRemoveItem);
}

// --- HP change ---

void PartyMenuModifyHP(u8 taskId, u8 slot, s8 step, s16 total, TaskFunc followUp)
{
    // Sets up the animated change but writes no HP yet. The total counts steps, not points: from
    // 20 HP, step -1 with total 10 ends at 10. The sign of step decides between healing and loss.
    if (taskId >= NUM_TASKS)
        return;
    Critter *critter = &gPlayerParty[slot % PARTY_SIZE];
    s16 *data = gTasks[taskId].data;
    data[HP_TASK_CURRENT] = (s16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    data[HP_TASK_MAX] = (s16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    data[HP_TASK_STEP] = step;
    data[HP_TASK_STEPS_LEFT] = total;
    data[HP_TASK_SLOT] = slot % PARTY_SIZE;
    // The starting HP is kept so that the amount gained can be worked out at the end.
    data[HP_TASK_START] = data[HP_TASK_CURRENT];
    // Replaces the task's function with the HP step and keeps followUp for
    // SwitchTaskToFollowupFunc to bring back.
    SetTaskFuncWithFollowupFunc(taskId, Task_PartyMenuModifyHP, followUp);
}

void Task_PartyMenuModifyHP(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 slot = (u8)(data[HP_TASK_SLOT] % PARTY_SIZE);
    Critter *critter = &gPlayerParty[slot];
    // Kept within 0 and the maximum, so a step past either end writes no
    // wrapped value.
    s32 hp = data[HP_TASK_CURRENT] + data[HP_TASK_STEP];
    if (hp < 0)
        hp = 0;
    // A negative maximum is not used as a limit, since it would pull hp below 0 again.
    if (hp > data[HP_TASK_MAX] && data[HP_TASK_MAX] >= 0)
        hp = data[HP_TASK_MAX];
    data[HP_TASK_CURRENT] = (s16)hp;
    data[HP_TASK_STEPS_LEFT]--;
    u16 value = (u16)hp;
    // The party data is written on each step, not only at the end, because the box functions below
    // draw from the critter. Without boxes the HP still changes, just unseen.
    SetCritterData(critter, CRITTER_FIELD_HP, &value);
    if (sPartyMenuBoxes != nullptr)
    {
        DisplayPartyCritterHPCheck(critter, &sPartyMenuBoxes[slot], DRAW_MENU_BOX_AND_TEXT);
        DisplayPartyCritterHPBarCheck(critter, &sPartyMenuBoxes[slot]);
    }
    // Stops when the steps run out or HP reaches 0 or the maximum. From 20 of 45 with step 1 and
    // total 30, it ends after 25 steps. The test follows the first step, so a change can start
    // from 0 HP.
    if (data[HP_TASK_STEPS_LEFT] > 0 && data[HP_TASK_CURRENT] != 0 && data[HP_TASK_CURRENT] != data[HP_TASK_MAX])
        return;
    // Only a gain fills gStringVar2, for the follow-up's message: 20 to 45 gives "25". After a
    // loss the string keeps its earlier content.
    if (data[HP_TASK_CURRENT] > data[HP_TASK_START])
        ConvertIntToDecimalStringN(gStringVar2, data[HP_TASK_CURRENT] - data[HP_TASK_START], STR_CONV_MODE_LEFT_ALIGN,
                                   3);
    SwitchTaskToFollowupFunc(taskId);
}

void ResetHPTaskData(u8 taskId, u8 which, u32 value)
{
    if (taskId >= NUM_TASKS)
        return;
    s16 *data = gTasks[taskId].data;
    switch (which)
    {
    case HP_TASK_CURRENT:
        data[HP_TASK_CURRENT] = (s16)value;
        // The start moves with the current value, so the gain reported later is counted from the
        // new HP.
        data[HP_TASK_START] = (s16)value;
        break;
    case HP_TASK_MAX:
    case HP_TASK_STEP:
    case HP_TASK_STEPS_LEFT:
    case HP_TASK_SLOT:
        data[which] = (s16)value;
        break;
    case HP_TASK_FOLLOWUP:
        // Here value stands for a function, which PcCodeAt turns into a callable address. This
        // case also makes Task_PartyMenuModifyHP the task's function, so the change runs from the
        // next frame on.
        SetTaskFuncWithFollowupFunc(taskId, Task_PartyMenuModifyHP, reinterpret_cast<TaskFunc>(PcCodeAt(value)));
        break;
    }
}
