// Palette buffers and fades: loading, the blend primitive, the three kinds
// of fade step by step and on screen, and the palette-animation slots.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "emulated_memory.h"
#include "gfx/gpu_regs.h"
#include "system/main.h"
#include "gfx/palette.h"
#include "lz77_support.h"
#include "scene_harness.h"
#include "vnt/hardware.h"

namespace {

// Red and blue always add up to 31, so no entry is black, white or grey, and a finished fade
// cannot be mistaken for the starting colours. Entry 20 is RGB(20, 6, 11). The sequence repeats
// every 96 entries, so equal values at that distance prove nothing about position.
u16 Pattern(int i)
{
    return RGB(i % 32, (i / 3) % 32, 31 - i % 32);
}

// Both buffers get the same colours, so a test can tell a change to one buffer from a change to
// both by comparing against Pattern(i).
void LoadPattern()
{
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = Pattern(i);
}

// Palette memory is a byte array here, so each colour is put together from its low byte first and
// its high byte second.
u16 PlttColor(int i)
{
    return (u16)(gPcPltt[2 * i] | (gPcPltt[2 * i + 1] << 8));
}

// The comparison takes all 16 bits, so 0x7FFF and 0xFFFF count as different whites.
bool AllFaded(u16 value)
{
    for (u16 c : gPlttBufferFaded)
        if (c != value)
            return false;
    return true;
}

class Palette : public testing::Test
{
protected:
    // The palette buffers, the fade controller and the registers are globals that outlive a test,
    // so each test starts by rebuilding them. Memory is cleared before anything is written to it.
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kPlttBlock | orvane_test::kIoBlock);
        REG_DISPCNT = 0x0080;   // register writes apply at once
        InitGpuRegManager();
        ResetPaletteFade();
        // ResetPaletteFadeControl leaves the mode alone, as a later test checks, so the mode is
        // set here to keep a fast or hardware fade in one test from shaping the next.
        gPaletteFade.mode = NORMAL_FADE;
        LoadPattern();
        // Brings palette memory in line with the buffers. Tests that read PlttColor rely on this,
        // for instance to see that an unselected palette still shows its pattern.
        TransferPlttBuffer();
    }
};

// --- Loading ---

TEST_F(Palette, LoadAndFillWriteBothBuffersAndStopAtTheirEnd)
{
    static const u16 src[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // The offset counts colours but the size counts bytes, so 8 bytes fill the four entries 16 to
    // 19 and entry 20 must keep its pattern.
    LoadPalette(src, 16, 8);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(gPlttBufferUnfaded[16 + i], src[i]);
        EXPECT_EQ(gPlttBufferFaded[16 + i], src[i]);
    }
    EXPECT_EQ(gPlttBufferUnfaded[20], Pattern(20));

    // Entries 505 to 511 take the first 7 of the 20 colours, so entry 511 ends with src[6], which
    // is 7.
    LoadPalette(src, 505, sizeof(src));   // 7 colours fit
    EXPECT_EQ(gPlttBufferUnfaded[511], 7);
    EXPECT_EQ(gPlttBufferFaded[505], 1);
    LoadPalette(src, 600, sizeof(src));   // none fits

    // The size is in bytes here too: 6 bytes cover entries 30, 31 and 32, and both neighbours, 29
    // and 33, stay as they were.
    FillPalette(0x1234, 30, 6);
    EXPECT_EQ(gPlttBufferUnfaded[29], Pattern(29));
    EXPECT_EQ(gPlttBufferUnfaded[32], 0x1234);
    EXPECT_EQ(gPlttBufferFaded[30], 0x1234);
    EXPECT_EQ(gPlttBufferFaded[33], Pattern(33));
    // 0x400 bytes would be 512 colours, but just the two entries 510 and 511 remain from this
    // offset.
    FillPalette(0x4321, 510, 0x400);
    EXPECT_EQ(gPlttBufferFaded[511], 0x4321);
}

TEST_F(Palette, CompressedPalettesAreDecompressedIntoTheirBufferFirst)
{
    u16 colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = RGB(i, 31 - i, i / 2);
    // The loader takes a pointer to 32-bit words, hence the alignment. The array is sized for
    // 0x800 bytes of literals so that it can also hold the larger stream further down.
    alignas(4) static u8 data[orvane_test::Lz77LiteralsSize(0x800)];
    // A result of 0 means the stream was not written, and going on would decompress stale or empty
    // data.
    ASSERT_NE(orvane_test::WriteLz77Literals(colours, sizeof(colours), data, sizeof(data)), 0u);
    LoadCompressedPalette((const u32 *)data, 0x100, sizeof(colours));
    for (int i = 0; i < 16; i++)
    {
        EXPECT_EQ(gPlttBufferUnfaded[0x100 + i], colours[i]);
        EXPECT_EQ(gPlttBufferFaded[0x100 + i], colours[i]);
    }

    // A stream that claims more than the buffer holds fills only the buffer.
    std::vector<u8> big(0x800, 0x5A);
    ASSERT_NE(orvane_test::WriteLz77Literals(big.data(), (u32)big.size(), data, sizeof(data)), 0u);
    LoadCompressedPalette((const u32 *)data, 0, PLTT_SIZE);
    // Each colour is made of two 0x5A bytes, so the last entry shows that the stream filled the
    // buffer right up to its end.
    EXPECT_EQ(gPlttBufferUnfaded[511], 0x5A5A);
}

TEST_F(Palette, ReadPlttIntoBuffersTakesPaletteMemory)
{
    // Every entry gets its own index as its colour. Entry 300 is 0x012C, stored as 0x2C then 0x01,
    // so a reader that dropped or swapped a byte would fail. The values also differ from the
    // pattern in the buffers.
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
    {
        gPcPltt[2 * i] = (u8)i;
        gPcPltt[2 * i + 1] = (u8)(i >> 8);
    }
    ReadPlttIntoBuffers();
    EXPECT_EQ(gPlttBufferUnfaded[300], 300);
    EXPECT_EQ(gPlttBufferFaded[511], 511);
}

// --- Blend primitive ---

TEST_F(Palette, BlendMovesEachChannelACoefficientOfSixteenthsTowardTheColour)
{
    // Each channel moves by (to - from) * coeff / 16, rounded down. From 31 to 0 at coefficient 1
    // the step is -31/16, which rounds to -2 and gives 29. From 0 to 31 at 8 it is 15.5, which
    // rounds to 15.
    struct Case
    {
        u16 from, to;
        u8 coeff;
        u16 result;
    } cases[] = {
        {RGB(10, 20, 30), RGB(0, 0, 0), 0, RGB(10, 20, 30)},
        {RGB(10, 20, 30), RGB(31, 0, 5), 16, RGB(31, 0, 5)},
        {RGB(0, 31, 16), RGB(31, 0, 16), 8, RGB(15, 15, 16)},
        // The step rounds toward minus infinity.
        {RGB(31, 1, 0), RGB(0, 0, 1), 1, RGB(29, 0, 0)},
        {RGB(31, 31, 31), RGB(0, 0, 0), 15, RGB(1, 1, 1)},
        // Bit 15 of the loaded colour is not shown.
        {0x8000 | RGB(4, 4, 4), RGB(4, 4, 4), 3, RGB(4, 4, 4)},
    };
    for (const Case &c : cases)
    {
        // The blend reads the unfaded entry and writes the faded one, so the source must be set
        // for each case, while the result of the previous case has no influence.
        gPlttBufferUnfaded[40] = c.from;
        BlendPalette(40, 1, c.coeff, c.to);
        EXPECT_EQ(gPlttBufferFaded[40], c.result) << std::hex << c.from << " " << c.to << " " << (int)c.coeff;
    }
    // Only the given entries change.
    BlendPalette(41, 2, 16, RGB_WHITE);
    // Entry 40 still holds the result of the last case in the table. The blend covered entries 41
    // and 42, so 43 keeps its pattern.
    EXPECT_EQ(gPlttBufferFaded[40], RGB(4, 4, 4));
    EXPECT_EQ(gPlttBufferFaded[42], RGB_WHITE);
    EXPECT_EQ(gPlttBufferFaded[43], Pattern(43));
}

// --- Fades step by step ---

// Steps a fade as a screen does: one update per frame, each followed by the
// vertical-blank transfer.
struct FadeRun
{
    // Entry i belongs to update i + 1, because the update inside the start is entered first.
    std::vector<u8> results;   // of the updates that were not refused
    int firstAllAt = 0;        // update after which every colour equals the target
    int doneAt = 0;            // update that answered 0
};

// Update 1 is the one the start ran.
FadeRun StepFade(u16 target, int maxUpdates = 80)
{
    FadeRun run;
    for (int n = 1; n <= maxUpdates; n++)
    {
        if (n > 1)
        {
            u8 result = UpdatePaletteFade();
            // The transfer at the end of each round clears the pending copy, so an update that
            // still reports loading here means the two have fallen out of step.
            EXPECT_NE(result, PALETTE_FADE_STATUS_LOADING) << "update " << n;
            run.results.push_back(result);
            if (result == PALETTE_FADE_STATUS_DONE)
            {
                run.doneAt = n;
                break;
            }
        }
        else
        {
            run.results.push_back(PALETTE_FADE_STATUS_ACTIVE);   // the update inside the start
        }
        // Looks at the faded buffer before the transfer, so the number names the update that
        // produced the colours, not the frame that shows them.
        if (run.firstAllAt == 0 && AllFaded(target))
            run.firstAllAt = n;
        TransferPlttBuffer();
    }
    return run;
}

struct NormalFadeCase
{
    const char *name;
    // A positive delay inserts waiting updates. A negative one enlarges the step instead: the
    // normal step is 2, and -2 makes it 4.
    s8 delay;
    u8 startY, targetY;   // a target of 0 ends on the loaded colours
    u16 color;
    // One step takes two updates, a background half and a sprite half. From 0 to 16 by 2 there are
    // 9 levels, so 18 updates, and the fade answers done 5 updates later, at 23. By 4 there are 5
    // levels, giving 10 and 15.
    int firstAllAt, doneAt;   // update numbers; the first runs inside the start
    std::vector<u8> firstResults;
};

// The two bases are named separately because Palette already derives from testing::Test, and
// testing::TestWithParam would bring in a second copy of it.
class NormalFade : public Palette, public testing::WithParamInterface<NormalFadeCase>
{
};

TEST_P(NormalFade, ReachesTheTargetAndEndsOnTheUpdatesItShould)
{
    const NormalFadeCase &c = GetParam();
    ASSERT_TRUE(BeginNormalPaletteFade(PALETTES_ALL, c.delay, c.startY, c.targetY, c.color));
    bool toColor = c.targetY == 16;
    // A fade back to the loaded colours has no single target. 0xFFFF is passed as a value the
    // whole buffer never takes on, so firstAllAt stays 0 and is not checked.
    FadeRun run = StepFade(toColor ? c.color : 0xFFFF);
    if (toColor)
    {
        EXPECT_EQ(run.firstAllAt, c.firstAllAt);
    }
    else
    {
        for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
            ASSERT_EQ(gPlttBufferFaded[i], Pattern(i)) << i;
    }
    EXPECT_EQ(run.doneAt, c.doneAt);
    for (size_t i = 0; i < c.firstResults.size(); i++)
        EXPECT_EQ(run.results[i], c.firstResults[i]) << "update " << i + 1;
    EXPECT_FALSE(gPaletteFade.active);
}

// With a delay of 2 the eight levels after the first each wait two updates, which adds 16 to both
// numbers. The huge step runs through levels 0, 15 and 16, so it needs 6 updates and ends at 11.
const NormalFadeCase kNormalFadeCases[] = {
    {"OutToBlack", 0, 0, 16, RGB_BLACK, 18, 23, {1, 1, 1}},
    {"OutToWhiteStepFour", -2, 0, 16, RGB_WHITE, 10, 15, {1, 1, 1}},
    // A delay of 2 waits two updates before each background half.
    {"Delayed", 2, 0, 16, RGB(31, 0, 0), 18 + 2 * 8, 23 + 2 * 8, {1, 1, 2, 2, 1, 1, 2, 2}},
    {"StartEqualsTarget", 0, 16, 16, RGB(0, 0, 31), 2, 7, {1, 1, 1, 1, 1, 1, 0}},
    {"InFromBlack", 0, 16, 0, RGB_BLACK, 0, 23, {1, 1}},
    // A step too large for the controller is kept at its largest, 15.
    {"HugeStepStillEnds", -100, 0, 16, RGB_BLACK, 6, 11, {1, 1, 1, 1}},
};

// The case name becomes part of the test name, so it must be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Palette, NormalFade, testing::ValuesIn(kNormalFadeCases),
                         [](const testing::TestParamInfo<NormalFadeCase> &info) { return std::string(info.param.name); });

TEST_F(Palette, TheFirstStepOfANormalFadeShowsAtOnce)
{
    // Set before the start to show that the start copies its first step to palette memory
    // regardless of the flag, and leaves the flag as it found it.
    gPaletteFade.bufferTransferDisabled = 1;
    BeginNormalPaletteFade(0x00000001, 0, 8, 16, RGB_WHITE);
    EXPECT_EQ(gPaletteFade.bufferTransferDisabled, 1);
    // At coefficient 8, red and green go from 0 to 31 * 8 / 16, rounded down to 15, while blue is
    // already at 31.
    EXPECT_EQ(PlttColor(0), RGB(15, 15, 31));   // halfway from (0, 0, 31) to white
    EXPECT_EQ(PlttColor(16), Pattern(16));      // palette 1 is not selected
    // With the transfer disabled the vertical blank copies nothing.
    UpdatePaletteFade();
    // This marker differs from what palette memory holds, so a copy that ignored the flag would
    // show up in the last check.
    gPlttBufferFaded[0] = 0x1111;
    TransferPlttBuffer();
    EXPECT_EQ(PlttColor(0), RGB(15, 15, 31));
}

TEST_F(Palette, NothingAdvancesWhileTheLastStepWaitsForItsTransfer)
{
    ASSERT_TRUE(BeginNormalPaletteFade(PALETTES_ALL, 3, 0, 16, RGB_BLACK));
    EXPECT_EQ(UpdatePaletteFade(), PALETTE_FADE_STATUS_ACTIVE);   // the sprite half
    // A copy of the whole controller, so the byte comparison below also catches a delay counter or
    // level that moved during a refused update.
    PaletteFadeControl before = gPaletteFade;
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(UpdatePaletteFade(), PALETTE_FADE_STATUS_LOADING);
    EXPECT_EQ(memcmp(&before, &gPaletteFade, sizeof(before)), 0);
    TransferPlttBuffer();
    // After the transfer the fade goes on where it stopped, with the first waiting update of the
    // delay of 3.
    EXPECT_EQ(UpdatePaletteFade(), PALETTE_FADE_STATUS_DELAY);
}

TEST_F(Palette, ANormalFadeIsRefusedWhileOneRuns)
{
    ASSERT_TRUE(BeginNormalPaletteFade(PALETTES_BG, 0, 0, 16, RGB_BLACK));
    PaletteFadeControl before = gPaletteFade;
    // Every argument differs from the running fade's, so a refused start that still stored one of
    // them would break the byte comparison.
    EXPECT_FALSE(BeginNormalPaletteFade(PALETTES_ALL, 5, 3, 9, RGB_WHITE));
    EXPECT_EQ(memcmp(&before, &gPaletteFade, sizeof(before)), 0);
}

TEST_F(Palette, BeginPlttFadeStartsFromPaletteMemory)
{
    // The buffers still hold the pattern, so a black unfaded entry after the start can only have
    // come from palette memory.
    memset(gPcPltt, 0, sizeof(gPcPltt));
    ASSERT_TRUE(BeginPlttFade(PALETTES_ALL, 0, 0, 16, RGB_WHITE));
    EXPECT_EQ(gPlttBufferUnfaded[100], 0);
    FadeRun run = StepFade(RGB_WHITE);
    // Same count as a normal fade with step 2, since just the starting colours differ.
    EXPECT_EQ(run.firstAllAt, 18);
}

struct FastFadeCase
{
    const char *name;
    u8 submode;
    u16 finalFill;    // every colour at the end of an out-fade
    bool toUnfaded;   // an in-fade ends on the loaded colours
};

class FastFade : public Palette, public testing::WithParamInterface<FastFadeCase>
{
};

TEST_P(FastFade, EndsOnExactColoursInNormalMode)
{
    const FastFadeCase &c = GetParam();
    // In-fades must begin from their own fill, so junk is put in the faded buffer to show that
    // none of it survives. Out-fades begin from the pattern and must not be disturbed.
    if (c.toUnfaded)
        for (u16 &colour : gPlttBufferFaded)
            colour = 0x1234;   // overwritten by the start
    BeginFastPaletteFade(c.submode);
    EXPECT_EQ(gPaletteFade.mode, FAST_FADE);
    // Every call steps: no normal fade left palettes selected.
    int updates = 1;
    // Records the update at which the mode returns to normal. The fade is still active then, so
    // this comes earlier than the end of the loop.
    int endAt = 0;
    while (gPaletteFade.active && updates < 100)
    {
        UpdatePaletteFade();
        updates++;
        if (endAt == 0 && gPaletteFade.mode == NORMAL_FADE)
            endAt = updates;
        if (updates == 2 && !c.toUnfaded)
        {
            // One double step moves each channel by 2.
            u16 c0 = Pattern(0);
            u16 expected = c.submode == FAST_FADE_OUT_TO_BLACK
                               ? RGB(0, 0, GET_B(c0) - 2)
                               : RGB(GET_R(c0) + 2, GET_G(c0) + 2, 31);
            EXPECT_EQ(gPlttBufferFaded[0], expected);
        }
    }
    // Channels span 31 and move by 2, so 16 double steps are needed, each made of two updates: 32
    // in all.
    EXPECT_EQ(endAt, 32);
    EXPECT_EQ(updates, 37);   // four more calls hold the colours, the fifth ends
    EXPECT_EQ(gPaletteFade.mode, NORMAL_FADE);
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        ASSERT_EQ(gPlttBufferFaded[i], c.toUnfaded ? Pattern(i) : c.finalFill) << i;
}

const FastFadeCase kFastFadeCases[] = {
    {"OutToBlack", FAST_FADE_OUT_TO_BLACK, 0x0000, false},
    {"OutToWhite", FAST_FADE_OUT_TO_WHITE, 0xFFFF, false},   // bit 15 set as well
    {"InFromBlack", FAST_FADE_IN_FROM_BLACK, 0, true},
    {"InFromWhite", FAST_FADE_IN_FROM_WHITE, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Palette, FastFade, testing::ValuesIn(kFastFadeCases),
                         [](const testing::TestParamInfo<FastFadeCase> &info) { return std::string(info.param.name); });

TEST_F(Palette, AFastFadeInStartsFromItsFillAndNeverPassesTheLoadedColours)
{
    BeginFastPaletteFade(FAST_FADE_IN_FROM_WHITE);
    // The start filled with white and took the first half step.
    EXPECT_EQ(gPlttBufferFaded[300], RGB_WHITE);
    // Entry 0 lies in the half already stepped. Red and green drop from 31 to 29, while blue stays
    // because its loaded value is 31. Entry 300 is in the sprite half, which has not moved yet.
    EXPECT_EQ(gPlttBufferFaded[0], RGB(29, 29, 31));
    // Stops partway, when low channels are still falling and high ones have arrived. Stepping by 2
    // could carry a channel below its loaded value if the fade did not hold it there.
    for (int i = 0; i < 20; i++)
        UpdatePaletteFade();
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
    {
        u16 shown = gPlttBufferFaded[i], loaded = Pattern(i);
        ASSERT_GE(GET_R(shown), GET_R(loaded)) << i;
        ASSERT_GE(GET_G(shown), GET_G(loaded)) << i;
        ASSERT_GE(GET_B(shown), GET_B(loaded)) << i;
    }
}

struct HardwareFadeCase
{
    const char *name;
    u8 delay, y, targetY, reset;
    std::vector<u16> brightness;   // at successive transfers
    u16 lastBlendCnt;
};

class HardwareFade : public Palette, public testing::WithParamInterface<HardwareFadeCase>
{
};

TEST_P(HardwareFade, WritesOneBrightnessPerTransferAndEndsAtTheTransferAfterTheTarget)
{
    const HardwareFadeCase &c = GetParam();
    // A colour no fade here uses, set to show that starting a hardware fade does not overwrite the
    // stored blend colour.
    gPaletteFade.blendColor = RGB(1, 2, 3);
    BeginHardwarePaletteFade(0xBF, c.delay, c.y, c.targetY, c.reset);
    EXPECT_EQ(gPaletteFade.blendColor, RGB(1, 2, 3));
    std::vector<u16> written;
    for (int frame = 0; frame < 100 && gPaletteFade.active; frame++)
    {
        // The start has already run the first update, so frame 0 goes straight to its transfer.
        if (frame > 0)
            UpdatePaletteFade();
        u16 before = GetGpuReg(REG_OFFSET_BLDY);
        // The marker tells a transfer that wrote the brightness from one that did not, even when
        // the value written equals the previous one. If it is still there afterwards, the old
        // value is put back.
        SetGpuReg(REG_OFFSET_BLDY, 0xEEEE);
        TransferPlttBuffer();
        if (GetGpuReg(REG_OFFSET_BLDY) != 0xEEEE)
            written.push_back(GetGpuReg(REG_OFFSET_BLDY));
        else
            SetGpuReg(REG_OFFSET_BLDY, before);
    }
    EXPECT_EQ(written, c.brightness);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), c.lastBlendCnt);
    EXPECT_FALSE(gPaletteFade.active);
    EXPECT_EQ(gPaletteFade.mode, NORMAL_FADE);
    // Once a hardware fade has ended, an update must go through the normal path and report that
    // nothing is running.
    EXPECT_EQ(UpdatePaletteFade(), PALETTE_FADE_STATUS_DONE);
}

// Both ends are included and the direction follows from the arguments: Counting(16, 4) gives 13
// values going down, and Counting(1, 3, 2) gives 1, 1, 2, 2, 3, 3.
std::vector<u16> Counting(int from, int to, int stride = 1)
{
    std::vector<u16> v;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        for (int k = 0; k < stride; k++)
            v.push_back((u16)i);
    return v;
}

std::vector<u16> Then(std::vector<u16> v, std::vector<u16> more)
{
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// The value appended to each list is the extra transfer that ends the fade. It repeats the target,
// or writes 0 when a reset was asked for, which also clears the blend control.
const HardwareFadeCase kHardwareFadeCases[] = {
    {"Up", 0, 0, 16, 0, Then(Counting(0, 16), {16}), 0xBF},
    {"UpWithReset", 0, 0, 16, 1, Then(Counting(0, 16), {0}), 0},
    {"Down", 0, 16, 4, 0, Then(Counting(16, 4), {4}), 0xBF},
    // The delay holds each later brightness for delay + 1 transfers.
    {"Delayed", 1, 0, 3, 0, Then(Then({0}, Counting(1, 3, 2)), {3}), 0xBF},
};

INSTANTIATE_TEST_SUITE_P(Palette, HardwareFade, testing::ValuesIn(kHardwareFadeCases),
                         [](const testing::TestParamInfo<HardwareFadeCase> &info) { return std::string(info.param.name); });

TEST_F(Palette, ResettingTheControllerKeepsItsMode)
{
    // The level, delay and reset arguments are all nonzero so that the checks below can see them
    // cleared. The step goes back to its default of 2.
    BeginHardwarePaletteFade(0xFF, 3, 2, 9, 1);
    ResetPaletteFadeControl();
    EXPECT_EQ(gPaletteFade.mode, HARDWARE_FADE);
    EXPECT_FALSE(gPaletteFade.active);
    EXPECT_EQ(gPaletteFade.multipurpose1, 0u);
    EXPECT_EQ(gPaletteFade.deltaY, 2);
    EXPECT_EQ(gPaletteFade.y, 0);
}

// --- On screen ---

enum FadeKind
{
    KIND_NORMAL,
    KIND_FAST,
    KIND_HARDWARE,
};

struct SceneFadeCase
{
    const char *name;
    FadeKind kind;
    s8 delay;
    u8 submode;
    u16 target;
    // The two differ when the background half arrives an update before the sprite half. The fast
    // fade to white has them equal, because 0xFFFF with bit 15 set appears in both halves at once,
    // with the final fill.
    int bgAt, allAt;   // first frame showing the target in palette 0, and in all 512 colours
    // Frame 0 holds the first update, so this is one less than the update number: done at update
    // 23 means frame 22.
    int doneFrame;     // the frame whose update answered 0
};

// The scene callback takes no arguments, so the case and the results pass through these two
// globals.
const SceneFadeCase *sSceneFade;
std::vector<u8> sSceneResults;

void VBlankCB_Fade()
{
    TransferPlttBuffer();
}

// The first call sets up the scene and starts the fade, and returns without an update because the
// start ran one itself. Each later call runs one update and keeps its answer.
void CB2_FadeScene()
{
    if (gMain.state == 0)
    {
        gMain.state++;
        SetVBlankCallback(VBlankCB_Fade);
        ResetPaletteFade();
        for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
            gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = Pattern(i);
        // With no layer enabled the screen shows the backdrop alone, which lets the test compare a
        // pixel with colour 0.
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        sSceneResults.clear();
        switch (sSceneFade->kind)
        {
        case KIND_NORMAL:
            BeginNormalPaletteFade(PALETTES_ALL, sSceneFade->delay, 0, 16, sSceneFade->target);
            break;
        case KIND_FAST:
            BeginFastPaletteFade(sSceneFade->submode);
            break;
        case KIND_HARDWARE:
            BeginHardwarePaletteFade(0xFF, 0, 0, 16, 0);
            break;
        }
        return;
    }
    sSceneResults.push_back(UpdatePaletteFade());
}

// Does not build on Palette, since the scene loads the pattern and resets the fade in its own
// first frame.
class FadeOnScreen : public testing::TestWithParam<SceneFadeCase>
{
};

// Keeps a pointer to the case, not a copy, so the case must live as long as the scene runs.
std::vector<orvane_test::SceneFrame> RunFadeScene(const SceneFadeCase &c, int frames)
{
    sSceneFade = &c;
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_FadeScene, frames);
    EXPECT_EQ(shown.size(), (size_t)frames);
    return shown;
}

TEST_P(FadeOnScreen, ThePresentedColoursReachTheTargetOnTheirFrame)
{
    const SceneFadeCase &c = GetParam();
    std::vector<orvane_test::SceneFrame> shown = RunFadeScene(c, 45);
    // Stops the test if frames are lacking, as the loop below indexes all 45.
    ASSERT_EQ(shown.size(), 45u);
    auto allTarget = [&](const orvane_test::SceneFrame &f) {
        for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
            if (f.Color(i) != c.target)
                return false;
        return true;
    };
    for (int n = 0; n < 45; n++)
    {
        bool bgTarget = true;
        for (int i = 0; i < 256; i++)
            bgTarget = bgTarget && shown[n].Color(i) == c.target;
        // Comparing for equality on every frame checks both that the target does not appear early
        // and that it stays once reached.
        EXPECT_EQ(bgTarget, n >= c.bgAt) << "frame " << n;
        EXPECT_EQ(allTarget(shown[n]), n >= c.allAt) << "frame " << n;
        // The backdrop the renderer shows is colour 0.
        EXPECT_EQ(shown[n].Pixel(120, 80), PcColorToPixel(shown[n].Color(0))) << "frame " << n;
    }
    // sSceneResults[k] is the update of frame k + 1.
    int doneFrame = 0;
    // Stops at the first done answer, since updates go on after the fade and keep adding results.
    for (size_t k = 0; k < sSceneResults.size() && doneFrame == 0; k++)
        if (sSceneResults[k] == PALETTE_FADE_STATUS_DONE)
            doneFrame = (int)k + 1;
    EXPECT_EQ(doneFrame, c.doneFrame);
}

// A normal fade's first update runs and shows in frame 0; the update of
// frame n shows in frame n. A fast fade's first update runs in frame 0 and
// shows in frame 1; so does every later one a frame after it ran.
const SceneFadeCase kSceneFadeCases[] = {
    {"NormalToBlack", KIND_NORMAL, 0, 0, RGB_BLACK, 17, 18, 22},
    {"NormalToWhiteStepFour", KIND_NORMAL, -2, 0, RGB_WHITE, 9, 10, 14},
    // The background half of a fast fade out to black reaches black one
    // update before the sprite half.
    {"FastOutToBlack", KIND_FAST, 0, FAST_FADE_OUT_TO_BLACK, 0x0000, 31, 32, 36},
    {"FastOutToWhite", KIND_FAST, 0, FAST_FADE_OUT_TO_WHITE, 0xFFFF, 32, 32, 36},
};

INSTANTIATE_TEST_SUITE_P(Palette, FadeOnScreen, testing::ValuesIn(kSceneFadeCases),
                         [](const testing::TestParamInfo<SceneFadeCase> &info) { return std::string(info.param.name); });

TEST(HardwareFadeOnScreen, TheBrightnessRegisterStepsOncePerFrame)
{
    // Only the kind matters for this scene. The other fields are filler and are not checked.
    static const SceneFadeCase c = {"Hardware", KIND_HARDWARE, 0, 0, 0, 0, 0, 0};
    std::vector<orvane_test::SceneFrame> shown = RunFadeScene(c, 22);
    ASSERT_EQ(shown.size(), 22u);
    // The transfer of frame n's vertical blank sets what frame n + 1 shows.
    EXPECT_EQ(shown[0].Reg(REG_OFFSET_BLDCNT), 0);
    for (int n = 1; n <= 17; n++)
    {
        EXPECT_EQ(shown[n].Reg(REG_OFFSET_BLDY), n - 1) << "frame " << n;
        EXPECT_EQ(shown[n].Reg(REG_OFFSET_BLDCNT), 0xFF) << "frame " << n;
    }
    // Frames 1 to 17 show levels 0 to 16. The closing transfer writes 16 once more, and frame 18
    // shows it.
    EXPECT_EQ(shown[18].Reg(REG_OFFSET_BLDY), 16);
    EXPECT_EQ(shown[21].Reg(REG_OFFSET_BLDY), 16);   // the fade has ended there
    EXPECT_FALSE(gPaletteFade.active);
}

// --- Palette-animation slots ---

// Three frames of two colours.
const u16 sAnimColours[6] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0)};
PaletteStructTemplate sAnimTemplate;

class PaletteAnimation : public Palette
{
protected:
    // Puts a fresh two-colour, three-frame animation in slot 5, whatever state an earlier run left
    // the slot in. Entry 0x34 is the fifth colour of palette 3, so a copy is reported as bit 3 of
    // the changed mask.
    void Start(u8 state, u8 time1, u8 time2, u8 fadedOnly)
    {
        sAnimTemplate = PaletteStructTemplate{};
        sAnimTemplate.id = 0x4242;
        sAnimTemplate.src = PcAddrOf(sAnimColours);
        sAnimTemplate.pst_field_8_0 = fadedOnly;
        sAnimTemplate.size = 2;
        sAnimTemplate.time1 = time1;
        sAnimTemplate.srcCount = 3;
        sAnimTemplate.state = state;
        sAnimTemplate.time2 = time2;
        PaletteStruct &slot = sPaletteStructs[5];
        slot.template_ = &sAnimTemplate;
        slot.active = 1;
        slot.baseDestOffset = 0x34;   // palette 3
        slot.destOffset = 0x34;
        slot.srcIndex = 0;
        slot.countdown1 = 0;
        // The loop countdown lives in the slot, not in the template, so it has to be loaded by
        // hand when the slot is filled directly.
        slot.countdown2 = time2;
    }
    u32 Run(u8 fadedOnly)
    {
        // Cleared for each run, so the mask returned tells what this run alone changed.
        u32 changed = 0;
        PaletteStruct_Run(fadedOnly, &changed);
        return changed;
    }
};

TEST_F(PaletteAnimation, FramesAreCopiedEveryTime1PlusOneRuns)
{
    // With time1 at 1 a frame is copied on runs 1, 3 and 5, and the runs between report no change.
    // The first colours of the three frames are reds 1, 3 and 5.
    Start(1, 1, 0, 0);
    struct Step
    {
        u32 changed;
        u16 first;   // colour 0x34 after the run
    } steps[] = {
        {1u << 3, RGB(1, 0, 0)},
        {0, RGB(1, 0, 0)},
        {1u << 3, RGB(3, 0, 0)},
        {0, RGB(3, 0, 0)},
        {1u << 3, RGB(5, 0, 0)},
    };
    for (size_t i = 0; i < ARRAY_COUNT(steps); i++)
    {
        EXPECT_EQ(Run(0), steps[i].changed) << i;
        EXPECT_EQ(gPlttBufferUnfaded[0x34], steps[i].first) << i;
        EXPECT_EQ(gPlttBufferFaded[0x34], steps[i].first) << i;
    }
    EXPECT_EQ(gPlttBufferFaded[0x35], RGB(6, 0, 0));
    // The size of 2 counts colours, so the entry after the frame is left alone.
    EXPECT_EQ(gPlttBufferFaded[0x36], Pattern(0x36));
    // Slots of the other kind are not visited.
    EXPECT_EQ(Run(1), 0u);
}

TEST_F(PaletteAnimation, FadedOnlyTemplatesLeaveTheLoadedColours)
{
    Start(0, 0, 0, 1);
    EXPECT_EQ(Run(1), 1u << 3);
    EXPECT_EQ(gPlttBufferFaded[0x34], RGB(1, 0, 0));
    EXPECT_EQ(gPlttBufferUnfaded[0x34], Pattern(0x34));
}

TEST_F(PaletteAnimation, ARunningNormalFadeIsReappliedToTheNewColours)
{
    Start(0, 0, 0, 0);
    // Selects palette 3 and starts at the full level of 16, so the new red must come out as plain
    // white in the faded buffer while the unfaded buffer keeps the red itself.
    BeginNormalPaletteFade(1u << 3, 0, 16, 16, RGB_WHITE);
    Run(0);
    EXPECT_EQ(gPlttBufferUnfaded[0x34], RGB(1, 0, 0));
    EXPECT_EQ(gPlttBufferFaded[0x34], RGB_WHITE);
}

TEST_F(PaletteAnimation, TheEndLoopsOrEmptiesTheSlotByState)
{
    for (u8 state : {0, 1, 2})
    {
        // States 1 and 2 empty the slot at the end of the pass, so it is filled again for each
        // state.
        Start(state, 0, 0, 0);
        Run(0);
        Run(0);
        Run(0);   // the last frame; the slot wrapped to frame 0
        EXPECT_EQ(gPlttBufferFaded[0x34], RGB(5, 0, 0)) << (int)state;
        // Three runs wrap the index back to 0, so the end is set up by hand: an index equal to the
        // frame count takes the branch that depends on the state.
        sPaletteStructs[5].srcIndex = 3;   // as a slot that reached its end
        Run(0);
        if (state == 0)
        {
            EXPECT_TRUE(sPaletteStructs[5].active);
            EXPECT_EQ(gPlttBufferFaded[0x34], RGB(1, 0, 0));
        }
        else
        {
            EXPECT_FALSE(sPaletteStructs[5].active) << (int)state;
            // An emptied slot points at the dummy template, not at null, so its template can still
            // be read.
            EXPECT_EQ(sPaletteStructs[5].template_, &sDummyPaletteStructTemplate[0]);
        }
    }
    // A loop count holds the slot at its end that many runs.
    Start(1, 0, 2, 0);
    sPaletteStructs[5].srcIndex = 3;
    // A marker that is no animation colour, so a frame copied during the hold would be noticed.
    gPlttBufferFaded[0x34] = 0x7777;
    EXPECT_EQ(Run(0), 0u);
    EXPECT_EQ(Run(0), 0u);
    EXPECT_TRUE(sPaletteStructs[5].active);
    EXPECT_EQ(sPaletteStructs[5].countdown2, 0);
    EXPECT_EQ(gPlttBufferFaded[0x34], 0x7777);
    // The two runs above took the countdown from 2 to 0. The third finds it at 0 and empties the
    // slot.
    Run(0);
    EXPECT_FALSE(sPaletteStructs[5].active);

    // A template without frames never shows one.
    Start(0, 0, 0, 0);
    // Must follow Start, which sets the count to 3 again.
    sAnimTemplate.srcCount = 0;
    gPlttBufferFaded[0x34] = 0x7777;
    EXPECT_EQ(Run(0), 0u);
    EXPECT_EQ(gPlttBufferFaded[0x34], 0x7777);
}

TEST_F(PaletteAnimation, SlotsAreFoundByTheirTemplatesId)
{
    Start(0, 0, 0, 0);
    EXPECT_EQ(PaletteStruct_GetPalNum(0x4242), 5);
    // The slot count serves as the answer for an id that is not found, so callers must compare
    // against it before using the result as an index.
    EXPECT_EQ(PaletteStruct_GetPalNum(0x4243), NUM_PALETTE_STRUCTS);
    PaletteStruct_SetUnusedFlag(0x4242);
    EXPECT_EQ(sPaletteStructs[5].flag, 1u);
    PaletteStruct_ClearUnusedFlag(0x4242);
    EXPECT_EQ(sPaletteStructs[5].flag, 0u);
    PaletteStruct_ResetById(0x4242);
    EXPECT_FALSE(sPaletteStructs[5].active);
    // After the reset the slot no longer refers to the template with this id, so the search comes
    // up empty.
    EXPECT_EQ(PaletteStruct_GetPalNum(0x4242), NUM_PALETTE_STRUCTS);
    // Also checks that a full palette reset leaves every slot on the dummy template, not just the
    // one used here.
    ResetPaletteFade();
    for (const PaletteStruct &slot : sPaletteStructs)
        EXPECT_EQ(slot.template_, &sDummyPaletteStructTemplate[0]);
}

}   // namespace
