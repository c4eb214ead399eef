// The battle script's attack pipeline: the attack canceller, the type chart
// and type effectiveness, accuracy, the cancel checks with the used move and
// PP, critical hits and damage, the attack animation and HP, and the result
// and other battle messages.
#include "battle_script_commands_internal.h"

// --- The attack pipeline ---

PC_ASSET_DATA(u8, gTypeEffectiveness, TYPE_EFFECTIVENESS_CAPACITY);
// Holds the dividend and then the divisor for combined stage 12, the one stage missing from the
// table below.
PC_ASSET_DATA(u8, sAccuracyStageRatio12, 2);
// Divisors by critical stage: Cmd_critcalc scores when a random number divides evenly by the
// entry.
PC_ASSET_DATA(u16, sCriticalHitChance, CRITICAL_HIT_STAGES_COUNT);
PC_ASSET_DATA(u32, sStatusFlagsForMoveEffects, MOVE_EFFECTS_TABLE_COUNT);
PC_ASSET_DATA(PcAddr, sMoveEffectBS_Ptrs, MOVE_EFFECT_SCRIPTS_COUNT);
PC_ASSET_ADDRS(sMoveEffectBS_Ptrs, 0, sizeof(PcAddr));
PC_ASSET_DATA(u16, gTrappingMoves, TRAPPING_MOVES_COUNT);

// The accuracy ratios of the combined stages 0-11; stage 12's is game data.
static const u8 sAccuracyStageRatios[STAT_STAGE_MAX][2] = {
    {33, 100}, {36, 100}, {43, 100}, {50, 100}, {60, 100}, {75, 100},
    {1, 1},    {133, 100}, {166, 100}, {2, 1},  {233, 100}, {133, 50},
};

#define MOVE_TRANSFORM 144
#define MOVE_SUBSTITUTE 164
#define MOVE_PAIN_SPLIT 220
#define MOVE_MAGIC_COAT 277
#define MOVE_SNATCH 289

#define ABILITY_CRIT_ARMOR_A 4
#define ABILITY_SAND_VEIL 8
#define ABILITY_WEATHER_CANCEL_A 13
#define ABILITY_COMPOUND_EYES 14
#define ABILITY_MOVE_REDIRECT 31
#define ABILITY_HUSTLE 55
#define ABILITY_CRIT_ARMOR_B 75
#define ABILITY_WEATHER_CANCEL_B 77

#define EFFECT_ALWAYS_HIT 17
#define EFFECT_HIGH_CRITICAL 43
#define EFFECT_ALWAYS_HIT_B 78
#define EFFECT_FALSE_SWIPE 101
#define EFFECT_THUNDER 152
#define EFFECT_HIGH_CRITICAL_B 200
#define EFFECT_HIGH_CRITICAL_C 209

#define HOLD_EFFECT_EVASION_UP 22
#define HOLD_EFFECT_CRIT_UP 41
#define HOLD_EFFECT_SPECIES_CRIT_A 63
#define HOLD_EFFECT_SPECIES_CRIT_B 66
#define SPECIES_CRIT_A 113
#define SPECIES_CRIT_B 83

#define TYPE_ELECTRIC 13
// The type's number alone decides between physical and special; nothing about the single move is
// consulted.
#define IS_TYPE_PHYSICAL(type) ((type) <= TYPE_STEEL)

#define MOVE_TARGET_DEPENDS 0x01
#define MOVE_TARGET_FOES_AND_ALLY 0x20
#define MOVE_TARGET_OPPONENTS_FIELD 0x40
#define FLAG_PROTECT_AFFECTED 0x02
#define FLAG_MAGIC_COAT_AFFECTED 0x04
#define FLAG_SNATCH_AFFECTED 0x08

#define B_WEATHER_RAIN 0x07

#define SE_NOT_EFFECTIVE 12
#define SE_EFFECTIVE 13
#define SE_SUPER_EFFECTIVE 14

#define STRINGID_USEDMOVE 4
#define STRINGID_ITDOESNTAFFECT 27
#define STRINGID_SUBSTITUTEDAMAGED 128
#define STRINGID_ENDUREDHIT 153
#define STRINGID_CRITICALHIT 217
#define STRINGID_ONEHITKO 218
#define STRINGID_NOTVERYEFFECTIVE 221
#define STRINGID_SUPEREFFECTIVE 222
#define STRINGID_BUTITFAILED 229

// Index of the flag that links the printing commands to Cmd_waitmessage: a printer sets it to 1,
// and the wait is skipped while it is 0.
#define MSG_DISPLAY 7

// The tutorial state flags the first battle tests.
#define FIRST_BATTLE_MSG_FLAG_INFLICT_DMG 1
#define FIRST_BATTLE_MSG_FLAG_STAT_CHG 2

static const BattleMove sNoMove = {};

// An id past the table, such as the 0xFFFF marker, gives an all-zero move. Callers can therefore
// read power, type or flags without a range check of their own.
const BattleMove &MoveOf(u16 move)
{
    return move < MOVES_COUNT ? gBattleMoves[move] : sNoMove;
}

u8 Battler(u8 battler)
{
    return battler % MAX_BATTLERS_COUNT;
}

BattleCritter &Mon(u8 battler)
{
    return gBattleCritters[Battler(battler)];
}

u8 Attacker(void)
{
    return Battler(gBattlerAttacker);
}

u8 Target(void)
{
    return Battler(gBattlerTarget);
}

// Zero means that no dynamic type is set, which is also the answer before gBattleStruct exists.
static u8 DynamicMoveType(void)
{
    return gBattleStruct != nullptr ? gBattleStruct->dynamicMoveType : 0;
}

// The current move's type: the dynamic type first.
u8 CurrentMoveType(u16 move)
{
    u8 dynamic = DynamicMoveType();
    // The low six bits hold the type, so 0x4D gives type 13. Bit 0x40 is dropped here, whereas
    // Cmd_datahpupdate treats it as a reason to use the move's own type.
    return dynamic != 0 ? (u8)(dynamic & 0x3F) : MoveOf(move).type;
}

// No battler with hit points cancels the weather.
bool WeatherHasEffect(void)
{
    // Both abilities have to be missing; one battler with hit points and either of them is enough
    // to switch the weather off.
    return AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CANCEL_A, 0, 0) == 0 &&
           AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CANCEL_B, 0, 0) == 0;
}

bool HasType(u8 battler, u8 type)
{
    return Mon(battler).type1 == type || Mon(battler).type2 == type;
}

// The position right after the current command pushed, then a jump to
// target; nothing is pushed when target names no script (the script ends).
void PushAndJump(u32 pushOffset, PcAddr target)
{
    // Tested before the push, so a bad target leaves no stray return position on the script stack.
    if (PcObjectRoom(target) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return;
    }
    // When the push fails, the jump is not made either, because the called script would have
    // nowhere to return to.
    if (PushScript(gBattlescriptCurrInstr + pushOffset))
        JumpTo(target);
}

void PushAndJumpLabel(u32 pushOffset, const u8 *label)
{
    PushAndJump(pushOffset, BattleScriptLabel(label));
}

void JumpLabel(const u8 *label)
{
    JumpTo(BattleScriptLabel(label));
}

// --- The type chart ---

// Calls visit for every entry up to the end mark or the object's end; with
// foresightStop the walk also ends at the separator. A chart the pack left
// all zero has no entries.
template <typename Visit>
static void WalkTypeChart(bool foresightStop, Visit visit)
{
    static_assert(TYPE_EFFECTIVENESS_CAPACITY % 3 == 0);
    // Without this test an all-zero chart would read as entries of type 0 against type 0 with
    // multiplier 0, and would make that pairing immune.
    bool empty = true;
    for (u32 i = 0; i < TYPE_EFFECTIVENESS_CAPACITY && empty; i++)
        empty = gTypeEffectiveness[i] == 0;
    if (empty)
        return;
    for (u32 i = 0; i + 3 <= TYPE_EFFECTIVENESS_CAPACITY; i += 3)
    {
        u8 first = gTypeEffectiveness[i];
        if (first == TYPE_CHART_END)
            return;
        if (first == TYPE_CHART_FORESIGHT)
        {
            // Entries behind the separator are dropped for a target under foresight; for others
            // the walk passes over the separator and goes on.
            if (foresightStop)
                return;
            continue;
        }
        // A visitor returns false to end the walk early, as Cmd_typecalc2 does on immunity.
        if (!visit(first, gTypeEffectiveness[i + 1], gTypeEffectiveness[i + 2]))
            return;
    }
}

// The product is formed in 64 bits so that large damage cannot overflow. Division truncates toward
// zero: 7 * 15 / 10 gives 10. The divisor must not be 0.
s32 MulDiv(s32 value, s32 mul, s32 div)
{
    return (s32)((s64)value * mul / div);
}

// Folds one multiplier into the result flags. Opposite results cancel: super-effective against one
// type and resisted by the other leaves neither flag set.
static void ModulateFlags(u8 multiplier, u16 move, u8 *flags)
{
    switch (multiplier)
    {
    case TYPE_MUL_NO_EFFECT:
        *flags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
        *flags &= ~(MOVE_RESULT_NOT_VERY_EFFECTIVE | MOVE_RESULT_SUPER_EFFECTIVE);
        break;
    case TYPE_MUL_NOT_EFFECTIVE:
        // A move without power gets no effectiveness flags, and once a flag of
        // MOVE_RESULT_NO_EFFECT is set, later entries no longer add any.
        if (MoveOf(move).power != 0 && !(*flags & MOVE_RESULT_NO_EFFECT))
        {
            if (*flags & MOVE_RESULT_SUPER_EFFECTIVE)
                *flags &= ~MOVE_RESULT_SUPER_EFFECTIVE;
            else
                *flags |= MOVE_RESULT_NOT_VERY_EFFECTIVE;
        }
        break;
    case TYPE_MUL_SUPER_EFFECTIVE:
        if (MoveOf(move).power != 0 && !(*flags & MOVE_RESULT_NO_EFFECT))
        {
            if (*flags & MOVE_RESULT_NOT_VERY_EFFECTIVE)
                *flags &= ~MOVE_RESULT_NOT_VERY_EFFECTIVE;
            else
                *flags |= MOVE_RESULT_SUPER_EFFECTIVE;
        }
        break;
    }
}

// The multiplier is in tenths. Damage 1 at multiplier 5 would fall to 0 and is raised to 1. A zero
// left by an earlier entry rises to 1 in the same way, so immunity has to be read from the flags,
// not from the damage.
void ModulateDmgByType2(u8 multiplier, u16 move, u8 *flags)
{
    gBattleMoveDamage = MulDiv(gBattleMoveDamage, multiplier, 10);
    if (gBattleMoveDamage == 0 && multiplier != 0)
        gBattleMoveDamage = 1;
    ModulateFlags(multiplier, move, flags);
}

void ModulateDmgByType(u8 multiplier)
{
    ModulateDmgByType2(multiplier, gCurrentMove, &gMoveResultFlags);
}

// Wonder guard lets through only a purely super-effective result.
static bool WonderGuardStops(u8 flags)
{
    // The second half matters for Cmd_typecalc2, which collects both flags without cancelling
    // them; the flags built by ModulateFlags do not hold both at once.
    return !(flags & MOVE_RESULT_SUPER_EFFECTIVE) ||
           (flags & (MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE)) ==
               (MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE);
}

// Multiplies the damage by 1.5 when the attacker shares the move's type: 20 becomes 30, and 21
// becomes 31 after truncation.
static void ApplySameTypeBonus(u8 attacker, u8 moveType)
{
    if (HasType(attacker, moveType))
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 15, 10);
}

// Clearing the landed move also matters to the AI, whose switch rules read 0 as "nothing landed".
// The reason selects the text in Cmd_resultmessage.
void MissedTarget(u8 reason)
{
    gLastLandedMoves[Target()] = 0;
    gLastHitByType[Target()] = 0;
    gBattleCommunication[MISS_TYPE] = reason;
}

// Applies the same-type bonus and the type chart to gBattleMoveDamage and gathers the outcome in
// gMoveResultFlags. The damage must already have been calculated, since this step only scales it.
void Cmd_typecalc(void)
{
    // Struggle skips both the bonus and the chart, so its damage and flags stay as they are.
    if (gCurrentMove == MOVE_STRUGGLE)
    {
        Advance(1);
        return;
    }
    u8 attacker = Attacker(), target = Target();
    u8 moveType = CurrentMoveType(gCurrentMove);
    ApplySameTypeBonus(attacker, moveType);
    if (Mon(target).ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
        MissedTarget(B_MSG_LEVITATED);
        gLastUsedAbility = ABILITY_LEVITATE;
        RecordAbilityBattle(target, ABILITY_LEVITATE);
    }
    else
    {
        const BattleCritter &def = Mon(target);
        WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
            if (atk == moveType)
            {
                // The else keeps a target whose two types are equal from being counted twice; two
                // different types each apply their own multiplier in turn.
                if (defType == def.type1)
                    ModulateDmgByType(mul);
                else if (defType == def.type2)
                    ModulateDmgByType(mul);
            }
            return true;
        });
    }
    // Runs after the chart, because the decision rests on the flags the chart has just produced.
    // Moves without power are let through.
    if (Mon(target).ability == ABILITY_WONDER_GUARD && AttacksThisTurn(attacker, gCurrentMove) == 2 &&
        MoveOf(gCurrentMove).power != 0 && WonderGuardStops(gMoveResultFlags))
    {
        gLastUsedAbility = ABILITY_WONDER_GUARD;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        MissedTarget(B_MSG_WONDER_GUARD);
        RecordAbilityBattle(target, ABILITY_WONDER_GUARD);
    }
    if (gMoveResultFlags & MOVE_RESULT_DOESNT_AFFECT_FOE)
        gProtectStructs[attacker].targetNotAffected = 1;
    Advance(1);
}

// Judges the matchup without touching the damage: no bonus, no multipliers, and the move's own
// type instead of the dynamic one. Immunity and misses reach gMoveResultFlags, while effectiveness
// stays in the local noted.
void Cmd_typecalc2(void)
{
    u8 attacker = Attacker(), target = Target();
    u8 moveType = MoveOf(gCurrentMove).type;
    u8 noted = 0;
    const BattleCritter &def = Mon(target);
    if (def.ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
    {
        gLastUsedAbility = ABILITY_LEVITATE;
        gMoveResultFlags |= MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
        gLastLandedMoves[target] = 0;
        gBattleCommunication[MISS_TYPE] = B_MSG_LEVITATED;
        RecordAbilityBattle(target, ABILITY_LEVITATE);
    }
    else
    {
        WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
            if (atk != moveType || (defType != def.type1 && defType != def.type2))
                return true;
            // Immunity settles the matter, so the walk ends at the first such entry.
            if (mul == TYPE_MUL_NO_EFFECT)
            {
                gMoveResultFlags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
                return false;
            }
            if (mul == TYPE_MUL_NOT_EFFECTIVE)
                noted |= MOVE_RESULT_NOT_VERY_EFFECTIVE;
            if (mul == TYPE_MUL_SUPER_EFFECTIVE)
                noted |= MOVE_RESULT_SUPER_EFFECTIVE;
            return true;
        });
    }
    if (def.ability == ABILITY_WONDER_GUARD && AttacksThisTurn(attacker, gCurrentMove) == 2 &&
        MoveOf(gCurrentMove).power != 0 && WonderGuardStops(noted))
    {
        gLastUsedAbility = ABILITY_WONDER_GUARD;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        MissedTarget(B_MSG_WONDER_GUARD);
        RecordAbilityBattle(target, ABILITY_WONDER_GUARD);
    }
    if (gMoveResultFlags & MOVE_RESULT_DOESNT_AFFECT_FOE)
        gProtectStructs[attacker].targetNotAffected = 1;
    Advance(1);
}

// Rates a move between two battlers and returns the flags instead of storing them in
// gMoveResultFlags. It still scales gBattleMoveDamage, which the AI's damage ranking depends on;
// callers after the flags alone must expect that global to change.
u8 TypeCalc(u16 move, u8 attacker, u8 defender)
{
    u8 flags = 0;
    if (move == MOVE_STRUGGLE)
        return 0;
    u8 moveType = MoveOf(move).type;
    ApplySameTypeBonus(attacker, moveType);
    const BattleCritter &def = Mon(defender);
    if (def.ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
        return MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
    WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
        if (atk == moveType)
        {
            if (defType == def.type1)
                ModulateDmgByType2(mul, move, &flags);
            else if (defType == def.type2)
                ModulateDmgByType2(mul, move, &flags);
        }
        return true;
    });
    if (def.ability == ABILITY_WONDER_GUARD && !(flags & MOVE_RESULT_MISSED) && AttacksThisTurn(attacker, move) == 2 &&
        WonderGuardStops(flags) && MoveOf(move).power != 0)
        flags |= MOVE_RESULT_MISSED;
    return flags;
}

// Works from a species and an ability, so it can rate party critters that are not on the field. No
// same-type bonus is applied and foresight is ignored, but gBattleMoveDamage is still scaled as a
// side effect.
u8 AI_TypeCalc(u16 move, u16 targetSpecies, u8 targetAbility)
{
    u8 flags = 0;
    if (move == MOVE_STRUGGLE)
        return 0;
    u8 moveType = MoveOf(move).type;
    if (targetAbility == ABILITY_LEVITATE && moveType == TYPE_GROUND)
        return MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
    u8 type1 = 0, type2 = 0;
    // A species outside the table leaves both types at 0, so the move is rated against type 0.
    if (targetSpecies < NUM_SPECIES_INFO)
    {
        type1 = gSpeciesInfo[targetSpecies].types[0];
        type2 = gSpeciesInfo[targetSpecies].types[1];
    }
    WalkTypeChart(false, [&](u8 atk, u8 defType, u8 mul) {
        if (atk == moveType)
        {
            if (defType == type1)
                ModulateDmgByType2(mul, move, &flags);
            else if (defType == type2)
                ModulateDmgByType2(mul, move, &flags);
        }
        return true;
    });
    // Reported as "does not affect" where TypeCalc reports a miss, so the AI's search for an
    // immune replacement also finds a wonder guard critter.
    if (targetAbility == ABILITY_WONDER_GUARD && WonderGuardStops(flags) && MoveOf(move).power != 0)
        flags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
    return flags;
}

// --- Accuracy ---

void JumpIfMoveFailed(u8 length, u16 move)
{
    // At least five bytes must be readable, the command byte and the four-byte failure address,
    // even when the caller gives a shorter length.
    const u8 *p = CommandBytes(length < 5 ? 5 : length);
    if (p == nullptr)
        return;
    // A failed move clears the target's last-hit records and takes the address in bytes 1 to 4.
    // Callers must therefore set the result flags before calling.
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        gLastLandedMoves[Target()] = 0;
        gLastHitByType[Target()] = 0;
        JumpTo(PcLe32(p + 1));
        return;
    }
    TrySetDestinyBondToHappen();
    // A nonzero result means the absorbing ability has dealt with the move, so the position is not
    // advanced here.
    if (AbilityBattleEffects(ABILITYEFFECT_ABSORBING, gBattlerTarget, 0, 0, move) != 0)
        return;
    Advance(length);
}

bool BlockedByProtect(void)
{
    return gProtectStructs[Target()].protected_ && (MoveOf(gCurrentMove).flags & FLAG_PROTECT_AFFECTED);
}

bool8 JumpIfMoveAffectedByProtect(u16 move)
{
    if (!BlockedByProtect())
        return FALSE;
    // The miss has to be set first, since JumpIfMoveFailed looks at the flags to choose the
    // failure address.
    gMoveResultFlags |= MOVE_RESULT_MISSED;
    JumpIfMoveFailed(7, move);
    gBattleCommunication[MISS_TYPE] = B_MSG_PROTECTED;
    return TRUE;
}

// Ends the accuracy check with a settled outcome. The TRUE it returns tells Cmd_accuracycheck that
// the script position has been dealt with and no roll may follow.
static bool8 AccuracyDecided(bool hit, u16 move)
{
    if (!hit)
        gMoveResultFlags |= MOVE_RESULT_MISSED;
    JumpIfMoveFailed(7, move);
    return TRUE;
}

bool8 AccuracyCalcHelper(u16 move)
{
    u8 attacker = Attacker(), target = Target();
    // A sure hit by this same attacker is tested first, so it reaches even a target in the air,
    // underground or underwater.
    if ((gStatuses3[target] & STATUS3_ALWAYS_HITS) && gDisableStructs[target].battlerWithSureHit == attacker)
        return AccuracyDecided(true, move);
    if (!(gHitMarker & HITMARKER_IGNORE_ON_AIR) && (gStatuses3[target] & STATUS3_ON_AIR))
        return AccuracyDecided(false, move);
    // The marker is spent once its test has let the move pass, so it does not carry over to a
    // later check. The two markers below work the same way.
    gHitMarker &= ~HITMARKER_IGNORE_ON_AIR;
    if (!(gHitMarker & HITMARKER_IGNORE_UNDERGROUND) && (gStatuses3[target] & STATUS3_UNDERGROUND))
        return AccuracyDecided(false, move);
    gHitMarker &= ~HITMARKER_IGNORE_UNDERGROUND;
    if (!(gHitMarker & HITMARKER_IGNORE_UNDERWATER) && (gStatuses3[target] & STATUS3_UNDERWATER))
        return AccuracyDecided(false, move);
    gHitMarker &= ~HITMARKER_IGNORE_UNDERWATER;
    if (WeatherHasEffect() && (gBattleWeather & B_WEATHER_RAIN) && MoveOf(move).effect == EFFECT_THUNDER)
        return AccuracyDecided(true, move);
    if (MoveOf(move).effect == EFFECT_ALWAYS_HIT || MoveOf(move).effect == EFFECT_ALWAYS_HIT_B)
        return AccuracyDecided(true, move);
    return FALSE;
}

// Called after a missed roll to replace the plain miss reason when levitate or wonder guard would
// have stopped the move anyway, so the message names the ability. Immunity found in the chart is
// added to the result flags.
void CheckWonderGuardAndLevitate(void)
{
    if (gCurrentMove == MOVE_STRUGGLE || MoveOf(gCurrentMove).power == 0)
        return;
    u8 attacker = Attacker(), target = Target();
    u8 moveType = CurrentMoveType(gCurrentMove);
    const BattleCritter &def = Mon(target);
    if (def.ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
    {
        gLastUsedAbility = ABILITY_LEVITATE;
        gBattleCommunication[MISS_TYPE] = B_MSG_LEVITATED;
        RecordAbilityBattle(target, ABILITY_LEVITATE);
        return;
    }
    bool weak = false, resisted = false;
    WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
        if (atk != moveType || (defType != def.type1 && defType != def.type2))
            return true;
        if (mul == TYPE_MUL_NO_EFFECT)
        {
            gMoveResultFlags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
            gProtectStructs[attacker].targetNotAffected = 1;
        }
        else if (mul == TYPE_MUL_SUPER_EFFECTIVE)
            weak = true;
        else if (mul == TYPE_MUL_NOT_EFFECTIVE)
            resisted = true;
        return true;
    });
    // Reduces to "not weak, or resisted": a target weak through one type and resistant through the
    // other is still guarded.
    if (def.ability == ABILITY_WONDER_GUARD && AttacksThisTurn(attacker, gCurrentMove) == 2 &&
        ((!weak && !resisted) || resisted))
    {
        gLastUsedAbility = ABILITY_WONDER_GUARD;
        gBattleCommunication[MISS_TYPE] = B_MSG_WONDER_GUARD;
        RecordAbilityBattle(target, ABILITY_WONDER_GUARD);
    }
}

void Cmd_accuracycheck(void)
{
    const u8 *p = CommandBytes(7);
    if (p == nullptr)
        return;
    // The command is seven bytes long: one for the command, four for the failure address, then the
    // move id in two.
    u16 move = PcLe16(p + 5);
    u8 attacker = Attacker(), target = Target();
    if ((gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE) && GetBattlerSide(attacker) == B_SIDE_PLAYER)
    {
        // The power is that of the operand's move, read before 0 means the
        // current move.
        bool power = MoveOf(move).power != 0;
        // Until the tutorial has shown the matching message, the player's moves skip the roll:
        // those with power wait on the damage flag, those without on the stat flag. A failure flag
        // set earlier still takes the failure address.
        if ((!BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_MSG_FLAG_INFLICT_DMG) && power) ||
            (!BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_MSG_FLAG_STAT_CHG) && !power))
        {
            JumpIfMoveFailed(7, move);
            return;
        }
    }
    if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
    {
        JumpIfMoveFailed(7, move);
        return;
    }
    // These two operands ask for no roll, just for semi-invulnerability and protect. Only 0xFFFF
    // also honours a sure hit, which then passes both tests.
    if (move == 0xFFFE || move == 0xFFFF)
    {
        if (move == 0xFFFF && (gStatuses3[target] & STATUS3_ALWAYS_HITS) &&
            gDisableStructs[target].battlerWithSureHit == attacker)
            Advance(7);
        else if (gStatuses3[target] & STATUS3_SEMI_INVULNERABLE)
            JumpTo(PcLe32(p + 1));
        else if (!JumpIfMoveAffectedByProtect(0))
            Advance(7);
        return;
    }
    // Done after the special operands and the tutorial test, which look at the operand as written.
    if (move == 0)
        move = gCurrentMove;
    u8 moveType = CurrentMoveType(move);
    // Protect comes before the sure-hit rules, so a move that cannot miss is still blocked by it.
    if (JumpIfMoveAffectedByProtect(move) || AccuracyCalcHelper(move))
        return;

    s32 stage;
    // Foresight leaves the target's evasion out entirely, whether raised or lowered.
    if (Mon(target).status2 & STATUS2_FORESIGHT)
        stage = Mon(attacker).statStages[STAT_ACC];
    else
        stage = Mon(attacker).statStages[STAT_ACC] + STAT_STAGE_NEUTRAL - Mon(target).statStages[STAT_EVASION];
    // Accuracy and evasion combined can fall outside the tables, so the stage is clamped to 0 to
    // 12 before it is used as an index.
    if (stage < 0)
        stage = 0;
    if (stage > STAT_STAGE_MAX)
        stage = STAT_STAGE_MAX;

    s32 accuracy = MoveOf(move).accuracy;
    if (WeatherHasEffect() && (gBattleWeather & B_WEATHER_SUN) && MoveOf(move).effect == EFFECT_THUNDER)
        accuracy = 50;
    // With neutral accuracy 6 and evasion 8 the stage is 6 + 6 - 8 = 4, a ratio of 60 to 100; a
    // move of accuracy 90 then comes to 60 * 90 / 100 = 54.
    s32 dividend = stage < STAT_STAGE_MAX ? sAccuracyStageRatios[stage][0] : sAccuracyStageRatio12[0];
    s32 divisor = stage < STAT_STAGE_MAX ? sAccuracyStageRatios[stage][1] : sAccuracyStageRatio12[1];
    // The stage 12 pair is loaded data, so a zero divisor is replaced before the division.
    if (divisor == 0)
        divisor = 1;
    s32 calc = dividend * accuracy / divisor;
    // Each factor truncates before the next is applied, so their order can change the result. An
    // accuracy of 75 becomes 75 * 130 / 100 = 97 here.
    if (Mon(attacker).ability == ABILITY_COMPOUND_EYES)
        calc = calc * 130 / 100;
    if (WeatherHasEffect() && Mon(target).ability == ABILITY_SAND_VEIL && (gBattleWeather & B_WEATHER_SANDSTORM))
        calc = calc * 80 / 100;
    if (Mon(attacker).ability == ABILITY_HUSTLE && IS_TYPE_PHYSICAL(moveType))
        calc = calc * 80 / 100;
    u8 holdEffect = GetBattlerHoldEffect(target);
    u8 param = GetBattlerHoldEffectParam(target);
    gPotentialItemEffectBattler = target;
    if (holdEffect == HOLD_EFFECT_EVASION_UP)
        calc = calc * (100 - param) / 100;

    // The roll runs from 1 to 100 and hits when it does not exceed the value: 54 hits on 1 to 54,
    // and 100 or more cannot miss.
    u16 roll = (u16)(Random() % 100 + 1);
    if ((u16)calc < roll)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        u8 targets = MoveOf(move).target;
        if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) &&
            (targets == MOVE_TARGET_BOTH_FOES || targets == MOVE_TARGET_FOES_AND_ALLY))
            gBattleCommunication[MISS_TYPE] = B_MSG_AVOIDED_DOUBLE;
        else
            gBattleCommunication[MISS_TYPE] = B_MSG_MISSED;
        // Must follow the assignment of the miss reason above, which it may overwrite.
        CheckWonderGuardAndLevitate();
    }
    JumpIfMoveFailed(7, move);
}

void Cmd_jumpifaffectedbyprotect(void)
{
    if (CommandBytes(5) == nullptr)
        return;
    if (BlockedByProtect())
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        // The five-byte form has no move operand. Passing 0 does no harm, as the failure path does
        // not look at the move.
        JumpIfMoveFailed(5, 0);
        gBattleCommunication[MISS_TYPE] = B_MSG_PROTECTED;
    }
    else
        Advance(5);
}

// --- Cancel checks, the used move and PP ---

static bool TwoTurnMoveEffect(u8 effect)
{
    return effect == EFFECT_BIDE || effect == EFFECT_TWO_TURN_A || effect == EFFECT_TWO_TURN_HIGH_CRITICAL ||
           effect == EFFECT_TWO_TURN_B || effect == EFFECT_TWO_TURN_C || effect == EFFECT_TWO_TURN_D;
}

// Runs the checks that can stop a move before it starts. Several of them push this same command as
// the return position, so it runs again after their script; the state that triggered them is
// cleared first to keep it from looping.
void Cmd_attackcanceler(void)
{
    if (gBattleOutcome != 0)
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        return;
    }
    u8 attacker = Attacker(), target = Target();
    if (Mon(attacker).hp == 0 && !(gHitMarker & HITMARKER_NO_ATTACKSTRING))
    {
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        JumpLabel(BattleScript_MoveEnd);
        return;
    }
    if (AtkCanceller_UnableToUseMove() != 0)
        return;
    if (AbilityBattleEffects(ABILITYEFFECT_MOVES_BLOCK, gBattlerTarget, 0, 0, 0) != 0)
        return;
    // A battler in the middle of a multi-turn move may go on without PP and is not asked for
    // obedience again.
    bool locked = Mon(attacker).status2 & STATUS2_MULTIPLETURNS;
    if (Mon(attacker).pp[gCurrMovePos % MAX_CRITTER_MOVES] == 0 && gCurrentMove != MOVE_STRUGGLE &&
        !(gHitMarker & (HITMARKER_ALLOW_NO_PP | HITMARKER_NO_ATTACKSTRING)))
    {
        if (!locked)
        {
            gMoveResultFlags |= MOVE_RESULT_MISSED;
            JumpLabel(BattleScript_NoPPForMove);
            return;
        }
    }
    else
    {
        gHitMarker &= ~HITMARKER_ALLOW_NO_PP;
        if (!(gHitMarker & HITMARKER_OBEYS) && !locked)
        {
            // A result of 0 means the critter obeys. The other results return without advancing
            // here, and 2 also sets the marker so that a later pass skips this question.
            switch (IsCritterDisobedient())
            {
            case 0:
                break;
            case 2:
                gHitMarker |= HITMARKER_OBEYS;
                return;
            default:
                gMoveResultFlags |= MOVE_RESULT_MISSED;
                return;
            }
        }
    }
    // Remembers that obedience is settled, so a rerun after a bounce, a snatch or a redirect does
    // not draw for it again.
    gHitMarker |= HITMARKER_OBEYS;

    const BattleMove &move = MoveOf(gCurrentMove);
    if (gProtectStructs[target].bounceMove && (move.flags & FLAG_MAGIC_COAT_AFFECTED))
    {
        PressurePPLose(attacker, target, MOVE_MAGIC_COAT);
        gProtectStructs[target].bounceMove = 0;
        PushAndJumpLabel(0, BattleScript_MagicCoatBounce);
        return;
    }
    // The turn order decides who steals the move when more than one battler is waiting to.
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        u8 b = Battler(gBattlerByTurnOrder[i]);
        if ((move.flags & FLAG_SNATCH_AFFECTED) && gProtectStructs[b].stealMove)
        {
            PressurePPLose(attacker, b, MOVE_SNATCH);
            gProtectStructs[b].stealMove = 0;
            gBattleScripting.battler = b;
            PushAndJumpLabel(0, BattleScript_SnatchedMove);
            return;
        }
    }
    if (gSpecialStatuses[target].lightningRodRedirected)
    {
        gSpecialStatuses[target].lightningRodRedirected = 0;
        gLastUsedAbility = ABILITY_MOVE_REDIRECT;
        PushAndJumpLabel(0, BattleScript_TookAttack);
        RecordAbilityBattle(target, ABILITY_MOVE_REDIRECT);
        return;
    }
    // Protect does not jump away; it marks the miss and lets the script go on. Two cases are
    // exempt: curse from an attacker without the ghost type, and a two-turn move whose user is not
    // yet locked into it.
    if (gProtectStructs[target].protected_ && (move.flags & FLAG_PROTECT_AFFECTED) &&
        !(gCurrentMove == MOVE_CURSE && !HasType(attacker, TYPE_GHOST)) &&
        !(TwoTurnMoveEffect(move.effect) && !locked))
    {
        CancelMultiTurnMoves(attacker);
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        MissedTarget(B_MSG_PROTECTED);
    }
    Advance(1);
}

void Cmd_attackstring(void)
{
    // While a controller is still busy the command returns without advancing, so it is run again
    // until the flags are clear. Many commands below wait in this way.
    if (gBattleControllerExecFlags != 0)
        return;
    // The printed marker keeps the move's name from being announced twice when the script passes
    // here again.
    if (!(gHitMarker & (HITMARKER_NO_ATTACKSTRING | HITMARKER_ATTACKSTRING_PRINTED)))
    {
        PrepareStringBattle(STRINGID_USEDMOVE, gBattlerAttacker);
        gHitMarker |= HITMARKER_ATTACKSTRING_PRINTED;
    }
    gBattleCommunication[MSG_DISPLAY] = 0;
    Advance(1);
}

void Cmd_ppreduce(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    u8 attacker = Attacker(), target = Target();
    u8 slot = gCurrMovePos % MAX_CRITTER_MOVES;
    s32 toDeduct = 1;
    if (!gSpecialStatuses[attacker].ppNotAffectedByPressure)
    {
        // The extra PP depends on the move's reach: pressure is counted over the field or the
        // other side for spread moves, and on the one target otherwise. A move aimed at oneself
        // costs no extra.
        switch (MoveOf(gCurrentMove).target)
        {
        case MOVE_TARGET_FOES_AND_ALLY:
            toDeduct += AbilityBattleEffects(ABILITYEFFECT_COUNT_ON_FIELD, attacker, ABILITY_PRESSURE, 0, 0);
            break;
        case MOVE_TARGET_BOTH_FOES:
        case MOVE_TARGET_OPPONENTS_FIELD:
            toDeduct += AbilityBattleEffects(ABILITYEFFECT_COUNT_OTHER_SIDE, attacker, ABILITY_PRESSURE, 0, 0);
            break;
        default:
            if (attacker != target && Mon(target).ability == ABILITY_PRESSURE)
                toDeduct++;
            break;
        }
    }
    BattleCritter &mon = Mon(attacker);
    if (!(gHitMarker & (HITMARKER_NO_ATTACKSTRING | HITMARKER_NO_PPDEDUCT)) && mon.pp[slot] != 0)
    {
        gProtectStructs[attacker].notFirstStrike = 1;
        // The deduction stops at 0 instead of wrapping: 1 PP left with a cost of 2 gives 0.
        mon.pp[slot] = mon.pp[slot] > toDeduct ? (u8)(mon.pp[slot] - toDeduct) : 0;
        // A transformed battler or a mimicked slot holds borrowed moves, so the new PP stays in
        // the battle copy and is not sent to the critter's own data.
        if (!(mon.status2 & STATUS2_TRANSFORMED) && !(gDisableStructs[attacker].mimickedMoves & (1u << slot)))
        {
            gActiveBattler = attacker;
            BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1, &mon.pp[slot]);
            MarkBattlerForControllerExec(attacker);
        }
    }
    gHitMarker &= ~HITMARKER_NO_PPDEDUCT;
    Advance(1);
}

// --- Critical hits and damage ---

void Cmd_critcalc(void)
{
    u8 attacker = Attacker(), target = Target();
    u8 holdEffect = GetBattlerHoldEffect(attacker);
    u8 effect = MoveOf(gCurrentMove).effect;
    const BattleCritter &atk = Mon(attacker);
    // Bonuses add up: focus energy gives 2, a high-critical move 1 and the critical item 1, making
    // 4.
    u32 stage = 0;
    if (effect == EFFECT_HIGH_CRITICAL || effect == EFFECT_TWO_TURN_HIGH_CRITICAL || effect == EFFECT_HIGH_CRITICAL_B ||
        effect == EFFECT_HIGH_CRITICAL_C)
        stage++;
    if (holdEffect == HOLD_EFFECT_CRIT_UP)
        stage++;
    if (atk.status2 & STATUS2_FOCUS_ENERGY)
        stage += 2;
    if (holdEffect == HOLD_EFFECT_SPECIES_CRIT_A && atk.species == SPECIES_CRIT_A)
        stage += 2;
    if (holdEffect == HOLD_EFFECT_SPECIES_CRIT_B && atk.species == SPECIES_CRIT_B)
        stage += 2;
    // The stage indexes sCriticalHitChance, so the sum is capped at the last entry.
    if (stage > CRITICAL_HIT_STAGES_COUNT - 1)
        stage = CRITICAL_HIT_STAGES_COUNT - 1;
    gPotentialItemEffectBattler = attacker;

    bool noCrit = Mon(target).ability == ABILITY_CRIT_ARMOR_A || Mon(target).ability == ABILITY_CRIT_ARMOR_B ||
                  (gStatuses3[attacker] & STATUS3_CANT_SCORE_A_CRIT) ||
                  (gBattleTypeFlags & BATTLE_TYPE_OLD_MAN_TUTORIAL);
    // No number is drawn when an ability, a status or the old man tutorial already rules a
    // critical hit out.
    if (!noCrit)
    {
        // A zero divisor gives no critical hit; the number is drawn all the same.
        u16 divisor = sCriticalHitChance[stage];
        u16 roll = Random();
        noCrit = divisor == 0 || roll % divisor != 0;
    }
    // Tested after the draw, so these battles use up a random number even though the critical hit
    // is then refused.
    if (!noCrit)
        noCrit = ((gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE) &&
                  !BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_MSG_FLAG_INFLICT_DMG)) ||
                 (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE);
    gCritMultiplier = noCrit ? 1 : 2;
    Advance(1);
}

// The base damage between two battlers with the critical, script, charge and
// helping-hand factors.
static void CalcDamage(u8 attacker, u8 defender, bool clearPower)
{
    gBattleMoveDamage = CalculateBaseDamage(&Mon(attacker), &Mon(defender), gCurrentMove,
                                            gSideStatuses[GetBattlerSide(defender) % NUM_BATTLE_SIDES],
                                            gDynamicBasePower, DynamicMoveType(), attacker, defender);
    if (clearPower)
        gDynamicBasePower = 0;
    // Multiplied in 64 bits: a base of 40 with a critical hit and script factor 1 gives 80, and
    // helping hand then raises it to 120. The same-type bonus and the type chart follow in a
    // separate step.
    gBattleMoveDamage = (s32)((s64)gBattleMoveDamage * gCritMultiplier * gBattleScripting.dmgMultiplier);
    if ((gStatuses3[attacker] & STATUS3_CHARGED_UP) && MoveOf(gCurrentMove).type == TYPE_ELECTRIC)
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 2, 1);
    if (gProtectStructs[attacker].helpingHand)
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 15, 10);
}

void Cmd_damagecalc(void)
{
    CalcDamage(Attacker(), Target(), false);
    Advance(1);
}

// Leaves its result in gBattleMoveDamage and clears gDynamicBasePower, so a power set for one move
// does not carry into the next one the AI tries.
void AI_CalcDmg(u8 attacker, u8 defender)
{
    CalcDamage(Battler(attacker), Battler(defender), true);
}

// The damage adjusters: the random factor, the focus band roll, false swipe,
// endure and the focus band.
static void AdjustDamage(bool randomFactor, bool falseSwipe)
{
    u8 target = Target();
    if (randomFactor && gBattleMoveDamage != 0)
    {
        // The factor lies between 85 and 100 percent: damage 50 with a draw of 8 gives 50 * 92 /
        // 100 = 46. Damage that was above 0 stays at least 1.
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 100 - (Random() & 15), 100);
        if (gBattleMoveDamage == 0)
            gBattleMoveDamage = 1;
    }
    u8 holdEffect = GetBattlerHoldEffect(target);
    u8 param = GetBattlerHoldEffectParam(target);
    gPotentialItemEffectBattler = target;
    // The roll is made on each call for a holder, before it is known whether the hit would be
    // fatal; the result is used further down.
    if (holdEffect == HOLD_EFFECT_FOCUS_BAND && Random() % 100 < param)
    {
        RecordItemEffectBattle(target, HOLD_EFFECT_FOCUS_BAND);
        gSpecialStatuses[target].focusBanded = 1;
    }
    const BattleCritter &mon = Mon(target);
    // With a substitute up, the damage is not limited, since the battler's own hit points are not
    // at stake.
    if (!(mon.status2 & STATUS2_SUBSTITUTE))
    {
        if (falseSwipe && MoveOf(gCurrentMove).effect == EFFECT_FALSE_SWIPE)
        {
            if (gBattleMoveDamage >= mon.hp)
            {
                // Leaves the target one hit point; at 1 remaining the damage becomes 0. Endure and
                // the focus band change nothing about the amount in this branch, just which
                // message follows.
                gBattleMoveDamage = mon.hp - 1;
                if (gProtectStructs[target].endured)
                    gMoveResultFlags |= MOVE_RESULT_FOE_ENDURED;
                else if (gSpecialStatuses[target].focusBanded)
                {
                    gMoveResultFlags |= MOVE_RESULT_FOE_HUNG_ON;
                    gLastUsedItem = mon.item;
                }
            }
        }
        else if (gProtectStructs[target].endured && gBattleMoveDamage >= mon.hp)
        {
            gBattleMoveDamage = mon.hp - 1;
            gMoveResultFlags |= MOVE_RESULT_FOE_ENDURED;
        }
        else if (gSpecialStatuses[target].focusBanded && gBattleMoveDamage >= mon.hp)
        {
            gBattleMoveDamage = mon.hp - 1;
            gMoveResultFlags |= MOVE_RESULT_FOE_HUNG_ON;
            gLastUsedItem = mon.item;
        }
    }
    Advance(1);
}

void Cmd_adjustnormaldamage(void) { AdjustDamage(true, true); }
// Without the false swipe branch, such a move can knock the target out unless endure or the focus
// band steps in.
void Cmd_adjustnormaldamage2(void) { AdjustDamage(true, false); }
// Set damage stays exact: no random factor is drawn, but the limits that leave one hit point still
// apply.
void Cmd_adjustsetdamage(void) { AdjustDamage(false, true); }

// --- Animation and HP ---

void Cmd_attackanimation(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    // With animations off, a pause script takes the animation's place and the counters advance as
    // usual. Transform and substitute are still shown.
    if ((gHitMarker & HITMARKER_NO_ANIMATIONS) && gCurrentMove != MOVE_TRANSFORM && gCurrentMove != MOVE_SUBSTITUTE)
    {
        PushAndJumpLabel(1, BattleScript_Pausex20);
        gBattleScripting.animTurn++;
        gBattleScripting.animTargetsHit++;
        return;
    }
    if ((MoveOf(gCurrentMove).target & MOVE_RESULT_NO_EFFECT) && gBattleScripting.animTargetsHit != 0)
    {
        Advance(1);
        return;
    }
    // Nothing is played for a move that had no effect; the pause returns to the command after this
    // one.
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        PushAndJumpLabel(1, BattleScript_Pausex20);
        return;
    }
    u8 attacker = Attacker();
    gActiveBattler = attacker;
    BtlController_EmitMoveAnimation(BUFFER_A, gCurrentMove, gBattleScripting.animTurn, gBattleMovePower,
                                    gBattleMoveDamage, Mon(attacker).friendship, &gDisableStructs[attacker]);
    // Raised after the emit, so the controller receives the turn number before the increase.
    gBattleScripting.animTurn++;
    gBattleScripting.animTargetsHit++;
    MarkBattlerForControllerExec(attacker);
    Advance(1);
}

void Cmd_waitanimation(void)
{
    if (gBattleControllerExecFlags == 0)
        Advance(1);
}

// The battler a command's selector names, or false (the script ended).
bool SelectedBattler(const u8 *p, u8 *battler)
{
    u8 b = GetBattlerForBattleScript(p[1]);
    // A selector naming a battler above 3 has ended the script.
    if (gBattleScriptFailed)
        return false;
    *battler = b;
    return true;
}

void Cmd_healthbarupdate(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (!(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        u8 battler;
        if (!SelectedBattler(p, &battler))
            return;
        gActiveBattler = battler;
        const BattleCritter &mon = Mon(battler);
        // A standing substitute takes the hit, so a message replaces the movement of the health
        // bar.
        if ((mon.status2 & STATUS2_SUBSTITUTE) && gDisableStructs[battler].substituteHP != 0 &&
            !(gHitMarker & HITMARKER_IGNORE_SUBSTITUTE))
            PrepareStringBattle(STRINGID_SUBSTITUTEDAMAGED, battler);
        else
        {
            // The cap keeps large damage from wrapping when it is cut to 16 bits. Negative values,
            // which mean healing, pass through uncapped.
            s32 value = gBattleMoveDamage > 10000 ? 10000 : gBattleMoveDamage;
            BtlController_EmitHealthBarUpdate(BUFFER_A, (u16)value);
            MarkBattlerForControllerExec(battler);
            if (GetBattlerSide(battler) == B_SIDE_PLAYER && gBattleMoveDamage > 0)
                gBattleResults.playerCritterWasDamaged = TRUE;
        }
    }
    Advance(2);
}

void Cmd_healthbar_update(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    gActiveBattler = p[1] == 0 ? Target() : Attacker();
    BtlController_EmitHealthBarUpdate(BUFFER_A, (u16)gBattleMoveDamage);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(2);
}

// Applies gBattleMoveDamage to the selected battler's hit points or its substitute, and records
// who dealt how much for later effects. Positive values hurt and negative ones heal; gHpDealt
// receives what was really lost.
void Cmd_datahpupdate(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    u8 dynamic = DynamicMoveType();
    // Used to sort the damage into physical or special. A dynamic type with bit 0x40 set is
    // ignored here, and the move's own type decides.
    u8 moveType = (dynamic != 0 && !(dynamic & 0x40)) ? (u8)(dynamic & 0x3F) : MoveOf(gCurrentMove).type;
    u8 battler;
    if (!SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    BattleCritter &mon = Mon(battler);
    SpecialStatus &special = gSpecialStatuses[battler];
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        // Filled in just when still 0, so an amount recorded earlier is kept; 0xFFFF tells "had no
        // effect" apart from "not hit".
        if (special.dmg == 0)
            special.dmg = 0xFFFF;
        Advance(2);
        return;
    }
    DisableStruct &disable = gDisableStructs[battler];
    if ((mon.status2 & STATUS2_SUBSTITUTE) && disable.substituteHP != 0 && !(gHitMarker & HITMARKER_IGNORE_SUBSTITUTE))
    {
        if (disable.substituteHP >= gBattleMoveDamage)
        {
            if (special.dmg == 0)
                special.dmg = gBattleMoveDamage;
            disable.substituteHP = (u8)((s64)disable.substituteHP - gBattleMoveDamage);
            gHpDealt = gBattleMoveDamage;
        }
        else
        {
            // The substitute takes the whole hit and the excess is lost: with 20 left and damage
            // 35, 20 are dealt and the battler's own hit points do not change.
            if (special.dmg == 0)
                special.dmg = disable.substituteHP;
            gHpDealt = disable.substituteHP;
            disable.substituteHP = 0;
        }
        // The fade script returns past this two-byte command, so the damage is not applied a
        // second time.
        if (disable.substituteHP == 0)
            PushAndJumpLabel(2, BattleScript_SubstituteFade);
        else
            Advance(2);
        return;
    }
    gHitMarker &= ~HITMARKER_IGNORE_SUBSTITUTE;
    // Selector 0 means the attacker dealt the damage; any other selector credits the target.
    u8 dealer = p[1] == 0 ? Attacker() : Target();
    if (gBattleMoveDamage < 0)
    {
        // Subtracting a negative amount heals, capped at the maximum: 90 of 100 with -30 would
        // reach 120 and stops at 100. The 64-bit sum keeps extreme values from overflowing.
        s64 hp = (s64)mon.hp - gBattleMoveDamage;
        mon.hp = (u16)(hp > mon.maxHP ? mon.maxHP : hp);
    }
    else
    {
        // The marker exempts a single hit from the bide total and is spent here.
        if (gHitMarker & HITMARKER_IGNORE_BIDE)
            gHitMarker &= ~HITMARKER_IGNORE_BIDE;
        else
        {
            // The total wraps as a 32-bit sum would.
            gTakenDmg[battler] = (s32)((u32)gTakenDmg[battler] + (u32)gBattleMoveDamage);
            gTakenDmgByBattler[battler] = dealer;
        }
        // When the damage reaches the remaining hit points, what was left is recorded: 12 left and
        // damage 30 give 12 dealt.
        if (mon.hp > gBattleMoveDamage)
        {
            mon.hp = (u16)(mon.hp - (u32)gBattleMoveDamage);
            gHpDealt = gBattleMoveDamage;
        }
        else
        {
            gHpDealt = mon.hp;
            mon.hp = 0;
        }
        // Passive damage lowers the hit points but leaves no trace in the per-turn damage records.
        if (!(gHitMarker & HITMARKER_PASSIVE_DAMAGE))
        {
            if (special.dmg == 0)
                special.dmg = gHpDealt;
            ProtectStruct &protect = gProtectStructs[battler];
            // Pain split with a physical type enters neither record, which is why the second
            // branch tests the type again.
            if (IS_TYPE_PHYSICAL(moveType) && gCurrentMove != MOVE_PAIN_SPLIT)
            {
                protect.physicalDmg = (u32)gHpDealt;
                special.physicalDmg = gHpDealt;
                protect.physicalBattlerId = dealer;
                special.physicalBattlerId = dealer;
            }
            else if (!IS_TYPE_PHYSICAL(moveType))
            {
                protect.specialDmg = (u32)gHpDealt;
                special.specialDmg = gHpDealt;
                protect.specialBattlerId = dealer;
                special.specialBattlerId = dealer;
            }
        }
    }
    // Both markers apply to one hit and are cleared once it has been applied; the early returns
    // above leave them set.
    gHitMarker &= ~HITMARKER_PASSIVE_DAMAGE;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HP_BATTLE, 0, 2, &mon.hp);
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

// --- Messages ---

void Cmd_critmessage(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    if (gCritMultiplier == 2 && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        PrepareStringBattle(STRINGID_CRITICALHIT, gBattlerAttacker);
        gBattleCommunication[MSG_DISPLAY] = 1;
    }
    Advance(1);
}

void Cmd_effectivenesssound(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = Target();
    if (!(gMoveResultFlags & MOVE_RESULT_MISSED))
    {
        u8 flags = gMoveResultFlags & ~MOVE_RESULT_MISSED;
        u16 sound = 0;
        // The cases match a single flag exactly. Combined flags and plain hits fall to the
        // default, where super-effective outranks resisted and a result of 0 plays the normal
        // sound.
        switch (flags)
        {
        case MOVE_RESULT_SUPER_EFFECTIVE: sound = SE_SUPER_EFFECTIVE; break;
        case MOVE_RESULT_NOT_VERY_EFFECTIVE: sound = SE_NOT_EFFECTIVE; break;
        case MOVE_RESULT_DOESNT_AFFECT_FOE:
        case MOVE_RESULT_FAILED: break;
        default:
            if (flags & MOVE_RESULT_SUPER_EFFECTIVE)
                sound = SE_SUPER_EFFECTIVE;
            else if (flags & MOVE_RESULT_NOT_VERY_EFFECTIVE)
                sound = SE_NOT_EFFECTIVE;
            else if (!(flags & (MOVE_RESULT_DOESNT_AFFECT_FOE | MOVE_RESULT_FAILED)))
                sound = SE_EFFECTIVE;
            break;
        }
        if (sound != 0)
        {
            BtlController_EmitPlaySE(BUFFER_A, sound);
            MarkBattlerForControllerExec(gActiveBattler);
        }
    }
    Advance(1);
}

// Clears the flags before pushing with offset 0. Cmd_resultmessage runs again after the script,
// and without the clearing it would show the same message forever.
static void FocusBandHungOn(void)
{
    gMoveResultFlags &= ~(MOVE_RESULT_FOE_ENDURED | MOVE_RESULT_FOE_HUNG_ON);
    gPotentialItemEffectBattler = Target();
    gLastUsedItem = Mon(gBattlerTarget).item;
    PushAndJumpLabel(0, BattleScript_FocusBandActivates);
}

// Turns the result flags into messages. One that needs its own script clears its flag and returns
// to this command, so a super-effective hit that was endured shows the endure text first and the
// effectiveness on the second pass.
void Cmd_resultmessage(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    u16 stringId = 0;
    u8 reason = gBattleCommunication[MISS_TYPE];
    u8 flags = gMoveResultFlags;
    gBattleCommunication[MSG_DISPLAY] = 1;
    if (flags & MOVE_RESULT_MISSED)
    {
        // Reasons beyond the plain misses, such as an ability or protect, keep their own text even
        // when the target is also immune.
        if ((flags & MOVE_RESULT_DOESNT_AFFECT_FOE) && reason <= B_MSG_AVOIDED_DOUBLE)
            stringId = STRINGID_ITDOESNTAFFECT;
        else if (reason < MISS_REASONS_COUNT)
            stringId = gMissStringIds[reason];
    }
    else
    {
        switch (flags)
        {
        // With nothing to say the display flag goes back to 0, so the following Cmd_waitmessage
        // does not pause.
        case 0: gBattleCommunication[MSG_DISPLAY] = 0; break;
        case MOVE_RESULT_SUPER_EFFECTIVE: stringId = STRINGID_SUPEREFFECTIVE; break;
        case MOVE_RESULT_NOT_VERY_EFFECTIVE: stringId = STRINGID_NOTVERYEFFECTIVE; break;
        case MOVE_RESULT_DOESNT_AFFECT_FOE: stringId = STRINGID_ITDOESNTAFFECT; break;
        case MOVE_RESULT_ONE_HIT_KO: stringId = STRINGID_ONEHITKO; break;
        case MOVE_RESULT_FAILED: stringId = STRINGID_BUTITFAILED; break;
        case MOVE_RESULT_FOE_ENDURED: stringId = STRINGID_ENDUREDHIT; break;
        case MOVE_RESULT_FOE_HUNG_ON:
            gMoveResultFlags = 0;
            FocusBandHungOn();
            return;
        default:
            if (flags & MOVE_RESULT_DOESNT_AFFECT_FOE)
                stringId = STRINGID_ITDOESNTAFFECT;
            else if (flags & MOVE_RESULT_ONE_HIT_KO)
            {
                // The effectiveness flags go too, so no such message follows the one-hit knockout
                // text.
                gMoveResultFlags &=
                    ~(MOVE_RESULT_ONE_HIT_KO | MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE);
                PushAndJumpLabel(0, BattleScript_OneHitKOMsg);
                return;
            }
            else if (flags & MOVE_RESULT_FOE_ENDURED)
            {
                gMoveResultFlags &= ~(MOVE_RESULT_FOE_ENDURED | MOVE_RESULT_FOE_HUNG_ON);
                PushAndJumpLabel(0, BattleScript_EnduredMsg);
                return;
            }
            else if (flags & MOVE_RESULT_FOE_HUNG_ON)
            {
                FocusBandHungOn();
                return;
            }
            else if (flags & MOVE_RESULT_FAILED)
                stringId = STRINGID_BUTITFAILED;
            else
                gBattleCommunication[MSG_DISPLAY] = 0;
            break;
        }
    }
    if (stringId != 0)
        PrepareStringBattle(stringId, gBattlerAttacker);
    Advance(1);
}

void Cmd_printstring(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    // The operand is read before Advance moves the script position.
    PrepareStringBattle(PcLe16(p + 1), gBattlerAttacker);
    Advance(3);
    gBattleCommunication[MSG_DISPLAY] = 1;
}

// Goes to the attacker's controller directly instead of through PrepareStringBattle, so
// gActiveBattler has to be set first.
static void PrintSelectionString(u16 stringId)
{
    gActiveBattler = Attacker();
    BtlController_EmitPrintSelectionString(BUFFER_A, stringId);
    MarkBattlerForControllerExec(gActiveBattler);
}

void Cmd_printselectionstring(void)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    PrintSelectionString(PcLe16(p + 1));
    Advance(3);
    gBattleCommunication[MSG_DISPLAY] = 1;
}

void Cmd_waitmessage(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    // Nothing was printed, so there is nothing to wait for.
    if (gBattleCommunication[MSG_DISPLAY] == 0)
    {
        Advance(3);
        return;
    }
    // Counts one step per call: an operand of 64 holds the script for 64 calls, of which the last
    // resets the counter and clears the display flag.
    if (++gPauseCounterBattle >= PcLe16(p + 1))
    {
        gPauseCounterBattle = 0;
        gBattleCommunication[MSG_DISPLAY] = 0;
        Advance(3);
    }
    else if (!CountCommand())
    {
        // Each frame of the wait is a step of the script's budget, as a
        // pause's are.
        gPauseCounterBattle = 0;
    }
}

// A chooser past the table's place prints nothing.
static void PrintFromTable(bool selection)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    // The id lands in a file-level word: the optimiser takes a local's address
    // handed to the lookup for one that may outlive it.
    static u16 sTableStringId;
    // The chooser must have been set by an earlier step; it selects the entry of the table whose
    // address stands in bytes 1 to 4.
    if (BattleStringIdFromTable(PcLe32(p + 1), gBattleCommunication[MULTISTRING_CHOOSER], &sTableStringId))
    {
        u16 stringId = sTableStringId;
        if (selection)
            PrintSelectionString(stringId);
        else
            PrepareStringBattle(stringId, gBattlerAttacker);
        gBattleCommunication[MSG_DISPLAY] = 1;
    }
    else
        gBattleCommunication[MSG_DISPLAY] = 0;
    // The script moves on even when the lookup fails; the cleared display flag then makes the
    // following wait end at once.
    Advance(5);
}

void Cmd_printfromtable(void) { PrintFromTable(false); }
void Cmd_printselectionstringfromtable(void) { PrintFromTable(true); }
