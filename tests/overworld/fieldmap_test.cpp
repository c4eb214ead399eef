// The map grid: margins filled from connections, border and collision
// reads, border ids, camera moves over each edge of the world's maps with
// the saved view shifted, the saved view with crafted positions, the
// widened lookup and tileset loads into palette and video memory.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "field_world.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "window_support.h"

namespace {

using namespace field_world;

constexpr u16 kUndefined = MAPGRID_UNDEFINED;

u16 Cell(u8 map, s32 x, s32 y)
{
    return (u16)(CellId(map, x, y) | (kElevation << MAPGRID_ELEVATION_SHIFT));
}

u16 GridAt(s32 x, s32 y)
{
    return VMap.map[x + VMap.Xsize * y];
}

void EnterMap(u8 map, s16 x, s16 y)
{
    gSaveBlock1Ptr->location = WarpData{kGroup, (s8)map, -1, 0, x, y};
    gSaveBlock1Ptr->pos = Coords16{x, y};
    LoadCurrentMapData();
    InitMapLayoutData(&gMapHeader);
}

class FieldMap : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InitHeap(gHeap, HEAP_SIZE);   // crossings decompress tiles through the heap
        InstallFieldWorld();
        gGlobalFieldTintMode = GLOBAL_FIELD_TINT_NONE;
        EnterMap(kMapA, 5, 5);
    }
};

// --- Margins ---

struct Link
{
    u8 direction;
    s32 offset;
    u8 map;
};

struct Expect
{
    s32 x, y;
    u16 cell;
};

struct MarginCase
{
    const char *name;
    std::vector<Link> links;
    std::vector<Expect> cells;
};

TEST_F(FieldMap, MarginsAfterInitMapLayoutData)
{
    const s32 W = kWidthA, H = kHeightA;
    const MarginCase cases[] = {
        {"no connections", {}, {{0, 0, kUndefined}, {6, 10, kUndefined}, {W + 7, 10, kUndefined}, {10, H + 13, kUndefined}}},
        // West: the connected map's last 7 columns in grid columns 0-6.
        {"west", {{CONNECTION_WEST, 0, kMapB}}, {{0, 7, Cell(kMapB, 5, 0)}, {6, 7, Cell(kMapB, 11, 0)}, {6, 16, Cell(kMapB, 11, 9)}, {6, 17, kUndefined}, {7, 7, Cell(kMapA, 0, 0)}}},
        // East: its first 8 columns from grid column W + 7 on.
        {"east", {{CONNECTION_EAST, 0, kMapB}}, {{W + 7, 7, Cell(kMapB, 0, 0)}, {W + 14, 7, Cell(kMapB, 7, 0)}, {W + 14, 16, Cell(kMapB, 7, 9)}, {W + 6, 7, Cell(kMapA, W - 1, 0)}}},
        // North: its last 7 rows in grid rows 0-6.
        {"north", {{CONNECTION_NORTH, 0, kMapB}}, {{7, 0, Cell(kMapB, 0, 3)}, {7, 6, Cell(kMapB, 0, 9)}, {18, 6, Cell(kMapB, 11, 9)}, {19, 6, kUndefined}}},
        // South: its first 7 rows from grid row H + 7 on.
        {"south", {{CONNECTION_SOUTH, 0, kMapB}}, {{7, H + 7, Cell(kMapB, 0, 0)}, {7, H + 13, Cell(kMapB, 0, 6)}, {18, H + 13, Cell(kMapB, 11, 6)}}},
        // A negative offset beyond the margin starts at connected column -offset - 7.
        {"north, offset -10", {{CONNECTION_NORTH, -10, kMapB}}, {{0, 0, Cell(kMapB, 3, 3)}, {8, 6, Cell(kMapB, 11, 9)}, {9, 6, kUndefined}}},
        {"west, offset -9", {{CONNECTION_WEST, -9, kMapB}}, {{0, 0, Cell(kMapB, 5, 2)}, {6, 7, Cell(kMapB, 11, 9)}, {6, 8, kUndefined}}},
        // The world's own connection: offset -2 east.
        {"east, offset -2", {{CONNECTION_EAST, kOffsetAEastB, kMapB}}, {{W + 7, 5, Cell(kMapB, 0, 0)}, {W + 7, 14, Cell(kMapB, 0, 9)}, {W + 7, 4, kUndefined}, {W + 7, 15, kUndefined}}},
        // Overlapping strips on one edge: the later one wins where they meet.
        {"two north strips", {{CONNECTION_NORTH, 0, kMapB}, {CONNECTION_NORTH, 5, kMapC}}, {{7, 3, Cell(kMapB, 0, 6)}, {11, 3, Cell(kMapB, 4, 6)}, {12, 3, Cell(kMapC, 0, 2)}, {19, 3, Cell(kMapC, 7, 2)}}},
        // Corners stay undefined with all four edges connected.
        {"corners", {{CONNECTION_NORTH, -3, kMapB}, {CONNECTION_SOUTH, 0, kMapB}, {CONNECTION_WEST, 0, kMapB}, {CONNECTION_EAST, 0, kMapB}}, {{0, 0, kUndefined}, {W + 14, 0, kUndefined}, {0, H + 13, kUndefined}, {W + 14, H + 13, kUndefined}, {4, 0, Cell(kMapB, 0, 3)}}},
        // A connected layout smaller than its strip (C is 6 rows high): clamped.
        {"north strip clamped", {{CONNECTION_NORTH, 0, kMapC}}, {{7, 0, kUndefined}, {7, 1, Cell(kMapC, 0, 0)}, {7, 6, Cell(kMapC, 0, 5)}}},
        {"south strip clamped", {{CONNECTION_SOUTH, 0, kMapC}}, {{7, H + 7, Cell(kMapC, 0, 0)}, {7, H + 12, Cell(kMapC, 0, 5)}, {7, H + 13, kUndefined}}},
        // A connection whose map does not exist fills nothing.
        {"missing map", {{CONNECTION_EAST, 0, 9}}, {{W + 7, 7, kUndefined}}},
    };
    for (const MarginCase &c : cases)
    {
        for (size_t i = 0; i < c.links.size(); i++)
            gMapConnectionEntries[10 + i] =
                MapConnection{c.links[i].direction, {0, 0, 0}, (u32)c.links[i].offset, kGroup, c.links[i].map, {0, 0}};
        gMapConnectionLists[0] = MapConnections{(s32)c.links.size(), PcAddrOf(&gMapConnectionEntries[10])};
        EnterMap(kMapA, 5, 5);
        EXPECT_EQ(VMap.Xsize, W + 15) << c.name;
        EXPECT_EQ(VMap.Ysize, H + 14) << c.name;
        EXPECT_EQ(GridAt(7, 7), Cell(kMapA, 0, 0)) << c.name;
        EXPECT_EQ(GridAt(W + 6, H + 6), Cell(kMapA, W - 1, H - 1)) << c.name;
        for (const Expect &e : c.cells)
            EXPECT_EQ(GridAt(e.x, e.y), e.cell) << c.name << " at (" << e.x << ", " << e.y << ")";
    }
}

// --- Reads ---

TEST_F(FieldMap, BorderByGridParityCollisionAndElevation)
{
    // West margin of A is undefined (no west connection); (1, 9) is in the grid.
    struct Case
    {
        s32 x, y;
        u16 border;
    };
    const Case cases[] = {
        {-1, -1, kBorderA[0]},
        {-2, -1, kBorderA[1]},
        {-1, -2, kBorderA[2]},
        {-2, -2, kBorderA[3]},
        {101, 201, kBorderA[0]},
        {100, 201, kBorderA[1]},
        {1, 9, kBorderA[0]},
        {2, 10, kBorderA[3]},
        {-100001, 7, kBorderA[0]},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(MapGridGetMetatileIdAt(c.x, c.y), (u32)(c.border & 0x3FF)) << c.x << ", " << c.y;
        bool inGrid = c.x >= 0 && c.y >= 0 && c.x < VMap.Xsize && c.y < VMap.Ysize;
        EXPECT_EQ(MapGridGetCollisionAt(c.x, c.y), inGrid ? 1 : 3) << c.x << ", " << c.y;
        EXPECT_EQ(MapGridGetElevationAt(c.x, c.y), inGrid ? 0 : (c.border >> 12)) << c.x << ", " << c.y;
    }
    // A map cell: its own id, no collision, its elevation.
    EXPECT_EQ(MapGridGetMetatileIdAt(7 + 3, 7 + 2), CellId(kMapA, 3, 2));
    EXPECT_EQ(MapGridGetCollisionAt(10, 9), 0);
    EXPECT_EQ(MapGridGetElevationAt(10, 9), kElevation);
}

TEST_F(FieldMap, SettersKeepWhatTheyMustAndIgnoreOutsideCells)
{
    MapGridSetMetatileIdAt(10, 9, 0x0C00 | 5);
    EXPECT_EQ(GridAt(10, 9), (kElevation << 12) | 0x0C00 | 5);
    EXPECT_EQ(MapGridGetCollisionAt(10, 9), 3);
    EXPECT_EQ(MapGridGetElevationAt(10, 9), kElevation);
    MapGridSetMetatileImpassabilityAt(10, 9, FALSE);
    EXPECT_EQ(GridAt(10, 9), (kElevation << 12) | 5);
    MapGridSetMetatileImpassabilityAt(10, 9, TRUE);
    EXPECT_EQ(MapGridGetCollisionAt(10, 9), 3);
    MapGridSetMetatileEntryAt(11, 9, 0x1234);
    EXPECT_EQ(GridAt(11, 9), 0x1234);
    std::vector<u16> before(gBackupMapData, gBackupMapData + MAX_MAP_DATA_SIZE);
    for (s32 x : {-1, VMap.Xsize, 100000})
    {
        MapGridSetMetatileIdAt(x, 9, 1);
        MapGridSetMetatileEntryAt(x, 9, 1);
        MapGridSetMetatileImpassabilityAt(x, 9, TRUE);
        MapGridSetMetatileIdAt(9, x, 1);
    }
    EXPECT_EQ(std::vector<u16>(gBackupMapData, gBackupMapData + MAX_MAP_DATA_SIZE), before);
}

TEST_F(FieldMap, MetatileAttributes)
{
    // The door cell: behaviour, layer type and kinds through the masks.
    EXPECT_EQ(MapGridGetMetatileBehaviorAt(12, 12), 0x69u);
    EXPECT_EQ(MapGridGetMetatileLayerTypeAt(12, 12), kMetatileDoor % 3);
    EXPECT_EQ(MapGridGetMetatileAttributeAt(12, 12, METATILE_ATTRIBUTE_TERRAIN), kMetatileDoor % 4);
    EXPECT_EQ(MapGridGetMetatileAttributeAt(12, 12, METATILE_ATTRIBUTE_ENCOUNTER_TYPE), kMetatileDoor % 3);
    u32 word = 0x69 | (3 << 9) | (0u << 24) | (0u << 29);
    EXPECT_EQ(MapGridGetMetatileAttributeAt(12, 12, METATILE_ATTRIBUTES_ALL), word);
    EXPECT_EQ(ExtractMetatileAttribute(0xFFFFFFFF, 9), 0xFFFFFFFFu);
    // Secondary metatiles look in the secondary tileset at id - 640.
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(GetAttributeByMetatileIdAndMapLayout(layout, 641, METATILE_ATTRIBUTE_BEHAVIOR), 0x6Cu);
    EXPECT_EQ(GetAttributeByMetatileIdAndMapLayout(layout, 1024, METATILE_ATTRIBUTE_BEHAVIOR), 0xFFu);
    EXPECT_EQ(GetAttributeByMetatileIdAndMapLayout(layout, 0xFFFF, METATILE_ATTRIBUTES_ALL), 0xFFu);
    // Attributes past their place read 0: the secondary's list starts at the
    // last word of the attribute object, so metatile 641 lies beyond it.
    gTilesets[1].metatileAttributes = PcAddrOf(&gTilesetMetatileAttributes[TILESET_ATTRIBUTES_CAPACITY - 1]);
    gTilesetMetatileAttributes[TILESET_ATTRIBUTES_CAPACITY - 1] = 0x84;
    EXPECT_EQ(GetAttributeByMetatileIdAndMapLayout(layout, 640, METATILE_ATTRIBUTE_BEHAVIOR), 0x84u);
    EXPECT_EQ(GetAttributeByMetatileIdAndMapLayout(layout, 641, METATILE_ATTRIBUTES_ALL), 0u);
    MapGridSetMetatileIdAt(10, 9, 641);
    EXPECT_EQ(MapGridGetMetatileBehaviorAt(10, 9), 0u);
    MapGridSetMetatileIdAt(10, 9, 640);
    EXPECT_EQ(MapGridGetMetatileBehaviorAt(10, 9), 0x84u);
}

TEST_F(FieldMap, BorderIds)
{
    // A has east and north connections, no west or south.
    struct Case
    {
        s32 x, y;
        s32 id;
    };
    const s32 W = kWidthA, H = kHeightA;
    const Case cases[] = {
        {10, 10, 0},
        {7, 7, 0},
        {W + 6, H + 6, 0},
        {W + 7, 8, 4},
        {W + 14, 10, 4},
        {W + 7, 2, -1},
        {3, 10, -1},
        {-1, 10, -1},
        {10, H + 8, -1},
        {8, 3, 2},
        {2, 3, -1},
        {100, 10, 4},
        {10, -1, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetMapBorderIdAt(c.x, c.y), c.id) << c.x << ", " << c.y;
    // With a west connection a negative x is west without the undefined test.
    gMapConnectionFlags.west = 1;
    EXPECT_EQ(GetMapBorderIdAt(-1, 10), 3);
    EXPECT_EQ(GetMapBorderIdAt(3, 10), -1);   // in the grid and undefined
}

// --- Camera moves ---

struct CrossCase
{
    const char *name;
    u8 fromMap;
    s16 x, y;
    s32 dx, dy;
    u8 toMap;
    s16 newX, newY;
    s32 cameraX, cameraY;
    u8 direction;
};

TEST_F(FieldMap, CameraMoveOverEachEdge)
{
    const CrossCase cases[] = {
        {"A east", kMapA, 19, 5, 1, 0, kMapB, 0, 7, 20, -2, CONNECTION_EAST},
        {"A north", kMapA, 5, 0, 0, -1, kMapB, 8, 9, -3, -10, CONNECTION_NORTH},
        {"B west", kMapB, 0, 3, -1, 0, kMapA, 19, 1, -20, 2, CONNECTION_WEST},
        {"B south", kMapB, 4, 9, 0, 1, kMapA, 1, 0, 3, 10, CONNECTION_SOUTH},
    };
    for (const CrossCase &c : cases)
    {
        EnterMap(c.fromMap, c.x, c.y);
        // Mark a cell of the window around the player: saved cell (4, 3).
        u16 mark = 0x3000 | 5;
        MapGridSetMetatileEntryAt(c.x + 4, c.y + 3, mark);
        EXPECT_TRUE(CameraMove(c.dx, c.dy)) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, c.toMap) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->location.warpId, -1) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, c.newX) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, c.newY) << c.name;
        EXPECT_TRUE(gCamera.active) << c.name;
        EXPECT_EQ(gCamera.x, c.cameraX) << c.name;
        EXPECT_EQ(gCamera.y, c.cameraY) << c.name;
        // The saved view moved one cell against the crossing and was used up.
        s32 sx = 4, sy = 3;
        switch (c.direction)
        {
        case CONNECTION_NORTH: sy += 1; break;
        case CONNECTION_SOUTH: sy -= 1; break;
        case CONNECTION_WEST: sx += 1; break;
        case CONNECTION_EAST: sx -= 1; break;
        }
        EXPECT_EQ(GridAt(c.newX + sx, c.newY + sy), mark) << c.name;
        EXPECT_TRUE(SavedMapViewIsEmpty()) << c.name;
    }
}

TEST_F(FieldMap, CameraMoveWithoutACrossingIsAPlainMove)
{
    EXPECT_FALSE(CameraMove(1, 0));
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, 6);
    EXPECT_FALSE(gCamera.active);
    // Into an undefined margin (A's west): plain, the map stays.
    EnterMap(kMapA, 0, 5);
    EXPECT_FALSE(CameraMove(-1, 0));
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, -1);
    EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, kMapA);
    // A filled west margin of B where no connection's span holds the
    // position: no crossing is found, so the move stays plain.
    EnterMap(kMapB, 0, 16);
    ASSERT_EQ(GetMapBorderIdAt(6, 23), CONNECTION_WEST);
    EXPECT_FALSE(CameraMove(-1, 0));
    EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, kMapB);
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, -1);
    EXPECT_TRUE(SavedMapViewIsEmpty());
}

TEST_F(FieldMap, IncomingConnectionSpansAreInclusive)
{
    // A east to B, offset -2: rows 0 to min(16, 10 - 2) = 8.
    EXPECT_NE(GetIncomingConnection(CONNECTION_EAST, 0, 0), nullptr);
    EXPECT_NE(GetIncomingConnection(CONNECTION_EAST, 0, 8), nullptr);
    EXPECT_EQ(GetIncomingConnection(CONNECTION_EAST, 0, 9), nullptr);
    EXPECT_EQ(GetIncomingConnection(CONNECTION_WEST, 0, 3), nullptr);
    EXPECT_TRUE(IsCoordInIncomingConnectingMap(5, 20, 12, 5));
    EXPECT_FALSE(IsCoordInIncomingConnectingMap(4, 20, 12, 5));
    EXPECT_TRUE(IsCoordInIncomingConnectingMap(17, 20, 12, 5));
    EXPECT_FALSE(IsCoordInIncomingConnectingMap(18, 20, 12, 5));
    // The connection whose margin holds a grid position.
    const MapConnection *east = GetMapConnectionAtPos(30, 10);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->direction, CONNECTION_EAST);
    EXPECT_EQ(GetMapConnectionAtPos(30, 1), nullptr);
    EXPECT_EQ(GetMapConnectionAtPos(10, 10), nullptr);
    const MapConnection *north = GetMapConnectionAtPos(10, 3);
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->direction, CONNECTION_NORTH);
}

// --- Saved view ---

TEST_F(FieldMap, SavedViewRoundTripAndCraftedPositions)
{
    gSaveBlock1Ptr->pos = Coords16{5, 5};
    SaveMapView();
    EXPECT_FALSE(SavedMapViewIsEmpty());
    EXPECT_EQ(gSaveBlock2Ptr->mapView[0], GridAt(5, 5));
    EXPECT_EQ(gSaveBlock2Ptr->mapView[14 + 13 * 15], GridAt(19, 18));
    EXPECT_EQ(gSaveBlock2Ptr->mapView[15 * 14], 0);   // cells past the 210 stay clear
    gSaveBlock2Ptr->mapView[3 + 2 * 15] = 0x3000 | 6;
    InitMapFromSavedGame();
    EXPECT_EQ(GridAt(8, 7), 0x3000 | 6);
    EXPECT_TRUE(SavedMapViewIsEmpty());

    // Crafted positions write only the cells inside the grid.
    struct Case
    {
        s16 x, y;
    };
    const Case cases[] = {{30000, 30000}, {-30000, 5}, {-3, -2}, {30, 25}, {5, 32767}};
    for (const Case &c : cases)
    {
        EnterMap(kMapA, 5, 5);
        std::vector<u16> before(gBackupMapData, gBackupMapData + MAX_MAP_DATA_SIZE);
        for (u16 &cell : gSaveBlock2Ptr->mapView)
            cell = 0x1111;
        gSaveBlock1Ptr->pos = Coords16{c.x, c.y};
        LoadSavedMapView();
        for (s32 i = 0; i < MAX_MAP_DATA_SIZE; i++)
        {
            s32 gx = i % VMap.Xsize, gy = i / VMap.Xsize;
            bool inWindow = gy < VMap.Ysize && gx >= c.x && gx < c.x + 15 && gy >= c.y && gy < c.y + 14;
            ASSERT_EQ(gBackupMapData[i], inWindow ? 0x1111 : before[i]) << c.x << ", " << c.y << " cell " << i;
        }
        for (u8 d = 0; d <= 4; d++)
        {
            for (u16 &cell : gSaveBlock2Ptr->mapView)
                cell = 0x1111;
            MoveMapViewToBackup(d);
        }
        SaveMapView();
    }
}

// --- Widened lookup ---

TEST_F(FieldMap, WidenedViewReadsConnectedMapsBeyondTheMargin)
{
    u8 layer = 0xFF;
    // Beyond A's east margin: B's cell (11, 7) (offset -2).
    u16 id = PcFieldViewMetatileIdAt(38, 12, &layer);
    EXPECT_EQ(id, CellId(kMapB, 11, 7));
    EXPECT_EQ(layer, (id % 3));
    // Above the north margin: B's row 0.
    EXPECT_EQ(PcFieldViewMetatileIdAt(10, -3, &layer), CellId(kMapB, 6, 0));
    // Nothing connected there: the border.
    EXPECT_EQ(PcFieldViewMetatileIdAt(-20, 10, &layer), (u16)(kBorderA[3] & 0x3FF));
    EXPECT_EQ(PcFieldViewMetatileIdAt(39, 12, &layer), (u16)(kBorderA[2] & 0x3FF));
    // Inside the grid it is the grid's id.
    EXPECT_EQ(PcFieldViewMetatileIdAt(12, 12, &layer), kMetatileDoor);
    EXPECT_EQ(layer, kMetatileDoor % 3);
}

// --- Tileset loads ---

class TilesetLoads : public FieldMap
{
protected:
    void SetUp() override
    {
        FieldMap::SetUp();
        orvane_test::ResetDisplayEngine();
        ResetBgsAndClearDma3BusyFlags(FALSE);
        BgTemplate layer{};
        layer.bg = 2;
        layer.charBaseIndex = 0;
        layer.mapBaseIndex = 31;
        InitBgsFromTemplates(0, &layer, 1);
        ResetTempTileDataBuffers();
        memset(gPcVram, 0, 0x10000);
        memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
        memset(gPlttBufferFaded, 0, sizeof(gPlttBufferFaded));
    }
    void TearDown() override
    {
        ClearDma3Requests();
        ResetBgs();
    }
    static void RunDma()
    {
        for (int i = 0; i < 64; i++)
            ProcessDma3Requests();
    }
    static u8 TileByte(u32 tile)
    {
        return gPcVram[tile * TILESET_TILE_BYTES];
    }
};

TEST_F(TilesetLoads, PlainPrimaryAndCompressedSecondaryTiles)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    CopyPrimaryTilesetToVram(layout);
    CopySecondaryTilesetToVram(layout);
    RunDma();
    for (u32 m = 0; m < kPrimaryMetatiles; m++)
        EXPECT_EQ(TileByte(m), ((m % 15) + 1) * 0x11) << m;
    for (u32 k = 0; k < kSecondaryMetatiles; k++)
        EXPECT_EQ(TileByte(640 + k), (((640 + k) % 15) + 1) * 0x11) << k;
    EXPECT_FALSE(FreeTempTileDataBuffersIfPossible());

    memset(gPcVram, 0, 0x10000);
    CopyMapTilesetsToVram(layout);
    RunDma();
    EXPECT_EQ(TileByte(1), 0x22);
    EXPECT_EQ(TileByte(641), (((641 % 15) + 1) * 0x11));
    CopyMapTilesetsToVram(nullptr);   // nothing for no layout
}

TEST_F(TilesetLoads, PalettesWithColourZeroBlackAndTints)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    LoadMapTilesetPalettes(layout);
    EXPECT_EQ(gPlttBufferUnfaded[0], RGB_BLACK);
    for (u32 i = 1; i < 112; i++)
        ASSERT_EQ(gPlttBufferUnfaded[i], PrimaryColor(i / 16, i % 16)) << i;
    for (u32 i = 112; i < 208; i++)
        ASSERT_EQ(gPlttBufferUnfaded[i], SecondaryColor(i / 16, i % 16)) << i;
    EXPECT_EQ(gPlttBufferUnfaded[208], 0);
    EXPECT_EQ(memcmp(gPlttBufferFaded, gPlttBufferUnfaded, 208 * 2), 0);

    // Compressed secondary palettes.
    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    LoadTilesetPalette(&gTilesets[2], 112, 192);
    for (u32 i = 112; i < 208; i++)
        ASSERT_EQ(gPlttBufferUnfaded[i], SecondaryColor(i / 16, i % 16)) << i;

    // Grey: every tinted entry has equal channels, the faded copy follows;
    // the black entry stays black.
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_GRAYSCALE;
    LoadMapTilesetPalettes(layout);
    EXPECT_EQ(gPlttBufferUnfaded[0], RGB_BLACK);
    for (u32 i = 1; i < 208; i++)
    {
        u16 c = gPlttBufferUnfaded[i];
        ASSERT_TRUE(GET_R(c) == GET_G(c) && GET_G(c) == GET_B(c)) << i;
        ASSERT_EQ(gPlttBufferFaded[i], c) << i;
    }
    // Tint 0 leaves the faded buffer alone.
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_NONE;
    gPlttBufferFaded[5] = 0x7FFF;
    ApplyGlobalTintToPaletteEntries(0, 16);
    EXPECT_EQ(gPlttBufferFaded[5], 0x7FFF);
    ApplyGlobalTintToPaletteEntries(500, 100);   // stops at the buffer's end
    LoadTilesetPalette(nullptr, 0, 32);
}

TEST_F(TilesetLoads, DataPastItsPlaceIsNotRead)
{
    // Tiles whose place ends early: only what lies inside is copied.
    gTilesets[3] = gTilesets[0];
    gTilesets[3].tiles = PcAddrOf(&gTilesetTiles[TILESET_TILES_CAPACITY - 64]);
    memset(&gTilesetTiles[TILESET_TILES_CAPACITY - 64], 0x77, 64);
    CopyTilesetToVram(&gTilesets[3], NUM_TILES_IN_PRIMARY, 0);
    RunDma();
    EXPECT_EQ(TileByte(0), 0x77);
    EXPECT_EQ(TileByte(1), 0x77);
    EXPECT_EQ(TileByte(2), 0);
    // Palettes likewise.
    gTilesets[3].palettes = PcAddrOf(&gTilesetPalettes[TILESET_PALETTES_CAPACITY - 4]);
    gTilesetPalettes[TILESET_PALETTES_CAPACITY - 1] = 0x1234;
    LoadTilesetPalette(&gTilesets[3], 0, 224);
    EXPECT_EQ(gPlttBufferUnfaded[3], 0x1234);
    EXPECT_EQ(gPlttBufferUnfaded[4], 0);
    // A tileset address that names nothing is skipped.
    gMapLayoutRecords[0].primaryTileset = 0x7FFFFFF0;
    CopyPrimaryTilesetToVram(&gMapLayoutRecords[0]);
    LoadPrimaryTilesetPalette(&gMapLayoutRecords[0]);
}

}   // namespace
