// DMA control bits of the emulated handheld and the DMA macros of the game.
// Every transfer goes through the host's channel emulation (PcDmaSet).
#pragma once
#include "pc_dma.h"
#include "vnt/types.h"

// Control word bits (upper half of the 32-bit value the macros pass).
#define DMA_DEST_INC 0x0000
#define DMA_DEST_DEC 0x0020
#define DMA_DEST_FIXED 0x0040
// The destination mode is a two-bit field, not a pair of flags: DMA_DEST_DEC | DMA_DEST_FIXED
// gives 0x0060, which is this mode, so pass one value per transfer.
#define DMA_DEST_RELOAD 0x0060
#define DMA_SRC_INC 0x0000
#define DMA_SRC_DEC 0x0080
#define DMA_SRC_FIXED 0x0100
#define DMA_REPEAT 0x0200
// Zero, but needed by name: the copy and fill macros paste the width into DMA_##bit##BIT, so both
// widths must exist.
#define DMA_16BIT 0x0000
#define DMA_32BIT 0x0400
#define DMA_DREQ_ON 0x0800
#define DMA_START_NOW 0x0000
#define DMA_START_VBLANK 0x1000
#define DMA_START_HBLANK 0x2000
#define DMA_START_SPECIAL 0x3000
// The start timing is a two-bit field too, so mask with this and compare; testing the
// DMA_START_VBLANK bit alone would also match DMA_START_SPECIAL.
#define DMA_START_MASK 0x3000
#define DMA_INTR_ENABLE 0x4000
#define DMA_ENABLE 0x8000

#define DmaSet(dmaNum, src, dest, control) PcDmaSet((dmaNum), (src), (dest), (u32)(control))

#define DmaStop(dmaNum) PcDmaStop(dmaNum)

// Immediate copies and fills of `size` bytes.
#define DMA_COPY(dmaNum, src, dest, size, bit) \
    DmaSet(dmaNum, src, dest,                  \
           ((u32)(DMA_ENABLE | DMA_START_NOW | DMA_##bit##BIT | DMA_SRC_INC | DMA_DEST_INC) << 16) | ((size) / ((bit) / 8)))

// The fill value sits in static storage: the channel keeps its address.
#define DMA_FILL(dmaNum, value, dest, size, bit)                                                  \
    {                                                                                             \
        static vu##bit sDmaFillValue;                                                             \
        sDmaFillValue = (u##bit)(value);                                                          \
        DmaSet(dmaNum, (const void *)&sDmaFillValue, dest,                                        \
               ((u32)(DMA_ENABLE | DMA_START_NOW | DMA_##bit##BIT | DMA_SRC_FIXED | DMA_DEST_INC) \
                << 16) |                                                                          \
                   ((size) / ((bit) / 8)));                                                       \
    }

// Size is in bytes and becomes a unit count: 0x100 bytes through DmaCopy32 give the control word
// 0x84000040. A remainder below one unit is dropped, and the count must fit in the low 16 bits, or
// it runs into the control bits.
#define DmaCopy16(dmaNum, src, dest, size) DMA_COPY(dmaNum, src, dest, size, 16)
#define DmaCopy32(dmaNum, src, dest, size) DMA_COPY(dmaNum, src, dest, size, 32)
#define DmaFill16(dmaNum, value, dest, size) DMA_FILL(dmaNum, value, dest, size, 16)
#define DmaFill32(dmaNum, value, dest, size) DMA_FILL(dmaNum, value, dest, size, 32)
#define DmaClear16(dmaNum, dest, size) DmaFill16(dmaNum, 0, dest, size)
#define DmaClear32(dmaNum, dest, size) DmaFill32(dmaNum, 0, dest, size)

// Copies and fills larger than one transfer, as immediate transfers of at
// most `block` bytes each.
static inline void PcDmaLarge(int dmaNum, const void *src, void *dest, u32 size, u32 block, u16 control,
                              u32 unitBytes)
{
    const u8 *from = (const u8 *)src;
    u8 *to = (u8 *)dest;
    for (;;)
    {
        // With size 0x2800 and block 0x1000 the loop sends 0x1000, 0x1000 and 0x800 bytes. Block
        // has to be a multiple of unitBytes, because the pointers advance by the whole block while
        // the count is rounded down.
        u32 bytes = size <= block ? size : block;
        DmaSet(dmaNum, from, to, ((u32)control << 16) | (bytes / unitBytes));
        // Tested before the subtraction, so an exact multiple of block ends on a full transfer,
        // with no empty one after it, and the unsigned size does not wrap.
        if (size <= block)
            return;
        // A fill keeps its source where it is: moving on would read past the single fill variable.
        if (!(control & DMA_SRC_FIXED))
            from += block;
        to += block;
        size -= block;
    }
}

#define DMA_COPY_LARGE(dmaNum, src, dest, size, block, bit) \
    PcDmaLarge(dmaNum, src, dest, size, block, DMA_ENABLE | DMA_START_NOW | DMA_##bit##BIT, (bit) / 8)

#define DMA_FILL_LARGE(dmaNum, value, dest, size, block, bit)                               \
    {                                                                                       \
        static vu##bit sDmaFillValue;                                                       \
        sDmaFillValue = (u##bit)(value);                                                    \
        PcDmaLarge(dmaNum, (const void *)&sDmaFillValue, dest, size, block,                 \
                   DMA_ENABLE | DMA_START_NOW | DMA_##bit##BIT | DMA_SRC_FIXED, (bit) / 8); \
    }

#define DmaCopyLarge16(dmaNum, src, dest, size, block) DMA_COPY_LARGE(dmaNum, src, dest, size, block, 16)
#define DmaCopyLarge32(dmaNum, src, dest, size, block) DMA_COPY_LARGE(dmaNum, src, dest, size, block, 32)
#define DmaFillLarge16(dmaNum, value, dest, size, block) DMA_FILL_LARGE(dmaNum, value, dest, size, block, 16)
#define DmaFillLarge32(dmaNum, value, dest, size, block) DMA_FILL_LARGE(dmaNum, value, dest, size, block, 32)
#define DmaClearLarge16(dmaNum, dest, size, block) DmaFillLarge16(dmaNum, 0, dest, size, block)
#define DmaClearLarge32(dmaNum, dest, size, block) DmaFillLarge32(dmaNum, 0, dest, size, block)
