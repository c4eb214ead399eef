// The card reader's trainer tower floor sets: validation, and their storage
// in the two special sectors of the flash image.
#pragma once
#include "script/trainer_tower.h"
#include "vnt/types.h"

#define CARDSCAN_SECTOR_FIRST 30
#define CARDSCAN_SECTOR_SECOND 31
#define CARDSCAN_SECTOR_BUFFER_SIZE 4096
#define CARDSCAN_SECTOR_FIRST_BYTES 3976    // set bytes 0-3,975 go to the first sector
#define CARDSCAN_SECTOR_SECOND_BYTES 3968   // the rest, 3,976-7,943, to the second
#define CARDSCAN_FLOOR_SUMMED_BYTES 988     // a floor's checksum covers its bytes before it

static_assert(CARDSCAN_SECTOR_FIRST_BYTES + CARDSCAN_SECTOR_SECOND_BYTES == sizeof(CardscanTrainerTowerSet));
static_assert(offsetof(TrainerTowerFloor, checksum) == CARDSCAN_FLOOR_SUMMED_BYTES);
static_assert(offsetof(CardscanTrainerTowerSet, floors) == 8);

// Saves a set into both sectors through a zeroed 4,096-byte heap buffer; the
// stored id byte is the saved tower record's unk9 + 1. TRUE when both were written.
bool32 CCardscanTool_SaveTrainerTower(const CardscanTrainerTowerSet *ttdata);
bool32 CCardscanTool_SaveTrainerTower_r(const CardscanTrainerTowerSet *ttdata, u8 *buffer);
// Loads a set from both sectors; TRUE when both were read and the set validates.
bool32 CCardscanTool_LoadTrainerTower(CardscanTrainerTowerSet *ttdata);
bool32 CCardscanTool_LoadTrainerTower_r(CardscanTrainerTowerSet *ttdata, u8 *buffer);
// 1-8 floors, each well formed and summed, and the set's sum over them.
bool32 ValidateTrainerTowerData(const CardscanTrainerTowerSet *ttdata);
bool32 ValidateTrainerTowerTrainer(const TrainerTowerFloor *floor);
u8 GetTrainerHillUnkVal(void);
// Special 431: whether the tower may use a saved set. No card reader is
// reached on this platform, so the answer is FALSE.
u16 ReadTrainerTowerAndValidate(void);
