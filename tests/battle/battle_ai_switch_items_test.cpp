// The AI's switching and item use: the rules as tables over a small trainer
// battle, their chances over seeds, the replacement ranking, the trainer
// items by kind, and the mends of the chart walk and the item lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "battle/battle_ai_script_commands.h"
#include "battle/battle_ai_switch_items.h"
#include "battle_rules_world.h"
#include "battle_scene/battle_controllers.h"
#include "critter/item_effects.h"

using namespace attack_world;

namespace {

// Exercises the AI's choice between a move, a switch and an item by calling its rules directly and
// reading what they leave behind. The fixture makes battler 1 the AI side of a trainer battle with
// an emptied party and four known item effects; a test then fills slots, statuses and items.
// Answers come back as return values, as ids in gBattleStruct, or as the controller reply in
// gBattleBufferB[1]. The two tables over whole situations call SetUp again per case, so a case
// arranges its state after that call. Rules with a random part run over 300 seeds and are held to
// a band.
constexpr u16 kSpeciesA = 30;   // the test species, types set per test
constexpr u16 kSpeciesB = 31;
constexpr u16 kSpeciesC = 32;
constexpr u16 kItemHeal = 20;    // heals 20
constexpr u16 kItemCure = 21;    // cures sleep
constexpr u16 kItemOdd = 22;     // nothing the AI knows
// Told apart by its id and not by its bytes: ItemKindsFromTheEffectBytes gives item 19 six zero
// bytes and still expects AI_ITEM_FULL_RESTORE.
constexpr u16 kItemFullRestore = 19;

class AISwitchItems : public battle_rules::RulesWorld
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the values below replace whatever it leaves.
        RulesWorld::SetUp();
        for (u16 s : {kSpeciesA, kSpeciesB, kSpeciesC})
        {
            // The three ids are consecutive, so s - kSpeciesA gives 0, 1 or 2. A further species
            // here needs the next id and a larger saved array.
            saved[s - kSpeciesA] = gSpeciesInfo[s];
            SetSpecies(s, kNeutral, kNeutral, 0);
        }
        gActiveBattler = 1;
        gBattleTypeFlags = BATTLE_TYPE_TRAINER;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            // 6 stands for no choice: a case that ends in a move expects to find
            // AI_critterToSwitchIntoId still at 6.
            gBattleStruct->critterToSwitchIntoId[b] = 6;
            gLastLandedMoves[b] = 0;
            gLastHitBy[b] = 0xFF;
        }
        gBattleStruct->AI_critterToSwitchIntoId[0] = gBattleStruct->AI_critterToSwitchIntoId[1] = 6;
        // With the party emptied, its members are just those a test places with SetMember. The
        // case with one creature left depends on this.
        ZeroEnemyPartyCritters();
        // Battler 1 stands for slot 0, so slot 0 is already on the field and the tests expect
        // replacements from slot 1 up.
        gBattlerPartyIndexes[1] = 0;
        *gBattleResources->battleHistory = BattleHistory{};
        // Cleared so that Reply cannot pick up the answer of an earlier case.
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
        InstallItems();
    }
    void TearDown() override
    {
        for (u16 s : {kSpeciesA, kSpeciesB, kSpeciesC})
            gSpeciesInfo[s] = saved[s - kSpeciesA];
        // The entries are addresses into gItemEffectStrings; clearing them keeps later tests from
        // following entries they did not install.
        memset(gItemEffectTable, 0, sizeof(gItemEffectTable));
        RulesWorld::TearDown();
    }
    static void SetSpecies(u16 species, u8 t1, u8 t2, u8 ability)
    {
        gSpeciesInfo[species].types[0] = t1;
        gSpeciesInfo[species].types[1] = t2;
        gSpeciesInfo[species].abilities[0] = ability;
        gSpeciesInfo[species].abilities[1] = 0;
    }
    static void SetMember(u8 slot, u16 species, u16 hp, std::initializer_list<u16> moves = {})
    {
        // Builds a new creature over the slot, so nothing of an earlier member stays. The move
        // fields are consecutive, the second move going to CRITTER_FIELD_MOVE1 + 1; moves not
        // listed keep what MakeCritter gave.
        gEnemyParty[slot] = battle_world::MakeCritter(species, 20);
        battle_world::SetHp(&gEnemyParty[slot], hp);
        u8 i = 0;
        for (u16 m : moves)
        {
            SetCritterData(&gEnemyParty[slot], CRITTER_FIELD_MOVE1 + i, &m);
            i++;
        }
    }
    static void InstallItems()
    {
        memset(gItemEffectTable, 0, sizeof(gItemEffectTable));
        memset(gItemEffectStrings, 0, sizeof(gItemEffectStrings));
        static const u8 kHeal[7] = {0, 0, 0, 0, ITEM4_HEAL_HP, 0, 20};
        static const u8 kCure[6] = {0, 0, 0, ITEM3_SLEEP, 0, 0};
        static const u8 kOdd[6] = {0, 0, 0, 0, 0, 0};
        static const u8 kRestore[7] = {0, 0, 0, 0x3F, ITEM4_HEAL_HP, 0, 0xFF};
        u32 at = 0;
        for (auto [item, bytes, len] : {std::tuple{kItemHeal, kHeal, 7u}, std::tuple{kItemCure, kCure, 6u},
                                        std::tuple{kItemOdd, kOdd, 6u}, std::tuple{kItemFullRestore, kRestore, 7u}})
        {
            // Each string gets 8 bytes: the heal at 0, the cure at 8, the odd item at 16, the full
            // restore at 24. With lengths of 6 and 7 they cannot overlap, but a string of 9 would.
            memcpy(gItemEffectStrings + at, bytes, len);
            // The table starts at ITEM_EFFECT_FIRST_ITEM and not at item 0, and holds script
            // addresses in place of pointers.
            gItemEffectTable[item - ITEM_EFFECT_FIRST_ITEM] = PcAddrOf(gItemEffectStrings + at);
            at += 8;
        }
    }
    static void SetItems(std::initializer_list<u16> items)
    {
        BattleHistory *h = gBattleResources->battleHistory;
        *h = BattleHistory{};
        for (u16 i : items)
            h->trainerItems[h->itemsNo++] = i;
    }
    // The reply: action and value.
    static std::pair<u8, u16> Reply()
    {
        // EXPECT and not ASSERT, since the latter needs a function that returns void. The value is
        // low byte first: bytes 6 and 1 read as 0x0106.
        EXPECT_EQ(gBattleBufferB[1][0], CONTROLLER_TWORETURNVALUES);
        return {gBattleBufferB[1][1], (u16)(gBattleBufferB[1][2] | gBattleBufferB[1][3] << 8)};
    }
    SpeciesInfo saved[3];
};

TEST_F(AISwitchItems, TheRulesDecideBetweenAMoveAndASwitch)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        u8 action;
        u8 chosen;   // AI_critterToSwitchIntoId of the flank
    };
    // The perish timer is at 0 unless a case sets it, which alone forces a switch. In the cases
    // that end in a move, some other rule has to stop that switch.
    const Case cases[] = {
        {"wild battles never switch",
         [] {
             gBattleTypeFlags = 0;
             SetMember(0, kSpeciesA, 10);
             SetMember(1, kSpeciesA, 10);
             gStatuses3[1] = STATUS3_PERISH_SONG;
         },
         B_ACTION_USE_MOVE, 6},
        {"one creature left",
         [] {
             SetMember(0, kSpeciesA, 10);
             gStatuses3[1] = STATUS3_PERISH_SONG;
         },
         B_ACTION_USE_MOVE, 6},
        {"perish count at 0, the first living one off the field",
         [] {
             // Slot 0 is on the field and slot 1 has no HP, so the search has to pass both and
             // settle on 2.
             SetMember(0, kSpeciesA, 10);
             SetMember(1, kSpeciesA, 0);
             SetMember(2, kSpeciesA, 10);
             gStatuses3[1] = STATUS3_PERISH_SONG;
         },
         B_ACTION_SWITCH, 2},
        {"perish count still running",
         [] {
             SetMember(0, kSpeciesA, 10);
             SetMember(1, kSpeciesA, 10);
             gStatuses3[1] = STATUS3_PERISH_SONG;
             gDisableStructs[1].perishSongTimer = 2;
         },
         B_ACTION_USE_MOVE, 6},
        {"rooted",
         [] {
             SetMember(0, kSpeciesA, 10);
             SetMember(1, kSpeciesA, 10);
             gStatuses3[1] = STATUS3_PERISH_SONG | 0x400;
         },
         B_ACTION_USE_MOVE, 6},
        {"a trapping ability across",
         [] {
             SetMember(0, kSpeciesA, 10);
             SetMember(1, kSpeciesA, 10);
             gStatuses3[1] = STATUS3_PERISH_SONG;
             gBattleCritters[0].ability = 23;
         },
         B_ACTION_USE_MOVE, 6},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each case from a clean battle; otherwise party members and statuses of the
        // previous case would still count.
        SetUp();
        c.arrange();
        AI_TrySwitchOrUseItem();
        auto [action, value] = Reply();
        EXPECT_EQ(action, c.action);
        if (c.action == B_ACTION_USE_MOVE)
        {
            EXPECT_EQ(value, 0 << 8);
        }
        EXPECT_EQ(gBattleStruct->AI_critterToSwitchIntoId[0], c.chosen);
        if (c.action == B_ACTION_SWITCH)
        {
            // The choice has to reach both places: the AI's own entry for the flank and the entry
            // of battler 1.
            EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[1], c.chosen);
        }
    }
}

TEST_F(AISwitchItems, StatsCountAsRaisedPastThreeStagesAboveNeutral)
{
    struct Case
    {
        std::vector<s8> stages;
        bool raised;
    };
    // Adds up the stages above 6 and asks for more than 3. {8, 8} gives 2 + 2 = 4 and counts; {9}
    // gives 3 and does not; in {9, 4, 4} the lowered stats add nothing, so it stays at 3.
    const Case cases[] = {{{8, 8}, true}, {{8, 7, 7}, true}, {{9}, false}, {{9, 4, 4}, false}, {{12}, true}};
    for (const Case &c : cases)
    {
        for (u32 i = 0; i < NUM_BATTLE_STATS; i++)
            gBattleCritters[1].statStages[i] = i < c.stages.size() ? c.stages[i] : 6;
        EXPECT_EQ(AreStatsRaised(), c.raised) << (int)c.stages[0];
    }
}

// How often over seeds the rule switches, and to which member.
struct Odds
{
    int switched = 0;
    int runs = 0;
    std::set<u8> to;
};

template <typename Fn>
Odds OverSeeds(AISwitchItems *t, Fn arrange, bool8 (*rule)(void))
{
    Odds o;
    for (u16 seed = 0; seed < 300; seed++)
    {
        (void)t;
        // arrange runs before the seeding, so numbers it might draw do not shift what the rule
        // sees. The choice goes back to 6 each time, so a run cannot report the member an earlier
        // one picked.
        arrange();
        gBattleStruct->AI_critterToSwitchIntoId[0] = 6;
        SeedRng(seed);
        o.runs++;
        if (rule())
        {
            o.switched++;
            o.to.insert(gBattleStruct->AI_critterToSwitchIntoId[0]);
        }
    }
    return o;
}

TEST_F(AISwitchItems, AgainstAWonderGuardAMemberWithASuperEffectiveMoveGoesInTwoTimesInThree)
{
    SetSpecies(kSpeciesB, kTypeTwelve, kTypeTwelve, 25);
    gBattleCritters[0].species = kSpeciesB;
    gBattleCritters[0].ability = 25;
    gBattleCritters[1].moves[0] = kMoveNormal;
    SetMember(0, kSpeciesA, 10, {kMoveNormal});
    SetMember(1, kSpeciesA, 10, {kMoveNormal});
    // Fire is super effective against type twelve, and slot 2 is the only member that knows it.
    // Two thirds of 300 runs is 200; the band takes 166 to 233.
    SetMember(2, kSpeciesA, 10, {kMoveFire});
    Odds o = OverSeeds(this, [] {}, ShouldSwitchIfWonderGuard);
    EXPECT_EQ(o.to, (std::set<u8>{2}));
    EXPECT_GT(o.switched, o.runs * 55 / 100);
    EXPECT_LT(o.switched, o.runs * 78 / 100);
    // A move of the active battler that already hits it hard: no switch.
    gBattleCritters[1].moves[1] = kMoveFire;
    EXPECT_FALSE(ShouldSwitchIfWonderGuard());
}

TEST_F(AISwitchItems, AnAbsorberOfTheLastMoveGoesInHalfTheTime)
{
    SetSpecies(kSpeciesC, kNeutral, kNeutral, 18);
    SetMember(0, kSpeciesA, 10);
    SetMember(1, kSpeciesA, 10);
    SetMember(2, kSpeciesC, 10);
    gLastLandedMoves[1] = kMoveFire;
    Odds o = OverSeeds(this, [] {}, FindCritterThatAbsorbsOpponentsMove);
    EXPECT_EQ(o.to, (std::set<u8>{2}));
    // Half of 300 is 150; the band takes 106 to 194.
    EXPECT_GT(o.switched, o.runs * 35 / 100);
    EXPECT_LT(o.switched, o.runs * 65 / 100);
    gLastLandedMoves[1] = kMoveNormal;   // no absorbing ability for its type
    EXPECT_EQ(OverSeeds(this, [] {}, FindCritterThatAbsorbsOpponentsMove).switched, 0);
    // 0xFFFF is no move, so the rule has to leave before it looks up a type for it.
    gLastLandedMoves[1] = 0xFFFF;
    EXPECT_EQ(OverSeeds(this, [] {}, FindCritterThatAbsorbsOpponentsMove).switched, 0);
}

TEST_F(AISwitchItems, ASleepingNaturalCureCreatureAtHalfHPSwitches)
{
    SetMember(0, kSpeciesA, 10);
    SetMember(1, kSpeciesA, 10);
    auto arrange = [] {
        gBattleCritters[1].status1 = 1;
        gBattleCritters[1].ability = 30;
        gBattleCritters[1].maxHP = 100;
        gBattleCritters[1].hp = 50;
    };
    for (u16 last : {(u16)0, (u16)0xFFFF, kMoveStatus})
    {
        SCOPED_TRACE(last);
        gLastLandedMoves[1] = last;
        Odds o = OverSeeds(this, arrange, ShouldSwitchIfNaturalCure);
        // The choice stays at 6 even when the rule switches: it decides that the creature leaves,
        // not who replaces it.
        EXPECT_EQ(o.to, (std::set<u8>{6}));
        // 1/2 + 1/4 makes 3/4, or 225 of 300 runs; more than 180 is enough here.
        EXPECT_GT(o.switched, o.runs * 60 / 100);   // 1/2, then 1/2 of the rest
    }
    // Half of the 100 maximum is the limit: 50 still switches, 49 does not.
    gBattleCritters[1].hp = 49;
    EXPECT_FALSE(ShouldSwitchIfNaturalCure());
}

TEST_F(AISwitchItems, TheTypePassKeepsTheEarlierOfTwoEqualMembers)
{
    gBattleCritters[0].type1 = gBattleCritters[0].type2 = kFire;
    SetSpecies(kSpeciesB, kWater, kWater, 0);   // resists fire: value 5
    SetSpecies(kSpeciesC, kNeutral, kNeutral, 0);   // value 10
    SetMember(0, kSpeciesA, 10);
    SetMember(1, kSpeciesB, 10, {kMoveNormal});
    SetMember(2, kSpeciesC, 10, {kMoveElectric});
    SetMember(3, kSpeciesC, 10, {kMoveElectric});
    gBattleCritters[0].type1 = gBattleCritters[0].type2 = kFire;
    // Neither member's move hits fire hard: the type pass gives up and the
    // damage pass takes the first member with the most damage.
    u8 best = GetMostSuitableCritterToSwitchInto();
    EXPECT_TRUE(best == 1 || best == 2) << (int)best;
    // A water move is super effective against fire: the best type value wins
    // and of two equal ones the earlier.
    SetMove(kMoveElectric, 40, kWater, 100, 0);
    EXPECT_EQ(GetMostSuitableCritterToSwitchInto(), 2);
    // The move table is shared, and kMoveElectric was turned into a water move above; this puts it
    // back.
    InstallMoves();
}

TEST_F(AISwitchItems, TheChartWalkStopsAtTheChartsEndWithoutAnEndMark)
{
    // Every triple now reads fire, fire, fire, so no end mark exists and only the array's size can
    // stop the walk. The test passes by returning at all.
    memset(gTypeEffectiveness, kFire, sizeof(gTypeEffectiveness));
    u8 value = 10;
    ModulateByTypeEffectiveness(kFire, kFire, kFire, &value);   // fire x fire x 10 per triple: wraps, but ends
    SUCCEED();
    InstallTypeChart();
    value = 10;
    ModulateByTypeEffectiveness(kFire, kTypeTwelve, kIce, &value);
    // Both defending types are weak to fire: 10 becomes 20, then 40.
    EXPECT_EQ(value, 40);
    value = 10;
    ModulateByTypeEffectiveness(kNormal, kGhost, kGhost, &value);   // after the separator
    EXPECT_EQ(value, 0);
}

TEST_F(AISwitchItems, TrainerItemsByKind)
{
    struct Case
    {
        const char *name;
        std::vector<u16> items;
        u8 usableCritters;
        u16 hp;   // of 100
        u32 status1;
        bool used;
        u16 item;   // the item chosen
    };
    // The heal of 20 is used at 70 HP, where 30 are gone, but not at 85, where 15 are. An item
    // without an effect entry is passed over and the next slot is read, whereas kItemOdd ends the
    // check before the heal in slot 1.
    const Case cases[] = {
        {"a hurt creature heals", {kItemHeal}, 1, 70, 0, true, kItemHeal},
        {"not hurt enough", {kItemHeal}, 1, 85, 0, false, 0},
        {"full restore at exactly a quarter is kept", {kItemFullRestore}, 1, 25, 0, false, 0},
        {"full restore below a quarter", {kItemFullRestore}, 1, 24, 0, true, kItemFullRestore},
        {"a cure for a sleeper", {kItemCure}, 1, 100, 1, true, kItemCure},
        {"a cure with nothing to cure", {kItemCure}, 1, 100, 0, false, 0},
        {"an unrecognisable item stops the check", {kItemOdd, kItemHeal}, 1, 50, 0, false, 0},
        {"slot 1 skipped with 3 creatures and 2 items", {kItemCure, kItemHeal}, 3, 50, 0, false, 0},
        {"slot 1 looked at with 2 creatures and 2 items", {kItemCure, kItemHeal}, 2, 50, 0, true, kItemHeal},
        {"an item below the table has no effect entry", {5, kItemHeal}, 1, 50, 0, true, kItemHeal},
        {"an item past the table has no effect entry", {400, kItemHeal}, 1, 50, 0, true, kItemHeal},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        for (u8 i = 0; i < c.usableCritters; i++)
            SetMember(i, kSpeciesA, 10);
        // Used for its reset alone: SetItems takes an initializer list, which a vector does not
        // convert to, so the loop below adds the items.
        SetItems({});
        BattleHistory *h = gBattleResources->battleHistory;
        for (u16 it : c.items)
            h->trainerItems[h->itemsNo++] = it;
        gBattleCritters[1].maxHP = 100;
        gBattleCritters[1].hp = c.hp;
        gBattleCritters[1].status1 = c.status1;
        EXPECT_EQ(ShouldUseItem(), c.used);
        if (c.used)
        {
            EXPECT_EQ(Reply().first, B_ACTION_USE_ITEM);
            EXPECT_EQ(gBattleStruct->chosenItem[0], (u8)c.item);
            for (u16 it : h->trainerItems)
                EXPECT_NE(it, c.item) << "the used slot is emptied";
        }
    }
}

TEST_F(AISwitchItems, AHurtCreatureUsesItsHealingItemOnceThroughTheAction)
{
    SetMember(0, kSpeciesA, 10);
    SetItems({kItemHeal});
    gBattleCritters[1].maxHP = 100;
    gBattleCritters[1].hp = 30;
    AI_TrySwitchOrUseItem();
    EXPECT_EQ(Reply().first, B_ACTION_USE_ITEM);
    EXPECT_EQ(gBattleResources->battleHistory->trainerItems[0], 0);
    // The test does not raise the HP between the calls, so the emptied slot is what turns the
    // second answer into a move.
    AI_TrySwitchOrUseItem();
    EXPECT_EQ(Reply(), (std::pair<u8, u16>{B_ACTION_USE_MOVE, 0}));
}

TEST_F(AISwitchItems, ItemKindsFromTheEffectBytes)
{
    struct Case
    {
        u8 item;
        u8 bytes[6];
        u8 kind;
    };
    // The value of a byte matters and not just its place: in byte 0, 0x30 makes a stat item while
    // 0x80 is not recognised.
    const Case cases[] = {
        {19, {0, 0, 0, 0, 0, 0}, AI_ITEM_FULL_RESTORE},
        {20, {0, 0, 0, 0, ITEM4_HEAL_HP, 0}, AI_ITEM_HEAL_HP},
        {20, {0, 0, 0, ITEM3_POISON, 0, 0}, AI_ITEM_CURE_CONDITION},
        {20, {0, 0, 0x10, 0, 0, 0}, AI_ITEM_X_STAT},
        {20, {0x30, 0, 0, 0, 0, 0}, AI_ITEM_X_STAT},
        {20, {0, 0, 0, ITEM3_MIST, 0, 0}, AI_ITEM_GUARD_SPECS},
        {20, {0x80, 0, 0, 0, 0, 0}, AI_ITEM_NOT_RECOGNIZABLE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetAI_ItemType(c.item, c.bytes), c.kind);
}

}   // namespace
