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
// The rebuild, one step a frame. Not built yet: it records its call and
// installs BattleMainCB2 the next frame.
void CB2_ReshowBattleScreenAfterMenu(void);
