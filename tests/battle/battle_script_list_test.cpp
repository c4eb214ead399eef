// The battle script command list: every opcode's length and name, the
// string-id tables the message commands index, and the battle world's
// assembled scripts in the label objects and entry tables.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "battle/battle.h"
#include "system/save_blocks.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "attack_world.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "heap_support.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/heap.h"

using namespace battle_world;

// Checks the command list against a table of lengths and names, then runs assembled scripts
// through the same runners the battle uses. The label objects, entry tables and string-id tables
// are globals that keep their contents between tests, so the fixture empties the scripts both
// before and after each case, and a test that needs them calls InstallBattleScripts itself. Tests
// that run scripts clear the controller flags before each command, because a set flag makes the
// runner wait. Their loops also have a fixed bound, so a script that never ends fails the test
// instead of hanging it.
#define LIST_STORE_SIZE 64
PC_SCRIPT_STORAGE(gBattleScriptListStore, LIST_STORE_SIZE);

namespace {

// Each command's length with its opcode, by opcode.
const u8 kLengths[BATTLE_SCRIPT_COMMANDS_COUNT] = {
    1, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1,          // 0x00
    3, 3, 3, 5, 5, 1, 1, 1, 2, 7, 2, 2, 10, 10, 7, 8,        // 0x10
    9, 11, 7, 2, 5, 1, 2, 5, 5, 11, 12, 14, 14, 14, 6, 6,    // 0x20
    6, 10, 14, 6, 7, 9, 6, 7, 9, 3, 1, 2, 1, 1, 1, 1,        // 0x30
    5, 5, 7, 6, 1, 7, 10, 1, 4, 3, 1, 1, 2, 2, 3, 6,         // 0x40
    6, 3, 2, 2, 3, 3, 2, 1, 2, 10, 5, 5, 2, 5, 2, 1,         // 0x50
    2, 2, 2, 2, 2, 6, 7, 1, 1, 1, 2, 1, 1, 1, 1, 2,          // 0x60
    2, 1, 5, 2, 2, 1, 3, 1, 1, 1, 5, 6, 1, 1, 1, 1,          // 0x70
    2, 5, 5, 1, 5, 1, 5, 5, 1, 6, 1, 1, 1, 2, 1, 5,          // 0x80
    5, 1, 1, 5, 1, 1, 1, 5, 2, 1, 1, 1, 1, 5, 1, 1,          // 0x90
    1, 5, 5, 5, 5, 5, 5, 1, 5, 5, 1, 1, 1, 5, 1, 5,          // 0xA0
    5, 1, 5, 1, 6, 1, 1, 1, 1, 1, 5, 1, 5, 5, 1, 1,          // 0xB0
    5, 1, 1, 5, 9, 1, 1, 1, 1, 5, 1, 1, 1, 5, 5, 5,          // 0xC0
    5, 5, 5, 5, 6, 5, 1, 5, 5, 1, 5, 5, 5, 1, 5, 5,          // 0xD0
    5, 5, 2, 6, 1, 1, 1, 1, 5, 1, 5, 5, 5, 1, 1, 1,          // 0xE0
    1, 5, 1, 5, 1, 1, 1, 1,                                  // 0xF0
};

// Positions in the small store of this file, as opposed to those in the label objects filled by
// InstallBattleScripts.
PcAddr At(u32 offset)
{
    return PcAddrOf(gBattleScriptListStore) + offset;
}

class BattleScriptList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // An empty pack, whatever an earlier case assembled.
        ClearBattleScripts();
        // Comes before the allocation of the battle resources, which live on this heap.
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gBattleControllerExecFlags = 0;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        ResetBattleScriptBudget();
    }
    void TearDown() override
    {
        ClearBattleScripts();
        // ClearBattleScripts is not relied on for the string ids, which one test writes directly.
        memset(gBattleStringIdTables, 0, sizeof(gBattleStringIdTables));
        FreeBattleResources();
    }
    bool Ended() const
    {
        return gCurrentActionFuncId == B_ACTION_TRY_FINISH;
    }
};

}   // namespace

TEST_F(BattleScriptList, EveryOpcodeHasItsCommandLengthAndName)
{
    // insert reports false for a name already present, so two opcodes sharing one name fail the
    // test.
    std::set<std::string> names;
    for (u32 op = 0; op < BATTLE_SCRIPT_COMMANDS_COUNT; op++)
    {
        SCOPED_TRACE(op);
        const char *kinds = BattleScriptCommandKinds((u8)op);
        ASSERT_NE(kinds, nullptr);
        // The length is worked out from the operand kinds, opcode included, so a wrong kind shows
        // up here as a wrong length.
        EXPECT_EQ(BattleScriptCommandLength(kinds), kLengths[op]);
        ASSERT_NE(BattleScriptCommandName((u8)op), nullptr);
        EXPECT_TRUE(names.insert(BattleScriptCommandName((u8)op)).second);
        EXPECT_NE(gBattleScriptingCommandsTable[op], nullptr);
    }
    // The counter is wider than a byte on purpose: a u8 would wrap from 0xFF to 0 and the loop
    // would never end.
    for (u32 op = BATTLE_SCRIPT_COMMANDS_COUNT; op <= 0xFF; op++)
    {
        EXPECT_EQ(BattleScriptCommandKinds((u8)op), nullptr);
        EXPECT_EQ(BattleScriptCommandName((u8)op), nullptr);
    }
    struct Named
    {
        u8 op;
        const char *name;
    };
    // Unique names alone would not reveal two that had changed places. These pairs tie names to
    // fixed opcodes across the range, including the first and the last.
    const Named named[] = {
        {0x00, "attackcanceler"},
        {0x13, "printfromtable"},
        {0x28, "goto"},
        {0x3B, "healthbar_update"},
        {0x44, "endselectionscript"},
        {0x49, "moveend"},
        {0x23, "getexp"},
        {0x76, "various"},
        {0xBD, "copyfoestats"},
        {0xE7, "tryskyformdatachange"},
        {0xF7, "finishturn"},
    };
    for (const Named &n : named)
        EXPECT_STREQ(BattleScriptCommandName(n.op), n.name);
}

TEST_F(BattleScriptList, ALoopOfCommandsWaitsForTheControllersAndEndsAtTheBudget)
{
    // Commands in a loop: nothing ends it but the budget.
    ScriptAsm a;
    ScriptAsmBegin(&a, gBattleScriptListStore, sizeof(gBattleScriptListStore), "list tests");
    ScriptAsmLabel(&a, "loop");
    BS_manipulatedamage(&a, 2);
    BS_setmultihitcounter(&a, 12);
    BS_goto(&a, ScrLabel("loop"));
    ScriptAsmFinish(&a);
    gBattlescriptCurrInstr = At(0);
    // With a flag set the runner must return without running the command, so the position is still
    // at the start of the loop.
    gBattleControllerExecFlags = 1;
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattlescriptCurrInstr, At(0)) << "waits for the controllers";
    gBattleControllerExecFlags = 0;
    // Captured because the reason for the stop is reported on stderr. The capture has to be closed
    // by GetCapturedStderr before the checks on its text.
    testing::internal::CaptureStderr();
    int steps = 0;
    // The ten extra steps leave room to see a budget that is too generous, while still ending the
    // loop if the budget never strikes.
    while (!Ended() && steps < BATTLE_SCRIPT_BUDGET + 10)
    {
        HandleAction_RunBattleScript();
        steps++;
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Ended());
    EXPECT_LE(steps, BATTLE_SCRIPT_BUDGET + 1);
    EXPECT_NE(err.find("command budget"), std::string::npos) << err;
}

TEST_F(BattleScriptList, StringIdTablesAreReadOnlyInsideTheirPlace)
{
    gBattleStringIdTables[10] = 300;
    gBattleStringIdTables[11] = 301;
    gBattleStringIdTables[BATTLE_STRING_ID_TABLES_CAPACITY - 1] = 302;
    // The table starts at entry 10, inside the object, so the limit has to come from the object's
    // end and not from a fixed count. Index CAPACITY - 11 reaches entry CAPACITY - 1, the last,
    // and one more is outside.
    PcAddr table = PcAddrOf(&gBattleStringIdTables[10]);
    // Readable memory with plausible ids, which must still be refused because it is not one of the
    // string-id objects.
    static u16 sPlainGlobal[4] = {1, 2, 3, 4};
    struct Case
    {
        const char *name;
        PcAddr table;
        u32 index;
        bool found;
        u16 id;
    };
    const Case cases[] = {
        {"first entry", table, 0, true, 300},
        {"second entry", table, 1, true, 301},
        {"last entry of the object", table, BATTLE_STRING_ID_TABLES_CAPACITY - 11, true, 302},
        {"past the object", table, BATTLE_STRING_ID_TABLES_CAPACITY - 10, false, 0},
        {"far past the object", table, 0xFFFFFFFFu, false, 0},
        {"a miss reason", PcAddrOf(gMissStringIds), 2, true, 345},
        {"the last miss reason", PcAddrOf(gMissStringIds), 4, true, 332},
        {"past the miss reasons", PcAddrOf(gMissStringIds), MISS_REASONS_COUNT, false, 0},
        {"a plain global", PcAddrOf(sPlainGlobal), 0, false, 0},
        {"null", 0, 0, false, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A marker that no row expects as an id. It must survive a failed lookup, which shows that
        // the output is written only on success.
        u16 id = 0xBEEF;
        EXPECT_EQ(BattleStringIdFromTable(c.table, c.index, &id), c.found);
        EXPECT_EQ(id, c.found ? c.id : 0xBEEF);
    }
    const u16 kMissIds[MISS_REASONS_COUNT] = {23, 24, 345, 26, 332};
    EXPECT_EQ(memcmp(gMissStringIds, kMissIds, sizeof(kMissIds)), 0);
    EXPECT_EQ(PcGameEntryAddr("gMissStringIds", 0), PcAddrOf(gMissStringIds));
}

TEST_F(BattleScriptList, TheBattleWorldsScriptsFillEveryLabelAndEntryTable)
{
    // The label is absent before the install, so the checks after it can't pass on scripts left by
    // another test.
    EXPECT_EQ(BattleScriptLabel(BattleScript_MoveEnd), 0u);
    InstallBattleScripts();
    EXPECT_EQ(BattleScriptLabel(BattleScript_MoveEnd), PcAddrOf(BattleScript_MoveEnd));
    EXPECT_EQ(BattleScriptLabel(BattleScript_EffectCamouflage), PcAddrOf(BattleScript_EffectCamouflage));
    EXPECT_EQ(gBattleScriptsForMoveEffects[151], PcAddrOf(BattleScript_EffectSolarBeam));
    EXPECT_EQ(gBattleScriptsForMoveEffects[12], PcAddrOf(BattleScript_EffectHit));
    // Takes each entry back from address to object. A null entry, or one that points to an object
    // left empty, gives 0 and fails with its index.
    for (u32 i = 0; i < MOVE_EFFECTS_COUNT; i++)
        EXPECT_NE(BattleScriptLabel((const u8 *)PcPtrAt(gBattleScriptsForMoveEffects[i])), 0u) << i;
    for (u32 ball = 0; ball < BALL_THROW_SCRIPTS_COUNT; ball++)
        EXPECT_EQ(gBattlescriptsForBallThrow[ball],
                  PcAddrOf(ball == 5 ? BattleScript_ThrowSafariBall : BattleScript_ThrowBall));
    EXPECT_EQ(gBattlescriptsForUsingItem[2], PcAddrOf(BattleScript_AIUseFullRestoreOrHpHeal));
    EXPECT_EQ(gBattlescriptsForUsingItem[5], PcAddrOf(BattleScript_AIUseGuardSpec));
    EXPECT_EQ(gBattlescriptsForRunningByItem[1], PcAddrOf(BattleScript_UseCritterFlute));
    EXPECT_EQ(gBattlescriptsForSafariActions[3], PcAddrOf(BattleScript_OldManThrowBall));
    // Messages of their own, all battle strings.
    std::set<u16> ids;
    // Labels of different kinds, each expected to print a message id from 12 to 385 that none of
    // the others uses.
    for (u8 *label : {BattleScript_GotAwaySafely, BattleScript_BerryCureBrnEnd2, BattleScript_PrintFullBox,
                      BattleScript_OldManThrowBall, BattleScript_ItemHealHP_Ret})
    {
        u16 id = ScriptMessageId(label);
        EXPECT_GE(id, 12);
        EXPECT_LE(id, 385);
        EXPECT_TRUE(ids.insert(id).second);
    }
    // Clearing must empty the entry tables along with the objects, or an entry would lead to a
    // script of zero bytes.
    ClearBattleScripts();
    EXPECT_EQ(BattleScriptLabel(BattleScript_MoveEnd), 0u);
    EXPECT_EQ(gBattlescriptsForBallThrow[0], 0u);
}

TEST_F(BattleScriptList, AMoveEffectsScriptRunsThroughItsCommandsIntoTheMoveEnd)
{
    InstallBattleScripts();
    // A battle still on, with no statuses, weather or hit marks an earlier
    // case left: an outcome already set would cancel the attack.
    attack_world::ResetPipelineState();
    gBattleCommandObserver = nullptr;
    // A plain hit between two battlers that have hit points; the controllers
    // finish every command at once.
    gBattlersCount = 2;
    gBattlerAttacker = 0;
    gBattlerTarget = 1;
    gCurrentMove = kMoveStrike;
    gCurrMovePos = 0;
    for (u8 b = 0; b < 2; b++)
    {
        // Starts from all zeros, so whatever the attack needs must be set below: hit points,
        // stats, level, move points and neutral stat stages.
        gBattleCritters[b] = BattleCritter{};
        gBattleCritters[b].hp = gBattleCritters[b].maxHP = 200;
        gBattleCritters[b].attack = gBattleCritters[b].defense = 50;
        gBattleCritters[b].level = 20;
        gBattleCritters[b].pp[0] = 5;
        for (s8 &stage : gBattleCritters[b].statStages)
            stage = STAT_STAGE_NEUTRAL;
        // The player's own creature, so it obeys.
        memcpy(&gBattleCritters[b].otId, gSaveBlock2.playerTrainerId, sizeof(gBattleCritters[b].otId));
        memcpy(gBattleCritters[b].otName, gSaveBlock2.playerName, sizeof(gBattleCritters[b].otName));
    }
    gBattleScripting.dmgMultiplier = 1;
    // Takes entry 0 of the table directly instead of looking up the effect of gCurrentMove.
    gBattlescriptCurrInstr = BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, 0);
    for (int i = 0; i < 512 && !Ended(); i++)
    {
        // No controller runs in this test, so flags raised by a command would never be cleared and
        // the next step would wait for good.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    ASSERT_TRUE(Ended());
    EXPECT_LT(gBattleCritters[1].hp, 200);
    EXPECT_EQ(gBattleCritters[0].pp[0], 4);
    // The moveend command is three bytes long and the end after it does not advance, so the script
    // stops at offset 3 of its last object.
    EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(BattleScript_MoveEnd) + 3);
}

TEST_F(BattleScriptList, SelectionAndEndingScriptsEndAsTheirLabelsSay)
{
    InstallBattleScripts();
    // A selection script finishes its battler's selection.
    gSelectionBattleScripts[1] = BattleScriptLabel(BattleScript_SelectingDisabledMove);
    gBattleStruct->selectionScriptFinished[1] = FALSE;
    gBattleControllerExecFlags = 0;
    RunSelectionBattleScriptCommand(1);
    // Its message goes to its battler as a selection-phase message.
    EXPECT_EQ(gBattleBufferA[1][0], CONTROLLER_PRINTSTRINGPLAYERONLY);
    // The message id follows in bytes 2 and 3, low byte first; the shift binds tighter than the
    // or.
    EXPECT_EQ(gBattleBufferA[1][2] | gBattleBufferA[1][3] << 8, ScriptMessageId(BattleScript_SelectingDisabledMove));
    for (int i = 0; i < 200 && !gBattleStruct->selectionScriptFinished[1]; i++)
    {
        gBattleControllerExecFlags = 0;
        RunSelectionBattleScriptCommand(1);
    }
    EXPECT_TRUE(gBattleStruct->selectionScriptFinished[1]);

    // A Ret script returns to the position its starter pushed.
    gBattlescriptCurrInstr = At(7);
    BattleScriptPushCursor();
    PcAddr ret = BattleScriptLabel(BattleScript_BerryCureSlpRet);
    gBattlescriptCurrInstr = ret;
    // The difference is unsigned, so one comparison covers both sides: a position below ret wraps
    // to a huge number and leaves the loop just as one past the object does.
    for (int i = 0; i < 200 && gBattlescriptCurrInstr - ret < BATTLE_SCRIPT_CAPACITY; i++)
    {
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    EXPECT_EQ(gBattlescriptCurrInstr, At(7));
    EXPECT_FALSE(Ended());

    // An End2 script started outside any script hands back the main function.
    static bool sResumed;
    sResumed = false;
    gBattleMainFunc = [] { sResumed = true; };
    BattleScriptExecute(BattleScriptLabel(BattleScript_BerryCureBrnEnd2));
    // The call that pops the callback only puts the main function back, so a further call is
    // needed before sResumed is set.
    for (int i = 0; i < 200 && !sResumed; i++)
    {
        gBattleControllerExecFlags = 0;
        gBattleMainFunc();
    }
    EXPECT_TRUE(sResumed);
}
