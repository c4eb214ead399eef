// The battle AI as the battle start sees it.
#pragma once
#include "vnt/types.h"

// Clears the battle history and takes the trainer's items for the AI. Not
// built yet: records its call.
void BattleAI_HandleItemUseBeforeAISetup(void);
// Keeps the ability a battler showed for the AI. Not built yet: records its
// call.
void RecordAbilityBattle(u8 battler, u8 abilityId);
// Keeps the hold effect a battler showed for the AI. Not built yet: records
// its call.
void RecordItemEffectBattle(u8 battler, u8 itemEffect);
