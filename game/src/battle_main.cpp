// The battle engine. Placeholder until it lands: the battle-kind flags and
// the scripting record's level-up rise, which the creature model uses.
#include "battle.h"

u32 gBattleTypeFlags;
BattleScripting gBattleScripting;
