// The opening cinematic. Placeholder until it lands: the title screen
// follows at once.
#include "frontend/intro.h"

#include "frontend/title_screen.h"
#include "system/main.h"

void CB2_SetUpIntro(void)
{
    SetMainCallback2(CB2_InitTitleScreen);
}
