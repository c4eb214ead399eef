// The affine deformation tasks in the animation world: every driver ends
// clean on either side, in singles and doubles, with the pack's programs
// and with zero data, leaving the sprite's x offset at 0; sweat drops by
// repeats and free sprites, the torment's six bubbles and absent sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim_task_driver.h"
#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim_deform.h"
#include "battle_anim/battle_anim_music_notes.h"
#include "effect_rows.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_rows;

namespace {

// Each program: 24 frames of squash and its end.
void FillPrograms()
{
// Clears the whole program first, so nothing of an earlier test remains after the end command. The
// argument must be the array itself, since sizeof has to see its full size.
#define FILL(name)                             \
    memset(name, 0, sizeof(name));             \
    name[0] = AFFINE_ANIM_FRAME(-4, 4, 0, 24); \
    name[1] = AFFINE_ANIM_END;
    // The list applies the macro to each program it names; the zero-data test goes through the
    // same list, so both cover the same programs.
    BATTLE_ANIM_DEFORM_PROGRAMS(FILL)
#undef FILL
}

class Deform : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // Refills the programs on each call, which also undoes the zeroing and the single replaced
    // command of other tests. The battle engine's attacker is set here as well as being passed to
    // the world.
    static void Setup(u8 attacker, bool doubleBattle)
    {
        InstallEffectWorld(doubleBattle, attacker);
        FillPrograms();
        gBattlerAttacker = attacker;
    }

    static Sprite &Pic(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
};

const std::vector<Row> &Rows()
{
    // The frame count after the arguments stays 0, as no test here compares it. Teleport is not in
    // the table because it leaves the picture hidden and moved; it has its own test.
    static const std::vector<Row> rows = {
        {"defense curl", nullptr, AnimTask_DefenseCurlDeformCritter, {}, 0},
        {"stockpile", nullptr, AnimTask_StockpileDeformCritter, {}, 0},
        {"spit up", nullptr, AnimTask_SpitUpDeformCritter, {}, 0},
        {"swallow", nullptr, AnimTask_SwallowDeformCritter, {}, 0},
        {"frustration", nullptr, AnimTask_StrongFrustrationGrowAndShrink, {}, 0},
        {"meditate", nullptr, AnimTask_MeditateStretchAttacker, {}, 0},
        {"deep inhale", nullptr, AnimTask_DeepInhale, {0}, 0},
        {"slack off", nullptr, AnimTask_SlackOffSquish, {1}, 0},
        {"smelling salts", nullptr, AnimTask_SmellingSaltsSquish, {1, 2}, 0},
        {"smelling salts, no battler", nullptr, AnimTask_SmellingSaltsSquish, {0, 2}, 0},
        {"sweat drops", nullptr, AnimTask_SquishAndSweatDroplets, {0, 2}, 0, 10243},
        {"sweat drops, no repeats", nullptr, AnimTask_SquishAndSweatDroplets, {1, 0}, 0, 10243},
        {"torment", nullptr, AnimTask_TormentAttacker, {}, 0, 10209},
    };
    return rows;
}

TEST_F(Deform, EveryDriverEndsCleanLeavingNoShake)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
            for (const Row &row : Rows())
            {
                SCOPED_TRACE(testing::Message() << row.name << " attacker " << (int)attacker
                                                << (doubles ? " doubles" : ""));
                Setup(attacker, doubles);
                Report r = RunRow(row, 900);
                ExpectCleanRun(r);
                // Looks at each battler's picture, not just the attacker's, so that an offset left
                // on another one is found too.
                for (u8 b = 0; b < (doubles ? 4 : 2); b++)
                    EXPECT_EQ(Pic(b).x2, 0);
            }
}

TEST_F(Deform, EveryDriverEndsWithZeroPrograms)
{
    for (const Row &row : Rows())
    {
        SCOPED_TRACE(row.name);
        Setup(0, false);
// Applied after Setup, which has just filled the programs. The tasks must then end with programs
// that hold neither a frame nor a proper end command.
#define ZERO(name) memset(name, 0, sizeof(name));
        BATTLE_ANIM_DEFORM_PROGRAMS(ZERO)
#undef ZERO
        ExpectCleanRun(RunRow(row, 900));
    }
}

TEST_F(Deform, TeleportRisesOffTheScreen)
{
    for (u8 attacker : {0, 1})
    {
        Setup(attacker, false);
        // A program that turns nothing, so that only the rise moves it.
        sAffineAnim_Teleport[0] = AFFINE_ANIM_FRAME(0, 0, 0, 24);
        s16 y2 = Pic(attacker).y2;
        TaskRun run = DriveTask(AnimTask_Teleport, {});
        EXPECT_TRUE(run.report.ended);
        EXPECT_TRUE(Pic(attacker).invisible);
        // 272 is 32 past the right edge of the 240-pixel screen.
        EXPECT_EQ(Pic(attacker).x, 272);
        // The rise is 8 pixels a step: 8 steps on side 0 make 64, and 4 steps on side 1 make 32.
        EXPECT_EQ(Pic(attacker).y2, y2 - 8 * (attacker == 0 ? 8 : 4));
    }
}

TEST_F(Deform, SweatDropsAreCountedByTheDropsMade)
{
    // A repeat makes two bursts of four drops, so 1 gives 8 and 2 gives 16. With two slots free
    // each burst manages two, which gives 4.
    const struct
    {
        s16 repeats;
        int freeSlots;   // -1: all
        int dropsWanted;
    } cases[] = {{0, -1, 0}, {1, -1, 8}, {2, -1, 16}, {1, 2, 4}};
    // With two free slots each burst makes two; the first two are gone
    // before the second burst.
    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "repeats " << c.repeats << " free " << c.freeSlots);
        Setup(0, false);
        std::vector<u8> fillers;
        if (c.freeSlots >= 0)
        {
            // Fills the pool and then opens exactly the wanted number of slots. The freed ids
            // leave the list, so that the cleanup at the end does not touch slots the drops have
            // used.
            fillers = FillSpritePool();
            for (int i = 0; i < c.freeSlots && !fillers.empty(); i++)
            {
                DestroySprite(&gSprites[fillers.back()]);
                fillers.pop_back();
            }
        }
        int made = 0;
        bool wasDrop[MAX_SPRITES] = {};
        TaskRun run = DriveTask(AnimTask_SquishAndSweatDroplets, {0, c.repeats}, [&](int) {
            for (int i = 0; i < MAX_SPRITES; i++)
            {
                bool drop = gSprites[i].inUse && gSprites[i].callback == AnimFacadeSweatDrop;
                // Counts a slot only when it turns into a drop, so one that lives for many frames
                // counts once. This needs the slot to be seen without a drop between two uses.
                made += drop && !wasDrop[i];
                wasDrop[i] = drop;
            }
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(made, c.dropsWanted);
        if (c.repeats == 0)
        {
            // Without repeats the task ends in its first run, before a frame passes.
            EXPECT_EQ(run.frames, 0);
        }
        FreeSprites(fillers);
    }
}

TEST_F(Deform, TormentShowsSixBubblesAndWaitsForThem)
{
    int most = 0;
    TaskRun run = DriveTask(
        AnimTask_TormentAttacker, {},
        [&](int) {
            int n = 0;
            for (const Sprite &s : gSprites)
                n += s.inUse && s.template_ == &gThoughtBubbleSpriteTemplate;
            // Keeps the peak, so the six bubbles must be on the screen together, not merely six
            // over the whole run.
            most = std::max(most, n);
        },
        false, 900);
    EXPECT_TRUE(run.report.ended);
    EXPECT_EQ(most, 6);
    // The sprite count is back where it began as soon as the task has ended, which shows that it
    // waited for the bubbles to go.
    EXPECT_EQ(Take().sprites, run.report.before.sprites);
}

TEST_F(Deform, AbsentBattlerEndsEveryDriverAtOnce)
{
    const TaskFunc tasks[] = {AnimTask_DefenseCurlDeformCritter, AnimTask_MeditateStretchAttacker,
                              AnimTask_DeepInhale, AnimTask_Teleport, AnimTask_TormentAttacker};
    for (TaskFunc t : tasks)
    {
        Setup(0, false);
        // Marks the battler absent but leaves its sprite in place, so its picture can still be
        // read below.
        gBattlerPositions[0] = B_POSITION_NONE;
        u8 before = Pic(0).oam.affineMode;
        TaskRun run = DriveTask(t, {0});
        EXPECT_TRUE(run.report.ended);
        EXPECT_LE(run.frames, 1);
        // An unchanged affine mode shows that the driver left before preparing the picture for
        // deformation.
        EXPECT_EQ(Pic(0).oam.affineMode, before);
    }
}

}   // namespace
