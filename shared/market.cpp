// The market pages of the online screens: the menu, the sell list and its
// price page, the browse list and its buy page, and the own listings with
// take-back and collect. Money and items move only on the server's word,
// only as far as the request allowed, and every change is saved at once.
#include "market.h"

#include <cstdio>
#include <cstring>

#include "constants/characters.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/item.h"
#include "item/mail_data.h"
#include "item/money.h"
#include "online.h"
#include "online_screen.h"
#include "pc_net.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "wire_bytes.h"

#define SE_SELECT 5
#define SE_DONE 248
// A browse entry is id (4 bytes), item (2), quantity (2), price (4) and the name field from byte
// 12 on. An own entry stops after the price, hence 12 bytes. MarketParse steps through replies by
// these sizes, so they must match the offsets it reads.
#define BROWSE_ENTRY_SIZE 20
#define OWN_ENTRY_SIZE 12
#define BROWSE_LINES 6
#define MAX_ITEM_ID 374
#define CHAR_MONEY_MARK 0xB7
#define CHAR_QTY_MARK 0xEC
#define MARKET_TEXT_ROOM 40

// The pages' shared record: MarketStart allocates it and Market_Free drops it. The Market_
// functions that use its contents test it for null first, while the static helpers assume it
// exists. A request's answer is judged against the item, quantity, sel and list still held here,
// so these must not change while a request is under way.
MarketScreen *sMkt;

// Pocket numbers count from 1, so BuildBagList subtracts 1 to index gBagPockets. Pocket 2 is not
// listed, and nothing in it is offered for sale.
static const u8 sPockets[] = {1, 3, 4, 5};
static const u8 sPriceLines[PRICE_ROWS] = {1, 2, 5, 6};
static const u8 sBuyLines[BUY_ROWS] = {1, 5, 6};

struct MarketText
{
    const char *ascii;
    u8 text[MARKET_TEXT_ROOM];
};

// One list expanded twice, into the sTexts table and into the MTEXT_ ids, so that an id is the
// index of its text. Add or move a text here only, and keep it short enough for MARKET_TEXT_ROOM
// once converted.
#define MARKET_TEXTS(X)                                                     \
    X(MktSell, "SELL ITEMS")                                                \
    X(MktBuy, "BUY ITEMS")                                                  \
    X(MktMine, "MY LISTINGS")                                               \
    X(MktExit, "EXIT")                                                      \
    X(MktNothingToSell1, "You have nothing")                                \
    X(MktNothingToSell2, "that can be sold.")                               \
    X(MktWhatSell, "SELL WHAT?")                                            \
    X(MktQuantity, "QUANTITY")                                              \
    X(MktPriceEach, "PRICE EACH")                                           \
    X(MktYouGet, "YOU GET")                                                 \
    X(MktListIt, "LIST IT")                                                 \
    X(Cancel, "CANCEL")                                                     \
    X(MktFrom, "FROM")                                                      \
    X(MktTotal, "TOTAL")                                                    \
    X(MktYouHave, "YOU HAVE")                                               \
    X(MktBuyIt, "BUY IT")                                                   \
    X(MktNoMoney, "You do not have enough money.")                          \
    X(MktNoRoom, "There is no room in your bag.")                           \
    X(MktCollect, "COLLECT")                                                \
    X(MktNoSales, "You have no listings.")                                  \
    X(Back, "BACK")                                                         \
    X(MktListed, "Your items are listed.")                                  \
    X(MktListed2, "Check back for sales.")                                  \
    X(MktTooMany1, "You have too many")                                     \
    X(MktTooMany2, "listings already.")                                     \
    X(MktNothingForSale1, "Nothing is for sale")                            \
    X(MktNothingForSale2, "right now.")                                     \
    X(MktBought, "You bought the items.")                                   \
    X(MktSoldOut, "That listing is sold out.")                              \
    X(MktChanged, "That listing has changed.")                              \
    X(MktTookBack, "You took the items back.")                              \
    X(MktCollected, "You collected your money.")                            \
    X(HintBrowse, "A: CHOOSE  B: BACK")                                     \
    X(HintChange, "A: OK  B: CANCEL")

static MarketText sTexts[] = {
#define MARKET_TEXT_ENTRY(name, ascii) {ascii, {}},
    MARKET_TEXTS(MARKET_TEXT_ENTRY)
#undef MARKET_TEXT_ENTRY
};

enum
{
#define MARKET_TEXT_ID(name, ascii) MTEXT_##name,
    MARKET_TEXTS(MARKET_TEXT_ID)
#undef MARKET_TEXT_ID
};

// Converts the whole table on the first call and returns the stored text afterwards. The pointer
// stays valid for the program's life, so callers may pass it on without copying.
static const u8 *Txt(int id)
{
    static bool8 sBuilt;
    if (!sBuilt)
    {
        for (MarketText &t : sTexts)
            AsciiToGame(t.text, t.ascii, MARKET_TEXT_ROOM);
        sBuilt = TRUE;
    }
    return sTexts[id].text;
}

#define TEXT(name) Txt(MTEXT_##name)

// --- Small operations ---

static u32 MyMoney(void)
{
    return GetMoney(&gSaveBlock1Ptr->money);
}

// Writes the mark, up to seven digits and the end byte, so dest needs at least 9 bytes. The cap
// comes before the cast: an amount above the s32 range would otherwise turn negative. 12,000,000
// shows as 9999999.
static void MoneyText(u8 *dest, u32 amount)
{
    dest[0] = CHAR_MONEY_MARK;
    ConvertIntToDecimalStringN(dest + 1, (s32)(amount > 9999999 ? 9999999 : amount), STR_CONV_MODE_LEFT_ALIGN, 7);
}

// Needs 5 bytes: the mark, three digits and the end byte. A larger quantity shows as 999, which is
// display only; the callers' value is unchanged.
static void QtyText(u8 *dest, u32 quantity)
{
    dest[0] = CHAR_QTY_MARK;
    ConvertIntToDecimalStringN(dest + 1, (s32)(quantity > 999 ? 999 : quantity), STR_CONV_MODE_LEFT_ALIGN, 3);
}

// Like a list line, but starting at a chosen x, for rows with three columns: the item at 8, the
// quantity at 112 and the price at the right edge.
static void PrintAtX(u8 line, u8 x, const u8 *text, const u8 *color)
{
    AddTextPrinterParameterized3(1, FONT_NORMAL, x, (u8)(line * RowHeight() + 2), color, (s8)0xFF, text);
}

static void MarketPrintRight(u8 line, const u8 *text, const u8 *color)
{
    PrintRight(line, text, color);
}

static void ClearList(void)
{
    FillWindowPixelBuffer(1, PIXEL_FILL(0));
}

// Called directly after the bag or the money has changed, so that the saved game agrees with what
// the server is about to be told or has already done.
static void MarketSave(void)
{
    TrySavingData(SAVE_NORMAL);
}

static void ItemName(u8 *dest, u16 item)
{
    CopyItemName(item, dest);
}

// Applied to the player's bag and also to entries in server replies. The range test stands first
// so that the item lookups run only for ids 1 to MAX_ITEM_ID.
bool8 MarketTradable(u16 item)
{
    return item >= 1 && item <= MAX_ITEM_ID && ItemId_GetPocket(item) != POCKET_KEY_ITEMS &&
           ItemId_GetImportance(item) == 0 && !ItemIsMail(item);
}

// The step times the speed-up of a held Left or Right.
static u32 Accelerated(u32 step)
{
    // accel counts the repeats since Left or Right went down, and the step grows with it: 12
    // repeats of 1, 13 of 10, 15 of 100, then 1000 each. A price of 100 held to the right reaches
    // 112, then 242, then 1742, and climbs by thousands from there. The count stops at 0xFFFF
    // instead of wrapping back to small steps.
    if (!(gMain.heldKeys & (DPAD_LEFT | DPAD_RIGHT)))
    {
        sMkt->accel = 0;
        return step;
    }
    if (sMkt->accel < 0xFFFF)
        sMkt->accel++;
    if (sMkt->accel <= 12)
        return step;
    if (sMkt->accel <= 25)
        return step * 10;
    if (sMkt->accel <= 40 || step > 999)
        return step * 100;
    return step * 1000;
}

// --- Replies ---

u8 MarketParse(const u8 *reply, int length, bool8 own, MarketListing *out, u32 *wallet)
{
    // Cleared before any check, so that a short reply leaves a wallet of 0 and not the value of an
    // earlier fetch.
    if (wallet != nullptr)
        *wallet = 0;
    // An own list starts with the wallet (4 bytes) and then the count byte; a browse list starts
    // with the count byte alone. In both the count is the last header byte, which is why it is
    // read at header - 1.
    const int header = own ? 5 : 1;
    const int size = own ? OWN_ENTRY_SIZE : BROWSE_ENTRY_SIZE;
    if (reply == nullptr || length < header)
        return 0;
    if (own && wallet != nullptr)
        *wallet = ReadU32(reply);
    const int count = reply[header - 1];
    u8 held = 0;
    for (int k = 0; k < count && held < MARKET_MAX_LISTINGS; k++)
    {
        // The count byte is not relied on: an entry is read only if it lies wholly inside the
        // reply. A browse reply of 41 bytes with a count of 3 gives two entries (1 + 2 * 20 = 41),
        // as the third would need 61.
        if (length < header + size * (k + 1))
            break;
        const u8 *e = reply + header + size * k;
        MarketListing l = {};
        l.id = ReadU32(e);
        l.item = ReadU16(e + 4);
        l.quantity = ReadU16(e + 6);
        l.price = ReadU32(e + 8);
        l.name[0] = EOS;
        if (!own)
        {
            int n = 0;
            // At most 7 characters are copied, which leaves the eighth byte of name for the end
            // mark even when the sender gave none.
            for (; n < 7 && e[12 + n] != EOS; n++)
                l.name[n] = e[12 + n];
            l.name[n] = EOS;
        }
        // Unusable entries are skipped without taking a place in out, so the number held can be
        // lower than the count sent. Later pages can therefore count on a tradable item, a
        // quantity and a price that is not zero.
        if (!MarketTradable(l.item) || l.quantity == 0 || l.price == 0)
            continue;
        out[held++] = l;
    }
    return held;
}

// --- Menu ---

static void DrawMarketMenu(void)
{
    PrintHeader(sText_Market);
    ClearList();
    PrintLine(0, TEXT(MktSell), sTextColor);
    PrintLine(1, TEXT(MktBuy), sTextColor);
    PrintLine(2, TEXT(MktMine), sTextColor);
    PrintLine(3, TEXT(MktExit), sTextColor);
    FinishList();
    SetHighlight(sOnline->cursor);
    PrintHint(TEXT(HintBrowse));
}

static void MarketShowMenu(u8 cursor)
{
    sOnline->mode = MODE_MKT_MENU;
    sOnline->cursor = cursor < MKT_MENU_ROWS ? cursor : 0;
    sOnline->scroll = 0;
    DrawMarketMenu();
}

static void MarketShowSellItems(void);

static void MarketFetchBrowse(void)
{
    StartSocial(MSG_MARKET_BROWSE, nullptr, 0, BUSY_MKT_BROWSE);
}

static void MarketFetchMine(void)
{
    StartSocial(MSG_MARKET_MINE, nullptr, 0, BUSY_MKT_MINE);
}

// Handles one key per call, with Up and Down wrapping around the menu. B and the exit row both
// leave the screen.
static void MarketMenuInput(u8 taskId)
{
    const u16 keys = gMain.newKeys;
    if (keys & DPAD_UP)
    {
        PlaySE(SE_SELECT);
        sOnline->cursor = sOnline->cursor == 0 ? MKT_MENU_ROWS - 1 : (u8)(sOnline->cursor - 1);
        DrawMarketMenu();
        return;
    }
    if (keys & DPAD_DOWN)
    {
        PlaySE(SE_SELECT);
        sOnline->cursor = sOnline->cursor + 1 >= MKT_MENU_ROWS ? 0 : (u8)(sOnline->cursor + 1);
        DrawMarketMenu();
        return;
    }
    if (keys & B_BUTTON || (keys & A_BUTTON && sOnline->cursor == MKT_EXIT))
    {
        PlaySE(SE_SELECT);
        LeaveScreen(taskId);
        return;
    }
    if (!(keys & A_BUTTON))
        return;
    PlaySE(SE_SELECT);
    const u8 row = sOnline->cursor;
    // Cleared before the request starts, because the browse and own lists open at whatever cursor
    // is set when their reply arrives.
    sOnline->cursor = 0;
    sOnline->scroll = 0;
    if (row == MKT_SELL)
        MarketShowSellItems();
    else if (row == MKT_BUY)
        MarketFetchBrowse();
    else
        MarketFetchMine();
}

// --- Sell list ---

static void BuildBagList(void)
{
    // Rebuilds the rows from the bag as it is now. Each usable slot becomes its own row, so an
    // item spread over two slots shows twice, each with its own quantity. The row limit protects
    // both arrays and keeps bagCount within a u8.
    sMkt->bagCount = 0;
    for (u8 pocket : sPockets)
    {
        const BagPocket *p = &gBagPockets[pocket - 1];
        if (p->itemSlots == nullptr)
            continue;
        for (u8 i = 0; i < p->capacity && sMkt->bagCount < MARKET_MAX_BAG_ROWS; i++)
        {
            const u16 item = p->itemSlots[i].itemId;
            const u16 qty = GetBagItemQuantity(&p->itemSlots[i].quantity);
            if (item == 0 || qty == 0 || !MarketTradable(item))
                continue;
            sMkt->bagItem[sMkt->bagCount] = item;
            sMkt->bagQty[sMkt->bagCount] = qty;
            sMkt->bagCount++;
        }
    }
}

static void DrawSellItems(void)
{
    PrintHeader(TEXT(MktWhatSell));
    ClearList();
    for (u8 line = 0; line < ONLINE_LIST_LINES && sOnline->scroll + line < sMkt->bagCount; line++)
    {
        const u8 row = (u8)(sOnline->scroll + line);
        u8 text[20];
        ItemName(text, sMkt->bagItem[row]);
        PrintLine(line, text, sTextColor);
        QtyText(text, sMkt->bagQty[row]);
        MarketPrintRight(line, text, sValueColor);
    }
    DrawScrollArrows(sOnline->scroll, sMkt->bagCount, ONLINE_LIST_LINES);
    FinishList();
    SetHighlight(sOnline->cursor - sOnline->scroll);
    PrintHint(TEXT(HintBrowse));
}

// Also the way back from the price page, with the row that was chosen there. The bag is read again
// each time, and the cursor is clamped to the new count. An empty list never becomes a page; it
// shows a message that leads back to the menu.
static void ShowSellItemsAt(u8 row)
{
    BuildBagList();
    if (sMkt->bagCount == 0)
    {
        ShowMessage(TEXT(MktNothingToSell1), TEXT(MktNothingToSell2), nullptr, FALSE, MODE_MKT_MENU);
        return;
    }
    sOnline->mode = MODE_MKT_ITEMS;
    sOnline->cursor = row;
    sOnline->scroll = 0;
    ClampList(sMkt->bagCount);
    DrawSellItems();
}

static void MarketShowSellItems(void)
{
    ShowSellItemsAt(0);
}

static void MarketShowPrice(void);

static void SellItemsInput(void)
{
    if (ListMove(sMkt->bagCount))
    {
        DrawSellItems();
        return;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        MarketShowMenu(MKT_SELL);
        return;
    }
    if (gMain.newKeys & A_BUTTON && sOnline->cursor < sMkt->bagCount)
    {
        PlaySE(SE_SELECT);
        // sel is an index into bagItem and bagQty here. On the browse and own pages the same field
        // is an index into list.
        sMkt->sel = sOnline->cursor;
        MarketShowPrice();
    }
}

// --- Price page ---

static void DrawPrice(void)
{
    PrintHeader(sText_Market);
    ClearList();
    u8 text[20];
    ItemName(text, sMkt->item);
    PrintLine(0, text, sValueColor);
    PrintLine(1, TEXT(MktQuantity), sTextColor);
    QtyText(text, sMkt->quantity);
    MarketPrintRight(1, text, sValueColor);
    PrintLine(2, TEXT(MktPriceEach), sTextColor);
    MoneyText(text, sMkt->price);
    MarketPrintRight(2, text, sValueColor);
    PrintLine(3, TEXT(MktYouGet), sTextColor);
    // The page shows 95 percent of the full price, rounded down: 3 at 100 give 285, and 1 at 10
    // gives 9. The product is 64-bit because 999 * 999999 * 95 is far beyond 32 bits before the
    // division.
    MoneyText(text, (u32)((u64)sMkt->quantity * sMkt->price * 95 / 100));
    MarketPrintRight(3, text, sValueColor);
    PrintLine(5, TEXT(MktListIt), sTextColor);
    PrintLine(6, TEXT(Cancel), sTextColor);
    FinishList();
    SetHighlight(sPriceLines[sOnline->cursor < PRICE_ROWS ? sOnline->cursor : 0]);
    PrintHint(TEXT(HintChange));
}

static void MarketShowPrice(void)
{
    sOnline->mode = MODE_MKT_PRICE;
    sMkt->item = sMkt->bagItem[sMkt->sel];
    // Limited to the chosen slot's quantity and to the three digits that QtyText can show.
    sMkt->maxQuantity = sMkt->bagQty[sMkt->sel] > 999 ? 999 : sMkt->bagQty[sMkt->sel];
    sMkt->quantity = 1;
    sMkt->accel = 0;
    sMkt->price = ItemId_GetPrice(sMkt->item);
    // An item without a price of its own starts at 100, since a listing at price 0 would be
    // dropped by MarketParse.
    if (sMkt->price == 0)
        sMkt->price = 100;
    sOnline->cursor = 0;
    DrawPrice();
}

// Up and Down choose a row, Left and Right change the value on it, and A or B act only while Left
// and Right are released. Nothing leaves the bag until the list row is confirmed.
static void PriceInput(void)
{
    const u16 keys = gMain.newKeys;
    if (keys & (DPAD_UP | DPAD_DOWN))
    {
        PlaySE(SE_SELECT);
        if (keys & DPAD_UP)
            sOnline->cursor = sOnline->cursor == 0 ? PRICE_ROWS - 1 : (u8)(sOnline->cursor - 1);
        else
            sOnline->cursor = sOnline->cursor + 1 >= PRICE_ROWS ? 0 : (u8)(sOnline->cursor + 1);
        DrawPrice();
        return;
    }
    if (gMain.heldKeys & (DPAD_LEFT | DPAD_RIGHT))
    {
        const u16 repeat = gMain.newAndRepeatedKeys;
        // The key is held but no repeat is due yet. Returning here, before the reset of accel
        // further down, is what lets the speed-up build across calls; only letting go of the key
        // reaches the reset.
        if (!(repeat & (DPAD_LEFT | DPAD_RIGHT)))
            return;
        const int dir = repeat & DPAD_RIGHT ? 1 : -1;
        if (sOnline->cursor == PRICE_QTY)
        {
            if (sMkt->accel < 0xFFFF)
                sMkt->accel++;
            // Quantities need only two speeds. Holding Right from 1 gives 13 after twelve repeats
            // and 23 after the next, if maxQuantity allows it.
            const int step = sMkt->accel <= 12 ? 1 : 10;
            int q = sMkt->quantity + dir * step;
            if (q < 1)
                q = 1;
            if (q > sMkt->maxQuantity)
                q = sMkt->maxQuantity;
            sMkt->quantity = (u16)q;
        }
        else if (sOnline->cursor == PRICE_EACH)
        {
            // Signed 64-bit, so that a large step down from a small price goes below zero and is
            // raised to 1: 5 minus 100 is -95, then 1. In u32 it would wrap to a huge price and
            // end at the maximum.
            s64 p = (s64)sMkt->price + dir * (s64)Accelerated(1);
            if (p < 1)
                p = 1;
            if (p > MARKET_MONEY_MAX)
                p = MARKET_MONEY_MAX;
            sMkt->price = (u32)p;
        }
        else
        {
            return;
        }
        PlaySE(SE_SELECT);
        DrawPrice();
        return;
    }
    sMkt->accel = 0;
    if (keys & B_BUTTON || (keys & A_BUTTON && sOnline->cursor == PRICE_CANCEL))
    {
        PlaySE(SE_SELECT);
        ShowSellItemsAt(sMkt->sel);
        return;
    }
    if (!(keys & A_BUTTON) || sOnline->cursor != PRICE_LIST)
        return;
    PlaySE(SE_SELECT);
    // The items leave the bag, and the game is saved, before the request goes out, so they are not
    // in the bag and on the market at once. SellDone gives them back if the request fails. If the
    // removal itself fails, nothing is sent.
    if (!RemoveBagItem(sMkt->item, sMkt->quantity))
        return;
    MarketSave();
    // The cursor still stands on the list row (2). MarketReturn opens the menu at the cursor,
    // where 2 would be the own listings; 0 is the sell row.
    sOnline->cursor = 0;
    u8 payload[8];
    // Item, quantity and the price of one piece, not the total.
    PutU16(payload, sMkt->item);
    PutU16(payload + 2, sMkt->quantity);
    PutU32(payload + 4, sMkt->price);
    StartSocial(MSG_MARKET_SELL, payload, sizeof(payload), BUSY_MKT_SELL);
}

// --- Browse ---

static void KeepInView(u8 lines)
{
    // Moves scroll by the least that shows the cursor. With 6 lines and scroll 0, cursor 6 gives
    // scroll 1; a wrap from the last row to 0 pulls scroll back to 0.
    if (sOnline->cursor < sOnline->scroll)
        sOnline->scroll = sOnline->cursor;
    else if (sOnline->cursor >= sOnline->scroll + lines)
        sOnline->scroll = (u8)(sOnline->cursor - (lines - 1));
}

static void DrawBrowse(void)
{
    PrintHeader(sText_Market);
    ClearList();
    for (u8 line = 0; line < BROWSE_LINES && sOnline->scroll + line < sMkt->count; line++)
    {
        const MarketListing *l = &sMkt->list[sOnline->scroll + line];
        u8 text[20];
        ItemName(text, l->item);
        PrintAtX(line, 8, text, sTextColor);
        QtyText(text, l->quantity);
        PrintAtX(line, 112, text, sTextColor);
        MoneyText(text, l->price);
        MarketPrintRight(line, text, sValueColor);
    }
    if (sOnline->cursor < sMkt->count)
    {
        u8 from[24];
        // StringCopy returns the position of the end mark, so the space overwrites it and the name
        // continues from there. Text, space, a name of up to 7 characters and the end mark take 13
        // of the 24 bytes.
        u8 *p = StringCopy(from, TEXT(MktFrom));
        *p++ = CHAR_SPACE;
        StringCopy(p, sMkt->list[sOnline->cursor].name);
        PrintLine(6, from, sTextColor);
    }
    DrawScrollArrows(sOnline->scroll, sMkt->count, BROWSE_LINES);
    FinishList();
    SetHighlight(sOnline->cursor - sOnline->scroll);
    PrintHint(TEXT(HintBrowse));
}

// Needs at least one listing, because count - 1 would wrap at 0. Both callers see to that. A
// cursor past the end, after the list became shorter, goes to the last row.
static void ShowBrowseAt(u8 cursor)
{
    sOnline->mode = MODE_MKT_BROWSE;
    sOnline->cursor = cursor < sMkt->count ? cursor : (u8)(sMkt->count - 1);
    KeepInView(BROWSE_LINES);
    DrawBrowse();
}

static void MarketShowBuy(void);

static void BrowseInput(void)
{
    // Up and Down repeat while held, for long lists. A and B below use newKeys, so holding them
    // acts once.
    const u16 keys = gMain.newAndRepeatedKeys;
    if (sMkt->count > 0 && keys & (DPAD_UP | DPAD_DOWN))
    {
        PlaySE(SE_SELECT);
        if (keys & DPAD_UP)
            sOnline->cursor = sOnline->cursor == 0 ? (u8)(sMkt->count - 1) : (u8)(sOnline->cursor - 1);
        else
            sOnline->cursor = sOnline->cursor + 1 >= sMkt->count ? 0 : (u8)(sOnline->cursor + 1);
        KeepInView(BROWSE_LINES);
        DrawBrowse();
        return;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        MarketShowMenu(MKT_BUY);
        return;
    }
    if (gMain.newKeys & A_BUTTON && sOnline->cursor < sMkt->count)
    {
        PlaySE(SE_SELECT);
        sMkt->sel = sOnline->cursor;
        MarketShowBuy();
    }
}

// --- Buy page ---

static u16 MaxBuyable(const MarketListing *l)
{
    // The smallest of three limits: what is listed, what the money pays for and what the bag can
    // take. With 50 listed at 300 each and 10000 in hand, 33 are affordable, and the bag may lower
    // that further.
    u32 q = l->quantity;
    if (l->price != 0)
    {
        const u32 affordable = MyMoney() / l->price;
        if (affordable < q)
            q = affordable;
    }
    // CheckBagHasSpace answers for one quantity only, so the largest that fits is found by
    // counting down. The result can be 0.
    while (q > 0 && !CheckBagHasSpace(l->item, (u16)q))
        q--;
    return (u16)q;
}

static void DrawBuy(void)
{
    const MarketListing *l = &sMkt->list[sMkt->sel];
    PrintHeader(sText_Market);
    ClearList();
    u8 text[20];
    ItemName(text, l->item);
    PrintLine(0, text, sValueColor);
    MoneyText(text, l->price);
    MarketPrintRight(0, text, sValueColor);
    PrintLine(1, TEXT(MktQuantity), sTextColor);
    QtyText(text, sMkt->quantity);
    MarketPrintRight(1, text, sValueColor);
    PrintLine(2, TEXT(MktTotal), sTextColor);
    const u64 total = (u64)sMkt->quantity * l->price;
    // Capped before the cast, so that a total beyond 32 bits shows as the highest amount and not
    // as a small remainder.
    MoneyText(text, total > 0xFFFFFFFFull ? 0xFFFFFFFFu : (u32)total);
    MarketPrintRight(2, text, sValueColor);
    PrintLine(3, TEXT(MktYouHave), sTextColor);
    MoneyText(text, MyMoney());
    MarketPrintRight(3, text, sValueColor);
    PrintLine(5, TEXT(MktBuyIt), sTextColor);
    PrintLine(6, TEXT(Cancel), sTextColor);
    FinishList();
    SetHighlight(sBuyLines[sOnline->cursor < BUY_ROWS ? sOnline->cursor : 0]);
    PrintHint(TEXT(HintChange));
}

static void MarketShowBuy(void)
{
    sOnline->mode = MODE_MKT_BUY;
    sMkt->maxQuantity = MaxBuyable(&sMkt->list[sMkt->sel]);
    // 0 marks a listing of which nothing can be bought now. BuyInput then ignores Left and Right
    // and sends no request.
    sMkt->quantity = sMkt->maxQuantity != 0 ? 1 : 0;
    sMkt->accel = 0;
    sOnline->cursor = 0;
    DrawBuy();
}

static void BuyInput(void)
{
    const u16 keys = gMain.newKeys;
    if (keys & (DPAD_UP | DPAD_DOWN))
    {
        PlaySE(SE_SELECT);
        if (keys & DPAD_UP)
            sOnline->cursor = sOnline->cursor == 0 ? BUY_ROWS - 1 : (u8)(sOnline->cursor - 1);
        else
            sOnline->cursor = sOnline->cursor + 1 >= BUY_ROWS ? 0 : (u8)(sOnline->cursor + 1);
        DrawBuy();
        return;
    }
    if (gMain.heldKeys & (DPAD_LEFT | DPAD_RIGHT))
    {
        const u16 repeat = gMain.newAndRepeatedKeys;
        if (!(repeat & (DPAD_LEFT | DPAD_RIGHT)) || sOnline->cursor != BUY_QTY || sMkt->maxQuantity == 0)
            return;
        if (sMkt->accel < 0xFFFF)
            sMkt->accel++;
        const int step = sMkt->accel > 12 ? 10 : 1;
        int q = sMkt->quantity + (repeat & DPAD_RIGHT ? step : -step);
        if (q < 1)
            q = 1;
        if (q > sMkt->maxQuantity)
            q = sMkt->maxQuantity;
        sMkt->quantity = (u16)q;
        PlaySE(SE_SELECT);
        DrawBuy();
        return;
    }
    sMkt->accel = 0;
    if (keys & B_BUTTON || (keys & A_BUTTON && sOnline->cursor == BUY_CANCEL))
    {
        PlaySE(SE_SELECT);
        ShowBrowseAt(sMkt->sel);
        return;
    }
    if (!(keys & A_BUTTON) || sOnline->cursor != BUY_OK)
        return;
    PlaySE(SE_SELECT);
    // The limits are checked again at the moment of buying, with a 64-bit product so that a high
    // price times the quantity cannot wrap to a small cost.
    const MarketListing *l = &sMkt->list[sMkt->sel];
    const u64 cost = (u64)sMkt->quantity * l->price;
    if (sMkt->quantity == 0 || cost > MyMoney())
    {
        ShowMessage(TEXT(MktNoMoney), nullptr, nullptr, FALSE, MODE_MKT_BROWSE);
        return;
    }
    if (!CheckBagHasSpace(l->item, sMkt->quantity))
    {
        ShowMessage(TEXT(MktNoRoom), nullptr, nullptr, FALSE, MODE_MKT_BROWSE);
        return;
    }
    // The cursor goes from the buy page's row back to the listing's row, so that the list fetched
    // after the purchase can open at the same place.
    sOnline->cursor = sMkt->sel;
    u8 payload[10];
    // Id, quantity and the price of one piece as shown to the player. BuyDone reports the no-match
    // error as a changed listing.
    PutU32(payload, l->id);
    PutU16(payload + 4, sMkt->quantity);
    PutU32(payload + 6, l->price);
    StartSocial(MSG_MARKET_BUY, payload, sizeof(payload), BUSY_MKT_BUY);
}

// --- Own listings ---

static u8 MineRowCount(void)
{
    // The collect row if there is money, the listings, and the back row at the end. With money and
    // 2 listings that is 4 rows: 0 collects, 1 and 2 are listings, 3 goes back.
    return (u8)(sMkt->count + sMkt->rowsBeforeListings + 1);
}

static void DrawMine(void)
{
    PrintHeader(TEXT(MktMine));
    ClearList();
    if (sMkt->wallet == 0 && sMkt->count == 0)
    {
        PrintLine(1, TEXT(MktNoSales), sTextColor);
        PrintLine(3, TEXT(Back), sTextColor);
        FinishList();
        SetHighlight(3);
        PrintHint(TEXT(HintBrowse));
        return;
    }
    const u8 rows = MineRowCount();
    for (u8 line = 0; line < ONLINE_LIST_LINES && sOnline->scroll + line < rows; line++)
    {
        const u8 row = (u8)(sOnline->scroll + line);
        u8 text[20];
        if (row < sMkt->rowsBeforeListings)
        {
            PrintLine(line, TEXT(MktCollect), sTextColor);
            MoneyText(text, sMkt->wallet);
            MarketPrintRight(line, text, sValueColor);
        }
        else if (row == rows - 1)
        {
            PrintLine(line, TEXT(Back), sTextColor);
        }
        else
        {
            const MarketListing *l = &sMkt->list[row - sMkt->rowsBeforeListings];
            ItemName(text, l->item);
            PrintLine(line, text, sTextColor);
            QtyText(text, l->quantity);
            PrintAtX(line, 112, text, sTextColor);
            MoneyText(text, l->price);
            MarketPrintRight(line, text, sValueColor);
        }
    }
    DrawScrollArrows(sOnline->scroll, rows, ONLINE_LIST_LINES);
    FinishList();
    SetHighlight(sOnline->cursor - sOnline->scroll);
    PrintHint(TEXT(HintBrowse));
}

static void MineInput(void)
{
    const u8 rows = MineRowCount();
    if (ListMove(rows))
    {
        DrawMine();
        return;
    }
    const u8 row = sOnline->cursor;
    if (gMain.newKeys & B_BUTTON || (gMain.newKeys & A_BUTTON && row == rows - 1))
    {
        PlaySE(SE_SELECT);
        MarketShowMenu(MKT_MINE);
        return;
    }
    if (!(gMain.newKeys & A_BUTTON))
        return;
    PlaySE(SE_SELECT);
    if (row < sMkt->rowsBeforeListings)
    {
        // The request names the most the player can still hold: with 950000 in hand it is 49999.
        // At the maximum nothing is asked for.
        const u32 money = MyMoney();
        if (money >= MARKET_MONEY_MAX)
            return;
        u8 payload[4];
        PutU32(payload, MARKET_MONEY_MAX - money);
        StartSocial(MSG_MARKET_COLLECT, payload, sizeof(payload), BUSY_MKT_COLLECT);
        return;
    }
    // Takes off the collect row to get the index in list: with money waiting, row 1 is listing 0.
    // Market_TakeBack reads sel after the player has confirmed.
    sMkt->sel = (u8)(row - sMkt->rowsBeforeListings);
    ShowConfirm(CONFIRM_TAKE_BACK);
}

// The first step of a take-back; CancelDone puts the items in the bag once the reply is there.
// Room for the full listed quantity is required before the request, so that the listing is not
// ended for items the bag cannot hold.
void Market_TakeBack(void)
{
    if (sMkt == nullptr || sMkt->sel >= sMkt->count)
    {
        ShowServers();
        return;
    }
    const MarketListing *l = &sMkt->list[sMkt->sel];
    if (!CheckBagHasSpace(l->item, l->quantity))
    {
        ShowMessage(TEXT(MktNoRoom), nullptr, nullptr, FALSE, MODE_MKT_MINE);
        return;
    }
    u8 payload[4];
    PutU32(payload, l->id);
    StartSocial(MSG_MARKET_CANCEL, payload, sizeof(payload), BUSY_MKT_CANCEL);
}

// --- Waiting ---

static void CantReach(void)
{
    ShowMessage(sText_CantReach1, sText_CantReach2, nullptr, FALSE, MODE_MKT_MENU);
}

// A reply that does not match its request (another item, more items or
// money than agreed): refused as a failure.
static void Refuse(const char *what)
{
    fprintf(stderr, "market: the %s reply does not match what was asked; it is refused\n", what);
    CantReach();
}

// Relies on item and quantity in sMkt still being those PriceInput took from the bag. On success
// the bag needs no further change, as it was already reduced and saved.
static void SellDone(bool ok)
{
    if (ok)
    {
        PlaySE(SE_DONE);
        ShowMessage(TEXT(MktListed), TEXT(MktListed2), nullptr, FALSE, MODE_MKT_MENU);
        return;
    }
    // The server did not take the items: they go back at once.
    AddBagItem(sMkt->item, sMkt->quantity);
    MarketSave();
    if (PcNetMasterError() == NET_ERR_FULL)
        ShowMessage(TEXT(MktTooMany1), TEXT(MktTooMany2), nullptr, FALSE, MODE_MKT_MENU);
    else
        CantReach();
}

static void BuyDone(bool ok, const u8 *reply, int length)
{
    if (!ok)
    {
        const int error = PcNetMasterError();
        if (error == NET_ERR_NOT_FOUND)
            ShowMessage(TEXT(MktSoldOut), nullptr, nullptr, FALSE, MODE_MKT_BROWSE);
        else if (error == NET_ERR_NO_MATCH)
            ShowMessage(TEXT(MktChanged), nullptr, nullptr, FALSE, MODE_MKT_BROWSE);
        else
            CantReach();
        return;
    }
    // The reply must hold item (2 bytes), quantity (2) and total paid (4), and sel must still
    // point at the listing it is compared with.
    if (reply == nullptr || length < 8 || sMkt->sel >= sMkt->count)
    {
        CantReach();
        return;
    }
    const MarketListing *l = &sMkt->list[sMkt->sel];
    const u16 item = ReadU16(reply);
    const u16 quantity = ReadU16(reply + 2);
    const u32 total = ReadU32(reply + 4);
    // Fewer items than asked are accepted, more are not. For 5 asked at 200 each the total may be
    // at most 1000; 1001 is refused, as is a total above the money in hand. Nothing has changed
    // yet when the reply is refused.
    if (item != l->item || quantity > sMkt->quantity || (u64)total > (u64)sMkt->quantity * l->price ||
        total > MyMoney())
    {
        Refuse("buy");
        return;
    }
    // The items first: a bag that cannot take them costs nothing.
    if (quantity != 0 && !AddBagItem(item, quantity))
    {
        fprintf(stderr, "market: the bought items do not fit in the bag; nothing is paid\n");
        CantReach();
        return;
    }
    RemoveMoney(&gSaveBlock1Ptr->money, total);
    MarketSave();
    PlaySE(SE_DONE);
    ShowMessage(TEXT(MktBought), nullptr, nullptr, FALSE, MODE_MKT_BROWSE);
}

static void CancelDone(bool ok, const u8 *reply, int length)
{
    if (!ok)
    {
        if (PcNetMasterError() == NET_ERR_NOT_FOUND)
            ShowMessage(TEXT(MktSoldOut), nullptr, nullptr, FALSE, MODE_MKT_MINE);
        else
            CantReach();
        return;
    }
    if (reply == nullptr || length < 4 || sMkt->sel >= sMkt->count)
    {
        CantReach();
        return;
    }
    const MarketListing *l = &sMkt->list[sMkt->sel];
    const u16 item = ReadU16(reply);
    const u16 quantity = ReadU16(reply + 2);
    // A quantity below the one shown is accepted, so the listing may have shrunk since the list
    // was fetched. More items than shown, or another item, are refused before the bag is touched.
    if (item != l->item || quantity > l->quantity)
    {
        Refuse("take-back");
        return;
    }
    if (quantity != 0 && !AddBagItem(item, quantity))
    {
        fprintf(stderr, "market: the items taken back do not fit in the bag\n");
        CantReach();
        return;
    }
    MarketSave();
    ShowMessage(TEXT(MktTookBack), nullptr, nullptr, FALSE, MODE_MKT_MINE);
}

static void CollectDone(bool ok, const u8 *reply, int length)
{
    if (!ok || reply == nullptr || length < 4)
    {
        CantReach();
        return;
    }
    const u32 amount = ReadU32(reply);
    const u32 money = MyMoney();
    // Worked out again from the money held now, by the same rule as in the request. The comparison
    // avoids an unsigned wrap, which would make the room look huge when the money is at or above
    // the maximum.
    const u32 room = money < MARKET_MONEY_MAX ? MARKET_MONEY_MAX - money : 0;
    if (amount > room)
    {
        Refuse("collect");
        return;
    }
    AddMoney(&gSaveBlock1Ptr->money, amount);
    MarketSave();
    PlaySE(SE_DONE);
    ShowMessage(TEXT(MktCollected), nullptr, nullptr, FALSE, MODE_MKT_MINE);
}

// Does nothing while the request is pending, then passes the outcome to the step that fits busyOp.
// Each outcome ends in a page or a message, and the messages after a purchase, take-back or
// collection lead to a new fetch through MarketReturn.
void Market_HandleBusy(void)
{
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    if (sMkt == nullptr)
    {
        ShowServers();
        return;
    }
    const bool ok = status == PC_NET_OP_OK;
    u8 type = 0;
    const u8 *reply = nullptr;
    // After a failure reply stays null and length 0, so the handlers must look at ok, or at the
    // reply itself, before reading.
    const int length = ok ? PcNetMasterReply(&type, &reply) : 0;
    switch (sOnline->busyOp)
    {
    case BUSY_MKT_SELL:
        SellDone(ok);
        break;
    case BUSY_MKT_BROWSE:
        if (!ok)
        {
            CantReach();
            break;
        }
        // Browse and own listings share one array, so each fetch replaces the other's entries. A
        // count of 0 covers both an empty reply and one whose entries were all dropped.
        sMkt->count = MarketParse(reply, length, FALSE, sMkt->list, nullptr);
        if (sMkt->count == 0)
            ShowMessage(TEXT(MktNothingForSale1), TEXT(MktNothingForSale2), nullptr, FALSE, MODE_MKT_MENU);
        else
            ShowBrowseAt(sOnline->cursor);
        break;
    case BUSY_MKT_BUY:
        BuyDone(ok, reply, length);
        break;
    case BUSY_MKT_MINE:
        if (!ok)
        {
            CantReach();
            break;
        }
        sMkt->count = MarketParse(reply, length, TRUE, sMkt->list, &sMkt->wallet);
        sMkt->rowsBeforeListings = sMkt->wallet != 0 ? 1 : 0;
        sOnline->mode = MODE_MKT_MINE;
        // Runs after count and rowsBeforeListings are set, since MineRowCount uses both. The old
        // cursor may lie past the end when a listing or the collect row has gone.
        ClampList(MineRowCount());
        DrawMine();
        break;
    case BUSY_MKT_CANCEL:
        CancelDone(ok, reply, length);
        break;
    case BUSY_MKT_COLLECT:
        CollectDone(ok, reply, length);
        break;
    default:
        CantReach();
        break;
    }
}

// --- Entry points ---

static void MarketReturn(u8 mode)
{
    // The two server lists are fetched again instead of being redrawn from memory, as the action
    // before the message may have changed them. Any other mode ends at the menu.
    switch (mode)
    {
    case MODE_MKT_BROWSE:
        MarketFetchBrowse();
        break;
    case MODE_MKT_MINE:
        MarketFetchMine();
        break;
    default:
        MarketShowMenu(sOnline->cursor);
        break;
    }
}

void Market_ReturnFromMessage(void)
{
    if (sMkt == nullptr)
    {
        ShowServers();
        return;
    }
    MarketReturn(sOnline->messageMode);
}

void MarketStart(void)
{
    // An existing record is kept, with its contents; a new one starts zeroed. If there is no
    // memory, the message leads to the server list, because no market page can work without the
    // record.
    if (sMkt == nullptr)
        sMkt = (MarketScreen *)AllocZeroed(sizeof(MarketScreen));
    if (sMkt == nullptr)
    {
        ShowMessage(sText_CantReach1, sText_CantReach2, nullptr, TRUE, MODE_SERVERS);
        return;
    }
    MarketShowMenu(0);
}

void Market_HandleInput(u8 taskId)
{
    if (sMkt == nullptr)
    {
        LeaveScreen(taskId);
        return;
    }
    // Modes that are not market pages fall through without any effect.
    switch (sOnline->mode)
    {
    case MODE_MKT_MENU:
        MarketMenuInput(taskId);
        break;
    case MODE_MKT_ITEMS:
        SellItemsInput();
        break;
    case MODE_MKT_PRICE:
        PriceInput();
        break;
    case MODE_MKT_BROWSE:
        BrowseInput();
        break;
    case MODE_MKT_BUY:
        BuyInput();
        break;
    case MODE_MKT_MINE:
        MineInput();
        break;
    }
}

void Market_Free(void)
{
    Free(sMkt);
    // The null pointer is what the other entry points test to notice that the market is gone, for
    // example when a reply arrives late.
    sMkt = nullptr;
}

u16 Market_Open(void)
{
    Online_OpenScreen();
    // The flag can be set only once the screen's record exists, so it comes after the open call,
    // and it is skipped if there is no record.
    if (sOnline != nullptr)
        sOnline->market = TRUE;
    return 0;
}
