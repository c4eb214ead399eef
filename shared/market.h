// The market pages of the online screens.
#pragma once
#include "vnt/types.h"

// The first page when the screen opens as the market.
void MarketStart(void);
// The waits for the market's requests.
void Market_HandleBusy(void);
// Input on the market's pages.
void Market_HandleInput(u8 taskId);
// Back from a message to a market page.
void Market_ReturnFromMessage(void);
// The confirmed take-back of an own listing.
void Market_TakeBack(void);
// Frees the market's record with the screen.
void Market_Free(void);
