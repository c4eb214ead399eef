// The battle AI as the battle start and the opponent's controller see it.
#pragma once
#include "vnt/types.h"

// Clears the battle history and takes the trainer's items for the AI. Not
// built yet: records its call.
void BattleAI_HandleItemUseBeforeAISetup(void);
// The arguments of the last call of the two records below ({0xFF, 0xFF}
// before any).
struct AIRecordedCall
{
    u8 battler;
    u8 value;
};
extern AIRecordedCall gRecordedAbilityBattle;
extern AIRecordedCall gRecordedItemEffectBattle;
// Keeps the ability a battler showed for the AI. Not built yet: records its
// call and its arguments.
void RecordAbilityBattle(u8 battler, u8 abilityId);
// Keeps the hold effect a battler showed for the AI. Not built yet: records
// its call and its arguments.
void RecordItemEffectBattle(u8 battler, u8 itemEffect);
// Prepares a move choice for gActiveBattler. Not built yet: records its call.
void BattleAI_SetupAIData(void);
// The AI's choice for gActiveBattler: 0-3 a move slot, 4 flee, 5 watch
// carefully. Not built yet: records its call and answers slot 0, or the
// choice a test set.
u8 BattleAI_ChooseMoveOrAction(void);
// The choice BattleAI_ChooseMoveOrAction answers from now on; a value past 5
// goes back to slot 0.
void SetAIChoiceForTest(u8 choice);
