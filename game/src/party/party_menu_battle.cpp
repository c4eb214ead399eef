// The in-battle party menu and the battle party order. Not built yet: the
// return to the field order records its call.
#include "party/party_menu_battle.h"

#include "overworld/overworld.h"

void UpdatePartyToFieldOrder(void)
{
    FieldPlaceholderCalled("UpdatePartyToFieldOrder");
}
