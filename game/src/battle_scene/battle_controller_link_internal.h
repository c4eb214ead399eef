// What the link opponent's and the link partner's controllers share: the
// command slot's shorthands, the healthbox and sprite look-ups, the end of a
// command over the link, and the handlers and wait states that are the same
// for both. The shared ones end through the battler's own controller, which
// each controller installs as the battler's shared completion.
#pragma once

#include "battle/battle.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/sprite.h"
#include "vnt/types.h"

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

static inline BattleHealthboxInfo *BoxInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

// The sprite of an id, or null for an id past the sprite table.
static inline Sprite *SpriteOf(u8 id)
{
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// One battler a side, or a multi battle where each trainer sends one.
static inline bool8 SingleOrMulti(void)
{
    return !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI);
}

static inline bool8 HealthboxSlideDone(u8 battler)
{
    Sprite *box = SpriteOf(gHealthboxSpriteIds[battler]);
    return box == nullptr || box->callback == SpriteCallbackDummy;
}

// Ends the battler's command: in a link battle its completion goes to every
// player and its slot is emptied, otherwise its bit is cleared at once.
void EndLinkCommand(u8 battler);

// The wait for the battler's sprite to come to rest.
void LinkCompleteOnBattlerSpriteCallbackDummy(void);

// The handlers both controllers' command tables name.
void LinkHandleMoveAnimation(void);
void LinkHandleStatusAnimation(void);
void LinkHandleHitAnimation(void);
void LinkHandleHidePartyStatusSummary(void);
void LinkHandleSpriteInvisibility(void);
void LinkHandleBattleAnimation(void);
// The commands the other machine answers or that do nothing here.
void LinkHandleComplete(void);
void LinkCmdEnd(void);
