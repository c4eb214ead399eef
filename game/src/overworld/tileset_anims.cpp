// Tileset animations. Not built yet beyond the set-up: each tileset's
// callback is taken from the registry of game functions and called; an
// address that names no registered function means no animation.
#include "overworld/tileset_anims.h"
#include "overworld/fieldmap.h"
#include "pc_addr.h"


typedef void TilesetCallback(void);

static void RunTilesetCallback(PcAddr tilesetAddr)
{
    const Tileset *tileset = PcTilesetAt(tilesetAddr);
    if (tileset == nullptr)
        return;
    TilesetCallback *callback = reinterpret_cast<TilesetCallback *>(PcGameFuncAt(tileset->callback));
    if (callback != nullptr)
        callback();
}

void InitTilesetAnimations(void)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    if (layout == nullptr)
        return;
    RunTilesetCallback(layout->primaryTileset);
    RunTilesetCallback(layout->secondaryTileset);
}

void InitSecondaryTilesetAnimation(void)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    if (layout != nullptr)
        RunTilesetCallback(layout->secondaryTileset);
}
