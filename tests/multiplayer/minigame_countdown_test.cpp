// The minigames' 3-2-1 START countdown through the scene harness: its sounds,
// how long it runs, the digit's rise and drop frame by frame, the START
// halves' fall and bounces, and what it leaves behind, with authored graphics
// and with the zero-filled game data; and the steps offered one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "lz77_support.h"
#include "multiplayer/minigame_countdown.h"
#include "scene_harness.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/sound_driver.h"
#include "system/trig.h"

namespace {

constexpr u16 kTilesTag = 9;   // the jump minigame's tags
constexpr u16 kPalTag = 7;
constexpr s16 kX = 120;
constexpr s16 kY = 80;

// --- Authored graphics ---

void InstallSine()
{
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

void InstallCountdownGfx()
{
    std::vector<u8> tiles(MINIGAME_COUNTDOWN_SHEET_SIZE);
    for (size_t i = 0; i < tiles.size(); i++)
        tiles[i] = (u8)(i * 13 + 1);
    memset(sSpriteSheet_321Start, 0, sizeof(sSpriteSheet_321Start));
    ASSERT_NE(orvane_test::WriteLz77Literals(tiles.data(), (u32)tiles.size(), (u8 *)sSpriteSheet_321Start,
                                             sizeof(sSpriteSheet_321Start)),
              0u);
    for (int i = 0; i < 16; i++)
        sSpritePal_321Start[i] = (u16)(0x0421 * i);
    // A 32 x 32 digit, affine with a double-size area, and 32 x 32 halves.
    OamData numbers{};
    numbers.affineMode = OAM_AFFINE_DOUBLE;
    numbers.size = 2;
    sOamData_Numbers[0] = numbers;
    OamData start{};
    start.size = 2;
    sOamData_Start[0] = start;
    memset(sAnimCmds_Numbers, 0xFF, sizeof(sAnimCmds_Numbers));   // every command an end
    memset(sAnimCmds_Start, 0xFF, sizeof(sAnimCmds_Start));
    for (int d = 0; d < COUNTDOWN_NUMBER_ANIM_COUNT; d++)
        sAnimCmds_Numbers[d][0] = ANIM_FRAME((u32)(16 * d), 0);
    sAnimCmds_Start[COUNTDOWN_ANIM_START_LEFT][0] = ANIM_FRAME(48, 0);
    sAnimCmds_Start[COUNTDOWN_ANIM_START_RIGHT][0] = ANIM_FRAME(64, 0);
    const AffineAnimCmd end = AFFINE_ANIM_END;
    for (auto &row : sAffineAnimCmds_Numbers)
        for (AffineAnimCmd &cmd : row)
            cmd = end;
    // At rest; the squash: normal scale, then 8 frames wider and flatter;
    // the rise: 8 frames back; the wobble: 8 frames out, 8 frames back.
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_REST][0] = AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0);
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_SQUASH][0] = AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0);
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_SQUASH][1] = AFFINE_ANIM_FRAME(16, -16, 0, 8);
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_RISE][0] = AFFINE_ANIM_FRAME(-16, 16, 0, 8);
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_WOBBLE][0] = AFFINE_ANIM_FRAME(6, -6, 0, 8);
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_WOBBLE][1] = AFFINE_ANIM_FRAME(-4, 4, 0, 8);
    InstallSine();
}

void ClearCountdownGfx()
{
    memset(sSpriteSheet_321Start, 0, sizeof(sSpriteSheet_321Start));
    memset(sSpritePal_321Start, 0, sizeof(sSpritePal_321Start));
    memset(sOamData_Numbers, 0, sizeof(sOamData_Numbers));
    memset(sOamData_Start, 0, sizeof(sOamData_Start));
    memset(sAnimCmds_Numbers, 0, sizeof(sAnimCmds_Numbers));
    memset(sAnimCmds_Start, 0, sizeof(sAnimCmds_Start));
    memset(sAffineAnimCmds_Numbers, 0, sizeof(sAffineAnimCmds_Numbers));
    memset(gSineTable, 0, sizeof(gSineTable));
}

// --- The countdown in a screen ---

// What one frame showed once its main callbacks had run.
struct CountdownFrame
{
    bool running = false;
    bool sound = false;   // sound effect 50 started in this frame
    bool tilesLoaded = false;
    bool paletteLoaded = false;
    bool digitShown = false;
    s16 digitY = 0;
    bool halvesVisible = false;
    s16 leftY2 = 0;
    s16 rightY2 = 0;
    int spritesInUse = 0;
    u32 matrices = 0;
};

struct CountdownRun
{
    int frame = 0;
    bool runningBeforeFirstStep = false;
    bool loadedBeforeFirstStep = true;
    s16 digit = -1, left = -1, right = -1;
    std::vector<CountdownFrame> frames;
};
CountdownRun sRun;

void VBlankCB_Countdown()
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void CB2_Countdown()
{
    if (sRun.frame == 0)
    {
        orvane_test::ArmSoundEffect(MINIGAME_COUNTDOWN_SE);
        SetVBlankCallback(VBlankCB_Countdown);
        StartMinigameCountdown(kTilesTag, kPalTag, kX, kY, 0);
        sRun.runningBeforeFirstStep = IsMinigameCountdownRunning();
        sRun.loadedBeforeFirstStep = GetSpriteTileStartByTag(kTilesTag) != SPRITE_TAG_NONE ||
                                     IndexOfSpritePaletteTag(kPalTag) != 0xFF;
    }
    RunTasks();
    if (sRun.frame == 0)
    {
        u8 task = FindTaskIdByFunc(Task_MinigameCountdown);
        if (task != TASK_NONE)
        {
            sRun.digit = gTasks[task].data[7];
            sRun.left = gTasks[task].data[8];
            sRun.right = gTasks[task].data[9];
        }
    }
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void RecordFrame(int)
{
    CountdownFrame f;
    f.running = IsMinigameCountdownRunning();
    f.sound = orvane_test::SoundEffectPlayed(MINIGAME_COUNTDOWN_SE);
    if (f.sound)
        gMPlayInfo_SE1.songHeader = 0;
    f.tilesLoaded = GetSpriteTileStartByTag(kTilesTag) != SPRITE_TAG_NONE;
    f.paletteLoaded = IndexOfSpritePaletteTag(kPalTag) != 0xFF;
    if (sRun.digit >= 0 && sRun.digit < MAX_SPRITES && gSprites[sRun.digit].inUse)
    {
        f.digitShown = true;
        f.digitY = gSprites[sRun.digit].y;
    }
    if (sRun.left >= 0 && sRun.left < MAX_SPRITES && sRun.right >= 0 && sRun.right < MAX_SPRITES)
    {
        const Sprite &l = gSprites[sRun.left];
        const Sprite &r = gSprites[sRun.right];
        f.halvesVisible = l.inUse && r.inUse && !l.invisible && !r.invisible;
        f.leftY2 = l.y2;
        f.rightY2 = r.y2;
    }
    for (int i = 0; i < MAX_SPRITES; i++)
        f.spritesInUse += gSprites[i].inUse;
    f.matrices = gOamMatrixAllocBitmap;
    sRun.frames.push_back(f);
    sRun.frame++;
}

const CountdownRun &RunCountdown(int frames)
{
    sRun = CountdownRun{};
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_Countdown;
    scene.frames = frames;
    scene.keepPixels = false;
    scene.onFrame = RecordFrame;
    orvane_test::RunScene(scene);
    return sRun;
}

std::vector<int> SoundFrames(const CountdownRun &run)
{
    std::vector<int> at;
    for (size_t n = 0; n < run.frames.size(); n++)
        if (run.frames[n].sound)
            at.push_back((int)n);
    return at;
}

int LastRunningFrame(const CountdownRun &run)
{
    int last = -1;
    for (size_t n = 0; n < run.frames.size(); n++)
        if (run.frames[n].running)
            last = (int)n;
    return last;
}

class MinigameCountdownScene : public ::testing::Test
{
protected:
    // The countdown as it runs with no link.
    void SetUp() override
    {
        gReceivedRemoteLinkPlayers = FALSE;
        gWirelessCommType = 0;
    }
    void TearDown() override { ClearCountdownGfx(); }
};

// The schedule with the authored animations (the squash and the wobble are
// 8 and 16 frames long, plus the frame their end command is read in):
// frame 0 loads and creates; each digit's sound starts its 20 rest frames,
// the squash runs to its end, 4 frames hold, 8 frames rise 4 pixels each and,
// for three and two, 8 frames drop back while the wobble plays; so the digits
// begin at frames 1, 68 and 135, and the last one rises in frames 169-176.
constexpr int kDigitStart[3] = {1, 68, 135};
constexpr int kRiseAfterStart = 34;
constexpr int kLastDigitGone = 176;

s16 ExpectedDigitY(int frame)
{
    for (int d = 0; d < 3; d++)
    {
        int rise = kDigitStart[d] + kRiseAfterStart;
        if (frame >= rise && frame < rise + 8)
            return (s16)(kY - 4 * (frame - rise + 1));
        if (d < 2 && frame >= rise + 8 && frame < rise + 16)
            return (s16)(kY - 32 + 4 * (frame - rise - 7));
    }
    return kY;
}

TEST_F(MinigameCountdownScene, CountsThreeDigitsThenDropsAndBouncesTheStartHalves)
{
    InstallCountdownGfx();
    const CountdownRun &run = RunCountdown(260);
    ASSERT_EQ(run.frames.size(), 260u);
    ASSERT_GE(run.digit, 0);
    ASSERT_LT(run.digit, MAX_SPRITES);

    EXPECT_TRUE(run.runningBeforeFirstStep) << "running from the call on";
    EXPECT_FALSE(run.loadedBeforeFirstStep) << "nothing is loaded before the task first runs";

    // Three digits, the landing and the end of each bounce (both halves in
    // one frame each time).
    EXPECT_EQ(SoundFrames(run), (std::vector<int>{1, 68, 135, 185, 196, 204}));

    // The digit frame by frame, and the halves appearing in the frame it goes.
    for (int n = 0; n < kLastDigitGone; n++)
    {
        ASSERT_TRUE(run.frames[n].digitShown) << "frame " << n;
        EXPECT_EQ(run.frames[n].digitY, ExpectedDigitY(n)) << "frame " << n;
        EXPECT_FALSE(run.frames[n].halvesVisible) << "frame " << n;
        EXPECT_NE(run.frames[n].matrices, 0u) << "the digit holds its matrix, frame " << n;
    }
    EXPECT_FALSE(run.frames[kLastDigitGone].digitShown);
    EXPECT_TRUE(run.frames[kLastDigitGone].halvesVisible);
    EXPECT_EQ(run.frames[kLastDigitGone].matrices, 0u) << "the digit's matrix is freed with it";

    // The fall from 40 pixels up, in sixteenths: -576 at release, then
    // +65, +66, ... (arithmetic shifts round down); the landing in frame 185.
    const s16 fall[] = {-36, -32, -28, -24, -20, -16, -11, -7, -2, 0};
    for (int i = 0; i < (int)std::size(fall); i++)
    {
        EXPECT_EQ(run.frames[kLastDigitGone + i].leftY2, fall[i]) << "fall frame " << i;
        EXPECT_EQ(run.frames[kLastDigitGone + i].rightY2, fall[i]) << "fall frame " << i;
    }
    // The hops: phase 12, 24, ... 120 at a sixteenth, then 16, 32, ... 112 at
    // a thirty-second of the sine; the offset 0 between and after them.
    for (int k = 1; k <= 10; k++)
        EXPECT_EQ(run.frames[185 + k].leftY2, -(gSineTable[12 * k] >> 4)) << "first hop " << k;
    EXPECT_EQ(run.frames[196].leftY2, 0);
    for (int k = 1; k <= 7; k++)
        EXPECT_EQ(run.frames[196 + k].leftY2, -(gSineTable[16 * k] >> 5)) << "second hop " << k;
    EXPECT_EQ(run.frames[190].leftY2, -(gSineTable[60] >> 4));
    EXPECT_EQ(run.frames[190].leftY2, -15) << "the first hop rises to 15 pixels by phase 60";
    for (int n = 204; n < 246; n++)
        EXPECT_EQ(run.frames[n].leftY2, 0) << "resting, frame " << n;

    // Running through the 41 rest frames (the last in frame 245); the task
    // frees everything in the next.
    EXPECT_EQ(LastRunningFrame(run), 245);
    for (int n = 0; n <= 245; n++)
    {
        ASSERT_TRUE(run.frames[n].running) << "frame " << n;
        ASSERT_TRUE(run.frames[n].tilesLoaded) << "frame " << n;
        ASSERT_TRUE(run.frames[n].paletteLoaded) << "frame " << n;
    }
    const CountdownFrame &after = run.frames[246];
    EXPECT_FALSE(after.tilesLoaded);
    EXPECT_FALSE(after.paletteLoaded);
    EXPECT_EQ(after.spritesInUse, 0);
    EXPECT_EQ(after.matrices, 0u);
}

TEST_F(MinigameCountdownScene, ZeroFilledGameDataRunsThroughAndLeavesNothing)
{
    ClearCountdownGfx();
    const CountdownRun &run = RunCountdown(400);
    ASSERT_EQ(run.frames.size(), 400u);
    EXPECT_EQ(SoundFrames(run).size(), 6u);
    int last = LastRunningFrame(run);
    ASSERT_GT(last, 0);
    ASSERT_LT(last, 399) << "the countdown ends without affine animations to wait for";
    for (int n = 0; n <= last; n++)
        ASSERT_TRUE(run.frames[n].running) << "frame " << n;
    const CountdownFrame &after = run.frames[last + 1];
    EXPECT_FALSE(after.paletteLoaded);
    EXPECT_FALSE(after.tilesLoaded);
    EXPECT_EQ(after.spritesInUse, 0);
    EXPECT_EQ(after.matrices, 0u);
}

// --- The steps one by one ---

class MinigameCountdownSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetTasks();
        InstallCountdownGfx();
    }
    void TearDown() override { ClearCountdownGfx(); }
};

TEST_F(MinigameCountdownSteps, TheStartHalvesSitBesideThePlaceHiddenTheRightOneOnItsOwnFrames)
{
    Load321StartGfx(kTilesTag, kPalTag);
    ASSERT_NE(GetSpriteTileStartByTag(kTilesTag), SPRITE_TAG_NONE);
    u16 firstTile = GetSpriteTileStartByTag(kTilesTag);
    s16 left = -1, right = -1;
    CreateStartSprite(kTilesTag, kPalTag, kX, kY, 3, &left, &right);
    ASSERT_GE(left, 0);
    ASSERT_LT(left, MAX_SPRITES);
    ASSERT_GE(right, 0);
    ASSERT_LT(right, MAX_SPRITES);
    AnimateSprites();
    const Sprite &l = gSprites[left];
    const Sprite &r = gSprites[right];
    EXPECT_EQ(l.x, kX - 32);
    EXPECT_EQ(r.x, kX + 32);
    EXPECT_EQ(l.y, kY);
    EXPECT_EQ(l.subpriority, 3);
    EXPECT_TRUE(l.invisible);
    EXPECT_TRUE(r.invisible);
    EXPECT_EQ(l.animNum, COUNTDOWN_ANIM_START_LEFT);
    EXPECT_EQ(r.animNum, COUNTDOWN_ANIM_START_RIGHT);
    EXPECT_EQ(l.oam.tileNum, firstTile + 48);
    EXPECT_EQ(r.oam.tileNum, firstTile + 64);
    EXPECT_EQ(l.oam.paletteNum, IndexOfSpritePaletteTag(kPalTag));
}

TEST_F(MinigameCountdownSteps, StartStartGraphicReleasesOnlyTheSecondAndThirdSprites)
{
    Load321StartGfx(kTilesTag, kPalTag);
    u8 digit = CreateNumberSprite(kTilesTag, kPalTag, kX, kY, 0);
    ASSERT_LT(digit, MAX_SPRITES);
    s16 left = -1, right = -1;
    CreateStartSprite(kTilesTag, kPalTag, kX, kY, 0, &left, &right);
    EXPECT_FALSE(IsStartGraphicAnimRunning((u8)left));
    StartStartGraphic(digit, (u8)left, (u8)right);
    EXPECT_TRUE(IsStartGraphicAnimRunning((u8)left));
    EXPECT_TRUE(IsStartGraphicAnimRunning((u8)right));
    EXPECT_FALSE(IsStartGraphicAnimRunning(digit)) << "the first argument is not used";
    EXPECT_EQ(gSprites[left].y2, -40);
    EXPECT_FALSE(gSprites[left].invisible);
    EXPECT_TRUE(gSprites[digit].inUse);
    EXPECT_FALSE(IsStartGraphicAnimRunning(SPRITE_NONE));
    int frames = 0;
    while (IsStartGraphicAnimRunning((u8)left) && frames < 200)
    {
        AnimateSprites();
        frames++;
    }
    // Released with its offset at -40: 10 frames of fall to the landing, 11
    // and 8 frames of hops, 41 frames of rest.
    EXPECT_EQ(frames, 10 + 11 + 8 + 41);
    EXPECT_FALSE(IsStartGraphicAnimRunning((u8)right));
}

TEST_F(MinigameCountdownSteps, TheDigitsEndAtOnceWithoutASpriteToStep)
{
    EXPECT_FALSE(RunMinigameCountdownDigitsAnim(SPRITE_NONE));
    EXPECT_FALSE(RunMinigameCountdownDigitsAnim(0xFF));
}

}   // namespace
