// Sprite fixtures shared by the sprite tests: the game data tables the
// sprite manager reads (filled as the handheld's sprite sizes give them) and
// a small screen that runs the sprite manager's frame work.
#pragma once
#include "sprite.h"
#include "vnt/types.h"

namespace orvane_test {

// Centre-to-corner offsets of minus half the width and height, the sizes in
// pixels, and an end command as the reset state's animation.
void FillSpriteGameData();

// A fresh sprite system: the data above, ResetSpriteData, all palette tags
// free, and sprite tile memory cleared.
void ResetSpritesForTest();

// Display control with sprites on and one-dimensional tile mapping.
constexpr u16 kDispcntSprites = 0x1040;

// The vertical-blank work of a sprite screen: LoadOam,
// ProcessSpriteCopyRequests and TransferPlttBuffer.
void VBlankCB_Sprites();

// 32 bytes of one 4-bit tile whose pixels all have colour index `index`.
void FillTile(u8 *tile, u8 index);

}  // namespace orvane_test
