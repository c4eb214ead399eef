// Item use on a party creature. Not built yet: the closing task after an
// item's message records its call and closes once the text box is idle.
#include "party/party_menu_item_use.h"

#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_messages.h"

void Task_ClosePartyMenuAfterText(u8 taskId)
{
    FieldPlaceholderCalled("Task_ClosePartyMenuAfterText");
    if (IsPartyMenuTextPrinterActive())
        return;
    Task_ClosePartyMenu(taskId);
}

// --- Placeholders for the detour through the item-use scene ---

#include "gfx/palette.h"

void Task_DoUseItemAnim(u8 taskId)
{
    FieldPlaceholderCalled("Task_DoUseItemAnim");
    Task_ClosePartyMenu(taskId);
}

void Task_SetSacredAshCB(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    if (gItemUseCB != nullptr)
        gItemUseCB(taskId, Task_ClosePartyMenuAfterText);
}
