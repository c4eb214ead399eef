// Game strings: copies, comparisons, numbers to text and placeholder
// expansion, and that none of them reads or writes past a buffer when the
// text lacks its terminator.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "game_text.h"
#include "system/save_blocks.h"
#include "gfx/string_util.h"
#include "link/link.h"

using orvane_test::Bytes;
using orvane_test::SetText;
using orvane_test::Text;
using orvane_test::UpToEos;

namespace {

// Bytes after 0xFC per control code: the code and its operands.
const u8 kCtrlCodeLengths[EXT_CTRL_CODE_COUNT] = {1, 2, 2, 2, 4, 2, 2, 1, 2, 1, 1, 3, 2,
                                                  2, 2, 1, 3, 2, 2, 2, 2, 1, 1, 1, 1};

// gtest builds a new fixture object for each test, but the strings, save blocks and tables are
// globals that outlive it. SetUp therefore rewrites the shared state that the tests start from. It
// leaves gStringVar4, gLinkPlayers, sTextColorTable and the gExpandedPlaceholder buffers alone, so
// a test that uses those has to fill them itself.
class Strings : public testing::Test
{
protected:
    void SetUp() override
    {
        // Index 0 to 15 gives the character of that digit. The second loop subtracts 10 so that 10
        // lands on CHAR_A and 15 on CHAR_A + 5, the hex digit F.
        for (int d = 0; d < 10; d++)
            sDigits[d] = (u8)(CHAR_0 + d);
        for (int d = 10; d < 16; d++)
            sDigits[d] = (u8)(CHAR_A + d - 10);
        s32 power = 1;
        for (int i = 0; i < 10; i++)
        {
            // Entry i holds 10 to the power i, from 1 up to 1000000000.
            sPowersOfTen[i] = power;
            // The last round must not multiply: ten to the tenth does not fit in an s32, and
            // signed overflow is undefined.
            if (i < 9)
                power *= 10;
        }
        memcpy(sExtCtrlCodeLengths, kCtrlCodeLengths, sizeof(kCtrlCodeLengths));
        // The pointers must be set before the names below are written through them.
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock1Ptr = &gSaveBlock1;
        SetText(gSaveBlock2Ptr->playerName, Text("ASH"));
        gSaveBlock2Ptr->playerGender = 0;
        SetText(gSaveBlock1Ptr->rivalName, Text("GARY"));
        // Only the first byte is set, which makes the text empty. The bytes behind it may still
        // hold what an earlier test wrote.
        for (u8 *buffer : {gStringVar1, gStringVar2, gStringVar3, gUnknownStringVar})
            buffer[0] = EOS;
        // Tests register pointers to their own locals or to the player's name, so slots left over
        // from an earlier test are cleared here.
        DynamicPlaceholderTextUtil_Reset();
    }
};

// --- Numbers to text ---

TEST_F(Strings, NumbersToTextInEveryMode)
{
    const u8 blank = CHAR_SPACE;
    const u8 bad = CHAR_QUESTION_MARK;
    // The decimal cases show how n limits the output. With 1234 in three positions the first would
    // have to show 12, which is no single digit, so it becomes a question mark and 34 follows.
    // 1000 gives a question mark and 00 in the same way, and in hex 0x100 in two positions gives a
    // question mark and 0. A negative value gives the question mark alone.
    struct Case
    {
        bool hex;
        s32 value;
        StringConvertMode mode;
        // Number of positions. Zero positions give an empty text in decimal, yet hex still writes
        // 0 for the value zero. Twelve decimal positions give ten digits, as many as the table of
        // powers has entries.
        u8 n;
        // Text puts the end byte last, so this vector is one longer than the visible text.
        std::vector<u8> expected;
    } cases[] = {
        {false, 5, STR_CONV_MODE_RIGHT_ALIGN, 3, Text({{blank, blank}, "5"})},
        {false, 5, STR_CONV_MODE_LEFT_ALIGN, 3, Text("5")},
        {false, 5, STR_CONV_MODE_LEADING_ZEROS, 3, Text("005")},
        {false, 0, STR_CONV_MODE_LEFT_ALIGN, 3, Text("0")},
        {false, 0, STR_CONV_MODE_RIGHT_ALIGN, 3, Text({{blank, blank}, "0"})},
        {false, 0, STR_CONV_MODE_LEADING_ZEROS, 1, Text("0")},
        {false, 307, STR_CONV_MODE_LEFT_ALIGN, 5, Text("307")},
        {false, 307, STR_CONV_MODE_RIGHT_ALIGN, 5, Text({{blank, blank}, "307"})},
        {false, INT_MAX, STR_CONV_MODE_LEFT_ALIGN, 10, Text("2147483647")},
        {false, 999, STR_CONV_MODE_LEADING_ZEROS, 3, Text("999")},
        // More digits than positions: the first position cannot show its value.
        {false, 1234, STR_CONV_MODE_LEADING_ZEROS, 3, Text({{bad}, "34"})},
        {false, 1000, STR_CONV_MODE_LEFT_ALIGN, 3, Text({{bad}, "00"})},
        {false, -1, STR_CONV_MODE_LEFT_ALIGN, 3, Text({{bad}})},
        {false, 12, STR_CONV_MODE_LEFT_ALIGN, 0, Text("")},
        {false, 12, STR_CONV_MODE_LEADING_ZEROS, 12, Text("0000000012")},
        {true, 0xFF, STR_CONV_MODE_LEFT_ALIGN, 2, Text("FF")},
        {true, 0x1A, STR_CONV_MODE_LEADING_ZEROS, 4, Text("001A")},
        {true, 0x1A, STR_CONV_MODE_RIGHT_ALIGN, 4, Text({{blank, blank}, "1A"})},
        {true, 0, STR_CONV_MODE_LEFT_ALIGN, 0, Text("0")},
        {true, 0x100, STR_CONV_MODE_LEFT_ALIGN, 2, Text({{bad}, "0"})},
        {true, 0x7FFFFFFF, STR_CONV_MODE_LEFT_ALIGN, 8, Text("7FFFFFFF")},
    };
    for (const Case &c : cases)
    {
        u8 dest[16];
        // The filler makes a missing terminator visible: without one, the text read back would run
        // on into 0x77 bytes.
        memset(dest, 0x77, sizeof(dest));
        u8 *end = c.hex ? ConvertIntToHexStringN(dest, c.value, c.mode, c.n)
                        : ConvertIntToDecimalStringN(dest, c.value, c.mode, c.n);
        EXPECT_EQ(UpToEos(dest, sizeof(dest)), c.expected) << (c.hex ? "hex " : "") << c.value << " n " << (int)c.n;
        // The returned pointer stands on the terminator, ready for appending. For 005 the vector
        // has four bytes, so end is dest + 3.
        EXPECT_EQ(end, dest + c.expected.size() - 1) << c.value;
    }
}

// Neither call passes the size of its destination, so the digits asked for are the same and only
// the buffer decides how many arrive.
TEST_F(Strings, NumberToTextStopsAtItsDestination)
{
    ConvertIntToDecimalStringN(gStringVar2, 1234567890, STR_CONV_MODE_LEADING_ZEROS, 10);
    EXPECT_EQ(UpToEos(gStringVar2), Text("1234567890"));
    u8 *name = gSaveBlock2Ptr->playerName;   // 8 bytes
    // Ten digits are asked for but the field holds eight bytes: seven digits and the terminator
    // remain, and the low digits 890 are dropped.
    ConvertIntToDecimalStringN(name, 1234567890, STR_CONV_MODE_LEADING_ZEROS, 10);
    EXPECT_EQ(UpToEos(name), Text("1234567"));
}

// --- Copies, fills and lengths ---

TEST_F(Strings, CopiesFillsAndLengths)
{
    struct Case
    {
        const char *name;
        // Each case prepares dest itself and then makes the call under test. A temporary Text
        // lives until the end of the full expression, so its data() pointer is good for that call
        // only.
        std::function<u8 *(u8 *dest)> run;
        std::vector<u8> expected;   // dest afterwards, up to its first EOS
        // Mostly the index of the terminator, with exceptions. Appending two bytes of C to AB
        // copies the end byte as well and returns 4, one past it. StringGet_Nickname returns its
        // own argument, hence 0, and StringFillWithTerminator(d, 4) returns 4 although the text
        // already ends at 0.
        int end;                    // the returned position in dest
    } cases[] = {
        {"Copy", [](u8 *d) { return StringCopy(d, Text("ABC").data()); }, Text("ABC"), 3},
        {"Append", [](u8 *d) { StringCopy(d, Text("AB").data()); return StringAppend(d, Text("CD").data()); },
         Text("ABCD"), 4},
        {"CopyN", [](u8 *d) { StringCopy(d, Text("XXXX").data()); return StringCopyN(d, Text("AB").data(), 2); },
         Text("ABXX"), 2},
        {"AppendNWithoutTerminator",
         [](u8 *d) { StringCopy(d, Text("AB").data()); d[3] = EOS; return StringAppendN(d, Text("CDE").data(), 1); },
         Text("ABC"), 3},
        {"AppendNWithTerminator", [](u8 *d) { StringCopy(d, Text("AB").data()); return StringAppendN(d, Text("C").data(), 2); },
         Text("ABC"), 4},
        {"NicknameOfElevenWithoutEnd",
         [](u8 *d) { return StringCopy_Nickname(d, Bytes({"ABCDEFGHIJK"}).data()); }, Text("ABCDEFGHIJ"), 10},
        {"NicknameShort", [](u8 *d) { return StringCopy_Nickname(d, Text("BOB").data()); }, Text("BOB"), 3},
        {"PlayerNameOfEight", [](u8 *d) { return StringCopy_PlayerName(d, Bytes({"ABCDEFGH"}).data()); },
         Text("ABCDEFG"), 7},
        {"GetNickname",
         [](u8 *d) { memcpy(d, Bytes({"ABCDEFGHIJKL"}).data(), 12); return StringGet_Nickname(d); },
         Text("ABCDEFGHIJ"), 0},
        {"Fill", [](u8 *d) { return StringFill(d, CHAR_HYPHEN, 3); }, Text("---"), 3},
        {"Padded", [](u8 *d) { return StringCopyPadded(d, Text("ABC").data(), CHAR_PERIOD, 7); }, Text("ABC...."), 7},
        {"PaddedLonger", [](u8 *d) { return StringCopyPadded(d, Text("ABCDE").data(), CHAR_PERIOD, 3); },
         Text("ABCDE"), 5},
        {"FillWithTerminator", [](u8 *d) { return StringFillWithTerminator(d, 4); }, Text(""), 4},
        {"MultibyteCopy",
         [](u8 *d) { return StringCopyN_Multibyte(d, Text({"A", {CHAR_EXTRA_SYMBOL, 0x05}, "BC"}).data(), 3); },
         Text({"A", {CHAR_EXTRA_SYMBOL, 0x05}, "B"}), 4},
        {"Braille",
         [](u8 *d) { return StringBraille(d, Text({{0x01, CHAR_NEWLINE, 0x02}}).data()); },
         Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_GLYPH_SET, 6, 0x01, 0x41, CHAR_NEWLINE, EXT_CTRL_CODE_BEGIN,
                TEXTCODE_SHIFT_Y, 2, 0x02, 0x42}}),
         11},
        {"ColorCode", [](u8 *d) { return WriteColorChangeControlCode(d, 1, 7); },
         Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_SHADOW_COLOR, 7}}), 3},
        {"ColorCodeBackground", [](u8 *d) { return WriteColorChangeControlCode(d, 2, 7); },
         Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_BG_COLOR, 7}}), 3},
        {"ColorCodeOfNoType", [](u8 *d) { return WriteColorChangeControlCode(d, 3, 7); },
         Text({{EXT_CTRL_CODE_BEGIN, 7}}), 2},
    };
    for (const Case &c : cases)
    {
        u8 dest[32];
        // Functions that copy exactly n bytes add no terminator, so their cases lay one down
        // first. CopyN of AB over XXXX leaves ABXX, and the append of one byte to AB needs the EOS
        // placed at d[3].
        memset(dest, 0x55, sizeof(dest));
        u8 *end = c.run(dest);
        EXPECT_EQ(UpToEos(dest, sizeof(dest)), c.expected) << c.name;
        EXPECT_EQ(end - dest, c.end) << c.name;
    }
    u8 filled[8];
    // Zeros instead of end bytes, so that the extent of the fill can be seen.
    memset(filled, 0, sizeof(filled));
    StringFillWithTerminator(filled, 4);
    // A count of 4 writes five end bytes, at 0 to 4. The zero at index 5 shows that the fill went
    // no further.
    EXPECT_EQ(std::vector<u8>(filled, filled + 6), (std::vector<u8>{EOS, EOS, EOS, EOS, EOS, 0}));

    EXPECT_EQ(StringLength(Text("HELLO").data()), 5);
    EXPECT_EQ(StringLength(Text("").data()), 0);
    // The extra symbol and its second byte count as one character: five bytes, four characters.
    EXPECT_EQ(StringLength_Multibyte(Text({"AB", {CHAR_EXTRA_SYMBOL, 0x20}, "C"}).data()), 4u);
}

TEST_F(Strings, ControlCodesStrippedAndWrappedForJapanese)
{
    // One known code with three operands and one code, 0x30, that the length table does not cover.
    // The three conversions below start from this same text.
    std::vector<u8> text = Text({"A", {EXT_CTRL_CODE_BEGIN, TEXTCODE_ALL_COLORS, 1, 2, 3}, "B", {EXT_CTRL_CODE_BEGIN, 0x30}, "C"});
    SetText(gStringVar1, text);
    // Stripping works in place, which is why the text is set again before each later call.
    StripExtCtrlCodes(gStringVar1);
    // A code above the table loses only the 0xFC.
    EXPECT_EQ(UpToEos(gStringVar1), Text({"AB", {0x30}, "C"}));

    SetText(gStringVar1, Text(""));
    // An empty text is wrapped too: the on and off codes stand next to each other.
    ConvertInternationalString(gStringVar1, LANGUAGE_JAPANESE);
    EXPECT_EQ(UpToEos(gStringVar1), Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON, EXT_CTRL_CODE_BEGIN,
                                           TEXTCODE_JAPANESE_OFF}}));

    SetText(gStringVar1, text);
    // The codes inside the text are stripped before the wrapping, so the colour sequence is gone
    // from the result.
    ConvertInternationalString(gStringVar1, LANGUAGE_JAPANESE);
    EXPECT_EQ(UpToEos(gStringVar1), Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON}, "AB", {0x30}, "C", {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_OFF}}));
    SetText(gStringVar1, text);
    // For this language value the text stays as it was, control codes included.
    ConvertInternationalString(gStringVar1, 2);
    EXPECT_EQ(UpToEos(gStringVar1), text);

    // A text that fills its buffer is cut so that the wrapped text fits.
    SetText(gStringVar2, Text("ABCDEFGHIJKLMNOPQRS"));
    // The buffer has 20 bytes. The two codes take four and the terminator one, which leaves 15 of
    // the 19 letters, A to O.
    ConvertInternationalString(gStringVar2, LANGUAGE_JAPANESE);
    EXPECT_EQ(UpToEos(gStringVar2), Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON}, "ABCDEFGHIJKLMNO", {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_OFF}}));

    std::vector<u8> skipped = Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 2, EXT_CTRL_CODE_BEGIN, TEXTCODE_NOP}, "Z"});
    // Two sequences in a row are skipped by one call, the first with its operand, and the result
    // points at the first ordinary character.
    EXPECT_EQ(*SkipExtCtrlCode(skipped.data()), orvane_test::GameChar('Z'));
    // The length counts the code byte itself: one code and three operands make 4. The 0xFC in
    // front is not counted.
    EXPECT_EQ(GetExtCtrlCodeLength(TEXTCODE_ALL_COLORS), 4);
    // 0x19 is 25, the first index after the 25 entries of the table, and it yields 0.
    EXPECT_EQ(GetExtCtrlCodeLength(0x19), 0);
}

// A peer's name in a link player record is converted inside its 8 bytes;
// the record's next fields stay as the peer sent them.
TEST_F(Strings, ALinkPlayersNameIsConvertedInsideItsField)
{
    struct Case
    {
        const char *name;
        std::vector<u8> sent;   // the 8 bytes of the name field
        std::vector<u8> converted;
    };
    const u8 on[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON};
    const u8 off[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_OFF, EOS};
    // Builds the expected name: on code, letters, off code, end byte. The end byte of the letters
    // is left out, since the off array brings its own.
    auto wrapped = [&](const char *letters) {
        std::vector<u8> bytes(on, on + 2);
        std::vector<u8> text = Text(letters);
        bytes.insert(bytes.end(), text.begin(), text.end() - 1);
        bytes.insert(bytes.end(), off, off + 3);
        return bytes;
    };
    // Eight bytes less two for the on code and three for the off code with its terminator leave
    // three letters. AB fits whole, while ABCDEFG is cut to ABC.
    const Case cases[] = {
        {"a short name", Text("AB"), wrapped("AB")},
        {"seven letters", Text("ABCDEFG"), wrapped("ABC")},
        {"eight letters and no end", Text("ABCDEFGH"), wrapped("ABC")},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        LinkPlayer &player = gLinkPlayers[1];
        // A recognisable filler in every byte of the record, so that a write beyond the name would
        // change something the comparison below can see.
        memset(&player, 0x5A, sizeof(player));
        // A short name is followed by end bytes rather than by filler.
        memset(player.name, EOS, sizeof(player.name));
        // Text of eight letters is nine bytes long. The limit drops its end byte, which produces a
        // full field without a terminator.
        memcpy(player.name, c.sent.data(), std::min(c.sent.size(), sizeof(player.name)));
        // The copy must be taken after the name is stored and before the conversion.
        LinkPlayer before = player;
        ConvertInternationalString(player.name, LANGUAGE_JAPANESE);
        EXPECT_EQ(UpToEos(player.name), UpToEos(c.converted.data()));
        // Compares from byte 16 of the record to its end, so the converted name itself does not
        // take part.
        EXPECT_EQ(memcmp((u8 *)&player + 16, (u8 *)&before + 16, sizeof(player) - 16), 0)
            << "the fields after the name";
    }
    // SetUp does not touch gLinkPlayers, so the filler would otherwise stay for later tests. A
    // failed EXPECT does not leave the function, so this line is still reached.
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
}

// --- Comparison ---

TEST_F(Strings, Comparisons)
{
    struct Case
    {
        const char *name;
        // std::function lets plain functions and the lambdas that fix n share one table.
        std::function<s32(const u8 *, const u8 *)> compare;
        std::vector<u8> a, b;
        // The exact result, not just its sign. StringCompare yields the difference of the first
        // unequal bytes, and the end byte takes part: AB against ABC gives EOS minus C.
        // StringCompareN with n 0 compares up to the end. The variant that ignores control codes
        // gives 1 or -1 here, even where one text is merely longer.
        s32 expected;
    } cases[] = {
        {"Equal", StringCompare, Text("ABC"), Text("ABC"), 0},
        {"Differs", StringCompare, Text("ABD"), Text("ABC"), 1},
        {"Shorter", StringCompare, Text("AB"), Text("ABC"), EOS - orvane_test::GameChar('C')},
        {"NPrefix", [](const u8 *a, const u8 *b) { return StringCompareN(a, b, 2); }, Text("ABX"), Text("ABY"), 0},
        {"NBeyond", [](const u8 *a, const u8 *b) { return StringCompareN(a, b, 3); }, Text("ABX"), Text("ABY"), -1},
        {"NZeroToEnd", [](const u8 *a, const u8 *b) { return StringCompareN(a, b, 0); }, Text("ABX"), Text("ABY"), -1},
        {"ColoursIgnored", StringCompareWithoutExtCtrlCodes, Text({{0xFC, 0x01, 4}, "AB", {0xFC, 0x03, 9}, "C"}),
         Text({"A", {0xFC, 0x07}, "BC"}), 0},
        {"FirstLonger", StringCompareWithoutExtCtrlCodes, Text({{0xFC, 0x01, 4}, "ABCD"}), Text("ABC"), 1},
        {"SecondLonger", StringCompareWithoutExtCtrlCodes, Text("ABC"), Text({"ABC", {0xFC, 0x03, 9}, "D"}), -1},
        {"GreaterByte", StringCompareWithoutExtCtrlCodes, Text("ABD"), Text("ABC"), 1},
        {"LesserByteThenEqual", StringCompareWithoutExtCtrlCodes, Text("ABCE"), Text("ABDE"), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.compare(c.a.data(), c.b.data()), c.expected) << c.name;
}

// --- Placeholders ---

TEST_F(Strings, EachPlaceholderExpands)
{
    struct Fixed
    {
        u8 *text;
        const char *ascii;
    } fixed[] = {
        {gExpandedPlaceholder_Kun, "KUN"},
        {gExpandedPlaceholder_Chan, "CHAN"},
        {gExpandedPlaceholder_Fenna, "FENNA"},
        {gExpandedPlaceholder_Tavin, "TAVIN"},
        {gExpandedPlaceholder_Plover, "PLOVER"},
        {gExpandedPlaceholder_Cinder, "CINDER"},
        {gExpandedPlaceholder_Brine, "BRINE"},
        {gExpandedPlaceholder_Korvan, "KORVAN"},
        {gExpandedPlaceholder_Marrick, "MARRICK"},
        {gExpandedPlaceholder_Terrox, "TERROX"},
        {gExpandedPlaceholder_Tidalon, "TIDALON"},
    };
    for (const Fixed &f : fixed)
    {
        std::vector<u8> t = Text(f.ascii);
        // t.size() counts the end byte, so the name is stored with its terminator.
        memcpy(f.text, t.data(), t.size());
    }
    SetText(gUnknownStringVar, Text("UNK"));
    SetText(gStringVar1, Text("ONE"));
    SetText(gStringVar2, Text("TWO"));
    SetText(gStringVar3, Text("THREE"));

    struct Case
    {
        u8 id;
        // Matters for id 5, KUN or CHAN, and for id 6 when the rival has no name, FENNA or TAVIN.
        u8 gender;
        // False empties the rival's name, and id 6 then falls back to a fixed name chosen by
        // gender.
        bool rivalNamed;
        const char *expected;
    } cases[] = {
        {0, 0, true, "UNK"},
        {1, 0, true, "ASH"},
        {2, 0, true, "ONE"},
        {3, 0, true, "TWO"},
        {4, 0, true, "THREE"},
        {5, 0, true, "KUN"},
        {5, 1, true, "CHAN"},
        {6, 0, true, "GARY"},
        {6, 0, false, "FENNA"},
        {6, 1, false, "TAVIN"},
        {7, 0, true, "PLOVER"},
        {8, 0, true, "CINDER"},
        {9, 0, true, "BRINE"},
        {10, 0, true, "KORVAN"},
        {11, 0, true, "MARRICK"},
        {12, 0, true, "TERROX"},
        {13, 0, true, "TIDALON"},
        {14, 0, true, ""},
    };
    for (const Case &c : cases)
    {
        gSaveBlock2Ptr->playerGender = c.gender;
        SetText(gSaveBlock1Ptr->rivalName, c.rivalNamed ? Text("GARY") : Text(""));
        // The brackets show that the text on both sides of the placeholder survives, also for id
        // 14, which expands to nothing and leaves the brackets adjacent.
        std::vector<u8> src = Text({"<", {PLACEHOLDER_BEGIN, c.id}, ">"});
        u8 *end = StringExpandPlaceholders(gStringVar4, src.data());
        std::vector<u8> expected = Text({"<", c.expected, ">"});
        EXPECT_EQ(UpToEos(gStringVar4), expected) << "id " << (int)c.id << " gender " << (int)c.gender;
        // For the player this is <ASH>, six bytes with the end byte, so end is gStringVar4 + 5.
        EXPECT_EQ(end, gStringVar4 + expected.size() - 1);
    }
    // The end code in the id's place is no id: the text ends there.
    std::vector<u8> src = Text({"<", {PLACEHOLDER_BEGIN, EOS}, ">"});
    u8 *end = StringExpandPlaceholders(gStringVar4, src.data());
    EXPECT_EQ(UpToEos(gStringVar4), Text("<"));
    EXPECT_EQ(end, gStringVar4 + 1);
}

TEST_F(Strings, ExpansionOfNestedPlaceholdersAndControlCodes)
{
    // A string variable that names the player is expanded inside.
    SetText(gStringVar1, Text({"HI ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}}));
    // The exclamation mark shows that the outer text goes on after the nested one has ended.
    StringExpandPlaceholders(gStringVar4, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, "!"}).data());
    EXPECT_EQ(UpToEos(gStringVar4), Text("HI ASH!"));

    // Codes without operands are followed by an expanded placeholder; the
    // operands of a code are copied as they are, 0xFD too; the end code is
    // no operand: where it stands in an operand's place the text ends, and
    // what follows it is not read.
    SetText(gStringVar2, Text("X"));
    // WAIT_SOUND has no operand, so the placeholder after it becomes X. PLAY_SOUND has two, so
    // PLACEHOLDER_BEGIN and 1 are copied raw instead of turning into ASH. ALL_COLORS wants three
    // but meets the end code at the second, and the whole sequence is left out, its first operand
    // too.
    std::vector<u8> src = Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_WAIT_SOUND, PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2,
                                 EXT_CTRL_CODE_BEGIN, TEXTCODE_PLAY_SOUND, PLACEHOLDER_BEGIN, 1,
                                 EXT_CTRL_CODE_BEGIN, TEXTCODE_ALL_COLORS, 1, EOS, 3, EXT_CTRL_CODE_BEGIN, 0x40, EOS},
                                "A"});
    u8 *end = StringExpandPlaceholders(gStringVar4, src.data());
    std::vector<u8> expected = Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_WAIT_SOUND}, "X", {EXT_CTRL_CODE_BEGIN, TEXTCODE_PLAY_SOUND, PLACEHOLDER_BEGIN, 1}});
    EXPECT_EQ(UpToEos(gStringVar4), expected);
    EXPECT_EQ(end, gStringVar4 + expected.size() - 1);

    // A text that names itself ends after a few levels instead of never.
    SetText(gStringVar1, Text({"A", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, "B"}));
    StringExpandPlaceholders(gStringVar4, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}).data());
    std::vector<u8> nested = UpToEos(gStringVar4);
    // Four levels each put an A before and a B after the next one. The placeholder in the fourth
    // level expands to nothing.
    EXPECT_EQ(nested, Text("AAAABBBB"));
}

TEST_F(Strings, ExpansionStopsAtItsDestination)
{
    SetText(gStringVar1, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // gStringVar2 has room for 19 characters and the terminator.
    u8 *end = StringExpandPlaceholders(gStringVar2, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, "!"}).data());
    // The variable alone overfills the buffer, so neither T to Z nor the exclamation mark arrives.
    EXPECT_EQ(UpToEos(gStringVar2), Text("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(end, gStringVar2 + 19);

    // An explicit size; the cut never splits a control sequence.
    u8 guarded[12];
    memset(guarded, 0x55, sizeof(guarded));
    std::vector<u8> src = Text({"ABCD", {EXT_CTRL_CODE_BEGIN, TEXTCODE_ALL_COLORS, 1, 2, 3}, "EF"});
    // ABCD and the terminator take five of eight bytes, and the colour sequence needs five more.
    // Expansion stops there: E and F are not moved up, although they would fit.
    end = StringExpandPlaceholdersN(guarded, 8, src.data());
    EXPECT_EQ(UpToEos(guarded, 8), Text("ABCD"));
    EXPECT_EQ(end, guarded + 4);
    for (int i = 8; i < 12; i++)
        EXPECT_EQ(guarded[i], 0x55) << i;
    // Eleven bytes are four letters, the five-byte sequence, E and the terminator. F has no room,
    // and the guard byte at index 11 stays.
    end = StringExpandPlaceholdersN(guarded, 11, src.data());
    EXPECT_EQ(UpToEos(guarded, 11), Text({"ABCD", {EXT_CTRL_CODE_BEGIN, TEXTCODE_ALL_COLORS, 1, 2, 3}, "E"}));
    EXPECT_EQ(guarded[11], 0x55);

    // A two-byte glyph is not split either.
    end = StringExpandPlaceholdersN(guarded, 3, Text({"A", {CHAR_EXTRA_SYMBOL, 7}}).data());
    // A and the glyph would fill all three bytes and leave none for the terminator, so the glyph
    // is dropped whole.
    EXPECT_EQ(UpToEos(guarded, 3), Text("A"));
}

// The order matters: gStringVar1 has to stay unterminated through the lengths, comparisons,
// expansion and copy, until stripping writes an end byte into it.
TEST_F(Strings, TextsWithoutTerminatorStayInsideTheirBuffers)
{
    // Names from a save file or a peer with no end byte.
    memset(gStringVar1, orvane_test::GameChar('A'), sizeof(gStringVar1));
    memset(gSaveBlock2Ptr->playerName, orvane_test::GameChar('P'), PLAYER_NAME_LENGTH + 1);
    memset(gStringVar3, orvane_test::GameChar('C'), sizeof(gStringVar3));

    // Without an end byte the length is the size of the whole buffer, because the scan stops at
    // its edge.
    EXPECT_EQ(StringLength(gStringVar1), sizeof(gStringVar1));
    EXPECT_EQ(StringLength_Multibyte(gStringVar1), sizeof(gStringVar1));
    EXPECT_EQ(StringCompare(gStringVar1, gStringVar1), 0);
    EXPECT_EQ(StringCompareWithoutExtCtrlCodes(gStringVar1, gStringVar1), 0);

    StringExpandPlaceholders(gStringVar4, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER, PLACEHOLDER_BEGIN,
                                                 PLACEHOLDER_ID_STRING_VAR_1}})
                                              .data());
    // Both sources are read to their last byte and no further: eight from the name, then all of
    // gStringVar1.
    EXPECT_EQ(StringLength(gStringVar4), PLAYER_NAME_LENGTH + 1 + sizeof(gStringVar1));

    StringCopy(gStringVar2, gStringVar1);
    EXPECT_EQ(UpToEos(gStringVar2), Text("AAAAAAAAAAAAAAAAAAA"));

    // Appending to a full buffer keeps its terminator inside it.
    StringAppend(gStringVar3, Text("XYZ").data());
    // The last C gives way to the terminator, and nothing of XYZ is added.
    EXPECT_EQ(gStringVar3[sizeof(gStringVar3) - 1], EOS);
    EXPECT_EQ(StringLength(gStringVar3), sizeof(gStringVar3) - 1);

    StripExtCtrlCodes(gStringVar1);
    EXPECT_EQ(gStringVar1[sizeof(gStringVar1) - 1], EOS);

    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gSaveBlock2Ptr->playerName);
    DynamicPlaceholderTextUtil_ExpandPlaceholders(gStringVar2, Text({{CHAR_DYNAMIC, 0}, "!"}).data());
    // All eight bytes of the name are expanded, and the text then continues with the exclamation
    // mark.
    EXPECT_EQ(UpToEos(gStringVar2), Text("PPPPPPPP!"));
}

TEST_F(Strings, DynamicPlaceholders)
{
    // The utility keeps the pointers it is given, as the getter below shows, so both vectors must
    // live until the reset.
    std::vector<u8> one = Text("ONE");
    std::vector<u8> two = Text({"T", {EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 2}, "WO"});
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, one.data());
    // Slot 7 is accepted and 8 is refused, so asking for slot 8 gives a null pointer.
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(7, two.data());
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(8, one.data());   // ignored
    EXPECT_EQ(DynamicPlaceholderTextUtil_GetPlaceholderPtr(0), one.data());
    EXPECT_EQ(DynamicPlaceholderTextUtil_GetPlaceholderPtr(8), nullptr);
    // Slot 7 gives T, the colour code and WO, and slot 0 gives ONE. Slot 3 was not set and 9 is
    // out of range, so both expand to nothing. The ordinary placeholder at the end is copied as it
    // is, since this function expands only CHAR_DYNAMIC.
    std::vector<u8> src = Text({{CHAR_DYNAMIC, 7}, "-", {CHAR_DYNAMIC, 0, CHAR_DYNAMIC, 3, CHAR_DYNAMIC, 9}, {PLACEHOLDER_BEGIN, 2}});
    u8 *end = DynamicPlaceholderTextUtil_ExpandPlaceholders(gStringVar4, src.data());
    std::vector<u8> expected = Text({"T", {EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 2}, "WO-ONE", {PLACEHOLDER_BEGIN, 2}});
    EXPECT_EQ(UpToEos(gStringVar4), expected);
    EXPECT_EQ(end, gStringVar4 + expected.size() - 1);
    DynamicPlaceholderTextUtil_Reset();
    EXPECT_EQ(DynamicPlaceholderTextUtil_GetPlaceholderPtr(7), nullptr);
}

TEST_F(Strings, TextColourOfObjectGraphics)
{
    // Each byte holds two colours, the even id in the low four bits and the odd id in the high
    // four. 0x21 gives 1 for id 0 and 2 for id 1.
    sTextColorTable[0] = 0x21;
    // Ids 150 and 151 share byte 75, so 0x54 gives them 4 and 5.
    sTextColorTable[75] = 0x54;
    EXPECT_EQ(GetColorFromTextColorTable(0), 1);
    EXPECT_EQ(GetColorFromTextColorTable(1), 2);
    EXPECT_EQ(GetColorFromTextColorTable(150), 4);
    EXPECT_EQ(GetColorFromTextColorTable(151), 5);
    // Id 152 would need byte 76 and gets the fixed answer 3.
    EXPECT_EQ(GetColorFromTextColorTable(152), 3);
}

}   // namespace
