// The battle script's damage calculators: the moves whose damage or power
// follows their own rules.
#include "battle_script_commands_internal.h"

#include "battle_scene/battle_interface.h"
#include "critter/critter_traits.h"
#include "item/money.h"
#include "overworld/overworld.h"

// --- Damage calculators ---

#define ABILITY_STURDY 5
#define EFFECT_RETURN 121
#define MOVE_PURSUIT 228
#define DAMAGE_MODE_NEGATE 0
#define DAMAGE_MODE_HALVE 1
#define DAMAGE_MODE_DOUBLE 2
#define FLAIL_HP_SCALE 48
#define ROLLOUT_HITS 5
#define FURY_CUTTER_MAX 5
#define WEIGHT_TABLE_END 0xFFFF
#define WEIGHT_NO_LIMIT_POWER 120
#define CRITTERDEX_WEIGHT 1
// Real slots lie below MAX_BATTLERS_COUNT, so this value can't be mistaken for one.
#define ACTION_SLOT_NONE 0xFF

PC_ASSET_DATA(u8, sFlailHpScaleToPowerTable, FLAIL_TABLE_SIZE);
PC_ASSET_DATA(u16, sWeightToDamageTable, WEIGHT_TABLE_SIZE);

// All fields are zero, so a lookup through SpeciesInfoOf with a bad id yields base stats of 0.
// Cmd_trydobeatup guards its division against that.
static const SpeciesInfo sNoSpeciesInfo = {};

// A species id read from a record: one past the table is no species.
static const SpeciesInfo &SpeciesInfoOf(u16 species)
{
    return species < NUM_SPECIES_INFO ? gSpeciesInfo[species] : sNoSpeciesInfo;
}

// Replaces exactly 0, the result of halving 1 for example. A negative value passes through
// unchanged.
static s32 AtLeastOne(s32 value)
{
    return value == 0 ? 1 : value;
}

// The byte after the opcode picks the mode. A value outside the three modes leaves the damage
// alone, yet the script still moves on by two bytes.
void Cmd_manipulatedamage(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    switch (p[1])
    {
    case DAMAGE_MODE_NEGATE:
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, -1, 1);
        break;
    case DAMAGE_MODE_HALVE:
    {
        // The result is capped at half of the target's maximum HP, whatever HP it has left: damage
        // 300 against a maximum of 200 becomes 150, then 100.
        gBattleMoveDamage = AtLeastOne(gBattleMoveDamage / 2);
        s32 half = Mon(gBattlerTarget).maxHP / 2;
        if (half < gBattleMoveDamage)
            gBattleMoveDamage = half;
        break;
    }
    case DAMAGE_MODE_DOUBLE:
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 2, 1);
        break;
    }
    Advance(2);
}

void Cmd_negativedamage(void)
{
    // The sign is turned because negative damage stands for healing. If 1 HP was dealt, the half
    // is 0 and becomes -1; AtLeastOne would give 1 here, which has the wrong sign.
    gBattleMoveDamage = -(gHpDealt / 2);
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = -1;
    Advance(1);
}

// A count of 0 draws 2 or 3 from the first number when its bit 1 is clear,
// else 2 to 5 from a second.
void Cmd_setmultihitcounter(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (p[1] != 0)
        gMultiHitCounter = p[1];
    else
    {
        // With evenly spread bits, 2 and 3 come up 3 times in 8 each, 4 and 5 once in 8 each. The
        // second number is drawn only when bit 1 is set, so the calls to Random vary and the order
        // of this expression affects later draws.
        u16 r = Random();
        gMultiHitCounter = (r & 2) == 0 ? (u8)((r & 3) + 2) : (u8)((Random() & 3) + 2);
    }
    Advance(2);
}

void Cmd_initmultihitstring(void)
{
    // The same six-byte number entry that Cmd_magnitudedamagecalculation builds. Byte 4 is the
    // number itself, here a hit count starting at 0.
    u8 *s = gBattleScripting.multihitString;
    s[0] = B_BUFF_PLACEHOLDER_BEGIN;
    s[1] = B_TEXTBUF_NUMBER;
    s[2] = 1;
    s[3] = 1;
    s[4] = 0;
    s[5] = B_BUFF_EOS;
    Advance(1);
}

void Cmd_givepaydaymoney(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    // Link battles pay nothing, and with nothing collected the message is skipped too.
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) || gPaydayMoney == 0)
    {
        Advance(1);
        return;
    }
    // The multiplied amount goes both to the player's money and to the text: 50 with a multiplier
    // of 2 pays and prints 100.
    u32 multiplier = gBattleStruct != nullptr ? gBattleStruct->moneyMultiplier : 1;
    u32 amount = gPaydayMoney * multiplier;
    AddMoney(&gSaveBlock1Ptr->money, amount);
    PutNumberEntry(gBattleTextBuff1, 2, 5, amount);
    PushAndJumpLabel(1, BattleScript_PrintPayDayMoneyString);
}

// Bytes 1 to 4 hold the address to jump to on a miss. The steps run in a fixed order: hold effect
// draw, ability, hit test, then damage. A Sturdy target leaves through its own script instead of
// the miss address.
void Cmd_tryKO(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    const BattleCritter &atk = Mon(attacker);
    const BattleCritter &def = Mon(target);
    u8 holdEffect = GetBattlerHoldEffect(target);
    u8 param = GetBattlerHoldEffectParam(target);
    gPotentialItemEffectBattler = target;
    // Random is called only for a holder of this effect. A param of 10 succeeds on draws 0 to 9.
    // The flag is set before the hit is decided and is read further down, where the damage is
    // fixed.
    if (holdEffect == HOLD_EFFECT_FOCUS_BAND && Random() % 100 < param)
    {
        RecordItemEffectBattle(target, HOLD_EFFECT_FOCUS_BAND);
        gSpecialStatuses[target].focusBanded = 1;
    }
    if (def.ability == ABILITY_STURDY)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gLastUsedAbility = ABILITY_STURDY;
        JumpLabel(BattleScript_SturdyPreventsOHKO);
        RecordAbilityBattle(target, ABILITY_STURDY);
        return;
    }
    bool hits;
    if ((gStatuses3[target] & STATUS3_ALWAYS_HITS) && gDisableStructs[target].battlerWithSureHit == attacker &&
        def.level <= atk.level)
        hits = true;
    else
    {
        // Accuracy 30 at level 50 against level 40 gives 40, which beats draws 0 to 38, so 39
        // percent. The level test is still needed, since a lower-level attacker could have a
        // positive chance. The draw comes first, so a number is used up even when the levels rule
        // out a hit.
        s32 chance = (s32)MoveOf(gCurrentMove).accuracy + atk.level - def.level;
        hits = chance > (s32)(Random() % 100) + 1 && def.level <= atk.level;
    }
    if (!hits)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        // Picks the message: 1 when the target's level is the reason, 0 for an ordinary miss.
        gBattleCommunication[MULTISTRING_CHOOSER] = def.level > atk.level ? 1 : 0;
        JumpTo(PcLe32(p + 1));
        return;
    }
    gBattleMoveDamage = def.hp;
    // Either survival leaves the target 1 HP: 80 HP takes 79. Enduring is tested first, so the
    // held item gets no credit when both apply.
    if (gProtectStructs[target].endured)
    {
        gBattleMoveDamage--;
        gMoveResultFlags |= MOVE_RESULT_FOE_ENDURED;
    }
    else if (gSpecialStatuses[target].focusBanded)
    {
        gBattleMoveDamage--;
        gMoveResultFlags |= MOVE_RESULT_FOE_HUNG_ON;
        gLastUsedItem = def.item;
    }
    else
        gMoveResultFlags |= MOVE_RESULT_ONE_HIT_KO;
    Advance(5);
}

void Cmd_damagetohalftargethp(void)
{
    // Half of the current HP, not of the maximum. A target with 1 HP still takes 1.
    gBattleMoveDamage = AtLeastOne(Mon(gBattlerTarget).hp / 2);
    Advance(1);
}

void Cmd_dmgtolevel(void)
{
    gBattleMoveDamage = Mon(gBattlerAttacker).level;
    Advance(1);
}

// 50 to 150 percent of the level in steps of 10: draws until the low four
// bits are at most 10.
void Cmd_psywavedamageeffect(void)
{
    s32 r;
    // Values 11 to 15 are drawn again rather than folded back, which keeps the eleven steps
    // equally likely.
    while ((r = Random() & 0xF) > 10)
        ;
    // At level 50, r = 0 gives 25 and r = 10 gives 75. Fractions are dropped.
    gBattleMoveDamage = Mon(gBattlerAttacker).level * (r * 10 + 50) / 100;
    Advance(1);
}

// Twice the damage the attacker last took from a foe that still stands, on
// that foe (or on the follow-me target of its side).
static void ReturnDamage(u32 taken, u8 source)
{
    // This helper reads the operand and moves the script for both of its callers, so they must not
    // advance or jump themselves.
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    // A source outside the battlers is no source.
    if (taken != 0 && source < MAX_BATTLERS_COUNT && GetBattlerSide(attacker) != GetBattlerSide(source) &&
        Mon(source).hp != 0)
    {
        // Doubling anything above 0x3FFFFFFF would not fit a signed 32-bit value, so it is held at
        // the largest one.
        gBattleMoveDamage = (s32)(taken > 0x3FFFFFFF ? 0x7FFFFFFF : taken * 2);
        const SideTimer &timer = gSideTimers[GetBattlerSide(source) % NUM_BATTLE_SIDES];
        if (timer.followmeTimer != 0 && timer.followmeTarget < MAX_BATTLERS_COUNT && Mon(timer.followmeTarget).hp != 0)
            gBattlerTarget = timer.followmeTarget;
        else
            gBattlerTarget = source;
        Advance(5);
        return;
    }
    gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
    JumpTo(PcLe32(p + 1));
}

void Cmd_counterdamagecalculator(void)
{
    const ProtectStruct &ps = gProtectStructs[Attacker()];
    ReturnDamage(ps.physicalDmg, ps.physicalBattlerId);
}

void Cmd_mirrorcoatdamagecalculator(void)
{
    const ProtectStruct &ps = gProtectStructs[Attacker()];
    ReturnDamage(ps.specialDmg, ps.specialBattlerId);
}

// The first pair whose threshold the attacker's HP in 48ths does not pass;
// past the table's end its last pair.
void Cmd_remaininghptopower(void)
{
    const BattleCritter &mon = Mon(gBattlerAttacker);
    u8 fraction = GetScaledHPFraction((s16)mon.hp, (s16)mon.maxHP, FLAIL_HP_SCALE);
    // The index steps over threshold and power pairs. Stopping while i + 2 is still inside the
    // table keeps the read of i + 1 in bounds on the last pair.
    u32 i = 0;
    while (i + 2 < FLAIL_TABLE_SIZE && fraction > sFlailHpScaleToPowerTable[i])
        i += 2;
    gDynamicBasePower = sFlailHpScaleToPowerTable[i + 1];
    Advance(1);
}

void Cmd_rolloutdamagecalculation(void)
{
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    DisableStruct &ds = gDisableStructs[attacker];
    // A miss ends the lock at once, so the next use starts again from the base power.
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        CancelMultiTurnMoves(attacker);
        JumpLabel(BattleScript_MoveMissedPause);
        return;
    }
    // Only the first hit sets the timer. Later turns find the status bit already set and keep
    // counting down.
    if (!(mon.status2 & STATUS2_MULTIPLETURNS))
    {
        ds.rolloutTimer = ROLLOUT_HITS;
        ds.rolloutTimerStartValue = ROLLOUT_HITS;
        mon.status2 |= STATUS2_MULTIPLETURNS;
        gLockedMoves[attacker] = gCurrentMove;
    }
    // The mask keeps the timer to four bits, so a timer of 0 wraps to 15 instead of going
    // negative.
    u8 timer = (u8)((ds.rolloutTimer - 1) & 0xF);
    ds.rolloutTimer = timer;
    if (timer == 0)
        mon.status2 &= ~STATUS2_MULTIPLETURNS;
    // Hit n (timer 5 - n) doubles n - 1 times; a timer another lock left
    // above that doubles nothing.
    u32 doublings = timer < ROLLOUT_HITS ? ROLLOUT_HITS - 1 - timer : 0;
    // A power of 30 runs 30, 60, 120, 240, 480 over the five hits, and Defense Curl doubles each
    // of them.
    u32 power = MoveOf(gCurrentMove).power;
    power <<= doublings;
    if (mon.status2 & STATUS2_DEFENSE_CURL)
        power *= 2;
    gDynamicBasePower = (u16)power;
    Advance(1);
}

void Cmd_furycuttercalc(void)
{
    // A reference, so the reset and the increment below change the stored counter.
    u8 &counter = gDisableStructs[Attacker()].furyCutterCounter;
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        counter = 0;
        JumpLabel(BattleScript_MoveMissedPause);
        return;
    }
    if (counter < FURY_CUTTER_MAX)
        counter++;
    // The counter is at least 1 here, so the shift is 0 to 4: a power of 10 gives 10, 20, 40, 80,
    // then stays at 160.
    u32 doublings = (counter > FURY_CUTTER_MAX ? FURY_CUTTER_MAX : counter) - 1;
    gDynamicBasePower = (u16)(MoveOf(gCurrentMove).power << doublings);
    Advance(1);
}

void Cmd_friendshiptodamagecalculation(void)
{
    u32 friendship = Mon(gBattlerAttacker).friendship;
    // The two formulas mirror each other. Friendship 255 gives 102 for Return, and 0 gives 102 for
    // the other effect; friendship 100 gives 40 and 62.
    if (MoveOf(gCurrentMove).effect == EFFECT_RETURN)
        gDynamicBasePower = (u16)(10 * friendship / 25);
    else
        gDynamicBasePower = (u16)(10 * (255 - friendship) / 25);
    Advance(1);
}

void Cmd_presentdamagecalculation(void)
{
    // Out of 256 draws, 102 give power 40, 76 give 80, 26 give 120, and the remaining 52 heal the
    // target.
    u32 r = Random() & 0xFF;
    if (r <= 203)
    {
        gDynamicBasePower = r <= 101 ? 40 : r <= 177 ? 80 : 120;
        JumpLabel(BattleScript_HitFromCritCalc);
        return;
    }
    const BattleCritter &mon = Mon(gBattlerTarget);
    // A quarter of the maximum HP as negative damage, at least 1 point: a maximum of 200 gives
    // -50.
    gBattleMoveDamage = -AtLeastOne(mon.maxHP / 4);
    if (mon.hp == mon.maxHP)
        JumpLabel(BattleScript_AlreadyAtFullHp);
    else
    {
        gMoveResultFlags &= ~MOVE_RESULT_DOESNT_AFFECT_FOE;
        JumpLabel(BattleScript_PresentHealTarget);
    }
}

// Percent bands of the draw with their power and magnitude.
static const u8 sMagnitudeBands[][3] = {
    {5, 10, 4}, {15, 30, 5}, {35, 50, 6}, {65, 70, 7}, {85, 90, 8}, {95, 110, 9}, {100, 150, 10},
};

void Cmd_magnitudedamagecalculation(void)
{
    u32 r = Random() % 100;
    u32 band = 0;
    // The first column holds exclusive upper bounds. A draw of 35 passes the bound 35 and lands in
    // the next band, power 70 and magnitude 7. The last bound is 100 and the draw at most 99, so
    // the loop ends inside the table.
    while (r >= sMagnitudeBands[band][0])
        band++;
    gDynamicBasePower = sMagnitudeBands[band][1];
    u8 magnitude = sMagnitudeBands[band][2];
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_NUMBER;
    gBattleTextBuff1[2] = 1;
    gBattleTextBuff1[3] = 2;
    gBattleTextBuff1[4] = magnitude;
    gBattleTextBuff1[5] = B_BUFF_EOS;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    // The global itself is the loop counter, so the break leaves it on the first battler present
    // other than the user.
    for (gBattlerTarget = 0; gBattlerTarget < count; gBattlerTarget++)
        if (gBattlerTarget != gBattlerAttacker && !(gAbsentBattlerFlags & (1u << gBattlerTarget)))
            break;
    Advance(1);
}

// The turn-order slot of a battler's action, ACTION_SLOT_NONE when it has
// none.
static u8 TurnOrderSlot(u8 battler)
{
    u8 slot = GetBattlerTurnOrderNum(battler);
    return slot < MAX_BATTLERS_COUNT ? slot : ACTION_SLOT_NONE;
}

// Marks the battler's queued action as done, so that the move it makes early is not made again
// when its turn comes.
static void FinishActionOf(u8 battler)
{
    u8 slot = TurnOrderSlot(battler);
    if (slot != ACTION_SLOT_NONE)
        gActionsByTurnOrder[slot] = B_ACTION_TRY_FINISH;
}

// While the attacker switches out: the foe facing it (gMultiHitCounter 1) or
// the other foe uses its chosen interception on it now.
void Cmd_jumpifnopursuitswitchdmg(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    bool playerSide = GetBattlerSide(attacker) == B_SIDE_PLAYER;
    u8 position = gMultiHitCounter == 1 ? (playerSide ? B_POSITION_OPPONENT_LEFT : B_POSITION_PLAYER_LEFT)
                                        : (playerSide ? B_POSITION_OPPONENT_RIGHT : B_POSITION_PLAYER_RIGHT);
    u8 foe = GetBattlerAtPosition(position);
    gBattlerTarget = foe;
    // No battler stands there: nothing intercepts.
    if (foe >= MAX_BATTLERS_COUNT || gBattleStruct == nullptr)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // The foe must have chosen Pursuit against this very battler and be able to act: not asleep,
    // frozen or loafing.
    if (gChosenActionByBattler[foe] == B_ACTION_USE_MOVE && gBattleStruct->moveTarget[foe] == gBattlerAttacker &&
        !(Mon(foe).status1 & (STATUS1_SLEEP | STATUS1_FREEZE)) && Mon(attacker).hp != 0 &&
        !gDisableStructs[foe].truantCounter && gChosenMoveByBattler[foe] == MOVE_PURSUIT)
    {
        FinishActionOf(foe);
        gCurrentMove = MOVE_PURSUIT;
        // The move slot must follow the foe's choice as well, because the current move now belongs
        // to it and not to the battler switching out.
        gCurrMovePos = gChosenMovePos = gBattleStruct->chosenMovePositions[foe];
        gHitMarker &= ~HITMARKER_ATTACKSTRING_PRINTED;
        gBattleScripting.animTurn = 1;
        Advance(5);
    }
    else
        JumpTo(PcLe32(p + 1));
}

void Cmd_hiddenpowercalc(void)
{
    const BattleCritter &mon = Mon(gBattlerAttacker);
    // The order fixes each stat's bit weight: speed is bit 3, ahead of both special stats.
    // Reordering the list would change power and type.
    const u32 ivs[NUM_STATS] = {mon.hpIV, mon.attackIV, mon.defenseIV, mon.speedIV, mon.spAttackIV, mon.spDefenseIV};
    u32 powerBits = 0, typeBits = 0;
    for (u32 i = 0; i < NUM_STATS; i++)
    {
        // Power takes the second lowest bit of each value, type the lowest, so the two vary
        // independently.
        powerBits |= ((ivs[i] >> 1) & 1) << i;
        typeBits |= (ivs[i] & 1) << i;
    }
    // Six bits give 0 to 63, scaled to a power of 30 to 70.
    gDynamicBasePower = (u16)(powerBits * 40 / 63 + 30);
    // Yields 1 to 16, so type 0 is never chosen. Moving ids from TYPE_MYSTERY up by one keeps that
    // type out as well.
    u32 type = typeBits * 15 / 63 + 1;
    if (type >= TYPE_MYSTERY)
        type++;
    if (gBattleStruct != nullptr)
        gBattleStruct->dynamicMoveType = (u8)(type | 0xC0);
    Advance(1);
}

// Empty slots, eggs, fainted members and those with a status condition sit out.
static bool CanBeatUp(Critter *critter)
{
    u32 species = GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    return GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0 && species != SPECIES_NONE &&
           species != SPECIES_EGG && GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) == 0;
}

// Entry 0 of gBattleCommunication is the party slot to try next.
void Cmd_trydobeatup(void)
{
    // Two addresses follow the opcode. The first is taken when the target has fainted or the party
    // runs out after an earlier slot was tried, the second when the search began at slot 0 and
    // found nobody.
    const u8 *p = CommandBytes(9);
    if (p == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    if (Mon(target).hp == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    Critter *party = SideParty(attacker);
    u8 &slot = gBattleCommunication[0];
    // Copied before the search, because slot refers to the global and the loop moves it.
    u8 first = slot;
    while (slot < PARTY_SIZE && !CanBeatUp(&party[slot]))
        slot++;
    if (slot >= PARTY_SIZE)
    {
        JumpTo(PcLe32(p + (first != 0 ? 1 : 5)));
        return;
    }
    Critter *mon = &party[slot];
    PutNickEntry(gBattleTextBuff1, attacker, slot);
    u16 species = (u16)GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr);
    s32 level = (s32)GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr);
    // A foe whose species has no defense takes the damage as if it had 1.
    s32 defense = SpeciesInfoOf(Mon(target).species).baseDefense;
    if (defense == 0)
        defense = 1;
    // Works from species base stats, not the battlers' current ones. Power 10, base attack 100,
    // level 50 and defense 80 give 22 * 1000 / 80 / 50 + 2 = 7, and 10 with Helping Hand.
    s32 damage = MoveOf(gCurrentMove).power * SpeciesInfoOf(species).baseAttack;
    damage = (level * 2 / 5 + 2) * damage / defense / 50 + 2;
    if (gProtectStructs[attacker].helpingHand)
        damage = damage * 15 / 10;
    gBattleMoveDamage = damage;
    // The next run resumes with the following member. It must come after the slot's last use
    // above.
    slot++;
    Advance(9);
}

void Cmd_doubledamagedealtifdamaged(void)
{
    const ProtectStruct &ps = gProtectStructs[Attacker()];
    // Battler id 0 is a real battler, so the id counts only together with nonzero damage.
    if ((ps.physicalDmg != 0 && ps.physicalBattlerId == gBattlerTarget) ||
        (ps.specialDmg != 0 && ps.specialBattlerId == gBattlerTarget))
        gBattleScripting.dmgMultiplier = 2;
    Advance(1);
}

void Cmd_setdamagetohealthdifference(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u16 targetHp = Mon(gBattlerTarget).hp, attackerHp = Mon(gBattlerAttacker).hp;
    // Equal HP fails too, so the difference below is at least 1: 120 against 50 deals 70.
    if (targetHp <= attackerHp)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gBattleMoveDamage = targetHp - attackerHp;
    Advance(5);
}

// A battler without maximum HP keeps the smallest power.
void Cmd_scaledamagebyhealthratio(void)
{
    // Zero means not yet worked out. A power already set is kept, even if the attacker's HP has
    // changed since, and the minimum of 1 keeps a computed result distinct from that zero.
    if (gDynamicBasePower == 0)
    {
        const BattleCritter &mon = Mon(gBattlerAttacker);
        // Power 150 with 100 of 200 HP left gives 75.
        u32 power = mon.maxHP != 0 ? MoveOf(gCurrentMove).power * mon.hp / mon.maxHP : 0;
        gDynamicBasePower = (u16)(power == 0 ? 1 : power);
    }
    Advance(1);
}

// The first pair whose limit is above the target's weight; past the end
// mark or the table's end the power of no limit.
void Cmd_weightdamagecalculation(void)
{
    u16 weight =
        GetCritterdexHeightWeight(SpeciesToNationalCritterdexNum(Mon(gBattlerTarget).species), CRITTERDEX_WEIGHT);
    u16 power = WEIGHT_NO_LIMIT_POWER;
    // The limits are exclusive: a weight equal to one moves on to the next pair.
    for (u32 i = 0; i + 1 < WEIGHT_TABLE_SIZE && sWeightToDamageTable[i] != WEIGHT_TABLE_END; i += 2)
        if (weight < sWeightToDamageTable[i])
        {
            power = sWeightToDamageTable[i + 1];
            break;
        }
    gDynamicBasePower = power;
    Advance(1);
}

// The partner joins the interception of a switching foe.
void Cmd_pursuitdoubles(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    // Flipping the flank bit gives the other position on the same side.
    u8 partner = GetBattlerAtPosition(GetBattlerPosition(attacker) ^ BIT_FLANK);
    gActiveBattler = partner;
    if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && partner < MAX_BATTLERS_COUNT &&
        !(gAbsentBattlerFlags & (1u << partner)) && gChosenActionByBattler[partner] == B_ACTION_USE_MOVE &&
        gChosenMoveByBattler[partner] == MOVE_PURSUIT)
    {
        FinishActionOf(partner);
        gCurrentMove = MOVE_PURSUIT;
        gBattleScripting.animTurn = 1;
        // The battler being replaced as attacker is saved before the next line overwrites it.
        gBattleScripting.pursuitDoublesAttacker = attacker;
        gBattlerAttacker = partner;
        Advance(5);
    }
    else
        JumpTo(PcLe32(p + 1));
}

void Cmd_subattackerhpbydmg(void)
{
    BattleCritter &mon = Mon(gBattlerAttacker);
    // Negative damage adds HP: 100 HP with -30 becomes 130.
    mon.hp = (u16)(mon.hp - (u32)gBattleMoveDamage);
    Advance(1);
}
