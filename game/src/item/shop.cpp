// The shops a script opens: the buy/sell/quit menu on the field, the buy
// menu (price list, item description and icon, quantity dialogue, purchase),
// the sell path through the bag, and the records of what the player bought
// and sold there, turned into quest-log events when the player quits.
#include "item/shop.h"

#include <cstring>

#include "critter/critter_info.h"
#include "critter/move_relearner.h"
#include "field/field_weather.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/buy_menu_helpers.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/item_menu_icons.h"
#include "item/money.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/bios.h"
#include "vnt/io_reg.h"

// Runs a shop from the moment a script opens it until the player quits. An opener counts the
// wares, shows the first menu and stores the callback that quitting runs. Buying and selling each
// fade out and replace the main callback; afterwards the field is reloaded and its field callback
// builds the menu again from sShopData, which outlives the tasks. Inside the buy menu one task
// moves through list, quantity, confirmation and purchase by swapping its func, with the chosen
// ware and count in its data words and the price in sShopData.
PC_ASSET_DATA(WindowTemplate, sShopMenuWindowTemplate, 1);
PC_ASSET_DATA(u8, gText_ShopBuy, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ShopSell, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ShopQuit, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AnythingElseICanHelp, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_QuitShopping, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SevenHyphens, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_YouDontHaveMoney, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Var1CertainlyHowMany, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_InBagVar1, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Var1AndYouWantedVar2, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoMoreRoomForThis, SHOP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HereYouGoThankYou, SHOP_TEXT_CAPACITY);

#define SHOP_TASK_PRIORITY 8
#define SHOP_MAX_MONEY 999999
#define SHOP_MAX_QUANTITY 999
// Both row limits include the Cancel row, which is counted as a list entry.
#define SHOP_LIST_ROWS 6
#define SHOP_LIST_ROWS_TM 5
#define SHOP_ARROWS_TAG 110
#define SHOP_SCROLL_ARROWS_X 160
#define SHOP_QUANTITY_ARROWS_X 152
#define SHOP_TM_FIRST 288
#define SE_SHOP 248
#define GAME_STAT_SHOPPED 38
#define SELL_POCKET_LAST_OPEN 3
#define COLOR_CURSOR_ERASE 0xFF
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define TEXT_SKIP_DRAW 0

// Data words of the buy-menu task.
#define tItemCount data[1]
// These names expand to data[n], so they work after a local `s16 *data` as well as behind
// gTasks[taskId], as in gTasks[taskId].tListTaskId.
#define tItemId data[5]
#define tListTaskId data[7]
// The shop-menu task keeps its next main callback in words 14 and 15.
#define SHOP_TASK_CALLBACK_WORD 14

ShopData sShopData;
u8 sShopMenuWindowId;
ListMenuItem *sShopMenuListMenu;
u8 (*sShopMenuItemStrings)[SHOP_ITEM_NAME_SIZE];
// One record per kind of transaction, bought or sold. Neither slot is tied to a kind: the first
// kind recorded takes slot 0.
QuestLogEvent_Shop sHistory[2];

static void Task_HandleShopMenuBuy(u8 taskId);
static void Task_HandleShopMenuSell(u8 taskId);
static void Task_HandleShopMenuQuit(u8 taskId);
static void Task_GoToBuyOrSellMenu(u8 taskId);
static void Task_ReturnToShopMenu(u8 taskId);
static void Task_ExitBuyMenu(u8 taskId);
static void Task_BuyHowManyDialogueInit(u8 taskId);
static void Task_BuyHowManyDialogueHandleInput(u8 taskId);
static void CreateBuyMenuConfirmPurchaseWindow(u8 taskId);
static void BuyMenuTryMakePurchase(u8 taskId);
static void BuyMenuSubtractMoney(u8 taskId);
static void Task_ReturnToItemListAfterItemPurchase(u8 taskId);
static void BuyMenuReturnToItemList(u8 taskId);

// The menu's input value is used directly as the index, so the order here is the order on screen.
static const MenuAction sShopMenuActions_BuySellQuit[] = {
    {gText_ShopBuy, {Task_HandleShopMenuBuy}},
    {gText_ShopSell, {Task_HandleShopMenuSell}},
    {gText_ShopQuit, {Task_HandleShopMenuQuit}},
};

// Yes makes the purchase; No goes back to the list with nothing bought.
static const YesNoFuncTable sShopMenuActions_BuyQuit = {BuyMenuTryMakePurchase, BuyMenuReturnToItemList};

PC_GAME_FUNC(BuyMenuPrintItemDescriptionAndShowItemIcon);
PC_GAME_FUNC(BuyMenuPrintPriceInList);

// --- Transaction records ---

// Both records empty, each naming the current map's region section.
static void ClearItemTransactions(void)
{
    // Zeroing also sets logEventId to 0, the mark of a free record.
    memset(sHistory, 0, sizeof(sHistory));
    sHistory[0].mapSec = gMapHeader.regionMapSectionId;
    sHistory[1].mapSec = gMapHeader.regionMapSectionId;
}

// Adds one transaction to the running record of its kind. Quantity and money stop at their caps,
// so a long visit gives a capped sum and not a wrapped one.
void RecordItemTransaction(u16 itemId, u16 quantity, u8 logEventId)
{
    // Only purchases and sales are summed.
    if (logEventId != SHOP_EVENT_BOUGHT && logEventId != SHOP_EVENT_SOLD)
        return;

    QuestLogEvent_Shop *history;
    // A record already holding this kind is looked for before a free one is taken; otherwise a
    // second purchase could start a second record. With two kinds and two slots, there is room for
    // both.
    if (sHistory[0].logEventId == logEventId)
        history = &sHistory[0];
    else if (sHistory[1].logEventId == logEventId)
        history = &sHistory[1];
    else
        history = sHistory[0].logEventId == 0 ? &sHistory[0] : &sHistory[1];
    history->logEventId = logEventId;

    // A nonzero lastItemId means something was recorded earlier. This has to be tested before the
    // next assignment overwrites it. Buying the same item twice also counts as multiple.
    if (history->lastItemId != 0)
        history->hasMultipleTransactions = TRUE;
    history->lastItemId = itemId;

    if (history->itemQuantity < SHOP_MAX_QUANTITY)
    {
        // Added in 32 bits and then capped: 990 held plus 20 more is 1010, stored as 999.
        u32 total = (u32)history->itemQuantity + quantity;
        history->itemQuantity = (u16)(total < SHOP_MAX_QUANTITY ? total : SHOP_MAX_QUANTITY);
    }

    // The shift by logEventId - 1 ties the price to the event ids: a shift of 0 keeps the full
    // price and a shift of 1 halves it. Five items priced 300, sold, add 150 * 5 = 750.
    if (history->totalMoney < SHOP_MAX_MONEY)
    {
        // A sale counts half the price; the sum is taken wide so that a large
        // price times a large quantity cannot wrap below the cap.
        u64 price = (u64)(ItemId_GetPrice(itemId) >> (logEventId - 1));
        u64 total = (u64)history->totalMoney + price * quantity;
        history->totalMoney = (u32)(total < SHOP_MAX_MONEY ? total : SHOP_MAX_MONEY);
    }
}

// --- Opening a shop ---

// The wares at `items`: counted up to their 0, and never past the place
// that holds them. An address naming no place is an empty list.
static void SetShopItemsForSale(PcAddr items)
{
    // Room is measured in bytes; dividing it by the size of a u16 gives the number of ware ids
    // that can be read.
    u32 room = PcPlaceRoom(items);
    const u8 *list = static_cast<const u8 *>(PcPtrAtChecked(items, room));
    u32 capacity = list != nullptr ? room / sizeof(u16) : 0;
    sShopData.itemList = list;
    sShopData.itemCount = 0;
    u32 count = 0;
    // The 0xFFFE limit leaves space for the Cancel row: itemCount + 1 is then at most 0xFFFF and
    // still fits the list's u16 total.
    while (count < capacity && count < 0xFFFE)
    {
        u16 itemId;
        // The list is a byte pointer that need not be aligned for u16, so each id is copied out
        // and not read through a cast.
        memcpy(&itemId, list + count * sizeof(u16), sizeof(u16));
        if (itemId == ITEM_NONE)
            break;
        count++;
    }
    sShopData.itemCount = (u16)count;
    // An empty list is stored as null, the same state as an address that names no place. The menu
    // still opens, and its buy list then holds just Cancel.
    if (count == 0)
        sShopData.itemList = nullptr;
}

// Reads one ware id by position. Past the end, or with no list, it returns ITEM_NONE, so callers
// need no null check of their own.
u16 ShopWareAt(u16 i)
{
    if (sShopData.itemList == nullptr || i >= sShopData.itemCount)
        return ITEM_NONE;
    u16 itemId;
    memcpy(&itemId, sShopData.itemList + i * sizeof(u16), sizeof(u16));
    return itemId;
}

static void SetShopMenuCallback(void (*callback)(void))
{
    sShopData.callback = callback;
}

// The wares have to be set before CreateShopMenu, which looks through them for TMs to choose the
// shop type. The records are cleared here and not in CreateShopMenu, because that runs again after
// each buy or sell visit and would lose the sums.
void CreateCrittermartMenu(PcAddr items)
{
    SetShopItemsForSale(items);
    CreateShopMenu(MART_TYPE_REGULAR);
    // Quitting runs this callback, which lets the waiting script go on.
    SetShopMenuCallback(ScriptContext_Enable);
    ClearItemTransactions();
}

void CreateDecorationShop1Menu(PcAddr items)
{
    SetShopItemsForSale(items);
    CreateShopMenu(MART_TYPE_DECOR);
    SetShopMenuCallback(ScriptContext_Enable);
}

void CreateDecorationShop2Menu(PcAddr items)
{
    SetShopItemsForSale(items);
    CreateShopMenu(MART_TYPE_DECOR2);
    SetShopMenuCallback(ScriptContext_Enable);
}

// A single ware from the TM pocket is enough to give the whole shop the TM layout.
static bool8 ShopSellsTm(void)
{
    for (u16 i = 0; i < sShopData.itemCount && ShopWareAt(i) != ITEM_NONE; i++)
        if (ItemId_GetPocket(ShopWareAt(i)) == POCKET_TM_CASE)
            return TRUE;
    return FALSE;
}

// Opens the buy/sell/quit window and the task that reads it. It serves the first opening and each
// return from buying or selling; on a return it is given the stored type, so a shop already marked
// TMHM passes through unchanged.
u8 CreateShopMenu(u8 martType)
{
    if (martType == MART_TYPE_REGULAR && ShopSellsTm())
        martType = MART_TYPE_TMHM;
    sShopData.martType = martType & 0xF;
    sShopData.selectedRow = 0;
    // Chosen from the text colour of the character being spoken to, and kept so that later shop
    // messages use the same font.
    sShopData.fontId = ContextNpcGetTextColor() == 0 ? FONT_MALE : FONT_FEMALE;
    // The window id is kept in a global because the quit handler receives just a task id.
    sShopMenuWindowId = (u8)AddWindow(sShopMenuWindowTemplate);
    DrawStdWindowFrame(sShopMenuWindowId, FALSE);
    PrintTextArray(sShopMenuWindowId, FONT_NORMAL, GetMenuCursorDimensionByFont(FONT_NORMAL, 0), 2, 16,
                   ARRAY_COUNT(sShopMenuActions_BuySellQuit), sShopMenuActions_BuySellQuit);
    Menu_InitCursor(sShopMenuWindowId, FONT_NORMAL, 0, 2, 16, ARRAY_COUNT(sShopMenuActions_BuySellQuit), 0);
    PutWindowTilemap(sShopMenuWindowId);
    CopyWindowToVram(sShopMenuWindowId, COPYWIN_FULL);
    return CreateTask(Task_ShopMenu, SHOP_TASK_PRIORITY);
}

u8 GetMartFontId(void)
{
    return sShopData.fontId;
}

void Task_ShopMenu(u8 taskId)
{
    s8 input = Menu_ProcessInputNoWrapAround();
    switch (input)
    {
    case MENU_NOTHING_CHOSEN:
        // Nothing pressed yet: the task stays and asks again next frame.
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        // B takes the same path as choosing Quit.
        Task_HandleShopMenuQuit(taskId);
        break;
    default:
        // The input is signed, so both ends are checked before it indexes the action table.
        if (input >= 0 && input < (s8)ARRAY_COUNT(sShopMenuActions_BuySellQuit))
            sShopMenuActions_BuySellQuit[input].func.void_u8(taskId);
        break;
    }
}

// A task's data words are 16 bits wide, so the callback's 32-bit address is split over words 14
// and 15. Task_GoToBuyOrSellMenu joins it again.
static void SetNextShopCallback(u8 taskId, MainCallback callback)
{
    PcSetWords32(&gTasks[taskId].data[SHOP_TASK_CALLBACK_WORD], PcAddrOf(reinterpret_cast<const void *>(callback)));
}

static void Task_HandleShopMenuBuy(u8 taskId)
{
    SetNextShopCallback(taskId, CB2_InitBuyMenu);
    FadeScreen(FADE_TO_BLACK, 0);
    // The task is kept and given a new func, so the stored callback survives until the fade ends.
    gTasks[taskId].func = Task_GoToBuyOrSellMenu;
}

static void Task_HandleShopMenuSell(u8 taskId)
{
    SetNextShopCallback(taskId, CB2_GoToSellMenu);
    FadeScreen(FADE_TO_BLACK, 0);
    gTasks[taskId].func = Task_GoToBuyOrSellMenu;
}

// Holds the switch back until the screen is black, so the change of menu is not seen.
static void Task_GoToBuyOrSellMenu(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // Read before DestroyTask below, because the address lives in this task's own data.
    MainCallback next = reinterpret_cast<MainCallback>(
        PcCodeAt(PcGetWords32(&gTasks[taskId].data[SHOP_TASK_CALLBACK_WORD])));
    // An address that yields no function sends the player back to the field and not into a null
    // call.
    SetMainCallback2(next != nullptr ? next : CB2_ReturnToField);
    FreeAllWindowBuffers();
    DestroyTask(taskId);
}

// The one way out of the shop: it closes the window, logs what was recorded and hands control back
// through the stored callback.
static void Task_HandleShopMenuQuit(u8 taskId)
{
    ClearStdWindowAndFrameToTransparent(sShopMenuWindowId, COPYWIN_FULL);
    RemoveWindow(sShopMenuWindowId);
    // A record whose logEventId is still 0 was not used and is skipped. Without purchases or
    // sales, no event is logged.
    for (u8 i = 0; i < 2; i++)
        if (sHistory[i].logEventId != 0)
            SetQuestLogEvent((u16)(sHistory[i].logEventId + SHOP_QUEST_LOG_EVENT_BASE),
                             reinterpret_cast<const u16 *>(&sHistory[i]));
    // The task goes first, so it no longer exists when the callback resumes the script.
    DestroyTask(taskId);
    if (sShopData.callback != nullptr)
        sShopData.callback();
}

// Installed as gFieldCallback before the buy or sell screen ends. The field runs it once reloaded,
// and the shop menu comes back without the script being involved.
void MapPostLoadHook_ReturnToShopMenu(void)
{
    FadeInFromBlack();
    CreateTask(Task_ReturnToShopMenu, SHOP_TASK_PRIORITY);
}

// The menu gets a new task from CreateShopMenu, so the one that showed the message is destroyed
// here.
static void ShowShopMenuAfterExitingBuyOrSellMenu(u8 taskId)
{
    CreateShopMenu(sShopData.martType);
    DestroyTask(taskId);
}

// Waits for the weather's fade-in to finish before printing, then hands its task to the message
// with the menu as the follow-up step.
static void Task_ReturnToShopMenu(u8 taskId)
{
    if (IsWeatherNotFadingIn() != TRUE)
        return;
    DisplayItemMessageOnField(taskId, GetMartFontId(), gText_AnythingElseICanHelp,
                              ShowShopMenuAfterExitingBuyOrSellMenu);
}

// --- Selling ---

void CB2_GoToSellMenu(void)
{
    GoToBagMenu(ITEMMENULOCATION_SHOP, SELL_POCKET_LAST_OPEN, CB2_ReturnToField);
    // Leaving the bag goes through CB2_ReturnToField, and this hook then reopens the shop menu.
    gFieldCallback = MapPostLoadHook_ReturnToShopMenu;
}

// --- The buy menu's set-up ---

static bool8 IsTmMart(void)
{
    return sShopData.martType == MART_TYPE_TMHM;
}

// Releases everything the buy menu allocated, then clears the pointers so that none keeps a freed
// address. The list task must be gone by then, since its rows and names live in this memory.
static void BuyMenuFreeMemory(void)
{
    Free(gShopTilemapBuffer1);
    Free(gShopTilemapBuffer2);
    Free(gShopTilemapBuffer3);
    Free(gShopTilemapBuffer4);
    Free(sShopMenuListMenu);
    Free(sShopMenuItemStrings);
    gShopTilemapBuffer1 = gShopTilemapBuffer2 = gShopTilemapBuffer3 = gShopTilemapBuffer4 = nullptr;
    sShopMenuListMenu = nullptr;
    sShopMenuItemStrings = nullptr;
    FreeAllWindowBuffers();
}

// Builds one row per ware plus Cancel and fills the shared list template. FALSE means an
// allocation failed; what was already allocated is left for CB2_InitBuyMenu to free.
static bool8 BuyMenuBuildListMenuTemplate(void)
{
    // The extra row is Cancel: four wares give five rows, and an empty shop gives one.
    u32 rows = (u32)sShopData.itemCount + 1;
    sShopMenuListMenu = static_cast<ListMenuItem *>(Alloc(rows * sizeof(ListMenuItem)));
    sShopMenuItemStrings = static_cast<u8(*)[SHOP_ITEM_NAME_SIZE]>(Alloc(rows * SHOP_ITEM_NAME_SIZE));
    if (sShopMenuListMenu == nullptr || sShopMenuItemStrings == nullptr)
        return FALSE;
    u16 i;
    for (i = 0; i < sShopData.itemCount; i++)
    {
        // A name takes up to 14 bytes with its end: the row keeps 12 and the end.
        u8 name[ITEM_NAME_LENGTH + 2];
        CopyItemName(ShopWareAt(i), name);
        StringCopyN(sShopMenuItemStrings[i], name, SHOP_ITEM_NAME_SIZE - 1);
        sShopMenuItemStrings[i][SHOP_ITEM_NAME_SIZE - 1] = EOS;
        // The row holds the address of its name and not a copy, so the name array has to live as
        // long as the list.
        sShopMenuListMenu[i] = {PcAddrOf(sShopMenuItemStrings[i]), ShopWareAt(i)};
    }
    // After the loop i equals itemCount, the index of the last row.
    StringCopyN(sShopMenuItemStrings[i], gZovuVuzevizText_Cancel, SHOP_ITEM_NAME_SIZE - 1);
    sShopMenuItemStrings[i][SHOP_ITEM_NAME_SIZE - 1] = EOS;
    sShopMenuListMenu[i] = {PcAddrOf(sShopMenuItemStrings[i]), LIST_CANCEL};

    u16 maxRows = IsTmMart() ? SHOP_LIST_ROWS_TM : SHOP_LIST_ROWS;
    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    // The template is shared, so it is reset to zero first; otherwise a field not set below would
    // keep an earlier list's value.
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sShopMenuListMenu);
    // The list keeps callbacks as addresses: the first serves cursor moves, the second adds the
    // price to each printed row.
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&BuyMenuPrintItemDescriptionAndShowItemIcon));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&BuyMenuPrintPriceInList));
    t.totalItems = (u16)rows;
    // A short list shows just its own rows: three wares and Cancel give 4, not 6.
    t.maxShowed = rows < maxRows ? (u16)rows : maxRows;
    // Kept because the scroll arrows need it to work out how far the list can move.
    sShopData.itemsShowed = t.maxShowed;
    t.windowId = BUY_WIN_LIST;
    t.header_X = 0;
    t.item_X = 9;
    t.cursor_X = 1;
    t.upText_Y = 2;
    t.cursorPal = GetFontAttribute(FONT_NORMAL, FONTATTR_COLOR_FOREGROUND) & 0xF;
    t.fillValue = 0;
    t.cursorShadowPal = GetFontAttribute(FONT_NORMAL, FONTATTR_COLOR_SHADOW) & 0xF;
    t.lettersSpacing = 0;
    t.itemVerticalPadding = 2;
    t.scrollMultiple = LIST_NO_MULTIPLE_SCROLL;
    t.fontId = FONT_NORMAL;
    t.cursorKind = LIST_CURSOR_ARROW;
    return TRUE;
}

// Allocates the four tilemap buffers and then the list. It stops at the first failure without
// freeing, which its caller does.
static bool8 BuyMenuAllocBuffers(void)
{
    gShopTilemapBuffer1 = static_cast<u16 *>(Alloc(SHOP_TILEMAP_BUFFER_SIZE));
    gShopTilemapBuffer2 = static_cast<u16 *>(Alloc(SHOP_TILEMAP_BUFFER_SIZE));
    gShopTilemapBuffer3 = static_cast<u16 *>(Alloc(SHOP_TILEMAP_BUFFER_SIZE));
    gShopTilemapBuffer4 = static_cast<u16 *>(Alloc(SHOP_TILEMAP_BUFFER_SIZE));
    if (gShopTilemapBuffer1 == nullptr || gShopTilemapBuffer2 == nullptr || gShopTilemapBuffer3 == nullptr ||
        gShopTilemapBuffer4 == nullptr)
        return FALSE;
    return BuyMenuBuildListMenuTemplate();
}

static void BuyMenuInitBgs(void)
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sShopBuyMenuBgTemplates, 4);
    // Buffer numbers do not follow background numbers: background 1 uses buffer 2, background 2
    // uses buffer 4 and background 3 uses buffer 3.
    SetBgTilemapBuffer(1, gShopTilemapBuffer2);
    SetBgTilemapBuffer(2, gShopTilemapBuffer4);
    SetBgTilemapBuffer(3, gShopTilemapBuffer3);
    // Eight 16-bit registers, a horizontal and a vertical offset for each of the four backgrounds,
    // are set to 0 so that no earlier scroll shifts the menu.
    for (u16 reg = REG_OFFSET_BG0HOFS; reg <= REG_OFFSET_BG0HOFS + 14; reg += 2)
        SetGpuReg(reg, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_1D_MAP | DISPCNT_OBJ_ON);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ShowBg(bg);
        FillBgTilemapBufferRect_Palette0(bg, 0, 0, 0, 32, 32);
    }
}

// Adds the list's arrows unless a pair is already recorded in unk16_11. The quantity box uses the
// same field, so one pair exists at a time.
static void BuyMenuAddScrollIndicatorArrows(void)
{
    if (sShopData.unk16_11 != SHOP_NO_ARROWS)
        return;
    // The range is the number of rows out of view: ten wares make 11 rows, 6 are shown, so the
    // offset runs from 0 to 5. The arrows are given the address of scrollOffset, which
    // Task_BuyMenu keeps current.
    u8 taskId = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, SHOP_SCROLL_ARROWS_X, 8, IsTmMart() ? 88 : 104,
        sShopData.itemCount + 1 - sShopData.itemsShowed, SHOP_ARROWS_TAG, SHOP_ARROWS_TAG, &sShopData.scrollOffset);
    sShopData.unk16_11 = taskId < SHOP_NO_ARROWS ? taskId : SHOP_NO_ARROWS;
}

// Removes whichever pair is recorded, the list's or the quantity box's, and does nothing when
// there is none.
static void BuyMenuRemoveScrollIndicatorArrows(void)
{
    if (sShopData.unk16_11 == SHOP_NO_ARROWS)
        return;
    RemoveScrollIndicatorArrowPair(sShopData.unk16_11);
    sShopData.unk16_11 = SHOP_NO_ARROWS;
}

static void BuyMenuDrawGraphics(void)
{
    BuyMenuDrawMapGraphics();
    // The object data has to be collected before the next call can draw from it.
    BuyMenuCollectObjectEventData();
    BuyMenuDrawObjectEvents();
    BuyMenuCopyMenuBgToBg1TilemapBuffer();
    BuyMenuDrawMoneyBox();
    for (u8 bg = 0; bg < 4; bg++)
        ScheduleBgCopyTilemapToVram(bg);
}

// One frame of the buy menu. Tasks run first, so what they change is picked up by the sprite, fade
// and tilemap steps of the same frame.
void CB2_BuyMenu(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
    DoScheduledBgTilemapCopiesToVram();
}

// Copies sprites and palettes during vertical blank, when the display is not drawing from them.
void VBlankCB_BuyMenu(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Called once a frame, with gMain.state as its step: 0 resets and allocates, 1 waits for tile
// data, and the last draws the screen and hands over to CB2_BuyMenu.
void CB2_InitBuyMenu(void)
{
    switch (gMain.state)
    {
    case 0:
        // Interrupt callbacks go first, so none of them runs on data that the calls below reset.
        SetVBlankHBlankCallbacksToNull();
        CpuFill32(0, gPcOam, PC_OAM_SIZE);
        ScanlineEffect_Stop();
        ResetTempTileDataBuffers();
        FreeAllSpritePalettes();
        ResetPaletteFade();
        ResetSpriteData();
        ResetTasks();
        ClearScheduledBgCopiesToVram();
        ResetItemMenuIconState();
        // Must be set before arrows are first requested: any other value looks like an existing
        // pair, and none would be added.
        sShopData.unk16_11 = SHOP_NO_ARROWS;
        // Without memory, the player returns to the field and the shop menu opens again, as after
        // a normal exit.
        if (!BuyMenuAllocBuffers())
        {
            BuyMenuFreeMemory();
            gFieldCallback = MapPostLoadHook_ReturnToShopMenu;
            SetMainCallback2(CB2_ReturnToField);
            return;
        }
        BuyMenuInitBgs();
        BuyMenuInitWindows(IsTmMart());
        BuyMenuDecompressBgGraphics(IsTmMart());
        gMain.state++;
        break;
    case 1:
        // While tile data is still being copied the state stays 1, and the check repeats next
        // frame.
        if (!FreeTempTileDataBuffersIfPossible())
            gMain.state++;
        break;
    default:
    {
        sShopData.selectedRow = 0;
        // Zeroed before the arrows are added, since they follow this variable, and in line with
        // the 0, 0 start given to ListMenuInit.
        sShopData.scrollOffset = 0;
        BuyMenuDrawGraphics();
        BuyMenuAddScrollIndicatorArrows();
        u8 taskId = CreateTask(Task_BuyMenu, SHOP_TASK_PRIORITY);
        gTasks[taskId].tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, 0, 0);
        // The palettes are turned fully black before the fade from 16 to 0 starts, so the finished
        // screen does not flash up at full colour.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetVBlankCallback(VBlankCB_BuyMenu);
        SetMainCallback2(CB2_BuyMenu);
        break;
    }
    }
}

// --- The price list ---

static void BuyMenuPrintCursorAtYPosition(u8 y, u8 colorIdx)
{
    if (colorIdx == COLOR_CURSOR_ERASE)
    {
        FillWindowPixelRect(BUY_WIN_LIST, 0, 1, y, GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH),
                            GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT));
        CopyWindowToVram(BUY_WIN_LIST, COPYWIN_GFX);
    }
    else
        BuyMenuPrint(BUY_WIN_LIST, FONT_NORMAL, gText_SelectorArrow2, 1, y, 0, 0, 0, colorIdx);
}

// Redraws the arrow beside the current row in another colour: 2 while its ware is being bought, 1
// once the list is active again.
static void BuyMenuPrintCursor(u8 listTaskId, u8 colorIdx)
{
    BuyMenuPrintCursorAtYPosition((u8)ListMenuGetYCoordForPrintingArrowCursor(listTaskId), colorIdx);
}

// Fills the TM panel with a number and a move name, or with hyphens on the Cancel row.
static void LoadTmHmNameInMart(s32 item)
{
    if (item == LIST_CANCEL)
    {
        BuyMenuPrint(BUY_WIN_TM_INFO, FONT_SMALL, gText_ThreeHyphens, 0, 0, 0, 0, 0, 1);
        BuyMenuPrint(BUY_WIN_TM_INFO, FONT_NORMAL, gText_SevenHyphens, 0, 16, 0, 0, 0, 1);
        return;
    }
    // The number is the item id less 288, in two digits: item 293 prints as 05 and item 301 as 13.
    ConvertIntToDecimalStringN(gStringVar1, item - SHOP_TM_FIRST, STR_CONV_MODE_LEADING_ZEROS, 2);
    StringCopy(gStringVar4, gText_NumberClear01);
    StringAppend(gStringVar4, gStringVar1);
    BuyMenuPrint(BUY_WIN_TM_INFO, FONT_SMALL, gStringVar4, 0, 0, 0, 0, 0, 1);
    u16 move = ItemIdToBattleMoveId((u16)item);
    u8 name[MOVE_NAME_LENGTH + 1];
    // A move id outside the name table leaves the name empty and reads nothing past the table.
    if (move < MOVES_COUNT)
        StringCopyN(name, gMoveNames[move], MOVE_NAME_LENGTH);
    else
        name[0] = EOS;
    // Ends the text even when the name fills all MOVE_NAME_LENGTH bytes.
    name[MOVE_NAME_LENGTH] = EOS;
    BuyMenuPrint(BUY_WIN_TM_INFO, FONT_NORMAL, name, 0, 16, 0, 0, 0, 1);
}

void BuyMenuPrintItemDescriptionAndShowItemIcon(s32 item, bool8 onInit, ListMenu *list)
{
    (void)list;
    // The first call, made while the list is being set up, stays silent; later cursor moves play
    // the sound.
    if (onInit != TRUE)
        PlaySE(SE_SELECT);
    const u8 *description = gText_QuitShopping;
    if (item != LIST_CANCEL)
    {
        description = ItemId_GetDescription((u16)item);
        if (description == nullptr)
            description = gText_QuitShopping + SHOP_TEXT_CAPACITY - 1;   // an empty text
    }
    FillWindowPixelBuffer(BUY_WIN_DESCRIPTION, PIXEL_FILL(0));
    if (IsTmMart())
    {
        // The panel is wiped first, or a shorter move name would leave the end of the longer one
        // before it.
        FillWindowPixelBuffer(BUY_WIN_TM_INFO, PIXEL_FILL(0));
        LoadTmHmNameInMart(item);
        BuyMenuPrint(BUY_WIN_DESCRIPTION, FONT_NORMAL, description, 2, 3, 1, 0, 0, 0);
    }
    else
    {
        // Two icon slots take turns. With itemSlot 0, slot 1 is cleared, the new icon goes into
        // slot 0 and itemSlot becomes 1; the next move clears slot 0 and fills slot 1.
        DestroyItemMenuIcon(sShopData.itemSlot ^ 1);
        CreateItemMenuIcon(item != LIST_CANCEL ? (u16)item : (u16)ITEM_ICON_RETURN, sShopData.itemSlot);
        sShopData.itemSlot ^= 1;
        BuyMenuPrint(BUY_WIN_DESCRIPTION, FONT_NORMAL, description, 0, 3, 2, 1, 0, 0);
    }
}

void BuyMenuPrintPriceInList(u8 windowId, u32 itemId, u8 y)
{
    // The Cancel row has no price.
    if ((s32)itemId == LIST_CANCEL)
        return;
    // Right-aligned digits lead with blanks, so the prices line up on the right.
    ConvertIntToDecimalStringN(gStringVar1, (s32)ItemId_GetPrice((u16)itemId), STR_CONV_MODE_RIGHT_ALIGN, 4);
    StringExpandPlaceholders(gStringVar4, gText_CritterdollarVar1);
    BuyMenuPrint(windowId, FONT_SMALL, gStringVar4, 105, y, 0, 0, TEXT_SKIP_DRAW, 1);
}

// Switches the description box between its dimmed and normal palette. The TM box is two tiles
// taller, starting at row 12 and not 14, but both end at row 20, the bottom of the screen.
static void RecolorItemDescriptionBox(bool8 dim)
{
    u8 palette = dim ? 6 : 11;
    if (IsTmMart())
        SetBgTilemapPalette(1, 0, 12, 30, 8, palette);
    else
        SetBgTilemapPalette(1, 0, 14, 30, 6, palette);
    ScheduleBgCopyTilemapToVram(1);
}

// --- The buy menu's input ---

static void ExitBuyMenu(u8 taskId)
{
    gFieldCallback = MapPostLoadHook_ReturnToShopMenu;
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_ExitBuyMenu;
}

// Runs once the screen is black. The list task is destroyed before the memory is freed, because it
// still points at the rows and names.
static void Task_ExitBuyMenu(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    s16 *data = gTasks[taskId].data;
    DestroyListMenuTask((u8)tListTaskId, nullptr, nullptr);
    BuyMenuFreeMemory();
    SetMainCallback2(CB2_ReturnToField);
    DestroyTask(taskId);
}

// Handles the list while no dialogue is open. It checks that one unit can be paid for before
// asking how many, so the quantity step starts with a limit of at least 1.
void Task_BuyMenu(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    s16 *data = gTasks[taskId].data;
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    // Saved each frame, even when nothing is chosen, so the scroll arrows follow the list.
    ListMenuGetScrollAndRow((u8)tListTaskId, &sShopData.scrollOffset, &sShopData.selectedRow);
    if (input == LIST_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    // Having passed the nothing-chosen test, any other negative input leaves the menu like Cancel
    // and is not used as an item id.
    if (input == LIST_CANCEL || input < 0)
    {
        ExitBuyMenu(taskId);
        return;
    }
    // Stored as s16 but cast back to u16 wherever it is used, which gives the same 16-bit id
    // again.
    tItemId = (s16)input;
    ClearWindowTilemap(BUY_WIN_DESCRIPTION);
    // Frees unk16_11 for the quantity arrows, which are recorded in the same field.
    BuyMenuRemoveScrollIndicatorArrows();
    BuyMenuPrintCursor((u8)tListTaskId, 2);
    RecolorItemDescriptionBox(TRUE);
    // Starts as the price of one unit, which is also the right total for the opening quantity of
    // 1.
    sShopData.itemPrice = ItemId_GetPrice((u16)tItemId);
    if (!IsEnoughMoney(&gSaveBlock1Ptr->money, sShopData.itemPrice))
    {
        BuyMenuDisplayMessage(taskId, gText_YouDontHaveMoney, BuyMenuReturnToItemList);
        return;
    }
    // The message takes the name from gStringVar1, so this comes before it is shown.
    CopyItemName((u16)tItemId, gStringVar1);
    BuyMenuDisplayMessage(taskId, gText_Var1CertainlyHowMany, Task_BuyHowManyDialogueInit);
}

// --- The quantity dialogue ---

static void BuyMenuPrintItemQuantityAndPrice(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    FillWindowPixelBuffer(BUY_WIN_QUANTITY, PIXEL_FILL(1));
    // itemPrice is the total for the current quantity here, not the price of one.
    PrintMoneyAmount(BUY_WIN_QUANTITY, 54, 10, (int)sShopData.itemPrice, 0);
    ConvertIntToDecimalStringN(gStringVar1, tItemCount, STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    BuyMenuPrint(BUY_WIN_QUANTITY, FONT_SMALL, gStringVar4, 2, 10, 0, 0, 0, 1);
}

static void BuyMenuRemoveQuantityArrows(void)
{
    BuyMenuRemoveScrollIndicatorArrows();
}

// Shows how many the bag holds, opens the quantity box at 1 and works out the largest quantity
// allowed.
static void Task_BuyHowManyDialogueInit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    BuyMenuQuantityBoxThinBorder(BUY_WIN_IN_BAG, FALSE);
    ConvertIntToDecimalStringN(gStringVar1, BagGetQuantityByItemId((u16)tItemId), STR_CONV_MODE_RIGHT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_InBagVar1);
    BuyMenuPrint(BUY_WIN_IN_BAG, FONT_NORMAL, gStringVar4, 0, 2, 0, 0, 0, 1);
    tItemCount = 1;
    BuyMenuQuantityBoxNormalBorder(BUY_WIN_QUANTITY, FALSE);
    BuyMenuPrintItemQuantityAndPrice(taskId);
    ScheduleBgCopyTilemapToVram(0);
    // A ware priced 0 would divide by 0: it can be bought up to the limit.
    u32 unitPrice = ItemId_GetPrice((u16)tItemId);
    // Money divided by price, rounded down: 3000 at 200 each allows 15, before the shop's own
    // limit is applied.
    u32 affordable = unitPrice == 0 ? SHOP_MAX_BUY_QUANTITY : GetMoney(&gSaveBlock1Ptr->money) / unitPrice;
    sShopData.maxQuantity = (u16)(affordable > SHOP_MAX_BUY_QUANTITY ? SHOP_MAX_BUY_QUANTITY : affordable);
    // With a limit of 1 there is nothing to adjust, so no arrows are shown and unk16_11 still says
    // none.
    if (sShopData.maxQuantity != 1)
    {
        // The arrows watch a fixed value of 1, halfway along their range of 0 to 2, so it sits at
        // neither end.
        sShopData.unk18 = 1;
        u8 arrows = AddScrollIndicatorArrowPairParameterized(SCROLL_ARROW_UP, SHOP_QUANTITY_ARROWS_X, 72, 104, 2,
                                                             SHOP_ARROWS_TAG, SHOP_ARROWS_TAG, &sShopData.unk18);
        sShopData.unk16_11 = arrows < SHOP_NO_ARROWS ? arrows : SHOP_NO_ARROWS;
    }
    gTasks[taskId].func = Task_BuyHowManyDialogueHandleInput;
}

static void Task_BuyHowManyDialogueHandleInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (AdjustQuantityAccordingToDPadInput(&tItemCount, sShopData.maxQuantity) == TRUE)
    {
        // Worked out afresh from the unit price, so repeated changes cannot drift: 3 at 200 gives
        // 600. This total is what is later taken from the player.
        sShopData.itemPrice = ItemId_GetPrice((u16)tItemId) * (u32)tItemCount;
        BuyMenuPrintItemQuantityAndPrice(taskId);
        // A frame that changes the quantity does not look at A or B, so a total is drawn before it
        // can be accepted.
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        BuyMenuRemoveQuantityArrows();
        ClearStdWindowAndFrameToTransparent(BUY_WIN_QUANTITY, FALSE);
        ClearStdWindowAndFrameToTransparent(BUY_WIN_IN_BAG, FALSE);
        ClearWindowTilemap(BUY_WIN_QUANTITY);
        ClearWindowTilemap(BUY_WIN_IN_BAG);
        PutWindowTilemap(BUY_WIN_LIST);
        // The confirmation text draws on all three strings: name, quantity and total.
        CopyItemName((u16)tItemId, gStringVar1);
        ConvertIntToDecimalStringN(gStringVar2, tItemCount, STR_CONV_MODE_LEFT_ALIGN, 2);
        ConvertIntToDecimalStringN(gStringVar3, (s32)sShopData.itemPrice, STR_CONV_MODE_LEFT_ALIGN, 8);
        BuyMenuDisplayMessage(taskId, gText_Var1AndYouWantedVar2, CreateBuyMenuConfirmPurchaseWindow);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        BuyMenuRemoveQuantityArrows();
        ClearStdWindowAndFrameToTransparent(BUY_WIN_QUANTITY, FALSE);
        ClearStdWindowAndFrameToTransparent(BUY_WIN_IN_BAG, FALSE);
        ClearWindowTilemap(BUY_WIN_QUANTITY);
        ClearWindowTilemap(BUY_WIN_IN_BAG);
        // Cancelling needs no undoing, as neither the bag nor the money has changed yet.
        BuyMenuReturnToItemList(taskId);
    }
}

// The message's follow-up takes just a task id, so this wrapper supplies the yes/no table.
static void CreateBuyMenuConfirmPurchaseWindow(u8 taskId)
{
    BuyMenuConfirmPurchase(taskId, &sShopMenuActions_BuyQuit);
}

// --- The purchase ---

static void BuyMenuTryMakePurchase(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PutWindowTilemap(BUY_WIN_LIST);
    // The item goes into the bag before any money is taken. If it does not fit, the player pays
    // nothing and nothing is recorded.
    if (AddBagItem((u16)tItemId, (u16)tItemCount) == TRUE)
    {
        BuyMenuDisplayMessage(taskId, gText_HereYouGoThankYou, BuyMenuSubtractMoney);
        RecordItemTransaction((u16)tItemId, (u16)tItemCount, SHOP_EVENT_BOUGHT);
    }
    else
        BuyMenuDisplayMessage(taskId, gText_NoMoreRoomForThis, BuyMenuReturnToItemList);
}

// The follow-up to the thank-you message. It takes itemPrice, which has held the confirmed total
// since the quantity step.
static void BuyMenuSubtractMoney(u8 taskId)
{
    IncrementGameStat(GAME_STAT_SHOPPED);
    RemoveMoney(&gSaveBlock1Ptr->money, sShopData.itemPrice);
    PlaySE(SE_SHOP);
    // The balance is read again after the payment, so the money box shows the new amount.
    PrintMoneyAmountInMoneyBox(BUY_WIN_MONEY, (int)GetMoney(&gSaveBlock1Ptr->money), 0);
    gTasks[taskId].func = Task_ReturnToItemListAfterItemPurchase;
}

// Keeps the thank-you message on screen until A or B is pressed.
static void Task_ReturnToItemListAfterItemPurchase(u8 taskId)
{
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
    {
        PlaySE(SE_SELECT);
        BuyMenuReturnToItemList(taskId);
    }
}

// The common way back from the dialogue, whether after a purchase, a refusal or a cancel. It
// undoes what Task_BuyMenu did on selection: cursor colour, box palette, window tilemaps and
// scroll arrows.
static void BuyMenuReturnToItemList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ClearDialogWindowAndFrameToTransparent(BUY_WIN_MESSAGE, FALSE);
    BuyMenuPrintCursor((u8)tListTaskId, 1);
    RecolorItemDescriptionBox(FALSE);
    PutWindowTilemap(BUY_WIN_LIST);
    PutWindowTilemap(BUY_WIN_DESCRIPTION);
    if (IsTmMart())
        PutWindowTilemap(BUY_WIN_TM_INFO);
    ScheduleBgCopyTilemapToVram(0);
    BuyMenuAddScrollIndicatorArrows();
    // From the next frame the list reads input again, at the row where it was left.
    gTasks[taskId].func = Task_BuyMenu;
}
