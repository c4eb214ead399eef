// The battle tower.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 BattleTowerMapScript2(void);
u16 ChooseNextBattleTowerTrainer(void);
u16 CheckPartyBattleTowerBanlist(void);
u16 PrintBattleTowerTrainerGreeting(void);
u16 BufferCardscanTrainerGreeting(void);
u16 StartSpecialBattle(void);
u16 SetBattleTowerProperty(void);
u16 BattleTowerUtil(void);
u16 SetBattleTowerParty(void);
u16 SaveBattleTowerProgress(void);
u16 BattleTower_SoftReset(void);
u16 DetermineBattleTowerPrize(void);
u16 GiveBattleTowerPrize(void);
u16 AwardBattleTowerRibbons(void);
u16 ValidateCardscanTrainer(void);
u16 SetCardscanTrainerGfxId(void);
u16 Dummy_TryEnableMarqueeTrainerBattleTower(void);

// The tower trainer's and the card-reader trainer's class and name for the
// battle texts. Not built yet: each records its call; class 0, empty name.
u8 GetBattleTowerTrainerClassNameId(void);
void GetBattleTowerTrainerName(u8 *dest);
u8 GetCardscanTrainerClassId(void);

// The front picture ids of the tower trainer and of the card-reader
// trainer. Not built yet: each records its call and answers 0, or the id a
// test set with SetFacilityTrainerPicsForTest.
u8 GetBattleTowerTrainerFrontSpriteId(void);
u8 GetCardscanTrainerFrontSpriteId(void);
void SetFacilityTrainerPicsForTest(u8 towerPic, u8 cardscanPic);

// The card-reader trainer record kept with the battle facility's records.
#define CARDSCAN_TRAINER_SIZE 188
// Zeroes the card-reader trainer record.
void ClearCardscanTrainer(u8 *trainer);
