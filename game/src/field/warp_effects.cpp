// Warp movement effects. Not built yet: each entry records its call.
#include "field/warp_effects.h"

#include "overworld/overworld.h"

void CreateTeleportFieldEffectTask(void)
{
    FieldPlaceholderCalled("CreateTeleportFieldEffectTask");
}

void StartEscapeRopeFieldEffect(void)
{
    FieldPlaceholderCalled("StartEscapeRopeFieldEffect");
}
