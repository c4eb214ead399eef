// The four-puff smoke cloud: its sheet, palette, template and the call that
// starts one (scripts and the battle graphics both use it); and the sheet
// and template of the opponents' ground shadow, which the battle graphics
// draw.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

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

// --- The opponents' ground shadow ---
// Its graphics (chosen capacity: 8 tiles), its OAM record, and the sheet's
// size in bytes and tile tag, all game data. The shadow is drawn in the
// healthboxes' palette.
#define ENEMY_SHADOW_GFX_SIZE 0x100
PC_ASSET_EXTERN(u8, gEnemyCritterShadow_Gfx, ENEMY_SHADOW_GFX_SIZE);
PC_ASSET_EXTERN(OamData, sOamData_EnemyShadow, 1);
PC_ASSET_EXTERN(u16, sEnemyShadowSheetSizeAndTag, 2);
extern SpriteSheet gSpriteSheet_EnemyShadow;
extern SpriteTemplate gSpriteTemplate_EnemyShadow;
// Copies the pack's size (bounded by the graphics) and tag into the sheet
// and the template; a sheet tagged 0xFFFF is treated as absent and loads
// nothing. Run before the sheet is loaded.
void SetEnemyShadowSheet(void);
