// Stats, experience and levels: the stat formula against hand-computed
// values, the hit-point carry-over rules, the level-up step and its
// threshold, the form-changing species' stats and when pictures ignore them.
#include <gtest/gtest.h>

#include "critter_world.h"

using namespace critter_world;

namespace {

// Tests here leave battle flags, gMain.inBattle and party slots changed. The party-level test
// expects an empty party at its start, so SetUp has to reset all of this each time.
class CritterStats : public testing::Test
{
protected:
    void SetUp() override { Install(); }
};

struct StatCase
{
    const char *name;
    u8 level;
    u8 iv;
    u8 ev;
    u32 nature;
    // Speed comes before the two special stats, the same order as the ids counted up from
    // CRITTER_FIELD_ATTACK, so one loop can walk both.
    u16 expected[6];   // max hp, attack, defense, speed, sp. attack, sp. defense
};

// Base stats 50/60/50/40/70/55, worked out by hand.
const StatCase kStatCases[] = {
    {"level 50 neutral", 50, 31, 0, kNatureNeutral, {125, 80, 70, 60, 90, 75}},
    {"attack nature", 50, 31, 0, kNatureAttack, {125, 88, 63, 60, 90, 75}},
    {"sp. attack nature", 50, 31, 0, kNatureSpAttack, {125, 80, 70, 54, 99, 75}},
    {"level 100 with effort", 100, 31, 252, kNatureNeutral, {304, 219, 199, 179, 239, 209}},
    {"level 1, factor truncates", 1, 0, 0, kNatureAttack, {12, 6, 5, 5, 6, 6}},
};

// Level 50, IV 31: max hp is (2 * 50 + 31) * 50 / 100 = 65, plus 50 + 10, so 125. Attack is (2 *
// 60 + 31) * 50 / 100 = 75, plus 5, so 80, and a raising nature makes it 88. An effort value
// counts a quarter: 252 adds 63, so attack at level 100 is 120 + 31 + 63 + 5 = 219. Each division
// truncates.
TEST_F(CritterStats, TheFormulaGivesTheHandComputedValues)
{
    for (const StatCase &c : kStatCases)
    {
        SCOPED_TRACE(c.name);
        Critter critter = MakeCritter(kPlain, c.level, c.nature, c.iv);
        for (s32 field = CRITTER_FIELD_HP_EV; field <= CRITTER_FIELD_SP_DEFENSE_EV; field++)
            Set(&critter, field, c.ev);
        // Zero in both marks a record whose stats were not worked out yet, and only then is hp
        // filled up to the new maximum. With an old maximum left in place, hp 0 would count as
        // fainted.
        Set(&critter, CRITTER_FIELD_HP, 0);
        Set(&critter, CRITTER_FIELD_MAX_HP, 0);
        CalculateCritterStats(&critter);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_LEVEL), c.level);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_MAX_HP), c.expected[0]);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_HP), c.expected[0]);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(Get(&critter, CRITTER_FIELD_ATTACK + i), c.expected[i + 1]) << "stat " << i + 1;
    }
}

// 9 * 110 / 100 is 9.9 and stays 9, while 9 * 90 / 100 is 8.1 and falls to 8, so a small stat can
// lose from a nature without being able to gain.
TEST_F(CritterStats, TheNatureFactorTruncatesAndIgnoresIndexesOutsideOneToFive)
{
    EXPECT_EQ(ModifyStatByNature(kNatureAttack, 100, 1), 110);
    EXPECT_EQ(ModifyStatByNature(kNatureAttack, 9, 1), 9);
    EXPECT_EQ(ModifyStatByNature(kNatureAttack, 100, 2), 90);
    EXPECT_EQ(ModifyStatByNature(kNatureAttack, 9, 2), 8);
    EXPECT_EQ(ModifyStatByNature(kNatureAttack, 100, 0), 100);
    EXPECT_EQ(ModifyStatByNature(kNatureAttack, 100, 6), 100);
    EXPECT_EQ(ModifyStatByNature(kNatureNeutral, 100, 1), 100);
}

// The effort value adds 80 / 4 = 20, so the maximum is (131 + 20) * 50 / 100 + 60 = 135. The rise
// of 10 is added to the current 100 and also left in gBattleScripting.levelUpHP.
TEST_F(CritterStats, HitPointsCarryOverByTheRiseOfTheMaximum)
{
    // Level 50: maximum 125. An hp effort value of 80 raises it to 135.
    Critter critter = MakeCritter(kPlain, 50);
    Set(&critter, CRITTER_FIELD_HP, 100);
    Set(&critter, CRITTER_FIELD_HP_EV, 80);
    CalculateCritterStats(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_MAX_HP), 135u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HP), 110u);
    EXPECT_EQ(gBattleScripting.levelUpHP, 10);

    // No rise reports 1 for the level-up box.
    CalculateCritterStats(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HP), 110u);
    EXPECT_EQ(gBattleScripting.levelUpHP, 1);

    // A lower maximum never brings a living creature below 1.
    Set(&critter, CRITTER_FIELD_HP, 1);
    // The stored maximum of 300 falls back to 135. Adding that change of -165 to hp 1 would go far
    // below zero, so the result is held at 1.
    Set(&critter, CRITTER_FIELD_MAX_HP, 300);
    CalculateCritterStats(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HP), 1u);

    // A fainted creature stays fainted.
    Set(&critter, CRITTER_FIELD_HP, 0);
    // The level is derived from experience, so writing 60 cubed is enough to reach level 60. The
    // old maximum is not 0 here, which separates a fainted creature from a new one.
    Set(&critter, CRITTER_FIELD_EXPERIENCE, 60 * 60 * 60);
    CalculateCritterStats(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_LEVEL), 60u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HP), 0u);
    EXPECT_GT(Get(&critter, CRITTER_FIELD_MAX_HP), 135u);
}

// The first two cases differ only in the old maximum: 0/0 is a new record and gets its one point,
// 0/1 has fainted and stays at 0.
TEST_F(CritterStats, TheOneHitPointSpeciesAlwaysHasAMaximumOfOne)
{
    struct
    {
        u16 hp, maxHP, expectedHP;
    } cases[] = {{0, 0, 1}, {0, 1, 0}, {1, 1, 1}, {40, 40, 1}};
    for (auto c : cases)
    {
        Critter critter = MakeCritter(SPECIES_HUSKER, 50);
        Set(&critter, CRITTER_FIELD_HP, c.hp);
        Set(&critter, CRITTER_FIELD_MAX_HP, c.maxHP);
        CalculateCritterStats(&critter);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_MAX_HP), 1u) << c.hp << "/" << c.maxHP;
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_HP), c.expectedHP) << c.hp << "/" << c.maxHP;
    }
}

// A level is reached when experience equals its cube: 124 is still level 4 and 125 is level 5.
// With 0 not even level 1's threshold of 1 is met, so the answer is 0. Past 1000000 it stays at
// 100.
TEST_F(CritterStats, LevelFromExperienceReachesTheLevelAtItsThreshold)
{
    Critter critter = MakeCritter(kPlain, 5);
    struct
    {
        u32 experience;
        u8 level;
    } cases[] = {{0, 0}, {1, 1}, {124, 4}, {125, 5}, {215, 5}, {216, 6}, {999999, 99}, {1000000, 100}, {5000000, 100}};
    for (auto c : cases)
    {
        Set(&critter, CRITTER_FIELD_EXPERIENCE, c.experience);
        EXPECT_EQ(GetLevelFromCritterExp(&critter), c.level) << c.experience;
        EXPECT_EQ(GetLevelFromBoxCritterExp(&critter.box), c.level) << c.experience;
    }
    // The stat calculation only reports level 100; it does not clamp.
    Set(&critter, CRITTER_FIELD_EXPERIENCE, 5000000);
    CalculateCritterStats(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_LEVEL), 100u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_EXPERIENCE), 5000000u);
}

// The step starts from the stored level, not from one derived from experience. 216 equals level
// 6's threshold and is refused here, although the derivation above already calls it level 6.
TEST_F(CritterStats, TheLevelUpStepNeedsMoreThanTheThresholdAndClampsAtTheTop)
{
    struct
    {
        u8 level;
        u32 experience;
        bool8 stepped;
        u8 levelAfter;
        u32 experienceAfter;
    } cases[] = {
        {5, 216, FALSE, 5, 216},               // equal to level 6: no step
        {5, 217, TRUE, 6, 217},                // above it: one step
        {5, 1000, TRUE, 6, 1000},              // far above: still one step per call
        {99, 2000000, TRUE, 100, 1000000},     // reaching 100 clamps
        {100, 2000000, FALSE, 100, 1000000},   // at 100: clamp, no step
        {100, 1000000, FALSE, 100, 1000000},
    };
    for (auto c : cases)
    {
        Critter critter = MakeCritter(kPlain, 5);
        Set(&critter, CRITTER_FIELD_LEVEL, c.level);
        Set(&critter, CRITTER_FIELD_EXPERIENCE, c.experience);
        EXPECT_EQ(TryIncrementCritterLevel(&critter), c.stepped) << (int)c.level << " " << c.experience;
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_LEVEL), c.levelAfter);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_EXPERIENCE), c.experienceAfter);
    }
}

// The setter writes nothing but the clamped value. 1000000 is exactly level 100's threshold, so
// the old 125 stays; 1000001 is above it and becomes 1000000.
TEST_F(CritterStats, ExperienceIsClampedOnlyAboveTheTop)
{
    Critter critter = MakeCritter(kPlain, 5);
    SetCritterExpWithMaxLevelCheck(&critter, kPlain, 0, 1000000);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_EXPERIENCE), 125u);   // nothing written
    SetCritterExpWithMaxLevelCheck(&critter, kPlain, 0, 1000001);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_EXPERIENCE), 1000000u);
}

TEST_F(CritterStats, TheFormSpeciesReadsItsFormStatsUnlessTheBattleTurnsThemOff)
{
    // Form bases 110..150 for attack..sp. defense, level 50, IV 31.
    Critter critter = MakeCritter(SPECIES_QUADRIX, 50, kNatureAttack);
    // Attack is (2 * 110 + 31) * 50 / 100 + 5 = 130, raised to 143. Defense is 140 before the
    // nature lowers it to 126.
    const u16 form[5] = {143, 126, 150, 160, 170};
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(GetQuadrixStat(&critter, (u8)(i + 1)), form[i]);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_ATTACK + i), form[i]);
    }
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_RAW_ATTACK), 88u);   // the stored, species-based stat
    EXPECT_EQ(GetQuadrixStat(&critter, 0), 0);
    EXPECT_EQ(GetQuadrixStat(&critter, 6), 0);

    // With this flag the form lookup answers 0, and reading the attack field falls back to the
    // stored 88.
    gBattleTypeFlags = BATTLE_TYPE_LINK_IN_BATTLE;
    EXPECT_EQ(GetQuadrixStat(&critter, 1), 0);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_ATTACK), 88u);
    // Cleared so that the checks below run with form stats turned on again.
    gBattleTypeFlags = 0;

    Critter plain = MakeCritter(kPlain, 50);
    EXPECT_EQ(GetQuadrixStat(&plain, 1), 0);

    gPlayerParty[0] = plain;
    gPlayerParty[2] = critter;
    // Writes the form values over the stored stats, so the raw ids now give them too. The empty
    // slot 1 does not stop the walk, and the other species keeps its 80.
    SetQuadrixStats();
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(Get(&gPlayerParty[2], CRITTER_FIELD_RAW_ATTACK + i), form[i]);
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_RAW_ATTACK), 80u);
}

// Cases 0 and 6 give FALSE, 2 and 4 give TRUE even outside battle. Cases 1 and 3 need a multi
// battle and a battler other than the local player's 2. Case 5 needs a battle: in a multi battle
// it compares with the player's battler as well, otherwise odd battlers give TRUE and even ones
// FALSE.
TEST_F(CritterStats, PicturesIgnoreTheFormByCase)
{
    gLinkPlayers[0].id = 2;   // the local player commands battler 2
    struct
    {
        u8 caseId;
        u32 flags;
        bool inBattle;
        u8 battler;
        bool8 expected;
    } cases[] = {
        {0, BATTLE_TYPE_MULTI, true, 1, FALSE},
        {1, BATTLE_TYPE_MULTI, true, 1, TRUE},
        {1, BATTLE_TYPE_MULTI, true, 2, FALSE},
        {1, BATTLE_TYPE_MULTI, false, 1, FALSE},
        {1, 0, true, 1, FALSE},
        {2, 0, false, 0, TRUE},
        {4, 0, false, 0, TRUE},
        {3, BATTLE_TYPE_MULTI, true, 1, TRUE},
        {3, BATTLE_TYPE_MULTI, true, 5, TRUE},
        {3, BATTLE_TYPE_MULTI, true, 2, FALSE},
        {3, 0, true, 1, FALSE},
        {5, BATTLE_TYPE_LINK, false, 1, FALSE},
        {5, BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI, true, 2, FALSE},
        {5, BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI, true, 0, TRUE},
        {5, BATTLE_TYPE_LINK, true, 1, TRUE},
        {5, BATTLE_TYPE_LINK, true, 2, FALSE},
        {5, 0, false, 1, FALSE},
        {5, 0, true, 3, TRUE},
        {5, 0, true, 0, FALSE},
        {6, BATTLE_TYPE_MULTI, true, 1, FALSE},
    };
    for (auto c : cases)
    {
        gBattleTypeFlags = c.flags;
        gMain.inBattle = c.inBattle;
        EXPECT_EQ(ShouldIgnoreQuadrixForm(c.caseId, c.battler), c.expected)
            << "case " << (int)c.caseId << " flags " << c.flags << " battle " << c.inBattle << " battler "
            << (int)c.battler;
    }
}

// The egg has the highest level, 30, and sits behind empty slots. The walk has to pass both to
// reach 12 in the last slot. An empty party gives 1, not 0.
TEST_F(CritterStats, TheHighestPartyLevelSkipsEmptySlotsAndEggs)
{
    EXPECT_EQ(GetPlayerPartyHighestLevel(), 1);
    gPlayerParty[1] = MakeCritter(kPlain, 5);
    gPlayerParty[3] = MakeCritter(kPlain, 30);
    Set(&gPlayerParty[3], CRITTER_FIELD_IS_EGG, 1);
    gPlayerParty[5] = MakeCritter(kPlain, 12);
    EXPECT_EQ(GetPlayerPartyHighestLevel(), 12);
}

}   // namespace
