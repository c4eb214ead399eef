// Travel between the two editions, as the save code sees it.
#pragma once

// Called first by every party save: a visitor from the other edition keeps
// its party in the travel record.
void PcTravelOnSave(void);

#include "pc_addr.h"

// The graphics record to show for an object graphics id: a visiting
// player's record where one stands in, otherwise info itself. No run is a
// visitor yet, so it is always info.
struct ObjectEventGraphicsInfo;
const ObjectEventGraphicsInfo *PcTravelGraphicsInfo(int graphicsId, const ObjectEventGraphicsInfo *info);
// The game's own animation table a visitor's table was built from; any
// other table unchanged (always, until visitors exist).
PcAddr PcTravelBaseAnims(PcAddr anims);

// A new game forgets any travel record. Not built yet.
void PcTravelNewGame(void);
