// The DMA request queue: slots in ring order, the byte budget of each
// vertical blank, chunked copies and fills, and the waits of screens.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "emulated_memory.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "system/main.h"
#include "gfx/palette.h"
#include "scene_harness.h"
#include "vnt/hardware.h"

namespace {

// Aligned for transfers in 4-byte units, and larger than the biggest request in these tests,
// 0xB000 bytes.
alignas(4) u8 sSource[0xC000];

// Tests queue requests and then call ProcessDma3Requests by hand, each call standing for one
// vertical blank. The queue is global, so it is cleared on both sides of a test.
class Dma3Queue : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearDma3Requests();
        orvane_test::ResetEmulatedMemory(orvane_test::kVramBlock | orvane_test::kIoBlock);
        REG_VCOUNT = 160;
        for (size_t i = 0; i < sizeof(sSource); i++)
            sSource[i] = (u8)(i * 7 + 1);
    }
    void TearDown() override { ClearDma3Requests(); }
};

// --- The budget of a vertical blank ---

struct BudgetCase
{
    const char *name;
    std::vector<u16> sizes;              // queued in this order, back to back in video memory
    // The counts are cumulative: {10, 11} means ten after the first blank and one more after the
    // second.
    std::vector<size_t> donePerVBlank;   // requests finished after each vertical blank
};

class Dma3Budget : public Dma3Queue, public testing::WithParamInterface<BudgetCase>
{
};

TEST_P(Dma3Budget, RequestsBeyondTheBudgetWaitForTheNextVBlankInOrder)
{
    const BudgetCase &c = GetParam();
    std::vector<s16> slots;
    std::vector<u32> at;
    u32 offset = 0;
    for (u16 size : c.sizes)
    {
        slots.push_back(RequestDma3Copy(sSource, gPcVram + offset, size, 0));
        at.push_back(offset);
        offset += size;
    }
    for (size_t frame = 0; frame < c.donePerVBlank.size(); frame++)
    {
        ProcessDma3Requests();
        for (size_t i = 0; i < c.sizes.size(); i++)
        {
            // Requests finish in queue order, so the finished ones are a prefix of the list and
            // one count per blank describes them all.
            bool done = i < c.donePerVBlank[frame];
            EXPECT_EQ(WaitDma3Request(slots[i]), done ? 0 : -1) << "request " << i << " after vblank " << frame;
            EXPECT_EQ(gPcVram[at[i]], done ? sSource[0] : 0) << "request " << i << " after vblank " << frame;
        }
    }
    EXPECT_EQ(WaitDma3Request(-1), 0);
}

// The budget is 0xA000 bytes: ten requests of 0x1000 or forty of 0x400. In the third case 0x5000 +
// 0x4000 leaves 0x1000, too little for 0x1002, so the last request waits. The 0xB000 request
// cannot join the 0x100 before it, and nothing joins it in its own blank.
const BudgetCase kBudgetCases[] = {
    {"ElevenPagesTenThenOne", std::vector<u16>(11, 0x1000), {10, 11}},
    {"ExactlyTheBudgetThenTheRest", {0xA000, 2}, {1, 2}},
    {"OneByteOverSpills", {0x5000, 0x4000, 0x1002}, {2, 3}},
    {"ManySmallOnes", std::vector<u16>(90, 0x400), {40, 80, 90}},
    // A request larger than the budget runs alone as the first of a
    // vertical blank instead of holding up the queue for good.
    {"OversizedRequestRunsAlone", {0x100, 0xB000, 0x100}, {1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Dma3, Dma3Budget, testing::ValuesIn(kBudgetCases),
                         [](const testing::TestParamInfo<BudgetCase> &info) { return std::string(info.param.name); });

// --- Copies and fills ---

struct TransferCase
{
    const char *name;
    bool fill;
    u8 mode;
    u16 size;
    // Mode 1 moves 4-byte units for copies and fills alike; modes 0, 2 and 3 move 2-byte units.
    // What does not fill a unit is left out, so 0x1002 bytes in mode 1 move only 0x1000.
    u32 bytesMoved;   // from the start of the destination
};

class Dma3Transfer : public Dma3Queue, public testing::WithParamInterface<TransferCase>
{
};

TEST_P(Dma3Transfer, ChunksMoveWholeUnitsOnly)
{
    const TransferCase &c = GetParam();
    // The background reaches well past the largest request, 0x2408 bytes, so a write beyond the
    // expected end shows up too.
    memset(gPcVram, 0xEE, 0x6000);
    const s32 value = (s32)0x11223344;
    s16 slot = c.fill ? RequestDma3Fill(value, gPcVram, c.size, c.mode) : RequestDma3Copy(sSource, gPcVram, c.size, c.mode);
    ASSERT_EQ(slot, 0);
    ProcessDma3Requests();
    // The value is stored low byte first. A 16-bit fill uses only its low half, 0x3344, and so
    // repeats 44 33.
    const u8 fill32[4] = {0x44, 0x33, 0x22, 0x11};
    const u8 fill16[2] = {0x44, 0x33};
    for (u32 i = 0; i < 0x6000; i++)
    {
        u8 expected = 0xEE;
        if (i < c.bytesMoved)
            expected = !c.fill ? sSource[i] : c.mode == 1 ? fill32[i % 4]
                                                          : fill16[i % 2];
        ASSERT_EQ(gPcVram[i], expected) << "byte " << i;
    }
}

const TransferCase kTransferCases[] = {
    {"Copy16OddByteIsLeft", false, 0, 0x1001, 0x1000},
    {"Copy32SeveralChunks", false, 1, 0x2408, 0x2408},
    {"Copy32HalfUnitIsLeft", false, 1, 0x1002, 0x1000},
    {"Copy16ShortRequest", false, 3, 6, 6},
    {"Fill32", true, 1, 0x2008, 0x2008},
    {"Fill16KeepsTheLowHalf", true, 2, 0x1006, 0x1006},
};

INSTANTIATE_TEST_SUITE_P(Dma3, Dma3Transfer, testing::ValuesIn(kTransferCases),
                         [](const testing::TestParamInfo<TransferCase> &info) { return std::string(info.param.name); });

TEST_F(Dma3Queue, AModeOutsideTheFourKindsMovesNothingButFreesItsSlot)
{
    s16 slot = RequestDma3Copy(sSource, gPcVram, 16, 0);
    // The kind is changed in the queue itself, after the request was accepted. The slot still has
    // to be freed, or a wait for all requests would not end.
    gDma3Requests[slot].mode = 7;
    ProcessDma3Requests();
    EXPECT_EQ(gPcVram[0], 0);
    EXPECT_EQ(WaitDma3Request(slot), 0);
}

// --- Slots ---

TEST_F(Dma3Queue, AFullQueueRefusesAndNewRequestsFollowTheOldestInRingOrder)
{
    // Every request is 0x400 bytes, so exactly forty fit one blank. The destinations overlap,
    // which does no harm because only slots and order are tested.
    for (int i = 0; i < MAX_DMA_REQUESTS; i++)
        ASSERT_EQ(RequestDma3Copy(sSource, gPcVram + 0x100 * (i % 0x100), 0x400, 0), i);
    DmaRequest before = gDma3Requests[5];
    EXPECT_EQ(RequestDma3Copy(sSource, gPcVram, 2, 0), -1);
    EXPECT_EQ(RequestDma3Fill(0, gPcVram, 2, 0), -1);
    EXPECT_EQ(memcmp(&before, &gDma3Requests[5], sizeof(before)), 0);
    EXPECT_EQ(WaitDma3Request(-1), -1);

    ProcessDma3Requests();   // slots 0-39
    EXPECT_EQ(gDma3RequestCursor, 40);
    // The first free slot from the cursor on, wrapping past the end.
    EXPECT_EQ(RequestDma3Fill(0x7FFF, gPcPltt, 2, 0), 0);
    EXPECT_EQ(RequestDma3Fill(0x7FFF, gPcPltt, 2, 0), 1);
    ProcessDma3Requests();   // 40-79
    ProcessDma3Requests();   // 80-119
    EXPECT_EQ(WaitDma3Request(0), -1);
    ProcessDma3Requests();   // 120-127, then 0 and 1
    EXPECT_EQ(WaitDma3Request(0), 0);
    EXPECT_EQ(WaitDma3Request(-1), 0);
    EXPECT_EQ(gDma3RequestCursor, 2);
    EXPECT_EQ(gPcPltt[0] | (gPcPltt[1] << 8), 0x7FFF);
}

TEST_F(Dma3Queue, NothingRunsWhileLockedOrLateInTheFrame)
{
    RequestDma3Copy(sSource, gPcVram, 0x20, 0);
    gDma3ManagerLocked = TRUE;
    ProcessDma3Requests();
    EXPECT_EQ(gPcVram[0], 0);
    gDma3ManagerLocked = FALSE;
    REG_VCOUNT = 225;
    ProcessDma3Requests();
    EXPECT_EQ(gPcVram[0], 0);
    REG_VCOUNT = 224;
    ProcessDma3Requests();
    EXPECT_EQ(gPcVram[0], sSource[0]);
}

TEST_F(Dma3Queue, WaitAnswersForOneSlotOrForAll)
{
    EXPECT_EQ(WaitDma3Request(-1), 0);
    s16 slot = RequestDma3Copy(sSource, gPcVram, 0x20, 0);
    EXPECT_EQ(WaitDma3Request(slot), -1);
    // Only -1 asks about the whole queue. A free slot and numbers outside the queue answer 0, as
    // if finished.
    EXPECT_EQ(WaitDma3Request((s16)(slot + 1)), 0);
    EXPECT_EQ(WaitDma3Request(MAX_DMA_REQUESTS), 0);
    EXPECT_EQ(WaitDma3Request(-7), 0);
    ClearDma3Requests();
    EXPECT_EQ(WaitDma3Request(slot), 0);
    EXPECT_EQ(gDma3RequestCursor, 0);
}

// --- On screen ---

#define SOLID_REQUESTS 41

// Static storage, because the copies run in later vertical blanks, after the callback that queued
// them has returned.
alignas(4) u16 sSolid[SOLID_REQUESTS][PLTT_BUFFER_SIZE];

void CB2_QueuePaletteCopies()
{
    // The callback runs again on later frames; the state makes it queue its requests only once.
    if (gMain.state != 0)
        return;
    gMain.state++;
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    for (int i = 0; i < SOLID_REQUESTS; i++)
    {
        // Every copy goes to the same palette, each with its own colour, so the colour on screen
        // tells which request ran last.
        for (u16 &c : sSolid[i])
            c = (u16)(i + 1);
        RequestDma3Copy(sSolid[i], gPcPltt, PLTT_SIZE, 0);
    }
}

TEST(Dma3Scene, ABurstOfCopiesReachesTheScreenOverTwoVBlanks)
{
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_QueuePaletteCopies, 3);
    ASSERT_EQ(shown.size(), 3u);
    // Forty 1 KiB copies fill the first vertical blank; the last one waits.
    EXPECT_EQ(shown[0].Color(0), 0x7FFF);
    EXPECT_EQ(shown[1].Color(0), 40);
    EXPECT_EQ(shown[1].Color(511), 40);
    EXPECT_EQ(shown[2].Color(0), 41);
    // With all layers switched off the screen shows colour 0 of the palette, so a single pixel
    // proves that the copy became visible.
    EXPECT_EQ(shown[1].Pixel(0, 0), PcColorToPixel(40));
    EXPECT_EQ(shown[2].Pixel(239, 159), PcColorToPixel(41));
}

// A screen waiting for its layer loads spins; each poll that finds one
// pending yields, so the host runs the frames that carry the copies out.
u32 sVBlanksWaited;
bool sWaited;

void CB2_WaitForLoads()
{
    if (gMain.state != 0)
        return;
    gMain.state++;
    // Eleven copies of 0x1000 bytes are one more than the budget of a blank, so the wait has to
    // span two.
    for (int i = 0; i < 11; i++)
        TrackBgDma3Request(RequestDma3Copy(sSource, gPcVram + 0x1000 * i, 0x1000, 0));
    u32 start = gMain.vblankCounter2;
    // The body is empty because the poll itself lets the frames run.
    while (IsDma3ManagerBusyWithBgCopy())
    {
    }
    sVBlanksWaited = gMain.vblankCounter2 - start;
    // Checks the eleventh copy, the one held back to the second blank; if it has arrived, the loop
    // did not end too early.
    sWaited = memcmp(gPcVram + 0xA000, sSource, 0x1000) == 0;
}

TEST(Dma3Scene, WaitingForLayerLoadsYieldsUntilTheyAreDone)
{
    sVBlanksWaited = 0;
    sWaited = false;
    orvane_test::RunScene(CB2_WaitForLoads, 4);
    EXPECT_TRUE(sWaited);
    EXPECT_EQ(sVBlanksWaited, 2u);
    EXPECT_FALSE(IsDma3ManagerBusyWithBgCopy());
}

}   // namespace
