// Hold effects of items that the creature model acts on.
#pragma once
#include "constants/items.h"

#define HOLD_EFFECT_NONE 0
#define HOLD_EFFECT_DOUBLE_EVS 24
#define HOLD_EFFECT_FRIENDSHIP_UP 27
#define HOLD_EFFECT_ATTACK_UP 29
#define HOLD_EFFECT_PAIR_SP_STATS_UP 34      // species 407 and 408
#define HOLD_EFFECT_SHELL_SP_ATTACK_UP 35    // species 373
#define HOLD_EFFECT_SHELL_SP_DEFENSE_UP 36   // species 373
#define HOLD_EFFECT_PREVENT_EVOLVE 38
#define HOLD_EFFECT_SPARK_SP_ATTACK_UP 45   // species 25
#define HOLD_EFFECT_COPYCAT_DEFENSE_UP 64   // species 132
#define HOLD_EFFECT_BONE_ATTACK_UP 65       // species 104 and 105
