// Game strings: copy, append, compare, pad and measure game text in bytes,
// numbers to digit strings, placeholder expansion into the shared string
// buffers, and skipping, stripping and writing control codes.
//
// Game text can come from outside (a save file, a link or online peer)
// without its EOS end, so no routine here trusts the terminator alone: each
// reads and writes at most GetStringRoom of its pointers (or the smaller
// count it is given), and every routine that writes a terminator writes it
// inside that room. A text that reaches the end of its room without EOS
// reads as if it ended there; a result that would not fit is cut at the
// room, still terminated.
#pragma once
#include "constants/characters.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define STRING_VAR_1_SIZE 32
#define STRING_VAR_2_SIZE 20
#define STRING_VAR_3_SIZE 20
#define STRING_VAR_4_SIZE 1000
#define UNKNOWN_STRING_VAR_SIZE 16
// The room assumed for a text in host memory outside the game image (no
// place check covers it): the size of the largest message buffer.
#define GAME_TEXT_MAX STRING_VAR_4_SIZE
#define NICKNAME_LENGTH 10
#define NUM_DYNAMIC_PLACEHOLDERS 8
#define EXT_CTRL_CODE_COUNT (TEXTCODE_LAST + 1)
#define NUM_TEXT_COLOR_GRAPHICS 152
// Capacity of each fixed placeholder text of the game data.
#define EXPANDED_PLACEHOLDER_SIZE 16
// Placeholders inside placeholders are expanded down to this depth; a
// deeper one expands to nothing (a text that names itself would otherwise
// never end).
#define PLACEHOLDER_NEST_MAX 4
#ifndef LANGUAGE_JAPANESE
#define LANGUAGE_JAPANESE 1
#endif

enum StringConvertMode
{
    STR_CONV_MODE_LEFT_ALIGN = 0,      // no leading zeros
    STR_CONV_MODE_RIGHT_ALIGN = 1,     // leading zeros as CHAR_SPACE
    STR_CONV_MODE_LEADING_ZEROS = 2,   // every digit
};

extern u8 gStringVar1[STRING_VAR_1_SIZE];
extern u8 gStringVar2[STRING_VAR_2_SIZE];
extern u8 gStringVar3[STRING_VAR_3_SIZE];
extern u8 gStringVar4[STRING_VAR_4_SIZE];
extern u8 gUnknownStringVar[UNKNOWN_STRING_VAR_SIZE];

// Fixed placeholder texts of the game data.
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Kun, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Chan, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Fenna, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Tavin, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Plover, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Cinder, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Brine, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Korvan, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Marrick, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Terrox, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_EXTERN(u8, gExpandedPlaceholder_Tidalon, EXPANDED_PLACEHOLDER_SIZE);
extern const u8 gExpandedPlaceholder_Empty[];

// Bytes after EXT_CTRL_CODE_BEGIN per control code (the code and its
// operands).
PC_ASSET_EXTERN(u8, sExtCtrlCodeLengths, EXT_CTRL_CODE_COUNT);
// Digit characters of 0-9 and A-F.
PC_ASSET_EXTERN(u8, sDigits, 16);
PC_ASSET_EXTERN(s32, sPowersOfTen, 10);
// A text colour per object-event graphics id, two to a byte, the even id
// in the low nibble.
PC_ASSET_EXTERN(u8, sTextColorTable, NUM_TEXT_COLOR_GRAPHICS / 2);

// Bytes from p to the end of the buffer that holds it: the shared string
// buffers, the fixed placeholder texts, the names of the save blocks and of
// the link player records. Any other pointer into the game image (one at
// such a buffer's end too) gets the room of the place that holds it
// (PcPlaceRoom), or, outside any place (a buffer of the game's own on its
// fiber's stack), the rest of its data segment; a pointer outside the image
// GAME_TEXT_MAX; null 0.
u32 GetStringRoom(const void *p);

// A game text read with a bound: at the end of its room it reads as EOS
// and stays there.
struct TextReader
{
    const u8 *text;
    u32 room;
    u32 pos;
};

// The bytes of a text of at most `room` bytes up to where it ends: its end
// code, the end of its room, or an escape or control code whose operands
// are not all there (the end code is never an operand). What follows such a
// code is not read: the text ends there.
u32 TextWholeLength(const u8 *text, u32 room);

// A reader of a text in `room` bytes, bounded to where the text ends
// (TextWholeLength): no operand it reads is the end code, and nothing past
// the end is read.
inline TextReader ReadText(const u8 *text, u32 room)
{
    return TextReader{text, text != nullptr ? TextWholeLength(text, room) : 0, 0};
}

inline TextReader ReadText(const u8 *text)
{
    return ReadText(text, GetStringRoom(text));
}

inline u8 PeekTextByte(const TextReader &in)
{
    return in.pos < in.room ? in.text[in.pos] : (u8)EOS;
}

inline u8 NextTextByte(TextReader &in)
{
    u8 c = PeekTextByte(in);
    if (in.pos < in.room)
        in.pos++;
    return c;
}

// The operand byte of an escape or a control code (the byte after 0xF7,
// 0xF8, 0xF9, 0xFC or 0xFD, and a control code's own operands), for readers
// whose room is not bounded by TextWholeLength. The end code is no operand,
// and neither is the end of the room: the text ends there, so this answers
// EOS and every later read answers EOS too.
inline u8 NextTextOperand(TextReader &in)
{
    u8 c = PeekTextByte(in);
    if (c == EOS)
    {
        in.room = in.pos;
        return EOS;
    }
    in.pos++;
    return c;
}

// --- Copy, append, fill and length ---
// Each returns a pointer into dest.

u8 *StringCopy(u8 *dest, const u8 *src);
u8 *StringAppend(u8 *dest, const u8 *src);
u8 *StringCopyN(u8 *dest, const u8 *src, u8 n);
u8 *StringAppendN(u8 *dest, const u8 *src, u8 n);
u8 *StringCopy_Nickname(u8 *dest, const u8 *src);
u8 *StringGet_Nickname(u8 *str);
u8 *StringCopy_PlayerName(u8 *dest, const u8 *src);
u8 *StringFill(u8 *dest, u8 c, u16 n);
u8 *StringCopyPadded(u8 *dest, const u8 *src, u8 c, u16 n);
u8 *StringFillWithTerminator(u8 *dest, u16 n);
u8 *StringCopyN_Multibyte(u8 *dest, const u8 *src, u32 n);
// Appends src (read up to its end mark or srcMax bytes) to the first len
// bytes of buf while it has room for cap bytes; the new length. Nothing is
// ended: the caller writes the end mark.
u32 StringAppendBounded(u8 *buf, u32 len, u32 cap, const u8 *src, u32 srcMax);
// The game character of an ASCII letter, digit, space or one of the marks
// ! , - . / ?; 0xFF for any other byte.
u8 AsciiToGameChar(char c);
u16 StringLength(const u8 *str);
u32 StringLength_Multibyte(const u8 *str);
u8 *StringBraille(u8 *dest, const u8 *src);

// --- Comparison ---

s32 StringCompare(const u8 *str1, const u8 *str2);
// n = 0 compares up to the terminator.
s32 StringCompareN(const u8 *str1, const u8 *str2, u32 n);
// Equal only when the texts match byte for byte outside control codes.
s32 StringCompareWithoutExtCtrlCodes(const u8 *str1, const u8 *str2);

// --- Numbers ---
// n digit positions (1-10); a position whose digit would exceed the base
// shows CHAR_QUESTION_MARK. Return the terminator written.

u8 *ConvertIntToDecimalStringN(u8 *dest, s32 value, StringConvertMode mode, u8 n);
u8 *ConvertIntToHexStringN(u8 *dest, s32 value, StringConvertMode mode, u8 n);

// --- Placeholders and control codes ---

u8 *StringExpandPlaceholders(u8 *dest, const u8 *src);
// The same into a destination of destSize bytes.
u8 *StringExpandPlaceholdersN(u8 *dest, u32 destSize, const u8 *src);
const u8 *GetExpandedPlaceholder(u32 id);

// Operand bytes after a control code as the text format has them: 1 for
// codes without a meaning (0x00 and above the last).
u8 GetTextCodeOperandCount(u8 code);
u8 GetExtCtrlCodeLength(u8 code);
const u8 *SkipExtCtrlCode(const u8 *s);
void StripExtCtrlCodes(u8 *str);
// Only language LANGUAGE_JAPANESE changes the text.
void ConvertInternationalString(u8 *s, u8 language);
// colorType 0 foreground, 1 shadow, 2 background.
u8 *WriteColorChangeControlCode(u8 *dest, u32 colorType, u8 color);

void DynamicPlaceholderTextUtil_Reset(void);
void DynamicPlaceholderTextUtil_SetPlaceholderPtr(u8 idx, const u8 *ptr);
const u8 *DynamicPlaceholderTextUtil_GetPlaceholderPtr(u8 idx);
u8 *DynamicPlaceholderTextUtil_ExpandPlaceholders(u8 *dest, const u8 *src);

u8 GetColorFromTextColorTable(u16 graphicId);
