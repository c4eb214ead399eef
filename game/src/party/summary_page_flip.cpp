// The summary screen's page flip: the flip key test, the flip task that
// rebuilds the windows and draws the new page's tilemap on the page layer
// behind, the layer priorities, the 60-pixel-a-frame slide run in vertical
// blank with the HP and experience gauges sliding along, and the end test.
#include "party/summary_page_flip.h"

#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "party/critter_summary_screen.h"
#include "party/summary_move_select.h"
#include "party/summary_pages.h"
#include "party/summary_sprites.h"
#include "script/help_system.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

// Turns a left or right page change into a scrolled transition. The flip task works through
// numbered steps, one per call: it swaps sprites, opens windows, writes tilemaps and starting
// scroll values, then raises flippingPages and waits. The movement itself is done by the vertical
// blank step, which carries flipPagesBgHofs between 0 and 240; the task only polls that offset
// through the end test. Both sides choose their branch from curPageIndex, the page being entered,
// and pageFlipDirection, so these two fields must not change until the task has ended.
#define BUTTON_MODE_L_EQUALS_R_PAGES 1
#define DISPCNT_WIN1_ON 0x4000
#define FLIP_DISTANCE 240
#define FLIP_STEP 60
#define EXP_BAR_LEFT 156
#define HP_BAR_LEFT 172
#define BAR_SPRITE_WIDTH 8
#define BGCNT_PRIORITY_MASK 3

// --- Flip input ---

bool8 IsPageFlipInput(u8 direction)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // An egg refuses both directions, even one stored in lastPageFlipDirection.
    if (s->isEgg)
        return FALSE;
    // A direction left in lastPageFlipDirection counts as one key press and is used up here; 0xFF
    // means none is stored. It is tested before the block below, so a stored press is accepted
    // even while a flip is running.
    if (s->lastPageFlipDirection != 0xFF && s->lastPageFlipDirection == direction)
    {
        s->lastPageFlipDirection = 0xFF;
        return TRUE;
    }
    // During a flip the same direction still gets through; only the opposite one is refused.
    if (s->inhibitPageFlipInput == 1 && direction != s->pageFlipDirection)
        return FALSE;
    bool8 pageButtons = gSaveBlock2Ptr != nullptr && gSaveBlock2Ptr->optionsButtonMode == BUTTON_MODE_L_EQUALS_R_PAGES;
    if (direction == 0)
        return (gMain.newKeys & DPAD_LEFT) || (pageButtons && (gMain.newKeys & L_BUTTON));
    if (direction == 1)
        return (gMain.newKeys & DPAD_RIGHT) || (pageButtons && (gMain.newKeys & R_BUTTON));
    return FALSE;
}

bool8 PageFlipInputIsDisabled(u8 direction)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    return s->inhibitPageFlipInput == 1 && direction != s->pageFlipDirection;
}

void CritterSum_UpdateWin1ActiveFlag(u8 page)
{
    if (page < CRSS_PAGE_MOVES_INFO)
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
    else
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
}

void CritterSum_SetHelpContext(void)
{
    u8 page = sCritterSummaryScreen->curPageIndex;
    SetHelpContext(page == CRSS_PAGE_INFO ? 6 : page == CRSS_PAGE_SKILLS ? 7
                                                                         : 8);
}

// --- Layers and priorities ---

static bool8 FlipsRight(void)
{
    return sCritterSummaryScreen->pageFlipDirection == 1;
}

// Writes the priority to both the layer's attribute and its control register: later choices here
// read the attribute back, while the display follows the register. The registers are two bytes
// apart, so layer 2 is at REG_OFFSET_BG0CNT + 4, and only the low two bits change. A lower number
// is drawn in front.
static void SetBgPriority(u8 bg, u8 priority)
{
    SetBgAttribute(bg, BG_ATTR_PRIORITY, priority);
    u8 reg = (u8)(REG_OFFSET_BG0CNT + 2 * bg);
    SetGpuReg(reg, (u16)((GetGpuReg(reg) & ~BGCNT_PRIORITY_MASK) | (priority & BGCNT_PRIORITY_MASK)));
}

static void SetBarSpritePriority(u8 priority)
{
    if (sHpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
        {
            if (sHpBarObjs->sprites[i] != nullptr)
                sHpBarObjs->sprites[i]->oam.priority = priority & 3;
        }
    }
    if (sExpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
        {
            if (sExpBarObjs->sprites[i] != nullptr)
                sExpBarObjs->sprites[i]->oam.priority = priority & 3;
        }
    }
}

// A left flip ignores both arguments and swaps layers 1 and 2, as (0, 0) does for a right flip:
// priorities 1 and 2 become 2 and 1. For right flips (0, 1) keeps the order, and a moveLayer0 of 1
// puts the text layer between the two page layers. The order is taken from the current attributes,
// so a second swapping call undoes the first.
void CritterSum_UpdateBgPriorityForPageFlip(u8 moveLayer0, u8 keepOrder)
{
    u8 b1 = (u8)GetBgAttribute(1, BG_ATTR_PRIORITY);
    u8 b2 = (u8)GetBgAttribute(2, BG_ATTR_PRIORITY);
    u8 front = b1 < b2 ? 1 : 2;
    u8 back = front == 1 ? 2 : 1;
    u8 layer0;
    if (!FlipsRight() || (moveLayer0 == 0 && keepOrder == 0))
    {
        layer0 = 0;
        SetBgPriority(back, 1);
        SetBgPriority(front, 2);
    }
    else if (moveLayer0 == 0)
    {
        layer0 = 0;
        SetBgPriority(front, 1);
        SetBgPriority(back, 2);
    }
    else if (moveLayer0 == 1)
    {
        layer0 = 1;
        SetBgPriority(keepOrder ? front : back, 0);
        SetBgPriority(keepOrder ? back : front, 2);
    }
    else
    {
        return;
    }
    SetBgPriority(0, layer0);
    bool8 skillsRight = sCritterSummaryScreen->curPageIndex == CRSS_PAGE_SKILLS && FlipsRight();
    // Read after the layers are set, so the gauges follow layer 1's new priority, except on a
    // right flip to the skills page, where they share the text layer's.
    SetBarSpritePriority(skillsRight ? layer0 : (u8)GetBgAttribute(1, BG_ATTR_PRIORITY));
}

// --- Gauge positions ---

static void SetBarCoords(u16 shift)
{
    if (sExpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
        {
            // The stored x is set even when a sprite is absent, since the slide steps continue
            // from it. With a shift of 240 the first experience sprite is at 396 and the second at
            // 404.
            sExpBarObjs->xpos[i] = (u16)(EXP_BAR_LEFT + shift + BAR_SPRITE_WIDTH * i);
            if (sExpBarObjs->sprites[i] != nullptr)
                sExpBarObjs->sprites[i]->x = (s16)sExpBarObjs->xpos[i];
        }
    }
    if (sHpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
        {
            sHpBarObjs->xpos[i] = (u16)(HP_BAR_LEFT + shift + BAR_SPRITE_WIDTH * i);
            if (sHpBarObjs->sprites[i] != nullptr)
                sHpBarObjs->sprites[i]->x = (s16)sHpBarObjs->xpos[i];
        }
    }
}

void CritterSum_SetHpExpBarCoordsFullLeft(void)
{
    SetBarCoords(0);
}

void CritterSum_SetHpExpBarCoordsFullRight(void)
{
    SetBarCoords(FLIP_DISTANCE);
}

// A stored x at most 239 moves 60 right; the sprite is drawn 60 past it.
static void SlideBarOut(Sprite *sprite, u16 *xpos)
{
    // Nothing moves once the stored x is past the screen. An experience sprite at 156 goes to 216,
    // drawn at 276, then to 276, drawn at 336, and stops.
    if (*xpos > FLIP_DISTANCE - 1)
        return;
    *xpos = (u16)(*xpos + FLIP_STEP);
    if (sprite != nullptr)
        sprite->x = (s16)(*xpos + FLIP_STEP);
}

// A stored x right of its place moves 60 left, never past the place.
static void SlideBarIn(Sprite *sprite, u16 *xpos, u16 place)
{
    // From the full-right position 396 the first experience sprite needs four steps, 336, 276, 216
    // and 156, as many as the layer takes from 240 to 0.
    if (*xpos <= place)
        return;
    *xpos = *xpos - place > FLIP_STEP ? (u16)(*xpos - FLIP_STEP) : place;
    if (sprite != nullptr)
        sprite->x = (s16)*xpos;
}

void CritterSum_FlipPages_SlideHpExpBarsOut(void)
{
    if (sExpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
            SlideBarOut(sExpBarObjs->sprites[i], &sExpBarObjs->xpos[i]);
    }
    if (sHpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
            SlideBarOut(sHpBarObjs->sprites[i], &sHpBarObjs->xpos[i]);
    }
}

void CritterSum_FlipPages_SlideHpExpBarsIn(void)
{
    if (sExpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
            SlideBarIn(sExpBarObjs->sprites[i], &sExpBarObjs->xpos[i], (u16)(EXP_BAR_LEFT + BAR_SPRITE_WIDTH * i));
    }
    if (sHpBarObjs != nullptr)
    {
        for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
            SlideBarIn(sHpBarObjs->sprites[i], &sHpBarObjs->xpos[i], (u16)(HP_BAR_LEFT + BAR_SPRITE_WIDTH * i));
    }
}

void CritterSum_FlipPages_HandleHpExpBarSprites(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (!FlipsRight() && s->curPageIndex == CRSS_PAGE_SKILLS)
        CritterSum_FlipPages_SlideHpExpBarsIn();
    else if (FlipsRight() && s->curPageIndex == CRSS_PAGE_MOVES)
        CritterSum_FlipPages_SlideHpExpBarsOut();
}

// --- Slide ---

void CritterSum_FlipPages_SlideLayerLeft(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (s->flipPagesBgHofs >= FLIP_DISTANCE)
        return;
    s->flipPagesBgHofs = (s16)(s->flipPagesBgHofs + FLIP_STEP);
    if (s->flipPagesBgHofs > FLIP_DISTANCE)
        s->flipPagesBgHofs = FLIP_DISTANCE;
    u8 reg = s->whichBgLayerToTranslate == 1 ? REG_OFFSET_BG1HOFS : REG_OFFSET_BG2HOFS;
    // The register takes the negated offset, so as the offset grows from 0 to 240 the picture
    // travels right until it is off the screen. At 60 the register gets 0xFFC4.
    SetGpuReg(reg, (u16)-s->flipPagesBgHofs);
}

void CritterSum_FlipPages_SlideLayeRight(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // The offset falls through 240, 180, 120, 60 and 0, which brings the picture in from the right
    // edge. It must start on a multiple of 60: a remainder of 1 to 59 would never be worked off,
    // and the end test waits for 0.
    if (s->flipPagesBgHofs < FLIP_STEP)
        return;
    s->flipPagesBgHofs = (s16)(s->flipPagesBgHofs - FLIP_STEP);
    u8 reg = s->whichBgLayerToTranslate == 1 ? REG_OFFSET_BG2HOFS : REG_OFFSET_BG1HOFS;
    SetGpuReg(reg, (u16)-s->flipPagesBgHofs);
    // The text layer travels with the page, except into the move-detail page, where it stays put.
    if (s->curPageIndex != CRSS_PAGE_MOVES_INFO)
        SetGpuReg(REG_OFFSET_BG0HOFS, (u16)-s->flipPagesBgHofs);
}

// The page layer moves right when entering the move-detail page or going
// left to any page but the moves page; otherwise it moves left.
static bool8 SlidesRight(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (FlipsRight())
        return s->curPageIndex == CRSS_PAGE_MOVES_INFO;
    return s->curPageIndex != CRSS_PAGE_MOVES;
}

void CritterSum_FlipPages_HandleBgHofs(void)
{
    if (SlidesRight())
        CritterSum_FlipPages_SlideLayeRight();
    else
        CritterSum_FlipPages_SlideLayerLeft();
}

// Moves the layer and the gauges by one step each. It does not test flippingPages, so whether a
// slide is under way is for the caller to check.
void CritterSum_FlipPages_VBlankStep(void)
{
    CritterSum_FlipPages_HandleBgHofs();
    CritterSum_FlipPages_HandleHpExpBarSprites();
}

void CritterSum_InitBgCoordsBeforePageFlips(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    u8 page = s->curPageIndex;
    if (FlipsRight())
    {
        if (page == CRSS_PAGE_MOVES_INFO)
        {
            s->flipPagesBgHofs = FLIP_DISTANCE;
        }
        else if (page == CRSS_PAGE_SKILLS || page == CRSS_PAGE_MOVES)
        {
            s->flipPagesBgHofs = 0;
            for (u8 bg = 0; bg < 3; bg++)
                ChangeBgX(bg, 0, BG_COORD_SET);
            // (1, 1) keeps the front layer on top at priority 0, so that it can slide off and
            // uncover the page behind it. The swap then comes in the end test.
            CritterSum_UpdateBgPriorityForPageFlip(1, 1);
            CritterSum_SetHpExpBarCoordsFullLeft();
        }
        return;
    }
    if (page == CRSS_PAGE_MOVES)
    {
        // Left flips to this page and to the info and skills pages swap the layers before the
        // slide, so the end test reports them done without a second swap.
        CritterSum_UpdateBgPriorityForPageFlip(0, 0);
        s->flipPagesBgHofs = 0;
        ChangeBgX(1, 0, BG_COORD_SET);
        ChangeBgX(2, 0, BG_COORD_SET);
    }
    else if (page == CRSS_PAGE_INFO || page == CRSS_PAGE_SKILLS)
    {
        s->flipPagesBgHofs = FLIP_DISTANCE;
        // The layer behind has to be looked up before the priority call below, which makes it the
        // front one. Scroll values carry eight fraction bits, hence the shift by 8.
        u8 behind = GetBgAttribute(2, BG_ATTR_PRIORITY) >= GetBgAttribute(1, BG_ATTR_PRIORITY) ? 2 : 1;
        ChangeBgX(behind, FLIP_DISTANCE << 8, BG_COORD_SET);
        ChangeBgX(0, FLIP_DISTANCE << 8, BG_COORD_SET);
        CritterSum_UpdateBgPriorityForPageFlip(1, 0);
        if (page == CRSS_PAGE_SKILLS)
            CritterSum_SetHpExpBarCoordsFullRight();
    }
}

// The end test's outcomes: still sliding, finished, finished with the page
// layers' priorities reset.
enum
{
    FLIP_SLIDING,
    FLIP_DONE,
    FLIP_DONE_RESET_PRIORITY,
};

// Compares the offset with the end its slide is heading for and pins it there. Right flips to the
// skills and moves pages run up to 240; the move-detail page, and left flips to the info and
// skills pages, run down to 0. The result also says whether the layers still have to be swapped.
static u8 FlipOutcome(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    s16 *h = &s->flipPagesBgHofs;
    u8 page = s->curPageIndex;
    bool8 atEnd = *h > FLIP_DISTANCE - 1;
    bool8 atStart = *h <= 0;
    if (FlipsRight())
    {
        switch (page)
        {
        case CRSS_PAGE_MOVES_INFO:
            if (!atStart)
                return FLIP_SLIDING;
            *h = 0;
            return FLIP_DONE_RESET_PRIORITY;
        case CRSS_PAGE_UNK4:
        case CRSS_PAGE_SKILLS:
        case CRSS_PAGE_MOVES:
            if (!atEnd)
                return FLIP_SLIDING;
            *h = FLIP_DISTANCE;
            return page == CRSS_PAGE_UNK4 ? FLIP_DONE : FLIP_DONE_RESET_PRIORITY;
        }
        // No right flip ends on another page: it ends at once rather than
        // leaving the flip task waiting for ever.
        return FLIP_DONE;
    }
    switch (page)
    {
    case CRSS_PAGE_MOVES_INFO:
        if (!atStart)
            return FLIP_SLIDING;
        *h = 0;
        return FLIP_DONE_RESET_PRIORITY;
    case CRSS_PAGE_MOVES:
        // Either bound ends this flip: an offset still at 0 counts as finished just as 240 does,
        // and only values between, such as 60, keep it sliding.
        if (!atEnd && !atStart)
            return FLIP_SLIDING;
        *h = atEnd ? FLIP_DISTANCE : 0;
        return FLIP_DONE;
    case CRSS_PAGE_INFO:
    case CRSS_PAGE_SKILLS:
        if (!atStart)
            return FLIP_SLIDING;
        *h = 0;
        return FLIP_DONE;
    }
    return FLIP_DONE;
}

bool8 CritterSum_IsPageFlipFinished(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    u8 outcome = FlipOutcome();
    if (outcome == FLIP_SLIDING)
        return FALSE;
    // Runs once per flip, because the flip task stops asking after TRUE. A further call would
    // toggle the sliding layer again and could swap the priorities back.
    s->whichBgLayerToTranslate ^= 1;
    if (outcome == FLIP_DONE_RESET_PRIORITY)
        CritterSum_UpdateBgPriorityForPageFlip(0, 0);
    s->flippingPages = 0;
    return TRUE;
}

// --- Tilemaps and sprites before the slide ---

void CritterSum_CopyNewBgTilemapBeforePageFlip_2(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    const void *tilemap = nullptr;
    // The info and moves pages go to this layer, the skills and move-detail pages to
    // infoAndMovesPageBgNum. Neighbouring pages thus land on different layers as long as the two
    // numbers differ.
    u8 bg = s->skillsPageBgNum;
    switch (s->curPageIndex)
    {
    case CRSS_PAGE_INFO:
        if (!FlipsRight())
            tilemap = gSummaryScreen_PageInfo_Tilemap;
        break;
    case CRSS_PAGE_SKILLS:
        tilemap = gSummaryScreen_PageSkills_Tilemap;
        bg = s->infoAndMovesPageBgNum;
        break;
    case CRSS_PAGE_MOVES:
        tilemap = gSummaryScreen_PageMoves_Tilemap;
        break;
    case CRSS_PAGE_MOVES_INFO:
        if (FlipsRight())
        {
            tilemap = gSummaryScreen_PageMovesInfo_Tilemap;
            bg = s->infoAndMovesPageBgNum;
        }
        break;
    }
    if (tilemap != nullptr)
        CopyToBgTilemapBuffer(bg, tilemap, 0, 0);
}

void CritterSum_CopyNewBgTilemapBeforePageFlip(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    u8 page = s->curPageIndex;
    if (FlipsRight())
    {
        if (page == CRSS_PAGE_MOVES_INFO)
            CopyToBgTilemapBuffer(3, sBgTilemap_MovesPage, 0, 0);
        else if (page == CRSS_PAGE_SKILLS)
            CopyToBgTilemapBuffer(s->infoAndMovesPageBgNum, gSummaryScreen_PageSkills_Tilemap, 0, 0);
    }
    else if (page == CRSS_PAGE_SKILLS || page == CRSS_PAGE_MOVES)
    {
        CopyToBgTilemapBuffer(3, sBgTilemap_MovesInfoPage, 0, 0);
    }
}

// TRUE hides and FALSE shows. This has to run before CritterSum_ShowSpritesBeforePageFlip: on a
// left flip to the moves page the status icon is hidden here and shown again there, so the reverse
// order would leave it hidden.
void CritterSum_HideSpritesBeforePageFlip(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    u8 page = s->curPageIndex;
    if (FlipsRight())
    {
        if (page == CRSS_PAGE_MOVES)
        {
            ShowOrHideHpBarObjs(TRUE);
            ShowOrHideExpBarObjs(TRUE);
        }
        else if (page == CRSS_PAGE_MOVES_INFO)
        {
            CritterSum_ShowOrHideCritterPicSprite(TRUE);
            CritterSum_ShowOrHideCritterMarkingsSprite(TRUE);
            ShowOrHideBallIconObj(TRUE);
            ShowOrHideStatusIcon(TRUE);
            HideShowCritterpoxIcon(TRUE);
            HideShowShinyStar(TRUE);
        }
        return;
    }
    if (page == CRSS_PAGE_INFO)
    {
        ShowOrHideHpBarObjs(TRUE);
        ShowOrHideExpBarObjs(TRUE);
    }
    else if (page == CRSS_PAGE_MOVES)
    {
        ShoworHideMoveSelectionCursor(TRUE);
        CritterSum_ShowOrHideCritterIconSprite(TRUE);
        ShowOrHideStatusIcon(TRUE);
        HideShowCritterpoxIcon(TRUE);
        HideShowShinyStar(TRUE);
    }
}

void CritterSum_ShowSpritesBeforePageFlip(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    u8 page = s->curPageIndex;
    if (page == CRSS_PAGE_SKILLS)
    {
        ShowOrHideHpBarObjs(FALSE);
        ShowOrHideExpBarObjs(FALSE);
    }
    else if (page == CRSS_PAGE_MOVES_INFO && FlipsRight())
    {
        ShoworHideMoveSelectionCursor(FALSE);
        CritterSum_ShowOrHideCritterIconSprite(FALSE);
        ShowCritterpoxIconObjIfHasOrHadCritterpox();
        ShowShinyStarObjIfCritterShiny();
    }
    else if (page == CRSS_PAGE_MOVES && !FlipsRight())
    {
        CritterSum_ShowOrHideCritterPicSprite(FALSE);
        if (GetCritterData3(&s->currentCritter, CRITTER_FIELD_MARKINGS, nullptr) != 0)
            CritterSum_ShowOrHideCritterMarkingsSprite(FALSE);
        ShowOrHideStatusIcon(FALSE);
        ShowOrHideBallIconObj(FALSE);
        ShowCritterpoxIconObjIfHasOrHadCritterpox();
        ShowShinyStarObjIfCritterShiny();
    }
}

// --- Flip task ---

#define tStep data[0]

static void CopyWindowsToVram(u8 first, u8 last)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    for (u8 i = first; i <= last; i++)
    {
        if (s->windowIds[i] != WINDOW_NONE)
            CopyWindowToVram(s->windowIds[i], COPYWIN_FULL);
    }
}

static void ClearHeaderArea(u8 bg)
{
    FillBgTilemapBufferRect_Palette0(bg, 0, 0, 0, 30, 2);
    FillBgTilemapBufferRect_Palette0(bg, 0, 0, 2, 15, 2);
}

void Task_CritterSum_FlipPages(u8 taskId)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    Task *task = &gTasks[taskId];
    u8 page = s->curPageIndex;
    switch (task->tStep)
    {
    case 0:
        CritterSum_HideSpritesBeforePageFlip();
        CritterSum_ShowSpritesBeforePageFlip();
        s->inhibitPageFlipInput = 1;
        CritterSum_UpdateWin1ActiveFlag(page);
        // The windows are chosen from the layer priorities as they stand now, so this has to come
        // before step 5 reorders them.
        CritterSum_AddWindows(page);
        break;
    case 1:
        // Flips between the moves page and its detail page keep the text layer. For the others it
        // is blanked: 30 by 20 tiles is the whole 240 by 160 screen.
        if (page != CRSS_PAGE_MOVES_INFO && !(page == CRSS_PAGE_MOVES && !FlipsRight()))
        {
            FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
            CopyBgTilemapBufferToVram(0);
            ClearHeaderArea(1);
            ClearHeaderArea(2);
        }
        break;
    case 2:
        CritterSum_CopyNewBgTilemapBeforePageFlip_2();
        CritterSum_CopyNewBgTilemapBeforePageFlip();
        // The indicator shares layer 3 with the backdrop, so it is drawn after the copy above,
        // which would otherwise overwrite it.
        CritterSum_DrawPageProgressTiles();
        CritterSum_PrintPageHeaderText(page);
        break;
    case 3:
        CopyWindowsToVram(0, 2);
        break;
    case 4:
        // Returning without raising tStep repeats the step on the next call, so the tilemaps are
        // queued only once earlier background copies are through.
        if (IsDma3ManagerBusyWithBgCopy())
            return;
        CopyBgTilemapBufferToVram(3);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(1);
        break;
    case 5:
        CritterSum_InitBgCoordsBeforePageFlips();
        // Raised last, when offset and priorities are in place, so that a slide guarded by this
        // flag cannot start from old values.
        s->flippingPages = 1;
        break;
    case 6:
        if (!CritterSum_IsPageFlipFinished())
            return;
        break;
    case 7:
        // The right pane has to be printed before the creature's type icons, because printing
        // clears it and on the info page the icons are drawn into that same window.
        CritterSum_PrintRightPaneText();
        if (page == CRSS_PAGE_MOVES_INFO)
        {
            CritterSum_DrawMoveTypeIcons();
        }
        else
        {
            CritterSum_PrintBottomPaneText();
            CritterSum_PrintAbilityDataOrMoveTypes();
        }
        if (s->windowIds[5] != WINDOW_NONE)
            PutWindowTilemap(s->windowIds[5]);
        CritterSum_PrintCritterTypeIcons();
        break;
    case 8:
        CopyWindowsToVram(3, 6);
        break;
    case 9:
        if (IsDma3ManagerBusyWithBgCopy())
            return;
        CopyBgTilemapBufferToVram(0);
        ShowBg(0);
        break;
    default:
        CritterSum_SetHelpContext();
        if (page == CRSS_PAGE_MOVES_INFO)
            gTasks[s->inputHandlerTaskId].func = Task_HandleInput_SelectMove;
        task->tStep = 0;
        DestroyTask(taskId);
        // The opposite direction is accepted again only from here, once the slide and the text are
        // both done.
        s->inhibitPageFlipInput = 0;
        return;
    }
    task->tStep++;
}
