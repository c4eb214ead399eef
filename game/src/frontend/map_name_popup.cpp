// The map name pop-up. Not built yet: nothing shows; the calls are counted.
#include "frontend/map_name_popup.h"

u32 gMapNamePopupShows;

void ShowMapNamePopup(bool32 palIntoFadedBuffer)
{
    (void)palIntoFadedBuffer;
    gMapNamePopupShows++;
}

#include "overworld/overworld.h"

void DismissMapNamePopup(void)
{
    FieldPlaceholderCalled("DismissMapNamePopup");
}
