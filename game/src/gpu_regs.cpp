// The display register mirror. Placeholder until the register mirror lands:
// writes go to the registers at once and there is nothing to flush.
#include "gpu_regs.h"

#include "vnt/hardware.h"

#define GPU_REG_COUNT 0x60

void InitGpuRegManager(void)
{
}

void SetGpuReg(u8 regOffset, u16 value)
{
    if (regOffset < GPU_REG_COUNT)
        PcIoWrite16(regOffset, value);
}

u16 GetGpuReg(u8 regOffset)
{
    return PcIoRead16(regOffset);
}

void SetGpuRegBits(u8 regOffset, u16 mask)
{
    SetGpuReg(regOffset, GetGpuReg(regOffset) | mask);
}

void ClearGpuRegBits(u8 regOffset, u16 mask)
{
    SetGpuReg(regOffset, GetGpuReg(regOffset) & ~mask);
}

void CopyBufferedValuesToGpuRegs(void)
{
}

// IE and the matching DISPSTAT enables (vertical and horizontal blank).
static void SetEnables(u16 ie)
{
    PcIoWrite16(REG_OFFSET_IE, ie);
    u16 stat = PcIoRead16(REG_OFFSET_DISPSTAT) & ~(DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR);
    if (ie & INTR_FLAG_VBLANK)
        stat |= DISPSTAT_VBLANK_INTR;
    if (ie & INTR_FLAG_HBLANK)
        stat |= DISPSTAT_HBLANK_INTR;
    PcIoWrite16(REG_OFFSET_DISPSTAT, stat);
}

void EnableInterrupts(u16 mask)
{
    SetEnables(PcIoRead16(REG_OFFSET_IE) | mask);
}

void DisableInterrupts(u16 mask)
{
    SetEnables(PcIoRead16(REG_OFFSET_IE) & ~mask);
}
