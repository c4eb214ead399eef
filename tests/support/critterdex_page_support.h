// The creature page and area page on top of the index world: page and area
// window templates, texts, index entries with heights, weights,
// descriptions and size comparisons, footprints, region and island
// pictures, the ellipse, the marker data and the places species live.
#pragma once
#include <cstring>
#include <vector>

#include "area_marker_support.h"
#include "critter/critterdex_area.h"
#include "critter/critterdex_page.h"
#include "critterdex_support.h"
#include "lz77_support.h"
#include "gfx/list_menu.h"
#include "wild_world.h"
#include "party/pic_sprites.h"
#include "script/field_specials.h"

namespace critterdex_page_world {

using critterdex_world::SetText;

constexpr u16 kSpecies = 25;         // height 7, weight 69, area 1
constexpr u16 kNoAreaSpecies = 26;   // found nowhere
constexpr u16 kMapColour = 5;        // every pixel of the region map
constexpr u16 kIslandColour = 6;     // every pixel of each island
constexpr u16 kEllipseColour = 3;
constexpr u8 kRegionMapTop = 3;
constexpr u8 kAreaLabelTop = 14;
constexpr u8 kDescriptionLength = 9;   // "DESC" and a number, ended

// Species s: category "CATs GROUP" (cut at the blank), height 7 and weight
// 69, description "DESC s" stored one after the other, scales 0x100 + s and
// 0x80 + s with offsets s % 8 and 3.
inline void InstallEntries()
{
    memset(gCritterdexEntries, 0, sizeof(gCritterdexEntries));
    memset(gCritterdexDescriptionText, 0, sizeof(gCritterdexDescriptionText));
    for (u16 n = 1; n <= NATIONAL_CRITTERDEX_COUNT; n++)
    {
        CritterdexEntry &e = gCritterdexEntries[n];
        char category[12] = {'C', 'A', 'T', (char)('0' + n % 10), ' ', 'G', 'R', 'O', 'U', 'P', 0};
        SetText(e.categoryName, sizeof(e.categoryName), category);
        e.height = 7;
        e.weight = 69;
        u8 *text = &gCritterdexDescriptionText[n * kDescriptionLength];
        char desc[9] = {'D', 'E', 'S', 'C', ' ', (char)('0' + n / 100 % 10), (char)('0' + n / 10 % 10),
                        (char)('0' + n % 10), 0};
        SetText(text, kDescriptionLength, desc);
        e.description = PcAddrOf(text);
        e.critterScale = (u16)(0x100 + n);
        e.critterOffset = (u16)(n % 8);
        e.trainerScale = (u16)(0x80 + n);
        e.trainerOffset = 3;
    }
}

// Species s leaves footprint rows s, s + 1, ... in its 32 bytes.
inline void InstallFootprints()
{
    for (u16 s = 0; s < FOOTPRINT_SPECIES_COUNT; s++)
        for (u32 i = 0; i < FOOTPRINT_BYTES; i++)
            gCritterFootprintTable[s][i] = (u8)(s + i);
}

inline void InstallPageTemplates()
{
    sWindowTemplate_DexEntry_CritterPic[0] = {2, 19, 3, 8, 8, 9, 1};
    sWindowTemplate_DexEntry_SpeciesStats[0] = {1, 2, 3, 16, 8, 0, 8};
    sWindowTemplate_DexEntry_FlavorText[0] = {1, 0, 11, 30, 7, 0, 136};
    sWindowTemplate_AreaMap_Varda[0] = {2, 15, kRegionMapTop, 13, 8, 0, 1};
    for (u8 j = 0; j < QUENBY_ISLAND_COUNT; j++)
        sAreaMapStructs_QuenbyIslands[j].window = {2, (u8)(1 + 4 * j), 12, 3, 2, 0, (u16)(105 + 6 * j)};
    sWindowTemplate_AreaMap_SpeciesName[0] = {0, 1, 3, 12, 4, 0, 8};
    sWindowTemplate_AreaMap_Size[0] = {0, 1, 8, 10, 2, 0, 56};
    sWindowTemplate_AreaMap_Area[0] = {0, 16, kAreaLabelTop, 10, 2, 0, 76};
    sWindowTemplate_AreaMap_CritterIcon[0] = {0, 14, 3, 4, 4, 10, 96};
    sWindowTemplate_AreaMap_CritterTypes[0] = {0, 1, 6, 8, 2, 11, 112};
}

inline void InstallPageTexts()
{
    DEX_SET_TEXT(gText_Next, "NEXT");
    DEX_SET_TEXT(gText_Cry, "CRY");
    DEX_SET_TEXT(gText_NextDataCancel, "NDC");
    DEX_SET_TEXT(gText_CritterdexCritter, "X");
    DEX_SET_TEXT(gText_HT, "HT");
    DEX_SET_TEXT(gText_WT, "WT");
    DEX_SET_TEXT(gText_Lbs, "LBS");
    DEX_SET_TEXT(gText_Size, "SIZE");
    DEX_SET_TEXT(gText_Area, "AREA");
    DEX_SET_TEXT(gText_AreaUnknown, "UNKNOWN");
    DEX_SET_TEXT(gText_CancelPreviousData, "CPD");
}

// The region map (13 x 8 tiles) all colour kMapColour, each island (3 x 2)
// all kIslandColour, the ellipse all kEllipseColour, the silhouette colours.
inline void InstallAreaGraphics()
{
    static std::vector<u8> map(13 * 8 * 32, kMapColour * 0x11);
    orvane_test::WriteLz77Literals(map.data(), (u32)map.size(), sTilemap_AreaMap_Varda, sizeof(sTilemap_AreaMap_Varda));
    static std::vector<u8> island(3 * 2 * 32, kIslandColour * 0x11);
    u32 written = orvane_test::WriteLz77Literals(island.data(), (u32)island.size(), sAreaMapTiles_QuenbyIslands,
                                                 sizeof(sAreaMapTiles_QuenbyIslands));
    for (u8 j = 0; j < QUENBY_ISLAND_COUNT; j++)
        sAreaMapStructs_QuenbyIslands[j].tiles = PcAddrOf(sAreaMapTiles_QuenbyIslands);
    (void)written;
    memset(sBlitTiles_WideEllipse, kEllipseColour * 0x11, sizeof(sBlitTiles_WideEllipse));
    for (int i = 0; i < 16; i++)
        sPalette_Silhouette[i] = (u16)(0x2000 + i);
    // Type icons 1-3: 32 x 8 pixels of colour 4 from the top of the sheet.
    memset(gMenuInfoElements_Gfx, 0x44, sizeof(gMenuInfoElements_Gfx));
    for (u8 i = 1; i <= 3; i++)
        sMenuInfoIcons[i] = MoveMenuInfoIcon{32, 8, (u16)(4 * (i - 1))};
    sOamData_Normal[0] = OamData{};
    sOamData_Normal[0].size = 3;
}

inline void Install(bool national = false)
{
    critterdex_world::Install(national);
    InstallEntries();
    InstallFootprints();
    InstallPageTemplates();
    InstallPageTexts();
    InstallAreaGraphics();
    orvane_test::InstallAreaMarkerData();
    const u8 areas[] = {1};
    wild_world::SetSpeciesAreas(kSpecies, areas, 1);
    wild_world::SetUnlockedQuenbyAreas(0);
}

// A window's pixel (4 bits) at (x, y).
inline u8 WindowPixel(u8 windowId, u32 x, u32 y)
{
    const Window &w = gWindows[windowId];
    const u8 *tile = w.tileData + ((y / 8) * w.window.width + x / 8) * 32;
    u8 pair = tile[(y % 8) * 4 + (x % 8) / 2];
    return (x & 1) ? pair >> 4 : pair & 0xF;
}

}   // namespace critterdex_page_world
