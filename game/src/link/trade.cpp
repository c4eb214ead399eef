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

// --- Trading board answers (not built yet) ---

static u8 sRegisterAnswer;
static u8 sTradeAnswer;

u8 CanRegisterCritterForTradingBoard(u32 gameData, u16 speciesOrEgg, u16 species, u8 eventLegal)
{
    (void)gameData, (void)speciesOrEgg, (void)species, (void)eventLegal;
    FieldPlaceholderCalled("CanRegisterCritterForTradingBoard");
    return sRegisterAnswer;
}

u8 GetUnionRoomTradeMessageId(u32 gameData, u32 partnerData, u16 speciesOrEgg, u16 offeredSpecies,
                              u8 requestedType, u16 species, u8 eventLegal)
{
    (void)gameData, (void)partnerData, (void)speciesOrEgg, (void)offeredSpecies, (void)requestedType;
    (void)species, (void)eventLegal;
    FieldPlaceholderCalled("GetUnionRoomTradeMessageId");
    return sTradeAnswer;
}

void SetTradingBoardAnswersForTest(u8 registerAnswer, u8 tradeAnswer)
{
    sRegisterAnswer = registerAnswer;
    sTradeAnswer = tradeAnswer;
}

u8 GetGameProgressForLinkTrade(void)
{
    return 0;
}
