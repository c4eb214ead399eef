// Sprite tiles, palettes and copy requests: first-fit tile runs, tile and
// palette tags, full pools, freeing and loading again, and frame images
// copied in the vertical blank that follows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "system/main.h"
#include "gfx/palette.h"
#include "scene_harness.h"
#include "gfx/sprite.h"
#include "sprite_support.h"

namespace {

using orvane_test::FillTile;

// Operation 2 returns the tile's bit within its byte, not 0 or 1, so the result is compared with 0
// before it is added up.
int AllocatedTileCount()
{
    int n = 0;
    for (u16 t = 0; t < MAX_SPRITE_TILES; t++)
        n += SpriteTileAllocBitmapOp(t, 2) != 0;
    return n;
}

bool TileAllocated(u16 tile)
{
    return SpriteTileAllocBitmapOp(tile, 2) != 0;
}

// Tile bytes for sheets: up to 128 tiles, tile t filled with colour t.
alignas(4) u8 sSheetTiles[128 * SPRITE_TILE_BYTES];

// The size is in bytes and has to fit 16 bits. Each sheet begins at tile 0 of sSheetTiles, so
// sheets of different tags share their first tiles.
SpriteSheet Sheet(u16 tiles, u16 tag)
{
    return SpriteSheet{sSheetTiles, (u16)(tiles * SPRITE_TILE_BYTES), tag};
}

class SpriteTiles : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        for (int t = 0; t < 128; t++)
            FillTile(&sSheetTiles[t * SPRITE_TILE_BYTES], (u8)t);
    }
};

// The sheets take tiles 0-63, 64-79 and 80-143. Freeing the middle one leaves a hole of 16, and
// the sheet of 8 goes into it instead of behind tile 143.
TEST_F(SpriteTiles, SheetsTakeFirstFitRunsAndAFreedRangeIsReused)
{
    SpriteSheet a = Sheet(64, 1), b = Sheet(16, 2), c = Sheet(64, 3), d = Sheet(8, 4);
    EXPECT_EQ(LoadSpriteSheet(&a), 0);
    EXPECT_EQ(LoadSpriteSheet(&b), 64);
    EXPECT_EQ(LoadSpriteSheet(&c), 80);
    FreeSpriteTilesByTag(2);
    EXPECT_EQ(GetSpriteTileStartByTag(2), SPRITE_TAG_NONE);
    EXPECT_EQ(LoadSpriteSheet(&d), 64);
    EXPECT_EQ(AllocatedTileCount(), 64 + 64 + 8);
    EXPECT_EQ(GetSpriteTileStartByTag(3), 80);
    EXPECT_EQ(GetSpriteTileTagByTileStart(80), 3);
    // Tile 81 belongs to the sheet, but the lookup matches just the first tile of a range.
    EXPECT_EQ(GetSpriteTileTagByTileStart(81), SPRITE_TAG_NONE);
    // The tiles are in sprite tile memory at the first tile.
    EXPECT_EQ(memcmp(SPRITE_TILES + 80 * SPRITE_TILE_BYTES, sSheetTiles, 64 * SPRITE_TILE_BYTES), 0);
}

struct TileRunCase
{
    const char *name;
    // Tiles below this number are kept out of the search, whether or not their bits are set.
    u16 reserved;
    std::vector<std::pair<u16, u16>> taken;   // [first, end) allocated beforehand
    u16 count;
    // The first tile of the run, or -1 when no run is long enough.
    s16 expected;
};

class TileRuns : public SpriteTiles, public testing::WithParamInterface<TileRunCase>
{
};

TEST_P(TileRuns, FirstFitFromTheReservedCount)
{
    const TileRunCase &c = GetParam();
    gReservedSpriteTileCount = c.reserved;
    for (auto [first, end] : c.taken)
        for (u16 t = first; t < end; t++)
            SpriteTileAllocBitmapOp(t, 1);
    // Counted after the setup, so the tiles taken beforehand do not weigh in the comparison.
    int before = AllocatedTileCount();
    EXPECT_EQ(AllocSpriteTiles(c.count), c.expected);
    if (c.expected < 0)
    {
        // A refused request must not leave part of a run marked.
        EXPECT_EQ(AllocatedTileCount(), before);
        return;
    }
    EXPECT_EQ(AllocatedTileCount(), before + c.count);
    // The count alone would also fit a run marked in the wrong place, so the tiles of the expected
    // run are checked too.
    for (u16 t = (u16)c.expected; t < c.expected + c.count; t++)
        EXPECT_TRUE(TileAllocated(t)) << t;
}

// The pool has 1024 tiles. With 0-1019 taken, 1020-1023 hold a run of 4 but not of 5. Between 100
// and 200 the free hole is 100-102, so a run of 3 goes there and one of 4 has to start at 200.
const TileRunCase kTileRunCases[] = {
    {"EmptyPool", 0, {}, 10, 0},
    {"RunEndsOnTheLastTile", 0, {{0, 1020}}, 4, 1020},
    {"RunWouldPassTheLastTile", 0, {{0, 1020}}, 5, -1},
    {"TooSmallHoleIsSkipped", 0, {{0, 100}, {103, 200}}, 4, 200},
    {"HoleThatFitsIsTaken", 0, {{0, 100}, {103, 200}}, 3, 100},
    {"ReservedTilesAreNeverHandedOut", 32, {}, 1, 32},
    {"FullPool", 0, {{0, 1024}}, 1, -1},
    {"MoreThanThePool", 0, {}, 1025, -1},
    {"EverythingReserved", 1024, {}, 1, -1},
};

INSTANTIATE_TEST_SUITE_P(SpriteTiles, TileRuns, testing::ValuesIn(kTileRunCases),
                         [](const testing::TestParamInfo<TileRunCase> &info) { return std::string(info.param.name); });

// A count of 0 is a request to free, not an empty run. Every third tile is marked beforehand; of
// those, the ones below 32 (0, 3, up to 30) keep their bits and the rest are cleared.
TEST_F(SpriteTiles, CountZeroFreesOnlyTheUnreservedTiles)
{
    for (u16 t = 0; t < MAX_SPRITE_TILES; t += 3)
        SpriteTileAllocBitmapOp(t, 1);
    gReservedSpriteTileCount = 32;
    EXPECT_EQ(AllocSpriteTiles(0), 0);
    for (u16 t = 0; t < MAX_SPRITE_TILES; t++)
        EXPECT_EQ(TileAllocated(t), t < 32 && t % 3 == 0) << t;
}

TEST_F(SpriteTiles, BitmapOperations)
{
    EXPECT_EQ(SpriteTileAllocBitmapOp(10, 1), 0);
    // Tile 10 is bit 2 of byte 1, as 10 is 8 + 2, so the byte becomes 0x04. The read below returns
    // this same mask.
    EXPECT_EQ(gSpriteTileAllocBitmap[1], 0x04);
    EXPECT_EQ(SpriteTileAllocBitmapOp(10, 2), 0x04);
    // Operation 0 clears and 1 sets; a number with no meaning of its own, like 7, reads as 2 does.
    EXPECT_EQ(SpriteTileAllocBitmapOp(10, 7), 0x04);
    EXPECT_EQ(SpriteTileAllocBitmapOp(11, 2), 0);
    EXPECT_EQ(SpriteTileAllocBitmapOp(10, 0), 0);
    EXPECT_EQ(gSpriteTileAllocBitmap[1], 0);
    // Tiles past the pool are not in the bitmap.
    EXPECT_EQ(SpriteTileAllocBitmapOp(1024, 1), 0);
    EXPECT_EQ(SpriteTileAllocBitmapOp(1024, 2), 0);
    EXPECT_EQ(AllocatedTileCount(), 0);
}

TEST_F(SpriteTiles, AFullPoolRefusesAndFreeingEverythingLeavesNoTiles)
{
    // Sixteen sheets of 64 tiles fill the 1024 exactly, so sheet number tag starts at (tag - 1) *
    // 64.
    for (u16 tag = 1; tag <= 16; tag++)
    {
        SpriteSheet s = Sheet(64, tag);
        EXPECT_EQ(LoadSpriteSheet(&s), (tag - 1) * 64);
    }
    SpriteSheet extra = Sheet(1, 99);
    // A refused load returns 0, which is also the start tile of the first sheet. The missing tag
    // tells the two apart.
    EXPECT_EQ(LoadSpriteSheet(&extra), 0);
    EXPECT_EQ(IndexOfSpriteTileTag(99), 0xFF);
    EXPECT_EQ(AllocatedTileCount(), 1024);

    // Loading and freeing sheets of changing sizes, many times over, ends
    // with every tile and every tag free again.
    for (int round = 0; round < 50; round++)
    {
        for (u16 tag = 1; tag <= 16; tag += 2)
            FreeSpriteTilesByTag(tag);
        for (u16 tag = 1; tag <= 16; tag += 2)
        {
            // Sizes run from 1 to 64 tiles. The even tags keep their ranges, which leaves eight
            // separate holes of 64; at most seven other sheets lie in them, so one hole is empty
            // for each load.
            SpriteSheet s = Sheet((u16)(1 + (round * 7 + tag) % 64), tag);
            LoadSpriteSheet(&s);
        }
    }
    for (u16 tag = 1; tag <= 16; tag++)
        FreeSpriteTilesByTag(tag);
    // A range freed with the wrong start or length in one of the rounds would leave bits set here.
    EXPECT_EQ(AllocatedTileCount(), 0);
    for (u16 tag = 1; tag <= 16; tag++)
        EXPECT_EQ(IndexOfSpriteTileTag(tag), 0xFF);
}

TEST_F(SpriteTiles, SixtyFourTagsAtMostAndNoTilesKeptForARefusedOne)
{
    // With one tile per sheet, tile numbers and tag entries run in step: tag 100 + n gets tile n
    // and entry n.
    for (u16 tag = 0; tag < MAX_SPRITE_TILE_TAGS; tag++)
    {
        SpriteSheet s = Sheet(1, (u16)(100 + tag));
        EXPECT_EQ(LoadSpriteSheet(&s), tag);
    }
    SpriteSheet s = Sheet(1, 500);
    EXPECT_EQ(LoadSpriteSheet(&s), 0);
    // Tile 64 was the next free one. The refused load must not keep it, as no tag would be left to
    // free it by.
    EXPECT_FALSE(TileAllocated(64));
    EXPECT_EQ(IndexOfSpriteTileTag(500), 0xFF);
    // Registers tiles 300-303 under a tag without loading data. With the table full, this is
    // refused as well.
    AllocSpriteTileRange(501, 300, 4);
    EXPECT_EQ(GetSpriteTileStartByTag(501), SPRITE_TAG_NONE);

    // A freed entry takes the next tag.
    FreeSpriteTilesByTag(110);
    AllocSpriteTileRange(501, 300, 4);
    // Tag 110 was the eleventh loaded, so the entry it gave up has index 10.
    EXPECT_EQ(IndexOfSpriteTileTag(501), 10);
    EXPECT_EQ(GetSpriteTileStartByTag(501), 300);
    // A registered range is not allocated; freeing it clears its bits.
    EXPECT_FALSE(TileAllocated(300));
    // Marks a tile inside the registered range by hand, so there is a bit for the free below to
    // clear.
    SpriteTileAllocBitmapOp(301, 1);
    FreeSpriteTilesByTag(501);
    EXPECT_FALSE(TileAllocated(301));
}

TEST_F(SpriteTiles, ATagLoadedTwiceHasTwoRangesAndLookupsFindTheFirst)
{
    SpriteSheet a = Sheet(4, 7), b = Sheet(2, 7);
    EXPECT_EQ(LoadSpriteSheet(&a), 0);
    // For sprite sheets a tag that is already loaded does not stop a second load; the new range is
    // tiles 4 and 5.
    EXPECT_EQ(LoadSpriteSheet(&b), 4);
    EXPECT_EQ(GetSpriteTileStartByTag(7), 0);
    // Frees just the first entry with this tag. The second keeps its range, and the lookup finds
    // it from now on.
    FreeSpriteTilesByTag(7);
    EXPECT_EQ(GetSpriteTileStartByTag(7), 4);
    EXPECT_EQ(AllocatedTileCount(), 2);
    FreeSpriteTileRanges();
    EXPECT_EQ(GetSpriteTileStartByTag(7), SPRITE_TAG_NONE);
    EXPECT_EQ(AllocatedTileCount(), 2);   // the bitmap is left as it was
}

TEST_F(SpriteTiles, TheNoneTagNamesNoRange)
{
    SpriteSheet a = Sheet(8, 1);
    LoadSpriteSheet(&a);
    FreeSpriteTilesByTag(1);
    SpriteSheet b = Sheet(8, 2);
    EXPECT_EQ(LoadSpriteSheet(&b), 0);
    // The freed entry still holds the range 0-7, now tag 2's tiles.
    FreeSpriteTilesByTag(SPRITE_TAG_NONE);
    // Free entries carry the none tag themselves. A plain search for it would match the old entry,
    // free tiles 0-7 and leave 0 here, while tag 2 still uses them.
    EXPECT_EQ(AllocatedTileCount(), 8);
    EXPECT_EQ(GetSpriteTileStartByTag(SPRITE_TAG_NONE), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpriteTileTag(SPRITE_TAG_NONE), 0xFF);
}

TEST_F(SpriteTiles, SheetsWithoutAWholeTileLoadNothing)
{
    SpriteSheet a = Sheet(8, 1);
    LoadSpriteSheet(&a);
    // A tile has 32 bytes, so 16 bytes round down to no tile. A count of 0 passed on to
    // AllocSpriteTiles would free the tiles of the first sheet.
    SpriteSheet small = {sSheetTiles, 16, 2};
    EXPECT_EQ(LoadSpriteSheet(&small), 0);
    SpriteSheet noData = {nullptr, 64, 3};
    EXPECT_EQ(LoadSpriteSheet(&noData), 0);
    // The first sheet's eight tiles are still marked, so neither failed load cleared or added a
    // bit.
    EXPECT_EQ(AllocatedTileCount(), 8);
    EXPECT_EQ(IndexOfSpriteTileTag(2), 0xFF);
    EXPECT_EQ(IndexOfSpriteTileTag(3), 0xFF);
}

TEST_F(SpriteTiles, TheLastTileTakesNoBytesPastTheEndOfTileMemory)
{
    // Leaves tile 1023 as the one tile to hand out. The sheet fits just because its 63 bytes count
    // as one tile, not two.
    gReservedSpriteTileCount = 1023;
    SpriteSheet s = {sSheetTiles, 2 * SPRITE_TILE_BYTES - 1, 1};   // one whole tile and 31 bytes
    EXPECT_EQ(LoadSpriteSheet(&s), 1023);
    EXPECT_EQ(memcmp(SPRITE_TILES + 1023 * SPRITE_TILE_BYTES, sSheetTiles, SPRITE_TILE_BYTES), 0);
}

TEST_F(SpriteTiles, SheetListsStopAtTheNullEntry)
{
    // The entry with null data ends the list, so the sheet with tag 3 behind it is not loaded.
    const SpriteSheet sheets[] = {Sheet(2, 1), Sheet(3, 2), {nullptr, 0, 0}, Sheet(4, 3)};
    LoadSpriteSheets(sheets);
    EXPECT_EQ(GetSpriteTileStartByTag(1), 0);
    EXPECT_EQ(GetSpriteTileStartByTag(2), 2);
    EXPECT_EQ(GetSpriteTileStartByTag(3), SPRITE_TAG_NONE);
}

// --- Palettes ---

u16 sColours[16][16];

// The first argument is a row of sColours, not a palette slot.
SpritePalette Palette(int colours, u16 tag)
{
    return SpritePalette{sColours[colours], tag};
}

class SpritePalettes : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        // Both buffers start at 0, so a colour that was not written can be told from a loaded one.
        memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
        memset(gPlttBufferFaded, 0, sizeof(gPlttBufferFaded));
        // The values differ by row and by column, so a wrong row or a shifted copy shows. Blue is
        // at least 16, so no colour is 0.
        for (int p = 0; p < 16; p++)
            for (int i = 0; i < 16; i++)
                sColours[p][i] = RGB(p, i, 31 - p);
    }
};

TEST_F(SpritePalettes, ATagIsLoadedOnceIntoTheFirstFreeSlot)
{
    SpritePalette a = Palette(3, 0x1000), again = Palette(5, 0x1000), b = Palette(7, 0x1001);
    EXPECT_EQ(LoadSpritePalette(&a), 0);
    EXPECT_EQ(LoadSpritePalette(&b), 1);
    // The tag is already in slot 0, so that slot is returned and the colours of row 5 are not
    // loaded; the loop below still finds row 3.
    EXPECT_EQ(LoadSpritePalette(&again), 0);
    for (int i = 0; i < 16; i++)
    {
        EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + i], sColours[3][i]);
        // Slot 1 starts 16 colours in. Checking one slot in each buffer shows that a load writes
        // both.
        EXPECT_EQ(gPlttBufferFaded[OBJ_PLTT_OFFSET + 16 + i], sColours[7][i]);
    }
    EXPECT_EQ(GetSpritePaletteTagByPaletteNum(1), 0x1001);
    EXPECT_EQ(IndexOfSpritePaletteTag(0x1001), 1);
    // The background half is not touched.
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET - 1], 0);
}

TEST_F(SpritePalettes, ReservedSlotsAreNeitherSearchedNorHandedOut)
{
    SpritePalette a = Palette(1, 10), b = Palette(2, 11);
    EXPECT_EQ(LoadSpritePalette(&a), 0);
    gReservedSpritePaletteCount = 4;
    // Slot 0 still holds tag 10, but a search by tag starts at slot 4 now.
    EXPECT_EQ(IndexOfSpritePaletteTag(10), 0xFF);
    EXPECT_EQ(LoadSpritePalette(&b), 4);
    FreeSpritePaletteByTag(10);   // not found above the reserved slots
    // A lookup by slot number does see the reserved slots, which shows that the free above changed
    // nothing.
    EXPECT_EQ(GetSpritePaletteTagByPaletteNum(0), 10);
    gReservedSpritePaletteCount = 16;
    // With the 16 slots reserved there is nothing to search, and 0xFF means no slot.
    EXPECT_EQ(AllocSpritePalette(12), 0xFF);
    FreeAllSpritePalettes();
    // Freeing the palettes also gives up the reservation, so code that needs reserved slots has to
    // set the count again afterwards.
    EXPECT_EQ(gReservedSpritePaletteCount, 0);
    for (u8 i = 0; i < 16; i++)
        EXPECT_EQ(GetSpritePaletteTagByPaletteNum(i), SPRITE_TAG_NONE);
}

TEST_F(SpritePalettes, AFullSetRefusesAndAFreedSlotIsTakenAgain)
{
    for (u16 tag = 0; tag < 16; tag++)
    {
        SpritePalette p = Palette(tag, (u16)(100 + tag));
        EXPECT_EQ(LoadSpritePalette(&p), tag);
    }
    SpritePalette extra = Palette(0, 200);
    EXPECT_EQ(LoadSpritePalette(&extra), 0xFF);
    EXPECT_EQ(AllocSpritePalette(201), 0xFF);

    FreeSpritePaletteByTag(103);
    // The colours stay until the slot is loaded again.
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 3 * 16 + 5], sColours[3][5]);
    // AllocSpritePalette claims the slot for a tag and leaves its colours alone, so row 3 is still
    // there until the load further down brings in row 0.
    EXPECT_EQ(AllocSpritePalette(201), 3);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 3 * 16 + 5], sColours[3][5]);
    FreeSpritePaletteByTag(201);
    EXPECT_EQ(LoadSpritePalette(&extra), 3);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 3 * 16 + 5], sColours[0][5]);
}

TEST_F(SpritePalettes, BadTagsAndNumbersFindNothing)
{
    SpritePalette none = Palette(1, SPRITE_TAG_NONE);
    EXPECT_EQ(LoadSpritePalette(&none), 0xFF);
    // The refused palette must not have written its colours to slot 0, the first free one.
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1], 0);
    EXPECT_EQ(AllocSpritePalette(SPRITE_TAG_NONE), 0xFF);
    EXPECT_EQ(IndexOfSpritePaletteTag(SPRITE_TAG_NONE), 0xFF);
    // The last slot is 15, so 16 is the first number outside the table.
    EXPECT_EQ(GetSpritePaletteTagByPaletteNum(16), SPRITE_TAG_NONE);
    EXPECT_EQ(GetSpritePaletteTagByPaletteNum(0xFF), SPRITE_TAG_NONE);
    SpritePalette noData = {nullptr, 5};
    EXPECT_EQ(LoadSpritePalette(&noData), 0xFF);
    EXPECT_EQ(IndexOfSpritePaletteTag(5), 0xFF);
}

TEST_F(SpritePalettes, PaletteListsStopAtTheNullEntry)
{
    // Null data ends the list even though that entry has a tag, so tag 4 behind it is not loaded.
    const SpritePalette palettes[] = {Palette(1, 1), Palette(2, 2), {nullptr, 3}, Palette(4, 4)};
    LoadSpritePalettes(palettes);
    EXPECT_EQ(IndexOfSpritePaletteTag(2), 1);
    EXPECT_EQ(IndexOfSpritePaletteTag(4), 0xFF);
    // The second argument counts colours from the start of the sprite palettes, not slots: 15 * 16
    // is the first colour of slot 15.
    DoLoadSpritePalette(sColours[9], 15 * 16);
    EXPECT_EQ(gPlttBufferFaded[OBJ_PLTT_OFFSET + 15 * 16 + 15], sColours[9][15]);
}

// --- Copy requests ---

alignas(4) u8 sImageA[2 * SPRITE_TILE_BYTES];
alignas(4) u8 sImageB[2 * SPRITE_TILE_BYTES];
// Each image is two tiles, 64 bytes. The copy tests choose their target tiles by that size.
const SpriteFrameImage sImages[] = {{sImageA, sizeof(sImageA)}, {sImageB, sizeof(sImageB)}};

class SpriteCopies : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        // Two patterns, neither of them 0, tell the images from each other and from tile memory
        // that was not written.
        memset(sImageA, 0x11, sizeof(sImageA));
        memset(sImageB, 0x22, sizeof(sImageB));
    }
};

TEST_F(SpriteCopies, TheQueueHoldsSixtyFourAndRunsOnlyOnceArmed)
{
    // The images are two tiles long and go to every second tile, so the copies lie end to end
    // without overlap. The 65th would go to tile 128.
    for (u16 i = 0; i < 65; i++)
        RequestSpriteFrameImageCopy(i % 2, (u16)(i * 2), sImages);
    EXPECT_EQ(gSpriteCopyRequestCount, MAX_SPRITE_COPY_REQUESTS);

    // Not armed: a vertical blank without BuildOamBuffer leaves the queue.
    ProcessSpriteCopyRequests();
    EXPECT_EQ(gSpriteCopyRequestCount, MAX_SPRITE_COPY_REQUESTS);
    EXPECT_EQ(SPRITE_TILES[0], 0);

    // Building the OAM buffer sets the flag that lets the copies run, so new images and the OAM
    // entries that use them appear together.
    BuildOamBuffer();
    ProcessSpriteCopyRequests();
    EXPECT_EQ(gSpriteCopyRequestCount, 0);
    EXPECT_FALSE(gShouldProcessSpriteCopyRequests);
    // Reads the last byte of each 64-byte copy, so one that stopped short would show.
    for (u16 i = 0; i < 64; i++)
        EXPECT_EQ(SPRITE_TILES[i * 2 * SPRITE_TILE_BYTES + 63], i % 2 ? 0x22 : 0x11) << i;
    // The 65th was dropped.
    EXPECT_EQ(SPRITE_TILES[128 * SPRITE_TILE_BYTES], 0);
}

TEST_F(SpriteCopies, CopiesRunInTheOrderQueued)
{
    RequestSpriteFrameImageCopy(0, 10, sImages);
    RequestSpriteFrameImageCopy(1, 11, sImages);   // overlaps the second half of the first
    // Set by hand instead of through BuildOamBuffer, as this test needs no sprites.
    gShouldProcessSpriteCopyRequests = TRUE;
    ProcessSpriteCopyRequests();
    EXPECT_EQ(SPRITE_TILES[10 * SPRITE_TILE_BYTES], 0x11);
    // Tile 11 is written by both copies and keeps the later one. In the reverse order it would
    // hold 0x11.
    EXPECT_EQ(SPRITE_TILES[11 * SPRITE_TILE_BYTES], 0x22);
    EXPECT_EQ(SPRITE_TILES[12 * SPRITE_TILE_BYTES + 31], 0x22);
}

TEST_F(SpriteCopies, RequestsStayInsideVideoMemory)
{
    // An image index past the table, a tile past the pool and a place
    // outside video memory are not queued.
    RequestSpriteFrameImageCopy(2, 0, sImages);
    RequestSpriteFrameImageCopy(0, 1024, sImages);
    static u8 notVram[8];
    RequestSpriteCopy(sImageA, notVram, sizeof(notVram));
    EXPECT_EQ(gSpriteCopyRequestCount, 0);

    // A copy that would run past the end is cut there.
    RequestSpriteFrameImageCopy(1, 1023, sImages);
    ASSERT_EQ(gSpriteCopyRequestCount, 1);
    // From tile 1023 there is room for 32 of the image's 64 bytes. The size is cut when the
    // request is queued, so the copy itself needs no check.
    EXPECT_EQ(gSpriteCopyRequests[0].size, SPRITE_TILE_BYTES);
    gShouldProcessSpriteCopyRequests = TRUE;
    ProcessSpriteCopyRequests();
    EXPECT_EQ(SPRITE_TILES[1023 * SPRITE_TILE_BYTES + 31], 0x22);

    RequestSpriteCopy(sImageA, gPcVram, 4);
    // Clearing drops the request without copying it and wipes the entries and the flag as well as
    // the count.
    ClearSpriteCopyRequests();
    EXPECT_EQ(gSpriteCopyRequestCount, 0);
    EXPECT_EQ(gSpriteCopyRequests[0].src, nullptr);
    EXPECT_FALSE(gShouldProcessSpriteCopyRequests);
}

// --- On screen: frame images of a sprite with tiles of its own ---

// Two 16x16 images of colours 1 and 2, shown two frames each, over and over.
alignas(4) u8 sSceneImage0[4 * SPRITE_TILE_BYTES];
alignas(4) u8 sSceneImage1[4 * SPRITE_TILE_BYTES];
const SpriteFrameImage sSceneImages[] = {{sSceneImage0, sizeof(sSceneImage0)}, {sSceneImage1, sizeof(sSceneImage1)}};
// The numbers choose an entry of sSceneImages here, not a tile offset as with a loaded sheet.
const AnimCmd sSceneAnim[] = {ANIM_FRAME(0, 2), ANIM_FRAME(1, 2), ANIM_JUMP(0)};
const AnimSeq sSceneAnims[] = {sSceneAnim};
OamData sSceneOam;
// With no tile tag the sprite gets tiles of its own, and its frames are copied into them. The
// second value is the palette tag, which SetUpFrameImages loads.
const SpriteTemplate sSceneTemplate = {
    SPRITE_TAG_NONE,
    0x2000,
    &sSceneOam,
    sSceneAnims,
    sSceneImages,
    gDummySpriteAffineAnimTable,
    SpriteCallbackDummy,
};
// Colour 0 of a sprite palette is transparent, so the images use colours 1, red, and 2, green.
const u16 kSceneColours[16] = {0, RGB(31, 0, 0), RGB(0, 31, 0)};
u8 sSceneSpriteId;

void SetUpFrameImages()
{
    for (int t = 0; t < 4; t++)
    {
        FillTile(&sSceneImage0[t * SPRITE_TILE_BYTES], 1);
        FillTile(&sSceneImage1[t * SPRITE_TILE_BYTES], 2);
    }
    sSceneOam = OamData{};
    sSceneOam.size = 1;   // 16x16
    // Tiles below 6 are reserved: the sprite's own start there.
    gReservedSpriteTileCount = 6;
    // The palette is loaded before the sprite is created, so its tag can already be found then.
    SpritePalette palette = {kSceneColours, 0x2000};
    LoadSpritePalette(&palette);
    sSceneSpriteId = CreateSprite(&sSceneTemplate, 100, 60, 0);
}

TEST(SpriteFrameImagesOnScreen, EachFrameShowsTheImageCopiedInTheVerticalBlankBefore)
{
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunSpriteScene(SetUpFrameImages, 9);
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(sSceneSpriteId, 0);
    // The tile number stays at the first unreserved tile after nine frames; the animation changes
    // what the tiles hold, not which ones are used.
    EXPECT_EQ(gSprites[0].oam.tileNum, 6);
    // Frame 0 runs the first step: nothing is shown until its vertical blank.
    EXPECT_EQ(shown[0].Pixel(100, 60), PcColorToPixel(shown[0].Color(0)));
    const u32 red = PcColorToPixel(kSceneColours[1]), green = PcColorToPixel(kSceneColours[2]);
    // A step's image is seen one frame later, so the two-frame durations start at index 1: red in
    // frames 1 and 2, green in 3 and 4, and so on. Entry 0 is a filler that the loop skips.
    const u32 expected[9] = {0, red, red, green, green, red, red, green, green};
    for (int n = 1; n < 9; n++)
    {
        const u32 backdrop = PcColorToPixel(shown[n].Color(0));
        // The 16x16 box centred on (100, 60).
        EXPECT_EQ(shown[n].Pixel(92, 52), expected[n]) << "frame " << n;
        EXPECT_EQ(shown[n].Pixel(107, 67), expected[n]) << "frame " << n;
        // One pixel outside the box on either side must show the backdrop, which rules out a
        // sprite that is too wide or shifted.
        EXPECT_EQ(shown[n].Pixel(108, 60), backdrop) << "frame " << n;
        EXPECT_EQ(shown[n].Pixel(91, 60), backdrop) << "frame " << n;
    }
}

}   // namespace
