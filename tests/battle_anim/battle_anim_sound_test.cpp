// The sound commands of animation scripts: pans turned to the real sides,
// pan sweeps, repeated and delayed plays, sound tasks, and the sound wait
// that end and waitsound share, in the animation world.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/sound.h"
#include "system/sound_driver.h"

using namespace anim_world;
using namespace anim_test;

namespace {

constexpr u16 kSong = 90;   // a sound effect that, with the driver not ticking, never ends
constexpr s8 kUnset = 99;   // no play or pan since it was written

// Ends after gBattleAnimArgs[0] runs, counting them in word 1.
void AnimTest_SoundTask(u8 taskId)
{
    // The argument is copied on the first run, since the shared argument words may change
    // afterwards. With 3, word 1 reads 1, 2, 3 and then 4, and the fourth run ends the task.
    if (gTasks[taskId].data[1]++ == 0)
        gTasks[taskId].data[0] = gBattleAnimArgs[0];
    if (gTasks[taskId].data[1] > gTasks[taskId].data[0])
        DestroyAnimSoundTask(taskId);
}

}   // namespace

PC_GAME_FUNC(AnimTest_SoundTask);

namespace {

// Fixture that reads pans straight from the first sound effect track. Start assembles a script,
// Step runs one frame of it, and PansByFrame records what each frame wrote. Other tests run the
// script whole and look at its report.
class AnimSound : public ::testing::Test
{
protected:
    void SetUp() override { Setup(false); }

    // Apart from SetUp so that tests can rebuild the world for each case and choose a double
    // battle. The sound effect is armed after Install, in the new world.
    void Setup(bool doubleBattle)
    {
        Install(doubleBattle);
        orvane_test::ArmSoundEffect(kSong);
    }

    void Start(const Writer &write) { StartScript("anim sound test", write); }

    // One frame as the harness runs it: the poll, then the task pass.
    void Step() { ScriptFrame(); }

    // A reference, so tests can overwrite the pan with kUnset as well as read it.
    static s8 &Pan() { return gMPlayTrack_SE1[0].panX; }

    // The pan after each frame from the command's frame on, until the
    // script ends (at most budget frames); kUnset where nothing set it.
    // The sound effect started and ticked once: with the driver not ticking
    // again it plays for ever.
    static void StartEndlessSound()
    {
        PlaySE12WithPanning(kSong, 0);
        // One tick lets the driver take up the requested song, so that it counts as playing.
        orvane_test::SoundFrames(1);
        ASSERT_TRUE(IsSEPlaying());
    }

    // Each frame starts by writing kUnset, so an entry shows whether that frame set the pan. Real
    // pans lie between -64 and 63 and cannot be mistaken for 99. Entry 0 is the frame in which the
    // first command runs.
    std::vector<int> PansByFrame(const Writer &write, int budget)
    {
        Start(write);
        std::vector<int> pans;
        for (int frame = 0; frame < budget && gAnimScriptActive; frame++)
        {
            Pan() = kUnset;
            Step();
            pans.push_back(Pan());
        }
        return pans;
    }

    // Turns recorded pans into the frames with a given pan: {20, 99, 99, 20} searched for 20 gives
    // {0, 3}.
    static std::vector<int> FramesOf(const std::vector<int> &pans, int pan)
    {
        std::vector<int> frames;
        for (size_t i = 0; i < pans.size(); i++)
            if (pans[i] == pan)
                frames.push_back((int)i);
        return frames;
    }

    void ExpectRunsClean(const Writer &write)
    {
        Setup(false);
        Report r = RunScript("anim sound test", write);
        EXPECT_TRUE(r.errors.empty());
        ExpectNoLeak(r);
        EXPECT_FALSE(IsSEPlaying());
    }
};

TEST_F(AnimSound, PansFollowTheSidesAndTheStatusAnimation)
{
    // The two adjusters differ in range as well as in rules: the first clamps to -64 and 63, the
    // second does not. Mirroring -64 thus gives 63 from the first and 64 from the second, and 100
    // stays 100 in the second.
    struct Case
    {
        u8 attacker, target;
        bool statusAnim;
        s8 pan;
        s8 adjusted, adjusted2;
    };
    const Case cases[] = {
        // Player-side attacker against a foe: as written.
        {0, 1, false, -64, -64, -64},
        {0, 1, false, 20, 20, 20},
        {0, 1, false, 100, 63, 100},
        {0, 1, false, -100, -64, -100},
        // Foe attacking the player: mirrored.
        {1, 0, false, -64, 63, 64},
        {1, 0, false, 20, -20, -20},
        {1, 0, false, 63, -63, -63},
        // Both on the player's side: the ends go to the left, the rest mirrored.
        {0, 2, false, 63, -64, 63},
        {0, 2, false, -64, -64, -64},
        {0, 2, false, 20, -20, 20},
        // Both on the foe's side.
        {1, 3, false, -64, 63, 64},
        {1, 3, false, 20, 20, -20},
        {1, 3, false, 100, 63, -100},
        // A status animation pins the sound to the attacker's side.
        {1, 0, true, -64, 63, 63},
        {1, 0, true, 20, 63, 63},
        {0, 1, true, 63, -64, -64},
    };
    // Battlers 2 and 3, needed for the cases with both on one side, exist only in a double battle.
    Setup(true);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.attacker << " " << (int)c.target << " " << c.statusAnim << " "
                                        << (int)c.pan);
        Sides(c.attacker, c.target);
        // Written for every battler in each case, so a flag set by an earlier case cannot carry
        // over.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gBattleSpritesDataPtr->healthBoxesData[b].statusAnimActive = c.statusAnim && b == c.attacker;
        EXPECT_EQ(BattleAnimAdjustPanning(c.pan), c.adjusted);
        EXPECT_EQ(BattleAnimAdjustPanning2(c.pan), c.adjusted2);
    }
    // The second argument changes nothing here: the pan alone is clamped.
    EXPECT_EQ(KeepPanInRange(-100, 5), -64);
    EXPECT_EQ(KeepPanInRange(70, -5), 63);
    EXPECT_EQ(KeepPanInRange(10, 0), 10);
    // The step's size is kept and its sign is taken from the direction of the sweep; equal ends
    // give 0 whatever the step.
    EXPECT_EQ(CalculatePanIncrement(-64, 63, -16), 16);
    EXPECT_EQ(CalculatePanIncrement(63, -64, 16), -16);
    EXPECT_EQ(CalculatePanIncrement(5, 5, 7), 0);
}

TEST_F(AnimSound, PlaysewithpanAndSetpanUseTheAdjustedPan)
{
    struct Case
    {
        u8 attacker, target;
        s8 pan, expected;
    };
    for (const Case &c : {Case{0, 1, -64, -64}, Case{1, 0, -64, 63}, Case{1, 0, 30, -30}})
    {
        SCOPED_TRACE(testing::Message() << (int)c.attacker << " " << (int)c.pan);
        Setup(false);
        Sides(c.attacker, c.target);
        Start([&](ScriptAsm *a) {
            AA_playsewithpan(a, kSong, c.pan);
            // The delay puts the setpan in a later frame, so the pan of the play can be checked on
            // its own after the first step.
            AA_delay(a, 1);
            AA_setpan(a, 10);
            AA_stopsound(a);
            AA_end(a);
        });
        Step();
        EXPECT_EQ(Pan(), c.expected);
        for (int frame = 0; frame < 10 && gAnimScriptActive; frame++)
            Step();
        // Compared with the adjuster itself, whose values have their own test; this one is about
        // the command going through it.
        EXPECT_EQ(Pan(), BattleAnimAdjustPanning(10));
        EXPECT_FALSE(gAnimScriptActive);
    }
}

TEST_F(AnimSound, PanSweepsStepEveryDelayPlusOneFramesAndEndOnTheTarget)
{
    // Pans are those left at the end of each frame. With delay 1 the first frame keeps the start,
    // -64, and steps follow every second frame; 48 + 16 = 64 would overshoot, so it ends on 63.
    // With delay 0 the first step falls in the command's own frame: mirrored, 63 - 40 = 23, then
    // -17, -57, and -97 becomes the target -63.
    struct Case
    {
        const char *name;
        u8 attacker, target;
        Writer write;
        std::vector<int> pans;   // each frame's pan, kUnset where it stayed
    };
    const Case cases[] = {
        {"panse corrects the step's sign", 0, 1, [](ScriptAsm *a) { AA_panse(a, kSong, -64, 63, -16, 1); },
         {-64, -48, kUnset, -32, kUnset, -16, kUnset, 0, kUnset, 16, kUnset, 32, kUnset, 48, kUnset, 63, kUnset}},
        {"panse mirrored for a foe attacker", 1, 0, [](ScriptAsm *a) { AA_panse(a, kSong, -64, 63, 40, 0); },
         {23, -17, -57, -63, kUnset}},
        {"panse_adjustnone as written", 1, 0, [](ScriptAsm *a) { AA_panse_adjustnone(a, kSong, -20, 20, 15, 0); },
         {-5, 10, 20, kUnset}},
        {"panse_adjustall flips the step too", 1, 0, [](ScriptAsm *a) { AA_panse_adjustall(a, kSong, -20, 20, 15, 0); },
         {5, -10, -20, kUnset}},
        {"a zero step arrives at once", 0, 1, [](ScriptAsm *a) { AA_panse(a, kSong, 10, 10, 5, 0); }, {10, kUnset}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(false);
        Sides(c.attacker, c.target);
        std::vector<int> pans = PansByFrame(
            [&](ScriptAsm *a) {
                c.write(a);
                AA_waitsound(a);
                AA_stopsound(a);
                AA_end(a);
            },
            200);
        // The command plays at the start pan; the task's run in the same
        // frame is its first step when the delay is 0.
        ASSERT_GE(pans.size(), c.pans.size());
        // Only the sweep is compared. Further frames depend on the sound wait that follows it, not
        // on the sweep.
        std::vector<int> sweep(pans.begin(), pans.begin() + (long)c.pans.size());
        std::vector<int> expected = c.pans;
        EXPECT_EQ(sweep, expected);
        EXPECT_EQ(gAnimSoundTaskCount, 0);
    }
    // The same sweep once more as a complete run, to check for errors and for anything left
    // behind.
    ExpectRunsClean([](ScriptAsm *a) {
        AA_panse(a, kSong, -64, 63, -16, 1);
        AA_waitsound(a);
        AA_end(a);
    });
}

TEST_F(AnimSound, SweepsThatCouldNeverArriveEndOnTheirFirstStepWithinTheRange)
{
    // A sweep with a step of zero or one pointing away jumps to its target on the first step. Ends
    // outside the range are clamped first: -128 starts at -64, then -64 + 64 = 0, and 64 becomes
    // 63. Mirrored, 100, -100, -50 become -64, 63 and 50, giving -14, 36, 63.
    struct Case
    {
        const char *name;
        u8 attacker, target;
        bool statusAnim;
        Writer write;
        std::vector<int> pans;   // each frame's pan until the sweep ends
    };
    const Case cases[] = {
        {"panse_adjustall in a foe's status animation: all three +63", 1, 0, true,
         [](ScriptAsm *a) { AA_panse_adjustall(a, kSong, -20, 20, 15, 2); }, {63, kUnset, 63, kUnset}},
        {"panse_adjustnone with its step pointing away", 0, 1, false,
         [](ScriptAsm *a) { AA_panse_adjustnone(a, kSong, -20, 20, -15, 0); }, {20, kUnset}},
        {"panse_adjustnone with a zero step", 0, 1, false,
         [](ScriptAsm *a) { AA_panse_adjustnone(a, kSong, -20, 20, 0, 0); }, {20, kUnset}},
        {"panse_adjustnone beyond both ends", 0, 1, false,
         [](ScriptAsm *a) { AA_panse_adjustnone(a, kSong, -128, 127, 64, 0); }, {0, 63, kUnset}},
        {"panse_adjustall mirrored beyond the ends", 1, 0, false,
         [](ScriptAsm *a) { AA_panse_adjustall(a, kSong, 100, -100, -50, 0); }, {-14, 36, 63, kUnset}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(false);
        Sides(c.attacker, c.target);
        // Set after Setup, which builds a fresh world, and only on the attacker, the battler whose
        // status animation fixes the pan.
        gBattleSpritesDataPtr->healthBoxesData[c.attacker].statusAnimActive = c.statusAnim;
        std::vector<int> pans = PansByFrame(
            [&](ScriptAsm *a) {
                c.write(a);
                AA_waitsound(a);
                AA_stopsound(a);
                AA_end(a);
            },
            200);
        // A sweep that never arrived would keep its sound task, and so the script, going up to the
        // budget of 200 frames.
        EXPECT_LT(pans.size(), 10u) << "the script ends soon after the sweep";
        ASSERT_GE(pans.size(), c.pans.size());
        std::vector<int> sweep(pans.begin(), pans.begin() + (long)c.pans.size());
        EXPECT_EQ(sweep, c.pans);
        // Checks all recorded frames, not just the expected ones, so a stray pan after the sweep
        // is caught too.
        for (int pan : pans)
            EXPECT_TRUE(pan == kUnset || (pan >= -64 && pan <= 63)) << pan;
        EXPECT_EQ(gAnimSoundTaskCount, 0);
        EXPECT_EQ(TasksInUse(), 0);
    }
}

TEST_F(AnimSound, RepeatedAndDelayedPlaysComeOnTheirFrames)
{
    // Each play is recognised by its pan of 20. An interval of 5 means a play on every sixth
    // frame, so three come at 0, 6 and 12, while a delay of 4 plays on frame 4 itself.
    struct Case
    {
        const char *name;
        Writer write;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"loopsewithpan 3 plays, interval 5", [](ScriptAsm *a) { AA_loopsewithpan(a, kSong, 20, 5, 3); }, {0, 6, 12}},
        {"loopsewithpan 1 play", [](ScriptAsm *a) { AA_loopsewithpan(a, kSong, 20, 9, 1); }, {0}},
        {"waitplaysewithpan 0", [](ScriptAsm *a) { AA_waitplaysewithpan(a, kSong, 20, 0); }, {0}},
        {"waitplaysewithpan 4", [](ScriptAsm *a) { AA_waitplaysewithpan(a, kSong, 20, 4); }, {4}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(false);
        std::vector<int> pans = PansByFrame(
            [&](ScriptAsm *a) {
                c.write(a);
                AA_waitsound(a);
                AA_stopsound(a);
                AA_end(a);
            },
            200);
        EXPECT_EQ(FramesOf(pans, 20), c.frames);
        EXPECT_FALSE(gAnimScriptActive);
        EXPECT_EQ(gAnimSoundTaskCount, 0);
    }
}

TEST_F(AnimSound, EndAndWaitsoundHoldAnEndlessSoundNinetyOnePolls)
{
    // The wait gives up on a sound that will not end after 91 polls and silences it, so the end
    // after waitsound adds no second 91. With a sound task the count begins only once the task is
    // gone: 3 + 91 = 94. After stopsound nothing is playing and one frame is enough.
    struct Case
    {
        const char *name;
        Writer write;
        int frames;
    };
    const Case cases[] = {
        {"waitsound", [](ScriptAsm *a) { AA_waitsound(a); AA_end(a); }, 91},
        {"end", [](ScriptAsm *a) { AA_end(a); }, 91},
        {"waitsound first waits for a sound task",
         [](ScriptAsm *a) {
             AA_createsoundtask(a, ScrTaskFunc(AnimTest_SoundTask), AnimArgs{3});
             AA_waitsound(a);
             AA_end(a);
         },
         3 + 91},
        {"stopsound", [](ScriptAsm *a) { AA_stopsound(a); AA_waitsound(a); AA_end(a); }, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(false);
        // The sound has to be playing before the script begins, since none of these scripts plays
        // one.
        StartEndlessSound();
        c.write(BeginScript("anim sound test"));
        FinishScript();
        Report r = RunAnim(Kind::General, kScriptEntry);
        EXPECT_EQ(r.frames, c.frames);
        // Reaching the end is not enough: the sound must have been cut off as well.
        EXPECT_FALSE(IsSEPlaying());
        EXPECT_TRUE(r.errors.empty());
        ExpectNoLeak(r);
    }
}

}   // namespace
