// The battle controllers. Placeholder until the battle engine lands: no link
// battle ever runs, and a data request is only recorded.
#include "battle_scene/battle_controllers.h"

#include "battle/battle.h"

ControllerDataRequests gControllerDataRequests;

void TryReceiveLinkBattleData(void)
{
}

void BtlController_EmitGetCritterData(u8 bufferId, u8 requestId, u8 unused)
{
    (void)unused;
    gControllerDataRequests.count++;
    gControllerDataRequests.battler = gActiveBattler;
    gControllerDataRequests.bufferId = bufferId;
    gControllerDataRequests.request = requestId;
}
