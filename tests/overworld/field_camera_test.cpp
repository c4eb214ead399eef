// The camera and the ring of field tile maps: ring addressing, metatiles by
// layer type, the step on a movement's first frame with its slice redraw,
// reversals, wrapping offsets, scroll and sprite offsets, the camera object.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "field/event_objects.h"
#include "field_world.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

using namespace field_world;

// Marks a ring cell that nothing has drawn. It cannot be mistaken for a drawn tile: EntryOf gives
// palettes 0 to 12, so the top nibble of its entries is never 0xE.
constexpr u16 kSentinel = 0xEEEE;

// The entry every tile of metatile m carries in the test world.
u16 EntryOf(u16 m)
{
    // Low metatiles take palettes 0 to 6 and the rest 7 to 12, so an entry read back tells which
    // half it came from. For m = 9 the palette is 9 % 7 = 2 and the entry 0x2009.
    if (m < NUM_METATILES_IN_PRIMARY)
        return (u16)(m | ((m % 7) << 12));
    u16 k = (u16)(m - NUM_METATILES_IN_PRIMARY);
    return (u16)((NUM_TILES_IN_PRIMARY + k) | ((7 + k % 6) << 12));
}

// Runs the camera against three plain arrays in place of the background buffers, so a test can see
// exactly which ring cells a call wrote. Every check of a drawn cell depends on the sentinel fill
// made in SetUp or by the test itself.
class FieldCamera : public testing::Test
{
protected:
    // Each layer holds 64 x 32 tiles as two blocks of 32 x 32, hence 2048 entries and 2047 as the
    // highest ring offset.
    u16 layer1[2048], layer2[2048], layer3[2048];

    // Looping tests call this again for each case, so whatever a camera step changes has to be put
    // back here: position, buffers, tile offsets, progress and pixel totals. The location is
    // written before the map is loaded.
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InitHeap(gHeap, HEAP_SIZE);
        InstallFieldWorld();
        gSaveBlock1Ptr->location = WarpData{kGroup, kMapA, -1, 0, 5, 6};
        gSaveBlock1Ptr->pos = Coords16{5, 6};
        LoadCurrentMapData();
        InitMapLayoutData(&gMapHeader);
        // The numbers cross: buffer 2 is backed by layer1 and buffer 1 by layer2. The per-layer
        // expectations below hold only with this pairing.
        gBGTilemapBuffers2 = layer1;
        gBGTilemapBuffers1 = layer2;
        gBGTilemapBuffers3 = layer3;
        Fill(kSentinel);
        ResetCameraUpdateInfo();
        InstallCameraPanAheadCallback();
        move_tilemap_camera_to_upper_left_corner();
        gTotalCameraPixelOffsetX = 0;
        gTotalCameraPixelOffsetY = 0;
    }
    void TearDown() override
    {
        // The arrays are members of the fixture and die with it, so the global pointers must not
        // outlive the test.
        gBGTilemapBuffers1 = gBGTilemapBuffers2 = gBGTilemapBuffers3 = nullptr;
    }
    void Fill(u16 value)
    {
        for (int i = 0; i < 2048; i++)
            layer1[i] = layer2[i] = layer3[i] = value;
    }
    // The view columns (-8..23) and rows (0..15) whose ring cell changed
    // from the sentinel on layer 2 or 3.
    std::set<int> DrawnColumns(int row)
    {
        // Looks at the top left tile of each metatile, and at layer3 alone. That is enough because
        // layer types 0, 1 and 2 all write layer3, type 0 with the blank entry. The 32 columns are
        // 64 tiles, the full ring width, so no ring cell is visited twice.
        std::set<int> out;
        const FieldCameraOffset *o = GetFieldCameraOffset();
        for (int c = -8; c <= 23; c++)
        {
            // Columns left of the camera give negative tile positions, which RingOffset wraps.
            // With a zero offset, column -8 is tile -16, wraps to 48 and lands in the second block
            // at 1024 + 16 = 1040.
            u16 at = RingOffset(o->xTileOffset + 2 * c, o->yTileOffset + 2 * row);
            if (layer3[at] != kSentinel)
                out.insert(c);
        }
        return out;
    }
    std::set<int> DrawnRows(int column)
    {
        std::set<int> out;
        const FieldCameraOffset *o = GetFieldCameraOffset();
        for (int r = 0; r < 16; r++)
        {
            u16 at = RingOffset(o->xTileOffset + 2 * column, o->yTileOffset + 2 * r);
            if (layer3[at] != kSentinel)
                out.insert(r);
        }
        return out;
    }
    // The metatile a ring cell shows, read back from layers 2 and 3.
    u16 ShownEntry(int column, int row)
    {
        const FieldCameraOffset *o = GetFieldCameraOffset();
        u16 at = RingOffset(o->xTileOffset + 2 * column, o->yTileOffset + 2 * row);
        // Type 0 puts the metatile's first four tiles on layer2 under a blank layer3, while types
        // 1 and 2 put them on layer3. Choosing by the blank entry therefore yields the first tile
        // for all three.
        return layer3[at] == BLANK_LAYER3_ENTRY ? layer2[at] : layer3[at];
    }
    // Sets the speeds directly, without a camera object. CameraUpdate then leaves them alone, so
    // one call here drives any number of frames.
    void Speed(s32 sx, s32 sy)
    {
        gFieldCamera.movementSpeedX = sx;
        gFieldCamera.movementSpeedY = sy;
    }
};

TEST_F(FieldCamera, RingOffsetPlacesColumns32To63InTheSecondBlock)
{
    struct Case
    {
        s32 x, y;
        u16 offset;
    };
    // x wraps at 64 and y at 32, then columns from 32 up add 1024. So (33, 1) is 1024 + 32 + 1 =
    // 1057, and (2, -2) becomes row 30: 30 * 32 + 2 = 962.
    const Case cases[] = {
        {0, 0, 0},
        {31, 0, 31},
        {32, 0, 1024},
        {63, 31, 2047},
        {33, 1, 1057},
        {64, 32, 0},
        {-2, 0, 1054},
        {2, -2, 962},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RingOffset(c.x, c.y), c.offset) << c.x << "," << c.y;
}

TEST_F(FieldCamera, DrawMetatileByLayerType)
{
    // Eight different values, so that a swapped half or a swapped corner shows up. 1 to 4 are the
    // first half, 5 to 8 the second.
    const u16 tiles[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case
    {
        u8 type;
        u16 l3[4], l2[4], l1[4];
    };
    // The type picks the two layers that receive the halves, and the third is overwritten too:
    // type 0 blanks layer3, type 1 zeroes layer1, type 2 zeroes layer2. Stale tiles of an earlier
    // metatile would otherwise show through. Type 3 writes nothing.
    const Case cases[] = {
        {0, {0x3014, 0x3014, 0x3014, 0x3014}, {1, 2, 3, 4}, {5, 6, 7, 8}},
        {1, {1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}},
        {2, {1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}},
        {3, {kSentinel, kSentinel, kSentinel, kSentinel}, {kSentinel, kSentinel, kSentinel, kSentinel}, {kSentinel, kSentinel, kSentinel, kSentinel}},
    };
    const u16 offset = RingOffset(34, 4);
    // A block is 32 tiles wide, so the tile below is 32 entries on. From offset 1024 + 4 * 32 + 2
    // = 1154 the four cells are 1154, 1155, 1186 and 1187.
    const u16 cells[4] = {offset, (u16)(offset + 1), (u16)(offset + 32), (u16)(offset + 33)};
    for (const Case &c : cases)
    {
        Fill(kSentinel);
        DrawMetatile(c.type, tiles, offset);
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(layer3[cells[i]], c.l3[i]) << (int)c.type << " cell " << i;
            EXPECT_EQ(layer2[cells[i]], c.l2[i]) << (int)c.type << " cell " << i;
            EXPECT_EQ(layer1[cells[i]], c.l1[i]) << (int)c.type << " cell " << i;
        }
        EXPECT_EQ(layer3[offset + 2], kSentinel);
    }
}

TEST_F(FieldCamera, WholeViewShowsTheGridAroundTheCamera)
{
    // 32 x 16 metatiles of four tiles fill all 2048 entries, so the loop below checks the complete
    // ring, including the columns that wrap to the left of the camera.
    DrawWholeMapView();
    const s32 x0 = gSaveBlock1Ptr->pos.x, y0 = gSaveBlock1Ptr->pos.y;
    for (int r = 0; r < 16; r++)
        for (int c = -8; c <= 23; c++)
        {
            u8 layerType;
            u16 id = PcFieldViewMetatileIdAt(x0 + c, y0 + r, &layerType);
            ASSERT_EQ(ShownEntry(c, r), EntryOf(id)) << c << "," << r;
        }
}

TEST_F(FieldCamera, AStepRedrawsTheEnteringSliceOnItsFirstFrame)
{
    struct Case
    {
        const char *name;
        s32 sx, sy;
        std::set<int> columns;
        std::set<int> rows;
    };
    const std::set<int> allColumns = [] { std::set<int> s; for (int c = -8; c <= 23; c++) s.insert(c); return s; }();
    // Columns and rows are counted from the position after the step, because the helpers read the
    // tile offset that the step has already moved.
    const Case cases[] = {
        {"east", 1, 0, {22, 23}, {}},
        {"west", -1, 0, {-8}, {}},
        {"south", 0, 1, {}, {14}},
        {"north", 0, -1, {}, {0}},
    };
    for (const Case &c : cases)
    {
        // Brings back the sentinel fill and the zero offsets, so that the slice drawn for the
        // previous direction is not counted again.
        SetUp();
        const Coords16 before = gSaveBlock1Ptr->pos;
        Speed(c.sx, c.sy);
        CameraUpdate();
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, before.x + c.sx) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, before.y + c.sy) << c.name;
        // One metatile is two tiles. A step west from 0 gives -2 & 63 = 62, and a step north -2 &
        // 31 = 30.
        EXPECT_EQ(GetFieldCameraOffset()->xTileOffset, (u8)((2 * c.sx) & 63)) << c.name;
        EXPECT_EQ(GetFieldCameraOffset()->yTileOffset, (u8)((2 * c.sy) & 31)) << c.name;
        std::set<int> columns, rows;
        // A row counts only when all 32 columns are drawn. A step east touches two cells of every
        // row, and asking for full lines keeps those from being reported as rows.
        for (int r = 0; r < 16; r++)
            if (DrawnColumns(r) == allColumns)
                rows.insert(r);
        for (int col = -8; col <= 23; col++)
            if (DrawnRows(col).size() == 16)
                columns.insert(col);
        EXPECT_EQ(columns, c.columns) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
        // The redrawn slice shows the grid at the new position.
        for (int col : c.columns)
        {
            u8 layerType;
            u16 id = PcFieldViewMetatileIdAt(gSaveBlock1Ptr->pos.x + col, gSaveBlock1Ptr->pos.y + 3, &layerType);
            EXPECT_EQ(ShownEntry(col, 3), EntryOf(id)) << c.name;
        }
        // The next 15 frames finish the step without another one.
        Fill(kSentinel);
        // With the first frame this makes 16 frames at one pixel each, which brings the progress
        // back to 0. One more frame would begin another step and move the position again.
        for (int frame = 1; frame < 16; frame++)
            CameraUpdate();
        EXPECT_EQ(gFieldCamera.x, 0);
        EXPECT_EQ(gFieldCamera.y, 0);
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, before.x + c.sx) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, before.y + c.sy) << c.name;
        // Any redrawn column would cross row 5 and any redrawn row would cross column 5, so these
        // two lines are enough to detect a second slice.
        EXPECT_TRUE(DrawnColumns(5).empty() && DrawnRows(5).empty()) << c.name;
        // The offsets wrap while the totals keep their sign and run the other way. A step west
        // ends at -16 & 511 = 496 with a total of +16; a step north ends at 240 in the eight-bit y
        // offset.
        EXPECT_EQ(GetFieldCameraOffset()->xPixelOffset, (u16)((16 * c.sx) & 511)) << c.name;
        EXPECT_EQ(GetFieldCameraOffset()->yPixelOffset, (u8)(16 * c.sy)) << c.name;
        EXPECT_EQ(gTotalCameraPixelOffsetX, -16 * c.sx);
        EXPECT_EQ(gTotalCameraPixelOffsetY, -16 * c.sy);
    }
}

TEST_F(FieldCamera, ReversalInMidStepStepsTowardsTheNewSpeed)
{
    struct Case
    {
        s32 progress, speed, step;
    };
    // A step moves the position on its first frame, so a camera that turns back must return that
    // metatile when its progress reaches 0 again. From -4 at speed 4 it reaches 0 and steps +1;
    // from -4 at speed 2 it is at -2 and the position stays.
    const Case cases[] = {{-4, 4, 1}, {4, -4, -1}, {-4, 2, 0}, {0, 0, 0}, {-15, 1, 0}};
    for (const Case &c : cases)
    {
        for (int axis = 0; axis < 2; axis++)
        {
            SetUp();
            const Coords16 before = gSaveBlock1Ptr->pos;
            (axis == 0 ? gFieldCamera.x : gFieldCamera.y) = c.progress;
            Speed(axis == 0 ? c.speed : 0, axis == 1 ? c.speed : 0);
            CameraUpdate();
            EXPECT_EQ(gSaveBlock1Ptr->pos.x - before.x, axis == 0 ? c.step : 0) << c.progress << " " << axis;
            EXPECT_EQ(gSaveBlock1Ptr->pos.y - before.y, axis == 1 ? c.step : 0) << c.progress << " " << axis;
            EXPECT_EQ(axis == 0 ? gFieldCamera.x : gFieldCamera.y, (c.progress + c.speed) % 16);
        }
    }
}

TEST_F(FieldCamera, FastSpeedAdvancesAtMostOneMetatileAFrame)
{
    Speed(20, 0);
    CameraUpdate();
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, 6);
    // The progress is kept modulo 16: 20 leaves 4. The position still gains one metatile, from 5
    // to 6.
    EXPECT_EQ(gFieldCamera.x, 4);
}

TEST_F(FieldCamera, OffsetsWrap)
{
    FieldCameraOffset o = {511, 255, 62, 30, FALSE};
    coords8_add(&o, 1, 1);
    tilemap_move_something(&o, 2, 2);
    EXPECT_EQ(o.xPixelOffset, 0);
    EXPECT_EQ(o.yPixelOffset, 0);
    EXPECT_EQ(o.xTileOffset, 0);
    EXPECT_EQ(o.yTileOffset, 0);
    // The amounts are unsigned, so moving back is adding a wrapped -1 or -2. Masking the sum
    // brings 0 back to 511, 255, 62 and 30, the values the test began with.
    coords8_add(&o, (u32)-1, (u32)-1);
    tilemap_move_something(&o, (u32)-2, (u32)-2);
    EXPECT_EQ(o.xPixelOffset, 511);
    EXPECT_EQ(o.yPixelOffset, 255);
    EXPECT_EQ(o.xTileOffset, 62);
    EXPECT_EQ(o.yTileOffset, 30);

    // Walking west through the ring's origin wraps the camera's offsets.
    Speed(-1, -1);
    CameraUpdate();
    EXPECT_EQ(GetFieldCameraOffset()->xPixelOffset, 511);
    EXPECT_EQ(GetFieldCameraOffset()->yPixelOffset, 255);
    EXPECT_EQ(GetFieldCameraOffset()->xTileOffset, 62);
    EXPECT_EQ(GetFieldCameraOffset()->yTileOffset, 30);
}

TEST_F(FieldCamera, ScrollIsPanPlusOffsetAndSpritesFollow)
{
    Speed(3, 2);
    CameraUpdate();
    SetCameraPanning(5, -4);
    // The fixture installed the pan-ahead callback, which would replace the pan set by hand.
    // Without a callback, UpdateCameraPanning keeps 5 and -4.
    SetCameraPanningCallback(nullptr);
    UpdateCameraPanning();
    FieldUpdateBgTilemapScroll();
    for (u8 reg : {REG_OFFSET_BG1HOFS, REG_OFFSET_BG2HOFS, REG_OFFSET_BG3HOFS})
        EXPECT_EQ(GetGpuReg(reg), 5 + 3);
    // The vertical pan is stored relative to its neutral 32, so -4 becomes 28. With the camera
    // offset 2 and the fixed 8 the register holds 38.
    for (u8 reg : {REG_OFFSET_BG1VOFS, REG_OFFSET_BG2VOFS, REG_OFFSET_BG3VOFS})
        EXPECT_EQ(GetGpuReg(reg), -4 + 32 + 2 + 8);
    s16 h, v;
    FieldCameraGetPixelOffsetAtGround(&h, &v);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(v, 38);
    // Sprites move against the scroll, so these are the negated ground offsets: -8 for 8 and -38
    // for 38.
    EXPECT_EQ(gSpriteCoordOffsetX, -3 - 5);
    EXPECT_EQ(gSpriteCoordOffsetY, -2 - 28 - 8);

    // The pan-ahead callback puts the neutral pan back each frame.
    InstallCameraPanAheadCallback();
    SetCameraPanning(5, -4);
    UpdateCameraPanning();
    EXPECT_EQ(GetHorizontalCameraPan(), 0);
    EXPECT_EQ(GetVerticalCameraPan(), 32);
    EXPECT_EQ(gSpriteCoordOffsetY, -2 - 32 - 8);
}

TEST_F(FieldCamera, NoObjectRefreshLeavesTheTotalsAndObjects)
{
    // An object far outside the view: only a whole camera step with the
    // object refresh removes it.
    ResetSpriteData();
    ClearAllObjectEvents();
    ObjectEvent &far = gObjectEvents[0];
    far.active = TRUE;
    // One past the last sprite slot, so the object refers to no sprite.
    far.spriteId = MAX_SPRITES;
    far.initialCoords = far.currentCoords = far.previousCoords = Coords16{100, 100};
    Speed(1, 0);
    // Takes the step's first frame, the one that moves the position. The total misses this pixel,
    // which is why it reads -1 and not -2 after the next call.
    CameraUpdateNoObjectRefresh();
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, 6);
    EXPECT_EQ(gTotalCameraPixelOffsetX, 0);
    EXPECT_TRUE(far.active);
    CameraUpdate();
    EXPECT_TRUE(far.active);   // mid-step
    EXPECT_EQ(gTotalCameraPixelOffsetX, -1);
    // These are frames 3 to 17. Frame 16 ends the first metatile and frame 17 begins the next, the
    // first position step that CameraUpdate makes itself.
    for (int i = 0; i < 15; i++)
        CameraUpdate();
    EXPECT_FALSE(far.active);
}

TEST_F(FieldCamera, MoveCameraAndRedrawMapJumpsWholeMetatiles)
{
    MoveCameraAndRedrawMap(2, -1);
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, 7);
    EXPECT_EQ(gSaveBlock1Ptr->pos.y, 5);
    // Sixteen pixels a metatile with the sign turned: 2 gives -32 and -1 gives 16. The pixel
    // offset stays 0, since a jump of whole metatiles leaves the scroll aligned.
    EXPECT_EQ(gTotalCameraPixelOffsetX, -32);
    EXPECT_EQ(gTotalCameraPixelOffsetY, 16);
    EXPECT_EQ(GetFieldCameraOffset()->xPixelOffset, 0);
    u8 layerType;
    u16 id = PcFieldViewMetatileIdAt(7 + 4, 5 + 4, &layerType);
    EXPECT_EQ(ShownEntry(4, 4), EntryOf(id));
}

TEST_F(FieldCamera, SingleCellRedrawsOnlyInsideTheWindow)
{
    const s32 x0 = gSaveBlock1Ptr->pos.x, y0 = gSaveBlock1Ptr->pos.y;
    // The window runs from x0 - 8 to x0 + 23 and from y0 to y0 + 15. Each of these three cells
    // lies one past an edge.
    CurrentMapDrawMetatileAt(x0 - 9, y0 + 3);
    CurrentMapDrawMetatileAt(x0 + 24, y0 + 3);
    CurrentMapDrawMetatileAt(x0, y0 + 16);
    for (int i = 0; i < 2048; i++)
        ASSERT_EQ(layer3[i], kSentinel);
    EXPECT_EQ(MapPosToBgTilemapOffset(GetFieldCameraOffset(), x0 - 9, y0), -1);
    // The far corner that is still inside: tile (-16, 30) wraps to column 48, giving 1024 + 30 *
    // 32 + 16 = 2000.
    EXPECT_EQ(MapPosToBgTilemapOffset(GetFieldCameraOffset(), x0 - 8, y0 + 15), RingOffset(-16, 30));
    CurrentMapDrawMetatileAt(x0 - 8, y0 + 15);
    EXPECT_NE(layer3[RingOffset(-16, 30)], kSentinel);

    // Door tiles are laid out as for layer type 1: the first four on layer3, the last four on
    // layer2, and layer1 cleared.
    const u16 door[8] = {9, 9, 9, 9, 10, 10, 10, 10};
    DrawDoorMetatileAt(x0 + 2, y0 + 2, door);
    EXPECT_EQ(layer3[RingOffset(4, 4)], 9);
    EXPECT_EQ(layer2[RingOffset(4, 4)], 10);
    EXPECT_EQ(layer1[RingOffset(4, 4)], 0);
}

TEST_F(FieldCamera, CameraObjectInSlotZeroIsFollowedAndDestroyed)
{
    ResetSpriteData();
    SpriteTemplate dummy = gDummySpriteTemplate;
    u8 followed = CreateSprite(&dummy, 40, 40, 0);
    ASSERT_EQ(followed, 0);
    InitCameraUpdateCallback(followed);
    // Slot 0 is a valid sprite to follow, and the camera object takes the next free slot.
    ASSERT_EQ(gFieldCamera.spriteId, 1u);
    Sprite &camera = gSprites[1];
    camera.callback(&camera);   // snaps onto the followed sprite
    gSprites[0].x = 41;
    gSprites[0].y = 39;
    // The second call measures how far the followed sprite moved since the first: 41 - 40 = 1 and
    // 39 - 40 = -1. CameraUpdate then takes these as its speeds, so the callback has to run before
    // it.
    camera.callback(&camera);
    CameraUpdate();
    EXPECT_EQ(gFieldCamera.movementSpeedX, 1);
    EXPECT_EQ(gFieldCamera.movementSpeedY, -1);
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, 6);
    EXPECT_EQ(gSaveBlock1Ptr->pos.y, 5);

    // A new camera object replaces the old one; with the pool full there is
    // none and the speeds stay.
    DestroySprite(&gSprites[0]);
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (!gSprites[i].inUse)
            CreateSprite(&dummy, 0, 0, 0);
    // Forgets the camera object without destroying it. Its sprite keeps slot 1 occupied, so the
    // pool stays full and the next request finds no slot.
    gFieldCamera.spriteId = CAMERA_SPRITE_NONE;
    InitCameraUpdateCallback(5);
    EXPECT_EQ(gFieldCamera.spriteId, (u32)CAMERA_SPRITE_NONE);
    gFieldCamera.movementSpeedX = 0;
    CameraUpdate();   // no camera object: the speeds stay
    EXPECT_EQ(gFieldCamera.movementSpeedY, -1);
}

}   // namespace
