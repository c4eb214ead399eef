// Map music with deferred changes and fades.
#pragma once
#include "vnt/types.h"

void InitMapMusic(void);
void MapMusicMain(void);
