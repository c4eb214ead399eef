// Save locations: the marks that tell the save where the player saved, and
// the flags the end of the game sets.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define SAVE_LOCATION_LIST_CAPACITY 64
// (map group << 8) | map number of each healing centre, ended by 0xFFFF
// (game data).
PC_ASSET_EXTERN(u16, sSaveLocationCritterCenterList, SAVE_LOCATION_LIST_CAPACITY);

// TRUE on a healing centre's map.
bool8 IsCurMapCritterCenter(void);
void TrySetMapSaveWarpStatus(void);

// Specials: each answers 0.
u16 SetPostgameFlags(void);
u16 SetUnlockedCritterdexFlags(void);
