// The battle AI. Placeholder until it lands: its set-up at battle start, the
// record of what the player side showed, and the move choice, which a test
// can steer.
#include "battle/battle_ai_script_commands.h"

#include "overworld/overworld.h"

#define AI_CHOICE_LAST 5
#define AI_CHOICE_NONE 0xFF

static u8 sChoiceForTest = AI_CHOICE_NONE;

void BattleAI_HandleItemUseBeforeAISetup(void)
{
    FieldPlaceholderCalled("BattleAI_HandleItemUseBeforeAISetup");
}

AIRecordedCall gRecordedAbilityBattle = {0xFF, 0xFF};
AIRecordedCall gRecordedItemEffectBattle = {0xFF, 0xFF};

void RecordAbilityBattle(u8 battler, u8 abilityId)
{
    gRecordedAbilityBattle = {battler, abilityId};
    FieldPlaceholderCalled("RecordAbilityBattle");
}

void RecordItemEffectBattle(u8 battler, u8 itemEffect)
{
    gRecordedItemEffectBattle = {battler, itemEffect};
    FieldPlaceholderCalled("RecordItemEffectBattle");
}

void BattleAI_SetupAIData(void)
{
    FieldPlaceholderCalled("BattleAI_SetupAIData");
}

u8 BattleAI_ChooseMoveOrAction(void)
{
    FieldPlaceholderCalled("BattleAI_ChooseMoveOrAction");
    return sChoiceForTest <= AI_CHOICE_LAST ? sChoiceForTest : 0;
}

void SetAIChoiceForTest(u8 choice)
{
    sChoiceForTest = choice <= AI_CHOICE_LAST ? choice : AI_CHOICE_NONE;
}
