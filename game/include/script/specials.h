// The table of specials: game functions scripts call by number.
#pragma once
#include "vnt/types.h"

#define SPECIALS_COUNT 467

typedef u16 (*SpecialFunc)(void);
extern const SpecialFunc *const gSpecials;   // SPECIALS_COUNT entries
extern const SpecialFunc *const gSpecialsEnd;

// The entry of the numbers no function fills: does nothing, gives 0.
u16 NullFieldSpecial(void);
