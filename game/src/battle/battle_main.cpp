// The battle engine's main flow. Placeholder until the battle engine lands:
// the battle kind, the battle backgrounds' scroll values (no battle moves
// them) and the scripting record's level-up rise, which the creature model
// uses.
#include "battle/battle.h"
#include "battle/battle_main.h"

u32 gBattleTypeFlags;
u16 gBattle_BG0_X;
u16 gBattle_BG0_Y;
u16 gBattle_BG1_X;
u16 gBattle_BG1_Y;
u16 gBattle_BG2_X;
u16 gBattle_BG2_Y;
u16 gBattle_BG3_X;
u16 gBattle_BG3_Y;

BattleScripting gBattleScripting;
