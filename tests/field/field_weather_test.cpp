// Tests of the weather engine: the gamma tables, fades through the real
// frame loop, sprite palette updates, weather changes, the layer blend and
// the drought's start-up.
#include <gtest/gtest.h>

#include <cstring>

#include "field/field_weather.h"
#include "field/field_weather_effects.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "vnt/io_reg.h"
#include "gfx/task.h"
#include "script/script.h"
#include "system/save_blocks.h"
#include "sprite_support.h"
#include "weather_world.h"

namespace {

// Fixture for the engine itself. Most tests write known colours to gPlttBufferUnfaded, let the
// engine work, and read the result from gPlttBufferFaded or from the fields behind gWeatherPtr.
class WeatherEngine : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::FillSpriteGameData();
        weather_world::Install();
        weather_world::ResetAndStart();
    }
    // Enters the field with the weather on, as a map load and fade-in do.
    static void Enter(u8 weather)
    {
        SetCurrentAndNextWeatherNoDelay(weather);
        weather_world::Frame();
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; i++)
            weather_world::Frame();
    }
};

// The tables as the 8.8 arithmetic gives them, worked out by hand.
TEST_F(WeatherEngine, GammaTablesFollowTheFixedPointFormula)
{
    BuildGammaShiftTables();
    // A case picks a table, row and channel. From row 3 on, a bright channel gains one delta per
    // row: channel 20 has sixteen of them at row 18, and 0x1040 + 16 * 0xEC is 0x1F00, which gives
    // 31.
    struct Case
    {
        bool alt;
        int row, channel, value;
    } cases[] = {
        {false, 0, 31, 29},   // 31 * 15 / 16 = 29.06
        {false, 1, 31, 27},   // 31 * 14 / 16 = 27.1
        {false, 2, 31, 25},   // 31 * 13 / 16 = 25.2
        {false, 2, 5, 4},     // 5 * 13 / 16 = 4.06
        {false, 0, 1, 0},
        // c = 20: base 0x1040, delta (0x1F00 - 0x1040) / 16 = 0xEC; row 3 = (0x1040 + 0xEC) >> 8 = 17
        {false, 3, 20, 17},
        {false, 18, 20, 31},   // climbs to 31 at row 18
        // c = 4: base 0x340, delta 0x1BC; row 3: cur 0x4FC, v 0x1BC, cur -= 0xDE -> 0x41E -> 4
        {false, 3, 4, 4},
        {false, 0, 4, 3},
        {true, 0, 20, 20},   // the alternative table leaves rows 0-2 alone
        {true, 2, 31, 31},
        // alt c = 12: base 0xC00, delta 0x130; row 4 = (0xC00 + 2 * 0x130) >> 8 = 14
        {true, 4, 12, 14},
        {true, 18, 31, 31},
    };
    for (const Case &c : cases)
    {
        const u8 got = c.alt ? gWeatherPtr->altGammaShifts[c.row][c.channel] : gWeatherPtr->gammaShifts[c.row][c.channel];
        EXPECT_EQ(got, c.value) << (c.alt ? "alt" : "normal") << " row " << c.row << " channel " << c.channel;
    }
    // Dark channels rise by one step at most: v is halved every row.
    for (int row = 3; row < GAMMA_ROWS; row++)
        EXPECT_LE(gWeatherPtr->gammaShifts[row][0], 1) << row;
    // A colour component has five bits, so an entry above 31 would spill into the next component
    // when the colour is put together.
    for (int row = 0; row < GAMMA_ROWS; row++)
        for (int c = 0; c < GAMMA_CHANNELS; c++)
            ASSERT_LE(gWeatherPtr->gammaShifts[row][c], 31);
}

TEST_F(WeatherEngine, GammaShiftUsesTheTypeAndTheAlternativeSpriteSlot)
{
    // One colour everywhere means that differences between palettes after the shift come from
    // their type and not from their contents.
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = RGB(20, 20, 20);
    // The index counts sprite palettes, which follow the 16 background palettes, so 2 means
    // palette 18.
    gWeatherPtr->altGammaSpritePalIndex = 2;   // palette 18
    // Gamma index 3 reads row 2, since index 0 stands for no shift and the rows begin at index 1.
    ApplyGammaShift(0, 32, 3);
    EXPECT_EQ(gPlttBufferFaded[0], RGB(16, 16, 16));         // normal row 2: 20 * 13 / 16
    EXPECT_EQ(gPlttBufferFaded[13 * 16], RGB(20, 20, 20));   // alternative type
    EXPECT_EQ(gPlttBufferFaded[14 * 16], RGB(20, 20, 20));   // not shifted
    EXPECT_EQ(gPlttBufferFaded[18 * 16], RGB(20, 20, 20));   // the alternative sprite slot
    EXPECT_EQ(gPlttBufferFaded[19 * 16], RGB(16, 16, 16));
    // Clearing the result first makes a call that writes nothing visible: the entry stays 0.
    memset(gPlttBufferFaded, 0, sizeof gPlttBufferFaded);
    ApplyGammaShift(0, 32, -4);   // negative: nothing
    EXPECT_EQ(gPlttBufferFaded[0], 0);
    // A preserved palette is still written, only without the shift: the entry goes from 0 to the
    // plain colour. After the reset the same call shifts it again.
    PreservePaletteInWeather(0);
    ApplyGammaShift(0, 1, 3);
    EXPECT_EQ(gPlttBufferFaded[0], RGB(20, 20, 20));
    ResetPreservedPalettesInWeather();
    ApplyGammaShift(0, 1, 3);
    EXPECT_EQ(gPlttBufferFaded[0], RGB(16, 16, 16));
}

// --- Fades through the frame loop ---

static bool sNotFadingIn[40];

static void FadeInUnderRain()
{
    // Entry 0, the backdrop, is left as it is. The weather is resumed before the fade is asked
    // for, because FadeScreen picks its way of fading by the current weather.
    for (int i = 1; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = RGB(20, 10, 31);
    ResumePausedWeather();   // saved weather: rain
    FadeScreen(FADE_FROM_BLACK, 0);
}

TEST_F(WeatherEngine, FadeInFromBlackUnderRainReachesTheRainShiftIn16Frames)
{
    gSaveBlock1.weather = WEATHER_RAIN;
    auto frames = weather_world::RunWeatherScene(
        [] {
            gSaveBlock1.weather = WEATHER_RAIN;
            FadeInUnderRain();
        },
        [](int frame) { sNotFadingIn[frame] = IsWeatherNotFadingIn(); }, 20, 0);
    // The per-frame callback captures nothing, so its answers come back through sNotFadingIn,
    // whose 40 entries must cover the number of frames run.
    ASSERT_EQ(frames.size(), 20u);
    for (int f = 0; f < 16; f++)
        EXPECT_FALSE(sNotFadingIn[f]) << f;
    EXPECT_TRUE(sNotFadingIn[16]);
    // The palette fade stays unused, because rain does the fade with its own shift.
    EXPECT_FALSE(gPaletteFade.active);
    // Frame n's palette work shows in frame n + 1.
    const u16 rain = RGB(16, 8, 25);   // 20, 10, 31 at 13/16
    EXPECT_EQ(frames[17].Color(16), rain);
    EXPECT_NE(frames[16].Color(16), rain);
    // The division rounds down for negative numbers too. Green is 8 + (-120 / 16), where -7.5
    // becomes -8 and leaves 0; red is 16 - 15 = 1 and blue is 25 - 24 = 1.
    EXPECT_EQ(frames[2].Color(16), RGB(1, 0, 1));   // coefficient 15 toward black: 16 + (0 - 16) * 15 / 16
}

TEST_F(WeatherEngine, FadeOutUnderRainStartsFromTheShiftedColours)
{
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = RGB(20, 20, 20);
    Enter(WEATHER_RAIN);
    // Puts the rain colours on show before the fade, as they would be in a field where it is
    // already raining.
    ApplyGammaShift(0, 32, 3);
    WeatherProcessingIdle();
    FadeScreen(FADE_TO_BLACK, 0);
    // The shifted colours have become the base of the fade. Starting from the old base of 20 would
    // make the screen jump brighter as the fade begins.
    EXPECT_EQ(gPlttBufferUnfaded[0], RGB(16, 16, 16));
    EXPECT_TRUE(gPaletteFade.active);
    EXPECT_FALSE(IsWeatherFadingIn());
}

TEST_F(WeatherEngine, OnlySomeWeathersFadeThroughTheirShift)
{
    for (u8 weather = 0; weather < WEATHER_COUNT; weather++)
    {
        // Ends the palette fade of the round before, so that an active fade can only come from
        // this round's call.
        ResetPaletteFade();
        SetCurrentAndNextWeather(weather);
        FadeScreen(FADE_FROM_WHITE, 0);
        // These weathers use the ordinary palette fade; the others must leave it inactive and fade
        // through the weather. Both ways record the target colour and count as still fading in.
        const bool plain = weather <= 2 || (weather >= 7 && weather <= 10) || weather == 14;
        EXPECT_EQ((bool)gPaletteFade.active, plain) << (int)weather;
        EXPECT_EQ(gWeatherPtr->fadeDestColor, RGB_WHITE);
        EXPECT_FALSE(IsWeatherNotFadingIn());
    }
    ResetPaletteFade();
    // The last round left a fade in progress, so the state is put back to idle to show that an
    // unknown mode starts nothing.
    gWeatherPtr->palProcessingState = WEATHER_PAL_STATE_IDLE;
    FadeScreen(4, 0);   // no such mode
    EXPECT_FALSE(gPaletteFade.active);
    EXPECT_TRUE(IsWeatherNotFadingIn());
}

TEST_F(WeatherEngine, SpritePaletteLoadedDuringAFadeInShowsTheFadeColour)
{
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = RGB(20, 20, 20);
    SetCurrentAndNextWeather(WEATHER_RAIN);
    FadeScreen(FADE_FROM_WHITE, 0);
    // The palette must take on the fade's colour at once, or a sprite made during the fade would
    // stand out in its plain colours.
    UpdateSpritePaletteWithWeather(5);
    for (int i = 0; i < 16; i++)
        ASSERT_EQ(gPlttBufferFaded[(16 + 5) * 16 + i], RGB_WHITE);
    Frames(20);
    ASSERT_TRUE(IsWeatherNotFadingIn());
    memset(gPlttBufferFaded, 0, sizeof gPlttBufferFaded);
    UpdateSpritePaletteWithWeather(5);   // idle: shifted at once
    EXPECT_EQ(gPlttBufferFaded[(16 + 5) * 16], RGB(16, 16, 16));
}

// --- Changes ---

TEST_F(WeatherEngine, AChangeFinishesTheOldWeatherBeforeTheNewOneStarts)
{
    Enter(WEATHER_SUNNY_CLOUDS);
    Frames(200);
    ASSERT_TRUE(gWeatherPtr->cloudSpritesCreated);
    SetNextWeather(WEATHER_SHADE);
    EXPECT_FALSE(IsWeatherChangeComplete());
    // One frame is too short for the clouds to leave, so the current weather and the gamma target
    // must still be the old ones.
    weather_world::Frame();
    EXPECT_EQ(GetCurrentWeather(), WEATHER_SUNNY_CLOUDS);   // still finishing
    EXPECT_EQ(gWeatherPtr->gammaTargetIndex, 0);
    Frames(200);
    EXPECT_EQ(GetCurrentWeather(), WEATHER_SHADE);
    EXPECT_TRUE(IsWeatherChangeComplete());
    EXPECT_EQ(gWeatherPtr->gammaTargetIndex, 3);   // shade's initVars ran
    EXPECT_FALSE(gWeatherPtr->cloudSpritesCreated);
    EXPECT_EQ(IndexOfSpriteTileTag(GFXTAG_CLOUD), 0xFF);
}

TEST_F(WeatherEngine, ChangingBackToTheFinishingWeatherRerunsItsInitVars)
{
    Enter(WEATHER_SUNNY_CLOUDS);
    Frames(200);
    SetNextWeather(WEATHER_SUNNY);
    weather_world::Frame();
    // 77 is only a marker. Had the initVars not run, it would still be there after the call, and
    // no frame is run that could clear it.
    gWeatherPtr->weatherGfxLoaded = 77;
    SetNextWeather(WEATHER_SUNNY_CLOUDS);
    EXPECT_EQ(gWeatherPtr->weatherGfxLoaded, FALSE);   // Clouds_InitVars again
    Frames(100);
    EXPECT_EQ(GetCurrentWeather(), WEATHER_SUNNY_CLOUDS);
    EXPECT_TRUE(gWeatherPtr->cloudSpritesCreated);
}

TEST_F(WeatherEngine, BlendStepsEvaOnOddAndEvbOnEvenUpdates)
{
    Weather_SetBlendCoeffs(0, 16);
    Weather_SetTargetBlendCoeffs(3, 13, 0);
    // Rows are EVA and EVB after each call. Three steps down and three up, taken in turn, need six
    // calls to get from 0, 16 to 3, 13.
    const u16 expected[][2] = {{1, 16}, {1, 15}, {2, 15}, {2, 14}, {3, 14}, {3, 13}};
    for (const auto &e : expected)
    {
        Weather_UpdateBlend();
        EXPECT_EQ(gWeatherPtr->currBlendEVA, e[0]);
        EXPECT_EQ(gWeatherPtr->currBlendEVB, e[1]);
    }
    EXPECT_TRUE(Weather_UpdateBlend());
    // The register holds EVA in its low byte and EVB in its high byte, so the value is 0x0D03.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 13 << 8 | 3);
    // EVA has one step to go, so the call that makes the step also reaches the target and answers
    // TRUE.
    Weather_SetTargetBlendCoeffs(4, 13, 2);   // a step every third call
    EXPECT_FALSE(Weather_UpdateBlend());
    EXPECT_FALSE(Weather_UpdateBlend());
    EXPECT_TRUE(Weather_UpdateBlend());
}

TEST_F(WeatherEngine, SecondStartWeatherKeepsTheRunningWeather)
{
    Enter(WEATHER_RAIN);
    const u8 task = gWeatherPtr->taskId;
    // The call must not create a second task, which would run the weather twice in a frame, nor
    // reset the weather in progress.
    StartWeather();
    EXPECT_EQ(GetCurrentWeather(), WEATHER_RAIN);
    EXPECT_EQ(gWeatherPtr->taskId, task);
    EXPECT_EQ(GetTaskCount(), 1);
}

// --- Drought ---

TEST_F(WeatherEngine, DroughtStartUpCompletesAndCyclesItsStages)
{
    // The drought's whole start-up has to fit in the single frame that Enter runs.
    Enter(WEATHER_DROUGHT);
    EXPECT_TRUE(gWeatherPtr->weatherGfxLoaded);
    EXPECT_EQ(gWeatherPtr->droughtBrightnessStage, 6);
    EXPECT_EQ(gWeatherPtr->droughtState, 1);
    EXPECT_EQ(gWeatherPtr->gammaIndex, -6);
    // The stage keeps moving, so after 100 frames only its range of 1 to 6 is checked.
    Frames(100);
    EXPECT_GE(gWeatherPtr->droughtBrightnessStage, 1);
    EXPECT_LE(gWeatherPtr->droughtBrightnessStage, 5 + 1);
}

TEST_F(WeatherEngine, DroughtFlashBrightensThenReturnsAndResumesTheScript)
{
    ScriptContext_Init();
    // The script must be stopped first, because the loop below takes its being enabled again as
    // the end of the flash.
    ScriptContext_Stop();
    // A recognisable value, there to show that the flash puts the window register back when it
    // ends.
    SetGpuReg(REG_OFFSET_WININ, 0x1234);
    StartDroughtWeatherBlend();
    int peak = -1;
    // Only tasks run here, without weather frames. The limit of 300 keeps a flash that never ends
    // from hanging the test.
    for (int f = 0; f < 300 && !ScriptContext_IsEnabled(); f++)
    {
        RunTasks();
        if (peak < 0 && GetGpuReg(REG_OFFSET_BLDY) == 16)
            peak = f;
    }
    // The brightness rises by 3 per run and is held at 16: the sixth run would make 18, and it has
    // f equal to 5.
    EXPECT_EQ(peak, 5);   // 3, 6, ... 15, 16
    EXPECT_TRUE(ScriptContext_IsEnabled());
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x1234);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_FALSE(FuncIsActiveTask(UpdateDroughtBlend));
}

}   // namespace
