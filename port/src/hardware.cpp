// The emulated handheld memory blocks, interrupt dispatch, the display timing
// of a frame and the timer counters.
#include "vnt/hardware.h"

#include "constants/display.h"
#include "pc_dma.h"

alignas(16) u8 gPcIo[PC_IO_SIZE];
alignas(16) u8 gPcPltt[PC_PLTT_SIZE];
alignas(16) u8 gPcVram[PC_VRAM_SIZE];
alignas(16) u8 gPcOam[PC_OAM_SIZE];
alignas(16) u8 gPcVramWide[4][PC_VRAM_WIDE_BG];
u8 gPcBgWide;
u16 gPcBgWideLeft;
alignas(16) u8 gPcFlash[PC_FLASH_SIZE];
void *gPcSoundInfoPtr;
vu16 gPcIntrCheck;
void *gPcIntrVector;

// Interrupt bit n calls handler slot intr_index[n].
const u8 intr_index[PC_INTR_COUNT] = {4, 3, 0, 5, 6, 7, 2, 1, 8, 9, 10, 11, 12, 13};

bool PcRaiseInterrupt(u16 mask)
{
    PcIoWrite16(REG_OFFSET_IF, PcIoRead16(REG_OFFSET_IF) | mask);
    u16 enabled = PcIoRead16(REG_OFFSET_IE) & mask;
    if (!(PcIoRead16(REG_OFFSET_IME) & 1) || enabled == 0)
        return false;
    bool ran = false;
    for (int bit = 0; bit < PC_INTR_COUNT; bit++)
    {
        if (!(enabled & (1 << bit)))
            continue;
        IntrFunc handler = gIntrTable[intr_index[bit]];
        if (handler != nullptr)
        {
            handler();
            ran = true;
        }
    }
    PcIoWrite16(REG_OFFSET_IF, PcIoRead16(REG_OFFSET_IF) & ~mask);
    return ran;
}

static inline u16 Dispstat(void)
{
    return PcIoRead16(REG_OFFSET_DISPSTAT);
}

static inline void SetDispstat(u16 value)
{
    PcIoWrite16(REG_OFFSET_DISPSTAT, value);
}

bool on_hblank(int line)
{
    bool ran = false;
    SetDispstat(Dispstat() | DISPSTAT_HBLANK);
    if (Dispstat() & DISPSTAT_HBLANK_INTR)
        ran = PcRaiseInterrupt(INTR_FLAG_HBLANK);

    ran = PcDmaOnHBlank() || ran;

    int next = line + 1;
    PcIoWrite16(REG_OFFSET_VCOUNT, (u16)next);
    SetDispstat(Dispstat() & ~DISPSTAT_HBLANK);

    if (next == (Dispstat() >> 8))
    {
        SetDispstat(Dispstat() | DISPSTAT_VCOUNT);
        if (Dispstat() & DISPSTAT_VCOUNT_INTR)
            ran = PcRaiseInterrupt(INTR_FLAG_VCOUNT) || ran;
    }
    else
    {
        SetDispstat(Dispstat() & ~DISPSTAT_VCOUNT);
    }
    return ran;
}

void PcEmulateVBlank(void)
{
    u16 remembered = Dispstat();
    PcIoWrite16(REG_OFFSET_VCOUNT, DISPLAY_HEIGHT);
    SetDispstat(Dispstat() | DISPSTAT_VBLANK);

    PcDmaOnVBlank();

    if (remembered & DISPSTAT_VBLANK_INTR)
        PcRaiseInterrupt(INTR_FLAG_VBLANK);

    for (int line = 161; line <= 227; line++)
    {
        PcIoWrite16(REG_OFFSET_VCOUNT, (u16)line);
        u16 stat = Dispstat();
        if (line == (stat >> 8) && (stat & DISPSTAT_VCOUNT_INTR))
            PcRaiseInterrupt(INTR_FLAG_VCOUNT);
    }

    SetDispstat(Dispstat() & ~DISPSTAT_VBLANK);
    PcIoWrite16(REG_OFFSET_VCOUNT, 0);

    PcTimersAdvanceFrame();
}

// Timers count emulated clocks: one frame is 280,896 clocks, divided by the
// prescaler, counting only while enabled; a counter that overflows restarts
// from its reload value. Count-up timers count their neighbour's overflows.
// No timer interrupt is raised.
//
// As on the handheld, the counter register is two things: a write sets the
// reload value, a read gives the count. The register is plain memory here,
// so the host keeps the count itself and takes a register value that differs
// from the count it last left there as a write of the reload. Starting a
// stopped timer loads the reload into the count; a stopped timer shows the
// count it stopped at. (A write of the very value the register shows cannot
// be told from no write and leaves the reload as it was.)
struct PcTimer
{
    bool running;
    u16 reload;
    u16 count;       // the count, as last left in the register
    u32 remainder;   // clocks not yet making a whole prescaler step
};

static PcTimer sTimers[4];
static const u16 sPrescalerShift[4] = {0, 6, 8, 10};

void PcTimersReset(void)
{
    for (int n = 0; n < 4; n++)
    {
        sTimers[n] = PcTimer{};
        PcIoWrite16(REG_OFFSET_TM0CNT_L + n * 4, 0);
    }
}

// Adds ticks to a 16-bit counter that restarts from reload; returns overflows.
static u32 CountTicks(u16 *counter, u16 reload, u64 ticks)
{
    u32 value = *counter;
    u64 toOverflow = 0x10000u - value;
    if (ticks < toOverflow)
    {
        *counter = (u16)(value + ticks);
        return 0;
    }
    ticks -= toOverflow;
    u64 period = 0x10000u - reload;
    u32 overflows = 1 + (u32)(ticks / period);
    *counter = (u16)(reload + ticks % period);
    return overflows;
}

void PcTimersAdvanceFrame(void)
{
    u32 previousOverflows = 0;
    for (int n = 0; n < 4; n++)
    {
        PcTimer &t = sTimers[n];
        u16 control = PcIoRead16(REG_OFFSET_TM0CNT_H + n * 4);
        u16 written = PcIoRead16(REG_OFFSET_TM0CNT_L + n * 4);
        if (written != t.count)
            t.reload = written;
        u32 overflows = 0;
        if (!(control & TIMER_ENABLE))
        {
            t.running = false;
        }
        else
        {
            if (!t.running)
            {
                t.running = true;
                t.count = t.reload;
                t.remainder = 0;
            }
            u64 ticks;
            if (n > 0 && (control & TIMER_COUNTUP))
            {
                ticks = previousOverflows;
            }
            else
            {
                u32 shift = sPrescalerShift[control & 3];
                u64 clocks = (u64)PC_CLOCKS_PER_FRAME + t.remainder;
                ticks = clocks >> shift;
                t.remainder = (u32)(clocks & ((1u << shift) - 1));
            }
            overflows = CountTicks(&t.count, t.reload, ticks);
        }
        PcIoWrite16(REG_OFFSET_TM0CNT_L + n * 4, t.count);
        previousOverflows = overflows;
    }
}
