// The trade station: its pages of the online screens (the pick list of
// species, the want page, the listing list), the parsed listings and the
// requests behind the station's specials.
#pragma once
#include "vnt/types.h"

#define TRADEPOST_MAX_LISTINGS 16
#define TRADEPOST_SCRIPT_SIZE 1536
#define TRADEPOST_PICK_SIZE 386

enum
{
    TRADEPOST_DEPOSIT = 1,
    TRADEPOST_SEARCH = 2,
    TRADEPOST_MINE = 3,
};

enum
{
    NET_GENDER_ANY = 0,
    NET_GENDER_MALE = 1,
    NET_GENDER_FEMALE = 2,
    NET_GENDER_NONE = 3,
};

enum
{
    WANT_SPECIES = 0,
    WANT_MIN = 1,
    WANT_MAX = 2,
    WANT_GENDER = 3,
    WANT_OK = 4,
    WANT_CANCEL = 5,
    WANT_ROWS = 6,
};

struct TradepostListing
{
    u32 id;
    u16 species;
    u8 level;
    u8 gender;
    u16 want;
    u8 wantMin;
    u8 wantMax;
    u8 wantGender;
    u8 name[8];
};

struct TradepostScreen
{
    u16 pick[TRADEPOST_PICK_SIZE];
    u16 pickCount;
    u16 pickCursor;
    u16 pickScroll;
    u8 count;
    TradepostListing list[TRADEPOST_MAX_LISTINGS];
};

// The chosen listing and the want, kept after the screen closes.
struct TradepostState
{
    u32 id;
    u16 listedSpecies;
    u16 wantSpecies;
    u8 wantMin;
    u8 wantMax;
    u8 wantGender;
};

extern TradepostScreen *sTradepostScreen;
extern TradepostState sTradepost;

// A listing list reply into out (room for TRADEPOST_MAX_LISTINGS); the
// number taken. Only whole entries whose two species are 1 to 411 count.
u8 ParseListings(const u8 *reply, int length, TradepostListing *out);
// The special result of a master error code.
u16 TradepostErrorResult(int error);
// Whether the species can have the wire gender.
bool8 GenderAllowed(u16 species, u8 gender);

// The first page when the screen opens as the trade station.
void TradepostStart(void);
// The waits for a search or the own listings.
void Tradepost_HandleBusy(void);
// Input on the pick, want and list pages.
void Tradepost_HandleInput(u8 taskId);
// Back to the pick list after a message.
void Tradepost_ReturnToPick(void);
// Frees the trade station's record with the screen.
void Tradepost_Free(void);

// The station's specials (opening, the offer check, deposit, offer,
// withdrawal).
u16 Tradepost_Open(void);
u16 Tradepost_CheckOffer(void);
u16 Tradepost_Deposit(void);
u16 Tradepost_Offer(void);
u16 Tradepost_Withdraw(void);

// The station attendant's script: the menu of deposit, search and own
// deposits, and the questions around each request.
extern u8 Online_EventScript_Tradepost[TRADEPOST_SCRIPT_SIZE];
// Assembles it into its script storage.
void InitTradepostScript(void);
