// The union room for the room's tests and benchmark: the avatar world's map
// A entered as map group 0, number 4 (the room's location), with the room's
// eight group positions, their object events (hidden by flags 99-106, graphics
// from variables 0x4010-0x4017), the figures' graphics, the activity lists and
// every room text marked by name and form.
//
//   Positions (map coordinates without the border): kCoords; figures at the
//   offsets kOffsets (leader, east, north, west, south). Characters: local id
//   kFirstLocalId + g. Graphics: male players kMaleGfx, female kFemaleGfx
//   (every trainer id), the figures' graphics 25 drawn as the boy.
//   Texts: form f of text T reads "<tag><f>", the tags in kTextTags order;
//   the trade offer and the card pages carry their placeholders.
#pragma once
#include <string>

#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

namespace union_room_world {

constexpr UnionRoomCoords kCoords[UR_GROUP_POSITIONS] = {{4, 6},  {10, 6},  {16, 6}, {4, 11},
                                                         {10, 11}, {16, 11}, {7, 2},  {13, 2}};
constexpr UnionRoomOffset kOffsets[UR_GROUP_FIGURES] = {{0, 0}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
constexpr u8 kFirstLocalId = 11;
constexpr u8 kMaleGfx = 16;
constexpr u8 kFemaleGfx = 7;

// Each link group's activity (low byte) and capacity code (second byte):
// battles two players, the multi battle four, the jump minigame and berry
// picking two to five, vezev ezida three to five, the gifts two.
constexpr u32 kLinkGroupWords[9] = {0x0201, 0x0202, 0x0403, 0x0204, 0x2509, 0x350A, 0x250B, 0x0215, 0x0216};

// Grid tile (with the border) of figure m of position g.
constexpr Coords16 Tile(u32 g, u32 m)
{
    return {(s16)(kCoords[g].x + kOffsets[m].dx + 7), (s16)(kCoords[g].y + kOffsets[m].dy + 7)};
}

// Installs the avatar world and the room's asset objects (once per test).
void InstallUnionRoomWorld();
// Enters the room with the avatar at grid cell `pos` facing `facing`.
void EnterUnionRoom(Coords16 pos, u8 facing);
// Makes the entered map A the room: its location and object templates (an
// avatar_world::Walk arrangement may call it).
void ArrangeUnionRoom();
// Zeroes every asset object of the room (a pack without the room's data).
void ClearUnionRoomAssets();

// The mark of a text: its tag and form (what gStringVar4 starts with once
// that text was expanded).
std::string Mark(const u8 *text, u32 form = 0);
// gStringVar4 as ASCII (game letters and digits; anything else as '?').
std::string StringVar4();
std::string Ascii(const u8 *text);

// A heard player's record: the beacon of that activity, trainer id, gender
// and name (ASCII, at most 7 letters).
WlxPlayerData Player(u8 activity, u16 trainerId, u8 gender, const char *name);
// Puts `player` on the adapter's partner slot `idx` (this game's serial).
void Hear(u8 idx, const WlxPlayerData &player);
// Clears the adapter's partner slot.
void Silence(u8 idx);

}   // namespace union_room_world
