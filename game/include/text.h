// Fonts and the text renderer: the font table the printers draw through.
#pragma once
#include "text_printer.h"
#include "vnt/types.h"

#define FONT_SMALL 0
#define FONT_NORMAL_COPY_1 1
#define FONT_NORMAL 2
#define FONT_NORMAL_COPY_2 3
#define FONT_MALE 4
#define FONT_FEMALE 5
#define FONT_BRAILLE 6
#define FONT_BOLD 7
#define NUM_FONTS 8

// The renderer's states of a printer; a value above the last ends the text.
#define RENDER_STATE_HANDLE_CHAR 0
#define RENDER_STATE_WAIT 1
#define RENDER_STATE_CLEAR 2
#define RENDER_STATE_SCROLL_START 3
#define RENDER_STATE_SCROLL 4
#define RENDER_STATE_WAIT_SE 5
#define RENDER_STATE_PAUSE 6

// One step of a printer: a RENDER_* result.
typedef u16 (*FontFunc)(TextPrinter *textPrinter);

struct FontInfo
{
    FontFunc fontFunction;   // null: printers are not started in the font
    u8 maxLetterWidth;
    u8 maxLetterHeight;      // a new line moves down by this + lineSpacing
    u8 letterSpacing;
    u8 lineSpacing;
    u8 unk : 4;
    u8 fgColor : 4;
    u8 bgColor : 4;
    u8 shadowColor : 4;
};

// The built-in font table, indexed by font id.
extern const FontInfo gFontInfos[NUM_FONTS];

u16 FontFunc_Small(TextPrinter *textPrinter);
u16 FontFunc_NormalCopy1(TextPrinter *textPrinter);
u16 FontFunc_Normal(TextPrinter *textPrinter);
u16 FontFunc_NormalCopy2(TextPrinter *textPrinter);
u16 FontFunc_Male(TextPrinter *textPrinter);
u16 FontFunc_Female(TextPrinter *textPrinter);
u16 FontFunc_Braille(TextPrinter *textPrinter);
// One step of a printer in fonts 0-5: one byte or control sequence of its
// text, or one step of a wait.
u16 RenderText(TextPrinter *textPrinter);
