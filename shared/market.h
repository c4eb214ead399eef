// The market pages of the online screens: selling bag items, browsing and
// buying other players' listings, and the own listings with the money
// their sales earned.
#pragma once
#include "vnt/types.h"

#define MARKET_MAX_LISTINGS 48
#define MARKET_MAX_BAG_ROWS 160
#define MARKET_MONEY_MAX 999999

enum
{
    MKT_SELL = 0,
    MKT_BUY = 1,
    MKT_MINE = 2,
    MKT_EXIT = 3,
    MKT_MENU_ROWS = 4,
};

enum
{
    PRICE_QTY = 0,
    PRICE_EACH = 1,
    PRICE_LIST = 2,
    PRICE_CANCEL = 3,
    PRICE_ROWS = 4,
};

enum
{
    BUY_QTY = 0,
    BUY_OK = 1,
    BUY_CANCEL = 2,
    BUY_ROWS = 3,
};

struct MarketListing
{
    u32 id;
    u16 item;
    u16 quantity;
    u32 price;
    u8 name[8];
};

struct MarketScreen
{
    u16 bagItem[MARKET_MAX_BAG_ROWS];
    u16 bagQty[MARKET_MAX_BAG_ROWS];
    u8 bagCount;
    u16 item;
    u16 quantity;
    u16 maxQuantity;
    u32 price;
    u8 count;
    u8 sel;
    u8 rowsBeforeListings;
    u32 wallet;
    u16 accel;
    MarketListing list[MARKET_MAX_LISTINGS];
};

extern MarketScreen *sMkt;

// Whether an item may be sold on the market.
bool8 MarketTradable(u16 item);
// A browse list (own false) or an own list (own true) into out (room for
// MARKET_MAX_LISTINGS); the number held. The own list's wallet into
// *wallet (0 when the reply is too short).
u8 MarketParse(const u8 *reply, int length, bool8 own, MarketListing *out, u32 *wallet);

// The first page when the screen opens as the market.
void MarketStart(void);
// The waits for the market's requests.
void Market_HandleBusy(void);
// Input on the market's pages.
void Market_HandleInput(u8 taskId);
// Back from a message to a market page.
void Market_ReturnFromMessage(void);
// The confirmed take-back of an own listing.
void Market_TakeBack(void);
// Frees the market's record with the screen.
void Market_Free(void);
// The market's special: opens the online screens as the market.
u16 Market_Open(void);
