// The fly map through the scene harness: cancelling goes back to the party
// menu without the closing animation; A on a visited town warps to its heal
// location and records the fly, on a map entry warps to the map's own
// arrival and records nothing; maps of types 4 and 8, towns not yet visited
// and the route healing centre without its flag give no flight; and the
// heap-exhausted and zero-data openings.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/field.h"
#include "field/warp_effects.h"
#include "frontend/fly_map.h"
#include "frontend/region_map_overlays.h"
#include "heap_support.h"
#include "overworld/overworld.h"
#include "warp_destination.h"
#include "party/party_menu_field_moves.h"
#include "region_map_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "quest_log_record.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/heap.h"

using namespace orvane_test;

namespace {

// Permissions by type: switch button, preview, open animation, fly.
const bool8 kFlyPermissions[REGIONMAP_TYPE_COUNT][MAPPERM_COUNT] = {
    {FALSE, FALSE, FALSE, FALSE}, {FALSE, FALSE, TRUE, FALSE}, {FALSE, FALSE, TRUE, TRUE}};

struct FlyRun
{
    bool closeAnimSeen = false;
    MainCallback exitedTo = nullptr;
};

// `recordQuestLog`: the quest log records a scene from the first frame.
FlyRun RunFlyMap(std::vector<u16> keys, int frames = 500, bool recordQuestLog = false)
{
    FlyRun run;
    sRegionMapProbe = RegionMapProbe{};
    sRegionMapProbe.exits = {CB2_ReturnToField, CB2_ReturnToPartyMenuFromFlyMap};
    for (u16 k : keys)
        sRegionMapProbe.presses.push_back({RegionMapAwaitsInput, k});
    sRegionMapProbe.each = [&](int) {
        if (FindTaskIdByFunc(Task_MapCloseAnim) != TASK_NONE)
            run.closeAnimSeen = true;
    };
    SceneOptions scene;
    scene.callback1 = CB1_RegionMapProbe;
    scene.callback2 = CB2_OpenFlyMap;
    scene.frames = frames;
    if (recordQuestLog)
        scene.onFrame = [](int frame) {
            if (frame == 0)
                orvane_test::StartQuestLogScene();
        };
    RunScene(scene);
    run.exitedTo = sRegionMapProbe.exitedTo;
    return run;
}

class FlyMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallRegionMapScreenData(kFlyPermissions);
        SetSectionBox(99, 5, 2, 1, 1);
        SetSectionBox(100, 12, 2, 1, 1);
        gQuestLogState = 0;
        gQuestLogPlaybackState = 0;
        InitHeap(gHeap, HEAP_SIZE);
        whole = LargestFreeBlock();
    }
    u32 whole = 0;
};

TEST_F(FlyMap, CancelSkipsTheClosingAnimationAndReopensThePartyMenu)
{
    StandOnRegionMapSection(88);
    FlagSet(0x890);
    FlyRun run = RunFlyMap({B_BUTTON});
    EXPECT_EQ(run.exitedTo, CB2_ReturnToPartyMenuFromFlyMap);
    EXPECT_FALSE(run.closeAnimSeen);
    EXPECT_EQ(sFlyMap, nullptr);
    EXPECT_EQ(sRegionMap, nullptr);
    EXPECT_EQ(sMapOpenCloseAnim, nullptr);
    EXPECT_EQ(LargestFreeBlock(), whole);
}

TEST_F(FlyMap, AFliesOnlyToVisitedPlacesFromMapsThatAllowIt)
{
    struct Case
    {
        const char *name;
        u8 mapsec;
        u16 flag;   // 0: none set
        u8 mapType;
        MainCallback exit;
        bool confirmed;                         // A was taken: the closing animation plays
        s8 warpGroup, warpMap, warpId, warpX;   // the warp set, checked when flying
        bool recorded;                          // the fly is in the quest log
    };
    const MainCallback kParty = CB2_ReturnToPartyMenuFromFlyMap;
    const s8 g = field_world::kGroup, a = field_world::kMapA, b = field_world::kMapB;
    const Case cases[] = {
        {"heal-location entry", 88, 0x890, MAP_TYPE_TOWN, CB2_ReturnToField, true, g, a, -1, 4, true},
        {"map entry", 100, 0x8A3, MAP_TYPE_TOWN, CB2_ReturnToField, true, g, b, -1, 0, false},
        {"route healing centre with its flag", 99, 0x8A2, MAP_TYPE_ROUTE, CB2_ReturnToField, true, g, a, -1, 0, false},
        {"route healing centre without it", 99, 0, MAP_TYPE_ROUTE, kParty, false, 0, 0, 0, 0, false},
        {"town not visited", 88, 0, MAP_TYPE_TOWN, kParty, false, 0, 0, 0, 0, false},
        {"underground", 88, 0x890, MAP_TYPE_UNDERGROUND, kParty, true, 0, 0, 0, 0, false},
        {"indoor", 88, 0x890, MAP_TYPE_INDOOR, kParty, true, 0, 0, 0, 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        memset(gSaveBlock1Ptr->flags, 0, sizeof(gSaveBlock1Ptr->flags));
        if (c.flag != 0)
            FlagSet(c.flag);
        StandOnRegionMapSection(c.mapsec, c.mapType);
        // Types 4 and 8 place the player by the escape warp: onto the same map.
        gSaveBlock1Ptr->escapeWarp = WarpData{(s8)kRegionMapGroup, 0, 0, 0, 0, 0};
        SetWarpDestination(0x7F, 0x7F, 0, 0, 0);
        gFieldCallback = nullptr;
        orvane_test::ClearQuestLog();
        // A, then B when A left the map waiting for input.
        FlyRun run = RunFlyMap({A_BUTTON, B_BUTTON}, 500, true);
        EXPECT_EQ(run.exitedTo, c.exit);
        bool flew = c.exit == CB2_ReturnToField;
        EXPECT_EQ(run.closeAnimSeen, c.confirmed);
        const WarpData warp = orvane_test::PendingWarpDestination();
        if (flew)
        {
            EXPECT_EQ(gFieldCallback, FieldCallback_UseFly);
            EXPECT_EQ(warp.mapGroup, c.warpGroup);
            EXPECT_EQ(warp.mapNum, c.warpMap);
            EXPECT_EQ(warp.warpId, c.warpId);
            if (c.recorded)
            {
                EXPECT_EQ(warp.x, c.warpX);
            }
        }
        else
            EXPECT_EQ(warp.mapGroup, 0x7F);
        std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
        orvane_test::ClearQuestLog();
        EXPECT_EQ(events.size(), c.recorded ? 1u : 0u);
        if (c.recorded && events.size() == 1)
        {
            // The fly move (index 2) to the section of the destination's map.
            const u8 destinationSection = FieldWorldHeader(field_world::kMapA)->regionMapSectionId;
            EXPECT_EQ(events[0].eventId, QL_EVENT_USED_FIELD_MOVE);
            EXPECT_EQ(events[0].Word(1), (u16)(2 | destinationSection << 8));
        }
        EXPECT_EQ(sFlyMap, nullptr);
        EXPECT_EQ(sRegionMap, nullptr);
        EXPECT_EQ(LargestFreeBlock(), whole);
    }
}

TEST_F(FlyMap, WithoutMemoryTheGameGoesBackToTheField)
{
    std::vector<void *> blocks;
    for (u32 size = LargestFreeBlock(); size > 0; size = LargestFreeBlock())
        blocks.push_back(Alloc(size));
    gMain.callback2 = nullptr;
    CB2_OpenFlyMap();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    EXPECT_EQ(sFlyMap, nullptr);
    EXPECT_EQ(sRegionMap, nullptr);
    for (void *p : blocks)
        Free(p);
    // Room for the fly record only: the map's record fails and nothing stays.
    void *most = Alloc(LargestFreeBlock() - 64);
    ASSERT_NE(most, nullptr);
    CB2_OpenFlyMap();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    EXPECT_EQ(sFlyMap, nullptr);
    Free(most);
    EXPECT_EQ(LargestFreeBlock(), whole);
}

TEST_F(FlyMap, OverZeroDataTheMapOpensAndCancels)
{
    memset(sRegionMapBgTemplates, 0, sizeof(sRegionMapBgTemplates));
    memset(sRegionMapWindowTemplates, 0, sizeof(sRegionMapWindowTemplates));
    memset(sRegionMapPermissions, 0, sizeof(sRegionMapPermissions));
    memset(sRegionMap_Tilemaps, 0, sizeof(sRegionMap_Tilemaps));
    memset(sMapFlyDestinations, 0, sizeof(sMapFlyDestinations));
    StandOnRegionMapSection(88);
    FlyRun run = RunFlyMap({A_BUTTON, B_BUTTON});
    EXPECT_EQ(run.exitedTo, CB2_ReturnToPartyMenuFromFlyMap);
    EXPECT_EQ(sRegionMap, nullptr);
    EXPECT_EQ(LargestFreeBlock(), whole);
}

}   // namespace
