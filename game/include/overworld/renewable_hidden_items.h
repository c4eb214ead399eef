// Renewable hidden items.
#pragma once
#include "vnt/types.h"

void TryRegenerateRenewableHiddenItems(void);

// Counts a step towards regrowing hidden items. Not built yet: records its
// call.
void IncrementRenewableHiddenItemStepCounter(void);

// Marks every renewable hidden item as found. Not built yet: records its
// call.
void SetAllRenewableItemFlags(void);
