// The battle AI. Placeholder until it lands: its set-up at battle start and
// the record of what the player side showed.
#include "battle/battle_ai_script_commands.h"

#include "overworld/overworld.h"

void BattleAI_HandleItemUseBeforeAISetup(void)
{
    FieldPlaceholderCalled("BattleAI_HandleItemUseBeforeAISetup");
}

void RecordAbilityBattle(u8 battler, u8 abilityId)
{
    (void)battler;
    (void)abilityId;
    FieldPlaceholderCalled("RecordAbilityBattle");
}

void RecordItemEffectBattle(u8 battler, u8 itemEffect)
{
    (void)battler;
    (void)itemEffect;
    FieldPlaceholderCalled("RecordItemEffectBattle");
}
