// The overworld's frame: the order of the input and update steps, the fade
// guard around the vertical-blank callback, and the command line's test
// requests (when they run, once each, and what they refuse).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "battle_start_probe.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "field/event_objects.h"
#include "field_world.h"
#include "frontend/map_name_popup.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "overworld/field_fadetransition.h"
#include "item/item.h"
#include "overworld/field_input.h"
#include "overworld/overworld.h"
#include "warp_destination.h"
#include "overworld/player_avatar.h"
#include "overworld/trainer_see.h"
#include "pc_host.h"
#include "online.h"
#include "online_server.h"
#include "pc_net.h"
#include "pc_options.h"
#include "temp_dir.h"
#include "quest_log_stream.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "seeing_trainer.h"
#include "system/heap.h"
#include "system/main.h"

namespace {

// Drives the overworld's two per-frame callbacks by hand and checks which steps ran, in what
// order, and what became of the pending test requests. The overworld code reports its steps
// through gFieldCallTrace, which the fixture points at Record; a small task reports into the same
// list, so tasks and steps can be ordered against each other. Requests are placed directly in the
// gPcDebug globals before a frame, then read back to tell a waiting request from one carried out
// or refused. Tests that run several cases clear the lists and the tasks between them, because
// both outlive a frame.
std::vector<std::string> sCalls;
// The vertical-blank callback as each call saw it.
std::vector<IntrCallback> sVBlankSeen;

// Both lists grow together, so entry i of one belongs to entry i of the other, provided they were
// cleared together.
void Record(const char *name)
{
    sCalls.push_back(name);
    sVBlankSeen.push_back(gMain.vblankCallback);
}

// Puts the task run into the same list as the traced steps, which makes its place among them
// visible.
void Task_Record(u8 taskId)
{
    (void)taskId;
    Record("task");
}

// Does nothing; its address is what counts. It shows an untouched callback apart from a removed
// one (nullptr) and from VBlankCB_Field.
void SentinelVBlank(void)
{
}

class OverworldFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InitHeap(gHeap, HEAP_SIZE);
        field_world::InstallFieldWorld();
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        // No avatar mid-movement from an earlier case.
        ClearAllObjectEvents();
        ClearPlayerAvatarInfo();
        ResetTasks();
        ResetPaletteFade();
        PcOptionsReset(&gPcRun);
        UnlockPlayerFieldControls();
        gQuestLogState = 0;
        orvane_test::SetQuestLogPlayback(0);
        // These two callbacks together stand for a running field. Tests that need another screen
        // replace callback2.
        gMain.callback1 = CB1_Overworld;
        gMain.callback2 = CB2_Overworld;
        gMain.vblankCallback = SentinelVBlank;
        sCalls.clear();
        ResetTasks();
        sVBlankSeen.clear();
        // Hooked up last, so nothing done during the set-up appears in the list.
        gFieldCallTrace = Record;
    }
    void TearDown() override
    {
        // The hook is global and would otherwise keep recording for tests outside this fixture.
        gFieldCallTrace = nullptr;
        UnlockPlayerFieldControls();
        PcOptionsReset(&gPcRun);
        gMain = Main{};
    }
    // A plain warp was started: its departure task runs.
    static bool WarpStarted()
    {
        // Both halves are needed. gFieldCallback can keep its value from an earlier warp, so after
        // ResetTasks it is the missing departure task that makes this false.
        return FuncIsActiveTask(Task_Teleport2Warp) && gFieldCallback == FieldCB_DefaultWarpExit;
    }
    bool Called(const char *name) const
    {
        for (const std::string &call : sCalls)
            if (call == name)
                return true;
        return false;
    }
};

TEST_F(OverworldFrame, Callback1StepsInOrder)
{
    struct Case
    {
        const char *name;
        bool locked;
        bool startsScript;
        std::vector<std::string> calls;
        bool lockedAfter;
    };
    // A trainer who sees the player stands for any input that starts something.
    const std::vector<std::string> head = {"QL_GetPlaybackState", "QL_TryRunActions"};
    // Appends the case's own steps to the two that open the frame in all three cases.
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // The second QL_GetPlaybackState belongs to the walking step, so it appears only in the first
    // row. The locked row does not look for trainers at all.
    const Case cases[] = {
        {"a free step walks", false, false, with({"CheckForTrainersWantingBattle", "QL_GetPlaybackState", "RunQuestLogCB"}), false},
        {"input that starts a script locks and dismisses the pop-up", false, true,
         with({"CheckForTrainersWantingBattle", "RunQuestLogCB"}), true},
        {"locked controls neither decide nor walk", true, false, with({"RunQuestLogCB"}), true},
    };
    for (const Case &c : cases)
    {
        if (c.startsScript)
        {
            // The player stands on the avatar world's map A, seen by a trainer.
            constexpr Coords16 kPlayer = {20, 16};
            // Building the world goes untraced; the hook returns once the trainer stands.
            gFieldCallTrace = nullptr;
            avatar_world::InstallAvatarWorld();
            avatar_world::EnterWithAvatar(kPlayer, DIR_NORTH);
            PlayerAvatarObject()->currentElevation = 3;
            ASSERT_NE(orvane_test::PlaceSeeingTrainer(kPlayer.x, kPlayer.y), nullptr);
            gFieldCallTrace = Record;
        }
        sCalls.clear();
        // Set for each row, since the script row leaves the controls locked behind it.
        if (c.locked)
            LockPlayerFieldControls();
        else
            UnlockPlayerFieldControls();
        // A pop-up sliding in: dismissing it sends it to its removal step.
        ShowMapNamePopup(TRUE);
        u8 popup = FindTaskIdByFunc(Task_MapNamePopup);
        ASSERT_NE(popup, TASK_NONE);
        // Step 2 is the slide-in, and a dismissal moves it to step 6. The check below demands 6
        // when a script started and any other step when not.
        gTasks[popup].data[0] = 2;
        CB1_Overworld();
        EXPECT_EQ(sCalls, c.calls) << c.name;
        EXPECT_EQ(gTasks[popup].data[0] == 6, c.startsScript && !c.locked) << c.name;
        // Leaves no pop-up task, so the next row's search by function finds its own.
        DestroyTask(popup);
        EXPECT_EQ(ArePlayerFieldControlsLocked() != 0, c.lockedAfter) << c.name;
    }
}

TEST_F(OverworldFrame, Callback1OnlyUpdatesThePresenceOffTheField)
{
    // Declared before the data home and the server, so it is destroyed after both of them.
    orvane_test::TempDir work;
    work.Enter();
    orvane_test::DataHome data(work.path());
    orvane_test::OnlineServer server;
    const u8 name[8] = {0xBB, 0xBC, 0xBD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(server.Join(name));
    Online_Shutdown();
    // Dropped after the shutdown, so the count below holds only what the loop itself caused.
    server.gameFrames.clear();
    gMain.callback2 = CB2_OverworldBasic;
    // Each frame's presence update runs first: a new position is reported
    // at once, the same one again after 60 frames.
    for (int frame = 0; frame < 61; frame++)
    {
        CB1_Overworld();
        server.Pump(1);
    }
    // Gives the last report time to reach the server after the final frame.
    server.Pump(3);
    EXPECT_TRUE(sCalls.empty());
    int reports = 0;
    for (const orvane_test::NetFrame &f : server.gameFrames)
        reports += f.type == 0x41;
    // Frame 0 sends the new position and frame 60 repeats it, which makes two in 61 frames.
    EXPECT_EQ(reports, 2);
    PcNetShutdown();
    Online_Shutdown();
}

TEST_F(OverworldFrame, QuestLogPlaybackNeverStepsFromInput)
{
    orvane_test::SetQuestLogPlayback(1);
    CB1_Overworld();
    EXPECT_TRUE(Called("QL_HandleInput"));
    EXPECT_TRUE(Called("RunQuestLogCB"));
}

TEST_F(OverworldFrame, Callback2RunsTasksBeforeTheArrivalEventAndGuardsAFade)
{
    struct Case
    {
        const char *name;
        bool fading;
        // The callback expected while the task and the arrival step run; the next field is the one
        // expected once the frame is over.
        IntrCallback during;
        IntrCallback after;
    };
    const Case cases[] = {
        {"no fade leaves the vertical blank alone", false, SentinelVBlank, SentinelVBlank},
        {"a fade removes it while the callbacks run", true, nullptr, VBlankCB_Field},
    };
    for (const Case &c : cases)
    {
        ResetTasks();
        ResetPaletteFade();
        CreateTask(Task_Record, 0);
        gMain.vblankCallback = SentinelVBlank;
        if (c.fading)
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, 0);
        sCalls.clear();
        sVBlankSeen.clear();
        CB2_Overworld();
        // An assertion that stops the test, because the lines below index the second list at 0 and
        // 1.
        ASSERT_EQ(sCalls, (std::vector<std::string>{"task", "SetQuestLogEvent_Arrived"})) << c.name;
        EXPECT_EQ(sVBlankSeen[0], c.during) << c.name;
        EXPECT_EQ(sVBlankSeen[1], c.during) << c.name;
        // After a fade the field's own callback is installed, not the one that was there before,
        // so the sentinel does not come back.
        EXPECT_EQ(gMain.vblankCallback, c.after) << c.name;
    }
    // The overlay variant has no guard.
    gMain.vblankCallback = SentinelVBlank;
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, 0);
    sVBlankSeen.clear();
    CB2_OverworldBasic();
    // The recording task of the last row still exists and supplies this entry.
    EXPECT_EQ(sVBlankSeen.back(), SentinelVBlank);
    EXPECT_EQ(gMain.vblankCallback, SentinelVBlank);
}

// --- Test requests ---

struct Pending
{
    bool critter, sound, wild, item, warp;
};

// A request counts as pending while its key field is non-zero: the species, sound, item or pending
// mark. For the give requests only the first slot is looked at.
Pending PendingRequests()
{
    return {gPcDebugGiveCritter[0].species != 0, gPcDebugPlaySe != 0, gPcDebugWild.species != 0,
            gPcDebugGiveItem.item != 0, gPcDebugWarp.pending != 0};
}

// Creatures the give requests put into the party.
u8 GivenCritters()
{
    return CalculatePlayerPartyCount();
}

// Fills every kind of request except the wild battle, which would end the frame before the item
// and the warp were reached.
void RequestAll()
{
    gPcDebugGiveCritter[0] = {25, 5};
    gPcDebugGiveCritter[1] = {4, 9};
    gPcDebugPlaySe = 5;
    gPcDebugGiveItem = {4, 3};
    gPcDebugWarp = {1, field_world::kGroup, field_world::kMapB, 3, 4};
}

TEST_F(OverworldFrame, RequestsWaitForAnIdleFieldAndRunOnce)
{
    struct Case
    {
        const char *name;
        MainCallback callback2;
        bool locked;
        u8 questLog;
    };
    // Each row breaks just one of the conditions for an idle field, so each is shown to be enough
    // to hold the requests back.
    const Case waits[] = {
        {"off the field", CB2_OverworldBasic, false, 0},
        {"controls locked", CB2_Overworld, true, 0},
        {"quest log busy", CB2_Overworld, false, 1},
    };
    // The requested item (4, three of them) goes into the balls pocket.
    gItems[4].pocket = POCKET_CRITTER_BALLS;
    SetBagPocketsPointers();
    ClearBag();
    for (const Case &c : waits)
    {
        RequestAll();
        gMain.callback2 = c.callback2;
        if (c.locked)
            LockPlayerFieldControls();
        else
            UnlockPlayerFieldControls();
        gQuestLogState = c.questLog;
        sCalls.clear();
        ResetTasks();
        CB1_Overworld();
        Pending p = PendingRequests();
        EXPECT_TRUE(p.critter && p.sound && p.item && p.warp) << c.name;
        EXPECT_EQ(GivenCritters(), 0) << c.name;
        EXPECT_FALSE(CheckBagHasItem(4, 1) || WarpStarted()) << c.name;
    }
    // The last row left the quest log busy and the loop changed callback2, so all three conditions
    // are restored.
    UnlockPlayerFieldControls();
    gQuestLogState = 0;
    gMain.callback2 = CB2_Overworld;
    sCalls.clear();
    CB1_Overworld();
    Pending p = PendingRequests();
    EXPECT_FALSE(p.critter || p.sound || p.item || p.warp);
    EXPECT_EQ(GivenCritters(), 2);
    // The second request's species sits in party slot 1, so the gifts keep their order.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), 4u);
    EXPECT_TRUE(CheckBagHasItem(4, 3));
    EXPECT_TRUE(WarpStarted());
    // The warp ends the frame: no input step ran.
    EXPECT_FALSE(Called("QL_TryRunActions"));
    sCalls.clear();
    // Removes the first warp's departure task; a warp seen after this frame would be a second one.
    ResetTasks();
    UnlockPlayerFieldControls();
    CB1_Overworld();
    EXPECT_EQ(GivenCritters(), 2);
    // Three items were given, so having four would mean that the request ran again.
    EXPECT_FALSE(CheckBagHasItem(4, 4) || WarpStarted());
    EXPECT_TRUE(Called("QL_TryRunActions"));
    // The item table is global and SetUp does not reset this entry.
    gItems[4].pocket = POCKET_NONE;
}

TEST_F(OverworldFrame, WarpRequestKeepsTheLowBytesOfItsCoordinates)
{
    // Each coordinate is cut to a signed byte: 0x1FE keeps 0xFE, which is -2, and -255 keeps 0x01,
    // which is 1.
    gPcDebugWarp = {1, field_world::kGroup, field_world::kMapB, 0x1FE, -255};
    CB1_Overworld();
    const WarpData dest = orvane_test::PendingWarpDestination();
    EXPECT_EQ(dest.mapGroup, field_world::kGroup);
    EXPECT_EQ(dest.mapNum, field_world::kMapB);
    EXPECT_EQ(dest.warpId, -1);
    EXPECT_EQ(dest.x, -2);
    EXPECT_EQ(dest.y, 1);
    EXPECT_TRUE(WarpStarted());
    EXPECT_EQ(GetInitialPlayerAvatarState()->hasDirectionSet, FALSE);
}

TEST_F(OverworldFrame, WarpRequestToAnUnknownMapIsRefusedWithOneLine)
{
    // Covers a bad map number in a known group, unknown groups, and negative numbers in either
    // place, which a check of the upper bound alone would let through.
    const int maps[][2] = {{field_world::kGroup, 3}, {7, 0}, {-1, 0}, {0, -1}, {200, 0}};
    for (const auto &map : maps)
    {
        gPcDebugWarp = {1, map[0], map[1], 1, 1};
        sCalls.clear();
        ResetTasks();
        testing::internal::CaptureStderr();
        CB1_Overworld();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("warp request refused"), std::string::npos) << err;
        // A refused request is used up as well, so the message does not return in every frame.
        EXPECT_EQ(gPcDebugWarp.pending, 0);
        EXPECT_FALSE(WarpStarted());
    }
}

TEST_F(OverworldFrame, WildRequestWithAutojoinWaitsForTheConnection)
{
    gPcDebugWild = {25, 5, 0};
    gPcDebugNet.autojoin = 1;
    // Several frames, so that a request which merely started late would be noticed.
    for (int frame = 0; frame < 3; frame++)
        CB1_Overworld();
    EXPECT_EQ(gPcDebugWild.species, 25);
    EXPECT_EQ(battle_start_probe::BattleStartTasks(), 0);
    // Waiting does not hold up the rest of the frame.
    EXPECT_TRUE(Called("QL_TryRunActions"));
    gPcDebugNet.autojoin = 0;
    sCalls.clear();
    CB1_Overworld();
    EXPECT_EQ(gPcDebugWild.species, 0);
    // A scripted wild battle against the asked creature starts.
    EXPECT_EQ(battle_start_probe::BattleStartTasks(), 1);
    // Compared for equality, so no other battle type bit may be set.
    EXPECT_EQ(gBattleTypeFlags, (u32)BATTLE_TYPE_SCRIPTED_WILD);
    EXPECT_EQ(gMain.savedCallback, CB2_EndScriptedWildBattle);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), 25u);
    EXPECT_FALSE(Called("QL_TryRunActions"));
    sCalls.clear();
    CB1_Overworld();
    // Still one task: the cleared request does not start a second battle.
    EXPECT_EQ(battle_start_probe::BattleStartTasks(), 1);
}

TEST_F(OverworldFrame, WildRequestOffTheFieldEndsTheFrame)
{
    gPcDebugWild = {25, 5, 0};
    gPcDebugGiveItem = {4, 1};
    gMain.callback2 = CB2_OverworldBasic;
    CB1_Overworld();
    EXPECT_EQ(gPcDebugWild.species, 25);
    EXPECT_EQ(gPcDebugGiveItem.item, 4);
}

TEST_F(OverworldFrame, RequestsOutOfRangeAreRefusedAndCleared)
{
    // Species 25 and item 4 are accepted in the tests above, so here it is the 500 and the
    // quantity of 0 that get the requests refused.
    gPcDebugGiveCritter[0] = {100000, 5};
    gPcDebugPlaySe = 100000;
    gPcDebugGiveItem = {4, 0};
    gPcDebugWild = {25, 500, 0};
    testing::internal::CaptureStderr();
    CB1_Overworld();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("give-creature request refused"), std::string::npos) << err;
    EXPECT_NE(err.find("sound request refused"), std::string::npos) << err;
    EXPECT_NE(err.find("wild battle request refused"), std::string::npos) << err;
    Pending p = PendingRequests();
    // The item is left out of this check because it is still pending at this point.
    EXPECT_FALSE(p.critter || p.sound || p.wild);
    EXPECT_EQ(GivenCritters(), 0);
    EXPECT_EQ(battle_start_probe::BattleStartTasks(), 0);
    // The wild refusal ends the frame; the item waits for the next.
    EXPECT_EQ(gPcDebugGiveItem.item, 4);
    testing::internal::CaptureStderr();
    // The wild request is gone now, so this frame gets as far as the item and refuses it.
    CB1_Overworld();
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("give-item request refused"), std::string::npos) << err;
    EXPECT_EQ(gPcDebugGiveItem.item, 0);
}

}   // namespace
