// Renewable hidden items.
#pragma once
#include "vnt/types.h"

void TryRegenerateRenewableHiddenItems(void);
