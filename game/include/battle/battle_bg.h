// The battle backgrounds as other modules see them.
#pragma once
#include "gfx/bg.h"
#include "vnt/types.h"

// Fields of GetBattleBgTemplateData.
#define BATTLE_BG_FIELD_BG 0
#define BATTLE_BG_FIELD_CHAR_BASE 1
#define BATTLE_BG_FIELD_MAP_BASE 2
#define BATTLE_BG_FIELD_SCREEN_SIZE 3
#define BATTLE_BG_FIELD_PALETTE_MODE 4
#define BATTLE_BG_FIELD_PRIORITY 5
#define BATTLE_BG_FIELD_BASE_TILE 6

#define BATTLE_BG_TEMPLATE_COUNT 4
// The battle's background templates. Placeholder until the battle scene
// lands: tests set them.
extern BgTemplate gBattleBgTemplates[BATTLE_BG_TEMPLATE_COUNT];

// One field of a battle background template; 0 for a template or field
// past the table.
u8 GetBattleBgTemplateData(u8 bg, u8 field);
