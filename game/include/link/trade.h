// Trading: the rules, the in-game trades and the trade menu, the screen on
// which two linked players see both parties, pick one creature each and
// agree on the trade.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "link/in_game_trade.h"
#include "link/trade_rules.h"
#include "pc_asset.h"
#include "pc_addr.h"
#include "vnt/types.h"

#define TRADE_MENU_POSITIONS 13     // 0-5 the player's, 6-11 the partner's, 12 cancel
#define TRADE_MENU_CANCEL 12
#define TRADE_MENU_DIRECTIONS 4     // up, down, left, right
#define TRADE_MENU_CANDIDATES 6
#define TRADE_MENU_WINDOWS 18
#define TRADE_MENU_TEXT_BUFFERS 14
#define TRADE_MENU_TEXT_BUFFER_SIZE 256
#define TRADE_MENU_QUEUE_SLOTS 4
#define TRADE_MENU_LINK_WORDS 20
#define TRADE_MENU_STATUS_BLOCK_SIZE 20   // the first ten link words
#define TRADE_MENU_GIFT_RIBBONS 11
#define TRADE_MENU_MESSAGE_COUNT 9
#define TRADE_MENU_TEXT_CAPACITY 64     // chosen: the menu's texts are one or two short lines
#define TRADE_MENU_NAME_CAPACITY 11     // a nickname and its end
#define TRADE_MENU_GFX_SIZE 0x1280
#define TRADE_MENU_PAL_COLOURS 48       // three palettes
#define TRADE_MENU_TILEMAP_ENTRIES (32 * 20)
#define TRADE_MENU_BOX_TILEMAP_ENTRIES (15 * 17)
#define TRADE_MENU_CRITTER_BOX_ENTRIES (6 * 3)
#define TRADE_MENU_STRIPES_SIZE 0x800
#define TRADE_MENU_CURSOR_SHEET_SIZE 0x800   // two 64 x 32 frames
#define TRADE_MENU_SONG 273
// A gift ribbon value the partner sends is taken only below this.
#define TRADE_MENU_GIFT_RIBBON_LIMIT 65

// The menu's states (callbackId).
enum
{
    CB_MAIN_MENU,
    CB_SELECTED_CRITTER,
    CB_SHOW_CRITTER_SUMMARY,
    CB_CONFIRM_TRADE_PROMPT,
    CB_CANCEL_TRADE_PROMPT,
    CB_READY_WAIT,
    CB_SET_SELECTED_CRITTERS,
    CB_PRINT_IS_THIS_OKAY,
    CB_HANDLE_TRADE_CANCELED,
    CB_FADE_TO_START_TRADE,
    CB_WAIT_TO_START_TRADE,
    CB_INIT_EXIT_CANCELED_TRADE,
    CB_EXIT_CANCELED_TRADE,
    CB_START_LINK_TRADE,
    CB_INIT_CONFIRM_TRADE_PROMPT,
    CB_UNUSED_CLOSE_MSG,
    CB_WAIT_TO_START_WLX_TRADE,
    CB_IDLE = 100,
};

// Select and confirm statuses the leader keeps.
#define STATUS_NONE 0
#define STATUS_READY 1
#define STATUS_CANCEL 2

// Status words of the menu's link blocks.
#define TRADE_WORD_READY 0xAABB
#define TRADE_WORD_CANCEL 0xEEAA
#define TRADE_WORD_CONFIRM 0xBBBB
#define TRADE_WORD_DECLINE 0xBBCC
#define TRADE_WORD_SELECTED 0xDDDD
#define TRADE_WORD_START 0xCCDD
#define TRADE_WORD_CANCELED 0xDDEE
#define TRADE_WORD_FRIEND_WANTS 0xEECC
#define TRADE_WORD_BOTH_CANCEL 0xEEBB

// Messages of window 0.
enum
{
    MSG_STANDBY,
    MSG_CANCELED,
    MSG_ONLY_CRITTER1,
    MSG_ONLY_CRITTER2,
    MSG_WAITING_FOR_FRIEND,
    MSG_FRIEND_WANTS_TO_TRADE,
    MSG_CRITTER_CANT_BE_TRADED,
    MSG_EGG_CANT_BE_TRADED,
    MSG_FRIENDS_CRITTER_CANT_BE_TRADED,
};

// Delayed actions.
enum
{
    QUEUE_SEND_DATA,
    QUEUE_STANDBY,
    QUEUE_ONLY_CRITTER1,
    QUEUE_ONLY_CRITTER2,
    QUEUE_UNUSED1,
    QUEUE_UNUSED2,
    QUEUE_CRITTER_CANT_BE_TRADED,
    QUEUE_EGG_CANT_BE_TRADED,
    QUEUE_FRIENDS_CRITTER_CANT_BE_TRADED,
};

struct TradeMenuQueuedAction
{
    bool8 active;
    u16 delay;   // frames
    u8 actionId;
};

// The screen's working record, taken zero-filled from the game heap when
// the screen is first built; it lives across the summary screen.
struct TradeMenuResources
{
    u8 bg2hofs;
    u8 bg3hofs;
    u8 partySpriteIds[2][PARTY_SIZE];   // [0] the player's icons, [1] the partner's
    u8 cursorSpriteId;
    u8 cursorPosition;
    u8 partyCounts[2];
    bool8 optionsActive[TRADE_MENU_POSITIONS];
    bool8 isLiveCritter[2][PARTY_SIZE];
    bool8 isEgg[2][PARTY_SIZE];
    u8 hpBarLevels[2][PARTY_SIZE];
    u8 bufferPartyState;
    u8 callbackId;
    u16 bottomTextTileStart;
    u8 drawSelectedCritterState[2];
    u8 selectedCritterIdx[2];
    u8 playerSelectStatus;
    u8 partnerSelectStatus;
    u8 playerConfirmStatus;
    u8 partnerConfirmStatus;
    u8 partnerCursorPosition;
    u16 linkData[TRADE_MENU_LINK_WORDS];
    u8 timer;
    u8 giftRibbons[TRADE_MENU_GIFT_RIBBONS];
    TradeMenuQueuedAction queuedActions[TRADE_MENU_QUEUE_SLOTS];
    u16 tilemapBuffer[1024];
};

extern TradeMenuResources *sTradeMenu;
extern u8 *sMenuTextTileBuffer;
extern u8 *sMenuTextTileBuffers[TRADE_MENU_TEXT_BUFFERS];

// --- Game data ---

struct TradeMenuTile
{
    u8 x;
    u8 y;
};
typedef u8 TradeCursorMoves[TRADE_MENU_DIRECTIONS][TRADE_MENU_CANDIDATES];
typedef TradeMenuTile TradeMenuPartyTiles[PARTY_SIZE];

// For each cursor position and direction, six candidates tried in order.
PC_ASSET_EXTERN(TradeCursorMoves, sCursorMoveDestinations, TRADE_MENU_POSITIONS);
// Icon and cursor places (tiles) of each creature, per side.
PC_ASSET_EXTERN(TradeMenuPartyTiles, sTradeCritterSpriteCoords, 2);
PC_ASSET_EXTERN(TradeMenuPartyTiles, sTradeCritterLevelCoords, 2);
PC_ASSET_EXTERN(TradeMenuPartyTiles, sTradeCritterBoxCoords, 2);
PC_ASSET_EXTERN(TradeMenuTile, sSelectedCritterLevelGenderCoords, 2);
PC_ASSET_EXTERN(BgTemplate, sTradeMenuBgTemplates, 4);
PC_ASSET_EXTERN(WindowTemplate, sTradeMenuWindowTemplates, TRADE_MENU_WINDOWS + 1);   // ended by the dummy
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_YesNo, 1);
PC_ASSET_EXTERN(u8, sCursor_SpriteSheet, TRADE_MENU_CURSOR_SHEET_SIZE);
PC_ASSET_EXTERN(u16, sCursor_SpritePalette, 16);
PC_ASSET_EXTERN(u16, sSpritePalette_MenuText, 16);
PC_ASSET_EXTERN(u16, sTradePartyBoxTilemap, TRADE_MENU_BOX_TILEMAP_ENTRIES);
PC_ASSET_EXTERN(u16, sTradeMovesBoxTilemap, TRADE_MENU_BOX_TILEMAP_ENTRIES);
PC_ASSET_EXTERN(u8, sTradeStripesBG2Tilemap, TRADE_MENU_STRIPES_SIZE);
PC_ASSET_EXTERN(u8, sTradeStripesBG3Tilemap, TRADE_MENU_STRIPES_SIZE);
PC_ASSET_EXTERN(u16, gTradeMenu_Tilemap, TRADE_MENU_TILEMAP_ENTRIES);
PC_ASSET_EXTERN(u16, gTradeMenuCritterBox_Tilemap, TRADE_MENU_CRITTER_BOX_ENTRIES);
PC_ASSET_EXTERN(u8, gTradeMenu_Gfx, TRADE_MENU_GFX_SIZE);
PC_ASSET_EXTERN(u16, gTradeMenu_Pal, TRADE_MENU_PAL_COLOURS);
// The nine messages of window 0, as text addresses.
PC_ASSET_EXTERN(PcAddr, sMessages, TRADE_MENU_MESSAGE_COUNT);
PC_ASSET_EXTERN(u8, gTradeText_ChooseACritter, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTradeText_Cancel, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CancelTrade, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_IsThisTradeOkay, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTradeText_Summary, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTradeText_Trade, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTradeText_FourQuestionMarks, TRADE_MENU_TEXT_CAPACITY);
// The name a partner's species-303 creature of another language may carry.
PC_ASSET_EXTERN(u8, sText_HuskerJP, TRADE_MENU_NAME_CAPACITY);

// --- Main callbacks ---

// Entry of every link trade and the return point after each trade.
void CB2_StartCreateTradeMenu(void);
// Builds the screen step by step, opening the link when it is not open yet.
void CB2_CreateTradeMenu(void);
// The summary screen's exit: rebuilds the screen without a new exchange.
void CB2_ReturnToTradeMenuFromSummary(void);
void CB2_TradeMenu(void);
void VBlankCB_TradeMenu(void);
// Reads the menu's link blocks every frame and, on the leader, decides.
void CB1_UpdateLink(void);

// --- Operations ---

// One step of the party, mail and ribbon exchange; TRUE when finished.
bool8 BufferTradeParties(void);
// Every empty gift ribbon slot takes the partner's value.
void SaveTradeGiftRibbons(void);
void ComputePartyTradeableFlags(u8 side);
void ComputePartyHPBarLevels(u8 side);
void SetActiveMenuOptions(void);
// Moves the cursor from *position in the direction (0 up .. 3 right).
void TradeMenuMoveCursor(u8 *position, u8 direction);
// Takes the first free slot; a fifth pending action is dropped.
void QueueAction(u16 delay, u8 actionId);
void DoQueuedActions(void);
void PrintTradeMessage(u8 messageId);
// The moves of a creature as four lines (an egg's as question marks).
void BufferMovesString(u8 *dest, u8 side, u8 index);
// Writes the level and gender tiles of a creature into layer 1's buffer at
// (x, y) after drawing its level box at (boxX, boxY).
void PrintLevelAndGender(u8 side, u8 index, u8 x, u8 y, u8 boxX, u8 boxY);
void DrawSelectedCritterScreen(u8 side);
