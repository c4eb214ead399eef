// Field moves: the party menu's set-ups and their field callbacks, the task
// that shows the creature before a move's work, Cut, Flash, Strength, Rock
// Smash, Dig, Teleport, Sweet Scent and Softboiled, the map-change callback
// with the cave transitions and the map preview, and the field-poison
// mosaic.
#pragma once
#include "constants/field.h"
#include "gfx/task.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define FLDEFF_USE_CUT_ON_GRASS 1
#define FLDEFF_USE_CUT_ON_TREE 2
#define FLDEFF_USE_ROCK_SMASH 37
#define FLDEFF_USE_DIG 38
#define FLDEFF_USE_STRENGTH 40
#define FLDEFF_SWEET_SCENT 51
#define FLDEFF_CUT_GRASS 58
#define FLDEFF_USE_TELEPORT 63

#define OBJ_EVENT_GFX_CUT_TREE 95
#define OBJ_EVENT_GFX_ROCK_SMASH_ROCK 96
#define OBJ_EVENT_GFX_STRENGTH_BOULDER 97
#define FLAG_SYS_FLASH_ACTIVE 0x806
#define GAME_STAT_USED_CUT 18
#define GAME_STAT_USED_ROCK_SMASH 19
#define CUT_GRASS_SPRITE_COUNT 8

// The map position and elevation the set-ups and effects work on.
struct FieldMovePosition
{
    s16 x, y;
    u8 elevation;
};
extern FieldMovePosition gPlayerFacingPosition;

// --- Game data ---
#define FIELD_MOVE_SCRIPT_SIZE 64   // chosen capacity of each event script
PC_ASSET_EXTERN(u8, EventScript_FldEffCut, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_EXTERN(u8, EventScript_FldEffStrength, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_EXTERN(u8, EventScript_FldEffRockSmash, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_EXTERN(u8, EventScript_FldEffFlash, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_EXTERN(u8, EventScript_FailSweetScent, FIELD_MOVE_SCRIPT_SIZE);
// (grass metatile, cut metatile) pairs ended by 0xFFFF; chosen capacity.
#define CUT_GRASS_MAPPING_SIZE 64
PC_ASSET_EXTERN(u16, sCutGrassMetatileMapping, CUT_GRASS_MAPPING_SIZE);
PC_ASSET_EXTERN(u8, sCutGrass_Gfx, 128);
#define CAVE_TRANSITION_LZ_SIZE 0x800   // chosen capacity of each compressed block
PC_ASSET_EXTERN(u8, sCaveTransitionTiles, CAVE_TRANSITION_LZ_SIZE);
PC_ASSET_EXTERN(u8, sCaveTransitionTilemap, CAVE_TRANSITION_LZ_SIZE);
PC_ASSET_EXTERN(u16, sCaveTransitionPalette, 16);
PC_ASSET_EXTERN(u16, sCaveTransitionPalette_White, 16);
PC_ASSET_EXTERN(u16, sCaveTransitionPalette_Black, 16);
#define PARTY_MENU_TEXT_SIZE 64   // chosen capacity
PC_ASSET_EXTERN(u8, gText_CantBeUsedOnCrtr, PARTY_MENU_TEXT_SIZE);
PC_ASSET_EXTERN(u8, gText_CrtrHPRestoredByVar2, PARTY_MENU_TEXT_SIZE);

// --- Set-ups (the party menu's field-move table) ---
bool8 SetUpFieldMove_Cut(void);
bool8 SetUpFieldMove_Flash(void);
bool8 SetUpFieldMove_Strength(void);
bool8 SetUpFieldMove_RockSmash(void);
bool8 SetUpFieldMove_Dig(void);
bool8 SetUpFieldMove_Teleport(void);
bool8 SetUpFieldMove_SweetScent(void);
bool8 SetUpFieldMove_SoftBoiled(void);

bool8 CheckObjectGraphicsInFrontOfPlayer(u8 graphicsId);
bool8 MetatileAtCoordsIsGrassTile(s16 x, s16 y);

// --- The show-creature task ---
// Shows the creature with the banner, then calls the function stored in the
// task's data[8] (high half) and data[9] (low half).
u8 CreateFieldEffectShowCritter(void);
void Task_FieldEffectShowCritter_Init(u8 taskId);
void SetShowCritterFunc(u8 taskId, void (*func)(void));

// --- Field effects ---
u32 FldEff_UseCutOnGrass(void);
u32 FldEff_UseCutOnTree(void);
u32 FldEff_UseRockSmash(void);
u32 FldEff_UseDig(void);
u32 FldEff_UseStrength(void);
u32 FldEff_SweetScent(void);
u32 FldEff_CutGrass(void);
u32 FldEff_UseTeleport(void);
void FldEff_UseFlash(void);
void Unused_StartSweetscentFldeff(void);

// --- Field poison ---
void FldEffPoison_Start(void);
bool8 FldEffPoison_IsActive(void);

// --- Map changes ---
void CB2_DoChangeMap(void);
bool8 MapTransitionIsEnter(u8 fromType, u8 toType);
bool8 MapTransitionIsExit(u8 fromType, u8 toType);
void RunMapPreviewScreen(u8 mapSection);
void FlashTransition_Enter(void);
void FlashTransition_Exit(void);

// --- Softboiled (tasks of the party menu) ---
void ChooseCritterForSoftboiled(u8 taskId);
void Task_TryUseSoftboiledOnPartyCritter(u8 taskId);
void CantUseSoftboiledOnCritter(u8 taskId);

u16 DoWateringBerryTreeAnim(void);
