// The battle rules through the scene harness: a sleeping opponent wakes
// when its counter runs out, and an intimidating switch-in lowers the foe's
// attack once.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_world.h"
#include "critter/critter.h"

using namespace battle_world;

namespace {

class RulesHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InstallBattleScripts();
        // The intimidate script as the game data has it: every foe in turn
        // loses one attack stage.
        AssembleBattleScript(BattleScript_IntimidateActivatesEnd3, "intimidate", [](ScriptAsm *a) {
            BS_setbyte(a, ScrAddr(&gBattlerTarget), 0);
            ScriptAsmLabel(a, "loop");
            BS_trygetintimidatetarget(a, ScrLabel("done"));
            BS_setbyte(a, ScrAddr(&gBattleScripting.statChanger), 0x91);
            BS_statbuffchange(a, STAT_CHANGE_NOT_PROTECT_AFFECTED | STAT_CHANGE_ALLOW_PTR, ScrLabel("next"));
            ScriptAsmLabel(a, "next");
            BS_addbyte(a, ScrAddr(&gBattlerTarget), 1);
            BS_goto(a, ScrLabel("loop"));
            ScriptAsmLabel(a, "done");
            BS_end3(a);
        });
    }
    void TearDown() override
    {
        ClearBattleScripts();
    }
    static Critter WithStrike(Critter critter)
    {
        u32 move = kMoveStrike, pp = 15;
        SetCritterData(&critter, CRITTER_FIELD_MOVE1, &move);
        SetCritterData(&critter, CRITTER_FIELD_PP1, &pp);
        return critter;
    }
};

TEST_F(RulesHarness, TheSleeperWakesAndTheIntimidatorLowersTheFoesAttackOnce)
{
    BattleSetup setup;
    // The player's creature sleeps one more turn; the opponent intimidates.
    Critter sleeper = WithStrike(MakeCritter(kSwift, 30));
    u32 asleep = 1;
    SetCritterData(&sleeper, CRITTER_FIELD_STATUS, &asleep);
    setup.playerParty = {sleeper};
    setup.enemyParty = {WithStrike(MakeCritter(kSlow, 5))};
    setup.seed = 0x2345;
    std::vector<s8> attackStages;
    std::vector<u32> sleep;
    setup.observer = [&](int) {
        if (gBattleCritters[0].maxHP != 0)
        {
            attackStages.push_back(gBattleCritters[0].statStages[STAT_ATK]);
            sleep.push_back(gBattleCritters[0].status1 & STATUS1_SLEEP);
        }
    };
    Report report = RunBattle(setup, 1500);
    const u16 wokeUp = ScriptMessageId(BattleScript_MoveUsedWokeUp);
    const u16 asleepId = ScriptMessageId(BattleScript_MoveUsedIsAsleep);
    int woke = 0, slept = 0;
    for (const Message &m : report.messages)
    {
        woke += m.stringId == wokeUp;
        slept += m.stringId == asleepId;
    }
    EXPECT_EQ(woke, 1);
    EXPECT_EQ(slept, 0);
    ASSERT_FALSE(sleep.empty());
    EXPECT_EQ(sleep.front(), 1u);
    EXPECT_EQ(sleep.back(), 0u);
    // One stage lower from the switch-in on, never lower.
    ASSERT_FALSE(attackStages.empty());
    EXPECT_EQ(*std::min_element(attackStages.begin(), attackStages.end()), STAT_STAGE_NEUTRAL - 1);
    EXPECT_EQ(attackStages.back(), STAT_STAGE_NEUTRAL - 1);
}

}   // namespace
