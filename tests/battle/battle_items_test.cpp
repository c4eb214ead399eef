// The held item effects by case as tables: switch-in, the ordinary check
// with and without the move turn, after a move for every battler, and after
// damage by the attacker's item; the texts, stat changers and draws they set.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "battle_rules_world.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_traits.h"

using namespace battle_rules;
using attack_world::kMoveFire;
using attack_world::kMoveNormal;
using attack_world::kMoveStatus;

namespace {

constexpr u16 kItem = 230;   // the hold effect each row gives it
// Battle text ends with 0xFF. TextIs compares this byte too, so a row proves where the copied text
// stops as well as its letters.
const u8 kConfusionText[] = {0x41, 0x42, 0xFF};
const u8 kLoveText[] = {0x51, 0xFF};

using Want = std::function<bool(u16)>;

// One call of ItemBattleEffects and what it must leave behind. Run plays the fields in order: the
// item and its effect, arrange, the call, the shared checks, then check. In these tables caseId is
// 0 for switch-in, 1 for the ordinary check, 3 after a move and 4 after damage.
struct Row
{
    const char *name;
    u8 holdEffect;
    u8 param;
    // Called after the world is rebuilt and the item handed out, so what it writes survives and it
    // may even swap the item, as the row with item 175 does.
    std::function<void()> arrange;
    u8 caseId;
    u8 battler;
    bool moveTurn;
    // One condition for each random number the call must draw, in order. An empty list is a claim
    // too: the call must draw nothing at all.
    std::vector<Want> draws;
    // 0 goes with each row that expects no script. A nonzero result tells the caller what changed,
    // for example 4 for hit points and 5 for stat stages in the ordinary check.
    u8 result;
    const u8 *script;   // null: the position is unchanged
    // Read by Run just when script is set, so its value has no bearing in a row with a null
    // script.
    bool inserted;      // the script continues the running one (else it runs as the main activity)
    std::function<void()> check;
};

class Items : public RulesWorld
{
protected:
    // Sets every value that the checks later compare to something the item code has to change, so
    // a check can't pass on a leftover.
    void SetUp() override
    {
        RulesWorld::SetUp();
        // The whole capacity is zeroed before the short text goes in, so nothing of a longer text
        // stays behind the terminator.
        memset(gStatusConditionString_ConfusionJpn, 0, STATUS_CONDITION_TEXT_CAPACITY);
        memcpy(gStatusConditionString_ConfusionJpn, kConfusionText, sizeof(kConfusionText));
        memset(gStatusConditionString_LoveJpn, 0, STATUS_CONDITION_TEXT_CAPACITY);
        memcpy(gStatusConditionString_LoveJpn, kLoveText, sizeof(kLoveText));
        // With all zeroes no flavour is disliked, and a flavour berry just heals. The row that
        // wants confusion sets its own -1 after this.
        memset(sCritterblockFlavorCompatibilityTable, 0, sizeof(sCritterblockFlavorCompatibilityTable));
        // Run compares this with the script runner for scripts that aren't inserted. Starting from
        // null, a match means the call installed it.
        gBattleMainFunc = nullptr;
        gBattleStruct->moneyMultiplier = 1;
        // No row expects 3 in these variables, so HolderIs passes only when the item code has
        // recorded the holder itself.
        gBattleScripting.battler = gPotentialItemEffectBattler = gActiveBattler = 3;
    }
    // Plays one row in a fresh world. The order matters: the item must be held before arrange, and
    // the random state and the sent list are taken right before the call, so that just its own
    // draws and messages count.
    void Run(const Row &c)
    {
        SCOPED_TRACE(c.name);
        // The rows of a table share one test body, so the fixture is taken down and set up by hand
        // between them. The final TearDown by the test framework then closes the last row's world.
        TearDown();
        SetUp();
        critter_world::SetHoldEffect(kItem, c.holdEffect, c.param);
        gBattleCritters[c.battler].item = kItem;
        c.arrange();
        // The state from which DrawsSince counts. With conditions given, StateWhere looks for a
        // state whose next numbers meet them in turn; otherwise the present state will do.
        u32 from = c.draws.empty() ? gRngValue : StateWhere(c.draws);
        attack_world::sSent.clear();
        EXPECT_EQ(ItemBattleEffects(c.caseId, c.battler, c.moveTurn), c.result);
        // A null script means the running script must stand exactly where it stood. This also
        // catches an item that acts when it should not.
        EXPECT_EQ(gBattlescriptCurrInstr, c.script != nullptr ? L(c.script) : Start());
        if (c.script != nullptr)
        {
            if (c.inserted)
            {
                // An inserted script has to return to the one it interrupts, so the old position
                // must lie on top of the stack. Without it the running move could not go on.
                EXPECT_EQ(StackTop(), Start());
            }
            else
            {
                EXPECT_EQ(gBattleMainFunc, RunBattleScriptCommands_PopCallbacksStack);
            }
        }
        // Checks the exact number, so one draw too many fails as well as one too few. An extra
        // draw would shift every later random result of a battle.
        EXPECT_EQ(DrawsSince(from), (int)c.draws.size());
        c.check();
    }
    // Compares just as many bytes as the expected text has. Give the 0xFF at the end of it, or a
    // longer text in the buffer would match too.
    static bool TextIs(const u8 *buffer, const std::vector<u8> &text)
    {
        return memcmp(buffer, text.data(), text.size()) == 0;
    }
    // The holder recorded as the item's battler.
    static void HolderIs(u8 b)
    {
        EXPECT_EQ(gBattleScripting.battler, b);
        EXPECT_EQ(gPotentialItemEffectBattler, b);
    }
};

const auto kNothing = [] {};

TEST_F(Items, TheOrdinaryCheck)
{
    // The lambdas below copy this pointer, not the creatures, so they write to the battle's own
    // data when Run calls them.
    BattleCritter *mon = gBattleCritters;
    // Gives back a function instead of writing at once: the table is built before Run resets the
    // world, and values written now would be lost.
    const auto hp = [=](u8 b, u16 now, u16 max) {
        return [=] { mon[b].hp = now, mon[b].maxHP = max; };
    };
    const auto statusSent = [](u8 b) { return [=] { EXPECT_EQ(SentCount(b, CONTROLLER_SETCRITTERDATA), 1); }; };
    const Row rows[] = {
        {"half of an odd maximum: 51 of 103", 1, 20, hp(1, 51, 103), 1, 1, false, {}, 4,
         BattleScript_ItemHealHP_RemoveItem, false,
         [] {
             // Healing is negative damage. The limit is half the maximum in whole numbers: 103 / 2
             // = 51, so 51 triggers the item and 52 in the next row does not. A parameter of 90 at
             // 40 of 100 is cut to the missing 60.
             EXPECT_EQ(gBattleMoveDamage, -20);
             HolderIs(1);
             // The script that follows acts on these two, so they must name the holder, even
             // though battler 1 made no move here.
             EXPECT_EQ(gActiveBattler, 1);
             EXPECT_EQ(gBattlerAttacker, 1);
         }},
        {"52 of 103 is above half", 1, 20, hp(0, 52, 103), 1, 0, false, {}, 0, nullptr, false, kNothing},
        {"the heal stops at the maximum", 1, 90, hp(0, 40, 100), 1, 0, false, {}, 4,
         BattleScript_ItemHealHP_RemoveItem, false, [] { EXPECT_EQ(gBattleMoveDamage, -60); }},
        {"no heal in the move turn", 1, 20, hp(0, 10, 100), 1, 0, true, {}, 0, nullptr, false, kNothing},
        {"a fainted holder", 2, 0, [=] { mon[0].hp = 0, mon[0].status1 = STATUS1_PARALYSIS; }, 1, 0, false, {}, 0,
         nullptr, false, kNothing},
        {"paralysis cured, also in the move turn", 2, 0, [=] { mon[0].status1 = STATUS1_PARALYSIS | STATUS1_BURN; }, 1,
         0, true, {}, 1, BattleScript_BerryCurePrlzEnd2, false,
         [=] {
             // The cure takes out its own condition's bits and no others: of paralysis and burn
             // together, the burn stays.
             EXPECT_EQ(mon[0].status1, (u32)STATUS1_BURN);
             statusSent(0)();
         }},
        {"sleep cured with its nightmare", 3, 0, [=] { mon[0].status1 = 4, mon[0].status2 = STATUS2_NIGHTMARE; }, 1, 0,
         false, {}, 1, BattleScript_BerryCureSlpEnd2, false,
         [=] {
             // The 4 is a count of sleep turns held in the low bits of status1. The nightmare sits
             // in status2 and has to go with it, as it can't outlast the sleep.
             EXPECT_EQ(mon[0].status1, 0u);
             EXPECT_EQ(mon[0].status2, 0u);
         }},
        {"bad poison and its counter", 4, 0, [=] { mon[0].status1 = STATUS1_TOXIC_POISON | 0x200; }, 1, 0, false, {},
         1, BattleScript_BerryCurePsnEnd2, false, [=] { EXPECT_EQ(mon[0].status1, 0u); }},
        {"a burn", 5, 0, [=] { mon[0].status1 = STATUS1_BURN; }, 1, 0, false, {}, 1, BattleScript_BerryCureBrnEnd2,
         false, statusSent(0)},
        {"a freeze", 6, 0, [=] { mon[0].status1 = STATUS1_FREEZE; }, 1, 0, false, {}, 1,
         BattleScript_BerryCureFrzEnd2, false, statusSent(0)},
        {"the wrong cure", 6, 0, [=] { mon[0].status1 = STATUS1_BURN; }, 1, 0, false, {}, 0, nullptr, false, kNothing},
        {"confusion", 8, 0, [=] { mon[0].status2 = 3; }, 1, 0, true, {}, 2, BattleScript_BerryCureConfusionEnd2,
         false,
         [=] {
             EXPECT_EQ(mon[0].status2, 0u);
             // Confusion lives in status2, and the ordinary check sends the controller nothing for
             // it. The same cure after a move does send one message.
             EXPECT_EQ(SentCount(0, CONTROLLER_SETCRITTERDATA), 0);
         }},
        {"cure-all with poison and confusion: chooser 1", 9, 0,
         [=] { mon[0].status1 = STATUS1_POISON, mon[0].status2 = 2; }, 1, 0, false, {}, 1,
         BattleScript_BerryCureChosenStatusEnd2, false,
         [=] {
             // The chooser picks the script's message: 1 when more than one condition was cured, 0
             // for a single one. The next row puts 9 here first, so its 0 has to be written by the
             // call.
             EXPECT_EQ(gBattleCommunication[5], 1);
             EXPECT_EQ(mon[0].status1, 0u);
             EXPECT_EQ(mon[0].status2, 0u);
             // Poison is cured as well, yet the buffer ends up with the confusion text.
             EXPECT_TRUE(TextIs(gBattleTextBuff1, {0x41, 0x42, 0xFF}));
         }},
        {"cure-all with one condition: chooser 0", 9, 0, [=] { mon[0].status2 = 2, gBattleCommunication[5] = 9; }, 1,
         0, false, {}, 1, BattleScript_BerryCureChosenStatusEnd2, false,
         [] { EXPECT_EQ(gBattleCommunication[5], 0); }},
        {"a flavour berry on maxHP 7 heals 1", 10, 8, hp(0, 3, 7), 1, 0, false, {}, 4,
         BattleScript_ItemHealHP_RemoveItem, false,
         [] {
             // 7 / 8 is 0 in whole numbers and is raised to 1, so a berry that is used up heals
             // something. The 3 hit points are just at the limit, 7 / 2 = 3.
             EXPECT_EQ(gBattleMoveDamage, -1);
             // The third byte is the flavour, counted from hold effect 10: 0 here, and 2 for
             // effect 12 in the next row.
             EXPECT_TRUE(TextIs(gBattleTextBuff1, {0xFD, 8, 0, 0xFF}));
         }},
        {"a disliked flavour confuses", 12, 8,
         [=] {
             mon[0].hp = 40, mon[0].personality = 0;
             // Effect 12 has flavour 2, and personality 0 reads the table's row 0. A negative
             // entry means dislike, and the script that also confuses is chosen in place of the
             // plain heal.
             sCritterblockFlavorCompatibilityTable[0][2] = -1;
         },
         1, 0, false, {}, 4, BattleScript_BerryConfuseHealEnd2, false,
         [] {
             // An eighth of 100, rounded down: 100 / 8 = 12. The dislike changes the script but
             // not the amount healed.
             EXPECT_EQ(gBattleMoveDamage, -12);
             EXPECT_TRUE(TextIs(gBattleTextBuff1, {0xFD, 8, 2, 0xFF}));
         }},
        {"a flavour berry of parameter 0 does nothing", 14, 0, hp(0, 10, 100), 1, 0, false, {}, 0, nullptr, false,
         kNothing},
        {"an attack berry at a quarter", 15, 4, hp(0, 25, 100), 1, 0, false, {}, 5, BattleScript_BerryStatRaiseEnd2,
         false,
         [] {
             // The low half is the stat and the high half the number of stages: 0x11 is stat 1 up
             // by one. The limit is 100 / 4 = 25, so 25 triggers the berry and 26, in a later row,
             // does not.
             EXPECT_EQ(gBattleScripting.statChanger, 0x11);
             EXPECT_EQ(gBattleScripting.animArg1, 0x0F);
             EXPECT_EQ(gEffectBattler, 0);
             EXPECT_TRUE(TextIs(gBattleTextBuff1, {0xFD, 5, 1, 0xFF}));
             // A message part is 0xFD, a kind byte of 0, then its number in two bytes, low byte
             // first: here 210.
             EXPECT_TRUE(TextIs(gBattleTextBuff2, {0xFD, 0, 210, 0, 0xFF}));
         }},
        {"a speed berry names the same message part", 17, 4,
         [=] {
             mon[0].hp = 25;
             // 0x77 occurs nowhere in the expected bytes, so the comparison holds only if this
             // berry writes the whole text itself.
             memset(gBattleTextBuff2, 0x77, sizeof(gBattleTextBuff2));
         },
         1, 0, false, {}, 5, BattleScript_BerryStatRaiseEnd2, false,
         [] {
             EXPECT_EQ(gBattleScripting.statChanger, 0x13);
             EXPECT_TRUE(TextIs(gBattleTextBuff2, {0xFD, 0, 210, 0, 0xFF}));
         }},
        {"a stat berry above the fraction", 16, 4, hp(0, 26, 100), 1, 0, false, {}, 0, nullptr, false, kNothing},
        {"a stat berry at stage 12", 18, 4, [=] { mon[0].hp = 10, mon[0].statStages[4] = 12; }, 1, 0, false, {}, 0,
         nullptr, false, kNothing},
        {"a stat berry in the move turn", 19, 4, hp(0, 10, 100), 1, 0, true, {}, 0, nullptr, false, kNothing},
        {"a stat berry of parameter 0 does nothing", 15, 0, hp(0, 10, 100), 1, 0, false, {}, 0, nullptr, false,
         kNothing},
        {"focus", 20, 4, hp(0, 10, 100), 1, 0, false, {}, 2, BattleScript_BerryFocusEnergyEnd2, false,
         [=] { EXPECT_EQ(mon[0].status2, (u32)STATUS2_FOCUS_ENERGY); }},
        {"focus already", 20, 4, [=] { mon[0].hp = 10, mon[0].status2 = STATUS2_FOCUS_ENERGY; }, 1, 0, false, {}, 0,
         nullptr, false, kNothing},
        {"the random stat never one at 12", 21, 4, [=] { mon[0].hp = 10, mon[0].statStages[1] = 12; }, 1, 0, false,
         {[](u16 r) { return r % 5 == 0; }, [](u16 r) { return r % 5 == 2; }}, 5, BattleScript_BerryStatRaiseEnd2,
         false,
         [] {
             // The first draw gives r % 5 = 0, which is stat 1, already at 12, so it draws again.
             // The second gives 2, which is stat 3, raised by two stages: 0x23.
             EXPECT_EQ(gBattleScripting.statChanger, 0x23);
             EXPECT_EQ(gBattleScripting.animArg1, 0x29);
             EXPECT_TRUE(TextIs(gBattleTextBuff1, {0xFD, 5, 3, 0xFF}));
             // A rise of two stages puts part 209 before the usual 210, and both share one
             // terminator.
             EXPECT_TRUE(TextIs(gBattleTextBuff2, {0xFD, 0, 209, 0, 0xFD, 0, 210, 0, 0xFF}));
         }},
        {"the random stat with every stat at 12", 21, 4,
         [=] {
             mon[0].hp = 10;
             // With all five stats at 12 no draw could ever succeed. The row expects no draw at
             // all, so the search for a stat that can rise has to come before the drawing, or the
             // redraw would not end.
             for (u8 s = 1; s <= 5; s++)
                 mon[0].statStages[s] = 12;
         },
         1, 0, false, {}, 0, nullptr, false, kNothing},
        {"a herb undoes falls", 23, 0, [=] { mon[0].statStages[2] = 4, mon[0].statStages[7] = 1; }, 1, 0, true, {}, 5,
         BattleScript_WhiteHerbEnd2, false,
         [=] {
             // Stage 6 is neutral. Every stage that had fallen returns to it in one use, from 4
             // and from 1 alike, up to the last index, 7.
             EXPECT_EQ(mon[0].statStages[2], 6);
             EXPECT_EQ(mon[0].statStages[7], 6);
         }},
        {"love", 28, 0, [=] { mon[0].status2 = STATUS2_INFATUATED_WITH(1); }, 1, 0, false, {}, 2,
         BattleScript_BerryCureChosenStatusEnd2, false,
         [=] {
             EXPECT_EQ(mon[0].status2, 0u);
             EXPECT_TRUE(TextIs(gBattleTextBuff1, {0x51, 0xFF}));
         }},
        {"a sixteenth back each turn, recorded", 43, 0, hp(2, 90, 100), 1, 2, false, {}, 4,
         BattleScript_ItemHealHP_End2, false,
         [] {
             // 100 / 16 = 6, rounded down, and 90 + 6 stays below the maximum, so nothing is cut
             // off.
             EXPECT_EQ(gBattleMoveDamage, -6);
             // This item is kept and acts again, so the holder and its effect are recorded. When
             // there is nothing to heal, the record must stay at 0xFF, as the next row checks.
             EXPECT_EQ(gRecordedItemEffectBattle.battler, 2);
             EXPECT_EQ(gRecordedItemEffectBattle.value, 43);
         }},
        {"at the maximum nothing to heal", 43, 0, kNothing, 1, 0, false, {}, 0, nullptr, false,
         [] { EXPECT_EQ(gRecordedItemEffectBattle.battler, 0xFF); }},
        {"the special berry's effect comes from the battle's copy", 0, 0,
         [=] {
             // Replaces the item that Run handed out. For item 175 the effect is read from
             // gEnigmaBerries at the holder's own index, not from the item's data, so 5 there
             // cures the burn.
             mon[0].item = 175;
             mon[0].status1 = STATUS1_BURN;
             gEnigmaBerries[0].holdEffect = 5;
         },
         1, 0, false, {}, 1, BattleScript_BerryCureBrnEnd2, false, [] {}},
        {"the ordinary check does nothing in case 2", 5, 0, [=] { mon[0].status1 = STATUS1_BURN; }, 2, 0, false, {},
         0, nullptr, false, kNothing},
        {"switch-in: a herb", 23, 0, [=] { mon[1].statStages[3] = 5; }, 0, 1, false, {}, 5,
         BattleScript_WhiteHerbEnd2, false, [] { HolderIs(1); }},
        {"switch-in: double prize money", 32, 0, kNothing, 0, 0, false, {}, 0, nullptr, false,
         [] { EXPECT_EQ(gBattleStruct->moneyMultiplier, 2); }},
    };
    for (const Row &r : rows)
        Run(r);
}

// Has its own loop because the berry works from the party creature's moves and PP, which a Row
// doesn't set up. The battle copy follows only while the slot is still the creature's own.
TEST_F(Items, ThePpBerryRestoresTheFirstEmptySlot)
{
    struct Case
    {
        const char *name;
        u32 status2;
        // One bit for each move slot: 1u << 1 marks slot 1, the one the berry refills.
        u8 mimicked;
        bool battleCopy;
    };
    const Case cases[] = {
        {"the battle copy too", 0, 0, true},
        {"a transformed holder keeps its copy", STATUS2_TRANSFORMED, 0, false},
        {"a mimicked slot keeps its copy", 0, 1u << 1, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        critter_world::SetHoldEffect(kItem, 7, 10);
        BattleCritter &mon = gBattleCritters[1];
        mon.item = kItem;
        mon.status2 = c.status2;
        gDisableStructs[1].mimickedMoves = c.mimicked;
        mon.pp[1] = 0;
        Critter *critter = &gEnemyParty[1];
        const u16 moves[3] = {kMoveNormal, kMoveFire, kMoveStatus};
        // Slot 0 still has PP and is passed over. Slots 1 and 2 are both empty, which shows that
        // one use stops at the first of them.
        const u8 pps[3] = {5, 0, 0};
        for (u8 slot = 0; slot < 3; slot++)
        {
            SetCritterData(critter, CRITTER_FIELD_MOVE1 + slot, &moves[slot]);
            SetCritterData(critter, CRITTER_FIELD_PP1 + slot, &pps[slot]);
        }
        u16 none = 0;
        SetCritterData(critter, CRITTER_FIELD_MOVE4, &none);
        // Points away from the holder, so the PP message reaches controller 1 only if the item
        // code selects the holder before sending.
        gActiveBattler = 0;
        attack_world::sSent.clear();
        EXPECT_EQ(ItemBattleEffects(1, 1, FALSE), 3);
        EXPECT_EQ(gBattlescriptCurrInstr, L(BattleScript_BerryPPHealEnd2));
        // A transformed holder or a mimicked slot has a different move in battle, so its PP there
        // must stay 0 although the party's move is refilled.
        EXPECT_EQ(mon.pp[1], c.battleCopy ? 10 : 0);
        EXPECT_EQ(mon.pp[2], 10);   // the battle copy's slot 2 is as it was
        // The new PP of slot 1 goes to the holder's controller.
        ASSERT_EQ(SentCount(1, CONTROLLER_SETCRITTERDATA), 1);
        EXPECT_EQ(SentCount(0, CONTROLLER_SETCRITTERDATA), 0);
        // The request names the slot by its distance from the first PP request. Reading element 0
        // is sound because the assertion above has stopped the test if nothing was sent.
        EXPECT_EQ(attack_world::sSent[0].bytes[1], REQUEST_PPMOVE1_BATTLE + 1);
        EXPECT_TRUE(TextIs(gBattleTextBuff1, {0xFD, 2, (u8)kMoveFire, 0, 0xFF}));
        // The party's slot 2 is still empty, so the 0 comes from the move turn and not from a lack
        // of slots to refill.
        EXPECT_EQ(ItemBattleEffects(1, 1, TRUE), 0);
    }
}

// Case 3 runs in the middle of a move, so its scripts are inserted and return to the move's
// script. The cure-all differs from the ordinary check: its chooser stays 0 even with two
// conditions cured.
TEST_F(Items, AfterAMoveTheFirstBattlerWhoseItemActs)
{
    BattleCritter *mon = gBattleCritters;
    const Row rows[] = {
        {"paralysis of battler 1", 2, 0, [=] { mon[1].status1 = STATUS1_PARALYSIS; }, 3, 1, false, {}, 1,
         BattleScript_BerryCureParRet, true,
         [] {
             HolderIs(1);
             EXPECT_EQ(gActiveBattler, 1);
             EXPECT_EQ(SentCount(1, CONTROLLER_SETCRITTERDATA), 1);
             EXPECT_EQ(gLastUsedItem, kItem);
         }},
        {"cure-all after a move: chooser 0", 9, 0, [=] { mon[0].status1 = STATUS1_POISON, mon[0].status2 = 2; }, 3, 0,
         false, {}, 1, BattleScript_BerryCureChosenStatusRet, true,
         [] { EXPECT_EQ(gBattleCommunication[5], 0); }},
        {"confusion", 8, 0, [=] { mon[0].status2 = 1; }, 3, 0, false, {}, 2, BattleScript_BerryCureConfusionRet, true,
         [] { EXPECT_EQ(SentCount(0, CONTROLLER_SETCRITTERDATA), 1); }},
        {"a herb sends no status", 23, 0, [=] { mon[1].statStages[1] = 3; }, 3, 1, false, {}, 5,
         BattleScript_WhiteHerbRet, true,
         [] {
             HolderIs(1);
             // Stat stages aren't part of the status a controller keeps, so the herb has nothing
             // to send, unlike the cures.
             EXPECT_EQ(SentCount(1, CONTROLLER_SETCRITTERDATA), 0);
         }},
        {"love", 28, 0, [=] { mon[0].status2 = STATUS2_INFATUATED_WITH(1); }, 3, 0, false, {}, 2,
         BattleScript_BerryCureChosenStatusRet, true, [] {}},
        {"nothing to cure", 2, 0, kNothing, 3, 0, false, {}, 0, nullptr, true, kNothing},
    };
    for (const Row &r : rows)
        Run(r);
}

TEST_F(Items, AfterDamageByTheAttackersItem)
{
    BattleCritter *mon = gBattleCritters;
    // All that a flinch needs apart from the draw: damage dealt, physical damage noted for target
    // 1, a move with flag 0x20, and a table entry that turns the effect into its status bit. Rows
    // take one away to see what stops.
    const auto hit = [] {
        gBattleMoveDamage = 30;
        gSpecialStatuses[1].physicalDmg = 30;
        gCurrentMove = kMoveNormal;
        gBattleMoves[kMoveNormal].flags = 0x20;
        sStatusFlagsForMoveEffects[MOVE_EFFECT_FLINCH] = STATUS2_FLINCHED;
    };
    const auto bell = [=] {
        gBattleMoveDamage = 30;
        // Differs from the 30 above to show which number counts: 40 / 8 = 5, where 30 / 8 would
        // give 3. With parameter 100 the result 0 is raised to 1.
        gSpecialStatuses[1].dmg = 40;
        // Leaves room to heal, since at 100 of 100 the bell does nothing.
        mon[0].hp = 50;
    };
    // The rows also fix the order of the tests. Missing physical damage ends the check before the
    // draw, but a missing flag is noticed after it, so one number is still used up. Keep that
    // order, or the random sequence changes.
    const Row rows[] = {
        {"a flinch below the parameter", 30, 10, hit, 4, 0, false, {[](u16 r) { return r % 100 < 10; }}, 0, nullptr,
         false,
         [=] {
             EXPECT_EQ(mon[1].status2, (u32)STATUS2_FLINCHED);
             // The flinch is set directly on the target. No script is called, so nothing may be
             // left on the stack.
             EXPECT_EQ(StackSize(), 0);
         }},
        {"no flinch at the parameter or above", 30, 10, hit, 4, 0, false, {[](u16 r) { return r % 100 >= 10; }}, 0,
         nullptr, false, [=] { EXPECT_EQ(mon[1].status2, 0u); }},
        {"a move without the flag draws but never flinches", 30, 100, [=] { hit(), gBattleMoves[kMoveNormal].flags = 0; },
         4, 0, false, {[](u16) { return true; }}, 0, nullptr, false, [=] { EXPECT_EQ(mon[1].status2, 0u); }},
        {"no damage this turn: no draw", 30, 100, [=] { hit(), gSpecialStatuses[1].physicalDmg = 0; }, 4, 0, false, {},
         0, nullptr, false, kNothing},
        {"the healing bell", 62, 8, bell, 4, 0, false, {}, 1, BattleScript_ItemHealHP_Ret, true,
         [] {
             EXPECT_EQ(gBattleMoveDamage, -5);
             // The noted damage is cleared once the bell has used it, so the same hit can't heal
             // twice. With parameter 0 the bell does nothing, and the 40 must remain.
             EXPECT_EQ(gSpecialStatuses[1].dmg, 0);
             HolderIs(0);
             EXPECT_EQ(gLastUsedItem, kItem);
         }},
        {"the bell heals at least 1", 62, 100, bell, 4, 0, false, {}, 1, BattleScript_ItemHealHP_Ret, true,
         [] { EXPECT_EQ(gBattleMoveDamage, -1); }},
        {"the bell aimed at itself", 62, 8, [=] { bell(), gBattlerTarget = 0, gSpecialStatuses[0].dmg = 40; }, 4, 0,
         false, {}, 0, nullptr, false, kNothing},
        {"the bell at full hit points", 62, 8, [=] { bell(), mon[0].hp = 100; }, 4, 0, false, {}, 0, nullptr, false,
         kNothing},
        {"the bell of parameter 0 does nothing", 62, 0, bell, 4, 0, false, {}, 0, nullptr, false,
         [] { EXPECT_EQ(gSpecialStatuses[1].dmg, 40); }},
        {"no damage dealt", 62, 8, [=] { bell(), gBattleMoveDamage = 0; }, 4, 0, false, {}, 0, nullptr, false,
         kNothing},
    };
    for (const Row &r : rows)
        Run(r);
}

}   // namespace
