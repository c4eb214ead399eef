// A new game's starting data.
#pragma once
#include "vnt/types.h"

void NewGameInitData(void);
