// The wireless link layer as the main loop sees it.
#pragma once
#include <cstddef>

#include "link/libwlx_wlx.h"
#include "link/link.h"
#include "link/wlx_link_manager.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Non-zero while a wireless link is active.
extern u8 gWirelessCommType;

void InitWLX(void);
void WlxVSync(void);
void UpdateWirelessStatusIndicatorSprite(void);

// --- The wireless link layer's state ---

#define WLX_PLAYERS 5
#define WLX_PACKET_SIZE 14
#define WLX_FRAME_SIZE (WLX_PLAYERS * WLX_PACKET_SIZE)
#define WLX_PACKET_WORDS 7
#define WLX_RECV_QUEUE_SLOTS 20
#define WLX_SEND_QUEUE_SLOTS 40
#define WLX_BACKUP_QUEUE_SLOTS 2

// Roles.
#define WLX_ROLE_CHILD 0
#define WLX_ROLE_PARENT 1
#define WLX_ROLE_UNION_ROOM 2
#define WLX_ROLE_NONE 0xFF

// Connection states.
#define WLXSTATE_INIT 0
#define WLXSTATE_INIT_END 1
#define WLXSTATE_PARENT_CONNECT 2
#define WLXSTATE_PARENT_CONNECT_END 3
#define WLXSTATE_STOP_MANAGER 4
#define WLXSTATE_STOP_MANAGER_END 5
#define WLXSTATE_CHILD_CONNECT 6
#define WLXSTATE_CHILD_CONNECT_END 7
#define WLXSTATE_UNUSED 8
#define WLXSTATE_RECONNECTED 9
#define WLXSTATE_CONNECTED 10
#define WLXSTATE_CHILD_TRY_JOIN 11
#define WLXSTATE_CHILD_JOINED 12
#define WLXSTATE_UR_PLAYER_EXCHANGE 13
#define WLXSTATE_UR_STOP_MANAGER 14
#define WLXSTATE_UR_STOP_MANAGER_END 15
#define WLXSTATE_UR_FINALIZE 16
#define WLXSTATE_LEADER_READY 17
#define WLXSTATE_LEADER_FINALIZE 18
#define WLXSTATE_RUNNING 20

// Status codes.
#define WLX_STATUS_OK 0
#define WLX_STATUS_FATAL 1
#define WLX_STATUS_CONN_ERROR 2
#define WLX_STATUS_CHILD_SENT 3
#define WLX_STATUS_CHILD_DETECTED 4
#define WLX_STATUS_JOIN_OK 5
#define WLX_STATUS_JOIN_REFUSED 6
#define WLX_STATUS_JOIN_WAITING 7
#define WLX_STATUS_LEAVE_NOTICE 8
#define WLX_STATUS_LEFT 9
#define WLX_STATUS_CHILD_LEAVING 10
#define WLX_STATUS_CHILD_GONE 11
#define WLX_STATUS_JOIN_ACKED 12

// Error bookkeeping.
#define WLX_ERROR_STATE_NONE 0
#define WLX_ERROR_STATE_OCCURRED 1
#define WLX_ERROR_STATE_PROCESSED 2
#define WLX_ERROR_STATE_DISCONNECTING 3
#define WLX_ERROR_STATE_IGNORE 4

#define WLX_DISCONNECT_NONE 0
#define WLX_DISCONNECT_ERROR 1
#define WLX_DISCONNECT_NORMAL 2

// Commands (the high byte of word 0).
#define WLXCMD_PACKET 0x2F00
#define WLXCMD_READY_CLOSE 0x5F00
#define WLXCMD_READY_EXIT_STANDBY 0x6600
#define WLXCMD_PLAYER_IDS 0x7700
#define WLXCMD_PLAYER_IDS_JOIN 0x7800
#define WLXCMD_BLOCK_HEADER 0x8800
#define WLXCMD_BLOCK_CHUNK 0x8900
#define WLXCMD_BLOCK_REQUEST 0xA100
#define WLXCMD_HELD_KEYS 0xBE00
#define WLXCMD_DROP_SLOTS 0xED00
#define WLXCMD_DROP_SLOTS_RELAY 0xEE00

// Detail codes this layer records.
#define WLX_ERROR_QUEUE_FULL 0x7000
#define WLX_ERROR_PARENT_DROPPED 0x8000
#define WLX_ERROR_CHILD_SEQUENCE 0x8100
#define WLX_ERROR_CHILD_DROPPED 0x9000

#define RECV_STATE_READY 0
#define RECV_STATE_RECEIVING 1
#define RECV_STATE_FINISHED 2

struct WlxBlockSend
{
    u16 next;
    u16 count;
    PcAddr payload;
    u32 receivedFlags;
    u32 failedFlags;
    u8 sending;
    u8 owner;
    u8 receiving;
};

struct WlxRecvQueue
{
    u8 slots[WLX_RECV_QUEUE_SLOTS][WLX_FRAME_SIZE];
    vu8 recvSlot;
    vu8 sendSlot;
    vu8 count;
    vu8 full;
};

struct WlxSendQueue
{
    u8 slots[WLX_SEND_QUEUE_SLOTS][WLX_PACKET_SIZE];
    vu8 recvSlot;
    vu8 sendSlot;
    vu8 count;
    vu8 full;
};

struct WlxBackupQueue
{
    u8 slots[WLX_BACKUP_QUEUE_SLOTS][WLX_PACKET_SIZE];
    vu8 recvSlot;
    vu8 sendSlot;
    vu8 count;
};

typedef void (*WlxLinkCallback)(void);

struct WlxManager
{
    WlxLinkCallback callback;
    u16 state;
    u16 errorInfo;
    u8 parentChild;
    u8 playerCount;
    bool8 runParentMain2;
    u16 errorParams[2];
    u8 childRecvBuffer[4][WLX_PACKET_SIZE];
    u8 childSendBuffer[WLX_PACKET_SIZE];
    u8 blockRequestType;
    u8 sendBlockInitDelay;
    bool8 blockReceived[WLX_PLAYERS];
    u8 numBlocksReceived[WLX_PLAYERS];
    u8 idleTaskId;
    u8 searchTaskId;
    WlxBlockSend sendBlock;
    WlxBlockSend recvBlock[WLX_PLAYERS];
    bool8 readyCloseLink[WLX_PLAYERS];
    bool8 readyExitStandby[WLX_PLAYERS];
    vu8 errorState;
    bool8 isShuttingDown;
    u8 linkLossRecoveryState;
    u8 status;
    u16 packet[6];
    u16 resendExitStandbyTimer;
    u16 resendExitStandbyCount;
    u8 childSendCmdId;
    WlxTgtData parent;
    WlxRecvQueue recvQueue;
    WlxSendQueue sendQueue;
    WlxBackupQueue backupQueue;
    vu8 linkRecovered;
    u8 reconnectParentId;
    vu8 childSlot;
    u8 childRecvQueue[WLX_FRAME_SIZE];
    u8 sendStatus;
    u8 recvStatus;
    u8 recvCmds[WLX_PLAYERS][WLX_PACKET_WORDS][2];
    u8 parentId;
    u8 multiplayerId;
    u8 connectParentFailures;
    vu8 childSendCount;
    u8 partnerSendStatuses[4];
    u8 partnerRecvStatuses[4];
    bool8 stopNewConnections;
    u8 parentSendSlot;
    vu8 parentFinished;
    vu8 parentMain2Failed;
    u8 linkPlayerIdx[4];
    u8 parentSlots;
    u8 disconnectSlots;
    u8 disconnectMode;
    u8 nextChildBits;
    u8 newChildQueue;
    u8 acceptSlot_flag;
    bool8 playerExchangeActive;
    u8 incomingChild;
    u8 numChildRecvErrors[4];
    u8 childRecvIds[4];
};

extern WlxManager gWlx;

// The link manager's start parameters and their modifiable copy.
extern const InitializeParametersTag sWlxReqConfigTemplate;
extern InitializeParametersTag sWlxReqConfig;

// Lookup tables (from the asset pack): bits set in a slot mask; the lowest
// slot of a mask; the slot of a one-bit mask; the available-slot setting per
// group size; the chunk masks of a block of n chunks.
PC_ASSET_EXTERN(u8, sPlayerBitsToCount, 16);
PC_ASSET_EXTERN(u8, sPlayerBitsToNewChildIdx, 16);
PC_ASSET_EXTERN(u8, sSlotToLinkPlayerTableId, 9);
PC_ASSET_EXTERN(u8, sAvailSlots, 5);
PC_ASSET_EXTERN(u32, sAllBlocksReceived, 25);

// --- Start-up, reset and the frame steps ---
void InitWLX(void);
u16 InitWLXAPI(void);
void ResetLinkWlxBFLDLayer(void);
bool8 WlxMain1(void);
bool8 WlxMain2(void);
void WlxVSync(void);
void UpdateWirelessStatusIndicatorSprite(void);
void SetLinkPlayerIdsFromSlots(s32 base, s32 add);

// --- Commands ---
void WlxPrepareSendBuffer(u16 command);
void Wlx_SendPacket(const void *data);
void ClearRecvCommands(void);

// --- Held keys ---
void StartSendingKeysToWlx(void);
bool8 IsSendingKeysToWlx(void);
void ClearLinkWlxCallback(void);

// --- Queries and small setters ---
u8 Wlx_GetMultiplayerId(void);
u8 Wlx_GetLinkPlayerCount(void);
u8 Wlx_IsMaster(void);
bool8 IsLinkWlxTaskFinished(void);
void CallWlxFunc(void);
u8 GetWlxSendQueueLength(void);
u8 GetWlxRecvQueueLength(void);
bool8 IsWlxRecvQueueEmpty(void);
bool8 Wlx_IsPlayerExchangeActive(void);
u8 WlxGetStatus(void);
void WlxSetStatus(u8 status, u16 errorInfo);
bool8 WlxHasErrored(void);
bool8 IsWlxRecoveringFromLinkLoss(void);
void WlxSetErrorParams(u16 errorInfo);
void ResetErrorState(void);
void WlxSetIgnoreError(bool8 enable);
void WlxSetNormalDisconnectMode(void);
void LinkWlx_FatalError(void);
u8 Wlx_SetLinkRecovery(bool8 enable);
void Wlx_StopPartnerSearch(void);
void CreateTask_WlxIdle(void);
void DestroyTask_WlxIdle(void);
void WlxReqDisconnectSlot(u8 slots);

// Child: fills the packet the adapter sends this frame (after a recovery the
// last two sent packets first).
void UpdateBackupQueue(void);
// The adapter's frame-end callbacks of the two roles.
void MscCallback_Child(u16 reqCommandId);
void MSCCallback_Parent(u16 reqCommandId);

// --- Queues ---
void WlxRecvQueue_Reset(WlxRecvQueue *queue);
void WlxSendQueue_Reset(WlxSendQueue *queue);
void WlxBackupQueue_Reset(WlxBackupQueue *queue);
void WlxRecvQueue_Enqueue(WlxRecvQueue *queue, u8 *frame);
bool8 WlxRecvQueue_Dequeue(WlxRecvQueue *queue, u8 *out);
void WlxSendQueue_Enqueue(WlxSendQueue *queue, u8 *packet);
bool8 WlxSendQueue_Dequeue(WlxSendQueue *queue, u8 *out);
void WlxBackupQueue_Enqueue(WlxBackupQueue *queue, const u8 *packet);
bool8 WlxBackupQueue_Dequeue(WlxBackupQueue *queue, u8 *out);

// --- Blocks ---
// The block request buffers: one per request index 0-4, all the cable
// layer's send buffer, with their sizes.
#define WLX_BLOCK_REQUESTS 5
// A received block is kept in a 256-byte buffer: at most 24 chunks of 12.
#define WLX_BLOCK_CHUNK_SIZE 12
#define WLX_BLOCK_MAX_CHUNKS 24
bool8 Wlx_InitBlockSend(const void *src, u16 size);
bool8 Wlx_SendBlockRequest(u8 type);
u8 Wlx_GetBlockReceivedStatus(void);
void Wlx_SetBlockReceivedFlag(u8 player);
void Wlx_ResetBlockReceivedFlag(u8 player);
bool8 AreAllPlayersReadyToReceive(void);
bool8 AreAllPlayersFinishedReceiving(void);
// The frame handler's share of blocks and dropped slots: one received
// command of player i. Commands from a peer that no block or drop can hold
// end the link through the error path.
void WlxReceiveBlockCommand(u8 player, const u16 *cmd);
// After player i's command was handled: the parent's report delay.
void WlxAdvanceBlockReport(u8 player);

// --- Barriers ---
void Wlx_SetLinkStandbyCallback(void);
void Wlx_SetCloseLinkCallback(void);
void Task_TryReadyCloseLink(u8 taskId);

// --- Dropping players and closing ---
void SendDisconnectCommand(u8 slots, u8 mode);
void Task_SendDisconnectCommand(u8 taskId);
void Wlx_DisconnectPlayerById(u8 playerIdx);
void RequestDisconnectSlotByTrainerNameAndId(const u8 *name, u16 trainerId);
void StartDisconnectNewChild(void);
void DisconnectNewChild(void);
void ClearSelectedLinkPlayerIds(u8 slots);
void TryDisconnectWlx(void);
void DisconnectWlx(void);

// A frame a peer sent that this layer refuses: said once on stderr, then
// the link ends through the error path.
void WlxRefusePeerFrame(u8 player, const char *what);

// --- Connections ---
#define WLX_SERIAL_THIS_GAME 0x0002
#define WLX_SERIAL_GIFT_DEVICE 0x7F7D

// The union room's activities this layer looks at.
#define WLX_ACTIVITY_GIFT_CARD 0x15
#define WLX_ACTIVITY_GIFT_NEWS 0x16
#define WLX_ACTIVITY_UNION_ROOM 0x40
#define WLX_ACTIVITY_TRADE 0x44
#define WLX_ACTIVITY_CHAT 0x45
#define WLX_ACTIVITY_TALK 0x54

// The error detail of a connection that timed out or found no fitting
// parent, and of the third failed connect in the union room.
#define WLX_ERROR_CONNECT 0x7000
#define WLX_ERROR_CONNECT_FAILED 0x23

// The player list block a leader sends to its members: a magic text, the
// player count and indices and the five link players; sent as 160 bytes,
// kept in 252.
struct WlxSioInfo
{
    u8 magic[15];
    u8 playerCount;
    u8 linkPlayerIdx[4];
    LinkPlayer linkPlayers[WLX_PLAYERS];
    u8 filler[92];
};
static_assert(sizeof(WlxSioInfo) == 252);
static_assert(offsetof(WlxSioInfo, playerCount) == 15 && offsetof(WlxSioInfo, linkPlayers) == 20);
#define WLX_SIO_INFO_SEND_SIZE 160

// The magic text of the player list block (from the asset pack; 14 ASCII
// characters and a zero).
PC_ASSET_EXTERN(u8, sASCII_CritterSioInfo, 15);
// The serial numbers partners may have: this game, the gift device, ended
// by 0xFFFF.
extern const u16 sAcceptedSerialNos[3];

void InitializeWlxLinkManager_LinkLeader(u8 groupMax);
void InitializeWlxLinkManager_JoinGroup(void);
void InitializeWlxLinkManager_EnterUnionRoom(void);
void LinkWlx_CreateConnectionAsParent(void);
void LinkWlx_StopManagerBeforeEnteringChat(void);
void LinkWlx_StopManagerAndFinalizeSlots(void);
bool8 WaitWlxState(bool8 force);
void StopUnionRoomLinkManager(void);
bool8 LmanAcceptSlotFlagIsNotZero(void);
bool8 IsUnionRoomListenTaskActive(void);
void TryConnectToUnionRoomParent(const u8 *name, const struct WlxGameData *gameData, u8 activity);
void CreateTask_WlxReconnectWithParent(const u8 *name, u16 trainerId);

void SendWlxStatusToPartner(u8 status, u16 trainerId, const u8 *name);
u8 WaitSendWlxStatusToPartner(u16 trainerId, const u8 *name);
void SendLeaveGroupNotice(void);
u8 GetJoinGroupStatus(void);
bool8 WlxTryDisconnectLeavingChildren(void);
bool8 HasTrainerLeftPartnersList(u16 trainerId, const u8 *name);
bool8 IsWlxCommunicatingWithAllChildren(void);
void UpdateChildStatuses(void);

// The message handlers of the three roles.
void LinkManagerCB_Parent(u8 msg, u8 paramCount);
void LinkManagerCB_Child(u8 msg, u8 paramCount);
void LinkManagerCB_UnionRoom(u8 msg, u8 paramCount);

void Task_ParentSearchForChildren(u8 taskId);
void Task_ChildSearchForParent(u8 taskId);
void Task_UnionRoomListen(u8 taskId);
void Task_TryConnectToUnionRoomParent(u8 taskId);
void Task_WlxReconnectWithParent(u8 taskId);
void Task_PlayerExchange(u8 taskId);
void Task_PlayerExchangeUpdate(u8 taskId);
void Task_PlayerExchangeChat(u8 taskId);

// Takes a player list block: FALSE (refused, the link ends through the
// error path) for a bad magic, count or index.
bool8 ReceiveWlxLinkPlayers(const u8 *block);
// Takes the block when it starts with the magic text.
void ValidateAndReceiveCritterSioInfo(u8 *buffer);

// Powers the link manager down and ends the search and exchange tasks.
void LinkWlx_Shutdown(void);

// --- The wireless status indicator (link/wireless_status_indicator.h) ---
void LoadWirelessStatusIndicatorSpriteGfx(void);
void CreateWirelessStatusIndicatorSprite(u8 x, u8 y);
void DestroyWirelessStatusIndicatorSprite(void);

// Whether a wireless adapter answers the probe (never on this platform).
u16 IsWirelessAdapterConnected(void);
// Special 366: opens the wireless communication status screen.
u16 ShowWirelessCommunicationScreen(void);

// --- Local game data ---
// The compatibility block: the low 16 bits are flags, the high 16 bits the
// first two bytes of the trainer id.
typedef u32 WlxGameCompatibilityData;
#define WLX_COMPAT_LANGUAGE 0x000F
#define WLX_COMPAT_HAS_NEWS (1u << 4)
#define WLX_COMPAT_HAS_CARD (1u << 5)
#define WLX_COMPAT_UNKNOWN (1u << 6)
#define WLX_COMPAT_CAN_LINK_NATIONALLY (1u << 7)
#define WLX_COMPAT_HAS_NATIONAL_DEX (1u << 8)
#define WLX_COMPAT_GAME_CLEAR (1u << 9)
#define WLX_COMPAT_VERSION_SHIFT 10
#define WLX_COMPAT_VERSION_MASK 0x3C00

// The record every wireless player advertises (its first 13 bytes).
struct __attribute__((packed)) WlxGameData
{
    WlxGameCompatibilityData compatibility;
    u8 partnerInfo[4];
    u16 trade;          // bits 0-9 the offered species, 10-15 the wanted type
    u8 activity;        // bits 0-6 the activity, bit 7 started
    u8 genderLevel;     // bit 0 the gender, bits 1-7 the offered level
    u8 padding;
    u8 unused;
};
static_assert(sizeof(WlxGameData) == 14);
static_assert(offsetof(WlxGameData, trade) == 8 && offsetof(WlxGameData, activity) == 10);
#define WLX_GAME_DATA_SIZE 13
#define WLX_NAME_SIZE 8

static inline u8 WlxActivity(const WlxGameData *d) { return (u8)(d->activity & 0x7F); }
static inline bool8 WlxStartedActivity(const WlxGameData *d) { return (bool8)(d->activity >> 7); }
static inline u16 WlxTradeSpecies(const WlxGameData *d) { return (u16)(d->trade & 0x3FF); }
static inline u8 WlxTradeType(const WlxGameData *d) { return (u8)(d->trade >> 10); }
static inline u8 WlxPlayerGender(const WlxGameData *d) { return (u8)(d->genderLevel & 1); }
static inline u8 WlxTradeLevel(const WlxGameData *d) { return (u8)(d->genderLevel >> 1); }
static inline u16 WlxTrainerId16(const WlxGameData *d) { return (u16)(d->compatibility >> 16); }

extern WlxGameData gHostWlxGameData;
extern u8 gHostWlxUsername[WLX_NAME_SIZE];
WlxGameData *GetHostWlxGameData(void);
void InitHostWlxGameData(WlxGameData *data, u8 activity, bool8 startedActivity, u32 partnerInfo);
void ResetHostWlxGameData(void);
void SetHostWlxGameData(u8 activity, u32 partnerInfo, bool8 startedActivity);
void SetHostWlxWonderFlags(bool8 hasNews, bool8 hasCard);
void SetTradeBoardRegisteredCritterInfo(u32 type, u32 species, u32 level);
void UpdateGameData_GroupLockedIn(bool8 startedActivity);
void UpdateGameData_SetActivity(u8 activity, u32 partnerInfo, bool8 startedActivity);
void SetUnionRoomChatPlayerData(u32 numPlayers);
void CopyHostWlxGameDataAndUsername(WlxGameData *data, u8 *name);

// 8-byte wireless names have no end mark of their own: compared up to an
// end mark or 8 bytes.
bool8 WlxNamesEqual(const u8 *a, const u8 *b);
bool8 IsWlxSerialNumberValid(u16 serialNo);
bool8 Wlx_GetCompatiblePlayerData(WlxGameData *data, u8 *name, u8 idx);
bool8 Wlx_GetGiftKioskPlayerData(WlxGameData *data, u8 *name, u8 idx);
u8 GetPartnerIndexByNameAndTrainerID(const u8 *name, u16 trainerId);
bool8 IsPartnerActivityIncompatible(u16 activity, const WlxGameData *partner);
u8 GetConnectedChildStrength(u8 n);
