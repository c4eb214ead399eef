// The battle animations' ball helpers that other screens use: the ball kind
// of a ball item.
#pragma once
#include "vnt/types.h"

// The ball kind (0-11) of ball items 1-12; BALL_CRITTER for any other item.
u8 ItemIdToBallId(u16 itemId);
