// The effect sprites and tasks many moves share, in the animation world:
// first-frame places for attackers on either side, the weather ball's climb,
// alpha fades, blend pulses, the punch's after-images, sprite copies and the
// extra creature pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_world.h"
#include "critter/critter_gfx.h"
#include "critter_pics.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// Drives the shared effect callbacks and tasks straight or through small scripts and checks the
// numbers they leave in sprites, registers and palettes. Sprite callbacks get their first run from
// FirstFrame, which fills gBattleAnimArgs and calls them by hand; tasks run inside a script that
// is either stepped a frame at a time or run to its end for a Report. The world is global state,
// so a test that loops over cases installs it again for each one, and Sides must follow Install.
// ExtraCritter builds on the same fixture and adds the pictures, palettes and backgrounds that the
// additional creature sprites load from.
class AnimEffects : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }

    void Start(const Writer &write) { StartScript("anim effects test", write); }

    void Step() { ScriptFrame(); }

    // Plays the whole script and hands back a Report of frames and leftovers. Start only sets the
    // script going, so a test that must look between frames pairs it with Step.
    static Report Run(const Writer &write) { return RunScript("anim effects test", write); }

    static int SpritesInUse()
    {
        int n = 0;
        for (const Sprite &s : gSprites)
            n += s.inUse;
        return n;
    }

    // A sprite placed at the target, as createsprite places it, whose
    // first frame runs the callback with these arguments.
    static Sprite &FirstFrame(SpriteCallback callback, std::initializer_list<s16> args)
    {
        static const OamData kOam = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 1, 0, 0, 0, 0};
        // Static because a sprite holds a pointer to its template after this function returns.
        // Each call overwrites it, so a sprite from an earlier call then points at the newer
        // contents; only fields copied at creation keep their old values.
        static SpriteTemplate t;
        t = SpriteTemplate{kBattlerTileTag, SPRITE_TAG_NONE, &kOam, gDummySpriteAnimTable, nullptr,
                           gDummySpriteAffineAnimTable, callback};
        // Clears the whole array first, so arguments a caller leaves out read as 0 and not as what
        // the last callback was given or wrote back.
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        s16 i = 0;
        for (s16 a : args)
            gBattleAnimArgs[i++] = a;
        u8 id = CreateSprite(&t, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2),
                             GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET), 3);
        // Runs the callback once by hand, without the sprite pass. The returned sprite therefore
        // shows the state after exactly one run, and a callback that chains to another has stored
        // the next one but not run it.
        gSprites[id].callback(&gSprites[id]);
        return gSprites[id];
    }
};

s16 X2(u8 b)
{
    return GetBattlerSpriteCoord(b, BATTLER_COORD_X_2);
}
// The height with the picture's offset taken in. Plain BATTLER_COORD_Y is a different coordinate,
// and the test below needs both to tell the two target modes apart.
s16 Y3(u8 b)
{
    return GetBattlerSpriteCoord(b, BATTLER_COORD_Y_PIC_OFFSET);
}

TEST_F(AnimEffects, CallbacksPlaceTheirSpritesForAnAttackerOnEitherSide)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Install();
        Sides(attacker, attacker ^ 1);
        const u8 target = attacker ^ 1;
        // Horizontal offsets mirror with the attacker's side: an offset of 10 is +10 for attacker
        // 0 and -10 for attacker 1. Vertical offsets do not change sign.
        const s16 sign = attacker == 0 ? 1 : -1;

        // Arguments three and four are the offset from the target, the fifth is the duration. For
        // attacker 1 the end point is X2(0) - 10 and Y3(0) + 5, reached in 12 steps, while the
        // sprite itself still stands at the attacker.
        Sprite &line = FirstFrame(TranslateAnimSpriteToTargetCritterLocation, {0, 0, 10, 5, 12, 0});
        EXPECT_EQ(line.data[0], 12);
        EXPECT_EQ(line.data[2], X2(target) + sign * 10);
        EXPECT_EQ(line.data[4], Y3(target) + 5);
        EXPECT_EQ(line.x, X2(attacker));
        EXPECT_EQ(line.callback, StartAnimLinearTranslation);

        // With the last argument 1 the flight ends at the target's plain y, not at the y that
        // includes the picture's offset.
        Sprite &low = FirstFrame(TranslateAnimSpriteToTargetCritterLocation, {0, 0, 0, 0, 12, 1});
        EXPECT_EQ(low.data[4], GetBattlerSpriteCoord(target, BATTLER_COORD_Y));

        Sprite &thrown = FirstFrame(AnimThrowProjectile, {0, 0, 6, -4, 20, 30});
        EXPECT_EQ(thrown.data[5], 30);
        EXPECT_EQ(thrown.x, X2(attacker));
        EXPECT_EQ(thrown.y, Y3(attacker));

        Sprite &sparkle = FirstFrame(AnimSpinningSparkle, {7, 3});
        EXPECT_EQ(sparkle.x, X2(attacker) + sign * 7);
        EXPECT_EQ(sparkle.y, Y3(attacker) + 3);
        EXPECT_EQ(sparkle.callback, RunStoredCallbackWhenAnimEnds);

        // The flip and the speed must change sides together: attacker 1 gets hFlip set and -0x100
        // in data[1], or the sprite would face one way and travel the other.
        Sprite &flipped = FirstFrame(AnimTranslateLinearAndFlicker_Flipped, {4, 2, 10, 0x100, 0x80, 2});
        EXPECT_EQ(flipped.x, X2(attacker) + sign * 4);
        EXPECT_EQ(flipped.y, Y3(attacker) + 2);
        EXPECT_EQ((bool)flipped.hFlip, attacker == 1);
        EXPECT_EQ(flipped.data[1], sign * 0x100);
        EXPECT_EQ(flipped.callback, TranslateSpriteLinearAndFlicker);

        // The two sides do not mirror here: the sideways speed is 5 for attacker 0 but -10 for
        // attacker 1, so sign cannot be used to work it out.
        Sprite &up = FirstFrame(AnimWeatherBallUp, {});
        EXPECT_EQ(up.x, X2(attacker));
        EXPECT_EQ(up.data[0], attacker == 0 ? 5 : -10);
        EXPECT_EQ(up.data[1], -40);

        // The ball starts away from its end point. The start x is 30 to the right for target 0 and
        // 30 to the left for target 1. The start y leaves the target's own height out: 8 - 20 =
        // -12 for target 0 and 8 - 80 = -72 for target 1.
        Sprite &down = FirstFrame(AnimWeatherBallDown, {0, 0, 15, 0, 6, 8});
        EXPECT_EQ(down.data[2], X2(target) + 6);
        EXPECT_EQ(down.data[4], Y3(target) + 8);
        EXPECT_EQ(down.x, X2(target) + 6 + (target == 0 ? 30 : -30));
        EXPECT_EQ(down.y, 8 + (target == 0 ? -20 : -80));

        // The sprite stands on the target, yet its offset follows the attacker's side: attacker 1
        // puts it at X2(0) - 3.
        Sprite &onTarget = FirstFrame(AnimSpriteOnCritterPos, {3, 0, 1, 1});
        EXPECT_EQ(onTarget.x, X2(target) + sign * 3);
    }
}

TEST_F(AnimEffects, TheWeatherBallClimbsOutOfSightOnItsFortySixthStep)
{
    Sprite &ball = FirstFrame(AnimWeatherBallUp, {});
    // A fixed height makes the step count independent of where the battler stands. With 80 the
    // ball is at 80 - 111 = -31 after 45 steps and would be at 80 - 113 = -33 after the next, so
    // the limit lies between those two.
    ball.y = 80;
    int steps = 0;
    s16 lastY2 = 0;
    while (ball.inUse && steps < 100)
    {
        // Read before the callback, so once the loop is over it holds the offset left by the last
        // step but one, the last at which the ball was still alive.
        lastY2 = ball.y2;
        ball.callback(&ball);
        steps++;
    }
    EXPECT_EQ(steps, 46);
    EXPECT_FALSE(ball.inUse);
    EXPECT_EQ(lastY2, -111) << "the 45th step still in sight; the 46th reaches -113";
}

TEST_F(AnimEffects, FrustrationLevelsByFriendship)
{
    struct Case
    {
        u8 friendship;
        s16 level;
    };
    // Both sides of each boundary: 30 and 31, 100 and 101, 200 and 201, with the two ends of the
    // range. Moving a threshold by one fails exactly one of these cases.
    for (const Case &c : {Case{0, 0}, Case{30, 0}, Case{31, 1}, Case{100, 1}, Case{101, 2}, Case{200, 2},
                          Case{201, 3}, Case{255, 3}})
    {
        SCOPED_TRACE(c.friendship);
        Install();
        gAnimFriendship = c.friendship;
        Report r = Run([](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_GetFrustrationPowerLevel), 5, AnimArgs{});
            AA_end(a);
        });
        // The task hands its result to the script in argument 7, where a script's own jump can
        // read it.
        EXPECT_EQ(gBattleAnimArgs[7], c.level);
        ExpectNoLeak(r);
    }
}

TEST_F(AnimEffects, AlphaFadeTakesOneCoefficientStepEachTurn)
{
    Start([](ScriptAsm *a) {
        // From eva 0 and evb 16 to eva 16 and evb 0 with no delay. One coefficient moves a turn,
        // so the fade takes 16 + 16 = 32 values.
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_AlphaFadeIn), 5, AnimArgs{0, 16, 16, 0, 0});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    std::vector<u16> alphas;
    for (int frame = 0; frame < 100 && gAnimScriptActive; frame++)
    {
        u16 before = GetGpuReg(REG_OFFSET_BLDALPHA);
        Step();
        // Frame 0 is recorded even if the register kept its value, so that alphas[0] is the first
        // frame's result. Later frames count only when something changed.
        if (GetGpuReg(REG_OFFSET_BLDALPHA) != before || frame == 0)
            alphas.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
    }
    ASSERT_EQ(alphas.size(), 32u);
    // BLDALPHA holds eva in the low byte and evb in the high one. Eva moves first, to 1 with evb
    // still 16; the next turn moves evb to 15.
    EXPECT_EQ(alphas[0], 1 | 16 << 8) << "eva first";
    EXPECT_EQ(alphas[1], 1 | 15 << 8);
    EXPECT_EQ(alphas.back(), 16);
    EXPECT_FALSE(gAnimScriptActive);

    // A delay of 2 steps every third frame.
    Install();
    Start([](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_AlphaFadeIn), 5, AnimArgs{4, 4, 6, 4, 2});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    std::vector<int> changes;
    // The task count is still 0 before the first step, because the script creates the task during
    // that step. Without the test for frame 0 the loop would end before it began.
    for (int frame = 0; frame < 100 && (frame == 0 || gAnimVisualTaskCount != 0); frame++)
    {
        u16 before = GetGpuReg(REG_OFFSET_BLDALPHA);
        Step();
        if (GetGpuReg(REG_OFFSET_BLDALPHA) != before)
            changes.push_back(frame);
    }
    // The start values on frame 0, then steps at frames 2, 5, 8: eva 5,
    // evb already at its end, eva 6.
    EXPECT_EQ(changes, (std::vector<int>{0, 2, 8}));
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 6 | 4 << 8);
}

TEST_F(AnimEffects, BlendPulsesRiseToThePeakAndFallBack)
{
    const u16 colour = 0x7FFF;
    // Colour 1 of the palette battler 1's sprite uses. Colour 0 of a sprite palette is
    // transparent, so the first one that shows is taken.
    const u16 first = OBJ_PLTT_OFFSET + 16 * gSprites[gBattlerSpriteIds[1]].oam.paletteNum + 1;
    // Starting from black makes the blend easy to work out: every channel is then simply the blend
    // colour's share, 31 * coefficient / 16.
    gPlttBufferUnfaded[first] = 0;
    Start([&](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendCritterInAndOut), 2, AnimArgs{1, (s16)colour, 4, 2, 1});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    int frames = 0;
    u16 brightest = 0;
    while ((frames == 0 || gAnimVisualTaskCount != 0) && frames < 100)
    {
        Step();
        frames++;
        // Black blended with white gives equal channels, so comparing the packed colours as plain
        // numbers does find the brightest.
        brightest = gPlttBufferFaded[first] > brightest ? gPlttBufferFaded[first] : brightest;
    }
    EXPECT_EQ(frames, 16);
    // The peak is 4 of 16, so each channel reaches 31 * 4 / 16 = 7, the fraction dropped. A larger
    // value would mean the pulse ran past its peak.
    u16 quarter = (u16)(31 * 4 / 16);
    EXPECT_EQ(brightest, quarter | quarter << 5 | quarter << 10);
    EXPECT_EQ(gPlttBufferFaded[first], 0) << "back to the colour it had";

    // No sprite for the selector or no palette with the tag: at once.
    for (Writer w : {Writer([](ScriptAsm *a) {
                         AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendCritterInAndOut), 2, AnimArgs{2, 0, 4, 2, 1});
                         AA_end(a);
                     }),
                     Writer([](ScriptAsm *a) {
                         AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendPalInAndOutByTag), 2,
                                             AnimArgs{0x4321, 0, 4, 2, 1});
                         AA_end(a);
                     })})
    {
        Install();
        Report r = Run(w);
        EXPECT_EQ(r.frames, 1);
        ExpectNoLeak(r);
    }
}

TEST_F(AnimEffects, ThePunchLeavesNineTracesAndEndsWhenTheLastFades)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Install();
        Sides(attacker, attacker ^ 1);
        Sprite &sprite = gSprites[gBattlerSpriteIds[attacker]];
        // Counted before the script starts, so that any trace still alive at the end shows as a
        // difference.
        const int base = SpritesInUse();
        Start([](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_AttackerPunchWithTrace), 2, AnimArgs{0x7FFF, 8});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        int made = 0, frames = 0, farthest = 0;
        while ((frames == 0 || gAnimVisualTaskCount != 0) && frames < 100)
        {
            Step();
            frames++;
            // A trace made this frame: semi-transparent, one frame of its
            // 8 lived.
            for (const Sprite &s : gSprites)
                made += s.inUse && s.oam.objMode == 1 && s.data[0] == 7;
            // Compares distances but keeps the signed offset, so the result also tells to which
            // side the attacker swung.
            farthest = abs(sprite.x2) > abs(farthest) ? sprite.x2 : farthest;
            if (frames == 1)
            {
                EXPECT_EQ(sprite.x2, (attacker == 0 ? 16 : -16)) << "the first shift, then the first step";
            }
        }
        EXPECT_EQ(made, 9);
        EXPECT_EQ(farthest, attacker == 0 ? 48 : -48);
        // The swing must bring the sprite's offset back to 0 itself; the battler sprite outlives
        // the task, and an offset left behind would displace it in later animations.
        EXPECT_EQ(sprite.x2, 0);
        EXPECT_EQ(SpritesInUse(), base);
        // The last trace is made on frame 9 and lives 8 frames; the task
        // sees it gone on the next.
        EXPECT_EQ(frames, 9 + 8);
        // The traces' palette is given up with the last of them. If its tag stayed, each punch
        // would use up a palette slot.
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_ATTACKER_TRACE_PAL), 0xFF);
    }

    Install();
    // Three tasks at once, sharing the blend register, the palettes and the task count, must still
    // leave nothing behind.
    ExpectNoLeak(Run([](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_AttackerPunchWithTrace), 2, AnimArgs{0x7FFF, 8});
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_AlphaFadeIn), 5, AnimArgs{0, 16, 16, 0, 0});
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendCritterInAndOut), 2, AnimArgs{1, 0x7FFF, 4, 2, 2});
        AA_waitforvisualfinish(a);
        AA_end(a);
    }));

    // Without a free palette the swing runs and no trace is made.
    Install();
    // Each new tag takes another slot until 0xFF says there is none, which leaves the punch no
    // palette for its traces.
    for (u16 tag = 0x6000; AllocSpritePalette(tag) != 0xFF; tag++)
    {
    }
    const int base = SpritesInUse();
    Start([](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_AttackerPunchWithTrace), 2, AnimArgs{0x7FFF, 8});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    int frames = 0;
    // The counter rises only when the task still runs, so a normal end leaves the number of frames
    // stepped. Reaching the cap leaves 101, which the check after the loop rejects.
    while ((frames == 0 || gAnimVisualTaskCount != 0) && frames++ < 100)
    {
        Step();
        EXPECT_EQ(SpritesInUse(), base);
    }
    EXPECT_LT(frames, 100);
    EXPECT_EQ(gSprites[gBattlerSpriteIds[0]].x2, 0);
}

TEST_F(AnimEffects, SpriteCopiesAndTheirLimits)
{
    Sprite &attacker = gSprites[gBattlerSpriteIds[0]];
    // Hiding the original shows that the clone does not take over its invisibility, while the tile
    // number is shared with it.
    attacker.invisible = TRUE;
    s16 clone = CloneBattlerSpriteWithBlend(0);
    ASSERT_GE(clone, 0);
    EXPECT_EQ(gSprites[clone].oam.objMode, 1);
    EXPECT_FALSE(gSprites[clone].invisible);
    EXPECT_EQ(gSprites[clone].oam.tileNum, attacker.oam.tileNum);
    // The clone draws from the attacker's tiles, so its removal must not release them; the tag
    // lookup that follows would otherwise fail.
    DestroySpriteWithActiveSheet(&gSprites[clone]);
    EXPECT_NE(GetSpriteTileStartByTag(kBattlerTileTag), SPRITE_TAG_NONE) << "the attacker keeps its tiles";

    u8 copy = CreateInvisibleSpriteCopy(0, gBattlerSpriteIds[0], 0);
    ASSERT_LT(copy, MAX_SPRITES);
    // Object mode 2 makes the copy part of the object window: it shapes where window effects apply
    // and is not drawn itself.
    EXPECT_EQ(gSprites[copy].oam.objMode, 2);
    EXPECT_EQ(gSprites[copy].oam.priority, 0);
    EXPECT_TRUE(gSprites[copy].usingSheet);
    EXPECT_EQ(gSprites[copy].callback, SpriteCallbackDummy);
    DestroySprite(&gSprites[copy]);

    // The two functions report failure differently: the clone returns -1, which needs a signed
    // result, and the invisible copy returns MAX_SPRITES. Callers must test for the right one
    // before indexing gSprites.
    EXPECT_EQ(CloneBattlerSpriteWithBlend(2), -1) << "no partner in a single battle";
    EXPECT_EQ(CreateInvisibleSpriteCopy(0, MAX_SPRITES, 0), MAX_SPRITES);
    std::vector<u8> filler = FillSpritePool();
    EXPECT_EQ(CloneBattlerSpriteWithBlend(0), -1);
    EXPECT_EQ(CreateInvisibleSpriteCopy(0, gBattlerSpriteIds[0], 0), MAX_SPRITES);
    FreeSprites(filler);
}

TEST_F(AnimEffects, DelayedEndingCountsDownThenFreesItsMatrix)
{
    Sprite &sprite = FirstFrame(SpriteCallbackDummy, {});
    sprite.oam.affineMode = OAM_AFFINE_NORMAL;
    sprite.oam.matrixNum = AllocOamMatrix();
    // Taken after the matrix is allocated, so a changed bitmap at the end means its bit was given
    // back.
    const u32 matrices = gOamMatrixAllocBitmap;
    sprite.data[0] = 2;
    // FirstFrame made this sprite without a script, so it was not counted. The ending takes one
    // off the count, and starting at 1 brings it to 0 and not below.
    gAnimVisualTaskCount = 1;
    // With data[0] at 2, two calls only count down and the third destroys the sprite.
    DestroyAnimSpriteAfterTimer(&sprite);
    DestroyAnimSpriteAfterTimer(&sprite);
    EXPECT_TRUE(sprite.inUse);
    DestroyAnimSpriteAfterTimer(&sprite);
    EXPECT_FALSE(sprite.inUse);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    EXPECT_NE(gOamMatrixAllocBitmap, matrices);
}

class ExtraCritter : public AnimEffects
{
protected:
    void SetUp() override
    {
        Install();
        battle_world::InstallScenePictures();
        InstallBackgrounds();
        // The picture test looks up both the tiles and the palette of template 0 under this one
        // tag, so both entries must hold it.
        sMoveEffectCritterTemplate0Tags[0] = TAG_MOVE_EFFECT_CRITTER_1;
        sMoveEffectCritterTemplate0Tags[1] = TAG_MOVE_EFFECT_CRITTER_1;
    }
};

TEST_F(ExtraCritter, ShowsThePictureInItsPaletteAtItsOffset)
{
    struct Case
    {
        bool back, shiny;
        u8 templateId;
    };
    const u16 species = battle_world::kSwift;
    for (const Case &c : {Case{false, false, 0}, Case{true, true, 1}, Case{false, true, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.back << c.shiny << (int)c.templateId);
        SetUp();
        (c.back ? gCritterBackPicCoords : gCritterFrontPicCoords)[species].y_offset = 7;
        // Whether the creature is shiny depends on personality and trainer id together: equal
        // values give the shiny palette, while id 0 with this personality gives the normal one.
        const u32 personality = 0x12345678, trainerId = c.shiny ? personality : 0;
        const u32 heap = orvane_test::LargestFreeBlock();
        u8 id = CreateAdditionalCritterSpriteForMoveAnim(species, c.back, c.templateId, 100, 50, 4, personality,
                                                         trainerId, 0, FALSE);
        ASSERT_LT(id, MAX_SPRITES);
        const Sprite &sprite = gSprites[id];
        // The picture's own offset is added to the y passed in: 50 + 7 = 57. The x is used as
        // given.
        EXPECT_EQ(sprite.y, 57);
        EXPECT_EQ(sprite.x, 100);
        const u16 tag = c.templateId == 0 ? TAG_MOVE_EFFECT_CRITTER_1 : TAG_MOVE_EFFECT_CRITTER_2;
        u16 start = GetSpriteTileStartByTag(tag);
        ASSERT_NE(start, SPRITE_TAG_NONE);
        // The tag gives a tile index, so it is scaled by the tile size to reach the picture in
        // sprite memory. ScenePicNumber takes a front flag, the opposite of c.back.
        EXPECT_EQ(orvane_test::PicNumber(SPRITE_TILES + start * SPRITE_TILE_BYTES),
                  battle_world::ScenePicNumber(species, !c.back, 0));
        u8 palette = IndexOfSpritePaletteTag(tag);
        ASSERT_NE(palette, 0xFF);
        EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + palette * 16], battle_world::SceneColour(species, c.shiny));
        EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, nullptr);
        EXPECT_EQ(orvane_test::LargestFreeBlock(), heap) << "the work buffer is gone";
    }
}

TEST_F(ExtraCritter, ASpeciesWithAnEmptyPaletteGetsNoSpriteAndLoadsNothing)
{
    const u16 species = battle_world::kSwift;
    for (bool shiny : {false, true})
    {
        SCOPED_TRACE(shiny);
        SetUp();
        (shiny ? gCritterShinyPaletteTable : gCritterPaletteTable)[species].data = 0;
        const u32 personality = 0x12345678, trainerId = shiny ? personality : 0;
        const int sprites = SpritesInUse();
        const u32 heap = orvane_test::LargestFreeBlock();
        u8 id = CreateAdditionalCritterSpriteForMoveAnim(species, FALSE, 1, 0, 0, 0, personality, trainerId, 0, FALSE);
        EXPECT_EQ(id, MAX_SPRITES);
        EXPECT_EQ(SpritesInUse(), sprites);
        // Neither tag may exist afterwards: the refusal has to come before the tiles are loaded,
        // or has to undo that load.
        EXPECT_EQ(GetSpriteTileStartByTag(TAG_MOVE_EFFECT_CRITTER_2), SPRITE_TAG_NONE);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_MOVE_EFFECT_CRITTER_2), 0xFF);
        EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, nullptr);
        EXPECT_EQ(orvane_test::LargestFreeBlock(), heap);
    }
}

TEST_F(ExtraCritter, RefusesWhatItCannotMakeAndLeavesAnOwnedBuffer)
{
    EXPECT_EQ(CreateAdditionalCritterSpriteForMoveAnim(battle_world::kSwift, FALSE, 2, 0, 0, 0, 0, 0, 0, FALSE),
              MAX_SPRITES);
    u16 *owned = (u16 *)AllocZeroed(MOVE_EFFECT_CRITTER_BUFFER_SIZE);
    // A buffer that is already set is used as it is. The function frees only one it allocated
    // itself; freeing this one would leave the owner with a dangling pointer and a second Free.
    gCritterSpritesGfxPtr->multiUseBuffer = owned;
    EXPECT_LT(CreateAdditionalCritterSpriteForMoveAnim(battle_world::kSwift, FALSE, 1, 0, 0, 0, 0, 0, 0, TRUE),
              MAX_SPRITES);
    EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, owned) << "a buffer it did not allocate stays with its owner";
    gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    Free(owned);

    // Kept aside and put back, because the tests and the code under test share this pointer.
    CritterSpritesGfx *gfx = gCritterSpritesGfxPtr;
    gCritterSpritesGfxPtr = nullptr;
    EXPECT_EQ(CreateAdditionalCritterSpriteForMoveAnim(battle_world::kSwift, FALSE, 0, 0, 0, 0, 0, 0, 0, FALSE),
              MAX_SPRITES);
    gCritterSpritesGfxPtr = gfx;

    // No heap room for the work buffer.
    std::vector<void *> blocks;
    // Takes blocks until none of 0x1000 bytes is left. Smaller gaps may remain, so this makes the
    // allocation fail only while the work buffer is at least that large.
    while (void *b = Alloc(0x1000))
        blocks.push_back(b);
    EXPECT_EQ(CreateAdditionalCritterSpriteForMoveAnim(battle_world::kSwift, FALSE, 0, 0, 0, 0, 0, 0, 0, FALSE),
              MAX_SPRITES);
    for (void *b : blocks)
        Free(b);
}

}   // namespace
