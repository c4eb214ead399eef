// The field tasks: the ice puzzle's step callback on an ice patch (crack,
// break, visited flags, the cracked-ice special), callback ids, standing
// still, and the timed events' ambient cry states, paused while the field is
// locked or the quest log plays back.
#include <gtest/gtest.h>

#include "overworld/overworld.h"

#include <cstring>

#include "avatar_world.h"
#include "constants/field.h"
#include "gfx/task.h"
#include "ice_patch_world.h"
#include "overworld/field_tasks.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"

namespace {

using namespace ice_patch_world;

// Drives the field tasks frame by frame and reads the results from the map grid, the flags and the
// tasks' own data. The fixture builds a fresh avatar world with an ice patch and both tasks for
// each test. A test then writes the player's coordinates directly and calls RunTasks once per
// frame, so delays are counted in runs. The tests share global state (save blocks, tasks, random
// seed, quest log state), which is why setup clears it before anything else.
constexpr Coords16 kStart = {12, 10};

class FieldTasksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        gMain = Main{};
        gQuestLogState = 0;
        // Must come before SetUpFieldTasks, since it would clear the tasks made there.
        ResetTasks();
        avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
        LayIcePatch();
        ChooseAmbientCrySpecies();   // as the map load does: this map has none
        SetUpFieldTasks();
    }
    void TearDown() override
    {
        // The lock and the quest log state are globals that outlive a test, so they are restored
        // here even when an assertion ends the test early.
        UnlockPlayerFieldControls();
        gQuestLogState = 0;
    }
    // Puts the player on a cell at once, with no walking frames. The old cell is saved first; in
    // the other order previousCoords would receive the new cell.
    static void MoveTo(Coords16 cell)
    {
        ObjectEvent *o = PlayerAvatarObject();
        o->previousCoords = o->currentCoords;
        o->currentCoords = cell;
    }
    static u16 Metatile(Coords16 cell) { return (u16)MapGridGetMetatileIdAt(cell.x, cell.y); }
    static u8 StepTask() { return FindTaskIdByFunc(Task_RunPerStepCallback); }
};

TEST_F(FieldTasksTest, SetUpMakesEachTaskOnce)
{
    // The fixture has already made both tasks, so this second call must add none and the count
    // stays 2.
    SetUpFieldTasks();
    EXPECT_EQ(GetTaskCount(), 2);
    // Has to stop the test on failure, because the lines below index gTasks with this id.
    ASSERT_NE(StepTask(), TASK_NONE);
    EXPECT_EQ(gTasks[StepTask()].priority, 80);
    EXPECT_EQ(gTasks[StepTask()].data[0], STEP_CB_DUMMY);
    EXPECT_NE(FindTaskIdByFunc(Task_RunTimeBasedEvents), TASK_NONE);
}

TEST_F(FieldTasksTest, ThinIceCracksFiveFramesAfterTheStepAndCrackedIceBreaks)
{
    ActivatePerStepCallback(STEP_CB_ICE);
    RunTasks();   // remembers the start cell
    orvane_test::ArmSoundEffect(36);
    MoveTo(kThinIce[1]);
    u16 thin = Metatile(kThinIce[1]);
    int crackedAt = -1;
    // Frame 0 is the run that sees the step, so a crack in frame 5 is the sixth run. If no crack
    // comes within ten runs, crackedAt stays -1 and the check below fails.
    for (int frame = 0; frame < 10 && crackedAt < 0; frame++)
    {
        RunTasks();
        if (frame == 0)
        {
            EXPECT_TRUE(FlagGet(2)) << "ice coordinate 1 is flag 2";
        }
        if (Metatile(kThinIce[1]) != thin)
            crackedAt = frame;
    }
    EXPECT_EQ(crackedAt, 5);
    EXPECT_EQ(Metatile(kThinIce[1]), METATILE_CRACKED_ICE);
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(36));
    EXPECT_FALSE(FlagGet(1));
    EXPECT_EQ(VarGet(VAR_ICE_BROKEN), 0);

    orvane_test::ArmSoundEffect(35);
    MoveTo(kCrackedIce);
    // Six runs again, frames 0 to 5: breaking takes the same delay as cracking.
    for (int frame = 0; frame <= 5; frame++)
        RunTasks();
    EXPECT_EQ(Metatile(kCrackedIce), METATILE_BROKEN_ICE);
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(35));
    EXPECT_EQ(VarGet(VAR_ICE_BROKEN), 1);
}

TEST_F(FieldTasksTest, StandingStillOrOtherCallbacksChangeNothing)
{
    struct Case
    {
        const char *name;
        u8 callback;
        bool startOnIce;
    };
    const Case cases[] = {
        {"the ice callback, standing on thin ice from the start", STEP_CB_ICE, true},
        {"an id of 8 leaves callback 0", 8, false},
        {"an id of 200 leaves callback 0", 200, false},
        {"the ash callback (no ash grass here)", STEP_CB_ASH, false},
        {"the cracked floor callback (no cracked floor here)", STEP_CB_CRACKED_FLOOR, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rebuilds the world for each case, so no flag, metatile or task data carries over from
        // the one before.
        SetUp();
        // Moving before the callback's first run makes the ice the remembered cell, so no step is
        // ever seen.
        if (c.startOnIce)
            MoveTo(kThinIce[0]);
        gTasks[StepTask()].data[5] = 99;   // cleared by the activation
        ActivatePerStepCallback(c.callback);
        EXPECT_EQ(gTasks[StepTask()].data[0], c.callback < 8 ? c.callback : 0);
        EXPECT_EQ(gTasks[StepTask()].data[5], 0);
        for (int frame = 0; frame < 12; frame++)
        {
            RunTasks();
            // Two runs pass before this step, and ten remain after it, more than the six a crack
            // would need.
            if (!c.startOnIce && frame == 1)
                MoveTo(kThinIce[0]);
        }
        EXPECT_EQ(Metatile(kThinIce[0]), avatar_world::kFirstFreeMetatile);
        EXPECT_FALSE(FlagGet(1));
    }
}

TEST_F(FieldTasksTest, TheCrackedIceSpecialShowsEveryVisitedTileAndFloorsCrackIntoHoles)
{
    // Ice coordinate n has flag n + 1, so flags 1 and 3 stand for kThinIce[0] and kThinIce[2].
    FlagSet(1);
    FlagSet(3);
    SetRimefallCaveCrackedIceMetatiles();
    EXPECT_EQ(Metatile(kThinIce[0]), METATILE_CRACKED_ICE);
    EXPECT_EQ(Metatile(kThinIce[1]), avatar_world::kFirstFreeMetatile);
    EXPECT_EQ(Metatile(kThinIce[2]), METATILE_CRACKED_ICE);
    EXPECT_EQ(MapGridGetElevationAt(kThinIce[2].x, kThinIce[2].y), 3);   // the cell keeps its elevation
    MarkIcePuzzleCoordVisited(kThinIce[1].x, kThinIce[1].y);
    MarkIcePuzzleCoordVisited(kThinIce[1].x - 7, kThinIce[1].y - 7);   // template coordinates are not it
    EXPECT_TRUE(FlagGet(2));
    // Starts at 4 because flags 1 to 3 are already set by now.
    for (u16 flag = 4; flag <= 10; flag++)
        EXPECT_FALSE(FlagGet(flag)) << flag;

    // A cracked floor tile becomes its hole; any other tile the plain hole.
    MapGridSetMetatileIdAt(kStart.x, kStart.y, METATILE_CRACKED_FLOOR);
    SetCrackedFloorHoleMetatile(kStart.x, kStart.y);
    EXPECT_EQ(Metatile(kStart), METATILE_CRACKED_FLOOR_HOLE);
    // The cell now holds the cracked floor's hole, which is no longer a cracked floor, so the
    // second call gives the plain hole.
    SetCrackedFloorHoleMetatile(kStart.x, kStart.y);
    EXPECT_EQ(Metatile(kStart), METATILE_FLOOR_HOLE);
}

TEST_F(FieldTasksTest, TheAmbientCryStatesPauseWhileLockedOrInPlayback)
{
    u8 taskId = FindTaskIdByFunc(Task_RunTimeBasedEvents);
    s16 *data = gTasks[taskId].data;
    // No species on this map: state 0 goes to the resting state 4.
    RunTasks();
    EXPECT_EQ(data[1], 4);
    RunTasks();
    EXPECT_EQ(data[1], 4);

    // State 1 draws the first delay from the seeded generator.
    gRngValue = 12345;
    u16 first = (u16)(Random() % 2400 + 1200);
    // Seeds again because the draw above advanced the generator; the task then draws the same
    // delay, between 1200 and 3599.
    gRngValue = 12345;
    data[1] = 1;
    RunTasks();
    EXPECT_EQ(data[1], 3);
    EXPECT_EQ((u16)data[2], first);
    RunTasks();
    EXPECT_EQ((u16)data[2], first - 1);

    struct Pause
    {
        const char *name;
        bool locked;
        u8 questLog;
    };
    const Pause pauses[] = {{"locked", true, 0}, {"playback", false, 2}, {"closing scene", false, 3}};
    for (const Pause &p : pauses)
    {
        SCOPED_TRACE(p.name);
        if (p.locked)
            LockPlayerFieldControls();
        gQuestLogState = p.questLog;
        RunTasks();
        EXPECT_EQ((u16)data[2], first - 1);
        // Undone after each case, so that every cause of a pause is tested alone.
        UnlockPlayerFieldControls();
        gQuestLogState = 0;
    }
    gQuestLogState = 1;   // recording does not pause
    RunTasks();
    EXPECT_EQ((u16)data[2], first - 2);

    ResetFieldTasksArgs();
    EXPECT_EQ(data[1], 0);
    EXPECT_EQ(data[2], 0);
}

}   // namespace
