// The capture balls' sprite sheets, palettes and templates over the game
// data, their loading and freeing, and the balls that release a creature or
// take it back outside battle. The throw and send-out scenes are not built
// yet, so the templates' callback does nothing.
#include "battle_anim/critterball.h"

#include <cstring>

#include "system/bios.h"
#include "system/decompress.h"
#include "system/sound.h"
#include "system/trig.h"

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

// --- Release and return balls ---
// Ball data: 0 the creature's sprite, 1 the delay, 2 the creature's palette,
// 3-4 the palettes to fade, 5-6 the creature's place (release) or a frame
// count (return), 7 the flight's progress out of 128.

#define SE_BALL_TRADE 53
#define BALL_ANIM_OPEN 1
#define BALL_ANIM_CLOSE 2

static void SpriteCB_CritterBallReleaseCritter(Sprite *sprite);
static void SpriteCB_ReleasedCritterFlyOut(Sprite *sprite);
static void SpriteCB_TradeCritterBall(Sprite *sprite);
static void SpriteCB_TradeCritterBallSendOff(Sprite *sprite);
static void SpriteCB_TradeCritterBallEnd(Sprite *sprite);

// The creature a ball carries; null when its id names no sprite.
static Sprite *BallCritter(const Sprite *ball)
{
    u16 id = (u16)ball->data[0];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

static u8 CreateCritterBall(u8 critterSpriteId, u8 critterPalNum, u8 x, u8 y, u8 oamPriority, u8 subpriority,
                            u8 delay, u32 fadePalettes, SpriteCallback callback)
{
    LoadCompressedSpriteSheetUsingHeap(&gBallSpriteSheets[BALL_CRITTER]);
    LoadCompressedSpritePaletteUsingHeap(&gBallSpritePalettes[BALL_CRITTER]);
    u8 spriteId = CreateSprite(&gBallSpriteTemplates[BALL_CRITTER], x, y, subpriority);
    if (spriteId == MAX_SPRITES)
        return spriteId;
    Sprite *ball = &gSprites[spriteId];
    ball->data[0] = critterSpriteId;
    ball->data[1] = delay;
    ball->data[2] = critterPalNum;
    ball->data[3] = (s16)(fadePalettes & 0xFFFF);
    ball->data[4] = (s16)(fadePalettes >> 16);
    if (const Sprite *critter = BallCritter(ball))
    {
        ball->data[5] = critter->x;
        ball->data[6] = critter->y;
    }
    ball->oam.priority = oamPriority & 3;
    ball->callback = callback;
    return spriteId;
}

// Whether the creature's affine sequence is over; a sprite that runs none
// (not affine, or a table whose first sequence starts with its end, which
// never begins) is over at once, so the balls do not wait for it forever.
static bool8 CritterAffineDone(const Sprite *critter)
{
    if (critter->affineAnimEnded || !(critter->oam.affineMode & OAM_AFFINE_NORMAL))
        return TRUE;
    const AffineAnimSeq *first = critter->affineAnims.At(0);
    const AffineAnimCmd *cmd = first != nullptr ? first->At(0) : nullptr;
    return cmd == nullptr || cmd->type == AFFINE_ANIM_CMD_END;
}

void CreateCritterBallSpriteToReleaseCritter(u8 critterSpriteId, u8 critterPalNum, u8 x, u8 y, u8 oamPriority,
                                             u8 subpriority, u8 delay, u32 fadePalettes)
{
    u8 spriteId = CreateCritterBall(critterSpriteId, critterPalNum, x, y, oamPriority, subpriority, delay,
                                    fadePalettes, SpriteCB_CritterBallReleaseCritter);
    if (spriteId == MAX_SPRITES || critterSpriteId >= MAX_SPRITES)
        return;
    Sprite *critter = &gSprites[critterSpriteId];
    critter->x = x;
    critter->y = y;
    critter->invisible = TRUE;
}

u8 CreateTradeCritterBallSprite(u8 critterSpriteId, u8 critterPalNum, u8 x, u8 y, u8 oamPriority, u8 subpriority,
                                u8 delay, u32 fadePalettes)
{
    return CreateCritterBall(critterSpriteId, critterPalNum, x, y, oamPriority, subpriority, delay, fadePalettes,
                             SpriteCB_TradeCritterBall);
}

// Counts the ball's delay down; once it is over, opens the ball and starts
// the creature's sequence (showing it on release, un-pausing its affine
// animation on return). TRUE when it opened.
static bool8 OpenBallWhenDue(Sprite *ball, u8 affineAnim, s16 critterData1, bool8 release)
{
    if (ball->data[1] > 0)
    {
        ball->data[1]--;
        return FALSE;
    }
    StartSpriteAnim(ball, BALL_ANIM_OPEN);
    Sprite *critter = BallCritter(ball);
    if (critter != nullptr)
    {
        if (release)
            critter->invisible = FALSE;
        else
            critter->affineAnimPaused = FALSE;
        StartSpriteAffineAnim(critter, affineAnim);
        AnimateSprite(critter);
        critter->data[1] = critterData1;
    }
    return TRUE;
}

static void SpriteCB_CritterBallReleaseCritter(Sprite *sprite)
{
    if (!OpenBallWhenDue(sprite, BATTLER_AFFINE_EMERGE, 0x1000, TRUE))
        return;
    sprite->data[7] = 0;
    sprite->callback = SpriteCB_ReleasedCritterFlyOut;
}

static void SpriteCB_ReleasedCritterFlyOut(Sprite *sprite)
{
    Sprite *critter = BallCritter(sprite);
    if (critter == nullptr)
    {
        DestroySpriteAndFreeResources(sprite);
        return;
    }
    bool8 emerged = FALSE;
    if (sprite->animEnded)
        sprite->invisible = TRUE;
    if (CritterAffineDone(critter))
    {
        StartSpriteAffineAnim(critter, BATTLER_AFFINE_NORMAL);
        emerged = TRUE;
    }
    s32 progress = sprite->data[7];
    critter->x = (s16)(sprite->x + (sprite->data[5] - sprite->x) * progress / 128);
    critter->y = (s16)(sprite->y + (sprite->data[6] - sprite->y) * progress / 128);
    if (progress < 128)
    {
        s16 lift = (s16) - (gSineTable[progress] / 8);
        critter->x2 = lift;
        critter->y2 = lift;
        sprite->data[7] += 4;
        return;
    }
    critter->x = sprite->data[5];
    critter->y = sprite->data[6];
    critter->x2 = 0;
    critter->y2 = 0;
    if (sprite->animEnded && emerged)
        DestroySpriteAndFreeResources(sprite);
}

static void SpriteCB_TradeCritterBall(Sprite *sprite)
{
    if (!OpenBallWhenDue(sprite, BATTLER_AFFINE_RETURN, 0, FALSE))
        return;
    sprite->data[5] = 0;
    sprite->callback = SpriteCB_TradeCritterBallSendOff;
}

static void SpriteCB_TradeCritterBallSendOff(Sprite *sprite)
{
    sprite->data[5]++;
    if (sprite->data[5] == 11)
        PlaySE(SE_BALL_TRADE);
    Sprite *critter = BallCritter(sprite);
    if (critter == nullptr || CritterAffineDone(critter))
    {
        StartSpriteAnim(sprite, BALL_ANIM_CLOSE);
        if (critter != nullptr)
            critter->invisible = TRUE;
        sprite->data[5] = 0;
        sprite->callback = SpriteCB_TradeCritterBallEnd;
        return;
    }
    critter->data[1] += 96;
    critter->y2 = (s16) - (critter->data[1] >> 8);
}

static void SpriteCB_TradeCritterBallEnd(Sprite *sprite)
{
    if (sprite->animEnded)
        sprite->callback = SpriteCallbackDummy;
}
