// The development cartridge's front end: the font, the window frames and
// menus, the title screen, the main menu, the new-game speech, the
// naming screen's texts, the start menu and the save dialog. The art comes
// from the pixel grids and palettes in frontend/*.txt, the texts from
// frontend/texts.txt.
#include <cstring>

#include "constants/characters.h"
#include "devcart.h"
#include "frontend/copyright_screen.h"
#include "frontend/main_menu.h"
#include "frontend/title_screen.h"
#include "frontend_art.h"
#include "frontend_menus.h"
#include "frontend_naming.h"
#include "frontend_new_game.h"
#include "frontend_sources.h"
#include "frontend_text.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "party/pic_sprites.h"
#include "system/util.h"

// --- Colours ---

static constexpr u16 Rgb(int r, int g, int b)
{
    return (u16)(r | g << 5 | b << 10);
}

// The edition's own colour: the title logo and the main menu's backdrop.
static u16 EditionColour(int edition, int shade)
{
    return edition == DEVCART_LINNET ? Rgb(4 + shade, 18 + shade, 16 + shade) : Rgb(24 + shade / 2, 10 + shade, 4);
}

// A layer's template, its unused bits zero.
static BgTemplate Layer(u8 bg, u8 charBase, u8 mapBase, u8 priority)
{
    BgTemplate t;
    memset(&t, 0, sizeof(t));
    t.bg = bg;
    t.charBaseIndex = charBase;
    t.mapBaseIndex = mapBase;
    t.priority = priority;
    return t;
}

// --- Fonts ---

// Glyph pixels start this far down their cell: capitals stand on row 9.
static constexpr int kGlyphTop = 3;

// Pixel (x, y) of a 2-bit glyph tile (high byte: pixels 0-3, leftmost in
// the top bits); 1 foreground, 2 shadow.
static void SetGlyphPixel(u16 *tile, int x, int y, int value)
{
    const int shift = 6 - 2 * (x % 4) + (x < 4 ? 8 : 0);
    tile[y] = (u16)((tile[y] & ~(3 << shift)) | ((value & 3) << shift));
}

// The glyph with a shadow one pixel right and below, as 16x16 pixels.
static DevcartCanvas ShadedGlyph(const DevcartGlyph &glyph, int top)
{
    DevcartCanvas cell(16, 16);
    for (int y = 0; y < glyph.pixels.height; y++)
        for (int x = 0; x < glyph.pixels.width; x++)
            if (glyph.pixels.at(x, y) != 0)
                for (int d = 1; d <= 1; d++)
                    if (cell.at(x + d, y + top + d) == 0)
                        cell.set(x + d, y + top + d, 2);
    for (int y = 0; y < glyph.pixels.height; y++)
        for (int x = 0; x < glyph.pixels.width; x++)
            if (glyph.pixels.at(x, y) != 0)
                cell.set(x, y + top, 1);
    return cell;
}

// A sheet of 16x16 glyphs (four tiles each: top left, top right, bottom
// left, bottom right) or of 8x16 ones (top, bottom).
// The width table holds each glyph's advance: latin text moves on by it
// alone.
template <size_t N, size_t W>
static void InstallSheet(const char *name, u16 (&sheet)[N], u8 (&widths)[W], bool wide, int top)
{
    const int tiles = wide ? 4 : 2;
    std::vector<u16> words(N, 0);
    std::vector<u8> advance(W, 0);
    for (const auto &[code, glyph] : DevcartFont())
    {
        const DevcartCanvas cell = ShadedGlyph(glyph, top);
        u16 *g = words.data() + code * tiles * GLYPH_TILE_WORDS;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < (wide ? 16 : 8); x++)
            {
                const int tile = wide ? (y / 8) * 2 + x / 8 : y / 8;
                SetGlyphPixel(g + tile * GLYPH_TILE_WORDS, x % 8, y % 8, cell.at(x, y));
            }
        advance[code] = glyph.advance;
    }
    DevcartPutVector(name, sheet, words);
    DevcartPutVector(name, widths, advance);
}

static void InstallFonts()
{
    // A glyph byte of four 2-bit pixels to its entry of the colour table:
    // 27 p0 + 9 p1 + 3 p2 + p3, where pixel value 3 draws as background.
    for (int b = 0; b < 256; b++)
    {
        const int p[4] = {b >> 6, (b >> 4) & 3, (b >> 2) & 3, b & 3};
        sFontHalfRowOffsets[b] = (u8)(27 * (p[0] % 3) + 9 * (p[1] % 3) + 3 * (p[2] % 3) + p[3] % 3);
    }
    InstallSheet("sFontNormalLatinGlyphs", sFontNormalLatinGlyphs, sFontNormalLatinGlyphWidths, true,
                 kGlyphTop);
    InstallSheet("sFontNormalCopy1LatinGlyphs", sFontNormalCopy1LatinGlyphs, sFontNormalCopy1LatinGlyphWidths,
                 true, kGlyphTop);
    InstallSheet("sFontMaleLatinGlyphs", sFontMaleLatinGlyphs, sFontMaleLatinGlyphWidths, true, kGlyphTop);
    InstallSheet("sFontFemaleLatinGlyphs", sFontFemaleLatinGlyphs, sFontFemaleLatinGlyphWidths, true,
                 kGlyphTop);
    InstallSheet("sFontSmallLatinGlyphs", sFontSmallLatinGlyphs, sFontSmallLatinGlyphWidths, false, 2);
}

// --- Window frames and menus ---

// A grid of tiles as one object's bytes, the tiles named by `order` (row
// by row through the grid; -1 skips a cell).
static std::vector<u8> FrameTiles(const DevcartCanvas &grid, const std::vector<int> &order, size_t tiles)
{
    std::vector<u8> all = DevcartTiles(grid), out(tiles * TILE_SIZE_4BPP, 0);
    for (size_t cell = 0; cell < order.size() && (cell + 1) * TILE_SIZE_4BPP <= all.size(); cell++)
        if (order[cell] >= 0 && (size_t)order[cell] < tiles)
            memcpy(out.data() + order[cell] * TILE_SIZE_4BPP, all.data() + cell * TILE_SIZE_4BPP, TILE_SIZE_4BPP);
    return out;
}

static void InstallFrames()
{
    const DevcartArt art = DevcartReadArt("frontend/frames.txt");
    const std::vector<u16> &palette = art.palette("window");
    const std::vector<u8> std = FrameTiles(art.grid("std_frame"), {0, 1, 2, 3, 4, 5, 6, 7, 8}, FRAME_TILES);
    // The message box: the top row, then the outer and the inner side rows
    // (their middle cells are not tiles of the set).
    const std::vector<int> message = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 12, 13};
    const DevcartCanvas &box = art.grid("message_frame");
    DevcartPutVector("gStdTextWindow_Gfx", gStdTextWindow_Gfx, std);
    DevcartPutVector("gMenuMessageWindow_Gfx", gMenuMessageWindow_Gfx, FrameTiles(box, message, MESSAGE_WINDOW_TILES));
    DevcartPutVector("gSignpostWindow_Gfx", gSignpostWindow_Gfx, FrameTiles(box, message, SIGNPOST_WINDOW_TILES));
    DevcartPutVector("gHelpMessageWindow_Gfx", gHelpMessageWindow_Gfx, FrameTiles(box, message, MESSAGE_WINDOW_TILES));
    DevcartPutVector("gQuestLogWindow_Gfx", gQuestLogWindow_Gfx, FrameTiles(box, message, MESSAGE_WINDOW_TILES));
    std::vector<u16> palettes;
    for (int p = 0; p < NUM_TEXT_WINDOW_PALETTES; p++)
        palettes.insert(palettes.end(), palette.begin(), palette.end());
    DevcartPutVector("gTextWindowPalettes", gTextWindowPalettes, palettes);
    DevcartPutVector("gStandardMenuPalette", gStandardMenuPalette, palette);
    // Every frame style of the options is the standard frame in the window
    // palette.
    for (int f = 0; f < NUM_USER_FRAME_STYLES; f++)
        gUserFrames[f] = {PcAddrOf(gStdTextWindow_Gfx), PcAddrOf(gTextWindowPalettes)};
    for (int f = 0; f < 8; f++)
    {
        gMenuCursorDimensions[f * 2] = 8;
        gMenuCursorDimensions[f * 2 + 1] = f == FONT_SMALL ? 13 : 14;
    }
}

// The message box at the bottom of the screen (the field's, the scenes'),
// the yes/no box above its right end, and the text speeds.
static void InstallTextBoxes()
{
    sStandardTextBox_WindowTemplates[0] = {0, 2, 15, 26, 4, 15, 0x198};
    for (int i = 1; i <= STANDARD_TEXT_BOX_WINDOWS; i++)
        sStandardTextBox_WindowTemplates[i] = {0xFF, 0, 0, 0, 0, 0, 0};
    sYesNo_WindowTemplate[0] = {0, 23, 9, 5, 4, 15, 0x16C};
    const u8 delays[NUM_TEXT_SPEEDS] = {8, 4, 1};   // slow, mid, fast: frames per letter
    memcpy(sTextSpeedFrameDelays, delays, sizeof(delays));
    memset(sMessagePrinterTemplate, 0, sizeof(sMessagePrinterTemplate));
    sMessagePrinterTemplate[0].lineSpacing = 2;   // a line every 16 pixels
    // A finished line scrolls up this many pixels a frame, by text speed.
    const u8 scroll[8] = {1, 2, 4, 4, 4, 4, 4, 4};
    memcpy(sWindowVerticalScrollSpeeds, scroll, sizeof(scroll));
    memcpy(sScrollDistances, scroll, sizeof(scroll));
    // The arrow that waits for a button: four frames bobbing down, 8 pixels
    // apart in a 128 x 16 sheet, the same again from x 64.
    DevcartCanvas arrows(128, 16);
    const int bob[4] = {0, 1, 2, 1};
    for (int k = 0; k < 4; k++)
        for (int half = 0; half < 2; half++)
            for (int row = 0; row < 4; row++)
                arrows.fill(64 * half + 8 * k + row, 4 + bob[k] + row, 7 - 2 * row, 1, 2);
    DevcartPutVector("sDownArrowTiles", sDownArrowTiles, DevcartTiles(arrows));
    const u8 frames[4] = {0, 8, 16, 24};
    memcpy(sDownArrowYCoords, frames, sizeof(frames));
}

static void InstallMenus(int edition)
{
    DevcartSetText("gText_SelectorArrow2", gText_SelectorArrow2, edition);
    DevcartSetText("gText_YesNo", gText_YesNo, edition);
    DevcartSetText("gText_Yes", gText_Yes, edition);
    DevcartSetText("gText_No", gText_No, edition);
}

// --- Copyright and title screens ---

template <size_t N>
static void PutStream(const char *name, u32 (&object)[N], const std::vector<u8> &bytes)
{
    DevcartPutVector(name, object, DevcartLz77(bytes));
}

static void InstallTitle(int edition)
{
    for (u16 &c : sCopyright_Pal)
        c = Rgb(2, 2, 6);
    for (u8 bg = 0; bg < 4; bg++)
        sBgTemplates[bg] = Layer(bg, bg, (u8)(28 + bg), bg);

    // Layer 0: the edition's name large, the cartridge's name under it.
    DevcartCanvas logo(240, 160);
    const std::vector<u8> name = DevcartText("title.edition", edition);
    const std::vector<u8> subtitle = DevcartText("title.subtitle", edition);
    DevcartDrawText(&logo, name, (240 - DevcartTextWidth(name, 3)) / 2, 6, 1, 2, 3);
    DevcartDrawText(&logo, subtitle, (240 - DevcartTextWidth(subtitle)) / 2, 38, 3, 2);
    const DevcartLayer logoLayer = DevcartLayerOf(logo, 0);
    PutStream("gGraphics_TitleScreen_GameTitleLogoTiles", gGraphics_TitleScreen_GameTitleLogoTiles, logoLayer.tiles);
    PutStream("gGraphics_TitleScreen_GameTitleLogoMap", gGraphics_TitleScreen_GameTitleLogoMap,
              DevcartBytes(logoLayer.map));
    std::vector<u16> logoPals(TITLE_LOGO_PALETTES * 16, 0);
    logoPals[0] = Rgb(2, 3, 9);   // the backdrop
    logoPals[1] = EditionColour(edition, 0);
    logoPals[2] = Rgb(1, 1, 3);
    logoPals[3] = Rgb(28, 28, 31);
    DevcartPutVector("gGraphics_TitleScreen_GameTitleLogoPals", gGraphics_TitleScreen_GameTitleLogoPals, logoPals);

    // Layer 1: the creature's picture.
    const DevcartArt art = DevcartReadArt("frontend/title.txt");
    DevcartCanvas picture(240, 160);
    const DevcartCanvas &critter = art.grid("title_critter");
    picture.draw(critter, (240 - critter.width) / 2, 58);
    const DevcartLayer pictureLayer = DevcartLayerOf(picture, 13);
    PutStream("gGraphics_TitleScreen_BoxArtCritterTiles", gGraphics_TitleScreen_BoxArtCritterTiles,
              pictureLayer.tiles);
    PutStream("gGraphics_TitleScreen_BoxArtCritterMap", gGraphics_TitleScreen_BoxArtCritterMap,
              DevcartBytes(pictureLayer.map));
    DevcartPutVector("gGraphics_TitleScreen_BoxArtCritterPals", gGraphics_TitleScreen_BoxArtCritterPals,
                     art.palette("title_critter"));

    // Layer 2: the prompt (colours 1-5 blink to colour 6); layer 3: the
    // ground band it stands on. Both use the background palette.
    DevcartCanvas prompt(240, 160);
    const std::vector<u8> press = DevcartText("title.press_start", edition);
    DevcartDrawText(&prompt, press, (240 - DevcartTextWidth(press)) / 2, 140, 1, 2);
    const DevcartLayer promptLayer = DevcartLayerOf(prompt, 15);
    PutStream("gGraphics_TitleScreen_CopyrightPressStartTiles", gGraphics_TitleScreen_CopyrightPressStartTiles,
              promptLayer.tiles);
    PutStream("gGraphics_TitleScreen_CopyrightPressStartMap", gGraphics_TitleScreen_CopyrightPressStartMap,
              DevcartBytes(promptLayer.map));
    DevcartCanvas ground(240, 160);
    ground.fill(0, 120, 240, 40, 7);
    ground.fill(0, 120, 240, 2, 8);
    for (int x = 4; x < 240; x += 16)
        ground.fill(x, 126 + (x / 16) % 3 * 4, 6, 2, 9);
    const DevcartLayer groundLayer = DevcartLayerOf(ground, 14);
    PutStream("sBorderBgTiles", sBorderBgTiles, groundLayer.tiles);
    PutStream("sBorderBgMap", sBorderBgMap, DevcartBytes(groundLayer.map));
    std::vector<u16> background(16, 0);
    background[1] = Rgb(31, 31, 31);
    background[2] = Rgb(4, 6, 4);
    background[6] = background[7] = Rgb(6, 14, 6);
    background[8] = Rgb(12, 22, 8);
    background[9] = Rgb(4, 10, 4);
    DevcartPutVector("gGraphics_TitleScreen_BackgroundPals", gGraphics_TitleScreen_BackgroundPals, background);

    // The edition's sprites (flames or leaves) stay blank: their palettes
    // and a one-frame animation each.
    for (int i = 0; i < 16; i++)
    {
        sFlames_Pal[i] = sLeaves_Pal[i] = EditionColour(edition, i % 4);
        gTitleScreen_Slash_Pal[i] = Rgb(31, 31, 31);
    }
    for (int i = 0; i < FLAME_X_POSITIONS; i++)
        sFlameXPositions[i] = (u8)(16 * i);
    for (int i = 0; i < STREAK_Y_POSITIONS; i++)
        sStreakYPositions[i] = (s16)(20 + 10 * i);
    // Field by field from zero words: a whole-struct copy would carry its
    // unused bits along, and the image must not depend on them.
    for (auto &anim : sTitleScreenAnims)
    {
        anim[0].word = 0;
        anim[0].frame.duration = 4;
        anim[1].word = 0;
        anim[1].type = ANIM_CMD_END;
    }
}

// --- Main menu ---

static void InstallMainMenu(int edition)
{
    sBgTemplate[0] = Layer(0, 0, 30, 0);
    sWindowTemplate[MAIN_MENU_WINDOW_NEWGAME_ONLY] = {0, 3, 1, 24, 2, 15, 1};
    sWindowTemplate[MAIN_MENU_WINDOW_CONTINUE] = {0, 3, 1, 24, 10, 15, 0x31};
    sWindowTemplate[MAIN_MENU_WINDOW_NEWGAME] = {0, 3, 13, 24, 2, 15, 0x121};
    sWindowTemplate[MAIN_MENU_WINDOW_MYSTERYGIFT] = {0, 3, 17, 24, 2, 15, 0x151};
    sWindowTemplate[MAIN_MENU_WINDOW_ERROR] = {0, 3, 15, 24, 4, 15, 0x181};
    sWindowTemplate[MAIN_MENU_WINDOW_COUNT] = {0xFF, 0, 0, 0, 0, 0, 0};
    sMenuCursorYMax[MAIN_MENU_NEWGAME] = 0;
    sMenuCursorYMax[MAIN_MENU_CONTINUE] = 1;
    sMenuCursorYMax[MAIN_MENU_MYSTERYGIFT] = 2;
    for (int i = 0; i < 16; i++)
        sBg_Pal[i] = EditionColour(edition, 2);
    sBg_Pal[0] = Rgb(3, 5, 10);
    // Window colours: 10 the window, 11 and 12 text and its shadow; colour 1
    // is the player's, which the menu sets itself.
    sTextbox_Pal[10] = Rgb(31, 31, 31);
    sTextbox_Pal[11] = Rgb(6, 6, 8);
    sTextbox_Pal[12] = Rgb(20, 20, 22);
    const u8 text[3] = {10, 11, 12};    // background, text, shadow
    const u8 player[3] = {10, 1, 12};   // the save's statistics
    memcpy(sTextColor1, text, 3);
    memcpy(sTextColor2, player, 3);
    DevcartSetText("gText_SaveFileHasBeenDeleted", gText_SaveFileHasBeenDeleted, edition);
    DevcartSetText("gText_1MSubCircuitBoardNotInstalled", gText_1MSubCircuitBoardNotInstalled, edition);
    DevcartSetText("gText_SaveFileCorrupted", gText_SaveFileCorrupted, edition);
    DevcartSetText("gText_WirelessNotConnected", gText_WirelessNotConnected, edition);
    DevcartSetText("gText_MysteryGiftCantUse", gText_MysteryGiftCantUse, edition);
    DevcartSetText("gText_Continue", gText_Continue, edition);
    DevcartSetText("gText_NewGame", gText_NewGame, edition);
    DevcartSetText("gText_MysteryGift", gText_MysteryGift, edition);
    DevcartSetText("gText_Player", gText_Player, edition);
    DevcartSetText("gText_Time", gText_Time, edition);
    DevcartSetText("gText_Critterdex", gText_Critterdex, edition);
    DevcartSetText("gText_Badges", gText_Badges, edition);
}

// --- The sprite engine's tables ---

// A sprite's offset from its centre to its top left corner, and the sizes
// the affine anchoring reads, by shape and size (square, wide, tall).
static void InstallSpriteTables()
{
    static const u8 kSizes[3][4][2] = {
        {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
        {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
        {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
    };
    for (int shape = 0; shape < 3; shape++)
        for (int size = 0; size < 4; size++)
        {
            sCenterToCornerVecTable[shape][size][0] = (s8)(-kSizes[shape][size][0] / 2);
            sCenterToCornerVecTable[shape][size][1] = (s8)(-kSizes[shape][size][1] / 2);
            sOamDimensionsCopy[shape][size][0] = kSizes[shape][size][0];
            sOamDimensionsCopy[shape][size][1] = kSizes[shape][size][1];
        }
    // The pictures of creatures and trainers the screens show (the summary,
    // the new-game speech, ...): 64 x 64, in front.
    sOamData_Normal[0] = {};
    sOamData_Normal[0].size = 3;
    // The still animation every sprite template without animations names is
    // only an end command: such a sprite keeps the tile number its maker
    // gives it (a healthbox's or a box's right half starts past the left
    // half's tiles).
    sDummyAnim[0] = ANIM_END;
}

// --- Numbers in text ---

// The digits numbers are written with (hex digits after 9) and the powers
// of ten that set how many positions a number takes.
static void InstallNumberTables()
{
    for (u8 d = 0; d < 16; d++)
        sDigits[d] = (u8)(d < 10 ? CHAR_0 + d : CHAR_A + d - 10);
    s32 power = 1;
    for (s32 &entry : sPowersOfTen)
    {
        entry = power;
        power = power <= 100000000 ? power * 10 : power;
    }
}

// --- Control codes and bits ---

// The bytes each control code takes after the code marker: the code itself
// and its operands. Skipping and stripping codes step over this many.
static void InstallControlCodeLengths()
{
    memset(sExtCtrlCodeLengths, 1, sizeof(sExtCtrlCodeLengths));
    for (u8 code = TEXTCODE_FG_COLOR; code <= TEXTCODE_LAST; code++)
        sExtCtrlCodeLengths[code] = (u8)(1 + GetTextCodeOperandCount(code));
}

// Bit i of a word, for the move lists and flag sets that test bits by index.
static void InstallBitTable()
{
    for (u32 i = 0; i < 32; i++)
        gBitTable[i] = 1u << i;
}

// --- The installer ---

void DevcartInstallFrontend(int edition)
{
    InstallSpriteTables();
    InstallNumberTables();
    InstallControlCodeLengths();
    InstallBitTable();
    InstallFonts();
    InstallFrames();
    InstallTextBoxes();
    InstallMenus(edition);
    InstallTitle(edition);
    InstallMainMenu(edition);
    DevcartInstallNewGame(edition);
    DevcartInstallNaming(edition);
    DevcartInstallMenus(edition);
}
