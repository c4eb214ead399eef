// The overworld. Not built yet: the field never shows.
#include "overworld.h"

bool8 PcFieldIsOnScreen(void)
{
    return FALSE;
}
