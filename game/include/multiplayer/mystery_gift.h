// The mystery gift screen.
#pragma once
#include "vnt/types.h"

// Opens the mystery gift screen.
void CB2_InitMysteryGift(void);
