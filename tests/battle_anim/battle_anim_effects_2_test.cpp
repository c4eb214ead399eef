// The general effect sprites in the animation world: arguments the callbacks
// write back, zero repeats and durations, the guillotine's jaws, the
// soft-boiled egg's wait and blend, the seed's and coin's bounces, the void
// lines' palette rotation, the rings, the vibration, the orbits, hearts,
// angel and devil, the music notes and their palettes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim_effects_2.h"
#include "battle_scene/battler_pics.h"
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

// Fixture that gives a test a fresh animation world with the effect sprites installed. SetUp runs
// once per test, so tests that loop over cases call Prepare, or SetUp itself, again at the top of
// each pass; otherwise sprites, registers and arguments from one case could colour the next.
class EffectSprites : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(false); }

    // Static and separate from SetUp so that a test can rebuild the world mid-body and choose a
    // double battle. Install comes first because the effect sprites are added to the world it sets
    // up.
    static void Prepare(bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
    }

    // Writes the two globals and nothing else. The tests call it after Prepare and before Make, so
    // that the sides are set by the time a sprite's callback looks at them.
    static void Sides(u8 attacker, u8 target)
    {
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = target;
    }

    static u8 PaletteSlot(u16 tag) { return IndexOfSpritePaletteTag(tag); }
    // Sprite palettes follow the 16 background palettes, each 16 colours long, so slot 2 starts at
    // (2 + 16) * 16 = 288. The tag must be loaded already: a missing tag gives slot 0xFF and an
    // index of 4336, outside the buffer.
    static u16 *FadedColours(u16 tag) { return &gPlttBufferFaded[(PaletteSlot(tag) + 16) * 16]; }
};

// A template scripts reach by its registered name.
const SpriteTemplate *Registered(const char *name)
{
    const PcGameEntry *entry = PcGameEntryNamed(name);
    // A non-fatal check, because gtest's fatal ASSERT macros need a function that returns void. An
    // unknown name therefore still returns null, and callers assert on the result before they use
    // it.
    EXPECT_NE(entry, nullptr) << name;
    return entry != nullptr ? static_cast<const SpriteTemplate *>(entry->addr) : nullptr;
}

std::string Side(u8 attacker)
{
    return attacker == 0 ? " (player attacking)" : " (foe attacking)";
}

// --- Aimed projectiles, pincers and rings ---

TEST_F(EffectSprites, MirroredArgumentsStayWrittenBack)
{
    // One row is the argument list given to the sprite and the list expected in gBattleAnimArgs
    // afterwards. Player and foe rows share the same input, so the difference between their
    // results shows which arguments a callback mirrors: the sonic boom negates three of them, the
    // coin one.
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
        LoadTag(c.t->tileTag);
        u8 id = Make(c.t, c.args);
        Frame();
        // Read after a single frame, before the sprite runs on. The arguments are globals that
        // other sprites of the same animation can read, so a value negated in place is part of the
        // behaviour and not a private detail. The length of the expected list decides how many are
        // compared.
        std::vector<s16> after(gBattleAnimArgs, gBattleAnimArgs + c.after.size());
        EXPECT_EQ(after, c.after);
        RunToEnd(id);
        // Ending properly takes three things: the sprite slot is released, the visual task count
        // returns to zero and no affine matrix stays allocated. A count left above zero would keep
        // a script waiting at waitforvisualfinish.
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

// Checks starting places and lifetimes in one table. The zero-repeat and zero-duration rows matter
// most: a counter that is decremented before it is tested would run past zero and keep the sprite
// alive far beyond its single frame.
TEST_F(EffectSprites, PlacesAndLives)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        int x, y;   // after the first frame; -1000: not checked
        // Lifetime in frames; 0 means that the length is not checked, though the sprite must still
        // end.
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

// Follows each jaw through closing, shaking and opening. Jaw 0 starts 32 pixels right of and above
// the target, jaw 1 the same distance left and below, so their expected offsets are mirror images.
TEST_F(EffectSprites, GuillotineJawsCloseShakeAndOpenAgain)
{
    for (s16 jaw : {0, 1})
    {
        SCOPED_TRACE(jaw);
        Prepare(false);
        LoadTag(10138);
        u8 id = Make(&gGuillotineSpriteTemplate, {jaw});
        const s16 startX = gSprites[id].x, startY = gSprites[id].y;
        EXPECT_EQ(startX, PicX(1) + (jaw == 0 ? 32 : -32));
        EXPECT_EQ(startY, PicY(1) + (jaw == 0 ? -32 : 32));
        int shaking = 0;
        bool shookBothWays = false;
        u8 lastAnim = 0;
        Life life = RunToEnd(id, 400, [&](Sprite &s, int) {
            // The shaking phase is recognised by the callback pointer, not by frame numbers, so
            // the count stays right even if the approach takes longer. A step that is renamed or
            // merged has to be changed here too.
            if (s.callback == AnimGuillotinePincer_Step2)
            {
                shaking++;
                shookBothWays |= s.x2 == -2;
                // Held at the closed point beside the target (the line rounds).
                EXPECT_NEAR(s.x, PicX(1) + (jaw == 0 ? 16 : -16), 1);
            }
            lastAnim = s.animNum;
        });
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(shaking, 51);
        EXPECT_TRUE(shookBothWays);
        // The jaw must finish on the other jaw's animation number: 1 for jaw 0 and 0 for jaw 1.
        EXPECT_EQ(lastAnim, jaw ^ 1);
        // Back where it started.
        EXPECT_NEAR(life.lastX, startX, 1);
        EXPECT_NEAR(life.lastY, startY, 1);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The egg does not end on its own: it stays until argument 7 becomes -1. Both values of the third
// argument are run, since the blend is expected with 0 and must not appear with 1.
TEST_F(EffectSprites, SoftBoiledEggWaitsForTheSignalAndClearsItsBlend)
{
    for (s16 cracked : {0, 1})
    {
        SCOPED_TRACE(cracked);
        Prepare(false);
        LoadTag(10202);
        u8 id = Make(&gSoftBoiledEggSpriteTemplate, {0, 0, cracked});
        bool blended = false;
        // Steps frames by hand because RunToEnd is for sprites that finish by themselves. Still
        // being in use after 300 frames is what shows that the egg is really waiting.
        for (int frame = 0; frame < 300; frame++)
        {
            Frame();
            // Latched with |=, so it is enough for the register to hold the value during one frame
            // of the 300, and the later state cannot hide it.
            blended |= GetGpuReg(REG_OFFSET_BLDCNT) == 0x3F40;
        }
        ASSERT_TRUE(gSprites[id].inUse);
        EXPECT_EQ(blended, cracked == 0);
        // In the blend register the low byte weighs the first target and the high byte the second.
        // 16 << 8 is thus weight 0 for the egg and 16 of 16 for what lies behind it.
        if (cracked == 0)
        {
            // Faded all the way out.
            EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 16 << 8);
        }
        // The finishing signal that a script would send by setting argument 7. A few frames are
        // allowed for the egg to notice it, clean up and end.
        gBattleAnimArgs[7] = -1;
        for (int frame = 0; frame < 3; frame++)
            Frame();
        EXPECT_FALSE(gSprites[id].inUse);
        // Both blend registers must be back at zero, as they are shared by the whole screen and a
        // leftover value would blend whatever is drawn next.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

// Splits the seed's life at the frame where its second step first appears: 22 frames to reach the
// target and 16 of bounce, 38 in all.
TEST_F(EffectSprites, BulletSeedBouncesOnceWithItsSound)
{
    LoadTag(10006);
    u8 id = Make(&gBulletSeedSpriteTemplate, {});
    int hit = 0;
    Life life = RunToEnd(id, 200, [&](Sprite &s, int frame) {
        if (hit == 0 && s.callback == AnimBulletSeed_Step2)
        {
            hit = frame;
            EXPECT_TRUE(orvane_test::SoundEffectPlayed(kSeedBounceSong));
            EXPECT_NEAR(s.x, PicX(1), 1);
            EXPECT_NEAR(s.y, PicY(1), 1);
        }
        // Screen y grows downwards, so an offset of zero or less means that the seed never sinks
        // below the point where it struck.
        if (hit != 0)
        {
            EXPECT_LE(s.y2, 0);
        }
    });
    // 20 frames of line, its end reported, then the hand-over.
    EXPECT_EQ(hit, 22);
    EXPECT_EQ(life.frames - hit, 16);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

// Measures the bounces from outside, using nothing but the vertical offset. Each stretch between
// two returns to zero is one bounce, and its most negative offset is the height.
TEST_F(EffectSprites, FallingCoinBouncesSixteenThenEight)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(Side(attacker));
        Prepare(false);
        Sides(attacker, attacker ^ 1);
        LoadTag(10100);
        u8 id = Make(&gFallingCoinSpriteTemplate, {});
        std::vector<int> peaks;
        int low = 0;
        s16 lastX2 = 0;
        Life life = RunToEnd(id, 200, [&](Sprite &s, int) {
            // Back at ground level after being above it: the bounce is complete. The test on low
            // keeps frames spent resting at zero from being recorded as bounces of height 0.
            if (s.y2 == 0 && low != 0)
            {
                peaks.push_back(low);
                low = 0;
            }
            if (s.y2 < low)
                low = s.y2;
            lastX2 = s.x2;
        });
        // The sprite may end before a frame with offset zero is seen, which would leave the last
        // bounce unrecorded, so an open one is added here.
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
    const SpriteTemplate *t = Registered("sVoidLinesSpriteTemplate");
    ASSERT_NE(t, nullptr);
    LoadTag(10178);
    // The ramp is written after LoadTag, straight into the faded buffer. Each colour holds its own
    // index plus 0x100, so any later value tells which place it came from: 0x109 in place 8 means
    // one step of rotation.
    u16 *colours = FadedColours(10178);
    for (u16 i = 0; i < 16; i++)
        colours[i] = (u16)(0x100 + i);
    u8 id = Make(t, {});
    std::vector<u16> firsts;   // colour 8 after each frame
    Life life = RunToEnd(id, 200, [&](Sprite &, int) { firsts.push_back(colours[8]); });
    // 24 rotations, one every second frame, make 48 frames. As 24 is three times the eight
    // rotating colours, the ramp must end exactly as it began.
    EXPECT_EQ(life.frames, 48);
    // One place every second frame: colour 8 takes colour 9, and so on.
    ASSERT_GE(firsts.size(), 4u);
    EXPECT_EQ(firsts[0], 0x108);
    EXPECT_EQ(firsts[1], 0x109);
    EXPECT_EQ(firsts[3], 0x10A);
    // Three full turns of the eight colours; the rest untouched.
    for (u16 i = 0; i < 16; i++)
        EXPECT_EQ(colours[i], 0x100 + i) << i;
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

// No LoadTag here on purpose, so the palette lookup finds nothing. The sprite must still live its
// 48 frames, and comparing the whole buffer catches a write made through the 0xFF slot number that
// lands inside it.
TEST_F(EffectSprites, VoidLinesWithoutTheirPaletteRotateNothing)
{
    const SpriteTemplate *t = Registered("sVoidLinesSpriteTemplate");
    ASSERT_NE(t, nullptr);
    std::vector<u16> before(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    u8 id = Make(t, {});
    Life life = RunToEnd(id);
    EXPECT_EQ(life.frames, 48);
    EXPECT_EQ(std::vector<u16>(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE), before);
}

// Runs the ring with and without its palette. The last two arguments are the blend colour and its
// strength; at 16 the colour replaces the old one entirely, so colours 1 to 15 must equal 0x001F
// exactly. Colour 0, the transparent one, stays as loaded.
TEST_F(EffectSprites, UproarRingBlendsItsPaletteWhenLoaded)
{
    LoadTag(10203);
    u8 id = Make(&gUproarRingSpriteTemplate, {0, 0, 0, 0, 0x001F, 16});
    u16 *colours = FadedColours(10203);
    EXPECT_EQ(colours[0], EffectColour(10203));
    for (u16 i = 1; i < 16; i++)
        EXPECT_EQ(colours[i], 0x001F) << i;
    RunToEnd(id);
    EXPECT_EQ(gAnimVisualTaskCount, 0);

    // Without it nothing is blended.
    Prepare(false);
    // The world was rebuilt and the tag not loaded again, so the blend has no palette to work on
    // and the buffer must come through unchanged.
    std::vector<u16> before(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    id = Make(&gUproarRingSpriteTemplate, {0, 0, 0, 0, 0x001F, 16});
    RunToEnd(id);
    EXPECT_EQ(std::vector<u16>(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE), before);
}

// In a single battle the ring centres on the attacker, in a double battle on the average position
// of the attacker's pair. It starts 40 pixels below that point and rises 72, ending 32 above it,
// with x constant.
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
        EXPECT_NEAR(life.lastY, y + 40 - 72, 1);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The sprite is an invisible driver that moves the target's own sprite. The last argument, 2, is
// the offset seen on the first frame, and the next frame shows 0.
TEST_F(EffectSprites, VibrationShakesTheTargetAndPutsItBack)
{
    const SpriteTemplate *t = Registered("sVibrateBattlerBackSpriteTemplate");
    ASSERT_NE(t, nullptr);
    Sprite &target = gSprites[gBattlerSpriteIds[1]];
    u8 id = Make(t, {0, 0, 9, 2});
    EXPECT_TRUE(gSprites[id].invisible);
    std::vector<int> shakes;
    RunToEnd(id, 100, [&](Sprite &, int) { shakes.push_back(target.x2); });
    ASSERT_GE(shakes.size(), 2u);
    EXPECT_EQ(shakes[0], 2);
    EXPECT_EQ(shakes[1], 0);
    // The offset belongs to the battler and outlives this sprite, so a value other than zero would
    // leave the target standing out of place.
    EXPECT_EQ(target.x2, 0);
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

// --- Orbits, hearts, the angel and the devil ---

TEST_F(EffectSprites, FastOrbitGoesBehindTheAttackerForHalfATurnUntilTheSignal)
{
    LoadTag(10217);
    u8 id = Make(&gHiddenPowerOrbSpriteTemplate, {20, 0});
    const u8 own = GetBattlerSpriteSubpriority(0);
    int checked = 0;
    for (int frame = 0; frame < 150; frame++)
    {
        Frame();
        ASSERT_TRUE(gSprites[id].inUse);
        // The stored angle has already moved on by 9 when the test reads it, so one step is taken
        // back to get the angle that chose the drawing order. The mask handles the wrap: 4 - 9 =
        // -5 becomes 251 on the 256-step circle.
        s16 angle = (s16)((gSprites[id].data[1] - 9) & 0xFF);
        // 64 to 191 is 128 of the 256 steps, half a turn. A higher subpriority is drawn further
        // back, hence own + 1 for this half and own - 1 for the other.
        bool behind = angle >= 64 && angle <= 191;
        EXPECT_EQ(gSprites[id].subpriority, behind ? own + 1 : own - 1) << "angle " << angle;
        // Counts the frames spent behind, so that the test cannot pass without having met that
        // half of the orbit.
        checked += behind;
    }
    EXPECT_GT(checked, 0);
    // Its radius stays once grown and shrunk.
    s16 x2 = gSprites[id].x2;
    EXPECT_LE(x2 < 0 ? -x2 : x2, 1);
    gBattleAnimArgs[7] = -1;
    Frame();
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

// The first argument sets how long the radius grows and shrinks. With 0 or a negative count there
// is no such phase: the offsets must stay at zero, and the orb must still wait for the signal
// instead of ending or counting down through negative numbers.
TEST_F(EffectSprites, FastOrbitWithoutRadiusPhasesStaysOnTheAttackerUntilTheSignal)
{
    for (s16 phase : {0, -5})
    {
        SCOPED_TRACE(phase);
        SetUp();
        LoadTag(10217);
        u8 id = Make(&gHiddenPowerOrbSpriteTemplate, {phase, 0});
        for (int frame = 0; frame < 300; frame++)
        {
            Frame();
            ASSERT_TRUE(gSprites[id].inUse);
            ASSERT_EQ(gSprites[id].x2, 0) << frame;
            ASSERT_EQ(gSprites[id].y2, 0) << frame;
        }
        gBattleAnimArgs[7] = -1;
        Frame();
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The orb flies in a straight line, with its step taken from a 256-step circle. Angle 0 gives (0,
// 7) and leaves at the bottom; angle 64 gives (10, 0) and leaves on the right.
TEST_F(EffectSprites, ScatteredOrbsLeaveAtTheWidenedEdges)
{
    for (s16 angle : {0, 64, 128, 192, 40})
    {
        SCOPED_TRACE(angle);
        Prepare(false);
        LoadTag(10217);
        u8 id = Make(&gHiddenPowerOrbScatterSpriteTemplate, {angle});
        s16 dx = Sin(angle, 10), dy = Cos(angle, 7);
        Life life = RunToEnd(id);
        // The 240 by 160 screen widened by 16 pixels on the left, top and right, but not at the
        // bottom. Positions exactly on a limit still count as inside.
        auto outside = [](int x, int y) { return x < -16 || x > 256 || y < -16 || y > 160; };
        // The last position seen must be inside and the next step outside. Together these show
        // that the orb ends at the very step that crosses the edge, neither early nor late.
        EXPECT_FALSE(outside(life.lastX, life.lastY));
        EXPECT_TRUE(outside(life.lastX + dx, life.lastY + dy));
    }
}

// A count of 12 gives 13 frames: the frame on which the orb finds its count used up is part of its
// life.
TEST_F(EffectSprites, SpitUpOrbLivesItsCount)
{
    LoadTag(10237);
    u8 id = Make(&gSpitUpOrbSpriteTemplate, {32, 12});
    Life life = RunToEnd(id);
    EXPECT_EQ(life.frames, 13);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

// Checks the total life of each sprite and the first frame on which it is hidden, since some blink
// or start hidden. The pink heart flies for 24 frames, then stays 31 more and is first hidden on
// the 21st of those, which gives 55 and 45.
TEST_F(EffectSprites, HeartsAngelAndDevilEndOnTheirFrames)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        int life;
        int hiddenFrom;   // first frame hidden; 0: never
    } cases[] = {
        {"magenta heart", &gMagentaHeartSpriteTemplate, {0, 0}, 59, 0},
        {"red heart burst", &gRedHeartBurstSpriteTemplate, {0x100, 20}, 40, 34},
        {"pink heart", &gPinkHeartSpriteTemplate, {0x100, 20}, 24 + 31, 24 + 21},
        {"angel", &gAngelSpriteTemplate, {0, -10}, 100, 0},
        {"devil", &gDevilSpriteTemplate, {0, -10}, 90, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(false);
        LoadTag(c.t->tileTag);
        u8 id = Make(c.t, c.args);
        // The devil is already invisible when made, before the observer has run, so that counts as
        // frame 1. With 0 standing for not hidden yet, the observer then keeps the first hidden
        // frame and ignores later blinks.
        int hidden = gSprites[id].invisible ? 1 : 0;
        Life life = RunToEnd(id, 300, [&](Sprite &s, int frame) {
            if (hidden == 0 && s.invisible)
                hidden = frame;
        });
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(life.frames, c.life);
        EXPECT_EQ(hidden, c.hiddenFrom);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The speed is in 1/256 pixel, so 0x200 means 2 pixels a frame. The 96 pixels from y 160 to 64
// then take 48 frames.
TEST_F(EffectSprites, RedHeartRisesFromTheBottomAndBlinksItsLastPixels)
{
    LoadTag(10216);
    u8 id = Make(&gRedHeartRisingSpriteTemplate, {100, 0x200, 5});
    EXPECT_EQ(gSprites[id].x, 100);
    EXPECT_EQ(gSprites[id].y, 160);
    int firstHiddenY = 0;
    Life life = RunToEnd(id, 300, [&](Sprite &s, int) {
        // Zero can stand for not seen yet because the heart ends near y 64 and never gets as high
        // as 0.
        if (s.invisible && firstHiddenY == 0)
            firstHiddenY = s.y + s.y2;
        if (s.y + s.y2 > 72)
        {
            EXPECT_FALSE(s.invisible);
        }
    });
    // The first blink must fall between y 65 and 72, the last 8 pixels of the climb; the check in
    // the observer covers the part below, where the heart has to be visible.
    EXPECT_LE(firstHiddenY, 72);
    EXPECT_GT(firstHiddenY, 64);
    EXPECT_GT(life.lastY, 64);
    // Two pixels a frame from 160 to 64, after a wait of 5.
    EXPECT_EQ(life.frames, 6 + 48);
}

// --- Music notes ---

TEST_F(EffectSprites, PerishSongNoteCirclesThenBouncesFourTimes)
{
    LoadTag(10206);
    u8 id = Make(&gPerishSongMusicNoteSpriteTemplate, {100, 3, 0});
    // The note starts at the middle of the 240-pixel screen, at half the first argument minus 15,
    // here 50 - 15 = 35. The second argument picks the animation.
    EXPECT_EQ(gSprites[id].x, 120);
    EXPECT_EQ(gSprites[id].y, 100 / 2 - 15);
    EXPECT_EQ(gSprites[id].animNum, 3);
    int peaks = 0, falling = 0;
    s16 last = 0;
    bool bouncing = false;
    s16 floor = 0;
    Life life = RunToEnd(id, 600, [&](Sprite &s, int) {
        if (s.callback != AnimPerishSongMusicNote_Step2)
            return;
        // A turn is counted when the offset moves up again after at least one frame of falling.
        // Clearing the falling count makes the following rising frames part of the same turn
        // instead of new ones.
        if (bouncing && s.y2 < last && falling > 0)
            peaks++, falling = 0;
        if (bouncing && s.y2 > last)
            falling++;
        last = s.y2;
        // Taken on the first frame of the bouncing step alone, so it keeps the height at which
        // bouncing began even if the note's y changes later.
        if (!bouncing)
            floor = s.y;
        bouncing = true;
    });
    EXPECT_FALSE(gSprites[id].inUse);
    // Three bounces seen; the fourth one's start ends it.
    EXPECT_EQ(peaks, 3);
    EXPECT_GT(life.lastY - floor, 48 - 8);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

// An invisible sprite works as a timer that greys the notes' palette. Started at 100 it acts on
// frame 19 and lives 80 frames more, 99 in all.
TEST_F(EffectSprites, PerishSongTimerGreysTheNotesOnItsFrame)
{
    LoadTag(10206);
    u16 *colours = FadedColours(10206);
    const u16 original = colours[1];
    u8 id = Make(&gPerishSongMusicNote2SpriteTemplate, {100});
    EXPECT_TRUE(gSprites[id].invisible);
    int greyed = 0;
    Life life = RunToEnd(id, 300, [&](Sprite &, int frame) {
        if (greyed == 0 && colours[1] != original)
            greyed = frame;
    });
    EXPECT_EQ(greyed, 19);
    // The mean of the three 5-bit channels, rounded down and put back into each. For 0x001F that
    // is 31 / 3 = 10, which gives 0x294A.
    u16 grey = (u16)(((original & 0x1F) + ((original >> 5) & 0x1F) + ((original >> 10) & 0x1F)) / 3);
    EXPECT_EQ(colours[1], (u16)(grey << 10 | grey << 5 | grey));
    EXPECT_EQ(life.frames, 99);
}

// Starting values at or past the moment of greying must act at once and then live the usual 80
// frames. 119 is the first such value, as 100 needed 19 frames. 32767 is the largest s16, where a
// counter that simply kept adding would turn negative.
TEST_F(EffectSprites, PerishSongTimerFromOneHundredAndTwentyOnGreysAtOnceAndEnds)
{
    for (s16 early : {119, 120, 150, 199, 200, 32767})
    {
        SCOPED_TRACE(early);
        SetUp();
        LoadTag(10206);
        u16 *colours = FadedColours(10206);
        const u16 original = colours[1];
        u8 id = Make(&gPerishSongMusicNote2SpriteTemplate, {early});
        EXPECT_NE(colours[1], original) << "greyed in its first frame";
        Life life = RunToEnd(id, 200);
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(life.frames, 80);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The horizontal argument is negated for the foe and written back; the vertical one is not. 16
// steps and the ending frame make 17 frames.
TEST_F(EffectSprites, JaggedNoteDriftsInEighthsAwayFromItsBattler)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(Side(attacker));
        Prepare(false);
        Sides(attacker, attacker ^ 1);
        LoadTag(10225);
        u8 id = Make(&gJaggedMusicNoteSpriteTemplate, {0, 12, -4, 2});
        const s16 dx = attacker == 0 ? 12 : -12;
        EXPECT_EQ(gBattleAnimArgs[1], dx);
        EXPECT_EQ(gSprites[id].x, PicX(attacker) + dx);
        EXPECT_EQ(gSprites[id].oam.tileNum, GetSpriteTileStartByTag(10225) + 32);
        Life life = RunToEnd(id);
        EXPECT_EQ(life.frames, 17);
        // 16 steps of 12/8 and -4/8 of a pixel.
        EXPECT_EQ(life.lastX, ((PicX(attacker) + dx) * 8 + 16 * dx) >> 3);
        EXPECT_EQ(life.lastY, ((PicY(attacker) - 4) * 8 - 16 * 4) >> 3);
    }
}

// The sixth argument picks the shape and the seventh the palette. In these rows a shape adds 4
// tiles per number and an odd choice adds 32, so shape 3 with choice 7 starts at tile 12 + 32 =
// 44.
TEST_F(EffectSprites, HealBellNoteTakesItsShapeAndPalette)
{
    // The remaining note palettes are loaded with plain zero colours, because the test compares
    // slots and not colours. The bell's own tag is left to LoadTag below.
    for (u16 tag : kMusicNoteTags)
        if (tag != kHealBellNoteTag)
        {
            u16 colours[16] = {};
            SpritePalette pal = {colours, tag};
            LoadSpritePalette(&pal);
        }
    LoadTag(kHealBellNoteTag);
    const u16 base = GetSpriteTileStartByTag(kHealBellNoteTag);
    struct Case
    {
        s16 shape, choice;
        u16 tiles;
        u16 tag;
    } cases[] = {{0, 0, 0, 10206}, {2, 1, 8 + 32, 10206}, {1, 2, 4, 9999}, {3, 7, 12 + 32, 10072}, {0, 9, 32, 10206}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.choice);
        u8 id = Make(&gHealBellMusicNoteSpriteTemplate, {0, 0, 10, -6, 4, c.shape, c.choice});
        EXPECT_EQ(gSprites[id].oam.tileNum, base + c.tiles);
        // Choice 9 has no palette of its own in the table, so the sprite must keep the one it was
        // made with instead of taking an invalid slot.
        EXPECT_EQ(gSprites[id].oam.paletteNum, IndexOfSpritePaletteTag(c.tag));
        Life life = RunToEnd(id);
        EXPECT_EQ(life.lastX, BaseX(0) + 10);
        EXPECT_EQ(life.lastY, BaseY(0) - 6);
    }
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

// The note sits 8 pixels outside the battler's picture, to the right of battler 0 and to the left
// of battler 1, a quarter of the picture's height above its centre.
TEST_F(EffectSprites, BouncingNoteHopsBesideTheHead)
{
    const SpriteTemplate *t = Registered("sBouncingMusicNoteSpriteTemplate");
    ASSERT_NE(t, nullptr);
    for (s16 who : {0, 1})
    {
        SCOPED_TRACE(who);
        Prepare(false);
        LoadTag(10072);
        u8 id = Make(t, {who});
        u8 b = who ? 1 : 0;
        s16 x = b == 0 ? GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_RIGHT) + 8
                       : GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_LEFT) - 8;
        EXPECT_EQ(gSprites[id].x, x);
        EXPECT_EQ(gSprites[id].y, PicY(b) - GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_HEIGHT) / 4);
        int top = 0;
        // The type is named because top is an int and y2 an s16, and std::min cannot deduce one
        // type from two. The smallest offset is the highest point of the hops.
        Life life = RunToEnd(id, 200, [&](Sprite &s, int) { top = std::min<int>(top, s.y2); });
        EXPECT_EQ(top, -18);
        EXPECT_EQ(life.frames, 6 + 6 + 64);
    }
}

TEST_F(EffectSprites, MusicNotePalettesLoadThreeOfTheSetAndFreeThem)
{
    for (int owner = 0; owner < 3; owner++)   // none, a free work area, a work area in use
    {
        SCOPED_TRACE(owner);
        Prepare(false);
        LoadTag(10206);
        // Distinct values in a buffer that belongs to someone else, so that a load which wrote
        // into it would show up.
        u16 held[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        if (owner > 0)
        {
            AllocateCritterSpritesGfx();
            ASSERT_NE(gCritterSpritesGfxPtr, nullptr);
            if (owner == 2)
                gCritterSpritesGfxPtr->multiUseBuffer = held;
        }
        // Taken after the test's own allocation, so that the heap comparison at the end measures
        // what the two tasks leave behind and not the critter work area.
        const Snapshot before = Take();
        // The task is created directly and not by a script command, so the test does the counting
        // itself. The task takes the count down again when it ends, and it must be back at zero
        // below.
        gAnimVisualTaskCount++;
        u8 task = CreateTask(AnimTask_LoadMusicNotesPals, 5);
        AnimTask_LoadMusicNotesPals(task);
        EXPECT_FALSE(gTasks[task].isActive);
        const u16 tags[3] = {TAG_MUSIC_NOTE_PAL_0, TAG_MUSIC_NOTE_PAL_1, TAG_MUSIC_NOTE_PAL_2};
        for (u8 i = 0; i < 3; i++)
        {
            u8 slot = IndexOfSpritePaletteTag(tags[i]);
            // Fatal on purpose: a missing palette gives 0xFF, and the colour checks that follow
            // would then read outside the buffer.
            ASSERT_LT(slot, 16);
            for (u16 c = 0; c < 16; c++)
            {
                // The three tags hold sets 0, 2 and 4, each filled with a single colour, so one
                // value is expected for all 16 places.
                EXPECT_EQ(gPlttBufferUnfaded[(slot + 16) * 16 + c], MusicNoteColour(2 * i)) << (int)i;
            }
        }
        if (owner > 0)
        {
            // The loader must leave the shared pointer as it found it: null if the area was free,
            // the owner's buffer if it was in use.
            EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, owner == 2 ? held : nullptr);
        }
        EXPECT_EQ(held[7], 8);
        gAnimVisualTaskCount++;
        task = CreateTask(AnimTask_FreeMusicNotesPals, 5);
        AnimTask_FreeMusicNotesPals(task);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_1), 0xFF);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_2), 0xFF);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_0), 0xFF);
        EXPECT_EQ(Take().heapLargest, before.heapLargest);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        // held is local to this pass of the loop, so the pointer is cleared before the array goes
        // out of scope.
        if (owner == 2)
            gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    }
}

TEST_F(EffectSprites, MusicNotePalettesSkipASlotThatCannotBeHad)
{
    LoadTag(10206);
    // Uses up the sprite palette slots. All the work is in the condition, which allocates one
    // unused tag after another until the allocator reports 0xFF; the body stays empty.
    for (u16 tag = 0x6000; IndexOfSpritePaletteTag(tag) == 0xFF && AllocSpritePalette(tag) != 0xFF; tag++)
    {
    }
    // Copied once the slots are full, so any difference later comes from the task alone.
    std::vector<u16> before(gPlttBufferUnfaded, gPlttBufferUnfaded + PLTT_BUFFER_SIZE);
    gAnimVisualTaskCount++;
    u8 task = CreateTask(AnimTask_LoadMusicNotesPals, 5);
    AnimTask_LoadMusicNotesPals(task);
    // Only the notes' own slot changes.
    u8 slot = IndexOfSpritePaletteTag(10206);
    for (u32 i = 0; i < PLTT_BUFFER_SIZE; i++)
    {
        // The 16 colours of the slot the notes already had, for example 288 to 303 for slot 2.
        // Those may change; a write anywhere else would mean that a failed allocation was used as
        // a slot number.
        bool own = i >= (u32)(slot + 16) * 16 && i < (u32)(slot + 17) * 16;
        if (!own)
        {
            ASSERT_EQ(gPlttBufferUnfaded[i], before[i]) << i;
        }
    }
    EXPECT_EQ(gPlttBufferUnfaded[(slot + 16) * 16 + 1], MusicNoteColour(0));
}

TEST_F(EffectSprites, MusicNotePalettesWithoutHeapRoomLoadNothing)
{
    LoadTag(10206);
    // Takes the largest free block, so the task cannot get its work memory. It must then end
    // without touching the palettes.
    void *hog = Alloc(orvane_test::LargestFreeBlock());
    ASSERT_NE(hog, nullptr);
    std::vector<u16> before(gPlttBufferUnfaded, gPlttBufferUnfaded + PLTT_BUFFER_SIZE);
    gAnimVisualTaskCount++;
    u8 task = CreateTask(AnimTask_LoadMusicNotesPals, 5);
    AnimTask_LoadMusicNotesPals(task);
    EXPECT_FALSE(gTasks[task].isActive);
    EXPECT_EQ(std::vector<u16>(gPlttBufferUnfaded, gPlttBufferUnfaded + PLTT_BUFFER_SIZE), before);
    Free(hog);
    // Freeing runs although nothing was loaded, as a script would still issue it after a failed
    // load. It must cope with the absent tags and bring the count back to zero.
    gAnimVisualTaskCount++;
    task = CreateTask(AnimTask_FreeMusicNotesPals, 5);
    AnimTask_FreeMusicNotesPals(task);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

// --- Through scripts ---

TEST_F(EffectSprites, EveryTemplateRunsThroughAScriptAndLeavesNothing)
{
    struct Case
    {
        const char *name;
        std::vector<s16> args;
        bool signal;   // ends when args[7] is -1
    } cases[] = {
        // (The air wave blades and speed dust puffs are made and counted by
        // their tasks, and run there.)
        {"sCirclingFingerSpriteTemplate", {4, 4, 8, 6, 8, 20}, false},
        {"sBouncingMusicNoteSpriteTemplate", {1}, false},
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
        {"gPencilSpriteTemplate", {}, false},
        {"gSnoreZSpriteTemplate", {0, 0, 10, 10, 10}, false},
        {"gExplosionSpriteTemplate", {0, 0, 1, 0}, false},
        {"gSoftBoiledEggSpriteTemplate", {0, 0, 0}, true},
        {"gThinRingExpandingSpriteTemplate", {0, 0, 0, 0}, false},
        {"gThinRingShrinkingSpriteTemplate", {0, 0, 1, 0}, false},
        {"gBlendThinRingExpandingSpriteTemplate", {0, 0, 1, 1}, false},
        {"gHyperVoiceRingSpriteTemplate", {20, 0, 0, 0, 0, 0, 1}, false},
        {"gUproarRingSpriteTemplate", {0, 0, 0, 0, 0x7FFF, 8}, false},
        {"gBellSpriteTemplate", {0, 0, 0, 0}, false},
        {"gHealBellMusicNoteSpriteTemplate", {0, 0, 8, -8, 10, 1, 3}, false},
        {"gMagentaHeartSpriteTemplate", {}, false},
        {"gRedHeartProjectileSpriteTemplate", {}, false},
        {"gRedHeartBurstSpriteTemplate", {-0x100, 10}, false},
        {"gRedHeartRisingSpriteTemplate", {80, 0x300, 2}, false},
        {"gHiddenPowerOrbSpriteTemplate", {10, 32}, true},
        {"gHiddenPowerOrbScatterSpriteTemplate", {200}, false},
        {"gSpitUpOrbSpriteTemplate", {100, 8}, false},
        {"gEyeSparkleSpriteTemplate", {0, 0}, false},
        {"gAngelSpriteTemplate", {0, 0}, false},
        {"gPinkHeartSpriteTemplate", {0x80, 12}, false},
        {"gDevilSpriteTemplate", {0, 0}, false},
        {"gFurySwipesSpriteTemplate", {0, 0, 1}, false},
        {"gMovementWavesSpriteTemplate", {1, 1, 2}, false},
        {"gJaggedMusicNoteSpriteTemplate", {1, 8, 8, 1}, false},
        {"gPerishSongMusicNoteSpriteTemplate", {40, 1, 16}, false},
        {"gPerishSongMusicNote2SpriteTemplate", {40}, false},
        {"gGuardRingSpriteTemplate", {}, false},
        {"gWaterPulseRingSpriteTemplate", {0, 0, 12, 20}, false},
    };
    // Runs the whole table once for each attacker. The player's pass uses a single battle and the
    // foe's a double one, so two passes cover both sides and both layouts.
    for (u8 attacker : {0, 1})
        for (const Case &c : cases)
        {
            SCOPED_TRACE(c.name + Side(attacker));
            Prepare(attacker == 1);
            Sides(attacker, attacker ^ 1);
            const SpriteTemplate *t = Registered(c.name);
            ASSERT_NE(t, nullptr);
            // Some templates carry no tile tag, so a common sheet tag is used instead. The same
            // tag is loaded before the sprite and unloaded at the end.
            u16 tag = t->tileTag != 0 ? t->tileTag : kSheetTag;
            ScriptAsm *a = BeginScript("effect sprite");
            AA_loadspritegfx(a, tag);
            CreateSpriteCommand(a, t, c.args);
            // The egg and the orbiting orb wait for argument 7. The signal has to be placed before
            // waitforvisualfinish, since the script would otherwise stop there waiting for a
            // sprite that is itself waiting. The delay first gives the sprite 200 frames to run.
            if (c.signal)
            {
                AA_delay(a, 200);
                AA_setarg(a, 7, -1);
            }
            AA_waitforvisualfinish(a);
            // Unloading comes after the wait, so the tiles are not taken away while the sprite
            // still shows them.
            AA_unloadspritegfx(a, tag);
            AA_end(a);
            FinishScript();
            Report r = RunAnim(Kind::General, kScriptEntry, 900);
            // The report covers the run as a whole, so a sprite that ends but leaves something
            // allocated fails here, under the name given by the trace.
            ExpectNoLeak(r);
            EXPECT_TRUE(r.errors.empty());
            // Blend registers, the target's place and palettes are left as found.
            EXPECT_EQ(gSprites[gBattlerSpriteIds[gBattleAnimTarget]].x2, 0);
        }
}

}   // namespace
