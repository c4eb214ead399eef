// The sector save: SaveBlock2, SaveBlock1 and the boxed storage as 14
// logical sectors of a save slot, each with its id, checksum, signature and
// the save counter. Full saves alternate between the two slots and rotate
// the sectors within a slot; loading takes the newest complete slot.
#include "system/save.h"

#include <cstring>

#include "system/decompress.h"
#include "link/link.h"
#include "system/main.h"
#include "overworld/overworld.h"
#include "pc_flash.h"
#include "system/save_failed_screen.h"
#include "gfx/task.h"

// Writes and reads the game's save data in flash, one sector image at a time through
// gSaveDataBuffer. UpdateSaveAddresses maps logical sectors to the RAM blocks, BuildSector makes
// an image, and PhysicalSector places it from gSaveCounter and gLastWrittenSector. A full save
// advances those two globals and keeps a backup pair to undo the step; a load sets them again from
// flash. Failed slot and hall-of-fame writes gather in gDamagedSaveSectors, which decides success
// and starts the save-failed screen. Whole saves run in HandleSavingData, while linked saves are
// split into steps that must be called in order.
#define HOF_SECTOR_SIZE SECTOR_DATA_SIZE
// The first 4 bytes of a special sector hold the sentinel word, and the rest is data.
#define SPECIAL_SECTOR_DATA_SIZE (SECTOR_SIZE - 4)
#define GAME_STAT_ENTERED_HOF 10
#define HOF_COUNT_MAX 999
// With 14 sectors this is 0x3FFF, one bit for each logical id.
#define ALL_SECTORS_VALID ((1 << NUM_SECTORS_PER_SLOT) - 1)
#define SIGNATURE_BYTE_OFFSET 0xFF8

u16 gLastWrittenSector;
// Backup of gSaveCounter; with gLastKnownGoodSector it lets a failed save step back to the state
// before it.
u32 gLastSaveCounter;
u16 gLastKnownGoodSector;
// One bit per physical sector: set when a write to it fails, cleared when a later write succeeds.
u32 gDamagedSaveSectors;
u32 gSaveCounter;
SaveSector gSaveDataBuffer;
SaveSector *gSaveDataBufferPtr = &gSaveDataBuffer;
u16 gIncrementalSectorId;
u16 gSaveFileStatus;
MainCallback gGameContinueCallback;
SaveSectorLocation gRamSaveSectorLocations[NUM_SECTORS_PER_SLOT];
u16 gSaveAttemptStatus;

// The size of each logical sector of a slot.
static const u16 sSectorSizes[NUM_SECTORS_PER_SLOT] = {
    SAVE_BLOCK2_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SAVE_BLOCK1_SIZE - 3 * SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    SECTOR_DATA_SIZE,
    CRITTER_STORAGE_SIZE - 8 * SECTOR_DATA_SIZE,
};
// Both remainders are multiples of 4 (906 and 500 words), so the checksum, which counts whole
// words, covers the last sector of each block completely.
static_assert(SAVE_BLOCK1_SIZE - 3 * SECTOR_DATA_SIZE == 3624);
static_assert(CRITTER_STORAGE_SIZE - 8 * SECTOR_DATA_SIZE == 2000);

enum
{
    SECTOR_DAMAGED,
    SECTOR_OK,
    SECTOR_CHECK,
};

// Sets, clears or tests the damage bit of one physical sector.
static bool8 SetDamagedSectorBits(u8 op, u8 sector)
{
    u32 bit = 1u << (sector % SECTORS_COUNT);
    switch (op)
    {
    case SECTOR_DAMAGED:
        gDamagedSaveSectors |= bit;
        return TRUE;
    case SECTOR_OK:
        gDamagedSaveSectors &= ~bit;
        return FALSE;
    // SECTOR_CHECK lands here and leaves the mask as it is.
    default:
        return (gDamagedSaveSectors & bit) != 0;
    }
}

bool8 IsSaveSectorDamaged(u8 sector)
{
    return SetDamagedSectorBits(SECTOR_CHECK, sector);
}

void ClearSaveData(void)
{
    for (u16 sector = 0; sector < SECTORS_COUNT; sector++)
        EraseFlashSector(sector);
}

void Save_ResetSaveCounters(void)
{
    gSaveCounter = 0;
    gLastWrittenSector = 0;
    gDamagedSaveSectors = 0;
}

// Adds the data up as 32-bit words, then folds the upper half of the sum into the lower. For the
// words 0x00010002 and 0x00030004 the sum is 0x00040006, and 6 + 4 gives 0x000A. Bytes after the
// last whole word are not counted.
u16 CalculateChecksum(const void *data, u16 size)
{
    const u8 *bytes = (const u8 *)data;
    u32 sum = 0;
    for (u16 i = 0; i < size / 4; i++)
    {
        u32 word;
        // Copying the word out means the data needs no 4-byte alignment.
        memcpy(&word, bytes + 4 * i, sizeof(word));
        sum += word;
    }
    return (u16)(sum + (sum >> 16));
}

// Has to run again before saving or loading, because the blocks change their place in RAM and old
// entries would point at the former position.
void UpdateSaveAddresses(void)
{
    gRamSaveSectorLocations[0] = {(u8 *)gSaveBlock2Ptr, sSectorSizes[0]};
    // Ids 1 to 4 are consecutive pieces of SaveBlock1 and ids 5 to 13 of the storage, so id 4
    // starts 3 * SECTOR_DATA_SIZE into its block.
    for (int i = 1; i <= 4; i++)
        gRamSaveSectorLocations[i] = {(u8 *)gSaveBlock1Ptr + SECTOR_DATA_SIZE * (i - 1), sSectorSizes[i]};
    for (int i = 5; i < NUM_SECTORS_PER_SLOT; i++)
        gRamSaveSectorLocations[i] = {(u8 *)gCritterStoragePtr + SECTOR_DATA_SIZE * (i - 5), sSectorSizes[i]};
}

// The counter's lowest bit picks the slot and gLastWrittenSector turns the ids within it. With
// counter 7 and rotation 3, id 13 goes to 14 + (13 + 3) % 14 = 16. Both globals must hold still
// while the sectors of one save are written.
static u16 PhysicalSector(u16 sectorId)
{
    return (u16)((gSaveCounter & 1) * NUM_SECTORS_PER_SLOT + (sectorId + gLastWrittenSector) % NUM_SECTORS_PER_SLOT);
}

// Builds the sector image of a logical sector in the buffer.
static void BuildSector(u16 sectorId, const SaveSectorLocation *locations)
{
    gSaveDataBufferPtr = &gSaveDataBuffer;
    SaveSector *sector = gSaveDataBufferPtr;
    // Clears what the previous image left, so the space after a short sector's data is written as
    // 0.
    memset(sector, 0, sizeof(*sector));
    memcpy(sector->data, locations[sectorId].data, locations[sectorId].size);
    sector->id = sectorId;
    sector->signature = SECTOR_SIGNATURE;
    sector->counter = gSaveCounter;
    sector->checksum = CalculateChecksum(sector->data, locations[sectorId].size);
}

static u8 ProgramSector(u16 physical, const SaveSector *sector)
{
    if (ProgramFlashSectorAndVerify(physical, sector) != 0)
    {
        SetDamagedSectorBits(SECTOR_DAMAGED, (u8)physical);
        return SAVE_STATUS_ERROR;
    }
    // Clearing the bit on success is what lets a repeated save recover from an earlier failure.
    SetDamagedSectorBits(SECTOR_OK, (u8)physical);
    return SAVE_STATUS_OK;
}

static u8 HandleWriteSector(u16 sectorId, const SaveSectorLocation *locations)
{
    BuildSector(sectorId, locations);
    return ProgramSector(PhysicalSector(sectorId), gSaveDataBufferPtr);
}

static void RestoreSaveBackupVars(void)
{
    gLastWrittenSector = gLastKnownGoodSector;
    gSaveCounter = gLastSaveCounter;
}

static void TakeSaveBackupVars(void)
{
    gLastKnownGoodSector = gLastWrittenSector;
    gLastSaveCounter = gSaveCounter;
}

// A single sector is rewritten in place, in the current slot and with the current counter.
// FULL_SAVE_SLOT moves on to the other slot and turns the rotation by one, which leaves the
// previous save untouched while the new one is written.
u8 WriteSaveSectorOrSlot(u16 sectorId, const SaveSectorLocation *locations)
{
    gSaveDataBufferPtr = &gSaveDataBuffer;
    if (sectorId != FULL_SAVE_SLOT)
        return HandleWriteSector(sectorId, locations);

    TakeSaveBackupVars();
    gLastWrittenSector = (u16)((gLastWrittenSector + 1) % NUM_SECTORS_PER_SLOT);
    // Each step flips the lowest bit and so the slot. This also holds when the counter wraps from
    // 0xFFFFFFFF to 0, which goes from slot 1 to slot 0.
    gSaveCounter++;
    for (u16 i = 0; i < NUM_SECTORS_PER_SLOT; i++)
        HandleWriteSector(i, locations);
    // The results of the single writes are not looked at; the mask collects them. After the
    // restore the counter names the previous slot again, so the next attempt goes to the slot that
    // just failed.
    if (gDamagedSaveSectors != 0)
    {
        RestoreSaveBackupVars();
        return SAVE_STATUS_ERROR;
    }
    return SAVE_STATUS_OK;
}

// Writes the sector image without the lowest signature byte, which stays
// erased so the sector does not yet count as written.
static u8 HandleReplaceSector(u16 sectorId, const SaveSectorLocation *locations)
{
    gSaveDataBufferPtr = &gSaveDataBuffer;
    BuildSector(sectorId, locations);
    u16 physical = PhysicalSector(sectorId);
    // Until the skipped byte is programmed, ReadSlot passes over this sector, its id is missing
    // from the slot, and the slot does not count as complete.
    EraseFlashSector(physical);
    const u8 *bytes = (const u8 *)gSaveDataBufferPtr;
    for (u32 offset = 0; offset < SECTOR_SIZE; offset++)
    {
        if (offset == SIGNATURE_BYTE_OFFSET)
            continue;
        if (ProgramFlashByte(physical, offset, bytes[offset]) != 0)
        {
            SetDamagedSectorBits(SECTOR_DAMAGED, (u8)physical);
            return SAVE_STATUS_ERROR;
        }
    }
    SetDamagedSectorBits(SECTOR_OK, (u8)physical);
    return SAVE_STATUS_OK;
}

// Takes the id after the one to complete, so sectorId must be at least 1. The physical place is
// worked out afresh, so the counter and rotation must be the same as when HandleReplaceSector
// wrote the sector.
static u8 ProgramSignatureByte(u16 sectorId, u8 value)
{
    u16 physical = PhysicalSector(sectorId - 1);
    if (ProgramFlashByte(physical, SIGNATURE_BYTE_OFFSET, value) != 0)
    {
        SetDamagedSectorBits(SECTOR_DAMAGED, (u8)physical);
        RestoreSaveBackupVars();
        return SAVE_STATUS_ERROR;
    }
    SetDamagedSectorBits(SECTOR_OK, (u8)physical);
    return SAVE_STATUS_OK;
}

// Completes the sector of logical id - 1 with the signature byte of the
// image built last.
static u8 CopySectorSignatureByte(u16 sectorId)
{
    return ProgramSignatureByte(sectorId, ((const u8 *)gSaveDataBufferPtr)[SIGNATURE_BYTE_OFFSET]);
}

static u8 WriteSectorSignatureByte(u16 sectorId)
{
    // Takes the byte from the constant rather than the buffer, which may already hold the image of
    // the following sector.
    return ProgramSignatureByte(sectorId, SECTOR_SIGNATURE & 0xFF);
}

// The hall-of-fame sectors: the checksum of the data sits in the id field.
static u8 HandleWriteSectorNBytes(u8 sector, const u8 *data, u16 size)
{
    SaveSector *buffer = &gSaveDataBuffer;
    memset(buffer, 0, sizeof(*buffer));
    buffer->signature = SECTOR_SIGNATURE;
    memcpy(buffer->data, data, size);
    // These sectors belong to neither slot and have no logical id, so the counter and checksum
    // fields stay 0. TryLoadSaveSector compares the same field.
    buffer->id = CalculateChecksum(data, size);
    return ProgramSector(sector, buffer);
}

static u8 TryLoadSaveSector(u8 sector, u8 *data, u16 size)
{
    SaveSector *buffer = &gSaveDataBuffer;
    ReadFlash(sector, 0, buffer, SECTOR_SIZE);
    if (buffer->signature != SECTOR_SIGNATURE)
        return SAVE_STATUS_EMPTY;
    // The data is copied out after both tests, so a failed load leaves the caller's buffer as it
    // was. The size must be the one used for writing, or the checksum differs.
    if (CalculateChecksum(buffer->data, size) != buffer->id)
        return SAVE_STATUS_CORRUPT;
    memcpy(data, buffer->data, size);
    return SAVE_STATUS_OK;
}

static bool SectorIsValid(const SaveSector *sector, const SaveSectorLocation *locations)
{
    // The id test must stand before the checksum, because the id from flash indexes the locations
    // table.
    return sector->signature == SECTOR_SIGNATURE && sector->id < NUM_SECTORS_PER_SLOT &&
           CalculateChecksum(sector->data, locations[sector->id].size) == sector->checksum;
}

enum SlotState
{
    SLOT_EMPTY,
    SLOT_OK,
    SLOT_BAD,
};

static SlotState ReadSlot(u8 slot, const SaveSectorLocation *locations, u32 *counter)
{
    SaveSector *buffer = &gSaveDataBuffer;
    bool signed_ = false;
    // Collects one bit per valid logical id. A duplicate id sets a bit that is already set, so a
    // slot with one id twice and another missing is not complete.
    u16 validIds = 0;
    for (u8 i = 0; i < NUM_SECTORS_PER_SLOT; i++)
    {
        ReadFlash((u16)(slot * NUM_SECTORS_PER_SLOT + i), 0, buffer, SECTOR_SIZE);
        if (buffer->signature != SECTOR_SIGNATURE)
            continue;
        signed_ = true;
        if (!SectorIsValid(buffer, locations))
            continue;
        // The counter reported is that of the last valid sector in physical order; with no valid
        // sector the caller's value stays.
        validIds |= 1 << buffer->id;
        *counter = buffer->counter;
    }
    // Telling an unsigned slot from a signed but incomplete one lets GetSaveValidStatus report an
    // empty save apart from a damaged one.
    if (!signed_)
        return SLOT_EMPTY;
    return validIds == ALL_SECTORS_VALID ? SLOT_OK : SLOT_BAD;
}

// The slot the last status check chose to load.
static u8 sLoadSlot;

// Chooses the slot and its counter. The slot is the complete one (or, of
// two, the newer counter's), whatever its counter's parity: a counter is
// outside the checksum, so one flipped bit must not turn the load to the
// other slot. The counter is then made to agree with the slot, so the next
// full save goes to the other slot and never over the copy just loaded.
static void ChooseSlot(u8 slot, u32 counter)
{
    sLoadSlot = slot;
    // Slot 1 with counter 8 becomes 9, for example, and the next full save raises it to 10, which
    // is slot 0.
    if ((counter & 1) != slot)
        counter++;
    gSaveCounter = counter;
}

u16 GetSaveValidStatus(const SaveSectorLocation *locations)
{
    u32 counter0 = 0;
    u32 counter1 = 0;
    SlotState slot0 = ReadSlot(0, locations, &counter0);
    SlotState slot1 = ReadSlot(1, locations, &counter1);

    if (slot0 == SLOT_OK && slot1 == SLOT_OK)
    {
        // After the counter wraps, 0 is newer than 0xFFFFFFFF, so a plain comparison would pick
        // the older slot.
        if ((counter0 == 0xFFFFFFFF && counter1 == 0) || (counter0 == 0 && counter1 == 0xFFFFFFFF))
            ChooseSlot(counter0 == 0 ? 0 : 1, 0);
        else if (counter0 != counter1)
            ChooseSlot(counter0 > counter1 ? 0 : 1, counter0 > counter1 ? counter0 : counter1);
        else
            ChooseSlot((u8)(counter0 & 1), counter0);
        return SAVE_STATUS_OK;
    }
    // One complete slot is enough to load. SAVE_STATUS_ERROR tells the caller that the other slot
    // holds signed sectors but is incomplete, so the newest save may be lost.
    if (slot0 == SLOT_OK)
    {
        ChooseSlot(0, counter0);
        return slot1 == SLOT_BAD ? SAVE_STATUS_ERROR : SAVE_STATUS_OK;
    }
    if (slot1 == SLOT_OK)
    {
        ChooseSlot(1, counter1);
        return slot0 == SLOT_BAD ? SAVE_STATUS_ERROR : SAVE_STATUS_OK;
    }
    // No slot is complete, so the counters start afresh. LoadGameSave still copies whatever valid
    // sectors slot 0 holds.
    sLoadSlot = 0;
    gSaveCounter = 0;
    gLastWrittenSector = 0;
    if (slot0 == SLOT_EMPTY && slot1 == SLOT_EMPTY)
        return SAVE_STATUS_EMPTY;
    return SAVE_STATUS_CORRUPT;
}

// Loads the chosen slot; the rotation comes from its valid sector of id 0.
static void CopySaveSlotData(const SaveSectorLocation *locations)
{
    SaveSector *buffer = &gSaveDataBuffer;
    u16 slotStart = (u16)(sLoadSlot * NUM_SECTORS_PER_SLOT);
    for (u16 i = 0; i < NUM_SECTORS_PER_SLOT; i++)
    {
        ReadFlash(slotStart + i, 0, buffer, SECTOR_SIZE);
        if (!SectorIsValid(buffer, locations))
            continue;
        // PhysicalSector puts id 0 at the rotation itself, so the position where id 0 is found is
        // the rotation to go on from.
        if (buffer->id == 0)
            gLastWrittenSector = i;
        memcpy(locations[buffer->id].data, buffer->data, locations[buffer->id].size);
    }
}

static void WriteHallOfFame(void)
{
    // Stops the count at 999. The hall-of-fame data must already lie in gDecompressionBuffer, one
    // sector's worth after the other.
    if (GetGameStat(GAME_STAT_ENTERED_HOF) < HOF_COUNT_MAX)
        IncrementGameStat(GAME_STAT_ENTERED_HOF);
    HandleWriteSectorNBytes(SECTOR_ID_HOF_1, gDecompressionBuffer, HOF_SECTOR_SIZE);
    HandleWriteSectorNBytes(SECTOR_ID_HOF_2, gDecompressionBuffer + HOF_SECTOR_SIZE, HOF_SECTOR_SIZE);
}

static void EraseSpecialSectors(void)
{
    for (u16 sector = SECTOR_ID_HOF_1; sector < SECTORS_COUNT; sector++)
        EraseFlashSector(sector);
}

u8 HandleSavingData(u8 saveType)
{
    // The pointer is taken out for the length of the save and put back at the end, so each case
    // has to leave by break, not by return.
    u32 *backupVar = gMain.vblankCounter1;
    gMain.vblankCounter1 = nullptr;
    UpdateSaveAddresses();
    switch (saveType)
    {
    // Rewrites both save blocks in place, ids 0 to 4, and leaves the boxed storage and the counter
    // alone.
    case SAVE_LINK:
        SaveSerializedGame();
        for (u16 i = 0; i <= 4; i++)
            HandleWriteSector(i, gRamSaveSectorLocations);
        break;
    case SAVE_CARDSCAN:
        SaveSerializedGame();
        HandleWriteSector(0, gRamSaveSectorLocations);
        break;
    case SAVE_OVERWRITE_DIFFERENT_FILE:
        EraseSpecialSectors();
        SaveSerializedGame();
        WriteSaveSectorOrSlot(FULL_SAVE_SLOT, gRamSaveSectorLocations);
        break;
    case SAVE_HALL_OF_FAME_ERASE_BEFORE:
        // The erase must come before WriteHallOfFame, whose sectors lie in the erased range.
        EraseSpecialSectors();
        [[fallthrough]];
    case SAVE_HALL_OF_FAME:
        WriteHallOfFame();
        SaveSerializedGame();
        WriteSaveSectorOrSlot(FULL_SAVE_SLOT, gRamSaveSectorLocations);
        break;
    default:
        SaveSerializedGame();
        WriteSaveSectorOrSlot(FULL_SAVE_SLOT, gRamSaveSectorLocations);
        break;
    }
    gMain.vblankCounter1 = backupVar;
    // The result is 0 even when a write failed; callers look at gDamagedSaveSectors instead.
    return 0;
}

u8 TrySavingData(u8 saveType)
{
    if (!gFlashMemoryPresent)
    {
        gSaveAttemptStatus = SAVE_STATUS_ERROR;
        return SAVE_STATUS_ERROR;
    }
    HandleSavingData(saveType);
    if (gDamagedSaveSectors == 0)
    {
        gSaveAttemptStatus = SAVE_STATUS_OK;
        return SAVE_STATUS_OK;
    }
    // This just raises the request. The retry happens later in RunSaveFailedScreen, which may
    // still change gSaveAttemptStatus to SAVE_STATUS_OK.
    DoSaveFailedScreen(saveType);
    gSaveAttemptStatus = SAVE_STATUS_ERROR;
    return SAVE_STATUS_ERROR;
}

u8 LoadGameSave(u8 saveType)
{
    if (!gFlashMemoryPresent)
    {
        gSaveFileStatus = SAVE_STATUS_NO_FLASH;
        return SAVE_STATUS_ERROR;
    }
    UpdateSaveAddresses();
    if (saveType == SAVE_HALL_OF_FAME)
    {
        // The hall of fame is read on its own: the save blocks and gSaveFileStatus stay as they
        // are, and the second half is read if the first was good.
        u8 status = TryLoadSaveSector(SECTOR_ID_HOF_1, gDecompressionBuffer, HOF_SECTOR_SIZE);
        if (status == SAVE_STATUS_OK)
            status = TryLoadSaveSector(SECTOR_ID_HOF_2, gDecompressionBuffer + HOF_SECTOR_SIZE, HOF_SECTOR_SIZE);
        return status;
    }
    u16 status = GetSaveValidStatus(gRamSaveSectorLocations);
    // Relies on the slot that GetSaveValidStatus has just chosen. LoadSerializedGame comes after
    // it, since it takes the party and object events from the blocks filled here.
    CopySaveSlotData(gRamSaveSectorLocations);
    LoadSerializedGame();
    gGameContinueCallback = nullptr;
    gSaveFileStatus = status;
    return (u8)status;
}

// --- Saves written in steps in lockstep with a link partner ---

bool8 LinkFullSave_Init(void)
{
    if (!gFlashMemoryPresent)
        return TRUE;
    UpdateSaveAddresses();
    SaveSerializedGame();
    gSaveDataBufferPtr = &gSaveDataBuffer;
    TakeSaveBackupVars();
    gLastWrittenSector = (u16)((gLastWrittenSector + 1) % NUM_SECTORS_PER_SLOT);
    gSaveCounter++;
    gIncrementalSectorId = 0;
    // Clears old bits so that the tests in the later steps see failures of this save alone.
    gDamagedSaveSectors = 0;
    return FALSE;
}

// Without flash the linked save's steps have nothing to write: each ends at
// once, as the start did.
bool8 LinkFullSave_WriteSector(void)
{
    if (!gFlashMemoryPresent)
        return TRUE;
    // Writes ids 0 to 12, one per call, and the call after id 12 returns TRUE. Id 13 is left to
    // LinkFullSave_ReplaceLastSector.
    if (gIncrementalSectorId <= NUM_SECTORS_PER_SLOT - 2)
    {
        HandleWriteSector(gIncrementalSectorId, gRamSaveSectorLocations);
        gIncrementalSectorId++;
        if (gDamagedSaveSectors != 0)
        {
            RestoreSaveBackupVars();
            DoSaveFailedScreen(SAVE_NORMAL);
            return TRUE;
        }
        return FALSE;
    }
    if (gDamagedSaveSectors != 0)
        DoSaveFailedScreen(SAVE_NORMAL);
    return TRUE;
}

bool8 LinkFullSave_ReplaceLastSector(void)
{
    if (!gFlashMemoryPresent)
        return FALSE;
    HandleReplaceSector(NUM_SECTORS_PER_SLOT - 1, gRamSaveSectorLocations);
    if (gDamagedSaveSectors != 0)
    {
        RestoreSaveBackupVars();
        DoSaveFailedScreen(SAVE_NORMAL);
    }
    return FALSE;
}

bool8 LinkFullSave_SetLastSectorSignature(void)
{
    if (!gFlashMemoryPresent)
        return FALSE;
    // The byte comes from gSaveDataBuffer, so nothing may build or read another sector between
    // LinkFullSave_ReplaceLastSector and this step.
    CopySectorSignatureByte(NUM_SECTORS_PER_SLOT);
    if (gDamagedSaveSectors != 0)
        DoSaveFailedScreen(SAVE_NORMAL);
    return FALSE;
}

// Starts a rewrite of both save blocks in the current slot, without raising the counter. Id 0
// stays unsigned until the first WriteSaveBlock1Sector call, which must be repeated until it
// returns TRUE.
bool8 WriteSaveBlock2(void)
{
    if (!gFlashMemoryPresent)
        return TRUE;
    UpdateSaveAddresses();
    SaveSerializedGame();
    TakeSaveBackupVars();
    gIncrementalSectorId = 0;
    gDamagedSaveSectors = 0;
    if (HandleReplaceSector(0, gRamSaveSectorLocations) != SAVE_STATUS_OK)
        RestoreSaveBackupVars();
    return FALSE;
}

bool8 WriteSaveBlock1Sector(void)
{
    // Each call writes one sector and then signs the one before it. The first call writes id 1 and
    // signs id 0, the fourth writes id 4 and signs id 3, and the fifth signs id 4 and ends.
    u16 sectorId = ++gIncrementalSectorId;
    if (sectorId <= 4)
    {
        if (HandleReplaceSector(sectorId, gRamSaveSectorLocations) != SAVE_STATUS_OK)
            RestoreSaveBackupVars();
        if (WriteSectorSignatureByte(sectorId) != SAVE_STATUS_OK)
            DoSaveFailedScreen(SAVE_LINK);
        return FALSE;
    }
    if (WriteSectorSignatureByte(5) != SAVE_STATUS_OK)   // completes id 4
        DoSaveFailedScreen(SAVE_LINK);
    return TRUE;
}

// Task data: word 0 the step, word 1 a frame counter.
bool8 LinkFullSaveTaskStep(s16 *data)
{
    // Runs one step per call and returns TRUE when finished. Both data words are expected to be 0
    // at the start.
    switch (data[0])
    {
    case 0:
        gSoftResetDisabled = TRUE;
        data[0] = 1;
        break;
    case 1:
        SetLinkStandbyCallback();
        data[0] = 2;
        break;
    case 2:
        if (IsLinkTaskFinished())
        {
            SaveMapView();
            data[0] = 3;
        }
        break;
    case 3:
        // Set before any sector is written, so the saved SaveBlock2 carries the warp flag. Step 7
        // clears it again in RAM, after the sectors have gone to flash.
        SetContinueGameWarpStatusToDynamicWarp();
        LinkFullSave_Init();
        data[0] = 4;
        break;
    case 4:
        // Five calls here and one in step 5 make up the six frames per sector.
        if (++data[1] == 5)
        {
            data[1] = 0;
            data[0] = 5;
        }
        break;
    case 5:
        data[0] = LinkFullSave_WriteSector() ? 6 : 4;
        break;
    case 6:
        LinkFullSave_ReplaceLastSector();
        data[0] = 7;
        break;
    case 7:
        ClearContinueGameWarpStatus2();
        SetLinkStandbyCallback();
        data[0] = 8;
        break;
    case 8:
        if (IsLinkTaskFinished())
        {
            // The new slot becomes complete with this byte, after the wait on the link. If the
            // save breaks off earlier, loading falls back on the other slot.
            LinkFullSave_SetLastSectorSignature();
            data[0] = 9;
        }
        break;
    case 9:
        SetLinkStandbyCallback();
        data[0] = 10;
        break;
    case 10:
        if (IsLinkTaskFinished())
            data[0] = 11;
        break;
    case 11:
        if (++data[1] > 5)
        {
            gSoftResetDisabled = FALSE;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// --- The two special sectors ---

u8 TryReadSpecialSaveSector(u8 sector, u8 *dst)
{
    if (sector != SECTOR_ID_TRAINER_TOWER_1 && sector != SECTOR_ID_TRAINER_TOWER_2)
        return SAVE_STATUS_ERROR;
    u8 *buffer = (u8 *)&gSaveDataBuffer;
    ReadFlash(sector, 0, buffer, SECTOR_SIZE);
    u32 sentinel;
    // The sentinel is the one check on these sectors; there is no checksum. A failed read leaves
    // dst unchanged, and dst must have room for SPECIAL_SECTOR_DATA_SIZE bytes.
    memcpy(&sentinel, buffer, sizeof(sentinel));
    if (sentinel != SPECIAL_SECTOR_SENTINEL)
        return SAVE_STATUS_ERROR;
    memcpy(dst, buffer + 4, SPECIAL_SECTOR_DATA_SIZE);
    return SAVE_STATUS_OK;
}

u8 TryWriteSpecialSaveSector(u8 sector, const u8 *src)
{
    if (sector != SECTOR_ID_TRAINER_TOWER_1 && sector != SECTOR_ID_TRAINER_TOWER_2)
        return SAVE_STATUS_ERROR;
    u8 *buffer = (u8 *)&gSaveDataBuffer;
    u32 sentinel = SPECIAL_SECTOR_SENTINEL;
    memcpy(buffer, &sentinel, sizeof(sentinel));
    memcpy(buffer + 4, src, SPECIAL_SECTOR_DATA_SIZE);
    // A failure here is reported by the return value alone and sets no damage bit, so it does not
    // lead to the save-failed screen.
    if (ProgramFlashSectorAndVerify(sector, buffer) != 0)
        return SAVE_STATUS_ERROR;
    return SAVE_STATUS_OK;
}

// Both partners save at the same moment, one sector every six frames.
void Task_LinkFullSave(u8 taskId)
{
    if (LinkFullSaveTaskStep(gTasks[taskId].data))
        DestroyTask(taskId);
}
