// In-game trades (not built yet).
#include "link/trade.h"

#include "overworld/overworld.h"

u16 GetInGameTradeSpeciesInfo(void)
{
    FieldPlaceholderCalled("GetInGameTradeSpeciesInfo");
    return 0;
}

u16 CreateInGameTradeCritter(void)
{
    FieldPlaceholderCalled("CreateInGameTradeCritter");
    return 0;
}

u16 DoInGameTradeScene(void)
{
    FieldPlaceholderCalled("DoInGameTradeScene");
    return 0;
}

u16 GetTradeSpecies(void)
{
    FieldPlaceholderCalled("GetTradeSpecies");
    return 0;
}

// --- Placeholder until the trade menu is built ---

// The trade menu's return from the summary screen: back to the field.
void CB2_ReturnToTradeMenuFromSummary(void)
{
    SetMainCallback2(CB2_ReturnToField);
}
