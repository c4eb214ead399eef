// What the battle rule modules (battle_util.cpp and the end-of-turn, canceller,
// targets, abilities and held item modules) share: the headers they read, the
// constants several of them name, small helpers each keeps a private copy of,
// and the helpers of one module that others use.
#pragma once

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "critter/battle_critter.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "field/field_weather.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "system/random.h"
#include "system/util.h"

// --- Constants several modules name ---

#define ABILITY_SLEEPLESS_A 15
#define ABILITY_SLEEPLESS_B 72
#define ABILITY_SOUND_BLOCK 43
#define ABILITY_TRUANT 54
#define MOVE_RAGE 99
#define MOVE_SNORE 173
#define MOVE_SLEEP_TALK 214
#define MOVE_NO_RANDOM_OTHER 264
#define TYPE_ELECTRIC_MOVE 13
#define FLAG_FLINCH_ITEM_AFFECTED 0x20
#define HITMARKER_OTHER_MOVE_USED 0x200000
#define BATTLE_TYPE_GHOST_UNVEILED_MASK (BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY)
#define B_ANIM_SANDSTORM_CONTINUES 12
#define STRINGID_ITEM_STAT_RAISE_A 209
#define STRINGID_ITEM_STAT_RAISE_B 210

#define WEATHER_RAIN_ANY 0x7
#define WEATHER_RAIN_DOWNPOUR 0x2
#define WEATHER_RAIN_PERMANENT 0x4
#define WEATHER_SANDSTORM_ANY 0x18
#define WEATHER_SANDSTORM_TEMPORARY 0x8
#define WEATHER_SANDSTORM_PERMANENT 0x10
#define WEATHER_SUN_TEMPORARY 0x20
#define WEATHER_SUN_PERMANENT 0x40
#define WEATHER_HAIL 0x80

// Slots of gBattleCommunication.
#define MULTISTRING_CHOOSER 5
#define MOVE_EFFECT_BYTE 3

// --- Small helpers ---

static inline u8 Clamp(u8 battler)
{
    return battler % MAX_BATTLERS_COUNT;
}

static inline u8 BattlersCount(void)
{
    return gBattlersCount <= MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
}

static inline bool InRange(u8 battler)
{
    return battler < BattlersCount();
}

static inline const BattleMove *MoveOf(u16 move)
{
    static const BattleMove kNone = {};
    return move < MOVES_COUNT ? &gBattleMoves[move] : &kNone;
}

static inline PcAddr Label(const u8 *label)
{
    return BattleScriptLabel(label);
}

static inline void JumpToScript(const u8 *label)
{
    gBattlescriptCurrInstr = Label(label);
}

static inline void InsertScript(const u8 *label)
{
    BattleScriptPushCursor();
    gBattlescriptCurrInstr = Label(label);
}

static inline void SendStatus1(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, 0, 4, &gBattleCritters[battler].status1);
    MarkBattlerForControllerExec(battler);
}

// The party creature behind a battler.
static inline Critter *PartyCritterOf(u8 battler)
{
    u16 slot = gBattlerPartyIndexes[Clamp(battler)];
    if (slot >= PARTY_SIZE)
        slot = 0;
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? &gPlayerParty[slot] : &gEnemyParty[slot];
}

// A status condition's name into a text buffer: up to its end mark, within
// both the object and the buffer, always ended.
static inline void CopyConditionText(u8 *dest, const u8 *text)
{
    u32 n = 0;
    while (n + 1 < TEXT_BUFF_ARRAY_COUNT && n < STATUS_CONDITION_TEXT_CAPACITY && text[n] != B_BUFF_EOS)
    {
        dest[n] = text[n];
        n++;
    }
    dest[n] = B_BUFF_EOS;
}

static inline s32 AtLeastOne(s32 value)
{
    return value != 0 ? value : 1;
}

// The damage a battler does to itself in confusion or disobedience.
static inline s32 SelfHitDamage(u8 battler)
{
    BattleCritter *mon = &gBattleCritters[battler];
    return CalculateBaseDamage(mon, mon, 1, 0, 40, 0, battler, battler);
}

static inline bool GhostNotUnveiled(void)
{
    return (gBattleTypeFlags & BATTLE_TYPE_GHOST_UNVEILED_MASK) == BATTLE_TYPE_GHOST;
}

static inline bool AsleepUsable(u16 move)
{
    return move == MOVE_SNORE || move == MOVE_SLEEP_TALK;
}

// --- Helpers of one module that others use ---

// battle_util.cpp
bool PpWrittenBack(u8 attacker, u8 slot);

// battle_end_turn.cpp
void PutEndTurnMoveEntry(u16 move);

// battle_abilities.cpp
bool TargetTurnDamaged(void);

