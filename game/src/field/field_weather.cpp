// The weather engine: the weather task running the current weather's
// callbacks, the gamma shift tables and palette states, the field's screen
// fades, sprite palette updates, preserved palettes, the weather layer's
// blend and the drought's brightness stages.
#include "field/field_weather.h"

#include <cstring>

#include "field/field_effect.h"
#include "field/field_weather_effects.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/task.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// Runs the field's weather from one task and derives the shown (faded) palettes from the unfaded
// ones. StartWeather resets the shared sWeather state and creates a task that waits for
// readyForInit, set by a fade in or by SetCurrentAndNextWeatherNoDelay, before it sets up the
// current weather. After that, a task call runs the current weather's main or, while a different
// weather is queued, its finish, and then the handler for palProcessingState. That state also
// decides who may change the palettes: gamma fades and drought stages are ignored unless it is
// idle, and a sprite palette updated during a screen fade is made to match the fade.
#define SE_RAIN_STOP_HEAVY 75
#define SE_RAIN_STOP_MEDIUM 77
#define SE_RAIN_STOP_LIGHT 79
#define SE_THUNDERSTORM 74
#define SE_DOWNPOUR 76
#define SE_RAIN 78

PC_ASSET_DATA(u8, sBasePaletteGammaTypes, 32);
PC_ASSET_DATA(u16, gDefaultWeatherSpritePalette, 16);
PC_ASSET_DATA(u16, sFadeScreenModeColors, FADE_MODE_COUNT);
PC_ASSET_DATA(u8, sFadeScreenModeFadesOut, FADE_MODE_COUNT);

static Weather sWeather;
Weather *const gWeatherPtr = &sWeather;

// A working copy of the base gamma types with one palette exempted. sPaletteGammaTypes points here
// or at the base table, so the base table itself is not changed.
u8 sFieldEffectPaletteGammaTypes[32];
const u8 *sPaletteGammaTypes = sBasePaletteGammaTypes;
// A drought stage changes once the timer exceeds this value, so 5 means every sixth call.
static u16 sDroughtFrameDelay;

static void UpdateWeatherGammaShift(void);
static void FadeInScreenWithWeather(void);
static void DoNothing(void);

// Indexed by palProcessingState, so the order must follow the WEATHER_PAL_STATE values. The two
// states without palette work of their own still need an entry.
static void (*const sWeatherPalStateFuncs[])(void) = {
    UpdateWeatherGammaShift,
    FadeInScreenWithWeather,
    DoNothing,
    DoNothing,
};

// Indexed by weather id, so a row's place is its meaning. Some weathers share callbacks: the
// downpour has its own setup but runs and ends as the thunderstorm does, and the horizontal fog's
// callbacks serve two ids.
const WeatherCallbacks sWeatherFuncs[WEATHER_COUNT] = {
    {None_Init, None_Main, None_Init, None_Finish},
    {Clouds_InitVars, Clouds_Main, Clouds_InitAll, Clouds_Finish},
    {Sunny_InitVars, Sunny_Main, Sunny_InitAll, Sunny_Finish},
    {Rain_InitVars, Rain_Main, Rain_InitAll, Rain_Finish},
    {Snow_InitVars, Snow_Main, Snow_InitAll, Snow_Finish},
    {Thunderstorm_InitVars, Thunderstorm_Main, Thunderstorm_InitAll, Thunderstorm_Finish},
    {FogHorizontal_InitVars, FogHorizontal_Main, FogHorizontal_InitAll, FogHorizontal_Finish},
    {Ash_InitVars, Ash_Main, Ash_InitAll, Ash_Finish},
    {Sandstorm_InitVars, Sandstorm_Main, Sandstorm_InitAll, Sandstorm_Finish},
    {FogDiagonal_InitVars, FogDiagonal_Main, FogDiagonal_InitAll, FogDiagonal_Finish},
    {FogHorizontal_InitVars, FogHorizontal_Main, FogHorizontal_InitAll, FogHorizontal_Finish},
    {Shade_InitVars, Shade_Main, Shade_InitAll, Shade_Finish},
    {Drought_InitVars, Drought_Main, Drought_InitAll, Drought_Finish},
    {Downpour_InitVars, Thunderstorm_Main, Downpour_InitAll, Thunderstorm_Finish},
    {Bubbles_InitVars, Bubbles_Main, Bubbles_InitAll, Bubbles_Finish},
};

// A weather id from a save or a script that names no weather runs as none.
static u8 KnownWeather(u8 weather)
{
    return weather < WEATHER_COUNT ? weather : WEATHER_NONE;
}

static bool8 IsRainWeather(u8 weather)
{
    return weather == WEATHER_RAIN || weather == WEATHER_RAIN_THUNDERSTORM || weather == WEATHER_DOWNPOUR;
}

// --- Weather control ---

void StartWeather(void)
{
    // Once the task has reached its main function, another call must not reset the state under the
    // running weather.
    if (FuncIsActiveTask(Task_WeatherMain))
        return;

    u8 index = AllocSpritePalette(PALTAG_WEATHER);
    // With no free palette slot the weather still starts, only without its sprite colours. The
    // index stays out of range, and LoadCustomWeatherSpritePalette checks for that before it
    // writes.
    if (index < MAX_SPRITE_PALETTES)
    {
        memcpy(&gPlttBufferUnfaded[OBJ_PLTT_OFFSET + index * 16], gDefaultWeatherSpritePalette, PLTT_SIZE_4BPP);
        ApplyGlobalFieldPaletteTint(index);
    }
    BuildGammaShiftTables();
    sWeather.weatherPicSpritePalIndex = index;
    // The weather's own sprite palette takes the alternate gamma table, whatever type the type
    // table gives it.
    sWeather.altGammaSpritePalIndex = index;
    sWeather.rainSpriteCount = 0;
    sWeather.curRainSpriteIndex = 0;
    sWeather.cloudSpritesCreated = FALSE;
    sWeather.snowflakeSpriteCount = 0;
    sWeather.ashSpritesCreated = FALSE;
    sWeather.fogDSpritesCreated = FALSE;
    sWeather.fogHSpritesCreated = FALSE;
    sWeather.lightenedFogSpritePalsCount = 0;
    sWeather.sandstormSpritesCreated = FALSE;
    sWeather.sandstormSwirlSpritesCreated = FALSE;
    sWeather.bubblesSpritesCreated = FALSE;
    Weather_SetBlendCoeffs(16, 0);
    // The current weather is reset here, as is readyForInit below, so a caller that wants a
    // certain weather must set it after StartWeather, not before.
    sWeather.currWeather = WEATHER_NONE;
    sWeather.palProcessingState = WEATHER_PAL_STATE_IDLE;
    sWeather.readyForInit = FALSE;
    sWeather.weatherChangeComplete = TRUE;
    sWeather.taskId = CreateTask(Task_WeatherInit, 80);
}

void SetNextWeather(u8 weather)
{
    weather = KnownWeather(weather);
    if (!IsRainWeather(weather))
        PlayRainStoppingSoundEffect();
    // Going back to the current weather while a change to another one is pending: its finish may
    // already have altered its variables, so they are set up again before main resumes.
    if (sWeather.nextWeather != weather && sWeather.currWeather == weather)
        sWeatherFuncs[weather].initVars();
    sWeather.nextWeather = weather;
    sWeather.weatherChangeComplete = FALSE;
    sWeather.finishStep = 0;
}

// Makes both ids equal, so the task sees no change to carry out and runs no finish. No init
// callback is called here either: the setup is left to Task_WeatherInit, so this belongs before
// that task has done its work.
void SetCurrentAndNextWeather(u8 weather)
{
    weather = KnownWeather(weather);
    PlayRainStoppingSoundEffect();
    sWeather.currWeather = weather;
    sWeather.nextWeather = weather;
}

void SetCurrentAndNextWeatherNoDelay(u8 weather)
{
    SetCurrentAndNextWeather(weather);
    sWeather.readyForInit = TRUE;
}

u8 GetCurrentWeather(void)
{
    return sWeather.currWeather;
}

bool8 IsWeatherChangeComplete(void)
{
    return sWeather.weatherChangeComplete;
}

// Holds the weather's setup back until readyForInit is set, then hands the same task over to
// Task_WeatherMain, so initAll runs once per task.
void Task_WeatherInit(u8 taskId)
{
    if (!sWeather.readyForInit)
        return;
    sWeatherFuncs[KnownWeather(sWeather.currWeather)].initAll();
    gTasks[taskId].func = Task_WeatherMain;
}

void Task_WeatherMain(u8 taskId)
{
    (void)taskId;
    // Both ids are checked again on each call because other code can write them through
    // gWeatherPtr, and they index sWeatherFuncs directly below.
    sWeather.currWeather = KnownWeather(sWeather.currWeather);
    sWeather.nextWeather = KnownWeather(sWeather.nextWeather);
    if (sWeather.currWeather != sWeather.nextWeather)
    {
        // finish returns TRUE while the old weather still has work to do, so a change can take
        // many frames. Main does not run during that time, and the new weather's variables are set
        // only after the old one is done with the shared state.
        if (!sWeatherFuncs[sWeather.currWeather].finish())
        {
            sWeatherFuncs[sWeather.nextWeather].initVars();
            sWeather.gammaStepFrameCounter = 0;
            sWeather.palProcessingState = WEATHER_PAL_STATE_CHANGING_WEATHER;
            sWeather.currWeather = sWeather.nextWeather;
            sWeather.weatherChangeComplete = TRUE;
            UpdateWeatherGammaShift();
        }
    }
    else
    {
        sWeatherFuncs[sWeather.currWeather].main();
    }
    // The mask keeps the index within the four entries. This runs after the callbacks, so a
    // palette state they set takes effect in the same frame.
    sWeatherPalStateFuncs[sWeather.palProcessingState & 3]();
}

void PlayRainStoppingSoundEffect(void)
{
    if (!IsSpecialSEPlaying())
        return;
    switch (sWeather.rainStrength)
    {
    case 0:
        PlaySE(SE_RAIN_STOP_LIGHT);
        break;
    case 1:
        PlaySE(SE_RAIN_STOP_MEDIUM);
        break;
    default:
        PlaySE(SE_RAIN_STOP_HEAVY);
        break;
    }
}

// Starts a rain sound and records its strength, which PlayRainStoppingSoundEffect later uses to
// pick the matching ending. A sound that is not one of the three is neither recorded nor played.
void SetRainStrengthFromSoundEffect(u16 soundEffect)
{
    // No rain sound starts while the screen is fading out.
    if (sWeather.palProcessingState == WEATHER_PAL_STATE_SCREEN_FADING_OUT)
        return;
    // Each loop's ending is the next sound number: 74 sets strength 2, which ends with 75; 76 sets
    // 1, which ends with 77; 78 sets 0, which ends with 79.
    switch (soundEffect)
    {
    case SE_THUNDERSTORM:
        sWeather.rainStrength = 2;
        break;
    case SE_DOWNPOUR:
        sWeather.rainStrength = 1;
        break;
    case SE_RAIN:
        sWeather.rainStrength = 0;
        break;
    default:
        return;
    }
    PlaySE(soundEffect);
}

// --- Gamma tables and shifts ---

void BuildGammaShiftTables(void)
{
    sPaletteGammaTypes = sBasePaletteGammaTypes;
    for (int table = 0; table < 2; table++)
    {
        u8(*rows)[GAMMA_CHANNELS] = table == 0 ? sWeather.gammaShifts : sWeather.altGammaShifts;
        for (u16 c = 0; c < GAMMA_CHANNELS; c++)
        {
            // Channels are held in 8.8 fixed point so that small steps add up across rows. Each of
            // the first three rows takes off a sixteenth of the channel: 31 gives 29, 27 and 25 in
            // the normal table.
            u16 cur = (u16)(c << 8);
            u16 step = table == 0 ? (u16)(c << 4) : 0;
            for (int row = 0; row < 3; row++)
            {
                cur = (u16)(cur - step);
                rows[row][c] = (u8)(cur >> 8);
            }
            u16 base = cur;
            // A sixteenth of the way from the third row's value to 31. For 31 in the normal table
            // the base is 6448, so delta is 93, and sixteen rows bring it back to 7936, which is
            // 31.
            s16 delta = (s16)((s32)(0x1F00 - base) / 16);
            for (int row = 3; row < GAMMA_ROWS; row++)
            {
                cur = (u16)(cur + delta);
                // Dark channels have their gain over the base halved on each row, so it approaches
                // delta instead of growing without end. Channel 0 has a delta of 496 and gains
                // 248, 372, 434 and so on, which never shows as more than 1. This keeps black
                // nearly black while bright colours rise.
                if (c < 12)
                {
                    s16 v = (s16)(cur - base);
                    if (v > 0)
                        cur = (u16)(cur - v / 2);
                }
                // Rows past the sixteenth brightening step would overshoot, and a channel must
                // stay within 5 bits.
                u16 value = (u16)(cur >> 8);
                rows[row][c] = (u8)(value > 31 ? 31 : value);
            }
        }
    }
}

static u16 ShiftColor(u16 color, const u8 *row)
{
    return RGB(row[GET_R(color)], row[GET_G(color)], row[GET_B(color)]);
}

// Recomputes the faded palettes from the unfaded ones, so repeated calls do not pile up. Index 0
// means no shift and copies the colours; index n uses table row n - 1, so index 3 leaves about
// 13/16 of a normal channel. A range that runs past palette 31 is cut short.
void ApplyGammaShift(u8 startPalIndex, u8 numPalettes, s8 gammaIndex)
{
    if (startPalIndex >= 32)
        return;
    if (numPalettes > 32 - startPalIndex)
        numPalettes = (u8)(32 - startPalIndex);
    if (gammaIndex == 0)
    {
        memcpy(&gPlttBufferFaded[startPalIndex * 16], &gPlttBufferUnfaded[startPalIndex * 16],
               (size_t)numPalettes * PLTT_SIZE_4BPP);
        return;
    }
    // Negative indices, which the drought uses for its stages, have no table row and leave the
    // faded buffer as it is.
    if (gammaIndex < 0 || gammaIndex > GAMMA_ROWS)
        return;
    const int rowIndex = gammaIndex - 1;
    for (u8 p = startPalIndex; p < startPalIndex + numPalettes; p++)
    {
        const u16 offset = (u16)(p * 16);
        const u8 type = sPaletteGammaTypes[p];
        if (type == GAMMA_NONE)
        {
            memcpy(&gPlttBufferFaded[offset], &gPlttBufferUnfaded[offset], PLTT_SIZE_4BPP);
            continue;
        }
        // Sprite palettes follow the 16 background ones, hence the 16 taken off before comparing
        // with a sprite palette index.
        const bool alt = type == GAMMA_ALT || (p >= 16 && p - 16 == sWeather.altGammaSpritePalIndex);
        const u8 *row = alt ? sWeather.altGammaShifts[rowIndex] : sWeather.gammaShifts[rowIndex];
        for (int i = 0; i < 16; i++)
            gPlttBufferFaded[offset + i] = ShiftColor(gPlttBufferUnfaded[offset + i], row);
    }
}

// Coefficient 0 keeps v and 16 gives the blend value. With v 10, blend 31 and coefficient 8, 21 *
// 8 >> 4 is 10, so the result is 20. The arithmetic is signed because blend may be below v.
static u8 BlendChannel(s32 v, s32 blend, u8 coeff)
{
    return (u8)(v + (((blend - v) * coeff) >> 4));
}

static u16 BlendColorToward(u16 color, u16 blendColor, u8 coeff)
{
    return RGB(BlendChannel(GET_R(color), GET_R(blendColor), coeff),
               BlendChannel(GET_G(color), GET_G(blendColor), coeff),
               BlendChannel(GET_B(color), GET_B(blendColor), coeff));
}

// Shifts first and blends second, so as the coefficient falls to 0 the result meets what the plain
// shift gives. Palettes of type GAMMA_NONE skip the shift but still take part in the blend;
// otherwise they would stand out during a fade.
void ApplyGammaShiftWithBlend(u8 startPalIndex, u8 numPalettes, s8 gammaIndex, u8 blendCoeff, u16 blendColor)
{
    if (startPalIndex >= 32 || gammaIndex < 1 || gammaIndex > GAMMA_ROWS)
        return;
    if (numPalettes > 32 - startPalIndex)
        numPalettes = (u8)(32 - startPalIndex);
    const int rowIndex = gammaIndex - 1;
    for (u8 p = startPalIndex; p < startPalIndex + numPalettes; p++)
    {
        const u16 offset = (u16)(p * 16);
        const u8 type = sPaletteGammaTypes[p];
        if (type == GAMMA_NONE)
        {
            BlendPalette(offset, 16, blendCoeff, blendColor);
            continue;
        }
        const u8 *row = type == GAMMA_NORMAL ? sWeather.gammaShifts[rowIndex] : sWeather.altGammaShifts[rowIndex];
        for (int i = 0; i < 16; i++)
            gPlttBufferFaded[offset + i] =
                BlendColorToward(ShiftColor(gPlttBufferUnfaded[offset + i], row), blendColor, blendCoeff);
    }
}

void ApplyDroughtGammaShiftWithBlend(s8 gammaIndex, u8 blendCoeff, u16 blendColor)
{
    (void)gammaIndex;   // the drought's stages have no table
    for (u8 p = 0; p < 32; p++)
    {
        const u16 offset = (u16)(p * 16);
        if (sPaletteGammaTypes[p] == GAMMA_NONE)
        {
            BlendPalette(offset, 16, blendCoeff, blendColor);
            continue;
        }
        for (int i = 0; i < 16; i++)
            gPlttBufferFaded[offset + i] = BlendColorToward(gPlttBufferUnfaded[offset + i], blendColor, blendCoeff);
    }
}

// The list holds palette numbers in the whole buffer, 16 to 31 for sprites, not sprite palette
// indices.
static bool8 IsLightenedFogSpritePal(u8 paletteIndex)
{
    for (u8 i = 0; i < sWeather.lightenedFogSpritePalsCount && i < MAX_LIGHTENED_FOG_PALS; i++)
        if (sWeather.lightenedFogSpritePals[i] == paletteIndex)
            return TRUE;
    return FALSE;
}

void ApplyFogBlend(u8 blendCoeff, u16 blendColor)
{
    BlendPalette(0, 256, blendCoeff, blendColor);
    for (u8 p = 16; p < 32; p++)
    {
        const u16 offset = (u16)(p * 16);
        if (!IsLightenedFogSpritePal(p))
        {
            BlendPalette(offset, 16, blendCoeff, blendColor);
            continue;
        }
        for (int i = 0; i < 16; i++)
        {
            const u16 color = gPlttBufferUnfaded[offset + i];
            s32 r = GET_R(color), g = GET_G(color), b = GET_B(color);
            // Moves the channel three quarters of the way to the fog colour (28, 31, 28): a red of
            // 0 becomes 21. UpdateSpritePaletteWithWeather uses 12 of 16 toward the same colour
            // outside fades, so the palette does not jump when the fade ends.
            r += ((28 - r) * 3) >> 2;
            g += ((31 - g) * 3) >> 2;
            b += ((28 - b) * 3) >> 2;
            gPlttBufferFaded[offset + i] = BlendColorToward(RGB(r, g, b), blendColor, blendCoeff);
        }
    }
}

// --- Palette states ---

static void UpdateWeatherGammaShift(void)
{
    if (sWeather.gammaIndex == sWeather.gammaTargetIndex)
    {
        sWeather.palProcessingState = WEATHER_PAL_STATE_IDLE;
        return;
    }
    if (++sWeather.gammaStepFrameCounter < sWeather.gammaStepDelay)
        return;
    sWeather.gammaStepFrameCounter = 0;
    if (sWeather.gammaIndex < sWeather.gammaTargetIndex)
        sWeather.gammaIndex++;
    else
        sWeather.gammaIndex--;
    ApplyGammaShift(0, 32, sWeather.gammaIndex);
}

// Serves the weathers that settle at gamma index 3. The blend coefficient falls from 15 to 1 over
// fifteen calls, and the sixteenth applies the plain shift. gammaIndex must be recorded then, as
// sprite palettes loaded later are shifted by it.
static void FadeInScreen_RainShowShade(void)
{
    if (sWeather.fadeScreenCounter < 16)
        sWeather.fadeScreenCounter++;
    if (sWeather.fadeScreenCounter < 16)
    {
        ApplyGammaShiftWithBlend(0, 32, 3, (u8)(16 - sWeather.fadeScreenCounter), sWeather.fadeDestColor);
        return;
    }
    ApplyGammaShift(0, 32, 3);
    sWeather.gammaIndex = 3;
    sWeather.palProcessingState = WEATHER_PAL_STATE_IDLE;
}

static void FadeInScreen_Drought(void)
{
    if (sWeather.fadeScreenCounter < 16)
        sWeather.fadeScreenCounter++;
    if (sWeather.fadeScreenCounter < 16)
    {
        ApplyDroughtGammaShiftWithBlend(-6, (u8)(16 - sWeather.fadeScreenCounter), sWeather.fadeDestColor);
        return;
    }
    ApplyGammaShift(0, 32, -6);
    sWeather.gammaIndex = -6;
    sWeather.palProcessingState = WEATHER_PAL_STATE_IDLE;
}

static void FadeInScreen_FogHorizontal(void)
{
    // Unlike the rain's fade, the sixteenth call still blends, with coefficient 0, which leaves
    // the pure fog colours. The state goes idle on the call after that.
    if (sWeather.fadeScreenCounter < 16)
    {
        sWeather.fadeScreenCounter++;
        ApplyFogBlend((u8)(16 - sWeather.fadeScreenCounter), sWeather.fadeDestColor);
        return;
    }
    sWeather.gammaIndex = 0;
    sWeather.palProcessingState = WEATHER_PAL_STATE_IDLE;
}

static void FadeInScreenWithWeather(void)
{
    // The flag survives only the first call of a fade in. UpdateSpritePaletteWithWeather reads it
    // to decide whether a newly loaded palette should still start out as the solid fade colour.
    if (++sWeather.fadeInCounter > 1)
        sWeather.fadeInActive = FALSE;
    switch (sWeather.currWeather)
    {
    case WEATHER_RAIN:
    case WEATHER_SNOW:
    case WEATHER_RAIN_THUNDERSTORM:
    case WEATHER_SHADE:
    case WEATHER_DOWNPOUR:
        FadeInScreen_RainShowShade();
        break;
    case WEATHER_DROUGHT:
        FadeInScreen_Drought();
        break;
    case WEATHER_FOG_HORIZONTAL:
        FadeInScreen_FogHorizontal();
        break;
    default:
        // Weathers without a fade of their own rely on the ordinary palette fade, so this waits
        // for it to end and then takes the target index as reached.
        if (!gPaletteFade.active)
        {
            sWeather.gammaIndex = sWeather.gammaTargetIndex;
            sWeather.palProcessingState = WEATHER_PAL_STATE_IDLE;
        }
        break;
    }
}

static void DoNothing(void)
{
}

// --- Fades ---

static bool8 WeatherTakesPartInFade(void)
{
    switch (sWeather.currWeather)
    {
    case WEATHER_RAIN:
    case WEATHER_SNOW:
    case WEATHER_RAIN_THUNDERSTORM:
    case WEATHER_FOG_HORIZONTAL:
    case WEATHER_SHADE:
    case WEATHER_DROUGHT:
    case WEATHER_DOWNPOUR:
        return TRUE;
    default:
        return FALSE;
    }
}

void FadeSelectedPals(u8 mode, s8 delay, u32 selectedPalettes)
{
    if (mode >= FADE_MODE_COUNT)
        return;
    const u16 color = sFadeScreenModeColors[mode];
    const bool8 fadesOut = sFadeScreenModeFadesOut[mode];
    const bool8 useWeather = WeatherTakesPartInFade();

    if (fadesOut)
    {
        if (useWeather)
            memcpy(gPlttBufferUnfaded, gPlttBufferFaded, PLTT_SIZE);
        BeginNormalPaletteFade(selectedPalettes, delay, 0, 16, color);
        sWeather.palProcessingState = WEATHER_PAL_STATE_SCREEN_FADING_OUT;
        return;
    }
    sWeather.fadeDestColor = color;
    // A weather with its own fade counts its steps from 0 and ignores both delay and
    // selectedPalettes.
    if (useWeather)
        sWeather.fadeScreenCounter = 0;
    else
        BeginNormalPaletteFade(selectedPalettes, delay, 16, 0, color);
    sWeather.palProcessingState = WEATHER_PAL_STATE_SCREEN_FADING_IN;
    sWeather.fadeInActive = TRUE;
    sWeather.fadeInCounter = 0;
    // Setting the blend to its current values makes the targets equal to them, which cancels a
    // blend still in progress.
    Weather_SetBlendCoeffs((u8)sWeather.currBlendEVA, (u8)sWeather.currBlendEVB);
    sWeather.readyForInit = TRUE;
}

void FadeScreen(u8 mode, s8 delay)
{
    FadeSelectedPals(mode, delay, PALETTES_ALL);
}

bool8 IsWeatherNotFadingIn(void)
{
    return sWeather.palProcessingState != WEATHER_PAL_STATE_SCREEN_FADING_IN;
}

// TRUE only at the very start of a fade in, while fadeInActive is set. To wait for the whole fade,
// use IsWeatherNotFadingIn.
bool8 IsWeatherFadingIn(void)
{
    if (sWeather.palProcessingState == WEATHER_PAL_STATE_SCREEN_FADING_IN)
        return sWeather.fadeInActive;
    return FALSE;
}

void SetWeatherScreenFadeOut(void)
{
    sWeather.palProcessingState = WEATHER_PAL_STATE_SCREEN_FADING_OUT;
}

void WeatherProcessingIdle(void)
{
    sWeather.palProcessingState = WEATHER_PAL_STATE_IDLE;
}

// --- Palettes ---

void UpdateSpritePaletteWithWeather(u8 spritePaletteIndex)
{
    if (spritePaletteIndex >= MAX_SPRITE_PALETTES)
        return;
    const u8 p = (u8)(16 + spritePaletteIndex);
    const u16 offset = (u16)(p * 16);
    switch (sWeather.palProcessingState)
    {
    case WEATHER_PAL_STATE_SCREEN_FADING_IN:
        if (!sWeather.fadeInActive)
            break;
        // The fog's fade has to know which sprite palettes to lighten, so they are noted here once
        // each, up to the list's capacity.
        if (sWeather.currWeather == WEATHER_FOG_HORIZONTAL &&
            sWeather.lightenedFogSpritePalsCount < MAX_LIGHTENED_FOG_PALS && !IsLightenedFogSpritePal(p))
            sWeather.lightenedFogSpritePals[sWeather.lightenedFogSpritePalsCount++] = p;
        // The fade is at its start, when the screen is all fade colour; its later steps compute
        // the real colours from the unfaded buffer.
        for (int i = 0; i < 16; i++)
            gPlttBufferFaded[offset + i] = sWeather.fadeDestColor;
        break;
    case WEATHER_PAL_STATE_SCREEN_FADING_OUT:
        // The fade out works from colours that include the weather, so this palette's faded copy
        // becomes its base too, and is then blended as far as the running fade has come.
        memcpy(&gPlttBufferUnfaded[offset], &gPlttBufferFaded[offset], PLTT_SIZE_4BPP);
        BlendPalette(offset, 16, gPaletteFade.y, gPaletteFade.blendColor);
        break;
    default:
        if (sWeather.currWeather == WEATHER_FOG_HORIZONTAL)
            BlendPalette(offset, 16, 12, RGB(28, 31, 28));
        else
            ApplyGammaShift(p, 1, sWeather.gammaIndex);
        break;
    }
}

void ApplyWeatherGammaShiftToPal(u8 paletteIndex)
{
    ApplyGammaShift(paletteIndex, 1, sWeather.gammaIndex);
}

void LoadCustomWeatherSpritePalette(const u16 *palette)
{
    if (sWeather.weatherPicSpritePalIndex >= MAX_SPRITE_PALETTES)
        return;
    LoadPalette(palette, (u16)(OBJ_PLTT_OFFSET + sWeather.weatherPicSpritePalIndex * 16), PLTT_SIZE_4BPP);
    UpdateSpritePaletteWithWeather(sWeather.weatherPicSpritePalIndex);
}

// Exempts one palette from the gamma shift. The copy is made afresh from the base types each time,
// so a second call replaces the first palette rather than adding to it, and an index of 32 or more
// exempts none.
void PreservePaletteInWeather(u8 paletteIndex)
{
    memcpy(sFieldEffectPaletteGammaTypes, sBasePaletteGammaTypes, sizeof sFieldEffectPaletteGammaTypes);
    if (paletteIndex < 32)
        sFieldEffectPaletteGammaTypes[paletteIndex] = GAMMA_NONE;
    sPaletteGammaTypes = sFieldEffectPaletteGammaTypes;
}

void ResetPreservedPalettesInWeather(void)
{
    sPaletteGammaTypes = sBasePaletteGammaTypes;
}

void SlightlyDarkenPalsInWeather(u16 *palbuf, u16 *palbuf2, u32 size)
{
    (void)palbuf2;
    switch (sWeather.currWeather)
    {
    case WEATHER_RAIN:
    case WEATHER_SNOW:
    case WEATHER_RAIN_THUNDERSTORM:
    case WEATHER_SHADE:
    case WEATHER_DOWNPOUR:
        // A coefficient of 3 in 16 toward black leaves about 13/16 of a channel, the same dimming
        // that these weathers get from gamma index 3.
        BlendPalettesAt(palbuf, RGB_BLACK, 3, (s32)size);
        break;
    default:
        break;
    }
}

void WeatherShiftGammaIfPalStateIdle(s8 gammaIndex)
{
    if (sWeather.palProcessingState != WEATHER_PAL_STATE_IDLE)
        return;
    ApplyGammaShift(0, 32, gammaIndex);
    sWeather.gammaIndex = gammaIndex;
}

// Sets up a fade that UpdateWeatherGammaShift then carries out. Nothing is drawn at the starting
// index, so the first visible change is one step away from it. The request is dropped if the
// palettes are busy.
void WeatherBeginGammaFade(u8 gammaIndex, u8 gammaTargetIndex, u8 gammaStepDelay)
{
    if (sWeather.palProcessingState != WEATHER_PAL_STATE_IDLE)
        return;
    sWeather.palProcessingState = WEATHER_PAL_STATE_CHANGING_WEATHER;
    sWeather.gammaIndex = (s8)gammaIndex;
    sWeather.gammaTargetIndex = (s8)gammaTargetIndex;
    sWeather.gammaStepDelay = gammaStepDelay;
    sWeather.gammaStepFrameCounter = 0;
}

// --- The weather layer's blend ---

static void WriteBlendRegister(void)
{
    // EVA goes in the low byte and EVB in the high one: 8 and 12 give 0x0C08.
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((sWeather.currBlendEVB << 8) | sWeather.currBlendEVA));
}

void Weather_SetBlendCoeffs(u8 eva, u8 evb)
{
    sWeather.currBlendEVA = eva;
    sWeather.currBlendEVB = evb;
    sWeather.targetBlendEVA = eva;
    sWeather.targetBlendEVB = evb;
    WriteBlendRegister();
}

// Only records the goal; Weather_UpdateBlend must be called each frame to reach it. The delay is
// kept in 8 bits, so it must be 0 to 255.
void Weather_SetTargetBlendCoeffs(u8 eva, u8 evb, int delay)
{
    sWeather.targetBlendEVA = eva;
    sWeather.targetBlendEVB = evb;
    sWeather.blendDelay = (u8)delay;
    sWeather.blendFrameCounter = 0;
    sWeather.blendUpdateCounter = 0;
}

static void StepToward(u16 *value, u16 target)
{
    if (*value < target)
        (*value)++;
    else if (*value > target)
        (*value)--;
}

bool8 Weather_UpdateBlend(void)
{
    if (sWeather.currBlendEVA == sWeather.targetBlendEVA && sWeather.currBlendEVB == sWeather.targetBlendEVB)
        return TRUE;
    // A turn comes every blendDelay + 1 calls, and turns alternate between EVA and EVB, starting
    // with EVA. A turn is spent even if its coefficient is already at its target: from 16, 0 to
    // 12, 0 takes seven turns, or 14 calls with a delay of 1.
    if (++sWeather.blendFrameCounter > sWeather.blendDelay)
    {
        sWeather.blendFrameCounter = 0;
        sWeather.blendUpdateCounter++;
        if (sWeather.blendUpdateCounter & 1)
            StepToward(&sWeather.currBlendEVA, sWeather.targetBlendEVA);
        else
            StepToward(&sWeather.currBlendEVB, sWeather.targetBlendEVB);
    }
    WriteBlendRegister();
    return sWeather.currBlendEVA == sWeather.targetBlendEVA && sWeather.currBlendEVB == sWeather.targetBlendEVB;
}

// --- Drought ---

void ResetDroughtWeatherPaletteLoading(void)
{
    sWeather.loadDroughtPalsIndex = 1;
    sWeather.loadDroughtPalsOffset = 1;
}

// One palette a call, as the drought's loader would load them: the index
// advances past each, so the loading ends after the 31 palettes even though
// this system has no drought palettes to load.
bool8 LoadDroughtWeatherPalettes(void)
{
    if (sWeather.loadDroughtPalsIndex > 31)
        return FALSE;
    LoadDroughtWeatherPalette();
    sWeather.loadDroughtPalsIndex++;
    // TRUE means more calls are needed; the 31st call after a reset returns FALSE.
    return sWeather.loadDroughtPalsIndex <= 31;
}

void LoadDroughtWeatherPalette(void)
{
}

void DroughtStateInit(void)
{
    sWeather.droughtBrightnessStage = 0;
    sWeather.droughtLastBrightnessStage = 0;
    sWeather.droughtTimer = 0;
    sWeather.droughtState = 0;
    sDroughtFrameDelay = 5;
}

// The stage is skipped, not queued, while a fade or weather change has the palettes. The drought's
// state machine keeps running meanwhile.
static void ApplyDroughtGammaIfIdle(s8 gammaIndex)
{
    if (sWeather.palProcessingState != WEATHER_PAL_STATE_IDLE)
        return;
    ApplyGammaShift(0, 32, gammaIndex);
    sWeather.gammaIndex = gammaIndex;
}

void DroughtStateRun(void)
{
    switch (sWeather.droughtState)
    {
    case 0:
        if (++sWeather.droughtTimer > sDroughtFrameDelay)
        {
            sWeather.droughtTimer = 0;
            sWeather.droughtBrightnessStage++;
            ApplyDroughtGammaIfIdle((s8)-sWeather.droughtBrightnessStage);
            // Stages 1 to 6 take six calls each, so the build-up lasts 36 calls and ends at index
            // -6.
            if (sWeather.droughtBrightnessStage > 5)
            {
                sWeather.droughtLastBrightnessStage = sWeather.droughtBrightnessStage;
                sWeather.droughtState = 1;
                sWeather.droughtTimer = 60;
            }
        }
        break;
    case 1:
        // The mask keeps the timer in 0 to 127, the first half of the sine table, so the
        // brightness swells and ebbs. The 60 set above makes the swing begin near the middle of
        // that range.
        sWeather.droughtTimer = (s16)((sWeather.droughtTimer + 3) & 0x7F);
        // A sine of 256 gives 255 >> 6, or 3, and stage 5; a sine of 0 gives -1 >> 6, or -1, and
        // stage 1. With the 1 added below, the indices run from -2 to -6, so the peak matches the
        // index where the build-up ended.
        sWeather.droughtBrightnessStage = (s16)(((gSineTable[sWeather.droughtTimer] - 1) >> 6) + 2);
        if (sWeather.droughtBrightnessStage != sWeather.droughtLastBrightnessStage)
            ApplyDroughtGammaIfIdle((s8) - (sWeather.droughtBrightnessStage + 1));
        sWeather.droughtLastBrightnessStage = sWeather.droughtBrightnessStage;
        break;
    case 2:
        if (++sWeather.droughtTimer > sDroughtFrameDelay)
        {
            sWeather.droughtTimer = 0;
            sWeather.droughtBrightnessStage--;
            ApplyDroughtGammaIfIdle((s8) - (sWeather.droughtBrightnessStage + 1));
            if (sWeather.droughtBrightnessStage == 3)
                sWeather.droughtState = 0;
        }
        break;
    default:
        break;
    }
}

// Stage numbers start at 0 here: gamma 0 gives index -1 and 5 gives -6.
void SetDroughtGamma(u8 gamma)
{
    ApplyDroughtGammaIfIdle((s8) - (gamma + 1));
}
