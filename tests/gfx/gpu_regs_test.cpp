// The display register mirror: when writes reach the registers, what reads
// see, and the interrupt enables kept in step with DISPSTAT.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "emulated_memory.h"
#include "gfx/gpu_regs.h"
#include "system/main.h"
#include "vnt/hardware.h"

namespace {

class GpuRegs : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
        InitGpuRegManager();
    }
    void TearDown() override { orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock); }
};

struct TimingCase
{
    const char *name;
    u16 vcount;
    u16 dispcnt;
    bool atOnce;
};

class GpuRegTiming : public GpuRegs, public testing::WithParamInterface<TimingCase>
{
};

// The same write is checked in the register before the flush, where it shows whether it waited,
// through GetGpuReg, which must give the new value either way, and in the register after the
// flush.
TEST_P(GpuRegTiming, AWriteIsAppliedAtOnceOnlyInVBlankLinesOrForcedBlank)
{
    const TimingCase &c = GetParam();
    REG_VCOUNT = c.vcount;
    REG_DISPCNT = c.dispcnt;
    SetGpuReg(REG_OFFSET_BG1HOFS, 0x0123);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG1HOFS), c.atOnce ? 0x0123 : 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG1HOFS), 0x0123);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG1HOFS), 0x0123);
}

const TimingCase kTimingCases[] = {
    {"GameCodeAtLine0", 0, 0, false},
    {"VisibleLine", 100, 0, false},
    {"VBlankHandlerAtLine160", 160, 0, false},
    {"FirstLineAfterIt", 161, 0, true},
    {"LastImmediateLine", 225, 0, true},
    {"LineAfterThat", 226, 0, false},
    {"ForcedBlank", 0, 0x0080, true},
    {"ForcedBlankMidFrame", 80, 0x1F80, true},
};

INSTANTIATE_TEST_SUITE_P(GpuRegs, GpuRegTiming, testing::ValuesIn(kTimingCases),
                         [](const testing::TestParamInfo<TimingCase> &info) { return std::string(info.param.name); });

// WIN0H is queued between writes to BG0VOFS, so a later write must update the register already
// waiting and leave the other entry in place.
TEST_F(GpuRegs, RepeatedWritesQueueOnceAndTheLastValueWins)
{
    SetGpuReg(REG_OFFSET_BG0VOFS, 1);
    SetGpuReg(REG_OFFSET_WIN0H, 0x10F0);
    SetGpuReg(REG_OFFSET_BG0VOFS, 2);
    SetGpuReg(REG_OFFSET_BG0VOFS, 3);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG0VOFS), 0);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG0VOFS), 3);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_WIN0H), 0x10F0);

    // The flush emptied the list: a register changed behind the mirror's
    // back keeps its value through the next flush.
    PcIoWrite16(REG_OFFSET_BG0VOFS, 9);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG0VOFS), 9);
}

TEST_F(GpuRegs, EveryDisplayRegisterCanWaitAtOnce)
{
    for (u8 offset = 0; offset < 0x60; offset += 2)
        SetGpuReg(offset, (u16)(0x100 + offset));
    CopyBufferedValuesToGpuRegs();
    for (u8 offset = 0; offset < 0x60; offset += 2)
    {
        // The flush merges DISPSTAT with bits already in the live register instead of copying the
        // mirror, so plain equality does not apply to it.
        if (offset == REG_OFFSET_DISPSTAT)
            continue;
        EXPECT_EQ(PcIoRead16(offset), 0x100 + offset) << (int)offset;
    }
}

TEST_F(GpuRegs, ReadsSeeTheMirrorExceptTheLiveStatusAndLineCount)
{
    REG_VCOUNT = 42;
    REG_DISPSTAT = 0x9607;
    PcIoWrite16(REG_OFFSET_BLDCNT, 0x7777);
    SetGpuReg(REG_OFFSET_BLDCNT, 0x00FF);
    SetGpuReg(REG_OFFSET_DISPSTAT, 0x0010);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x00FF);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPSTAT), 0x9607);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_VCOUNT), 42);
}

TEST_F(GpuRegs, OffsetsBeyondTheDisplayRegistersAreIgnored)
{
    SetGpuReg(0x60, 0x1234);
    SetGpuReg(0xFE, 0x1234);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(PcIoRead16(0x60), 0);
    EXPECT_EQ(PcIoRead16(0xFE), 0);
    EXPECT_EQ(GetGpuReg(0x60), 0);

    // An odd offset names the register that holds it.
    SetGpuReg(0x5F, 0xABCD);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(PcIoRead16(0x5E), 0xABCD);
    EXPECT_EQ(GetGpuReg(0x5F), 0xABCD);
}

// Only the exact offsets of DISPSTAT and VCOUNT read the live registers. One byte further the
// mirror answers: the enable set below instead of 0x9607, and 0 instead of 42, as nothing was
// written to VCOUNT's mirror.
TEST_F(GpuRegs, AnOddOffsetReadsTheMirrorOfTheRegisterThatHoldsIt)
{
    REG_VCOUNT = 42;
    REG_DISPSTAT = 0x9607;
    SetGpuReg(REG_OFFSET_DISPSTAT, DISPSTAT_HBLANK_INTR);
    SetGpuReg(REG_OFFSET_BG0CNT, 0x1234);
    struct
    {
        u8 offset;
        u16 expected;
    } cases[] = {
        {REG_OFFSET_DISPSTAT + 1, DISPSTAT_HBLANK_INTR},   // mirrored, not live
        {REG_OFFSET_VCOUNT + 1, 0},
        {REG_OFFSET_BG0CNT + 1, 0x1234},   // mirrored
        {0x61, 0},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(GetGpuReg(c.offset), c.expected) << (int)c.offset;
    }
}

// The flush takes the two blank enables from the mirror: HBLANK_INTR goes and VBLANK_INTR comes.
// VCOUNT_INTR stays although the mirror lacks it, as do the status flags and the 0x96 line setting
// in the high byte.
TEST_F(GpuRegs, DispstatKeepsTheHostsFlagsAndItsLineSetting)
{
    REG_DISPSTAT = 0x9600 | DISPSTAT_VCOUNT_INTR | DISPSTAT_HBLANK_INTR | DISPSTAT_VBLANK | DISPSTAT_VCOUNT;
    SetGpuReg(REG_OFFSET_DISPSTAT, DISPSTAT_VBLANK_INTR);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(REG_DISPSTAT, 0x9600 | DISPSTAT_VCOUNT_INTR | DISPSTAT_VBLANK_INTR | DISPSTAT_VBLANK | DISPSTAT_VCOUNT);
}

// The live DISPSTAT holds the host's flags and a line setting the mirror
// never had; the bit helpers build on the mirror, so a queued value and a
// set made after it meet as their union, and no flag the host had set when
// they ran comes back when the mirror is applied after the host cleared it.
TEST_F(GpuRegs, DispstatBitHelpersBuildOnTheMirror)
{
    const u16 hostFlags = DISPSTAT_VBLANK | DISPSTAT_HBLANK | DISPSTAT_VCOUNT;
    const u16 enables = DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR | DISPSTAT_VCOUNT_INTR;
    REG_DISPSTAT = 0x9600 | hostFlags;
    SetGpuReg(REG_OFFSET_DISPSTAT, DISPSTAT_VBLANK_INTR);
    // The mirror holds VBLANK_INTR alone before this call and all three enables after it. Had the
    // helper started from the live register, hostFlags would have entered the mirror.
    SetGpuRegBits(REG_OFFSET_DISPSTAT, DISPSTAT_HBLANK_INTR | DISPSTAT_VCOUNT_INTR);
    EXPECT_EQ(REG_DISPSTAT, 0x9600 | hostFlags);   // still queued
    REG_DISPSTAT = 0x9600;                         // the host's flags go
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(REG_DISPSTAT, 0x9600 | enables);

    REG_DISPSTAT |= hostFlags;
    ClearGpuRegBits(REG_OFFSET_DISPSTAT, DISPSTAT_HBLANK_INTR);
    REG_DISPSTAT &= ~hostFlags;
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(REG_DISPSTAT, 0x9600 | DISPSTAT_VBLANK_INTR | DISPSTAT_VCOUNT_INTR);

    // Through the odd offset of the same register.
    REG_DISPSTAT |= hostFlags;
    SetGpuRegBits(REG_OFFSET_DISPSTAT + 1, DISPSTAT_HBLANK_INTR);
    REG_DISPSTAT &= ~hostFlags;
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(REG_DISPSTAT, 0x9600 | enables);
}

// In numbers, 0x1100 | 0x0200 is 0x1300, and without 0x0100 that is 0x1200. Starting from the live
// 0x0040 would have given 0x0240. No value here has the forced-blank bit, so everything stays
// queued until the flush.
TEST_F(GpuRegs, BitHelpersWorkOnTheMirroredValue)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1100);
    PcIoWrite16(REG_OFFSET_DISPCNT, 0x0040);   // not what the game set
    SetGpuRegBits(REG_OFFSET_DISPCNT, 0x0200);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, 0x0100);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x1200);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_DISPCNT), 0x0040);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_DISPCNT), 0x1200);
}

TEST_F(GpuRegs, OneRegisterCanBeAppliedAtOnce)
{
    REG_DISPSTAT = 0x9600;
    SetGpuReg(REG_OFFSET_WIN1V, 0x2080);
    SetGpuReg(REG_OFFSET_DISPSTAT, DISPSTAT_HBLANK_INTR);
    CopyBufferedValueToGpuReg(REG_OFFSET_WIN1V);
    CopyBufferedValueToGpuReg(REG_OFFSET_DISPSTAT);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_WIN1V), 0x2080);
    EXPECT_EQ(REG_DISPSTAT, 0x9600 | DISPSTAT_HBLANK_INTR);
}

// --- Interrupt enables ---

struct EnableStep
{
    bool enable;
    u16 mask;
    u16 ie;            // IE right after the call
    u16 dispstatNow;   // DISPSTAT's blank enables right after it
    u16 dispstatFlushed;
};

struct EnableCase
{
    const char *name;
    u16 vcount, dispcnt;
    std::vector<EnableStep> steps;
};

class InterruptEnables : public GpuRegs, public testing::WithParamInterface<EnableCase>
{
};

// Steps build on each other, since IE, DISPSTAT and the mirror carry over. IME starts at 1 so that
// a call which cleared it while changing IE and did not restore it would fail.
TEST_P(InterruptEnables, IeChangesAtOnceAndDispstatFollowsThroughTheMirror)
{
    const EnableCase &c = GetParam();
    REG_VCOUNT = c.vcount;
    REG_DISPCNT = c.dispcnt;
    REG_IME = 1;
    const u16 blankEnables = DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR;
    for (size_t i = 0; i < c.steps.size(); i++)
    {
        const EnableStep &s = c.steps[i];
        if (s.enable)
            EnableInterrupts(s.mask);
        else
            DisableInterrupts(s.mask);
        EXPECT_EQ(REG_IE, s.ie) << "step " << i;
        EXPECT_EQ(REG_IME, 1) << "step " << i;
        EXPECT_EQ(REG_DISPSTAT & blankEnables, s.dispstatNow) << "step " << i;
        CopyBufferedValuesToGpuRegs();
        EXPECT_EQ(REG_DISPSTAT & blankEnables, s.dispstatFlushed) << "step " << i;
    }
}

// In the first case HBLANK reaches IE at once but DISPSTAT only with the flush, so the second step
// starts with DISPSTAT_HBLANK_INTR and ends with both blank enables. VCOUNT shows in IE alone,
// because the test masks DISPSTAT down to the blank enables.
const EnableCase kEnableCases[] = {
    {"OutsideVBlankDispstatWaitsForTheFlush", 0, 0, {{true, INTR_FLAG_HBLANK, INTR_FLAG_HBLANK, 0, DISPSTAT_HBLANK_INTR}, {true, INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT, INTR_FLAG_HBLANK | INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT, DISPSTAT_HBLANK_INTR, DISPSTAT_HBLANK_INTR | DISPSTAT_VBLANK_INTR}, {false, INTR_FLAG_HBLANK, INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT, DISPSTAT_HBLANK_INTR | DISPSTAT_VBLANK_INTR, DISPSTAT_VBLANK_INTR}}},
    {"InForcedBlankEverythingAtOnce", 0, 0x0080, {{true, INTR_FLAG_VBLANK, INTR_FLAG_VBLANK, DISPSTAT_VBLANK_INTR, DISPSTAT_VBLANK_INTR}, {false, INTR_FLAG_VBLANK, 0, 0, 0}}},
    {"OtherInterruptsLeaveDispstatAlone", 0, 0, {{true, INTR_FLAG_SERIAL | INTR_FLAG_TIMER3, INTR_FLAG_SERIAL | INTR_FLAG_TIMER3, 0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(GpuRegs, InterruptEnables, testing::ValuesIn(kEnableCases),
                         [](const testing::TestParamInfo<EnableCase> &info) { return std::string(info.param.name); });

// Two enable updates before one flush: the flush leaves the second in force.
TEST_F(GpuRegs, TheLastEnableUpdateBeforeTheFlushHolds)
{
    struct Case
    {
        const char *name;
        u16 before;   // enabled and flushed first
        bool firstEnables;
        u16 first;
        bool secondEnables;
        u16 second;
        u16 flushed;
    };
    // A flush that applied the earlier update would leave no blank enable in the first case and
    // both of them in the second.
    const Case cases[] = {
        {"all off, then vertical blank on again", INTR_FLAG_VBLANK, false, 0xFFFF, true, INTR_FLAG_VBLANK,
         DISPSTAT_VBLANK_INTR},
        {"horizontal blank on, then off again", INTR_FLAG_VBLANK, true, INTR_FLAG_HBLANK, false, INTR_FLAG_HBLANK,
         DISPSTAT_VBLANK_INTR},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case resets the mirror and the display
        // registers; otherwise enables from the case before would carry over.
        InitGpuRegManager();
        REG_VCOUNT = 0;
        REG_DISPCNT = 0;
        REG_DISPSTAT = 0;
        EnableInterrupts(c.before);
        CopyBufferedValuesToGpuRegs();
        for (auto [enables, mask] : {std::pair{c.firstEnables, c.first}, std::pair{c.secondEnables, c.second}})
        {
            if (enables)
                EnableInterrupts(mask);
            else
                DisableInterrupts(mask);
        }
        CopyBufferedValuesToGpuRegs();
        EXPECT_EQ(REG_DISPSTAT & (DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR), c.flushed);
    }
}

// The live VBLANK_INTR was put there directly and the mask lacks it, so the flush must remove it.
// SERIAL has no enable bit in DISPSTAT and adds nothing.
TEST_F(GpuRegs, DispstatEnablesMatchAGivenMask)
{
    REG_DISPSTAT = 0x9600 | DISPSTAT_VBLANK_INTR;
    UpdateRegDispstatIntrBits(INTR_FLAG_HBLANK | INTR_FLAG_SERIAL);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(REG_DISPSTAT, 0x9600 | DISPSTAT_HBLANK_INTR);
    EXPECT_EQ(REG_IE, 0);   // only DISPSTAT follows the mask
}

// EnableInterrupts has already brought IE up to date. The 0 written by hand is a marker: a sync
// that still had work would put INTR_FLAG_VBLANK back.
TEST_F(GpuRegs, SyncRegIEWritesNothingOnceTheEnablesAreInStep)
{
    EnableInterrupts(INTR_FLAG_VBLANK);
    REG_IE = 0;
    SyncRegIE();
    EXPECT_EQ(REG_IE, 0);
}

// --- In the vertical-blank handler ---

void WriteFromVBlankCallback()
{
    SetGpuReg(REG_OFFSET_BG2HOFS, 77);
}

TEST_F(GpuRegs, WritesOfTheVBlankCallbackApplyInTheSameHandler)
{
    memset((void *)&gMain, 0, sizeof(gMain));
    REG_VCOUNT = 160;                   // the host runs the handler on line 160
    SetGpuReg(REG_OFFSET_BG3VOFS, 5);   // queued during the frame
    gMain.vblankCallback = WriteFromVBlankCallback;
    VBlankIntr();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG2HOFS), 77);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG3VOFS), 5);
    gMain.vblankCallback = nullptr;
}

}   // namespace
