// The berry powder amount, stored combined with the save key.
#pragma once
#include "vnt/types.h"

void ApplyNewEncryptionKeyToBerryPowder(u32 newKey);
