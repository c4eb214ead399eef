// The ability effects by moment and the ability queries, with the weather
// forms.
#include "battle/battle_util.h"

#include "battle_util_internal.h"

PC_ASSET_DATA(u16, sSoundMovesTable, SOUND_MOVES_TABLE_COUNT);
PC_ASSET_DATA(u8, gStatusConditionString_PoisonJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_SleepJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_ParalysisJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_BurnJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_IceJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_ConfusionJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_LoveJpn, STATUS_CONDITION_TEXT_CAPACITY);

// These ids are compared with BattleCritter::ability and with gLastUsedAbility. The latter can
// also hold ABILITYEFFECT_SWITCH_IN_WEATHER, so that value must stay distinct from the ids handled
// in SwitchInAbility.
#define ABILITY_RAIN_START 2
#define ABILITY_SPEED_UP 3
#define ABILITY_PARALYSIS_IMMUNE 7
#define ABILITY_TOUCH_PARALYSE 9
#define ABILITY_ELECTRIC_ABSORB 10
#define ABILITY_WATER_ABSORB 11
#define ABILITY_LOVE_IMMUNE 12
#define ABILITY_CALM_A 13
#define ABILITY_CHANGES_COLOUR 16
#define ABILITY_POISON_IMMUNE 17
#define ABILITY_FIRE_ABSORB 18
#define ABILITY_CONFUSION_IMMUNE 20
#define ABILITY_INTIMIDATE 22
#define ABILITY_ROUGH 24
#define ABILITY_TOUCH_SPORES 27
#define ABILITY_SYNCHRONISE 28
#define ABILITY_TRACE 36
#define ABILITY_TOUCH_POISON 38
#define ABILITY_FREEZE_IMMUNE 40
#define ABILITY_BURN_IMMUNE 41
#define ABILITY_RAIN_HEAL 44
#define ABILITY_SAND_START 45
#define ABILITY_TOUCH_BURN 49
#define ABILITY_TOUCH_LOVE 56
#define ABILITY_WEATHER_FORM 59
#define ABILITY_SHEDS_STATUS 61
#define ABILITY_SUN_START 70
#define ABILITY_CALM_B 77
#define SPECIES_WEATHER_FORM 385
#define MOVE_NO_COLOUR_CHANGE 165
#define TYPE_NORMAL_FORM 0
#define TYPE_FIRE_FORM 10
#define TYPE_WATER_FORM 11
#define TYPE_ICE_FORM 15
#define TYPE_FIRE_MOVE 10
#define TYPE_WATER_MOVE 11
#define GENDERLESS 255
#define FLAG_MAKES_CONTACT 0x1
// Sandstorm is left out, so under a sandstorm SkyformDataTypeChange picks the normal form, just as
// with no weather.
#define WEATHER_FORM_MASK (WEATHER_RAIN_ANY | WEATHER_SUN_TEMPORARY | WEATHER_SUN_PERMANENT | WEATHER_HAIL)
#define WEATHER_SUN_ANY (WEATHER_SUN_TEMPORARY | WEATHER_SUN_PERMANENT)
#define WEATHER_RAIN_TEMPORARY_AND_PERMANENT 0x5
#define OW_WEATHER_RAIN 3
#define OW_WEATHER_RAIN_THUNDERSTORM 5
#define OW_WEATHER_DOWNPOUR 13
#define OW_WEATHER_SANDSTORM 8
#define OW_WEATHER_DROUGHT 12
#define B_ANIM_RAIN_CONTINUES 10
#define B_ANIM_SUN_CONTINUES 11
#define STAT_ANIM_SPEED_UP 0x11

// No battler with hit points has a weather-calming ability.
static bool WeatherHasEffect(void)
{
    // Both queries go through AbilityBattleEffects, which overwrites gLastUsedAbility even when
    // nothing is found. A caller that still needs the old value must set it again, as
    // EndTurnAbility does.
    return AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_CALM_A, 0, 0) == 0 &&
           AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_CALM_B, 0, 0) == 0;
}

static bool HasType(const BattleCritter &mon, u8 type)
{
    return mon.type1 == type || mon.type2 == type;
}

// Fills both slots, so HasType is then true for this type alone; the form checks rely on that to
// see a change as already done.
static void SetTypes(BattleCritter &mon, u8 type)
{
    mon.type1 = type;
    mon.type2 = type;
}

// Changes the battler's types to suit the weather and returns which form it took. A repeated call
// under the same weather returns SKYFORM_NO_CHANGE: in sun a normal-type battler becomes type 10
// and gives SKYFORM_TO_FIRE, and the next call finds type 10 and does nothing.
u8 SkyformDataTypeChange(u8 battler)
{
    battler = Clamp(battler);
    BattleCritter &mon = gBattleCritters[battler];
    if (mon.species != SPECIES_WEATHER_FORM || mon.ability != ABILITY_WEATHER_FORM || mon.hp == 0)
        return SKYFORM_NO_CHANGE;
    if (!WeatherHasEffect() || !(gBattleWeather & WEATHER_FORM_MASK))
    {
        if (HasType(mon, TYPE_NORMAL_FORM))
            return SKYFORM_NO_CHANGE;
        SetTypes(mon, TYPE_NORMAL_FORM);
        return SKYFORM_TO_NORMAL;
    }
    u8 form = SKYFORM_NO_CHANGE;
    // The three tests are not exclusive and count on gBattleWeather holding one kind of weather.
    // With sun and rain both set, the later test would win and every call would report a change
    // again.
    if ((gBattleWeather & WEATHER_SUN_ANY) && !HasType(mon, TYPE_FIRE_FORM))
    {
        SetTypes(mon, TYPE_FIRE_FORM);
        form = SKYFORM_TO_FIRE;
    }
    if ((gBattleWeather & WEATHER_RAIN_ANY) && !HasType(mon, TYPE_WATER_FORM))
    {
        SetTypes(mon, TYPE_WATER_FORM);
        form = SKYFORM_TO_WATER;
    }
    if ((gBattleWeather & WEATHER_HAIL) && !HasType(mon, TYPE_ICE_FORM))
    {
        SetTypes(mon, TYPE_ICE_FORM);
        form = SKYFORM_TO_ICE;
    }
    return form;
}

// The first battler from first to last (only those with the weather-form
// ability when formAbilityOnly) whose weather form changes shows it; the
// form, or 0.
static u8 ShowWeatherForm(u8 first, u8 last, bool formAbilityOnly)
{
    // Stops at the first change, because one script shows one battler. The changed battler reports
    // no change next time, so calling again moves on to the next. The BattlersCount test lets
    // callers pass MAX_BATTLERS_COUNT as the end.
    for (u8 i = first; i < last && i < BattlersCount(); i++)
    {
        if (formAbilityOnly && gBattleCritters[i].ability != ABILITY_WEATHER_FORM)
            continue;
        u8 form = SkyformDataTypeChange(i);
        if (form != SKYFORM_NO_CHANGE)
        {
            BattleScriptPushCursorAndCallback(Label(BattleScript_SkyformChange));
            gBattleScripting.battler = i;
            if (gBattleStruct != nullptr)
                gBattleStruct->formToChangeInto = (u8)(form - 1);
            return form;
        }
    }
    return 0;
}

// Starts a weather from an ability; returns 1 if it did. The callers pass only the permanent bit
// as blockedBy, so a temporary weather of the same kind does not block and is upgraded to the
// permanent one.
static u8 StartWeather(u8 battler, u16 blockedBy, u16 weather, const u8 *label)
{
    if (gBattleWeather & blockedBy)
        return 0;
    // Assigned, not or-ed in: any other weather ends here, which keeps one kind set at a time.
    gBattleWeather = weather;
    BattleScriptPushCursorAndCallback(Label(label));
    gBattleScripting.battler = battler;
    return 1;
}

// Carries the map's weather into the battle and returns 1 if the battle weather changed. Unlike
// StartWeather, it leaves the weather alone if any bit of the same kind is set, temporary or not.
static u8 OverworldWeather(u8 battler)
{
    u8 weather = GetCurrentWeather();
    u8 effect = 0;
    switch (weather)
    {
    case OW_WEATHER_RAIN:
    case OW_WEATHER_RAIN_THUNDERSTORM:
    case OW_WEATHER_DOWNPOUR:
        if (!(gBattleWeather & WEATHER_RAIN_ANY))
        {
            gBattleWeather = WEATHER_RAIN_TEMPORARY_AND_PERMANENT;
            gBattleScripting.animArg1 = B_ANIM_RAIN_CONTINUES;
            effect = 1;
        }
        break;
    case OW_WEATHER_SANDSTORM:
        if (!(gBattleWeather & WEATHER_SANDSTORM_ANY))
        {
            gBattleWeather = WEATHER_SANDSTORM_ANY;
            gBattleScripting.animArg1 = B_ANIM_SANDSTORM_CONTINUES;
            effect = 1;
        }
        break;
    case OW_WEATHER_DROUGHT:
        if (!(gBattleWeather & WEATHER_SUN_ANY))
        {
            gBattleWeather = WEATHER_SUN_ANY;
            gBattleScripting.animArg1 = B_ANIM_SUN_CONTINUES;
            effect = 1;
        }
        break;
    default:
        break;
    }
    if (effect != 0)
    {
        gBattleScripting.battler = battler;
        // The message choice is keyed by the overworld weather number, not by the gBattleWeather
        // bits.
        gBattleCommunication[MULTISTRING_CHOOSER] = weather;
        BattleScriptPushCursorAndCallback(Label(BattleScript_OverworldWeatherStarts));
    }
    return effect;
}

// Dispatches on gLastUsedAbility rather than on the battler's own ability, since
// AbilityBattleEffects may have put its special argument there; that is how the overworld weather
// case is reached.
static u8 SwitchInAbility(u8 battler)
{
    if (!InRange(gBattlerAttacker))
        gBattlerAttacker = battler;
    switch (gLastUsedAbility)
    {
    case ABILITYEFFECT_SWITCH_IN_WEATHER:
        return OverworldWeather(battler);
    case ABILITY_RAIN_START:
        return StartWeather(battler, WEATHER_RAIN_PERMANENT, WEATHER_RAIN_TEMPORARY_AND_PERMANENT,
                            BattleScript_DrizzleActivates);
    case ABILITY_SAND_START:
        return StartWeather(battler, WEATHER_SANDSTORM_PERMANENT, WEATHER_SANDSTORM_ANY,
                            BattleScript_SandstreamActivates);
    case ABILITY_SUN_START:
        return StartWeather(battler, WEATHER_SUN_PERMANENT, WEATHER_SUN_ANY, BattleScript_DroughtActivates);
    case ABILITY_INTIMIDATE:
        // Only leaves a request: the STATUS3 bit is picked up and cleared later by Intimidate. The
        // intimidatedCritter mark stays set after that, so another switch-in call does not raise
        // the request twice. Returning 0 is right because nothing is shown yet.
        if (!gSpecialStatuses[battler].intimidatedCritter)
        {
            gStatuses3[battler] |= STATUS3_INTIMIDATE_CRITTERS;
            gSpecialStatuses[battler].intimidatedCritter = 1;
        }
        return 0;
    case ABILITY_TRACE:
        // Works like the case above, with Trace as the later step that takes the request.
        if (!gSpecialStatuses[battler].traced)
        {
            gStatuses3[battler] |= STATUS3_TRACE;
            gSpecialStatuses[battler].traced = 1;
        }
        return 0;
    case ABILITY_CALM_A:
    case ABILITY_CALM_B:
        // With a calming ability on the field the weather stops counting, so the whole field is
        // checked for forms that must go back to normal, not just the arriving battler.
        return ShowWeatherForm(0, MAX_BATTLERS_COUNT, false);
    case ABILITY_WEATHER_FORM:
        return ShowWeatherForm(battler, (u8)(battler + 1), false);
    default:
        return 0;
    }
}

// The name of the first-listed condition of status1 that is present, the
// last match winning, into gBattleTextBuff1.
static void ShedSkinText(u32 status1)
{
    if (status1 & (STATUS1_POISON | STATUS1_TOXIC_POISON))
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_PoisonJpn);
    if (status1 & STATUS1_SLEEP)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_SleepJpn);
    if (status1 & STATUS1_PARALYSIS)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_ParalysisJpn);
    if (status1 & STATUS1_BURN)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_BurnJpn);
    if (status1 & STATUS1_FREEZE)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_IceJpn);
}

// Runs the end-of-turn effect of a battler that still has hit points; a fainted one leaves
// gBattlerAttacker untouched. Returns 1 when a script was pushed.
static u8 EndTurnAbility(u8 battler)
{
    BattleCritter &mon = gBattleCritters[battler];
    if (mon.hp == 0)
        return 0;
    gBattlerAttacker = battler;
    switch (gLastUsedAbility)
    {
    case ABILITY_RAIN_HEAL:
        if (WeatherHasEffect() && (gBattleWeather & WEATHER_RAIN_ANY) && mon.hp < mon.maxHP)
        {
            // WeatherHasEffect has just overwritten gLastUsedAbility. Without this line
            // AbilityBattleEffects would record the wrong ability for the battler.
            gLastUsedAbility = ABILITY_RAIN_HEAL;
            BattleScriptPushCursorAndCallback(Label(BattleScript_RainDishActivates));
            // Negative damage is healing. A maximum of 250 gives -15; below 16 the division yields
            // 0, which is why AtLeastOne is applied before the sign.
            gBattleMoveDamage = -AtLeastOne(mon.maxHP / 16);
            return 1;
        }
        return 0;
    case ABILITY_SHEDS_STATUS:
        // One chance in three, and the random number is drawn only if there is a condition to
        // shed.
        if ((mon.status1 & 0xFF) && Random() % 3 == 0)
        {
            // The text has to be chosen before status1 is cleared, and SendStatus1 has to come
            // after it, so that the cleared value is the one sent.
            ShedSkinText(mon.status1);
            mon.status1 = 0;
            // The nightmare bit lives in status2 and would outlast the sleep it belongs to.
            mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
            gBattleScripting.battler = gActiveBattler = battler;
            BattleScriptPushCursorAndCallback(Label(BattleScript_ShedSkinActivates));
            SendStatus1(battler);
            return 1;
        }
        return 0;
    case ABILITY_SPEED_UP:
        // No boost at the top stage, and none while isFirstTurn still reads 2.
        if (mon.statStages[STAT_SPEED] < STAT_STAGE_MAX && gDisableStructs[battler].isFirstTurn != 2)
        {
            mon.statStages[STAT_SPEED]++;
            gBattleScripting.animArg1 = STAT_ANIM_SPEED_UP;
            gBattleScripting.animArg2 = 0;
            BattleScriptPushCursorAndCallback(Label(BattleScript_SpeedBoostActivates));
            gBattleScripting.battler = battler;
            return 1;
        }
        return 0;
    case ABILITY_TRUANT:
        // Flips between 0 and 1 at each end of turn. It returns 0 because there is no script to
        // run, so the ability is not recorded either.
        gDisableStructs[battler].truantCounter ^= 1;
        return 0;
    default:
        return 0;
    }
}

// The sound-move table holds the move, ended by 0xFFFF or its object's end.
static bool IsSoundMove(u16 move)
{
    // The index is tested before the read, so a table without the 0xFFFF mark is not read past its
    // end.
    for (u32 i = 0; i < SOUND_MOVES_TABLE_COUNT && sSoundMovesTable[i] != 0xFFFF; i++)
        if (sSoundMovesTable[i] == move)
            return true;
    return false;
}

// Lets the ability of the battler being hit swallow the move. Returns 0 if the move goes on, 1 for
// the two healing abilities and 2 for the fire one; AbilityBattleEffects passes the number on to
// its caller.
static u8 AbsorbingAbility(u8 battler, u16 move, u8 moveType)
{
    if (move == 0)
        return 0;
    BattleCritter &mon = gBattleCritters[battler];
    // Selects between the two variants of each script: the _PPLoss one is used only while
    // notFirstStrike is clear, so later strikes of one move do not take PP again.
    bool notFirst = gProtectStructs[Clamp(gBattlerAttacker)].notFirstStrike != 0;
    switch (gLastUsedAbility)
    {
    case ABILITY_ELECTRIC_ABSORB:
    case ABILITY_WATER_ABSORB:
    {
        u8 absorbed = gLastUsedAbility == ABILITY_ELECTRIC_ABSORB ? TYPE_ELECTRIC_MOVE : TYPE_WATER_MOVE;
        // Moves without power are let through here, whereas the fire case below has no power test
        // and takes them as well.
        if (moveType != absorbed || MoveOf(move)->power == 0)
            return 0;
        if (mon.hp == mon.maxHP)
        {
            JumpToScript(notFirst ? BattleScript_CritterMadeMoveUseless : BattleScript_CritterMadeMoveUseless_PPLoss);
        }
        else
        {
            JumpToScript(notFirst ? BattleScript_MoveHPDrain : BattleScript_MoveHPDrain_PPLoss);
            // A quarter of the maximum as healing: 130 gives -32. At full hit points the branch
            // above is used instead and gBattleMoveDamage is left alone.
            gBattleMoveDamage = -AtLeastOne(mon.maxHP / 4);
        }
        return 1;
    }
    case ABILITY_FIRE_ABSORB:
        if (moveType != TYPE_FIRE_MOVE || (mon.status1 & STATUS1_FREEZE))
            return 0;
        if (gBattleResources != nullptr && gBattleResources->flags != nullptr)
        {
            u32 &flags = gBattleResources->flags->flags[battler];
            // Read before the flag is set on the next line: the first absorbed move gives 0 and
            // later ones give 1. In the other order the first case could not be told apart.
            gBattleCommunication[MULTISTRING_CHOOSER] = (flags & RESOURCE_FLAG_FLASH_FIRE) ? 1 : 0;
            flags |= RESOURCE_FLAG_FLASH_FIRE;
        }
        JumpToScript(notFirst ? BattleScript_FlashFireBoost : BattleScript_FlashFireBoost_PPLoss);
        return 2;
    default:
        return 0;
    }
}

// Looks at gBattlerTarget, not at a battler passed in, so AfterHitAbility gives sensible results
// only when the target is the battler whose ability is being tried.
bool TargetTurnDamaged(void)
{
    const SpecialStatus &s = gSpecialStatuses[Clamp(gBattlerTarget)];
    return s.physicalDmg != 0 || s.specialDmg != 0;
}

// The contact effect's move effect on the attacker.
static u8 ApplyContactEffect(u8 moveEffect)
{
    gBattleCommunication[MOVE_EFFECT_BYTE] = moveEffect;
    BattleScriptPushCursor();
    JumpToScript(BattleScript_ApplySecondaryEffect);
    // The effect comes from an ability and not from a chosen move, so it is marked to pass through
    // Safeguard.
    gHitMarker |= HITMARKER_IGNORE_SAFEGUARD;
    return 1;
}

// Works from the party record, not from gBattleCritters, so changes made only to the battle copy
// do not alter the result.
static u8 GenderOf(u8 battler)
{
    Critter *critter = PartyCritterOf(battler);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    return GetGenderFromSpeciesAndPersonality(species, personality);
}

// Tries the ability of a battler that was just hit. Colour change acts on that battler, while the
// contact abilities act back on the attacker. Returns 1 when a script was set up.
static u8 AfterHitAbility(u8 battler, u16 move, u8 moveType)
{
    u8 attacker = Clamp(gBattlerAttacker);
    u8 target = Clamp(gBattlerTarget);
    BattleCritter &atk = gBattleCritters[attacker];
    BattleCritter &mon = gBattleCritters[battler];
    bool hitLanded = !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT);
    // The contact effects fall on the attacker, so it must still have hit points, and it must have
    // truly damaged the target this turn; hurting itself in confusion does not count.
    bool contact = hitLanded && atk.hp != 0 && !gProtectStructs[attacker].confusionSelfDmg && TargetTurnDamaged() &&
                   (MoveOf(move)->flags & FLAG_MAKES_CONTACT);
    switch (gLastUsedAbility)
    {
    case ABILITY_CHANGES_COLOUR:
        // One matching slot is enough to prevent the change: a battler of types 10 and 11 hit by
        // type 11 stays as it is, but hit by type 15 it becomes 15 in both slots.
        if (hitLanded && move != MOVE_NO_COLOUR_CHANGE && MoveOf(move)->power != 0 && TargetTurnDamaged() &&
            !HasType(mon, moveType) && mon.hp != 0)
        {
            SetTypes(mon, moveType);
            // A placeholder for the message text: begin mark, kind of entry, its argument, end
            // mark. Trace builds its two buffers in the same way.
            gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff1[1] = B_TEXTBUF_TYPE;
            gBattleTextBuff1[2] = moveType;
            gBattleTextBuff1[3] = B_BUFF_EOS;
            InsertScript(BattleScript_ColorChangeActivates);
            return 1;
        }
        return 0;
    case ABILITY_ROUGH:
        if (!contact)
            return 0;
        // Positive, so it is real damage, and taken from the attacker's maximum: 160 gives 10.
        gBattleMoveDamage = AtLeastOne(atk.maxHP / 16);
        InsertScript(BattleScript_RoughSkinActivates);
        return 1;
    case ABILITY_TOUCH_SPORES:
        if (!contact || Random() % 10 != 0)
            return 0;
        {
            u8 pick;
            // Draws again on 0, which leaves 1, 2 and 3 equally likely. Taking a remainder by 3 of
            // a two-bit number would favour one of them.
            do
                pick = Random() & 3;
            while (pick == 0);
            static const u8 kSporeEffects[4] = {0, MOVE_EFFECT_SLEEP, MOVE_EFFECT_POISON, MOVE_EFFECT_PARALYSIS};
            return ApplyContactEffect((u8)(kSporeEffects[pick] | MOVE_EFFECT_AFFECTS_USER));
        }
    case ABILITY_TOUCH_POISON:
    case ABILITY_TOUCH_PARALYSE:
    case ABILITY_TOUCH_BURN:
        if (!contact || Random() % 3 != 0)
            return 0;
        // The three abilities share one roll of one in three and differ only in the condition.
        // MOVE_EFFECT_AFFECTS_USER turns it on the attacker, the user of the move.
        return ApplyContactEffect((u8)((gLastUsedAbility == ABILITY_TOUCH_POISON     ? MOVE_EFFECT_POISON
                                        : gLastUsedAbility == ABILITY_TOUCH_PARALYSE ? MOVE_EFFECT_PARALYSIS
                                                                                     : MOVE_EFFECT_BURN) |
                                       MOVE_EFFECT_AFFECTS_USER));
    case ABILITY_TOUCH_LOVE:
    {
        if (!contact || gBattleCritters[target].hp == 0 || Random() % 3 != 0)
            return 0;
        u8 atkGender = GenderOf(attacker);
        u8 defGender = GenderOf(target);
        // The genderless tests are needed besides the comparison: a genderless and a gendered
        // battler differ, yet must not count as a pair. An attacker already infatuated keeps its
        // present bond.
        if (atk.ability == ABILITY_LOVE_IMMUNE || atkGender == defGender || (atk.status2 & STATUS2_INFATUATION) ||
            atkGender == GENDERLESS || defGender == GENDERLESS)
            return 0;
        atk.status2 |= STATUS2_INFATUATED_WITH(target);
        InsertScript(BattleScript_CuteCharmActivates);
        return 1;
    }
    default:
        return 0;
    }
}

// The status immunities: the first battler whose ability forbids a
// condition it has is cured; the effect, or 0.
static u8 ImmunityAbilities(void)
{
    for (u8 b = 0; b < BattlersCount(); b++)
    {
        BattleCritter &mon = gBattleCritters[b];
        const u8 *text = nullptr;
        // Serves as return value and as selector of what to clear below: 1 for all of status1, 2
        // for confusion and 3 for infatuation.
        u8 effect = 0;
        switch (mon.ability)
        {
        case ABILITY_PARALYSIS_IMMUNE:
            if (mon.status1 & STATUS1_PARALYSIS)
                text = gStatusConditionString_ParalysisJpn, effect = 1;
            break;
        case ABILITY_SLEEPLESS_A:
        case ABILITY_SLEEPLESS_B:
            if (mon.status1 & STATUS1_SLEEP)
            {
                mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
                text = gStatusConditionString_SleepJpn, effect = 1;
            }
            break;
        case ABILITY_POISON_IMMUNE:
            if (mon.status1 & STATUS1_PSN_ANY)
                text = gStatusConditionString_PoisonJpn, effect = 1;
            break;
        case ABILITY_FREEZE_IMMUNE:
            if (mon.status1 & STATUS1_FREEZE)
                text = gStatusConditionString_IceJpn, effect = 1;
            break;
        case ABILITY_BURN_IMMUNE:
            if (mon.status1 & STATUS1_BURN)
                text = gStatusConditionString_BurnJpn, effect = 1;
            break;
        case ABILITY_CONFUSION_IMMUNE:
            if (mon.status2 & STATUS2_CONFUSION)
                text = gStatusConditionString_ConfusionJpn, effect = 2;
            break;
        case ABILITY_LOVE_IMMUNE:
            if (mon.status2 & STATUS2_INFATUATION)
                text = gStatusConditionString_LoveJpn, effect = 3;
            break;
        default:
            break;
        }
        if (effect == 0)
            continue;
        if (effect == 1)
            mon.status1 = 0;
        else if (effect == 2)
            mon.status2 &= ~(u32)STATUS2_CONFUSION;
        else
            mon.status2 &= ~(u32)STATUS2_INFATUATION;
        CopyConditionText(gBattleTextBuff1, text);
        gBattleScripting.battler = gActiveBattler = b;
        InsertScript(BattleScript_AbilityCuredStatus);
        SendStatus1(b);
        return effect;
    }
    return 0;
}

// Passes a condition back to the battler that caused it. Clearing the hit marker uses up the
// request, so a second call for the same hit returns 0.
static u8 Synchronise(u8 caseId)
{
    if (gLastUsedAbility != ABILITY_SYNCHRONISE || !(gHitMarker & HITMARKER_SYNCHRONISE_EFFECT) ||
        gBattleStruct == nullptr)
        return 0;
    gHitMarker &= ~(u32)HITMARKER_SYNCHRONISE_EFFECT;
    // Keeps the effect number without its flag bits, since the direction is decided afresh below.
    u8 e = gBattleStruct->synchronizeMoveEffect & 0x3F;
    // Toxic is passed on as ordinary poison.
    if (e == MOVE_EFFECT_TOXIC)
        e = MOVE_EFFECT_POISON;
    gBattleStruct->synchronizeMoveEffect = e;
    // The case tells whose ability answers: here the target's, so the effect is turned on the
    // move's user; otherwise the attacker's, and the effect goes to the target without that flag.
    if (caseId == ABILITYEFFECT_SYNCHRONIZE)
    {
        gBattleCommunication[MOVE_EFFECT_BYTE] = (u8)(e + MOVE_EFFECT_AFFECTS_USER);
        gBattleScripting.battler = gBattlerTarget;
    }
    else
    {
        gBattleCommunication[MOVE_EFFECT_BYTE] = e;
        gBattleScripting.battler = gBattlerAttacker;
    }
    InsertScript(BattleScript_SynchronizeActivates);
    gHitMarker |= HITMARKER_IGNORE_SAFEGUARD;
    return 1;
}

// Serves one waiting battler per call and clears its request, so a caller repeats the call until
// it returns 0 to serve them all.
static u8 Intimidate(u8 caseId)
{
    for (u8 i = 0; i < BattlersCount(); i++)
    {
        if (gBattleCritters[i].ability != ABILITY_INTIMIDATE || !(gStatuses3[i] & STATUS3_INTIMIDATE_CRITTERS))
            continue;
        gLastUsedAbility = ABILITY_INTIMIDATE;
        gStatuses3[i] &= ~(u32)STATUS3_INTIMIDATE_CRITTERS;
        if (caseId == ABILITYEFFECT_INTIMIDATE1)
            BattleScriptPushCursorAndCallback(Label(BattleScript_IntimidateActivatesEnd3));
        else
            InsertScript(BattleScript_IntimidateActivates);
        if (gBattleStruct != nullptr)
            gBattleStruct->intimidateBattler = i;
        return 1;
    }
    return 0;
}

// InRange comes first because the index may be no valid battler; ability 0 means there is nothing
// to copy.
static bool CanBeTraced(u8 battler)
{
    return InRange(battler) && gBattleCritters[battler].ability != 0 && gBattleCritters[battler].hp != 0;
}

static u8 Trace(void)
{
    for (u8 i = 0; i < BattlersCount(); i++)
    {
        if (gBattleCritters[i].ability != ABILITY_TRACE || !(gStatuses3[i] & STATUS3_TRACE))
            continue;
        // Flipping the side bit gives the opposing side's first position; adding BIT_FLANK gives
        // its partner.
        u8 side = (u8)((GetBattlerPosition(i) & BIT_SIDE) ^ BIT_SIDE);
        u8 left = GetBattlerAtPosition(side);
        u8 right = GetBattlerAtPosition((u8)(side + BIT_FLANK));
        u8 chosen = 0xFF;
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        {
            // A random number is drawn only when both opponents qualify. Single battles look at
            // the first position alone.
            if (CanBeTraced(left) && CanBeTraced(right))
                chosen = (Random() & 1) ? right : left;
            else if (CanBeTraced(left))
                chosen = left;
            else if (CanBeTraced(right))
                chosen = right;
        }
        else if (CanBeTraced(left))
            chosen = left;
        // The request bit stays set, so the ability can still act in a later call when there is
        // something to copy.
        if (chosen == 0xFF)
            continue;
        gActiveBattler = chosen;
        // From here gLastUsedAbility is the copied ability, which the second text buffer names
        // below.
        gBattleCritters[i].ability = gLastUsedAbility = gBattleCritters[chosen].ability;
        gStatuses3[i] &= ~(u32)STATUS3_TRACE;
        gBattleScripting.battler = i;
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_TEXTBUF_NICK_WITH_PREFIX;
        gBattleTextBuff1[2] = chosen;
        gBattleTextBuff1[3] = (u8)gBattlerPartyIndexes[chosen];
        gBattleTextBuff1[4] = B_BUFF_EOS;
        gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff2[1] = B_TEXTBUF_ABILITY;
        gBattleTextBuff2[2] = gLastUsedAbility;
        gBattleTextBuff2[3] = B_BUFF_EOS;
        BattleScriptPushCursorAndCallback(Label(BattleScript_TraceActivates));
        return 1;
    }
    return 0;
}

// The query cases: a battler + 1 or a count, 0 when none.
static u8 AbilityQuery(u8 caseId, u8 battler, u8 ability, u8 special)
{
    u8 count = BattlersCount();
    u8 side = GetBattlerSide(battler);
    u8 found = 0;
    switch (caseId)
    {
    case ABILITYEFFECT_CHECK_OTHER_SIDE:
    case ABILITYEFFECT_CHECK_BATTLER_SIDE:
        // There is no early exit, so the highest match wins: battlers 1 and 3 matching give 4.
        for (u8 i = 0; i < count; i++)
        {
            bool wanted = caseId == ABILITYEFFECT_CHECK_OTHER_SIDE ? GetBattlerSide(i) != side : GetBattlerSide(i) == side;
            if (wanted && gBattleCritters[i].ability == ability)
                found = (u8)(i + 1);
        }
        break;
    case ABILITYEFFECT_FIELD_HAS_ABILITY:
        for (u8 i = 0; i < count; i++)
        {
            // For the two sport cases the ability argument is not looked at; the STATUS3 bit
            // decides.
            bool has = special == ABILITYEFFECT_MUD_SPORT     ? (gStatuses3[i] & STATUS3_MUD_SPORT) != 0
                       : special == ABILITYEFFECT_WATER_SPORT ? (gStatuses3[i] & STATUS3_WATER_SPORT) != 0
                                                              : gBattleCritters[i].ability == ability;
            if (has)
                found = (u8)(i + 1);
        }
        break;
    case ABILITYEFFECT_CHECK_ON_FIELD:
        // The other side goes first and its lowest match is taken; only if it has none is the
        // battler's partner considered.
        for (u8 i = 0; i < count && found == 0; i++)
            if (GetBattlerSide(i) != side && gBattleCritters[i].ability == ability)
                found = (u8)(i + 1);
        if (found == 0)
            for (u8 i = 0; i < count; i++)
                if (i != battler && GetBattlerSide(i) == side && gBattleCritters[i].ability == ability)
                    found = (u8)(i + 1);
        break;
    case ABILITYEFFECT_COUNT_OTHER_SIDE:
    case ABILITYEFFECT_COUNT_BATTLER_SIDE:
    case ABILITYEFFECT_COUNT_ON_FIELD:
        // Here the result is a number of battlers, not an index + 1, and the on-field count leaves
        // out the asking battler.
        for (u8 i = 0; i < count; i++)
        {
            bool sameSide = GetBattlerSide(i) == side;
            bool counts = caseId == ABILITYEFFECT_COUNT_OTHER_SIDE     ? !sameSide
                          : caseId == ABILITYEFFECT_COUNT_BATTLER_SIDE ? sameSide
                                                                       : i != battler;
            if (counts && gBattleCritters[i].ability == ability)
                found++;
        }
        break;
    case ABILITYEFFECT_CHECK_HAS_HP:
        for (u8 i = 0; i < count; i++)
            if (gBattleCritters[i].ability == ability && gBattleCritters[i].hp != 0)
                found = (u8)(i + 1);
        break;
    default:
        break;
    }
    // On a miss gLastUsedAbility keeps what AbilityBattleEffects stored before the query.
    if (found != 0)
        gLastUsedAbility = ability;
    return found;
}

// The entry point for effects and queries alike. It settles the ability, move and move type first,
// since the helpers read gLastUsedAbility, then runs the helper for caseId. The result is 0 for
// nothing, otherwise an effect number or a query's answer.
u8 AbilityBattleEffects(u8 caseId, u8 battler, u8 ability, u8 special, u16 moveArg)
{
    u8 count = BattlersCount();
    if (gBattlerAttacker >= count)
        gBattlerAttacker = battler;
    if (gBattlerTarget >= count)
        gBattlerTarget = battler;
    if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
        return 0;
    u8 b = Clamp(battler);
    // A nonzero special replaces the battler's own ability, which also lets a caller try an
    // ability the battler does not have.
    gLastUsedAbility = special != 0 ? special : gBattleCritters[b].ability;
    u16 move = moveArg != 0 ? moveArg : gCurrentMove;
    // A type set for this use of the move takes priority; 0 means none, and the low six bits hold
    // the type.
    u8 moveType = gBattleStruct != nullptr && gBattleStruct->dynamicMoveType != 0
                      ? (u8)(gBattleStruct->dynamicMoveType & 0x3F)
                      : MoveOf(move)->type;
    // Tested for every case, so it also stops a query whose battler has one of these two
    // abilities.
    if (GhostNotUnveiled() && (gLastUsedAbility == ABILITY_INTIMIDATE || gLastUsedAbility == ABILITY_TRACE))
        return 0;
    u8 effect = 0;
    switch (caseId)
    {
    case ABILITYEFFECT_ON_SWITCHIN:
        effect = SwitchInAbility(b);
        break;
    case ABILITYEFFECT_ENDTURN:
        effect = EndTurnAbility(b);
        break;
    case ABILITYEFFECT_MOVES_BLOCK:
        if (gLastUsedAbility == ABILITY_SOUND_BLOCK && IsSoundMove(move))
        {
            // A move already running over several turns is blocked without paying PP again.
            if (gBattleCritters[Clamp(gBattlerAttacker)].status2 & STATUS2_MULTIPLETURNS)
                gHitMarker |= HITMARKER_NO_PPDEDUCT;
            JumpToScript(BattleScript_SoundproofProtected);
            effect = 1;
        }
        break;
    case ABILITYEFFECT_ABSORBING:
        effect = AbsorbingAbility(b, move, moveType);
        break;
    case ABILITYEFFECT_ON_DAMAGE:
        effect = AfterHitAbility(b, move, moveType);
        break;
    case ABILITYEFFECT_IMMUNITY:
        // Returns at once and skips the recording below, because the cured battler need not be the
        // one passed in and gLastUsedAbility does not describe it.
        return ImmunityAbilities();
    case ABILITYEFFECT_FORECAST:
        return ShowWeatherForm(0, MAX_BATTLERS_COUNT, true);
    case ABILITYEFFECT_SYNCHRONIZE:
    case ABILITYEFFECT_ATK_SYNCHRONIZE:
        effect = Synchronise(caseId);
        break;
    case ABILITYEFFECT_INTIMIDATE1:
    case ABILITYEFFECT_INTIMIDATE2:
        effect = Intimidate(caseId);
        break;
    case ABILITYEFFECT_TRACE:
        effect = Trace();
        break;
    default:
        return AbilityQuery(caseId, b, ability, special);
    }
    // The overworld weather value is no ability, so it must not be recorded as the battler's.
    if (effect != 0 && gLastUsedAbility != ABILITYEFFECT_SWITCH_IN_WEATHER)
        RecordAbilityBattle(battler, gLastUsedAbility);
    return effect;
}
