// The field's script commands: objects and their maps, movement waits,
// locks, music during quest-log playback, fades of the music, the grid,
// warps and field-effect arguments, run on the ground world.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/script_movement.h"
#include "gfx/task.h"
#include "ground_world.h"
#include "overworld/field_tasks.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "warp_destination.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script_support.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/sound_driver.h"
#include "pc_asset.h"

namespace {

using namespace orvane_test;
using namespace ground_world;

// Runs small field scripts, assembled by the tests themselves, against live objects, the map grid,
// music and warp state. A test writes commands between Begin and Start, which closes the script
// and points the script context at label "main". Frame then advances script, tasks and sprites
// together, and RunUntilEnd counts the frames until the script shuts down. Tests that care about
// yielding call ScriptContext_RunScript once instead, so a command that gives up the step leaves
// the next setvar undone. The quest-log state, the music player and the call trace are globals, so
// the fixture resets them around the tests.
constexpr u8 kFaceUp = 1, kWalkEast = 19, kEnd = MOVEMENT_SCRIPT_END;
// Four steps take many more frames than the single turn below, so the two movements end at clearly
// different times.
const u8 kFourWalks[] = {kWalkEast, kWalkEast, kWalkEast, kWalkEast, kEnd};
PC_GAME_RECORD(kFourWalks);
const u8 kFaceUpOnly[] = {kFaceUp, kEnd};
PC_GAME_RECORD(kFaceUpOnly);

// Filled through gFieldCallTrace while a test runs and emptied in SetUp, so index 0 is the first
// call traced in the current test.
std::vector<std::string> gCalls;

void RecordCall(const char *name)
{
    gCalls.push_back(name);
}

class ScrCmdFieldTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        InstallGroundWorld();
        object_world::EnterMapA();
        ResetTasks();
        memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
        // The memset leaves 0 here, which is a real object slot. One past the last slot means that
        // no object counts as the player until a test spawns one.
        gPlayerAvatar.objectEventId = OBJECT_EVENTS_COUNT;
        gSelectedObjectEvent = 0;
        gCalls.clear();
        gFieldCallTrace = RecordCall;
        gMain.callback1 = nullptr;
    }
    void TearDown() override
    {
        // The hook would otherwise keep appending to gCalls while tests of other fixtures run.
        gFieldCallTrace = nullptr;
        // Playback turns playbgm and fadeoutbgm into no-ops, so a state left over from here would
        // change later tests.
        gQuestLogState = 0;
        memset(&gMPlayInfo_BGM, 0, sizeof(gMPlayInfo_BGM));
        ScriptTest::TearDown();
    }
    // Spawns on the map named in the save's location, which is how a test can put boys with the
    // same local id on two maps.
    static ObjectEvent &Boy(u8 localId, s16 x, s16 y)
    {
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, x, y, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        // A failed spawn has already been reported by the EXPECT. Slot 0 merely keeps the returned
        // reference inside the array, since ASSERT cannot be used in a function that returns a
        // value.
        return gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
    }
    static bool Finished(const ObjectEvent &o)
    {
        return ScriptMovement_IsObjectMovementFinished(o.localId, o.mapNum, o.mapGroup);
    }
    // One field frame: the script, the tasks, then every object's sprite.
    static bool Frame()
    {
        // The script goes first, so a movement applied in this frame already gets its task and
        // sprite step in the same frame, while a wait sees the outcome at the next frame's poll.
        ScriptContext_RunScript();
        RunTasks();
        for (const ObjectEvent &o : gObjectEvents)
            if (o.active)
            {
                Sprite &s = gSprites[o.spriteId];
                s.callback(&s);
                AnimateSprite(&s);
            }
        // True while the script is running or waiting, false once it has shut down.
        return ScriptContext_Status() != CONTEXT_SHUTDOWN;
    }
    // Frames until the script ends (the last one ended it), or max.
    static int RunUntilEnd(int max)
    {
        for (int frame = 1; frame <= max; frame++)
            if (!Frame())
                return frame;
        // One more than max marks a script that never ended, so a limit of 200 gives 201 and fails
        // an EXPECT_LE against 200.
        return max + 1;
    }
    void Start()
    {
        // The script has to be closed before At looks up its label.
        Finish();
        ScriptContext_SetupScriptAt(At("main"));
    }
};

// --- Objects ---

TEST_F(ScrCmdFieldTest, WaitmovementZeroWaitsForTheObjectOfTheLastApplymovement)
{
    struct Case
    {
        u16 waitId;
        bool walkerDoneAtEnd;
    };
    const Case cases[] = {
        {0, false},   // the last applied: the one that only turns
        {1, true},    // named: the walker
        {9, false},   // no such object: ends at once
    };
    for (const Case &c : cases)
    {
        // Every case gets a fresh world, paired with the TearDown at the end of the loop, on top
        // of the pair that gtest runs around the test body.
        SetUp();
        ObjectEvent &walker = Boy(1, kPlainX, kRow + 4);
        ObjectEvent &turner = Boy(2, kPlainX, kRow + 6);
        // Lets both new sprites run their callback once before any movement is applied.
        Frame();
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "main");
        SA_applymovement(a, 1, ScrAddr(kFourWalks));
        // The order matters: the turner comes last, so a wait for id 0 must mean object 2 and not
        // the walker.
        SA_applymovement(a, 2, ScrAddr(kFaceUpOnly));
        SA_waitmovement(a, c.waitId);
        SA_end(a);
        Start();
        int frames = RunUntilEnd(200);
        EXPECT_LE(frames, 200) << c.waitId;
        EXPECT_TRUE(Finished(turner)) << c.waitId;
        // Waits for 0 and 9 end long before four steps are done. Waiting for 1 is the case that
        // lasts until the walker arrives.
        EXPECT_EQ(Finished(walker), c.walkerDoneAtEnd) << c.waitId;
        if (c.waitId == 9)
        {
            EXPECT_EQ(frames, 3);   // the wait's first poll (frame 2) ends it
        }
        TearDown();
    }
}

TEST_F(ScrCmdFieldTest, TheAtFormsAddressTheNamedMapAndTheOthersTheCurrentOne)
{
    ObjectEvent &here = Boy(1, kPlainX, kRow + 4);
    // The save points at map B just for this spawn. Both boys have local id 1, so nothing but the
    // map tells them apart.
    gSaveBlock1Ptr->location.mapNum = field_world::kMapB;
    ObjectEvent &there = Boy(1, kPlainX + 2, kRow + 4);
    gSaveBlock1Ptr->location.mapNum = field_world::kMapA;
    ASSERT_EQ(there.mapNum, field_world::kMapB);
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "main");
    SA_hideobjectat(a, 1, field_world::kGroup, field_world::kMapB);
    // No map operand here, so this must resolve to the boy on map A, although the command before
    // it named map B.
    SA_turnobject(a, 1, DIR_EAST);
    SA_end(a);
    Start();
    RunUntilEnd(5);
    EXPECT_TRUE(there.invisible);
    EXPECT_FALSE(here.invisible);
    EXPECT_EQ(here.facingDirection, DIR_EAST);
    EXPECT_NE(there.facingDirection, DIR_EAST);

    a = Begin();
    ScriptAsmLabel(a, "main");
    SA_removeobjectat(a, 1, field_world::kGroup, field_world::kMapB);
    SA_end(a);
    Start();
    RunUntilEnd(5);
    EXPECT_FALSE(there.active);
    EXPECT_TRUE(here.active);
}

TEST_F(ScrCmdFieldTest, SetmetatileAddsSevenAndSetsOrClearsTheCollisionBits)
{
    struct Case
    {
        u16 impassable;
        u16 before;
        u32 collision;
    };
    // Any nonzero operand sets both collision bits, as 1 and 7 both give 3. The last case starts
    // with 0x0C00, which is collision 3, and 0 must bring it down to 0.
    const Case cases[] = {{1, 5, 3}, {7, 5, 3}, {0, 5 | 0x0C00, 0}};
    for (const Case &c : cases)
    {
        MapGridSetMetatileIdAt(3 + 7, 4 + 7, c.before);
        // A marker at the coordinates without the offset of 7. If the command wrote to (3, 4)
        // instead of (10, 11), this 2 would be lost.
        MapGridSetMetatileIdAt(3, 4, 2);
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "main");
        SA_setmetatile(a, 3, 4, 6, c.impassable);
        SA_end(a);
        Start();
        RunUntilEnd(5);
        EXPECT_EQ(MapGridGetMetatileIdAt(3 + 7, 4 + 7), 6u) << c.impassable;
        EXPECT_EQ(MapGridGetCollisionAt(3 + 7, 4 + 7), c.collision) << c.impassable;
        EXPECT_EQ(MapGridGetMetatileIdAt(3, 4), 2u) << c.impassable;
    }
}

TEST_F(ScrCmdFieldTest, GetplayerxyGivesTemplateCoordinates)
{
    // The saved position comes back as it is, without the 7 that setmetatile adds for the grid.
    gSaveBlock1Ptr->pos = {12, 3};
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "main");
    SA_getplayerxy(a, 0x8004, 0x8005);
    SA_end(a);
    Start();
    RunUntilEnd(5);
    EXPECT_EQ(gSpecialVar_0x8004, 12);
    EXPECT_EQ(gSpecialVar_0x8005, 3);
}

// --- Locks ---

TEST_F(ScrCmdFieldTest, LocksDuringTheLinkRoomUpdateFreezeNothing)
{
    for (bool lockAll : {true, false})
    {
        ObjectEvent &boy = Boy(1, kPlainX, kRow + 4);
        // Gives the plain lock a selected object that it could freeze, so that an unfrozen boy
        // proves something.
        gSelectedObjectEvent = (u8)(&boy - gObjectEvents);
        gMain.callback1 = CB1_UpdateLinkState;
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "main");
        if (lockAll)
            SA_lockall(a);
        else
            SA_lock(a);
        SA_setvar(a, 0x8004, 1);
        SA_end(a);
        Start();
        ScriptContext_RunScript();
        EXPECT_EQ(gSpecialVar_0x8004, 1) << lockAll;   // went on in the same step
        EXPECT_FALSE(boy.frozen) << lockAll;
        // Undo the pass: a 1 left in 0x8004 would let the second pass succeed even if its script
        // had stopped at the lock.
        gMain.callback1 = nullptr;
        gSpecialVar_0x8004 = 0;
        RemoveObjectEvent(&boy);
    }
}

// --- Sound and music ---

TEST_F(ScrCmdFieldTest, PlaybgmDuringPlaybackChangesNeitherTheSavedNorThePlayingMusic)
{
    struct Case
    {
        u8 questLogState;
        u8 save;
        u16 saved, playing;
    };
    // With save 0 the song plays but the saved one stays 7. In the playback rows both starting
    // values, 7 and 8, must survive.
    const Case cases[] = {
        {0, 1, 300, 300},
        {0, 0, 7, 300},
        {1, 1, 300, 300},   // recording plays as usual
        {QL_STATE_PLAYBACK, 1, 7, 8},
        {QL_STATE_PLAYBACK_LAST, 1, 7, 8},
    };
    for (const Case &c : cases)
    {
        gSaveBlock1Ptr->savedMusic = 7;
        // The starting song is set before the quest-log state, so playback cannot interfere with
        // the setup.
        PlayNewMapMusic(8);
        gQuestLogState = c.questLogState;
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "main");
        SA_playbgm(a, 300, c.save);
        SA_end(a);
        Start();
        RunUntilEnd(5);
        EXPECT_EQ(gSaveBlock1Ptr->savedMusic, c.saved) << (int)c.questLogState;
        EXPECT_EQ(GetCurrentMapMusic(), c.playing) << (int)c.questLogState;
    }
}

TEST_F(ScrCmdFieldTest, FadeoutbgmFadesAtFourTimesItsSpeedAndWaitsUntilPaused)
{
    struct Case
    {
        u8 speed;
        u16 fade;
    };
    // 64, 128 and 192 are capped, not cut to 8 bits (a fade of 0 never ends).
    const Case cases[] = {{0, 4}, {1, 4}, {2, 8}, {63, 252}, {64, 255}, {128, 255}, {192, 255}};
    for (const Case &c : cases)
    {
        memset(&gMPlayInfo_BGM, 0, sizeof(gMPlayInfo_BGM));
        gMPlayInfo_BGM.ident = ID_NUMBER;
        gMPlayInfo_BGM.status = 1;   // one track playing
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "main");
        SA_fadeoutbgm(a, c.speed);
        SA_end(a);
        Start();
        for (int i = 0; i < 3; i++)
            EXPECT_TRUE(Frame()) << (int)c.speed;
        EXPECT_EQ(gMPlayInfo_BGM.fadeOI, c.fade) << (int)c.speed;
        // Frame does not run the sound driver, so the end of the fade is imitated by setting the
        // pause bit by hand.
        gMPlayInfo_BGM.status |= MPLAY_STATUS_PAUSE;
        Frame();   // the poll sees the pause
        EXPECT_FALSE(Frame()) << (int)c.speed;
    }
}

TEST_F(ScrCmdFieldTest, FadeoutbgmDuringPlaybackNeitherFadesNorWaits)
{
    // The player is set up as playing, so a fade would show in fadeOI if playback did not suppress
    // it.
    gMPlayInfo_BGM.ident = ID_NUMBER;
    gMPlayInfo_BGM.status = 1;
    gQuestLogState = QL_STATE_PLAYBACK;
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "main");
    SA_fadeoutbgm(a, 3);
    SA_end(a);
    Start();
    EXPECT_EQ(RunUntilEnd(5), 1);
    EXPECT_EQ(gMPlayInfo_BGM.fadeOI, 0);
}

// --- Warps and field effects ---

TEST_F(ScrCmdFieldTest, WarpholeTakesTheFixedHoleAtThePlayersPositionAndYields)
{
    struct Case
    {
        u8 group, num;
        s8 wantGroup, wantNum, wantWarp;
    };
    const Case cases[] = {
        {0xFF, 0xFF, 0, 2, -1},   // the fixed hole set below
        {0, 1, 0, 1, -1},
    };
    for (const Case &c : cases)
    {
        // Set in both cases, so the second also shows that a named map takes precedence over the
        // fixed hole. Its own position is 0, 0, unlike the one expected below.
        SetFixedHoleWarp(0, 2, -1, 0, 0);
        ObjectEvent &player = gObjectEvents[SpawnSpecialObjectEventParameterized(0, 0, LOCALID_PLAYER, 13, 15, 3)];
        gPlayerAvatar.objectEventId = (u8)(&player - gObjectEvents);
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "main");
        SA_warphole(a, c.group, c.num);
        SA_setvar(a, 0x8004, 1);
        SA_end(a);
        Start();
        ScriptContext_RunScript();
        EXPECT_EQ(gSpecialVar_0x8004, 0) << (int)c.group;   // yielded
        const WarpData dest = orvane_test::PendingWarpDestination();
        EXPECT_EQ(dest.mapGroup, c.wantGroup) << (int)c.group;
        EXPECT_EQ(dest.mapNum, c.wantNum) << (int)c.group;
        EXPECT_EQ(dest.warpId, c.wantWarp) << (int)c.group;
        // Object coordinates include the map border of 7, so 13 and 15 become 6 and 8 on the
        // destination map.
        EXPECT_EQ(dest.x, 13 - 7) << (int)c.group;
        EXPECT_EQ(dest.y, 15 - 7) << (int)c.group;
        RemoveObjectEvent(&player);
    }
}

TEST_F(ScrCmdFieldTest, WarpCommandsSetTheDestinationAndYield)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "main");
    SA_warp(a, 0, 2, 0, 0x8006, 4);
    SA_setvar(a, 0x8004, 1);
    SA_end(a);
    // The x operand names this variable. It is read when the command runs, so setting it after
    // assembly is early enough.
    gSpecialVar_0x8006 = 3;
    Start();
    ScriptContext_RunScript();
    EXPECT_EQ(gSpecialVar_0x8004, 0);
    const WarpData dest = orvane_test::PendingWarpDestination();
    EXPECT_EQ(dest.mapNum, 2);
    EXPECT_EQ(dest.warpId, 0);
    EXPECT_EQ(dest.x, 3);   // value-or-variable
    EXPECT_EQ(dest.y, 4);
}

TEST_F(ScrCmdFieldTest, FieldEffectArgumentsAreSignExtendedAndPastTheEighthIgnored)
{
    memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "main");
    SA_setfieldeffectargument(a, 0, 5);
    // 0xFFFE is -2 as a signed halfword and must widen to 0xFFFFFFFE, not to 0x0000FFFE.
    SA_setfieldeffectargument(a, 7, 0xFFFE);
    // Wrapped to eight slots, 8 would land on slot 0 and 255 on slot 7. Both are checked below, so
    // such a write would show.
    SA_setfieldeffectargument(a, 8, 0x1234);
    SA_setfieldeffectargument(a, 255, 0x1234);
    SA_end(a);
    Start();
    RunUntilEnd(5);
    EXPECT_EQ(gFieldEffectArguments[0], 5u);
    EXPECT_EQ(gFieldEffectArguments[7], 0xFFFFFFFEu);
    for (int i = 1; i < 7; i++)
        EXPECT_EQ(gFieldEffectArguments[i], 0u) << i;
}

TEST_F(ScrCmdFieldTest, SetstepcallbackAndSetworldmapflag)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "main");
    SA_setstepcallback(a, 5);
    SA_setworldmapflag(a, 0x890);
    SA_end(a);
    // The command stores its number in this task's data[0], so the task has to exist before the
    // script runs. It starts at 1 to make the change to 5 visible.
    u8 stepTask = CreateTask(Task_RunPerStepCallback, 80);
    ASSERT_NE(stepTask, TASK_NONE);
    gTasks[stepTask].data[0] = 1;
    Start();
    RunUntilEnd(5);
    EXPECT_EQ(gTasks[stepTask].data[0], 5);
    EXPECT_TRUE(FlagGet(0x890));
    // Stops the test here rather than reading the first entry of an empty vector.
    ASSERT_FALSE(gCalls.empty());
    EXPECT_EQ(gCalls[0], "QuestLog_RecordEnteredMap");
}

}   // namespace
