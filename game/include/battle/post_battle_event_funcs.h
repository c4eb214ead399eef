// The specials that run after decisive battles: the hall of fame and the
// white-out.
#pragma once
#include "vnt/types.h"

// Heals the party, notes whether the hall of fame already held a record,
// stamps the first-entry time, sets the continue warp to heal location 1,
// marks the party's champions and opens the hall of fame. Answers FALSE.
u16 EnterHallOfFame(void);
// Installs the white-out as main callback 2. Answers FALSE.
u16 SetCB2WhiteOut(void);
