// The flash chip emulation: the game's flash library calls over the
// 128 KiB image. Every write marks the image changed for the save file.
#include "pc_flash.h"

#include <cstring>

#include "pc_save_file.h"

// Turns flash operations into copies and fills on the in-memory image gPcFlash. Each one finishes
// before it returns, so the wait, timer and bank calls do nothing. The function pointers are bound
// to these versions from the start, so they work without IdentifyFlash being called first.
static const FlashType sFlashType = {
    FLASH_ROM_SIZE,
    {FLASH_SECTOR_SIZE, FLASH_SECTOR_SHIFT, FLASH_SECTOR_COUNT, 0},
    {3, 1},
    FLASH_ID,
};

static const u16 sMaxTime[] = {
    10,
    0xFFBD,
    0,
    20,
    0xFFBD,
    0,
    20,
    0xFFBD,
    0,
    2000,
    0xFFBD,
    0,
};

const FlashType *gFlash = &sFlashType;
const u16 *gFlashMaxTime = sMaxTime;
u8 gFlashTimeoutFlag;
u16 gFlashNumRemainingBytes;

static u8 *SectorAt(u16 sectorNum)
{
    // The sector number wraps, so FLASH_SECTOR_COUNT lands on sector 0 instead of past the image.
    return gPcFlash + (u32)(sectorNum % FLASH_SECTOR_COUNT) * FLASH_SECTOR_SIZE;
}

static u16 PcProgramFlashByte(u16 sectorNum, u32 offset, u8 data)
{
    if (offset >= FLASH_SECTOR_SIZE)
        return FLASH_PROGRAM_OUT_OF_RANGE;
    // A plain store, so unlike on a real chip bits can go from 0 to 1 without an erase.
    SectorAt(sectorNum)[offset] = data;
    PcSaveMarkDirty();
    return 0;
}

static u16 PcProgramFlashSector(u16 sectorNum, const void *src)
{
    memcpy(SectorAt(sectorNum), src, FLASH_SECTOR_SIZE);
    PcSaveMarkDirty();
    return 0;
}

static u16 PcEraseFlashChip(void)
{
    // The size is right only while gPcFlash is declared as an array, not a pointer.
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    PcSaveMarkDirty();
    return 0;
}

static u16 PcEraseFlashSector(u16 sectorNum)
{
    memset(SectorAt(sectorNum), 0xFF, FLASH_SECTOR_SIZE);
    PcSaveMarkDirty();
    return 0;
}

static u16 PcWaitForFlashWrite(u8 phase, u8 *addr, u8 lastData)
{
    (void)phase;
    (void)addr;
    (void)lastData;
    return 0;
}

u16 (*ProgramFlashByte)(u16, u32, u8) = PcProgramFlashByte;
u16 (*ProgramFlashSector)(u16, const void *) = PcProgramFlashSector;
u16 (*EraseFlashChip)(void) = PcEraseFlashChip;
u16 (*EraseFlashSector)(u16) = PcEraseFlashSector;
u16 (*WaitForFlashWrite)(u8, u8 *, u8) = PcWaitForFlashWrite;
u16 (*PollFlashStatus)(u8, u8 *, u8) = PcWaitForFlashWrite;

u16 IdentifyFlash(void)
{
    return 0;
}

u16 ReadFlashId(void)
{
    return FLASH_ID;
}

void SwitchFlashBank(u8 bankNum)
{
    (void)bankNum;
}

u16 SetFlashTimerIntr(u8 timerNum, IntrFunc *intrFunc)
{
    (void)timerNum;
    (void)intrFunc;
    return 0;
}

void StartFlashTimer(u8 phase)
{
    (void)phase;
}

void StopFlashTimer(void)
{
}

void ReadFlash(u16 sectorNum, u32 offset, void *dest, u32 size)
{
    if (offset >= FLASH_SECTOR_SIZE)
        return;
    // The read stops at the sector's end: 64 bytes asked for 16 before the end copy 16, and the
    // rest of dest is left untouched.
    if (size > FLASH_SECTOR_SIZE - offset)
        size = FLASH_SECTOR_SIZE - offset;
    memcpy(dest, SectorAt(sectorNum) + offset, size);
}

u32 ProgramFlashSectorAndVerify(u16 sectorNum, const void *src)
{
    // Goes through the pointer, so a replaced routine is used here too.
    return ProgramFlashSector(sectorNum, src);
}

u32 ProgramFlashSectorAndVerifyNBytes(u16 sectorNum, const void *src, u32 n)
{
    u8 *sector = SectorAt(sectorNum);
    // Bytes after the first n read as erased, not as old data.
    memset(sector, 0xFF, FLASH_SECTOR_SIZE);
    memcpy(sector, src, n < FLASH_SECTOR_SIZE ? n : FLASH_SECTOR_SIZE);
    PcSaveMarkDirty();
    return 0;
}
