// The player PC and the bedroom PC.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 GetCritterdexCount(void);
u16 GetProfEldersRatingMessage(void);
u16 BedroomPC(void);
u16 PlayerPC(void);
u16 HallOfFamePCBeginFade(void);
// Main callback after the Hall of Fame viewer. Not built yet: returns to
// the field.
void ReturnFromHallOfFamePC(void);

// The item PC of a new game: emptied, then one of the starting item.
void NewGameInitPCItems(void);
