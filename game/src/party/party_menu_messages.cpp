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

static u32 sLastStdMessage = 0xFFFFFFFF;
static const u8 *sLastMessage;
static bool8 sTextPrinterActive;

void DisplayPartyMenuStdMessage(u32 stringId)
{
    sLastStdMessage = stringId;
    FieldPlaceholderCalled("DisplayPartyMenuStdMessage");
}

void DisplayPartyMenuMessage(const u8 *str, bool8 keepOpen)
{
    (void)keepOpen;
    sLastMessage = str;
    FieldPlaceholderCalled("DisplayPartyMenuMessage");
}

bool8 IsPartyMenuTextPrinterActive(void)
{
    return sTextPrinterActive;
}

u32 GetPartyMenuStdMessageForTest(void)
{
    return sLastStdMessage;
}

const u8 *GetPartyMenuMessageForTest(void)
{
    return sLastMessage;
}

void SetPartyMenuTextPrinterActiveForTest(bool8 active)
{
    sTextPrinterActive = active;
}
