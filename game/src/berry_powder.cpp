// Berry powder. Placeholder until the berry powder vendor lands: the
// re-keying of the saved amount.
#include "berry_powder.h"

#include "load_save.h"

void ApplyNewEncryptionKeyToBerryPowder(u32 newKey)
{
    ApplyNewEncryptionKeyToWord(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, newKey);
}
