// Target choice by move target kind (follow-me, the electric redirect, the
// random foe), obedience of traded and event creatures with its draws, and
// whether a side has anybody left to send in.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle_rules_world.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "script/event_data.h"

using namespace battle_rules;
using attack_world::kMoveElectric;
using attack_world::kMoveNormal;

namespace {

using Want = std::function<bool(u16)>;

// Adds nothing to RulesWorld; it only gives the target tests a suite of their own. The rows rely
// on the world that SetUp leaves: a single battle in which battler 0 attacks and no ability has
// been recorded yet.
class Targets : public RulesWorld
{
};

// Each row builds a fresh battle, picks a random state whose next values satisfy the row's
// predicates, and calls GetMoveTarget once. The number of draws is checked along with the target,
// because one draw too many or too few would shift every later random result of a battle.
TEST_F(Targets, EachTargetKindChoosesItsBattler)
{
    struct Case
    {
        const char *name;
        u16 move;
        // Holds the kind plus one, so kind 8 is passed as 9 and kind 16 as 17. 0 leaves the choice
        // to the target field of the move itself, as the last row does.
        u8 setTarget;
        std::function<void()> arrange;
        // One predicate for each successive random value, in the order the values are drawn. Left
        // empty where the rule settles the target without a draw.
        std::vector<Want> draws;
        u8 target;
        int drawsMade;
        u8 recorded;   // battler whose ability was recorded, 0xFF none
    };
    // Builds a predicate such as is(4, 2), which accepts a value whose remainder by 4 is 2. The
    // inner lambda must copy n and want, since both are gone once the outer call returns.
    const auto is = [](u16 n, u16 want) { return [=](u16 r) { return r % n == want; }; };
    const Case cases[] = {
        {"kind 0 in a single battle: the one foe", kMoveNormal, 1, [] {}, {is(2, 0), is(2, 0), is(2, 1)}, 1, 3, 0xFF},
        {"kind 0 draws past the ally and the absent", kMoveNormal, 1,
         [] {
             // Battler 0 attacks, so remainder 2 hits its ally and remainder 1 the absent battler
             // 1. Both are refused and drawn again; the third value gives battler 3, hence three
             // draws.
             MakeDouble();
             gAbsentBattlerFlags = 1u << 1;
         },
         {is(4, 2), is(4, 1), is(4, 3)}, 3, 3, 0xFF},
        {"kind 0 with nobody present: the opposing left slot, no draw", kMoveNormal, 1,
         [] { gAbsentBattlerFlags = 1u << 1; }, {}, 1, 0, 0xFF},
        {"follow-me draws a single target", kMoveNormal, 1,
         [] {
             MakeDouble();
             // A running timer on the foes' side together with the target's number is what
             // redirects the move. It is looked at before any random pick, so this row expects no
             // draw.
             gSideTimers[1].followmeTimer = 1;
             gSideTimers[1].followmeTarget = 3;
         },
         {}, 3, 0, 0xFF},
        {"follow-me by a fainted battler draws nothing", kMoveNormal, 1,
         [] {
             MakeDouble();
             gSideTimers[1].followmeTimer = 1;
             gSideTimers[1].followmeTarget = 3;
             // The timer still runs, but its battler has no HP left. The choice goes back to the
             // random pick, and remainder 1 gives battler 1 after one draw.
             gBattleCritters[3].hp = 0;
         },
         {is(4, 1)}, 1, 1, 0xFF},
        {"an electric move goes to the redirecting partner", kMoveElectric, 1,
         [] {
             MakeDouble();
             // The draw picks battler 1 first, then the electric move passes to its partner 3,
             // which has ability 31. The redirect is recorded for battler 3 and costs no extra
             // draw.
             gBattleCritters[3].ability = 31;
         },
         {is(4, 1)}, 3, 1, 3},
        {"an electric move at the redirecting battler stays", kMoveElectric, 1,
         [] {
             MakeDouble();
             // Here the draw already lands on battler 3, so there is nothing to redirect and no
             // ability may be recorded.
             gBattleCritters[3].ability = 31;
         },
         {is(4, 3)}, 3, 1, 0xFF},
        {"kind 1: the opposing left slot", kMoveNormal, 2, [] { MakeDouble(); }, {}, 1, 0, 0xFF},
        {"kind 8 with the left slot gone: its partner", kMoveNormal, 9,
         [] {
             MakeDouble();
             gAbsentBattlerFlags = 1u << 1;
         },
         {}, 3, 0, 0xFF},
        {"kind 16: the user", kMoveNormal, 17, [] {}, {}, 0, 0, 0xFF},
        {"kind 2: the user", kMoveNormal, 3, [] { gBattlerAttacker = 1; }, {}, 1, 0, 0xFF},
        {"kind 4 single ignores absence", kMoveNormal, 5, [] { gAbsentBattlerFlags = 1u << 1; }, {}, 1, 0, 0xFF},
        {"kind 4 double, odd draw: position 1", kMoveNormal, 5, [] { MakeDouble(); },
         {[](u16 r) { return (r & 1) == 1; }}, 1, 1, 0xFF},
        {"kind 4 double, even draw: position 3", kMoveNormal, 5, [] { MakeDouble(); },
         {[](u16 r) { return (r & 1) == 0; }}, 3, 1, 0xFF},
        {"kind 4 double from the other side", kMoveNormal, 5, [] { MakeDouble(), gBattlerAttacker = 1; },
         {[](u16 r) { return (r & 1) == 0; }}, 2, 1, 0xFF},
        {"kind 4 double, an absent pick: its partner", kMoveNormal, 5,
         [] {
             MakeDouble();
             // The even draw picks battler 3, which is absent. The choice falls to its partner 1
             // without a second draw.
             gAbsentBattlerFlags = 1u << 3;
         },
         {[](u16 r) { return (r & 1) == 0; }}, 1, 1, 0xFF},
        {"another kind: battler 0", kMoveNormal, 4, [] { gBattlerAttacker = 1; }, {}, 0, 0, 0xFF},
        {"the move's own kind", kMoveNormal, 0, [] { gBattleMoves[kMoveNormal].target = 16, gBattlerAttacker = 1; },
         {}, 1, 0, 0xFF},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The test framework runs SetUp once per test, not once per row, so each row takes the
        // world down and builds it again. Ending on SetUp also leaves a world for the framework's
        // own final TearDown.
        TearDown();
        SetUp();
        c.arrange();
        // The state is looked up after arrange, and nothing may draw between here and the call,
        // because DrawsSince counts from this state.
        u32 from = c.draws.empty() ? gRngValue : StateWhere(c.draws);
        EXPECT_EQ(GetMoveTarget(c.move, c.setTarget), c.target);
        // The result is also stored under the attacker's index, which is 1 in the rows that attack
        // from the other side.
        EXPECT_EQ(gBattleStruct->moveTarget[gBattlerAttacker], c.target);
        EXPECT_EQ(DrawsSince(from), c.drawsMade);
        EXPECT_EQ(gRecordedAbilityBattle.battler, c.recorded);
        if (c.recorded != 0xFF)
        {
            EXPECT_EQ(gRecordedAbilityBattle.value, 31);
            EXPECT_EQ(gSpecialStatuses[c.recorded].lightningRodRedirected, 1);
        }
    }
}

// Puts a disobedient creature in battler 0: a foreign trainer id and none of the flags 0x820 to
// 0x827, which leaves the obedience level at 10. Its two known moves fill slots 0 and 1, so slot 1
// is the one to call instead of the chosen move.
class Obedience : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        // The rows set some of these flags to raise the obedience level. A flag left over would
        // change the limits that the rolls are worked out from.
        for (u16 flag = 0x820; flag <= 0x827; flag++)
            FlagClear(flag);
        // A traded creature: another trainer's id.
        gBattleCritters[0].otId = 0x12345678;
        gCurrentMove = kMoveNormal;
        gBattleCritters[0].moves[0] = kMoveNormal;
        gBattleCritters[0].moves[1] = attack_world::kMoveFire;
    }
    // Writes to the party creature, not to gBattleCritters, because the event check takes the
    // species and the flag from the party. Both fields are written on each call, so nothing of an
    // earlier species remains.
    void SetSpecies(u16 species, bool fateful)
    {
        u8 flag = fateful ? 1 : 0;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_SPECIES, &species);
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, &flag);
    }
};

// Tries all 256 low bytes of the first draw. The creature obeys while ((level + obedience) * r) >>
// 8 is below the obedience level. For level 75 at obedience 70, r = 123 gives 17835 >> 8 = 69 and
// obeys, while r = 124 gives 17980 >> 8 = 70 and does not.
TEST_F(Obedience, TheObedienceLevelDecidesForEveryRoll)
{
    struct Case
    {
        const char *name;
        u8 level;
        std::vector<u16> flags;
        u8 lastObedientRoll;   // the attacker obeys for rolls up to this; 255 always
    };
    const Case cases[] = {
        {"level 35 at obedience 50 always obeys", 35, {0x821, 0x823}, 255},
        {"level 100 without badges obeys for r <= 23", 100, {}, 23},
        {"level 75 at obedience 70 obeys for r <= 123", 75, {0x825}, 123},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        for (u16 flag : c.flags)
            FlagSet(flag);
        for (u32 r = 0; r < 256; r++)
        {
            SCOPED_TRACE(r);
            // Level and status are put back for each roll, since the world is not rebuilt inside
            // this loop and one roll's outcome must not reach the next.
            gBattleCritters[0].level = c.level;
            gBattleCritters[0].status1 = 0;
            u32 from = StateWhere({[=](u16 v) { return (v & 0xFF) == r; }});
            u8 result = IsCritterDisobedient();
            bool obeys = r <= c.lastObedientRoll;
            EXPECT_EQ(result == 0, obeys);
            if (obeys && c.lastObedientRoll != 255)
            {
                // A creature above the obedience level pays exactly one draw to obey. The row
                // marked 255 skips this check, as its level does not exceed the obedience level.
                EXPECT_EQ(DrawsSince(from), 1);
            }
        }
        // No SetUp runs between these rows. With 0x821 and 0x823 still set, the level 100 row
        // would no longer be judged at obedience 10.
        for (u16 flag : c.flags)
            FlagClear(flag);
    }
}

// Every row starts from a level 100 creature that would usually disobey, and changes one thing
// that makes it obey. No draw may be made, so the exemption has to come before the roll.
TEST_F(Obedience, WhoAlwaysObeys)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a link battle", [] { gBattleTypeFlags = BATTLE_TYPE_LINK; }},
        {"the demo battle", [] { gBattleTypeFlags = BATTLE_TYPE_CRITTERDUDE; }},
        {"the opponent's side", [] { gBattlerAttacker = 1, gBattleCritters[1].otId = 0x12345678; }},
        {"the player's own creature",
         [] { memcpy(&gBattleCritters[0].otId, gSaveBlock2.playerTrainerId, sizeof(u32)); }},
        {"with the last badge", [] { FlagSet(0x827); }},
        {"an event species of level 0", [this] { SetSpecies(151, false), gBattleCritters[0].level = 0; }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set before arrange so that the event species row can lower it to 0. That species without
        // its flag has obedience 0, and level 0 does not exceed it.
        gBattleCritters[0].level = 100;
        c.arrange();
        u32 from = gRngValue;
        EXPECT_EQ(IsCritterDisobedient(), 0);
        EXPECT_EQ(DrawsSince(from), 0);
        FlagClear(0x827);
    }
}

// The first draw refuses the order. The second, when low, calls another move. Otherwise a third is
// measured against level minus obedience, here 100 - 10 = 90: below 90 it falls asleep, from 90 to
// 179 it hits itself, and from 180 it loafs. Result 1 goes with doing nothing, 2 with another
// action.
TEST_F(Obedience, WhatADisobedientCreatureDoes)
{
    const auto disobeys = [](u16 r) { return (r & 0xFF) > 23; };   // level 100, obedience 10
    const auto low = [](u16 r) { return (r & 0xFF) <= 23; };        // (110 * r) >> 8 < 10
    const auto any = [](u16) { return true; };
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        std::vector<std::function<bool(u16)>> draws;
        u8 result;
        const u8 *script;
        int drawsMade;
        std::function<void()> check;
    };
    // The lambdas below hold this reference across every SetUp. That works because gBattleCritters
    // is a global array whose elements keep their address.
    BattleCritter &mon = gBattleCritters[0];
    const Case cases[] = {
        {"asleep with move 173: ignores", [&] { mon.status1 = 2, gCurrentMove = 173; }, {disobeys}, 1,
         BattleScript_IgnoresWhileAsleep, 1, [] {}},
        {"rage ends", [&] { mon.status2 = STATUS2_RAGE, gCurrentMove = 99; },
         {disobeys, low, [](u16 r) { return (r & 3) == 1; }, [](u16 r) { return r % 2 == 1; }}, 2,
         BattleScript_IgnoresAndUsesRandomMove, 4,
         [&] { EXPECT_EQ(mon.status2, 0u); }},
        // The chosen slot 0 is redrawn; the called move then draws its target.
        {"another of its moves", [] {},
         {disobeys, low, [](u16 r) { return (r & 3) == 0; }, [](u16 r) { return (r & 3) == 1; },
          [](u16 r) { return r % 2 == 1; }},
         2, BattleScript_IgnoresAndUsesRandomMove, 5,
         [&] {
             EXPECT_EQ(gCurrMovePos, 1);
             EXPECT_EQ(gChosenMovePos, 1);
             EXPECT_EQ(gCalledMove, attack_world::kMoveFire);
             // Five draws lead here: the refusal, the low roll, slot 0 refused as the chosen one,
             // slot 1 taken, and the target of the called move, whose remainder 1 by 2 is battler
             // 1.
             EXPECT_NE(gHitMarker & 0x200000u, 0u);
             EXPECT_EQ(gBattlerTarget, 1);
         }},
        {"four unusable slots: loafs", [&] { mon.pp[0] = mon.pp[1] = mon.pp[2] = mon.pp[3] = 0; },
         {disobeys, low, [](u16 r) { return (r & 3) == 2; }}, 1, BattleScript_MoveUsedLoafingAround, 3,
         [] { EXPECT_EQ(gBattleCommunication[5], 2); }},
        {"falls asleep", [] {}, {disobeys, [](u16 r) { return (r & 0xFF) > 23; }, [](u16 r) { return (r & 0xFF) < 90; }},
         1, BattleScript_IgnoresAndFallsAsleep, 3, [] {}},
        {"an uproar keeps it awake: hits itself", [] { gBattleCritters[1].status2 = STATUS2_UPROAR; },
         {disobeys, [](u16 r) { return (r & 0xFF) > 23; }, [](u16 r) { return (r & 0xFF) < 90; }}, 2,
         BattleScript_IgnoresAndHitsItself, 3,
         [] {
             // Battler 0 becomes its own target and the damage is already worked out when the
             // function returns.
             EXPECT_EQ(gBattlerTarget, 0);
             EXPECT_GT(gBattleMoveDamage, 0);
             EXPECT_NE(gHitMarker & HITMARKER_UNABLE_TO_USE_MOVE, 0u);
         }},
        {"hits itself", [] {}, {disobeys, [](u16 r) { return (r & 0xFF) > 23; }, [](u16 r) {
                                    return (r & 0xFF) >= 90 && (r & 0xFF) < 180;
                                }},
         2, BattleScript_IgnoresAndHitsItself, 3, [] {}},
        {"loafs", [] {}, {disobeys, [](u16 r) { return (r & 0xFF) > 23; }, [](u16 r) { return (r & 0xFF) >= 180; },
                          [](u16 r) { return (r & 3) == 3; }},
         1, BattleScript_MoveUsedLoafingAround, 4, [] { EXPECT_EQ(gBattleCommunication[5], 3); }},
        {"an event species without its flag disobeys even its catcher",
         [this] {
             SetSpecies(151, false);
             memcpy(&gBattleCritters[0].otId, gSaveBlock2.playerTrainerId, sizeof(u32));
             // Obedience is 0 for this species without its flag, so any first roll disobeys even
             // with the player's own id. The sleep limit is then 5 - 0 = 5, which is why the third
             // draw must be below 5.
             gBattleCritters[0].level = 5;
         },
         {any, [](u16 r) { return (r & 0xFF) >= 90; }, [](u16 r) { return (r & 0xFF) < 5; }}, 1,
         BattleScript_IgnoresAndFallsAsleep, 3, [] {}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Comes before arrange, since the event species row replaces it with level 5.
        mon.level = 100;
        c.arrange();
        u32 from = StateWhere(c.draws);
        EXPECT_EQ(IsCritterDisobedient(), c.result);
        EXPECT_EQ(gBattlescriptCurrInstr, L(c.script));
        EXPECT_EQ(DrawsSince(from), c.drawsMade);
        c.check();
    }
}

// Runs many seeds instead of chosen draws. A refusal followed by a low roll has a chance of about
// 232/256 * 24/256, so roughly 25 of the 300 seeds would call another move if 264 did not forbid
// it.
TEST_F(Obedience, MoveTwoSixtyFourNeverCallsAnotherMove)
{
    gCurrentMove = 264;
    for (u16 seed = 0; seed < 300; seed++)
    {
        SCOPED_TRACE(seed);
        gBattleCritters[0].level = 100;
        gBattleCritters[0].status1 = 0;
        // Put back for each seed; otherwise the script of the previous seed could be taken for
        // this one's.
        gBattlescriptCurrInstr = Start();
        SeedRng(seed);
        IsCritterDisobedient();
        EXPECT_NE(gBattlescriptCurrInstr, L(BattleScript_IgnoresAndUsesRandomMove));
    }
}

// Species 151 and 410 need the flag, other species pass without it, and battler 1 passes whatever
// the player's party holds.
TEST_F(Obedience, TheEventSpeciesNeedTheirFlag)
{
    struct Case
    {
        u16 species;
        bool fateful;
        u8 side;
        bool expected;
    };
    const Case cases[] = {
        {151, false, 0, false}, {151, true, 0, true}, {410, false, 0, false},
        {battle_world::kSwift, false, 0, true}, {151, false, 1, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        SetSpecies(c.species, c.fateful);
        EXPECT_EQ(IsBattlerModernFatefulEncounter(c.side), c.expected);
    }
}

// Gives each side three standing creatures. With slots 0 and 1 in battle, slot 2 is the one
// replacement in a double battle, so a row needs to change just that slot to turn the answer.
class Switchable : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            ZeroCritterData(&gPlayerParty[slot]);
            ZeroCritterData(&gEnemyParty[slot]);
        }
        // PARTY_SIZE is one past the last slot and means that no replacement has been chosen. A
        // smaller number here would rule out a real slot.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gBattleStruct->critterToSwitchIntoId[b] = PARTY_SIZE;
        // Battlers 0 and 2 on the player's slots 0 and 1, 1 and 3 on the opponent's.
        gBattlerPartyIndexes[0] = 0, gBattlerPartyIndexes[2] = 1;
        gBattlerPartyIndexes[1] = 0, gBattlerPartyIndexes[3] = 1;
        for (u8 slot = 0; slot < 3; slot++)
        {
            gPlayerParty[slot] = battle_world::MakeCritter(battle_world::kSwift, 10);
            gEnemyParty[slot] = battle_world::MakeCritter(battle_world::kSwift, 10);
        }
    }
};

TEST_F(Switchable, WhetherASideHasAnybodyLeftToSendIn)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        std::function<void()> arrange;
        // on1 and on2 name the slots to leave out, and 6 means the battler's own party index is
        // used. With on2 = 2, slots 0 and 2 are left out and slot 1 counts as free, although
        // battler 2 stands on it.
        u8 battler, on1, on2;
        bool none;
    };
    const Case cases[] = {
        {"a single battle always has", 0, [] { ZeroCritterData(&gPlayerParty[2]); }, 0, 6, 6, false},
        {"a double battle with a third creature", BATTLE_TYPE_DOUBLE, [] {}, 0, 6, 6, false},
        {"the partner already chose it", BATTLE_TYPE_DOUBLE, [] { gBattleStruct->critterToSwitchIntoId[2] = 2; }, 0,
         6, 6, true},
        {"a named slot stands for the partner's", BATTLE_TYPE_DOUBLE, [] {}, 0, 6, 2, false},
        {"both named, the rest fainted", BATTLE_TYPE_DOUBLE, [] { battle_world::SetHp(&gPlayerParty[1], 0); }, 0, 0,
         2, true},
        {"a fainted third", BATTLE_TYPE_DOUBLE, [] { battle_world::SetHp(&gPlayerParty[2], 0); }, 0, 6, 6, true},
        {"an egg", BATTLE_TYPE_DOUBLE,
         [] {
             u8 egg = 1;
             SetCritterData(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, &egg);
         },
         0, 6, 6, true},
        {"the opponent's side", BATTLE_TYPE_DOUBLE, [] { gBattleStruct->critterToSwitchIntoId[3] = 2; }, 1, 6, 6,
         true},
        {"multi: the first half has one standing", BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI,
         [] {
             // Slots 0 and 1 have fainted and are also the named ones, so slot 2 alone makes this
             // half count as having somebody.
             battle_world::SetHp(&gPlayerParty[0], 0);
             battle_world::SetHp(&gPlayerParty[1], 0);
         },
         0, 0, 1, false},
        {"multi: the second half is empty", BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI,
         [] {
             gLinkPlayers[0].id = 0;
             // Link player 1 takes the id of battler 2, whose half of the party is slots 3 to 5.
             // Those are empty, so the standing creature in slot 2 does not help.
             gLinkPlayers[1].id = 2;
         },
         2, 6, 6, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
        // Starts each row with link player i holding id i, so that a row only has to state where
        // it differs.
        for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
            gLinkPlayers[i].id = i;
        gBattleTypeFlags = c.battleType;
        gBattlersCount = c.battleType ? 4 : 2;
        c.arrange();
        EXPECT_EQ(HasNoCrittersToSwitch(c.battler, c.on1, c.on2), c.none);
    }
}

}   // namespace
