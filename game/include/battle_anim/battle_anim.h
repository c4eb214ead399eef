// The battle animations as the battle engine, the controllers and the menus
// see them: battler positions and sides, the animation launchers and their
// state, sprite motion helpers, ball send-out and healthbox effects.
#pragma once
#include "battle/battle.h"
#include "constants/battle.h"
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

struct Critter;

// --- Positions and sides ---
// 0 for the player's side, 1 for the opponent's (bit 0 of the position).
u8 GetBattlerSide(u8 battler);
u8 GetBattlerPosition(u8 battler);
// The battler standing at a position (0-3); gBattlersCount when none.
u8 GetBattlerAtPosition(u8 position);
// TRUE when the battle type has the double-battle bit.
bool8 IsDoubleBattle(void);
// The battler has a position and its party creature has HP.
bool8 IsBattlerSpritePresent(u8 battler);
bool8 IsBattlerSpriteVisible(u8 battler);

// --- Screen coordinates ---
#define BATTLER_COORD_X 0
#define BATTLER_COORD_Y 1
#define BATTLER_COORD_X_2 2
// Each position's resting point, in single and in double battles (game
// data; the y is the creature picture's resting y).
struct BattlerCoords
{
    u8 x;
    u8 y;
};
PC_ASSET_EXTERN(BattlerCoords, sBattlerCoords, 2 * MAX_BATTLERS_COUNT);
u8 GetBattlerSpriteCoord(u8 battler, u8 coordType);
u8 GetBattlerSpriteDefault_Y(u8 battler);
u8 GetSubstituteSpriteDefault_Y(u8 battler);
u8 GetGhostSpriteDefault_Y(u8 battler);
u8 GetBattlerSpriteSubpriority(u8 battler);
u8 GetBattlerSpriteBGPriorityRank(u8 battler);

// --- Animation scripts ---
#define BATTLE_ANIM_SCRIPTS_CAPACITY 32   // chosen: entries of the general and special tables
PC_ASSET_EXTERN(PcAddr, gBattleAnims_General, BATTLE_ANIM_SCRIPTS_CAPACITY);
PC_ASSET_EXTERN(PcAddr, gBattleAnims_Special, BATTLE_ANIM_SCRIPTS_CAPACITY);
PC_ASSET_EXTERN(PcAddr, gBattleAnims_StatusConditions, BATTLE_ANIM_SCRIPTS_CAPACITY);
extern bool8 gAnimScriptActive;
extern void (*gAnimScriptCallback)(void);
extern u8 gBattleAnimAttacker;
extern u8 gBattleAnimTarget;
extern u8 gAnimMoveTurn;
extern u16 gAnimMovePower;
extern s32 gAnimMoveDmg;
extern u8 gAnimFriendship;
extern u16 gWeatherMoveAnim;
extern DisableStruct *gAnimDisableStructPtr;
// The animation interpreter is not built yet: a launched script stays
// active for this many calls of gAnimScriptCallback after the first (0 in
// the game: it ends at its first call). Tests set it.
extern u16 gBattleAnimScriptFramesForTest;

void ClearBattleAnimationVars(void);
void LaunchBattleAnimation(const PcAddr *animsTable, u16 tableId, bool8 isMoveAnim);
void DoMoveAnim(u16 move);
// Plays status animation 0-8 on the battler; clears its statusAnimActive
// when the script ends.
void LaunchStatusAnimation(u8 battler, u8 statusAnimId);

// --- Send-out, shiny sparkle and healthboxes ---
// The sparkle is not built yet: marks it tried and finished at once.
void TryShinyAnimation(u8 battler, Critter *critter);
// The ball send-out of gActiveBattler is not built yet: it ends at once
// (ballAnimActive stays clear); the ball's sprite id, MAX_SPRITES for none.
u8 DoCritterBallSendOutAnimation(s16 pan, u8 kindOfThrow);
// The healthbox slide-in is not built yet: it ends at once.
void StartHealthboxSlideIn(u8 battler);
void DoHitAnimHealthboxEffect(u8 battler);
#define TAG_HEALTHBOX_PAL 55039
#define TAG_HEALTHBAR_PAL 55044
#define TAG_HEALTHBOX_LEVELUP_PAL 55049
#define TAG_HEALTHBAR_LEVELUP_PAL 55050
void DoLoadHealthboxPalsForLevelUp(u8 *paletteId1, u8 *paletteId2, u8 battler);
void DoFreeHealthboxPalsForLevelUp(u8 battler);
// Copying a battler's picture onto an animation background is not built
// yet: the sprite is hidden; the reset does nothing.
void MoveBattlerSpriteToBG(u8 battler, bool8 toBG_2);
void ResetBattleAnimBg(bool8 toBG2);

// --- Sprite motion ---
void SetSpritePrimaryCoordsFromSecondaryCoords(Sprite *sprite);
// The follow-up callback in data words 6 and 7.
void StoreSpriteCallbackInData6(Sprite *sprite, SpriteCallback callback);
// Moves the sprite to (data[2], data[4]) over data[0] frames, then runs the
// stored follow-up.
void StartAnimLinearTranslation(Sprite *sprite);
void PlayerThrowBall_StartAnimLinearTranslation(Sprite *sprite);
