// The healthbox bars: the HP colour levels and the scaled HP fraction other
// screens read, and the HP and experience bars that move one step a frame.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// HP colour levels.
#define HP_BAR_EMPTY 0
#define HP_BAR_RED 1
#define HP_BAR_YELLOW 2
#define HP_BAR_GREEN 3
#define HP_BAR_FULL 4

// Bar kinds.
#define HEALTH_BAR 0
#define EXP_BAR 1

// currValue of a bar that has not started.
#define BAR_NOT_STARTED -32768

// The interface's 32-byte tiles by element number.
#define BATTLE_INTERFACE_GFX_ELEMENTS 128   // chosen: every element the healthboxes use
#define BATTLE_INTERFACE_TILE_SIZE 32
PC_ASSET_EXTERN(u8, gBattleInterface_Gfx, BATTLE_INTERFACE_GFX_ELEMENTS *BATTLE_INTERFACE_TILE_SIZE);
// Element numbers of the bar fills (element + n shows n filled pixels).
#define HEALTHBOX_GFX_HP_BAR_GREEN 3
#define HEALTHBOX_GFX_EXP_BAR 12
#define HEALTHBOX_GFX_HP_BAR_YELLOW 47
#define HEALTHBOX_GFX_HP_BAR_RED 56
// The start of an element's tiles; null past the table.
const u8 *GetBattleInterfaceGfxPtr(u8 elementId);

// hp x scale / maxhp, kept to 8 bits; at least 1 while hp is above 0. HP
// above the maximum counts as the maximum; a maximum of 0 or less gives 0.
u8 GetScaledHPFraction(s16 hp, s16 maxhp, u8 scale);
// HP_BAR_FULL at the maximum, else by 48ths of the maximum: green above 24,
// yellow above 9, red above 0, else empty. A maximum of 0 or less is empty.
u8 GetHPBarLevel(s16 hp, s16 maxhp);

// Fills the battler's bar record before a change is animated.
void SetBattleBarStruct(u8 battlerId, u8 healthboxSpriteId, s32 maxVal, s32 oldVal, s32 receivedValue);
// One step of the bar, redrawn; the new value, or -1 once it has arrived
// (then currValue is 0). A maximum of 0 draws an empty bar and is done at once.
s32 MoveBattleBar(u8 battlerId, u8 healthboxSpriteId, u8 whichBar, u8 unused);

// The party status summary's hiding task.
#include "battle_scene/party_status_summary.h"

// The hardware priority (0-3) of every battler's healthbox, its second half
// and its health bar.
void UpdateOamPriorityInAllHealthboxes(u8 priority);
