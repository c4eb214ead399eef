// Field step callbacks and timed events. Not built yet: there are no
// field task arguments to reset.
#include "overworld/field_tasks.h"


void ResetFieldTasksArgs(void)
{
}

#include "overworld/overworld.h"

void SetUpFieldTasks(void)
{
    FieldPlaceholderCalled("SetUpFieldTasks");
}

// --- Specials not built yet ---

u16 SetRimefallCaveCrackedIceMetatiles(void)
{
    FieldPlaceholderCalled("SetRimefallCaveCrackedIceMetatiles");
    return 0;
}

// --- Per-step callback (not built yet: the id is only stored) ---

static u8 sPerStepCallbackId;

void ActivatePerStepCallback(u8 callbackId)
{
    sPerStepCallbackId = callbackId;
}

u8 GetPerStepCallbackIdForTest(void)
{
    return sPerStepCallbackId;
}
