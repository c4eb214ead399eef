// The cable link layer. Placeholder until the link layer lands: no link is
// ever open, so the local player is player 0 of the link records.
#include "link/link.h"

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
