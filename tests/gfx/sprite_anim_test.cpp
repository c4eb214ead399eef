// Sprite frame and affine animation: command sequences against the image,
// flips and matrix of each frame, loops, jumps, ends, pauses and seeks, and
// the anchor that keeps a point of a scaled sprite in place.
#include <gtest/gtest.h>

#include <vector>

#include "system/bios.h"
#include "gfx/sprite.h"
#include "sprite_support.h"

namespace {

#define SHEET_TAG 1
// SetUp reserves this many tiles before it loads the sheet, so first fit puts the sheet at tile
// 100. A result of 0 from a failed load can then not pass for the right start tile.
#define SHEET_START 100

// The bytes stay zero, as the tests here compare tile numbers and matrices, not pixels.
alignas(4) u8 sSheet[16 * SPRITE_TILE_BYTES];

// The matrix number 5 sets low bits that the flip test later expects to find unchanged next to the
// flip bits.
OamData PlainOam()
{
    OamData oam{};
    oam.size = 2;   // 32x32
    oam.matrixNum = 5;
    return oam;
}

OamData AffineOam()
{
    OamData oam{};
    oam.size = 2;
    oam.affineMode = OAM_AFFINE_NORMAL;
    return oam;
}

// Create refills both on each call, so with several sprites in a test they describe the one made
// last. sTemplate holds a pointer to sOam, which is why neither is a local of Create.
OamData sOam;
SpriteTemplate sTemplate;

// A sprite drawn from a sheet loaded at tile SHEET_START.
class SpriteAnim : public testing::Test
{
protected:
    // The order matters: the reset comes first, then the reserved count, then the load that
    // depends on it.
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        gReservedSpriteTileCount = SHEET_START;
        SpriteSheet sheet = {sSheet, sizeof(sSheet), SHEET_TAG};
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // wrong base tile.
        ASSERT_EQ(LoadSpriteSheet(&sheet), SHEET_START);
    }

    // Places the sprite at (120, 80), which later checks rely on: a 32x32 sprite centred there has
    // its corner at (104, 64). The template names no frame images, so an animation's image number
    // picks a tile of the loaded sheet.
    Sprite *Create(const OamData &oam, AnimTable anims, AffineAnimTable affineAnims = gDummySpriteAffineAnimTable,
                   SpriteCallback callback = SpriteCallbackDummy)
    {
        sOam = oam;
        sTemplate = SpriteTemplate{SHEET_TAG, SPRITE_TAG_NONE, &sOam, anims, nullptr, affineAnims, callback};
        u8 id = CreateSprite(&sTemplate, 120, 80, 0);
        EXPECT_NE(id, SPRITE_NONE);
        return &gSprites[id];
    }

    // Turns the sprite's tile number back into the image number of its frame command: tile 103 is
    // image 3.
    static int Image(const Sprite *sprite)
    {
        return sprite->oam.tileNum - SHEET_START;
    }
};

// --- Frame animation ---

const AnimCmd kEndOnly[] = {ANIM_END};
// The arguments are image and duration. Durations 0 and 1 both last one step, so the images come
// out as 1, 2, 3 five times, then 4, which stays once the end is reached.
const AnimCmd kDurations[] = {ANIM_FRAME(1, 0), ANIM_FRAME(2, 1), ANIM_FRAME(3, 5), ANIM_FRAME(4, 1),
                              ANIM_END};
// The loop count is the number of repeats after the first pass: 2 gives three passes, 1 2 1 2 1 2,
// before image 3.
const AnimCmd kLoop[] = {ANIM_FRAME(1, 1), ANIM_FRAME(2, 1), ANIM_LOOP(2), ANIM_FRAME(3, 1), ANIM_END};
// The second loop goes back to the first command after the first loop.
const AnimCmd kTwoLoops[] = {ANIM_FRAME(1, 1), ANIM_LOOP(1), ANIM_FRAME(2, 1), ANIM_LOOP(1),
                             ANIM_END};
// The jump itself takes no step, so the pattern 1, 2, 2 repeats every three steps.
const AnimCmd kJumpBack[] = {ANIM_FRAME(1, 1), ANIM_FRAME(2, 2), ANIM_JUMP(0)};
// Target 40 lies far past the three commands here. The animation has to stop on image 2 instead of
// reading on from there.
const AnimCmd kJumpOutside[] = {ANIM_FRAME(1, 1), ANIM_FRAME(2, 1), ANIM_JUMP(40)};
// There is no closing command, so the player has to stop by the length of the sequence.
const AnimCmd kPastTheEnd[] = {ANIM_FRAME(1, 1), ANIM_FRAME(2, 1)};
// Read as a signed 16-bit value, 0xFFF0 is -16: negative like a command, but not one of them.
// Image 2 behind it must not appear.
const AnimCmd kNotACommand[] = {ANIM_FRAME(1, 1), {.word = 0xFFF0}, ANIM_FRAME(2, 1)};
// Also the frame table of most affine tests, where it keeps the image still while the matrix
// changes.
const AnimSeq kEndOnlyAnims[] = {kEndOnly};
const AnimSeq kDurationsAnims[] = {kDurations};

struct FrameAnimCase
{
    const char *name;
    AnimSeq seq;
    // A number past the table is allowed here; one case starts animation 3 of a table with one
    // entry.
    u8 animNum;                // started after creation
    // Its length also sets how many times the test steps the sprites, so extra entries at the tail
    // check that the last image stays.
    std::vector<int> images;   // after each frame's step, from the first
    bool ended;
    bool beginning;   // still in the begin step at the end
};

class FrameAnims : public SpriteAnim, public testing::WithParamInterface<FrameAnimCase>
{
};

TEST_P(FrameAnims, EachFrameShowsItsImage)
{
    const FrameAnimCase &c = GetParam();
    // Static, because sTemplate is handed this table and outlives the test body.
    static AnimSeq anims[1];
    anims[0] = c.seq;
    Sprite *sprite = Create(PlainOam(), anims);
    // Create has already put the sprite on an animation, so this restarts it or, for a number
    // outside the table, asks for one that does not exist.
    StartSpriteAnim(sprite, c.animNum);
    std::vector<int> images;
    for (size_t n = 0; n < c.images.size(); n++)
    {
        AnimateSprites();
        images.push_back(Image(sprite));
    }
    EXPECT_EQ(images, c.images);
    // The two flags are read once, after the last step, so a case has to list enough images to
    // reach its end command. In the loop case image 3 comes in step 7 and the end in step 8.
    EXPECT_EQ(sprite->animEnded, c.ended);
    EXPECT_EQ(sprite->animBeginning, c.beginning);
}

const FrameAnimCase kFrameAnimCases[] = {
    {"AnEndCommandAloneNeverBegins", kEndOnly, 0, {0, 0, 0}, false, true},
    {"DurationsZeroAndOneShowOneFrameFiveShowsFive", kDurations, 0, {1, 2, 3, 3, 3, 3, 3, 4, 4, 4}, true, false},
    {"ALoopRunsItsBodyCountPlusOneTimes", kLoop, 0, {1, 2, 1, 2, 1, 2, 3, 3, 3}, true, false},
    {"ALoopGoesBackToThePreviousLoop", kTwoLoops, 0, {1, 1, 2, 2, 2}, true, false},
    {"AJumpRepeatsForever", kJumpBack, 0, {1, 2, 2, 1, 2, 2, 1, 2}, false, false},
    {"AJumpOutsideTheSequenceEndsIt", kJumpOutside, 0, {1, 2, 2, 2}, true, false},
    {"TheEndOfTheSequenceEndsIt", kPastTheEnd, 0, {1, 2, 2, 2}, true, false},
    {"ANegativeTypeThatIsNoCommandEnds", kNotACommand, 0, {1, 1, 1}, true, false},
    // Created on animation 0's first image; animation 3 is not in the table.
    {"AnAnimationPastTheTableShowsNothingNew", kDurations, 3, {1, 1, 1}, false, true},
};

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(SpriteAnim, FrameAnims, testing::ValuesIn(kFrameAnimCases),
                         [](const testing::TestParamInfo<FrameAnimCase> &info) { return std::string(info.param.name); });

// The third and fourth arguments flip the frame horizontally and vertically. The three frames
// cover horizontal, vertical and both.
const AnimCmd kFlips[] = {ANIM_FRAME(1, 1, TRUE, FALSE), ANIM_FRAME(2, 1, FALSE, TRUE),
                          ANIM_FRAME(3, 1, TRUE, TRUE), ANIM_END};
const AnimSeq kFlipAnims[] = {kFlips};

TEST_F(SpriteAnim, FrameFlipsAreTurnedByTheSpritesOwn)
{
    Sprite *sprite = Create(PlainOam(), kFlipAnims);
    sprite->hFlip = TRUE;
    // The sprite's own flip is combined by exclusive or. With its horizontal flip set, a
    // horizontal frame gives no flip, a vertical one gives both, and a frame with both keeps the
    // vertical one.
    const u32 expected[] = {0, OAM_MATRIX_HFLIP | OAM_MATRIX_VFLIP, OAM_MATRIX_VFLIP};
    for (u32 bits : expected)
    {
        AnimateSprites();
        EXPECT_EQ(sprite->oam.matrixNum, 5 | bits);   // bits 0-2 kept
    }
}

// The first frame is flipped horizontally, so a change of the sprite's own flip shows during the
// pause.
const AnimCmd kLong[] = {ANIM_FRAME(1, 4, TRUE), ANIM_FRAME(2, 1), ANIM_END};
const AnimSeq kLongAnims[] = {kLong};

TEST_F(SpriteAnim, APausedAnimationKeepsItsImageAndDelayButFollowsFlips)
{
    Sprite *sprite = Create(PlainOam(), kLongAnims);
    AnimateSprites();   // image 1 for 4 frames: 3 more
    AnimateSprites();
    sprite->animPaused = TRUE;
    for (int n = 0; n < 10; n++)
        AnimateSprites();
    EXPECT_EQ(Image(sprite), 1);
    // The first step left 3 and the second took one more. The ten paused steps must not count
    // down.
    EXPECT_EQ(sprite->animDelayCounter, 2);
    EXPECT_EQ(sprite->oam.matrixNum & OAM_MATRIX_HFLIP, OAM_MATRIX_HFLIP);
    // The frame's flip and the sprite's own now cancel out, and the paused step has to write that
    // to the OAM data.
    sprite->hFlip = TRUE;
    AnimateSprites();
    EXPECT_EQ(sprite->oam.matrixNum & OAM_MATRIX_HFLIP, 0u);
    sprite->animPaused = FALSE;
    // These two steps use up the remaining delay of 2 and still show image 1. With the two before
    // the pause that makes its four frames, so the next step shows image 2.
    AnimateSprites();
    AnimateSprites();
    EXPECT_EQ(Image(sprite), 1);
    AnimateSprites();
    EXPECT_EQ(Image(sprite), 2);
}

// The command at index 2 shows image 7, so the test can tell a seek by command index from one by
// image number.
const AnimCmd kSeek[] = {ANIM_FRAME(1, 10), ANIM_FRAME(2, 10), ANIM_FRAME(7, 4), ANIM_FRAME(3, 1),
                         ANIM_END};
const AnimSeq kSeekAnims[] = {kSeek};
// Counts the callback's calls. It is a global because the callback receives just the sprite.
int sSeekFrame;

// The count is compared before it is raised, so the seek happens once, in the fourth call.
void SeekOnFrameThree(Sprite *sprite)
{
    if (sSeekFrame++ == 3)
        SeekSpriteAnim(sprite, 2);
}

TEST_F(SpriteAnim, ASeekFromTheCallbackShowsThatFrameForItsWholeDuration)
{
    // The counter outlives the test, so a repeated run in the same process would miss the seek
    // without this.
    sSeekFrame = 0;
    Sprite *sprite = Create(PlainOam(), kSeekAnims, gDummySpriteAffineAnimTable, SeekOnFrameThree);
    std::vector<int> images;
    for (int n = 0; n < 9; n++)
    {
        AnimateSprites();
        images.push_back(Image(sprite));
    }
    // Image 1 would last ten steps, but the seek in the fourth step shows image 7 in that same
    // step, so the callback runs before the frame step. Image 7 then gets its full four steps, and
    // image 3 follows as the next command.
    EXPECT_EQ(images, (std::vector<int>{1, 1, 1, 7, 7, 7, 7, 3, 3}));
}

TEST_F(SpriteAnim, StartingAnAnimationAgainOnlyWhenItDiffers)
{
    static const AnimSeq anims[] = {kDurations, kJumpBack};
    Sprite *sprite = Create(PlainOam(), anims);
    AnimateSprites();
    AnimateSprites();
    EXPECT_EQ(Image(sprite), 2);
    // Animation 0 is the one running, so the call must not put the sprite back into its begin
    // step.
    StartSpriteAnimIfDifferent(sprite, 0);
    EXPECT_FALSE(sprite->animBeginning);
    StartSpriteAnimIfDifferent(sprite, 1);
    EXPECT_TRUE(sprite->animBeginning);
    AnimateSprites();
    EXPECT_EQ(Image(sprite), 1);
    EXPECT_EQ(sprite->animNum, 1);
}

// Loops that lead straight back into loops stop within the frame.
const AnimCmd kLoopIntoLoop[] = {ANIM_LOOP(3), ANIM_LOOP(3)};
const AnimSeq kLoopIntoLoopAnims[] = {kLoopIntoLoop};
const AffineAnimCmd kAffineLoopIntoLoop[] = {AFFINE_ANIM_LOOP(3), AFFINE_ANIM_LOOP(3)};
const AffineAnimSeq kAffineLoopIntoLoopAnims[] = {kAffineLoopIntoLoop};

// Neither sequence holds a frame, so a player that followed loops until it met one would never
// return. Coming back from the twenty steps is the real check; the flags just confirm that both
// sprites are still there.
TEST_F(SpriteAnim, LoopsIntoLoopsEndEachStep)
{
    Sprite *plain = Create(PlainOam(), kLoopIntoLoopAnims);
    Sprite *affine = Create(AffineOam(), kLoopIntoLoopAnims, kAffineLoopIntoLoopAnims);
    for (int n = 0; n < 20; n++)
        AnimateSprites();
    EXPECT_TRUE(plain->inUse);
    EXPECT_TRUE(affine->inUse);
}

// --- Affine animation ---

struct AffineValues
{
    // Scales have 8 fraction bits: 0x100 is normal size and 0x200 is double.
    s16 xScale, yScale;
    // A full turn is 0x10000, so 0x4000 is a quarter and the value wraps to 0 after four of them.
    u16 rotation;
};

// The matrix the handheld's firmware builds from scales and a rotation.
OamMatrix MatrixOf(AffineValues v)
{
    // The matrix maps screen pixels back to image pixels, so it needs the inverse of the scale:
    // 0x200 becomes 0x80, and 0x110 becomes 0xF0 as the fraction is cut. Zero is caught first,
    // since it cannot be divided by.
    auto invert = [](s16 scale) { return scale != 0 ? (s16)(0x10000 / scale) : (s16)0; };
    ObjAffineSrcData src = {invert(v.xScale), invert(v.yScale), v.rotation, 0};
    OamMatrix m;
    // One matrix is built. The last argument is the distance in bytes between its terms; 2 writes
    // the four 16-bit terms side by side, as OamMatrix holds them.
    ObjAffineSet(&src, &m, 1, 2);
    return m;
}

bool SameMatrix(const OamMatrix &a, const OamMatrix &b)
{
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

// Arguments are x scale, y scale, rotation and duration. Duration 0 sets the values, a longer one
// adds them in each step: 0x100 plus eight times 16 is 0x180.
const AffineAnimCmd kGrow[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_FRAME(16, 16, 0, 8),
                               AFFINE_ANIM_END};
// The rotation is given in 256ths of a turn, so 0x40 adds 0x4000 to the 16-bit angle. The fourth
// step takes 0xC000 to 0x10000, which wraps to 0.
const AffineAnimCmd kTurn[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_FRAME(0, 0, 0x40, 4),
                               AFFINE_ANIM_END};
// The loop with count 0 repeats nothing and marks where the later loop goes back to. Going back to
// the start would set 0x100 again; this way three passes add up to 0x130.
const AffineAnimCmd kAffineLoop[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_LOOP(0),
                                     AFFINE_ANIM_FRAME(0x10, 0x10, 0, 1), AFFINE_ANIM_LOOP(2),
                                     AFFINE_ANIM_END};
// The target skips the first command, so the x scale keeps growing by 0x20 and is not set back to
// 0x100.
const AffineAnimCmd kAffineJump[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_FRAME(0x20, 0, 0, 1),
                                     AFFINE_ANIM_JUMP(1)};
const AffineAnimCmd kAffineJumpOutside[] = {AFFINE_ANIM_FRAME(0x80, 0x80, 0, 0), AFFINE_ANIM_JUMP(9)};
const AffineAnimCmd kScaleZero[] = {AFFINE_ANIM_FRAME(0, 0x100, 0xC0, 0), AFFINE_ANIM_END};

struct AffineAnimCase
{
    const char *name;
    AffineAnimSeq seq;
    std::vector<AffineValues> frames;   // the values after each frame's step
    bool ended;
};

class AffineAnims : public SpriteAnim, public testing::WithParamInterface<AffineAnimCase>
{
};

TEST_P(AffineAnims, EachFrameBuildsItsMatrix)
{
    const AffineAnimCase &c = GetParam();
    static AffineAnimSeq anims[1];
    anims[0] = c.seq;
    // The frame table holds an end alone, so the steps change nothing but the matrix.
    Sprite *sprite = Create(AffineOam(), kEndOnlyAnims, anims);
    // The loop below reads matrix 0 directly, which is right just as long as this sprite was given
    // that one.
    ASSERT_EQ(sprite->oam.matrixNum, 0u);
    for (size_t n = 0; n < c.frames.size(); n++)
    {
        AnimateSprites();
        const OamMatrix &m = gOamMatrices[0];
        const OamMatrix want = MatrixOf(c.frames[n]);
        EXPECT_TRUE(SameMatrix(m, want)) << "frame " << n << ": " << m.a << " " << m.b << " " << m.c << " " << m.d
                                         << " instead of " << want.a << " " << want.b << " " << want.c << " "
                                         << want.d;
    }
    EXPECT_EQ(sprite->affineAnimEnded, c.ended);
}

// In the first case step 0 sets 0x100, steps 1 to 8 each add 0x10, and step 9 meets the end and
// keeps 0x180. The repeated last values in the other ended cases check the same hold.
const AffineAnimCase kAffineAnimCases[] = {
    {"GrowsBySixteenPerFrameForEightFrames",
     kGrow,
     {{0x100, 0x100, 0}, {0x110, 0x110, 0}, {0x120, 0x120, 0}, {0x130, 0x130, 0}, {0x140, 0x140, 0}, {0x150, 0x150, 0}, {0x160, 0x160, 0}, {0x170, 0x170, 0}, {0x180, 0x180, 0}, {0x180, 0x180, 0}},
     true},
    {"TurnsAFullTurnInFourFrames",
     kTurn,
     {{0x100, 0x100, 0}, {0x100, 0x100, 0x4000}, {0x100, 0x100, 0x8000}, {0x100, 0x100, 0xC000}, {0x100, 0x100, 0}, {0x100, 0x100, 0}},
     true},
    {"ALoopRepeatsTheCommandsAfterThePreviousLoop",
     kAffineLoop,
     {{0x100, 0x100, 0}, {0x110, 0x110, 0}, {0x120, 0x120, 0}, {0x130, 0x130, 0}, {0x130, 0x130, 0}},
     true},
    {"AJumpRepeatsItsTarget",
     kAffineJump,
     {{0x100, 0x100, 0}, {0x120, 0x100, 0}, {0x140, 0x100, 0}, {0x160, 0x100, 0}},
     false},
    {"AJumpOutsideTheAnimationEndsIt", kAffineJumpOutside, {{0x80, 0x80, 0}, {0x80, 0x80, 0}, {0x80, 0x80, 0}}, true},
    {"AScaleOfZeroInvertsToZero", kScaleZero, {{0, 0x100, 0xC000}, {0, 0x100, 0xC000}}, true},
};

INSTANTIATE_TEST_SUITE_P(SpriteAnim, AffineAnims, testing::ValuesIn(kAffineAnimCases),
                         [](const testing::TestParamInfo<AffineAnimCase> &info) { return std::string(info.param.name); });

const AffineAnimCmd kAffineEndOnly[] = {AFFINE_ANIM_END};
const AffineAnimCmd kSetDouble[] = {AFFINE_ANIM_FRAME(0x200, 0x200, 0, 0), AFFINE_ANIM_END};
// It adds to the scale and sets none, so its result tells which scale it started from: 0x110 from
// normal size, 0x210 from double.
const AffineAnimCmd kGrowOnce[] = {AFFINE_ANIM_FRAME(0x10, 0x10, 0, 1), AFFINE_ANIM_END};

TEST_F(SpriteAnim, ATableWhoseFirstAnimationIsAnEndNeverBegins)
{
    static const AffineAnimSeq anims[] = {kAffineEndOnly, kSetDouble};
    Sprite *sprite = Create(AffineOam(), kEndOnlyAnims, anims);
    // Animation 1 would set 0x200, but the end at the head of animation 0 keeps the whole table
    // from beginning, so the matrix stays at normal size.
    StartSpriteAffineAnim(sprite, 1);
    for (int n = 0; n < 3; n++)
        AnimateSprites();
    EXPECT_TRUE(SameMatrix(gOamMatrices[sprite->oam.matrixNum], MatrixOf({0x100, 0x100, 0})));
    EXPECT_TRUE(sprite->affineAnimBeginning);
}

TEST_F(SpriteAnim, DisabledAffineAnimationsLeaveMatricesWhileFramesGoOn)
{
    static const AffineAnimSeq anims[] = {kGrow};
    Sprite *sprite = Create(AffineOam(), kDurationsAnims, anims);
    AnimateSprites();
    AnimateSprites();
    gAffineAnimsDisabled = TRUE;
    for (int n = 0; n < 4; n++)
        AnimateSprites();
    // Two steps reached 0x110 before the switch was set. The four that follow leave the matrix
    // there, while the frames go on to the sixth step of kDurations, image 3.
    EXPECT_TRUE(SameMatrix(gOamMatrices[0], MatrixOf({0x110, 0x110, 0})));
    EXPECT_EQ(Image(sprite), 3);
    gAffineAnimsDisabled = FALSE;
    AnimateSprites();
    // The animation goes on from 0x110 where it stopped; the disabled steps are not made up for.
    EXPECT_TRUE(SameMatrix(gOamMatrices[0], MatrixOf({0x120, 0x120, 0})));
}

TEST_F(SpriteAnim, ChangingKeepsTheScaleAndStartingResetsIt)
{
    static const AffineAnimSeq anims[] = {kSetDouble, kGrowOnce};
    Sprite *sprite = Create(AffineOam(), kEndOnlyAnims, anims);
    AnimateSprites();
    ChangeSpriteAffineAnim(sprite, 1);
    AnimateSprites();
    // The change kept the 0x200 that the first step had set, and kGrowOnce added 0x10.
    EXPECT_TRUE(SameMatrix(gOamMatrices[0], MatrixOf({0x210, 0x210, 0})));
    ChangeSpriteAffineAnimIfDifferent(sprite, 1);   // the same: nothing
    EXPECT_FALSE(sprite->affineAnimBeginning);
    StartSpriteAffineAnim(sprite, 1);
    AnimateSprites();
    // Starting goes back to normal size first, so the same command now gives 0x110.
    EXPECT_TRUE(SameMatrix(gOamMatrices[0], MatrixOf({0x110, 0x110, 0})));
    StartSpriteAffineAnimIfDifferent(sprite, 0);
    AnimateSprites();
    EXPECT_TRUE(SameMatrix(gOamMatrices[0], MatrixOf({0x200, 0x200, 0})));
}

TEST_F(SpriteAnim, AffineSpritesTakeTheirOwnMatricesAndTheRestShareMatrixZero)
{
    static const AffineAnimSeq anims[] = {kSetDouble};
    Sprite *first = Create(AffineOam(), kEndOnlyAnims, anims);
    Sprite *second = Create(AffineOam(), kEndOnlyAnims, anims);
    // This sprite has an affine table too, but its OAM data is not affine.
    Sprite *plain = Create(PlainOam(), kEndOnlyAnims, anims);
    EXPECT_EQ(first->oam.matrixNum, 0u);
    EXPECT_EQ(second->oam.matrixNum, 1u);
    EXPECT_EQ(GetSpriteMatrixNum(second), 1);
    // Its matrixNum was 5 in the template, but in a flat sprite that field carries flip bits, so
    // it is not used as a matrix index.
    EXPECT_EQ(GetSpriteMatrixNum(plain), 0);
    AnimateSprites();
    EXPECT_TRUE(SameMatrix(gOamMatrices[1], MatrixOf({0x200, 0x200, 0})));
    // A sprite that is not affine runs no affine steps.
    EXPECT_TRUE(plain->affineAnimBeginning);
    // Matrix 2 would have been the next to hand out. It still has normal size, so the plain sprite
    // took none.
    EXPECT_TRUE(SameMatrix(gOamMatrices[2], MatrixOf({0x100, 0x100, 0})));
}

TEST_F(SpriteAnim, WithNoFreeMatrixASpriteIsDrawnFlatAndLeavesOtherMatricesAlone)
{
    static const AffineAnimSeq own[] = {kGrowOnce};
    static const AffineAnimSeq doubles[] = {kSetDouble};
    OamData doubleSize = AffineOam();
    doubleSize.affineMode = OAM_AFFINE_DOUBLE;
    Sprite *owner = Create(AffineOam(), kEndOnlyAnims, own);
    ASSERT_EQ(owner->oam.matrixNum, 0u);
    // One bit stands for each of the 32 matrices. Setting them makes the next affine sprite find
    // none free.
    gOamMatrixAllocBitmap = 0xFFFFFFFFu;
    Sprite *late = Create(doubleSize, kEndOnlyAnims, doubles);
    EXPECT_EQ(late->oam.affineMode, OAM_AFFINE_OFF);
    EXPECT_EQ(late->oam.matrixNum, 0u);
    // A double-size 32x32 sprite covers 64x64 pixels and would have offsets of -32. After the fall
    // back to flat they must be those of the plain size.
    EXPECT_EQ(late->centerToCornerVecX, -16) << "the offsets of a flat 32x32 sprite";
    EXPECT_EQ(late->centerToCornerVecY, -16);
    EXPECT_TRUE(SpriteAffineAnimDone(late)) << "a wait for its affine end does not hang";
    for (int n = 0; n < 3; n++)
        AnimateSprites();
    // The owner's animation gives 0x110. Steps of the late sprite, whose matrix number is also 0,
    // would have set 0x200 here.
    EXPECT_TRUE(SameMatrix(gOamMatrices[0], MatrixOf({0x110, 0x110, 0}))) << "only the owner's steps";
    // Turning the owner's matrix does not move the flat sprite.
    SetOamMatrixRotationScaling(0, 0x100, 0x100, 0x4000);
    BuildOamBuffer();
    // An entry matches by tile number and by y, 80 - 16 = 64. The search does not stop at the
    // first match, so the last one in the buffer is kept.
    const OamData *entry = nullptr;
    for (const OamData &o : gMain.oamBuffer)
        if (o.tileNum == late->oam.tileNum && o.y == (u8)(80 - 16))
            entry = &o;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->affineMode, OAM_AFFINE_OFF);
    EXPECT_EQ(entry->x, 120 - 16);
    FreeSpriteOamMatrix(late);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0xFFFFFFFFu) << "it frees no matrix it never had";
}

TEST_F(SpriteAnim, WaitsCountAnEndThatNeverComesAsDone)
{
    static const AffineAnimSeq endFirst[] = {kAffineEndOnly, kSetDouble};
    static const AffineAnimSeq grows[] = {kGrowOnce};
    static const AnimSeq durations[] = {kDurations};
    Sprite *endOnly = Create(PlainOam(), kEndOnlyAnims);
    Sprite *frames = Create(PlainOam(), durations);
    Sprite *affineEnd = Create(AffineOam(), durations, endFirst);
    Sprite *growing = Create(AffineOam(), kEndOnlyAnims, grows);
    EXPECT_FALSE(SpriteAffineAnimDone(growing));
    // Its frame table is an end alone, which counts as done, so the answer here comes from the
    // affine side. Despite the name, both sides have to be done.
    EXPECT_FALSE(SpriteAnimOrAffineAnimDone(growing)) << "it waits for its affine end";
    for (int n = 0; n < 2; n++)
        AnimateSprites();
    EXPECT_FALSE(endOnly->animEnded) << "the flag itself stays as it is";
    EXPECT_TRUE(SpriteAnimDone(endOnly));
    EXPECT_FALSE(SpriteAnimDone(frames));
    EXPECT_TRUE(SpriteAffineAnimDone(endOnly)) << "not affine";
    EXPECT_TRUE(SpriteAffineAnimDone(affineEnd));
    EXPECT_FALSE(SpriteAnimOrAffineAnimDone(affineEnd)) << "its frames still run";
    EXPECT_TRUE(SpriteAnimOrAffineAnimDone(endOnly));
    // kDurations shows its images for 1 + 1 + 5 + 1 = 8 steps and ends in the ninth. Fourteen
    // steps in total leave it well past that.
    for (int n = 0; n < 12; n++)
        AnimateSprites();
    EXPECT_TRUE(SpriteAnimDone(frames));
    EXPECT_TRUE(SpriteAffineAnimDone(growing));
    EXPECT_TRUE(SpriteAnimOrAffineAnimDone(growing));
}

// --- Anchors ---

struct AnchorCase
{
    const char *name;
    // The anchor in pixels from the top-left corner. The value 0x800 switches its axis off.
    s32 x, y;
    s16 a, d;     // the matrix's scale terms
    s16 x2, y2;   // afterwards; the sprite starts with 77, 88
};

class Anchors : public SpriteAnim, public testing::WithParamInterface<AnchorCase>
{
};

// A 32x32 sprite: the anchor point, from its top-left corner, stays where
// it was when the matrix scales the sprite about its centre.
TEST_P(Anchors, TheAnchorPointStaysInPlace)
{
    const AnchorCase &c = GetParam();
    Sprite *sprite = Create(AffineOam(), kEndOnlyAnims);
    // The other two terms are 0, so the matrix scales without turning. Its terms are inverses:
    // 0x80 draws at double size, 0x200 at half.
    SetOamMatrix(sprite->oam.matrixNum, (u16)c.a, 0, 0, (u16)c.d);
    // No case computes 77 or 88 as an offset, so finding one afterwards means that the axis was
    // left alone.
    sprite->x2 = 77;
    sprite->y2 = 88;
    UpdateSpriteMatrixAnchorPos(sprite, c.x, c.y);
    EXPECT_EQ(sprite->x2, c.x2);
    EXPECT_EQ(sprite->y2, c.y2);
}

// At double size the left edge, 16 pixels from the centre, moves out to 32, so x2 is 16 to bring
// it back. At half size it moves in to 8, so x2 is -8, and the bottom edge needs 8.
const AnchorCase kAnchorCases[] = {
    {"NormalSizeMovesNothing", 0, 32, 0x100, 0x100, 0, 0},
    {"DoubleSizeAboutTheCentre", 16, 16, 0x80, 0x80, 0, 0},
    {"DoubleSizeAboutTheLeftAndTopEdges", 0, 0, 0x80, 0x80, 16, 16},
    {"DoubleSizeAboutTheRightAndBottomEdges", 32, 32, 0x80, 0x80, -16, -16},
    {"HalfSizeAboutTheLeftAndBottomEdges", 0, 32, 0x200, 0x200, -8, 8},
    {"AnAxisAt0x800IsLeftAlone", 0x800, 0, 0x80, 0x80, 77, 16},
    {"AScaleOfZeroLeavesItsAxis", 0, 0, 0, 0x80, 77, 16},
};

INSTANTIATE_TEST_SUITE_P(SpriteAnim, Anchors, testing::ValuesIn(kAnchorCases),
                         [](const testing::TestParamInfo<AnchorCase> &info) { return std::string(info.param.name); });

TEST_F(SpriteAnim, AnAnchoredSpriteIsMovedByEachAffineStep)
{
    static const AffineAnimSeq anims[] = {kSetDouble};
    Sprite *sprite = Create(AffineOam(), kEndOnlyAnims, anims);
    // The anchor is kept in the sprite's data[6] and data[7], so a callback of an anchored sprite
    // cannot use those two for itself.
    SetSpriteMatrixAnchor(sprite, 0, 0x800);
    EXPECT_EQ(sprite->data[6], 0);
    EXPECT_EQ(sprite->data[7], 0x800);
    AnimateSprites();
    // The step that sets double size moves the sprite by 16 to hold its left edge. The y axis is
    // switched off and keeps its 0.
    EXPECT_EQ(sprite->x2, 16);
    EXPECT_EQ(sprite->y2, 0);
}

}   // namespace
