// The battle script's battler-condition commands, and the protection,
// weather and side-condition commands.
#include "battle_script_commands_internal.h"

// --- Battler conditions ---

#define ABILITY_DAMP 6
#define ABILITY_OBLIVIOUS 12
#define MOVE_ON_AIR_A 19
#define MOVE_UNDERGROUND 91
#define MOVE_UNDERWATER 291
#define MOVE_ON_AIR_B 340
#define MOVE_ENCORE_BLOCKED_B 227
#define STATUS1_REST_CURED 0xF8      // poison, burn, freeze, paralysis, bad poison
#define STATUS1_REFRESH_CURED 0xD8   // poison, burn, paralysis, bad poison
#define STATUS1_ANY_CONDITION 0xFF
// Assigned to status1 as a whole, so it replaces any condition the battler had.
#define STATUS1_REST_SLEEP 3
#define STATUS2_BIDE_TWO_TURNS 0x200
// A start value inside the STATUS3_ALWAYS_HITS bits, which are cleared before it is put in.
#define STATUS3_ALWAYS_HITS_START 0x10
#define STATUS3_YAWN_START 0x1000
#define MOVE_EFFECT_RAMPAGE_ON_USER (MOVE_EFFECT_AFFECTS_USER | MOVE_EFFECT_THRASH)
// Sent in place of a damage amount to empty the bar in one go.
#define HP_BAR_DROP_AT_ONCE 0x7FFF
// This and the next value are special operands of Cmd_updatestatusicon; any other operand names a
// single battler.
#define STATUS_ICON_ALL 13
#define STATUS_ICON_ATTACKER_SIDE 4
#define GENDERLESS 0xFF
#define PAIN_SPLIT_TARGET_DMG 0xFFFF
#define STAT_STAGE_LOWEST 0
#define TYPE_SEED_IMMUNE 12
#define MISS_REASON_PROTECTED 1

// A or T past the battlers ends the script instead of indexing a record.
static bool AttackerInRange(void)
{
    if (gBattlerAttacker < MAX_BATTLERS_COUNT)
        return true;
    EndFailedScript("its attacker is above battler 3");
    return false;
}

// The target is looked at only after the attacker has passed, so a script is ended with one
// reason. Callers simply return on false, since the script has already been ended.
static bool AttackerAndTargetInRange(void)
{
    if (!AttackerInRange())
        return false;
    if (gBattlerTarget < MAX_BATTLERS_COUNT)
        return true;
    EndFailedScript("its target is above battler 3");
    return false;
}

static bool IsPresent(u8 battler)
{
    return !(gAbsentBattlerFlags & (1u << battler));
}

// Flips the flank bit of the position and maps it back to a battler. The result means something
// only in a double battle, so callers test BATTLE_TYPE_DOUBLE before they act on it.
static u8 PartnerOf(u8 battler)
{
    return Battler(GetBattlerAtPosition((u8)(GetBattlerPosition(battler) ^ BIT_FLANK)));
}

// Actions count from 0, so with four battlers the last is action 3. Commands that guard against
// later moves fail on it, as no move is left to come.
static bool ActsLast(void)
{
    return gCurrentTurnActionNumber == gBattlersCount - 1;
}

// Changing the battle record does not tell the controller, so the new HP is sent as two bytes.
static void SendHp(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HP_BATTLE, 0, 2, &Mon(battler).hp);
    MarkBattlerForControllerExec(battler);
}

// The health bar of the battler drops to 0 at once; the battler's HP is the
// damage.
static void DropHpBarToZero(u8 battler)
{
    // The HP in the record stays as it is; Cmd_setatkhptozero is the command that clears it.
    gActiveBattler = battler;
    gBattleMoveDamage = Mon(battler).hp;
    BtlController_EmitHealthBarUpdate(BUFFER_A, HP_BAR_DROP_AT_ONCE);
    MarkBattlerForControllerExec(battler);
}

// The slot of the battler's moves that holds move; MAX_CRITTER_MOVES when
// none does.
static u8 SlotOfMove(u8 battler, u16 move)
{
    // Empty slots hold 0, so a search for move 0 may find one. Cmd_tryimprison and
    // Cmd_tryspiteppreduce rule out 0 before they ask.
    u8 slot = 0;
    while (slot < MAX_CRITTER_MOVES && Mon(battler).moves[slot] != move)
        slot++;
    return slot;
}

static Critter *PartyCritterOf(u8 battler)
{
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return &party[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

// Uses the species and personality in the party record, not the battle record.
static u8 GenderOf(u8 battler)
{
    Critter *mon = PartyCritterOf(battler);
    u16 species = (u16)GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(mon, CRITTER_FIELD_PERSONALITY, nullptr);
    return GetGenderFromSpeciesAndPersonality(species, personality);
}

// The fail address of a command of one u32 operand: jumps when failed, else
// advances past it.
static void JumpOrAdvance(const u8 *p, bool failed)
{
    if (failed)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

// Does nothing for battlers out of range, where the script commands would end the script. It only
// raises the marker, and only when the bonded target and the attacker are on opposite sides.
void TrySetDestinyBondToHappen(void)
{
    if (gBattlerAttacker >= MAX_BATTLERS_COUNT || gBattlerTarget >= MAX_BATTLERS_COUNT)
        return;
    if ((Mon(gBattlerTarget).status2 & STATUS2_DESTINY_BOND) &&
        GetBattlerSide(gBattlerAttacker) != GetBattlerSide(gBattlerTarget) && !(gHitMarker & HITMARKER_NO_GRUDGE))
        gHitMarker |= HITMARKER_DESTINYBOND;
}

// One battler with Damp on either side, the attacker included, stops the move before any HP is
// lost. Otherwise the attacker's bar empties and the first other battler present becomes the
// target.
void Cmd_tryexplosion(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    // The count is capped so that the loops cannot run past the battler records.
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    for (u8 b = 0; b < battlers; b++)
    {
        if (Mon(b).ability == ABILITY_DAMP)
        {
            gBattlerTarget = b;
            gLastUsedAbility = ABILITY_DAMP;
            RecordAbilityBattle(b, ABILITY_DAMP);
            JumpLabel(BattleScript_DampStopsExplosion);
            return;
        }
    }
    u8 attacker = gBattlerAttacker;
    DropHpBarToZero(attacker);
    Advance(1);
    u8 target = 0;
    while (target < battlers && (target == attacker || !IsPresent(target)))
        target++;
    // With nobody left to hit, the target becomes gBattlersCount, one past the last battler. With
    // two battlers and attacker 0, the usual result is 1.
    gBattlerTarget = target < battlers ? target : gBattlersCount;
}

// Clears the HP itself and sends it, where Cmd_tryexplosion and Cmd_trymemento only run the bar
// down.
void Cmd_setatkhptozero(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    Mon(gBattlerAttacker).hp = 0;
    SendHp(gBattlerAttacker);
    Advance(1);
}

void Cmd_trymemento(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    const BattleCritter &target = Mon(gBattlerTarget);
    // The move fails only when both stages are already at the bottom. Against a protected target
    // this test is passed over, and the attacker still gives up its HP.
    if (target.statStages[STAT_ATK] == STAT_STAGE_LOWEST && target.statStages[STAT_SPATK] == STAT_STAGE_LOWEST &&
        gBattleCommunication[MISS_TYPE] != MISS_REASON_PROTECTED)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    DropHpBarToZero(gBattlerAttacker);
    Advance(5);
}

// Byte 5 of the command picks the healed battler: 1 means the attacker, anything else the current
// target. Healing is negative damage, so a maximum of 25 gives -12 and a maximum of 1 still gives
// -1.
void Cmd_tryhealhalfhealth(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    // Redirected before the range check, so that the check covers the battler that is really
    // healed.
    if (p[5] == 1)
        gBattlerTarget = gBattlerAttacker;
    if (!AttackerAndTargetInRange())
        return;
    const BattleCritter &mon = Mon(gBattlerTarget);
    gBattleMoveDamage = -(s32)(mon.maxHP / 2);
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = -1;
    if (mon.hp == mon.maxHP)
        JumpTo(PcLe32(p + 1));
    else
        Advance(6);
}

void Cmd_trysetrest(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    BattleCritter &mon = Mon(attacker);
    gBattlerTarget = attacker;
    gActiveBattler = attacker;
    gBattleMoveDamage = -(s32)mon.maxHP;
    // At full HP the command fails with the status untouched, so a battler cannot use it just to
    // cure itself.
    if (mon.hp == mon.maxHP)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // Read before status1 is overwritten, as the message depends on whether there was something to
    // cure.
    gBattleCommunication[MULTISTRING_CHOOSER] = (mon.status1 & STATUS1_REST_CURED) ? 1 : 0;
    mon.status1 = STATUS1_REST_SLEEP;
    SendStatus1(attacker);
    Advance(5);
}

// Both battlers move to the average of their HP. With 100 and 41 the average is 70, so the
// attacker takes 30 and painSplitHp is -29, a gain for the target; the odd point is lost.
void Cmd_painsplitdmgcalc(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    const BattleCritter &attacker = Mon(gBattlerAttacker);
    const BattleCritter &target = Mon(gBattlerTarget);
    if (target.status2 & STATUS2_SUBSTITUTE)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    s32 average = ((s32)attacker.hp + (s32)target.hp) / 2;
    gBattleScripting.painSplitHp = (s32)target.hp - average;
    gBattleMoveDamage = (s32)attacker.hp - average;
    // A marker, not an amount: the target's real change is in painSplitHp.
    gSpecialStatuses[gBattlerTarget].dmg = PAIN_SPLIT_TARGET_DMG;
    Advance(5);
}

// The attacker pays half its maximum HP, at least 1, but nothing when the target is cursed
// already.
void Cmd_cursetarget(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    BattleCritter &target = Mon(gBattlerTarget);
    if (target.status2 & STATUS2_CURSED)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    target.status2 |= STATUS2_CURSED;
    gBattleMoveDamage = Mon(gBattlerAttacker).maxHP / 2;
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = 1;
    Advance(5);
}

void Cmd_setsubstitute(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    BattleCritter &mon = Mon(attacker);
    u32 cost = mon.maxHP < 4 ? 1 : mon.maxHP / 4;
    // Strictly more HP than the cost is needed, so the attacker keeps at least 1. With a maximum
    // of 100 the cost is 25: 25 HP fails and 26 HP leaves 1.
    if (mon.hp > cost)
    {
        gBattleMoveDamage = (s32)cost;
        // Without this marker the cost could be taken from the new substitute, since its status
        // bit is set below.
        gHitMarker |= HITMARKER_IGNORE_SUBSTITUTE;
        gDisableStructs[attacker].substituteHP = (u8)cost;
        // A battler that goes behind a substitute is freed from a wrapping move.
        mon.status2 &= ~STATUS2_WRAPPED;
        mon.status2 |= STATUS2_SUBSTITUTE;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    else
    {
        gBattleMoveDamage = 0;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    Advance(1);
}

// Chooser 0 is success, 1 a miss or a target already seeded, and 2 a target whose type cannot be
// seeded. The earlier tests win, so an immune target that the move missed reports 1.
void Cmd_setseeded(void)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else if (gStatuses3[target] & STATUS3_LEECHSEED)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else if (HasType(target, TYPE_SEED_IMMUNE))
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
    }
    else
    {
        // The seeder's battler number sits in the bits of STATUS3_LEECHSEED_BATTLER. They are
        // cleared first, because or-ing onto an old number would mix the two.
        gStatuses3[target] = (gStatuses3[target] & ~STATUS3_LEECHSEED_BATTLER) | gBattlerAttacker | STATUS3_LEECHSEED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    Advance(1);
}

void Cmd_setbide(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gLockedMoves[attacker] = gCurrentMove;
    // The damage total restarts here, so hits taken before the move do not count.
    gTakenDmg[attacker] = 0;
    Mon(attacker).status2 |= STATUS2_MULTIPLETURNS | STATUS2_BIDE_TWO_TURNS;
    Advance(1);
}

// Sets up the confusion effect on the user only when no STATUS2_LOCK_CONFUSE bits are left, that
// is when the rampage has run out.
void Cmd_confuseifrepeatingattackends(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    if (!(Mon(gBattlerAttacker).status2 & STATUS2_LOCK_CONFUSE))
        gBattleCommunication[MOVE_EFFECT_BYTE] = MOVE_EFFECT_RAMPAGE_ON_USER;
    Advance(1);
}

void Cmd_setfocusenergy(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    BattleCritter &mon = Mon(gBattlerAttacker);
    if (mon.status2 & STATUS2_FOCUS_ENERGY)
    {
        gMoveResultFlags |= MOVE_RESULT_FAILED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else
    {
        mon.status2 |= STATUS2_FOCUS_ENERGY;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    Advance(1);
}

// Using it again restarts the count and replaces the battler whose moves are sure to hit.
void Cmd_setalwayshitflag(void)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    gStatuses3[gBattlerTarget] = (gStatuses3[gBattlerTarget] & ~STATUS3_ALWAYS_HITS) | STATUS3_ALWAYS_HITS_START;
    gDisableStructs[gBattlerTarget].battlerWithSureHit = gBattlerAttacker;
    Advance(1);
}

// The bits a one-byte command sets on the attacker's or the target's
// status2 or status3.
struct ConditionBit
{
    bool onTarget;
    bool status3;
    u32 bit;
};

// Both battlers must be in range even though only one is changed. The bit is set again without
// complaint when it is already there; TrySetConditionBit is the form that can fail.
static void SetConditionBit(const ConditionBit &c)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    u8 battler = c.onTarget ? gBattlerTarget : gBattlerAttacker;
    if (c.status3)
        gStatuses3[battler] |= c.bit;
    else
        Mon(battler).status2 |= c.bit;
    Advance(1);
}

void Cmd_setdestinybond(void)
{
    SetConditionBit({false, false, STATUS2_DESTINY_BOND});
}

void Cmd_setforesight(void)
{
    SetConditionBit({true, false, STATUS2_FORESIGHT});
}

void Cmd_setdefensecurlbit(void)
{
    SetConditionBit({false, false, STATUS2_DEFENSE_CURL});
}

void Cmd_trysetdestinybondtohappen(void)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    TrySetDestinyBondToHappen();
    Advance(1);
}

void Cmd_setminimize(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    // The bit is skipped when the attacker does not obey, but the script goes on either way.
    if (gHitMarker & HITMARKER_OBEYS)
        gStatuses3[gBattlerAttacker] |= STATUS3_MINIMIZED;
    Advance(1);
}

void Cmd_setcharge(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gStatuses3[attacker] |= STATUS3_CHARGED_UP;
    // The timer and its start value are set together, so the full length stays known while the
    // timer runs.
    gDisableStructs[attacker].chargeTimer = 2;
    gDisableStructs[attacker].chargeTimerStartValue = 2;
    Advance(1);
}

// Changes the battle record alone; unlike Cmd_cureifburnedparalysedorpoisoned it sends no status
// to the controller.
void Cmd_removeattackerstatus1(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    Mon(gBattlerAttacker).status1 = 0;
    Advance(1);
}

void Cmd_cureifburnedparalysedorpoisoned(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    BattleCritter &mon = Mon(gBattlerAttacker);
    // Sleep and freeze are outside the mask, so a battler with either of them takes the fail
    // address.
    if (!(mon.status1 & STATUS1_REFRESH_CURED))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    mon.status1 = 0;
    SendStatus1(gBattlerAttacker);
    Advance(5);
}

// A command of one fail address that sets a bit unless it is already set.
static void TrySetConditionBit(const ConditionBit &c)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 battler = c.onTarget ? gBattlerTarget : gBattlerAttacker;
    // A reference to the chosen status word, so the test and the write below work on the same one.
    u32 &status = c.status3 ? gStatuses3[battler] : Mon(battler).status2;
    bool failed = (status & c.bit) != 0;
    if (!failed)
        status |= c.bit;
    JumpOrAdvance(p, failed);
}

void Cmd_settorment(void)
{
    TrySetConditionBit({true, false, STATUS2_TORMENT});
}

void Cmd_trysetroots(void)
{
    TrySetConditionBit({false, true, STATUS3_ROOTED});
}

void Cmd_trysetgrudge(void)
{
    TrySetConditionBit({false, true, STATUS3_GRUDGE});
}

// A running taunt is not extended: any time left on the timer makes the command fail.
void Cmd_settaunt(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    DisableStruct &d = gDisableStructs[gBattlerTarget];
    bool failed = d.tauntTimer != 0;
    if (!failed)
    {
        d.tauntTimer = 2;
        d.tauntTimer2 = 2;
    }
    JumpOrAdvance(p, failed);
}

// Fails on a battler that is already drowsy or has any status1 condition. The yawn bits are then
// known to be 0, so or-ing in the start value sets the count exactly.
void Cmd_setyawn(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    bool failed = (gStatuses3[target] & STATUS3_YAWN) || (Mon(target).status1 & STATUS1_ANY_CONDITION);
    if (!failed)
        gStatuses3[target] |= STATUS3_YAWN_START;
    JumpOrAdvance(p, failed);
}

// An uproar is tested first and jumps without touching the chooser. An ability that prevents sleep
// also records itself and sets the chooser to 2 for the message.
void Cmd_jumpifcantmakeasleep(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    u8 ability = Mon(target).ability;
    if (UproarWakeUpCheck(target))
        JumpTo(PcLe32(p + 1));
    else if (ability == ABILITY_SLEEP_IMMUNE_A || ability == ABILITY_SLEEP_IMMUNE_B)
    {
        gLastUsedAbility = ability;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
        RecordAbilityBattle(target, ability);
        JumpTo(PcLe32(p + 1));
    }
    else
        Advance(5);
}

// Oblivious leads to a script of its own, not to the fail address. The other failures are equal
// genders, a genderless battler on either side, and a target already infatuated.
void Cmd_tryinfatuating(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 attacker = gBattlerAttacker, target = gBattlerTarget;
    if (Mon(target).ability == ABILITY_OBLIVIOUS)
    {
        gLastUsedAbility = ABILITY_OBLIVIOUS;
        RecordAbilityBattle(target, ABILITY_OBLIVIOUS);
        JumpLabel(BattleScript_ObliviousPreventsAttraction);
        return;
    }
    u8 attackerGender = GenderOf(attacker), targetGender = GenderOf(target);
    bool failed = attackerGender == targetGender || (Mon(target).status2 & STATUS2_INFATUATION) ||
                  attackerGender == GENDERLESS || targetGender == GENDERLESS;
    // The bit set depends on the attacker, so the record shows whom the target is infatuated with.
    if (!failed)
        Mon(target).status2 |= STATUS2_INFATUATED_WITH(attacker);
    JumpOrAdvance(p, failed);
}

static void SendStatusIcon(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitStatusIconUpdate(BUFFER_A, Mon(battler).status1, Mon(battler).status2);
    MarkBattlerForControllerExec(battler);
}

// The whole command waits until the controllers are idle, then sends icons for all present
// battlers, for the attacker and its partner, or for one battler.
void Cmd_updatestatusicon(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (p[1] == STATUS_ICON_ALL)
    {
        u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
        for (u8 b = 0; b < battlers; b++)
            if (IsPresent(b))
                SendStatusIcon(b);
    }
    else if (p[1] == STATUS_ICON_ATTACKER_SIDE)
    {
        if (!AttackerInRange())
            return;
        u8 attacker = gBattlerAttacker;
        if (IsPresent(attacker))
            SendStatusIcon(attacker);
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        {
            u8 partner = PartnerOf(attacker);
            if (IsPresent(partner))
                SendStatusIcon(partner);
        }
    }
    else
    {
        u8 battler = GetBattlerForBattleScript(p[1]);
        // The lookup can end the script itself, and its result must not be used then.
        if (gBattleScriptFailed)
            return;
        SendStatusIcon(battler);
    }
    Advance(2);
}

// Moves 19 and 340 take to the air, 91 goes underground, 291 underwater;
// other moves have no such turn.
static u32 SemiInvulnerableBitOf(u16 move)
{
    switch (move)
    {
    case MOVE_ON_AIR_A:
    case MOVE_ON_AIR_B: return STATUS3_ON_AIR;
    case MOVE_UNDERGROUND: return STATUS3_UNDERGROUND;
    case MOVE_UNDERWATER: return STATUS3_UNDERWATER;
    default: return 0;
    }
}

// For a move without such a turn the bit is 0 and nothing changes.
void Cmd_setsemiinvulnerablebit(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    gStatuses3[gBattlerAttacker] |= SemiInvulnerableBitOf(gCurrentMove);
    Advance(1);
}

// Finds the bit from gCurrentMove again, so it undoes Cmd_setsemiinvulnerablebit only while the
// same move is current.
void Cmd_clearsemiinvulnerablebit(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    gStatuses3[gBattlerAttacker] &= ~SemiInvulnerableBitOf(gCurrentMove);
    Advance(1);
}

// Needs a last move that the target still knows with PP left, and no other move disabled. A random
// 0 to 3 plus 2 makes it last 2 to 5 turns.
void Cmd_disablelastusedattack(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    u16 move = gLastMoves[target];
    u8 slot = SlotOfMove(target, move);
    DisableStruct &d = gDisableStructs[target];
    // The slot test comes first because MAX_CRITTER_MOVES is one past the end of the PP array.
    if (slot == MAX_CRITTER_MOVES || d.disabledMove != 0 || Mon(target).pp[slot] == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    d.disabledMove = move;
    u8 turns = (u8)((Random() & 3) + 2);
    d.disableTimer = turns;
    d.disableTimerStartValue = turns;
    Advance(5);
}

// Works like Cmd_disablelastusedattack, but lasts 3 to 6 turns and also keeps the slot, so that
// the move can be found again.
void Cmd_trysetencore(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    u16 move = gLastMoves[target];
    u8 slot = SlotOfMove(target, move);
    DisableStruct &d = gDisableStructs[target];
    // These moves cannot be encored, so they are treated as if the target did not know them.
    if (move == MOVE_METRONOME || move == MOVE_STRUGGLE || move == MOVE_ENCORE_BLOCKED_B)
        slot = MAX_CRITTER_MOVES;
    if (slot == MAX_CRITTER_MOVES || d.encoredMove != 0 || Mon(target).pp[slot] == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    d.encoredMovePos = slot;
    d.encoredMove = move;
    u8 turns = (u8)((Random() & 3) + 3);
    d.encoreTimer = turns;
    d.encoreTimerStartValue = turns;
    Advance(5);
}

// Takes 2 to 5 PP from the target's last move, but never more than it has: with 3 left and a roll
// of 5 it loses 3. A move with 1 PP or less makes the command fail.
void Cmd_tryspiteppreduce(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    BattleCritter &mon = Mon(target);
    u16 move = gLastMoves[target];
    u8 slot = move != 0 && move != MOVE_ID_NONE ? SlotOfMove(target, move) : MAX_CRITTER_MOVES;
    if (slot == MAX_CRITTER_MOVES || mon.pp[slot] <= 1)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 lost = (u8)((Random() & 3) + 2);
    if (lost > mon.pp[slot])
        lost = mon.pp[slot];
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    // The number placeholder is built byte by byte, with the lost PP as its value; B_BUFF_EOS has
    // to close it.
    gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff2[1] = B_TEXTBUF_NUMBER;
    gBattleTextBuff2[2] = 1;
    gBattleTextBuff2[3] = 1;
    gBattleTextBuff2[4] = lost;
    gBattleTextBuff2[5] = B_BUFF_EOS;
    mon.pp[slot] -= lost;
    gActiveBattler = target;
    // The slot of a mimicked move or of a transformed battler does not match the creature's own
    // moves, so its PP must not be sent on.
    if (!(gDisableStructs[target].mimickedMoves & (1u << slot)) && !(mon.status2 & STATUS2_TRANSFORMED))
    {
        BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1, &mon.pp[slot]);
        MarkBattlerForControllerExec(target);
    }
    Advance(5);
    // A battler locked into the move cannot go on with it once the PP is gone.
    if (mon.pp[slot] == 0)
        CancelMultiTurnMoves(target);
}

// Succeeds when an opposing battler knows at least one of the attacker's moves. The flag marks the
// attacker, not the opponents, so a second use fails at once.
void Cmd_tryimprison(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    if (gStatuses3[attacker] & STATUS3_IMPRISONED_OTHERS)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // Runs before the search for shared moves, so this cost applies even when the command then
    // fails.
    PressurePPLoseOnUsingImprison(attacker);
    u8 side = GetBattlerSide(attacker);
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    bool shared = false;
    for (u8 b = 0; b < battlers && !shared; b++)
    {
        if (GetBattlerSide(b) == side)
            continue;
        // Empty slots are skipped, or two battlers with a free slot would seem to share a move.
        for (u16 move : Mon(attacker).moves)
            if (move != 0 && SlotOfMove(b, move) != MAX_CRITTER_MOVES)
                shared = true;
    }
    if (shared)
        gStatuses3[attacker] |= STATUS3_IMPRISONED_OTHERS;
    JumpOrAdvance(p, !shared);
}

void Cmd_setforcedtarget(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    // Kept for the attacker's whole side, so a later use on the same side replaces the earlier
    // one.
    SideTimer &side = gSideTimers[GetBattlerSide(gBattlerAttacker) % NUM_BATTLE_SIDES];
    side.followmeTimer = 1;
    side.followmeTarget = gBattlerAttacker;
    Advance(1);
}

// Fails outside double battles, without a partner present, or when either of the two already has
// the help flag. The target is set to the partner even then.
void Cmd_trysethelpinghand(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    u8 partner = PartnerOf(attacker);
    gBattlerTarget = partner;
    bool ok = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && IsPresent(partner) && !gProtectStructs[attacker].helpingHand &&
              !gProtectStructs[partner].helpingHand;
    if (ok)
        gProtectStructs[partner].helpingHand = 1;
    JumpOrAdvance(p, !ok);
}

// Fails for the last battler to act. The Pressure exemption and the new target are set in either
// case, before the outcome is known.
void Cmd_trysetmagiccoat(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gBattlerTarget = attacker;
    gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
    bool last = ActsLast();
    if (!last)
        gProtectStructs[attacker].bounceMove = 1;
    JumpOrAdvance(p, last);
}

// Same rule as Cmd_trysetmagiccoat, but the target is left alone.
void Cmd_trysetsnatch(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
    bool last = ActsLast();
    if (!last)
        gProtectStructs[attacker].stealMove = 1;
    JumpOrAdvance(p, last);
}

// Puts the battler in gBattleScripting.battler into the move. With attacker and target both 0 and
// battler 1, both become 1; with target 2 only the target becomes 1. The old attacker is kept in
// gEffectBattler and gBattleScripting.battler.
void Cmd_snatchsetbattlers(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = gBattlerAttacker;
    gEffectBattler = attacker;
    if (attacker == gBattlerTarget)
        gBattlerAttacker = gBattlerTarget = gBattleScripting.battler;
    else
        gBattlerTarget = gBattleScripting.battler;
    gBattleScripting.battler = attacker;
    Advance(1);
}

// --- Protection, weather and side conditions ---

#define MOVE_PROTECT_A 182
#define MOVE_PROTECT_B 197
#define MOVE_PROTECT_ENDURE 203
#define MOVE_SOUND_PARTY_HEAL 215
#define MOVE_FUTURE_ATTACK_B 353
#define EFFECT_PROTECT 111
#define EFFECT_ENDURE 116
#define EFFECT_MUD_SPORT 201
#define ABILITY_SAND_IMMUNE_SPEED 8
#define TYPE_ROCK 5
#define TYPE_WATER 11
#define B_WEATHER_RAIN_ANY 0x7
#define B_WEATHER_SANDSTORM_SET 0x8
#define B_WEATHER_SUN_SET 0x20
#define B_WEATHER_HAIL 0x80
#define WEATHER_TURNS 5
#define SIDE_TIMER_TURNS 5
#define SPIKES_MAX_LAYERS 3
#define PERISH_SONG_TURNS 3
#define FUTURE_ATTACK_TURNS 3
#define WISH_TURNS 2
#define BATTLE_TYPE_GHOST_UNVEILED 0x2000
// Battlers in the air are not included, so weather still hurts them.
#define STATUS3_HIDDEN_FROM_WEATHER (STATUS3_UNDERGROUND | STATUS3_UNDERWATER)
#define SIDE_STATUS_SCREENS (SIDE_STATUS_REFLECT | SIDE_STATUS_LIGHTSCREEN)
// Also used as a marker bit that is combined with a type number.
#define WEATHER_BALL_NO_WEATHER 0x80
// One bit for each of the six party slots.
#define PARTY_ALL_SLOTS 0x3F

// The chance of each consecutive protection: the use past the fourth keeps
// the last one.
static const u16 sProtectSuccessRates[] = {0xFFFF, 0x7FFF, 0x3FFF, 0x1FFF};
#define PROTECT_RATES_COUNT (sizeof(sProtectSuccessRates) / sizeof(sProtectSuccessRates[0]))

static u8 SideOf(u8 battler)
{
    return GetBattlerSide(battler) % NUM_BATTLE_SIDES;
}

// The chance starts at certain and halves with each success in a row, down to one in eight.
// Another move in between or a failed try puts it back to certain.
void Cmd_setprotectlike(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    DisableStruct &d = gDisableStructs[attacker];
    u16 last = gLastResultingMoves[attacker];
    if (last != MOVE_PROTECT_A && last != MOVE_PROTECT_B && last != MOVE_PROTECT_ENDURE)
        d.protectUses = 0;
    u16 r = Random();
    // With no earlier use the rate is 0xFFFF, which every roll passes; after one use a roll up to
    // 0x7FFF is needed. The cap keeps longer runs on the last entry.
    u32 rate = sProtectSuccessRates[d.protectUses < PROTECT_RATES_COUNT ? d.protectUses : PROTECT_RATES_COUNT - 1];
    if (!ActsLast() && r <= rate)
    {
        u8 effect = MoveOf(gCurrentMove).effect;
        if (effect == EFFECT_PROTECT)
        {
            gProtectStructs[attacker].protected_ = 1;
            gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        }
        else if (effect == EFFECT_ENDURE)
        {
            gProtectStructs[attacker].endured = 1;
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        }
        // Stops at 255, since wrapping to 0 would make the next use certain again.
        if (d.protectUses != 0xFF)
            d.protectUses++;
    }
    else
    {
        d.protectUses = 0;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
    }
    Advance(1);
}

// A weather move: fails when its weather is present, else replaces the
// weather for five turns.
static void SetWeather(u16 present, u16 weather, u8 chooser)
{
    if (CommandBytes(1) == nullptr)
        return;
    if (gBattleWeather & present)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
    }
    else
    {
        gBattleWeather = weather;
        gBattleCommunication[MULTISTRING_CHOOSER] = chooser;
        gWishFutureKnock.weatherDuration = WEATHER_TURNS;
    }
    Advance(1);
}

void Cmd_setrain(void)
{
    SetWeather(B_WEATHER_RAIN_ANY, B_WEATHER_RAIN_TEMPORARY, 0);
}

void Cmd_setsandstorm(void)
{
    SetWeather(B_WEATHER_SANDSTORM, B_WEATHER_SANDSTORM_SET, 3);
}

void Cmd_setsunny(void)
{
    SetWeather(B_WEATHER_SUN, B_WEATHER_SUN_SET, 4);
}

void Cmd_sethail(void)
{
    SetWeather(B_WEATHER_HAIL, B_WEATHER_HAIL, 5);
}

// A sixteenth of the maximum HP, but at least 1: 160 gives 10 and 15 gives 1.
static s32 WeatherDamageOf(const BattleCritter &mon)
{
    s32 damage = mon.maxHP / 16;
    return damage == 0 ? 1 : damage;
}

// Works out the damage for the battler in gBattlerAttacker. Only sandstorm and hail are handled
// below, so under another active weather gBattleMoveDamage keeps its earlier value.
void Cmd_weatherdamage(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    const BattleCritter &mon = Mon(attacker);
    // An opponent in a ghost battle takes no weather damage until the unveiled bit is set as well.
    bool hiddenGhost = (gBattleTypeFlags & (BATTLE_TYPE_GHOST | BATTLE_TYPE_GHOST_UNVEILED)) == BATTLE_TYPE_GHOST &&
                       GetBattlerSide(attacker) == B_SIDE_OPPONENT;
    if (hiddenGhost || !WeatherHasEffect() || !IsPresent(attacker))
        gBattleMoveDamage = 0;
    else if (gBattleWeather & B_WEATHER_SANDSTORM)
    {
        if (HasType(attacker, TYPE_GROUND) || HasType(attacker, TYPE_ROCK) || HasType(attacker, TYPE_STEEL) ||
            mon.ability == ABILITY_SAND_IMMUNE_SPEED || (gStatuses3[attacker] & STATUS3_HIDDEN_FROM_WEATHER))
            gBattleMoveDamage = 0;
        else
            gBattleMoveDamage = WeatherDamageOf(mon);
    }
    else if (gBattleWeather & B_WEATHER_HAIL)
    {
        if (HasType(attacker, TYPE_ICE) || (gStatuses3[attacker] & STATUS3_HIDDEN_FROM_WEATHER))
            gBattleMoveDamage = 0;
        else
            gBattleMoveDamage = WeatherDamageOf(mon);
    }
    Advance(1);
}

// The chooser of a screen: the second one when two living battlers share
// the side in a double battle.
static u8 ScreenChooser(u8 single)
{
    bool both = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && CountAliveCrittersInBattle(1) == 2;
    return (u8)(single + both);
}

static void ScreenOrGuardFailed(void)
{
    gMoveResultFlags |= MOVE_RESULT_MISSED;
    gBattleCommunication[MULTISTRING_CHOOSER] = 0;
}

// Reflect and light screen: a screen on the attacker's side for five turns,
// failing when it stands already.
static void SetScreen(u32 status, u8 SideTimer::*timer, u8 SideTimer::*battlerId, u8 chooserBase)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker);
    if (gSideStatuses[side] & status)
        ScreenOrGuardFailed();
    else
    {
        gSideStatuses[side] |= status;
        gSideTimers[side].*timer = SIDE_TIMER_TURNS;
        gSideTimers[side].*battlerId = gBattlerAttacker;
        gBattleCommunication[MULTISTRING_CHOOSER] = ScreenChooser(chooserBase);
    }
    Advance(1);
}

void Cmd_setreflect(void)
{
    SetScreen(SIDE_STATUS_REFLECT, &SideTimer::reflectTimer, &SideTimer::reflectBattlerId, 1);
}

void Cmd_setlightscreen(void)
{
    SetScreen(SIDE_STATUS_LIGHTSCREEN, &SideTimer::lightscreenTimer, &SideTimer::lightscreenBattlerId, 3);
}

void Cmd_setmist(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker);
    // Mist goes by its timer where the screens go by the status bit, and it fails with
    // MOVE_RESULT_FAILED and chooser 1.
    if (gSideTimers[side].mistTimer != 0)
    {
        gMoveResultFlags |= MOVE_RESULT_FAILED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else
    {
        gSideTimers[side].mistTimer = SIDE_TIMER_TURNS;
        gSideTimers[side].mistBattlerId = gBattlerAttacker;
        gSideStatuses[side] |= SIDE_STATUS_MIST;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    Advance(1);
}

void Cmd_setsafeguard(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker);
    if (gSideStatuses[side] & SIDE_STATUS_SAFEGUARD)
        ScreenOrGuardFailed();
    else
    {
        gSideStatuses[side] |= SIDE_STATUS_SAFEGUARD;
        gSideTimers[side].safeguardTimer = SIDE_TIMER_TURNS;
        gSideTimers[side].safeguardBattlerId = gBattlerAttacker;
        gBattleCommunication[MULTISTRING_CHOOSER] = 5;
    }
    Advance(1);
}

// The layers lie on the side opposite the attacker. Three uses raise the count to 3, and a fourth
// jumps to the fail address and exempts the attacker from Pressure.
void Cmd_trysetspikes(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker) ^ BIT_SIDE;
    if (gSideTimers[side].spikesAmount >= SPIKES_MAX_LAYERS)
    {
        gSpecialStatuses[gBattlerAttacker].ppNotAffectedByPressure = 1;
        JumpTo(PcLe32(p + 1));
        return;
    }
    gSideStatuses[side] |= SIDE_STATUS_SPIKES;
    gSideTimers[side].spikesAmount++;
    Advance(5);
}

// Clears both screens from the side opposite the attacker, even when only one of them stands.
void Cmd_removelightscreenreflect(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker) ^ BIT_SIDE;
    SideTimer &timers = gSideTimers[side];
    u8 removed = timers.reflectTimer != 0 || timers.lightscreenTimer != 0;
    if (removed)
    {
        gSideStatuses[side] &= ~SIDE_STATUS_SCREENS;
        timers.reflectTimer = 0;
        timers.lightscreenTimer = 0;
    }
    // The script's animation reads 1 here when a screen was broken and 0 when there was none.
    gBattleScripting.animTurn = removed;
    gBattleScripting.animTargetsHit = removed;
    Advance(1);
}

// Frees the attacker of one condition a run, coming back to this command
// until none is left.
void Cmd_rapidspinfree(void)
{
    // A push with offset 0 returns to this same command. Each branch must therefore clear its
    // condition before it pushes, or the script would never get past it.
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    BattleCritter &mon = Mon(attacker);
    u8 side = SideOf(attacker);
    if ((mon.status2 & STATUS2_WRAPPED) && gBattleStruct != nullptr)
    {
        // Saved before gBattlerTarget is changed to the battler that did the wrapping.
        gBattleScripting.battler = gBattlerTarget;
        mon.status2 &= ~STATUS2_WRAPPED;
        gBattlerTarget = gBattleStruct->wrappedBy[attacker];
        // The move number is stored as two bytes, low byte first: 0x53 and 0x01 give 0x153.
        u16 move = (u16)(gBattleStruct->wrappedMove[attacker * 2] | gBattleStruct->wrappedMove[attacker * 2 + 1] << 8);
        BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
        PushAndJumpLabel(0, BattleScript_WrapFree);
    }
    else if (gStatuses3[attacker] & STATUS3_LEECHSEED)
    {
        gStatuses3[attacker] &= ~(STATUS3_LEECHSEED | STATUS3_LEECHSEED_BATTLER);
        PushAndJumpLabel(0, BattleScript_LeechSeedFree);
    }
    else if (gSideStatuses[side] & SIDE_STATUS_SPIKES)
    {
        // The attacker's own side is cleared here, the side an opponent's Cmd_trysetspikes fills.
        gSideStatuses[side] &= ~SIDE_STATUS_SPIKES;
        gSideTimers[side].spikesAmount = 0;
        PushAndJumpLabel(0, BattleScript_SpikesFree);
    }
    else
        Advance(1);
}

// Affects every battler, the attacker too. It fails only when all are already counting down or
// have Soundproof; a count that is running is not restarted.
void Cmd_trysetperishsong(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    u8 counted = 0;
    for (u8 b = 0; b < battlers; b++)
    {
        if ((gStatuses3[b] & STATUS3_PERISH_SONG) || Mon(b).ability == ABILITY_SOUNDPROOF)
            counted++;
        else
        {
            gStatuses3[b] |= STATUS3_PERISH_SONG;
            gDisableStructs[b].perishSongTimer = PERISH_SONG_TURNS;
            gDisableStructs[b].perishSongTimerStartValue = PERISH_SONG_TURNS;
        }
    }
    PressurePPLoseOnUsingPerishSong(gBattlerAttacker);
    JumpOrAdvance(p, counted == battlers);
}

// The damage is worked out now and stored for the later hit, so changes to either battler in
// between do not alter it. A target can have only one such attack waiting.
void Cmd_trysetfutureattack(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 attacker = gBattlerAttacker, target = gBattlerTarget;
    if (gWishFutureKnock.futureSightCounter[target] != 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gWishFutureKnock.futureSightCounter[target] = FUTURE_ATTACK_TURNS;
    gWishFutureKnock.futureSightAttacker[target] = attacker;
    gWishFutureKnock.futureSightMove[target] = gCurrentMove;
    s32 damage = CalculateBaseDamage(&Mon(attacker), &Mon(target), gCurrentMove, gSideStatuses[SideOf(target)], 0, 0,
                                     attacker, target);
    // Helping hand adds half: 101 becomes 151.
    if (gProtectStructs[attacker].helpingHand)
        damage = damage * 15 / 10;
    gWishFutureKnock.futureSightDmg[target] = damage;
    gBattleCommunication[MULTISTRING_CHOOSER] = gCurrentMove == MOVE_FUTURE_ATTACK_B ? 1 : 0;
    Advance(5);
}

// Byte 1 picks the mode and the fail address follows at byte 2. Mode 0 makes the wish for the
// attacker and fails while one is pending; mode 1 heals the target and fails at full HP.
void Cmd_trywish(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 attacker = gBattlerAttacker, target = gBattlerTarget;
    switch (p[1])
    {
    case 0:
        if (gWishFutureKnock.wishCounter[attacker] != 0)
        {
            JumpTo(PcLe32(p + 2));
            return;
        }
        gWishFutureKnock.wishCounter[attacker] = WISH_TURNS;
        // The party slot is kept so that mode 1 can name the wisher even if another creature
        // stands there by then.
        gWishFutureKnock.wishCritterId[attacker] = gBattlerPartyIndexes[attacker];
        Advance(6);
        return;
    case 1:
    {
        const BattleCritter &mon = Mon(target);
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_TEXTBUF_NICK_WITH_PREFIX;
        gBattleTextBuff1[2] = target;
        gBattleTextBuff1[3] = gWishFutureKnock.wishCritterId[target];
        gBattleTextBuff1[4] = B_BUFF_EOS;
        // Half the maximum HP of the battler healed, not of the one that wished, and at least 1.
        gBattleMoveDamage = -(s32)(mon.maxHP / 2 != 0 ? mon.maxHP / 2 : 1);
        if (mon.hp == mon.maxHP)
            JumpTo(PcLe32(p + 2));
        else
            Advance(6);
        return;
    }
    default:
        EndFailedScript("its wish mode is neither 0 nor 1");
        return;
    }
}

// Status1 and the nightmare cleared.
static void CureBattler(u8 battler)
{
    Mon(battler).status2 &= ~STATUS2_NIGHTMARE;
    Mon(battler).status1 = 0;
}

// Collects the party slots to cure as bits, so slots 0 and 2 give 0x05, and sends them in one
// message. MOVE_SOUND_PARTY_HEAL passes over Soundproof creatures; any other move cures all six
// slots.
void Cmd_healpartystatus(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    u8 partner = PartnerOf(attacker);
    bool partnerHere = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && IsPresent(partner);
    u32 zeroStatus = 0;
    u8 toHeal = 0;
    if (gCurrentMove == MOVE_SOUND_PARTY_HEAL)
    {
        // Bit 0 is added when the attacker's Soundproof blocks the cure and bit 1 when the
        // partner's does, so 3 means both.
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        if (Mon(attacker).ability != ABILITY_SOUNDPROOF)
            CureBattler(attacker);
        else
        {
            RecordAbilityBattle(attacker, ABILITY_SOUNDPROOF);
            gBattleCommunication[MULTISTRING_CHOOSER] |= 1;
        }
        gBattleScripting.battler = gActiveBattler = partner;
        if (partnerHere)
        {
            if (Mon(partner).ability != ABILITY_SOUNDPROOF)
                CureBattler(partner);
            else
            {
                RecordAbilityBattle(partner, ABILITY_SOUNDPROOF);
                gBattleCommunication[MULTISTRING_CHOOSER] |= 2;
            }
        }
        Critter *party = GetBattlerSide(attacker) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            u16 species = (u16)GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
            u8 abilityNum = (u8)GetCritterData3(&party[slot], CRITTER_FIELD_ABILITY_NUM, nullptr);
            if (species == 0 || species == SPECIES_EGG)
                continue;
            u8 ability;
            // For creatures in battle the ability comes from the battle record, which may differ
            // from the one their species gives.
            if (gBattlerPartyIndexes[attacker] == slot)
                ability = Mon(attacker).ability;
            else if (partnerHere && gBattlerPartyIndexes[partner] == slot)
                ability = Mon(partner).ability;
            else
                ability = GetAbilityBySpecies(species, abilityNum);
            if (ability != ABILITY_SOUNDPROOF)
                toHeal |= (u8)(1u << slot);
        }
    }
    else
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 4;
        toHeal = PARTY_ALL_SLOTS;
        CureBattler(attacker);
        if (partnerHere)
            CureBattler(partner);
    }
    if (toHeal != 0)
    {
        gActiveBattler = attacker;
        BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, toHeal, 4, &zeroStatus);
        MarkBattlerForControllerExec(attacker);
    }
    Advance(1);
}

void Cmd_recoverbasedonsunlight(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    gBattlerTarget = gBattlerAttacker;
    const BattleCritter &mon = Mon(gBattlerAttacker);
    if (mon.hp == mon.maxHP)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    s32 heal;
    // Without effective weather half is healed, in sun two thirds, and in other weather a quarter:
    // a maximum of 90 gives 45, 60 or 22.
    if (gBattleWeather == 0 || !WeatherHasEffect())
        heal = mon.maxHP / 2;
    else if (gBattleWeather & B_WEATHER_SUN)
        heal = mon.maxHP * 20 / 30;
    else
        heal = mon.maxHP / 4;
    // Healing is negative damage, and a result of 0 still restores 1 HP.
    gBattleMoveDamage = heal == 0 ? -1 : -heal;
    Advance(5);
}

void Cmd_setweatherballtype(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    // When the weather has no effect, the type and the multiplier are left as they were.
    if (WeatherHasEffect() && gBattleStruct != nullptr)
    {
        u8 type = WEATHER_BALL_NO_WEATHER;
        if ((gBattleWeather & 0xFF) != 0)
        {
            // Damage is doubled only when some weather is present; clear skies store the bare
            // marker with no type.
            gBattleScripting.dmgMultiplier = 2;
            if (gBattleWeather & B_WEATHER_RAIN_ANY)
                type = WEATHER_BALL_NO_WEATHER | TYPE_WATER;
            else if (gBattleWeather & B_WEATHER_SANDSTORM)
                type = WEATHER_BALL_NO_WEATHER | TYPE_ROCK;
            else if (gBattleWeather & B_WEATHER_SUN)
                type = WEATHER_BALL_NO_WEATHER | TYPE_FIRE;
            else if (gBattleWeather & B_WEATHER_HAIL)
                type = WEATHER_BALL_NO_WEATHER | TYPE_ICE;
        }
        gBattleStruct->dynamicMoveType = type;
    }
    Advance(1);
}

// Both moves share this command: effect 201 sets the mud bit, and any other effect counts as the
// water one. Each bit blocks only its own repeat, so a battler can have both.
void Cmd_settypebasedhalvers(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    bool mud = MoveOf(gCurrentMove).effect == EFFECT_MUD_SPORT;
    u32 bit = mud ? STATUS3_MUDSPORT : STATUS3_WATERSPORT;
    bool failed = (gStatuses3[attacker] & bit) != 0;
    if (!failed)
    {
        gStatuses3[attacker] |= bit;
        gBattleCommunication[MULTISTRING_CHOOSER] = mud ? 0 : 1;
    }
    JumpOrAdvance(p, failed);
}
