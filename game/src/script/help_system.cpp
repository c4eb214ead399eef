// The help system. Placeholder until the help screen lands: it never opens.
#include "script/help_system.h"

bool8 gHelpSystemEnabled;
u8 gDisableHelpSystemVolumeReduce;

void HelpSystem_Disable(void)
{
    gHelpSystemEnabled = FALSE;
}

void HelpSystem_Enable(void)
{
    gHelpSystemEnabled = TRUE;
}

bool8 RunHelpSystemCallback(void)
{
    return FALSE;
}

#include "overworld/overworld.h"

void SetHelpContextForMap(void)
{
    FieldPlaceholderCalled("SetHelpContextForMap");
}

