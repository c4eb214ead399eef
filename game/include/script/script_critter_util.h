// Script creature helpers.
#pragma once
#include "vnt/types.h"

void HealPlayerParty(void);
