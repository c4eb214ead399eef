// A cable-club room on the avatar world's map A (plain floor): two seats
// whose coordinate events hold the addresses of the trade centre's chair
// scripts, a south arrow warp cell, and every room script marked so that a
// test sees which one ran.
//
//   Seats (grid): chair 0 at kChair0, chair 1 at kChair1 (trigger variable
//   0x4000 = 0, any elevation). The exit cell kExit has behaviour 0x65.
//   Players spawn side by side, player i at kFocus + (i, 0) (grid) on every
//   game: the camera focus of the game with local id l is kFocus + (l, 0),
//   the local player's cell.
//   Script marks: running room script n sets flag kRoomScriptFlag + n, n as
//   in RoomScript.
#pragma once
#include "overworld/cable_club.h"
#include "vnt/types.h"

namespace cable_club_room {

constexpr Coords16 kFocus = {17, 15};
constexpr Coords16 kChair0 = {15, 12};
constexpr Coords16 kChair1 = {19, 12};
constexpr Coords16 kExit = {17, 18};
constexpr u16 kRoomScriptFlag = 0x320;

enum RoomScript
{
    SCRIPT_DO_LINK_ROOM_EXIT,
    SCRIPT_TOO_BUSY,
    SCRIPT_READ_CARD,
    SCRIPT_READ_CARD_COLORED,
    SCRIPT_CONFIRM_LEAVE,
    SCRIPT_TERMINATE_LINK,
    SCRIPT_CHAIR0,
    SCRIPT_CHAIR1,
    ROOM_SCRIPT_COUNT,
};

// Installs the avatar world (once per test) and marks the room scripts.
void InstallCableClubRoom();
// Enters map A with the room's cells and events, `players` linked players
// (genders from `genders`, all of this edition) spawned with local id
// `localId`, every state idle and the intercept the idle one.
void EnterCableClubRoom(u8 players, u8 localId, const u8 *genders = nullptr);
// Runs the global script context a few steps; the mark of the script that
// ran, or ROOM_SCRIPT_COUNT when none did (the marks are cleared).
int RanRoomScript();

// A player's position, direction, movement mode and link state.
struct LinkPlayerView
{
    s16 x, y;
    u8 direction, mode, state;
    bool operator==(const LinkPlayerView &) const = default;
};
LinkPlayerView View(u8 linkPlayerId);

}   // namespace cable_club_room
