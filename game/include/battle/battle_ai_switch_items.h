// The AI's choice between a move, a trainer's item and a switch, and the
// replacement it ranks best.
#pragma once
#include "vnt/types.h"

// The kinds of trainer item the AI knows how to use.
#define AI_ITEM_FULL_RESTORE 1
#define AI_ITEM_HEAL_HP 2
#define AI_ITEM_CURE_CONDITION 3
#define AI_ITEM_X_STAT 4
#define AI_ITEM_GUARD_SPECS 5
#define AI_ITEM_NOT_RECOGNIZABLE 6

// Writes gActiveBattler's action reply into buffer B: a move at the battler
// across, a trainer's item, or a switch.
void AI_TrySwitchOrUseItem(void);
// The party index the AI would send in for gActiveBattler, 6 for none.
u8 GetMostSuitableCritterToSwitchInto(void);

bool8 ShouldSwitch(void);
bool8 ShouldSwitchIfPerishSong(void);
bool8 ShouldSwitchIfWonderGuard(void);
bool8 FindCritterThatAbsorbsOpponentsMove(void);
bool8 ShouldSwitchIfNaturalCure(void);
bool8 HasSuperEffectiveMoveAgainstOpponents(bool8 noRng);
bool8 AreStatsRaised(void);
bool8 FindCritterWithFlagsAndSuperEffective(u8 flags, u8 moduloPercent);
// Applies the type chart's multipliers of the attacking type against either
// defending type to *var.
void ModulateByTypeEffectiveness(u8 atkType, u8 defType1, u8 defType2, u8 *var);
bool8 ShouldUseItem(void);
u8 GetAI_ItemType(u8 itemId, const u8 *itemEffect);
