// The battle scene's sprite and sound helpers as other screens use them.
#pragma once
#include "critter/critter.h"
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

// --- Placeholder: the battle's sprite set-up ---
// Sets up the battlers' sprites over frames, its sub-states in the two
// bytes; TRUE when done. Not built yet: done at once.
bool8 BattleInitAllSprites(u8 *state1, u8 *battler);

// --- Placeholders: the low-HP beep and the sprites' invisibility ---
// Not built yet: each records its call.
void HandleLowHpMusicChange(Critter *critter, u8 battlerId);
void BattleStopLowHpSound(void);
void CopyBattleSpriteInvisibility(u8 battler);
