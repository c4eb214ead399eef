// Window frames: the entries the frames write around windows, the clears,
// the borders of any window, wrapping at the map edge, and the loaders of
// the frame graphics with their palettes and the player's frame style.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_support.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/save_blocks.h"
#include "window_support.h"

namespace {

using orvane_test::QueuedRequests;

// A tilemap cell and the entry it should hold.
struct Cell
{
    int x, y;
    u16 entry;
};

// The order must match kWindows: each name is used as the window id, which is an index into that
// table.
enum
{
    WIN_STD,      // 3 x 2 at (1, 1)
    WIN_DIALOG,   // 3 x 4 at (4, 10)
    WIN_EDGE,     // 2 x 2 at (0, 0)
    WIN_BORDER,   // 5 x 3 at (10, 20)
    WIN_QUEST,    // 2 x 1 at (20, 2): the quest log's second window
};

// Screen size 0 is a 32 x 32 map, the size that the fill loops and At() count on.
const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Each row holds layer, left, top, width, height, palette and base block. The base blocks leave
// room for width * height tiles, so no two windows share any: WIN_DIALOG takes 10 to 21 (3 * 4
// tiles) and WIN_EDGE starts at 30.
const WindowTemplate kWindows[] = {
    {0, 1, 1, 3, 2, 15, 1},
    {0, 4, 10, 3, 4, 15, 10},
    {0, 0, 0, 2, 2, 15, 30},
    {0, 10, 20, 5, 3, 15, 40},
    {0, 20, 2, 2, 1, 13, 60},
    DUMMY_WIN_TEMPLATE,
};

// Nothing is masked, so a flip flag can be added to the tile number: E(512 + V, 15) is 0xA00 |
// 0xF000 = 0xFA00.
constexpr u16 E(u16 tile, u16 palette)
{
    return (u16)(tile | (palette << 12));
}

// Adding it acts like setting bit 11, since tile numbers stay below 1024 and leave that bit clear.
constexpr u16 V = 0x800;   // vertical flip
// No test expects this value from a draw or a clear, so a cell that holds it was not written since
// the last fill.
constexpr u16 UNTOUCHED = 0x0777;

class Frames : public testing::Test
{
protected:
    // The map pointer is fetched after the windows are set up, because the layer's buffer is
    // allocated with them. The request queue is emptied last, so a test counts its own requests
    // and none from the setup.
    void SetUp() override
    {
        orvane_test::ResetDisplayEngine();
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, 0));
        u16 *map = Map();
        ASSERT_NE(map, nullptr);
        for (int i = 0; i < 32 * 32; i++)
            map[i] = UNTOUCHED;
        SetFontsPointer(gFontInfos);
        orvane_test::InstallFrameAndMenuData();
        gSaveBlock2Ptr = &gSaveBlock2;
        // Style 0 and quest log state 0 are the neutral start; tests that need a style or playback
        // set it themselves.
        gSaveBlock2Ptr->optionsWindowFrameType = 0;
        gQuestLogState = 0;
        memset(sWindowIds, 0, sizeof(sWindowIds));
        gTextFlags = TextFlags{};
        // The sign flag is global and changes how DrawDialogueFrame lays out its rows, so it is
        // reset here and again in TearDown.
        MsgSetNotSignpost();
        // With every colour at 0, a nonzero colour after a load shows that the loader wrote it.
        memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
        ClearDma3Requests();
    }
    // Queued requests are dropped before the window buffers are freed, so none is left naming a
    // freed buffer as its source.
    void TearDown() override
    {
        MsgSetNotSignpost();
        gQuestLogState = 0;
        ClearDma3Requests();
        FreeAllWindowBuffers();
        ResetBgs();
    }
    // Looked up on each call, since the buffer lives and dies with the windows; it is null after
    // FreeAllWindowBuffers.
    static u16 *Map() { return (u16 *)GetBgTilemapBuffer(0); }
    // Coordinates wrap at 32 as the map does, so column -1 reads column 31.
    static u16 At(int x, int y) { return Map()[(y & 31) * 32 + (x & 31)]; }

    // Every cell of rows y0..y1 and columns x0..x1 not in `expected` keeps
    // its fill.
    static void ExpectCells(const std::vector<Cell> &expected, int x0, int y0, int x1, int y1)
    {
        // Expected cells outside the given range are not looked at, so the range has to cover
        // them. An empty list demands that the whole range is untouched.
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
            {
                u16 want = UNTOUCHED;
                // The search does not stop at a match: if a position is listed twice, the later
                // entry counts.
                for (const Cell &c : expected)
                    if (c.x == x && c.y == y)
                        want = c.entry;
                EXPECT_EQ(At(x, y), want) << "at " << x << ", " << y;
            }
    }
};

TEST_F(Frames, TheStandardFrameSurroundsTheWindowWithTheNineTiles)
{
    // FALSE changes the buffers without queueing a copy to video memory; the TRUE call below
    // queues it.
    DrawStdWindowFrame(WIN_STD, FALSE);
    // The frame is one cell wider than the window on each side: 3 x 2 at (1, 1) gives columns 0 to
    // 4 and rows 0 to 3. Tile 536, the centre of the nine, is missing because the window's own
    // cells lie there.
    std::vector<Cell> cells = {{0, 0, E(532, 14)}, {1, 0, E(533, 14)}, {2, 0, E(533, 14)}, {3, 0, E(533, 14)}, {4, 0, E(534, 14)}, {0, 1, E(535, 14)}, {4, 1, E(537, 14)}, {0, 2, E(535, 14)}, {4, 2, E(537, 14)}, {0, 3, E(538, 14)}, {1, 3, E(539, 14)}, {2, 3, E(539, 14)}, {3, 3, E(539, 14)}, {4, 3, E(540, 14)}};
    // The window's own cells come from its tilemap: base block 1 on, palette 15.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            cells.push_back({1 + x, 1 + y, E((u16)(1 + y * 3 + x), 15)});
    // The range goes two columns and two rows past the frame, so a write beyond its right or
    // bottom edge is caught.
    ExpectCells(cells, 0, 0, 6, 5);
    EXPECT_EQ(orvane_test::WindowPixel(WIN_STD, 0, 0), 1);
    EXPECT_EQ(QueuedRequests(), 0);
    DrawStdWindowFrame(WIN_STD, TRUE);
    EXPECT_EQ(QueuedRequests(), 2);   // the window's tiles and the layer's map
}

// The message-box frame rows (left two, right two) for a window at column 4
// of width 3, rows 10-13.
std::vector<Cell> DialogueCells(bool signpost)
{
    // Two frame columns stand on each side: 2 and 3 left of column 4, then 7 and 8, since 4 + 3 =
    // 7 is the first column after the window.
    const int L2 = 2, L1 = 3, R1 = 7, R2 = 8, top = 10;
    std::vector<Cell> cells;
    // Takes one row's four side tiles from left to right; the cells between them are added by the
    // last loop.
    auto sides = [&](int y, u16 a, u16 b, u16 c, u16 d) {
        cells.push_back({L2, y, E(a, 15)});
        cells.push_back({L1, y, E(b, 15)});
        cells.push_back({R1, y, E(c, 15)});
        cells.push_back({R2, y, E(d, 15)});
    };
    sides(top - 1, 512, 513, 515, 516);
    sides(top, 517, 518, 520, 521);
    sides(top + 1, 522, 523, 524, 525);
    // The two rows above the bottom border trade places for a sign. Normally the flipped 522 row
    // is at 12 and the flipped 517 row at 13; for a sign they are at 13 and 12.
    int inner = signpost ? top + 3 : top + 2, outer = signpost ? top + 2 : top + 3;
    sides(inner, 522 + V, 523 + V, 524 + V, 525 + V);
    sides(outer, 517 + V, 518 + V, 520 + V, 521 + V);
    sides(top + 4, 512 + V, 513 + V, 515 + V, 516 + V);
    // The window's columns get the border tile 514 above and its flipped form below. Between them
    // are the window's own tiles, counted row by row from base block 10: cell (5, 11) holds 10 + 1
    // * 3 + 1 = 14.
    for (int x = 4; x < 7; x++)
    {
        cells.push_back({x, top - 1, E(514, 15)});
        cells.push_back({x, top + 4, E(514 + V, 15)});
        for (int y = 0; y < 4; y++)
            cells.push_back({x, top + y, E((u16)(10 + y * 3 + (x - 4)), 15)});
    }
    return cells;
}

TEST_F(Frames, TheDialogueFrameSwapsItsLowerRowsForASignOutsideQuestLogPlayback)
{
    // The swap needs the sign flag and a state other than QL_STATE_PLAYBACK;
    // QL_STATE_PLAYBACK_LAST does not suppress it.
    struct Case
    {
        bool signpost;
        u8 questLogState;
        bool swapped;
    } cases[] = {
        {false, 0, false},
        {true, 0, true},
        {true, QL_STATE_PLAYBACK, false},
        {false, QL_STATE_PLAYBACK, false},
        {true, QL_STATE_PLAYBACK_LAST, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "signpost " << c.signpost << ", quest log " << (int)c.questLogState);
        // Refilled for every case, so that cells left by the previous frame cannot satisfy this
        // one.
        for (int i = 0; i < 32 * 32; i++)
            Map()[i] = UNTOUCHED;
        if (c.signpost)
            MsgSetSignpost();
        else
            MsgSetNotSignpost();
        gQuestLogState = c.questLogState;
        DrawDialogueFrame(WIN_DIALOG, FALSE);
        ExpectCells(DialogueCells(c.swapped), 0, 8, 10, 15);
    }
}

TEST_F(Frames, TheClearsCoverTheFrameAndNothingBeyond)
{
    // The frame's area takes tile 0 with palette 14; the window's own cells
    // are then cleared with its palette.
    std::vector<Cell> stdCleared;
    // The area is the 5 x 4 frame. Palette 15 is expected on the window's 3 x 2 cells and palette
    // 14 on the ring around them.
    for (int y = 0; y <= 3; y++)
        for (int x = 0; x <= 4; x++)
            stdCleared.push_back({x, y, E(0, x >= 1 && x <= 3 && y >= 1 && y <= 2 ? 15 : 14)});
    DrawStdWindowFrame(WIN_STD, FALSE);
    ClearStdWindowAndFrame(WIN_STD, FALSE);
    // The quest log's second window is put back only during its playback.
    sWindowIds[1] = WIN_QUEST;
    // The 2 x 1 window at (20, 2) shows its base block 60 and the tile after it, in its own
    // palette 13.
    const std::vector<Cell> questPut = {{20, 2, E(60, 13)}, {21, 2, E(61, 13)}};
    ExpectCells(stdCleared, 0, 0, 6, 5);
    // Outside playback the quest log window's cells keep the fill.
    ExpectCells({}, 19, 1, 22, 3);

    std::vector<Cell> dialogCleared;
    // This frame is two columns wide at the sides and one row high above and below, so a 3 x 4
    // window clears 7 x 6 cells.
    for (int y = 9; y <= 14; y++)
        for (int x = 2; x <= 8; x++)
            dialogCleared.push_back({x, y, E(0, x >= 4 && x <= 6 && y >= 10 && y <= 13 ? 15 : 14)});
    DrawDialogueFrame(WIN_DIALOG, FALSE);
    ClearDialogWindowAndFrame(WIN_DIALOG, FALSE);
    ExpectCells(dialogCleared, 0, 8, 10, 15);
    ExpectCells({}, 19, 1, 22, 3);
    // During playback the quest log's window is put back after the dialogue's clear.
    gQuestLogState = QL_STATE_PLAYBACK;
    // The standard clear leaves the quest log window alone even during playback; the dialogue
    // clear below is what puts it back.
    ClearStdWindowAndFrame(WIN_STD, FALSE);
    ExpectCells({}, 19, 1, 22, 3);
    ClearDialogWindowAndFrame(WIN_DIALOG, FALSE);
    ExpectCells(questPut, 19, 1, 22, 3);
}

TEST_F(Frames, CustomTileFramesWriteTheCallersTilesAndPalette)
{
    DrawStdFrameWithCustomTileAndPalette(WIN_STD, FALSE, 100, 3);
    // Tiles count up from the caller's base 100 in the order of the standard frame. The centre,
    // 104, is again not used.
    std::vector<Cell> stdCells = {{0, 0, E(100, 3)}, {1, 0, E(101, 3)}, {2, 0, E(101, 3)}, {3, 0, E(101, 3)}, {4, 0, E(102, 3)}, {0, 1, E(103, 3)}, {4, 1, E(105, 3)}, {0, 2, E(103, 3)}, {4, 2, E(105, 3)}, {0, 3, E(106, 3)}, {1, 3, E(107, 3)}, {2, 3, E(107, 3)}, {3, 3, E(107, 3)}, {4, 3, E(108, 3)}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            stdCells.push_back({1 + x, 1 + y, E((u16)(1 + y * 3 + x), 15)});
    ExpectCells(stdCells, 0, 0, 6, 5);

    DrawDialogFrameWithCustomTileAndPalette(WIN_DIALOG, FALSE, 200, 5);
    const int L2 = 2, L1 = 3, R1 = 7, R2 = 8;
    // Columns are outer left, inner left, middle, inner right, outer right. A 0 in the middle
    // marks the window's own cells, which the loop does not compare. The offsets match the
    // dialogue frame's: 205 is 200 + 5 as 517 is 512 + 5. The lower three rows mirror the upper
    // three, flipped.
    const u16 rows[6][5] = {
        {200, 201, 202, 203, 204},
        {205, 206, 0, 208, 209},
        {210, 211, 0, 212, 213},
        {210 + V, 211 + V, 0, 212 + V, 213 + V},
        {205 + V, 206 + V, 0, 208 + V, 209 + V},
        {200 + V, 201 + V, 202 + V, 203 + V, 204 + V},
    };
    for (int r = 0; r < 6; r++)
    {
        int y = 9 + r;
        EXPECT_EQ(At(L2, y), E(rows[r][0], 5)) << "row " << r;
        EXPECT_EQ(At(L1, y), E(rows[r][1], 5)) << "row " << r;
        EXPECT_EQ(At(R1, y), E(rows[r][3], 5)) << "row " << r;
        EXPECT_EQ(At(R2, y), E(rows[r][4], 5)) << "row " << r;
        if (r == 0 || r == 5)
        {
            for (int x = 4; x < 7; x++)
                EXPECT_EQ(At(x, y), E(rows[r][2], 5)) << "row " << r << " column " << x;
        }
    }
    // Columns 1 and 9 are the direct neighbours of the frame's outer columns 2 and 8.
    EXPECT_EQ(At(1, 9), UNTOUCHED);
    EXPECT_EQ(At(9, 9), UNTOUCHED);

    // The transparent clears: tile 0, palette 0, window pixels 0.
    ClearStdWindowAndFrameToTransparent(WIN_STD, FALSE);
    // The checks take opposite corners of each cleared area, then a neighbour just outside it that
    // must keep the fill.
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(4, 3), 0);
    EXPECT_EQ(At(5, 3), UNTOUCHED);
    EXPECT_EQ(orvane_test::WindowPixel(WIN_STD, 0, 0), 0);
    ClearDialogWindowAndFrameToTransparent(WIN_DIALOG, FALSE);
    EXPECT_EQ(At(2, 9), 0);
    EXPECT_EQ(At(8, 14), 0);
    EXPECT_EQ(At(9, 14), UNTOUCHED);
    EXPECT_EQ(At(2, 15), UNTOUCHED);
}

TEST_F(Frames, AFrameAtTheMapEdgeWrapsAroundTheMap)
{
    // A window at (0, 0) puts the frame's left column and top row at -1, which becomes 31 on the
    // 32 x 32 map. The right column, 0 + 2, needs no wrap.
    DrawStdWindowFrame(WIN_EDGE, FALSE);
    EXPECT_EQ(At(31, 31), E(532, 14));
    EXPECT_EQ(At(0, 31), E(533, 14));
    EXPECT_EQ(At(1, 31), E(533, 14));
    EXPECT_EQ(At(2, 31), E(534, 14));
    EXPECT_EQ(At(31, 0), E(535, 14));
    EXPECT_EQ(At(31, 2), E(538, 14));
    EXPECT_EQ(At(2, 2), E(540, 14));
}

TEST_F(Frames, BordersOfAnyWindowSitOutsideOrOnTheEdgeOfItsRectangle)
{
    // For the 5 x 3 window at (10, 20) the outer border runs along columns 9 and 15 and rows 19
    // and 23. Tiles 300 to 308 are laid out as in the standard frame.
    DrawTextBorderOuter(WIN_BORDER, 300, 7);
    EXPECT_EQ(At(9, 19), E(300, 7));
    EXPECT_EQ(At(10, 19), E(301, 7));
    EXPECT_EQ(At(14, 19), E(301, 7));
    EXPECT_EQ(At(15, 19), E(302, 7));
    EXPECT_EQ(At(9, 22), E(303, 7));
    EXPECT_EQ(At(15, 22), E(305, 7));
    EXPECT_EQ(At(9, 23), E(306, 7));
    EXPECT_EQ(At(12, 23), E(307, 7));
    EXPECT_EQ(At(15, 23), E(308, 7));
    // The inner border covers the window's own edge cells, columns 10 to 14 and rows 20 to 22, so
    // it does not overlap the outer one.
    DrawTextBorderInner(WIN_BORDER, 400, 6);
    EXPECT_EQ(At(10, 20), E(400, 6));
    EXPECT_EQ(At(11, 20), E(401, 6));
    EXPECT_EQ(At(13, 20), E(401, 6));
    EXPECT_EQ(At(14, 20), E(402, 6));
    EXPECT_EQ(At(10, 21), E(403, 6));
    EXPECT_EQ(At(14, 21), E(405, 6));
    EXPECT_EQ(At(12, 21), UNTOUCHED);   // the inside stays
    EXPECT_EQ(At(10, 22), E(406, 6));
    EXPECT_EQ(At(12, 22), E(407, 6));
    EXPECT_EQ(At(14, 22), E(408, 6));
    // Clears the window together with the one-cell ring around it, which covers both borders drawn
    // above.
    rbox_fill_rectangle(WIN_BORDER);
    for (int y = 19; y <= 23; y++)
        for (int x = 9; x <= 15; x++)
            ASSERT_EQ(At(x, y), 0) << x << ", " << y;
    EXPECT_EQ(At(16, 23), UNTOUCHED);
    // No window, no border.
    DrawTextBorderOuter(WINDOW_NONE, 300, 7);
    // Id 9 is past the windows in kWindows. Nothing is compared afterwards: the two calls pass by
    // returning.
    DrawTextBorderOuter(9, 300, 7);
}

TEST_F(Frames, EraseFieldMessageBoxClearsLayer0AndNeedsItsBuffer)
{
    // The whole map is cleared, not just the area of a message box, and a single request is queued
    // for it.
    EraseFieldMessageBox(TRUE);
    for (int i = 0; i < 32 * 32; i++)
        ASSERT_EQ(Map()[i], 0) << i;
    EXPECT_EQ(QueuedRequests(), 1);
    ClearDma3Requests();
    FreeAllWindowBuffers();   // the layer's buffer goes with the windows
    ASSERT_EQ(GetBgTilemapBuffer(0), nullptr);
    EraseFieldMessageBox(TRUE);
    EXPECT_EQ(QueuedRequests(), 0);
}

// A plain TEST, since lookups need no layer or windows; the tables they read are installed here
// instead of by the fixture.
TEST(FramePalettes, PaletteLookupsAndTheirBounds)
{
    orvane_test::InstallFrameAndMenuData();
    EXPECT_EQ(GetTextWindowPalette(0), &gTextWindowPalettes[0]);
    // A palette has 16 colours, so number 3 starts at 3 * 16 = 48. Number 7 gets the same palette
    // as number 4, at 64.
    EXPECT_EQ(GetTextWindowPalette(3), &gTextWindowPalettes[48]);
    EXPECT_EQ(GetTextWindowPalette(4), &gTextWindowPalettes[64]);
    EXPECT_EQ(GetTextWindowPalette(7), &gTextWindowPalettes[64]);
    EXPECT_EQ(GetStdPalColor(0), 0x2000);
    EXPECT_EQ(GetStdPalColor(15), 0x200F);
    // Index 16 is one past the palette's last colour and yields white, 0x7FFF.
    EXPECT_EQ(GetStdPalColor(16), 0x7FFF);
    EXPECT_EQ(GetUserWindowGraphics(9), &gUserFrames[9]);
    // Styles run from 0 to 9; a number beyond them falls back to style 0 and does not read past
    // the table.
    EXPECT_EQ(GetUserWindowGraphics(10), &gUserFrames[0]);
    EXPECT_EQ(GetUserWindowGraphics(255), &gUserFrames[0]);
}

TEST_F(Frames, ThePlayersFrameStyleLoadsWithItsPaletteAndStyles10To31ReadAsStyle0)
{
    orvane_test::FrameStyles &styles = orvane_test::TestFrameStyles();
    struct Case
    {
        u8 stored, loaded;
    } cases[] = {{0, 0}, {4, 4}, {9, 9}, {10, 0}, {31, 0}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stored style " << (int)c.stored);
        // Several cases load style 0, so the queue is emptied to keep an earlier copy from being
        // found again.
        ClearDma3Requests();
        gSaveBlock2Ptr->optionsWindowFrameType = c.stored;
        // Colour offset 0xE0 is 14 * 16, the start of palette 14, which the standard frame's
        // entries use.
        LoadUserWindowGfx(WIN_STD, STD_WINDOW_BASE_TILE, 0xE0);
        const DmaRequest *tiles = orvane_test::QueuedCopyFrom(styles.tiles[c.loaded]);
        // Must stop the test on null, because the next lines read the request.
        ASSERT_NE(tiles, nullptr);
        EXPECT_EQ(tiles->size, FRAME_TILES * TILE_SIZE_4BPP);
        EXPECT_EQ(tiles->dest, gPcVram + STD_WINDOW_BASE_TILE * TILE_SIZE_4BPP);
        for (int i = 0; i < 16; i++)
            ASSERT_EQ(gPlttBufferUnfaded[0xE0 + i], styles.palettes[c.loaded][i]);
    }
    // A style whose addresses name no place loads nothing of it.
    ClearDma3Requests();
    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    gUserFrames[2] = {0, 0xFFFFFF00};   // past every place, however large the image
    // The style is passed in directly, so the saved style 31 left by the loop plays no part.
    LoadUserWindowGfxByFrame(WIN_STD, 2, STD_WINDOW_BASE_TILE, 0xE0);
    EXPECT_EQ(QueuedRequests(), 0);
    EXPECT_EQ(gPlttBufferUnfaded[0xE0], 0);
    // The layer form and an explicit style.
    LoadUserWindowGfxByFrameOnBg(0, 5, 100, 0x30);
    EXPECT_NE(orvane_test::QueuedCopyFrom(styles.tiles[5]), nullptr);
    EXPECT_EQ(gPlttBufferUnfaded[0x31], styles.palettes[5][1]);
}

TEST_F(Frames, TheStandardFrameGraphicsAndTheQuestLogTiles)
{
    orvane_test::FrameStyles &styles = orvane_test::TestFrameStyles();
    gSaveBlock2Ptr->optionsWindowFrameType = 3;
    // Loads two sets: the message box tiles with palette 15 (0xF0), and the player's frame with
    // palette 14 (0xE0).
    LoadStdWindowFrameGfx();
    EXPECT_FALSE(gTextFlags.autoScroll);
    const DmaRequest *box = orvane_test::QueuedCopyFrom(gMenuMessageWindow_Gfx);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->dest, gPcVram + DLG_WINDOW_BASE_TILE * TILE_SIZE_4BPP);
    EXPECT_EQ(box->size, sizeof(gMenuMessageWindow_Gfx));
    EXPECT_NE(orvane_test::QueuedCopyFrom(styles.tiles[3]), nullptr);
    EXPECT_EQ(gPlttBufferUnfaded[0xF0], gTextWindowPalettes[0]);
    EXPECT_EQ(gPlttBufferUnfaded[0xFF], gTextWindowPalettes[15]);
    // The style's palette replaces the ten standard colours.
    EXPECT_EQ(gPlttBufferUnfaded[0xE0], styles.palettes[3][0]);
    EXPECT_EQ(gPlttBufferUnfaded[0xEF], styles.palettes[3][15]);

    ClearDma3Requests();
    // Zeroed again, so that a palette kept from the first load cannot pass for one loaded during
    // playback.
    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    gQuestLogState = QL_STATE_PLAYBACK;
    LoadStdWindowFrameGfx();
    EXPECT_TRUE(gTextFlags.autoScroll);
    const DmaRequest *questLog = orvane_test::QueuedCopyFrom(gQuestLogWindow_Gfx);
    ASSERT_NE(questLog, nullptr);
    EXPECT_EQ(questLog->dest, gPcVram + DLG_WINDOW_BASE_TILE * TILE_SIZE_4BPP);
    EXPECT_EQ(orvane_test::QueuedCopyFrom(gMenuMessageWindow_Gfx), nullptr);
    EXPECT_EQ(gPlttBufferUnfaded[0xF0], 0);   // tiles only
    EXPECT_EQ(gPlttBufferUnfaded[0xE0], styles.palettes[3][0]);
}

TEST_F(Frames, TheSignpostAndMessageBoxLoaders)
{
    LoadSignpostWindowFrameGfx();
    EXPECT_NE(orvane_test::QueuedCopyFrom(gSignpostWindow_Gfx), nullptr);
    // Index 16 is the first colour of text palette 1; the message box above used palette 0 in the
    // same place.
    EXPECT_EQ(gPlttBufferUnfaded[0xF0], gTextWindowPalettes[16]);
    ClearDma3Requests();
    // FALSE holds back the copy of the window, yet the graphics are still queued and the frame is
    // written to the map buffer, as its two opposite corners show.
    LoadMessageBoxAndFrameGfx(WIN_DIALOG, FALSE);
    EXPECT_NE(orvane_test::QueuedCopyFrom(gMenuMessageWindow_Gfx), nullptr);
    EXPECT_EQ(At(2, 9), E(512, 15));
    EXPECT_EQ(At(8, 14), E(516 + V, 15));
    // The standard palette: its first 10 colours only.
    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    // Ten colours from 0x40 end at 0x49. Colour 0x4A would be the eleventh and stays 0 from the
    // memset.
    Menu_LoadStdPalAt(0x40);
    EXPECT_EQ(gPlttBufferUnfaded[0x49], 0x2009);
    EXPECT_EQ(gPlttBufferUnfaded[0x4A], 0);
    // Loaders of a window that does not exist load nothing.
    ClearDma3Requests();
    LoadStdWindowGfx(WINDOW_NONE, 0, 0);
    LoadHelpMessageWindowGfx(20, 0, 0);
    EXPECT_EQ(QueuedRequests(), 0);
    // The layer form takes a layer number, so it works without any window. Its palette is text
    // palette 2, at 2 * 16 = 32.
    LoadHelpMessageWindowGfxOnBg(0, 600, 0x20);
    EXPECT_NE(orvane_test::QueuedCopyFrom(gHelpMessageWindow_Gfx), nullptr);
    EXPECT_EQ(gPlttBufferUnfaded[0x20], gTextWindowPalettes[32]);
}

}   // namespace
