// The battle script commands' helpers that other screens use: the framed
// box on a battle text layer, the yes/no cursor in it, and the move being
// learned as a text-buffer entry.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

#define WINDOW_CLEAR 0x1
#define WINDOW_BG1 0x80

// Draws (flags without WINDOW_CLEAR) or clears the box from tile (xStart,
// yStart) to (xEnd, yEnd) inclusive on background 0 (or 1 with WINDOW_BG1).
void HandleBattleWindow(u8 xStart, u8 yStart, u8 xEnd, u8 yEnd, u8 flags);
// Draw and erase the cursor at the row of byte 1 of gBattleCommunication.
void BattleCreateYesNoCursorAt(void);
void BattleDestroyYesNoCursorAt(void);
// gMoveToLearn as a move entry of gBattleTextBuff2.
void BufferMoveToLearnIntoBattleTextBuff2(void);

// --- The battle script interpreter ---
// Script positions are PcAddrs inside the asset objects or script storage
// objects that hold the scripts. A script that reads past its place, names
// memory outside the battle's variables, jumps outside the scripts, runs a
// byte that is no command (0xF8 and above), selects a battler above 3,
// overflows or underflows a stack, or advances BATTLE_SCRIPT_BUDGET commands
// (a pause or a message wait counts each of its frames) since it started ends
// with one line on stderr, as its own end would.

#define BATTLE_SCRIPT_COMMANDS_COUNT 248
#define BATTLE_SCRIPT_BUDGET 4096

// The comparison codes of the conditional jumps on memory.
#define CMP_EQUAL 0
#define CMP_NOT_EQUAL 1
#define CMP_GREATER_THAN 2
#define CMP_LESS_THAN 3
#define CMP_COMMON_BITS 4
#define CMP_NO_COMMON_BITS 5

// The 248 commands by opcode: name, operand kinds after the opcode (b a
// byte, h a halfword, w a word, a an address) and the module that holds the
// command (game/src/battle/battle_<module>.cpp).
#define BATTLE_SCRIPT_COMMANDS(X)                                             \
    X(0x00, attackcanceler,                  "",      attack_pipeline)       \
    X(0x01, accuracycheck,                   "ah",    attack_pipeline)       \
    X(0x02, attackstring,                    "",      attack_pipeline)       \
    X(0x03, ppreduce,                        "",      attack_pipeline)       \
    X(0x04, critcalc,                        "",      attack_pipeline)       \
    X(0x05, damagecalc,                      "",      attack_pipeline)       \
    X(0x06, typecalc,                        "",      attack_pipeline)       \
    X(0x07, adjustnormaldamage,              "",      attack_pipeline)       \
    X(0x08, adjustnormaldamage2,             "",      attack_pipeline)       \
    X(0x09, attackanimation,                 "",      attack_pipeline)       \
    X(0x0A, waitanimation,                   "",      attack_pipeline)       \
    X(0x0B, healthbarupdate,                 "b",     attack_pipeline)       \
    X(0x0C, datahpupdate,                    "b",     attack_pipeline)       \
    X(0x0D, critmessage,                     "",      attack_pipeline)       \
    X(0x0E, effectivenesssound,              "",      attack_pipeline)       \
    X(0x0F, resultmessage,                   "",      attack_pipeline)       \
    X(0x10, printstring,                     "h",     attack_pipeline)       \
    X(0x11, printselectionstring,            "h",     attack_pipeline)       \
    X(0x12, waitmessage,                     "h",     attack_pipeline)       \
    X(0x13, printfromtable,                  "a",     attack_pipeline)       \
    X(0x14, printselectionstringfromtable,   "a",     attack_pipeline)       \
    X(0x15, seteffectwithchance,             "",      move_effects)          \
    X(0x16, seteffectprimary,                "",      move_effects)          \
    X(0x17, seteffectsecondary,              "",      move_effects)          \
    X(0x18, clearstatusfromeffect,           "b",     move_effects)          \
    X(0x19, tryfaintcritter,                 "bba",   faint_experience)      \
    X(0x1A, dofaintanimation,                "b",     faint_experience)      \
    X(0x1B, cleareffectsonfaint,             "b",     faint_experience)      \
    X(0x1C, jumpifstatus,                    "bwa",   small_commands)        \
    X(0x1D, jumpifstatus2,                   "bwa",   small_commands)        \
    X(0x1E, jumpifability,                   "bba",   small_commands)        \
    X(0x1F, jumpifsideaffecting,             "bha",   small_commands)        \
    X(0x20, jumpifstat,                      "bbbba", small_commands)        \
    X(0x21, jumpifstatus3condition,          "bwba",  small_commands)        \
    X(0x22, jumpiftype,                      "bba",   small_commands)        \
    X(0x23, getexp,                          "b",     faint_experience)      \
    X(0x24, checkteamslost,                  "a",     faint_experience)      \
    X(0x25, movevaluescleanup,               "",      script_interpreter)    \
    X(0x26, setmultihit,                     "b",     script_interpreter)    \
    X(0x27, decrementmultihit,               "a",     script_interpreter)    \
    X(0x28, goto,                            "a",     script_interpreter)    \
    X(0x29, jumpifbyte,                      "baba",  script_interpreter)    \
    X(0x2A, jumpifhalfword,                  "baha",  script_interpreter)    \
    X(0x2B, jumpifword,                      "bawa",  script_interpreter)    \
    X(0x2C, jumpifarrayequal,                "aaba",  script_interpreter)    \
    X(0x2D, jumpifarraynotequal,             "aaba",  script_interpreter)    \
    X(0x2E, setbyte,                         "ab",    script_interpreter)    \
    X(0x2F, addbyte,                         "ab",    script_interpreter)    \
    X(0x30, subbyte,                         "ab",    script_interpreter)    \
    X(0x31, copyarray,                       "aab",   script_interpreter)    \
    X(0x32, copyarraywithindex,              "aaab",  script_interpreter)    \
    X(0x33, orbyte,                          "ab",    script_interpreter)    \
    X(0x34, orhalfword,                      "ah",    script_interpreter)    \
    X(0x35, orword,                          "aw",    script_interpreter)    \
    X(0x36, bicbyte,                         "ab",    script_interpreter)    \
    X(0x37, bichalfword,                     "ah",    script_interpreter)    \
    X(0x38, bicword,                         "aw",    script_interpreter)    \
    X(0x39, pause,                           "h",     script_interpreter)    \
    X(0x3A, waitstate,                       "",      script_interpreter)    \
    X(0x3B, healthbar_update,                "b",     attack_pipeline)       \
    X(0x3C, return,                          "",      script_interpreter)    \
    X(0x3D, end,                             "",      script_interpreter)    \
    X(0x3E, end2,                            "",      script_interpreter)    \
    X(0x3F, end3,                            "",      script_interpreter)    \
    X(0x40, jumpifaffectedbyprotect,         "a",     attack_pipeline)       \
    X(0x41, call,                            "a",     script_interpreter)    \
    X(0x42, jumpiftype2,                     "bba",   small_commands)        \
    X(0x43, jumpifabilitypresent,            "ba",    small_commands)        \
    X(0x44, endselectionscript,              "",      script_interpreter)    \
    X(0x45, playanimation,                   "bba",   small_commands)        \
    X(0x46, playanimation_var,               "baa",   small_commands)        \
    X(0x47, setgraphicalstatchangevalues,    "",      small_commands)        \
    X(0x48, playstatchangeanimation,         "bbb",   small_commands)        \
    X(0x49, moveend,                         "bb",    move_end_switching)    \
    X(0x4A, typecalc2,                       "",      attack_pipeline)       \
    X(0x4B, returnatktoball,                 "",      move_end_switching)    \
    X(0x4C, getswitchedcritterdata,          "b",     move_end_switching)    \
    X(0x4D, switchindataupdate,              "b",     move_end_switching)    \
    X(0x4E, switchinanim,                    "bb",    move_end_switching)    \
    X(0x4F, jumpifcantswitch,                "ba",    move_end_switching)    \
    X(0x50, openpartyscreen,                 "ba",    move_end_switching)    \
    X(0x51, switchhandleorder,               "bb",    move_end_switching)    \
    X(0x52, switchineffects,                 "b",     move_end_switching)    \
    X(0x53, trainerslidein,                  "b",     small_commands)        \
    X(0x54, playse,                          "h",     small_commands)        \
    X(0x55, fanfare,                         "h",     small_commands)        \
    X(0x56, playfaintcry,                    "b",     small_commands)        \
    X(0x57, endlinkbattle,                   "",      small_commands)        \
    X(0x58, returntoball,                    "b",     move_end_switching)    \
    X(0x59, handlelearnnewmove,              "aab",   small_commands)        \
    X(0x5A, yesnoboxlearnmove,               "a",     small_commands)        \
    X(0x5B, yesnoboxstoplearningmove,        "a",     small_commands)        \
    X(0x5C, hitanimation,                    "b",     small_commands)        \
    X(0x5D, getmoneyreward,                  "a",     small_commands)        \
    X(0x5E, updatebattlermoves,              "b",     small_commands)        \
    X(0x5F, swapattackerwithtarget,          "",      small_commands)        \
    X(0x60, incrementgamestat,               "b",     small_commands)        \
    X(0x61, drawpartystatussummary,          "b",     small_commands)        \
    X(0x62, hidepartystatussummary,          "b",     small_commands)        \
    X(0x63, jumptocalledmove,                "b",     small_commands)        \
    X(0x64, statusanimation,                 "b",     small_commands)        \
    X(0x65, status2animation,                "bw",    small_commands)        \
    X(0x66, chosenstatusanimation,           "bbw",   small_commands)        \
    X(0x67, yesnobox,                        "",      small_commands)        \
    X(0x68, cancelallactions,                "",      small_commands)        \
    X(0x69, adjustsetdamage,                 "",      attack_pipeline)       \
    X(0x6A, removeitem,                      "b",     small_commands)        \
    X(0x6B, atknameinbuff1,                  "",      small_commands)        \
    X(0x6C, drawlvlupbox,                    "",      faint_experience)      \
    X(0x6D, resetsentcrittersvalue,          "",      faint_experience)      \
    X(0x6E, setatktoplayer0,                 "",      small_commands)        \
    X(0x6F, makevisible,                     "b",     small_commands)        \
    X(0x70, recordlastability,               "b",     small_commands)        \
    X(0x71, buffermovetolearn,               "",      small_commands)        \
    X(0x72, jumpifplayerran,                 "a",     small_commands)        \
    X(0x73, hpthresholds,                    "b",     small_commands)        \
    X(0x74, hpthresholds2,                   "b",     small_commands)        \
    X(0x75, useitemonopponent,               "",      small_commands)        \
    X(0x76, various,                         "bb",    small_commands)        \
    X(0x77, setprotectlike,                  "",      conditions)            \
    X(0x78, tryexplosion,                    "",      conditions)            \
    X(0x79, setatkhptozero,                  "",      conditions)            \
    X(0x7A, jumpifnexttargetvalid,           "a",     small_commands)        \
    X(0x7B, tryhealhalfhealth,               "ab",    conditions)            \
    X(0x7C, trymirrormove,                   "",      move_calling)          \
    X(0x7D, setrain,                         "",      conditions)            \
    X(0x7E, setreflect,                      "",      conditions)            \
    X(0x7F, setseeded,                       "",      conditions)            \
    X(0x80, manipulatedamage,                "b",     damage_calculators)    \
    X(0x81, trysetrest,                      "a",     conditions)            \
    X(0x82, jumpifnotfirstturn,              "a",     small_commands)        \
    X(0x83, nop,                             "",      small_commands)        \
    X(0x84, jumpifcantmakeasleep,            "a",     conditions)            \
    X(0x85, stockpile,                       "",      move_effects)          \
    X(0x86, stockpiletobasedamage,           "a",     move_effects)          \
    X(0x87, stockpiletohpheal,               "a",     move_effects)          \
    X(0x88, negativedamage,                  "",      damage_calculators)    \
    X(0x89, statbuffchange,                  "ba",    move_effects)          \
    X(0x8A, normalisebuffs,                  "",      move_effects)          \
    X(0x8B, setbide,                         "",      conditions)            \
    X(0x8C, confuseifrepeatingattackends,    "",      conditions)            \
    X(0x8D, setmultihitcounter,              "b",     damage_calculators)    \
    X(0x8E, initmultihitstring,              "",      damage_calculators)    \
    X(0x8F, forcerandomswitch,               "a",     small_commands)        \
    X(0x90, tryconversiontypechange,         "a",     move_calling)          \
    X(0x91, givepaydaymoney,                 "",      damage_calculators)    \
    X(0x92, setlightscreen,                  "",      conditions)            \
    X(0x93, tryKO,                           "a",     damage_calculators)    \
    X(0x94, damagetohalftargethp,            "",      damage_calculators)    \
    X(0x95, setsandstorm,                    "",      conditions)            \
    X(0x96, weatherdamage,                   "",      conditions)            \
    X(0x97, tryinfatuating,                  "a",     conditions)            \
    X(0x98, updatestatusicon,                "b",     conditions)            \
    X(0x99, setmist,                         "",      conditions)            \
    X(0x9A, setfocusenergy,                  "",      conditions)            \
    X(0x9B, transformdataexecution,          "",      move_calling)          \
    X(0x9C, setsubstitute,                   "",      conditions)            \
    X(0x9D, mimicattackcopy,                 "a",     move_calling)          \
    X(0x9E, metronome,                       "",      move_calling)          \
    X(0x9F, dmgtolevel,                      "",      damage_calculators)    \
    X(0xA0, psywavedamageeffect,             "",      damage_calculators)    \
    X(0xA1, counterdamagecalculator,         "a",     damage_calculators)    \
    X(0xA2, mirrorcoatdamagecalculator,      "a",     damage_calculators)    \
    X(0xA3, disablelastusedattack,           "a",     conditions)            \
    X(0xA4, trysetencore,                    "a",     conditions)            \
    X(0xA5, painsplitdmgcalc,                "a",     conditions)            \
    X(0xA6, settypetorandomresistance,       "a",     move_calling)          \
    X(0xA7, setalwayshitflag,                "",      conditions)            \
    X(0xA8, copymovepermanently,             "a",     move_calling)          \
    X(0xA9, trychoosesleeptalkmove,          "a",     move_calling)          \
    X(0xAA, setdestinybond,                  "",      conditions)            \
    X(0xAB, trysetdestinybondtohappen,       "",      conditions)            \
    X(0xAC, remaininghptopower,              "",      damage_calculators)    \
    X(0xAD, tryspiteppreduce,                "a",     conditions)            \
    X(0xAE, healpartystatus,                 "",      conditions)            \
    X(0xAF, cursetarget,                     "a",     conditions)            \
    X(0xB0, trysetspikes,                    "a",     conditions)            \
    X(0xB1, setforesight,                    "",      conditions)            \
    X(0xB2, trysetperishsong,                "a",     conditions)            \
    X(0xB3, rolloutdamagecalculation,        "",      damage_calculators)    \
    X(0xB4, jumpifconfusedandstatmaxed,      "ba",    move_effects)          \
    X(0xB5, furycuttercalc,                  "",      damage_calculators)    \
    X(0xB6, friendshiptodamagecalculation,   "",      damage_calculators)    \
    X(0xB7, presentdamagecalculation,        "",      damage_calculators)    \
    X(0xB8, setsafeguard,                    "",      conditions)            \
    X(0xB9, magnitudedamagecalculation,      "",      damage_calculators)    \
    X(0xBA, jumpifnopursuitswitchdmg,        "a",     damage_calculators)    \
    X(0xBB, setsunny,                        "",      conditions)            \
    X(0xBC, maxattackhalvehp,                "a",     move_effects)          \
    X(0xBD, copyfoestats,                    "w",     move_effects)          \
    X(0xBE, rapidspinfree,                   "",      conditions)            \
    X(0xBF, setdefensecurlbit,               "",      conditions)            \
    X(0xC0, recoverbasedonsunlight,          "a",     conditions)            \
    X(0xC1, hiddenpowercalc,                 "",      damage_calculators)    \
    X(0xC2, selectfirstvalidtarget,          "",      small_commands)        \
    X(0xC3, trysetfutureattack,              "a",     conditions)            \
    X(0xC4, trydobeatup,                     "aa",    damage_calculators)    \
    X(0xC5, setsemiinvulnerablebit,          "",      conditions)            \
    X(0xC6, clearsemiinvulnerablebit,        "",      conditions)            \
    X(0xC7, setminimize,                     "",      conditions)            \
    X(0xC8, sethail,                         "",      conditions)            \
    X(0xC9, trymemento,                      "a",     conditions)            \
    X(0xCA, setforcedtarget,                 "",      conditions)            \
    X(0xCB, setcharge,                       "",      conditions)            \
    X(0xCC, callterrainattack,               "",      move_calling)          \
    X(0xCD, cureifburnedparalysedorpoisoned, "a",     conditions)            \
    X(0xCE, settorment,                      "a",     conditions)            \
    X(0xCF, jumpifnodamage,                  "a",     small_commands)        \
    X(0xD0, settaunt,                        "a",     conditions)            \
    X(0xD1, trysethelpinghand,               "a",     conditions)            \
    X(0xD2, tryswapitems,                    "a",     move_calling)          \
    X(0xD3, trycopyability,                  "a",     move_calling)          \
    X(0xD4, trywish,                         "ba",    conditions)            \
    X(0xD5, trysetroots,                     "a",     conditions)            \
    X(0xD6, doubledamagedealtifdamaged,      "",      damage_calculators)    \
    X(0xD7, setyawn,                         "a",     conditions)            \
    X(0xD8, setdamagetohealthdifference,     "a",     damage_calculators)    \
    X(0xD9, scaledamagebyhealthratio,        "",      damage_calculators)    \
    X(0xDA, tryswapabilities,                "a",     move_calling)          \
    X(0xDB, tryimprison,                     "a",     conditions)            \
    X(0xDC, trysetgrudge,                    "a",     conditions)            \
    X(0xDD, weightdamagecalculation,         "",      damage_calculators)    \
    X(0xDE, assistattackselect,              "a",     move_calling)          \
    X(0xDF, trysetmagiccoat,                 "a",     conditions)            \
    X(0xE0, trysetsnatch,                    "a",     conditions)            \
    X(0xE1, trygetintimidatetarget,          "a",     move_effects)          \
    X(0xE2, switchoutabilities,              "b",     small_commands)        \
    X(0xE3, jumpifhasnohp,                   "ba",    small_commands)        \
    X(0xE4, getsecretpowereffect,            "",      move_calling)          \
    X(0xE5, pickup,                          "",      move_calling)          \
    X(0xE6, doskyformchangeanimation,        "",      move_effects)          \
    X(0xE7, tryskyformdatachange,            "",      move_effects)          \
    X(0xE8, settypebasedhalvers,             "a",     conditions)            \
    X(0xE9, setweatherballtype,              "",      conditions)            \
    X(0xEA, tryrecycleitem,                  "a",     move_calling)          \
    X(0xEB, settypetoterrain,                "a",     move_calling)          \
    X(0xEC, pursuitdoubles,                  "a",     damage_calculators)    \
    X(0xED, snatchsetbattlers,               "",      conditions)            \
    X(0xEE, removelightscreenreflect,        "",      conditions)            \
    X(0xEF, handleballthrow,                 "",      capture)               \
    X(0xF0, givecaughtcritter,               "",      capture)               \
    X(0xF1, trysetcaughtcritterdexflags,     "a",     capture)               \
    X(0xF2, displaydexinfo,                  "",      capture)               \
    X(0xF3, trygivecaughtcritternick,        "a",     capture)               \
    X(0xF4, subattackerhpbydmg,              "",      damage_calculators)    \
    X(0xF5, removeattackerstatus1,           "",      conditions)            \
    X(0xF6, finishaction,                    "",      small_commands)        \
    X(0xF7, finishturn,                      "",      small_commands)

// The bytes of one operand kind.
constexpr u32 BattleScriptOperandSize(char kind)
{
    return kind == 'b' ? 1 : kind == 'h' ? 2 : 4;
}

// A command's length with its opcode.
constexpr u32 BattleScriptCommandLength(const char *kinds)
{
    u32 n = 1;
    for (; *kinds != '\0'; kinds++)
        n += BattleScriptOperandSize(*kinds);
    return n;
}

// The operand kinds of an opcode and its name; null for a byte that is no
// command.
const char *BattleScriptCommandKinds(u8 opcode);
const char *BattleScriptCommandName(u8 opcode);

typedef void (*BattleScriptCmdFunc)(void);
extern BattleScriptCmdFunc const gBattleScriptingCommandsTable[BATTLE_SCRIPT_COMMANDS_COUNT];

// The runners, installed as gBattleMainFunc or as the script turn action.
void RunBattleScriptCommands(void);
void HandleAction_RunBattleScript(void);
void RunBattleScriptCommands_PopCallbacksStack(void);
// Runs one command of a battler's selection script when none of its
// execution bits is set (gBattlerAttacker = battler while it runs).
void RunSelectionBattleScriptCommand(u8 battler);

void BattleScriptExecute(PcAddr script);
void BattleScriptPushCursorAndCallback(PcAddr script);
void BattleScriptPush(PcAddr position);
void BattleScriptPushCursor(void);
void BattleScriptPop(void);
// Starts the command count of a script anew (the turn actions call it when
// they set a script position).
void ResetBattleScriptBudget(void);
u8 GetBattlerForBattleScript(u8 selector);
void MoveValuesCleanUp(void);

// The bytes of the battle variable at a that hold size bytes from there;
// null when a is not inside one variable for that width.
u8 *BattleScriptVariableAt(PcAddr a, u32 size);

// --- The attack pipeline ---

#include "pc_asset.h"

// gMoveResultFlags.
#define MOVE_RESULT_MISSED 0x01
#define MOVE_RESULT_SUPER_EFFECTIVE 0x02
#define MOVE_RESULT_NOT_VERY_EFFECTIVE 0x04
#define MOVE_RESULT_DOESNT_AFFECT_FOE 0x08
#define MOVE_RESULT_ONE_HIT_KO 0x10
#define MOVE_RESULT_FAILED 0x20
#define MOVE_RESULT_FOE_ENDURED 0x40
#define MOVE_RESULT_FOE_HUNG_ON 0x80
#define MOVE_RESULT_NO_EFFECT (MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE | MOVE_RESULT_FAILED)

// Multipliers of the type chart, in tenths.
#define TYPE_MUL_NO_EFFECT 0
#define TYPE_MUL_NOT_EFFECTIVE 5
#define TYPE_MUL_NORMAL 10
#define TYPE_MUL_SUPER_EFFECTIVE 20
#define TYPE_CHART_END 0xFF
#define TYPE_CHART_FORESIGHT 0xFE

// Controller requests the pipeline writes back.
#define REQUEST_HELDITEM_BATTLE 2
#define REQUEST_STATUS_BATTLE 40
#define REQUEST_HP_BATTLE 42

// The type chart (game data): entries of three bytes (attacking type,
// defending type, multiplier), ended by 0xFF; the entry that starts with
// 0xFE separates the immunities the foresight condition removes. A walk
// also stops at the object's end, and a chart the pack left all zero has no
// entries. Capacity chosen: room for 120 entries.
#define TYPE_EFFECTIVENESS_CAPACITY 360
PC_ASSET_EXTERN(u8, gTypeEffectiveness, TYPE_EFFECTIVENESS_CAPACITY);
// The accuracy ratio (dividend, divisor) of the highest combined stage 12
// (game data; the lower stages are the game's own).
PC_ASSET_EXTERN(u8, sAccuracyStageRatio12, 2);
// The critical-hit divisors by stage 0-4 (game data); 0 gives no critical hit.
#define CRITICAL_HIT_STAGES_COUNT 5
PC_ASSET_EXTERN(u16, sCriticalHitChance, CRITICAL_HIT_STAGES_COUNT);

// The message of a miss (entry 6 of gBattleCommunication).
#define B_MSG_MISSED 0
#define B_MSG_PROTECTED 1
#define B_MSG_AVOIDED_DOUBLE 2
#define B_MSG_WONDER_GUARD 3
#define B_MSG_LEVITATED 4

// Tests the result flags: a move without effect clears the target's last
// landed move and hit type and jumps to the address after the opcode; else
// the destiny bond and the absorbing abilities have their say, and the
// script advances by length unless an ability started its own script.
void JumpIfMoveFailed(u8 length, u16 move);
// A protected target and a move that protection blocks: the move misses
// (reason 1) through JumpIfMoveFailed (7, move), TRUE.
bool8 JumpIfMoveAffectedByProtect(u16 move);
// The accuracy rules that need no roll; TRUE when they decided.
bool8 AccuracyCalcHelper(u16 move);
// After a missed roll: whether the target was in fact immune.
void CheckWonderGuardAndLevitate(void);
// One multiplier of the chart on gBattleMoveDamage and gMoveResultFlags, or
// on the given flags for that move.
void ModulateDmgByType(u8 multiplier);
void ModulateDmgByType2(u8 multiplier, u16 move, u8 *flags);
// The chart walks for the AI; both change gBattleMoveDamage.
u8 TypeCalc(u16 move, u8 attacker, u8 defender);
u8 AI_TypeCalc(u16 move, u16 targetSpecies, u8 targetAbility);
// gBattleMoveDamage of gCurrentMove between two battlers, for the AI.
void AI_CalcDmg(u8 attacker, u8 defender);

// --- Secondary move effects ---

// The pending move effect (entry 3 of gBattleCommunication): bits 0-5 the
// effect, 0x40 it falls on the attacker, 0x80 it is certain.
#define MOVE_EFFECT_AFFECTS_USER 0x40
#define MOVE_EFFECT_CERTAIN 0x80
#define MOVE_EFFECT_SLEEP 1
#define MOVE_EFFECT_POISON 2
#define MOVE_EFFECT_BURN 3
#define MOVE_EFFECT_FREEZE 4
#define MOVE_EFFECT_PARALYSIS 5
#define MOVE_EFFECT_TOXIC 6
#define MOVE_EFFECT_CONFUSION 7
#define MOVE_EFFECT_FLINCH 8
#define MOVE_EFFECT_RANDOM_STATUS 9
#define MOVE_EFFECT_UPROAR 10
#define MOVE_EFFECT_PAYDAY 11
#define MOVE_EFFECT_CHARGING 12
#define MOVE_EFFECT_WRAP 13
#define MOVE_EFFECT_RECOIL_25 14
#define MOVE_EFFECT_ATK_PLUS_1 15
#define MOVE_EFFECT_ATK_MINUS_1 22
#define MOVE_EFFECT_RECHARGE 29
#define MOVE_EFFECT_RAGE 30
#define MOVE_EFFECT_STEAL_ITEM 31
#define MOVE_EFFECT_PREVENT_ESCAPE 32
#define MOVE_EFFECT_NIGHTMARE 33
#define MOVE_EFFECT_ALL_STATS_UP 34
#define MOVE_EFFECT_RAPIDSPIN 35
#define MOVE_EFFECT_REMOVE_PARALYSIS 36
#define MOVE_EFFECT_ATK_DEF_DOWN 37
#define MOVE_EFFECT_RECOIL_33 38
#define MOVE_EFFECT_ATK_PLUS_2 39
#define MOVE_EFFECT_ATK_MINUS_2 46
#define MOVE_EFFECT_THRASH 53
#define MOVE_EFFECT_KNOCK_OFF 54
#define MOVE_EFFECT_SP_ATK_TWO_DOWN 59
#define MOVE_EFFECTS_TABLE_COUNT 64
#define MOVE_EFFECT_SCRIPTS_COUNT 39
#define TRAPPING_MOVES_COUNT 5

// By effect id: the status1 value of a condition (ids 1-6) or the status2
// bits that mark the effect as present (game data).
PC_ASSET_EXTERN(u32, sStatusFlagsForMoveEffects, MOVE_EFFECTS_TABLE_COUNT);
// The scripts of the effects 0-38 (game data, script addresses).
PC_ASSET_EXTERN(PcAddr, sMoveEffectBS_Ptrs, MOVE_EFFECT_SCRIPTS_COUNT);
// The moves whose wrap message the chooser picks (game data).
PC_ASSET_EXTERN(u16, gTrappingMoves, TRAPPING_MOVES_COUNT);

// Applies the pending effect: jumps to its script (the position after the
// current one-byte command pushed) or advances by 1.
void SetMoveEffect(bool8 primary, u8 certain);

// --- Stat stages ---

// ChangeStatBuffs flags.
#define STAT_CHANGE_ALLOW_PTR 0x1
#define STAT_CHANGE_NOT_PROTECT_AFFECTED 0x20
#define STAT_CHANGE_AFFECTS_USER 0x40
#define STAT_CHANGE_CERTAIN 0x80

// Applies a stat change (statValue: bits 4-6 the stages, bit 7 a fall) to
// the target, or the attacker with 0x40; 0 applied (or at its limit with
// STAT_CHANGE_ALLOW_PTR, the move then missed), 1 not applied (with
// STAT_CHANGE_ALLOW_PTR the script went on at blockedScript or a message
// script that returns there).
u8 ChangeStatBuffs(s8 statValue, u8 statId, u8 flags, PcAddr blockedScript);

// --- Move end and switching ---

// For gActiveBattler: keeps its slot as the one before the choice and asks
// its controller for a creature to send in (party-menu case 1, slot the
// cursor starts on, its battle order).
void ChooseCritterToSendOut(u8 slot);

// --- Fainting and experience ---

#include "gfx/sprite.h"

// Capacity chosen: the banner picture's tiles, copied as they are into the
// banner window's pixels.
#define LEVEL_UP_BANNER_GFX_CAPACITY 0x800
PC_ASSET_EXTERN(u8, sLevelUpBanner_Gfx, LEVEL_UP_BANNER_GFX_CAPACITY);
PC_ASSET_EXTERN(u16, sLevelUpBanner_Pal, 16);
PC_ASSET_EXTERN(OamData, sOamData_CritterIconOnLvlUpBanner, 1);

// TRUE when the creature getting experience is on the field (battler 0's,
// or battler 2's in a double battle).
bool8 IsCritterGettingExpSentOut(void);
// The level-up banner: set up (off screen at 416, with the creature's icon),
// slid in 8 pixels a call to 512 (TRUE while moving; the text is drawn as it
// starts), and the icon that follows its scroll.
void InitLevelUpBanner(void);
bool8 SlideInLevelUpBanner(void);
void DrawLevelUpBannerText(void);
void PutCritterIconOnLvlUpBanner(void);
void SpriteCB_CritterIconOnLvlUpBanner(Sprite *sprite);

// --- Capture ---

// Throw outcomes the ball-throw animation command carries.
#define BALL_NO_SHAKES 0
#define BALL_1_SHAKE 1
#define BALL_2_SHAKES 2
#define BALL_3_SHAKES_FAIL 3
#define BALL_3_SHAKES_SUCCESS 4
#define BALL_TRAINER_BLOCK 5
#define BALL_GHOST_DODGE 6

// The odds of the ball item against a battler: its rate by the item, the
// battler's missing health and its status.
u32 CalculateBallCatchOdds(u16 item, u8 target);
// The value each of the four shake draws must stay below; 0 for odds 0,
// which cannot catch.
u32 BallShakeThreshold(u32 odds);

// --- Calling, copying and swaps ---

#define REQUEST_MOVES_PP_BATTLE 3

// The moves no copying command takes (game data). Mimic consults the part
// before the 0xFFFE mark; 0xFFFF ends the list. A walk also stops at the
// table's end, so a pack without marks (all zero) is read whole.
#define MOVES_FORBIDDEN_TO_COPY_COUNT 20
#define FORBIDDEN_MIMIC_END 0xFFFE
#define FORBIDDEN_END 0xFFFF
PC_ASSET_EXTERN(u16, sMovesForbiddenToCopy, MOVES_FORBIDDEN_TO_COPY_COUNT);
// By battle terrain 0-9 (game data): the move nature power turns into and
// the type camouflage gives. A terrain above 9 reads entry 9.
#define BATTLE_TERRAIN_TABLE_COUNT 10
PC_ASSET_EXTERN(u16, sNaturePowerMoves, BATTLE_TERRAIN_TABLE_COUNT);
PC_ASSET_EXTERN(u8, sTerrainToType, BATTLE_TERRAIN_TABLE_COUNT);
// The pickup items (game data): four bytes each, the item (u16), the
// chance threshold in percent (u8) and a padding byte. Entries 0-14 are
// rising thresholds; entry 15 is taken when none is met.
struct PickupItem
{
    u16 itemId;
    u8 chance;
    u8 padding;
};
static_assert(sizeof(PickupItem) == 4);
#define PICKUP_ITEMS_COUNT 16
PC_ASSET_EXTERN(PickupItem, sPickupItems, PICKUP_ITEMS_COUNT);

// 1 when the move is in its charging turn, else 2 (the battler is unused).
u8 AttacksThisTurn(u8 battler, u16 move);
bool8 IsTwoTurnsMove(u16 move);
bool8 IsInvalidForSleepTalkOrAssist(u16 move);
bool8 IsMoveUncopyableByMimic(u16 move);

// --- Switching and action flow ---

// The level test of a forced switch: on success the target's slot is kept
// and the script goes to the forced switch's success script (TRUE); on
// failure it jumps to the command's address operand (FALSE).
bool8 TryDoForceSwitchOut(void);

// --- Prize money ---

// The money rate by trainer class (game data): rows of class and value,
// ended by the row of class 0xFF, whose value is the rate of a class without
// its own row. A walk also stops at the table's end; a table without an end
// row gives the rate 0. Capacity chosen: room for 128 rows.
struct TrainerMoney
{
    u8 classId;
    u8 value;
};
static_assert(sizeof(TrainerMoney) == 2);
#define TRAINER_MONEY_END 0xFF
#define TRAINER_MONEY_TABLE_CAPACITY 128
PC_ASSET_EXTERN(TrainerMoney, gTrainerMoneyTable, TRAINER_MONEY_TABLE_CAPACITY);

// --- Damage calculators ---

// The power by HP left (game data): six (threshold, power) byte pairs on
// the 48ths of the maximum HP, rising thresholds; an HP above the last
// threshold takes the last pair's power.
#define FLAIL_TABLE_SIZE 12
PC_ASSET_EXTERN(u8, sFlailHpScaleToPowerTable, FLAIL_TABLE_SIZE);
// The power by the target's weight (game data): (weight limit, power) pairs,
// rising limits, ended by the limit 0xFFFF; a weight no limit is above gets
// power 120. Capacity chosen: room for eight pairs with the end mark.
#define WEIGHT_TABLE_SIZE 16
PC_ASSET_EXTERN(u16, sWeightToDamageTable, WEIGHT_TABLE_SIZE);
