// Test content of the weather and the field screen that runs it.
#include "weather_world.h"

#include <cmath>
#include <cstring>

#include "field/field_weather.h"
#include "field/field_weather_effects.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "sprite_support.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/trig.h"
#include "vnt/io_reg.h"
#include "gfx/gpu_regs.h"

namespace weather_world {

// Supplies the weather with simple made-up tables and runs it, either step by step or as a whole
// scene. Install writes the tables, ResetAndStart clears the sprites, tasks and palettes and
// starts the weather, and Frame advances it. RunWeatherScene keeps the test's callbacks in
// statics, from which SceneCB1 does the same preparation on its first call and reports to the test
// on later ones. The statics serve one scene at a time, so a scene has to finish before another
// begins.
static void FillSheet(u8 *tiles, size_t size)
{
    memset(tiles, 0x11, size);   // every pixel colour index 1
}

// Entry 1, the index that the filled sheets use, is kColor, so weather sprites stand out from the
// grey ramp in the other entries.
static void FillPalette(u16 *palette)
{
    for (int i = 0; i < 16; i++)
        palette[i] = (u16)(i == 1 ? kColor : RGB(i, i, i));
}

void Install()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    // gWeatherPtr must already point at its storage, since only the contents are cleared here.
    memset(gWeatherPtr, 0, sizeof(*gWeatherPtr));

    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));

    // Palettes 0 to 12 are normal, 13 is the alternative type, 14 and 15 have none, and 16 to 31
    // are normal again.
    for (int p = 0; p < 32; p++)
        sBasePaletteGammaTypes[p] = p < 13 ? GAMMA_NORMAL : (p == 13 ? GAMMA_ALT : (p < 16 ? GAMMA_NONE : GAMMA_NORMAL));
    FillPalette(gDefaultWeatherSpritePalette);
    FillPalette(gCloudsWeatherPalette);
    FillPalette(gSandstormWeatherPalette);
    const u16 colors[] = {RGB_BLACK, RGB_BLACK, RGB_WHITE, RGB_WHITE};
    const u8 out[] = {FALSE, TRUE, FALSE, TRUE};
    memcpy(sFadeScreenModeColors, colors, sizeof colors);
    memcpy(sFadeScreenModeFadesOut, out, sizeof out);

    // Every sprite gets its own place, so a mixed-up index shows: cloud 2 lies at (10, 6),
    // raindrop 2 at (20, 12).
    for (int i = 0; i < NUM_CLOUD_SPRITES; i++)
        sCloudSpriteMapCoords[i] = WeatherCoords{(s16)(i * 5), (s16)(i * 3)};
    for (int i = 0; i < NUM_RAIN_SPRITES; i++)
        sRainSpriteCoords[i] = WeatherCoords{(s16)(i * 10), (s16)(i * 6)};
    sRainSpriteMovement[0] = WeatherCoords{-32, 128};
    sRainSpriteMovement[1] = WeatherCoords{-48, 160};
    sRainSpriteFallingDurations[0] = RainDurations{16, 4};
    sRainSpriteFallingDurations[1] = RainDurations{14, 6};
    const u16 swirls[NUM_SWIRL_DELAYS] = {0, 120, 80, 160, 40};
    memcpy(sSwirlEntranceDelays, swirls, sizeof swirls);
    const u8 bubbleDelays[NUM_BUBBLE_DELAYS] = {40, 90, 60, 90, 2, 60, 40, 30};
    memcpy(sBubbleStartDelays, bubbleDelays, sizeof bubbleDelays);
    // Bubbles start 18 pixels apart in one row: bubble 3 is at x = 62.
    for (int i = 0; i < NUM_BUBBLE_COORDS; i++)
        sBubbleStartCoords[i] = WeatherCoords{(s16)(i * 18 + 8), 160};
    // The two cycles have no weather in common, so a stage also tells which cycle it came from.
    const u8 brindle[WEATHER_CYCLE_STAGES] = {WEATHER_RAIN, WEATHER_SUNNY, WEATHER_SNOW, WEATHER_SHADE};
    const u8 toll[WEATHER_CYCLE_STAGES] = {WEATHER_SANDSTORM, WEATHER_FOG_HORIZONTAL, WEATHER_NONE, WEATHER_DROUGHT};
    memcpy(sWeatherCycleBrindlepath, brindle, sizeof brindle);
    memcpy(sWeatherCycleTollmere, toll, sizeof toll);

    FillSheet(gWeatherCloudTiles, sizeof gWeatherCloudTiles);
    FillSheet(gWeatherRainTiles, sizeof gWeatherRainTiles);
    FillSheet(gWeatherFogHorizontalTiles, sizeof gWeatherFogHorizontalTiles);
    FillSheet(gWeatherFogDiagonalTiles, sizeof gWeatherFogDiagonalTiles);
    FillSheet(gWeatherAshTiles, sizeof gWeatherAshTiles);
    FillSheet(gWeatherSandstormTiles, sizeof gWeatherSandstormTiles);
    FillSheet(gWeatherBubbleTiles, sizeof gWeatherBubbleTiles);
    FillSheet(gWeatherSnowflakeTiles, sizeof gWeatherSnowflakeTiles);
}

void ResetAndStart()
{
    orvane_test::ResetSpritesForTest();
    ResetTasks();
    ResetPaletteFade();
    memset(gPlttBufferUnfaded, 0, sizeof gPlttBufferUnfaded);
    memset(gPlttBufferFaded, 0, sizeof gPlttBufferFaded);
    gSpriteCoordOffsetX = 0;
    gSpriteCoordOffsetY = 0;
    // Has to come last, as the resets above would wipe the tasks, sprites and colours that the
    // weather sets up.
    StartWeather();
}

// Tasks run before the sprites, so sprites are animated with what the tasks just changed. The
// palette fade is not advanced here.
void Frame()
{
    RunTasks();
    AnimateSprites();
}

// The scene callback takes no arguments, so the test's functions and the frame count reach it
// through these statics.
static void (*sSetUp)();
static void (*sPerFrame)(int);
static int sFrame;

// Hands over the sprites, queued tile copies and colours that the frame prepared.
static void VBlank()
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void SceneCB1()
{
    if (sFrame == 0)
    {
        orvane_test::FillSpriteGameData();
        Install();
        ResetAndStart();
        // Set after ResetAndStart, which zeroes both palette buffers.
        gPlttBufferUnfaded[0] = gPlttBufferFaded[0] = kBackdrop;
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1000 | 0x0040);
        SetVBlankCallback(VBlank);
        // Runs last, so the test can change anything installed or started above.
        if (sSetUp != nullptr)
            sSetUp();
    }
    // The field's main callback runs the tasks, sprites and palette fade
    // after this one; what it left is looked at here, a frame later.
    else if (sPerFrame != nullptr)
        sPerFrame(sFrame - 1);
    // The call that finds 0 here only prepares the scene; the one that finds 3 reports frame 2.
    sFrame++;
}

// Either callback may be null and is then skipped. `setUp` runs once, after the weather has
// started.
std::vector<orvane_test::SceneFrame> RunWeatherScene(void (*setUp)(), void (*perFrame)(int frame), int frames,
                                                     int fieldWidth)
{
    sSetUp = setUp;
    sPerFrame = perFrame;
    // Without this a second scene would skip its preparation and go on with the state of the
    // first.
    sFrame = 0;
    orvane_test::SceneOptions scene;
    scene.callback1 = SceneCB1;
    scene.callback2 = CB2_Overworld;
    scene.frames = frames;
    scene.fieldWidth = fieldWidth;
    return orvane_test::RunScene(scene);
}

}   // namespace weather_world
