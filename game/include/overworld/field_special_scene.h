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

// The escalator's moving tiles and the porthole view. Not built yet: each
// records its call; the escalator never moves.
void StartEscalator(bool8 goingUp);
void StopEscalator(void);
bool8 IsEscalatorMoving(void);
void FieldCB_ShowPortholeView(void);
