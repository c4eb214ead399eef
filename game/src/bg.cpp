// Background layers. Placeholder until the layer module lands: a reset only
// clears the widened layers.
#include "bg.h"

#include "vnt/hardware.h"

void ResetBgs(void)
{
    gPcBgWide = 0;
}
