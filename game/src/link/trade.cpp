// The trade menu's return from the summary screen (a placeholder until the
// trade menu is built).
#include "link/trade.h"

#include "overworld/overworld.h"

void CB2_ReturnToTradeMenuFromSummary(void)
{
    SetMainCallback2(CB2_ReturnToField);
}

void CB2_StartCreateTradeMenu(void)
{
    SetMainCallback2(CB2_ReturnToField);
}
