// Weather. Not built yet: the map loads set no weather and shift no
// palette.
#include "field/field_weather.h"


void SetSavedWeatherFromCurrMapHeader(void)
{
}

void DoCurrentWeather(void)
{
}

void ApplyWeatherGammaShiftToPal(u8 paletteIndex)
{
    (void)paletteIndex;
}

#include "overworld/overworld.h"

void StartWeather(void)
{
    FieldPlaceholderCalled("StartWeather");
}

void ResumePausedWeather(void)
{
    FieldPlaceholderCalled("ResumePausedWeather");
}

void FadeSelectedPals(u8 mode, s8 delay, u32 selectedPalettes)
{
    FieldPlaceholderCalled("FadeSelectedPals");
    (void)mode;
    (void)delay;
    (void)selectedPalettes;
}

