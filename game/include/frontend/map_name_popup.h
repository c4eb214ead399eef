// The map name pop-up.
#pragma once
#include "vnt/types.h"

void ShowMapNamePopup(bool32 palIntoFadedBuffer);
// Calls of ShowMapNamePopup so far (not built yet; tests read it).
extern u32 gMapNamePopupShows;
// Removes the map name pop-up. Not built yet.
void DismissMapNamePopup(void);
