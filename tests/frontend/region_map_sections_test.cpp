// The region map's section names, section types, cursor input and moves,
// the Start-button snap, the player's cell by map type with the fixed
// overrides, and the fly and dungeon icons, over the small grids of the
// region map fixture; and the screen's blend and window register helpers.
#include <gtest/gtest.h>

#include <vector>

#include "constants/characters.h"
#include "constants/field.h"
#include "frontend/region_map.h"
#include "overworld/overworld.h"
#include "gfx/gpu_regs.h"
#include "heap_support.h"
#include "region_map_support.h"
#include "vnt/io_reg.h"
#include "window_support.h"

using namespace orvane_test;

namespace {

class RegionMapSections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetRegionMapEngine();
        InstallRegionMapData();
        // This is a copy. A test that changes a header of the field world afterwards has to copy
        // it again before the current map sees the change.
        gMapHeader = *FieldWorldHeader(field_world::kMapA);
    }
    void TearDown() override
    {
        CloseRegionMapFixture();
    }

    // A cursor standing on (x, y) of the selected region.
    void PlaceCursor(s16 x, s16 y)
    {
        // Tests call this once per case, so an existing cursor is used again rather than allocated
        // anew and lost.
        if (sMapCursor == nullptr)
            sMapCursor = (MapCursor *)AllocZeroed(sizeof(MapCursor));
        // Clearing the whole struct removes the moves, the counter and the snap position left by
        // the case before. It also clears the input handler, which is why that is set again below.
        memset(sMapCursor, 0, sizeof(*sMapCursor));
        sMapCursor->x = x;
        sMapCursor->y = y;
        sMapCursor->inputHandler = HandleRegionMapInput;
    }

    // Held and newly pressed keys are set apart, because directions are tested as held keys and
    // the buttons as new presses. A test that wants the keys released must call this again with
    // zeros.
    static void Keys(u16 held, u16 pressed)
    {
        gMain.heldKeys = held;
        gMain.newKeys = pressed;
        gMain.newAndRepeatedKeys = pressed;
    }
};

// --- Names ---

TEST_F(RegionMapSections, MapNamesPadCutAndNameTheStoreOnlyOffTheScreen)
{
    const std::vector<u8> spaces18(18, CHAR_SPACE);
    std::vector<u8> townPadded = {0xBB, 0xBC};
    townPadded.resize(18, CHAR_SPACE);
    std::vector<u8> long18(kRegionMapNameLong, kRegionMapNameLong + 18);
    struct Case
    {
        const char *what;
        u16 mapsec;
        u16 fill;
        bool screenOpen;
        s8 group, num;
        std::vector<u8> want;
    };
    // Section 94 takes the store's name only in map group 10 on maps 0 to 6 and only while the
    // region map is closed. The rows try both sides of each limit: map 6 against 7, group 10
    // against 9, and the screen open against closed.
    const Case cases[] = {
        {"town, no fill", 88, 0, false, 0, 0, {0xBB, 0xBC}},
        {"town, fill 18", 88, 18, false, 0, 0, townPadded},
        {"long name is cut to a buffer", 101, 0, false, 0, 0, long18},
        {"no name text", 95, 0, false, 0, 0, {}},
        {"section 87", 87, 0, false, 0, 0, spaces18},
        {"section 197", 197, 0, false, 0, 0, spaces18},
        {"section 197, fill 4", 197, 4, false, 0, 0, {0, 0, 0, 0}},
        {"94 in the store's maps", 94, 0, false, 10, 0, RegionMapText(kRegionMapNameStore)},
        {"94 on store map 6", 94, 0, false, 10, 6, RegionMapText(kRegionMapNameStore)},
        {"94 on map 7", 94, 0, false, 10, 7, RegionMapText(kRegionMapNameCity)},
        {"94 in group 9", 94, 0, false, 9, 0, RegionMapText(kRegionMapNameCity)},
        {"94 on the screen", 94, 0, true, 10, 0, RegionMapText(kRegionMapNameCity)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        gSaveBlock1Ptr->location.mapGroup = c.group;
        gSaveBlock1Ptr->location.mapNum = c.num;
        sRegionMap = c.screenOpen ? &sRegionMapFixture : nullptr;
        // The two extra bytes hold the terminator after a name of full length and one guard byte.
        // The 0xAA filling shows whether the guard was written to.
        u8 buf[MAPSEC_NAME_LENGTH + 2];
        memset(buf, 0xAA, sizeof(buf));
        u8 *end = GetMapName(buf, c.mapsec, c.fill);
        // The returned pointer stands on the terminator, so the distance is the length of the
        // name. A wrong length has to stop the test here, before a vector is built from the two
        // pointers.
        ASSERT_EQ((size_t)(end - buf), c.want.size());
        EXPECT_EQ(std::vector<u8>(buf, end), c.want);
        EXPECT_EQ(*end, EOS);
        EXPECT_EQ(buf[MAPSEC_NAME_LENGTH + 1], 0xAA);   // nothing past a name buffer
    }
    u8 generic[MAPSEC_NAME_LENGTH + 1];
    // The last case leaves the pointer at the fixture, so it is cleared to have the plain name
    // read with the screen closed.
    sRegionMap = nullptr;
    GetMapNameGeneric(generic, 88);
    EXPECT_EQ(RegionMapText(generic), RegionMapText(kRegionMapNameTown));
}

// --- Types ---

TEST_F(RegionMapSections, SectionTypesFollowTheWorldMapFlagsAndTheFlyPermission)
{
    // The screen opens without the fly permission, so that section 99 can be tested both ways: its
    // flag alone does not make it visited, and switching the permission on later changes the
    // answer at once.
    OpenRegionMapFixture(FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(GetMapsecType(88), MAPSECTYPE_NOT_VISITED);
    FlagSet(0x890);
    EXPECT_EQ(GetMapsecType(88), MAPSECTYPE_VISITED);
    EXPECT_EQ(GetMapsecType(98), MAPSECTYPE_NOT_VISITED);
    FlagSet(0x89A);
    EXPECT_EQ(GetMapsecType(98), MAPSECTYPE_VISITED);
    FlagSet(0x8A2);
    EXPECT_EQ(GetMapsecType(99), MAPSECTYPE_NONE);   // no fly destinations on this screen
    sRegionMapFixture.permissions[MAPPERM_HAS_FLY_DESTINATIONS] = TRUE;
    EXPECT_EQ(GetMapsecType(99), MAPSECTYPE_VISITED);
    EXPECT_EQ(GetMapsecType(100), MAPSECTYPE_NOT_VISITED);
    FlagSet(0x8A1);
    EXPECT_EQ(GetMapsecType(149), MAPSECTYPE_VISITED);
    // A section without a visited flag counts as a route, not as unvisited. That applies to
    // dungeons on the map layer too, which is why 126 gives different answers to the two
    // functions.
    EXPECT_EQ(GetMapsecType(101), MAPSECTYPE_ROUTE);
    EXPECT_EQ(GetMapsecType(126), MAPSECTYPE_ROUTE);   // dungeons have no map-layer flag
    EXPECT_EQ(GetMapsecType(MAPSEC_NONE), MAPSECTYPE_NONE);

    EXPECT_EQ(GetDungeonMapsecType(126), MAPSECTYPE_NOT_VISITED);
    FlagSet(0x8A4);
    EXPECT_EQ(GetDungeonMapsecType(126), MAPSECTYPE_VISITED);
    FlagSet(0x8C2);
    EXPECT_EQ(GetDungeonMapsecType(187), MAPSECTYPE_VISITED);
    // The dungeon layer follows the same rule: 143 has no flag of its own there and comes back as
    // a route.
    EXPECT_EQ(GetDungeonMapsecType(143), MAPSECTYPE_ROUTE);
    EXPECT_EQ(GetDungeonMapsecType(MAPSEC_NONE), MAPSECTYPE_NONE);
}

TEST_F(RegionMapSections, HiddenSectionsUnderTheCursorAppearWithTheirFlags)
{
    OpenRegionMapFixture(FALSE, FALSE, FALSE, FALSE);
    struct Case
    {
        u8 region;
        s16 x, y;
        u8 layer;
        u16 flag;
        u16 mapsec;
    };
    const Case cases[] = {
        {2, 6, 6, LAYER_MAP, 0x8B5, 174},
        {3, 7, 7, LAYER_MAP, 0x8C2, 187},
        {0, 3, 4, LAYER_DUNGEON, 0x844, 141},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.mapsec);
        sRegionMapFixture.selectedRegion = c.region;
        PlaceCursor(c.x, c.y);
        // The lambda asks for the layer that the case names, so the same question can be put
        // before and after the flag. The first answer must come before FlagSet, as nothing here
        // clears the flag again.
        auto under = [&] { return c.layer == LAYER_MAP ? GetMapsecUnderCursor() : GetDungeonMapsecUnderCursor(); };
        EXPECT_EQ(under(), MAPSEC_NONE);
        FlagSet(c.flag);
        EXPECT_EQ(under(), c.mapsec);
    }
    // The checks below rely on region 0, whichever region the last row of the table selected.
    sRegionMapFixture.selectedRegion = 0;
    // The grid's columns run from 0 to 21, so these are the nearest cells outside it on either
    // side. They must give no section instead of reading a neighbouring cell.
    for (s16 x : {-1, 22})
    {
        PlaceCursor(x, 2);
        EXPECT_EQ(GetMapsecUnderCursor(), MAPSEC_NONE);
    }
    // Region 4 has no grid to look in and gives no section, while the same cell of region 0 holds
    // town 88.
    EXPECT_EQ(GetSelectedMapSection(4, LAYER_MAP, 2, 2), MAPSEC_NONE);
    EXPECT_EQ(GetSelectedMapSection(0, LAYER_MAP, 2, 2), 88);
}

// --- Cursor input ---

TEST_F(RegionMapSections, InputResultsByKeysAndCell)
{
    struct Case
    {
        const char *what;
        s16 x, y;
        u16 held, pressed;
        bool switchButton;
        MainCallback exit;
        u8 want;
        s16 hMove, vMove;
    };
    // Down wins over up and left over right when both are held. The cursor stays within columns 0
    // to 21 and rows 0 to 14, and a direction that would leave them gives no input at all. Cell
    // (21, 13) cancels, and (21, 11) switches maps only with the permission. Select leaves the map
    // only if it was opened from the field.
    const Case cases[] = {
        {"nothing", 5, 5, 0, 0, false, nullptr, MAP_INPUT_NONE, 0, 0},
        {"up and down move down", 5, 5, DPAD_UP | DPAD_DOWN, 0, false, nullptr, MAP_INPUT_MOVE_START, 0, 2},
        {"left and right move left", 5, 5, DPAD_LEFT | DPAD_RIGHT, 0, false, nullptr, MAP_INPUT_MOVE_START, -2, 0},
        {"up at the top edge", 5, 0, DPAD_UP, 0, false, nullptr, MAP_INPUT_NONE, 0, 0},
        {"right at the right edge", 21, 5, DPAD_RIGHT, 0, false, nullptr, MAP_INPUT_NONE, 0, 0},
        {"down at the bottom edge", 5, 14, DPAD_DOWN, 0, false, nullptr, MAP_INPUT_NONE, 0, 0},
        {"A while a direction is held", 5, 5, DPAD_UP, A_BUTTON, false, nullptr, MAP_INPUT_A_BUTTON, 0, -2},
        {"A on the cancel button", 21, 13, 0, A_BUTTON, false, nullptr, MAP_INPUT_CANCEL, 0, 0},
        {"A on the switch button", 21, 11, 0, A_BUTTON, true, nullptr, MAP_INPUT_SWITCH, 0, 0},
        {"A on a withdrawn switch button", 21, 11, 0, A_BUTTON, false, nullptr, MAP_INPUT_A_BUTTON, 0, 0},
        {"B", 5, 5, 0, B_BUTTON, false, nullptr, MAP_INPUT_CANCEL, 0, 0},
        {"Select from the field", 5, 5, 0, SELECT_BUTTON, false, CB2_ReturnToField, MAP_INPUT_CANCEL, 0, 0},
        {"Select from elsewhere", 5, 5, 0, SELECT_BUTTON, false, nullptr, MAP_INPUT_NONE, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenRegionMapFixture(c.switchButton, FALSE, FALSE, FALSE, c.exit);
        PlaceCursor(c.x, c.y);
        Keys(c.held, c.pressed);
        EXPECT_EQ(GetRegionMapInput(), c.want);
        EXPECT_EQ(sMapCursor->horizontalMove, c.hMove);
        EXPECT_EQ(sMapCursor->verticalMove, c.vMove);
        // A button pressed together with a direction wins: the result is the button's and no move
        // starts, though the direction has already set verticalMove to -2. Only a started move
        // hands the input over to MoveMapCursor with four frames to go.
        bool moving = c.want == MAP_INPUT_MOVE_START;
        EXPECT_EQ(sMapCursor->inputHandler == MoveMapCursor, moving);
        EXPECT_EQ(sMapCursor->moveCounter, moving ? 4 : 0);
    }
}

TEST_F(RegionMapSections, AMoveTakesFourFramesOfTwoPixelsThenStepsTheCell)
{
    OpenRegionMapFixture(FALSE, FALSE, FALSE, TRUE);
    FlagSet(0x890);
    PlaceCursor(3, 2);
    Sprite sprite{};
    // A cell is 8 pixels wide and the grid starts at 36, so column 3 stands at 60 and row 2 at 52.
    sprite.x = 8 * 3 + 36;
    sprite.y = 8 * 2 + 36;
    Keys(DPAD_LEFT, 0);
    ASSERT_EQ(GetRegionMapInput(), MAP_INPUT_MOVE_START);
    // The keys are released at once, so the frames below show that a started move runs to its end
    // without them.
    Keys(0, 0);
    std::vector<s16> xs;
    for (int frame = 0; frame < 4; frame++)
    {
        // The order matters: the input call counts the frame and the sprite callback then moves
        // the picture by 2 pixels, from 60 down to 52.
        EXPECT_EQ(GetRegionMapInput(), MAP_INPUT_MOVE_CONT);
        SpriteCB_MapCursor(&sprite);
        xs.push_back(sprite.x);
    }
    EXPECT_EQ(xs, (std::vector<s16>{58, 56, 54, 52}));
    // The cell changes only on the fifth call, after the four frames of movement. The section and
    // its types are read for the new cell at that point: town 88 is visited by its flag, while the
    // dungeon there is not.
    EXPECT_EQ(GetRegionMapInput(), MAP_INPUT_MOVE_END);
    EXPECT_EQ(sMapCursor->x, 2);
    EXPECT_EQ(sMapCursor->selectedMapsec, 88);
    EXPECT_EQ(sMapCursor->selectedMapsecType, MAPSECTYPE_VISITED);
    EXPECT_EQ(sMapCursor->selectedDungeonType, MAPSECTYPE_NOT_VISITED);
    EXPECT_EQ(sMapCursor->inputHandler, HandleRegionMapInput);
    // With the move over, another sprite callback must leave the picture where it is.
    SpriteCB_MapCursor(&sprite);
    EXPECT_EQ(sprite.x, 52);
    EXPECT_EQ(sprite.y, 52);
}

TEST_F(RegionMapSections, StartSnapsThroughThePlayerAndTheButtons)
{
    struct Case
    {
        const char *what;
        bool switchButton;
        u8 selectedRegion;
        std::vector<std::pair<s16, s16>> cells;
    };
    // Start goes round the switch button, the cancel button and the player in that order. The
    // switch button drops out when it is not allowed, and the player drops out while another
    // region is shown, because the icon stands in region 0 only.
    const Case cases[] = {
        {"with the switch", true, 0, {{21, 11}, {21, 13}, {2, 2}, {21, 11}}},
        {"with the switch, another region", true, 1, {{21, 11}, {21, 13}, {21, 11}, {21, 13}}},
        {"without the switch", false, 0, {{21, 13}, {2, 2}, {21, 13}}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenRegionMapFixture(c.switchButton, FALSE, FALSE, FALSE);
        sRegionMapFixture.selectedRegion = c.selectedRegion;
        PlaceCursor(7, 7);
        sMapCursor->snapId = 0;
        // The icon of the case before is released first, as the next line replaces the pointer.
        // The new one is filled in by hand, since the snap needs only its cell.
        FreePlayerIcon();
        sPlayerIcon = (PlayerIcon *)AllocZeroed(sizeof(PlayerIcon));
        sPlayerIcon->x = 2;
        sPlayerIcon->y = 2;
        for (auto cell : c.cells)
        {
            Keys(0, START_BUTTON);
            EXPECT_EQ(GetRegionMapInput(), MAP_INPUT_MOVE_END);
            EXPECT_EQ(std::make_pair(sMapCursor->x, sMapCursor->y), cell);
        }
        // After three Starts the next one would go to the player at (2, 2). Landing on the cancel
        // button again is therefore proof that the cycle began anew.
        if (c.selectedRegion == 0 && !c.switchButton)
        {
            // A move resets the cycle: the next Start goes to the cancel button.
            ResetCursorSnap();
            Keys(0, START_BUTTON);
            GetRegionMapInput();
            EXPECT_EQ(std::make_pair(sMapCursor->x, sMapCursor->y), std::make_pair((s16)21, (s16)13));
        }
    }
}

// --- Player position ---

TEST_F(RegionMapSections, PlayerCellByMapType)
{
    // Map A is 20 x 16 with section 101 (3 x 1 cells at (8, 2)); map B 12 x 10
    // with section 102 (2 x 2 at (4, 6)); map C 8 x 6 with section 103 (size 0).
    FieldWorldHeader(field_world::kMapA)->regionMapSectionId = 101;
    FieldWorldHeader(1)->regionMapSectionId = 102;
    FieldWorldHeader(2)->regionMapSectionId = 103;
    struct Case
    {
        const char *what;
        u8 mapType;
        u8 headerMap;   // the current map header
        s16 px, py;     // the saved position
        WarpData escape, dynamic;
        s16 wantX, wantY;
        u8 sectionA = 101;
    };
    // The cell is the position divided by the tiles per cell. Map A has 20 / 3 = 6 tiles to a
    // column, so x 13 gives column 2 and cell 8 + 2 = 10; x 19 gives 3, which is held at the last
    // column, 2. Map B has 6 by 5 tiles to a cell, so the warp to (7, 6) gives (4 + 1, 6 + 1).
    const Case cases[] = {
        {"town: player position in map A", MAP_TYPE_TOWN, 0, 13, 3, {}, {}, 8 + 2, 2},
        {"position past the section clamps", MAP_TYPE_TOWN, 0, 40, 30, {}, {}, 10, 2},
        {"size-0 section counts as one cell", MAP_TYPE_TOWN, 2, 7, 5, {}, {}, 20, 14},
        {"underground: escape warp into B", MAP_TYPE_UNDERGROUND, 0, 0, 0, {0, 1, 0, 0, 7, 6}, {}, 5, 7},
        {"unknown: escape warp into B", MAP_TYPE_UNKNOWN, 0, 0, 0, {0, 1, 0, 0, 0, 0}, {}, 4, 6},
        {"secret base: dynamic warp into A", MAP_TYPE_SECRET_BASE, 1, 0, 0, {}, {0, 0, 0, 0, 19, 0}, 10, 2},
        {"indoor: own section, escape warp size", MAP_TYPE_INDOOR, 1, 0, 0, {0, 0, 0, 0, 7, 0}, {}, 4, 6},
        {"a section off the map gives (0, 0)", MAP_TYPE_TOWN, 0, 5, 5, {}, {}, 0, 0, 60},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // The section has to be set before the header is copied in the next line. It is set for
        // each case because the last row replaces 101 by 60.
        FieldWorldHeader(field_world::kMapA)->regionMapSectionId = c.sectionA;
        gMapHeader = *FieldWorldHeader(c.headerMap);
        // The map type is changed in the copy only, so the headers of the field world stay as they
        // are for the next case.
        gMapHeader.mapType = c.mapType;
        gSaveBlock1Ptr->pos.x = c.px;
        gSaveBlock1Ptr->pos.y = c.py;
        gSaveBlock1Ptr->escapeWarp = c.escape;
        gSaveBlock1Ptr->dynamicWarp = c.dynamic;
        // No case expects (9, 9), so a position that was never written cannot pass, not even for
        // the section that gives (0, 0).
        PlaceCursor(9, 9);
        GetPlayerPositionOnRegionMap();
        EXPECT_EQ(std::make_pair(sMapCursor->x, sMapCursor->y), std::make_pair(c.wantX, c.wantY));
    }
}

TEST_F(RegionMapSections, IndoorOnTheDynamicSectionUsesTheDynamicWarp)
{
    FieldWorldHeader(field_world::kMapA)->regionMapSectionId = 101;
    gMapHeader = *FieldWorldHeader(2);
    gMapHeader.mapType = MAP_TYPE_INDOOR;
    gMapHeader.regionMapSectionId = MAPSEC_DYNAMIC;
    gSaveBlock1Ptr->dynamicWarp = {0, 0, 0, 0, 7, 0};
    // The escape warp leads into another map on purpose. The expected cell comes from the dynamic
    // warp: 7 / 6 is column 1 of section 101, so x is 8 + 1 = 9 and y is 2.
    gSaveBlock1Ptr->escapeWarp = {0, 1, 0, 0, 0, 0};
    PlaceCursor(0, 0);
    GetPlayerPositionOnRegionMap();
    EXPECT_EQ(std::make_pair(sMapCursor->x, sMapCursor->y), std::make_pair((s16)9, (s16)2));
}

TEST_F(RegionMapSections, OverridesApplyByTheSavedMapNumber)
{
    // The player stands at (0, 0): a computed cell is the section's corner
    // ((4, 6) for 102, (0, 0) for sections without a box).
    struct Case
    {
        u8 mapsec;
        s8 mapNum;
        s16 wantX, wantY;
    };
    // Some sections have one fixed cell and others choose by the map number: 129 gives row 5 on
    // map 30 and row 7 on map 31. Section 102 has overrides for maps 0 and 3 and is computed on
    // map 1. Section 121 on map 41 has neither, so the cursor keeps the (1, 1) it was placed on.
    const Case cases[] = {
        {126, 5, 4, 6},
        {129, 30, 14, 5},
        {129, 31, 14, 7},
        {130, 35, 15, 6},
        {130, 0, 12, 6},
        {102, 0, 4, 7},
        {102, 3, 4, 5},
        {102, 1, 4, 6},
        {121, 39, 4, 12},
        {121, 40, 4, 13},
        {121, 41, 1, 1},
        {175, 0, 2, 3},
        {184, 2, 9, 12},
        {191, 2, 9, 12},
        {187, 0, 18, 13},
        {150, 0, 0, 0},
    };
    gSaveBlock1Ptr->pos = {0, 0};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "section " << (int)c.mapsec << " map " << (int)c.mapNum);
        StandOnSection(c.mapsec, c.mapNum);
        // StandOnSection prepares the group's header, so the copy has to follow it; otherwise the
        // section of the case before would still be current.
        gMapHeader = sRegionMapGroupHeader;
        PlaceCursor(1, 1);
        GetPlayerPositionOnRegionMap_HandleOverrides();
        EXPECT_EQ(std::make_pair(sMapCursor->x, sMapCursor->y), std::make_pair(c.wantX, c.wantY));
    }
}

// --- Icons ---

TEST_F(RegionMapSections, IconsForVisitedTownsAndDungeons)
{
    FlagSet(0x890);   // town 88 visited
    FlagSet(0x8A3);   // heal centre 100 visited
    FlagSet(0x8A4);   // dungeon 126 visited
    u8 task = CreateTask(TaskDummy, 0);
    struct Case
    {
        bool fly;
        u8 flyIcons;
    };
    // Without the permission no fly icon is made, even though the flags of 88 and 100 are set.
    // With it there is one for each of the two.
    for (Case c : {Case{false, 0}, Case{true, 2}})
    {
        SCOPED_TRACE(c.fly);
        OpenRegionMapFixture(FALSE, FALSE, FALSE, c.fly);
        InitMapIcons(0, task, TaskDummy);
        ASSERT_NE(sMapIcons, nullptr);
        // The loader runs as the task's function, one step per call, and puts the given function
        // back when it is done. The limit of six steps makes a loader that never finishes fail the
        // next check instead of hanging the test.
        for (int frame = 0; frame < 6 && gTasks[task].func == LoadMapIcons; frame++)
            gTasks[task].func(task);
        EXPECT_EQ(gTasks[task].func, TaskDummy);
        u8 flyIcons = 0;
        for (const MapIconSprite &icon : sMapIcons->flyIcons)
            flyIcons += icon.sprite != nullptr;
        EXPECT_EQ(flyIcons, c.flyIcons);
        // Dungeon 126 on town 88 sits 2 pixels lower right; 127 on heal
        // centre 100 does not; 141 waits for its flag.
        const MapIconSprite *d = sMapIcons->dungeonIcons;
        ASSERT_NE(d[0].sprite, nullptr);
        ASSERT_NE(d[1].sprite, nullptr);
        EXPECT_EQ(d[2].sprite, nullptr);
        // Cell (2, 2) stands at 8 * 2 + 36 = 52, and the shift of 2 makes it 54 in both
        // directions. Cell (12, 2) gives 132 and 52 without a shift.
        EXPECT_EQ(std::make_pair(d[0].sprite->x, d[0].sprite->y), std::make_pair((s16)54, (s16)54));
        EXPECT_EQ(std::make_pair(d[1].sprite->x, d[1].sprite->y), std::make_pair((s16)132, (s16)52));
        EXPECT_EQ(d[0].sprite->animNum, 0);
        EXPECT_EQ(d[1].sprite->animNum, 1);   // not visited
        // The dungeon tags follow those of the fly icons, whose 25th and last has tag 34.
        EXPECT_EQ(d[0].tileTag, 35);
        EXPECT_TRUE(d[0].sprite->invisible);
        SetDungeonIconInvisibility(0, MAP_ICON_ALL, FALSE);
        EXPECT_FALSE(d[0].sprite->invisible);
        // Hiding the icons of region 1 must not touch this one, which belongs to region 0.
        SetDungeonIconInvisibility(1, MAP_ICON_ALL, TRUE);
        EXPECT_FALSE(d[0].sprite->invisible);
        // The icons are released in each pass, because the next pass creates its own set.
        FreeMapIcons();
        EXPECT_EQ(sMapIcons, nullptr);
    }
}

TEST_F(RegionMapSections, AtMostTwentyFiveIconsOfEachKind)
{
    OpenRegionMapFixture(FALSE, FALSE, FALSE, TRUE);
    FlagSet(0x890);
    FlagSet(0x8A4);
    // This puts 30 towns and 30 dungeons on region 1, five more of each than the 25 places there
    // are. Creating the icons must stop when the places are used up and leave the rest of the
    // cells without an icon.
    for (u8 y = 0; y < 3; y++)
        for (u8 x = 0; x < 10; x++)
        {
            SetMapCell(1, LAYER_MAP, y, x, 88);
            SetMapCell(1, LAYER_DUNGEON, y, x, 126);
        }
    u8 task = CreateTask(TaskDummy, 0);
    InitMapIcons(1, task, TaskDummy);
    // The two creators are called directly, without running the loader task, as only the number
    // and the order of the icons matter here.
    CreateDungeonIcons();
    CreateFlyIcons();
    for (const MapIconSprite &icon : sMapIcons->flyIcons)
        EXPECT_NE(icon.sprite, nullptr);
    for (const MapIconSprite &icon : sMapIcons->dungeonIcons)
        EXPECT_NE(icon.sprite, nullptr);
    EXPECT_EQ(sMapIcons->flyIcons[24].tileTag, 34);
    // Region 0's town comes first, then 24 of region 1's.
    EXPECT_EQ(sMapIcons->flyIcons[0].region, 0);
    EXPECT_EQ(sMapIcons->flyIcons[24].region, 1);
}

}   // namespace

namespace {

TEST_F(RegionMapSections, CursorAndPlayerIconStandOnThePlayersCellEvenOverZeroData)
{
    for (bool zeroData : {false, true})
    {
        SCOPED_TRACE(zeroData);
        if (zeroData)
        {
            // The second pass installs the data afresh and then clears the section positions and
            // sizes. Section 126 still has to end up at (4, 6), since its cell is an override and
            // does not come from these tables.
            InstallRegionMapData();
            memset(sRegionMapSections_Varda, 0, sizeof(sRegionMapSections_Varda));
            memset(sMapSectionDimensions, 0, sizeof(sMapSectionDimensions));
        }
        StandOnSection(126, 0);
        gMapHeader = sRegionMapGroupHeader;
        OpenRegionMapFixture(FALSE, FALSE, FALSE, FALSE);
        CreateMapCursor(0, 0);
        CreatePlayerIcon(1, 1);
        ASSERT_NE(sMapCursor, nullptr);
        ASSERT_NE(sPlayerIcon, nullptr);
        EXPECT_EQ(std::make_pair(GetMapCursorX(), GetMapCursorY()), std::make_pair((u16)4, (u16)6));
        EXPECT_EQ(std::make_pair(GetPlayerIconX(), GetPlayerIconY()), std::make_pair((u16)4, (u16)6));
        ASSERT_NE(sMapCursor->sprite, nullptr);
        // The same rule as for the moving cursor applies: 8 * 4 + 36 = 68 and 8 * 6 + 36 = 84.
        EXPECT_EQ(std::make_pair(sMapCursor->sprite->x, sMapCursor->sprite->y), std::make_pair((s16)68, (s16)84));
        EXPECT_TRUE(sMapCursor->sprite->invisible);
        EXPECT_EQ(sMapCursor->inputHandler, HandleRegionMapInput);
        SetMapCursorInvisibility(FALSE);
        EXPECT_FALSE(sMapCursor->sprite->invisible);
        // Both are released inside the loop, so the second pass starts without a cursor or an
        // icon.
        FreePlayerIcon();
        FreeMapCursor();
        EXPECT_EQ(sMapCursor, nullptr);
    }
}

}   // namespace

namespace {

// --- Graphics registers ---

TEST(RegionMapGpuRegs, SlotsSaveAndRestoreOnceAndFailOnAFullHeap)
{
    ResetDisplayEngine();
    // The helpers pack their arguments in different orders. SetBldCnt and SetBldAlpha put the
    // first one in the high byte, giving 0x3F41 and 0x0304, while SetWinIn puts it in the low
    // byte, giving 0x2211.
    SetBldCnt(0x3F, 0x40, 0x01);
    SetBldAlpha(3, 4);
    SetWinIn(0x11, 0x22);
    SetWinOut(0x1B);
    SetBldY(6);
    // The order is left, top, right, bottom, so the horizontal register gets 24 and 144 and the
    // vertical one 16 and 32.
    GpuWindowParams rect = {24, 16, 144, 32};
    SetGpuWindowDims(1, &rect);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F41);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x0304);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x2211);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN1V), (16 << 8) | 32);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN1H), (24 << 8) | 144);

    ASSERT_TRUE(SaveRegionMapGpuRegs(0));
    // A slot in use refuses a second save, which keeps the first values from being overwritten.
    // Slots 0 to 2 exist.
    EXPECT_FALSE(SaveRegionMapGpuRegs(0));   // in use
    EXPECT_FALSE(SaveRegionMapGpuRegs(3));   // no such slot
    // Window 1 is switched on first, so that the reset below has a display bit to clear.
    SetDispCnt(1, FALSE);
    EXPECT_NE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x4000, 0);
    ResetGpuRegs();
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN1H), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x6000, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x1B);   // left as it was
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x0304);

    // Restoring also empties the slot, so a saved set can be put back only once.
    ASSERT_TRUE(SetRegionMapGpuRegs(0));
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F41);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDY), 6);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN1V), (16 << 8) | 32);
    EXPECT_FALSE(SetRegionMapGpuRegs(0));   // freed

    // A saved set lives on the heap. With the largest block taken the save has to fail and leave
    // slot 1 empty, so the restore after it fails as well.
    u32 room = LargestFreeBlock();
    void *all = Alloc(room);
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(SaveRegionMapGpuRegs(1));
    EXPECT_FALSE(SetRegionMapGpuRegs(1));
    Free(all);
    ASSERT_TRUE(SaveRegionMapGpuRegs(2));
    // This drops slot 2 without restoring it: the largest free block is back to its earlier size,
    // and a later restore finds nothing.
    FreeAndResetGpuRegs();
    EXPECT_EQ(LargestFreeBlock(), room);
    EXPECT_FALSE(SetRegionMapGpuRegs(2));
}

TEST(RegionMapGpuRegs, DarkeningScalesEachComponent)
{
    // 31 -> (7936 / 100 = 79) * 95 >> 8 = 29; 10 -> 25 * 95 >> 8 = 9.
    u16 colors[] = {0x7FFF, (u16)(10 | (10 << 5) | (10 << 10)), 0};
    // The level is a percentage and the count is in colours. Both divisions round down, so 31
    // becomes 29 and 10 becomes 9, and each of the three 5-bit components is scaled by itself.
    RegionMap_DarkenPalette(colors, 3, 95);
    EXPECT_EQ(colors[0], 29 | (29 << 5) | (29 << 10));
    EXPECT_EQ(colors[1], 9 | (9 << 5) | (9 << 10));
    EXPECT_EQ(colors[2], 0);
}

}   // namespace
