// The battle animations as the creature model and the menus see them.
#pragma once
#include "vnt/types.h"

// Battler positions.
#define B_POSITION_PLAYER_LEFT 0
#define B_POSITION_OPPONENT_LEFT 1
#define B_POSITION_PLAYER_RIGHT 2
#define B_POSITION_OPPONENT_RIGHT 3

// 0 for the player's side, 1 for the opponent's.
u8 GetBattlerSide(u8 battler);
// The battler standing at a position (0-3).
u8 GetBattlerAtPosition(u8 position);
// TRUE when the battle type has the double-battle bit.
bool8 IsDoubleBattle(void);
