// The battle animations as the creature model sees them.
#pragma once
#include "vnt/types.h"

// 0 for the player's side, 1 for the opponent's.
u8 GetBattlerSide(u8 battler);
