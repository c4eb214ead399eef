// The battle content's battle scripts, assembled with the battle script
// assembler into the label objects the engine names: the move effects the
// twenty moves use (and the plain hit for every other effect), the
// secondary effects, the turn's condition checks, fainting, experience and
// level-ups, switching, running, the ball throw and the battle's end; every
// other label gets a script that prints its message and ends as its name
// says.
#include "battle_content.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "constants/battle.h"
#include "critter/battle_critter.h"
#include "battle_strings.h"

namespace devcart_battle {

namespace {

// --- Assembling ---

// gBattleCommunication's entries the scripts read and write.
constexpr u32 kMoveEffectByte = 3;
// The stat scripts compare this entry with 2 to skip the animation of a change that can't happen,
// and the confusion script compares it with 0 to let the move go on. The scripts that print from a
// table pick their text by it.
constexpr u32 kMultistring = 5;
// The battler selectors of the commands.
constexpr u8 BS_TARGET = 0;
constexpr u8 BS_ATTACKER = 1;
constexpr u8 BS_EFFECT_BATTLER = 2;
constexpr u8 BS_FAINTED = 3;
constexpr u8 BS_SCRIPTING = 10;
constexpr u8 BS_PLAYER1 = 11;
// Animations: the general table's stat change, the status table's entries.
constexpr u8 B_ANIM_STATS_CHANGE = 1;
constexpr u16 kWaitLong = 64;
constexpr u16 kWaitShort = 32;
constexpr u16 SONG_LEVEL_UP = 257;
constexpr u16 SONG_CAUGHT = 264;

// The operand is the entry's address and not its present value, so the command reads or writes the
// byte when the script runs, long after the script was assembled.
ScrOp Comm(u32 index)
{
    return ScrAddr(&gBattleCommunication[index]);
}

// Builds one script at the start of its object. The build function runs before this returns, so
// whatever it reads, such as a stored entry pointer or a string table, must already be set at the
// time of the call.
void Assemble(u8 *label, const char *name, const std::function<void(ScriptAsm *)> &build)
{
    // The whole object is cleared, not just the part the script needs: UsedBytes finds a script's
    // end by the zeros behind it. Assembling into an object again therefore also wipes a script
    // that AssembleAfter laid there.
    memset(label, 0, BATTLE_SCRIPT_CAPACITY);
    ScriptAsm a;
    ScriptAsmBegin(&a, label, BATTLE_SCRIPT_CAPACITY, name);
    build(&a);
    ScriptAsmFinish(&a);
}

// The same, answering where one of its labels lies.
u8 *AssembleWithEntry(u8 *label, const char *name, const char *entry, const std::function<void(ScriptAsm *)> &build)
{
    memset(label, 0, BATTLE_SCRIPT_CAPACITY);
    ScriptAsm a;
    ScriptAsmBegin(&a, label, BATTLE_SCRIPT_CAPACITY, name);
    build(&a);
    ScriptAsmFinish(&a);
    // The label names live in the local assembler, so the offset must be turned into a pointer
    // here. The build function has to place the label called entry.
    return label + ScriptAsmLabelOffset(&a, entry);
}

// A script laid after another in the same object: its assembler starts
// where the first one's bytes end.
struct Tail
{
    u8 *label;
    u32 used;
};

// The used length of an assembled label object.
u32 UsedBytes(const u8 *label)
{
    // Scans back from the object's end to the last byte that isn't zero. With that byte at index
    // 40, n stops at 41 and is rounded up to 44; an object of nothing but zeros gives 0.
    u32 n = BATTLE_SCRIPT_CAPACITY;
    while (n > 0 && label[n - 1] == 0)
        n--;
    return (n + 3) & ~3u;
}

// Assembles a second script after the one already in the label's object;
// its address.
u8 *AssembleAfter(u8 *label, const char *name, const std::function<void(ScriptAsm *)> &build)
{
    // The scan can't tell a script's own trailing zero bytes from the cleared rest of the object.
    // The four bytes added here leave room for up to four of them, so the second script doesn't
    // overwrite the first one's end. In the example of 44 used bytes, the second script starts at
    // 48.
    u32 at = UsedBytes(label) + 4;
    ScriptAsm a;
    // The object isn't cleared here, as that would destroy the first script. The assembler gets
    // the capacity that remains behind the start.
    ScriptAsmBegin(&a, label + at, BATTLE_SCRIPT_CAPACITY - at, name);
    build(&a);
    ScriptAsmFinish(&a);
    return label + at;
}

// Jumps when at least one of the given flags is set in the battle's type; with several flags, one
// match is enough.
void JumpIfBattleType(ScriptAsm *a, u32 flags, ScrOp target)
{
    BS_jumpifword(a, CMP_COMMON_BITS, ScrAddr(&gBattleTypeFlags), flags, target);
}

// Packs the change into one byte: the stat in the low four bits, the stages from bit 4 on, and bit
// 7 for a fall. Stat 4 raised by one stage gives 4 | 0x10 = 0x14; stat 3 lowered by one stage
// gives 3 | 0x10 | 0x80 = 0x93. The stat must stay below 16 and the stages below 8, or the fields
// run into each other.
void SetStatChanger(ScriptAsm *a, u8 stat, u8 stages, bool down)
{
    BS_setbyte(a, ScrAddr(&gBattleScripting.statChanger), (u8)(stat | stages << 4 | (down ? 0x80 : 0)));
}

// Puts the effect where the later seteffectprimary, seteffectwithchance or clearstatusfromeffect
// command looks for it, so it has to come before them in the script.
void SetMoveEffect(ScriptAsm *a, u8 effect)
{
    BS_setbyte(a, Comm(kMoveEffectByte), effect);
}

// --- String id tables ---

// Tables of string ids in gBattleStringIdTables, indexed by the multistring
// chooser.
u32 sTableUsed;
// Hands out consecutive pieces of the shared pool and returns where the new piece starts. Calling
// it adds a table each time, equal ids or not. If the ids don't fit, nothing is stored and the
// pool's start is returned.
u16 *Table(std::initializer_list<u16> ids)
{
    if (sTableUsed + ids.size() > BATTLE_STRING_ID_TABLES_CAPACITY)
        return gBattleStringIdTables;
    u16 *at = gBattleStringIdTables + sTableUsed;
    for (u16 id : ids)
        gBattleStringIdTables[sTableUsed++] = id;
    // Keeps each table's start at an even index, four bytes apart or a multiple of it. After the
    // two stat tables of four ids the pool stands at 8; a table of three ids takes it to 11, and
    // this line moves it on to 12.
    sTableUsed = (sTableUsed + 1) & ~1u;
    return at;
}

// Tables that more than one script prints from, kept so that they are stored once. MoveScripts
// fills the stat tables before it assembles the scripts that embed their addresses.
struct Tables
{
    u16 *statUp;
    u16 *statDown;
    u16 *gotAway;
};
Tables sTables;

// --- The shared pieces ---

// Entry points inside the hit's object, for the effects that run part of it.
u8 *sHitFromCritCalc;
// Lies past the attack string and the PP cost of the hit's miss path, so a script that has done
// both before its accuracy check, as StatusMove does, doesn't repeat them on a miss.
u8 *sMissed;
// This and sStatDown lie just behind the command that sets the stat changer in the attack-up and
// attack-down scripts. StatMove sets its own stat and joins there; entering at the object's start
// would put attack back in.
u8 *sStatUp;
u8 *sStatDown;

// The full course of a damaging move. The accuracy check comes before the attack string, so the
// miss path has to print the string and take the PP itself. Both paths finish at
// BattleScript_MoveEnd. The labels fromcritcalc and missedpause are looked up by name in
// MoveScripts and must keep their names.
void HitBody(ScriptAsm *a)
{
    BS_attackcanceler(a);
    BS_accuracycheck(a, ScrLabel("missed"), 0);
    ScriptAsmLabel(a, "fromatkstring");
    BS_attackstring(a);
    BS_ppreduce(a);
    ScriptAsmLabel(a, "fromcritcalc");
    // From here to adjustnormaldamage the damage is worked out, and it must be finished before the
    // animations and the health bar show it. The second turn of the two-turn move enters at this
    // point.
    BS_critcalc(a);
    BS_damagecalc(a);
    BS_typecalc(a);
    BS_adjustnormaldamage(a);
    BS_attackanimation(a);
    BS_waitanimation(a);
    BS_effectivenesssound(a);
    BS_hitanimation(a, BS_TARGET);
    BS_waitstate(a);
    // The bar is moved first and the HP stored after it; the faint check further down relies on
    // the stored HP being up to date.
    BS_healthbarupdate(a, BS_TARGET);
    BS_datahpupdate(a, BS_TARGET);
    BS_critmessage(a);
    BS_waitmessage(a, kWaitLong);
    BS_resultmessage(a);
    BS_waitmessage(a, kWaitLong);
    // Placed after the hit's own messages, so that a condition or stat fall is announced after the
    // damage. The script it starts ends in a return, and this one then goes on with the faint
    // check.
    BS_seteffectwithchance(a);
    // The label is the very next command, so the script reaches the move's end whether or not the
    // jump is taken.
    BS_tryfaintcritter(a, BS_TARGET, 0, ScrLabel("moveend"));
    ScriptAsmLabel(a, "moveend");
    BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    ScriptAsmLabel(a, "missed");
    BS_attackstring(a);
    BS_ppreduce(a);
    ScriptAsmLabel(a, "missedpause");
    BS_pause(a, kWaitShort);
    BS_effectivenesssound(a);
    BS_resultmessage(a);
    BS_waitmessage(a, kWaitLong);
    BS_goto(a, ScrAddr(BattleScript_MoveEnd));
}

// A hit with a secondary effect: the effect byte set, then the hit.
void HitWithEffect(u8 *label, const char *name, u8 effect)
{
    // The object holds just the two commands and shares the hit's code by address. That leaves the
    // rest of it free, and SecondaryEffectScripts puts the burn, freeze and confusion messages
    // there.
    Assemble(label, name, [effect](ScriptAsm *a) {
        SetMoveEffect(a, effect);
        BS_goto(a, ScrAddr(BattleScript_EffectHit));
    });
}

// A status move: accuracy, the condition tried on the target (the status
// check of the secondary effect), its message.
void StatusMove(u8 *label, const char *name, u8 effect, u32 immuneStatus, u16 alreadyId)
{
    // The checks run from the most specific to the most general, and a target that can't be
    // affected is sorted out before the attack animation plays. The attack string and the PP cost
    // come first, so a failed try still uses up the move.
    Assemble(label, name, [effect, immuneStatus, alreadyId](ScriptAsm *a) {
        BS_attackcanceler(a);
        BS_attackstring(a);
        BS_ppreduce(a);
        BS_jumpifstatus(a, BS_TARGET, immuneStatus, ScrLabel("already"));
        // 0xFF matches a main status of another kind too, so it must follow the check for the
        // move's own status. A poisoned target hit by the poison move gets the message that it
        // already is poisoned; a paralysed one gets the plain failure.
        BS_jumpifstatus(a, BS_TARGET, 0xFF, ScrLabel("failed"));
        BS_accuracycheck(a, ScrAddr(sMissed + 0), 0);
        BS_typecalc(a);
        // typecalc has just set the result flags; without this jump a target the move's type can't
        // touch would still be given the condition.
        BS_jumpifbyte(a, CMP_COMMON_BITS, ScrAddr(&gMoveResultFlags), MOVE_RESULT_DOESNT_AFFECT_FOE, ScrLabel("failed"));
        BS_attackanimation(a);
        BS_waitanimation(a);
        SetMoveEffect(a, effect);
        BS_seteffectprimary(a);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
        ScriptAsmLabel(a, "already");
        BS_pause(a, kWaitShort);
        BS_printstring(a, alreadyId);
        BS_waitmessage(a, kWaitLong);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
        ScriptAsmLabel(a, "failed");
        BS_pause(a, kWaitShort);
        BS_goto(a, ScrAddr(BattleScript_ButItFailed));
    });
}

// A stat move on the user (up) or the target (down).
void StatMove(u8 *label, const char *name, u8 stat, bool down)
{
    Assemble(label, name, [stat, down](ScriptAsm *a) {
        // The changer is set before the jump because the shared part reads it and doesn't set one.
        // The entry pointers are read while this is assembled, so the attack-up and attack-down
        // scripts must exist before the first call.
        SetStatChanger(a, stat, 1, down);
        BS_goto(a, ScrAddr(down ? sStatDown : sStatUp));
    });
}

// The secondary effect's message script: the condition's animation and
// message, the status icon, and back to the command that set it.
u8 *ConditionScript(u8 *label, const char *name, u8 statusAnim, u16 messageId)
{
    // Appended to an object whose first script is already assembled. Nothing falls through from
    // that script into this one; it is reached by the returned address, which goes into
    // sMoveEffectBS_Ptrs.
    return AssembleAfter(label, name, [statusAnim, messageId](ScriptAsm *a) {
        BS_statusanimation(a, BS_EFFECT_BATTLER);
        (void)statusAnim;
        // The three equal ids make the message the same for chooser values 0, 1 and 2. The table
        // is stored once, while the script is being assembled.
        BS_printfromtable(a, ScrAddr(Table({messageId, messageId, messageId})));
        BS_waitmessage(a, kWaitLong);
        BS_updatestatusicon(a, BS_EFFECT_BATTLER);
        BS_waitstate(a);
        BS_return(a);
    });
}

// A message, then the script's end as its name says.
void MessageScript(u8 *label, const char *name, u16 id)
{
    // Chooses the closing command from the label's suffix: a name ending in Ret returns to the
    // calling script, one ending in End3 closes with end3, and other names close with end2.
    // Renaming a label can therefore change how its script ends.
    size_t n = strlen(name);
    auto endsWith = [name, n](const char *end) {
        size_t m = strlen(end);
        // The length is compared first, since for a name shorter than the suffix the subtraction
        // would point in front of the string.
        return n >= m && strcmp(name + n - m, end) == 0;
    };
    bool ret = endsWith("Ret");
    bool end3 = endsWith("End3");
    Assemble(label, name, [id, ret, end3](ScriptAsm *a) {
        // Id 0 stands for no message, which leaves a script of one closing command.
        if (id != 0)
        {
            BS_printstring(a, id);
            BS_waitmessage(a, kWaitLong);
        }
        if (ret)
            BS_return(a);
        else if (end3)
            BS_end3(a);
        else
            BS_end2(a);
    });
}

// --- The scripts ---

void MoveScripts()
{
    {
        // Written out instead of calling Assemble because two entry points are needed from the
        // same assembler. It has to be the first script built: the status moves, the stat falls
        // and the two-turn move embed these pointers.
        memset(BattleScript_EffectHit, 0, BATTLE_SCRIPT_CAPACITY);
        ScriptAsm a;
        ScriptAsmBegin(&a, BattleScript_EffectHit, BATTLE_SCRIPT_CAPACITY, "EffectHit");
        HitBody(&a);
        ScriptAsmFinish(&a);
        sMissed = BattleScript_EffectHit + ScriptAsmLabelOffset(&a, "missedpause");
        sHitFromCritCalc = BattleScript_EffectHit + ScriptAsmLabelOffset(&a, "fromcritcalc");
    }

    Assemble(BattleScript_MoveEnd, "MoveEnd", [](ScriptAsm *a) {
        BS_moveend(a, 0, 0);
        BS_end(a);
    });
    Assemble(BattleScript_ButItFailed, "ButItFailed", [](ScriptAsm *a) {
        BS_attackstring(a);
        BS_ppreduce(a);
        BS_pause(a, kWaitShort);
        // The flag must be set before resultmessage, which chooses its text by the result flags.
        BS_orbyte(a, ScrAddr(&gMoveResultFlags), MOVE_RESULT_FAILED);
        BS_resultmessage(a);
        BS_waitmessage(a, kWaitLong);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });

    // The stat changes: the user's rise and the target's fall.
    sTables.statUp = Table({STR_ATTACKER_STAT_ROSE, STR_DEFENDER_STAT_ROSE, STR_STAT_WONT_RISE, STR_STAT_WONT_RISE});
    // In both stat tables entry 0 speaks of the attacker, entry 1 of the defender, and entries 2
    // and 3 say that the stat won't change. The order has to match the chooser values.
    sTables.statDown = Table({STR_ATTACKER_STAT_FELL, STR_DEFENDER_STAT_FELL, STR_STAT_WONT_FALL, STR_STAT_WONT_FALL});
    // The stat change as a secondary effect: it shows the change on the affected battler and
    // returns into the move that caused it, unlike the stat moves below, which end the move
    // themselves.
    Assemble(BattleScript_StatUp, "StatUp", [](ScriptAsm *a) {
        BS_playanimation(a, BS_EFFECT_BATTLER, B_ANIM_STATS_CHANGE, ScrAddr(&gBattleScripting.animArg1));
        BS_printfromtable(a, ScrAddr(sTables.statUp));
        BS_waitmessage(a, kWaitLong);
        BS_return(a);
    });
    Assemble(BattleScript_StatDown, "StatDown", [](ScriptAsm *a) {
        BS_playanimation(a, BS_EFFECT_BATTLER, B_ANIM_STATS_CHANGE, ScrAddr(&gBattleScripting.animArg1));
        BS_printfromtable(a, ScrAddr(sTables.statDown));
        BS_waitmessage(a, kWaitLong);
        BS_return(a);
    });
    // Serves as the attack-raising move and as the common body of the other raising moves. For
    // example, the special attack move writes 0x14 into the stat changer and jumps to statup,
    // behind the line that would write attack.
    sStatUp = AssembleWithEntry(BattleScript_EffectAttackUp, "EffectAttackUp", "statup", [](ScriptAsm *a) {
        SetStatChanger(a, STAT_ATK, 1, false);
        ScriptAsmLabel(a, "statup");
        BS_attackcanceler(a);
        BS_attackstring(a);
        BS_ppreduce(a);
        BS_statbuffchange(a, STAT_CHANGE_AFFECTS_USER | STAT_CHANGE_ALLOW_PTR, ScrLabel("end"));
        // A chooser of 2 means the stat can't go higher: the message is still printed, but neither
        // the move's animation nor the stat's plays.
        BS_jumpifbyte(a, CMP_EQUAL, Comm(kMultistring), 2, ScrLabel("print"));
        BS_attackanimation(a);
        BS_waitanimation(a);
        // Prepares animArg1, whose address the next command gets, so the two can't change places.
        BS_setgraphicalstatchangevalues(a);
        BS_playanimation(a, BS_ATTACKER, B_ANIM_STATS_CHANGE, ScrAddr(&gBattleScripting.animArg1));
        ScriptAsmLabel(a, "print");
        BS_printfromtable(a, ScrAddr(sTables.statUp));
        BS_waitmessage(a, kWaitLong);
        ScriptAsmLabel(a, "end");
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });
    // The counterpart for the target. It adds an accuracy check, and without
    // STAT_CHANGE_AFFECTS_USER the change falls on the target.
    sStatDown = AssembleWithEntry(BattleScript_EffectAttackDown, "EffectAttackDown", "statdown", [](ScriptAsm *a) {
        SetStatChanger(a, STAT_ATK, 1, true);
        ScriptAsmLabel(a, "statdown");
        BS_attackcanceler(a);
        BS_accuracycheck(a, ScrAddr(sMissed), 0);
        BS_attackstring(a);
        BS_ppreduce(a);
        BS_statbuffchange(a, STAT_CHANGE_ALLOW_PTR, ScrLabel("end"));
        BS_jumpifbyte(a, CMP_EQUAL, Comm(kMultistring), 2, ScrLabel("print"));
        BS_attackanimation(a);
        BS_waitanimation(a);
        BS_setgraphicalstatchangevalues(a);
        BS_playanimation(a, BS_TARGET, B_ANIM_STATS_CHANGE, ScrAddr(&gBattleScripting.animArg1));
        ScriptAsmLabel(a, "print");
        BS_printfromtable(a, ScrAddr(sTables.statDown));
        BS_waitmessage(a, kWaitLong);
        ScriptAsmLabel(a, "end");
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });
    StatMove(BattleScript_EffectDefenseUp, "EffectDefenseUp", STAT_DEF, false);
    StatMove(BattleScript_EffectSpecialAttackUp, "EffectSpecialAttackUp", 4, false);
    StatMove(BattleScript_EffectDefenseDown, "EffectDefenseDown", STAT_DEF, true);
    StatMove(BattleScript_EffectSpeedDown, "EffectSpeedDown", 3, true);
    StatMove(BattleScript_EffectAccuracyDown, "EffectAccuracyDown", STAT_ACC, true);

    // The hits with a chance of a condition or a stat fall.
    HitWithEffect(BattleScript_EffectPoisonHit, "EffectPoisonHit", MOVE_EFFECT_POISON);
    HitWithEffect(BattleScript_EffectBurnHit, "EffectBurnHit", MOVE_EFFECT_BURN);
    HitWithEffect(BattleScript_EffectFreezeHit, "EffectFreezeHit", MOVE_EFFECT_FREEZE);
    HitWithEffect(BattleScript_EffectParalyzeHit, "EffectParalyzeHit", MOVE_EFFECT_PARALYSIS);
    HitWithEffect(BattleScript_EffectFlinchHit, "EffectFlinchHit", MOVE_EFFECT_FLINCH);
    HitWithEffect(BattleScript_EffectConfuseHit, "EffectConfuseHit", MOVE_EFFECT_CONFUSION);
    HitWithEffect(BattleScript_EffectAttackDownHit, "EffectAttackDownHit", MOVE_EFFECT_ATK_MINUS_1);
    // The stat falls are numbered in a row from attack: defence is one further, speed two and
    // accuracy five.
    HitWithEffect(BattleScript_EffectDefenseDownHit, "EffectDefenseDownHit", MOVE_EFFECT_ATK_MINUS_1 + 1);
    HitWithEffect(BattleScript_EffectSpeedDownHit, "EffectSpeedDownHit", MOVE_EFFECT_ATK_MINUS_1 + 2);
    HitWithEffect(BattleScript_EffectAccuracyDownHit, "EffectAccuracyDownHit", MOVE_EFFECT_ATK_MINUS_1 + 5);

    // The status moves.
    StatusMove(BattleScript_EffectSleep, "EffectSleep", MOVE_EFFECT_SLEEP, STATUS1_SLEEP, STR_ALREADY_ASLEEP);
    StatusMove(BattleScript_EffectPoison, "EffectPoison", MOVE_EFFECT_POISON, STATUS1_POISON, STR_ALREADY_POISONED);
    StatusMove(BattleScript_EffectParalyze, "EffectParalyze", MOVE_EFFECT_PARALYSIS, STATUS1_PARALYSIS,
               STR_ALREADY_PARALYZED);

    // Restoring half the user's HP.
    Assemble(BattleScript_EffectRestoreHp, "EffectRestoreHp", [](ScriptAsm *a) {
        BS_attackcanceler(a);
        BS_attackstring(a);
        BS_ppreduce(a);
        // With HP already full the jump skips the animation and the healing. The PP has been spent
        // by then.
        BS_tryhealhalfhealth(a, ScrLabel("full"), BS_ATTACKER);
        BS_attackanimation(a);
        BS_waitanimation(a);
        BS_orword(a, ScrAddr(&gHitMarker), 0x100u);   // the health bar ignores a substitute
        BS_healthbarupdate(a, BS_ATTACKER);
        BS_datahpupdate(a, BS_ATTACKER);
        BS_printstring(a, STR_REGAINED_HEALTH);
        BS_waitmessage(a, kWaitLong);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
        ScriptAsmLabel(a, "full");
        BS_pause(a, kWaitShort);
        BS_printstring(a, STR_HP_FULL);
        BS_waitmessage(a, kWaitLong);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });

    // The two-turn hit: the first turn charges, the second strikes.
    Assemble(BattleScript_EffectRazorWind, "EffectRazorWind", [](ScriptAsm *a) {
        // The same script runs on both turns, and the status left by the first turn tells them
        // apart. The first pass goes to the move's end without dealing damage; the second finds
        // the status and jumps to the strike.
        BS_jumpifstatus2(a, BS_ATTACKER, STATUS2_MULTIPLETURNS, ScrLabel("strike"));
        BS_attackcanceler(a);
        BS_printstring(a, STR_EMPTY);
        BS_ppreduce(a);
        BS_attackanimation(a);
        BS_waitanimation(a);
        BS_orword(a, ScrAddr(&gHitMarker), 0x8000000u);   // charging: no second turn yet
        // The added flag directs the charging status at the user; without it the status would be
        // meant for the target.
        SetMoveEffect(a, MOVE_EFFECT_CHARGING | MOVE_EFFECT_AFFECTS_USER);
        BS_seteffectprimary(a);
        BS_printstring(a, STR_WHIPPED_UP_WIND);
        BS_waitmessage(a, kWaitLong);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
        ScriptAsmLabel(a, "strike");
        BS_attackcanceler(a);
        // The status is taken off by the same effect number that set it. The flag for the user
        // isn't needed here, as clearstatusfromeffect names its battler itself.
        SetMoveEffect(a, MOVE_EFFECT_CHARGING);
        BS_setbyte(a, ScrAddr(&gBattleScripting.animTurn), 1);
        BS_clearstatusfromeffect(a, BS_ATTACKER);
        BS_orword(a, ScrAddr(&gHitMarker), 0x800u);   // no PP for the second turn
        BS_accuracycheck(a, ScrAddr(sMissed), 0);
        BS_attackstring(a);
        // Joins the hit behind its attack string and PP cost: the string has just been printed
        // here, and the first turn paid the PP.
        BS_goto(a, ScrAddr(sHitFromCritCalc));
    });
}

// Must run after MoveScripts. The message scripts are laid behind move scripts in the same
// objects, and assembling one of those moves again would erase them. Effects that get no entry
// here keep address 0.
void SecondaryEffectScripts()
{
    memset(sMoveEffectBS_Ptrs, 0, sizeof(sMoveEffectBS_Ptrs));
    u8 *sleep = ConditionScript(BattleScript_EffectSleep, "MoveEffectSleep", 4, STR_FELL_ASLEEP);
    u8 *poison = ConditionScript(BattleScript_EffectPoison, "MoveEffectPoison", 0, STR_WAS_POISONED);
    u8 *burn = ConditionScript(BattleScript_EffectBurnHit, "MoveEffectBurn", 2, STR_WAS_BURNED);
    u8 *freeze = ConditionScript(BattleScript_EffectFreezeHit, "MoveEffectFreeze", 6, STR_WAS_FROZEN);
    u8 *paralysis = ConditionScript(BattleScript_EffectParalyze, "MoveEffectParalysis", 5, STR_WAS_PARALYZED);
    u8 *confusion = AssembleAfter(BattleScript_EffectConfuseHit, "MoveEffectConfusion", [](ScriptAsm *a) {
        BS_chosenstatusanimation(a, BS_EFFECT_BATTLER, 0, STATUS2_CONFUSION);
        BS_printstring(a, STR_BECAME_CONFUSED);
        BS_waitmessage(a, kWaitLong);
        BS_return(a);
    });
    sMoveEffectBS_Ptrs[0] = PcAddrOf(sleep);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_SLEEP] = PcAddrOf(sleep);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_POISON] = PcAddrOf(poison);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_BURN] = PcAddrOf(burn);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_FREEZE] = PcAddrOf(freeze);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_PARALYSIS] = PcAddrOf(paralysis);
    // Toxic shares the poison script, so both print the same message.
    sMoveEffectBS_Ptrs[MOVE_EFFECT_TOXIC] = PcAddrOf(poison);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_CONFUSION] = PcAddrOf(confusion);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_FLINCH] = PcAddrOf(sleep);
    sMoveEffectBS_Ptrs[MOVE_EFFECT_CHARGING] = PcAddrOf(sleep);
}

// The scripts for a battler's condition when it is about to move. Those that cost it the move,
// such as sleep or flinching, go to the move's end; those that let it act, such as waking up or
// thawing, return so that the move continues. The two damage scripts at the bottom belong to no
// move and close with end2.
void TurnScripts()
{
    Assemble(BattleScript_MoveUsedIsAsleep, "MoveUsedIsAsleep", [](ScriptAsm *a) {
        BS_printstring(a, STR_FAST_ASLEEP);
        BS_waitmessage(a, kWaitLong);
        BS_statusanimation(a, BS_ATTACKER);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });
    Assemble(BattleScript_MoveUsedWokeUp, "MoveUsedWokeUp", [](ScriptAsm *a) {
        BS_printstring(a, STR_WOKE_UP);
        BS_waitmessage(a, kWaitLong);
        BS_updatestatusicon(a, BS_ATTACKER);
        BS_return(a);
    });
    Assemble(BattleScript_MoveUsedIsParalyzed, "MoveUsedIsParalyzed", [](ScriptAsm *a) {
        BS_printstring(a, STR_IS_PARALYZED);
        BS_waitmessage(a, kWaitLong);
        BS_statusanimation(a, BS_ATTACKER);
        BS_cancelallactions(a);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });
    Assemble(BattleScript_MoveUsedIsFrozen, "MoveUsedIsFrozen", [](ScriptAsm *a) {
        BS_printstring(a, STR_IS_FROZEN);
        BS_waitmessage(a, kWaitLong);
        BS_statusanimation(a, BS_ATTACKER);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });
    Assemble(BattleScript_MoveUsedUnfroze, "MoveUsedUnfroze", [](ScriptAsm *a) {
        BS_printstring(a, STR_THAWED);
        BS_waitmessage(a, kWaitLong);
        BS_updatestatusicon(a, BS_ATTACKER);
        BS_return(a);
    });
    Assemble(BattleScript_MoveUsedFlinched, "MoveUsedFlinched", [](ScriptAsm *a) {
        BS_printstring(a, STR_FLINCHED);
        BS_waitmessage(a, kWaitLong);
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    });
    Assemble(BattleScript_MoveUsedIsConfused, "MoveUsedIsConfused", [](ScriptAsm *a) {
        BS_printstring(a, STR_IS_CONFUSED);
        BS_waitmessage(a, kWaitLong);
        BS_status2animation(a, BS_ATTACKER, STATUS2_CONFUSION);
        // A chooser of 0 means the confused battler acts as it wished, so the script returns to
        // the move. Any other value goes on to the damage it does to itself.
        BS_jumpifbyte(a, CMP_EQUAL, Comm(kMultistring), 0, ScrLabel("fine"));
        BS_printstring(a, STR_HURT_ITSELF);
        BS_waitmessage(a, kWaitLong);
        BS_healthbarupdate(a, BS_ATTACKER);
        BS_datahpupdate(a, BS_ATTACKER);
        BS_tryfaintcritter(a, BS_ATTACKER, 0, ScrLabel("fine"));
        BS_goto(a, ScrAddr(BattleScript_MoveEnd));
        ScriptAsmLabel(a, "fine");
        BS_return(a);
    });
    Assemble(BattleScript_MoveUsedIsConfusedNoMore, "MoveUsedIsConfusedNoMore", [](ScriptAsm *a) {
        BS_printstring(a, STR_CONFUSED_NO_MORE);
        BS_waitmessage(a, kWaitLong);
        BS_return(a);
    });
    Assemble(BattleScript_PoisonTurnDmg, "PoisonTurnDmg", [](ScriptAsm *a) {
        BS_printstring(a, STR_HURT_BY_POISON);
        BS_waitmessage(a, kWaitLong);
        BS_statusanimation(a, BS_ATTACKER);
        BS_healthbarupdate(a, BS_ATTACKER);
        BS_datahpupdate(a, BS_ATTACKER);
        // Comes after datahpupdate so that it judges the HP left after the damage. Its label is
        // the next command, so the script closes the same way in either case.
        BS_tryfaintcritter(a, BS_ATTACKER, 0, ScrLabel("end"));
        ScriptAsmLabel(a, "end");
        BS_end2(a);
    });
    Assemble(BattleScript_BurnTurnDmg, "BurnTurnDmg", [](ScriptAsm *a) {
        BS_printstring(a, STR_HURT_BY_BURN);
        BS_waitmessage(a, kWaitLong);
        BS_statusanimation(a, BS_ATTACKER);
        BS_healthbarupdate(a, BS_ATTACKER);
        BS_datahpupdate(a, BS_ATTACKER);
        BS_tryfaintcritter(a, BS_ATTACKER, 0, ScrLabel("end"));
        ScriptAsmLabel(a, "end");
        BS_end2(a);
    });
}

void FaintScripts()
{
    // Runs inside another script and returns to it. The battler's effects are cleared after the
    // animation, and the message follows.
    Assemble(BattleScript_FaintTarget, "FaintTarget", [](ScriptAsm *a) {
        BS_playfaintcry(a, BS_TARGET);
        BS_pause(a, kWaitShort);
        BS_dofaintanimation(a, BS_TARGET);
        BS_cleareffectsonfaint(a, BS_TARGET);
        BS_printstring(a, STR_TARGET_FAINTED);
        BS_return(a);
    });
    Assemble(BattleScript_FaintAttacker, "FaintAttacker", [](ScriptAsm *a) {
        BS_playfaintcry(a, BS_ATTACKER);
        BS_pause(a, kWaitShort);
        BS_dofaintanimation(a, BS_ATTACKER);
        BS_cleareffectsonfaint(a, BS_ATTACKER);
        BS_printstring(a, STR_ATTACKER_FAINTED);
        BS_return(a);
    });
    Assemble(BattleScript_GiveExp, "GiveExp", [](ScriptAsm *a) {
        // getexp works in steps and keeps its place in this byte. It has to start from 0, or a
        // value left by an earlier call would make it begin in the middle.
        BS_setbyte(a, ScrAddr(&gBattleScripting.getexpState), 0);
        BS_getexp(a, BS_TARGET);
        BS_end2(a);
    });
    Assemble(BattleScript_LevelUp, "LevelUp", [](ScriptAsm *a) {
        BS_fanfare(a, SONG_LEVEL_UP);
        BS_printstring(a, STR_GREW_TO_LEVEL);
        BS_setbyte(a, ScrAddr(&gBattleScripting.drawlvlupboxState), 0);
        BS_drawlvlupbox(a);
        // The last argument 1 starts the search for moves of the new level, and the 0 in the loop
        // continues it. A move that finds a free slot jumps to learned, and an exhausted list
        // jumps to done. Falling through means the slots are full, and the player is asked.
        BS_handlelearnnewmove(a, ScrLabel("learned"), ScrLabel("done"), 1);
        BS_goto(a, ScrLabel("ask"));
        ScriptAsmLabel(a, "loop");
        BS_handlelearnnewmove(a, ScrLabel("learned"), ScrLabel("done"), 0);
        ScriptAsmLabel(a, "ask");
        BS_buffermovetolearn(a);
        BS_printstring(a, STR_TRY_TO_LEARN_1);
        BS_printstring(a, STR_TRY_TO_LEARN_2);
        BS_printstring(a, STR_TRY_TO_LEARN_3);
        BS_waitstate(a);
        // The question keeps its progress in this byte, so it is set to 0 before each box, also
        // when the player comes back to ask from the second question.
        BS_setbyte(a, ScrAddr(&gBattleScripting.learnMoveState), 0);
        BS_yesnoboxlearnmove(a, ScrLabel("forgot"));
        BS_printstring(a, STR_STOP_LEARNING);
        BS_waitstate(a);
        BS_setbyte(a, ScrAddr(&gBattleScripting.learnMoveState), 0);
        // Declining to give up leads back to ask, and the whole dialogue starts over for the same
        // move. Agreeing falls through, and the loop looks for the next move.
        BS_yesnoboxstoplearningmove(a, ScrLabel("ask"));
        BS_printstring(a, STR_DID_NOT_LEARN);
        BS_goto(a, ScrLabel("loop"));
        ScriptAsmLabel(a, "forgot");
        BS_printstring(a, STR_123_POOF);
        BS_printstring(a, STR_FORGOT_MOVE);
        BS_printstring(a, STR_AND_ELLIPSIS);
        // A replaced move falls through to here from forgot, so a move taking an old one's place
        // and a move filling a free slot share the announcement and the update of the battler's
        // moves.
        ScriptAsmLabel(a, "learned");
        BS_buffermovetolearn(a);
        BS_fanfare(a, SONG_LEVEL_UP);
        BS_printstring(a, STR_LEARNED_MOVE);
        BS_waitmessage(a, kWaitLong);
        BS_updatebattlermoves(a, BS_ATTACKER);
        BS_goto(a, ScrLabel("loop"));
        ScriptAsmLabel(a, "done");
        BS_return(a);
    });
    Assemble(BattleScript_HandleFaintedCritter, "HandleFaintedCritter", [](ScriptAsm *a) {
        BS_checkteamslost(a, ScrLabel("end"));
        // A non-zero outcome means the battle is already decided, so no replacement is sent out.
        BS_jumpifbyte(a, CMP_NOT_EQUAL, ScrAddr(&gBattleOutcome), 0, ScrLabel("end"));
        JumpIfBattleType(a, BATTLE_TYPE_TRAINER, ScrLabel("choose"));
        // The jump is taken when the marker is not set. Together with the line above, the question
        // whether to use the next creature comes up just when the player's own creature fainted
        // outside a trainer battle.
        BS_jumpifword(a, CMP_NO_COMMON_BITS, ScrAddr(&gHitMarker), HITMARKER_PLAYER_FAINTED, ScrLabel("choose"));
        BS_printstring(a, STR_USE_NEXT);
        BS_setbyte(a, Comm(0), 0);
        BS_yesnobox(a);
        // Entry 1 holds the answer, and 0 is yes: the player goes on to choose a creature.
        // Otherwise an escape is tried; if it fails, the message is printed and the choice follows
        // after all.
        BS_jumpifbyte(a, CMP_EQUAL, Comm(1), 0, ScrLabel("choose"));
        BS_jumpifplayerran(a, ScrLabel("end"));
        BS_printstring(a, STR_CANT_ESCAPE);
        ScriptAsmLabel(a, "choose");
        BS_openpartyscreen(a, BS_FAINTED, ScrLabel("end"));
        BS_switchhandleorder(a, BS_FAINTED, 2);
        BS_drawpartystatussummary(a, BS_FAINTED);
        // The new creature's data is fetched before it is copied into the battle, and both are
        // done before the message and the animation that present it.
        BS_getswitchedcritterdata(a, BS_FAINTED);
        BS_switchindataupdate(a, BS_FAINTED);
        BS_hpthresholds(a, BS_FAINTED);
        BS_printstring(a, STRINGID_SWITCHINMON);
        BS_hidepartystatussummary(a, BS_FAINTED);
        BS_switchinanim(a, BS_FAINTED, 0);
        BS_waitstate(a);
        BS_switchineffects(a, BS_FAINTED);
        // In a double battle the other battlers keep the actions they chose; in a single battle
        // the remaining actions are dropped.
        JumpIfBattleType(a, BATTLE_TYPE_DOUBLE, ScrLabel("end"));
        BS_cancelallactions(a);
        ScriptAsmLabel(a, "end");
        BS_end2(a);
    });
}

void ActionScripts()
{
    Assemble(BattleScript_ActionSwitch, "ActionSwitch", [](ScriptAsm *a) {
        BS_hpthresholds2(a, BS_ATTACKER);
        BS_printstring(a, STRINGID_RETURNMON);
        BS_setbyte(a, ScrAddr(&gBattleScripting.animTurn), 0);
        BS_returnatktoball(a);
        // Waits until the old creature is back in its ball. The steps below replace the battler's
        // data, which must not happen while the old creature is still being shown.
        BS_waitstate(a);
        BS_switchhandleorder(a, BS_ATTACKER, 1);
        BS_getswitchedcritterdata(a, BS_ATTACKER);
        BS_switchindataupdate(a, BS_ATTACKER);
        BS_hpthresholds(a, BS_ATTACKER);
        BS_printstring(a, STRINGID_SWITCHINMON);
        BS_switchinanim(a, BS_ATTACKER, 1);
        BS_waitstate(a);
        // Comes after the wait for the entrance, so that effects on entering meet a creature that
        // already stands on the field.
        BS_switchineffects(a, BS_ATTACKER);
        BS_end(a);
    });
    Assemble(BattleScript_PrintFailedToRunString, "PrintFailedToRunString", [](ScriptAsm *a) {
        BS_printstring(a, STR_CANT_ESCAPE_2);
        BS_waitmessage(a, kWaitLong);
        BS_end(a);
    });
    Assemble(BattleScript_GotAwaySafely, "GotAwaySafely", [](ScriptAsm *a) {
        BS_printstring(a, STR_GOT_AWAY);
        BS_waitmessage(a, kWaitLong);
        BS_end2(a);
    });
    Assemble(BattleScript_RanAwayUsingCritterAbility, "RanAwayUsingCritterAbility", [](ScriptAsm *a) {
        BS_printstring(a, STR_GOT_AWAY);
        BS_waitmessage(a, kWaitLong);
        BS_end2(a);
    });
    Assemble(BattleScript_WildCritterFled, "WildCritterFled", [](ScriptAsm *a) {
        BS_printstring(a, STR_WILD_FLED);
        BS_waitmessage(a, kWaitLong);
        BS_end2(a);
    });
    Assemble(BattleScript_LocalTrainerBattleWon, "LocalTrainerBattleWon", [](ScriptAsm *a) {
        BS_printstring(a, STR_PLAYER_DEFEATED_TRAINER);
        BS_trainerslidein(a, BS_ATTACKER);
        BS_waitstate(a);
        BS_printstring(a, STR_TRAINER_LOSE_TEXT);
        // The label is the next command, so the money message is printed whether or not the jump
        // is taken.
        BS_getmoneyreward(a, ScrLabel("money"));
        ScriptAsmLabel(a, "money");
        BS_printstring(a, STR_GOT_MONEY);
        BS_waitmessage(a, kWaitLong);
        BS_pickup(a);
        BS_end2(a);
    });
    Assemble(BattleScript_PayDayMoneyAndPickUpItems, "PayDayMoneyAndPickUpItems", [](ScriptAsm *a) {
        BS_givepaydaymoney(a);
        BS_pickup(a);
        BS_end2(a);
    });
    Assemble(BattleScript_LocalBattleLost, "LocalBattleLost", [](ScriptAsm *a) {
        BS_printstring(a, STR_OUT_OF_CREATURES);
        BS_waitmessage(a, kWaitLong);
        BS_printstring(a, STR_WHITED_OUT);
        BS_waitmessage(a, kWaitLong);
        BS_end2(a);
    });

    // The ball throw.
    Assemble(BattleScript_ThrowBall, "ThrowBall", [](ScriptAsm *a) {
        BS_printstring(a, STR_PLAYER_USED_ITEM);
        BS_handleballthrow(a);
        BS_end(a);
    });
    // The safari's healthbox shows the balls left: redrawn once one is thrown.
    Assemble(BattleScript_ThrowSafariBall, "ThrowSafariBall", [](ScriptAsm *a) {
        BS_printstring(a, STR_PLAYER_USED_ITEM);
        BS_updatestatusicon(a, BS_ATTACKER);
        BS_handleballthrow(a);
        BS_end(a);
    });
    Assemble(BattleScript_SuccessBallThrow, "SuccessBallThrow", [](ScriptAsm *a) {
        BS_printstring(a, STR_GOTCHA);
        // For a species already recorded as caught the jump skips the message about new data and
        // the entry's page.
        BS_trysetcaughtcritterdexflags(a, ScrLabel("named"));
        BS_printstring(a, STR_DATA_ADDED);
        BS_waitstate(a);
        // The screen that follows counts its steps in entry 0, so the entry is cleared here and
        // again before the nickname question.
        BS_setbyte(a, Comm(0), 0);
        BS_displaydexinfo(a);
        ScriptAsmLabel(a, "named");
        BS_printstring(a, STR_GIVE_NICKNAME);
        BS_waitstate(a);
        BS_setbyte(a, Comm(0), 0);
        // The label is the next command: named or not, the creature is handed over next.
        BS_trygivecaughtcritternick(a, ScrLabel("give"));
        ScriptAsmLabel(a, "give");
        BS_givecaughtcritter(a);
        BS_printfromtable(a, ScrAddr(Table({STR_SENT_TO_PC, STR_SENT_TO_PC})));
        BS_waitmessage(a, kWaitLong);
        ScriptAsmLabel(a, "end");
        // The outcome is set after the last message, right before the turn is finished, so the
        // battle isn't marked as over while the catch is still being told.
        BS_setbyte(a, ScrAddr(&gBattleOutcome), B_OUTCOME_CAUGHT);
        BS_finishturn(a);
    });
    Assemble(BattleScript_ShakeBallThrow, "ShakeBallThrow", [](ScriptAsm *a) {
        // One text for each chooser value from 0 to 3. A failed throw closes with finishaction and
        // uses up this action, whereas a catch closes with finishturn.
        BS_printfromtable(a, ScrAddr(Table({STR_BALL_BROKE_0, STR_BALL_BROKE_1, STR_BALL_BROKE_2, STR_BALL_BROKE_3})));
        BS_waitmessage(a, kWaitLong);
        BS_finishaction(a);
    });
    Assemble(BattleScript_TrainerBallBlock, "TrainerBallBlock", [](ScriptAsm *a) {
        BS_waitmessage(a, kWaitLong);
        BS_printstring(a, STR_TRAINER_BLOCKED_BALL);
        BS_waitmessage(a, kWaitLong);
        BS_printstring(a, STR_DONT_BE_A_THIEF);
        BS_waitmessage(a, kWaitLong);
        BS_finishaction(a);
    });
    Assemble(BattleScript_PlayerUseItem, "PlayerUseItem", [](ScriptAsm *a) {
        BS_moveend(a, 15, 0);
        BS_end(a);
    });
    (void)SONG_CAUGHT;
    (void)BS_PLAYER1;
    (void)BS_SCRIPTING;
}

// The labels the scripts above fill.
bool Written(const u8 *label)
{
    // Eight bytes are checked and not just the first, because a script may well begin with a zero
    // byte. The answer depends on InstallScripts having cleared the objects beforehand.
    for (u32 i = 0; i < 8; i++)
        if (label[i] != 0)
            return true;
    return false;
}

// The name is kept without the BattleScript_ prefix. MessageScript reads its suffix, and
// InstallScripts puts the prefix back to match the engine's names.
struct LabelRow
{
    u8 *label;
    const char *name;
};

const LabelRow kLabels[] = {
#define LABEL_ROW(name) {BattleScript_##name, #name},
    BATTLE_SCRIPT_LABELS(LABEL_ROW)
#undef LABEL_ROW
};

// Kept apart from the other labels because an unwritten effect becomes a plain hit, while an
// unwritten label of the first list becomes a bare closing command.
const LabelRow kEffectLabels[] = {
#define LABEL_ROW(name) {BattleScript_##name, #name},
    BATTLE_SCRIPT_EFFECT_LABELS(LABEL_ROW)
#undef LABEL_ROW
};

// Runs parallel to the ids in SelectionScripts: entry 0 goes with entry 0, and so on through the
// eleven. A script added, removed or moved here needs the same change there.
u8 *const kSelectionScripts[] = {
    BattleScript_NoMovesLeft,
    BattleScript_ActionSelectionItemsCantBeUsed,
    BattleScript_PrintFullBox,
    BattleScript_PrintCantEscapeFromBattle,
    BattleScript_SelectingDisabledMove,
    BattleScript_SelectingImprisonedMove,
    BattleScript_SelectingMoveWithNoPP,
    BattleScript_SelectingNotAllowedMoveChoiceItem,
    BattleScript_SelectingNotAllowedMoveTaunt,
    BattleScript_SelectingTormentedMove,
    BattleScript_PrintCantRunFromTrainer,
};

void SelectionScripts()
{
    const u16 ids[] = {STR_NO_MOVES_LEFT, STR_ITEMS_CANT_BE_USED, STR_BOX_FULL, STR_CANT_ESCAPE, STR_MOVE_DISABLED,
                       STR_MOVE_DISABLED, STR_NO_PP, STR_MOVE_DISABLED, STR_MOVE_DISABLED, STR_MOVE_DISABLED,
                       STRINGID_NO_RUNNING_FROM_TRAINER_ID};
    for (u32 i = 0; i < sizeof(kSelectionScripts) / sizeof(kSelectionScripts[0]); i++)
    {
        // Picked by position; the imprisoned, choice item, taunt and torment scripts share the
        // text of the disabled move.
        u16 id = ids[i];
        Assemble(kSelectionScripts[i], "selection", [id](ScriptAsm *a) {
            BS_printselectionstring(a, id);
            BS_waitmessage(a, kWaitLong);
            BS_endselectionscript(a);
        });
    }
}

}   // namespace

// Clears everything, builds the written scripts, fills the gaps and then points the engine's
// tables at the results. The gaps can be filled only once the written scripts are in place, as
// Written tells the two apart by content. Since the objects and the string pool start anew, a
// second call doesn't pile up tables.
void InstallScripts()
{
    for (const LabelRow &row : kLabels)
        memset(row.label, 0, BATTLE_SCRIPT_CAPACITY);
    for (const LabelRow &row : kEffectLabels)
        memset(row.label, 0, BATTLE_SCRIPT_CAPACITY);
    memset(gBattleStringIdTables, 0, sizeof(gBattleStringIdTables));
    // Goes with the clearing of the pool above; otherwise new tables would be stored behind the
    // room that was just emptied.
    sTableUsed = 0;

    MoveScripts();
    SecondaryEffectScripts();
    TurnScripts();
    FaintScripts();
    ActionScripts();
    SelectionScripts();
    // Every effect the moves never use runs the plain hit.
    for (const LabelRow &row : kEffectLabels)
        if (!Written(row.label))
            Assemble(row.label, row.name, [](ScriptAsm *a) { BS_goto(a, ScrAddr(BattleScript_EffectHit)); });
    // The other labels print nothing and end as their names say: the road
    // of a first hour never reaches them.
    for (const LabelRow &row : kLabels)
        if (!Written(row.label))
            MessageScript(row.label, row.name, 0);

    // The entry tables.
    std::map<std::string, u8 *> byName;
    // The lookup key carries the full label name because the engine's list of effect names does.
    for (const LabelRow &row : kEffectLabels)
        byName[std::string("BattleScript_") + row.name] = row.label;
    for (u32 effect = 0; effect < MOVE_EFFECTS_COUNT; effect++)
    {
        // Several effects may name the same label and then share its script. A name that isn't
        // among the effect labels falls back to the plain hit, so no entry stays empty.
        auto it = byName.find(gBattleScriptEffectLabelNames[effect]);
        gBattleScriptsForMoveEffects[effect] = PcAddrOf(it != byName.end() ? it->second : BattleScript_EffectHit);
    }
    // Ball entry 5 gets the script that also redraws the healthbox with the balls left; the other
    // entries share the ordinary throw.
    for (u32 ball = 0; ball < BALL_THROW_SCRIPTS_COUNT; ball++)
        gBattlescriptsForBallThrow[ball] = PcAddrOf(ball == 5 ? BattleScript_ThrowSafariBall : BattleScript_ThrowBall);
    // The position is the index the engine uses, so the order matters. Entries 1 and 2 are meant
    // to share one script.
    u8 *const items[USING_ITEM_SCRIPTS_COUNT] = {
        BattleScript_PlayerUseItem,
        BattleScript_AIUseFullRestoreOrHpHeal,
        BattleScript_AIUseFullRestoreOrHpHeal,
        BattleScript_AIUseStatRestore,
        BattleScript_AIUseXstat,
        BattleScript_AIUseGuardSpec,
    };
    for (u32 i = 0; i < USING_ITEM_SCRIPTS_COUNT; i++)
        gBattlescriptsForUsingItem[i] = PcAddrOf(items[i]);
    gBattlescriptsForRunningByItem[0] = PcAddrOf(BattleScript_UseFluffyTail);
    gBattlescriptsForRunningByItem[1] = PcAddrOf(BattleScript_UseCritterFlute);
    // Here too the position decides which action runs which script, so the rows can't be sorted
    // freely.
    u8 *const safari[SAFARI_ACTION_SCRIPTS_COUNT] = {
        BattleScript_WatchesCarefully,
        BattleScript_ThrowRock,
        BattleScript_ThrowBait,
        BattleScript_OldManThrowBall,
    };
    for (u32 i = 0; i < SAFARI_ACTION_SCRIPTS_COUNT; i++)
        gBattlescriptsForSafariActions[i] = PcAddrOf(safari[i]);
}

}   // namespace devcart_battle
