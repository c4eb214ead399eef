#include "sprite_support.h"

#include <cstring>

#include "palette.h"
#include "vnt/hardware.h"

namespace orvane_test {

namespace {

// Width and height in pixels by shape (square, wide, tall) and size.
const u8 kSizes[3][4][2] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
};

}  // namespace

void FillSpriteGameData()
{
    for (int shape = 0; shape < 3; shape++)
        for (int size = 0; size < 4; size++)
        {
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
    memset(gPcVram, 0, sizeof(gPcVram));
}

void VBlankCB_Sprites()
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void FillTile(u8 *tile, u8 index)
{
    memset(tile, (index & 0xF) | (index << 4), TILE_SIZE_4BPP);
}

}  // namespace orvane_test
