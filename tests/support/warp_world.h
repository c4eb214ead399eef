// Warp test content on the avatar world (avatar_world.h): door rows with a
// 1x1 and a 1x2 sheet and their frame lists, cells for doors, stairs, a hole,
// an escalator, a waterfall and ash, heal-location rows with their healing
// centres, the fade colours, and tile maps for the field's three layers.
//
// Doors: metatile kSmallDoor (a 1x1 door, normal sound), kTallDoor (a 1x2
// door, sliding sound) and kRowlessDoor (a door behaviour without a row).
// Sheet byte b of frame f is kSheetByte(f): every copied tile tells its
// frame. Palette numbers: small door 1-8, tall door 1-12.
// Frame lists (duration, tile offset): open small (1, 0), (2, 256), (3, 512);
// close small (1, 512), (1, 256), (1, 0xFFFF); open large (2, 0), (2, 256);
// close large (1, 256), (1, 0xFFFF); each ends with duration 0.
//
// Heal locations 1-4 lie on maps (0, 0), (1, 3), (1, 4) and (1, 5); their
// healing centres are (4, 0), (13, 0), (2, 10) and (5, 5), the healers local
// ids 11-14.
#pragma once
#include <array>

#include "avatar_world.h"
#include "overworld/field_door.h"
#include "vnt/types.h"

namespace warp_world {

constexpr u16 kSmallDoor = avatar_world::kFirstFreeMetatile;
constexpr u16 kTallDoor = avatar_world::kFirstFreeMetatile + 1;
constexpr u16 kRowlessDoor = avatar_world::kFirstFreeMetatile + 2;
// Free slots 3 and 4 of the avatar world take the other behaviours.
constexpr u8 kSlotA = 3;
constexpr u8 kSlotB = 4;

constexpr u8 kSheetByte(u32 frame)
{
    return (u8)(0x11 * (frame + 1));
}
constexpr u8 kSmallPalettes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr u8 kTallPalettes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Installs the avatar world and the content above.
void InstallWarpWorld();
// Map A entered with the avatar at grid cell `pos` facing `facing`; the
// tile maps cleared, tasks, palette fade and weather fade idle.
void EnterAt(Coords16 pos, u8 facing);
// A door metatile at grid cell (x, y) with the elevation of the floor.
void PutDoor(s16 x, s16 y, u16 metatile);
// One frame of the field as the overworld runs it: the avatar's state,
// tasks, sprites and the palette fade.
void FieldFrame();
// The eight tile-map entries drawn for the cell at (x, y): the lower layer's
// four, then the upper layer's four.
std::array<u16, 8> CellEntries(s16 x, s16 y);

}   // namespace warp_world
