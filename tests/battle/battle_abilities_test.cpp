// The ability effects case by case as tables, one row per rule with what it
// records for the AI: switch-in weather, arming and weather forms, the end of
// turn, move blocking and absorbing, contact effects, immunities,
// synchronise, intimidate, trace, the queries, and the two weather-form
// script commands.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "battle_rules_world.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "field/field_weather.h"

using namespace battle_rules;
using attack_world::kMoveElectric;
using attack_world::kMoveFire;
using attack_world::kMoveNormal;

// Runs AbilityBattleEffects, and at the end two script commands, against small hand-made battles
// and compares everything the call leaves behind. Most tests build a table of Row values and pass
// each to Abilities::Run, which rebuilds the world, applies the row's arrangement, seeds the
// random draws, makes one call and checks result, script position, number of draws and record
// before the row's own check. The query, text limit and script command tests work directly on the
// world that gtest set up. The battle state is global, so rows are independent only because Run
// tears it down and sets it up each time. This storage holds the little script of the last test.
PC_SCRIPT_STORAGE(gAbilitiesTestStore, 16);

namespace {

constexpr u16 kMoveContact = 121;   // power 40, normal, makes contact
constexpr u16 kMoveWater = 122;     // power 40, water
constexpr u16 kMoveSound = 123;     // power 0, a sound move
constexpr u16 kWeatherForm = 385;
// Three texts of different lengths, each ended by 0xFF. SetUp copies them into the status
// condition strings, and checks compare the text buffer including the 0xFF, so a cure that picks
// the wrong condition's text or loses its end fails.
const u8 kPoisonText[] = {0x11, 0x12, 0xFF};
const u8 kLoveText[] = {0x21, 0xFF};
const u8 kParalysisText[] = {0x31, 0x32, 0x33, 0xFF};

using Want = std::function<bool(u16)>;

// One call of AbilityBattleEffects with all it should leave behind. Tables fill it by position, so
// the order of the fields matters: a new field in the middle would shift the values of every
// existing row.
struct Row
{
    const char *name;
    // Runs after the fresh set-up and before the seeding and the call, so it only has to state
    // what differs from the default battle.
    std::function<void()> arrange;
    u8 caseId;
    u8 battler;
    // Goes to the call's special argument. The switch-in rows pass 0xFF here to have the field
    // weather looked at instead of the battler's ability.
    u8 special;
    // One condition per expected draw, in order. The number of draws is compared too, so an empty
    // list claims that the call takes none, which matters because an extra draw would shift every
    // later random result.
    std::vector<Want> draws;
    u8 result;
    const u8 *script;         // null: the position is unchanged
    u8 recordedBattler;       // 0xFF: nothing recorded
    // Compared only when recordedBattler is not 0xFF; in the other rows the 0 is just a filler.
    u8 recordedAbility;
    // Runs last, after the common comparisons, so it may call the code under test again, as the
    // intimidate row does.
    std::function<void()> check;
};

// Fixture on top of RulesWorld that adds the moves, sound table and condition texts the rows need,
// and the runner that turns a Row into expectations.
class Abilities : public RulesWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first so that the moves, tables and texts written below are the
        // ones that stand.
        RulesWorld::SetUp();
        attack_world::SetMove(kMoveContact, 40, attack_world::kNormal, 100, 0, 0, 0x01);
        attack_world::SetMove(kMoveWater, 40, attack_world::kWater, 100, 0);
        attack_world::SetMove(kMoveSound, 0, attack_world::kNormal, 100, 0);
        // The table is rebuilt for each row because one row overwrites all of its entries. Here
        // the sound move is the second entry, so finding it takes more than a look at the first,
        // and 0xFFFF closes the list.
        memset(sSoundMovesTable, 0, sizeof(sSoundMovesTable));
        sSoundMovesTable[0] = 45;
        sSoundMovesTable[1] = kMoveSound;
        sSoundMovesTable[2] = 0xFFFF;
        memset(gStatusConditionString_PoisonJpn, 0, STATUS_CONDITION_TEXT_CAPACITY);
        memcpy(gStatusConditionString_PoisonJpn, kPoisonText, sizeof(kPoisonText));
        memset(gStatusConditionString_LoveJpn, 0, STATUS_CONDITION_TEXT_CAPACITY);
        memcpy(gStatusConditionString_LoveJpn, kLoveText, sizeof(kLoveText));
        memset(gStatusConditionString_ParalysisJpn, 0, STATUS_CONDITION_TEXT_CAPACITY);
        memcpy(gStatusConditionString_ParalysisJpn, kParalysisText, sizeof(kParalysisText));
        // Rows change the field weather, the main function and the dynamic move type. Without
        // putting them back, a later row could start in an earlier row's weather, or pass its main
        // function check on a value left from before.
        SetCurrentAndNextWeatherNoDelay(0);
        gBattleMainFunc = nullptr;
        gBattleStruct->dynamicMoveType = 0;
    }
    // Plays one row. gtest has already called SetUp once and calls TearDown once at the end, so
    // doing TearDown and then SetUp here keeps the pairs balanced however many rows a test has.
    // Rows capture the battler pointer by value, so gBattleCritters has to keep its address across
    // this.
    void Run(const Row &c)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        // The state from which draws are counted. It is taken after arrange, so draws made while
        // the row is being prepared, for instance when critters are made, do not count against the
        // call.
        u32 from = c.draws.empty() ? gRngValue : StateWhere(c.draws);
        // Drops messages sent while arranging, so SentCount in a check sees only those of the
        // call.
        attack_world::sSent.clear();
        EXPECT_EQ(AbilityBattleEffects(c.caseId, c.battler, 0, c.special, 0), c.result);
        // With a script expected, the position must have moved to it; with null it must still be
        // the start, so a result of 0 that nevertheless starts a script fails.
        EXPECT_EQ(gBattlescriptCurrInstr, c.script != nullptr ? L(c.script) : Start());
        EXPECT_EQ(DrawsSince(from), (int)c.draws.size());
        EXPECT_EQ(gRecordedAbilityBattle.battler, c.recordedBattler);
        if (c.recordedBattler != 0xFF)
        {
            EXPECT_EQ(gRecordedAbilityBattle.value, c.recordedAbility);
        }
        c.check();
    }
    // Makes a battler the species whose type follows the weather, with its ability 59. The type
    // given is the one it has before the call: choosing the type that already fits the weather
    // makes a row where no change is due.
    static void WeatherForm(u8 battler, u8 type)
    {
        gBattleCritters[battler].species = kWeatherForm;
        gBattleCritters[battler].ability = 59;
        gBattleCritters[battler].type1 = gBattleCritters[battler].type2 = type;
    }
    // Callers pass sizeof the whole array, so the closing 0xFF is compared along with the letters.
    static bool TextIs(const u8 *buffer, const u8 *text, size_t size)
    {
        return memcmp(buffer, text, size) == 0;
    }
};

const Want kAny = [](u16) { return true; };

// Case 0, the switch-in. Weather abilities replace the weather rather than add to it: ability 70
// turns 0x1 into 0x60, with no rain bit left. Rain 0x4 or sandstorm 0x10 already set stops the
// matching ability, while a sandstorm of only 0x8 is still raised to 0x18. Arming intimidate or
// trace gives result 0 and no script, because it only sets a bit that cases 9 to 11 use later.
TEST_F(Abilities, SwitchInWeatherArmingAndWeatherForms)
{
    BattleCritter *mon = gBattleCritters;
    const Row rows[] = {
        {"ability 2 starts rain", [=] { mon[0].ability = 2; }, 0, 0, 0, {}, 1, BattleScript_DrizzleActivates, 0, 2,
         [] {
             EXPECT_EQ(gBattleWeather, 0x5);
             EXPECT_EQ(gBattleMainFunc, RunBattleScriptCommands);
             EXPECT_EQ(StackTop(), Start());
         }},
        {"ability 2 under permanent rain does nothing", [=] { mon[0].ability = 2, gBattleWeather = 0x4; }, 0, 0, 0, {},
         0, nullptr, 0xFF, 0, [] { EXPECT_EQ(gBattleWeather, 0x4); }},
        {"ability 45 starts a sandstorm", [=] { mon[1].ability = 45, gBattleWeather = 0x8; }, 0, 1, 0, {}, 1,
         BattleScript_SandstreamActivates, 1, 45,
         [] {
             EXPECT_EQ(gBattleWeather, 0x18);
             EXPECT_EQ(gBattleScripting.battler, 1);
         }},
        {"ability 45 under a permanent sandstorm", [=] { mon[0].ability = 45, gBattleWeather = 0x10; }, 0, 0, 0, {},
         0, nullptr, 0xFF, 0, [] {}},
        {"ability 70 starts sun", [=] { mon[0].ability = 70, gBattleWeather = 0x1; }, 0, 0, 0, {}, 1,
         BattleScript_DroughtActivates, 0, 70, [] { EXPECT_EQ(gBattleWeather, 0x60); }},
        {"the overworld's rain, never recorded", [] { SetCurrentAndNextWeatherNoDelay(3); }, 0, 0, 0xFF, {}, 1,
         BattleScript_OverworldWeatherStarts, 0xFF, 0,
         [] {
             EXPECT_EQ(gBattleWeather, 0x5);
             EXPECT_EQ(gBattleScripting.animArg1, 10);
             // The field weather's own number, 3, is handed on for the message.
             EXPECT_EQ(gBattleCommunication[5], 3);
         }},
        {"the overworld's sandstorm", [] { SetCurrentAndNextWeatherNoDelay(8); }, 0, 1, 0xFF, {}, 1,
         BattleScript_OverworldWeatherStarts, 0xFF, 0,
         [] {
             EXPECT_EQ(gBattleWeather, 0x18);
             EXPECT_EQ(gBattleScripting.animArg1, 12);
             EXPECT_EQ(gBattleScripting.battler, 1);
         }},
        {"the overworld's sun over sun", [] { SetCurrentAndNextWeatherNoDelay(12), gBattleWeather = 0x20; }, 0, 0,
         0xFF, {}, 0, nullptr, 0xFF, 0, [] {}},
        {"a calm overworld", [] { SetCurrentAndNextWeatherNoDelay(2); }, 0, 0, 0xFF, {}, 0, nullptr, 0xFF, 0,
         [] { EXPECT_EQ(gBattleWeather, 0); }},
        {"intimidate is armed once a switch-in", [=] { mon[0].ability = 22; }, 0, 0, 0, {}, 0, nullptr, 0xFF, 0,
         [] {
             EXPECT_EQ(gStatuses3[0], (u32)STATUS3_INTIMIDATE_CRITTERS);
             // The bit is cleared by hand, as if intimidate had been used up. It stays clear after
             // a second call, so the memory of having armed lies outside gStatuses3 and one
             // switch-in cannot intimidate twice.
             gStatuses3[0] = 0;
             AbilityBattleEffects(0, 0, 0, 0, 0);
             EXPECT_EQ(gStatuses3[0], 0u);
         }},
        {"trace is armed", [=] { mon[0].ability = 36; }, 0, 0, 0, {}, 0, nullptr, 0xFF, 0,
         [] {
             EXPECT_EQ(gStatuses3[0], (u32)STATUS3_TRACE);
             EXPECT_EQ(gSpecialStatuses[0].traced, 1);
         }},
        {"before the ghost is unveiled intimidate does nothing",
         [=] { mon[0].ability = 22, gBattleTypeFlags = BATTLE_TYPE_GHOST; }, 0, 0, 0, {}, 0, nullptr, 0xFF, 0,
         [] { EXPECT_EQ(gStatuses3[0], 0u); }},
        {"after it is unveiled it is armed",
         [=] { mon[0].ability = 36, gBattleTypeFlags = BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY; }, 0, 0, 0, {}, 0,
         nullptr, 0xFF, 0, [] { EXPECT_EQ(gStatuses3[0], (u32)STATUS3_TRACE); }},
        {"a safari battle has no abilities", [=] { mon[0].ability = 2, gBattleTypeFlags = BATTLE_TYPE_SAFARI; }, 0,
         0, 0, {}, 0, nullptr, 0xFF, 0, [] { EXPECT_EQ(gBattleWeather, 0); }},
        {"ability 13 on the field turns a sunny weather form back to normal",
         [=] {
             // Battler 0 brings the calming ability, but battler 1 is the one that changes: the
             // record names 0 with ability 13, while gBattleScripting.battler names 1.
             mon[0].ability = 13;
             WeatherForm(1, 10);
             gBattleWeather = 0x20;
         },
         0, 0, 0, {}, 1, BattleScript_SkyformChange, 0, 13,
         [=] {
             EXPECT_EQ(mon[1].type1, 0);
             EXPECT_EQ(gBattleScripting.battler, 1);
             EXPECT_EQ(gBattleStruct->formToChangeInto, 0);
         }},
        {"the weather form in sun", [=] { WeatherForm(0, 0), gBattleWeather = 0x40; }, 0, 0, 0, {}, 2,
         BattleScript_SkyformChange, 0, 59,
         [=] {
             // Both types change together. The result is the form plus one, so form 1 gives 2; the
             // plus one keeps a return to form 0, which gives 1, apart from no change, which gives
             // 0.
             EXPECT_EQ(mon[0].type1, 10);
             EXPECT_EQ(mon[0].type2, 10);
             EXPECT_EQ(gBattleStruct->formToChangeInto, 1);
         }},
        {"the weather form already normal without weather", [=] { WeatherForm(0, 0); }, 0, 0, 0, {}, 0, nullptr, 0xFF,
         0, [] {}},
    };
    for (const Row &r : rows)
        Run(r);
}

// Case 6 is called with battler 0 but finds the changing battler itself, here 1 or 2, and records
// nothing. With sun and rain both set, 0x21, rain wins: type 11, form 2, result 3. A holder of
// ability 13 calms the weather only while it has hit points, and the ability alone is not enough
// to change, since the species must match too.
TEST_F(Abilities, TheWeatherFormCheckTriesOnlyWeatherFormBattlers)
{
    BattleCritter *mon = gBattleCritters;
    const Row rows[] = {
        {"rain makes water", [=] { MakeDouble(), WeatherForm(2, 0), gBattleWeather = 0x1; }, 6, 0, 0, {}, 3,
         BattleScript_SkyformChange, 0xFF, 0,
         [=] {
             EXPECT_EQ(mon[2].type1, 11);
             EXPECT_EQ(gBattleScripting.battler, 2);
             EXPECT_EQ(gBattleStruct->formToChangeInto, 2);
         }},
        {"hail makes ice", [=] { WeatherForm(1, 0), gBattleWeather = 0x80; }, 6, 0, 0, {}, 4,
         BattleScript_SkyformChange, 0xFF, 0, [=] { EXPECT_EQ(mon[1].type1, 15); }},
        {"sun and rain: the last applied form", [=] { WeatherForm(1, 0), gBattleWeather = 0x21; }, 6, 0, 0, {}, 3,
         BattleScript_SkyformChange, 0xFF, 0, [=] { EXPECT_EQ(mon[1].type1, 11); }},
        {"ability 13 on the field: back to normal", [=] { WeatherForm(1, 11), mon[0].ability = 13, gBattleWeather = 1; },
         6, 0, 0, {}, 1, BattleScript_SkyformChange, 0xFF, 0, [=] { EXPECT_EQ(mon[1].type1, 0); }},
        {"a fainted calmer does not count", [=] {
             WeatherForm(1, 0), mon[0].ability = 13, mon[0].hp = 0, gBattleWeather = 1;
         },
         6, 0, 0, {}, 3, BattleScript_SkyformChange, 0xFF, 0, [] {}},
        {"another species with the ability", [=] { WeatherForm(1, 0), mon[1].species = 1, gBattleWeather = 1; }, 6, 0,
         0, {}, 0, nullptr, 0xFF, 0, [] {}},
    };
    for (const Row &r : rows)
        Run(r);
}

// Case 1, run for one battler at the end of a turn. Stage 12 is the ceiling for the speed rise,
// and isFirstTurn 2 marks the turn of entry, on which nothing rises. Truant gives result 0
// although it flips its counter, so a result of 0 does not mean that nothing changed. A negative
// gBattleMoveDamage is healing: -6 must be a share of the maximum, as a sixteenth of the current
// 50 would be 3.
TEST_F(Abilities, TheEndOfTurnAbilities)
{
    BattleCritter *mon = gBattleCritters;
    const Row rows[] = {
        {"speed rises", [=] { mon[0].ability = 3; }, 1, 0, 0, {}, 1, BattleScript_SpeedBoostActivates, 0, 3,
         [=] {
             EXPECT_EQ(mon[0].statStages[STAT_SPEED], 7);
             EXPECT_EQ(gBattleScripting.animArg1, 0x11);
         }},
        {"not on the entry turn", [=] { mon[0].ability = 3, gDisableStructs[0].isFirstTurn = 2; }, 1, 0, 0, {}, 0,
         nullptr, 0xFF, 0, [] {}},
        {"not past stage 12", [=] { mon[0].ability = 3, mon[0].statStages[STAT_SPEED] = 12; }, 1, 0, 0, {}, 0, nullptr,
         0xFF, 0, [] {}},
        {"rain heals a sixteenth", [=] { mon[1].ability = 44, mon[1].hp = 50, gBattleWeather = 0x1; }, 1, 1, 0, {}, 1,
         BattleScript_RainDishActivates, 1, 44, [] { EXPECT_EQ(gBattleMoveDamage, -6); }},
        {"no rain heal with ability 13 on the field",
         [=] { mon[1].ability = 44, mon[1].hp = 50, mon[0].ability = 13, gBattleWeather = 0x1; }, 1, 1, 0, {}, 0,
         nullptr, 0xFF, 0, [] {}},
        {"no rain heal at full hit points", [=] { mon[1].ability = 44, gBattleWeather = 0x1; }, 1, 1, 0, {}, 0,
         nullptr, 0xFF, 0, [] {}},
        {"truant toggles", [=] { mon[0].ability = 54; }, 1, 0, 0, {}, 0, nullptr, 0xFF, 0,
         [] { EXPECT_EQ(gDisableStructs[0].truantCounter, 1); }},
        {"shedding a poison", [=] { mon[0].ability = 61, mon[0].status1 = STATUS1_POISON, mon[0].status2 = STATUS2_NIGHTMARE; },
         1, 0, 0, {[](u16 r) { return r % 3 == 0; }}, 1, BattleScript_ShedSkinActivates, 0, 61,
         [=] {
             // Shedding clears the nightmare in status2 along with the main condition, and the
             // cleared status is sent once to the battler's controller so that its own data
             // agrees.
             EXPECT_EQ(mon[0].status1, 0u);
             EXPECT_EQ(mon[0].status2, 0u);
             EXPECT_TRUE(TextIs(gBattleTextBuff1, kPoisonText, sizeof(kPoisonText)));
             EXPECT_EQ(SentCount(0, CONTROLLER_SETCRITTERDATA), 1);
         }},
        {"the shed fails two times in three", [=] { mon[0].ability = 61, mon[0].status1 = STATUS1_BURN; }, 1, 0, 0,
         {[](u16 r) { return r % 3 != 0; }}, 0, nullptr, 0xFF, 0, [] {}},
        {"nothing to shed: no draw", [=] { mon[0].ability = 61; }, 1, 0, 0, {}, 0, nullptr, 0xFF, 0, [] {}},
        {"a fainted battler", [=] { mon[0].ability = 3, mon[0].hp = 0; }, 1, 0, 0, {}, 0, nullptr, 0xFF, 0, [] {}},
    };
    for (const Row &r : rows)
        Run(r);
}

// Case 2 blocks sound moves and case 3 absorbs by type; battler 1 is the target and battler 0 the
// attacker. Absorbing depends on the target's hit points: at 50 it heals with -25, at full the
// move is only made useless and the damage is 0. A dynamic type, given as 0x80 | 11, takes the
// place of the move's own type.
TEST_F(Abilities, BlockingAndAbsorbingMoves)
{
    BattleCritter *mon = gBattleCritters;
    const Row rows[] = {
        {"a sound move is blocked", [=] { mon[1].ability = 43, gCurrentMove = kMoveSound; }, 2, 1, 0, {}, 1,
         BattleScript_SoundproofProtected, 1, 43, [] { EXPECT_EQ(gHitMarker & HITMARKER_NO_PPDEDUCT, 0u); }},
        {"during a multi-turn lock no PP is taken",
         [=] { mon[1].ability = 43, gCurrentMove = kMoveSound, mon[0].status2 = STATUS2_MULTIPLETURNS; }, 2, 1, 0, {},
         1, BattleScript_SoundproofProtected, 1, 43,
         [] { EXPECT_NE(gHitMarker & HITMARKER_NO_PPDEDUCT, 0u); }},
        {"another move", [=] { mon[1].ability = 43; }, 2, 1, 0, {}, 0, nullptr, 0xFF, 0, [] {}},
        {"the scan stops at the table's end", [=] {
             mon[1].ability = 43;
             // Leaves no 0xFFFF in the table and puts the match in the very last entry. Result 1
             // therefore shows that the scan reaches SOUND_MOVES_TABLE_COUNT - 1 without needing
             // an end mark.
             for (u16 &m : sSoundMovesTable)
                 m = 7;
             sSoundMovesTable[SOUND_MOVES_TABLE_COUNT - 1] = kMoveNormal;
         },
         2, 1, 0, {}, 1, BattleScript_SoundproofProtected, 1, 43, [] {}},
        {"an electric move is drained", [=] { mon[1].ability = 10, mon[1].hp = 50, gCurrentMove = kMoveElectric; }, 3,
         1, 0, {}, 1, BattleScript_MoveHPDrain_PPLoss, 1, 10, [] { EXPECT_EQ(gBattleMoveDamage, -25); }},
        {"a second strike drains without the PP loss",
         [=] {
             mon[1].ability = 11, mon[1].hp = 50, gCurrentMove = kMoveWater;
             // The flag belongs to the attacker. A move that strikes several times pays its PP
             // once, so later strikes take the script without the PP loss.
             gProtectStructs[0].notFirstStrike = 1;
         },
         3, 1, 0, {}, 1, BattleScript_MoveHPDrain, 1, 11, [] {}},
        {"at full hit points the move is useless", [=] { mon[1].ability = 10, gCurrentMove = kMoveElectric; }, 3, 1, 0,
         {}, 1, BattleScript_CritterMadeMoveUseless_PPLoss, 1, 10, [] { EXPECT_EQ(gBattleMoveDamage, 0); }},
        {"a move of power 0 is not absorbed",
         [=] { mon[1].ability = 10, gCurrentMove = kMoveElectric, gBattleMoves[kMoveElectric].power = 0; }, 3, 1, 0,
         {}, 0, nullptr, 0xFF, 0, [] {}},
        {"the dynamic type counts", [=] { mon[1].ability = 11, mon[1].hp = 50, gBattleStruct->dynamicMoveType = 0x80 | 11; },
         3, 1, 0, {}, 1, BattleScript_MoveHPDrain_PPLoss, 1, 11, [] {}},
        {"fire is taken in", [=] { mon[1].ability = 18, gCurrentMove = kMoveFire; }, 3, 1, 0, {}, 2,
         BattleScript_FlashFireBoost_PPLoss, 1, 18,
         [] {
             // The first fire move sets flags[1] and picks message 0; the next row starts with the
             // flag set and gets message 1. The script is the same in both, so only this value
             // tells the texts apart.
             EXPECT_EQ(gBattleCommunication[5], 0);
             EXPECT_EQ(gBattleResources->flags->flags[1], 1u);
         }},
        {"fire again: the other message",
         [=] { mon[1].ability = 18, gCurrentMove = kMoveFire, gBattleResources->flags->flags[1] = 1; }, 3, 1, 0, {},
         2, BattleScript_FlashFireBoost_PPLoss, 1, 18, [] { EXPECT_EQ(gBattleCommunication[5], 1); }},
        {"not while frozen", [=] { mon[1].ability = 18, gCurrentMove = kMoveFire, mon[1].status1 = STATUS1_FREEZE; },
         3, 1, 0, {}, 0, nullptr, 0xFF, 0, [] {}},
    };
    for (const Row &r : rows)
        Run(r);
}

// Case 4, after a hit on battler 1. Contact abilities need a landed move with the contact flag,
// damage this turn and no confusion self-hit, and those rows list no draws because the conditions
// are tested before chance. For charm the order shows as well: a fainted holder draws nothing, but
// equal genders or ability 12 on the attacker are noticed only after the draw.
TEST_F(Abilities, AfterAHit)
{
    BattleCritter *mon = gBattleCritters;
    // Meets the shared conditions of a contact effect. It is called first in an arrange, so that a
    // row can then spoil a single condition, such as the move or the damage.
    const auto contact = [] {
        gCurrentMove = kMoveContact;
        gSpecialStatuses[1].physicalDmg = 10;
    };
    // Gender is read from the party critters, not from gBattleCritters, so both are made anew:
    // player slot 0 for battler 0 and enemy slot 1 for battler 1. The last argument decides the
    // gender; 0 and 0xFF give different ones here.
    const auto genders = [](u32 attacker, u32 target) {
        gPlayerParty[0] = battle_world::MakeCritter(battle_world::kSwift, 10, attacker);
        gEnemyParty[1] = battle_world::MakeCritter(battle_world::kSwift, 10, target);
    };
    // Builds a check for one effect number. The inner lambda captures by value because it outlives
    // this call inside the Row. Start() on the stack means that the interrupted script resumes
    // after the effect.
    const auto effectIs = [](u8 e) {
        return [=] {
            EXPECT_EQ(gBattleCommunication[3], e);
            EXPECT_NE(gHitMarker & HITMARKER_IGNORE_SAFEGUARD, 0u);
            EXPECT_EQ(StackTop(), Start());
        };
    };
    const auto third = [](u16 r) { return r % 3 == 0; };
    // Spores draw twice: r % 10 == 0 lets them act, then r & 3 picks the effect. A 0 there is no
    // effect, so it is drawn again; the row with 0 and then 3 thus expects three draws and ends
    // with 0x45, while 1 gives 0x41 after two.
    const Row rows[] = {
        {"rough skin", [=] { contact(), mon[1].ability = 24; }, 4, 1, 0, {}, 1, BattleScript_RoughSkinActivates, 1, 24,
         [] { EXPECT_EQ(gBattleMoveDamage, 6); }},
        {"no contact flag", [=] { contact(), gCurrentMove = kMoveNormal, mon[1].ability = 24; }, 4, 1, 0, {}, 0,
         nullptr, 0xFF, 0, [] {}},
        {"a missed move", [=] { contact(), mon[1].ability = 24, gMoveResultFlags = MOVE_RESULT_MISSED; }, 4, 1, 0, {},
         0, nullptr, 0xFF, 0, [] {}},
        {"a confused self-hit", [=] { contact(), mon[1].ability = 9, gProtectStructs[0].confusionSelfDmg = 1; }, 4, 1,
         0, {}, 0, nullptr, 0xFF, 0, [] {}},
        {"no damage this turn", [=] { contact(), mon[1].ability = 9, gSpecialStatuses[1].physicalDmg = 0; }, 4, 1, 0,
         {}, 0, nullptr, 0xFF, 0, [] {}},
        {"paralysis by touch", [=] { contact(), mon[1].ability = 9; }, 4, 1, 0, {third}, 1,
         BattleScript_ApplySecondaryEffect, 1, 9, effectIs(0x45)},
        {"poison by touch", [=] { contact(), mon[1].ability = 38; }, 4, 1, 0, {third}, 1,
         BattleScript_ApplySecondaryEffect, 1, 38, effectIs(0x42)},
        {"a burn by touch", [=] { contact(), mon[1].ability = 49; }, 4, 1, 0, {third}, 1,
         BattleScript_ApplySecondaryEffect, 1, 49, effectIs(0x43)},
        {"the touch misses two times in three", [=] { contact(), mon[1].ability = 49; }, 4, 1, 0,
         {[](u16 r) { return r % 3 != 0; }}, 0, nullptr, 0xFF, 0, [] {}},
        {"spores: a 0 is drawn again, 3 paralyses", [=] { contact(), mon[1].ability = 27; }, 4, 1, 0,
         {[](u16 r) { return r % 10 == 0; }, [](u16 r) { return (r & 3) == 0; }, [](u16 r) { return (r & 3) == 3; }},
         1, BattleScript_ApplySecondaryEffect, 1, 27, effectIs(0x45)},
        {"spores: 1 puts to sleep", [=] { contact(), mon[1].ability = 27; }, 4, 1, 0,
         {[](u16 r) { return r % 10 == 0; }, [](u16 r) { return (r & 3) == 1; }}, 1,
         BattleScript_ApplySecondaryEffect, 1, 27, effectIs(0x41)},
        {"spores nine times in ten do nothing", [=] { contact(), mon[1].ability = 27; }, 4, 1, 0,
         {[](u16 r) { return r % 10 != 0; }}, 0, nullptr, 0xFF, 0, [] {}},
        {"charm between two genders", [=] { contact(), mon[1].ability = 56, genders(0, 0xFF); }, 4, 1, 0, {third}, 1,
         BattleScript_CuteCharmActivates, 1, 56,
         [=] { EXPECT_EQ(mon[0].status2, (u32)STATUS2_INFATUATED_WITH(1)); }},
        {"charm against ability 12", [=] { contact(), mon[1].ability = 56, mon[0].ability = 12, genders(0, 0xFF); }, 4,
         1, 0, {third}, 0, nullptr, 0xFF, 0, [=] { EXPECT_EQ(mon[0].status2, 0u); }},
        {"charm between equal genders", [=] { contact(), mon[1].ability = 56, genders(0xFF, 0xFF); }, 4, 1, 0, {third},
         0, nullptr, 0xFF, 0, [] {}},
        {"charm on a fainted holder: no draw", [=] { contact(), mon[1].ability = 56, mon[1].hp = 0; }, 4, 1, 0, {}, 0,
         nullptr, 0xFF, 0, [] {}},
        {"colour change", [=] { contact(), gCurrentMove = kMoveFire, mon[1].ability = 16; }, 4, 1, 0, {}, 1,
         BattleScript_ColorChangeActivates, 1, 16,
         [=] {
             EXPECT_EQ(mon[1].type1, attack_world::kFire);
             EXPECT_EQ(mon[1].type2, attack_world::kFire);
             // The buffer gets a short code instead of letters, with the type just taken on in
             // third place.
             const u8 entry[] = {0xFD, 3, attack_world::kFire, 0xFF};
             EXPECT_TRUE(TextIs(gBattleTextBuff1, entry, sizeof(entry)));
         }},
        {"no colour change on move 165",
         [=] {
             contact(), gCurrentMove = 165, mon[1].ability = 16;
             // Gives move 165 power and a type that the holder lacks, so the move's number is the
             // only thing left that can prevent the change.
             attack_world::SetMove(165, 50, attack_world::kFire, 100, 0);
         },
         4, 1, 0, {}, 0, nullptr, 0xFF, 0, [] {}},
        {"no colour change to a type it has",
         [=] { contact(), gCurrentMove = kMoveFire, mon[1].ability = 16, mon[1].type2 = attack_world::kFire; }, 4, 1,
         0, {}, 0, nullptr, 0xFF, 0, [] {}},
    };
    for (const Row &r : rows)
        Run(r);
}

// Cases 5 and 7 to 11. Immunities search all battlers whatever battler is passed, and the result
// tells the kind cured: 1 for a main condition, 2 for confusion, 3 for love. Intimidate differs by
// how it starts: case 9 sets the main function to run a new script, case 10 puts the running
// position on the stack and returns to it.
TEST_F(Abilities, ImmunitiesSynchroniseIntimidateAndTrace)
{
    BattleCritter *mon = gBattleCritters;
    const Row rows[] = {
        {"a paralysis immunity cures the first holder",
         [=] { MakeDouble(), mon[2].ability = 7, mon[2].status1 = STATUS1_PARALYSIS; }, 5, 0, 0, {}, 1,
         BattleScript_AbilityCuredStatus, 0xFF, 0,
         [=] {
             EXPECT_EQ(mon[2].status1, 0u);
             EXPECT_EQ(gBattleScripting.battler, 2);
             EXPECT_TRUE(TextIs(gBattleTextBuff1, kParalysisText, sizeof(kParalysisText)));
             EXPECT_EQ(SentCount(2, CONTROLLER_SETCRITTERDATA), 1);
             EXPECT_EQ(StackTop(), Start());
         }},
        {"a love immunity", [=] { mon[1].ability = 12, mon[1].status2 = STATUS2_INFATUATED_WITH(0); }, 5, 0, 0, {}, 3,
         BattleScript_AbilityCuredStatus, 0xFF, 0,
         [=] {
             EXPECT_EQ(mon[1].status2, 0u);
             EXPECT_TRUE(TextIs(gBattleTextBuff1, kLoveText, sizeof(kLoveText)));
         }},
        {"a confusion immunity", [=] { mon[0].ability = 20, mon[0].status2 = 3; }, 5, 0, 0, {}, 2,
         BattleScript_AbilityCuredStatus, 0xFF, 0, [=] { EXPECT_EQ(mon[0].status2, 0u); }},
        {"a poison immunity and the toxic counter",
         [=] { mon[0].ability = 17, mon[0].status1 = STATUS1_TOXIC_POISON | 0x300; }, 5, 0, 0, {}, 1,
         BattleScript_AbilityCuredStatus, 0xFF, 0, [=] { EXPECT_EQ(mon[0].status1, 0u); }},
        {"a condition the ability allows", [=] { mon[0].ability = 7, mon[0].status1 = STATUS1_BURN; }, 5, 0, 0, {}, 0,
         nullptr, 0xFF, 0, [] {}},
        {"synchronise on the target",
         [] {
             gBattleCritters[1].ability = 28;
             gHitMarker = HITMARKER_SYNCHRONISE_EFFECT;
             gBattleStruct->synchronizeMoveEffect = 0x80 | 6;
         },
         7, 1, 0, {}, 1, BattleScript_SynchronizeActivates, 1, 28,
         [] {
             // The stored 0x80 | 6 is turned into 2, so the worse poison is passed back as the
             // plain one, and 0x40 is added when it is sent: 0x42. On the attacker's side, below,
             // the number 5 goes through without the 0x40.
             EXPECT_EQ(gBattleCommunication[3], 0x42);
             EXPECT_EQ(gBattleStruct->synchronizeMoveEffect, 2);
             EXPECT_EQ(gBattleScripting.battler, 1);
             // Compared as a whole, not by bit: the synchronise marker must be gone, or the effect
             // would be returned a second time.
             EXPECT_EQ(gHitMarker, (u32)HITMARKER_IGNORE_SAFEGUARD);
         }},
        {"synchronise on the attacker",
         [] {
             gBattleCritters[0].ability = 28;
             gHitMarker = HITMARKER_SYNCHRONISE_EFFECT;
             gBattleStruct->synchronizeMoveEffect = 5;
         },
         8, 0, 0, {}, 1, BattleScript_SynchronizeActivates, 0, 28,
         [] {
             EXPECT_EQ(gBattleCommunication[3], 5);
             EXPECT_EQ(gBattleScripting.battler, 0);
         }},
        {"synchronise without its marker", [] { gBattleCritters[0].ability = 28; }, 8, 0, 0, {}, 0, nullptr, 0xFF, 0,
         [] {}},
        {"intimidate as a new script",
         [=] { mon[1].ability = 22, gStatuses3[1] = STATUS3_INTIMIDATE_CRITTERS; }, 9, 0, 0, {}, 1,
         BattleScript_IntimidateActivatesEnd3, 0, 22,
         [] {
             EXPECT_EQ(gStatuses3[1], 0u);
             // The holder is battler 1 and is kept here for the script, while the record names
             // battler 0, the one passed to the call.
             EXPECT_EQ(gBattleStruct->intimidateBattler, 1);
             EXPECT_EQ(gBattleMainFunc, RunBattleScriptCommands);
         }},
        {"intimidate inside the running script",
         [=] { mon[1].ability = 22, gStatuses3[1] = STATUS3_INTIMIDATE_CRITTERS; }, 10, 0, 0, {}, 1,
         BattleScript_IntimidateActivates, 0, 22, [] { EXPECT_EQ(StackTop(), Start()); }},
        {"intimidate not armed", [=] { mon[1].ability = 22; }, 9, 0, 0, {}, 0, nullptr, 0xFF, 0, [] {}},
        {"trace in a double battle picks by a draw",
         [=] {
             MakeDouble();
             mon[0].ability = 36, gStatuses3[0] = STATUS3_TRACE;
             // The foes of battler 0 are 1 and 3. An odd draw picks 3, so ability 6 is copied;
             // with one foe fainted there is no choice, and hence no draw.
             mon[1].ability = 5, mon[3].ability = 6;
         },
         11, 0, 0, {[](u16 r) { return (r & 1) == 1; }}, 1, BattleScript_TraceActivates, 0, 6,
         [=] {
             EXPECT_EQ(mon[0].ability, 6);
             EXPECT_EQ(gActiveBattler, 3);
             EXPECT_EQ(gStatuses3[0], 0u);
             const u8 nick[] = {0xFD, 4, 3, 3, 0xFF};
             const u8 ability[] = {0xFD, 9, 6, 0xFF};
             EXPECT_TRUE(TextIs(gBattleTextBuff1, nick, sizeof(nick)));
             EXPECT_TRUE(TextIs(gBattleTextBuff2, ability, sizeof(ability)));
         }},
        {"trace with one fainted foe copies the other",
         [=] {
             MakeDouble();
             mon[0].ability = 36, gStatuses3[0] = STATUS3_TRACE;
             mon[1].ability = 5, mon[3].ability = 6, mon[3].hp = 0;
         },
         11, 0, 0, {}, 1, BattleScript_TraceActivates, 0, 5, [=] { EXPECT_EQ(mon[0].ability, 5); }},
        {"trace with both foes fainted: nothing",
         [=] {
             MakeDouble();
             mon[0].ability = 36, gStatuses3[0] = STATUS3_TRACE;
             mon[1].ability = 5, mon[1].hp = 0, mon[3].ability = 6, mon[3].hp = 0;
         },
         11, 0, 0, {}, 0, nullptr, 0xFF, 0,
         [=] {
             EXPECT_EQ(mon[0].ability, 36);
             // With nobody to copy, trace stays armed and can still act on a later call.
             EXPECT_EQ(gStatuses3[0], (u32)STATUS3_TRACE);
         }},
        {"trace in a single battle", [=] { mon[0].ability = 36, gStatuses3[0] = STATUS3_TRACE, mon[1].ability = 5; },
         11, 0, 0, {}, 1, BattleScript_TraceActivates, 0, 5, [] {}},
        {"trace before the ghost is unveiled",
         [=] {
             gBattleTypeFlags = BATTLE_TYPE_GHOST;
             mon[0].ability = 36, gStatuses3[0] = STATUS3_TRACE, mon[1].ability = 5;
         },
         11, 0, 0, {}, 0, nullptr, 0xFF, 0, [] {}},
    };
    for (const Row &r : rows)
        Run(r);
}

// Cases 12 to 19 only ask who holds an ability. A battler is answered as its index plus one,
// leaving 0 for nobody: seen from battler 0, case 12 looks at 1 and 3 and ends with 3, giving 4.
// Fainted holders count there and in case 14, but case 15 passes over battler 3 and answers 2. An
// id beyond the known cases, 20, gives 0.
TEST_F(Abilities, TheQueries)
{
    MakeDouble();
    const u8 abilities[4] = {7, 7, 0, 7};
    for (u8 b = 0; b < 4; b++)
        gBattleCritters[b].ability = abilities[b];
    gBattleCritters[3].hp = 0;
    // Found through special 0xFD rather than an ability: battler 2 has the bit, so the answer is
    // 3.
    gStatuses3[2] = STATUS3_MUDSPORT;
    struct Case
    {
        u8 caseId;
        u8 battler;
        u8 ability;
        u8 special;
        u8 result;
    };
    const Case cases[] = {
        {12, 0, 7, 0, 4}, {12, 1, 7, 0, 1}, {13, 0, 7, 0, 1}, {13, 1, 7, 0, 4},
        {14, 0, 7, 0, 4},   // the last holder, fainted or not
        {14, 0, 9, 0, 0}, {14, 0, 0, 0xFD, 3}, {14, 0, 0, 0xFE, 0},
        {15, 0, 7, 0, 2}, {15, 2, 7, 0, 2}, {15, 1, 0, 0, 3},
        {16, 0, 7, 0, 2}, {17, 0, 7, 0, 1}, {17, 1, 7, 0, 2}, {18, 0, 7, 0, 2},
        {19, 0, 7, 0, 2}, {19, 0, 9, 0, 0}, {20, 0, 7, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (int)c.caseId << " battler " << (int)c.battler);
        // Cleared for each case, since most ask for ability 7 and a 7 left from the case before
        // would hide a query that forgets to set it.
        gLastUsedAbility = 0;
        EXPECT_EQ(AbilityBattleEffects(c.caseId, c.battler, c.ability, c.special, 0), c.result);
        // Asking is not using: a query must not teach the AI an ability that has not shown itself.
        EXPECT_EQ(gRecordedAbilityBattle.battler, 0xFF);
        if (c.result != 0 && c.caseId < 20)
        {
            EXPECT_EQ(gLastUsedAbility, c.ability);
        }
    }
    // All holders fainted: the last with hit points is none.
    gBattleCritters[0].hp = gBattleCritters[1].hp = 0;
    EXPECT_EQ(AbilityBattleEffects(19, 0, 7, 0, 0), 0);
}

// Fills the poison text with letters only, so the copy finds no 0xFF. It has to stop inside
// gBattleTextBuff1 with 0xFF in the last place, and gBattleTextBuff2, filled with 0x77, shows
// whether anything was written beyond.
TEST_F(Abilities, AConditionTextWithoutItsEndStopsAtTheBuffersEnd)
{
    memset(gStatusConditionString_PoisonJpn, 0x11, STATUS_CONDITION_TEXT_CAPACITY);
    memset(gBattleTextBuff2, 0x77, sizeof(gBattleTextBuff2));
    gBattleCritters[0].status1 = STATUS1_POISON;
    gBattleCritters[0].ability = 17;
    EXPECT_EQ(AbilityBattleEffects(ABILITYEFFECT_IMMUNITY, 0, 0, 0, 0), 1);
    for (u32 i = 0; i + 1 < TEXT_BUFF_ARRAY_COUNT; i++)
        EXPECT_EQ(gBattleTextBuff1[i], 0x11) << i;
    EXPECT_EQ(gBattleTextBuff1[TEXT_BUFF_ARRAY_COUNT - 1], 0xFF);
    for (u8 byte : gBattleTextBuff2)
        EXPECT_EQ(byte, 0x77);
}

// Runs both commands from a small script in three steps that build on each other: the first
// changes the battler to type 10, and the last relies on it having that type already.
TEST_F(Abilities, TheWeatherFormCommands)
{
    WeatherForm(1, 0);
    gBattleWeather = 0x20;
    gBattleScripting.battler = 1;
    // Each command takes one byte, so the offsets 0, 1 and 2 used below are the type change, the
    // animation and the end.
    attack_world::Load(gAbilitiesTestStore, sizeof(gAbilitiesTestStore), [](ScriptAsm *a) {
        BS_tryskyformdatachange(a);
        BS_doskyformchangeanimation(a);
        BS_end(a);
    });
    // Commands wait while a controller is marked busy, so the flags are cleared by hand before
    // each run.
    gBattleControllerExecFlags = 0;
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattlescriptCurrInstr, L(BattleScript_SkyformChange));
    // The change is called like a subroutine: the stack holds offset 1, the animation command, to
    // which the form script returns.
    EXPECT_EQ(StackTop(), PcAddrOf(gAbilitiesTestStore) + 1);
    EXPECT_EQ(gBattleStruct->formToChangeInto, 1);
    EXPECT_EQ(gBattleCritters[1].type1, 10);

    // The animation, behind a substitute.
    gBattlescriptCurrInstr = PcAddrOf(gAbilitiesTestStore) + 1;
    gBattleCritters[1].status2 = STATUS2_SUBSTITUTE;
    attack_world::sSent.clear();
    gBattleControllerExecFlags = 0;
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(gAbilitiesTestStore) + 2);
    // A substitute adds 0x80 to the form, so 1 becomes 0x81, and the animation message carries the
    // same value.
    EXPECT_EQ(gBattleStruct->formToChangeInto, 0x81);
    ASSERT_EQ(SentCount(1, CONTROLLER_BATTLEANIMATION), 1);
    EXPECT_EQ(attack_world::sSent[0].bytes[1], 0);
    EXPECT_EQ(attack_world::sSent[0].Word(2), 0x81);

    // No change: the script goes on.
    gBattlescriptCurrInstr = PcAddrOf(gAbilitiesTestStore);
    // The battler already has the sun's type, so the command calls no script and simply moves on
    // by its own byte.
    gBattleControllerExecFlags = 0;
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(gAbilitiesTestStore) + 1);
}

}   // namespace
