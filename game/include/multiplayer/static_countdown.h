// The jump minigame's simpler start countdown: three still sprites show
// three, two, one and the START word across three sprites, stepped by a frame
// timer that the leader of a linked group broadcasts, so all players count
// together. Built from a set of four replaceable functions.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/decompress.h"
#include "vnt/types.h"

#define STATIC_COUNTDOWN_SE_DIGIT 49   // the start, three, two, one
#define STATIC_COUNTDOWN_SE_START 21   // the START word
#define STATIC_COUNTDOWN_TIMER_MARK 0x7FFF   // word 1 of the leader's timer packet
#define STATIC_COUNTDOWN_SPRITES 3

// Frame animations of the countdown sprites.
enum
{
    ANIM_THREE,
    ANIM_TWO,
    ANIM_ONE,
    ANIM_START_LEFT,
    ANIM_START_MID,
    ANIM_START_RIGHT,
    STATIC_COUNTDOWN_ANIM_COUNT,
};

// The function sets: init, free, start, run.
enum
{
    STATIC_COUNTDOWN_FUNC_INIT,
    STATIC_COUNTDOWN_FUNC_FREE,
    STATIC_COUNTDOWN_FUNC_START,
    STATIC_COUNTDOWN_FUNC_RUN,
    STATIC_COUNTDOWN_FUNC_COUNT,
};
#define STATIC_COUNTDOWN_FUNC_SETS 1

// Chosen capacities: the decompressed sheet (six 32 x 32 images), its LZ77
// data (which can run an eighth over, plus the header), and the commands of
// one animation.
#define STATIC_COUNTDOWN_SHEET_CAPACITY 0x1000
#define STATIC_COUNTDOWN_LZ_WORDS (((STATIC_COUNTDOWN_SHEET_CAPACITY) + (STATIC_COUNTDOWN_SHEET_CAPACITY) / 8 + 8 + 3) / 4)
#define STATIC_COUNTDOWN_ANIM_CMDS 4

// The countdown sprites' template as the game data keeps it: the tags and the
// sprite attributes. Its frame animations are sAnimCmds_StaticCountdown;
// it has no affine animation and no images of its own.
struct StaticCountdownSpriteTemplate
{
    u16 tileTag;
    u16 paletteTag;
    OamData oam;
};
static_assert(sizeof(StaticCountdownSpriteTemplate) == 12);

typedef AnimCmd StaticCountdownAnim[STATIC_COUNTDOWN_ANIM_CMDS];

// Game data: one-entry template, sheet and palette tables, the sheet's LZ77
// data and palette they name, and the animations' commands.
PC_ASSET_EXTERN(StaticCountdownSpriteTemplate, sSpriteTemplate_StaticCountdown, 1);
PC_ASSET_EXTERN(StoredSpriteSheet, sSpriteSheet_321Start_Static, 1);
PC_ASSET_EXTERN(StoredSpritePalette, sSpritePalette_321Start_Static, 1);
PC_ASSET_EXTERN(u32, s321Start_Static_Gfx, STATIC_COUNTDOWN_LZ_WORDS);
PC_ASSET_EXTERN(u16, s321Start_Static_Pal, 16);
PC_ASSET_EXTERN(StaticCountdownAnim, sAnimCmds_StaticCountdown, STATIC_COUNTDOWN_ANIM_COUNT);

// Creates the countdown task idle and runs the set's init function; TASK_NONE
// for a set id outside the sets or when no task is free.
u8 CreateStaticCountdownTask(u8 funcSetId, u8 taskPriority);
// Starts the countdown; FALSE when no countdown task exists.
bool8 StartStaticCountdown(void);
// TRUE while the countdown task exists.
bool8 IsStaticCountdownRunning(void);

void Task_StaticCountdown(u8 taskId);
void Task_StaticCountdown_Init(u8 taskId);
void Task_StaticCountdown_Free(u8 taskId);
void Task_StaticCountdown_Start(u8 taskId);
void Task_StaticCountdown_Run(u8 taskId);
void SpriteCB_StaticCountdown(Sprite *sprite);
