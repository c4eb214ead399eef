// The battle engine as the creature data model sees it.
#pragma once
#include "constants/battle.h"
#include "vnt/types.h"

// Placeholder until the battle engine lands: only the member the stat
// calculation writes.
struct BattleScripting
{
    u8 levelUpHP;
};

// The running battle's kind.
extern u32 gBattleTypeFlags;
extern BattleScripting gBattleScripting;
