// The switching commands: spikes on the creature coming in and the
// switch-in effects that hold the command back, the switch availability
// check, the party screen for a chosen battler and for fainted ones
// (selectors 5 and 6), the order of the reply and its bad slots, the loaded
// battle data, the entry animation and seen flag, the recall; and a player
// switch through the scene harness.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "critter_world.h"
#include "link/link.h"
#include "pc_asset.h"
#include "system/heap.h"
#include "system/save_blocks.h"

using namespace attack_world;

// Runs switching commands of the battle script one at a time on a prepared battle, then plays two
// whole battles. In the command tests the fixture builds the parties and records, LoadOne
// assembles the command into gSwitchingTestStore and Step executes it. The results are read from
// the script pointer, from the controller commands gathered in sSent and from the battle globals.
// No controller answers in these tests, so Reply writes the answer into gBattleBufferB by hand.
// SwitchHarness instead hands a setup to RunBattle and examines its report.
#define SWITCHING_STORE_SIZE 64
// The longest script here, the one with selectors five and six, takes 6 + 3 + 6 + 3 = 18 bytes
// before its two end commands, so 64 bytes leave room.
PC_SCRIPT_STORAGE(gSwitchingTestStore, SWITCHING_STORE_SIZE);

namespace {

constexpr u16 kMarkerString = 0x1F1;
constexpr u8 kAbilityRainStart = 2;
constexpr u8 kAbilityTruant = 54;
constexpr u8 kHoldEffectRestoreStats = 23;
constexpr u16 kItemStatRestore = 231;
constexpr u8 kWrap = 0, kTrap = 1, kRoot = 2;

using BattlerCommand = std::pair<u8, u8>;

// Fixture for the single-command tests. A test arranges the battle with MakeDouble, MakeMulti or
// direct writes, loads a script and steps it. Table tests call Restart at the top of each case, so
// no case sees what the one before it changed.
class Switching : public ::testing::Test
{
protected:
    // The order matters: the heap must exist before AllocateBattleResources takes from it, and
    // that call must come before the writes through gBattleStruct further down.
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallMoves();
        ResetPipelineState();
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        memset(gEnemyParty, 0, sizeof(gEnemyParty));
        gPlayerParty[0] = battle_world::MakeCritter(battle_world::kSwift, 10);
        gPlayerParty[1] = battle_world::MakeCritter(battle_world::kSlow, 8);
        gEnemyParty[0] = battle_world::MakeCritter(battle_world::kSlow, 7);
        gEnemyParty[1] = battle_world::MakeCritter(battle_world::kDiver, 7);
        // PARTY_SIZE stands for no choice made. A zero here would read as the partner having
        // picked slot 0.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gBattleStruct->critterToSwitchIntoId[b] = PARTY_SIZE;
        memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
        gBattlerFainted = 0;
        memset(gActionsByTurnOrder, 0, sizeof(gActionsByTurnOrder));
        gBattleResults.playerSwitchesCounter = 0;
    }
    void TearDown() override
    {
        // Both the observer and the scripts are globals, so they are dropped here to keep them
        // from reaching the next test.
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    void Restart()
    {
        // Rebuilds everything in the middle of a test. Parties and battler records written before
        // this call are lost, so it has to precede a case's own set-up.
        TearDown();
        SetUp();
    }
    // A double battle: battlers 0 and 2 on the player's party slots 0 and 1,
    // 1 and 3 on the opponent's.
    void MakeDouble()
    {
        // The flag is added to the ones already set, which lets MakeMulti and single tests put
        // further battle types on top.
        gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
        gBattlersCount = 4;
        gBattlerPartyIndexes[0] = 0;
        gBattlerPartyIndexes[1] = 0;
        gBattlerPartyIndexes[2] = 1;
        gBattlerPartyIndexes[3] = 1;
        // Slots 0 and 1 are on the field, so slot 2 is the one creature each side can still send
        // in.
        gPlayerParty[2] = battle_world::MakeCritter(battle_world::kFlier, 9);
        gEnemyParty[2] = battle_world::MakeCritter(battle_world::kSwift, 7);
    }
    // A multi battle: as a double one, but each trainer brings party slots
    // 0-2 or 3-5, so battlers 2 and 3 stand on slot 3 of their side.
    void MakeMulti()
    {
        // Builds on the double battle and then moves battlers 2 and 3 from slot 1 to slot 3. That
        // leaves slots 1 and 2 as reserves of the first trainer on each side.
        MakeDouble();
        gBattleTypeFlags |= BATTLE_TYPE_MULTI;
        gBattlerPartyIndexes[2] = 3;
        gBattlerPartyIndexes[3] = 3;
        gPlayerParty[3] = battle_world::MakeCritter(battle_world::kSwift, 9);
        gEnemyParty[3] = battle_world::MakeCritter(battle_world::kSwift, 9);
    }
    // Leaves the battler's side nobody to send in: the creatures of its
    // fainted battlers (by gHitMarker) have no hit points left, its standing
    // battlers keep theirs, and every other party slot is empty.
    static void LeaveNobodyToSend(u8 battler)
    {
        u8 side = GetBattlerSide(battler);
        Critter *party = side == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            bool standing = false, fainted = false;
            for (u8 b = 0; b < gBattlersCount; b++)
            {
                // Only a battler of the same side that stands on this very slot says anything
                // about the slot.
                if (GetBattlerSide(b) != side || gBattlerPartyIndexes[b] != slot)
                    continue;
                // The faint bits are read here, so gHitMarker has to be set before this helper is
                // called.
                if (gHitMarker & HITMARKER_FAINTED(b))
                    fainted = true;
                else
                    standing = true;
            }
            // With battler 0 fainted in a double battle, slot 0 drops to 0 HP, slot 1 stays as it
            // is because battler 2 stands there, and slots 2 to 5 are emptied.
            if (fainted)
                SetPartyField(&party[slot], CRITTER_FIELD_HP, 0);
            else if (!standing)
                memset(&party[slot], 0, sizeof(party[slot]));
        }
    }
    static void LeaveNobodyToSendFor(u8 battlers)
    {
        // The argument has one bit for each battler, but the work is done by side: 1u << 3 empties
        // the opponents' reserves, which battler 1 shares.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            if (battlers & (1u << b))
                LeaveNobodyToSend(b);
    }
    // One command followed by end, and a label "target" ending with end2.
    void LoadOne(const std::function<void(ScriptAsm *)> &command)
    {
        // The end command takes one byte, so after a command of n bytes the script pointer is at
        // Start() + n when it fell through and at Start() + n + 1 when it jumped to "target". The
        // position checks below rest on this layout.
        Load(gSwitchingTestStore, sizeof(gSwitchingTestStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "target");
            BS_end2(a);
        });
    }
    // Runs one command.
    static void Step()
    {
        // A command sent to a controller marks its battler busy in these flags. Clearing them
        // plays the part of controllers that have finished, so the next script command is not held
        // up.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    static PcAddr Start()
    {
        // Script positions are compared as byte offsets from this address.
        return PcAddrOf(gSwitchingTestStore);
    }
    static std::vector<BattlerCommand> Commands()
    {
        // Keeps the sending order and leaves out the payload bytes. Tests compare the whole list,
        // so an extra or a missing command fails too.
        std::vector<BattlerCommand> list;
        for (const Sent &s : sSent)
            list.emplace_back(s.battler, s.command);
        return list;
    }
    static const Sent *FirstSent(u8 command)
    {
        // The result points into sSent, so it is to be read before another command is recorded;
        // nullptr means that no such command was sent.
        for (const Sent &s : sSent)
            if (s.command == command)
                return &s;
        return nullptr;
    }
    static void Reply(u8 battler, u8 slot, u8 order2 = 0, u8 order3 = 0)
    {
        // Byte 0 names the kind of reply and byte 1 the chosen slot. Bytes 2 and 3 carry the
        // changed party order, which matters only in a multi battle.
        gBattleBufferB[battler][0] = CONTROLLER_CHOSENCRITTERRETURNVALUE;
        gBattleBufferB[battler][1] = slot;
        gBattleBufferB[battler][2] = order2;
        gBattleBufferB[battler][3] = order3;
    }
    static void SetPartyField(Critter *critter, u8 field, u32 value)
    {
        SetCritterData(critter, field, &value);
    }
};

// --- Spikes and the switch-in effects ---

TEST_F(Switching, SpikesTakeAShareOfTheMaximumHpByLayersAndAtLeastOne)
{
    struct Case
    {
        u8 layers;
        u16 maxHP;
        s32 damage;
    };
    // The maximum HP is divided by 8, 6 or 4 for one, two or three layers, rounding down: 80 / 8 =
    // 10, 80 / 6 = 13, 80 / 4 = 20 and 12 / 6 = 2. The rows with 1 to 3 HP would round to 0 and
    // are raised to 1.
    const Case cases[] = {
        {1, 80, 10}, {2, 80, 13}, {3, 80, 20}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {1, 3, 1}, {2, 12, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.layers << " layers on " << c.maxHP);
        Restart();
        gBattleCritters[1].maxHP = c.maxHP;
        gBattleCritters[1].hp = c.maxHP;
        gSideStatuses[B_SIDE_OPPONENT] = SIDE_STATUS_SPIKES;
        gSideTimers[B_SIDE_OPPONENT].spikesAmount = c.layers;
        // Battler 1 is marked as fainted and replaced, so that the checks below can see the
        // command take both marks off the creature coming in.
        gHitMarker = HITMARKER_FAINTED(1);
        gSpecialStatuses[1].faintedHasReplacement = 1;
        LoadOne([](ScriptAsm *a) { BS_switchineffects(a, 0); });
        Step();
        EXPECT_EQ(gBattleMoveDamage, c.damage);
        EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_SpikesOnTarget));
        // The return address is the command itself and not the one after it, so the command runs
        // again once the spikes script is done.
        EXPECT_EQ(StackTop(), Start());
        EXPECT_EQ(gBattleScripting.battler, 1);
        // This mark tells the second run that the spikes have already struck; without it the
        // command would start the same script again.
        EXPECT_NE(gSideStatuses[B_SIDE_OPPONENT] & SIDE_STATUS_SPIKES_DAMAGED, 0u);
        EXPECT_EQ(gHitMarker & HITMARKER_FAINTED(1), 0u);
        EXPECT_FALSE(gSpecialStatuses[1].faintedHasReplacement);
        // The script returns; the command, finding the side hurt, finishes.
        RunScript(0, 400);
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        // The finished command takes the damage mark off but leaves the spikes lying for the next
        // creature.
        EXPECT_EQ(gSideStatuses[B_SIDE_OPPONENT], (u32)SIDE_STATUS_SPIKES);
        EXPECT_EQ(gActionsByTurnOrder[1], B_ACTION_FINISHED);
        // One message, although the command ran twice, shows that the damage was dealt a single
        // time.
        EXPECT_EQ(PrintedStrings(), std::vector<u16>{battle_world::ScriptMessageId(BattleScript_SpikesOnTarget)});
    }
}

TEST_F(Switching, SpikesChooseTheirScriptBySelectorAndSpareFliersAndLevitators)
{
    struct Case
    {
        const char *name;
        u8 selector;
        u8 type;
        u8 ability;
        // The selector decides which script runs. Target and attacker have scripts of their own,
        // while the fainted battler (5) and the scripting battler (10) share the third.
        const u8 *script;   // nullptr: no spikes
    };
    const Case cases[] = {
        {"the target", 0, kNormal, 0, BattleScript_SpikesOnTarget},
        {"the attacker", 1, kNormal, 0, BattleScript_SpikesOnAttacker},
        {"the fainted battler", 5, kNormal, 0, BattleScript_SpikesOnFaintedBattler},
        {"the scripting battler", 10, kNormal, 0, BattleScript_SpikesOnFaintedBattler},
        {"a flier", 0, 2, 0, nullptr},
        {"a levitator", 0, kNormal, 26, nullptr},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        // With all four roles on battler 1, a different selector can change only the script, not
        // the battler that is hurt.
        gBattlerAttacker = gBattlerTarget = gBattlerFainted = gBattleScripting.battler = 1;
        SetBattler(1, c.type, kNormal, 80, c.ability);
        gSideStatuses[B_SIDE_OPPONENT] = SIDE_STATUS_SPIKES;
        gSideTimers[B_SIDE_OPPONENT].spikesAmount = 1;
        const u8 selector = c.selector;
        LoadOne([selector](ScriptAsm *a) { BS_switchineffects(a, selector); });
        Step();
        if (c.script != nullptr)
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(c.script));
        else
        {
            // The command is two bytes long, so this position means it finished in one step. The
            // side status is unchanged, without the damage mark.
            EXPECT_EQ(gBattlescriptCurrInstr, Start() + 2);
            EXPECT_EQ(gSideStatuses[B_SIDE_OPPONENT], (u32)SIDE_STATUS_SPIKES);
        }
    }
}

// An entry effect works like a subroutine: the command starts the ability's script, is run again
// when that script returns, and marks the battler's action finished only when no effect is left to
// start.
TEST_F(Switching, AnEntryAbilityHoldsTheSwitchInBackUntilItsScriptReturns)
{
    // The rain-starting ability's script, as the game data ends it.
    battle_world::AssembleBattleScript(BattleScript_DrizzleActivates, "rain", [](ScriptAsm *a) {
        BS_printstring(a, kMarkerString);
        BS_end3(a);
    });
    gBattleCritters[1].ability = kAbilityRainStart;
    gBattleCritters[1].hp = 30;
    gBattleCritters[0].hp = 55;
    LoadOne([](ScriptAsm *a) { BS_switchineffects(a, 0); });
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_DrizzleActivates));
    EXPECT_NE(gBattleWeather, 0u);
    EXPECT_NE(gActionsByTurnOrder[1], B_ACTION_FINISHED);
    Step();   // the script's message
    Step();   // its end
    EXPECT_EQ(gBattlescriptCurrInstr, Start());
    // The rain already falls, so the command runs on to its end this time.
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 2);
    EXPECT_EQ(gActionsByTurnOrder[1], B_ACTION_FINISHED);
    // The HP values 55 and 30 differ so that a mix-up of the two sides would show.
    EXPECT_EQ(gBattleStruct->hpOnSwitchout[B_SIDE_PLAYER], 55);
    EXPECT_EQ(gBattleStruct->hpOnSwitchout[B_SIDE_OPPONENT], 30);
    EXPECT_EQ(PrintedStrings(), std::vector<u16>{kMarkerString});
}

TEST_F(Switching, AnEntryItemHoldsTheSwitchInBackAndRunsItsScriptOnItsOwn)
{
    // A truant battler coming in with a lowered stat and the item that
    // restores it.
    critter_world::SetHoldEffect(kItemStatRestore, kHoldEffectRestoreStats, 0);
    gBattleCritters[1].ability = kAbilityTruant;
    gBattleCritters[1].item = kItemStatRestore;
    // The item needs something to restore: one stage below neutral is enough to set it off.
    gBattleCritters[1].statStages[STAT_ATK] = STAT_STAGE_NEUTRAL - 1;
    LoadOne([](ScriptAsm *a) { BS_switchineffects(a, 0); });
    Step();
    EXPECT_EQ(gDisableStructs[1].truantCounter, 1);
    // The stage is already back at neutral when the item's script begins, so that script does not
    // have to change it.
    EXPECT_EQ(gBattleCritters[1].statStages[STAT_ATK], STAT_STAGE_NEUTRAL);
    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_WhiteHerbEnd2));
    // Unlike the ability's script above, this one runs under a main function of its own, which
    // brings the earlier one back when the script ends.
    EXPECT_EQ(gBattleMainFunc, RunBattleScriptCommands_PopCallbacksStack);
    EXPECT_NE(gActionsByTurnOrder[1], B_ACTION_FINISHED);
}

TEST_F(Switching, TheFaintedSelectorWalksOnToTheNextFaintedBattlerPresent)
{
    struct Case
    {
        const char *name;
        u8 from;
        u32 fainted;
        u8 absent;
        u8 next;
    };
    // The search only goes upwards from the current battler. In the second row it starts at 0,
    // passes 1, which has not fainted, and 2, which is absent, and stops at 3. When nobody is
    // found it ends on 4, the number of battlers.
    const Case cases[] = {
        {"the next fainted one", 0, HITMARKER_FAINTED(0) | HITMARKER_FAINTED(2), 0, 2},
        {"an absent one is skipped", 0, HITMARKER_FAINTED(0) | HITMARKER_FAINTED(2) | HITMARKER_FAINTED(3), 1u << 2, 3},
        {"none left", 1, HITMARKER_FAINTED(1), 0, 4},
        {"one below is not gone back to", 2, HITMARKER_FAINTED(0) | HITMARKER_FAINTED(2), 0, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        MakeDouble();
        gBattlerFainted = c.from;
        gHitMarker = c.fainted;
        gAbsentBattlerFlags = c.absent;
        LoadOne([](ScriptAsm *a) { BS_switchineffects(a, 5); });
        Step();
        EXPECT_EQ(gBattlerFainted, c.next);
        // The battler that was just handled loses its faint bit, so a later search does not come
        // upon it again.
        EXPECT_EQ(gHitMarker & HITMARKER_FAINTED(c.from), 0u);
    }
}

// --- Whether a battler can switch ---

TEST_F(Switching, JumpIfCantSwitchWeighsTrapsAndTheCreaturesLeft)
{
    struct Case
    {
        const char *name;
        // Each of the three holds blocks a switch on its own, so a case sets at most one.
        int hold;   // kWrap, kTrap, kRoot or -1
        bool ignoreTraps;
        bool doubles;
        bool multi;
        u8 battler;
        // A function and not plain data, because the change to the party has to wait until Restart
        // and MakeDouble have filled it.
        std::function<void()> party;
        bool jumps;
    };
    auto none = [] {};
    // Two questions are weighed in turn: whether something holds the battler, which the selector's
    // high bit can switch off, and whether a fit creature is left. The row with traps ignored and
    // nobody left shows that the bit does not skip the second question.
    const Case cases[] = {
        {"a healthy creature left", -1, false, false, false, 0, none, false},
        {"wrapped", kWrap, false, false, false, 0, none, true},
        {"held by an escape-preventing move", kTrap, false, false, false, 0, none, true},
        {"rooted", kRoot, false, false, false, 0, none, true},
        {"wrapped, traps ignored", kWrap, true, false, false, 0, none, false},
        {"held, traps ignored", kTrap, true, false, false, 0, none, false},
        {"rooted, traps ignored", kRoot, true, false, false, 0, none, false},
        {"the others fainted or eggs",
         -1, false, false, false, 0,
         [] {
             battle_world::SetHp(&gPlayerParty[1], 0);
             gPlayerParty[2] = battle_world::MakeCritter(battle_world::kFlier, 5);
             SetPartyField(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, 1);
         },
         true},
        {"an opponent with another creature", -1, false, false, false, 1, none, false},
        {"the opponent's party for an opponent",
         -1, false, false, false, 1, [] { battle_world::SetHp(&gEnemyParty[0], 0); }, true},
        {"traps ignored, nobody left", kWrap, true, false, false, 1,
         [] { battle_world::SetHp(&gEnemyParty[0], 0); }, true},
        {"a double battle: the partner's creature does not count",
         -1, false, true, false, 0, [] { memset(&gPlayerParty[2], 0, sizeof(Critter)); }, true},
        {"a double battle with a third creature", -1, false, true, false, 2, none, false},
        {"a multi battle: the left trainer's half", -1, false, true, true, 0,
         [] {
             memset(&gPlayerParty[1], 0, sizeof(Critter));
             memset(&gPlayerParty[2], 0, sizeof(Critter));
             gPlayerParty[3] = battle_world::MakeCritter(battle_world::kFlier, 5);
         },
         true},
        {"a multi battle: the right trainer's half", -1, false, true, true, 2,
         [] {
             memset(&gPlayerParty[1], 0, sizeof(Critter));
             memset(&gPlayerParty[2], 0, sizeof(Critter));
             gPlayerParty[3] = battle_world::MakeCritter(battle_world::kFlier, 5);
         },
         false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.doubles)
            MakeDouble();
        if (c.multi)
        {
            gBattleTypeFlags |= BATTLE_TYPE_MULTI;
            // SetUp leaves these ids at 0. Giving each player its own id lets the command tell
            // which trainer, and so which half of the party, belongs to a battler.
            for (u8 i = 0; i < MAX_BATTLERS_COUNT; i++)
                gLinkPlayers[i].id = i;
            // Battler 2 stands on slot 4, which leaves slot 3 as the only reserve in the right
            // half. Battler 0 cannot use it and jumps; battler 2 can and does not.
            gBattlerPartyIndexes[2] = 4;
            gPlayerParty[4] = battle_world::MakeCritter(battle_world::kSlow, 5);
        }
        if (c.hold == kWrap)
            gBattleCritters[c.battler].status2 |= STATUS2_WRAPPED;
        if (c.hold == kTrap)
            gBattleCritters[c.battler].status2 |= STATUS2_ESCAPE_PREVENTION;
        if (c.hold == kRoot)
            gStatuses3[c.battler] |= STATUS3_ROOTED;
        // Called after the battle has been laid out: MakeDouble fills slot 2, which would undo a
        // case that empties it.
        c.party();
        gBattleScripting.battler = c.battler;
        // The low bits, 10, pick the scripting battler set just above; bit 0x80 asks the command
        // to ignore traps.
        const u8 selector = (u8)(10 | (c.ignoreTraps ? 0x80 : 0));
        LoadOne([selector](ScriptAsm *a) { BS_jumpifcantswitch(a, selector, ScrLabel("target")); });
        Step();
        EXPECT_EQ(gActiveBattler, c.battler);
        // The command takes six bytes, so offset 6 is the fall-through and offset 7 the jump
        // target.
        EXPECT_EQ(gBattlescriptCurrInstr, c.jumps ? Start() + 7 : Start() + 6);
    }
}

// --- The party screen ---

TEST_F(Switching, ThePartyScreenForAChosenBattler)
{
    struct Case
    {
        const char *name;
        u8 selector;
        bool doubles;
        u8 absent;
        u8 battler;
        u8 caseId;
        u8 standby;   // the battler told to wait
    };
    // The battler told to wait is the one facing the chooser, its id with the lowest bit flipped:
    // 2 gives 3. If that one is absent, its partner is told instead, here battler 1.
    const Case cases[] = {
        {"the player's battler, party-menu case 1", 11, false, 0, 0, 1, 1},
        {"bit 0x80 asks for case 0", 11 | 0x80, false, 0, 0, 0, 1},
        {"the opponent's battler", 12, false, 0, 1, 1, 0},
        {"a double battle: the foe facing it waits", 10, true, 0, 2, 1, 3},
        {"the foe facing it absent: its partner waits", 10, true, 1u << 3, 2, 1, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.doubles)
            MakeDouble();
        gAbsentBattlerFlags = c.absent;
        gBattleScripting.battler = c.battler;
        // Flipping BIT_FLANK gives the partner on the same side. Its slot 3 has to turn up in the
        // request, so that the party screen knows which creature is already taken.
        gBattleStruct->critterToSwitchIntoId[c.battler ^ BIT_FLANK] = 3;
        gBattleStruct->battlerPartyOrders[c.battler][0] = 0x12;
        const u8 selector = c.selector;
        LoadOne([selector](ScriptAsm *a) { BS_openpartyscreen(a, selector, ScrLabel("target")); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
        EXPECT_EQ(Commands(), (std::vector<BattlerCommand>{{c.battler, CONTROLLER_CHOOSECRITTER},
                                                            {c.standby, CONTROLLER_LINKSTANDBYMSG}}));
        const Sent *choose = FirstSent(CONTROLLER_CHOOSECRITTER);
        ASSERT_NE(choose, nullptr);
        // Byte 1 of the request holds the party-menu case, byte 2 the partner's slot, and the
        // party order starts at byte 4.
        EXPECT_EQ(choose->bytes[1], c.caseId);
        EXPECT_EQ(choose->bytes[2], 3);   // where its partner's choice is
        EXPECT_EQ(choose->bytes[3], 0);
        EXPECT_EQ(choose->bytes[4], 0x12);
        EXPECT_EQ(gBattleStruct->battlerPartyIndexes[c.battler], gBattlerPartyIndexes[c.battler]);
        // Of the battlers asked here, only battler 0 adds to the player's switch count; battler 2
        // does not, although it is on the player's side.
        EXPECT_EQ(gBattleResults.playerSwitchesCounter, c.battler == 0 ? 1 : 0);
    }
}

TEST_F(Switching, ThePartyScreenForAChosenBattlerInAMultiBattleTellsEveryoneElseToWait)
{
    MakeDouble();
    gBattleTypeFlags |= BATTLE_TYPE_MULTI;
    // The counter is at the top of its byte. It has to stay at 255, as one more would wrap it
    // round to 0.
    gBattleResults.playerSwitchesCounter = 255;
    LoadOne([](ScriptAsm *a) { BS_openpartyscreen(a, 11, ScrLabel("target")); });
    Step();
    EXPECT_EQ(Commands(), (std::vector<BattlerCommand>{{0, CONTROLLER_CHOOSECRITTER},
                                                        {1, CONTROLLER_LINKSTANDBYMSG},
                                                        {2, CONTROLLER_LINKSTANDBYMSG},
                                                        {3, CONTROLLER_LINKSTANDBYMSG}}));
    EXPECT_EQ(gBattleResults.playerSwitchesCounter, 255);
}

TEST_F(Switching, ThePartyScreenWithNobodyToSendOrAChoiceAlreadyMade)
{
    MakeDouble();
    // Set ahead of LeaveNobodyToSend, which reads the faint bit to decide which slot loses its HP.
    gHitMarker = HITMARKER_FAINTED(0);
    LeaveNobodyToSend(0);
    LoadOne([](ScriptAsm *a) { BS_openpartyscreen(a, 11, ScrLabel("target")); });
    Step();
    // With nobody to send the command jumps, marks the battler absent and takes its faint bit
    // away, and no controller is asked anything.
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 7);
    EXPECT_EQ(gAbsentBattlerFlags, 1u << 0);
    EXPECT_EQ(gHitMarker, 0u);
    EXPECT_TRUE(sSent.empty());

    Restart();
    MakeDouble();
    // A replacement that has already been asked for wins over the empty party: the command neither
    // asks again nor jumps, and the battler is not marked absent.
    gSpecialStatuses[0].faintedHasReplacement = 1;
    LeaveNobodyToSend(0);
    LoadOne([](ScriptAsm *a) { BS_openpartyscreen(a, 11, ScrLabel("target")); });
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
    EXPECT_EQ(gAbsentBattlerFlags, 0);
    EXPECT_TRUE(sSent.empty());
}

// Covers how one command serves both sides at once: it asks, refuses or parks each side, and
// records its work in faintedHasReplacement and gAbsentBattlerFlags.
TEST_F(Switching, SelectorFiveAsksEveryFaintedBattlerForItsReplacement)
{
    struct Case
    {
        const char *name;
        u32 kind;            // 0 single, else BATTLE_TYPE_DOUBLE or kMulti
        u32 fainted;
        u8 noCritters;       // battlers whose side has nobody to send
        u8 alreadyAsked;     // battlers with faintedHasReplacement set
        std::vector<BattlerCommand> commands;
        u8 absent;
        u8 asked;            // faintedHasReplacement afterwards
    };
    const u8 choose = CONTROLLER_CHOOSECRITTER, wait = CONTROLLER_LINKSTANDBYMSG, cant = CONTROLLER_CANTSWITCH;
    const u32 kDouble = BATTLE_TYPE_DOUBLE, kMulti = BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI;
    // In a double battle with both battlers of a side down, only the left one is asked here, and
    // the right one is left for selector six. A battler without a replacement is sent CANTSWITCH
    // and becomes absent; in the multi battle it is told to wait like the others.
    const Case cases[] = {
        {"single: the fainted battler chooses, the other waits", 0, HITMARKER_FAINTED(0), 0, 0,
         {{0, choose}, {1, wait}}, 0, 1u << 0},
        {"single: asked already", 0, HITMARKER_FAINTED(0), 0, 1u << 0, {{1, wait}}, 0, 1u << 0},
        {"single: both fainted", 0, HITMARKER_FAINTED(0) | HITMARKER_FAINTED(1), 0, 0, {{0, choose}, {1, choose}},
         0, (1u << 0) | (1u << 1)},
        {"multi: nobody to send on the fainted one's half", kMulti, HITMARKER_FAINTED(1), 1u << 1, 0,
         {{0, wait}, {1, wait}, {2, wait}, {3, wait}}, 1u << 1, 0},
        {"double: the left battler first, the other side waits", kDouble,
         HITMARKER_FAINTED(0) | HITMARKER_FAINTED(2), 0, 0, {{0, choose}, {1, wait}}, 0, 1u << 0},
        {"double: the right battler when the left stands", kDouble, HITMARKER_FAINTED(2), 0, 0,
         {{2, choose}, {1, wait}}, 0, 1u << 2},
        {"double: both sides", kDouble, HITMARKER_FAINTED(2) | HITMARKER_FAINTED(1), 0, 0,
         {{2, choose}, {1, choose}}, 0, (1u << 2) | (1u << 1)},
        {"double: nobody to send", kDouble, HITMARKER_FAINTED(3), 1u << 3, 0, {{3, cant}, {0, wait}, {1, wait}},
         1u << 3, 0},
        {"double: asked already waits", kDouble, HITMARKER_FAINTED(0), 0, 1u << 0, {{0, wait}, {1, wait}}, 0,
         1u << 0},
        {"double: the right battler waits for a left one gone", kDouble, HITMARKER_FAINTED(0), 1u << 0, 0,
         {{0, cant}, {2, wait}, {1, wait}}, 1u << 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        // False for the multi battle as well, although its kind includes the double flag. The
        // partner's slot is expected in the request only in a plain double battle.
        const bool doubles = c.kind == kDouble;
        if (c.kind == kMulti)
            MakeMulti();
        else if (doubles)
            MakeDouble();
        // Each side keeps creatures to send in (party slots 2 and 3).
        for (u8 slot = 2; slot < 4; slot++)
        {
            gPlayerParty[slot] = battle_world::MakeCritter(battle_world::kSwift, 9);
            gEnemyParty[slot] = battle_world::MakeCritter(battle_world::kSwift, 9);
        }
        // The faint bits come before the next call, which depends on them.
        gHitMarker = c.fainted;
        LeaveNobodyToSendFor(c.noCritters);
        // Spreads the mask over the battlers, one bit each; the loop after the step gathers the
        // flags again into the same form for the comparison.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gSpecialStatuses[b].faintedHasReplacement = (c.alreadyAsked >> b) & 1;
        // Battler 2 has picked slot 2. The request to battler 0 must name that slot in a double
        // battle, while single and multi battles send PARTY_SIZE, meaning no partner's choice.
        gBattleStruct->critterToSwitchIntoId[2] = 2;
        LoadOne([](ScriptAsm *a) { BS_openpartyscreen(a, 5, ScrLabel("target")); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(gAbsentBattlerFlags, c.absent);
        u8 asked = 0;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            asked |= (u8)(gSpecialStatuses[b].faintedHasReplacement << b);
        EXPECT_EQ(asked, c.asked);
        // The faint bits start at bit 28, so shifting the absent mask by 28 lines the two up:
        // battler 1 absent means bit 29 is gone. Fainted battlers that are not absent keep their
        // bits.
        EXPECT_EQ(gHitMarker & (HITMARKER_FAINTED(0) * 0xF), c.fainted & ~((u32)c.absent << 28));
        const Sent *ask = FirstSent(choose);
        if (doubles && ask != nullptr && ask->battler == 0)
        {
            EXPECT_EQ(ask->bytes[2], 2);   // the slot its partner chose
        }
        if (!doubles && ask != nullptr)
        {
            EXPECT_EQ(ask->bytes[2], PARTY_SIZE);
        }
    }
}

// This selector deals with the right battler of a side whose two battlers are both down, then
// leaves gBattlerFainted on the first one still marked as fainted. It jumps when no battler is
// marked.
TEST_F(Switching, SelectorSixAsksTheSecondFaintedBattlerOfASideAndFindsTheFirstFainted)
{
    struct Case
    {
        const char *name;
        bool doubles;
        u32 fainted;
        u8 noCritters;       // battlers whose side has nobody to send
        std::vector<BattlerCommand> commands;
        u8 battlerFainted;
        bool jumps;
    };
    // The value 4 or 2 in the rows that jump is the number of battlers, where the search for a
    // fainted one ends without a find.
    const Case cases[] = {
        {"both player battlers fainted: the right one chooses", true, HITMARKER_FAINTED(0) | HITMARKER_FAINTED(2), 0,
         {{2, CONTROLLER_CHOOSECRITTER}}, 0, false},
        {"both opponents fainted", true, HITMARKER_FAINTED(1) | HITMARKER_FAINTED(3), 0,
         {{3, CONTROLLER_CHOOSECRITTER}}, 1, false},
        {"the right one has nobody to send", true, HITMARKER_FAINTED(0) | HITMARKER_FAINTED(2), 1u << 2,
         {{2, CONTROLLER_CANTSWITCH}}, 0, false},
        {"one fainted: nobody else is asked", true, HITMARKER_FAINTED(2), 0, {}, 2, false},
        {"none waiting jumps", true, 0, 0, {}, 4, true},
        {"single battle, none waiting", false, 0, 0, {}, 2, true},
        {"single battle: the fainted one is found", false, HITMARKER_FAINTED(1), 0, {}, 1, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.doubles)
            MakeDouble();
        // Each side keeps creatures to send in (party slots 2 and 3).
        for (u8 slot = 2; slot < 4; slot++)
        {
            gPlayerParty[slot] = battle_world::MakeCritter(battle_world::kSwift, 9);
            gEnemyParty[slot] = battle_world::MakeCritter(battle_world::kSwift, 9);
        }
        gHitMarker = c.fainted;
        LeaveNobodyToSendFor(c.noCritters);
        // The left battlers of both sides have already chosen slot 2, and the request to the right
        // one has to pass that on.
        gBattleStruct->critterToSwitchIntoId[0] = 2;
        gBattleStruct->critterToSwitchIntoId[1] = 2;
        LoadOne([](ScriptAsm *a) { BS_openpartyscreen(a, 6, ScrLabel("target")); });
        Step();
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(gBattlerFainted, c.battlerFainted);
        EXPECT_EQ(gBattlescriptCurrInstr, c.jumps ? Start() + 7 : Start() + 6);
        if (!c.commands.empty() && c.commands[0].second == CONTROLLER_CHOOSECRITTER)
        {
            EXPECT_EQ(sSent[0].bytes[2], 2);   // the first battler's choice
            EXPECT_TRUE(gSpecialStatuses[c.commands[0].first].faintedHasReplacement);
        }
        if (c.noCritters != 0)
        {
            // Both values are masks with one bit for each battler, so they can be compared
            // directly.
            EXPECT_EQ(gAbsentBattlerFlags, c.noCritters);
            // Battler 2 is named outright because the one case with nobody to send concerns it.
            EXPECT_EQ(gHitMarker & HITMARKER_FAINTED(2), 0u);
        }
    }
}

// Plays the whole sequence for two fainted partners: ask the left one, store its reply, ask the
// right one, store its reply. Each stored slot is what the following request relies on.
TEST_F(Switching, FaintedReplacementsInADoubleBattleRunThroughSelectorsFiveAndSix)
{
    MakeDouble();
    gHitMarker = HITMARKER_FAINTED(0) | HITMARKER_FAINTED(2);
    // Two replacements are needed, and MakeDouble supplies only the one in slot 2.
    gPlayerParty[3] = battle_world::MakeCritter(battle_world::kDiver, 9);
    Load(gSwitchingTestStore, sizeof(gSwitchingTestStore), [](ScriptAsm *a) {
        BS_openpartyscreen(a, 5, ScrLabel("none"));
        BS_switchhandleorder(a, 5, 0);
        BS_openpartyscreen(a, 6, ScrLabel("none"));
        BS_switchhandleorder(a, 5, 0);
        BS_end(a);
        ScriptAsmLabel(a, "none");
        BS_end2(a);
    });
    Step();
    ASSERT_EQ(Commands(), (std::vector<BattlerCommand>{{0, CONTROLLER_CHOOSECRITTER}, {1, CONTROLLER_LINKSTANDBYMSG}}));
    // The reply goes in between the steps, where a controller would deliver it: after the request
    // was sent and before switchhandleorder reads it.
    Reply(0, 2);
    Step();
    EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[0], 2);
    Step();
    const Sent &second = sSent.back();
    EXPECT_EQ(second.battler, 2);
    EXPECT_EQ(second.command, CONTROLLER_CHOOSECRITTER);
    // The second request names slot 2, just taken by battler 0, so the same creature is not
    // offered to both.
    EXPECT_EQ(second.bytes[2], 2);
    Reply(2, 3);
    Step();
    EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[2], 3);
    EXPECT_EQ(gBattlerFainted, 0);
    // Ending after all 18 bytes shows that neither party screen command jumped to "none".
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6 + 3 + 6 + 3);
}

// --- The reply, the data and the entry ---

TEST_F(Switching, TheReplyIsOrderedAndASlotPastThePartyKeepsTheCurrentOne)
{
    struct Case
    {
        const char *name;
        u8 mode;
        u8 slot;
        u8 into;
    };
    // A slot of 6 or more does not exist. It is replaced by the slot the battler already stands
    // on, here 0, so 6 and 0xC8 (200) both give 0.
    const Case cases[] = {
        {"mode 0 takes every reply", 0, 1, 1},
        {"mode 0, slot 6 (the AI's none)", 0, 6, 0},
        {"mode 0, a bad byte", 0, 0xC8, 0},
        {"mode 2 takes the battler's reply", 2, 1, 1},
        {"mode 2, slot 6", 2, 6, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        gBattlerPartyIndexes[0] = 0;
        gBattlerPartyIndexes[1] = 0;
        gBattleStruct->critterToSwitchIntoId[1] = 4;
        Reply(0, c.slot);
        // Battler 1 has an answer of another kind with 1 in its second byte. Taking it for a
        // chosen slot would turn the stored 4 into 1.
        gBattleBufferB[1][0] = CONTROLLER_TWORETURNVALUES;
        gBattleBufferB[1][1] = 1;
        const u8 mode = c.mode;
        LoadOne([mode](ScriptAsm *a) { BS_switchhandleorder(a, 11, mode); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 3);
        EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[0], c.into);
        // Only chosen-creature replies count.
        EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[1], 4);
        if (c.mode == 2)
        {
            // The raw reply is kept here, so for slot 6 it differs from the corrected slot stored
            // above.
            EXPECT_EQ(gBattleCommunication[0], c.slot);
            const u16 species = gBattleCritters[0].species;
            // The species takes two bytes in the text buffer, the low one first.
            const u8 species1[] = {B_BUFF_PLACEHOLDER_BEGIN, B_BUFF_SPECIES, (u8)species, (u8)(species >> 8),
                                   B_BUFF_EOS};
            const u8 nick2[] = {B_BUFF_PLACEHOLDER_BEGIN, B_BUFF_NICK, 0, c.into, B_BUFF_EOS};
            EXPECT_EQ(memcmp(gBattleTextBuff1, species1, sizeof(species1)), 0);
            EXPECT_EQ(memcmp(gBattleTextBuff2, nick2, sizeof(nick2)), 0);
        }
    }
    // Then the data asked for is the kept slot's.
    Restart();
    // Slot 6 is stored directly this time, past the check on the reply, so getswitchedcritterdata
    // has to fall back on the current slot itself.
    gBattleStruct->critterToSwitchIntoId[1] = 6;
    gBattlerPartyIndexes[1] = 1;
    LoadOne([](ScriptAsm *a) { BS_getswitchedcritterdata(a, 12); });
    Step();
    EXPECT_EQ(gBattlerPartyIndexes[1], 1);
    ASSERT_EQ(Commands(), (std::vector<BattlerCommand>{{1, CONTROLLER_GETCRITTERDATA}}));
    EXPECT_EQ(sSent[0].bytes[1], REQUEST_ALL_BATTLE);
    // The party creature is named by a bit mask, so slot 1 appears as 1u << 1 = 2.
    EXPECT_EQ(sSent[0].bytes[2], 1u << 1);
}

// Party orders are packed two slots to a byte. The reply brings three new digits, 5 from the high
// half of 0x5C and 3 and D from 0x3D, and they must go into the chooser's half of the order in
// both trainers' records.
TEST_F(Switching, TheMultiReplyCarriesTheNewPartyOrderOfBothTrainers)
{
    MakeDouble();
    gBattleTypeFlags |= BATTLE_TYPE_MULTI;
    u8 *own = gBattleStruct->battlerPartyOrders[0];
    u8 *partner = gBattleStruct->battlerPartyOrders[2];
    own[0] = 0x01, own[1] = 0x23, own[2] = 0x45;
    partner[0] = 0x67, partner[1] = 0x89, partner[2] = 0xAB;
    Reply(0, 2, 0x5C, 0x3D);
    LoadOne([](ScriptAsm *a) { BS_switchhandleorder(a, 11, 2); });
    Step();
    // The high half of the chooser's first byte becomes 5 and the low half keeps its 1; the second
    // byte is replaced whole and the third is left alone.
    EXPECT_EQ(own[0], 0x51);
    EXPECT_EQ(own[1], 0x3D);
    EXPECT_EQ(own[2], 0x45);
    // In the partner's record the same digits sit elsewhere: 5 goes into the low half of the first
    // byte, turning 0x67 into 0x65, and 0x3D becomes the third byte.
    EXPECT_EQ(partner[0], 0x65);
    EXPECT_EQ(partner[1], 0x89);
    EXPECT_EQ(partner[2], 0x3D);
    EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[0], 2);
}

TEST_F(Switching, TheSwitchedInDataTakesTheReplyWithSpeciesTypesAndAbility)
{
    struct Case
    {
        const char *name;
        bool knockedOff;
        bool handOff;
    };
    const Case cases[] = {
        {"a plain switch", false, false},
        {"the slot lost its item", true, false},
        {"the passing move keeps stages and status2", false, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        // Only the passing move's effect makes the command keep the old stages and status2; with
        // effect 0 it takes those of the reply.
        SetMove(kMoveNormal, 0, kNormal, 0, c.handOff ? EFFECT_BATON_PASS : 0);
        gBattlerPartyIndexes[0] = 1;
        gBattleCritters[0].statStages[STAT_ATK] = 10;
        gBattleCritters[0].status2 = STATUS2_SUBSTITUTE;
        gDisableStructs[0].substituteHP = 9;
        if (c.knockedOff)
            gWishFutureKnock.knockedOffCritters[B_SIDE_PLAYER] = 1u << 1;
        // Zeroed first, so the reply holds no types. The types 2 and 0 found afterwards were
        // filled in from the species.
        BattleCritter reply{};
        reply.species = battle_world::kFlier;
        reply.hp = reply.maxHP = 33;
        reply.item = 44;
        reply.abilityNum = 0;
        for (s8 &stage : reply.statStages)
            stage = STAT_STAGE_NEUTRAL;
        // The creature's data begins at byte 4 of the reply, behind its header.
        memcpy(&gBattleBufferB[0][4], &reply, sizeof(reply));
        LoadOne([](ScriptAsm *a) { BS_switchindataupdate(a, 11); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 2);
        const BattleCritter &mon = gBattleCritters[0];
        EXPECT_EQ(mon.species, battle_world::kFlier);
        EXPECT_EQ(mon.hp, 33);
        EXPECT_EQ(mon.type1, 2);
        EXPECT_EQ(mon.type2, 0);
        EXPECT_EQ(mon.ability, GetAbilityBySpecies(battle_world::kFlier, 0));
        EXPECT_EQ(mon.item, c.knockedOff ? 0 : 44);
        EXPECT_EQ(mon.statStages[STAT_ATK], c.handOff ? 10 : STAT_STAGE_NEUTRAL);
        EXPECT_EQ((mon.status2 & STATUS2_SUBSTITUTE) != 0, c.handOff);
        EXPECT_EQ(gBattleScripting.battler, 0);
        const u8 nick[] = {B_BUFF_PLACEHOLDER_BEGIN, B_BUFF_NICK, 0, 1, B_BUFF_EOS};
        EXPECT_EQ(memcmp(gBattleTextBuff1, nick, sizeof(nick)), 0);
    }
}

// Each exception must hold back just the seen flag. The absent bit and the animation request are
// the same for all rows.
TEST_F(Switching, TheEntryAnimationMarksAnOpponentSeenOutsideTheExceptedBattles)
{
    struct Case
    {
        const char *name;
        u8 battler;
        u32 battleType;
        bool seen;
    };
    // The plain trainer row expects the flag to be set, so in the card-reader row it is the added
    // CARDSCAN flag that prevents it.
    const Case cases[] = {
        {"a wild opponent", 1, 0, true},
        {"a trainer's", 1, BATTLE_TYPE_TRAINER, true},
        {"the player's own", 0, 0, false},
        {"the hidden ghost", 1, BATTLE_TYPE_GHOST, false},
        {"the legendary", 1, BATTLE_TYPE_LEGENDARY, false},
        {"the tutorial", 1, BATTLE_TYPE_OLD_MAN_TUTORIAL, false},
        {"the card-reader trainer", 1, BATTLE_TYPE_TRAINER | BATTLE_TYPE_CARDSCAN_TRAINER, false},
        {"the catching demonstration", 1, BATTLE_TYPE_CRITTERDUDE, false},
    };
    const u16 national = battle_world::kDiver;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        // The table has no entry for species 0, so a species is found at its number minus one.
        sSpeciesToNationalCritterdexNum[battle_world::kDiver - 1] = national;
        // All three places that hold seen flags are cleared, since one left from an earlier row
        // could spoil the result; the assertion below confirms the start.
        memset(&gSaveBlock2Ptr->critterdex, 0, sizeof(gSaveBlock2Ptr->critterdex));
        memset(gSaveBlock1Ptr->seen1, 0, sizeof(gSaveBlock1Ptr->seen1));
        memset(gSaveBlock1Ptr->seen2, 0, sizeof(gSaveBlock1Ptr->seen2));
        ASSERT_FALSE(GetSetCritterdexFlag(national, FLAG_GET_SEEN));
        gBattleTypeFlags = c.battleType;
        gBattleCritters[c.battler].species = battle_world::kDiver;
        gBattlerPartyIndexes[c.battler] = 1;
        // Every battler begins absent, so the check can show that only the one coming in is
        // brought back: for battler 1, 0xF becomes 0xD.
        gAbsentBattlerFlags = 0xF;
        const u8 selector = c.battler == 0 ? 11 : 12;
        LoadOne([selector](ScriptAsm *a) { BS_switchinanim(a, selector, 1); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 3);
        EXPECT_EQ(GetSetCritterdexFlag(national, FLAG_GET_SEEN) != 0, c.seen);
        EXPECT_EQ(gAbsentBattlerFlags, 0xF & ~(1u << c.battler));
        ASSERT_EQ(Commands(), (std::vector<BattlerCommand>{{c.battler, CONTROLLER_SWITCHINANIM}}));
        EXPECT_EQ(sSent[0].bytes[1], 1);
        EXPECT_EQ(sSent[0].bytes[2], 1);
    }
}

TEST_F(Switching, TheRecallCommandsSkipAFaintedAttackerAndTheAnimationWhenAsked)
{
    struct Case
    {
        const char *name;
        bool attackerCommand;
        u32 hitMarker;
        std::vector<BattlerCommand> commands;
        u8 skipAnim;
    };
    // The two commands differ on a fainted battler: returnatktoball passes it over, while
    // returntoball recalls it all the same. The flag in the last column is the argument telling
    // the controller to leave out the animation.
    const Case cases[] = {
        {"the attacker goes back with its animation", true, 0, {{1, CONTROLLER_RETURNCRITTERTOBALL}}, 0},
        {"a fainted attacker is not recalled", true, HITMARKER_FAINTED(1), {}, 0},
        {"a chosen battler goes back at once", false, HITMARKER_FAINTED(1), {{1, CONTROLLER_RETURNCRITTERTOBALL}}, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        gBattlerAttacker = 1;
        gHitMarker = c.hitMarker;
        if (c.attackerCommand)
            LoadOne([](ScriptAsm *a) { BS_returnatktoball(a); });
        else
            LoadOne([](ScriptAsm *a) { BS_returntoball(a, 1); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + (c.attackerCommand ? 1 : 2));
        // The attacker becomes the active battler even in the row where nothing is sent.
        EXPECT_EQ(gActiveBattler, 1);
        EXPECT_EQ(Commands(), c.commands);
        if (!c.commands.empty())
        {
            EXPECT_EQ(sSent[0].bytes[1], c.skipAnim);
        }
    }
}

// --- Through the scene harness ---

Critter WithStrike(Critter critter)
{
    // The creature was passed by value, so the fields are set on a copy and the caller's own stays
    // unchanged.
    u32 move = battle_world::kMoveStrike, pp = 15;
    SetCritterData(&critter, CRITTER_FIELD_MOVE1, &move);
    SetCritterData(&critter, CRITTER_FIELD_PP1, &pp);
    return critter;
}

// Fixture for whole battles. A test adds its choices or an observer to the setup and starts
// RunBattle, which drives the controllers, so nothing is stepped by hand here.
class SwitchHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        setup.playerParty = {WithStrike(battle_world::MakeCritter(battle_world::kSwift, 10)),
                             WithStrike(battle_world::MakeCritter(battle_world::kSlow, 8))};
        setup.enemyParty = {WithStrike(battle_world::MakeCritter(battle_world::kSlow, 7)),
                            WithStrike(battle_world::MakeCritter(battle_world::kDiver, 9))};
        // A fixed seed makes the battle's random choices the same on each run, which the expected
        // order of commands depends on.
        setup.seed = 0x1234;
    }
    void TearDown() override
    {
        battle_world::ClearBattleScripts();
    }
    // The commands a battler was sent, in order, without repeats in a row.
    static std::vector<u8> CommandsTo(const battle_world::Report &report, u8 battler)
    {
        std::vector<u8> list;
        for (const battle_world::MarkedCommand &c : report.commands)
            if (c.battler == battler)
                list.push_back(c.command);
        return list;
    }
    // Whether `want` appears in `list` in order (not necessarily adjacent).
    static bool InOrder(const std::vector<u8> &list, const std::vector<u8> &want)
    {
        // Counts how much of `want` has been found so far, moving on at each match. For the list
        // 1, 2, 1, 3 and the wanted 1, 3 it reaches 2 and succeeds; an empty `want` succeeds at
        // once. The size test comes first so that the index stays in range.
        size_t next = 0;
        for (u8 command : list)
            if (next < want.size() && command == want[next])
                next++;
        return next == want.size();
    }
    battle_world::BattleSetup setup;
};

TEST_F(SwitchHarness, ThePlayerSwitchesToTheCreatureChosenInTheParty)
{
    battle_world::InstallSwitchActionScript();
    // The choices are used in order: the first picks the switch action, the second picks slot 1 on
    // the party screen.
    battle_world::Choice toParty;
    toParty.action = B_ACTION_SWITCH;
    battle_world::Choice second;
    second.partySlot = 1;
    setup.choices = {toParty, second};
    battle_world::Report report = battle_world::RunBattle(setup, 900);
    EXPECT_TRUE(InOrder(CommandsTo(report, 0),
                        {CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSECRITTER, CONTROLLER_RETURNCRITTERTOBALL,
                         CONTROLLER_GETCRITTERDATA, CONTROLLER_PRINTSTRING, CONTROLLER_SWITCHINANIM}));
    EXPECT_EQ(gBattlerPartyIndexes[0], 1);
    EXPECT_EQ(gBattleCritters[0].species, battle_world::kSlow);
    // Type 10 and ability 22 belong to the new species, so the battler's record was refilled and
    // not merely pointed at another slot.
    EXPECT_EQ(gBattleCritters[0].type1, 10);
    EXPECT_EQ(gBattleCritters[0].ability, 22);
    EXPECT_EQ(gAbsentBattlerFlags & 1u, 0u);
    bool printed = false;
    for (const battle_world::Message &m : report.messages)
        printed |= m.stringId == battle_world::ScriptMessageId(BattleScript_ActionSwitch);
    EXPECT_TRUE(printed);
    EXPECT_GE(gBattleResults.playerSwitchesCounter, 1);
}

// A snapshot of the opponent's battler at one moment of the battle. It is needed because later
// turns change the live records before RunBattle returns.
struct SwitchedIn
{
    // Doubles as a latch: once set, the observer takes no further snapshots, so the first
    // replacement is the one kept.
    bool seen = false;
    u8 slot = 0;
    u16 species = 0;
    u16 hp = 0;
};
// Kept outside the test because the observer captures nothing and can reach only static data.
SwitchedIn sSwitchedIn;

TEST_F(SwitchHarness, AKnockedOutOpponentIsReplacedFromItsParty)
{
    battle_world::InstallReplacementHitScript();
    // Reset here, as a value left from another run would stop the observer from recording.
    sSwitchedIn = SwitchedIn{};
    // The replacement as it stands once its entry is done (later turns knock
    // it out again).
    setup.observer = [](int) {
        // The buffer still holds the last command after it has been carried out, so the entry is
        // over when it reads SWITCHINANIM and the busy bit of battler 1 is clear.
        if (!sSwitchedIn.seen && gBattleBufferA[1][0] == CONTROLLER_SWITCHINANIM &&
            !(gBattleControllerExecFlags & (1u << 1)))
            sSwitchedIn = SwitchedIn{true, (u8)gBattlerPartyIndexes[1], gBattleCritters[1].species,
                                     gBattleCritters[1].hp};
    };
    battle_world::Report report = battle_world::RunBattle(setup, 900);
    EXPECT_TRUE(InOrder(CommandsTo(report, 1),
                        {CONTROLLER_CHOOSECRITTER, CONTROLLER_GETCRITTERDATA, CONTROLLER_SWITCHINANIM}));
    // The player's side waits while the opponent chooses.
    EXPECT_TRUE(InOrder(CommandsTo(report, 0), {CONTROLLER_LINKSTANDBYMSG}));
    // These two stop the test before the slot is used as an index: without a snapshot it would
    // compare slot 0, and a slot of PARTY_SIZE would lie outside the party.
    ASSERT_TRUE(sSwitchedIn.seen);
    ASSERT_LT(sSwitchedIn.slot, PARTY_SIZE);
    EXPECT_EQ(sSwitchedIn.species, GetCritterData3(&gEnemyParty[sSwitchedIn.slot], CRITTER_FIELD_SPECIES, nullptr));
    EXPECT_EQ(sSwitchedIn.hp, GetCritterData3(&gEnemyParty[sSwitchedIn.slot], CRITTER_FIELD_HP, nullptr));
    EXPECT_NE(sSwitchedIn.hp, 0);
}

}   // namespace
