// The persons screen and its flavour texts (not built yet).
#include "script/fame_checker.h"

#include <cstring>

#include "overworld/overworld.h"
#include "system/save_blocks.h"

u16 SetFlavorTextFlagFromSpecialVars(void)
{
    FieldPlaceholderCalled("SetFlavorTextFlagFromSpecialVars");
    return 0;
}

u16 UpdatePickStateFromSpecialVar8005(void)
{
    FieldPlaceholderCalled("UpdatePickStateFromSpecialVar8005");
    return 0;
}

void ResetZovuVuzeviz(void)
{
    memset(gSaveBlock1Ptr->zovuVuzeviz, 0, sizeof(gSaveBlock1Ptr->zovuVuzeviz));
}
