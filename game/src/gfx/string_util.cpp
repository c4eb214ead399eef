// Game strings and placeholders.
#include "gfx/string_util.h"

#include <cstdint>
#include <cstring>

#include "link/link.h"
#include "pc_addr.h"
#include "pc_paths.h"
#include "system/save_blocks.h"

// GetStringRoom lists these buffers with their sizes, which is how a plain destination pointer
// into one gets its bound.
u8 gStringVar1[STRING_VAR_1_SIZE];
u8 gStringVar2[STRING_VAR_2_SIZE];
u8 gStringVar3[STRING_VAR_3_SIZE];
u8 gStringVar4[STRING_VAR_4_SIZE];
u8 gUnknownStringVar[UNKNOWN_STRING_VAR_SIZE];

PC_ASSET_DATA(u8, gExpandedPlaceholder_Kun, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Chan, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Fenna, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Tavin, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Plover, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Cinder, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Brine, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Korvan, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Marrick, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Terrox, EXPANDED_PLACEHOLDER_SIZE);
PC_ASSET_DATA(u8, gExpandedPlaceholder_Tidalon, EXPANDED_PLACEHOLDER_SIZE);
// Stands in when the save block is absent or a placeholder id is out of range.
const u8 gExpandedPlaceholder_Empty[] = {EOS};

// How far to move on after the begin byte when a control code is skipped; read through
// GetExtCtrlCodeLength.
PC_ASSET_DATA(u8, sExtCtrlCodeLengths, EXT_CTRL_CODE_COUNT);
PC_ASSET_DATA(u8, sDigits, 16);
// Entry n - 1 is the first divisor for a number of n positions.
PC_ASSET_DATA(s32, sPowersOfTen, 10);
// Two graphics share a byte: the even id has the low half, the odd id the high half.
PC_ASSET_DATA(u8, sTextColorTable, NUM_TEXT_COLOR_GRAPHICS / 2);

// Only the pointers are kept, so each text must stay alive and in place until it has been
// expanded.
static const u8 *sStringPointers[NUM_DYNAMIC_PLACEHOLDERS];

// --- Bounds ---

u32 GetStringRoom(const void *p)
{
    struct Buffer
    {
        const void *base;
        u32 size;
    };
    // Built anew on each call because the names are found through the save block pointers, which
    // may be null.
    const Buffer buffers[] = {
        {gStringVar1, sizeof(gStringVar1)},
        {gStringVar2, sizeof(gStringVar2)},
        {gStringVar3, sizeof(gStringVar3)},
        {gStringVar4, sizeof(gStringVar4)},
        {gUnknownStringVar, sizeof(gUnknownStringVar)},
        {gExpandedPlaceholder_Kun, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Chan, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Fenna, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Tavin, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Plover, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Cinder, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Brine, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Korvan, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Marrick, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Terrox, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Tidalon, EXPANDED_PLACEHOLDER_SIZE},
        {gExpandedPlaceholder_Empty, sizeof(gExpandedPlaceholder_Empty)},
        {gSaveBlock2Ptr != nullptr ? gSaveBlock2Ptr->playerName : nullptr, PLAYER_NAME_LENGTH + 1},
        {gSaveBlock1Ptr != nullptr ? gSaveBlock1Ptr->rivalName : nullptr, PLAYER_NAME_LENGTH + 1},
    };
    // No room means the bounded writers below write nothing, not even a terminator.
    if (p == nullptr)
        return 0;
    // A link player's name (a peer's bytes) has its record's field.
    uintptr_t at = (uintptr_t)p;
    for (const LinkPlayer &player : gLinkPlayers)
    {
        uintptr_t start = (uintptr_t)player.name;
        if (at >= start && at - start < sizeof(player.name))
            return (u32)(start + sizeof(player.name) - at);
    }
    // A text's room is counted from where it starts: a pointer inside one of
    // these buffers reads to that buffer's end; one at a buffer's end is the
    // start of whatever lies there and reads inside that place.
    for (const Buffer &buffer : buffers)
    {
        // Addresses are compared as integers, since ordering pointers into different objects is
        // not defined. The start is checked first so that the subtraction cannot wrap.
        uintptr_t start = (uintptr_t)buffer.base;
        if (buffer.base != nullptr && at >= start && at - start < buffer.size)
            return (u32)(start + buffer.size - at);
    }
    // Elsewhere in the image the place that holds the text bounds it (asset
    // texts, heap blocks, registered variables); a text of the game's own
    // outside any place (a buffer on the game fiber's stack, another global)
    // reads at most to the end of its data segment, and stops at its end
    // code before that.
    if (at >= (uintptr_t)PcImageStart() && at <= (uintptr_t)PcImageEnd())
    {
        u32 room = PcPlaceRoom(PcAddrOf(p));
        return room != 0 ? room : PcImageDataRoom(p);
    }
    // Nothing is known about memory outside the image, so a fixed limit applies.
    return GAME_TEXT_MAX;
}

static u32 Min(u32 a, u32 b)
{
    return a < b ? a : b;
}

// A destination written with a bound: the last byte of its room is kept for
// the terminator, and once a byte did not fit nothing more is written.
struct TextOut
{
    u8 *dest;
    // Counts the terminator's byte too.
    u32 room;
    // Bytes of text so far, without the terminator; stays below room unless room is 0.
    u32 len;
    // Once set it stays set, so a shorter piece cannot slip in after one that was refused.
    bool cut;
};

static TextOut Writer(u8 *dest, u32 room)
{
    return TextOut{dest, room, 0, false};
}

// Takes the bound from where dest points, so dest must lie in a place GetStringRoom can measure.
static TextOut Writer(u8 *dest)
{
    return Writer(dest, GetStringRoom(dest));
}

static bool Put(TextOut &out, u8 c)
{
    // With a room of 5, four bytes are accepted and the fifth is refused, leaving index 4 for the
    // terminator.
    if (out.cut || out.len + 1 >= out.room)
    {
        out.cut = true;
        return false;
    }
    out.dest[out.len++] = c;
    return true;
}

// All `count` bytes, or none when they do not all fit.
static bool PutAll(TextOut &out, const u8 *bytes, u32 count)
{
    // The same limit as in Put: with a room of 5 and 2 bytes written, 2 more fit but 3 do not.
    if (out.cut || out.len + count >= out.room)
    {
        out.cut = true;
        return false;
    }
    memcpy(out.dest + out.len, bytes, count);
    out.len += count;
    return true;
}

// Bytes of the sequence that starts with `c` (1 for a plain glyph); `code`
// is the byte after it.
static u32 SequenceLength(u8 c, u8 code)
{
    switch (c)
    {
    case CHAR_DYNAMIC:
    case CHAR_KEYPAD_ICON:
    case CHAR_EXTRA_SYMBOL:
    case PLACEHOLDER_BEGIN:
        return 2;
    case EXT_CTRL_CODE_BEGIN:
        // The begin byte, the code and its operands: a code with 3 operands takes 5 bytes.
        return 2 + GetTextCodeOperandCount(code);
    }
    return 1;
}

// The longest prefix of the first len bytes that ends between two
// sequences, so that a cut text never ends inside one (the terminator would
// be read as its operand and reading would go on past it).
static u32 WholeSequences(const u8 *text, u32 len)
{
    u32 pos = 0;
    while (pos < len)
    {
        // A lead byte in last position has no code after it; EOS is passed instead, and the length
        // of at least 2 then exceeds what is left. Three glyphs followed by 4 bytes of a 5-byte
        // sequence give 3, since 3 + 5 is more than 7.
        u32 next = pos + SequenceLength(text[pos], pos + 1 < len ? text[pos + 1] : (u8)EOS);
        if (next > len)
            break;
        pos = next;
    }
    return pos;
}

// Length in bytes up to the terminator, the end of the room or the first incomplete sequence,
// whichever comes first. Unlike WholeSequences it also stops at an end code.
u32 TextWholeLength(const u8 *text, u32 room)
{
    u32 pos = 0;
    while (pos < room && text[pos] != EOS)
    {
        u32 next = pos + SequenceLength(text[pos], pos + 1 < room ? text[pos + 1] : (u8)EOS);
        // The room is tested first, so memchr never looks beyond it.
        if (next > room || memchr(text + pos + 1, EOS, next - pos - 1) != nullptr)
            break;   // an operand missing, or the end code in its place
        pos = next;
    }
    return pos;
}

// Terminates the destination; returns the terminator (dest when its room is
// 0 and nothing could be written).
static u8 *End(TextOut &out)
{
    if (out.room == 0)
        return out.dest;
    // Only a cut text can end inside a sequence, so only then is it walked again from its start.
    if (out.cut)
        out.len = WholeSequences(out.dest, out.len);
    out.dest[out.len] = EOS;
    return out.dest + out.len;
}

// Copies `in` up to its end into `out`.
static void CopyText(TextOut &out, TextReader &in)
{
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
        if (!Put(out, c))
            break;
}

static u32 BoundedLength(const u8 *str, u32 room)
{
    // Returning room itself tells the caller that no terminator was found.
    const void *end = memchr(str, EOS, room);
    return end != nullptr ? (u32)((const u8 *)end - str) : room;
}

// Where a text that is appended to begins: at dest's terminator, or over the
// last byte of its room when it has none.
static u32 AppendPosition(const u8 *dest, u32 room)
{
    u32 len = BoundedLength(dest, room);
    return (room != 0 && len >= room) ? room - 1 : len;
}

// --- Copy, append, fill and length ---

u8 *StringCopy(u8 *dest, const u8 *src)
{
    TextOut out = Writer(dest);
    TextReader in = ReadText(src);
    CopyText(out, in);
    // The result points at the terminator, so a further copy can continue from there.
    return End(out);
}

u8 *StringAppend(u8 *dest, const u8 *src)
{
    TextOut out = Writer(dest);
    // Starting at the old length makes the first new byte replace the old terminator.
    out.len = AppendPosition(dest, out.room);
    TextReader in = ReadText(src);
    CopyText(out, in);
    return End(out);
}

// A raw copy of n bytes: an end code does not stop it and no terminator is added. Both rooms limit
// the count, the areas may overlap, and the result points just past the last byte copied.
u8 *StringCopyN(u8 *dest, const u8 *src, u8 n)
{
    u32 count = Min(n, Min(GetStringRoom(dest), GetStringRoom(src)));
    memmove(dest, src, count);
    return dest + count;
}

// Like StringCopyN, this adds no terminator, although it may overwrite the old one.
u8 *StringAppendN(u8 *dest, const u8 *src, u8 n)
{
    u32 room = GetStringRoom(dest);
    u32 at = AppendPosition(dest, room);
    // The position is below room, or both are 0, so the subtraction cannot wrap.
    u32 count = Min(n, Min(room - at, GetStringRoom(src)));
    memmove(dest + at, src, count);
    return dest + at + count;
}

// Copies at most `length` bytes of src and terminates after them.
static u8 *CopyNameOfLength(u8 *dest, const u8 *src, u32 length)
{
    // The extra byte is for the terminator. The source is limited as well, because a name that
    // fills its field may have no end code.
    TextOut out = Writer(dest, Min(GetStringRoom(dest), length + 1));
    TextReader in = ReadText(src, Min(GetStringRoom(src), length));
    CopyText(out, in);
    return End(out);
}

u8 *StringCopy_Nickname(u8 *dest, const u8 *src)
{
    return CopyNameOfLength(dest, src, NICKNAME_LENGTH);
}

u8 *StringCopy_PlayerName(u8 *dest, const u8 *src)
{
    return CopyNameOfLength(dest, src, PLAYER_NAME_LENGTH);
}

// Ends an overlong name in place. If no end code lies in the first NICKNAME_LENGTH bytes, one is
// written right after them, or over the last byte of a smaller room: index 3 for a room of 4.
u8 *StringGet_Nickname(u8 *str)
{
    u32 room = GetStringRoom(str);
    u32 scanned = Min(room, NICKNAME_LENGTH);
    if (room != 0 && BoundedLength(str, scanned) == scanned)
        str[Min(NICKNAME_LENGTH, room - 1)] = EOS;
    return str;
}

// Stops early when the room runs out, but the text is still terminated.
u8 *StringFill(u8 *dest, u8 c, u16 n)
{
    TextOut out = Writer(dest);
    for (u16 i = 0; i < n && Put(out, c); i++)
    {
    }
    return End(out);
}

// n is the total length, not the number of fill bytes: a 3-byte text with n = 5 gets two, while a
// 7-byte text is left at 7.
u8 *StringCopyPadded(u8 *dest, const u8 *src, u8 c, u16 n)
{
    TextOut out = Writer(dest);
    TextReader in = ReadText(src);
    CopyText(out, in);
    while (out.len < n && Put(out, c))
    {
    }
    return End(out);
}

// Writes n + 1 end codes if they fit and returns the address of the last.
u8 *StringFillWithTerminator(u8 *dest, u16 n)
{
    u32 count = Min((u32)n + 1, GetStringRoom(dest));
    memset(dest, EOS, count);
    return count != 0 ? dest + count - 1 : dest;
}

// n counts an extra symbol and its second byte as one character. If only the first byte fits, End
// removes it again.
u8 *StringCopyN_Multibyte(u8 *dest, const u8 *src, u32 n)
{
    TextOut out = Writer(dest);
    TextReader in = ReadText(src);
    for (u32 i = 0; i < n; i++)
    {
        u8 c = NextTextByte(in);
        if (c == EOS || !Put(out, c))
            break;
        if (c == CHAR_EXTRA_SYMBOL && !Put(out, NextTextByte(in)))
            break;
    }
    return End(out);
}

u16 StringLength(const u8 *str)
{
    // Counts bytes, control codes and their operands included, and leaves out an incomplete
    // sequence at the end.
    return str != nullptr ? (u16)TextWholeLength(str, GetStringRoom(str)) : 0;
}

u32 StringLength_Multibyte(const u8 *str)
{
    TextReader in = ReadText(str);
    u32 length = 0;
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
    {
        // The second byte belongs to the same character, so it is read without being counted.
        if (c == CHAR_EXTRA_SYMBOL)
            NextTextByte(in);
        length++;
    }
    return length;
}

u8 *StringBraille(u8 *dest, const u8 *src)
{
    static const u8 setBrailleFont[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_GLYPH_SET, 6};
    // Each new line is also shifted vertically by a control code.
    static const u8 gotoLine2[] = {CHAR_NEWLINE, EXT_CTRL_CODE_BEGIN, TEXTCODE_SHIFT_Y, 2};
    TextOut out = Writer(dest);
    TextReader in = ReadText(src);
    PutAll(out, setBrailleFont, sizeof(setBrailleFont));
    for (u8 c = NextTextByte(in); c != EOS && !out.cut; c = NextTextByte(in))
    {
        if (c == CHAR_NEWLINE)
        {
            PutAll(out, gotoLine2, sizeof(gotoLine2));
        }
        else
        {
            // Cell 0x05 becomes 0x05 and 0x45. PutAll writes both or neither, so a full
            // destination never shows half a cell.
            const u8 cell[] = {c, (u8)(c + 0x40)};   // the cell's two halves
            PutAll(out, cell, sizeof(cell));
        }
    }
    return End(out);
}

// --- Comparison ---

s32 StringCompare(const u8 *str1, const u8 *str2)
{
    // A limit of 0 means none: the count is decremented before it is tested, so it wraps to its
    // largest value.
    return StringCompareN(str1, str2, 0);
}

s32 StringCompareN(const u8 *str1, const u8 *str2, u32 n)
{
    TextReader a = ReadText(str1);
    TextReader b = ReadText(str2);
    for (;;)
    {
        u8 ca = NextTextByte(a);
        u8 cb = NextTextByte(b);
        if (ca != cb)
            return ca - cb;
        // With n = 3 the count reaches 0 after the third equal pair, so the fourth is never read.
        if (ca == EOS || --n == 0)
            return 0;
    }
}

static void SkipCtrlCodes(TextReader &in)
{
    while (PeekTextByte(in) == EXT_CTRL_CODE_BEGIN)
    {
        u8 code = in.pos + 1 < in.room ? in.text[in.pos + 1] : (u8)EOS;
        // Moves at least past the begin byte, even for a code with length 0, so the loop cannot
        // stall; the limit keeps the position inside the room.
        in.pos = Min(in.room, in.pos + 1 + GetExtCtrlCodeLength(code));
    }
}

s32 StringCompareWithoutExtCtrlCodes(const u8 *str1, const u8 *str2)
{
    TextReader a = ReadText(str1);
    TextReader b = ReadText(str2);
    s32 result = 0;
    for (;;)
    {
        // Codes are skipped on both sides before every pair, so a text with color changes equals
        // the same text without them. If one text ends first, it is the lesser.
        SkipCtrlCodes(a);
        SkipCtrlCodes(b);
        u8 ca = NextTextByte(a);
        u8 cb = NextTextByte(b);
        if (ca > cb)
            return ca == EOS ? -1 : 1;
        if (ca < cb)
        {
            if (cb == EOS)
                return 1;
            result = -1;
        }
        else if (ca == EOS)
        {
            return result;
        }
    }
}

// --- Numbers ---

static u8 *ConvertIntToStringN(u8 *dest, s32 value, StringConvertMode mode, u32 firstDivisor, u32 base)
{
    TextOut out = Writer(dest);
    bool writeAll = mode == STR_CONV_MODE_LEADING_ZEROS;
    // The first divisor sets the number of positions, and 0 writes only the terminator. For 42
    // from 100 in base 10, leading zeros give 042, right alignment gives a space and 42, and
    // otherwise just 42.
    for (s32 divisor = (s32)firstDivisor; divisor > 0; divisor /= (s32)base)
    {
        u16 digit = (u16)(value / divisor);
        // Wrapping arithmetic, as the digit is cut to 16 bits.
        s32 rest = (s32)((u32)value - (u32)divisor * digit);
        // A value too large for its positions shows a question mark in front: 1234 from divisor
        // 100 has a first digit of 12, leaving 34, so the text is ?34.
        u8 c = digit < base ? sDigits[digit] : (u8)CHAR_QUESTION_MARK;
        // The last position is written even when it is 0, so that zero does not come out empty.
        if (writeAll || digit != 0 || divisor == 1)
        {
            // After the first digit written, later zeros count: 405 keeps its middle one.
            writeAll = true;
            Put(out, c);
        }
        else if (mode == STR_CONV_MODE_RIGHT_ALIGN)
        {
            Put(out, CHAR_SPACE);
        }
        value = rest;
    }
    return End(out);
}

u8 *ConvertIntToDecimalStringN(u8 *dest, s32 value, StringConvertMode mode, u8 n)
{
    // More than ten positions cannot be told apart from ten: an s32 has at
    // most ten decimal digits.
    if (n > 10)
        n = 10;
    // With n = 0 there is no first divisor, and the text is empty.
    s32 divisor = n != 0 ? sPowersOfTen[n - 1] : 0;
    return ConvertIntToStringN(dest, value, mode, divisor > 0 ? (u32)divisor : 0, 10);
}

u8 *ConvertIntToHexStringN(u8 *dest, s32 value, StringConvertMode mode, u8 n)
{
    // 16 to the ninth power and above wrap to 0 in 32 bits: nothing but the
    // terminator is written then.
    u32 divisor = 1;
    // n = 0 leaves the divisor at 1 and so writes one digit, unlike the decimal version.
    for (u32 i = 1; i < n; i++)
        divisor *= 16;
    return ConvertIntToStringN(dest, value, mode, divisor <= 0x7FFFFFFF ? divisor : 0, 16);
}

// --- Placeholders ---

static const u8 *ExpandPlaceholder_UnknownStringVar(void)
{
    return gUnknownStringVar;
}

static const u8 *ExpandPlaceholder_PlayerName(void)
{
    return gSaveBlock2Ptr != nullptr ? gSaveBlock2Ptr->playerName : gExpandedPlaceholder_Empty;
}

static const u8 *ExpandPlaceholder_StringVar1(void)
{
    return gStringVar1;
}

static const u8 *ExpandPlaceholder_StringVar2(void)
{
    return gStringVar2;
}

static const u8 *ExpandPlaceholder_StringVar3(void)
{
    return gStringVar3;
}

static bool IsPlayerMale(void)
{
    // Without a save block the answer is male, so the expansions that depend on it still have a
    // text.
    return gSaveBlock2Ptr == nullptr || gSaveBlock2Ptr->playerGender == 0;
}

static const u8 *ExpandPlaceholder_KunChan(void)
{
    return IsPlayerMale() ? gExpandedPlaceholder_Kun : gExpandedPlaceholder_Chan;
}

static const u8 *ExpandPlaceholder_RivalName(void)
{
    // Until the rival has a name, a fixed one chosen by the player's gender is used.
    if (gSaveBlock1Ptr != nullptr && gSaveBlock1Ptr->rivalName[0] != EOS)
        return gSaveBlock1Ptr->rivalName;
    return IsPlayerMale() ? gExpandedPlaceholder_Fenna : gExpandedPlaceholder_Tavin;
}

const u8 *GetExpandedPlaceholder(u32 id)
{
    typedef const u8 *(*ExpandFunc)(void);
    // The position in this table is the placeholder id, so the order must not change.
    static const ExpandFunc funcs[] = {
        ExpandPlaceholder_UnknownStringVar,
        ExpandPlaceholder_PlayerName,
        ExpandPlaceholder_StringVar1,
        ExpandPlaceholder_StringVar2,
        ExpandPlaceholder_StringVar3,
        ExpandPlaceholder_KunChan,
        ExpandPlaceholder_RivalName,
    };
    // The fixed texts from the version name on.
    static const u8 *const fixedTexts[] = {
        gExpandedPlaceholder_Plover,
        gExpandedPlaceholder_Cinder,
        gExpandedPlaceholder_Brine,
        gExpandedPlaceholder_Korvan,
        gExpandedPlaceholder_Marrick,
        gExpandedPlaceholder_Terrox,
        gExpandedPlaceholder_Tidalon,
    };
    // These checks tie both tables to the id constants: adding an entry without moving the ids
    // does not compile.
    static_assert(ARRAY_COUNT(funcs) == PLACEHOLDER_ID_VERSION);
    static_assert(ARRAY_COUNT(funcs) + ARRAY_COUNT(fixedTexts) == PLACEHOLDER_ID_LAST + 1);
    if (id < ARRAY_COUNT(funcs))
        return funcs[id]();
    // Ids below the first table's size have already returned, so the subtraction cannot wrap; id 7
    // is the first fixed text.
    if (id - ARRAY_COUNT(funcs) < ARRAY_COUNT(fixedTexts))
        return fixedTexts[id - ARRAY_COUNT(funcs)];
    return gExpandedPlaceholder_Empty;
}

// Copies in to out, replacing placeholders by calling itself on their texts. All levels write
// through the same out, so its bound covers the whole result.
static void ExpandInto(TextOut &out, TextReader &in, u32 depth)
{
    for (;;)
    {
        u8 c = NextTextByte(in);
        switch (c)
        {
        case PLACEHOLDER_BEGIN:
        {
            u8 id = NextTextByte(in);
            // A string variable may contain its own placeholder, which would recurse forever. At
            // the limit the placeholder is read and dropped.
            if (depth < PLACEHOLDER_NEST_MAX)
            {
                TextReader inner = ReadText(GetExpandedPlaceholder(id));
                ExpandInto(out, inner, depth + 1);
            }
            break;
        }
        case EXT_CTRL_CODE_BEGIN:
        {
            u8 code = NextTextByte(in);
            Put(out, c);
            Put(out, code);
            // Operands are copied unread, so one that has the value of PLACEHOLDER_BEGIN is not
            // expanded.
            for (u32 i = GetTextCodeOperandCount(code); i != 0; i--)
                Put(out, NextTextByte(in));
            break;
        }
        case EOS:
            return;
        default:
            Put(out, c);
            break;
        }
        // The cut mark is shared, so every outer level returns here as well.
        if (out.cut)
            return;
    }
}

// destSize is taken as given and must not exceed the real room, terminator included.
u8 *StringExpandPlaceholdersN(u8 *dest, u32 destSize, const u8 *src)
{
    TextOut out = Writer(dest, destSize);
    TextReader in = ReadText(src);
    ExpandInto(out, in, 0);
    return End(out);
}

u8 *StringExpandPlaceholders(u8 *dest, const u8 *src)
{
    return StringExpandPlaceholdersN(dest, GetStringRoom(dest), src);
}

// --- Control codes ---

u8 GetTextCodeOperandCount(u8 code)
{
    // Counts only what follows the code byte. Codes not listed here have one operand.
    switch (code)
    {
    case TEXTCODE_NOP:
    case TEXTCODE_WAIT_BUTTON:
    case TEXTCODE_WAIT_SOUND:
    case TEXTCODE_CLEAR_WINDOW:
    case TEXTCODE_JAPANESE_ON:
    case TEXTCODE_JAPANESE_OFF:
    case TEXTCODE_MUSIC_STOP:
    case TEXTCODE_MUSIC_RESUME:
        return 0;
    case TEXTCODE_PLAY_MUSIC:
    case TEXTCODE_PLAY_SOUND:
        return 2;
    case TEXTCODE_ALL_COLORS:
        return 3;
    }
    return 1;
}

u8 GetExtCtrlCodeLength(u8 code)
{
    // A code beyond the table gives 0, and callers then skip only the begin byte.
    return code < EXT_CTRL_CODE_COUNT ? sExtCtrlCodeLengths[code] : 0;
}

// Skips a whole run of codes, not just one; a text that starts with a glyph is returned unchanged.
const u8 *SkipExtCtrlCode(const u8 *s)
{
    TextReader in = ReadText(s);
    SkipCtrlCodes(in);
    return s + in.pos;
}

void StripExtCtrlCodes(u8 *str)
{
    u32 room = GetStringRoom(str);
    if (room == 0)
        return;
    // Measured before anything moves; an incomplete sequence at the end is thereby dropped.
    const u32 end = TextWholeLength(str, room);
    u32 read = 0;
    u32 write = 0;
    while (read < end)
    {
        if (str[read] == EXT_CTRL_CODE_BEGIN)
        {
            u8 code = read + 1u < end ? str[read + 1] : (u8)EOS;
            read = Min(end, read + 1u + GetExtCtrlCodeLength(code));
        }
        else
        {
            // The write position never passes the read position, so no unread byte is overwritten.
            str[write++] = str[read++];
        }
    }
    // If a text without a terminator filled the room, its last byte gives way to one.
    str[Min(write, room - 1)] = EOS;
}

// Wrapped text: 0xFC 0x15, text, 0xFC 0x16, EOS.
#define JAPANESE_WRAP_BYTES 5
// Positions of the wrapped text are counted in 8 bits.
#define JAPANESE_TEXT_MAX (0xFF - JAPANESE_WRAP_BYTES)

void ConvertInternationalString(u8 *s, u8 language)
{
    if (language != LANGUAGE_JAPANESE)
        return;
    u32 room = GetStringRoom(s);
    if (room < JAPANESE_WRAP_BYTES)
        return;
    // Removing the old codes first means that a second conversion does not nest another wrap.
    StripExtCtrlCodes(s);
    // The wrap needs 5 bytes, so a room of 10 leaves 5 for text.
    u32 length = Min(StringLength(s), Min(room - JAPANESE_WRAP_BYTES, JAPANESE_TEXT_MAX));
    // A sequence cut by that limit would take the closing code as its operand.
    length = WholeSequences(s, length);
    // The text moves before the opening code is written, because its first two bytes lie there.
    // Three bytes of text end up at 2 to 4, the closing code at 5 and 6 and the terminator at 7.
    memmove(s + 2, s, length);
    s[0] = EXT_CTRL_CODE_BEGIN;
    s[1] = TEXTCODE_JAPANESE_ON;
    s[length + 2] = EXT_CTRL_CODE_BEGIN;
    s[length + 3] = TEXTCODE_JAPANESE_OFF;
    s[length + 4] = EOS;
}

u8 *WriteColorChangeControlCode(u8 *dest, u32 colorType, u8 color)
{
    // Indexed by colorType: 0 foreground, 1 shadow, 2 background.
    static const u8 codes[] = {TEXTCODE_FG_COLOR, TEXTCODE_SHADOW_COLOR, TEXTCODE_BG_COLOR};
    TextOut out = Writer(dest);
    Put(out, EXT_CTRL_CODE_BEGIN);
    if (colorType < ARRAY_COUNT(codes))
        Put(out, codes[colorType]);
    Put(out, color);
    // If the color byte did not fit, the incomplete code is removed here.
    return End(out);
}

// --- Dynamic placeholders ---

void DynamicPlaceholderTextUtil_Reset(void)
{
    // The loop variable refers to the table entry itself, so the assignment clears the table.
    for (const u8 *&ptr : sStringPointers)
        ptr = nullptr;
}

void DynamicPlaceholderTextUtil_SetPlaceholderPtr(u8 idx, const u8 *ptr)
{
    // An index out of range is ignored.
    if (idx < NUM_DYNAMIC_PLACEHOLDERS)
        sStringPointers[idx] = ptr;
}

const u8 *DynamicPlaceholderTextUtil_GetPlaceholderPtr(u8 idx)
{
    return idx < NUM_DYNAMIC_PLACEHOLDERS ? sStringPointers[idx] : nullptr;
}

u8 *DynamicPlaceholderTextUtil_ExpandPlaceholders(u8 *dest, const u8 *src)
{
    TextOut out = Writer(dest);
    TextReader in = ReadText(src);
    for (u8 c = NextTextByte(in); c != EOS && !out.cut; c = NextTextByte(in))
    {
        if (c != CHAR_DYNAMIC)
        {
            Put(out, c);
            continue;
        }
        // The index byte is read whether or not a text is set, so it never appears as a glyph. An
        // unset index adds nothing.
        const u8 *ptr = DynamicPlaceholderTextUtil_GetPlaceholderPtr(NextTextByte(in));
        if (ptr != nullptr)
        {
            TextReader inner = ReadText(ptr);
            // Inserted text is copied as it is: dynamic codes inside it are not expanded.
            CopyText(out, inner);
        }
    }
    return End(out);
}

u8 GetColorFromTextColorTable(u16 graphicId)
{
    if (graphicId >= NUM_TEXT_COLOR_GRAPHICS)
        return 3;
    // Graphic 5 is in byte 2, and being odd uses its high half.
    u8 pair = sTextColorTable[graphicId / 2];
    return (graphicId & 1) ? (u8)(pair >> 4) : (u8)(pair & 0xF);
}

// Returns the new length, so that calls can be chained, and writes no terminator: cap must leave a
// byte for it if one is to follow. At or beyond cap nothing changes.
u32 StringAppendBounded(u8 *buf, u32 len, u32 cap, const u8 *src, u32 srcMax)
{
    for (u32 i = 0; i < srcMax && src[i] != EOS && len < cap; i++)
        buf[len++] = src[i];
    return len;
}

u8 AsciiToGameChar(char c)
{
    // Relies on the game's letters and digits following one another in the same order as in ASCII:
    // E is CHAR_A + 4.
    if (c >= 'A' && c <= 'Z')
        return (u8)(CHAR_A + (c - 'A'));
    if (c >= 'a' && c <= 'z')
        return (u8)(CHAR_a + (c - 'a'));
    if (c >= '0' && c <= '9')
        return (u8)(CHAR_0 + (c - '0'));
    switch (c)
    {
    case ' ':
        return CHAR_SPACE;
    case '!':
        return CHAR_EXCL_MARK;
    case ',':
        return CHAR_COMMA;
    case '-':
        return CHAR_HYPHEN;
    case '.':
        return CHAR_PERIOD;
    case '/':
        return CHAR_SLASH;
    case '?':
        return CHAR_QUESTION_MARK;
    }
    // Characters with no counterpart above give this value.
    return 0xFF;
}
