// The mystery gift screen and the saved wonder card's validity check.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define WONDER_CARD_SIZE 332

// The saved card's checks: its CRC matches, its fields are valid and a valid
// map-independent RAM script is saved with it.
bool8 ValidateSavedWonderCard(void);

// Opens the mystery gift screen.
void CB2_InitMysteryGift(void);

// Specials not built yet: each records its call and answers 0.
u16 WonderNews_GetRewardInfo(void);
u16 ReadTrainerTowerAndValidate(void);

// An external trainer tower floor set: there is none on this platform, so
// nothing is read and the answer is FALSE.
struct CardscanTrainerTowerSet;
bool32 CCardscanTool_LoadTrainerTower(CardscanTrainerTowerSet *ttdata);

// Counts a step for the wonder news reward. Not built yet: records its call.
void WonderNews_IncrementStepCounter(void);

// A statistic of the saved wonder card (0 battles won, 1 lost, 2 trades,
// 3 stamps, 4 most stamps). Not built yet: 0.
u16 MysteryGift_GetCardStat(u8 stat);

// The questionnaire's four easy-chat words kept with the gift data.
u16 *GetQuestionnaireWordsPtr(void);

// Clears the saved wonder card and news with their metadata and sets the
// questionnaire's words to the defaults.
void ClearMysteryGift(void);
