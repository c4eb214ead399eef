// Berry powder. Placeholder until the berry powder vendor lands: the
// re-keying of the saved amount.
#include "item/berry_powder.h"

#include "system/save_placement.h"

void ApplyNewEncryptionKeyToBerryPowder(u32 newKey)
{
    ApplyNewEncryptionKeyToWord(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, newKey);
}
