// The party menu as the creature model sees it.
#pragma once
#include "vnt/types.h"

// The party index, in the party menu's order, of a battle party index.
u8 GetPartyIdFromBattlePartyId(u8 battlePartyId);
