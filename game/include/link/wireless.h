// The wireless link layer as the main loop sees it.
#pragma once
#include "link/libwlx_wlx.h"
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

// --- Blocks, barriers and the player exchange (not built yet) ---
// A block never starts, block and barrier answers stay unset, and a child
// taken into a running link ends its exchange at once.
bool8 Wlx_InitBlockSend(const void *src, u16 size);
bool8 Wlx_SendBlockRequest(u8 type);
u8 Wlx_GetBlockReceivedStatus(void);
void Wlx_SetBlockReceivedFlag(u8 player);
void Wlx_ResetBlockReceivedFlag(u8 player);
void Wlx_SetLinkStandbyCallback(void);
void Wlx_SetCloseLinkCallback(void);
// Powers the link manager down.
void LinkWlx_Shutdown(void);
void Task_PlayerExchangeUpdate(u8 taskId);

// --- The wireless status indicator (link/wireless_status_indicator.h) ---
void LoadWirelessStatusIndicatorSpriteGfx(void);
void CreateWirelessStatusIndicatorSprite(u8 x, u8 y);
void DestroyWirelessStatusIndicatorSprite(void);

// Whether a wireless adapter answers the probe (never on this platform).
u16 IsWirelessAdapterConnected(void);
// Special 366: opens the wireless communication status screen.
u16 ShowWirelessCommunicationScreen(void);

// --- Local game data ---
// The record advertised for this player (its first 13 bytes) and the
// player's name. Only the compatibility word is filled so far.
struct __attribute__((packed)) WlxGameData
{
    u32 compatibility;
    u8 rest[10];
};
static_assert(sizeof(WlxGameData) == 14);
extern WlxGameData gHostWlxGameData;
extern u8 gHostWlxUsername[8];
WlxGameData *GetHostWlxGameData(void);
