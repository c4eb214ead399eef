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
//
// The screen's own data (InstallRegionMapScreenData) adds: four layers and
// the five windows, the permissions of each type as a test gives them, the
// five 30 x 20 maps (entry i of map r is RegionMapLayoutEntry(r, i)), the
// island rows (150 in region 2, 160 in region 3), fly destinations (88 to
// heal location 1, 100 to the field world's map B), text colours whose
// background colours tell them apart, and a probe that plays keys into a
// running screen and stops it when it leaves.
#pragma once
#include <cstring>
#include <functional>
#include <vector>

#include "constants/characters.h"
#include "emulated_memory.h"
#include "field_world.h"
#include "frontend/fly_map.h"
#include "frontend/region_map.h"
#include "frontend/region_map_overlays.h"
#include "lz77_support.h"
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
#include "pc_asset.h"

namespace orvane_test {

inline u8 kRegionMapNameTown[] = {0xBB, 0xBC, EOS};                // "AB"
PC_GAME_RECORD(kRegionMapNameTown);
inline u8 kRegionMapNameCity[] = {0xC4, 0xBB, 0xBE, EOS};          // "JAD"
PC_GAME_RECORD(kRegionMapNameCity);
inline u8 kRegionMapNameStore[] = {0xBE, 0xBF, 0xCA, 0xCE, EOS};   // "DEPT"
PC_GAME_RECORD(kRegionMapNameStore);
inline u8 kRegionMapNameLong[25];                                  // 24 letters
PC_GAME_RECORD(kRegionMapNameLong);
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
PC_GAME_RECORD(sRegionMapGroupHeader);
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


// --- The screen ---

inline u16 RegionMapLayoutEntry(u8 map, u16 i)
{
    return (u16)(1000 * map + i + 1);
}

// The background colours of the name colour sets.
constexpr u8 kRegionMapWhiteBg = 1, kRegionMapGreenBg = 2, kRegionMapRedBg = 3;

inline void InstallRegionMapScreenData(const bool8 permissions[REGIONMAP_TYPE_COUNT][MAPPERM_COUNT])
{
    InstallRegionMapData();
    for (u8 bg = 0; bg < 4; bg++)
        sRegionMapBgTemplates[bg] = {.bg = bg, .charBaseIndex = bg, .mapBaseIndex = (u8)(28 + bg), .screenSize = 0, .paletteMode = 0, .priority = (u8)(3 - bg), .baseTile = 0};
    sRegionMapWindowTemplates[WIN_MAP_NAME] = {3, 3, 2, 15, 2, 12, 1};
    sRegionMapWindowTemplates[WIN_DUNGEON_NAME] = {3, 3, 4, 15, 2, 12, 31};
    sRegionMapWindowTemplates[WIN_MAP_PREVIEW] = {3, 2, 4, 20, 6, 12, 61};
    sRegionMapWindowTemplates[WIN_TOPBAR_LEFT] = {3, 0, 0, 10, 2, 12, 181};
    sRegionMapWindowTemplates[WIN_TOPBAR_RIGHT] = {3, 18, 0, 12, 2, 12, 201};
    sRegionMapWindowTemplates[REGION_MAP_WINDOW_COUNT] = DUMMY_WIN_TEMPLATE;
    memcpy(sRegionMapPermissions, permissions, sizeof(sRegionMapPermissions));
    static u16 sLayout[REGION_MAP_LAYOUT_SIZE];
    for (u8 map = 0; map < 5; map++)
    {
        for (u16 i = 0; i < REGION_MAP_LAYOUT_SIZE; i++)
            sLayout[i] = RegionMapLayoutEntry(map, i);
        u8 *dest = map < 4 ? sRegionMap_Tilemaps[map] : sRegionMapFrame_Tilemap;
        WriteLz77Literals(sLayout, sizeof(sLayout), dest, REGION_MAP_TILEMAP_CAPACITY);
    }
    memset(sQuenbyMapsecs, MAPSEC_NONE, sizeof(sQuenbyMapsecs));
    sQuenbyMapsecs[1][0] = 150;
    sQuenbyMapsecs[2][0] = 160;
    memset(sMapFlyDestinations, 0, sizeof(sMapFlyDestinations));
    sMapFlyDestinations[88 - MAPSEC_FIRST] = {field_world::kGroup, field_world::kMapA, 1};
    sMapFlyDestinations[100 - MAPSEC_FIRST] = {field_world::kGroup, field_world::kMapB, 0};
    const u8 white[3] = {kRegionMapWhiteBg, 4, 5}, green[3] = {kRegionMapGreenBg, 6, 7}, red[3] = {kRegionMapRedBg, 8, 9};
    memcpy(sRegionMapTextColor_White, white, 3);
    memcpy(sRegionMapTextColor_Green, green, 3);
    memcpy(sRegionMapTextColor_Red, red, 3);
    for (u16 i = 0; i < 80; i++)
        sRegionMap_Pal[i] = (u16)(0x100 + i);
    for (u16 i = 0; i < 16; i++)
        sTopBar_Pal[i] = (u16)(0x200 + i);
    u8 *texts[] = {gText_RegionMap_DPadMove, gText_RegionMap_Space, gText_RegionMap_AButtonGuide,
                   gText_RegionMap_AButtonSwitch, gText_RegionMap_AButtonCancel, gText_RegionMap_AButtonCancel2,
                   gText_RegionMap_AButtonOK, gText_RegionMap_UpDownPick, gText_RegionMap_NoData};
    for (u8 *text : texts)
        memset(text, EOS, REGION_MAP_TEXT_CAPACITY);
}

// Stands the player on a section, on a map of the given type.
inline void StandOnRegionMapSection(u8 mapsec, u8 mapType = 1, s8 mapNum = 0)
{
    StandOnSection(mapsec, mapNum);
    sRegionMapGroupHeader.mapType = mapType;
    gMapHeader = sRegionMapGroupHeader;
}

// Plays keys into a running region map: each press waits until its
// condition holds, and is held for that one frame. The screen's leaving
// through one of `exits` is noted and the scene then idles.
struct RegionMapProbe
{
    struct Press
    {
        std::function<bool()> when;
        u16 keys;
    };
    int frame = 0;
    std::vector<Press> presses;
    size_t next = 0;
    std::vector<MainCallback> exits;
    std::function<void(int)> each;   // runs first in every frame
    MainCallback exitedTo = nullptr;
    int exitFrame = -1;
    std::vector<int> pressFrames;   // the frame of each press
};
inline RegionMapProbe sRegionMapProbe;

inline void CB2_RegionMapIdle() {}

inline void CB1_RegionMapProbe()
{
    RegionMapProbe &p = sRegionMapProbe;
    if (p.exitFrame < 0)
        for (MainCallback exit : p.exits)
            if (gMain.callback2 == exit)
            {
                p.exitedTo = exit;
                p.exitFrame = p.frame;
                SetMainCallback2(CB2_RegionMapIdle);
            }
    if (p.each)
        p.each(p.frame);
    u16 keys = 0;
    if (p.exitFrame < 0 && p.next < p.presses.size() && p.presses[p.next].when())
    {
        keys = p.presses[p.next++].keys;
        p.pressFrames.push_back(p.frame);
    }
    gMain.newKeys = keys;
    gMain.heldKeys = keys;
    gMain.newAndRepeatedKeys = keys;
    p.frame++;
}

// TRUE while the screen's main task waits for the cursor's input.
inline bool RegionMapAwaitsInput()
{
    if (sRegionMap == nullptr || sMapCursor == nullptr || sMapCursor->inputHandler != HandleRegionMapInput)
        return false;
    u8 task = FindTaskIdByFunc(sRegionMap->mainTask);
    if (task == TASK_NONE)
        return false;
    if (sRegionMap->type == REGIONMAP_TYPE_FLY)
        return sFlyMap != nullptr && sFlyMap->state == 4;
    return sRegionMap->mainState == 3;
}

inline MainCallback sRegionMapStartCallback;
inline u8 sRegionMapStartType;
inline void CB2_RegionMapTestExit() {}
// Opens the map of sRegionMapStartType leaving through sRegionMapStartCallback.
inline void CB2_StartRegionMap()
{
    InitRegionMapWithExitCB(sRegionMapStartType, sRegionMapStartCallback);
}

}   // namespace orvane_test
