// Synthetic frame graphics and menu data for the frame, text-box and menu
// tests: every frame tile set with tile n of colour n (and the set's mark in
// its last byte), ten frame styles in static storage, the text-window and
// menu palettes, the menu cursor sizes, the selector arrow and yes/no texts,
// glyphs for the normal, small, male and female fonts, and sound effect 5
// on the first effect player.
#pragma once
#include <cstring>

#include "font_support.h"
#include "game_text.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "sound_support.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "system/save_blocks.h"
#include "system/sound_driver.h"
#include "window_support.h"
#include "pc_asset.h"

namespace orvane_test {

// Marks in the last byte of each set's tiles.
enum FrameSetMark
{
    MARK_MESSAGE = 0xA0,
    MARK_SIGNPOST,
    MARK_HELP,
    MARK_STD,
    MARK_QUEST_LOG,
    MARK_STYLE_0 = 0xB0,   // style s: MARK_STYLE_0 + s
};

#define GLYPH_ADVANCE 6    // advance of the synthetic glyphs of fonts 2, 4 and 5
#define SMALL_ADVANCE 10   // of font 0
#define CURSOR_WIDTH 8     // menu cursor cell of every font
#define CURSOR_HEIGHT 14

inline void FillFrameTiles(u8 *tiles, size_t bytes, u8 mark)
{
    for (size_t n = 0; n < bytes / TILE_SIZE_4BPP; n++)
    {
        memset(tiles + n * TILE_SIZE_4BPP, PIXEL_FILL(n & 15), TILE_SIZE_4BPP);
        tiles[n * TILE_SIZE_4BPP + TILE_SIZE_4BPP - 1] = mark;
    }
}

struct FrameStyles
{
    u8 tiles[NUM_USER_FRAME_STYLES][FRAME_TILES * TILE_SIZE_4BPP];
    u16 palettes[NUM_USER_FRAME_STYLES][16];
};

// The styles' graphics live in static storage: gUserFrames keeps their
// addresses. Style s has colours 0x100 * s + i.
inline FrameStyles gTestFrameStyles;
PC_GAME_RECORD(gTestFrameStyles);
inline FrameStyles &TestFrameStyles()
{
    return gTestFrameStyles;
}

// Glyph g of a 16x16 sheet: one foreground pixel at (0, 0).
inline void FillGlyphSheet(u16 *sheet, u8 *widths, u8 advance)
{
    memset(sheet, 0, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS * sizeof(u16));
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        SetTilePixel(sheet + g * 4 * GLYPH_TILE_WORDS, 0, 0, 1);
        widths[g] = advance;
    }
}

// Installs all of the above into the asset objects.
inline void InstallFrameAndMenuData()
{
    FillFrameTiles(gMenuMessageWindow_Gfx, sizeof(gMenuMessageWindow_Gfx), MARK_MESSAGE);
    FillFrameTiles(gSignpostWindow_Gfx, sizeof(gSignpostWindow_Gfx), MARK_SIGNPOST);
    FillFrameTiles(gHelpMessageWindow_Gfx, sizeof(gHelpMessageWindow_Gfx), MARK_HELP);
    FillFrameTiles(gStdTextWindow_Gfx, sizeof(gStdTextWindow_Gfx), MARK_STD);
    FillFrameTiles(gQuestLogWindow_Gfx, sizeof(gQuestLogWindow_Gfx), MARK_QUEST_LOG);
    FrameStyles &styles = TestFrameStyles();
    for (int s = 0; s < NUM_USER_FRAME_STYLES; s++)
    {
        FillFrameTiles(styles.tiles[s], sizeof(styles.tiles[s]), (u8)(MARK_STYLE_0 + s));
        for (int i = 0; i < 16; i++)
            styles.palettes[s][i] = (u16)(0x100 * s + i);
        gUserFrames[s] = {PcAddrOf(styles.tiles[s]), PcAddrOf(styles.palettes[s])};
    }
    for (int i = 0; i < NUM_TEXT_WINDOW_PALETTES * 16; i++)
        gTextWindowPalettes[i] = (u16)(0x1000 + i);   // palette p: 0x1000 + 16p + i
    for (int i = 0; i < 16; i++)
        gStandardMenuPalette[i] = (u16)(0x2000 + i);
    for (int f = 0; f < NUM_FONTS; f++)
    {
        gMenuCursorDimensions[f * 2] = CURSOR_WIDTH;
        gMenuCursorDimensions[f * 2 + 1] = CURSOR_HEIGHT;
    }
    memset(gText_SelectorArrow2, EOS, sizeof(gText_SelectorArrow2));
    memset(gText_YesNo, EOS, sizeof(gText_YesNo));
    std::vector<u8> arrow = Text("A");
    std::vector<u8> yesNo = Text({"YES", {CHAR_NEWLINE}, "NO"});
    memcpy(gText_SelectorArrow2, arrow.data(), arrow.size());
    memcpy(gText_YesNo, yesNo.data(), yesNo.size());
    FillHalfRowOffsets();
    FillGlyphSheet(sFontNormalLatinGlyphs, sFontNormalLatinGlyphWidths, GLYPH_ADVANCE);
    FillGlyphSheet(sFontMaleLatinGlyphs, sFontMaleLatinGlyphWidths, GLYPH_ADVANCE);
    FillGlyphSheet(sFontFemaleLatinGlyphs, sFontFemaleLatinGlyphWidths, GLYPH_ADVANCE);
    memset(sFontSmallLatinGlyphs, 0, sizeof(sFontSmallLatinGlyphs));
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        SetTilePixel(sFontSmallLatinGlyphs + g * 2 * GLYPH_TILE_WORDS, 0, 0, 1);
        sFontSmallLatinGlyphWidths[g] = SMALL_ADVANCE;
    }
}

// A queued DMA copy from src, if any.
inline const DmaRequest *QueuedCopyFrom(const void *src)
{
    for (const DmaRequest &r : gDma3Requests)
        if (r.size != 0 && r.src == (const u8 *)src)
            return &r;
    return nullptr;
}

inline int QueuedRequests()
{
    int n = 0;
    for (const DmaRequest &r : gDma3Requests)
        n += r.size != 0;
    return n;
}

// Sound effect 5 as a one-note song on the first effect player; the driver
// is reset, so nothing has played yet.
inline PcAddr ArmSelectSound()
{
    return ArmSoundEffect(SE_SELECT);
}

inline bool SelectSoundPlayed()
{
    return SoundEffectPlayed(SE_SELECT);
}

// The set-up of the frame, text-box and menu tests: the display engine
// reset, one layer with its windows (filled with colour 1), the frame and
// menu data, the fonts, no printers or tasks, and SaveBlock2 in place.
inline bool SetUpTextScreen(const BgTemplate *layer, const WindowTemplate *windows)
{
    ResetDisplayEngine();
    if (!SetUpLayerWithWindows(layer, windows, PIXEL_FILL(1)))
        return false;
    InstallFrameAndMenuData();
    SetDefaultFontsPointer();
    DeactivateAllTextPrinters();
    ResetTasks();
    gSaveBlock2Ptr = &gSaveBlock2;
    return true;
}

}   // namespace orvane_test
