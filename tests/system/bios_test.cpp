// The firmware services: copy and fill, decompression with its bounds,
// division, square root, arctangent, affine set-up and the register reset.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "system/bios.h"
#include "system/heap.h"
#include "link/link_boot.h"
#include "vnt/hardware.h"

namespace {

// --- CpuSet and CpuFastSet ---

alignas(8) u8 sSrc[128];
// Aligned like the source, so a case's offsets alone decide how far an address is off its unit
// boundary.
alignas(8) u8 sDest[128];

// Source byte i holds i + 1, so its values run from 1 to 128. None of them equals the 0xEE in the
// destination, which lets a test tell a copied byte from an untouched one.
void FillPattern()
{
    for (int i = 0; i < 128; i++)
        sSrc[i] = (u8)(i + 1);
    memset(sDest, 0xEE, sizeof(sDest));
}

// One call of CpuSet or CpuFastSet. The offsets are in bytes and may be odd on purpose, to show
// how the address is rounded.
struct SetCase
{
    const char *name;
    bool fast;
    int srcOffset, destOffset;
    u32 control;
    std::vector<u8> expected;   // the first bytes of sDest; the rest stay 0xEE
};

std::vector<u8> Bytes(std::initializer_list<int> list)
{
    std::vector<u8> v;
    for (int b : list)
        v.push_back((u8)b);
    return v;
}

// Gives consecutive values. Because source byte i holds i + 1, Run(5, 8) stands for the 8 source
// bytes from offset 4.
std::vector<u8> Run(int first, int count)
{
    std::vector<u8> v;
    for (int i = 0; i < count; i++)
        v.push_back((u8)(first + i));
    return v;
}

// Gives what a fill should leave: the unit {5, 6} five times is 10 bytes.
std::vector<u8> Repeat(std::vector<u8> unit, int times)
{
    std::vector<u8> v;
    for (int i = 0; i < times; i++)
        v.insert(v.end(), unit.begin(), unit.end());
    return v;
}

class CpuSetTable : public testing::TestWithParam<SetCase>
{
};

TEST_P(CpuSetTable, WritesExactlyTheUnits)
{
    const SetCase &c = GetParam();
    FillPattern();
    if (c.fast)
        CpuFastSet(sSrc + c.srcOffset, sDest + c.destOffset, c.control);
    else
        CpuSet(sSrc + c.srcOffset, sDest + c.destOffset, c.control);
    // The whole buffer is compared, so a write past the last unit fails as surely as a wrong
    // value. The expected bytes go in from index 0 even when destOffset is not 0, since those
    // cases expect the address to be rounded down to the start.
    std::vector<u8> expect(sizeof(sDest), 0xEE);
    std::copy(c.expected.begin(), c.expected.end(), expect.begin());
    EXPECT_EQ(std::vector<u8>(sDest, sDest + sizeof(sDest)), expect);
}

// In Copy32AlignsBothDown source offset 6 becomes 4 and destination offset 2 becomes 0, so two
// words bring the values 5 to 12. The count 0x200002 has bit 21 set, which is dropped and leaves 2
// units. The fast form rounds its count up to a multiple of 8 words: 9 gives 16 words or 64 bytes,
// and a fill with count 1 writes 32 bytes.
const SetCase kSetCases[] = {
    {"Copy16ThreeUnits", false, 0, 0, CPU_SET_16BIT | 3, Run(1, 6)},
    {"CountZeroWritesNothing", false, 0, 0, CPU_SET_16BIT | 0, {}},
    {"OddSourceReadsFromTheAddressRoundedDown", false, 1, 0, CPU_SET_16BIT | 2, Run(1, 4)},
    {"OddDestinationWritesRoundedDown", false, 0, 1, CPU_SET_16BIT | 1, Run(1, 2)},
    {"Copy32AlignsBothDown", false, 6, 2, CPU_SET_32BIT | 2, Run(5, 8)},
    {"Fill16RepeatsTheFirstUnit", false, 4, 0, CPU_SET_16BIT | CPU_SET_SRC_FIXED | 5, Repeat(Bytes({5, 6}), 5)},
    {"Fill32RepeatsTheFirstWord", false, 8, 0, CPU_SET_32BIT | CPU_SET_SRC_FIXED | 3, Repeat(Bytes({9, 10, 11, 12}), 3)},
    {"CountTakesOnlyBits0To20", false, 0, 0, CPU_SET_16BIT | 0x200002, Run(1, 4)},
    {"FastSetCountThreeCopiesEightWords", true, 0, 0, 3, Run(1, 32)},
    {"FastSetCountEightCopiesEightWords", true, 0, 0, 8, Run(1, 32)},
    {"FastSetCountNineCopiesSixteenWords", true, 0, 0, 9, Run(1, 64)},
    {"FastSetCountZeroWritesNothing", true, 0, 0, 0, {}},
    {"FastSetFill", true, 4, 0, CPU_SET_SRC_FIXED | 1, Repeat(Bytes({5, 6, 7, 8}), 8)},
};

INSTANTIATE_TEST_SUITE_P(Bios, CpuSetTable, testing::ValuesIn(kSetCases),
                         [](const testing::TestParamInfo<SetCase> &info) { return std::string(info.param.name); });

TEST(Bios, CopyIntoItsOwnSourceFromAboveRepeatsThePattern)
{
    FillPattern();
    // The destination starts one unit above the source: each unit read was
    // just written, so the first unit fills the whole run.
    CpuSet(sSrc, sSrc + 2, CPU_SET_16BIT | 6);
    // Six units fill bytes 2 to 13, so 15 and 16 at the end are still the pattern's own.
    EXPECT_EQ(std::vector<u8>(sSrc, sSrc + 16), Bytes({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 15, 16}));
    FillPattern();
    // With the destination below the source, each word is read before the copy overwrites it, so
    // the data moves down intact. Bytes 8 to 11 are not written and keep 9 to 12.
    CpuSet(sSrc + 4, sSrc, CPU_SET_32BIT | 2);
    EXPECT_EQ(std::vector<u8>(sSrc, sSrc + 12), Bytes({5, 6, 7, 8, 9, 10, 11, 12, 9, 10, 11, 12}));
}

// --- Compressed streams ---

// A hand-built compressed stream: the header, then flag bytes and items.
struct Stream
{
    std::vector<u8> bytes;
    // An index rather than a pointer, because appending to the vector may move its storage.
    size_t flagAt = 0;
    // Starts at 8, a full group, so that the first LZ77 item opens a flag byte.
    int items = 8;

    // The size goes in as 24 bits, lowest byte first: 0x1003 becomes 03 10 00. It is not checked
    // against the items added later, and the cases with a wrong size depend on that.
    Stream(u8 type, u32 size) { bytes = {type, (u8)size, (u8)(size >> 8), (u8)(size >> 16)}; }

    // LZ77 items: a flag byte precedes each group of eight.
    void Item(bool reference)
    {
        if (items == 8)
        {
            flagAt = bytes.size();
            bytes.push_back(0);
            items = 0;
        }
        // Flags fill from the top bit down, so a reference as the third item of its group sets
        // 0x20. A literal leaves its bit 0.
        if (reference)
            bytes[flagAt] |= (u8)(0x80 >> items);
        items++;
    }
    Stream &Lit(u8 b)
    {
        Item(false);
        bytes.push_back(b);
        return *this;
    }
    Stream &Lits(const std::string &s)
    {
        for (char ch : s)
            Lit((u8)ch);
        return *this;
    }
    // Length must be 3 to 18 and distance 1 to 4096, because they are stored as length - 3 in 4
    // bits and distance - 1 in 12. Ref(3, 4096) gives 0F FF and Ref(18, 1) gives F0 00.
    Stream &Ref(int length, int distance)
    {
        Item(true);
        int d = distance - 1;
        bytes.push_back((u8)(((length - 3) << 4) | (d >> 8)));
        bytes.push_back((u8)d);
        return *this;
    }
    // Run-length blocks.
    Stream &Raw(const std::string &s)
    {
        // The control byte is the length minus 1 with the top bit clear, so a block holds 1 to 128
        // bytes; "abc" gets 2.
        bytes.push_back((u8)(s.size() - 1));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The top bit marks a run and the low 7 bits hold count - 3, so count must be 3 to 130; 130
    // gives 0xFF.
    Stream &RunOf(int count, u8 value)
    {
        bytes.push_back((u8)(0x80 | (count - 3)));
        bytes.push_back(value);
        return *this;
    }
};

// Both buffers have room to spare for the largest case, the 4099-byte output of the farthest
// reference and its stream of 4615 bytes.
alignas(8) u8 sOut[0x3000];
alignas(8) u8 sIn[0x3000];

struct UnCompCase
{
    const char *name;
    Stream stream;
    std::string expected;   // the output; the byte after it stays untouched
};

std::string Times(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; i++)
        out += s;
    return out;
}

class UnCompTable : public testing::TestWithParam<UnCompCase>
{
};

// Finds the output length by looking for the first 0xCC left from the fill, so an expected output
// must not contain that byte. A decoder that writes too much returns a longer string, and the
// comparison fails.
std::string Decompress(const Stream &s, bool lz)
{
    memset(sOut, 0xCC, sizeof(sOut));
    memcpy(sIn, s.bytes.data(), s.bytes.size());
    if (lz)
        LZ77UnCompWram(sIn, sOut);
    else
        RLUnCompVram(sIn, sOut);
    size_t n = 0;
    while (n < sizeof(sOut) && sOut[n] != 0xCC)
        n++;
    return std::string((const char *)sOut, n);
}

TEST_P(UnCompTable, WritesTheHeadersSize)
{
    const UnCompCase &c = GetParam();
    // The name's prefix chooses the decoder. The type byte could not, since Lz77TypeByteIsIgnored
    // sets it to 0.
    bool lz = std::string(c.name).rfind("Lz77", 0) == 0;
    EXPECT_EQ(Decompress(c.stream, lz), c.expected);
}

// The header's size decides where output ends, even in the middle of an item: size 10 after "ab"
// uses only 8 of the reference's 18 bytes, and size 5 uses 3 of the 10 in a run. An overlapping
// reference reads bytes it has just written, which is how distance 2 turns "ab" into "abababab".
const UnCompCase kUnCompCases[] = {
    {"Lz77Literals", Stream(0x10, 5).Lits("hello"), "hello"},
    {"Lz77SecondFlagByte", Stream(0x10, 10).Lits("0123456789"), "0123456789"},
    {"Lz77DistanceOneLength18RepeatsTheLastByte", Stream(0x10, 19).Lit('x').Ref(18, 1), std::string(19, 'x')},
    {"Lz77OverlappingReferenceRepeatsAPattern", Stream(0x10, 8).Lits("ab").Ref(6, 2), "abababab"},
    {"Lz77ShortestReference", Stream(0x10, 7).Lits("abcd").Ref(3, 4), "abcdabc"},
    {"Lz77SizeEndsInsideAReference", Stream(0x10, 10).Lits("ab").Ref(18, 2), "ababababab"},
    {"Lz77SizeEndsBeforeTheStream", Stream(0x10, 3).Lits("abcdef"), "abc"},
    {"Lz77TypeByteIsIgnored", Stream(0x00, 2).Lits("ok"), "ok"},
    {"Lz77ZeroSize", Stream(0x10, 0).Lits("abc"), ""},
    {"RlLiteralBlock", Stream(0x30, 3).Raw("abc"), "abc"},
    {"RlShortestRun", Stream(0x30, 3).RunOf(3, 'z'), "zzz"},
    {"RlLongestRun", Stream(0x30, 130).RunOf(130, 'r'), std::string(130, 'r')},
    {"RlLongestLiteralBlock", Stream(0x30, 128).Raw(Times("0123456789abcdef", 8)), Times("0123456789abcdef", 8)},
    {"RlMixedBlocks", Stream(0x30, 9).Raw("ab").RunOf(4, '-').Raw("cde"), "ab----cde"},
    {"RlSizeEndsInsideARun", Stream(0x30, 5).Raw("ab").RunOf(10, '-'), "ab---"},
    {"RlSizeEndsInsideALiteralBlock", Stream(0x30, 2).Raw("abcdef"), "ab"},
};

INSTANTIATE_TEST_SUITE_P(Bios, UnCompTable, testing::ValuesIn(kUnCompCases),
                         [](const testing::TestParamInfo<UnCompCase> &info) { return std::string(info.param.name); });

TEST(Bios, Lz77FarthestReferenceReachesBack4096Bytes)
{
    Stream s(0x10, 4096 + 3);
    std::string literals;
    for (int i = 0; i < 4096; i++)
        literals += (char)('a' + i % 26);
    // The letters repeat every 26 bytes, so a slightly wrong distance could still give plausible
    // text. The digits occur only at the very start, and "123" at the end proves that the
    // reference reached back the full 4096 bytes.
    literals[0] = '1';
    literals[1] = '2';
    literals[2] = '3';
    s.Lits(literals).Ref(3, 4096);
    std::string out = Decompress(s, true);
    ASSERT_EQ(out.size(), 4099u);
    EXPECT_EQ(out.substr(4096), "123");
}

TEST(Bios, VideoMemoryFormsWriteLikeTheWorkMemoryForms)
{
    Stream lz = Stream(0x10, 12).Lits("tile").Ref(8, 4);
    memcpy(sIn, lz.bytes.data(), lz.bytes.size());
    memset(gPcVram, 0, 16);
    LZ77UnCompVram(sIn, gPcVram);
    // The 13th byte was cleared beforehand and must still be 0, which shows that the write stopped
    // at 12.
    EXPECT_EQ(std::string((const char *)gPcVram, 13), std::string("tiletiletile") + '\0');
    Stream rl = Stream(0x30, 6).RunOf(6, 7);
    memcpy(sIn, rl.bytes.data(), rl.bytes.size());
    RLUnCompWram(sIn, gPcVram);
    // The six bytes of 7 overwrite the start of "tiletiletile"; the "l" after them is left from
    // the first decompression and shows that the run ended in time.
    EXPECT_EQ(std::string((const char *)gPcVram, 7), std::string("\7\7\7\7\7\7l"));
}

// --- Bad streams stop at the bounds they can see ---

struct BoundCase
{
    const char *name;
    Stream stream;
    u32 srcSize;   // 0: the whole stream
    // The room the decoder is told about, usually far less than sOut really has, so that an
    // overrun lands in bytes the test can inspect.
    u32 destSize;
    u32 written;
};

class UnCompBounds : public testing::TestWithParam<BoundCase>
{
};

// Checks the returned count and the byte just after it, so a decoder that reports the right number
// but writes one more byte still fails.
TEST_P(UnCompBounds, StopsAtTheBound)
{
    const BoundCase &c = GetParam();
    memset(sOut, 0xCC, sizeof(sOut));
    u32 srcSize = c.srcSize != 0 ? c.srcSize : (u32)c.stream.bytes.size();
    u32 n = c.stream.bytes[0] == 0x10 ? PcLZ77UnComp(c.stream.bytes.data(), srcSize, sOut, c.destSize)
                                      : PcRLUnComp(c.stream.bytes.data(), srcSize, sOut, c.destSize);
    EXPECT_EQ(n, c.written);
    EXPECT_EQ(sOut[n], 0xCC);
}

// A srcSize cuts the stream short: 8 bytes of the literal block case are the header, the control
// byte and 3 letters, so 3 are written. In the run case the same 8 bytes end with the run's
// control byte, and only "ab" comes out. A reference to distance 3 after 2 bytes points before the
// output, so decoding stops at 2.
const BoundCase kBoundCases[] = {
    {"Lz77HeaderLargerThanTheDestination", Stream(0x10, 0xFFFFFF).Lits("abcdefgh").Ref(18, 8), 0, 5, 5},
    {"Lz77StreamEndsBeforeTheSize", Stream(0x10, 100).Lits("abc"), 0, 256, 3},
    {"Lz77ReferenceBeforeTheOutputStart", Stream(0x10, 100).Lits("ab").Ref(5, 3), 0, 256, 2},
    {"Lz77ReferenceCutInHalf", Stream(0x10, 100).Lits("ab").Ref(5, 2), 7, 256, 2},
    {"Lz77TruncatedHeader", Stream(0x10, 100).Lits("ab"), 3, 256, 0},
    {"RlHeaderLargerThanTheDestination", Stream(0x30, 1000).RunOf(100, 'q'), 0, 40, 40},
    {"RlStreamEndsInsideALiteralBlock", Stream(0x30, 100).Raw("abcdef"), 8, 256, 3},
    {"RlStreamEndsBeforeARunValue", Stream(0x30, 100).Raw("ab").RunOf(5, 'x'), 8, 256, 2},
};

INSTANTIATE_TEST_SUITE_P(Bios, UnCompBounds, testing::ValuesIn(kBoundCases),
                         [](const testing::TestParamInfo<BoundCase> &info) { return std::string(info.param.name); });

TEST(Bios, DecompressionIntoAHeapBlockStopsAtItsEnd)
{
    InitHeap(gHeap, HEAP_SIZE);
    u8 *block = (u8 *)Alloc(16);
    u8 *next = (u8 *)Alloc(16);
    ASSERT_NE(next, nullptr);
    memset(next, 0x5A, 16);
    // The stream can produce 55 bytes and its header asks for 200, while the block holds 16. The
    // filled neighbour and the heap check would both show damage past the end.
    Stream s = Stream(0x10, 200).Lit('w').Ref(18, 1).Ref(18, 1).Ref(18, 1);
    memcpy(sIn, s.bytes.data(), s.bytes.size());
    LZ77UnCompWram(sIn, block);
    EXPECT_EQ(std::string((const char *)block, 16), std::string(16, 'w'));
    EXPECT_TRUE(CheckHeap());
    EXPECT_EQ(std::string((const char *)next, 16), std::string(16, '\x5A'));
    Stream rl = Stream(0x30, 64).RunOf(64, 'r');
    memcpy(sIn, rl.bytes.data(), rl.bytes.size());
    // Starting in the middle of the block leaves 8 bytes, so the bound has to come from the
    // block's end and not from its full size.
    RLUnCompWram(sIn, block + 8);
    EXPECT_EQ(std::string((const char *)block + 8, 8), std::string(8, 'r'));
    EXPECT_TRUE(CheckHeap());
}

TEST(Bios, DecompressionStopsAtTheEndOfVideoMemory)
{
    // Source and destination both end with the block: the header's size asks
    // for more than either holds.
    Stream s = Stream(0x30, 0x1000).RunOf(130, 1).RunOf(130, 2);
    u8 *src = gPcVram + sizeof(gPcVram) - s.bytes.size();
    memcpy(src, s.bytes.data(), s.bytes.size());
    memset(gPcPltt, 0, sizeof(gPcPltt));
    RLUnCompVram(src, gPcPltt + sizeof(gPcPltt) - 100);
    // The first run alone is 130 bytes and only 100 are left, so the last byte comes from that run
    // and holds 1, not 2.
    EXPECT_EQ(gPcPltt[sizeof(gPcPltt) - 1], 1);
    Stream lz = Stream(0x10, 0x800).Lit(9).Ref(18, 1).Ref(18, 1);
    src = gPcVram + sizeof(gPcVram) - lz.bytes.size();
    memcpy(src, lz.bytes.data(), lz.bytes.size());
    memset(gPcOam, 0, sizeof(gPcOam));
    LZ77UnCompVram(src, gPcOam + sizeof(gPcOam) - 20);
    // One literal and two references make 37 bytes for the 20 that are left, and all 20 must be
    // filled.
    EXPECT_EQ(std::string((const char *)gPcOam + sizeof(gPcOam) - 20, 20), std::string(20, '\x09'));
}

// --- Arithmetic ---

TEST(Bios, Div)
{
    // Quotients are cut toward zero, so -7 / 2 is -3. A zero denominator gives 0 whatever the
    // numerator. INT_MIN / -1 gives INT_MIN, because the true result is one more than INT_MAX.
    struct
    {
        s32 num, denom, quotient;
    } cases[] = {
        {7, 2, 3},
        {-7, 2, -3},
        {7, -2, -3},
        {-7, -2, 3},
        {0, 5, 0},
        {5, 0, 0},
        {-5, 0, 0},
        {0, 0, 0},
        {INT_MAX, 1, INT_MAX},
        {INT_MIN, 1, INT_MIN},
        {INT_MIN, -1, INT_MIN},
        {INT_MAX, -1, -INT_MAX},
        {INT_MIN, INT_MAX, -1},
        {1, INT_MIN, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Div(c.num, c.denom), c.quotient) << c.num << " / " << c.denom;
}

TEST(Bios, Sqrt)
{
    // The root is rounded down. 65535 squared is 0xFFFE0001, so that input is the first with root
    // 65535 and the value just below it still gives 65534.
    struct
    {
        u32 num;
        u16 root;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 1},
        {3, 1},
        {4, 2},
        {15, 3},
        {16, 4},
        {17, 4},
        {0x40000000, 32768},
        {0x3FFFFFFF, 32767},
        {0xFFFE0000, 65534},
        {0xFFFE0001, 65535},
        {0xFFFFFFFF, 65535},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sqrt(c.num), c.root) << c.num;
    // The check also squares r + 1, which stays small here: below 70000 the root is at most 264.
    // For 0xFFFFFFFF that square would wrap to 0, so the top of the range is covered by the table.
    for (u32 n = 0; n < 70000; n++)
    {
        u32 r = Sqrt(n);
        ASSERT_TRUE(r * r <= n && (r + 1) * (r + 1) > n) << n;
    }
}

TEST(Bios, ArcTan2KnownAngles)
{
    // A full turn is 0x10000, so a quarter is 0x4000 and the diagonals fall on odd multiples of
    // 0x2000. The table fixes the exact rounding too: (-4, 3) is (3, 4) turned by a quarter, yet
    // its result is one less than 0x25C9 + 0x4000.
    struct
    {
        s16 x, y;
        u16 angle;
    } cases[] = {
        {1, 1, 0x2000},
        {-1, 0, 0x8000},
        {0, -5, 0xC000},
        {0, 0, 0},
        {5, 0, 0},
        {0, 5, 0x4000},
        {-1, 1, 0x6000},
        {-1, -1, 0xA000},
        {1, -1, 0xE000},
        {32767, 32767, 0x2000},
        {-32768, -32768, 0xA000},
        {32767, -32768, 0xE000},
        {-32768, 32767, 0x6000},
        {32767, 1, 0},
        {1, 32767, 0x4000},
        {-32768, 1, 0x8000},
        {1, -32768, 0xC000},
        {-32768, 0, 0x8000},
        {0, -32768, 0xC000},
        {3, 4, 0x25C9},
        {-4, 3, 0x65C8},
        {100, -7, 0xFD27},
        {2, 1, 0x12E4},
        {1, 2, 0x2D1C},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ArcTan2(c.x, c.y), c.angle) << c.x << ", " << c.y;
}

TEST(Bios, ArcTan2StaysCloseToTheTrueAngleInEveryOctant)
{
    // The two uneven steps sample 256 by 250 points over the whole signed 16-bit range, with many
    // different ratios of y to x.
    for (int x = -32768; x <= 32767; x += 257)
        for (int y = -32768; y <= 32767; y += 263)
        {
            double exact = std::atan2((double)y, (double)x) * 65536.0 / (2 * std::numbers::pi);
            // atan2 gives negative angles below the x axis; adding a full turn brings them into
            // the range that ArcTan2 returns.
            if (exact < 0)
                exact += 65536.0;
            double d = std::fabs(ArcTan2((s16)x, (s16)y) - exact);
            // Takes the shorter way round the circle, so that 65535 and 0 count as 1 apart and not
            // 65535.
            d = std::fmin(d, 65536.0 - d);
            ASSERT_LE(d, 2.0) << x << ", " << y;
        }
}

// --- Affine set-up ---

TEST(Bios, BgAffineSetIdentityAndRotations)
{
    // Scales are 8.8 fixed point, where 0x100 is 1. sx scales pa and pb, and sy scales pc and pd,
    // which the half turn shows: with sy 0x200 it gives pd -0x200 while pa stays -0x100.
    struct
    {
        u16 alpha;
        s16 sx, sy;
        s16 pa, pb, pc, pd;
    } cases[] = {
        {0x0000, 0x100, 0x100, 0x100, 0, 0, 0x100},
        {0x00FF, 0x100, 0x100, 0x100, 0, 0, 0x100},   // only the upper 8 bits count
        {0x4000, 0x100, 0x100, 0, -0x100, 0x100, 0},
        {0x8000, 0x100, 0x200, -0x100, 0, 0, -0x200},
        // The negation comes before the shift: -(256 x 402) >> 14 is -7, not -6.
        {0x0100, 0x100, 0x100, 255, -7, 6, 255},
    };
    for (const auto &c : cases)
    {
        BgAffineSrcData src = {0x1234, -0x567, 10, -20, c.sx, c.sy, c.alpha};
        BgAffineDstData dst;
        BgAffineSet(&src, &dst, 1);
        EXPECT_EQ(dst.pa, c.pa) << c.alpha;
        EXPECT_EQ(dst.pb, c.pb) << c.alpha;
        EXPECT_EQ(dst.pc, c.pc) << c.alpha;
        EXPECT_EQ(dst.pd, c.pd) << c.alpha;
        // The offset is worked out from the table's matrix, so an error in dst.pa or dst.pb cannot
        // hide itself here. For the identity row it is 0x1234 - 256 * 10, or 2100.
        EXPECT_EQ(dst.dx, src.texX - (c.pa * src.scrX + c.pb * src.scrY));
        EXPECT_EQ(dst.dy, src.texY - (c.pc * src.scrX + c.pd * src.scrY));
    }
    // Repeats the identity with plain numbers: a screen centre of 3 moves the start back by 768,
    // from 16384 to 15616.
    BgAffineSrcData ident = {0x4000, 0x2000, 3, 7, 0x100, 0x100, 0};
    BgAffineDstData dst;
    BgAffineSet(&ident, &dst, 1);
    EXPECT_EQ(dst.dx, 0x4000 - 3 * 256);
    EXPECT_EQ(dst.dy, 0x2000 - 7 * 256);
}

TEST(Bios, ObjAffineSetStrides)
{
    ObjAffineSrcData src[2] = {{0x100, 0x100, 0, 0}, {0x200, 0x80, 0x4000, 0}};
    s16 packed[8];
    // A stride of 2 bytes places the four values of each matrix side by side, so two sources fill
    // exactly 8 entries.
    ObjAffineSet(src, packed, 2, 2);
    // The second source is a quarter turn with unequal scales: pb takes the x scale negated,
    // -0x200, and pc the y scale, 0x80.
    const s16 expectPacked[8] = {0x100, 0, 0, 0x100, 0, -0x200, 0x80, 0};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(packed[i], expectPacked[i]) << i;

    // A stride of 8 writes into the fourth word of consecutive sprite entries.
    u16 oam[4 * 8];
    memset(oam, 0xFF, sizeof(oam));
    ObjAffineSet(src, &oam[3], 2, 8);
    for (int entry = 0; entry < 8; entry++)
    {
        EXPECT_EQ((s16)oam[entry * 4 + 3], expectPacked[entry]) << entry;
        // The first word of each entry must keep its fill, since the matrices share these entries
        // with other sprite data.
        EXPECT_EQ(oam[entry * 4], 0xFFFF) << entry;
    }
}

// --- Register reset ---

TEST(Bios, RegisterRamResetClearsTheChosenAreas)
{
    struct
    {
        u32 flags;
        bool pltt, vram, oam;
        // Each range includes its first offset and excludes its second. The SIO case leaves a gap
        // at 0x130 to 0x133, which must keep the fill.
        std::vector<std::pair<u32, u32>> zeroed;   // I/O ranges
    } cases[] = {
        {RESET_PALETTE, true, false, false, {}},
        {RESET_VRAM, false, true, false, {}},
        {RESET_OAM, false, false, true, {}},
        {RESET_SOUND_REGS, false, false, false, {{0x060, 0x0B0}}},
        {RESET_SIO_REGS, false, false, false, {{0x120, 0x130}, {0x134, 0x160}}},
        {RESET_REGS, false, false, false, {{0x000, 0x060}, {0x0B0, 0x110}, {0x200, 0x210}}},
        {RESET_EWRAM | RESET_IWRAM, false, false, false, {}},
    };
    for (const auto &c : cases)
    {
        memset(gPcIo, 0xAB, sizeof(gPcIo));
        memset(gPcPltt, 0xAB, sizeof(gPcPltt));
        memset(gPcVram, 0xAB, sizeof(gPcVram));
        memset(gPcOam, 0xAB, sizeof(gPcOam));
        RegisterRamReset(c.flags);
        // The last byte of palette and video memory is checked because a clear that stops short
        // would miss it.
        EXPECT_EQ(gPcPltt[sizeof(gPcPltt) - 1], c.pltt ? 0 : 0xAB) << c.flags;
        EXPECT_EQ(gPcVram[sizeof(gPcVram) - 1], c.vram ? 0 : 0xAB) << c.flags;
        EXPECT_EQ(gPcOam[0], c.oam ? 0 : 0xAB) << c.flags;
        for (u32 off = 0; off < sizeof(gPcIo); off += 2)
        {
            bool zero = false;
            for (auto [lo, hi] : c.zeroed)
                zero |= off >= lo && off < hi;
            // Offsets outside the listed ranges must still read as two 0xAB bytes, so clearing too
            // much fails as well as clearing too little.
            u16 expect = zero ? 0 : 0xABAB;
            // These registers lie inside a cleared range but do not end at 0: the scale entries
            // become 0x0100, which is 1 in 8.8 fixed point, so the backgrounds are left unscaled.
            if (c.flags == RESET_REGS)
            {
                if (off == REG_OFFSET_DISPCNT)
                    expect = 0x0080;
                if (off == REG_OFFSET_BG2PA || off == REG_OFFSET_BG2PD || off == REG_OFFSET_BG3PA ||
                    off == REG_OFFSET_BG3PD)
                    expect = 0x0100;
            }
            ASSERT_EQ(PcIoRead16(off), expect) << "flags " << c.flags << " offset " << off;
        }
    }
}

TEST(Bios, LinkBootFindsNoPartnerAndTheHeaderNamesTheEdition)
{
    // The calls pass a null pointer, so these results must come without any link data being
    // supplied.
    EXPECT_EQ(LinkBoot(nullptr, 0), 1);
    EXPECT_EQ(LinkBootMain(nullptr), 0);
    EXPECT_EQ(LinkBootCheckComplete(nullptr), 0);
    // The test library is built with the first edition's constants.
    EXPECT_EQ(std::string(RomHeaderGameCode, 4), "KQTE");
    EXPECT_EQ(RomHeaderSoftwareVersion, 0);
}

}   // namespace
