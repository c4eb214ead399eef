// The persons screen and its flavour texts (not built yet).
#include "script/fame_checker.h"

#include "overworld/overworld.h"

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
