// The in-battle party menu and the battle party order.
#pragma once
#include "vnt/types.h"

// Puts the party back in its field order. Not built yet: records its call.
void UpdatePartyToFieldOrder(void);
