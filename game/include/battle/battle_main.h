// The battle engine's main flow as other modules see it.
#pragma once
#include "constants/battle.h"
#include "vnt/types.h"

// The running battle's kind.
extern u32 gBattleTypeFlags;
// How the last battle ended (B_OUTCOME_*); no battle writes it yet.
extern u8 gBattleOutcome;

// Scroll values of the four battle backgrounds.
extern u16 gBattle_BG0_X;
extern u16 gBattle_BG0_Y;
extern u16 gBattle_BG1_X;
extern u16 gBattle_BG1_Y;
extern u16 gBattle_BG2_X;
extern u16 gBattle_BG2_Y;
extern u16 gBattle_BG3_X;
extern u16 gBattle_BG3_Y;

// Starts the battle against gEnemyParty's first creature. Not built yet: no
// battle runs and the field returns at once with the continue-script
// callback.
void StartScriptedWildBattle(void);
