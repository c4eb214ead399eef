// Item use on a party creature. Not built yet: the closing task after an
// item's message records its call and closes once the text box is idle; the
// detour through the item-use scene comes straight back to the item screen.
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

void CB2_DoUseItemAnim(void)
{
    SetMainCallback2(gPartyMenu.exitCallback);
}

void CB2_UseItem(void)
{
    SetMainCallback2(gPartyMenu.exitCallback);
}

void Task_SetSacredAshCB(u8 taskId)
{
    if (gItemUseCB != nullptr)
        gItemUseCB(taskId, Task_ClosePartyMenuAfterText);
}
