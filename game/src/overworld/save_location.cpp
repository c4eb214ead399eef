// Save locations. Not built yet: a map load records no save-warp status.
#include "overworld/save_location.h"

#include "overworld/overworld.h"


void TrySetMapSaveWarpStatus(void)
{
}

// --- Specials not built yet ---

u16 SetPostgameFlags(void)
{
    FieldPlaceholderCalled("SetPostgameFlags");
    return 0;
}

u16 SetUnlockedCritterdexFlags(void)
{
    FieldPlaceholderCalled("SetUnlockedCritterdexFlags");
    return 0;
}
