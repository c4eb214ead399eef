// Test content of the region map: small section grids in every region,
// corners and sizes of a few sections, short names, and a screen record of
// the chosen type standing in for the open screen; the field world gives the
// maps the player stands on.
//
//   Region 0 (map layer): town 88 at (2, 2), heal centre 99 at (5, 2),
//       route 101 at (8, 2)-(10, 2), heal centre 100 at (12, 2).
//   Region 0 (dungeon layer): dungeon 126 on town 88's cell, dungeon 127 on
//       heal centre 100's cell, dungeon 141 at (3, 4).
//   Region 2: event island 174 at (6, 6) on the map layer.
//   Region 3: event island 187 at (7, 7).
//   Corners and sizes: 101 at (8, 2), 3 x 1 cells; 102 at (4, 6), 2 x 2;
//       103 with size 0 x 0 at (20, 14); 88 at (2, 2), 1 x 1.
//   Names: 88 "AB", 94 "JAD", 101 a 24-letter name, 94's store "DEPT";
//       every other section has none.
#pragma once
#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "emulated_memory.h"
#include "field_world.h"
#include "frontend/region_map.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"

namespace orvane_test {

inline u8 kRegionMapNameTown[] = {0xBB, 0xBC, EOS};                // "AB"
inline u8 kRegionMapNameCity[] = {0xC4, 0xBB, 0xBE, EOS};          // "JAD"
inline u8 kRegionMapNameStore[] = {0xBE, 0xBF, 0xCA, 0xCE, EOS};   // "DEPT"
inline u8 kRegionMapNameLong[25];                                  // 24 letters
inline RegionMap sRegionMapFixture;

// A name of plain letters, as the game's text.
inline std::vector<u8> RegionMapText(const u8 *text)
{
    std::vector<u8> out;
    for (u32 i = 0; text[i] != EOS; i++)
        out.push_back(text[i]);
    return out;
}

inline void SetMapCell(u8 region, u8 layer, u8 y, u8 x, u8 mapsec)
{
    u8(*grids[])[MAP_GRID_HEIGHT][MAP_GRID_WIDTH] = {sRegionMapSections_Varda, sRegionMapSections_Quenby123,
                                                     sRegionMapSections_Quenby45, sRegionMapSections_Quenby67};
    grids[region][layer][y][x] = mapsec;
}

inline void SetSectionBox(u16 mapsec, u16 x, u16 y, u16 w, u16 h)
{
    sMapSectionTopLeftCorners[mapsec - MAPSEC_FIRST] = {x, y};
    sMapSectionDimensions[mapsec - MAPSEC_FIRST] = {w, h};
}

// Installs the field world, clears every flag and the region map data, and
// installs the grids, boxes and names above and the number tables the
// floor texts use. The screen stays closed.
inline void InstallRegionMapData()
{
    field_world::InstallFieldWorld();
    memset(gSaveBlock1Ptr->flags, 0, sizeof(gSaveBlock1Ptr->flags));
    u8(*grids[])[MAP_GRID_HEIGHT][MAP_GRID_WIDTH] = {sRegionMapSections_Varda, sRegionMapSections_Quenby123,
                                                     sRegionMapSections_Quenby45, sRegionMapSections_Quenby67};
    for (auto grid : grids)
        memset(grid, MAPSEC_NONE, sizeof(u8) * 2 * MAP_GRID_HEIGHT * MAP_GRID_WIDTH);
    memset(sMapSectionTopLeftCorners, 0, sizeof(sMapSectionTopLeftCorners));
    memset(sMapSectionDimensions, 0, sizeof(sMapSectionDimensions));
    memset(sMapNames, 0, sizeof(sMapNames));
    SetMapCell(0, LAYER_MAP, 2, 2, 88);
    SetMapCell(0, LAYER_MAP, 2, 5, 99);
    for (u8 x = 8; x <= 10; x++)
        SetMapCell(0, LAYER_MAP, 2, x, 101);
    SetMapCell(0, LAYER_MAP, 2, 12, 100);
    SetMapCell(0, LAYER_DUNGEON, 2, 2, 126);
    SetMapCell(0, LAYER_DUNGEON, 2, 12, 127);
    SetMapCell(0, LAYER_DUNGEON, 4, 3, 141);
    SetMapCell(2, LAYER_MAP, 6, 6, 174);
    SetMapCell(3, LAYER_MAP, 7, 7, 187);
    SetSectionBox(101, 8, 2, 3, 1);
    SetSectionBox(102, 4, 6, 2, 2);
    SetSectionBox(103, 20, 14, 0, 0);
    SetSectionBox(88, 2, 2, 1, 1);
    for (u32 i = 0; i < 24; i++)
        kRegionMapNameLong[i] = (u8)(0xBB + i);
    kRegionMapNameLong[24] = EOS;
    sMapNames[88 - MAPSEC_FIRST] = PcAddrOf(kRegionMapNameTown);
    sMapNames[94 - MAPSEC_FIRST] = PcAddrOf(kRegionMapNameCity);
    sMapNames[101 - MAPSEC_FIRST] = PcAddrOf(kRegionMapNameLong);
    sMapsecName_JADEFORD_DEPT_ = PcAddrOf(kRegionMapNameStore);
    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    sRegionMap = nullptr;
}

// Stands the screen record in for an open screen of that type with the
// given permissions.
inline void OpenRegionMapFixture(bool8 switchButton, bool8 preview, bool8 openAnim, bool8 fly,
                                 MainCallback savedCallback = nullptr)
{
    memset(&sRegionMapFixture, 0, sizeof(sRegionMapFixture));
    sRegionMapFixture.permissions[MAPPERM_HAS_SWITCH_BUTTON] = switchButton;
    sRegionMapFixture.permissions[MAPPERM_HAS_MAP_PREVIEW] = preview;
    sRegionMapFixture.permissions[MAPPERM_HAS_OPEN_ANIM] = openAnim;
    sRegionMapFixture.permissions[MAPPERM_HAS_FLY_DESTINATIONS] = fly;
    sRegionMapFixture.savedCallback = savedCallback;
    sRegionMap = &sRegionMapFixture;
}

// The header of a field-world map, writable so a test can give it a section
// and a map type.
inline MapHeader *FieldWorldHeader(u8 mapNum)
{
    return const_cast<MapHeader *>(Overworld_GetMapHeaderByGroupAndId(field_world::kGroup, mapNum));
}

// Group 1 of the map groups: 64 maps that all share one header, so the saved
// location can name any map number; the header's section is `mapsec`.
inline MapHeader sRegionMapGroupHeader;
constexpr u8 kRegionMapGroup = 1;
inline void StandOnSection(u8 mapsec, s8 mapNum)
{
    sRegionMapGroupHeader = *FieldWorldHeader(field_world::kMapA);
    sRegionMapGroupHeader.regionMapSectionId = mapsec;
    for (u32 i = 0; i < 64; i++)
        gMapGroupHeaders[512 + i] = PcAddrOf(&sRegionMapGroupHeader);
    gMapGroups[kRegionMapGroup] = PcAddrOf(&gMapGroupHeaders[512]);
    gMapGroupSizes[kRegionMapGroup] = 64;
    gSaveBlock1Ptr->location.mapGroup = kRegionMapGroup;
    gSaveBlock1Ptr->location.mapNum = mapNum;
}

// Sprites, tasks, the heap and the palettes made anew.
inline void ResetRegionMapEngine()
{
    ResetEmulatedMemory(kVideoBlocks);
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    ResetPaletteFade();
    ResetSpriteData();
    FreeAllSpritePalettes();
    memset((void *)&gMain, 0, sizeof(gMain));
}

// Frees what a test made and closes the stand-in screen.
inline void CloseRegionMapFixture()
{
    FreeMapIcons();
    FreePlayerIcon();
    FreeMapCursor();
    sRegionMap = nullptr;
}

}   // namespace orvane_test
