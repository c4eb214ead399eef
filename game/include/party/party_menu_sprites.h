// The party menu's sprites: each slot's icon, held-item marker, ball and
// status icon, and the buttons' balls.
#pragma once
#include "vnt/types.h"

// Not built yet: each records its call.
void LoadHeldItemIcons(void);
void LoadPartyMenuCritterBallGfx(void);
void LoadPartyMenuAilmentGfx(void);
void CreatePartyCritterSprites(u8 slot);
// A button's ball, large (sprite priority 2) or small, at (x, y) with
// subpriority 8; its sprite id. Until the sprites are built the ball is an
// invisible sprite there.
u8 CreateCritterBallButtonSprite(u8 x, u8 y);
u8 CreateSmallCritterBallButtonSprite(u8 x, u8 y);
