// Traits: gender from the ratio, flavor liking, first owner, friendship
// tiers with their bonuses, the walking event against the generator, effort
// gains with their caps and doublings, the virus tests and evolution targets
// in every mode.
#include <gtest/gtest.h>

#include <vector>

#include "critter_world.h"
#include "script/event_data.h"
#include "system/random.h"

using namespace critter_world;

namespace {

// Each test builds critters with MakeCritter, writes single fields with Set, calls one trait
// function and reads the result from its return value or back through Get. The trait functions
// also read global tables, save data and battle state, which the tests overwrite directly, so
// those writes must come before the call they are meant to affect. SetUp runs Install before every
// test, and one test calls it again between its cases. The larger tests walk a table of cases and
// label a failure with the case's name or values.
class CritterTraits : public testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// Only the low byte of the personality counts: 0xABCD007E has low byte 126, which is below 127 and
// gives female, while 127 itself already gives male.
TEST_F(CritterTraits, ARatioOf127SplitsThePersonalityByteAt127)
{
    for (u32 low = 0; low < 256; low++)
    {
        u8 expected = low < 127 ? CRITTER_FEMALE : CRITTER_MALE;
        EXPECT_EQ(GetGenderFromSpeciesAndPersonality(kPlain, 0xABCD0000u | low), expected) << low;
    }
    Critter critter = MakeCritter(kPlain, 5, 126);
    EXPECT_EQ(GetCritterGender(&critter), CRITTER_FEMALE);
    Critter male = MakeCritter(kPlain, 5, 127);
    EXPECT_EQ(GetBoxCritterGender(&male.box), CRITTER_MALE);
    // These three values are not thresholds. The function hands the ratio back as the gender
    // whatever the personality, which is why both ends of the byte, 0 and 255, are tried.
    for (u8 ratio : {CRITTER_MALE, CRITTER_FEMALE, CRITTER_GENDERLESS})
    {
        gSpeciesInfo[kPlain].genderRatio = ratio;
        EXPECT_EQ(GetGenderFromSpeciesAndPersonality(kPlain, 0), ratio);
        EXPECT_EQ(GetGenderFromSpeciesAndPersonality(kPlain, 255), ratio);
    }
}

TEST_F(CritterTraits, NatureAndFlavorComeFromThePersonality)
{
    // The first index is the nature and the second the flavor. The personality below is 178, and
    // 178 mod 25 is 3, so both entries belong to the nature being tested.
    sCritterblockFlavorCompatibilityTable[3][2] = 1;
    sCritterblockFlavorCompatibilityTable[3][4] = -1;
    Critter critter = MakeCritter(kPlain, 5, 25 * 7 + 3);
    EXPECT_EQ(GetNature(&critter), 3);
    EXPECT_EQ(GetCritterFlavorRelation(&critter, 2), 1);
    EXPECT_EQ(GetFlavorRelationByPersonality(3, 4), -1);
    EXPECT_EQ(GetFlavorRelationByPersonality(3, 0), 0);
    EXPECT_EQ(GetFlavorRelationByPersonality(3, 5), 0);   // no such flavor
}

TEST_F(CritterTraits, AnotherTrainerDiffersInIdOrInTheNameUpToItsEnd)
{
    // 0xFF ends a name. The 9s after it must not take part in the comparison, while otherName
    // differs in its third byte, before the end.
    const u8 sameName[8] = {1, 2, 3, 0xFF, 9, 9, 9, 9};
    const u8 otherName[8] = {1, 2, 4, 0xFF, 0, 0, 0, 0};
    EXPECT_FALSE(IsOtherTrainer(kOtId, sameName));
    EXPECT_TRUE(IsOtherTrainer(kOtId + 1, sameName));
    EXPECT_TRUE(IsOtherTrainer(kOtId, otherName));
    Critter critter = MakeCritter(kPlain, 5);
    EXPECT_FALSE(IsTradedCritter(&critter));
    // Flips bit 16 only, so the low half of the id still matches. This proves the full 32-bit id
    // is compared.
    Set(&critter, CRITTER_FIELD_OT_ID, kOtId ^ 0x10000);
    EXPECT_TRUE(IsTradedCritter(&critter));
}

struct FriendshipCase
{
    const char *name;
    u8 event;
    u8 friendship;
    u16 heldItem;
    u8 ball;
    u8 metLocation;
    u8 expected;
};

// Event 0 gives 5/3/2 by tier, event 8 gives -5/-5/-10.
const FriendshipCase kFriendshipCases[] = {
    {"tier 0 at 99", 0, 99, 0, 4, kMetElsewhere, 104},
    {"tier 1 at 100", 0, 100, 0, 4, kMetElsewhere, 103},
    {"tier 1 at 199", 0, 199, 0, 4, kMetElsewhere, 202},
    {"tier 2 at 200", 0, 200, 0, 4, kMetElsewhere, 202},
    {"hold effect 27 on a gain", 0, 50, kHeldFriendship, 4, kMetElsewhere, 57},
    {"ball 11 and home place", 0, 50, 0, ITEM_CAPTURE_BALL_11, 0, 57},
    {"all bonuses", 0, 50, kHeldFriendship, ITEM_CAPTURE_BALL_11, 0, 59},
    {"clamped at 255", 0, 254, kHeldFriendship, ITEM_CAPTURE_BALL_11, 0, 255},
    {"a loss gets no bonus", 8, 50, kHeldFriendship, ITEM_CAPTURE_BALL_11, 0, 45},
    {"a loss stops at 0", 8, 3, 0, 4, kMetElsewhere, 0},
    {"tier 2 loss", 8, 200, 0, 4, kMetElsewhere, 190},
    {"event 3 outside a trainer battle", 3, 50, 0, 4, kMetElsewhere, 50},
    {"no such event", 10, 50, 0, 4, kMetElsewhere, 50},
    {"no such event either", 255, 50, 0, 4, kMetElsewhere, 50},
};

// The hold effect scales the gain by one and a half, rounded down, before the ball and the met
// location add 1 each. With all three, 5 becomes 7 and then 9, so 50 ends at 59; adding first
// would give 7, then 10. At 254 the tier 2 gain is 2, then 3, then 5, and the sum of 259 is held
// at 255.
TEST_F(CritterTraits, FriendshipChangesByTierWithBonusesOnGainsOnly)
{
    for (const FriendshipCase &c : kFriendshipCases)
    {
        SCOPED_TRACE(c.name);
        Critter critter = MakeCritter(kPlain, 5);
        Set(&critter, CRITTER_FIELD_FRIENDSHIP, c.friendship);
        Set(&critter, CRITTER_FIELD_HELD_ITEM, c.heldItem);
        Set(&critter, CRITTER_FIELD_CRITTERBALL, c.ball);
        Set(&critter, CRITTER_FIELD_MET_LOCATION, c.metLocation);
        AdjustFriendship(&critter, c.event);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_FRIENDSHIP), c.expected);
    }
}

TEST_F(CritterTraits, TheRecordBerrysHoldEffectComesFromTheBattleCopyInBattle)
{
    Critter critter = MakeCritter(kPlain, 5);
    Set(&critter, CRITTER_FIELD_HELD_ITEM, ITEM_RECORD_BERRY);
    Set(&critter, CRITTER_FIELD_FRIENDSHIP, 50);
    gSaveBlock1.enigmaBerry.holdEffect = HOLD_EFFECT_FRIENDSHIP_UP;
    // Outside battle the effect is read from the save block, so the gain of 5 becomes 7. In battle
    // it is read from gEnigmaBerries: first 5 is added for 62, then 7 for 69 once that copy has
    // the effect. All values stay below 100, so the tier never changes.
    AdjustFriendship(&critter, 0);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_FRIENDSHIP), 57u);
    gMain.inBattle = 1;   // the battle's copy has no such effect
    AdjustFriendship(&critter, 0);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_FRIENDSHIP), 62u);
    gEnigmaBerries[0].holdEffect = HOLD_EFFECT_FRIENDSHIP_UP;
    AdjustFriendship(&critter, 0);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_FRIENDSHIP), 69u);
}

TEST_F(CritterTraits, EggsAndEmptyRecordsKeepTheirFriendship)
{
    Critter egg = MakeCritter(kPlain, 5);
    Set(&egg, CRITTER_FIELD_IS_EGG, 1);
    AdjustFriendship(&egg, 0);
    // 70 is the friendship the critter already has from MakeCritter. An ordinary critter would
    // rise to 75 on this event.
    EXPECT_EQ(Get(&egg, CRITTER_FIELD_FRIENDSHIP), 70u);
    Critter empty;
    ZeroCritterData(&empty);
    AdjustFriendship(&empty, 0);
    EXPECT_EQ(Get(&empty, CRITTER_FIELD_FRIENDSHIP), 0u);
}

TEST_F(CritterTraits, ASpeciesPastTheTablesChangesNothingAndHasNoTarget)
{
    gSpeciesInfo[kTarget].evYield_HP = 3;
    Critter critter = MakeCritter(kPlain, 5);
    // Species 500 lies beyond the species tables, so every function indexed by it has to stop
    // before the lookup. Below it is tried both as the critter's own species and as the species
    // that gives the effort yield.
    Set(&critter, CRITTER_FIELD_SPECIES, 500);
    AdjustFriendship(&critter, 0);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_FRIENDSHIP), 70u);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_ITEM_CHECK, kItemStone), 0);
    CritterGainEVs(&critter, 500);
    EXPECT_EQ(GetCritterEVCount(&critter), 0);
}

TEST_F(CritterTraits, TheWalkingEventAppliesOnEvenDrawsOnly)
{
    const u16 seed = 0x1234;
    SeedRng(seed);
    std::vector<bool> even;
    for (int i = 0; i < 40; i++)
        even.push_back((Random() & 1) == 0);
    // Seeding again replays the 40 draws recorded above. The comparison holds only if MakeCritter
    // draws nothing here and each walking event draws exactly once.
    SeedRng(seed);
    Critter critter = MakeCritter(kPlain, 5);
    // Starting at 0 keeps the value at 40 or less, inside the first tier, where each applied event
    // adds 1.
    Set(&critter, CRITTER_FIELD_FRIENDSHIP, 0);
    u32 expected = 0;
    int applied = 0;
    for (int i = 0; i < 40; i++)
    {
        AdjustFriendship(&critter, FRIENDSHIP_EVENT_WALKING);
        expected += even[i] ? 1 : 0;
        applied += even[i];
        ASSERT_EQ(Get(&critter, CRITTER_FIELD_FRIENDSHIP), expected) << "call " << i;
    }
    // Makes sure the seed gives a real mix of even and odd draws. With one parity only, code that
    // always or never applied the event could pass.
    EXPECT_GT(applied, 5);
    EXPECT_LT(applied, 35);
}

TEST_F(CritterTraits, TheLeagueEventNeedsATrainerBattleAgainstOneOfThreeClasses)
{
    // The opponent number selects the gTrainers entry whose class is read. Classes 0x54, 0x57 and
    // 0x5A earn 3 points at friendship 50; class 0x55, or 0x54 without the trainer flag, earns
    // nothing.
    gTrainerBattleOpponent_A = 17;
    for (auto [flags, trainerClass, expected] : std::vector<std::tuple<u32, u8, u32>>{
             {BATTLE_TYPE_TRAINER, 0x54, 53}, {BATTLE_TYPE_TRAINER, 0x57, 53}, {BATTLE_TYPE_TRAINER, 0x5A, 53}, {BATTLE_TYPE_TRAINER, 0x55, 50}, {0, 0x54, 50}})
    {
        gBattleTypeFlags = flags;
        gTrainers[17].trainerClass = trainerClass;
        Critter critter = MakeCritter(kPlain, 5);
        Set(&critter, CRITTER_FIELD_FRIENDSHIP, 50);
        AdjustFriendship(&critter, FRIENDSHIP_EVENT_LEAGUE_BATTLE);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_FRIENDSHIP), expected) << flags << " " << (int)trainerClass;
    }
    // TRAINERS_COUNT is the first index past the table, and it yields class 0 instead of a read
    // out of bounds.
    EXPECT_EQ(GetTrainerClassOf(TRAINERS_COUNT), 0);
}

// The arrays run HP, Attack, Defense, Speed, SpAttack, SpDefense. The test reaches the fields as
// CRITTER_FIELD_HP_EV + i, so those field numbers must stay consecutive and in this order.
struct EvCase
{
    const char *name;
    u8 evs[6];
    u8 yields[6];
    u8 virus;
    u16 heldItem;
    u8 expected[6];
};

// A stat stops at 255 and the six together at 510. From 508, a Defense yield of 3 is cut to 2 and
// the Speed yield after it is lost, so stat order decides who gets the remainder. Virus byte 0x10
// has no days left and still doubles; with the hold effect as well, 3 becomes 12.
const EvCase kEvCases[] = {
    {"plain gain", {0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 3}, 0, 0, {1, 2, 0, 0, 0, 3}},
    {"508 plus 3 adds 2 and stops", {254, 254, 0, 0, 0, 0}, {0, 0, 3, 1, 0, 0}, 0, 0, {254, 254, 2, 0, 0, 0}},
    {"254 plus 2 ends at 255", {254, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, 0, 0, {255, 0, 0, 0, 0, 0}},
    {"510 changes nothing", {255, 255, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3}, 0, 0, {255, 255, 0, 0, 0, 0}},
    {"the virus doubles", {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 2}, 0x10, 0, {2, 0, 0, 0, 0, 4}},
    {"hold effect 24 doubles", {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 2}, 0, kHeldEvDouble, {2, 0, 0, 0, 0, 4}},
    {"both double twice", {0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, 0x21, kHeldEvDouble, {12, 0, 0, 0, 0, 0}},
};

TEST_F(CritterTraits, EffortGainsFollowTheYieldWithTheirCaps)
{
    for (const EvCase &c : kEvCases)
    {
        SCOPED_TRACE(c.name);
        SpeciesInfo &info = gSpeciesInfo[kTarget];
        info.evYield_HP = c.yields[0];
        info.evYield_Attack = c.yields[1];
        info.evYield_Defense = c.yields[2];
        info.evYield_Speed = c.yields[3];
        info.evYield_SpAttack = c.yields[4];
        info.evYield_SpDefense = c.yields[5];
        Critter critter = MakeCritter(kPlain, 5);
        for (int i = 0; i < 6; i++)
            Set(&critter, CRITTER_FIELD_HP_EV + i, c.evs[i]);
        Set(&critter, CRITTER_FIELD_CRITTERPOX, c.virus);
        Set(&critter, CRITTER_FIELD_HELD_ITEM, c.heldItem);
        // The yield comes from the species passed in, not from the critter's own, which is why the
        // case's yields are written to kTarget while the critter is a kPlain.
        CritterGainEVs(&critter, kTarget);
        u16 total = 0;
        for (int i = 0; i < 6; i++)
        {
            EXPECT_EQ(Get(&critter, CRITTER_FIELD_HP_EV + i), c.expected[i]) << "stat " << i;
            total += c.expected[i];
        }
        EXPECT_EQ(GetCritterEVCount(&critter), total);
    }
}

TEST_F(CritterTraits, TheVirusTestsReadDaysLeftOrEverInfected)
{
    gPlayerParty[0] = MakeCritter(kPlain, 5);
    gPlayerParty[2] = MakeCritter(kPlain, 5);
    gPlayerParty[5] = MakeCritter(kPlain, 5);
    Set(&gPlayerParty[0], CRITTER_FIELD_CRITTERPOX, 0x10);   // had it, cured
    Set(&gPlayerParty[2], CRITTER_FIELD_CRITTERPOX, 0x13);   // days left
    Set(&gPlayerParty[5], CRITTER_FIELD_CRITTERPOX, 0x02);
    EXPECT_EQ(CheckPartyCritterpox(gPlayerParty, 0), 0);
    EXPECT_EQ(CheckPartyHasHadCritterpox(gPlayerParty, 0), 1);
    // A mask of 0 tests just the critter pointed at and returns 0 or 1. Any other mask picks slots
    // by bit and returns the matching bits: slots 2 and 5 have days in the low four bits, giving
    // 0x04 + 0x20 = 0x24. The ever-infected test accepts any nonzero byte, which adds slot 0 for
    // 0x25.
    EXPECT_EQ(CheckPartyCritterpox(gPlayerParty, 0x3F), 0x24);
    EXPECT_EQ(CheckPartyHasHadCritterpox(gPlayerParty, 0x3F), 0x25);
    EXPECT_EQ(CheckPartyCritterpox(gPlayerParty, 0xC4), 0x04);   // slots past 5 are not read
    EXPECT_EQ(CheckPartyCritterpox(&gPlayerParty[2], 0), 1);

    // It never spreads or counts down here.
    RandomlyGivePartyCritterpox(gPlayerParty);
    // 30 days is far more than the 3 left in slot 2, so any countdown would show there, and any
    // spreading would show in its neighbor, slot 1.
    UpdatePartyCritterpoxTime(30);
    PartySpreadCritterpox(gPlayerParty);
    EXPECT_EQ(Get(&gPlayerParty[2], CRITTER_FIELD_CRITTERPOX), 0x13u);
    EXPECT_EQ(Get(&gPlayerParty[1], CRITTER_FIELD_CRITTERPOX), 0u);
}

// Fills kEvolver's row from entry 0 and leaves the entries after the list as they were, so a
// shorter list does not remove older ones. The list must fit the row.
void SetEvolutions(std::initializer_list<Evolution> evos)
{
    int i = 0;
    for (const Evolution &evo : evos)
        gEvolutionTable[kEvolver][i++] = evo;
}

void EnableNationalIndex()
{
    gSaveBlock2.critterdex.nationalMagic = 0xB9;
    VarSet(0x404E, 0x6258);
    FlagSet(0x840);
}

// The search does not stop at the first match. At friendship 220 both entries apply and the later
// one replaces the first; at 219 only the level entry does. With level 9 and friendship 0 neither
// applies, and 0 means no evolution.
TEST_F(CritterTraits, LevelUpEvolutionTakesTheLastMatchingEntry)
{
    SetEvolutions({{EVO_LEVEL, 10, kTarget}, {EVO_FRIENDSHIP, 0, kHighTarget}});
    Critter critter = MakeCritter(kEvolver, 10);
    Set(&critter, CRITTER_FIELD_FRIENDSHIP, 219);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), kTarget);
    Set(&critter, CRITTER_FIELD_FRIENDSHIP, 220);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), kHighTarget);
    Set(&critter, CRITTER_FIELD_LEVEL, 9);
    Set(&critter, CRITTER_FIELD_FRIENDSHIP, 0);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), 0);
}

TEST_F(CritterTraits, LevelUpConditionsCompareStatsPersonalityAndBeauty)
{
    struct
    {
        u16 method;
        // A minimum level for the EVO_LEVEL methods, so 11 fails for the level 10 critter, but a
        // minimum beauty for EVO_BEAUTY.
        u16 param;
        u16 attack, defense;
        // The two personality methods take the upper 16 bits mod 10: 0 to 4 is low and 5 to 9 is
        // high. So 14 gives 4 and is low, 15 gives 5 and is high, and 24 gives 4 again and fails
        // the high test.
        u32 personality;
        u8 beauty;
        bool evolves;
    } cases[] = {
        {EVO_LEVEL_ATK_GT_DEF, 10, 80, 70, 0, 0, true},
        {EVO_LEVEL_ATK_GT_DEF, 10, 70, 70, 0, 0, false},
        {EVO_LEVEL_ATK_EQ_DEF, 10, 70, 70, 0, 0, true},
        {EVO_LEVEL_ATK_EQ_DEF, 11, 70, 70, 0, 0, false},
        {EVO_LEVEL_ATK_LT_DEF, 10, 60, 70, 0, 0, true},
        {EVO_LEVEL_ATK_LT_DEF, 10, 80, 70, 0, 0, false},
        {EVO_LEVEL_PERSONALITY_LOW, 10, 0, 0, 14u << 16, 0, true},
        {EVO_LEVEL_PERSONALITY_LOW, 10, 0, 0, 15u << 16, 0, false},
        {EVO_LEVEL_PERSONALITY_HIGH, 10, 0, 0, 15u << 16, 0, true},
        {EVO_LEVEL_PERSONALITY_HIGH, 10, 0, 0, 24u << 16, 0, false},
        {EVO_LEVEL_SPLIT, 10, 0, 0, 0, 0, true},
        {EVO_BEAUTY, 170, 0, 0, 0, 170, true},
        {EVO_BEAUTY, 170, 0, 0, 0, 169, false},
        {EVO_TRADE, 0, 0, 0, 0, 0, false},
        {EVO_ITEM, 0, 0, 0, 0, 0, false},
        {EVO_SPLIT_SHELL, 1, 0, 0, 0, 0, false},
        {16, 1, 0, 0, 0, 0, false},
    };
    for (auto c : cases)
    {
        memset(gEvolutionTable[kEvolver], 0, sizeof(gEvolutionTable[kEvolver]));
        SetEvolutions({{c.method, c.param, kTarget}});
        Critter critter = MakeCritter(kEvolver, 10, c.personality);
        Set(&critter, CRITTER_FIELD_RAW_ATTACK, c.attack);
        Set(&critter, CRITTER_FIELD_RAW_DEFENSE, c.defense);
        Set(&critter, CRITTER_FIELD_BEAUTY, c.beauty);
        EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), c.evolves ? kTarget : 0)
            << "method " << c.method << " param " << c.param;
    }
}

TEST_F(CritterTraits, TheBlockingHoldEffectStopsModesZeroToTwoOnly)
{
    // Holds one entry for each kind of mode, so that every 0 below comes from the held item and
    // not from a lack of matches. The item check ignores the held item and still finds
    // kHighTarget.
    SetEvolutions({{EVO_LEVEL, 5, kTarget}, {EVO_TRADE, 0, kTarget}, {EVO_ITEM, kItemStone, kHighTarget}});
    Critter critter = MakeCritter(kEvolver, 10);
    Set(&critter, CRITTER_FIELD_HELD_ITEM, kHeldNoEvolve);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), 0);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_TRADE, 0), 0);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_ITEM_USE, kItemStone), 0);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_ITEM_CHECK, kItemStone), kHighTarget);
    // 4 is not a known mode, and it gives no target even though the item matches an entry.
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, 4, kItemStone), 0);
    // The record berry's effect always comes from the saved berry here.
    Set(&critter, CRITTER_FIELD_HELD_ITEM, ITEM_RECORD_BERRY);
    // Being in battle makes no difference here, unlike in AdjustFriendship: the saved berry blocks
    // the evolution, and the battle copy's effect is ignored further down.
    gMain.inBattle = 1;
    gSaveBlock1.enigmaBerry.holdEffect = HOLD_EFFECT_PREVENT_EVOLVE;
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), 0);
    gSaveBlock1.enigmaBerry.holdEffect = 0;
    gEnigmaBerries[0].holdEffect = HOLD_EFFECT_PREVENT_EVOLVE;
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), kTarget);
}

// Entries two and three both match the stone and the earlier one wins, the reverse of the level-up
// and trade searches.
TEST_F(CritterTraits, ItemEvolutionTakesTheFirstMatchingEntry)
{
    SetEvolutions({{EVO_ITEM, kItemCandy, kTarget}, {EVO_ITEM, kItemStone, kHighTarget}, {EVO_ITEM, kItemStone, kTarget}});
    Critter critter = MakeCritter(kEvolver, 10);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_ITEM_USE, kItemStone), kHighTarget);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_ITEM_USE, kItemPotion), 0);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_NORMAL, 0), 0);
}

TEST_F(CritterTraits, ATradeItemIsUsedUpUnlessTheTargetIsPastTheRegionalIndex)
{
    struct
    {
        u16 target;
        bool national;
        bool itemKept;
    } cases[] = {{kHighTarget, false, true}, {kHighTarget, true, false}, {kTarget, false, false}};
    for (auto c : cases)
    {
        // EnableNationalIndex writes global save state, so each case starts with a new Install to
        // keep the second case's index out of the third.
        Install();
        if (c.national)
            EnableNationalIndex();
        SetEvolutions({{EVO_TRADE_ITEM, kHeldTradeItem, c.target}});
        Critter critter = MakeCritter(kEvolver, 10);
        Set(&critter, CRITTER_FIELD_HELD_ITEM, kHeldTradeItem);
        // This query has a side effect: a matching trade item is removed from the critter as the
        // target is returned. When the target is past the regional index and the national one is
        // off, the target is still returned but the item stays, so asking again gives the same
        // answer; otherwise the second call finds no item and returns 0.
        EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_TRADE, 0), c.target);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_HELD_ITEM), c.itemKept ? kHeldTradeItem : 0u)
            << c.target << " national " << c.national;
        // Without the item only a plain trade evolution would apply.
        EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_TRADE, 0), c.itemKept ? c.target : 0);
    }
    Install();
    // Both plain trade entries match and neither needs an item, so this shows that the last one is
    // taken.
    SetEvolutions({{EVO_TRADE, 0, kTarget}, {EVO_TRADE, 0, kHighTarget}});
    Critter critter = MakeCritter(kEvolver, 10);
    EXPECT_EQ(GetEvolutionTargetSpecies(&critter, EVO_MODE_TRADE, 0), kHighTarget);
}

}   // namespace
