// The link minigames' records and party checks.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 ShowVezevEzidaRankings(void);
