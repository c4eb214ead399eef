// Movable tilemap rectangles on a layer buffer: drawing, restoring from the
// saved map, the move modes, text and affine sources, and clipping.
#include <gtest/gtest.h>

#include <cstring>

#include "bg_support.h"
#include "emulated_memory.h"
#include "gfx/bg.h"
#include "gfx/tilemap_util.h"
#include "system/heap.h"

namespace {

using orvane_test::LayerTemplate;

constexpr u16 kSrcW = 12;
constexpr u16 kSrcH = 6;
constexpr u16 kSaved = 0x0111;   // every entry of the saved map

// The text layer's buffer, two bytes per entry; the affine layer below uses one byte per entry and
// is 16 x 16.
u16 sLayer[32 * 32];
u16 sSaved[32 * 32];
u16 sSource[kSrcW * kSrcH];   // entry (x, y) = 0x1000 + y * 0x100 + x
u8 sAffineLayer[16 * 16];
u8 sAffineSource[8 * 4];   // entry (x, y) = 0x80 + y * 8 + x

// The 0x1000 base keeps every source entry apart from 0 and from kSaved, and each entry names its
// place: (2, 3) is 0x1302.
u16 Src(int x, int y) { return (u16)(0x1000 + y * 0x100 + x); }

class TilemapRects : public testing::Test
{
protected:
    // The heap is set up before TilemapUtil_Init, which takes the records from it. Layer buffers
    // are attached after InitBgsFromTemplates has set the layers up.
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kVramBlock | orvane_test::kVramWideBlock);
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitHeap(gHeap, HEAP_SIZE);
        // The first index picks text or affine, the second the screen size. Size 0 gives 32 x 32
        // for text and 16 x 16 for affine, the values the records later report as altWidth and
        // altHeight.
        const u16 dims[2][4][2] = {{{32, 32}, {64, 32}, {32, 64}, {64, 64}}, {{16, 16}, {32, 32}, {64, 64}, {128, 128}}};
        memcpy(sTilemapDimensions, dims, sizeof(dims));
        // Display mode 1 offers both kinds at once: layer 0 is a text layer and layer 2 an affine
        // one.
        const BgTemplate templates[] = {LayerTemplate(0, 0, 31, 0, 0, 0, 0), LayerTemplate(2, 1, 30, 0, 0, 1, 0)};
        InitBgsFromTemplates(1, templates, 2);
        memset(sLayer, 0, sizeof(sLayer));
        SetBgTilemapBuffer(0, sLayer);
        memset(sAffineLayer, 0, sizeof(sAffineLayer));
        SetBgTilemapBuffer(2, sAffineLayer);
        for (u16 &e : sSaved)
            e = kSaved;
        for (int y = 0; y < kSrcH; y++)
            for (int x = 0; x < kSrcW; x++)
                sSource[y * kSrcW + x] = Src(x, y);
        for (int i = 0; i < 32; i++)
            sAffineSource[i] = (u8)(0x80 + i);
        // Two records make ids 0 and 1 valid and id 2 the first one past the end.
        TilemapUtil_Init(2);
        ASSERT_EQ(sNumTilemapUtilIds, 2);
    }
    void TearDown() override
    {
        TilemapUtil_Free();
        ResetBgs();
    }

    // No wrapping here: x and y must lie within 0 to 31.
    u16 At(int x, int y) { return sLayer[y * 32 + x]; }

    // The layer holds the window (sx, sy, w, h) of the source at (dx, dy)
    // and `outside` everywhere else.
    void ExpectLayer(int sx, int sy, int w, int h, int dx, int dy, u16 outside)
    {
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
            {
                // The bounds are half open, so a width or height of 0 matches no cell and the
                // whole layer must equal `outside`.
                bool in = x >= dx && x < dx + w && y >= dy && y < dy + h;
                u16 want = in ? Src(sx + x - dx, sy + y - dy) : outside;
                ASSERT_EQ(At(x, y), want) << "at " << x << "," << y;
            }
    }
};

TEST_F(TilemapRects, TextSourceTakesTwoBytesPerEntry)
{
    // Without a SetRect call the window is the whole source, which is why the final check expects
    // all 12 x 6 entries.
    TilemapUtil_SetTilemap(0, 0, sSource, kSrcW, kSrcH);
    const TilemapUtil &t = sTilemapUtil[0];
    // 12 entries of 2 bytes each.
    EXPECT_EQ(t.rowSize, 24);
    EXPECT_EQ(t.tileSize, 2);
    EXPECT_EQ(t.altWidth, 32);
    EXPECT_EQ(t.altHeight, 32);
    EXPECT_TRUE(t.active);
    TilemapUtil_SetPos(0, 3, 2);
    TilemapUtil_Update(0);
    ExpectLayer(0, 0, kSrcW, kSrcH, 3, 2, 0);
}

TEST_F(TilemapRects, AffineSourceTakesOneBytePerEntry)
{
    TilemapUtil_SetTilemap(1, 2, sAffineSource, 8, 4);
    EXPECT_EQ(sTilemapUtil[1].rowSize, 8);
    EXPECT_EQ(sTilemapUtil[1].tileSize, 1);
    EXPECT_EQ(sTilemapUtil[1].altWidth, 16);
    TilemapUtil_SetRect(1, 2, 1, 3, 2);
    TilemapUtil_SetPos(1, 10, 5);
    TilemapUtil_Update(1);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
        {
            bool in = x >= 10 && x < 13 && y >= 5 && y < 7;
            // The window starts at source (2, 1), so layer cell (10, 5) holds 0x80 + 1 * 8 + 2 =
            // 0x8A.
            u8 want = in ? (u8)(0x80 + (y - 5 + 1) * 8 + (x - 10 + 2)) : 0;
            ASSERT_EQ(sAffineLayer[y * 16 + x], want) << x << "," << y;
        }
}

TEST_F(TilemapRects, SavedMapRestoresTheAreaLeftBehind)
{
    TilemapUtil_SetTilemap(0, 0, sSource, kSrcW, kSrcH);
    TilemapUtil_SetSavedMap(0, sSaved);
    // Narrows the current window while the area to restore is still the full 12 x 6 source. The
    // first update therefore restores 12 x 6 cells and the second just the 4 x 3 drawn by the
    // first.
    TilemapUtil_SetRect(0, 0, 0, 4, 3);
    TilemapUtil_Update(0);
    TilemapUtil_SetPos(0, 6, 4);
    TilemapUtil_Update(0);
    // Each update restored the area drawn before it (at first the whole
    // source, as set up); the rest was never touched.
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
        {
            bool now = x >= 6 && x < 10 && y >= 4 && y < 7;
            bool before = x < kSrcW && y < kSrcH;
            u16 want = now ? Src(x - 6, y - 4) : before ? kSaved
                                                        : 0;
            ASSERT_EQ(At(x, y), want) << x << "," << y;
        }

    // Height 0 draws nothing, but the previous area is still restored.
    TilemapUtil_SetRect(0, 0, 0, 4, 0);
    TilemapUtil_Update(0);
    EXPECT_EQ(At(6, 4), kSaved);
    // This cell was 0 before the window covered it. It becomes kSaved because restoring copies
    // from the saved map, not from what the layer held earlier.
    EXPECT_EQ(At(9, 6), kSaved);
    EXPECT_EQ(At(0, 0), kSaved);
}

TEST_F(TilemapRects, WithoutSavedMapTheOldDrawingStays)
{
    TilemapUtil_SetTilemap(0, 0, sSource, kSrcW, kSrcH);
    // The window is 2 x 2 and moves by 5, so the old and the new drawing do not overlap and both
    // can be checked.
    TilemapUtil_SetRect(0, 0, 0, 2, 2);
    TilemapUtil_Update(0);
    TilemapUtil_Move(0, TILEMAP_MOVE_DEST_X, 5);
    TilemapUtil_Update(0);
    EXPECT_EQ(At(0, 0), Src(0, 0));
    EXPECT_EQ(At(1, 1), Src(1, 1));
    EXPECT_EQ(At(5, 0), Src(0, 0));
    EXPECT_EQ(At(6, 1), Src(1, 1));
}

TEST_F(TilemapRects, MoveModesChangeTheWindowAsTheirTableSays)
{
    struct Case
    {
        u8 mode;
        s8 param;
        TilemapUtil_RectData want;
    };
    const TilemapUtil_RectData start = {4, 3, 6, 2, 10, 8};
    // Starting from `start`, modes 0 and 2 keep the far edge on the layer: mode 0 goes from 10 + 6
    // to 12 + 4, both 16. Mode 3 keeps the source's bottom edge at 5 and moves the top. Modes 4
    // and 5 shift the destination. Modes 6 and 255 change nothing.
    const Case cases[] = {
        {0, 2, {4, 3, 4, 2, 12, 8}},
        {1, 2, {6, 3, 8, 2, 10, 8}},
        {2, 1, {4, 3, 6, 1, 10, 9}},
        {3, 1, {4, 2, 6, 3, 10, 8}},
        {3, -1, {4, 4, 6, 1, 10, 8}},
        {4, -3, {4, 3, 6, 2, 7, 8}},
        {5, 4, {4, 3, 6, 2, 10, 12}},
        {6, 4, start},
        {255, 4, start},
    };
    TilemapUtil_SetTilemap(0, 0, sSource, kSrcW, kSrcH);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << (int)c.mode << " param " << (int)c.param);
        // Set anew for every case, since moves add to the current rectangle.
        sTilemapUtil[0].cur = start;
        TilemapUtil_Move(0, c.mode, c.param);
        const TilemapUtil_RectData &r = sTilemapUtil[0].cur;
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
        EXPECT_EQ(r.destX, c.want.destX);
        EXPECT_EQ(r.destY, c.want.destY);
    }
}

TEST_F(TilemapRects, GrowingUpwardDrawsOneMoreSourceRowAbove)
{
    TilemapUtil_SetTilemap(0, 0, sSource, kSrcW, kSrcH);
    TilemapUtil_SetRect(0, 0, 3, 5, 2);
    TilemapUtil_SetPos(0, 1, 1);
    TilemapUtil_Move(0, TILEMAP_MOVE_SRC_Y_GROW, 1);
    TilemapUtil_Update(0);
    // Growing by 1 turns source rows 3 to 4 into rows 2 to 4. The destination stays at (1, 1), so
    // row 3 is drawn one layer row lower than it would have been.
    ExpectLayer(0, 2, 5, 3, 1, 1, 0);
}

TEST_F(TilemapRects, WindowPastTheSourceOrTheLayerIsClipped)
{
    TilemapUtil_SetTilemap(0, 0, sSource, kSrcW, kSrcH);
    // Past the source's right and bottom edges.
    TilemapUtil_SetRect(0, 8, 4, 10, 10);
    TilemapUtil_Update(0);
    // From (8, 4) the 12 x 6 source has 4 columns and 2 rows left of the 10 x 10 asked for.
    ExpectLayer(8, 4, kSrcW - 8, kSrcH - 4, 0, 0, 0);

    // A width wrapped to 65535 by a move, placed near the layer's edge.
    memset(sLayer, 0, sizeof(sLayer));
    TilemapUtil_SetRect(0, 0, 0, 1, 1);
    TilemapUtil_SetPos(0, 28, 30);
    TilemapUtil_Move(0, TILEMAP_MOVE_DEST_X_NARROW, 2);   // width 1 - 2
    EXPECT_EQ(sTilemapUtil[0].cur.width, 65535);
    TilemapUtil_Update(0);
    // The move also took destX from 28 to 30, so two columns fit before the layer ends at 32. The
    // height is still 1.
    ExpectLayer(0, 0, 2, 1, 30, 30, 0);

    // A negative source start shows only the part inside.
    memset(sLayer, 0, sizeof(sLayer));
    TilemapUtil_SetRect(0, (u16)-2, (u16)-1, 4, 3);
    TilemapUtil_SetPos(0, 5, 5);
    TilemapUtil_Update(0);
    // The two columns and one row before the source are skipped, not drawn, and the rest keeps its
    // place: 5 + 2 = 7 and 5 + 1 = 6, with 4 - 2 columns and 3 - 1 rows.
    ExpectLayer(0, 0, 2, 2, 7, 6, 0);
}

TEST_F(TilemapRects, IdsPastTheCountAreIgnored)
{
    // Id 2 equals the count, the smallest id that has to be refused.
    TilemapUtil_SetTilemap(2, 0, sSource, kSrcW, kSrcH);
    TilemapUtil_SetSavedMap(2, sSaved);
    TilemapUtil_SetPos(2, 1, 1);
    TilemapUtil_SetRect(2, 0, 0, 1, 1);
    TilemapUtil_Move(2, 4, 1);
    TilemapUtil_Update(2);
    TilemapUtil_UpdateAll();   // neither record is active yet
    ExpectLayer(0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(sTilemapUtil[0].active);
    EXPECT_FALSE(sTilemapUtil[1].active);
}

TEST_F(TilemapRects, UpdateAllDrawsActiveRecords)
{
    // Record 1 draws on layer 0 here: a record's id is independent of its layer. Record 0 stays
    // inactive and must be skipped.
    TilemapUtil_SetTilemap(1, 0, sSource, kSrcW, kSrcH);
    TilemapUtil_SetRect(1, 0, 0, 2, 1);
    TilemapUtil_UpdateAll();
    ExpectLayer(0, 0, 2, 1, 0, 0, 0);
}

TEST_F(TilemapRects, FailedInitLeavesNoRecords)
{
    // The records from SetUp are released before the heap under them is set up anew.
    TilemapUtil_Free();
    // 64 bytes cannot hold 20 records, so the allocation fails and the count must be 0. Id 0 is
    // then past the count, and the calls below are ignored.
    InitHeap(gHeap, 0x40);
    TilemapUtil_Init(20);
    EXPECT_EQ(sNumTilemapUtilIds, 0);
    TilemapUtil_SetTilemap(0, 0, sSource, kSrcW, kSrcH);
    TilemapUtil_Update(0);
    TilemapUtil_UpdateAll();
    // TearDown calls TilemapUtil_Free once more after this, so freeing has to cope with there
    // being no records.
    ExpectLayer(0, 0, 0, 0, 0, 0, 0);
}

}   // namespace
