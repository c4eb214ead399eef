// The move end: its after-effects state by state as a table (rage, thawing,
// the choice lock, sprite visibility, the last-move and mirror records, item
// write-back, substitutes), its three modes, the states that wait for a
// controller or run again, and the spread move's second target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "pc_asset.h"
#include "system/heap.h"

using namespace attack_world;

// The script under test is small: the move end command takes three bytes (its code, the mode and
// the end state), followed by an end, so 64 bytes leave ample room.
#define MOVE_END_STORE_SIZE 64
PC_SCRIPT_STORAGE(gMoveEndTestStore, MOVE_END_STORE_SIZE);

namespace {

// The 0x12 given to SetMove for this move contains the 0x10 bit, which is what the mirror cases
// depend on; kMoveNormal serves as the move without it.
constexpr u16 kMoveMirrorable = 120;   // power 40, normal, mirror flag 0x10
constexpr u16 kMoveHandOff = 226;      // the passing move, effect 127
constexpr u16 kMoveStruggle = 165;
// Message id printed by the marker script, so counting it in the printed strings tells how often a
// rule called its script.
constexpr u16 kMarkerString = 0x1F0;
// Value of moveendState once the command has finished. It is also left there when mode 1 or mode 2
// ends the run early.
constexpr u8 kStateDone = 17;
// Abilities and hold effects the effect states react to, and items authored
// with them.
constexpr u8 kAbilityParalysisImmune = 7;
constexpr u8 kAbilityChangesColour = 16;
constexpr u8 kAbilityPoisonImmune = 17;
constexpr u8 kAbilitySynchronise = 28;
constexpr u8 kHoldEffectRestoreStats = 23;
constexpr u8 kHoldEffectShellBell = 62;
constexpr u16 kItemStatRestore = 231;
constexpr u16 kItemShareHeal = 232;

// Runs the move end command from a small script in its own store. The table tests call TearDown
// and SetUp again for each case, so the two must stay an exact pair that can be repeated within
// one test.
class MoveEnd : public ::testing::Test
{
protected:
    // The heap is initialised before the battle resources are allocated, and the three extra moves
    // are set after InstallMoves. The per-battler values come after ResetPipelineState so that
    // they stand when a test starts.
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallTypeChart();
        InstallMoves();
        SetMove(kMoveMirrorable, 40, kNormal, 100, 0, 0, 0x12);
        SetMove(kMoveHandOff, 0, kNormal, 0, EFFECT_BATON_PASS, 0x10, 0);
        SetMove(kMoveStruggle, 50, kNormal, 0, 0);
        ResetPipelineState();
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            // A choice lock on a move its holder doesn't know is dropped, so the moves used by the
            // lock cases have to be in a slot.
            gBattleCritters[b].moves[0] = kMoveNormal;
            gBattleCritters[b].moves[1] = kMoveFire;
            // Zero means untouched in these records, because the move end writes 0xFFFF for none.
            // A check can therefore tell a skipped record from one written as none.
            gLastMoves[b] = gLastResultingMoves[b] = gLastPrintedMoves[b] = 0;
            gLastLandedMoves[b] = gLastHitByType[b] = 0;
            // Battler 0 is the usual attacker, so zero would look like a real entry here; 0xFF
            // shows that nothing was written.
            gLastHitBy[b] = 0xFF;
        }
        gChosenMove = kMoveNormal;
        // Cases about a disobeying attacker assign 0 to the marker, while the others add their
        // bits with |= to keep this one.
        gHitMarker = HITMARKER_OBEYS;
    }
    void TearDown() override
    {
        // Cleared first so that no observer set by a test is still called in the next test or
        // table case.
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // The move end in a mode, then end.
    void LoadMoveEnd(u8 mode, u8 endState)
    {
        // Mode and end state are assembled as the command's operands. Afterwards the script
        // pointer is at Start(), ready for the first step.
        Load(gMoveEndTestStore, sizeof(gMoveEndTestStore), [&](ScriptAsm *a) {
            BS_moveend(a, mode, endState);
            BS_end(a);
        });
    }
    static PcAddr Start()
    {
        // Address of the move end command itself. Finding it as the current instruction means the
        // command will run again; finding it on the stack means a called script returns to it.
        return PcAddrOf(gMoveEndTestStore);
    }
    // Assembles the marker (its message, then a return) as the script of the
    // label the rule under test calls; the label's address.
    static PcAddr MarkerAt(u8 *label)
    {
        // Replaces the script body at the label, so the called script has no effect besides its
        // message. Call this after SetUp, since TearDown clears the battle scripts.
        battle_world::AssembleBattleScript(label, "marker", [](ScriptAsm *a) {
            BS_printstring(a, kMarkerString);
            BS_return(a);
        });
        return BattleScriptLabel(label);
    }
    static u16 Le16(const u8 *p)
    {
        // The records are byte arrays with the low byte first: move 120 is stored as 0x78, 0x00
        // and reads back as 0x78 | 0x00 << 8 = 120.
        return (u16)(p[0] | p[1] << 8);
    }
    // The sprite visibility commands sent, as battler * 2 + invisible.
    static std::vector<int> VisibilityCommands()
    {
        // Kept in sending order, so the checks cover order as well as content. Battler 0 shown is
        // 0, battler 0 hidden is 1, and battler 1 shown is 2.
        std::vector<int> list;
        for (const Sent &s : sSent)
            if (s.command == CONTROLLER_SPRITEINVISIBILITY)
                list.push_back(s.battler * 2 + s.bytes[1]);
        return list;
    }
};

// --- The states ---

TEST_F(MoveEnd, EachStateDoesItsAfterEffectAndOnlyWhenItsConditionsHold)
{
    // Both ids are read from the scripts themselves, so the checks follow the script if its
    // message changes.
    const u16 rageId = battle_world::ScriptMessageId(BattleScript_RageIsBuilding);
    const u16 thawId = battle_world::ScriptMessageId(BattleScript_DefrostedViaFireMove);
    struct Case
    {
        const char *name;
        // Runs after a fresh SetUp and before the script is loaded, so it needs to set only what
        // differs from a plain hit by battler 0 on battler 1.
        std::function<void()> arrange;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"rage builds on a damaging hit from the other side",
         [] {
             gBattleCritters[1].status2 |= STATUS2_RAGE;
             gSpecialStatuses[1].physicalDmg = 12;
         },
         [&] {
             EXPECT_EQ(gBattleCritters[1].statStages[STAT_ATK], STAT_STAGE_NEUTRAL + 1);
             EXPECT_EQ(PrintedStrings(), std::vector<u16>{rageId});
         }},
        {"rage at stage 12 builds no more",
         [] {
             gBattleCritters[1].status2 |= STATUS2_RAGE;
             // Twelve is the top stage, so the stage has to stay put and the message must not
             // appear either.
             gBattleCritters[1].statStages[STAT_ATK] = 12;
             gSpecialStatuses[1].specialDmg = 12;
         },
         [] {
             EXPECT_EQ(gBattleCritters[1].statStages[STAT_ATK], 12);
             EXPECT_TRUE(PrintedStrings().empty());
         }},
        {"rage without damage this action",
         [] { gBattleCritters[1].status2 |= STATUS2_RAGE; },
         [] { EXPECT_EQ(gBattleCritters[1].statStages[STAT_ATK], STAT_STAGE_NEUTRAL); }},
        {"rage from a partner builds nothing",
         [] {
             gBattleCritters[2].status2 |= STATUS2_RAGE;
             gSpecialStatuses[2].physicalDmg = 12;
             // Battlers 0 and 2 are on the same side, and the count of 4 brings the second pair
             // into the battle. Rage and damage are both present, leaving the side as the one
             // thing that stops the rise.
             gBattlerTarget = 2;
             gBattlersCount = 4;
         },
         [] { EXPECT_EQ(gBattleCritters[2].statStages[STAT_ATK], STAT_STAGE_NEUTRAL); }},
        {"a fire move's special damage thaws the target",
         [] {
             gCurrentMove = gChosenMove = kMoveFire;
             gBattleCritters[1].status1 = STATUS1_FREEZE;
             gSpecialStatuses[1].specialDmg = 9;
         },
         [&] {
             EXPECT_EQ(gBattleCritters[1].status1 & STATUS1_FREEZE, 0u);
             ASSERT_FALSE(sSent.empty());
             // The thaw goes to the target's controller as a status update, and it has to be the
             // first command sent, ahead of the message.
             EXPECT_EQ(sSent[0].battler, 1);
             EXPECT_EQ(sSent[0].command, CONTROLLER_SETCRITTERDATA);
             EXPECT_EQ(sSent[0].bytes[1], REQUEST_STATUS_BATTLE);
             EXPECT_EQ(PrintedStrings(), std::vector<u16>{thawId});
         }},
        {"a move made fire by its dynamic type thaws too",
         [] {
             // The current move stays the normal one, so the thaw can come only from the dynamic
             // type. The 0x80 bit marks the type as set, and the low bits hold the type.
             gBattleStruct->dynamicMoveType = 0x80 | kFire;
             gBattleCritters[1].status1 = STATUS1_FREEZE;
             gSpecialStatuses[1].specialDmg = 9;
         },
         [] { EXPECT_EQ(gBattleCritters[1].status1 & STATUS1_FREEZE, 0u); }},
        {"a fire move that missed leaves the target frozen",
         [] {
             gCurrentMove = gChosenMove = kMoveFire;
             gMoveResultFlags = MOVE_RESULT_MISSED;
             gBattleCritters[1].status1 = STATUS1_FREEZE;
             // Damage is recorded although the move missed, which leaves the result flag as the
             // only reason not to thaw.
             gSpecialStatuses[1].specialDmg = 9;
         },
         [] { EXPECT_NE(gBattleCritters[1].status1 & STATUS1_FREEZE, 0u); }},
        {"a physical fire hit leaves the target frozen",
         [] {
             gCurrentMove = gChosenMove = kMoveFire;
             gBattleCritters[1].status1 = STATUS1_FREEZE;
             // The thaw looks at the special damage recorded for the target, so a fire move with
             // only physical damage doesn't trigger it.
             gSpecialStatuses[1].physicalDmg = 9;
         },
         [] { EXPECT_NE(gBattleCritters[1].status1 & STATUS1_FREEZE, 0u); }},
        {"the choice item locks its holder into the move it used",
         [] { gBattleCritters[0].item = battle_world::kItemChoice; },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], kMoveNormal); }},
        {"a move that failed locks as well",
         [] {
             gBattleCritters[0].item = battle_world::kItemChoice;
             gMoveResultFlags = MOVE_RESULT_FAILED;
         },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], kMoveNormal); }},
        {"the passing move that worked does not lock",
         [] {
             gBattleCritters[0].item = battle_world::kItemChoice;
             // The holder must know the move, or a lock on it would be dropped as unknown and the
             // zero would prove nothing about the passing rule.
             gBattleCritters[0].moves[2] = kMoveHandOff;
             gCurrentMove = gChosenMove = kMoveHandOff;
         },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], 0); }},
        {"the passing move that failed locks",
         [] {
             gBattleCritters[0].item = battle_world::kItemChoice;
             gBattleCritters[0].moves[2] = kMoveHandOff;
             gCurrentMove = gChosenMove = kMoveHandOff;
             // With the same move, item and slots as the case before, the failure alone turns no
             // lock into a lock.
             gMoveResultFlags = MOVE_RESULT_FAILED;
         },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], kMoveHandOff); }},
        {"a holder that disobeyed is not locked",
         [] {
             gBattleCritters[0].item = battle_world::kItemChoice;
             gHitMarker = 0;
         },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], 0); }},
        {"struggle does not lock",
         [] {
             gBattleCritters[0].item = battle_world::kItemChoice;
             gCurrentMove = gChosenMove = kMoveStruggle;
         },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], 0); }},
        {"an existing lock is kept",
         [] {
             gBattleCritters[0].item = battle_world::kItemChoice;
             // The fire move is in slot 1, so the old lock remains valid and the normal move just
             // used must not replace it.
             gBattleStruct->choicedMove[0] = kMoveFire;
         },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], kMoveFire); }},
        {"a lock on a move the holder no longer knows is dropped",
         [] { gBattleStruct->choicedMove[0] = kMoveThunder; },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], 0); }},
        {"a lock of none (0xFFFF) is taken over by the move used",
         [] {
             gBattleCritters[0].item = battle_world::kItemChoice;
             // Both 0 and 0xFFFF count as no lock, so a new lock may overwrite either of them.
             gBattleStruct->choicedMove[0] = 0xFFFF;
         },
         [] { EXPECT_EQ(gBattleStruct->choicedMove[0], kMoveNormal); }},
        {"changed items are written back and cleared",
         [] { gBattleStruct->changedItems[1] = 77; },
         [] {
             EXPECT_EQ(gBattleCritters[1].item, 77);
             EXPECT_EQ(gBattleStruct->changedItems[1], 0);
         }},
        {"a miss shows the semi-invulnerable attacker again",
         [] {
             gStatuses3[0] = STATUS3_ON_AIR;
             gMoveResultFlags = MOVE_RESULT_MISSED;
         },
         [] {
             EXPECT_EQ(gStatuses3[0], 0u);
             // This flag records that the attacker's sprite has already been restored for this
             // action.
             EXPECT_TRUE(gSpecialStatuses[0].restoredBattlerSprite);
             // Attacker shown, then the target (not restored yet).
             EXPECT_EQ(VisibilityCommands(), (std::vector<int>{0, 2}));
         }},
        {"an attacker that could not move is shown again",
         [] {
             gStatuses3[0] = STATUS3_UNDERGROUND;
             // No miss is flagged here: being unable to move is enough on its own to end the
             // hidden state.
             gProtectStructs[0].prlzImmobility = 1;
         },
         [] { EXPECT_EQ(gStatuses3[0], 0u); }},
        {"an attacker that hit from the air stays hidden",
         [] { gStatuses3[0] = STATUS3_ON_AIR; },
         [] {
             EXPECT_EQ(gStatuses3[0], (u32)STATUS3_ON_AIR);
             // After a hit from the air no command goes to the attacker, neither to show nor to
             // hide it; only the target is shown.
             EXPECT_EQ(VisibilityCommands(), (std::vector<int>{2}));
         }},
        {"without animations a hidden attacker is hidden by its controller",
         [] {
             gStatuses3[0] = STATUS3_UNDERWATER;
             gHitMarker |= HITMARKER_NO_ANIMATIONS;
         },
         [] { EXPECT_EQ(VisibilityCommands(), (std::vector<int>{1, 2})); }},
        {"a semi-invulnerable target is not shown",
         [] { gStatuses3[1] = STATUS3_ON_AIR; },
         [] {
             // The attacker gets its show command even though it was never hidden; the target's is
             // held back while it is semi-invulnerable.
             EXPECT_EQ(VisibilityCommands(), (std::vector<int>{0}));
             EXPECT_EQ(gStatuses3[1], (u32)STATUS3_ON_AIR);
         }},
        {"a substitute with no HP left goes, one with HP stays",
         [] {
             gBattleCritters[0].status2 |= STATUS2_SUBSTITUTE;
             gBattleCritters[1].status2 |= STATUS2_SUBSTITUTE;
             gDisableStructs[1].substituteHP = 5;
         },
         [] {
             EXPECT_EQ(gBattleCritters[0].status2 & STATUS2_SUBSTITUTE, 0u);
             EXPECT_NE(gBattleCritters[1].status2 & STATUS2_SUBSTITUTE, 0u);
         }},
        {"the last-move records of a hit",
         [] {
             gHitMarker |= HITMARKER_ATTACKSTRING_PRINTED;
             // The two moves differ so that each record reveals its source: the printed and last
             // moves take the chosen move, while the resulting and landed moves and the type take
             // the current one.
             gCurrentMove = kMoveFire;
             gChosenMove = kMoveNormal;
         },
         [] {
             EXPECT_EQ(gLastPrintedMoves[0], kMoveNormal);
             EXPECT_EQ(gLastMoves[0], kMoveNormal);
             EXPECT_EQ(gLastResultingMoves[0], kMoveFire);
             EXPECT_EQ(gLastHitBy[1], 0);
             EXPECT_EQ(gLastLandedMoves[1], kMoveFire);
             EXPECT_EQ(gLastHitByType[1], kFire);
         }},
        {"a dynamic type is the type that hit",
         [] { gBattleStruct->dynamicMoveType = 0x80 | kWater; },
         [] { EXPECT_EQ(gLastHitByType[1], kWater); }},
        {"a disobeying attacker records none",
         [] { gHitMarker = 0; },
         [] {
             // Disobeying wipes the move records to none, yet the target still remembers battler 0
             // as the last one to act on it.
             EXPECT_EQ(gLastMoves[0], 0xFFFF);
             EXPECT_EQ(gLastResultingMoves[0], 0xFFFF);
             EXPECT_EQ(gLastLandedMoves[1], 0xFFFF);
             EXPECT_EQ(gLastHitBy[1], 0);
         }},
        {"a miss lands nothing",
         [] { gMoveResultFlags = MOVE_RESULT_DOESNT_AFFECT_FOE; },
         [] {
             EXPECT_EQ(gLastMoves[0], kMoveNormal);
             EXPECT_EQ(gLastLandedMoves[1], 0xFFFF);
         }},
        {"a fainted target keeps who hit it last",
         [] { gHitMarker |= HITMARKER_FAINTED(1); },
         [] { EXPECT_EQ(gLastHitBy[1], 0xFF); }},
        {"the passing move leaves the records",
         [] {
             gCurrentMove = gChosenMove = kMoveHandOff;
             // Seven is an arbitrary earlier record that has to survive. The target's landed move
             // likewise keeps its starting 0 and isn't set to 0xFFFF.
             gLastMoves[0] = 7;
         },
         [] {
             EXPECT_EQ(gLastMoves[0], 7);
             EXPECT_EQ(gLastLandedMoves[1], 0);
         }},
        {"an absent attacker leaves the records",
         [] { gAbsentBattlerFlags = 1; },
         [] { EXPECT_EQ(gLastMoves[0], 0); }},
        {"attacker and target swapped by the move are swapped back",
         [] {
             gHitMarker |= HITMARKER_SWAP_ATTACKER_TARGET;
             gBattlerAttacker = 1;
             gBattlerTarget = 0;
         },
         [] {
             EXPECT_EQ(gBattlerAttacker, 0);
             EXPECT_EQ(gBattlerTarget, 1);
             EXPECT_EQ(gHitMarker & HITMARKER_SWAP_ATTACKER_TARGET, 0u);
             // The record lands on battler 0, so the swap has to be undone before the last-move
             // state runs; otherwise it would be written to battler 1.
             EXPECT_EQ(gLastMoves[0], kMoveNormal);
         }},
        {"a mirrorable move is recorded on its target",
         [] { gCurrentMove = gChosenMove = kMoveMirrorable; },
         [] {
             EXPECT_EQ(Le16(&gBattleStruct->lastTakenMove[1 * 2]), kMoveMirrorable);
             // This array has a slot for each pair of target and attacker, four attackers to a
             // target and two bytes to a slot. Target 1 hit by attacker 0 is (1 * 4 + 0) * 2 =
             // byte 8.
             EXPECT_EQ(Le16(&gBattleStruct->lastTakenMoveFrom[(1 * 4 + 0) * 2]), kMoveMirrorable);
         }},
        {"a move without the mirror flag is not",
         [] {},
         [] { EXPECT_EQ(Le16(&gBattleStruct->lastTakenMove[1 * 2]), 0); }},
        {"a mirrorable move on a fainted target is not",
         [] {
             gCurrentMove = gChosenMove = kMoveMirrorable;
             gHitMarker |= HITMARKER_FAINTED(1);
         },
         [] { EXPECT_EQ(Le16(&gBattleStruct->lastTakenMove[1 * 2]), 0); }},
        {"a mirrorable move that missed is not",
         [] {
             gCurrentMove = gChosenMove = kMoveMirrorable;
             gMoveResultFlags = MOVE_RESULT_MISSED;
         },
         [] { EXPECT_EQ(Le16(&gBattleStruct->lastTakenMoveFrom[(1 * 4 + 0) * 2]), 0); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first releases that world and
        // then builds its own. The framework's last TearDown releases the final one.
        TearDown();
        SetUp();
        c.arrange();
        LoadMoveEnd(0, 0);
        // No stop address is given, so the script runs to its end; 400 bounds the steps in case a
        // state never moves on.
        RunScript(0, 400);
        EXPECT_EQ(gBattleScripting.moveendState, kStateDone);
        // The finishing action shows that the end after the move end was reached, with any called
        // script returned.
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        c.check();
    }
}

// --- Modes and resumption ---

TEST_F(MoveEnd, ModeOneRunsOneStateAndModeTwoStopsAtItsEndState)
{
    struct Case
    {
        const char *name;
        u8 mode, endState, startState;
        // One effect from each part of the run marks how far it got: the choice lock is state 6,
        // the item write-back state 7, and showing the attacker state 9.
        bool locked, writtenBack, shown;
    };
    const Case cases[] = {
        {"mode 0 runs every state from the one set", 0, 0, 6, true, true, true},
        {"mode 1 ends after the one state", 1, 0, 6, true, false, false},
        {"mode 2 ends when the end state is reached", 2, 9, 6, true, true, false},
        {"mode 2 runs on past states before its start", 2, 3, 7, false, true, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        gBattleCritters[0].item = battle_world::kItemChoice;
        gBattleStruct->changedItems[1] = 77;
        gStatuses3[0] = STATUS3_ON_AIR;
        gMoveResultFlags = MOVE_RESULT_MISSED;
        gBattleScripting.moveendState = c.startState;
        LoadMoveEnd(c.mode, c.endState);
        RunScript(0, 400);
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        // A run cut short also leaves the done value, so the state doesn't reveal where it
        // stopped; the three effects below do.
        EXPECT_EQ(gBattleScripting.moveendState, kStateDone);
        EXPECT_EQ(gBattleStruct->choicedMove[0] == kMoveNormal, c.locked);
        EXPECT_EQ(gBattleCritters[1].item == 77, c.writtenBack);
        EXPECT_EQ(gStatuses3[0] == 0, c.shown);
    }
}

TEST_F(MoveEnd, AScriptAtTheEndStateEndsTheCommandWhenItReturns)
{
    gBattleCritters[1].status2 |= STATUS2_RAGE;
    gSpecialStatuses[1].physicalDmg = 12;
    // Everything the thaw needs is in place, so a target still frozen at the end proves that state
    // 1 was not entered.
    gCurrentMove = gChosenMove = kMoveFire;
    gBattleCritters[1].status1 = STATUS1_FREEZE;
    gSpecialStatuses[1].specialDmg = 12;
    LoadMoveEnd(2, 1);
    RunScript(BattleScriptLabel(BattleScript_RageIsBuilding), 4);
    // The state is already done when rage calls its script, and the return address is the command
    // itself. On return the command runs once more, finds nothing left and moves past itself.
    EXPECT_EQ(gBattleScripting.moveendState, kStateDone);
    EXPECT_EQ(StackTop(), Start());
    RunScript(0, 400);
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    // The thaw (state 1) never ran.
    EXPECT_NE(gBattleCritters[1].status1 & STATUS1_FREEZE, 0u);
    EXPECT_EQ(PrintedStrings(), std::vector<u16>{battle_world::ScriptMessageId(BattleScript_RageIsBuilding)});
}

TEST_F(MoveEnd, TheSpriteStatesReturnAfterTheirCommandAndGoOnWhenTheControllerIsDone)
{
    gStatuses3[0] = STATUS3_ON_AIR;
    // Without animations state 8 sends its hide command, and the miss makes state 9 send its show
    // command, so all three sprite states have something to send.
    gHitMarker |= HITMARKER_NO_ANIMATIONS;
    gMoveResultFlags = MOVE_RESULT_MISSED;
    LoadMoveEnd(1, 0);   // mode 1 would end after one state: these ignore it
    gBattleScripting.moveendState = 8;
    // The state moves on in the same step that sends the command, so running the command again
    // doesn't send it twice.
    const u8 expectedStates[] = {9, 10, 11};
    // In the coding of VisibilityCommands: attacker hidden, attacker shown, target shown.
    const int expectedCommands[] = {1, 0, 2};
    for (u32 step = 0; step < 3; step++)
    {
        SCOPED_TRACE(step);
        // Clearing the flags plays the part of the controllers reporting that they are done.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        EXPECT_EQ(gBattleScripting.moveendState, expectedStates[step]);
        EXPECT_EQ(gBattlescriptCurrInstr, Start());
        EXPECT_EQ(VisibilityCommands().back(), expectedCommands[step]);
        // One busy bit per battler: 1 after the commands to battler 0, and 2 after the one to
        // battler 1.
        EXPECT_EQ(gBattleControllerExecFlags, 1u << sSent.back().battler);
        // Nothing runs while the controller is busy.
        HandleAction_RunBattleScript();
        EXPECT_EQ(gBattleScripting.moveendState, expectedStates[step]);
    }
    gBattleControllerExecFlags = 0;
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattleScripting.moveendState, kStateDone);
    // State 11 sends nothing here, so mode 1 applies again: the command ends after it, and the
    // pointer moves past its three bytes.
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 3);
}

TEST_F(MoveEnd, TheImmunityAndItemStatesRunAgainUntilNothingReacts)
{
    // Two battlers react, one a round; the third round finds nothing.
    struct Case
    {
        const char *name;
        u8 state;
        u8 *script;
        std::function<void()> arrange;
        std::function<void(u8 battler)> check;
    };
    const Case cases[] = {
        {"status immunities", 4, BattleScript_AbilityCuredStatus,
         [] {
             gBattleCritters[0].ability = kAbilityParalysisImmune;
             gBattleCritters[0].status1 = STATUS1_PARALYSIS;
             gBattleCritters[1].ability = kAbilityPoisonImmune;
             gBattleCritters[1].status1 = STATUS1_POISON;
         },
         [](u8 b) { EXPECT_EQ(gBattleCritters[b].status1, 0u); }},
        {"held items at move end", 11, BattleScript_WhiteHerbRet,
         [] {
             // SetUp installs the item data anew for each case, so the hold effect is set here and
             // not once for the test.
             critter_world::SetHoldEffect(kItemStatRestore, kHoldEffectRestoreStats, 0);
             for (u8 b = 0; b < 2; b++)
             {
                 gBattleCritters[b].item = kItemStatRestore;
                 // One stage below neutral gives the item something to restore; at neutral it
                 // would not react.
                 gBattleCritters[b].statStages[STAT_ATK] = STAT_STAGE_NEUTRAL - 1;
             }
         },
         [](u8 b) { EXPECT_EQ(gBattleCritters[b].statStages[STAT_ATK], STAT_STAGE_NEUTRAL); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        const PcAddr marker = MarkerAt(c.script);
        gBattleScripting.moveendState = c.state;
        LoadMoveEnd(0, 0);
        for (int round = 0; round < 2; round++)
        {
            RunScript(marker, 8);
            // An assertion, because the steps below make sense only when the pointer is on the
            // marker.
            ASSERT_EQ(gBattlescriptCurrInstr, marker);
            // The state has not advanced, which is how the second battler gets its turn after the
            // script returns.
            EXPECT_EQ(gBattleScripting.moveendState, c.state);
            EXPECT_EQ(StackTop(), Start());
            gBattleControllerExecFlags = 0;
            // One step prints the message. The marker's return runs at the start of the next
            // RunScript, which brings the command round again.
            HandleAction_RunBattleScript();   // the marker's message
        }
        RunScript(0, 400);
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        EXPECT_EQ(PrintedStrings(), (std::vector<u16>{kMarkerString, kMarkerString}));
        // The marker only prints, so the cured status and the restored stage come from the effect
        // code and not from the script it calls.
        c.check(0);
        c.check(1);
    }
}

TEST_F(MoveEnd, TheStatesThatGoOnWhateverTheirEffectDid)
{
    struct Case
    {
        const char *name;
        u8 state;
        u8 *script;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"the target's synchronize", 2, BattleScript_SynchronizeActivates,
         [] {
             gBattleCritters[1].ability = kAbilitySynchronise;
             gHitMarker |= HITMARKER_SYNCHRONISE_EFFECT;
             gBattleStruct->synchronizeMoveEffect = MOVE_EFFECT_POISON;
         }},
        {"the target's hit abilities", 3, BattleScript_ColorChangeActivates,
         [] {
             // A fire-type target hit by a normal move has a type to change to; a target already
             // of the move's type would not.
             SetBattler(1, kFire, kFire, 100, kAbilityChangesColour);
             gSpecialStatuses[1].physicalDmg = 10;
         }},
        {"the attacker's synchronize", 5, BattleScript_SynchronizeActivates,
         [] {
             gBattleCritters[0].ability = kAbilitySynchronise;
             gHitMarker |= HITMARKER_SYNCHRONISE_EFFECT;
             gBattleStruct->synchronizeMoveEffect = MOVE_EFFECT_POISON;
         }},
        {"the attacker's hit items", 12, BattleScript_ItemHealHP_Ret,
         [] {
             critter_world::SetHoldEffect(kItemShareHeal, kHoldEffectShellBell, 8);
             gBattleCritters[0].item = kItemShareHeal;
             // Half HP leaves the attacker room to be healed.
             gBattleCritters[0].hp = gBattleCritters[0].maxHP / 2;
             gBattleMoveDamage = 40;
             gSpecialStatuses[1].dmg = 40;
         }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        const PcAddr marker = MarkerAt(c.script);
        gBattleScripting.moveendState = c.state;
        LoadMoveEnd(0, 0);
        RunScript(marker, 8);
        ASSERT_EQ(gBattlescriptCurrInstr, marker);
        // Unlike the repeating states, these advance before their script runs, so on return the
        // command goes on to the next state.
        EXPECT_EQ(gBattleScripting.moveendState, c.state + 1);
        RunScript(0, 400);
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        EXPECT_EQ(PrintedStrings(), std::vector<u16>{kMarkerString});
    }
}

// --- The second target of a spread move ---

TEST_F(MoveEnd, ASpreadMoveRunsAgainOnTheSecondTargetWithoutItsMessage)
{
    struct Case
    {
        const char *name;
        // HP of battler 3, which stands beside the first target, battler 1.
        u16 partnerHp;
        u32 hitMarker;
        u32 battleType;
        bool again;
    };
    const Case cases[] = {
        {"the partner with HP left is hit next", 40, 0, BATTLE_TYPE_DOUBLE, true},
        {"a fainted partner is skipped, the marker kept", 0, 0, BATTLE_TYPE_DOUBLE, false},
        {"the second run does not go on", 40, HITMARKER_NO_ATTACKSTRING, BATTLE_TYPE_DOUBLE, false},
        {"a move that could not be used", 40, HITMARKER_UNABLE_TO_USE_MOVE, BATTLE_TYPE_DOUBLE, false},
        {"a single battle", 40, 0, 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        gBattlersCount = 4;
        gBattleTypeFlags = c.battleType;
        gCurrentMove = gChosenMove = kMoveGround;
        gBattleCritters[3].hp = c.partnerHp;
        gHitMarker |= c.hitMarker;
        // This and the counter below start nonzero so that their reset for the second target can
        // be seen.
        gMoveResultFlags = MOVE_RESULT_SUPER_EFFECTIVE;
        gBattleCommunication[6] = 3;
        LoadMoveEnd(0, 0);
        gBattleControllerExecFlags = 0;
        // Steps only while the pointer is on the move end, so the loop halts as soon as a script
        // is called or the command ends. The sprite states take several steps, hence the bound of
        // 8.
        for (int step = 0; step < 8 && gBattlescriptCurrInstr == Start(); step++)
        {
            gBattleControllerExecFlags = 0;
            HandleAction_RunBattleScript();
        }
        // The marker is set even when the partner has fainted, so this follows the battle type and
        // the markers, not the again column. In the second-run case the marker was already there,
        // which the next check adds back.
        const bool spread = c.battleType != 0 && !(c.hitMarker & (HITMARKER_NO_ATTACKSTRING | HITMARKER_UNABLE_TO_USE_MOVE));
        EXPECT_EQ((gHitMarker & HITMARKER_NO_ATTACKSTRING) != 0, spread || (c.hitMarker & HITMARKER_NO_ATTACKSTRING));
        if (c.again)
        {
            EXPECT_EQ(gBattlerTarget, 3);
            EXPECT_EQ(gBattleScripting.moveendState, 0);
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_FlushMessageBox));
            // The message box is flushed first, and its return then starts the hit script for
            // battler 3.
            EXPECT_EQ(StackTop(), BattleScriptLabel(BattleScript_EffectHit));
            // The move's values start afresh for the second target.
            EXPECT_EQ(gMoveResultFlags, 0);
            EXPECT_EQ(gBattleCommunication[6], 0);
        }
        else
        {
            EXPECT_EQ(gBattlerTarget, 1);
            EXPECT_EQ(gBattleScripting.moveendState, kStateDone);
            EXPECT_EQ(gBattlescriptCurrInstr, Start() + 3);
        }
    }
}

TEST_F(MoveEnd, ASpreadMoveHitsBothFoesWithOneUsedMoveMessageAndOnePpSpent)
{
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gBattleCritters[0].moves[0] = kMoveGround;
    gCurrentMove = gChosenMove = kMoveGround;
    // With no markers set, the first run prints its used-move message; the move end then marks the
    // second run to go without one.
    gHitMarker = 0;
    // Starts from the real hit script instead of the test's store, so both runs go through the
    // whole attack.
    gBattlescriptCurrInstr = BattleScriptLabel(BattleScript_EffectHit);
    RunScript(0, 2000);
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    EXPECT_LT(gBattleCritters[1].hp, 100);
    EXPECT_LT(gBattleCritters[3].hp, 100);
    // Battler 2 is the attacker's own partner and must not be touched.
    EXPECT_EQ(gBattleCritters[2].hp, 100);
    EXPECT_EQ(gBattleCritters[0].pp[0], 9);
    std::vector<u16> printed = PrintedStrings();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), STRINGID_USEDMOVE), 1);
    u32 hpUpdates = 0;
    // Each comparison adds 0 or 1, giving one health bar update for each foe.
    for (const Sent &sent : sSent)
        hpUpdates += sent.command == CONTROLLER_HEALTHBARUPDATE;
    EXPECT_EQ(hpUpdates, 2u);
    EXPECT_EQ(gBattlerTarget, 3);
}

TEST_F(MoveEnd, ASpreadMoveWithNoScriptForItsEffectEndsTheScript)
{
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gCurrentMove = gChosenMove = kMoveGround;
    // The ground move has effect 0, so this takes away the script that the second run would start.
    gBattleScriptsForMoveEffects[0] = 0;
    LoadMoveEnd(0, 0);
    RunScript(0, 40);
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    // The target has already moved to battler 3 when the missing script is noticed, and the script
    // then ends without a second hit.
    EXPECT_EQ(gBattlerTarget, 3);
}

}   // namespace
