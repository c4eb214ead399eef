// Trading: the rules, the in-game trades and the trade menu's return.
#pragma once
#include "link/in_game_trade.h"
#include "link/trade_rules.h"
#include "vnt/types.h"

// The trade menu's return from the summary screen (a placeholder that goes
// back to the field until the trade menu is built).
void CB2_ReturnToTradeMenuFromSummary(void);

// Opens the trade menu once a trade link is up (a placeholder that goes
// back to the field until the trade menu is built).
void CB2_StartCreateTradeMenu(void);
