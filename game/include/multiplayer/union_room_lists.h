// The records of other wireless players the union room and the wireless
// group screens keep in their lists.
#pragma once
#include <cstddef>

#include "link/wireless.h"
#include "vnt/types.h"

// A wireless player as heard: the advertised record and the player's name.
struct WlxPlayerData
{
    WlxGameData data;
    u8 name[WLX_NAME_SIZE];
};
static_assert(sizeof(WlxPlayerData) == 22);

// One entry of a player list. groupScheduledAnim (bits 0-1 of flags):
// 0 empty slot, 1 present, 2 leaving; useRedText is bit 2.
struct WlxPlayer
{
    WlxPlayerData wlx;
    u16 timeoutCounter;   // frames since the player was last heard
    u8 flags;
    u8 newPlayerCountdown;   // updates during which the entry counts as new
    u8 filler[6];
};
static_assert(sizeof(WlxPlayer) == 32);
static_assert(offsetof(WlxPlayer, timeoutCounter) == 22);

#define WLX_PLAYER_ANIM_MASK 0x03
#define WLX_PLAYER_RED_TEXT 0x04

static inline u8 WlxPlayerScheduledAnim(const WlxPlayer *p) { return (u8)(p->flags & WLX_PLAYER_ANIM_MASK); }

// A list of up to 16 players.
#define WLX_PLAYER_LIST_MAX 16
struct WlxPlayerList
{
    WlxPlayer players[WLX_PLAYER_LIST_MAX];
};

// Clears `count` entries: data zero, timeout 255, nothing scheduled.
void ClearWlxPlayerList(WlxPlayer *players, u8 count);
