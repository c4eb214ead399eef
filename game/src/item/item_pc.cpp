// The item PC screen: set-up in numbered steps behind the PC screen effect
// or a fade, the list of stored items with their quantities, withdrawing
// into the bag, giving through the party menu and back, moving an item
// within the list, and switching off.
#include "item/item_pc.h"

#include <cstring>

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/move_relearner.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/pc_screen_effect.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/item_menu_icons.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_input.h"
#include "script/help_system.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(WindowTemplate, sItemPcWindowTemplates, ITEM_PC_WINDOWS + 1);
PC_ASSET_DATA(WindowTemplate, sItemPcSubwindowTemplates, ITEM_PC_SUBWINDOWS);
// Three bytes for each colour index; the text helper takes the address of entry colorIdx * 3.
PC_ASSET_DATA(u8, sItemPcTextColors, ITEM_PC_TEXT_COLORS * 3);
PC_ASSET_DATA(u8, gItemPcTiles, ITEM_PC_GFX_CAPACITY);
PC_ASSET_DATA(u8, gItemPcTilemap, ITEM_PC_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gItemPcBgPals, ITEM_PC_PALETTE_CAPACITY);
PC_ASSET_DATA(u8, gText_Withdraw, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WithdrawItem, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ReturnToPC, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WithdrawHowMany, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WithdrewQuantItem, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoMoreRoomInBag, ITEM_PC_TEXT_CAPACITY);

#define TILEMAP_SIZE 0x800
#define USER_FRAME_TILE 960
#define USER_FRAME_PALETTE 14
#define STD_FRAME_TILE 931
#define STD_FRAME_PALETTE 12
#define MESSAGE_FRAME_TILE 940
#define MESSAGE_FRAME_PALETTE 11
#define BG_PALETTE_BYTES 0x60
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define HELP_CONTEXT_ITEM_PC 29
#define ARROWS_TAG 110
// Marks that no item is being moved. Slot numbers are kept in a u8, so a list must never grow to a
// slot 255.
#define NO_MOVE 0xFF
#define NO_ARROWS 0xFF
#define COLOR_CURSOR_ERASE 0xFF
#define DESCRIPTION_PALETTE_NORMAL 1
#define DESCRIPTION_PALETTE_MENU 2
#define QUEST_LOG_WITHDREW_ITEM 29
#define SE_PC_ON 2
#define SE_PC_OFF 3
#define TEXT_SKIP_DRAW 0
#define PARTY_MSG_GIVE_TO_WHICH 6

// Windows.
#define WIN_LIST 0
#define WIN_DESCRIPTION 1
#define WIN_TITLE 2
#define WIN_QUANTITY 3
#define WIN_MENU 4
#define WIN_MESSAGE 5
// Sub-windows.
#define SUBWIN_SELECTED 0
#define SUBWIN_HOW_MANY 1
#define SUBWIN_RESULT 2

// Data words of the list task.
#define tListTaskId data[0]
#define tPos data[1]
#define tQuantity data[2]
#define tWithdrawQuantity data[8]

// Outlives the screen: the scroll, row, callback and initialized flag are still here after
// ItemPc_FreeResources, which is how the trip to the party menu finds its item and its way back.
ItemPcStaticResources sListMenuState;
// Allocated for each opening and freed on closing. The list callbacks test it for null because
// they reach it without a task.
ItemPcResources *sStateDataPtr;
static u16 *sBg1TilemapBuffer;
static ListMenuItem *sListMenuItems;
// WINDOW_NONE marks a sub-window that is not open, so each is created on first use and removed
// once.
u8 sSubmenuWindowIds[ITEM_PC_SUBWINDOWS];

// BG 0 carries the windows; BG 1 carries the screen's picture, drawn from sBg1TilemapBuffer.
static const BgTemplate sBgTemplates[] = {
    {0, 0, 31, 0, 0, 0, 0},
    {1, 3, 30, 0, 0, 1, 0},
};

static void Task_ItemPcTurnOff1(u8 taskId);
static void Task_ItemPcTurnOff2(u8 taskId);
static void Task_ItemPcSubmenuInit(u8 taskId);
static void Task_ItemPcSubmenuRun(u8 taskId);
static void Task_ItemPcWithdraw(u8 taskId);
static void Task_ItemPcGive(u8 taskId);
static void Task_ItemPcCancel(u8 taskId);
static void Task_ItemPcHandleWithdrawMultiple(u8 taskId);
static void Task_ItemPcWaitButtonAndFinishWithdraw(u8 taskId);
static void Task_ItemPcWaitButtonWithdrawFailed(u8 taskId);
static void Task_ItemPcCleanUpWithdraw(u8 taskId);
static void Task_ItemPcWaitButtonAndExitSubmenu(u8 taskId);
static void Task_ItemPcMoveItemModeRun(u8 taskId);
static void Task_ItemPcWaitFadeAndBail(u8 taskId);

// Task_ItemPcSubmenuRun calls the entry at the chosen index, and the same table supplies the
// printed lines, so text and action stay together when entries are reordered.
static const MenuAction sItemPcSubmenuOptions[] = {
    {gText_Withdraw, {Task_ItemPcWithdraw}},
    {gOtherText_Give, {Task_ItemPcGive}},
    {gZovuVuzevizText_Cancel, {Task_ItemPcCancel}},
};

PC_GAME_FUNC(ItemPc_MoveCursorFunc);
PC_GAME_FUNC(ItemPc_ItemPrintFunc);

static u16 PcItemIdAt(u32 index)
{
    // An index past the last slot reads as ITEM_NONE, so callers may pass a list position without
    // checking it first.
    return index < PC_ITEMS_COUNT ? gSaveBlock1Ptr->pcItems[index].itemId : (u16)ITEM_NONE;
}

static u16 PcItemQuantityAt(u32 index)
{
    return index < PC_ITEMS_COUNT ? GetPcItemQuantity(&gSaveBlock1Ptr->pcItems[index].quantity) : 0;
}

// --- Opening ---

static void ItemPc_NullBuffers(void)
{
    // Only forgets the pointers; it frees nothing, so the buffers must be released already or
    // never allocated.
    sBg1TilemapBuffer = nullptr;
    sListMenuItems = nullptr;
}

static void ItemPc_InitStateRecord(void)
{
    // With savedCallback null, switching off returns to the callback kept in sListMenuState.
    // Giving an item sets it to go to the party menu instead.
    sStateDataPtr->savedCallback = nullptr;
    sStateDataPtr->moveModeOrigPos = NO_MOVE;
    sStateDataPtr->itemMenuIconSlot = 0;
    sStateDataPtr->maxShowed = 0;
    sStateDataPtr->nItems = 0;
    sStateDataPtr->scrollIndicatorArrowPairId = NO_ARROWS;
    sStateDataPtr->withdrawQuantitySubmenuCursorPos = 0;
    memset(sStateDataPtr->data, 0, sizeof(sStateDataPtr->data));
}

void ItemPc_Init(u8 kind, MainCallback callback)
{
    // An unknown kind opens nothing and goes straight to the caller's callback.
    if (kind >= 2)
    {
        SetMainCallback2(callback);
        return;
    }
    ItemPc_NullBuffers();
    sStateDataPtr = static_cast<ItemPcResources *>(Alloc(sizeof(ItemPcResources)));
    if (sStateDataPtr == nullptr)
    {
        SetMainCallback2(callback);
        return;
    }
    // Reopening keeps the old scroll, row and callback, so the callback passed in is used then
    // only if the set-up cannot start.
    if (kind != ITEM_PC_REOPEN)
    {
        sListMenuState.savedCallback = callback;
        sListMenuState.scroll = 0;
        sListMenuState.row = 0;
    }
    ItemPc_InitStateRecord();
    SetMainCallback2(ItemPc_RunSetup);
}

void ItemPc_SetInitializedFlag(bool8 flag)
{
    // Chooses the effect at both ends: FALSE gives the PC screen effect, TRUE a plain palette
    // fade.
    sListMenuState.initialized = flag;
}

void ItemPc_MainCB(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    DoScheduledBgTilemapCopiesToVram();
    UpdatePaletteFade();
}

void ItemPc_VBlankCB(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void ItemPc_FreeResources(void)
{
    // The main callback must be chosen before this runs, because savedCallback lives in the record
    // freed here.
    Free(sStateDataPtr);
    Free(sBg1TilemapBuffer);
    Free(sListMenuItems);
    sStateDataPtr = nullptr;
    ItemPc_NullBuffers();
    FreeAllWindowBuffers();
}

static void ItemPc_FadeAndBail(void)
{
    // Used when a buffer cannot be allocated part way through set-up. The task and callbacks
    // installed here replace the set-up loop, and the memory is released after the fade.
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    CreateTask(Task_ItemPcWaitFadeAndBail, 0);
    SetVBlankCallback(ItemPc_VBlankCB);
    SetMainCallback2(ItemPc_MainCB);
}

static void Task_ItemPcWaitFadeAndBail(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    SetMainCallback2(sListMenuState.savedCallback);
    ItemPc_FreeResources();
    DestroyTask(taskId);
}

static bool8 ItemPc_InitBgs(void)
{
    ResetAllBgsCoordinatesAndBgCntRegs();
    sBg1TilemapBuffer = static_cast<u16 *>(Alloc(TILEMAP_SIZE));
    if (sBg1TilemapBuffer == nullptr)
        return FALSE;
    // The map is cleared before it is attached to BG 1, so no leftover heap contents appear while
    // the real one is still to be decompressed.
    memset(sBg1TilemapBuffer, 0, TILEMAP_SIZE);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBgTemplates, ARRAY_COUNT(sBgTemplates));
    SetBgTilemapBuffer(1, sBg1TilemapBuffer);
    ScheduleBgCopyTilemapToVram(1);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_1D_MAP | DISPCNT_OBJ_ON);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    ShowBg(0);
    ShowBg(1);
    return TRUE;
}

static bool8 ItemPc_LoadGraphics(void)
{
    // One piece is loaded per call, with data[0] as the step. It returns TRUE once after the last
    // piece and leaves the step at 0; step 7 of the set-up clears it beforehand.
    s16 &step = sStateDataPtr->data[0];
    switch (step)
    {
    case 0:
        ResetTempTileDataBuffers();
        DecompressAndCopyTileDataToVram(1, gItemPcTiles, 0, 0, 0);
        step++;
        break;
    case 1:
        // Waits until the temporary tile buffers can be freed, staying on this step for as many
        // calls as that takes.
        if (FreeTempTileDataBuffersIfPossible() != TRUE)
        {
            LZDecompressWram(gItemPcTilemap, sBg1TilemapBuffer);
            step++;
        }
        break;
    case 2:
        LoadCompressedPalette(reinterpret_cast<const u32 *>(gItemPcBgPals), 0, BG_PALETTE_BYTES);
        step++;
        break;
    case 3:
    {
        CompressedSpriteSheet sheet = SwapLineSpriteSheet();
        LoadCompressedSpriteSheet(&sheet);
        step++;
        break;
    }
    default:
    {
        CompressedSpritePalette palette = SwapLineSpritePalette();
        LoadCompressedSpritePalette(&palette);
        step = 0;
        return TRUE;
    }
    }
    return FALSE;
}

static void ItemPc_InitWindows(void)
{
    WindowTemplate templates[ITEM_PC_WINDOWS + 1];
    memcpy(templates, sItemPcWindowTemplates, ITEM_PC_WINDOWS * sizeof(WindowTemplate));
    // The list handed to InitWindows must end with the dummy template, so that entry is written
    // here whatever the table holds.
    templates[ITEM_PC_WINDOWS] = DUMMY_WIN_TEMPLATE;
    InitWindows(templates);
    DeactivateAllTextPrinters();
    // Palette numbers become colour offsets: palette 14 starts at colour 14 * 16 = 224, and 32
    // bytes fill its 16 colours.
    LoadUserWindowGfx(0, USER_FRAME_TILE, USER_FRAME_PALETTE * 16);
    LoadStdWindowGfx(0, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
    LoadMenuMessageWindowGfx(0, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE * 16);
    const u16 *textPalette = GetTextWindowPalette(2);
    if (textPalette != nullptr)
        LoadPalette(textPalette, 13 * 16, 32);
    LoadPalette(gStandardMenuPalette, 15 * 16, 32);
    for (u8 i = WIN_LIST; i <= WIN_TITLE; i++)
    {
        FillWindowPixelBuffer(i, PIXEL_FILL(0));
        PutWindowTilemap(i);
    }
    ScheduleBgCopyTilemapToVram(0);
    // memset works because the ids are single bytes. This must come before any call to
    // ItemPc_GetOrCreateSubwindow, which would otherwise take a stale id for an open window.
    memset(sSubmenuWindowIds, WINDOW_NONE, sizeof(sSubmenuWindowIds));
}

static void ItemPc_AddTextPrinterParameterized(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 letterSpacing,
                                               u8 lineSpacing, s8 speed, u8 colorIdx)
{
    // An index beyond the table falls back to the first colour entry instead of reading past its
    // end.
    if (colorIdx >= ITEM_PC_TEXT_COLORS)
        colorIdx = 0;
    AddTextPrinterParameterized4(windowId, fontId, x, y, letterSpacing, lineSpacing, &sItemPcTextColors[colorIdx * 3],
                                 speed, str);
}

static u8 ItemPc_GetOrCreateSubwindow(u8 idx)
{
    // An open sub-window is returned as it is, without drawing its frame or clearing its text
    // again.
    if (sSubmenuWindowIds[idx] == WINDOW_NONE)
    {
        sSubmenuWindowIds[idx] = (u8)AddWindow(&sItemPcSubwindowTemplates[idx]);
        DrawStdFrameWithCustomTileAndPalette(sSubmenuWindowIds[idx], TRUE, STD_FRAME_TILE, STD_FRAME_PALETTE);
    }
    return sSubmenuWindowIds[idx];
}

static void ItemPc_DestroySubwindow(u8 idx)
{
    if (sSubmenuWindowIds[idx] == WINDOW_NONE)
        return;
    // The frame and tilemap are cleared while the window still exists; after RemoveWindow its id
    // may no longer be used, so the slot is marked closed.
    ClearStdWindowAndFrameToTransparent(sSubmenuWindowIds[idx], FALSE);
    ClearWindowTilemap(sSubmenuWindowIds[idx]);
    RemoveWindow(sSubmenuWindowIds[idx]);
    ScheduleBgCopyTilemapToVram(0);
    sSubmenuWindowIds[idx] = WINDOW_NONE;
}

// --- Count, position and the list ---

static void ItemPc_CountPcItems(void)
{
    // Compaction comes first because the count stops at the first empty slot, and an item behind a
    // gap would be missed.
    ItemPcCompaction();
    u8 n = 0;
    while (n < PC_ITEMS_COUNT && gSaveBlock1Ptr->pcItems[n].itemId != ITEM_NONE)
        n++;
    sStateDataPtr->nItems = n;
    // The Cancel row counts as a row: with no items one row is shown, and the height never goes
    // above ITEM_PC_LIST_ROWS.
    sStateDataPtr->maxShowed = n + 1 < ITEM_PC_LIST_ROWS ? n + 1 : ITEM_PC_LIST_ROWS;
}

static void ItemPc_SetCursorPosition(void)
{
    u16 total = (u16)(sStateDataPtr->nItems + 1);
    u8 shown = sStateDataPtr->maxShowed;
    // Keeps the window from running past the end after the list has shrunk. With 7 items the total
    // is 8; if 6 rows are shown, a scroll of 3 becomes 8 - 6 = 2.
    if (sListMenuState.scroll != 0 && sListMenuState.scroll + shown > total)
        sListMenuState.scroll = (u16)(total - shown);
    // A position past the end lands on Cancel: with scroll 0, row 4 and 2 items left, the total is
    // 3 and the row becomes 2.
    if (sListMenuState.scroll + sListMenuState.row >= total)
        sListMenuState.row = sStateDataPtr->nItems;
}

// At opening: the cursor climbs to row 3 while the list can scroll.
static void ItemPc_SetScrollPosition(void)
{
    if (sListMenuState.row <= 3)
        return;
    for (u8 steps = 0;;)
    {
        // Stops once Cancel is in view. With 7 items and 6 rows shown, scroll 2 gives 2 + 6 = 8,
        // which is 7 + 1, and going further would leave an empty row at the bottom.
        if (sListMenuState.scroll + sStateDataPtr->maxShowed == sStateDataPtr->nItems + 1)
            break;
        // Lowering the row and raising the scroll together keeps their sum, so the cursor stays on
        // the same item.
        sListMenuState.row--;
        sListMenuState.scroll++;
        steps++;
        if (steps > sListMenuState.row - 3)
            break;
    }
}

static bool8 ItemPc_AllocListBuffers(void)
{
    // Allocated once per opening and filled again by ItemPc_BuildListMenuTemplate whenever the
    // list changes, so a rebuild needs no new memory.
    sListMenuItems = static_cast<ListMenuItem *>(Alloc(ITEM_PC_LIST_ITEMS * sizeof(ListMenuItem)));
    return sListMenuItems != nullptr;
}

static void ItemPc_BuildListMenuTemplate(void)
{
    u16 i;
    // Each row's id is its slot in pcItems, which is what the list returns as input and passes to
    // the two callbacks. Cancel goes in after the last item, so the buffer must hold nItems + 1
    // entries.
    for (i = 0; i < sStateDataPtr->nItems; i++)
        sListMenuItems[i] = {PcAddrOf(ItemId_GetName(PcItemIdAt(i))), i};
    sListMenuItems[i] = {PcAddrOf(gZovuVuzevizText_Cancel), LIST_CANCEL};

    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    // The template is a global shared between screens; it is zeroed first so that no field set
    // elsewhere stays in force.
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sListMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&ItemPc_MoveCursorFunc));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&ItemPc_ItemPrintFunc));
    t.totalItems = (u16)(sStateDataPtr->nItems + 1);
    t.maxShowed = sStateDataPtr->maxShowed;
    t.windowId = WIN_LIST;
    t.header_X = 0;
    t.item_X = 9;
    t.cursor_X = 1;
    t.upText_Y = 2;
    t.cursorPal = 2;
    t.fillValue = 0;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 1;
    t.itemVerticalPadding = 2;
    t.scrollMultiple = LIST_NO_MULTIPLE_SCROLL;
    t.fontId = FONT_NORMAL;
    t.cursorKind = LIST_CURSOR_ARROW;
}

static void ItemPc_PrintOrRemoveCursorAt(u8 y, u8 colorIdx)
{
    // Erasing clears a cell as large as the font's biggest letter, while other values print the
    // arrow in that text colour: 1 for the normal cursor, 2 for the grey one.
    if (colorIdx == COLOR_CURSOR_ERASE)
        FillWindowPixelRect(WIN_LIST, 0, 0, y, GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH),
                            GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT));
    else
        ItemPc_AddTextPrinterParameterized(WIN_LIST, FONT_NORMAL, gText_SelectorArrow2, 0, y, 0, 0, 0, colorIdx);
}

static void ItemPc_PrintOrRemoveCursor(u8 listTaskId, u8 colorIdx)
{
    ItemPc_PrintOrRemoveCursorAt((u8)ListMenuGetYCoordForPrintingArrowCursor(listTaskId), colorIdx);
}

void ItemPc_MoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)list;
    if (sStateDataPtr == nullptr)
        return;
    if (onInit != TRUE)
        PlaySE(SE_SELECT);
    // In move mode the description window holds the question where to put the item, so the sound
    // still plays but the icon and text are left alone.
    if (sStateDataPtr->moveModeOrigPos != NO_MOVE)
        return;
    // Two icon slots take turns. With slot 0 up next, the icon in slot 1 is destroyed, the new one
    // goes into 0, and slot 1 is noted for next time: 0 ^ 1 = 1, then 1 ^ 1 = 0.
    u8 slot = sStateDataPtr->itemMenuIconSlot;
    DestroyItemMenuIcon(slot ^ 1);
    // Cancel arrives as a negative id. It gets the return icon and the text about going back to
    // the PC.
    bool8 isCancel = itemIndex < 0 || itemIndex >= sStateDataPtr->nItems;
    u16 itemId = isCancel ? (u16)ITEM_ICON_RETURN : PcItemIdAt((u32)itemIndex);
    CreateItemMenuIcon(itemId, slot);
    sStateDataPtr->itemMenuIconSlot = slot ^ 1;
    const u8 *text = gText_ReturnToPC;
    u8 moveName[MOVE_NAME_LENGTH + 1];
    if (!isCancel)
    {
        // For an item of the TM case pocket the name of the move it teaches is shown in place of a
        // description. A move number out of range gives an empty string.
        if (ItemId_GetPocket(itemId) == POCKET_TM_CASE)
        {
            u16 move = ItemIdToBattleMoveId(itemId);
            if (move < MOVES_COUNT)
                StringCopyN(moveName, gMoveNames[move], MOVE_NAME_LENGTH);
            else
                moveName[0] = EOS;
            // Ends the string by hand, as a name that fills all MOVE_NAME_LENGTH characters leaves
            // no room for its end mark within the copied part.
            moveName[MOVE_NAME_LENGTH] = EOS;
            text = moveName;
        }
        else
        {
            text = ItemId_GetDescription(itemId);
        }
    }
    FillWindowPixelBuffer(WIN_DESCRIPTION, PIXEL_FILL(0));
    if (text != nullptr)
        ItemPc_AddTextPrinterParameterized(WIN_DESCRIPTION, FONT_NORMAL, text, 0, 3, 2, 0, 0, 3);
}

void ItemPc_ItemPrintFunc(u8 windowId, u32 itemId, u8 y)
{
    if (sStateDataPtr == nullptr)
        return;
    // The list draws no arrow of its own in move mode, so each row printed handles it here: the
    // item being moved gets the grey arrow and other rows have theirs wiped.
    if (sStateDataPtr->moveModeOrigPos != NO_MOVE)
        ItemPc_PrintOrRemoveCursorAt(y, sStateDataPtr->moveModeOrigPos == (u8)itemId ? 2 : COLOR_CURSOR_ERASE);
    // Cancel has no quantity, and its negative id must not be used as a slot number. The test
    // follows the arrow code so that the arrow is still erased on that row.
    if ((s32)itemId < 0 || itemId >= sStateDataPtr->nItems)
        return;
    ConvertIntToDecimalStringN(gStringVar1, PcItemQuantityAt(itemId), STR_CONV_MODE_RIGHT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    ItemPc_AddTextPrinterParameterized(windowId, FONT_SMALL, gStringVar4, 110, y, 0, 0, TEXT_SKIP_DRAW, 1);
}

static void ItemPc_SetDescriptionWindowPalette(u8 palette)
{
    // Recolours the strip on BG 1 behind the description, 30 tiles wide and 6 high from row 14.
    // The tiles stay the same; only their palette number changes.
    SetBgTilemapPalette(1, 0, 14, 30, 6, palette);
    ScheduleBgCopyTilemapToVram(1);
}

static void ItemPc_PlaceTopMenuScrollIndicatorArrows(void)
{
    // The list's arrows stand where the bag's list arrows do.
    sStateDataPtr->scrollIndicatorArrowPairId = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, 160, 8, 104, sStateDataPtr->nItems + 1 - sStateDataPtr->maxShowed, ARROWS_TAG, ARROWS_TAG,
        &sListMenuState.scroll);
}

static void ItemPc_PlaceWithdrawQuantityScrollIndicatorArrows(void)
{
    // The position is fixed at 1 within a range of 0 to 2, so neither end is reached and both
    // arrows show. The quantity itself is kept in the task, not here.
    sStateDataPtr->withdrawQuantitySubmenuCursorPos = 1;
    sStateDataPtr->scrollIndicatorArrowPairId =
        AddScrollIndicatorArrowPairParameterized(SCROLL_ARROW_UP, 212, 120, 152, 2, ARROWS_TAG, ARROWS_TAG,
                                                 &sStateDataPtr->withdrawQuantitySubmenuCursorPos);
}

static void ItemPc_RemoveScrollIndicatorArrowPair(void)
{
    // One id serves both the list's arrows and the quantity's, so a pair must be removed before
    // another is placed or its id is lost. A second call finds NO_ARROWS and does nothing.
    if (sStateDataPtr->scrollIndicatorArrowPairId == NO_ARROWS)
        return;
    RemoveScrollIndicatorArrowPair(sStateDataPtr->scrollIndicatorArrowPairId);
    sStateDataPtr->scrollIndicatorArrowPairId = NO_ARROWS;
}

// --- Set-up ---

static bool8 ItemPc_DoGfxSetup(void)
{
    // A step that returns FALSE before the increment runs again on a later call, while TRUE ends
    // the set-up. Tasks are reset at step 6, before anything here creates one; a later reset would
    // remove the bail-out task or the list task.
    switch (gMain.state)
    {
    case 0:
        SetVBlankHBlankCallbacksToNull();
        ClearScheduledBgCopiesToVram();
        break;
    case 1: ScanlineEffect_Stop(); break;
    case 2: FreeAllSpritePalettes(); break;
    case 3: ResetPaletteFade(); break;
    case 4: ResetSpriteData(); break;
    case 5: ResetItemMenuIconState(); break;
    case 6: ResetTasks(); break;
    case 7:
        if (!ItemPc_InitBgs())
        {
            ItemPc_FadeAndBail();
            return TRUE;
        }
        // ItemPc_LoadGraphics counts in this word, so it must start at 0 when step 8 begins.
        sStateDataPtr->data[0] = 0;
        break;
    case 8:
        // Stays on this step until every graphic is in; gMain.state stands still meanwhile and
        // data[0] moves.
        if (!ItemPc_LoadGraphics())
            return FALSE;
        break;
    case 9: ItemPc_InitWindows(); break;
    // The count comes first, since the two position steps work from nItems and maxShowed, and
    // steps 12 and 16 use the same figures.
    case 10:
        ItemPc_CountPcItems();
        ItemPc_SetCursorPosition();
        ItemPc_SetScrollPosition();
        break;
    case 11:
        if (!ItemPc_AllocListBuffers())
        {
            ItemPc_FadeAndBail();
            return TRUE;
        }
        break;
    case 12: ItemPc_BuildListMenuTemplate(); break;
    case 13:
        ItemPc_AddTextPrinterParameterized(WIN_TITLE, FONT_SMALL, gText_WithdrawItem, 0, 1, 0, 1, 0, 0);
        break;
    case 14: CreateSwapLine(); break;
    case 15:
    {
        u8 taskId = CreateTask(Task_ItemPcMain, 0);
        if (taskId >= NUM_TASKS)
            return FALSE;  // no free task slot: try this step again next frame
        // The list is made only once the input task exists, because the list's task id is kept in
        // that task's data.
        gTasks[taskId].tListTaskId =
            ListMenuInit(&gMultiuseListMenuTemplate, sListMenuState.scroll, sListMenuState.row);
        break;
    }
    case 16: ItemPc_PlaceTopMenuScrollIndicatorArrows(); break;
    case 17: SetHelpContext(HELP_CONTEXT_ITEM_PC); break;
    case 18:
        // Coming back from the party menu, the palettes are made fully black first, so the fade in
        // the next step starts from black instead of flashing the finished screen.
        if (sListMenuState.initialized == TRUE)
            BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        break;
    case 19:
        if (sListMenuState.initialized == TRUE)
            BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        else
        {
            BeginPCScreenEffect_TurnOn(0, 0, 0);
            // Set at the first opening, so that leaving for the party menu and returning use the
            // fade. Choosing Cancel clears it again for the closing effect.
            ItemPc_SetInitializedFlag(TRUE);
            PlaySE(SE_PC_ON);
        }
        break;
    case 20:
        if (IsActiveOverworldLinkBusy())
            return FALSE;
        break;
    default:
        SetVBlankCallback(ItemPc_VBlankCB);
        SetMainCallback2(ItemPc_MainCB);
        return TRUE;
    }
    gMain.state++;
    return FALSE;
}

static s32 ItemPc_SetUpSubStep(void)
{
    // Reports the progress made inside step 8, or -1 when the state record is not there, as after
    // a failed set-up has been cleaned up.
    return sStateDataPtr != nullptr ? sStateDataPtr->data[0] : -1;
}

void ItemPc_RunSetup(void)
{
    MenuHelpers_RunSetUpSteps(MenuHelpers_ShouldWaitForLinkRecv, ItemPc_DoGfxSetup, ItemPc_SetUpSubStep);
}

// --- Main input ---

static bool8 ItemPc_InputBlocked(void)
{
    // Covers both ways in, the fade and the PC effect, so no key is taken before the screen is
    // fully shown.
    return gPaletteFade.active || IsPCScreenEffectRunning_TurnOn();
}

static void ItemPc_ReturnToList(u8 taskId)
{
    // The previous arrow pair must be gone before this, because a new one is always placed; those
    // who call it have removed theirs when the item's menu opened or the quantity was settled.
    ItemPc_SetDescriptionWindowPalette(DESCRIPTION_PALETTE_NORMAL);
    ItemPc_PlaceTopMenuScrollIndicatorArrows();
    gTasks[taskId].func = Task_ItemPcMain;
}

static void ItemPc_MoveItemModeInit(u8 taskId, s16 pos);

void Task_ItemPcMain(u8 taskId)
{
    if (ItemPc_InputBlocked())
        return;
    s16 *data = gTasks[taskId].data;
    u16 scroll, row;
    ListMenuGetScrollAndRow((u8)tListTaskId, &scroll, &row);
    // SELECT is checked before the list sees the keys, and only on an item: with 5 items, position
    // 5 is Cancel and cannot be moved.
    if ((gMain.newKeys & SELECT_BUTTON) && scroll + row < sStateDataPtr->nItems)
    {
        PlaySE(SE_SELECT);
        ItemPc_MoveItemModeInit(taskId, (s16)(scroll + row));
        return;
    }
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    // The saved position is refreshed whatever the input was, because the scroll arrows watch it
    // and a later reopening starts from it.
    ListMenuGetScrollAndRow((u8)tListTaskId, &sListMenuState.scroll, &sListMenuState.row);
    if (input == LIST_NOTHING_CHOSEN)
        return;
    if (input == LIST_CANCEL || input < 0 || input >= sStateDataPtr->nItems)
    {
        PlaySE(SE_SELECT);
        // Clearing the flag makes Task_ItemPcTurnOff1 play the PC's switching-off effect, where
        // leaving to give an item fades.
        ItemPc_SetInitializedFlag(FALSE);
        gTasks[taskId].func = Task_ItemPcTurnOff1;
        return;
    }
    PlaySE(SE_SELECT);
    ItemPc_SetDescriptionWindowPalette(DESCRIPTION_PALETTE_MENU);
    ItemPc_RemoveScrollIndicatorArrowPair();
    // The slot and its full quantity are remembered here for the menu's actions; the quantity
    // becomes the upper limit when withdrawing.
    tPos = (s16)input;
    tQuantity = (s16)PcItemQuantityAt((u32)input);
    ItemPc_PrintOrRemoveCursor((u8)tListTaskId, 2);
    gTasks[taskId].func = Task_ItemPcSubmenuInit;
}

// --- Switching off ---

static void Task_ItemPcTurnOff1(u8 taskId)
{
    if (sListMenuState.initialized == TRUE)
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    else
    {
        BeginPCScreenEffect_TurnOff(0, 0, 0);
        PlaySE(SE_PC_OFF);
    }
    // The fade or effect has only been started; the next function waits for it and does the
    // clean-up.
    gTasks[taskId].func = Task_ItemPcTurnOff2;
}

static void Task_ItemPcTurnOff2(u8 taskId)
{
    if (gPaletteFade.active || IsPCScreenEffectRunning_TurnOff())
        return;
    s16 *data = gTasks[taskId].data;
    // Writes the final scroll and row back to sListMenuState, from which
    // ItemPc_CB2_SwitchToPartyMenu works out the item to give.
    DestroyListMenuTask((u8)tListTaskId, &sListMenuState.scroll, &sListMenuState.row);
    // Giving an item sets the record's callback, and it then wins over the caller's. The callback
    // and the arrow id must both be read before ItemPc_FreeResources releases the record.
    SetMainCallback2(sStateDataPtr->savedCallback != nullptr ? sStateDataPtr->savedCallback
                                                             : sListMenuState.savedCallback);
    ItemPc_RemoveScrollIndicatorArrowPair();
    ItemPc_FreeResources();
    DestroyTask(taskId);
}

// --- The item's menu ---

static void ItemPc_CloseMenu(void)
{
    ClearStdWindowAndFrameToTransparent(WIN_MENU, FALSE);
    ClearWindowTilemap(WIN_MENU);
    // The selected-item line closes with the menu. Callers put the list window back afterwards and
    // schedule the tilemap copy.
    ItemPc_DestroySubwindow(SUBWIN_SELECTED);
}

static void Task_ItemPcSubmenuInit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    DrawStdFrameWithCustomTileAndPalette(WIN_MENU, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    u8 windowId = ItemPc_GetOrCreateSubwindow(SUBWIN_SELECTED);
    // Printing and cursor use the same line height, letter height plus 2, so the cursor lines up
    // with the options.
    u8 lineHeight = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) + 2);
    FillWindowPixelBuffer(WIN_MENU, PIXEL_FILL(1));
    PrintTextArray(WIN_MENU, FONT_NORMAL, 8, 2, lineHeight, ARRAY_COUNT(sItemPcSubmenuOptions), sItemPcSubmenuOptions);
    Menu_InitCursor(WIN_MENU, FONT_NORMAL, 0, 2, lineHeight, ARRAY_COUNT(sItemPcSubmenuOptions), 0);
    PutWindowTilemap(WIN_MENU);
    CopyWindowToVram(WIN_MENU, COPYWIN_FULL);
    CopyItemName(PcItemIdAt((u32)tPos), gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_Var1IsSelected);
    ItemPc_AddTextPrinterParameterized(windowId, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    ScheduleBgCopyTilemapToVram(0);
    gTasks[taskId].func = Task_ItemPcSubmenuRun;
}

static void Task_ItemPcSubmenuRun(u8 taskId)
{
    s8 input = Menu_ProcessInputNoWrapAround();
    switch (input)
    {
    case MENU_NOTHING_CHOSEN:
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        // B does the same as choosing Cancel from the menu.
        Task_ItemPcCancel(taskId);
        break;
    default:
        if (input >= 0 && input < (s8)ARRAY_COUNT(sItemPcSubmenuOptions))
            sItemPcSubmenuOptions[input].func.void_u8(taskId);
        break;
    }
}

static void Task_ItemPcCancel(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ItemPc_CloseMenu();
    // Closing the menu cleared tilemap entries on BG 0, so the windows that stay are put back
    // before the map is copied to VRAM.
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    ItemPc_PrintOrRemoveCursor((u8)tListTaskId, 1);
    ScheduleBgCopyTilemapToVram(0);
    ItemPc_ReturnToList(taskId);
}

// --- Withdrawing ---

static void ItemPc_PrintWithdrawQuantity(s16 quantity)
{
    ConvertIntToDecimalStringN(gStringVar1, quantity, STR_CONV_MODE_LEADING_ZEROS, 3);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    ItemPc_AddTextPrinterParameterized(WIN_QUANTITY, FONT_SMALL, gStringVar4, 8, 10, 1, 0, 0, 1);
}

static void ItemPc_DoWithdraw(u8 taskId);

static void Task_ItemPcWithdraw(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ItemPc_CloseMenu();
    // Starts at one, and a single item is withdrawn at once without asking how many.
    tWithdrawQuantity = 1;
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    if (tQuantity == 1)
    {
        ItemPc_DoWithdraw(taskId);
        return;
    }
    u8 windowId = ItemPc_GetOrCreateSubwindow(SUBWIN_HOW_MANY);
    CopyItemName(PcItemIdAt((u32)tPos), gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_WithdrawHowMany);
    ItemPc_AddTextPrinterParameterized(windowId, FONT_NORMAL, gStringVar4, 0, 2, 0, 0, 0, 1);
    DrawStdFrameWithCustomTileAndPalette(WIN_QUANTITY, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    FillWindowPixelBuffer(WIN_QUANTITY, PIXEL_FILL(1));
    ItemPc_PrintWithdrawQuantity(tWithdrawQuantity);
    PutWindowTilemap(WIN_QUANTITY);
    CopyWindowToVram(WIN_QUANTITY, COPYWIN_FULL);
    ItemPc_PlaceWithdrawQuantityScrollIndicatorArrows();
    ScheduleBgCopyTilemapToVram(0);
    gTasks[taskId].func = Task_ItemPcHandleWithdrawMultiple;
}

static void Task_ItemPcHandleWithdrawMultiple(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Handles a changed amount first: the old digits are wiped before the new ones are printed,
    // and A and B wait for another frame. tQuantity is the limit, so no more than the slot holds
    // can be asked for.
    if (AdjustQuantityAccordingToDPadInput(&tWithdrawQuantity, (u16)tQuantity) == TRUE)
    {
        FillWindowPixelRect(WIN_QUANTITY, PIXEL_FILL(1), 10, 10, 28, 12);
        ItemPc_PrintWithdrawQuantity(tWithdrawQuantity);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        ItemPc_DestroySubwindow(SUBWIN_HOW_MANY);
        ClearWindowTilemap(WIN_QUANTITY);
        PutWindowTilemap(WIN_LIST);
        ItemPc_PrintOrRemoveCursor((u8)tListTaskId, 1);
        ScheduleBgCopyTilemapToVram(0);
        // The quantity arrows go before the withdrawal, because the clean-up after it places the
        // list's arrows under the same id.
        ItemPc_RemoveScrollIndicatorArrowPair();
        ItemPc_DoWithdraw(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        ClearStdWindowAndFrameToTransparent(WIN_QUANTITY, FALSE);
        ClearWindowTilemap(WIN_QUANTITY);
        ItemPc_DestroySubwindow(SUBWIN_HOW_MANY);
        PutWindowTilemap(WIN_LIST);
        PutWindowTilemap(WIN_DESCRIPTION);
        ItemPc_PrintOrRemoveCursor((u8)tListTaskId, 1);
        ScheduleBgCopyTilemapToVram(0);
        ItemPc_RemoveScrollIndicatorArrowPair();
        ItemPc_ReturnToList(taskId);
    }
}

static void ItemPc_DoWithdraw(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u16 itemId = PcItemIdAt((u32)tPos);
    u8 windowId = ItemPc_GetOrCreateSubwindow(SUBWIN_RESULT);
    // The bag is filled here, but the PC slot stays as it is until the result is dismissed, so the
    // list behind the message still matches pcItems. If the bag has no room, the PC keeps
    // everything.
    if (AddBagItem(itemId, (u16)tWithdrawQuantity) == TRUE)
    {
        ItemUse_SetQuestLogEvent(QUEST_LOG_WITHDREW_ITEM, nullptr, itemId, 0xFFFF);
        CopyItemName(itemId, gStringVar1);
        ConvertIntToDecimalStringN(gStringVar2, tWithdrawQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
        StringExpandPlaceholders(gStringVar4, gText_WithdrewQuantItem);
        ItemPc_AddTextPrinterParameterized(windowId, FONT_NORMAL, gStringVar4, 0, 2, 0, 0, 0, 1);
        gTasks[taskId].func = Task_ItemPcWaitButtonAndFinishWithdraw;
    }
    else
    {
        ItemPc_AddTextPrinterParameterized(windowId, FONT_NORMAL, gText_NoMoreRoomInBag, 0, 2, 0, 0, 0, 1);
        gTasks[taskId].func = Task_ItemPcWaitButtonWithdrawFailed;
    }
}

static void Task_ItemPcWaitButtonAndFinishWithdraw(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_SELECT);
    // The item id is looked up before anything is removed: compaction moves later items forward,
    // after which tPos may stand for a different item.
    RemovePCItem(PcItemIdAt((u32)tPos), (u16)tWithdrawQuantity);
    ItemPcCompaction();
    Task_ItemPcCleanUpWithdraw(taskId);
}

static void Task_ItemPcWaitButtonWithdrawFailed(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT);
    // Nothing was taken from the PC, but the same clean-up serves to close the message and return
    // to the list.
    Task_ItemPcCleanUpWithdraw(taskId);
}

static void Task_ItemPcCleanUpWithdraw(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ItemPc_DestroySubwindow(SUBWIN_RESULT);
    PutWindowTilemap(WIN_DESCRIPTION);
    // The old list goes first, saving its position. The items are then counted, the position is
    // brought inside the new length and the new list is built from both, so these steps must stay
    // in this order.
    DestroyListMenuTask((u8)tListTaskId, &sListMenuState.scroll, &sListMenuState.row);
    ItemPc_CountPcItems();
    ItemPc_SetCursorPosition();
    ItemPc_BuildListMenuTemplate();
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sListMenuState.scroll, sListMenuState.row);
    ScheduleBgCopyTilemapToVram(0);
    ItemPc_ReturnToList(taskId);
}

// --- Giving ---

static void Task_ItemPcGive(u8 taskId)
{
    // Without a critter there is no one to give the item to, so a message is shown and the task
    // waits for A.
    if (CalculatePlayerPartyCount() == 0)
    {
        ItemPc_CloseMenu();
        PutWindowTilemap(WIN_LIST);
        DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE, FONT_NORMAL,
                                      GetTextSpeedSetting(), gText_ThereIsNoCritter,
                                      Task_ItemPcWaitButtonAndExitSubmenu);
        return;
    }
    // The menu windows need no closing here: initialized is still TRUE, so the screen fades to
    // black and its resources are freed before the party menu opens.
    sStateDataPtr->savedCallback = ItemPc_CB2_SwitchToPartyMenu;
    gTasks[taskId].func = Task_ItemPcTurnOff1;
}

static void Task_ItemPcWaitButtonAndExitSubmenu(u8 taskId)
{
    if (!(gMain.newKeys & A_BUTTON))
        return;
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_SELECT);
    // The item's menu was already closed before the message, so only the message window has to be
    // taken down here.
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    ClearWindowTilemap(WIN_MESSAGE);
    PutWindowTilemap(WIN_DESCRIPTION);
    ItemPc_PrintOrRemoveCursor((u8)tListTaskId, 1);
    ScheduleBgCopyTilemapToVram(0);
    ItemPc_ReturnToList(taskId);
}

void ItemPc_CB2_SwitchToPartyMenu(void)
{
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_GIVE_PC_ITEM, FALSE, PARTY_MSG_GIVE_TO_WHICH,
                  Task_HandleChooseCritterInput, ItemPc_CB2_ReturnFromPartyMenu);
    // The state record has been freed by now, so the item is found from the saved scroll and row:
    // scroll 2 and row 3 mean slot 5.
    gPartyMenu.bagItem = PcItemIdAt((u32)sListMenuState.scroll + sListMenuState.row);
}

void ItemPc_CB2_ReturnFromPartyMenu(void)
{
    // Does not go through ItemPc_Init, so the caller's callback and the list position stay as they
    // were; the initialized flag is still TRUE and the screen fades in. If memory runs out, the
    // game returns to the original caller.
    ItemPc_NullBuffers();
    sStateDataPtr = static_cast<ItemPcResources *>(Alloc(sizeof(ItemPcResources)));
    if (sStateDataPtr == nullptr)
    {
        SetMainCallback2(sListMenuState.savedCallback);
        return;
    }
    ItemPc_InitStateRecord();
    SetMainCallback2(ItemPc_RunSetup);
}

// --- Moving an item ---

static void ItemPc_MoveItemModeInit(u8 taskId, s16 pos)
{
    s16 *data = gTasks[taskId].data;
    // The list's own arrow is turned off so that the grey arrow on the moving item and the line
    // marking the target can take its place.
    ListMenuSetTemplateField((u8)tListTaskId, LISTFIELD_CURSORKIND, LIST_CURSOR_NONE);
    tPos = pos;
    // From here on the list callbacks treat the screen as being in move mode. The list's scroll
    // arrows are left up, since the list still scrolls.
    sStateDataPtr->moveModeOrigPos = (u8)pos;
    CopyItemName(PcItemIdAt((u32)pos), gStringVar1);
    StringExpandPlaceholders(gStringVar4, gOtherText_WhereShouldTheStrVar1BePlaced);
    FillWindowPixelBuffer(WIN_DESCRIPTION, PIXEL_FILL(0));
    ItemPc_AddTextPrinterParameterized(WIN_DESCRIPTION, FONT_NORMAL, gStringVar4, 0, 3, 2, 3, 0, 0);
    UpdateSwapLinePos(-32, ListMenuGetYCoordForPrintingArrowCursor((u8)tListTaskId));
    SetSwapLineInvisibility(FALSE);
    ItemPc_PrintOrRemoveCursor((u8)tListTaskId, 2);
    gTasks[taskId].func = Task_ItemPcMoveItemModeRun;
}

// Rebuilds the list after a move or its cancel and goes back to the list.
static void ItemPc_EndMoveItemMode(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Reads names in their new order and sets the cursor kind back to an arrow, undoing the change
    // made when the move began. The scroll arrows were never removed, so the task goes straight to
    // Task_ItemPcMain rather than through ItemPc_ReturnToList.
    ItemPc_BuildListMenuTemplate();
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sListMenuState.scroll, sListMenuState.row);
    ScheduleBgCopyTilemapToVram(0);
    SetSwapLineInvisibility(TRUE);
    gTasks[taskId].func = Task_ItemPcMain;
}

// The item sits one row above where it was dropped when it moved down.
static void ItemPc_CursorUpOneRow(void)
{
    // The row is used up first, and the list scrolls only when the cursor is already on the top
    // row. At the very top nothing changes.
    if (sListMenuState.row != 0)
        sListMenuState.row--;
    else if (sListMenuState.scroll != 0)
        sListMenuState.scroll--;
}

static void ItemPc_MoveItemModeCancel(u8 taskId, u32 pos)
{
    s16 *data = gTasks[taskId].data;
    DestroyListMenuTask((u8)tListTaskId, &sListMenuState.scroll, &sListMenuState.row);
    // A target below the item counts the item's own row, so it is taken off: with the item in slot
    // 2 and the target at 3, the cursor returns to slot 2. A target on or above the item needs no
    // change.
    if ((u32)tPos < pos)
        ItemPc_CursorUpOneRow();
    ItemPc_EndMoveItemMode(taskId);
}

static void ItemPc_InsertItemIntoNewSlot(u8 taskId, u32 pos)
{
    s16 *data = gTasks[taskId].data;
    u32 origin = (u32)tPos;
    // The target means insert before this row, so both the item's own row and the one right after
    // it leave the order unchanged: for slot 2, targets 2 and 3.
    if (origin == pos || origin + 1 == pos)
    {
        ItemPc_MoveItemModeCancel(taskId, pos);
        return;
    }
    // Cancel stands at nItems, so dropping there places the item last in the list.
    if (pos > sStateDataPtr->nItems)
        pos = sStateDataPtr->nItems;
    MoveItemSlotInList(gSaveBlock1Ptr->pcItems, origin, pos);
    DestroyListMenuTask((u8)tListTaskId, &sListMenuState.scroll, &sListMenuState.row);
    // Taking out the item shifts those behind it up by one. Moving slot 0 to target 2 turns A B C
    // D into B A C D, so the item ends in slot 1 and the cursor must follow it.
    if (origin < pos)
        ItemPc_CursorUpOneRow();
    ItemPc_EndMoveItemMode(taskId);
}

static void Task_ItemPcMoveItemModeRun(u8 taskId)
{
    if (ItemPc_InputBlocked())
        return;
    s16 *data = gTasks[taskId].data;
    // The list only moves the cursor here and its answer is ignored; the keys below decide whether
    // the item is dropped.
    ListMenu_ProcessInput((u8)tListTaskId);
    ListMenuGetScrollAndRow((u8)tListTaskId, &sListMenuState.scroll, &sListMenuState.row);
    UpdateSwapLinePos(-32, ListMenuGetYCoordForPrintingArrowCursor((u8)tListTaskId));
    u32 target = (u32)sListMenuState.scroll + sListMenuState.row;
    if (gMain.newKeys & (A_BUTTON | SELECT_BUTTON))
    {
        PlaySE(SE_SELECT);
        // Move mode is ended before the list is rebuilt, so that the callbacks draw the icon,
        // description and rows in the normal way again. The same holds for B below.
        sStateDataPtr->moveModeOrigPos = NO_MOVE;
        ItemPc_InsertItemIntoNewSlot(taskId, target);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        sStateDataPtr->moveModeOrigPos = NO_MOVE;
        ItemPc_MoveItemModeCancel(taskId, target);
    }
}
