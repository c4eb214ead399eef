// The battle AI: its script commands by opcode, the scripts' tables, the AI
// record's set-up and move choice, and the history of what the player's side
// showed.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define AI_SCRIPT_COMMANDS_COUNT 94
#define AI_SCRIPTS_COUNT 32
// Commands one move choice may run over all its scripts and moves; past it
// the scores stand as they are.
#define AI_SCRIPT_BUDGET 65536
// Room for the scripts' byte code and for the discouraged effects list.
#define AI_SCRIPTS_CAPACITY 8192
#define AI_DISCOURAGED_EFFECTS_CAPACITY 64

// Bits of aiAction.
#define AI_ACTION_DONE 0x1
#define AI_ACTION_FLEE 0x2
#define AI_ACTION_WATCH 0x4
#define AI_ACTION_DO_NOT_ATTACK 0x8

// The AI's answers beyond a move slot.
#define AI_CHOICE_FLEE 4
#define AI_CHOICE_WATCH 5

// Operands of the "who" kind.
#define AI_TARGET 0
#define AI_USER 1
#define AI_TARGET_PARTNER 2
#define AI_USER_PARTNER 3

// The 94 commands by opcode: name and operand kinds after the opcode (b a
// byte, v a "who" byte, h a halfword, w a word, a an address).
#define AI_SCRIPT_COMMANDS(X)                              \
    X(0,  if_random_less_than,              "ba")          \
    X(1,  if_random_greater_than,           "ba")          \
    X(2,  if_random_equal,                  "ba")          \
    X(3,  if_random_not_equal,              "ba")          \
    X(4,  score,                            "b")           \
    X(5,  if_hp_less_than,                  "vba")         \
    X(6,  if_hp_more_than,                  "vba")         \
    X(7,  if_hp_equal,                      "vba")         \
    X(8,  if_hp_not_equal,                  "vba")         \
    X(9,  if_status,                        "vwa")         \
    X(10, if_not_status,                    "vwa")         \
    X(11, if_status2,                       "vwa")         \
    X(12, if_not_status2,                   "vwa")         \
    X(13, if_status3,                       "vwa")         \
    X(14, if_not_status3,                   "vwa")         \
    X(15, if_side_affecting,                "vwa")         \
    X(16, if_not_side_affecting,            "vwa")         \
    X(17, if_less_than,                     "ba")          \
    X(18, if_more_than,                     "ba")          \
    X(19, if_equal,                         "ba")          \
    X(20, if_not_equal,                     "ba")          \
    X(21, if_less_than_ptr,                 "aa")          \
    X(22, if_more_than_ptr,                 "aa")          \
    X(23, if_equal_ptr,                     "aa")          \
    X(24, if_not_equal_ptr,                 "aa")          \
    X(25, if_move,                          "ha")          \
    X(26, if_not_move,                      "ha")          \
    X(27, if_in_bytes,                      "aa")          \
    X(28, if_not_in_bytes,                  "aa")          \
    X(29, if_in_hwords,                     "aa")          \
    X(30, if_not_in_hwords,                 "aa")          \
    X(31, if_user_has_attacking_move,       "a")           \
    X(32, if_user_has_no_attacking_moves,   "a")           \
    X(33, get_turn_count,                   "")            \
    X(34, get_type,                         "b")           \
    X(35, get_considered_move_power,        "")            \
    X(36, get_how_powerful_move_is,         "")            \
    X(37, get_last_used_battler_move,       "v")           \
    X(38, if_equal_,                        "ba")          \
    X(39, if_not_equal_,                    "ba")          \
    X(40, if_would_go_first,                "ba")          \
    X(41, if_would_not_go_first,            "ba")          \
    X(42, nullsub_2A,                       "")            \
    X(43, nullsub_2B,                       "")            \
    X(44, count_alive_critter,              "v")           \
    X(45, get_considered_move,              "")            \
    X(46, get_considered_move_effect,       "")            \
    X(47, get_ability,                      "v")           \
    X(48, get_highest_type_effectiveness,   "")            \
    X(49, if_type_effectiveness,            "ba")          \
    X(50, nullsub_32,                       "")            \
    X(51, nullsub_33,                       "")            \
    X(52, if_status_in_party,               "vwa")         \
    X(53, if_status_not_in_party,           "vwa")         \
    X(54, get_weather,                      "")            \
    X(55, if_effect,                        "ba")          \
    X(56, if_not_effect,                    "ba")          \
    X(57, if_stat_level_less_than,          "vbba")        \
    X(58, if_stat_level_more_than,          "vbba")        \
    X(59, if_stat_level_equal,              "vbba")        \
    X(60, if_stat_level_not_equal,          "vbba")        \
    X(61, if_can_faint,                     "a")           \
    X(62, if_cant_faint,                    "a")           \
    X(63, if_has_move,                      "vha")         \
    X(64, if_doesnt_have_move,              "vha")         \
    X(65, if_has_move_with_effect,          "vba")         \
    X(66, if_doesnt_have_move_with_effect,  "vba")         \
    X(67, if_any_move_disabled_or_encored,  "vba")         \
    X(68, if_curr_move_disabled_or_encored, "ba")          \
    X(69, flee,                             "")            \
    X(70, if_random_safari_flee,            "a")           \
    X(71, watch,                            "")            \
    X(72, get_hold_effect,                  "v")           \
    X(73, get_gender,                       "v")           \
    X(74, is_first_turn_for,                "v")           \
    X(75, get_stockpile_count,              "v")           \
    X(76, is_double_battle,                 "")            \
    X(77, get_used_held_item,               "v")           \
    X(78, get_move_type_from_result,        "")            \
    X(79, get_move_power_from_result,       "")            \
    X(80, get_move_effect_from_result,      "")            \
    X(81, get_protect_count,                "v")           \
    X(82, nullsub_52,                       "")            \
    X(83, nullsub_53,                       "")            \
    X(84, nullsub_54,                       "")            \
    X(85, nullsub_55,                       "")            \
    X(86, nullsub_56,                       "")            \
    X(87, nullsub_57,                       "")            \
    X(88, call,                             "a")           \
    X(89, goto,                             "a")           \
    X(90, end,                              "")            \
    X(91, if_level_compare,                 "ba")          \
    X(92, if_target_taunted,                "a")           \
    X(93, if_target_not_taunted,            "a")

// The operand kinds of an opcode; null for one past the list.
const char *BattleAIScriptCommandKinds(u8 opcode);
const char *BattleAIScriptCommandName(u8 opcode);
// The command's length with its opcode; 0 for one past the list.
u32 BattleAIScriptCommandLength(u8 opcode);

// Script start addresses by AI flag bit (0: an absent script).
PC_ASSET_EXTERN(PcAddr, gBattleAI_ScriptsTable, AI_SCRIPTS_COUNT);
// The scripts' byte code, which the table above names.
PC_ASSET_EXTERN(u8, gBattleAI_Scripts, AI_SCRIPTS_CAPACITY);
// Move effects the strength check passes over, ended by 0xFFFF.
PC_ASSET_EXTERN(u16, sDiscouragedPowerfulMoveEffects, AI_DISCOURAGED_EFFECTS_CAPACITY);

// Clears the battle history, takes the trainer's items for the AI and sets
// up the AI record.
void BattleAI_HandleItemUseBeforeAISetup(void);
// Prepares a move choice for gActiveBattler.
void BattleAI_SetupAIData(void);
// The AI's choice for gActiveBattler: 0-3 a move slot, 4 flee, 5 watch
// carefully.
u8 BattleAI_ChooseMoveOrAction(void);
// Runs the current script over the moves.
void BattleAI_DoAIProcessing(void);

// The history of what the player's side showed.
void RecordLastUsedMoveByTarget(void);
void ClearBattlerMoveHistory(u8 battler);
void RecordAbilityBattle(u8 battler, u8 abilityId);
void RecordItemEffectBattle(u8 battler, u8 itemEffect);
// The last ability and hold effect the engine reported, of either side
// ({0xFF, 0xFF} before any).
struct AIRecordedCall
{
    u8 battler;
    u8 value;
};
extern AIRecordedCall gRecordedAbilityBattle;
extern AIRecordedCall gRecordedItemEffectBattle;

// The AI script stack.
void AIStackPushVar(PcAddr ptr);
void AIStackPushVar_cursor(void);
bool8 AIStackPop(void);

// The script cursor.
extern PcAddr sAIScriptPtr;
// Commands run in the current move choice.
extern u32 gBattleAICommandsRun;
