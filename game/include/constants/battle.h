// Battle ids shared across subsystems: the bits of gBattleTypeFlags that say
// what kind of battle runs, the lasting and volatile conditions, the weather,
// the side conditions, battler sides and stat stages.
#pragma once

// gBattleTypeFlags.
#define BATTLE_TYPE_DOUBLE 0x1
#define BATTLE_TYPE_LINK 0x2
#define BATTLE_TYPE_TRAINER 0x8
#define BATTLE_TYPE_LINK_IN_BATTLE 0x20   // a link battle has installed its main callbacks
#define BATTLE_TYPE_MULTI 0x40            // four-player link battle, two players a side
#define BATTLE_TYPE_BATTLE_TOWER 0x100
#define BATTLE_TYPE_CARDSCAN_TRAINER 0x800
#define BATTLE_TYPE_LEGENDARY 0x2000
#define BATTLE_TYPE_GHOST 0x8000
#define BATTLE_TYPE_CRITTERDUDE 0x10000   // the scripted demo battle
#define BATTLE_TYPE_TRAINER_TOWER 0x80000

// A creature's lasting condition (status1).
#define STATUS1_SLEEP 0x7
#define STATUS1_POISON 0x8
#define STATUS1_BURN 0x10
#define STATUS1_FREEZE 0x20
#define STATUS1_PARALYSIS 0x40
#define STATUS1_TOXIC_POISON 0x80
#define STATUS1_TOXIC_COUNTER 0xF00
#define STATUS1_PSN_ANY (STATUS1_POISON | STATUS1_TOXIC_POISON | STATUS1_TOXIC_COUNTER)

// A battler's volatile condition (status2).
#define STATUS2_CONFUSION 0x7
#define STATUS2_INFATUATION 0xF0000
#define STATUS2_FOCUS_ENERGY 0x100000
#define STATUS2_TRANSFORMED 0x200000
#define STATUS2_NIGHTMARE 0x8000000

// gBattleWeather.
#define B_WEATHER_RAIN_TEMPORARY 0x1
#define B_WEATHER_ANY_BUT_SUN 0x9F
#define B_WEATHER_SUN 0x60

// A side's conditions.
#define SIDE_STATUS_REFLECT 0x1
#define SIDE_STATUS_LIGHTSCREEN 0x2

// Battler sides and the battler id that stands for "not on the field".
#define B_SIDE_PLAYER 0
#define B_SIDE_OPPONENT 1
#define MAX_BATTLERS_COUNT 4
#define BATTLER_NONE 4

// Stat stages: 6 is neutral.
#define NUM_BATTLE_STATS 8
#define STAT_STAGE_NEUTRAL 6
#define STAT_STAGE_MAX 12

// Outcomes of a battle (gBattleOutcome).
#define B_OUTCOME_WON 1
#define B_OUTCOME_LOST 2
#define B_OUTCOME_DREW 3
