// The cable club: the link-up specials and their task chain, the link
// rooms' seats and re-linking, the hand-over to a link battle or the trade
// menu, and the return from a link battle.
#pragma once
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Link types the cable club sets.
#define LINKTYPE_SINGLE_BATTLE 0x2233
#define LINKTYPE_DOUBLE_BATTLE 0x2244
#define LINKTYPE_MULTI_BATTLE 0x2255
#define LINKTYPE_TRADE_CONNECTING 0x1133
#define LINKTYPE_RECORD_MIX 0x3311
#define LINKTYPE_CONTEST 0x6601
#define LINKTYPE_BATTLE_IN_ROOM 0x2211
#define LINKTYPE_TRADE_ROOM 0x1111
#define LINKTYPE_RECORD_MIX_ROOM 0x3322

// The activity chosen at the counter (gSpecialVar_0x8004).
#define USING_SINGLE_BATTLE 1
#define USING_DOUBLE_BATTLE 2
#define USING_TRADE_CENTER 3
#define USING_RECORD_CORNER 4
#define USING_MULTI_BATTLE 5

// Link-up results (gSpecialVar_Result).
#define LINKUP_ONGOING 0
#define LINKUP_SUCCESS 1
#define LINKUP_DIFF_SELECTIONS 3
#define LINKUP_WRONG_NUM_PLAYERS 4
#define LINKUP_FAILED 5
#define LINKUP_CONNECTION_ERROR 6
#define LINKUP_PLAYER_NOT_READY 7
#define LINKUP_PARTNER_NOT_READY 9

#define CABLE_CLUB_TEXT_CAPACITY 128   // chosen: one message of the link-up
#define CARD_COLOR_NAME_CAPACITY 32    // chosen: one card colour name

// The link-up's messages, the player-count text and window, and the card
// colour names (game data).
PC_ASSET_EXTERN(u8, CableClub_Text_AwaitingLinkupBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CableClub_Text_WhenAllPlayersReadyAConfirmBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CableClub_Text_StartLinkWithXPlayersAConfirmBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CableClub_Text_PleaseWaitBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NumPlayerLink, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BronzeCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CopperCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SilverCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gText_GoldCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_LinkPlayerCount, 1);

// The field's id of the local link player (set at a successful link-up).
extern u8 gLocalLinkPlayerId;

// --- Specials ---
u16 CleanupLinkRoomState(void);
u16 ExitLinkRoom(void);
u16 TryBattleLinkup(void);
u16 TryTradeLinkup(void);
u16 TryRecordMixLinkup(void);
u16 EnterDuelhallPlayerSpot(void);
u16 EnterTradeSeat(void);
u16 StartWiredCableClubTrade(void);
u16 CableClub_AskSaveTheGame(void);
u16 Script_ShowLinkTrainerCard(void);
u16 TryContestLinkup(void);

// --- The link-up task chain (priority 80) ---
// data[0] start frames, [1] fewest and [2] most players, [3] the count
// shown, [4] the confirmation time-out, [5] the count window.
void Task_LinkupStart(u8 taskId);
void Task_LinkupAwaitConnection(u8 taskId);
void Task_LinkupConfirmWhenReady(u8 taskId);
void Task_LinkupAwaitConfirmation(u8 taskId);
void Task_LinkupTryConfirmation(u8 taskId);
void Task_LinkupConfirm(u8 taskId);
void Task_LinkupExchangeDataWithLeader(u8 taskId);
void Task_LinkupCheckStatusAfterConfirm(u8 taskId);
void Task_LinkupAwaitTrainerCardData(u8 taskId);
void Task_StopLinkup(u8 taskId);
void Task_LinkupFailed(u8 taskId);
void Task_LinkupConnectionError(u8 taskId);
// TRUE when any linked player's game version is 1 or 2.
bool8 AnyConnectedPartnersPlayingPLM(void);

// --- Link rooms ---
// Re-opens the room's link after a warp; -1 when the re-link already runs.
s8 CreateTask_ReestablishCableClubLink(void);
void Task_ReestablishLink(u8 taskId);
void Task_ReestablishLinkAwaitConnection(u8 taskId);
void Task_ReestablishLinkLeader(u8 taskId);
void Task_ReestablishLinkAwaitConfirmation(u8 taskId);
// Waits for the remote players; after 300 frames without them, the link
// error screen.
void Task_WaitForLinkPlayerConnection(u8 taskId);
// Buffers the link player's name in string variable 1 (and the card colour
// in string variable 2 when their card has 1-4 stars); TRUE when a colour
// was buffered.
bool8 GetSeeingLinkPlayerCardMsg(u8 linkPlayerId);

// Takes a seat; once every player sits, the task becomes `followupFunc`.
void CreateTask_EnterCableClubSeat(TaskFunc followupFunc);
void CreateTask_EnterCableClubSeatNoFollowup(void);
void Task_EnterCableClubSeat(u8 taskId);
void CreateTask_StartWiredTrade(void);
void Task_StartWiredTrade(u8 taskId);
void Task_StartWirelessTrade(u8 taskId);
void Task_StartWiredCableClubBattle(u8 taskId);
void Task_StartWirelessCableClubBattle(u8 taskId);
// The saved callback of every link battle.
void CB2_ReturnFromCableClubBattle(void);
void CB2_ReturnFromUnionRoomBattle(void);
// Starts the close-link barrier; the task resumes the script once the link
// is closed.
void ExitLinkToScript(u8 taskId);
void Task_WaitExitToScript(u8 taskId);
