// DMA channel emulation. A channel keeps its addresses as the 32-bit values
// the I/O mirror holds and resolves them when it transfers, so a transfer
// that runs off the end of the place it started in touches only what those
// addresses name (unnamed addresses read 0 and take no writes).
#include "pc_dma.h"

#include <cstring>

#include "pc_addr.h"
#include "vnt/hardware.h"

#define DMA_CNT_DEST_SHIFT 5
#define DMA_CNT_SRC_SHIFT 7
#define DMA_CNT_REPEAT 0x0200
#define DMA_CNT_32BIT 0x0400
#define DMA_CNT_TIMING 0x3000
#define DMA_CNT_ENABLE 0x8000
#define DMA_CNT_STOP_KEEP 0x4DFF   // all but enable, timing and repeat

enum
{
    STEP_INC,
    STEP_DEC,
    STEP_FIXED,
    STEP_INC_RELOAD,
};

enum
{
    TIMING_NOW,
    TIMING_VBLANK,
    TIMING_HBLANK,
    TIMING_SPECIAL,
};

struct Channel
{
    PcAddr src;
    PcAddr dest;
    PcAddr dest_reload;
    u32 count;
    u16 control;
    int armed;
};

static Channel channels[PC_DMA_CHANNELS];

static u32 MirrorOffset(int channel)
{
    return REG_OFFSET_DMA0 + 12 * (u32)channel;
}

static void MirrorControl(int channel, u16 control)
{
    PcIoWrite16(MirrorOffset(channel) + 10, control);
}

static int Timing(u16 control)
{
    return (control & DMA_CNT_TIMING) >> 12;
}

static s64 Step(int mode, u32 unit)
{
    switch (mode)
    {
    case STEP_DEC:
        return -(s64)unit;
    case STEP_FIXED:
        return 0;
    default:
        return unit;
    }
}

// The native pointer for the span [lo, hi) of addresses, or null when the
// span does not lie inside one place (an emulated block or the game image).
static u8 *ResolveSpan(u64 lo, u64 hi)
{
    if (lo == 0 || hi > 0x100000000ull || hi <= lo)
        return nullptr;
    u32 first = (u32)lo, last = (u32)(hi - 1);
    u32 firstPlace = first >= PC_ADDR_IMAGE ? 8 : first >> 24;
    u32 lastPlace = last >= PC_ADDR_IMAGE ? 8 : last >> 24;
    if (firstPlace != lastPlace)
        return nullptr;
    u8 *a = (u8 *)PcPtrAt(first);
    u8 *b = (u8 *)PcPtrAt(last);
    if (a == nullptr || b == nullptr || (u64)(b - a) != (u64)(last - first))
        return nullptr;
    return a;
}

// The lowest address a run of `count` units from `start` touches, and one
// past the highest.
static void SpanOf(PcAddr start, s64 step, u32 count, u32 unit, u64 *lo, u64 *hi)
{
    s64 first = start;
    s64 last = first + step * (s64)(count - 1);
    *lo = (u64)(first < last ? first : last);
    *hi = (u64)((first < last ? last : first) + unit);
    if (first < 0 || last < 0)
        *lo = 0;   // runs below address 0: never one place
}

static void CopyUnits(u8 *dest, const u8 *src, s64 destStep, s64 srcStep, u32 count, u32 unit)
{
    u64 bytes = (u64)count * unit;
    if (srcStep == unit && destStep == unit &&
        (dest <= src || dest >= src + bytes))
    {
        // Forward unit copies of these ranges give what memmove gives.
        memmove(dest, src, bytes);
        return;
    }
    for (u32 i = 0; i < count; i++)
    {
        u32 v;
        memcpy(&v, src, unit);
        memcpy(dest, &v, unit);
        src += srcStep;
        dest += destStep;
    }
}

static void CopyUnitsByAddress(PcAddr dest, PcAddr src, s64 destStep, s64 srcStep, u32 count, u32 unit)
{
    for (u32 i = 0; i < count; i++)
    {
        u32 v = 0;
        const u8 *from = ResolveSpan(src, (u64)src + unit);
        if (from != nullptr)
            memcpy(&v, from, unit);
        u8 *to = ResolveSpan(dest, (u64)dest + unit);
        if (to != nullptr)
            memcpy(to, &v, unit);
        src = (PcAddr)(src + srcStep);
        dest = (PcAddr)(dest + destStep);
    }
}

static void Transfer(int channel)
{
    Channel &c = channels[channel];
    u32 unit = (c.control & DMA_CNT_32BIT) ? 4 : 2;
    int destMode = (c.control >> DMA_CNT_DEST_SHIFT) & 3;
    s64 destStep = Step(destMode, unit);
    s64 srcStep = Step((c.control >> DMA_CNT_SRC_SHIFT) & 3, unit);
    // The channel ignores the address bits below its unit.
    PcAddr src = c.src & ~(unit - 1);
    PcAddr dest = c.dest & ~(unit - 1);

    u64 srcLo, srcHi, destLo, destHi;
    SpanOf(src, srcStep, c.count, unit, &srcLo, &srcHi);
    SpanOf(dest, destStep, c.count, unit, &destLo, &destHi);
    const u8 *srcBase = ResolveSpan(srcLo, srcHi);
    u8 *destBase = ResolveSpan(destLo, destHi);
    if (srcBase != nullptr && destBase != nullptr)
        CopyUnits(destBase + (dest - destLo), srcBase + (src - srcLo), destStep, srcStep, c.count, unit);
    else
        CopyUnitsByAddress(dest, src, destStep, srcStep, c.count, unit);

    c.src = (PcAddr)(src + srcStep * (s64)c.count);
    c.dest = (PcAddr)(dest + destStep * (s64)c.count);
    if (destMode == STEP_INC_RELOAD)
        c.dest = c.dest_reload;

    if (Timing(c.control) == TIMING_NOW || !(c.control & DMA_CNT_REPEAT))
    {
        c.control &= (u16)~DMA_CNT_ENABLE;
        c.armed = 0;
        MirrorControl(channel, c.control);
    }
}

void PcDmaSet(int channel, const void *src, void *dest, u32 control)
{
    channel &= 3;
    Channel &c = channels[channel];
    u32 offset = MirrorOffset(channel);
    c.src = PcAddrOf(src);
    c.dest = PcAddrOf(dest);
    c.dest_reload = c.dest;
    c.count = control & 0xFFFF;
    if (c.count == 0)
        c.count = channel == 3 ? 0x10000 : 0x4000;
    c.control = (u16)(control >> 16);
    c.armed = 0;
    PcIoWrite32(offset, c.src);
    PcIoWrite32(offset + 4, c.dest);
    PcIoWrite16(offset + 8, (u16)control);
    MirrorControl(channel, c.control);

    if (!(c.control & DMA_CNT_ENABLE))
        return;
    switch (Timing(c.control))
    {
    case TIMING_NOW:
        Transfer(channel);
        break;
    case TIMING_VBLANK:
    case TIMING_HBLANK:
        c.armed = 1;
        break;
    default:
        break;
    }
}

void PcDmaStop(int channel)
{
    channel &= 3;
    Channel &c = channels[channel];
    c.armed = 0;
    c.control &= DMA_CNT_STOP_KEEP;
    u32 offset = MirrorOffset(channel) + 10;
    PcIoWrite16(offset, PcIoRead16(offset) & DMA_CNT_STOP_KEEP);
}

void PcDmaReset(void)
{
    for (Channel &c : channels)
        c = Channel{};
}

static bool RunArmed(int timing)
{
    bool ran = false;
    for (int channel = 0; channel < PC_DMA_CHANNELS; channel++)
    {
        const Channel &c = channels[channel];
        if (c.armed && Timing(c.control) == timing)
        {
            Transfer(channel);
            ran = true;
        }
    }
    return ran;
}

bool PcDmaOnHBlank(void)
{
    return RunArmed(TIMING_HBLANK);
}

void PcDmaOnVBlank(void)
{
    RunArmed(TIMING_VBLANK);
}
