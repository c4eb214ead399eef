// The sprite callbacks the battle flow attaches to battler, trainer and
// healthbox sprites and to the VS letters: entrances, blinking, flickering,
// the opponent's faint slide, the bounce during action selection and the
// steps of the player's throw.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Bit 0 of gIntroSlideFlags: sliding sprites wait while it is set.
#define INTRO_SLIDE_FLAG_WAIT 0x1

// The parts of a battler that bounce: its healthbox and its creature.
#define BOUNCE_CRITTER 0
#define BOUNCE_HEALTHBOX 1

// Horizontal offset of the player's back picture by throw animation command.
#define PLAYER_THROW_STEPS 8   // chosen: room for every command of the throw
PC_ASSET_EXTERN(s8, sPlayerThrowXTranslation, PLAYER_THROW_STEPS);

#define FLICKER_ARRAY_WORDS 25
extern u32 sFlickerArray[FLICKER_ARRAY_WORDS];

// Does nothing.
void SpriteCallbackDummy_2(Sprite *sprite);

// --- VS letters ---
void SpriteCB_VsLetterDummy(Sprite *sprite);
void SpriteCB_VsLetterInit(Sprite *sprite);
void SpriteCB_VsLetter(Sprite *sprite);

// --- Entrances ---
// data[0] battler, data[2] species (its cry).
void SpriteCB_EnemyCritter(Sprite *sprite);
void SpriteCB_MoveWildCritterToRight(Sprite *sprite);
void SpriteCB_WildCritterShowHealthbox(Sprite *sprite);
void SpriteCB_AllyCritter(Sprite *sprite);
void oac_critter_ally_(Sprite *sprite);
void SpriteCB_Idle(Sprite *sprite);
void SetIdleSpriteCallback(Sprite *sprite);

// --- Flicker, faint, target blink ---
void SpriteCB_InitFlicker(Sprite *sprite);
void SpriteCB_Flicker(Sprite *sprite);
// data[0] battler, data[2] species.
void SpriteCB_FaintOpponentCritter(Sprite *sprite);
void SpriteCB_AnimFaintOpponent(Sprite *sprite);
// data[1] and data[2]: the steps of x2 and y2 each frame.
void SpriteCB_FaintSlideAnim(Sprite *sprite);
void SpriteCB_ShowAsMoveTarget(Sprite *sprite);
void SpriteCB_BlinkVisible(Sprite *sprite);
void SpriteCB_HideAsMoveTarget(Sprite *sprite);

// --- Bounce ---
// Starts the bounce of one part of a battler (which: BOUNCE_HEALTHBOX or
// the creature); nothing when that part already bounces or no sprite slot
// is free.
void DoBounceEffect(u8 battler, u8 which, s8 delta, s8 amplitude);
// Ends the bounce of one part; nothing when it does not bounce.
void EndBounceEffect(u8 battler, u8 which);
void SpriteCB_BounceEffect(Sprite *sprite);

// --- Player throw ---
void SpriteCB_PlayerThrowInit(Sprite *sprite);
void UpdatePlayerPosInThrowAnim(Sprite *sprite);
void SpriteCB_PlayerThrowUpdate(Sprite *sprite);
