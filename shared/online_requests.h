// Operations of the online requests that other online parts share.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

// Whether a received creature has a place: the party or a box.
bool8 HasRoomForCritter(void);
// Marks a received creature as seen and caught; its species name into
// gStringVar1.
void RegisterReceivedCritter(Critter *critter);
