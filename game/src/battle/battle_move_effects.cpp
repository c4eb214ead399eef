// The battle script's secondary move effects, the stat stage commands and the
// weather form change.
#include "battle_script_commands_internal.h"

// --- Secondary move effects ---

// Sends a battler's status1 to its controller.
void SendStatus1(u8 battler)
{
    // The emit call takes no battler argument, so gActiveBattler has to be set before it. The
    // setting stays in place after the return.
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, 0, 4, &Mon(battler).status1);
    MarkBattlerForControllerExec(battler);
}

// The chooser of an immunity or inflict message: 1 for a status move (its
// ignore-safeguard bit is used up), else 0.
static void StatusMoveChooser(void)
{
    if (gHitMarker & HITMARKER_IGNORE_SAFEGUARD)
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        gHitMarker &= ~HITMARKER_IGNORE_SAFEGUARD;
    }
    else
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
}

// The ability's immunity message for a status.
static void AbilityPreventsStatus(u8 battler, u8 ability, const u8 *label)
{
    gLastUsedAbility = ability;
    RecordAbilityBattle(battler, ability);
    // The 1 is the length of the running command, so the pushed return point is the command after
    // it. The chooser is set last and uses up the ignore-safeguard bit.
    PushAndJumpLabel(1, label);
    StatusMoveChooser();
}

// The multi-turn bit and the locked move belong together: uproar, charging and thrash set both
// through here. Recharge sets gLockedMoves by itself, without this bit.
static void LockCurrentMove(u8 battler)
{
    Mon(battler).status2 |= STATUS2_MULTIPLETURNS;
    gLockedMoves[battler] = gCurrentMove;
}

static PcAddr EffectScript(u8 id)
{
    // An id past the end of the table gives 0 instead of reading beyond it.
    return id < MOVE_EFFECT_SCRIPTS_COUNT ? sMoveEffectBS_Ptrs[id] : 0;
}

// What status1 effect (ids 1-6) does; TRUE when the condition is inflicted,
// FALSE when it fails (the caller advances). done is set when a message
// script was started or the script advanced already.
static bool StatusCondition(u8 id, bool8 primary, u8 certain, u8 battler, bool *done)
{
    BattleCritter &mon = Mon(battler);
    // forced decides whether an ability's immunity is announced. A primary or certain effect shows
    // the prevention message, while any other fails quietly and the caller advances.
    bool forced = primary || certain == MOVE_EFFECT_CERTAIN;
    bool poisonImmuneType = HasType(battler, TYPE_POISON) || HasType(battler, TYPE_STEEL);
    switch (sStatusFlagsForMoveEffects[id])
    {
    case STATUS1_SLEEP:
    {
        // The search stops at the first battler in an uproar and leaves its index in
        // gActiveBattler. With two battlers and battler 1 in an uproar it stops at 1, and 1 < 2
        // blocks the sleep; with none it ends at 2. The soundproof ability skips the search by
        // starting at the end value.
        if (mon.ability != ABILITY_SOUNDPROOF)
        {
            for (gActiveBattler = 0; gActiveBattler < gBattlersCount && gActiveBattler < MAX_BATTLERS_COUNT;
                 gActiveBattler++)
                if (gBattleCritters[gActiveBattler].status2 & STATUS2_UPROAR)
                    break;
        }
        else
            gActiveBattler = gBattlersCount;
        bool uproar = gActiveBattler < gBattlersCount && gActiveBattler < MAX_BATTLERS_COUNT;
        if (mon.status1 != 0 || uproar || mon.ability == ABILITY_SLEEP_IMMUNE_B || mon.ability == ABILITY_SLEEP_IMMUNE_A)
            return false;
        // Sleep and freeze break off a multi-turn move; poison, burn and paralysis leave it
        // running.
        CancelMultiTurnMoves(battler);
        return true;
    }
    case STATUS1_POISON:
    case STATUS1_TOXIC_POISON:
        // An unforced effect does not stop here but fails further down without a message. The
        // ability is tested before the type, so its message wins when both apply.
        if (mon.ability == ABILITY_POISON_IMMUNE && forced)
        {
            AbilityPreventsStatus(battler, ABILITY_POISON_IMMUNE, BattleScript_PSNPrevention);
            *done = true;
            return false;
        }
        if (poisonImmuneType)
        {
            // Chooser 2 marks immunity by type, apart from the 0 and 1 that StatusMoveChooser
            // gives. For toxic poison on a battler without a status, the other branch flags the
            // move as not affecting the foe. That branch leaves done false, so the caller still
            // advances.
            if ((gHitMarker & HITMARKER_IGNORE_SAFEGUARD) && forced)
            {
                PushAndJumpLabel(1, BattleScript_PSNPrevention);
                gBattleCommunication[MULTISTRING_CHOOSER] = 2;
                *done = true;
            }
            else if (sStatusFlagsForMoveEffects[id] == STATUS1_TOXIC_POISON && mon.status1 == 0)
                gMoveResultFlags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
            return false;
        }
        if (mon.status1 != 0 || mon.ability == ABILITY_POISON_IMMUNE)
            return false;
        if (sStatusFlagsForMoveEffects[id] == STATUS1_TOXIC_POISON)
            mon.status1 = 0;
        return true;
    case STATUS1_BURN:
        if (mon.ability == ABILITY_BURN_IMMUNE && forced)
        {
            AbilityPreventsStatus(battler, ABILITY_BURN_IMMUNE, BattleScript_BRNPrevention);
            *done = true;
            return false;
        }
        // Fire types refuse a burn in the same way as poison and steel types refuse poison, but no
        // move result flag is set on the quiet path.
        if (HasType(battler, TYPE_FIRE))
        {
            if ((gHitMarker & HITMARKER_IGNORE_SAFEGUARD) && forced)
            {
                PushAndJumpLabel(1, BattleScript_BRNPrevention);
                gBattleCommunication[MULTISTRING_CHOOSER] = 2;
                *done = true;
            }
            return false;
        }
        // The ability is tested again because the check at the top catches just the forced case.
        return mon.status1 == 0 && mon.ability != ABILITY_BURN_IMMUNE;
    case STATUS1_FREEZE:
        // Each of these refusals is silent, even for a forced effect. Sun counts only while
        // WeatherHasEffect holds, so suppressed weather does not prevent freezing.
        if (HasType(battler, TYPE_ICE) || mon.status1 != 0 || mon.ability == ABILITY_FREEZE_IMMUNE ||
            (WeatherHasEffect() && (gBattleWeather & B_WEATHER_SUN)))
            return false;
        CancelMultiTurnMoves(battler);
        return true;
    case STATUS1_PARALYSIS:
        // The ability prevents paralysis whether or not the effect is forced; forced just adds the
        // message. No type is immune here.
        if (mon.ability == ABILITY_PARALYSIS_IMMUNE)
        {
            if (forced)
            {
                AbilityPreventsStatus(battler, ABILITY_PARALYSIS_IMMUNE, BattleScript_PRLZPrevention);
                *done = true;
            }
            return false;
        }
        return mon.status1 == 0;
    default:
        return false;
    }
}

static void InflictStatus(u8 id, u8 battler)
{
    PcAddr script = EffectScript(id);
    // The script is checked before the status is touched, so a bad pointer ends the script and
    // leaves the battler unchanged.
    if (PcObjectRoom(script) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return;
    }
    BattleCritter &mon = Mon(battler);
    u32 value = sStatusFlagsForMoveEffects[id];
    // Sleep is stored as a counter in the low bits: Random() & 3 gives 0 to 3, so the value is 2
    // to 5. StatusCondition let this through only with status1 at 0, so the OR stores exactly that
    // number.
    if (value == STATUS1_SLEEP)
        mon.status1 |= (Random() & 3) + 2;
    else
        mon.status1 |= value;
    PushAndJump(1, script);
    SendStatus1(battler);
    // This clears the ignore-safeguard bit, so it has to come after StatusCondition, which reads
    // the bit to choose its immunity messages.
    StatusMoveChooser();
    // Poison, burn, paralysis and toxic are recorded for the synchronise effect; sleep and freeze
    // are not.
    if (id == MOVE_EFFECT_POISON || id == MOVE_EFFECT_BURN || id == MOVE_EFFECT_PARALYSIS || id == MOVE_EFFECT_TOXIC)
    {
        if (gBattleStruct != nullptr)
            gBattleStruct->synchronizeMoveEffect = id;
        gHitMarker |= HITMARKER_SYNCHRONISE_EFFECT;
    }
}

// A stat change effect: the value and stat of an id, or false.
static bool StatChangeOf(u8 id, s8 *value, u8 *stat, bool *rise)
{
    struct Range
    {
        u8 first;
        u8 value;
    };
    // Each range covers seven consecutive ids, one for each stat from 1 to 7. In the value byte,
    // bit 7 means a fall and the bits above the low four hold the number of stages. Id 17 gives 17
    // - 15 + 1 = stat 3 with 0x10, one stage up; id 48 gives stat 3 with 0xA0, two stages down.
    static const Range kRanges[] = {{15, 0x10}, {22, 0x90}, {39, 0x20}, {46, 0xA0}};
    for (const Range &r : kRanges)
    {
        if (id >= r.first && id < r.first + 7)
        {
            *value = (s8)r.value;
            *stat = (u8)(id - r.first + 1);
            *rise = !(r.value & 0x80);
            return true;
        }
    }
    return false;
}

// Decides from the battle type and the attacker's side whether an item may be taken. Trainer tower
// battles refuse it for both sides, and an opponent may steal only in the special battles listed
// here.
static bool StealAllowed(u8 attacker)
{
    u32 anywhere = BATTLE_TYPE_LINK | BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER;
    bool special = (gBattleTypeFlags & anywhere) || gTrainerBattleOpponent_A == TRAINER_SECRET_BASE;
    u8 side = GetBattlerSide(attacker) % NUM_BATTLE_SIDES;
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
        return false;
    if (side == B_SIDE_OPPONENT)
        return special;
    u16 slot = gBattlerPartyIndexes[attacker];
    // A player's critter whose own item was knocked off may not steal in an ordinary battle. Its
    // party slot is a bit of the side's mask, so slot 2 tests bit value 4. Slots from 8 up have no
    // bit and are let through.
    return special || slot >= 8 || !(gWishFutureKnock.knockedOffCritters[side] & (1u << slot));
}

// Handles the ids above the status1 effects. Apart from the first thrash pass, a path has to
// advance the script, jump or end it, or else the same command would run again.
static void OtherEffect(u8 id, bool8 primary, u8 certain, u8 affectsUser)
{
    u8 battler = Battler(gEffectBattler), attacker = Attacker(), target = Target();
    BattleCritter &mon = Mon(battler);
    bool forced = primary || certain == MOVE_EFFECT_CERTAIN;
    // A battler that already has the status2 bit of this effect is left alone, which keeps a
    // running counter from being mixed with a new one.
    if (mon.status2 & sStatusFlagsForMoveEffects[id])
    {
        Advance(1);
        return;
    }
    s8 statValue;
    u8 stat;
    bool rise;
    if (StatChangeOf(id, &statValue, &stat, &rise))
    {
        // For an effect on the target the flags are 0, so a stage already at its limit returns 1
        // and the script moves on without a stat message.
        if (ChangeStatBuffs(statValue, stat, affectsUser, 0) != 0)
            Advance(1);
        else
        {
            gBattleScripting.animArg1 = id & 0x3F;
            gBattleScripting.animArg2 = 0;
            PushAndJumpLabel(1, rise ? BattleScript_StatUp : BattleScript_StatDown);
        }
        return;
    }
    switch (id)
    {
    case MOVE_EFFECT_CONFUSION:
        if (mon.ability == ABILITY_CONFUSION_IMMUNE || (mon.status2 & STATUS2_CONFUSION))
            Advance(1);
        else
        {
            // The confusion counter sits in the low bits of status2. They are clear at this point,
            // so the OR stores 2 to 5 as it is.
            mon.status2 |= (Random() & 3) + 2;
            PushAndJump(1, EffectScript(id));
        }
        return;
    case MOVE_EFFECT_FLINCH:
        if (mon.ability == ABILITY_FLINCH_IMMUNE)
        {
            if (forced)
            {
                gLastUsedAbility = ABILITY_FLINCH_IMMUNE;
                RecordAbilityBattle(battler, ABILITY_FLINCH_IMMUNE);
                // JumpLabel pushes no return point, unlike PushAndJumpLabel, so the script does
                // not come back to the command after this one.
                JumpLabel(BattleScript_FlinchPrevention);
            }
            else
                Advance(1);
            return;
        }
        // Flinching matters only for a battler that has yet to act. With action 0 running, a
        // battler whose order number is 1 flinches; hit during action 1, a battler with order
        // number 0 has already moved and gets no flag.
        if (GetBattlerTurnOrderNum(battler) > gCurrentTurnActionNumber)
            mon.status2 |= sStatusFlagsForMoveEffects[id];
        Advance(1);
        return;
    case MOVE_EFFECT_RANDOM_STATUS:
        if (mon.status1 != 0)
            Advance(1);
        else
        {
            // Picks one of three consecutive ids starting at burn and runs the whole check again
            // for it, so safeguard, abilities and types apply to the picked status. The inner call
            // also moves the script on, so nothing may advance it here.
            gBattleCommunication[MOVE_EFFECT_BYTE] = (u8)(MOVE_EFFECT_BURN + Random() % 3);
            SetMoveEffect(FALSE, 0);
        }
        return;
    case MOVE_EFFECT_UPROAR:
        if (mon.status2 & STATUS2_UPROAR)
            Advance(1);
        else
        {
            LockCurrentMove(battler);
            // The uproar counter of 2 to 5 sits four bits up in status2, so a count of 3 is stored
            // as 0x30.
            mon.status2 |= ((Random() & 3) + 2) << 4;
            PushAndJump(1, EffectScript(id));
        }
        return;
    case MOVE_EFFECT_PAYDAY:
        if (GetBattlerSide(attacker) == B_SIDE_PLAYER)
        {
            // The sum is built in 32 bits and capped at 65535 so that the 16-bit total cannot
            // wrap. A level 20 attacker adds 100. On the opponent's side no money is added, but
            // the message script still runs.
            u32 money = gPaydayMoney + Mon(attacker).level * 5u;
            gPaydayMoney = (u16)(money > 0xFFFF ? 0xFFFF : money);
        }
        PushAndJump(1, EffectScript(id));
        return;
    case MOVE_EFFECT_CHARGING:
        Advance(1);
        LockCurrentMove(battler);
        gProtectStructs[battler].chargingTurn = 1;
        return;
    case MOVE_EFFECT_WRAP:
        if (mon.status2 & STATUS2_WRAPPED)
        {
            Advance(1);
            return;
        }
        // The wrap counter is 3 to 6 and starts at bit 13 of status2. Those bits were found clear
        // above, so the OR stores the number unchanged.
        mon.status2 |= ((Random() & 3) + 3) << 13;
        if (gBattleStruct != nullptr)
        {
            // The move id is split into two bytes for each battler, low byte first: move 300
            // (0x012C) is stored as 0x2C, then 0x01.
            gBattleStruct->wrappedMove[battler * 2] = (u8)gCurrentMove;
            gBattleStruct->wrappedMove[battler * 2 + 1] = (u8)(gCurrentMove >> 8);
            gBattleStruct->wrappedBy[battler] = attacker;
        }
        PushAndJump(1, EffectScript(id));
        {
            // The position of the move in gTrappingMoves selects the message. A move that is not
            // in the table gives TRAPPING_MOVES_COUNT.
            u8 i = 0;
            while (i < TRAPPING_MOVES_COUNT && gTrappingMoves[i] != gCurrentMove)
                i++;
            gBattleCommunication[MULTISTRING_CHOOSER] = i;
        }
        return;
    case MOVE_EFFECT_RECOIL_25:
    case MOVE_EFFECT_RECOIL_33:
        // Recoil is a share of the damage dealt, rounded down but at least 1. 50 HP dealt costs 12
        // at a quarter or 16 at a third; 3 HP dealt at a quarter gives 0 and is raised to 1.
        gBattleMoveDamage = gHpDealt / (id == MOVE_EFFECT_RECOIL_25 ? 4 : 3);
        if (gBattleMoveDamage == 0)
            gBattleMoveDamage = 1;
        PushAndJump(1, EffectScript(id));
        return;
    case MOVE_EFFECT_RECHARGE:
        Advance(1);
        mon.status2 |= STATUS2_RECHARGE;
        gDisableStructs[battler].rechargeTimer = 2;
        gLockedMoves[battler] = gCurrentMove;
        return;
    case MOVE_EFFECT_RAGE:
        Advance(1);
        // The bit goes to the attacker, not to the effect battler that the other status2 effects
        // above use.
        Mon(attacker).status2 |= STATUS2_RAGE;
        return;
    case MOVE_EFFECT_STEAL_ITEM:
    {
        BattleCritter &victim = Mon(target);
        // The order of these tests decides what is shown. An empty-handed victim passes silently,
        // sticky hold is announced even when the attacker already holds an item, and after that a
        // full-handed attacker, the enigma berry and mail end the theft without a message.
        if (!StealAllowed(attacker) || victim.item == 0)
            Advance(1);
        else if (victim.ability == ABILITY_STICKY_HOLD)
        {
            gLastUsedAbility = ABILITY_STICKY_HOLD;
            RecordAbilityBattle(target, ABILITY_STICKY_HOLD);
            JumpLabel(BattleScript_StickyHoldActivates);
        }
        else if (Mon(attacker).item != 0 || victim.item == ITEM_ENIGMA_BERRY ||
                 (victim.item >= ITEM_FIRST_MAIL && victim.item <= ITEM_LAST_MAIL))
            Advance(1);
        else
        {
            PcAddr script = BattleScriptLabel(BattleScript_ItemSteal);
            // Checked before either side's item changes, so a bad script pointer cannot leave the
            // theft half done.
            if (PcObjectRoom(script) == 0)
            {
                EndFailedScript("a jump leaves the scripts");
                return;
            }
            // gLastUsedItem has to be filled before the victim's item is cleared: it keeps the
            // item id, and its address is what the attacker's controller is sent. The attacker
            // gets the item through changedItems; its own item field is not written here.
            gLastUsedItem = victim.item;
            if (gBattleStruct != nullptr)
                gBattleStruct->changedItems[attacker] = gLastUsedItem;
            victim.item = 0;
            gActiveBattler = attacker;
            BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HELDITEM_BATTLE, 0, 2, &gLastUsedItem);
            MarkBattlerForControllerExec(attacker);
            // The active battler is switched for the second emit, which sends the victim's now
            // empty item slot.
            gActiveBattler = target;
            BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HELDITEM_BATTLE, 0, 2, &victim.item);
            MarkBattlerForControllerExec(target);
            PushAndJump(1, script);
            // The recorded choicedMove is dropped along with the item, as knocking an item off
            // does too.
            if (gBattleStruct != nullptr)
                gBattleStruct->choicedMove[target] = 0;
        }
        return;
    }
    case MOVE_EFFECT_PREVENT_ESCAPE:
        Advance(1);
        Mon(target).status2 |= STATUS2_ESCAPE_PREVENTION;
        gDisableStructs[target].battlerPreventingEscape = attacker;
        return;
    case MOVE_EFFECT_NIGHTMARE:
        Mon(target).status2 |= STATUS2_NIGHTMARE;
        Advance(1);
        return;
    case MOVE_EFFECT_ALL_STATS_UP: PushAndJumpLabel(1, BattleScript_AllStatsUp); return;
    case MOVE_EFFECT_RAPIDSPIN: PushAndJumpLabel(1, BattleScript_RapidSpinAway); return;
    case MOVE_EFFECT_ATK_DEF_DOWN: PushAndJumpLabel(1, BattleScript_AtkDefDown); return;
    case MOVE_EFFECT_SP_ATK_TWO_DOWN: PushAndJumpLabel(1, BattleScript_SAtkDown2); return;
    case MOVE_EFFECT_REMOVE_PARALYSIS:
        if (Mon(target).status1 & STATUS1_PARALYSIS)
        {
            // Only the paralysis bit is cleared. The controller holds its own copy of the status,
            // so the change is sent before the heal message starts.
            Mon(target).status1 &= ~STATUS1_PARALYSIS;
            SendStatus1(target);
            PushAndJumpLabel(1, BattleScript_TargetPRLZHeal);
        }
        else
            Advance(1);
        return;
    case MOVE_EFFECT_THRASH:
        // Locked in, the command runs again and then finds the lock set.
        if (mon.status2 & STATUS2_LOCK_CONFUSE)
            Advance(1);
        else
        {
            LockCurrentMove(battler);
            // The lock counter is 2 or 3 and starts at bit 10 of status2.
            mon.status2 |= ((Random() & 1) + 2) << 10;
        }
        return;
    case MOVE_EFFECT_KNOCK_OFF:
        // Sticky hold is announced only when there is an item to protect; without one the effect
        // passes silently.
        if (mon.ability == ABILITY_STICKY_HOLD && mon.item != 0)
        {
            gLastUsedAbility = ABILITY_STICKY_HOLD;
            RecordAbilityBattle(battler, ABILITY_STICKY_HOLD);
            JumpLabel(BattleScript_StickyHoldActivates);
        }
        else if (mon.item == 0)
            Advance(1);
        else
        {
            PcAddr script = BattleScriptLabel(BattleScript_KnockedOff);
            if (PcObjectRoom(script) == 0)
            {
                EndFailedScript("a jump leaves the scripts");
                return;
            }
            // Marks the party slot in its side's mask, which StealAllowed reads later. Slot 3 sets
            // bit value 8; slots from 8 up would not fit the byte and are not recorded.
            u16 slot = gBattlerPartyIndexes[battler];
            if (slot < 8)
                gWishFutureKnock.knockedOffCritters[GetBattlerSide(battler) % NUM_BATTLE_SIDES] |= (u8)(1u << slot);
            // The item id is saved before the field is cleared. Unlike the theft above, nothing is
            // sent to a controller here.
            gLastUsedItem = mon.item;
            mon.item = 0;
            PushAndJump(1, script);
            if (gBattleStruct != nullptr)
                gBattleStruct->choicedMove[battler] = 0;
        }
        return;
    default:
        // Ids without an effect (0, 55-58, 60-63) only advance.
        Advance(1);
        return;
    }
}

// Applies the effect waiting in the MOVE_EFFECT_BYTE of gBattleCommunication. It works out who is
// affected, drops effects that a shield, fainting or a substitute stops, and passes ids up to
// toxic to StatusCondition and InflictStatus and the rest to OtherEffect. The script position is
// moved in here or below, so callers must not advance after it.
void SetMoveEffect(bool8 primary, u8 certain)
{
    u8 affectsUser = 0;
    if (gBattleCommunication[MOVE_EFFECT_BYTE] & MOVE_EFFECT_AFFECTS_USER)
    {
        // The bit is removed from the stored byte and kept in affectsUser, which the substitute
        // test and the stat change still need. The scripting battler becomes the other side of the
        // pair.
        gBattleCommunication[MOVE_EFFECT_BYTE] &= ~MOVE_EFFECT_AFFECTS_USER;
        gEffectBattler = gBattlerAttacker;
        gBattleScripting.battler = gBattlerTarget;
        affectsUser = MOVE_EFFECT_AFFECTS_USER;
    }
    else
    {
        gEffectBattler = gBattlerTarget;
        gBattleScripting.battler = gBattlerAttacker;
    }
    u8 id = gBattleCommunication[MOVE_EFFECT_BYTE] & 0x3F;
    u8 battler = Battler(gEffectBattler);
    const BattleCritter &mon = Mon(battler);
    // A primary effect, or one with the ignore-safeguard bit, passes both the shield dust and the
    // safeguard tests below.
    bool shielded = !(gHitMarker & HITMARKER_IGNORE_SAFEGUARD) && !primary;
    // In this battle type sleep is the one effect that can reach the opponent's side.
    if ((gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE) && id != MOVE_EFFECT_SLEEP &&
        GetBattlerSide(battler) == B_SIDE_OPPONENT)
    {
        Advance(1);
        return;
    }
    // The id limits rely on the order of the effect ids: shield dust stops those up to the random
    // status, safeguard those up to confusion. A fainted battler still allows pay day and item
    // theft, which do not act on its condition. A substitute does not stop effects the user puts
    // on itself.
    if ((shielded && mon.ability == ABILITY_SHIELD_DUST && id <= MOVE_EFFECT_RANDOM_STATUS) ||
        (shielded && (gSideStatuses[GetBattlerSide(battler) % NUM_BATTLE_SIDES] & SIDE_STATUS_SAFEGUARD) &&
         id <= MOVE_EFFECT_CONFUSION) ||
        (mon.hp == 0 && id != MOVE_EFFECT_PAYDAY && id != MOVE_EFFECT_STEAL_ITEM) ||
        ((mon.status2 & STATUS2_SUBSTITUTE) && affectsUser != MOVE_EFFECT_AFFECTS_USER))
    {
        Advance(1);
        return;
    }
    if (id <= MOVE_EFFECT_TOXIC)
    {
        bool done = false;
        // Id 0 means that no effect is pending. When done is set, a script has already been
        // started, and advancing as well would disturb its position.
        if (id != 0 && StatusCondition(id, primary, certain, battler, &done))
            InflictStatus(id, battler);
        else if (!done)
            Advance(1);
        return;
    }
    OtherEffect(id, primary, certain, affectsUser);
}

// Rolls for a move's secondary effect. A byte marked certain skips the roll, and a move that had
// no effect gets neither way.
void Cmd_seteffectwithchance(void)
{
    // The doubling can lift a chance to certainty: 50 becomes 100, which then passes
    // MOVE_EFFECT_CERTAIN, so immunities are announced.
    u32 chance = MoveOf(gCurrentMove).secondaryEffectChance;
    if (Mon(gBattlerAttacker).ability == ABILITY_DOUBLE_EFFECT_CHANCE)
        chance *= 2;
    u8 &pending = gBattleCommunication[MOVE_EFFECT_BYTE];
    if ((pending & MOVE_EFFECT_CERTAIN) && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        // The certain bit travels on as an argument, so the stored byte is reduced to the id and
        // the affects-user bit before SetMoveEffect reads it.
        pending &= ~MOVE_EFFECT_CERTAIN;
        SetMoveEffect(FALSE, MOVE_EFFECT_CERTAIN);
    }
    else if (Random() % 100 <= chance && pending != 0 && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
        SetMoveEffect(FALSE, chance >= 100 ? MOVE_EFFECT_CERTAIN : 0);
    else
        Advance(1);
    // SetMoveEffect reads this byte, so it can be cleared only afterwards. Clearing it on every
    // path keeps the effect from carrying over to a later command.
    gBattleCommunication[MOVE_EFFECT_BYTE] = 0;
    gBattleScripting.multihitMoveEffect = 0;
}

void Cmd_seteffectprimary(void)
{
    // TRUE makes the effect forced: it ignores shield dust and safeguard, and ability immunities
    // get their message. The pending byte is not cleared here.
    SetMoveEffect(TRUE, 0);
}

void Cmd_seteffectsecondary(void)
{
    // Applies the pending effect without a roll. Shields count, and most immunities stay silent
    // because the effect is not forced.
    SetMoveEffect(FALSE, 0);
}

void Cmd_clearstatusfromeffect(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    u8 id = gBattleCommunication[MOVE_EFFECT_BYTE];
    // The same flag table serves both status words: ids up to toxic hold status1 bits, and higher
    // ids hold status2 bits. The mask to six bits keeps the index in the table when the byte
    // carries flags.
    if (id <= MOVE_EFFECT_TOXIC)
        Mon(battler).status1 &= ~sStatusFlagsForMoveEffects[id];
    else
        Mon(battler).status2 &= ~sStatusFlagsForMoveEffects[id & 0x3F];
    gBattleCommunication[MOVE_EFFECT_BYTE] = 0;
    Advance(2);
    gBattleScripting.multihitMoveEffect = 0;
}

// --- Stat stages ---

static void SetStatChangeTexts(u8 statId, bool rise, u8 stages)
{
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_STAT;
    gBattleTextBuff1[2] = statId;
    gBattleTextBuff1[3] = B_BUFF_EOS;
    u8 *b = gBattleTextBuff2;
    u32 n = 0;
    b[n++] = B_BUFF_PLACEHOLDER_BEGIN;
    // A change of two stages puts the sharply or harshly string before the rose or fell string,
    // making 8 bytes instead of 5. Other sizes get the plain text.
    if (stages == 2)
    {
        b[n++] = B_TEXTBUF_STRING;
        // String ids are written as two bytes, low byte first with a zero high byte, so these ids
        // have to stay below 256.
        b[n++] = rise ? STRINGID_STATSHARPLY : STRINGID_STATHARSHLY;
        b[n++] = 0;
    }
    b[n++] = B_TEXTBUF_STRING;
    b[n++] = rise ? STRINGID_STATROSE : STRINGID_STATFELL;
    b[n++] = 0;
    b[n++] = B_BUFF_EOS;
}

// The scripting battler's message script, returning to blockedScript.
static void BlockedMessage(PcAddr blockedScript, const u8 *label, u8 battler)
{
    PcAddr script = BattleScriptLabel(label);
    // The target is checked before the push, so a bad label leaves no stray return point on the
    // script stack.
    if (PcObjectRoom(script) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return;
    }
    if (!PushScript(blockedScript))
        return;
    JumpTo(script);
    gBattleScripting.battler = battler;
}

// Changes one stat stage of the attacker or target. The sign of statValue gives the direction and
// its upper bits the number of stages. It returns 1 when the change was refused and 0 when the
// script may go on; with STAT_CHANGE_ALLOW_PTR a stage already at its limit also returns 0.
u8 ChangeStatBuffs(s8 statValue, u8 statId, u8 flags, PcAddr blockedScript)
{
    bool certain = flags & STAT_CHANGE_CERTAIN;
    bool notProtectAffected = flags & STAT_CHANGE_NOT_PROTECT_AFFECTED;
    u8 battler = (flags & STAT_CHANGE_AFFECTS_USER) ? Attacker() : Target();
    bool allowPtr = flags & STAT_CHANGE_ALLOW_PTR;
    // The id indexes statStages further down, so one past the end is turned away before anything
    // is written.
    if (statId >= NUM_BATTLE_STATS)
        return 1;
    gActiveBattler = battler;
    BattleCritter &mon = Mon(battler);
    SpecialStatus &special = gSpecialStatuses[battler];
    // The stat name is filled in already here because the blocked paths return before
    // SetStatChangeTexts runs.
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_STAT;
    gBattleTextBuff1[2] = statId;
    gBattleTextBuff1[3] = B_BUFF_EOS;
    bool fall = statValue < 0;
    // For a fall the mask strips the sign: 0xA0 is -96, shifted down it is -6, and -6 & 7 is 2
    // stages. A rise needs no mask: 0x20 gives 2.
    u8 stages = fall ? (u8)((statValue >> 4) & 7) : (u8)(statValue >> 4);
    if (fall)
    {
        if (gSideTimers[GetBattlerSide(battler) % NUM_BATTLE_SIDES].mistTimer != 0 && !certain &&
            gCurrentMove != MOVE_CURSE)
        {
            if (allowPtr)
            {
                // statLowered keeps the message from repeating: the first blocked drop shows it
                // and sets the mark, and while the mark is set further drops go straight to
                // blockedScript.
                if (special.statLowered)
                    JumpTo(blockedScript);
                else
                {
                    BlockedMessage(blockedScript, BattleScript_MistProtected, battler);
                    special.statLowered = 1;
                }
            }
            return 1;
        }
        // Protect is tested after mist, so a target with both gets the mist result.
        if (!notProtectAffected && gCurrentMove != MOVE_CURSE && BlockedByProtect())
        {
            gMoveResultFlags |= MOVE_RESULT_MISSED;
            MissedTarget(B_MSG_PROTECTED);
            JumpLabel(BattleScript_ButItFailed);
            return 1;
        }
        if ((mon.ability == ABILITY_NO_STAT_LOSS_A || mon.ability == ABILITY_NO_STAT_LOSS_B) && !certain &&
            gCurrentMove != MOVE_CURSE)
        {
            if (allowPtr)
            {
                if (special.statLowered)
                    JumpTo(blockedScript);
                else
                {
                    BlockedMessage(blockedScript, BattleScript_AbilityNoStatLoss, battler);
                    gLastUsedAbility = mon.ability;
                    RecordAbilityBattle(battler, gLastUsedAbility);
                    special.statLowered = 1;
                }
            }
            return 1;
        }
        // These abilities guard a single stat each. This path neither reads nor sets statLowered,
        // so its message shows for each blocked drop, and MOVE_CURSE is not exempt.
        if (((mon.ability == ABILITY_KEEPS_ACCURACY && statId == STAT_ACC) ||
             (mon.ability == ABILITY_KEEPS_ATTACK && statId == STAT_ATK)) &&
            !certain)
        {
            if (allowPtr)
            {
                BlockedMessage(blockedScript, BattleScript_AbilityNoSpecificStatLoss, battler);
                gLastUsedAbility = mon.ability;
                RecordAbilityBattle(battler, gLastUsedAbility);
            }
            return 1;
        }
        if (mon.ability == ABILITY_SHIELD_DUST && (flags & 0x1F) == 0)
            return 1;
    }
    SetStatChangeTexts(statId, !fall, stages);
    s8 &stage = mon.statStages[statId];
    // The texts are already set, since the limit message needs the stat too. Chooser 2 stands for
    // a stage that cannot move further.
    if ((fall && stage <= 0) || (!fall && stage >= STAT_STAGE_MAX))
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
        if (!allowPtr)
            return 1;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        return 0;
    }
    gBattleCommunication[MULTISTRING_CHOOSER] = battler == Target() ? 1 : 0;
    // The sum is made in 32 bits and then clamped: stage 1 lowered by 2 gives -1 and is stored as
    // 0.
    s32 next = fall ? stage - stages : stage + stages;
    stage = (s8)(next < 0 ? 0 : next > STAT_STAGE_MAX ? STAT_STAGE_MAX : next);
    return 0;
}

void Cmd_statbuffchange(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    // statChanger packs the stat in the low four bits and the change in the high four: 0x12 raises
    // stat 2 by one stage, and 0xA1 lowers stat 1 by two. The command's own bytes are the opcode,
    // the flags and a four-byte script pointer.
    u8 statId = gBattleScripting.statChanger & 0xF;
    // A stat past the eight changes nothing; a change blocked without the
    // pointer flag goes on with the script.
    if (statId >= NUM_BATTLE_STATS ||
        ChangeStatBuffs((s8)(gBattleScripting.statChanger & 0xF0), statId, p[1], PcLe32(p + 2)) == 0 ||
        !(p[1] & STAT_CHANGE_ALLOW_PTR))
        Advance(6);
}

void Cmd_normalisebuffs(void)
{
    // Both bounds are needed so that a battler count above the array size cannot run past
    // gBattleCritters.
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
        for (s8 &stage : gBattleCritters[i].statStages)
            stage = STAT_STAGE_NEUTRAL;
    Advance(1);
}

void Cmd_jumpifconfusedandstatmaxed(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    const BattleCritter &mon = Mon(gBattlerTarget);
    // The stat operand is range-checked first, since it indexes statStages directly.
    if (p[1] < NUM_BATTLE_STATS && (mon.status2 & STATUS2_CONFUSION) && mon.statStages[p[1]] == STAT_STAGE_MAX)
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

void Cmd_stockpile(void)
{
    u8 &counter = gDisableStructs[Attacker()].stockpileCounter;
    // At most three are stored. A fourth use leaves the counter alone, marks the move as missed
    // and selects message 1; the script advances either way.
    if (counter < 3)
    {
        counter++;
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_TEXTBUF_NUMBER;
        gBattleTextBuff1[2] = 1;
        gBattleTextBuff1[3] = 1;
        gBattleTextBuff1[4] = counter;
        gBattleTextBuff1[5] = B_BUFF_EOS;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    else
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    Advance(1);
}

void Cmd_stockpiletobasedamage(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    u8 &counter = gDisableStructs[attacker].stockpileCounter;
    // With nothing stored, the pointer after the opcode is taken and the damage is left as it was.
    if (counter == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    if (gBattleCommunication[MISS_TYPE] != B_MSG_PROTECTED)
    {
        gBattleMoveDamage = CalculateBaseDamage(&Mon(attacker), &Mon(target), gCurrentMove,
                                                gSideStatuses[GetBattlerSide(target) % NUM_BATTLE_SIDES], 0, 0,
                                                attacker, target);
        gBattleScripting.animTurn = counter;
        // The base damage is multiplied by the stored count, then by one and a half with helping
        // hand: 40 with a count of 3 gives 120, then 180.
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, counter, 1);
        if (gProtectStructs[attacker].helpingHand)
            gBattleMoveDamage = MulDiv(gBattleMoveDamage, 15, 10);
    }
    // counter is a reference into gDisableStructs, so it may be cleared only after the damage has
    // used it. The stock is spent even when the target was protected and no damage was worked out.
    counter = 0;
    Advance(5);
}

void Cmd_stockpiletohpheal(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    u8 &counter = gDisableStructs[attacker].stockpileCounter;
    const BattleCritter &mon = Mon(attacker);
    if (counter == 0)
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpTo(PcLe32(p + 1));
        return;
    }
    // At full HP the stock is used up without healing. The chooser tells the two failures apart: 0
    // for nothing stored, 1 for full HP.
    if (mon.hp == mon.maxHP)
    {
        counter = 0;
        gBattlerTarget = attacker;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        JumpTo(PcLe32(p + 1));
        return;
    }
    // The cap keeps the shift below from going negative.
    u8 used = counter > 3 ? 3 : counter;
    gBattleScripting.animTurn = counter;
    counter = 0;
    // Negative damage stands for healing. With 200 max HP one stored use heals 200 >> 2 = 50, two
    // heal 100 and three heal 200; a result of 0 becomes 1 HP.
    gBattleMoveDamage = -(s32)(mon.maxHP >> (3 - used));
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = -1;
    gBattlerTarget = attacker;
    Advance(5);
}

void Cmd_maxattackhalvehp(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(gBattlerAttacker);
    u32 half = mon.maxHP / 2;
    if (half == 0)
        half = 1;
    // HP must be above half, so paying the cost leaves the attacker standing: 101 max HP costs 50
    // and needs at least 51. With 1 max HP the cost is raised to 1 and the move fails. The cost is
    // only put in gBattleMoveDamage here; HP does not change.
    if (mon.statStages[STAT_ATK] < STAT_STAGE_MAX && mon.hp > half)
    {
        mon.statStages[STAT_ATK] = STAT_STAGE_MAX;
        gBattleMoveDamage = (s32)half;
        Advance(5);
    }
    else
        JumpTo(PcLe32(p + 1));
}

void Cmd_copyfoestats(void)
{
    if (CommandBytes(5) == nullptr)
        return;
    // All stages are copied, lowered ones included. They are one byte each, so the stat count is
    // also the byte count.
    memcpy(Mon(gBattlerAttacker).statStages, Mon(gBattlerTarget).statStages, NUM_BATTLE_STATS);
    Advance(5);
}

void Cmd_trygetintimidatetarget(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 intimidator = gBattleStruct != nullptr ? Battler(gBattleStruct->intimidateBattler) : 0;
    gBattleScripting.battler = intimidator;
    u8 side = GetBattlerSide(intimidator);
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_ABILITY;
    gBattleTextBuff1[2] = Mon(intimidator).ability;
    gBattleTextBuff1[3] = B_BUFF_EOS;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    // The search starts from the present gBattlerTarget, so the script has to set it first and can
    // move it on to look for a further foe. Battlers on the intimidator's side and absent ones are
    // skipped; when none is left, the script jumps to its pointer.
    for (; gBattlerTarget < count; gBattlerTarget++)
    {
        if (GetBattlerSide(gBattlerTarget) == side)
            continue;
        if (!(gAbsentBattlerFlags & (1u << gBattlerTarget)))
            break;
    }
    if (gBattlerTarget >= count)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

// --- Weather forms ---

#define B_ANIM_SKYFORM_CHANGE 0
// Shares a byte with the form number: form 2 behind a substitute becomes 0x82, so form numbers
// have to stay below 0x80.
#define SKYFORM_SUBSTITUTE 0x80

void Cmd_doskyformchangeanimation(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gActiveBattler = Battler(gBattleScripting.battler);
    u8 form = gBattleStruct != nullptr ? gBattleStruct->formToChangeInto : 0;
    if (Mon(gActiveBattler).status2 & STATUS2_SUBSTITUTE)
        form |= SKYFORM_SUBSTITUTE;
    // The marked form is written back, so formToChangeInto keeps the substitute bit after this
    // command.
    if (gBattleStruct != nullptr)
        gBattleStruct->formToChangeInto = form;
    BtlController_EmitBattleAnimation(BUFFER_A, B_ANIM_SKYFORM_CHANGE, form);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(1);
}

void Cmd_tryskyformdatachange(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    // Advancing comes first because the push below saves the current cursor; otherwise the form
    // script would return to this same command and run it again.
    Advance(1);
    u8 form = SkyformDataTypeChange(gBattleScripting.battler);
    if (form != SKYFORM_NO_CHANGE)
    {
        BattleScriptPushCursorAndCallback(BattleScriptLabel(BattleScript_SkyformChange));
        // The returned value is one above the form number, so a result of 1 stores form 0.
        if (gBattleStruct != nullptr)
            gBattleStruct->formToChangeInto = (u8)(form - 1);
    }
}
