// Energy orbs and aimed projectiles in the animation world: the solar beam's
// orb stream, where each member starts, ends and how long it lives for an
// attacker on either side, the leech seed's sprouting, the razor leaf's
// flicker against a partner, the needle arm spike's fixed-point flight.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_orbs.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/random.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_probe;

namespace {

// Fixture for effects whose sprites are started by hand through the probe helpers or from a small
// script. Prepare is static and separate from SetUp because most tests loop over sides or cases
// and need a new world each time round.
class EnergyOrbs : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(false); }

    // The double battle option adds the partners, battlers 2 and 3, which the razor leaf test aims
    // at.
    static void Prepare(bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
    }
};

TEST_F(EnergyOrbs, SolarBeamStreamMakesFifteenOrbsAndEndsWithoutWaitingForThem)
{
    LoadTag(10147);
    // Taken after the tag is loaded, since its tiles and palette stay loaded to the end and must
    // be in both snapshots.
    const Snapshot before = Take();
    const u8 targetSub = GetBattlerSpriteSubpriority(gBattleAnimTarget);
    // Counts the task as a script would. The orbs it makes are not counted, which is why the
    // script test below needs a delay of its own.
    gAnimVisualTaskCount++;
    u8 taskId = CreateTask(AnimTask_CreateSmallSolarBeamOrbs, 5);
    ASSERT_NE(taskId, TASK_NONE);

    std::vector<int> made;
    int taskEnd = 0, lastGone = 0;
    int alive = 0;
    for (int frame = 1; frame <= 200; frame++)
    {
        Frame();
        int now = SpritesWith(&gSolarBeamSmallOrbSpriteTemplate);
        if (now > alive)   // no orb ends on a frame another is made
            made.push_back(frame);
        // Moves ahead as long as an orb is seen, so it ends up as the first frame with none left.
        if (now > 0)
            lastGone = frame + 1;
        alive = now;
        if (taskEnd == 0 && !gTasks[taskId].isActive)
            taskEnd = frame;
        for (const Sprite &s : gSprites)
            if (s.inUse && s.template_ == &gSolarBeamSmallOrbSpriteTemplate)
            {
                // In front of the target for one half of the spiral.
                s16 angle = (s16)((s.data[5] - 15) & 0xFF);
                EXPECT_EQ(s.subpriority, angle > 127 ? targetSub + 1 : targetSub + 6) << "frame " << frame;
            }
    }
    // One orb every 7 frames from frame 1 to frame 99 makes 98 / 7 + 1 = 15.
    std::vector<int> expected;
    for (int f = 1; f <= 99; f += 7)
        expected.push_back(f);
    EXPECT_EQ(made, expected);
    // The task ends on the very frame it makes its last orb.
    EXPECT_EQ(taskEnd, 99);
    // The last orb, made on frame 99, lives 80 frames.
    EXPECT_EQ(lastGone, 99 + 79);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    // The loop's 200 frames go well past 178, so every orb has given back its slot by now.
    EXPECT_TRUE(Take() == before);
}

TEST_F(EnergyOrbs, SolarBeamStreamThroughAScriptLeavesNothing)
{
    ScriptAsm *a = BeginScript("solar beam");
    AA_loadspritegfx(a, 10147);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_CreateSmallSolarBeamOrbs), 5, AnimArgs{});
    AA_waitforvisualfinish(a);
    // The wait above is over once the task ends, with orbs still flying. The last of them lives 80
    // frames, so 90 lets it finish before its graphics are unloaded.
    AA_delay(a, 90);   // the uncounted orbs end by themselves
    AA_unloadspritegfx(a, 10147);
    AA_end(a);
    FinishScript();
    Report r = RunAnim(Kind::General, kScriptEntry);
    ExpectNoLeak(r);
    EXPECT_TRUE(r.errors.empty());
}

// One row of the table below. The places are functions because they depend on who attacks, and the
// table is built once but used for both sides. An empty end function means that the end point is
// not checked.
struct Member
{
    const char *name;
    const SpriteTemplate *t;
    std::vector<s16> args;
    // The first-frame place and the end point, from the sides.
    std::function<std::pair<int, int>()> first, end;
    int life;       // frames, the creation frame counted; 0: not fixed
    int slack;      // pixels the end point may be off (the steps round down)
};

std::pair<int, int> At(int x, int y)
{
    return {x, y};
}

TEST_F(EnergyOrbs, MembersStartLiveAndEndForAnAttackerOnEitherSide)
{
    // References, not copies: the lambdas read them when called, after Sides has set the battlers
    // for that pass. A copy would freeze the sides of the fixture's first set-up.
    const u8 &att = gBattleAnimAttacker;
    const u8 &tgt = gBattleAnimTarget;
    // Mirrors x offsets: 1 when the target stands to the right of the attacker, -1 when it stands
    // to the left.
    auto sgn = [] { return BaseX(gBattleAnimTarget) < BaseX(gBattleAnimAttacker) ? -1 : 1; };
    // Lives follow from the duration argument: 12 gives 14 for the power and solar beam orbs, 8
    // gives 10 for stockpile, 12 gives 13 for absorption, and 10 stays 10 for the flowers.
    // Stockpile needs no slack, because 16 and 8 pixels over 8 frames are whole steps of 2 and 1;
    // 10 pixels over 12 frames are not.
    const std::vector<Member> members = {
        {"power absorption orb", &gPowerAbsorptionOrbSpriteTemplate, {10, -5, 12},
         [&] { return At(PicX(att) + 10 * sgn(), PicY(att) - 5); }, [&] { return At(PicX(att), PicY(att)); }, 14, 1},
        {"stockpile orb", &gStockpileAbsorptionOrbSpriteTemplate, {16, 8, 8},
         [&] { return At(PicX(att) + 16 * sgn(), PicY(att) + 8); }, [&] { return At(PicX(att), PicY(att)); }, 10, 0},
        {"solar beam big orb", &gSolarBeamBigOrbSpriteTemplate, {10, -5, 12, 3},
         [&] { return At(PicX(att) + 10 * sgn(), PicY(att) - 5); }, [&] { return At(PicX(tgt), PicY(tgt)); }, 14, 1},
        {"absorption orb", &gAbsorptionOrbSpriteTemplate, {10, -5, 8, 12},
         [&] { return At(PicX(tgt) + 10 * sgn(), PicY(tgt) - 5); }, [&] { return At(PicX(att), PicY(att)); }, 13, 1},
        {"petal dance big flower", &gPetalDanceBigFlowerSpriteTemplate, {10, -5, 20, 10},
         [&] { return At(BaseX(att) + 10 * sgn(), BaseY(att) - 5); }, nullptr, 10, 0},
        {"petal dance small flower", &gPetalDanceSmallFlowerSpriteTemplate, {10, -5, 20, 10},
         [&] { return At(PicX(att) + 10 * sgn(), PicY(att) - 5); }, nullptr, 10, 0},
        {"mimic orb", &gMimicOrbSpriteTemplate, {10, -5},
         [&] { return At(BaseX(tgt) + (GetBattlerSide(tgt) == 0 ? -10 : 10), BaseY(tgt) - 5); },
         [&] { return At(PicX(att), PicY(att)); }, 0, 3},
    };
    for (u8 attacker : {0, 1})
        for (const Member &m : members)
        {
            SCOPED_TRACE(std::string(m.name) + (attacker ? ", foe attacking" : ", player attacking"));
            // A new world for each member, so no sprite, tag or count is carried over from the one
            // before.
            Prepare(false);
            Sides(attacker, attacker ^ 1);
            // The tiles must be loaded under the template's tag before the sprite is made from it.
            LoadTag(m.t->tileTag);
            u8 id = Make(m.t, m.args);
            ASSERT_TRUE(gSprites[id].inUse);
            // The expected place is worked out only now, with the sides of this pass in force.
            EXPECT_EQ(std::make_pair((int)gSprites[id].x, (int)gSprites[id].y), m.first());
            Life life = RunToEnd(id, 400);
            EXPECT_FALSE(gSprites[id].inUse);
            if (m.life != 0)
            {
                EXPECT_EQ(life.frames, m.life);
            }
            // An empty std::function is false here, and calling it would throw.
            if (m.end)
            {
                auto [ex, ey] = m.end();
                EXPECT_NEAR(life.lastX, ex, m.slack);
                EXPECT_NEAR(life.lastY, ey, m.slack);
            }
            EXPECT_EQ(gAnimVisualTaskCount, 0);
            EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
        }
}

TEST_F(EnergyOrbs, HyperBeamOrbStartsTwentyPixelsTowardTheFoe)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE((int)attacker);
        Prepare(false);
        gRngValue = 0;   // its speed and wobble are random: the same ones whatever ran before
        Sides(attacker, attacker ^ 1);
        LoadTag(10147);
        u8 id = Make(&gHyperBeamOrbSpriteTemplate, {});
        // The same distance on both sides, with only the sign turned, so the orb leaves from the
        // attacker's front.
        EXPECT_EQ(gSprites[id].x, PicX(attacker) + (attacker == 0 ? 20 : -20));
        EXPECT_EQ(gSprites[id].y, PicY(attacker));
        // The orb's animation is drawn at random from eight, numbered 0 to 7.
        EXPECT_LT(gSprites[id].animNum, 8);
        Life life = RunToEnd(id, 400);
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_NEAR(life.lastX, PicX(attacker ^ 1), 1);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The seed goes through three stages that can be told apart by visibility alone: shown in flight,
// hidden after landing, and shown again as a sprout. The frame callback counts each stage.
TEST_F(EnergyOrbs, LeechSeedLandsHidesAndSprouts)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE((int)attacker);
        Prepare(false);
        Sides(attacker, attacker ^ 1);
        LoadTag(10006);
        u8 id = Make(&gLeechSeedSpriteTemplate, {10, -5, 8, 4, 12, -20});
        // The landing offset is mirrored for a foe and stays so.
        EXPECT_EQ(gBattleAnimArgs[2], attacker == 0 ? 8 : -8);
        int landed = 0, hidden = 0, sprouting = 0;
        s16 landX = 0, landY = 0;
        Life life = RunToEnd(id, 400, [&](Sprite &s, int frame) {
            if (s.invisible)
            {
                // Only the first hidden frame records the landing. Its place includes x2 and y2,
                // where the arc's displacement is held.
                if (hidden++ == 0)
                {
                    landed = frame;
                    landX = s.x + s.x2, landY = s.y + s.y2;
                }
            }
            else if (landed != 0)
            {
                sprouting++;
                EXPECT_EQ(s.animNum, 1);
            }
        });
        // The flight argument of 12 frames and one more.
        EXPECT_EQ(landed, 13);
        // The arc's last bow and the line's rounding: a pixel or two.
        EXPECT_NEAR(landX, BaseX(attacker ^ 1) + gBattleAnimArgs[2], 2);
        EXPECT_NEAR(landY, BaseY(attacker ^ 1) + 4, 2);
        // Its wait of 10, the landing frame and the hand-over frame.
        EXPECT_EQ(hidden, 12);
        // Its wait of 60 and its hand-overs.
        EXPECT_EQ(sprouting, 62);
        EXPECT_FALSE(gSprites[id].inUse);
        // The three stages leave no gap: 13 + 12 + 62 = 87 frames.
        EXPECT_EQ(life.frames, 13 + hidden + sprouting);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(EnergyOrbs, RazorLeafFlickersOutAgainstAPartnerAndFliesOffAgainstAFoe)
{
    struct Case
    {
        const char *name;
        // Even battlers stand on the player's side and odd ones on the foe's, so 0 with 2 and 1
        // with 3 are partners.
        u8 attacker, target;
    } cases[] = {{"at the partner", 0, 2}, {"at the foe", 0, 1}, {"foe at its partner", 1, 3}, {"foe at a foe", 1, 0}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(true);
        Sides(c.attacker, c.target);
        LoadTag(10160);
        u8 id = Make(&gRazorLeafCutterSpriteTemplate, {0, 0, 0, 0, 20, 16, 0});
        bool sameSide = GetBattlerSide(c.attacker) == GetBattlerSide(c.target);
        // Stays 0 if the leaf is never hidden, which is what the cases against a foe expect.
        int firstHidden = 0;
        Life life = RunToEnd(id, 400, [&](Sprite &s, int frame) {
            if (s.invisible && firstHidden == 0)
                firstHidden = frame;
        });
        ASSERT_FALSE(gSprites[id].inUse);
        if (sameSide)
        {
            ASSERT_NE(firstHidden, 0);
            // Both ends are counted, hence the 1: a leaf first hidden on frame 21 would have to
            // end on frame 49.
            EXPECT_EQ(life.frames - firstHidden + 1, 29);
            EXPECT_GE(life.lastX, -16);
            EXPECT_LE(life.lastX, 256);
        }
        else
        {
            EXPECT_EQ(firstHidden, 0);
            // The bounds are the 240 by 160 screen with a margin of 16 on the left, right and top.
            // The last place recorded must still lie within them.
            bool inside = life.lastX >= -16 && life.lastX <= 256 && life.lastY >= -16 && life.lastY <= 160;
            EXPECT_TRUE(inside);
            // The flight argument is 20 frames, so the leaf must go on after it and not end at its
            // target.
            EXPECT_GT(life.frames, 20);
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The distance is turned into sixteenths of a pixel and divided by the frames, rounding down. For
// 7 pixels in 3 frames, 112 / 3 is 37, three steps make 111, and 111 / 16 is 6, one short. For 8
// pixels in 4 frames the step is 32, exactly 2 pixels.
TEST_F(EnergyOrbs, NeedleArmSpikeStepsInSixteenths)
{
    struct Case
    {
        const char *name;
        std::vector<s16> args;
        // Offsets from the battler's picture, and the frames lived: the duration plus one for
        // creation.
        int startDx, endDx, life;
    } cases[] = {
        {"outward, 7 pixels in 3 frames stop 1 short", {0, 1, 7, 0, 3}, 0, 6, 4},
        {"inward from the offset, exact", {0, 0, 8, 0, 4}, 8, 0, 5},
        {"no frames: ends at once", {0, 1, 7, 0, 0}, 0, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(false);
        LoadTag(kNeedleArmSpikeTag);
        u8 id = Make(&gNeedleArmSpikeSpriteTemplate, c.args);
        // With a duration of 0 there is nothing to divide by, and the sprite ends while it is
        // being created, so there is no flight to follow.
        if (c.life == 1)
        {
            EXPECT_FALSE(gSprites[id].inUse);
            EXPECT_EQ(gAnimVisualTaskCount, 0);
            continue;
        }
        EXPECT_EQ(gSprites[id].x, PicX(0) + c.startDx);
        Life life = RunToEnd(id);
        EXPECT_EQ(life.frames, c.life);
        EXPECT_EQ(life.lastX, PicX(0) + c.endDx);
        EXPECT_EQ(life.lastY, PicY(0));
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// Checks only that each template ends and cleans up when a script creates it. The tests above
// measure places and lives for all of these but the swift star, which runs only here.
TEST_F(EnergyOrbs, EveryTemplateRunsThroughAScriptAndLeavesNothing)
{
    struct Case
    {
        const SpriteTemplate *t;
        std::vector<s16> args;
    } cases[] = {
        {&gPowerAbsorptionOrbSpriteTemplate, std::vector<s16>{10, -5, 12}},
        {&gStockpileAbsorptionOrbSpriteTemplate, std::vector<s16>{10, -5, 12}},
        {&gSolarBeamBigOrbSpriteTemplate, std::vector<s16>{10, -5, 12, 6}},
        {&gAbsorptionOrbSpriteTemplate, std::vector<s16>{10, -5, 8, 12}},
        {&gHyperBeamOrbSpriteTemplate, std::vector<s16>{}},
        {&gLeechSeedSpriteTemplate, std::vector<s16>{10, -5, 8, 4, 12, -20}},
        {&gPetalDanceBigFlowerSpriteTemplate, std::vector<s16>{10, -5, 20, 10}},
        {&gPetalDanceSmallFlowerSpriteTemplate, std::vector<s16>{10, -5, -20, 10}},
        {&gRazorLeafCutterSpriteTemplate, std::vector<s16>{0, 0, 0, 0, 20, 16, 0}},
        {&gSwiftStarSpriteTemplate, std::vector<s16>{0, 0, 0, 0, 20, 16, 1}},
        {&gMimicOrbSpriteTemplate, std::vector<s16>{10, -5}},
        {&gNeedleArmSpikeSpriteTemplate, std::vector<s16>{1, 0, -12, 10, 6}},
    };
    for (u8 attacker : {0, 1})
        for (const Case &c : cases)
        {
            // The tile tag names the case in a failure message, as the rows have no name of their
            // own.
            SCOPED_TRACE(std::to_string(c.t->tileTag) + (attacker ? " foe" : " player"));
            Prepare(false);
            Sides(attacker, attacker ^ 1);
            Report r = RunOne(c.t, c.t->tileTag, c.args);
            ExpectNoLeak(r);
            EXPECT_TRUE(r.errors.empty());
        }
}

}   // namespace
