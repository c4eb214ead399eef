// Level candy with the level-up window, evolution after it, and evolution
// items. Not built yet: the end of the level-up road records its call.
#include "party/party_menu_level_up.h"

#include "gfx/task.h"
#include "overworld/overworld.h"
#include "party/party_menu_item_use.h"

// --- Placeholder ---

void PartyMenuTryEvolution(u8 taskId)
{
    FieldPlaceholderCalled("PartyMenuTryEvolution");
    gTasks[taskId].func = Task_ClosePartyMenuAfterText;
}
