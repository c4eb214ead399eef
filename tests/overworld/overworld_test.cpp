// Map loading and warps: the player's position after a warp, the escape
// warp rule, object templates with clones (also after Continue), the
// avatar's state after a warp, bad map data, the game statistics and the
// map music at crossings.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "constants/field.h"
#include "gfx/string_util.h"
#include "field_world.h"
#include "overworld/player_avatar.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "warp_destination.h"
#include "script/event_data.h"
#include "system/map_music.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound_driver.h"

namespace {

using namespace field_world;

void SetLocation(s8 group, s8 map, s8 warpId, s16 x, s16 y)
{
    gSaveBlock1Ptr->location = WarpData{group, map, warpId, 0, x, y};
}

// Puts the player on a map directly, without a warp. The location comes first because the header
// is looked up from it, and the grid is built last from that header. Calling it again after
// changing the world's tables makes the new data take effect.
void Enter(u8 map, s16 x, s16 y)
{
    SetLocation(kGroup, (s8)map, -1, x, y);
    gSaveBlock1Ptr->pos = Coords16{x, y};
    LoadCurrentMapData();
    InitMapLayoutData(&gMapHeader);
}

// The avatar's facing is read through its object event, so the avatar is tied to object 0 and the
// direction is written there.
void SetFacing(u8 direction)
{
    gPlayerAvatar.objectEventId = 0;
    gObjectEvents[0].facingDirection = direction;
}

// Counts line ends, so a last line without one is not counted.
int Lines(const std::string &s)
{
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

class Overworld : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture clears the globals that outlast a test, then installs the world, then enters
        // A at (5, 6). Entering must come last, since it reads the installed tables and the
        // cleared save block.
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InitHeap(gHeap, HEAP_SIZE);   // crossings decompress tiles through the heap
        memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
        memset(gObjectEvents, 0, sizeof(gObjectEvents));
        InstallFieldWorld();
        ClearSpecialFlags();
        ResetMapMusic();
        // Left at 1 or 2 by an earlier test, this would change which songs the music tests hear.
        gDisableMapMusicChangeOnMapLoad = 0;
        Enter(kMapA, 5, 6);
    }
};

// --- Warps ---

TEST_F(Overworld, PlayerCoordsFromWarp)
{
    struct Case
    {
        const char *name;
        s8 map, warpId;
        s8 x, y;
        s16 posX, posY;
    };
    // A warp id that the map has wins over the coordinates, as in the second row, where (1, 1) is
    // ignored for the event at (5, 5). Otherwise the coordinates count, and a negative x sends
    // both axes to the middle of the map, even when y is valid.
    const Case cases[] = {
        {"warp -1 and x -1: the middle", kMapA, -1, -1, -1, kWidthA / 2, kHeightA / 2},
        {"warp 0: its event", kMapA, 0, 1, 1, 5, 5},
        {"warp past the count: the coordinates", kMapA, 1, 3, 4, 3, 4},
        {"warp past the count, x -1", kMapA, 9, -1, 4, kWidthA / 2, kHeightA / 2},
        {"negative x only", kMapA, -1, -2, 4, kWidthA / 2, kHeightA / 2},
        {"room's warp 0", kMapC, 0, -1, -1, 3, 5},
        {"B has no warps", kMapB, 0, 2, 2, 2, 2},
    };
    for (const Case &c : cases)
    {
        // The cases run as a chain: each starts on the map where the previous one ended, and that
        // place must become the last used warp.
        WarpData before = gSaveBlock1Ptr->location;
        // Both fixed warps get real values first, so the checks below can see that the warp
        // cleared them.
        SetFixedDiveWarp(0, 1, 2, 3, 4);
        SetFixedHoleWarp(0, 2, 3, 4, 5);
        SetWarpDestination(kGroup, c.map, c.warpId, c.x, c.y);
        WarpIntoMap();
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, c.posX) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, c.posY) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, c.map) << c.name;
        EXPECT_EQ(memcmp(&gLastUsedWarp, &before, sizeof(WarpData)), 0) << c.name;
        // Layout ids count from 1 in the test world, so map number n has layout n + 1.
        EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, c.map + 1) << c.name;
        // The warp cleared the fixed warps: the dive warp leads nowhere and
        // the hole warp falls back to the last used warp.
        SetWarpDestinationToDiveWarp();
        WarpData dive = orvane_test::PendingWarpDestination();
        EXPECT_TRUE(IsDummyWarp(&dive)) << c.name;
        SetWarpDestinationToFixedHoleWarp(7, 7);
        WarpData hole = orvane_test::PendingWarpDestination();
        EXPECT_EQ(memcmp(&hole, &gLastUsedWarp, sizeof(WarpData)), 0) << c.name;
    }
}

TEST_F(Overworld, WarpSettersNarrowTheirCoordinates)
{
    // 200 does not fit a signed byte and becomes -56, while -3 passes unchanged.
    gSaveBlock1Ptr->pos = Coords16{200, -3};
    SetDynamicWarp(0, kGroup, kMapA, 4);
    EXPECT_EQ(gSaveBlock1Ptr->dynamicWarp.x, (s8)200);
    EXPECT_EQ(gSaveBlock1Ptr->dynamicWarp.y, -3);
    // The pending destination is taken from the dynamic warp stored just above, so warp id 4 must
    // come through.
    SetWarpDestinationToDynamicWarp(0);
    EXPECT_EQ(orvane_test::PendingWarpDestination().warpId, 4);
    // Heal location 1 is A (4, 8); ids without a row change nothing.
    SetWarpDestinationToHealLocation(1);
    EXPECT_EQ(orvane_test::PendingWarpDestination().x, 4);
    EXPECT_EQ(orvane_test::PendingWarpDestination().warpId, -1);
    SetWarpDestinationToHealLocation(0);
    SetWarpDestinationToHealLocation(21);
    // Still the 8 of heal location 1, which shows that ids 0 and 21 left the pending destination
    // alone.
    EXPECT_EQ(orvane_test::PendingWarpDestination().y, 8);
    SetLastHealLocationWarp(1);
    EXPECT_EQ(gSaveBlock1Ptr->lastHealLocation.y, 8);
    // The hole warp: dummy gives the last used warp.
    gLastUsedWarp = WarpData{kGroup, kMapB, 0, 0, 1, 2};
    SetWarpDestinationToFixedHoleWarp(7, 7);
    EXPECT_EQ(orvane_test::PendingWarpDestination().mapNum, kMapB);
    // Once a hole warp is set, only its group and map are used: the stored warp id 3 gives way to
    // -1 and the coordinates come from the call.
    SetFixedHoleWarp(kGroup, kMapC, 3, 0, 0);
    SetWarpDestinationToFixedHoleWarp(6, 5);
    EXPECT_EQ(orvane_test::PendingWarpDestination().mapNum, kMapC);
    EXPECT_EQ(orvane_test::PendingWarpDestination().warpId, -1);
    EXPECT_EQ(orvane_test::PendingWarpDestination().x, 6);
    // Dive: no dive connection and no scripted dive warp.
    EXPECT_FALSE(SetDiveWarpDive(1, 1));
    // Turning A's second connection, which leads to B, into a dive connection is enough for the
    // dive warp to find its map. The coordinates again come from the caller.
    gMapConnectionEntries[1].direction = CONNECTION_DIVE;
    EXPECT_TRUE(SetDiveWarpDive(3, 4));
    EXPECT_EQ(orvane_test::PendingWarpDestination().mapNum, kMapB);
    EXPECT_EQ(orvane_test::PendingWarpDestination().x, 3);
    EXPECT_EQ(GetMapConnection(CONNECTION_DIVE), &gMapConnectionEntries[1]);
    EXPECT_EQ(GetMapConnection(CONNECTION_EMERGE), nullptr);
}

TEST_F(Overworld, EscapeWarpRule)
{
    // Group 1 number 0 is a town too (A's header), where no escape point is kept.
    gMapGroups[1] = PcAddrOf(&gMapGroupHeaders[0]);
    // A size of 1 makes number 0 the only valid map of this group. It shares its header with A, so
    // only the group and number can set the last case apart from the first.
    gMapGroupSizes[1] = 1;
    struct Case
    {
        const char *name;
        s8 group, from, to;
        u8 facing;
        bool stored;
        s16 y;
    };
    // The stored place is in map coordinates, 7 less than the grid coordinates passed in: x is 15
    // - 7 = 8. Facing north adds one row, so y is 12 - 7 + 1 = 6 there and 12 - 7 = 5 facing
    // south.
    const Case cases[] = {
        {"town into a room facing north", kGroup, kMapA, kMapC, DIR_NORTH, true, 12 - 6},
        {"town into a room facing south", kGroup, kMapA, kMapC, DIR_SOUTH, true, 12 - 7},
        {"town to a route", kGroup, kMapA, kMapB, DIR_NORTH, false, 0},
        {"room to a town", kGroup, kMapC, kMapA, DIR_NORTH, false, 0},
        {"group 1 number 0", 1, 0, kMapC, DIR_NORTH, false, 0},
    };
    for (const Case &c : cases)
    {
        // The value 9 occurs in none of the cases, so a warp that must not be stored is recognised
        // by its map number still being 9.
        gSaveBlock1Ptr->escapeWarp = WarpData{9, 9, 9, 0, 9, 9};
        SetLocation(c.group, c.from, -1, 0, 0);
        SetWarpDestination(kGroup, c.to, 0, -1, -1);
        SetFacing(c.facing);
        UpdateEscapeWarp(15, 12);
        const WarpData &e = gSaveBlock1Ptr->escapeWarp;
        if (c.stored)
        {
            EXPECT_EQ(e.mapGroup, c.group) << c.name;
            EXPECT_EQ(e.mapNum, c.from) << c.name;
            EXPECT_EQ(e.warpId, -1) << c.name;
            EXPECT_EQ(e.x, 8) << c.name;
            EXPECT_EQ(e.y, c.y) << c.name;
        }
        else
        {
            EXPECT_EQ(e.mapNum, 9) << c.name;
        }
    }
}

// --- Object templates ---

TEST_F(Overworld, CloneTakesItsTargetKeepsItsPlaceAlsoAfterContinue)
{
    // The filler makes untouched slots visible: the third template, beyond the map's count, must
    // still hold it after the load.
    memset(gSaveBlock1Ptr->objectEventTemplates, 0xAB, sizeof(gSaveBlock1Ptr->objectEventTemplates));
    LoadObjEventTemplatesFromHeader();
    const ObjectEventTemplate *stored = gSaveBlock1Ptr->objectEventTemplates;
    // An ordinary template is copied byte for byte; only a clone is put together from two sources.
    EXPECT_EQ(memcmp(&stored[0], &gMapObjectEventTemplates[0], sizeof(ObjectEventTemplate)), 0);
    const ObjectEventTemplate &clone = stored[1];
    EXPECT_EQ(clone.localId, kCloneLocalId);
    EXPECT_EQ(clone.x, kCloneX);
    EXPECT_EQ(clone.y, kCloneY);
    EXPECT_EQ(clone.kind, OBJ_KIND_CLONE);
    EXPECT_EQ(clone.graphicsId, kTargetGraphicsId);
    EXPECT_EQ(clone.script, PcAddrOf(kScriptTargetC));
    EXPECT_EQ(clone.flagId, kTargetFlag);
    // These three bytes say where the target is: its local id, map and group. The clone must keep
    // them, because the scripts are looked up through them again after Continue.
    EXPECT_EQ(clone.objUnion[0], 1);
    EXPECT_EQ(clone.objUnion[4], kMapC);
    EXPECT_EQ(clone.objUnion[6], kGroup);
    EXPECT_EQ(clone.objUnion[1], 2);      // the target's movement type
    EXPECT_EQ(stored[2].localId, 0xAB);   // beyond the count: kept

    // Continue: scripts come from the map again, a clone's from its target.
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
        t.script = 0x11111111;
    LoadSaveblockObjEventScripts();
    // On Continue only the scripts are renewed. Slots beyond the map's count get 0, so that no
    // stale script address from the save stays in them.
    EXPECT_EQ(stored[0].script, PcAddrOf(kScriptNpcA));
    EXPECT_EQ(stored[1].script, PcAddrOf(kScriptTargetC));
    for (int i = 2; i < OBJECT_EVENT_TEMPLATES_COUNT; i++)
        EXPECT_EQ(stored[i].script, 0u) << i;
}

TEST_F(Overworld, CloneWithoutATargetKeepsItsOwnBytes)
{
    struct Case
    {
        const char *name;
        u8 targetLocalId, targetMap, targetGroup;
    };
    // Each row makes a different step of the search for the target fail. In every one the clone
    // must fall back to its own template, both on loading and when the scripts are renewed.
    const Case cases[] = {
        {"local id 0", 0, kMapC, kGroup},
        {"past the target's count", 2, kMapC, kGroup},
        {"target map without templates", 1, kMapB, kGroup},
        {"no such map", 1, 40, kGroup},
        {"no such group", 1, 0, 200},
    };
    for (const Case &c : cases)
    {
        // This is a reference into the map's own table, so the bytes written here are what the
        // load reads. The comparison below covers the whole template.
        ObjectEventTemplate &own = gMapObjectEventTemplates[1];
        own.objUnion[0] = c.targetLocalId;
        own.objUnion[4] = c.targetMap;
        own.objUnion[6] = c.targetGroup;
        LoadObjEventTemplatesFromHeader();
        EXPECT_EQ(memcmp(&gSaveBlock1Ptr->objectEventTemplates[1], &own, sizeof(own)), 0) << c.name;
        LoadSaveblockObjEventScripts();
        EXPECT_EQ(gSaveBlock1Ptr->objectEventTemplates[1].script, PcAddrOf(kScriptClone)) << c.name;
    }
}

TEST_F(Overworld, AtMost64TemplatesAreCopied)
{
    // The templates are placed from index 100 on, away from the first entries that the world uses.
    // Local ids run from 1 to 70, so slot i must hold id i + 1.
    for (u32 i = 0; i < 70; i++)
    {
        gMapObjectEventTemplates[100 + i] = ObjectEventTemplate{};
        gMapObjectEventTemplates[100 + i].localId = (u8)(i + 1);
    }
    gMapEvents[0].objectEventCount = 70;
    gMapEvents[0].objectEvents = PcAddrOf(&gMapObjectEventTemplates[100]);
    Enter(kMapA, 5, 5);
    // A copy that went on past the 64 slots would write into other save data; the flags are
    // compared before and after to notice this.
    std::vector<u8> flags(gSaveBlock1Ptr->flags, gSaveBlock1Ptr->flags + NUM_FLAG_BYTES);
    LoadObjEventTemplatesFromHeader();
    EXPECT_EQ(gSaveBlock1Ptr->objectEventTemplates[63].localId, 64);
    EXPECT_EQ(std::vector<u8>(gSaveBlock1Ptr->flags, gSaveBlock1Ptr->flags + NUM_FLAG_BYTES), flags);
    // The setters search by local id and not by slot: id 64 is found in slot 63, the last one.
    SetObjEventTemplateCoords(64, -4, 9);
    EXPECT_EQ(gSaveBlock1Ptr->objectEventTemplates[63].x, -4);
    SetObjEventTemplateMovementType(64, 6);
    EXPECT_EQ(gSaveBlock1Ptr->objectEventTemplates[63].objUnion[1], 6);
    SetObjEventTemplateCoords(200, 1, 1);   // nobody has it
}

// --- Avatar start state ---

TEST_F(Overworld, InitialPlayerAvatarState)
{
    // Location group 1 number 86 is A's header as well.
    for (u32 i = 0; i < 88; i++)
        gMapGroupHeaders[16 + i] = PcAddrOf(&gMapHeaders[0]);
    gMapGroups[1] = PcAddrOf(&gMapGroupHeaders[16]);
    // Numbers 0 to 87 become valid, which covers both 85 and 86. All of them lead to A's header,
    // so the two last cases differ only in their map number.
    gMapGroupSizes[1] = 88;
    struct Case
    {
        const char *name;
        s8 group, map;
        u8 mapType;   // 0: the map's own
        u8 behavior;
        u8 avatarFlags;   // before the warp
        u8 facing;
        bool directionSet;
        bool cyclingRoad;
        u8 flags, direction;
    };
    const u8 F = PLAYER_AVATAR_FLAG_ON_FOOT, M = PLAYER_AVATAR_FLAG_MACH_BIKE, A = PLAYER_AVATAR_FLAG_ACRO_BIKE,
             S = PLAYER_AVATAR_FLAG_SURFING, U = PLAYER_AVATAR_FLAG_UNDERWATER;
    // The rows also fix which rule wins. A door gives south even when a direction was set. With
    // the cycling road flag a bike rider ends on foot even over surfable ground, but the flag has
    // no effect on an indoor map.
    const Case cases[] = {
        {"plain ground", kGroup, kMapA, 0, 0x00, F, DIR_NORTH, false, false, F, DIR_SOUTH},
        {"direction set", kGroup, kMapA, 0, 0x00, F, DIR_WEST, true, false, F, DIR_WEST},
        {"door", kGroup, kMapA, 0, 0x69, F, DIR_NORTH, true, false, F, DIR_SOUTH},
        {"cave door", kGroup, kMapA, 0, 0x60, F, DIR_NORTH, false, false, F, DIR_SOUTH},
        {"south arrow", kGroup, kMapA, 0, 0x65, F, DIR_SOUTH, false, false, F, DIR_NORTH},
        {"north arrow", kGroup, kMapA, 0, 0x64, F, DIR_NORTH, false, false, F, DIR_SOUTH},
        {"west arrow", kGroup, kMapA, 0, 0x63, F, DIR_NORTH, false, false, F, DIR_EAST},
        {"east arrow", kGroup, kMapA, 0, 0x62, F, DIR_NORTH, false, false, F, DIR_WEST},
        {"right-hand stairs", kGroup, kMapA, 0, 0x6E, F, DIR_NORTH, false, false, F, DIR_WEST},
        {"left-hand stairs", kGroup, kMapA, 0, 0x6D, F, DIR_NORTH, false, false, F, DIR_EAST},
        {"ladder keeps the facing", kGroup, kMapA, 0, 0x61, F, DIR_WEST, false, false, F, DIR_WEST},
        {"water: surfing", kGroup, kMapA, 0, 0x10, F, DIR_NORTH, false, false, S, DIR_SOUTH},
        {"mach bike where biking is allowed", kGroup, kMapB, 0, 0x00, M, DIR_EAST, false, false, M, DIR_SOUTH},
        {"acro bike where biking is allowed", kGroup, kMapB, 0, 0x00, A, DIR_EAST, false, false, A, DIR_SOUTH},
        {"bike in a room", kGroup, kMapC, 0, 0x00, M, DIR_EAST, false, false, F, DIR_SOUTH},
        {"surfing into underwater", kGroup, kMapA, MAP_TYPE_UNDERWATER, 0x00, S, DIR_WEST, false, false, U, DIR_WEST},
        {"underwater up to the water", kGroup, kMapA, 0, 0x10, U, DIR_EAST, false, false, S, DIR_EAST},
        {"cycling road: on foot", kGroup, kMapA, 0, 0x10, M, DIR_NORTH, false, true, F, DIR_SOUTH},
        {"cycling road, ocean route: east", kGroup, kMapA, MAP_TYPE_OCEAN_ROUTE, 0x00, M, DIR_NORTH, false, true, F,
         DIR_EAST},
        {"cycling road flag indoors", kGroup, kMapA, MAP_TYPE_INDOOR, 0x00, M, DIR_NORTH, false, true, M, DIR_SOUTH},
        {"surfable in the frost islands", 1, 86, 0, 0x10, F, DIR_NORTH, false, false, F, DIR_SOUTH},
        {"frost islands' neighbour number", 1, 85, 0, 0x10, F, DIR_NORTH, false, false, S, DIR_SOUTH},
    };
    for (const Case &c : cases)
    {
        // Earlier cases change map types and the attributes of metatile 8, so the world is
        // installed afresh. Group 1 is filled in again afterwards, since it is this test's
        // addition.
        InstallFieldWorld();
        for (u32 i = 0; i < 88; i++)
            gMapGroupHeaders[16 + i] = PcAddrOf(&gMapHeaders[0]);
        gMapGroups[1] = PcAddrOf(&gMapGroupHeaders[16]);
        gMapGroupSizes[1] = 88;
        if (c.mapType != 0)
            gMapHeaders[c.map == kMapC ? 2 : 0].mapType = c.mapType;
        // Metatile 8 carries the case's behaviour; it lies under the player.
        gTilesetMetatileAttributes[8] = c.behavior;
        SetLocation(c.group, c.map, -1, 2, 2);
        gSaveBlock1Ptr->pos = Coords16{2, 2};
        LoadCurrentMapData();
        InitMapLayoutData(&gMapHeader);
        // The cell is changed after the grid was built, as building it again would overwrite the
        // change. Grid coordinates lie 7 beyond map coordinates, so the player at (2, 2) stands on
        // cell (9, 9).
        MapGridSetMetatileIdAt(2 + 7, 2 + 7, 8);
        // The flag lives in the save block, which the loop does not clear, so both branches set it
        // explicitly.
        if (c.cyclingRoad)
            FlagSet(FLAG_SYS_ON_CYCLING_ROAD);
        else
            FlagClear(FLAG_SYS_ON_CYCLING_ROAD);
        gPlayerAvatar.flags = c.avatarFlags;
        SetFacing(c.facing);
        // The state before the warp is captured first. A case with a set direction then adds it on
        // top, and the state is read back last.
        StoreInitialPlayerAvatarState();
        if (c.directionSet)
            SetInitialPlayerAvatarStateWithDirection(c.facing);
        InitialPlayerAvatarState *state = GetInitialPlayerAvatarState();
        EXPECT_EQ(state->transitionFlags, c.flags) << c.name;
        EXPECT_EQ(state->direction, c.direction) << c.name;
        // Reading the state uses up the set direction, so it cannot affect a later warp as well.
        EXPECT_FALSE(state->hasDirectionSet) << c.name;
    }
}

// --- Bad data ---

struct BadCase
{
    const char *name;
    // Damages the installed tables before the load runs. Cases whose fault lies in the load's own
    // arguments leave this empty.
    std::function<void()> breakData;
    std::function<void()> load;
    // Lines the load must write to stderr. With 0 the bad value is handled without a message, and
    // only check shows the result.
    int lines;
    std::function<void()> check;
};

void ExpectEmptyMap(const char *name)
{
    // The grid has a margin of 15 columns and 14 rows around the layout, so an empty layout leaves
    // exactly 15 by 14.
    EXPECT_EQ(VMap.Xsize, 15) << name;
    EXPECT_EQ(VMap.Ysize, 14) << name;
    EXPECT_EQ(GetCurrentMapLayoutChecked(), nullptr) << name;
    EXPECT_EQ(MapGridGetMetatileIdAt(7, 7), 0x3FFu) << name;
    // Coordinates outside the grid must give the same answer as those inside it.
    EXPECT_EQ(MapGridGetMetatileIdAt(-3, 50), 0x3FFu) << name;
    EXPECT_EQ(GetMapBorderIdAt(7, 7), -1) << name;
    EXPECT_EQ(MapGridGetMetatileBehaviorAt(7, 7), 0u) << name;
}

TEST_F(Overworld, BadMapDataGivesTheStatedAnswerOrTheEmptyMap)
{
    // Builds a load that goes through the whole sequence: warp, object templates, then the grid.
    // The numbers are captured by value because the returned function runs long after this call
    // has ended.
    auto warpTo = [](s8 group, s8 map) {
        return [group, map]() {
            SetWarpDestination(group, map, 0, -1, -1);
            WarpIntoMap();
            LoadObjEventTemplatesFromHeader();
            InitMap();
        };
    };
    auto reloadA = warpTo(kGroup, kMapA);
    const BadCase cases[] = {
        {"unknown group", [] {}, warpTo(70, 0), 1,
         [] {
             ExpectEmptyMap("unknown group");
             // Both coordinates are negative and there is no warp event, so the player goes to the
             // middle, which is (0, 0) on a map without size.
             EXPECT_EQ(gSaveBlock1Ptr->pos.x, 0);
             EXPECT_EQ(gSaveBlock1Ptr->pos.y, 0);
             EXPECT_EQ(gMapHeader.events, 0u);
         }},
        {"negative group", [] {}, warpTo(-2, 0), 1, [] { ExpectEmptyMap("negative group"); }},
        {"unknown number", [] {}, warpTo(kGroup, 3), 1, [] { ExpectEmptyMap("unknown number"); }},
        {"group list names nothing", [] { gMapGroups[kGroup] = 0x7FFF0000; }, reloadA, 1,
         [] { ExpectEmptyMap("group list"); }},
        {"header address names nothing", [] { gMapGroupHeaders[0] = 0x08000001; }, reloadA, 1,
         [] { ExpectEmptyMap("header"); }},
        {"layout id past the table", [] { gMapHeaders[0].mapLayoutId = 5000; }, reloadA, 1,
         [] { ExpectEmptyMap("layout id"); }},
        {"layout id 0", [] { gMapHeaders[0].mapLayoutId = 0; }, reloadA, 0, [] { ExpectEmptyMap("layout 0"); }},
        {"layout over 10240 cells", [] { gMapLayoutRecords[0].width = 100; gMapLayoutRecords[0].height = 90; },
         reloadA, 1, [] { ExpectEmptyMap("big layout"); }},
        {"layout of width 0", [] { gMapLayoutRecords[0].width = 0; }, reloadA, 1, [] { ExpectEmptyMap("width 0"); }},
        {"layout of negative height", [] { gMapLayoutRecords[0].height = -16; }, reloadA, 1,
         [] { ExpectEmptyMap("negative height"); }},
        {"cells past their place",
         [] { gMapLayoutRecords[0].map = PcAddrOf(&gMapCells[MAP_CELLS_CAPACITY - 100]); }, reloadA, 1,
         [] { ExpectEmptyMap("cells"); }},
        {"saved layout id unknown", [] {},
         [] {
             // This path finds the layout by the id in the save, not through a warp, so it needs
             // its own check for an unknown id.
             gSaveBlock1Ptr->mapLayoutId = 3000;
             LoadSaveblockMapHeader();
             InitMap();
         },
         1, [] { ExpectEmptyMap("saved layout"); }},
        {"scripted layout switch to a refused layout",
         [] { gMapLayoutRecords[1].width = -1; },
         [] {
             // Id 2 is layout record 1, the one broken above. The switch yields the empty map, yet
             // the save keeps the requested id.
             SetCurrentMapLayout(2);
             InitMap();
         },
         1, [] { ExpectEmptyMap("switch"); EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, 2); }},
        {"scripted layout switch to another layout", [] {},
         [] {
             // Only the layout is exchanged: the grid takes the width of the room, while the
             // header still carries A's music.
             SetCurrentMapLayout(3);
             InitMap();
         },
         0, [] { EXPECT_EQ(VMap.Xsize, kWidthC + 15); EXPECT_EQ(gMapHeader.music, kMusicA); }},
        {"events name nothing", [] { gMapHeaders[0].events = 0x7FFFFFF0; },
         [] {
             // Without readable events warp 0 cannot be found, so the player lands on the given
             // coordinates (3, 4), without any message.
             SetWarpDestination(kGroup, kMapA, 0, 3, 4);
             WarpIntoMap();
             LoadObjEventTemplatesFromHeader();
         },
         0, [] { EXPECT_EQ(gSaveBlock1Ptr->pos.x, 3); EXPECT_EQ(gSaveBlock1Ptr->pos.y, 4); }},
        {"warp list past its place",
         [] {
             // The count promises five warps, but the list starts at the last place of the table
             // and only one fits.
             gMapEvents[0].warpCount = 5;
             gMapEvents[0].warps = PcAddrOf(&gMapWarpEvents[MAP_WARPS_CAPACITY - 1]);
             gMapWarpEvents[MAP_WARPS_CAPACITY - 1] = WarpEvent{9, 9, 0, 0, 0, 0};
         },
         [] {
             // Warp 3 is below the count of 5 but past the end of the table. It must be treated as
             // missing, and x of -1 then leads to the middle.
             SetWarpDestination(kGroup, kMapA, 3, -1, 1);
             WarpIntoMap();
         },
         0, [] { EXPECT_EQ(gSaveBlock1Ptr->pos.x, kWidthA / 2); }},
        {"template list past its place",
         [] {
             // Of the 200 promised templates only two lie inside the table. Those two are still
             // loaded and the copy ends there.
             gMapEvents[0].objectEventCount = 200;
             gMapEvents[0].objectEvents = PcAddrOf(&gMapObjectEventTemplates[MAP_OBJECT_TEMPLATES_CAPACITY - 2]);
             memset(&gMapObjectEventTemplates[MAP_OBJECT_TEMPLATES_CAPACITY - 2], 0x21, 2 * sizeof(ObjectEventTemplate));
         },
         [reloadA] {
             // The slots are emptied first, so that a third template copied by mistake would show
             // up as a local id other than 0.
             memset(gSaveBlock1Ptr->objectEventTemplates, 0, sizeof(gSaveBlock1Ptr->objectEventTemplates));
             reloadA();
         },
         0,
         [] {
             EXPECT_EQ(gSaveBlock1Ptr->objectEventTemplates[1].localId, 0x21);
             EXPECT_EQ(gSaveBlock1Ptr->objectEventTemplates[2].localId, 0);
         }},
        {"connection count past its place",
         [] {
             // Only one entry fits between this address and the end of the table. It must still
             // work: the first column past A's east edge shows B's cell (0, 0).
             gMapConnectionLists[0] = MapConnections{1000000, PcAddrOf(&gMapConnectionEntries[MAP_CONNECTIONS_CAPACITY - 1])};
             gMapConnectionEntries[MAP_CONNECTIONS_CAPACITY - 1] = MapConnection{CONNECTION_EAST, {0, 0, 0}, 0, kGroup, kMapB, {0, 0}};
         },
         reloadA, 0, [] { EXPECT_EQ(MapGridGetMetatileIdAt(kWidthA + 7, 7), CellId(kMapB, 0, 0)); }},
        {"connection with a huge offset",
         [] { gMapConnectionEntries[0].offset = 0x7FFFFFF0; gMapConnectionEntries[1].offset = 0x80000010; }, reloadA, 0,
         [] { EXPECT_EQ(GetMapBorderIdAt(kWidthA + 7, 7), -1); EXPECT_EQ(GetMapBorderIdAt(8, 3), -1); }},
        {"border of width 0", [] { gMapLayoutRecords[0].borderWidth = 0; }, reloadA, 0,
         [] { EXPECT_EQ(MapGridGetMetatileIdAt(-5, -5), 0x3FFu); EXPECT_EQ(MapGridGetElevationAt(-5, -5), 0); }},
        {"border past its place",
         [] { gMapLayoutRecords[0].border = PcAddrOf(&gMapCells[MAP_CELLS_CAPACITY - 2]); },
         reloadA, 0, [] { EXPECT_EQ(MapGridGetMetatileIdAt(-5, -5), 0x3FFu); }},
        {"tileset names nothing", [] { gMapLayoutRecords[0].primaryTileset = 0x00001234; }, reloadA, 0,
         [] { EXPECT_EQ(MapGridGetMetatileBehaviorAt(12, 12), 0u); }},
    };
    for (const BadCase &c : cases)
    {
        // The fixture runs once for the whole test, so each case installs an undamaged world
        // itself. Entering A before the damage also means that a good map is in place, which the
        // bad load has to replace.
        InstallFieldWorld();
        Enter(kMapA, 5, 6);
        c.breakData();
        // Capturing starts only here, so the lines counted come from the load alone and not from
        // the preparation.
        testing::internal::CaptureStderr();
        c.load();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(err), c.lines) << c.name << ": " << err;
        c.check();
    }
}

TEST_F(Overworld, TheEmptyMapLineNamesGroupAndNumber)
{
    SetWarpDestination(kGroup, 9, 0, -1, -1);
    testing::internal::CaptureStderr();
    WarpIntoMap();
    std::string err = testing::internal::GetCapturedStderr();
    // The space after the number is part of the search, so a longer number that begins with 9
    // would not match.
    EXPECT_NE(err.find("map 0.9 "), std::string::npos) << err;
    // The empty map also has an empty header: its type, section and music all read as none.
    EXPECT_EQ(GetCurrentMapType(), MAP_TYPE_NONE);
    EXPECT_EQ(GetCurrentRegionMapSectionId(), 0);
    EXPECT_EQ(GetCurrLocationDefaultMusic(), 0);
}

// --- Statistics ---

TEST_F(Overworld, GameStatisticsSaturateAndStopAt51)
{
    // A key other than 0 is needed to tell the stored form from the plain value, since the
    // statistics are kept XORed with it.
    gSaveBlock2Ptr->encryptionKey = 0xA5A5A5A5;
    // One below the cap of 0xFFFFFF: the first increment reaches it and the second must stay
    // there.
    SetGameStat(4, 0xFFFFFE);
    IncrementGameStat(4);
    EXPECT_EQ(GetGameStat(4), 0xFFFFFFu);
    IncrementGameStat(4);
    EXPECT_EQ(GetGameStat(4), 0xFFFFFFu);
    EXPECT_EQ(gSaveBlock1Ptr->gameStats[4], 0xFFFFFFu ^ 0xA5A5A5A5u);
    SetGameStat(5, 0x12345678);   // a value past the cap, as a save may hold
    // An increment also pulls a value that is already too large down to the cap, instead of adding
    // to it.
    IncrementGameStat(5);
    EXPECT_EQ(GetGameStat(5), 0xFFFFFFu);
    // The ids start right behind the last usable one, 51, and go up to the largest a byte can
    // hold. Writes to them are dropped and reads give 0.
    for (u8 id : {52, 53, 63, 64, 255})
    {
        SetGameStat(id, 7);
        IncrementGameStat(id);
        EXPECT_EQ(GetGameStat(id), 0u) << (int)id;
    }
    // Looks at the raw slot as well, because a read that answers 0 would not show whether
    // something had been written there.
    EXPECT_EQ(gSaveBlock1Ptr->gameStats[52], 0u);
    SetGameStat(51, 9);
    // The values are converted while the old key is still in the save block, since it is needed to
    // decode them. Only then may the key be replaced; in the other order statistic 51 would no
    // longer read as 9.
    ApplyNewEncryptionKeyToGameStats(0x01020304);
    gSaveBlock2Ptr->encryptionKey = 0x01020304;
    EXPECT_EQ(GetGameStat(51), 9u);
    ResetGameStats();
    for (u32 stat : gSaveBlock1Ptr->gameStats)
        EXPECT_EQ(stat, 0u);
}

// --- Music ---

struct MusicCase
{
    const char *name;
    u8 avatarFlags;
    // Song that is playing before the step, which decides whether a change is needed at all.
    u16 playing;
    // Sets the flag that keeps the current song across the connection.
    bool keepFlag;
    u8 state;
    // Song waiting for the fade-out to end, or 0 when the music stays as it is.
    u16 next;
    u16 fadeSpeed;   // 0: no fade started
};

TEST_F(Overworld, MusicAcrossAConnection)
{
    const MusicCase cases[] = {
        {"surfing keeps the surf song", PLAYER_AVATAR_FLAG_SURFING, MUS_SURF, false, MAP_MUSIC_START, 0, 0},
        {"surfing starts the surf song", PLAYER_AVATAR_FLAG_SURFING, kMusicA, false, MAP_MUSIC_FADE_OUT_THEN_PLAY,
         MUS_SURF, 8},
        {"bike fades out and in", PLAYER_AVATAR_FLAG_MACH_BIKE, kMusicA, false, MAP_MUSIC_FADE_OUT_THEN_FADE_IN,
         kMusicB, 4},
        {"acro bike too", PLAYER_AVATAR_FLAG_ACRO_BIKE, kMusicA, false, MAP_MUSIC_FADE_OUT_THEN_FADE_IN, kMusicB, 4},
        {"on foot", PLAYER_AVATAR_FLAG_ON_FOOT, kMusicA, false, MAP_MUSIC_FADE_OUT_THEN_PLAY, kMusicB, 8},
        {"already playing", PLAYER_AVATAR_FLAG_ON_FOOT, kMusicB, false, MAP_MUSIC_START, 0, 0},
        {"flag 0x4001 keeps the music", PLAYER_AVATAR_FLAG_ON_FOOT, kMusicA, true, MAP_MUSIC_START, 0, 0},
    };
    for (const MusicCase &c : cases)
    {
        // Column 19 is A's last, so a single step east crosses into B. Every case has to start on
        // A again, because the previous one ended on B.
        Enter(kMapA, 19, 5);
        ResetMapMusic();
        PlayNewMapMusic(c.playing);
        // The player is cleared for each case, so a fade speed other than 0 can only come from
        // this crossing.
        gMPlayInfo_BGM = MusicPlayerInfo{};
        gMPlayInfo_BGM.ident = ID_NUMBER;
        gPlayerAvatar.flags = c.avatarFlags;
        if (c.keepFlag)
            FlagSet(FLAG_DONT_TRANSITION_MUSIC);
        else
            FlagClear(FLAG_DONT_TRANSITION_MUSIC);
        // If the step does not cross the connection, the checks below say nothing, so the test
        // ends here.
        ASSERT_TRUE(CameraMove(1, 0)) << c.name;
        EXPECT_EQ(GetMapMusicState(), c.state) << c.name;
        EXPECT_EQ(GetNextMapMusic(), c.next) << c.name;
        EXPECT_EQ(gMPlayInfo_BGM.fadeOI, c.fadeSpeed) << c.name;
        if (c.state == MAP_MUSIC_START)
        {
            EXPECT_EQ(GetCurrentMapMusic(), c.playing) << c.name;
        }
    }
    gMPlayInfo_BGM = MusicPlayerInfo{};
}

TEST_F(Overworld, SpecialMapMusicAndOverrides)
{
    // Starts from no song, so that hearing A's song proves it was chosen and started.
    PlayNewMapMusic(0);
    Overworld_PlaySpecialMapMusic();
    EXPECT_EQ(GetCurrentMapMusic(), kMusicA);
    Overworld_SetSavedMusic(77);
    // Saved music is preferred to the map's own song. It is cleared again below, so that the surf
    // song is then tested without it.
    Overworld_PlaySpecialMapMusic();
    EXPECT_EQ(GetCurrentMapMusic(), 77);
    Overworld_ClearSavedMusic();
    gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_SURFING;
    Overworld_PlaySpecialMapMusic();
    EXPECT_EQ(GetCurrentMapMusic(), MUS_SURF);
    // In the three sections the surf and cycling songs do not override.
    for (u8 section : {97, 123, 132})
    {
        // Only the loaded header is changed. The avatar is still surfing, so in these sections A's
        // song must replace the surf song that was playing.
        gMapHeader.regionMapSectionId = section;
        EXPECT_FALSE(Overworld_MusicCanOverrideMapMusic(MUS_SURF));
        EXPECT_FALSE(Overworld_MusicCanOverrideMapMusic(MUS_CYCLING));
        EXPECT_TRUE(Overworld_MusicCanOverrideMapMusic(kMusicA));
        Overworld_PlaySpecialMapMusic();
        EXPECT_EQ(GetCurrentMapMusic(), kMusicA);
    }
    // With 2 the song that is playing goes on, even though another one is saved; with 1, further
    // below, the music ends at 0.
    gDisableMapMusicChangeOnMapLoad = 2;
    Overworld_SetSavedMusic(78);
    Overworld_PlaySpecialMapMusic();
    EXPECT_EQ(GetCurrentMapMusic(), kMusicA);
    gDisableMapMusicChangeOnMapLoad = 1;
    Overworld_PlaySpecialMapMusic();
    EXPECT_EQ(GetCurrentMapMusic(), 0);
    gDisableMapMusicChangeOnMapLoad = 0;
    // The fade-out speed of a warp: 2 into a room, 4 elsewhere.
    SetWarpDestination(kGroup, kMapC, 0, -1, -1);
    EXPECT_EQ(GetMapMusicFadeoutSpeed(), 2);
    SetWarpDestination(kGroup, kMapB, 0, -1, -1);
    EXPECT_EQ(GetMapMusicFadeoutSpeed(), 4);
}

// --- Flash, white-out, resets ---

TEST_F(Overworld, FlashLevels)
{
    // A level out of range is not clamped to the nearest valid one: both too high and negative
    // give 0.
    SetFlashLevel(kMaxFlashLevel + 1);
    EXPECT_EQ(Overworld_GetFlashLevel(), 0);
    SetFlashLevel(-1);
    EXPECT_EQ(Overworld_GetFlashLevel(), 0);
    SetFlashLevel(kMaxFlashLevel);
    EXPECT_EQ(Overworld_GetFlashLevel(), kMaxFlashLevel);
    // The room is a cave: dark unless Flash is in effect; outdoors ends Flash.
    SetWarpDestination(kGroup, kMapC, 0, -1, -1);
    // The pending destination must become the current location first, because the load reads the
    // map from there.
    ApplyCurrentWarp();
    LoadMapFromWarp(FALSE);
    EXPECT_EQ(Overworld_GetFlashLevel(), kMaxFlashLevel);
    FlagSet(FLAG_SYS_FLASH_ACTIVE);
    // The level is worked out again on the same map, so the flag alone accounts for the change
    // from the darkest level to 0.
    SetDefaultFlashLevel();
    EXPECT_EQ(Overworld_GetFlashLevel(), 0);
    SetWarpDestination(kGroup, kMapA, 0, -1, -1);
    ApplyCurrentWarp();
    LoadMapFromWarp(FALSE);
    EXPECT_FALSE(FlagGet(FLAG_SYS_FLASH_ACTIVE));
    EXPECT_EQ(gSaveBlock1Ptr->savedMusic, 0);
}

TEST_F(Overworld, WhiteOutMoneyLossAndResets)
{
    gSaveBlock2Ptr->encryptionKey = 0x55AA55AA;
    // Money is stored XORed with the key, so the test has to encode it when writing and decode it
    // when reading.
    gSaveBlock1Ptr->money = 5000 ^ 0x55AA55AA;
    FlagSet(kFirstBadgeFlag);
    // The second badge is not next to the first, so a count that stopped at the first missing
    // badge would give 1 and not 2.
    FlagSet(kFirstBadgeFlag + 3);
    EXPECT_EQ(CountBadgesForOverworldWhiteOutLossCalculation(), 2);
    // No party: the highest level counts as 1.
    ZeroPlayerPartyCritters();
    CalculatePlayerPartyCount();
    EXPECT_EQ(ComputeWhiteOutMoneyLoss(), 4u * kWhiteOutMultipliers[2]);
    for (u8 d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    // After the last round the product reaches 10 to the 10th, which 32 bits cannot hold, so it is
    // kept in 64 bits. The values stored end at 10 to the 9th, which does fit.
    s64 power = 1;
    for (s32 i = 0; i < 10; i++, power *= 10)
        sPowersOfTen[i] = (s32)power;
    OverworldWhiteOutGetMoneyLoss();
    // The text is the loss computed above, 24, ended by EOS right after its two digits.
    EXPECT_EQ(gStringVar1[0], CHAR_2);
    EXPECT_EQ(gStringVar1[1], CHAR_4);
    EXPECT_EQ(gStringVar1[2], EOS);
    // With less money than the loss of 24, only what is there is taken: 10 is lost and the
    // white-out leaves 0, not a negative amount.
    gSaveBlock1Ptr->money = 10 ^ 0x55AA55AA;
    EXPECT_EQ(ComputeWhiteOutMoneyLoss(), 10u);
    DoWhiteOut();
    EXPECT_EQ(gSaveBlock1Ptr->money ^ 0x55AA55AA, 0u);

    // The flags and variables are all set beforehand, as a cleared save block would pass the
    // checks below without any reset.
    for (u16 flag : {0x830, 0x802, 0x800, 0x805, 0x806, 0x808})
        FlagSet(flag);
    VarSet(0x405E, 1);
    VarSet(0x406E, 2);
    VarSet(0x404D, 3);
    Overworld_ResetStateAfterTeleport();
    for (u16 flag : {0x830, 0x802, 0x800, 0x805, 0x806, 0x808})
        EXPECT_FALSE(FlagGet(flag)) << flag;
    EXPECT_EQ(VarGet(0x405E), 0);
    EXPECT_EQ(VarGet(0x406E), 0);
    EXPECT_EQ(VarGet(0x404D), 0);
    EXPECT_TRUE(IsMapTypeOutdoors(MAP_TYPE_UNDERWATER));
    // Underwater counts as outdoors but does not allow teleporting or flying, so the two questions
    // cannot stand in for each other.
    EXPECT_FALSE(Overworld_MapTypeAllowsTeleportAndFly(MAP_TYPE_UNDERWATER));
    EXPECT_TRUE(IsMapTypeIndoors(MAP_TYPE_SECRET_BASE));
}

}   // namespace
