// What the local player's controller modules (the framework with the command
// table, the scene handlers, the menus) share: the command slot's shorthands,
// the battler's sprite and creature, the link standby message, and the
// handlers the command table names.
#pragma once

#include "battle/battle.h"
#include "battle_scene/battle_controller_player.h"
#include "vnt/types.h"

struct Critter;
struct Sprite;

#define SE_PAN_PLAYER (-64)

// --- The command slot ---

// gActiveBattler within the battler tables.
static inline u8 Battler(void)
{
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

// The battler's command slot.
static inline const u8 *Command(void)
{
    return gBattleBufferA[Battler()];
}

// The slot's 16-bit value at a byte offset.
static inline u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

// --- The scene (battle_controller_player_scene.cpp) ---

// The battler's picture sprite, or null when it has none.
Sprite *BattlerSprite(u8 battler);
// The battler's creature in the player's party, or null past the party.
Critter *PartyCritterOf(u8 battler);
// The link standby message (link battles only).
void PrintLinkStandbyMsg(void);

void PlayerHandleDrawTrainerPic(void);
void PlayerHandleTrainerSlide(void);
void PlayerHandleTrainerSlideBack(void);
void PlayerHandleLoadCritterSprite(void);
void PlayerHandleSwitchInAnim(void);
void PlayerHandleSuccessBallThrowAnim(void);
void PlayerHandleBallThrowAnim(void);
void PlayerHandleMoveAnimation(void);
void PlayerHandleHealthBarUpdate(void);
void PlayerHandleStatusAnimation(void);
void PlayerHandleDMA3Transfer(void);
void PlayerHandleHitAnimation(void);
void PlayerHandleIntroTrainerBallThrow(void);
void PlayerHandleBattleAnimation(void);
void PlayerHandleExpUpdate(void);
void PlayerHandleLinkStandbyMsg(void);

// --- The menus (battle_controller_player_menus.cpp) ---

void PlayerHandleChooseAction(void);
void PlayerHandleChooseMove(void);
void PlayerHandleChooseItem(void);
void PlayerHandleChooseCritter(void);
