// Small field scenes: the ferry, the ship, the porthole and the teleporter.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 LookThroughPorthole(void);
u16 DoWavehorseFerryScene(void);
u16 DoSSCorvinaDepartureCutscene(void);
u16 GetWavehorseNumber(void);
u16 IsPlayerLeftOfPortvaleSailor(void);
u16 AnimateTeleporterHousing(void);
u16 AnimateTeleporterCable(void);
