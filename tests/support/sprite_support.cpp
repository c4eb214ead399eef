// The sprite tests' game data tables, sprite system reset and sprite screen.
#include "sprite_support.h"

#include <cstring>

#include "emulated_memory.h"
#include "gfx/gpu_regs.h"
#include "system/main.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "vnt/hardware.h"

namespace orvane_test {

namespace {

// Width and height in pixels by shape (square, wide, tall) and size.
const u8 kSizes[3][4][2] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
};

// Display control: sprites on, one-dimensional tile mapping.
const u16 kDispcntSprites = 0x1040;

// CB2_SpriteScene takes no argument, so RunSpriteScene leaves the set-up function here before the
// scene starts.
void (*sSetUp)();

void VBlankCB_Sprites()
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void CB2_SpriteScene()
{
    // State 0 marks the first frame, which does the set-up and then goes on to the same frame work
    // as the later ones.
    if (gMain.state == 0)
    {
        gMain.state++;
        FillSpriteGameData();
        sSetUp();
        SetGpuReg(REG_OFFSET_DISPCNT, kDispcntSprites);
        SetVBlankCallback(VBlankCB_Sprites);
    }
    // BuildOamBuffer comes last so that the buffer VBlankCB_Sprites loads shows this frame's tasks
    // and animation.
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
}

}   // namespace

void FillSpriteGameData()
{
    for (int shape = 0; shape < 3; shape++)
        for (int size = 0; size < 4; size++)
        {
            // The offset leads from a sprite's centre to its top left corner: 64 by 32 gives -32
            // and -16.
            sCenterToCornerVecTable[shape][size][0] = (s8)(-kSizes[shape][size][0] / 2);
            sCenterToCornerVecTable[shape][size][1] = (s8)(-kSizes[shape][size][1] / 2);
            sOamDimensionsCopy[shape][size][0] = kSizes[shape][size][0];
            sOamDimensionsCopy[shape][size][1] = kSizes[shape][size][1];
        }
    sDummyAnim[0].word = 0xFFFF;
}

void ResetSpritesForTest()
{
    FillSpriteGameData();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetEmulatedMemory(kVramBlock);
}

std::vector<SceneFrame> RunSpriteScene(void (*setUp)(), int frames)
{
    sSetUp = setUp;
    return RunScene(CB2_SpriteScene, frames);
}

void FillTile(u8 *tile, u8 index)
{
    // Two pixels share a byte, so the index goes into both halves: 0x0A gives 0xAA. An index above
    // 15 keeps just its low four bits, as memset drops the rest.
    memset(tile, (index & 0xF) | (index << 4), SPRITE_TILE_BYTES);
}

}   // namespace orvane_test
