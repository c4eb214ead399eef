// The map name pop-up.
#pragma once
#include "vnt/types.h"

void ShowMapNamePopup(bool32 palIntoFadedBuffer);
