// The link minigames' shared start signal: a large digit counts three, two,
// one, then the word START drops in two halves, bounces twice and goes. One
// task with its own sprites; a minigame starts it and polls until it is gone.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MINIGAME_COUNTDOWN_TASK_PRIORITY 80
#define MINIGAME_COUNTDOWN_SHEET_SIZE 3584   // the digits and both START halves, decompressed
#define MINIGAME_COUNTDOWN_SE 50             // each digit, the landing and each bounce's end

// Room for the compressed sheet: LZ77 data can run an eighth over its
// decompressed size, plus its header.
#define MINIGAME_COUNTDOWN_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
// Commands of one animation (chosen capacities): a shorter one ends with an
// end command, and a read past the row's end reads an end.
#define MINIGAME_COUNTDOWN_ANIM_CMDS 4
#define MINIGAME_COUNTDOWN_AFFINE_CMDS 8

// Frame animations of the digit sprite, and of the START halves.
enum
{
    COUNTDOWN_ANIM_THREE,
    COUNTDOWN_ANIM_TWO,
    COUNTDOWN_ANIM_ONE,
    COUNTDOWN_NUMBER_ANIM_COUNT,
};
enum
{
    COUNTDOWN_ANIM_START_LEFT,
    COUNTDOWN_ANIM_START_RIGHT,
    COUNTDOWN_START_ANIM_COUNT,
};
// Affine animations of the digit sprite: at rest, squashing onto its base,
// rising, and the wobble while the next digit comes down.
enum
{
    COUNTDOWN_AFFINE_REST,
    COUNTDOWN_AFFINE_SQUASH,
    COUNTDOWN_AFFINE_RISE,
    COUNTDOWN_AFFINE_WOBBLE,
    COUNTDOWN_AFFINE_ANIM_COUNT,
};

typedef AnimCmd MinigameCountdownAnim[MINIGAME_COUNTDOWN_ANIM_CMDS];
typedef AffineAnimCmd MinigameCountdownAffineAnim[MINIGAME_COUNTDOWN_AFFINE_CMDS];

// Game data: the compressed sheet, its palette, the two sprite attribute
// records and the commands of the animation tables.
PC_ASSET_EXTERN(u32, sSpriteSheet_321Start, MINIGAME_COUNTDOWN_LZ_WORDS(MINIGAME_COUNTDOWN_SHEET_SIZE));
PC_ASSET_EXTERN(u16, sSpritePal_321Start, 16);
PC_ASSET_EXTERN(OamData, sOamData_Numbers, 1);
PC_ASSET_EXTERN(OamData, sOamData_Start, 1);
PC_ASSET_EXTERN(MinigameCountdownAnim, sAnimCmds_Numbers, COUNTDOWN_NUMBER_ANIM_COUNT);
PC_ASSET_EXTERN(MinigameCountdownAnim, sAnimCmds_Start, COUNTDOWN_START_ANIM_COUNT);
PC_ASSET_EXTERN(MinigameCountdownAffineAnim, sAffineAnimCmds_Numbers, COUNTDOWN_AFFINE_ANIM_COUNT);

// Creates the countdown task; nothing is loaded or shown until it first runs.
// The sheet and palette are loaded under the two tags, which the caller keeps
// free until the countdown has gone.
void StartMinigameCountdown(u16 tilesTag, u16 palTag, s16 x, s16 y, u8 subpriority);
// TRUE while the countdown task exists.
bool8 IsMinigameCountdownRunning(void);
void Task_MinigameCountdown(u8 taskId);

// Steps the digit sprite one frame: TRUE while the digits run, FALSE once the
// last one has left (and for an id that names no sprite slot).
bool8 RunMinigameCountdownDigitsAnim(u8 spriteId);
// The two START halves, hidden, 32 pixels left and right of (x, y).
void CreateStartSprite(u16 tilesTag, u16 palTag, s16 x, s16 y, u8 subpriority, s16 *leftId, s16 *rightId);
// Drops one START half from its vertical offset and bounces it twice; the
// callback turns to SpriteCallbackDummy when the half has come to rest.
void SpriteCB_Start(Sprite *sprite);

// The same steps one by one.
void Load321StartGfx(u16 tilesTag, u16 palTag);
u8 CreateNumberSprite(u16 tilesTag, u16 palTag, s16 x, s16 y, u8 subpriority);
// Releases the halves spriteId2 and spriteId3 (spriteId1 is not used).
void StartStartGraphic(u8 spriteId1, u8 spriteId2, u8 spriteId3);
bool8 IsStartGraphicAnimRunning(u8 spriteId);
