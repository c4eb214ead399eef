// The link minigames' shared 3-2-1 START countdown: one task that loads the
// sheet and palette under the caller's tags, steps the digit sprite through
// its squash and leap for each digit, then drops and bounces the two START
// halves and frees everything when they have come to rest.
#include "multiplayer/minigame_countdown.h"

#include "gfx/task.h"
#include "system/decompress.h"
#include "system/sound.h"
#include "system/trig.h"

// --- Game data ---
PC_ASSET_DATA(u32, sSpriteSheet_321Start, MINIGAME_COUNTDOWN_LZ_WORDS(MINIGAME_COUNTDOWN_SHEET_SIZE));
PC_ASSET_DATA(u16, sSpritePal_321Start, 16);
PC_ASSET_DATA(OamData, sOamData_Numbers, 1);
PC_ASSET_DATA(OamData, sOamData_Start, 1);
PC_ASSET_DATA(MinigameCountdownAnim, sAnimCmds_Numbers, COUNTDOWN_NUMBER_ANIM_COUNT);
PC_ASSET_DATA(MinigameCountdownAnim, sAnimCmds_Start, COUNTDOWN_START_ANIM_COUNT);
PC_ASSET_DATA(MinigameCountdownAffineAnim, sAffineAnimCmds_Numbers, COUNTDOWN_AFFINE_ANIM_COUNT);

// The order is that of the count: 0 shows three, 1 two and 2 one. The digit code starts entry
// sDigit + 1 for the next digit, so the entries cannot be rearranged.
static const AnimSeq sAnimTable_Numbers[COUNTDOWN_NUMBER_ANIM_COUNT] = {
    sAnimCmds_Numbers[COUNTDOWN_ANIM_THREE],
    sAnimCmds_Numbers[COUNTDOWN_ANIM_TWO],
    sAnimCmds_Numbers[COUNTDOWN_ANIM_ONE],
};
// The right half is started by COUNTDOWN_ANIM_START_RIGHT as an index into this table, so the
// order has to match those constants.
static const AnimSeq sAnimTable_Start[COUNTDOWN_START_ANIM_COUNT] = {
    sAnimCmds_Start[COUNTDOWN_ANIM_START_LEFT],
    sAnimCmds_Start[COUNTDOWN_ANIM_START_RIGHT],
};
// Entries are started by their COUNTDOWN_AFFINE_ constants, so the same rule of order holds here.
static const AffineAnimSeq sAffineAnimTable_Numbers[COUNTDOWN_AFFINE_ANIM_COUNT] = {
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_REST],
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_SQUASH],
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_RISE],
    sAffineAnimCmds_Numbers[COUNTDOWN_AFFINE_WOBBLE],
};

// Sprites keep their template's address, and the tags are the caller's: the
// templates made for them are kept here.
static SpriteTemplate sNumberTemplates[2];
static SpriteTemplateStore sNumberTemplateStore = {sNumberTemplates, 2, 0};
static SpriteTemplate sStartTemplates[2];
static SpriteTemplateStore sStartTemplateStore = {sStartTemplates, 2, 0};

// --- Task and sprite words ---

#define tState data[0]
// The tags are unsigned but the task's words are signed, so every use casts back: 0xFFFE is stored
// as -2 and read as 0xFFFE again.
#define tTilesTag data[2]
#define tPalTag data[3]
#define tX data[4]
#define tY data[5]
#define tSubpriority data[6]
#define tNumberSpriteId data[7]
#define tStartLeftSpriteId data[8]
#define tStartRightSpriteId data[9]

// The digit sprite.
#define sState data[0]
#define sTimer data[2]
#define sDigit data[4]

// A START half.
#define sPhase data[1]
// The halves use sState as well. sPhase counts the hops' phase first and the resting frames
// afterwards, so each stage must leave it at 0 for the next.
#define sSpeed data[4]
#define sFall data[5]

#define START_HALF_OFFSET_X 32
#define START_DROP_HEIGHT 40
#define DIGIT_REST_LAST 19   // the timer passes it on the 20th frame
#define DIGIT_SQUASH_HOLD_FRAMES 4
#define DIGIT_MOVE_FRAMES 8
#define DIGIT_MOVE_STEP 4
#define DIGIT_ANCHOR_Y 26
#define START_FALL_SPEED 65
#define START_FIRST_STEP 64   // the first frame's fall, 4 pixels
#define START_BOUNCE_END 127
#define START_REST_FRAMES 40

// --- The task ---

void StartMinigameCountdown(u16 tilesTag, u16 palTag, s16 x, s16 y, u8 subpriority)
{
    u8 taskId = CreateTask(Task_MinigameCountdown, MINIGAME_COUNTDOWN_TASK_PRIORITY);
    // With no free task there is no countdown, and IsMinigameCountdownRunning does not report one
    // that a caller would wait for.
    if (taskId == TASK_NONE)
        return;
    s16 *data = gTasks[taskId].data;
    tTilesTag = (s16)tilesTag;
    tPalTag = (s16)palTag;
    tX = x;
    tY = y;
    tSubpriority = subpriority;
}

// Goes by the task function, so it stays true from the start until the task has freed everything,
// the resting time of START included.
bool8 IsMinigameCountdownRunning(void)
{
    return FuncIsActiveTask(Task_MinigameCountdown);
}

// A START half that could not be made has nothing to wait for.
static bool8 IsHalfFalling(s16 spriteId)
{
    return spriteId >= 0 && spriteId < MAX_SPRITES && gSprites[spriteId].inUse &&
           gSprites[spriteId].callback == SpriteCB_Start;
}

// Shows a half and lets it fall. Only the offset y2 is raised, by 40 pixels, while y keeps the
// resting place, so the landing is simply y2 reaching 0. An id outside the sprite array is
// ignored.
static void ReleaseStartHalf(s16 spriteId)
{
    if (spriteId < 0 || spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->y2 = -START_DROP_HEIGHT;
    sprite->invisible = FALSE;
    sprite->callback = SpriteCB_Start;
}

static void DestroySpriteById(s16 spriteId)
{
    if (spriteId >= 0 && spriteId < MAX_SPRITES)
        DestroySprite(&gSprites[spriteId]);
}

// State 0 loads the graphics and makes all three sprites, the START halves still hidden. State 1
// steps the digits each frame and then swaps them for the halves. State 2 waits for the halves to
// rest, then cleans up and ends the task.
void Task_MinigameCountdown(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
        Load321StartGfx((u16)tTilesTag, (u16)tPalTag);
        tNumberSpriteId = CreateNumberSprite((u16)tTilesTag, (u16)tPalTag, tX, tY, (u8)tSubpriority);
        CreateStartSprite((u16)tTilesTag, (u16)tPalTag, tX, tY, (u8)tSubpriority, &tStartLeftSpriteId,
                          &tStartRightSpriteId);
        tState = 1;
        break;
    case 1:
        // The digit sprite has a dummy callback, so this call is what moves it. A digit sprite
        // that could not be made gives FALSE at once, and the countdown goes straight to START.
        if (!RunMinigameCountdownDigitsAnim((u8)tNumberSpriteId))
        {
            ReleaseStartHalf(tStartLeftSpriteId);
            ReleaseStartHalf(tStartRightSpriteId);
            if (tNumberSpriteId >= 0 && tNumberSpriteId < MAX_SPRITES)
            {
                // The matrix is released first, while the sprite still records which one it holds.
                FreeSpriteOamMatrix(&gSprites[tNumberSpriteId]);
                DestroySprite(&gSprites[tNumberSpriteId]);
            }
            tState = 2;
        }
        break;
    case 2:
        // Watching one half is enough for the pair: both are released on the same frame and go
        // through the same motion.
        if (!IsHalfFalling(tStartLeftSpriteId))
        {
            DestroySpriteById(tStartLeftSpriteId);
            DestroySpriteById(tStartRightSpriteId);
            // The sheet and palette go only after the sprites drawn from them. They are found by
            // the caller's tags, so those tags must not serve other graphics during the countdown.
            FreeSpriteTilesByTag((u16)tTilesTag);
            FreeSpritePaletteByTag((u16)tPalTag);
            DestroyTask(taskId);
        }
        break;
    }
}

// --- Graphics and sprites ---

void Load321StartGfx(u16 tilesTag, u16 palTag)
{
    CompressedSpriteSheet sheet = {sSpriteSheet_321Start, MINIGAME_COUNTDOWN_SHEET_SIZE, tilesTag};
    SpritePalette palette = {sSpritePal_321Start, palTag};
    LoadCompressedSpriteSheet(&sheet);
    LoadSpritePalette(&palette);
}

u8 CreateNumberSprite(u16 tilesTag, u16 palTag, s16 x, s16 y, u8 subpriority)
{
    const SpriteTemplate *t =
        KeepSpriteTemplate(&sNumberTemplateStore, {tilesTag, palTag, sOamData_Numbers, sAnimTable_Numbers, {},
                                                   sAffineAnimTable_Numbers, SpriteCallbackDummy});
    return CreateSprite(t, x, y, subpriority);
}

// x is the middle of the word: with x at 120 the halves are centred at 88 and 152. Both stay
// hidden until ReleaseStartHalf. The ids are handed back even if a sprite could not be made, so
// their users check the range.
void CreateStartSprite(u16 tilesTag, u16 palTag, s16 x, s16 y, u8 subpriority, s16 *leftId, s16 *rightId)
{
    const SpriteTemplate *t = KeepSpriteTemplate(&sStartTemplateStore, {tilesTag, palTag, sOamData_Start,
                                                                        sAnimTable_Start, {},
                                                                        gDummySpriteAffineAnimTable,
                                                                        SpriteCallbackDummy});
    u8 left = CreateSprite(t, (s16)(x - START_HALF_OFFSET_X), y, subpriority);
    u8 right = CreateSprite(t, (s16)(x + START_HALF_OFFSET_X), y, subpriority);
    if (left < MAX_SPRITES)
        gSprites[left].invisible = TRUE;
    if (right < MAX_SPRITES)
    {
        gSprites[right].invisible = TRUE;
        // The left half needs no such call, as a new sprite begins with the first entry of its
        // table.
        StartSpriteAnim(&gSprites[right], COUNTDOWN_ANIM_START_RIGHT);
    }
    *leftId = left;
    *rightId = right;
}

// Does by sprite id what the task does when the digits are over. IsStartGraphicAnimRunning then
// tells when a half has come to rest.
void StartStartGraphic(u8 spriteId1, u8 spriteId2, u8 spriteId3)
{
    (void)spriteId1;
    ReleaseStartHalf(spriteId2);
    ReleaseStartHalf(spriteId3);
}

// SpriteCB_Start replaces itself with the dummy callback at the end of the rest, and that change
// is what is tested here.
bool8 IsStartGraphicAnimRunning(u8 spriteId)
{
    return spriteId < MAX_SPRITES && gSprites[spriteId].callback == SpriteCB_Start;
}

// --- The digits ---

// A digit whose sprite has no affine matrix to animate (its attributes are
// not affine, or affine animation is switched off) has nothing to wait for.
static bool8 DigitAffineAnimEnded(const Sprite *sprite)
{
    return sprite->affineAnimEnded || !(sprite->oam.affineMode & OAM_AFFINE_NORMAL) || gAffineAnimsDisabled;
}

// Meant to be called once a frame; TRUE means the digits are still going. Each digit rests, is
// squashed, holds and rises. The next one then comes down in its place and wobbles before its own
// rest. After the third rise the result is FALSE, and state 7 keeps it so on later calls.
bool8 RunMinigameCountdownDigitsAnim(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES)
        return FALSE;
    Sprite *sprite = &gSprites[spriteId];
    switch (sprite->sState)
    {
    case 0:
        // The x axis unanchored, the y axis at the digit's base.
        SetSpriteMatrixAnchor(sprite, 0x800, DIGIT_ANCHOR_Y);
        sprite->sState = 1;
        [[fallthrough]];
    case 1:
        // The timer is 0 only on a digit's first resting frame, so the sound plays once per digit.
        // That is why the earlier states hand over with the timer cleared.
        if (sprite->sTimer == 0)
            PlaySE(MINIGAME_COUNTDOWN_SE);
        if (++sprite->sTimer > DIGIT_REST_LAST)
        {
            sprite->sTimer = 0;
            StartSpriteAffineAnim(sprite, COUNTDOWN_AFFINE_SQUASH);
            sprite->sState = 2;
        }
        break;
    case 2:
        // The timer is not running during the squash, so the hold in state 3 counts its four
        // frames from 0.
        if (DigitAffineAnimEnded(sprite))
            sprite->sState = 3;
        break;
    case 3:
        if (++sprite->sTimer >= DIGIT_SQUASH_HOLD_FRAMES)
        {
            sprite->sTimer = 0;
            StartSpriteAffineAnim(sprite, COUNTDOWN_AFFINE_RISE);
            sprite->sState = 4;
        }
        break;
    case 4:
        // Eight frames of 4 pixels lift the digit by 32. State 5 brings the next one down by the
        // same amount, so y is back where it was.
        sprite->y -= DIGIT_MOVE_STEP;
        if (++sprite->sTimer >= DIGIT_MOVE_FRAMES)
        {
            // Digits 0 and 1 have a successor, whose image is put in at the top of the rise.
            // sDigit itself goes up only after the wobble, in state 6; at 2 the count is over.
            if (sprite->sDigit == 0 || sprite->sDigit == 1)
            {
                StartSpriteAnim(sprite, (u8)(sprite->sDigit + 1));
                sprite->sTimer = 0;
                sprite->sState = 5;
            }
            else
            {
                sprite->sState = 7;
                return FALSE;
            }
        }
        break;
    case 5:
        sprite->y += DIGIT_MOVE_STEP;
        if (++sprite->sTimer >= DIGIT_MOVE_FRAMES)
        {
            sprite->sTimer = 0;
            StartSpriteAffineAnim(sprite, COUNTDOWN_AFFINE_WOBBLE);
            sprite->sState = 6;
        }
        break;
    case 6:
        if (DigitAffineAnimEnded(sprite))
        {
            sprite->sDigit++;
            sprite->sState = 1;
        }
        break;
    case 7:
        return FALSE;
    }
    return TRUE;
}

// --- The START halves ---

static void StartHalfLandingTest(Sprite *sprite)
{
    // A fall rarely ends exactly on 0, so any offset from 0 up counts as landed and is set back to
    // 0.
    if (sprite->y2 >= 0)
    {
        PlaySE(MINIGAME_COUNTDOWN_SE);
        sprite->y2 = 0;
        sprite->sState = 2;
    }
}

// One hop: the phase steps on; the offset follows the sine's rising half,
// scaled down by the shift. FALSE once the hop is over.
static bool8 StartHalfBounce(Sprite *sprite, s16 step, u8 shift)
{
    // A step of 12 gives ten frames in the air, phases 12 to 120, and 132 ends the hop. A step of
    // 16 gives seven, 16 to 112, and 128 ends it.
    sprite->sPhase += step;
    if (sprite->sPhase <= START_BOUNCE_END)
    {
        // The sine table peaks at 256, so a shift of 4 lifts the half about 15 pixels and a shift
        // of 5 lifts it 8. The minus sign makes the offset point up.
        sprite->y2 = (s16)-(gSineTable[sprite->sPhase] >> shift);
        return TRUE;
    }
    PlaySE(MINIGAME_COUNTDOWN_SE);
    sprite->sPhase = 0;
    sprite->y2 = 0;
    return FALSE;
}

// The motion of one START half: an accelerating fall, a high hop, a lower and quicker one, then a
// rest.
void SpriteCB_Start(Sprite *sprite)
{
    switch (sprite->sState)
    {
    case 0:
        // The fall offset and speed are in sixteenths of a pixel.
        sprite->sFall = (s16)(sprite->y2 * 16 + START_FIRST_STEP);
        sprite->sSpeed = START_FALL_SPEED;
        sprite->sState = 1;
        // From a y2 of -40 the fall offset is -640 + 64 = -576, which is -36 pixels. The next
        // frame adds 65 and gives -511, or -32 pixels. With the speed growing by 1 each frame, the
        // half lands on the tenth frame.
        sprite->y2 = (s16)(sprite->sFall >> 4);
        StartHalfLandingTest(sprite);
        break;
    case 1:
        sprite->sFall = (s16)(sprite->sFall + sprite->sSpeed);
        sprite->sSpeed++;
        sprite->y2 = (s16)(sprite->sFall >> 4);
        StartHalfLandingTest(sprite);
        break;
    case 2:
        if (!StartHalfBounce(sprite, 12, 4))
            sprite->sState = 3;
        break;
    case 3:
        if (!StartHalfBounce(sprite, 16, 5))
            sprite->sState = 4;
        break;
    case 4:
        // The last hop left sPhase at 0, so the callback is swapped on the 41st frame. That swap
        // is the signal the task waits for before it destroys the halves.
        if (++sprite->sPhase > START_REST_FRAMES)
            sprite->callback = SpriteCallbackDummy;
        break;
    }
}
