// The attack pipeline: the type chart and its walks, accuracy, critical
// hits, the damage adjusters, the HP bar and HP write, the result messages
// and the message commands, the cancel checks and PP; and a hit run through
// the scene harness with the battle world's scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "heap_support.h"
#include "overworld/overworld.h"
#include "pc_asset.h"
#include "field_call_trace.h"
#include "system/heap.h"
#include "system/random.h"

using namespace attack_world;

// Runs attack commands one at a time and compares the battle globals they leave. RunOne assembles
// a command into the store and runs one step; the instruction pointer is part of the result, since
// its distance from Start tells whether the command went on, jumped or entered another script.
// Controller commands are collected in sSent by the observer, and SeedWhere steers the commands
// that draw a random number. The cases of a table share one battle, so each resets the flags and
// records its command adds to. The two harness tests at the end run whole battles instead.
#define PIPELINE_STORE_SIZE 64
// Each Load writes from the start of this one store, so an offset from Start() belongs to the
// script loaded last.
PC_SCRIPT_STORAGE(gPipelineTestStore, PIPELINE_STORE_SIZE);

namespace {

// Two tests also define items relative to these ids, at kItemAccuracyDown + 10 = 210 and
// kItemFocusBand + 20 = 221. New item ids have to keep clear of both.
constexpr u16 kItemAccuracyDown = 200;   // hold effect 22
constexpr u16 kItemFocusBand = 201;      // hold effect 39
constexpr u16 kItemCritUp = 202;      // hold effect 41
constexpr u16 kItemSpeciesCritA = 203;     // hold effect 63
constexpr u16 kItemSpeciesCritB = 204;          // hold effect 66
// Tests build further moves from this id, at + 20, + 30, + 40 and + 50, which makes 130, 140, 150
// and 160. kMoveSure + 50 = 163 is used in the same way.
constexpr u16 kMoveAim = 110;            // power 40, normal, accuracy 80
constexpr u16 kMoveAimFire = 111;        // power 40, fire, accuracy 80
constexpr u16 kMoveKeen = 112;           // power 40, normal, effect 43 (raised critical stage)
constexpr u16 kMoveSure = 113;           // power 40, accuracy 0, effect 17
constexpr u16 kMoveCharge = 114;         // power 120, effect 151 (two-turn)
// AI_TypeCalc takes a species and not a battler, so it needs ghost types in the species table.
// SetUp writes them anew each time, so a test may change them.
constexpr u16 kGhostSpecies = 30;

PcAddr Start()
{
    // The address form that gBattlescriptCurrInstr uses, so the two compare directly: Start() + 1
    // means a one-byte command went on to the next.
    return PcAddrOf(gPipelineTestStore);
}

class AttackPipeline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        // The heap has to stand before AllocateBattleResources takes memory from it; TearDown
        // gives that memory back.
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallTypeChart();
        // InstallMoves fills the shared move table, so the moves of this file are set after it.
        InstallMoves();
        SetMove(kMoveAim, 40, kNormal, 80, 0);
        SetMove(kMoveAimFire, 40, kFire, 80, 0);
        SetMove(kMoveKeen, 40, kNormal, 100, 43);
        SetMove(kMoveSure, 40, kNormal, 0, 17);
        SetMove(kMoveCharge, 120, kTypeTwelve, 100, 151);
        critter_world::SetHoldEffect(kItemAccuracyDown, 22, 20);
        // With 100 as its parameter the band holds on every roll. FalseSwipeEndureAndFocusBand
        // adds a second one with 0, which never holds.
        critter_world::SetHoldEffect(kItemFocusBand, 39, 100);
        critter_world::SetHoldEffect(kItemCritUp, 41, 0);
        critter_world::SetHoldEffect(kItemSpeciesCritA, 63, 0);
        critter_world::SetHoldEffect(kItemSpeciesCritB, 66, 0);
        gSpeciesInfo[kGhostSpecies].types[0] = kGhost;
        gSpeciesInfo[kGhostSpecies].types[1] = kGhost;
        // A single battle by default. Tests that need four battlers raise the count themselves,
        // while the loop below already prepares all the slots.
        gBattlersCount = 2;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            gBattlerPositions[b] = b;
            gBattlerPartyIndexes[b] = b;
            gBattlerByTurnOrder[b] = b;
            SetBattler(b, kNeutral, kNeutral);
        }
        memset(gProtectStructs, 0, sizeof(gProtectStructs));
        memset(gSpecialStatuses, 0, sizeof(gSpecialStatuses));
        memset(gDisableStructs, 0, sizeof(gDisableStructs));
        memset(gStatuses3, 0, sizeof(gStatuses3));
        memset(gSideStatuses, 0, sizeof(gSideStatuses));
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        gBattleTypeFlags = 0;
        gBattleWeather = 0;
        gBattleOutcome = 0;
        gBattlerAttacker = 0;
        gBattlerTarget = 1;
        gCurrentMove = kMoveNormal;
        gCurrMovePos = 0;
        gMoveResultFlags = 0;
        gHitMarker = 0;
        // This and dmgMultiplier below are factors of the damage, so they rest at 1; a 0 would
        // wipe out every result.
        gCritMultiplier = 1;
        gDynamicBasePower = 0;
        gBattleScripting = BattleScripting{};
        gBattleScripting.dmgMultiplier = 1;
        gPauseCounterBattle = 0;   // a wait an earlier script left part way
        gBattleControllerExecFlags = 0;
        // Set again before most later runs in a test, since a command can finish the action: the
        // cancel check does so when the battle is already over.
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        ResetBattleScriptBudget();
        sSent.clear();
        gBattleCommandObserver = Observe;
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
    }
    void TearDown() override
    {
        // The hooks are global. They come off before the scripts and resources go, so later tests
        // do not record into this file's lists.
        gBattleCommandObserver = nullptr;
        gFieldCallTrace = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // Runs one command alone in the store, followed by end.
    void RunOne(const std::function<void(ScriptAsm *)> &command)
    {
        // end takes one byte, so the label lies one byte beyond the place where the command goes
        // on. A 7-byte command leaves Start() + 7 when it goes on and Start() + 8 when it jumps,
        // which is how the tests tell the two apart.
        Load(gPipelineTestStore, sizeof(gPipelineTestStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "target");
            BS_end2(a);
        });
        // No controller answers in these tests, so the pending marks of the command before are
        // dropped by hand.
        gBattleControllerExecFlags = 0;
        // One call is one step of the script. The end behind the command is not reached, which
        // leaves the pointer where the command put it.
        HandleAction_RunBattleScript();
    }
    PcAddr StackTop() const
    {
        const BattleScriptsStack *s = gBattleResources->battleScriptsStack;
        // size counts the entries, so the top is at size - 1. An empty stack gives 0, which no
        // expected return address equals.
        return s->size != 0 ? s->ptr[s->size - 1] : 0;
    }
};

// --- The type chart ---

TEST_F(AttackPipeline, TheTypeChartWalkOfTheDamagingMoves)
{
    struct Case
    {
        const char *name;
        u16 move;
        u8 type1, type2, ability;
        bool foresight;
        u8 attackerType;
        s32 damage;
        u8 flags;
        u8 missReason;
    };
    // The damage starts at 100, so the column reads as a percentage. A double weakness goes 100,
    // 200, 400; a weakness and a resistance go 100, 200, 100 and leave no flag. Levitate and
    // wonder guard mark the move as missed but leave the damage as it is.
    const Case cases[] = {
        {"a weakness, both types equal, applies once", kMoveFire, kTypeTwelve, kTypeTwelve, 0, false, kNeutral, 200,
         MOVE_RESULT_SUPER_EFFECTIVE, 0},
        {"a double weakness", kMoveFire, kTypeTwelve, kIce, 0, false, kNeutral, 400, MOVE_RESULT_SUPER_EFFECTIVE, 0},
        {"a weakness and a resistance cancel", kMoveFire, kTypeTwelve, kWater, 0, false, kNeutral, 100, 0, 0},
        {"a resistance", kMoveFire, kWater, kWater, 0, false, kNeutral, 50, MOVE_RESULT_NOT_VERY_EFFECTIVE, 0},
        {"an immunity", kMoveGround, kTypeTwo, kNormal, 0, false, kNeutral, 0, MOVE_RESULT_DOESNT_AFFECT_FOE, 0},
        {"no entry", kMoveNormal, kFire, kFire, 0, false, kNeutral, 100, 0, 0},
        {"same-type bonus", kMoveFire, kNormal, kNormal, 0, false, kFire, 150, 0, 0},
        {"behind the separator", kMoveNormal, kGhost, kGhost, 0, false, kNeutral, 0, MOVE_RESULT_DOESNT_AFFECT_FOE,
         0},
        {"foresight stops at the separator", kMoveNormal, kGhost, kGhost, 0, true, kNeutral, 100, 0, 0},
        {"levitate skips the chart", kMoveGround, kNormal, kNormal, 26, false, kNeutral, 100,
         MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE, B_MSG_LEVITATED},
        {"wonder guard stops a resisted move", kMoveFire, kWater, kWater, 25, false, kNeutral, 50,
         MOVE_RESULT_MISSED | MOVE_RESULT_NOT_VERY_EFFECTIVE, B_MSG_WONDER_GUARD},
        {"wonder guard stops a neutral move", kMoveNormal, kNormal, kNormal, 25, false, kNeutral, 100,
         MOVE_RESULT_MISSED, B_MSG_WONDER_GUARD},
        {"wonder guard lets a weakness through", kMoveFire, kTypeTwelve, kTypeTwelve, 25, false, kNeutral, 200,
         MOVE_RESULT_SUPER_EFFECTIVE, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBattler(0, c.attackerType, c.attackerType);
        SetBattler(1, c.type1, c.type2, 100, c.ability);
        if (c.foresight)
            gBattleCritters[1].status2 |= STATUS2_FORESIGHT;
        gCurrentMove = c.move;
        // The walk adds to these flags and reads them while it works, so a bit from the case
        // before would change the next result.
        gMoveResultFlags = 0;
        gBattleCommunication[6] = 0;
        gProtectStructs[0].targetNotAffected = 0;
        gBattleMoveDamage = 100;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_typecalc(a); });
        EXPECT_EQ(gBattleMoveDamage, c.damage);
        EXPECT_EQ(gMoveResultFlags, c.flags);
        EXPECT_EQ(gBattleCommunication[6], c.missReason);
        // The note is kept with the attacker, battler 0, although it tells about the target.
        EXPECT_EQ(gProtectStructs[0].targetNotAffected, (c.flags & MOVE_RESULT_DOESNT_AFFECT_FOE) != 0);
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 1);
    }
}

TEST_F(AttackPipeline, MultipliersCancelAndDamageNeverDropsToZero)
{
    struct Case
    {
        const char *name;
        std::vector<u8> multipliers;
        s32 damage;
        u8 flags;
    };
    // The flags cancel like the numbers: {20, 20, 5} goes 100, 200, 400, 200, and the 5 takes the
    // super effective bit away without setting its own. After an immunity a 20 finds 0 damage, and
    // the minimum lifts it to 1, so the flag and not the damage tells that the move has no effect.
    const Case cases[] = {
        {"two weaknesses and a resistance", {20, 20, 5}, 200, 0},
        {"a resistance then a weakness", {5, 20}, 100, 0},
        {"a resistance of 1 stays 1", {5}, 1, MOVE_RESULT_NOT_VERY_EFFECTIVE},
        {"an immunity clears the others", {20, 0}, 0, MOVE_RESULT_DOESNT_AFFECT_FOE},
        {"after an immunity nothing more is noted", {0, 20}, 1, MOVE_RESULT_DOESNT_AFFECT_FOE},
    };
    gCurrentMove = kMoveFire;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gMoveResultFlags = 0;
        // Only the single resistance starts at 1: 1 * 5 / 10 rounds to 0, which the minimum turns
        // back into 1.
        gBattleMoveDamage = c.multipliers.size() == 1 && c.multipliers[0] == 5 ? 1 : 100;
        for (u8 m : c.multipliers)
            ModulateDmgByType(m);
        EXPECT_EQ(gBattleMoveDamage, c.damage);
        EXPECT_EQ(gMoveResultFlags, c.flags);
    }
    // A move without power changes no flag for 5 and 20.
    gCurrentMove = kMoveStatus;
    gMoveResultFlags = 0;
    ModulateDmgByType(20);
    EXPECT_EQ(gMoveResultFlags, 0);
}

TEST_F(AttackPipeline, TheAisChartWalkNeverStopsAtTheSeparator)
{
    SetBattler(1, kGhost, kGhost);
    gBattleCritters[1].status2 |= STATUS2_FORESIGHT;
    gBattleMoveDamage = 100;
    // Foresight ends this walk at the separator, before the ghost entry, so nothing is noted and
    // the damage stays.
    EXPECT_EQ(TypeCalc(kMoveNormal, 0, 1), 0);
    EXPECT_EQ(gBattleMoveDamage, 100);
    gBattleMoveDamage = 100;
    // This walk gets a species and an ability, no battler, so the foresight set above does not
    // reach it and the immunity behind the separator counts.
    EXPECT_EQ(AI_TypeCalc(kMoveNormal, kGhostSpecies, 0), MOVE_RESULT_DOESNT_AFFECT_FOE);
    EXPECT_EQ(gBattleMoveDamage, 0);
    // Levitate and wonder guard in both walks; the AI's has no same-type bonus.
    EXPECT_EQ(TypeCalc(kMoveGround, 0, 1), 0);   // ghost is not ground-immune here
    SetBattler(1, kNormal, kNormal, 100, 26);
    EXPECT_EQ(TypeCalc(kMoveGround, 0, 1), MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE);
    EXPECT_EQ(AI_TypeCalc(kMoveGround, kGhostSpecies, 26), MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE);
    SetBattler(1, kWater, kWater, 100, 25);
    EXPECT_EQ(TypeCalc(kMoveFire, 0, 1), MOVE_RESULT_MISSED | MOVE_RESULT_NOT_VERY_EFFECTIVE);
    // An immunity is noted by itself: wonder guard adds no miss on top of it.
    EXPECT_EQ(AI_TypeCalc(kMoveNormal, kGhostSpecies, 25), MOVE_RESULT_DOESNT_AFFECT_FOE);
    gSpeciesInfo[kGhostSpecies].types[0] = kTypeTwelve;
    gSpeciesInfo[kGhostSpecies].types[1] = kTypeTwelve;
    SetBattler(0, kFire, kFire);
    // Both walks multiply the global damage, so it is put back to 100 before each one whose result
    // is compared.
    gBattleMoveDamage = 100;
    EXPECT_EQ(AI_TypeCalc(kMoveFire, kGhostSpecies, 25), MOVE_RESULT_SUPER_EFFECTIVE);
    EXPECT_EQ(gBattleMoveDamage, 200);
    gBattleMoveDamage = 100;
    SetBattler(1, kTypeTwelve, kTypeTwelve);
    EXPECT_EQ(TypeCalc(kMoveFire, 0, 1), MOVE_RESULT_SUPER_EFFECTIVE);
    // 100 becomes 150 by the same-type bonus and 300 by the weakness, where the AI's walk stops at
    // 200.
    EXPECT_EQ(gBattleMoveDamage, 300);
}

TEST_F(AttackPipeline, AChartWithoutEndStopsAtItsObjectAndAZeroChartHasNoEntries)
{
    // Read as triples, zeros would say type 0 against type 0 with multiplier 0, an immunity. The
    // damage of 100 below shows that they are not taken as entries.
    memset(gTypeEffectiveness, 0, sizeof(gTypeEffectiveness));
    SetBattler(1, kNormal, kNormal);
    gBattleMoveDamage = 100;
    EXPECT_EQ(TypeCalc(kMoveNormal, 0, 1), 0);
    EXPECT_EQ(gBattleMoveDamage, 100);
    // Neutral entries up to the object's end, no end mark, and a weakness in
    // the last entry: the walk reaches it and stops there.
    for (u32 i = 0; i + 3 <= TYPE_EFFECTIVENESS_CAPACITY; i += 3)
    {
        // Water against water matches neither the fire move nor its target, so these entries only
        // fill the way to the last one.
        gTypeEffectiveness[i] = kWater;
        gTypeEffectiveness[i + 1] = kWater;
        gTypeEffectiveness[i + 2] = 10;
    }
    // The last triple starts at the capacity minus 3, which falls in step with the walk when the
    // capacity is a multiple of three. A walk that stopped one entry early would leave the damage
    // at 100.
    gTypeEffectiveness[TYPE_EFFECTIVENESS_CAPACITY - 3] = kFire;
    gTypeEffectiveness[TYPE_EFFECTIVENESS_CAPACITY - 2] = kTypeTwelve;
    gTypeEffectiveness[TYPE_EFFECTIVENESS_CAPACITY - 1] = 20;
    SetBattler(1, kTypeTwelve, kTypeTwelve);
    gBattleMoveDamage = 100;
    EXPECT_EQ(TypeCalc(kMoveFire, 0, 1), MOVE_RESULT_SUPER_EFFECTIVE);
    EXPECT_EQ(gBattleMoveDamage, 200);
}

TEST_F(AttackPipeline, EffectivenessSoundsByFlags)
{
    struct Case
    {
        u8 flags;
        u16 sound;   // 0 none
    };
    // A miss, a failure or an immunity silences the sound even beside an effectiveness bit. Super
    // effective wins when both effectiveness bits are set, and enduring or hanging on does not
    // change the sound.
    const Case cases[] = {
        {0, 13},
        {MOVE_RESULT_SUPER_EFFECTIVE, 14},
        {MOVE_RESULT_NOT_VERY_EFFECTIVE, 12},
        {MOVE_RESULT_DOESNT_AFFECT_FOE, 0},
        {MOVE_RESULT_FAILED, 0},
        {MOVE_RESULT_MISSED | MOVE_RESULT_SUPER_EFFECTIVE, 0},
        {MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_FOE_ENDURED, 14},
        {MOVE_RESULT_NOT_VERY_EFFECTIVE | MOVE_RESULT_FOE_HUNG_ON, 12},
        {MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE, 14},
        {MOVE_RESULT_DOESNT_AFFECT_FOE | MOVE_RESULT_FOE_ENDURED, 0},
        {MOVE_RESULT_FOE_ENDURED, 13},
        {MOVE_RESULT_ONE_HIT_KO, 13},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        sSent.clear();
        gMoveResultFlags = c.flags;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_effectivenesssound(a); });
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 1);
        if (c.sound == 0)
        {
            EXPECT_TRUE(sSent.empty());
        }
        else
        {
            ASSERT_EQ(sSent.size(), 1u);
            // The sound goes to the target's controller, not to the attacker's.
            EXPECT_EQ(sSent[0].battler, 1);
            EXPECT_EQ(sSent[0].command, CONTROLLER_PLAYSE);
            EXPECT_EQ(sSent[0].Word(1), c.sound);
        }
    }
}

// --- Accuracy ---

struct AccuracyCase
{
    const char *name;
    u16 move;
    s8 accStage, evaStage;
    bool foresight;
    u8 atkAbility, tgtAbility;
    u16 weather;
    u16 targetItem;
    // What a roll from 1 to 100 is compared with. It may pass 100, and then no roll misses.
    s32 chance;
};

TEST_F(AttackPipeline, TheAccuracyChanceAndItsRoll)
{
    // Sets the ratio of stage 12 to 5 / 2, so that an accuracy of 80 becomes 200. One case reaches
    // the stage exactly, by 9 + 6 - 3 = 12, and one by clamping 12 + 6 - 0 = 18.
    sAccuracyStageRatio12[0] = 5;
    sAccuracyStageRatio12[1] = 2;
    // A weaker copy of the item, for the case that shows the rounding: 80 becomes 104 by the
    // ability, and 104 * 90 / 100 = 93.6 is cut to 93.
    critter_world::SetHoldEffect(kItemAccuracyDown + 10, 22, 10);
    // The stage is accuracy + 6 - evasion. Evasion 8 gives stage 4 and 80 * 60 / 100 = 48;
    // accuracy 5 gives stage 5 and 80 * 75 / 100 = 60; the lowest stage takes 33 / 100 and cuts
    // 26.4 to 26.
    const AccuracyCase cases[] = {
        {"neutral, accuracy 100", kMoveNormal, 6, 6, false, 0, 0, 0, 0, 100},
        {"neutral", kMoveAim, 6, 6, false, 0, 0, 0, 0, 80},
        {"evasion up two", kMoveAim, 6, 8, false, 0, 0, 0, 0, 48},
        {"evasion up two under foresight", kMoveAim, 6, 8, true, 0, 0, 0, 0, 80},
        {"accuracy down one", kMoveAim, 5, 6, false, 0, 0, 0, 0, 60},
        {"stage 12 from the game data", kMoveAim, 9, 3, false, 0, 0, 0, 0, 200},
        {"stages above 12 clamp", kMoveAim, 12, 0, false, 0, 0, 0, 0, 200},
        {"stages below 0 clamp", kMoveAim, 0, 12, false, 0, 0, 0, 0, 26},
        {"compound eyes", kMoveAim, 6, 6, false, 14, 0, 0, 0, 104},
        {"sand veil in a sandstorm", kMoveAim, 6, 6, false, 0, 8, 0x08, 0, 64},
        {"sand veil without a sandstorm", kMoveAim, 6, 6, false, 0, 8, 0, 0, 80},
        {"sand veil, the weather cancelled", kMoveAim, 6, 6, false, 13, 8, 0x08, 0, 80},
        {"hustle, a physical move", kMoveAim, 6, 6, false, 55, 0, 0, 0, 64},
        {"hustle, a special move", kMoveAimFire, 6, 6, false, 55, 0, 0, 0, 80},
        {"hold effect 22", kMoveAim, 6, 6, false, 0, 0, 0, kItemAccuracyDown, 64},
        {"compound eyes, then hold effect 22", kMoveAim, 6, 6, false, 14, 0, 0, kItemAccuracyDown + 10, 93},
        {"thunder in sunshine", kMoveThunder, 6, 6, false, 0, 0, 0x20, 0, 50},
        {"thunder without weather", kMoveThunder, 6, 6, false, 0, 0, 0, 0, 70},
        {"thunder in sunshine, the weather cancelled", kMoveThunder, 6, 6, false, 77, 0, 0x20, 0, 70},
    };
    for (const AccuracyCase &c : cases)
    {
        for (int hit = 0; hit < 2; hit++)
        {
            // Each case runs with the lowest roll that misses and the highest that hits: for a
            // chance of 48 these are 49 and 48. Rolls end at 100, so a chance of 104 has no
            // missing roll, that pass is skipped, and the hit is tried at 100.
            s32 roll = hit ? std::min<s32>(c.chance, 100) : c.chance + 1;
            if (roll > 100)
                continue;
            SCOPED_TRACE(std::string(c.name) + (hit ? ", roll at the chance" : ", roll above it"));
            SetBattler(0, kNeutral, kNeutral, 100, c.atkAbility);
            SetBattler(1, kNeutral, kNeutral, 100, c.tgtAbility);
            gBattleCritters[0].statStages[STAT_ACC] = c.accStage;
            gBattleCritters[1].statStages[STAT_EVASION] = c.evaStage;
            gBattleCritters[1].item = c.targetItem;
            if (c.foresight)
                gBattleCritters[1].status2 |= STATUS2_FORESIGHT;
            gBattleWeather = c.weather;
            gCurrentMove = c.move;
            gMoveResultFlags = 0;
            gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
            // The predicate has to read the number as the command does, r % 100 + 1. The seeding
            // comes right before the run so that nothing draws in between.
            SeedWhere([roll](u16 r) { return r % 100 + 1 == roll; });
            RunOne([](ScriptAsm *a) { BS_accuracycheck(a, ScrLabel("target"), 0); });
            // The command is 7 bytes long; a miss goes to the label behind the one-byte end, at 8.
            EXPECT_EQ(gBattlescriptCurrInstr, hit ? Start() + 7 : Start() + 8);
            EXPECT_EQ(gMoveResultFlags, hit ? 0 : MOVE_RESULT_MISSED);
            // The target is noted on a hit as well as on a miss, and also when it holds no item.
            EXPECT_EQ(gPotentialItemEffectBattler, 1);
        }
    }
}

TEST_F(AttackPipeline, AccuracyRulesThatNeedNoRoll)
{
    struct Case
    {
        const char *name;
        u16 move;
        u32 status3;
        u32 hitMarker;
        u16 weather;
        u8 atkAbility;
        u32 battleType;
        u8 attacker;
        bool hit;
    };
    // The roll is 100: only a sure hit passes.
    const Case cases[] = {
        {"a sure hit against a target in the air", kMoveAim, STATUS3_ALWAYS_HITS | STATUS3_ON_AIR, 0, 0, 0, 0, 0,
         true},
        {"in the air", kMoveNormal, STATUS3_ON_AIR, 0, 0, 0, 0, 0, false},
        {"in the air, the move reaches it", kMoveNormal, STATUS3_ON_AIR, HITMARKER_IGNORE_ON_AIR, 0, 0, 0, 0, true},
        {"underground", kMoveNormal, STATUS3_UNDERGROUND, HITMARKER_IGNORE_ON_AIR, 0, 0, 0, 0, false},
        {"underground, the move reaches it", kMoveNormal, STATUS3_UNDERGROUND, HITMARKER_IGNORE_UNDERGROUND, 0, 0,
         0, 0, true},
        {"under water", kMoveNormal, STATUS3_UNDERWATER, 0, 0, 0, 0, 0, false},
        {"under water, the move reaches it", kMoveNormal, STATUS3_UNDERWATER, HITMARKER_IGNORE_UNDERWATER, 0, 0, 0,
         0, true},
        {"thunder in rain", kMoveThunder, 0, 0, 0x01, 0, 0, 0, true},
        {"thunder in rain, the weather cancelled", kMoveThunder, 0, 0, 0x01, 13, 0, 0, false},
        {"an effect that never misses", kMoveSure, 0, 0, 0, 0, 0, 0, true},
        {"the first battle, a player's move", kMoveSure + 50, 0, 0, 0, 0, BATTLE_TYPE_FIRST_BATTLE, 0, true},
        {"the first battle, the opponent's move", kMoveSure + 50, 0, 0, 0, 0, BATTLE_TYPE_FIRST_BATTLE, 1, false},
        {"the demo battle", kMoveSure + 50, 0, 0, 0, 0, BATTLE_TYPE_CRITTERDUDE, 1, true},
    };
    // Accuracy 0 without the never-miss effect fails every roll, so where this move hits, it is
    // the kind of battle that decides.
    SetMove(kMoveSure + 50, 40, kNormal, 0, 0);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        for (u8 b = 0; b < 2; b++)
            SetBattler(b, kNeutral, kNeutral, 100, b == c.attacker ? c.atkAbility : 0);
        gBattlerAttacker = c.attacker;
        // Flips 0 and 1, so the target is the other of the two battlers.
        gBattlerTarget = c.attacker ^ 1;
        gStatuses3[gBattlerTarget] = c.status3;
        // A sure hit counts for the battler named here, so it has to be the attacker of the case.
        gDisableStructs[gBattlerTarget].battlerWithSureHit = c.attacker;
        gHitMarker = c.hitMarker;
        gBattleWeather = c.weather;
        gBattleTypeFlags = c.battleType;
        gCurrentMove = c.move;
        gMoveResultFlags = 0;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        // r % 100 == 99 becomes a roll of 100, the worst there is.
        SeedWhere([](u16 r) { return r % 100 == 99; });
        RunOne([](ScriptAsm *a) { BS_accuracycheck(a, ScrLabel("target"), 0); });
        EXPECT_EQ(gBattlescriptCurrInstr, c.hit ? Start() + 7 : Start() + 8);
        // The ignore bits last for one check.
        if (c.battleType == 0 && (c.status3 & STATUS3_ON_AIR) == 0)
        {
            // The first underground case sets this bit and still misses. The bit has to be gone
            // even so: it is used up when the rule for the air lets the move pass, before the rule
            // for underground is looked at.
            EXPECT_EQ(gHitMarker & HITMARKER_IGNORE_ON_AIR, 0u);
        }
        // The next case may have the attacker and target swapped and then sets only its own
        // target's status, so this one is cleared here.
        gStatuses3[gBattlerTarget] = 0;
    }
}

TEST_F(AttackPipeline, MissReasonsOfProtectionSpreadMovesAndImmunities)
{
    struct Case
    {
        const char *name;
        u16 move;
        u32 battleType;
        bool protect;
        u8 type;
        u8 ability;
        u8 reason;
        u8 flags;
    };
    // An accuracy of 50 makes the roll of 100 used below a certain miss. 0x08 is the target value
    // of a spread move, which gets its own message when it misses in a double battle.
    SetMove(kMoveGround + 20, 100, kGround, 50, 0, 0x08);
    SetMove(kMoveGround + 21, 40, kNormal, 50, 0, 0x00);
    // A move that misses by its roll still has its type checked for the message. An immune target
    // therefore adds its flag, although the reason stays the plain miss, while levitate and wonder
    // guard replace the reason and add no flag.
    const Case cases[] = {
        {"protected", kMoveNormal, 0, true, kNeutral, 0, B_MSG_PROTECTED, MOVE_RESULT_MISSED},
        {"a spread move in a double battle", kMoveGround + 20, BATTLE_TYPE_DOUBLE, false, kNeutral, 0,
         B_MSG_AVOIDED_DOUBLE, MOVE_RESULT_MISSED},
        {"a spread move in a single battle", kMoveGround + 20, 0, false, kNeutral, 0, B_MSG_MISSED, MOVE_RESULT_MISSED},
        {"a levitating target", kMoveGround + 20, 0, false, kNeutral, 26, B_MSG_LEVITATED, MOVE_RESULT_MISSED},
        {"an immune target", kMoveGround + 20, 0, false, kTypeTwo, 0, B_MSG_MISSED,
         MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE},
        {"wonder guard against a neutral move", kMoveGround + 21, 0, false, kNeutral, 25, B_MSG_WONDER_GUARD,
         MOVE_RESULT_MISSED},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBattler(1, c.type, c.type, 100, c.ability);
        gProtectStructs[1].protected_ = c.protect;
        gBattleTypeFlags = c.battleType;
        gCurrentMove = c.move;
        gMoveResultFlags = 0;
        // 7 stands for an earlier hit. A miss has to wipe both records to 0, so that a rule
        // reading them later does not take the older move for this one.
        gLastLandedMoves[1] = 7;
        gLastHitByType[1] = 7;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        SeedWhere([](u16 r) { return r % 100 == 99; });
        RunOne([](ScriptAsm *a) { BS_accuracycheck(a, ScrLabel("target"), 0); });
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 8);
        EXPECT_EQ(gBattleCommunication[6], c.reason);
        EXPECT_EQ(gMoveResultFlags, c.flags);
        EXPECT_EQ(gLastLandedMoves[1], 0);
        EXPECT_EQ(gLastHitByType[1], 0);
    }
}

TEST_F(AttackPipeline, TheOperandsWithoutARoll)
{
    struct Case
    {
        const char *name;
        u16 operand;
        u32 status3;
        bool protect;
        bool advances;
    };
    // Both operands skip the roll. 0xFFFF respects a sure hit, even against a target underground,
    // and 0xFFFE does not, so there the same target is out of reach.
    const Case cases[] = {
        {"a sure hit", 0xFFFF, STATUS3_ALWAYS_HITS | STATUS3_UNDERGROUND, false, true},
        {"no sure hit for the other operand", 0xFFFE, STATUS3_ALWAYS_HITS | STATUS3_UNDERGROUND, false, false},
        {"semi-invulnerable", 0xFFFF, STATUS3_UNDERWATER, false, false},
        {"protected", 0xFFFF, 0, true, false},
        {"open", 0xFFFE, 0, false, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gStatuses3[1] = c.status3;
        gProtectStructs[1].protected_ = c.protect;
        gMoveResultFlags = 0;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        u16 operand = c.operand;
        u64 before = gRngValue;
        RunOne([operand](ScriptAsm *a) { BS_accuracycheck(a, ScrLabel("target"), operand); });
        EXPECT_EQ(gBattlescriptCurrInstr, c.advances ? Start() + 7 : Start() + 8);
        // An unchanged generator proves that no number was drawn, which a lucky roll could
        // otherwise hide.
        EXPECT_EQ(gRngValue, before);
    }
}


TEST_F(AttackPipeline, TheAbilityCountsThePpCostReads)
{
    // The fixture sets two battlers; the counts by side need all four.
    gBattlersCount = 4;
    // Battler 0 asks. Across from it 1 and 3 have the ability, which gives 2; on its own side it
    // is the only one, which gives 1. The count over the field is 2 and not 3, since it leaves out
    // the one who asks.
    const u8 abilities[4] = {46, 46, 0, 46};
    for (u8 b = 0; b < 4; b++)
        gBattleCritters[b].ability = abilities[b];
    struct Case
    {
        u8 caseId;
        u8 ability;
        u8 count;
    };
    const Case cases[] = {
        {ABILITYEFFECT_COUNT_OTHER_SIDE, 46, 2},
        {ABILITYEFFECT_COUNT_BATTLER_SIDE, 46, 1},
        {ABILITYEFFECT_COUNT_ON_FIELD, 46, 2},
        {ABILITYEFFECT_COUNT_ON_FIELD, 7, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.caseId);
        gLastUsedAbility = 0;
        EXPECT_EQ(AbilityBattleEffects(c.caseId, 0, c.ability, 0, 0), c.count);
        // Nothing found leaves the asking battler's own ability.
        EXPECT_EQ(gLastUsedAbility, c.count != 0 ? c.ability : abilities[0]);
    }
}

// --- Critical hits ---

TEST_F(AttackPipeline, CriticalHitStagesTheirSourcesAndTheCap)
{
    struct Case
    {
        const char *name;
        u16 move;
        u16 item;
        u16 species;
        bool focusEnergy;
        u8 stage;
    };
    // The sources add up: 1 for the move, 1 for hold effect 41, 2 for focus energy, 2 for a
    // species item on its own species. The last case makes 1 + 2 + 2 = 5 and is held at 4, the
    // last entry of the divisor array.
    const Case cases[] = {
        {"nothing", kMoveNormal, 0, 1, false, 0},
        {"a raised-stage move", kMoveKeen, 0, 1, false, 1},
        {"hold effect 41", kMoveNormal, kItemCritUp, 1, false, 1},
        {"focus energy", kMoveNormal, 0, 1, true, 2},
        {"hold effect 63 on species 113", kMoveNormal, kItemSpeciesCritA, 113, false, 2},
        {"hold effect 63 on another species", kMoveNormal, kItemSpeciesCritA, 83, false, 0},
        {"hold effect 66 on species 83", kMoveNormal, kItemSpeciesCritB, 83, false, 2},
        {"a raised-stage move and focus energy", kMoveKeen, 0, 1, true, 3},
        {"move, hold effect 41 and focus energy", kMoveKeen, kItemCritUp, 1, true, 4},
        {"five stages are capped at four", kMoveKeen, kItemSpeciesCritB, 83, true, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the expected stage's divisor is 1; the others (0) give none.
        memset(sCriticalHitChance, 0, sizeof(sCriticalHitChance));
        sCriticalHitChance[c.stage] = 1;
        // Starts the attacker afresh. Focus energy left from the case before would add 2 to the
        // stage.
        SetBattler(0, kNeutral, kNeutral);
        gBattleCritters[0].item = c.item;
        gBattleCritters[0].species = c.species;
        if (c.focusEnergy)
            gBattleCritters[0].status2 |= STATUS2_FOCUS_ENERGY;
        gCurrentMove = c.move;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_critcalc(a); });
        EXPECT_EQ(gCritMultiplier, 2);
        EXPECT_EQ(gPotentialItemEffectBattler, 0);
        for (u8 other = 0; other < CRITICAL_HIT_STAGES_COUNT; other++)
        {
            if (other == c.stage)
                continue;
            // The other way round: with the certain divisor at any other stage there has to be no
            // critical hit. Together with the check above, this fixes the stage exactly.
            memset(sCriticalHitChance, 0, sizeof(sCriticalHitChance));
            sCriticalHitChance[other] = 1;
            gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
            RunOne([](ScriptAsm *a) { BS_critcalc(a); });
            EXPECT_EQ(gCritMultiplier, 1) << "stage " << (int)other;
        }
    }
}

TEST_F(AttackPipeline, WhatPreventsACriticalHit)
{
    struct Case
    {
        const char *name;
        u8 targetAbility;
        u32 status3;
        u32 battleType;
        u16 divisor;
        u8 multiplier;
    };
    // A divisor of 1 makes the critical hit certain, as the first case shows, so a multiplier of 1
    // comes from the rule the case names. A divisor of 0 has to mean no chance and must not be
    // divided by.
    const Case cases[] = {
        {"a certain critical hit", 0, 0, 0, 1, 2},
        {"armour ability 4", 4, 0, 0, 1, 1},
        {"armour ability 75", 75, 0, 0, 1, 1},
        {"the attacker cannot score one", 0, STATUS3_CANT_SCORE_A_CRIT, 0, 1, 1},
        {"the old man's battle", 0, 0, BATTLE_TYPE_OLD_MAN_TUTORIAL, 1, 1},
        {"the first battle before its hint", 0, 0, BATTLE_TYPE_FIRST_BATTLE, 1, 1},
        {"the demo battle", 0, 0, BATTLE_TYPE_CRITTERDUDE, 1, 1},
        {"a zero divisor", 0, 0, 0, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sCriticalHitChance[0] = c.divisor;
        SetBattler(1, kNeutral, kNeutral, 100, c.targetAbility);
        gStatuses3[0] = c.status3;
        gBattleTypeFlags = c.battleType;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_critcalc(a); });
        EXPECT_EQ(gCritMultiplier, c.multiplier);
    }
}

// --- Damage ---

TEST_F(AttackPipeline, TheDamageCalculationsFactors)
{
    // Level 50, power 40, attack and defense 100: (2*50/5+2) * 40 * 100 / 100
    // / 50 + 2 = 22 * 40 / 50 + 2 = 19.
    gCurrentMove = kMoveElectric;
    RunOne([](ScriptAsm *a) { BS_damagecalc(a); });
    // The plain result, 19, is the number that the factors below are applied to.
    s32 base = gBattleMoveDamage;
    EXPECT_EQ(base, 19);
    struct Case
    {
        const char *name;
        u8 crit, multiplier;
        bool charged, helpingHand;
        s32 damage;
    };
    // Helping hand is 19 * 15 / 10 = 28.5, cut to 28. With all factors the order shows: the three
    // doublings give 152, and 152 * 15 / 10 = 228. Helping hand applied first would give 28 * 8 =
    // 224.
    const Case cases[] = {
        {"a critical hit", 2, 1, false, false, 38},
        {"a script multiplier", 1, 2, false, false, 38},
        {"charged up, an electric move", 1, 1, true, false, 38},
        {"helping hand", 1, 1, false, true, 28},
        {"all of them", 2, 2, true, true, 228},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gCritMultiplier = c.crit;
        gBattleScripting.dmgMultiplier = c.multiplier;
        gStatuses3[0] = c.charged ? STATUS3_CHARGED_UP : 0;
        gProtectStructs[0].helpingHand = c.helpingHand;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_damagecalc(a); });
        EXPECT_EQ(gBattleMoveDamage, c.damage);
    }
    // The AI's calculation clears the power override after the base damage.
    gCritMultiplier = 1;
    // The factors of the last case go back to rest, so that the power override is the one thing
    // that changes the result.
    gBattleScripting.dmgMultiplier = 1;
    gStatuses3[0] = 0;
    gProtectStructs[0].helpingHand = 0;
    gDynamicBasePower = 80;
    AI_CalcDmg(0, 1);
    // 22 * 80 = 1760, divided by 50 is 35, plus 2 is 37. Attack and defense are both 100 and
    // cancel.
    EXPECT_EQ(gBattleMoveDamage, 22 * 80 / 50 + 2);
    EXPECT_EQ(gDynamicBasePower, 0);
}

TEST_F(AttackPipeline, TheRandomFactor)
{
    struct Case
    {
        s32 damage;
        u16 low4;
        s32 result;
    };
    // The factor is 100 minus the low four bits, so it runs from 85 to 100. 250 with 9 gives 250 *
    // 91 / 100 = 227.5, cut to 227; 1 with 15 gives 0, which is lifted to 1.
    const Case cases[] = {{100, 0, 100}, {100, 15, 85}, {100, 7, 93}, {1, 15, 1}, {250, 9, 227}};
    for (const Case &c : cases)
    {
        // Names the case by one number: damage 250 with bits 9 shows as 25009.
        SCOPED_TRACE(c.damage * 100 + c.low4);
        gBattleMoveDamage = c.damage;
        u16 low4 = c.low4;
        SeedWhere([low4](u16 r) { return (r & 15) == low4; });
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_adjustnormaldamage2(a); });
        EXPECT_EQ(gBattleMoveDamage, c.result);
    }
    // No damage draws no number.
    gBattleMoveDamage = 0;
    SeedRng(77);
    u32 before = gRngValue;
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_adjustnormaldamage2(a); });
    EXPECT_EQ(gBattleMoveDamage, 0);
    // Comparing the generator shows that the zero returns before the draw, so the numbers later
    // commands see do not shift.
    EXPECT_EQ(gRngValue, before);
}

TEST_F(AttackPipeline, FalseSwipeEndureAndFocusBand)
{
    struct Case
    {
        const char *name;
        u16 move;
        s32 damage;
        bool endured;
        u16 item;
        bool substitute;
        s32 result;
        u8 flags;
    };
    critter_world::SetHoldEffect(kItemFocusBand + 20, 39, 0);
    // The target has 100 HP, so a rule that holds leaves 99. A substitute turns the rules off, and
    // damage below the HP passes unchanged. False swipe by itself sets no flag; endure or the band
    // adds its own, endure winning when both apply.
    const Case cases[] = {
        {"false swipe below the HP", kMoveFalseSwipe, 50, false, 0, false, 50, 0},
        {"false swipe at the HP", kMoveFalseSwipe, 100, false, 0, false, 99, 0},
        {"false swipe above the HP", kMoveFalseSwipe, 150, false, 0, false, 99, 0},
        {"false swipe, endured", kMoveFalseSwipe, 150, true, 0, false, 99, MOVE_RESULT_FOE_ENDURED},
        {"false swipe, focus band", kMoveFalseSwipe, 150, false, kItemFocusBand, false, 99, MOVE_RESULT_FOE_HUNG_ON},
        {"false swipe behind a substitute", kMoveFalseSwipe, 150, false, 0, true, 150, 0},
        {"endure", kMoveNormal, 150, true, 0, false, 99, MOVE_RESULT_FOE_ENDURED},
        {"endure, damage below the HP", kMoveNormal, 50, true, 0, false, 50, 0},
        {"endure behind a substitute", kMoveNormal, 150, true, 0, true, 150, 0},
        {"focus band", kMoveNormal, 150, false, kItemFocusBand, false, 99, MOVE_RESULT_FOE_HUNG_ON},
        {"focus band that fails its roll", kMoveNormal, 150, false, kItemFocusBand + 20, false, 150, 0},
        {"endure before focus band", kMoveNormal, 150, true, kItemFocusBand, false, 99, MOVE_RESULT_FOE_ENDURED},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBattler(1, kNeutral, kNeutral, 100);
        gBattleCritters[1].item = c.item;
        if (c.substitute)
            gBattleCritters[1].status2 |= STATUS2_SUBSTITUTE;
        gProtectStructs[1].endured = c.endured;
        // Cleared per case, since the mark would otherwise keep the band holding for a target
        // without one.
        gSpecialStatuses[1].focusBanded = 0;
        gCurrentMove = c.move;
        gBattleMoveDamage = c.damage;
        gMoveResultFlags = 0;
        gLastUsedItem = 0;
        field_call_trace::gCalls.clear();
        // 0xFF says that nothing was recorded; the check below expects it unless the band held.
        gRecordedItemEffectBattle = {0xFF, 0xFF};
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_adjustsetdamage(a); });
        EXPECT_EQ(gBattleMoveDamage, c.result);
        EXPECT_EQ(gMoveResultFlags, c.flags);
        // The item is noted only where its message will be shown. When endure wins, the band
        // leaves no item here.
        EXPECT_EQ(gLastUsedItem, c.flags == MOVE_RESULT_FOE_HUNG_ON ? kItemFocusBand : 0);
        // The band's roll comes before endure is looked at, so its mark and its record are set
        // even in the case where endure gets the flag.
        bool banded = c.item == kItemFocusBand;
        EXPECT_EQ(gSpecialStatuses[1].focusBanded, banded);
        EXPECT_EQ(gRecordedItemEffectBattle.battler, banded ? 1 : 0xFF);
        EXPECT_EQ(gPotentialItemEffectBattler, 1);
    }
    // The normal adjuster keeps the false-swipe rule, the second one does not.
    SetBattler(1, kNeutral, kNeutral, 100);
    gProtectStructs[1].endured = 0;
    gSpecialStatuses[1].focusBanded = 0;
    gCurrentMove = kMoveFalseSwipe;
    // Low bits of 0 give a factor of 100, so the random part leaves 150 as it is and only the rule
    // of false swipe can change it.
    SeedWhere([](u16 r) { return (r & 15) == 0; });
    gBattleMoveDamage = 150;
    RunOne([](ScriptAsm *a) { BS_adjustnormaldamage(a); });
    EXPECT_EQ(gBattleMoveDamage, 99);
    // The run above used up the chosen number, so the generator is seeded again.
    SeedWhere([](u16 r) { return (r & 15) == 0; });
    gBattleMoveDamage = 150;
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_adjustnormaldamage2(a); });
    EXPECT_EQ(gBattleMoveDamage, 150);
}

TEST_F(AttackPipeline, TheHpWriteAndItsRecords)
{
    struct Case
    {
        const char *name;
        u16 move;
        s32 damage;
        u16 hp;
        u32 hitMarker;
        u8 selector;
        u16 hpAfter;
        s32 dealt;
        s32 taken;
        bool physical, special;
    };
    // A hit for more than the HP deals 100 but counts 150 as taken. A heal of 50 from 70 would
    // reach 120 and stops at 100; it touches neither the dealt nor the taken count, so the -1 set
    // below is still there.
    const Case cases[] = {
        {"a physical hit", kMoveNormal, 30, 100, 0, 0, 70, 30, 30, true, false},
        {"a special hit", kMoveFire, 30, 100, 0, 0, 70, 30, 30, false, true},
        {"more than the HP", kMoveNormal, 150, 100, 0, 0, 0, 100, 150, true, false},
        {"a heal stops at the maximum", kMoveNormal, -50, 70, 0, 0, 100, -1, 0, false, false},
        {"passive damage keeps no counter record", kMoveNormal, 30, 100, HITMARKER_PASSIVE_DAMAGE, 0, 70, 30, 30,
         false, false},
        {"bide does not count it", kMoveNormal, 30, 100, HITMARKER_IGNORE_BIDE, 0, 70, 30, 0, true, false},
        {"pain split keeps no record", 220, 30, 100, 0, 0, 70, 30, 30, false, false},
    };
    // Move 220 gets the same data as the normal move, so the id alone can be why it leaves no
    // counter record.
    gBattleMoves[220] = gBattleMoves[kMoveNormal];
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBattler(1, kNeutral, kNeutral, c.hp);
        // Set apart from the HP, so that the creature with 70 HP has room to heal.
        gBattleCritters[1].maxHP = 100;
        memset(gProtectStructs, 0, sizeof(gProtectStructs));
        memset(gSpecialStatuses, 0, sizeof(gSpecialStatuses));
        gTakenDmg[1] = 0;
        gHpDealt = -1;
        gHitMarker = c.hitMarker;
        gCurrentMove = c.move;
        gBattleMoveDamage = c.damage;
        sSent.clear();
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        u8 selector = c.selector;
        RunOne([selector](ScriptAsm *a) { BS_datahpupdate(a, selector); });
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 2);
        EXPECT_EQ(gBattleCritters[1].hp, c.hpAfter);
        EXPECT_EQ(gHpDealt, c.dealt);
        EXPECT_EQ(gTakenDmg[1], c.taken);
        // The markers for passive damage and bide last for one write. Left standing, they would
        // also change the next one.
        EXPECT_EQ(gHitMarker, 0u);
        // Checked for both kinds in each case, so a hit recorded under the wrong kind fails. The
        // record holds the damage dealt, not the damage of the move.
        EXPECT_EQ(gProtectStructs[1].physicalDmg, c.physical ? (u32)c.dealt : 0u);
        EXPECT_EQ(gSpecialStatuses[1].physicalDmg, c.physical ? c.dealt : 0);
        EXPECT_EQ(gProtectStructs[1].specialDmg, c.special ? (u32)c.dealt : 0u);
        ASSERT_EQ(sSent.size(), 1u);
        EXPECT_EQ(sSent[0].battler, 1);
        EXPECT_EQ(sSent[0].command, CONTROLLER_SETCRITTERDATA);
        // Only the HP goes to the controller, and it goes to the battler whose HP changed.
        EXPECT_EQ(sSent[0].bytes[1], REQUEST_HP_BATTLE);
    }
    // Damage the attacker deals to itself (selector 1) is taken from the target.
    SetBattler(0, kNeutral, kNeutral, 100);
    gHitMarker = 0;
    gBattleMoveDamage = 10;
    gCurrentMove = kMoveNormal;
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_datahpupdate(a, 1); });
    EXPECT_EQ(gBattleCritters[0].hp, 90);
    EXPECT_EQ(gTakenDmgByBattler[0], 1);
    EXPECT_EQ(gProtectStructs[0].physicalBattlerId, 1);
    // A move without effect only marks the battler as targeted.
    gMoveResultFlags = MOVE_RESULT_MISSED;
    gSpecialStatuses[1].dmg = 0;
    sSent.clear();
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_datahpupdate(a, 0); });
    // 0xFFFF marks a battler that was targeted without losing HP, which 0, the state before any
    // attack, could not tell.
    EXPECT_EQ(gSpecialStatuses[1].dmg, 0xFFFF);
    EXPECT_TRUE(sSent.empty());
}

TEST_F(AttackPipeline, ASubstituteTakesTheDamageAndFades)
{
    SetBattler(1, kNeutral, kNeutral, 100);
    gBattleCritters[1].status2 |= STATUS2_SUBSTITUTE;
    gDisableStructs[1].substituteHP = 30;
    gBattleMoveDamage = 20;
    RunOne([](ScriptAsm *a) { BS_datahpupdate(a, 0); });
    // 30 - 20 leaves the substitute 10. The damage counts as dealt, but the creature's own HP does
    // not move.
    EXPECT_EQ(gDisableStructs[1].substituteHP, 10);
    EXPECT_EQ(gHpDealt, 20);
    EXPECT_EQ(gSpecialStatuses[1].dmg, 20);
    EXPECT_EQ(gBattleCritters[1].hp, 100);
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 2);
    // The HP bar shows the substitute's message instead.
    sSent.clear();
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_healthbarupdate(a, 0); });
    EXPECT_EQ(PrintedStrings(), std::vector<u16>{128});
    // The rest of it goes, and the fade script runs before the next command.
    gBattleMoveDamage = 40;
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_datahpupdate(a, 0); });
    EXPECT_EQ(gDisableStructs[1].substituteHP, 0);
    // A hit of 40 on the remaining 10 counts as 10 dealt; the other 30 are lost and do not pass
    // through to the creature.
    EXPECT_EQ(gHpDealt, 10);
    EXPECT_EQ(gBattleCritters[1].hp, 100);
    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_SubstituteFade));
    // The fade script returns to the command after the HP write, so the write is not done twice.
    EXPECT_EQ(StackTop(), Start() + 2);
}

TEST_F(AttackPipeline, TheHpBarIsCappedAndMarksThePlayersDamage)
{
    struct Case
    {
        const char *name;
        u8 battler;
        s32 damage;
        u16 sent;
        bool damaged;
    };
    // The bar takes at most 10000 at once. A heal travels as a 16-bit number, so -25 is sent as
    // 65511, and it does not mark the player's creature as damaged.
    const Case cases[] = {
        {"the foe", 1, 20000, 10000, false},
        {"the player's creature", 0, 25, 25, true},
        {"a heal of the player's creature", 0, -25, (u16)-25, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleResults.playerCritterWasDamaged = 0;
        // Selector 0 means the target, so pointing the target at the battler of the case picks
        // whose bar moves.
        gBattlerTarget = c.battler;
        gBattleMoveDamage = c.damage;
        sSent.clear();
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_healthbarupdate(a, 0); });
        ASSERT_EQ(sSent.size(), 1u);
        EXPECT_EQ(sSent[0].command, CONTROLLER_HEALTHBARUPDATE);
        EXPECT_EQ(sSent[0].battler, c.battler);
        EXPECT_EQ(sSent[0].Word(2), c.sent);
        EXPECT_EQ(gBattleResults.playerCritterWasDamaged, c.damaged);
    }
    // A move without effect draws no bar; the plain form ignores the flags.
    gMoveResultFlags = MOVE_RESULT_MISSED;
    gBattleMoveDamage = 70000;
    sSent.clear();
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_healthbarupdate(a, 0); });
    EXPECT_TRUE(sSent.empty());
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_healthbar_update(a, 1); });
    ASSERT_EQ(sSent.size(), 1u);
    EXPECT_EQ(sSent[0].battler, 0);
    // The plain form has no cap either: 70000 is cut to 16 bits and arrives as 70000 - 65536 =
    // 4464.
    EXPECT_EQ(sSent[0].Word(2), (u16)70000);
}


TEST_F(AttackPipeline, TheTypeCheckOfFixedDamageMoves)
{
    struct Case
    {
        const char *name;
        u16 move;
        u8 type1, type2, ability;
        bool foresight;
        u8 flags;
        u8 missReason;
    };
    // Wonder guard lets a lone weakness pass but stops a weakness paired with a resistance, as
    // well as a move for which nothing is noted. The effectiveness itself never shows in the flags
    // here; only an immunity or a miss does.
    const Case cases[] = {
        {"a weakness changes nothing", kMoveFire, kTypeTwelve, kTypeTwelve, 0, false, 0, 0},
        {"an immunity ends the walk", kMoveGround, kNormal, kTypeTwo, 0, false, MOVE_RESULT_DOESNT_AFFECT_FOE, 0},
        {"behind the separator", kMoveNormal, kGhost, kGhost, 0, false, MOVE_RESULT_DOESNT_AFFECT_FOE, 0},
        {"foresight", kMoveNormal, kGhost, kGhost, 0, true, 0, 0},
        {"levitate", kMoveGround, kNormal, kNormal, 26, false, MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE,
         B_MSG_LEVITATED},
        {"wonder guard, a weakness", kMoveFire, kTypeTwelve, kTypeTwelve, 25, false, 0, 0},
        {"wonder guard, a weakness and a resistance", kMoveFire, kTypeTwelve, kWater, 25, false, MOVE_RESULT_MISSED,
         B_MSG_WONDER_GUARD},
        {"wonder guard, nothing noted", kMoveNormal, kNormal, kNormal, 25, false, MOVE_RESULT_MISSED,
         B_MSG_WONDER_GUARD},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBattler(1, c.type1, c.type2, 100, c.ability);
        if (c.foresight)
            gBattleCritters[1].status2 |= STATUS2_FORESIGHT;
        gCurrentMove = c.move;
        gMoveResultFlags = 0;
        gBattleCommunication[6] = 0;
        // Stands for damage that is already settled. This check may forbid the move but must not
        // scale the damage, so 40 has to come out again.
        gBattleMoveDamage = 40;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_typecalc2(a); });
        EXPECT_EQ(gBattleMoveDamage, 40);
        EXPECT_EQ(gMoveResultFlags, c.flags);
        EXPECT_EQ(gBattleCommunication[6], c.missReason);
        EXPECT_EQ(gBattlescriptCurrInstr, Start() + 1);
    }
}

TEST_F(AttackPipeline, TheProtectionJump)
{
    // The last argument leaves the move without any flag, so the bit that lets protection block it
    // is not there.
    SetMove(kMoveAim + 50, 40, kNormal, 100, 0, 0, 0);
    struct Case
    {
        const char *name;
        u16 move;
        bool protect;
        bool jumps;
    };
    const Case cases[] = {
        {"a protected target", kMoveNormal, true, true},
        {"a move protection does not block", kMoveAim + 50, true, false},
        {"no protection", kMoveNormal, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gProtectStructs[1].protected_ = c.protect;
        gCurrentMove = c.move;
        gMoveResultFlags = 0;
        gBattleCommunication[6] = 0;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_jumpifaffectedbyprotect(a, ScrLabel("target")); });
        // The command is 5 bytes long, and the label behind end is at 6.
        EXPECT_EQ(gBattlescriptCurrInstr, c.jumps ? Start() + 6 : Start() + 5);
        EXPECT_EQ(gMoveResultFlags, c.jumps ? MOVE_RESULT_MISSED : 0);
        EXPECT_EQ(gBattleCommunication[6], c.jumps ? B_MSG_PROTECTED : 0);
    }
}

// --- Messages ---

TEST_F(AttackPipeline, TheResultMessageByFlags)
{
    struct Case
    {
        const char *name;
        u8 flags;
        u8 reason;
        u16 string;          // 0 none
        const u8 *script;    // a message script instead
        u8 flagsAfter;
        u8 display;
    };
    const u8 kFoe = MOVE_RESULT_DOESNT_AFFECT_FOE;
    // A flag that stands alone has its string. Combined flags follow a rank: failed, immune or
    // missed win over the effectiveness. Endure or the band beside another bit enters a message
    // script and drops its own bit, so the rest can still be told. A reason past the table prints
    // nothing, yet the display entry becomes 1.
    const Case cases[] = {
        {"nothing to say", 0, 0, 0, nullptr, 0, 0},
        {"super effective", MOVE_RESULT_SUPER_EFFECTIVE, 0, 222, nullptr, MOVE_RESULT_SUPER_EFFECTIVE, 1},
        {"not very effective", MOVE_RESULT_NOT_VERY_EFFECTIVE, 0, 221, nullptr, MOVE_RESULT_NOT_VERY_EFFECTIVE, 1},
        {"immune", kFoe, 0, 27, nullptr, kFoe, 1},
        {"one-hit knock-out", MOVE_RESULT_ONE_HIT_KO, 0, 218, nullptr, MOVE_RESULT_ONE_HIT_KO, 1},
        {"failed", MOVE_RESULT_FAILED, 0, 229, nullptr, MOVE_RESULT_FAILED, 1},
        {"endured", MOVE_RESULT_FOE_ENDURED, 0, 153, nullptr, MOVE_RESULT_FOE_ENDURED, 1},
        {"hung on", MOVE_RESULT_FOE_HUNG_ON, 0, 0, BattleScript_FocusBandActivates, 0, 1},
        {"missed", MOVE_RESULT_MISSED, 0, 23, nullptr, MOVE_RESULT_MISSED, 1},
        {"protected", MOVE_RESULT_MISSED, 1, 24, nullptr, MOVE_RESULT_MISSED, 1},
        {"avoided in a double battle", MOVE_RESULT_MISSED, 2, 345, nullptr, MOVE_RESULT_MISSED, 1},
        {"wonder guard", MOVE_RESULT_MISSED, 3, 26, nullptr, MOVE_RESULT_MISSED, 1},
        {"levitate", MOVE_RESULT_MISSED | kFoe, 4, 332, nullptr, MOVE_RESULT_MISSED | kFoe, 1},
        {"a reason past the table", MOVE_RESULT_MISSED, 5, 0, nullptr, MOVE_RESULT_MISSED, 1},
        {"missed and immune", MOVE_RESULT_MISSED | kFoe, 0, 27, nullptr, MOVE_RESULT_MISSED | kFoe, 1},
        {"immune and super effective", kFoe | MOVE_RESULT_SUPER_EFFECTIVE, 0, 27, nullptr,
         kFoe | MOVE_RESULT_SUPER_EFFECTIVE, 1},
        {"a knock-out that was super effective", MOVE_RESULT_ONE_HIT_KO | MOVE_RESULT_SUPER_EFFECTIVE, 0, 0,
         BattleScript_OneHitKOMsg, 0, 1},
        {"super effective and endured", MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_FOE_ENDURED, 0, 0,
         BattleScript_EnduredMsg, MOVE_RESULT_SUPER_EFFECTIVE, 1},
        {"not very effective and hung on", MOVE_RESULT_NOT_VERY_EFFECTIVE | MOVE_RESULT_FOE_HUNG_ON, 0, 0,
         BattleScript_FocusBandActivates, MOVE_RESULT_NOT_VERY_EFFECTIVE, 1},
        {"super effective and failed", MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_FAILED, 0, 229, nullptr,
         MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_FAILED, 1},
        {"both effectiveness bits", MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE, 0, 0, nullptr,
         MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A case that enters a message script leaves a return address behind; StackTop would find
        // it in the next case.
        gBattleResources->battleScriptsStack->size = 0;
        gMoveResultFlags = c.flags;
        gBattleCommunication[6] = c.reason;
        // 9 is neither of the expected values, so the check below proves that the command wrote
        // this entry in each case.
        gBattleCommunication[7] = 9;
        // The target always holds the band, but gLastUsedItem may name it only when the band's
        // script runs.
        gBattleCritters[1].item = kItemFocusBand;
        gLastUsedItem = 0;
        sSent.clear();
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_resultmessage(a); });
        EXPECT_EQ(PrintedStrings(), c.string ? std::vector<u16>{c.string} : std::vector<u16>{});
        EXPECT_EQ(gMoveResultFlags, c.flagsAfter);
        EXPECT_EQ(gBattleCommunication[7], c.display);
        if (c.script != nullptr)
        {
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(c.script));
            // The script returns to the message command itself and not to the one after it. With
            // super effective and endured, the first pass tells of enduring and takes that bit
            // away; the second finds super effective left over and prints it.
            EXPECT_EQ(StackTop(), Start());
        }
        else
        {
            EXPECT_EQ(gBattlescriptCurrInstr, Start() + 1);
        }
        EXPECT_EQ(gLastUsedItem, c.script == BattleScript_FocusBandActivates ? kItemFocusBand : 0);
    }
}

TEST_F(AttackPipeline, TheMessageCommandsAndTheWaitAfterThem)
{
    // Nothing printed: the wait ends at once.
    gMoveResultFlags = 0;
    Load(gPipelineTestStore, sizeof(gPipelineTestStore), [](ScriptAsm *a) {
        // Offsets for the stops below: the result message takes 1 byte and the wait 3, so the
        // second message starts at 4, the printed string at 8 and the table prints at 14.
        BS_resultmessage(a);
        BS_waitmessage(a, 3);
        BS_critmessage(a);
        BS_waitmessage(a, 3);
        BS_printstring(a, 300);
        BS_waitmessage(a, 3);
        BS_printfromtable(a, ScrAddr(&gBattleStringIdTables[4]));
        // Points at the last entry. With the chooser at 1 the command would read one entry beyond
        // the array, so it has to notice this and print nothing.
        BS_printfromtable(a, ScrAddr(&gBattleStringIdTables[BATTLE_STRING_ID_TABLES_CAPACITY - 1]));
        BS_printselectionstring(a, 301);
        BS_end(a);
    });
    // The tables are read when the commands run, so filling them after the Load is early enough.
    // The chooser, 1, picks the second entry, 311.
    gBattleStringIdTables[4] = 310;
    gBattleStringIdTables[5] = 311;
    gBattleCommunication[5] = 1;
    gCritMultiplier = 2;
    // Two steps for two commands: the wait adds none of its own when nothing was printed.
    EXPECT_EQ(RunScript(Start() + 4), 2);
    // The critical-hit message waits its three frames.
    EXPECT_EQ(RunScript(Start() + 8), 4);
    EXPECT_EQ(PrintedStrings(), std::vector<u16>{217});
    EXPECT_EQ(RunScript(Start() + 14), 4);
    RunScript();
    EXPECT_EQ(PrintedStrings(), (std::vector<u16>{217, 300, 311}));
    // The second table's chooser entry lies past its object: nothing.
    ASSERT_FALSE(sSent.empty());
    EXPECT_EQ(sSent.back().command, CONTROLLER_PRINTSTRINGPLAYERONLY);
    EXPECT_EQ(sSent.back().Word(2), 301);
    EXPECT_EQ(gBattleCommunication[7], 1);
}

TEST_F(AttackPipeline, TheUsedMoveMessageAndThePpWrite)
{
    struct Case
    {
        const char *name;
        u8 targets;
        u8 count;
        u8 abilities[4];
        u32 hitMarker;
        bool transformed;
        u8 ppAfter;
        bool written;
        bool printed;
    };
    // The PP start at 10 and a use takes 1, plus 1 for each pressure that counts. A spread move
    // counts the foes 1 and 3, which leaves 7; target value 0x20 adds the ally and leaves 6. The
    // marker that holds back the message holds back the PP as well.
    const Case cases[] = {
        {"one PP", 0, 2, {0, 0}, 0, false, 9, true, true},
        {"the target's pressure", 0, 2, {0, 46}, 0, false, 8, true, true},
        {"both foes with pressure", 0x08, 4, {0, 46, 46, 46}, 0, false, 7, true, true},
        {"foes and ally with pressure", 0x20, 4, {0, 46, 46, 46}, 0, false, 6, true, true},
        {"transformed: the battle copy only", 0, 2, {0, 0}, 0, true, 9, false, true},
        {"no PP used", 0, 2, {0, 0}, HITMARKER_NO_PPDEDUCT, false, 10, false, true},
        {"no used-move message", 0, 2, {0, 0}, HITMARKER_NO_ATTACKSTRING, false, 10, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattlersCount = c.count;
        for (u8 b = 0; b < 4; b++)
            SetBattler(b, kNeutral, kNeutral, 100, c.abilities[b]);
        if (c.transformed)
            gBattleCritters[0].status2 |= STATUS2_TRANSFORMED;
        SetMove(kMoveAim + 20, 40, kNormal, 100, 0, c.targets);
        gCurrentMove = kMoveAim + 20;
        gCurrMovePos = 0;
        gHitMarker = c.hitMarker;
        gProtectStructs[0].notFirstStrike = 0;
        sSent.clear();
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        // Both commands run in one script, since the PP step follows the message in the same
        // action and goes by the same markers.
        Load(gPipelineTestStore, sizeof(gPipelineTestStore), [](ScriptAsm *a) {
            BS_attackstring(a);
            BS_ppreduce(a);
            BS_end(a);
        });
        RunScript(Start() + 2);
        EXPECT_EQ(gBattleCritters[0].pp[0], c.ppAfter);
        EXPECT_EQ(PrintedStrings(), c.printed ? std::vector<u16>{4} : std::vector<u16>{});
        EXPECT_EQ(gHitMarker & HITMARKER_NO_PPDEDUCT, 0u);
        bool written = false;
        for (const Sent &s : sSent)
            if (s.command == CONTROLLER_SETCRITTERDATA && s.bytes[1] == REQUEST_PPMOVE1_BATTLE)
                written = s.bytes[3] == c.ppAfter;
        EXPECT_EQ(written, c.written);
        // Set by the PP step, so a PP of 10 at the end also means that this mark is not set.
        EXPECT_EQ(gProtectStructs[0].notFirstStrike, c.ppAfter != 10);
        // A second used-move message in the same action is not printed.
        if (c.printed)
        {
            sSent.clear();
            gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
            RunOne([](ScriptAsm *a) { BS_attackstring(a); });
            EXPECT_TRUE(PrintedStrings().empty());
        }
    }
}

TEST_F(AttackPipeline, TheCancelChecks)
{
    struct Case
    {
        const char *name;
        u16 move;
        u8 pp;
        u32 status2;
        u32 hitMarker;
        bool protect;
        u8 attackerType;
        u8 outcome;
        PcAddr (*where)();
        u8 flags;
    };
    SetMove(174, 0, kNeutral, 100, 0);
    // These lambdas capture nothing, as only such ones turn into the plain function pointer a case
    // holds.
    auto next = []() { return PcAddrOf(gPipelineTestStore) + 1; };
    auto noPp = []() { return BattleScriptLabel(BattleScript_NoPPForMove); };
    auto moveEnd = []() { return BattleScriptLabel(BattleScript_MoveEnd); };
    // Protection does not jump away: the pointer goes on and the miss flag is what stops the move
    // later. STATUS2_MULTIPLETURNS has two effects. It frees a locked move from the need for PP,
    // and it turns the charge move into its striking turn, which protection blocks.
    const Case cases[] = {
        {"a plain move", kMoveNormal, 10, 0, 0, false, kNeutral, 0, next, 0},
        {"no PP", kMoveNormal, 0, 0, 0, false, kNeutral, 0, noPp, MOVE_RESULT_MISSED},
        {"no PP, locked into the move", kMoveNormal, 0, STATUS2_MULTIPLETURNS, 0, false, kNeutral, 0, next, 0},
        {"no PP, allowed", kMoveNormal, 0, 0, HITMARKER_ALLOW_NO_PP, false, kNeutral, 0, next, 0},
        {"protected", kMoveNormal, 10, 0, 0, true, kNeutral, 0, next, MOVE_RESULT_MISSED},
        {"a charging turn is not blocked", kMoveCharge, 10, 0, 0, true, kNeutral, 0, next, 0},
        {"the charged turn is blocked", kMoveCharge, 10, STATUS2_MULTIPLETURNS, 0, true, kNeutral, 0, next,
         MOVE_RESULT_MISSED},
        {"curse by a non-ghost", 174, 10, 0, 0, true, kNeutral, 0, next, 0},
        {"curse by a ghost", 174, 10, 0, 0, true, kGhost, 0, next, MOVE_RESULT_MISSED},
        {"a fainted attacker", kMoveNormal, 10, 0, 0, false, kNeutral, 0, moveEnd, 0},
    };
    // Gives the move the bit that lets protection block it. The non-ghost case then shows that it
    // passes for another reason, namely who uses it.
    gBattleMoves[174].flags = 0x02;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fainted attacker is found by the name of its case, so a change to that text has to
        // be made here too, or it gets 100 HP.
        SetBattler(0, c.attackerType, c.attackerType, std::string(c.name) == "a fainted attacker" ? 0 : 100);
        gBattleCritters[0].pp[0] = c.pp;
        gBattleCritters[0].status2 = c.status2;
        gProtectStructs[1].protected_ = c.protect;
        // Writing the whole word also drops HITMARKER_OBEYS from the case before, so obedience is
        // settled anew each time.
        gHitMarker = c.hitMarker;
        gCurrentMove = c.move;
        gMoveResultFlags = 0;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_attackcanceler(a); });
        EXPECT_EQ(gBattlescriptCurrInstr, c.where());
        EXPECT_EQ(gMoveResultFlags, c.flags);
        EXPECT_EQ(gBattleCommunication[6], (c.flags && c.protect) ? B_MSG_PROTECTED : 0);
        // The command writes this entry only when it blocks a move, so an old reason would show up
        // in the next case.
        gBattleCommunication[6] = 0;
    }
    // A battle already over finishes the action where it stands.
    gBattleOutcome = B_OUTCOME_WON;
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_attackcanceler(a); });
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_FINISHED);
    // The pointer does not move, so nothing behind the command runs in a battle that is already
    // decided.
    EXPECT_EQ(gBattlescriptCurrInstr, Start());
}

TEST_F(AttackPipeline, BouncedSnatchedAndRedirectedMoves)
{
    // The two bits allow this one move to be bounced as well as snatched, so it serves all three
    // parts of the test.
    SetMove(kMoveAim + 30, 0, kNormal, 100, 0, 0, 0x04 | 0x08);
    gCurrentMove = kMoveAim + 30;
    gProtectStructs[1].bounceMove = 1;
    RunOne([](ScriptAsm *a) { BS_attackcanceler(a); });
    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_MagicCoatBounce));
    EXPECT_EQ(StackTop(), Start());
    // The bounce script returns to the cancel check itself, so the mark has to be gone by then, or
    // the move would be bounced again without end.
    EXPECT_EQ(gProtectStructs[1].bounceMove, 0u);
    // Obedience is settled once an action.
    EXPECT_NE(gHitMarker & HITMARKER_OBEYS, 0u);

    // The bounce left its return address on the stack. It is taken off so that each part starts
    // with an empty one.
    gBattleResources->battleScriptsStack->size = 0;
    gProtectStructs[1].stealMove = 1;
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_attackcanceler(a); });
    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_SnatchedMove));
    // Names the battler that takes the move, so the script can tell who snatched it.
    EXPECT_EQ(gBattleScripting.battler, 1);
    EXPECT_EQ(gProtectStructs[1].stealMove, 0u);

    gBattleResources->battleScriptsStack->size = 0;
    gSpecialStatuses[1].lightningRodRedirected = 1;
    field_call_trace::gCalls.clear();
    // 0xFF says that no ability was recorded, so the checks below can only pass through a new
    // record.
    gRecordedAbilityBattle = {0xFF, 0xFF};
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    RunOne([](ScriptAsm *a) { BS_attackcanceler(a); });
    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_TookAttack));
    EXPECT_EQ(gLastUsedAbility, 31);
    EXPECT_EQ(gRecordedAbilityBattle.battler, 1);
    EXPECT_EQ(gRecordedAbilityBattle.value, 31);
}

TEST_F(AttackPipeline, TheMoveAnimation)
{
    struct Case
    {
        const char *name;
        u16 move;
        u32 hitMarker;
        u8 flags;
        u8 targetsHit;
        bool animated;
        bool paused;
    };
    SetMove(144, 0, kNormal, 100, 0);
    SetMove(kMoveAim + 40, 40, kNormal, 100, 0, 0x08);
    // With animations off or after a miss, a pause takes the place of the animation. The second
    // target of a spread move gets neither, since the move was already shown for the first.
    const Case cases[] = {
        {"a hit", kMoveNormal, 0, 0, 0, true, false},
        {"animations off", kMoveNormal, HITMARKER_NO_ANIMATIONS, 0, 0, false, true},
        {"animations off, move 144 still plays", 144, HITMARKER_NO_ANIMATIONS, 0, 0, true, false},
        {"a miss", kMoveNormal, 0, MOVE_RESULT_MISSED, 0, false, true},
        {"a spread move's second target", kMoveAim + 40, 0, 0, 1, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleResources->battleScriptsStack->size = 0;
        gCurrentMove = c.move;
        gHitMarker = c.hitMarker;
        gMoveResultFlags = c.flags;
        // Reset per case, so that the count below can only be 0 or 1.
        gBattleScripting.animTurn = 0;
        gBattleScripting.animTargetsHit = c.targetsHit;
        sSent.clear();
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        RunOne([](ScriptAsm *a) { BS_attackanimation(a); });
        EXPECT_EQ(!sSent.empty() && sSent[0].command == CONTROLLER_MOVEANIMATION, c.animated);
        if (c.paused)
        {
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_Pausex20));
            // The pause returns to the command after the animation, so the animation is not asked
            // for twice.
            EXPECT_EQ(StackTop(), Start() + 1);
        }
        else
        {
            EXPECT_EQ(gBattlescriptCurrInstr, Start() + 1);
        }
        // The turn counts when the animation plays, and also when the marker for no animations is
        // the reason it does not. A miss or a second target leaves the count alone.
        bool counted = c.animated || c.hitMarker;
        EXPECT_EQ(gBattleScripting.animTurn, counted ? 1 : 0);
    }
}

// --- Through the scene harness ---

TEST(AttackPipelineHarness, AHitAtAFixedSeedThroughTheBattleWorldsScripts)
{
    using namespace battle_world;
    Install();
    InstallBattleScripts();
    InstallTypeChart();
    memset(sCriticalHitChance, 0, sizeof(sCriticalHitChance));
    sCriticalHitChance[0] = 1;   // every hit is critical
    // The player's creature (type 0) strikes the foe (type 10) with a water move.
    critter_world::SetMove(kMoveStrike, 80, kWater, 0, 15, 0);
    gBattleMoves[kMoveStrike].accuracy = 100;
    BattleSetup setup;
    Critter player = MakeCritter(kSwift, 30);
    Critter foe = MakeCritter(kSlow, 30);
    for (Critter *c : {&player, &foe})
    {
        // Both creatures get the same single move and PP, so it does not matter for the messages
        // which move the foe would otherwise know.
        u32 move = kMoveStrike, pp = 15;
        SetCritterData(c, CRITTER_FIELD_MOVE1, &move);
        SetCritterData(c, CRITTER_FIELD_PP1, &pp);
    }
    setup.playerParty = {player};
    setup.enemyParty = {foe};
    setup.seed = 0x2468;
    battle_world::Choice choice;
    setup.choices = {choice, choice};
    std::vector<u16> foeHp;
    std::vector<BattleCritter> atStart;
    setup.observer = [&](int) {
        foeHp.push_back(gBattleCritters[1].hp);
        // Taken once, at the first moment when both battlers have HP. Before that the battle data
        // is not yet filled in, and after a hit the HP would no longer be the one the hit started
        // from.
        if (atStart.empty() && gBattleCritters[1].hp != 0 && gBattleCritters[0].hp != 0)
            atStart = {gBattleCritters[0], gBattleCritters[1]};
    };
    Report report = RunBattle(setup, 900);
    ASSERT_EQ(atStart.size(), 2u);
    const BattleCritter &atk = atStart[0], &def = atStart[1];
    // The foe's HP falls once, by base damage x2 (critical) x2 (super
    // effective) and the random factor 85..100.
    s32 base = ((2 * atk.level / 5 + 2) * 80 * atk.spAttack / def.spDefense) / 50 + 2;
    s32 full = base * 2 * 2;
    u16 before = def.hp;
    u16 after = foeHp.back();
    s32 dealt = before - after;
    ASSERT_GT(dealt, 0);
    // A foe cannot lose more than it has, so both limits are held at its HP. If full were 200 and
    // the foe had 150 HP, the loss would have to be exactly 150.
    EXPECT_GE(dealt, std::min<s32>(full * 85 / 100, before));
    EXPECT_LE(dealt, std::min<s32>(full, before));
    // The messages in order: the used move, the critical hit, super effective.
    std::vector<u16> ids;
    for (const battle_world::Message &m : report.messages)
        if (m.battler == 0 && (m.stringId == 4 || m.stringId == 217 || m.stringId == 222))
            ids.push_back(m.stringId);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(std::vector<u16>(ids.begin(), ids.begin() + 3), (std::vector<u16>{4, 217, 222}));
    // The HP bar command went to the foe, and the PP write to the player's.
    bool bar = false, pp = false;
    for (const MarkedCommand &c : report.commands)
    {
        // The bar has to belong to battler 1; a bar for the player's creature, should the foe
        // strike back, does not count.
        bar |= c.battler == 1 && c.command == CONTROLLER_HEALTHBARUPDATE;
        pp |= c.battler == 0 && c.command == CONTROLLER_SETCRITTERDATA;
    }
    EXPECT_TRUE(bar);
    EXPECT_TRUE(pp);
    // Read back from the party, so the PP reached the creature itself and not just the battle
    // copy.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1, nullptr) < 15, true);
}


TEST(AttackPipelineHarness, AMissPrintsTheUsedMoveThenItsReason)
{
    using namespace battle_world;
    Install();
    InstallBattleScripts();
    InstallTypeChart();
    critter_world::SetMove(kMoveStrike, 80, kWater, 0, 15, 0);
    // Accuracy 0 does not mean a sure hit; that takes the effect of kMoveSure, which this move
    // lacks. Rolls start at 1, so the lowest of them is already too high.
    gBattleMoves[kMoveStrike].accuracy = 0;   // the roll always exceeds it
    BattleSetup setup;
    Critter player = MakeCritter(kSwift, 30);
    Critter foe = MakeCritter(kSlow, 30);
    for (Critter *c : {&player, &foe})
    {
        u32 move = kMoveStrike, pp = 15;
        SetCritterData(c, CRITTER_FIELD_MOVE1, &move);
        SetCritterData(c, CRITTER_FIELD_PP1, &pp);
    }
    setup.playerParty = {player};
    setup.enemyParty = {foe};
    setup.seed = 0x1357;
    battle_world::Choice choice;
    setup.choices = {choice, choice};
    std::vector<u16> foeHp;
    setup.observer = [&](int) { foeHp.push_back(gBattleCritters[1].hp); };
    Report report = RunBattle(setup, 600);
    std::vector<u16> ids;
    for (const battle_world::Message &m : report.messages)
        if (m.battler == 0)
            ids.push_back(m.stringId);
    ASSERT_GE(ids.size(), 2u);
    auto used = std::find(ids.begin(), ids.end(), (u16)4);
    ASSERT_NE(used, ids.end());
    // Guards the read below: the message after the used move has to exist before it is looked at.
    ASSERT_NE(used + 1, ids.end());
    // 23 is the plain miss, and it has to follow the used move directly, with no damage message in
    // between.
    EXPECT_EQ(*(used + 1), 23);
    // No HP bar for the foe, and its HP stays.
    for (const MarkedCommand &c : report.commands)
        EXPECT_FALSE(c.battler == 1 && c.command == CONTROLLER_HEALTHBARUPDATE);
    ASSERT_FALSE(foeHp.empty());
    // The last reading equals the highest one, so the HP never fell. The first reading would not
    // serve, as the HP can still be 0 while the battle is being set up.
    EXPECT_EQ(foeHp.back(), *std::max_element(foeHp.begin(), foeHp.end()));
    // The PP is used all the same.
    EXPECT_LT(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1, nullptr), 15u);
}

}   // namespace
