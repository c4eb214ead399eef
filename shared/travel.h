// Travel between the two editions, as the save code sees it.
#pragma once

// Called first by every party save: a visitor from the other edition keeps
// its party in the travel record.
void PcTravelOnSave(void);

// A new game forgets any travel record. Not built yet.
void PcTravelNewGame(void);
