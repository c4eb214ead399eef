// The records kept of link battles.
#pragma once
#include "vnt/types.h"

// After a link battle outside the union room: the trainer cards' win and
// loss counts and the link battle records against that battler's player.
void UpdatePlayerLinkBattleRecords(u32 battlerId);
