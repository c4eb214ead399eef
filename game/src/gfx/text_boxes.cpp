// Standard text boxes. Placeholder until the text boxes land: only the
// default font table, completed from the game data, is set here.
#include "gfx/text_boxes.h"

#include "gfx/font.h"

void SetDefaultFontsPointer(void)
{
    RestoreFontInfos();
    SetFontsPointer(gFontInfos);
}
