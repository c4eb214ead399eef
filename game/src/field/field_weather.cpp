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
