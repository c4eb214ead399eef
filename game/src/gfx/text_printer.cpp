// Text printers, the glyph colour table and the copy of glyphs into windows.
#include "gfx/text_printer.h"

#include "gfx/font.h"
#include "gfx/window.h"

// Keeps one text printer per window and turns glyph data into coloured pixels. A new printer is
// built in sTempTextPrinter, then either copied to its window's slot, where RunTextPrinters steps
// it, or rendered to its end on the spot. Each step goes through RenderFont to the font's own
// function. The colour table is shared by all printers, so a glyph tile takes the colours of the
// latest GenerateFontHalfRowLookupTable call. SetFontsPointer has to run first, since without
// fonts no printer is added.
#define LOOKUP_ENTRIES 81           // four pixels of three colours each
#define INSTANT_PRINT_STEPS 0x400   // an instant print that never ends stops here
#define GLYPH_CELL 16

static TextPrinter sTextPrinters[NUM_TEXT_PRINTERS];
static TextPrinter sTempTextPrinter;
static u16 sFontHalfRowLookupTable[LOOKUP_ENTRIES];
static u8 sLastTextFgColor;
static u8 sLastTextBgColor;
static u8 sLastTextShadowColor;

PC_ASSET_DATA(u8, sFontHalfRowOffsets, 256);

TextFlags gTextFlags;
GlyphInfo gGlyphInfo;
const FontInfo *gFonts;

void SetFontsPointer(const FontInfo *fonts)
{
    gFonts = fonts;
}

void DeactivateAllTextPrinters(void)
{
    for (TextPrinter &printer : sTextPrinters)
        printer.active = FALSE;
}

// x and y set both the pen and the origin that a newline returns to; spacing and colours come from
// the font.
u16 AddTextPrinterParameterized(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 speed,
                                TextPrinterCallback callback)
{
    if (gFonts == nullptr || fontId >= NUM_FONTS)
        return FALSE;
    const FontInfo &font = gFonts[fontId];
    TextPrinterTemplate printerTemplate;
    printerTemplate.currentChar = str;
    printerTemplate.windowId = windowId;
    printerTemplate.fontId = fontId;
    printerTemplate.x = x;
    printerTemplate.y = y;
    printerTemplate.currentX = x;
    printerTemplate.currentY = y;
    printerTemplate.letterSpacing = font.letterSpacing;
    printerTemplate.lineSpacing = font.lineSpacing;
    printerTemplate.unk = font.unk;
    printerTemplate.fgColor = font.fgColor;
    printerTemplate.bgColor = font.bgColor;
    printerTemplate.shadowColor = font.shadowColor;
    return AddTextPrinter(&printerTemplate, speed, callback);
}

// Speed 0 prints at once and shows the window, 0xFF prints at once but leaves the copy to VRAM to
// the caller, and other speeds queue the printer, replacing one already in the window's slot.
// Callbacks come from RunTextPrinters, so an instant print gets none.
bool16 AddTextPrinter(TextPrinterTemplate *printerTemplate, u8 speed, TextPrinterCallback callback)
{
    if (gFonts == nullptr || printerTemplate->windowId >= NUM_TEXT_PRINTERS || printerTemplate->fontId >= NUM_FONTS)
        return FALSE;

    sTempTextPrinter.printerTemplate = *printerTemplate;
    sTempTextPrinter.callback = callback;
    sTempTextPrinter.subUnion = TextPrinterSubStruct{};
    sTempTextPrinter.active = TRUE;
    sTempTextPrinter.state = RENDER_STATE_HANDLE_CHAR;
    sTempTextPrinter.textSpeed = speed;
    sTempTextPrinter.delayCounter = 0;
    sTempTextPrinter.scrollDistance = 0;
    sTempTextPrinter.minLetterSpacing = 0;
    sTempTextPrinter.japanese = 0;
    // A null start makes the renderer measure the text's room at its first read.
    sTempTextPrinter.textStart = nullptr;
    sTempTextPrinter.textEnd = nullptr;
    GenerateFontHalfRowLookupTable(printerTemplate->fgColor, printerTemplate->bgColor, printerTemplate->shadowColor);

    const u8 windowId = printerTemplate->windowId;
    if (speed != 0 && speed != 0xFF)
    {
        // Speed 1 becomes 0, which means no delay and a glyph at each run. Speed 4 becomes 3:
        // after a glyph three runs count down and the fourth draws the next.
        sTempTextPrinter.textSpeed = (u8)(speed - 1);
        sTextPrinters[windowId] = sTempTextPrinter;
        return TRUE;
    }

    sTempTextPrinter.textSpeed = 0;
    // RenderFont loops over REPEAT results itself, so a step here is a glyph, a wait or the end.
    for (int step = 0; step < INSTANT_PRINT_STEPS; step++)
        if (RenderFont(&sTempTextPrinter) == RENDER_FINISH)
            break;
    if (speed == 0)
        CopyWindowToVram(windowId, COPYWIN_GFX);
    // A slower print still queued for this window would otherwise go on drawing over the new text.
    sTextPrinters[windowId].active = FALSE;
    return TRUE;
}

void RunTextPrinters(void)
{
    for (TextPrinter &printer : sTextPrinters)
    {
        if (!printer.active)
            continue;
        u16 result = (u16)RenderFont(&printer);
        switch (result)
        {
        case RENDER_PRINT:
            CopyWindowToVram(printer.printerTemplate.windowId, COPYWIN_GFX);
            if (printer.callback != nullptr)
                printer.callback(&printer.printerTemplate, result);
            break;
        // An update brings no new glyph, and the renderer copies the window itself when it scrolls
        // or draws the arrow.
        case RENDER_UPDATE:
            if (printer.callback != nullptr)
                printer.callback(&printer.printerTemplate, result);
            break;
        case RENDER_FINISH:
            printer.active = FALSE;
            break;
        }
    }
}

bool16 IsTextPrinterActive(u8 id)
{
    return id < NUM_TEXT_PRINTERS ? sTextPrinters[id].active : FALSE;
}

u32 RenderFont(TextPrinter *textPrinter)
{
    u8 fontId = textPrinter->printerTemplate.fontId;
    if (gFonts == nullptr || fontId >= NUM_FONTS || gFonts[fontId].fontFunction == nullptr)
        return RENDER_FINISH;
    for (;;)
    {
        // REPEAT is followed up in the same call, so with no delay a run of colour codes and the
        // glyph after it take one step.
        u32 result = gFonts[fontId].fontFunction(textPrinter);
        if (result != RENDER_REPEAT)
            return result;
    }
}

// --- Glyph colours ---

void GenerateFontHalfRowLookupTable(u8 fgColor, u8 bgColor, u8 shadowColor)
{
    // Indexed by pixel value: 0 background, 1 text, 2 shadow. With background 1, text 2 and shadow
    // 3, entry 5 (digits 0, 0, 1, 2) becomes 0x3211.
    const u8 colors[3] = {(u8)(bgColor & 0xF), (u8)(fgColor & 0xF), (u8)(shadowColor & 0xF)};
    sLastTextFgColor = fgColor;
    sLastTextBgColor = bgColor;
    sLastTextShadowColor = shadowColor;
    // Entry 27 p0 + 9 p1 + 3 p2 + p3: the leftmost pixel p0 in the lowest
    // nibble.
    for (int entry = 0; entry < LOOKUP_ENTRIES; entry++)
    {
        int digits = entry;
        u16 row = 0;
        for (int pixel = 3; pixel >= 0; pixel--)
        {
            row |= (u16)(colors[digits % 3] << (pixel * 4));
            digits /= 3;
        }
        sFontHalfRowLookupTable[entry] = row;
    }
}

u8 GetLastTextColor(u8 colorType)
{
    switch (colorType)
    {
    case 0:
        return sLastTextFgColor;
    case 1:
        return sLastTextShadowColor;
    case 2:
        return sLastTextBgColor;
    }
    return 0;
}

void SaveTextColors(u8 *fgColor, u8 *bgColor, u8 *shadowColor)
{
    *fgColor = sLastTextFgColor;
    *bgColor = sLastTextBgColor;
    *shadowColor = sLastTextShadowColor;
}

void RestoreTextColors(u8 *fgColor, u8 *bgColor, u8 *shadowColor)
{
    GenerateFontHalfRowLookupTable(*fgColor, *bgColor, *shadowColor);
}

// Four pixels of a glyph byte in the current colours. An offset beyond the
// table (bytes with a pixel value of 3) reads as background.
static u16 HalfRow(u8 glyphByte)
{
    u8 entry = sFontHalfRowOffsets[glyphByte];
    return sFontHalfRowLookupTable[entry < LOOKUP_ENTRIES ? entry : 0];
}

// Eight source words of two-bit pixels become sixteen of four-bit ones. The high byte holds a
// row's left four pixels, so it goes first.
void DecompressGlyphTile(const u16 *src, u16 *dest)
{
    for (int row = 0; row < 8; row++)
    {
        u16 word = src[row];
        dest[2 * row] = HalfRow((u8)(word >> 8));
        dest[2 * row + 1] = HalfRow((u8)word);
    }
}

// --- Glyphs into windows ---

// The visible part of the glyph cell with its top-left at (x, y).
static void BlitGlyph(Bitmap *dst, u16 x, u16 y)
{
    Bitmap cell = {gGlyphInfo.pixels, GLYPH_CELL, GLYPH_CELL};
    s32 width = gGlyphInfo.width < GLYPH_CELL ? gGlyphInfo.width : GLYPH_CELL;
    s32 height = gGlyphInfo.height < GLYPH_CELL ? gGlyphInfo.height : GLYPH_CELL;
    // Cut to what the target has left: an 8-pixel glyph at x 236 of a 240-pixel window keeps 4
    // columns. An empty rest must return before the casts to u16, which would turn a negative size
    // into a large one.
    if (width > dst->width - x)
        width = dst->width - x;
    if (height > dst->height - y)
        height = dst->height - y;
    if (width <= 0 || height <= 0)
        return;
    BlitBitmapRect4Bit(&cell, dst, 0, 0, x, y, (u16)width, (u16)height, 0);
}

void CopyGlyphToWindow(TextPrinter *textPrinter)
{
    Bitmap window;
    if (GetWindowBitmap(textPrinter->printerTemplate.windowId, 32, &window))
        BlitGlyph(&window, textPrinter->printerTemplate.currentX, textPrinter->printerTemplate.currentY);
}

// width and height are the buffer's size, used for clipping; the glyph and its own size come from
// gGlyphInfo, so it must be decoded beforehand.
void CopyGlyphToWindow_Parameterized(void *tileData, u16 currentX, u16 currentY, u16 width, u16 height)
{
    Bitmap buffer = {(u8 *)tileData, width, height};
    BlitGlyph(&buffer, currentX, currentY);
}

void ClearTextSpan(TextPrinter *textPrinter, u32 width)
{
    (void)textPrinter;
    (void)width;
}
