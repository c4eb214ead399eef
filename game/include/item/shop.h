// The shops a script opens: the mart and the two decoration shops.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

// Each opens its shop over the item list at `items` (game data, ended by 0)
// and enables the waiting script when the player leaves. The shop screens
// are not built yet: the player leaves at once, and the script is enabled
// on the next frame's tasks.
void CreateCrittermartMenu(PcAddr items);
void CreateDecorationShop1Menu(PcAddr items);
void CreateDecorationShop2Menu(PcAddr items);
