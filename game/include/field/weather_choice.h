// Weather choice: the saved weather, the map's weather numbers with the two
// cycling weathers, and the weather hook of coordinate events.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define WEATHER_CYCLE_STAGES 4
#define NUM_WEATHER_COORD_EVENTS 13

// From the game data: the weathers of the two cycles by stage.
PC_ASSET_EXTERN(u8, sWeatherCycleBrindlepath, WEATHER_CYCLE_STAGES);
PC_ASSET_EXTERN(u8, sWeatherCycleTollmere, WEATHER_CYCLE_STAGES);

struct WeatherCoordEvent
{
    u8 weather;
    void (*func)(void);
};
extern const WeatherCoordEvent sWeatherCoordEventFuncs[NUM_WEATHER_COORD_EVENTS];

u8 TranslateWeatherNum(u8 weather);
void SetSavedWeather(u8 weather);
u8 GetSavedWeather(void);
void SetSavedWeatherFromCurrMapHeader(void);
void DoCurrentWeather(void);
void ResumePausedWeather(void);
void DoCoordEventWeather(u8 weatherNumber);
