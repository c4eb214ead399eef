// The party menu's windows and messages. Not built yet: the window system
// starts with none of the menu's windows, and the prompt records its call.
#include "party/party_menu_messages.h"

#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "overworld/overworld.h"

static const WindowTemplate sNoWindows[] = {DUMMY_WIN_TEMPLATE};

void InitPartyMenuWindows(u8 layout)
{
    (void)layout;
    FieldPlaceholderCalled("InitPartyMenuWindows");
    InitWindows(sNoWindows);
    DeactivateAllTextPrinters();
}

void DisplayPartyMenuStdMessage(u32 stringId)
{
    (void)stringId;
    FieldPlaceholderCalled("DisplayPartyMenuStdMessage");
}
