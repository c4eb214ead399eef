// Rebuilding the battle screen after a menu opened from a battle (the bag,
// the party menu, the summary screen).
#pragma once
#include "vnt/types.h"

// Stops the palette buffer transfer, the horizontal-blank callback and the
// mosaic, sets the battle's help context (outside link battles) and installs
// CB2_ReshowBattleScreenAfterMenu.
void ReshowBattleScreenAfterMenu(void);
// An empty hook the menus call when they open in battle.
void ReshowBattleScreenDummy(void);
// Main callbacks that install ReshowBattleScreenAfterMenu: the party menu's
// and the bag's.
void SetCB2ToReshowScreenAfterMenu(void);
void SetCB2ToReshowScreenAfterMenu2(void);
// The rebuild, one step a frame (battler steps past the battler count cost
// no frame); its last step fades the display in and installs BattleMainCB2.
void CB2_ReshowBattleScreenAfterMenu(void);
// The display back on: vertical-blank interrupt, blend and window registers.
void ReshowBattleScreen_TurnOnDisplay(void);
