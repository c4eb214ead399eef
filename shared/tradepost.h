// The trade station pages of the online screens.
#pragma once
#include "vnt/types.h"

// The first page when the screen opens as the trade station.
void TradepostStart(void);
// The waits for a search or the own listings.
void Tradepost_HandleBusy(void);
// Input on the pick, want and list pages.
void Tradepost_HandleInput(u8 taskId);
// Back to the pick list after a message.
void Tradepost_ReturnToPick(void);
// Frees the trade station's record with the screen.
void Tradepost_Free(void);
