// The display register mirror and the interrupt enables.
#include "gfx/gpu_regs.h"

#include "vnt/hardware.h"

#define EMPTY_SLOT 0xFF
#define VCOUNT_VBLANK_FIRST 161
#define VCOUNT_VBLANK_LAST 225
#define DISPCNT_FORCED_BLANK 0x0080
#define DISPSTAT_INTR_BITS (DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR)

static u8 sGpuRegBuffer[GPU_REG_BUF_SIZE];
static u8 sGpuRegWaitingList[GPU_REG_BUF_SIZE];
static bool8 sGpuRegBufferLocked;
static bool8 sShouldSyncRegIE;
static u16 sRegIE;

static u16 MirrorRead(u8 offset)
{
    return (u16)(sGpuRegBuffer[offset] | (sGpuRegBuffer[offset + 1] << 8));
}

static void MirrorWrite(u8 offset, u16 value)
{
    sGpuRegBuffer[offset] = (u8)value;
    sGpuRegBuffer[offset + 1] = (u8)(value >> 8);
}

// Writes the mirrored value to the register. DISPSTAT keeps the status
// flags and the line number the host and earlier writes left in it; only
// its two blank interrupt enables come from the mirror.
static void ApplyReg(u8 offset)
{
    u16 value = MirrorRead(offset);
    if (offset == REG_OFFSET_DISPSTAT)
        value |= PcIoRead16(REG_OFFSET_DISPSTAT) & ~DISPSTAT_INTR_BITS;
    PcIoWrite16(offset, value);
}

void InitGpuRegManager(void)
{
    for (int i = 0; i < GPU_REG_BUF_SIZE; i++)
    {
        sGpuRegBuffer[i] = 0;
        sGpuRegWaitingList[i] = EMPTY_SLOT;
    }
    sGpuRegBufferLocked = FALSE;
    sShouldSyncRegIE = FALSE;
    sRegIE = 0;
}

void CopyBufferedValuesToGpuRegs(void)
{
    if (sGpuRegBufferLocked)
        return;
    for (int i = 0; i < GPU_REG_BUF_SIZE && sGpuRegWaitingList[i] != EMPTY_SLOT; i++)
    {
        ApplyReg(sGpuRegWaitingList[i]);
        sGpuRegWaitingList[i] = EMPTY_SLOT;
    }
}

void CopyBufferedValueToGpuReg(u8 regOffset)
{
    if (regOffset < GPU_REG_BUF_SIZE)
        ApplyReg(regOffset & ~1);
}

static bool8 WritesAtOnce(void)
{
    u8 vcount = (u8)PcIoRead16(REG_OFFSET_VCOUNT);
    return (vcount >= VCOUNT_VBLANK_FIRST && vcount <= VCOUNT_VBLANK_LAST) ||
           (PcIoRead16(REG_OFFSET_DISPCNT) & DISPCNT_FORCED_BLANK);
}

void SetGpuReg(u8 regOffset, u16 value)
{
    if (regOffset >= GPU_REG_BUF_SIZE)
        return;
    regOffset &= ~1;
    MirrorWrite(regOffset, value);

    if (WritesAtOnce())
    {
        ApplyReg(regOffset);
        return;
    }

    sGpuRegBufferLocked = TRUE;
    for (int i = 0; i < GPU_REG_BUF_SIZE; i++)
    {
        if (sGpuRegWaitingList[i] == regOffset)
            break;
        if (sGpuRegWaitingList[i] == EMPTY_SLOT)
        {
            sGpuRegWaitingList[i] = regOffset;
            break;
        }
    }
    sGpuRegBufferLocked = FALSE;
}

u16 GetGpuReg(u8 regOffset)
{
    // Only the two offsets themselves read the live registers; an odd offset
    // reads the mirror of the register that holds it, as SetGpuReg writes it.
    if (regOffset == REG_OFFSET_DISPSTAT || regOffset == REG_OFFSET_VCOUNT)
        return PcIoRead16(regOffset);
    if (regOffset >= GPU_REG_BUF_SIZE)
        return 0;
    return MirrorRead(regOffset & ~1);
}

// The bit helpers work on the mirrored value, DISPSTAT included, so the
// status flags the host sets in the live register never enter the mirror.
void SetGpuRegBits(u8 regOffset, u16 mask)
{
    if (regOffset < GPU_REG_BUF_SIZE)
        SetGpuReg(regOffset, MirrorRead(regOffset & ~1) | mask);
}

void ClearGpuRegBits(u8 regOffset, u16 mask)
{
    if (regOffset < GPU_REG_BUF_SIZE)
        SetGpuReg(regOffset, MirrorRead(regOffset & ~1) & ~mask);
}

// IE written with the interrupt master enable off, as the game always does.
static void WriteRegIE(void)
{
    u16 ime = REG_IME;
    REG_IME = 0;
    REG_IE = sRegIE;
    REG_IME = ime;
    sShouldSyncRegIE = FALSE;
}

void SyncRegIE(void)
{
    if (sShouldSyncRegIE)
        WriteRegIE();
}

static bool8 IsRegWaiting(u8 offset)
{
    for (int i = 0; i < GPU_REG_BUF_SIZE && sGpuRegWaitingList[i] != EMPTY_SLOT; i++)
        if (sGpuRegWaitingList[i] == offset)
            return TRUE;
    return FALSE;
}

// Compares with the enables the next flush leaves in force: a queued DISPSTAT
// write counts, so disabling and enabling again before the flush keeps the
// interrupt on.
void UpdateRegDispstatIntrBits(u16 regIE)
{
    u16 wanted = 0;
    if (regIE & INTR_FLAG_VBLANK)
        wanted |= DISPSTAT_VBLANK_INTR;
    if (regIE & INTR_FLAG_HBLANK)
        wanted |= DISPSTAT_HBLANK_INTR;
    u16 current =
        IsRegWaiting(REG_OFFSET_DISPSTAT) ? MirrorRead(REG_OFFSET_DISPSTAT) : PcIoRead16(REG_OFFSET_DISPSTAT);
    if ((current & DISPSTAT_INTR_BITS) != wanted)
        SetGpuReg(REG_OFFSET_DISPSTAT, wanted);
}

static void UpdateRegIE(void)
{
    sShouldSyncRegIE = TRUE;
    WriteRegIE();
    UpdateRegDispstatIntrBits(sRegIE);
}

void EnableInterrupts(u16 mask)
{
    sRegIE |= mask;
    UpdateRegIE();
}

void DisableInterrupts(u16 mask)
{
    sRegIE &= ~mask;
    UpdateRegIE();
}
