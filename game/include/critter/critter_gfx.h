// Creature pictures and palettes, the spotted species' spots, the sprite
// templates of creature pictures, the sprite-graphics manager of screens
// that show them, trainer pictures of link and facility opponents, and the
// choice of battle music.
#pragma once
#include "constants/battle.h"
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/decompress.h"
#include "vnt/types.h"

// Species 0-411, the egg, and the extra letter forms 413-439.
#define NUM_CRITTER_PIC_ENTRIES 440
#define CRITTER_PIC_SIZE 0x800   // one 64 x 64 frame, 4 bits a pixel
#define CRITTER_PIC_WIDTH 64
// Chosen: a 64 x 64 picture compressed as literals (2,048 bytes, a flag byte
// per 8, the header) for every entry; real pictures compress far below it.
#define CRITTER_PIC_DATA_CAPACITY (NUM_CRITTER_PIC_ENTRIES * 2308)
// Chosen: a 16-colour palette as literals (32 bytes, 4 flag bytes, the
// header) for every entry.
#define CRITTER_PAL_DATA_CAPACITY (NUM_CRITTER_PIC_ENTRIES * 40)

PC_ASSET_EXTERN(StoredSpriteSheet, gCritterFrontPicTable, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_EXTERN(StoredSpriteSheet, gCritterBackPicTable, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_EXTERN(StoredSpritePalette, gCritterPaletteTable, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_EXTERN(StoredSpritePalette, gCritterShinyPaletteTable, NUM_CRITTER_PIC_ENTRIES);
// The compressed data the tables name.
PC_ASSET_EXTERN(u8, gCritterFrontPicData, CRITTER_PIC_DATA_CAPACITY);
PC_ASSET_EXTERN(u8, gCritterBackPicData, CRITTER_PIC_DATA_CAPACITY);
PC_ASSET_EXTERN(u8, gCritterPaletteData, CRITTER_PAL_DATA_CAPACITY);
PC_ASSET_EXTERN(u8, gCritterShinyPaletteData, CRITTER_PAL_DATA_CAPACITY);

// Per species, the front picture's size and how far down it sits.
struct CritterCoords
{
    u8 size;
    u8 y_offset;
};
static_assert(sizeof(CritterCoords) == 2);
PC_ASSET_EXTERN(CritterCoords, gCritterFrontPicCoords, NUM_CRITTER_PIC_ENTRIES);
// The same for the back pictures.
PC_ASSET_EXTERN(CritterCoords, gCritterBackPicCoords, NUM_CRITTER_PIC_ENTRIES);

// The spotted species' four spots: where each sits, and 16 rows of 16
// pixels (bit c of row r is pixel (c, r)).
struct DizzpawSpot
{
    u8 x;
    u8 y;
    u16 image[16];
};
static_assert(sizeof(DizzpawSpot) == 34);
#define DIZZPAW_SPOT_COUNT 4
PC_ASSET_EXTERN(DizzpawSpot, sDizzpawSpotGraphics, DIZZPAW_SPOT_COUNT);

// --- Trainer pictures ---

#define TRAINER_PIC_COUNT 148   // chosen: room for every trainer picture id
#define TRAINER_BACK_PIC_COUNT 6
#define FACILITY_CLASSES_COUNT 150   // chosen: room for every facility class
#define UNION_ROOM_CLASS_COUNT 16    // 8 per gender
#define SECRET_BASE_CLASS_COUNT 5    // per gender

// Trainer pictures by picture id: the front ones with their palettes, and
// the back ones of the player's side, four frames each.
// Chosen: every picture compressed as literals (its bytes, a flag byte per
// 8, the header).
#define TRAINER_PIC_DATA_CAPACITY (TRAINER_PIC_COUNT * 2308)
#define TRAINER_BACK_PIC_DATA_CAPACITY (TRAINER_BACK_PIC_COUNT * 9220)
#define TRAINER_PAL_DATA_CAPACITY (TRAINER_PIC_COUNT * 40)
PC_ASSET_EXTERN(StoredSpriteSheet, gTrainerFrontPicTable, TRAINER_PIC_COUNT);
PC_ASSET_EXTERN(StoredSpriteSheet, gTrainerBackPicTable, TRAINER_BACK_PIC_COUNT);
PC_ASSET_EXTERN(StoredSpritePalette, gTrainerFrontPicPaletteTable, TRAINER_PIC_COUNT);
PC_ASSET_EXTERN(u8, gTrainerFrontPicData, TRAINER_PIC_DATA_CAPACITY);
PC_ASSET_EXTERN(u8, gTrainerBackPicData, TRAINER_BACK_PIC_DATA_CAPACITY);
PC_ASSET_EXTERN(u8, gTrainerFrontPicPaletteData, TRAINER_PAL_DATA_CAPACITY);

PC_ASSET_EXTERN(u8, gFacilityClassToPicIndex, FACILITY_CLASSES_COUNT);
PC_ASSET_EXTERN(u8, gFacilityClassToTrainerClass, FACILITY_CLASSES_COUNT);
typedef u8 SecretBaseClassRow[SECRET_BASE_CLASS_COUNT];
PC_ASSET_EXTERN(SecretBaseClassRow, sSecretBaseFacilityClasses, 2);
PC_ASSET_EXTERN(u8, gUnionRoomFacilityClasses, UNION_ROOM_CLASS_COUNT);

// --- Sprite templates ---

// Frames 0-3 of a creature picture, one animation each.
extern const AnimSeq gAnims_CritterPic[4];
// One per battler position; the battle scene sets their callbacks.
extern SpriteTemplate gSpriteTemplates_Battlers[MAX_BATTLERS_COUNT];
// The player's side's trainer back pictures: their images are the picture's
// four frames, decompressed from the pack by SetMultiuseSpriteTemplateToTrainerBack.
extern SpriteTemplate sTrainerBackSpriteTemplates[TRAINER_BACK_PIC_COUNT];
extern const AnimTable gTrainerBackAnimsPtrTable[TRAINER_BACK_PIC_COUNT];
extern AnimTable gTrainerFrontAnimsPtrTable[TRAINER_PIC_COUNT];
// The template the callers of the two functions below create sprites from.
extern SpriteTemplate gMultiuseSpriteTemplate;

void SetMultiuseSpriteTemplateToCritter(u16 paletteTag, u8 battlerPosition);
void SetMultiuseSpriteTemplateToTrainerBack(u16 trainerPicId, u8 battlerPosition);

// --- Palettes, spots, names ---

// The compressed palette: the shiny one when the creature is shiny; a
// species above 412 gets the first normal palette. Null when the entry's
// address names no place.
const u32 *GetCritterFrontSpritePal(Critter *critter);
const u32 *GetCritterSpritePalFromSpeciesAndPersonality(u16 species, u32 otId, u32 personality);
// The table entry itself, chosen the same way.
const StoredSpritePalette *GetCritterSpritePalStruct(Critter *critter);
const StoredSpritePalette *GetCritterSpritePalStructFromOtIdPersonality(u16 species, u32 otId, u32 personality);

bool8 IsCritterSpriteNotFlipped(u16 species);
// Raises colours 1-3 of the spotted species' front picture (64 x 64, tiles
// of 8 x 8) by 4 where its personality places the spots; spot pixels off
// the picture are skipped.
void DrawDizzpawSpots(u16 species, u32 personality, u8 *dest, bool8 isFrontPic);
// A nickname that was the old species' name becomes the new one's.
void EvolutionRenameCritter(Critter *critter, u16 oldSpecies, u16 newSpecies);

// --- Trainer pictures and battle music ---

// Ids past their tables read entry 0.
u16 GetTrainerEncounterMusicId(u16 trainerOpponentId);
u16 FacilityClassToPicIndex(u16 facilityClass);
u16 GetSecretBaseTrainerPicIndex(void);
u8 GetSecretBaseTrainerNameIndex(void);
u16 GetUnionRoomTrainerPic(void);
u16 GetUnionRoomTrainerClass(void);

#define SONG_BATTLE_LINK 266
#define SONG_BATTLE_GYM_LEADER 296
#define SONG_BATTLE_TRAINER 297
#define SONG_BATTLE_WILD 298
#define SONG_BATTLE_CHAMPION 299

u16 GetBattleBGM(void);
void PlayBattleBGM(void);
void PlayMapChosenOrBattleBGM(u16 songId);

// --- Sprite-graphics manager ---

#define CRITTER_GFX_MODE_PLAIN 0    // n sprites of their own palettes
#define CRITTER_GFX_MODE_BATTLE 1   // the battler templates
#define CRITTER_GFX_MANAGER_ACTIVE 0xA3
#define CRITTER_GFX_SPRITE_SIZE 0x2000   // four frames
#define CRITTER_GFX_MAX_SPRITES 8

struct CritterSpritesGfxManager
{
    u8 numSprites : 4;
    u8 battlePosition : 4;
    u8 numFrames;
    u8 active;
    u8 mode;
    u32 dataSize;   // bytes per sprite
    u8 *spriteBuffer;
    u8 **spritePointers;
    SpriteTemplate *templates;
    SpriteFrameImage *frameImages;
};

// The sprite buffer, or null while another manager is active, for a bad
// battle position (above 4) or when the heap runs short (nothing is kept).
u8 *CreateCritterSpritesGfxManager(u8 mode, u8 battlePosition);
void DestroyCritterSpritesGfxManager(void);
// Null without an active manager; a sprite past its count gives sprite 0.
u8 *CritterSpritesGfxManager_GetSpritePtr(u8 spriteNum);
