// In-game trades.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 GetInGameTradeSpeciesInfo(void);
u16 CreateInGameTradeCritter(void);
u16 DoInGameTradeScene(void);
u16 GetTradeSpecies(void);

// The trade menu's return from the summary screen (a placeholder that goes
// back to the field until the trade menu is built).
void CB2_ReturnToTradeMenuFromSummary(void);
