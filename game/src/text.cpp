// Fonts and the text renderer. Placeholder until the fonts and the renderer
// land: the font table holds the built-in metrics and colours (the braille
// and bold entries are still empty), fonts 0-5 pick their glyph set, and the
// renderer ends every text at once.
#include "text.h"

static u16 RenderTextInFont(TextPrinter *textPrinter, u8 glyphId)
{
    if (!textPrinter->subUnion.hasGlyphIdBeenSet)
    {
        textPrinter->subUnion.glyphId = glyphId;
        textPrinter->subUnion.hasGlyphIdBeenSet = 1;
    }
    return RenderText(textPrinter);
}

u16 FontFunc_Small(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_SMALL);
}

u16 FontFunc_NormalCopy1(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_NORMAL_COPY_1);
}

u16 FontFunc_Normal(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_NORMAL);
}

u16 FontFunc_NormalCopy2(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_NORMAL_COPY_2);
}

u16 FontFunc_Male(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_MALE);
}

u16 FontFunc_Female(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_FEMALE);
}

u16 FontFunc_Braille(TextPrinter *textPrinter)
{
    (void)textPrinter;
    return RENDER_FINISH;
}

u16 RenderText(TextPrinter *textPrinter)
{
    (void)textPrinter;
    return RENDER_FINISH;
}

const FontInfo gFontInfos[NUM_FONTS] = {
    {FontFunc_Small, 8, 13, 0, 0, 0, 2, 1, 3},
    {FontFunc_NormalCopy1, 8, 14, 0, 0, 0, 2, 1, 3},
    {FontFunc_Normal, 10, 14, 1, 0, 0, 2, 1, 3},
    {FontFunc_NormalCopy2, 10, 14, 1, 0, 0, 2, 1, 3},
    {FontFunc_Male, 10, 14, 0, 0, 0, 2, 1, 3},
    {FontFunc_Female, 10, 14, 0, 0, 0, 2, 1, 3},
    {FontFunc_Braille, 0, 0, 0, 0, 0, 0, 0, 0},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0},
};
