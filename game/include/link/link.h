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

// 1 once the other side's link players have been received.
extern u8 gReceivedRemoteLinkPlayers;
// TRUE when more than 2 received link commands are queued.
bool8 IsLinkRecvQueueAtOverworldMax(void);
// Test hook for the queue check, which answers FALSE while no link opens.
void SetLinkRecvQueueAtOverworldMaxForTest(bool8 atMax);
