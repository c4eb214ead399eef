// The scripted demo battles of the tutorial television.
#pragma once
#include "vnt/types.h"

// Sets up the demo battle chosen by gSpecialVar_0x8004. Not built yet: only
// the battle type is set; no parties are built.
void InitCritterdudePartyAndOpponent(void);
