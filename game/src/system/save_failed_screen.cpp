// The save-failed screen. Placeholder until the screen lands: a failed save
// is remembered with its kind, but the overlay never shows.
#include "system/save_failed_screen.h"

static bool32 sIsInSaveFailedScreen;
static u8 sSaveType;

void SetNotInSaveFailedScreen(void)
{
    sIsInSaveFailedScreen = FALSE;
}

bool8 RunSaveFailedScreen(void)
{
    return FALSE;
}

void DoSaveFailedScreen(u8 saveType)
{
    sIsInSaveFailedScreen = TRUE;
    sSaveType = saveType;
}
