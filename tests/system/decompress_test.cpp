// Compressed graphics: the loaders through the shared buffer, a caller's
// buffer and the heap with their bounds, and creature pictures from the
// tables with letter forms, the two-frame species and the placeholder.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter_gfx.h"
#include "critter_pics.h"
#include "gfx/palette.h"
#include "lz77_support.h"
#include "sprite_support.h"
#include "system/decompress.h"
#include "system/heap.h"

namespace {

using orvane_test::PicNumber;

// Sheets and palettes are both registered under this one tag, and the tests look it up to see
// whether a load took place. Before a repeated load the tag is freed or the sprites are reset, so
// that an earlier registration cannot pass for the new one.
constexpr u16 kTag = 0x1234;
alignas(4) u8 sPicBuffer[0x2000];
// Sized for the largest sheet used here, 17 KiB stored as literals. Aligned to 4 because the
// sheets hand it on as a const u32 pointer.
alignas(4) u8 sStream[orvane_test::Lz77LiteralsSize(17 * 1024)];
u8 sBytes[17 * 1024];

class Decompress : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        InitHeap(gHeap, HEAP_SIZE);
        memset(sPicBuffer, 0, sizeof(sPicBuffer));
    }

    // A sheet of `size` bytes of value `fill`, claiming `claimed`.
    CompressedSpriteSheet Sheet(u32 size, u8 fill, u32 claimed, u16 sheetSize)
    {
        // `size` must not exceed sBytes. Every sheet points at the same sStream, so a second call
        // replaces the data of the one before.
        memset(sBytes, fill, size);
        // An EXPECT because an ASSERT returns without a value, which a function with a result
        // cannot do.
        EXPECT_NE(orvane_test::WriteLz77Literals(sBytes, size, claimed, sStream, sizeof(sStream)), 0u);
        return CompressedSpriteSheet{(const u32 *)sStream, sheetSize, kTag};
    }

    // The first byte of a tile is enough to recognise a sheet, since Sheet fills it with a single
    // value.
    static u8 TileByte(u16 tile) { return SPRITE_TILES[tile * SPRITE_TILE_BYTES]; }
};

TEST_F(Decompress, TheHeaderGivesTheSize)
{
    // The stream holds 8 bytes while its header claims 0x123456, so the answer can only come from
    // the header. Its three bytes differ, which would expose a swapped or dropped one.
    CompressedSpriteSheet sheet = Sheet(8, 1, 0x123456, 8);
    EXPECT_EQ(GetDecompressedDataSize(sheet.data), 0x123456u);
}

TEST_F(Decompress, ThePlainSheetLoaderStopsAtItsBuffer)
{
    // A small sheet, one that fills the buffer exactly and one past its end.
    struct Case
    {
        u32 size;
        bool loads;
    } cases[] = {{0x100, true}, {DECOMPRESSION_BUFFER_SIZE, true}, {17 * 1024, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.size);
        // Without this the tag of the round before would still be found in the round that must not
        // load.
        orvane_test::ResetSpritesForTest();
        memset(gDecompressionBuffer, 0xCC, sizeof(gDecompressionBuffer));
        CompressedSpriteSheet sheet = Sheet(c.size, 0x5A, c.size, (u16)(c.size > 0xFFFF ? 0xFFFF : c.size));
        u16 first = LoadCompressedSpriteSheet(&sheet);
        if (c.loads)
        {
            EXPECT_EQ(GetSpriteTileStartByTag(kTag), first);
            EXPECT_EQ(TileByte(first), 0x5A);
            // The last byte shows that the whole sheet was unpacked; in the second case it sits at
            // DECOMPRESSION_BUFFER_SIZE - 1.
            EXPECT_EQ(gDecompressionBuffer[c.size - 1], 0x5A);
        }
        else
        {
            // An oversized sheet is refused before anything is written: no tag is registered and
            // the 0xCC pattern survives whole.
            EXPECT_EQ(GetSpriteTileStartByTag(kTag), SPRITE_TAG_NONE);
            for (u8 byte : gDecompressionBuffer)
                ASSERT_EQ(byte, 0xCC);
        }
    }
}

TEST_F(Decompress, PalettesLoadByTagThroughEveryBuffer)
{
    u16 colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = (u16)(0x100 + i);
    alignas(4) static u8 stream[orvane_test::Lz77LiteralsSize(32)];
    orvane_test::WriteLz77Literals(colours, sizeof(colours), stream, sizeof(stream));
    CompressedSpritePalette palette = {(const u32 *)stream, kTag};

    u8 slot = LoadCompressedSpritePalette(&palette);
    ASSERT_NE(slot, 0xFF);
    // Colour 15 is 0x100 + 15 = 0x10F, so the palette arrived up to its last entry.
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + slot * 16 + 15], 0x10F);

    // Freed so that the next loader has to do its own work; the slot just released is then the one
    // expected again.
    FreeSpritePaletteByTag(kTag);
    void *block = Alloc(32);
    EXPECT_EQ(LoadCompressedSpritePaletteOverrideBuffer(&palette, block), slot);
    EXPECT_EQ(memcmp(block, colours, 32), 0);

    FreeSpritePaletteByTag(kTag);
    // The heap loaders return FALSE on success and TRUE when they get no memory.
    EXPECT_FALSE(LoadCompressedSpritePaletteUsingHeap(&palette));
    EXPECT_EQ(IndexOfSpritePaletteTag(kTag), slot);
    EXPECT_TRUE(CheckHeap());
}

TEST_F(Decompress, ACallersHeapBufferEndsWithItsBlock)
{
    u8 *block = (u8 *)Alloc(0x100);
    u8 *next = (u8 *)Alloc(0x100);
    // Differs from the sheet's 0x5A, so a byte written past the first block would show here.
    memset(next, 0x77, 0x100);
    // The sheet unpacks to 0x800 bytes, eight times what the block holds.
    CompressedSpriteSheet sheet = Sheet(0x800, 0x5A, 0x800, 0x800);
    LoadCompressedSpriteSheetOverrideBuffer(&sheet, block);
    EXPECT_EQ(block[0xFF], 0x5A);
    // The header of `next` lies between the two payloads and would be the first thing an overrun
    // damages.
    EXPECT_TRUE(CheckHeap());
    for (int i = 0; i < 0x100; i++)
        ASSERT_EQ(next[i], 0x77);
    // Only what the block holds is loaded: eight tiles.
    u16 first = GetSpriteTileStartByTag(kTag);
    ASSERT_NE(first, SPRITE_TAG_NONE);
    // Operation 2 only asks whether a tile is taken. At 32 bytes a tile, 0x100 bytes make tiles 0
    // to 7, where the full sheet would have taken 64.
    EXPECT_NE(SpriteTileAllocBitmapOp(first + 7, 2), 0);
    EXPECT_EQ(SpriteTileAllocBitmapOp(first + 8, 2), 0);
}

TEST_F(Decompress, TheHeapLoaderTakesABlockAndGivesItBack)
{
    CompressedSpriteSheet sheet = Sheet(0x200, 0x33, 0x200, 0x200);
    EXPECT_FALSE(LoadCompressedSpriteSheetUsingHeap(&sheet));
    u16 first = GetSpriteTileStartByTag(kTag);
    ASSERT_NE(first, SPRITE_TAG_NONE);
    EXPECT_EQ(TileByte(first), 0x33);
    EXPECT_NE(Alloc(HEAP_SIZE - sizeof(MemBlock)), nullptr);   // the block is free again

    // Drops the allocation that filled the heap, so that the next one can take it all again.
    InitHeap(gHeap, HEAP_SIZE);
    // The sheet loaded above must go, or its tag would hide that the failing load registers
    // nothing.
    FreeSpriteTilesByTag(kTag);
    ASSERT_NE(Alloc(HEAP_SIZE - sizeof(MemBlock)), nullptr);   // nothing left
    EXPECT_TRUE(LoadCompressedSpriteSheetUsingHeap(&sheet));
    EXPECT_EQ(GetSpriteTileStartByTag(kTag), SPRITE_TAG_NONE);
    // The sheet's stream stands in as palette data; its contents do not matter, because the load
    // is expected to fail for want of memory.
    CompressedSpritePalette palette = {sheet.data, kTag};
    EXPECT_TRUE(LoadCompressedSpritePaletteUsingHeap(&palette));
    EXPECT_EQ(IndexOfSpritePaletteTag(kTag), 0xFF);
}

// --- Creature pictures ---

constexpr u16 kQuadrixSecond = SPECIES_QUADRIX + 1;   // the number of its second frame
// Two ordinary species numbers without a usable picture: SetUp gives the first an address that
// names no data and installs nothing for the second.
constexpr u32 kSpeciesBadAddress = 5;
constexpr u32 kSpeciesNoData = 6;

// Installs numbered pictures so that the number read back tells the table and entry they came
// from: a front picture carries its entry number, a back picture 2000 more.
class CritterPics : public Decompress
{
protected:
    void SetUp() override
    {
        Decompress::SetUp();
        mPics.Pic(true, 0, 0);
        mPics.Pic(true, 1, 1);
        mPics.Pic(false, 1, 2001);
        mPics.Pic(true, SPECIES_GLYPHET, SPECIES_GLYPHET);
        mPics.Pic(false, SPECIES_GLYPHET, 2000 + SPECIES_GLYPHET);
        // Entries from 413 on hold the further letter forms. They have pictures of their own, so a
        // 0 shown for species 413 proves that the placeholder was chosen over them.
        for (u16 entry = 413; entry < NUM_CRITTER_PIC_ENTRIES; entry++)
        {
            mPics.Pic(true, entry, entry);
            mPics.Pic(false, entry, (u16)(2000 + entry));
        }
        // Two frames with consecutive numbers, the second being kQuadrixSecond.
        mPics.Pic(true, SPECIES_QUADRIX, SPECIES_QUADRIX, 2);
        gCritterFrontPicTable[kSpeciesBadAddress].data = 0x12345678;
    }

    u16 Shown() const { return PicNumber(sPicBuffer); }

    orvane_test::CritterPicInstaller mPics;
};

TEST_F(CritterPics, PicturesWithoutPersonalityComeFromTheirEntry)
{
    struct Case
    {
        s32 species;
        u16 shown;
    } cases[] = {
        {1, 1},
        {SPECIES_GLYPHET, SPECIES_GLYPHET},
        {413, 0},   // past the creature list: the placeholder
        {SPECIES_QUADRIX, kQuadrixSecond},
        {kSpeciesBadAddress, 0},
        {kSpeciesNoData, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        // Keeps the picture of the round before from being read as this round's result.
        memset(sPicBuffer, 0, sizeof(sPicBuffer));
        DecompressPicFromTable(&gCritterFrontPicTable[c.species], sPicBuffer, c.species);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(CritterPics, TheTwoFrameSpeciesEndsWithItsSecondFrameFirst)
{
    DecompressPicFromTable(&gCritterFrontPicTable[SPECIES_QUADRIX], sPicBuffer, SPECIES_QUADRIX);
    EXPECT_EQ(PicNumber(sPicBuffer), kQuadrixSecond);
    // The second frame stays in place while its copy replaces the first.
    EXPECT_EQ(PicNumber(sPicBuffer + CRITTER_PIC_SIZE), kQuadrixSecond);
    // The last byte of the first frame must match as well, so the copy covers the frame whole. A
    // picture's bytes repeat the low four bits of its number in both halves.
    EXPECT_EQ(sPicBuffer[CRITTER_PIC_SIZE - 1], (kQuadrixSecond & 0xF) * 0x11);

    memset(sPicBuffer, 0, sizeof(sPicBuffer));
    HandleLoadSpecialCritterPic(&gCritterFrontPicTable[SPECIES_QUADRIX], sPicBuffer, SPECIES_QUADRIX, 0);
    EXPECT_EQ(Shown(), kQuadrixSecond);
    memset(sPicBuffer, 0, sizeof(sPicBuffer));
    // This variant skips the copy, so the first frame stays in front.
    HandleLoadSpecialCritterPic_DontHandleQuadrix(&gCritterFrontPicTable[SPECIES_QUADRIX], sPicBuffer,
                                                  SPECIES_QUADRIX, 0);
    EXPECT_EQ(Shown(), SPECIES_QUADRIX);
}

// The low two bits of each byte, highest byte first, form a number from 0 to 255, taken modulo 28.
// Form 0 uses the species' own entry, form n entry 412 + n. For 0x00010301 that is 16 + 12 + 1 =
// 29, form 1, entry 413.
TEST_F(CritterPics, TheLetterFormComesFromTwoBitsOfEveryByte)
{
    struct Case
    {
        u32 personality;
        u16 entry;   // of the table the front flag picks
    } cases[] = {
        {0x00000000, SPECIES_GLYPHET},
        {0x00000001, 413},
        {0x00010300, SPECIES_GLYPHET},   // form value 28
        {0x00000003, 415},
        {0x00000100, 416},               // 4
        {0x00010000, 428},               // 16
        {0x01000000, 420},               // 64 mod 28 = 8
        {0xFCFCFCFC, SPECIES_GLYPHET},   // only the low two bits of each byte count
        {0x00010301, 413},               // 29
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.personality);
        HandleLoadSpecialCritterPic(&gCritterFrontPicTable[SPECIES_GLYPHET], sPicBuffer, SPECIES_GLYPHET,
                                    c.personality);
        EXPECT_EQ(Shown(), c.entry);
        HandleLoadSpecialCritterPic(&gCritterBackPicTable[SPECIES_GLYPHET], sPicBuffer, SPECIES_GLYPHET,
                                    c.personality);
        EXPECT_EQ(Shown(), 2000 + c.entry);
        // Given the front table's entry but a FALSE flag, the loader shows the back picture: for
        // letter forms the flag picks the table, not the pointer.
        LoadSpecialCritterPic_DontHandleQuadrix(&gCritterFrontPicTable[SPECIES_GLYPHET], sPicBuffer,
                                                SPECIES_GLYPHET, c.personality, FALSE);
        EXPECT_EQ(Shown(), 2000 + c.entry);
    }
}

TEST_F(CritterPics, TheFrontFlagComesFromTheSpeciesOwnEntry)
{
    // The back table's entry is not the species' own front entry, nor is
    // another species' front entry.
    LoadSpecialCritterPic(&gCritterBackPicTable[1], sPicBuffer, 1, 0, FALSE);
    EXPECT_EQ(Shown(), 2001);
    // The Handle form takes no flag; it compares the pointer with the front entry of the given
    // species.
    HandleLoadSpecialCritterPic(&gCritterFrontPicTable[1], sPicBuffer, 1, 0);
    EXPECT_EQ(Shown(), 1);
    // Past the creature list: the placeholder, whichever table.
    HandleLoadSpecialCritterPic(&gCritterBackPicTable[413], sPicBuffer, 413, 0);
    EXPECT_EQ(Shown(), 0);
    // The pointer is a valid entry while the species number is far out of range, so the number
    // must be checked before it indexes a table.
    HandleLoadSpecialCritterPic(&gCritterFrontPicTable[0], sPicBuffer, 9999, 0);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(CritterPics, NoPlaceholderLeavesTheBufferAlone)
{
    // Clears entry 0 too, so the fallback itself has no data.
    memset(gCritterFrontPicTable, 0, sizeof(gCritterFrontPicTable));
    memset(sPicBuffer, 0xEE, sizeof(sPicBuffer));
    DecompressPicFromTable(&gCritterFrontPicTable[3], sPicBuffer, 3);
    HandleLoadSpecialCritterPic(&gCritterFrontPicTable[413], sPicBuffer, 413, 0);
    // Neither call may write even one byte when both the picture and the placeholder are absent.
    for (u8 byte : sPicBuffer)
        ASSERT_EQ(byte, 0xEE);
}

}   // namespace
