// Tests of wild encounters on the field world's maps A and B: the rate test
// and its modifiers, the step cooldown, slots and levels, repel, the header
// lookup with its variants, locks and damaged tables, the other edition's
// tables, the letter-form species and the creature index's area markers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "area_marker_support.h"
#include "battle/battle_setup.h"
#include "battle_start_probe.h"
#include "critter_world.h"
#include "field_world.h"
#include "online.h"
#include "online_server.h"
#include "overworld/player_avatar.h"
#include "overworld/overworld.h"
#include "overworld/roamer.h"
#include "overworld/wild_encounter.h"
#include "pc_net.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "temp_dir.h"
#include "script/script.h"
#include "system/random.h"
#include "wild_world.h"
#include "field_call_trace.h"
#include "pc_asset.h"

namespace {

// Both generators step as state * kLcgMul + increment modulo 2^32 and answer with the upper half
// of the new state. They differ only in the increment: 24691 for Random(), 12345 for the encounter
// generator.
constexpr u32 kLcgMul = 1103515245u;

// The multiplicative inverse of the generators' multiplier modulo 2^32.
u32 InverseMul()
{
    // An odd number times itself is 1 modulo 8, so the multiplier is its own inverse in the lowest
    // three bits. That makes it a valid first guess.
    u32 x = kLcgMul;
    // Each round doubles the number of correct low bits: 3, 6, 12, 24, 48. The loop thus covers
    // all 32 bits with a round to spare, and the unsigned arithmetic wraps as the modulus needs.
    for (int i = 0; i < 5; i++)
        x *= 2 - kLcgMul * x;
    return x;
}

// The state before the one whose upper half is `value`.
u32 StateBefore(u16 value, u32 increment)
{
    // This undoes just the addition: the result is still multiplied by kLcgMul, and both callers
    // finish the step back with InverseMul(). The target state has a zero lower half, so the draws
    // that follow the planted one are fixed by `value` too.
    return ((u32)value << 16) - increment;
}

// The next Random() answers `value`.
void SetNextRandom(u16 value)
{
    // The planted value holds for one draw. Code that draws several times gets `value` first and
    // then the ordinary sequence, so a test has to plant again right before the draw it wants to
    // steer.
    gRngValue = (StateBefore(value, 24691)) * InverseMul();
}

// The next encounter generator step answers `value`.
void SetNextEncounterRoll(u16 value)
{
    // This state is separate from gRngValue: planting a rate roll here leaves Random() alone, so a
    // test can set both for one call.
    sWildEncounterData.rngState = StateBefore(value, 12345) * InverseMul();
}

using battle_start_probe::BattleStartTasks;
using field_call_trace::gCalls;
using field_call_trace::Record;

// Tile attributes: encounter type and behaviour.
u32 Tile(u8 encounterType, u16 behavior)
{
    // The type sits from bit 24 up and the behaviour in the low bits, so Tile(1, 2) is 0x01000002.
    return (u32)encounterType << 24 | behavior;
}

// The tests write these ids into the first ability of the lead's species, an entry they cast to
// u8, so the values must fit in a byte.
constexpr u16 kAbilityHalves = 1;
constexpr u16 kAbilityDoubles = 35;

// Shared ground for the tests: the player stands on map A (group 0, map 0, row 0 of the header
// table), offline, with one plain level 10 creature and no battle begun. Tests change globals
// freely, and SetUp puts back those that the encounter code depends on.
class WildEncounter : public testing::Test
{
protected:
    void SetUp() override
    {
        // The worlds are installed before anything else because the lines below write into the
        // save block and build a creature from their data.
        critter_world::Install();
        field_world::InstallFieldWorld();
        wild_world::InstallWildWorld();
        gSaveBlock1Ptr->location.mapGroup = 0;
        gSaveBlock1Ptr->location.mapNum = 0;
        sWildEncounterData = WildEncounterData{};
        // One test switches encounters off; without this line the tests run after it would start
        // with them off.
        sWildEncountersDisabled = FALSE;
        gPlayerAvatar = PlayerAvatar{};
        gQuestLogState = 0;
        // Leaves the tests offline at the start, where CrossVersionInfo returns the map's own
        // table. TearDown does the same for tests that joined a server.
        PcNetShutdown();
        wild_world::SetStarterSpecies(0);
        SetLead(critter_world::kPlain, 10);
        gCalls.clear();
        gFieldCallTrace = Record;
        ResetTasks();
        // Starting a wild battle locks the controls, so a lock left by an earlier test is lifted
        // here.
        UnlockPlayerFieldControls();
    }

    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        PcNetShutdown();
    }

    static void SetLead(u16 species, u8 level)
    {
        // The whole party is wiped, so an egg mark or a held item must be set after this call; one
        // set before it is lost.
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = critter_world::MakeCritter(species, level);
        gPlayerPartyCount = 1;
    }

    static const WildCritterInfo *LandA()
    {
        // This is gWildCritterInfos[0], the entry some tests change directly to alter map A's land
        // table.
        return wild_world::InfoOf(gWildCritterHeaders[0].landCrittersInfo);
    }

    static u16 EnemySpecies()
    {
        // The value stays from the last generated creature until the enemy party is written again.
        // A test that expects no creature has to clear the party first.
        return (u16)GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    }
};

// --- The rate test ---

TEST_F(WildEncounter, RateTestPassesBelowTheModifiedRateAndNeverAbove1600)
{
    // The threshold is the first roll that fails. A rate counts 16 times: 20 gives 320, and the
    // other rows change that number.
    struct Case
    {
        const char *name;
        u32 rate;
        bool raisingFlute, loweringFlute, cleanseTag, bike, egg, ignoreAbility;
        u16 ability;
        u16 buff;
        u32 threshold;   // worked out by hand
    };
    // Worked through, "all at once" is 320, 256 on the bike, 384 with the raising flute, 256 with
    // the tag and 512 with the doubling ability. A boost of 400 adds 32. The tag alone gives 213,
    // as the fraction is dropped, and rate 150 would give 2400 but stops at 1600.
    const Case cases[] = {
        {"plain", 20, false, false, false, false, false, false, 0, 0, 320},
        {"bike", 20, false, false, false, true, false, false, 0, 0, 256},
        {"buff", 20, false, false, false, false, false, false, 0, 400, 352},
        {"raising flute", 20, true, false, false, false, false, false, 0, 0, 480},
        {"lowering flute", 20, false, true, false, false, false, false, 0, 0, 160},
        {"both flutes: raising wins", 20, true, true, false, false, false, false, 0, 0, 480},
        {"cleanse tag", 20, false, false, true, false, false, false, 0, 0, 213},
        {"ability halves", 20, false, false, false, false, false, false, kAbilityHalves, 0, 160},
        {"ability doubles", 20, false, false, false, false, false, false, kAbilityDoubles, 0, 640},
        {"ability ignored", 20, false, false, false, false, false, true, kAbilityDoubles, 0, 320},
        {"egg lead", 20, false, false, false, false, true, false, kAbilityDoubles, 0, 320},
        {"all at once", 20, true, false, true, true, false, false, kAbilityDoubles, 0, 512},
        {"clamped", 150, false, false, false, false, false, false, 0, 0, 1600},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both flute flags are cleared first, since a flag set by the previous case would
        // otherwise carry over into this one.
        FlagClear(0x803);
        FlagClear(0x804);
        if (c.raisingFlute)
            FlagSet(0x803);
        if (c.loweringFlute)
            FlagSet(0x804);
        gPlayerAvatar.flags = c.bike ? 0x02 : 0;
        // The ability goes into the species before the lead is made from that species. An egg lead
        // ignores it: the row with the doubling ability still expects 320.
        gSpeciesInfo[critter_world::kPlain].abilities[0] = (u8)c.ability;
        SetLead(critter_world::kPlain, 10);
        critter_world::Set(&gPlayerParty[0], CRITTER_FIELD_IS_EGG, c.egg ? 1 : 0);
        critter_world::Set(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, c.cleanseTag ? 190 : 0);
        // The cooldown check reads the lead's item and ability.
        HandleWildEncounterCooldown(Tile(TILE_ENCOUNTER_LAND, 0));
        sWildEncounterData.encounterRateBuff = c.buff;
        if (c.threshold < 1600)
        {
            // The two rolls on either side of the threshold pin it exactly: for the plain case 319
            // passes and 320 fails, so the comparison is a strict "less than".
            SetNextEncounterRoll((u16)(c.threshold - 1));
            EXPECT_TRUE(DoWildEncounterRateTest(c.rate, c.ignoreAbility));
            SetNextEncounterRoll((u16)c.threshold);
            EXPECT_FALSE(DoWildEncounterRateTest(c.rate, c.ignoreAbility));
        }
        else
        {
            // At the cap there is no failing side to test, so the highest roll used in these
            // tests, 1599, has to pass.
            SetNextEncounterRoll(1599);
            EXPECT_TRUE(DoWildEncounterRateTest(c.rate, c.ignoreAbility));
        }
    }
}

TEST_F(WildEncounter, TheGeneratorFollowsItsSequenceFromTheSeed)
{
    // The seed itself is not an answer: the first call already steps the state and returns the
    // upper half of the result, which the loop repeats by hand.
    SeedWildEncounterRng(0x1234);
    u32 state = 0x1234;
    for (int i = 0; i < 4; i++)
    {
        state = state * kLcgMul + 12345;
        EXPECT_EQ(WildEncounterRandom(), (u16)(state >> 16));
    }
    // Both counters get a value other than zero first, so that the zeros below prove that seeding
    // clears them.
    sWildEncounterData.encounterRateBuff = 9;
    sWildEncounterData.stepsSinceLastEncounter = 9;
    SeedWildEncounterRng(1);
    EXPECT_EQ(sWildEncounterData.rngState, 1u);
    EXPECT_EQ(sWildEncounterData.encounterRateBuff, 0);
    EXPECT_EQ(sWildEncounterData.stepsSinceLastEncounter, 0);
}

// --- Cooldown ---

TEST_F(WildEncounter, CooldownWaitsTheMapsStepsWithAFivePercentEarlyChance)
{
    // minSteps is how many calls are refused before one passes whatever the roll. chanceRoll is
    // the lowest roll that does not pass early, so 5 stands for a chance of five in a hundred.
    struct Case
    {
        const char *name;
        u8 rate;
        u16 ability;
        bool raisingFlute, loweringFlute, cleanseTag;
        u8 minSteps;      // worked out by hand
        u16 chanceRoll;   // the first roll that does not go early
    };
    // Rate 20 waits 6 steps with a chance of 5. The raising flute halves the steps to 3 and adds
    // half to the chance, 7 after rounding down. The tag adds a third to the steps, 8, and cuts
    // the chance to 3; a doubling ability then gives 4 steps and a chance of 6.
    const Case cases[] = {
        {"rate 20", 20, 0, false, false, false, 6, 5},
        {"rate 5", 5, 0, false, false, false, 8, 5},
        {"rate 80", 80, 0, false, false, false, 0, 0},
        {"raising flute", 20, 0, true, false, false, 3, 7},
        {"lowering flute", 20, 0, false, true, false, 12, 2},
        {"cleanse tag", 20, 0, false, false, true, 8, 3},
        {"ability doubles", 20, kAbilityDoubles, false, false, false, 3, 10},
        {"ability halves", 20, kAbilityHalves, false, false, false, 12, 2},
        // The item takes a third off the chance before the ability scales it.
        {"cleanse tag, ability doubles", 20, kAbilityDoubles, false, false, true, 4, 6},
        {"cleanse tag, ability halves", 20, kAbilityHalves, false, false, true, 16, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Entry 0 is map A's land table, so this sets the base wait of the tile used below.
        gWildCritterInfos[0].encounterRate = c.rate;
        FlagClear(0x803);
        FlagClear(0x804);
        if (c.raisingFlute)
            FlagSet(0x803);
        if (c.loweringFlute)
            FlagSet(0x804);
        gSpeciesInfo[critter_world::kPlain].abilities[0] = (u8)c.ability;
        SetLead(critter_world::kPlain, 10);
        critter_world::Set(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, c.cleanseTag ? 190 : 0);
        sWildEncounterData.stepsSinceLastEncounter = 0;
        // Each refused call counts one step, so after the loop the counter equals minSteps. The
        // roll is planted again on every pass because each refused call uses one up. At rate 80
        // the loop does not run at all.
        for (u8 step = 0; step < c.minSteps; step++)
        {
            SetNextRandom(c.chanceRoll);
            EXPECT_FALSE(HandleWildEncounterCooldown(Tile(TILE_ENCOUNTER_LAND, 0))) << (int)step;
        }
        EXPECT_EQ(sWildEncounterData.stepsSinceLastEncounter, c.minSteps);
        // No roll is planted here: once the counter has reached minSteps, the steps alone let the
        // call through.
        EXPECT_TRUE(HandleWildEncounterCooldown(Tile(TILE_ENCOUNTER_LAND, 0)));
        if (c.chanceRoll > 0)
        {
            // With the counter back at zero and a wait above zero, only the roll can make the next
            // call pass. The rate 80 row has no wait and skips this part.
            sWildEncounterData.stepsSinceLastEncounter = 0;
            SetNextRandom((u16)(c.chanceRoll - 1));
            EXPECT_TRUE(HandleWildEncounterCooldown(Tile(TILE_ENCOUNTER_LAND, 0)));
        }
    }
    // No encounter type, or no table of the tile's kind, never goes.
    EXPECT_FALSE(HandleWildEncounterCooldown(Tile(TILE_ENCOUNTER_NONE, 0)));
    // Map B has a land table but no water table, so a water tile there has no rate to work from.
    gSaveBlock1Ptr->location.mapNum = 1;
    EXPECT_FALSE(HandleWildEncounterCooldown(Tile(TILE_ENCOUNTER_WATER, 0)));
}

// --- Slots and levels ---

TEST_F(WildEncounter, SlotsFollowTheRollsOfEachKind)
{
    struct Case
    {
        int kind;   // 0 land, 1 water, 2-4 rods 0-2, 5 an unknown rod
        u16 roll;
        u8 slot;
    };
    // Rolls count modulo 100, which is why 199 lands in slot 11 like 99. The rods share one
    // fishing table: rod 0 gives slots 0 and 1, rod 1 slots 2 to 4, rod 2 slots 5 to 9.
    const Case cases[] = {
        {0, 0, 0},
        {0, 19, 0},
        {0, 20, 1},
        {0, 28, 1},
        {0, 29, 1},
        {0, 49, 1},
        {0, 50, 3},
        {0, 51, 3},
        {0, 52, 4},
        {0, 79, 5},
        {0, 80, 6},
        {0, 84, 6},
        {0, 85, 7},
        {0, 89, 7},
        {0, 90, 8},
        {0, 93, 8},
        {0, 94, 9},
        {0, 96, 9},
        {0, 97, 9},
        {0, 98, 10},
        {0, 99, 11},
        {0, 199, 11},
        {1, 59, 0},
        {1, 60, 1},
        {1, 89, 1},
        {1, 90, 2},
        {1, 94, 2},
        {1, 95, 3},
        {1, 98, 3},
        {1, 99, 4},
        {2, 69, 0},
        {2, 70, 1},
        {2, 99, 1},
        {3, 59, 2},
        {3, 60, 3},
        {3, 79, 3},
        {3, 80, 4},
        {4, 39, 5},
        {4, 40, 6},
        {4, 79, 6},
        {4, 80, 7},
        {4, 94, 7},
        {4, 95, 8},
        {4, 98, 8},
        {4, 99, 9},
        {5, 99, 0},
    };
    for (const Case &c : cases)
    {
        SetNextRandom(c.roll);
        // Kinds 2 to 5 become rods 0 to 3. Rod 3 is unknown and falls back to slot 0, even for
        // roll 99.
        u8 slot = c.kind == 0   ? ChooseWildCritterIndex_Land()
                  : c.kind == 1 ? ChooseWildCritterIndex_WaterRock()
                                : ChooseWildCritterIndex_Fishing((u8)(c.kind - 2));
        EXPECT_EQ(slot, c.slot) << "kind " << c.kind << " roll " << c.roll;
    }
    // The fixed land entries stay whatever the game data holds.
    memset(sLandRollSlots, 2, sizeof(sLandRollSlots));
    // Every byte of the roll table is now 2, yet roll 85 still gives slot 7, so this entry does
    // not come from the table.
    SetNextRandom(85);
    EXPECT_EQ(ChooseWildCritterIndex_Land(), 7);
}

TEST_F(WildEncounter, LevelsTakeEitherOrderAndTheWholeByteRange)
{
    // The first two numbers are the level bounds, here with the higher one first. The span is 9 -
    // 5 + 1 = 5 and the offset is added to the lower bound: 5 + 2 = 7.
    WildCritter reversed = {9, 5, 1};
    SetNextRandom(7);   // 7 % 5 = 2
    EXPECT_EQ(ChooseWildCritterLevel(&reversed), 7);
    WildCritter single = {12, 12, 1};
    SetNextRandom(999);
    EXPECT_EQ(ChooseWildCritterLevel(&single), 12);
    // The span is 256, which does not fit in a byte: held in a u8 it would become 0 and leave
    // nothing to divide by.
    WildCritter whole = {0, 255, 1};
    SetNextRandom(300);   // 300 % 256
    EXPECT_EQ(ChooseWildCritterLevel(&whole), 44);
}

// --- Repel ---

TEST_F(WildEncounter, RepelComparesWithTheFirstHealthyCreatureThatIsNoEgg)
{
    // The first two creatures must be passed over, the egg at level 50 and the fainted one at
    // level 40, so the comparison is made with the third, at level 10.
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = critter_world::MakeCritter(critter_world::kPlain, 50);
    critter_world::Set(&gPlayerParty[0], CRITTER_FIELD_IS_EGG, 1);
    gPlayerParty[1] = critter_world::MakeCritter(critter_world::kPlain, 40);
    critter_world::Set(&gPlayerParty[1], CRITTER_FIELD_HP, 0);
    gPlayerParty[2] = critter_world::MakeCritter(critter_world::kPlain, 10);
    gPlayerPartyCount = 3;
    EXPECT_TRUE(IsWildLevelAllowedByRepel(1));   // no repel
    VarSet(0x4020, 50);
    // A wild level equal to the party creature's is let through; only a lower one is kept away.
    EXPECT_TRUE(IsWildLevelAllowedByRepel(10));
    EXPECT_FALSE(IsWildLevelAllowedByRepel(9));
    critter_world::Set(&gPlayerParty[2], CRITTER_FIELD_HP, 0);
    // With no creature left that is healthy and no egg, an active repel refuses even level 100.
    EXPECT_FALSE(IsWildLevelAllowedByRepel(100));
}

TEST_F(WildEncounter, TheRepelCounterStartsTheWoreOffScriptOnce)
{
    // The script context is put in a stopped state, so that ScriptContext_IsEnabled() turning true
    // can be put down to the counter.
    ScriptContext_Init();
    ScriptContext_Stop();
    VarSet(0x4020, 2);
    EXPECT_FALSE(UpdateRepelCounter());
    EXPECT_EQ(VarGet(0x4020), 1);
    EXPECT_FALSE(ScriptContext_IsEnabled());
    // The step that takes the counter from 1 to 0 is the one that returns true and starts the
    // script.
    EXPECT_TRUE(UpdateRepelCounter());
    EXPECT_EQ(VarGet(0x4020), 0);
    EXPECT_TRUE(ScriptContext_IsEnabled());
    // At zero the counter stays put; a plain decrement would wrap the variable round to 65535 and
    // act as a new repel.
    EXPECT_FALSE(UpdateRepelCounter());
    EXPECT_EQ(VarGet(0x4020), 0);

    // Neither quest-log playback nor the union room counts.
    VarSet(0x4020, 1);
    gQuestLogState = 2;
    EXPECT_FALSE(UpdateRepelCounter());
    gQuestLogState = 0;
    gSaveBlock1Ptr->location.mapGroup = 0;
    gSaveBlock1Ptr->location.mapNum = 4;
    EXPECT_FALSE(UpdateRepelCounter());
    // Still 1 after both calls, so the counter was held rather than merely the script suppressed.
    EXPECT_EQ(VarGet(0x4020), 1);
}

TEST_F(WildEncounter, AFailedCheckGrowsTheBoostUnlessARepelIsActive)
{
    // The tile's behaviour, 2, is also passed as the previous one, so the skip for a changed
    // behaviour does not interfere with the rate roll.
    const u32 grass = Tile(TILE_ENCOUNTER_LAND, 2);
    sWildEncounterData.encounterRateBuff = 100;
    SetNextEncounterRoll(1599);   // fails
    EXPECT_FALSE(StandardWildEncounter(grass, 2));
    EXPECT_EQ(sWildEncounterData.encounterRateBuff, 100 + wild_world::kLandRateA);

    VarSet(0x4020, 10);
    // The same failing roll as before, but with a repel active the boost drops to 0 instead of
    // growing.
    SetNextEncounterRoll(1599);
    EXPECT_FALSE(StandardWildEncounter(grass, 2));
    EXPECT_EQ(sWildEncounterData.encounterRateBuff, 0);

    // A repelled creature also resets it.
    sWildEncounterData.encounterRateBuff = 100;
    // The repel set above is still running. Roll 0 passes the rate test, but a level 90 lead
    // outranks the wild creature, so the refusal comes from the repel and no battle starts.
    SetLead(critter_world::kPlain, 90);
    SetNextEncounterRoll(0);
    EXPECT_FALSE(StandardWildEncounter(grass, 2));
    EXPECT_EQ(sWildEncounterData.encounterRateBuff, 0);
    EXPECT_EQ(BattleStartTasks(), 0);
}

TEST_F(WildEncounter, ASuccessfulStepStartsTheBattleAndClearsTheCounts)
{
    const u32 grass = Tile(TILE_ENCOUNTER_LAND, 2);
    // The steps satisfy the cooldown and the previous behaviour matches the tile, so roll 0 in the
    // rate test is what decides the outcome.
    sWildEncounterData.stepsSinceLastEncounter = 6;
    sWildEncounterData.encounterRateBuff = 40;
    sWildEncounterData.prevMetatileBehavior = 2;
    SetNextEncounterRoll(0);
    EXPECT_TRUE(TryStandardWildEncounter(grass));
    // A standard wild battle starts: the field is frozen for it.
    EXPECT_EQ(BattleStartTasks(), 1);
    EXPECT_EQ(gBattleTypeFlags, 0u);
    EXPECT_EQ(gMain.savedCallback, CB2_EndWildBattle);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(sWildEncounterData.stepsSinceLastEncounter, 0);
    EXPECT_EQ(sWildEncounterData.encounterRateBuff, 0);
    // The slot draw is not planted, so the check is that the species falls within map A's land
    // table.
    u16 species = EnemySpecies();
    EXPECT_GE(species, wild_world::kLandSpeciesA);
    EXPECT_LT(species, wild_world::kLandSpeciesA + LAND_WILD_COUNT);

    // Disabled encounters start nothing, but the behaviour is still kept.
    DisableWildEncounters(TRUE);
    // The battle cleared the counter. It is filled again so that the refusal below is not just the
    // cooldown at work.
    sWildEncounterData.stepsSinceLastEncounter = 6;
    EXPECT_FALSE(TryStandardWildEncounter(Tile(TILE_ENCOUNTER_LAND, 7)));
    EXPECT_EQ(sWildEncounterData.prevMetatileBehavior, 7);
}

TEST_F(WildEncounter, ChangingBehaviourSkipsFortyPercentWithoutBoost)
{
    const u32 grass = Tile(TILE_ENCOUNTER_LAND, 2);
    // Both calls return false, so the boost tells them apart. Roll 60 is skipped before the rate
    // test and leaves it at 0; roll 59 goes on to the rate test, fails there and adds the map's
    // rate.
    SetNextRandom(60);
    EXPECT_FALSE(StandardWildEncounter(grass, 0));
    EXPECT_EQ(sWildEncounterData.encounterRateBuff, 0);
    SetNextRandom(59);
    SetNextEncounterRoll(1599);
    EXPECT_FALSE(StandardWildEncounter(grass, 0));
    EXPECT_EQ(sWildEncounterData.encounterRateBuff, wild_world::kLandRateA);
}

// --- Headers ---

TEST_F(WildEncounter, HeaderLookupTakesCaveVariantsAndLocksTheChambers)
{
    // Maps 0 and 1 of group 0 have rows 0 and 1; map 2 has none and gives WILD_HEADER_NONE instead
    // of some default row.
    EXPECT_EQ(GetCurrentMapWildCritterHeaderId(), 0);
    gSaveBlock1Ptr->location.mapNum = 1;
    EXPECT_EQ(GetCurrentMapWildCritterHeaderId(), 1);
    gSaveBlock1Ptr->location.mapNum = 2;
    EXPECT_EQ(GetCurrentMapWildCritterHeaderId(), WILD_HEADER_NONE);

    // Nine rows in a run, 2 to 10, name the same map. The variable 0x4024 picks among them as an
    // offset from the first.
    for (u32 i = 0; i < 9; i++)
        gWildCritterHeaders[2 + i] = WildCritterHeader{1, 122, {}, 0, 0, 0, 0};
    gWildCritterHeaders[11] = WildCritterHeader{2, 27, {}, 0, 0, 0, 0};
    gWildCritterHeaders[12].mapGroup = 0xFF;
    gSaveBlock1Ptr->location.mapGroup = 1;
    gSaveBlock1Ptr->location.mapNum = 122;
    // Pairs of variable and expected row: 3 gives 2 + 3 = 5 and 8 gives the last row, 10. From 9
    // on the value is out of range and the first row, 2, is used, so the lookup cannot run into
    // the chamber's row 11.
    const u16 variants[][2] = {{0, 2}, {3, 5}, {8, 10}, {9, 2}, {200, 2}};
    for (const auto &v : variants)
    {
        VarSet(0x4024, v[0]);
        EXPECT_EQ(GetCurrentMapWildCritterHeaderId(), v[1]) << v[0];
    }
    gSaveBlock1Ptr->location.mapGroup = 2;
    gSaveBlock1Ptr->location.mapNum = 27;
    // Row 11 does match this map, but the chamber stays locked until flag 0x849 is set.
    EXPECT_EQ(GetCurrentMapWildCritterHeaderId(), WILD_HEADER_NONE);
    EXPECT_FALSE(UnlockedTannockOrAreNotInTannock());
    FlagSet(0x849);
    EXPECT_EQ(GetCurrentMapWildCritterHeaderId(), 11);
    EXPECT_TRUE(UnlockedTannockOrAreNotInTannock());
}

TEST_F(WildEncounter, AnAllZeroTableEndsAtItsCapacityAndGivesNothing)
{
    // Clearing the table also removes the 0xFF end mark, so the search for map 7/7 has nothing but
    // the array's size to stop it.
    memset(gWildCritterHeaders, 0, sizeof(gWildCritterHeaders));
    gSaveBlock1Ptr->location.mapGroup = 7;
    gSaveBlock1Ptr->location.mapNum = 7;
    EXPECT_EQ(GetCurrentMapWildCritterHeaderId(), WILD_HEADER_NONE);
    // Map 0/0 matches a row that names no table.
    gSaveBlock1Ptr->location.mapGroup = 0;
    gSaveBlock1Ptr->location.mapNum = 0;
    bool8 water;
    EXPECT_EQ(GetLocalWildCritter(&water), 0);
    EXPECT_FALSE(DoesCurrentMapHaveFishingCritters());
    EXPECT_FALSE(StandardWildEncounter(Tile(TILE_ENCOUNTER_LAND, 2), 2));
    // A table whose slots lie outside the game data is no table.
    wild_world::InstallWildWorld();
    // The wild world was installed again just before, so this address is the only damaged value.
    // The tile then counts as one without a table.
    gWildCritterInfos[0].wildCritter = 0x12345678;
    EXPECT_FALSE(HandleWildEncounterCooldown(Tile(TILE_ENCOUNTER_LAND, 0)));
}

TEST_F(WildEncounter, TheOtherEditionsTableIsUsedOnlineOnOddDraws)
{
    // The own table is kept as a pointer because CrossVersionInfo hands back the very same pointer
    // when it does not switch.
    const WildCritterInfo *own = LandA();
    EXPECT_EQ(CrossVersionInfo(own), own);   // offline
    orvane_test::TempDir work;
    work.Enter();
    orvane_test::DataHome data(work.path());
    orvane_test::OnlineServer server;
    const u8 name[8] = {0xBB, 0xBC, 0xBD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(server.Join(name));
    // An even draw keeps the own table and an odd one switches.
    SetNextRandom(2);
    EXPECT_EQ(CrossVersionInfo(own), own);
    SetNextRandom(3);
    EXPECT_EQ(CrossVersionInfo(own), wild_world::InfoOf(gWildCritterHeadersOtherVersion[0].landCrittersInfo));
    // The other edition has no water table for map A.
    const WildCritterInfo *water = wild_world::InfoOf(gWildCritterHeaders[0].waterCrittersInfo);
    // An odd draw is planted for this check and the next, so that getting the own table back shows
    // the missing counterpart and not an even draw.
    SetNextRandom(3);
    EXPECT_EQ(CrossVersionInfo(water), water);
    // Map B is not in the other edition's table.
    const WildCritterInfo *landB = wild_world::InfoOf(gWildCritterHeaders[1].landCrittersInfo);
    SetNextRandom(3);
    EXPECT_EQ(CrossVersionInfo(landB), landB);

    // A generated creature comes from the other table.
    SetNextRandom(3);
    EXPECT_TRUE(TryGenerateWildCritter(own, WILD_AREA_LAND, 0));
    // The foreign table uses its own range of species, which makes the source of the creature
    // visible.
    u16 species = EnemySpecies();
    EXPECT_GE(species, wild_world::kForeignSpeciesA);
    EXPECT_LT(species, wild_world::kForeignSpeciesA + LAND_WILD_COUNT);
}

TEST_F(WildEncounter, AnOutbreakReplacesOnlyLandCreaturesAfterTheSameRepelTest)
{
    // The game server announces an outbreak on map A at level 30, always.
    orvane_test::TempDir work;
    work.Enter();
    orvane_test::DataHome data(work.path());
    orvane_test::OnlineServer server;
    server.world = orvane_test::WorldBytes(0xFF, 0, PC_NET_EVENT_OUTBREAK, 0, 0, critter_world::kTarget, 30, 30, 100, 0);
    const u8 name[8] = {0xBB, 0xBC, 0xBD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(server.Join(name));
    // Joining does not yet mean that the world state has arrived, and the outbreak is part of that
    // state, so the test waits for it.
    ASSERT_TRUE(server.PumpUntil([] { return PcNetWorldState() != nullptr; }));
    // The repel check is asked for, but no repel is running yet, so the level 30 creature gets
    // through although nothing was planted for it.
    EXPECT_TRUE(TryGenerateWildCritter(LandA(), WILD_AREA_LAND, WILD_CHECK_REPEL));
    EXPECT_EQ(EnemySpecies(), critter_world::kTarget);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr), 30u);
    // Same map and same outbreak, but the water area keeps its own species.
    EXPECT_TRUE(TryGenerateWildCritter(wild_world::InfoOf(gWildCritterHeaders[0].waterCrittersInfo),
                                       WILD_AREA_WATER, 0));
    EXPECT_GE(EnemySpecies(), wild_world::kWaterSpeciesA);
    // A level 31 lead stands one above the outbreak's level 30, so the outbreak creature is
    // refused as an ordinary one would be.
    VarSet(0x4020, 10);
    SetLead(critter_world::kPlain, 31);
    EXPECT_FALSE(TryGenerateWildCritter(LandA(), WILD_AREA_LAND, WILD_CHECK_REPEL));
}

TEST_F(WildEncounter, TheLetterFormTakesItsChambersLetterAndLetterZeroElsewhere)
{
    // Map 27 of group 2 is chamber 0, so map 28 is chamber 1. The letter table is indexed by
    // chamber * LAND_WILD_COUNT + slot.
    gSaveBlock1Ptr->location.mapGroup = 2;
    gSaveBlock1Ptr->location.mapNum = 28;
    GenerateWildCritter(201, 5, 3);   // chamber 1, slot 3: letter 6
    EXPECT_EQ(GetGlyphetLetterByPersonalityLoByte(gEnemyParty[0].box.personality), 6);
    sGlyphetLetterSlots[1 * LAND_WILD_COUNT + 4] = 30;   // taken modulo 28
    GenerateWildCritter(201, 5, 4);
    EXPECT_EQ(GetGlyphetLetterByPersonalityLoByte(gEnemyParty[0].box.personality), 2);
    // Outside the chambers the slot does not matter: the same slot 3 that gave letter 6 now gives
    // 0.
    gSaveBlock1Ptr->location.mapGroup = 0;
    gSaveBlock1Ptr->location.mapNum = 0;
    GenerateWildCritter(201, 5, 3);
    EXPECT_EQ(GetGlyphetLetterByPersonalityLoByte(gEnemyParty[0].box.personality), 0);
    // The letter comes from the two lowest bits of all four bytes: 1, 2, 3, 3 make 1 * 64 + 2 * 16
    // + 3 * 4 + 3 = 111, and 111 modulo 28 is 27.
    EXPECT_EQ(GetGlyphetLetterByPersonalityLoByte(0x01020303), 27);
}

TEST_F(WildEncounter, RockSmashSweetScentAndFishing)
{
    SetNextEncounterRoll(0);
    EXPECT_EQ(RockSmashWildEncounter(), TRUE);
    // The result also goes into gSpecialVar_Result, where scripts can read it, and it is set back
    // to 0 on failure.
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_GE(EnemySpecies(), wild_world::kRockSpeciesA);
    SetNextEncounterRoll(1599);
    EXPECT_EQ(RockSmashWildEncounter(), FALSE);
    EXPECT_EQ(gSpecialVar_Result, 0);

    EXPECT_TRUE(DoesCurrentMapHaveFishingCritters());
    u32 before = GetGameStat(12);
    SetNextRandom(99);   // super rod, slot 9
    FishingWildEncounter(SUPER_ROD);
    EXPECT_EQ(EnemySpecies(), wild_world::kFishSpeciesA + 9);
    EXPECT_EQ(GetGameStat(12), before + 1);
    // One start comes from the smashed rock and one from fishing; the failed rock in between added
    // none.
    EXPECT_EQ(BattleStartTasks(), 2);
    gSaveBlock1Ptr->location.mapNum = 1;
    EXPECT_FALSE(DoesCurrentMapHaveFishingCritters());
    EXPECT_EQ(RockSmashWildEncounter(), FALSE);
}

// Sweet Scent forces an encounter from the table of the player's tile, with
// no rate test and no repel; a tile of no kind, a map without that table or
// without a header gives none.
TEST_F(WildEncounter, SweetScentTakesTheTableOfThePlayersTileWithoutRateOrRepel)
{
    struct Case
    {
        const char *name;
        u8 map;
        // The remainder by 3 picks the kind, so metatile 3 has remainder 0 and no encounter type.
        u16 metatile;   // encounter type metatile % 3: 1 land, 2 water
        bool starts;
        u16 firstSpecies, slots;
    };
    const Case cases[] = {
        {"land", field_world::kMapA, 1, true, wild_world::kLandSpeciesA, LAND_WILD_COUNT},
        {"water", field_world::kMapA, 2, true, wild_world::kWaterSpeciesA, WATER_WILD_COUNT},
        {"a tile of no kind", field_world::kMapA, 3, false, 0, 0},
        {"water where the map has no water table", field_world::kMapB, 2, false, 0, 0},
        {"land on a map without a header", field_world::kMapC, 1, false, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, so battle tasks, locked controls and the previous map do
        // not carry over and the count below can be exactly 1 or 0.
        SetUp();
        gSaveBlock1Ptr->location = WarpData{field_world::kGroup, (s8)c.map, -1, 0, 3, 3};
        gSaveBlock1Ptr->pos = Coords16{3, 3};
        // The order matters: the header is loaded first, the layout is then set up from it, and
        // the single tile is changed last, on the finished grid.
        LoadCurrentMapData();
        InitMapLayoutData(&gMapHeader);
        gPlayerAvatar.objectEventId = 0;
        // The tile that counts is the one under the avatar's object, so the object stands on the
        // same grid cell, (10, 9), that is changed below. The saved position (3, 3) does not name
        // that cell.
        gObjectEvents[0].currentCoords = Coords16{10, 9};
        MapGridSetMetatileIdAt(10, 9, c.metatile);
        // A repel that would keep these levels away, and a rate test that would fail.
        VarSet(0x4020, 10);
        SetLead(critter_world::kPlain, 31);
        SetNextEncounterRoll(0xFFFF);
        // SetUp leaves the enemy party alone, so a creature from the previous case is cleared
        // here. The species 0 expected below then means that none was made.
        memset(gEnemyParty, 0, sizeof(gEnemyParty));
        EXPECT_EQ(SweetScentWildEncounter(), c.starts);
        EXPECT_EQ(BattleStartTasks(), c.starts ? 1 : 0);
        u16 species = EnemySpecies();
        if (c.starts)
        {
            EXPECT_GE(species, c.firstSpecies);
            EXPECT_LT(species, c.firstSpecies + c.slots);
        }
        else
        {
            EXPECT_EQ(species, 0);
        }
    }
}

TEST_F(WildEncounter, TheAmbientSpeciesPicksLandOrWater)
{
    // Starts as TRUE so that the first check shows the call writing FALSE itself.
    bool8 water = TRUE;
    // Rolls 79 and 80 mark the border: 80 in a hundred go to land and the rest to water.
    SetNextRandom(79);   // land
    u16 species = GetLocalWildCritter(&water);
    EXPECT_FALSE(water);
    EXPECT_GE(species, wild_world::kLandSpeciesA);
    SetNextRandom(80);   // water
    species = GetLocalWildCritter(&water);
    EXPECT_TRUE(water);
    EXPECT_GE(species, wild_world::kWaterSpeciesA);
    EXPECT_LT(species, wild_world::kWaterSpeciesA + WATER_WILD_COUNT);
    gSaveBlock1Ptr->location.mapNum = 1;   // land only
    // No draw is planted: with just a land table, map B answers with land whichever way the roll
    // falls.
    species = GetLocalWildCritter(&water);
    EXPECT_FALSE(water);
    EXPECT_GE(species, wild_world::kLandSpeciesB);
    EXPECT_EQ(GetLocalWaterCritter(), 0);
    gSaveBlock1Ptr->location.mapNum = 2;
    EXPECT_EQ(GetLocalWildCritter(&water), 0);
}

// --- Area markers ---

class WildAreaMarkers : public WildEncounter
{
protected:
    // The assertion leaves this function on failure, and the framework then skips the test body.
    // The wild tables go in last, so the marker data cannot replace them.
    void SetUp() override
    {
        WildEncounter::SetUp();
        ASSERT_TRUE(orvane_test::InstallAreaMarkerData());
        wild_world::InstallWildWorld();
    }
    // The eight entries beyond AREA_MARKER_MAX give room to notice a write past the limit.
    Subsprite buffer[AREA_MARKER_MAX + 8] = {};
};

TEST_F(WildAreaMarkers, EveryListingOfASectionAddsAMarker)
{
    // Map A is section 10 in the field world.
    const u16 pairs[][2] = {{10, 1}, {11, 2}, {10, 2}, {10, 0}};
    // The table is flat: section and area number take turns. Section 10 is listed with areas 1, 2
    // and 0, and area 0 adds no marker, so a species of map A gets 2. Section 11 is listed once,
    // which gives map B's species 1.
    for (u32 i = 0; i < 4; i++)
    {
        sDexAreas_Varda[i * 2] = pairs[i][0];
        sDexAreas_Varda[i * 2 + 1] = pairs[i][1];
    }
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(wild_world::kWaterSpeciesA, buffer), 2);
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(wild_world::kLandSpeciesB, buffer), 1);
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(999, buffer), 0);
    // Island tables count only when their area is unlocked.
    static u16 island[2] = {10, 1};
    PC_GAME_RECORD(island);
    // Index 2 of the island tables belongs to bit 1 << 2 of the unlocked areas. Its one pair lists
    // section 10 again, raising the count from 2 to 3 once unlocked.
    sQuenbyDexAreas[2] = QuenbyDexAreaTable{PcAddrOf(island), 1};
    wild_world::SetUnlockedQuenbyAreas(0);
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(wild_world::kFishSpeciesA, buffer), 2);
    wild_world::SetUnlockedQuenbyAreas(1 << 2);
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(wild_world::kFishSpeciesA, buffer), 3);
    // The fixture's set-up does not reset the unlocked areas, so the test takes back its own
    // change.
    wild_world::SetUnlockedQuenbyAreas(0);
}

TEST_F(WildAreaMarkers, TheNineVariantCaveCountsOnlyTheActiveVariant)
{
    // Static, because the map tables keep the addresses of these objects after the test has
    // returned.
    static MapHeader caveHeader;
    PC_GAME_RECORD(caveHeader);
    static PcAddr caveGroup[1];
    PC_GAME_RECORD(caveGroup);
    caveHeader = MapHeader{};
    caveHeader.regionMapSectionId = 183;
    caveGroup[0] = PcAddrOf(&caveHeader);
    gMapGroups[1] = PcAddrOf(caveGroup);
    gMapGroupSizes[1] = 1;
    for (u32 i = 0; i < 9; i++)
        gWildCritterHeaders[2 + i] = WildCritterHeader{1, 0, {}, 0, 0, 0, 0};
    // Only the third variant holds the species (map B's land table).
    gWildCritterHeaders[4].landCrittersInfo = gWildCritterHeaders[1].landCrittersInfo;
    // Map B's own row gives up the table, so any marker for the species must come from the cave.
    gWildCritterHeaders[1].landCrittersInfo = 0;
    gWildCritterHeaders[11].mapGroup = 0xFF;
    sDexAreas_Varda[0] = 183;
    sDexAreas_Varda[1] = 1;
    // Pairs of variable and expected markers. The species is in row 4, variant 2 counted from row
    // 2. Value 9 is out of range and falls back to variant 0, which does not hold it.
    const u16 cases[][2] = {{2, 1}, {0, 0}, {3, 0}, {9, 0}};
    for (const auto &c : cases)
    {
        VarSet(0x4024, c[0]);
        EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(wild_world::kLandSpeciesB, buffer), c[1]) << c[0];
    }
}

TEST_F(WildAreaMarkers, RoamersShowOnlyTheStartersRoamerWhereItIs)
{
    static MapHeader roamHeader;
    PC_GAME_RECORD(roamHeader);
    static PcAddr roamGroup[1];
    PC_GAME_RECORD(roamGroup);
    roamHeader = MapHeader{};
    roamHeader.regionMapSectionId = 50;
    roamGroup[0] = PcAddrOf(&roamHeader);
    gMapGroups[3] = PcAddrOf(roamGroup);
    gMapGroupSizes[3] = 1;
    sDexAreas_Varda[0] = 50;
    sDexAreas_Varda[1] = 2;
    // With all locations zero, whichever entry is drawn puts the roamer on map 0 of group 3, the
    // map given section 50 above.
    memset(sRoamerLocations, 0, ROAMER_LOCATION_SETS * ROAMER_LOCATION_COLUMNS);
    wild_world::SetStarterSpecies(4);
    InitRoamer();
    EXPECT_EQ(gSaveBlock1Ptr->roamer.species, 245);
    // Starter 4 leads to roamer 245, so the other two roamer species show nothing although the
    // section is listed.
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(245, buffer), 1);
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(244, buffer), 0);
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(243, buffer), 0);
    // The species and the place stay relevant only while the roamer is active.
    SetRoamerInactive();
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(245, buffer), 0);
}

// The roamer's section counts by its first listing only.
TEST_F(WildAreaMarkers, TheRoamersSectionIsLookedUpOnce)
{
    static MapHeader roamHeader;
    // The records get names of their own because the test before this one also records variables
    // called roamHeader and roamGroup.
    PC_GAME_RECORD_NAMED(roamOnceHeader, roamHeader);
    static PcAddr roamGroup[1];
    PC_GAME_RECORD_NAMED(roamOnceGroup, roamGroup);
    roamHeader = MapHeader{};
    roamHeader.regionMapSectionId = 50;
    roamGroup[0] = PcAddrOf(&roamHeader);
    gMapGroups[3] = PcAddrOf(roamGroup);
    gMapGroupSizes[3] = 1;
    memset(sRoamerLocations, 0, ROAMER_LOCATION_SETS * ROAMER_LOCATION_COLUMNS);
    wild_world::SetStarterSpecies(4);
    InitRoamer();
    struct Case
    {
        const char *name;
        u16 pairs[3][2];
        u16 markers;
    };
    // The search stops at the first pair with section 50, even if that pair has area 0, so the
    // second case finds nothing. The third passes over 51 and takes area 2, not the later 3.
    const Case cases[] = {
        {"listed twice", {{50, 2}, {50, 3}, {0, 0}}, 1},
        {"first listed with no area", {{50, 0}, {50, 2}, {0, 0}}, 0},
        {"after another section", {{51, 3}, {50, 2}, {50, 3}}, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 3; i++)
        {
            sDexAreas_Varda[i * 2] = c.pairs[i][0];
            sDexAreas_Varda[i * 2 + 1] = c.pairs[i][1];
        }
        // A recognisable byte pattern fills the buffer, so an entry that was not written can be
        // told from one written with zeros.
        Subsprite untouched;
        memset(&untouched, 0xA5, sizeof(untouched));
        for (Subsprite &entry : buffer)
            entry = untouched;
        EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(245, buffer), c.markers);
        Subsprite area2;
        ASSERT_TRUE(GetAreaMarkerSubsprite(0, 2, &area2));
        // Both cases with a marker reach area 2 first, so one expected entry serves them; without
        // a marker even the first entry must keep the pattern.
        EXPECT_EQ(memcmp(&buffer[0], c.markers ? &area2 : &untouched, sizeof(Subsprite)), 0);
        EXPECT_EQ(memcmp(&buffer[1], &untouched, sizeof(Subsprite)), 0) << "one lookup writes one entry";
    }
}

TEST_F(WildAreaMarkers, MarkersStopAtTheCallersHundredAndTwenty)
{
    // Every listing names map A's section, and five rows (0 and 2 to 5) hold the species, so there
    // are five matches per listing, more than the limit allows.
    for (u32 i = 0; i < DEX_AREAS_VARDA_COUNT; i++)
    {
        sDexAreas_Varda[i * 2] = 10;
        sDexAreas_Varda[i * 2 + 1] = 1;
    }
    for (u32 i = 0; i < 4; i++)
        gWildCritterHeaders[2 + i] = gWildCritterHeaders[0];
    gWildCritterHeaders[6].mapGroup = 0xFF;
    // This is the first entry past the limit. The returned count alone would not show a write
    // there, so its bytes are compared afterwards.
    Subsprite guard = buffer[AREA_MARKER_MAX];
    EXPECT_EQ(GetSpeciesCritterdexAreaMarkers(wild_world::kWaterSpeciesA, buffer), AREA_MARKER_MAX);
    EXPECT_EQ(memcmp(&guard, &buffer[AREA_MARKER_MAX], sizeof(Subsprite)), 0);
}

}   // namespace
