// The berry powder amount, stored combined with the save key.
#pragma once
#include "vnt/types.h"

void ApplyNewEncryptionKeyToBerryPowder(u32 newKey);

// Specials not built yet: each records its call and answers 0.
u16 DisplayBerryPowderVendorMenu(void);
u16 RemoveBerryPowderVendorMenu(void);
u16 Script_HasEnoughBerryPowder(void);
u16 Script_TakeBerryPowder(void);
u16 PrintPlayerBerryPowderAmount(void);

// Stores the amount into the field, combined with the save key.
void SetBerryPowder(u32 *powder, u32 amount);
