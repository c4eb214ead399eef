// The cable link layer. Placeholder until the link layer lands: no link is
// ever open.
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
