// The map name pop-up. Not built yet: nothing shows.
#include "frontend/map_name_popup.h"


void ShowMapNamePopup(bool32 palIntoFadedBuffer)
{
    (void)palIntoFadedBuffer;
}

#include "overworld/overworld.h"

void DismissMapNamePopup(void)
{
    FieldPlaceholderCalled("DismissMapNamePopup");
}
