// The four DMA channels: immediate and blank-timed transfers, the address
// steps, the counts and the I/O mirror.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "emulated_memory.h"
#include "pc_addr.h"
#include "pc_dma.h"
#include "pc_host.h"
#include "pc_render.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

namespace {

// Static, so their addresses can be kept in 32 bits.
alignas(8) u16 sSrc[0x10010];
// Count 0 on channel 3 moves 0x10000 units; the 0x10 entries beyond that show a transfer that runs
// too far. The alignment makes entry 0 the start of a 32-bit unit.
alignas(8) u16 sDest[0x10010];

// A channel's 12 bytes of registers are the source (4), the destination (4), the count (2) and the
// control (2), so the control is at offset 10.
u16 MirrorControl(int channel)
{
    return PcIoRead16(REG_OFFSET_DMA0 + 12 * channel + 10);
}

// Source entry i holds i + 1, so a copied value tells which entry it came from, and 0xEEEE marks a
// destination entry that was not written.
class Dma : public testing::Test
{
protected:
    void SetUp() override
    {
        // Several cases leave a channel armed; without the reset it would run at the blanks of a
        // later case.
        PcDmaReset();
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
        for (u32 i = 0; i < ARRAY_COUNT(sSrc); i++)
            sSrc[i] = (u16)(i + 1);
        for (u16 &d : sDest)
            d = 0xEEEE;
    }
};

// One row of the transfer table: how a channel is started, which blanks follow, and what must then
// be in the destination and in the enable bit.
struct DmaCase
{
    const char *name;
    int channel;
    u16 control;
    u16 count;
    int srcAt, destAt;                // indexes into sSrc and sDest
    int hblanks, vblanks;             // blank steps run after the start
    std::function<u16(u32)> expect;   // sDest[i] after the run
    bool enabledAfter;
};

u16 Untouched(u32)
{
    return 0xEEEE;
}

// sDest[i] = sSrc[i] for i < n, untouched above.
std::function<u16(u32)> CopiedFirst(u32 n)
{
    // n is captured by value because the returned function is called long after this one has
    // returned.
    return [n](u32 i) { return i < n ? (u16)(i + 1) : (u16)0xEEEE; };
}

// The expected values follow from sSrc[i] = i + 1. A destination that decrements from entry 10
// gets 1, 2, 3 at 10, 9, 8, hence 11 - i. With reload, three blanks of two units write 1 2, then 3
// 4, then 5 6 to the same two entries, hence 5 + i. The one-shot horizontal-blank row fixes its
// destination, so a wrong second run would show as 2 instead of 1.
const DmaCase kCases[] = {
    {"Count0OnChannel3Copies0x10000Units", 3, DMA_ENABLE, 0, 0, 0, 0, 0, CopiedFirst(0x10000), false},
    {"Count0OnChannel0Copies0x4000Units", 0, DMA_ENABLE, 0, 0, 0, 0, 0, CopiedFirst(0x4000), false},
    {"Count0OnChannel2Copies0x4000Units", 2, DMA_ENABLE, 0, 0, 0, 0, 0, CopiedFirst(0x4000), false},
    {"ImmediateCopy", 3, DMA_ENABLE, 7, 0, 0, 0, 0, CopiedFirst(7), false},
    {"ImmediateFillWithFixedSource", 3, DMA_ENABLE | DMA_SRC_FIXED, 6, 4, 0, 0, 0,
     [](u32 i) { return i < 6 ? (u16)5 : (u16)0xEEEE; }, false},
    {"DestinationDecrements", 1, DMA_ENABLE | DMA_DEST_DEC, 3, 0, 10, 0, 0,
     [](u32 i) { return i >= 8 && i <= 10 ? (u16)(11 - i) : (u16)0xEEEE; }, false},
    {"SourceDecrements", 1, DMA_ENABLE | DMA_SRC_DEC, 3, 9, 0, 0, 0,
     [](u32 i) { return i < 3 ? (u16)(10 - i) : (u16)0xEEEE; }, false},
    {"FixedDestinationKeepsTheLastUnit", 1, DMA_ENABLE | DMA_DEST_FIXED, 4, 0, 0, 0, 0,
     [](u32 i) { return i == 0 ? (u16)4 : (u16)0xEEEE; }, false},
    {"ThirtyTwoBitUnits", 3, DMA_ENABLE | DMA_32BIT, 3, 0, 0, 0, 0, CopiedFirst(6), false},
    {"NotEnabledDoesNothing", 3, 0, 4, 0, 0, 2, 2, Untouched, false},
    {"TimingSpecialNeverTransfers", 3, DMA_ENABLE | DMA_START_SPECIAL, 4, 0, 0, 3, 3, Untouched, true},
    {"VBlankChannelWaitsForVBlank", 1, DMA_ENABLE | DMA_START_VBLANK, 4, 0, 0, 5, 0, Untouched, true},
    {"VBlankWithoutRepeatRunsOnce", 1, DMA_ENABLE | DMA_START_VBLANK, 4, 0, 0, 0, 3, CopiedFirst(4), false},
    {"HBlankWithoutRepeatRunsOnce", 2, DMA_ENABLE | DMA_START_HBLANK | DMA_DEST_FIXED, 1, 0, 0, 3, 0,
     [](u32 i) { return i == 0 ? (u16)1 : (u16)0xEEEE; }, false},
    {"HBlankChannelIgnoresVBlank", 2, DMA_ENABLE | DMA_START_HBLANK, 4, 0, 0, 0, 2, Untouched, true},
    {"RepeatWithIncrementingDestinationContinues", 1, DMA_ENABLE | DMA_START_VBLANK | DMA_REPEAT, 2, 0, 0, 0, 3,
     CopiedFirst(6), true},
    {"RepeatWithReloadRewritesTheSameDestination", 1,
     DMA_ENABLE | DMA_START_VBLANK | DMA_REPEAT | DMA_DEST_RELOAD, 2, 0, 0, 0, 3,
     [](u32 i) { return i < 2 ? (u16)(5 + i) : (u16)0xEEEE; }, true},
};

class DmaTable : public Dma, public testing::WithParamInterface<DmaCase>
{
};

TEST_P(DmaTable, Transfers)
{
    const DmaCase &c = GetParam();
    // The control goes in the upper half of the last argument and the count in the lower.
    // Immediate transfers are complete when this call returns, as their rows run no blanks.
    PcDmaSet(c.channel, &sSrc[c.srcAt], &sDest[c.destAt], ((u32)c.control << 16) | c.count);
    for (int i = 0; i < c.hblanks; i++)
        PcDmaOnHBlank();
    for (int i = 0; i < c.vblanks; i++)
        PcDmaOnVBlank();
    // The whole array is compared, so a stray write outside the expected range fails too.
    for (u32 i = 0; i < ARRAY_COUNT(sDest); i++)
        ASSERT_EQ(sDest[i], c.expect(i)) << "unit " << i;
    // The enable bit clears when a one-shot transfer is done and stays set while a channel waits
    // or repeats.
    EXPECT_EQ((MirrorControl(c.channel) & DMA_ENABLE) != 0, c.enabledAfter);
}

INSTANTIATE_TEST_SUITE_P(Dma, DmaTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DmaCase> &info) { return std::string(info.param.name); });

TEST_F(Dma, TheMirrorHoldsTheStartInThe32BitAddresses)
{
    u32 control = ((u32)(DMA_ENABLE | DMA_START_HBLANK | DMA_REPEAT | DMA_32BIT) << 16) | 0x21;
    PcDmaSet(6, sSrc, &gPcVram[0x40], control);   // channel 6 is channel 2
    u32 base = REG_OFFSET_DMA0 + 12 * 2;
    EXPECT_EQ(PcIoRead32(base), PcAddrOf(sSrc));
    // The mirror holds the 32-bit address of video memory, not the host pointer that was passed
    // in.
    EXPECT_EQ(PcIoRead32(base + 4), PC_ADDR_VRAM + 0x40);
    EXPECT_EQ(PcIoRead16(base + 8), 0x21);
    EXPECT_EQ(PcIoRead16(base + 10), control >> 16);
    // A repeating channel stays enabled through its transfers.
    PcDmaOnHBlank();
    EXPECT_EQ(PcIoRead16(base + 10), control >> 16);
}

TEST_F(Dma, StopClearsOnlyEnableTimingAndRepeat)
{
    u16 control = DMA_ENABLE | DMA_START_HBLANK | DMA_REPEAT | DMA_32BIT | DMA_INTR_ENABLE | DMA_DEST_FIXED;
    PcDmaSet(0, sSrc, sDest, ((u32)control << 16) | 1);
    PcDmaStop(0);
    // 0x4DFF has bits 15 (enable), 13 and 12 (timing) and 9 (repeat) clear; the interrupt, width
    // and address step bits must survive the stop.
    EXPECT_EQ(MirrorControl(0), control & 0x4DFF);
    PcDmaOnHBlank();
    EXPECT_EQ(sDest[0], 0xEEEE);

    // On a channel that is not armed it only clears the bits.
    PcDmaSet(1, sSrc, sDest, ((u32)(DMA_START_VBLANK | DMA_REPEAT | DMA_SRC_FIXED) << 16) | 1);
    PcDmaStop(1);
    EXPECT_EQ(MirrorControl(1), DMA_SRC_FIXED);
    PcDmaOnVBlank();
    EXPECT_EQ(sDest[0], 0xEEEE);
}

TEST_F(Dma, ANewStartReplacesAnArmedOne)
{
    PcDmaSet(1, sSrc, sDest, ((u32)(DMA_ENABLE | DMA_START_VBLANK | DMA_REPEAT) << 16) | 2);
    PcDmaSet(1, &sSrc[10], &sDest[20], ((u32)DMA_ENABLE << 16) | 1);
    // Had the first start stayed armed, this blank would have copied two units to sDest[0].
    PcDmaOnVBlank();
    EXPECT_EQ(sDest[0], 0xEEEE);
    EXPECT_EQ(sDest[20], 11);
}

TEST_F(Dma, AddressBitsBelowTheUnitAreIgnored)
{
    // A 32-bit unit drops the low two address bits, so offsets 1 and 3 both become 0 and the
    // single unit carries sSrc[0] and sSrc[1].
    PcDmaSet(3, (u8 *)sSrc + 1, (u8 *)sDest + 3, ((u32)(DMA_ENABLE | DMA_32BIT) << 16) | 1);
    EXPECT_EQ(sDest[0], 1);
    EXPECT_EQ(sDest[1], 2);
}

TEST_F(Dma, ATransferLeavingItsBlockTouchesOnlyNamedAddresses)
{
    // From the last four bytes of sprite attribute memory upwards: the units
    // past the block's end name nothing, so they read 0 and are not written.
    memset(gPcOam, 0x11, sizeof(gPcOam));
    PcDmaSet(3, &gPcOam[sizeof(gPcOam) - 4], sDest, ((u32)DMA_ENABLE << 16) | 4);
    EXPECT_EQ(sDest[0], 0x1111);
    EXPECT_EQ(sDest[1], 0x1111);
    EXPECT_EQ(sDest[2], 0);
    EXPECT_EQ(sDest[3], 0);
    EXPECT_EQ(sDest[4], 0xEEEE);
    // Only the first of three units fits in the block. The first byte keeping 0x11 shows that the
    // other two do not wrap round to the start.
    PcDmaSet(3, sSrc, &gPcOam[sizeof(gPcOam) - 2], ((u32)DMA_ENABLE << 16) | 3);
    EXPECT_EQ(gPcOam[sizeof(gPcOam) - 2], 1);
    EXPECT_EQ(gPcOam[0], 0x11);
}

TEST_F(Dma, GameMacrosCopyAndFill)
{
    // The macros take sizes in bytes: 8 bytes are four 16-bit units, so sDest[3] is the last one
    // written.
    DmaCopy16(3, sSrc, sDest, 8);
    EXPECT_EQ(sDest[3], 4);
    EXPECT_EQ(sDest[4], 0xEEEE);
    DmaFill32(3, 0x12345678, &sDest[8], 8);
    EXPECT_EQ(sDest[8], 0x5678);
    EXPECT_EQ(sDest[11], 0x1234);
    EXPECT_EQ(sDest[12], 0xEEEE);
    // 40 is no multiple of 16, so the last block is a partial one of 8 bytes. The 20 entries from
    // 16 to 35 are cleared.
    DmaClearLarge16(3, &sDest[16], 40, 16);   // 40 bytes in blocks of 16
    for (int i = 16; i < 36; i++)
        ASSERT_EQ(sDest[i], 0) << i;
    EXPECT_EQ(sDest[36], 0xEEEE);
    DmaCopyLarge32(3, sSrc, &sDest[100], 24, 8);
    EXPECT_EQ(sDest[111], 12);
    EXPECT_EQ(sDest[112], 0xEEEE);
}

// A repeating horizontal-blank channel with an incrementing source and a
// fixed destination writes one table entry per visible line into a display
// register, as scanline effects use it.
u16 sLineSamples[160];

// Runs as the horizontal-blank interrupt handler and notes which scroll value is in the register
// on the current line.
void SampleLine()
{
    sLineSamples[PcIoRead16(REG_OFFSET_VCOUNT)] = PcIoRead16(REG_OFFSET_BG0HOFS);
}

TEST_F(Dma, HBlankChannelWritesOneValuePerVisibleLine)
{
    memset(gIntrTable, 0, sizeof(gIntrTable));
    gIntrTable[3] = SampleLine;
    // The handler runs only with the interrupt enabled in all three places: the display status,
    // its bit in IE, and the master switch.
    PcIoWrite16(REG_OFFSET_DISPSTAT, DISPSTAT_HBLANK_INTR);
    PcIoWrite16(REG_OFFSET_IE, INTR_FLAG_HBLANK);
    PcIoWrite16(REG_OFFSET_IME, 1);
    u16 control = DMA_ENABLE | DMA_START_HBLANK | DMA_REPEAT | DMA_16BIT | DMA_SRC_INC | DMA_DEST_FIXED;
    PcDmaSet(0, sSrc, &gPcIo[REG_OFFSET_BG0HOFS], ((u32)control << 16) | 1);

    PcRenderFrame(frame, 240, 0, on_hblank);
    PcEmulateVBlank();

    // The horizontal-blank interrupt runs before that line's transfer.
    EXPECT_EQ(sLineSamples[0], 0);
    for (int line = 1; line < 160; line++)
        ASSERT_EQ(sLineSamples[line], sSrc[line - 1]) << line;
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG0HOFS), sSrc[159]);
    // The source walked through 160 entries and goes on from there.
    on_hblank(0);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG0HOFS), sSrc[160]);
    // The table and the channels outlive this test, so the handler and the still repeating channel
    // are removed here.
    memset(gIntrTable, 0, sizeof(gIntrTable));
    PcDmaReset();
}

}   // namespace
