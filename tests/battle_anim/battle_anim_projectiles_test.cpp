// The aimed projectiles, pincers and rings in the animation world: arguments
// the callbacks write back, zero repeats and durations, the guillotine's
// jaws, the soft-boiled egg's wait and blend, the seed's and coin's
// bounces, the void lines' palette rotation, the rings and the vibration.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim_projectiles.h"
#include "battle_scene/battler_pics.h"
#include "effect_sprites_fixture.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "sound_support.h"
#include "system/heap.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace effect_probe;

namespace {

// --- Aimed projectiles, pincers and rings ---

TEST_F(EffectSprites, MirroredArgumentsStayWrittenBack)
{
    // Here args is what the callback is given and after is what the argument words hold a frame
    // later. Player rows come back unchanged. For the foe the sonic boom negates words 1 to 3, the
    // coin word 2 alone and kinesis word 0. The anger mark goes by word 0, which picks the
    // battler, and not by the attacker.
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        u8 attacker;
        std::vector<s16> args, after;
    } cases[] = {
        {"sonic boom, player", &gSonicBoomSpriteTemplate, 0, {1, 2, 3, 4, 10}, {1, 2, 3, 4, 10}},
        {"sonic boom, foe", &gSonicBoomSpriteTemplate, 1, {1, 2, 3, 4, 10}, {1, -2, -3, -4, 10}},
        {"coin, player", &gCoinThrowSpriteTemplate, 0, {1, 2, 3, 4, 256}, {1, 2, 3, 4, 256}},
        {"coin, foe", &gCoinThrowSpriteTemplate, 1, {1, 2, 3, 4, 256}, {1, 2, -3, 4, 256}},
        {"anger mark on a player", &gAngerMarkSpriteTemplate, 0, {0, 5, 6}, {0, 5, 6}},
        {"anger mark on the foe target", &gAngerMarkSpriteTemplate, 0, {1, 5, 6}, {1, -5, 6}},
        {"kinesis, player", &gKinesisZapEnergySpriteTemplate, 0, {7, 8, 0}, {7, 8, 0}},
        {"kinesis, foe", &gKinesisZapEnergySpriteTemplate, 1, {7, 8, 0}, {-7, 8, 0}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(false);
        Sides(c.attacker, c.attacker ^ 1);
        // Loaded anew in each round, after Prepare, which drops what the round before had loaded.
        LoadTag(c.t->tileTag);
        u8 id = Make(c.t, c.args);
        Frame();
        // Copies just as many words as the row lists, since the words beyond them are not part of
        // what the row promises.
        std::vector<s16> after(gBattleAnimArgs, gBattleAnimArgs + c.after.size());
        EXPECT_EQ(after, c.after);
        RunToEnd(id);
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST_F(EffectSprites, PlacesAndLives)
{
    // Two values switch a check off: -1000 for the place and 0 for the life. The tornado row adds
    // its arguments to the battler's place, giving 72 + 4 = 76 across and 80 - 2 + 16 = 94 down.
    // The anger mark's -200 would carry it far above the screen, and it is held at 8 instead.
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        int x, y;   // after the first frame; -1000: not checked
        int life;
    } cases[] = {
        // No repeats and no frames end on the first frame.
        {"movement waves, 0 repeats", &gMovementWavesSpriteTemplate, {0, 0, 0}, -1000, -1000, 1},
        {"movement waves, 2 repeats", &gMovementWavesSpriteTemplate, {0, 0, 2}, 72 + 32, 88, 0},
        {"hyper voice ring, 0 frames", &gHyperVoiceRingSpriteTemplate, {0, 0, 0, 0, 0, 0, 0}, -1000, -1000, 1},
        {"anger mark kept 8 from the top", &gAngerMarkSpriteTemplate, {1, 0, -200}, 176, 8, 0},
        {"breath puff", &gBreathPuffSpriteTemplate, {}, 72 + 32, 88, 0},
        {"razor wind tornado on the player's side", &gRazorWindTornadoSpriteTemplate, {4, -2, 16, 0, 0, 8, 10},
         72 + 4, 80 - 2 + 16, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(false);
        LoadTag(c.t->tileTag);
        u8 id = Make(c.t, c.args);
        if (c.x != -1000)
        {
            EXPECT_EQ(gSprites[id].x, c.x);
            EXPECT_EQ(gSprites[id].y, c.y);
        }
        Life life = RunToEnd(id);
        EXPECT_FALSE(gSprites[id].inUse);
        if (c.life != 0)
        {
            EXPECT_EQ(life.frames, c.life);
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST_F(EffectSprites, GuillotineJawsCloseShakeAndOpenAgain)
{
    for (s16 jaw : {0, 1})
    {
        SCOPED_TRACE(jaw);
        Prepare(false);
        LoadTag(10138);
        u8 id = Make(&gGuillotineSpriteTemplate, {jaw});
        // Kept for the end of the test, where the jaw must have returned to this point. Jaw 0
        // starts 32 right of and 32 above the target, jaw 1 the same distance left and below.
        const s16 startX = gSprites[id].x, startY = gSprites[id].y;
        EXPECT_EQ(startX, PicX(1) + (jaw == 0 ? 32 : -32));
        EXPECT_EQ(startY, PicY(1) + (jaw == 0 ? -32 : 32));
        int shaking = 0;
        bool shookBothWays = false;
        u8 lastAnim = 0;
        Life life = RunToEnd(id, 400, [&](Sprite &s, int) {
            // The phase is told by the callback in place, so the count of 51 covers the shaking
            // alone and not the closing or opening.
            if (s.callback == AnimGuillotinePincer_Step2)
            {
                shaking++;
                // Latched, because x2 is -2 on some frames and not on others; a check of the last
                // frame could miss it.
                shookBothWays |= s.x2 == -2;
                // Held at the closed point beside the target (the line rounds).
                EXPECT_NEAR(s.x, PicX(1) + (jaw == 0 ? 16 : -16), 1);
            }
            // Remembered on each frame because the sprite is gone after the run. The jaw must end
            // on the other one's sequence: 0 on 1, and 1 on 0.
            lastAnim = s.animNum;
        });
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(shaking, 51);
        EXPECT_TRUE(shookBothWays);
        EXPECT_EQ(lastAnim, jaw ^ 1);
        // Back where it started.
        EXPECT_NEAR(life.lastX, startX, 1);
        EXPECT_NEAR(life.lastY, startY, 1);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(EffectSprites, SoftBoiledEggWaitsForTheSignalAndClearsItsBlend)
{
    for (s16 cracked : {0, 1})
    {
        SCOPED_TRACE(cracked);
        Prepare(false);
        LoadTag(10202);
        u8 id = Make(&gSoftBoiledEggSpriteTemplate, {0, 0, cracked});
        bool blended = false;
        // A fixed number of frames and not RunToEnd, since the egg does not end by itself. The
        // check after the loop that it is still in use is what proves the wait.
        for (int frame = 0; frame < 300; frame++)
        {
            Frame();
            // Latched over the whole wait, so the blend counts whenever it is set up. The run with
            // 1 in word 2 must never show it.
            blended |= GetGpuReg(REG_OFFSET_BLDCNT) == 0x3F40;
        }
        ASSERT_TRUE(gSprites[id].inUse);
        EXPECT_EQ(blended, cracked == 0);
        if (cracked == 0)
        {
            // Faded all the way out.
            EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 16 << 8);
        }
        // The signal a script would give with its setarg command; three frames must then be enough
        // for the egg to end.
        gBattleAnimArgs[7] = -1;
        for (int frame = 0; frame < 3; frame++)
            Frame();
        EXPECT_FALSE(gSprites[id].inUse);
        // Checked for both runs: a blend left behind would go on affecting whatever is drawn next.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST_F(EffectSprites, BulletSeedBouncesOnceWithItsSound)
{
    LoadTag(10006);
    u8 id = Make(&gBulletSeedSpriteTemplate, {});
    // 0 stands for not landed yet, so the first frame seen in the second step is recorded once and
    // later ones leave it alone.
    int hit = 0;
    Life life = RunToEnd(id, 200, [&](Sprite &s, int frame) {
        if (hit == 0 && s.callback == AnimBulletSeed_Step2)
        {
            hit = frame;
            EXPECT_TRUE(orvane_test::SoundEffectPlayed(kSeedBounceSong));
            EXPECT_NEAR(s.x, PicX(1), 1);
            EXPECT_NEAR(s.y, PicY(1), 1);
        }
        // From the landing on, the seed may only be at or above the line it landed on, since a
        // negative y2 is up.
        if (hit != 0)
        {
            EXPECT_LE(s.y2, 0);
        }
    });
    // 20 frames of line, its end reported, then the hand-over.
    EXPECT_EQ(hit, 22);
    // With the landing on frame 22 this makes a life of 38 frames.
    EXPECT_EQ(life.frames - hit, 16);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

TEST_F(EffectSprites, FallingCoinBouncesSixteenThenEight)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(Side(attacker));
        Prepare(false);
        Sides(attacker, attacker ^ 1);
        LoadTag(10100);
        u8 id = Make(&gFallingCoinSpriteTemplate, {});
        // One entry for each bounce. low follows the highest point so far, as the most negative
        // y2, and is stored and cleared when y2 is back at 0. A run of 0, -9, -16, -9, 0 stores
        // -16.
        std::vector<int> peaks;
        int low = 0;
        s16 lastX2 = 0;
        Life life = RunToEnd(id, 200, [&](Sprite &s, int) {
            if (s.y2 == 0 && low != 0)
            {
                peaks.push_back(low);
                low = 0;
            }
            if (s.y2 < low)
                low = s.y2;
            lastX2 = s.x2;
        });
        // The coin may end before a frame with y2 at 0 is seen, which would leave the last bounce
        // unstored.
        if (low != 0)
            peaks.push_back(low);
        EXPECT_EQ(peaks, (std::vector<int>{-16, -8}));
        EXPECT_EQ(life.frames, 2 * 26);
        // It drifts away from the attacker's side.
        EXPECT_EQ(lastX2 < 0, attacker == 0);
    }
}

TEST_F(EffectSprites, VoidLinesRotateTheirColoursTwentyFourTimes)
{
    // Looked up by its registered name, so a missing entry has to stop the test before the pointer
    // is used.
    const SpriteTemplate *t = Registered("sVoidLinesSpriteTemplate");
    ASSERT_NE(t, nullptr);
    LoadTag(10178);
    u16 *colours = FadedColours(10178);
    // Gives each colour a value that tells its place, so that a moved colour can be traced: place
    // 8 starts as 0x108.
    for (u16 i = 0; i < 16; i++)
        colours[i] = (u16)(0x100 + i);
    u8 id = Make(t, {});
    std::vector<u16> firsts;   // colour 8 after each frame
    Life life = RunToEnd(id, 200, [&](Sprite &, int) { firsts.push_back(colours[8]); });
    EXPECT_EQ(life.frames, 48);
    // One place every second frame: colour 8 takes colour 9, and so on.
    ASSERT_GE(firsts.size(), 4u);
    // The first entry is the state after frame 1, when nothing has moved yet. Frame 2 brings 0x109
    // into place 8 and frame 4 brings 0x10A. Over 48 frames that makes 24 moves, three turns of
    // eight, so the palette ends as it began.
    EXPECT_EQ(firsts[0], 0x108);
    EXPECT_EQ(firsts[1], 0x109);
    EXPECT_EQ(firsts[3], 0x10A);
    // Three full turns of the eight colours; the rest untouched.
    for (u16 i = 0; i < 16; i++)
        EXPECT_EQ(colours[i], 0x100 + i) << i;
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(EffectSprites, VoidLinesWithoutTheirPaletteRotateNothing)
{
    const SpriteTemplate *t = Registered("sVoidLinesSpriteTemplate");
    ASSERT_NE(t, nullptr);
    // LoadTag is left out on purpose and the whole faded buffer is kept, so a rotation that hit
    // some other palette would show. The sprite must still live its 48 frames.
    std::vector<u16> before(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    u8 id = Make(t, {});
    Life life = RunToEnd(id);
    EXPECT_EQ(life.frames, 48);
    EXPECT_EQ(std::vector<u16>(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE), before);
}

TEST_F(EffectSprites, UproarRingBlendsItsPaletteWhenLoaded)
{
    LoadTag(10203);
    // The last two words are the colour and the strength. At 16 the blend is complete, so colours
    // 1 to 15 become exactly 0x001F, while colour 0 must keep its loaded value.
    u8 id = Make(&gUproarRingSpriteTemplate, {0, 0, 0, 0, 0x001F, 16});
    u16 *colours = FadedColours(10203);
    EXPECT_EQ(colours[0], EffectColour(10203));
    for (u16 i = 1; i < 16; i++)
        EXPECT_EQ(colours[i], 0x001F) << i;
    RunToEnd(id);
    EXPECT_EQ(gAnimVisualTaskCount, 0);

    // Without it nothing is blended.
    Prepare(false);
    // Taken after Prepare, which sets the palettes up again; a copy from before it would differ
    // for that reason alone.
    std::vector<u16> before(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    id = Make(&gUproarRingSpriteTemplate, {0, 0, 0, 0, 0x001F, 16});
    RunToEnd(id);
    EXPECT_EQ(std::vector<u16>(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE), before);
}

TEST_F(EffectSprites, GuardRingRisesFromBelowTheAttackerOrThePair)
{
    for (bool pair : {false, true})
    {
        SCOPED_TRACE(pair);
        Prepare(pair);
        Sides(0, 1);
        LoadTag(10244);
        u8 id = Make(&gGuardRingSpriteTemplate, {});
        Frame();
        s16 x, y;
        if (pair)
        {
            // With two on a side the ring is centred on the average place of the attacker's side,
            // and otherwise on the attacker's own base position.
            SetAverageBattlerPositions(0, FALSE, &x, &y);
        }
        else
        {
            x = BaseX(0), y = BaseY(0);
        }
        EXPECT_EQ(gSprites[id].x, x);
        EXPECT_EQ(gSprites[id].y, y + 40);
        Life life = RunToEnd(id);
        EXPECT_EQ(life.lastX, x);
        // The ring rises 72 in all, from 40 below the point to 32 above it. The pixel of slack is
        // for y alone, as x must not change.
        EXPECT_NEAR(life.lastY, y + 40 - 72, 1);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(EffectSprites, VibrationShakesTheTargetAndPutsItBack)
{
    const SpriteTemplate *t = Registered("sVibrateBattlerBackSpriteTemplate");
    ASSERT_NE(t, nullptr);
    // The battler's own picture is watched, because the effect's sprite is invisible and does
    // nothing but move it.
    Sprite &target = gSprites[gBattlerSpriteIds[1]];
    u8 id = Make(t, {0, 0, 9, 2});
    EXPECT_TRUE(gSprites[id].invisible);
    std::vector<int> shakes;
    RunToEnd(id, 100, [&](Sprite &, int) { shakes.push_back(target.x2); });
    ASSERT_GE(shakes.size(), 2u);
    // The last argument is the size of the shake: 2 on the first frame, then back to 0. The
    // picture must also finish at 0, or the battler would stay out of place.
    EXPECT_EQ(shakes[0], 2);
    EXPECT_EQ(shakes[1], 0);
    EXPECT_EQ(target.x2, 0);
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

// --- Through scripts ---

TEST_F(EffectSprites, EveryTemplateRunsThroughAScriptAndLeavesNothing)
{
    // A row gives the registered name, the arguments and a flag. The flag is true for the
    // soft-boiled egg alone, which does not end until word 7 is set to -1. Repeats and durations
    // are small but not 0 where a 0 would end the sprite on its first frame, as with the movement
    // waves and the hyper voice ring.
    RunThroughScripts({
        // (The air wave blades and speed dust puffs are made and counted by
        // their tasks, and run there.)
        {"sCirclingFingerSpriteTemplate", {4, 4, 8, 6, 8, 20}, false},
        {"sVibrateBattlerBackSpriteTemplate", {0, 0, 6, 2}, false},
        {"sMovingClampSpriteTemplate", {0, 0, 3, 5, 4}, false},
        {"sSmallExplosionSpriteTemplate", {0, 0, 1, 0}, false},
        {"gKinesisZapEnergySpriteTemplate", {5, 5, 1}, false},
        {"gSwordsDanceBladeSpriteTemplate", {0, 0}, false},
        {"gSonicBoomSpriteTemplate", {0, 0, 0, 0, 8}, false},
        {"gSupersonicRingSpriteTemplate", {0, 0, 0, 0, 8}, false},
        {"gScreechRingSpriteTemplate", {0, 0, 0, 0, 8}, false},
        {"gMetalSoundSpriteTemplate", {0, 0, 0, 0, 8}, false},
        {"gEggThrowSpriteTemplate", {0, 0, 4, 4, 10, 20}, false},
        {"sVoidLinesSpriteTemplate", {}, false},
        {"gCoinThrowSpriteTemplate", {0, 0, 0, 0, 0x300}, false},
        {"gFallingCoinSpriteTemplate", {}, false},
        {"gBulletSeedSpriteTemplate", {}, false},
        {"gRazorWindTornadoSpriteTemplate", {0, 0, 16, 0, 0, 8, 12}, false},
        {"gViceGripSpriteTemplate", {1}, false},
        {"gGuillotineSpriteTemplate", {0}, false},
        {"gBreathPuffSpriteTemplate", {}, false},
        {"gAngerMarkSpriteTemplate", {1, 4, -4}, false},
        {"gSnoreZSpriteTemplate", {0, 0, 10, 10, 10}, false},
        {"gExplosionSpriteTemplate", {0, 0, 1, 0}, false},
        {"gSoftBoiledEggSpriteTemplate", {0, 0, 0}, true},
        {"gThinRingExpandingSpriteTemplate", {0, 0, 0, 0}, false},
        {"gThinRingShrinkingSpriteTemplate", {0, 0, 1, 0}, false},
        {"gBlendThinRingExpandingSpriteTemplate", {0, 0, 1, 1}, false},
        {"gHyperVoiceRingSpriteTemplate", {20, 0, 0, 0, 0, 0, 1}, false},
        {"gUproarRingSpriteTemplate", {0, 0, 0, 0, 0x7FFF, 8}, false},
        {"gBellSpriteTemplate", {0, 0, 0, 0}, false},
        {"gRedHeartProjectileSpriteTemplate", {}, false},
        {"gEyeSparkleSpriteTemplate", {0, 0}, false},
        {"gFurySwipesSpriteTemplate", {0, 0, 1}, false},
        {"gMovementWavesSpriteTemplate", {1, 1, 2}, false},
        {"gGuardRingSpriteTemplate", {}, false},
        {"gWaterPulseRingSpriteTemplate", {0, 0, 12, 20}, false},
    });
}

}   // namespace
