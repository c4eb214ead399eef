// What the battle script command modules share: the running script's state
// and its cursor, jump and stack helpers, the battler and move shorthands,
// the asset objects and constants several command families name, the helpers
// of one family that others use, and every command's function for the table.
#pragma once

#include <cstdio>
#include <cstring>

#include "battle/battle_script_commands.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "gfx/bg.h"
#include "constants/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "pc_bytes.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "system/random.h"

// --- The running script (battle_script_interpreter.cpp) ---

extern bool gBattleScriptFailed;   // the running command ended its script

void EndFailedScript(const char *why);
const u8 *CommandBytes(u32 n);
bool CountCommand(void);
void Advance(u32 n);
void JumpTo(PcAddr target);
u8 *Memory(PcAddr a, u32 size);
bool PushScript(PcAddr position);

// --- Battlers, moves and jumps (battle_attack_pipeline.cpp) ---

const BattleMove &MoveOf(u16 move);
u8 Battler(u8 battler);
BattleCritter &Mon(u8 battler);
u8 Attacker(void);
u8 Target(void);
u8 CurrentMoveType(u16 move);
bool WeatherHasEffect(void);
bool HasType(u8 battler, u8 type);
void PushAndJump(u32 pushOffset, PcAddr target);
void PushAndJumpLabel(u32 pushOffset, const u8 *label);
void JumpLabel(const u8 *label);
s32 MulDiv(s32 value, s32 mul, s32 div);
void MissedTarget(u8 reason);
bool BlockedByProtect(void);
bool SelectedBattler(const u8 *p, u8 *battler);

// --- Constants several families name ---

#define MOVE_CURSE 174
#define MOVE_METRONOME 119
#define MOVE_STRUGGLE 165
#define MOVE_ID_NONE 0xFFFF

#define ABILITY_PARALYSIS_IMMUNE 7
#define ABILITY_SLEEP_IMMUNE_A 15
#define ABILITY_POISON_IMMUNE 17
#define ABILITY_SHIELD_DUST 19
#define ABILITY_CONFUSION_IMMUNE 20
#define ABILITY_WONDER_GUARD 25
#define ABILITY_LEVITATE 26
#define ABILITY_NO_STAT_LOSS_A 29
#define ABILITY_DOUBLE_EFFECT_CHANCE 32
#define ABILITY_FLINCH_IMMUNE 39
#define ABILITY_FREEZE_IMMUNE 40
#define ABILITY_BURN_IMMUNE 41
#define ABILITY_SOUNDPROOF 43
#define ABILITY_KEEPS_ACCURACY 51
#define ABILITY_KEEPS_ATTACK 52
#define ABILITY_STICKY_HOLD 60
#define ABILITY_SLEEP_IMMUNE_B 72
#define ABILITY_NO_STAT_LOSS_B 73
#define ABILITY_NATURAL_CURE 30

#define EFFECT_BIDE 26
#define EFFECT_TWO_TURN_A 39
#define EFFECT_TWO_TURN_HIGH_CRITICAL 75
#define EFFECT_TWO_TURN_B 145
#define EFFECT_TWO_TURN_C 151
#define EFFECT_TWO_TURN_D 155

#define HOLD_EFFECT_FOCUS_BAND 39

#define TYPE_NORMAL 0
#define TYPE_POISON 3
#define TYPE_GROUND 4
#define TYPE_GHOST 7
#define TYPE_STEEL 8
#define TYPE_FIRE 10
#define TYPE_ICE 15
#define TYPE_MYSTERY 9

#define MOVE_TARGET_BOTH_FOES 0x08
#define B_WEATHER_SANDSTORM 0x18
#define STATUS3_SEMI_INVULNERABLE (STATUS3_ON_AIR | STATUS3_UNDERGROUND | STATUS3_UNDERWATER)

#define TRAINER_SECRET_BASE 1024
#define ITEM_FIRST_MAIL 121
#define ITEM_LAST_MAIL 132

#define STRINGID_STATSHARPLY 209
#define STRINGID_STATROSE 210
#define STRINGID_STATHARSHLY 211
#define STRINGID_STATFELL 212

// Slots of gBattleCommunication.
#define MULTISTRING_CHOOSER 5
#define MISS_TYPE 6
#define MOVE_EFFECT_BYTE 3

// --- Helpers of one family that others use ---

// battle_move_effects.cpp
void SendStatus1(u8 battler);

// battle_move_end_switching.cpp
Critter *SideParty(u8 battler);

// battle_faint_experience.cpp
Critter *ExpGetter(void);
void PutNickEntry(u8 *buffer, u8 battler, u8 partySlot);
void PutNumberEntry(u8 *buffer, u8 size, u8 digits, u32 value);

// battle_move_calling.cpp
PcAddr EffectScriptOf(u16 move);
void BufferEntry(u8 *buffer, u8 kind, u16 value, bool wide);
u16 ReadU16(const u8 *p);
bool KnowsMove(const BattleCritter &mon, u16 move);
void SendHeldItem(u8 battler, u16 item);

// --- The commands, one function per opcode (the table names each one's module) ---

#define DECLARE_COMMAND(op, name, kindList, module) void Cmd_##name(void);
BATTLE_SCRIPT_COMMANDS(DECLARE_COMMAND)
#undef DECLARE_COMMAND
