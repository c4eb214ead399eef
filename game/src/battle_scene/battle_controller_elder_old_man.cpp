// The one-time hints of the scripted first battle. The first battle's
// controller is not built yet; this keeps the flags its hints use.
#include "battle_scene/battle_controller_elder_old_man.h"

static u8 sHintFlags;

u8 BtlCtrl_ElderOldMan_TestState2Flag(u8 mask)
{
    return sHintFlags & mask;
}

void BtlCtrl_ElderOldMan_SetState2Flag(u8 mask)
{
    sHintFlags |= mask;
}
