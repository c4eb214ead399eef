// Field effects: the effect script interpreter with its active list and the
// freeing of effect sprites' graphics, the global palette tint of sprite
// palettes, the map change screen, and the ball trail of the battle
// transition.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "vnt/types.h"

#define FIELD_EFFECT_COUNT 70
#define FIELD_EFFECT_ACTIVE_LIST_SIZE 32
#define FIELD_EFFECT_NONE 0xFF

// Script command bytes.
#define FLDEFF_CMD_LOADTILES 0
#define FLDEFF_CMD_LOADFADEDPAL 1
#define FLDEFF_CMD_LOADPAL 2
#define FLDEFF_CMD_CALLNATIVE 3
#define FLDEFF_CMD_END 4
#define FLDEFF_CMD_LOADGFX_CALLNATIVE 5
#define FLDEFF_CMD_LOADTILES_CALLNATIVE 6
#define FLDEFF_CMD_LOADFADEDPAL_CALLNATIVE 7

// Palette tags of the effect palettes the scripts load.
#define FLDEFF_PAL_TAG_CUT_GRASS 0x1000
#define FLDEFF_PAL_TAG_GENERAL_0 0x1004
#define FLDEFF_PAL_TAG_GENERAL_1 0x1005
#define FLDEFF_PAL_TAG_CRITTER_BALL_GLOW 0x1007
#define FLDEFF_PAL_TAG_ASH 0x100D
#define FLDEFF_PAL_TAG_SMALL_SPARKLE 0x100F
#define FLDEFF_PAL_TAG_HOF_MONITOR 0x1010
// Chosen: the ball trail's palette belongs to the battle scene, whose tag
// for it is not fixed yet.
#define FLDEFF_PAL_TAG_CRITTER_BALL 0x1011

// Field effect ids named outside the ground effects.
#define FLDEFF_ASH 7
#define FLDEFF_SURF_BLOB 8
#define FLDEFF_CRITTERCENTER_HEAL 25
#define FLDEFF_TREE_DISGUISE 28
#define FLDEFF_MOUNTAIN_DISGUISE 29
#define FLDEFF_SAND_DISGUISE 36
#define FLDEFF_POP_OUT_OF_ASH 49
#define FLDEFF_SPARKLE 54
#define FLDEFF_HALL_OF_FAME_RECORD 62

// A script's native function: reads gFieldEffectArguments, answers a sprite
// id or 0.
typedef u32 (*FieldEffectNative)(void);

// The sixteen colours of each effect palette (game data) and the palette
// records the scripts name.
PC_ASSET_EXTERN(u16, gFieldEffectPal_GeneralFieldEffect0, 16);
PC_ASSET_EXTERN(u16, gFieldEffectPal_GeneralFieldEffect1, 16);
PC_ASSET_EXTERN(u16, gFieldEffectPal_CritterBallGlow, 16);
PC_ASSET_EXTERN(u16, gFieldEffectPal_HofMonitor, 16);
PC_ASSET_EXTERN(u16, gFieldEffectPal_Ash, 16);
PC_ASSET_EXTERN(u16, gFieldEffectPal_SmallSparkle, 16);
PC_ASSET_EXTERN(u16, gFieldEffectPal_CutGrass, 16);
PC_ASSET_EXTERN(u16, gFieldEffectPal_CritterBall, 16);
extern const SpritePalette gSpritePalette_GeneralFieldEffect0;
extern const SpritePalette gSpritePalette_GeneralFieldEffect1;
extern const SpritePalette gSpritePalette_CritterBallGlow;
extern const SpritePalette gSpritePalette_HofMonitor;
extern const SpritePalette gSpritePalette_Ash;
extern const SpritePalette gSpritePalette_SmallSparkle;
extern const SpritePalette gFldEffPalette_CutGrass;
extern const SpritePalette gSpritePalette_CritterBall;

// --- Starting effects ---

// The eight argument words an effect reads when it starts.
extern u32 gFieldEffectArguments[8];
// The address of each effect's script, by id; filled on first use.
extern PcAddr gFieldEffectScriptPointers[FIELD_EFFECT_COUNT];

// Adds the id to the active list and runs its script to the end; answers
// the last native's result (0 when none ran). An id of 70 or more does
// nothing; an unknown command byte, or a read past the script's place,
// ends the script.
u32 FieldEffectStart(u8 id);
void FieldEffectActiveListAdd(u8 id);
void FieldEffectActiveListRemove(u8 id);
bool8 FieldEffectActiveListContains(u8 id);
void FieldEffectActiveListClear(void);
// Destroys an effect sprite, frees its graphics when no other sprite uses
// them, and removes the id.
void FieldEffectStop(Sprite *sprite, u8 id);
void FieldEffectFreeGraphicsResources(Sprite *sprite);
void FieldEffectFreeTilesIfUnused(u16 tileStart);
void FieldEffectFreePaletteIfUnused(u8 paletteSlot);
// Fills gFieldEffectScriptPointers (again) with the built scripts.
void LoadFieldEffectScripts(void);

// Applies the field's tint mode (grey, sepia, the quest log's grey) to
// sprite palette slot 0-15 in the unfaded buffer and copies the result to
// the faded buffer; mode 0 changes nothing.
void ApplyGlobalFieldPaletteTint(u8 slot);

// --- Field-move effects (field_move_effects.cpp, field_moves.cpp) ---
u32 FldEff_FieldMoveShowCritterInit(void);
u32 FldEff_FieldMoveShowCritter(void);
u32 FldEff_UseSurf(void);
u32 FldEff_NpcFlyOut(void);
u32 FldEff_FlyOut(void);
u32 FldEff_FlyIn(void);
u32 FldEff_UseRoRovuze(void);
u32 FldEff_MoveQuadrixRock(void);
u32 FldEff_DestroyQuadrixRock(void);
u32 FldEff_PhotoFlash(void);
u32 FldEff_UseCutOnGrass(void);
u32 FldEff_UseCutOnTree(void);
u32 FldEff_UseRockSmash(void);
u32 FldEff_UseDig(void);
u32 FldEff_UseStrength(void);
u32 FldEff_SweetScent(void);
u32 FldEff_CutGrass(void);
u32 FldEff_UseTeleport(void);

// --- Warp movement effects (warp_effects.cpp) ---
u32 FldEff_UseWaterfall(void);
u32 FldEff_UseDive(void);
u32 FldEff_PopOutOfAsh(void);
u32 FldEff_CinderhollowGymWarp(void);

// --- The battle transition's ball trail ---
// The rolling ball at the position of arguments 0 and 1 with the affine
// animation of argument 2; answers 0.
u32 FldEff_CritterBallTrail(void);
// The ash puff's and ash launch's sprite callbacks: each ends with its
// animation.
void SpriteCB_PopOutOfAsh(Sprite *sprite);
void SpriteCB_AshLaunch(Sprite *sprite);
