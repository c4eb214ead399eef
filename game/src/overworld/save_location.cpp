// Save locations. Not built yet: a map load records no save-warp status.
#include "overworld/save_location.h"


void TrySetMapSaveWarpStatus(void)
{
}
