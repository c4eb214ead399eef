// The copyright screen. Placeholder until the front-end screens land: the
// screen stays blank.
#include "frontend/copyright_screen.h"

void CB2_InitCopyrightScreenAfterBootup(void)
{
}
