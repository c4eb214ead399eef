// Standard text boxes and the printers' font table.
#pragma once
#include "vnt/types.h"

void SetDefaultFontsPointer(void);
