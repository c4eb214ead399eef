// What a chosen item does in the bag: the context menu and its actions,
// giving, selling and depositing with their quantities, tossing, the
// messages in the bag, and the use of the item registered to Select.
#include "item_menu_internal.h"

// --- Item actions ---

#define ITEM_ACTION_USE 0
#define ITEM_ACTION_REGISTER 2
#define ITEM_ACTION_CANCEL 4
#define ITEM_ACTION_BATTLE_USE 5
#define ITEM_ACTION_OPEN 7
#define ITEM_ACTION_OPEN_BATTLE 8
#define ITEM_ACTION_WALK 9
#define ITEM_ACTION_DESELECT 10
#define ITEM_ACTION_DUMMY 11
#define ITEM_ACTION_COUNT 12
// The longest context list, and the size of sContextMenuShown. The count given to UseContextList
// must not exceed it, since the menu is printed and its input checked with that count.
#define CONTEXT_MENU_MAX 4
#define SE_SELECT_ACTION 5
#define SE_SHOP 248
// The largest stack sold in one go. It keeps the quantity at two digits, which is what
// PrintSaleQuantity prints.
#define SELL_QUANTITY_MAX 99
#define AVATAR_FLAG_BIKES (PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE)
// The message area is tile rows 14 to 19 across all 30 columns, the bottom of a 30 by 20 tile
// screen.
#define MESSAGE_AREA_TOP 14
#define MESSAGE_AREA_WIDTH 30
#define MESSAGE_AREA_HEIGHT 6

// These names expand to data[...], so they work after a local called data or written as
// gTasks[taskId].tListTaskId. The chosen quantity is shared by tossing, selling and depositing,
// and each of them sets it to 1 on entry.
#define tChosenQuantity data[8]
#define tMessageWindow data[10]

// Four action ids for each pocket. ChooseContextList reads the rows at offsets 0 and 8; pocket 1
// builds its list at run time instead.
PC_ASSET_DATA(u8, sContextMenuItems_Field, BAG_POCKETS_SHOWN * 4);
PC_ASSET_DATA(u8, sContextMenuItems_CheckGiveTossCancel, 4);
// Two action ids for each pocket, so a pocket's pair begins at pocket * 2.
PC_ASSET_DATA(u8, sContextMenuItems_GiveIfNotKeyItemPocket, BAG_POCKETS_SHOWN * 2);
PC_ASSET_DATA(u8, sContextMenuItems_Open, 2);
PC_ASSET_DATA(u8, sContextMenuItems_BattleUse, 2);
PC_ASSET_DATA(u8, sContextMenuItems_Cancel, 1);
PC_ASSET_DATA(u8, EventScript_BagItemCanBeRegistered, EVENT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Register, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Check, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Open, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Walk, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Deselect, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CantWriteMailHere, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoRoomToStoreItems, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositedStrVar2StrVar1s, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositHowManyStrVars1, ITEM_MENU_TEXT_CAPACITY);

static void Task_ItemMenuAction_Use(u8 taskId);
static void Task_ItemMenuAction_Toss(u8 taskId);
static void Task_ItemMenuAction_ToggleSelect(u8 taskId);
static void Task_ItemMenuAction_Give(u8 taskId);
static void Task_ItemMenuAction_Cancel(u8 taskId);
static void Task_ItemMenuAction_BattleUse(u8 taskId);
static void Task_FieldItemContextMenuHandleInput(u8 taskId);
static void Task_ItemContext_FieldOrBattle(u8 taskId);
static void Task_ItemContext_FieldGive(u8 taskId);
static void Task_ItemContext_Sell(u8 taskId);
static void Task_ItemContext_Deposit(u8 taskId);
static void Task_ItemContext_PcBoxGive(u8 taskId);
static void Task_SelectQuantityToToss(u8 taskId);
static void Task_ConfirmTossItems(u8 taskId);
static void Task_TossItem_Yes(u8 taskId);
static void Task_TossItem_No(u8 taskId);
static void Task_WaitAB_RedrawAndReturnToBag(u8 taskId);
static void Task_RedrawArrowsAndReturnToBagMenuSelect(u8 taskId);
static void Task_InitSaleQuantitySelectInterface(u8 taskId);
static void Task_SelectQuantityToSell(u8 taskId);
static void Task_PrintSaleConfirmationText(u8 taskId);
static void Task_ShowSellYesNoMenu(u8 taskId);
static void Task_SellItem_Yes(u8 taskId);
static void Task_SellItem_No(u8 taskId);
static void Task_FinalizeSaleToShop(u8 taskId);
static void Task_WaitPressAB_AfterSell(u8 taskId);
static void Task_SelectQuantityToDeposit(u8 taskId);
static void Task_TryDoItemDeposit(u8 taskId);

// Indexed by action id, so the rows must stay in the order of the ITEM_ACTION_ numbers. Several
// ids share a handler and differ in their label alone: Check, Open and Walk run the Use task, and
// Deselect (10) runs the same toggle as Register (2). The last row has no handler, and the input
// task ignores it.
static const MenuAction sItemMenuContextActions[ITEM_ACTION_COUNT] = {
    {gOtherText_Use, {Task_ItemMenuAction_Use}},
    {gOtherText_Toss, {Task_ItemMenuAction_Toss}},
    {gOtherText_Register, {Task_ItemMenuAction_ToggleSelect}},
    {gOtherText_Give, {Task_ItemMenuAction_Give}},
    {gZovuVuzevizText_Cancel, {Task_ItemMenuAction_Cancel}},
    {gOtherText_Use, {Task_ItemMenuAction_BattleUse}},
    {gOtherText_Check, {Task_ItemMenuAction_Use}},
    {gOtherText_Open, {Task_ItemMenuAction_Use}},
    {gOtherText_Open, {Task_ItemMenuAction_BattleUse}},
    {gOtherText_Walk, {Task_ItemMenuAction_Use}},
    {gOtherText_Deselect, {Task_ItemMenuAction_ToggleSelect}},
    {gString_Dummy, {nullptr}},
};

// The first function answers yes, the second no. Both run with the bag's own task id, so the
// chosen quantity is still in the task's data.
static const YesNoFuncTable sYesNoMenu_Toss = {Task_TossItem_Yes, Task_TossItem_No};
static const YesNoFuncTable sYesNoMenu_Sell = {Task_SellItem_Yes, Task_SellItem_No};

// Indexed by the bag's location, so the order must follow the ITEMMENULOCATION_ values. The first
// two and the last three entries open a menu or flow of their own; entries 0 and 5 share one task,
// and ChooseContextList tells field and battle apart later.
static const TaskFunc sItemContextTaskFuncs[] = {
    Task_ItemContext_FieldOrBattle, Task_ItemContext_FieldGive, Task_ItemContext_Sell,
    Task_ItemContext_Deposit,       Task_ItemContext_PcBoxGive, Task_ItemContext_FieldOrBattle,
};

// Holds the lists put together at run time: three actions for pocket 1, or two for the berry pouch
// in battle.
static u8 sContextMenuItemsBuffer[3];
static const u8 *sContextMenuItemsPtr;
static u8 sContextMenuNumItems;
// The list in use with every action id the game data gives past the table
// read as the dummy entry.
static u8 sContextMenuShown[CONTEXT_MENU_MAX];

// Gives the list as it is shown, after unknown or refused actions have become dummies. The pointer
// is to a static array that the next context menu overwrites.
const u8 *ContextMenuItemsInUse(u8 *count)
{
    *count = sContextMenuNumItems;
    return sContextMenuShown;
}

// The palette used is a0 + 1, so callers pass the wanted palette less one: PALETTE_DIMMED - 1
// arrives as PALETTE_DIMMED.
void Bag_FillMessageBoxWithPalette(u32 a0)
{
    SetBgTilemapPalette(1, 0, MESSAGE_AREA_TOP, MESSAGE_AREA_WIDTH, MESSAGE_AREA_HEIGHT, (u8)(a0 + 1));
    ScheduleBgCopyTilemapToVram(1);
}

// Rows are counted from 1. Row 0 and rows past the frame's height are ignored, which keeps the
// source index inside sItemListTilemap.
void DrawItemListRow(u8 row)
{
    // Rows 1-12 name the frame's rows 11-0, drawn from the bottom up.
    if (row == 0 || row > ITEM_LIST_TILEMAP_HEIGHT)
        return;
    // With a height of 12, row 1 copies frame row 11 to screen row 12, and row 12 copies frame row
    // 0 to screen row 1. The screen row is thus the frame row plus one.
    CopyToBgTilemapBufferRect(1, &sItemListTilemap[(ITEM_LIST_TILEMAP_HEIGHT - row) * ITEM_LIST_TILEMAP_WIDTH],
                              BAG_LIST_AREA_X, (u8)(ITEM_LIST_TILEMAP_HEIGHT + 1 - row), ITEM_LIST_TILEMAP_WIDTH, 1);
    ScheduleBgCopyTilemapToVram(1);
}

// The entry to whatever choosing an item does. It dims the message area, which ReturnToList later
// sets back to normal, and hands the task to the handler for the bag's location.
void Task_ItemContextMenuByLocation(u8 taskId)
{
    Bag_FillMessageBoxWithPalette(PALETTE_DIMMED - 1);
    u8 location = gBagMenuState.location;
    // Keeps the index inside the table. The correction is local: gBagMenuState.location keeps its
    // value, and ChooseContextList switches on that one.
    if (location >= ARRAY_COUNT(sItemContextTaskFuncs))
        location = ITEMMENULOCATION_FIELD;
    sItemContextTaskFuncs[location](taskId);
}

// Takes a list into use by copying it, so later changes such as KeepOnlyBattleActions leave the
// game data alone.
static void UseContextList(const u8 *list, u8 count)
{
    sContextMenuItemsPtr = list;
    sContextMenuNumItems = count;
    // The test i < count comes first so that a list of two bytes is not read past its end. The
    // pouch's battle list {8, 4} with count 2 becomes {8, 4, 11, 11}; an id of 12 or more also
    // becomes 11, so every stored id is a valid index into sItemMenuContextActions.
    for (u8 i = 0; i < CONTEXT_MENU_MAX; i++)
        sContextMenuShown[i] = i < count && list[i] < ITEM_ACTION_COUNT ? list[i] : (u8)ITEM_ACTION_DUMMY;
}

// A battle's bag offers only the battle's use, the berry pouch's opening and
// cancel: any other action a list from game data names is refused there (a
// field action would run the field's item code inside the battle).
static void KeepOnlyBattleActions(void)
{
    // The count is left alone, so a refused action keeps its row, shown with the dummy text, and
    // choosing it does nothing.
    for (u8 &action : sContextMenuShown)
        if (action != ITEM_ACTION_BATTLE_USE && action != ITEM_ACTION_OPEN_BATTLE && action != ITEM_ACTION_CANCEL)
            action = ITEM_ACTION_DUMMY;
}

// Picks the actions for gSpecialVar_ItemId. The location is tested first, then the link state,
// then the pocket: a battle's bag therefore gets its battle list even while a link is active.
static void ChooseContextList(void)
{
    u16 item = gSpecialVar_ItemId;
    u8 pocket = ShownPocket();
    switch (gBagMenuState.location)
    {
    case ITEMMENULOCATION_BATTLE:
    case ITEMMENULOCATION_TTVSCR_STATUS:
        // The pouch is opened through its battle function here, so it takes
        // ITEM_ACTION_OPEN_BATTLE, not the field's ITEM_ACTION_OPEN.
        if (item == ITEM_BERRY_POUCH_ID)
        {
            sContextMenuItemsBuffer[0] = ITEM_ACTION_OPEN_BATTLE;
            sContextMenuItemsBuffer[1] = ITEM_ACTION_CANCEL;
            UseContextList(sContextMenuItemsBuffer, 2);
        }
        else if (ItemId_GetBattleUsage(item))
            UseContextList(sContextMenuItems_BattleUse, 2);
        else
            UseContextList(sContextMenuItems_Cancel, 1);
        // Has to come after the list is chosen, because it edits the copy that UseContextList has
        // just made.
        KeepOnlyBattleActions();
        return;
    // These two locations offer the battle list for whatever item is chosen, without asking for
    // its battle usage.
    case ITEMMENULOCATION_OLD_MAN:
    case ITEMMENULOCATION_TTVSCR_CATCHING:
        UseContextList(sContextMenuItems_BattleUse, 2);
        KeepOnlyBattleActions();
        return;
    default: break;
    }
    // During a link the per-pocket pairs replace the field lists. Pocket 2 takes the two ids at
    // offsets 4 and 5; pocket 1 takes just the one at offset 2.
    if (MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
    {
        if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
            UseContextList(sContextMenuItems_Open, 2);
        else
            UseContextList(&sContextMenuItems_GiveIfNotKeyItemPocket[pocket * 2], pocket == 1 ? 1 : 2);
        return;
    }
    switch (pocket)
    {
    case 0:
        // Mail shares pocket 0 with ordinary items but has a list of its own, also of four
        // actions.
        if (ItemIsMail(item) == TRUE)
            UseContextList(sContextMenuItems_CheckGiveTossCancel, 4);
        else
            UseContextList(&sContextMenuItems_Field[0], 4);
        break;
    // The first two actions of this pocket depend on the item and the player's state, so the list
    // is written out on each opening.
    case 1:
        if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
            sContextMenuItemsBuffer[0] = ITEM_ACTION_OPEN;
        else if (item == ITEM_BICYCLE && TestPlayerAvatarFlags(AVATAR_FLAG_BIKES))
            sContextMenuItemsBuffer[0] = ITEM_ACTION_WALK;
        else
            sContextMenuItemsBuffer[0] = ITEM_ACTION_USE;
        // The label shows what the toggle will do: the item that is already registered offers to
        // be deselected, any other to be registered.
        sContextMenuItemsBuffer[1] =
            item == gSaveBlock1Ptr->registeredItem ? ITEM_ACTION_DESELECT : ITEM_ACTION_REGISTER;
        sContextMenuItemsBuffer[2] = ITEM_ACTION_CANCEL;
        UseContextList(sContextMenuItemsBuffer, 3);
        break;
    // Offset 8 is the row of pocket 2 (2 * 4). Three of its four ids are used.
    default: UseContextList(&sContextMenuItems_Field[8], 3); break;
    }
}

// Draws the menu and the text beside it but does not change the task's function; the caller
// installs its own input handler.
void OpenBagContextMenu(u8 taskId)
{
    (void)taskId;
    // Comes first because the window's size, the printed rows and the cursor's range all depend on
    // the number of actions chosen here.
    ChooseContextList();
    // The second argument picks the window's size, counted from 0: a menu of four actions asks for
    // size 3.
    u8 win = ShowBagWindow(BAG_WIN_CONTEXT_MENU, (u8)(sContextMenuNumItems - 1));
    // Used for the printed rows and again for the cursor. The two must match, or the cursor would
    // drift away from the text further down the menu.
    u8 lineHeight = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) + 2);
    AddItemMenuActionTextPrinters(win, FONT_NORMAL, GetMenuCursorDimensionByFont(FONT_NORMAL, 0), 2,
                                  GetFontAttribute(FONT_NORMAL, FONTATTR_LETTER_SPACING), lineHeight,
                                  sContextMenuNumItems, sItemMenuContextActions, sContextMenuShown);
    Menu_InitCursor(win, FONT_NORMAL, 0, 2, lineHeight, sContextMenuNumItems, 0);
    u8 selected = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 0);
    // The name must be in gStringVar1 before the text is expanded, as the text takes it from
    // there.
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_Var1IsSelected);
    BagPrintTextOnWindow(selected, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
}

static void Task_ItemContext_FieldOrBattle(u8 taskId)
{
    OpenBagContextMenu(taskId);
    gTasks[taskId].func = Task_FieldItemContextMenuHandleInput;
}

// Runs each frame while the menu is open. An action that starts replaces the task's function or
// calls the item's own function with this task id.
static void Task_FieldItemContextMenuHandleInput(u8 taskId)
{
    // While the link is busy the keys are not read at all, so the menu stays open as it is.
    if (IsActiveOverworldLinkBusy() == TRUE)
        return;
    s8 input = Menu_ProcessInputNoWrapAround();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT_ACTION);
    // B acts as Cancel whether or not the list names that action, so the player can leave a menu
    // made of dummies.
    if (input == MENU_B_PRESSED)
    {
        Task_ItemMenuAction_Cancel(taskId);
        return;
    }
    // Any other negative result, or a row past the list, must not be used as an index.
    if (input < 0 || input >= sContextMenuNumItems)
        return;
    // Goes from row to action id to handler. With a dummy the function is null, and the menu stays
    // open for another choice.
    TaskFunc func = sItemMenuContextActions[sContextMenuShown[input]].func.void_u8;
    if (func != nullptr)
        func(taskId);
}

// Closes the menu and its text, then puts windows 0 and 1 back on the tilemap in their place.
static void HideContextWindows(void)
{
    HideBagWindow(BAG_WIN_CONTEXT_MENU);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    ScheduleBgCopyTilemapToVram(0);
}

// The common end of the ways back to the list. The quantity screens remove their own arrows before
// they come here, because the list's arrows are created anew.
static void ReturnToList(u8 taskId)
{
    Bag_FillMessageBoxWithPalette(PALETTE_NORMAL - 1);
    CreatePocketScrollArrowPair();
    CreatePocketSwitchArrowPair();
    gTasks[taskId].func = Task_BagMenu_HandleInput;
}

// Needed whenever the pocket's contents or the registered item have changed. The steps depend on
// each other: the old list gives up its position, the items are counted again, the position is
// worked out for the new count, and the new list starts from it.
void RebuildBagList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    // Writes the cursor and scroll position of the old list into gBagMenuState, where the steps
    // below read them.
    DestroyListMenuTask((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    Pocket_CalculateNItemsAndMaxShowed(pocket);
    PocketCalculateInitialCursorPosAndItemsAbove(pocket);
    Bag_BuildListMenuTemplate(pocket);
    // The old list task is gone, so its id must be replaced. Callers that print the cursor do so
    // after this call and read the id afresh.
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, gBagMenuState.cursorPos[pocket],
                               gBagMenuState.itemsAbove[pocket]);
    ScheduleBgCopyTilemapToVram(0);
}

// Also serves Check, Open and Walk; what happens is decided by the item's field function.
static void Task_ItemMenuAction_Use(u8 taskId)
{
    // An item without a field function returns before any window is hidden, so the menu is left
    // intact.
    ItemUseFunc func = ItemId_GetFieldFunc(gSpecialVar_ItemId);
    if (func == nullptr)
        return;
    HideContextWindows();
    // An item used through the party menu needs somebody in the party. With none, a message takes
    // the place of the item's function.
    if (CalculatePlayerPartyCount() == 0 && ItemId_GetType(gSpecialVar_ItemId) == ITEM_TYPE_PARTY_MENU)
        Task_PrintThereIsNoCritter(taskId);
    else
        func(taskId);
}

// The counterpart of Use for battles, taking the item's battle function. A null function leaves
// the menu open here too.
static void Task_ItemMenuAction_BattleUse(u8 taskId)
{
    ItemUseFunc func = ItemId_GetBattleFunc(gSpecialVar_ItemId);
    if (func == nullptr)
        return;
    HideContextWindows();
    CopyWindowToVram(0, COPYWIN_MAP);
    func(taskId);
}

static void Task_ItemMenuAction_ToggleSelect(u8 taskId)
{
    u16 item = gSpecialVar_ItemId;
    // There is a single registered slot. Choosing the item in it clears it to ITEM_NONE, and
    // choosing a different item replaces the old one.
    gSaveBlock1Ptr->registeredItem = gSaveBlock1Ptr->registeredItem == item ? (u16)ITEM_NONE : item;
    // Follows the assignment so that the list is built with the new registration. Cancel, below,
    // then closes the menu and prints the cursor in the new list.
    RebuildBagList(taskId);
    CopyWindowToVram(0, COPYWIN_MAP);
    Task_ItemMenuAction_Cancel(taskId);
}

// Refusals are tested in turn, and the first that applies gives the message: mail that may not be
// written here, then an important item, then an empty party.
static void Task_ItemMenuAction_Give(u8 taskId)
{
    u16 item = gSpecialVar_ItemId;
    HideContextWindows();
    CopyWindowToVram(0, COPYWIN_MAP);
    if (IsWritingMailAllowed(item) != TRUE)
        DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_CantWriteMailHere, Task_WaitAButtonAndCloseContextMenu);
    else if (ItemId_GetImportance(item) != 0)
        Task_PrintItemCantBeHeld(taskId);
    else if (CalculatePlayerPartyCount() == 0)
        Task_PrintThereIsNoCritter(taskId);
    else
    {
        // Set before the fade begins, as this is the callback the bag leaves through.
        sBagMenuDisplay->exitCB = CB2_ChooseCritterToGiveItem;
        ItemMenu_StartFadeToExitCallback(taskId);
    }
}

void Task_PrintThereIsNoCritter(u8 taskId)
{
    DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_ThereIsNoCritter, Task_WaitAButtonAndCloseContextMenu);
}

// Overwrites gStringVar1 and gStringVar4, so a caller must not rely on text it has left there.
void Task_PrintItemCantBeHeld(u8 taskId)
{
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_ItemCantBeHeld);
    DisplayItemMessageInBag(taskId, FONT_NORMAL, gStringVar4, Task_WaitAButtonAndCloseContextMenu);
}

void Task_WaitAButtonAndCloseContextMenu(u8 taskId)
{
    // newKeys holds the buttons pressed in this frame, so an A still held down from the menu does
    // not close the message. B is not accepted here.
    if (!(gMain.newKeys & A_BUTTON))
        return;
    PlaySE(SE_SELECT_ACTION);
    Task_ReturnToBagFromContextMenu(taskId);
}

// Goes back without rebuilding the list, which is enough because nothing in the pocket has
// changed. ToggleSelect, which does change something, rebuilds first.
static void Task_ItemMenuAction_Cancel(u8 taskId)
{
    HideContextWindows();
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

void Task_UnusedReturnToBag(u8 taskId)
{
    // ReturnToList does not reprint the description, so it is put back here for the selected item.
    PrintItemDescriptionOnMessageWindow(GetSelectedItemIndex(ShownPocket()));
    PutWindowTilemap(0);
    ScheduleBgCopyTilemapToVram(0);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

// --- Messages in the bag ---

void DisplayItemMessageInBag(u8 taskId, u8 fontId, const u8 *string, TaskFunc followUpFunc)
{
    s16 *data = gTasks[taskId].data;
    // The window id is kept in the task's data, and WINDOW_NONE there means that no window could
    // be had.
    tMessageWindow = OpenBagWindow(BAG_WIN_MESSAGE);
    // Without a window the text is skipped but the flow goes on: the follow-up takes over the
    // task, so a sale, for example, still reaches its yes/no question.
    if (tMessageWindow == WINDOW_NONE)
    {
        gTasks[taskId].func = followUpFunc;
        return;
    }
    FillWindowPixelBuffer((u8)tMessageWindow, PIXEL_FILL(1));
    DisplayMessageAndContinueTask(taskId, (u8)tMessageWindow, BAG_MESSAGE_FRAME_TILE, BAG_MESSAGE_FRAME_PALETTE, fontId,
                                  GetTextSpeedSetting(), string, followUpFunc);
    ScheduleBgCopyTilemapToVram(0);
}

// The way back from a message. It rebuilds the list each time, so it suits both a refusal, where
// nothing changed, and a finished sale.
void Task_ReturnToBagFromContextMenu(u8 taskId)
{
    CloseBagWindow(BAG_WIN_MESSAGE);
    RebuildBagList(taskId);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

// --- Quantities ---

static void CreateArrowPair_QuantitySelect(s32 x, s32 top, s32 bottom)
{
    // The arrows are given the address of this field, not of the quantity, so it is set before
    // they are created and sBagMenuDisplay must outlive them.
    sBagMenuDisplay->contextMenuSelectedItem = 1;
    sBagMenuDisplay->pocketScrollArrowsTask = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, x, top, bottom, 0, BAG_SCROLL_ARROWS_TAG, BAG_SCROLL_ARROWS_TAG,
        &sBagMenuDisplay->contextMenuSelectedItem);
}

// Pads with zeros to ndigits: 7 prints as 007 with three digits and as 07 with two. It clears the
// whole window and overwrites gStringVar1 and gStringVar4, so anything else in the window must be
// drawn afterwards.
static void PrintQuantity(u8 windowId, s16 value, u8 ndigits)
{
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    ConvertIntToDecimalStringN(gStringVar1, value, STR_CONV_MODE_LEADING_ZEROS, ndigits);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    BagPrintTextOnWindow(windowId, FONT_SMALL, gStringVar4, 4, 10, 1, 0, 0, 1);
}

static void InitQuantityToTossOrDeposit(u16 cursorPos, const u8 *str)
{
    (void)cursorPos;
    u8 prompt = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 2);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, str);
    // The prompt is printed before PrintQuantity runs, because that reuses both string buffers.
    BagPrintTextOnWindow(prompt, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    // The 1 shown here matches the tChosenQuantity of 1 that both callers set beforehand.
    PrintQuantity(ShowBagWindow(BAG_WIN_QUANTITY, 0), 1, 3);
    CreateArrowPair_QuantitySelect(212, 120, 152);
}

static void UpdateQuantityToTossOrDeposit(s16 value, u8 ndigits)
{
    PrintQuantity(GetBagWindow(BAG_WIN_QUANTITY), value, ndigits);
}

// Resets the id after removal, so a second call does nothing and cannot remove a task that has
// since taken the same id.
static void RemoveQuantityArrows(void)
{
    if (sBagMenuDisplay->pocketScrollArrowsTask != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sBagMenuDisplay->pocketScrollArrowsTask);
        sBagMenuDisplay->pocketScrollArrowsTask = TASK_NONE;
    }
}

// --- Toss ---

static void Task_ItemMenuAction_Toss(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    HideBagWindow(BAG_WIN_CONTEXT_MENU);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(0);
    // Set before the branch because the confirmation prints it even when no quantity is asked for.
    tChosenQuantity = 1;
    // A single item needs no quantity, so the question follows at once.
    if (tQuantity == 1)
    {
        Task_ConfirmTossItems(taskId);
        return;
    }
    InitQuantityToTossOrDeposit((u16)tItemIndex, gText_TossOutHowManyStrVar1s);
    gTasks[taskId].func = Task_SelectQuantityToToss;
}

static void Task_SelectQuantityToToss(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // tQuantity is passed as the upper limit. In a frame that changes the quantity, A and B are
    // not looked at, so the number on screen is up to date before it can be confirmed.
    if (AdjustQuantityAccordingToDPadInput(&tChosenQuantity, (u16)tQuantity) == TRUE)
    {
        UpdateQuantityToTossOrDeposit(tChosenQuantity, 3);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        ScheduleBgCopyTilemapToVram(0);
        RemoveQuantityArrows();
        Task_ConfirmTossItems(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        PutWindowTilemap(0);
        PutWindowTilemap(1);
        ScheduleBgCopyTilemapToVram(0);
        bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
        // The arrows must go before the list's own pair is created on the way back.
        RemoveQuantityArrows();
        Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
    }
}

// Reached from the quantity screen or directly for a single item. The count is left-aligned, so 7
// reads as 7 here and not as 007.
static void Task_ConfirmTossItems(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 win = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 1);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar2, tChosenQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_ThrowAwayStrVar2OfThisItemQM);
    BagPrintTextOnWindow(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    BagCreateYesNoMenuBottomRight(taskId, &sYesNoMenu_Toss);
}

// Nothing has been removed at this point, so the list needs no rebuilding.
static void Task_TossItem_No(u8 taskId)
{
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(1);
    ScheduleBgCopyTilemapToVram(0);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
}

// Only announces the toss. The items leave the bag in Task_WaitAB_RedrawAndReturnToBag, once the
// player has pressed a button.
static void Task_TossItem_Yes(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The same window is closed and opened again because the message uses another size than the
    // question.
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    u8 win = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 3);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar2, tChosenQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_ThrewAwayStrVar2StrVar1s);
    BagPrintTextOnWindow(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    gTasks[taskId].func = Task_WaitAB_RedrawAndReturnToBag;
}

// The last step of both tossing and depositing, and the place where either takes the items out of
// the bag. It must run once for each transaction; the task's function is changed before it
// returns.
static void Task_WaitAB_RedrawAndReturnToBag(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT_ACTION);
    RemoveBagItem(gSpecialVar_ItemId, (u16)tChosenQuantity);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    // After the removal, so that the new list counts what is left. The cursor below is printed
    // with the new list's task id.
    RebuildBagList(taskId);
    PutWindowTilemap(1);
    bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
    Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
}

static void Task_RedrawArrowsAndReturnToBagMenuSelect(u8 taskId)
{
    ReturnToList(taskId);
}

// --- Give from the party menu and the box storage ---

static void GoToTMCase_Give(void)
{
    // Runs as the bag's exit callback after the fade. The second argument is the callback the case
    // goes back to; here it leads to choosing an item to give again.
    InitTMCase(TMCASE_GIVE_PARTY, CB2_SelectBagItemToGive, 0);
}

static void GoToBerryPouch_Give(void)
{
    InitBerryPouch(BERRYPOUCH_FROMPARTYGIVE, CB2_SelectBagItemToGive, 0);
}

static void ReturnToBagMenuFromSubmenu_PCBox(void)
{
    // Comes back from the case or pouch to the bag as the storage opened it, keeping the pocket.
    GoToBagMenu(ITEMMENULOCATION_CRITTER_STORAGE, BAG_POCKET_KEEP, CB2_ReturnToCritterStorage);
}

static void GoToTMCase_PCBox(void)
{
    InitTMCase(TMCASE_GIVE_PC, ReturnToBagMenuFromSubmenu_PCBox, 0);
}

static void GoToBerryPouch_PCBox(void)
{
    InitBerryPouch(BERRYPOUCH_FROMCRITTERSTORAGEPC, ReturnToBagMenuFromSubmenu_PCBox, 0);
}

// Shared by giving from the party menu and from the box storage. The two callbacks say where the
// TM case and the berry pouch lead for each of them.
static void GiveFromBag(u8 taskId, bool8 anyMailRefused, MainCallback tmCase, MainCallback berryPouch)
{
    u16 item = gSpecialVar_ItemId;
    // With anyMailRefused all mail is turned away, as the box storage wants; otherwise only an
    // item for which IsWritingMailAllowed does not return TRUE.
    bool8 mailRefused = anyMailRefused ? ItemIsMail(item) : (bool8)(IsWritingMailAllowed(item) != TRUE);
    if (mailRefused)
        DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_CantWriteMailHere, Task_WaitAButtonAndCloseContextMenu);
    else if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
    {
        // The case and the pouch are tested before the pocket 1 rule below, which would otherwise
        // refuse them as items that can't be held.
        sBagMenuDisplay->exitCB = item == ITEM_TM_CASE_ID ? tmCase : berryPouch;
        ItemMenu_StartFadeToExitCallback(taskId);
    }
    else if (ShownPocket() == 1 || ItemId_GetImportance(item) != 0)
        Task_PrintItemCantBeHeld(taskId);
    else
    {
        // An ordinary item leaves exitCB as it was, so the bag closes through the callback it
        // already has.
        Bag_BeginCloseWin0Animation();
        ItemMenu_StartFadeToExitCallback(taskId);
    }
}

static void Task_ItemContext_FieldGive(u8 taskId)
{
    GiveFromBag(taskId, FALSE, GoToTMCase_Give, GoToBerryPouch_Give);
}

static void Task_ItemContext_PcBoxGive(u8 taskId)
{
    GiveFromBag(taskId, TRUE, GoToTMCase_PCBox, GoToBerryPouch_PCBox);
}

// --- Sell ---

static void ReturnToBagMenuFromSubmenu_Sell(void)
{
    GoToBagMenu(ITEMMENULOCATION_SHOP, BAG_POCKET_KEEP, CB2_ReturnToField);
}

static void GoToTMCase_Sell(void)
{
    InitTMCase(TMCASE_SELL, ReturnToBagMenuFromSubmenu_Sell, 0);
}

static void GoToBerryPouch_Sell(void)
{
    InitBerryPouch(BERRYPOUCH_FROMMARTSELL, ReturnToBagMenuFromSubmenu_Sell, 0);
}

// Half the price, rounded down before multiplying: at a price of 201, three items bring 100 * 3 =
// 300, not 301. The display, the question and the payment all use this function, so they agree as
// long as the item and quantity stay the same.
static u32 SalePrice(s16 quantity)
{
    return (u32)(ItemId_GetPrice(gSpecialVar_ItemId) / 2) * (u32)quantity;
}

static void Task_ItemContext_Sell(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u16 item = gSpecialVar_ItemId;
    // These two are containers and are not sold themselves; their own screens open to sell what is
    // inside.
    if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
    {
        sBagMenuDisplay->exitCB = item == ITEM_TM_CASE_ID ? GoToTMCase_Sell : GoToBerryPouch_Sell;
        ItemMenu_StartFadeToExitCallback(taskId);
        return;
    }
    // A price of 0 marks an item the shop does not buy. The follow-up returns to the list without
    // waiting for a further button.
    if (ItemId_GetPrice(item) == 0)
    {
        CopyItemName(item, gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_OhNoICantBuyThat);
        DisplayItemMessageInBag(taskId, GetDialogBoxFontId(), gStringVar4, Task_ReturnToBagFromContextMenu);
        return;
    }
    tChosenQuantity = 1;
    if (tQuantity == 1)
    {
        // The money box is opened here because a single item skips
        // Task_InitSaleQuantitySelectInterface, which opens it otherwise.
        BagPrintMoneyAmount();
        Task_PrintSaleConfirmationText(taskId);
        return;
    }
    // Lowers the task's copy, which serves as the limit for the D-pad. From a stack of 150, up to
    // 99 can be sold at once, and the bag itself is not touched.
    if (tQuantity > SELL_QUANTITY_MAX)
        tQuantity = SELL_QUANTITY_MAX;
    CopyItemName(item, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_HowManyWouldYouLikeToSell);
    DisplayItemMessageInBag(taskId, GetDialogBoxFontId(), gStringVar4, Task_InitSaleQuantitySelectInterface);
}

static void UpdateSalePriceDisplay(s32 amount)
{
    PrintMoneyAmount(GetBagWindow(BAG_WIN_QUANTITY), 56, 10, amount, 0);
}

// The quantity is printed first because PrintQuantity clears the window that the price shares with
// it.
static void PrintSaleQuantity(s16 quantity)
{
    PrintQuantity(GetBagWindow(BAG_WIN_QUANTITY), quantity, 2);
    UpdateSalePriceDisplay((s32)SalePrice(quantity));
}

// Follows the shop's question, runs once, and hands over to the input task. The quantity of 1 it
// prints was set in Task_ItemContext_Sell.
static void Task_InitSaleQuantitySelectInterface(u8 taskId)
{
    ShowBagWindow(BAG_WIN_QUANTITY, 1);
    PrintSaleQuantity(1);
    BagPrintMoneyAmount();
    CreateArrowPair_QuantitySelect(152, 72, 104);
    gTasks[taskId].func = Task_SelectQuantityToSell;
}

static void Task_SelectQuantityToSell(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (AdjustQuantityAccordingToDPadInput(&tChosenQuantity, (u16)tQuantity) == TRUE)
    {
        PrintSaleQuantity(tChosenQuantity);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_QUANTITY);
        // The message and money windows stay open on this path, since the offer that follows uses
        // them.
        RemoveQuantityArrows();
        Task_PrintSaleConfirmationText(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_QUANTITY);
        HideBagWindow(BAG_WIN_MONEY);
        // Backing out closes all three windows of the sale. Nothing was sold, so the list is kept
        // and only its cursor is printed again.
        CloseBagWindow(BAG_WIN_MESSAGE);
        PutWindowTilemap(2);
        PutWindowTilemap(0);
        PutWindowTilemap(1);
        bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
        RemoveQuantityArrows();
        ReturnToList(taskId);
    }
}

// Puts the total in gStringVar3 for the offer, then lets the yes/no menu follow the text.
static void Task_PrintSaleConfirmationText(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tChosenQuantity), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_ICanPayThisMuch_WouldThatBeOkay);
    DisplayItemMessageInBag(taskId, GetDialogBoxFontId(), gStringVar4, Task_ShowSellYesNoMenu);
}

static void Task_ShowSellYesNoMenu(u8 taskId)
{
    BagCreateYesNoMenuTopRight(taskId, &sYesNoMenu_Sell);
}

// Turns down the offer before any item or money has moved, so it just clears the sale's windows.
static void Task_SellItem_No(u8 taskId)
{
    HideBagWindow(BAG_WIN_MONEY);
    CloseBagWindow(BAG_WIN_MESSAGE);
    PutWindowTilemap(2);
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    ScheduleBgCopyTilemapToVram(0);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

// Shows the result first; the items and the money change hands in Task_FinalizeSaleToShop, the
// follow-up of this message.
static void Task_SellItem_Yes(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PutWindowTilemap(0);
    ScheduleBgCopyTilemapToVram(0);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tChosenQuantity), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_TurnedOverItemsWorthYen);
    DisplayItemMessageInBag(taskId, FONT_NORMAL, gStringVar4, Task_FinalizeSaleToShop);
}

// Carries out the sale. The item and quantity must still be those of the offer, because the
// payment is worked out again here.
static void Task_FinalizeSaleToShop(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_SHOP);
    u16 item = gSpecialVar_ItemId;
    RemoveBagItem(item, (u16)tChosenQuantity);
    AddMoney(&gSaveBlock1Ptr->money, SalePrice(tChosenQuantity));
    RecordItemTransaction(item, (u16)tChosenQuantity, SHOP_EVENT_SOLD);
    // Set before the rebuild and cleared in Task_WaitPressAB_AfterSell, so it covers just the list
    // that is built while the sale's message is still up.
    sBagMenuDisplay->inhibitItemDescriptionPrint = TRUE;
    RebuildBagList(taskId);
    // Grey while the task waits for a button, as the list does not take input yet.
    bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_GREY);
    u8 money = GetBagWindow(BAG_WIN_MONEY);
    // The box is optional: if its window could not be opened, the sale is still complete and only
    // the new total goes unprinted.
    if (money != WINDOW_NONE)
        PrintMoneyAmountInMoneyBoxWithBorder(money, BAG_STD_FRAME_TILE, BAG_STD_FRAME_PALETTE,
                                             (int)GetMoney(&gSaveBlock1Ptr->money));
    gTasks[taskId].func = Task_WaitPressAB_AfterSell;
}

static void Task_WaitPressAB_AfterSell(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT_ACTION);
    HideBagWindow(BAG_WIN_MONEY);
    PutWindowTilemap(2);
    // Cleared before the return to the list, which rebuilds it once more and may then print the
    // description again.
    sBagMenuDisplay->inhibitItemDescriptionPrint = FALSE;
    Task_ReturnToBagFromContextMenu(taskId);
}

// --- Deposit ---

static void Task_ItemContext_Deposit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Set first, since Task_TryDoItemDeposit reads it even when a single item skips the quantity
    // screen.
    tChosenQuantity = 1;
    if (tQuantity == 1)
    {
        Task_TryDoItemDeposit(taskId);
        return;
    }
    InitQuantityToTossOrDeposit((u16)tItemIndex, gText_DepositHowManyStrVars1);
    gTasks[taskId].func = Task_SelectQuantityToDeposit;
}

static void Task_SelectQuantityToDeposit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Works as in the toss: a changed quantity is redrawn and the buttons wait until the next
    // frame.
    if (AdjustQuantityAccordingToDPadInput(&tChosenQuantity, (u16)tQuantity) == TRUE)
    {
        UpdateQuantityToTossOrDeposit(tChosenQuantity, 3);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        ScheduleBgCopyTilemapToVram(0);
        RemoveQuantityArrows();
        Task_TryDoItemDeposit(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        PutWindowTilemap(1);
        ScheduleBgCopyTilemapToVram(0);
        bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
        RemoveQuantityArrows();
        Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
    }
}

// Puts the items in the PC first and takes them from the bag last, so that a full PC costs the
// player nothing.
static void Task_TryDoItemDeposit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u16 item = gSpecialVar_ItemId;
    // On failure the task goes to the message and back to the list, without passing through the
    // step that removes items from the bag.
    if (AddPCItem(item, (u16)tChosenQuantity) != TRUE)
    {
        DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_NoRoomToStoreItems, Task_WaitAButtonAndCloseContextMenu);
        return;
    }
    ItemUse_SetQuestLogEvent(QL_EVENT_DEPOSITED_ITEM_PC, nullptr, item, 0xFFFF);
    CopyItemName(item, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar2, tChosenQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_DepositedStrVar2StrVar1s);
    u8 win = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 3);
    BagPrintTextOnWindow(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    // This task removes the deposited quantity from the bag after a button press, so a successful
    // deposit must end here.
    gTasks[taskId].func = Task_WaitAB_RedrawAndReturnToBag;
}

// --- The item registered to Select ---

bool8 UseRegisteredKeyItemOnField(void)
{
    if (InUnionRoom() == TRUE)
        return FALSE;
    DismissMapNamePopup();
    ChangeBgY(0, 0, BG_COORD_SET);
    u16 item = gSaveBlock1Ptr->registeredItem;
    if (item != ITEM_NONE)
    {
        // The item may have left the bag since it was registered. The slot is then cleared, and
        // the player gets the explanation.
        if (CheckBagHasItem(item, 1) == TRUE)
        {
            ItemUseFunc func = ItemId_GetFieldFunc(item);
            // An item with no field use explains the button instead.
            if (func != nullptr)
            {
                // The player and the objects are stopped before the item's task exists, so that it
                // starts from a standstill.
                LockPlayerFieldControls();
                FreezeObjectEvents();
                HandleEnforcedLookDirectionOnPlayerStopMoving();
                StopPlayerAvatar();
                // The item's function receives just a task id, so the item is passed through this
                // variable, as it is in the bag.
                gSpecialVar_ItemId = item;
                u8 taskId = CreateTask(func, 8);
                // Tells the item's function that it was started from the field and not from the
                // bag. The check keeps a failed CreateTask from writing past the task array.
                if (taskId < NUM_TASKS)
                    gTasks[taskId].data[ITEM_USE_DATA_ON_FIELD] = 1;
                return TRUE;
            }
        }
        else
            gSaveBlock1Ptr->registeredItem = ITEM_NONE;
    }
    // Reached when nothing is registered, when the item is no longer in the bag, or when it has no
    // field function.
    ScriptContext_SetupScript(EventScript_BagItemCanBeRegistered);
    return TRUE;
}
