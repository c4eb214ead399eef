// Renewable hidden items. Not built yet: no item comes back.
#include "overworld/renewable_hidden_items.h"

#include "overworld/overworld.h"


void TryRegenerateRenewableHiddenItems(void)
{
}

void IncrementRenewableHiddenItemStepCounter(void)
{
    FieldPlaceholderCalled("IncrementRenewableHiddenItemStepCounter");
}

void SetAllRenewableItemFlags(void)
{
    FieldPlaceholderCalled("SetAllRenewableItemFlags");
}
