// The battle record of a creature: the base damage formula, filling a
// battler's record from the party, abilities, and the battle-side helpers
// that live with the creature model.
#include "critter/battle_critter.h"

#include <climits>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "constants/abilities.h"
#include "constants/characters.h"
#include "constants/hold_effects.h"
#include "constants/move_types.h"
#include "gfx/string_util.h"
#include "item/item.h"
#include "link/link.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "system/random.h"

// Fills battle records from the party and works out base damage from two such records.
// CopyPlayerPartyCritterToBattleData builds a record with neutral stages; CalculateBaseDamage then
// changes stats in local variables only, so the records stay as they were. The formula also reads
// globals that must be set before the call: gCritMultiplier, gCurrentMove, gBattlerTarget,
// gBattleWeather and gBattleTypeFlags. Ability lookups by species leave their result in
// gLastUsedAbility as well as returning it. The remaining helpers count battlers, pick targets,
// find link partners and build battle text from the same shared state.
PC_ASSET_DATA(StatStageRatio, gStatStageRatios, NUM_STAT_STAGES);
// Pairs a hold effect with the one move type it strengthens; CalculateBaseDamage searches it for
// the attacker's item.
PC_ASSET_DATA(HoldEffectType, sHoldEffectToType, NUM_HOLD_EFFECT_TYPES);

// Event flags of the badges that raise the player's stats.
#define FLAG_BADGE_ATTACK 0x820
#define FLAG_BADGE_DEFENSE 0x824
// This one badge raises both special attack and special defense; the other two raise one stat
// each.
#define FLAG_BADGE_SPECIAL 0x826

// Species that the species-bound hold effects name.
#define SPECIES_PAIR_A 407
#define SPECIES_PAIR_B 408
#define SPECIES_SHELL 373
#define SPECIES_SPARK 25
#define SPECIES_COPYCAT 132
#define SPECIES_BONE_A 104
#define SPECIES_BONE_B 105

// The range is tested while the value is still 64 bits wide, because after narrowing an overflow
// could no longer be seen.
static s32 Saturate(s64 value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return (s32)value;
}

// Multiplies before dividing and drops the fraction: 55 at 110 percent is 6050 / 100 = 60. Chained
// calls round down at each step, so their order can change the result.
static s64 Percent(s64 value, s64 percent)
{
    return value * percent / 100;
}

// Keeps a stage inside gStatStageRatios, whose indexes run from 0 to STAT_STAGE_MAX; a negative
// stage counts as the lowest.
static u8 ClampStage(s8 stage)
{
    return stage < 0 ? 0 : stage > STAT_STAGE_MAX ? STAT_STAGE_MAX
                                                  : (u8)stage;
}

// The stat scaled by the ratio of a stage; a zero denominator gives 0.
static s64 ApplyStage(s64 stat, s8 stage)
{
    const StatStageRatio &ratio = gStatStageRatios[ClampStage(stage)];
    if (ratio.denominator == 0)
        return 0;
    // Multiplying first keeps precision: a stat of 75 at a ratio of 3/2 gives 225 / 2 = 112, while
    // dividing first would give 111.
    return stat * ratio.numerator / ratio.denominator;
}

// A critical hit uses a raised attack stage and a lowered defense stage
// only; otherwise the stage applies as it is. A defense below 1 counts as 1.
static s64 ScaledAttack(s64 stat, s8 stage)
{
    // A multiplier of exactly 2 marks a critical hit here. At a neutral or lowered stage the plain
    // stat is returned, so an attack drop can't weaken the hit.
    if (gCritMultiplier == 2 && ClampStage(stage) <= STAT_STAGE_NEUTRAL)
        return stat;
    return ApplyStage(stat, stage);
}

static s64 ScaledDefense(s64 stat, s8 stage)
{
    // Mirror image of ScaledAttack: a critical hit ignores raised defense stages but still profits
    // from lowered ones. The floor of 1 matters because CalculateBaseDamage divides by this
    // result.
    s64 scaled = (gCritMultiplier == 2 && ClampStage(stage) >= STAT_STAGE_NEUTRAL) ? stat : ApplyStage(stat, stage);
    return scaled < 1 ? 1 : scaled;
}

// A hold effect with its strength, so that item table data and berry record data can be handled
// alike.
struct HeldEffect
{
    u8 effect;
    u8 param;
};

static HeldEffect BattlerHoldEffect(const BattleCritter *critter, u8 battler)
{
    // This berry has its effect stored per battler rather than in the item table, so the battler
    // id is needed as well as the record. The modulo keeps the index within gEnigmaBerries.
    if (critter->item == ITEM_RECORD_BERRY)
    {
        const BattleEnigmaBerry &berry = gEnigmaBerries[battler % MAX_BATTLERS_COUNT];
        return HeldEffect{berry.holdEffect, berry.holdEffectParam};
    }
    return HeldEffect{ItemId_GetHoldEffect(critter->item), ItemId_GetHoldEffectParam(critter->item)};
}

// Callers name either an ability or a special field effect and pass 0 for the other; any nonzero
// answer counts as present.
static bool FieldHas(u8 ability, u8 special)
{
    return AbilityBattleEffects(ABILITYEFFECT_FIELD_HAS_ABILITY, 0, ability, special, 0) != 0;
}

// Case 2 counts the side of gBattlerTarget, not of the battlerIdDef given to CalculateBaseDamage,
// so gBattlerTarget must be current.
static bool TwoLivingDefenders(void)
{
    return CountAliveCrittersInBattle(2) == 2;
}

// Works in a fixed order: stat changes, power changes, the physical or special formula, screens,
// spread, weather, then a final 2. Each integer division rounds down, so moving a step can change
// results. A critical hit affects stage handling and screens only; the result is not multiplied by
// gCritMultiplier here.
s32 CalculateBaseDamage(BattleCritter *attacker, BattleCritter *defender, u32 move, u16 sideStatus,
                        u16 powerOverride, u8 typeOverride, u8 battlerIdAtk, u8 battlerIdDef)
{
    const BattleMove *moveInfo = GetBattleMove((u16)move);
    // Every product is computed wide and narrowed once, at the end.
    s64 power = powerOverride != 0 ? powerOverride : moveInfo->power;
    // The unmodified power is published before any helper runs; it is written again once the power
    // changes are done.
    gBattleMovePower = (u16)power;
    // Only the low six bits of an override name the type. The test is on the whole byte, so an
    // override of 0 means the move's own type.
    u8 type = typeOverride != 0 ? (typeOverride & 0x3F) : moveInfo->type;

    s64 attack = attacker->attack;
    s64 defense = defender->defense;
    s64 spAttack = attacker->spAttack;
    s64 spDefense = defender->spDefense;

    HeldEffect atkHeld = BattlerHoldEffect(attacker, battlerIdAtk);
    HeldEffect defHeld = BattlerHoldEffect(defender, battlerIdDef);

    if (attacker->ability == ABILITY_ATTACK_DOUBLE_A || attacker->ability == ABILITY_ATTACK_DOUBLE_B)
        attack *= 2;

    // Badge bonuses are left out of link and card trainer battles. Elsewhere they go to the
    // player's side only: attack bonuses when the player attacks, defense bonuses when the player
    // is hit.
    if (!(gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_CARDSCAN_TRAINER)))
    {
        bool atkPlayer = GetBattlerSide(battlerIdAtk) == B_SIDE_PLAYER;
        bool defPlayer = GetBattlerSide(battlerIdDef) == B_SIDE_PLAYER;
        if (FlagGet(FLAG_BADGE_ATTACK) && atkPlayer)
            attack = Percent(attack, 110);
        if (FlagGet(FLAG_BADGE_DEFENSE) && defPlayer)
            defense = Percent(defense, 110);
        if (FlagGet(FLAG_BADGE_SPECIAL) && atkPlayer)
            spAttack = Percent(spAttack, 110);
        if (FlagGet(FLAG_BADGE_SPECIAL) && defPlayer)
            spDefense = Percent(spDefense, 110);
    }

    for (const HoldEffectType &pair : sHoldEffectToType)
    {
        // The effect's parameter is the bonus in percent, so 10 scales the stat by 110 / 100. The
        // search ends at the first match, which limits the bonus to one application.
        if (pair.holdEffect == atkHeld.effect && pair.type == type)
        {
            if (TYPE_IS_PHYSICAL(type))
                attack = Percent(attack, 100 + atkHeld.param);
            else
                spAttack = Percent(spAttack, 100 + atkHeld.param);
            break;
        }
    }

    // Raises attack whatever the move's type, but only the physical branch below reads that stat.
    if (atkHeld.effect == HOLD_EFFECT_ATTACK_UP)
        attack = Percent(attack, 150);
    // This pair bonus alone is switched off in the battle tower; the species-bound doublings that
    // follow still apply there.
    if (!(gBattleTypeFlags & BATTLE_TYPE_BATTLE_TOWER))
    {
        if (atkHeld.effect == HOLD_EFFECT_PAIR_SP_STATS_UP &&
            (attacker->species == SPECIES_PAIR_A || attacker->species == SPECIES_PAIR_B))
            spAttack = Percent(spAttack, 150);
        if (defHeld.effect == HOLD_EFFECT_PAIR_SP_STATS_UP &&
            (defender->species == SPECIES_PAIR_A || defender->species == SPECIES_PAIR_B))
            spDefense = Percent(spDefense, 150);
    }
    if (atkHeld.effect == HOLD_EFFECT_SHELL_SP_ATTACK_UP && attacker->species == SPECIES_SHELL)
        spAttack *= 2;
    if (defHeld.effect == HOLD_EFFECT_SHELL_SP_DEFENSE_UP && defender->species == SPECIES_SHELL)
        spDefense *= 2;
    if (atkHeld.effect == HOLD_EFFECT_SPARK_SP_ATTACK_UP && attacker->species == SPECIES_SPARK)
        spAttack *= 2;
    if (defHeld.effect == HOLD_EFFECT_COPYCAT_DEFENSE_UP && defender->species == SPECIES_COPYCAT)
        defense *= 2;
    if (atkHeld.effect == HOLD_EFFECT_BONE_ATTACK_UP &&
        (attacker->species == SPECIES_BONE_A || attacker->species == SPECIES_BONE_B))
        attack *= 2;

    // The defender's protection is applied by halving the attacker's special attack, so it only
    // shows when the type takes the special branch.
    if (defender->ability == ABILITY_FIRE_ICE_HALVED && (type == TYPE_FIRE || type == TYPE_ICE))
        spAttack /= 2;
    if (attacker->ability == ABILITY_ATTACK_BOOST)
        attack = Percent(attack, 150);
    // Needs the matching ability somewhere on the field as well as the attacker's own; one half of
    // the pair alone gives nothing.
    if ((attacker->ability == ABILITY_PAIR_A && FieldHas(ABILITY_PAIR_B, 0)) ||
        (attacker->ability == ABILITY_PAIR_B && FieldHas(ABILITY_PAIR_A, 0)))
        spAttack = Percent(spAttack, 150);
    // Any nonzero status1 counts. For a burn, this ability also avoids the halving in the physical
    // branch.
    if (attacker->ability == ABILITY_STATUS_ATTACK_UP && attacker->status1 != 0)
        attack = Percent(attack, 150);
    if (defender->ability == ABILITY_STATUS_DEFENSE_UP && defender->status1 != 0)
        defense = Percent(defense, 150);

    if (type == TYPE_ELECTRIC && FieldHas(0, ABILITYEFFECT_MUD_SPORT))
        power /= 2;
    if (type == TYPE_FIRE && FieldHas(0, ABILITYEFFECT_WATER_SPORT))
        power /= 2;
    // The third is rounded down: with maxHP 100 the boost starts at 33 hp, not 34. Type and
    // ability must match as a pair.
    if (attacker->hp <= attacker->maxHP / 3 &&
        ((type == TYPE_GRASS && attacker->ability == ABILITY_PINCH_GRASS) ||
         (type == TYPE_FIRE && attacker->ability == ABILITY_PINCH_FIRE) ||
         (type == TYPE_WATER && attacker->ability == ABILITY_PINCH_WATER) ||
         (type == TYPE_BUG && attacker->ability == ABILITY_PINCH_BUG)))
        power = Percent(power, 150);
    // The published value is capped to fit 16 bits, since a large override raised by half could
    // pass 0xFFFF. The formula goes on with the wide power.
    gBattleMovePower = power > 0xFFFF ? 0xFFFF : (u16)power;

    bool isDouble = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
    // Integer steps: level 50 gives 100 / 5 + 2 = 22, and level 51 gives 102 / 5 + 2 = 22 as well.
    s64 levelFactor = 2 * attacker->level / 5 + 2;
    s64 damage;
    if (TYPE_IS_PHYSICAL(type))
    {
        // The effect comes from gCurrentMove, whereas power, type and target come from the move
        // argument. Halving happens before ScaledDefense, whose floor of 1 then covers a defense
        // that reached 0.
        if (GetBattleMove(gCurrentMove)->effect == MOVE_EFFECT_HALVE_DEFENSE)
            defense /= 2;
        damage = power * levelFactor;
        s64 a = ScaledAttack(attack, attacker->statStages[STAT_ATK]);
        s64 d = ScaledDefense(defense, defender->statStages[STAT_DEF]);
        // Burn halves damage through the larger divisor. With power 80, level factor 22 and attack
        // equal to defense, 1760 / 50 gives 35, while a burned attacker gets 1760 / 100 = 17.
        if ((attacker->status1 & STATUS1_BURN) && attacker->ability != ABILITY_STATUS_ATTACK_UP)
            damage = damage * a / d / 100;
        else
            damage = damage * a / d / 50;
        // A critical hit passes through the screen. Otherwise 35 becomes 17, or 2 * (35 / 3) = 22
        // when two defenders stand in a double battle.
        if (gCritMultiplier == 1 && (sideStatus & SIDE_STATUS_REFLECT))
        {
            if (isDouble && TwoLivingDefenders())
                damage = 2 * (damage / 3);
            else
                damage /= 2;
        }
        // A move that hits both foes is halved only while both are present; with one left it keeps
        // its full damage.
        if (isDouble && moveInfo->target == MOVE_TARGET_BOTH && TwoLivingDefenders())
            damage /= 2;
        // Rounding may have reached 0. Raising it to 1 before the final 2 makes 3 the smallest
        // physical result.
        if (damage == 0)
            damage = 1;
        return Saturate(damage + 2);
    }
    // This type belongs to neither formula and yields just the constant that the other paths add
    // at the end.
    if (type == TYPE_MYSTERY)
        return 2;

    damage = power * levelFactor;
    s64 a = ScaledAttack(spAttack, attacker->statStages[STAT_SPATK]);
    s64 d = ScaledDefense(spDefense, defender->statStages[STAT_SPDEF]);
    // Kept before the division by 50 so that the screen can use one combined divisor. For x = 1760
    // that gives 1760 / 100 = 17, or 2 * (1760 / 150) = 22 with two defenders, against 35 without
    // a screen.
    s64 x = damage * a / d;
    if (gCritMultiplier == 1 && (sideStatus & SIDE_STATUS_LIGHTSCREEN))
    {
        if (isDouble && TwoLivingDefenders())
            damage = 2 * (x / 150);
        else
            damage = x / 100;
    }
    else
    {
        damage = x / 50;
    }
    if (isDouble && moveInfo->target == MOVE_TARGET_BOTH && TwoLivingDefenders())
        damage /= 2;
    // Either calming ability on the field cancels the weather changes below; the fire boost after
    // this block is unaffected.
    if (!FieldHas(ABILITY_WEATHER_CALM_A, 0) && !FieldHas(ABILITY_WEATHER_CALM_B, 0))
    {
        if (gBattleWeather & B_WEATHER_RAIN_TEMPORARY)
        {
            if (type == TYPE_FIRE)
                damage /= 2;
            else if (type == TYPE_WATER)
                damage = damage * 15 / 10;
        }
        // Tested by gCurrentMove rather than by type, and separate from the rain changes, so both
        // can apply to one hit.
        if ((gBattleWeather & B_WEATHER_ANY_BUT_SUN) && gCurrentMove == MOVE_WEATHER_CHARGED)
            damage /= 2;
        if (gBattleWeather & B_WEATHER_SUN)
        {
            if (type == TYPE_FIRE)
            {
                damage = damage * 15 / 10;
            }
            else if (type == TYPE_WATER)
            {
                damage /= 2;
                // Nothing is lost by returning here: the one step left is for fire moves.
                return Saturate(damage + 2);
            }
        }
    }
    // Applied on top of sun and rounded separately: 35 becomes 52 in sun, then 52 * 15 / 10 = 78.
    if ((gBattleResources->flags->flags[battlerIdAtk % MAX_BATTLERS_COUNT] & RESOURCE_FLAG_FLASH_FIRE) && type == TYPE_FIRE)
        damage = damage * 15 / 10;
    // There is no minimum before the 2 is added in this branch, so special damage rounded to 0
    // comes out as 2.
    return Saturate(damage + 2);
}

// Any nonzero abilityNum picks the second ability. Each call overwrites gLastUsedAbility, so a
// caller that still needs the old value has to save it first.
u8 GetAbilityBySpecies(u16 species, u8 abilityNum)
{
    gLastUsedAbility = GetSpeciesInfo(species)->abilities[abilityNum ? 1 : 0];
    return gLastUsedAbility;
}

u8 GetCritterAbility(Critter *critter)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 abilityNum = (u8)GetCritterData3(critter, CRITTER_FIELD_ABILITY_NUM, nullptr);
    return GetAbilityBySpecies(species, abilityNum);
}

// An index out of range leaves the record untouched. Otherwise the old record is wiped, so stages
// and volatile status from an earlier battler don't carry over.
void CopyPlayerPartyCritterToBattleData(u8 battler, u8 partyIndex)
{
    if (battler >= MAX_BATTLERS_COUNT || partyIndex >= PARTY_SIZE)
        return;
    Critter *critter = &gPlayerParty[partyIndex];
    BattleCritter *record = &gBattleCritters[battler];
    memset(record, 0, sizeof(*record));
    record->species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    record->item = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        // Relies on the move and PP field ids being consecutive from their first slot.
        record->moves[slot] = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
        record->pp[slot] = (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + slot, nullptr);
    }
    record->ppBonuses = (u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr);
    record->friendship = (u8)GetCritterData3(critter, CRITTER_FIELD_FRIENDSHIP, nullptr);
    record->experience = GetCritterData3(critter, CRITTER_FIELD_EXPERIENCE, nullptr);
    record->hpIV = GetCritterData3(critter, CRITTER_FIELD_HP_IV, nullptr);
    record->attackIV = GetCritterData3(critter, CRITTER_FIELD_ATTACK_IV, nullptr);
    record->defenseIV = GetCritterData3(critter, CRITTER_FIELD_DEFENSE_IV, nullptr);
    record->speedIV = GetCritterData3(critter, CRITTER_FIELD_SPEED_IV, nullptr);
    record->spAttackIV = GetCritterData3(critter, CRITTER_FIELD_SP_ATTACK_IV, nullptr);
    record->spDefenseIV = GetCritterData3(critter, CRITTER_FIELD_SP_DEFENSE_IV, nullptr);
    record->personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    record->status1 = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr);
    record->level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    record->hp = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    record->maxHP = (u16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    record->attack = (u16)GetCritterData3(critter, CRITTER_FIELD_ATTACK, nullptr);
    record->defense = (u16)GetCritterData3(critter, CRITTER_FIELD_DEFENSE, nullptr);
    record->speed = (u16)GetCritterData3(critter, CRITTER_FIELD_SPEED, nullptr);
    record->spAttack = (u16)GetCritterData3(critter, CRITTER_FIELD_SP_ATTACK, nullptr);
    record->spDefense = (u16)GetCritterData3(critter, CRITTER_FIELD_SP_DEFENSE, nullptr);
    record->isEgg = GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr);
    record->abilityNum = GetCritterData3(critter, CRITTER_FIELD_ABILITY_NUM, nullptr);
    record->otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    // Types and ability come from the species table, so species and abilityNum must already be in
    // the record. The ability lookup also sets gLastUsedAbility.
    const SpeciesInfo *info = GetSpeciesInfo(record->species);
    record->type1 = info->types[0];
    record->type2 = info->types[1];
    record->ability = GetAbilityBySpecies(record->species, record->abilityNum);

    // The nickname getter writes up to an egg's name with its end.
    u8 text[CRITTER_TEXT_CAPACITY + 4];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, text);
    u32 i = 0;
    // Copies at most CRITTER_NAME_LENGTH characters and then writes the end mark, so the record's
    // nickname needs room for one more.
    for (; i < CRITTER_NAME_LENGTH && text[i] != EOS; i++)
        record->nickname[i] = text[i];
    record->nickname[i] = EOS;
    // The whole otName field is copied below, whatever the name's length. Refilling the buffer
    // first keeps leftovers of the nickname out of it.
    memset(text, EOS, sizeof(text));
    GetCritterData3(critter, CRITTER_FIELD_OT_NAME, text);
    memcpy(record->otName, text, sizeof(record->otName));

    // The cleared record holds stage 0, which is the lowest stage and not the neutral one.
    for (s8 &stage : record->statStages)
        stage = STAT_STAGE_NEUTRAL;
    record->status2 = 0;
}

// Presence is judged by gAbsentBattlerFlags, not by hp. Case 0 counts everyone but gActiveBattler;
// cases 1 and 2 count the attacker's or target's side, including that battler itself. Other cases
// give 0.
u8 CountAliveCrittersInBattle(u8 caseId)
{
    u8 count = 0;
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        if (gAbsentBattlerFlags & (1u << battler))
            continue;
        switch (caseId)
        {
        case 0:
            count += battler != gActiveBattler;
            break;
        case 1:
            count += GetBattlerSide(battler) == GetBattlerSide(gBattlerAttacker);
            break;
        case 2:
            count += GetBattlerSide(battler) == GetBattlerSide(gBattlerTarget);
            break;
        default:
            return 0;
        }
    }
    return count;
}

u8 GetDefaultMoveTarget(u8 battler)
{
    // A battler's position is its id until the battle engine keeps positions.
    u8 opposing = (battler ^ 1) & 1;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
        return opposing;
    // Ids on one side differ by 2, so flipping that bit turns foe 1 into 3 and foe 0 into 2. The
    // coin toss uses a random number only on this path.
    if (CountAliveCrittersInBattle(0) > 1)
        return (Random() & 1) ? opposing : opposing ^ 2;
    if (gAbsentBattlerFlags & (1u << opposing))
        return opposing ^ 2;
    return opposing;
}

// Returns 0 when at least two creatures can fight, 1 when the party holds a single creature, and 2
// when it holds another number but fewer than two are able. The party is recounted first so the
// answer doesn't rest on an old count.
u8 GetCrittersStateToDoubles(void)
{
    CalculatePlayerPartyCount();
    if (gPlayerPartyCount == 1)
        return 1;
    u8 able = 0;
    for (u8 slot = 0; slot < gPlayerPartyCount && slot < PARTY_SIZE; slot++)
    {
        Critter *critter = &gPlayerParty[slot];
        u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        // The species-or-egg field reports an egg as SPECIES_EGG, which keeps eggs from counting
        // as able even if they have hp.
        if (species != SPECIES_NONE && species != SPECIES_EGG && GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0)
            able++;
    }
    return able >= 2 ? 0 : 2;
}

void ClearBattleCritterForms(void)
{
    memset(gBattleCritterForms, 0, sizeof(gBattleCritterForms));
}

static const LinkPlayer &LocalLinkPlayer(void)
{
    return gLinkPlayers[GetMultiplayerId() % LINK_PLAYER_RECORDS];
}

// TRUE for link ids 1 and 2, FALSE for 0 and 3, judged by the id in the local player's record
// rather than its index.
bool8 GetPlayerFlankId(void)
{
    u16 id = LocalLinkPlayer().id;
    return id == 1 || id == 2;
}

bool8 GetLinkTrainerFlankId(u8 linkPlayer)
{
    if (linkPlayer >= LINK_PLAYER_RECORDS)
        return FALSE;
    u16 id = gLinkPlayers[linkPlayer].id;
    return id == 1 || id == 2;
}

// Without a match the result is MAX_LINK_PLAYERS, one past the searched records, so callers should
// test for it.
u8 GetBattlerMultiplayerId(u16 battler)
{
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        if (gLinkPlayers[i].id == battler)
            return i;
    return MAX_LINK_PLAYERS;
}

u8 *GetTrainerPartnerName(void)
{
    // Partners' ids differ by 2: 0 pairs with 2, and 1 with 3. The result points into
    // gLinkPlayers, so it changes when that record does.
    u16 partnerId = LocalLinkPlayer().id ^ 2;
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        if (gLinkPlayers[i].id == partnerId)
            return gLinkPlayers[i].name;
    return gLinkPlayers[MAX_LINK_PLAYERS].name;
}

void SetCritterPreventsSwitchingString(void)
{
    u8 battler = gBattleStruct->battlerPreventingSwitchout;
    u8 partyIndex = (u8)gBattlerPartyIndexes[battler % MAX_BATTLERS_COUNT];
    // Only a blocker on the player's side has its index translated to the party's order; an
    // opponent's index is used as it is.
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
        partyIndex = GetPartyIdFromBattlePartyId(partyIndex);
    gLastUsedAbility = gBattleStruct->abilityPreventingSwitchout;
    const u8 first[] = {B_BUFF_PLACEHOLDER_BEGIN, B_BUFF_CRITTER_NICK_WITH_PREFIX, battler, partyIndex, B_BUFF_EOS};
    memcpy(gBattleTextBuff1, first, sizeof(first));
    u8 menuParty = GetPartyIdFromBattlePartyId((u8)gBattlerPartyIndexes[gBattlerInMenuId % MAX_BATTLERS_COUNT]);
    const u8 second[] = {B_BUFF_PLACEHOLDER_BEGIN, B_BUFF_CRITTER_NICK_WITH_PREFIX, gBattlerInMenuId, menuParty,
                         B_BUFF_EOS};
    memcpy(gBattleTextBuff2, second, sizeof(second));
    // Both text buffers and gLastUsedAbility have to be set before this call, which expands the
    // message into gStringVar4.
    BattleStringExpandPlaceholders(gText_CrtrsXPreventsSwitching, gStringVar4);
}

bool8 CheckBattleTypeGhost(Critter *critter, u8 battler)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_GHOST) || GetBattlerSide(battler) == B_SIDE_PLAYER)
        return FALSE;
    u8 nickname[CRITTER_TEXT_CAPACITY + 4];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
    // Bounds the name before it is handed on and compared.
    nickname[CRITTER_NAME_LENGTH] = EOS;
    StringGet_Nickname(nickname);
    for (u32 i = 0; i < BATTLE_TEXT_CAPACITY; i++)
    {
        // Both texts must agree up to and including the end mark, so a name that merely begins
        // like the ghost's text fails.
        if (nickname[i] != gText_Ghost[i])
            return FALSE;
        if (nickname[i] == EOS)
            return TRUE;
    }
    return FALSE;
}
