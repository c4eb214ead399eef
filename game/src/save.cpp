// The save blocks. Placeholder until the save-block module lands.
#include "save.h"

#include "main.h"
#include "pc_flash.h"

// Holds the save blocks and their pointers, and records in gFlashMemoryPresent whether
// IdentifyFlash returned 0; the flash timer is started only in that case.
SaveBlock2 gSaveBlock2;
SaveBlock1 gSaveBlock1;
CritterStorage gCritterStorage;
SaveBlock2 *gSaveBlock2Ptr;
SaveBlock1 *gSaveBlock1Ptr;
CritterStorage *gCritterStoragePtr;
bool32 gFlashMemoryPresent;

void CheckForFlashMemory(void)
{
    if (IdentifyFlash() == 0)
    {
        gFlashMemoryPresent = TRUE;
        InitFlashTimer();
    }
    else
    {
        gFlashMemoryPresent = FALSE;
    }
}
