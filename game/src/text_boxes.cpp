// Standard text boxes. Placeholder until the text boxes land: there is no
// font table to point at yet.
#include "text_boxes.h"

void SetDefaultFontsPointer(void)
{
}
