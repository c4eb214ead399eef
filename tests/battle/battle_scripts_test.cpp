// The battle script objects the engine names and the entry tables: an object
// the pack leaves empty is an absent script, a filled one runs and may jump
// into another, and an entry past its table or left null is absent.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "heap_support.h"
#include "pc_addr.h"
#include "system/heap.h"

using namespace battle_world;

namespace {

int sSavedMainFuncRuns;

void SavedMainFunc(void)
{
    sSavedMainFuncRuns++;
}

class BattleScriptObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // An empty pack, whatever an earlier case assembled.
        ClearBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gBattleControllerExecFlags = 0;
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        sSavedMainFuncRuns = 0;
        ResetBattleScriptBudget();
    }
    void TearDown() override
    {
        memset(BattleScript_MoveEnd, 0, BATTLE_SCRIPT_CAPACITY);
        memset(BattleScript_FaintAttacker, 0, BATTLE_SCRIPT_CAPACITY);
        memset(gBattleScriptsForMoveEffects, 0, sizeof(gBattleScriptsForMoveEffects));
        FreeBattleResources();
    }
};

// The move end script jumps into the fainting script, which sets a byte and
// ends with end2.
void AssembleTwoScripts()
{
    ScriptAsm a;
    ScriptAsmBegin(&a, BattleScript_MoveEnd, BATTLE_SCRIPT_CAPACITY, "move end");
    BS_goto(&a, ScrAddr(BattleScript_FaintAttacker));
    ScriptAsmFinish(&a);
    ScriptAsmBegin(&a, BattleScript_FaintAttacker, BATTLE_SCRIPT_CAPACITY, "faint attacker");
    BS_setbyte(&a, ScrAddr(&gBattleCommunication[0]), 7);
    BS_end2(&a);
    ScriptAsmFinish(&a);
}

} // namespace

TEST_F(BattleScriptObjects, AnEmptyObjectIsAnAbsentScriptAndAFilledOneIsItsAddress)
{
    EXPECT_EQ(BattleScriptLabel(BattleScript_MoveEnd), 0u);
    AssembleTwoScripts();
    PcAddr moveEnd = BattleScriptLabel(BattleScript_MoveEnd);
    EXPECT_EQ(moveEnd, PcAddrOf(BattleScript_MoveEnd));
    EXPECT_EQ(PcObjectRoom(moveEnd), (u32)BATTLE_SCRIPT_CAPACITY);
}

TEST_F(BattleScriptObjects, ALabelledScriptRunsAndJumpsIntoAnotherObject)
{
    AssembleTwoScripts();
    gBattleMainFunc = SavedMainFunc;
    BattleScriptExecute(BattleScriptLabel(BattleScript_MoveEnd));
    for (int frame = 0; frame < 8 && sSavedMainFuncRuns == 0; frame++)
        gBattleMainFunc();
    EXPECT_EQ(gBattleCommunication[0], 7);
    EXPECT_EQ(sSavedMainFuncRuns, 1);
}

TEST_F(BattleScriptObjects, EntriesPastTheirTableOrNullAreAbsent)
{
    AssembleTwoScripts();
    gBattleScriptsForMoveEffects[1] = PcAddrOf(BattleScript_MoveEnd);
    EXPECT_EQ(BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, 1),
              PcAddrOf(BattleScript_MoveEnd));
    EXPECT_EQ(BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, 0), 0u);
    EXPECT_EQ(BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, MOVE_EFFECTS_COUNT), 0u);
    EXPECT_STREQ(gBattleScriptEffectLabelNames[151], "BattleScript_EffectSolarBeam");
}
