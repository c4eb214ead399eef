// List menus: selection steps and scrolling over a 20-item list, headers,
// page moves, A and B together, template fields, the colour override, the
// mystery-gift wrapper, an empty list, a full task list and the info icons.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/list_menu.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"
#include "window_support.h"
#include "pc_asset.h"

namespace {

using orvane_test::WindowPixel;

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
const WindowTemplate kWindows[] = {{0, 1, 1, 16, 12, 15, 1}, DUMMY_WIN_TEMPLATE};

// Items and texts whose addresses the lists keep live in static storage.
u8 sLabel[8];
PC_GAME_RECORD(sLabel);
ListMenuItem sItems[20];
ListMenuItem sHeaderItems[20];
PC_GAME_RECORD(sItems);
PC_GAME_RECORD(sHeaderItems);

struct Call
{
    s32 index;
    bool onInit;
};
std::vector<Call> sMoves;
std::vector<std::pair<u32, u8>> sPrints;   // item index, y

void RecordMove(s32 itemIndex, bool8 onInit, ListMenu *)
{
    sMoves.push_back({itemIndex, onInit != 0});
}
PC_GAME_FUNC(RecordMove);

void RecordPrint(u8, u32 itemIndex, u8 y)
{
    sPrints.push_back({itemIndex, y});
}
PC_GAME_FUNC(RecordPrint);

void NotRegistered(s32, bool8, ListMenu *)
{
    ADD_FAILURE() << "an unregistered callback was called";
}

// A callback that colours the row printed next.
void OverrideOnRow2(u8, u32 itemIndex, u8)
{
    if (itemIndex == 102)
        ListMenuOverrideSetColors(5, 1, 3);
}
PC_GAME_FUNC(OverrideOnRow2);

class ListMenus : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_HELP;
        Keys(0, 0);
        orvane_test::SetText(sLabel, orvane_test::Text("X"));
        for (int i = 0; i < 20; i++)
        {
            sItems[i] = {PcAddrOf(sLabel), 100 + i};
            sHeaderItems[i] = sItems[i];
        }
        sMoves.clear();
        sPrints.clear();
        sMysteryGiftLinkMenu = {};
        rowHeight = GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT);
    }
    void TearDown() override
    {
        Keys(0, 0);
        ResetTasks();
        ClearDma3Requests();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
    }
    static void Keys(u16 newKeys, u16 repeated)
    {
        gMain.newKeys = newKeys;
        gMain.newAndRepeatedKeys = repeated;
    }
    static ListMenuTemplate Template(const ListMenuItem *items, u16 total, u16 shown)
    {
        ListMenuTemplate t = {};
        t.items = PcAddrOf(items);
        t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&RecordMove));
        t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&RecordPrint));
        t.totalItems = total;
        t.maxShowed = shown;
        t.windowId = 0;
        t.header_X = 0;
        t.item_X = 16;
        t.cursor_X = 2;
        t.upText_Y = 1;
        t.cursorPal = 2;
        t.fillValue = 1;
        t.cursorShadowPal = 3;
        t.fontId = FONT_NORMAL;
        t.cursorKind = LIST_CURSOR_ARROW;
        return t;
    }
    static void ScrollAndRow(u8 id, u16 *scroll, u16 *row) { ListMenuGetScrollAndRow(id, scroll, row); }
    // The cursor arrow's pixel at a row (foreground 2 where it is drawn).
    bool ArrowOn(u16 row) const { return WindowPixel(0, 2, row * rowHeight + 1) == 2; }

    u8 rowHeight = 0;
};

TEST_F(ListMenus, DownMovesToTheThresholdRowThenScrollsAndStopsAtTheEnd)
{
    ListMenuTemplate t = Template(sItems, 20, 5);
    u8 id = ListMenuInit(&t, 0, 0);
    ASSERT_NE(id, TASK_NONE);
    ASSERT_EQ(sMoves.size(), 1u);
    EXPECT_EQ(sMoves[0].index, 100);
    EXPECT_TRUE(sMoves[0].onInit);
    EXPECT_TRUE(ArrowOn(0));

    struct Step
    {
        u16 scroll, row;
    };
    std::vector<Step> expected = {{0, 1}, {0, 2}, {0, 3}};
    for (u16 s = 1; s <= 15; s++)
        expected.push_back({s, 3});
    expected.push_back({15, 4});
    for (size_t i = 0; i < expected.size(); i++)
    {
        SCOPED_TRACE(i);
        Keys(0, DPAD_DOWN);
        EXPECT_EQ(ListMenu_ProcessInput(id), LIST_NOTHING_CHOSEN);
        u16 scroll, row;
        ScrollAndRow(id, &scroll, &row);
        EXPECT_EQ(scroll, expected[i].scroll);
        EXPECT_EQ(row, expected[i].row);
        EXPECT_EQ(sMoves.back().index, 100 + expected[i].scroll + expected[i].row);
        EXPECT_FALSE(sMoves.back().onInit);
        EXPECT_TRUE(ArrowOn(row));
        EXPECT_FALSE(ArrowOn(row == 0 ? 1 : row - 1));
    }
    // At the last row nothing moves, nothing is called, nothing is copied.
    size_t calls = sMoves.size();
    ClearDma3Requests();
    Keys(0, DPAD_DOWN);
    EXPECT_EQ(ListMenu_ProcessInput(id), LIST_NOTHING_CHOSEN);
    EXPECT_EQ(sMoves.size(), calls);
    EXPECT_EQ(orvane_test::QueuedRequests(), 0);
    Keys(A_BUTTON, A_BUTTON);
    EXPECT_EQ(ListMenu_ProcessInput(id), 119);
}

TEST_F(ListMenus, UpFromAScrolledListRisesToRowOneThenScrolls)
{
    ListMenuTemplate t = Template(sItems, 20, 5);
    u8 id = ListMenuInit(&t, 10, 4);
    struct Step
    {
        u16 scroll, row;
    } expected[] = {{10, 3}, {10, 2}, {10, 1}, {9, 1}, {8, 1}};
    for (const Step &e : expected)
    {
        Keys(0, DPAD_UP);
        ListMenu_ProcessInput(id);
        u16 scroll, row;
        ScrollAndRow(id, &scroll, &row);
        EXPECT_EQ(scroll, e.scroll);
        EXPECT_EQ(row, e.row);
    }
    // A scroll up prints only the row that came in, at the top.
    sPrints.clear();
    Keys(0, DPAD_UP);
    ListMenu_ProcessInput(id);
    ASSERT_EQ(sPrints.size(), 1u);
    EXPECT_EQ(sPrints[0].first, 107u);
    EXPECT_EQ(sPrints[0].second, 1);
}

TEST_F(ListMenus, HeadersAreSkippedInsideTheWindowAndWhenScrolledIn)
{
    sHeaderItems[2].index = LIST_HEADER;   // inside the window
    sHeaderItems[6].index = LIST_HEADER;   // reaches the threshold row by scrolling
    ListMenuTemplate t = Template(sHeaderItems, 20, 5);
    u8 id = ListMenuInit(&t, 0, 0);
    u16 scroll, row;
    Keys(0, DPAD_DOWN);
    ListMenu_ProcessInput(id);
    Keys(0, DPAD_DOWN);
    ListMenu_ProcessInput(id);
    ScrollAndRow(id, &scroll, &row);
    EXPECT_EQ(scroll, 0);
    EXPECT_EQ(row, 3);   // row 2 was the header
    Keys(0, DPAD_DOWN);
    ListMenu_ProcessInput(id);
    Keys(0, DPAD_DOWN);
    ListMenu_ProcessInput(id);   // item 5 on row 3
    ScrollAndRow(id, &scroll, &row);
    EXPECT_EQ(scroll + row, 5);
    Keys(0, DPAD_DOWN);
    ListMenu_ProcessInput(id);   // item 6 is a header: one more scroll
    ScrollAndRow(id, &scroll, &row);
    EXPECT_EQ(scroll, 4);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(sMoves.back().index, 107);
    // Headers print at header_X (0), other rows at item_X (16).
    EXPECT_EQ(WindowPixel(0, 0, (6 - scroll) * rowHeight + 1), 2);
    EXPECT_EQ(WindowPixel(0, 16, (6 - scroll) * rowHeight + 1), 1);
    EXPECT_EQ(WindowPixel(0, 16, (5 - scroll) * rowHeight + 1), 2);
}

TEST_F(ListMenus, APageMoveTakesItsStepsAndRedrawsOnce)
{
    ListMenuTemplate t = Template(sItems, 20, 6);
    t.scrollMultiple = LIST_MULTIPLE_SCROLL_DPAD;
    u8 id = ListMenuInit(&t, 0, 0);
    ClearDma3Requests();
    sPrints.clear();
    size_t calls = sMoves.size();
    Keys(0, DPAD_RIGHT);
    ListMenu_ProcessInput(id);
    u16 scroll, row;
    ScrollAndRow(id, &scroll, &row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(scroll, 3);
    EXPECT_EQ(sMoves.size(), calls + 1);           // one callback for the whole page
    EXPECT_EQ(orvane_test::QueuedRequests(), 1);   // one copy
    EXPECT_EQ(sPrints.size(), 3u);                 // the three rows that scrolled in
    // L and R page only in the L/R button mode.
    t.scrollMultiple = LIST_MULTIPLE_SCROLL_L_R;
    ListMenuSetTemplateField(id, LISTFIELD_SCROLLMULTIPLE, LIST_MULTIPLE_SCROLL_L_R);
    Keys(0, R_BUTTON);
    ListMenu_ProcessInput(id);
    ScrollAndRow(id, &scroll, &row);
    EXPECT_EQ(scroll, 3);
    gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_LR;
    ListMenu_ProcessInput(id);
    ScrollAndRow(id, &scroll, &row);
    EXPECT_EQ(scroll, 9);
}

TEST_F(ListMenus, AWinsOverBInTheListAndBWinsInTheMysteryGiftWrapper)
{
    ListMenuTemplate t = Template(sItems, 20, 5);
    u8 id = ListMenuInit(&t, 2, 1);
    Keys(A_BUTTON | B_BUTTON, A_BUTTON | B_BUTTON);
    EXPECT_EQ(ListMenu_ProcessInput(id), 103);
    Keys(B_BUTTON, B_BUTTON);
    EXPECT_EQ(ListMenu_ProcessInput(id), LIST_CANCEL);
    DestroyListMenuTask(id, nullptr, nullptr);

    const WindowTemplate window = {0, 2, 2, 10, 8, 15, 300};
    Keys(0, 0);
    EXPECT_EQ(DoMysteryGiftListMenu(&window, &t, 1, 1, 0xE0), (u32)LIST_NOTHING_CHOSEN);
    EXPECT_EQ(GetTaskCount(), 1);
    Keys(A_BUTTON | B_BUTTON, A_BUTTON | B_BUTTON);
    EXPECT_EQ(DoMysteryGiftListMenu(&window, &t, 1, 1, 0xE0), (u32)LIST_NOTHING_CHOSEN);
    Keys(0, 0);
    EXPECT_EQ(DoMysteryGiftListMenu(&window, &t, 1, 1, 0xE0), (u32)LIST_CANCEL);
    EXPECT_EQ(GetTaskCount(), 0);
    EXPECT_EQ(gWindows[sMysteryGiftLinkMenu.windowId].tileData, nullptr);   // the window is gone
}

TEST_F(ListMenus, TemplateFieldsByNumber)
{
    ListMenuTemplate t = Template(sItems, 20, 5);
    u8 id = ListMenuInit(&t, 0, 0);
    EXPECT_EQ(ListMenuGetTemplateField(id, LISTFIELD_MOVECURSORFUNC), (s32)t.moveCursorFunc);
    EXPECT_EQ(ListMenuGetTemplateField(id, LISTFIELD_MOVECURSORFUNC2), (s32)t.moveCursorFunc);
    EXPECT_NE(ListMenuGetTemplateField(id, LISTFIELD_MOVECURSORFUNC2), (s32)t.itemPrintFunc);
    EXPECT_EQ(ListMenuGetTemplateField(id, 17), -1);
    ListMenuSetTemplateField(id, LISTFIELD_FILLVALUE, 7);
    EXPECT_EQ(ListMenuGetTemplateField(id, LISTFIELD_FILLVALUE), 7);
    EXPECT_EQ(ListMenuGetTemplateField(id, LISTFIELD_CURSORSHADOWPAL), 3);   // the neighbour kept
    EXPECT_EQ(ListMenuGetTemplateField(id, LISTFIELD_CURSORPAL), 2);
    ListMenuSetTemplateField(id, 17, 0);
    EXPECT_EQ(ListMenuGetTemplateField(id, LISTFIELD_CURSORKIND), LIST_CURSOR_ARROW);
    // A cursor callback that names no registered function is never called.
    ListMenuSetTemplateField(id, LISTFIELD_MOVECURSORFUNC2, (s32)PcAddrOf(reinterpret_cast<const void *>(&NotRegistered)));
    Keys(0, DPAD_DOWN);
    ListMenu_ProcessInput(id);
    u16 row;
    ListMenuGetScrollAndRow(id, nullptr, &row);
    EXPECT_EQ(row, 1);
}

TEST_F(ListMenus, TheOverrideColoursExactlyOneText)
{
    ListMenuTemplate t = Template(sItems, 5, 5);
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&OverrideOnRow2));
    t.moveCursorFunc = 0;
    u8 id = ListMenuInit(&t, 0, 0);
    // Row 2's label (item 102) takes colour 5; the rows around it keep 2.
    EXPECT_EQ(WindowPixel(0, 16, 2 * rowHeight + 1), 5);
    EXPECT_EQ(WindowPixel(0, 16, 3 * rowHeight + 1), 2);
    EXPECT_EQ(WindowPixel(0, 16, 1 * rowHeight + 1), 2);
    EXPECT_FALSE(gListMenuOverride.enabled);
    // Set before a redraw, the override is spent on the first printed text.
    ListMenuOverrideSetColors(6, 1, 3);
    RedrawListMenu(id);
    EXPECT_EQ(WindowPixel(0, 16, 1), 6);
    EXPECT_EQ(WindowPixel(0, 16, 1 * rowHeight + 1), 2);
    EXPECT_EQ(WindowPixel(0, 16, 2 * rowHeight + 1), 5);
    EXPECT_EQ(WindowPixel(0, 2, 1), 2);   // the arrow after them has the template's colour
}

TEST_F(ListMenus, ShortAndEmptyListsAndAFullTaskList)
{
    // Fewer items than rows: only those rows, and the start is clamped.
    ListMenuTemplate t = Template(sItems, 3, 5);
    u8 id = ListMenuInit(&t, 7, 9);
    EXPECT_EQ(ListMenuGetTemplateField(id, LISTFIELD_MAXSHOWED), 3);
    u16 scroll, row;
    ScrollAndRow(id, &scroll, &row);
    EXPECT_EQ(scroll, 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(sPrints.size(), 3u);
    DestroyListMenuTask(id, nullptr, nullptr);

    // An empty list whose items name no place: only B answers, nothing is read.
    sMoves.clear();
    sPrints.clear();
    ListMenuTemplate empty = Template(nullptr, 0, 5);
    empty.items = 0xFFFFFF00;   // past every place
    id = ListMenuInit(&empty, 0, 0);
    ASSERT_NE(id, TASK_NONE);
    EXPECT_TRUE(sMoves.empty());
    for (u16 keys : {(u16)A_BUTTON, (u16)DPAD_DOWN, (u16)DPAD_UP})
    {
        Keys(keys, keys);
        EXPECT_EQ(ListMenu_ProcessInput(id), LIST_NOTHING_CHOSEN);
    }
    Keys(B_BUTTON, B_BUTTON);
    EXPECT_EQ(ListMenu_ProcessInput(id), LIST_CANCEL);
    EXPECT_TRUE(sMoves.empty());
    EXPECT_TRUE(sPrints.empty());
    DestroyListMenuTask(id, nullptr, nullptr);

    // A full task list: no list, no drawing, no callback.
    while (CreateTask(TaskDummy, 0) != TASK_NONE)
    {
    }
    FillWindowPixelBuffer(0, PIXEL_FILL(4));
    ClearDma3Requests();
    EXPECT_EQ(ListMenuInit(&t, 0, 0), TASK_NONE);
    EXPECT_EQ(WindowPixel(0, 16, 1), 4);
    EXPECT_EQ(orvane_test::QueuedRequests(), 0);
    EXPECT_TRUE(sMoves.empty());
}

TEST_F(ListMenus, TestInputComputesAStepWithoutAList)
{
    ListMenuTemplate t = Template(sItems, 20, 5);
    u16 scroll = 0xFFFF, row = 0xFFFF;
    EXPECT_EQ(ListMenuTestInput(&t, 0, 3, DPAD_DOWN, &scroll, &row), -1);
    EXPECT_EQ(scroll, 1);
    EXPECT_EQ(row, 3);
    ListMenuTestInput(&t, 4, 1, DPAD_UP | DPAD_DOWN, &scroll, &row);   // keys not exactly one direction
    EXPECT_EQ(scroll, 4);
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(sMoves.empty());
    EXPECT_EQ(GetTaskCount(), 0);
}

TEST_F(ListMenus, MenuInfoIconsComeFromTheSheetAndUnknownIdsDrawNothing)
{
    memset(gMenuInfoElements_Gfx, 0, sizeof(gMenuInfoElements_Gfx));
    // Tile 17 of the sheet (row 1, column 1) in colour 9.
    memset(gMenuInfoElements_Gfx + 17 * TILE_SIZE_4BPP, PIXEL_FILL(9), TILE_SIZE_4BPP);
    sMenuInfoIcons[3] = {8, 8, 17};
    sMenuInfoIcons[4] = {32, 16, 0xFFFF};   // beyond the sheet
    BlitMenuInfoIcon(0, 3, 40, 8);
    EXPECT_EQ(WindowPixel(0, 40, 8), 9);
    EXPECT_EQ(WindowPixel(0, 47, 15), 9);
    EXPECT_EQ(WindowPixel(0, 48, 8), 1);
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    BlitMenuInfoIcon(0, 4, 0, 0);
    BlitMenuInfoIcon(0, MENU_INFO_ICON_COUNT, 0, 0);
    BlitMenuInfoIcon(0, 0xFF, 0, 0);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++)
            ASSERT_EQ(WindowPixel(0, x, y), 1);
}

}   // namespace
