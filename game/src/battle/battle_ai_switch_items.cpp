// The AI's switching and item use: the switch rules with their draws, the
// ranking of a replacement by types then by damage, and the trainer items by
// kind.
#include "battle/battle_ai_switch_items.h"

#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/item_effects.h"
#include "pc_addr.h"
#include "system/random.h"
#include "system/save_blocks.h"

// Six lies just past the party's slots 0 to 5 and stands for "no slot". SwitchTo stores it when a
// rule wants to leave without naming a replacement; AI_TrySwitchOrUseItem then looks for one.
#define PARTY_SLOT_NONE 6
#define SPECIES_EGG_VALUE 412
#define ITEM_FULL_RESTORE 19
#define ITEM_ENIGMA_BERRY 175
#define ITEM_EFFECT_BYTES 6
#define TYPE_STEEL 8
#define TYPE_FIRE 10
#define TYPE_WATER 11
#define TYPE_ELECTRIC 13
#define ABILITY_TRAPS_A 23
#define ABILITY_TRAPS_STEEL 42
#define ABILITY_TRAPS_B 71
#define ABILITY_WONDER_GUARD 25
#define ABILITY_NATURAL_CURE 30
#define ABILITY_FIRE_ABSORB 18
#define ABILITY_WATER_ABSORB 11
#define ABILITY_ELECTRIC_ABSORB 10
#define STATUS3_ROOTED 0x400
#define STATUS2_TRAPPED (STATUS2_WRAPPED | STATUS2_ESCAPE_PREVENTION)

// Wraps a battler number into the range of the battler arrays, so indexing with the result stays
// in bounds whatever the global holds.
static u8 Clamp(u8 battler)
{
    return battler % MAX_BATTLERS_COUNT;
}

// Takes bit 1 of the position: 0 and 1 give 0, 2 and 3 give 1. The result indexes the per-flank AI
// fields of gBattleStruct, so two partners keep separate choices.
static u8 Flank(void)
{
    return (GetBattlerPosition(Clamp(gActiveBattler)) >> 1) & 1;
}

// Gives null while the battle resources are not set up, so the result must be tested before use,
// as ShouldUseItem does.
static BattleHistory *History(void)
{
    return gBattleResources != nullptr ? gBattleResources->battleHistory : nullptr;
}

static u32 Field(Critter *c, s32 field)
{
    return GetCritterData3(c, field, nullptr);
}

// Usable means hit points left, a species set and no egg. The combined species-or-egg field is
// read because the egg test compares against its special value.
static bool Usable(Critter *c)
{
    u32 species = Field(c, CRITTER_FIELD_SPECIES_OR_EGG);
    return Field(c, CRITTER_FIELD_HP) != 0 && species != 0 && species != SPECIES_EGG_VALUE;
}

// A party critter has no battle copy to read an ability from, so it is looked up by species. Any
// nonzero ability number selects the second slot.
static u8 CritterAbility(Critter *c)
{
    const SpeciesInfo *info = GetSpeciesInfo((u16)Field(c, CRITTER_FIELD_SPECIES));
    return Field(c, CRITTER_FIELD_ABILITY_NUM) ? info->abilities[1] : info->abilities[0];
}

static bool Present(u8 battler)
{
    return !(gAbsentBattlerFlags & (1u << battler));
}

// The party indexes a replacement may not have: the active battler's, its
// present partner's, and the replacements both already chose.
struct Exclusions
{
    u8 own;
    u8 partner;
    u8 ownSwitch;
    u8 partnerSwitch;
};

static Exclusions Excluded(void)
{
    u8 active = Clamp(gActiveBattler);
    u8 partner = active;
    // The partner stands at the same position with the flank bit flipped. In a single battle, or
    // with the partner absent, partner stays equal to active, so its entries repeat the active
    // battler's and exclude nothing more.
    if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && Present(GetBattlerAtPosition(GetBattlerPosition(active) ^ BIT_FLANK) % MAX_BATTLERS_COUNT))
        partner = GetBattlerAtPosition(GetBattlerPosition(active) ^ BIT_FLANK) % MAX_BATTLERS_COUNT;
    // A choice still at PARTY_SLOT_NONE is 6 and matches no real slot, so an unset choice excludes
    // nothing.
    return {(u8)gBattlerPartyIndexes[active], (u8)gBattlerPartyIndexes[partner],
            gBattleStruct->critterToSwitchIntoId[active], gBattleStruct->critterToSwitchIntoId[partner]};
}

static bool IsExcluded(const Exclusions &e, u8 i)
{
    return i == e.own || i == e.partner || i == e.ownSwitch || i == e.partnerSwitch;
}

static bool IsCandidate(const Exclusions &e, u8 i)
{
    return !IsExcluded(e, i) && Usable(&gEnemyParty[i]);
}

// Stores the slot for this flank and emits the switch action. The slot is not final yet:
// AI_TrySwitchOrUseItem reads it back, replaces a 6 and copies it to critterToSwitchIntoId.
static void SwitchTo(u8 slot)
{
    gBattleStruct->AI_critterToSwitchIntoId[Flank()] = slot;
    BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_SWITCH, 0);
}

static u8 PowerOf(u16 move)
{
    // The "no move" marker counts as a move without power.
    return move == 0xFFFF ? 0 : GetBattleMove(move)->power;
}

// --- Switch rules ---

bool8 ShouldSwitchIfPerishSong(void)
{
    u8 active = Clamp(gActiveBattler);
    // Acts once the count stands at 0 with the status still set. No random number is drawn, and
    // the replacement is left to the later ranking.
    if ((gStatuses3[active] & STATUS3_PERISH_SONG) && gDisableStructs[active].perishSongTimer == 0)
    {
        SwitchTo(PARTY_SLOT_NONE);
        return TRUE;
    }
    return FALSE;
}

bool8 ShouldSwitchIfWonderGuard(void)
{
    // The rule weighs a single foe, the one at the left player position, so double battles are
    // left out.
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        return FALSE;
    u8 opposing = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT) % MAX_BATTLERS_COUNT;
    BattleCritter *foe = &gBattleCritters[opposing];
    if (foe->ability != ABILITY_WONDER_GUARD)
        return FALSE;
    BattleCritter *mon = &gBattleCritters[Clamp(gActiveBattler)];
    // One super-effective move is reason enough to stay, since the active battler can already get
    // through the ability.
    for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        if (mon->moves[i] != 0 && (AI_TypeCalc(mon->moves[i], foe->species, foe->ability) & MOVE_RESULT_SUPER_EFFECTIVE))
            return FALSE;
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        Critter *c = &gEnemyParty[p];
        if (!Usable(c) || p == gBattlerPartyIndexes[Clamp(gActiveBattler)])
            continue;
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            u16 move = (u16)Field(c, CRITTER_FIELD_MOVE1 + (s32)i);
            // The draw comes last in the condition, so a number is used up just for
            // super-effective moves. Each succeeds two times in three; a critter with two such
            // moves is taken with a chance of 8 in 9.
            if (move != 0 && (AI_TypeCalc(move, foe->species, foe->ability) & MOVE_RESULT_SUPER_EFFECTIVE) &&
                Random() % 3 < 2)
            {
                SwitchTo(p);
                return TRUE;
            }
        }
    }
    return FALSE;
}

bool8 FindCritterThatAbsorbsOpponentsMove(void)
{
    // A battler that can hit super-effectively gives up this rule two times in three. Without such
    // a move nothing is drawn and the search goes ahead.
    if (HasSuperEffectiveMoveAgainstOpponents(TRUE) && Random() % 3 != 0)
        return FALSE;
    u8 active = Clamp(gActiveBattler);
    u16 move = gLastLandedMoves[active];
    if (move == 0 || move == 0xFFFF || PowerOf(move) == 0)
        return FALSE;
    u8 absorbing;
    switch (GetBattleMove(move)->type)
    {
    case TYPE_FIRE:
        absorbing = ABILITY_FIRE_ABSORB;
        break;
    case TYPE_WATER:
        absorbing = ABILITY_WATER_ABSORB;
        break;
    case TYPE_ELECTRIC:
        absorbing = ABILITY_ELECTRIC_ABSORB;
        break;
    default:
        return FALSE;
    }
    // A battler that already has the absorbing ability gains nothing from leaving.
    if (gBattleCritters[active].ability == absorbing)
        return FALSE;
    Exclusions e = Excluded();
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        // Each matching critter gets its own coin toss, and a lost toss moves on to the next slot,
        // so the rule can fail even though a match exists.
        if (IsCandidate(e, p) && CritterAbility(&gEnemyParty[p]) == absorbing && (Random() & 1))
        {
            SwitchTo(p);
            return TRUE;
        }
    }
    return FALSE;
}

bool8 ShouldSwitchIfNaturalCure(void)
{
    BattleCritter *mon = &gBattleCritters[Clamp(gActiveBattler)];
    // The half is an integer division: with 101 maximum hit points, 50 are enough to pass.
    if (!(mon->status1 & STATUS1_SLEEP) || mon->ability != ABILITY_NATURAL_CURE || mon->hp < mon->maxHP / 2)
        return FALSE;
    u16 last = gLastLandedMoves[Clamp(gActiveBattler)];
    if ((last == 0 || last == 0xFFFF) && (Random() & 1))
    {
        SwitchTo(PARTY_SLOT_NONE);
        return TRUE;
    }
    // PowerOf gives 0 for the 0xFFFF marker, so a battler with that marker that lost the first
    // toss gets a second one here. Together the two tosses succeed three times in four.
    if (PowerOf(last) == 0 && (Random() & 1))
    {
        SwitchTo(PARTY_SLOT_NONE);
        return TRUE;
    }
    // With a modulus of 1 the remainder is 0 for any number, so the first match is accepted,
    // though a number is still drawn. Immunity is searched before mere resistance.
    if (FindCritterWithFlagsAndSuperEffective(MOVE_RESULT_DOESNT_AFFECT_FOE, 1))
        return TRUE;
    if (FindCritterWithFlagsAndSuperEffective(MOVE_RESULT_NOT_VERY_EFFECTIVE, 1))
        return TRUE;
    if (Random() & 1)
    {
        SwitchTo(PARTY_SLOT_NONE);
        return TRUE;
    }
    return FALSE;
}

// With noRng set, the first super-effective move settles the answer. Otherwise each such move
// counts nine times in ten, so two of them give TRUE in 99 of 100 cases. ShouldSwitch reads TRUE
// as a reason to stay.
bool8 HasSuperEffectiveMoveAgainstOpponents(bool8 noRng)
{
    BattleCritter *mon = &gBattleCritters[Clamp(gActiveBattler)];
    u8 positions[2] = {B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT};
    u32 count = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? 2 : 1;
    for (u32 k = 0; k < count; k++)
    {
        u8 opposing = GetBattlerAtPosition(positions[k]) % MAX_BATTLERS_COUNT;
        if (!Present(opposing))
            continue;
        BattleCritter *foe = &gBattleCritters[opposing];
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            if (mon->moves[i] == 0 ||
                !(AI_TypeCalc(mon->moves[i], foe->species, foe->ability) & MOVE_RESULT_SUPER_EFFECTIVE))
                continue;
            if (noRng)
                return TRUE;
            if (Random() % 10 != 0)
                return TRUE;
        }
    }
    return FALSE;
}

bool8 AreStatsRaised(void)
{
    BattleCritter *mon = &gBattleCritters[Clamp(gActiveBattler)];
    // Adds up the stages above the neutral 6 and ignores lowered ones: stages 8, 8 and 4 give 2 +
    // 2 = 4, which passes the limit of 3.
    s32 buffed = 0;
    for (u32 i = 0; i < NUM_BATTLE_STATS; i++)
        if (mon->statStages[i] > 6)
            buffed += mon->statStages[i] - 6;
    return buffed > 3;
}

// Looks for a party critter against which the last landed move yields one of the wanted result
// flags, and which itself has a super-effective move against the battler that landed it.
bool8 FindCritterWithFlagsAndSuperEffective(u8 flags, u8 moduloPercent)
{
    u8 active = Clamp(gActiveBattler);
    u16 move = gLastLandedMoves[active];
    // The 0xFF test must precede the wrap below, which would turn "nobody" into battler 3. A
    // modulus of 0 is refused because it would divide by zero.
    if (move == 0 || move == 0xFFFF || gLastHitBy[active] == 0xFF || PowerOf(move) == 0 || moduloPercent == 0)
        return FALSE;
    BattleCritter *hitter = &gBattleCritters[Clamp(gLastHitBy[active])];
    Exclusions e = Excluded();
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        if (!IsCandidate(e, p))
            continue;
        Critter *c = &gEnemyParty[p];
        if (!(AI_TypeCalc(move, (u16)Field(c, CRITTER_FIELD_SPECIES), CritterAbility(c)) & flags))
            continue;
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            u16 own = (u16)Field(c, CRITTER_FIELD_MOVE1 + (s32)i);
            // Each qualifying move wins one time in moduloPercent: with 3, a single such move
            // gives one chance in three.
            if (own != 0 && (AI_TypeCalc(own, hitter->species, hitter->ability) & MOVE_RESULT_SUPER_EFFECTIVE) &&
                Random() % moduloPercent == 0)
            {
                SwitchTo(p);
                return TRUE;
            }
        }
    }
    return FALSE;
}

bool8 ShouldSwitch(void)
{
    u8 active = Clamp(gActiveBattler);
    BattleCritter *mon = &gBattleCritters[active];
    // The trapping tests come before the rules, so a battler that cannot leave draws no random
    // numbers and emits no switch action.
    if ((mon->status2 & STATUS2_TRAPPED) || (gStatuses3[active] & STATUS3_ROOTED))
        return FALSE;
    if (AbilityBattleEffects(ABILITYEFFECT_CHECK_OTHER_SIDE, active, ABILITY_TRAPS_A, 0, 0) ||
        AbilityBattleEffects(ABILITYEFFECT_CHECK_OTHER_SIDE, active, ABILITY_TRAPS_B, 0, 0))
        return FALSE;
    if (AbilityBattleEffects(ABILITYEFFECT_FIELD_HAS_ABILITY, 0, ABILITY_TRAPS_STEEL, 0, 0) &&
        (mon->type1 == TYPE_STEEL || mon->type2 == TYPE_STEEL))
        return FALSE;
    Exclusions e = Excluded();
    u32 candidates = 0;
    for (u8 p = 0; p < PARTY_SIZE; p++)
        candidates += IsCandidate(e, p);
    // Without a candidate the rules must not run: two of them can ask for a switch without
    // checking that a replacement exists.
    if (candidates == 0)
        return FALSE;
    // The order matters. Evaluation stops at the first rule that returns TRUE, and the rules draw
    // random numbers and call SwitchTo, so reordering changes both the choices and the random
    // sequence.
    if (ShouldSwitchIfPerishSong() || ShouldSwitchIfWonderGuard() || FindCritterThatAbsorbsOpponentsMove() ||
        ShouldSwitchIfNaturalCure())
        return TRUE;
    if (HasSuperEffectiveMoveAgainstOpponents(FALSE))
        return FALSE;
    if (AreStatsRaised())
        return FALSE;
    // From here a switch needs a defensive match as well as a super-effective move. Per qualifying
    // move the chance is one in two for immunity and one in three for resistance.
    if (FindCritterWithFlagsAndSuperEffective(MOVE_RESULT_DOESNT_AFFECT_FOE, 2))
        return TRUE;
    return FindCritterWithFlagsAndSuperEffective(MOVE_RESULT_NOT_VERY_EFFECTIVE, 3);
}

// --- The action ---

void AI_TrySwitchOrUseItem(void)
{
    u8 active = Clamp(gActiveBattler);
    if (gBattleStruct != nullptr && (gBattleTypeFlags & BATTLE_TYPE_TRAINER))
    {
        if (ShouldSwitch())
        {
            // A reference into gBattleStruct, so the slot settled below also replaces the stored
            // 6.
            u8 &chosen = gBattleStruct->AI_critterToSwitchIntoId[Flank()];
            if (chosen == PARTY_SLOT_NONE)
            {
                u8 slot = GetMostSuitableCritterToSwitchInto();
                if (slot == PARTY_SLOT_NONE)
                {
                    u8 left = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT) % MAX_BATTLERS_COUNT;
                    u8 right = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
                                   ? GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT) % MAX_BATTLERS_COUNT
                                   : left;
                    // Last resort when the ranking named nobody: the first slot with hit points
                    // that is neither on the field nor already chosen on this side.
                    for (u8 p = 0; p < PARTY_SIZE; p++)
                    {
                        if (Field(&gEnemyParty[p], CRITTER_FIELD_HP) != 0 && p != gBattlerPartyIndexes[left] &&
                            p != gBattlerPartyIndexes[right] && p != gBattleStruct->critterToSwitchIntoId[left] &&
                            p != gBattleStruct->critterToSwitchIntoId[right])
                        {
                            slot = p;
                            break;
                        }
                    }
                }
                chosen = slot;
            }
            // Excluded reads this field, so a partner deciding later will not pick the same slot.
            gBattleStruct->critterToSwitchIntoId[active] = chosen;
            return;
        }
        if (ShouldUseItem())
            return;
    }
    // Reached when neither a switch nor an item was chosen. The high byte carries the battler
    // number with its side bit flipped.
    BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_USE_MOVE, (u16)((active ^ BIT_SIDE) << 8));
}

// --- The replacement ---

void ModulateByTypeEffectiveness(u8 atkType, u8 defType1, u8 defType2, u8 *var)
{
    // The walk stops at the end mark or at the chart's end.
    for (u32 i = 0; i + 2 < TYPE_EFFECTIVENESS_CAPACITY && gTypeEffectiveness[i] != TYPE_CHART_END; i += 3)
    {
        // The separator is skipped, not treated as the end, so entries behind it count too.
        if (gTypeEffectiveness[i] == TYPE_CHART_FORESIGHT)
            continue;
        u8 def = gTypeEffectiveness[i + 1];
        // Multipliers are in tenths: a value of 10 with multiplier 20 becomes 20, and a following
        // 5 brings it back to 10. The joined test counts an entry once when both defending types
        // are equal.
        if (gTypeEffectiveness[i] == atkType && (def == defType1 || def == defType2))
            *var = (u8)(*var * gTypeEffectiveness[i + 2] / 10);
    }
}

static void ResetDamageContext(void)
{
    gDynamicBasePower = 0;
    gBattleScripting.dmgMultiplier = 1;
    gBattleStruct->dynamicMoveType = 0;
    gMoveResultFlags = 0;
    gCritMultiplier = 1;
}

// Ranks in two passes. The first orders the party by types and accepts the best critter that has a
// super-effective move; if none qualifies, the second compares damage. PARTY_SLOT_NONE means that
// neither pass found one.
u8 GetMostSuitableCritterToSwitchInto(void)
{
    u8 active = Clamp(gActiveBattler);
    if (gBattleStruct == nullptr)
        return PARTY_SLOT_NONE;
    if (gBattleStruct->critterToSwitchIntoId[active] != PARTY_SLOT_NONE)
        return gBattleStruct->critterToSwitchIntoId[active];
    u8 opposing;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        // A random flank of the player's side is taken and flipped when its battler is absent.
        u8 r = Random() & BIT_FLANK;
        if (!Present(GetBattlerAtPosition(r) % MAX_BATTLERS_COUNT))
            r ^= BIT_FLANK;
        opposing = GetBattlerAtPosition(r) % MAX_BATTLERS_COUNT;
    }
    else
    {
        opposing = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT) % MAX_BATTLERS_COUNT;
    }
    Exclusions e = Excluded();
    BattleCritter *foe = &gBattleCritters[opposing];

    u8 invalid = 0;
    // Each round returns, breaks off or rules out one more slot in the six-bit mask, so the loop
    // ends.
    while (invalid != 0x3F)
    {
        u8 best = PARTY_SLOT_NONE;
        u8 bestValue = 0;
        for (u8 p = 0; p < PARTY_SIZE; p++)
        {
            Critter *c = &gEnemyParty[p];
            u16 species = (u16)Field(c, CRITTER_FIELD_SPECIES);
            if (species == 0 || Field(c, CRITTER_FIELD_HP) == 0 || IsExcluded(e, p) || (invalid & (1u << p)))
            {
                invalid |= 1u << p;
                continue;
            }
            const SpeciesInfo *info = GetSpeciesInfo(species);
            u8 value = 10;
            ModulateByTypeEffectiveness(foe->type1, info->types[0], info->types[1], &value);
            ModulateByTypeEffectiveness(foe->type2, info->types[0], info->types[1], &value);
            // The strict comparison keeps the lower slot on a tie, and a value that has dropped to
            // 0 cannot become the best.
            if (value > bestValue)
            {
                bestValue = value;
                best = p;
            }
        }
        if (best == PARTY_SLOT_NONE)
            break;
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            u16 move = (u16)Field(&gEnemyParty[best], CRITTER_FIELD_MOVE1 + (s32)i);
            if (move != 0 && (TypeCalc(move, active, opposing) & MOVE_RESULT_SUPER_EFFECTIVE))
                return best;
        }
        invalid |= 1u << best;
    }

    // AI_CalcDmg multiplies by the critical and script factors, so a leftover critical multiplier
    // of 2 would double the figures compared here.
    ResetDamageContext();
    u8 bestDamage = 0;
    u8 best = PARTY_SLOT_NONE;
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        Critter *c = &gEnemyParty[p];
        if (Field(c, CRITTER_FIELD_SPECIES) == 0 || Field(c, CRITTER_FIELD_HP) == 0 || IsExcluded(e, p))
            continue;
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            u16 move = (u16)Field(c, CRITTER_FIELD_MOVE1 + (s32)i);
            // Cleared for each move, so that an empty or skipped one does not inherit the damage
            // of the move before it.
            gBattleMoveDamage = 0;
            if (move != 0 && GetBattleMove(move)->power != 1)
            {
                gCurrentMove = move;
                AI_CalcDmg(active, opposing);
                // Called for its side effect: it applies the same-type bonus and the type chart to
                // gBattleMoveDamage. The returned flags are not needed.
                TypeCalc(move, active, opposing);
            }
            if (bestDamage < gBattleMoveDamage)
            {
                bestDamage = (u8)gBattleMoveDamage;
                best = p;
            }
        }
    }
    return best;
}

// --- Trainer items ---

// The item's effect bytes: the saved berry's for the record berry; none for
// an item outside the effect table.
static const u8 *ItemEffect(u16 item, u32 *room)
{
    if (item == ITEM_ENIGMA_BERRY && gSaveBlock1Ptr != nullptr)
    {
        *room = sizeof(gSaveBlock1Ptr->enigmaBerry.itemEffect);
        return gSaveBlock1Ptr->enigmaBerry.itemEffect;
    }
    // The table starts at ITEM_EFFECT_FIRST_ITEM, so both bounds must hold before the subtraction
    // below gives a valid index.
    if (item < ITEM_EFFECT_FIRST_ITEM || item > ITEM_EFFECT_LAST_ITEM)
        return nullptr;
    PcAddr a = gItemEffectTable[item - ITEM_EFFECT_FIRST_ITEM];
    *room = PcPlaceRoom(a);
    return static_cast<const u8 *>(PcPtrAtChecked(a, ITEM_EFFECT_BYTES));
}

// The first match wins, so an item that heals hit points and also cures a condition counts as
// healing. Effect must not be null for any item other than the full restore.
u8 GetAI_ItemType(u8 itemId, const u8 *effect)
{
    if (itemId == ITEM_FULL_RESTORE)
        return AI_ITEM_FULL_RESTORE;
    if (effect[4] & ITEM4_HEAL_HP)
        return AI_ITEM_HEAL_HP;
    if (effect[3] & 0x3F)
        return AI_ITEM_CURE_CONDITION;
    if ((effect[0] & 0x3F) || effect[1] != 0 || effect[2] != 0)
        return AI_ITEM_X_STAT;
    if (effect[3] & ITEM3_MIST)
        return AI_ITEM_GUARD_SPECS;
    return AI_ITEM_NOT_RECOGNIZABLE;
}

bool8 ShouldUseItem(void)
{
    BattleHistory *h = History();
    if (h == nullptr || gBattleStruct == nullptr)
        return FALSE;
    u8 active = Clamp(gActiveBattler);
    BattleCritter *mon = &gBattleCritters[active];
    u8 flank = Flank();
    s32 validCritters = 0;
    for (u8 p = 0; p < PARTY_SIZE; p++)
        validCritters += Usable(&gEnemyParty[p]);
    for (u8 i = 0; i < 4; i++)
    {
        // Later items are held back while many critters remain. With itemsNo 2, the item at index
        // 1 waits until at most (2 - 1) + 1 = 2 critters are usable; index 0 is exempt.
        if (i != 0 && validCritters > (h->itemsNo - i) + 1)
            continue;
        u16 item = h->trainerItems[i];
        if (item == 0)
            continue;
        u32 room = 0;
        const u8 *effect = ItemEffect(item, &room);
        if (effect == nullptr)
            continue;
        u8 kind = GetAI_ItemType((u8)item, effect);
        gBattleStruct->AI_itemType[flank] = kind;
        bool use = false;
        switch (kind)
        {
        case AI_ITEM_FULL_RESTORE:
            use = mon->hp != 0 && mon->hp < mon->maxHP / 4;
            break;
        case AI_ITEM_HEAL_HP:
        {
            u8 offset = GetItemEffectParamOffset(item, 4, ITEM4_HEAL_HP);
            if (offset == 0 || mon->hp == 0)
                break;
            // An amount lying past the effect bytes counts as 0, and then any missing hit point
            // justifies the item. With 100 maximum, 40 left and an amount of 50, the missing 60
            // exceed 50 and the item is used.
            u8 amount = offset < room ? effect[offset] : 0;
            use = mon->hp < mon->maxHP / 4 || mon->maxHP - mon->hp > amount;
            break;
        }
        case AI_ITEM_CURE_CONDITION:
        {
            u8 &flags = gBattleStruct->AI_itemFlags[flank];
            // The flags are rebuilt from zero, and a bit is set just when the item cures a
            // condition the battler has. An item that matches nothing is left for later.
            flags = 0;
            if ((effect[3] & ITEM3_SLEEP) && (mon->status1 & STATUS1_SLEEP))
                flags |= ITEM3_SLEEP;
            if ((effect[3] & ITEM3_POISON) && (mon->status1 & (STATUS1_POISON | STATUS1_TOXIC_POISON)))
                flags |= ITEM3_POISON;
            if ((effect[3] & ITEM3_BURN) && (mon->status1 & STATUS1_BURN))
                flags |= ITEM3_BURN;
            if ((effect[3] & ITEM3_FREEZE) && (mon->status1 & STATUS1_FREEZE))
                flags |= ITEM3_FREEZE;
            if ((effect[3] & ITEM3_PARALYSIS) && (mon->status1 & STATUS1_PARALYSIS))
                flags |= ITEM3_PARALYSIS;
            if ((effect[3] & ITEM3_CONFUSION) && (mon->status2 & STATUS2_CONFUSION))
                flags |= ITEM3_CONFUSION;
            use = flags != 0;
            break;
        }
        case AI_ITEM_X_STAT:
        {
            u8 &flags = gBattleStruct->AI_itemFlags[flank];
            flags = 0;
            if (gDisableStructs[active].isFirstTurn)
            {
                // The half-bytes of the effect map to separate flags: an effect[1] of 0x12 sets
                // both 0x02 and 0x04.
                if (effect[0] & 0xF)
                    flags |= 0x01;
                if (effect[1] > 0xF)
                    flags |= 0x02;
                if (effect[1] & 0xF)
                    flags |= 0x04;
                if (effect[2] & 0xF)
                    flags |= 0x08;
                if (effect[2] > 0xF)
                    flags |= 0x20;
                if (effect[0] & 0x30)
                    flags |= 0x80;
                use = true;
            }
            break;
        }
        case AI_ITEM_GUARD_SPECS:
            use = gDisableStructs[active].isFirstTurn != 0 && gSideTimers[GetBattlerSide(active)].mistTimer == 0;
            break;
        // An unrecognised item ends the whole search, so the items after it are not considered
        // this time.
        default:
            return FALSE;
        }
        if (use)
        {
            BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_USE_ITEM, 0);
            // The index rounds the battler down to an even number: 0 and 1 share entry 0, 2 and 3
            // share entry 2.
            gBattleStruct->chosenItem[(active / 2) * 2 % MAX_BATTLERS_COUNT] = (u8)item;
            // A zero marks the item as spent, and the loop above skips zero entries.
            h->trainerItems[i] = 0;
            return TRUE;
        }
    }
    return FALSE;
}
