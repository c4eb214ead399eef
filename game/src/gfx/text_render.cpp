// The text renderer: one step of a printer through its text, with every
// control code, the prompts and their continue arrow, scrolling and waits;
// and the braille font's reduced renderer.
#include <cstddef>
#include <cstdint>

#include "constants/characters.h"
#include "constants/songs.h"
#include "system/main.h"
#include "script/quest_log.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "gfx/string_util.h"
#include "gfx/font.h"
#include "gfx/window.h"

// Moves a printer through its text, one result per call. RenderText and FontFunc_Braille both
// enter RenderStep, where the printer's state selects reading a character or a wait, scroll or
// pause that later returns to reading. HandleChar takes bytes through NextByte and passes glyphs
// to DrawGlyph and control codes to HandleControlCode. REPEAT asks the caller for another call at
// once, PRINT has the window copied, UPDATE ends the step without a new glyph and FINISH ends the
// text. Pen and colours live in the printer's template, the wait and arrow counters in its
// subUnion.
#define AUTO_SCROLL_LIMIT 120
#define AUTO_SCROLL_LIMIT_QUEST_LOG 50
#define ARROW_WIDTH 10
#define ARROW_HEIGHT 12
#define ARROW_SHEET_WIDTH 128
#define ARROW_SHEET_HEIGHT 16
// The alternate arrow's frames start halfway across the sheet, at the same offsets as the normal
// ones.
#define ALTERNATE_ARROW_X 64
#define ARROW_FRAME_FRAMES 8   // frames each arrow frame stays, after the one it is drawn in

PC_ASSET_DATA(u8, sDownArrowTiles, 128 * 16 / 2);
// Despite the name, these are columns: BlitArrowFrame uses them as the source x of each frame.
PC_ASSET_DATA(u8, sDownArrowYCoords, 4);
// Pixels scrolled per step, indexed by the text speed option.
PC_ASSET_DATA(u8, sWindowVerticalScrollSpeeds, 8);
PC_ASSET_DATA(u8, sScrollDistances, 8);

static const FontInfo &PrinterFont(const TextPrinter *textPrinter)
{
    // Falls back to gFontInfos and to font 0, so the returned reference is valid before
    // SetFontsPointer has run and for a font id out of range.
    const FontInfo *fonts = gFonts != nullptr ? gFonts : gFontInfos;
    return fonts[textPrinter->printerTemplate.fontId < NUM_FONTS ? textPrinter->printerTemplate.fontId : 0];
}

static u8 BgFill(const TextPrinter *textPrinter)
{
    u8 bg = textPrinter->printerTemplate.bgColor;
    // A fill byte holds two four-bit pixels, so background 1 gives 0x11.
    return (u8)(bg | (bg << 4));
}

// Bytes left of the printer's text. The room is taken where the text
// starts, so a text in a buffer whose size is known ends at that buffer's
// end, even where another text follows it; a currentChar moved outside the
// text (by a callback) starts a new room there.
static uintptr_t TextLeft(TextPrinter *textPrinter)
{
    const u8 *c = textPrinter->printerTemplate.currentChar;
    if (c == nullptr)
        return 0;
    uintptr_t at = (uintptr_t)c;
    // The addresses are compared as integers because the two pointers may belong to different
    // buffers. Standing exactly on textEnd still counts as inside and leaves 0 bytes; a new room
    // measured there would let reading run on past the buffer.
    if (textPrinter->textStart == nullptr || at < (uintptr_t)textPrinter->textStart ||
        at > (uintptr_t)textPrinter->textEnd)
    {
        textPrinter->textStart = c;
        textPrinter->textEnd = c + GetStringRoom(c);
    }
    return (uintptr_t)textPrinter->textEnd - at;
}

// The next byte of the printer's text. Reading stops on the terminator, so
// a printer stepped again after its end reads the end again.
static u8 NextByte(TextPrinter *textPrinter)
{
    if (TextLeft(textPrinter) == 0)
        return EOS;
    const u8 *c = textPrinter->printerTemplate.currentChar;
    if (*c == EOS)
        return EOS;
    textPrinter->printerTemplate.currentChar = c + 1;
    return *c;
}

// The next operand byte of an escape or control code. The terminator is no
// operand, nor is the end of the text's room: the text ends there (EOS, and
// the printer stays on it), whatever code was waiting for the operand.
static u8 NextOperand(TextPrinter *textPrinter)
{
    return NextByte(textPrinter);
}

static u8 GetTextSpeedOption(void)
{
    return gSaveBlock2Ptr != nullptr ? (u8)gSaveBlock2Ptr->optionsTextSpeed : 0;
}

static bool AOrBNewlyPressed(void)
{
    return (gMain.newKeys & (A_BUTTON | B_BUTTON)) != 0;
}

// --- Waits and the continue arrow ---

static u8 AutoScrollLimit(void)
{
    return gQuestLogState == QL_STATE_PLAYBACK ? AUTO_SCROLL_LIMIT_QUEST_LOG : AUTO_SCROLL_LIMIT;
}

bool8 TextPrinterWaitAutoMode(TextPrinter *textPrinter)
{
    TextPrinterSubStruct *sub = &textPrinter->subUnion;
    // Counts up to the limit and then stays there: from 0 with a limit of 120, the 121st call is
    // the first to return TRUE. The counter is not reset here, so whoever starts a wait must zero
    // it.
    if (sub->autoScrollDelay == AutoScrollLimit())
        return TRUE;
    sub->autoScrollDelay++;
    return FALSE;
}

// Reacts to newly pressed keys only, so a button held from before the wait does not end it.
static bool16 WaitForButton(void)
{
    if (!AOrBNewlyPressed())
        return FALSE;
    PlaySE(SE_SELECT);
    return TRUE;
}

bool16 TextPrinterWait(TextPrinter *textPrinter)
{
    if (gTextFlags.autoScroll)
        return TextPrinterWaitAutoMode(textPrinter);
    return WaitForButton();
}

bool16 TextPrinterWaitWithDownArrow(TextPrinter *textPrinter)
{
    if (gTextFlags.autoScroll)
        return TextPrinterWaitAutoMode(textPrinter);
    TextPrinterDrawDownArrow(textPrinter);
    return WaitForButton();
}

// Arrow frame `frame` blitted at (x, y) of the window.
static void BlitArrowFrame(u8 windowId, u8 frame, u16 x, u16 y)
{
    // The mask keeps the frame inside the four-entry table.
    u16 srcX = (u16)(sDownArrowYCoords[frame & 3] + (gTextFlags.useAlternateDownArrow ? ALTERNATE_ARROW_X : 0));
    // A frame reaching over the sheet's right edge is left out; the last column that fits is 118.
    if (srcX + ARROW_WIDTH > ARROW_SHEET_WIDTH)
        return;
    BlitBitmapRectToWindow(windowId, sDownArrowTiles, srcX, 0, ARROW_SHEET_WIDTH, ARROW_SHEET_HEIGHT, x, y,
                           ARROW_WIDTH, ARROW_HEIGHT);
}

void TextPrinterDrawDownArrow(TextPrinter *textPrinter)
{
    if (gTextFlags.autoScroll)
        return;
    TextPrinterSubStruct *sub = &textPrinter->subUnion;
    // A frame is drawn in one call and kept for the next eight, so it shows for nine calls and the
    // cycle of four frames takes 36.
    if (sub->downArrowDelay != 0)
    {
        sub->downArrowDelay--;
        return;
    }
    const TextPrinterTemplate &t = textPrinter->printerTemplate;
    // The arrow stands at the pen, where the next glyph would go.
    FillWindowPixelRect(t.windowId, BgFill(textPrinter), t.currentX, t.currentY, ARROW_WIDTH, ARROW_HEIGHT);
    BlitArrowFrame(t.windowId, sub->downArrowYPosIdx, t.currentX, t.currentY);
    CopyWindowToVram(t.windowId, COPYWIN_GFX);
    sub->downArrowDelay = ARROW_FRAME_FRAMES;
    sub->downArrowYPosIdx = (sub->downArrowYPosIdx + 1) & 3;
}

// Wipes the rectangle at the pen, so it has to run before the pen moves away from the arrow.
void TextPrinterClearDownArrow(TextPrinter *textPrinter)
{
    const TextPrinterTemplate &t = textPrinter->printerTemplate;
    FillWindowPixelRect(t.windowId, BgFill(textPrinter), t.currentX, t.currentY, ARROW_WIDTH, ARROW_HEIGHT);
    CopyWindowToVram(t.windowId, COPYWIN_GFX);
}

// Resets only the counters the current mode uses. A delay of 0 makes the arrow appear at the first
// waiting step.
void TextPrinterInitDownArrowCounters(TextPrinter *textPrinter)
{
    TextPrinterSubStruct *sub = &textPrinter->subUnion;
    if (gTextFlags.autoScroll)
    {
        sub->autoScrollDelay = 0;
    }
    else
    {
        sub->downArrowDelay = 0;
        sub->downArrowYPosIdx = 0;
    }
}

// The arrow for callers that keep their own counter and frame index instead of a printer. With
// drawArrow set it only clears the rectangle in the window's pixels: no arrow, no copy to VRAM,
// and both counters stay as they are.
void DrawDownArrow(u8 windowId, u16 x, u16 y, u8 bgColor, bool8 drawArrow, u8 *counter, u8 *yCoordIndex)
{
    if (*counter != 0)
    {
        (*counter)--;
        return;
    }
    FillWindowPixelRect(windowId, (u8)((bgColor << 4) | (bgColor & 0xF)), x, y, ARROW_WIDTH, ARROW_HEIGHT);
    if (drawArrow)
        return;
    // The index grows without limit and is masked here. As 256 is a multiple of 4, its 8-bit wrap
    // from 255 to 0 keeps the frames in order.
    BlitArrowFrame(windowId, *yCoordIndex & 3, x, y);
    CopyWindowToVram(windowId, COPYWIN_GFX);
    *counter = ARROW_FRAME_FRAMES;
    (*yCoordIndex)++;
}

// --- The renderer ---

// What sets the braille renderer apart.
struct RendererKind
{
    // Besides using its own glyphs, braille plays no music or sound, draws no keypad icons and
    // takes codes above TEXTCODE_PLAY_SOUND as glyphs.
    bool braille;
    // Must hold eight entries, as the text speed option is masked with 7 to index it.
    const u8 *scrollSpeeds;
};

static void DecodeGlyph(TextPrinter *textPrinter, u16 glyphId)
{
    bool32 japanese = textPrinter->japanese;
    // This glyphId is the glyph set in use, a font id that TEXTCODE_GLYPH_SET can change in
    // mid-text; the parameter of the same name is the glyph.
    switch (textPrinter->subUnion.glyphId)
    {
    case FONT_SMALL:
        DecompressGlyph_Small(glyphId, japanese);
        break;
    case FONT_NORMAL_COPY_1:
        DecompressGlyph_NormalCopy1(glyphId, japanese);
        break;
    case FONT_NORMAL:
        DecompressGlyph_Normal(glyphId, japanese);
        break;
    case FONT_NORMAL_COPY_2:
        DecompressGlyph_NormalCopy2(glyphId, japanese);
        break;
    case FONT_MALE:
        DecompressGlyph_Male(glyphId, japanese);
        break;
    case FONT_FEMALE:
        DecompressGlyph_Female(glyphId, japanese);
        break;
    default:
        // The braille and bold sets draw what was decoded last.
        break;
    }
}

static u16 DrawGlyph(TextPrinter *textPrinter, const RendererKind &kind, u16 glyphId)
{
    TextPrinterTemplate &t = textPrinter->printerTemplate;
    if (kind.braille)
    {
        DecompressGlyph_Braille(glyphId);
        CopyGlyphToWindow(textPrinter);
        t.currentX += gGlyphInfo.width + t.letterSpacing;
        return RENDER_PRINT;
    }
    // Decoding comes before the copy and the advance, which both take the glyph from gGlyphInfo.
    DecodeGlyph(textPrinter, glyphId);
    CopyGlyphToWindow(textPrinter);
    // With a minimum set, the pen moves by the larger of it and the glyph's width: a minimum of 8
    // pads a 5-pixel glyph by 3 and leaves a 10-pixel one at 10. letterSpacing then plays no part.
    if (textPrinter->minLetterSpacing != 0)
    {
        t.currentX += gGlyphInfo.width;
        int pad = textPrinter->minLetterSpacing - gGlyphInfo.width;
        if (pad > 0)
            t.currentX += pad;
    }
    else
    {
        // Font spacing is added between Japanese glyphs only; the others advance by their bare
        // width.
        t.currentX += gGlyphInfo.width + (textPrinter->japanese ? t.letterSpacing : 0);
    }
    return RENDER_PRINT;
}

// Changing the template's colours has no effect on glyphs until the table is rebuilt from them.
static void SetColors(TextPrinter *textPrinter)
{
    TextPrinterTemplate &t = textPrinter->printerTemplate;
    GenerateFontHalfRowLookupTable(t.fgColor, t.bgColor, t.shadowColor);
}

// A control code (the byte after 0xFC has been read as `code`).
static u16 HandleControlCode(TextPrinter *textPrinter, const RendererKind &kind, u8 code)
{
    TextPrinterTemplate &t = textPrinter->printerTemplate;
    if (code == EOS)
        return RENDER_FINISH;   // the text ends before the code
    // Has to precede the operand loop, so that the bytes after such a code stay in the text.
    if (kind.braille && code > TEXTCODE_PLAY_SOUND)
        return DrawGlyph(textPrinter, kind, code);
    // A code whose operands are not all there ends the text where it stands,
    // with no effect.
    u8 operands[3] = {};
    // Code 0 and codes above the last take no operands. The count must not exceed 3, the size of
    // operands.
    const u32 count = code == 0 || code > TEXTCODE_LAST ? 0 : GetTextCodeOperandCount(code);
    // All operands are read before the switch, so no case runs with half of them. An operand can
    // therefore not have the terminator's value.
    for (u32 i = 0; i < count; i++)
        if ((operands[i] = NextOperand(textPrinter)) == EOS)
            return RENDER_FINISH;
    switch (code)
    {
    case TEXTCODE_FG_COLOR:
        t.fgColor = operands[0];
        SetColors(textPrinter);
        return RENDER_REPEAT;
    case TEXTCODE_BG_COLOR:
        t.bgColor = operands[0];
        SetColors(textPrinter);
        return RENDER_REPEAT;
    case TEXTCODE_SHADOW_COLOR:
        t.shadowColor = operands[0];
        SetColors(textPrinter);
        return RENDER_REPEAT;
    case TEXTCODE_ALL_COLORS:
        t.fgColor = operands[0];
        t.bgColor = operands[1];
        t.shadowColor = operands[2];
        SetColors(textPrinter);
        return RENDER_REPEAT;
    case TEXTCODE_PALETTE:
        return RENDER_REPEAT;
    case TEXTCODE_GLYPH_SET:
        textPrinter->subUnion.glyphId = operands[0] & 0xF;
        return RENDER_REPEAT;
    case TEXTCODE_NOP:
        return RENDER_REPEAT;
    case TEXTCODE_PAUSE:
        // REPEAT enters the pause within the same step. A pause of 3 counts down in this step and
        // the next two, the fourth returns to reading, and the fifth reads the next character.
        textPrinter->delayCounter = operands[0];
        textPrinter->state = RENDER_STATE_PAUSE;
        return RENDER_REPEAT;
    case TEXTCODE_WAIT_BUTTON:
        textPrinter->state = RENDER_STATE_WAIT;
        // Only the automatic wait has a counter; the button wait needs nothing prepared.
        if (gTextFlags.autoScroll)
            textPrinter->subUnion.autoScrollDelay = 0;
        return RENDER_UPDATE;
    case TEXTCODE_WAIT_SOUND:
        textPrinter->state = RENDER_STATE_WAIT_SE;
        return RENDER_UPDATE;
    case TEXTCODE_PLAY_MUSIC:
    {
        // Operands come low byte first: 0x2C, 0x01 is song 0x012C. The music code is read during
        // quest log playback but starts nothing.
        u16 song = (u16)(operands[0] | (operands[1] << 8));
        if (!kind.braille && gQuestLogState != QL_STATE_PLAYBACK && gQuestLogState != QL_STATE_PLAYBACK_LAST)
            PlayBGM(song);
        return RENDER_REPEAT;
    }
    case TEXTCODE_LITERAL:
    {
        // The byte after the operand is drawn as a glyph, once, and reading
        // goes on after it; a terminator there still ends the text, so that
        // reading never runs past it.
        u8 literal = NextByte(textPrinter);
        if (literal == EOS)
            return RENDER_FINISH;
        return DrawGlyph(textPrinter, kind, literal);
    }
    case TEXTCODE_SHIFT_X:
    case TEXTCODE_COLUMN:
        // Measured from the text's origin, not from the pen, and cut to 8 bits: origin 4 and
        // operand 16 put the pen at 20 wherever it was.
        t.currentX = (u8)(t.x + operands[0]);
        return RENDER_REPEAT;
    case TEXTCODE_SHIFT_Y:
        t.currentY = (u8)(t.y + operands[0]);
        return RENDER_REPEAT;
    case TEXTCODE_CLEAR_WINDOW:
        // Only pixels are cleared; the pen stays where it is, so text goes on from there.
        FillWindowPixelBuffer(t.windowId, BgFill(textPrinter));
        return RENDER_REPEAT;
    case TEXTCODE_PLAY_SOUND:
    {
        u16 song = (u16)(operands[0] | (operands[1] << 8));
        if (!kind.braille)
            PlaySE(song);
        return RENDER_REPEAT;
    }
    case TEXTCODE_SKIP:
    {
        u8 skip = operands[0];
        if (skip == 0)
            return RENDER_REPEAT;
        ClearTextSpan(textPrinter, skip);
        // Unlike TEXTCODE_SHIFT_X this moves on from the current pen position.
        t.currentX += skip;
        return RENDER_PRINT;
    }
    case TEXTCODE_PAD_TO:
    {
        // The distance to a column counted from the origin: with origin 2, operand 40 and the pen
        // at 30 it is 12, which brings the pen to 42. A pen already at or past the column stays,
        // so this never moves back.
        int width = operands[0] + t.x - t.currentX;
        if (width <= 0)
            return RENDER_REPEAT;
        ClearTextSpan(textPrinter, (u32)width);
        t.currentX += width;
        return RENDER_PRINT;
    }
    case TEXTCODE_MIN_ADVANCE:
        textPrinter->minLetterSpacing = operands[0];
        return RENDER_REPEAT;
    case TEXTCODE_JAPANESE_ON:
        textPrinter->japanese = TRUE;
        return RENDER_REPEAT;
    case TEXTCODE_JAPANESE_OFF:
        textPrinter->japanese = FALSE;
        return RENDER_REPEAT;
    case TEXTCODE_MUSIC_STOP:
        sq4MPlayStop(&gMPlayInfo_BGM);
        return RENDER_REPEAT;
    case TEXTCODE_MUSIC_RESUME:
        sq4MPlayContinue(&gMPlayInfo_BGM);
        return RENDER_REPEAT;
    }
    // A code with no case above is drawn as the glyph of its own number.
    return DrawGlyph(textPrinter, kind, code);
}

static u16 HandleChar(TextPrinter *textPrinter, const RendererKind &kind)
{
    TextPrinterTemplate &t = textPrinter->printerTemplate;
    TextPrinterSubStruct *sub = &textPrinter->subUnion;
    // Holding a button skips the delay only after a press during a delay has set
    // hasPrintBeenSpedUp, which needs canABSpeedUpPrint.
    bool spedUp = (gMain.heldKeys & (A_BUTTON | B_BUTTON)) && sub->hasPrintBeenSpedUp;
    if (!spedUp && textPrinter->delayCounter != 0 && textPrinter->textSpeed != 0)
    {
        textPrinter->delayCounter--;
        if (gTextFlags.canABSpeedUpPrint && AOrBNewlyPressed())
        {
            sub->hasPrintBeenSpedUp = TRUE;
            textPrinter->delayCounter = 0;
        }
        return RENDER_UPDATE;
    }
    // Set for each character read, so control codes and newlines are followed by the delay too.
    // Auto-scroll uses 1 in place of the printer's speed, though a textSpeed of 0 still skips the
    // countdown.
    textPrinter->delayCounter = gTextFlags.autoScroll ? 1 : textPrinter->textSpeed;

    u8 c = NextByte(textPrinter);
    switch (c)
    {
    case CHAR_NEWLINE:
        t.currentX = t.x;
        t.currentY += PrinterFont(textPrinter).maxLetterHeight + t.lineSpacing;
        return RENDER_REPEAT;
    case PLACEHOLDER_BEGIN:
        // The operand is consumed with the placeholder, or it would be drawn as a glyph.
        return NextOperand(textPrinter) == EOS ? RENDER_FINISH : RENDER_REPEAT;
    case EOS:
        return RENDER_FINISH;
    case CHAR_PROMPT_CLEAR:
    case CHAR_PROMPT_SCROLL:
        textPrinter->state = c == CHAR_PROMPT_CLEAR ? RENDER_STATE_CLEAR : RENDER_STATE_SCROLL_START;
        // The counters must be fresh before the first waiting step, or an automatic wait would
        // start with the count of the last one.
        TextPrinterInitDownArrowCounters(textPrinter);
        return RENDER_UPDATE;
    case CHAR_KEYPAD_ICON:
    {
        u8 icon = NextOperand(textPrinter);
        if (icon == EOS)
            return RENDER_FINISH;
        // The operand has been read by now, so braille passes over the whole icon and leaves the
        // pen in place.
        if (kind.braille)
            return RENDER_PRINT;
        gGlyphInfo.width = DrawKeypadIcon(t.windowId, icon, t.currentX, t.currentY);
        t.currentX += gGlyphInfo.width + t.letterSpacing;
        return RENDER_PRINT;
    }
    case CHAR_EXTRA_SYMBOL:
    {
        u8 symbol = NextOperand(textPrinter);
        if (symbol == EOS)
            return RENDER_FINISH;
        // The extra symbols are the glyphs from 0x100 up: operand 5 draws glyph 0x105.
        return DrawGlyph(textPrinter, kind, (u16)(0x100 + symbol));
    }
    case EXT_CTRL_CODE_BEGIN:
        return HandleControlCode(textPrinter, kind, NextOperand(textPrinter));
    }
    return DrawGlyph(textPrinter, kind, c);
}

static u16 RenderStep(TextPrinter *textPrinter, const RendererKind &kind)
{
    TextPrinterTemplate &t = textPrinter->printerTemplate;
    switch (textPrinter->state)
    {
    case RENDER_STATE_HANDLE_CHAR:
        return HandleChar(textPrinter, kind);
    case RENDER_STATE_WAIT:
        if (TextPrinterWait(textPrinter))
            textPrinter->state = RENDER_STATE_HANDLE_CHAR;
        return RENDER_UPDATE;
    case RENDER_STATE_CLEAR:
        if (TextPrinterWaitWithDownArrow(textPrinter))
        {
            // The fill removes the arrow together with the text. It reaches VRAM with the next
            // copy of the window, normally that of the next glyph.
            FillWindowPixelBuffer(t.windowId, BgFill(textPrinter));
            t.currentX = t.x;
            t.currentY = t.y;
            textPrinter->state = RENDER_STATE_HANDLE_CHAR;
        }
        return RENDER_UPDATE;
    case RENDER_STATE_SCROLL_START:
        if (TextPrinterWaitWithDownArrow(textPrinter))
        {
            // Cleared first: the arrow sits at the old currentX, which is reset below, and would
            // otherwise scroll up with the text.
            TextPrinterClearDownArrow(textPrinter);
            textPrinter->scrollDistance = PrinterFont(textPrinter).maxLetterHeight + t.lineSpacing;
            // Only x is reset. The contents move up by one line, so the new line is written at the
            // same currentY.
            t.currentX = t.x;
            textPrinter->state = RENDER_STATE_SCROLL;
        }
        return RENDER_UPDATE;
    case RENDER_STATE_SCROLL:
        if (textPrinter->scrollDistance == 0)
        {
            textPrinter->state = RENDER_STATE_HANDLE_CHAR;
        }
        else
        {
            u8 speed = kind.scrollSpeeds[GetTextSpeedOption() & 7];
            // The last step is cut to what remains, so the distance ends at exactly 0: 14 pixels
            // at speed 4 scroll as 4, 4, 4 and 2.
            u8 step = textPrinter->scrollDistance < speed ? textPrinter->scrollDistance : speed;
            ScrollWindow(t.windowId, 0, step, BgFill(textPrinter));
            textPrinter->scrollDistance -= step;
            CopyWindowToVram(t.windowId, COPYWIN_GFX);
        }
        return RENDER_UPDATE;
    case RENDER_STATE_WAIT_SE:
        if (!IsSEPlaying())
            textPrinter->state = RENDER_STATE_HANDLE_CHAR;
        return RENDER_UPDATE;
    case RENDER_STATE_PAUSE:
        if (textPrinter->delayCounter != 0)
            textPrinter->delayCounter--;
        else
            textPrinter->state = RENDER_STATE_HANDLE_CHAR;
        return RENDER_UPDATE;
    }
    // A state without a case ends the printer instead of leaving it active for good.
    return RENDER_FINISH;
}

u16 RenderText(TextPrinter *textPrinter)
{
    static const RendererKind kind = {false, sWindowVerticalScrollSpeeds};
    return RenderStep(textPrinter, kind);
}

u16 FontFunc_Braille(TextPrinter *textPrinter)
{
    static const RendererKind kind = {true, sScrollDistances};
    return RenderStep(textPrinter, kind);
}
