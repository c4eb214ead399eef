// The egg hatch scene: the field fades out, the egg wobbles and cracks on
// the trade screen's dark background while shell shards fly, the creature
// appears with its cry and a fanfare, and the player may name it.
#pragma once
#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

struct EggHatchData
{
    u8 eggSpriteID;
    u8 critterSpriteID;
    u8 CB2_state;
    u8 CB2_PalCounter;
    u8 eggPartyID;
    u8 eggShardVelocityID;   // the next velocity pair
    u8 windowId;
    u16 species;   // the hatched species, for the cry
    u8 textColor[3];
};

// The scene's record, null while no scene runs.
extern EggHatchData *sEggHatchData;

#define EGG_HATCH_TILES_TAG 12345
#define EGG_SHARD_TILES_TAG 23456
#define EGG_PALETTE_TAG 54321
#define EGG_HATCH_TILES_SIZE 0x800
#define EGG_SHARD_TILES_SIZE 0x80
#define EGG_SHARD_VELOCITY_COUNT 19
#define EGG_ANIM_COUNT 4
#define EGG_ANIM_COMMANDS 4          // chosen: a frame and the end, with room
#define EGG_HATCH_WINDOW_COUNT 2     // the text window and the end
#define EGG_HATCH_TEXT_CAPACITY 96   // chosen: two lines with their placeholders

typedef AnimCmd EggHatchAnim[EGG_ANIM_COMMANDS];
typedef s16 EggShardVelocity[2];   // x, y in 1/256 pixel a frame

PC_ASSET_EXTERN(u8, sEggHatchTiles, EGG_HATCH_TILES_SIZE);
PC_ASSET_EXTERN(u8, sEggShardTiles, EGG_SHARD_TILES_SIZE);
PC_ASSET_EXTERN(u16, sEggPalette, 16);
PC_ASSET_EXTERN(OamData, sOamData_EggHatch, 1);
PC_ASSET_EXTERN(OamData, sOamData_EggShard, 1);
PC_ASSET_EXTERN(EggHatchAnim, sSpriteAnim_EggHatch, EGG_ANIM_COUNT);
PC_ASSET_EXTERN(EggHatchAnim, sSpriteAnim_EggShard, EGG_ANIM_COUNT);
PC_ASSET_EXTERN(EggShardVelocity, sEggShardVelocities, EGG_SHARD_VELOCITY_COUNT);
PC_ASSET_EXTERN(BgTemplate, sBgTemplates_EggHatch, 2);
PC_ASSET_EXTERN(WindowTemplate, sWinTemplates_EggHatch, EGG_HATCH_WINDOW_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sYesNoWinTemplate, 1);
PC_ASSET_EXTERN(u8, gText_HatchedFromEgg, EGG_HATCH_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NickHatchPrompt, EGG_HATCH_TEXT_CAPACITY);

extern const SpriteTemplate sSpriteTemplate_EggHatch;
extern const SpriteTemplate sSpriteTemplate_EggShard;

// Special 194: hatches the party egg at gSpecialVar_0x8004; the script
// waits for the field to come back.
void EggHatch(void);
void Task_EggHatch(u8 taskId);
void CB2_EggHatch_0(void);
void CB2_EggHatch_1(void);
void VBlankCB_EggHatch(void);
void Task_EggHatchPlayBGM(u8 taskId);
void EggHatchSetCritterNickname(void);

// Mode 0 loads the picture and palette of the party creature into the
// battler position's buffer (1, or 3 with useAlt) and answers 0; mode 1
// creates its invisible sprite and answers the sprite id.
u8 EggHatchCreateCritterSprite(u8 useAlt, u8 mode, u8 partySlot, u16 *speciesOut);
void EggHatchPrintMessage(u8 windowId, const u8 *text, u8 x, u8 y, s16 speed);
// Uses the next velocity pair; once all are used no shard is made.
void CreateRandomEggShardSprite(void);
void CreateEggShardSprite(u8 x, u8 y, s16 xVelocity, s16 yVelocity, s16 gravity, u8 image);

void SpriteCB_Egg_0(Sprite *sprite);
void SpriteCB_Egg_1(Sprite *sprite);
void SpriteCB_Egg_2(Sprite *sprite);
void SpriteCB_Egg_3(Sprite *sprite);
void SpriteCB_Egg_4(Sprite *sprite);
void SpriteCB_Egg_5(Sprite *sprite);
void SpriteCB_EggShard(Sprite *sprite);
