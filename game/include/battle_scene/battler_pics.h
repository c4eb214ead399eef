// The battlers' pictures: one 32 KiB area holding the four frames of each
// battler position's picture with the templates and frame images that show
// them; the creature, doll, ghost and trainer loads, transform, form change
// and ghost reveal; the opponents' ground shadows; the battler sprites'
// affine mode; and the step-by-step creation of the battle's sprites.
#pragma once
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/decompress.h"
#include "vnt/types.h"

#define CRITTER_PIC_FRAMES 4
#define CRITTER_PIC_FRAME_SIZE 0x800
#define CRITTER_SPRITES_BUFFER_SIZE 0x2000   // one position's four frames
#define CRITTER_SPRITES_AREA_SIZE (MAX_BATTLERS_COUNT * CRITTER_SPRITES_BUFFER_SIZE)
#define BAR_FONT_GFX_SIZE 0x1000

struct CritterSpritesGfx
{
    u8 *firstDecompressed;   // the one area all four buffers share
    u8 *sprites[MAX_BATTLERS_COUNT];
    SpriteTemplate templates[MAX_BATTLERS_COUNT];
    SpriteFrameImage images[MAX_BATTLERS_COUNT][CRITTER_PIC_FRAMES];
    u8 field_F4[128];
    u8 *barFontGfx;        // healthbox digits and texts are rendered here
    void *field_178;       // attached by other scenes; freed with the record
    u16 *multiUseBuffer;   // attached by other scenes; freed with the record
};

// Null while no buffers are allocated.
extern CritterSpritesGfx *gCritterSpritesGfxPtr;

// Leaves the pointer null when the heap runs short (nothing is kept).
void AllocateCritterSpritesGfx(void);
// Nothing when none are allocated.
void FreeCritterSpritesGfx(void);

// --- Game data ---
// Compressed pictures and palettes; chosen: one 64 x 64 frame (or 16
// colours) stored as literals.
#define BATTLER_PIC_LZ_WORDS 580
#define BATTLER_PAL_LZ_WORDS 10
PC_ASSET_EXTERN(u32, gSubstituteDollFrontGfx, BATTLER_PIC_LZ_WORDS);
PC_ASSET_EXTERN(u32, gSubstituteDollBackGfx, BATTLER_PIC_LZ_WORDS);
PC_ASSET_EXTERN(u32, gSubstituteDollPal, BATTLER_PAL_LZ_WORDS);
PC_ASSET_EXTERN(u32, gGhostFrontPic, BATTLER_PIC_LZ_WORDS);
PC_ASSET_EXTERN(u32, gGhostPalette, BATTLER_PAL_LZ_WORDS);
// Trainer picture sizes and offsets, and the back pictures' palettes.
PC_ASSET_EXTERN(CritterCoords, gTrainerFrontPicCoords, TRAINER_PIC_COUNT);
PC_ASSET_EXTERN(CritterCoords, gTrainerBackPicCoords, TRAINER_BACK_PIC_COUNT);
PC_ASSET_EXTERN(StoredSpritePalette, gTrainerBackPicPaletteTable, TRAINER_BACK_PIC_COUNT);
PC_ASSET_EXTERN(u8, gTrainerBackPicPaletteData, TRAINER_BACK_PIC_COUNT * 40);

// --- Pictures ---
// Battler b shows its picture with sprite palette b and keeps a copy in
// background palette 8 + b.
void BattleLoadOpponentCritterSpriteGfx(Critter *critter, u8 battlerId);
void BattleLoadPlayerCritterSpriteGfx(Critter *critter, u8 battlerId);
// TRUE: the battler's party creature; FALSE: the substitute doll in all
// four frames.
void BattleLoadSubstituteOrCritterSpriteGfx(u8 battlerId, bool8 loadCritterSprite);
void LoadBattleCritterGfxAndAnimate(u8 battlerId, bool8 loadCritterSprite, u8 spriteId);
void DecompressGhostFrontPic(Critter *unused, u8 battlerId);
void DecompressTrainerFrontPic(u16 frontPicId, u8 battlerId);
void FreeTrainerFrontPicPaletteAndTile(u16 frontPicId);
void DecompressTrainerBackPalette(u16 index, u8 palette);
// 0: transform into battlerDef; 0xFF: reveal a ghost's real species; any
// other value: the weather form in animArg.
#define SPECIES_GFX_CHANGE_TRANSFORM 0
#define SPECIES_GFX_CHANGE_GHOST_REVEAL 0xFF
void HandleSpeciesGfxDataChange(u8 battlerAtk, u8 battlerDef, u8 transformType);

// --- Shadows and sprite modes ---
void LoadAndCreateEnemyShadowSprites(void);
void SpriteCB_EnemyShadow(Sprite *sprite);
void SpriteCB_SetInvisible(Sprite *sprite);
void SetBattlerShadowSpriteCallback(u8 battlerId, u16 species);
void HideBattlerShadowSprite(u8 battlerId);
void SetBattlerSpriteAffineMode(u8 affineMode);

// --- Set-up ---
// One step per call; the two counters belong to the caller and start at 0.
// TRUE once every battle sprite is made.
bool8 BattleInitAllSprites(u8 *state, u8 *battlerId);
