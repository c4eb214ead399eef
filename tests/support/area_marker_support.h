// Area marker data for the index tests: the seven shapes, a few areas and
// the marker tiles and colours.
#pragma once
#include <cstring>

#include "critter/critterdex_area_markers.h"
#include "lz77_support.h"
#include "pc_addr.h"
#include "wild_world.h"

namespace orvane_test {

// Area 1: a 32 x 32 circle 40 left and 20 up of the sprite's centre;
// area 2: a 16 x 8 bar at (10, 0); area 3 a shape past the seven, area 4 a
// negative shape, area 5 a shape whose subsprite names no place. Every
// shape's subsprite has its shape number as tile offset. The marker tiles
// all have colour 1; no species lives anywhere.
inline bool InstallAreaMarkerData()
{
    Subsprite *shapes[MARKER_SHAPE_COUNT] = {
        sSubsprite_Circular, sSubsprite_SmallHorizontal, sSubsprite_SmallVertical, sSubsprite_MediumHorizontal,
        sSubsprite_MediumVertical, sSubsprite_LargeHorizontal, sSubsprite_LargeVertical};
    for (int i = 0; i < MARKER_SHAPE_COUNT; i++)
    {
        shapes[i][0] = Subsprite{};
        shapes[i][0].x = 99;   // replaced by the area's own place
        shapes[i][0].y = 99;
        shapes[i][0].tileOffset = (u16)i;
        sSubsprites[i] = PcAddrOf(shapes[i]);
    }
    sSubsprite_Circular[0].shape = 0;   // square
    sSubsprite_Circular[0].size = 2;
    sSubsprite_SmallHorizontal[0].shape = 1;   // wide
    sSubsprite_SmallHorizontal[0].size = 0;
    sSubsprite_SmallHorizontal[0].priority = 2;
    sSubsprites[MARKER_MED_V] = 0;
    memset(sAreaMarkers, 0, sizeof(sAreaMarkers));
    sAreaMarkers[1] = AreaMarker{MARKER_CIRCULAR, -40, -20, 0};
    sAreaMarkers[2] = AreaMarker{MARKER_SMALL_H, 10, 0, 0};
    sAreaMarkers[3] = AreaMarker{7, 0, 0, 0};
    sAreaMarkers[4] = AreaMarker{-1, 0, 0, 0};
    sAreaMarkers[5] = AreaMarker{MARKER_MED_V, 0, 0, 0};
    static u8 tiles[AREA_MARKER_TILES_SIZE];
    memset(tiles, 0x11, sizeof(tiles));
    for (int i = 0; i < 16; i++)
        sMarkerPal[i] = (u16)(0x100 + i);
    wild_world::SetSpeciesAreas(0, nullptr, 0);
    return WriteLz77Literals(tiles, sizeof(tiles), (u8 *)sMarkerTiles, sizeof(sMarkerTiles)) != 0;
}

}   // namespace orvane_test
