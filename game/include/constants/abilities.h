// Abilities that the creature model's rules test for.
#pragma once

#define ABILITY_NONE 0
#define ABILITY_WEATHER_CALM_A 13   // cancels weather effects
#define ABILITY_ATTACK_DOUBLE_A 37
#define ABILITY_FIRE_ICE_HALVED 47
#define ABILITY_ATTACK_BOOST 55
#define ABILITY_PAIR_A 57   // sp. attack up while the other of the pair is out
#define ABILITY_PAIR_B 58
#define ABILITY_STATUS_ATTACK_UP 62   // also ignores the burn's halving
#define ABILITY_STATUS_DEFENSE_UP 63
#define ABILITY_PINCH_GRASS 65
#define ABILITY_PINCH_FIRE 66
#define ABILITY_PINCH_WATER 67
#define ABILITY_PINCH_BUG 68
#define ABILITY_ATTACK_DOUBLE_B 74
#define ABILITY_WEATHER_CALM_B 77
