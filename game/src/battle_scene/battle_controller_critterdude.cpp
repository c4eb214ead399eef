// The scripted demo battles of the tutorial television (not built yet: the
// battle type alone is set).
#include "battle_scene/battle_controller_critterdude.h"

#include "battle/battle_main.h"

void InitCritterdudePartyAndOpponent(void)
{
    gBattleTypeFlags = BATTLE_TYPE_CRITTERDUDE;
}
