// Colour operations around the fades: mask operations on the shown
// colours, tints of colour arrays, the gradual blend task, the flash and
// pulse animators and the tilemap rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/task.h"

namespace {

// The multipliers are odd, so 32 consecutive indices give 32 different colours before the sequence
// repeats. An index divisible by 32 is black, which the check of colour 320 further down counts
// on.
u16 Pattern(int i)
{
    return RGB((i * 5) % 32, (i * 3) % 32, (i * 7) % 32);
}

class PaletteUtil : public testing::Test
{
protected:
    // Tests that loop over cases call this again by hand: gtest runs it once per test, and each
    // case needs fresh buffers.
    void SetUp() override
    {
        ResetTasks();
        ResetPaletteFade();
        for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        {
            gPlttBufferUnfaded[i] = Pattern(i);
            // 0x0421 flips the lowest bit of red, green and blue: colour 1 is loaded as (5, 3, 7)
            // and shown as (4, 2, 6).
            gPlttBufferFaded[i] = (u16)(Pattern(i) ^ 0x0421);   // shown differs from loaded
        }
    }
    // Whether palette p of the faded buffer still holds what SetUp left.
    static bool Untouched(int p)
    {
        for (int i = 16 * p; i < 16 * p + 16; i++)
            if (gPlttBufferFaded[i] != (u16)(Pattern(i) ^ 0x0421))
                return false;
        return true;
    }
};

// --- Mask operations ---

TEST_F(PaletteUtil, MaskOperationsTouchOnlyTheSelectedPalettes)
{
    struct Case
    {
        const char *name;
        void (*op)(u32 mask);
        // The lambdas capture nothing, so they convert to plain function pointers. For that the
        // return type has to be exactly u16, which is why computed results are cast.
        u16 (*expected)(int index);   // a selected colour afterwards
    } cases[] = {
        {"Blend", [](u32 m) { BlendPalettes(m, 16, RGB(1, 2, 3)); }, [](int) { return RGB(1, 2, 3); }},
        {"Invert", [](u32 m) { InvertPlttBuffer(m); }, [](int i) { return (u16) ~(Pattern(i) ^ 0x0421); }},
        {"Unfade", [](u32 m) { UnfadePlttBuffer(m); }, [](int i) { return Pattern(i); }},
        {"TintByZero", [](u32 m) { TintPlttBuffer(m, 0, 0, 0); }, [](int i) { return (u16)(Pattern(i) ^ 0x0421); }},
    };
    // The mask takes palettes from both halves of the buffer and includes bit 31, the last one, so
    // the constants are unsigned.
    const u32 mask = (1u << 1) | (1u << 17) | (1u << 31);
    for (const Case &c : cases)
    {
        SetUp();
        c.op(mask);
        for (int p = 0; p < 32; p++)
        {
            if (mask & (1u << p))
            {
                for (int i = 16 * p; i < 16 * p + 16; i++)
                    ASSERT_EQ(gPlttBufferFaded[i], c.expected(i)) << c.name << " colour " << i;
            }
            else
            {
                EXPECT_TRUE(Untouched(p)) << c.name << " palette " << p;
            }
        }
    }
}

TEST_F(PaletteUtil, BlendingUnfadedResetsEveryColourFirst)
{
    // An empty mask selects nothing to blend, yet the whole shown buffer must become the loaded
    // one. SetUp made all colours differ, so the copy is visible.
    BlendPalettesUnfaded(0, 16, RGB_WHITE);
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        ASSERT_EQ(gPlttBufferFaded[i], Pattern(i)) << i;
    // Bit 20 covers colours 320 to 335. Colour 320 is loaded black, and 31 x 8 / 16 = 15.5 is cut
    // to 15.
    BlendPalettesUnfaded(1u << 20, 8, RGB_WHITE);
    EXPECT_EQ(gPlttBufferFaded[0], Pattern(0));
    EXPECT_EQ(gPlttBufferFaded[320], RGB(15, 15, 15));   // (0, 0, 0) halfway to white
}

TEST_F(PaletteUtil, TintsWrapEachChannelAndKeepBit15)
{
    // Sums are taken modulo 32 per channel, with no carry into the neighbour: 30 + 5 = 35 gives 3,
    // 1 - 3 gives 30, 31 + 1 gives 0, and adding -32 or 64 changes nothing.
    struct Case
    {
        u16 shown;
        s8 r, g, b;
        u16 result;
    } cases[] = {
        {RGB(30, 0, 0), 5, 0, 0, RGB(3, 0, 0)},
        {RGB(10, 1, 31), 0, -3, 1, RGB(10, 30, 0)},
        {(u16)(0x8000 | RGB(1, 1, 1)), 1, 2, 3, (u16)(0x8000 | RGB(2, 3, 4))},
        {RGB(0, 0, 0), -32, 64, -1, RGB(0, 0, 31)},
    };
    for (const Case &c : cases)
    {
        gPlttBufferFaded[0] = c.shown;
        TintPlttBuffer(1, c.r, c.g, c.b);
        EXPECT_EQ(gPlttBufferFaded[0], c.result) << std::hex << c.shown;
    }
}

// --- Tints of colour arrays ---

TEST(PaletteTints, GrayToneAndInvertedTintPerColour)
{
    // The table rounds down to a multiple of 4, so the table variant gives 12 where the plain gray
    // is 15 and the two can be told apart.
    for (int i = 0; i < 32; i++)
        sRoundedDownGrayscaleMap[i] = (u8)(i & ~3);
    struct Case
    {
        const char *name;
        u16 in;
        void (*tint)(u16 *colours);
        // The gray is weighted: (10, 20, 5) gives 15, where a plain average would be 11. In the
        // custom tone 256 stands for one: 15 x 128 / 256 = 7.5 is cut to 7, and 31 x 512 / 256 =
        // 62 is held at 31.
        u16 out;
    } cases[] = {
        {"GrayWhite", RGB_WHITE, [](u16 *c) { TintPalette_GrayScale(c, 1); }, RGB_WHITE},
        {"Gray", RGB(10, 20, 5), [](u16 *c) { TintPalette_GrayScale(c, 1); }, RGB(15, 15, 15)},
        {"GrayDropsBit15", (u16)(0x8000 | RGB(10, 20, 5)), [](u16 *c) { TintPalette_GrayScale(c, 1); }, RGB(15, 15, 15)},
        {"GrayByTable", RGB(10, 20, 5), [](u16 *c) { TintPalette_GrayScale2(c, 1); }, RGB(12, 12, 12)},
        {"SepiaWhite", RGB_WHITE, [](u16 *c) { TintPalette_SepiaTone(c, 1); }, RGB(31, 31, 29)},
        {"Sepia", RGB(10, 20, 5), [](u16 *c) { TintPalette_SepiaTone(c, 1); }, RGB(17, 15, 14)},
        {"CustomTone", RGB(10, 20, 5), [](u16 *c) { TintPalette_CustomTone(c, 1, 256, 128, 512); }, RGB(15, 7, 30)},
        {"CustomToneClamps", RGB_WHITE, [](u16 *c) { TintPalette_CustomTone(c, 1, 512, 256, 0); }, RGB(31, 31, 0)},
        // The product keeps its low 16 bits: 2200 x 31 = 68200 -> 2664.
        {"CustomToneCutsTheProduct", RGB_WHITE, [](u16 *c) { TintPalette_CustomTone(c, 1, 2200, 256, 256); },
         RGB(10, 31, 31)},
    };
    for (const Case &c : cases)
    {
        // The tints work in place, so each case gets its own copy of the input, with a guard entry
        // behind it.
        u16 colour[2] = {c.in, 0x1234};
        c.tint(colour);
        EXPECT_EQ(colour[0], c.out) << c.name;
        EXPECT_EQ(colour[1], 0x1234) << c.name;   // only count colours
    }
}

TEST(PaletteTints, InvertedTintMovesTowardTheGrayRoundingDown)
{
    const u16 src[3] = {RGB(31, 0, 10), (u16)(0x8000 | RGB(3, 4, 5)), RGB_WHITE};
    struct Case
    {
        u8 tone;
        // At tone 8 red moves by (10 - 31) x 8 / 16 = -10.5, which is rounded down to -11 and
        // gives 20; rounding toward zero would give 21. Tone 16 leaves the gray itself in all
        // three channels.
        u16 first;
    } cases[] = {
        {0, RGB(31, 0, 10)},
        {8, RGB(20, 5, 10)},   // gray 10: 31 - 10.5 -> 20, 0 + 5, 10
        {16, RGB(10, 10, 10)},
    };
    for (const Case &c : cases)
    {
        u16 dst[4] = {0, 0, 0, 0x5555};
        CopyPaletteInvertedTint(src, dst, 3, c.tone);
        EXPECT_EQ(dst[0], c.first) << (int)c.tone;
        EXPECT_EQ(dst[3], 0x5555);
        // src[1] has bit 15 set, so equality shows that tone 0 carries the bit over. The other
        // tones are not checked for it.
        if (c.tone == 0)
        {
            EXPECT_EQ(dst[1], src[1]);   // a plain copy
        }
    }
}

TEST(PaletteTints, InPlaceBlendFillsAtSixteenAndFloorsBelow)
{
    u16 colours[3] = {RGB(31, 0, 7), RGB(0, 31, 0), 0x7777};
    // Coefficient 4 moves each channel a quarter of the way to the target, and the count of 2
    // leaves the third entry alone.
    BlendPalettesAt(colours, RGB(0, 16, 7), 4, 2);
    EXPECT_EQ(colours[0], RGB(23, 4, 7));   // 31 - 7.75 -> 23
    EXPECT_EQ(colours[1], RGB(0, 27, 1));   // 31 - 3.75 -> 27, 0 + 1.75 -> 1
    EXPECT_EQ(colours[2], 0x7777);
    // At 16 the target is stored whole, bit 15 included, and the count now takes in the third
    // entry.
    BlendPalettesAt(colours, 0x8001, 16, 3);
    EXPECT_EQ(colours[2], 0x8001);
}

// --- Gradual blend ---

// Coefficients shown on successive frames: palette 2 is loaded black and
// blended toward white, so its red channel is 31 x coeff / 16.
std::vector<int> BlendFrames(s8 delay, u8 from, u8 to, u8 id = 0)
{
    // Palette 2 is colours 32 to 47. Its first and last colours are watched, to catch a blend that
    // does not cover the whole palette.
    for (int i = 32; i < 48; i++)
        gPlttBufferUnfaded[i] = RGB_BLACK;
    // Red 2 is no blend of black toward white: the mark of a frame without a blend.
    const u16 noBlend = RGB(2, 0, 0);
    gPlttBufferFaded[32] = gPlttBufferFaded[47] = noBlend;
    std::vector<int> shown;
    u8 taskId = BlendPalettesGradually(1u << 2, delay, from, to, RGB_WHITE, 3, id);
    EXPECT_NE(taskId, TASK_NONE);
    auto record = [&] {
        int coeff = -1;
        // (31 * k) >> 4 gives 0, 1, 3, 5 and so on up to 31, a different red for each k, so the
        // coefficient can be read back exactly. It stays -1 unless both ends of the palette agree.
        for (int k = 0; k <= 16; k++)
            if (GET_R(gPlttBufferFaded[32]) == (31 * k) >> 4 && GET_R(gPlttBufferFaded[47]) == (31 * k) >> 4)
                coeff = k;
        shown.push_back(coeff);
    };
    // Recorded before RunTasks is called, because creating the blend already runs its first step:
    // with delay 0 the starting coefficient is shown at once.
    record();
    // The limit of 60 ends the loop even if the task never finishes. The task goes away in the
    // same run that shows the target, so no -1 follows the last coefficient.
    for (int frame = 0; frame < 60 && IsBlendPalettesGraduallyTaskActive(id); frame++)
    {
        // The mark is put back before each run, so a frame in which the task waits reads as -1 and
        // not as the previous blend.
        gPlttBufferFaded[32] = gPlttBufferFaded[47] = noBlend;
        RunTasks();
        record();
    }
    return shown;
}

TEST_F(PaletteUtil, AGradualBlendShowsEachCoefficientOnItsOwnFrame)
{
    struct Case
    {
        const char *name;
        // A positive delay leaves that many frames idle before each blend. From zero down, a blend
        // comes every frame with a step of 1 - delay: -4 steps by 5, giving 16, 11, 6, and the
        // next value, 1, would pass the target 3 and is set to it.
        s8 delay;
        u8 from, to;
        std::vector<int> shown;   // -1: nothing blended that frame
    } cases[] = {
        {"Up", 0, 0, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"StepFour", -3, 0, 16, {0, 4, 8, 12, 16}},
        {"DownWithAStepThatOvershoots", -4, 16, 3, {16, 11, 6, 3}},
        {"Delayed", 2, 4, 6, {-1, -1, 4, -1, -1, 5, -1, -1, 6}},
        {"StartIsTarget", 0, 9, 9, {9}},
    };
    for (const Case &c : cases)
    {
        SetUp();
        EXPECT_EQ(BlendFrames(c.delay, c.from, c.to), c.shown) << c.name;
        EXPECT_EQ(GetTaskCount(), 0) << c.name;
    }
}

TEST_F(PaletteUtil, GradualBlendTasksAreFoundAndEndedById)
{
    u8 a = BlendPalettesGradually(1, 5, 0, 16, RGB_WHITE, 0, 7);
    u8 b = BlendPalettesGradually(2, 5, 0, 16, RGB_WHITE, 0, 8);
    // These two checks fix the layout of the task's data: the 32-bit mask is read as a word from
    // slot 5, the id from slot 8.
    EXPECT_EQ(GetWordTaskArg(a, 5), 1u);
    EXPECT_EQ(gTasks[b].data[8], 8);
    EXPECT_TRUE(IsBlendPalettesGraduallyTaskActive(7));
    EXPECT_TRUE(IsBlendPalettesGraduallyTaskActive(8));
    EXPECT_FALSE(IsBlendPalettesGraduallyTaskActive(9));
    CreateTask(TaskDummy, 0);
    // The call takes no id and ends both blends, while the dummy task stays and makes the count 1.
    DestroyBlendPalettesGraduallyTask();
    EXPECT_FALSE(IsBlendPalettesGraduallyTaskActive(7));
    EXPECT_FALSE(IsBlendPalettesGraduallyTaskActive(8));
    EXPECT_EQ(GetTaskCount(), 1);

    // Starts at 1 because the dummy from above still holds a slot; this fills the list exactly.
    for (int i = 1; i < NUM_TASKS; i++)
        CreateTask(TaskDummy, 0);
    EXPECT_EQ(BlendPalettesGradually(1, 0, 0, 16, RGB_WHITE, 0, 1), TASK_NONE);
}

// --- Flash ---

class Flash : public PaletteUtil
{
protected:
    RouletteFlashUtil flash;
    void SetUp() override
    {
        PaletteUtil::SetUp();
        // The flash covers 0x40 and 0x41. The two colours after them hold the same value, so a
        // write beyond numColors would show.
        for (int i = 0x40; i < 0x44; i++)
            gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = RGB(10, 20, 30);
        RouletteFlash_Reset(&flash);
    }
    static RouletteFlashSettings Settings(u16 color, u8 delay, u8 cycles, u8 dir)
    {
        RouletteFlashSettings s{};
        s.color = color;
        s.paletteOffset = 0x40;
        s.numColors = 2;
        s.delay = delay;
        s.numFadeCycles = cycles;
        s.colorDeltaDir = dir;
        return s;
    }
};

TEST_F(Flash, SlotsAreAddedAndRemovedOnce)
{
    RouletteFlashSettings s = Settings(RGB_WHITE, 0, 0, 0);
    EXPECT_EQ(RouletteFlash_Add(&flash, 3, &s), 3);
    EXPECT_EQ(RouletteFlash_Add(&flash, 3, &s), -1);
    // 16 is one past the last slot and is refused with -1, just like a slot already taken.
    EXPECT_EQ(RouletteFlash_Add(&flash, 16, &s), -1);
    EXPECT_EQ(flash.palettes[3].colorDelta, 1);
    EXPECT_EQ(RouletteFlash_Remove(&flash, 3), 3);
    EXPECT_EQ(RouletteFlash_Remove(&flash, 3), -1);
    EXPECT_EQ(RouletteFlash_Remove(&flash, 40), -1);
    s.colorDeltaDir = 1;
    RouletteFlash_Add(&flash, 3, &s);
    EXPECT_EQ(flash.palettes[3].colorDelta, -1);
}

TEST_F(Flash, FlashModeAlternatesTheColourAndTheLoadedOnesAfterEachDelay)
{
    // Delay 1 holds each colour for two runs, and the first change comes on the first enabled run.
    RouletteFlashSettings s = Settings(RGB(31, 0, 0), 1, 0, 0);
    RouletteFlash_Add(&flash, 0, &s);
    RouletteFlash_Run(&flash);   // not enabled yet
    EXPECT_EQ(gPlttBufferFaded[0x40], RGB(10, 20, 30));
    // The mask names all sixteen slots, but only a slot filled by Add gets its flag, so flags is
    // 1.
    RouletteFlash_Enable(&flash, 0xFFFF);
    EXPECT_EQ(flash.flags, 1);
    const u16 expected[] = {RGB(31, 0, 0), RGB(31, 0, 0), RGB(10, 20, 30), RGB(10, 20, 30), RGB(31, 0, 0)};
    for (size_t i = 0; i < ARRAY_COUNT(expected); i++)
    {
        RouletteFlash_Run(&flash);
        EXPECT_EQ(gPlttBufferFaded[0x40], expected[i]) << i;
        EXPECT_EQ(gPlttBufferFaded[0x41], expected[i]) << i;
        EXPECT_EQ(gPlttBufferFaded[0x42], RGB(10, 20, 30)) << i;
    }
    // The last run left red on screen, so the loaded colour seen next was put back by the stop.
    RouletteFlash_Stop(&flash, 0xFFFF);
    EXPECT_EQ(gPlttBufferFaded[0x40], RGB(10, 20, 30));
    EXPECT_EQ(flash.enabled, 0);
    EXPECT_EQ(flash.flags, 0);
    EXPECT_EQ(flash.palettes[0].state, 0);
}

TEST_F(Flash, FadeModeMovesTheChannelsOutAndBack)
{
    // A cycle count of 2 makes three steps each way. On the fifth run blue would be 29 if it were
    // not held at its loaded value, 30.
    RouletteFlashSettings s = Settings(FLASH_FADE_MODE, 0, 2, 0);
    RouletteFlash_Add(&flash, 0, &s);
    RouletteFlash_Enable(&flash, 1);
    // Out by +1 for three steps (blue stops at 31), then back, never below
    // the loaded colour.
    const u16 expected[] = {RGB(11, 21, 31), RGB(12, 22, 31), RGB(13, 23, 31), RGB(12, 22, 30),
                            RGB(11, 21, 30), RGB(10, 20, 30), RGB(11, 21, 31)};
    for (size_t i = 0; i < ARRAY_COUNT(expected); i++)
    {
        RouletteFlash_Run(&flash);
        EXPECT_EQ(gPlttBufferFaded[0x40], expected[i]) << i;
    }
    // Stopping other palettes keeps this one running.
    RouletteFlash_Stop(&flash, 2);
    EXPECT_EQ(flash.flags, 1);
    RouletteFlash_Stop(&flash, 1);
    EXPECT_EQ(flash.flags, 0);
    EXPECT_EQ(gPlttBufferFaded[0x40], RGB(10, 20, 30));
    EXPECT_EQ(flash.palettes[0].colorDelta, 1);
}

// --- Pulse blend ---

class Pulse : public PaletteUtil
{
protected:
    PulseBlend pulse;
    void SetUp() override
    {
        PaletteUtil::SetUp();
        // With black loaded and white as the target, the blended colour depends on the coefficient
        // alone and can be turned back into it.
        for (int i = 0x120; i < 0x124; i++)
            gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = RGB_BLACK;
        InitPulseBlend(&pulse);
    }
    static PulseBlendSettings Settings(u8 max, u8 type, u8 cycles, u8 delay)
    {
        PulseBlendSettings s{};
        s.blendColor = RGB_WHITE;
        s.paletteOffset = 0x120;
        s.numColors = 2;
        s.delay = delay;
        s.numFadeCycles = cycles;
        s.maxBlendCoeff = max;
        s.fadeType = type;
        return s;
    }
    // The coefficients of successive updates, read back from the colour.
    std::vector<int> Coefficients(int updates)
    {
        std::vector<int> seen;
        for (int n = 0; n < updates; n++)
        {
            // 0x1111 is (17, 8, 4). A blend of black toward white has three equal channels, so
            // this mark reads as -1 when an update writes nothing.
            gPlttBufferFaded[0x120] = 0x1111;
            UpdatePulseBlend(&pulse);
            int coeff = -1;
            for (int k = 0; k <= 16; k++)
                if (gPlttBufferFaded[0x120] == RGB((31 * k) >> 4, (31 * k) >> 4, (31 * k) >> 4))
                    coeff = k;
            seen.push_back(coeff);
        }
        return seen;
    }
};

TEST_F(Pulse, CoefficientsFollowTheFadeTypeUntilTheCyclesAreDone)
{
    struct Case
    {
        const char *name;
        // Type 0 climbs from 0 to max and starts over, one climb per cycle. Type 1 turns round:
        // with max 4 the highest blend shown is 3, and the way up and the way down count as one
        // cycle each. A cycle count of 0xFF never runs out.
        u8 max, type, cycles, delay;
        std::vector<int> seen;   // -1: nothing blended
    } cases[] = {
        // The last blend stays shown: these entries do not restore.
        {"Sawtooth", 3, 0, 2, 0, {0, 1, 2, 3, 0, 1, 2, 3, -1, -1}},
        {"UpAndDown", 4, 1, 2, 0, {0, 1, 2, 3, 2, 1, -1, -1}},
        {"Endless", 1, 0, 0xFF, 0, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"Delayed", 2, 0, 1, 1, {0, -1, 1, -1, 2, -1, -1}},
    };
    for (const Case &c : cases)
    {
        SetUp();
        PulseBlendSettings s = Settings(c.max, c.type, c.cycles, c.delay);
        u8 entry = InitPulseBlendPaletteSettings(&pulse, &s);
        ASSERT_EQ(entry, 0) << c.name;
        EXPECT_EQ(Coefficients(2), std::vector<int>({-1, -1})) << c.name;   // not started
        // With FALSE the selector is one entry number; with TRUE, as in the next test, it is a bit
        // mask.
        MarkUsedPulseBlendPalettes(&pulse, entry, FALSE);
        EXPECT_EQ(Coefficients((int)c.seen.size()), c.seen) << c.name;
    }
}

TEST_F(Pulse, EntriesStartStopAndFreeBySelector)
{
    PulseBlendSettings s = Settings(8, 0, 0xFF, 0);
    s.restorePaletteOnUnload = 1;
    // Entries are handed out from 0 upward, and a request beyond the sixteenth gets 0xFF.
    for (int i = 0; i < 16; i++)
        ASSERT_EQ(InitPulseBlendPaletteSettings(&pulse, &s), i);
    EXPECT_EQ(InitPulseBlendPaletteSettings(&pulse, &s), 0xFF);

    MarkUsedPulseBlendPalettes(&pulse, 0x0005, TRUE);
    EXPECT_EQ(pulse.usedPulseBlendPalettes, 0x0005);
    UpdatePulseBlend(&pulse);
    // The first blend has coefficient 0 and leaves black as it is, so a visible change takes this
    // second update.
    UpdatePulseBlend(&pulse);
    EXPECT_NE(gPlttBufferFaded[0x120], RGB_BLACK);
    // Stopping restores the loaded colours of a restoring entry.
    UnmarkUsedPulseBlendPalettes(&pulse, 0x0001, TRUE);
    EXPECT_EQ(pulse.usedPulseBlendPalettes, 0x0004);
    // With FALSE the 2 is an entry number; read as a mask it would mean entry 1 and leave bit 2
    // set.
    UnloadUsedPulseBlendPalettes(&pulse, 2, FALSE);
    EXPECT_EQ(pulse.usedPulseBlendPalettes, 0);
    EXPECT_EQ(gPlttBufferFaded[0x120], RGB_BLACK);
    EXPECT_EQ(InitPulseBlendPaletteSettings(&pulse, &s), 2);   // the freed entry

    // An entry that waits for palette fades does nothing during one.
    InitPulseBlend(&pulse);
    s.unk7_7 = 1;
    u8 entry = InitPulseBlendPaletteSettings(&pulse, &s);
    MarkUsedPulseBlendPalettes(&pulse, entry, FALSE);
    gPaletteFade.active = 1;
    gPlttBufferFaded[0x120] = 0x2222;
    UpdatePulseBlend(&pulse);
    EXPECT_EQ(gPlttBufferFaded[0x120], 0x2222);
    // The fade state is global and outlives this test, so the flag is cleared by hand.
    gPaletteFade.active = 0;
}

// --- Tilemap rectangles ---

TEST(TilemapRect, FillAndCopyARectangleOfA32WideMap)
{
    std::vector<u16> map(32 * 32, 0);
    // The arguments after the tile are x, y, width and height: columns 30 and 31 of rows 2 to 4,
    // right up to the edge of the map.
    FillTilemapRect(map.data(), 0x1234, 30, 2, 2, 3);
    // The source is read row by row, three entries each, so column 1 of row 11 gets 5. The
    // temporary vector lives until the call has returned.
    SetTilemapRect(map.data(), std::vector<u16>{1, 2, 3, 4, 5, 6}.data(), 0, 10, 3, 2);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
        {
            u16 expected = 0;
            if (x >= 30 && y >= 2 && y < 5)
                expected = 0x1234;
            if (x < 3 && (y == 10 || y == 11))
                expected = (u16)(1 + x + 3 * (y - 10));
            ASSERT_EQ(map[y * 32 + x], expected) << x << "," << y;
        }
}

}   // namespace
