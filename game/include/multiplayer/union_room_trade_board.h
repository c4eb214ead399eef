// The union room's trading board: registering a creature for trade, the
// board of other players' offers, the party checks and the attendant's
// states of the room's machine.
#pragma once
#include "gfx/list_menu.h"
#include "gfx/window.h"
#include "multiplayer/union_room.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define URTRADE_STATE_NONE 0
#define URTRADE_STATE_REGISTERING 1
#define URTRADE_STATE_OFFERING 2

// The highest type a board offer may ask for.
#define TRADE_BOARD_MAX_TYPE 17
#define TRADE_BOARD_OFFERS 8
#define TRADE_BOARD_EXIT 8
#define TRADE_BOARD_HEADER_ROW -3
// The room's player list kept while the party menu chooses an offer.
#define TRADE_BOARD_LIST_COPY_OFFSET 16128
#define TRADE_BOARD_LIST_COPY_SIZE 256

void ResetUnionRoomTrade(UnionRoomTrade *trade);
// TRUE for an egg.
bool8 RegisterTradeCritterAndGetIsEgg(u32 partySlot, UnionRoomTrade *trade);
void RegisterTradeCritter(u32 partySlot, UnionRoomTrade *trade);
u8 GetPartyPositionOfRegisteredCritter(const UnionRoomTrade *trade, u8 multiplayerId);
// 0 the party holds what is asked, 1 no creature of the type, 2 no egg.
u8 IsRequestedTradeInPlayerParty(u32 type, u32 species);
// Whether an offer's beacon is one the board shows: a species of the table
// (or the egg) and a type up to 17.
bool8 IsTradeBoardOfferValid(const WlxGameData *data);
// The room index of the (n + 1)-th shown offer, or -1.
s32 GetIndexOfNthTradeBoardOffer(const WlxPlayer *list, s32 n);
// -1 waiting, -2 closed, else the room index of the chosen offer.
s32 TradeBoardMenuHandler(u8 *textState, u8 *mainWindowId, u8 *listMenuId, u8 *headerWindowId,
                          const WindowTemplate *mainWindowTemplate, const ListMenuTemplate *listMenuTemplate,
                          WlxPlayerList *list);
// The type menu's types in order (type 9 is never offered).
#define TRADE_BOARD_TYPE_CHOICES 17
extern const u8 sTradeBoardTypeOrder[TRADE_BOARD_TYPE_CHOICES];

// Runs the room's states 3 and 42-56; FALSE for any other state.
bool8 RunUnionRoomTradeBoardState(WirelessLink_URoom *uroom, u8 taskId);

#define TRADE_BOARD_TEXTS(X)              \
    X(sText_ChooseTypeYouWant, 1)         \
    X(sText_RegistrationCancelled, 1)     \
    X(sText_TradeCancelled, 1)            \
    X(sText_CancelEggRegistration, 1)     \
    X(sText_CancelRegistration, 1)        \
    X(sText_RegisterAtBoard, 1)           \
    X(sText_LookedAtBoard, 1)             \
    X(sText_WhichCritterToOffer, 1)       \
    X(sText_TradeBoardInfo, 1)            \
    X(sText_NoCritterOfType, 1)           \
    X(sText_NoEggToTrade, 1)              \
    X(sText_AskForTrade, 1)               \
    X(sText_PleaseWaitAWhile, 1)          \
    X(sText_RegistrationCompleted, 1)     \
    X(sText_BoardHeader, 1)               \
    X(sText_EggTrade, 1)                  \
    X(sText_BoardRegister, 1)             \
    X(sText_BoardInfo, 1)                 \
    X(sText_BoardExit, 1)

#define TRADE_BOARD_TEXT_EXTERN(name, forms) PC_ASSET_EXTERN(u8, name, (forms) * UR_TEXT_CAPACITY);
TRADE_BOARD_TEXTS(TRADE_BOARD_TEXT_EXTERN)
#undef TRADE_BOARD_TEXT_EXTERN
