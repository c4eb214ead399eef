// The battle transition framework: the driver's intro flashes and main task,
// the working record's heap block, the mends for a bad id, a full heap and
// a flash count of 0, and the drawing services (line stepper, circular
// mask, sine wave).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle_scene/battle_transition.h"
#include "emulated_memory.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "system/heap.h"
#include "system/trig.h"

namespace {

// Drives the transition code by hand and reads what it leaves in the palette buffers, in the heap
// and in plain arrays. SetUp puts the shared globals back to a known state: a new heap, no tasks,
// no working record, a sine table and two black palette buffers. Tests of a whole transition start
// it with BattleTransition_StartOnField, and those that expect it to run pass control to
// RunUntilDone, which polls and then runs one frame in turn. The intro tests create the intro task
// themselves and poll that instead, while the drawing services need no task and are simply called
// on local arrays.
class BattleTransition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        ResetTasks();
        // The heap has just been rebuilt, so a record left by an earlier test is forgotten here
        // and must not be freed.
        sTransitionData = nullptr;
        // The circle has 256 steps and 256 stands for 1.0: entry 64 is 256, entry 192 is -256. The
        // last 64 entries repeat the first quarter.
        for (int i = 0; i < 320; i++)
            gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
        memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
        memset(gPlttBufferFaded, 0, sizeof(gPlttBufferFaded));
    }
    // The red of colour 0, which starts black: 0-11 as the flash goes.
    static u16 Red() { return gPlttBufferFaded[0] & 0x1F; }
    // Runs frames until the poll answers TRUE; the red of every frame.
    static std::vector<u16> RunUntilDone(int budget = 200)
    {
        std::vector<u16> reds;
        for (int frame = 0; frame < budget; frame++)
        {
            // Polling before the frame gives an empty list for a transition that is already over,
            // and one red for each RunTasks call otherwise.
            if (IsBattleTransitionDone())
                return reds;
            RunTasks();
            reds.push_back(Red());
        }
        ADD_FAILURE() << "never done";
        return reds;
    }
};

// The reds of one flash: 8 steps of 2 towards gray and 8 back.
std::vector<u16> OneFlash()
{
    // The reds are 1, 2, 4, 5, 6, 8, 9, 11 and then 9, 8, 6, 5, 4, 2, 1, 0: 16 frames with the
    // peak only once.
    std::vector<u16> reds;
    for (int blend = 2; blend <= 16; blend += 2)
        reds.push_back((u16)((11 * blend) >> 4));
    for (int blend = 14; blend >= 0; blend -= 2)
        reds.push_back((u16)((11 * blend) >> 4));
    return reds;
}

TEST_F(BattleTransition, TwoFlashesOneStepAFrameThenTheMainTaskEndsOnBlackAndTheHeapComesBack)
{
    gPlttBufferFaded[1] = 0x7FFF;   // the colours on screen become the base of the blend
    u32 heapBefore = orvane_test::LargestFreeBlock();
    BattleTransition_StartOnField(B_TRANSITION_SLICE);
    EXPECT_NE(sTransitionData, nullptr);
    EXPECT_LT(orvane_test::LargestFreeBlock(), heapBefore);
    std::vector<u16> reds = RunUntilDone();

    std::vector<u16> flashes = OneFlash();
    std::vector<u16> twice = flashes;
    twice.insert(twice.end(), flashes.begin(), flashes.end());
    // Frames without a step only before the first and after the last.
    std::vector<u16> steps;
    // The first step already gives a red of 1, so leading zeros can only be frames before it.
    size_t first = 0;
    while (first < reds.size() && reds[first] == 0)
        first++;
    // Two flashes are 32 entries. Cutting the range to the size of reds makes a run that ended
    // early fail the comparison instead of reading past the vector.
    steps.assign(reds.begin() + (long)first, reds.begin() + (long)std::min(reds.size(), first + twice.size()));
    EXPECT_EQ(steps, twice);
    EXPECT_EQ(gPlttBufferUnfaded[1], 0x7FFF);
    for (u16 i = 0; i < PLTT_BUFFER_SIZE; i++)
        ASSERT_EQ(gPlttBufferFaded[i], 0) << "black at colour " << i;
    EXPECT_EQ(sTransitionData, nullptr);
    EXPECT_EQ(orvane_test::LargestFreeBlock(), heapBefore);
    EXPECT_FALSE(FuncIsActiveTask(Task_BattleTransition));
}

TEST_F(BattleTransition, AnIdPastTheTablePlaysTheIntroThenEndsOnBlack)
{
    gPlttBufferFaded[5] = 0x1234;
    BattleTransition_StartOnField(40);
    std::vector<u16> reds = RunUntilDone();
    // Two flashes of 16 steps need at least 32 frames; frames without a step may add to that.
    EXPECT_GE(reds.size(), 32u);
    EXPECT_NE(std::find(reds.begin(), reds.end(), 11), reds.end()) << "the intro reached gray";
    EXPECT_EQ(gPlttBufferFaded[5], 0);
    EXPECT_EQ(sTransitionData, nullptr);
}

TEST_F(BattleTransition, WithNoHeapTheScreenGoesBlackAndTheNextPollIsTrue)
{
    gPlttBufferFaded[5] = 0x1234;
    gPlttBufferUnfaded[5] = 0x1234;
    // Taking the largest free block of a fresh heap leaves no room for the working record.
    u32 size = orvane_test::LargestFreeBlock();
    void *all = Alloc(size);
    ASSERT_NE(all, nullptr);
    BattleTransition_StartOnField(B_TRANSITION_BLUR);
    EXPECT_EQ(sTransitionData, nullptr);
    EXPECT_EQ(gPlttBufferFaded[5], 0);
    // No frame has run since the start, so the answer cannot depend on a task.
    EXPECT_TRUE(IsBattleTransitionDone());
    Free(all);
}

TEST_F(BattleTransition, AFlashCountOfZeroFlashesOnce)
{
    // The third argument is the flash count. With delays of 0 there is a step in every frame, so
    // the recording has to equal OneFlash without gaps.
    CreateIntroTask(0, 0, 0, 2, 2);
    std::vector<u16> reds;
    for (int frame = 0; frame < 100 && !IsIntroTaskDone(); frame++)
    {
        RunTasks();
        reds.push_back(Red());
    }
    EXPECT_TRUE(IsIntroTaskDone());
    EXPECT_EQ(reds, OneFlash());
}

TEST_F(BattleTransition, TheIntroWaitsItsDelaysBetweenSteps)
{
    CreateIntroTask(2, 1, 1, 8, 16);
    std::vector<u16> reds;
    for (int frame = 0; frame < 100 && !IsIntroTaskDone(); frame++)
    {
        RunTasks();
        reds.push_back(Red());
    }
    // Towards gray: a step every other frame; back: one step of 16.
    const std::vector<u16> expected = {0, 5, 5, 11, 0};
    EXPECT_EQ(reds, expected);
}

// --- Services ---

struct WipeCase
{
    // The steps are given without a sign; the direction comes from the start and the end.
    s16 startX, startY, endX, endY, stepX, stepY;
};

TEST_F(BattleTransition, TheLineStepperMovesAlongTheLongerAxisAndStopsExactlyAtItsEnd)
{
    const WipeCase cases[] = {
        {120, 80, 240, 0, 1, 1},
        {0, 0, 30, 100, 1, 1},
        {200, 10, 20, 10, 2, 1},
    };
    for (const WipeCase &c : cases)
    {
        SCOPED_TRACE(c.endX);
        s16 data[11] = {};
        InitBlackWipe(data, c.startX, c.startY, c.endX, c.endY, c.stepX, c.stepY);
        int dx = std::abs(c.endX - c.startX), dy = std::abs(c.endY - c.startY);
        int updates = 0;
        // data[2] and data[3] are the current x and y. The axis with the larger distance is
        // followed.
        s16 lastLong = dx > dy ? data[2] : data[3];
        bool done = false;
        while (!done && updates < 1000)
        {
            done = UpdateBlackWipe(data, TRUE, TRUE);
            updates++;
            s16 longAxis = dx > dy ? data[2] : data[3];
            s16 step = dx > dy ? (c.endX > c.startX ? c.stepX : -c.stepX) : (c.endY > c.startY ? c.stepY : -c.stepY);
            // The last update is not held to a full step, only to the end position checked after
            // the loop.
            if (!done)
            {
                EXPECT_EQ(longAxis - lastLong, step) << "one step an update on the longer axis";
            }
            lastLong = longAxis;
            EXPECT_LE(std::abs(data[2] - c.startX), dx) << "never beyond x";
            EXPECT_LE(std::abs(data[3] - c.startY), dy) << "never beyond y";
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(data[2], c.endX);
        EXPECT_EQ(data[3], c.endY);
    }
    // A falling axis steps the other way.
    s16 data[11] = {};
    InitBlackWipe(data, 120, 80, 240, 0, 1, 1);
    EXPECT_EQ(data[7], -1);
    // The distance is kept without its sign: 80 for the way from 80 down to 0.
    EXPECT_EQ(data[9], 80);
}

TEST_F(BattleTransition, AStepperWithAZeroStepNeverFinishes)
{
    s16 data[11] = {};
    // y can never leave 0, so the end at 10 stays out of reach however often the stepper is
    // called.
    InitBlackWipe(data, 0, 0, 10, 10, 1, 0);
    for (int i = 0; i < 50; i++)
        EXPECT_FALSE(UpdateBlackWipe(data, TRUE, TRUE));
}

TEST_F(BattleTransition, TheCircularMaskCutsAGaplessDisc)
{
    u16 lines[160];
    // Each line packs the left edge in the high byte and the right edge in the low byte. 0x0A0A
    // has both edges at 10, so it opens nothing.
    SetCircularMask(lines, 120, 80, 0);
    for (int y = 0; y < 160; y++)
        EXPECT_EQ(lines[y], y == 80 ? (120 << 8 | 120) : 0x0A0A) << y;

    SetCircularMask(lines, 100, 60, 40);
    for (int y = 0; y < 160; y++)
    {
        if (y < 20 || y > 100)
        {
            EXPECT_EQ(lines[y], 0x0A0A) << y;
            continue;
        }
        int left = lines[y] >> 8, right = lines[y] & 0xFF;
        EXPECT_LE(left, 100) << y;
        EXPECT_GE(right, 100) << y;
        EXPECT_EQ(100 - left, right - 100) << "symmetric about x at line " << y;
    }
    EXPECT_EQ(lines[60], (60 << 8) | 140) << "the widest line";

    // A disc at the screen's edge is cut to it; one centred off it writes
    // only the screen's lines.
    SetCircularMask(lines, 10, 150, 40);
    // The left edge would be 10 - 40 = -30, which must become 0 and not wrap to 226 in its byte.
    EXPECT_EQ(lines[150] >> 8, 0);
    EXPECT_EQ(lines[159] >> 8, 0);
    u16 guarded[170];
    for (u16 &v : guarded)
        v = 0xBEEF;
    SetCircularMask(guarded + 5, 120, 300, 40);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(guarded[i], 0xBEEF);
    for (int i = 165; i < 170; i++)
        EXPECT_EQ(guarded[i], 0xBEEF);
}

TEST_F(BattleTransition, TheSineWaveStepsItsIndexWithinTheCircle)
{
    s16 wave[160];
    // The index runs 250, 253 and then 256, which wraps to 0 on the third line.
    SetSinWave(wave, 10, 250, 3, 40, 160);
    for (int i = 0; i < 160; i++)
        EXPECT_EQ(wave[i], 10 + Sin((s16)((250 + 3 * i) & 0xFF), 40)) << i;
}

}   // namespace
