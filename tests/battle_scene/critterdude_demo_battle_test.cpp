// A whole demo battle in the battle harness: both sides play from their
// scripts, the voice-over stops the demo trainer's first choice until A,
// once, and the battle ends by running.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controller_critterdude.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "script/event_data.h"
#include "system/main.h"

namespace {

using namespace battle_world;

TEST(DemoBattle, BothSidesPlayFromTheirScriptsWithTheVoiceoverFirst)
{
    Install();
    InstallDemoBattle();
    gSpecialVar_0x8004 = 0;
    InitCritterdudePartyAndOpponent();

    BattleSetup setup;
    setup.enemyParty = {gEnemyParty[0]};
    setup.battleType = gBattleTypeFlags;
    setup.seed = 0x1234;
    const int budget = 3000;
    // A is pressed every fourth frame.
    for (int n = 0; n < budget; n++)
        setup.heldKeys.push_back(n % 4 == 0 ? A_BUTTON : 0);
    // The frames the voice-overs start on, and the first frame of each
    // battler's simulated choice.
    std::vector<int> voiceovers;
    bool inVoiceover = false;
    int firstChoiceFrame[2] = {-1, -1};
    setup.observer = [&](int frame) {
        bool now = gBattlerControllerFuncs[0] == CritterdudeAction_PrintVoiceoverMessage;
        if (now && !inVoiceover)
        {
            voiceovers.push_back(frame);
            EXPECT_EQ(GetCritterdudeText(), kDemoText);
        }
        inVoiceover = now;
        for (u8 b = 0; b < 2; b++)
            if (firstChoiceFrame[b] < 0 && gBattlerControllerFuncs[b] == CritterdudeSimulateInputChooseAction)
                firstChoiceFrame[b] = frame;
    };
    Report report = RunBattle(setup, budget);
    ASSERT_TRUE(report.handedBack) << "pending " << report.pendingBits;
    EXPECT_EQ(report.outcome, B_OUTCOME_RAN);
    EXPECT_EQ(gBattleResults.lastUsedMovePlayer, kMoveStrike);
    ASSERT_EQ(voiceovers.size(), 1u) << "the entry is used once";
    EXPECT_GT(firstChoiceFrame[0], voiceovers[0]) << "the voice-over comes before the choice";
    EXPECT_GE(firstChoiceFrame[1], 0);
}

}   // namespace
