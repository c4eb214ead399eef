// The bag screen.
#pragma once
#include "vnt/types.h"

// Opens the bag from the start menu. Not built yet: hands back to the field
// with the start menu open.
void CB2_BagMenuFromStartMenu(void);
// The bag demo of the tutorial television (location 9 or 10). Not built
// yet: the demo ends at once and returns to the television.
void InitCritterdudeBag(u8 location);
// The last demo location asked for.
extern u8 gCritterdudeBagLocationForTest;
