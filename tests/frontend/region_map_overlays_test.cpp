// The region map's overlays through the scene harness: the switch-map
// menu's entries by the island flags, B returning to the player's own
// region, the dungeon preview's growing and shrinking window, its text at
// the tint's end and the picture it shows, and the edges' opening and
// closing slides.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/map_preview_screen.h"
#include "frontend/region_map_overlays.h"
#include "gfx/gpu_regs.h"
#include "heap_support.h"
#include "region_map_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

using namespace orvane_test;

namespace {

// Permissions of the town map by case: switch button, preview, open
// animation; the other types are unused here.
void InstallWithTownMap(bool8 switchButton, bool8 preview, bool8 openAnim)
{
    const bool8 permissions[REGIONMAP_TYPE_COUNT][MAPPERM_COUNT] = {
        {switchButton, preview, openAnim, FALSE}, {FALSE, FALSE, FALSE, FALSE}, {FALSE, FALSE, FALSE, TRUE}};
    // The rows follow the map types and the columns the permissions, so only the first row, the
    // town map that RunTownMap starts, changes with the arguments. The fourth column is the fly
    // permission, which only the last type has.
    InstallRegionMapScreenData(permissions);
    StandOnRegionMapSection(88);
    // A fresh probe drops the presses, the hook and the recorded exit of an earlier case. Tests
    // must therefore call this function first and fill in presses and each afterwards, or their
    // settings are lost.
    sRegionMapProbe = RegionMapProbe{};
    sRegionMapProbe.exits = {CB2_RegionMapTestExit, CB2_ReturnToField};
}

// Call this last, once the flags, the hook and the presses are in place, because the whole scene
// plays inside RunScene. The frame count has to cover every press and the exit, since the tests
// read exitedTo after it returns.
void RunTownMap(int frames)
{
    sRegionMapStartType = REGIONMAP_TYPE_NORMAL;
    sRegionMapStartCallback = CB2_RegionMapTestExit;
    SceneOptions scene;
    scene.callback1 = CB1_RegionMapProbe;
    scene.callback2 = CB2_StartRegionMap;
    scene.frames = frames;
    RunScene(scene);
}

bool SwitchMenuAwaitsInput()
{
    // The menu's state exists only while the menu is open, so the null check has to come before
    // the read. The same holds for the dimming check below.
    return sSwitchMapMenu != nullptr && sSwitchMapMenu->mainState == 9;
}

bool SwitchMenuDimming()
{
    return sSwitchMapMenu != nullptr && sSwitchMapMenu->mainState == 7;
}

// Four Downs are more than either menu needs, so the test also covers the last entry. With two
// entries the tops are 48 and 80, with four they are 24, 56, 88 and 120; a selection that wrapped
// round would add further tops to the list.
TEST(RegionMapSwitchMenu, TheIslandFlagsGiveTwoEntriesFromRow6OrFourFromRow3)
{
    struct Case
    {
        const char *name;
        bool allIslands;
        u8 maxSelection;
        u16 yOffset;
    };
    const Case cases[] = {
        {"first island map", false, 1, 6},
        {"all island maps", true, 3, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallWithTownMap(TRUE, FALSE, FALSE);
        FlagSet(FLAG_ISLAND_MAP_1);
        if (c.allIslands)
            FlagSet(FLAG_ISLAND_MAP_2);
        // 0xFF is a selection limit that neither case expects, so a menu that never reached its
        // input state fails the comparison below.
        u8 maxSeen = 0, maxSelection = 0xFF;
        u16 yOffset = 0;
        std::vector<u16> tops;   // the highlight's top as window 1 shows it
        sRegionMapProbe.each = [&](int) {
            if (!SwitchMenuAwaitsInput())
                return;
            maxSelection = sSwitchMapMenu->maxSelection;
            yOffset = sSwitchMapMenu->yOffset;
            if (sSwitchMapMenu->currentSelection > maxSeen)
                maxSeen = sSwitchMapMenu->currentSelection;
            u16 top = (u16)(GetGpuReg(REG_OFFSET_WIN1V) >> 8);
            // Only a changed top is recorded, so the list holds one value for each place the
            // highlight took, however many frames it stayed there.
            if (tops.empty() || tops.back() != top)
                tops.push_back(top);
        };
        // Start snaps onto the switch button; A opens the menu.
        sRegionMapProbe.presses = {{RegionMapAwaitsInput, START_BUTTON}, {RegionMapAwaitsInput, A_BUTTON}};
        for (int i = 0; i < 4; i++)
            sRegionMapProbe.presses.push_back({SwitchMenuAwaitsInput, DPAD_DOWN});
        sRegionMapProbe.presses.push_back({SwitchMenuAwaitsInput, B_BUTTON});
        sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, B_BUTTON});
        RunTownMap(600);
        EXPECT_EQ(maxSelection, c.maxSelection);
        EXPECT_EQ(yOffset, c.yOffset);
        EXPECT_EQ(maxSeen, c.maxSelection);
        std::vector<u16> want;
        for (u16 s = 0; s <= c.maxSelection; s++)
            want.push_back((u16)(8 * (c.yOffset + 4 * s)));
        EXPECT_EQ(tops, want);
        EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
        EXPECT_EQ(sSwitchMapMenu, nullptr);
    }
}

TEST(RegionMapSwitchMenu, ATakesTheRegionOnceDimmedAndBGoesBackToThePlayersRegion)
{
    InstallWithTownMap(TRUE, FALSE, FALSE);
    FlagSet(FLAG_ISLAND_MAP_1);
    std::vector<u8> regionsAtInput;   // the selected region each time the map waits again
    bool waiting = false;
    sRegionMapProbe.each = [&](int) {
        bool now = RegionMapAwaitsInput();
        // Only the first frame of each wait counts. The map may wait for many frames in a row, and
        // recording all of them would repeat the same region.
        if (now && !waiting)
            regionsAtInput.push_back(GetSelectedRegionMap());
        waiting = now;
    };
    sRegionMapProbe.presses = {
        {RegionMapAwaitsInput, START_BUTTON},
        {RegionMapAwaitsInput, A_BUTTON},
        {SwitchMenuDimming, A_BUTTON},   // not read while dimming
        {SwitchMenuAwaitsInput, DPAD_DOWN},
        {SwitchMenuAwaitsInput, A_BUTTON},   // region 1
        {RegionMapAwaitsInput, A_BUTTON},    // the cursor is still on the switch button
        {SwitchMenuAwaitsInput, B_BUTTON},   // back to the player's region
        {RegionMapAwaitsInput, B_BUTTON},
    };
    RunTownMap(800);
    // A press is held back until its condition is true. If one of those states were never reached
    // the later presses would stay unsent, and this comparison shows that the whole list was
    // played.
    EXPECT_EQ(sRegionMapProbe.next, sRegionMapProbe.presses.size());
    EXPECT_EQ(regionsAtInput, (std::vector<u8>{0, 1, 0}));
    EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
}

// Moving the highlight is enough to draw a region's map, so the test reads the tilemap while the
// menu is still open and leaves with B instead of choosing. Both island map flags are set so that
// the menu has all its entries.
TEST(RegionMapSwitchMenu, ARegionPreviewedInTheMenuKeepsItsIslandCoveredUntilTheFlag)
{
    for (bool islandFlag : {false, true})
    {
        SCOPED_TRACE(islandFlag ? "flag set" : "flag clear");
        InstallWithTownMap(TRUE, FALSE, FALSE);
        FlagSet(FLAG_ISLAND_MAP_1);
        FlagSet(FLAG_ISLAND_MAP_2);
        if (islandFlag)
            FlagSet(FLAG_WORLD_MAP_EVENT_ISLAND_1);
        int shown = -1;
        sRegionMapProbe.each = [&](int) {
            // The hook overwrites the value on each matching frame, so the last one seen counts.
            // The tilemap in screen block 28 is 32 entries wide while the layout is 30, hence row
            // 11, column 13 is entry 365 here and entry 343 in the layout.
            if (SwitchMenuAwaitsInput() && sSwitchMapMenu->currentSelection == REGIONMAP_QUENBY45)
                shown = ((const u16 *)(gPcVram + 28 * 0x800))[11 * 32 + 13];
        };
        // The step with key 0 presses nothing. It only asks for one more frame of waiting after
        // the second Down, before B leaves the menu.
        sRegionMapProbe.presses = {{RegionMapAwaitsInput, START_BUTTON}, {RegionMapAwaitsInput, A_BUTTON}, {SwitchMenuAwaitsInput, DPAD_DOWN}, {SwitchMenuAwaitsInput, DPAD_DOWN}, {SwitchMenuAwaitsInput, 0}, {SwitchMenuAwaitsInput, B_BUTTON}, {RegionMapAwaitsInput, B_BUTTON}};
        RunTownMap(600);
        EXPECT_EQ(shown, islandFlag ? RegionMapLayoutEntry(REGIONMAP_QUENBY45, 11 * 30 + 13) : 3);
        EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
    }
}

// The preview window's bounds as window 1's registers hold them.
struct WindowBounds
{
    u16 left, right, top, bottom;
    // Comparing whole vectors of bounds with EXPECT_EQ needs this operator.
    bool operator==(const WindowBounds &o) const = default;
};

WindowBounds Window1()
{
    // Each register packs two edges, the left or top in the high byte and the right or bottom in
    // the low byte: 0x1890 in WIN1H means left 24 and right 144.
    u16 h = GetGpuReg(REG_OFFSET_WIN1H), v = GetGpuReg(REG_OFFSET_WIN1V);
    return {(u16)(h >> 8), (u16)(h & 0xFF), (u16)(v >> 8), (u16)(v & 0xFF)};
}

TEST(RegionMapDungeonPreview, TheWindowGrowsInEightStepsPrintsAtTimer26AndShrinksBack)
{
    InstallWithTownMap(FALSE, TRUE, FALSE);
    FlagSet(0x8A4);   // dungeon 126, under the player's cell (2, 2)
    std::vector<WindowBounds> growing, shrinking;
    int printedAt = -1, lastTimer = -1;
    bool restored = false;
    sRegionMapProbe.each = [&](int) {
        if (sDungeonMapPreview == nullptr)
        {
            // Once the preview is gone and the map waits again, window 1 must be back at the map's
            // own bounds. Asking for printedAt first leaves out the frames before the preview
            // opened, when the bounds would prove nothing.
            if (printedAt >= 0 && !restored && RegionMapAwaitsInput())
                restored = Window1() == WindowBounds{24, 144, 32, 48};
            return;
        }
        u8 state = sDungeonMapPreview->mainState;
        // States 6 and 7 belong to the growing window, 8 and 9 to the shrinking one. Bounds that
        // equal the last entry are skipped, so each list holds the steps and not the frames.
        if (state == 6 || state == 7)
            if (growing.empty() || !(growing.back() == Window1()))
                growing.push_back(Window1());
        if (state == 8 || state == 9)
            if (shrinking.empty() || !(shrinking.back() == Window1()))
                shrinking.push_back(Window1());
        // The timer is remembered while the draw state is 3, so that when state 4 first shows up
        // the value from the last frame before it is still at hand.
        if (sDungeonMapPreview->drawState == 3)
            lastTimer = sDungeonMapPreview->timer;
        if (sDungeonMapPreview->drawState == 4 && printedAt < 0)
            printedAt = lastTimer;
    };
    auto drawn = [] { return sDungeonMapPreview != nullptr && sDungeonMapPreview->drawState == 4; };
    sRegionMapProbe.presses = {{RegionMapAwaitsInput, A_BUTTON}, {drawn, B_BUTTON}, {RegionMapAwaitsInput, B_BUTTON}};
    RunTownMap(600);

    // From the 8 x 8 cell at (8 (2 + 4), 8 (2 + 3)) to (16, 32)-(224, 136).
    std::vector<WindowBounds> want;
    // Step 1 gives (44, 39)-(77, 59) and step 8 gives (16, 32)-(224, 136). The four edges move by
    // different amounts because the small cell does not lie in the middle of the full window.
    for (int step = 1; step <= 8; step++)
        want.push_back({(u16)(48 - 4 * step), (u16)(56 + 21 * step), (u16)(40 - step), (u16)(48 + 11 * step)});
    // Erasing the first element of an empty vector is undefined, so the test has to stop here if
    // nothing was recorded.
    ASSERT_FALSE(growing.empty());
    growing.erase(growing.begin());   // the registers before the first step
    EXPECT_EQ(growing, want);
    // The way back starts at step 7, since the full window is step 8, and runs down to step 1
    // before it ends on the bare cell.
    std::vector<WindowBounds> back(want.rbegin() + 1, want.rend());
    back.push_back({48, 56, 40, 48});
    ASSERT_FALSE(shrinking.empty());
    // The first shrinking frame may still show the full window. That entry is dropped if it is
    // there, so the comparison starts at the first real step either way.
    if (shrinking.front() == want.back())
        shrinking.erase(shrinking.begin());
    EXPECT_EQ(shrinking, back);
    EXPECT_EQ(printedAt, 26);
    EXPECT_TRUE(restored);
    EXPECT_EQ(sDungeonMapPreview, nullptr);
    EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
}

TEST(RegionMapDungeonPreview, TheSectionPicksItsPictureWith184Showing188s)
{
    struct Case
    {
        const char *name;
        u8 dungeon;
        u16 flag;
        u8 pictureOf;
    };
    const Case cases[] = {
        {"a dungeon with a picture", 127, 0x8A5, 127},
        {"184 shows 188's picture", 184, 0x8BF, 188},
        {"a dungeon without one shows 138's", 126, 0x8A4, 138},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallWithTownMap(FALSE, TRUE, FALSE);
        SetMapCell(0, LAYER_DUNGEON, 2, 2, c.dungeon);
        FlagSet(c.flag);
        const MapPreviewScreen *shown = nullptr;
        sRegionMapProbe.each = [&](int) {
            // The preview is freed before the scene ends, so its picture pointer has to be copied
            // out while it is alive.
            if (sDungeonMapPreview != nullptr)
                shown = sDungeonMapPreview->mapPreviewInfo;
        };
        auto drawn = [] { return sDungeonMapPreview != nullptr && sDungeonMapPreview->drawState == 4; };
        // A closes the finished preview here, where the test above uses B, so between them both
        // keys are covered.
        sRegionMapProbe.presses = {
            {RegionMapAwaitsInput, A_BUTTON}, {drawn, A_BUTTON}, {RegionMapAwaitsInput, B_BUTTON}};
        RunTownMap(600);
        EXPECT_EQ(shown, GetDungeonMapPreviewScreenInfo(c.pictureOf));
        EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
    }
}

// The step sizes of a slide: 8, 5, 3 and 2 pixels, then 1 for ten frames.
std::vector<s16> Slide(s16 from, int sign)
{
    std::vector<s16> xs = {from};
    // The stages add up to 7 + 4 + 4 + 3 + 10 = 28 moves and 56 + 20 + 12 + 6 + 10 = 104 pixels. A
    // slide from 104 with sign -1 therefore ends at 0, and one from 136 with sign 1 ends at 240.
    const std::pair<int, int> stages[] = {{8, 7}, {5, 4}, {3, 4}, {2, 3}, {1, 10}};
    for (auto [step, frames] : stages)
        for (int i = 0; i < frames; i++)
            xs.push_back((s16)(xs.back() + sign * step));
    return xs;
}

TEST(RegionMapEdges, TheEdgesSlideOpenIn28FramesAndBackOnClosing)
{
    InstallWithTownMap(FALSE, FALSE, TRUE);
    // The largest block of a freshly initialised heap is the yardstick for the last check: memory
    // that the map screen kept after its exit would make the block smaller.
    const u32 whole = [] {
        InitHeap(gHeap, HEAP_SIZE);
        return LargestFreeBlock();
    }();
    std::vector<s16> opening, closing, rightOpening;
    sRegionMapProbe.each = [&](int) {
        if (sMapOpenCloseAnim == nullptr)
            return;
        const MapEdge *left = sMapOpenCloseAnim->mapEdges[MAPEDGE_TOP_LEFT];
        const MapEdge *right = sMapOpenCloseAnim->mapEdges[MAPEDGE_BOT_RIGHT];
        // The task is checked along with the state number, so that positions are taken only while
        // the opening animation itself is running. The closing branch does the same with its own
        // task and state.
        if (FindTaskIdByFunc(Task_MapOpenAnim) != TASK_NONE && sMapOpenCloseAnim->openState == 6)
        {
            opening.push_back(left->x);
            rightOpening.push_back(right->x);
        }
        if (FindTaskIdByFunc(Task_MapCloseAnim) != TASK_NONE && sMapOpenCloseAnim->closeState == 7)
            closing.push_back(left->x);
    };
    sRegionMapProbe.presses = {{RegionMapAwaitsInput, B_BUTTON}};
    RunTownMap(600);
    EXPECT_EQ(opening, Slide(104, -1));
    std::vector<s16> right = Slide(136, 1);
    EXPECT_EQ(rightOpening, right);
    EXPECT_EQ(closing, Slide(0, 1));
    EXPECT_EQ(opening.size(), 29u);   // 28 moves, and the frame that finds the edge at 0
    EXPECT_EQ(sRegionMapProbe.exitedTo, CB2_RegionMapTestExit);
    EXPECT_EQ(sMapOpenCloseAnim, nullptr);
    EXPECT_EQ(LargestFreeBlock(), whole);
}

}   // namespace
