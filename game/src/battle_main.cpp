// The battle engine's main flow. Placeholder until the battle engine lands:
// the battle backgrounds' scroll values (no battle moves them), the
// battle-kind flags and the scripting record's level-up rise, which the
// creature model uses.
#include "battle.h"
#include "battle_main.h"

u16 gBattle_BG0_X;
u16 gBattle_BG0_Y;
u16 gBattle_BG1_X;
u16 gBattle_BG1_Y;
u16 gBattle_BG2_X;
u16 gBattle_BG2_Y;
u16 gBattle_BG3_X;
u16 gBattle_BG3_Y;

u32 gBattleTypeFlags;
BattleScripting gBattleScripting;
