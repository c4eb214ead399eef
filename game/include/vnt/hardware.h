// The emulated handheld's memory blocks. Each is a plain block of memory in
// the game library; the host gives them meaning at fixed points of the frame.
#pragma once
#include "vnt/io_reg.h"
#include "vnt/types.h"

#define PC_IO_SIZE 0x400
#define PC_PLTT_SIZE 0x400
#define PC_VRAM_SIZE 0x18000
#define PC_OAM_SIZE 0x400
#define PC_VRAM_WIDE_BG 0x800   // one widened layer's right half: 32 x 32 entries
#define PC_FLASH_SIZE 0x20000
#define PC_INTR_COUNT 14

typedef void (*IntrFunc)(void);

extern u8 gPcIo[PC_IO_SIZE];
extern u8 gPcPltt[PC_PLTT_SIZE];
extern u8 gPcVram[PC_VRAM_SIZE];
extern u8 gPcOam[PC_OAM_SIZE];
extern u8 gPcVramWide[4][PC_VRAM_WIDE_BG];
extern u8 gPcBgWide;
// The map column (0-511) where the widened layers' ring starts: the
// renderer draws the 512 pixels from there around the screen's middle.
extern u16 gPcBgWideLeft;
extern u8 gPcFlash[PC_FLASH_SIZE];
extern void *gPcSoundInfoPtr;
extern vu16 gPcIntrCheck;
extern void *gPcIntrVector;

// The game's interrupt handler table (filled by the game's main loop).
extern IntrFunc gIntrTable[PC_INTR_COUNT];

// Handler slot for each interrupt bit 0-13.
extern const u8 intr_index[PC_INTR_COUNT];

static inline u16 PcIoRead16(u32 offset)
{
    const u8 *p = &gPcIo[offset & (PC_IO_SIZE - 2)];
    return (u16)(p[0] | (p[1] << 8));
}

static inline void PcIoWrite16(u32 offset, u16 value)
{
    u8 *p = &gPcIo[offset & (PC_IO_SIZE - 2)];
    p[0] = (u8)value;
    p[1] = (u8)(value >> 8);
}

static inline u32 PcIoRead32(u32 offset)
{
    return PcIoRead16(offset) | ((u32)PcIoRead16(offset + 2) << 16);
}

static inline void PcIoWrite32(u32 offset, u32 value)
{
    PcIoWrite16(offset, (u16)value);
    PcIoWrite16(offset + 2, (u16)(value >> 16));
}

// Register access by name, as the game code writes it: REG_DISPCNT = x.
#define PC_REG16(off) (*(vu16 *)&gPcIo[(off)])
#define PC_REG32(off) (*(vu32 *)&gPcIo[(off)])

#define REG_DISPCNT PC_REG16(REG_OFFSET_DISPCNT)
#define REG_DISPSTAT PC_REG16(REG_OFFSET_DISPSTAT)
#define REG_VCOUNT PC_REG16(REG_OFFSET_VCOUNT)
#define REG_KEYINPUT PC_REG16(REG_OFFSET_KEYINPUT)
#define REG_IE PC_REG16(REG_OFFSET_IE)
#define REG_IF PC_REG16(REG_OFFSET_IF)
#define REG_WAITCNT PC_REG16(REG_OFFSET_WAITCNT)
#define REG_IME PC_REG16(REG_OFFSET_IME)
#define REG_TMCNT_L(n) PC_REG16(REG_OFFSET_TM0CNT_L + (n)*4)
#define REG_TMCNT_H(n) PC_REG16(REG_OFFSET_TM0CNT_H + (n)*4)

// Raise interrupts: sets IF and dispatches the enabled ones in bit order;
// true when a handler ran.
bool PcRaiseInterrupt(u16 mask);

// The horizontal-blank hook the renderer calls after each visible line; true
// when an interrupt handler or a transfer ran (either may write memory the
// renderer reads).
bool on_hblank(int line);

// Vertical blank and lines 160-227 of the current frame, then the end of the
// frame (timers advance by one frame of emulated time).
void PcEmulateVBlank(void);

// Advance the four timers by one frame of emulated clocks.
void PcTimersAdvanceFrame(void);

// Clear the host-side timer state (with the I/O block reset).
void PcTimersReset(void);

// Clocks of the handheld per display frame (228 lines of 1232 clocks).
#define PC_CLOCKS_PER_FRAME 280896
