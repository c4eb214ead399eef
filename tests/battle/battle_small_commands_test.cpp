// The small battle script commands a player meets in items, abilities and
// the turn's order: the attacker and target swapped, the game's records
// counted for the player only, the turn's other actions cancelled, a held
// item used up, the attacker's name buffered and the ability jump.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "command_fixture.h"
#include "heap_support.h"
#include "overworld/overworld.h"
#include "system/heap.h"

using namespace attack_world;

PC_SCRIPT_STORAGE(gSmallCommandTestStore, 32);

namespace {

constexpr u8 kTarget = 0;   // the selector
constexpr u8 kStat = 5;     // a game record

class SmallCommands : public CommandFixture
{
protected:
    SmallCommands() : CommandFixture(gSmallCommandTestStore, sizeof(gSmallCommandTestStore)) {}
};

TEST_F(SmallCommands, SwappingAttackerAndTargetMarksItAndASecondSwapUndoesIt)
{
    gBattlerAttacker = 0;
    gBattlerTarget = 1;
    RunOne([](ScriptAsm *a) { BS_swapattackerwithtarget(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattlerAttacker, 1);
    EXPECT_EQ(gBattlerTarget, 0);
    EXPECT_TRUE(gHitMarker & HITMARKER_SWAP_ATTACKER_TARGET);
    RunOne([](ScriptAsm *a) { BS_swapattackerwithtarget(a); }, 1);
    EXPECT_EQ(gBattlerAttacker, 0);
    EXPECT_EQ(gBattlerTarget, 1);
    EXPECT_FALSE(gHitMarker & HITMARKER_SWAP_ATTACKER_TARGET);
}

TEST_F(SmallCommands, AGameRecordCountsOnlyForThePlayersSide)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE((int)attacker);
        gBattlerAttacker = attacker;
        u32 before = GetGameStat(kStat);
        RunOne([](ScriptAsm *a) { BS_incrementgamestat(a, kStat); }, 2);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(GetGameStat(kStat), before + (attacker == 0 ? 1 : 0));
    }
}

TEST_F(SmallCommands, CancellingEndsEveryActionOfTheTurnInTheBattle)
{
    gBattlersCount = 2;
    for (u8 &action : gActionsByTurnOrder)
        action = B_ACTION_USE_MOVE;
    RunOne([](ScriptAsm *a) { BS_cancelallactions(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gActionsByTurnOrder[0], B_ACTION_FINISHED);
    EXPECT_EQ(gActionsByTurnOrder[1], B_ACTION_FINISHED);
    EXPECT_EQ(gActionsByTurnOrder[2], B_ACTION_USE_MOVE) << "past the battlers";
}

// The item is gone from the battler and its record, kept as the one it
// used, and the battler's controller is told.
TEST_F(SmallCommands, AHeldItemUsedUpIsRemovedRememberedAndSentToTheController)
{
    gBattleCritters[1].item = 44;
    RunOne([](ScriptAsm *a) { BS_removeitem(a, kTarget); }, 2);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCritters[1].item, 0);
    EXPECT_EQ(gBattleStruct->usedHeldItems[1], 44);
    ASSERT_EQ(sSent.size(), 1u);
    EXPECT_EQ(sSent[0].battler, 1);
    EXPECT_EQ(sSent[0].command, CONTROLLER_SETCRITTERDATA);
}

TEST_F(SmallCommands, TheAttackersNameIsBufferedAndThePlayersLeftBattlerCanBeMadeAttacker)
{
    gBattlerAttacker = 1;
    gBattlerPartyIndexes[1] = 3;
    RunOne([](ScriptAsm *a) { BS_atknameinbuff1(a); }, 1);
    EXPECT_TRUE(Advanced());
    const u8 expected[] = {B_BUFF_PLACEHOLDER_BEGIN, B_TEXTBUF_NICK, 1, 3, B_BUFF_EOS};
    for (u32 i = 0; i < sizeof(expected); i++)
        EXPECT_EQ(gBattleTextBuff1[i], expected[i]) << i;
    RunOne([](ScriptAsm *a) { BS_setatktoplayer0(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattlerAttacker, 0);
}

// The jump needs a battler with the ability that still has HP.
TEST_F(SmallCommands, TheAbilityJumpNeedsABattlerWithItStillStanding)
{
    constexpr u8 kAbility = 44;
    struct Case
    {
        const char *name;
        u8 ability;
        u16 hp;
        bool jumps;
    };
    const Case cases[] = {
        {"present", kAbility, 10, true},
        {"present but fainted", kAbility, 0, false},
        {"absent", kAbility + 1, 10, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleCritters[1].ability = c.ability;
        gBattleCritters[1].hp = c.hp;
        RunOne([](ScriptAsm *a) { BS_jumpifabilitypresent(a, kAbility, ScrLabel("to")); }, 6);
        EXPECT_EQ(Jumped(), c.jumps);
        EXPECT_EQ(Advanced(), !c.jumps);
    }
}

}   // namespace
