// Item bags in the animation world: the packed path's steps and ends, the
// stolen item's bounces and landing sounds, the knocked-off item leaving
// the screen, and the trick bags' fall, circling and blink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "system/sound_driver.h"
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_item_bags.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "sound_support.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_probe;

namespace {

struct PathCase
{
    const char *name;
    s16 sx, sy;
    u8 endXByte, endY;
    s16 steps;
    std::vector<std::pair<int, int>> drawn;   // one per call
};

TEST(ItemBagPath, DrawsStepsZeroToOneShortOfTheEnd)
{
    const std::vector<PathCase> cases = {
        {"four steps", 100, 40, 140, 80, 4, {{100, 40}, {110, 50}, {120, 60}, {130, 70}}},
        {"off the left edge", 32, 10, 0, 10, 2, {{32, 10}, {0, 10}}},
        {"off the right edge", 200, 10, 255, 10, 3, {{200, 10}, {224, 10}, {248, 10}}},
        {"one step", 50, 60, 90, 100, 1, {{50, 60}}},
        // No steps: finished at once, the sprite where it stood.
        {"no steps", 50, 60, 90, 100, 0, {{7, 9}}},
        {"negative steps", 50, 60, 90, 100, -3, {{7, 9}}},
    };
    for (const PathCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        Sprite sprite = {};
        sprite.x = c.sx;
        sprite.y = c.sy;
        sprite.data[6] = c.endXByte;
        sprite.data[7] = c.endY;
        InitItemBagData(&sprite, c.steps);
        sprite.x = 7;
        sprite.y = 9;
        std::vector<std::pair<int, int>> drawn;
        bool finished = false;
        for (int call = 0; call < 10 && !finished; call++)
        {
            finished = MoveAlongLinearPath(&sprite);
            drawn.push_back({sprite.x, sprite.y});
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(drawn, c.drawn);
    }
}

// Per frame of a bag's life: its y2, and whether the landing song started.
struct BagRun
{
    std::vector<int> peaks;    // the lowest y2 of each bounce
    std::vector<int> touchdowns, sounds;
    std::vector<int> pans;   // of each start
    int pathEnd = 0, frames = 0;
    s16 lastX = 0;
};

BagRun RunBag(u8 id, SpriteCallback waiting)
{
    BagRun run;
    int low = 0;
    Life life = RunToEnd(id, 400, [&](Sprite &s, int frame) {
        if (orvane_test::SoundEffectPlayed(kBagLandingSong))
        {
            run.sounds.push_back(frame);
            auto *tracks = static_cast<MusicPlayerTrack *>(PcPtrAt(gMPlayInfo_SE1.tracks));
            run.pans.push_back(tracks != nullptr ? tracks[0].panX : 999);
        }
        gMPlayInfo_SE1.songHeader = 0;   // the next start shows again
        if (run.pathEnd != 0)
            return;
        if (s.callback == waiting)
        {
            run.pathEnd = frame;
            run.lastX = s.x;
            if (low < 0)
                run.peaks.push_back(low);
            return;
        }
        run.lastX = s.x;
        if (s.y2 == 0)
        {
            run.touchdowns.push_back(frame);
            run.peaks.push_back(low);
            low = 0;
        }
        low = std::min<int>(low, s.y2);
    });
    run.frames = life.frames;
    return run;
}

TEST(ItemSteal, BouncesOnceBetweenPartnersAndThriceBetweenFoes)
{
    struct Case
    {
        const char *name;
        u8 attacker, target;
        std::vector<int> peaks;
    } cases[] = {
        {"partners", 0, 2, {-30}},
        {"foes", 0, 1, {-30, -22, -14}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallSpriteWorld(true, c.attacker, c.target);
        orvane_test::ArmSoundEffect(kBagLandingSong);
        LoadTag(10224);
        u8 id = Make(&gItemStealSpriteTemplate, {4, -6});
        EXPECT_EQ(gSprites[id].x, PicX(c.target) + 4);
        BagRun run = RunBag(id, AnimItemSteal_Step2);
        // The last bounce of three is cut short by the path's end.
        std::vector<int> peaks(run.peaks.begin(), run.peaks.begin() + std::min(run.peaks.size(), c.peaks.size()));
        EXPECT_EQ(peaks, c.peaks);
        EXPECT_EQ(run.pathEnd, 60);
        // The song at every touch-down and once more at the path's end.
        std::vector<int> expected = run.touchdowns;
        expected.push_back(run.pathEnd);
        EXPECT_EQ(run.sounds, expected);
        // Toward the target at each touch-down, toward the attacker at the end.
        std::vector<int> pans(run.touchdowns.size(), BattleAnimAdjustPanning(SOUND_PAN_TARGET));
        pans.push_back(BattleAnimAdjustPanning(SOUND_PAN_ATTACKER));
        EXPECT_EQ(run.pans, pans);
        EXPECT_EQ(run.frames, 60 + 51);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST(KnockOff, ItemLeavesPastTheScreenEdge)
{
    for (u8 target : {1, 0})
    {
        SCOPED_TRACE(target ? "foe's item" : "player's item");
        InstallSpriteWorld(false, target ^ 1, target);
        LoadTag(10224);
        u8 id = Make(&gKnockOffItemSpriteTemplate, {});
        const s16 x0 = gSprites[id].x;
        BagRun run = RunBag(id, AnimItemSteal_Step2);
        const int endX = target == 1 ? 272 : -32;
        // Toward the foe side it ends on the frame it reaches step 39 of 40,
        // so step 38 is the last shown; toward the player side it rests at
        // step 39, one short of the edge point.
        EXPECT_EQ(run.lastX, x0 + (endX - x0) * (target == 1 ? 38 : 39) / 40);
        EXPECT_EQ(run.frames, target == 1 ? 40 : 40 + 51);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST(TrickBag, FallsCirclesToTheLastEntryAndBlinks)
{
    struct Case
    {
        const char *name;
        bool unmarked;
        int circling;   // frames from landing to the first blink
    } cases[] = {
        // Five steps, three, and the marked entry; a frame to move on each.
        {"marked table", false, 5 + 1 + 3 + 1 + 1},
        // Every entry one frame of step 1; the circling stops after the twelfth.
        {"unmarked table", true, 12 * 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallSpriteWorld(false);
        if (c.unmarked)
            for (TrickBagStep &e : gTrickBagCoordinates)
                e = {1, 1, 1};
        LoadTag(10224);
        u8 id = Make(&gTrickBagSpriteTemplate, {-40, 64});
        EXPECT_EQ(gSprites[id].x, 120);
        EXPECT_EQ(gSprites[id].y, -40);
        EXPECT_EQ(gSprites[id].subpriority, 31);
        int landed = 0, circled = 0, blinkStart = 0;
        std::vector<bool> blink;
        s16 lastFallY = -40;
        Life life = RunToEnd(id, 400, [&](Sprite &s, int frame) {
            if (s.callback == AnimTrickBag_Step1 && s.data[3] == 0)
                lastFallY = s.y;
            if (landed == 0 && s.data[3] == 1)
                landed = frame;
            if (s.callback == AnimTrickBag_Step2 && circled == 0)
                circled = frame;
            if (s.callback == AnimTrickBag_Step3)
            {
                if (blinkStart == 0)
                    blinkStart = frame;
                blink.push_back(s.invisible);
            }
        });
        EXPECT_LE(lastFallY, 78 + 20);
        EXPECT_GT(gSprites[id].y, 78);
        EXPECT_GT(landed, 0);
        EXPECT_EQ(blinkStart - circled, c.circling);
        // Twenty frames of blinking: the hand-over frame shown, then hidden
        // on every other frame.
        ASSERT_EQ(blink.size(), 20u);
        for (size_t i = 0; i < blink.size(); i++)
            EXPECT_EQ(blink[i], i % 2 == 1) << i;
        EXPECT_EQ(life.frames, blinkStart + 20);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST(ItemBags, ScriptsLeaveNothing)
{
    const SpriteTemplate *bags[] = {&gPresentSpriteTemplate, &gItemStealSpriteTemplate,
                                    &gKnockOffItemSpriteTemplate, &gTrickBagSpriteTemplate};
    for (const SpriteTemplate *t : bags)
    {
        InstallSpriteWorld(false);
        Report r = RunOne(t, 10224, {0, 20}, 400);
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
    }
    InstallSpriteWorld(false);
    Report r = RunOne(&gPresentHealParticleSpriteTemplate, 10195, {0, 0, -2}, 100);
    EXPECT_TRUE(r.ended);
    ExpectNoLeak(r);
}

}   // namespace
