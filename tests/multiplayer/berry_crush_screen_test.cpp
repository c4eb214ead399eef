// The berry-crushing minigame's screen: the play timer's minutes, seconds and hundredths, the
// pressing speeds as the rankings show them, and the rankings special's window from open to close.
#include <gtest/gtest.h>

#include <cstring>
#include "gfx/string_util.h"
#include <vector>

#include "constants/characters.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "multiplayer/berry_crush.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "window_support.h"

namespace {

using orvane_test::Text;
using orvane_test::UpToEos;

// The weights of 1/2 .. 1/256 in millionths of a hundredth.
void InstallScreenData(void)
{
    // The first weight belongs to the top bit of the fraction byte, and each bit below it counts
    // half as much. All eight add up to 99609375, or 99.6 hundredths, so a fraction never reaches
    // 100 and carries into the whole part.
    const u32 weights[8] = {50000000, 25000000, 12500000, 6250000, 3125000, 1562500, 781250, 390625};
    memcpy(sPressingSpeedConversionTable, weights, sizeof(weights));
    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    std::vector<u8> xy = Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, ".",
                               {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}});
    memcpy(gText_XDotY3, xy.data(), xy.size());
    std::vector<u8> unit = Text("/s");
    memcpy(gText_TimesPerSec, unit.data(), unit.size());
    std::vector<u8> players = Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, "P"});
    memcpy(gText_Var1Players, players.data(), players.size());
    std::vector<u8> title = Text("CRUSH");
    memcpy(gText_VezevEzida2, title.data(), title.size());
    memcpy(gText_PressingSpeedRankings, title.data(), title.size());
}

TEST(BerryCrushScreen, FramesShowAsMinutesSecondsAndHundredths)
{
    InstallScreenData();
    struct Case
    {
        u16 frames;
        s16 minutes, seconds, hundredths;
    };
    // The left-over frames are shown as frames x 4 out of 256, not as sixtieths, so 59 frames read
    // 92 hundredths and not 98. 3659 is one minute and those same 59 frames.
    const Case kCases[] = {
        {59, 0, 0, 92},   // 59 x 4 = 236 of 256
        {61, 0, 1, 1},    // 4 of 256 is 1.5 hundredths, rounded down
        {30, 0, 0, 46},   // 120 of 256: 46.875
        {3659, 1, 0, 92},
        {36000, 10, 0, 0},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.frames);
        VezevEzidaGame_Gfx gfx = {};
        FramesToMinSec(&gfx, c.frames);
        EXPECT_EQ(gfx.minutes, c.minutes);
        EXPECT_EQ(gfx.secondsInt, c.seconds);
        EXPECT_EQ(gfx.secondsFrac, c.hundredths);
    }
}

TEST(BerryCrushScreen, PressingSpeedsShowWithTwoDecimals)
{
    InstallScreenData();
    struct Case
    {
        u16 record;
        const char *shown;
    };
    // The high byte is the whole number and the low byte counts 256ths: 0x0A80 is 10 and 128/256,
    // so 10.50. 0xFFFF has 99.6 hundredths, cut to 99. The whole part is padded with spaces to
    // three places.
    const Case kCases[] = {
        {0x0000, "  0.00 /s"},
        {0x0A80, " 10.50 /s"},
        {0x0301, "  3.00 /s"},   // 1/256 is 0.39 hundredths
        {0xFFFF, "255.99 /s"},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.shown);
        u8 out[40];
        VezevEzida_FormatPressingSpeed(out, sizeof(out), c.record);
        EXPECT_EQ(UpToEos(out), UpToEos(Text(c.shown).data()));
    }
}

TEST(BerryCrushScreen, RankingsWindowOpensWithTheRecordsAndClosesOnB)
{
    InstallScreenData();
    orvane_test::ResetDisplayEngine();
    const BgTemplate layer = {0, 0, 31, 0, 0, 0, 0};
    const WindowTemplate windows[] = {{0, 1, 1, 4, 2, 15, 1}, DUMMY_WIN_TEMPLATE};
    ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&layer, windows, 0));
    sWindowTemplate_VezevEzidaRankings[0] = {0, 2, 4, 24, 13, 15, 40};
    gSaveBlock2Ptr = &gSaveBlock2;
    const u16 speeds[4] = {0x0A80, 0, 0x0300, 0x1234};
    memcpy(gSaveBlock2Ptr->vezevEzida.pressingSpeeds, speeds, sizeof(speeds));
    ResetTasks();
    memset(&gMain, 0, sizeof(gMain));

    ShowVezevEzidaRankings();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    u8 taskId = FindTaskIdByFunc(Task_ShowVezevEzidaRankings);
    ASSERT_NE(taskId, TASK_NONE);
    // Slots 2 to 5 hold the records, after the step in slot 0 and the window id in slot 1. The
    // cast is for records from 0x8000 up, which a signed slot would give back as negative numbers.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ((u16)gTasks[taskId].data[2 + i], speeds[i]);
    for (int f = 0; f < 6; f++)
        RunTasks();
    EXPECT_TRUE(FuncIsActiveTask(Task_ShowVezevEzidaRankings));
    u8 windowId = (u8)gTasks[taskId].data[1];
    EXPECT_NE(windowId, WINDOW_NONE);
    EXPECT_EQ(gTasks[taskId].data[0], 2);   // waiting for a key
    gMain.newKeys = B_BUTTON;
    RunTasks();
    // B is a new key for one frame only, and the task has one more run without it to finish
    // closing.
    gMain.newKeys = 0;
    RunTasks();
    EXPECT_FALSE(FuncIsActiveTask(Task_ShowVezevEzidaRankings));
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(AddWindow(&sWindowTemplate_VezevEzidaRankings[0]), windowId);   // its slot is free again
}

// A leader's packet in the game's received buffer.
void Packet(VezevEzidaGame *game, u16 inputFlags, u8 sparkleAmount, bool big)
{
    // The state starts at word 1, behind the command word, which stays as it was. Fields not set
    // here are zero, so nothing of an earlier packet carries over.
    VezevEzidaGame_LocalState state = {};
    state.sendFlag = VEZEV_EZIDA_SEND_FLAG;
    state.inputFlags = inputFlags;
    state.sparkleAmount = sparkleAmount;
    state.bigSparkle = big;
    memcpy(&game->recvCmd[1], &state, sizeof(state));
}

// UpdateInputEffects is called directly on a game with five players, with every effect sprite
// created and hidden. Effects leave sprites visible or with a changed callback, so cases that loop
// call SetUp again for a fresh start.
class BerryCrushEffects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSpriteData();
        memset(&game, 0, sizeof(game));
        game.playerCount = 5;
        const s8 impacts[3][2] = {{-8, 4}, {0, 6}, {8, 4}};
        memcpy(sImpactCoords, impacts, sizeof(impacts));
        for (int j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
        {
            sSparkleCoords[j][0] = (s8)(j * 4 - 20);
            sSparkleCoords[j][1] = (s8)(j % 3);
        }
        for (int i = 0; i < 5; i++)
        {
            game.gfx.impactSprites[i] = &gSprites[CreateSprite(&gDummySpriteTemplate, 120, 32, 0)];
            game.gfx.impactSprites[i]->invisible = TRUE;
        }
        for (int j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
        {
            game.gfx.sparkleSprites[j] = &gSprites[CreateSprite(&gDummySpriteTemplate, 0, 0, 6)];
            game.gfx.sparkleSprites[j]->invisible = TRUE;
        }
    }

    VezevEzidaGame game;
};

TEST_F(BerryCrushEffects, EachPressShowsItsImpactAndTheSyncBitAloneShowsNone)
{
    struct Case
    {
        u8 value;
        bool shown;
        s16 x2, y2;
    };
    // The low two bits choose the impact, 1 to 3, and the bit worth 4 marks a synchronised press.
    // So 5 and 7 show the impacts of 1 and 3, while 4 has no impact left in its low bits.
    const Case kCases[] = {
        {1, true, -8, 4}, {2, true, 0, 6}, {3, true, 8, 4}, {4, false, 0, 0}, {5, true, -8, 4}, {7, true, 8, 4},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(int(c.value));
        SetUp();
        Packet(&game, (u16)(c.value << 6), 0, false);   // player 2
        UpdateInputEffects(&game, &game.gfx);
        Sprite *impact = game.gfx.impactSprites[2];
        EXPECT_EQ(!impact->invisible, c.shown);
        EXPECT_EQ(impact->x2, c.x2);
        EXPECT_EQ(impact->y2, c.y2);
        EXPECT_TRUE(game.gfx.impactSprites[0]->invisible);
        EXPECT_EQ((bool)AreEffectsFinished(&game, &game.gfx), !c.shown);   // sparkles show from their first frame
    }
}

TEST_F(BerryCrushEffects, SparklesStartUpToElevenAndFallingOnesAreNotRestarted)
{
    struct Case
    {
        u8 amount;
        int started;
    };
    // The count is 2 x amount + 3, so amount 4 gives 11.
    const Case kCases[] = {{0, 3}, {1, 5}, {3, 9}, {4, 11}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(int(c.amount));
        SetUp();
        game.timer = 4;
        Packet(&game, 1, c.amount, true);
        UpdateInputEffects(&game, &game.gfx);
        int started = 0;
        // Only the update has run, not the sprite callbacks, so a sparkle just started still has
        // its init callback.
        for (Sprite *s : game.gfx.sparkleSprites)
            started += s->callback == SpriteCB_Sparkle_Init;
        EXPECT_EQ(started, c.started);
    }
    // A sparkle in the air keeps its fall; on a timer that is a multiple of 3 the x offset is the
    // coordinate alone.
    Sprite *first = game.gfx.sparkleSprites[0];
    // The game still stands as the last case left it, with sparkle 0 started. One call by hand
    // takes it from the init callback to the falling one.
    first->callback(first);
    EXPECT_EQ(first->callback, SpriteCB_Sparkle);
    s16 x = first->x;
    game.timer = 6;
    Packet(&game, 1, 4, false);
    UpdateInputEffects(&game, &game.gfx);
    EXPECT_EQ(first->callback, SpriteCB_Sparkle);
    EXPECT_EQ(first->x, x);
    // A hidden sparkle may start again. With timer 6 its x2 has to be exactly its coordinate, -16.
    game.gfx.sparkleSprites[1]->invisible = TRUE;
    UpdateInputEffects(&game, &game.gfx);
    EXPECT_EQ(game.gfx.sparkleSprites[1]->x2, sSparkleCoords[1][0]);
}

TEST_F(BerryCrushEffects, ThePressSoundPlaysEveryOtherPressFrame)
{
    const bool pressed[] = {true, true, true, false, true};
    const bool sounded[] = {true, false, true, false, true};
    // The game is not reset between frames, since the flag from one frame decides the next. Frame
    // 3 has no press and clears it, so frame 4 sounds even though frame 2 did.
    for (size_t f = 0; f < sizeof(pressed); f++)
    {
        Packet(&game, pressed[f] ? 1 : 0, 0, false);
        UpdateInputEffects(&game, &game.gfx);
        EXPECT_EQ((bool)game.playedSound, sounded[f]) << f;
    }
}

TEST_F(BerryCrushEffects, EffectsFinishWhenEverythingIsHidden)
{
    // The check also has an effect: once all is hidden it sets the vibration back to 0.
    game.vibration = 3;
    EXPECT_TRUE(AreEffectsFinished(&game, &game.gfx));
    EXPECT_EQ(game.vibration, 0);
    game.gfx.impactSprites[4]->invisible = FALSE;
    EXPECT_FALSE(AreEffectsFinished(&game, &game.gfx));
}

}   // namespace
