// Fuzz target for AI script byte code: the input is script 0, run over the
// opponent's four moves. Every input ends within the command budget with a
// choice of 0-5, the script stack stays in size, and nothing outside the AI
// record changes: not the script, the battlers, their turn records, the
// parties nor the battle history.
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_main.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "fuzz_common.h"
#include "system/heap.h"
#include "system/save_blocks.h"

// Runs each input as a battle AI script in a freshly reset two-battler trainer fight, then checks
// the result and the surrounding state. Each call resets the script, its table, the battlers and
// the history, takes byte copies of what the AI must leave alone, lets it choose, and compares.
// The heap and battle resources are set up on the first call only and reused, so any new state
// that a script can change needs its own reset here, or one input will affect the next.
extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static bool sReady;
    if (!sReady)
    {
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        sReady = true;
    }
    // Longer inputs are cut to the script buffer's capacity. Shorter ones are followed by zeros,
    // since the whole buffer is cleared first and no bytes of an earlier input remain.
    size_t n = size < AI_SCRIPTS_CAPACITY ? size : AI_SCRIPTS_CAPACITY;
    memset(gBattleAI_Scripts, 0, sizeof(gBattleAI_Scripts));
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (n != 0)
        memcpy(gBattleAI_Scripts, data, n);
    memset(gBattleAI_ScriptsTable, 0, sizeof(gBattleAI_ScriptsTable));
    gBattleAI_ScriptsTable[0] = PcAddrOf(gBattleAI_Scripts);
    for (u16 &e : sDiscouragedPowerfulMoveEffects)
        e = 0xFFFF;

    gBattleTypeFlags = BATTLE_TYPE_TRAINER;
    gTrainerBattleOpponent_A = 1;
    // Only bit 0 is set, to go with table entry 0, the one entry that points to a script.
    gTrainers[1].aiFlags = 1;
    gBattlersCount = 2;
    gActiveBattler = 1;
    // Fills every battler slot, not just the two in play, so that a script that reads another slot
    // finds the same values on each run.
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        gBattlerPositions[b] = b;
        gBattlerPartyIndexes[b] = b;
        gLastMoves[b] = 0;
        BattleCritter &mon = gBattleCritters[b];
        mon = BattleCritter{};
        mon.species = 1;
        mon.level = 20;
        mon.hp = mon.maxHP = 50;
        mon.attack = mon.defense = mon.speed = mon.spAttack = mon.spDefense = 30;
        for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            mon.moves[i] = (u16)(1 + i);
            mon.pp[i] = 5;
        }
        for (s8 &s : mon.statStages)
            s = 6;
    }
    *gBattleResources->battleHistory = BattleHistory{};

    u8 scriptBefore[AI_SCRIPTS_CAPACITY];
    // The copies are taken after all the setup and right before the AI runs, so a difference can
    // only come from the AI. Copying raw bytes also keeps any padding equal for the memcmp calls
    // below.
    memcpy(scriptBefore, gBattleAI_Scripts, sizeof(scriptBefore));
    BattleCritter crittersBefore[MAX_BATTLERS_COUNT];
    memcpy(crittersBefore, gBattleCritters, sizeof(crittersBefore));
    DisableStruct disableBefore[MAX_BATTLERS_COUNT];
    memcpy(disableBefore, gDisableStructs, sizeof(disableBefore));
    // Static to keep two whole parties off the stack; both halves are overwritten for each input,
    // so nothing carries over.
    static Critter sPartiesBefore[2][PARTY_SIZE];
    memcpy(sPartiesBefore[0], gPlayerParty, sizeof(gPlayerParty));
    memcpy(sPartiesBefore[1], gEnemyParty, sizeof(gEnemyParty));

    BattleAI_SetupAIData();
    u8 choice = BattleAI_ChooseMoveOrAction();

    // The choice is unsigned, so the upper bound alone covers the range.
    FuzzRequire(choice <= AI_CHOICE_WATCH, "the choice is no slot, flee or watch");
    FuzzRequire(gBattleAICommandsRun <= AI_SCRIPT_BUDGET + 1, "the choice ran past its budget");
    FuzzRequire(gBattleResources->AI_ScriptsStack->size <= BATTLE_SCRIPTS_STACK_SIZE, "the AI stack grew too big");
    // Scores are signed bytes, so this also catches a sum that wrapped past 127: 130 would be
    // stored as -126.
    for (s8 score : gBattleResources->ai->score)
        FuzzRequire(score >= 0, "a score went negative");
    FuzzRequire(memcmp(scriptBefore, gBattleAI_Scripts, sizeof(scriptBefore)) == 0, "the script changed");
    FuzzRequire(memcmp(crittersBefore, gBattleCritters, sizeof(crittersBefore)) == 0, "a battler changed");
    FuzzRequire(memcmp(disableBefore, gDisableStructs, sizeof(disableBefore)) == 0, "a turn record changed");
    FuzzRequire(memcmp(sPartiesBefore[0], gPlayerParty, sizeof(gPlayerParty)) == 0, "the player's party changed");
    FuzzRequire(memcmp(sPartiesBefore[1], gEnemyParty, sizeof(gEnemyParty)) == 0, "the enemy party changed");
    // No copy was needed for the history: it was reset to an empty record above, so it is compared
    // with a new empty one.
    const BattleHistory empty{};
    FuzzRequire(memcmp(&empty, gBattleResources->battleHistory, sizeof(empty)) == 0, "the history changed");
    return 0;
}
