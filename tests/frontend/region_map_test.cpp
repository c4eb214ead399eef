// The region map screen through the scene harness: the map copied to its
// layer with the switch button only after the island flag, the covered event
// islands and the region the player stands in, the top bar's fill by type,
// closing back to the exit callback with the heap whole, the heap-exhausted
// return to the field, and the screen over zero data.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "font_support.h"
#include "frontend/region_map.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "heap_support.h"
#include "overworld/overworld.h"
#include "region_map_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "pc_asset.h"

using namespace orvane_test;

namespace {

// Permissions by type: switch button, preview, open animation, fly.
const bool8 kPlainPermissions[REGIONMAP_TYPE_COUNT][MAPPERM_COUNT] = {
    {TRUE, TRUE, FALSE, FALSE}, {FALSE, FALSE, TRUE, FALSE}, {FALSE, FALSE, TRUE, TRUE}};

// Background 0's map as video memory holds it (screen block 28).
const u16 *MapLayerInVram()
{
    // A screen block is 0x800 bytes, which is 32 x 32 two-byte entries, so this points 0xE000
    // bytes into video memory. Row r, column c is entry r * 32 + c, while the layouts the tests
    // compare with are only 30 wide.
    return (const u16 *)(gPcVram + 28 * 0x800);
}

// The probe's key presses and its hook have to be filled in before the call, because the whole
// scene runs inside it. Of the probe only the list of exits is written here; the tests then read
// exitedTo.
std::vector<SceneFrame> RunTownMap(u8 type, int frames)
{
    sRegionMapStartType = type;
    sRegionMapStartCallback = CB2_RegionMapTestExit;
    sRegionMapProbe.exits = {CB2_RegionMapTestExit, CB2_ReturnToField};
    SceneOptions scene;
    scene.callback1 = CB1_RegionMapProbe;
    scene.callback2 = CB2_StartRegionMap;
    scene.frames = frames;
    return RunScene(scene);
}

// Starts the heap afresh, so anything allocated before is forgotten, and gives the size of its one
// free block. A block still held after the map closes splits or shortens that space, so comparing
// LargestFreeBlock() with this value finds leaks.
u32 WholeHeap()
{
    InitHeap(gHeap, HEAP_SIZE);
    return LargestFreeBlock();
}

// SetUp runs once for a test, not for each row of its table. The tests that loop over cases
// therefore reset the probe themselves, or the presses and the exit of one row would carry over
// into the next.
class RegionMapScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallRegionMapScreenData(kPlainPermissions);
        StandOnRegionMapSection(88);
        sRegionMapProbe = RegionMapProbe{};
    }
};

// Start moves the cursor round a ring of stops. With the island flag the switch button at 21, 11
// is one of them and the ring has three stops; without it the cursor goes back and forth between
// 21, 13 and 2, 2.
TEST_F(RegionMapScreen, TheSwitchButtonNeedsTheIslandFlagAndEveryRowEndsWithTheMapsFirstEntry)
{
    struct Case
    {
        const char *name;
        bool islandFlag;
        std::vector<std::pair<s16, s16>> snaps;   // the cursor after each Start
    };
    const Case cases[] = {
        {"with the island flag", true, {{21, 11}, {21, 13}, {2, 2}}},
        {"without it", false, {{21, 13}, {2, 2}, {21, 13}}},
    };
    // Measured once ahead of both cases, so the second run has to end with the same free block as
    // the first.
    const u32 whole = WholeHeap();
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sRegionMapProbe = RegionMapProbe{};
        if (c.islandFlag)
            FlagSet(FLAG_ISLAND_MAP_1);
        else
            FlagClear(FLAG_ISLAND_MAP_1);
        std::vector<u16> shown;
        bool permitted = false;
        std::vector<std::pair<s16, s16>> snaps;
        size_t pressesSeen = 0;
        // The hook copies the layer once, on the first frame that waits for input, and afterwards
        // records where the cursor stands after each Start.
        sRegionMapProbe.each = [&](int) {
            if (!RegionMapAwaitsInput())
                return;
            if (shown.empty())
            {
                shown.assign(MapLayerInVram(), MapLayerInVram() + 32 * 20);
                permitted = GetRegionMapPermission(MAPPERM_HAS_SWITCH_BUTTON);
            }
            // A press taken while the cursor still moves stays pending, since pressesSeen is only
            // updated on frames that wait for input. The bound of 3 keeps the closing B out of the
            // list.
            if (sRegionMapProbe.next > pressesSeen && pressesSeen < 3)
                snaps.push_back({sMapCursor->x, sMapCursor->y});
            pressesSeen = sRegionMapProbe.next;
        };
        for (int i = 0; i < 3; i++)
            sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, START_BUTTON});
        // B comes last and closes the map, which the exit and heap checks below depend on.
        sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, B_BUTTON});
        RunTownMap(REGIONMAP_TYPE_NORMAL, 300);

        ASSERT_EQ(shown.size(), 32u * 20);
        EXPECT_EQ(permitted, c.islandFlag);
        bool rowsOk = true, buttonOk = true;
        for (u16 row = 0; row < 20; row++)
            for (u16 col = 0; col < 32; col++)
            {
                // The layout has 30 entries a row and the layer 32, so columns 30 and 31 repeat
                // layout entry 0. Row 1, column 0 is layout entry 30 but layer entry 32.
                u16 want = col < 30 ? RegionMapLayoutEntry(0, (u16)(row * 30 + col)) : RegionMapLayoutEntry(0, 0);
                // The button covers three by three cells. Without the flag they are held to the
                // plain layout like the rest.
                bool onButton = col >= 24 && col < 27 && row >= 14 && row < 17;
                if (onButton && c.islandFlag)
                {
                    // The top four bits select palette 3 and the low bits the tile, with 0x10
                    // tiles from one button row to the next. Row 15, column 25 gives 0xF0 + 0x10 +
                    // 1 = 0x101, so the entry is 0x3101.
                    u16 button = (u16)(0x3000 | (0xF0 + 0x10 * (row - 14) + (col - 24)));
                    buttonOk = buttonOk && shown[row * 32 + col] == button;
                }
                else
                    rowsOk = rowsOk && shown[row * 32 + col] == want;
            }
        EXPECT_TRUE(rowsOk);
        EXPECT_TRUE(buttonOk);
        EXPECT_EQ(snaps, c.snaps);
        EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
        // The three pointers have to be null again after closing, as the heap they pointed into is
        // whole.
        EXPECT_EQ(sRegionMap, nullptr);
        EXPECT_EQ(sMapCursor, nullptr);
        EXPECT_EQ(sMapIcons, nullptr);
        EXPECT_EQ(LargestFreeBlock(), whole);
        EXPECT_TRUE(gExitStairsMovementDisabled);
    }
}

TEST_F(RegionMapScreen, TheEventIslandsStayCoveredUntilTheirFlagsInThePlayersRegion)
{
    struct Case
    {
        const char *name;
        u8 mapsec;
        u8 region;
        u16 flag;
        bool flagSet;
        u8 x, y, w, h;   // the island area
    };
    // The last row looks at the island area of region 2 while the player is in the first region.
    // The flag is clear, yet the plain layout has to show, because covering depends on the
    // player's region as well.
    const Case cases[] = {
        {"region 2, flag clear", 150, REGIONMAP_QUENBY45, FLAG_WORLD_MAP_EVENT_ISLAND_1, false, 13, 11, 3, 2},
        {"region 2, flag set", 150, REGIONMAP_QUENBY45, FLAG_WORLD_MAP_EVENT_ISLAND_1, true, 13, 11, 3, 2},
        {"region 3, flag clear", 160, REGIONMAP_QUENBY67, FLAG_WORLD_MAP_EVENT_ISLAND_2, false, 21, 16, 3, 3},
        {"region 3, flag set", 160, REGIONMAP_QUENBY67, FLAG_WORLD_MAP_EVENT_ISLAND_2, true, 21, 16, 3, 3},
        {"a section no island row lists", 170, REGIONMAP_VARDA, FLAG_WORLD_MAP_EVENT_ISLAND_1, false, 13, 11, 3, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sRegionMapProbe = RegionMapProbe{};
        StandOnRegionMapSection(c.mapsec);
        // Flags outlive a row of the table, so both are cleared before the row sets its own.
        FlagClear(FLAG_WORLD_MAP_EVENT_ISLAND_1);
        FlagClear(FLAG_WORLD_MAP_EVENT_ISLAND_2);
        if (c.flagSet)
            FlagSet(c.flag);
        std::vector<u16> shown;
        // 0xFF stands for not read yet. Both values are taken while the map is open, since its
        // state is gone after closing.
        u8 selected = 0xFF, players = 0xFF;
        sRegionMapProbe.each = [&](int) {
            if (RegionMapAwaitsInput() && shown.empty())
            {
                shown.assign(MapLayerInVram(), MapLayerInVram() + 32 * 20);
                selected = GetSelectedRegionMap();
                players = GetRegionMapPlayerIsOn();
            }
        };
        sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, B_BUTTON});
        RunTownMap(REGIONMAP_TYPE_NORMAL, 200);
        ASSERT_EQ(shown.size(), 32u * 20);
        EXPECT_EQ(selected, c.region);
        EXPECT_EQ(players, c.region);
        bool covered = c.region != REGIONMAP_VARDA && !c.flagSet;
        for (u8 y = c.y; y < c.y + c.h; y++)
            for (u8 x = c.x; x < c.x + c.w; x++)
            {
                // A covered cell holds entry 3 instead of the layout's. For x 13, y 11 the layout
                // index is 11 * 30 + 13 = 343 and the layer index 11 * 32 + 13 = 365.
                u16 want = covered ? 3 : RegionMapLayoutEntry(c.region, (u16)(y * 30 + x));
                EXPECT_EQ(shown[y * 32 + x], want) << (int)x << "," << (int)y;
            }
        // The corner lies outside the islands and shows that the right region's layout was copied,
        // even when the area above is covered.
        EXPECT_EQ(shown[0], RegionMapLayoutEntry(c.region, 0));
    }
}

TEST_F(RegionMapScreen, TheTopBarIsFilledWithColour15WithoutTheOpenAnimationAnd0WithIt)
{
    struct Case
    {
        const char *name;
        u8 type;
        u8 fill;
    };
    // A byte holds two four-bit pixels, so 0xFF is two pixels of colour 15 and 0x00 two of colour
    // 0.
    const Case cases[] = {
        {"town map", REGIONMAP_TYPE_NORMAL, 0xFF},
        {"wall map with the open animation", REGIONMAP_TYPE_WALL, 0x00},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sRegionMapProbe = RegionMapProbe{};
        std::vector<u8> left, right;
        sRegionMapProbe.each = [&](int) {
            if (RegionMapAwaitsInput() && left.empty())
            {
                const Window &l = gWindows[WIN_TOPBAR_LEFT], &r = gWindows[WIN_TOPBAR_RIGHT];
                // A tile of 8 x 8 four-bit pixels takes 32 bytes. The pixels are copied out
                // because the windows are looked at only after the scene has ended.
                left.assign(l.tileData, l.tileData + 32 * l.window.width * l.window.height);
                right.assign(r.tileData, r.tileData + 32 * r.window.width * r.window.height);
            }
        };
        sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, B_BUTTON});
        RunTownMap(c.type, 400);
        // Without this check two empty vectors would compare equal and the test would pass without
        // having seen a window.
        ASSERT_FALSE(left.empty());
        EXPECT_EQ(left, std::vector<u8>(left.size(), c.fill));
        EXPECT_EQ(right, std::vector<u8>(right.size(), c.fill));
        EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
    }
}

TEST_F(RegionMapScreen, DungeonNamesPrintGreenWhenVisitedOrWithoutAFlagAndRedOtherwise)
{
    // Blank glyphs six pixels wide: each letter shows as its background colour.
    memset(sFontNormalLatinGlyphs, 0, sizeof(sFontNormalLatinGlyphs));
    memset(sFontNormalLatinGlyphWidths, 6, sizeof(sFontNormalLatinGlyphWidths));
    FillHalfRowOffsets();
    // Static, because sMapNames goes on holding its address after the test body has ended.
    static u8 sDungeonName[] = {0xBB, 0xBB, 0xBB, EOS};
    PC_GAME_RECORD(sDungeonName);
    struct Case
    {
        const char *name;
        u8 dungeon;
        bool visited;
        u8 colour;
    };
    // Section 126 follows flag 0x8A4, set or cleared below. Section 150 has no flag and counts as
    // visited although the row says it is not.
    const Case cases[] = {
        {"visited", 126, true, kRegionMapGreenBg},
        {"not visited", 126, false, kRegionMapRedBg},
        {"no world-map flag", 150, false, kRegionMapGreenBg},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sRegionMapProbe = RegionMapProbe{};
        // No key moves the cursor in this test, so the dungeon has to lie under the cell where it
        // starts.
        SetMapCell(0, LAYER_DUNGEON, 2, 2, c.dungeon);
        sMapNames[c.dungeon - MAPSEC_FIRST] = PcAddrOf(sDungeonName);
        if (c.visited)
            FlagSet(0x8A4);
        else
            FlagClear(0x8A4);
        int pixel = -1;
        bool boxShown = false;
        sRegionMapProbe.each = [&](int) {
            if (RegionMapAwaitsInput() && pixel < 0)
            {
                pixel = WindowPixel(WIN_DUNGEON_NAME, 13, 4);
                // Bit 14 of DISPCNT switches on hardware window 1, which shows the name box.
                boxShown = (GetGpuReg(REG_OFFSET_DISPCNT) & 0x4000) != 0;
            }
        };
        sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, B_BUTTON});
        SceneOptions scene;
        sRegionMapStartType = REGIONMAP_TYPE_NORMAL;
        sRegionMapStartCallback = CB2_RegionMapTestExit;
        sRegionMapProbe.exits = {CB2_RegionMapTestExit};
        // RunTownMap installs the bare probe as callback 1, so the scene is set up by hand here to
        // set the fonts on each frame ahead of the probe.
        scene.callback1 = [] {
            SetDefaultFontsPointer();
            CB1_RegionMapProbe();
        };
        scene.callback2 = CB2_StartRegionMap;
        scene.frames = 200;
        RunScene(scene);
        EXPECT_EQ(pixel, c.colour);
        EXPECT_TRUE(boxShown);
    }
}

TEST_F(RegionMapScreen, WithoutMemoryTheGameGoesBackToTheField)
{
    InitHeap(gHeap, HEAP_SIZE);
    std::vector<void *> blocks;
    // Takes the largest free block again and again until none is left, so even a small allocation
    // fails afterwards.
    for (u32 size = LargestFreeBlock(); size > 0; size = LargestFreeBlock())
        blocks.push_back(Alloc(size));
    // Cleared first, so that the callback checked below can only come from the call.
    gMain.callback2 = nullptr;
    InitRegionMapWithExitCB(REGIONMAP_TYPE_NORMAL, CB2_RegionMapTestExit);
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    EXPECT_EQ(sRegionMap, nullptr);
    for (void *b : blocks)
        Free(b);
}

TEST_F(RegionMapScreen, OverZeroDataTheMapOpensAndClosesToTheSavedCallback)
{
    field_world::InstallFieldWorld();
    gMapHeader = *FieldWorldHeader(field_world::kMapA);
    memset(sRegionMapBgTemplates, 0, sizeof(sRegionMapBgTemplates));
    memset(sRegionMapWindowTemplates, 0, sizeof(sRegionMapWindowTemplates));
    memset(sRegionMapPermissions, 0, sizeof(sRegionMapPermissions));
    memset(sRegionMap_Tilemaps, 0, sizeof(sRegionMap_Tilemaps));
    memset(sRegionMapFrame_Tilemap, 0, sizeof(sRegionMapFrame_Tilemap));
    memset(sQuenbyMapsecs, 0, sizeof(sQuenbyMapsecs));
    u8(*grids[])[MAP_GRID_HEIGHT][MAP_GRID_WIDTH] = {sRegionMapSections_Varda, sRegionMapSections_Quenby123,
                                                     sRegionMapSections_Quenby45, sRegionMapSections_Quenby67};
    // The array holds pointers, so sizeof cannot give a grid's size; it is spelled out as two
    // layers of height times width.
    for (auto grid : grids)
        memset(grid, 0, sizeof(u8) * 2 * MAP_GRID_HEIGHT * MAP_GRID_WIDTH);
    const u32 whole = WholeHeap();
    sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, B_BUTTON});
    sRegionMapStartType = REGIONMAP_TYPE_NORMAL;
    sRegionMapStartCallback = nullptr;   // the main record's saved callback instead
    sRegionMapProbe.exits = {CB2_RegionMapTestExit};
    SceneOptions scene;
    scene.callback1 = [] {
        // With a null start callback the map leaves through savedCallback, which therefore has to
        // be filled in before B closes it. A value already there is kept.
        if (gMain.savedCallback == nullptr)
            gMain.savedCallback = CB2_RegionMapTestExit;
        CB1_RegionMapProbe();
    };
    scene.callback2 = CB2_StartRegionMap;
    scene.frames = 200;
    RunScene(scene);
    EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
    EXPECT_EQ(sRegionMap, nullptr);
    EXPECT_EQ(LargestFreeBlock(), whole);
}

}   // namespace
