// The sound tasks of animation scripts in the animation world: plays and
// pans by frame for the effect tasks, the travelling pan variable, and the
// cry tasks with their waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle_world.h"
#include "critter/critter.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_sound_tasks.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/sound.h"
#include "system/sound_driver.h"

using namespace anim_world;

namespace {

// Runs the sound tasks of animation scripts frame by frame through DriveTask and records what they
// do to the sound players, the pan variable and the cry song. An observer called with the frame
// number samples that state and then resets its marker, so a sound counts once, on the frame it
// starts. The tests compare the recorded list and the frame on which the task ended with a table,
// and check that the task left nothing behind. World state is rebuilt for each table row, because
// rows change battlers, sprites and party data.
constexpr u16 kSong = 90;    // on the first effect player
constexpr u16 kSong2 = 91;   // the same sound on the second

typedef std::vector<std::pair<int, int>> Plays;   // frame, pan

class AnimSoundTasks : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }

    // Arms the sounds and runs the task, noting every start of the sound on
    // either player with its pan.
    static Plays Run(TaskFunc task, std::initializer_list<s16> args, bool soundTask, int *frames)
    {
        PcAddr header = orvane_test::ArmSoundEffect(kSong);
        // Shares one header between both songs, so the second differs only in the player it is
        // sent to.
        gSongTable[kSong2] = {header, 2, 2};
        Plays plays;
        auto note = [&](int frame) {
            if (gMPlayInfo_SE1.songHeader != 0)
                plays.emplace_back(frame, gMPlayTrack_SE1[0].panX);
            if (gMPlayInfo_SE2.songHeader != 0)
                plays.emplace_back(frame, gMPlayTrack_SE2[0].panX);
            // Zeroing the headers after each look makes a nonzero header on a later frame mean a
            // new start; without it a sound still playing would be noted again on every frame.
            gMPlayInfo_SE1.songHeader = 0;
            gMPlayInfo_SE2.songHeader = 0;
        };
        TaskRun run = DriveTask(task, args, note, soundTask, 400);
        *frames = run.frames;
        ExpectNoLeak(run.report);
        return plays;
    }
};

TEST_F(AnimSoundTasks, PlaysAndPansByFrame)
{
    Plays fireBlast;
    // Ten plays, 11 frames apart, with the pan moving by 22 each time: -64, -42, -20, 2, 24, 46,
    // and then 63 from the seventh on, since 68 would pass the limit.
    for (int i = 0; i < 10; i++)
        fireBlast.emplace_back(11 * i, std::min(-64 + 22 * i, 63));
    // Two last plays at the far pan; the task ends on the frame of the second, 117.
    fireBlast.emplace_back(111, 63);
    fireBlast.emplace_back(117, 63);
    struct Case
    {
        const char *name;
        TaskFunc task;
        // The list only refers to an array that lives as long as the local table. Copying rows
        // into a container that outlives the table, or building a vector of them, would leave it
        // dangling.
        std::initializer_list<s16> args;
        bool soundTask;
        u8 attacker, target;
        Plays plays;
        // In the looped rows the pan moves by 4 a frame, and a delay of 9 puts the plays 10 frames
        // apart: -64, then -64 + 40 = -24, then 16. With a pan delay of 1 it moves every other
        // frame, so four frames add 8 and give -56. The opponent's attack turns 63 into -63.
        int frames;
    } cases[] = {
        {"first player", SoundTask_PlaySE1WithPanning, {kSong, 63}, false, 0, 1, {{0, 63}}, 0},
        {"first player, opponent attacker", SoundTask_PlaySE1WithPanning, {kSong, 63}, false, 1, 0, {{0, -63}}, 0},
        {"second player", SoundTask_PlaySE2WithPanning, {kSong2, -20}, false, 0, 1, {{0, -20}}, 0},
        {"looped sound", SoundTask_LoopSEAdjustPanning, {kSong, -64, 63, 4, 3, 0, 9}, true, 0, 1,
         {{0, -64}, {10, -24}, {20, 16}}, 20},
        {"looped sound, pan every other frame", SoundTask_LoopSEAdjustPanning, {kSong, -64, 63, 4, 2, 1, 3}, true,
         0, 1, {{0, -64}, {4, -56}}, 4},
        {"fire blast", SoundTask_FireBlast, {kSong, kSong}, true, 0, 1, fireBlast, 117},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Has to come before the battlers are set, so that a row's attacker and target are applied
        // to the fresh world.
        Install();
        gBattleAnimAttacker = c.attacker;
        gBattleAnimTarget = c.target;
        int frames = -1;
        EXPECT_EQ(Run(c.task, c.args, c.soundTask, &frames), c.plays);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(AnimSoundTasks, PanningVariableArrivesOnItsTarget)
{
    struct Case
    {
        const char *name;
        std::initializer_list<s16> args;   // start, target, step, delay
        // The first step is already applied on frame 0, so -64 by 16 starts at -48. The step that
        // would reach 64 is held at 63, and -4 + 5 = 1 is pulled back to the target 0. The step is
        // given as positive even when going down; start and target set the direction.
        std::vector<int> pans;             // gAnimCustomPanning by frame
    } cases[] = {
        {"-64 to 63 by 16, clamped", {-64, 63, 16, 0}, {-48, -32, -16, 0, 16, 32, 48, 63}},
        {"-64 to 0 by 5 passes and arrives", {-64, 0, 5, 0}, {-59, -54, -49, -44, -39, -34, -29, -24, -19, -14, -9, -4, 0}},
        {"down by 20, a step every other frame", {40, 0, 20, 1}, {40, 20, 20, 0}},
        {"a zero step ends at once", {-64, 63, 0, 0}, {63}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Install();
        std::vector<int> pans;
        // The cast reads the pan as a signed byte, the form in which the table lists negative
        // values.
        TaskRun run = DriveTask(SoundTask_AdjustPanningVar, c.args, [&](int) { pans.push_back((s8)gAnimCustomPanning); });
        EXPECT_EQ(pans, c.pans);
        ExpectNoLeak(run.report);
    }
}

class AnimCryTasks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(true);
        InstallCries();
    }

    // A cry leaves the music's ducking task behind: the rest is as before.
    static void ExpectTaskGone(const TaskRun &run)
    {
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(run.report.after.visualCount, 0);
        EXPECT_EQ(run.report.after.sprites, run.report.before.sprites);
        EXPECT_EQ(run.report.after.heapLargest, run.report.before.heapLargest);
    }
};

// Marks that no cry has started; it must stay apart from the real cry lengths, which run from 10
// to 140 in these tests.
constexpr u16 kNoCry = 0xFFFF;

// The length of the cry that started since the last look (each cry mode
// has its own), kNoCry when none did; the driver ticks once.
u16 NewCry()
{
    u16 length = gCritterCrySong.length;
    gCritterCrySong.length = kNoCry;
    sq4SoundMain();
    return length;
}

// Sets both the sprite's own flag and the battler's flag in the sprite data, so the battler counts
// as hidden whichever of the two is read.
void Hide(u8 battler)
{
    gSprites[gBattlerSpriteIds[battler]].invisible = TRUE;
    gBattleSpritesDataPtr->battlerData[battler].invisible = TRUE;
}

TEST_F(AnimCryTasks, CryBattlerChoice)
{
    struct Case
    {
        const char *name;
        // 0 is the attacker, 1 the target, 2 the attacker's partner, and 3 or the larger 4 the
        // target's partner. Hiding the battler silences 1 and 3, but not 4.
        s16 selector;
        std::function<void()> set;
        bool plays;
    } cases[] = {
        {"attacker", 0, [] {}, true},
        {"visible target", 1, [] {}, true},
        {"invisible target", 1, [] { Hide(1); }, false},
        {"attacker's partner", 2, [] {}, true},
        {"invisible target's partner", 3, [] { Hide(3); }, false},
        {"target's partner by a larger value, hidden or not", 4, [] { Hide(3); }, true},
        {"party index above 5", 0, [] { gBattlerPartyIndexes[0] = 6; }, false},
        {"species 0", 2, [] { ZeroCritterData(&gPlayerParty[1]); }, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Undoes the hidden sprites, party index or emptied party slot of the previous row.
        SetUp();
        c.set();
        gCritterCrySong.length = kNoCry;
        TaskRun run = DriveTask(SoundTask_PlayCryHighPitch, {c.selector});
        // The task ends on its first frame even when it refuses to play, so an animation script
        // doesn't wait on a missing cry.
        EXPECT_EQ(run.frames, 0);
        EXPECT_EQ(NewCry(), c.plays ? 50 : kNoCry) << "the high-pitched cry's length";
        ExpectTaskGone(run);
    }
}

TEST_F(AnimCryTasks, SecondCryWaitsForTheFirstButNeverUnderTwoFrames)
{
    struct Case
    {
        const char *name;
        TaskFunc task;
        s16 arg1;
        // The stop is noticed one frame later but not before frame 2: a stop on frame 5 gives the
        // second cry on frame 6, while a stop on frame 0 gives it on frame 2, not 1. The waiting
        // task ends by the same rule, on 7 for a stop on 6.
        int stopAt;   // the frame the first cry is stopped
        // The lengths tell the cry modes apart: a second argument of 0xFF changes the double cry
        // from 10 and 60 to 15 and 100.
        std::vector<std::pair<int, int>> cries;   // frame, length
        int frames;
    } cases[] = {
        {"double cry, stopped at once", SoundTask_PlayDoubleCry, 0, 0, {{0, 10}, {2, 60}}, 2},
        {"double cry, long first", SoundTask_PlayDoubleCry, 0, 5, {{0, 10}, {6, 60}}, 6},
        {"fast double cry", SoundTask_PlayDoubleCry, 0xFF, 3, {{0, 15}, {4, 100}}, 4},
        {"echo", SoundTask_PlayCryWithEcho, 0, 4, {{0, 25}, {5, 140}}, 5},
        {"wait for a cry", SoundTask_WaitForCry, 0, 6, {}, 7},
        {"wait for a cry already over", SoundTask_WaitForCry, 0, 0, {}, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gAnimBattlerSpecies[0] = battle_world::kSwift;
        // This task starts no cry of its own, so one is started beforehand. The look after it
        // discards that cry's length, which keeps the expected list empty.
        if (c.task == SoundTask_WaitForCry)
        {
            PlayCry_ByMode(battle_world::kSwift, 0, 0);
            NewCry();
        }
        std::vector<std::pair<int, int>> cries;
        gCritterCrySong.length = kNoCry;
        TaskRun run = DriveTask(c.task, {0, c.arg1}, [&](int frame) {
            // Called on every frame, even where no cry is expected, because it also ticks the
            // sound driver.
            u16 length = NewCry();
            if (length != kNoCry)
                cries.emplace_back(frame, length);
            if (frame == 0)
            {
                EXPECT_TRUE(IsCryPlaying());
            }
            // Comes after the check above, since with a stop on frame 0 the cry must still be seen
            // playing on that frame.
            if (frame == c.stopAt)
                StopCry();
        });
        EXPECT_EQ(cries, c.cries);
        EXPECT_EQ(run.frames, c.frames);
        ExpectTaskGone(run);
    }
}

}   // namespace
