// Breeding and eggs: the compatibility table, the egg roll on the step
// count and its boundaries, egg cycles, the egg's species and parents,
// collecting the egg (and a full party that leaves it waiting), individual
// values and personality in the generator's order, the move set, gift eggs
// and hatching. Random draws are checked against the generator's own
// sequence after a seed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "daycare_world.h"
#include "overworld/overworld.h"
#include "script/specials.h"
#include "system/random.h"

namespace {

using namespace daycare_world;

// Follows an egg from its parents in the daycare to the hatched creature. A test fills the daycare
// slots or the party, often seeds the generator, then calls a daycare function or a script special
// by its index in gSpecials, and reads back the party and save data. Draws lists the numbers a
// seed will yield, so expected values are worked out beside the call and depend on the order of
// the draws. The state between stages is the step counts, the party's eggs and
// offspringPersonality, where 0 means that no egg waits.
enum : u16
{
    kReject = 183,
    kGiveEgg = 184,
    kCompatibilityString = 185,
    kHatch = 193,
};

// Relies on the four move fields having consecutive numbers. The slot isn't checked, so it must be
// below MAX_CRITTER_MOVES.
u16 MoveIn(Critter *critter, u8 slot)
{
    return (u16)Get(critter, CRITTER_FIELD_MOVE1 + slot);
}

// Empty slots are kept as 0, so comparing two lists also checks that nothing was added after the
// last move.
std::vector<u16> Moves(Critter *critter)
{
    std::vector<u16> moves;
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        moves.push_back(MoveIn(critter, slot));
    return moves;
}

// The first seed whose first draw gives the roll value r = draw * 100 / 65535.
u16 SeedForRoll(u32 roll)
{
    // Tries all 65536 seeds in order. The division rounds down, so a roll covers a band of draws:
    // 69 comes from 45220 to 45874, and 100 from 65535 alone.
    for (u32 seed = 0; seed < 0x10000; seed++)
        if ((u32)Draws((u16)seed, 1)[0] * 100 / 0xFFFF == roll)
            return (u16)seed;
    // A fatal assertion needs a function that returns void, so this records the failure and
    // carries on with seed 0.
    ADD_FAILURE() << "no seed rolls " << roll;
    return 0;
}

class Breeding : public testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// --- Compatibility ---

TEST_F(Breeding, CompatibilityScores)
{
    struct Parent
    {
        u16 species;
        u32 personality;
        u32 otId;
    };
    struct Case
    {
        const char *what;
        Parent a, b;
        u8 score;
    };
    // Two trainers score higher than one: 70 against 50 for the same species, 50 against 20 for a
    // shared group or the universal partner. The zero rows show what rules a pair out whatever the
    // trainers.
    const Case cases[] = {
        {"same species, other trainers", {kMixed, kFemale, kOtId}, {kMixed, kMale, kOtherOtId}, 70},
        {"same species, one trainer", {kMixed, kFemale, kOtId}, {kMixed, kMale, kOtId}, 50},
        {"other species sharing a group, one trainer", {kMixed, kFemale, kOtId}, {kMixedOther, kMale, kOtId}, 20},
        {"other species sharing a group, other trainers", {kMixedOther, kMale, kOtId}, {kMixed, kFemale, kOtherOtId}, 50},
        {"universal partner, one trainer", {kUniversal, kMale, kOtId}, {kMixed, kMale, kOtId}, 20},
        {"universal partner, other trainers", {kMixed, kFemale, kOtId}, {kUniversal, kMale, kOtherOtId}, 50},
        {"another creature of its group", {kGroup13, kMale, kOtId}, {kMaleOnly, kMale, kOtherOtId}, 50},
        {"two universal partners", {kUniversal, kMale, kOtId}, {kUniversal, kMale, kOtherOtId}, 0},
        {"genderless without the partner", {kGenderless, kMale, kOtId}, {kMixed, kFemale, kOtherOtId}, 0},
        {"same gender", {kMixed, kMale, kOtId}, {kMixedOther, kMale, kOtherOtId}, 0},
        {"no shared group", {kNoOverlap, kFemale, kOtId}, {kMixed, kMale, kOtherOtId}, 0},
        {"a group that never breeds, even with the partner", {kNoEggs, kFemale, kOtId}, {kUniversal, kMale, kOtherOtId}, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        FillPair(MakeCritter(c.a.species, 10, c.a.personality, c.a.otId),
                 MakeCritter(c.b.species, 10, c.b.personality, c.b.otId));
        EXPECT_EQ(GetDaycareCompatibilityScore(&Daycare()), c.score);
        // The version without an argument must reach the same daycare through the save data and so
        // agree with the first.
        EXPECT_EQ(GetDaycareCompatibilityScoreFromSave(), c.score);
    }
}

TEST_F(Breeding, TheCompatibilityMessageFollowsTheScore)
{
    struct Case
    {
        Critter second;
        const char *message;
    };
    // Paired with the kMixed female of the same trainer as kOtId, these give the scores 70, 50, 20
    // and 0 in that order, one for each message.
    const Case cases[] = {
        {MakeCritter(kMixed, 10, kMale, kOtherOtId), "VERY WELL"},
        {MakeCritter(kMixed, 10, kMale, kOtId), "ALONG"},
        {MakeCritter(kMixedOther, 10, kMale, kOtId), "DISLIKE"},
        {MakeCritter(kMixed, 10, kFemale, kOtId), "OTHERS"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.message);
        FillPair(MakeCritter(kMixed, 10, kFemale, kOtId), c.second);
        gSpecials[kCompatibilityString]();
        EXPECT_EQ(TextOf(gStringVar4), Name(c.message));
    }
}

// --- The egg roll and egg cycles ---

class EggRoll : public Breeding
{
protected:
    // A pair that scores 70, slot 1 one step short of a roll.
    void SetUp() override
    {
        Breeding::SetUp();
        FillPair(MakeCritter(kMixed, 10, kFemale, kOtId), MakeCritter(kMixed, 10, kMale, kOtherOtId));
        // The rolls at 69 and 70 mean something only at a score of 70. A fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_EQ(GetDaycareCompatibilityScore(&Daycare()), 70);
        // One step makes this 0x1FF. A roll is made when the low byte of slot 1's count is 0xFF
        // after the step.
        Daycare().critters[1].steps = 0x1FE;
        // Far from 255, the count at which egg cycles are taken, so a single step tests the roll
        // alone.
        Daycare().stepCounter = 0;
        SetParty({});
    }
};

TEST_F(EggRoll, Score70SucceedsAtRoll69AndNotAt70)
{
    for (u32 roll : {69u, 70u})
    {
        SCOPED_TRACE(roll);
        // Success at 69 leaves an egg waiting, which would block the second roll, so the wait, the
        // steps and the flag are all reset.
        Daycare().offspringPersonality = 0;
        Daycare().critters[0].steps = 0;
        Daycare().critters[1].steps = 0x1FE;
        FlagClear(FLAG_PENDING_DAYCARE_EGG);
        u16 seed = SeedForRoll(roll);
        // The first draw is the roll, the second makes the personality.
        std::vector<u16> draws = Draws(seed, 2);
        SeedRng(seed);
        // FALSE even when an egg is produced: the result tells whether an egg in the party
        // hatches, and this party is empty.
        EXPECT_FALSE(ShouldEggHatch());
        EXPECT_EQ(Daycare().critters[0].steps, 1u);
        EXPECT_EQ(Daycare().critters[1].steps, 0x1FFu);
        if (roll == 69)
        {
            // The remainder is 0 to 65533, so adding 1 gives 1 to 65534. The value can't be 0,
            // which would read as no egg.
            EXPECT_EQ(Daycare().offspringPersonality, draws[1] % 0xFFFE + 1);
            EXPECT_TRUE(FlagGet(FLAG_PENDING_DAYCARE_EGG));
        }
        else
        {
            EXPECT_EQ(Daycare().offspringPersonality, 0);
            EXPECT_FALSE(FlagGet(FLAG_PENDING_DAYCARE_EGG));
        }
    }
}

TEST_F(EggRoll, NoRollWithoutBothCreaturesWithAnEggWaitingOrOffTheStep)
{
    struct Case
    {
        const char *what;
        bool emptySlot0;
        u16 waiting;
        u32 slot1Steps;
    };
    // Each row breaks one condition and keeps the others. In the last, 0x1FF steps on to 0x200,
    // whose low byte is 0.
    const Case cases[] = {
        {"slot 0 empty", true, 0, 0x1FE},
        {"an egg waits", false, 0x4321, 0x1FE},
        {"low byte not 0xFF after the step", false, 0, 0x1FF},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // The first row empties slot 0, so the later ones have to fill it again.
        if (c.emptySlot0)
            ClearDaycareCritter(&Daycare().critters[0]);
        else
            Fill(Daycare().critters[0], MakeCritter(kMixed, 10, kFemale, kOtId));
        Daycare().offspringPersonality = c.waiting;
        Daycare().critters[1].steps = c.slot1Steps;
        // Roll 0 would succeed if it were made, so a missing check would show up as a new egg as
        // well as a changed generator.
        SeedRng(SeedForRoll(0));
        u32 rng = gRngValue;
        EXPECT_FALSE(ShouldEggHatch());
        EXPECT_EQ(gRngValue, rng);   // nothing drawn
        EXPECT_EQ(Daycare().offspringPersonality, c.waiting);
    }
}

TEST_F(EggRoll, TheOneSlotDaycareCountsItsStepsToo)
{
    // ShouldEggHatch moves this slot from 41 to 42. TryProduceOrHatchEgg is given the two-slot
    // daycare and must not count the step a second time.
    Fill(OneSlot(), MakeCritter(kMixed, 10), 41);
    ShouldEggHatch();
    EXPECT_EQ(OneSlot().steps, 42u);
    EXPECT_TRUE(TryProduceOrHatchEgg(&Daycare()) == FALSE);
    EXPECT_EQ(OneSlot().steps, 42u);   // the daycare's own update leaves it
}

TEST_F(EggRoll, EggCyclesCountDownAtTheBoundaryAndTheFirstEggAtZeroHatches)
{
    Critter counting, ready, alsoReady, badEgg;
    CreateEgg(&counting, kMixed, FALSE);
    CreateEgg(&ready, kQuickHatch, FALSE);   // egg cycles 0
    CreateEgg(&alsoReady, kQuickHatch, FALSE);
    CreateEgg(&badEgg, kMixed, FALSE);
    // With no cycles left it would be the first to hatch if bad eggs weren't skipped. The checksum
    // is broken after this, once the fields are written.
    Set(&badEgg, CRITTER_FIELD_FRIENDSHIP, 0);
    badEgg.box.checksum ^= 1;   // fails its check: a bad egg
    ASSERT_EQ(Get(&ready, CRITTER_FIELD_FRIENDSHIP), 0u);
    SetParty({badEgg, MakeCritter(kMixed, 10), counting, ready, alsoReady});
    ASSERT_EQ(gPlayerPartyCount, 5);
    ASSERT_TRUE(Get(&gPlayerParty[0], CRITTER_FIELD_IS_BAD_EGG));
    Daycare().critters[1].steps = 0;

    // One step below 254 and two below 255, so the next two calls fall on either side of the
    // boundary.
    Daycare().stepCounter = 253;
    EXPECT_FALSE(ShouldEggHatch());   // 254: not a boundary
    EXPECT_EQ(Get(&gPlayerParty[2], CRITTER_FIELD_FRIENDSHIP), kEggCycles);
    gSpecialVar_0x8004 = 0xFFFF;
    EXPECT_TRUE(ShouldEggHatch());   // 255
    // Slot 3 is the first sound egg at zero: the bad egg in slot 0 is passed over, and slot 4 is
    // ready but comes later. Slot 2 comes before it and still loses a cycle on the same step.
    EXPECT_EQ(gSpecialVar_0x8004, 3);
    EXPECT_EQ(Get(&gPlayerParty[2], CRITTER_FIELD_FRIENDSHIP), kEggCycles - 1u);
    EXPECT_EQ(Get(&gPlayerParty[1], CRITTER_FIELD_FRIENDSHIP), 70u);   // not an egg
    EXPECT_FALSE(ShouldEggHatch());                                    // wraps to 0
    EXPECT_EQ(Daycare().stepCounter, 0);
}

// --- Species and parents ---

TEST_F(Breeding, TheMothersLineDecidesTheSpeciesAndBit15SplitsTheTwoLines)
{
    struct Case
    {
        u16 mother;
        u16 waiting;
        u16 egg;
    };
    // The species is the start of the mother's line. For two lines the waiting value's bit 15 then
    // chooses: 0x7FFF keeps kPairFirst and 0x8000 turns it into kPairSecond.
    const Case cases[] = {
        {kEvolvesFromMixed, 0x0001, kMixed},
        {kSplitMiddle, 0x0001, kSplitFemale},
        {kSplitMiddle, 0x8001, kSplitMale},
        {kPairFirst, 0x7FFF, kPairFirst},
        {kPairFirst, 0x8000, kPairSecond},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.mother);
        FillPair(MakeCritter(kMaleOnly, 10, kMale), MakeCritter(c.mother, 10, kFemale));
        Daycare().offspringPersonality = c.waiting;
        // 9 isn't a slot, so an entry that the call fails to write shows up.
        u8 parents[2] = {9, 9};
        EXPECT_EQ(DetermineEggSpeciesAndParentSlots(&Daycare(), parents), c.egg);
        EXPECT_EQ(parents[0], 1);
        EXPECT_EQ(parents[1], 0);
    }
}

TEST_F(Breeding, TheUniversalPartnerTakesTheOtherRole)
{
    struct Case
    {
        const char *what;
        Critter slot0, slot1;
        u16 egg;
        u8 mother, father;
    };
    // The slots come out as mother 0 and father 1 in all three rows; what changes is the source of
    // the species. It is slot 1, the male, in the first row and slot 0 in the others.
    const Case cases[] = {
        {"with a male: the male's line, the male the father", MakeCritter(kUniversal, 10),
         MakeCritter(kEvolvesFromMixed, 10, kMale), kMixed, 0, 1},
        {"with a female: the female the mother", MakeCritter(kEvolvesFromMixed, 10, kFemale),
         MakeCritter(kUniversal, 10), kMixed, 0, 1},
        {"neither: slot 0 is the mother", MakeCritter(kGroup13, 10, kMale), MakeCritter(kEvolvesFromMixed, 10, kMale),
         kGroup13, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        FillPair(c.slot0, c.slot1);
        Daycare().offspringPersonality = 1;
        u8 parents[2] = {9, 9};
        EXPECT_EQ(DetermineEggSpeciesAndParentSlots(&Daycare(), parents), c.egg);
        EXPECT_EQ(parents[0], c.mother);
        EXPECT_EQ(parents[1], c.father);
    }
}

TEST_F(Breeding, TheIncenseRuleReadsBothSlots)
{
    struct Case
    {
        const char *what;
        u16 species;
        u16 item0, item1;
        u16 egg;
    };
    // A baby species stays only if either parent holds its own incense; otherwise it becomes the
    // parent species. Other species pass through unchanged.
    const Case cases[] = {
        {"A without incense", kBabyA, 0, 0, kParentA},
        {"A, incense in slot 0", kBabyA, ITEM_INCENSE_A, 0, kBabyA},
        {"A, incense in slot 1", kBabyA, 0, ITEM_INCENSE_A, kBabyA},
        {"A, the other incense", kBabyA, ITEM_INCENSE_B, 0, kParentA},
        {"B without incense", kBabyB, 0, 0, kParentB},
        {"B, incense in slot 1", kBabyB, 0, ITEM_INCENSE_B, kBabyB},
        {"another species", kMixed, 0, 0, kMixed},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Critter a = MakeCritter(kMixed, 10, kFemale);
        Critter b = MakeCritter(kMixed, 10, kMale);
        Set(&a, CRITTER_FIELD_HELD_ITEM, c.item0);
        Set(&b, CRITTER_FIELD_HELD_ITEM, c.item1);
        FillPair(a, b);
        // The call rewrites the species in place, so it gets a copy and the table row stays as it
        // is.
        u16 species = c.species;
        AlterEggSpeciesWithIncenseItem(&species, &Daycare());
        EXPECT_EQ(species, c.egg);
    }
}

// --- Collecting the egg ---

TEST_F(Breeding, CollectingBuildsTheEggInThePartyAndClearsTheWait)
{
    // The mother's line starts at the baby, but without the incense the egg
    // is of the mother's species.
    Critter mother = MakeCritter(kParentA, 10, kFemale, kOtherOtId);
    Critter father = MakeCritter(kEggMover, 10, kMale, kOtherOtId);
    FillPair(father, mother);
    // This becomes the low half of the egg's personality. One draw at collection gives the high
    // half, so the generator is seeded just before the special runs.
    Daycare().offspringPersonality = 0x2345;
    Daycare().stepCounter = 77;
    SetParty({MakeCritter(kMixed, 10)});
    SeedRng(0x1357);
    std::vector<u16> draws = Draws(0x1357, 1);
    gSpecials[kGiveEgg]();
    EXPECT_EQ(gPlayerPartyCount, 2);
    Critter *egg = &gPlayerParty[1];
    EXPECT_EQ(Get(egg, CRITTER_FIELD_SPECIES), kParentA);
    EXPECT_TRUE(Get(egg, CRITTER_FIELD_IS_EGG));
    EXPECT_EQ(Get(egg, CRITTER_FIELD_PERSONALITY), ((u32)draws[0] << 16) | 0x2345);
    // Both parents belong to another trainer, so this shows that the owner isn't inherited from
    // them.
    EXPECT_EQ(Get(egg, CRITTER_FIELD_OT_ID), kOtId);   // the player
    EXPECT_EQ(Get(egg, CRITTER_FIELD_FRIENDSHIP), kEggCycles);
    EXPECT_EQ(Get(egg, CRITTER_FIELD_CRITTERBALL), CRITTER_STANDARD_BALL);
    EXPECT_EQ(Get(egg, CRITTER_FIELD_MET_LEVEL), 0u);
    EXPECT_EQ(Get(egg, CRITTER_FIELD_LANGUAGE), CRITTER_LANGUAGE_SHORT_NAME);
    EXPECT_EQ(Get(egg, CRITTER_FIELD_LEVEL), EGG_HATCH_LEVEL);
    EXPECT_EQ(egg->box.nickname[0], orvane_test::GameChar('E'));
    EXPECT_EQ(egg->box.nickname[3], EOS);
    // Clearing the wait is what prevents the same egg from being collected twice.
    EXPECT_EQ(Daycare().offspringPersonality, 0);
    EXPECT_EQ(Daycare().stepCounter, 0);
}

TEST_F(Breeding, AFullPartyLeavesTheEggWaiting)
{
    FillPair(MakeCritter(kMixed, 10, kFemale), MakeCritter(kMixed, 10, kMale));
    Daycare().offspringPersonality = 0x2345;
    Daycare().stepCounter = 77;
    // Levels 5 to 10 make the six creatures differ, so a replaced or moved one changes the bytes.
    for (u8 i = 0; i < PARTY_SIZE; i++)
        gPlayerParty[i] = MakeCritter(kMaleOnly, (u8)(5 + i));
    // The array was written directly, so the stored count has to be brought up to 6 before the
    // special runs.
    CalculatePlayerPartyCount();
    std::vector<u8> before((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty));
    u32 rng = gRngValue;
    gSpecials[kGiveEgg]();
    EXPECT_EQ(memcmp(before.data(), gPlayerParty, sizeof(gPlayerParty)), 0);
    EXPECT_EQ(Daycare().offspringPersonality, 0x2345);
    EXPECT_EQ(Daycare().stepCounter, 77);
    EXPECT_EQ(gRngValue, rng);
}

TEST_F(Breeding, RejectingDropsTheWaitingEgg)
{
    Daycare().offspringPersonality = 0x2345;
    Daycare().stepCounter = 77;
    gSpecials[kReject]();
    EXPECT_FALSE(IsEggPending(&Daycare()));
    EXPECT_EQ(Daycare().stepCounter, 0);
}

TEST_F(Breeding, TheMaleFormOfTheWaitSetsBit15)
{
    SeedRng(5);
    std::vector<u16> draws = Draws(5, 1);
    TriggerPendingDaycareMaleEgg();
    // Setting bit 15 keeps the value nonzero whatever was drawn, and makes a split line give its
    // second species, as 0x8001 does for kSplitMiddle.
    EXPECT_EQ(Daycare().offspringPersonality, draws[0] | 0x8000);
    EXPECT_TRUE(FlagGet(FLAG_PENDING_DAYCARE_EGG));
}

// --- Individual values ---

void SetIVs(Critter *critter, u8 first)
{
    // Individual values have 5 bits, so first may be at most 26 for the sixth stat to stay within
    // 31.
    for (u8 stat = 0; stat < NUM_STATS; stat++)
        Set(critter, CRITTER_FIELD_HP_IV + stat, first + stat);
}

TEST_F(Breeding, InheritIVsPicksThreeStatsAndTheirParentsInDrawOrder)
{
    Critter a = MakeCritter(kMixed, 10, kFemale);
    Critter b = MakeCritter(kMixed, 10, kMale);
    // Slot 0 holds 10 to 15, slot 1 20 to 25 and the egg 0 to 5, so a value tells both its stat
    // and where it came from.
    SetIVs(&a, 10);
    SetIVs(&b, 20);
    FillPair(a, b);
    for (u16 seed : {1, 2, 3, 1234, 0xBEEF})
    {
        SCOPED_TRACE(seed);
        Critter egg = MakeCritter(kMixed, 5);
        SetIVs(&egg, 0);
        // Three draws pick stats, three pick parents, and the seventh shows that the generator
        // stopped right after them.
        std::vector<u16> draws = Draws(seed, 7);
        SeedRng(seed);
        InheritIVs(&egg, &Daycare());
        EXPECT_EQ(Random(), draws[6]);   // six draws taken

        std::vector<u8> left = {0, 1, 2, 3, 4, 5};
        u8 expected[NUM_STATS] = {0, 1, 2, 3, 4, 5};
        for (int i = 0; i < EGG_INHERITED_IV_COUNT; i++)
        {
            // The divisor shrinks 6, 5, 4 with the list, so a stat can't be picked twice. If the
            // first draw gives index 2, stat 2 goes and index 2 next means stat 3.
            size_t index = draws[i] % (NUM_STATS - i);
            u8 stat = left[index];
            left.erase(left.begin() + (long)index);
            expected[stat] = (u8)((draws[3 + i] & 1) ? 20 + stat : 10 + stat);
        }
        for (u8 stat = 0; stat < NUM_STATS; stat++)
            EXPECT_EQ(Get(&egg, CRITTER_FIELD_HP_IV + stat), expected[stat]) << "stat " << (int)stat;
    }
}

TEST_F(Breeding, RemovingAnIndexPacksTheRestInOrder)
{
    u8 list[NUM_STATS] = {0, 1, 2, 3, 4, 5};
    RemoveIVIndexFromList(list, 2);
    // Each removal leaves one entry fewer in use, so 5 and then 4 are compared; what remains
    // beyond them isn't specified here.
    EXPECT_EQ(std::vector<u8>(list, list + 5), (std::vector<u8>{0, 1, 3, 4, 5}));
    RemoveIVIndexFromList(list, 0);
    EXPECT_EQ(std::vector<u8>(list, list + 4), (std::vector<u8>{1, 3, 4, 5}));
}

// --- Moves ---

TEST_F(Breeding, TheMoveSetTakesFatherEggMovesMachineMovesAndSharedLevelUpMoves)
{
    struct Case
    {
        const char *what;
        std::initializer_list<u16> father, mother;
        std::vector<u16> egg;
    };
    // Moves go in by stages: egg moves, machine moves, then shared level-up moves. A full set
    // drops its oldest, so four egg moves turn 60, 61 into those four alone.
    const Case cases[] = {
        // Starts with 60, 61; 100 and 101 are egg moves; 110 is the machine's
        // (pushing 60 out); 62 is shared and in the learnset (pushing 61 out).
        {"all three kinds", {kEggMove1, kMachineMove, kLevelUpMove, kEggMove2}, {kLevelUpMove, 5, 6, 7}, {kEggMove1, kEggMove2, kMachineMove, kLevelUpMove}},
        {"four egg moves push the oldest out", {kEggMove1, kEggMove2, kEggMove3, kEggMove4}, {1, 2, 3, 4}, {kEggMove1, kEggMove2, kEggMove3, kEggMove4}},
        {"the egg moves stop at the father's first empty slot", {kEggMove1, 0, kEggMove2}, {}, {60, 61, kEggMove1, 0}},
        {"shared moves not in the learnset give nothing", {5, 6}, {6, 5}, {60, 61, 0, 0}},
        // Sixteen equal pairs: the shared list keeps four, the move is given once.
        {"repeated moves", {kLevelUpMove, kLevelUpMove, kLevelUpMove, kLevelUpMove}, {kLevelUpMove, kLevelUpMove, kLevelUpMove, kLevelUpMove}, {60, 61, kLevelUpMove, 0}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Critter egg;
        CreateCritter(&egg, kEggMover, EGG_HATCH_LEVEL, CRITTER_RANDOM_IVS, TRUE, 0, OT_ID_PLAYER_ID, 0);
        // The expected lists start from these two level-up moves, so there is no point in going on
        // without them.
        ASSERT_EQ(Moves(&egg), (std::vector<u16>{60, 61, 0, 0}));
        Critter father = MakeCritter(kMixed, 10, kMale);
        Critter mother = MakeCritter(kMixed, 10, kFemale);
        u8 slot = 0;
        // A list shorter than four leaves the later slots as MakeCritter made them, while a 0 in a
        // list writes an empty slot in the middle.
        for (u16 move : c.father)
            SetCritterMoveSlot(&father, move, slot++);
        slot = 0;
        for (u16 move : c.mother)
            SetCritterMoveSlot(&mother, move, slot++);
        BuildEggMoveset(&egg, &father.box, &mother.box);
        EXPECT_EQ(Moves(&egg), c.egg);
    }
}

TEST_F(Breeding, EggMovesAreReadFromTheSpeciesBlockWithinTheTable)
{
    u16 moves[EGG_MOVES_ARRAY_COUNT] = {};
    Critter critter = MakeCritter(kMixed, 5);
    EXPECT_EQ(GetEggMoves(&critter, moves), 1);
    EXPECT_EQ(moves[0], 90);
    Critter none = MakeCritter(kMaleOnly, 5);   // no block: reading starts at a marker
    EXPECT_EQ(GetEggMoves(&none, moves), 0);
    // A block at the very end of the table stops at its end.
    gEggMoves[EGG_MOVES_COUNT - 2] = EGG_MOVES_SPECIES_OFFSET + kMaleOnly;
    // No marker follows this last entry, so the reader has to stop at the size of the table to
    // return just one move.
    gEggMoves[EGG_MOVES_COUNT - 1] = 55;
    EXPECT_EQ(GetEggMoves(&none, moves), 1);
    EXPECT_EQ(moves[0], 55);
}

TEST_F(Breeding, TheUniversalPartnerWithAMaleGivesTheMalesLineAndMoves)
{
    // The male's line starts at kMixed, whose one egg move (90) the male
    // knows; the partner's move is not an egg move of that line.
    Critter partner = MakeCritter(kUniversal, 10);
    // This would be an egg move for kEggMover. The partner takes the mother's role here, so it
    // must not reach the egg.
    SetMoves(&partner, {kEggMove1});
    Critter male = MakeCritter(kEvolvesFromMixed, 10, kMale);
    SetMoves(&male, {90});
    FillPair(partner, male);
    Daycare().offspringPersonality = 1;
    SetParty({});
    gSpecials[kGiveEgg]();
    ASSERT_EQ(gPlayerPartyCount, 1);
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), kMixed);
    // The single move is the father's 90. kMixed brings no level-up moves at the hatching level,
    // so the rest stays empty.
    EXPECT_EQ(Moves(&gPlayerParty[0]), (std::vector<u16>{90, 0, 0, 0}));
}

// --- Gift eggs and hatching ---

TEST_F(Breeding, AGiftEggIsAFreshEggWithTheGiftMark)
{
    for (bool gift : {true, false})
    {
        SCOPED_TRACE(gift);
        Critter egg;
        CreateEgg(&egg, kEggMover, gift);
        EXPECT_TRUE(Get(&egg, CRITTER_FIELD_IS_EGG));
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_SPECIES), kEggMover);
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_LEVEL), EGG_HATCH_LEVEL);
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_FRIENDSHIP), kEggCycles);
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_CRITTERBALL), CRITTER_STANDARD_BALL);
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_MET_LEVEL), 0u);
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_LANGUAGE), CRITTER_LANGUAGE_SHORT_NAME);
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_OT_ID), kOtId);
        // The met location is where the two kinds of egg differ; the other checks hold for both.
        EXPECT_EQ(Get(&egg, CRITTER_FIELD_MET_LOCATION),
                  gift ? (u32)EGG_GIFT_MET_LOCATION : (u32)GetCurrentRegionMapSectionId());
        EXPECT_EQ(Moves(&egg), (std::vector<u16>{60, 61, 0, 0}));   // its own level-5 moves only
    }
}

TEST_F(Breeding, HatchingKeepsPersonalityIVsAndMovesAndMakesItThePlayers)
{
    const u32 personality = 0xABCD1234;
    Critter egg = MakeCritter(kEggMover, 5, personality, kOtherOtId);
    Set(&egg, CRITTER_FIELD_IS_EGG, 1);
    Set(&egg, CRITTER_FIELD_FRIENDSHIP, 0);
    // Gives 3, 7, 11, 15, 19 and 23, all different and below 32, so two swapped stats would be
    // noticed.
    for (u8 stat = 0; stat < NUM_STATS; stat++)
        Set(&egg, CRITTER_FIELD_HP_IV + stat, 3 + 4 * stat);
    SetMoves(&egg, {kEggMove1, kLevelUpMove});
    // An emptied move shows that hatching refills PP from the move table.
    Set(&egg, CRITTER_FIELD_PP1, 0);
    Set(&egg, CRITTER_FIELD_HELD_ITEM, 20);
    Set(&egg, CRITTER_FIELD_MARKINGS, 5);
    // These values fall into two groups: markings, met game, critterpox and the encounter mark
    // must survive hatching, while held item, HP effort and met location must be reset.
    Set(&egg, CRITTER_FIELD_MET_GAME, 3);
    Set(&egg, CRITTER_FIELD_CRITTERPOX, 0x21);
    Set(&egg, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, 1);
    Set(&egg, CRITTER_FIELD_HP_EV, 50);
    Set(&egg, CRITTER_FIELD_MET_LOCATION, critter_world::kMetElsewhere);
    u8 otherName[CRITTER_OT_NAME_LENGTH + 1];
    SetText(otherName, sizeof(otherName), Name("ZED"));
    SetCritterData(&egg, CRITTER_FIELD_OT_NAME, otherName);
    SetParty({MakeCritter(kMixed, 10), MakeCritter(kMixed, 10), egg});
    ASSERT_FALSE(GetSetCritterdexFlag(kEggMover, FLAG_GET_CAUGHT));

    // 6 is one past the last party slot.
    gSpecialVar_0x8004 = 6;   // no party slot: nothing happens
    gSpecials[kHatch]();
    EXPECT_TRUE(Get(&gPlayerParty[2], CRITTER_FIELD_IS_EGG));

    gSpecialVar_0x8004 = 2;
    gSpecials[kHatch]();
    Critter *hatched = &gPlayerParty[2];
    EXPECT_FALSE(Get(hatched, CRITTER_FIELD_IS_EGG));
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_SPECIES), kEggMover);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_PERSONALITY), personality);
    for (u8 stat = 0; stat < NUM_STATS; stat++)
        EXPECT_EQ(Get(hatched, CRITTER_FIELD_HP_IV + stat), 3u + 4 * stat);
    EXPECT_EQ(Moves(hatched), (std::vector<u16>{kEggMove1, kLevelUpMove, 0, 0}));
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_PP1), GetBattleMove(kEggMove1)->pp);
    // Before hatching this field counted egg cycles and stood at 0, so it must be given a real
    // friendship value.
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_FRIENDSHIP), (u32)EGG_HATCH_FRIENDSHIP);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_OT_ID), kOtId);
    u8 otName[CRITTER_OT_NAME_LENGTH + 1];
    GetCritterData3(hatched, CRITTER_FIELD_OT_NAME, otName);
    EXPECT_EQ(TextOf(otName), TextOf(gSaveBlock2Ptr->playerName));
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_LANGUAGE), gGameLanguage);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_MARKINGS), 5u);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_MET_GAME), 3u);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_CRITTERPOX), 0x21u);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER), 1u);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_HELD_ITEM), ITEM_NONE);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_HP_EV), 0u);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_CRITTERBALL), CRITTER_STANDARD_BALL);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_MET_LEVEL), 0u);
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_MET_LOCATION), (u32)GetCurrentRegionMapSectionId());
    EXPECT_EQ(Get(hatched, CRITTER_FIELD_LEVEL), EGG_HATCH_LEVEL);
    EXPECT_GT(hatched->maxHP, 0);
    // The hatched creature comes out with its stats worked out and full HP.
    EXPECT_EQ(hatched->hp, hatched->maxHP);
    u8 nickname[32];
    GetCritterData3(hatched, CRITTER_FIELD_NICKNAME, nickname);
    EXPECT_EQ(TextOf(nickname), TextOf(gSpeciesNames[kEggMover]));
    // The species name is also left here as a result of the call.
    EXPECT_EQ(TextOf(gStringVar1), TextOf(gSpeciesNames[kEggMover]));
    EXPECT_TRUE(GetSetCritterdexFlag(kEggMover, FLAG_GET_SEEN));
    EXPECT_TRUE(GetSetCritterdexFlag(kEggMover, FLAG_GET_CAUGHT));
}

}   // namespace
