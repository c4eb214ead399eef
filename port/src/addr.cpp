// 32-bit addresses of places in the game image and the emulated memory.
#include "pc_addr.h"

#include <cstdint>

#include "pc_fatal.h"
#include "pc_paths.h"
#include "vnt/hardware.h"

struct AddrRegion
{
    u32 base;
    u8 *block;
    u32 size;
};

static const AddrRegion sRegions[] = {
    {PC_ADDR_IO, gPcIo, PC_IO_SIZE},
    {PC_ADDR_PLTT, gPcPltt, PC_PLTT_SIZE},
    {PC_ADDR_VRAM, gPcVram, PC_VRAM_SIZE},
    {PC_ADDR_OAM, gPcOam, PC_OAM_SIZE},
};

PcAddr PcAddrOf(const void *p)
{
    if (p == nullptr)
        return 0;
    uintptr_t a = (uintptr_t)p;
    for (const AddrRegion &r : sRegions)
    {
        uintptr_t start = (uintptr_t)r.block;
        if (a >= start && a < start + r.size)
            return r.base + (u32)(a - start);
    }
    uintptr_t image = (uintptr_t)PcImageStart();
    uintptr_t end = (uintptr_t)PcImageEnd();
    // One past an object's end is a valid pointer too.
    if (a >= image && a <= end && a - image < (uintptr_t)(0x100000000ull - PC_ADDR_IMAGE))
        return PC_ADDR_IMAGE + (u32)(a - image);
    PcFatal("address %p lies outside the game image and cannot be kept in 32 bits", p);
}

void *PcPtrAt(PcAddr a)
{
    if (a == 0)
        return nullptr;
    if (a >= PC_ADDR_IMAGE)
    {
        uintptr_t off = a - PC_ADDR_IMAGE;
        const unsigned char *image = PcImageStart();
        if (off > (uintptr_t)(PcImageEnd() - image))
            return nullptr;
        return (void *)(image + off);
    }
    for (const AddrRegion &r : sRegions)
        if (a >= r.base && a - r.base < r.size)
            return r.block + (a - r.base);
    return nullptr;
}

u32 PcPlaceRoom(PcAddr a)
{
    if (a == 0)
        return 0;
    if (a >= PC_ADDR_IMAGE)
    {
        uintptr_t off = a - PC_ADDR_IMAGE;
        uintptr_t size = (uintptr_t)(PcImageEnd() - PcImageStart());
        if (off >= size)
            return 0;
        uintptr_t room = size - off;
        return room > 0xFFFFFFFFu ? 0xFFFFFFFFu : (u32)room;
    }
    for (const AddrRegion &r : sRegions)
        if (a >= r.base && a - r.base < r.size)
            return r.size - (a - r.base);
    return 0;
}

void *PcPtrAtChecked(PcAddr a, u32 len)
{
    if (PcPlaceRoom(a) < len || (len == 0 && PcPlaceRoom(a) == 0))
        return nullptr;
    return PcPtrAt(a);
}
