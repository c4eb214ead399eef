// Field poison: the damage poisoned party creatures take while walking.
#pragma once
#include "vnt/types.h"

#define FLDPSN_NONE 0
#define FLDPSN_PSN 1
#define FLDPSN_FNT 2

// Hurts the poisoned creatures of the party; FLDPSN_FNT when one fainted.
// Not built yet: records its call and answers what the tests set
// (FLDPSN_NONE at first).
u8 DoPoisonFieldEffect(void);
void SetPoisonFieldEffectAnswerForTest(u8 answer);
