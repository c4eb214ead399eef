// The rock effects in the animation world: every rock, vortex, sand,
// rollout and throwing-move row ends clean for an attacker on either side,
// in singles and doubles, with the pack's data and with zero data; the
// rollout's timing, particles and sounds by turn, the sandstorm's fade, the
// rock tomb's drop, the damage levels and the terrain motions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_rock.h"
#include "effect_rows.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace effect_rows;

namespace {

// Holds the rollout timers for the animation code. It is static, so the address Setup puts in
// gAnimDisableStructPtr stays valid after Setup returns.
DisableStruct sDisable;

// Looks the sprite up again at each call, because Setup can give battler 0 another sprite slot.
Sprite &Pic0()
{
    return gSprites[gBattlerSpriteIds[0]];
}

class Rock : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // Tests that loop over cases call this again for each one, so a case doesn't start from what
    // the last one left. The tables and globals are filled after the installs, so the values
    // written here are the ones a test sees.
    static void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
        InstallNotesGlowsFightFire();
// Each table is one flat array in which animation s starts at s * EFFECT_ANIM_CMDS. It gets a
// single frame of duration 2 and an end, so a sprite that waits for its animation to finish can do
// so.
#define FILL_ANIMS(name, n)                                  \
    for (int s = 0; s < (n); s++)                            \
    {                                                        \
        name##Cmds[s * EFFECT_ANIM_CMDS] = ANIM_FRAME(0, 2); \
        name##Cmds[s * EFFECT_ANIM_CMDS + 1] = ANIM_END;     \
    }
// The jump back to command 0 makes the turn of 5 a frame repeat for ever. A sprite that waited for
// its affine animation to end would therefore never go away.
#define FILL_AFFINES(name, n)                                               \
    for (int s = 0; s < (n); s++)                                           \
    {                                                                       \
        name##Cmds[s * EFFECT_AFFINE_CMDS] = AFFINE_ANIM_FRAME(0, 0, 5, 1); \
        name##Cmds[s * EFFECT_AFFINE_CMDS + 1] = AFFINE_ANIM_JUMP(0);       \
    }
        // The two lists call the macro once for each table they name, with its animation count.
        // ZeroData walks the same lists, so a table added there is both filled and cleared.
        BATTLE_ANIM_ROCK_ANIMS(FILL_ANIMS)
        BATTLE_ANIM_ROCK_AFFINES(FILL_AFFINES)
#undef FILL_ANIMS
#undef FILL_AFFINES
        sFlyingSandSubsprites[0] = {-16, 0, 1, 2, 0, 0};
        // Shape 1 with size 2 is a 32x16 object of 8 tiles. The second piece therefore stands 32
        // pixels right of the first and starts at tile 8.
        sFlyingSandSubsprites[1] = {16, 0, 1, 2, 8, 0};
        gBattleAnimAttacker = attacker;
        // Flipping the lowest bit pairs battler 0 with 1, one on each side. A test that wants the
        // partner as target has to overwrite this afterwards.
        gBattleAnimTarget = attacker ^ 1;
        gBattlerAttacker = attacker;
        sDisable = {};
        gAnimDisableStructPtr = &sDisable;
        // 40 lies in the 33 to 65 band, which is why the damage level row in Rows wants 1 in
        // argument 7.
        gAnimMoveDmg = 40;
        gBattle_BG3_X = gBattle_BG3_Y = 0;
        gBattle_BG1_X = gBattle_BG1_Y = gBattle_BG2_X = gBattle_BG2_Y = 0;
    }

    // Call it after Setup, which would otherwise fill the tables again.
    static void ZeroData()
    {
// sizeof has to see the arrays themselves here; on a pointer it would clear just the first few
// bytes.
#define ZERO(name, n) memset(name##Cmds, 0, sizeof(name##Cmds));
        BATTLE_ANIM_ROCK_ANIMS(ZERO)
        BATTLE_ANIM_ROCK_AFFINES(ZERO)
#undef ZERO
        memset(sFlyingSandSubsprites, 0, sizeof(sFlyingSandSubsprites));
        memset(gBattleAnimBgImage_Sandstorm, 0, sizeof(gBattleAnimBgImage_Sandstorm));
        memset(gBattleAnimBgTilemap_Sandstorm, 0, sizeof(gBattleAnimBgTilemap_Sandstorm));
        memset(gBattleAnimSpritePal_FlyingDirt, 0, sizeof(gBattleAnimSpritePal_FlyingDirt));
    }

    // The turn is the start value less the timer: turn 2 leaves a timer of 3, turn 5 leaves 0.
    // Keep turn within 0 to 5, as 6 would wrap the timer to 255.
    static void SetTurn(u8 turn)
    {
        sDisable.rolloutTimerStartValue = 5;
        sDisable.rolloutTimer = (u8)(5 - turn);
    }

    // Tells which slot the next sprite will take, as slots are handed out from the lowest free
    // one. With no slot free it returns MAX_SPRITES, which is not a valid sprite to watch.
    static int FirstFreeSprite()
    {
        for (int i = 0; i < MAX_SPRITES; i++)
            if (!gSprites[i].inUse)
                return i;
        return MAX_SPRITES;
    }
};

const std::vector<Row> &Rows()
{
    // A row gives either a sprite template or a task and leaves the other null. The last two
    // values, set just for the damage level, are the argument to check after the run and the value
    // wanted in it.
    static const std::vector<Row> rows = {
        {"falling rock", &gFallingRockSpriteTemplate, nullptr, {0, 1, 8, 0}, 0},
        {"falling rock on the side", &gFallingRockSpriteTemplate, nullptr, {-8, 2, -8, 1}, 0},
        {"rock fragment", &gRockFragmentSpriteTemplate, nullptr, {8, 0, 16, -16, 10, 1}, 0},
        {"swirling dirt", &gSwirlingDirtSpriteTemplate, nullptr, {0, 16, 0x180, 12, 8, 16, 1}, 0},
        {"swirling dirt, no frames", &gSwirlingDirtSpriteTemplate, nullptr, {0, 16, 0x180, 0, 8, 16, 0}, 0},
        {"whirlpool", &gWhirlpoolSpriteTemplate, nullptr, {0, 16, 0x100, 12, 8, 16, 1}, 0},
        {"fire spin", &gFireSpinSpriteTemplate, nullptr, {0, 16, 0x100, 12, 8, 16, 1}, 0},
        {"sand crescent", &gFlyingSandCrescentSpriteTemplate, nullptr, {40, 0x1800, 0x80, 0}, 0},
        {"sand crescent mirrored", &gFlyingSandCrescentSpriteTemplate, nullptr, {40, 0x1800, -0x80, 1}, 0},
        {"ancient power", &gAncientPowerRockSpriteTemplate, nullptr, {0, 32, -48, 12, 2}, 0},
        {"rock tomb", &gRockTombRockSpriteTemplate, nullptr, {8, -8, 10, 4, 0}, 0},
        {"rock tomb, no drop", &gRockTombRockSpriteTemplate, nullptr, {0, 0, 0, 0, 0}, 0},
        {"rock blast", &gRockBlastRockSpriteTemplate, nullptr, {0, 0, 0, 0, 12}, 0},
        {"rock scatter", &gRockScatterSpriteTemplate, nullptr, {-8, 0, 4, 3}, 0},
        {"twister rock", &gTwisterRockSpriteTemplate, nullptr, {6, 0, 10, 20, 0}, 0},
        {"sandstorm", nullptr, AnimTask_LoadSandstormBackground, {0}, 0},
        {"sandstorm mirrored", nullptr, AnimTask_LoadSandstormBackground, {1}, 0},
        {"rollout", nullptr, AnimTask_Rollout, {}, 0},
        {"damage level", nullptr, AnimTask_GetSeismicTossDamageLevel, {}, 0, 0, 7, 1},
        {"toss background", nullptr, AnimTask_MoveSeismicTossBg, {}, 0},
    };
    return rows;
}

void ExpectRow(const Row &row)
{
    SCOPED_TRACE(row.name);
    Report r = RunRow(row, 900);
    ExpectCleanRun(r);
    // The sandstorm rows scroll this background, so its offsets must be back where they started
    // once the row is over.
    EXPECT_EQ(r.after.bg1x, r.before.bg1x);
    EXPECT_EQ(r.after.bg1y, r.before.bg1y);
    // A negative index marks a row that leaves no result in the arguments.
    if (row.argCheck >= 0)
    {
        EXPECT_EQ(gBattleAnimArgs[row.argCheck], row.argWant);
    }
}

TEST_F(Rock, EveryRowEndsCleanOnEitherSideInSinglesAndDoubles)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
            for (const Row &row : Rows())
            {
                SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker << (doubles ? " doubles" : ""));
                Setup(attacker, doubles);
                ExpectRow(row);
            }
}

TEST_F(Rock, EveryRowEndsCleanWithZeroData)
{
    for (const Row &row : Rows())
    {
        Setup(0, false);
        ZeroData();
        ExpectRow(row);
    }
}

// --- Rollout ---

TEST_F(Rock, RolloutRollsAndThrowsByTurn)
{
    const struct
    {
        u8 turn;   // 0: timers that give no valid turn
        int rollFrames, particles;
        bool partner;
    } cases[] = {{1, 32, 10, false}, {2, 32, 10, false}, {5, 8, 8, false}, {0, 32, 10, false}, {3, 24, 12, true}};
    // Later turns roll for a shorter time: 32 frames on turns 1 and 2, 24 on turn 3 and 8 on turn
    // 5. Turn 0 leaves both timers at zero and wants the same numbers as turn 1.
    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "turn " << (int)c.turn << (c.partner ? " partner" : ""));
        Setup(0, c.partner);
        // Battler 2 is on battler 0's own side, so this must follow Setup, which has just aimed at
        // battler 1.
        if (c.partner)
            gBattleAnimTarget = 2;
        if (c.turn != 0)
            SetTurn(c.turn);
        int rollStart = -1, rollEnd = -1, made = 0;
        bool wasParticle[MAX_SPRITES] = {};
        std::vector<int> ys;
        TaskRun run = DriveTask(
            AnimTask_Rollout, {},
            [&](int frame) {
                // The rollout carries on under a second task function, so the search finds nothing
                // until that step has taken over.
                u8 id = FindTaskIdByFunc(AnimTask_Rollout_Step);
                // The roll's length is the distance between the first frames seen in state 3 and
                // in state 4, whatever came before them. If neither state is reached, both marks
                // stay -1 and the difference of 0 matches no case.
                if (id != TASK_NONE && gTasks[id].data[0] == 3 && rollStart < 0)
                    rollStart = frame;
                if (id != TASK_NONE && gTasks[id].data[0] == 4 && rollEnd < 0)
                    rollEnd = frame;
                for (int i = 0; i < MAX_SPRITES; i++)
                {
                    bool particle = gSprites[i].inUse && gSprites[i].callback == AnimRolloutParticle;
                    // Counts a slot just when it turns into a particle, so one that lives for many
                    // frames counts once. Its y is taken then, before later frames can move it.
                    if (particle && !wasParticle[i])
                    {
                        made++;
                        ys.push_back(gSprites[i].y);
                    }
                    wasParticle[i] = particle;
                }
            },
            false, 900);
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(rollEnd - rollStart, c.rollFrames);
        EXPECT_EQ(made, c.particles);
        EXPECT_EQ(Take().sprites, run.report.before.sprites);
        EXPECT_EQ(Pic0().x2, 0);
        EXPECT_EQ(Pic0().y2, 0);
        if (c.partner)
        {
            // With the partner as target, the particles must all start on one line, 24 pixels
            // below battler 0's y. The other cases don't check their heights.
            int baseline = GetBattlerSpriteCoord(0, BATTLER_COORD_Y) + 24;
            for (int y : ys)
                EXPECT_EQ(y, baseline);
        }
    }
}

TEST_F(Rock, RolloutParticleWhoseTaskIsGoneStillEnds)
{
    SetTurn(2);
    TaskRun run = DriveTask(AnimTask_Rollout, {}, [&](int) {
        u8 id = FindTaskIdByFunc(AnimTask_Rollout_Step);
        if (id != TASK_NONE && gTasks[id].data[0] == 4)
        {
            // DestroyTask frees the task but doesn't lower the count of running animation tasks,
            // so that is done by hand to keep the two in step.
            gAnimVisualTaskCount--;
            DestroyTask(id);
        }
    });
    // Just the sprites run here, so a particle still in flight has to finish without its task.
    for (int f = 0; f < 30; f++)
        AnimateSprites();
    EXPECT_EQ(Take().sprites, run.report.before.sprites);
}

// --- Sand ---

TEST_F(Rock, SandstormFadesInHoldsAndFadesOutWhileScrolling)
{
    std::vector<u16> alphas;
    int frames = 0;
    bool scrolled = true;
    u16 lastX = 0;
    TaskRun run = DriveTask(AnimTask_LoadSandstormBackground, {0}, [&](int frame) {
        u16 alpha = GetGpuReg(REG_OFFSET_BLDALPHA);
        // Stores a value just when it changes, so a level held for many frames appears once in the
        // list.
        if (alphas.empty() || alphas.back() != alpha)
            alphas.push_back(alpha);
        // The cast makes the expected position wrap as the 16-bit register copy does: 6 to the
        // left of 0 is 65530. Frame 0 is left out, as it has no earlier position to compare with.
        if (frame > 0 && frame < run.frames && gBattle_BG1_X != (u16)(lastX - 6) && frame < 159)
            scrolled = false;
        lastX = gBattle_BG1_X;
        frames = frame;
    });
    EXPECT_TRUE(run.report.ended);
    EXPECT_TRUE(scrolled);
    // Seven levels in 28 frames make 4 frames a level, both in and out, with 101 frames between
    // the fades and 2 to finish.
    EXPECT_EQ(run.frames, 28 + 101 + 28 + 2);
    // The low byte is the weight of the first blend target and the high byte that of the second,
    // and they add up to 16. Level 0 is 0x1000 and level 7 is 0x0907.
    std::vector<u16> want = {0x1000};
    for (int level = 1; level <= 7; level++)
        want.push_back((u16)((16 - level) << 8 | level));
    // Starts at 6, because level 7 is already in the list and holding it adds no second entry.
    for (int level = 6; level >= 0; level--)
        want.push_back((u16)((16 - level) << 8 | level));
    // The cleared register reads 0, which differs from the 0x1000 of level 0 and so makes an entry
    // of its own.
    want.push_back(0);
    EXPECT_EQ(alphas, want);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(gBattle_BG1_X, 0);
    EXPECT_EQ(gBattle_BG1_Y, 0);
    (void)frames;
}

// --- Rocks ---

TEST_F(Rock, RockTombDropsFasterAndRestsAboveItsLine)
{
    // Must be asked before the script runs, while the rock's slot is still free.
    int watch = FirstFreeSprite();
    WriteRow(BeginScript("rock tomb"), {"rock tomb", &gRockTombRockSpriteTemplate, nullptr, {0, 20, 10, 3, 0}, 0});
    FinishScript();
    Report r = RunAnim(Kind::General, kScriptEntry, 200, watch);
    ExpectCleanRun(r);
    std::vector<int> offsets;
    for (const auto &p : r.path)
        if (offsets.empty() || offsets.back() != p.second)
            offsets.push_back(p.second);
    // From the sprite's own y: 20 - 10, 20 - 7, 20 - 3, resting there.
    // Its last three places: y + 20 - 10, then 3 and 4 pixels lower, where
    // it rests (3 above its line) until it goes.
    // The slot's place after the sprite is gone is not the rock's.
    if (offsets.size() >= 2 && std::abs(offsets.back() - offsets[offsets.size() - 2]) > 20)
        offsets.pop_back();
    // This has to stop the test, since with fewer than three entries the unsigned n - 3 below
    // would wrap to a huge index.
    ASSERT_GE(offsets.size(), 3u);
    size_t n = offsets.size();
    // The rock starts 10 above its line with a step of 3 that grows by one: 10, 7, 3. A next step
    // of 5 would pass the line, so it stays at 3.
    EXPECT_EQ(offsets[n - 2] - offsets[n - 3], 3);
    EXPECT_EQ(offsets[n - 1] - offsets[n - 2], 4);
}

// --- The throwing move ---

TEST_F(Rock, DamageLevelsByDamage)
{
    const struct
    {
        s32 damage;
        s16 level;
    } cases[] = {{32, 0}, {33, 1}, {65, 1}, {66, 2}, {-5, 0}, {0, 0}};
    // The pairs 32 and 33, and 65 and 66, stand on either side of the two limits. Zero and
    // negative damage must both give the lowest level.
    for (const auto &c : cases)
    {
        gAnimMoveDmg = c.damage;
        DriveTask(AnimTask_GetSeismicTossDamageLevel, {});
        EXPECT_EQ(gBattleAnimArgs[7], c.level) << c.damage;
    }
}

TEST_F(Rock, TossBackgroundMovesThenAcceleratesUntilSignalled)
{
    std::vector<u16> ys;
    TaskRun run = DriveTask(AnimTask_MoveSeismicTossBg, {}, [&](int) { ys.push_back(gBattle_BG3_Y); });
    EXPECT_TRUE(run.report.ended);
    EXPECT_EQ(run.frames, 120);
    ASSERT_GE(ys.size(), 2u);
    // The first move is 20 and the second 19, so the background is already slowing down. Both
    // numbers count from the zero that Setup put in gBattle_BG3_Y.
    EXPECT_EQ(ys[0], 20);
    EXPECT_EQ(ys[1], 39);

    // Starting away from zero lets the last check show that the task itself put the position back.
    gBattle_BG3_Y = 50;
    TaskRun fall = DriveTask(AnimTask_SeismicTossBgAccelerateDownAtEnd, {}, [&](int frame) {
        // This task runs until argument 7 holds 0xFFF. Set after frame 5, the value is seen on the
        // next run, hence the 6 frames wanted below.
        if (frame == 5)
            gBattleAnimArgs[7] = 0xFFF;
    });
    EXPECT_TRUE(fall.report.ended);
    EXPECT_EQ(fall.frames, 6);
    EXPECT_EQ(gBattle_BG3_Y, 0);
}

}   // namespace
