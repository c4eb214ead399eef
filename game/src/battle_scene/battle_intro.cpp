// The battle intro slide: the entry background's halves slide apart while
// window 0 opens on the battle scene, with a variant per terrain group and
// one for the link VS frame. And the battle scene's background utilities
// that the animations use: fields of the background control registers, and
// a battler's picture copied onto a background.
#include "battle_scene/battle_intro.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battler_pics.h"
#include "constants/battle.h"
#include "constants/display.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// HandleIntroSlide picks a slide for the battle type and terrain and starts it as a task, a state
// machine that waits, shrinks window 0, slides the halves together, sets up the battle layers and
// ends. The slides share helpers that work on the task's data, on gBattle_WIN0V and the BG1 and
// BG2 scroll globals, and on the scanline effect's line buffers. State 4 runs one frame after the
// layers are set and clears scrolls, blending and windows. The last functions stand apart from the
// slides: they change or read one field of a background's control register, and draw a battler's
// picture into a background's tiles and tilemap.
const u8 gBattleAnimRegOffsBgCnt[4] = {REG_OFFSET_BG0CNT, REG_OFFSET_BG1CNT, REG_OFFSET_BG2CNT, REG_OFFSET_BG3CNT};
const u8 gBattleIntroRegOffsBgCnt[4] = {REG_OFFSET_BG0CNT, REG_OFFSET_BG1CNT, REG_OFFSET_BG2CNT, REG_OFFSET_BG3CNT};

// --- The slide ---

#define tState data[0]
// These macros expand to data[n], so a helper that uses them must name its parameter data.
#define tTerrain data[1]
#define tCounter data[2]
#define tDelay data[3]
// The blend coefficients in BLDALPHA layout; BattleIntroSlideLink uses the same slot as a flag
// instead.
#define tBlend data[4]
#define tFadeTimer data[5]
#define tWaveAngle data[6]

#define INTRO_TERRAIN_COUNT 10
#define INTRO_TERRAIN_LAST 9
#define INTRO_SLIDE_WIN_IN 0x3F
#define INTRO_WIN0V_OPEN 0x3000   // upper byte at which the sprites start sliding
#define INTRO_SLIDE_DISTANCE 240
#define INTRO_SLIDE_DELAY 32
#define INTRO_BLEND_CNT 0x1842
// This address must agree with INTRO_BG1_CNT: its bits 8 to 12 hold 0x1C, and 0x1C * 0x800 =
// 0xE000. INTRO_BG2_CNT gives 0x1E * 0x800 = 0xF000 in the same way.
#define INTRO_ENTRY_TILEMAP_VRAM 0xE000
#define INTRO_SECOND_TILEMAP_VRAM 0xF000
#define INTRO_TILEMAP_SIZE 0x800
#define INTRO_BG1_CNT 0x9C00
#define INTRO_BG2_CNT 0x5E00

static void BattleIntroSlide1(u8 taskId);
static void BattleIntroSlide2(u8 taskId);
static void BattleIntroSlide3(u8 taskId);
static void BattleIntroSlideLink(u8 taskId);

static const TaskFunc sBattleIntroSlideFuncs[INTRO_TERRAIN_COUNT] = {
    BattleIntroSlide1,   // grass
    BattleIntroSlide1,   // long grass
    BattleIntroSlide2,   // sand
    BattleIntroSlide2,   // underwater
    BattleIntroSlide2,   // water
    BattleIntroSlide1,   // pond
    BattleIntroSlide1,   // mountain
    BattleIntroSlide1,   // cave
    BattleIntroSlide3,   // building
    BattleIntroSlide3,   // plain
};

// The link flag is tested first, so it wins over the other battle type and the terrain. When no
// task is free the function returns and no slide runs.
void HandleIntroSlide(u8 terrain)
{
    if (terrain > INTRO_TERRAIN_LAST)
        terrain = INTRO_TERRAIN_LAST;   // a peer's byte past the table
    TaskFunc func;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        func = BattleIntroSlideLink;
    else if (gBattleTypeFlags & BATTLE_TYPE_TERROX_TIDALON)
    {
        func = BattleIntroSlide2;
        // BattleIntroSlide2 reads this back: 3 selects the scroll speed of 6 and leaves out the
        // vertical wave.
        terrain = 3;
    }
    else
        func = sBattleIntroSlideFuncs[terrain];
    u8 taskId = CreateTask(func, 0);
    if (taskId == TASK_NONE)
        return;
    // Clears the seven slots the macros name. The slides rely on it: tState must begin at 0, and
    // the link slide needs tBlend at 0 to move its frame.
    for (u8 i = 0; i <= 6; i++)
        gTasks[taskId].data[i] = 0;
    gTasks[taskId].tTerrain = terrain;
}

void BattleIntroSlideEnd(u8 taskId)
{
    DestroyTask(taskId);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    gBattle_BG2_X = 0;
    gBattle_BG2_Y = 0;
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
}

// State 0's counter: a link battle waits 16 frames before the slide.
static void StartSlideCounter(s16 *data)
{
    tCounter = (gBattleTypeFlags & BATTLE_TYPE_LINK) ? 16 : 1;
}

// State 1: TRUE once the counter ran out.
static bool8 WaitSlideCounter(s16 *data)
{
    // A counter of 1 runs out on the first call, so the shortest wait is one frame.
    if (--tCounter != 0)
        return FALSE;
    SetGpuReg(REG_OFFSET_WININ, INTRO_SLIDE_WIN_IN);
    return TRUE;
}

// State 2: the window shrinks; TRUE when the sprites may slide.
static bool8 OpenSlideWindow(s16 *data, bool8 fades)
{
    // Subtracting 0xFF lowers the upper byte by 1 and raises the lower byte by 1, so top and
    // bottom edge move in one step: 0x3150 becomes 0x3051. The test below is for equality, so the
    // upper byte has to pass through exactly 0x30.
    gBattle_WIN0V = (u16)(gBattle_WIN0V - 0xFF);
    if ((gBattle_WIN0V & 0xFF00) != INTRO_WIN0V_OPEN)
        return FALSE;
    tCounter = INTRO_SLIDE_DISTANCE;
    tDelay = INTRO_SLIDE_DELAY;
    // With 1 here the first fade step falls on the first frame after tDelay has run out.
    if (fades)
        tFadeTimer = 1;
    gIntroSlideFlags &= ~1;
    return TRUE;
}

// State 3's common part: the halves slide together on the current line
// buffer; TRUE once they met (the scanline effect is asked to stop).
static bool8 SlideHalves(s16 *data)
{
    // The upper byte falls by 4 and the lower rises by 4 a frame. From 0x30 this takes 12 frames,
    // for example 0x3070 to 0x00A0, and then stops because the upper byte is 0.
    if (gBattle_WIN0V & 0xFF00)
        gBattle_WIN0V = (u16)(gBattle_WIN0V - 0x3FC);
    // 240 in steps of 2 gives 120 frames. The distance must be even, or the counter would step
    // over 0 and the slide would not end there.
    if (tCounter != 0)
        tCounter -= 2;
    // The upper 80 lines get the positive offset and the lower 80 the negative one, so the halves
    // approach from opposite sides. On the last call both are 0.
    u16 *lines = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
    for (u32 i = 0; i < DISPLAY_HEIGHT / 2; i++)
        lines[i] = (u16)tCounter;
    for (u32 i = DISPLAY_HEIGHT / 2; i < DISPLAY_HEIGHT; i++)
        lines[i] = (u16)-tCounter;
    if (tCounter != 0)
        return FALSE;
    gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
    return TRUE;
}

// Called on the frame the halves meet. The link slide passes FALSE because it has already cleared
// the entry tilemap once its frame was out of the way.
static void SetBattleLayers(bool8 clearEntry)
{
    if (clearEntry)
        memset(gPcVram + INTRO_ENTRY_TILEMAP_VRAM, 0, INTRO_TILEMAP_SIZE);
    SetBgAttribute(1, BG_ATTR_CHARBASEINDEX, 0);
    SetBgAttribute(2, BG_ATTR_CHARBASEINDEX, 0);
    SetGpuReg(REG_OFFSET_BG1CNT, INTRO_BG1_CNT);
    SetGpuReg(REG_OFFSET_BG2CNT, INTRO_BG2_CNT);
}

static void BattleIntroSlide1(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    gBattle_BG1_X = (u16)(gBattle_BG1_X + 6);
    switch (tState)
    {
    case 0:
        StartSlideCounter(data);
        tState++;
        break;
    case 1:
        if (WaitSlideCounter(data))
            tState++;
        break;
    case 2:
        if (OpenSlideWindow(data, FALSE))
            tState++;
        break;
    case 3:
        if (tDelay != 0)
            tDelay--;
        else if (tTerrain == 1)
        {
            // After the 32 frame delay 88 frames of the slide remain. From 0, -80 takes 40 frames
            // at 2 a frame and -56 takes 56 at 1, so both finish in time. The tests are for
            // equality, so a start value the step cannot land from would run past the limit.
            if ((s16)gBattle_BG1_Y != -80)
                gBattle_BG1_Y = (u16)(gBattle_BG1_Y - 2);
        }
        else if ((s16)gBattle_BG1_Y != -56)
            gBattle_BG1_Y = (u16)(gBattle_BG1_Y - 1);
        if (SlideHalves(data))
        {
            SetBattleLayers(TRUE);
            tState++;
        }
        break;
    case 4:
        BattleIntroSlideEnd(taskId);
        break;
    }
}

#define WAVE_TERRAIN 4

// Like BattleIntroSlide1, but BG1 fades out by blending instead of scrolling away, and terrain 4
// adds a vertical wave that runs through all states.
static void BattleIntroSlide2(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    gBattle_BG1_X = (u16)(gBattle_BG1_X + (tTerrain == 3 ? 6 : 8));
    if (tTerrain == WAVE_TERRAIN)
    {
        gBattle_BG1_Y = (u16)(Cos2((u16)tWaveAngle) / 512 - 8);
        // The angle is in degrees: 45 frames of 4 to reach 180, then 30 frames of 6 to reach 360,
        // where it returns to 0. The second half of the wave is therefore faster.
        tWaveAngle = (s16)(tWaveAngle + (tWaveAngle < 180 ? 4 : 6));
        if (tWaveAngle >= 360)
            tWaveAngle = 0;
    }
    switch (tState)
    {
    case 0:
        StartSlideCounter(data);
        tBlend = 16;
        tState++;
        break;
    case 1:
        if (WaitSlideCounter(data))
            tState++;
        break;
    case 2:
        if (OpenSlideWindow(data, TRUE))
            tState++;
        break;
    case 3:
        if (tDelay != 0)
        {
            if (--tDelay == 0)
            {
                SetGpuReg(REG_OFFSET_BLDCNT, INTRO_BLEND_CNT);
                SetGpuReg(REG_OFFSET_BLDALPHA, 0x0F);
                SetGpuReg(REG_OFFSET_BLDY, 0);
            }
        }
        else if ((tBlend & 0x1F) && --tFadeTimer == 0)
        {
            // Adding 0xFF takes 1 from the low coefficient and gives 1 to the high one: 0x0010,
            // 0x010F, and after 16 steps 0x1000. The mask is 0x1F because the start value 16 would
            // read as 0 under 0x0F. One step in 4 frames puts the last on frame 93 of 120.
            tBlend = (s16)(tBlend + 0xFF);
            tFadeTimer = 4;
        }
        if (SlideHalves(data))
        {
            SetBattleLayers(TRUE);
            tState++;
        }
        break;
    case 4:
        BattleIntroSlideEnd(taskId);
        // Returns instead of breaking, since the write below would put tBlend back into the
        // register BattleIntroSlideEnd has just cleared.
        return;
    }
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)tBlend);
}

// Starts half blended, at 8 and 8, from state 0 on, and fades the rest after the delay.
static void BattleIntroSlide3(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    gBattle_BG1_X = (u16)(gBattle_BG1_X + 8);
    switch (tState)
    {
    case 0:
        SetGpuReg(REG_OFFSET_BLDCNT, INTRO_BLEND_CNT);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x0808);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        tBlend = 0x0808;
        StartSlideCounter(data);
        tState++;
        break;
    case 1:
        if (WaitSlideCounter(data))
            tState++;
        break;
    case 2:
        if (OpenSlideWindow(data, TRUE))
            tState++;
        break;
    case 3:
        if (tDelay != 0)
            tDelay--;
        else if ((tBlend & 0x0F) && --tFadeTimer == 0)
        {
            // The same step as in BattleIntroSlide2: from 0x0808 to 0x1000 in 8 steps, 6 frames
            // apart, so the last falls on frame 75 of the slide.
            tBlend = (s16)(tBlend + 0xFF);
            tFadeTimer = 6;
        }
        if (SlideHalves(data))
        {
            SetBattleLayers(TRUE);
            tState++;
        }
        break;
    case 4:
        BattleIntroSlideEnd(taskId);
        return;
    }
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)tBlend);
}

#define LINK_SLIDE_WAIT 32
#define LINK_WIN_OUT 0x3F06
#define LINK_FRAME_SPLIT_X 80

static void StartVsLetter(u8 spriteId)
{
    // Keeps an id that names no sprite from indexing past gSprites.
    if (spriteId >= MAX_SPRITES)
        return;
    gSprites[spriteId].oam.objMode = 2;   // object window
    gSprites[spriteId].callback = SpriteCB_VsLetterInit;
}

static void BattleIntroSlideLink(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // From state 2 on the two frame halves move apart by 3 a frame. From 0 they pass 80 after 27
    // frames; the next frame clears both tilemaps and sets tBlend so that this block stops. That
    // is well before the 120 frames of state 3 are over.
    if (tState > 1 && tBlend == 0)
    {
        if ((s16)gBattle_BG1_X >= LINK_FRAME_SPLIT_X)
        {
            memset(gPcVram + INTRO_ENTRY_TILEMAP_VRAM, 0, INTRO_TILEMAP_SIZE);
            memset(gPcVram + INTRO_SECOND_TILEMAP_VRAM, 0, INTRO_TILEMAP_SIZE);
            tBlend = 1;
        }
        else
        {
            gBattle_BG1_X = (u16)(gBattle_BG1_X + 3);
            gBattle_BG2_X = (u16)(gBattle_BG2_X - 3);
        }
    }
    switch (tState)
    {
    case 0:
        tCounter = LINK_SLIDE_WAIT;
        tState++;
        break;
    case 1:
        if (--tCounter == 0)
        {
            StartVsLetter(gBattleStruct->linkBattleVsSpriteId_V);
            StartVsLetter(gBattleStruct->linkBattleVsSpriteId_S);
            SetGpuReg(REG_OFFSET_WININ, INTRO_SLIDE_WIN_IN);
            SetGpuReg(REG_OFFSET_WINOUT, LINK_WIN_OUT);
            tState++;
        }
        break;
    case 2:
        if (OpenSlideWindow(data, FALSE))
            tState++;
        break;
    case 3:
        if (SlideHalves(data))
        {
            SetBattleLayers(FALSE);
            tState++;
        }
        break;
    case 4:
        BattleIntroSlideEnd(taskId);
        break;
    }
}

// --- Background utilities ---

#define BG_ATTRIBUTE_COUNT 7

// Each attribute's lowest bit and width in the control register.
static const u8 sAttributeShift[BG_ATTRIBUTE_COUNT] = {14, 13, 6, 2, 0, 7, 8};
// Both tables are indexed by attribute id and must stay in step. Id 6, shift 8 and width 5, covers
// the mask 0x1F00.
static const u8 sAttributeWidth[BG_ATTRIBUTE_COUNT] = {2, 1, 1, 2, 2, 1, 5};

void SetAnimBgAttribute(u8 bgId, u8 attributeId, u8 value)
{
    if (bgId > 3)
        return;
    u16 cnt = GetGpuReg(gBattleAnimRegOffsBgCnt[bgId]);
    if (attributeId < BG_ATTRIBUTE_COUNT)
    {
        u16 mask = (u16)(((1u << sAttributeWidth[attributeId]) - 1) << sAttributeShift[attributeId]);
        // The mask is applied to the shifted value too, so a value too wide for its field loses
        // its upper bits and leaves the neighbouring fields alone.
        cnt = (u16)((cnt & ~mask) | ((value << sAttributeShift[attributeId]) & mask));
    }
    SetGpuReg(gBattleAnimRegOffsBgCnt[bgId], cnt);
}

// A bad background or attribute id gives 0, which a caller cannot tell from a field that holds 0.
s32 GetAnimBgAttribute(u8 bgId, u8 attributeId)
{
    if (bgId > 3 || attributeId >= BG_ATTRIBUTE_COUNT)
        return 0;
    u16 cnt = GetGpuReg(gBattleAnimRegOffsBgCnt[bgId]);
    return (cnt >> sAttributeShift[attributeId]) & ((1u << sAttributeWidth[attributeId]) - 1);
}

#define BATTLER_BG_TILEMAP_WIDTH 32
#define BATTLER_BG_TILEMAP_ENTRIES (BATTLER_BG_TILEMAP_WIDTH * BATTLER_BG_TILEMAP_WIDTH)
#define BATTLER_BG_TILES_SIZE 0x1000
#define BATTLER_BG_TILEMAP_SIZE 0x800

void CopyBattlerSpriteToBg(s32 bgId, u8 x, u8 y, u8 battlerPosition, u8 palno, u8 *tilesDest, u16 *tilemapDest,
                           u16 tilesOffset)
{
    if (battlerPosition >= MAX_BATTLERS_COUNT || gCritterSpritesGfxPtr == nullptr || tilesDest == nullptr ||
        tilemapDest == nullptr || gCritterSpritesGfxPtr->sprites[battlerPosition] == nullptr)
        return;
    // Pictures are stored by position but forms by battler id, hence the conversion.
    u8 battler = GetBattlerAtPosition(battlerPosition);
    u8 form = battler < MAX_BATTLERS_COUNT ? gBattleCritterForms[battler] : 0;
    if (form >= CRITTER_PIC_FRAMES)
        form = 0;   // past the picture buffer
    memcpy(tilesDest, gCritterSpritesGfxPtr->sprites[battlerPosition] + CRITTER_PIC_FRAME_SIZE * form,
           CRITTER_PIC_FRAME_SIZE);
    LoadBgTiles((u8)bgId, tilesDest, BATTLER_BG_TILES_SIZE, tilesOffset);
    u16 entry = tilesOffset;
    // The entry number also advances over cells outside the 32 by 32 map, so a clipped picture
    // keeps its tiles in place. With x 4, y 2, tilesOffset 0x10 and palno 8, cell 68 gets 0x8010
    // and the next row starts at cell 100 with 0x8018. The counters are u32 so that x + 8 cannot
    // wrap at 256.
    for (u32 row = y; row < (u32)y + 8; row++)
        for (u32 column = x; column < (u32)x + 8; column++, entry++)
            if (row < BATTLER_BG_TILEMAP_WIDTH && column < BATTLER_BG_TILEMAP_WIDTH)
                tilemapDest[row * BATTLER_BG_TILEMAP_WIDTH + column] = (u16)(entry | (palno << 12));
    // The whole map of 32 * 32 entries of 2 bytes is loaded, so tilemapDest must be a complete,
    // filled map and not just the 8 by 8 part written here.
    LoadBgTilemap((u8)bgId, tilemapDest, BATTLER_BG_TILEMAP_SIZE, 0);
}
