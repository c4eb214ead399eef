// Slashes, hits and target markers in the animation world: the horn hit's
// clamped flight, the cutting slices' curves, the false swipes, the lock-on
// crosshair's hops, flash and hold, the sharpen sphere's ending, the
// constrict binding's repeats, and scripts that release the holders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_slashes.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "sound_support.h"
#include "system/sound_driver.h"

using namespace anim_world;
using namespace effect_probe;

namespace {

// Builds a fresh single-battle world with the effect sprites and sets who attacks whom. Tests with
// several cases call it again for each one, so no sprite, argument or count carries over. By
// default battler 0 attacks battler 1.
void Prepare(u8 attacker = 0, u8 target = 1)
{
    Install(false);
    InstallEffectSprites();
    gBattleAnimAttacker = attacker;
    gBattleAnimTarget = target;
}

// TRUE when the song started since the last call.
bool Started(u16 song)
{
    bool started = orvane_test::SoundEffectPlayed(song);
    // Cleared after the check, so a start already reported is not counted again on the next call.
    // Callers that count starts must therefore call this once per frame.
    gMPlayInfo_SE1.songHeader = 0;
    return started;
}

TEST(HornHit, FlightIsClampedAndEndsAtItsPoint)
{
    struct Case
    {
        // The flight length passed as argument 2. Lengths below 2 become 2 and lengths above 127
        // become 127, while 10 passes unchanged.
        s16 frames;
        s16 clamped;
    } cases[] = {{1, 2}, {0, 2}, {-5, 2}, {10, 10}, {200, 127}};
    for (u8 attacker : {0, 1})
        for (const Case &c : cases)
        {
            SCOPED_TRACE(std::to_string(c.frames) + (attacker ? " from the foe" : " from the player"));
            Prepare(attacker, attacker ^ 1);
            LoadTag(10020);
            u8 id = Make(&gHornHitSpriteTemplate, {6, -4, c.frames});
            // Making the sprite writes the clamped length back into the argument, so it can be
            // read here before any frame has run.
            EXPECT_EQ(gBattleAnimArgs[2], c.clamped);
            // The offsets 6 and -4 are not mirrored by side. Only the start point and the flips
            // are: the horn starts 40 pixels to the near side of this point, 20 below it for
            // attacker 0 and 20 above it for attacker 1.
            const int fx = PicX(attacker ^ 1) + 6, fy = PicY(attacker ^ 1) - 4;
            EXPECT_EQ(gSprites[id].x, attacker == 0 ? fx - 40 : fx + 40);
            EXPECT_EQ(gSprites[id].y, attacker == 0 ? fy + 20 : fy - 20);
            EXPECT_EQ((bool)gSprites[id].hFlip, attacker == 1);
            EXPECT_EQ((bool)gSprites[id].vFlip, attacker == 1);
            Life life = RunToEnd(id, 300);
            EXPECT_EQ(life.frames, c.clamped);
            EXPECT_EQ(life.lastX, fx);
            EXPECT_EQ(life.lastY, fy);
            EXPECT_EQ(gAnimVisualTaskCount, 0);
        }
}

TEST(CuttingSlice, CurvesByItsDirectionArgument)
{
    struct Case
    {
        // Direction 0 adds the x offset and stays unflipped; 1 and 2 subtract it and flip.
        // Direction 2 shares the flip of 1 but sets off left like 0, and is the one whose steps
        // grow.
        s16 direction;
        bool flipped;
        int firstStep;   // x2 after the first frame
        bool faster;     // the x steps grow
    } cases[] = {{0, false, -4, false}, {1, true, 4, false}, {2, true, -4, true}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.direction);
        Prepare();
        LoadTag(10138);
        u8 id = Make(&gCuttingSliceSpriteTemplate, {10, 2, c.direction});
        EXPECT_EQ(gSprites[id].x, BaseX(1) + (c.direction == 0 ? 10 : -10));
        EXPECT_EQ(gSprites[id].y, BaseY(1) + 2);
        EXPECT_EQ((bool)gSprites[id].hFlip, c.flipped);
        std::vector<int> xs;
        Life life = RunToEnd(id, 100, [&](Sprite &s, int) { xs.push_back(s.x2); });
        // The speed check below reads up to xs[9], so a shorter flight must stop the test here.
        ASSERT_GE(xs.size(), 10u);
        EXPECT_EQ(xs[0], c.firstStep);
        // Compares the step into the third frame with the step into the tenth. The absolute value
        // lets one test serve slices moving either way.
        int early = std::abs(xs[2] - xs[1]), late = std::abs(xs[9] - xs[8]);
        if (c.faster)
            EXPECT_GT(late, early);
        else
            EXPECT_LT(late, early);
        // Twenty frames of flight, a wait of 3 and the two hand-overs.
        EXPECT_EQ(life.frames, 20 + 3 + 2);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST(FalseSwipe, SlicesSlideAndBlinkOut)
{
    Prepare();
    LoadTag(10286);
    u8 id = Make(&gFalseSwipeSliceSpriteTemplate, {});
    EXPECT_EQ(gSprites[id].x, PicX(1) - 48);
    int shownX = 0, toggles = 0;
    bool wasHidden = false;
    RunToEnd(id, 200, [&](Sprite &s, int) {
        // Overwritten every frame, so after the run it holds the last place seen: 12 steps of 8
        // are 96, which takes the slice from 48 left of the target to 48 right of it.
        shownX = s.x + s.x2;
        // Counts changes of visibility, not hidden frames, so the 8 expected below are 4 blinks
        // off and on.
        toggles += s.invisible != wasHidden;
        wasHidden = s.invisible;
    });
    EXPECT_FALSE(gSprites[id].inUse);
    // Twelve frames at 8 pixels to the right, then it blinks in place.
    EXPECT_EQ(shownX, PicX(1) - 48 + 96);
    EXPECT_EQ(toggles, 8);

    Prepare();
    LoadTag(10286);
    id = Make(&gFalseSwipePositionedSliceSpriteTemplate, {20});
    EXPECT_EQ(gSprites[id].x, PicX(1) - 48 + 20);
    // The positioned slice differs from the plain one by its x argument, added to the same -48
    // start, and by using animation 1.
    EXPECT_EQ(gSprites[id].animNum, 1);
    Life life = RunToEnd(id, 100);
    // A toggle every second frame, ended on the ninth.
    EXPECT_EQ(life.frames, 18);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST(LockOn, HopsFlashesAndHoldsUntilReleased)
{
    Prepare();
    orvane_test::ArmSoundEffect(kLockOnHopSong);
    LoadTag(10014);
    u8 id = Make(&gLockOnTargetSpriteTemplate, {});
    const int x0 = PicX(1) - 32, y0 = PicY(1) - 32;
    EXPECT_EQ(gSprites[id].x, x0);
    // hops holds the frame numbers on which the hop song started; flash holds data[1] for each
    // frame of the flash.
    std::vector<int> hops, flash;
    int flashEnd = 0, frame = 0;
    while (frame < 200 && gSprites[id].callback != AnimLockOnTarget_Step5)
    {
        Frame();
        frame++;
        if (Started(kLockOnHopSong))
            hops.push_back(frame);
        // The frame that brings data[1] back to 0 also hands over to Step5. The second condition
        // records that last value before the loop ends.
        if (gSprites[id].callback == AnimLockOnTarget_Step4 ||
            (flash.size() > 0 && gSprites[id].callback == AnimLockOnTarget_Step5))
            flash.push_back(gSprites[id].data[1]);
        flashEnd = frame;
    }
    // Must stop the test on failure, since the lines below index hops and call back() on it.
    ASSERT_EQ(hops.size(), 4u);
    // An 8-frame move, a frame's rest and the hand-overs between hops.
    for (size_t i = 1; i < hops.size(); i++)
        EXPECT_EQ(hops[i] - hops[i - 1], hops[1] - hops[0]);
    // The hops add up to 4 pixels right and 4 up, so the crosshair rests at 28 left of and 36
    // above the target's picture position.
    EXPECT_EQ(ShownX(id), x0 + 8 - 6 + 4 - 2);
    EXPECT_EQ(ShownY(id), y0 - 4 + 6 + 2 - 8);
    // The wait before the flash (the hand-over frames counted).
    ASSERT_FALSE(flash.empty());
    EXPECT_EQ(flash.front(), 0);
    // The first entry was taken on the hand-over to Step4, before any change. What remains climbs
    // by 3 with a cap of 16, then falls by 3 with a floor of 0.
    flash.erase(flash.begin());
    EXPECT_EQ(flash, (std::vector<int>{3, 6, 9, 12, 15, 16, 13, 10, 7, 4, 1, 0}));
    // A lower bound only, because flashEnd also takes in the frames of the flash itself.
    EXPECT_GE(flashEnd - hops.back(), 8 + 10);

    // Held until the script writes -1.
    for (int i = 0; i < 30; i++)
        Frame();
    EXPECT_TRUE(gSprites[id].inUse);
    EXPECT_FALSE(gSprites[id].invisible);
    gBattleAnimArgs[7] = -1;
    Life life = RunToEnd(id, 100);
    // That is 23 frames between the release and the end, so a script has to wait for the sprite
    // after writing -1.
    EXPECT_EQ(life.frames, 1 + 7 * 3 + 1);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST(LockOn, FlashPlaysItsSongAtFullWhite)
{
    Prepare();
    orvane_test::ArmSoundEffect(kLockOnFlashSong);
    LoadTag(10014);
    u8 id = Make(&gLockOnTargetSpriteTemplate, {});
    int whiteFrames = 0, songs = 0;
    for (int frame = 0; frame < 200 && gSprites[id].callback != AnimLockOnTarget_Step5; frame++)
    {
        Frame();
        songs += Started(kLockOnFlashSong);
        // Rising by 3 from 0, the value goes 15, 16, 13, so exactly one frame shows 16.
        whiteFrames += gSprites[id].callback == AnimLockOnTarget_Step4 && gSprites[id].data[1] == 16;
    }
    EXPECT_EQ(whiteFrames, 1);
    EXPECT_EQ(songs, 1);
    // Step5 holds the sprite until this value is written; without it the run below would use up
    // its budget.
    gBattleAnimArgs[7] = -1;
    RunToEnd(id, 100);
}

TEST(LockOn, CornersCloseInOnTheTarget)
{
    struct Case
    {
        // Corners 1 to 4 end 8 pixels from the target on both axes. A corner on the right is
        // flipped horizontally and one below is flipped vertically: corner 3 ends at +8, -8 with
        // only the horizontal flip.
        s16 corner;
        int dx, dy;
        bool h, v;
    } cases[] = {{1, -8, -8, false, false}, {2, -8, 8, false, true}, {3, 8, -8, true, false}, {4, 8, 8, true, true}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.corner);
        Prepare();
        LoadTag(10014);
        u8 id = Make(&gLockOnMoveTargetSpriteTemplate, {c.corner});
        EXPECT_EQ((bool)gSprites[id].hFlip, c.h);
        EXPECT_EQ((bool)gSprites[id].vFlip, c.v);
        for (int i = 0; i < 200 && gSprites[id].callback != AnimLockOnTarget_Step5; i++)
            Frame();
        // The loop can also stop on its 200-frame limit, so reaching the hold is checked before
        // the position is.
        ASSERT_EQ(gSprites[id].callback, AnimLockOnTarget_Step5);
        // The linear move may round a pixel short.
        EXPECT_NEAR(ShownX(id), PicX(1) + c.dx, 1);
        EXPECT_NEAR(ShownY(id), PicY(1) + c.dy, 1);
        gBattleAnimArgs[7] = -1;
        RunToEnd(id, 100);
        EXPECT_FALSE(gSprites[id].inUse);
    }
}

TEST(SharpenSphere, EndsOnlyWhenAllThreeConditionsHold)
{
    Prepare();
    orvane_test::ArmSoundEffect(kSharpenBlinkSong);
    LoadTag(10185);
    u8 id = Make(&gSharpenSphereSpriteTemplate, {});
    EXPECT_EQ(gSprites[id].y, PicY(0) - 12);
    int songs = 0, lastFrame = 0;
    bool heldBefore = false;
    Life life = RunToEnd(id, 600, [&](Sprite &s, int frame) {
        songs += Started(kSharpenBlinkSong);
        // Any two of the conditions may hold while the sphere lives. All three together on a
        // living sprite mean it outstayed its ending, and the flag stays set for the check after
        // the run.
        if (s.animEnded && s.data[1] > 16 && s.invisible)
            heldBefore = true;   // it should have ended on this frame
        lastFrame = frame;
    });
    EXPECT_FALSE(heldBefore);
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_GT(life.frames, 16);
    EXPECT_GT(songs, 2);
    (void)lastFrame;
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST(ConstrictBinding, WaitsThenSqueezesItsCount)
{
    for (s16 repeats : {3, 1, 0})
    {
        SCOPED_TRACE(repeats);
        Prepare();
        LoadTag(10186);
        u8 id = Make(&gConstrictBindingSpriteTemplate, {0, 0, 1, repeats});
        for (int i = 0; i < 20; i++)
            Frame();
        EXPECT_TRUE(gSprites[id].inUse);
        // While it waits for the release, the binding's affine animation is paused, so no squeeze
        // can run early.
        EXPECT_TRUE(gSprites[id].affineAnimPaused);
        gBattleAnimArgs[7] = -1;
        int squeezes = 0;
        // Adds one for each frame on which the affine animation reads as ended. This equals the
        // number of squeezes as long as the flag shows for a single frame per squeeze.
        RunToEnd(id, 200, [&](Sprite &s, int) { squeezes += s.affineAnimEnded; });
        EXPECT_FALSE(gSprites[id].inUse);
        // Each squeeze seen ended once; a count of 0 squeezes once.
        EXPECT_EQ(squeezes, std::max<int>(repeats, 1));
        // The binding uses an affine matrix, so its end must give that back as well as lower the
        // task count.
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// A script that makes the sprite, waits, releases it with args[7] = -1 and
// waits for it.
Report RunHeld(const SpriteTemplate *t, u16 tag, const std::vector<s16> &args)
{
    ScriptAsm *a = BeginScript("held effect");
    AA_loadspritegfx(a, tag);
    CreateSpriteCommand(a, t, args);
    AA_delay(a, 100);
    // The release comes after the delay, so the sprite is exercised in its hold, and before the
    // wait, which could not finish while the sprite is still held.
    AA_setarg(a, 7, -1);
    AA_waitforvisualfinish(a);
    // Unloaded only after the wait, so the graphics stay in place for as long as the sprite is
    // drawn.
    AA_unloadspritegfx(a, tag);
    AA_end(a);
    FinishScript();
    return RunAnim(Kind::General, kScriptEntry, 600);
}

TEST(SlashesAndHits, ScriptsLeaveNothing)
{
    struct Case
    {
        const SpriteTemplate *t;
        u16 tag;
        std::vector<s16> args;
        bool held;
    } cases[] = {
        {&gLockOnTargetSpriteTemplate, 10014, {}, true},
        {&gLockOnMoveTargetSpriteTemplate, 10014, {2}, true},
        {&gConstrictBindingSpriteTemplate, 10186, {0, 0, 0, 2}, true},
        {&gSlamHitSpriteTemplate, 10056, {4, 4}, false},
        {&gVineWhipSpriteTemplate, 10287, {4, 4}, false},
        {&sSlidingHit1SpriteTemplate, 10021, {4, 4}, false},
        {&sFlickeringPunchSpriteTemplate, 10143, {0, 0, 10, 256, 128, 2, 3}, false},
        {&gAirCutterSliceSpriteTemplate, 10138, {10, 0, 0, 2}, false},
        {&gSlashSliceSpriteTemplate, 10183, {1, 0, 0}, false},
        {&gSuperFangSpriteTemplate, 10192, {}, false},
        {&gEndureEnergySpriteTemplate, 10184, {0, 0, 0, 2}, false},
        {&gSharpenSphereSpriteTemplate, 10185, {}, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.tag);
        Prepare();
        // Held sprites need the script that writes -1; the others end by themselves and run
        // through the plain one.
        Report r = c.held ? RunHeld(c.t, c.tag, c.args) : RunOne(c.t, c.tag, c.args, 600);
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
    }
}

TEST(SlashesAndHits, FlickerTakesTwoSpritesWithIt)
{
    Prepare();
    LoadTag(10014);
    u8 a = CreateSprite(&gLockOnTargetSpriteTemplate, 0, 0, 0);
    u8 b = CreateSprite(&gLockOnTargetSpriteTemplate, 0, 0, 0);
    u8 self = CreateSprite(&gLockOnTargetSpriteTemplate, 0, 0, 0);
    // Checking the last sprite made is enough: none is freed in between, so if it got a slot the
    // two before it did too.
    ASSERT_LT(self, MAX_SPRITES);
    // data[0] and data[1] name the two partners that the callback hides, shows and finally
    // destroys along with itself.
    gSprites[self].data[0] = a;
    gSprites[self].data[1] = b;
    gSprites[self].callback = UnusedFlickerAnim;
    // The partners get an idle callback, so that any change in their visibility comes from the
    // flickering sprite alone.
    gSprites[a].callback = SpriteCallbackDummy;
    gSprites[b].callback = SpriteCallbackDummy;
    // CreateSprite does not count the sprite as a visual task, but the flicker's ending takes one
    // off. Raising the count by hand lets it return to 0.
    gAnimVisualTaskCount++;
    int frames = 0;
    while (gSprites[self].inUse && frames < 100)
    {
        AnimateSprites();
        frames++;
        // On the last frame all three are gone, so the visibilities are compared only while the
        // leader is alive.
        if (gSprites[self].inUse)
        {
            EXPECT_EQ(gSprites[a].invisible, gSprites[self].invisible);
            EXPECT_EQ(gSprites[b].invisible, gSprites[self].invisible);
        }
    }
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(gSprites[a].inUse);
    EXPECT_FALSE(gSprites[b].inUse);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

}   // namespace
