// The battle record: its fixed layout, the base damage formula against
// hand-computed cases, filling a battler from the party, and the battle-side
// helpers (living battlers, default targets, doubles, flanks, the
// switch-prevention text, the ghost test).
#include <gtest/gtest.h>

#include <climits>

#include "critter_world.h"
#include "gfx/string_util.h"
#include "party/summary_pages.h"
#include "script/event_data.h"
#include "system/random.h"

using namespace critter_world;

namespace {

// Tests the battle record against figures worked out by hand. The damage table drives one loop:
// each row's setup alters two plain battlers, the arguments or the globals, and the result must
// match the row's figure. The other tests copy a party creature into a battler or put one question
// at a time to the battle helpers. They all share globals such as gBattleCritters,
// gBattleTypeFlags and gAbsentBattlerFlags, so a world is installed before each test and again
// before each row.
class BattleRecord : public testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// What CalculateBaseDamage takes besides the two battler records. A row sets just what differs
// from a plain hit by battler 0 on battler 1.
struct DamageInput
{
    u16 move = kMoveTackle;
    u16 sideStatus = 0;
    // 0 keeps the move's own power. A nonzero value replaces it: 80 x 22 x 100 / 100 / 50 = 35,
    // plus 2 is 37.
    u16 powerOverride = 0;
    // 0 keeps the move's own type. Otherwise the low 6 bits are the type, so 0x40 | 9 is type 9
    // and 0xC0 is type 0.
    u8 typeOverride = 0;
    // The ids decide whose side the badges help. Swapping them doesn't swap the records, as the
    // loop still passes gBattleCritters[0] as attacker; the rows that swap them leave both records
    // equal.
    u8 attackerId = 0, defenderId = 1;   // battler 0 is the player's, 1 the opponent's
};

struct DamageCase
{
    const char *name;
    // Runs after the battlers are built and just before the call. The lambdas must capture
    // nothing, or they wouldn't convert to this plain function pointer.
    void (*setup)(BattleCritter &atk, BattleCritter &def, DamageInput &in);
    // The whole return value, closing plus 2 included. A critical hit's own multiplication isn't
    // part of it: with plain stats it still gives 19.
    s32 expected;
};

// Makes the battle a double with four battlers. Nothing here undoes it, so the loop's Install has
// to, or the next row would start as a double.
void Double()
{
    gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
    gBattlersCount = 4;
}

// Level 50 (factor 22), all four stats 100, power 40: a plain hit is
// 40 x 22 x 100 / 100 / 50 = 17, plus 2.
const DamageCase kDamageCases[] = {
    {"physical", [](BattleCritter &, BattleCritter &, DamageInput &) {}, 19},
    {"special", [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveEmber; }, 19},
    {"physical rounding to 0 gives 3",
     [](BattleCritter &a, BattleCritter &d, DamageInput &) { a.attack = 1, d.defense = 255; }, 3},
    {"special rounding to 0 gives 2",
     [](BattleCritter &a, BattleCritter &d, DamageInput &in) { in.move = kMoveEmber, a.spAttack = 1, d.spDefense = 255; },
     2},
    {"type 9 deals 2", [](BattleCritter &, BattleCritter &, DamageInput &in) { in.typeOverride = 0x40 | 9; }, 2},
    {"type override keeps 6 bits",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, in.typeOverride = 0xC0; }, 19},
    {"power override", [](BattleCritter &, BattleCritter &, DamageInput &in) { in.powerOverride = 80; }, 37},
    // Stages: 8 is x2, 4 is x1/2.
    {"raised attack", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.statStages[STAT_ATK] = 8; }, 37},
    {"lowered attack", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.statStages[STAT_ATK] = 4; }, 10},
    {"critical ignores lowered attack",
     [](BattleCritter &a, BattleCritter &, DamageInput &) { a.statStages[STAT_ATK] = 4, gCritMultiplier = 2; }, 19},
    {"critical keeps raised attack",
     [](BattleCritter &a, BattleCritter &, DamageInput &) { a.statStages[STAT_ATK] = 8, gCritMultiplier = 2; }, 37},
    {"raised defense", [](BattleCritter &, BattleCritter &d, DamageInput &) { d.statStages[STAT_DEF] = 8; }, 10},
    {"critical ignores raised defense",
     [](BattleCritter &, BattleCritter &d, DamageInput &) { d.statStages[STAT_DEF] = 8, gCritMultiplier = 2; }, 19},
    {"critical keeps lowered defense",
     [](BattleCritter &, BattleCritter &d, DamageInput &) { d.statStages[STAT_DEF] = 4, gCritMultiplier = 2; }, 37},
    {"special stages",
     [](BattleCritter &a, BattleCritter &d, DamageInput &in) {
         // Special attack doubles to 200 and special defense halves to 50: 40 x 22 x 200 / 50 / 50
         // = 70, plus 2 is 72.
         in.move = kMoveEmber, a.statStages[STAT_SPATK] = 8, d.statStages[STAT_SPDEF] = 4;
     },
     72},
    {"stage above 12 counts as 12", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.statStages[STAT_ATK] = 20; }, 72},
    {"stage below 0 counts as 0", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.statStages[STAT_ATK] = -3; }, 6},
    // Burn.
    {"burn", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.status1 = STATUS1_BURN; }, 10},
    {"burn with ability 62",
     [](BattleCritter &a, BattleCritter &, DamageInput &) { a.status1 = STATUS1_BURN, a.ability = 62; }, 28},
    {"defender ability 63 with a status",
     [](BattleCritter &, BattleCritter &d, DamageInput &) { d.status1 = STATUS1_PARALYSIS, d.ability = 63; }, 13},
    // Screens.
    {"reflect", [](BattleCritter &, BattleCritter &, DamageInput &in) { in.sideStatus = SIDE_STATUS_REFLECT; }, 10},
    {"reflect in a double",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.sideStatus = SIDE_STATUS_REFLECT, Double(); }, 12},
    {"reflect in a double with one defender",
     [](BattleCritter &, BattleCritter &, DamageInput &in) {
         // Battler 3 is the defender's partner. With it absent the screen halves as in a single
         // battle, 17 / 2 = 8, although the double flag is set.
         in.sideStatus = SIDE_STATUS_REFLECT, Double(), gAbsentBattlerFlags = 1u << 3;
     },
     10},
    {"reflect on a critical hit",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.sideStatus = SIDE_STATUS_REFLECT, gCritMultiplier = 2; },
     19},
    {"light screen",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, in.sideStatus = SIDE_STATUS_LIGHTSCREEN; },
     10},
    {"light screen in a double",
     [](BattleCritter &, BattleCritter &, DamageInput &in) {
         // The division comes first: 17 / 3 = 5, times 2 is 10, plus 2 is 12. Multiplying first
         // would give 11 and a result of 13.
         in.move = kMoveEmber, in.sideStatus = SIDE_STATUS_LIGHTSCREEN, Double();
     },
     12},
    {"light screen on a critical hit",
     [](BattleCritter &, BattleCritter &, DamageInput &in) {
         // A critical hit passes over the screen, so the 17 stays whole and 2 is added.
         in.move = kMoveEmber, in.sideStatus = SIDE_STATUS_LIGHTSCREEN, gCritMultiplier = 2;
     },
     19},
    {"a move that hits both, in a double",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = 4, Double(); }, 10},
    // Weather.
    {"temporary rain, fire",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, gBattleWeather = 0x1; }, 10},
    {"temporary rain, water",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.typeOverride = 11, gBattleWeather = 0x1; }, 27},
    {"lasting rain leaves fire alone",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, gBattleWeather = 0x2; }, 19},
    {"weather halves the charged move",
     [](BattleCritter &, BattleCritter &, DamageInput &in) {
         // The charged move is recognised by gCurrentMove, while type and power come from the
         // argument. 17 / 2 = 8, plus 2 is 10.
         in.move = kMoveEmber, gBattleWeather = 0x8, gCurrentMove = MOVE_WEATHER_CHARGED;
     },
     10},
    {"sun, fire", [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, gBattleWeather = 0x20; }, 27},
    {"sun, water", [](BattleCritter &, BattleCritter &, DamageInput &in) { in.typeOverride = 11, gBattleWeather = 0x40; }, 10},
    {"boosted fire", [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, gBattleResources->flags->flags[0] = 1; }, 27},
    {"sun keeps the fire boost",
     [](BattleCritter &, BattleCritter &, DamageInput &in) {
         // Each bonus is one and a half times and rounds down by itself: 17 to 25, 25 to 37, plus
         // 2 is 39. One factor of 2.25 would end at 40.
         in.move = kMoveEmber, gBattleResources->flags->flags[0] = 1, gBattleWeather = 0x20;
     },
     39},
    {"a calming ability on the field cancels weather",
     [](BattleCritter &, BattleCritter &d, DamageInput &in) { in.move = kMoveEmber, gBattleWeather = 0x1, d.ability = 13; },
     19},
    {"the other calming ability", [](BattleCritter &a, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, gBattleWeather = 0x20, a.ability = 77; }, 19},
    // The defense halving follows the current move, not the argument.
    {"current move halves defense",
     [](BattleCritter &, BattleCritter &, DamageInput &) { gCurrentMove = kMoveHalveDefense; }, 37},
    {"the argument alone does not",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.move = kMoveHalveDefense; }, 46},
    // Items and abilities.
    {"type-boosting item", [](BattleCritter &a, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, a.item = kHeldFireBoost; }, 23},
    {"type-boosting item, other type", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.item = kHeldFireBoost; }, 19},
    {"attack item", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.item = kHeldAttackUp; }, 28},
    {"record berry from the battler's copy",
     [](BattleCritter &a, BattleCritter &, DamageInput &) {
         // The effect comes from the attacker's own entry, number 0. Attack becomes 150: 40 x 22 x
         // 150 / 100 / 50 = 26, plus 2.
         a.item = ITEM_RECORD_BERRY, gEnigmaBerries[0].holdEffect = HOLD_EFFECT_ATTACK_UP;
     },
     28},
    {"species item", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.species = 25, a.item = 206, SetHoldEffect(206, HOLD_EFFECT_SPARK_SP_ATTACK_UP, 0); }, 19},
    {"species item on its species", [](BattleCritter &a, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, a.species = 25, a.item = 206, SetHoldEffect(206, HOLD_EFFECT_SPARK_SP_ATTACK_UP, 0); }, 37},
    {"pair item on its species",
     [](BattleCritter &a, BattleCritter &, DamageInput &in) {
         in.move = kMoveEmber, a.species = 407, a.item = 207, SetHoldEffect(207, HOLD_EFFECT_PAIR_SP_STATS_UP, 0);
     },
     28},
    {"pair item on the defender's species",
     [](BattleCritter &, BattleCritter &d, DamageInput &in) {
         // For the defender the item raises special defense to 150: 88000 / 150 = 586, / 50 = 11,
         // plus 2 is 13.
         in.move = kMoveEmber, d.species = 408, d.item = 207, SetHoldEffect(207, HOLD_EFFECT_PAIR_SP_STATS_UP, 0);
     },
     13},
    {"pair item on another species",
     [](BattleCritter &a, BattleCritter &, DamageInput &in) {
         // 406 is next to 407 and 408, which do get the bonus, so a species check that starts one
         // too low fails here.
         in.move = kMoveEmber, a.species = 406, a.item = 207, SetHoldEffect(207, HOLD_EFFECT_PAIR_SP_STATS_UP, 0);
     },
     19},
    {"no pair item for the attacker in a tower battle (bit 0x100)",
     [](BattleCritter &a, BattleCritter &, DamageInput &in) {
         // Same species, item and move as the row that gives 28; bit 0x100 alone takes the bonus
         // away and brings back 19.
         in.move = kMoveEmber, a.species = 407, a.item = 207, SetHoldEffect(207, HOLD_EFFECT_PAIR_SP_STATS_UP, 0),
         gBattleTypeFlags = 0x100;
     },
     19},
    {"no pair item for the defender in a tower battle",
     [](BattleCritter &, BattleCritter &d, DamageInput &in) {
         in.move = kMoveEmber, d.species = 408, d.item = 207, SetHoldEffect(207, HOLD_EFFECT_PAIR_SP_STATS_UP, 0),
         gBattleTypeFlags = 0x100;
     },
     19},
    {"ability 37 doubles attack", [](BattleCritter &a, BattleCritter &, DamageInput &) { a.ability = 37; }, 37},
    {"defender ability 47 against fire",
     [](BattleCritter &, BattleCritter &d, DamageInput &in) { in.move = kMoveEmber, d.ability = 47; }, 10},
    {"paired abilities", [](BattleCritter &a, BattleCritter &d, DamageInput &in) { in.move = kMoveEmber, a.ability = 57, d.ability = 58; }, 28},
    {"mud sport halves electric power",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { in.typeOverride = 13, gStatuses3[1] = STATUS3_MUD_SPORT; }, 10},
    {"pinch ability at a third",
     [](BattleCritter &a, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, a.ability = 66, a.hp = 33; }, 28},
    {"pinch ability above a third",
     [](BattleCritter &a, BattleCritter &, DamageInput &in) { in.move = kMoveEmber, a.ability = 66, a.hp = 34; }, 19},
    {"badge for the player's side", [](BattleCritter &, BattleCritter &, DamageInput &) { FlagSet(0x820); }, 21},
    {"no badge in link battles",
     [](BattleCritter &, BattleCritter &, DamageInput &) { FlagSet(0x820), gBattleTypeFlags = BATTLE_TYPE_LINK; }, 19},
    {"defense badge when the player's side is hit",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { FlagSet(0x824), in.attackerId = 1, in.defenderId = 0; },
     18},
    {"no defense badge for the opponent's side",
     [](BattleCritter &, BattleCritter &, DamageInput &) { FlagSet(0x824); }, 19},
    {"the defense badge leaves special defense",
     [](BattleCritter &, BattleCritter &, DamageInput &in) {
         // The player's side is hit, as the defense badge requires, but a fire move is measured
         // against special defense, which that badge leaves at 100.
         FlagSet(0x824), in.move = kMoveEmber, in.attackerId = 1, in.defenderId = 0;
     },
     19},
    {"special badge for the player's attack",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { FlagSet(0x826), in.move = kMoveEmber; }, 21},
    {"special badge for the player's defense",
     [](BattleCritter &, BattleCritter &, DamageInput &in) {
         // The badge that raises the player's special attack raises special defense too, to 110:
         // 88000 / 110 = 800, / 50 = 16, plus 2.
         FlagSet(0x826), in.move = kMoveEmber, in.attackerId = 1, in.defenderId = 0;
     },
     18},
    {"the special badge leaves physical hits",
     [](BattleCritter &, BattleCritter &, DamageInput &in) { FlagSet(0x826), in.attackerId = 1, in.defenderId = 0; },
     19},
    // Sound arithmetic at the edges.
    {"zero defense counts as 1", [](BattleCritter &, BattleCritter &d, DamageInput &) { d.defense = 0; }, 1762},
    {"zero ratio denominator", [](BattleCritter &, BattleCritter &, DamageInput &) { gStatStageRatios[6].denominator = 0; }, 3},
    {"override 65535 at level 100",
     [](BattleCritter &a, BattleCritter &, DamageInput &in) { in.powerOverride = 65535, a.level = 100; }, 55051},
    {"saturates at the s32 limit",
     [](BattleCritter &a, BattleCritter &d, DamageInput &in) {
         // Zero defense counts as 1, so 65535 x 42 x 65535 / 50 is about 3.6 billion, over the s32
         // limit of about 2.1 billion. The product before the division is about 180 billion and
         // needs more than 32 bits.
         in.powerOverride = 65535, a.level = 100, a.attack = 65535, d.defense = 0;
     },
     INT32_MAX},
};

TEST_F(BattleRecord, TheBaseDamageFollowsTheHandComputedCases)
{
    for (const DamageCase &c : kDamageCases)
    {
        SCOPED_TRACE(c.name);
        // SetUp already ran this, but rows leave weather, badges and absent battlers changed.
        // Without it, the row that zeroes a stage ratio's denominator would spoil the rows after
        // it.
        Install();
        // Move 4 has the plain hit's power of 40, so the fall to 10 in a double comes from its
        // target: 17 / 2 = 8, plus 2.
        SetMove(4, 40, 0, 0, 10, MOVE_TARGET_BOTH);
        gBattleCritters[0] = MakeBattleCritter(50, 100, 100, 100, 100);
        gBattleCritters[1] = MakeBattleCritter(50, 100, 100, 100, 100);
        gBattleCritters[2] = MakeBattleCritter(50, 100, 100, 100, 100);
        gBattleCritters[3] = MakeBattleCritter(50, 100, 100, 100, 100);
        gBattlerAttacker = 0;
        gBattlerTarget = 1;
        DamageInput in;
        // Has to follow the lines that build the battlers, which would overwrite a stage, item or
        // ability set earlier.
        c.setup(gBattleCritters[0], gBattleCritters[1], in);
        EXPECT_EQ(CalculateBaseDamage(&gBattleCritters[0], &gBattleCritters[1], in.move, in.sideStatus,
                                      in.powerOverride, in.typeOverride, in.attackerId, in.defenderId),
                  c.expected);
    }
}

TEST_F(BattleRecord, ThePowerStepsLeaveTheirPowerBehind)
{
    gBattleCritters[0] = MakeBattleCritter(50, 100, 100, 100, 100);
    gBattleCritters[1] = gBattleCritters[0];
    gBattleCritters[0].ability = 66;
    gBattleCritters[0].hp = 10;
    // 10 HP is under a third, so ability 66 raises the fire move's power by half: 40 x 150 / 100 =
    // 60.
    CalculateBaseDamage(&gBattleCritters[0], &gBattleCritters[1], kMoveEmber, 0, 0, 0, 0, 1);
    EXPECT_EQ(gBattleMovePower, 60);
    // 65535 is the largest u16. Tackle isn't of the type ability 66 boosts, so the override has to
    // come through unchanged.
    CalculateBaseDamage(&gBattleCritters[0], &gBattleCritters[1], kMoveTackle, 0, 65535, 0, 0, 1);
    EXPECT_EQ(gBattleMovePower, 65535);
}

TEST_F(BattleRecord, APartyCreatureIsCopiedWithNeutralStagesAndItsAbility)
{
    // The personality is 76, and 76 % 25 = 1 is the nature. The 88 attack and 63 defense below fit
    // 80 raised and 70 lowered by a tenth.
    gPlayerParty[2] = MakeCritter(kPlain, 50, 25 * 3 + 1);   // odd personality, attack nature
    Critter *critter = &gPlayerParty[2];
    // Number 1 selects the species' second ability, 12. Number 0 would give 11, as the test's last
    // check shows.
    Set(critter, CRITTER_FIELD_ABILITY_NUM, 1);
    Set(critter, CRITTER_FIELD_HELD_ITEM, 77);
    Set(critter, CRITTER_FIELD_MOVE2, 9);
    Set(critter, CRITTER_FIELD_PP2, 3);
    Set(critter, CRITTER_FIELD_PP_BONUSES, 0x24);
    Set(critter, CRITTER_FIELD_STATUS, STATUS1_BURN);
    Set(critter, CRITTER_FIELD_ATTACK_IV, 17);
    // All bits are set first, so the 0 expected below proves that the copy clears status2.
    gBattleCritters[1].status2 = 0xFFFFFFFF;
    CopyPlayerPartyCritterToBattleData(1, 2);
    const BattleCritter &b = gBattleCritters[1];
    EXPECT_EQ(b.species, kPlain);
    EXPECT_EQ(b.item, 77);
    EXPECT_EQ(b.moves[1], 9);
    EXPECT_EQ(b.pp[1], 3);
    EXPECT_EQ(b.ppBonuses, 0x24);
    EXPECT_EQ(b.level, 50);
    EXPECT_EQ(b.hp, 125);
    EXPECT_EQ(b.maxHP, 125);
    EXPECT_EQ(b.attack, 88);
    EXPECT_EQ(b.defense, 63);
    EXPECT_EQ(b.attackIV, 17u);
    EXPECT_EQ(b.hpIV, 31u);
    EXPECT_EQ(b.abilityNum, 1u);
    EXPECT_EQ(b.ability, 12);
    EXPECT_EQ(gLastUsedAbility, 12);
    EXPECT_EQ(b.type1, 3);
    EXPECT_EQ(b.type2, 4);
    EXPECT_EQ(b.status1, (u32)STATUS1_BURN);
    EXPECT_EQ(b.status2, 0u);
    EXPECT_EQ(b.otId, kOtId);
    EXPECT_EQ(b.personality, 25u * 3 + 1);
    EXPECT_EQ(b.experience, 125000u);
    EXPECT_EQ(b.friendship, 70);
    EXPECT_EQ(memcmp(b.nickname, "\x11\x12\x13\xFF", 4), 0);
    EXPECT_EQ(memcmp(b.otName, gSaveBlock2.playerName, 4), 0);
    // Neutral is the middle of the 0 to 12 range, not 0; zeroed stages would mean the lowest
    // multiplier for each stat.
    for (s8 stage : b.statStages)
        EXPECT_EQ(stage, STAT_STAGE_NEUTRAL);

    // Form stats are copied as the form has them.
    gPlayerParty[0] = MakeCritter(SPECIES_QUADRIX, 50);
    CopyPlayerPartyCritterToBattleData(0, 0);
    EXPECT_EQ(gBattleCritters[0].attack, 130);

    // Battler 4 is one past the last record and party slot 6 one past the last slot. Both calls
    // must do nothing, and battler 3 is compared byte for byte to catch a stray write.
    BattleCritter before = gBattleCritters[3];
    CopyPlayerPartyCritterToBattleData(4, 0);
    CopyPlayerPartyCritterToBattleData(3, 6);
    EXPECT_EQ(memcmp(&before, &gBattleCritters[3], sizeof(before)), 0);
    EXPECT_EQ(GetCritterAbility(&gPlayerParty[2]), 12);
    EXPECT_EQ(GetAbilityBySpecies(kPlain, 0), 11);
}

TEST_F(BattleRecord, LivingBattlersAreCountedBySide)
{
    // With battler 3 absent, selector 0 counts all but the active battler (1 and 2), selector 1
    // the attacker's side (0 and 2) and selector 2 the target's side (1). Selector 3 isn't known
    // and gives 0.
    gAbsentBattlerFlags = 1u << 3;
    gActiveBattler = 0;
    gBattlerAttacker = 0;
    gBattlerTarget = 1;
    EXPECT_EQ(CountAliveCrittersInBattle(0), 2);
    EXPECT_EQ(CountAliveCrittersInBattle(1), 2);
    EXPECT_EQ(CountAliveCrittersInBattle(2), 1);
    EXPECT_EQ(CountAliveCrittersInBattle(3), 0);
}

TEST_F(BattleRecord, TheDefaultTargetIsTheOpposingFirstPositionOrItsPartner)
{
    EXPECT_EQ(GetDefaultMoveTarget(0), 1);
    EXPECT_EQ(GetDefaultMoveTarget(3), 0);
    Double();
    // With a single opponent left there is no choice to draw: position 1 is absent, so its partner
    // 3 is the target.
    gAbsentBattlerFlags = (1u << 1) | (1u << 2);   // one on each side left: 0 and 3
    gActiveBattler = 0;
    EXPECT_EQ(GetDefaultMoveTarget(0), 3);
    gAbsentBattlerFlags = 0;
    // The expected targets are drawn first, odd for 1 and even for 3, then the same seed is
    // replayed. A call that drew twice or not at all would shift the sequence and fail.
    SeedRng(77);
    std::vector<u8> expected;
    for (int i = 0; i < 20; i++)
        expected.push_back((Random() & 1) ? 1 : 3);
    SeedRng(77);
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(GetDefaultMoveTarget(2), expected[i]) << i;
}

TEST_F(BattleRecord, DoublesNeedTwoCreaturesAbleToFight)
{
    // 0 means the party can fight a double, 1 that it holds a single creature, and 2 that fewer
    // than two can fight for another reason, an empty party included.
    EXPECT_EQ(GetCrittersStateToDoubles(), 2);
    gPlayerParty[0] = MakeCritter(kPlain, 5);
    EXPECT_EQ(GetCrittersStateToDoubles(), 1);
    gPlayerParty[1] = MakeCritter(kPlain, 5);
    EXPECT_EQ(GetCrittersStateToDoubles(), 0);
    EXPECT_EQ(gPlayerPartyCount, 2);
    // Two creatures with one at 0 HP give 2, not the 1 of a single-creature party.
    Set(&gPlayerParty[1], CRITTER_FIELD_HP, 0);
    EXPECT_EQ(GetCrittersStateToDoubles(), 2);
    gPlayerParty[2] = MakeCritter(kPlain, 5);
    Set(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, 1);
    EXPECT_EQ(GetCrittersStateToDoubles(), 2);
}

TEST_F(BattleRecord, FlanksAndPartnersComeFromTheLinkRecords)
{
    for (u16 i = 0; i < 4; i++)
    {
        // Numbering the battlers backwards exposes a function that confuses a player's index with
        // the battler.
        gLinkPlayers[i].id = (u16)(3 - i);   // player i commands battler 3 - i
        gLinkPlayers[i].name[0] = (u8)(0x50 + i);
    }
    gLinkPlayers[4].name[0] = 0x60;
    EXPECT_FALSE(GetPlayerFlankId());   // local player 0 commands battler 3
    // Players 1 and 2 command battlers 2 and 1, which give TRUE; battlers 0 and 3 give FALSE, and
    // so does an index without a record.
    EXPECT_TRUE(GetLinkTrainerFlankId(1));
    EXPECT_TRUE(GetLinkTrainerFlankId(2));
    EXPECT_FALSE(GetLinkTrainerFlankId(3));
    EXPECT_FALSE(GetLinkTrainerFlankId(9));
    EXPECT_EQ(GetBattlerMultiplayerId(3), 0);
    EXPECT_EQ(GetBattlerMultiplayerId(0), 3);
    EXPECT_EQ(GetBattlerMultiplayerId(7), 4);
    EXPECT_EQ(GetTrainerPartnerName()[0], 0x52);   // id 3 ^ 2 = 1: player 2
    // Nobody commands battler 1 any more, so the partner search finds no one and the name comes
    // from entry 4, after the four players.
    gLinkPlayers[2].id = 0;
    gLinkPlayers[3].id = 0;
    EXPECT_EQ(GetTrainerPartnerName()[0], 0x60);
}

TEST_F(BattleRecord, TheSwitchPreventionTextNamesBothBattlers)
{
    static const u8 kText[] = {0x21, 0xFD, 0x17, 0x22, 0xFF};   // the ability's name between two letters
    memcpy(gText_CrtrsXPreventsSwitching, kText, sizeof(kText));
    memcpy(gAbilityNames[23], "\x31\x32\xFF", 3);
    gBattleStruct->battlerPreventingSwitchout = 1;
    gBattleStruct->abilityPreventingSwitchout = 23;
    gBattlerPartyIndexes[1] = 4;
    gBattlerInMenuId = 2;
    gBattlerPartyIndexes[2] = 5;
    SetCritterPreventsSwitchingString();
    // The ability must be stored before the text is expanded, since the placeholder in kText is
    // filled from it.
    EXPECT_EQ(gLastUsedAbility, 23);
    // The buffers hold placeholders, not names: battler, then party slot, then the end mark. The
    // first is the battler that prevents the switch, the second the one in the menu.
    const u8 first[] = {0xFD, 0x04, 1, 4, 0xFF};
    const u8 second[] = {0xFD, 0x04, 2, 5, 0xFF};
    EXPECT_EQ(memcmp(gBattleTextBuff1, first, sizeof(first)), 0);
    EXPECT_EQ(memcmp(gBattleTextBuff2, second, sizeof(second)), 0);
    static const u8 kExpanded[] = {0x21, 0x31, 0x32, 0x22, 0xFF};
    EXPECT_EQ(memcmp(gStringVar4, kExpanded, sizeof(kExpanded)), 0);
}

TEST_F(BattleRecord, TheGhostIsAnOpponentNamedLikeTheGhostText)
{
    memcpy(gText_Ghost, "\x11\x12\x13\xFF", 4);
    Critter critter = MakeCritter(kPlain, 5);
    EXPECT_FALSE(CheckBattleTypeGhost(&critter, 1));
    gBattleTypeFlags = BATTLE_TYPE_GHOST;
    EXPECT_TRUE(CheckBattleTypeGhost(&critter, 1));
    EXPECT_FALSE(CheckBattleTypeGhost(&critter, 0));
    // The nickname begins with this shorter text, so the comparison has to include the end mark to
    // tell them apart.
    memcpy(gText_Ghost, "\x11\x12\xFF", 3);
    EXPECT_FALSE(CheckBattleTypeGhost(&critter, 1));
}

TEST_F(BattleRecord, FormsAreClearedTogether)
{
    // Starting from 7 shows that the clear really writes; starting from 0 the check would prove
    // nothing.
    memset(gBattleCritterForms, 7, sizeof(gBattleCritterForms));
    ClearBattleCritterForms();
    for (u8 form : gBattleCritterForms)
        EXPECT_EQ(form, 0);
}

}   // namespace
