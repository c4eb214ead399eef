// What a machine chosen in the TM case does: the field mode with its context
// menu (use, give, exit), the give modes of the party and storage screens, and
// the sell mode with the quantity, the price and the sale.
#include "tm_case_internal.h"

static void Action_Use(u8 taskId);
static void Action_Give(u8 taskId);
static void Action_Exit(u8 taskId);

// RunAction indexes this table with an ACTION_ value, so the rows must stay in the order use,
// give, exit.
static const MenuAction sMenuActions[] = {
    {gOtherText_Use, {Action_Use}},
    {gOtherText_Give, {Action_Give}},
    {gOtherText_Exit, {Action_Exit}},
};
// Exit has to stay last in both lists, because the B button runs the last entry.
static const u8 sMenuActionIndices_Field[] = {ACTION_USE, ACTION_GIVE, ACTION_EXIT};
static const u8 sMenuActionIndices_UnionRoom[] = {ACTION_GIVE, ACTION_EXIT};

// The sell mode runs as a chain on one task: ask how many, choose the quantity, ask yes or no,
// print the confirmation, do the sale, then wait for a button. Each step hands over by replacing
// the task's function, and data[] carries the quantities along.
static void Task_ContextMenu_HandleInput(u8 taskId);
static void Task_WaitButtonAfterErrorPrint(u8 taskId);
static void Task_InitQuantitySelectUI(u8 taskId);
static void Task_QuantitySelect_HandleInput(u8 taskId);
static void Task_PrintSaleConfirmedText(u8 taskId);
static void Task_SaleOfTMsCanceled(u8 taskId);
static void Task_AskConfirmSaleWithAmount(u8 taskId);
static void Task_DoSaleOfTMs(u8 taskId);
static void Task_AfterSale_ReturnToList(u8 taskId);

// Yes comes first, no second.
static const YesNoFuncTable sYesNoFuncTable = {Task_PrintSaleConfirmedText, Task_SaleOfTMsCanceled};

// --- Field mode ---

static void PrintSelectedMachine(u16 itemId)
{
    // Builds the label in a buffer of its own, then joins it with the rest of the message in
    // gStringVar4.
    u8 label[TMCASE_LIST_LABEL_SIZE];
    GetTMNumberAndMoveString(label, itemId);
    // The placeholder at the text's start stands for the label.
    u32 skip = 0;
    // Steps over two bytes at most and stops at EOS, so the append below never starts beyond the
    // end of a shorter text.
    while (skip < 2 && gText_Var1IsSelected[skip] != EOS)
        skip++;
    // Both appends are limited to one byte less than the buffer, which keeps room for the EOS
    // written after them.
    u32 len = StringAppendBounded(gStringVar4, 0, sizeof(gStringVar4) - 1, label, sizeof(label));
    // The source limit shrinks by the bytes skipped, so with skip at 2 the read still ends inside
    // the text's capacity.
    len = StringAppendBounded(gStringVar4, len, sizeof(gStringVar4) - 1, gText_Var1IsSelected + skip, BAG_TEXT_CAPACITY - skip);
    gStringVar4[len] = EOS;
    FillWindowPixelBuffer(WIN_SELECTED_MSG, 0);
    TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_SELECTED_MSG, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, COLOR_DARK);
    // Importance is what marks an HM here. Its icon is drawn after the fill and the text, since
    // the fill would wipe it out.
    if (ItemId_GetImportance(itemId))
        BlitBitmapToWindow(WIN_SELECTED_MSG, gTMCaseHM_Gfx, 0, 2, 16, 12);
    CopyWindowToVram(WIN_SELECTED_MSG, COPYWIN_GFX);
    ScheduleBgCopyTilemapToVram(0);
}

// Sets up the context menu in one run and then hands the task to Task_ContextMenu_HandleInput. The
// choice of actions is stored in the dynamic resources, where the input handler finds it again.
void Task_SelectedTMHM_Field(u8 taskId)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    DrawStdFrameWithCustomTileAndPalette(WIN_SELECTED_MSG, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
    u8 which;
    // During a link or in the union room a machine can be given but not used.
    if (MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
    {
        which = WIN_GIVE_EXIT;
        d->menuActionIndices = sMenuActionIndices_UnionRoom;
        d->numMenuActions = sizeof(sMenuActionIndices_UnionRoom);
    }
    else
    {
        which = WIN_USE_GIVE_EXIT;
        d->menuActionIndices = sMenuActionIndices_Field;
        d->numMenuActions = sizeof(sMenuActionIndices_Field);
    }
    // A window is added only when none is open. RemoveContextMenu puts WINDOW_NONE back, so the
    // next opening picks its template afresh.
    if (d->contextMenuWindowId == WINDOW_NONE)
        d->contextMenuWindowId = (u8)AddWindow(&sWindowTemplates_ContextMenu[which]);
    u8 win = d->contextMenuWindowId;
    DrawStdFrameWithCustomTileAndPalette(win, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    u8 cursorWidth = GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH);
    // Two pixels of space between the lines. The printed actions and the cursor both get this
    // height, otherwise the cursor would drift away from its line.
    u8 lineHeight = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) + 2);
    AddItemMenuActionTextPrinters(win, FONT_NORMAL, cursorWidth, 2, 0, lineHeight, d->numMenuActions, sMenuActions,
                                  d->menuActionIndices);
    Menu_InitCursor(win, FONT_NORMAL, 0, 2, lineHeight, d->numMenuActions, 0);
    PrintSelectedMachine(gSpecialVar_ItemId);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    gTasks[taskId].func = Task_ContextMenu_HandleInput;
}

// Takes down the menu and the selected-machine message. Both backgrounds are scheduled for a copy,
// but the windows that lay beneath are put back by the action that follows.
static void RemoveContextMenu(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    if (d->contextMenuWindowId != WINDOW_NONE)
    {
        ClearStdWindowAndFrameToTransparent(d->contextMenuWindowId, FALSE);
        ClearWindowTilemap(d->contextMenuWindowId);
        RemoveWindow(d->contextMenuWindowId);
        // Without this the next opening would draw into a window that has been removed.
        d->contextMenuWindowId = WINDOW_NONE;
    }
    ClearStdWindowAndFrameToTransparent(WIN_SELECTED_MSG, FALSE);
    ClearWindowTilemap(WIN_SELECTED_MSG);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
}

// Closes the menu before the action runs, so that the action can restore the windows it needs. An
// action number of 3 or more is treated as exit.
static void RunAction(u8 taskId, u8 action)
{
    RemoveContextMenu();
    sMenuActions[action < 3 ? action : ACTION_EXIT].func.void_u8(taskId);
}

static void Task_ContextMenu_HandleInput(u8 taskId)
{
    // Input waits while the overworld link is busy.
    if (IsActiveOverworldLinkBusy())
        return;
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    s8 input = Menu_ProcessInputNoWrapAround();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    // B acts as the last entry, which is exit in both lists. It plays its own sound here.
    if (input == MENU_B_PRESSED)
    {
        PlaySE(SE_SELECT);
        RunAction(taskId, d->menuActionIndices[d->numMenuActions - 1]);
        return;
    }
    if (input >= 0 && input < d->numMenuActions)
        RunAction(taskId, d->menuActionIndices[input]);
}

// Prints the text in the message window and lets Task_WaitButtonAfterErrorPrint take over the task
// when it is done. Callers must return right after it, or they would replace what it has set up.
static void PrintError(u8 taskId, const u8 *text, u8 fontId)
{
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE, fontId,
                                  GetTextSpeedSetting(), text, Task_WaitButtonAfterErrorPrint);
}

// Leaves a message and gives control back to the list. It serves the error path and the end of a
// sale, and rebuilds the list instead of redrawing it.
static void CloseMessageAndReturnToList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Destroying the list stores its scroll offset and row, and ListMenuInit reads them back, so
    // the cursor stays where it was. The new list has its own task id, which must replace the old
    // one.
    DestroyListMenuTask((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset, &sTMCaseStaticResources.selectedRow);
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sTMCaseStaticResources.scrollOffset,
                               sTMCaseStaticResources.selectedRow);
    TMCase_PrintListCursor((u8)tListTaskId, COLOR_DARK);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    ClearWindowTilemap(WIN_MESSAGE);
    // These windows' tilemaps are put back only after the message window's has been cleared.
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    TMCase_SetDescriptionBoxPalette(1);
    TMCase_CreateListScrollArrows();
    gTasks[taskId].func = Task_TMCase_HandleListInput;
}

// Only a new press of A closes the message; B does nothing here.
static void Task_WaitButtonAfterErrorPrint(u8 taskId)
{
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        CloseMessageAndReturnToList(taskId);
    }
}

// With an empty party the player gets a message and stays in the case. Otherwise the case closes
// towards the party menu, which is told through gItemUseCB to use a machine.
static void Action_Use(u8 taskId)
{
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    if (CalculatePlayerPartyCount() == 0)
    {
        PrintError(taskId, gText_ThereIsNoCritter, FONT_NORMAL);
        return;
    }
    // The callback and the next screen are both stored before the fade begins.
    gItemUseCB = ItemUseCB_TMHM;
    sTMCaseDynamicResources->nextScreenCallback = CB2_ShowPartyMenuForItemUse;
    TMCase_FadeOutAndClose(taskId, 0);
}

// TRUE means the task now belongs to the error message, so the caller has to return without
// closing the screen. The item's name must be in gStringVar1 before the text is expanded.
static bool8 RefuseHM(u8 taskId)
{
    if (!ItemId_GetImportance(gSpecialVar_ItemId))
        return FALSE;
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_ItemCantBeHeld);
    PrintError(taskId, gStringVar4, FONT_NORMAL);
    return TRUE;
}

// An HM is refused before the party is counted, so with no party an HM still gets the message that
// it cannot be held.
static void Action_Give(u8 taskId)
{
    // The tilemaps come back before the checks, so they are in place whether an error follows or
    // the screen fades.
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    if (RefuseHM(taskId))
        return;
    if (CalculatePlayerPartyCount() == 0)
    {
        PrintError(taskId, gText_ThereIsNoCritter, FONT_NORMAL);
        return;
    }
    sTMCaseDynamicResources->nextScreenCallback = CB2_ChooseCritterToGiveItem;
    TMCase_FadeOutAndClose(taskId, 0);
}

// Puts back the windows the menu covered and forgets the chosen item before the list takes over.
static void Action_Exit(u8 taskId)
{
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    gSpecialVar_ItemId = ITEM_NONE;
    TMCase_ReturnToList(taskId);
}

// --- Give modes ---

void Task_SelectedTMHM_GiveParty(u8 taskId)
{
    // Unlike Action_Give, the give modes do not count the party. They refuse only HMs.
    if (RefuseHM(taskId))
        return;
    sTMCaseDynamicResources->nextScreenCallback = CB2_GiveHoldItem;
    TMCase_FadeOutAndClose(taskId, -2);
}

void Task_SelectedTMHM_GivePC(u8 taskId)
{
    if (RefuseHM(taskId))
        return;
    sTMCaseDynamicResources->nextScreenCallback = CB2_ReturnToCritterStorage;
    TMCase_FadeOutAndClose(taskId, -2);
}

// --- Sell mode ---

static u32 SalePrice(s16 quantity)
{
    // Halves first, then multiplies, so an odd price loses its half for each piece: at 3001, two
    // sell for 1500 * 2 = 3000, not 3001.
    return (u32)(ItemId_GetPrice(gSpecialVar_ItemId) / 2) * (u32)quantity;
}

static void PrintMoneyBox(void)
{
    PrintMoneyAmountInMoneyBoxWithBorder(WIN_MONEY, STD_FRAME_TILE, STD_FRAME_PALETTE,
                                         (int)GetMoney(&gSaveBlock1Ptr->money));
}

// Takes one of three ways: an item without a price is refused, a single copy goes straight to the
// yes/no question, and more copies lead to the quantity box.
void Task_SelectedTMHM_Sell(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // A price of zero marks what the shop will not buy.
    if (ItemId_GetPrice(gSpecialVar_ItemId) == 0)
    {
        CopyItemName(gSpecialVar_ItemId, gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_OhNoICantBuyThat);
        PrintError(taskId, gStringVar4, GetDialogBoxFontId());
        return;
    }
    // Set before the branch, because the single-copy path skips the quantity box but still needs
    // the number for the price.
    tQuantitySelected = 1;
    if (tQuantityOwned == 1)
    {
        // The money box is normally drawn with the quantity box, which this path never opens.
        PrintMoneyBox();
        Task_AskConfirmSaleWithAmount(taskId);
        return;
    }
    if (tQuantityOwned > SELL_QUANTITY_MAX)
        tQuantityOwned = SELL_QUANTITY_MAX;
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_HowManyWouldYouLikeToSell);
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE,
                                  GetDialogBoxFontId(), GetTextSpeedSetting(), gStringVar4,
                                  Task_InitQuantitySelectUI);
}

// Redraws the whole box for each change. With quantity 5 and a price of 3000 it shows 05 and 1500
// * 5 = 7500.
static void PrintQuantityAndPrice(s16 quantity)
{
    FillWindowPixelBuffer(WIN_SELL_QUANTITY, 0x11);
    ConvertIntToDecimalStringN(gStringVar1, quantity, STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_SELL_QUANTITY, FONT_SMALL, gStringVar4, 4, 10, 1, 0, 0, COLOR_DARK);
    PrintMoneyAmount(WIN_SELL_QUANTITY, 56, 10, (int)SalePrice(quantity), 0);
}

// Runs once when the question has been printed, then hands over to the input step.
static void Task_InitQuantitySelectUI(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    DrawStdFrameWithCustomTileAndPalette(WIN_SELL_QUANTITY, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    PrintQuantityAndPrice(tQuantitySelected);
    PrintMoneyBox();
    ScheduleBgCopyTilemapToVram(0);
    TMCase_CreateQuantityScrollArrows();
    gTasks[taskId].func = Task_QuantitySelect_HandleInput;
}

// The way back when B is pressed at the quantity. It clears the three sell windows first and then
// restores the case's own, so that no sell tiles remain over them.
static void ReturnToListAfterSellDialogue(u8 taskId)
{
    ClearStdWindowAndFrameToTransparent(WIN_SELL_QUANTITY, FALSE);
    ClearWindowTilemap(WIN_SELL_QUANTITY);
    ClearStdWindowAndFrameToTransparent(WIN_MONEY, FALSE);
    ClearWindowTilemap(WIN_MONEY);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    ClearWindowTilemap(WIN_MESSAGE);
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    TMCase_RemoveScrollArrows();
    gSpecialVar_ItemId = ITEM_NONE;
    TMCase_ReturnToList(taskId);
}

static void Task_QuantitySelect_HandleInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // TRUE means that the quantity changed. Only then is the box redrawn, and A and B are left for
    // a later run.
    if (AdjustQuantityAccordingToDPadInput(&tQuantitySelected, (u16)tQuantityOwned) == TRUE)
    {
        PrintQuantityAndPrice(tQuantitySelected);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        // The quantity box and its arrows go before the question, but the money box stays up until
        // the sale is finished or refused.
        ClearStdWindowAndFrameToTransparent(WIN_SELL_QUANTITY, FALSE);
        ClearWindowTilemap(WIN_SELL_QUANTITY);
        ScheduleBgCopyTilemapToVram(0);
        TMCase_RemoveScrollArrows();
        Task_AskConfirmSaleWithAmount(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        ReturnToListAfterSellDialogue(taskId);
    }
}

// Reached when the offer has been printed. The answer continues on the same task through
// sYesNoFuncTable.
static void Task_CreateYesNoForSale(u8 taskId)
{
    CreateYesNoMenuWithCallbacks(taskId, &sYesNoWindowTemplate[0], FONT_NORMAL, 0, 2, USER_FRAME_TILE,
                                 USER_FRAME_PALETTE, &sYesNoFuncTable);
}

// Called directly, not as a task step, by the single-copy path and by A at the quantity box. The
// total goes into gStringVar3 before the text is expanded.
static void Task_AskConfirmSaleWithAmount(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tQuantitySelected), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_ICanPayThisMuch_WouldThatBeOkay);
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE,
                                  GetDialogBoxFontId(), GetTextSpeedSetting(), gStringVar4, Task_CreateYesNoForSale);
}

// Clears only the money box and the message. The quantity box and arrows are already gone by now,
// or were never opened for a single copy.
static void Task_SaleOfTMsCanceled(u8 taskId)
{
    ClearStdWindowAndFrameToTransparent(WIN_MONEY, FALSE);
    ClearWindowTilemap(WIN_MONEY);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    ClearWindowTilemap(WIN_MESSAGE);
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    gSpecialVar_ItemId = ITEM_NONE;
    TMCase_ReturnToList(taskId);
}

// Runs on yes, but only prints. Nothing is removed or paid until the text has ended and
// Task_DoSaleOfTMs runs.
static void Task_PrintSaleConfirmedText(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    CopyItemName(gSpecialVar_ItemId, gStringVar2);
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tQuantitySelected), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_TurnedOverItemsWorthYen);
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE, FONT_NORMAL,
                                  GetTextSpeedSetting(), gStringVar4, Task_DoSaleOfTMs);
}

// Does the sale in one run: takes the items, pays, records the transaction and rebuilds the list
// from the changed pocket.
static void Task_DoSaleOfTMs(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_SHOP);
    u16 itemId = gSpecialVar_ItemId;
    RemoveBagItem(itemId, (u16)tQuantitySelected);
    AddMoney(&gSaveBlock1Ptr->money, SalePrice(tQuantitySelected));
    RecordItemTransaction(itemId, (u16)tQuantitySelected, SHOP_EVENT_SOLD);
    // The old list goes first, which also saves its position. Items, position and template are
    // then made anew, since selling the last copy of a machine leaves one row fewer.
    DestroyListMenuTask((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset, &sTMCaseStaticResources.selectedRow);
    InitTMCaseListMenuItems();
    TMCase_InitSelectedRowAndScrollOffset();
    InitTMCaseListMenuTemplate();
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sTMCaseStaticResources.scrollOffset,
                               sTMCaseStaticResources.selectedRow);
    // The cursor keeps its selected colour while the message is still open.
    // CloseMessageAndReturnToList later prints it dark again.
    TMCase_PrintListCursor((u8)tListTaskId, COLOR_CURSOR_SELECTED);
    // Only the amount is printed, as the box already has its border.
    PrintMoneyAmountInMoneyBox(WIN_MONEY, (int)GetMoney(&gSaveBlock1Ptr->money), 0);
    gTasks[taskId].func = Task_AfterSale_ReturnToList;
}

// Waits for a new press of A or B. The message window's tilemap and the list itself are left to
// CloseMessageAndReturnToList.
static void Task_AfterSale_ReturnToList(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT);
    ClearStdWindowAndFrameToTransparent(WIN_MONEY, FALSE);
    ClearWindowTilemap(WIN_MONEY);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    gSpecialVar_ItemId = ITEM_NONE;
    CloseMessageAndReturnToList(taskId);
}
