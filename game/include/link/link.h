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

// The index of the local player among the linked players.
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
