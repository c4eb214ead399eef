// The battle engine as the creature data model sees it.
#pragma once
#include "vnt/types.h"

#define BATTLE_TYPE_QUADRIX_FORM_OFF 0x20

// Placeholder until the battle engine lands: only the member the stat
// calculation writes.
struct BattleScripting
{
    u8 levelUpHP;
};

// The running battle's kind.
extern u32 gBattleTypeFlags;
extern BattleScripting gBattleScripting;
