// The move canceller stage by stage as a table of attacker states, its
// tracker across a returning script, and the turn-start and item-use
// clean-ups beside it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle_rules_world.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"

using namespace battle_rules;
using attack_world::kMoveNormal;
using attack_world::kMoveStatus;

namespace {

constexpr u16 kMoveThawing = 120;   // effect 125: thaws its user
// The tracker's value after the last stage. It does not tell whether that stage acted: the row
// with no condition and the row that thaws at the last stage both end at 15, so the returned
// effect has to be checked beside it.
constexpr u8 kEnd = 15;

// Adds two moves to the rules world and makes kMoveNormal the current move, so a row that needs
// another move sets gCurrentMove itself. The table test calls SetUp once per row, so everything
// here must stand being run again after a TearDown.
class Canceller : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        attack_world::SetMove(kMoveThawing, 60, attack_world::kFire, 100, 125);
        attack_world::SetMove(173, 40, attack_world::kNormal, 100, 92);
        gCurrentMove = kMoveNormal;
    }
};

using Want = std::function<bool(u16)>;

// Each row puts battler 0 or the field into one state, calls the canceller once and compares what
// it returned and left behind. A stage that acts stops the call and leaves the tracker one past
// itself: sleep leaves 2, freeze 3, flinch 6. A row that expects kEnd with effect 0 therefore
// shows that no stage stopped the move.
TEST_F(Canceller, EachStageStopsOrAnnouncesAsTheAttackersStateSays)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        // One predicate per draw, in the order the rule makes them. An empty list leaves the
        // generator's state as the set-up left it.
        std::vector<Want> draws;   // what the rule's draws must give
        const u8 *script;          // null: the position is unchanged
        u8 effect;
        // Expected gBattleCommunication[5], the value by which one script picks between its
        // messages. The self-hit row wants 1 and the row where confusion lets the move go on wants
        // 0, though both run the same script.
        u8 chooser;
        u8 tracker;
        // Draws the call must consume, which also catches a rule that rolls when it should not, as
        // at confusion's end. A value of -1 leaves the number unchecked.
        int drawsMade;
        bool pushed;               // the old position is on the stack
        std::function<void()> check;
    };
    // The reference names the array slot, not a copy, so the lambdas that capture it still reach
    // the live battler after each row's TearDown and SetUp.
    BattleCritter &mon = gBattleCritters[0];
    const auto any = [](u16) { return true; };
    const Case cases[] = {
        {"no condition", [] {}, {}, nullptr, 0, 0, kEnd, 0, false, [] {}},
        {"the first stage ends grudge and destiny bond",
         [&] { mon.status2 = STATUS2_DESTINY_BOND; gStatuses3[0] = STATUS3_GRUDGE; }, {}, nullptr, 0, 0, kEnd, 0, false,
         [&] {
             // Both flags go without stopping the move: the effect is 0 and the tracker runs on to
             // kEnd, so this stage never shows up as a script.
             EXPECT_EQ(mon.status2, 0u);
             EXPECT_EQ(gStatuses3[0], 0u);
         }},
        {"sleep 1 with ability 48 wakes, not -1", [&] { mon.status1 = 1, mon.ability = 48; }, {},
         BattleScript_MoveUsedWokeUp, 2, 0, 2, 0, true, [&] { EXPECT_EQ(mon.status1, 0u); }},
        {"sleep 3 loses one turn and stops the move", [&] { mon.status1 = 3; }, {}, BattleScript_MoveUsedIsAsleep, 2, 0,
         2, 0, false,
         [&] {
             // The counter drops before the move is refused, so the battler sleeps on with 2 turns
             // left. The row with move 173 shows the same step from 3 to 2 although that move goes
             // ahead.
             EXPECT_EQ(mon.status1, 2u);
             EXPECT_NE(gHitMarker & HITMARKER_UNABLE_TO_USE_MOVE, 0u);
         }},
        {"move 173 is used asleep: the canceller goes on", [&] { mon.status1 = 3, gCurrentMove = 173; }, {}, nullptr,
         0, 0, kEnd, 0, false, [&] { EXPECT_EQ(mon.status1, 2u); }},
        {"move 214 is used asleep too", [&] { mon.status1 = 3, gCurrentMove = 214; }, {}, nullptr, 0, 0, kEnd, 0,
         false, [] {}},
        {"an uproar wakes it with chooser 1",
         [&] {
             // Sleep turns share status1 with the other conditions. Waking must clear just the
             // sleep counter, so the paralysis bit set here has to survive, while the nightmare in
             // status2 has to end with the sleep.
             mon.status1 = 5 | STATUS1_PARALYSIS;
             mon.status2 = STATUS2_NIGHTMARE;
             gBattleCritters[1].status2 = STATUS2_UPROAR;
             gBattlerTarget = 1;   // the check itself leaves chooser 0 for this target
         },
         {}, BattleScript_MoveUsedWokeUp, 2, 1, 2, 0, true,
         [&] {
             EXPECT_EQ(mon.status1, (u32)STATUS1_PARALYSIS);
             EXPECT_EQ(mon.status2, 0u);
             EXPECT_EQ(gBattleScripting.battler, 1);
         }},
        {"freeze thaws one time in five", [&] { mon.status1 = STATUS1_FREEZE; }, {[](u16 r) { return r % 5 == 0; }},
         BattleScript_MoveUsedUnfroze, 2, 0, 3, 1, true, [&] { EXPECT_EQ(mon.status1, 0u); }},
        {"freeze holds", [&] { mon.status1 = STATUS1_FREEZE; }, {[](u16 r) { return r % 5 != 0; }},
         BattleScript_MoveUsedIsFrozen, 2, 0, 3, 1, false,
         [&] { EXPECT_NE(gHitMarker & HITMARKER_NO_ATTACKSTRING, 0u); }},
        {"effect 125 passes the freeze and thaws at the last stage",
         [&] { mon.status1 = STATUS1_FREEZE, gCurrentMove = kMoveThawing; }, {[](u16 r) { return r % 5 != 0; }},
         BattleScript_MoveUsedUnfroze, 2, 1, kEnd, 1, true, [&] { EXPECT_EQ(mon.status1, 0u); }},
        {"truant loafs", [&] { mon.ability = 54, gDisableStructs[0].truantCounter = 1; }, {},
         BattleScript_MoveUsedLoafingAround, 1, 0, 4, 0, false,
         [&] { EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_MISSED); }},
        {"truant's other turn acts", [&] { mon.ability = 54; }, {}, nullptr, 0, 0, kEnd, 0, false, [] {}},
        {"recharge",
         [&] { mon.status2 = STATUS2_RECHARGE | STATUS2_UPROAR, gDisableStructs[0].rechargeTimer = 2; }, {},
         BattleScript_MoveUsedMustRecharge, 1, 0, 5, 0, false,
         [&] {
             // Uproar was set together with the recharge bit, and both are gone: losing the turn
             // this way also ends an uproar. The timer is cleared as well, from 2 straight to 0.
             EXPECT_EQ(mon.status2, 0u);
             EXPECT_EQ(gDisableStructs[0].rechargeTimer, 0);
         }},
        {"flinch", [&] { mon.status2 = STATUS2_FLINCHED; }, {}, BattleScript_MoveUsedFlinched, 1, 0, 6, 0, false,
         [&] {
             EXPECT_EQ(mon.status2, 0u);
             EXPECT_EQ(gProtectStructs[0].flinchImmobility, 1u);
         }},
        {"the disabled move", [&] { gDisableStructs[0].disabledMove = kMoveNormal; }, {},
         BattleScript_MoveUsedIsDisabled, 1, 0, 7, 0, false,
         [&] {
             EXPECT_EQ(gProtectStructs[0].usedDisabledMove, 1u);
             EXPECT_EQ(gBattleScripting.battler, 0);
         }},
        {"another move than the disabled one", [&] { gDisableStructs[0].disabledMove = kMoveStatus; }, {}, nullptr, 0,
         0, kEnd, 0, false, [] {}},
        {"taunt stops a move of power 0", [&] { gDisableStructs[0].tauntTimer = 2, gCurrentMove = kMoveStatus; }, {},
         BattleScript_MoveUsedIsTaunted, 1, 0, 8, 0, false,
         [&] { EXPECT_EQ(gProtectStructs[0].usedTauntedMove, 1u); }},
        {"taunt lets a damaging move through", [&] { gDisableStructs[0].tauntTimer = 2; }, {}, nullptr, 0, 0, kEnd, 0,
         false, [] {}},
        {"imprison",
         [&] {
             // The foe must both carry the imprison flag and know the move. It sits in slot 2, so
             // a check that read just the first slot would miss it.
             gStatuses3[1] = STATUS3_IMPRISONED_OTHERS;
             gBattleCritters[1].moves[2] = kMoveNormal;
         },
         {}, BattleScript_MoveUsedIsImprisoned, 1, 0, 9, 0, false,
         [&] { EXPECT_EQ(gProtectStructs[0].usedImprisonedMove, 1u); }},
        {"confusion lets the move go on", [&] { mon.status2 = 2; }, {[](u16 r) { return (r & 1) == 1; }},
         BattleScript_MoveUsedIsConfused, 1, 0, 10, 1, true, [&] { EXPECT_EQ(mon.status2, 1u); }},
        {"confusion's self-hit", [&] { mon.status2 = 2; }, {[](u16 r) { return (r & 1) == 0; }},
         BattleScript_MoveUsedIsConfused, 1, 1, 10, 1, false,
         [&] {
             // The attacker becomes its own target, so the damage computed here lands on the
             // battler that is confused.
             EXPECT_EQ(gBattlerTarget, 0);
             // Level 50, attack and defense 100, power 40: 22 * 40 * 100 / 100 / 50 + 2.
             EXPECT_EQ(gBattleMoveDamage, 19);
             // The expected 19 depends on integer division: 22 * 40 = 880, times 100 and divided
             // by 100 is still 880, 880 / 50 truncates to 17, and 2 is added last.
             EXPECT_EQ(gProtectStructs[0].confusionSelfDmg, 1u);
             EXPECT_NE(gHitMarker & HITMARKER_UNABLE_TO_USE_MOVE, 0u);
         }},
        {"confusion's end: no roll", [&] { mon.status2 = 1; }, {}, BattleScript_MoveUsedIsConfusedNoMore, 1, 0, 10, 0,
         true, [&] { EXPECT_EQ(mon.status2, 0u); }},
        {"full paralysis keeps uproar, bide and rampage",
         [&] { mon.status1 = STATUS1_PARALYSIS, mon.status2 = STATUS2_UPROAR | 0x200 | STATUS2_LOCK_CONFUSE; },
         {[](u16 r) { return (r & 3) == 0; }}, BattleScript_MoveUsedIsParalyzed, 1, 0, 11, 1, false,
         [&] {
             // Unlike the recharge and love rows, which lose their uproar, full paralysis must
             // leave the three multi-turn bits exactly as they were.
             EXPECT_EQ(mon.status2, (u32)(STATUS2_UPROAR | 0x200 | STATUS2_LOCK_CONFUSE));
             EXPECT_EQ(gProtectStructs[0].prlzImmobility, 1u);
         }},
        {"paralysis three times in four", [&] { mon.status1 = STATUS1_PARALYSIS; },
         {[](u16 r) { return (r & 3) != 0; }}, nullptr, 0, 0, kEnd, 1, false, [] {}},
        {"the ghost scares the player's creature", [] { gBattleTypeFlags = BATTLE_TYPE_GHOST; }, {},
         BattleScript_TooScaredToMove, 1, 0, 12, 0, false, [] {}},
        {"the ghost for the other side", [] { gBattleTypeFlags = BATTLE_TYPE_GHOST, gBattlerAttacker = 1; }, {},
         BattleScript_GhostGetOutGetOut, 1, 0, 12, 0, false, [] {}},
        {"an unveiled ghost does nothing", [] { gBattleTypeFlags = BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY; }, {},
         nullptr, 0, 0, kEnd, 0, false, [] {}},
        {"love lets it act", [&] { mon.status2 = STATUS2_INFATUATED_WITH(1); }, {[](u16 r) { return (r & 1) == 1; }},
         BattleScript_MoveUsedIsInLove, 1, 0, 13, 1, true, [&] { EXPECT_EQ(gBattleScripting.battler, 1); }},
        {"love stops it",
         [&] { mon.status2 = STATUS2_INFATUATED_WITH(1) | STATUS2_UPROAR; }, {[](u16 r) { return (r & 1) == 0; }},
         BattleScript_MoveUsedIsInLove, 1, 0, 13, 1, false,
         [&] {
             // Here the stack holds the script that refuses the move, so the love message returns
             // into it. The old position is not what was pushed, which is why this row expects
             // false for pushed.
             EXPECT_EQ(StackTop(), L(BattleScript_MoveUsedIsInLoveCantAttack));
             EXPECT_EQ(mon.status2 & STATUS2_UPROAR, 0u);
             EXPECT_EQ(gProtectStructs[0].loveImmobility, 1u);
         }},
        {"bide stores", [&] { mon.status2 = 0x200; }, {}, BattleScript_BideStoringEnergy, 1, 0, 14, 0, false,
         [&] { EXPECT_EQ(mon.status2, 0x100u); }},
        {"bide released with 25 taken from battler 1",
         [&] { mon.status2 = 0x100, gTakenDmg[0] = 25, gTakenDmgByBattler[0] = 1; }, {}, BattleScript_BideAttack, 1,
         0, 14, 0, false,
         [&] {
             // The released damage is twice what was taken, 2 * 25 = 50. The target becomes the
             // battler that dealt it, and the current move is replaced by 117.
             EXPECT_EQ(gBattleScripting.bideDmg, 50);
             EXPECT_EQ(gBattlerTarget, 1);
             EXPECT_EQ(gCurrentMove, 117);
         }},
        {"bide released on an absent battler aims at a present foe",
         [&] {
             // Battler 1 dealt the damage but is marked absent, which leaves battler 3 as the one
             // foe on the field. Choosing it may take a varying number of draws, so the row uses
             // -1 for the count.
             MakeDouble();
             gAbsentBattlerFlags = 1u << 1;
             mon.status2 = 0x100, gTakenDmg[0] = 25, gTakenDmgByBattler[0] = 1;
         },
         {any}, BattleScript_BideAttack, 1, 0, 14, -1, false, [&] { EXPECT_EQ(gBattlerTarget, 3); }},
        {"bide released with nothing taken", [&] { mon.status2 = 0x100; }, {}, BattleScript_BideNoEnergyToAttack, 1, 0,
         14, 0, false, [] {}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework sets the fixture up once per test, not per row. Rebuilding it here keeps a
        // status, flag or stack entry of one row from deciding the next.
        TearDown();
        SetUp();
        c.arrange();
        // The starting state is taken after arrange, so draws made while the position is built are
        // not counted against the canceller.
        u32 from = c.draws.empty() ? gRngValue : StateWhere(c.draws);
        attack_world::sSent.clear();
        EXPECT_EQ(AtkCanceller_UnableToUseMove(), c.effect);
        EXPECT_EQ(gBattlescriptCurrInstr, c.script != nullptr ? L(c.script) : Start());
        EXPECT_EQ(gBattleCommunication[5], c.chooser);
        EXPECT_EQ(gBattleStruct->atkCancellerTracker, c.tracker);
        if (c.drawsMade >= 0)
        {
            EXPECT_EQ(DrawsSince(from), c.drawsMade);
        }
        // True just when the stack has one entry and it is the old position. False covers both an
        // empty stack and the love row, where the one entry is another script.
        EXPECT_EQ(StackSize() == 1 && StackTop() == Start(), c.pushed);
        // Effect 2 sends the attacker's status1 to its controller.
        EXPECT_EQ(SentCount(gBattlerAttacker, CONTROLLER_SETCRITTERDATA), c.effect == 2 ? 1 : 0);
        c.check();
    }
}

// Sleep and confusion belong to different stages, so one attacker makes the canceller act twice.
// Each later call must start from the kept tracker: the first leaves it at 2, the second acts at
// the confusion stage, and the third finds nothing more and reaches the end.
TEST_F(Canceller, TheTrackerResumesAfterTheStageThatActedAndStopsAtTheEnd)
{
    BattleCritter &mon = gBattleCritters[0];
    mon.status1 = 1;
    mon.status2 = 1;   // confused for one more turn
    EXPECT_EQ(AtkCanceller_UnableToUseMove(), 2);
    EXPECT_EQ(gBattlescriptCurrInstr, L(BattleScript_MoveUsedWokeUp));
    // The wake-up script returns to the canceller: the next stages run.
    BattleScriptPop();
    EXPECT_EQ(AtkCanceller_UnableToUseMove(), 1);
    EXPECT_EQ(gBattlescriptCurrInstr, L(BattleScript_MoveUsedIsConfusedNoMore));
    BattleScriptPop();
    EXPECT_EQ(AtkCanceller_UnableToUseMove(), 0);
    EXPECT_EQ(gBattleStruct->atkCancellerTracker, kEnd);
    // A tracker past the end does nothing.
    for (u8 tracker : {15, 16, 200})
    {
        gBattleStruct->atkCancellerTracker = tracker;
        // A flinch would stop the move if its stage ran, so the bit still being set afterwards
        // proves that no stage did. The values 16 and 200 must also come back unchanged, not
        // pulled back to 15.
        mon.status2 = STATUS2_FLINCHED;
        EXPECT_EQ(AtkCanceller_UnableToUseMove(), 0);
        EXPECT_EQ(gBattleStruct->atkCancellerTracker, tracker);
        EXPECT_EQ(mon.status2, (u32)STATUS2_FLINCHED);
    }
}

// Battler 3 makes the uproar and battler 0 sleeps. A target already chosen is kept, and the
// chooser tells whether that target is the noisy one: 0 for battler 3, 1 for battler 1.
TEST_F(Canceller, TheUproarCheckFindsTheUproarUnlessTheSleeperIgnoresSound)
{
    struct Case
    {
        const char *name;
        u8 sleeperAbility;
        u8 target;
        bool awake;
        u8 target2;
        u8 chooser;
    };
    const Case cases[] = {
        {"no target yet: the uproaring battler, chooser untouched", 0, 0xFF, true, 3, 7},
        {"the uproaring target", 0, 3, true, 3, 0},
        {"another target", 0, 1, true, 1, 1},
        {"ability 43 never wakes", 43, 1, false, 1, 7},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so each one writes again all that the check reads or changes
        // before calling it.
        MakeDouble();
        gBattleCritters[3].status2 = STATUS2_UPROAR;
        gBattleCritters[0].ability = c.sleeperAbility;
        gBattlerTarget = c.target;
        // The check writes 0 or 1 here, so a 7 that is still there shows it left the chooser
        // alone.
        gBattleCommunication[5] = 7;
        gBattleScripting.battler = 0;
        EXPECT_EQ(UproarWakeUpCheck(0), c.awake);
        EXPECT_EQ(gBattlerTarget, c.target2);
        EXPECT_EQ(gBattleCommunication[5], c.chooser);
        EXPECT_EQ(gBattleScripting.battler, c.awake ? 3 : 0);
    }
}

TEST_F(Canceller, RageEndsWhenItsMoveIsNoLongerChosenAndAnItemUseEndsFuryAndBonds)
{
    MakeDouble();
    gBattleCritters[0].status2 = STATUS2_RAGE;
    gBattleCritters[1].status2 = STATUS2_RAGE;
    // Battler 0 chose move 99 and keeps its rage; battler 1 chose a different move and loses it.
    // One call has to treat the two battlers separately.
    gChosenMoveByBattler[0] = 99;
    gChosenMoveByBattler[1] = kMoveNormal;
    TryClearRageStatuses();
    EXPECT_EQ(gBattleCritters[0].status2, (u32)STATUS2_RAGE);
    EXPECT_EQ(gBattleCritters[1].status2, 0u);

    // Each status word also carries an unrelated bit, rooted here and confusion below. Both must
    // survive, so the clean-up has to mask out its own bits and not zero the words.
    gStatuses3[2] = STATUS3_GRUDGE | STATUS3_ROOTED;
    gDisableStructs[2].furyCutterCounter = 3;
    gBattleCritters[2].status2 = STATUS2_DESTINY_BOND | STATUS2_CONFUSION;
    ClearFuryCutterDestinyBondGrudge(2);
    EXPECT_EQ(gStatuses3[2], (u32)STATUS3_ROOTED);
    EXPECT_EQ(gDisableStructs[2].furyCutterCounter, 0);
    EXPECT_EQ(gBattleCritters[2].status2, (u32)STATUS2_CONFUSION);
}

}   // namespace
