// The poison effects in the animation world: how long each sprite lives
// from either side, the sludge bomb's slowing particle, the projectile's
// frame selector, where droplets and bubbles start and what they mirror.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bug_poison_world.h"

using namespace bug_poison;

namespace {

class PoisonEffects : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(); }
};

std::vector<Row> AllRows()
{
    return {
        // Shown for its one frame of 2, then its end is seen.
        {"toxic bubble", &gToxicBubbleSpriteTemplate, {0, -8, 1, 0}, 3},
        // An arc of n frames: ended by the step after its last.
        {"sludge projectile", &gSludgeProjectileSpriteTemplate, {10, 0, 12, 1}, 13},
        {"sludge projectile, frame selector 0", &gSludgeProjectileSpriteTemplate, {10, 0, 12, 0}, 13},
        {"acid bubble", &gAcidPoisonBubbleSpriteTemplate, {10, 0, 12, 1, 5, -5}, 13},
        {"sludge bomb particle", &gSludgeBombHitParticleSpriteTemplate, {40, 0, 10}, 10},
        {"sludge bomb particle, no frames", &gSludgeBombHitParticleSpriteTemplate, {40, -20, 0}, 1},
        // A line of n frames: n steps, one that finds it done, one that ends it.
        {"acid droplet", &gAcidPoisonDropletSpriteTemplate, {-10, -20, 6, 0, 8}, 10},
        // The affine sequence sets the size, grows for 20 frames and ends;
        // the step after sees that.
        {"poison bubble on the target", &gPoisonBubbleSpriteTemplate, {0, 0, 0}, 22},
        {"poison bubble on the midpoint", &gPoisonBubbleSpriteTemplate, {10, -10, 1}, 22},
        {"water bubble", &gWaterBubbleSpriteTemplate, {10, -10, 1}, 22},
    };
}

TEST_F(PoisonEffects, EachEndsOnItsFrameFromEitherSide)
{
    RunRows(AllRows());
}

TEST_F(PoisonEffects, EveryRowEndsOnAPackOfZeros)
{
    RunRows(AllRows(), true);
}

TEST_F(PoisonEffects, SludgeBombParticleSlowsEvenly)
{
    LoadTag(10150);
    u8 id = Make(&gSludgeBombHitParticleSpriteTemplate, {40, 0, 10});
    std::vector<int> x2;
    Life life = RunToEnd(id, 50, [&](Sprite &s, int) {
        x2.push_back(s.x2);
        EXPECT_EQ(s.y2, 0);
    });
    // Seen after the first nine steps; the tenth ends it on 22.
    EXPECT_EQ(x2, (std::vector<int>{4, 7, 10, 13, 16, 18, 19, 20, 21}));
    EXPECT_EQ(life.frames, 10);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(PoisonEffects, SludgeBombParticleWithNoFramesNeverMoves)
{
    for (s16 frames : {0, -3})
    {
        SCOPED_TRACE(frames);
        Prepare();
        LoadTag(10150);
        u8 id = Make(&gSludgeBombHitParticleSpriteTemplate, {40, -20, frames});
        if (frames == 0)
        {
            EXPECT_EQ(gSprites[id].data[5], 0);
            EXPECT_EQ(gSprites[id].data[6], 0);
        }
        s16 x = ShownX(id), y = ShownY(id);
        Life life = RunToEnd(id, 50);
        EXPECT_EQ(life.frames, 1);
        EXPECT_EQ(life.lastX, x);
        EXPECT_EQ(life.lastY, y);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(PoisonEffects, ProjectileAskedForAMissingSequenceShowsTheFirst)
{
    struct Case
    {
        const SpriteTemplate *t;
        s16 selector;
    } cases[] = {
        {&gSludgeProjectileSpriteTemplate, 0},
        {&gSludgeProjectileSpriteTemplate, 1},
        {&gAcidPoisonBubbleSpriteTemplate, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.selector);
        Prepare();
        // A sequence that holds its frame, so the sprite shows it throughout.
        sAnims_PoisonProjectileCmds[0] = ANIM_FRAME(0, 63);
        sAnims_PoisonProjectileCmds[1] = ANIM_JUMP(0);
        LoadTag(10150);
        u8 id = Make(c.t, {10, 0, 12, c.selector});
        EXPECT_EQ(gSprites[id].animNum, 0);
        RunToEnd(id, 50, [](Sprite &s, int) {
            EXPECT_EQ(s.animNum, 0);
            EXPECT_FALSE(s.animEnded);
        });
    }
}

TEST_F(PoisonEffects, AcidBubbleLandsBesideTheTargetSideMidpoint)
{
    struct Case
    {
        u8 attacker;
        s16 dx;   // the end's x offset, as written back
    } cases[] = {{0, 12}, {1, -12}};
    for (const Case &c : cases)
        for (bool doubles : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (int)c.attacker << (doubles ? " double" : " single"));
            Prepare(doubles);
            Sides(c.attacker, c.attacker ^ 1);
            LoadTag(10150);
            s16 x, y;
            SetAverageBattlerPositions((u8)(c.attacker ^ 1), TRUE, &x, &y);
            u8 id = Make(&gAcidPoisonBubbleSpriteTemplate, {0, 0, 16, 1, 12, -6});
            EXPECT_EQ(gBattleAnimArgs[4], c.dx);
            Life life = RunToEnd(id, 50);
            // The arc's last step is back on its line, whose fixed-point
            // steps may fall a pixel short.
            EXPECT_LE(abs(life.lastX - (x + c.dx)), 1);
            EXPECT_LE(abs(life.lastY - (y - 6)), 1);
        }
}

TEST_F(PoisonEffects, DropletFallsFromBesideTheTargetSideMidpoint)
{
    struct Case
    {
        u8 attacker;
        s16 dx;   // the start's x offset, as written back
    } cases[] = {{0, -10}, {1, 10}};
    for (const Case &c : cases)
        for (bool doubles : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (int)c.attacker << (doubles ? " double" : " single"));
            Prepare(doubles);
            Sides(c.attacker, c.attacker ^ 1);
            LoadTag(10150);
            s16 x, y;
            SetAverageBattlerPositions((u8)(c.attacker ^ 1), TRUE, &x, &y);
            u8 id = Make(&gAcidPoisonDropletSpriteTemplate, {-10, -20, 8, 99, 16});
            EXPECT_EQ(gBattleAnimArgs[0], c.dx);
            EXPECT_EQ(gSprites[id].x, x + c.dx);
            EXPECT_EQ(gSprites[id].y, y - 20);
            // 8 across and 16 down over 16 frames: whole steps, so it
            // lands on the point.
            Life life = RunToEnd(id, 50);
            EXPECT_EQ(life.lastX, x + c.dx + 8);
            EXPECT_EQ(life.lastY, y - 20 + 16);
            EXPECT_EQ(life.frames, 18);
        }
}

TEST_F(PoisonEffects, BubbleStartsOnTheTargetOrTheMidpointAndRises)
{
    struct Case
    {
        const char *name;
        u8 attacker;
        bool doubles;
        s16 from;   // args[2]
        s16 arg0;   // args[0] afterwards
    } cases[] = {
        {"on the target, player attacking", 0, false, 0, 10},
        {"on the target, foe attacking", 1, false, 0, 10},
        {"on the midpoint, player attacking", 0, true, 1, 10},
        {"on the midpoint, foe attacking", 1, true, 1, -10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(c.doubles);
        u8 target = (u8)(c.attacker ^ 1);
        Sides(c.attacker, target);
        LoadTag(10150);
        u8 id = Make(&gPoisonBubbleSpriteTemplate, {10, -10, c.from});
        EXPECT_EQ(gBattleAnimArgs[0], c.arg0);
        if (c.from != 0)
        {
            s16 x, y;
            SetAverageBattlerPositions(target, TRUE, &x, &y);
            EXPECT_EQ(gSprites[id].x, x + c.arg0);
            EXPECT_EQ(gSprites[id].y, y - 10);
        }
        else
        {
            // Made on the target's centre, moved by the offset towards the
            // far side of the screen from the attacker.
            EXPECT_EQ(abs(gSprites[id].x - PicX(target)), 10);
            EXPECT_EQ(gSprites[id].y, PicY(target) - 10);
        }
        int lastY2 = 1;
        RunToEnd(id, 50, [&](Sprite &s, int) {
            EXPECT_LE(abs(s.x2), 4);
            EXPECT_LE(s.y2, 0);
            EXPECT_LE(s.y2, lastY2);
            lastY2 = s.y2;
        });
        // 48/256 of a pixel a frame for 21 frames.
        EXPECT_EQ(lastY2, -(48 * 21 >> 8));
    }
}

TEST_F(PoisonEffects, MirroredArgumentsAreReadBackByLaterCommands)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        u8 attacker;
        std::vector<s16> args;
        s16 word, want;
    } cases[] = {
        {"acid bubble from the foe", &gAcidPoisonBubbleSpriteTemplate, 1, {0, 0, 16, 1, 12, -6}, 4, -12},
        {"acid bubble from the player", &gAcidPoisonBubbleSpriteTemplate, 0, {0, 0, 16, 1, 12, -6}, 4, 12},
        {"droplet from the foe", &gAcidPoisonDropletSpriteTemplate, 1, {-10, -20, 8, 0, 16}, 0, 10},
        {"bubble from the foe", &gPoisonBubbleSpriteTemplate, 1, {10, -10, 1}, 0, -10},
        {"bubble on the target from the foe", &gPoisonBubbleSpriteTemplate, 1, {10, -10, 0}, 0, 10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectWordReadBack(c.name, c.t, c.args, c.word, c.want, c.attacker, (u8)(c.attacker ^ 1));
    }
}

}   // namespace
