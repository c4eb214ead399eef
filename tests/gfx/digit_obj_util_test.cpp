// Digit printers: what each mode shows, where new printers place their
// entries, which tags deletion frees, and the refused requests.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "gfx/digit_obj_util.h"
#include "gfx/sprite.h"
#include "lz77_support.h"
#include "sprite_support.h"
#include "system/heap.h"
#include "system/main.h"

namespace {

constexpr u16 kTileTag = 0x3300;
constexpr u16 kPalTag = 0x3301;
constexpr u8 kTilesPerImage = 4;   // shape 0, size 1: 16 x 16
constexpr s16 kX = 100;
constexpr u8 kDelta = 8;

// Room for eleven images: the digits 0 to 9 in order, then the minus sign as image 10. That makes
// 11 * 4 * 32 = 1408 bytes.
u8 sSheetTiles[11 * kTilesPerImage * 32];
u16 sColours[16];
const SpriteSheet kSheet = {sSheetTiles, sizeof(sSheetTiles), kTileTag};
const SpritePalette kPal = {sColours, kPalTag};

// The sheet is a void pointer because a template may carry either a SpriteSheet or a
// CompressedSpriteSheet. Shape and size have to match the one entry SetUp writes into
// sTilesPerImage.
DigitObjUtilTemplate Template(u8 mode, u8 digits, const void *sheet = &kSheet, const SpritePalette *pal = &kPal)
{
    DigitObjUtilTemplate t = {};
    t.strConvMode = mode;
    t.shape = 0;
    t.size = 1;
    t.priority = 1;
    t.oamCount = digits;
    t.xDelta = kDelta;
    t.x = kX;
    t.y = 40;
    t.spriteSheet = sheet;
    t.spritePal = pal;
    return t;
}

// The helpers compare two sides of the same state: the printer records in sOamWork and the entries
// in gMain.oamBuffer. No frame has to be drawn for that.
class DigitPrinters : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        InitHeap(gHeap, HEAP_SIZE);
        memset(sTilesPerImage, 0, sizeof(sTilesPerImage));
        // Only shape 0, size 1 gets a tile count, the pair Template uses; the rest of the table
        // stays zero.
        sTilesPerImage[0][1] = kTilesPerImage;
        memset(gMain.oamBuffer, 0, sizeof(gMain.oamBuffer));
        // The heap has just been set up afresh, so a pointer left by an earlier test would refer
        // to memory that is no longer allocated. Null is also the "not set up" state that
        // RefusedRequestsChangeNothing starts from.
        sOamWork = nullptr;
    }
    void TearDown() override { DigitObjUtil_Free(); }

    // Needs a successful DigitObjUtil_Init and an id below its count; neither is checked here.
    const DigitPrinter &Printer(u32 id) { return sOamWork->array[id]; }

    // The digit entries as text: the digit an entry shows, '.' when hidden.
    std::string Shown(u32 id)
    {
        const DigitPrinter &p = Printer(id);
        std::string s;
        for (u32 i = 0; i < p.oamCount; i++)
        {
            // Works back from the tile number to the digit: with 4 tiles per image, an entry 12
            // tiles past tileStart reads as '3'. Hidden entries are sorted out first, since their
            // tile number says nothing about what is visible.
            const OamData &e = gMain.oamBuffer[p.firstOamId + i];
            if (e.affineMode == OAM_HIDDEN)
                s += '.';
            else
                s += (char)('0' + (e.tileNum - p.tileStart) / p.tilesPerImage);
        }
        return s;
    }
    // The minus sign has the entry right after the digits, so a printer of n digits occupies n + 1
    // entries.
    const OamData &Minus(u32 id) { return gMain.oamBuffer[Printer(id).firstOamId + Printer(id).oamCount]; }

    // No two active printers share an entry, and all stay within 64-127.
    void ExpectDisjoint()
    {
        // Holds the id of the printer that claimed each entry, or -1 for none, so that a clash can
        // be reported with both ids.
        int owner[128];
        for (int &o : owner)
            o = -1;
        for (u32 i = 0; i < sOamWork->count; i++)
        {
            const DigitPrinter &p = Printer(i);
            if (!p.isActive)
                continue;
            // The range has to be asserted before the loop, which uses these numbers as indexes
            // into owner. A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_GE(p.firstOamId, 64);
            ASSERT_LE(p.firstOamId + p.oamCount, 127);
            // The bound is inclusive to cover the entry of the minus sign.
            for (u32 e = p.firstOamId; e <= (u32)p.firstOamId + p.oamCount; e++)
            {
                EXPECT_EQ(owner[e], -1) << "entry " << e << " shared by " << owner[e] << " and " << i;
                owner[e] = (int)i;
            }
        }
    }
};

// A negative minusX means that the position of the minus sign is not checked.
struct ModeCase
{
    u8 mode;
    s32 num;
    const char *digits;
    bool minusShown;
    s32 minusX;
};

TEST_F(DigitPrinters, EachModeShowsTheNumberAsItsRuleSays)
{
    // The digits stand at x 100, 108 and 116. Mode 0 pads with zeros, mode 1 hides leading zeros
    // but still shows a lone 0, and mode 2 starts at the left and hides the rest. For -5 in mode 1
    // the 5 sits at 116, so the minus sign moves up to 108; in the other two modes it stays at 92.
    const ModeCase cases[] = {
        {1, -5, "..5", true, kX + 1 * kDelta},
        {0, 7, "007", false, kX - kDelta},
        {2, 7, "7..", false, kX - kDelta},
        {1, 0, "..0", false, -1},
        {0, -7, "007", true, kX - kDelta},
        {2, -12, "12.", true, kX - kDelta},
        {1, 305, "305", false, -1},
        {2, 0, "0..", false, kX - kDelta},
        {1, 1234, "999", false, -1},   // too wide: all nines
        {0, -1000, "999", true, kX - kDelta},
    };
    for (const ModeCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << (int)c.mode << " num " << c.num);
        ASSERT_TRUE(DigitObjUtil_Init(1));
        DigitObjUtilTemplate t = Template(c.mode, 3);
        ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, c.num, &t));
        EXPECT_EQ(Shown(0), c.digits);
        EXPECT_EQ(Minus(0).affineMode == OAM_AFFINE_OFF, c.minusShown);
        if (c.minusX >= 0)
        {
            EXPECT_EQ((s32)Minus(0).x, c.minusX);
        }
        EXPECT_EQ(Minus(0).tileNum, Printer(0).tileStart + 10 * kTilesPerImage);
        // The record keeps the number that was asked for, not the one shown: 1234 stays 1234
        // although the entries read 999.
        EXPECT_EQ(Printer(0).lastPrinted, c.num);
        DigitObjUtil_Free();
    }
}

TEST_F(DigitPrinters, EntriesCarryTheTemplatesPlacementAndPalette)
{
    ASSERT_TRUE(DigitObjUtil_Init(1));
    DigitObjUtilTemplate t = Template(0, 4);
    // In mode 0 the number shows as 0042, so none of the four entries is hidden and their x can be
    // checked as 100, 108, 116 and 124.
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, 42, &t));
    u8 pal = IndexOfSpritePaletteTag(kPalTag);
    for (u32 i = 0; i < 4; i++)
    {
        const OamData &e = gMain.oamBuffer[64 + i];
        EXPECT_EQ((s32)e.x, kX + (s32)i * kDelta);
        EXPECT_EQ(e.y, 40u);
        EXPECT_EQ(e.size, 1u);
        EXPECT_EQ(e.priority, 1u);
        EXPECT_EQ(e.paletteNum, pal);
    }
}

TEST_F(DigitPrinters, HideThenShowReprintsTheLastNumber)
{
    ASSERT_TRUE(DigitObjUtil_Init(1));
    DigitObjUtilTemplate t = Template(1, 3);
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, -12, &t));
    DigitObjUtil_HideOrShow(0, TRUE);
    EXPECT_EQ(Shown(0), "...");
    EXPECT_EQ(Minus(0).affineMode, (u32)OAM_HIDDEN);
    DigitObjUtil_HideOrShow(0, FALSE);
    // Showing must not simply reveal every entry, as the leading blank has to stay hidden. The 1
    // stands at x 108, which puts the minus sign back at 100.
    EXPECT_EQ(Shown(0), ".12");
    EXPECT_EQ(Minus(0).affineMode, (u32)OAM_AFFINE_OFF);
    EXPECT_EQ((s32)Minus(0).x, kX);
}

TEST_F(DigitPrinters, MostNegativeNumberPrintsItsMagnitude)
{
    ASSERT_TRUE(DigitObjUtil_Init(1));
    DigitObjUtilTemplate t = Template(1, 10);
    // INT_MIN has no positive counterpart in a signed 32-bit number, so a plain negation cannot
    // give its magnitude. The ten digits fit the printer exactly, so nothing is replaced by nines.
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, INT_MIN, &t));
    EXPECT_EQ(Shown(0), "2147483648");
    EXPECT_EQ(Minus(0).affineMode, (u32)OAM_AFFINE_OFF);
    EXPECT_EQ((s32)Minus(0).x, kX - kDelta);
}

TEST_F(DigitPrinters, NewPrintersTakeTheFirstFreeRun)
{
    ASSERT_TRUE(DigitObjUtil_Init(6));
    DigitObjUtilTemplate three = Template(0, 3), four = Template(0, 4), two = Template(0, 2),
                         six = Template(0, 6);
    // With their minus signs the three take 4, 5 and 3 entries: 64-67, 68-72 and 73-75.
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, 1, &three));
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(1, 1, &four));
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(2, 1, &two));
    EXPECT_EQ(Printer(0).firstOamId, 64);
    EXPECT_EQ(Printer(1).firstOamId, 68);
    EXPECT_EQ(Printer(2).firstOamId, 73);

    DigitObjUtil_DeletePrinter(1);
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(3, 1, &six));
    EXPECT_EQ(Printer(3).firstOamId, 76);   // the 5 freed entries are too few
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(4, 1, &three));
    EXPECT_EQ(Printer(4).firstOamId, 68);   // a smaller printer reuses them
    ExpectDisjoint();
}

TEST_F(DigitPrinters, LivePrintersNeverShareAnEntry)
{
    ASSERT_TRUE(DigitObjUtil_Init(8));
    // The case where counting live blocks would place C on top of B.
    DigitObjUtilTemplate three = Template(0, 3), four = Template(0, 4), six = Template(0, 6);
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, 1, &three));
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(1, 1, &four));
    // Leaves a hole of 4 entries at 64-67 and B at 68-72. Six digits need 7 entries, so the first
    // run that fits starts at 73; adding B's 5 entries to 64 would give 69, inside B.
    DigitObjUtil_DeletePrinter(0);
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(2, 1, &six));
    ExpectDisjoint();
    EXPECT_EQ(Printer(2).firstOamId, 73);

    // A fixed mixed sequence of creations and deletions of all widths.
    u32 seed = 12345;
    for (int step = 0; step < 400; step++)
    {
        // The fixed seed repeats the same sequence on each run. Id and width come from higher bits
        // because the lowest bits of such a generator repeat after a few steps.
        seed = seed * 1103515245 + 12345;
        u32 id = (seed >> 16) % 8;
        if (Printer(id).isActive)
        {
            DigitObjUtil_DeletePrinter(id);
        }
        else
        {
            DigitObjUtilTemplate t = Template(0, (u8)(1 + (seed >> 8) % 10));
            // The result is ignored on purpose: eight printers of ten digits would need 88 entries
            // and there are 64, so a refusal is a valid outcome here.
            DigitObjUtil_CreatePrinter(id, (s32)step, &t);
        }
        ExpectDisjoint();
        if (HasFailure())
            break;
    }
}

TEST_F(DigitPrinters, TagsAreFreedOnlyWhenNoPrinterUsesThem)
{
    ASSERT_TRUE(DigitObjUtil_Init(2));
    DigitObjUtilTemplate t = Template(0, 2);
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, 1, &t));
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(1, 2, &t));
    EXPECT_EQ(Printer(0).tileStart, Printer(1).tileStart);
    DigitObjUtil_DeletePrinter(0);
    EXPECT_NE(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
    EXPECT_NE(IndexOfSpritePaletteTag(kPalTag), 0xFF);
    // The record keeps its first entry and width after deletion, which is why Shown can still
    // confirm that both digits are hidden.
    EXPECT_EQ(Shown(0), "..");
    DigitObjUtil_DeletePrinter(1);
    EXPECT_EQ(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(kPalTag), 0xFF);
}

TEST_F(DigitPrinters, CompressedSheetTakesItsSizeFromTheHeader)
{
    // A stream of literals adds one flag byte to every eight data bytes, hence 9/8, with 64 bytes
    // spare: 1584 + 64 = 1648 bytes, or 412 words.
    static u32 packed[(sizeof(sSheetTiles) * 9 / 8 + 64) / 4];
    for (u32 i = 0; i < sizeof(sSheetTiles); i++)
        sSheetTiles[i] = (u8)i;
    orvane_test::WriteLz77Literals(sSheetTiles, sizeof(sSheetTiles), (u8 *)packed, sizeof(packed));
    // The size field is 0, so the 1408 bytes can only be learned from the packed data itself.
    const CompressedSpriteSheet sheet = {packed, 0, kTileTag};
    ASSERT_TRUE(DigitObjUtil_Init(1));
    DigitObjUtilTemplate t = Template(0, 2, &sheet);
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, 5, &t));
    const u8 *tiles = SPRITE_TILES + Printer(0).tileStart * SPRITE_TILE_BYTES;
    EXPECT_EQ(memcmp(tiles, sSheetTiles, sizeof(sSheetTiles)), 0);
}

TEST_F(DigitPrinters, BuildOamBufferLeavesThePrinterEntriesAlone)
{
    ASSERT_TRUE(DigitObjUtil_Init(1));
    DigitObjUtilTemplate t = Template(1, 5);
    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, -321, &t));
    OamData before[64];
    memcpy(before, &gMain.oamBuffer[64], sizeof(before));
    BuildOamBuffer();
    // The fourth word of every entry carries the affine matrices; the
    // printers own the first three.
    for (u32 i = 0; i < 64; i++)
        EXPECT_EQ(memcmp(&before[i], &gMain.oamBuffer[64 + i], 6), 0) << "entry " << 64 + i;
}

TEST_F(DigitPrinters, RefusedRequestsChangeNothing)
{
    DigitObjUtilTemplate t = Template(0, 3);
    EXPECT_FALSE(DigitObjUtil_CreatePrinter(0, 1, &t));   // not set up
    DigitObjUtil_PrintNumOn(0, 1);
    DigitObjUtil_DeletePrinter(0);

    ASSERT_TRUE(DigitObjUtil_Init(6));
    // Taken after Init, so that anything Init writes to the buffer does not count as a change by
    // the refused calls.
    OamData before[128];
    memcpy(before, gMain.oamBuffer, sizeof(before));
    EXPECT_FALSE(DigitObjUtil_CreatePrinter(6, 1, &t));   // id past the count
    DigitObjUtilTemplate none = Template(0, 0), eleven = Template(0, 11);
    EXPECT_FALSE(DigitObjUtil_CreatePrinter(0, 1, &none));
    EXPECT_FALSE(DigitObjUtil_CreatePrinter(0, 1, &eleven));
    EXPECT_EQ(memcmp(before, gMain.oamBuffer, sizeof(before)), 0);
    DigitObjUtil_PrintNumOn(99, 1);
    DigitObjUtil_HideOrShow(99, FALSE);

    ASSERT_TRUE(DigitObjUtil_CreatePrinter(0, 1, &t));
    EXPECT_FALSE(DigitObjUtil_CreatePrinter(0, 2, &t));   // already active
    // Still the 1 of the first call; the refused second call would have shown 002.
    EXPECT_EQ(Shown(0), "001");

    // Entries run out: 10-digit printers take 11 each, five fit beside the 4.
    DigitObjUtilTemplate ten = Template(0, 10);
    for (u32 id = 1; id < 6; id++)
        EXPECT_EQ(DigitObjUtil_CreatePrinter(id, 1, &ten), (u32)(id <= 5)) << id;
    ExpectDisjoint();
}

TEST_F(DigitPrinters, InitFailsCleanlyWhenTheHeapIsFull)
{
    InitHeap(gHeap, 0x40);
    EXPECT_FALSE(DigitObjUtil_Init(50));
    // The pointer has to stay null after a failure, because the other calls would otherwise take
    // the printers as set up.
    EXPECT_EQ(sOamWork, nullptr);
    EXPECT_TRUE(CheckHeap());
    InitHeap(gHeap, HEAP_SIZE);
    EXPECT_TRUE(DigitObjUtil_Init(50));
    EXPECT_EQ(sOamWork->count, 50u);
    // An unused printer holds 0xFF, which lies outside the 128 entries and so cannot be mistaken
    // for a real one.
    EXPECT_EQ(Printer(49).firstOamId, 0xFF);
}

}   // namespace
