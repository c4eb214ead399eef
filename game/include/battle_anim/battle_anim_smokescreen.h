// The four-puff smoke cloud: its sheet, palette, template and the call that
// starts one (scripts and the battle graphics both use it).
#pragma once
#include "battle_anim/battle_anim_effects_1.h"

#define TAG_SMOKESCREEN 55019
#define SMOKESCREEN_TILES_WORDS 128
#define SMOKESCREEN_PALETTE_WORDS 16

PC_ASSET_EXTERN(u32, gSmokescreenImpactTiles, SMOKESCREEN_TILES_WORDS);
PC_ASSET_EXTERN(u32, gSmokescreenImpactPalette, SMOKESCREEN_PALETTE_WORDS);
PC_ASSET_EXTERN(OamData, sOamData_SmokescreenImpact, 1);
EFFECT_ANIM_EXTERN(sAnims_SmokescreenImpact, 4)

// Starts a cloud of four puffs centred on (x, y); the main sprite's id, or
// MAX_SPRITES when none could be made (then no cloud). With persist set the
// main sprite stays once the puffs are gone, for the caller to destroy.
u8 SmokescreenImpact(s16 x, s16 y, bool8 persist);

extern const SpriteTemplate sSmokescreenImpactSpriteTemplate;
