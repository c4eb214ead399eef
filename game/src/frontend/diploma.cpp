// The completion diploma screen. Not built yet: it returns to the field at
// once, resuming the waiting script.
#include "frontend/diploma.h"

#include "overworld/overworld.h"
#include "system/main.h"

void CB2_ShowDiploma(void)
{
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}
