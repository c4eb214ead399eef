// The party menu's selection window: the cursor options, the option lists
// by menu type and creature, the window's input task, and the actions
// summary, switch (with its slide), the cancels, send out and shift, enter
// and no entry, store, register and trade.
#include "party/party_menu_actions.h"

#include "battle/battle_setup.h"
#include "critter/critter_info.h"
#include "critter/move_relearner.h"
#include "frontend/start_menu.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/mail_data.h"
#include "link/trade.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_field_moves.h"
#include "party/party_menu_held_items.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/heap.h"
#include "system/sound.h"

// Runs the option window that opens on a chosen party creature. GetPartyMenuActionsType picks a
// list type from the menu type and the creature. SetPartyCritterSelectionActions turns it into
// option numbers in sPartyMenuInternal, either copied from the asset lists here or built from the
// creature's moves. Task_HandleSelectionMenuInput then maps the cursor to an entry of that list
// and calls its row in sCursorOptions. A callback ends by fading the menu out, reopening a list,
// printing a refusal or handing the task back to choosing a creature. The switch takes several
// frames: its slide keeps its state in the task's data words and two heap buffers, and exchanges
// the creatures at the turning point.
PC_ASSET_DATA(PcAddr, sPartyMenuActions, ACTIONS_COUNT);
PC_ASSET_ADDRS(sPartyMenuActions, 0, 4);
// One length per list type, indexed like sPartyMenuActions. CopyPackActionList treats it as an
// upper bound only.
PC_ASSET_DATA(u8, sPartyMenuActionCounts, ACTIONS_COUNT);
PC_ASSET_DATA(u16, sFieldMoves, FIELD_MOVES_COUNT + 1);

PC_ASSET_DATA(u8, gText_Summary5, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Switch2, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Item, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Give, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Take, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Mail, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Take2, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Read2, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Shift, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SendOut, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Enter, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoEntry, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Store, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Register, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Trade4, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoMoreThanThreeMayEnter, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoMoreThanTwoMayEnter, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PauseUntilPress, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrCantBeTradedNow, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EggCantBeTradedNow, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NotCrtrOtherTrainerWants, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThatIsntAnEgg, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_OtherTrainersCrtrCantBeTraded, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_OtherTrainerCantAcceptCrtr, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CantTradeWithTrainer, PARTY_ACTION_TEXT_CAPACITY);

#define SE_SELECT 5
#define SE_FAILURE 26
#define MSG_CHOOSE_CRITTER_2 15
#define MSG_MOVE_TO_WHERE 3
#define MSG_DO_WHAT_WITH_CRITTER 22
#define DESC_ABLE 1
#define DESC_FIRST 2
// Matches no position inside the list, so storing it as the last seen cursor makes the next input
// frame refresh the field move description.
#define CURSOR_UNSEEN 0xFF
#define FADE_DELAY (-2)
#define PALETTES_ALL_MASK 0xFFFFFFFF
#define TILEMAP_COLUMNS 32
#define OFF_SCREEN_LEFT 33
// The slide direction is chosen by this width alone: a box of exactly this many columns leaves to
// the left, any other to the right.
#define NARROW_BOX_WIDTH 10

static void SlidePartyMenuBoxOneStep(u8 taskId);

// --- Cursor options ---

MenuAction sCursorOptions[CURSOR_OPTION_COUNT] = {
    {gText_Summary5, {CursorCB_Summary}},
    {gText_Switch2, {CursorCB_Switch}},
    {gZovuVuzevizText_Cancel, {CursorCB_Cancel1}},
    {gText_Item, {CursorCB_Item}},
    {gOtherText_Give, {CursorCB_Give}},
    {gText_Take, {CursorCB_TakeItem}},
    {gText_Mail, {CursorCB_Mail}},
    {gText_Take2, {CursorCB_TakeMail}},
    {gText_Read2, {CursorCB_Read}},
    {gZovuVuzevizText_Cancel, {CursorCB_Cancel2}},
    {gText_Shift, {CursorCB_SendCritter}},
    {gText_SendOut, {CursorCB_SendCritter}},
    {gText_Enter, {CursorCB_Enter}},
    {gText_NoEntry, {CursorCB_NoEntry}},
    {gText_Store, {CursorCB_Store}},
    {gText_Register, {CursorCB_Register}},
    {gText_Trade4, {CursorCB_Trade1}},
    {gText_Trade4, {CursorCB_Trade2}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
    {gString_Dummy, {CursorCB_FieldMove}},
};

// The field move rows of sCursorOptions start with a dummy text, and this replaces it with the
// move's name. Their callback is already CursorCB_FieldMove and is left alone. It has to run
// before a list that shows those rows is drawn.
void BuildCursorOptions(void)
{
    for (u8 k = 0; k < FIELD_MOVES_COUNT; k++)
    {
        u16 move = GetFieldMoveMoveId(k);
        // A move id past the name table falls back to the dummy text instead of reading beyond
        // gMoveNames.
        sCursorOptions[CURSOR_OPTION_FIELD_MOVES + k].text = move < MOVES_COUNT ? gMoveNames[move] : gString_Dummy;
    }
}

// --- Option lists ---

u8 GetPartyMenuActionsType(Critter *critter)
{
    // Eggs get shorter lists in the field, battle and daycare cases below, so this is read once up
    // front.
    bool8 isEgg = GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) != 0;
    switch (gPartyMenu.menuType)
    {
    case PM_TYPE_FIELD:
        // ACTIONS_NONE does not mean an empty list: SetPartyCritterSelectionActions takes it as
        // the order to build the list from the creature's own moves.
        return isEgg ? ACTIONS_SWITCH : ACTIONS_NONE;
    case PM_TYPE_BATTLE:
        // With the second party slot empty there is nobody to exchange with, so only the summary
        // is offered.
        if (GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE && !isEgg)
            return gPartyMenu.action == PM_ACTION_MUST_SEND_OUT ? ACTIONS_SEND_OUT : ACTIONS_SHIFT;
        return ACTIONS_SUMMARY_ONLY;
    case PM_TYPE_PICK_FOR_BATTLE:
        // Eligibility is tested before the order, so an ineligible creature never gets the enter
        // or no entry lists.
        if (!GetBattleEntryEligibility(critter))
            return ACTIONS_SUMMARY_ONLY;
        // The order holds slot numbers plus one, with 0 for a free place. If slot 2 was entered
        // first the order starts with 3, and 3 == 2 + 1 gives the no entry list.
        for (u8 place : gSelectedOrderFromParty)
            if (place != 0 && place == gPartyMenu.slotId + 1)
                return ACTIONS_NO_ENTRY;
        return ACTIONS_ENTER;
    case PM_TYPE_DAYCARE:
        return isEgg ? ACTIONS_SUMMARY_ONLY : ACTIONS_STORE;
    case PM_TYPE_BOARD_REGISTER:
        return ACTIONS_REGISTER;
    case PM_TYPE_BOARD_TRADE:
        return ACTIONS_TRADE;
    case PM_TYPE_TRADE_EXIT:
        return ACTIONS_SPIN_TRADE;
    default:
        return ACTIONS_NONE;
    }
}

// A list of the pack is read up to its length, eight entries or its first
// unknown option, whichever comes first, and always ends with its cancel, so
// B has a cancel to run.
static void CopyPackActionList(u8 type)
{
    // The item and mail lists are opened from the top-level list, so their cancel goes back to it.
    // The cancel of the other lists goes back to choosing a creature.
    u8 cancel = (type == ACTIONS_ITEM || type == ACTIONS_MAIL) ? CURSOR_OPTION_CANCEL2 : CURSOR_OPTION_CANCEL1;
    u8 count = sPartyMenuActionCounts[type];
    u32 room = PcPlaceRoom(sPartyMenuActions[type]);
    const u8 *list = (const u8 *)PcPtrAt(sPartyMenuActions[type]);
    // A list that can't be found counts as empty and ends up holding just its cancel.
    if (list == nullptr)
        count = 0;
    // The stated length is cut to the room behind the list's address, so the loop below reads no
    // further than the data reaches.
    if (count > room)
        count = (u8)room;
    u8 n = 0;
    while (n < count && n < PARTY_MENU_ACTIONS_MAX && list[n] < CURSOR_OPTION_COUNT)
    {
        sPartyMenuInternal->actions[n] = list[n];
        n++;
    }
    // Adds the cancel unless the copied entries already end with it. A list cut short after two
    // entries by an unknown option gets its cancel as the third, and numActions becomes 3.
    if (n == 0 || sPartyMenuInternal->actions[n - 1] != cancel)
    {
        // A full list has no room for one more entry, so its last one gives way: with eight
        // copied, n drops to 7, the cancel lands at index 7 and the count is eight again. Without
        // this the write would pass the end of the array.
        if (n == PARTY_MENU_ACTIONS_MAX)
            n--;
        sPartyMenuInternal->actions[n++] = cancel;
    }
    sPartyMenuInternal->numActions = n;
}

// Types outside the table take the same path as ACTIONS_NONE, so CopyPackActionList can index its
// arrays by type without a check of its own.
void SetPartyCritterSelectionActions(Critter *party, u8 slotId, u8 action)
{
    if (sPartyMenuInternal == nullptr)
        return;
    if (action == ACTIONS_NONE || action >= ACTIONS_COUNT)
        SetPartyCritterFieldSelectionActions(party, slotId);
    else
        CopyPackActionList(action);
}

// Builds the list in display order: summary, one entry for each known field move, switch, item or
// mail, cancel. The cancel has to stay last because B runs the last entry. At most the list holds
// MAX_CRITTER_MOVES plus four entries.
void SetPartyCritterFieldSelectionActions(Critter *party, u8 slotId)
{
    if (sPartyMenuInternal == nullptr)
        return;
    // The remainder keeps the index inside the party even when the slot is not a creature's.
    Critter *critter = &party[slotId % PARTY_SIZE];
    u8 *list = sPartyMenuInternal->actions;
    u8 count = 0;
    AppendToList(list, &count, CURSOR_OPTION_SUMMARY);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        u16 move = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + i, nullptr);
        if (move == MOVE_NONE)
            continue;   // an empty slot is no field move
        // Twelve entries at most, with or without the end marker.
        for (u8 k = 0; k < FIELD_MOVES_COUNT && GetFieldMoveMoveId(k) != FIELD_MOVES_COUNT; k++)
        {
            // The option is the position in the field move table, not the move id, so that it
            // selects the row BuildCursorOptions named for the same k.
            if (GetFieldMoveMoveId(k) == move)
            {
                AppendToList(list, &count, (u8)(CURSOR_OPTION_FIELD_MOVES + k));
                break;
            }
        }
    }
    if (GetCritterData3(&party[1], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
        AppendToList(list, &count, CURSOR_OPTION_SWITCH);
    // Mail and item share one place in the list; a creature holding mail gets the mail entry
    // instead of the item entry.
    if (ItemIsMail((u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr)))
        AppendToList(list, &count, CURSOR_OPTION_MAIL);
    else
        AppendToList(list, &count, CURSOR_OPTION_ITEM);
    AppendToList(list, &count, CURSOR_OPTION_CANCEL1);
    sPartyMenuInternal->numActions = count;
}

// --- The window ---

static Critter *SelectedCritter(void)
{
    // slotId is signed: a slot of -1 becomes 255 in the cast, and the remainder then brings it
    // into the party. The result is thus a valid element whatever the slot holds.
    return &gPlayerParty[(u8)gPartyMenu.slotId % PARTY_SIZE];
}

static void CloseWindowSlot(u8 slot)
{
    PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[slot]);
}

static void ShowTopLevelList(void)
{
    Critter *critter = SelectedCritter();
    // The list is stored first because DisplaySelectionWindow receives only the kind of window,
    // not the entries.
    SetPartyCritterSelectionActions(gPlayerParty, (u8)gPartyMenu.slotId, GetPartyMenuActionsType(critter));
    DisplaySelectionWindow(SELECTWINDOW_ACTIONS);
    DisplayPartyMenuStdMessage(MSG_DO_WHAT_WITH_CRITTER);
}

void CreateSelectionWindow(void)
{
    if (sPartyMenuInternal == nullptr)
        return;
    GetCritterNickname(SelectedCritter(), gStringVar1);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    ShowTopLevelList();
}

// Used as a menu's first task, also on the return from the summary screen. It opens the window and
// passes the task on to the input handler within the same call.
void Task_TryCreateSelectionWindow(u8 taskId)
{
    CreateSelectionWindow();
    gTasks[taskId].data[0] = CURSOR_UNSEEN;
    gTasks[taskId].func = Task_HandleSelectionMenuInput;
}

static void RunOption(u8 taskId, u8 position)
{
    // A position can come from the menu code or from B, so it is checked against both the current
    // length and the array size before it is used as an index.
    if (position >= sPartyMenuInternal->numActions || position >= PARTY_MENU_ACTIONS_MAX)
        return;
    u8 option = sPartyMenuInternal->actions[position];
    if (option < CURSOR_OPTION_COUNT)
        sCursorOptions[option].func.void_u8(taskId);
}

// Runs once per frame while the window is open. It waits during a palette fade or while the link
// is busy, so no option can start twice under a fade that an earlier choice began.
void Task_HandleSelectionMenuInput(u8 taskId)
{
    if (gPaletteFade.active || MenuHelpers_ShouldWaitForLinkRecv() == TRUE || sPartyMenuInternal == nullptr)
        return;
    s16 *data = gTasks[taskId].data;
    // Lists of up to three entries stop at their ends; longer ones wrap around.
    s8 input = sPartyMenuInternal->numActions <= 3 ? Menu_ProcessInputNoWrapAround_other() : Menu_ProcessInput_other();
    u8 cursor = Menu_GetCursorPos();
    // data[0] remembers the cursor of the last frame, so the description window is touched only
    // when the cursor has moved.
    if (cursor != data[0])
    {
        // A cursor outside the array is treated as the summary option, which is no field move.
        u8 option = cursor < PARTY_MENU_ACTIONS_MAX ? sPartyMenuInternal->actions[cursor] : CURSOR_OPTION_SUMMARY;
        ToggleFieldMoveDescriptionWindow(option);
        data[0] = cursor;
    }
    if (input == MENU_NOTHING_CHOSEN)
        return;
    if (input == MENU_B_PRESSED)
    {
        PlaySE(SE_SELECT);
        CloseWindowSlot(PARTY_WINDOW_FIELD_MOVE_DESC);
        // B acts as choosing the last entry, which both list builders make a cancel: with five
        // entries it runs position 4.
        if (sPartyMenuInternal->numActions != 0)
            RunOption(taskId, (u8)(sPartyMenuInternal->numActions - 1));
        return;
    }
    // The callbacks in this file close the selection and prompt windows but not the description
    // window, so it is closed before the option runs.
    CloseWindowSlot(PARTY_WINDOW_FIELD_MOVE_DESC);
    RunOption(taskId, (u8)input);
}

// --- Leaving through the close fade ---

static void CloseFade(u8 taskId)
{
    // Starts the fade to black and leaves the rest to the closing task. Whatever the exit needs
    // must be set before this call: the summary sets its exitCallback first, while store, register
    // and trade leave that field as it is.
    BeginNormalPaletteFade(PALETTES_ALL_MASK, FADE_DELAY, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_ClosePartyMenuAndSetCB2;
}

// --- Summary ---

void CursorCB_Summary(u8 taskId)
{
    PlaySE(SE_SELECT);
    sPartyMenuInternal->exitCallback = CB2_ShowCritterSummaryScreen;
    CloseFade(taskId);
}

void CB2_ShowCritterSummaryScreen(void)
{
    // In battle the party is put in battle order before gPlayerParty is handed to the summary
    // screen.
    if (gPartyMenu.menuType == PM_TYPE_BATTLE)
        UpdatePartyToBattleOrder();
    // The summary screen takes the last index, not a count: four creatures give 3. An empty party
    // gives 0, where a plain subtraction would wrap to 255.
    u8 last = gPlayerPartyCount > 0 ? (u8)(gPlayerPartyCount - 1) : 0;
    ShowCritterSummaryScreen(gPlayerParty, (u8)gPartyMenu.slotId, last, CB2_ReturnToPartyMenuFromSummaryScreen,
                             CRSS_MODE_NORMAL);
}

void CB2_ReturnToPartyMenuFromSummaryScreen(void)
{
    gPaletteFade.bufferTransferDisabled = TRUE;
    // The player may have paged to another creature in the summary, so the menu reopens on the one
    // viewed last.
    gPartyMenu.slotId = (s8)GetLastViewedCritterIndex();
    // Layout, action and exit callback are carried over from before. Passing
    // Task_TryCreateSelectionWindow brings the option window straight back up.
    InitPartyMenu(gPartyMenu.menuType, PM_LAYOUT_KEEP, gPartyMenu.action, TRUE, MSG_DO_WHAT_WITH_CRITTER,
                  Task_TryCreateSelectionWindow, gPartyMenu.exitCallback);
}

// --- Switch ---

void CursorCB_Switch(u8 taskId)
{
    PlaySE(SE_SELECT);
    gPartyMenu.action = PM_ACTION_SWITCH_TARGET;
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    DisplayPartyMenuStdMessage(MSG_MOVE_TO_WHERE);
    AnimatePartySlot((u8)gPartyMenu.slotId, 1);
    // From here slotId keeps the first creature and slotId2 names the target. They start out
    // equal, and SwitchSelectedCritters treats equal slots as nothing to switch.
    gPartyMenu.slotId2 = gPartyMenu.slotId;
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

// Tilemap copies of the two boxes, in the order slotId, slotId2. SwitchSelectedCritters allocates
// them, the slide tasks draw from them, and FreeSlideBuffers releases both.
u16 *sSlot1TilemapBuffer;
u16 *sSlot2TilemapBuffer;

// Switch task words.
#define SW_LEFT1 0
#define SW_TOP1 1
#define SW_WIDTH1 2
#define SW_HEIGHT1 3
// The second box uses words 4 to 7 for left, top, width and height, in the same order as words 0
// to 3, so loops reach box i at i * 4.
#define SW_LEFT2 4
// Offsets count tiles from the box's home column and are negative for a box that went left.
#define SW_OFFSET1 8
#define SW_OFFSET2 9
// Directions are -1 or 1 tile per frame; 0 marks a box that is home and no longer drawn by the
// slide.
#define SW_DIR1 10
#define SW_DIR2 11

static void FreeSlideBuffers(void)
{
    Free(sSlot1TilemapBuffer);
    Free(sSlot2TilemapBuffer);
    sSlot1TilemapBuffer = nullptr;
    sSlot2TilemapBuffer = nullptr;
}

static bool8 SwitchSlotsValid(void)
{
    // The casts turn a negative slot into a large number, so one comparison rejects both ends of
    // the range.
    return sPartyMenuBoxes != nullptr && (u8)gPartyMenu.slotId < PARTY_SIZE && (u8)gPartyMenu.slotId2 < PARTY_SIZE;
}

static void CaptureAndClearSlots(s16 *data)
{
    const u8 windows[2] = {sPartyMenuBoxes[gPartyMenu.slotId].windowId, sPartyMenuBoxes[gPartyMenu.slotId2].windowId};
    u16 *buffers[2] = {sSlot1TilemapBuffer, sSlot2TilemapBuffer};
    for (u8 i = 0; i < 2; i++)
    {
        const s16 *rect = &data[i * 4];
        // The copy must come before the clear below, or the buffer would hold an empty box. The
        // rectangle comes from the task words, which therefore have to be filled before this
        // function is called.
        CopyToBufferFromBgTilemap(0, buffers[i], (u8)rect[0], (u8)rect[1], (u8)rect[2], (u8)rect[3]);
        ClearWindowTilemap(windows[i]);
    }
}

// Starts the switch once a target is chosen. It records the event, stores both box rectangles in
// the task, allocates the buffers, captures the boxes and hands over to the slide tasks. With
// equal or invalid slots it goes straight to FinishTwoCritterAction.
void SwitchSelectedCritters(u8 taskId)
{
    if (gPartyMenu.slotId2 == gPartyMenu.slotId || !SwitchSlotsValid())
    {
        FinishTwoCritterAction(taskId);
        return;
    }
    // The event reads the species from both slots, so it has to be recorded before the creatures
    // are exchanged.
    SetSwitchedPartyOrderQuestLogEvent();
    s16 *data = gTasks[taskId].data;
    const u8 windows[2] = {sPartyMenuBoxes[gPartyMenu.slotId].windowId, sPartyMenuBoxes[gPartyMenu.slotId2].windowId};
    for (u8 i = 0; i < 2; i++)
    {
        data[i * 4 + 0] = (s16)GetWindowAttribute(windows[i], WINDOW_TILEMAP_LEFT);
        data[i * 4 + 1] = (s16)GetWindowAttribute(windows[i], WINDOW_TILEMAP_TOP);
        data[i * 4 + 2] = (s16)GetWindowAttribute(windows[i], WINDOW_WIDTH);
        data[i * 4 + 3] = (s16)GetWindowAttribute(windows[i], WINDOW_HEIGHT);
        data[SW_OFFSET1 + i] = 0;
        data[SW_DIR1 + i] = data[i * 4 + 2] == NARROW_BOX_WIDTH ? -1 : 1;
    }
    // Tilemap entries take two bytes: a box 10 wide and 7 high needs 140.
    u32 size1 = (u32)(data[2] * data[3]) * sizeof(u16);
    u32 size2 = (u32)(data[6] * data[7]) * sizeof(u16);
    // An empty rectangle still asks for one entry, so a null result can only mean that the
    // allocation failed.
    sSlot1TilemapBuffer = (u16 *)Alloc(size1 != 0 ? size1 : sizeof(u16));
    sSlot2TilemapBuffer = (u16 *)Alloc(size2 != 0 ? size2 : sizeof(u16));
    if (sSlot1TilemapBuffer == nullptr || sSlot2TilemapBuffer == nullptr)
    {
        // Without room for the slide the creatures swap in place.
        FreeSlideBuffers();
        SwitchPartyCritter();
        DisplayPartyCritterData((u8)gPartyMenu.slotId);
        DisplayPartyCritterData((u8)gPartyMenu.slotId2);
        ScheduleBgCopyTilemapToVram(0);
        FinishTwoCritterAction(taskId);
        return;
    }
    CaptureAndClearSlots(data);
    gPartyMenu.action = PM_ACTION_SWITCHING;
    AnimatePartySlot((u8)gPartyMenu.slotId, 1);
    AnimatePartySlot((u8)gPartyMenu.slotId2, 1);
    // The first step runs now; the slide task adds its offset.
    SlidePartyMenuBoxOneStep(taskId);
    gTasks[taskId].func = Task_SlideSelectedSlotsOffscreen;
}

// The columns of a rectangle at x of the given width that lie on the
// 32-column tilemap: the first visible column, how many, and how many were
// cut on the left; FALSE when none is.
static bool8 ClipColumns(s16 x, s16 width, u8 *destX, u8 *visible, u8 *skipped)
{
    // Example: x = -3 and width 10 give first 0 and end 7, so seven columns are visible and three
    // are skipped. x = 28 and width 18 give an end of 46, cut to 32, leaving four visible columns.
    s16 first = x < 0 ? 0 : x;
    s16 end = (s16)(x + width);
    if (end > TILEMAP_COLUMNS)
        end = TILEMAP_COLUMNS;
    // Covers both sides: x = 33 starts beyond the map, and x = -10 with width 10 ends at 0.
    if (first >= end)
        return FALSE;
    *destX = (u8)first;
    *visible = (u8)(end - first);
    *skipped = (u8)(first - x);
    return TRUE;
}

static void MovePartyMenuBoxSprites(PartyMenuBox *box, s16 dx)
{
    const u8 ids[4] = {box->critterballSpriteId, box->itemSpriteId, box->critterSpriteId, box->statusSpriteId};
    for (u8 id : ids)
        if (id < MAX_SPRITES)
            gSprites[id].x2 = (s16)(gSprites[id].x2 + dx);
}

// The first step runs twice at offset 0 (once as the switch starts, once as
// the slide's first frame), so the sprites lead their box by a tile; they
// are put back on their box once it is home.
static void SettlePartyMenuBoxSprites(PartyMenuBox *box)
{
    const u8 ids[4] = {box->critterballSpriteId, box->itemSpriteId, box->critterSpriteId, box->statusSpriteId};
    for (u8 id : ids)
        if (id < MAX_SPRITES)
            gSprites[id].x2 = 0;
}

static void SlideOneBox(const s16 *rect, s16 offset, s16 dir, const u16 *buffer, PartyMenuBox *box)
{
    // Clears the box where it stands, then draws it one tile further on. The clear has to come
    // first because the two places overlap in all but one column. With left 1, width 10, offset -2
    // and direction -1 it clears columns 0 to 8, then draws columns 0 to 7 starting from buffer
    // column 2.
    s16 left = (s16)(rect[0] + offset);
    u8 x, visible, skipped;
    if (ClipColumns(left, rect[2], &x, &visible, &skipped))
        FillBgTilemapBufferRect_Palette0(0, 0, x, (u8)rect[1], visible, (u8)rect[3]);
    if (ClipColumns((s16)(left + dir), rect[2], &x, &visible, &skipped))
        CopyRectToBgTilemapBufferRect(0, buffer, skipped, 0, (u8)rect[2], (u8)rect[3], x, (u8)rect[1], visible,
                                      (u8)rect[3], 17, 0, 0);
    // One tile is 8 pixels, so the sprites keep pace with the tilemap.
    MovePartyMenuBoxSprites(box, (s16)(dir * 8));
}

// Draws both boxes one tile ahead of their stored offsets but does not change the offsets; the
// calling task adds the direction afterwards.
static void SlidePartyMenuBoxOneStep(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (data[SW_DIR1] != 0)
        SlideOneBox(&data[0], data[SW_OFFSET1], data[SW_DIR1], sSlot1TilemapBuffer,
                    &sPartyMenuBoxes[gPartyMenu.slotId]);
    if (data[SW_DIR2] != 0)
        SlideOneBox(&data[4], data[SW_OFFSET2], data[SW_DIR2], sSlot2TilemapBuffer,
                    &sPartyMenuBoxes[gPartyMenu.slotId2]);
    ScheduleBgCopyTilemapToVram(0);
}

void Task_SlideSelectedSlotsOffscreen(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    SlidePartyMenuBoxOneStep(taskId);
    data[SW_OFFSET1] = (s16)(data[SW_OFFSET1] + data[SW_DIR1]);
    data[SW_OFFSET2] = (s16)(data[SW_OFFSET2] + data[SW_DIR2]);
    // The cast makes one comparison serve both directions: a box moving right passes once its
    // column is 34, and one moving left passes when its column turns negative, since -1 becomes
    // 65535. Both must pass in the same frame before the exchange happens.
    if ((u16)(data[SW_LEFT1] + data[SW_OFFSET1]) > OFF_SCREEN_LEFT &&
        (u16)(data[SW_LEFT2] + data[SW_OFFSET2]) > OFF_SCREEN_LEFT)
    {
        // With the signs flipped each box retraces its path: an offset of 22 needs 22 steps of -1
        // to come back to 0.
        data[SW_DIR1] = (s16)-data[SW_DIR1];
        data[SW_DIR2] = (s16)-data[SW_DIR2];
        // The creatures and sprite ids change places before the boxes are redrawn, so each box now
        // shows its new creature.
        SwitchPartyCritter();
        DisplayPartyCritterData((u8)gPartyMenu.slotId);
        DisplayPartyCritterData((u8)gPartyMenu.slotId2);
        // The cleared windows go back into the tilemap so that CaptureAndClearSlots can copy them.
        // It clears them again in the same call, and the boxes then return from the buffers.
        PutWindowTilemap(sPartyMenuBoxes[gPartyMenu.slotId].windowId);
        PutWindowTilemap(sPartyMenuBoxes[gPartyMenu.slotId2].windowId);
        CaptureAndClearSlots(data);
        gTasks[taskId].func = Task_SlideSelectedSlotsOnscreen;
    }
}

void Task_SlideSelectedSlotsOnscreen(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Both directions reach 0 at the end of an earlier frame, so this closing work gets a frame of
    // its own: the real windows replace the drawn copies, and the buffers are freed only after the
    // last step has used them.
    if (data[SW_DIR1] == 0 && data[SW_DIR2] == 0)
    {
        PutWindowTilemap(sPartyMenuBoxes[gPartyMenu.slotId].windowId);
        PutWindowTilemap(sPartyMenuBoxes[gPartyMenu.slotId2].windowId);
        ScheduleBgCopyTilemapToVram(0);
        SettlePartyMenuBoxSprites(&sPartyMenuBoxes[gPartyMenu.slotId]);
        SettlePartyMenuBoxSprites(&sPartyMenuBoxes[gPartyMenu.slotId2]);
        FreeSlideBuffers();
        FinishTwoCritterAction(taskId);
        return;
    }
    SlidePartyMenuBoxOneStep(taskId);
    data[SW_OFFSET1] = (s16)(data[SW_OFFSET1] + data[SW_DIR1]);
    data[SW_OFFSET2] = (s16)(data[SW_OFFSET2] + data[SW_DIR2]);
    // The last step draws at home and then stops: with offset 1 and direction -1 the box is drawn
    // at offset 0, the offset becomes 0 and the direction is cleared.
    if (data[SW_OFFSET1] == 0)
        data[SW_DIR1] = 0;
    if (data[SW_OFFSET2] == 0)
        data[SW_DIR2] = 0;
}

// The ids change owner, and the two sprites then trade positions, so each appears where the other
// was. The x2 offsets are traded too because mid-slide the two boxes are displaced by different
// amounts. If either id is no sprite, only the ids are exchanged.
static void SwapSpriteIds(u8 *a, u8 *b)
{
    u8 idA = *a, idB = *b;
    *a = idB;
    *b = idA;
    if (idA >= MAX_SPRITES || idB >= MAX_SPRITES)
        return;
    Sprite &sa = gSprites[idA], &sb = gSprites[idB];
    s16 x = sa.x, y = sa.y, x2 = sa.x2, y2 = sa.y2;
    sa.x = sb.x, sa.y = sb.y, sa.x2 = sb.x2, sa.y2 = sb.y2;
    sb.x = x, sb.y = y, sb.x2 = x2, sb.y2 = y2;
}

void SwitchPartyCritter(void)
{
    if (!SwitchSlotsValid())
        return;
    // Swapped through a copy in fixed storage: a full heap loses no creature.
    SwapPartyCritter(&gPlayerParty[gPartyMenu.slotId], &gPlayerParty[gPartyMenu.slotId2]);
    // Boxes belong to slots and stay put; only their sprite ids follow the creatures.
    PartyMenuBox *a = &sPartyMenuBoxes[gPartyMenu.slotId];
    PartyMenuBox *b = &sPartyMenuBoxes[gPartyMenu.slotId2];
    SwapSpriteIds(&a->critterballSpriteId, &b->critterballSpriteId);
    SwapSpriteIds(&a->itemSpriteId, &b->itemSpriteId);
    SwapSpriteIds(&a->critterSpriteId, &b->critterSpriteId);
    SwapSpriteIds(&a->statusSpriteId, &b->statusSpriteId);
}

void FinishTwoCritterAction(u8 taskId)
{
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    gPartyMenu.action = PM_ACTION_CHOOSE;
    // The old slot has to be drawn unselected before slotId is overwritten. When both slots are
    // the same, the second call leaves it selected, which is right for the cursor.
    AnimatePartySlot((u8)gPartyMenu.slotId, 0);
    gPartyMenu.slotId = gPartyMenu.slotId2;
    AnimatePartySlot((u8)gPartyMenu.slotId2, 1);
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

void SetSwitchedPartyOrderQuestLogEvent(void)
{
    // Fixed storage: the record is made even when the heap is full.
    static u16 sPayload[2];
    // The payload holds the first slot's creature, then the target's, as they stand before the
    // exchange.
    sPayload[0] = (u16)GetCritterData3(&gPlayerParty[(u8)gPartyMenu.slotId % PARTY_SIZE],
                                       CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    sPayload[1] = (u16)GetCritterData3(&gPlayerParty[(u8)gPartyMenu.slotId2 % PARTY_SIZE],
                                       CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    SetQuestLogEvent(QL_EVENT_SWITCHED_PARTY_ORDER, sPayload);
}

// --- Cancels ---

void CursorCB_Cancel1(u8 taskId)
{
    PlaySE(SE_SELECT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    // The daycare menu has its own wording for the choosing prompt, so backing out must restore
    // that one.
    DisplayPartyMenuStdMessage(gPartyMenu.menuType == PM_TYPE_DAYCARE ? MSG_CHOOSE_CRITTER_2 : PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

void CursorCB_Cancel2(u8 taskId)
{
    PlaySE(SE_SELECT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    // Works the top-level list out afresh from the creature, because the item or mail list has
    // overwritten the shared actions array.
    ShowTopLevelList();
    gTasks[taskId].data[0] = CURSOR_UNSEEN;
    gTasks[taskId].func = Task_HandleSelectionMenuInput;
}

// --- Refusals ---

// Prints gStringVar4 in the text box, left open, then back to choosing.
static void PrintRefusal(u8 taskId)
{
    // The text must be complete in gStringVar4 before this is called.
    DisplayPartyMenuMessage(gStringVar4, TRUE);
    gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
}

// --- Send out and shift ---

void CursorCB_SendCritter(u8 taskId)
{
    PlaySE(SE_SELECT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    // Serves both shift and send out. On a refusal no text is set here, so gStringVar4 must
    // already hold the reason when TrySwitchInCritter returns.
    if (TrySwitchInCritter() == TRUE)
    {
        CloseFade(taskId);
        return;
    }
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    PrintRefusal(taskId);
}

// --- Enter and no entry ---

void CursorCB_Enter(u8 taskId)
{
    // The limit is the size of the order array, except in union room battles, which take two
    // creatures.
    u8 limit = SELECTED_ORDER_COUNT;
    const u8 *limitText = gText_NoMoreThanThreeMayEnter;
    if (gPartyMenu.chooseCrittersBattleType == CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE)
    {
        limit = 2;
        limitText = gText_NoMoreThanTwoMayEnter;
    }
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    for (u8 i = 0; i < limit; i++)
    {
        // Takes the first free place, so entries stay packed from the front in the order they were
        // chosen.
        if (gSelectedOrderFromParty[i] != 0)
            continue;
        PlaySE(SE_SELECT);
        // One is added because 0 marks a free place. Slot 4 entered second stores 5 at index 1,
        // and its description is DESC_FIRST + 1.
        gSelectedOrderFromParty[i] = (u8)(gPartyMenu.slotId + 1);
        if (sPartyMenuBoxes != nullptr && (u8)gPartyMenu.slotId < PARTY_SIZE)
            DisplayPartyCritterDescriptionText((u8)(DESC_FIRST + i), &sPartyMenuBoxes[gPartyMenu.slotId],
                                               DRAW_MENU_BOX_AND_TEXT);
        // Filling the last allowed place moves the cursor to the confirm button. The old slot is
        // drawn unselected before slotId changes.
        if (i == limit - 1)
        {
            AnimatePartySlot((u8)gPartyMenu.slotId, 0);
            gPartyMenu.slotId = PARTY_SLOT_CONFIRM;
            AnimatePartySlot(PARTY_SLOT_CONFIRM, 1);
        }
        DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
        gTasks[taskId].func = Task_HandleChooseCritterInput;
        return;
    }
    // Reached only when every allowed place is taken; the order stays as it was.
    PlaySE(SE_FAILURE);
    StringExpandPlaceholders(gStringVar4, limitText);
    PrintRefusal(taskId);
}

void CursorCB_NoEntry(u8 taskId)
{
    PlaySE(SE_SELECT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    u8 *order = gSelectedOrderFromParty;
    for (u8 i = 0; i < SELECTED_ORDER_COUNT; i++)
    {
        if (order[i] != gPartyMenu.slotId + 1)
            continue;
        // Later entries move up to close the gap: taking slot 0 out of {3, 1, 5} gives {3, 5, 0}.
        // The zero at the end frees the last place for CursorCB_Enter.
        for (u8 j = i; j < SELECTED_ORDER_COUNT - 1; j++)
            order[j] = order[j + 1];
        order[SELECTED_ORDER_COUNT - 1] = 0;
        break;
    }
    if (sPartyMenuBoxes != nullptr)
    {
        if ((u8)gPartyMenu.slotId < PARTY_SIZE)
            DisplayPartyCritterDescriptionText(DESC_ABLE, &sPartyMenuBoxes[gPartyMenu.slotId], DRAW_MENU_BOX_AND_TEXT);
        // A removal leaves two of the three places filled at most, and those creatures may have
        // moved up, so their descriptions are drawn again. For {3, 5, 0} slot 2 shows the first
        // text and slot 4 the second.
        for (u8 i = 0; i < 2; i++)
            if (order[i] != 0 && order[i] <= PARTY_SIZE)
                DisplayPartyCritterDescriptionText((u8)(DESC_FIRST + i), &sPartyMenuBoxes[order[i] - 1],
                                                   DRAW_MENU_BOX_AND_TEXT);
    }
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

// --- Daycare and trading board ---

void CursorCB_Store(u8 taskId)
{
    PlaySE(SE_SELECT);
    // The chosen slot leaves the menu through this script variable, so it is set before the close
    // begins.
    gSpecialVar_0x8004 = (u16)gPartyMenu.slotId;
    CloseFade(taskId);
}

// A refused registration or trade: the message with its pause, then back
// to choosing.
static void RefuseTrade(u8 taskId, const u8 *text)
{
    // Expanding overwrites gStringVar4, so the pause can only be appended afterwards.
    StringExpandPlaceholders(gStringVar4, text);
    PlaySE(SE_FAILURE);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    StringAppend(gStringVar4, gText_PauseUntilPress);
    PrintRefusal(taskId);
}

void CursorCB_Register(u8 taskId)
{
    Critter *critter = SelectedCritter();
    u8 answer = CanRegisterCritterForTradingBoard(
        GetHostWlxGameData()->compatibility, (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr),
        (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr),
        (u8)GetCritterData3(critter, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr));
    // 0 accepts and closes the menu, 1 refuses the creature, and any other answer gets the egg
    // message.
    switch (answer)
    {
    case 0:
        PlaySE(SE_SELECT);
        CloseFade(taskId);
        break;
    case 1:
        RefuseTrade(taskId, gText_CrtrCantBeTradedNow);
        break;
    default:
        RefuseTrade(taskId, gText_EggCantBeTradedNow);
        break;
    }
}

// Indexed by the answer minus one, since answer 0 means the trade may go ahead. The order must
// match the answers of GetUnionRoomTradeMessageId; some neighbouring answers share a text.
static const u8 *const sUnionRoomTradeMessages[] = {
    gText_NotCrtrOtherTrainerWants,
    gText_ThatIsntAnEgg,
    gText_CrtrCantBeTradedNow,
    gText_CrtrCantBeTradedNow,
    gText_OtherTrainersCrtrCantBeTraded,
    gText_EggCantBeTradedNow,
    gText_OtherTrainerCantAcceptCrtr,
    gText_CantTradeWithTrainer,
    gText_CantTradeWithTrainer,
};
#define UNION_ROOM_TRADE_MESSAGES (sizeof(sUnionRoomTradeMessages) / sizeof(sUnionRoomTradeMessages[0]))

void CursorCB_Trade1(u8 taskId)
{
    Critter *critter = SelectedCritter();
    u8 answer = GetUnionRoomTradeMessageId(
        GetHostWlxGameData()->compatibility, gWlxPartnerCompatibilityData,
        (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr), gUnionRoomOfferedSpecies,
        gUnionRoomRequestedCritterType, (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr),
        (u8)GetCritterData3(critter, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr));
    if (answer == 0)
    {
        PlaySE(SE_SELECT);
        CloseFade(taskId);
        return;
    }
    // An answer beyond the table uses its last message: 12 becomes 9, which reads index 8.
    if (answer > UNION_ROOM_TRADE_MESSAGES)
        answer = UNION_ROOM_TRADE_MESSAGES;
    RefuseTrade(taskId, sUnionRoomTradeMessages[answer - 1]);
}

void CursorCB_Trade2(u8 taskId)
{
    (void)taskId;
}
