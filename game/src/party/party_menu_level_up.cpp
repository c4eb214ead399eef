// Level candy with the level-up window, evolution after it, and evolution
// items. Not built yet: the end of the level-up road closes the menu.
#include "party/party_menu_level_up.h"

#include "party/party_menu_item_use.h"

void PartyMenuTryEvolution(u8 taskId)
{
    Task_ClosePartyMenuAfterText(taskId);
}
