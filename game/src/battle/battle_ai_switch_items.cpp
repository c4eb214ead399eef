// The AI's switching and item use. Placeholder until it lands: the action is
// always a move at the battler across, and no replacement is ranked unless a
// test names one.
#include "battle/battle_ai_switch_items.h"

#include "battle/battle.h"
#include "battle_scene/battle_controllers.h"
#include "overworld/overworld.h"

#define PARTY_SLOT_NONE 6

static u8 sSuitableForTest = PARTY_SLOT_NONE;

void AI_TrySwitchOrUseItem(void)
{
    FieldPlaceholderCalled("AI_TrySwitchOrUseItem");
    u8 target = (u8)((gActiveBattler ^ BIT_SIDE) % MAX_BATTLERS_COUNT);
    BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_USE_MOVE, (u16)(target << 8));
}

u8 GetMostSuitableCritterToSwitchInto(void)
{
    FieldPlaceholderCalled("GetMostSuitableCritterToSwitchInto");
    return sSuitableForTest;
}

void SetMostSuitableCritterForTest(u8 slot)
{
    sSuitableForTest = slot;
}
