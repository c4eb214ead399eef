// Flat-colour ferry screen graphics and the ferry tables: water tiles of
// colour index 1 (palette 4 colour 1 kWaterColor), every water map entry
// tile 0 with palette 4 (eastward) or tile 1 (westward), the ferry's tiles
// of index 2 and the wake's of index 3 (kFerryColor, kWakeColor in the
// sprite palette); a direction matrix in which trips to a higher port run
// east, and arrival point p at map A (5 + p, 6).
#pragma once
#include <cstring>

#include "field_world.h"
#include "gfx/palette.h"
#include "overworld/field_special_scene.h"

namespace ferry_graphics {

constexpr u16 kWaterColor = RGB(0, 0, 31);
constexpr u16 kFerryColor = RGB(31, 0, 0);
constexpr u16 kWakeColor = RGB(0, 31, 0);

inline void InstallFerryGraphics()
{
    memset(sWaterTiles, 0x11, sizeof(sWaterTiles));
    memset(sWaterPal, 0, sizeof(sWaterPal));
    sWaterPal[1] = kWaterColor;
    for (u32 i = 0; i < FERRY_TILEMAP_ENTRIES; i++)
    {
        sWaterTilemap_EB[i] = 0x4000;
        sWaterTilemap_WB[i] = 0x4001;
    }
    memset(sFerrySpriteTiles, 0x22, sizeof(sFerrySpriteTiles));
    memset(sWakeSpriteTiles, 0x33, sizeof(sWakeSpriteTiles));
    memset(sFerryAndWakePal, 0, sizeof(sFerryAndWakePal));
    sFerryAndWakePal[2] = kFerryColor;
    sFerryAndWakePal[3] = kWakeColor;
    for (u16 origin = 0; origin < FERRY_PORT_COUNT; origin++)
    {
        sTravelDirectionMatrix[origin] = (u16)(0x7FF & ~((2u << origin) - 1));
        sWavehorse[origin] = FerryArrival{field_world::kGroup, field_world::kMapA, (s16)(5 + origin), 6};
    }
}

}   // namespace ferry_graphics
