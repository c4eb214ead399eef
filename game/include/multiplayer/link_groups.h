// The wireless group screens: leading and joining a group for an activity
// (specials 363 and 364), the partner listening task they share, the
// listening behind the wireless status screen, and the wireless gift
// exchange.
#pragma once
#include "multiplayer/union_room.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Link groups: the value of gSpecialVar_0x8004 when a group special runs.
#define LINK_GROUP_SINGLE_BATTLE 0
#define LINK_GROUP_DOUBLE_BATTLE 1
#define LINK_GROUP_MULTI_BATTLE 2
#define LINK_GROUP_TRADE 3
#define LINK_GROUP_JUMP 4
#define LINK_GROUP_VEZEV 5
#define LINK_GROUP_BERRY_PICK 6
#define LINK_GROUP_WONDER_CARD 7
#define LINK_GROUP_WONDER_NEWS 8
#define NUM_LINK_GROUP_TYPES 9

// The union room activity of each link group.
extern const u8 sLinkGroupToURoomActivity[NUM_LINK_GROUP_TYPES];
// One word per link group: low byte the activity, second byte the capacity
// code (low 4 bits the maximum players, high 4 bits the minimum, 0: the
// maximum is required) (game data).
PC_ASSET_EXTERN(u32, sLinkGroupToActivityAndCapacity, NUM_LINK_GROUP_TYPES);

// The leader's record, kept in its task's data words.
#define LEADER_LIST_PLAYERS 5
struct __attribute__((packed)) WirelessLink_Leader
{
    PcAddr playerList;           // WlxPlayer[5]: entry 0 the leader
    PcAddr incomingPlayerList;   // WlxIncomingPlayerList
    PcAddr playerListBackup;     // WlxPlayer[5]
    u8 state;
    u8 textState;
    u8 delayTimerAfterOk;
    u8 listWindowId;
    u8 bButtonCancelWindowId;
    u8 nPlayerModeWindowId;
    u8 listTaskId;
    u8 playerCount;
    u16 yesNoWindowId;
    u8 listenTaskId;
    u8 activity;
    u8 joinRequestAnswer;
};
static_assert(sizeof(WirelessLink_Leader) <= 16 * sizeof(s16));

// The member's record, kept in its task's data words.
#define GROUP_LIST_PLAYERS WLX_PLAYER_LIST_MAX
struct __attribute__((packed)) WirelessLink_Group
{
    PcAddr playerList;           // WlxPlayerList (16 leaders)
    PcAddr incomingPlayerList;   // WlxIncomingPlayerList
    u8 state;
    u8 textState;
    u8 listWindowId;
    u8 bButtonCancelWindowId;
    u8 playerNameAndIdWindowId;
    u8 listTaskId;
    u8 leaderId;
    u8 listenTaskId;
    bool8 isWonderNews;
    u8 refreshTimer;
    u8 delayBeforePrint;
};
// The status screen's stop word (15) lies beyond the record.
static_assert(sizeof(WirelessLink_Group) <= 15 * sizeof(s16));

// The record of the machine that runs (leader, member or listening task).
extern void *sWirelessLinkMain;
extern WirelessLink_Leader *sLeader;
extern WirelessLink_Group *sGroup;

// Leader states.
enum
{
    LL_STATE_INIT = 0,
    LL_STATE_INIT2 = 3,
    LL_STATE_GET_AWAITING_PLAYERS_TEXT,
    LL_STATE_PRINT_AWAITING_PLAYERS,
    LL_STATE_AWAIT_PLAYERS,
    LL_STATE_ACCEPT_NEW_MEMBER_PROMPT,
    LL_STATE_WAIT_DISCONNECT_CHILD = 9,
    LL_STATE_MEMBER_LEFT,
    LL_STATE_ACCEPT_NEW_MEMBER_PROMPT_HANDLE_INPUT,
    LL_STATE_UPDATE_AFTER_JOIN_REQUEST,
    LL_STATE_ACCEPTED_FINAL_MEMBER,
    LL_STATE_WAIT_AND_CONFIRM_MEMBERS,
    LL_STATE_MEMBERS_OK_PROMPT,
    LL_STATE_MEMBERS_OK_PROMPT_HANDLE_INPUT,
    LL_STATE_CONFIRMED_MEMBERS,
    LL_STATE_FINAL_MEMBER_CHECK,
    LL_STATE_CANCEL_PROMPT,
    LL_STATE_CANCEL_PROMPT_HANDLE_INPUT,
    LL_STATE_SHUTDOWN_AND_RETRY,
    LL_STATE_RETRY,
    LL_STATE_SHUTDOWN_AND_FAIL,
    LL_STATE_FAILED,
    LL_STATE_TRY_START_ACTIVITY = 26,
    LL_STATE_MEMBER_DISCONNECTED = 29,
    LL_STATE_CANCEL_WITH_MSG,
};

// Member states.
enum
{
    LG_STATE_INIT,
    LG_STATE_CHOOSE_LEADER_MSG,
    LG_STATE_INIT_WINDOWS,
    LG_STATE_CHOOSE_LEADER_HANDLE_INPUT,
    LG_STATE_ASK_JOIN_GROUP = 5,
    LG_STATE_MAIN,
    LG_STATE_ASK_LEAVE_GROUP,
    LG_STATE_ASK_LEAVE_GROUP_HANDLE_INPUT,
    LG_STATE_WAIT_LEAVE_GROUP,
    LG_STATE_CANCEL_CHOOSE_LEADER,
    LG_STATE_CANCELED,
    LG_STATE_WLX_ERROR,
    LG_STATE_WLX_ERROR_SHUTDOWN,
    LG_STATE_DISCONNECTED,
    LG_STATE_RETRY_CONNECTION,
    LG_STATE_TRADE_NOT_READY = 18,
    LG_STATE_TRADE_NOT_READY_RETRY,
    LG_STATE_READY_START_ACTIVITY,
    LG_STATE_START_ACTIVITY,
    LG_STATE_SHUTDOWN = 23,
};

// gSpecialVar_Result of the group machines.
#define LINK_GROUP_RESULT_STARTED 1
#define LINK_GROUP_RESULT_CANCELLED 5
#define LINK_GROUP_RESULT_FAILED 6
#define LINK_GROUP_RESULT_RETRY 8

// Specials 363 and 364 (declared in union_room.h for the specials table).
void Task_TryBecomeLinkLeader(u8 taskId);
void Task_TryJoinLinkGroup(u8 taskId);

// The listening task: every frame the four partner slots into the incoming
// list (data words 0-1), filtered by the accepted-activities index (word 2).
#define LISTEN_TASK_LIST 0
#define LISTEN_TASK_INDEX 2
u8 CreateTask_ListenForCompatiblePartners(WlxIncomingPlayerList *list, u8 activityIndex);
void Task_ListenForCompatiblePartners(u8 taskId);

// The listening task's data word that stops it: the status screen writes
// 0xFF there.
#define LISTEN_TASK_STOP_WORD 15

// Starts the wireless status screen's search: a member-side search whose
// 16-entry player list is named by its data words 0-1 once allocated (zero
// before); it ends once its word 15 holds 0xFF.
u8 CreateTask_ListenToWireless(void);
void Task_ListenToWireless(u8 taskId);

// --- Steps shared with the gift exchange ---
// 0 nothing, 1 a candidate is waiting, 2 somebody left.
u8 LeaderUpdateGroupMembership(WlxPlayer *players, WlxIncomingPlayer *incoming);
// Moves the present entries to the front; the first unanswered candidate's
// index, or the number of present entries.
u8 LeaderPrunePlayerList(WlxPlayer *players, WlxPlayer *backup);
// PLIST_NONE, PLIST_NEW_PLAYER or PLIST_RECENT_UPDATE.
u8 GetNewLeaderCandidate(WlxPlayer *players, WlxIncomingPlayer *incoming);
// 0 may trade, 1 the trainer is too far, 2 the trainers are not ready yet.
u8 IsTryingToTradeAcrossVersionTooSoon(const WlxPlayer *leader, u8 activity);
// The player-count window's text for a capacity code and player count; null
// (a blank window) for a code the window does not know.
const u8 *GetNumPlayersWaitingForText(u8 capacityCode, u32 playerCount);
// The capacity code with each player count above five read as five.
u8 BoundedGroupSize(u8 code);

// --- The wireless gift exchange ---
// The tasks the gift screen creates (declared in union_room.h): sending as a
// one-member leader, receiving from a friend as a member, and receiving from
// the gift kiosk. Each clears gSpecialVar_Result, which holds 5 once the task
// failed or was cancelled; on success it ends with the link open.
void Task_SendMysteryGift(u8 taskId);
void Task_CardOrNewsWithFriend(u8 taskId);
void Task_CardOrNewsOverWireless(u8 taskId);
// The kiosk's listening task: every frame the four partner slots that hold
// a gift kiosk into the incoming list (data words 0-1), with no activity
// filter; word 2 holds the link group.
u8 CreateTask_ListenForGiftKiosk(WlxIncomingPlayerList *list, u8 linkGroup);
void Task_ListenForGiftKiosk(u8 taskId);
// Whether a beacon offers the gift of the link group: 7 a card, 8 news,
// any other FALSE.
bool8 HasWonderCardOrNewsByLinkGroup(const WlxGameData *gameData, u8 linkGroup);

// --- Texts (game data), UR_TEXT_CAPACITY bytes per form ---
#define LINK_GROUP_TEXTS(X)                                                              \
    X(gTexts_UR_PlayersNeededOrMode, 20)   /* [code 2, 4, 0x25, 0x35][count - 1] */     \
    X(sText_ActivityName, 23)              /* by activity */                            \
    X(sText_AwaitingCommunication, 1)                                                   \
    X(sText_AwaitingLinkPressStart, 1)                                                  \
    X(sText_AcceptNewMember, 3)            /* two-player, group, sharing */             \
    X(sText_MemberUnavailable, 2)          /* member, other trainer */                  \
    X(sText_OkSentTo, 1)                                                                \
    X(sText_AreTheseMembersOk, 1)                                                       \
    X(sText_CancelModeWithMembers, 1)                                                   \
    X(sText_ModeWillBeCancelled, 1)                                                     \
    X(sText_BCancel, 1)                                                                 \
    X(sText_ID, 1)                                                                      \
    X(sText_ChooseTrainer, 9)              /* by link group */                          \
    X(sText_ChooseJoinCancel, 1)                                                        \
    X(sText_TradeTooSoon, 2)               /* too far, not ready */                     \
    X(sText_AskedToJoin, 2)                /* awaiting response, asked to register */   \
    X(sText_LeaderSentOk, 2)               /* two-player, group */                      \
    X(sText_AwaitingOtherMembers, 1)                                                    \
    X(sText_QuitBeingMember, 1)                                                         \
    X(gTexts_UR_PlayerDisconnected, 13)    /* by wireless status */                     \
    X(sText_GiftFriendLinkDropped, 1)                                                   \
    X(sText_GiftPleaseStartOver, 1)                                                     \
    X(sText_AwaitingPlayersResponse, 1)                                                 \
    X(sText_PlayerSentBackOk, 1)                                                        \
    X(sText_PlayerRepliedNo, 1)                                                         \
    X(sText_SearchingForWirelessSystem, 1)                                              \
    X(sText_AwaitingWirelessSystem, 1)                                                  \
    X(sText_WirelessLinkEstablished, 1)                                                 \
    X(sText_WirelessSearchCancelled, 1)                                                 \
    X(sText_WirelessLinkDropped, 1)                                                     \
    X(sText_NoGiftShared, 2)               /* card, news */

#define LINK_GROUP_TEXT_EXTERN(name, forms) PC_ASSET_EXTERN(u8, name, (forms) * UR_TEXT_CAPACITY);
LINK_GROUP_TEXTS(LINK_GROUP_TEXT_EXTERN)
#undef LINK_GROUP_TEXT_EXTERN
