// The persons screen and its flavour texts.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 SetFlavorTextFlagFromSpecialVars(void);
u16 UpdatePickStateFromSpecialVar8005(void);

// A new game's persons record. Placeholder until the persons screen lands:
// clears the saved record.
void ResetZovuVuzeviz(void);
