// The battle AI. Placeholder until it lands: its set-up at battle start.
#include "battle/battle_ai_script_commands.h"

#include "overworld/overworld.h"

void BattleAI_HandleItemUseBeforeAISetup(void)
{
    FieldPlaceholderCalled("BattleAI_HandleItemUseBeforeAISetup");
}
