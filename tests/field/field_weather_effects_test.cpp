// Tests of the weathers and the weather choice: rain and thunder, snow, the
// layer grids, swirls and bubbles, the saved weather with its statistic, the
// mends, and weather across a widened field.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/field_weather.h"
#include "field/field_weather_effects.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "sprite_support.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/sound_driver.h"
#include "weather_world.h"

namespace {

// Fixture that starts a test with the sprite data filled and the weather world installed and
// started. The helpers and tests share no fields: they act on the globals behind gWeatherPtr,
// gSprites and the save block, so the state a test changes lives there.
class WeatherEffects : public testing::Test
{
protected:
    // Also called in the middle of tests to begin again from a fresh world, so it must stand being
    // run several times in one test.
    void SetUp() override
    {
        orvane_test::FillSpriteGameData();
        weather_world::Install();
        weather_world::ResetAndStart();
    }
    // Sets the current and the next weather together, so there is no old weather to finish first.
    // The one frame is then enough for the tests to expect a weather that is already built.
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
    // Counts rain slots that hold a sprite whose data[5] is set. The && yields 0 or 1, so a drop
    // adds one whatever number data[5] holds, and a null slot is passed over before it is read.
    static int ActiveDrops()
    {
        int n = 0;
        for (Sprite *s : gWeatherPtr->sprites.s1.rainSprites)
            n += s != nullptr && s->data[5];
        return n;
    }
    // Looks at the whole sprite pool and not just the weather's lists, so a leftover sprite of any
    // kind shows up when a test expects zero.
    static int SpritesInUse()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }
};

// --- Rain and thunder ---

TEST_F(WeatherEffects, EnteringWithRainShowsTenDropsAtOnce)
{
    // All the drop sprites are made, but only ten are active; the other sprites wait in the pool
    // of drops.
    Enter(WEATHER_RAIN);
    EXPECT_EQ(gWeatherPtr->rainSpriteCount, NUM_RAIN_SPRITES);
    EXPECT_EQ(ActiveDrops(), 10);
    EXPECT_TRUE(gWeatherPtr->weatherGfxLoaded);
}

TEST_F(WeatherEffects, ChangingToRainAddsADropEveryNineFrames)
{
    // The waits follow the start-up exactly: 1 frame for the change, 25 to load and create, then 9
    // for each drop. Ten drops therefore take 90 frames, checked as 8 + 1 + 81. A change to any
    // step's length moves all the later counts.
    Enter(WEATHER_NONE);
    SetNextWeather(WEATHER_RAIN);
    weather_world::Frame();         // none finishes, rain's initVars
    Frames(1 + NUM_RAIN_SPRITES);   // the sheet, then the 24 drops
    // An ASSERT, because the drop counts below are measured from this point and mean nothing if
    // creation has not just ended.
    ASSERT_EQ(gWeatherPtr->initStep, 2);
    EXPECT_EQ(ActiveDrops(), 0);
    Frames(8);
    EXPECT_EQ(ActiveDrops(), 0);
    weather_world::Frame();
    EXPECT_EQ(ActiveDrops(), 1);
    Frames(9 * 9);
    EXPECT_EQ(ActiveDrops(), 10);
    weather_world::Frame();   // the count is reached: rain is complete
    EXPECT_TRUE(gWeatherPtr->weatherGfxLoaded);
}

TEST_F(WeatherEffects, RainToThunderstormKeepsTheDropsAndRisesToSixteen)
{
    Enter(WEATHER_RAIN);
    // The pointer and the pool count are taken before the change, so that a drop destroyed and
    // made again, or a second set of drops, would be noticed.
    Sprite *first = gWeatherPtr->sprites.s1.rainSprites[0];
    const int sprites = SpritesInUse();
    SetNextWeather(WEATHER_RAIN_THUNDERSTORM);
    weather_world::Frame();
    EXPECT_EQ(GetCurrentWeather(), WEATHER_RAIN_THUNDERSTORM);
    Frames(2);   // the sheet is kept, no drop is made again
    EXPECT_EQ(SpritesInUse(), sprites);
    EXPECT_EQ(gWeatherPtr->sprites.s1.rainSprites[0], first);
    Frames(4);
    // The count is taken at no special point of the drop timer. A window of five frames that holds
    // exactly one new drop fits a spacing of five frames.
    const int before = ActiveDrops();
    Frames(5);
    EXPECT_EQ(ActiveDrops(), before + 1);
    // Six more drops at most are wanted here, ten to sixteen, so sixty frames leave time to spare
    // and also show that the count stops at sixteen.
    Frames(60);
    EXPECT_EQ(ActiveDrops(), 16);
}

TEST_F(WeatherEffects, LeavingRainRemovesTheDropsAndFreesTheTiles)
{
    Enter(WEATHER_RAIN);
    SetNextWeather(WEATHER_SUNNY);
    // The 200 frames are an upper limit for the drops to end and the next weather to take over,
    // not an exact length.
    Frames(200);
    EXPECT_EQ(GetCurrentWeather(), WEATHER_SUNNY);
    EXPECT_EQ(SpritesInUse(), 0);
    EXPECT_EQ(IndexOfSpriteTileTag(GFXTAG_RAIN), 0xFF);
}

TEST_F(WeatherEffects, ThunderstormFlashesAndEndsOnlyWhereItMayEnd)
{
    // A fixed seed makes the random waits between flashes the same on every run.
    gRngValue = 12345;
    Enter(WEATHER_RAIN_THUNDERSTORM);
    WeatherProcessingIdle();
    // Run until the first flash: the brightest shift row.
    int flash = -1;
    // The cap of 2000 frames turns a storm that never flashes into a failed assertion, with flash
    // still -1, in place of an endless loop.
    for (int f = 0; f < 2000 && flash < 0; f++)
    {
        weather_world::Frame();
        if (gWeatherPtr->gammaIndex == 19)
            flash = f;
    }
    ASSERT_GE(flash, 0);
    EXPECT_EQ(gWeatherPtr->initStep, TSTORM_STATE_TRY_NEW_THUNDER);
    // Asked to stop in mid flash, the storm goes on until a point where it
    // may end, then its drops leave.
    SetNextWeather(WEATHER_NONE);
    weather_world::Frame();
    EXPECT_FALSE(gWeatherPtr->thunderAllowEnd);
    EXPECT_EQ(GetCurrentWeather(), WEATHER_RAIN_THUNDERSTORM);
    int frames = 0;
    // The storm is stepped one frame at a time, so the check on the target count below sees the
    // very frame on which ending is first allowed.
    while (!gWeatherPtr->thunderAllowEnd && frames < 2000)
    {
        weather_world::Frame();
        frames++;
    }
    EXPECT_GT(frames, 0);
    EXPECT_EQ(gWeatherPtr->targetRainSpriteCount, 0);
    // A target of zero only starts the removal; the drops need further frames to go before the
    // current weather changes.
    Frames(400);
    EXPECT_EQ(GetCurrentWeather(), WEATHER_NONE);
    EXPECT_EQ(gWeatherPtr->rainSpriteCount, 0);
}

TEST_F(WeatherEffects, ThunderWaitsWhileASoundEffectPlays)
{
    // The state is set by hand and UpdateThunderSound is called directly, so no storm step can
    // change the counter or the trigger in between.
    gWeatherPtr->thunderTriggered = TRUE;
    gWeatherPtr->thunderCounter = 2;
    gMPlayInfo_SE1.status = 1;   // a track of the first effect player
    // Ten calls are more than the counter of 2 needs. It must stop at 0 and not wrap round, while
    // the trigger stays set until the player is free.
    for (int i = 0; i < 10; i++)
        UpdateThunderSound();
    EXPECT_EQ(gWeatherPtr->thunderCounter, 0);
    EXPECT_TRUE(gWeatherPtr->thunderTriggered);
    gMPlayInfo_SE1.status = 0;
    UpdateThunderSound();
    EXPECT_FALSE(gWeatherPtr->thunderTriggered);
}

// --- Snow ---

TEST_F(WeatherEffects, SnowBuildsUpAndWaitingFlakesReturnOneAtATime)
{
    Enter(WEATHER_SNOW);
    EXPECT_EQ(gWeatherPtr->snowflakeSpriteCount, 16);
    EXPECT_TRUE(gWeatherPtr->weatherGfxLoaded);
    // Put three flakes to waiting; they come back 19 frames apart.
    for (int i = 0; i < 3; i++)
        gWeatherPtr->sprites.s1.snowflakeSprites[i]->callback = WaitSnowflakeSprite;
    // Zeroing the timer keeps time already counted while the snow was building from shortening the
    // wait for the first flake.
    gWeatherPtr->snowflakeTimer = 0;
    std::vector<int> returns;
    // The waiting flakes are counted before and after each frame, and a fall in the count marks a
    // return. The assertion at the end of the loop allows one return per frame, so two flakes
    // coming back together fail at once.
    for (int f = 0; f < 60; f++)
    {
        int waiting = 0;
        for (int i = 0; i < 3; i++)
            waiting += gWeatherPtr->sprites.s1.snowflakeSprites[i]->callback == WaitSnowflakeSprite;
        weather_world::Frame();
        int after = 0;
        for (int i = 0; i < 3; i++)
            after += gWeatherPtr->sprites.s1.snowflakeSprites[i]->callback == WaitSnowflakeSprite;
        if (after < waiting)
            returns.push_back(f);
        ASSERT_GE(after, waiting - 1);
    }
    ASSERT_EQ(returns.size(), 3u);
    EXPECT_EQ(returns[1] - returns[0], 19);
    EXPECT_EQ(returns[2] - returns[1], 19);
}

// --- Layers ---

TEST_F(WeatherEffects, LayerColumnsTileTheWholeSpriteRing)
{
    // The bases take in both sides of a 64-pixel column edge (63 and 64) and the largest byte
    // value, where columns wrap past the end of the ring.
    for (u16 base : {0, 1, 63, 64, 200, 239, 255})
    {
        u32 covered[512] = {};
        for (u16 c = 0; c < WEATHER_LAYER_COLUMNS; c++)
        {
            const s16 x = WeatherLayerSpriteX(base, c);
            ASSERT_GE(x, 0);
            ASSERT_LT(x, 512);
            // The sprite's x is its centre, so its left edge is x - 32, and that edge must be base
            // + 64 * c modulo 512. Base 255 with column 4 gives an edge at 511 and x = 31: its
            // first pixel lies at 511 and the next at 0.
            EXPECT_EQ((x - 32 - base - 64 * c) & 0x1FF, 0);
            for (int px = 0; px < 64; px++)
                covered[(x - 32 + px) & 0x1FF]++;
        }
        // Exactly one cover per pixel rules out both gaps and overlaps. With columns 64 wide it
        // also means that eight of them fill the ring.
        for (int px = 0; px < 512; px++)
            ASSERT_EQ(covered[px], 1u) << "base " << base << " column " << px;
    }
}

TEST_F(WeatherEffects, HorizontalFogDriftsAPixelEveryFourFrames)
{
    Enter(WEATHER_FOG_HORIZONTAL);
    ASSERT_TRUE(gWeatherPtr->fogHSpritesCreated);
    Sprite *s = gWeatherPtr->sprites.s2.fogHSprites[0];
    // One extra frame is run before the starting x is read, so the drift is measured between two
    // positions that the running fog has set.
    weather_world::Frame();
    const s16 x0 = s->x;
    Frames(4);
    // The mask keeps the difference right when x wraps: going from 0 to 511 still counts as a
    // drift of one pixel.
    EXPECT_EQ((x0 - s->x) & 0x1FF, 1);
    Frames(4);
    EXPECT_EQ((x0 - s->x) & 0x1FF, 2);
    // An offset above 255 shows that only the low byte reaches the sprite: 300 gives 44.
    gSpriteCoordOffsetY = 300;
    weather_world::Frame();
    EXPECT_EQ(s->y2, 300 & 0xFF);
}

TEST_F(WeatherEffects, SandstormWaveRunsUpThenCyclesAndSwirlsReturn)
{
    Enter(WEATHER_SANDSTORM);
    std::vector<u16> seen;
    // Only changes of the index are recorded, so the list holds the order of the values and not
    // how long each one lasted.
    for (int f = 0; f < 6 * 200; f++)
    {
        weather_world::Frame();
        if (seen.empty() || seen.back() != gWeatherPtr->sandstormWaveIndex)
            seen.push_back(gWeatherPtr->sandstormWaveIndex);
    }
    ASSERT_GT(seen.size(), 100u);
    for (size_t i = 0; i < seen.size(); i++)
    {
        ASSERT_GE(seen[i], 8);
        ASSERT_LE(seen[i], 95);
        // A fall in the index is the wrap. It must land on 32 and not go back to the start, so the
        // values below 32 belong to the first run up alone.
        if (i > 0 && seen[i] < seen[i - 1])
        {
            EXPECT_EQ(seen[i], 32);
        }
    }
    // The swirl is placed by hand on the upper limit and its callback run once. The step past -48
    // sends it to 208, which is 48 lines below a screen of 160, and sets data[0] to 4.
    Sprite *swirl = gWeatherPtr->sprites.s2.sandstormSprites2[0];
    swirl->callback = UpdateSandstormSwirlSprite;
    swirl->y = -48;
    swirl->callback(swirl);
    EXPECT_EQ(swirl->y, 208);
    EXPECT_EQ(swirl->data[0], 4);
}

TEST_F(WeatherEffects, BubblesLiveOneHundredTwentyFrames)
{
    Enter(WEATHER_UNDERWATER_BUBBLES);
    CreateBubbleSprite(0);
    Sprite *bubble = nullptr;
    // The id of the new sprite is not at hand, so the bubble is found by the address of its
    // template; the last match in the pool is kept.
    for (int i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].template_ == &sBubbleSpriteTemplate)
            bubble = &gSprites[i];
    ASSERT_NE(bubble, nullptr);
    // The callback is called directly, so only this bubble ages. It must survive 119 calls and
    // free itself on the 120th.
    for (int f = 0; f < 119; f++)
        bubble->callback(bubble);
    EXPECT_TRUE(bubble->inUse);
    bubble->callback(bubble);
    EXPECT_FALSE(bubble->inUse);
}

TEST_F(WeatherEffects, FinishesFreeTheirTags)
{
    const struct
    {
        u8 weather;
        u16 tag;
    } cases[] = {
        {WEATHER_FOG_HORIZONTAL, GFXTAG_FOG_H},
        {WEATHER_VOLCANIC_ASH, GFXTAG_ASH},
        {WEATHER_FOG_DIAGONAL, GFXTAG_FOG_D},
        {WEATHER_SANDSTORM, GFXTAG_SANDSTORM},
        {WEATHER_UNDERWATER_BUBBLES, GFXTAG_BUBBLE},
        {WEATHER_SUNNY_CLOUDS, GFXTAG_CLOUD},
        {WEATHER_SNOW, SPRITE_TAG_NONE},
    };
    // Starting afresh for each case keeps tiles or sprites left by one weather from failing the
    // next. Snow has no tag in the table, so its sprites alone are checked.
    for (const auto &c : cases)
    {
        SetUp();
        Enter(c.weather);
        if (c.tag != SPRITE_TAG_NONE)
        {
            // The cast to int makes the message print a number, since a u8 would be written to the
            // stream as a character.
            EXPECT_NE(IndexOfSpriteTileTag(c.tag), 0xFF) << (int)c.weather;
        }
        EXPECT_GT(SpritesInUse(), 0) << (int)c.weather;
        SetNextWeather(WEATHER_NONE);
        Frames(1000);
        EXPECT_EQ(GetCurrentWeather(), WEATHER_NONE) << (int)c.weather;
        if (c.tag != SPRITE_TAG_NONE)
        {
            EXPECT_EQ(IndexOfSpriteTileTag(c.tag), 0xFF) << (int)c.weather;
        }
        EXPECT_EQ(SpritesInUse(), 0) << (int)c.weather;
    }
}

// --- Choice ---

TEST_F(WeatherEffects, WeatherNumbersTranslate)
{
    // Numbers 20 and 21 are looked up by the cycle stage, so 21 gives one answer at stage 2 and
    // another at stage 3. Numbers 0 to 14 stand for themselves and the others give 0.
    gSaveBlock1.weatherCycleStage = 2;
    const struct
    {
        u8 number, weather;
    } cases[] = {{0, 0}, {3, 3}, {14, 14}, {15, 0}, {19, 0}, {20, WEATHER_SNOW}, {21, WEATHER_NONE}, {22, 0}, {200, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TranslateWeatherNum(c.number), c.weather) << (int)c.number;
    gSaveBlock1.weatherCycleStage = 3;
    EXPECT_EQ(TranslateWeatherNum(21), WEATHER_DROUGHT);
}

TEST_F(WeatherEffects, RainStatisticCountsOnlyChangesToRain)
{
    const struct
    {
        u8 from, to;
        u32 counted;
    } cases[] = {{0, 3, 1}, {3, 5, 1}, {3, 3, 0}, {5, 5, 0}, {0, 13, 0}, {3, 4, 0}, {0, 20, 1}};
    // The case from 0 to 20 shows that the translated weather is what counts: 20 at stage 0
    // becomes rain. From 3 to 5 counts as well, because the weather changes, while 3 to 3 does
    // not.
    for (const auto &c : cases)
    {
        SetGameStat(40, 0);
        gSaveBlock1.weather = c.from;
        gSaveBlock1.weatherCycleStage = 0;   // cycle 20 stage 0: rain
        gMapHeader.weather = c.to;
        SetSavedWeatherFromCurrMapHeader();
        EXPECT_EQ(GetGameStat(40), c.counted) << (int)c.from << " -> " << (int)c.to;
    }
}

TEST_F(WeatherEffects, DoCurrentWeatherFinishesResumeDoesNot)
{
    Enter(WEATHER_RAIN);
    gSaveBlock1.weather = WEATHER_SNOW;
    // This only asks for the change, so rain is still current and the change is incomplete.
    // ResumePausedWeather replaces the weather at once, without a frame being run.
    DoCurrentWeather();
    EXPECT_EQ(GetCurrentWeather(), WEATHER_RAIN);
    EXPECT_FALSE(IsWeatherChangeComplete());
    ResumePausedWeather();
    EXPECT_EQ(GetCurrentWeather(), WEATHER_SNOW);
    for (u8 n : {0, 1, 3, 20, 21, 22, 255})
        DoCoordEventWeather(n);   // the handlers do nothing
    EXPECT_EQ(GetCurrentWeather(), WEATHER_SNOW);
}

// --- Mends ---

TEST_F(WeatherEffects, BadValuesFromTheSaveAndGameDataAreHarmless)
{
    // A saved weather of 15 or more runs as none.
    gSaveBlock1.weather = 77;
    ResumePausedWeather();
    EXPECT_EQ(GetCurrentWeather(), WEATHER_NONE);
    SetNextWeather(200);
    EXPECT_EQ(gWeatherPtr->nextWeather, WEATHER_NONE);
    // A cycle stage beyond the four entries uses its low two bits.
    gSaveBlock1.weatherCycleStage = 0xFE;
    // The low two bits of 0xFE are 2, which picks the third entry.
    EXPECT_EQ(TranslateWeatherNum(20), sWeatherCycleBrindlepath[2]);
    // Rain durations of no cycle spread nothing.
    sRainSpriteFallingDurations[0] = RainDurations{0, 0};
    Enter(WEATHER_RAIN);
    Frames(10);
    EXPECT_EQ(gWeatherPtr->rainSpriteCount, NUM_RAIN_SPRITES);
    // Snow with a full sprite pool stops building and the frame ends.
    SetUp();
    // Uses up the pool until creation fails. Entering snow must then return with no flakes and
    // with its graphics not marked as loaded.
    while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) != SPRITE_NONE)
    {
    }
    Enter(WEATHER_SNOW);
    EXPECT_EQ(gWeatherPtr->snowflakeSpriteCount, 0);
    EXPECT_FALSE(gWeatherPtr->weatherGfxLoaded);
}

// --- The widened field ---

// Every 16-pixel band of the frame holds some pixel that is not the bare
// field (the backdrop).
static void MarkBands(const orvane_test::SceneFrame &frame, std::vector<bool> &bands)
{
    // Marks are only added and never cleared, so a caller may gather several frames in one vector.
    // It must hold (width + 15) / 16 entries: 15 for a width of 240 and 32 for 512.
    const u32 backdrop = PcColorToPixel(weather_world::kBackdrop);
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < frame.width; x++)
            if (frame.Pixel(x, y) != backdrop)
                bands[x / 16] = true;
}

TEST_F(WeatherEffects, FogCoversEveryBandOfAWidenedFieldInEveryFrame)
{
    for (int width : {240, 432, 512})
    {
        auto frames = weather_world::RunWeatherScene([] { SetCurrentAndNextWeatherNoDelay(WEATHER_FOG_HORIZONTAL); },
                                                     nullptr, 40, width);
        ASSERT_EQ(frames.size(), 40u);
        // The first two frames are not checked. After that a new vector is used for each frame, so
        // the fog of one frame cannot fill a gap in another.
        for (size_t f = 2; f < frames.size(); f++)
        {
            ASSERT_EQ(frames[f].width, width);
            std::vector<bool> bands((width + 15) / 16, false);
            MarkBands(frames[f], bands);
            for (size_t b = 0; b < bands.size(); b++)
                ASSERT_TRUE(bands[b]) << "width " << width << " frame " << f << " band " << b;
        }
    }
}

TEST_F(WeatherEffects, RainReachesEveryBandOfAWidenedFieldWithinSeconds)
{
    for (int width : {240, 432, 512})
    {
        auto frames = weather_world::RunWeatherScene([] { SetCurrentAndNextWeatherNoDelay(WEATHER_RAIN); }, nullptr,
                                                     300, width);
        ASSERT_EQ(frames.size(), 300u);
        // One vector serves all 300 frames, because the drops are scattered and need to reach a
        // band only at some time, not in each frame.
        std::vector<bool> bands((width + 15) / 16, false);
        for (const auto &frame : frames)
            MarkBands(frame, bands);
        for (size_t b = 0; b < bands.size(); b++)
            EXPECT_TRUE(bands[b]) << "width " << width << " band " << b;
    }
}

}   // namespace
