// An ice patch on the avatar world's map A: three thin-ice cells with their
// puzzle coordinates (pairs 0-2 of the ice table; the other six lie off the
// map's floor area, at template (0, 0)) and one cracked-ice cell.
//
//   kThinIce[i] is grid cell (x, y) of ice coordinate i (template x - 7,
//   y - 7 stored); kCrackedIce holds behaviour 0x27.
#pragma once
#include "avatar_world.h"
#include "constants/metatile_behaviors.h"
#include "overworld/field_tasks.h"
#include "vnt/types.h"

namespace ice_patch_world {

constexpr Coords16 kThinIce[3] = {{12, 11}, {13, 11}, {12, 12}};
constexpr Coords16 kCrackedIce = {14, 11};

// Lays the cells (after the avatar has entered) and fills the ice table.
inline void LayIcePatch()
{
    for (u32 i = 0; i < ICE_PUZZLE_COORDS; i++)
        sRimefallCaveIceCoords[i] = IcePuzzleCoord{0, 0};
    for (u32 i = 0; i < 3; i++)
    {
        avatar_world::SetCell(kThinIce[i].x, kThinIce[i].y, 0, MB_THIN_ICE);
        sRimefallCaveIceCoords[i] = IcePuzzleCoord{(u8)(kThinIce[i].x - 7), (u8)(kThinIce[i].y - 7)};
    }
    avatar_world::SetCell(kCrackedIce.x, kCrackedIce.y, 1, MB_CRACKED_ICE);
}

}   // namespace ice_patch_world
