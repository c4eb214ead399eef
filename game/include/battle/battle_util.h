// The battle engine's rule helpers as the creature model uses them.
#pragma once
#include "battle/battle.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "vnt/types.h"

#define ABILITYEFFECT_FIELD_HAS_ABILITY 14   // a battler on the field has the ability
#define ABILITYEFFECT_MUD_SPORT 0xFD
#define ABILITYEFFECT_WATER_SPORT 0xFE
#define STATUS3_MUD_SPORT STATUS3_MUDSPORT
#define STATUS3_WATER_SPORT STATUS3_WATERSPORT


// Case 14 answers non-zero when a battler on the field (present and not
// absent) has the ability, or, with ability 0 and special 0xFD / 0xFE, when
// some battler carries the mud-sport / water-sport bit; other cases answer 0
// until the battle engine lands.
u8 AbilityBattleEffects(u8 caseId, u8 battler, u8 ability, u8 special, u16 move);

// The low-HP warning music after a party creature's HP changed (the battle
// scene's sound helpers).
void HandleBattleLowHpMusicChange(void);
