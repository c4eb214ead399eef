// The game's calls to the flash save chip. On this host the chip is the
// 128 KiB image gPcFlash; every call succeeds, and every write marks the
// image changed so the host writes it to the save file after the frame.
#pragma once
#include "vnt/hardware.h"

#define FLASH_SECTOR_SIZE 4096
#define FLASH_SECTOR_SHIFT 12
#define FLASH_SECTOR_COUNT 32
#define FLASH_ROM_SIZE 0x20000
#define FLASH_ID 0x09C2   // maker 0xC2, device 0x09
#define FLASH_PROGRAM_OUT_OF_RANGE 0x8000

struct FlashSector
{
    u32 size;
    u8 shift;
    u16 count;
    u16 top;
};

struct FlashType
{
    u32 romSize;
    FlashSector sector;
    u16 wait[2];
    u16 ids;
};

extern const FlashType *gFlash;
extern const u16 *gFlashMaxTime;
extern u8 gFlashTimeoutFlag;
extern u16 gFlashNumRemainingBytes;

// The chip's operations, bound to this host's functions when the library
// loads.
extern u16 (*ProgramFlashByte)(u16 sectorNum, u32 offset, u8 data);
extern u16 (*ProgramFlashSector)(u16 sectorNum, const void *src);
extern u16 (*EraseFlashChip)(void);
extern u16 (*EraseFlashSector)(u16 sectorNum);
extern u16 (*WaitForFlashWrite)(u8 phase, u8 *addr, u8 lastData);
extern u16 (*PollFlashStatus)(u8 phase, u8 *addr, u8 lastData);

// 0: a chip answered.
u16 IdentifyFlash(void);
u16 ReadFlashId(void);
void SwitchFlashBank(u8 bankNum);
// Hands the flash driver a timer and an interrupt slot; 0 on success.
u16 SetFlashTimerIntr(u8 timerNum, IntrFunc *intrFunc);
void StartFlashTimer(u8 phase);
void StopFlashTimer(void);
// Sector numbers are taken modulo 32. A read past the sector's end is cut
// at the end.
void ReadFlash(u16 sectorNum, u32 offset, void *dest, u32 size);
u32 ProgramFlashSectorAndVerify(u16 sectorNum, const void *src);
// Erases the sector, then programs its first min(n, 4096) bytes.
u32 ProgramFlashSectorAndVerifyNBytes(u16 sectorNum, const void *src, u32 n);
