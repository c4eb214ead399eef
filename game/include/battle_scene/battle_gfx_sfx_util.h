// The battle scene's sprite and sound helpers as other screens use them.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "vnt/types.h"

// TRUE when the creature has no lasting condition and its HP bar is green
// or full; callers play the weak cry otherwise.
bool32 ShouldPlayNormalCritterCry(Critter *critter);

// --- The battle scene's presentation record ---

struct BattleSpriteInfo
{
    u16 invisible : 1;
    u16 lowHpSong : 1;
    u16 behindSubstitute : 1;
    u16 flag_x8 : 1;
    u16 hpNumbersNoBars : 1;
    u16 transformSpecies;
};

struct BattleHealthboxInfo
{
    u8 partyStatusSummaryShown : 1;
    u8 healthboxIsBouncing : 1;
    u8 battlerIsBouncing : 1;
    u8 ballAnimActive : 1;
    u8 statusAnimActive : 1;
    u8 animFromTableActive : 1;
    u8 specialAnimActive : 1;
    u8 triedShinyCritterAnim : 1;
    u8 finishedShinyCritterAnim : 1;
    u8 opponentDrawPartyStatusSummaryDelay : 5;
    u8 healthboxBounceSpriteId;
    u8 battlerBounceSpriteId;
    u8 animationState;
    u8 partyStatusDelayTimer;
    u8 matrixNum;
    u8 shadowSpriteId;
    u8 soundTimer;
    u8 introEndDelay;
};

struct BattleAnimationInfo
{
    u16 animArg;
    u8 field_2;
    u8 field_3;
    u8 field_4;
    u8 field_5;
    u8 field_6;
    u8 field_7;
    u8 ballThrowCaseId;
    u8 introAnimActive : 1;
    u8 wildCritterInvisible : 1;
    u8 field_9_x1C : 3;
    u8 field_9_x20 : 1;
    u8 field_9_x40 : 1;
    u8 field_9_x80 : 1;
    u8 numBallParticles;
    u8 field_B;
    s16 ballSubpx;
    u8 field_E;
    u8 field_F;
};

struct BattleBarInfo
{
    u8 healthboxSpriteId;
    s32 maxValue;
    s32 oldValue;
    s32 receivedValue;
    s32 currValue;
};

struct BattleSpriteData
{
    BattleSpriteInfo *battlerData;
    BattleHealthboxInfo *healthBoxesData;
    BattleAnimationInfo *animationData;
    BattleBarInfo *battleBars;
};

// Null outside a battle.
extern BattleSpriteData *gBattleSpritesDataPtr;

// Allocates the record and its four parts zero-filled; a block the heap
// cannot give ends the game with a message naming it.
void AllocateBattleSpritesData(void);
// Nothing when none is allocated.
void FreeBattleSpritesData(void);

// Zeroes the healthbox flags and the animation record; the second also
// the battlers' sprite flags.
void ClearSpritesHealthboxAnimData(void);
void ClearSpritesBattlerHealthboxAnimData(void);
// The battler sprites' invisible flags into battlerData.
void CopyAllBattleSpritesInvisibilities(void);
void CopyBattleSpriteInvisibility(u8 battler);
#define MOVE_SUBSTITUTE 164
void TrySetBehindSubstituteSpriteBit(u8 battler, u16 move);
void ClearBehindSubstituteBit(u8 battler);
void ClearTemporarySpeciesSpriteData(u8 battler, bool8 dontClearSubstitute);

// --- Animation launchers ---
// Sets statusAnimActive of gActiveBattler and starts the condition's
// animation; none applies (wrapped included): the flag is cleared at once.
void InitAndLaunchChosenStatusAnimation(bool8 isStatus2, u32 status);
// TRUE when no animation was started; FALSE while general animation
// tableId runs with animFromTableActive set.
bool8 TryHandleLaunchBattleTableAnimation(u8 activeBattler, u8 atkBattler, u8 defBattler, u8 tableId, u16 argument);
bool8 ShouldAnimBeDoneRegardlessOfSubsitute(u8 animId);
// Starts special animation tableId with specialAnimActive set; an id past
// the table or without a script starts nothing.
void InitAndLaunchSpecialAnimation(u8 activeBattler, u8 atkBattler, u8 defBattler, u8 tableId);
void Task_ClearBitWhenBattleTableAnimDone(u8 taskId);
void Task_ClearBitWhenSpecialAnimDone(u8 taskId);
bool8 IsMoveWithoutAnimation(u16 moveId, u8 animationTurn);
void BattleGfxSfxDummy3(u8 gender);

// --- Sound ---
// TRUE while a sound effect plays and the battler has waited fewer than 30
// frames for it; then both effect players are stopped.
bool8 IsBattleSEPlaying(u8 battler);
#define SE_LOW_HEALTH 83
// Starts or stops the low-HP beep for a player battler after an HP change.
void HandleLowHpMusicChange(Critter *critter, u8 battlerId);
void BattleStopLowHpSound(void);
// The beep for the player's creatures in battle after the party menu healed.
void HandleBattleLowHpMusicChange(void);

// --- Sprite callbacks the controllers install ---
void SpriteCB_TrainerSlideIn(Sprite *sprite);
void SpriteCB_WaitForBattlerBallReleaseAnim(Sprite *sprite);

// The pictures and sprite set-up, and the battle flow's sprite callbacks.
#include "battle/battle_sprite_callbacks.h"
#include "battle_scene/battler_pics.h"
