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
// --- Trading board answers (not built yet) ---
// Whether a creature may be put on the trading board: 0 yes, 1 not now,
// 2 an egg not now. Not built yet: answers the value set for tests.
u8 CanRegisterCritterForTradingBoard(u32 gameData, u16 speciesOrEgg, u16 species, u8 eventLegal);
// Why a creature cannot be offered in a union room trade (0 it can, 1-9 the
// message). Not built yet: answers the value set for tests.
u8 GetUnionRoomTradeMessageId(u32 gameData, u32 partnerData, u16 speciesOrEgg, u16 offeredSpecies,
                              u8 requestedType, u16 species, u8 eventLegal);
void SetTradingBoardAnswersForTest(u8 registerAnswer, u8 tradeAnswer);

// How ready the two players' games are for a link trade: 0 both, 1 this
// player not, 2 the partner not. Not built yet: 0.
u8 GetGameProgressForLinkTrade(void);
