// The fire effects in the animation world: every effect ends with nothing
// left behind for an attacker on either side, the eruption's seven rocks and
// its restored attacker (also with no sprite free), the will-o-wisp orb's
// sounds per cycle, the pattern shake's entries and the tasks that find no
// battler picture, with the pack's data and zero data.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim_fire.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/sound_driver.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_rows;
using namespace effect_probe;

namespace {

// The mark is written into the track's pan before each frame, and another value afterwards means
// that a sound started. It must be a pan that the orb's sound never sets.
constexpr s8 kUnset = 99;

// Setup is static so that loops and lambdas can rebuild the world for either side. It also arms
// the orb's sound each time, which the sound test depends on when it watches the track's pan.
class Fire : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    static void Setup(u8 attacker, bool doubleBattle)
    {
        InstallEffectWorld(doubleBattle, attacker);
        orvane_test::ArmSoundEffect(SE_WILL_O_WISP_ORB);
    }

    // Besides the animation and affine commands this clears the tables the tasks read: the rock
    // speeds and both shake patterns. The sizeof works only while these names are arrays; on a
    // pointer it would clear just a few bytes.
    static void ZeroData()
    {
        BATTLE_ANIM_FIRE_ANIMS(ANIM_TEST_ZERO_CMDS)
        BATTLE_ANIM_FIRE_AFFINES(ANIM_TEST_ZERO_CMDS)
        memset(sEruptionLaunchRockSpeeds, 0, sizeof(sEruptionLaunchRockSpeeds));
        memset(sShakeDirsPattern0, 0, sizeof(sShakeDirsPattern0));
        memset(sShakeDirsPattern1, 0, sizeof(sShakeDirsPattern1));
    }
};

// A row has either a sprite template or a task, with nullptr for the other. The eruption also
// names tag 10201, which its rocks need. The shake's arguments are frames, amplitude, axis and
// pattern, and the rows with 0 frames or no lifetime cover effects that have to end without a
// normal run.
const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        {"spiral inward", &gFireSpiralInwardSpriteTemplate, nullptr, {0}, 0},
        {"spread", &gFireSpreadSpriteTemplate, nullptr, {0, 10, 128, 64, 12}, 0},
        {"large flame", &gLargeFlameSpriteTemplate, nullptr, {-20, -10, 24, 12, 2, 1}, 0},
        {"large flame scatter", &gLargeFlameScatterSpriteTemplate, nullptr, {-20, -10, 24, 12, 2, 1}, 0},
        {"plume", &gFirePlumeSpriteTemplate, nullptr, {0, 0, 16, 8, 2, -2}, 0},
        {"plume, no lifetime", &sUnusedEmberFirePlumeSpriteTemplate, nullptr, {0, 0, 0, 8, 2, -2}, 0},
        {"small ember", &sUnusedSmallEmberSpriteTemplate, nullptr, {0, 0, 10, 8, 6, 30, 512}, 0},
        {"sunlight", &gSunlightRaySpriteTemplate, nullptr, {}, 0},
        {"ember", &gEmberSpriteTemplate, nullptr, {20, 0, 0, 0, 16}, 0},
        {"ember flare", &gEmberFlareSpriteTemplate, nullptr, {-24, 24, 24, 24, 20, 1, 1}, 0},
        {"burn flame", &gBurnFlameSpriteTemplate, nullptr, {-24, 24, 24, 24, 20, 1, 1}, 0},
        {"fire ring", &gFireBlastRingSpriteTemplate, nullptr, {0, 0, 64}, 0},
        {"fire cross", &gFireBlastCrossSpriteTemplate, nullptr, {0, 0, 15, 2, -2}, 0},
        {"spiral outward", &gFireSpiralOutwardSpriteTemplate, nullptr, {0, 0, 20, 4}, 0},
        {"weather ball fire", &gWeatherBallFireDownSpriteTemplate, nullptr, {100, 100, 30, 20}, 0},
        {"falling rock", &gEruptionFallingRockSpriteTemplate, nullptr, {40, -16, 4, 60, 1}, 0},
        {"will-o-wisp orb", &gWillOWispOrbSpriteTemplate, nullptr, {0, 0, 0}, 0},
        {"will-o-wisp orb, quiet", &gWillOWispOrbSpriteTemplate, nullptr, {0, 0, 2}, 0},
        {"will-o-wisp fire", &gWillOWispFireSpriteTemplate, nullptr, {64}, 0},
        {"eruption", nullptr, AnimTask_EruptionLaunchRocks, {}, 0, 10201},
        {"heat wave", nullptr, AnimTask_MoveHeatWaveTargets, {}, 0},
        {"blend background", nullptr, AnimTask_BlendBackground, {6, 0x1F}, 0},
        {"shake", nullptr, AnimTask_ShakeTargetInPattern, {25, 2, 0, 0}, 0},
        {"shake, other pattern and axis", nullptr, AnimTask_ShakeTargetInPattern, {25, 2, 1, 1}, 0},
        {"shake, no frames", nullptr, AnimTask_ShakeTargetInPattern, {0, 2, 0, 0}, 0},
    };
    return rows;
}

TEST_F(Fire, EveryEffectEndsAndLeavesNothing)
{
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        Report r = RunRow(row);
        ExpectCleanRun(r);
        // Some effects move the battlers' own pictures, so both offsets must be back at 0 for
        // everyone on the field: two battlers in a single battle, four in a double one.
        for (u8 b = 0; b < (doubleBattle ? 4 : 2); b++)
        {
            EXPECT_EQ(gSprites[gBattlerSpriteIds[b]].x2, 0) << (int)b;
            EXPECT_EQ(gSprites[gBattlerSpriteIds[b]].y2, 0) << (int)b;
        }
    });
}

TEST_F(Fire, TheZeroPackEndsEveryEffect)
{
    // With zero speeds and patterns the rocks and the shake get no movement from their tables, yet
    // they still have to end. The data is cleared after Setup, once the world is in place.
    ExpectZeroPackRows(Rows(), [] {
        Setup(0, false);
        ZeroData();
    });
}

TEST_F(Fire, EruptionLaunchesSevenRocksAndRestoresTheAttacker)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE((int)attacker);
        Setup(attacker, false);
        LoadTag(10201);
        Sprite &pic = gSprites[gBattlerSpriteIds[attacker]];
        // The world's pictures have no corner offset: the player's is
        // raised so that its rocks start on the screen.
        if (attacker == 0)
            pic.y = 40;
        // The height is noted after the player's picture has been raised, so the restore is
        // checked against 40 for the player and against the untouched height for the foe.
        s16 y = pic.y;
        u8 task = CreateTask(AnimTask_EruptionLaunchRocks, 5);
        ASSERT_NE(task, TASK_NONE);
        gAnimVisualTaskCount++;
        int most = 0, frames = 0, lastRock = 0;
        // Before the first frame the task still has its starting function, not the step function.
        // Without the second condition the loop would end before anything had run.
        while (FuncIsActiveTask(AnimTask_EruptionLaunchRocks_Step) || frames == 0)
        {
            Frame();
            frames++;
            // The peak is compared with 7, so all the rocks must be in the air together; a failed
            // launch would give fewer and a repeated one more.
            int rocks = SpritesWith(&gEruptionLaunchRockSpriteTemplate);
            if (rocks > most)
                most = rocks;
            if (rocks > 0)
                lastRock = frames;
            // The cap turns an eruption that never ends into a failure instead of a hang.
            ASSERT_LT(frames, 600);
        }
        EXPECT_EQ(most, 7);
        // The last rock leaves in the sprite pass after the last frame that
        // showed it; the task sees the count at 0 in the next frame.
        EXPECT_EQ(frames, lastRock + 2);
        EXPECT_EQ(pic.y, y);
        EXPECT_EQ(pic.x2, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(Fire, EruptionWithNoFreeSpriteEndsAfterTheSquash)
{
    LoadTag(10201);
    // The pool is filled only after the tag is loaded, so the rocks fail for want of a sprite and
    // not for want of their graphics. With no rock created there is none to wait for.
    std::vector<u8> filler = FillSpritePool();
    u8 task = CreateTask(AnimTask_EruptionLaunchRocks, 5);
    gAnimVisualTaskCount++;
    int frames = 0;
    // The loop may run to 200 frames, but the phases add up to 43 + 25 + 8 = 76, so a task that
    // waits for rocks that were never made fails the limit of 90 below.
    while (gTasks[task].isActive && frames < 200)
    {
        Frame();
        frames++;
    }
    // 32 + 5 + 6 squash frames, 25 of trembling, the 8-frame squash back.
    EXPECT_LT(frames, 90);
    EXPECT_FALSE(gTasks[task].isActive);
    // The squash and the trembling move the attacker's picture, and the end without rocks must
    // undo that just as the normal end does.
    EXPECT_EQ(gSprites[gBattlerSpriteIds[0]].y2, 0);
    FreeSprites(filler);
}

TEST_F(Fire, WillOWispOrbSoundsOnlyForTheFirstSequence)
{
    for (s16 sequence : {0, 1})
    {
        SCOPED_TRACE(sequence);
        Setup(0, false);
        LoadTag(10231);
        u8 id = Make(&gWillOWispOrbSpriteTemplate, {0, 0, sequence});
        std::vector<int> sounds;
        // -1 means that the orb is not yet in its flight. The frame that switches the callback
        // counts as 0 and the next one as 1, which is why the two branches exclude each other.
        int flight = -1;
        for (int frame = 0; frame < 300 && gSprites[id].inUse; frame++)
        {
            // The mark is renewed before each frame, otherwise a single sound would be counted
            // again in every later frame.
            gMPlayTrack_SE1[0].panX = kUnset;
            Frame();
            if (flight < 0 && gSprites[id].callback == AnimWillOWispOrb_Step)
                flight = 0;
            else if (flight >= 0)
                flight++;
            // Only the first cycle is recorded, so the expected list does not depend on how long
            // the flight lasts.
            if (gMPlayTrack_SE1[0].panX != kUnset && flight >= 0 && flight < 64)
                sounds.push_back(flight);
        }
        ASSERT_GE(flight, 64) << "the flight is shorter than a cycle";
        // Phases 0 and 200-248 of each 64-frame cycle; the flight's first
        // step is the frame after the switch.
        std::vector<int> want;
        // A cycle of 256 phases in 64 frames moves 4 a frame. Phase 0 falls on flight frame 1,
        // phase 200 on 200 / 4 + 1 = 51 and phase 248 on 63, which makes 14 sounds. For the other
        // sequence the list stays empty, so one sound is enough to fail.
        if (sequence == 0)
        {
            want.push_back(1);
            for (int k = 51; k <= 63; k++)
                want.push_back(k);
        }
        EXPECT_EQ(sounds, want);
    }
}

TEST_F(Fire, ShakeShowsThePatternEntries)
{
    // 7 frames stay inside the ten pattern entries and 25 wrap round twice. 0 and -4 have to end
    // in the first pass without a shake.
    struct Case
    {
        s16 frames, amplitude, axis, pattern;
    } cases[] = {{7, 3, 0, 0}, {7, 2, 1, 1}, {25, 1, 0, 1}, {0, 3, 0, 0}, {-4, 3, 1, 0}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, axis " << c.axis << ", pattern " << c.pattern);
        Setup(0, false);
        SetArgs({c.frames, c.amplitude, c.axis, c.pattern});
        u8 task = CreateTask(AnimTask_ShakeTargetInPattern, 5);
        gAnimVisualTaskCount++;
        Sprite &pic = gSprites[gBattlerSpriteIds[1]];
        // Any pattern number other than 0 selects the second table.
        const s8 *p = c.pattern != 0 ? kShakePattern1 : kShakePattern0;
        int n = 0;
        while (gTasks[task].isActive && n < 100)
        {
            RunTasks();
            n++;
            // The last pass puts the picture back instead of showing an entry, so it is counted
            // but not compared. With 7 frames the offsets of passes 1 to 6 are checked.
            if (!gTasks[task].isActive)
                break;
            // The first pass shows entry 1, not entry 0, which first appears in pass 10; pass 12
            // shows entry 2 again.
            s16 want = (s16)(p[n % 10] * c.amplitude);
            // On the vertical axis the offset loses its sign, so the picture only moves down from
            // its place: an entry of -1 with amplitude 2 gives 2, where the horizontal axis would
            // give -2.
            if (c.axis == 1)
            {
                EXPECT_EQ(pic.y2, want < 0 ? -want : want) << n;
            }
            else
            {
                EXPECT_EQ(pic.x2, want) << n;
            }
        }
        // A count of 0 or less still takes one pass, the one in which the task ends itself.
        EXPECT_EQ(n, c.frames > 0 ? c.frames : 1);
        EXPECT_EQ(pic.x2, 0);
        EXPECT_EQ(pic.y2, 0);
    }
}

TEST_F(Fire, TasksOnAnAbsentPictureEndAtOnce)
{
    for (TaskFunc func : {AnimTask_EruptionLaunchRocks, AnimTask_MoveHeatWaveTargets, AnimTask_ShakeTargetInPattern})
    {
        Setup(0, false);
        // The 10 frames matter for the shake: with 0 it would end in the first pass anyway and
        // show nothing about the absent picture.
        SetArgs({10, 2, 0, 0});
        // Both battlers lose their picture because the tasks differ in whose they use: the
        // eruption the attacker's, the shake the target's.
        gBattlerSpriteIds[0] = 0xFF;
        gBattlerSpriteIds[1] = 0xFF;
        u8 task = CreateTask(func, 5);
        gAnimVisualTaskCount++;
        // A single pass has to end the task and lower the count, as a task that stayed would keep
        // gAnimVisualTaskCount above 0.
        RunTasks();
        EXPECT_FALSE(gTasks[task].isActive);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

}   // namespace
