// The DMA request queue: a ring of request slots filled during the frame
// and emptied in vertical blank, oldest first, up to a byte budget per
// vertical blank.
#include "gfx/dma3_manager.h"

#include "vnt/dma.h"
#include "vnt/hardware.h"

#define VCOUNT_LAST_SAFE_LINE 224

DmaRequest gDma3Requests[MAX_DMA_REQUESTS];
vu8 gDma3ManagerLocked;
u8 gDma3RequestCursor;

// The fixed source of a fill: the channel reads the value from here.
static u32 sFillValue;

void ClearDma3Requests(void)
{
    gDma3ManagerLocked = TRUE;
    for (DmaRequest &request : gDma3Requests)
        request = DmaRequest{};
    gDma3RequestCursor = 0;
    gDma3ManagerLocked = FALSE;
}

// One request through channel 3 in 4096-byte chunks, the remainder last.
static void CarryOut(const DmaRequest &request)
{
    bool fill = request.mode == DMA_REQUEST_FILL32 || request.mode == DMA_REQUEST_FILL16;
    u32 unit;
    u16 control = DMA_ENABLE | DMA_START_NOW;
    switch (request.mode)
    {
    case DMA_REQUEST_COPY32:
    case DMA_REQUEST_FILL32:
        unit = 4;
        control |= DMA_32BIT;
        break;
    case DMA_REQUEST_COPY16:
    case DMA_REQUEST_FILL16:
        unit = 2;
        break;
    default:
        return;
    }
    const u8 *src = request.src;
    if (fill)
    {
        sFillValue = request.mode == DMA_REQUEST_FILL16 ? (request.value & 0xFFFF) : request.value;
        src = (const u8 *)&sFillValue;
        control |= DMA_SRC_FIXED;
    }
    u8 *dest = request.dest;
    u32 left = request.size;
    while (left > 0)
    {
        u32 bytes = left > MAX_DMA_BLOCK_SIZE ? MAX_DMA_BLOCK_SIZE : left;
        u32 units = bytes / unit;
        if (units == 0)
            break;   // less than one unit is left: nothing moves
        DmaSet(3, src, dest, ((u32)control << 16) | units);
        if (!fill)
            src += bytes;
        dest += bytes;
        left -= bytes;
    }
}

void ProcessDma3Requests(void)
{
    if (gDma3ManagerLocked || gDma3Requests[gDma3RequestCursor].size == 0)
        return;

    u32 total = 0;
    do
    {
        DmaRequest &request = gDma3Requests[gDma3RequestCursor];
        // A request larger than the whole budget still runs, alone, as the
        // first of a vertical blank; otherwise it would hold up the queue
        // for good.
        bool first = total == 0;
        total += request.size;
        if ((total > DMA_REQUEST_BUDGET && !first) || (u8)PcIoRead16(REG_OFFSET_VCOUNT) > VCOUNT_LAST_SAFE_LINE)
            return;
        CarryOut(request);
        request = DmaRequest{};
        gDma3RequestCursor = (u8)((gDma3RequestCursor + 1) % MAX_DMA_REQUESTS);
    } while (gDma3Requests[gDma3RequestCursor].size != 0);
}

// The first free slot from the oldest pending one on, in ring order.
static s16 QueueRequest(const void *src, void *dest, u16 size, u16 mode, u32 value)
{
    gDma3ManagerLocked = TRUE;
    int cursor = gDma3RequestCursor;
    for (int i = 0; i < MAX_DMA_REQUESTS; i++)
    {
        DmaRequest &request = gDma3Requests[cursor];
        if (request.size == 0)
        {
            gDma3ManagerLocked = FALSE;
            request.src = (const u8 *)src;
            request.dest = (u8 *)dest;
            request.size = size;
            request.mode = mode;
            request.value = value;
            return (s16)cursor;
        }
        cursor = (cursor + 1) % MAX_DMA_REQUESTS;
    }
    gDma3ManagerLocked = FALSE;
    return -1;
}

s16 RequestDma3Copy(const void *src, void *dest, u16 size, u8 mode)
{
    return QueueRequest(src, dest, size, mode == 1 ? DMA_REQUEST_COPY32 : DMA_REQUEST_COPY16, 0);
}

s16 RequestDma3Fill(s32 value, void *dest, u16 size, u8 mode)
{
    return QueueRequest(nullptr, dest, size, mode == 1 ? DMA_REQUEST_FILL32 : DMA_REQUEST_FILL16, (u32)value);
}

s16 WaitDma3Request(s16 index)
{
    if (index == -1)
    {
        for (const DmaRequest &request : gDma3Requests)
            if (request.size != 0)
                return -1;
        return 0;
    }
    if (index < 0 || index >= MAX_DMA_REQUESTS)
        return 0;
    return gDma3Requests[index].size != 0 ? -1 : 0;
}
