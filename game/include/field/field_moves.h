// Field moves and the map change screen's transitions.
#pragma once
#include "vnt/types.h"

// Whether a move between two map types is an enter (into a cave) or an
// exit. Not built yet: the pairs a test sets, FALSE for every other pair.
bool8 MapTransitionIsEnter(u8 fromType, u8 toType);
bool8 MapTransitionIsExit(u8 fromType, u8 toType);
void SetMapTransitionForTest(u8 fromType, u8 toType, bool8 isEnter, bool8 isExit);
void ClearMapTransitionsForTest(void);

// The poison flash of the field. Not built yet: plays the poison sound and
// records its call; it is never active.
void FldEffPoison_Start(void);
bool8 FldEffPoison_IsActive(void);
