// In-game trades.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 GetInGameTradeSpeciesInfo(void);
u16 CreateInGameTradeCritter(void);
u16 DoInGameTradeScene(void);
u16 GetTradeSpecies(void);
