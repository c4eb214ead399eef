// Weather choice: the saved weather set from the map header or a script,
// handed to the weather engine with or without a finish; the translation of
// map weather numbers with the two cycling weathers; the weather hook of
// coordinate events.
#include "field/weather_choice.h"

#include "field/field_weather.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "system/save_blocks.h"

#define GAME_STAT_GOT_RAINED_ON 40

PC_ASSET_DATA(u8, sWeatherCycleBrindlepath, WEATHER_CYCLE_STAGES);
PC_ASSET_DATA(u8, sWeatherCycleTollmere, WEATHER_CYCLE_STAGES);

// A coordinate event without a script names a weather; none of them does
// anything.
static void WeatherCoordEvent_SunnyClouds(void) {}
static void WeatherCoordEvent_Sunny(void) {}
static void WeatherCoordEvent_Rain(void) {}
static void WeatherCoordEvent_Snow(void) {}
static void WeatherCoordEvent_RainThunderstorm(void) {}
static void WeatherCoordEvent_FogHorizontal(void) {}
static void WeatherCoordEvent_VolcanicAsh(void) {}
static void WeatherCoordEvent_Sandstorm(void) {}
static void WeatherCoordEvent_FogDiagonal(void) {}
static void WeatherCoordEvent_Underwater(void) {}
static void WeatherCoordEvent_Shade(void) {}
static void WeatherCoordEvent_BrindlepathCycle(void) {}
static void WeatherCoordEvent_TollmereCycle(void) {}

const WeatherCoordEvent sWeatherCoordEventFuncs[NUM_WEATHER_COORD_EVENTS] = {
    {WEATHER_SUNNY_CLOUDS, WeatherCoordEvent_SunnyClouds},
    {WEATHER_SUNNY, WeatherCoordEvent_Sunny},
    {WEATHER_RAIN, WeatherCoordEvent_Rain},
    {WEATHER_SNOW, WeatherCoordEvent_Snow},
    {WEATHER_RAIN_THUNDERSTORM, WeatherCoordEvent_RainThunderstorm},
    {WEATHER_FOG_HORIZONTAL, WeatherCoordEvent_FogHorizontal},
    {WEATHER_VOLCANIC_ASH, WeatherCoordEvent_VolcanicAsh},
    {WEATHER_SANDSTORM, WeatherCoordEvent_Sandstorm},
    {WEATHER_FOG_DIAGONAL, WeatherCoordEvent_FogDiagonal},
    {WEATHER_UNDERWATER, WeatherCoordEvent_Underwater},
    {WEATHER_SHADE, WeatherCoordEvent_Shade},
    {WEATHER_BRINDLEPATH_CYCLE, WeatherCoordEvent_BrindlepathCycle},
    {WEATHER_TOLLMERE_CYCLE, WeatherCoordEvent_TollmereCycle},
};

u8 TranslateWeatherNum(u8 weather)
{
    // The stage comes from the save: only its low two bits index the cycles.
    const u8 stage = gSaveBlock1Ptr->weatherCycleStage & (WEATHER_CYCLE_STAGES - 1);
    if (weather < WEATHER_COUNT)
        return weather;
    if (weather == WEATHER_BRINDLEPATH_CYCLE)
        return sWeatherCycleBrindlepath[stage];
    if (weather == WEATHER_TOLLMERE_CYCLE)
        return sWeatherCycleTollmere[stage];
    return WEATHER_NONE;
}

void SetSavedWeather(u8 weather)
{
    const u8 oldWeather = gSaveBlock1Ptr->weather;
    gSaveBlock1Ptr->weather = TranslateWeatherNum(weather);
    const u8 newWeather = gSaveBlock1Ptr->weather;
    if (oldWeather != newWeather && (newWeather == WEATHER_RAIN || newWeather == WEATHER_RAIN_THUNDERSTORM))
        IncrementGameStat(GAME_STAT_GOT_RAINED_ON);
}

u8 GetSavedWeather(void)
{
    return gSaveBlock1Ptr->weather;
}

void SetSavedWeatherFromCurrMapHeader(void)
{
    SetSavedWeather(gMapHeader.weather);
}

void DoCurrentWeather(void)
{
    SetNextWeather(GetSavedWeather());
}

void ResumePausedWeather(void)
{
    SetCurrentAndNextWeather(GetSavedWeather());
}

void DoCoordEventWeather(u8 weatherNumber)
{
    for (u8 i = 0; i < NUM_WEATHER_COORD_EVENTS; i++)
    {
        if (sWeatherCoordEventFuncs[i].weather == weatherNumber)
        {
            sWeatherCoordEventFuncs[i].func();
            return;
        }
    }
}
