// The battle engine's general rule helpers: which moves a battler can choose
// and the refusal of a forbidden one, the pressure ability's PP cost,
// multi-turn moves, the record of which creatures faced which foe and the
// friendship change on fainting.
#include "battle/battle_util.h"

#include "battle_util_internal.h"

// --- Move usability ---

u8 GetBattlerHoldEffect(u8 battler)
{
    // Clamp wraps the index with a modulo, so an oversized battler number reads another battler's
    // entry instead of running past the array. An Enigma Berry takes its effect from the battler's
    // own gEnigmaBerries entry; other items use the item table.
    battler = Clamp(battler);
    u16 item = gBattleCritters[battler].item;
    return item == ITEM_ENIGMA_BERRY ? gEnigmaBerries[battler].holdEffect : ItemId_GetHoldEffect(item);
}

u8 GetBattlerHoldEffectParam(u8 battler)
{
    battler = Clamp(battler);
    u16 item = gBattleCritters[battler].item;
    return item == ITEM_ENIGMA_BERRY ? gEnigmaBerries[battler].holdEffectParam : ItemId_GetHoldEffectParam(item);
}

static u8 MovePower(u16 move)
{
    return move < MOVES_COUNT ? gBattleMoves[move].power : 0;
}

// The choice lock of hold effect 29: the locked move, or 0 when none holds.
static u16 ChoicedMoveOf(u8 battler)
{
    // This is written before the hold effect is tested, so each query leaves the global pointing
    // at the queried battler even when no lock applies.
    gPotentialItemEffectBattler = battler;
    if (GetBattlerHoldEffect(battler) != HOLD_EFFECT_CHOICE_BAND || gBattleStruct == nullptr)
        return 0;
    // Both 0 and 0xFFFF stand for no lock. Folding them into 0 lets callers test for nonzero
    // alone.
    u16 choiced = gBattleStruct->choicedMove[battler];
    return choiced == 0xFFFF ? 0 : choiced;
}

// The result counts opposing battlers, not matching slots: the break lets each imprisoning foe add
// at most one, even if it lists the move twice.
u8 GetImprisonedMovesCount(u8 battler, u16 move)
{
    u8 count = 0;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        if (GetBattlerSide(i) == GetBattlerSide(battler) || !(gStatuses3[i] & STATUS3_IMPRISONED_OTHERS))
            continue;
        for (u16 known : gBattleCritters[i].moves)
        {
            if (known == move)
            {
                count++;
                break;
            }
        }
    }
    return count;
}

// Returns a mask with bit i set for move slot i. Bits passed in through unusableMoves are kept and
// only added to: starting from 0, failures in slots 0 and 2 give 1 | 4 = 5. The check argument
// switches the first six tests on or off, while the encore and choice locks apply whatever it
// holds.
u8 CheckMoveLimitations(u8 battler, u8 unusableMoves, u8 check)
{
    battler = Clamp(battler);
    const BattleCritter &critter = gBattleCritters[battler];
    const DisableStruct &disable = gDisableStructs[battler];
    u16 choiced = ChoicedMoveOf(battler);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        u16 move = critter.moves[i];
        bool unusable = false;
        if ((check & MOVE_LIMITATION_ZEROMOVE) && move == 0)
            unusable = true;
        if ((check & MOVE_LIMITATION_PP) && critter.pp[i] == 0)
            unusable = true;
        if ((check & MOVE_LIMITATION_DISABLED) && move == disable.disabledMove)
            unusable = true;
        if ((check & MOVE_LIMITATION_TORMENTED) && move == gLastMoves[battler] && (critter.status2 & STATUS2_TORMENT))
            unusable = true;
        // Taunt blocks moves of zero power. MovePower also gives 0 for a number beyond the move
        // table, so such a move counts as blocked too.
        if ((check & MOVE_LIMITATION_TAUNT) && disable.tauntTimer != 0 && MovePower(move) == 0)
            unusable = true;
        if ((check & MOVE_LIMITATION_IMPRISON) && GetImprisonedMovesCount(battler, move) != 0)
            unusable = true;
        if (disable.encoreTimer != 0 && disable.encoredMove != move)
            unusable = true;
        if (choiced != 0 && choiced != move)
            unusable = true;
        if (unusable)
            unusableMoves |= (u8)(1u << i);
    }
    return unusableMoves;
}

bool8 AreAllMovesUnusable(void)
{
    u8 b = Clamp(gActiveBattler);
    u8 unusable = CheckMoveLimitations(b, 0, MOVE_LIMITATIONS_ALL);
    // 0xF has the bits of all four slots set, so one usable move is enough to take the other path.
    if (unusable == 0xF)
    {
        gProtectStructs[b].noValidMoves = TRUE;
        gSelectionBattleScripts[b] = BattleScriptLabel(BattleScript_NoMovesLeft);
        // Flipping the side bit of the position picks the battler directly across. In a double
        // battle the random bit may then move the choice to its partner: target 1 stays 1 or
        // becomes 3.
        u8 target = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_SIDE);
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
            target |= (u8)(Random() & 2);
        gBattleBufferB[b][3] = target;
        return TRUE;
    }
    // Cleared on this path so that a TRUE from an earlier check does not outlive it.
    gProtectStructs[b].noValidMoves = FALSE;
    return FALSE;
}

static void SetSelectionScript(u8 battler, const u8 *label)
{
    gSelectionBattleScripts[battler] = BattleScriptLabel(label);
}

// The tests are independent, not an else chain. Each failure adds one to the result and overwrites
// the selection script, so the last failing test decides which script is shown. A taunted move
// with no PP left returns 2 and shows the no-PP script. A result of 0 means the choice is allowed.
u8 TrySetCantSelectMoveBattleScript(void)
{
    u8 b = Clamp(gActiveBattler);
    u8 slot = gBattleBufferB[b][2] % MAX_CRITTER_MOVES;
    BattleCritter &critter = gBattleCritters[b];
    const DisableStruct &disable = gDisableStructs[b];
    u16 move = critter.moves[slot];
    u8 limitations = 0;
    // Without the zero test, an empty slot would match a disabledMove of 0.
    if (move != 0 && move == disable.disabledMove)
    {
        gBattleScripting.battler = b;
        gCurrentMove = move;
        SetSelectionScript(b, BattleScript_SelectingDisabledMove);
        limitations++;
    }
    if (move == gLastMoves[b] && move != MOVE_STRUGGLE && (critter.status2 & STATUS2_TORMENT))
    {
        CancelMultiTurnMoves(b);
        SetSelectionScript(b, BattleScript_SelectingTormentedMove);
        limitations++;
    }
    if (disable.tauntTimer != 0 && MovePower(move) == 0)
    {
        gCurrentMove = move;
        SetSelectionScript(b, BattleScript_SelectingNotAllowedMoveTaunt);
        limitations++;
    }
    if (GetImprisonedMovesCount(b, move) != 0)
    {
        gCurrentMove = move;
        SetSelectionScript(b, BattleScript_SelectingImprisonedMove);
        limitations++;
    }
    u16 choiced = ChoicedMoveOf(b);
    if (choiced != 0 && choiced != move)
    {
        // Unlike the other branches, this stores the move the battler is locked into, not the one
        // just picked, along with the item that holds it there.
        gCurrentMove = choiced;
        gLastUsedItem = critter.item;
        SetSelectionScript(b, BattleScript_SelectingNotAllowedMoveChoiceItem);
        limitations++;
    }
    if (critter.pp[slot] == 0)
    {
        SetSelectionScript(b, BattleScript_SelectingMoveWithNoPP);
        limitations++;
    }
    return limitations;
}

// --- The pressure ability's PP cost ---

static void SendMovePp(u8 attacker, u8 slot)
{
    // The emit call takes no battler argument, so the active battler has to be set first. It is
    // not restored afterwards.
    gActiveBattler = attacker;
    BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1,
                                     &gBattleCritters[attacker].pp[slot]);
    MarkBattlerForControllerExec(attacker);
}

// The attacker's slot holding the move, or MAX_CRITTER_MOVES.
static u8 SlotOfMove(u8 attacker, u16 move)
{
    u8 slot = 0;
    while (slot < MAX_CRITTER_MOVES && gBattleCritters[attacker].moves[slot] != move)
        slot++;
    return slot;
}

// A transformed battler and a mimicked move lose PP in the battle copy only.
bool PpWrittenBack(u8 attacker, u8 slot)
{
    // mimickedMoves holds one bit per slot, so slot 2 is tested with 4. Callers rule out
    // MAX_CRITTER_MOVES before asking.
    return !(gBattleCritters[attacker].status2 & STATUS2_TRANSFORMED) &&
           !(gDisableStructs[attacker].mimickedMoves & (1u << slot));
}

void PressurePPLose(u8 target, u8 attacker, u16 move)
{
    target = Clamp(target);
    attacker = Clamp(attacker);
    if (gBattleCritters[target].ability != ABILITY_PRESSURE)
        return;
    u8 slot = SlotOfMove(attacker, move);
    // A move the attacker does not have in a slot costs nothing.
    if (slot == MAX_CRITTER_MOVES)
        return;
    if (gBattleCritters[attacker].pp[slot] != 0)
        gBattleCritters[attacker].pp[slot]--;
    if (PpWrittenBack(attacker, slot))
        SendMovePp(attacker, slot);
}

// One PP of the move per pressure holder that counts.
static void PressureOnMove(u8 attacker, u16 move, bool otherSideOnly)
{
    attacker = Clamp(attacker);
    // The slot is looked up once, because the move is the same for every holder. If it is not
    // found, the loop changes nothing and nothing is sent.
    u8 slot = SlotOfMove(attacker, move);
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        if (i == attacker || (otherSideOnly && GetBattlerSide(i) == GetBattlerSide(attacker)))
            continue;
        if (gBattleCritters[i].ability != ABILITY_PRESSURE || slot == MAX_CRITTER_MOVES)
            continue;
        // Two holders take two PP, but a move with 1 PP left stops at 0.
        if (gBattleCritters[attacker].pp[slot] != 0)
            gBattleCritters[attacker].pp[slot]--;
    }
    // Sent once after the loop, so the controller receives the final count, not each step.
    if (slot != MAX_CRITTER_MOVES && PpWrittenBack(attacker, slot))
        SendMovePp(attacker, slot);
}

// Only holders on the opposing side add to the cost here.
void PressurePPLoseOnUsingImprison(u8 attacker)
{
    PressureOnMove(attacker, MOVE_IMPRISON, true);
}

// Partners with the ability count as well as foes; the attacker itself never does.
void PressurePPLoseOnUsingPerishSong(u8 attacker)
{
    PressureOnMove(attacker, MOVE_PERISH_SONG, false);
}

// --- Turn bookkeeping ---

void CancelMultiTurnMoves(u8 battler)
{
    battler = Clamp(battler);
    gBattleCritters[battler].status2 &= ~(u32)(STATUS2_UPROAR | STATUS2_BIDE | STATUS2_LOCK_CONFUSE | STATUS2_MULTIPLETURNS);
    gStatuses3[battler] &= ~(u32)(STATUS3_ON_AIR | STATUS3_UNDERGROUND | STATUS3_UNDERWATER);
    // The counters are reset along with the status bits, so neither count carries over once the
    // sequence is cancelled.
    gDisableStructs[battler].furyCutterCounter = 0;
    gDisableStructs[battler].rolloutTimer = 0;
}

bool8 WasUnableToUseMove(u8 battler)
{
    const ProtectStruct &p = gProtectStructs[Clamp(battler)];
    return p.prlzImmobility || p.confusionSelfDmg || p.targetNotAffected || p.usedImprisonedMove ||
           p.loveImmobility || p.usedDisabledMove || p.usedTauntedMove || p.flag2Unknown || p.flinchImmobility;
}

void PrepareStringBattle(u16 stringId, u8 battler)
{
    gActiveBattler = Clamp(battler);
    BtlController_EmitPrintString(BUFFER_A, stringId);
    MarkBattlerForControllerExec(gActiveBattler);
}

// --- Which player creatures faced which foe ---

static u8 PartyBit(u8 battler)
{
    // Party slot 3 gives 8. An index outside the party gives 0, which leaves a mask unchanged when
    // it is ORed in.
    u16 slot = gBattlerPartyIndexes[battler];
    return slot < PARTY_SIZE ? (u8)(1u << slot) : 0;
}

static bool FourBattlers(void)
{
    return gBattlersCount >= MAX_BATTLERS_COUNT;
}

// Battlers flagged absent are left out. With party slots 0 and 2 on the field the mask is 1 | 4 =
// 5.
static u8 PresentPlayerSideMask(void)
{
    u8 mask = 0;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
        if (GetBattlerSide(i) == B_SIDE_PLAYER && !(gAbsentBattlerFlags & (1u << i)))
            mask |= PartyBit(i);
    return mask;
}

// Each element is a mask of player party slots, one element per opposing flank. The second stays 0
// unless four battlers take part.
void ResetSentCrittersToOpponentValue(void)
{
    gSentCrittersToOpponent[0] = 0;
    gSentCrittersToOpponent[1] = 0;
    u8 mask = PartyBit(0);
    if (FourBattlers())
        mask |= PartyBit(2);
    gSentCrittersToOpponent[0] = mask;
    if (FourBattlers())
        gSentCrittersToOpponent[1] = mask;
}

// The old mask is replaced, not extended, since a newly arrived foe has faced only the creatures
// now on the field. Player-side battlers are ignored.
void OpponentSwitchInResetSentCrittersToOpponentValue(u8 battler)
{
    battler = Clamp(battler);
    if (GetBattlerSide(battler) != B_SIDE_OPPONENT)
        return;
    // The shift brings the flank bit down to an array index of 0 or 1.
    u8 flank = (GetBattlerPosition(battler) & BIT_FLANK) >> 1;
    gSentCrittersToOpponent[flank] = PresentPlayerSideMask();
}

void UpdateSentCrittersToOpponentValue(u8 battler)
{
    battler = Clamp(battler);
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
    {
        OpponentSwitchInResetSentCrittersToOpponentValue(battler);
        return;
    }
    // A player creature that enters is added with OR, so those that faced the foe earlier stay
    // recorded.
    gSentCrittersToOpponent[0] |= PartyBit(battler);
    if (FourBattlers())
        gSentCrittersToOpponent[1] |= PartyBit(battler);
}

#define FRIENDSHIP_FAINT_LEVEL_GAP 30

// The battler must be on the player's side: its party index is applied to gPlayerParty with no
// side test. In a double battle the higher of the two foes' levels is compared.
void AdjustFriendshipOnBattleFaint(u8 battler)
{
    battler = Clamp(battler);
    u8 opponentLevel = gBattleCritters[GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT) % MAX_BATTLERS_COUNT].level;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        u8 right = gBattleCritters[GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT) % MAX_BATTLERS_COUNT].level;
        if (right > opponentLevel)
            opponentLevel = right;
    }
    u16 slot = gBattlerPartyIndexes[battler];
    if (slot >= PARTY_SIZE)
        return;
    u8 level = gBattleCritters[battler].level;
    // A level 20 creature facing a level 50 foe has a gap of 30 and gets the large event; against
    // level 49 it gets the small one.
    bool large = opponentLevel >= level && opponentLevel - level >= FRIENDSHIP_FAINT_LEVEL_GAP;
    AdjustFriendship(&gPlayerParty[slot], large ? FRIENDSHIP_EVENT_FAINT_LARGE : FRIENDSHIP_EVENT_FAINT_SMALL);
}
