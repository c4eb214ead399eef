// The hall-of-fame PC: the field fades out to the hall-of-fame viewer and
// the PC menu comes back behind the fade in afterwards.
#pragma once
#include "vnt/types.h"

// Special: fades to black, locks the field controls and opens the viewer
// once the fade is over; answers 0.
u16 HallOfFamePCBeginFade(void);
// Main callback after the viewer: the field, with the PC menu reopened.
void ReturnFromHallOfFamePC(void);
// Field callback after the viewer: the PC menu and its start-up text again,
// the map's music and the fade in.
void ReshowPCMenuAfterHallOfFamePC(void);
