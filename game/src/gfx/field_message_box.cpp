// The field message box and the help message window. Only the help
// window's id is here until the message box lands.
#include "gfx/field_message_box.h"

#include "gfx/window.h"

u8 sHelpMessageWindowId = WINDOW_NONE;

void MapNamePopupWindowIdSetDummy(void)
{
    sHelpMessageWindowId = WINDOW_NONE;
}
