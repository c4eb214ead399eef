// The capture balls' sprite sheets, palettes and templates over the game
// data, their loading and freeing. The throw and send-out scenes are not
// built yet, so the templates' callback does nothing.
#include "battle_anim/critterball.h"

#include <cstring>

#include "system/bios.h"
#include "system/decompress.h"

PC_ASSET_DATA(u32, gBallGfx, CRITTERBALL_COUNT *BALL_GFX_WORDS);
PC_ASSET_DATA(u32, gBallPal, CRITTERBALL_COUNT *BALL_PAL_WORDS);
PC_ASSET_DATA(u32, gOpenCritterBallGfx, OPEN_BALL_GFX_WORDS);
PC_ASSET_DATA(OamData, sBallOamData, 1);
PC_ASSET_DATA(AnimCmd, sBallAnimCmds, BALL_ANIM_COUNT *BALL_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(AffineAnimCmd, sBallAffineAnimCmds, BALL_AFFINE_ANIM_COUNT *BALL_ANIM_CMD_CAPACITY);

#define BALL_SHEET(k)                                                        \
    {                                                                        \
        &gBallGfx[(k)*BALL_GFX_WORDS], BALL_SHEET_BYTES, BALL_TAG_BASE + (k) \
    }
#define BALL_PALETTE(k)                                    \
    {                                                      \
        &gBallPal[(k)*BALL_PAL_WORDS], BALL_TAG_BASE + (k) \
    }
#define BALL_ANIM(n) AnimSeq(&sBallAnimCmds[(n)*BALL_ANIM_CMD_CAPACITY], BALL_ANIM_CMD_CAPACITY)
#define BALL_AFFINE(n) AffineAnimSeq(&sBallAffineAnimCmds[(n)*BALL_ANIM_CMD_CAPACITY], BALL_ANIM_CMD_CAPACITY)

const CompressedSpriteSheet gBallSpriteSheets[CRITTERBALL_COUNT] = {
    BALL_SHEET(0),
    BALL_SHEET(1),
    BALL_SHEET(2),
    BALL_SHEET(3),
    BALL_SHEET(4),
    BALL_SHEET(5),
    BALL_SHEET(6),
    BALL_SHEET(7),
    BALL_SHEET(8),
    BALL_SHEET(9),
    BALL_SHEET(10),
    BALL_SHEET(11),
};

const CompressedSpritePalette gBallSpritePalettes[CRITTERBALL_COUNT] = {
    BALL_PALETTE(0),
    BALL_PALETTE(1),
    BALL_PALETTE(2),
    BALL_PALETTE(3),
    BALL_PALETTE(4),
    BALL_PALETTE(5),
    BALL_PALETTE(6),
    BALL_PALETTE(7),
    BALL_PALETTE(8),
    BALL_PALETTE(9),
    BALL_PALETTE(10),
    BALL_PALETTE(11),
};

static const AnimSeq sBallAnimSequences[BALL_ANIM_COUNT] = {
    BALL_ANIM(0),
    BALL_ANIM(1),
    BALL_ANIM(2),
    BALL_ANIM(3),
    BALL_ANIM(4),
    BALL_ANIM(5),
    BALL_ANIM(6),
};

static const AffineAnimSeq sAffineAnim_BallRotate[BALL_AFFINE_ANIM_COUNT] = {
    BALL_AFFINE(0),
    BALL_AFFINE(1),
    BALL_AFFINE(2),
    BALL_AFFINE(3),
    BALL_AFFINE(4),
};

#define BALL_TEMPLATE(k)                                                                                                 \
    {                                                                                                                    \
        BALL_TAG_BASE + (k), BALL_TAG_BASE + (k), &sBallOamData[0], sBallAnimSequences, nullptr, sAffineAnim_BallRotate, \
            SpriteCallbackDummy                                                                                          \
    }

const SpriteTemplate gBallSpriteTemplates[CRITTERBALL_COUNT] = {
    BALL_TEMPLATE(0),
    BALL_TEMPLATE(1),
    BALL_TEMPLATE(2),
    BALL_TEMPLATE(3),
    BALL_TEMPLATE(4),
    BALL_TEMPLATE(5),
    BALL_TEMPLATE(6),
    BALL_TEMPLATE(7),
    BALL_TEMPLATE(8),
    BALL_TEMPLATE(9),
    BALL_TEMPLATE(10),
    BALL_TEMPLATE(11),
};

void LoadBallGfx(u8 ballId)
{
    if (ballId >= CRITTERBALL_COUNT)
        return;
    if (GetSpriteTileStartByTag(gBallSpriteSheets[ballId].tag) == SPRITE_TAG_NONE)
    {
        LoadCompressedSpriteSheetUsingHeap(&gBallSpriteSheets[ballId]);
        LoadCompressedSpritePaletteUsingHeap(&gBallSpritePalettes[ballId]);
    }
    if (ballId == BALL_DIVE || ballId == BALL_LUXURY || ballId == BALL_PREMIER)
        return;
    u16 tileStart = GetSpriteTileStartByTag(gBallSpriteSheets[ballId].tag);
    if (tileStart == SPRITE_TAG_NONE)
        return;
    // The picture may only cover the rest of this sheet, never the tiles of
    // the sprites after it.
    u8 picture[BALL_SHEET_BYTES - BALL_OPEN_TILE * SPRITE_TILE_BYTES];
    u32 written = PcLZ77UnComp(gOpenCritterBallGfx, sizeof(gOpenCritterBallGfx), picture, sizeof(picture));
    u32 offset = (u32)(tileStart + BALL_OPEN_TILE) * SPRITE_TILE_BYTES;
    if (offset + written <= SPRITE_TILES_SIZE)
        memcpy(SPRITE_TILES + offset, picture, written);
}

void FreeBallGfx(u8 ballId)
{
    if (ballId >= CRITTERBALL_COUNT)
        return;
    FreeSpriteTilesByTag(gBallSpriteSheets[ballId].tag);
    FreeSpritePaletteByTag(gBallSpritePalettes[ballId].tag);
}

void DestroySpriteAndFreeResources_Ball(Sprite *sprite)
{
    DestroySpriteAndFreeResources(sprite);
}
