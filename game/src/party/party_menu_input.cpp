// The party menu's input. Not built yet: A closes on the cursor slot, B on
// cancel (special var 0x8004 = 7); the cursor does not move.
#include "party/party_menu_input.h"

#include "gfx/palette.h"
#include "gfx/menu.h"
#include "gfx/window.h"
#include "party/party_menu.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "system/main.h"
#include "vnt/io_reg.h"

void Task_HandleChooseCritterInput(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    if (gMain.newKeys & A_BUTTON)
    {
        Task_ClosePartyMenu(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        gPartyMenu.slotId = PARTY_SLOT_CANCEL;
        gSpecialVar_0x8004 = PARTY_SLOT_CANCEL;
        Task_ClosePartyMenu(taskId);
    }
}

// --- Not built yet ---

void Task_ReturnToChooseCritterAfterText(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    ClearStdWindowAndFrameToTransparent(PARTY_TEXT_BOX_WINDOW, FALSE);
    ClearWindowTilemap(PARTY_TEXT_BOX_WINDOW);
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}
