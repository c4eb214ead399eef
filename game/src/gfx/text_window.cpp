// Window frames and frame graphics. Placeholder until the window frames
// land: only the standard menu palette is here.
#include "gfx/text_window.h"

PC_ASSET_DATA(u16, gStandardMenuPalette, 16);

const u16 *GetStdMenuPalette(void)
{
    return gStandardMenuPalette;
}
