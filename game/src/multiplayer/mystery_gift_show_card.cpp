// The wonder card view: a corrected copy of the saved card, its design, the
// header, body and footer texts (with the statistics of a link card), the
// creature icon and the stamp slots, and the enter and exit sequences.
#include "multiplayer/mystery_gift_view.h"

#include <cstddef>
#include <cstring>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "multiplayer/mystery_gift_menu.h"
#include "party/critter_icons.h"
#include "system/bios.h"
#include "system/heap.h"

// Shows one saved gift card on screen and takes it down again, working from a private heap copy.
// WonderCard_Init makes that copy and corrects its values, and the drawing code then reads the
// copy through sWonderCardData. WonderCard_Enter and WonderCard_Exit are state machines meant to
// be called repeatedly: each call does one step or waits, and returns 0 while busy, 1 when
// finished and -1 when no card is set up. Both use the same enterExitState counter, so Exit
// belongs after Enter has returned 1, and WonderCard_Destroy after Exit has.
PC_ASSET_DATA(WonderGraphics, sCardGraphics, WONDER_DESIGNS);
// The tiles, map and pal words of each design are addresses within game data, not plain pointers,
// so the code resolves them through GraphicsAt or PcPtrAtChecked before use.
PC_ASSET_ADDRS(sCardGraphics, offsetof(WonderGraphics, tiles), sizeof(WonderGraphics));
PC_ASSET_ADDRS(sCardGraphics, offsetof(WonderGraphics, map), sizeof(WonderGraphics));
PC_ASSET_ADDRS(sCardGraphics, offsetof(WonderGraphics, pal), sizeof(WonderGraphics));
// Three bytes for each colour choice; Colors returns the start of one such group.
PC_ASSET_DATA(u8, sCardTextColorTable, WONDER_TEXT_COLORS * 3);
PC_ASSET_DATA(WindowTemplate, sCardWindowTemplates, 3);
PC_ASSET_DATA(u8, sCardFooterTextOffsets, CARD_TYPES);
PC_ASSET_DATA(u8, sStampShadow_Gfx, CARD_STAMP_SHADOW_CAPACITY);
PC_ASSET_DATA(u16, sStampShadowPals, WONDER_DESIGNS * 16);
PC_ASSET_DATA(u8, gWonderCardBgGfx, WONDER_DESIGNS *WONDER_GFX_TILES_CAPACITY);
PC_ASSET_DATA(u8, gWonderCardBgMaps, WONDER_DESIGNS *WONDER_GFX_MAP_CAPACITY);
PC_ASSET_DATA(u16, gWonderCardBgPals, WONDER_DESIGNS * 16);

#define CARD_FONT FONT_NORMAL_COPY_2
// The design's tiles are loaded from this tile on, and its map is copied with the same offset. The
// two uses must change together, or the map would point at the wrong tiles.
#define DESIGN_TILE_OFFSET 8
#define DESIGN_PALETTE 1
#define MAX_ID_NUMBER 999999
#define MAX_STAT_VALUE 999
#define ICON_X 220
#define ICON_Y 20
#define STAMP_X 216
#define STAMP_STEP 32
#define STAMP_SHADOW_Y 144
#define STAMP_ICON_Y 136

// Owned here: set by WonderCard_Init and freed by WonderCard_Destroy. It is null whenever no card
// is set up, which Enter and Exit report as -1.
static WonderCardData *sWonderCardData;

static const OamData sStampShadowOam = {
    .y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 1,   // wide
    .x = 0, .matrixNum = 0, .size = 2,                                           // 32 by 16
    .tileNum = 0, .priority = 2, .paletteNum = 0, .affineParam = 0,
};
// Both tags must equal the tag under which CreateCardSprites loads the shadow's sheet and palette,
// since the sprite finds its graphics by tag.
static const SpriteTemplate sStampShadowTemplate = {
    TAG_STAMP_SHADOW, TAG_STAMP_SHADOW, &sStampShadowOam, gDummySpriteAnimTable, {},
    gDummySpriteAffineAnimTable, SpriteCallbackDummy,
};

WonderCardData *WonderCard_Data(void)
{
    return sWonderCardData;
}

// --- Set-up ---

bool32 WonderCard_Init(const WonderCard *card, const WonderCardMetadata *metadata)
{
    if (card == nullptr || metadata == nullptr)
        return FALSE;
    sWonderCardData = static_cast<WonderCardData *>(AllocZeroed(sizeof(WonderCardData)));
    if (sWonderCardData == nullptr)
        return FALSE;
    WonderCardData *d = sWonderCardData;
    d->card = *card;
    d->cardMetadata = *metadata;
    // The design number indexes sCardGraphics and the shadow palettes, so an out-of-range one
    // falls back to design 0 before it is used.
    if (d->card.bgType >= WONDER_DESIGNS)
        d->card.bgType = 0;
    if (d->card.type == CARD_TYPE_INVALID)
        d->card.type = CARD_TYPE_GIFT;
    // Too many stamps become none rather than the maximum. This bound is what lets
    // CreateCardSprites index stampSpriteIds and the stamp data by maxStamps.
    if (d->card.maxStamps > MAX_STAMP_CARD_STAMPS)
        d->card.maxStamps = 0;
    d->gfx = PcAddrOf(&sCardGraphics[d->card.bgType]);
    d->critterIconSpriteId = SPRITE_NONE;
    // The zeroed allocation is not enough here, since 0 could be a real window or sprite id. The
    // NONE marks let drawing and clean-up skip what was not created.
    for (u16 &id : d->windowIds)
        id = WINDOW_NONE;
    memset(d->stampSpriteIds, SPRITE_NONE, sizeof(d->stampSpriteIds));
    return TRUE;
}

// Frees only the data block. Windows and sprites are released by WonderCard_Exit, which needs the
// ids stored in this block, so it has to run first.
void WonderCard_Destroy(void)
{
    if (sWonderCardData == nullptr)
        return;
    memset(sWonderCardData, 0, sizeof(*sWonderCardData));
    Free(sWonderCardData);
    sWonderCardData = nullptr;
}

static const WonderGraphics *Design(const WonderCardData *d)
{
    return static_cast<const WonderGraphics *>(PcPtrAt(d->gfx));
}

// A design's graphics word: the place it names when it lies in game data.
static const void *GraphicsAt(PcAddr addr)
{
    return PcObjectRoom(addr) != 0 ? PcPtrAt(addr) : nullptr;
}

// --- Texts ---

static void CopyCardText(u8 *dest, const u8 *src)
{
    memcpy(dest, src, WONDER_TEXT_LENGTH);
    dest[WONDER_TEXT_LENGTH] = EOS;
}

// Splits the second footer line into records of a label, a number and a gap. In the text a number
// is three bytes: the placeholder, which statistic to show (0 won, 1 lost, 2 trades) and the gap
// in pixels that follows it. For example, a label followed by placeholder, 1, 8 with 27 losses
// closes a record holding that label, "027" and width 8.
static void BufferStatRecords(WonderCardData *d)
{
    u16 values[3] = {d->cardMetadata.battlesWon, d->cardMetadata.battlesLost, d->cardMetadata.numTrades};
    // The number field has three digits, so 1234 wins are shown as 999.
    for (u16 &v : values)
        if (v > MAX_STAT_VALUE)
            v = MAX_STAT_VALUE;
    // The records are filled with end marks first, so one that never receives a number reads as an
    // empty string there.
    for (CardStatTextData &record : d->statTextData)
    {
        memset(record.statText, EOS, sizeof(record.statText));
        memset(record.statNumberText, EOS, sizeof(record.statNumberText));
        record.width = EOS;
    }
    d->recordIdx = 0;
    const u8 *t = d->card.footerLine2Text;
    u32 len = 0;
    // recordIdx is the record being filled and also the count of closed ones. Stopping at
    // MAX_CARD_STAT_RECORDS keeps both uses inside statTextData.
    for (u32 i = 0; i < WONDER_TEXT_LENGTH && d->recordIdx < MAX_CARD_STAT_RECORDS; i++)
    {
        if (t[i] != CARD_STAT_PLACEHOLDER)
        {
            CardStatTextData &record = d->statTextData[d->recordIdx];
            if (len < WONDER_TEXT_LENGTH)
            {
                record.statText[len++] = t[i];
                record.statText[len] = EOS;
            }
            continue;
        }
        // A placeholder in the last two bytes has no full set of operands. A missing index becomes
        // 0xFF, which the test below rejects, and a missing width becomes 0.
        u8 index = i + 1 < WONDER_TEXT_LENGTH ? t[i + 1] : 0xFF;
        u8 width = i + 2 < WONDER_TEXT_LENGTH ? t[i + 2] : 0;
        // An unknown index closes no record: its three bytes are dropped and the text after them
        // continues the same label, because len is kept.
        if (index < 3)
        {
            CardStatTextData &record = d->statTextData[d->recordIdx];
            ConvertIntToDecimalStringN(record.statNumberText, values[index], STR_CONV_MODE_LEADING_ZEROS, 3);
            record.width = width;
            d->recordIdx++;
            len = 0;
        }
        // Steps over the two operand bytes; the loop's own i++ passes the placeholder.
        i += 2;
    }
}

// Must run before DrawCardWindow, which prints only these buffered, terminated texts.
// WonderCard_Enter does so in the state before drawing.
static void BufferCardText(WonderCardData *d)
{
    CopyCardText(d->titleText, d->card.titleText);
    CopyCardText(d->subtitleText, d->card.subtitleText);
    for (int i = 0; i < WONDER_CARD_BODY_LINES; i++)
        CopyCardText(d->bodyText[i], d->card.bodyText[i]);
    CopyCardText(d->footerLine1Text, d->card.footerLine1Text);
    // Keeps the number within the six digits converted below, so 1234567 becomes 999999.
    if (d->card.idNumber > MAX_ID_NUMBER)
        d->card.idNumber = MAX_ID_NUMBER;
    ConvertIntToDecimalStringN(d->idNumberText, (s32)d->card.idNumber, STR_CONV_MODE_LEFT_ALIGN, 6);
    switch (d->card.type)
    {
    case CARD_TYPE_GIFT:
        CopyCardText(d->footerLine2Text, d->card.footerLine2Text);
        break;
    // A stamp card has its stamp sprites instead of a second footer line, so that text is left
    // empty.
    case CARD_TYPE_STAMP:
        d->footerLine2Text[0] = EOS;
        break;
    case CARD_TYPE_LINK_STAT:
        d->footerLine2Text[0] = EOS;
        BufferStatRecords(d);
        break;
    }
}

// --- Windows ---

static const u8 *Colors(u8 index)
{
    return &sCardTextColorTable[(index % WONDER_TEXT_COLORS) * 3];
}

static void Print(u8 windowId, u8 font, s32 x, s32 y, u8 colorIndex, const u8 *text)
{
    // The printer takes x as a byte. Clamping stops a long footer from wrapping round to the left
    // edge: 300 would otherwise become 44, but is printed at 255.
    AddTextPrinterParameterized3(windowId, font, (u8)(x < 0 ? 0 : x > 255 ? 255 : x), (u8)y, Colors(colorIndex), 0,
                                 text);
}

// Redraws one window completely from the buffered texts. It does nothing if the window was not
// created or the design cannot be resolved.
static void DrawCardWindow(WonderCardData *d, u8 whichWindow)
{
    const WonderGraphics *g = Design(d);
    u8 win = (u8)d->windowIds[whichWindow];
    if (win == WINDOW_NONE || g == nullptr)
        return;
    FillWindowPixelBuffer(win, 0);
    switch (whichWindow)
    {
    case CARD_WIN_HEADER:
    {
        Print(win, CARD_FONT, 0, 1, g->titleTextPal, d->titleText);
        s32 width = GetStringWidth(CARD_FONT, d->subtitleText, GetFontAttribute(CARD_FONT, FONTATTR_LETTER_SPACING));
        // The subtitle is right-aligned to pixel 160, left of the number at 166. A width of 100
        // gives x = 60, and a text wider than 160 starts at 0.
        Print(win, CARD_FONT, width > 160 ? 0 : 160 - width, 17, g->titleTextPal, d->subtitleText);
        // Number 0 means the card has none, so nothing is printed.
        if (d->card.idNumber != 0)
            Print(win, FONT_NORMAL, 166, 17, g->titleTextPal, d->idNumberText);
        break;
    }
    case CARD_WIN_BODY:
        for (int i = 0; i < WONDER_CARD_BODY_LINES; i++)
            Print(win, CARD_FONT, 0, 2 + 16 * i, g->bodyTextPal, d->bodyText[i]);
        break;
    case CARD_WIN_FOOTER:
    {
        s32 y = sCardFooterTextOffsets[d->card.type];
        Print(win, CARD_FONT, 0, y, g->footerTextPal, d->footerLine1Text);
        if (d->card.type != CARD_TYPE_LINK_STAT)
        {
            Print(win, CARD_FONT, 0, y + 16, g->footerTextPal, d->footerLine2Text);
            // Leaves the switch, not the function, so the window is still copied to VRAM below.
            break;
        }
        s32 x = 0;
        u8 spacing = GetFontAttribute(CARD_FONT, FONTATTR_LETTER_SPACING);
        for (u32 i = 0; i < d->recordIdx; i++)
        {
            const CardStatTextData &record = d->statTextData[i];
            Print(win, CARD_FONT, x, y + 16, g->footerTextPal, record.statText);
            s32 textWidth = GetStringWidth(CARD_FONT, record.statText, spacing);
            s32 numberWidth = 0;
            if (record.statNumberText[0] != EOS)
            {
                Print(win, FONT_NORMAL, x + textWidth, y + 16, g->footerTextPal, record.statNumberText);
                // Measured in FONT_NORMAL, the font the digits are printed in, while the label is
                // measured in CARD_FONT.
                numberWidth = GetStringWidth(FONT_NORMAL, record.statNumberText, 0);
            }
            // The gap comes after the number. With a label 40 wide, a number 18 wide and a width
            // of 8, the next label starts 66 pixels further right.
            x += textWidth + record.width + numberWidth;
        }
        break;
    }
    }
    CopyWindowToVram(win, COPYWIN_FULL);
}

// --- Sprites ---

static void CreateCardSprites(WonderCardData *d)
{
    d->critterIconSpriteId = SPRITE_NONE;
    if (d->cardMetadata.iconSpecies != 0)
    {
        d->critterIconSpriteId =
            CreateCritterIcon_HandleQuadrix(d->cardMetadata.iconSpecies, SpriteCB_CritterIcon, ICON_X, ICON_Y, 0, FALSE);
        // The id may be a failure value, so it is checked before it indexes gSprites. Priority 2
        // is the one the stamp shadows use.
        if (d->critterIconSpriteId < MAX_SPRITES)
            gSprites[d->critterIconSpriteId].oam.priority = 2;
    }
    if (d->card.maxStamps == 0 || d->card.type != CARD_TYPE_STAMP)
        return;
    const WonderGraphics *g = Design(d);
    SpriteSheet sheet = {sStampShadow_Gfx, sizeof(sStampShadow_Gfx), TAG_STAMP_SHADOW};
    SpritePalette pal = {&sStampShadowPals[(g != nullptr ? g->stampShadowPal : 0) * 16], TAG_STAMP_SHADOW};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    for (int i = 0; i < d->card.maxStamps; i++)
    {
        // Slots run from right to left: 216, 184, 152 and so on. Every slot gets a shadow, but
        // only those with a species get an icon above it.
        s16 x = (s16)(STAMP_X - STAMP_STEP * i);
        d->stampSpriteIds[i][0] = CreateSprite(&sStampShadowTemplate, x, STAMP_SHADOW_Y, 8);
        u16 species = d->cardMetadata.stampData[STAMP_SPECIES][i];
        if (species != 0)
        {
            d->stampSpriteIds[i][1] =
                CreateCritterIcon_HandleQuadrix(species, SpriteCB_CritterIcon, x, STAMP_ICON_Y, 0, FALSE);
            if (d->stampSpriteIds[i][1] < MAX_SPRITES)
                gSprites[d->stampSpriteIds[i][1]].oam.priority = 2;
        }
    }
}

// Covers all slots whatever maxStamps is, because unused ones still hold SPRITE_NONE. Resetting
// the ids keeps a second call from destroying sprites that have since been reused.
static void DestroyCardSprites(WonderCardData *d)
{
    if (d->critterIconSpriteId < MAX_SPRITES)
        DestroyCritterIcon(&gSprites[d->critterIconSpriteId]);
    d->critterIconSpriteId = SPRITE_NONE;
    for (int i = 0; i < MAX_STAMP_CARD_STAMPS; i++)
    {
        if (d->stampSpriteIds[i][0] < MAX_SPRITES)
            DestroySprite(&gSprites[d->stampSpriteIds[i][0]]);
        if (d->stampSpriteIds[i][1] < MAX_SPRITES)
            DestroyCritterIcon(&gSprites[d->stampSpriteIds[i][1]]);
        d->stampSpriteIds[i][0] = d->stampSpriteIds[i][1] = SPRITE_NONE;
    }
    // Freed after the sprites, which use these tiles and colours for as long as they exist.
    FreeSpriteTilesByTag(TAG_STAMP_SHADOW);
    FreeSpritePaletteByTag(TAG_STAMP_SHADOW);
}

// --- Enter and exit ---

s32 WonderCard_Enter(void)
{
    WonderCardData *d = sWonderCardData;
    if (d == nullptr)
        return -1;
    const WonderGraphics *g = Design(d);
    switch (d->enterExitState)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        break;
    // Waits here until the screen is black, so that clearing and rebuilding the layers stays out
    // of sight.
    case 1:
        if (UpdatePaletteFade() != PALETTE_FADE_STATUS_DONE)
            return 0;
        break;
    case 2:
        for (u8 bg = 0; bg < 3; bg++)
        {
            FillBgTilemapBufferRect_Palette0(bg, 0, 0, 0, 30, 20);
            CopyBgTilemapBufferToVram(bg);
        }
        if (g != nullptr && GraphicsAt(g->tiles) != nullptr)
            DecompressAndCopyTileDataToVram(2, GraphicsAt(g->tiles), 0, DESIGN_TILE_OFFSET, 0);
        for (int i = 0; i < 3; i++)
            d->windowIds[i] = AddWindow(&sCardWindowTemplates[i]);
        break;
    case 3:
    {
        // The tiles queued in the previous state are decompressed into a temporary buffer. As long
        // as it cannot be freed, this state is repeated on the next call.
        if (FreeTempTileDataBuffersIfPossible())
            return 0;
        // Holds palette transfers back while the new colours are loaded under the black screen.
        // State 7 allows them again just before the fade in; without that the card would not
        // appear.
        gPaletteFade.bufferTransferDisabled = TRUE;
        // 32 bytes are one palette of 16 colours. They go to colour 16, the start of palette 1. If
        // they cannot be resolved, the card goes on without them.
        const u16 *pal = g != nullptr ? static_cast<const u16 *>(PcPtrAtChecked(g->pal, 32)) : nullptr;
        if (pal != nullptr)
            LoadPalette(pal, DESIGN_PALETTE * 16, 32);
        const void *map = g != nullptr ? GraphicsAt(g->map) : nullptr;
        if (map != nullptr)
        {
            LZ77UnCompWram(map, d->bgTilemapBuffer);
            CopyRectToBgTilemapBufferRect(2, d->bgTilemapBuffer, 0, 0, 30, 20, 0, 0, 30, 20, DESIGN_PALETTE,
                                          DESIGN_TILE_OFFSET, 0);
        }
        CopyBgTilemapBufferToVram(2);
        break;
    }
    case 4:
        BufferCardText(d);
        break;
    case 5:
        for (u8 i = 0; i < 3; i++)
            DrawCardWindow(d, i);
        CopyBgTilemapBufferToVram(1);
        break;
    case 6:
        LoadCritterIconPalettes();
        break;
    case 7:
        ShowBg(1);
        ShowBg(2);
        gPaletteFade.bufferTransferDisabled = FALSE;
        CreateCardSprites(d);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        UpdatePaletteFade();
        break;
    default:
        if (UpdatePaletteFade() != PALETTE_FADE_STATUS_DONE)
            return 0;
        // Back to 0 so that WonderCard_Exit, which shares the counter, begins at its own first
        // state.
        d->enterExitState = 0;
        return 1;
    }
    d->enterExitState++;
    return 0;
}

// Undoes the entry behind a black screen, then prints the menu that gGiftIsFromCardscan selects
// and fades it in. The useCancel value is only passed on to that menu.
s32 WonderCard_Exit(bool32 useCancel)
{
    WonderCardData *d = sWonderCardData;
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
        break;
    case 2:
        for (u8 bg = 0; bg < 3; bg++)
        {
            FillBgTilemapBufferRect_Palette0(bg, 0, 0, 0, 30, 20);
            CopyBgTilemapBufferToVram(bg);
        }
        break;
    case 3:
        HideBg(1);
        HideBg(2);
        // Windows are removed in the reverse of the order in which they were added.
        for (int i = 2; i >= 0; i--)
        {
            if (d->windowIds[i] != WINDOW_NONE)
                RemoveWindow((u8)d->windowIds[i]);
            d->windowIds[i] = WINDOW_NONE;
        }
        break;
    case 4:
        // The icons go before the palettes they are drawn with.
        DestroyCardSprites(d);
        FreeCritterIconPalettes();
        break;
    case 5:
        PrintMysteryGiftOrCardscanTopMenu(gGiftIsFromCardscan, useCancel);
        break;
    case 6:
        CopyBgTilemapBufferToVram(0);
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
