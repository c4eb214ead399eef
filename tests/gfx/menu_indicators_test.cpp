// Scroll arrows and list cursors: arrow visibility against the thresholds,
// the outline's pieces and placement, the red arrow's bob, what removal
// frees, and constructors on a full task list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "game_reset.h"
#include "heap_support.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "menu_indicator_support.h"
#include "sprite_support.h"
#include "system/heap.h"
#include "system/trig.h"

using orvane_test::LargestFreeBlock;

namespace {

// The second arrow pair uses kTileTag + 2, which keeps its tiles apart from those of the first
// pair.
constexpr u16 kTileTag = 0x2100;
constexpr u16 kPalTag = 0x2101;

// Fills one full turn of 256 steps plus a quarter turn, with 256 standing for 1.0, so entry 64 is
// 256. The extra 64 entries keep a cosine lookup at index + 64 inside the table for angles up to
// 255.
void FillSine()
{
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}


// Starts each test with fresh pools, sprites and indicator data, so that the heap, tag and sprite
// checks see only what the test itself created.
class MenuIndicators : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetGamePools();
        FillSine();
        orvane_test::InstallMenuIndicatorData();
        orvane_test::ResetSpritesForTest();
    }
    // The sine table is global and would otherwise keep its values for tests outside this fixture.
    void TearDown() override { memset(gSineTable, 0, sizeof(gSineTable)); }
};

// --- Arrow pairs in a running scene ---

// Offsets shown frame by frame; thresholds 0 and 5, and a second pair whose
// thresholds are both 3.
const u16 kSchedule[] = {0, 2, 5, 5, 4, 0, 3};
// One frame per scheduled offset, so frame f of the scene is checked against kSchedule[f].
constexpr int kFrames = sizeof(kSchedule) / sizeof(kSchedule[0]);
u16 sOffset;
// Equal to both thresholds of the second pair, so neither of its arrows may show in any frame.
u16 sEqualOffset = 3;
u8 sPair;
u8 sEqualPair;
// What one frame showed. The flags are true for a visible arrow, the reverse of the sprite's
// invisible field; bounce is the vertical offset of the first pair's top arrow.
struct Seen
{
    bool top, bottom, equalTop, equalBottom;
    s16 bounce;
};
std::vector<Seen> sSeen;

u8 TopOf(u8 taskId)
{
    // The pair's record lives in the task's data array. Copying it out avoids reading that array
    // through a pointer of another type.
    ScrollIndicatorPair pair;
    memcpy(&pair, gTasks[taskId].data, sizeof(pair));
    return pair.topSpriteId;
}

u8 BottomOf(u8 taskId)
{
    ScrollIndicatorPair pair;
    memcpy(&pair, gTasks[taskId].data, sizeof(pair));
    return pair.bottomSpriteId;
}

// Logs the arrows first and changes the offset afterwards, so each entry belongs to the offset
// that was set for its frame. After the push, the size of sSeen is the index of the next frame,
// and the last frame sets nothing.
void Task_Record(u8)
{
    sSeen.push_back({!gSprites[TopOf(sPair)].invisible, !gSprites[BottomOf(sPair)].invisible,
                     !gSprites[TopOf(sEqualPair)].invisible, !gSprites[BottomOf(sEqualPair)].invisible,
                     gSprites[TopOf(sPair)].y2});
    size_t next = sSeen.size();
    if (next < (size_t)kFrames)
        sOffset = kSchedule[next];
}

void SetUpPairs()
{
    orvane_test::InstallMenuIndicatorData();
    sOffset = kSchedule[0];
    // The up arrow stands at (100, 10) and hides at offset 0; the down arrow stands at (100, 150)
    // and hides at offset 5.
    ScrollArrowsTemplate t = {SCROLL_ARROW_UP, 100, 10, SCROLL_ARROW_DOWN, 100, 150, 0, 5, kTileTag, kPalTag, 0};
    sPair = AddScrollIndicatorArrowPair(&t, &sOffset);
    // With no palette tag the pair uses a numbered sprite palette, here 0, in place of one found
    // by tag.
    sEqualPair = AddScrollIndicatorArrowPairParameterized(SCROLL_ARROW_LEFT, 60, 20, 200, 3, kTileTag + 2,
                                                          SPRITE_TAG_NONE, &sEqualOffset);
    // The parameterized call takes only the lower threshold (3), so the upper one is changed by
    // copying the record out, editing it and writing it back.
    ScrollIndicatorPair pair;
    memcpy(&pair, gTasks[sEqualPair].data, sizeof(pair));
    pair.fullyUpThreshold = 3;   // both thresholds 3
    memcpy(gTasks[sEqualPair].data, &pair, sizeof(pair));
    CreateTask(Task_Record, 1);
}

TEST_F(MenuIndicators, ArrowsHideAtTheirThresholds)
{
    sSeen.clear();
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunSpriteScene(SetUpPairs, kFrames);
    ASSERT_EQ((int)sSeen.size(), kFrames);
    for (int f = 0; f < kFrames; f++)
    {
        SCOPED_TRACE(f);
        // The schedule leaves both ends again (5 to 4, 0 to 3), so an arrow must come back after
        // it was hidden.
        EXPECT_EQ(sSeen[f].top, kSchedule[f] != 0);
        EXPECT_EQ(sSeen[f].bottom, kSchedule[f] != 5);
        EXPECT_FALSE(sSeen[f].equalTop);
        EXPECT_FALSE(sSeen[f].equalBottom);
    }
    // The up arrow bounces up and down: sine(16 x frame) x 8 / 256, from its
    // second frame (the first starts its animation).
    EXPECT_EQ(sSeen[2].bounce, 0);
    // Entry 16 is 98, and 98 x 8 / 256 is 3 after rounding down, so the arrow is 3 pixels off its
    // place.
    EXPECT_EQ(sSeen[3].bounce, gSineTable[16] * 8 / 256);
    // Placement: the parameterized left arrow at (first, common).
    EXPECT_EQ(gSprites[TopOf(sEqualPair)].x, 20);
    EXPECT_EQ(gSprites[TopOf(sEqualPair)].y, 60);
    EXPECT_EQ(gSprites[BottomOf(sEqualPair)].x, 200);
    EXPECT_EQ(gSprites[TopOf(sEqualPair)].data[2], 0);   // sideways bounce
    // The slot palette 0 holds the red colours, the arrows of the second pair use it.
    EXPECT_EQ(gSprites[TopOf(sEqualPair)].oam.paletteNum, 0);
    // Sprite palettes follow the background ones, so this is colour 1 of sprite palette 0.
    EXPECT_EQ(shown.back().Color(OBJ_PLTT_OFFSET + 1), orvane_test::kRedArrowColour);
}

// --- Cursors ---

SubspriteTable OutlineTable(u8 taskId)
{
    // The record holds a reference to the table, which PcPtrAt turns back into a pointer. Call
    // this only while the cursor exists, because the table belongs to it.
    RedOutlineCursor record;
    memcpy(&record, gTasks[taskId].data, sizeof(record));
    return *(const SubspriteTable *)PcPtrAt(record.subspritesPtr);
}

u8 OutlineSprite(u8 taskId)
{
    RedOutlineCursor record;
    memcpy(&record, gTasks[taskId].data, sizeof(record));
    return record.spriteId;
}

// There are four corners, plus two pieces for each 8-pixel step between them across and down. 48 x
// 24 has 4 steps across and 1 down: 4 + 8 + 2 = 14. A width of 17 already needs one more step than
// 16, giving 6.
TEST_F(MenuIndicators, OutlinePiecesFollowTheRowSize)
{
    struct Case
    {
        u16 width, height;
        u8 pieces;
    } cases[] = {{16, 16, 4}, {32, 16, 8}, {16, 32, 8}, {17, 16, 6}, {48, 24, 14}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        CursorStruct cursor = {8, 40, c.width, c.height, kTileTag, kPalTag, 0};
        u8 taskId = ListMenuAddCursorObjectInternal(&cursor, CURSOR_KIND_RED_OUTLINE);
        ASSERT_NE(taskId, TASK_NONE);
        SubspriteTable table = OutlineTable(taskId);
        EXPECT_EQ(table.subspriteCount, c.pieces);
        // Removed in every pass, so the next size can load under the same tags.
        ListMenuRemoveCursorObject(taskId, CURSOR_KIND_RED_OUTLINE);
    }
}

// The sprite is placed 120 pixels right of and below the row, and its pieces start at -120, so the
// corner lands on (8, 40). Piece offsets are s8, which from -120 leaves room for a span of 247
// pixels.
TEST_F(MenuIndicators, TheOutlineSitsAroundItsRow)
{
    CursorStruct cursor = {8, 40, 48, 24, kTileTag, kPalTag, 0};
    u8 taskId = ListMenuAddRedOutlineCursorObject(&cursor);
    // A reference and not a copy, so the checks after the update see the moved sprite.
    const Sprite &sprite = gSprites[OutlineSprite(taskId)];
    EXPECT_EQ(sprite.x, 128);
    EXPECT_EQ(sprite.y, 160);
    EXPECT_EQ(sprite.subspriteMode, SUBSPRITES_ON);
    SubspriteTable table = OutlineTable(taskId);
    ASSERT_EQ(table.subspriteCount, 14);
    struct Piece
    {
        s8 x, y;
        // Tiles 0, 1, 6 and 7 are the corners, 2 and 5 the top and bottom edges, 3 and 4 the left
        // and right ones. The list has the corners first, then a top and bottom piece for each
        // column, then a left and right piece for each row.
        u16 tile;
    } expected[] = {{-120, -120, 0}, {-80, -120, 1}, {-120, -104, 6}, {-80, -104, 7}, {-112, -120, 2}, {-112, -104, 5}, {-104, -120, 2}, {-104, -104, 5}, {-96, -120, 2}, {-96, -104, 5}, {-88, -120, 2}, {-88, -104, 5}, {-120, -112, 3}, {-80, -112, 4}};
    for (int i = 0; i < 14; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.subsprites[i].x, expected[i].x);
        EXPECT_EQ(table.subsprites[i].y, expected[i].y);
        EXPECT_EQ(table.subsprites[i].tileOffset, expected[i].tile);
        EXPECT_EQ(table.subsprites[i].size, 0);
    }
    // The top-right corner lands at x 8 + 48 - 8.
    EXPECT_EQ(sprite.x + table.subsprites[1].x, 48);
    // The new position is the row's corner, so (0, 0) plus the 120-pixel shift gives (120, 120).
    ListMenuUpdateCursorObject(taskId, 0, 0, CURSOR_KIND_RED_OUTLINE);
    EXPECT_EQ(sprite.x, 120);
    EXPECT_EQ(sprite.y, 120);
}

// Uses the same row as the test above, so the pixels drawn can be compared with the piece
// positions checked there.
void SetUpOutline()
{
    orvane_test::InstallMenuIndicatorData();
    CursorStruct cursor = {8, 40, 48, 24, kTileTag, kPalTag, 0};
    ListMenuAddRedOutlineCursorObject(&cursor);
}

TEST_F(MenuIndicators, TheOutlineIsDrawnAroundItsRow)
{
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunSpriteScene(SetUpOutline, 3);
    ASSERT_EQ(shown.size(), 3u);
    const orvane_test::SceneFrame &frame = shown.back();
    u32 red = PcColorToPixel(orvane_test::kRedArrowColour);
    // The corners at (8, 40), (48, 40), (8, 56) and (48, 56), 8 x 8 each;
    // the edges between; nothing inside the row.
    for (auto [x, y] : {std::pair{8, 40}, {55, 40}, {8, 63}, {55, 63}, {30, 40}, {8, 50}, {55, 50}, {30, 63}})
        EXPECT_EQ(frame.Pixel(x, y), red) << x << "," << y;
    // One point inside the row and three lying one pixel beyond the left, right and bottom edges.
    // The outline covers x 8 to 55 and y 40 to 63.
    for (auto [x, y] : {std::pair{30, 52}, {7, 40}, {56, 40}, {30, 64}})
        EXPECT_NE(frame.Pixel(x, y), red) << x << "," << y;
}

u8 sArrowCursor;
std::vector<s16> sBob;

// Logs x2, the sideways offset, once per frame.
void Task_RecordBob(u8)
{
    RedArrowCursor record;
    memcpy(&record, gTasks[sArrowCursor].data, sizeof(record));
    sBob.push_back(gSprites[record.spriteId].x2);
}

void SetUpArrowCursor()
{
    orvane_test::InstallMenuIndicatorData();
    // An arrow has no row size, so width and height are 0. Without a palette tag it takes its
    // colours from sprite palette 4.
    CursorStruct cursor = {30, 50, 0, 0, kTileTag, SPRITE_TAG_NONE, 4};
    sArrowCursor = ListMenuAddCursorObjectInternal(&cursor, CURSOR_KIND_RED_ARROW);
    CreateTask(Task_RecordBob, 1);
}

TEST_F(MenuIndicators, TheRedArrowBobsEvery32Frames)
{
    sBob.clear();
    // 100 frames cover three full periods of 32.
    orvane_test::RunSpriteScene(SetUpArrowCursor, 100);
    ASSERT_EQ(sBob.size(), 100u);
    EXPECT_EQ(sBob[0], 8);   // the starting offset, before its first frame
    // The callback of frame n - 1 set x2 = sine(8 (n - 1)) / 64.
    for (int n = 1; n < 100; n++)
        EXPECT_EQ(sBob[n], gSineTable[(8 * (n - 1)) & 0xFF] / 64) << n;
    // The angle grows by 8 a frame, so after 32 frames it is 256, which wraps to 0. After 8 frames
    // it is 64, the top of the curve: 256 / 64 = 4 pixels.
    EXPECT_EQ(sBob[1 + 32], 0);
    EXPECT_EQ(sBob[1 + 64], 0);
    EXPECT_EQ(sBob[1 + 8], 4);
}

TEST_F(MenuIndicators, RemovalFreesTagsAndBlockButNotASlotPalette)
{
    // The largest free block is compared before and after, so a buffer that removal leaves behind
    // shows as a smaller block.
    u32 heap = LargestFreeBlock();
    CursorStruct outline = {0, 0, 32, 32, kTileTag, SPRITE_TAG_NONE, 3};
    u8 taskId = ListMenuAddRedOutlineCursorObject(&outline);
    EXPECT_LT(LargestFreeBlock(), heap);
    EXPECT_NE(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
    // The 16 background palettes come first, so sprite palette 3 starts at entry 304 and its
    // colour 1 is entry 305.
    EXPECT_EQ(gPlttBufferUnfaded[(16 + 3) * 16 + 1], orvane_test::kRedArrowColour);
    EXPECT_EQ(gSprites[OutlineSprite(taskId)].oam.paletteNum, 3);
    ListMenuRemoveRedOutlineCursorObject(taskId);
    EXPECT_EQ(LargestFreeBlock(), heap);
    EXPECT_EQ(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
    // A palette loaded by slot has no tag to free it by, so its colours stay after the cursor is
    // gone.
    EXPECT_EQ(gPlttBufferUnfaded[(16 + 3) * 16 + 1], orvane_test::kRedArrowColour);
    EXPECT_FALSE(gTasks[taskId].isActive);

    CursorStruct arrow = {0, 0, 0, 0, kTileTag, kPalTag, 0};
    taskId = ListMenuAddRedArrowCursorObject(&arrow);
    u8 spriteId;
    // Reads just one byte, which relies on the sprite id being the first field of the arrow's
    // record.
    memcpy(&spriteId, gTasks[taskId].data, 1);
    EXPECT_NE(IndexOfSpritePaletteTag(kPalTag), 0xFF);
    ListMenuRemoveCursorObject(taskId, CURSOR_KIND_RED_ARROW);
    EXPECT_EQ(IndexOfSpritePaletteTag(kPalTag), 0xFF);
    EXPECT_EQ(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
    EXPECT_FALSE(gSprites[spriteId].inUse);

    static u16 offset;
    ScrollArrowsTemplate t = {SCROLL_ARROW_LEFT, 0, 0, SCROLL_ARROW_RIGHT, 9, 9, 0, 1, kTileTag, kPalTag, 0};
    taskId = AddScrollIndicatorArrowPair(&t, &offset);
    // The ids are read before removal, while the task's record still holds them.
    u8 top = TopOf(taskId), bottom = BottomOf(taskId);
    // Removing as another kind does nothing.
    ListMenuRemoveRedArrowCursorObject(taskId);
    // The kind is checked against the task, so a wrong remove call must leave the pair running.
    EXPECT_TRUE(gTasks[taskId].isActive);
    RemoveScrollIndicatorArrowPair(taskId);
    EXPECT_FALSE(gSprites[top].inUse);
    EXPECT_FALSE(gSprites[bottom].inUse);
    EXPECT_EQ(IndexOfSpritePaletteTag(kPalTag), 0xFF);
    EXPECT_EQ(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
}

// Each constructor must get its task before it loads anything. Otherwise tiles, palettes, sprites
// or heap blocks would stay behind with no task id to remove them by.
TEST_F(MenuIndicators, AFullTaskListLoadsNothing)
{
    for (int i = 0; i < NUM_TASKS; i++)
        ASSERT_NE(CreateTask(TaskDummy, 0), TASK_NONE);
    // Measured once the list is full, so only the constructors can change it.
    u32 heap = LargestFreeBlock();
    static u16 offset;
    ScrollArrowsTemplate t = {SCROLL_ARROW_UP, 0, 0, SCROLL_ARROW_DOWN, 9, 9, 0, 1, kTileTag, SPRITE_TAG_NONE, 2};
    CursorStruct cursor = {0, 0, 32, 32, kTileTag, SPRITE_TAG_NONE, 2};
    EXPECT_EQ(AddScrollIndicatorArrowPair(&t, &offset), TASK_NONE);
    EXPECT_EQ(AddScrollIndicatorArrowPairParameterized(2, 0, 0, 0, 1, kTileTag, kPalTag, &offset), TASK_NONE);
    EXPECT_EQ(ListMenuAddCursorObjectInternal(&cursor, CURSOR_KIND_RED_OUTLINE), TASK_NONE);
    EXPECT_EQ(ListMenuAddCursorObjectInternal(&cursor, CURSOR_KIND_RED_ARROW), TASK_NONE);
    EXPECT_EQ(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(kPalTag), 0xFF);
    // Colour 1 of sprite palette 2 is still 0, so the slot palette was not loaded either.
    EXPECT_EQ(gPlttBufferUnfaded[(16 + 2) * 16 + 1], 0);
    EXPECT_EQ(LargestFreeBlock(), heap);
    for (int i = 0; i < MAX_SPRITES; i++)
        ASSERT_FALSE(gSprites[i].inUse);
}

}   // namespace
