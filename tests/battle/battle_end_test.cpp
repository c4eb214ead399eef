// Tests of the end of a battle: the closing script each outcome chooses, the
// results kept, the evolutions after a win, the roamer and the hand-back to
// the saved callback.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_scripts.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "link/link.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"

using namespace battle_world;

namespace {

// Holds a two-battler battle on the point of ending. A test adjusts the globals SetUp filled,
// calls EndTurn to let the outcome choose its closing script, then RunToHandBack to drive the rest
// until the saved callback is in place. Tests that loop over cases call TearDown and SetUp
// themselves to get a fresh battle.
class BattleEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // The heap has to be set up before AllocateBattleResources below takes its blocks.
        InitHeap(gHeap, HEAP_SIZE);
        ResetTasks();
        ResetPaletteFade();
        InstallBattleScripts();
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = MakeCritter(kSwift, 10);
        gPlayerParty[1] = MakeCritter(kSlow, 12);
        gPlayerParty[2] = MakeCritter(kFlier, 14);
        CalculatePlayerPartyCount();
        ZeroEnemyPartyCritters();
        gEnemyParty[0] = MakeCritter(kSlow, 7);
        AllocateBattleResources();
        gBattlersCount = 2;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            // Battler and position numbers are the same here, so 0 and 2 stand on the player's
            // side and 1 and 3 on the opponent's.
            gBattlerPositions[b] = b;
            gBattlerPartyIndexes[b] = 0;
        }
        memset(gBattleCritters, 0, sizeof(gBattleCritters));
        memset(gProtectStructs, 0, sizeof(gProtectStructs));
        memset(&gBattleResults, 0, sizeof(gBattleResults));
        gBattleCritters[0].species = kSwift;
        gBattleCritters[1].species = kSlow;
        gBattleControllerExecFlags = 0;
        gLeveledUpInBattle = 0;
        gBattleTypeFlags = 0;
        gTrainerBattleOpponent_A = 0;
        // An outcome is a u8, so 0xFFFF can't be mistaken for one: a later match proves the end of
        // the battle wrote the result.
        gSpecialVar_Result = 0xFFFF;
        // Zero stands for no script started, which is what the cases without a closing script
        // compare against.
        gBattlescriptCurrInstr = 0;
        // The hand-back is recognised by gMain.callback2 becoming this function, so it must differ
        // from the running BattleMainCB2.
        gMain.savedCallback = CB2_BattleEnded;
        gMain.callback2 = BattleMainCB2;
        gMain.inBattle = 1;
    }
    void TearDown() override
    {
        ClearBattleScripts();
        // Tests write evolution rows straight into the global table. Left there, they would make
        // levelled-up creatures evolve in later tests.
        memset(gEvolutionTable, 0, sizeof(EvolutionRow) * NUM_SPECIES_INFO);
        // A battle that ran to its hand-back has already released its resources, so this is also
        // reached with gBattleResources null.
        FreeBattleResources();
    }

    // The last action of the turn with this outcome: installs the end-turn
    // function and runs it once.
    void EndTurn(u8 outcome)
    {
        gBattleOutcome = outcome;
        // The turn's last action has the number gBattlersCount - 1, so 1 with two battlers and 3
        // with four. Tests that change the count must do so before calling EndTurn.
        gCurrentTurnActionNumber = gBattlersCount - 1;
        gCurrentActionFuncId = B_ACTION_FINISHED;
        RunTurnActionsFunctions();
        // The single call is enough for the closing script to be chosen, so tests can read
        // gBattlescriptCurrInstr right afterwards.
        gBattleMainFunc();
    }

    // Frames of the battle's main function, the controllers always idle,
    // until the saved callback runs; an evolution scene is left at once.
    // Gives the bits still to evolve at each scene's start.
    std::vector<u8> RunToHandBack(int budget = 400)
    {
        std::vector<u8> scenes;
        // The budget keeps a battle that never hands back from hanging the test. The loop then
        // simply ends and the caller's check of callback2 tells the two apart.
        for (int frame = 0; frame < budget && gMain.callback2 != CB2_BattleEnded; frame++)
        {
            if (gMain.callback2 == CB2_EvolutionSceneUpdate)
            {
                scenes.push_back(gLeveledUpInBattle);
                // The scene's own update is never run. Going straight to its after-callback lets
                // the battle look for the next creature to evolve.
                SetMainCallback2(gCB2_AfterEvolution);
            }
            // A set bit means a controller is still busy. No controllers run here, so the bits are
            // cleared each frame or the main function would wait on them.
            gBattleControllerExecFlags = 0;
            gBattleMainFunc();
            // The loop calls the battle's main function and not callback2, so the fade has to be
            // stepped here for a wait on it to finish.
            UpdatePaletteFade();
        }
        return scenes;
    }
};

struct OutcomeCase
{
    const char *name;
    u8 outcome;
    u32 battleType;
    // Copied to battler 1's protect struct, which counts because battler 1 is also made the
    // attacker.
    u8 fleeType;
    u8 *script;   // nullptr: no closing script
};

TEST_F(BattleEnd, EachOutcomeRunsItsClosingScriptAndHandsBackWithTheOutcomeAsResult)
{
    // The win rows show that the tower and card flags override the plain trainer script, and the
    // three "ran" rows differ in fleeType alone. Outcome 12 checks that a value beyond the known
    // ones still ends the battle and is handed back unchanged.
    const OutcomeCase cases[] = {
        {"won wild", B_OUTCOME_WON, 0, 0, BattleScript_PayDayMoneyAndPickUpItems},
        {"won trainer", B_OUTCOME_WON, BATTLE_TYPE_TRAINER, 0, BattleScript_LocalTrainerBattleWon},
        {"won trainer tower", B_OUTCOME_WON, BATTLE_TYPE_TRAINER | BATTLE_TYPE_TRAINER_TOWER, 0,
         BattleScript_BattleTowerTrainerBattleWon},
        {"won card trainer", B_OUTCOME_WON, BATTLE_TYPE_TRAINER | BATTLE_TYPE_CARDSCAN_TRAINER, 0,
         BattleScript_BattleTowerTrainerBattleWon},
        {"lost", B_OUTCOME_LOST, 0, 0, BattleScript_LocalBattleLost},
        {"drew takes the loss path", B_OUTCOME_DREW, BATTLE_TYPE_TRAINER, 0, BattleScript_LocalBattleLost},
        {"ran", B_OUTCOME_RAN, 0, 0, BattleScript_GotAwaySafely},
        {"ran by item", B_OUTCOME_RAN, 0, 1, BattleScript_SmokeBallEscape},
        {"ran by ability", B_OUTCOME_RAN, 0, 2, BattleScript_RanAwayUsingCritterAbility},
        {"fled", B_OUTCOME_CRITTER_FLED, 0, 0, BattleScript_WildCritterFled},
        {"teleported", B_OUTCOME_PLAYER_TELEPORTED, 0, 0, nullptr},
        {"caught", B_OUTCOME_CAUGHT, 0, 0, nullptr},
        {"no safari balls", B_OUTCOME_NO_SAFARI_BALLS, BATTLE_TYPE_SAFARI, 0, nullptr},
        {"outcome past the table", 12, 0, 0, nullptr},
    };
    for (const OutcomeCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each round first takes the earlier battle
        // down.
        TearDown();
        SetUp();
        gBattleTypeFlags = c.battleType;
        gTrainerBattleOpponent_A = c.battleType & BATTLE_TYPE_TRAINER ? kTrainerFormat0 : 0;
        gBattlerAttacker = 1;
        gProtectStructs[1].fleeType = c.fleeType;
        gBattlescriptCurrInstr = 0;
        EndTurn(c.outcome);
        // Checked before RunToHandBack, since running on moves the script position.
        EXPECT_EQ(gBattlescriptCurrInstr, c.script != nullptr ? BattleScriptLabel(c.script) : 0);
        RunToHandBack();
        EXPECT_EQ(gMain.callback2, CB2_BattleEnded);
        EXPECT_EQ(gSpecialVar_Result, c.outcome);
        EXPECT_FALSE(gMain.inBattle);
        EXPECT_EQ(gBattleResources, nullptr);
    }
}

TEST_F(BattleEnd, AFledCreatureIsNamedFromItsBattlerAndPartySlot)
{
    gBattlerAttacker = 1;
    gBattlerPartyIndexes[1] = 3;
    EndTurn(B_OUTCOME_CRITTER_FLED);
    // The text placeholder opens with 0xFD and a kind byte, then carries battler 1 and party slot
    // 3, and 0xFF closes it.
    EXPECT_EQ(std::vector<u8>(gBattleTextBuff1, gBattleTextBuff1 + 5),
              (std::vector<u8>{0xFD, 7, 1, 3, 0xFF}));
}

TEST_F(BattleEnd, ALinkOutcomeKeepsItsLinkBitForTheTextAndTheLinkKeepsTheReturnWaiting)
{
    gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER;
    gBattlerAttacker = 1;
    // While this is nonzero the link still counts as open, which holds back the return.
    gReceivedRemoteLinkPlayers = 1;
    // The link bit rides on top of the outcome. It stays in the text buffer but is stripped from
    // gBattleOutcome, so the result handed back below is the plain B_OUTCOME_WON.
    EndTurn(B_OUTCOME_WON | 0x80);
    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_LinkBattleWonOrLost));
    EXPECT_EQ(gBattleTextBuff1[0], B_OUTCOME_WON | 0x80);
    EXPECT_EQ(gBattleOutcome, B_OUTCOME_WON);
    // It was set to 1 above, so 0 shows that the link ending picks the attacker itself.
    EXPECT_EQ(gBattlerAttacker, 0);
    RunToHandBack(200);
    EXPECT_NE(gMain.callback2, CB2_BattleEnded);
    EXPECT_NE(gBattleResources, nullptr);   // kept for the link's end screen
    gReceivedRemoteLinkPlayers = 0;
    // Ten frames are enough once the link is closed, as the end was waiting on nothing else.
    RunToHandBack(10);
    EXPECT_EQ(gMain.callback2, CB2_BattleEnded);
    EXPECT_EQ(gSpecialVar_Result, B_OUTCOME_WON);
    // No results in link battles.
    EXPECT_EQ(gBattleResults.playerCritter1Species, SPECIES_NONE);
}

TEST_F(BattleEnd, TheResultsKeepTwoPlayerCreaturesTheFirstBattlerInTheFirstPair)
{
    const u8 kFirst[CRITTER_NAME_LENGTH + 1] = {'F', 'I', 'R', 'S', 'T', EOS};
    const u8 kSecond[CRITTER_NAME_LENGTH + 1] = {'S', 'E', 'C', 'O', 'N', 'D', 'N', 'A', 'M', 'E', EOS};
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_NICKNAME, kFirst);
    SetCritterData(&gPlayerParty[2], CRITTER_FIELD_NICKNAME, kSecond);
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gBattlersCount = 4;
    // Battlers 0 and 2 use party slots 1 and 2, so names taken from slots 0 and 1 by mistake would
    // fail the checks.
    gBattlerPartyIndexes[0] = 1;
    gBattlerPartyIndexes[2] = 2;
    gBattleCritters[0].species = kSlow;
    gBattleCritters[2].species = kFlier;
    gBattleCritters[3].species = kSlow;
    EndTurn(B_OUTCOME_WON);
    RunToHandBack();
    EXPECT_EQ(gBattleResults.playerCritter1Species, kSlow);
    EXPECT_EQ(gBattleResults.playerCritter2Species, kFlier);
    // Six bytes are the five letters and EOS; what follows the terminator is not compared.
    EXPECT_EQ(memcmp(gBattleResults.playerCritter1Name, kFirst, 6), 0);
    EXPECT_EQ(memcmp(gBattleResults.playerCritter2Name, kSecond, sizeof(kSecond)), 0);

    // A battle type without results leaves them as they are.
    TearDown();
    SetUp();
    // SetUp has zeroed the results, so SPECIES_NONE below means that nothing was written.
    gBattleTypeFlags = BATTLE_TYPE_FIRST_BATTLE;
    EndTurn(B_OUTCOME_WON);
    RunToHandBack();
    EXPECT_EQ(gBattleResults.playerCritter1Species, SPECIES_NONE);
}

TEST_F(BattleEnd, LevelledUpCreaturesEvolveInPartyOrderOnlyAfterAWin)
{
    // The creatures in slots 0 and 2 are at levels 10 and 14, past the 5 needed; the one in slot 1
    // is at 12 and stays short of 50.
    for (u16 species : {kSwift, kFlier})
        gEvolutionTable[species][0] = Evolution{EVO_LEVEL, 5, kDiver};
    gEvolutionTable[kSlow][0] = Evolution{EVO_LEVEL, 50, kDiver};   // not yet
    struct Case
    {
        u8 outcome;
        std::vector<u8> scenes;
    };
    // From 0x07, the bit of slot 0 is cleared before its scene starts, leaving 0x06. Slot 1 is
    // cleared without a scene, and slot 2's scene then starts with 0x00.
    for (const Case &c : {Case{B_OUTCOME_WON, {0x06, 0x00}}, Case{B_OUTCOME_LOST, {}}, Case{B_OUTCOME_CAUGHT, {}}})
    {
        SCOPED_TRACE(c.outcome);
        // The rounds share one SetUp, so the callback and the resources released by the round
        // before are put back by hand.
        gMain.callback2 = BattleMainCB2;
        if (gBattleResources == nullptr)
            AllocateBattleResources();
        gLeveledUpInBattle = 0x07;
        EndTurn(c.outcome);
        EXPECT_EQ(RunToHandBack(), c.scenes);
        EXPECT_EQ(gMain.callback2, CB2_BattleEnded);
        EXPECT_EQ(gSpecialVar_Result, c.outcome);
    }
}

TEST_F(BattleEnd, TheRoamerGoesInactiveAfterAWinADrawOrACatchOnly)
{
    struct Case
    {
        u8 outcome;
        bool active;
    };
    const Case cases[] = {{B_OUTCOME_WON, false}, {B_OUTCOME_DREW, false}, {B_OUTCOME_CAUGHT, false},
                          {B_OUTCOME_RAN, true},  {B_OUTCOME_LOST, true}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.outcome);
        TearDown();
        SetUp();
        gBattleTypeFlags = BATTLE_TYPE_ROAMER;
        gSaveBlock1Ptr->roamer.active = TRUE;
        SetHp(&gEnemyParty[0], 3);
        EndTurn(c.outcome);
        RunToHandBack();
        EXPECT_EQ(gSaveBlock1Ptr->roamer.active, c.active);
        // The HP is expected to be stored for each outcome, also when the roamer goes inactive.
        EXPECT_EQ(gSaveBlock1Ptr->roamer.hp, 3);
    }
}

}   // namespace
