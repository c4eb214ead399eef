// The sector save: the save blocks mapped onto 4 KiB flash sectors in two
// alternating slots with per-sector checksums and a save counter.
#pragma once
#include "system/save_placement.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define SECTOR_SIZE 4096
#define SECTOR_DATA_SIZE 3968
#define SECTOR_FOOTER_SIZE 116
#define NUM_SECTORS_PER_SLOT 14
#define NUM_SAVE_SLOTS 2
#define SECTORS_COUNT 32
#define SECTOR_ID_HOF_1 28
#define SECTOR_ID_HOF_2 29
#define SECTOR_ID_TRAINER_TOWER_1 30
#define SECTOR_ID_TRAINER_TOWER_2 31
#define SECTOR_SIGNATURE 0x08012025
#define SPECIAL_SECTOR_SENTINEL 0xB39D
#define FULL_SAVE_SLOT 0xFFFF

#define SAVE_STATUS_EMPTY 0
#define SAVE_STATUS_OK 1
#define SAVE_STATUS_CORRUPT 2
#define SAVE_STATUS_NO_FLASH 4
#define SAVE_STATUS_ERROR 0xFF

enum
{
    SAVE_NORMAL,
    SAVE_LINK,
    SAVE_CARDSCAN,
    SAVE_HALL_OF_FAME,
    SAVE_OVERWRITE_DIFFERENT_FILE,
    SAVE_HALL_OF_FAME_ERASE_BEFORE,
};

struct SaveSector
{
    u8 data[SECTOR_DATA_SIZE];
    u8 unused[SECTOR_FOOTER_SIZE];
    u16 id;
    u16 checksum;
    u32 signature;
    u32 counter;
};
static_assert(sizeof(SaveSector) == SECTOR_SIZE);
static_assert(offsetof(SaveSector, id) == 0xFF4);
static_assert(offsetof(SaveSector, checksum) == 0xFF6);
static_assert(offsetof(SaveSector, signature) == 0xFF8);
static_assert(offsetof(SaveSector, counter) == 0xFFC);

struct SaveSectorLocation
{
    u8 *data;
    u16 size;
};

extern u16 gLastWrittenSector;
extern u32 gLastSaveCounter;
extern u16 gLastKnownGoodSector;
extern u32 gDamagedSaveSectors;
extern u32 gSaveCounter;
extern SaveSector *gSaveDataBufferPtr;
extern u16 gIncrementalSectorId;
extern u16 gSaveFileStatus;
extern MainCallback gGameContinueCallback;
extern SaveSectorLocation gRamSaveSectorLocations[NUM_SECTORS_PER_SLOT];
extern u16 gSaveAttemptStatus;
extern SaveSector gSaveDataBuffer;

void ClearSaveData(void);
void Save_ResetSaveCounters(void);
u16 CalculateChecksum(const void *data, u16 size);
void UpdateSaveAddresses(void);
u8 HandleSavingData(u8 saveType);
u8 TrySavingData(u8 saveType);
u8 LoadGameSave(u8 saveType);
u16 GetSaveValidStatus(const SaveSectorLocation *locations);
u8 WriteSaveSectorOrSlot(u16 sectorId, const SaveSectorLocation *locations);
bool8 LinkFullSave_Init(void);
bool8 LinkFullSave_WriteSector(void);
bool8 LinkFullSave_ReplaceLastSector(void);
bool8 LinkFullSave_SetLastSectorSignature(void);
bool8 WriteSaveBlock2(void);
bool8 WriteSaveBlock1Sector(void);
// One frame of the link full-save task on its data words (0 the step, 1 a
// frame counter); TRUE when the task is done and can be destroyed.
bool8 LinkFullSaveTaskStep(s16 *data);
void Task_LinkFullSave(u8 taskId);
u8 TryReadSpecialSaveSector(u8 sector, u8 *dst);
u8 TryWriteSpecialSaveSector(u8 sector, const u8 *src);
// Whether a physical sector's damage bit is set.
bool8 IsSaveSectorDamaged(u8 sector);
