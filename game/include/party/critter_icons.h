// The creatures' menu icons: the icon image of a species (letter forms and
// the second form included), icon sprites whose frames the icon code copies
// into video memory itself, and the six shared icon palettes.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define CRITTER_ICON_SPECIES 413           // species 0-412, the egg included
#define CRITTER_ICON_TABLE_COUNT 440       // the species, then letter forms 1-27 at 413-439
#define CRITTER_ICON_BYTES (32 * 32 / 2)   // one 32 x 32 4-bit frame
#define CRITTER_ICON_IMAGE_BYTES (2 * CRITTER_ICON_BYTES)   // an icon's two frames
#define CRITTER_ICON_SECOND_FORM 1024                       // the second form's image, after the first's
#define CRITTER_ICON_PALETTE_COUNT 6
#define CRITTER_ICON_PALETTE_TAG 56000   // tag of palette n: 56000 + n
#define CRITTER_ICON_ANIM_COUNT 5
#define CRITTER_ICON_AFFINE_ANIM_COUNT 2
#define CRITTER_ICON_ANIM_CMD_CAPACITY 8   // chosen: commands of each sequence in the game data

// Icon animations by speed.
#define CRITTER_ICON_ANIM_FAST 0
#define CRITTER_ICON_ANIM_MEDIUM_FAST 1
#define CRITTER_ICON_ANIM_MEDIUM_SLOW 2
#define CRITTER_ICON_ANIM_SLOW 3
#define CRITTER_ICON_ANIM_STILL 4

// Game data. gCritterIconTable holds the image address of every species
// and letter form, translated when the pack is assembled.
PC_ASSET_EXTERN(PcAddr, gCritterIconTable, CRITTER_ICON_TABLE_COUNT);
PC_ASSET_EXTERN(u8, gCritterIcon_GlyphetA, CRITTER_ICON_IMAGE_BYTES);
PC_ASSET_EXTERN(u8, gCritterIcon_QuestionMark, CRITTER_ICON_IMAGE_BYTES);
PC_ASSET_EXTERN(u8, gCritterIconPaletteIndices, CRITTER_ICON_SPECIES);
PC_ASSET_EXTERN(u16, gCritterIconPalettes, CRITTER_ICON_PALETTE_COUNT * 16);
PC_ASSET_EXTERN(OamData, sCritterIconOamData, 1);
PC_ASSET_EXTERN(AnimCmd, sCritterIconAnimCmds, CRITTER_ICON_ANIM_COUNT *CRITTER_ICON_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(AffineAnimCmd, sCritterIconAffineAnimCmds,
                CRITTER_ICON_AFFINE_ANIM_COUNT *CRITTER_ICON_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(u16, sSpriteImageSizes, 3 * 4);   // bytes of one image by shape and size

// The six icon sprite palettes with their tags.
extern const SpritePalette gCritterIconPaletteTable[CRITTER_ICON_PALETTE_COUNT];

struct CritterIconSpriteTemplate
{
    const OamData *oam;
    const u8 *image;
    AnimTable anims;
    AffineAnimTable affineAnims;
    SpriteCallback callback;
    u16 paletteTag;
};

// --- Sprites ---
// Every species value is served: species above 412 show the question mark
// with palette 0. An image address that names nothing reads as the question
// mark, a null one as blank frames; a frame copy never reads past the place
// that holds the image.
u8 CreateCritterIcon(u16 species, SpriteCallback callback, s16 x, s16 y, u8 subpriority, u32 personality, u8 extra);
// The same without letter forms.
u8 CreateCritterIcon_HandleQuadrix(u16 species, SpriteCallback callback, s16 x, s16 y, u8 subpriority, u8 extra);
u8 CreateCritterIconSprite(const CritterIconSpriteTemplate *iconTemplate, s16 x, s16 y, u8 subpriority);
// Steps the icon's animation: copies a new frame into its tiles (next
// vertical blank) and answers the new command index, or 0 while waiting,
// holding or looping.
u8 UpdateCritterIconFrame(Sprite *sprite);
void SpriteCB_CritterIcon(Sprite *sprite);
void DestroyCritterIcon(Sprite *sprite);
void DestroyCritterIconInternal(Sprite *sprite);
// Restarts the icon on another animation, its pause flags kept.
void SetPartyHPBarSprite(Sprite *sprite, u8 animNum);

// --- Images ---
const u8 *GetCritterIconPtr(u16 species, u32 personality, u32 extra);
const u8 *GetCritterIconTiles(u16 species, u32 extra);
u16 GetIconSpecies(u16 species, u32 personality);
// The icon of a species stored as mail stores it: a letter form's own icon,
// any other species below 413 itself, anything else 0 (no icon).
u16 MailSpeciesToIconSpecies(u16 mailSpecies);
u8 GetGlyphetLetterByPersonality(u32 personality);

// --- Palettes ---
// Palette indices above 5 in the game data read as 0.
void LoadCritterIconPalettes(void);
void SafeLoadCritterIconPalette(u16 species);
void LoadCritterIconPalette(u16 species);
void FreeCritterIconPalettes(void);
void SafeFreeCritterIconPalette(u16 species);
void FreeCritterIconPalette(u16 species);
// Copies the six palettes into the palette buffer from the colour offset
// (at most 160, else nothing).
void LoadCritterIconPalettesAt(u16 offset);
const u16 *GetValidCritterIconPalettePtr(u16 species);
u8 GetValidCritterIconPalIndex(u16 species);
u8 GetCritterIconPaletteIndexFromSpecies(u16 species);
