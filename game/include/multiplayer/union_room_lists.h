// The records of other wireless players the union room and the wireless
// group screens keep in their lists, the search that fills them, the room's
// list update, the answers and texts of a conversation, and the text and
// menu routines of every union-room machine.
#pragma once
#include <cstddef>

#include "gfx/list_menu.h"
#include "gfx/window.h"
#include "link/wireless.h"
#include "pc_asset.h"
#include "vnt/types.h"

// A wireless player as heard: the advertised record and the player's name.
struct WlxPlayerData
{
    WlxGameData data;
    u8 name[WLX_NAME_SIZE];
};
static_assert(sizeof(WlxPlayerData) == 22);

// One entry of a player list. groupScheduledAnim (bits 0-1 of flags):
// 0 empty slot, 1 present, 2 leaving; useRedText is bit 2.
struct WlxPlayer
{
    WlxPlayerData wlx;
    u16 timeoutCounter;   // frames since the player was last heard
    u8 flags;
    u8 newPlayerCountdown;   // updates during which the entry counts as new
    u8 filler[6];
};
static_assert(sizeof(WlxPlayer) == 32);
static_assert(offsetof(WlxPlayer, timeoutCounter) == 22);
// Eight entries fill one 256-byte block buffer.
static_assert(8 * sizeof(WlxPlayer) == 256);

#define WLX_PLAYER_ANIM_MASK 0x03
#define WLX_PLAYER_RED_TEXT 0x04

#define WLX_PLAYER_EMPTY 0
#define WLX_PLAYER_PRESENT 1
#define WLX_PLAYER_LEAVING 2

static inline u8 WlxPlayerScheduledAnim(const WlxPlayer *p) { return (u8)(p->flags & WLX_PLAYER_ANIM_MASK); }
static inline void WlxPlayerSetScheduledAnim(WlxPlayer *p, u8 anim)
{
    p->flags = (u8)((p->flags & ~WLX_PLAYER_ANIM_MASK) | (anim & WLX_PLAYER_ANIM_MASK));
}

// A list of up to 16 players.
#define WLX_PLAYER_LIST_MAX 16
struct WlxPlayerList
{
    WlxPlayer players[WLX_PLAYER_LIST_MAX];
};

// A record heard on one of the adapter's four partner slots.
struct WlxIncomingPlayer
{
    WlxPlayerData wlx;
    u8 active;   // bit 0: the slot holds a record
    u8 filler;
};
static_assert(sizeof(WlxIncomingPlayer) == 24);

#define WLX_INCOMING_PLAYERS 4
struct WlxIncomingPlayerList
{
    WlxIncomingPlayer players[WLX_INCOMING_PLAYERS];
};

// Clears `count` entries: data zero, timeout 255, nothing scheduled.
void ClearWlxPlayerList(WlxPlayer *players, u8 count);
// Zeroes all four records and their active bits.
void ClearIncomingPlayerList(WlxIncomingPlayer *players);

// An incoming record is empty when its trainer id is 0 and its name is the
// dummy record's.
bool8 IsWlxPlayerDataEmpty(const WlxPlayerData *player);
// Trainer id and all 8 name bytes differ anywhere.
bool8 ArePlayersDifferent(const WlxPlayerData *a, const WlxPlayerData *b);
// Activity byte, partner bytes, offered species or wanted type differ.
bool8 ArePlayerDataDifferent(const WlxPlayerData *a, const WlxPlayerData *b);

// --- Accepted activities ---
#define LINK_GROUP_UNION_ROOM_RESUME 9
#define LINK_GROUP_UNION_ROOM_INIT 10
#define NUM_ACCEPTED_ACTIVITY_LISTS 13
// The capacity of each list (activity values ended by 0xFF).
#define ACCEPTED_ACTIVITY_CAPACITY 16
PC_ASSET_EXTERN(u8, sAcceptedActivityIds, NUM_ACCEPTED_ACTIVITY_LISTS *ACCEPTED_ACTIVITY_CAPACITY);
// TRUE for index 0xFF, FALSE for 13 or more, else whether the list holds it.
bool8 IsPartnerActivityAcceptable(u32 activity, u32 index);

// The record an empty incoming slot is compared with (game data).
PC_ASSET_EXTERN(WlxPlayerData, sWlxPlayerData_Dummy, 1);

// --- The search task ---
// Data words 0-1 the parent list, 2-3 the child list, 4 the index.
#define SEARCH_TASK_PARENT_LIST 0
#define SEARCH_TASK_CHILD_LIST 2
#define SEARCH_TASK_INDEX 4
u8 CreateTask_SearchForChildOrParent(WlxIncomingPlayerList *parentList, WlxIncomingPlayerList *childList,
                                     u8 activityIndex);
void Task_SearchForChildOrParent(u8 taskId);

// --- The room's list update ---
#define PLIST_NONE 0
#define PLIST_NEW_PLAYER 1
#define PLIST_RECENT_UPDATE 2
#define PLIST_CONTACTED 4
#define UR_ROOM_PLAYERS 8
#define UR_NEW_PLAYER_COUNTDOWN 64
#define UR_LEAVING_AFTER 599
#define UR_FREED_AFTER 899

struct WirelessLink_URoom;
u8 HandlePlayerListUpdate(void);
u8 GetNewIncomingPlayerId(const WlxPlayer *player, const WlxIncomingPlayer *incoming);
bool8 TryAddIncomingPlayerToList(WlxPlayer *players, const WlxIncomingPlayer *incoming, u8 count);

// --- Conversations ---
u8 GetActivePartnersInfo(const WirelessLink_URoom *uroom);
u8 GetLinkPlayerInfoFlags(s32 linkPlayerId);
u8 GetUnionRoomPlayerGender(u32 index, const WlxPlayerList *list);
bool8 ConvPartnerUnameAndGetWhetherMetAlready(const WlxPlayer *player);
// 0 nothing to connect to, 1 connect as child, 2 an open chat was offered.
u8 UnionRoomGetPlayerInteractionResponse(WlxPlayerList *list, u8 memberIndex, u8 groupIndex, u32 gender);
// Result 0 unknown request, 1 a request to answer, 2 the partner left.
s32 GetChatLeaderActionRequestMessage(u8 *dst, u32 gender, const u16 *request, WirelessLink_URoom *uroom);
void GetURoomActivityStartMsg(u8 *dst, u8 activity);
void GetURoomActivityRejectMsg(u8 *dst, u8 activity, u8 gender);
const u8 *GetYouDeclinedTheOfferMessage(u8 activity);
u8 GetResponseIdx_InviteToURoomActivity(u8 activity);
bool8 HasAtLeastTwoCrittersOfLevel30OrLower(void);

// --- The partner's card ---
#define UR_TRAINER_CARD_SIZE 96
void CreateTrainerCardInBuffer(void *dst, bool32 setWonderCard);
void ViewURoomPartnerTrainerCard(u8 *dst, WirelessLink_URoom *uroom, bool8 isParent);

// --- Text and menu routines ---
#define UR_COLOR_DEFAULT 0
#define UR_COLOR_RED 1
#define UR_COLOR_GREEN 2
#define UR_COLOR_WHITE 3
#define UR_COLOR_CANCEL 4
#define UR_COLOR_TRADE_BOARD_SELF 5
#define UR_COLOR_TRADE_BOARD_OTHER 6
#define UR_COLOR_COUNT 7
extern const u8 sUnionRoomTextColors[UR_COLOR_COUNT][3];

void PrintUnionRoomText(u8 windowId, u8 fontId, const u8 *text, u8 x, u8 y, u8 colorIdx);
bool32 PrintOnTextbox(u8 *textState, const u8 *text);
void UR_PrintFieldMessage(const u8 *text);
bool8 UR_RunTextPrinters(void);
// 0 yes, 1 no, -1 B, -2 waiting, -3 aborted (menu closed).
s8 UnionRoomHandleYesNo(u8 *textState, bool32 abort);
// -1 waiting, -2 B, else the chosen item's value.
s32 ListMenuHandler_AllItemsAvailable(u8 *textState, u8 *windowId, u8 *listMenuId,
                                      const WindowTemplate *winTemplate, const ListMenuTemplate *menuTemplate);
void ScheduleFieldMessageWithFollowupState(u32 nextState, const u8 *text);
void ScheduleFieldMessageAndExit(const u8 *text);
void UR_ClearBg0(void);
void JoinGroup_EnableScriptContexts(void);
