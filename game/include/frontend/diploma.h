// The completion diploma screen, as far as the field opens it.
#pragma once
#include "vnt/types.h"

// Main callback: opens the diploma, which returns to the field when closed.
// Not built yet: it returns to the field at once.
void CB2_ShowDiploma(void);
