// The cable link layer as the main loop sees it.
#pragma once
#include <cstddef>

#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// A linked player's record; it crosses the link, so its layout is fixed.
struct LinkPlayer
{
    u16 version;
    u16 lp_field_2;
    u32 trainerId;
    u8 name[8];
    u8 progressFlags;
    u8 neverRead;
    u8 progressFlagsCopy;
    u8 gender;
    u32 linkType;
    u16 id;
    u16 language;
};
static_assert(sizeof(LinkPlayer) == 28);
static_assert(offsetof(LinkPlayer, name) == 8);
static_assert(offsetof(LinkPlayer, gender) == 19);
static_assert(offsetof(LinkPlayer, linkType) == 20);
static_assert(offsetof(LinkPlayer, id) == 24);

#define MAX_LINK_PLAYERS 4
#define LINK_PLAYER_RECORDS 5
extern LinkPlayer gLinkPlayers[LINK_PLAYER_RECORDS];

// The index of the local player among the linked players (0-3).
u8 GetMultiplayerId(void);

// --- Command frames and the link state ---
#define CMD_LENGTH 8
#define QUEUE_CAPACITY 50
#define BLOCK_BUFFER_SIZE 256
#define BLOCK_RECV_ROWS 5

#define LINK_STATE_START0 0
#define LINK_STATE_START1 1
#define LINK_STATE_HANDSHAKE 2
#define LINK_STATE_INIT_TIMER 3
#define LINK_STATE_CONN_ESTABLISHED 4

#define QUEUE_FULL_NONE 0
#define QUEUE_FULL_SEND 1
#define QUEUE_FULL_RECV 2
#define LAG_NONE 0
#define LAG_MASTER 1
#define LAG_SLAVE 2

#define LINK_STAT_LOCAL_ID 0x3
#define LINK_STAT_PLAYER_COUNT 0x1C
#define LINK_STAT_PLAYER_COUNT_SHIFT 2
#define LINK_STAT_MASTER 0x20
#define LINK_STAT_CONN_ESTABLISHED 0x40
#define LINK_STAT_RECEIVED_NOTHING 0x100
#define LINK_STAT_UNK_FLAG_9 0xE00
#define LINK_STAT_UNK_FLAG_9_SHIFT 9
#define LINK_STAT_ERRORS 0x7F000
#define LINK_STAT_ERROR_HARDWARE 0x1000
#define LINK_STAT_ERROR_CHECKSUM 0x2000
#define LINK_STAT_ERROR_QUEUE_FULL 0xC000
#define LINK_STAT_ERROR_LAG_MASTER 0x10000
#define LINK_STAT_ERROR_INVALID_ID 0x20000
#define LINK_STAT_ERROR_LAG_SLAVE 0x40000

#define LINKCMD_SEND_LINK_TYPE 0x2222
#define LINKCMD_READY_EXIT_STANDBY 0x2FFE
#define LINKCMD_SEND_HELD_KEYS 0x4444
#define LINKCMD_0x5555 0x5555
#define LINKCMD_0x5566 0x5566
#define LINKCMD_READY_CLOSE_LINK 0x5FFF
#define LINKCMD_0x6666 0x6666
#define LINKCMD_0x7777 0x7777
#define LINKCMD_CONT_BLOCK 0x8888
#define LINKCMD_BLENDER_NO_CRITTERBLOCK_SPACE 0xAAAA
#define LINKCMD_SEND_ITEM 0xAAAB
#define LINKCMD_SEND_BLOCK_REQ 0xCCCC
#define LINKCMD_SEND_HELD_KEYS_2 0xCAFE
#define LINKCMD_INIT_BLOCK 0xBBBB
// Sent over the relay in a frame that has no other command, so that a silent
// partner can be told from an idle one; never passed to the game.
#define LINKCMD_RELAY_KEEP_ALIVE 0x7FFE

// Frames (10 seconds) a relayed link waits for a bundle from a partner
// before it ends as a lost cable does.
#define LINK_SILENCE_FRAMES 600

#define EXCHANGE_NOT_STARTED 0
#define EXCHANGE_COMPLETE 1
#define EXCHANGE_TIMED_OUT 2
#define EXCHANGE_DIFF_SELECTIONS 3
#define EXCHANGE_PLAYER_NOT_READY 4
#define EXCHANGE_PARTNER_NOT_READY 5
#define EXCHANGE_WRONG_NUM_PLAYERS 6

#define BLOCK_REQ_SIZE_NONE 0
#define BLOCK_REQ_SIZE_200 1
#define BLOCK_REQ_SIZE_100 2
#define BLOCK_REQ_SIZE_220 3
#define BLOCK_REQ_SIZE_40 4
#define BLOCK_REQ_COUNT 5

struct SendQueue
{
    u16 data[CMD_LENGTH][QUEUE_CAPACITY];
    u8 pos;
    u8 count;
};

struct RecvQueue
{
    u16 data[MAX_LINK_PLAYERS][CMD_LENGTH][QUEUE_CAPACITY];
    u8 pos;
    u8 count;
};

struct Link
{
    u8 isMaster;
    u8 state;
    u8 localId;
    u8 playerCount;
    u16 tempRecvBuffer[MAX_LINK_PLAYERS];
    bool8 receivedNothing;
    s8 serialIntrCounter;
    bool8 handshakeAsMaster;
    u8 link_field_F;
    bool8 hardwareError;
    bool8 badChecksum;
    u8 queueFull;
    u8 lag;
    u16 checksum;
    u8 sendCmdIndex;
    u8 recvCmdIndex;
    SendQueue sendQueue;
    RecvQueue recvQueue;
};
extern Link gLink;

typedef void (*LinkCallback)(void);

extern u16 gSendCmd[CMD_LENGTH];
// One row per player; the wireless link carries a fifth.
extern u16 gRecvCmds[LINK_PLAYER_RECORDS][CMD_LENGTH];
extern u32 gLinkStatus;
extern u8 gShouldAdvanceLinkState;
extern LinkCallback gLinkCallback;
extern u16 gLinkType;
extern u8 gLastSendQueueCount;
extern u8 gLastRecvQueueCount;
extern u16 gLinkSavedIme;
extern u16 gBlockRequestType;
// The key code StartSendingKeysToLink's callback sends (0: none).
extern u16 gLinkHeldKeys;

// The serial path's handshake words; the slave word's two low bits are 0.
#define SLAVE_HANDSHAKE 0xB9A0
#define MASTER_HANDSHAKE 0x8FFF

// The per-frame link step; TRUE skips this frame's callbacks.
bool8 HandleLinkConnection(void);
u32 LinkMain1(u8 *shouldAdvanceLinkState, u16 *sendCmd, u16 (*recvCmds)[CMD_LENGTH]);
u32 LinkMain2(const u16 *heldKeys);
void BuildSendCmd(u16 command);
void LinkVSync(void);
void Timer3Intr(void);
void SerialCB(void);

void OpenLink(void);
void OpenLinkTimed(void);
void CloseLink(void);
void InitLink(void);
void EnableSerial(void);
// Empty a queue and fill its words with the empty-slot word.
void ResetSendBuffer(void);
void ResetRecvBuffer(void);
void DisableSerial(void);
// The serial port reset the copyright screen runs at boot.
void ResetSerial(void);
void Task_TriggerHandshake(u8 taskId);
void CheckShouldAdvanceLinkState(void);
void SetWirelessCommType1(void);
void SetWirelessCommType0(void);
void SetWirelessCommType0_Internal(void);

// --- Blocks ---
// The exchange block every player sends when a link opens.
struct LinkPlayerBlock
{
    u8 magic1[16];
    LinkPlayer linkPlayer;
    u8 magic2[16];
};
static_assert(sizeof(LinkPlayerBlock) == 60);
static_assert(offsetof(LinkPlayerBlock, magic2) == 44);

struct BlockTransfer
{
    u16 pos;
    u16 size;
    const u8 *src;
    bool8 active;
    u8 multiplayerId;
};

extern u8 gBlockSendBuffer[BLOCK_BUFFER_SIZE];
extern u8 gBlockRecvBuffer[BLOCK_RECV_ROWS][BLOCK_BUFFER_SIZE];
extern u8 gBlockReceivedStatus[MAX_LINK_PLAYERS];
extern BlockTransfer sBlockSend;
extern BlockTransfer sBlockRecv[MAX_LINK_PLAYERS];

// The text both magic fields of an exchange block carry (from the asset
// pack; 15 bytes and a NUL).
PC_ASSET_EXTERN(u8, gLinkMagicText, 16);
// The block sizes of the five request types (from the asset pack).
PC_ASSET_EXTERN(u16, gBlockRequestSizes, BLOCK_REQ_COUNT);

// Starts sending a block to the other players; FALSE (nothing changes)
// while a send is active. A block over BLOCK_BUFFER_SIZE bytes is sent from
// the caller's memory, which must stay unchanged until the send ends. The
// first argument is not used.
bool8 SendBlock(u8 unused, const void *src, u16 size);
bool8 SendBlockRequest(u8 type);
// Bit i: player i's block has arrived.
u8 GetBlockReceivedStatus(void);
void SetBlockReceivedFlag(u8 player);
void ResetBlockReceivedFlags(void);
void ResetBlockReceivedFlag(u8 player);
bool8 IsLinkTaskFinished(void);
void ResetBlockSend(void);

// --- Players ---
extern LinkPlayer gLocalLinkPlayer;
extern LinkPlayerBlock gLocalLinkPlayerBlock;
extern LinkPlayer gSavedLinkPlayers[LINK_PLAYER_RECORDS];
extern u8 gSavedLinkPlayerCount;
extern u8 gSavedMultiplayerId;
// TRUE once every linked player's record has been received.
extern u8 gReceivedRemoteLinkPlayers;
extern u8 gRemoteLinkPlayersNotReceived[MAX_LINK_PLAYERS];

void InitLocalLinkPlayer(void);
void SetLocalLinkPlayerId(u8 slot);
void LocalLinkPlayerToBlock(void);
void LinkPlayerFromBlock(u32 player);
void HandleReceiveRemoteLinkPlayer(u8 player);
bool8 IsLinkPlayerDataExchangeComplete(void);
u8 GetLinkPlayerDataExchangeStatusTimed(int minPlayers, int maxPlayers);
void ResetLinkPlayers(void);
u32 GetLinkPlayerTrainerId(u8 player);
void ConvertLinkPlayerName(LinkPlayer *player);
void SaveLinkPlayers(u8 count);
void CheckLinkPlayersMatchSaved(void);
bool8 DoesLinkPlayerCountMatchSaved(void);
u8 GetSavedPlayerCount(void);
u8 GetSavedMultiplayerId(void);
void ResetLinkPlayerCount(void);
u8 GetSavedLinkPlayerCountAsBitFlags(void);
u8 GetLinkPlayerCountAsBitFlags(void);

// --- Barriers and key sending ---
extern u8 gReadyToExitStandby[MAX_LINK_PLAYERS];
extern u8 gReadyToCloseLink[MAX_LINK_PLAYERS];
extern u16 gReadyCloseLinkType;
extern u16 sReadyCloseLinkAttempts;

// Starts the standby barrier; IsLinkTaskFinished is TRUE once every player
// reached it.
void SetLinkStandbyCallback(void);
void SetCloseLinkCallback(void);
void SetCloseLinkCallbackAndType(u16 type);
void StartSendingKeysToLink(void);
bool8 IsSendingKeysToLink(void);
void ClearLinkCallback(void);
void ClearLinkCallback_2(void);
void SetBerryBlenderLinkCallback(void);
u16 GetBerryBlenderKeySendAttempts(void);
void SendBerryBlenderNoSpaceForCritterblocks(void);

// The held-key code received from each player this frame.
extern u16 gLinkPartnersHeldKeys[MAX_LINK_PLAYERS];

// --- Status and errors ---
u8 GetLinkPlayerCount(void);
u8 GetLinkPlayerCount_2(void);
bool8 IsLinkMaster(void);
// The mask 0xF without this player's bit.
u8 BitmaskAllOtherLinkPlayers(void);
u8 GetSioMultiSI(void);
bool8 IsSioMultiMaster(void);
bool8 IsLinkConnectionEstablished(void);
u8 GetLinkRecvQueueLength(void);
u8 GetCableLinkSendQueueLength(void);
// TRUE when more than 2 received link commands are queued.
bool8 IsLinkRecvQueueAtOverworldMax(void);
void SetSuppressLinkErrorMessage(bool8 suppress);
bool8 HasLinkErrorOccurred(void);

struct LinkErrorInfo
{
    u32 status;
    u8 lastRecvQueueCount;
    u8 lastSendQueueCount;
    bool8 disconnected;
};
extern LinkErrorInfo sLinkErrorBuffer;
extern bool8 gLinkErrorOccurred;
extern bool8 gSuppressLinkErrorMessage;
void SetLinkErrorFromWlx(u32 status, u8 lastSendQueueCount, u8 lastRecvQueueCount, bool8 disconnected);
// Room for each of the link error screen's texts (from the asset pack).
#define LINK_ERROR_TEXT_CAPACITY 128
// The screen's layers, windows (message title, message, button hint, end)
// and text colours (from the asset pack).
PC_ASSET_EXTERN(BgTemplate, sLinkErrorBgTemplates, 2);
PC_ASSET_EXTERN(WindowTemplate, sLinkErrorWindowTemplates, 4);
PC_ASSET_EXTERN(u8, sLinkErrorTextColor, 3);
PC_ASSET_EXTERN(u8, gText_CommErrorEllipsis, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveCloserToLinkPartner, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CommErrorCheckConnections, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ABtnRegistrationCounter, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ABtnTitleScreen, LINK_ERROR_TEXT_CAPACITY);
void CB2_LinkError(void);
void SetLinkDebugValues(u32 seed, u32 flags);

// TRUE once a wireless link's standby or close has finished.
bool8 IsLinkWlxTaskFinished(void);

// --- Refused partner data ---
// A partner's block that the game above the link refuses: one line on
// stderr naming the player and what it sent, then the link error (the link
// closes).
void RefuseLinkPeerData(u8 player, const char *what);
