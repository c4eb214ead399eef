// Weather: the map's saved weather, the current weather and the palette
// gamma shift.
#pragma once
#include "vnt/types.h"

void SetSavedWeatherFromCurrMapHeader(void);
void DoCurrentWeather(void);
void ApplyWeatherGammaShiftToPal(u8 paletteIndex);

// Weather start and fades used by the field loads. Not built yet.
void StartWeather(void);
void ResumePausedWeather(void);
void FadeSelectedPals(u8 mode, s8 delay, u32 selectedPalettes);
