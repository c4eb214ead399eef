// The ice and mist effects in the animation world: every sprite and the
// hail task end clean for an attacker on either side, in singles and
// doubles, with the pack's data and with zero data, on frames worked out by
// hand; the snowball's start off the screen, its loops and exit; the hail
// storm's stones and crystals; the Ice Ball's size by turn; the clouds'
// swirl and the gas cloud's packed word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "anim_task_driver.h"
#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_ice.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_rows;
using namespace effect_probe;

namespace {

DisableStruct sDisable;

class Ice : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    static void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
        InstallIceMist();
        Sides(attacker, attacker ^ 1);
        // The clouds pass in front of and behind their battler's layer: the
        // layers in front of the last priority.
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 0);
        SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 0);
        gBattlerAttacker = attacker;
        sDisable = {};
        gAnimDisableStructPtr = &sDisable;
    }

    static void ZeroData()
    {
        BATTLE_ANIM_ICE_ANIMS(ANIM_TEST_ZERO_CMDS)
        BATTLE_ANIM_ICE_AFFINES(ANIM_TEST_ZERO_CMDS)
        memset(sHailCoordData, 0, sizeof(sHailCoordData));
        memset(sHailStep, 0, sizeof(sHailStep));
    }

    static std::vector<bool> BattlersShown()
    {
        std::vector<bool> shown;
        for (u8 b = 0; b < gBattlersCount; b++)
            shown.push_back(!gSprites[gBattlerSpriteIds[b]].invisible);
        return shown;
    }

    static int CountSprites(SpriteCallback cb)
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse && gSprites[i].callback == cb;
        return n;
    }
};

// The hail script loads the stones' and the crystals' sheets.
Report RunHail(int budget = 900)
{
    ScriptAsm *a = BeginScript("hail");
    AA_loadspritegfx(a, 10263);
    AA_loadspritegfx(a, 10141);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_Hail), 5, AnimArgs{0, 0, 0, 0, 0, 0, 0, 0});
    AA_waitforvisualfinish(a);
    AA_unloadspritegfx(a, 10263);
    AA_unloadspritegfx(a, 10141);
    AA_end(a);
    FinishScript();
    return RunAnim(Kind::General, kScriptEntry, budget);
}

struct IceRow
{
    Row row;
    int life;   // the sprite's frames made from its target's point, creation counted; 0: shown elsewhere
};

// Lives by hand (sequences of one 2-frame step, so an animation or affine
// sequence ends in the second frame after the creation frame):
// - spirals: 30 circle steps, the first at creation, then one frame to
//   switch to the stored callback;
// - beams, fog, mist ball, weather ball, chunk: their frames plus the
//   frames to start, switch and end, as each path says;
// - hit crystals: 2 frames of affine sequence, the switch, 20 flickers;
// - the ground spike: the sequence's 2 frames and the frame that sees it;
// - the chunk: 20 frames of arc, then sequence 1's 2 frames and the two
//   switches; the shard: destroyed in its 21st frame.
const std::vector<IceRow> &Rows()
{
    static const std::vector<IceRow> rows = {
        {{"crystal throw", &sUnusedIceCrystalThrowSpriteTemplate, nullptr, {0, 0, 0, 0, 20, 4, 8}, 0}, 21},
        {{"crystal throw, no frames", &sUnusedIceCrystalThrowSpriteTemplate, nullptr, {0, 0, 0, 0, 0, 4, 8}, 0}, 1},
        {{"spiral large", &gIceCrystalSpiralInwardLarge, nullptr, {0}, 0}, 31},
        {{"spiral small", &gIceCrystalSpiralInwardSmall, nullptr, {128}, 0}, 31},
        {{"beam inner", &gIceBeamInnerCrystalSpriteTemplate, nullptr, {20, 12, 0, 0, 12}, 0}, 13},
        {{"beam outer", &gIceBeamOuterCrystalSpriteTemplate, nullptr, {20, 12, 8, -4, 12}, 0}, 13},
        {{"hit large", &gIceCrystalHitLargeSpriteTemplate, nullptr, {-10, 20, 0}, 0}, 23},
        {{"hit small, average", &gIceCrystalHitSmallSpriteTemplate, nullptr, {-10, 20, 1}, 0}, 23},
        {{"swirling snowball", &gSwirlingSnowballSpriteTemplate, nullptr, {0, 0, 0, 0, 104, 0}, 0}, 0},
        {{"swirling snowball, average", &gSwirlingSnowballSpriteTemplate, nullptr, {0, 0, 8, 0, 64, 1}, 0}, 0},
        {{"blizzard crystal", &gBlizzardIceCrystalSpriteTemplate, nullptr, {0, 0, 0, 0, 96, 4, 16, 0}, 0}, 0},
        {{"powder snow", &gPowderSnowSnowballSpriteTemplate, nullptr, {0, 0, -8, 10, 48, 2, 32, 1}, 0}, 0},
        {{"ground spike", &gIceGroundSpikeSpriteTemplate, nullptr, {-32, 24, 0}, 0}, 3},
        {{"ground spike, average", &gIceGroundSpikeSpriteTemplate, nullptr, {-32, 24, 1}, 0}, 3},
        {{"mist cloud", &gMistCloudSpriteTemplate, nullptr, {0, -32, 0, 20, 0, 0}, 0}, 20},
        {{"mist cloud on the target, wide", &gMistCloudSpriteTemplate, nullptr, {8, 0, 8, 20, 1, 1}, 0}, 20},
        {{"smog cloud", &gSmogCloudSpriteTemplate, nullptr, {0, -24, 48, 20, 1, 0}, 0}, 20},
        {{"mist cloud, no frames", &gMistCloudSpriteTemplate, nullptr, {0, 0, 0, 0, 0, 0}, 0}, 1},
        {{"mist ball", &gMistBallSpriteTemplate, nullptr, {0, 0, 0, 0, 10, 0}, 0}, 13},
        {{"poison gas", &gPoisonGasCloudSpriteTemplate, nullptr, {30, 20, 0, 0, 0, 0, 0, 0}, 0}, 0},
        {{"poison gas, picture points", &gPoisonGasCloudSpriteTemplate, nullptr, {30, 20, 4, 8, -8, 0, 0, 1}, 0},
         0},
        {{"weather ball", &gWeatherBallIceDownSpriteTemplate, nullptr, {0, 0, 12, 0, -20, 10}, 0}, 14},
        {{"ice ball", &gIceBallChunkSpriteTemplate, nullptr, {0, 0, 8, 0, 20, 16}, 0}, 25},
        {{"ice ball shard", &gIceBallImpactShardSpriteTemplate, nullptr, {}, 0}, 21},
    };
    return rows;
}

// --- Every row ---

TEST_F(Ice, EveryRowEndsCleanOnEitherSideInSinglesAndDoubles)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
            for (const IceRow &r : Rows())
            {
                SCOPED_TRACE(testing::Message() << r.row.name << ", attacker " << (int)attacker
                                                << (doubles ? " doubles" : ""));
                Setup(attacker, doubles);
                std::vector<bool> shown = BattlersShown();
                ExpectCleanRun(RunRow(r.row, 900));
                EXPECT_EQ(BattlersShown(), shown);

                if (r.life == 0)
                    continue;
                Setup(attacker, doubles);
                LoadTag(r.row.sprite->tileTag);
                int before = SpritesInUse();
                u8 id = Make(r.row.sprite, r.row.args);
                Life life = RunToEnd(id, 900);
                EXPECT_EQ(life.frames, r.life);
                EXPECT_EQ(gAnimVisualTaskCount, 0);
                EXPECT_EQ(SpritesInUse(), before);
            }
}

TEST_F(Ice, EveryRowEndsCleanWithZeroData)
{
    for (const IceRow &r : Rows())
    {
        SCOPED_TRACE(r.row.name);
        Setup(0, false);
        ZeroData();
        ExpectCleanRun(RunRow(r.row, 900));
    }
    Setup(0, false);
    ZeroData();
    ExpectCleanRun(RunHail());
}

TEST_F(Ice, HailEndsCleanOnEitherSideInSinglesAndDoubles)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker << (doubles ? " doubles" : ""));
            Setup(attacker, doubles);
            ExpectCleanRun(RunHail());
        }
}

// --- Snowballs and particles from off the screen ---

bool OffScreen(s16 x, s16 y, u16 right, u16 bottom)
{
    return (u16)(x + 16) > right || (u16)(y + 16) > bottom;
}

TEST_F(Ice, SnowballStartsOffTheScreenLoopsTwiceAtTheAimAndLeavesAt272)
{
    // Attacker (72, 88), aim (176, 40), speed 104: 16 frames of 104 and
    // 48 sixteenths (49 with the sign bit). Backward (105 and 48 with the
    // flipped bits) the 14th step gives x 72 - 91 + 16 < 0: the start is
    // (-19, 130). From there 30 frames to the aim.
    ASSERT_EQ(PicX(0), 72);
    ASSERT_EQ(PicY(0), 88);
    ASSERT_EQ(PicX(1), 176);
    ASSERT_EQ(PicY(1), 40);
    LoadTag(10141);
    u8 id = Make(&gSwirlingSnowballSpriteTemplate, {0, 0, 0, 0, 104, 0});
    EXPECT_EQ(gSprites[id].x, -19);
    EXPECT_EQ(gSprites[id].y, 130);
    // Seen after each frame: the loop callback from the frame that
    // reaches the aim to the one before the 32nd loop step.
    int firstLoop = 0, loops = 0;
    Life life = RunToEnd(id, 300, [&](Sprite &sprite, int frame) {
        if (sprite.callback != AnimSwirlingSnowball_Step2)
            return;
        if (firstLoop == 0)
            firstLoop = frame;
        loops++;
    });
    EXPECT_EQ(firstLoop, 31);
    EXPECT_EQ(loops, 32);
    // 30 frames of flight, one at the aim, 32 of loops, 14 to leave.
    EXPECT_EQ(life.frames, 77);
    EXPECT_LE(life.lastX + 16, 272);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(Ice, SnowballSearchStopsAtTheBottomAt176AndFliesOnBelowIt)
{
    struct Case
    {
        const char *name;
        s16 xOffset, yOffset, speed;   // args 2-4
        s16 startX, startY;
    } cases[] = {
        // Aim (116, 20), 16 frames: backward steps of 45 and 68 sixteenths;
        // the 17th gives y 88 + 72 + 16 = 176, still on, the 18th 180 while
        // x is 22. Searching to 272 would go on to (-18, 224).
        {"steep up", -60, -20, 44, 22, 164},
        // Aim (176, 140): the 14th backward step (105 and 53) leaves on
        // the left; the exit passes below 176 and goes on to the right.
        {"down", 0, 100, 104, -19, 42},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(0, false);
        LoadTag(10141);
        u8 id = Make(&gSwirlingSnowballSpriteTemplate, {0, 0, c.xOffset, c.yOffset, c.speed, 0});
        EXPECT_EQ(gSprites[id].x, c.startX);
        EXPECT_EQ(gSprites[id].y, c.startY);
        bool belowBottom = false;
        Life life = RunToEnd(id, 300, [&](Sprite &sprite, int) {
            int bottom = sprite.y + sprite.y2 + 16;
            if (sprite.callback == AnimSwirlingSnowball_End && bottom > 176 && bottom <= 272)
                belowBottom = true;
        });
        EXPECT_LT(life.frames, 300);
        EXPECT_EQ(belowBottom, c.yOffset > 0);
        EXPECT_FALSE(OffScreen(life.lastX, life.lastY, 272, 272));
    }
}

TEST_F(Ice, AttackerAndAimOnOnePointEndWithinTheBudget)
{
    // The aim offsets put the aim on the attacker's point: no steps.
    const struct
    {
        const SpriteTemplate *t;
        std::vector<s16> args;
        int life;
    } cases[] = {
        // At once at the aim, 32 frames of loops, then gone.
        {&gSwirlingSnowballSpriteTemplate, {0, 0, -104, 48, 104, 0}, 34},
        {&gSwirlingSnowballSpriteTemplate, {0, 0, 0, 0, 0, 0}, 34},   // speed 0
        {&gPowderSnowSnowballSpriteTemplate, {0, 0, -104, 48, 48, 4, 16, 0}, 1},
        {&gBlizzardIceCrystalSpriteTemplate, {0, 0, 0, 0, 0, 4, 16, 0}, 1},
    };
    for (const auto &c : cases)
    {
        Setup(0, false);
        LoadTag(10141);
        u8 id = Make(c.t, c.args);
        EXPECT_EQ(gSprites[id].x, PicX(0));
        EXPECT_EQ(gSprites[id].y, PicY(0));
        EXPECT_EQ(RunToEnd(id, 300).frames, c.life);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(Ice, ParticleBeyondTargetPassesItAndLeavesTheScreen)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Setup(attacker, false);
        LoadTag(10141);
        u8 id = Make(&gBlizzardIceCrystalSpriteTemplate, {0, 0, 0, 0, 96, 4, 16, 0});
        EXPECT_TRUE(OffScreen(gSprites[id].x, gSprites[id].y, 272, 176));
        bool pastTarget = false;
        s16 targetX = PicX(gBattleAnimTarget);
        Life life = RunToEnd(id, 300, [&](Sprite &sprite, int) {
            s16 x = (s16)(sprite.x + sprite.x2);
            if (attacker == 0 ? x > targetX : x < targetX)
                pastTarget = true;
        });
        EXPECT_TRUE(pastTarget);
        EXPECT_LT(life.frames, 300);
    }
}

TEST_F(Ice, CrystalThrowRunsFromBehindTheAttackerToBeyondTheTarget)
{
    LoadTag(10141);
    u8 id = Make(&sUnusedIceCrystalThrowSpriteTemplate, {0, 0, 0, 0, 20, 0, 0});
    EXPECT_TRUE((u16)(gSprites[id].x + 32) > 304 || (u16)(gSprites[id].y + 32) > 224);
    Life life = RunToEnd(id, 100);
    EXPECT_EQ(life.frames, 21);
    EXPECT_TRUE((u16)(life.lastX + 32) > 304 || (u16)(life.lastY + 32) > 224);

    // Attacker and target on one point: it stays there and still ends.
    Setup(0, false);
    LoadTag(10141);
    id = Make(&sUnusedIceCrystalThrowSpriteTemplate, {0, 0, -104, 48, 20, 0, 0});
    EXPECT_EQ(gSprites[id].x, PicX(0));
    life = RunToEnd(id, 100);
    EXPECT_EQ(life.frames, 21);
    EXPECT_EQ(life.lastX, PicX(0));
    EXPECT_EQ(life.lastY, PicY(0));
}

// --- Hail ---

TEST_F(Ice, HailRowsDecodeSignedFields)
{
    const struct
    {
        s16 x, y;
        u8 position, kind;
    } cases[] = {{0, 0, 0, 0}, {-1, -1, 255, 15}, {511, -512, 3, 2}, {-512, 511, 1, 1}, {100, -20, 2, 3}};
    for (const auto &c : cases)
    {
        HailStruct row = {PackHailRow(c.x, c.y, c.position, c.kind)};
        EXPECT_EQ(HailRowX(row), c.x);
        EXPECT_EQ(HailRowY(row), c.y);
        EXPECT_EQ(HailRowPosition(row), c.position);
        EXPECT_EQ(HailRowKind(row), c.kind);
    }
}

struct HailSeen
{
    int stones = 0, crystals = 0;
    int lastCrystalGone = -1;
    std::vector<std::pair<s16, s16>> unaimedPoints, crystalPoints;
    bool counterCoversCrystals = true;
};

HailSeen WatchHail(TaskRun *run, const std::function<void(int)> &extra = nullptr)
{
    HailSeen seen;
    bool was[MAX_SPRITES] = {};
    bool wasCrystal[MAX_SPRITES] = {};
    *run = DriveTask(
        AnimTask_Hail, {},
        [&](int frame) {
            u8 task = FindTaskIdByFunc(AnimTask_Hail2);
            int live = 0;
            for (int i = 0; i < MAX_SPRITES; i++)
            {
                Sprite &s = gSprites[i];
                bool stone = s.inUse && s.callback == AnimHailBegin;
                bool crystal = s.inUse && s.callback == AnimHailContinue;
                if (stone && !was[i])
                {
                    seen.stones++;
                    if (s.data[0] == 0)
                        seen.unaimedPoints.push_back({s.data[3], s.data[4]});
                }
                if (crystal && !wasCrystal[i])
                {
                    seen.crystals++;
                    seen.crystalPoints.push_back({s.x, s.y});
                }
                if (!crystal && wasCrystal[i])
                    seen.lastCrystalGone = frame;
                live += stone || crystal;
                was[i] = stone;
                wasCrystal[i] = crystal;
            }
            if (task != TASK_NONE && gTasks[task].data[1] != live)
                seen.counterCoversCrystals = false;
            if (extra)
                extra(frame);
        },
        false, 900);
    return seen;
}

TEST_F(Ice, HailThrowsThirtyStonesAndCrystalsOnlyAtVisibleBattlers)
{
    struct Case
    {
        const char *name;
        bool doubles, hideOpponent;
        int crystals;   // rows 1, 2, 5, 8, 9 aim at positions 1, 1, 0, 1, 0; rows 3, 4, 6 at 2, 3, 3
    } cases[] = {
        {"singles", false, false, 5},
        {"opponent hidden", false, true, 2},
        {"doubles", true, false, 8},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(0, c.doubles);
        if (c.hideOpponent)
        {
            gBattleSpritesDataPtr->battlerData[1].invisible = TRUE;
            gSprites[gBattlerSpriteIds[1]].invisible = TRUE;
        }
        LoadTag(10263);
        LoadTag(10141);
        TaskRun run;
        HailSeen seen = WatchHail(&run);
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(seen.stones, 30);
        EXPECT_EQ(seen.crystals, c.crystals);
        EXPECT_TRUE(seen.counterCoversCrystals);
        // The task sees the last crystal go in the next frame's task pass.
        EXPECT_EQ(run.frames, seen.lastCrystalGone + 1);
        // Unaimed stones fall on their row's fixed point, and no crystal
        // is made there.
        for (const HailRow &row : kHailRows)
        {
            bool aimed = row.kind != HAIL_KIND_FIXED && row.position < gBattlersCount &&
                         !(c.hideOpponent && row.position == 1);
            int n = 0;
            for (const auto &p : seen.unaimedPoints)
                n += p.first == row.x && p.second == row.y;
            EXPECT_EQ(n, aimed ? 0 : 3) << row.x << ", " << row.y;
            for (const auto &p : seen.crystalPoints)
            {
                if (!aimed)
                {
                    EXPECT_FALSE(p.first == row.x && p.second == row.y);
                }
            }
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(Take().sprites, run.report.before.sprites);
    }
}

TEST_F(Ice, HailEndsWhenNoSpriteIsFree)
{
    for (bool fromStart : {true, false})
    {
        SCOPED_TRACE(fromStart ? "no stone" : "no crystal");
        Setup(0, false);
        LoadTag(10263);
        LoadTag(10141);
        std::vector<u8> fillers;
        auto fill = [&fillers] {
            std::vector<u8> more = FillSpritePoolWith(&gDummySpriteTemplate);
            fillers.insert(fillers.end(), more.begin(), more.end());
        };
        if (fromStart)
            fill();
        TaskRun run;
        HailSeen seen = WatchHail(&run, [&](int) {
            // Once the first stone flies, every slot is taken each frame.
            if (!fromStart && (CountSprites(AnimHailBegin) > 0 || !fillers.empty()))
                fill();
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(seen.crystals, 0);
        EXPECT_EQ(seen.stones, fromStart ? 0 : 1);
        FreeSprites(fillers);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(Ice, HailCrystalWhoseTaskIsGoneChangesNoTask)
{
    LoadTag(10141);
    u8 other = CreateTask(TaskDummy, 3);
    gTasks[other].data[1] = 7;
    u8 id = CreateSprite(&gIceCrystalHitLargeSpriteTemplate, 100, 100, 18);
    ASSERT_LT(id, MAX_SPRITES);
    gSprites[id].data[0] = 0;
    gSprites[id].data[6] = TASK_NONE;
    gSprites[id].data[7] = 1;
    gSprites[id].callback = AnimHailContinue;
    for (int f = 0; f < 25; f++)
        AnimateSprites();
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_EQ(gTasks[other].data[1], 7);
    DestroyTask(other);
}

// --- Ice Ball ---

TEST_F(Ice, IceBallChunkSizeFollowsTheRollingTurn)
{
    const struct
    {
        u8 start, timer;
        u8 anim;
    } cases[] = {{5, 4, 0}, {5, 3, 1}, {5, 2, 2}, {5, 1, 3}, {5, 0, 4}, {15, 0, 4}, {5, 5, 4}, {6, 0, 4}};
    for (const auto &c : cases)
    {
        sDisable.rolloutTimerStartValue = c.start;
        sDisable.rolloutTimer = c.timer;
        EXPECT_EQ(GetIceBallAffineAnim(), c.anim) << (int)c.start << " " << (int)c.timer;
    }
    gAnimDisableStructPtr = nullptr;
    EXPECT_EQ(GetIceBallAffineAnim(), 0);
}

TEST_F(Ice, IceBallMirrorsItsOffsetForAnOpponentAndLandsOnTheTarget)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Setup(attacker, false);
        LoadTag(10043);
        u8 id = Make(&gIceBallChunkSpriteTemplate, {0, 0, 8, 4, 20, 16});
        EXPECT_EQ(gBattleAnimArgs[2], attacker == 0 ? 8 : -8);
        bool landed = false;
        RunToEnd(id, 100, [&](Sprite &sprite, int) {
            if (sprite.callback == RunStoredCallbackWhenAnimEnds && !landed)
            {
                landed = true;
                // Within the pixel the sign bits of the steps add.
                EXPECT_NEAR(sprite.x + sprite.x2, PicX(gBattleAnimTarget) + gBattleAnimArgs[2], 1);
                EXPECT_NEAR(sprite.y + sprite.y2, PicY(gBattleAnimTarget) + 4, 1);
            }
        });
        EXPECT_TRUE(landed);
    }
}

TEST_F(Ice, IceBallShardMovesLeftOnAnOddSpeed)
{
    LoadTag(10141);
    for (int i = 0; i < 8; i++)
    {
        Setup(0, false);
        LoadTag(10141);
        u8 id = Make(&gIceBallImpactShardSpriteTemplate, {});
        for (int f = 0; f < 10; f++)
            Frame();
        Sprite &s = gSprites[id];
        ASSERT_TRUE(s.inUse);
        EXPECT_GE(s.data[1], 256);
        EXPECT_LT(s.data[1], 512);
        EXPECT_EQ(s.x2, (s.data[1] & 1) ? -(s.data[3] / 256) : s.data[3] / 256);
        EXPECT_EQ(s.y2, s.data[4] / 256);
        EXPECT_GT(s.data[2], -256);
        EXPECT_LT(s.data[2], 256);
        RunToEnd(id);
    }
}

// --- Clouds ---

TEST_F(Ice, FogSwirlsInFrontAndBehindItsBattlerWithAWiderRadiusInDoubles)
{
    const struct
    {
        bool doubles;
        s16 wide;
        s16 radius;
    } cases[] = {{false, 0, 32}, {false, 1, 32}, {true, 0, 32}, {true, 1, 64}};
    for (const auto &c : cases)
    {
        Setup(0, c.doubles);
        LoadTag(10144);
        u8 id = Make(&gMistCloudSpriteTemplate, {0, 0, 0, 120, 1, c.wide});
        EXPECT_EQ(gSprites[id].data[6], c.radius);
        EXPECT_EQ(gSprites[id].data[7], gBattleAnimTarget);
        u8 front = GetBattlerSpriteBGPriority(gBattleAnimTarget);
        bool sawFront = false, sawBehind = false;
        s16 widest = 0;
        RunToEnd(id, 200, [&](Sprite &sprite, int) {
            sawFront |= sprite.oam.priority == front;
            sawBehind |= sprite.oam.priority == front + 1;
            widest = std::max<s16>(widest, (s16)abs(sprite.x2));
        });
        EXPECT_TRUE(sawFront);
        EXPECT_TRUE(sawBehind);
        EXPECT_EQ(widest, c.radius);
    }
}

TEST_F(Ice, PoisonGasPacksItsPhasePriorityAndSideInData7)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Setup(attacker, false);
        LoadTag(10172);
        u8 id = Make(&gPoisonGasCloudSpriteTemplate, {30, 20, 4, 8, -8, 0, 0, 0});
        Sprite &s = gSprites[id];
        u16 word = (u16)s.data[7];
        bool attackerLeft = PicX(gBattleAnimAttacker) < PicX(gBattleAnimTarget);
        EXPECT_EQ((word & 0x8000) != 0, attackerLeft);
        EXPECT_EQ((word >> 8) & 0x7F, GetBattlerSpriteBGPriority(gBattleAnimTarget));
        EXPECT_EQ(word & 0xFF, 0);
        bool targetOnPlayerSide = GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER;
        EXPECT_EQ(gBattleAnimArgs[1], targetOnPlayerSide ? -20 : 20);
        EXPECT_EQ(gBattleAnimArgs[3], targetOnPlayerSide ? -8 : 8);
        EXPECT_EQ(s.data[6], targetOnPlayerSide ? 1 : 0);
        std::vector<u8> phases;
        u8 front = GetBattlerSpriteBGPriority(gBattleAnimTarget);
        bool sawFront = false, sawBehind = false;
        RunToEnd(id, 600, [&](Sprite &sprite, int) {
            u8 phase = (u8)sprite.data[7];
            if (phases.empty() || phases.back() != phase)
                phases.push_back(phase);
            EXPECT_EQ((u16)sprite.data[7] & 0xFF00, word & 0xFF00);
            if (phase == 1)
            {
                sawFront |= sprite.oam.priority == front;
                sawBehind |= sprite.oam.priority == front + 1;
            }
        });
        EXPECT_EQ(phases, (std::vector<u8>{0, 1, 2}));
        EXPECT_TRUE(sawFront);
        EXPECT_TRUE(sawBehind);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(Ice, PoisonGasLivesItsThreePhasesByHand)
{
    // 30 frames to the target (frames 1-30), 80 circling it (31-110), then
    // from its x plus the last swirl offset to x 256 (opponent target) or
    // -16 at 3 pixels a frame, and the frame that ends it. The last swirl
    // angle is 206 + 4 * 79 = 10 (offset 62 / 8 = 7) for an opponent
    // target, 82 + 4 * 79 = 142 (offset -86 / 8 = -10) for a player one.
    const struct
    {
        u8 attacker;
        bool doubles;
        int life;
    } cases[] = {
        {0, false, 110 + (256 - (176 + 7)) * 256 / 768 + 1},   // 24 frames out
        {1, false, 110 + (72 - 10 + 16) * 256 / 768 + 1},      // 26
        {0, true, 110 + (256 - (200 + 7)) * 256 / 768 + 1},    // 16
        {1, true, 110 + (32 - 10 + 16) * 256 / 768 + 1},       // 12
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)c.attacker << (c.doubles ? " doubles" : ""));
        Setup(c.attacker, c.doubles);
        ASSERT_EQ(BaseX(gBattleAnimTarget), c.doubles ? (c.attacker == 0 ? 200 : 32) : (c.attacker == 0 ? 176 : 72));
        LoadTag(10172);
        u8 id = Make(&gPoisonGasCloudSpriteTemplate, {30, 20, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(RunToEnd(id, 600).frames, c.life);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

}   // namespace
