// The automatic effects of held items by moment.
#include "battle/battle_util.h"

#include "battle_util_internal.h"

// Decides what a held item does by itself at a given moment and puts its outcome into the battle
// state. ItemBattleEffects picks the handler by caseId: switch-in is dealt with in place,
// OrdinaryItemCheck looks at one battler, MoveEndItems searches the battlers in order, and
// AfterDamageItems looks at the attacker. A handler changes the battler's record first, fills the
// text buffers and gBattleScripting, and then starts a battle script that presents the result.
// Scripts go through RunItemScript at switch-in and in the ordinary check, and through
// InsertScript after a move or after damage. The returned effect code tells the caller whether
// such a script was started.
#define HOLD_EFFECT_RESTORE_HP 1
#define HOLD_EFFECT_CURE_PAR 2
#define HOLD_EFFECT_CURE_SLP 3
#define HOLD_EFFECT_CURE_PSN 4
#define HOLD_EFFECT_CURE_BRN 5
#define HOLD_EFFECT_CURE_FRZ 6
#define HOLD_EFFECT_RESTORE_PP 7
#define HOLD_EFFECT_CURE_CONFUSION 8
#define HOLD_EFFECT_CURE_STATUS 9
// The flavour berries fill 10 to 14 without a gap. The code reaches the middle ones as
// HOLD_EFFECT_CONFUSE_SPICY + 1 to + 3 and gets the flavour by subtraction, so the values must
// stay consecutive.
#define HOLD_EFFECT_CONFUSE_SPICY 10
#define HOLD_EFFECT_CONFUSE_SOUR 14
// The five stat berries, 15 to 19, must stay in the same order as the stats from STAT_ATK on,
// because the stat is computed from the distance to this value.
#define HOLD_EFFECT_ATTACK_BERRY 15
#define HOLD_EFFECT_SP_DEFENSE_BERRY 19
#define HOLD_EFFECT_CRITICAL_UP 20
#define HOLD_EFFECT_RANDOM_STAT_UP 21
#define HOLD_EFFECT_RESTORE_STATS 23
#define HOLD_EFFECT_CURE_ATTRACT 28
#define HOLD_EFFECT_FLINCH 30
#define HOLD_EFFECT_DOUBLE_PRIZE 32
#define HOLD_EFFECT_LEFTOVERS 43
#define HOLD_EFFECT_SHELL_BELL 62
// Base numbers to which the stat's index is added. The two animation bases go into animArg1, the
// two change bases into statChanger.
#define STAT_ANIM_PLUS1 0x0E
#define STAT_ANIM_PLUS2 0x26
#define STAT_CHANGE_PLUS1 0x10
#define STAT_CHANGE_PLUS2 0x20
#define NUM_RAISABLE_STATS 5

// Writes a four-byte string entry, id low byte first: 0x0123 is stored as 0x23, 0x01. It writes no
// end marker, so that entries can be chained; the caller must put B_BUFF_EOS after the last one.
static void StringEntry(u8 *dest, u16 stringId)
{
    dest[0] = B_BUFF_PLACEHOLDER_BEGIN;
    dest[1] = B_TEXTBUF_STRING;
    dest[2] = (u8)stringId;
    dest[3] = (u8)(stringId >> 8);
}

// Unlike StringEntry this closes the buffer itself, so gBattleTextBuff1 holds just this one entry.
static void StatEntry(u8 stat)
{
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_STAT;
    gBattleTextBuff1[2] = stat;
    gBattleTextBuff1[3] = B_BUFF_EOS;
}

static void RunItemScript(const u8 *label)
{
    BattleScriptExecute(Label(label));
}

// Hit points at or below maxHP / divisor.
static bool HpAtMost(const BattleCritter &mon, u32 divisor)
{
    // The division drops the remainder: with maxHP 101 and divisor 2 the limit is 50, so 50 passes
    // and 51 does not. A divisor of 0 is caught first and counts as not reached, which leaves an
    // item with parameter 0 idle.
    return divisor != 0 && mon.hp <= mon.maxHP / divisor;
}

// A heal of up to amount, within the missing hit points, as damage.
static void SetHeal(const BattleCritter &mon, s32 amount)
{
    // Healing is negative damage. With maxHP 100, hp 90 and amount 30, only 10 are missing and
    // gBattleMoveDamage becomes -10.
    s32 missing = (s32)mon.maxHP - (s32)mon.hp;
    gBattleMoveDamage = -(amount > missing ? missing : amount);
}

// Raised stages stay as they are. The result tells the caller whether anything was lowered, so
// that the item is not spent for nothing.
static bool ResetLoweredStats(BattleCritter &mon)
{
    bool changed = false;
    for (s8 &stage : mon.statStages)
    {
        if (stage < STAT_STAGE_NEUTRAL)
        {
            stage = STAT_STAGE_NEUTRAL;
            changed = true;
        }
    }
    return changed;
}

// The cure-all berry: every present condition's name in turn into
// gBattleTextBuff1; how many there were.
static u8 CureAll(BattleCritter &mon)
{
    // Each name is copied to the start of the same buffer, so with several conditions the last one
    // copied is what remains. The count lets the caller choose a message that does not depend on
    // that name.
    u8 found = 0;
    if (mon.status1 & (STATUS1_POISON | STATUS1_TOXIC_POISON))
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_PoisonJpn), found++;
    if (mon.status1 & STATUS1_SLEEP)
    {
        // A nightmare lasts only while its victim sleeps, so it has to end together with the
        // sleep.
        mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_SleepJpn), found++;
    }
    if (mon.status1 & STATUS1_PARALYSIS)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_ParalysisJpn), found++;
    if (mon.status1 & STATUS1_BURN)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_BurnJpn), found++;
    if (mon.status1 & STATUS1_FREEZE)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_IceJpn), found++;
    if (mon.status2 & STATUS2_CONFUSION)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_ConfusionJpn), found++;
    // The words are cleared only after all the tests above have read them. The whole of status1
    // goes, not just the bits that were tested.
    mon.status1 = 0;
    mon.status2 &= ~(u32)STATUS2_CONFUSION;
    return found;
}

// The PP berry: the first slot of the party creature with a move and no PP
// gets up to param PP back; the slot, or MAX_CRITTER_MOVES.
static u8 RestorePp(u8 holder, u8 param, u8 *newPp)
{
    // Works on the party record, not on gBattleCritters; OrdinaryItemCheck brings the battle copy
    // up to date afterwards.
    Critter *critter = PartyCritterOf(holder);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        u16 move = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
        u8 pp = (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + slot, nullptr);
        // An empty slot has no PP either, so the move must be tested too. A slot with even one PP
        // left does not count.
        if (move == 0 || pp != 0)
            continue;
        u8 bonuses = (u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr);
        // The limit includes the slot's PP bonuses. As pp is 0 here, a param of 10 gives 10 for a
        // maximum of 15, but only 5 for a maximum of 5.
        u8 maxPp = CalculatePPWithBonus(move, bonuses, slot);
        *newPp = (u8)(pp + param > maxPp ? maxPp : pp + param);
        PutEndTurnMoveEntry(move);
        return slot;
    }
    // One past the last valid slot, which the caller reads as nothing restored.
    return MAX_CRITTER_MOVES;
}

// The berries that take one condition away: what they look for and clear
// in each status word, the effect they report, and their scripts at the end
// of a turn and after a move.
struct ConditionCureBerry
{
    u8 holdEffect;
    // Seen decides whether the berry acts, Cleared what it removes, and the second can be wider:
    // the sleep berry looks for sleep alone but also clears the nightmare bit in status2.
    u32 status1Seen, status1Cleared;
    u32 status2Seen, status2Cleared;
    // ITEM_STATUS_CHANGE makes OrdinaryItemCheck send status1 out. Confusion lives in status2, so
    // its row reports ITEM_EFFECT_OTHER.
    u8 effect;
    const u8 *endTurnScript;
    const u8 *afterMoveScript;
};

// One row for each hold effect, as the search stops at the first match. A new berry needs a row
// here and a case label in both OrdinaryItemCheck and MoveEndItems.
static const ConditionCureBerry sConditionCureBerries[] = {
    {HOLD_EFFECT_CURE_PAR, STATUS1_PARALYSIS, STATUS1_PARALYSIS, 0, 0, ITEM_STATUS_CHANGE,
     BattleScript_BerryCurePrlzEnd2, BattleScript_BerryCureParRet},
    {HOLD_EFFECT_CURE_SLP, STATUS1_SLEEP, STATUS1_SLEEP, 0, STATUS2_NIGHTMARE, ITEM_STATUS_CHANGE,
     BattleScript_BerryCureSlpEnd2, BattleScript_BerryCureSlpRet},
    {HOLD_EFFECT_CURE_PSN, STATUS1_POISON | STATUS1_TOXIC_POISON, STATUS1_PSN_ANY, 0, 0, ITEM_STATUS_CHANGE,
     BattleScript_BerryCurePsnEnd2, BattleScript_BerryCurePsnRet},
    {HOLD_EFFECT_CURE_BRN, STATUS1_BURN, STATUS1_BURN, 0, 0, ITEM_STATUS_CHANGE, BattleScript_BerryCureBrnEnd2,
     BattleScript_BerryCureBrnRet},
    {HOLD_EFFECT_CURE_FRZ, STATUS1_FREEZE, STATUS1_FREEZE, 0, 0, ITEM_STATUS_CHANGE, BattleScript_BerryCureFrzEnd2,
     BattleScript_BerryCureFrzRet},
    {HOLD_EFFECT_CURE_CONFUSION, 0, 0, STATUS2_CONFUSION, STATUS2_CONFUSION, ITEM_EFFECT_OTHER,
     BattleScript_BerryCureConfusionEnd2, BattleScript_BerryCureConfusionRet},
};

// A one-condition berry of hold effect `hold`: when its condition is there
// it is cleared and the berry's script runs (at the end of a turn) or is
// called (after a move); the effect, or ITEM_NO_EFFECT.
static u8 CureOneCondition(BattleCritter &mon, u8 hold, bool8 afterMove)
{
    for (const ConditionCureBerry &cure : sConditionCureBerries)
    {
        if (cure.holdEffect != hold)
            continue;
        // A mask of 0 can never match, so a row with 0 for one word is decided by the other word
        // alone. The confusion row, for example, ignores status1.
        if (!(mon.status1 & cure.status1Seen) && !(mon.status2 & cure.status2Seen))
            return ITEM_NO_EFFECT;
        mon.status1 &= ~cure.status1Cleared;
        mon.status2 &= ~cure.status2Cleared;
        if (afterMove)
            InsertScript(cure.afterMoveScript);
        else
            RunItemScript(cure.endTurnScript);
        return cure.effect;
    }
    return ITEM_NO_EFFECT;
}

// Each branch that acts changes the state, starts its script and sets effect; the shared tail then
// names the holder and sends out what changed. With moveTurn set, the healing, PP and stat-raising
// items hold back, while cures and the restoring of lowered stats still work.
static u8 OrdinaryItemCheck(u8 b, u8 hold, u8 param, bool8 moveTurn)
{
    BattleCritter &mon = gBattleCritters[b];
    u8 effect = ITEM_NO_EFFECT;
    u8 ppSlot = MAX_CRITTER_MOVES;
    u8 newPp = 0;
    switch (hold)
    {
    case HOLD_EFFECT_RESTORE_HP:
        if (HpAtMost(mon, 2) && !moveTurn)
        {
            // Here param is a plain number of hit points, not a divisor as in the flavour and stat
            // berries.
            SetHeal(mon, param);
            RunItemScript(BattleScript_ItemHealHP_RemoveItem);
            effect = ITEM_HP_CHANGE;
        }
        break;
    case HOLD_EFFECT_CURE_PAR:
    case HOLD_EFFECT_CURE_SLP:
    case HOLD_EFFECT_CURE_PSN:
    case HOLD_EFFECT_CURE_BRN:
    case HOLD_EFFECT_CURE_FRZ:
    case HOLD_EFFECT_CURE_CONFUSION:
        effect = CureOneCondition(mon, hold, FALSE);
        break;
    case HOLD_EFFECT_RESTORE_PP:
        if (!moveTurn)
        {
            ppSlot = RestorePp(b, param, &newPp);
            if (ppSlot != MAX_CRITTER_MOVES)
            {
                RunItemScript(BattleScript_BerryPPHealEnd2);
                // The new PP goes to the holder's own controller.
                gActiveBattler = b;
                // The requests for the move slots follow one another, so slot 2 is
                // REQUEST_PPMOVE1_BATTLE + 2. One byte, the new PP, is sent.
                BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + ppSlot), 0, 1, &newPp);
                MarkBattlerForControllerExec(b);
                effect = ITEM_PP_CHANGE;
            }
        }
        break;
    case HOLD_EFFECT_CURE_STATUS:
        if ((mon.status1 & 0xFF) || (mon.status2 & STATUS2_CONFUSION))
        {
            // CureAll both clears the conditions and counts them, so it must run exactly once
            // here. The chooser is 0 for a single condition, whose name is in gBattleTextBuff1,
            // and 1 for several.
            gBattleCommunication[MULTISTRING_CHOOSER] = CureAll(mon) > 1 ? 1 : 0;
            RunItemScript(BattleScript_BerryCureChosenStatusEnd2);
            effect = ITEM_STATUS_CHANGE;
        }
        break;
    case HOLD_EFFECT_CONFUSE_SPICY:
    case HOLD_EFFECT_CONFUSE_SPICY + 1:
    case HOLD_EFFECT_CONFUSE_SPICY + 2:
    case HOLD_EFFECT_CONFUSE_SPICY + 3:
    case HOLD_EFFECT_CONFUSE_SOUR:
        // A parameter of 0 would divide by zero: the berry does nothing.
        if (HpAtMost(mon, 2) && !moveTurn && param != 0)
        {
            u8 flavor = (u8)(hold - HOLD_EFFECT_CONFUSE_SPICY);
            gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff1[1] = B_TEXTBUF_FLAVOR;
            gBattleTextBuff1[2] = flavor;
            gBattleTextBuff1[3] = B_BUFF_EOS;
            // With maxHP 100 and param 8 the heal is 12. A maxHP below param would divide to 0,
            // which AtLeastOne prevents.
            SetHeal(mon, AtLeastOne(mon.maxHP / param));
            // The personality's relation to the flavour changes only the script; the heal set
            // above is the same either way.
            if (GetFlavorRelationByPersonality(mon.personality, flavor) < 0)
                RunItemScript(BattleScript_BerryConfuseHealEnd2);
            else
                RunItemScript(BattleScript_ItemHealHP_RemoveItem);
            effect = ITEM_HP_CHANGE;
        }
        break;
    case HOLD_EFFECT_ATTACK_BERRY:
    case HOLD_EFFECT_ATTACK_BERRY + 1:
    case HOLD_EFFECT_ATTACK_BERRY + 2:
    case HOLD_EFFECT_ATTACK_BERRY + 3:
    case HOLD_EFFECT_SP_DEFENSE_BERRY:
    {
        u8 stat = (u8)(STAT_ATK + hold - HOLD_EFFECT_ATTACK_BERRY);
        // The parameter is the divisor of the hit point limit: 4 means a quarter of maxHP or less.
        // A stat already at its highest stage leaves the berry unused.
        if (!moveTurn && HpAtMost(mon, param) && mon.statStages[stat] < STAT_STAGE_MAX)
        {
            StatEntry(stat);
            // Every stat berry names its message's second part, not only the first.
            StringEntry(gBattleTextBuff2, STRINGID_ITEM_STAT_RAISE_B);
            gBattleTextBuff2[4] = B_BUFF_EOS;
            gEffectBattler = b;
            // The stat's index is added to the base: for index 3 statChanger is 0x13 and animArg1
            // is 0x11.
            gBattleScripting.statChanger = (u8)(STAT_CHANGE_PLUS1 + stat);
            gBattleScripting.animArg1 = (u8)(STAT_ANIM_PLUS1 + stat);
            gBattleScripting.animArg2 = 0;
            RunItemScript(BattleScript_BerryStatRaiseEnd2);
            effect = ITEM_STATS_CHANGE;
        }
        break;
    }
    case HOLD_EFFECT_CRITICAL_UP:
        if (!moveTurn && HpAtMost(mon, param) && !(mon.status2 & STATUS2_FOCUS_ENERGY))
        {
            mon.status2 |= STATUS2_FOCUS_ENERGY;
            RunItemScript(BattleScript_BerryFocusEnergyEnd2);
            effect = ITEM_EFFECT_OTHER;
        }
        break;
    case HOLD_EFFECT_RANDOM_STAT_UP:
    {
        if (moveTurn || !HpAtMost(mon, param))
            break;
        u8 i = 0;
        // Looks for at least one stat that can still rise. Without this check the drawing loop
        // below would never end when all five are at the maximum.
        while (i < NUM_RAISABLE_STATS && mon.statStages[STAT_ATK + i] >= STAT_STAGE_MAX)
            i++;
        if (i == NUM_RAISABLE_STATS)
            break;
        // Draws again while the chosen stat is full, so the number of Random calls varies with the
        // stat stages.
        do
            i = (u8)(Random() % NUM_RAISABLE_STATS);
        while (mon.statStages[STAT_ATK + i] >= STAT_STAGE_MAX);
        u8 stat = (u8)(STAT_ATK + i);
        StatEntry(stat);
        StringEntry(gBattleTextBuff2, STRINGID_ITEM_STAT_RAISE_A);
        // Each string entry takes four bytes, so the second starts at 4 and the end marker belongs
        // at 8.
        StringEntry(gBattleTextBuff2 + 4, STRINGID_ITEM_STAT_RAISE_B);
        gBattleTextBuff2[8] = B_BUFF_EOS;
        gEffectBattler = b;
        gBattleScripting.statChanger = (u8)(STAT_CHANGE_PLUS2 + stat);
        gBattleScripting.animArg1 = (u8)(STAT_ANIM_PLUS2 + stat);
        gBattleScripting.animArg2 = 0;
        RunItemScript(BattleScript_BerryStatRaiseEnd2);
        effect = ITEM_STATS_CHANGE;
        break;
    }
    case HOLD_EFFECT_RESTORE_STATS:
        if (ResetLoweredStats(mon))
        {
            RunItemScript(BattleScript_WhiteHerbEnd2);
            effect = ITEM_STATS_CHANGE;
        }
        break;
    case HOLD_EFFECT_CURE_ATTRACT:
        if (mon.status2 & STATUS2_INFATUATION)
        {
            mon.status2 &= ~(u32)STATUS2_INFATUATION;
            CopyConditionText(gBattleTextBuff1, gStatusConditionString_LoveJpn);
            gBattleCommunication[MULTISTRING_CHOOSER] = 0;
            RunItemScript(BattleScript_BerryCureChosenStatusEnd2);
            effect = ITEM_EFFECT_OTHER;
        }
        break;
    case HOLD_EFFECT_LEFTOVERS:
        if (mon.hp < mon.maxHP && !moveTurn)
        {
            // A sixteenth of maxHP, for example 6 of 100, and no more than what is missing.
            SetHeal(mon, AtLeastOne(mon.maxHP / 16));
            RecordItemEffectBattle(b, HOLD_EFFECT_LEFTOVERS);
            RunItemScript(BattleScript_ItemHealHP_End2);
            effect = ITEM_HP_CHANGE;
        }
        break;
    default:
        break;
    }
    // An item that did nothing must leave before the lines below, which would otherwise replace
    // gBattlerAttacker and the other battler globals.
    if (effect == ITEM_NO_EFFECT)
        return effect;
    gBattleScripting.battler = b;
    gPotentialItemEffectBattler = b;
    gActiveBattler = gBattlerAttacker = b;
    if (effect == ITEM_STATUS_CHANGE)
        SendStatus1(b);
    else if (effect == ITEM_PP_CHANGE && PpWrittenBack(b, ppSlot))
        mon.pp[ppSlot] = newPp;
    return effect;
}

// After a move: the first battler whose item cures something; the effect.
static u8 MoveEndItems(void)
{
    // The search ends at the first battler whose item acts; the battlers after it are not looked
    // at in this call.
    for (u8 b = 0; b < BattlersCount(); b++)
    {
        BattleCritter &mon = gBattleCritters[b];
        // Set anew for each battler, so that on a hit it names the item that acted and not that of
        // the battler passed to ItemBattleEffects.
        gLastUsedItem = mon.item;
        u8 effect = ITEM_NO_EFFECT;
        switch (GetBattlerHoldEffect(b))
        {
        case HOLD_EFFECT_CURE_PAR:
        case HOLD_EFFECT_CURE_SLP:
        case HOLD_EFFECT_CURE_PSN:
        case HOLD_EFFECT_CURE_BRN:
        case HOLD_EFFECT_CURE_FRZ:
        case HOLD_EFFECT_CURE_CONFUSION:
            effect = CureOneCondition(mon, GetBattlerHoldEffect(b), TRUE);
            break;
        case HOLD_EFFECT_CURE_STATUS:
            if ((mon.status1 & 0xFF) || (mon.status2 & STATUS2_CONFUSION))
            {
                CureAll(mon);
                gBattleCommunication[MULTISTRING_CHOOSER] = 0;
                InsertScript(BattleScript_BerryCureChosenStatusRet);
                effect = ITEM_STATUS_CHANGE;
            }
            break;
        case HOLD_EFFECT_RESTORE_STATS:
            if (ResetLoweredStats(mon))
            {
                gBattleScripting.battler = b;
                gPotentialItemEffectBattler = b;
                InsertScript(BattleScript_WhiteHerbRet);
                // Returns directly, past the SendStatus1 below, because only stat stages have
                // changed.
                return ITEM_STATS_CHANGE;
            }
            break;
        case HOLD_EFFECT_CURE_ATTRACT:
            if (mon.status2 & STATUS2_INFATUATION)
            {
                mon.status2 &= ~(u32)STATUS2_INFATUATION;
                CopyConditionText(gBattleTextBuff1, gStatusConditionString_LoveJpn);
                gBattleCommunication[MULTISTRING_CHOOSER] = 0;
                InsertScript(BattleScript_BerryCureChosenStatusRet);
                effect = ITEM_EFFECT_OTHER;
            }
            break;
        default:
            break;
        }
        if (effect != ITEM_NO_EFFECT)
        {
            gBattleScripting.battler = b;
            gPotentialItemEffectBattler = b;
            SendStatus1(b);
            return effect;
        }
    }
    return ITEM_NO_EFFECT;
}

// After damage, by the attacker's item.
static u8 AfterDamageItems(void)
{
    if (gBattleMoveDamage == 0)
        return ITEM_NO_EFFECT;
    u8 a = Clamp(gBattlerAttacker);
    u8 t = Clamp(gBattlerTarget);
    BattleCritter &atk = gBattleCritters[a];
    u8 param = GetBattlerHoldEffectParam(a);
    bool landed = !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT);
    switch (GetBattlerHoldEffect(a))
    {
    case HOLD_EFFECT_FLINCH:
        // Random() % 100 gives 0 to 99, so a param of 10 succeeds for ten values out of a hundred.
        // A number is drawn only when the move landed and the target was damaged this turn.
        if (landed && TargetTurnDamaged() && Random() % 100 < param &&
            (MoveOf(gCurrentMove)->flags & FLAG_FLINCH_ITEM_AFFECTED) && gBattleCritters[t].hp != 0)
        {
            gBattleCommunication[MOVE_EFFECT_BYTE] = MOVE_EFFECT_FLINCH;
            // The script position is saved around SetMoveEffect and taken back afterwards, so the
            // running move script goes on from where it was.
            BattleScriptPushCursor();
            SetMoveEffect(FALSE, FALSE);
            BattleScriptPop();
        }
        // Reports no effect even after a flinch, since no item script was inserted for the caller
        // to wait for.
        return ITEM_NO_EFFECT;
    case HOLD_EFFECT_SHELL_BELL:
    {
        s32 dmg = gSpecialStatuses[t].dmg;
        // A parameter of 0 would divide by zero: the item does nothing.
        if (!landed || dmg == 0 || dmg == 0xFFFF || gBattlerAttacker == gBattlerTarget || atk.hp == atk.maxHP ||
            atk.hp == 0 || param == 0)
            return ITEM_NO_EFFECT;
        gLastUsedItem = atk.item;
        gPotentialItemEffectBattler = a;
        gBattleScripting.battler = a;
        // A share of the damage dealt: 40 with param 8 heals 5, and 5 with param 8 would be 0 but
        // is raised to 1.
        gBattleMoveDamage = -AtLeastOne(dmg / param);
        // The damage is used up here, so a second call for the same hit finds 0 and does not heal
        // again.
        gSpecialStatuses[t].dmg = 0;
        InsertScript(BattleScript_ItemHealHP_Ret);
        return ITEM_STATUS_CHANGE;
    }
    default:
        return ITEM_NO_EFFECT;
    }
}

// The battler argument chooses the holder only for the switch-in and normal cases. The move-end
// case goes through the battlers itself, and the after-damage case takes gBattlerAttacker.
// moveTurn matters to the normal case alone.
u8 ItemBattleEffects(u8 caseId, u8 battler, bool8 moveTurn)
{
    u8 b = Clamp(battler);
    BattleCritter &mon = gBattleCritters[b];
    u8 hold = GetBattlerHoldEffect(b);
    u8 param = GetBattlerHoldEffectParam(b);
    gLastUsedItem = mon.item;
    switch (caseId)
    {
    case ITEMEFFECT_ON_SWITCH_IN:
        // Only sets the multiplier, which BattleStartClearSetData puts back to 1, and starts no
        // script, so it reports no effect.
        if (hold == HOLD_EFFECT_DOUBLE_PRIZE)
        {
            if (gBattleStruct != nullptr)
                gBattleStruct->moneyMultiplier = 2;
        }
        else if (hold == HOLD_EFFECT_RESTORE_STATS && ResetLoweredStats(mon))
        {
            gBattleScripting.battler = b;
            gPotentialItemEffectBattler = b;
            gActiveBattler = gBattlerAttacker = b;
            RunItemScript(BattleScript_WhiteHerbEnd2);
            return ITEM_STATS_CHANGE;
        }
        return ITEM_NO_EFFECT;
    case ITEMEFFECT_NORMAL:
        // A fainted holder is passed over; otherwise a healing item would act on a battler with 0
        // hit points.
        if (mon.hp == 0)
            return ITEM_NO_EFFECT;
        return OrdinaryItemCheck(b, hold, param, moveTurn);
    case ITEMEFFECT_MOVE_END:
        return MoveEndItems();
    case ITEMEFFECT_KINGSROCK_SHELLBELL:
        return AfterDamageItems();
    default:
        return ITEM_NO_EFFECT;
    }
}
