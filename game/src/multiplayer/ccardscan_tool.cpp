// The card reader's trainer tower floor sets: validation, and their storage
// in the two special sectors of the flash image.
#include "multiplayer/ccardscan_tool.h"

#include <cstring>

#include "system/crc.h"
#include "system/heap.h"
#include "system/save.h"
#include "system/save_blocks.h"

// --- Validation ---

bool32 ValidateTrainerTowerTrainer(const TrainerTowerFloor *floor)
{
    // Floor numbers count from 1, so 0 is refused along with anything past TRAINER_TOWER_FLOORS.
    if (floor->floorIdx < 1 || floor->floorIdx > TRAINER_TOWER_FLOORS)
        return FALSE;
    if (floor->challengeType > CHALLENGE_TYPE_KNOCKOUT)
        return FALSE;
    // The sum covers the first CARDSCAN_FLOOR_SUMMED_BYTES of the floor and must equal the floor's
    // own checksum field.
    if (CalcByteArraySum(reinterpret_cast<const u8 *>(floor), CARDSCAN_FLOOR_SUMMED_BYTES) != floor->checksum)
        return FALSE;
    return TRUE;
}

bool32 ValidateTrainerTowerData(const CardscanTrainerTowerSet *ttdata)
{
    u32 numFloors = ttdata->numFloors;
    // This must come before the loop: the count is read from the data itself and then bounds the
    // index into floors.
    if (numFloors < 1 || numFloors > TRAINER_TOWER_FLOORS)
        return FALSE;
    for (u32 i = 0; i < numFloors; i++)
    {
        if (!ValidateTrainerTowerTrainer(&ttdata->floors[i]))
            return FALSE;
    }
    // The outer checksum spans whole floors, their own checksum fields included, but just the
    // numFloors in use. With 3 floors the sum stops after floors[2].
    return CalcByteArraySum(reinterpret_cast<const u8 *>(ttdata->floors), numFloors * sizeof(TrainerTowerFloor))
        == ttdata->checksum;
}

u8 GetTrainerHillUnkVal(void)
{
    // The cast makes the value wrap, so a stored 255 gives 0.
    return (u8)(gSaveBlock1Ptr->trainerTower[0].unk9 + 1);
}

// --- Sectors ---

bool32 CCardscanTool_SaveTrainerTower_r(const CardscanTrainerTowerSet *ttdata, u8 *buffer)
{
    const u8 *bytes = reinterpret_cast<const u8 *>(ttdata);
    memset(buffer, 0, CARDSCAN_SECTOR_BUFFER_SIZE);
    memcpy(buffer, bytes, CARDSCAN_SECTOR_FIRST_BYTES);
    // The id is replaced in the buffer alone and the caller's set keeps its own. The set's
    // checksum is summed over the floors, so this byte does not upset it.
    buffer[offsetof(CardscanTrainerTowerSet, id)] = GetTrainerHillUnkVal();
    // A failure here leaves the second sector untouched, while a failure of the second write
    // leaves the new first sector in place.
    if (TryWriteSpecialSaveSector(CARDSCAN_SECTOR_FIRST, buffer) != SAVE_STATUS_OK)
        return FALSE;
    memset(buffer, 0, CARDSCAN_SECTOR_BUFFER_SIZE);
    memcpy(buffer, bytes + CARDSCAN_SECTOR_FIRST_BYTES, CARDSCAN_SECTOR_SECOND_BYTES);
    return TryWriteSpecialSaveSector(CARDSCAN_SECTOR_SECOND, buffer) == SAVE_STATUS_OK;
}

bool32 CCardscanTool_SaveTrainerTower(const CardscanTrainerTowerSet *ttdata)
{
    u8 *buffer = static_cast<u8 *>(AllocZeroed(CARDSCAN_SECTOR_BUFFER_SIZE));
    if (buffer == nullptr)
        return FALSE;
    bool32 result = CCardscanTool_SaveTrainerTower_r(ttdata, buffer);
    Free(buffer);
    return result;
}

// The caller's set is filled sector by sector and validated last, so after FALSE it may hold
// partial or refused data and must not be used.
bool32 CCardscanTool_LoadTrainerTower_r(CardscanTrainerTowerSet *ttdata, u8 *buffer)
{
    u8 *bytes = reinterpret_cast<u8 *>(ttdata);
    if (TryReadSpecialSaveSector(CARDSCAN_SECTOR_FIRST, buffer) != SAVE_STATUS_OK)
        return FALSE;
    memcpy(bytes, buffer, CARDSCAN_SECTOR_FIRST_BYTES);
    if (TryReadSpecialSaveSector(CARDSCAN_SECTOR_SECOND, buffer) != SAVE_STATUS_OK)
        return FALSE;
    memcpy(bytes + CARDSCAN_SECTOR_FIRST_BYTES, buffer, CARDSCAN_SECTOR_SECOND_BYTES);
    return ValidateTrainerTowerData(ttdata);
}

bool32 CCardscanTool_LoadTrainerTower(CardscanTrainerTowerSet *ttdata)
{
    u8 *buffer = static_cast<u8 *>(AllocZeroed(CARDSCAN_SECTOR_BUFFER_SIZE));
    if (buffer == nullptr)
        return FALSE;
    bool32 result = CCardscanTool_LoadTrainerTower_r(ttdata, buffer);
    // The buffer is released whether the load succeeded or not.
    Free(buffer);
    return result;
}

// --- Special ---

u16 ReadTrainerTowerAndValidate(void)
{
    return FALSE;
}
