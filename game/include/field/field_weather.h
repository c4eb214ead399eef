// Weather: the map's saved weather, the current weather and the palette
// gamma shift.
#pragma once
#include "vnt/types.h"

void SetSavedWeatherFromCurrMapHeader(void);
void DoCurrentWeather(void);
void ApplyWeatherGammaShiftToPal(u8 paletteIndex);
