// The wonder news view: a copy of the saved news, its design, the title and
// the ten body lines in a window clipped to the body area, the scroll arrows,
// scrolling by whole lines, and the enter and exit sequences.
#include "multiplayer/mystery_gift_view.h"

#include <cstddef>
#include <cstring>

#include "constants/characters.h"
#include "constants/display.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "multiplayer/mystery_gift_menu.h"
#include "system/bios.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

// Shows the saved news as a fixed title above a body that scrolls by whole lines. WonderNews_Init
// makes a heap copy, WonderNews_Enter builds the screen one state per call, WonderNews_GetInput
// then handles keys and scrolling, and WonderNews_Exit takes the screen down before
// WonderNews_Destroy frees the copy. All body lines are drawn once; scrolling merely moves layers
// 2 and 3, while a hardware window hides layer 2 outside the body area. Enter and Exit share
// enterExitState and return 0 while busy, 1 when done and -1 without data.
PC_ASSET_DATA(WonderGraphics, sNewsGraphics, WONDER_DESIGNS);
PC_ASSET_ADDRS(sNewsGraphics, offsetof(WonderGraphics, tiles), sizeof(WonderGraphics));
PC_ASSET_ADDRS(sNewsGraphics, offsetof(WonderGraphics, map), sizeof(WonderGraphics));
PC_ASSET_ADDRS(sNewsGraphics, offsetof(WonderGraphics, pal), sizeof(WonderGraphics));
PC_ASSET_DATA(u8, sNewsTextColorTable, WONDER_TEXT_COLORS * 3);
PC_ASSET_DATA(WindowTemplate, sNewsWindowTemplates, 2);
PC_ASSET_DATA(u8, gWonderNewsBgGfx, WONDER_DESIGNS *WONDER_GFX_TILES_CAPACITY);
PC_ASSET_DATA(u8, gWonderNewsBgMaps, WONDER_DESIGNS *WONDER_GFX_MAP_CAPACITY);
PC_ASSET_DATA(u16, gWonderNewsBgPals, WONDER_DESIGNS * 16);

#define NEWS_FONT FONT_NORMAL_COPY_2
#define DESIGN_TILE_OFFSET 8
#define DESIGN_PALETTE 1
// Pixels per call. LINE_HEIGHT must be a multiple of this, or a scroll would stop past the line
// boundary.
#define SCROLL_STEP 2
#define LINE_HEIGHT 16
#define TITLE_WIDTH 224
#define BODY_TOP 26
#define BODY_BOTTOM 152
// Marks that no arrow task exists. It is tested before each removal, so a pair is not removed
// twice.
#define ARROWS_NONE 0xFF
#define DISPCNT_WIN0_ON 0x2000
#define WIN_BG_ALL 0x0F
#define WIN_OBJ 0x10
#define WIN_BG_OUTSIDE 0x0B   // layers 0, 1 and 3
// Packs a start and an end into one window register, the start in the high byte: 26 and 152 give
// 0x1A98.
#define WIN_RANGE(a, b) (u16)(((a) << 8) | (b))

// Null until WonderNews_Init succeeds and again after WonderNews_Destroy; the public functions
// test it first.
static WonderNewsData *sWonderNewsData;

WonderNewsData *WonderNews_Data(void)
{
    return sWonderNewsData;
}

// --- Set-up ---

bool32 WonderNews_Init(const WonderNews *news)
{
    if (news == nullptr)
        return FALSE;
    sWonderNewsData = static_cast<WonderNewsData *>(AllocZeroed(sizeof(WonderNewsData)));
    if (sWonderNewsData == nullptr)
        return FALSE;
    WonderNewsData *d = sWonderNewsData;
    d->news = *news;
    // An out-of-range design falls back to 0, as the number indexes sNewsGraphics on the next
    // step.
    if (d->news.bgType >= WONDER_DESIGNS)
        d->news.bgType = 0;
    d->gfx = PcAddrOf(&sNewsGraphics[d->news.bgType]);
    d->arrowTaskId = ARROWS_NONE;
    for (u16 &id : d->windowIds)
        id = WINDOW_NONE;
    return TRUE;
}

// Call it after WonderNews_Exit has finished: the window ids and the arrow task id live in this
// block and are lost with it.
void WonderNews_Destroy(void)
{
    if (sWonderNewsData == nullptr)
        return;
    memset(sWonderNewsData, 0, sizeof(*sWonderNewsData));
    Free(sWonderNewsData);
    sWonderNewsData = nullptr;
}

static const WonderGraphics *Design(const WonderNewsData *d)
{
    return static_cast<const WonderGraphics *>(PcPtrAt(d->gfx));
}

static const void *GraphicsAt(PcAddr addr)
{
    return PcObjectRoom(addr) != 0 ? PcPtrAt(addr) : nullptr;
}

// --- Texts and windows ---

static void CopyNewsText(u8 *dest, const u8 *src)
{
    memcpy(dest, src, WONDER_TEXT_LENGTH);
    dest[WONDER_TEXT_LENGTH] = EOS;
}

// Terminates the texts and works out how far the body can scroll. It has to run before the arrows
// are added, because it fills their template.
static void BufferNewsText(WonderNewsData *d)
{
    CopyNewsText(d->titleText, d->news.titleText);
    for (int i = 0; i < WONDER_NEWS_BODY_LINES; i++)
        CopyNewsText(d->bodyText[i], d->news.bodyText[i]);
    d->scrollEnd = 0;
    // Eight lines fit in the body area, so each non-empty line from the ninth on adds one scroll
    // step. With both extra lines filled scrollEnd is 2; with neither it is 0 and the body cannot
    // scroll.
    for (int i = 8; i < WONDER_NEWS_BODY_LINES; i++)
        if (d->news.bodyText[i][0] != EOS)
            d->scrollEnd++;
    ScrollArrowsTemplate &a = d->arrowsTemplate;
    a.firstArrowType = SCROLL_ARROW_UP;
    a.firstX = 232;
    a.firstY = 24;
    a.secondArrowType = SCROLL_ARROW_DOWN;
    a.secondX = 232;
    a.secondY = 152;
    a.fullyUpThreshold = 0;
    // The thresholds are the two ends of scrollOffset, the value handed over together with this
    // template.
    a.fullyDownThreshold = d->scrollEnd;
    a.tileTag = TAG_NEWS_ARROWS;
    a.palTag = TAG_NEWS_ARROWS;
    a.palNum = 0;
}

static const u8 *Colors(u8 index)
{
    return &sNewsTextColorTable[(index % WONDER_TEXT_COLORS) * 3];
}

static void DrawNewsWindows(WonderNewsData *d)
{
    const WonderGraphics *g = Design(d);
    u8 title = (u8)d->windowIds[NEWS_WIN_TITLE];
    u8 body = (u8)d->windowIds[NEWS_WIN_BODY];
    if (g == nullptr || title == WINDOW_NONE || body == WINDOW_NONE)
        return;
    FillWindowPixelBuffer(title, 0);
    FillWindowPixelBuffer(body, 0);
    // Centres the title: a text 100 wide starts at (224 - 100) / 2 = 62. One wider than the window
    // gives a negative x, which becomes 0.
    s32 x = (TITLE_WIDTH - GetStringWidth(NEWS_FONT, d->titleText, GetFontAttribute(NEWS_FONT, FONTATTR_LETTER_SPACING))) / 2;
    AddTextPrinterParameterized3(title, NEWS_FONT, (u8)(x < 0 ? 0 : x), 6, Colors(g->titleTextPal), 0, d->titleText);
    // Draws all ten lines, including those below the visible area. The last starts at 2 + 16 * 9 =
    // 146, which still fits the byte that y is cast to.
    for (int i = 0; i < WONDER_NEWS_BODY_LINES; i++)
        AddTextPrinterParameterized3(body, NEWS_FONT, 0, (u8)(2 + LINE_HEIGHT * i), Colors(g->bodyTextPal), 0,
                                     d->bodyText[i]);
    CopyWindowToVram(title, COPYWIN_FULL);
    CopyWindowToVram(body, COPYWIN_FULL);
}

// --- Scroll arrows ---

void WonderNews_RemoveScrollIndicatorArrowPair(void)
{
    WonderNewsData *d = sWonderNewsData;
    if (d == nullptr)
        return;
    if (!d->verticalScrollDisabled && d->arrowTaskId != ARROWS_NONE)
    {
        RemoveScrollIndicatorArrowPair(d->arrowTaskId);
        d->arrowTaskId = ARROWS_NONE;
    }
    d->verticalScrollDisabled = TRUE;
}

// Undoes the removal and unlocks scrolling. It acts only after a removal, so it cannot add a
// second pair beside the one WonderNews_Enter created.
void WonderNews_AddScrollIndicatorArrowPair(void)
{
    WonderNewsData *d = sWonderNewsData;
    if (d == nullptr)
        return;
    if (d->verticalScrollDisabled)
    {
        if (d->arrowTaskId == ARROWS_NONE)
            d->arrowTaskId = AddScrollIndicatorArrowPair(&d->arrowsTemplate, &d->scrollOffset);
        d->verticalScrollDisabled = FALSE;
    }
}

// --- Scrolling ---

static void UpdateNewsScroll(WonderNewsData *d)
{
    u32 op = d->scrollingDown ? BG_COORD_ADD : BG_COORD_SUB;
    // Layer positions have 8 fraction bits, so 2 pixels are passed as 0x200. Both layers move by
    // the same amount to keep the text on its background.
    ChangeBgY(2, (u32)d->scrollIncrement << 8, (u8)op);
    ChangeBgY(3, (u32)d->scrollIncrement << 8, (u8)op);
    d->scrollTotal += d->scrollIncrement;
    // The offset changes only once the whole line has passed, so during a scroll it still names
    // the old position.
    if (d->scrollTotal > LINE_HEIGHT - 1)
    {
        if (d->scrollingDown)
            d->scrollOffset++;
        else
            d->scrollOffset--;
        d->scrolling = FALSE;
        d->scrollTotal = 0;
    }
}

// Call it once per frame, even without new keys, since it also drives a scroll that is under way.
// When several keys are pressed together, A wins over B, then up, then down.
u32 WonderNews_GetInput(u16 newKeys)
{
    WonderNewsData *d = sWonderNewsData;
    if (d == nullptr)
        return NEWS_INPUT_NONE;
    // Keys are ignored until the line is complete, A and B included, so the view is not left
    // halfway between two lines.
    if (d->scrolling)
    {
        UpdateNewsScroll(d);
        return NEWS_INPUT_NONE;
    }
    if (newKeys & A_BUTTON)
        return NEWS_INPUT_A;
    if (newKeys & B_BUTTON)
        return NEWS_INPUT_B;
    if (newKeys & DPAD_UP)
    {
        if (d->scrollOffset == 0 || d->verticalScrollDisabled)
            return NEWS_INPUT_NONE;
        d->scrollIncrement = SCROLL_STEP;
        d->scrollingDown = FALSE;
        d->scrolling = TRUE;
        UpdateNewsScroll(d);
        return NEWS_INPUT_SCROLL_UP;
    }
    if (newKeys & DPAD_DOWN)
    {
        // Testing for equality is enough, because the offset starts at 0 and changes by one line
        // at a time.
        if (d->scrollOffset == d->scrollEnd || d->verticalScrollDisabled)
            return NEWS_INPUT_NONE;
        d->scrollIncrement = SCROLL_STEP;
        d->scrollingDown = TRUE;
        d->scrolling = TRUE;
        UpdateNewsScroll(d);
        return NEWS_INPUT_SCROLL_DOWN;
    }
    return NEWS_INPUT_NONE;
}

// --- Enter and exit ---

s32 WonderNews_Enter(void)
{
    WonderNewsData *d = sWonderNewsData;
    if (d == nullptr)
        return -1;
    const WonderGraphics *g = Design(d);
    switch (d->enterExitState)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        break;
    case 1:
        if (UpdatePaletteFade() != PALETTE_FADE_STATUS_DONE)
            return 0;
        // Layer positions and window registers change only once the screen is black. All four
        // layers start from the top, matching a scroll offset of 0.
        for (u8 bg = 0; bg < 4; bg++)
            ChangeBgY(bg, 0, BG_COORD_SET);
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, DISPLAY_WIDTH));
        SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(BODY_TOP, BODY_BOTTOM));
        // Inside the window all layers and sprites show. Outside it layer 2 is left out, so body
        // lines scrolled above row 26 or below row 152 disappear.
        SetGpuReg(REG_OFFSET_WININ, WIN_BG_ALL | WIN_OBJ);
        SetGpuReg(REG_OFFSET_WINOUT, WIN_BG_OUTSIDE | WIN_OBJ);
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        break;
    case 2:
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
        FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 30, 20);
        // Layers 2 and 3 are cleared four rows beyond the 20 visible ones. Two scrolled lines are
        // 32 pixels, which brings exactly those rows into view.
        FillBgTilemapBufferRect_Palette0(2, 0, 0, 0, 30, 24);
        FillBgTilemapBufferRect_Palette0(3, 0, 0, 0, 30, 24);
        for (u8 bg = 0; bg < 4; bg++)
            CopyBgTilemapBufferToVram(bg);
        if (g != nullptr && GraphicsAt(g->tiles) != nullptr)
            DecompressAndCopyTileDataToVram(3, GraphicsAt(g->tiles), 0, DESIGN_TILE_OFFSET, 0);
        d->windowIds[NEWS_WIN_TITLE] = AddWindow(&sNewsWindowTemplates[NEWS_WIN_TITLE]);
        d->windowIds[NEWS_WIN_BODY] = AddWindow(&sNewsWindowTemplates[NEWS_WIN_BODY]);
        break;
    case 3:
    {
        // Repeats this state until the temporary buffer of the tile data queued in state 2 can be
        // released.
        if (FreeTempTileDataBuffersIfPossible())
            return 0;
        // Keeps the new colours from being transferred until state 6, when the layers and texts
        // are ready.
        gPaletteFade.bufferTransferDisabled = TRUE;
        const u16 *pal = g != nullptr ? static_cast<const u16 *>(PcPtrAtChecked(g->pal, 32)) : nullptr;
        if (pal != nullptr)
            LoadPalette(pal, DESIGN_PALETTE * 16, 32);
        const void *map = g != nullptr ? GraphicsAt(g->map) : nullptr;
        if (map != nullptr)
        {
            LZ77UnCompWram(map, d->bgTilemapBuffer);
            // The design map is split: its top 3 rows go to layer 1, which stays still under the
            // title, and the 23 rows from row 3 on go to layer 3, which scrolls with the body.
            CopyRectToBgTilemapBufferRect(1, d->bgTilemapBuffer, 0, 0, 30, 3, 0, 0, 30, 3, DESIGN_PALETTE,
                                          DESIGN_TILE_OFFSET, 0);
            CopyRectToBgTilemapBufferRect(3, d->bgTilemapBuffer, 0, 3, 30, 23, 0, 3, 30, 23, DESIGN_PALETTE,
                                          DESIGN_TILE_OFFSET, 0);
        }
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(3);
        break;
    }
    case 4:
        BufferNewsText(d);
        break;
    case 5:
        DrawNewsWindows(d);
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(2);
        break;
    case 6:
        ShowBg(1);
        ShowBg(2);
        ShowBg(3);
        gPaletteFade.bufferTransferDisabled = FALSE;
        // Needs the template from state 4. The arrows get the address of scrollOffset, so the pair
        // has to be removed before the data block is freed.
        d->arrowTaskId = AddScrollIndicatorArrowPair(&d->arrowsTemplate, &d->scrollOffset);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        UpdatePaletteFade();
        break;
    default:
        if (UpdatePaletteFade() != PALETTE_FADE_STATUS_DONE)
            return 0;
        d->enterExitState = 0;
        return 1;
    }
    d->enterExitState++;
    return 0;
}

// Takes the view down in the dark and brings back the menu. Start it only after WonderNews_Enter
// has returned 1, as it continues from the shared state counter.
s32 WonderNews_Exit(bool32 useCancel)
{
    WonderNewsData *d = sWonderNewsData;
    if (d == nullptr)
        return -1;
    switch (d->enterExitState)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        break;
    case 1:
        if (UpdatePaletteFade() != PALETTE_FADE_STATUS_DONE)
            return 0;
        ChangeBgY(2, 0, BG_COORD_SET);
        // The window is switched off as well as emptied; otherwise its clipping would still apply
        // to the menu shown next.
        SetGpuReg(REG_OFFSET_WIN0H, 0);
        SetGpuReg(REG_OFFSET_WIN0V, 0);
        SetGpuReg(REG_OFFSET_WININ, 0);
        SetGpuReg(REG_OFFSET_WINOUT, 0);
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        break;
    case 2:
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
        FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 30, 20);
        FillBgTilemapBufferRect_Palette0(2, 0, 0, 0, 30, 24);
        FillBgTilemapBufferRect_Palette0(3, 0, 0, 0, 30, 24);
        for (u8 bg = 0; bg < 4; bg++)
            CopyBgTilemapBufferToVram(bg);
        break;
    case 3:
        // Layer 3 is not hidden, because state 6 draws the menu's checkerboard on it.
        HideBg(1);
        HideBg(2);
        for (int i = 1; i >= 0; i--)
        {
            if (d->windowIds[i] != WINDOW_NONE)
                RemoveWindow((u8)d->windowIds[i]);
            d->windowIds[i] = WINDOW_NONE;
        }
        break;
    case 4:
        ChangeBgY(2, 0, BG_COORD_SET);
        ChangeBgY(3, 0, BG_COORD_SET);
        // The pair may already be gone if scrolling was locked through
        // WonderNews_RemoveScrollIndicatorArrowPair, which leaves ARROWS_NONE here.
        if (d->arrowTaskId != ARROWS_NONE)
        {
            RemoveScrollIndicatorArrowPair(d->arrowTaskId);
            d->arrowTaskId = ARROWS_NONE;
        }
        break;
    case 5:
        PrintMysteryGiftOrCardscanTopMenu(gGiftIsFromCardscan, useCancel);
        break;
    case 6:
        MG_DrawCheckerboardPattern(3);
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(3);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        break;
    default:
        if (UpdatePaletteFade() != PALETTE_FADE_STATUS_DONE)
            return 0;
        d->enterExitState = 0;
        return 1;
    }
    d->enterExitState++;
    return 0;
}
