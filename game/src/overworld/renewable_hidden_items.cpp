// Renewable hidden items. Not built yet: no item comes back.
#include "overworld/renewable_hidden_items.h"


void TryRegenerateRenewableHiddenItems(void)
{
}
