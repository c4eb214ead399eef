// The water effects in the animation world: every sprite and task ends on
// its frame with nothing left behind for an attacker on either side, in
// single and double battles and with a zero pack; the wave's phase, the
// fountain's and the rain's droplets by power with their counters, the
// shakes, the splashes and wobbles that cannot be made, the rain intervals,
// the Water Sport sweeps, the ring's bubble pairs and the ring colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_projectiles.h"
#include "battle_anim/battle_anim_ground.h"
#include "battle_anim/battle_anim_normal.h"
#include "battle_anim/battle_anim_water.h"
#include "critter/critter.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

using namespace anim_world;

namespace {

typedef std::function<void(ScriptAsm *)> Writer;

constexpr u8 kAnimFrameLength = 4;   // the one frame of each test sequence

// Every sequence of the family one frame of kAnimFrameLength and its end.
void InstallWaterData()
{
    const AnimCmd frame[2] = {ANIM_FRAME(0, kAnimFrameLength), ANIM_END};
    const AffineAnimCmd affine[2] = {AFFINE_ANIM_FRAME(0, 0, 0, kAnimFrameLength), AFFINE_ANIM_END};
    auto anims = [&frame](AnimCmd *cmds, u32 sequences) {
        for (u32 s = 0; s < sequences; s++)
            memcpy(cmds + s * EFFECT_ANIM_CMDS, frame, sizeof(frame));
    };
    auto affines = [&affine](AffineAnimCmd *cmds, u32 sequences) {
        for (u32 s = 0; s < sequences; s++)
            memcpy(cmds + s * EFFECT_AFFINE_CMDS, affine, sizeof(affine));
    };
#define FILL_ANIMS(name, n) anims(name##Cmds, n);
#define FILL_AFFINES(name, n) affines(name##Cmds, n);
    BATTLE_ANIM_WATER_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_WATER_SHARED_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_WATER_AFFINES(FILL_AFFINES)
#undef FILL_ANIMS
#undef FILL_AFFINES
}

void ZeroWaterData()
{
#define ZERO(name, n) memset(name##Cmds, 0, sizeof(name##Cmds));
    BATTLE_ANIM_WATER_ANIMS(ZERO)
    BATTLE_ANIM_WATER_SHARED_ANIMS(ZERO)
    BATTLE_ANIM_WATER_AFFINES(ZERO)
    BATTLE_ANIM_PROJECTILES_SHARED_AFFINES(ZERO)
#undef ZERO
    memset(gSineTable, 0, sizeof(gSineTable));
}

// Sets the attacker's hit points so that its Water Spout power is p (0-3).
void SetWaterSpoutPower(u8 battler, u8 power)
{
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    Critter *critter = &party[gBattlerPartyIndexes[battler]];
    u32 maxHp = GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    u32 hp = power == 3 ? maxHp : power * (maxHp / 4) + 1;
    SetCritterData(critter, CRITTER_FIELD_HP, &hp);
}

// createsprite or createvisualtask with an argument list of up to eight
// words, then the wait, a delay and the end.
struct Row
{
    const char *name;
    const SpriteTemplate *sprite;   // null: a task
    TaskFunc task;
    std::vector<s16> args;
    int frames;   // RunAnim's frames
    int delay;    // frames the script waits after the visual wait
};

void WriteRow(ScriptAsm *a, const Row &row)
{
    const std::vector<s16> &w = row.args;
    auto at = [&w](size_t i) { return i < w.size() ? w[i] : (s16)0; };
    if (row.sprite != nullptr)
        AA_createsprite(a, ScrAddr(row.sprite), 0x82, AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    else
        AA_createvisualtask(a, ScrTaskFunc(row.task), 5,
                            AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    AA_waitforvisualfinish(a);
    if (row.delay != 0)
        AA_delay(a, row.delay);
    AA_end(a);
}

class AnimWater : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
        InstallWaterData();
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = attacker ^ 1;
    }

    static Report Run(const Writer &write, int budget = 600)
    {
        write(BeginScript("water test"));
        FinishScript();
        return RunAnim(Kind::General, kScriptEntry, budget);
    }

    static Report RunRow(const Row &row, int budget = 600)
    {
        return Run([&row](ScriptAsm *a) { WriteRow(a, row); }, budget);
    }

    static void Start(const Writer &write)
    {
        write(BeginScript("water test"));
        FinishScript();
        LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
    }

    // One frame as RunAnim runs it.
    static void Step()
    {
        if (gAnimScriptActive)
            gAnimScriptCallback();
        RunTasks();
        AnimateSprites();
    }

    // Frames until the script has ended, each one watched; -1 past budget.
    static int StepUntilEnd(const std::function<void(int)> &each, int budget = 600)
    {
        for (int frame = 1; frame <= budget; frame++)
        {
            Step();
            if (each)
                each(frame);
            if (!gAnimScriptActive)
                return frame;
        }
        return -1;
    }

    static std::vector<Sprite *> SpritesWith(const SpriteTemplate *t)
    {
        std::vector<Sprite *> found;
        for (int i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].template_ == t)
                found.push_back(&gSprites[i]);
        return found;
    }

    static int SpritesInUse()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }

    static std::vector<u8> FillSpritePool(int leave)
    {
        std::vector<u8> ids;
        while (SpritesInUse() < MAX_SPRITES - leave)
            ids.push_back(CreateInvisibleSprite(SpriteCallbackDummy));
        return ids;
    }

    static void FreeSprites(const std::vector<u8> &ids)
    {
        for (u8 id : ids)
            DestroySprite(&gSprites[id]);
    }

    static int ActiveTasks()
    {
        int n = 0;
        for (int i = 0; i < NUM_TASKS; i++)
            n += gTasks[i].isActive;
        return n;
    }
};

// A sprite's callback is first run by createsprite, in the frame's poll; a
// sprite destroyed on its n-th later run (the sprite pass of frame n) lets
// the script end in frame n + 1. A task the same, counting the runs of the
// task pass. A delay of d adds d + 2 frames.
const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        // The wave's 30 steps: the first at once, the end seen on run 30.
        {"hydro pump orb", &gHydroPumpOrbSpriteTemplate, nullptr, {0, 0, 0, 16}, 31, 0},
        {"mud shot orb", &gMudShotOrbSpriteTemplate, nullptr, {4, -4, 0, 12, 0, 0, 0, 200}, 31, 0},
        {"red signal orb", &gSignalBeamRedOrbSpriteTemplate, nullptr, {0, 0, 0, 8, 0, 0, 0, 64}, 31, 0},
        {"green signal orb", &gSignalBeamGreenOrbSpriteTemplate, nullptr, {0, 0, 0, 8, 0, 0, 0, 192}, 31, 0},
        {"flame", &gFlamethrowerFlameSpriteTemplate, nullptr, {0, 0, 0, 6}, 31, 0},
        {"psywave ring", &gPsywaveRingSpriteTemplate, nullptr, {10, 0, 0, 10}, 31, 0},
        // 12 steps, the first at once.
        {"aurora rings", &gAuroraBeamRingSpriteTemplate, nullptr, {0, 0, 6, -6, 12}, 13, 0},
        {"aurora rings, second look", &gAuroraBeamRingSpriteTemplate, nullptr, {0, 0, 6, -6, 12, 0, 0, -1}, 13, 0},
        // The line starts on run 1 with its first of 10 steps; its end on
        // run 11 hands over to the destruction on run 12.
        {"hydro cannon beam", &gHydroCannonBeamSpriteTemplate, nullptr, {0, 0, 0, 0, 10, 0}, 13, 0},
        {"hydro cannon beam, low", &gHydroCannonBeamSpriteTemplate, nullptr, {4, 0, 0, 0, 10, 0x101}, 13, 0},
        {"water gun droplet", &gWaterGunDropletSpriteTemplate, nullptr, {0, 0, 10, 0, 10}, 13, 0},
        // The affine frame of 4 ends on the 5th run.
        {"hydro cannon charge", &gHydroCannonChargeSpriteTemplate, nullptr, {}, 6, 0},
        // The arc's 20 steps from run 1, its end on run 21.
        {"water gun", &gWaterGunProjectileSpriteTemplate, nullptr, {0, 0, 6, -4, 20, 30}, 22, 0},
        // A line of 15 steps as the beam's.
        {"weather ball water", &gWeatherBallWaterDownSpriteTemplate, nullptr, {0, 0, 15, 0, 6, 8}, 18, 0},
        // 10 frames down to 0, then the run that finds it at 0.
        {"bubble pair", &gSmallBubblePairSpriteTemplate, nullptr, {0, 0, 10, 0}, 12, 0},
        {"bubble pair on the target", &gSmallBubblePairSpriteTemplate, nullptr, {6, 6, 10, 1}, 12, 0},
        {"drifting bubbles", &gSmallDriftingBubblesSpriteTemplate, nullptr, {0, 0}, 22, 0},
        {"water pulse bubble", &gWaterPulseBubbleSpriteTemplate, nullptr, {100, 80, 10, 8, 4, 12}, 13, 0},
        // 12 frames and no bubble (pairs every 20 frames).
        {"water pulse ring", &gWaterPulseRingSpriteTemplate, nullptr, {0, 0, 12, 20}, 13, 0},
        // Pairs on runs 5, 10 and 15, the ring's end on run 16, the last
        // pair's 20 frames left to the delay.
        {"water pulse ring with bubbles", &gWaterPulseRingSpriteTemplate, nullptr, {0, 0, 16, 5}, 17 + 22, 20},
        {"water pulse ring of 0 frames", &gWaterPulseRingSpriteTemplate, nullptr, {0, 0, 0, 5}, 2, 0},
        // The wobble's 10 runs; the animation, unpaused on run 10, is seen
        // ended on run 14; 10 frames' wait, its end on run 25 and the
        // destruction on run 26.
        {"bubble projectile", &gWaterBubbleProjectileSpriteTemplate, nullptr, {0, 0, 8, 4, 0, 0x300, 10}, 27, 0},
        // Tasks: 20 counts, the first at once; the last drop (count 17)
        // lives on through the delay.
        {"raindrops", nullptr, AnimTask_CreateRaindrops, {0, 4, 20}, 20 + 22, 20},
        {"raindrops every frame", nullptr, AnimTask_CreateRaindrops, {0, 1, 10}, 10, 0},
        {"raindrops of 0 frames", nullptr, AnimTask_CreateRaindrops, {0, 3, 0}, 1 + 22, 20},
        // Set up at once, then 10 counted runs.
        {"aurora ring colours", nullptr, AnimTask_RotateAuroraRingColors, {10}, 11, 0},
        {"aurora ring colours, 0 frames", nullptr, AnimTask_RotateAuroraRingColors, {0}, 2, 0},
        // Their end frames hang on the battlers' places (below).
        {"water spout rain", nullptr, AnimTask_WaterSpoutRain, {}, 0, 0},
        {"water sport", nullptr, AnimTask_WaterSport, {}, 0, 0},
    };
    return rows;
}

TEST_F(AnimWater, EveryEffectEndsOnItsFrameAndLeavesNothing)
{
    for (bool doubleBattle : {false, true})
    {
        for (u8 attacker : {0, 1})
        {
            for (const Row &row : Rows())
            {
                SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker
                                                << (doubleBattle ? ", double" : ", single"));
                Setup(attacker, doubleBattle);
                Report r = RunRow(row);
                ExpectNoLeak(r);
                if (row.frames != 0)
                {
                    EXPECT_EQ(r.frames, row.frames);
                }
                EXPECT_EQ(r.after.bldcnt, r.before.bldcnt);
                EXPECT_EQ(r.after.bldalpha, r.before.bldalpha);
                EXPECT_EQ(r.after.dispcnt, r.before.dispcnt);
                for (u8 b = 0; b < gBattlersCount; b++)
                    EXPECT_FALSE(gSprites[gBattlerSpriteIds[b]].invisible) << "battler " << (int)b;
                EXPECT_TRUE(r.errors.empty()) << r.errors.front();
            }
        }
    }
}

// The world's battlers stand at x 72 and 176 in a single battle, 32 and 200
// (battlers 0 and 1) in a double one.
TEST_F(AnimWater, RainAndWaterSportEndOnTheirFramesByTheAttackersPlace)
{
    struct Case
    {
        const char *name;
        TaskFunc task;
        u8 attacker;
        bool doubleBattle;
        int frames;
    };
    // Rain at full hit points (power 3): a drop every third run, the 20th
    // on run 60; it bursts at 40 (player side) or 80, each plus
    // (gSineTable[229] + 3) >> 4 = -10, so on its 4th or 9th fall of 8;
    // its splash's 24 runs, the task's end on the next run.
    //
    // Water Sport: droplets on even runs, each 17 + 7 runs; the first lands
    // on run 25, the wait of 17 ends on run 43. Then sweeps of 6 a frame
    // from x + 8 (x - 8) past 256 or below -16, with two 8-frame pauses,
    // end on run 183 (x 72), 182 (176), 190 (32) or 186 (200); the last
    // droplet (the even run up to there) lands 23 runs later, then the
    // wait and the end take two runs.
    for (const Case &c : {Case{"rain", AnimTask_WaterSpoutRain, 0, false, 89},
                          Case{"rain", AnimTask_WaterSpoutRain, 1, false, 94},
                          Case{"rain", AnimTask_WaterSpoutRain, 0, true, 89},
                          Case{"rain", AnimTask_WaterSpoutRain, 1, true, 94},
                          Case{"water sport", AnimTask_WaterSport, 0, false, 208},
                          Case{"water sport", AnimTask_WaterSport, 1, false, 208},
                          Case{"water sport", AnimTask_WaterSport, 0, true, 216},
                          Case{"water sport", AnimTask_WaterSport, 1, true, 212}})
    {
        SCOPED_TRACE(testing::Message() << c.name << ", attacker " << (int)c.attacker
                                        << (c.doubleBattle ? ", double" : ", single"));
        Setup(c.attacker, c.doubleBattle);
        SetWaterSpoutPower(c.attacker, 3);
        Report r = RunRow({c.name, nullptr, c.task, {}, 0, 0});
        ExpectNoLeak(r);
        EXPECT_EQ(r.frames, c.frames);
    }
}

TEST_F(AnimWater, TheZeroPackEndsEveryEffect)
{
    for (u8 attacker : {0, 1})
    {
        for (const Row &row : Rows())
        {
            SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker);
            Setup(attacker, false);
            ZeroWaterData();
            Report r = RunRow(row, 1200);
            ExpectNoLeak(r);
            EXPECT_TRUE(r.errors.empty());
        }
    }
}

TEST_F(AnimWater, TheWaveStartsAtItsPhaseAndAboveHalfATurnWithTheAmplitudeNegated)
{
    struct Case
    {
        s16 phase;   // args[7]
        s16 startPhase;
        bool negated;
    };
    for (const Case &c : {Case{0, 0, false}, Case{100, 100, false}, Case{120, 120, false}, Case{128, 1, true},
                          Case{200, 73, true}})
    {
        SCOPED_TRACE(c.phase);
        SetUp();
        const s16 phase = c.phase;
        Start([phase](ScriptAsm *a) {
            AA_createsprite(a, ScrAddr(&gHydroPumpOrbSpriteTemplate), 0x82, AnimArgs{0, 0, 0, 12, 0, 0, 0, phase});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        // The poll makes the orb and runs its first step.
        gAnimScriptCallback();
        std::vector<Sprite *> orbs = SpritesWith(&gHydroPumpOrbSpriteTemplate);
        ASSERT_EQ(orbs.size(), 1u);
        EXPECT_EQ(orbs[0]->data[6], c.startPhase * 256 + 0xD200 / 30);
        EXPECT_EQ(orbs[0]->data[7], c.negated ? -12 : 12);
        EXPECT_GT(StepUntilEnd(nullptr), 0);
    }
}

// The fountain a launch task throws: its droplets by power and its count.
class WaterSpoutFountain : public AnimWater
{
protected:
    static void Idle(u8 taskId) { (void)taskId; }

    u8 MakeLauncher(s16 power)
    {
        u8 taskId = CreateTask(Idle, 2);
        gTasks[taskId].data[1] = power;
        return taskId;
    }
};

TEST_F(WaterSpoutFountain, ThrowsDropletsByPowerEverySecondAFrameAheadAndCountsThemOut)
{
    struct Case
    {
        s16 power;
        size_t droplets;
    };
    for (u8 attacker : {0, 1})
    {
        for (const Case &c : {Case{0, 5}, Case{1, 7}, Case{2, 10}, Case{3, 20}, Case{4, 20}})
        {
            SCOPED_TRACE(testing::Message() << "power " << c.power << ", attacker " << (int)attacker);
            Setup(attacker, false);
            Snapshot before = Take();
            u8 taskId = MakeLauncher(c.power);
            CreateWaterSpoutLaunchDroplets(&gTasks[taskId], taskId);
            std::vector<Sprite *> droplets = SpritesWith(&gSmallWaterOrbSpriteTemplate);
            ASSERT_EQ(droplets.size(), c.droplets);
            EXPECT_EQ(gTasks[taskId].data[2], (s16)c.droplets);
            for (size_t i = 0; i < droplets.size(); i++)
            {
                EXPECT_EQ(droplets[i]->data[0], (s16)(i & 1)) << "droplet " << i;
                EXPECT_EQ(droplets[i]->data[6], taskId);
                EXPECT_EQ(droplets[i]->data[7], 2);
            }
            int frames = 0;
            while (gTasks[taskId].data[2] != 0 && frames < 200)
            {
                AnimateSprites();
                frames++;
            }
            EXPECT_EQ(gTasks[taskId].data[2], 0);
            EXPECT_TRUE(SpritesWith(&gSmallWaterOrbSpriteTemplate).empty());
            DestroyTask(taskId);
            EXPECT_EQ(Take(), before);
        }
    }
}

TEST_F(WaterSpoutFountain, DropletsThatCannotBeMadeLeaveAGapAndADropletWithoutItsTaskChangesNone)
{
    std::vector<u8> filler = FillSpritePool(3);
    u8 taskId = MakeLauncher(3);
    CreateWaterSpoutLaunchDroplets(&gTasks[taskId], taskId);
    EXPECT_EQ(SpritesWith(&gSmallWaterOrbSpriteTemplate).size(), 3u);
    EXPECT_EQ(gTasks[taskId].data[2], 3);
    for (int f = 0; f < 200 && gTasks[taskId].data[2] != 0; f++)
        AnimateSprites();
    EXPECT_EQ(gTasks[taskId].data[2], 0);
    FreeSprites(filler);

    // Droplets whose task is gone, or that name none (0xFF), lower no word.
    CreateWaterSpoutLaunchDroplets(&gTasks[taskId], taskId);
    std::vector<Sprite *> droplets = SpritesWith(&gSmallWaterOrbSpriteTemplate);
    ASSERT_EQ(droplets.size(), 20u);
    for (size_t i = 0; i < droplets.size(); i += 2)
        droplets[i]->data[6] = 0xFF;
    DestroyTask(taskId);
    std::vector<s16> words;
    for (const Task &t : gTasks)
        words.insert(words.end(), t.data, t.data + NUM_TASK_DATA);
    for (int f = 0; f < 200 && !SpritesWith(&gSmallWaterOrbSpriteTemplate).empty(); f++)
        AnimateSprites();
    EXPECT_TRUE(SpritesWith(&gSmallWaterOrbSpriteTemplate).empty());
    std::vector<s16> after;
    for (const Task &t : gTasks)
        after.insert(after.end(), t.data, t.data + NUM_TASK_DATA);
    EXPECT_EQ(after, words);
}

// What a Water Spout rain run made.
struct RainRun
{
    int frames = -1;
    int drops = 0;             // drops made
    std::vector<int> dropXs;   // where they were made, in order
    int splashes = 0;          // splashes made
    int shakeStarts = 0;
    int mostTasks = 0;
};

class WaterSpoutRain : public AnimWater
{
protected:
    RainRun RunRain()
    {
        RainRun run;
        Start([](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_WaterSpoutRain), 5, AnimArgs{});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        // A slot's progress (a drop's y, a splash's frames) only grows
        // while one sprite holds it: a slot seen again with less is a new one.
        int dropAt[MAX_SPRITES], splashAt[MAX_SPRITES];
        std::fill(dropAt, dropAt + MAX_SPRITES, -1);
        std::fill(splashAt, splashAt + MAX_SPRITES, -1);
        const int baseline = ActiveTasks();
        int lastTasks = baseline + 1;
        run.frames = StepUntilEnd(
            [&](int) {
                for (int i = 0; i < MAX_SPRITES; i++)
                {
                    const Sprite &s = gSprites[i];
                    int drop = s.inUse && s.template_ == &gSmallWaterOrbSpriteTemplate ? s.y : -1;
                    int splash = s.inUse && s.template_ == &gWaterHitSplatSpriteTemplate
                                     ? 2 * s.data[3] + s.data[2]
                                     : -1;
                    if (drop >= 0 && (dropAt[i] < 0 || drop <= dropAt[i]))
                    {
                        run.drops++;
                        run.dropXs.push_back(s.x);
                    }
                    run.splashes += splash >= 0 && splash <= splashAt[i];
                    run.splashes += splash >= 0 && splashAt[i] < 0;
                    dropAt[i] = drop;
                    splashAt[i] = splash;
                }
                int tasks = ActiveTasks();
                if (tasks > lastTasks)
                    run.shakeStarts++;
                lastTasks = tasks;
                run.mostTasks = std::max(run.mostTasks, tasks - baseline);
            },
            1200);
        return run;
    }
};

TEST_F(WaterSpoutRain, RainsFiveDropsPerPowerAndStartsTheShakesOnce)
{
    struct Case
    {
        u8 power;
        int drops;
    };
    for (bool doubleBattle : {false, true})
    {
        for (u8 attacker : {0, 1})
        {
            for (const Case &c : {Case{0, 5}, Case{1, 10}, Case{2, 15}, Case{3, 20}})
            {
                SCOPED_TRACE(testing::Message() << "power " << (int)c.power << ", attacker " << (int)attacker
                                                << (doubleBattle ? ", double" : ", single"));
                Setup(attacker, doubleBattle);
                SetWaterSpoutPower(attacker, c.power);
                Snapshot before = Take();
                RainRun run = RunRain();
                ASSERT_GT(run.frames, 0);
                EXPECT_EQ(run.drops, c.drops);
                EXPECT_EQ(run.splashes, c.drops);
                // x = (x * 1103515245 + 12345) in 32 bits, taken signed,
                // its remainder by 98 with the dividend's sign, + 136 (16
                // for an attacker on side 1): here mostly of negative sums.
                const std::vector<int> xs = attacker == 0 ? std::vector<int>{185, 116, 97, 124, 131}
                                                          : std::vector<int>{65, -34, 35, -44, -27};
                ASSERT_GE(run.dropXs.size(), xs.size());
                EXPECT_EQ(std::vector<int>(run.dropXs.begin(), run.dropXs.begin() + 5), xs);
                // One start: the target's shake, and its partner's in a
                // double battle (a missing partner's ends at once).
                EXPECT_EQ(run.shakeStarts, 1);
                EXPECT_EQ(run.mostTasks, doubleBattle ? 3 : 2);
                for (int f = 0; f < 4; f++)
                    Step();
                EXPECT_EQ(Take(), before);
            }
        }
    }
}

TEST_F(WaterSpoutRain, EndsWhenNoSplashCanBeMade)
{
    SetWaterSpoutPower(0, 1);
    Snapshot before = Take();
    // One free sprite: each drop takes it, so its splash finds none.
    std::vector<u8> filler = FillSpritePool(1);
    RainRun run = RunRain();
    EXPECT_GT(run.frames, 0);
    EXPECT_GT(run.drops, 0);
    EXPECT_EQ(run.splashes, 0);
    FreeSprites(filler);
    EXPECT_EQ(Take(), before);

    // No sprite at all: no drop, and the task ends all the same.
    filler = FillSpritePool(0);
    run = RunRain();
    EXPECT_GT(run.frames, 0);
    EXPECT_EQ(run.drops, 0);
    FreeSprites(filler);
    EXPECT_EQ(Take(), before);
}

TEST_F(AnimWater, RainDropsFallOnCountsLeavingARemainderOfOneByTheInterval)
{
    struct Case
    {
        s16 interval, duration;
        int drops;
        int frames;   // the task's runs after its first
    };
    for (const Case &c : {Case{4, 20, 5, 19}, Case{3, 10, 4, 9}, Case{1, 10, 0, 9}, Case{0, 10, 0, 9},
                          Case{2, 0, 1, 0}, Case{2, -5, 1, 0}})
    {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", duration " << c.duration);
        SetUp();
        std::set<const Sprite *> seen;
        int drops = 0;
        TaskRun run = DriveTask(AnimTask_CreateRaindrops, {0, c.interval, c.duration}, [&](int) {
            for (Sprite *s : SpritesWith(&gRainDropSpriteTemplate))
                if (seen.insert(s).second)
                    drops++;
            for (auto it = seen.begin(); it != seen.end();)
                it = (*it)->inUse ? std::next(it) : seen.erase(it);
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_EQ(drops, c.drops);
        EXPECT_EQ(run.report.after.visualCount, 0);
        // The drops go when their animation ends.
        for (int f = 0; f < 20; f++)
            AnimateSprites();
        EXPECT_TRUE(SpritesWith(&gRainDropSpriteTemplate).empty());
    }
}

TEST_F(AnimWater, WaterSportSweepsOutBackAndOutAgainThenWaitsForItsDroplets)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        std::vector<s16> states;
        std::vector<s16> sweepEnds;   // the aim's x where each sweep turned
        s16 sweeps = 0, lastSweepDone = 0;
        u8 taskId = 0;
        while (gTasks[taskId].isActive)
            taskId++;
        TaskRun run = DriveTask(AnimTask_WaterSport, {}, [&](int) {
            const Task &t = gTasks[taskId];
            if (!t.isActive)
                return;
            if (states.empty() || states.back() != t.data[0])
            {
                if (!states.empty() && (states.back() == 2 || states.back() == 4))
                    sweepEnds.push_back(t.data[5]);
                states.push_back(t.data[0]);
            }
            sweeps = t.data[12];
            lastSweepDone = t.data[13];
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(states, (std::vector<s16>{0, 1, 2, 3, 4, 5, 2, 6, 7}));
        ASSERT_EQ(sweepEnds.size(), 3u);
        const s16 dir = attacker == 0 ? 1 : -1;
        // Out past one edge, back past the other, out again.
        for (size_t i = 0; i < 3; i++)
        {
            s16 x = sweepEnds[i];
            bool outward = i != 1;
            bool pastRight = x > 256;
            EXPECT_EQ(pastRight, outward == (dir == 1)) << "sweep " << i << " at " << x;
        }
        EXPECT_EQ(sweeps, 3);
        EXPECT_EQ(lastSweepDone, 1);
        EXPECT_EQ(run.report.settled, run.report.before);
    }
}

TEST_F(AnimWater, WaterSportWithNoDropletToMakeStillEnds)
{
    Snapshot before = Take();
    std::vector<u8> filler = FillSpritePool(0);
    TaskRun run = DriveTask(AnimTask_WaterSport, {});
    EXPECT_TRUE(run.report.ended);
    FreeSprites(filler);
    EXPECT_EQ(Take(), before);
}

TEST_F(AnimWater, TheWaterPulseRingTrailsPairsAcrossItsLineOnlyWhenTheyFitItsFlight)
{
    struct Case
    {
        s16 frames, every;
        int pairs;
    };
    for (const Case &c : {Case{16, 5, 3}, Case{10, 10, 1}, Case{10, 11, 0}, Case{12, 1, 12}})
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, every " << c.every);
        SetUp();
        const s16 frames = c.frames, every = c.every;
        Start([frames, every](ScriptAsm *a) {
            AA_createsprite(a, ScrAddr(&gWaterPulseRingSpriteTemplate), 0x82, AnimArgs{0, 0, frames, every});
            AA_waitforvisualfinish(a);
            AA_delay(a, 24);
            AA_end(a);
        });
        std::set<const Sprite *> seen;
        int made = 0;
        bool spreadOk = true, placeOk = true;
        u8 subpriority = (u8)(GetBattlerSpriteSubpriority(gBattleAnimAttacker) - 1);
        StepUntilEnd([&](int) {
            std::vector<Sprite *> fresh;
            for (Sprite *b : SpritesWith(&gWaterPulseRingBubbleSpriteTemplate))
                if (seen.insert(b).second)
                    fresh.push_back(b);
            for (auto it = seen.begin(); it != seen.end();)
                it = (*it)->inUse ? std::next(it) : seen.erase(it);
            made += (int)fresh.size();
            for (Sprite *b : fresh)
                placeOk = placeOk && b->subpriority == subpriority;
            // A pair: the lower bubble spreads one way, the upper the other.
            if (fresh.size() == 2 && fresh[0]->y != fresh[1]->y)
            {
                Sprite *lower = fresh[0]->y > fresh[1]->y ? fresh[0] : fresh[1];
                Sprite *upper = lower == fresh[0] ? fresh[1] : fresh[0];
                spreadOk = spreadOk && lower->data[2] >= 0 && upper->data[2] <= 0 && lower->data[1] == upper->data[1];
            }
        });
        EXPECT_EQ(made, 2 * c.pairs);
        EXPECT_TRUE(spreadOk);
        EXPECT_TRUE(placeOk);
        EXPECT_TRUE(SpritesWith(&gWaterPulseRingBubbleSpriteTemplate).empty());
    }
}

TEST_F(AnimWater, TheRingColoursTurnEveryThirdFrameAndAnUnloadedPaletteIsLeftAlone)
{
    static u16 colours[16];
    for (u16 i = 0; i < 16; i++)
        colours[i] = (u16)(0x100 + i);
    const SpritePalette palette = {colours, TAG_AURORA_BEAM_RING};
    u8 slot = LoadSpritePalette(&palette);
    ASSERT_LT(slot, 16);
    u16 *faded = &gPlttBufferFaded[0x100 + 16 * slot];
    memcpy(faded, colours, sizeof(colours));
    // 7 frames: turns on the 3rd and 6th.
    TaskRun run = DriveTask(AnimTask_RotateAuroraRingColors, {7});
    EXPECT_TRUE(run.report.ended);
    EXPECT_EQ(run.frames, 7);
    std::vector<u16> expected = {0x100, 0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 0x101, 0x102,
                                 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F};
    EXPECT_EQ(std::vector<u16>(faded, faded + 16), expected);
    FreeSpritePaletteByTag(TAG_AURORA_BEAM_RING);

    // Not loaded: no colour is written, and the task still ends.
    std::vector<u16> all(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    run = DriveTask(AnimTask_RotateAuroraRingColors, {7});
    EXPECT_TRUE(run.report.ended);
    EXPECT_EQ(run.frames, 7);
    EXPECT_EQ(std::vector<u16>(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE), all);
}

TEST_F(AnimWater, ABubbleWithoutItsWobbleSpriteEndsAtOnce)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        Snapshot before = Take();
        // The bubble takes the last free sprite.
        std::vector<u8> filler = FillSpritePool(1);
        Report r = RunRow({"bubble", &gWaterBubbleProjectileSpriteTemplate, nullptr, {0, 0, 8, 4, 0, 0x300, 10}, 0, 0});
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.frames, 1);
        FreeSprites(filler);
        EXPECT_EQ(Take(), before);
    }
}

TEST_F(AnimWater, TheHydroCannonChargeSitsBesideTheAttackerAndTheBeamMirrorsForARightHandAllyShot)
{
    struct Case
    {
        u8 attacker, target;
        s16 x2;
        int subpriorityStep;
        bool beamNegated;
    };
    // Positions: 0 and 2 on the player's side, 1 and 3 across; 2 and 3
    // stand on the right hand.
    for (const Case &c : {Case{0, 1, 10, 2, false}, Case{1, 0, -10, -2, false}, Case{2, 0, 10, 2, true},
                          Case{3, 1, -10, -2, true}, Case{0, 2, 10, 2, false}, Case{2, 1, 10, 2, false}})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)c.attacker << ", target " << (int)c.target);
        Setup(c.attacker, true);
        gBattleAnimTarget = c.target;
        Start([](ScriptAsm *a) {
            AA_createsprite(a, ScrAddr(&gHydroCannonChargeSpriteTemplate), 0x82, AnimArgs{});
            AA_createsprite(a, ScrAddr(&gHydroCannonBeamSpriteTemplate), 0x82, AnimArgs{7, 0, 0, 0, 10, 0});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        gAnimScriptCallback();
        std::vector<Sprite *> charge = SpritesWith(&gHydroCannonChargeSpriteTemplate);
        ASSERT_EQ(charge.size(), 1u);
        EXPECT_EQ(charge[0]->x, GetBattlerSpriteCoord(c.attacker, BATTLER_COORD_X));
        EXPECT_EQ(charge[0]->y, GetBattlerSpriteCoord(c.attacker, BATTLER_COORD_Y));
        EXPECT_EQ(charge[0]->x2, c.x2);
        EXPECT_EQ(charge[0]->y2, -10);
        EXPECT_EQ(charge[0]->subpriority, (u8)(GetBattlerSpriteSubpriority(c.attacker) + c.subpriorityStep));
        EXPECT_EQ(gBattleAnimArgs[0], c.beamNegated ? -7 : 7);
        EXPECT_GT(StepUntilEnd(nullptr), 0);
    }
}

TEST_F(AnimWater, TheAuroraRingsTakeTheirSecondLookOnTheSignal)
{
    for (s16 signal : {0, -1})
    {
        SCOPED_TRACE(signal);
        SetUp();
        Start([signal](ScriptAsm *a) {
            AA_createsprite(a, ScrAddr(&gAuroraBeamRingSpriteTemplate), 0x82,
                            AnimArgs{0, 0, 0, 0, 12, 0, 0, signal});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        Step();
        std::vector<Sprite *> ring = SpritesWith(&gAuroraBeamRingSpriteTemplate);
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(ring[0]->animNum, signal == -1 ? 1 : 0);
        EXPECT_EQ((bool)ring[0]->affineAnimPaused, signal != -1);
        EXPECT_GT(StepUntilEnd(nullptr), 0);
    }
}

TEST_F(AnimWater, TheBubbleWobblesAboutItsStraightLine)
{
    // The same flight with and without a wobble in x, from angle 64 (the
    // sine's peak) on by 8 a frame: the bubble starts moved back by the
    // first offset, so the two differ by Sin(angle) - amplitude.
    const s16 amplitude = 12;
    std::vector<int> paths[2];
    for (int wobbling : {0, 1})
    {
        SetUp();
        const s16 a = wobbling ? amplitude : (s16)0;
        Start([a](ScriptAsm *s) {
            AA_createsprite(s, ScrAddr(&gWaterBubbleProjectileSpriteTemplate), 0x82,
                            AnimArgs{0, 0, a, 0, 64, 0x800, 16});
            AA_waitforvisualfinish(s);
            AA_end(s);
        });
        EXPECT_GT(StepUntilEnd([&](int frame) {
                      std::vector<Sprite *> b = SpritesWith(&gWaterBubbleProjectileSpriteTemplate);
                      if (frame <= 16 && b.size() == 1)
                          paths[wobbling].push_back(b[0]->x + b[0]->x2);
                  }),
                  16);
    }
    ASSERT_EQ(paths[0].size(), 16u);
    ASSERT_EQ(paths[1].size(), 16u);
    for (int k = 1; k <= 16; k++)
        EXPECT_EQ(paths[1][k - 1] - paths[0][k - 1], Sin((s16)(64 + 8 * (k - 1)), amplitude) - amplitude)
            << "frame " << k;
}

}   // namespace
