// Object events on the field world (field_world.h), installed by one setter:
// flat-colour graphics for ids 0, 7, 16 and 97, the object palettes and
// reflection lists, the number tables of object movement, and map A's object
// templates placed at the edges of the view window around kPos.
//
// Graphics (every frame one flat colour):
//   0 and 7  the player characters: 16 x 32, 8 frames of 256 bytes, palette
//            slot 0 (tag 0x1100), animations 0-19 (face, walk, fast, faster,
//            fastest by direction); a walk is frames {a, rest, b, rest}.
//   16       the little boy: as the players with palette slot 1 (0x1104)
//            and a table of its own.
//   97       the boulder: 16 x 16, one frame of 128 bytes, inanimate,
//            palette slot 10 (0x1113), one subsprite table of two pieces.
// Step-animation rows: 0 a table no record uses, 1 the boy's, 2 the
// players'; row 3 ends the list.
//
// Map A's templates (template coordinates, kPos is the player's position):
//   1 boy on the east window edge column (grid kPos.x + 23), row kPos.y
//   2 boy one column further east (grid kPos.x + 24)
//   3 boy on the west window edge (grid kPos.x - 8), south row (kPos.y + 16)
//   4 boy inside the window, hidden while kHiddenFlag is set
//   5 boulder inside the window, flag kBoulderFlag, movement type 2 (ranged)
//   6 cut tree (graphics 95) 5 columns from the west map edge, flag 20
// Cells: metatile 9 is impassable from the east side (behaviour 0x30) and
// metatile 10 a ledge south (0x3B).
#pragma once
#include "field/event_objects.h"
#include "field_world.h"
#include "vnt/types.h"

namespace object_world {

constexpr Coords16 kPos = {5, 6};
constexpr u8 kBoyLocalId = 1;
constexpr u16 kHiddenFlag = 0x40;
constexpr u16 kBoulderFlag = 0x41;
constexpr u16 kTreeFlag = 20;
constexpr s16 kTreeX = 5, kTreeY = 8;
constexpr u8 kTemplateCount = 6;
constexpr u16 kPlayerTag = 0x1100;
constexpr u16 kBoyTag = 0x1104;
constexpr u16 kBoulderTag = 0x1113;
constexpr u16 kFrameBytes = 256;
constexpr u16 kBoulderFrameBytes = 128;
constexpr u8 kWalkFrames = 8;
constexpr u8 kEastBlockedMetatile = 9;
constexpr u8 kLedgeSouthMetatile = 10;

// Colour index of frame f of graphics record r (0 players, 1 boy, 2 boulder).
constexpr u8 FrameColor(u32 r, u32 f)
{
    return (u8)(1 + (r * 5 + f) % 15);
}
// Colour c of object palette list entry i.
constexpr u16 ObjectColor(u32 i, u32 c)
{
    return (u16)(c | (i << 5) | (3 << 10));
}
// The reflection tag of object palette 0x1100 in palette set s.
constexpr u16 PlayerReflectionTag(u32 s)
{
    return s == 2 ? 0x1111 : 0x1101;
}
// The jump arc: entry i of type t.
constexpr s8 JumpY(u32 t, u32 i)
{
    return (s8)(-(s32)(1 + i + 16 * t));
}

// The records' animation tables, for tests that look them up.
PcAddr PlayerAnims();
PcAddr BoyAnims();

// Installs the field world and the object data.
void InstallObjectWorld();
// Map A loaded with the player at `pos`: templates copied into SaveBlock1,
// the grid built, sprites, palettes (set 0), camera and objects reset.
void EnterMapA(Coords16 pos = kPos);

}   // namespace object_world
