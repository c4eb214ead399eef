// The emulated hardware: interrupt dispatch, the display timing of a frame,
// the timers, and 32-bit addresses of places in the image.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "emulated_memory.h"
#include "pc_addr.h"
#include "pc_render.h"
#include "pc_dma.h"
#include "system/main.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

namespace {

// What each handler saw when it ran.
struct Call
{
    // The index in gIntrTable, not the interrupt's bit number; the two orders differ.
    int slot;
    u16 vcount;
    u16 dispstat;
};
std::vector<Call> sCalls;

// Handlers take no arguments, so each slot needs a function of its own with its number compiled
// in. The registers are read while the handler runs, because the frame code changes them again
// afterwards.
template <int Slot>
void Record()
{
    sCalls.push_back({Slot, PcIoRead16(REG_OFFSET_VCOUNT), PcIoRead16(REG_OFFSET_DISPSTAT)});
}

// Recorder n sits at index n, so a recorded slot is the table index that was called. SetUp copies
// sizeof(gIntrTable) bytes from here, so both tables need the same length.
const IntrFunc kRecorders[PC_INTR_COUNT] = {Record<0>, Record<1>, Record<2>, Record<3>, Record<4>,
                                            Record<5>, Record<6>, Record<7>, Record<8>, Record<9>,
                                            Record<10>, Record<11>, Record<12>, Record<13>};

class Hardware : public testing::Test
{
protected:
    // Tests with several cases also call this in their loops: it puts back handlers a case
    // replaced and clears the registers, the calls and the timers.
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
        memcpy(gIntrTable, kRecorders, sizeof(gIntrTable));
        sCalls.clear();
        PcTimersReset();
    }

    // Opens two of the gates only. The display interrupts also need their own enable bit in
    // DISPSTAT, which each test sets itself.
    void Enable(u16 ie) { PcIoWrite16(REG_OFFSET_IE, ie), PcIoWrite16(REG_OFFSET_IME, 1); }

    // One frame of display timing with the placeholder-free hook only.
    void Frame()
    {
        for (int line = 0; line < 160; line++)
        {
            PcIoWrite16(REG_OFFSET_VCOUNT, (u16)line);
            on_hblank(line);
        }
        PcEmulateVBlank();
    }

    std::vector<int> Slots() const
    {
        std::vector<int> slots;
        for (const Call &c : sCalls)
            slots.push_back(c.slot);
        return slots;
    }
};

TEST_F(Hardware, EachInterruptBitCallsItsSlot)
{
    // Indexed by interrupt bit, giving the slot: bit 0 (vertical blank) calls slot 4, bit 1
    // (horizontal blank) slot 3.
    const int expected[PC_INTR_COUNT] = {4, 3, 0, 5, 6, 7, 2, 1, 8, 9, 10, 11, 12, 13};
    Enable(0x3FFF);
    for (int bit = 0; bit < PC_INTR_COUNT; bit++)
    {
        sCalls.clear();
        PcRaiseInterrupt((u16)(1 << bit));
        EXPECT_EQ(Slots(), std::vector<int>{expected[bit]}) << "bit " << bit;
    }
}

TEST_F(Hardware, DispatchRules)
{
    struct Case
    {
        const char *name;
        // The mask is what is raised. Calls follow the order of its bits, not of the slots: mask 6
        // runs bit 1 (slot 3) before bit 2 (slot 0).
        u16 ime, ie, mask;
        bool nullVBlankSlot;
        std::vector<int> slots;
        // A request stays in IF only when nothing could be dispatched. Once one bit is, the whole
        // mask is cleared: mask 3 with only bit 0 enabled leaves 0, not 2.
        u16 ifAfter;
    } cases[] = {
        {"masterDisabledKeepsRequest", 0, 0x0001, 0x0001, false, {}, 0x0001},
        {"notEnabledKeepsRequest", 1, 0x0002, 0x0001, false, {}, 0x0001},
        {"lowerBitFirst", 1, 0x0007, 0x0006, false, {3, 0}, 0x0000},
        {"onlyEnabledBitsDispatch", 1, 0x0001, 0x0003, false, {4}, 0x0000},
        {"nullSlotSkipped", 1, 0x0003, 0x0003, true, {3}, 0x0000},
    };
    for (const Case &c : cases)
    {
        SetUp();
        if (c.nullVBlankSlot)
            gIntrTable[4] = nullptr;
        PcIoWrite16(REG_OFFSET_IME, c.ime);
        PcIoWrite16(REG_OFFSET_IE, c.ie);
        // The result says whether a handler ran, so a request that is merely kept pending returns
        // false.
        EXPECT_EQ(PcRaiseInterrupt(c.mask), !c.slots.empty()) << c.name;
        EXPECT_EQ(Slots(), c.slots) << c.name;
        EXPECT_EQ(PcIoRead16(REG_OFFSET_IF), c.ifAfter) << c.name;
    }
}

TEST_F(Hardware, PendingRequestIsNotDispatchedByItself)
{
    PcIoWrite16(REG_OFFSET_IE, 1);
    PcRaiseInterrupt(INTR_FLAG_VBLANK);
    EXPECT_TRUE(sCalls.empty());
    PcIoWrite16(REG_OFFSET_IME, 1);
    // Vertical blank is now pending and fully enabled, yet raising another bit does not deliver
    // it: only bits in the raised mask are considered. Raising it again below gives one call, not
    // two.
    PcRaiseInterrupt(INTR_FLAG_HBLANK);   // another bit, not enabled
    EXPECT_TRUE(sCalls.empty());
    PcRaiseInterrupt(INTR_FLAG_VBLANK);
    EXPECT_EQ(Slots(), std::vector<int>{4});
}

TEST_F(Hardware, LineMatchTiming)
{
    struct Case
    {
        int line;
        bool fires;
        // VCOUNT and the match flag as the handler saw them, not as the frame left them.
        u16 vcountSeen;
        bool flagSeen;
    } cases[] = {
        {0, false, 0, false},   // line 0 is never checked
        {1, true, 1, true},
        {150, true, 150, true},   // fires between lines 149 and 150
        {159, true, 159, true},
        {160, true, 160, true},   // the end of line 159 reaches line 160
        {161, true, 161, false},
        {200, true, 200, false},   // vertical blank: the flag is left alone
        {227, true, 227, false},
        {228, false, 0, false},
    };
    for (const Case &c : cases)
    {
        SetUp();
        Enable(INTR_FLAG_VCOUNT);
        PcIoWrite16(REG_OFFSET_DISPSTAT, (u16)((c.line << 8) | DISPSTAT_VCOUNT_INTR));
        Frame();
        // An assertion that stops the test, since sCalls[0] is read next and must exist.
        ASSERT_EQ(sCalls.size(), c.fires ? 1u : 0u) << "line " << c.line;
        if (c.fires)
        {
            EXPECT_EQ(sCalls[0].vcount, c.vcountSeen) << "line " << c.line;
            EXPECT_EQ((sCalls[0].dispstat & DISPSTAT_VCOUNT) != 0, c.flagSeen) << "line " << c.line;
        }
    }
}

TEST_F(Hardware, LineMatchFlagWithoutItsInterrupt)
{
    PcIoWrite16(REG_OFFSET_DISPSTAT, 80 << 8);
    for (int line = 0; line < 80; line++)
        on_hblank(line);
    EXPECT_TRUE(PcIoRead16(REG_OFFSET_DISPSTAT) & DISPSTAT_VCOUNT);
    on_hblank(80);
    EXPECT_FALSE(PcIoRead16(REG_OFFSET_DISPSTAT) & DISPSTAT_VCOUNT);
    EXPECT_TRUE(sCalls.empty());
}

// The hook tells the renderer whether anything that may write memory ran
// after a line: an interrupt handler or a horizontal-blank transfer.
TEST_F(Hardware, TheLineHookSaysWhetherAHandlerOrATransferRan)
{
    for (int line = 0; line < 160; line++)
        EXPECT_FALSE(on_hblank(line)) << "nothing enabled, line " << line;

    Enable(INTR_FLAG_VCOUNT);
    PcIoWrite16(REG_OFFSET_DISPSTAT, (u16)((40 << 8) | DISPSTAT_VCOUNT_INTR));
    for (int line = 0; line < 160; line++)
        EXPECT_EQ(on_hblank(line), line == 39) << "line match, line " << line;

    SetUp();
    Enable(INTR_FLAG_HBLANK);
    PcIoWrite16(REG_OFFSET_DISPSTAT, DISPSTAT_HBLANK_INTR);
    EXPECT_TRUE(on_hblank(0));
    // The request is still raised and enabled, but with an empty slot no code runs, so the hook
    // must answer false.
    gIntrTable[intr_index[1]] = nullptr;   // enabled, but no handler
    EXPECT_FALSE(on_hblank(1));

    SetUp();
    PcDmaReset();
    static u16 source[4], dest[4];
    PcDmaSet(0, source, dest, ((u32)(DMA_ENABLE | DMA_REPEAT | DMA_START_HBLANK) << 16) | 4);
    EXPECT_TRUE(on_hblank(0));
    PcDmaStop(0);
    EXPECT_FALSE(on_hblank(1));
}

TEST_F(Hardware, FrameTiming)
{
    Enable(INTR_FLAG_VBLANK | INTR_FLAG_HBLANK);
    PcIoWrite16(REG_OFFSET_DISPSTAT, DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR);
    Frame();
    // 160 horizontal blanks and one vertical blank: the lines of the vertical blank raise no
    // horizontal-blank interrupt here.
    ASSERT_EQ(sCalls.size(), 161u);
    for (int line = 0; line < 160; line++)
    {
        EXPECT_EQ(sCalls[line].slot, 3);
        EXPECT_EQ(sCalls[line].vcount, line);
        EXPECT_TRUE(sCalls[line].dispstat & DISPSTAT_HBLANK);
    }
    EXPECT_EQ(sCalls[160].slot, 4);
    EXPECT_EQ(sCalls[160].vcount, 160);
    EXPECT_TRUE(sCalls[160].dispstat & DISPSTAT_VBLANK);
    EXPECT_FALSE(sCalls[160].dispstat & DISPSTAT_HBLANK);
    // After the frame: line 0, no blank flags.
    EXPECT_EQ(PcIoRead16(REG_OFFSET_VCOUNT), 0);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_DISPSTAT) & (DISPSTAT_VBLANK | DISPSTAT_HBLANK), 0);
}

TEST_F(Hardware, NoVBlankInterruptWithoutItsEnableBit)
{
    // IE and IME are open, but the enable bit in DISPSTAT is not set, and that alone must hold the
    // interrupt back.
    Enable(INTR_FLAG_VBLANK);
    Frame();
    EXPECT_TRUE(sCalls.empty());
}

TEST_F(Hardware, VBlankHandlerThatClearsItsEnableStillRunsThisFrame)
{
    Enable(INTR_FLAG_VBLANK);
    PcIoWrite16(REG_OFFSET_DISPSTAT, DISPSTAT_VBLANK_INTR);
    // The handler clears the enable bit that let it run. The first frame still counts one call;
    // the second finds the bit clear and adds none.
    gIntrTable[4] = [] {
        sCalls.push_back({4, 0, 0});
        PcIoWrite16(REG_OFFSET_DISPSTAT, 0);
    };
    Frame();
    Frame();
    EXPECT_EQ(sCalls.size(), 1u);
}

TEST_F(Hardware, Timers)
{
    struct Case
    {
        const char *name;
        u16 control[2];
        u16 reload[2];
        // More than one frame shows whether fractions are kept: 280896 / 256 is 1097.25 ticks, so
        // four frames give 4389, where dropping the quarter each time would give 4388.
        int frames;
        // In the count-up case three frames are 842688 clocks = 12 * 65536 + 56256, so timer 1
        // reads the 12 overflows of timer 0.
        u16 counter[2];
    } cases[] = {
        // The value written is the reload; a timer never started shows its count.
        {"stoppedDoesNotCount", {0, 0}, {5, 0}, 3, {0, 0}},
        // 280896 clocks a frame = 4 * 65536 + 18752.
        {"everyClock", {TIMER_ENABLE, 0}, {0, 0}, 1, {18752, 0}},
        {"prescaler64", {TIMER_ENABLE | TIMER_64CLK, 0}, {0, 0}, 1, {4389, 0}},
        {"prescaler256KeepsItsRemainder", {TIMER_ENABLE | TIMER_256CLK, 0}, {0, 0}, 4, {4389, 0}},
        {"prescaler1024", {TIMER_ENABLE | TIMER_1024CLK, 0}, {0, 0}, 2, {548, 0}},
        // 256 clocks to the overflow, then 280640 = 1096 * 256 + 64 more.
        {"reloadOnOverflow", {TIMER_ENABLE, 0}, {0xFF00, 0}, 1, {0xFF40, 0}},
        {"countUpCountsOverflows", {TIMER_ENABLE, TIMER_ENABLE | TIMER_COUNTUP}, {0, 0}, 3, {56256, 12}},
    };
    for (const Case &c : cases)
    {
        SetUp();
        for (int n = 0; n < 2; n++)
        {
            // The reload goes in before the control word, because starting the timer loads it. The
            // registers of neighbouring timers lie 4 bytes apart.
            PcIoWrite16(REG_OFFSET_TM0CNT_L + 4 * n, c.reload[n]);
            PcIoWrite16(REG_OFFSET_TM0CNT_H + 4 * n, c.control[n]);
        }
        for (int f = 0; f < c.frames; f++)
            PcTimersAdvanceFrame();
        for (int n = 0; n < 2; n++)
            EXPECT_EQ(PcIoRead16(REG_OFFSET_TM0CNT_L + 4 * n), c.counter[n]) << c.name << " timer " << n;
    }
}

TEST_F(Hardware, TimerRestartLoadsTheReloadNotTheLastCount)
{
    PcIoWrite16(REG_OFFSET_TM1CNT_H, TIMER_ENABLE | TIMER_1024CLK);
    PcTimersAdvanceFrame();
    u16 first = PcIoRead16(REG_OFFSET_TM1CNT_L);
    // 280896 / 1024 = 274.3125, so one frame gives 274 whole ticks.
    EXPECT_EQ(first, 274);
    PcIoWrite16(REG_OFFSET_TM1CNT_H, 0);
    PcTimersAdvanceFrame();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_L), first);   // a stopped timer keeps its count

    // Started again without a write: the count starts from the old reload.
    PcIoWrite16(REG_OFFSET_TM1CNT_H, TIMER_ENABLE | TIMER_1024CLK);
    PcTimersAdvanceFrame();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_L), 274);

    // A write while running sets the reload only: the count goes on, and
    // the overflow restarts from the new reload.
    PcIoWrite16(REG_OFFSET_TM1CNT_L, 0xFF00);
    PcTimersAdvanceFrame();
    // 274 + 274: the register reads back the running count, not the 0xFF00 just written.
    EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_L), 548);
    PcIoWrite16(REG_OFFSET_TM1CNT_H, 0);
    PcTimersAdvanceFrame();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_L), 548);
    PcIoWrite16(REG_OFFSET_TM1CNT_H, TIMER_ENABLE | TIMER_1024CLK);
    PcTimersAdvanceFrame();
    // From 0xFF00 it takes 256 ticks to overflow; the other 18 of the 274 count on from the
    // reload, giving 0xFF12.
    EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_L), 0xFF00 + 274 - 0x100);   // overflowed once

    // Stop, write 1000 and start: from 1000.
    PcIoWrite16(REG_OFFSET_TM1CNT_H, 0);
    // A frame passes with the timer stopped before it is started again, as in the other restarts
    // in these tests.
    PcTimersAdvanceFrame();
    PcIoWrite16(REG_OFFSET_TM1CNT_L, 1000);
    PcIoWrite16(REG_OFFSET_TM1CNT_H, TIMER_ENABLE | TIMER_1024CLK);
    PcTimersAdvanceFrame();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_L), 1274);
}

TEST_F(Hardware, StopWriteZeroStartCountsFromZeroEachTime)
{
    for (int cycle = 1; cycle <= 4; cycle++)
    {
        PcIoWrite16(REG_OFFSET_TM1CNT_H, 0);
        PcTimersAdvanceFrame();
        PcIoWrite16(REG_OFFSET_TM1CNT_L, 0);
        PcIoWrite16(REG_OFFSET_TM1CNT_H, TIMER_ENABLE);
        for (int f = 0; f < cycle; f++)
            PcTimersAdvanceFrame();
        // The count wraps at 16 bits, and with a reload of 0 that equals the cast: four frames are
        // 75008 - 65536 = 9472.
        EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_L), (u16)(18752 * cycle)) << "cycle " << cycle;
    }
}

// The title screen starts timer 1 and the new game reads it as the random
// seed and trainer id: each start/read/stop cycle depends only on how long
// it ran, never on the cycles before it.
TEST_F(Hardware, StartReadStopCyclesSpreadOverTheRange)
{
    // Each length from 1 to 8 once, out of order, so a count carried over from an earlier cycle
    // would not fit its expected value.
    const int frames[8] = {7, 3, 5, 1, 8, 2, 6, 4};
    std::vector<u16> seen;
    for (int n : frames)
    {
        StartTimer1();
        for (int f = 0; f < n; f++)
            PcTimersAdvanceFrame();
        // Reads timer 1 and also stops it, which the check of TM1CNT_H below relies on.
        SeedRngAndSetTrainerId();
        EXPECT_EQ(GetGeneratedTrainerIdLower(), (u16)(18752u * n)) << n << " frames";
        EXPECT_EQ(PcIoRead16(REG_OFFSET_TM1CNT_H), 0);   // stopped
        seen.push_back(GetGeneratedTrainerIdLower());
        PcTimersAdvanceFrame();
    }
    std::vector<u16> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    // std::unique only drops equal neighbours, hence the sort; it returns the end only if all
    // eight values differ. They run from 192 (7 frames) to 56256 (3 frames), which meets both
    // limits below.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_LT(sorted.front(), 0x2000);
    EXPECT_GT(sorted.back(), 0xC000);
}

// Static storage puts this inside the program image, so it has a 32-bit address; a heap block
// would not.
u32 sImageObject[4];

TEST(Addr, EmulatedMemoryKeepsTheHandheldsAddresses)
{
    struct
    {
        const void *p;
        PcAddr a;
    } cases[] = {
        {nullptr, 0},
        {gPcIo, 0x04000000},
        {gPcIo + 0x208, 0x04000208},
        {gPcPltt + 0x3FE, 0x050003FE},
        {gPcVram + 0x10000, 0x06010000},
        {gPcVram + PC_VRAM_SIZE - 1, 0x06017FFF},
        {gPcOam + 8, 0x07000008},
    };
    // Checked in both directions; null and 0 stand for each other.
    for (const auto &c : cases)
    {
        EXPECT_EQ(PcAddrOf(c.p), c.a);
        EXPECT_EQ(PcPtrAt(c.a), c.p);
    }
}

TEST(Addr, ImageAddressesRoundTrip)
{
    PcAddr a = PcAddrOf(&sImageObject[2]);
    EXPECT_GE(a, 0x08000000u);
    EXPECT_EQ(PcPtrAt(a), &sImageObject[2]);
    PcAddr f = PcAddrOf((const void *)&PcRaiseInterrupt);
    EXPECT_EQ(PcCodeAt(f), (void *)&PcRaiseInterrupt);
    // A function's address resolves through PcCodeAt only; as data it gives null.
    EXPECT_EQ(PcPtrAt(f), nullptr);

    s16 words[2];
    PcSetWordsPtr(words, &sImageObject[1]);
    EXPECT_EQ((u16)words[0], (u16)PcAddrOf(&sImageObject[1]));
    EXPECT_EQ(PcGetWordsPtr(words), &sImageObject[1]);
    // Both halves have their top bit set, so joining them without masking off the sign extension
    // of s16 would spoil the value.
    PcSetWords32(words, 0xDEADBEEF);
    EXPECT_EQ(PcGetWords32(words), 0xDEADBEEFu);
}

TEST(Addr, AddressesOfNoPlaceGiveNull)
{
    // 0x06018000 is the first address past video memory, whose last byte is 0x06017FFF in the test
    // above.
    for (PcAddr a : {0x04000400u, 0x05000400u, 0x06018000u, 0x07000400u, 0x03000000u, 0xFFFFFFF0u})
        EXPECT_EQ(PcPtrAt(a), nullptr) << std::hex << a;
}

TEST(AddrDeathTest, PointerOutsideTheImageIsFatal)
{
    void *heap = malloc(16);
    // The exit happens in a child process, so this one goes on and frees the block.
    EXPECT_EXIT(PcAddrOf(heap), testing::ExitedWithCode(1), "fatal: address 0x[0-9a-f]+ lies outside the game image");
    free(heap);
}

TEST(Render, PixelFormat)
{
    EXPECT_EQ(PcColorToPixel(0x0000), 0xFF000000u);
    EXPECT_EQ(PcColorToPixel(0x7FFF), 0xFFFFFFFFu);
    EXPECT_EQ(PcColorToPixel(0x001F), 0xFF0000FFu);   // red in the low byte
    // Five bits widen to eight by repeating the top bits: 16 becomes 16 * 8 + 16 / 4 = 0x84, and
    // 31 becomes 255. A plain shift would stop at 0xF8.
    EXPECT_EQ(PcColorToPixel(0x0010 << 5), 0xFF008400u);
}

}   // namespace
