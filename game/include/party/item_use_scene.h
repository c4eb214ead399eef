// The full-screen scene of an item used on a party creature (medicine,
// machines, an evolution item that does nothing), the level-up statistics
// window and the rising level-up light streaks.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "system/main.h"
#include "vnt/types.h"

#define CRSA_ITEM_ANIM_TYPE_DEFAULT 0
#define CRSA_ITEM_ANIM_TYPE_POTION 1
#define CRSA_ITEM_ANIM_TYPE_UNUSED1 2
#define CRSA_ITEM_ANIM_TYPE_UNUSED2 3
#define CRSA_ITEM_ANIM_TYPE_TMHM 4

#define CRSA_TEXT_ITEM_USED 0
#define CRSA_TEXT_LEVEL_ELEVATED 1
#define CRSA_TEXT_FORGET_1 2
#define CRSA_TEXT_FORGET_2_AND 3
#define CRSA_TEXT_FORGET_POOF 4
#define CRSA_TEXT_FORGET_FORGOT 5
#define CRSA_TEXT_FORGET_AND 6
#define CRSA_TEXT_MACHINE_SET 7
#define CRSA_TEXT_HUH 8
#define CRSA_TEXT_LEARNED_MOVE 9

#define CRSA_TEXT_BUF_SIZE 2304
#define CRSA_TILEMAP_BUF_SIZE 2048

// The scene's graphics state.
struct CritterSpecialAnimScene
{
    u16 state;             // step of the running poof, wobble or zoom-out
    u16 field_0002;        // stars still alive (poof)
    u16 field_0004;        // frame counter of the zoom-out
    u16 critterSpriteY1;   // y of the creature sprite at scale 1
    u16 critterSpriteY2;   // y reached at closeness 3
    u8 lastCloseness;      // closeness the creature sprite now shows
    Sprite *critterSprite;
    Sprite *itemIconSprite;
    u8 textBuf[CRSA_TEXT_BUF_SIZE];
    u8 bg0TilemapBuffer[CRSA_TILEMAP_BUF_SIZE];
    u8 bg3TilemapBuffer[CRSA_TILEMAP_BUF_SIZE];
};

// The scene's working record (one heap block while a scene runs).
struct CritterSpecialAnim
{
    MainCallback savedCallback;
    Critter critter;
    u8 nickname[11];
    u8 nameOfMoveForgotten[13];
    u8 nameOfMoveToTeach[13];
    bool8 cancelDisabled;
    u16 state;
    u16 species;
    u16 itemId;
    u16 animType;
    u16 slotId;
    u16 closeness;
    u16 delayTimer;
    u32 personality;
    CritterSpecialAnimScene sceneResources;
};

// --- Entry points ---
// Each runs the scene for party slot slotId and installs callback as the main
// callback at its end; with no heap for the scene, callback is installed at
// once.
void StartUseItemAnim_Normal(u8 slotId, u16 itemId, MainCallback callback);
void StartUseItemAnim_ForgetMoveAndLearnTMorHM(u8 slotId, u16 itemId, u16 moveId, MainCallback callback);
void StartUseItemAnim_CantEvolve(u8 slotId, u16 itemId, MainCallback callback);
// TRUE when the last machine scene reached its fanfare (teach the move);
// FALSE when it was skipped or none could start.
bool8 CRSA_IsCancelDisabled(void);

// --- Accessors of the running scene ---
Critter *CRSA_GetCritter(void);
CritterSpecialAnimScene *CRSA_GetSceneWork(void);
u16 CRSA_GetItemId(void);
u8 *CRSA_GetNameOfMoveForgotten(void);
u8 *CRSA_GetNameOfMoveToTeach(void);
u8 *CRSA_GetCritterNickname(void);
u16 CRSA_GetAnimType(void);
u16 CRSA_GetCritterSpecies(void);
u32 CRSA_GetCritterPersonality(void);

// --- Level-up window and streaks ---
// Max HP, Attack, Defense, Speed, Sp. Atk and Sp. Def of critter.
void GetCritterLevelUpWindowStats(Critter *critter, u16 *stats);
// Page 1: the signed gains after - before; page 2: the current values.
void DrawLevelUpWindowPg1(u16 windowId, const u16 *before, const u16 *after, u8 bgColor, u8 fgColor, u8 shadowColor);
void DrawLevelUpWindowPg2(u16 windowId, const u16 *stats, u8 bgColor, u8 fgColor, u8 shadowColor);
void CreateLevelUpVerticalSpritesTask(u16 x, u16 y, u16 tileTag, u16 paletteTag, u16 priority, u16 subpriority);
bool8 LevelUpVerticalSpritesTaskIsRunning(void);
