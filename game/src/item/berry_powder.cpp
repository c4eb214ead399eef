// Berry powder. Placeholder until the berry powder vendor lands: the
// re-keying of the saved amount.
#include "item/berry_powder.h"
#include "system/save_blocks.h"

#include "overworld/overworld.h"
#include "system/save_placement.h"

void ApplyNewEncryptionKeyToBerryPowder(u32 newKey)
{
    ApplyNewEncryptionKeyToWord(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, newKey);
}

// --- Specials not built yet ---

u16 DisplayBerryPowderVendorMenu(void)
{
    FieldPlaceholderCalled("DisplayBerryPowderVendorMenu");
    return 0;
}

u16 RemoveBerryPowderVendorMenu(void)
{
    FieldPlaceholderCalled("RemoveBerryPowderVendorMenu");
    return 0;
}

u16 Script_HasEnoughBerryPowder(void)
{
    FieldPlaceholderCalled("Script_HasEnoughBerryPowder");
    return 0;
}

u16 Script_TakeBerryPowder(void)
{
    FieldPlaceholderCalled("Script_TakeBerryPowder");
    return 0;
}

u16 PrintPlayerBerryPowderAmount(void)
{
    FieldPlaceholderCalled("PrintPlayerBerryPowderAmount");
    return 0;
}

void SetBerryPowder(u32 *powder, u32 amount)
{
    *powder = amount ^ gSaveBlock2Ptr->encryptionKey;
}
