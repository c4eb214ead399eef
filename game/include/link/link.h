// The cable link layer as the main loop sees it.
#pragma once
#include "vnt/types.h"

// The per-frame link step; TRUE skips this frame's callbacks.
bool8 HandleLinkConnection(void);
void LinkVSync(void);
void Timer3Intr(void);
// Starts the standby exchange; IsLinkTaskFinished is TRUE once both players
// reached this point.
void SetLinkStandbyCallback(void);
bool8 IsLinkTaskFinished(void);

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

// The held-keys exchange of the cable club: the key code received from each
// player this frame, whether the layer sends the local code every frame, and
// the queue lengths the rooms watch. Not built yet: no link is open; the
// test hooks set what the layer would report.
extern u16 gLinkPartnersHeldKeys[MAX_LINK_PLAYERS];
bool8 IsSendingKeysToLink(void);
u8 GetLinkRecvQueueLength(void);
u8 GetCableLinkSendQueueLength(void);
// Buffers the link player's name in string variable 1 (and the card colour
// in string variable 2 when their card has one); TRUE when a colour was
// buffered.
bool8 GetSeeingLinkPlayerCardMsg(u8 linkPlayerId);
void SetLinkKeyExchangeForTest(bool8 sendingKeys, u8 recvQueueLength, u8 sendQueueLength);
void SetLinkPlayerCardColoredForTest(u8 linkPlayerId, bool8 colored);

// 1 once the other side's link players have been received.
extern u8 gReceivedRemoteLinkPlayers;
// TRUE when more than 2 received link commands are queued.
bool8 IsLinkRecvQueueAtOverworldMax(void);
// Test hook for the queue check, which answers FALSE while no link opens.
void SetLinkRecvQueueAtOverworldMaxForTest(bool8 atMax);

// The field's link calls. Not built yet: no link is open; player 0.
extern u8 gLocalLinkPlayerId;
void CloseLink(void);

// The serial port and the cable link's serial interrupt handler. Placeholder
// until the cable link lands: the port stays idle.
void ResetSerial(void);
void SerialCB(void);

// Not built yet: each records its call.
void ClearLinkCallback_2(void);
void SetCloseLinkCallback(void);
void StartSendingKeysToLink(void);

// --- Block transfer between the link players (stand-in peer) ---
// Until the link layer lands, a stand-in peer answers: every block this
// machine sends is recorded and arrives in its own slot of gBlockRecvBuffer
// at once, and each other player's next block fed by a test arrives with
// it. The players are those of SetLinkPlayersForTest (none at first).
#define BLOCK_BUFFER_SIZE 256
#define LINK_BLOCKS_RECORDED 16
#define LINK_PEER_BLOCKS_QUEUED 8
extern u8 gBlockRecvBuffer[MAX_LINK_PLAYERS][BLOCK_BUFFER_SIZE];
struct LinkBlockSent
{
    u8 mask;
    u16 size;
    u8 data[BLOCK_BUFFER_SIZE];
};
extern LinkBlockSent gLinkBlocksSent[LINK_BLOCKS_RECORDED];
extern u8 gLinkBlocksSentCount;   // sends so far; only the first LINK_BLOCKS_RECORDED are kept

u8 GetLinkPlayerCount(void);
u8 GetLinkPlayerCount_2(void);
bool8 IsLinkMaster(void);
void CheckShouldAdvanceLinkState(void);
// The mask 0xF without this player's bit.
u8 BitmaskAllOtherLinkPlayers(void);
// Starts sending a block (at most BLOCK_BUFFER_SIZE bytes) to the players of
// the mask; FALSE (nothing sent) for a larger block.
bool8 SendBlock(u8 mask, const void *data, u16 size);
// Bit i: player i's block has arrived.
u8 GetBlockReceivedStatus(void);
void ResetBlockReceivedFlags(void);
void ResetBlockReceivedFlag(u8 player);
// TRUE once a wireless link's standby or close has finished.
bool8 IsLinkWlxTaskFinished(void);

// Test hooks of the stand-in peer: the players (count, this machine's slot)
// and the blocks each other player sends in turn. Clears the queues, the
// record and the received flags.
void SetLinkPlayersForTest(u8 count, u8 multiplayerId);
// Queues a player's next block; FALSE when the queue is full or the block
// is too large.
bool8 QueueLinkPeerBlockForTest(u8 player, const void *data, u16 size);
