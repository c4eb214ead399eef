// The battle script's small commands: switching and action flow, condition
// jumps, animations and sounds, prize money, the yes/no box, move refresh,
// the multi-purpose command, and learning a move at level-up.
#include "battle_script_commands_internal.h"

#include "battle_scene/reshow_battle_screen.h"
#include "critter/critter_moves.h"
#include "critter/item_effects.h"
#include "gfx/palette.h"
#include "gfx/window.h"
#include "item/money.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// --- Switching and action flow ---

#define TRAINER_FLANK_SECOND 1

// Decides by level whether the target is forced out, then moves the script itself: failure follows
// the address at p + 1, success goes to BattleScript_SuccessForceOut. A caller that gets FALSE
// must not jump or advance again. TRUE means the target is really leaving.
bool8 TryDoForceSwitchOut(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return FALSE;
    u8 attacker = Attacker(), target = Target();
    u8 attackerLevel = Mon(attacker).level, targetLevel = Mon(target).level;
    bool succeeds = attackerLevel >= targetLevel;
    if (!succeeds)
    {
        u32 r = Random() & 0xFF;
        // A lower-level attacker gets a chance that grows with both levels. With attacker 20 and
        // target 40, r * 60 / 256 + 1 must exceed 10, so r from 43 to 255 succeeds (43 * 60 =
        // 2580, 2580 >> 8 = 10, plus 1 is 11) and r of 42 or less fails.
        succeeds = ((r * (u32)(attackerLevel + targetLevel)) >> 8) + 1 > (u32)(targetLevel / 4);
    }
    if (!succeeds)
    {
        JumpTo(PcLe32(p + 1));
        return FALSE;
    }
    // Records which party slot the target holds now, before a replacement is chosen.
    // Cmd_switchoutabilities reads this copy to know which slot to cure.
    if (gBattleStruct != nullptr)
        gBattleStruct->battlerPartyIndexes[target] = (u8)gBattlerPartyIndexes[target];
    JumpTo(BattleScriptLabel(BattleScript_SuccessForceOut));
    return TRUE;
}

// An empty slot has species 0, so the first test also keeps the egg and HP reads away from empty
// slots.
static bool IsAbleToSwitchIn(Critter *critter)
{
    return GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != 0 &&
           GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) == 0 &&
           GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
}

// Forces the target out and, in a trainer battle, draws its replacement at random. The order is:
// count the candidates, roll through TryDoForceSwitchOut, then draw. Outside trainer battles the
// roll is the whole command and no replacement is drawn.
void Cmd_forcerandomswitch(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_TRAINER))
    {
        TryDoForceSwitchOut();
        return;
    }
    u8 target = Target();
    Critter *party = GetBattlerSide(target) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    bool multi = (gBattleTypeFlags & BATTLE_TYPE_MULTI) != 0;
    bool secondFlank = multi && GetLinkTrainerFlankId(GetBattlerMultiplayerId(target)) == TRAINER_FLANK_SECOND;
    // In a multi battle two trainers share one party array: slots 0 to 2 belong to one, 3 to 5 to
    // the trainer on the second flank. Elsewhere the whole party is searched.
    u32 first = multi ? (secondFlank ? 3 : 0) : 0;
    u32 last = multi ? first + 3 : PARTY_SIZE;
    u32 able = 0;
    for (u32 slot = first; slot < last; slot++)
        able += IsAbleToSwitchIn(&party[slot]);
    bool plainDouble = (gBattleTypeFlags & (BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI)) == BATTLE_TYPE_DOUBLE;
    // The count includes creatures already on the field, so a replacement needs at least 2 able
    // members, or 3 when one trainer fields two. This check also guarantees that the draw loop
    // below can end, because an able slot that is not excluded must exist.
    if (able <= 1 || (able <= 2 && plainDouble))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // On failure the script pointer has already been moved by the call, so nothing more is done
    // with it here.
    if (!TryDoForceSwitchOut())
        return;
    u16 onField = gBattlerPartyIndexes[target];
    u8 partner = GetBattlerAtPosition((u8)(GetBattlerPosition(target) ^ BIT_FLANK));
    // PARTY_SIZE stands for "no partner": the draw yields slots below it, so the comparison in the
    // loop can never match.
    u16 partnerSlot = partner < MAX_BATTLERS_COUNT ? gBattlerPartyIndexes[partner] : PARTY_SIZE;
    bool avoidPartner = multi || (gBattleTypeFlags & BATTLE_TYPE_DOUBLE);
    u8 r;
    // Draws again until the slot is neither on the field nor unable to fight, which gives each
    // valid slot the same chance. In a multi battle Random() % 3 gives 0 to 2, and adding 3 moves
    // that to the second trainer's half.
    do
    {
        if (multi)
            r = (u8)(Random() % 3 + (secondFlank ? 3 : 0));
        else
            r = (u8)(Random() % PARTY_SIZE);
    } while (r == onField || (avoidPartner && r == partnerSlot) || !IsAbleToSwitchIn(&party[r]));
    gBattleStruct->critterToSwitchIntoId[target] = r;
    if (!IsMultiBattle())
        UpdatePartyOwnerOnSwitch_NonMulti(target);
    // The order update is made twice with the same new slot, once for the target and once for the
    // battler across the flank bit, told apart by the last argument.
    SwitchPartyOrderLinkMulti(target, r, 0);
    SwitchPartyOrderLinkMulti(target ^ BIT_FLANK, r, 1);
}

// Starts a walk over the possible targets, which Cmd_jumpifnexttargetvalid continues. The target
// becomes the lowest-numbered battler that is neither the attacker nor absent: with attacker 0 and
// absent flags 0x2 that is battler 2.
void Cmd_selectfirstvalidtarget(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = Attacker();
    // The global itself is the loop counter, so when nobody qualifies it ends equal to
    // gBattlersCount, which is not a battler index.
    for (gBattlerTarget = 0; gBattlerTarget < gBattlersCount; gBattlerTarget++)
        if (gBattlerTarget != attacker && !(gAbsentBattlerFlags & (1u << gBattlerTarget)))
            break;
    Advance(1);
}

// Moves on to the next valid target and jumps back while there is one, so a script can loop over
// targets. In a single battle, or when the walk is exhausted, it falls through to the next
// command.
void Cmd_jumpifnexttargetvalid(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        u8 attacker = Attacker();
        // The increment comes before the first test, so the current target is not picked a second
        // time.
        for (gBattlerTarget++; gBattlerTarget < gBattlersCount; gBattlerTarget++)
            if (gBattlerTarget != attacker && !(gAbsentBattlerFlags & (1u << gBattlerTarget)))
                break;
        if (gBattlerTarget < gBattlersCount)
        {
            JumpTo(PcLe32(p + 1));
            return;
        }
    }
    Advance(5);
}

// Jumps once the attacker's first-turn flag has gone to 0; on its first turn the script simply
// continues.
void Cmd_jumpifnotfirstturn(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    if (gDisableStructs[Attacker()].isFirstTurn == 0)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

void Cmd_nop(void)
{
    if (CommandBytes(1) != nullptr)
        Advance(1);
}

// Looks at the damage recorded against the attacker in its protect struct. Either a physical or a
// special amount is enough to prevent the jump.
void Cmd_jumpifnodamage(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    const ProtectStruct &protect = gProtectStructs[Attacker()];
    if (protect.physicalDmg == 0 && protect.specialDmg == 0)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

// Applies the leaving battler's switch-out ability. Natural Cure is the one handled; with another
// ability the command just advances.
void Cmd_switchoutabilities(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    u8 battler = GetBattlerForBattleScript(p[1]);
    if (gBattleScriptFailed)
        return;
    gActiveBattler = battler;
    if (Mon(battler).ability == ABILITY_NATURAL_CURE)
    {
        // The battle copy is cleared first, because the controller command below sends the value
        // from that same field.
        Mon(battler).status1 = 0;
        u8 slot = gBattleStruct != nullptr ? gBattleStruct->battlerPartyIndexes[battler] : 0;
        // The slot becomes a one-bit party mask: slot 2 gives 4. A slot outside the party gives
        // mask 0, which names no member and avoids an oversized shift result.
        BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, (u8)(slot < PARTY_SIZE ? 1u << slot : 0), 4,
                                         &Mon(battler).status1);
        MarkBattlerForControllerExec(battler);
    }
    Advance(2);
}

// Jumps when the selected battler has 0 HP. The selector takes one byte, so the address starts at
// p + 2, not p + 1 as in the commands without a selector.
void Cmd_jumpifhasnohp(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    u8 battler = GetBattlerForBattleScript(p[1]);
    if (gBattleScriptFailed)
        return;
    gActiveBattler = battler;
    if (Mon(battler).hp == 0)
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

// The action is over; the script is not run again, so it does not advance.
void Cmd_finishaction(void)
{
    gCurrentActionFuncId = B_ACTION_FINISHED;
}

// Ends the current action like Cmd_finishaction, and also puts the action counter past the last
// battler so no later action of this turn is left to run.
void Cmd_finishturn(void)
{
    gCurrentActionFuncId = B_ACTION_FINISHED;
    gCurrentTurnActionNumber = gBattlersCount;
}

// --- Condition jumps, animations and other commands ---

#define ABILITY_ON_ATTACKER_SIDE_SELECTOR 8
#define ABILITY_ON_OTHER_SIDE_SELECTOR 9
#define ABILITY_CLEAR_BODY 29
#define ABILITY_WHITE_SMOKE 73
#define B_ANIM_STATS_CHANGE 1
// These are bits of the flags byte read by Cmd_playstatchangeanimation, and they combine: 0x3
// means lowered by two stages.
#define STAT_CHANGE_ANIM_NEGATIVE 0x1
#define STAT_CHANGE_ANIM_BY_TWO 0x2
#define STAT_CHANGE_ANIM_MULTIPLE 0x4
#define STAT_CHANGE_ANIM_CANT_PREVENT 0x8

// The selector's battler, or false when the selector ended the script.
static bool SelectedBattler(u8 selector, u8 *battler)
{
    *battler = GetBattlerForBattleScript(selector);
    // The output is written even when the selector failed, so a caller must test the result before
    // using the battler as an index.
    return !gBattleScriptFailed;
}

// Shared body of the two status jumps. The operands are a selector, a 4-byte mask at p + 2 and an
// address at p + 6. One matching mask bit is enough.
static void JumpIfStatus(bool status2)
{
    const u8 *p = CommandBytes(10);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    const BattleCritter &mon = Mon(battler);
    u32 bits = status2 ? mon.status2 : mon.status1;
    // A battler with 0 HP does not take the jump, even if its status bits are still set.
    if ((bits & PcLe32(p + 2)) && mon.hp != 0)
        JumpTo(PcLe32(p + 6));
    else
        Advance(10);
}

void Cmd_jumpifstatus(void) { JumpIfStatus(false); }
void Cmd_jumpifstatus2(void) { JumpIfStatus(true); }

// Tests for an ability on one battler, or on a whole side when the selector is 8 or 9. Those two
// values must be caught before SelectedBattler, since they ask for a search and not for a single
// battler.
void Cmd_jumpifability(void)
{
    const u8 *p = CommandBytes(7);
    if (p == nullptr)
        return;
    u8 ability = p[2];
    u8 battler = 0;
    bool has;
    if (p[1] == ABILITY_ON_ATTACKER_SIDE_SELECTOR || p[1] == ABILITY_ON_OTHER_SIDE_SELECTOR)
    {
        u8 caseId =
            p[1] == ABILITY_ON_ATTACKER_SIDE_SELECTOR ? ABILITYEFFECT_CHECK_BATTLER_SIDE : ABILITYEFFECT_CHECK_OTHER_SIDE;
        // The search answers with the battler number plus one, so that 0 can mean nobody: 3 stands
        // for battler 2. An answer above MAX_BATTLERS_COUNT counts as not found, which keeps the
        // index in range.
        u8 found = AbilityBattleEffects(caseId, Attacker(), ability, 0, 0);
        has = found != 0 && found <= MAX_BATTLERS_COUNT;
        if (has)
            battler = (u8)(found - 1);
    }
    else
    {
        if (!SelectedBattler(p[1], &battler))
            return;
        has = Mon(battler).ability == ability;
    }
    if (!has)
    {
        Advance(7);
        return;
    }
    // These records are made only when the jump is taken. Cmd_recordlastability may later read
    // gLastUsedAbility, so a failed test must leave it alone.
    gLastUsedAbility = ability;
    RecordAbilityBattle(battler, ability);
    gBattleScripting.battlerWithAbility = battler;
    JumpTo(PcLe32(p + 3));
}

// Here p[1] is not a general selector: 1 means the attacker and other values mean the target.
void Cmd_jumpifsideaffecting(void)
{
    const u8 *p = CommandBytes(8);
    if (p == nullptr)
        return;
    u8 battler = p[1] == 1 ? Attacker() : Target();
    // The low bit of a position is its side, so positions 0 and 2 give side 0, and 1 and 3 give
    // side 1.
    u8 side = GetBattlerPosition(battler) & 1;
    if (gSideStatuses[side] & ReadU16(p + 2))
        JumpTo(PcLe32(p + 4));
    else
        Advance(8);
}

// Compares one stat stage with a constant. The operands are selector, comparison, stat, value and,
// at p + 5, the address. A stat out of range or an unknown comparison leaves jump false, so the
// script goes on to the next command.
void Cmd_jumpifstat(void)
{
    const u8 *p = CommandBytes(9);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    u8 stat = p[3], value = p[4];
    bool jump = false;
    if (stat < NUM_BATTLE_STATS)
    {
        u8 stage = (u8)Mon(battler).statStages[stat];
        // The operand order is stage first, then value: stage 6 with value 5 jumps for
        // CMP_GREATER_THAN and not for CMP_LESS_THAN.
        switch (p[2])
        {
        case CMP_EQUAL: jump = stage == value; break;
        case CMP_NOT_EQUAL: jump = stage != value; break;
        case CMP_GREATER_THAN: jump = stage > value; break;
        case CMP_LESS_THAN: jump = stage < value; break;
        case CMP_COMMON_BITS: jump = (stage & value) != 0; break;
        case CMP_NO_COMMON_BITS: jump = (stage & value) == 0; break;
        default: break;
        }
    }
    if (jump)
        JumpTo(PcLe32(p + 5));
    else
        Advance(9);
}

// Tests the selected battler's gStatuses3 bits against a mask, in either sense.
void Cmd_jumpifstatus3condition(void)
{
    const u8 *p = CommandBytes(11);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    bool has = (gStatuses3[battler] & PcLe32(p + 2)) != 0;
    // The byte at p + 6 inverts the test: 0 jumps when a masked bit is set, another value jumps
    // when none of them is.
    if (p[6] == 0 ? has : !has)
        JumpTo(PcLe32(p + 7));
    else
        Advance(11);
}

static void JumpIfType(void)
{
    const u8 *p = CommandBytes(7);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    const BattleCritter &mon = Mon(battler);
    // A match in either type slot is enough, so a creature with two types answers to both.
    if (mon.type1 == p[2] || mon.type2 == p[2])
        JumpTo(PcLe32(p + 3));
    else
        Advance(7);
}

void Cmd_jumpiftype(void) { JumpIfType(); }
void Cmd_jumpiftype2(void) { JumpIfType(); }

// Asks about the whole field instead of one battler, so p[1] is the ability itself. Unlike
// Cmd_jumpifability, it does not record who has it.
void Cmd_jumpifabilitypresent(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    if (AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, p[1], 0, 0) != 0)
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

// The escape attempt is made for gBattlerFainted, not for the attacker, so that global must
// already name the right battler.
void Cmd_jumpifplayerran(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    if (TryRunFromBattle(gBattlerFainted))
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

// --- Animations ---

static void PlayAnimation(u8 battler, u8 animation, u16 argument)
{
    // The emit functions take no battler argument, so gActiveBattler has to be set before the
    // command is emitted. The same order is kept throughout these commands.
    gActiveBattler = battler;
    BtlController_EmitBattleAnimation(BUFFER_A, animation, argument);
    MarkBattlerForControllerExec(battler);
}

// Plays an animation on the selected battler unless animations are off or the battler is out of
// sight. Some animation numbers are exempt from one or both of these conditions.
void Cmd_playanimation(void)
{
    const u8 *p = CommandBytes(7);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    // The operand is the address of a 2-byte argument, not the argument itself, so the value is
    // the one in memory when the command runs.
    const u8 *arg = Memory(PcLe32(p + 3), 2);
    if (arg == nullptr)
        return;
    u8 animation = p[2];
    u16 argument = ReadU16(arg);
    // These four numbers play whatever the animation setting and even on a semi-invulnerable
    // battler. Numbers 10 to 13 ignore only semi-invulnerability.
    if (animation == 1 || animation == 2 || animation == 17 || animation == 25)
        PlayAnimation(battler, animation, argument);
    else if (gHitMarker & HITMARKER_NO_ANIMATIONS)
    {
        // With animations off a pause script takes the animation's place. The address after this
        // 7-byte command is pushed as the return point, which is why the function returns without
        // advancing; an extra Advance would disturb the jump.
        if (PushScript(gBattlescriptCurrInstr + 7))
            JumpTo(BattleScriptLabel(BattleScript_Pausex20));
        return;
    }
    else if ((animation >= 10 && animation <= 13) || !(gStatuses3[battler] & STATUS3_SEMI_INVULNERABLE))
        PlayAnimation(battler, animation, argument);
    // Also reached when nothing was played because the battler is semi-invulnerable; the command
    // is then skipped without a pause.
    Advance(7);
}

// Like Cmd_playanimation, but the animation number is read through an address too, so a script can
// pass a computed one such as animArg1. Number 25 has no exemption here.
void Cmd_playanimation_var(void)
{
    const u8 *p = CommandBytes(10);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    const u8 *id = Memory(PcLe32(p + 2), 1);
    if (id == nullptr)
        return;
    const u8 *arg = Memory(PcLe32(p + 6), 2);
    if (arg == nullptr)
        return;
    u8 animation = *id;
    u16 argument = ReadU16(arg);
    // With animations off the command skips without a pause.
    bool plays = animation == 1 || animation == 2 || animation == 17 ||
                 (!(gHitMarker & HITMARKER_NO_ANIMATIONS) &&
                  ((animation >= 10 && animation <= 13) || !(gStatuses3[battler] & STATUS3_SEMI_INVULNERABLE)));
    if (plays)
        PlayAnimation(battler, animation, argument);
    Advance(10);
}

// Turns statChanger into an animation number. Its low four bits hold the stat, counted from 1, and
// its high four bits hold the amount and direction.
void Cmd_setgraphicalstatchangevalues(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 amount = gBattleScripting.statChanger & 0xF0, stat = gBattleScripting.statChanger & 0x0F;
    // The result matches the numbering in Cmd_playstatchangeanimation. For 0x21 the base is 39 and
    // the stat 1, giving 39 + 1 - 1 = 39, the same as 38 + 1 there. An amount not listed gets base
    // 0.
    u8 base = amount == 0x10 ? 15 : amount == 0x20 ? 39 : amount == 0x90 ? 22 : amount == 0xA0 ? 46 : 0;
    gBattleScripting.animArg1 = (u8)(base + stat - 1);
    gBattleScripting.animArg2 = 0;
    Advance(1);
}

// Shows one animation for a change to several stats. It first counts the stats in the mask p[2]
// that can still move, then plays the animation of that single stat, a combined one for two or
// more, or nothing.
void Cmd_playstatchangeanimation(void)
{
    const u8 *p = CommandBytes(4);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    const BattleCritter &mon = Mon(battler);
    u8 stats = p[2], flags = p[3];
    bool lowering = flags & STAT_CHANGE_ANIM_NEGATIVE, byTwo = flags & STAT_CHANGE_ANIM_BY_TWO;
    // The stat index is added to this base. Mask 0x04 with flags 0x3 selects stat 2 lowered by
    // two, so the number is 45 + 2 = 47.
    u8 base = lowering ? (byTwo ? 45 : 21) : (byTwo ? 38 : 14);
    u8 changes = 0, single = 0;
    bool mist = gSideTimers[GetBattlerSide(battler) % NUM_BATTLE_SIDES].mistTimer != 0;
    for (u8 stat = 0; stat < 8; stat++)
    {
        // The mask has eight bits, but statStages has NUM_BATTLE_STATS entries; the bound keeps a
        // stray high bit from reading past them.
        if (!(stats & (1u << stat)) || stat >= NUM_BATTLE_STATS)
            continue;
        s8 stage = mon.statStages[stat];
        bool changed;
        // A stage runs up to 12, so a stat already at 12 does not count as raised; in the lowering
        // cases a stat at 0 does not count as lowered.
        if (!lowering)
            changed = stage <= 11;
        else if (flags & STAT_CHANGE_ANIM_CANT_PREVENT)
            changed = stage > 0;
        else
        {
            // Mist and the two general abilities shield each stat, the last two abilities only
            // their own. The CANT_PREVENT flag goes round all of this in the branch above.
            bool blocked = mist || mon.ability == ABILITY_WHITE_SMOKE || mon.ability == ABILITY_CLEAR_BODY ||
                           (mon.ability == ABILITY_KEEPS_ACCURACY && stat == STAT_ACC) ||
                           (mon.ability == ABILITY_KEEPS_ATTACK && stat == STAT_ATK);
            changed = !blocked && stage > 0;
        }
        if (changed)
        {
            changes++;
            // Overwritten by each stat that changes, so it is meaningful only when changes ends at
            // exactly 1.
            single = (u8)(base + stat);
        }
    }
    if (changes > 1)
    {
        // The combined animations do not depend on which stats changed: 55 raised, 56 raised by
        // two, 57 lowered, 58 lowered by two.
        u8 combined = lowering ? (byTwo ? 58 : 57) : (byTwo ? 56 : 55);
        if (!gBattleScripting.statAnimPlayed)
        {
            PlayAnimation(battler, B_ANIM_STATS_CHANGE, combined);
            // With the MULTIPLE flag a played animation sets statAnimPlayed, and both branches
            // stay silent while it is set. This function never clears it. When that flag is given
            // but only one stat can change, nothing plays and the mark stays unset.
            if (flags & STAT_CHANGE_ANIM_MULTIPLE)
                gBattleScripting.statAnimPlayed = TRUE;
        }
    }
    else if (changes == 1 && !(flags & STAT_CHANGE_ANIM_MULTIPLE) && !gBattleScripting.statAnimPlayed)
        PlayAnimation(battler, B_ANIM_STATS_CHANGE, single);
    Advance(4);
}

// A command that sends one controller command to the selected battler.
static void SendToSelected(u32 length, void (*emit)(void))
{
    const u8 *p = CommandBytes(length);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    // The emit callback is a plain function pointer without arguments, so the battler reaches it
    // through gActiveBattler.
    gActiveBattler = battler;
    emit();
    MarkBattlerForControllerExec(battler);
    Advance(length);
}

void Cmd_makevisible(void)
{
    SendToSelected(2, [] { BtlController_EmitSpriteInvisibility(BUFFER_A, FALSE); });
}

void Cmd_playfaintcry(void)
{
    SendToSelected(2, [] { BtlController_EmitFaintingCry(BUFFER_A); });
}

void Cmd_hidepartystatussummary(void)
{
    SendToSelected(2, [] { BtlController_EmitHidePartyStatusSummary(BUFFER_A); });
}

// The operand chooses a side, not a battler: 0 is the player's left position, another value the
// opponent's left position.
void Cmd_trainerslidein(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    gActiveBattler = GetBattlerAtPosition(p[1] == 0 ? B_POSITION_PLAYER_LEFT : B_POSITION_OPPONENT_LEFT);
    BtlController_EmitTrainerSlide(BUFFER_A);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(2);
}

// Shared body of the sound effect and fanfare commands. The 2-byte sound number goes to the
// attacker's controller, which is then marked busy.
static void PlaySound(bool fanfare)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    gActiveBattler = Attacker();
    if (fanfare)
        BtlController_EmitPlayFanfare(BUFFER_A, ReadU16(p + 1));
    else
        BtlController_EmitPlaySE(BUFFER_A, ReadU16(p + 1));
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(3);
}

void Cmd_playse(void) { PlaySound(false); }
void Cmd_fanfare(void) { PlaySound(true); }

// Sends gBattleOutcome along, so the outcome must be settled before a script reaches this command.
void Cmd_endlinkbattle(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gActiveBattler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    BtlController_EmitEndLinkBattle(BUFFER_A, gBattleOutcome);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(1);
}

// Shared body of three commands, told apart by their length: 2, 6 or 7 bytes. It waits for the
// controllers before it sends anything.
static void StatusAnimation(u32 length)
{
    const u8 *p = CommandBytes(length);
    u8 battler;
    // While a controller is busy the function returns without advancing, so the same command is
    // met again until the flags are 0.
    if (p == nullptr || gBattleControllerExecFlags != 0 || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    const BattleCritter &mon = Mon(battler);
    // A hidden battler, a standing substitute or disabled animations suppress the picture but not
    // the Advance below, so the script never stalls on them.
    if (!(gStatuses3[battler] & STATUS3_SEMI_INVULNERABLE) && gDisableStructs[battler].substituteHP == 0 &&
        !(gHitMarker & HITMARKER_NO_ANIMATIONS))
    {
        // The short form shows the battler's own status1, the 6-byte form its status2 cut down by
        // a mask. The 7-byte form takes both the kind and the bits from the script and ignores the
        // battler's real status.
        if (length == 2)
            BtlController_EmitStatusAnimation(BUFFER_A, FALSE, mon.status1);
        else if (length == 6)
            BtlController_EmitStatusAnimation(BUFFER_A, TRUE, mon.status2 & PcLe32(p + 2));
        else
            BtlController_EmitStatusAnimation(BUFFER_A, p[2], PcLe32(p + 3));
        MarkBattlerForControllerExec(battler);
    }
    Advance(length);
}

void Cmd_statusanimation(void) { StatusAnimation(2); }
void Cmd_status2animation(void) { StatusAnimation(6); }
void Cmd_chosenstatusanimation(void) { StatusAnimation(7); }

// Sends the HP and status of the selected battler's whole party in a single controller command,
// after the controllers have become idle.
void Cmd_drawpartystatussummary(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || gBattleControllerExecFlags != 0 || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    HpAndStatus summary[PARTY_SIZE] = {};
    for (u32 i = 0; i < PARTY_SIZE; i++)
    {
        u32 species = GetCritterData3(&party[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        // Empty slots and eggs are marked with HP 0xFFFF. This keeps them distinct from a fainted
        // member, whose HP is 0.
        if (species == 0 || species == SPECIES_EGG)
        {
            summary[i].hp = 0xFFFF;
            summary[i].status = 0;
        }
        else
        {
            summary[i].hp = (u16)GetCritterData3(&party[i], CRITTER_FIELD_HP, nullptr);
            summary[i].status = GetCritterData3(&party[i], CRITTER_FIELD_STATUS, nullptr);
        }
    }
    BtlController_EmitDrawPartyStatusSummary(BUFFER_A, summary, 1);
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

// --- Other commands ---

void Cmd_swapattackerwithtarget(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    // gActiveBattler serves as the temporary for the swap, so afterwards it holds the old
    // attacker.
    gActiveBattler = gBattlerAttacker;
    gBattlerAttacker = gBattlerTarget;
    gBattlerTarget = gActiveBattler;
    // The marker is toggled and not set, so a second swap restores both the roles and the flag.
    gHitMarker ^= HITMARKER_SWAP_ATTACKER_TARGET;
    Advance(1);
}

// The counter goes up only when the attacker is on the player's side; the command advances either
// way.
void Cmd_incrementgamestat(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (GetBattlerSide(gBattlerAttacker) == B_SIDE_PLAYER)
        IncrementGameStat(p[1]);
    Advance(2);
}

void Cmd_jumptocalledmove(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    // A zero operand makes the called move count as the chosen one as well. Otherwise gChosenMove
    // keeps what was selected and only gCurrentMove changes.
    if (p[1] == 0)
        gChosenMove = gCalledMove;
    gCurrentMove = gCalledMove;
    // Control passes to the move's own effect script, so there is no Advance.
    JumpTo(EffectScriptOf(gCurrentMove));
}

// Marks the action of each battler in the turn order as finished, so nothing else is left to act
// this turn. The second loop bound keeps the writes inside the array.
void Cmd_cancelallactions(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
        gActionsByTurnOrder[i] = B_ACTION_FINISHED;
    Advance(1);
}

void Cmd_removeitem(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    // The item must be saved before the field is zeroed, or the record of the used item would be
    // 0. The controller is told last.
    if (gBattleStruct != nullptr)
        gBattleStruct->usedHeldItems[battler] = Mon(battler).item;
    Mon(battler).item = 0;
    SendHeldItem(battler, 0);
    Advance(2);
}

// Builds a text placeholder for the attacker's nickname: begin code, kind, battler, party slot,
// end code. The text code needs both the battler and the slot to find the name.
void Cmd_atknameinbuff1(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_NICK;
    gBattleTextBuff1[2] = gBattlerAttacker;
    gBattleTextBuff1[3] = (u8)gBattlerPartyIndexes[Attacker()];
    gBattleTextBuff1[4] = B_BUFF_EOS;
    Advance(1);
}

void Cmd_setatktoplayer0(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gBattlerAttacker = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    Advance(1);
}

// Uses the ability left in gLastUsedAbility, for example by a taken jump in Cmd_jumpifability.
void Cmd_recordlastability(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    RecordAbilityBattle(battler, gLastUsedAbility);
    Advance(2);
}

void Cmd_buffermovetolearn(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    BufferMoveToLearnIntoBattleTextBuff2();
    Advance(1);
}

// Applies gLastUsedItem to the attacker's member of the enemy party, so the attacker is expected
// to be on the opponent's side.
void Cmd_useitemonopponent(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = Attacker();
    gBattlerInMenuId = attacker;
    u16 slot = gBattlerPartyIndexes[attacker];
    // A slot outside the party skips the item, but the script still advances.
    if (slot < PARTY_SIZE)
        CritterUseItemEffects(&gEnemyParty[slot], gLastUsedItem, (u8)slot, 0, TRUE);
    Advance(1);
}

// Grades how hurt the foe of the selected battler is and leaves the grade in hpScale. Double
// battles keep the old grade, because there is no single foe.
void Cmd_hpthresholds(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattleStruct != nullptr)
    {
        // Flipping the low bit pairs battler 0 with battler 1.
        const BattleCritter &foe = Mon(battler ^ 1);
        u32 percent = foe.maxHP != 0 ? foe.hp * 100u / foe.maxHP : 0;
        u8 scale;
        // The grade is 0 from 70 percent, 1 from 40 to 69, 2 from 10 to 39 and 3 below 10. A foe
        // with 45 of 120 HP has 37 percent, grade 2. A fainted foe gets 0, and so does a maximum
        // of 0, which also keeps the division above from running.
        if (foe.hp == 0 || foe.maxHP == 0 || percent > 69)
            scale = 0;
        else if (percent >= 40)
            scale = 1;
        else if (percent >= 10)
            scale = 2;
        else
            scale = 3;
        gBattleStruct->hpScale = scale;
    }
    Advance(2);
}

// Grades the HP the foe's side has lost since the value stored in hpOnSwitchout, not the HP it has
// left. No loss gives 0.
void Cmd_hpthresholds2(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattleStruct != nullptr)
    {
        u8 foe = battler ^ 1;
        u32 before = gBattleStruct->hpOnSwitchout[GetBattlerSide(foe) % NUM_BATTLE_SIDES];
        u32 hp = Mon(foe).hp;
        u8 scale = 0;
        if (hp < before)
        {
            // The test above makes sure that before is at least 1, so the division is defined.
            // From 80 down to 50 HP the loss is 30 * 100 / 80 = 37 percent, grade 2.
            u32 lost = (before - hp) * 100 / before;
            scale = lost <= 29 ? 1 : lost <= 69 ? 2 : 3;
        }
        gBattleStruct->hpScale = scale;
    }
    Advance(2);
}

// --- Prize money, the yes/no box, move refresh and the multi-purpose command ---

PC_ASSET_DATA(TrainerMoney, gTrainerMoneyTable, TRAINER_MONEY_TABLE_CAPACITY);

// The level of the trainer's last party entry; 0 when the trainer, its
// party format or its party names nothing.
static u8 LastTrainerLevel(u16 trainerId)
{
    // Indexed by partyFlags, so the order of the four layouts must follow the flag values 0 to 3.
    static const u8 sEntrySizes[] = {sizeof(TrainerCritterNoItemDefaultMoves), sizeof(TrainerCritterNoItemCustomMoves),
                                     sizeof(TrainerCritterItemDefaultMoves), sizeof(TrainerCritterItemCustomMoves)};
    if (trainerId >= TRAINERS_COUNT)
        return 0;
    const Trainer &trainer = gTrainers[trainerId];
    if (trainer.partyFlags >= sizeof(sEntrySizes) || trainer.partySize == 0)
        return 0;
    u32 size = sEntrySizes[trainer.partyFlags];
    u32 offset = (trainer.partySize - 1u) * size;
    // The last entry must fit completely: with three entries the offset is two sizes and three
    // sizes of room are needed.
    if (PcObjectRoom(trainer.party) < offset + size)
        return 0;
    const u8 *entry = (const u8 *)PcPtrAt(trainer.party) + offset;
    // The level is read at the first layout's offset for all four, which relies on lvl standing at
    // the same place in each of them.
    return entry[offsetof(TrainerCritterNoItemDefaultMoves, lvl)];
}

// The money rate of a trainer class: its row, else the end row's value; a
// table without an end row gives 0.
static u32 MoneyRateOf(u8 trainerClass)
{
    // The end row is tested together with the match, so it acts as the default, and rows placed
    // after it are never reached.
    for (const TrainerMoney &row : gTrainerMoneyTable)
    {
        if (row.classId == trainerClass || row.classId == TRAINER_MONEY_END)
            return row.value;
    }
    return 0;
}

// Works out the money won or lost, adds a win to the saved money, and writes the amount into
// gBattleTextBuff1 for the message. The two outcomes share the buffer and the final jump.
void Cmd_getmoneyreward(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u32 amount;
    u32 multiplier = gBattleStruct != nullptr ? gBattleStruct->moneyMultiplier : 1;
    if (gBattleOutcome == B_OUTCOME_WON)
    {
        // The secret-base record keeps no party, so its owner pays nothing.
        if (gTrainerBattleOpponent_A == TRAINER_SECRET_BASE)
            amount = 0;
        else
        {
            u8 level = LastTrainerLevel(gTrainerBattleOpponent_A);
            u8 trainerClass = gTrainerBattleOpponent_A < TRAINERS_COUNT ? gTrainers[gTrainerBattleOpponent_A].trainerClass : 0;
            // A level 20 last member, multiplier 1 and class rate 10 give 4 * 20 * 1 * 10 = 800,
            // or 1600 in a double battle. An unusable trainer record gives level 0 and so no
            // money.
            amount = 4 * level * multiplier * MoneyRateOf(trainerClass);
            if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
                amount *= 2;
        }
        AddMoney(&gSaveBlock1Ptr->money, amount);
    }
    else
        amount = ComputeWhiteOutMoneyLoss();
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_NUMBER;
    gBattleTextBuff1[2] = 4;
    gBattleTextBuff1[3] = 5;
    // The amount is stored as four bytes, lowest first: 800 is 0x320, so the bytes are 0x20, 0x03,
    // 0, 0.
    gBattleTextBuff1[4] = (u8)amount;
    gBattleTextBuff1[5] = (u8)(amount >> 8);
    gBattleTextBuff1[6] = (u8)(amount >> 16);
    gBattleTextBuff1[7] = (u8)(amount >> 24);
    gBattleTextBuff1[8] = B_BUFF_EOS;
    // A zero amount follows the address at p + 1, which lets a script pass over the money text.
    if (amount != 0)
        Advance(5);
    else
        JumpTo(PcLe32(p + 1));
}

// Drawing and clearing use the same four edges; if they differed, part of the frame would stay on
// the screen.
#define YESNO_BOX_LEFT 23
#define YESNO_BOX_TOP 8
#define YESNO_BOX_RIGHT 29
#define YESNO_BOX_BOTTOM 13
#define SE_SELECT 5

static void DrawYesNoBox(void)
{
    HandleBattleWindow(YESNO_BOX_LEFT, YESNO_BOX_TOP, YESNO_BOX_RIGHT, YESNO_BOX_BOTTOM, 0);
    BattlePutTextOnWindow(gText_BattleYesNoChoice, B_WIN_YESNO);
    // The cursor functions take no position, so the row in gBattleCommunication[1] is set before a
    // cursor is created, and later changed only between destroying the old one and creating the
    // new one. Row 0 is yes, row 1 is no.
    gBattleCommunication[1] = 0;
    BattleCreateYesNoCursorAt();
}

static void ClearYesNoBox(void)
{
    HandleBattleWindow(YESNO_BOX_LEFT, YESNO_BOX_TOP, YESNO_BOX_RIGHT, YESNO_BOX_BOTTOM, WINDOW_CLEAR);
}

// Up and down move the cursor.
static void MoveYesNoCursor(void)
{
    // The cursor does not wrap: Up on row 0 and Down on row 1 do nothing and make no sound.
    if ((gMain.newKeys & DPAD_UP) && gBattleCommunication[1] != 0)
    {
        PlaySE(SE_SELECT);
        BattleDestroyYesNoCursorAt();
        gBattleCommunication[1] = 0;
        BattleCreateYesNoCursorAt();
    }
    if ((gMain.newKeys & DPAD_DOWN) && gBattleCommunication[1] == 0)
    {
        PlaySE(SE_SELECT);
        BattleDestroyYesNoCursorAt();
        gBattleCommunication[1] = 1;
        BattleCreateYesNoCursorAt();
    }
}

// Runs over many frames with its step in gBattleCommunication[0], which must be 0 on first entry.
// It advances only after a button press, and the script then finds the answer in
// gBattleCommunication[1]: 0 for yes, 1 for no.
void Cmd_yesnobox(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    switch (gBattleCommunication[0])
    {
    case 0:
        DrawYesNoBox();
        gBattleCommunication[0]++;
        break;
    case 1:
        MoveYesNoCursor();
        // B overrides the cursor row with no, and since it is tested first it also wins over A
        // pressed in the same frame.
        if (gMain.newKeys & B_BUTTON)
        {
            gBattleCommunication[1] = 1;
            PlaySE(SE_SELECT);
            ClearYesNoBox();
            Advance(1);
        }
        else if (gMain.newKeys & A_BUTTON)
        {
            PlaySE(SE_SELECT);
            ClearYesNoBox();
            Advance(1);
        }
        break;
    default:
        break;
    }
}

// Refreshes the battle copy's moves in two steps: ask the controller for the data, then copy it
// once the reply is there. gBattleCommunication[0] must be 0 at the start.
void Cmd_updatebattlermoves(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    switch (gBattleCommunication[0])
    {
    case 0:
        BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, 0);
        MarkBattlerForControllerExec(battler);
        gBattleCommunication[0]++;
        break;
    case 1:
        // The reply buffer may be read only after the controllers are idle; until then the command
        // repeats without advancing.
        if (gBattleControllerExecFlags == 0)
        {
            // The reply's data starts at byte 4 and is laid out like a BattleCritter. Just the
            // moves and their PP are taken, so stat stages, HP and other battle state are kept.
            const u8 *image = &gBattleBufferB[battler][4];
            BattleCritter &mon = Mon(battler);
            memcpy(mon.moves, image + offsetof(BattleCritter, moves), sizeof(mon.moves));
            memcpy(mon.pp, image + offsetof(BattleCritter, pp), sizeof(mon.pp));
            Advance(2);
        }
        break;
    default:
        break;
    }
}

void Cmd_hitanimation(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    // The three conditions must hold together to suppress the animation: the marker bit, the
    // substitute status bit and some substitute HP left.
    bool behindSubstitute = (gHitMarker & HITMARKER_IGNORE_SUBSTITUTE) && (Mon(battler).status2 & STATUS2_SUBSTITUTE) &&
                            gDisableStructs[battler].substituteHP != 0;
    if (!(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) && !behindSubstitute)
    {
        BtlController_EmitHitAnimation(BUFFER_A);
        MarkBattlerForControllerExec(battler);
    }
    Advance(2);
}

#define ABILITY_SOUNDPROOF_WAKE 43

// Wakes the party's sleepers (not those whose ability is 43) through the
// controller of the battler at the position; TRUE when any was.
static bool WakeParty(Critter *party, u8 position)
{
    u8 mask = 0;
    for (u32 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = (u16)GetCritterData3(&party[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u8 abilityNum = (u8)GetCritterData3(&party[i], CRITTER_FIELD_ABILITY_NUM, nullptr);
        u32 status = GetCritterData3(&party[i], CRITTER_FIELD_STATUS, nullptr);
        // Each sleeper adds its slot's bit: slots 0 and 3 give 0x09. The ability comes from the
        // party data, so benched members are judged as well.
        if (species != 0 && species != SPECIES_EGG && (status & STATUS1_SLEEP) &&
            GetAbilityBySpecies(species, abilityNum) != ABILITY_SOUNDPROOF_WAKE)
            mask |= (u8)(1u << i);
    }
    if (mask == 0)
        return false;
    gActiveBattler = GetBattlerAtPosition(position);
    u32 none = 0;
    // One command writes a 4-byte status of 0 to each slot in the mask, so a single controller can
    // wake the whole party.
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, mask, 4, &none);
    MarkBattlerForControllerExec(gActiveBattler);
    return true;
}

// A collection of small commands chosen by p[2]. The selector in p[1] is resolved first, even for
// those that do not use it, so it must name a valid battler. An unknown number just advances.
void Cmd_various(void)
{
    const u8 *p = CommandBytes(3);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    switch (p[2])
    {
    case 0:
        CancelMultiTurnMoves(battler);
        break;
    case 1:
    {
        // The old target becomes the attacker. The selected battler was resolved before this
        // change, so its selector refers to the old roles.
        gBattlerAttacker = gBattlerTarget;
        u8 side = (GetBattlerSide(Attacker()) ^ 1) % NUM_BATTLE_SIDES;
        u8 follower = gSideTimers[side].followmeTarget;
        // The battler drawing attacks is preferred while its timer runs and it has HP; otherwise
        // the selected battler becomes the target.
        if (gSideTimers[side].followmeTimer != 0 && follower < MAX_BATTLERS_COUNT && gBattleCritters[follower].hp != 0)
            gBattlerTarget = follower;
        else
            gBattlerTarget = battler;
        break;
    }
    case 2:
        gBattleCommunication[0] = IsRunningFromBattleImpossible();
        break;
    case 3:
        gBattlerTarget = GetMoveTarget(gCurrentMove, 0);
        break;
    case 4:
        // The masked marker bit is reduced to 0 or 1, so a script can compare it with a plain
        // constant.
        gBattleCommunication[0] = (gHitMarker & HITMARKER_FAINTED(battler)) ? 1 : 0;
        break;
    case 5:
        gSpecialStatuses[battler].intimidatedCritter = 0;
        gSpecialStatuses[battler].traced = 0;
        break;
    case 6:
    {
        if (gBattleStruct == nullptr)
            break;
        u8 c;
        // Looks for the creature getting experience among battlers 0 and 2; if it is not on the
        // field there is nothing to correct.
        if (gBattlerPartyIndexes[0] == gBattleStruct->expGetterCritterId)
            c = 0;
        else if (gBattlerPartyIndexes[2] == gBattleStruct->expGetterCritterId)
            c = 2;
        else
            break;
        gActiveBattler = c;
        // If the move it was locked into has just been replaced, the lock is dropped, since it
        // would name a move the creature no longer has.
        if (!KnowsMove(Mon(c), gBattleStruct->choicedMove[c]))
            gBattleStruct->choicedMove[c] = 0;
        break;
    }
    case 7:
        // Comparing the masked flags with TRAINER alone accepts only a trainer battle that is
        // neither double nor linked.
        if ((gBattleTypeFlags & (BATTLE_TYPE_DOUBLE | BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER)) == BATTLE_TYPE_TRAINER &&
            gBattleCritters[0].hp != 0 && gBattleCritters[1].hp != 0)
            gHitMarker &= ~HITMARKER_PLAYER_FAINTED;
        break;
    case 8:
    {
        // Encodes which opponents still stand: battler 1 counts 1 and battler 3 counts 2, so 3
        // means both.
        u8 chooser = 0;
        if (gBattlersCount >= 2 && gBattleCritters[1].hp != 0)
            chooser = 1;
        if (gBattlersCount == 4 && gBattleCritters[3].hp != 0)
            chooser += 2;
        gBattleCommunication[MULTISTRING_CHOOSER] = chooser;
        break;
    }
    case 9:
    case 10:
    {
        u8 b = p[2] == 9 ? 1 : 3;
        // Battler 3 exists only with four battlers, so the second form does nothing otherwise.
        if (p[2] == 10 && gBattlersCount != 4)
            break;
        gActiveBattler = b;
        if (gBattleCritters[b].hp != 0)
        {
            BtlController_EmitReturnCritterToBall(BUFFER_A, FALSE);
            MarkBattlerForControllerExec(b);
        }
        break;
    }
    case 11:
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        // Sleep is held twice, in the battle copies and in the party data. This loop clears the
        // copies, along with the nightmare that depends on sleep; WakeParty then handles both
        // parties, and its results alone set the message choice.
        for (u8 b = 0; b < count; b++)
        {
            if (gBattleCritters[b].ability != ABILITY_SOUNDPROOF_WAKE)
            {
                gBattleCritters[b].status1 &= ~STATUS1_SLEEP;
                gBattleCritters[b].status2 &= ~STATUS2_NIGHTMARE;
            }
        }
        if (WakeParty(gPlayerParty, B_POSITION_PLAYER_LEFT))
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        if (WakeParty(gEnemyParty, B_POSITION_OPPONENT_LEFT))
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        break;
    case 12:
        // Returns without advancing, so the command repeats until the fanfare has ended.
        if (!IsFanfareTaskInactive())
            return;
        break;
    default:
        break;
    }
    Advance(3);
}

// --- Learning a move at level-up ---

#define STRINGID_HMMOVESCANTBEFORGOTTEN 319
// CritterTryLearningNewMove returns these two in place of a move number, and 0 for no move, so
// they must be tested before the result is used as a move.
#define MON_ALREADY_KNOWS_MOVE 0xFFFE
#define MON_HAS_MAX_MOVES 0xFFFF

// The battle copies (battler 0, and 2 in a double battle) of the creature
// getting experience that may take a move: not transformed, and for a
// replaced slot not mimicked there. slot 0xFF: any slot.
template <typename Visit>
static void ForEachLearningBattler(u8 slot, Visit visit)
{
    if (gBattleStruct == nullptr)
        return;
    static const u8 sPositions[] = {B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT};
    for (u8 position : sPositions)
    {
        if (position == B_POSITION_PLAYER_RIGHT && !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
            continue;
        u8 battler = GetBattlerAtPosition(position);
        // Only a battler whose party slot is the one getting experience is changed. A transformed
        // one is skipped, because its battle moves are not its own.
        if (battler >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[battler] != gBattleStruct->expGetterCritterId ||
            (gBattleCritters[battler].status2 & STATUS2_TRANSFORMED))
            continue;
        // The 0xFF test must come first: shifting by 255 would be undefined.
        if (slot != 0xFF && (gDisableStructs[battler].mimickedMoves & (1u << slot)))
            continue;
        visit(gBattleCritters[battler]);
    }
}

// ExpGetter is called only when the battle struct exists; callers treat null as a reason to stop.
static Critter *LearningCritter(void)
{
    return gBattleStruct != nullptr ? ExpGetter() : nullptr;
}

// Tries to teach the next level-up move and has three exits: learned goes to p + 1, nothing to
// learn goes to p + 5, and a full move list falls through, so the prompt for replacing a move can
// follow.
void Cmd_handlelearnnewmove(void)
{
    const u8 *p = CommandBytes(10);
    Critter *critter = LearningCritter();
    if (p == nullptr || critter == nullptr)
        return;
    u16 move = CritterTryLearningNewMove(critter, p[9]);
    // Moves already known are passed over. The flag p[9] goes to the first call only, and the
    // repeats pass FALSE so that the search carries on from where it stopped.
    while (move == MON_ALREADY_KNOWS_MOVE)
        move = CritterTryLearningNewMove(critter, FALSE);
    if (move == 0)
        JumpTo(PcLe32(p + 5));
    else if (move == MON_HAS_MAX_MOVES)
        Advance(10);
    else
    {
        // The party copy has the move by now; the battle copy needs it too, or it could not be
        // used in the current battle.
        ForEachLearningBattler(0xFF, [move](BattleCritter &mon) { GiveMoveToBattleCritter(&mon, move); });
        JumpTo(PcLe32(p + 1));
    }
}

// The yes/no cursor and the A and B buttons: 1 yes, 2 no, 0 nothing yet.
static u8 YesNoAnswer(void)
{
    MoveYesNoCursor();
    // The cursor has already moved this frame, so A confirms the new row. B answers no from either
    // row.
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        return gBattleCommunication[1] == 0 ? 1 : 2;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        return 2;
    }
    return 0;
}

// Asks whether to replace a move and carries it out, one step per run in learnMoveState: 0 draw, 1
// answer, 2 open the summary screen, 3 take the chosen slot, 4 give up, 5 show the refusal text. A
// replaced move jumps to p + 1; giving up advances.
void Cmd_yesnoboxlearnmove(void)
{
    const u8 *p = CommandBytes(5);
    Critter *critter = LearningCritter();
    if (p == nullptr || critter == nullptr)
        return;
    gActiveBattler = 0;
    switch (gBattleScripting.learnMoveState)
    {
    case 0:
        DrawYesNoBox();
        gBattleScripting.learnMoveState++;
        break;
    case 1:
        switch (YesNoAnswer())
        {
        case 1:
            ClearYesNoBox();
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            gBattleScripting.learnMoveState = 2;
            break;
        case 2:
            gBattleScripting.learnMoveState = 4;
            break;
        default:
            break;
        }
        break;
    case 2:
        // The window buffers are freed only when the screen is fully faded, as the battle windows
        // are visible until then.
        if (!gPaletteFade.active)
        {
            FreeAllWindowBuffers();
            ShowSelectMoveCritterSummaryScreen(gPlayerParty, gBattleStruct->expGetterCritterId,
                                               (u8)(gPlayerPartyCount - 1), ReshowBattleScreenAfterMenu, gMoveToLearn);
            gBattleScripting.learnMoveState = 3;
        }
        break;
    case 3:
        // Both conditions are needed: the callback shows that the battle loop is running again
        // after the menu, and the fade shows that its screen is back.
        if (!gPaletteFade.active && gMain.callback2 == BattleMainCB2)
        {
            u8 slot = GetMoveSlotToReplace();
            // A slot past the last move means the player picked none, which is treated like the
            // answer no.
            if (slot >= MAX_CRITTER_MOVES)
            {
                gBattleScripting.learnMoveState = 4;
                break;
            }
            u16 forgotten = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
            // Such a move may not be overwritten. The text is shown and step 5 then returns to
            // step 2, so the player can choose another slot. The text goes to battler 0, set at
            // the top.
            if (IsHMMove2(forgotten))
            {
                PrepareStringBattle(STRINGID_HMMOVESCANTBEFORGOTTEN, gActiveBattler);
                gBattleScripting.learnMoveState = 5;
                break;
            }
            JumpTo(PcLe32(p + 1));
            BufferEntry(gBattleTextBuff2, B_TEXTBUF_MOVE, forgotten, true);
            // The PP bonus belongs to the old move and is removed before the new one is written,
            // so the new move does not inherit it.
            RemoveCritterPPBonus(critter, slot);
            SetCritterMoveSlot(critter, gMoveToLearn, slot);
            // The same two steps, in the same order, are repeated on the battle copies that really
            // hold this slot.
            ForEachLearningBattler(slot, [slot](BattleCritter &mon) {
                RemoveBattleCritterPPBonus(&mon, slot);
                SetBattleCritterMoveSlot(&mon, gMoveToLearn, slot);
            });
        }
        break;
    case 4:
        ClearYesNoBox();
        Advance(5);
        break;
    case 5:
        // Waits until the text has been handled before the summary screen opens over it.
        if (gBattleControllerExecFlags == 0)
            gBattleScripting.learnMoveState = 2;
        break;
    default:
        // A step no script leaves here (a script that jumped in): the prompt starts again.
        gBattleScripting.learnMoveState = 0;
        break;
    }
}

// Asks for confirmation to give the new move up, with the same first two steps as
// Cmd_yesnoboxlearnmove, and it also needs learnMoveState at 0. Yes falls through to the next
// command; no follows the address at p + 1, where a script can return to the earlier question.
void Cmd_yesnoboxstoplearningmove(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    switch (gBattleScripting.learnMoveState)
    {
    case 0:
        DrawYesNoBox();
        gBattleScripting.learnMoveState++;
        break;
    case 1:
        switch (YesNoAnswer())
        {
        case 1:
            ClearYesNoBox();
            Advance(5);
            break;
        case 2:
            ClearYesNoBox();
            JumpTo(PcLe32(p + 1));
            break;
        default:
            break;
        }
        break;
    default:
        // A step no script leaves here (a script that jumped in): the prompt starts again.
        gBattleScripting.learnMoveState = 0;
        break;
    }
}
