// The berry-picking minigame's screen: the runners where a player sees them
// for one to five players (a shiny one in its own palette), the status
// squares' drop and their flashing, the results pages' pace, the ranked
// list's place labels, and the records window's numbers by their pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "berry_picking_world.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "link/link.h"
#include "scene_harness.h"
#include "sound_support.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"
#include "window_support.h"

namespace {

using namespace berry_picking_world;

// --- Runners on the screen ---

u8 sScenePlayers;
bool sSceneShiny[MAX_BERRY_PICK_PLAYERS];
bool sSceneSetUp;

void CB2_RunnersScene(void)
{
    if (!sSceneSetUp)
    {
        sSceneSetUp = true;
        sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
        sGame->numPlayers = sScenePlayers;
        for (u8 i = 0; i < sScenePlayers; i++)
        {
            sGame->posToPlayerId[i] = i;
            sGame->critterInfo[i].isShiny = sSceneShiny[i];
        }
        memset(sTrirunnerSpriteIds, 0, sizeof(sTrirunnerSpriteIds));
        LoadTrirunnerGfx();
        for (u8 pos = 0; pos < sScenePlayers; pos++)
            CreateTrirunnerSprite(&sGame->critterInfo[pos], pos, pos, sScenePlayers);
        SetAllTrirunnerInvisibility(FALSE);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);   // sprites on, 1D tiles, no forced blank
        SetVBlankCallback(VBlankCB_TrirunnerGame);
    }
    CB2_TrirunnerGame();
}

TEST(BerryPickingScreen, RunnersStandAtTheirPlacesAndAShinyOneHasItsOwnPalette)
{
    InstallScreenData();
    // The centre-to-corner table is game data, empty here (an earlier case may
    // have installed one): the sprite's 16 x 16 pixels start at its position.
    memset(sCenterToCornerVecTable, 0, sizeof(CenterToCornerRow) * 3);
    const std::vector<std::vector<int>> kX = {
        {120}, {96, 144}, {120, 168, 72}, {96, 144, 192, 48}, {120, 168, 216, 24, 72},
    };
    for (u8 n = 1; n <= MAX_BERRY_PICK_PLAYERS; n++)
    {
        SCOPED_TRACE(n);
        sScenePlayers = n;
        sSceneSetUp = false;
        for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
            sSceneShiny[i] = (i % 2) == 1;
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_RunnersScene, 3);
        ASSERT_EQ(shown.size(), 3u);
        const orvane_test::SceneFrame &f = shown[2];
        for (u8 pos = 0; pos < n; pos++)
        {
            SCOPED_TRACE(pos);
            int x = kX[n - 1][pos];
            u16 color = sSceneShiny[pos] ? kShinyColor : kRunnerColor;
            for (int dx = -1; dx <= 16; dx++)
                EXPECT_EQ(f.Pixel(x + dx, 136) == PcColorToPixel(color), dx >= 0 && dx < 16) << dx;
            EXPECT_EQ(GetTrirunnerXPos(pos, n), x);
        }
        EXPECT_EQ(GetTrirunnerXPos(n, n), 0) << "a place past the players";
        sGame = nullptr;   // the next run starts with a fresh heap
    }
}

// --- Status squares ---

class BerryPickingSpritesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        InstallScreenData();
        ResetSpriteData();
        FreeAllSpritePalettes();
        sStatusBar = nullptr;
        sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
        sGame->numPlayers = 1;
        LoadBerryGfx();
        CreateStatusBarSprites();
        ASSERT_NE(sStatusBar, nullptr);
    }
    void TearDown() override
    {
        FreeStatusBar();
        Free(sGame);
        sGame = nullptr;
    }
    static const Sprite &Square(u8 i) { return gSprites[sStatusBar->spriteIds[i]]; }
};

TEST_F(BerryPickingSpritesTest, StatusSquaresDropBounceOnceAndSettleTogether)
{
    InitStatusBarPos();
    int bounces[NUM_STATUS_SQUARES] = {};
    int lastBounce = 0, doneAt = -1;
    s16 prev[NUM_STATUS_SQUARES];
    for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
    {
        EXPECT_EQ(Square(i).x, 48 + 16 * i);
        EXPECT_EQ(Square(i).y, -8 * (i + 1));
        prev[i] = Square(i).y;
    }
    for (int f = 0; f < 200 && doneAt < 0; f++)
    {
        if (DoStatusBarIntro())
            doneAt = f;
        for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
        {
            s16 y = Square(i).y;
            if (y < prev[i])
            {
                EXPECT_EQ(y, -8) << "a square bounces back to -8";
                bounces[i]++;
                lastBounce = f;
            }
            else
            {
                EXPECT_LE(y - prev[i], 2);
            }
            EXPECT_LE(y, 8);
            prev[i] = y;
        }
    }
    ASSERT_GE(doneAt, 0);
    for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
    {
        EXPECT_EQ(bounces[i], 1) << (int)i;
        EXPECT_EQ(Square(i).y, 8);
    }
    // The last square falls 88 pixels, bounces, falls 16 more: 52 frames of moves.
    EXPECT_EQ(lastBounce, 43);
    EXPECT_EQ(doneAt, 52);
}

TEST_F(BerryPickingSpritesTest, GraySquaresFillFromTheRightAndTheLastYellowOnesFlash)
{
    struct Case
    {
        u8 gray;
        const char *frames;   // square 0 over 12 frames: Y yellow, R red, G gray
    } cases[] = {
        {0, "YYYYYYYYYYYY"},
        {6, "YYYYYYYYYYYY"},
        // Nine gray: the timer rises 3 a frame, is red above 10, and past 30
        // goes back to 0 with the square left as it was.
        {9, "YYYRRRRRRRRY"},
        {10, "GGGGGGGGGGGG"},
        {12, "GGGGGGGGGGGG"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.gray);
        sStatusBar->flashTimer = 0;
        std::string seen;
        for (int f = 0; f < 12; f++)
        {
            UpdateStatusBarAnim(c.gray);
            u8 a = Square(0).animNum;
            seen += a == STATUS_GRAY ? 'G' : (a == STATUS_RED ? 'R' : 'Y');
            for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
            {
                bool gray = c.gray >= NUM_STATUS_SQUARES || i >= NUM_STATUS_SQUARES - c.gray;
                EXPECT_EQ(Square(i).animNum == STATUS_GRAY, gray) << (int)i;
            }
        }
        EXPECT_EQ(seen, c.frames);
    }
    // With seven gray the three yellow squares share the timer: one red
    // square at least shows within a few frames.
    sStatusBar->flashTimer = 0;
    bool red = false;
    for (int f = 0; f < 10; f++)
    {
        UpdateStatusBarAnim(7);
        for (u8 i = 0; i < 3; i++)
            red = red || Square(i).animNum == STATUS_RED;
    }
    EXPECT_TRUE(red);
}

TEST_F(BerryPickingSpritesTest, BerriesShowByHeightKindAndLanding)
{
    InstallBoardTables();
    memset(sBerrySpriteIds, 0, sizeof(sBerrySpriteIds));
    memset(sBerryIconSpriteIds, 0, sizeof(sBerryIconSpriteIds));
    CreateBerrySprites();
    sGame->berryColStart = 4;
    sGame->berryColEnd = 7;
    struct Case
    {
        u8 kind, height;
        bool shown;
        u8 anim;
        s16 y;
        u8 viewHeight;   // the height the view keeps
    } cases[] = {
        {1, 0, false, 0xFF, 0, 0},
        {0, 1, true, 0, 16, 1},
        {2, 9, true, 2, 144, 9},
        {1, 10, true, 4, 152, 10},     // green, squished
        {BERRY_KIND_EATEN, 3, true, 6, 104, 7},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.kind << " at " << (int)c.height);
        sGame->players[0].berries.ids[5] = c.kind;
        sGame->players[0].berries.fallDist[5] = c.height;
        UpdateBerrySprites();
        const Sprite &b = gSprites[*sBerrySpriteIds[5]];
        EXPECT_EQ(b.invisible, !c.shown);
        EXPECT_EQ(b.x, 24 * 5);
        if (c.shown)
        {
            EXPECT_EQ(b.animNum, c.anim);
            EXPECT_EQ(b.y, c.y);
        }
        EXPECT_EQ(sGame->players[0].berries.fallDist[5], c.viewHeight);
    }
    FreeBerrySprites();
    EXPECT_EQ(sBerrySpriteIds[5], nullptr);
}

TEST_F(BerryPickingSpritesTest, PicksSoundOnceAndAMissShakesTheLocalRunner)
{
    struct Case
    {
        const char *what;
        bool leader;
        u8 pick;
        bool ate, missed;
        u16 song;
        bool plays, shakes;
    } cases[] = {
        {"the leader ate", true, PICK_MIDDLE, true, false, 25, true, false},
        {"the leader missed", true, PICK_LEFT, false, true, 22, true, true},
        {"a member missed", false, PICK_RIGHT, false, true, 22, true, true},
        {"no pick", true, PICK_NONE, true, true, 25, false, false},
    };
    LoadTrirunnerGfx();
    memset(sTrirunnerSpriteIds, 0, sizeof(sTrirunnerSpriteIds));
    CreateTrirunnerSprite(&sGame->critterInfo[0], 0, 0, 1);
    ASSERT_NE(sTrirunnerSpriteIds[0], nullptr);
    Sprite &runner = gSprites[*sTrirunnerSpriteIds[0]];
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        orvane_test::ArmSoundEffect(c.song);
        runner.data[0] = 0;
        sGame->playingPickSound = FALSE;
        sGame->players[0].comm = {c.pick, c.ate, c.missed};
        c.leader ? HandleSound_Leader() : HandleSound_Member();
        EXPECT_EQ(orvane_test::SoundEffectPlayed(c.song), c.plays);
        EXPECT_EQ(runner.data[0] == 1, c.shakes);
        EXPECT_EQ((bool)sGame->playingPickSound, c.plays);
        // Marked: the next frame plays nothing more.
        orvane_test::ArmSoundEffect(c.song);
        c.leader ? HandleSound_Leader() : HandleSound_Member();
        EXPECT_FALSE(orvane_test::SoundEffectPlayed(c.song));
    }
    FreeTrirunnerSprites();
}

TEST_F(BerryPickingSpritesTest, AMemberSoundsEachLandingOnceAndTheEndPlaysItsFanfareAFrameLater)
{
    InstallBoardTables();
    sGame->berryColStart = 4;
    sGame->berryColEnd = 7;
    sGame->players[0].berries.ids[5] = 2;
    sGame->players[0].berries.fallDist[5] = 10;
    orvane_test::ArmSoundEffect(69);
    HandleSound_Member();
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(69)) << "67 + the gold kind";
    orvane_test::ArmSoundEffect(69);
    HandleSound_Member();
    EXPECT_FALSE(orvane_test::SoundEffectPlayed(69)) << "once while it lies there";
    sGame->players[0].berries.fallDist[5] = 3;
    HandleSound_Member();
    sGame->players[0].berries.fallDist[5] = 10;
    orvane_test::ArmSoundEffect(69);
    HandleSound_Member();
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(69)) << "the next berry lands";

    const u8 expected[] = {0, 0, 1, 2, 2};   // before each frame; the first with nine gray
    sGame->numGraySquares = 9;
    for (u8 step : expected)
    {
        EXPECT_EQ(sGame->endSoundState, step);
        HandleSound_Leader();
        sGame->numGraySquares = 10;
    }
}

TEST(BerryPickingLoaders, ASheetWithoutItsBufferIsNotLoadedButItsPalettesAre)
{
    InstallScreenData();
    ResetSpriteData();
    FreeAllSpritePalettes();
    // A heap too small for the runner sheet's 12,288 bytes, but not for the others.
    InitHeap(gHeap, 8192);
    LoadTrirunnerGfx();
    LoadBerryGfx();
    EXPECT_EQ(GetSpriteTileStartByTag(GFXTAG_TRIRUNNER), SPRITE_TAG_NONE);
    EXPECT_NE(IndexOfSpritePaletteTag(PALTAG_TRIRUNNER), 0xFF);
    EXPECT_NE(IndexOfSpritePaletteTag(PALTAG_TRIRUNNER_SHINY), 0xFF);
    EXPECT_NE(GetSpriteTileStartByTag(GFXTAG_BERRIES), SPRITE_TAG_NONE);
    EXPECT_NE(GetSpriteTileStartByTag(GFXTAG_STATUS), SPRITE_TAG_NONE);
    EXPECT_NE(GetSpriteTileStartByTag(GFXTAG_CLOUD), SPRITE_TAG_NONE);
    InitHeap(gHeap, HEAP_SIZE);
}

// --- Windows ---

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0,
                           .priority = 0, .baseTile = 0};
const WindowTemplate kNoWindows[] = {DUMMY_WIN_TEMPLATE};

// The inked pixels (anything but colour 1) of a window row from x0 up to x1.
int InkBetween(u8 windowId, int y, int x0, int x1)
{
    int ink = 0;
    for (int x = x0; x < x1; x++)
        ink += orvane_test::WindowPixel(windowId, x, y) != 1;
    return ink;
}

// The last inked x of a window row, -1 for none.
int LastInk(u8 windowId, int y, int width)
{
    for (int x = width - 1; x >= 0; x--)
        if (orvane_test::WindowPixel(windowId, x, y) != 1)
            return x;
    return -1;
}

class BerryPickingWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetDisplayEngine();
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kNoWindows, 0));
        DeactivateAllTextPrinters();
        InstallBoardTables();
        InstallScreenData();
        InstallBlockGlyphs();
        ResetTasks();
        ResetSpriteData();
        gSaveBlock2Ptr = &gSaveBlock2;
        gReceivedRemoteLinkPlayers = FALSE;
        sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
        ASSERT_NE(sGame, nullptr);
        for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        {
            memset(sGame->players[i].name, EOS, sizeof(sGame->players[i].name));
            sGame->players[i].name[0] = (u8)(0xBB + i);
        }
        sGfx = &sGame->gfx;
        memset(sGfx->windowIds, WINDOW_NONE, sizeof(sGfx->windowIds));
        sGfx->taskId = TASK_NONE;
        memset(&gMain, 0, sizeof(gMain));
    }
    void TearDown() override
    {
        Free(sGame);
        sGame = nullptr;
        sGfx = nullptr;
    }
    void SetScores(std::initializer_list<u16> blues)
    {
        sGame->numPlayers = (u8)blues.size();
        u8 i = 0;
        for (u16 b : blues)
            sGame->berryResults[i++][BERRY_BLUE] = b;
    }
};

TEST_F(BerryPickingWindowsTest, ResultPagesTurnAtMostEveryThirtyFramesWithAHeld)
{
    SetScores({30, 20});
    SetGfxFuncById(GFXFUNC_SHOW_RESULTS);
    std::vector<int> turns;   // frames in which a page turned
    u8 state = sGfx->state;
    int f = 0;
    for (; f < 400 && IsGfxFuncActive(); f++)
    {
        gMain.newKeys = A_BUTTON;   // A on every frame
        ShowResults();
        if (sGfx->state != state && state >= 2)
            turns.push_back(f);
        state = sGfx->state;
    }
    EXPECT_FALSE(IsGfxFuncActive()) << "finished";
    ASSERT_EQ(turns.size(), 2u) << "two pages without a prize";
    EXPECT_GE(turns[1] - turns[0], 30);
    EXPECT_GE(turns[0], 30);
    for (u8 slot = 0; slot < BERRY_PICK_NUM_WINDOWS; slot++)
        EXPECT_EQ(sGfx->windowIds[slot], WINDOW_NONE) << "the windows are gone";
}

TEST_F(BerryPickingWindowsTest, RankedRowsShowThePlaceLabelAndZeroScoresTheLastOne)
{
    struct Case
    {
        std::vector<u16> blues;
        std::vector<int> labelWidths;   // the label's ink per row, in ranking order
    } cases[] = {
        {{0, 0, 0}, {18, 18, 18}},     // everyone under the last place's "333"
        {{10, 0, 5}, {6, 12, 18}},     // 100, 50, then the zero score last
        {{7, 7, 3}, {6, 6, 18}},       // a tie shares first; the third is third
    };
    for (const Case &c : cases)
    {
        sGame->numPlayers = (u8)c.blues.size();
        memset(sGame->berryResults, 0, sizeof(sGame->berryResults));
        for (size_t i = 0; i < c.blues.size(); i++)
            sGame->berryResults[i][BERRY_BLUE] = c.blues[i];
        SetScoreResults();
        WindowTemplate t = {0, 1, 1, 28, 14, 13, 0x100};
        u16 windowId = AddWindow(&t);
        ASSERT_NE(windowId, WINDOW_NONE);
        FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(1));
        PrintRankedScores((u8)windowId);
        for (size_t row = 0; row < c.labelWidths.size(); row++)
        {
            SCOPED_TRACE(row);
            int y = sRankingYCoords[row] + 2;
            EXPECT_EQ(InkBetween((u8)windowId, y, 8, 28), c.labelWidths[row]);
            EXPECT_EQ(LastInk((u8)windowId, y, 224), 215) << "the points end at 216";
        }
        RemoveWindow((u8)windowId);
    }
}

TEST(BerryRecordsWindowPixels, ValuesEndAtPixel224)
{
    struct Case
    {
        const char *what;
        BerryPickingResults records;
        int digits[3];   // berries picked, best score, in a row
    } cases[] = {
        {"a new game's zeros", {}, {1, 1, 1}},
        {"records", {999990, 9999, 12, {}}, {4, 6, 2}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        orvane_test::ResetDisplayEngine();
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kNoWindows, 0));
        DeactivateAllTextPrinters();
        InstallScreenData();   // the digits
        InstallBlockGlyphs();
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock2Ptr->berryPick = c.records;
        sWindowTemplates_Records[0] = {0, 1, 1, 29, 10, 15, 1};
        SetGameText(gText_BerryPickingRecords, "RECORDS");
        const u8 ys[3] = {24, 40, 56};
        memcpy(sRecordNumYCoords, ys, sizeof(ys));
        ResetTasks();
        ScriptContext_Stop();
        ShowTrirunnerBerryPickingRecords();
        ASSERT_EQ(GetNumActiveWindowsOnBg(0), 1);
        u8 windowId = 0;
        for (u8 r = 0; r < 3; r++)
        {
            SCOPED_TRACE(r);
            int y = ys[r] + 2;
            EXPECT_EQ(LastInk(windowId, y, 232), 223);
            EXPECT_EQ(InkBetween(windowId, y, 224 - 6 * c.digits[r], 224), 6 * c.digits[r]);
            EXPECT_EQ(InkBetween(windowId, y, 100, 224 - 6 * c.digits[r]), 0) << "nothing before the number";
        }
        for (int f = 0; f < 8; f++)
        {
            gMain.newKeys = f == 4 ? A_BUTTON : 0;
            RunTasks();
            ProcessDma3Requests();
        }
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), 0);
    }
}

}   // namespace
