// The battle controllers. Placeholder until the battle engine lands: no link
// battle ever runs.
#include "battle_scene/battle_controllers.h"

void TryReceiveLinkBattleData(void)
{
}
