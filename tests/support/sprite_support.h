// Sprite fixtures shared by the sprite tests: the game data tables the
// sprite manager reads (filled as the handheld's sprite sizes give them) and
// a small screen that runs the sprite manager's frame work.
#pragma once
#include <vector>

#include "scene_harness.h"
#include "gfx/sprite.h"
#include "vnt/types.h"

namespace orvane_test {

// Centre-to-corner offsets of minus half the width and height, the sizes in
// pixels, and an end command as the reset state's animation.
void FillSpriteGameData();

// A fresh sprite system: the data above, ResetSpriteData, all palette tags
// free, and sprite tile memory cleared.
void ResetSpritesForTest();

// Runs a sprite screen through the scene harness: in its first frame
// setUp runs (after FillSpriteGameData), sprites are turned on with
// one-dimensional tile mapping and the vertical-blank callback does LoadOam,
// ProcessSpriteCopyRequests and TransferPlttBuffer; every frame runs
// RunTasks, AnimateSprites and BuildOamBuffer.
std::vector<SceneFrame> RunSpriteScene(void (*setUp)(), int frames);

// 32 bytes of one 4-bit tile whose pixels all have colour index `index`.
void FillTile(u8 *tile, u8 index);

}   // namespace orvane_test
