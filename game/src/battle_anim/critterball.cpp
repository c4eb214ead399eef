// The capture balls' sprite sheets, palettes and templates over the game
// data, their loading and freeing; a battler's send-out from its ball with
// its cry, the older throw at the opponent, the balls that release a
// creature or take it back outside battle, and the healthboxes' slide-in
// and hit shake.
#include "battle_anim/critterball.h"

#include <cstring>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "constants/battle.h"
#include "gfx/task.h"
#include "pc_addr.h"
#include "system/bios.h"
#include "system/main.h"
#include "system/sound_driver.h"
#include "system/util.h"
#include "system/decompress.h"
#include "system/sound.h"
#include "system/trig.h"

// Runs a ball as a chain of sprite callbacks: one callback carries out a phase, then installs the
// next, and the sprite's data slots change meaning between phases. In battle,
// DoCritterBallSendOutAnimation starts a task that makes the ball; after its flight or wait the
// ball reaches SpriteCB_ReleaseCritterFromBall, which starts the cry task, and ends in
// HandleBallAnimEnd. The older throw starts from the same task and ends either in that release or
// in a capture. A battler's ballAnimActive flag marks its running ball, and a finished send-out
// frees the shared graphics only when no flag is left. The balls used outside battle have their
// own shorter chains and never touch those flags.
PC_ASSET_DATA(u32, gBallGfx, CRITTERBALL_COUNT *BALL_GFX_WORDS);
PC_ASSET_DATA(u32, gBallPal, CRITTERBALL_COUNT *BALL_PAL_WORDS);
PC_ASSET_DATA(u32, gOpenCritterBallGfx, OPEN_BALL_GFX_WORDS);
PC_ASSET_DATA(OamData, sBallOamData, 1);
PC_ASSET_DATA(AnimCmd, sBallAnimCmds, BALL_ANIM_COUNT *BALL_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(AffineAnimCmd, sBallAffineAnimCmds, BALL_AFFINE_ANIM_COUNT *BALL_ANIM_CMD_CAPACITY);

// Sheet, palette and template of one kind share the tag BALL_TAG_BASE + k, so the index into these
// tables, the tag and the place in the packed data must stay in step. Kind 3, for example, starts
// 3 * BALL_GFX_WORDS words into gBallGfx.
#define BALL_SHEET(k)                                                        \
    {                                                                        \
        &gBallGfx[(k)*BALL_GFX_WORDS], BALL_SHEET_BYTES, BALL_TAG_BASE + (k) \
    }
#define BALL_PALETTE(k)                                    \
    {                                                      \
        &gBallPal[(k)*BALL_PAL_WORDS], BALL_TAG_BASE + (k) \
    }
// Sequences lie at a fixed stride, whatever their real length: sequence 2 starts at command 2 *
// BALL_ANIM_CMD_CAPACITY, and the capacity is handed on as the sequence's bound.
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

// The template's own callback is the older throw's. Code that wants another behaviour must replace
// the callback after CreateSprite, as the send-outs and CreateCritterBall do; the older throw
// relies on it being left alone.
#define BALL_TEMPLATE(k)                                                                                                 \
    {                                                                                                                    \
        BALL_TAG_BASE + (k), BALL_TAG_BASE + (k), &sBallOamData[0], sBallAnimSequences, nullptr, sAffineAnim_BallRotate, \
            SpriteCB_BallThrow                                                                                           \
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

// Loads one kind's sheet and palette unless the sheet's tag is already present, then lays the
// shared open-ball picture over the end of the sheet. A kind that is already loaded skips the
// loading but still gets the picture copied again.
void LoadBallGfx(u8 ballId)
{
    if (ballId >= CRITTERBALL_COUNT)
        return;
    if (GetSpriteTileStartByTag(gBallSpriteSheets[ballId].tag) == SPRITE_TAG_NONE)
    {
        LoadCompressedSpriteSheetUsingHeap(&gBallSpriteSheets[ballId]);
        LoadCompressedSpritePaletteUsingHeap(&gBallSpritePalettes[ballId]);
    }
    // These three kinds keep the tiles that came with their own sheet.
    if (ballId == BALL_DIVE || ballId == BALL_LUXURY || ballId == BALL_PREMIER)
        return;
    // The tag is looked up again because the load above may have failed; without a start tile
    // there is nowhere to copy to.
    u16 tileStart = GetSpriteTileStartByTag(gBallSpriteSheets[ballId].tag);
    if (tileStart == SPRITE_TAG_NONE)
        return;
    // The picture may only cover the rest of this sheet, never the tiles of
    // the sprites after it.
    u8 picture[BALL_SHEET_BYTES - BALL_OPEN_TILE * SPRITE_TILE_BYTES];
    u32 written = PcLZ77UnComp(gOpenCritterBallGfx, sizeof(gOpenCritterBallGfx), picture, sizeof(picture));
    // Turns a tile number into a byte offset: the open picture begins BALL_OPEN_TILE tiles after
    // the sheet's first tile.
    u32 offset = (u32)(tileStart + BALL_OPEN_TILE) * SPRITE_TILE_BYTES;
    if (offset + written <= SPRITE_TILES_SIZE)
        memcpy(SPRITE_TILES + offset, picture, written);
}

// Frees by tag, so it takes the graphics from every sprite of this kind, not from one ball.
// FreeBallGfxUnlessSendOutRuns calls it only after checking that no send-out is still running.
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
    // The cast turns a negative slot into 0x8000 or more, which then fails the range check along
    // with the other ids that are too large. Whether the sprite is in use is not tested here.
    u16 id = (u16)ball->data[0];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// Shared set-up of the release and return balls, which differ only in the callback. It returns
// MAX_SPRITES when no sprite could be made, and then nothing has been written to any sprite.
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
    // A data slot holds 16 bits, so the palette mask is split: 0x00012345 is kept as 0x2345 here
    // and 0x0001 in the next slot, and OpenBallWhenDue joins them again.
    ball->data[3] = (s16)(fadePalettes & 0xFFFF);
    ball->data[4] = (s16)(fadePalettes >> 16);
    // Notes the creature's place before the release caller moves it onto the ball; the fly-out
    // uses this pair as its destination.
    if (const Sprite *critter = BallCritter(ball))
    {
        ball->data[5] = critter->x;
        ball->data[6] = critter->y;
    }
    ball->oam.priority = oamPriority & 3;
    ball->callback = callback;
    return spriteId;
}

// A table whose first sequence starts with its end never begins.
static bool8 RunsNoAffineAnim(const Sprite *critter)
{
    if (!(critter->oam.affineMode & OAM_AFFINE_NORMAL))
        return TRUE;
    const AffineAnimSeq *first = critter->affineAnims.At(0);
    const AffineAnimCmd *cmd = first != nullptr ? first->At(0) : nullptr;
    return cmd == nullptr || cmd->type == AFFINE_ANIM_CMD_END;
}

// The callbacks that wait for a creature to grow or shrink ask here and not at the ended flag
// alone, so that a creature without a running affine animation does not hold them up.
bool8 IsCritterAffineAnimDone(const Sprite *critter)
{
    return critter->affineAnimEnded || RunsNoAffineAnim(critter);
}

// Goes back to the normal sequence and, for a table that runs nothing, sets the ended flag by
// hand, since no animation will do so.
void StartCritterNormalAffineAnim(Sprite *critter)
{
    StartSpriteAffineAnim(critter, BATTLER_AFFINE_NORMAL);
    if (RunsNoAffineAnim(critter))
        critter->affineAnimEnded = TRUE;
}

// The creature is hidden and put at the ball's place only after the ball exists. If no ball could
// be made, it stays visible where it was, as no callback would bring it back.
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

// Hands the ball's sprite id to the caller, or MAX_SPRITES on failure. Unlike the release ball,
// this one does not destroy itself: its last callback leaves it closed and idle.
u8 CreateTradeCritterBallSprite(u8 critterSpriteId, u8 critterPalNum, u8 x, u8 y, u8 oamPriority, u8 subpriority,
                                u8 delay, u32 fadePalettes)
{
    return CreateCritterBall(critterSpriteId, critterPalNum, x, y, oamPriority, subpriority, delay, fadePalettes,
                             SpriteCB_TradeCritterBall);
}

// Counts the ball's delay down; once it is over, opens the ball with its
// burst and the creature's fade from the ball's tint, and starts the
// creature's sequence (showing it on release, un-pausing its affine
// animation on return). TRUE when it opened.
static bool8 OpenBallWhenDue(Sprite *ball, u8 affineAnim, s16 critterData1, bool8 release)
{
    // A delay of 3 returns FALSE three times and opens on the fourth call; a delay of 0 opens on
    // the first.
    if (ball->data[1] > 0)
    {
        ball->data[1]--;
        return FALSE;
    }
    StartSpriteAnim(ball, BALL_ANIM_OPEN);
    // Puts the burst one step in front of the ball. At 0 it stays 0, because 0 - 1 would wrap to
    // 255 in a u8 and send it to the back.
    u8 subpriority = ball->subpriority == 0 ? 0 : (u8)(ball->subpriority - 1);
    AnimateBallOpenParticles((u8)ball->x, (u8)(ball->y - 5), ball->oam.priority, subpriority, BALL_CRITTER);
    // Both halves pass through u16 first; a low half with its top bit set would otherwise be
    // sign-extended and fill the high half with ones.
    u32 fadePalettes = (u16)ball->data[3] | ((u32)(u16)ball->data[4] << 16);
    // The delay slot now holds what the fade launch returned, so this must not run again for the
    // same ball. Both callers change the callback as soon as they get TRUE.
    ball->data[1] = LaunchBallFadeCritterTask(TRUE, (u8)ball->data[2], fadePalettes, BALL_CRITTER);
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

// Moves the creature in a line from the ball to its saved place while it grows. The ball goes only
// when the flight is over, its own opening animation has ended and the creature is fully grown;
// until then the last part runs again each frame.
static void SpriteCB_ReleasedCritterFlyOut(Sprite *sprite)
{
    Sprite *critter = BallCritter(sprite);
    if (critter == nullptr)
    {
        DestroySpriteAndFreeResources(sprite);
        return;
    }
    bool8 emerged = FALSE;
    // The ball disappears as soon as it has opened, but its sprite lives on because it drives the
    // creature's flight.
    if (sprite->animEnded)
        sprite->invisible = TRUE;
    if (IsCritterAffineAnimDone(critter))
    {
        StartCritterNormalAffineAnim(critter);
        emerged = TRUE;
    }
    // Progress rises by 4 a frame, so 32 frames move the creature and the next one settles it.
    // With the ball at x 100, the saved place at 164 and progress 32, x is 100 + 64 * 32 / 128 =
    // 116. Multiplying before dividing keeps the fraction until the end.
    s32 progress = sprite->data[7];
    critter->x = (s16)(sprite->x + (sprite->data[5] - sprite->x) * progress / 128);
    critter->y = (s16)(sprite->y + (sprite->data[6] - sprite->y) * progress / 128);
    if (progress < 128)
    {
        // The sine bends the straight path by moving both axes by the same amount. The offsets are
        // cleared at the end, so the creature rests exactly on its saved place.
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
    // The creature's saved place is not needed on the way back into the ball, so its slot becomes
    // the frame counter.
    sprite->data[5] = 0;
    sprite->callback = SpriteCB_TradeCritterBallSendOff;
}

// Pulls the creature upwards while its affine animation shrinks it, then closes the ball and hides
// it. A ball that carries no creature closes at once.
static void SpriteCB_TradeCritterBallSendOff(Sprite *sprite)
{
    sprite->data[5]++;
    if (sprite->data[5] == 11)
        PlaySE(SE_BALL_TRADE);
    Sprite *critter = BallCritter(sprite);
    if (critter == nullptr || IsCritterAffineAnimDone(critter))
    {
        StartSpriteAnim(sprite, BALL_ANIM_CLOSE);
        if (critter != nullptr)
            critter->invisible = TRUE;
        sprite->data[5] = 0;
        sprite->callback = SpriteCB_TradeCritterBallEnd;
        return;
    }
    // The creature's data[1] counts height in 1/256 pixel. At 96 a frame it reaches 768 after 8
    // frames, which is 3 pixels up.
    critter->data[1] += 96;
    critter->y2 = (s16) - (critter->data[1] >> 8);
}

static void SpriteCB_TradeCritterBallEnd(Sprite *sprite)
{
    if (sprite->animEnded)
        sprite->callback = SpriteCallbackDummy;
}

// --- Send-out from the ball ---
// Task data: 0 the first frame's wait, 1 the pan, 2 the kind of throw, 3
// the battler, 4 the target of an older throw.
// Ball data: 0 frames or the arc's duration, 1-7 the arc, 6 the battler
// once the arc is over, 7 the kind of throw while the ball waits;
// oam.affineParam keeps the battler in its low byte while the arc runs and
// counts the slow frames at the top of the player's throw in its high byte.

#define THROW_KIND_PLAYER 0xFF
// Any value other than these two is an older throw, and the number itself then gives the outcome:
// 0 breaks out at once after the fall, 1 or 2 after that many shakes.
#define THROW_KIND_OPPONENT 0xFE
#define SE_BALL_THROW 54
#define SE_BALL_SHAKE 23
#define SE_CAUGHT 319
#define RELEASE_PAN 25

static void Task_DoCritterBallSendOutAnim(u8 taskId);
static void SpriteCB_PlayerCritterSendOut_1(Sprite *sprite);
static void SpriteCB_PlayerCritterSendOut_2(Sprite *sprite);
static void SpriteCB_OpponentCritterSendOut(Sprite *sprite);
static void SpriteCB_ReleaseCritter2FromBall(Sprite *sprite);
static void SpriteCB_ReleaseCritterFromBall(Sprite *sprite);
static void Task_PlayCryWhenReleasedFromBall(u8 taskId);
static void HandleBallAnimEnd(Sprite *sprite);

// Null when the battle's sprite data is not there or the battler is out of range; the callers then
// treat the flag as clear or skip the write.
static BattleHealthboxInfo *BoxInfo(u8 battler)
{
    if (gBattleSpritesDataPtr == nullptr || gBattleSpritesDataPtr->healthBoxesData == nullptr ||
        battler >= MAX_BATTLERS_COUNT)
        return nullptr;
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

static bool8 IntroAnimActive(void)
{
    return gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->animationData != nullptr &&
           gBattleSpritesDataPtr->animationData->introAnimActive;
}

// The battler's creature sprite; null when it has none.
static Sprite *BattlerCritter(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT)
        return nullptr;
    u8 id = gBattlerSpriteIds[battler];
    // The in-use test keeps an id left over from a destroyed sprite from being taken for the
    // creature.
    return id < MAX_SPRITES && gSprites[id].inUse ? &gSprites[id] : nullptr;
}

static void SetBallAnimActive(u8 battler, bool8 active)
{
    if (BattleHealthboxInfo *box = BoxInfo(battler))
        box->ballAnimActive = active;
}

// Ball graphics of all kinds go once no send-out runs.
static void FreeBallGfxUnlessSendOutRuns(void)
{
    // A battler must clear its own flag before calling this, or that flag alone keeps the graphics
    // loaded. In a double send-out the first ball to finish frees nothing, because the second
    // still draws from the shared tiles.
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        const BattleHealthboxInfo *box = BoxInfo(b);
        if (box != nullptr && box->ballAnimActive)
            return;
    }
    for (u8 k = 0; k < CRITTERBALL_COUNT; k++)
        FreeBallGfx(k);
}

// A send-out whose ball cannot be made ends at once with the creature shown.
static void EndSendOutAtOnce(u8 battler)
{
    // Clears the same flags as the normal end in HandleBallAnimEnd, so that code waiting for the
    // send-out goes on even though no ball appeared.
    gDoingBattleAnim = FALSE;
    SetBallAnimActive(battler, FALSE);
    if (Sprite *critter = BattlerCritter(battler))
    {
        critter->invisible = FALSE;
        critter->affineAnimEnded = TRUE;
    }
    FreeBallGfxUnlessSendOutRuns();
}

// Starts the send-out for gActiveBattler and returns at once, with 0 in every case, so the result
// says nothing about success. The end shows when the battler's ballAnimActive flag is cleared.
u8 DoCritterBallSendOutAnimation(s16 pan, u8 kindOfThrow)
{
    u8 battler = gActiveBattler;
    if (battler >= MAX_BATTLERS_COUNT)
        return 0;
    gDoingBattleAnim = TRUE;
    SetBallAnimActive(battler, TRUE);
    u8 taskId = CreateTask(Task_DoCritterBallSendOutAnim, 5);
    if (taskId == TASK_NONE)
    {
        EndSendOutAtOnce(battler);
        return 0;
    }
    gTasks[taskId].data[1] = pan;
    gTasks[taskId].data[2] = kindOfThrow;
    // The battler is kept in the task because the ball is made on a later frame, when
    // gActiveBattler may name someone else.
    gTasks[taskId].data[3] = battler;
    return 0;
}

static void Task_DoCritterBallSendOutAnim(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        task->data[0] = 1;
        return;
    }
    u8 battler = (u8)task->data[3];
    u8 kindOfThrow = (u8)task->data[2];
    u8 kind = ItemIdToBallId(GetBattlerCritterBallItemId(battler));
    LoadBallGfx(kind);
    // This start position holds only for the older throw; both send-out kinds overwrite it below.
    u8 spriteId = CreateSprite(&gBallSpriteTemplates[kind], 32, 80, 29);
    if (spriteId == MAX_SPRITES)
    {
        DestroyTask(taskId);
        EndSendOutAtOnce(battler);
        return;
    }
    Sprite *ball = &gSprites[spriteId];
    ball->data[7] = kindOfThrow;
    switch (kindOfThrow)
    {
    case THROW_KIND_PLAYER:
        gBattlerTarget = battler;
        if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
        {
            ball->x = 32;
            ball->y = 64;
        }
        else
        {
            ball->x = 48;
            ball->y = 70;
        }
        ball->callback = SpriteCB_PlayerCritterSendOut_1;
        ball->data[6] = battler;
        DestroyTask(taskId);
        break;
    case THROW_KIND_OPPONENT:
        // The opponent's ball does not fly: it appears 24 pixels below the battler's coordinate,
        // waits there and opens.
        ball->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
        ball->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + 24);
        gBattlerTarget = battler;
        ball->data[0] = 0;
        ball->callback = SpriteCB_OpponentCritterSendOut;
        ball->data[6] = battler;
        DestroyTask(taskId);
        break;
    default:
    {
        u8 target = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
        gBattlerTarget = target;
        // The ball's end clears the flag of the battler it flies at, so that
        // battler's flag stands for the throw.
        SetBallAnimActive(battler, FALSE);
        SetBallAnimActive(target, TRUE);
        ball->data[6] = target;
        // Arc input: 34 frames, the destination in slots 2 and 4, and a height of -40. The start
        // is the ball's current position.
        ball->data[0] = 34;
        ball->data[2] = GetBattlerSpriteCoord(target, BATTLER_COORD_X);
        ball->data[4] = (s16)(GetBattlerSpriteCoord(target, BATTLER_COORD_Y) - 16);
        ball->data[5] = -40;
        InitAnimArcTranslation(ball);
        // The arc takes over the ball's data slots, so the target and the outcome stay in the
        // task. The idle task lives on as their holder, and the ball finds it through affineParam
        // and destroys it on arrival.
        ball->oam.affineParam = taskId;
        task->data[4] = target;
        task->func = TaskDummy;
        PlaySE(SE_BALL_THROW);
        break;
    }
    }
}

// Sets up the player's arc in a single frame. The battler is read first and moved to the low byte
// of affineParam, because the arc's own values then occupy slot 6.
static void SpriteCB_PlayerCritterSendOut_1(Sprite *sprite)
{
    u8 battler = (u8)sprite->data[6];
    sprite->data[0] = 25;
    sprite->data[2] = GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET) + 24);
    sprite->data[5] = -30;
    sprite->oam.affineParam = battler;
    InitAnimArcTranslation(sprite);
    sprite->callback = SpriteCB_PlayerCritterSendOut_2;
}

// The arc kernel's per-frame steps keep their direction in bit 0.
static s16 ScaleArcStep(s16 step, bool8 slower)
{
    // The lowest bit is a direction and not part of the size, so it is put back after scaling. A
    // step of 202 divided by 3 gives 67, whose odd bit would turn the ball round; the mask makes
    // it 66. Rounding means that slowing down and speeding up again need not give back the exact
    // first value.
    u16 magnitude = (u16)step;
    u16 scaled = slower ? (u16)(magnitude / 3) : (u16)(magnitude * 3);
    return (s16)((scaled & ~1u) | (magnitude & 1u));
}

static u8 ArcAngle(const Sprite *sprite)
{
    // The high byte of the arc's phase: 0x2300 gives 35, where the slow part begins, and 0x5000
    // gives 80, where it ends.
    return (u8)((u16)sprite->data[7] >> 8);
}

static bool8 IsSecondOfDoubleIntro(u8 battler, u8 position)
{
    return IsDoubleBattle() && IntroAnimActive() && battler == GetBattlerAtPosition(position);
}

// Runs the arc at full speed through the shared kernel, except near the top, where it does the
// kernel's work itself at a third of the speed. On arrival it picks the release callback.
static void SpriteCB_PlayerCritterSendOut_2(Sprite *sprite)
{
    u8 h = ArcAngle(sprite);
    if (h >= 35 && h < 80)
    {
        // The top of the arc runs at a third of the speed.
        if ((sprite->oam.affineParam & 0xFF00) == 0)
        {
            sprite->data[1] = ScaleArcStep(sprite->data[1], TRUE);
            sprite->data[2] = ScaleArcStep(sprite->data[2], TRUE);
            StartSpriteAffineAnim(sprite, BALL_AFFINE_ANIM_4);
        }
        s16 duration = sprite->data[0];
        AnimTranslateLinear(sprite);
        // The phase must slow by the same factor as the linear steps, or the arc's height would
        // run ahead of its path.
        sprite->data[7] += sprite->data[6] / 3;
        sprite->y2 += Sin(ArcAngle(sprite), sprite->data[5]);
        sprite->oam.affineParam += 0x100;
        // Puts the remaining duration back on two slow frames out of three, so that three slow
        // frames use up one frame of the arc.
        if ((sprite->oam.affineParam >> 8) % 3 != 0)
            sprite->data[0] = duration;
        // Tested with the phase just advanced, so the steps return to full size on the very frame
        // that leaves the slow part; the next call goes to the kernel.
        if (ArcAngle(sprite) >= 80)
        {
            sprite->data[1] = ScaleArcStep(sprite->data[1], FALSE);
            sprite->data[2] = ScaleArcStep(sprite->data[2], FALSE);
        }
        return;
    }
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    // Folds the arc's offset into the position, so that the ball stays put when the offset is
    // cleared.
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
    u8 battler = (u8)(sprite->oam.affineParam & 0xFF);
    // The arc is over and slot 6 is free again; the release callbacks expect the battler there.
    sprite->data[6] = battler;
    sprite->data[0] = 0;
    sprite->callback = IsSecondOfDoubleIntro(battler, B_POSITION_PLAYER_RIGHT) ? SpriteCB_ReleaseCritter2FromBall
                                                                               : SpriteCB_ReleaseCritterFromBall;
    StartSpriteAffineAnim(sprite, 0);
}

// Waits 15 calls and goes on with the 16th. The right-hand battler of a double intro takes the
// longer way through the extra wait.
static void SpriteCB_OpponentCritterSendOut(Sprite *sprite)
{
    if (++sprite->data[0] < 16)
        return;
    sprite->data[0] = 0;
    sprite->callback = IsSecondOfDoubleIntro((u8)sprite->data[6], B_POSITION_OPPONENT_RIGHT)
                           ? SpriteCB_ReleaseCritter2FromBall
                           : SpriteCB_ReleaseCritterFromBall;
}

static void SpriteCB_ReleaseCritter2FromBall(Sprite *sprite)
{
    // Counts from 0 to 24, which holds the second ball for 25 calls; the next call hands over. The
    // two creatures of one side thus come out one after the other.
    if (sprite->data[0] <= 24)
    {
        sprite->data[0]++;
        return;
    }
    sprite->data[0] = 0;
    sprite->callback = SpriteCB_ReleaseCritterFromBall;
}

// Cry task data: 0 species, 1 pan, 2 which cry (0 single, 1 and 2 the first
// and second of a double send-out), 3-4 the high and low halves of the
// creature record's address, 8 the start delay, 10 a countdown, 15 state.
#define tCrySpecies data[0]
#define tCryPan data[1]
#define tCryWhich data[2]
#define tCryRecordHi data[3]
#define tCryRecordLo data[4]
#define tCryDelay data[8]
#define tCryCountdown data[10]
#define tCryState data[15]

// The single opening step shared by both send-outs and by an older throw that fails. It expects
// the battler in slot 6, runs for one frame and leaves the rest to HandleBallAnimEnd.
static void SpriteCB_ReleaseCritterFromBall(Sprite *sprite)
{
    u8 battler = (u8)sprite->data[6];
    StartSpriteAnim(sprite, BALL_ANIM_OPEN);
    u8 kind = ItemIdToBallId(GetBattlerCritterBallItemId(battler));
    AnimateBallOpenParticles((u8)sprite->x, (u8)(sprite->y - 5), 1, 28, kind);
    sprite->data[0] = LaunchBallFadeCritterTask(TRUE, battler, 14, kind);
    sprite->callback = HandleBallAnimEnd;
    if (gMain.inBattle)
    {
        s8 pan = GetBattlerSide(battler) == B_SIDE_PLAYER ? -RELEASE_PAN : RELEASE_PAN;
        bool8 doubleIntro = IsDoubleBattle() && IntroAnimActive();
        bool8 leads = battler == GetBattlerAtPosition(B_POSITION_PLAYER_LEFT) ||
                      battler == GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
        // Only the left-hand battlers touch the music, and only in a double intro: a multi battle
        // stops it, other double battles turn it down so that the cries stand out.
        if (leads && doubleIntro)
        {
            if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
            {
                if (IsBGMPlaying())
                    sq4MPlayStop(&gMPlayInfo_BGM);
            }
            else
            {
                sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 128);
            }
        }
        u8 whichCry = 0;
        if (doubleIntro)
            whichCry = leads ? 1 : 2;
        Critter *critter = GetBattlerPartyCritter(battler);
        u16 species = critter != nullptr ? (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) : 0;
        // No record or species 0 means no cry, but the creature still comes out; the same holds
        // when no task is free.
        u8 cryTask = species != 0 ? CreateTask(Task_PlayCryWhenReleasedFromBall, 3) : TASK_NONE;
        if (cryTask != TASK_NONE)
        {
            Task *task = &gTasks[cryTask];
            PcAddr record = PcAddrOf(critter);
            task->tCrySpecies = (s16)species;
            task->tCryPan = pan;
            task->tCryWhich = whichCry;
            // A task slot holds 16 bits, so the record's 32-bit address is stored in halves. The
            // record has to stay in place until the cry starts, a few frames or more from now.
            task->tCryRecordHi = (s16)(record >> 16);
            task->tCryRecordLo = (s16)(record & 0xFFFF);
            task->tCryState = 0;
        }
    }
    if (Sprite *critter = BattlerCritter(battler))
    {
        StartSpriteAffineAnim(critter, BATTLER_AFFINE_EMERGE);
        AnimateSprite(critter);
        // Start height for HandleBallAnimEnd in 1/256 pixel: 0x1000 is 16 pixels below the resting
        // place.
        critter->data[1] = 0x1000;
    }
}

// The cry is the weak one for a creature that is not in good health; the
// record is read back through its address, checked to hold one record.
static u8 CryMode(const Task *task, u8 normal, u8 weak)
{
    // The casts matter: a low half such as 0xABCD is negative as s16 and would overwrite the high
    // half with ones when widened.
    PcAddr record = ((u32)(u16)task->tCryRecordHi << 16) | (u16)task->tCryRecordLo;
    Critter *critter = (Critter *)PcWritableAt(record, sizeof(Critter));
    if (critter == nullptr)
        return normal;
    return ShouldPlayNormalCritterCry(critter) == TRUE ? normal : weak;
}

// Plays one cry and ends itself. State 0 waits, then goes to state 1 for a single cry, 2 for the
// first of a pair or 3 for the second. Its delay count relies on a new task starting with zeroed
// data, as the creator does not set that slot.
static void Task_PlayCryWhenReleasedFromBall(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u16 species = (u16)task->tCrySpecies;
    s8 pan = (s8)task->tCryPan;
    switch (task->tCryState)
    {
    default:
        // Three calls count up and the fourth chooses the state, which is the kind of cry plus
        // one. An unknown kind falls back to the single cry.
        if (task->tCryDelay > 2)
            task->tCryState = (s16)((task->tCryWhich > 2 ? 0 : task->tCryWhich) + 1);
        else
            task->tCryDelay++;
        break;
    case 1:
        PlayCry_ByMode(species, pan, CryMode(task, 0, 11));
        DestroyTask(taskId);
        break;
    case 2:
        StopCryAndClearCrySongs();
        task->tCryCountdown = 3;
        task->tCryState = 20;
        break;
    case 3:
        // The second cry looks for the first one seven calls from now, while a first cry sounds
        // four calls after its own state 2. Even if both tasks reach these states together, the
        // first is already playing when state 31 tests for it.
        task->tCryCountdown = 6;
        task->tCryState = 30;
        break;
    case 20:
        if (task->tCryCountdown > 0)
        {
            task->tCryCountdown--;
            break;
        }
        PlayCry_ReleaseDouble(species, pan, CryMode(task, 1, 12));
        DestroyTask(taskId);
        break;
    case 30:
        if (task->tCryCountdown > 0)
        {
            task->tCryCountdown--;
            break;
        }
        task->tCryState = 31;
        [[fallthrough]];
    case 31:
        // Holds the second cry until the first has finished, however long that takes.
        if (IsCryPlayingOrClearCrySongs())
            break;
        StopCryAndClearCrySongs();
        task->tCryCountdown = 3;
        task->tCryState = 32;
        break;
    case 32:
        if (task->tCryCountdown > 0)
        {
            task->tCryCountdown--;
            break;
        }
        PlayCry_ReleaseDouble(species, pan, CryMode(task, 0, 11));
        DestroyTask(taskId);
        break;
    }
}

#undef tCrySpecies
#undef tCryPan
#undef tCryWhich
#undef tCryRecordHi
#undef tCryRecordLo
#undef tCryDelay
#undef tCryCountdown
#undef tCryState

// Raises the creature while it grows, then waits for the ball's own animation before clearing up.
// A missing creature does not block the end.
static void HandleBallAnimEnd(Sprite *sprite)
{
    u8 battler = (u8)sprite->data[6];
    Sprite *critter = BattlerCritter(battler);
    if (critter != nullptr)
        critter->invisible = FALSE;
    if (sprite->animEnded)
        sprite->invisible = TRUE;
    if (critter != nullptr && !IsCritterAffineAnimDone(critter))
    {
        // Starting from 4096, the first frame leaves 3808, which is 14 pixels below the resting
        // place; after 14 frames 64 is left, which is 0 pixels.
        critter->data[1] -= 288;
        critter->y2 = (s16)(critter->data[1] >> 8);
        return;
    }
    if (critter != nullptr)
        StartCritterNormalAffineAnim(critter);
    if (!sprite->animEnded)
        return;
    if (critter != nullptr)
        critter->y2 = 0;
    gDoingBattleAnim = FALSE;
    // The flag has to be cleared before the graphics check at the end, and the matrix given back
    // while the sprite still holds it. The plain DestroySprite leaves the tiles and palette alone,
    // since another battler's ball may be using them.
    SetBallAnimActive(battler, FALSE);
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
    FreeBallGfxUnlessSendOutRuns();
}

// --- The older throw at the opponent ---
// Ball data as the send-out's; from the opening on 0 the fade task, 3-5 the
// bounce and shake state as the throw's, 6 the target, 7 the outcome.

static void SpriteCB_BallThrow_ReachCritter(Sprite *sprite);
static void SpriteCB_BallThrow_StartShrinkCritter(Sprite *sprite);
static void SpriteCB_BallThrow_ShrinkCritter(Sprite *sprite);
static void SpriteCB_BallThrow_Close(Sprite *sprite);
static void SpriteCB_BallThrow_FallToGround(Sprite *sprite);
static void SpriteCB_BallThrow_StartShakes(Sprite *sprite);
static void SpriteCB_BallThrow_Shake(Sprite *sprite);
static void SpriteCB_BallThrow_StartCaptureCritter(Sprite *sprite);
static void SpriteCB_BallThrow_CaptureCritter(Sprite *sprite);

void SpriteCB_BallThrow(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    // The task that threw the ball keeps the target and the outcome; a ball
    // without one throws at position 1 and breaks out.
    u8 taskId = (u8)sprite->oam.affineParam;
    u8 target = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    s16 outcome = 0;
    // The slot number alone is not enough, as another task could sit there by now; the idle
    // function marks the one left by the throw. Target and outcome are read before the task is
    // destroyed.
    if (taskId < NUM_TASKS && gTasks[taskId].isActive && gTasks[taskId].func == TaskDummy)
    {
        target = (u8)(gTasks[taskId].data[4] % MAX_BATTLERS_COUNT);
        outcome = (u8)gTasks[taskId].data[2];
        DestroyTask(taskId);
    }
    StartSpriteAnim(sprite, BALL_ANIM_OPEN);
    sprite->affineAnimPaused = TRUE;
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
    sprite->data[5] = 0;
    u8 kind = ItemIdToBallId(GetBattlerCritterBallItemId(target));
    AnimateBallOpenParticles((u8)sprite->x, (u8)(sprite->y - 5), 1, 28, kind);
    sprite->data[0] = LaunchBallFadeCritterTask(FALSE, target, 14, kind);
    // The arc is finished with slots 6 and 7, so they now carry the target and the outcome through
    // the remaining callbacks.
    sprite->data[6] = target;
    sprite->data[7] = outcome;
    sprite->callback = SpriteCB_BallThrow_ReachCritter;
}

static void SpriteCB_BallThrow_ReachCritter(Sprite *sprite)
{
    sprite->callback = SpriteCB_BallThrow_StartShrinkCritter;
}

static void SpriteCB_BallThrow_StartShrinkCritter(Sprite *sprite)
{
    // Gives the open ball ten frames before the creature starts to shrink.
    if (++sprite->data[5] < 10)
        return;
    sprite->data[5] = 0;
    if (Sprite *critter = BattlerCritter((u8)sprite->data[6]))
    {
        StartSpriteAffineAnim(critter, BATTLER_AFFINE_RETURN);
        AnimateSprite(critter);
        critter->data[1] = 0;
    }
    sprite->callback = SpriteCB_BallThrow_ShrinkCritter;
}

static void SpriteCB_BallThrow_ShrinkCritter(Sprite *sprite)
{
    if (++sprite->data[5] == 11)
        PlaySE(SE_BALL_TRADE);
    Sprite *critter = BattlerCritter((u8)sprite->data[6]);
    // A creature that is gone counts as fully shrunk, so the throw still runs to its end.
    if (critter == nullptr || IsCritterAffineAnimDone(critter))
    {
        StartSpriteAnim(sprite, BALL_ANIM_CLOSE);
        if (critter != nullptr)
            critter->invisible = TRUE;
        sprite->data[5] = 0;
        sprite->callback = SpriteCB_BallThrow_Close;
        return;
    }
    critter->data[1] += 96;
    critter->y2 = (s16) - (critter->data[1] >> 8);
}

static void SpriteCB_BallThrow_Close(Sprite *sprite)
{
    if (!sprite->animEnded)
        return;
    sprite->data[3] = 0;
    sprite->data[4] = 32;
    sprite->data[5] = 0;
    // Moves the base down to the ground and the offset up by the same 32 pixels, so nothing jumps:
    // y 50 becomes 82 with an offset of -32, still drawn at 50. The bounce can then work towards
    // an offset of 0.
    sprite->y += Cos(0, 32);
    sprite->y2 = (s16)-Cos(0, 32);
    sprite->callback = SpriteCB_BallThrow_FallToGround;
}

static void SpriteCB_BallThrow_FallToGround(Sprite *sprite)
{
    if (!BallBounceStep(sprite, 32))
        return;
    sprite->data[5] = 0;
    // Outcome 0 breaks out without a shake. It must be caught here, because the shake callback
    // compares the outcome only after counting a first shake.
    if (sprite->data[7] == 0)
    {
        sprite->callback = SpriteCB_ReleaseCritterFromBall;
        return;
    }
    sprite->data[4] = 1;
    sprite->callback = SpriteCB_BallThrow_StartShakes;
}

static void SpriteCB_BallThrow_StartShakes(Sprite *sprite)
{
    if (++sprite->data[3] < 31)
        return;
    sprite->affineAnimPaused = TRUE;
    // From here on the slot is split: the low byte is the step within a shake and the high byte
    // the number of shakes done, so both must start at 0.
    sprite->data[3] = 0;
    StartSpriteAffineAnim(sprite, BALL_ROTATE_RIGHT);
    PlaySE(SE_BALL_SHAKE);
    sprite->callback = SpriteCB_BallThrow_Shake;
}

static void SetOlderShakeStep(Sprite *sprite, u8 step)
{
    sprite->data[3] = (s16)((sprite->data[3] & 0xFF00) | step);
}

// One shake rolls the ball out (step 0), turns it (1), rolls it back (2) and counts it (3); step 4
// then pauses before the next. The callback leaves this loop only from step 3.
static void SpriteCB_BallThrow_Shake(Sprite *sprite)
{
    u8 step = (u8)(sprite->data[3] & 0xFF);
    switch (step)
    {
    case 0:
    case 2:
        sprite->x2 += sprite->data[4];
        sprite->data[5] += sprite->data[4];
        sprite->affineAnimPaused = FALSE;
        // With a step of 1 the fourth frame brings the sum to 4 and ends the roll. The way back
        // takes four frames too, so the ball returns to where it began.
        if (sprite->data[5] < -3 || sprite->data[5] > 3)
        {
            SetOlderShakeStep(sprite, (u8)(step + 1));
            sprite->data[5] = 0;
        }
        break;
    case 1:
        // The direction is turned once per shake and not restored, so the next shake starts
        // towards the other side.
        sprite->data[4] = (s16)-sprite->data[4];
        sprite->affineAnimPaused = FALSE;
        ChangeSpriteAffineAnim(sprite, sprite->data[4] < 0 ? BALL_ROTATE_LEFT : BALL_ROTATE_RIGHT);
        SetOlderShakeStep(sprite, 2);
        break;
    case 3:
    {
        sprite->data[3] += 0x100;
        u8 shakes = (u8)((u16)sprite->data[3] >> 8);
        // Success has to be tested first, since the branch below also catches a third shake and
        // would release the creature. An outcome of 2 comes here twice and breaks out on the
        // second.
        if (shakes == 3 && sprite->data[7] == BALL_3_SHAKES_SUCCESS)
        {
            sprite->affineAnimPaused = TRUE;
            sprite->callback = SpriteCB_BallThrow_StartCaptureCritter;
        }
        else if (shakes == sprite->data[7] || shakes >= 3)
        {
            // No outcome shakes more than three times.
            sprite->callback = SpriteCB_ReleaseCritterFromBall;
        }
        else
        {
            sprite->affineAnimPaused = TRUE;
            SetOlderShakeStep(sprite, 4);
        }
        break;
    }
    default:
        if (++sprite->data[5] < 31)
            break;
        sprite->data[5] = 0;
        SetOlderShakeStep(sprite, 0);
        StartSpriteAffineAnim(sprite, BALL_AFFINE_ANIM_3);
        StartSpriteAffineAnim(sprite, sprite->data[4] < 0 ? BALL_ROTATE_LEFT : BALL_ROTATE_RIGHT);
        PlaySE(SE_BALL_SHAKE);
        break;
    }
}

static void SpriteCB_BallThrow_StartCaptureCritter(Sprite *sprite)
{
    sprite->animPaused = TRUE;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->data[5] = 0;
    sprite->callback = SpriteCB_BallThrow_CaptureCritter;
}

// Counts frames from the last shake. At 95 the music stops, the caught sound plays and
// gDoingBattleAnim is cleared; the ball stays until 315. The battler's ballAnimActive flag is
// cleared only then, so the two flags end 220 frames apart.
static void SpriteCB_BallThrow_CaptureCritter(Sprite *sprite)
{
    sprite->data[4]++;
    if (sprite->data[4] == 95)
    {
        gDoingBattleAnim = FALSE;
        sq4MPlayAllStop();
        PlaySE(SE_CAUGHT);
        return;
    }
    if (sprite->data[4] != 315)
        return;
    u8 target = (u8)sprite->data[6];
    if (Sprite *critter = BattlerCritter(target))
    {
        FreeSpriteOamMatrix(critter);
        DestroySprite(critter);
    }
    DestroySpriteAndFreeResources(sprite);
    if (gMain.inBattle)
        SetBallAnimActive(target, FALSE);
}

// --- Healthbox slide-in and hit shake ---

static void SpriteCB_HealthboxSlideInDelayed(Sprite *sprite);
static void SpriteCB_HealthboxSlideIn(Sprite *sprite);
static void SpriteCB_HitAnimHealthoxEffect(Sprite *sprite);

void StartHealthboxSlideIn(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gHealthboxSpriteIds[battler] >= MAX_SPRITES)
        return;
    Sprite *box = &gSprites[gHealthboxSpriteIds[battler]];
    box->data[0] = 5;
    box->data[1] = 0;
    // The box starts 115 pixels away and moves 5 a frame, arriving after 23 frames. The distance
    // must be a multiple of the step, because the slide stops only when the offset is exactly 0.
    box->x2 = 115;
    box->y2 = 0;
    box->callback = SpriteCB_HealthboxSlideIn;
    if (GetBattlerSide(battler) != B_SIDE_PLAYER)
    {
        box->data[0] = -5;
        box->x2 = -115;
    }
    // The health bar follows the box in the same frame.
    u16 bar = (u16)box->data[5];
    // Runs the bar's own callback once now, after the box has its start offset, so the bar is not
    // drawn for a frame at the old place.
    if (bar < MAX_SPRITES && gSprites[bar].inUse && gSprites[bar].callback != nullptr)
        gSprites[bar].callback(&gSprites[bar]);
    // Set after the common part, so the player's second box is already out at its start offset
    // while it waits its turn.
    if (GetBattlerPosition(battler) == B_POSITION_PLAYER_RIGHT)
        box->callback = SpriteCB_HealthboxSlideInDelayed;
}

static void SpriteCB_HealthboxSlideInDelayed(Sprite *sprite)
{
    if (sprite->data[1] != 19)
    {
        sprite->data[1]++;
        return;
    }
    // The slide reads this slot as its vertical step, so the counter must go back to 0 or the box
    // would drift upwards.
    sprite->data[1] = 0;
    sprite->callback = SpriteCB_HealthboxSlideIn;
}

static void SpriteCB_HealthboxSlideIn(Sprite *sprite)
{
    sprite->x2 -= sprite->data[0];
    sprite->y2 -= sprite->data[1];
    if (sprite->x2 == 0 && sprite->y2 == 0)
        sprite->callback = SpriteCallbackDummy;
}

// An invisible helper sprite does the shaking, which leaves the box's own callback and data
// untouched. If no sprite is free, the shake is simply left out.
void DoHitAnimHealthboxEffect(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gHealthboxSpriteIds[battler] >= MAX_SPRITES)
        return;
    u8 spriteId = CreateInvisibleSpriteWithCallback(SpriteCB_HitAnimHealthoxEffect);
    if (spriteId == MAX_SPRITES)
        return;
    gSprites[spriteId].data[0] = 1;
    gSprites[spriteId].data[1] = gHealthboxSpriteIds[battler];
}

static void SpriteCB_HitAnimHealthoxEffect(Sprite *sprite)
{
    Sprite *box = &gSprites[(u8)sprite->data[1] % MAX_SPRITES];
    // Moves the box one pixel down and up in turn. The 21st call puts both offsets back to 0, so
    // the box never stays shifted, and removes the helper.
    box->y2 = sprite->data[0];
    sprite->data[0] = (s16)-sprite->data[0];
    if (++sprite->data[2] < 21)
        return;
    box->x2 = 0;
    box->y2 = 0;
    DestroySprite(sprite);
}
