// The battle script's move end (its steps after every move) and the
// switching commands (the party screen, the replacement and the switch-in).
#include "battle_script_commands_internal.h"

// --- Move end ---

#define MOVEEND_RAGE 0
// The state numbers are also the running order: Cmd_moveend goes from one to the next by adding 1
// to moveendState, so renumbering a step moves it in time.
#define MOVEEND_DEFROST 1
#define MOVEEND_SYNCHRONIZE_TARGET 2
#define MOVEEND_ON_DAMAGE_ABILITIES 3
#define MOVEEND_IMMUNITY_ABILITIES 4
#define MOVEEND_SYNCHRONIZE_ATTACKER 5
#define MOVEEND_CHOICE_MOVE 6
#define MOVEEND_CHANGED_ITEMS 7
#define MOVEEND_ATTACKER_INVISIBLE 8
#define MOVEEND_ATTACKER_VISIBLE 9
#define MOVEEND_TARGET_VISIBLE 10
#define MOVEEND_ITEM_EFFECTS_ALL 11
#define MOVEEND_KINGSROCK_SHELLBELL 12
#define MOVEEND_SUBSTITUTE 13
#define MOVEEND_UPDATE_LAST_MOVES 14
#define MOVEEND_MIRROR_MOVE 15
#define MOVEEND_NEXT_TARGET 16
// End marker, one past the last step. A new step has to be numbered below it and this value
// raised, because the loop stops as soon as the state equals it.
#define MOVEEND_COUNT 17

#define ABILITYEFFECT_ON_SWITCHIN 0
#define ABILITYEFFECT_ON_DAMAGE 4
#define ABILITYEFFECT_IMMUNITY 5
#define ABILITYEFFECT_SYNCHRONIZE 7
#define ABILITYEFFECT_ATK_SYNCHRONIZE 8
#define ITEMEFFECT_ON_SWITCH_IN 0
#define ITEMEFFECT_MOVE_END 3
#define ITEMEFFECT_KINGSROCK_SHELLBELL 4

#define MOVE_BATON_PASS_NUMBER 226
#define FLAG_MIRROR_MOVE_AFFECTED 0x10
#define TYPE_FLYING 2
#define ABILITY_TRUANT 54
// Read the same way as 0 by the choice step: no move is locked in yet.
#define NO_CHOICED_MOVE 0xFFFF

// A battler counts as present only if neither absent mask has its bit. Battler 2 is tested with 1
// << 2 = 0x04 in both masks.
static bool Present(u8 battler)
{
    u8 bit = (u8)(1u << Battler(battler));
    return !(gAbsentBattlerFlags & bit) && !(gBattleStruct->absentBattlerFlags & bit);
}

static bool TookDamageThisAction(u8 battler)
{
    return gSpecialStatuses[battler].physicalDmg != 0 || gSpecialStatuses[battler].specialDmg != 0;
}

// Stores the value low byte first whatever the alignment of p: 0x0123 becomes 0x23, 0x01. The byte
// arrays for Mirror Move are filled this way.
static void PutLe16(u8 *p, u16 value)
{
    p[0] = (u8)value;
    p[1] = (u8)(value >> 8);
}

// Shows or hides a battler's sprite through its controller.
static void SendSpriteInvisibility(u8 battler, bool8 invisible)
{
    // The emit call takes no battler, so gActiveBattler has to name the recipient first. It stays
    // changed after the return.
    gActiveBattler = battler;
    BtlController_EmitSpriteInvisibility(BUFFER_A, invisible);
    MarkBattlerForControllerExec(battler);
}

// The records of the move that just ran: who used what, what hit whom.
static void UpdateLastMoves(u16 chosenMove)
{
    // Puts attacker and target back when a move had swapped them, using gActiveBattler as the
    // spare variable. This must happen before the two locals below are read, or every record would
    // go to the wrong battler. Clearing the flag first keeps a second pass from swapping them
    // again.
    if (gHitMarker & HITMARKER_SWAP_ATTACKER_TARGET)
    {
        gHitMarker &= ~HITMARKER_SWAP_ATTACKER_TARGET;
        gActiveBattler = gBattlerAttacker;
        gBattlerAttacker = gBattlerTarget;
        gBattlerTarget = gActiveBattler;
    }
    u8 attacker = Attacker();
    u8 target = Target();
    if (gHitMarker & HITMARKER_ATTACKSTRING_PRINTED)
        gLastPrintedMoves[attacker] = gChosenMove;
    // An attacker that has left the field, or one that used the baton pass effect, gets no further
    // records. The printed move above is still stored for it.
    if (!Present(attacker) || MoveOf(chosenMove).effect == EFFECT_BATON_PASS)
        return;
    if (gHitMarker & HITMARKER_OBEYS)
    {
        // The chosen move and the move that actually ran are kept in separate tables, since they
        // can differ.
        gLastMoves[attacker] = gChosenMove;
        gLastResultingMoves[attacker] = gCurrentMove;
    }
    else
    {
        // 0xFFFF stands for "no move" in these tables, here because the attacker did not obey.
        gLastMoves[attacker] = 0xFFFF;
        gLastResultingMoves[attacker] = 0xFFFF;
    }
    if (!(gHitMarker & HITMARKER_FAINTED(target)))
        gLastHitBy[target] = attacker;
    // A move counts as landed only if the attacker obeyed, the result had an effect and a move was
    // really chosen. Otherwise the landed move becomes 0xFFFF, while gLastHitByType keeps its
    // older value.
    if ((gHitMarker & HITMARKER_OBEYS) && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) && gChosenMove != 0xFFFF)
    {
        gLastLandedMoves[target] = gCurrentMove;
        gLastHitByType[target] = CurrentMoveType(gCurrentMove);
    }
    else
        gLastLandedMoves[target] = 0xFFFF;
}

// The partner of a spread move's first target takes the move next: the
// move effect's script runs again from the top after the message box
// empties, without the used-move text and without PP. TRUE when it does.
static bool NextSpreadTarget(void)
{
    u8 attacker = Attacker();
    // Only a both-foes move in a double battle goes on to a second target, and not on a charging
    // turn or after the attacker was stopped. The last test ends the chain: the flag is set below,
    // so the move end of the second hit stops here.
    if ((gHitMarker & HITMARKER_UNABLE_TO_USE_MOVE) || !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ||
        gProtectStructs[attacker].chargingTurn || MoveOf(gCurrentMove).target != MOVE_TARGET_BOTH_FOES ||
        (gHitMarker & HITMARKER_NO_ATTACKSTRING))
        return false;
    // Set before the partner is looked up, so it stays set even when there is no living partner to
    // hit.
    gHitMarker |= HITMARKER_NO_ATTACKSTRING;
    u8 next = GetBattlerAtPosition((u8)(GetBattlerPosition(Target()) ^ BIT_FLANK));
    if (next >= MAX_BATTLERS_COUNT || gBattleCritters[next].hp == 0)
        return false;
    // From here the partner is the target and the move end starts again from its first step, so
    // rage, defrosting, abilities and the rest are also worked out for the second hit.
    gBattlerTarget = next;
    gBattleScripting.moveendState = MOVEEND_RAGE;
    MoveValuesCleanUp();
    PcAddr effectScript =
        BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, MoveOf(gCurrentMove).effect);
    PcAddr flush = BattleScriptLabel(BattleScript_FlushMessageBox);
    // Both addresses are checked before anything is pushed. A failure still returns true, which
    // makes Cmd_moveend stop at once instead of advancing a script that has ended.
    if (PcObjectRoom(effectScript) == 0 || PcObjectRoom(flush) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return true;
    }
    // The effect script is pushed as the place to return to, then the flush script runs. When the
    // flush returns, the move effect starts from its top.
    if (PushScript(effectScript))
        JumpTo(flush);
    return true;
}

// A state machine that can be left and entered again. When a step starts a script or sends a
// controller command, the function returns without advancing, so the same command runs again later
// and picks up at moveendState. The script moves on only when the state has reached MOVEEND_COUNT
// and the last step had no effect.
void Cmd_moveend(void)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    // Mode 1 goes on only while steps have an effect, mode 2 stops on reaching endState, and other
    // values run all the remaining steps.
    u8 mode = p[1];
    u8 endState = p[2];
    bool effect = false;
    // The "no move" value 0xFFFF is turned into move 0 so that it can be used for the move data
    // lookups below.
    u16 chosenMove = gChosenMove == 0xFFFF ? 0 : gChosenMove;
    u8 holdEffectAtk = GetBattlerHoldEffect(Attacker());
    bool choiceItem = holdEffectAtk == HOLD_EFFECT_CHOICE_BAND;
    u8 moveType = CurrentMoveType(gCurrentMove);
    u16 *choicedMove = &gBattleStruct->choicedMove[Attacker()];

    do
    {
        // Read again on each pass because UpdateLastMoves can swap the two globals back, and the
        // Mirror Move step after it needs the corrected pair.
        u8 attacker = Attacker();
        u8 target = Target();
        switch (gBattleScripting.moveendState)
        {
        case MOVEEND_RAGE:
            // Rage builds only on a living target hit by the other side with a damaging move. The
            // stage test keeps the top at 12: 11 still rises to 12, and 12 is left alone.
            if ((Mon(target).status2 & STATUS2_RAGE) && Mon(target).hp != 0 && attacker != target &&
                GetBattlerSide(attacker) != GetBattlerSide(target) && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) &&
                TookDamageThisAction(target) && MoveOf(gCurrentMove).power != 0 &&
                Mon(target).statStages[STAT_ATK] <= 11)
            {
                Mon(target).statStages[STAT_ATK]++;
                PushAndJumpLabel(0, BattleScript_RageIsBuilding);
                effect = true;
            }
            // Stepping on even after an effect matters: when the pushed script returns to this
            // command, the next step runs instead of the same one again.
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_DEFROST:
            // Thawing needs special damage from a Fire move in this action, so a Fire move that
            // did no such damage leaves the target frozen.
            if ((Mon(target).status1 & STATUS1_FREEZE) && Mon(target).hp != 0 && attacker != target &&
                gSpecialStatuses[target].specialDmg != 0 && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) &&
                moveType == TYPE_FIRE)
            {
                Mon(target).status1 &= ~STATUS1_FREEZE;
                // The battle copy was changed just above; this passes the new status on to the
                // controller side.
                SendStatus1(target);
                PushAndJumpLabel(0, BattleScript_DefrostedViaFireMove);
                effect = true;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_SYNCHRONIZE_TARGET:
            if (AbilityBattleEffects(ABILITYEFFECT_SYNCHRONIZE, target, 0, 0, 0))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ON_DAMAGE_ABILITIES:
            if (AbilityBattleEffects(ABILITYEFFECT_ON_DAMAGE, target, 0, 0, 0))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_IMMUNITY_ABILITIES:
            // Runs again after each cure until no battler needs one.
            if (AbilityBattleEffects(ABILITYEFFECT_IMMUNITY, 0, 0, 0, 0))
                effect = true;
            else
                gBattleScripting.moveendState++;
            break;
        case MOVEEND_SYNCHRONIZE_ATTACKER:
            if (AbilityBattleEffects(ABILITYEFFECT_ATK_SYNCHRONIZE, attacker, 0, 0, 0))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_CHOICE_MOVE:
            // The lock is set only while none is held, so a later move cannot replace it. Struggle
            // does not lock, nor does a move used in disobedience.
            if ((gHitMarker & HITMARKER_OBEYS) && choiceItem && chosenMove != MOVE_STRUGGLE &&
                (*choicedMove == 0 || *choicedMove == NO_CHOICED_MOVE))
            {
                // A baton pass that worked has sent its user away: nothing to lock.
                if (chosenMove == MOVE_BATON_PASS_NUMBER && !(gMoveResultFlags & MOVE_RESULT_FAILED))
                {
                    // Leaves the switch at once, which also skips the check of the move slots
                    // below.
                    gBattleScripting.moveendState++;
                    break;
                }
                *choicedMove = chosenMove;
            }
            {
                // Drops the lock if the attacker no longer knows the move. This runs without a
                // choice item too: if the search reaches MAX_CRITTER_MOVES without a match, the
                // lock goes back to 0.
                u8 slot = 0;
                while (slot < MAX_CRITTER_MOVES && Mon(attacker).moves[slot] != *choicedMove)
                    slot++;
                if (slot == MAX_CRITTER_MOVES)
                    *choicedMove = 0;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_CHANGED_ITEMS:
            // Items changed during the move were parked in changedItems and are put in place only
            // now. 0 means nothing is waiting, and clearing the entry keeps it from being applied
            // twice.
            for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
            {
                if (gBattleStruct->changedItems[i] != 0)
                {
                    gBattleCritters[i].item = gBattleStruct->changedItems[i];
                    gBattleStruct->changedItems[i] = 0;
                }
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ATTACKER_INVISIBLE:
            if ((gStatuses3[attacker] & STATUS3_SEMI_INVULNERABLE) && (gHitMarker & HITMARKER_NO_ANIMATIONS))
            {
                SendSpriteInvisibility(attacker, TRUE);
                // The state moves on before the return, because the command must wait for the
                // controller and then go on with the next step rather than hide the sprite again.
                gBattleScripting.moveendState++;
                return;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ATTACKER_VISIBLE:
            // The sprite comes back if the move had no effect, if the attacker is not
            // semi-invulnerable, or if it could not move. An attacker that has just dug in or
            // flown up successfully stays hidden.
            if ((gMoveResultFlags & MOVE_RESULT_NO_EFFECT) || !(gStatuses3[attacker] & STATUS3_SEMI_INVULNERABLE) ||
                WasUnableToUseMove(attacker))
            {
                SendSpriteInvisibility(attacker, FALSE);
                gStatuses3[attacker] &= ~STATUS3_SEMI_INVULNERABLE;
                // Tells the next step that this sprite is already shown, so a battler that is both
                // attacker and target does not get the command twice.
                gSpecialStatuses[attacker].restoredBattlerSprite = 1;
                gBattleScripting.moveendState++;
                return;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_TARGET_VISIBLE:
            if (!gSpecialStatuses[target].restoredBattlerSprite && gBattlerTarget < gBattlersCount &&
                !(gStatuses3[target] & STATUS3_SEMI_INVULNERABLE))
            {
                SendSpriteInvisibility(target, FALSE);
                gStatuses3[target] &= ~STATUS3_SEMI_INVULNERABLE;
                gBattleScripting.moveendState++;
                return;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ITEM_EFFECTS_ALL:
            // Runs again after each item until none reacts.
            if (ItemBattleEffects(ITEMEFFECT_MOVE_END, 0, FALSE))
                effect = true;
            else
                gBattleScripting.moveendState++;
            break;
        case MOVEEND_KINGSROCK_SHELLBELL:
            if (ItemBattleEffects(ITEMEFFECT_KINGSROCK_SHELLBELL, attacker, FALSE))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_SUBSTITUTE:
            // The status bit follows the substitute's HP: once that is 0, the bit is cleared for
            // each battler, whoever broke it.
            for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
                if (gDisableStructs[i].substituteHP == 0)
                    gBattleCritters[i].status2 &= ~STATUS2_SUBSTITUTE;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_UPDATE_LAST_MOVES:
            UpdateLastMoves(chosenMove);
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_MIRROR_MOVE:
            if (Present(attacker) && (MoveOf(chosenMove).flags & FLAG_MIRROR_MOVE_AFFECTED) &&
                (gHitMarker & HITMARKER_OBEYS) && attacker != target && !(gHitMarker & HITMARKER_FAINTED(target)) &&
                !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
            {
                // Two bytes per entry. The second table has four attackers per target: target 2
                // hit by attacker 1 is entry 2 * 4 + 1 = 9, which starts at byte 18.
                PutLe16(&gBattleStruct->lastTakenMove[target * 2], chosenMove);
                PutLe16(&gBattleStruct->lastTakenMoveFrom[(target * 4 + attacker) * 2], chosenMove);
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_NEXT_TARGET:
            // The script pointer already leads to the second hit or the script has ended, so this
            // returns without advancing.
            if (NextSpreadTarget())
                return;
            gBattleScripting.moveendState++;
            break;
        default:
            gBattleScripting.moveendState = MOVEEND_COUNT;
            break;
        }
        if (gBattleScriptFailed)
            return;
        // With mode 1 a step without effect ends the command. After a step with an effect the
        // state is kept, and the next run tries the following step.
        if (mode == 1 && !effect)
            gBattleScripting.moveendState = MOVEEND_COUNT;
        // endState itself is not run. Starting at 7 with endState 8, only the changed items step
        // runs; the state then becomes 8 and is turned into the end marker.
        if (mode == 2 && endState == gBattleScripting.moveendState)
            gBattleScripting.moveendState = MOVEEND_COUNT;
    } while (gBattleScripting.moveendState != MOVEEND_COUNT && !effect);

    // If the last step had an effect, the command is run once more first. The default case then
    // finds the end marker and this line advances.
    if (gBattleScripting.moveendState == MOVEEND_COUNT && !effect)
        Advance(3);
}

// --- Switching ---

Critter *SideParty(u8 battler)
{
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
}

// Empty slots (species 0), eggs and fainted creatures cannot be sent out.
static bool CanBattle(Critter *critter)
{
    return GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != 0 &&
           !GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) &&
           GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
}

// One bit per party slot: slot 3 gives 0x08. A slot outside the party gives 0, which selects
// nothing.
static u8 PartySlotMask(u16 slot)
{
    return slot < PARTY_SIZE ? (u8)(1u << slot) : 0;
}

static void SendLinkStandby(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitLinkStandbyMsg(BUFFER_A, 2);
    MarkBattlerForControllerExec(battler);
}

static void SendCantSwitch(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitCantSwitch(BUFFER_A);
    MarkBattlerForControllerExec(battler);
}

// The battler has nobody left to send: it leaves the field for good.
static void MarkNoReplacement(u8 battler)
{
    // The faint bit is cleared along with setting the absent bit, so later searches for fainted
    // battlers pass over this one instead of waiting for a replacement.
    gAbsentBattlerFlags |= (u8)(1u << battler);
    gHitMarker &= ~HITMARKER_FAINTED(battler);
}

// Works on gActiveBattler, which the caller must set first. The slot is the partner's pick;
// PARTY_SIZE is one past the last real slot and so matches none.
void ChooseCritterToSendOut(u8 slot)
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    gBattleStruct->battlerPartyIndexes[battler] = (u8)gBattlerPartyIndexes[battler];
    BtlController_EmitChooseCritter(BUFFER_A, 1, slot, 0, gBattleStruct->battlerPartyOrders[battler]);
    MarkBattlerForControllerExec(battler);
}

void Cmd_returnatktoball(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = Attacker();
    gActiveBattler = attacker;
    // A fainted attacker gets no return command, but the script advances in both cases.
    if (!(gHitMarker & HITMARKER_FAINTED(attacker)))
    {
        BtlController_EmitReturnCritterToBall(BUFFER_A, FALSE);
        MarkBattlerForControllerExec(attacker);
    }
    Advance(1);
}

void Cmd_returntoball(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    BtlController_EmitReturnCritterToBall(BUFFER_A, TRUE);
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

void Cmd_getswitchedcritterdata(void)
{
    // While a controller is still busy, this returns without advancing, so the command is tried
    // again until the flags are clear.
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    // A slot past the party (the AI's "none", a bad reply) keeps the current one.
    u8 slot = gBattleStruct->critterToSwitchIntoId[battler];
    if (slot < PARTY_SIZE)
        gBattlerPartyIndexes[battler] = slot;
    // Asks for the whole battle data of the new slot. The reply lands in gBattleBufferB, where
    // Cmd_switchindataupdate reads it, so this command has to come first.
    BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, PartySlotMask(gBattlerPartyIndexes[battler]));
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

void Cmd_switchindataupdate(void)
{
    // The wait matters here: the buffer below holds the new creature's data only once the
    // controller has answered.
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    BattleCritter &mon = Mon(battler);
    // A full copy of the outgoing battler, taken before the reply overwrites it. Baton Pass needs
    // it further down.
    BattleCritter kept = mon;
    // The creature data starts after four header bytes of the reply.
    memcpy(&mon, &gBattleBufferB[battler][4], sizeof(BattleCritter));

    const SpeciesInfo *info = GetSpeciesInfo(mon.species);
    mon.type1 = info->types[0];
    mon.type2 = info->types[1];
    mon.ability = GetAbilityBySpecies(mon.species, mon.abilityNum);

    u8 side = GetBattlerSide(battler);
    // An item knocked off earlier in the battle stays gone: its party slot is marked per side, and
    // the item that came with the fresh data is removed again.
    if (gWishFutureKnock.knockedOffCritters[side] & PartySlotMask(gBattlerPartyIndexes[battler]))
        mon.item = 0;

    // Baton Pass hands on the stat stages and status2. In other switches the newcomer keeps what
    // the reply brought.
    if (MoveOf(gCurrentMove).effect == EFFECT_BATON_PASS)
    {
        memcpy(mon.statStages, kept.statStages, sizeof(mon.statStages));
        mon.status2 = kept.status2;
    }

    SwitchInClearSetData();
    gBattleScripting.battler = battler;
    // A text placeholder: start mark, kind, battler, party slot, end mark. The message shows the
    // nickname of the creature just sent in.
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_BUFF_NICK;
    gBattleTextBuff1[2] = battler;
    gBattleTextBuff1[3] = (u8)gBattlerPartyIndexes[battler];
    gBattleTextBuff1[4] = B_BUFF_EOS;
    Advance(2);
}

void Cmd_switchinanim(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    const u32 noSeenFlag = BATTLE_TYPE_LINK | BATTLE_TYPE_OLD_MAN_TUTORIAL | BATTLE_TYPE_CARDSCAN_TRAINER |
                           BATTLE_TYPE_LEGENDARY | BATTLE_TYPE_GHOST | BATTLE_TYPE_CRITTERDUDE;
    // Only opponents are marked as seen, and none in the battle types listed above.
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT && !(gBattleTypeFlags & noSeenFlag))
        HandleSetCritterdexFlag(SpeciesToNationalCritterdexNum(Mon(battler).species), FLAG_SET_SEEN,
                                Mon(battler).personality);
    // The battler is back on the field, which undoes the bit set by MarkNoReplacement.
    gAbsentBattlerFlags &= (u8)~(1u << battler);
    BtlController_EmitSwitchInAnim(BUFFER_A, (u8)gBattlerPartyIndexes[battler], p[2]);
    MarkBattlerForControllerExec(battler);
    Advance(3);
}

// Whether the battler's side has a creature to send in instead of it.
static bool HasReplacementFor(u8 battler)
{
    Critter *party = SideParty(battler);
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        // Each trainer of a multi battle sends from its own half of the party.
        u8 first = GetLinkTrainerFlankId(GetBattlerMultiplayerId(battler)) == 1 ? 3 : 0;
        // With first = 3 this checks slots 3 to 5, otherwise 0 to 2. Only the battler's own active
        // slot is excluded, as its partner sends from the other half.
        for (u8 i = first; i < first + 3; i++)
            if (CanBattle(&party[i]) && gBattlerPartyIndexes[battler] != i)
                return true;
        return false;
    }
    u8 left, right;
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
    {
        left = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
        // In a single battle right equals left, so the loop below excludes the same slot twice and
        // needs no separate case.
        right = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT) : left;
    }
    else
    {
        left = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
        right = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT) : left;
    }
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (CanBattle(&party[i]) && i != gBattlerPartyIndexes[Battler(left)] && i != gBattlerPartyIndexes[Battler(right)])
            return true;
    return false;
}

void Cmd_jumpifcantswitch(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    // The high bit is an option, not part of the selector: 0x81 means selector 1 with the trapping
    // checks left out.
    u8 battler = GetBattlerForBattleScript(p[1] & ~0x80);
    if (gBattleScriptFailed)
        return;
    gActiveBattler = battler;
    bool trapped = !(p[1] & 0x80) && ((Mon(battler).status2 & (STATUS2_WRAPPED | STATUS2_ESCAPE_PREVENTION)) ||
                                      (gStatuses3[battler] & STATUS3_ROOTED));
    // The jump address is the four bytes after the opcode and the selector, which makes the
    // command six bytes long.
    if (trapped || !HasReplacementFor(battler))
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

// One fainted battler of a double battle's side (not a multi battle): no
// replacement, a choice offered with its partner's pick, or a standby.
static void OfferDoublesReplacement(u8 battler)
{
    gActiveBattler = battler;
    if (HasNoCrittersToSwitch(battler, PARTY_SIZE, PARTY_SIZE))
    {
        MarkNoReplacement(battler);
        SendCantSwitch(battler);
    }
    else if (!gSpecialStatuses[battler].faintedHasReplacement)
    {
        ChooseCritterToSendOut(gBattleStruct->critterToSwitchIntoId[battler ^ BIT_FLANK]);
        // Remembers that a choice was offered, so a second call puts the battler on standby
        // instead of opening the screen again. Cmd_switchineffects clears it.
        gSpecialStatuses[battler].faintedHasReplacement = 1;
    }
    else
        SendLinkStandby(battler);
}

// After the replacements of a side were asked for: when neither battler of
// it got a choice but someone fainted, its present battler waits.
static void StandbyWhenNoChoice(u8 left, u8 right, u8 faintBits)
{
    if (gSpecialStatuses[left].faintedHasReplacement || gSpecialStatuses[right].faintedHasReplacement || faintBits == 0)
        return;
    // If the left battler is absent, the right one gets the standby message.
    SendLinkStandby((gAbsentBattlerFlags & (1u << left)) ? right : left);
}

static void OpenPartyForFainted(void)
{
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    // The top four bits hold one faint bit per battler: 0 and 2 fainted gives 0101, or 5. The copy
    // is taken now because MarkNoReplacement clears bits in gHitMarker before the standby checks
    // at the end.
    u8 faintBits = (u8)(gHitMarker >> 28);
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI))
    {
        for (u8 b = 0; b < count; b++)
        {
            // ChooseCritterToSendOut takes its battler from here.
            gActiveBattler = b;
            if (!(gHitMarker & HITMARKER_FAINTED(b)))
                SendLinkStandby(b);
            else if (HasNoCrittersToSwitch(b, PARTY_SIZE, PARTY_SIZE))
            {
                MarkNoReplacement(b);
                SendLinkStandby(b);
            }
            else if (!gSpecialStatuses[b].faintedHasReplacement)
            {
                ChooseCritterToSendOut(PARTY_SIZE);
                gSpecialStatuses[b].faintedHasReplacement = 1;
            }
        }
        return;
    }
    // One battler per side is handled in this pass. If 0 and 2 have both fainted, only 0 is
    // offered a choice; battler 2 has its turn with selector 6.
    if (gHitMarker & HITMARKER_FAINTED(0))
        OfferDoublesReplacement(0);
    else if (gHitMarker & HITMARKER_FAINTED(2))
        OfferDoublesReplacement(2);
    if (gHitMarker & HITMARKER_FAINTED(1))
        OfferDoublesReplacement(1);
    else if (gHitMarker & HITMARKER_FAINTED(3))
        OfferDoublesReplacement(3);
    StandbyWhenNoChoice(0, 2, faintBits);
    StandbyWhenNoChoice(1, 3, faintBits);
}

// The second fainted battler of a side in a double battle: offered the
// choice its partner did not take.
static void OfferSecondReplacement(u8 battler, u8 partner)
{
    // Applies only when both battlers of the side have fainted; a single faint was dealt with in
    // the first pass.
    if (!(gHitMarker & HITMARKER_FAINTED(battler)) || !(gHitMarker & HITMARKER_FAINTED(partner)))
        return;
    gActiveBattler = battler;
    // The partner's answer must have arrived: byte 1 of its reply is the slot ruled out here. The
    // slot passed on below is the one Cmd_switchhandleorder stored for the partner.
    if (HasNoCrittersToSwitch(battler, gBattleBufferB[partner][1], PARTY_SIZE))
    {
        MarkNoReplacement(battler);
        SendCantSwitch(battler);
    }
    else if (!gSpecialStatuses[battler].faintedHasReplacement)
    {
        ChooseCritterToSendOut(gBattleStruct->critterToSwitchIntoId[partner]);
        gSpecialStatuses[battler].faintedHasReplacement = 1;
    }
}

void Cmd_openpartyscreen(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    PcAddr target = PcLe32(p + 2);
    u8 selector = p[1];
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;

    // Selector 5 offers the first replacements of both sides. It advances even if nobody has
    // fainted.
    if (selector == 5)
    {
        OpenPartyForFainted();
        Advance(6);
        return;
    }
    if (selector == 6)
    {
        if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && !(gBattleTypeFlags & BATTLE_TYPE_MULTI))
        {
            OfferSecondReplacement(2, 0);
            OfferSecondReplacement(3, 1);
        }
        gBattlerFainted = 0;
        // Finds the first battler still waiting for a replacement. This starts the walk that
        // Cmd_switchineffects continues with operand 5. If none is left, gBattlerFainted becomes
        // gBattlersCount and the script jumps.
        while (gBattlerFainted < count && !(gHitMarker & HITMARKER_FAINTED(gBattlerFainted)))
            gBattlerFainted++;
        if (gBattlerFainted >= count)
        {
            gBattlerFainted = gBattlersCount;
            JumpTo(target);
        }
        else
            Advance(6);
        return;
    }

    u8 battler = GetBattlerForBattleScript(selector & ~0x80);
    if (gBattleScriptFailed)
        return;
    // This battler was already offered a choice, so no second party screen is opened.
    if (gSpecialStatuses[battler].faintedHasReplacement)
    {
        Advance(6);
        return;
    }
    if (HasNoCrittersToSwitch(battler, PARTY_SIZE, PARTY_SIZE))
    {
        MarkNoReplacement(battler);
        gActiveBattler = battler;
        JumpTo(target);
        return;
    }
    gActiveBattler = battler;
    gBattleStruct->battlerPartyIndexes[battler] = (u8)gBattlerPartyIndexes[battler];
    // The high bit of the selector changes the second argument from 1 to 0; the rest of the
    // request is the same.
    BtlController_EmitChooseCritter(BUFFER_A, (selector & 0x80) ? 0 : 1,
                                    gBattleStruct->critterToSwitchIntoId[battler ^ BIT_FLANK], 0,
                                    gBattleStruct->battlerPartyOrders[battler]);
    MarkBattlerForControllerExec(battler);
    Advance(6);
    // Counts the requests for the player's left battler and stops at 255.
    if (GetBattlerPosition(battler) == B_POSITION_PLAYER_LEFT && gBattleResults.playerSwitchesCounter < 255)
        gBattleResults.playerSwitchesCounter++;

    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        for (u8 b = 0; b < count; b++)
            if (b != battler)
                SendLinkStandby(b);
        return;
    }
    // The battler across the field waits meanwhile. If it is absent, its partner gets the message
    // instead.
    u8 other = GetBattlerAtPosition((u8)(GetBattlerPosition(battler) ^ BIT_SIDE));
    if (gAbsentBattlerFlags & (1u << Battler(other)))
        other ^= BIT_FLANK;
    SendLinkStandby(Battler(other));
}

// The party slot a reply names; a slot past the party keeps the current one.
static u8 ReplySlot(u8 battler, u8 slot)
{
    return slot < PARTY_SIZE ? slot : (u8)gBattlerPartyIndexes[battler];
}

void Cmd_switchhandleorder(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    const u8 *reply = gBattleBufferB[battler];
    switch (p[2])
    {
    case 0:
        // Collects the choices of all battlers at once. A buffer whose first byte is not a
        // chosen-creature reply is skipped, so that battler's stored slot stays as it was.
        for (u8 b = 0; b < count; b++)
            if (gBattleBufferB[b][0] == CONTROLLER_CHOSENCRITTERRETURNVALUE)
                gBattleStruct->critterToSwitchIntoId[b] = ReplySlot(b, gBattleBufferB[b][1]);
        break;
    case 1:
        if (!(gBattleTypeFlags & BATTLE_TYPE_MULTI))
            UpdatePartyOwnerOnSwitch_NonMulti(battler);
        break;
    case 2:
    {
        u8 slot = ReplySlot(battler, reply[1]);
        // The raw reply is kept here, while the switch itself uses the slot that ReplySlot has
        // checked against the party size.
        gBattleCommunication[0] = reply[1];
        gBattleStruct->critterToSwitchIntoId[battler] = slot;
        if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        {
            u8 *own = gBattleStruct->battlerPartyOrders[battler];
            u8 *partner = gBattleStruct->battlerPartyOrders[battler ^ BIT_FLANK];
            // Each byte of the party order holds two entries, one per half. With own[0] = 0x12 and
            // reply[2] = 0x34, the low half stays and the high half is taken over, giving 0x32. A
            // partner[0] of 0x12 gets the 3 in its low half and becomes 0x13, so both battlers of
            // the side agree.
            own[0] = (u8)((own[0] & 0x0F) | (reply[2] & 0xF0));
            own[1] = reply[3];
            partner[0] = (u8)((partner[0] & 0xF0) | (reply[2] >> 4));
            partner[2] = reply[3];
        }
        else
            UpdatePartyOwnerOnSwitch_NonMulti(battler);
        // The first text buffer gets the attacker's species, low byte first; the second gets the
        // nickname of the creature in the chosen slot.
        u16 species = Mon(Attacker()).species;
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_BUFF_SPECIES;
        gBattleTextBuff1[2] = (u8)species;
        gBattleTextBuff1[3] = (u8)(species >> 8);
        gBattleTextBuff1[4] = B_BUFF_EOS;
        gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff2[1] = B_BUFF_NICK;
        gBattleTextBuff2[2] = battler;
        gBattleTextBuff2[3] = slot;
        gBattleTextBuff2[4] = B_BUFF_EOS;
        break;
    }
    default:
        break;
    }
    Advance(3);
}

// Runs again after each effect it starts: spikes first, then the ability, then the item. It
// advances only when none of them reacts any more.
void Cmd_switchineffects(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    UpdateSentCrittersToOpponentValue(battler);
    gHitMarker &= ~HITMARKER_FAINTED(battler);
    gSpecialStatuses[battler].faintedHasReplacement = 0;

    u8 side = GetBattlerSide(battler);
    BattleCritter &mon = Mon(battler);
    // The damaged flag marks that this switch-in has already paid for the spikes. Without it, the
    // return from the spikes script would deal the damage again without end.
    if (!(gSideStatuses[side] & SIDE_STATUS_SPIKES_DAMAGED) && (gSideStatuses[side] & SIDE_STATUS_SPIKES) &&
        !HasType(battler, TYPE_FLYING) && mon.ability != ABILITY_LEVITATE)
    {
        gSideStatuses[side] |= SIDE_STATUS_SPIKES_DAMAGED;
        // One to three layers: an eighth, a sixth, a quarter of the maximum.
        u8 layers = gSideTimers[side].spikesAmount > 3 ? 3 : gSideTimers[side].spikesAmount;
        // With 100 maximum HP, one layer divides by 8 for 12 damage, two by 6 for 16, three by 4
        // for 25. A maximum of 7 with one layer rounds down to 0 and is raised to 1 below.
        gBattleMoveDamage = mon.maxHP / ((5 - layers) * 2);
        if (gBattleMoveDamage == 0)
            gBattleMoveDamage = 1;
        gBattleScripting.battler = battler;
        const u8 *script = p[1] == 0   ? BattleScript_SpikesOnTarget
                           : p[1] == 1 ? BattleScript_SpikesOnAttacker
                                       : BattleScript_SpikesOnFaintedBattler;
        PushAndJumpLabel(0, script);
        return;
    }

    if (mon.ability == ABILITY_TRUANT)
        gDisableStructs[battler].truantCounter = 1;
    // The item is asked only if the ability did nothing. Either one returns without advancing, so
    // the command comes back for whatever is left.
    if (AbilityBattleEffects(ABILITYEFFECT_ON_SWITCHIN, battler, 0, 0, 0) ||
        ItemBattleEffects(ITEMEFFECT_ON_SWITCH_IN, battler, FALSE))
        return;

    // Cleared only after everything has settled, so that the next creature sent to this side can
    // be hurt by the spikes.
    gSideStatuses[side] &= ~SIDE_STATUS_SPIKES_DAMAGED;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    for (u8 i = 0; i < count; i++)
    {
        // The newcomer does not act on the turn order entry of the creature it replaced.
        if (gBattlerByTurnOrder[i] == battler)
            gActionsByTurnOrder[i] = B_ACTION_FINISHED;
        gBattleStruct->hpOnSwitchout[GetBattlerSide(i)] = gBattleCritters[i].hp;
    }
    if (p[1] == 5)
    {
        // Moves on to the next fainted battler that is not absent. If 0 has just been replaced and
        // 3 is also waiting, the result is 3. When none is left it becomes gBattlersCount, the
        // same end value that Cmd_openpartyscreen uses.
        u8 next = (u8)(gBattlerFainted + 1);
        while (next < count && (!(gHitMarker & HITMARKER_FAINTED(next)) || (gAbsentBattlerFlags & (1u << next))))
            next++;
        gBattlerFainted = next < count ? next : gBattlersCount;
    }
    Advance(2);
}
