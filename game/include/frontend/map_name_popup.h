// The map name pop-up.
#pragma once
#include "vnt/types.h"

void ShowMapNamePopup(bool32 palIntoFadedBuffer);
// Removes the map name pop-up. Not built yet.
void DismissMapNamePopup(void);
