// Field input and event triggers. Not built yet: the wild encounter
// immunity after a warp is not kept.
#include "overworld/field_control_avatar.h"


void RestartWildEncounterImmunitySteps(void)
{
}
