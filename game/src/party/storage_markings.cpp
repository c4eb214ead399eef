// The markings menu of the storage screen (not built yet: nothing is drawn).
#include "party/storage_markings.h"

void InitCritterMarkingsMenu(u16 tileTag, u16 paletteTag)
{
    (void)tileTag;
    (void)paletteTag;
}

void BufferCritterMarkingsMenuTiles(void)
{
}
