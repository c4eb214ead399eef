// The move canceller: the attacker's own reasons not to use its move, stage
// by stage; the uproar wake-up and the turn-start and item-use clean-ups.
#include "battle/battle_util.h"

#include "battle_util_internal.h"

// These numbers are the order of the checks, as atkCancellerTracker simply counts through them.
// Moving one changes which reason is found first, and a new stage must stay below CANCELLER_END to
// be reached.
#define CANCELLER_FLAGS 0
#define CANCELLER_ASLEEP 1
#define CANCELLER_FROZEN 2
#define CANCELLER_TRUANT 3
#define CANCELLER_RECHARGE 4
#define CANCELLER_FLINCH 5
#define CANCELLER_DISABLED 6
#define CANCELLER_TAUNTED 7
#define CANCELLER_IMPRISONED 8
#define CANCELLER_CONFUSED 9
#define CANCELLER_PARALYSED 10
#define CANCELLER_GHOST 11
#define CANCELLER_IN_LOVE 12
#define CANCELLER_BIDE 13
#define CANCELLER_THAW 14
#define CANCELLER_END 15

#define ABILITY_EARLY_WAKE 48
#define MOVE_BIDE 117
#define EFFECT_THAW_HIT 125
// One turn of the counter that status2 keeps for Bide, so subtracting it takes one turn off.
#define STATUS2_BIDE_TURN 0x100

// The sleep stage: 2 when the attacker woke or cannot act, 0 to go on.
static u8 CancellerAsleep(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    if (UproarWakeUpCheck(a))
    {
        mon.status1 &= ~(u32)STATUS1_SLEEP;
        mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
        BattleScriptPushCursor();
        // This comes after UproarWakeUpCheck on purpose, since that call may write the same entry.
        // 1 stands for waking through an uproar, 0 below for waking as the counter ran out.
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        JumpToScript(BattleScript_MoveUsedWokeUp);
        return 2;
    }
    u8 drop = mon.ability == ABILITY_EARLY_WAKE ? 2 : 1;
    u8 counter = mon.status1 & STATUS1_SLEEP;
    // The sleep bits are the lowest of status1 and so read directly as a number. With the
    // early-wake ability 3 becomes 1, and 1 becomes 0 where a plain subtraction would wrap.
    counter = counter < drop ? 0 : (u8)(counter - drop);
    mon.status1 = (mon.status1 & ~(u32)STATUS1_SLEEP) | counter;
    if (counter == 0)
    {
        mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
        // The script position is saved only when the attacker may still move, so the wake-up
        // script can return and the remaining stages run. The branch below that stops the move
        // jumps without saving it.
        BattleScriptPushCursor();
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpToScript(BattleScript_MoveUsedWokeUp);
        return 2;
    }
    if (!AsleepUsable(gCurrentMove))
    {
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        JumpToScript(BattleScript_MoveUsedIsAsleep);
        return 2;
    }
    return 0;
}

static u8 CancellerFrozen(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    // One chance in five to thaw each time this stage runs.
    if (Random() % 5 == 0)
    {
        mon.status1 &= ~(u32)STATUS1_FREEZE;
        BattleScriptPushCursor();
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpToScript(BattleScript_MoveUsedUnfroze);
        return 2;
    }
    // A move that thaws its user passes with the freeze still set. CANCELLER_THAW clears it later,
    // once the stages in between have let the move through.
    if (MoveOf(gCurrentMove)->effect == EFFECT_THAW_HIT)
        return 0;
    gHitMarker |= HITMARKER_NO_ATTACKSTRING;
    JumpToScript(BattleScript_MoveUsedIsFrozen);
    return 2;
}

// A stage that stops the move: multi-turn state ends, the move is not used.
static u8 StopMove(u8 a, const u8 *label)
{
    CancelMultiTurnMoves(a);
    gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
    JumpToScript(label);
    // 1 and not 2, since these stages leave status1 unchanged and nothing has to be sent.
    return 1;
}

static u8 CancellerConfused(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    // The confusion turns are the lowest bits of status2, so taking 1 off the whole word counts
    // one turn. CancellerStage calls this only while the count is above 0, so nothing is borrowed
    // from the flags above it: 1 becomes 0 and the confusion ends.
    mon.status2--;
    if (mon.status2 & STATUS2_CONFUSION)
    {
        if (Random() & 1)
        {
            gBattleCommunication[MULTISTRING_CHOOSER] = 0;
            // An odd roll saves the position, so the move goes on after the message. An even roll
            // does not, and the attacker becomes its own target.
            BattleScriptPushCursor();
        }
        else
        {
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
            gBattlerTarget = a;
            gBattleMoveDamage = SelfHitDamage(a);
            gProtectStructs[a].confusionSelfDmg = 1;
            gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        }
        JumpToScript(BattleScript_MoveUsedIsConfused);
    }
    else
    {
        BattleScriptPushCursor();
        JumpToScript(BattleScript_MoveUsedIsConfusedNoMore);
    }
    // 1 is returned even when the move may go on: the pass has to stop for the message, and the
    // next call takes up the following stage.
    return 1;
}

static u8 CancellerInLove(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    // Four bits from bit 16 up name the battler the attacker is in love with, one bit each.
    // 0x40000 shifts down to 4, whose two trailing zeros give battler 2.
    gBattleScripting.battler = CountTrailingZeroBits((mon.status2 & STATUS2_INFATUATION) >> 16);
    if (Random() & 1)
    {
        BattleScriptPushCursor();
    }
    else
    {
        // The second script is pushed and the first is jumped to, so the can't-attack message
        // follows when the in-love script returns. In the other branch the return leads back to
        // the move.
        BattleScriptPush(Label(BattleScript_MoveUsedIsInLoveCantAttack));
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        gProtectStructs[a].loveImmobility = 1;
        CancelMultiTurnMoves(a);
    }
    JumpToScript(BattleScript_MoveUsedIsInLove);
    return 1;
}

static u8 CancellerBide(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    // The turn is taken off before the test. Two turns left become one and energy is stored again;
    // one becomes none, and the stored damage is released or the move fails.
    mon.status2 -= STATUS2_BIDE_TURN;
    if (mon.status2 & STATUS2_BIDE)
    {
        JumpToScript(BattleScript_BideStoringEnergy);
    }
    else if (gTakenDmg[a] != 0)
    {
        gCurrentMove = MOVE_BIDE;
        // Damage taken goes back doubled: 30 taken gives 60.
        gBattleScripting.bideDmg = gTakenDmg[a] * 2;
        gBattlerTarget = gTakenDmgByBattler[a];
        // A target past the battlers counts as absent.
        if (!InRange(gBattlerTarget) || (gAbsentBattlerFlags & (1u << gBattlerTarget)))
            gBattlerTarget = GetMoveTarget(MOVE_BIDE, 1);
        JumpToScript(BattleScript_BideAttack);
    }
    else
    {
        JumpToScript(BattleScript_BideNoEnergyToAttack);
    }
    return 1;
}

// One stage: its effect, 0 when it did not apply.
static u8 CancellerStage(u8 stage, u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    DisableStruct &disable = gDisableStructs[a];
    switch (stage)
    {
    // This stage never stops the move. It ends Destiny Bond and Grudge, which last only until
    // their user tries to act again.
    case CANCELLER_FLAGS:
        mon.status2 &= ~(u32)STATUS2_DESTINY_BOND;
        gStatuses3[a] &= ~(u32)STATUS3_GRUDGE;
        return 0;
    case CANCELLER_ASLEEP:
        return (mon.status1 & STATUS1_SLEEP) ? CancellerAsleep(a) : 0;
    case CANCELLER_FROZEN:
        return (mon.status1 & STATUS1_FREEZE) ? CancellerFrozen(a) : 0;
    case CANCELLER_TRUANT:
        if (mon.ability != ABILITY_TRUANT || disable.truantCounter != 1)
            return 0;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        return StopMove(a, BattleScript_MoveUsedLoafingAround);
    case CANCELLER_RECHARGE:
        if (!(mon.status2 & STATUS2_RECHARGE))
            return 0;
        mon.status2 &= ~(u32)STATUS2_RECHARGE;
        disable.rechargeTimer = 0;
        return StopMove(a, BattleScript_MoveUsedMustRecharge);
    case CANCELLER_FLINCH:
        if (!(mon.status2 & STATUS2_FLINCHED))
            return 0;
        mon.status2 &= ~(u32)STATUS2_FLINCHED;
        gProtectStructs[a].flinchImmobility = 1;
        return StopMove(a, BattleScript_MoveUsedFlinched);
    case CANCELLER_DISABLED:
        // 0 means that no move is disabled, so it is tested apart from the comparison with the
        // current move.
        if (disable.disabledMove == 0 || disable.disabledMove != gCurrentMove)
            return 0;
        gProtectStructs[a].usedDisabledMove = 1;
        gBattleScripting.battler = a;
        return StopMove(a, BattleScript_MoveUsedIsDisabled);
    case CANCELLER_TAUNTED:
        // Taunt stops only moves without power.
        if (disable.tauntTimer == 0 || MoveOf(gCurrentMove)->power != 0)
            return 0;
        gProtectStructs[a].usedTauntedMove = 1;
        return StopMove(a, BattleScript_MoveUsedIsTaunted);
    case CANCELLER_IMPRISONED:
        if (GetImprisonedMovesCount(a, gCurrentMove) == 0)
            return 0;
        gProtectStructs[a].usedImprisonedMove = 1;
        return StopMove(a, BattleScript_MoveUsedIsImprisoned);
    case CANCELLER_CONFUSED:
        return (mon.status2 & STATUS2_CONFUSION) ? CancellerConfused(a) : 0;
    case CANCELLER_PARALYSED:
        // Full paralysis keeps the multi-turn state.
        if (!(mon.status1 & STATUS1_PARALYSIS) || (Random() & 3) != 0)
            return 0;
        gProtectStructs[a].prlzImmobility = 1;
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        JumpToScript(BattleScript_MoveUsedIsParalyzed);
        return 1;
    case CANCELLER_GHOST:
        if (!GhostNotUnveiled())
            return 0;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpToScript(GetBattlerSide(a) == B_SIDE_PLAYER ? BattleScript_TooScaredToMove
                                                        : BattleScript_GhostGetOutGetOut);
        return 1;
    case CANCELLER_IN_LOVE:
        return (mon.status2 & STATUS2_INFATUATION) ? CancellerInLove(a) : 0;
    case CANCELLER_BIDE:
        return (mon.status2 & STATUS2_BIDE) ? CancellerBide(a) : 0;
    case CANCELLER_THAW:
        if (!(mon.status1 & STATUS1_FREEZE))
            return 0;
        if (MoveOf(gCurrentMove)->effect == EFFECT_THAW_HIT)
        {
            mon.status1 &= ~(u32)STATUS1_FREEZE;
            BattleScriptPushCursor();
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
            JumpToScript(BattleScript_MoveUsedUnfroze);
        }
        // 2 makes the caller send the changed status1.
        return 2;
    default:
        return 0;
    }
}

// Runs the stages until one acts and returns its result: 0 when nothing stood in the way, 1 when a
// stage acted, 2 when status1 must be sent as well. The tracker is not set back here, so it has to
// be at 0 before a new move is checked.
u8 AtkCanceller_UnableToUseMove(void)
{
    if (gBattleStruct == nullptr)
        return 0;
    u8 a = Clamp(gBattlerAttacker);
    u8 effect = 0;
    // The tracker also passes the stage that acted, so a script returning
    // here resumes at the next one; a value past the end does nothing.
    while (effect == 0 && gBattleStruct->atkCancellerTracker < CANCELLER_END)
    {
        effect = CancellerStage(gBattleStruct->atkCancellerTracker, a);
        gBattleStruct->atkCancellerTracker++;
    }
    if (effect == 2)
        SendStatus1(a);
    return effect;
}

bool8 UproarWakeUpCheck(u8 battler)
{
    battler = Clamp(battler);
    u8 count = BattlersCount();
    u8 i = 0;
    // Starting at the end skips the search, so a battler with this ability is never woken by an
    // uproar.
    if (gBattleCritters[battler].ability == ABILITY_SOUND_BLOCK)
        i = count;
    while (i < count && !(gBattleCritters[i].status2 & STATUS2_UPROAR))
        i++;
    if (i >= count)
        return FALSE;
    // The first battler in an uproar is kept for the message, and the sleeper itself is not left
    // out of the search. So this check changes script state whenever it returns TRUE.
    gBattleScripting.battler = i;
    // 0xFF stands for no target yet. If there is one, it stays, and the chooser tells whether it
    // is someone other than the noisy battler.
    if (gBattlerTarget == 0xFF)
        gBattlerTarget = i;
    else
        gBattleCommunication[MULTISTRING_CHOOSER] = gBattlerTarget != i ? 1 : 0;
    return TRUE;
}

void TryClearRageStatuses(void)
{
    // Rage lasts only while it is chosen again; choosing any other move drops it.
    for (u8 i = 0; i < BattlersCount(); i++)
        if ((gBattleCritters[i].status2 & STATUS2_RAGE) && gChosenMoveByBattler[i] != MOVE_RAGE)
            gBattleCritters[i].status2 &= ~(u32)STATUS2_RAGE;
}

void ClearFuryCutterDestinyBondGrudge(u8 battler)
{
    battler = Clamp(battler);
    gStatuses3[battler] &= ~(u32)STATUS3_GRUDGE;
    gDisableStructs[battler].furyCutterCounter = 0;
    gBattleCritters[battler].status2 &= ~(u32)STATUS2_DESTINY_BOND;
}
