// The weather engine: the weather task and its callbacks, the palette shift
// ("gamma") tables, the field's screen fades, the weather layer's blend and
// the drought's brightness stages; the record the weathers share.
#pragma once
#include "field/weather_choice.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Weather ids.
#define WEATHER_NONE 0
#define WEATHER_SUNNY_CLOUDS 1
#define WEATHER_SUNNY 2
#define WEATHER_RAIN 3
#define WEATHER_SNOW 4
#define WEATHER_RAIN_THUNDERSTORM 5
#define WEATHER_FOG_HORIZONTAL 6
#define WEATHER_VOLCANIC_ASH 7
#define WEATHER_SANDSTORM 8
#define WEATHER_FOG_DIAGONAL 9
#define WEATHER_UNDERWATER 10
#define WEATHER_SHADE 11
#define WEATHER_DROUGHT 12
#define WEATHER_DOWNPOUR 13
#define WEATHER_UNDERWATER_BUBBLES 14
#define WEATHER_COUNT 15
#define WEATHER_BRINDLEPATH_CYCLE 20
#define WEATHER_TOLLMERE_CYCLE 21

// Palette gamma types.
#define GAMMA_NONE 0
#define GAMMA_NORMAL 1
#define GAMMA_ALT 2

// palProcessingState
#define WEATHER_PAL_STATE_CHANGING_WEATHER 0
#define WEATHER_PAL_STATE_SCREEN_FADING_IN 1
#define WEATHER_PAL_STATE_SCREEN_FADING_OUT 2
#define WEATHER_PAL_STATE_IDLE 3

// FadeScreen modes.
#define FADE_FROM_BLACK 0
#define FADE_TO_BLACK 1
#define FADE_FROM_WHITE 2
#define FADE_TO_WHITE 3
#define FADE_MODE_COUNT 4

// Sprite tags.
#define PALTAG_WEATHER 0x1200
#define GFXTAG_CLOUD 0x1200
#define GFXTAG_FOG_H 0x1201
#define GFXTAG_ASH 0x1202
#define GFXTAG_FOG_D 0x1203
#define GFXTAG_SANDSTORM 0x1204
#define GFXTAG_BUBBLE 0x1205
#define GFXTAG_RAIN 0x1206

#define GAMMA_ROWS 19
#define GAMMA_CHANNELS 32

#define NUM_RAIN_SPRITES 24
#define NUM_SNOWFLAKE_SPRITES 101
#define NUM_CLOUD_SPRITES 3
#define NUM_SWIRL_SANDSTORM_SPRITES 5
#define MAX_LIGHTENED_FOG_PALS 6

// The full-screen layers (fogs, ash, sandstorm) are grids of 64 x 64
// sprites. Eight columns span the whole 512-pixel range of sprite screen
// positions, so the layer also covers a field drawn wider than the handheld
// screen; four rows span the 256-pixel vertical range.
#define WEATHER_LAYER_COLUMNS 8
#define WEATHER_LAYER_ROWS 4
#define NUM_LAYER_SPRITES (WEATHER_LAYER_COLUMNS * WEATHER_LAYER_ROWS)

// Rain and snow positions span the same 512 columns: sprite screen x from
// WEATHER_WIDE_LEFT to WEATHER_WIDE_LEFT + 511 (the handheld's 240 columns
// are 0-239 of it).
#define WEATHER_WIDE_LEFT (-136)
#define WEATHER_WIDE_WIDTH 512

// Thunderstorm states (initStep of weathers 5 and 13).
#define TSTORM_STATE_LOAD_RAIN 0
#define TSTORM_STATE_CREATE_RAIN 1
#define TSTORM_STATE_INIT_RAIN 2
#define TSTORM_STATE_WAIT_CHANGE 3
#define TSTORM_STATE_LOOP_START 4
#define TSTORM_STATE_LOOP_WAIT 5
#define TSTORM_STATE_INIT_THUNDER_SHORT_1 6
#define TSTORM_STATE_INIT_THUNDER_SHORT_2 7
#define TSTORM_STATE_TRY_THUNDER_SHORT 8
#define TSTORM_STATE_TRY_NEW_THUNDER 9
#define TSTORM_STATE_WAIT_THUNDER_SHORT 10
#define TSTORM_STATE_INIT_THUNDER_LONG 11
#define TSTORM_STATE_WAIT_THUNDER_LONG 12
#define TSTORM_STATE_FADE_THUNDER_LONG 13
#define TSTORM_STATE_END_THUNDER_LONG 14

struct Weather
{
    union
    {
        struct
        {
            Sprite *rainSprites[NUM_RAIN_SPRITES];
            Sprite *snowflakeSprites[NUM_SNOWFLAKE_SPRITES];
            Sprite *cloudSprites[NUM_CLOUD_SPRITES];
        } s1;
        struct
        {
            Sprite *fogHSprites[NUM_LAYER_SPRITES];
            Sprite *ashSprites[NUM_LAYER_SPRITES];
            Sprite *fogDSprites[NUM_LAYER_SPRITES];
            Sprite *sandstormSprites1[NUM_LAYER_SPRITES];
            Sprite *sandstormSprites2[NUM_SWIRL_SANDSTORM_SPRITES];
        } s2;
    } sprites;
    u8 gammaShifts[GAMMA_ROWS][GAMMA_CHANNELS];
    u8 altGammaShifts[GAMMA_ROWS][GAMMA_CHANNELS];
    s8 gammaIndex;
    s8 gammaTargetIndex;
    u8 gammaStepDelay;
    u8 gammaStepFrameCounter;
    u16 fadeDestColor;
    u8 palProcessingState;
    u8 fadeScreenCounter;
    bool8 readyForInit;
    u8 taskId;
    u8 fadeInActive;
    u8 fadeInCounter;
    u16 initStep;
    u16 finishStep;
    u8 currWeather;
    u8 nextWeather;
    u8 weatherGfxLoaded;
    bool8 weatherChangeComplete;
    u8 weatherPicSpritePalIndex;
    u8 altGammaSpritePalIndex;
    // Rain
    u16 rainSpriteVisibleCounter;
    u8 curRainSpriteIndex;
    u8 targetRainSpriteCount;
    u8 rainSpriteCount;
    u8 rainSpriteVisibleDelay;
    u8 isDownpour;
    u8 rainStrength;
    // Clouds
    u8 cloudSpritesCreated;
    // Snow
    u16 snowflakeVisibleCounter;
    u16 snowflakeTimer;
    u8 snowflakeSpriteCount;
    u8 targetSnowflakeSpriteCount;
    // Thunder
    u16 thunderDelay;
    u16 thunderCounter;
    bool8 thunderAllowEnd;
    bool8 thunderSkipShort;
    u8 thunderShortRetries;
    bool8 thunderTriggered;
    // Horizontal fog
    u16 fogHScrollPosX;
    u16 fogHScrollCounter;
    u16 fogHScrollOffset;
    u8 lightenedFogSpritePals[MAX_LIGHTENED_FOG_PALS];
    u8 lightenedFogSpritePalsCount;
    bool8 fogHSpritesCreated;
    // Ash
    u16 ashBaseSpritesX;
    bool8 ashSpritesCreated;
    // Sandstorm
    u32 sandstormXOffset;
    u32 sandstormYOffset;
    u16 sandstormBaseSpritesX;
    u16 sandstormPosY;
    u16 sandstormWaveIndex;
    u16 sandstormWaveCounter;
    bool8 sandstormSpritesCreated;
    bool8 sandstormSwirlSpritesCreated;
    // Diagonal fog
    u16 fogDBaseSpritesX;
    u16 fogDPosY;
    u16 fogDScrollXCounter;
    u16 fogDScrollYCounter;
    u16 fogDXOffset;
    u16 fogDYOffset;
    bool8 fogDSpritesCreated;
    // Bubbles
    u16 bubblesDelayCounter;
    u16 bubblesDelayIndex;
    u16 bubblesCoordsIndex;
    u16 bubblesSpriteCount;
    bool8 bubblesSpritesCreated;
    // Weather layer blend
    u16 currBlendEVA;
    u16 currBlendEVB;
    u16 targetBlendEVA;
    u16 targetBlendEVB;
    u8 blendUpdateCounter;
    u8 blendFrameCounter;
    u8 blendDelay;
    // Drought
    s16 droughtBrightnessStage;
    s16 droughtLastBrightnessStage;
    s16 droughtTimer;
    s16 droughtState;
    s8 loadDroughtPalsIndex;
    u8 loadDroughtPalsOffset;
};

struct WeatherCallbacks
{
    void (*initVars)(void);
    void (*main)(void);
    void (*initAll)(void);
    bool8 (*finish)(void);
};

extern Weather *const gWeatherPtr;
extern const WeatherCallbacks sWeatherFuncs[WEATHER_COUNT];

// From the game data: the gamma type of each of the 32 palettes, the weather
// sprite palette, and each FadeScreen mode's colour and whether it fades out.
PC_ASSET_EXTERN(u8, sBasePaletteGammaTypes, 32);
PC_ASSET_EXTERN(u16, gDefaultWeatherSpritePalette, 16);
PC_ASSET_EXTERN(u16, sFadeScreenModeColors, FADE_MODE_COUNT);
PC_ASSET_EXTERN(u8, sFadeScreenModeFadesOut, FADE_MODE_COUNT);
// The gamma types in force (the base set, or a copy with one palette
// exempted).
extern const u8 *sPaletteGammaTypes;
extern u8 sFieldEffectPaletteGammaTypes[32];

// --- Weather control ---
void StartWeather(void);
void SetNextWeather(u8 weather);
void SetCurrentAndNextWeather(u8 weather);
void SetCurrentAndNextWeatherNoDelay(u8 weather);
u8 GetCurrentWeather(void);
bool8 IsWeatherChangeComplete(void);
void PlayRainStoppingSoundEffect(void);
void SetRainStrengthFromSoundEffect(u16 soundEffect);
// The weather task (created by StartWeather).
void Task_WeatherInit(u8 taskId);
void Task_WeatherMain(u8 taskId);

// --- Fades ---
void FadeScreen(u8 mode, s8 delay);
void FadeSelectedPals(u8 mode, s8 delay, u32 selectedPalettes);
bool8 IsWeatherNotFadingIn(void);
bool8 IsWeatherFadingIn(void);
void SetWeatherScreenFadeOut(void);
void WeatherProcessingIdle(void);

// --- Palettes ---
void BuildGammaShiftTables(void);
void ApplyGammaShift(u8 startPalIndex, u8 numPalettes, s8 gammaIndex);
void ApplyGammaShiftWithBlend(u8 startPalIndex, u8 numPalettes, s8 gammaIndex, u8 blendCoeff, u16 blendColor);
void ApplyDroughtGammaShiftWithBlend(s8 gammaIndex, u8 blendCoeff, u16 blendColor);
void ApplyFogBlend(u8 blendCoeff, u16 blendColor);
void UpdateSpritePaletteWithWeather(u8 spritePaletteIndex);
void ApplyWeatherGammaShiftToPal(u8 paletteIndex);
void LoadCustomWeatherSpritePalette(const u16 *palette);
void PreservePaletteInWeather(u8 paletteIndex);
void ResetPreservedPalettesInWeather(void);
void SlightlyDarkenPalsInWeather(u16 *palbuf, u16 *palbuf2, u32 size);
void WeatherShiftGammaIfPalStateIdle(s8 gammaIndex);
void WeatherBeginGammaFade(u8 gammaIndex, u8 gammaTargetIndex, u8 gammaStepDelay);

// --- The weather layer's blend ---
void Weather_SetBlendCoeffs(u8 eva, u8 evb);
void Weather_SetTargetBlendCoeffs(u8 eva, u8 evb, int delay);
bool8 Weather_UpdateBlend(void);

// --- Drought ---
void ResetDroughtWeatherPaletteLoading(void);
bool8 LoadDroughtWeatherPalettes(void);
void LoadDroughtWeatherPalette(void);
void DroughtStateInit(void);
void DroughtStateRun(void);
void SetDroughtGamma(u8 gamma);
