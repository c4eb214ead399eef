// The jumping minigame's screen: the bonus banner's place for two and five
// players, the prize message's singular and plural berries, the two-player
// rows of creatures and name windows, and the hit shake's offsets.
#include <gtest/gtest.h>

#include <vector>

#include "critter_jump_world.h"

using namespace critter_jump_world;

namespace {

// Loads the game's screen through a real start, then calls single drawing functions and reads the
// result from backgrounds, windows and sprites. StartScreen runs a JumpRun until the leader's task
// is active, and each test goes on from there. The run is kept in the fixture because some drawing
// work needs further frames.
class CritterJumpScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallTables();
        InstallScreen();
        memset(gItems, 0, sizeof(gItems));
        InstallPrizeItems();
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock1Ptr = &gSaveBlock1;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        sCritterJump = nullptr;
        sCritterJumpGfx = nullptr;
    }
    void TearDown() override
    {
        sCritterJump = nullptr;
        sCritterJumpGfx = nullptr;
        gReceivedRemoteLinkPlayers = 0;
        gLinkStatus = 0;
        memset(&gMain, 0, sizeof(gMain));
    }

    // A game of n players up to its first function, the screen loaded.
    void StartScreen(u8 n)
    {
        // A fresh run each time, so that a test can load the screen again for another player
        // count.
        run = JumpRun{};
        run.count = n;
        run.Start();
        for (int f = 0; f < 600 && !FuncIsActiveTask(Task_CritterJump_Leader); f++)
            run.Frame();
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void.
        ASSERT_TRUE(FuncIsActiveTask(Task_CritterJump_Leader));
        ASSERT_NE(sCritterJumpGfx, nullptr);
    }

    JumpRun run;
};

TEST_F(CritterJumpScreenTest, TheBonusBannerSitsInTheQuadrantOfThePlayerCount)
{
    struct Case
    {
        u8 players;
        // One bit per player: 0x1F sets bits 0 to 4 for five players.
        u8 flags;
        s32 x, y;   // pixels
    };
    const Case kCases[] = {
        {2, 0x03, 0, -40},
        {3, 0x07, 0, 256 - 40},
        {5, 0x1F, 256, 256 - 40},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(int(c.players));
        StartScreen(c.players);
        EXPECT_EQ(DoSameJumpTimeBonus(c.flags), c.players);
        EXPECT_EQ((s32)GetBgX(1), c.x * 256);
        // Background positions count in 1/256 pixel: -40 pixels are read as -10240, and 256 - 40 =
        // 216 as 55296.
        EXPECT_EQ((s32)GetBgY(1), c.y * 256);
        for (u8 i = 0; i < c.players; i++)
            EXPECT_FALSE(sCritterJumpGfx->starSprites[i]->invisible) << int(i);
    }
}

TEST_F(CritterJumpScreenTest, OneBerryIsSingularAndMoreArePlural)
{
    StartScreen(2);
    struct Case
    {
        u16 item;
        u16 quantity;
        const char *message;
    };
    const Case kCases[] = {
        {kBerryBase + 1, 1, "WON 1 B1"},
        {kBerryBase + 1, 2, "WON 2 BIES"},
        {kBerryBase + 4, 5, "WON 5 BIES"},
        {kPlainItem, 2, "WON 2 TONIC"},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.message);
        ClearMessageWindow();
        // The loop runs frames as long as RemoveMessageWindow returns true, so the old window is
        // dealt with before the next message is printed.
        while (RemoveMessageWindow())
            run.Frame();
        PrintPrizeMessage(c.item, c.quantity);
        std::vector<u8> want = orvane_test::Text(c.message);   // with its end mark
        // Comparing through the end mark makes a message with extra text after the expected words
        // fail.
        EXPECT_EQ(std::vector<u8>(sCritterJumpGfx->prizeMsg, sCritterJumpGfx->prizeMsg + want.size()), want);
        EXPECT_EQ(sCritterJumpGfx->fanfare, 257);
    }
}

TEST_F(CritterJumpScreenTest, TwoPlayersUseTheTwoPlayerRows)
{
    for (u8 n : {2, 3})
    {
        SCOPED_TRACE(int(n));
        StartScreen(n);
        for (u8 i = 0; i < n; i++)
        {
            ASSERT_NE(sCritterJumpGfx->critterSprites[i], nullptr);
            // The tables start at two players, hence n - 2: row 0 for two, row 1 for three.
            EXPECT_EQ(sCritterJumpGfx->critterSprites[i]->x, sCritterXCoords[n - 2][i]);
        }
        SetUpCritterJumpGfxFuncById(GFXFUNC_SHOW_NAMES);
        // The loop goes on while IsCritterJumpGfxFuncFinished returns true, so it takes true to
        // mean that the drawing is still at work.
        for (int f = 0; f < 20 && IsCritterJumpGfxFuncFinished(); f++)
            run.Frame();
        for (u8 i = 0; i < n; i++)
        {
            const WindowTemplate &w = gWindows[sCritterJumpGfx->nameWindowIds[i]].window;
            EXPECT_EQ(w.tilemapLeft, sPlayerNameWindowCoords[n - 2][i][0]);
            EXPECT_EQ(w.tilemapTop, sPlayerNameWindowCoords[n - 2][i][1]);
            // Sixteen tiles are set aside per name: with three players the windows start at 0x2B,
            // 0x3B and 0x4B.
            EXPECT_EQ(w.baseBlock, 0x2B + 16 * i);
        }
    }
}

TEST_F(CritterJumpScreenTest, TheHitShakeSwingsTwoPixelsEverySecondFrame)
{
    StartScreen(2);
    Sprite *s = sCritterJumpGfx->critterSprites[1];
    ASSERT_NE(s, nullptr);
    StartCritterHitShake(1);
    std::vector<int> offsets;
    for (int f = 0; f < 28; f++)
    {
        // Only this sprite's callback is stepped, so one call is one frame of the shake.
        s->callback(s);
        offsets.push_back(s->y2);
    }
    // One zero, twelve pairs that alternate between 2 and -2, then three zeros: 1 + 24 + 3 makes
    // the 28 calls above.
    std::vector<int> want = {0};
    for (int k = 1; k <= 12; k++)
    {
        want.push_back(k & 1 ? 2 : -2);
        want.push_back(k & 1 ? 2 : -2);
    }
    want.push_back(0);
    want.push_back(0);
    want.push_back(0);
    EXPECT_EQ(offsets, want);
    EXPECT_FALSE(IsCritterHitShakeRunning());
}

}   // namespace
