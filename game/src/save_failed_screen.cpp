// The save-failed screen. Placeholder until the screen lands: it never shows.
#include "save_failed_screen.h"

static bool32 sIsInSaveFailedScreen;

void SetNotInSaveFailedScreen(void)
{
    sIsInSaveFailedScreen = FALSE;
}

bool8 RunSaveFailedScreen(void)
{
    return FALSE;
}
