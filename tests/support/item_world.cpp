// Game-data storage of the inventory world's authored bag graphics: the
// icons live in an asset object, as the pack's do.
#include "item_world.h"

PC_ASSET_DATA(u8, gItemWorldIconData, item_world::kIconStorage);
