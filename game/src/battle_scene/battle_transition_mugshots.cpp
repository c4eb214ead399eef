// Battle transitions of the elite trainers and the rival: two banners slide
// in, the opponent's and the player's pictures slide into place, then the
// screen brightens line by line from the middle, turns white and goes black.
#include <cstring>

#include "battle_scene/battle_transition_effects.h"
#include "constants/display.h"
#include "field/heal_machine.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "party/pic_sprites.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Runs a full-screen transition as a task that steps through the ten states of sMugshot_Funcs,
// with the step kept in tState. The states write one value per scanline into
// gScanlineEffectRegBuffers[0], and the blank callbacks start a line DMA from buffer 1: first
// window edges for the banners, then brightness for the fade. vblankDma is lowered while lines are
// being written and raised once they are complete. The two pictures are sprites with a state
// machine of their own, which the task moves on through StartPicSlide and watches through PicSlid.
PC_ASSET_DATA(s16, sMugshotsOpponentCoords, MUGSHOTS_COUNT * 2);
PC_ASSET_DATA(s16, sMugshotsOpponentRotationScales, MUGSHOTS_COUNT * 2);
PC_ASSET_DATA(u16, sOpponentMugshotsPals, MUGSHOTS_COUNT * 16);
PC_ASSET_DATA(u16, sPlayerMugshotsPals, 2 * MUGSHOT_PLAYER_COLOURS);
PC_ASSET_DATA(u8, sMugshotBanner_Gfx, MUGSHOT_BANNER_TILES *TILE_SIZE_4BPP_BYTES);
PC_ASSET_DATA(u16, sMugshotsTilemap, MUGSHOT_TILEMAP_ROWS * 32);

static const u8 sMugshotsTrainerPicIDsTable[MUGSHOTS_COUNT] = {112, 113, 114, 115, 125};
// Entry 0 moves right and entry 1 left. Each acceleration below has the opposite sign to its
// speed, so it brakes the slide.
static const s16 sTrainerPicSlideSpeeds[2] = {12, -12};
static const s16 sTrainerPicSlideAccels[2] = {-1, 1};

#define LINE_COUNT TRANSITION_LINES
#define HALF_LINES (LINE_COUNT / 2)
#define BG_PALETTE_15 (15 * 16)
#define SE_MUGSHOT 97
#define OAM_SHAPE_H_RECTANGLE 1
#define OAM_SIZE_64 3

#define tState data[0]
#define tSinIndex data[1]
#define tTopBannerX data[2]
#define tBottomBannerX data[3]
// Shares data[3] with tBottomBannerX, so it may only be used once the banners have stopped moving.
// Mugshot_WaitPlayerSlide zeroes it for the fade.
#define tFrames data[3]
#define tFadeSpread data[4]
#define tOpponentSpriteId data[13]
#define tPlayerSpriteId data[14]
#define tMugshotId data[15]

#define sState data[0]
#define sSpeed data[1]
#define sAccel data[2]
#define sDone data[6]
#define sSlideDir data[7]

// --- Trainer pictures ---

static bool8 TrainerPicCB_Pause(Sprite *sprite)
{
    (void)sprite;
    // FALSE ends the loop in SpriteCB_MugshotTrainerPic with the state unchanged, so the picture
    // rests here until something outside raises sState.
    return FALSE;
}

static bool8 TrainerPicCB_Init(Sprite *sprite)
{
    // The mask keeps the index within the two-entry tables.
    sprite->sSpeed = sTrainerPicSlideSpeeds[sprite->sSlideDir & 1];
    sprite->sAccel = sTrainerPicSlideAccels[sprite->sSlideDir & 1];
    sprite->sState++;
    // TRUE lets the callback go straight on to TrainerPicCB_Slide, so the picture already moves in
    // this frame.
    return TRUE;
}

static bool8 TrainerPicCB_Slide(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + sprite->sSpeed);
    // The opponent brakes once past 103, the player at 132 or less. From x 272 the player is at
    // 128 after twelve steps of 12, and braking starts there on the next frame.
    if (sprite->sSlideDir == 0 ? sprite->x > 103 : sprite->x <= 132)
        sprite->sState++;
    return FALSE;
}

// Braking covers 11 + 10 + ... + 1 + 0 = 66 pixels in twelve frames, so a player picture that
// starts braking at 128 stops at 62. The test for exactly zero works because the speed of 12
// shrinks by 1 each frame.
static bool8 TrainerPicCB_SlideSlow(Sprite *sprite)
{
    sprite->sSpeed = (s16)(sprite->sSpeed + sprite->sAccel);
    sprite->x = (s16)(sprite->x + sprite->sSpeed);
    if (sprite->sSpeed == 0)
    {
        sprite->sState++;
        sprite->sAccel = (s16)-sprite->sAccel;
        sprite->sDone = TRUE;
    }
    return FALSE;
}

static bool8 TrainerPicCB_SlideOffscreen(Sprite *sprite)
{
    sprite->sSpeed = (s16)(sprite->sSpeed + sprite->sAccel);
    sprite->x = (s16)(sprite->x + sprite->sSpeed);
    if (sprite->x < -31 || sprite->x > 271)
        sprite->sState++;
    return FALSE;
}

typedef bool8 (*TrainerPicFunc)(Sprite *sprite);
static const TrainerPicFunc sMugshotTrainerPicFuncs[] = {
    TrainerPicCB_Pause,     TrainerPicCB_Init,           TrainerPicCB_Slide, TrainerPicCB_SlideSlow,
    TrainerPicCB_Pause,     TrainerPicCB_SlideOffscreen, TrainerPicCB_Pause,
};

// Runs states until one returns FALSE. A state outside the table ends the loop too, leaving the
// picture where it is.
static void SpriteCB_MugshotTrainerPic(Sprite *sprite)
{
    while (sprite->sState >= 0 && sprite->sState < (s16)ARRAY_COUNT(sMugshotTrainerPicFuncs) &&
           sMugshotTrainerPicFuncs[sprite->sState](sprite))
        ;
}

// Turns a stored id into a sprite, or null when the id is out of range or its slot is not in use.
// The helpers below rely on this to cope with a picture that was never made.
static Sprite *PicOf(s16 spriteId)
{
    return (spriteId >= 0 && spriteId < MAX_SPRITES && gSprites[spriteId].inUse) ? &gSprites[spriteId] : nullptr;
}

// Double-size affine with a matrix of its own; without a matrix it is drawn
// plain rather than with another sprite's.
static void SetUpTrainerPic(u8 spriteId, s16 xScale, s16 yScale)
{
    Sprite *pic = PicOf(spriteId);
    if (pic == nullptr)
        return;
    // Set before the matrix is requested, so a picture without a matrix still slides and still
    // reports that it is done.
    pic->callback = SpriteCB_MugshotTrainerPic;
    pic->oam.shape = OAM_SHAPE_H_RECTANGLE;
    pic->oam.size = OAM_SIZE_64;
    u8 matrix = AllocOamMatrix();
    if (matrix == OAM_MATRIX_NONE)
    {
        pic->oam.affineMode = OAM_AFFINE_OFF;
        CalcCenterToCornerVec(pic, OAM_SHAPE_H_RECTANGLE, OAM_SIZE_64, OAM_AFFINE_OFF);
        return;
    }
    pic->oam.affineMode = OAM_AFFINE_DOUBLE;
    pic->oam.matrixNum = matrix;
    // A double-size object has a larger drawing box, so the offset from centre to corner differs
    // from the plain case above.
    CalcCenterToCornerVec(pic, OAM_SHAPE_H_RECTANGLE, OAM_SIZE_64, OAM_AFFINE_DOUBLE);
    SetOamMatrixRotationScaling(matrix, xScale, yScale, 0);
}

// Without a save block the result is 0. The mask limits it to 0 or 1, which Mugshot_SetGfx needs
// to pick one of two palette rows.
static u8 PlayerGender(void) { return gSaveBlock2Ptr != nullptr ? (u8)(gSaveBlock2Ptr->playerGender & 1) : 0; }

static void Mugshots_CreateTrainerPics(Task *task, u8 mugshotId)
{
    // The count is 10 only while the two pictures are made and 12 afterwards, so both creations
    // must stay between these assignments.
    gReservedSpritePaletteCount = 10;
    // Coordinates are stored as x, y pairs: id 2 uses entries 4 and 5. The rotation scales are
    // laid out the same way.
    u8 opponent = CreateTrainerSprite(sMugshotsTrainerPicIDsTable[mugshotId],
                                      (s16)(sMugshotsOpponentCoords[mugshotId * 2] - 32),
                                      (s16)(sMugshotsOpponentCoords[mugshotId * 2 + 1] + 42), 0, gDecompressionBuffer);
    u8 player = CreateTrainerSprite((u8)PlayerGenderToFrontTrainerPicId(PlayerGender(), TRUE), 272, 106, 0,
                                    gDecompressionBuffer);
    gReservedSpritePaletteCount = 12;
    task->tOpponentSpriteId = opponent;
    task->tPlayerSpriteId = player;
    SetUpTrainerPic(opponent, sMugshotsOpponentRotationScales[mugshotId * 2],
                    sMugshotsOpponentRotationScales[mugshotId * 2 + 1]);
    // The negative x scale mirrors the player's picture left to right, and the equal sizes keep
    // its proportions.
    SetUpTrainerPic(player, -512, 512);
}

// A picture that could not be made counts as having slid in.
static bool8 PicSlid(s16 spriteId)
{
    Sprite *pic = PicOf(spriteId);
    return pic == nullptr || pic->sDone;
}

static void StartPicSlide(s16 spriteId, s16 dir)
{
    Sprite *pic = PicOf(spriteId);
    if (pic == nullptr)
        return;
    // The direction must be in place before the state advances, because TrainerPicCB_Init picks
    // speed and acceleration from it.
    pic->sSlideDir = dir;
    pic->sState++;
}

// Its sheet and palette are found by where they were loaded: the template
// the picture was made from does not outlive its making.
static void FreeTrainerPic(s16 spriteId)
{
    Sprite *pic = PicOf(spriteId);
    if (pic == nullptr)
        return;
    // Both tags are looked up while the sprite still holds its tile start and palette number, that
    // is, before DestroySprite.
    u16 tileTag = GetSpriteTileTagByTileStart(pic->sheetTileStart);
    u16 paletteTag = GetSpritePaletteTagByPaletteNum(pic->oam.paletteNum);
    FreeSpriteOamMatrix(pic);
    pic->template_ = nullptr;
    DestroySprite(pic);
    if (tileTag != SPRITE_TAG_NONE)
        FreeSpriteTilesByTag(tileTag);
    if (paletteTag != SPRITE_TAG_NONE)
        FreeSpritePaletteByTag(paletteTag);
}

// --- Blank callbacks ---

static void VBlankCB_Mugshots(void)
{
    // The previous frame's line DMA is stopped before the registers and lines are updated, and is
    // started again last.
    DmaStop(0);
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetGpuReg(REG_OFFSET_BG0VOFS, (u16)sTransitionData->bg0VOfs);
    SetGpuReg(REG_OFFSET_BG0HOFS, (u16)sTransitionData->bg0HOfsOpponent);
    SetGpuReg(REG_OFFSET_WININ, sTransitionData->winIn);
    SetGpuReg(REG_OFFSET_WINOUT, sTransitionData->winOut);
    SetGpuReg(REG_OFFSET_WIN0V, sTransitionData->win0V);
    StartTransitionLineDma(gScanlineEffectRegBuffers[1], REG_OFFSET_WIN0H, FALSE);
}

static void VBlankCB_MugshotsFadeOut(void)
{
    DmaStop(0);
    VBlankCB_BattleTransition();
    CopyTransitionLinesIfReady(LINE_COUNT);
    SetGpuReg(REG_OFFSET_BLDCNT, sTransitionData->bldCnt);
    SetGpuReg(REG_OFFSET_BG0HOFS, (u16)sTransitionData->bg0HOfsOpponent);
    // The same buffer now feeds BLDY instead of WIN0H, so it must hold brightness values from 0 to
    // 16 by the time this callback is installed.
    StartTransitionLineDma(gScanlineEffectRegBuffers[1], REG_OFFSET_BLDY, FALSE);
}

static void HBlankCB_Mugshots(void)
{
    // The blank at the end of a line prepares the next one, hence the + 1: at line HALF_LINES - 1
    // the player's offset is already written. Blanks below the last transition line are ignored.
    u16 line = (u16)((REG_VCOUNT & 0xFF) + 1);
    if (line >= LINE_COUNT)
        return;
    PC_REG16(REG_OFFSET_BG0HOFS) =
        (u16)(line < HALF_LINES ? sTransitionData->bg0HOfsOpponent : sTransitionData->bg0HOfsPlayer);
}

// The banner patterns scroll in opposite directions.
static void ScrollBanners(void)
{
    sTransitionData->bg0HOfsOpponent = (s16)(sTransitionData->bg0HOfsOpponent - 8);
    sTransitionData->bg0HOfsPlayer = (s16)(sTransitionData->bg0HOfsPlayer + 8);
}

static void FillLines(u16 *buffer, u16 value, u16 count)
{
    for (u16 i = 0; i < count; i++)
        buffer[i] = value;
}

// --- States ---

static u8 MugshotIdOf(Task *task)
{
    // An id outside the table falls back to 0, so the lookups into pictures, coordinates and
    // palettes stay in range.
    return (task->tMugshotId >= 0 && task->tMugshotId < MUGSHOTS_COUNT) ? (u8)task->tMugshotId : 0;
}

static bool8 Mugshot_Init(Task *task)
{
    ResetTransitionData();
    ScanlineEffect_Clear();
    Mugshots_CreateTrainerPics(task, MugshotIdOf(task));
    task->tSinIndex = 0;
    task->tTopBannerX = 1;
    task->tBottomBannerX = 239;
    sTransitionData->winIn = 0x3F;
    // Bit 0 is clear here but set in winIn, so BG0, which holds the banners, shows only inside
    // window 0, while the other layers show everywhere.
    sTransitionData->winOut = 0x3E;
    sTransitionData->win0V = DISPLAY_HEIGHT;
    // Left edge 240 and right edge 241 lie beyond the last visible pixel, 239, so no banner shows
    // at first. Buffer 1 is filled directly because the DMA reads it, and this must happen before
    // the callback is installed.
    FillLines(gScanlineEffectRegBuffers[1], 0xF0F1, LINE_COUNT);
    SetVBlankCallback(VBlankCB_Mugshots);
    task->tState++;
    return FALSE;
}

static bool8 Mugshot_SetGfx(Task *task)
{
    u16 *tilemap, *tileset;
    GetBg0TilesDst(&tilemap, &tileset);
    memcpy(tileset, sMugshotBanner_Gfx, sizeof(sMugshotBanner_Gfx));
    u8 id = MugshotIdOf(task);
    LoadPalette(&sOpponentMugshotsPals[id * 16], BG_PALETTE_15, PLTT_SIZE_4BPP);
    // Loaded after the opponent's 16 colours, because it overwrites part of the same palette from
    // colour 10 on.
    LoadPalette(&sPlayerMugshotsPals[PlayerGender() * MUGSHOT_PLAYER_COLOURS], BG_PALETTE_15 + 10,
                MUGSHOT_PLAYER_COLOURS * 2);
    // Only the tile number of each entry is kept, and palette 15 is forced: 0x2C05 becomes 0xF005.
    for (u16 row = 0; row < MUGSHOT_TILEMAP_ROWS; row++)
        for (u16 col = 0; col < 32; col++)
            tilemap[row * 32 + col] = (u16)(0xF000 | (sMugshotsTilemap[row * 32 + col] & 0x3FF));
    EnableInterrupts(INTR_FLAG_HBLANK);
    SetHBlankCallback(HBlankCB_Mugshots);
    task->tState++;
    return FALSE;
}

// Each line holds a window's left edge in the high byte and its right edge in the low byte. The
// upper half grows from the left and the lower half from the right, with a sine ripple of up to 16
// pixels on the edge. On the first call the first line of each half gets 0x0001 and 0xEFF0. Both
// edges arrive on the thirtieth call, when 1 + 240 is cut to 240 and 239 - 240 to 0.
static bool8 Mugshot_ShowBanner(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    s16 s = task->tSinIndex;
    // The starting phase shifts each frame, which makes the ripple travel along the edge.
    task->tSinIndex = (s16)(task->tSinIndex + 16);
    u16 *lines = gScanlineEffectRegBuffers[0];
    for (u16 i = 0; i < HALF_LINES; i++, s = (s16)(s + 16))
    {
        s16 wave = Sin((s16)(s & 0xFF), 16);
        s32 top = task->tTopBannerX + wave;
        // A negative value would spill into the left-edge byte: 1 - 16 = -15 would be stored as
        // 0xFFF1.
        if (top < 0)
            top = 1;
        if (top > DISPLAY_WIDTH)
            top = DISPLAY_WIDTH;
        lines[i] = (u16)top;
        s32 bottom = task->tBottomBannerX - wave;
        if (bottom < 0)
            bottom = 0;
        if (bottom > DISPLAY_WIDTH - 1)
            bottom = DISPLAY_WIDTH - 1;
        lines[HALF_LINES + i] = (u16)(bottom << 8 | DISPLAY_WIDTH);
    }
    task->tTopBannerX = (s16)(task->tTopBannerX + 8);
    if (task->tTopBannerX > DISPLAY_WIDTH)
        task->tTopBannerX = DISPLAY_WIDTH;
    task->tBottomBannerX = (s16)(task->tBottomBannerX - 8);
    if (task->tBottomBannerX < 0)
        task->tBottomBannerX = 0;
    if (task->tTopBannerX == DISPLAY_WIDTH && task->tBottomBannerX == 0)
        task->tState++;
    ScrollBanners();
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 Mugshot_StartOpponentSlide(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    // Left edge 0 and right edge 240 open the window across the full width, removing the ripple.
    FillLines(gScanlineEffectRegBuffers[0], DISPLAY_WIDTH, LINE_COUNT);
    task->tSinIndex = 0;
    task->tTopBannerX = 0;
    task->tBottomBannerX = 0;
    StartPicSlide(task->tOpponentSpriteId, 0);
    Sprite *player = PicOf(task->tPlayerSpriteId);
    if (player != nullptr)
        player->sSlideDir = 1;
    PlaySE(SE_MUGSHOT);
    task->tState++;
    ScrollBanners();
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 Mugshot_WaitStartPlayerSlide(Task *task)
{
    ScrollBanners();
    // The player's picture waits for the opponent's to stop. If the opponent's is missing, this
    // passes at once, so the transition cannot hang here.
    if (PicSlid(task->tOpponentSpriteId))
    {
        StartPicSlide(task->tPlayerSpriteId, 1);
        task->tState++;
    }
    return FALSE;
}

static bool8 Mugshot_WaitPlayerSlide(Task *task)
{
    ScrollBanners();
    if (!PicSlid(task->tPlayerSpriteId))
        return FALSE;
    // The callback is removed before the DMA stops and the buffers are cleared. Otherwise a blank
    // in between could restart the DMA and send the zeros to WIN0H.
    SetVBlankCallback(nullptr);
    DmaStop(0);
    memset(gScanlineEffectRegBuffers[0], 0, sizeof(gScanlineEffectRegBuffers[0]));
    memset(gScanlineEffectRegBuffers[1], 0, sizeof(gScanlineEffectRegBuffers[1]));
    // No DMA drives WIN0H any more, so one full-width value keeps the banners visible during the
    // fade.
    SetGpuReg(REG_OFFSET_WIN0H, DISPLAY_WIDTH);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    sTransitionData->counter = 0;
    task->tFadeSpread = 0;
    task->tFrames = 0;
    // Brighten mode with all layers as targets. Mugshot_InitFadeWhiteToBlack later switches to
    // 0xFF, the darken mode.
    sTransitionData->bldCnt = 0xBF;
    SetVBlankCallback(VBlankCB_MugshotsFadeOut);
    task->tState++;
    return FALSE;
}

// The lit band widens by 2 lines each way per call, but brightness rises only on every second
// call. The first pass therefore has a spread of 4 and lights HALF_LINES - 4 to HALF_LINES + 4. At
// i = 0 both halves name the middle line, so it gains 2 per pass and is full after eight. The
// state ends when the band is full and a pass finds every line at 16.
static bool8 Mugshot_GradualWhiteFade(Task *task)
{
    ScrollBanners();
    sTransitionData->vblankDma = FALSE;
    task->tFadeSpread = (s16)(task->tFadeSpread + 2);
    if (task->tFadeSpread > HALF_LINES)
        task->tFadeSpread = HALF_LINES;
    if (++task->tFrames & 1)
    {
        sTransitionData->vblankDma = TRUE;
        return FALSE;
    }
    bool8 changed = FALSE;
    u16 *lines = gScanlineEffectRegBuffers[0];
    for (s16 i = 0; i <= task->tFadeSpread; i++)
    {
        s16 above = (s16)(HALF_LINES - i);
        s16 below = (s16)(HALF_LINES + i);
        if (above >= 0 && lines[above] < 16)
        {
            lines[above]++;
            changed = TRUE;
        }
        // At full spread this index equals LINE_COUNT, one past the last line, and is skipped.
        if (below < LINE_COUNT && lines[below] < 16)
        {
            lines[below]++;
            changed = TRUE;
        }
    }
    if (task->tFadeSpread == HALF_LINES && !changed)
        task->tState++;
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 Mugshot_InitFadeWhiteToBlack(Task *task)
{
    // The palettes themselves turn white, so switching from brightening to darkening does not
    // bring the old picture back.
    BlendPalettes(PALETTES_ALL, 16, RGB_WHITE);
    sTransitionData->bldCnt = 0xFF;
    sTransitionData->counter = 0;
    task->tState++;
    // The lines still hold 16, which means fully black in darken mode, so Mugshot_FadeToBlack has
    // to refill them before the next frame is drawn. This is the one state here that returns TRUE.
    return TRUE;
}

static bool8 Mugshot_FadeToBlack(Task *task)
{
    sTransitionData->vblankDma = FALSE;
    sTransitionData->counter++;
    // All lines darken together, from 1 on the first call to 16, fully black, on the sixteenth.
    FillLines(gScanlineEffectRegBuffers[0], (u16)sTransitionData->counter, LINE_COUNT);
    if (sTransitionData->counter > 15)
        task->tState++;
    sTransitionData->vblankDma = TRUE;
    return FALSE;
}

static bool8 Mugshot_End(Task *task)
{
    FreeTrainerPic(task->tOpponentSpriteId);
    FreeTrainerPic(task->tPlayerSpriteId);
    // MAX_SPRITES is an id that PicOf rejects, so the stored ids can no longer reach sprites that
    // reuse these slots.
    task->tOpponentSpriteId = task->tPlayerSpriteId = MAX_SPRITES;
    EndTransition(FindTaskIdByFunc(task->func));
    return FALSE;
}

// The order is the sequence itself: states advance by raising tState by one, so a new state must
// be inserted at its place in time.
static const TransitionStateFunc sMugshot_Funcs[] = {
    Mugshot_Init,         Mugshot_SetGfx,           Mugshot_ShowBanner,
    Mugshot_StartOpponentSlide, Mugshot_WaitStartPlayerSlide, Mugshot_WaitPlayerSlide,
    Mugshot_GradualWhiteFade,   Mugshot_InitFadeWhiteToBlack, Mugshot_FadeToBlack,
    Mugshot_End,
};

void DoMugshotTransition(u8 taskId) { RunTransitionStates(taskId, sMugshot_Funcs, ARRAY_COUNT(sMugshot_Funcs)); }

static void RunMugshot(u8 taskId, s16 mugshotId)
{
    // Stored before the states run, because Mugshot_Init and Mugshot_SetGfx read it to choose the
    // opponent's picture and colours.
    gTasks[taskId].tMugshotId = mugshotId;
    DoMugshotTransition(taskId);
}

void Task_Isolde(u8 taskId) { RunMugshot(taskId, MUGSHOT_ISOLDE); }
void Task_Brannock(u8 taskId) { RunMugshot(taskId, MUGSHOT_BRANNOCK); }
void Task_Morwen(u8 taskId) { RunMugshot(taskId, MUGSHOT_MORWEN); }
void Task_Draven(u8 taskId) { RunMugshot(taskId, MUGSHOT_DRAVEN); }
void Task_Garron(u8 taskId) { RunMugshot(taskId, MUGSHOT_GARRON); }
