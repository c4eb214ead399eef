// Rounds of the slot machine played through the frame loop: a spin that
// pays nothing takes the bet and goes back to betting; the last coin lost
// ends the game after its message and a key; the help panel opens with
// right and closes with left, and betting goes on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/task.h"
#include "item/coins.h"
#include "scene_harness.h"
#include "script/help_system.h"
#include "script/slot_machine.h"
#include "system/random.h"
#include "system/save_blocks.h"

using namespace orvane_test;

namespace {

bool sReturned;
u16 sStartCoins;

void CB2_Returned(void)
{
    sReturned = true;
}

void CB2_OpenMachine(void)
{
    SetCoins(sStartCoins);
    PlaySlotMachine(0, CB2_Returned);
}

constexpr int kReady = 60;   // frames for the screen to open and fade in

// Pay lines: the middle row at a bet of 1, the top and bottom rows at 2,
// the diagonals at 3.
void InstallLines()
{
    const SlotRowAttributes rows[NUM_PAY_LINES] = {
        {{1, 4, 7}, 1}, {{0, 3, 6}, 2}, {{2, 5, 8}, 2}, {{0, 4, 8}, 3}, {{2, 4, 6}, 3}};
    for (u8 i = 0; i < NUM_PAY_LINES; i++)
    {
        sRowAttributes[i] = rows[i];
        memcpy(sThirdReelBiasCheckIndices[i], rows[i].cells, 3);
    }
    for (u8 i = 0; i < NUM_PAIR_CHECKS; i++)
    {
        sSecondReelBiasCheckIndices[i][0] = (u8)(i % 3);
        sSecondReelBiasCheckIndices[i][1] = (u8)(3 + (i / 3) % 3);
    }
    const u16 payouts[NUM_PAYOUT_RANKS] = {0, 2, 6, 8, 15, 100, 300};
    memcpy(sPayoutTable, payouts, sizeof(payouts));
}

class SlotMachineRoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sSlotMachineState = nullptr;
        sSlotMachineGfxManager = nullptr;
        memcpy(mSavedReels, sReelIconAnimByReelAndPos, sizeof(mSavedReels));
        memcpy(mSavedChances, sReelBiasChances, sizeof(mSavedChances));
        // Each reel one icon, no two alike and no cherries: no line pays.
        const u8 icons[NUM_REELS] = {ICON_7, ICON_VEXOR, ICON_ZAPPET};
        for (u8 reel = 0; reel < NUM_REELS; reel++)
            memset(sReelIconAnimByReelAndPos[reel], icons[reel], REEL_NUM_ICONS);
        memset(sReelBiasChances, 0, sizeof(sReelBiasChances));
        InstallLines();
        gRngValue = 0x2468ACE1;
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
        memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
        gSaveBlock2Ptr->encryptionKey = 0x11112222;
        sReturned = false;
        gHelpSystemEnabled = FALSE;
    }
    void TearDown() override
    {
        memcpy(sReelIconAnimByReelAndPos, mSavedReels, sizeof(mSavedReels));
        memcpy(sReelBiasChances, mSavedChances, sizeof(mSavedChances));
        sSlotMachineState = nullptr;
    }

    static std::vector<SceneFrame> Play(int frames, std::initializer_list<std::pair<int, u16>> presses)
    {
        SceneOptions scene;
        scene.callback2 = CB2_OpenMachine;
        scene.frames = frames;
        scene.keepPixels = false;
        scene.heldKeys.assign((size_t)frames, 0);
        for (const auto &press : presses)
            scene.heldKeys[(size_t)press.first] = press.second;
        return RunScene(scene);
    }

    static int MainState() { return gTasks[sSlotMachineState->taskId].data[0]; }

    u8 mSavedReels[sizeof(sReelIconAnimByReelAndPos)];
    u8 mSavedChances[sizeof(sReelBiasChances)];
};

// One coin on the middle row, A, and the three stops: nothing pays, the
// coin is gone and the machine waits for the next bet.
TEST_F(SlotMachineRoundsTest, ASpinThatPaysNothingTakesTheBet)
{
    sStartCoins = 10;
    Play(kReady + 700, {{kReady, DPAD_DOWN},
                        {kReady + 4, A_BUTTON},
                        {kReady + 10, A_BUTTON},
                        {kReady + 30, A_BUTTON},
                        {kReady + 50, A_BUTTON}});
    ASSERT_NE(sSlotMachineState, nullptr);
    EXPECT_EQ(sSlotMachineState->slotRewardClass, 0);
    EXPECT_EQ(GetCoins(), 9);
    EXPECT_EQ(sSlotMachineState->bet, 0);
    EXPECT_EQ(MainState(), 0) << "back to betting";
    for (u8 reel = 0; reel < NUM_REELS; reel++)
        EXPECT_FALSE(sSlotMachineState->reelIsSpinning[reel]) << (int)reel;
    EXPECT_FALSE(sReturned);
}

// The last coin lost: the machine says so and, after a key, closes back to
// where it was opened.
TEST_F(SlotMachineRoundsTest, LosingTheLastCoinEndsTheGameAfterAKey)
{
    sStartCoins = 1;
    constexpr int kKey = kReady + 900;
    Play(kKey + 200, {{kReady, DPAD_DOWN},
                      {kReady + 10, A_BUTTON},
                      {kReady + 30, A_BUTTON},
                      {kReady + 50, A_BUTTON},
                      {kKey, A_BUTTON}});
    EXPECT_TRUE(sReturned);
    EXPECT_EQ(GetCoins(), 0);
    EXPECT_EQ(sSlotMachineState, nullptr);

    // Without the key the machine waits at its message.
    sReturned = false;
    Play(kKey + 200, {{kReady, DPAD_DOWN}, {kReady + 10, A_BUTTON}, {kReady + 30, A_BUTTON}, {kReady + 50, A_BUTTON}});
    EXPECT_FALSE(sReturned);
    ASSERT_NE(sSlotMachineState, nullptr);
    EXPECT_EQ(GetCoins(), 0);
}

// Right opens the help panel and left closes it; a bet while it is open is
// not taken, and one after it is.
TEST_F(SlotMachineRoundsTest, TheHelpPanelOpensAndClosesAndBettingGoesOn)
{
    sStartCoins = 10;
    Play(kReady + 400,
         {{kReady, DPAD_RIGHT}, {kReady + 100, DPAD_DOWN}, {kReady + 150, DPAD_LEFT}, {kReady + 300, DPAD_DOWN}});
    ASSERT_NE(sSlotMachineState, nullptr);
    EXPECT_EQ(GetCoins(), 9) << "the bet after the help panel was not taken";
    EXPECT_EQ(sSlotMachineState->bet, 1);
    EXPECT_FALSE(sReturned);
}

}   // namespace
