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

u8 GetMultiplayerId(void)
{
    return 0;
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
