// The cable link layer. Placeholder until the link layer lands: no link is
// ever open, so the local player is player 0 of the link records.
#include "link/link.h"

#include "constants/characters.h"
#include "gfx/string_util.h"

bool8 HandleLinkConnection(void)
{
    return FALSE;
}

void LinkVSync(void)
{
}

void Timer3Intr(void)
{
}

void SetLinkStandbyCallback(void)
{
}

bool8 IsLinkTaskFinished(void)
{
    return TRUE;
}

LinkPlayer gLinkPlayers[LINK_PLAYER_RECORDS];

static u8 sMultiplayerId;
static u8 sLinkPlayerCount;

u8 GetMultiplayerId(void)
{
    return sMultiplayerId;
}

// --- The held-keys exchange (not built yet: steered by tests) ---

u16 gLinkPartnersHeldKeys[MAX_LINK_PLAYERS];
static bool8 sSendingKeys;
static u8 sRecvQueueLength;
static u8 sSendQueueLength;
static bool8 sCardColored[MAX_LINK_PLAYERS];

bool8 IsSendingKeysToLink(void)
{
    return sSendingKeys;
}

u8 GetLinkRecvQueueLength(void)
{
    return sRecvQueueLength;
}

u8 GetCableLinkSendQueueLength(void)
{
    return sSendQueueLength;
}

bool8 GetSeeingLinkPlayerCardMsg(u8 linkPlayerId)
{
    if (linkPlayerId >= MAX_LINK_PLAYERS)
        return FALSE;
    const u8 *name = gLinkPlayers[linkPlayerId].name;
    u32 n = 0;
    for (; n < sizeof(gLinkPlayers[linkPlayerId].name) && name[n] != EOS; n++)
        gStringVar1[n] = name[n];
    gStringVar1[n] = EOS;
    return sCardColored[linkPlayerId];
}

void SetLinkKeyExchangeForTest(bool8 sendingKeys, u8 recvQueueLength, u8 sendQueueLength)
{
    sSendingKeys = sendingKeys;
    sRecvQueueLength = recvQueueLength;
    sSendQueueLength = sendQueueLength;
}

void SetLinkPlayerCardColoredForTest(u8 linkPlayerId, bool8 colored)
{
    if (linkPlayerId < MAX_LINK_PLAYERS)
        sCardColored[linkPlayerId] = colored;
}

u8 gReceivedRemoteLinkPlayers;
static bool8 sLinkRecvQueueAtOverworldMax;

bool8 IsLinkRecvQueueAtOverworldMax(void)
{
    return sLinkRecvQueueAtOverworldMax;
}

void SetLinkRecvQueueAtOverworldMaxForTest(bool8 atMax)
{
    sLinkRecvQueueAtOverworldMax = atMax;
}

#include "overworld/overworld.h"

u8 gLocalLinkPlayerId;

void CloseLink(void)
{
    FieldPlaceholderCalled("CloseLink");
}

void ResetSerial(void)
{
}

void SerialCB(void)
{
}

// --- Link callbacks (not built yet) ---

void ClearLinkCallback_2(void)
{
    FieldPlaceholderCalled("ClearLinkCallback_2");
}

void SetCloseLinkCallback(void)
{
    FieldPlaceholderCalled("SetCloseLinkCallback");
}

void StartSendingKeysToLink(void)
{
    FieldPlaceholderCalled("StartSendingKeysToLink");
}

// --- Block transfer between the link players (stand-in peer) ---

#include <cstring>

u8 gBlockRecvBuffer[MAX_LINK_PLAYERS][BLOCK_BUFFER_SIZE];
LinkBlockSent gLinkBlocksSent[LINK_BLOCKS_RECORDED];
u8 gLinkBlocksSentCount;

struct LinkPeerBlock
{
    u16 size;
    u8 data[BLOCK_BUFFER_SIZE];
};
static LinkPeerBlock sPeerBlocks[MAX_LINK_PLAYERS][LINK_PEER_BLOCKS_QUEUED];
static u8 sPeerBlockHead[MAX_LINK_PLAYERS];
static u8 sPeerBlockCount[MAX_LINK_PLAYERS];
static u8 sBlockReceivedStatus;

u8 GetLinkPlayerCount(void)
{
    return sLinkPlayerCount;
}

u8 GetLinkPlayerCount_2(void)
{
    return sLinkPlayerCount;
}

bool8 IsLinkMaster(void)
{
    return sMultiplayerId == 0;
}

void CheckShouldAdvanceLinkState(void)
{
}

u8 BitmaskAllOtherLinkPlayers(void)
{
    return (u8)(0xF & ~(1u << sMultiplayerId));
}

bool8 SendBlock(u8 mask, const void *data, u16 size)
{
    if (size > BLOCK_BUFFER_SIZE)
        return FALSE;
    if (gLinkBlocksSentCount < LINK_BLOCKS_RECORDED)
    {
        LinkBlockSent &sent = gLinkBlocksSent[gLinkBlocksSentCount];
        sent.mask = mask;
        sent.size = size;
        memcpy(sent.data, data, size);
    }
    if (gLinkBlocksSentCount < 0xFF)
        gLinkBlocksSentCount++;
    memcpy(gBlockRecvBuffer[sMultiplayerId], data, size);
    sBlockReceivedStatus |= 1u << sMultiplayerId;
    for (u8 player = 0; player < sLinkPlayerCount && player < MAX_LINK_PLAYERS; player++)
    {
        if (player == sMultiplayerId || sPeerBlockCount[player] == 0)
            continue;
        const LinkPeerBlock &block = sPeerBlocks[player][sPeerBlockHead[player]];
        memcpy(gBlockRecvBuffer[player], block.data, block.size);
        sPeerBlockHead[player] = (u8)((sPeerBlockHead[player] + 1) % LINK_PEER_BLOCKS_QUEUED);
        sPeerBlockCount[player]--;
        sBlockReceivedStatus |= 1u << player;
    }
    return TRUE;
}

u8 GetBlockReceivedStatus(void)
{
    return sBlockReceivedStatus;
}

void ResetBlockReceivedFlags(void)
{
    sBlockReceivedStatus = 0;
}

void ResetBlockReceivedFlag(u8 player)
{
    if (player < MAX_LINK_PLAYERS)
        sBlockReceivedStatus &= ~(1u << player);
}

bool8 IsLinkWlxTaskFinished(void)
{
    return TRUE;
}

void SetLinkPlayersForTest(u8 count, u8 multiplayerId)
{
    sLinkPlayerCount = count <= MAX_LINK_PLAYERS ? count : MAX_LINK_PLAYERS;
    sMultiplayerId = multiplayerId < MAX_LINK_PLAYERS ? multiplayerId : 0;
    memset(sPeerBlockHead, 0, sizeof(sPeerBlockHead));
    memset(sPeerBlockCount, 0, sizeof(sPeerBlockCount));
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    gLinkBlocksSentCount = 0;
    sBlockReceivedStatus = 0;
}

bool8 QueueLinkPeerBlockForTest(u8 player, const void *data, u16 size)
{
    if (player >= MAX_LINK_PLAYERS || size > BLOCK_BUFFER_SIZE || sPeerBlockCount[player] == LINK_PEER_BLOCKS_QUEUED)
        return FALSE;
    LinkPeerBlock &block = sPeerBlocks[player][(sPeerBlockHead[player] + sPeerBlockCount[player]) % LINK_PEER_BLOCKS_QUEUED];
    block.size = size;
    memset(block.data, 0, sizeof(block.data));
    memcpy(block.data, data, size);
    sPeerBlockCount[player]++;
    return TRUE;
}
