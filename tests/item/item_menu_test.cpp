// Tests of the bag screen: opening and its curtain, counting and the cursor,
// switching pockets, moving an item, the item icons, running out of heap,
// and choosing an item for the screen that opened the bag.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/bg.h"
#include "heap_support.h"
#include "scene_harness.h"
#include "item_world.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "vnt/io_reg.h"

using namespace item_world;

namespace {

int sReturned;
void CB2_Back(void)
{
    sReturned++;
}

class BagScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBag({kTonic, kBall});
        sReturned = 0;
    }
    void TearDown() override
    {
        for (int i = 0; i < 300 && sBagMenuDisplay != nullptr; i++)
            BagFrame(B_BUTTON);
    }
};

[[maybe_unused]] u16 SlotItem(u8 pocket, int n)
{
    return gBagPockets[pocket].itemSlots[n].itemId;
}

// Fills pocket 0 with n distinct items (ids 20, 21, ...).
void FillItems(int n)
{
    for (int i = 0; i < n; i++)
    {
        SetItem((u16)(20 + i), POCKET_ITEMS, "ITEM");
        AddBagItem((u16)(20 + i), 1);
    }
}

TEST_F(BagScreenTest, CountingAndCursorCorrection)
{
    struct Case
    {
        const char *what;
        int items;
        u16 savedOffset, savedRow;
        u8 nItems, maxShowed;
        u16 offset, row;
    };
    const Case cases[] = {
        {"empty pocket: the closing row only", 0, 0, 3, 0, 1, 0, 0},
        {"five items and the closing row", 5, 0, 0, 5, 6, 0, 0},
        {"six items still six rows", 6, 0, 0, 6, 6, 0, 0},
        {"the last item used: onto the closing row", 2, 0, 3, 2, 3, 0, 2},
        {"scrolled past the end: the offset comes back", 8, 5, 5, 8, 6, 3, 5},
        {"saved row 4 centres to 3", 12, 0, 4, 12, 6, 1, 3},
        {"saved row 5 centres to 3", 12, 0, 5, 12, 6, 2, 3},
        {"saved row 6 centres to 4", 12, 0, 6, 12, 6, 2, 4},
        {"saved row 7 centres to 4", 12, 0, 7, 12, 6, 3, 4},
        {"saved row 8 centres to 5", 12, 0, 8, 12, 6, 3, 5},
        {"no centring at the end of the list", 6, 1, 5, 6, 6, 1, 5},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBag();
        FillItems(c.items);
        gBagMenuState.cursorPos[0] = c.savedOffset;
        gBagMenuState.itemsAbove[0] = c.savedRow;
        ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
        EXPECT_EQ(sBagMenuDisplay->nItems[0], c.nItems);
        EXPECT_EQ(sBagMenuDisplay->maxShowed[0], c.maxShowed);
        EXPECT_EQ(gBagMenuState.cursorPos[0], c.offset);
        EXPECT_EQ(gBagMenuState.itemsAbove[0], c.row);
        BagFrame(B_BUTTON);
        BagFramesUntil([] { return sBagMenuDisplay == nullptr; });
    }
}

TEST_F(BagScreenTest, TheClosingRowClosesWithNoItem)
{
    struct Case
    {
        const char *what;
        bool stocked;
        u16 key;
    };
    for (Case c : {Case{"A on the closing row of an empty pocket", false, A_BUTTON},
                   Case{"B on an item", true, B_BUTTON}})
    {
        SCOPED_TRACE(c.what);
        InstallBag({kTonic});
        sReturned = 0;
        if (c.stocked)
            Stock({kTonic});
        ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
        gSpecialVar_ItemId = 99;
        BagFrame(c.key);
        EXPECT_GE(BagFramesUntil([] { return sReturned > 0; }), 0);
        EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
        EXPECT_EQ(sBagMenuDisplay, nullptr);
        EXPECT_FALSE(gBagMenuState.bagOpen);
    }
}

TEST_F(BagScreenTest, TheCurtainOpensFrameByFrameUnlessTheBagWasOpen)
{
    for (bool open : {false, true})
    {
        SCOPED_TRACE(open);
        InstallBag();
        gBagMenuState.bagOpen = open;
        GoToBagMenu(ITEMMENULOCATION_FIELD, 0, CB2_Back);
        std::vector<u16> edges;
        for (int i = 0; i < 20; i++)
        {
            BagFrame();
            edges.push_back(GetGpuReg(REG_OFFSET_WIN0V));
        }
        if (open)
            EXPECT_EQ(edges[0], 0);
        else
        {
            // The first frame sets up the screen; the edge starts at 192 and
            // falls by 16 a frame, shown no lower than the screen's 160.
            std::vector<u16> expected = {160, 160, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0};
            EXPECT_EQ(std::vector<u16>(edges.begin(), edges.begin() + 13), expected);
        }
        EXPECT_TRUE(gBagMenuState.bagOpen);
    }
}

}   // namespace

namespace {

// The bag of location `location` with three items, two key items and a ball,
// open and taking input.
void OpenStocked(u8 location)
{
    InstallBag({kTonic, kBall, ITEM_TM_CASE, ITEM_TOWN_MAP, 20, 21});
    sReturned = 0;
    SetItem(20, POCKET_ITEMS, "ITEM");
    SetItem(21, POCKET_ITEMS, "ITEM");
    Stock({kTonic, 20, 21, ITEM_TM_CASE, ITEM_TOWN_MAP, kBall});
    ASSERT_TRUE(OpenBag(location, 0, CB2_Back));
}

// Presses keys, one every few frames, and lets the screen settle.
void Press(std::initializer_list<u16> keys, int settle = 30)
{
    for (u16 k : keys)
    {
        BagFrame(k);
        for (int i = 0; i < 3; i++)
            BagFrame();
    }
    for (int i = 0; i < settle; i++)
        BagFrame();
}

TEST_F(BagScreenTest, PocketSwitchingByLocation)
{
    struct Case
    {
        const char *what;
        u8 location;
        u16 key;
        u16 pocket;
        bool arrows;
    };
    const Case cases[] = {
        {"R at the start menu", ITEMMENULOCATION_FIELD, R_BUTTON, 1, true},
        {"Right at the start menu", ITEMMENULOCATION_FIELD, DPAD_RIGHT, 1, true},
        {"Left on the first pocket does nothing", ITEMMENULOCATION_FIELD, DPAD_LEFT, 0, true},
        {"the deposit bag keeps its pocket, no arrows", ITEMMENULOCATION_ITEMPC, DPAD_RIGHT, 0, false},
        {"the lesson bag shows arrows but keeps its pocket", ITEMMENULOCATION_OLD_MAN, DPAD_RIGHT, 0, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.location == ITEMMENULOCATION_FIELD && c.key == R_BUTTON)
            gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_LR;
        OpenStocked(c.location);
        if (c.key == R_BUTTON)
            gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_LR;
        EXPECT_EQ(sBagMenuDisplay->pocketSwitchArrowsTask != TASK_NONE, c.arrows);
        if (c.location == ITEMMENULOCATION_OLD_MAN)
        {
            // Its input closes the bag at once: the arrows and the pocket are
            // what it showed.
            EXPECT_EQ(gBagMenuState.pocket, 0);
            continue;
        }
        Press({c.key});
        EXPECT_EQ(gBagMenuState.pocket, c.pocket);
        gSaveBlock2Ptr->optionsButtonMode = 0;
    }
}

TEST_F(BagScreenTest, ASwitchCopiesTheListRowsUpwardOverTwelveFramesAndCanChain)
{
    OpenStocked(ITEMMENULOCATION_FIELD);
    const u16 *map = static_cast<const u16 *>(GetBgTilemapBuffer(1));
    for (int i = 0; i < ITEM_LIST_TILEMAP_WIDTH * ITEM_LIST_TILEMAP_HEIGHT; i++)
        sItemListTilemap[i] = (u16)(0x100 + i / ITEM_LIST_TILEMAP_WIDTH);
    BagFrame(DPAD_RIGHT);
    // The list area is blanked at once, then one row a frame from the bottom.
    EXPECT_EQ(map[1 * 32 + 11], 45);
    EXPECT_EQ(map[12 * 32 + 11], 45);
    for (int frame = 0; frame < 12; frame++)
    {
        BagFrame();
        int row = 11 - frame;
        EXPECT_EQ(map[(1 + row) * 32 + 11], 0x100 + row) << frame;
        if (row > 0)
        {
            EXPECT_EQ(map[row * 32 + 11], 45) << frame;
        }
    }
    BagFrame();
    EXPECT_EQ(gBagMenuState.pocket, 1);

    // A second press during the copy commits the first switch and goes on.
    BagFrame(DPAD_RIGHT);
    BagFrame();
    BagFrame();
    BagFrame(DPAD_RIGHT);   // pocket 1 -> 2 pending, nothing past the last
    for (int i = 0; i < 20; i++)
        BagFrame();
    EXPECT_EQ(gBagMenuState.pocket, 2);
    BagFrame(DPAD_LEFT);
    BagFrame();
    BagFrame(DPAD_LEFT);    // 2 -> 1 committed, then 1 -> 0
    for (int i = 0; i < 20; i++)
        BagFrame();
    EXPECT_EQ(gBagMenuState.pocket, 0);
    // The chained switch hands back to the list's input and stays there.
    for (int i = 0; i < 40; i++)
        BagFrame();
    EXPECT_EQ(gBagMenuState.pocket, 0);
    EXPECT_TRUE(FuncIsActiveTask(Task_BagMenu_HandleInput));
}

int ActiveTasks()
{
    int n = 0;
    for (const Task &t : gTasks)
        n += t.isActive;
    return n;
}

// A press during the switch animation chains a switch and the bag still
// comes back to its list: it takes keys again and holds no more tasks than
// before (each chained switch used to install another animation after it).
TEST_F(BagScreenTest, AfterAChainedSwitchTheBagTakesKeysWithNoTasksLeftOver)
{
    for (u16 key : {(u16)DPAD_RIGHT, (u16)R_BUTTON})
    {
        SCOPED_TRACE(key == R_BUTTON ? "R" : "Right");
        OpenStocked(ITEMMENULOCATION_FIELD);
        gSaveBlock2Ptr->optionsButtonMode = key == R_BUTTON ? OPTIONS_BUTTON_MODE_LR : 0;
        int before = ActiveTasks();
        BagFrame(key);
        BagFrame();
        BagFrame(key);   // during the animation
        for (int i = 0; i < 60; i++)
            BagFrame();
        EXPECT_EQ(gBagMenuState.pocket, 2);
        EXPECT_TRUE(FuncIsActiveTask(Task_BagMenu_HandleInput));
        EXPECT_EQ(ActiveTasks(), before);
        Press({DPAD_LEFT});
        EXPECT_EQ(gBagMenuState.pocket, 1);
        EXPECT_EQ(ActiveTasks(), before);
        gSaveBlock2Ptr->optionsButtonMode = 0;
        TearDown();
    }
}

TEST_F(BagScreenTest, MovingAnItem)
{
    struct Case
    {
        const char *what;
        u8 location;
        u16 fromRow, downs;
        std::vector<u16> order;   // items 20.. by slot after
        u16 row;
    };
    // Items 20-24 in slots 0-4.
    const Case cases[] = {
        {"index 1 onto 4 lands at 3", ITEMMENULOCATION_FIELD, 1, 3, {20, 22, 23, 21, 24}, 3},
        {"onto the next item changes nothing", ITEMMENULOCATION_FIELD, 1, 1, {20, 21, 22, 23, 24}, 2},
        {"index 3 onto 0", ITEMMENULOCATION_FIELD, 3, 0, {23, 20, 21, 22, 24}, 0},
        {"Select moves nothing in the shop's bag", ITEMMENULOCATION_SHOP, 1, 3, {20, 21, 22, 23, 24}, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBag();
        sReturned = 0;
        FillItems(5);
        gBagMenuState.itemsAbove[0] = c.fromRow;
        ASSERT_TRUE(OpenBag(c.location, 0, CB2_Back));
        Press({SELECT_BUTTON});
        if (c.what[0] == 'i' && c.fromRow == 3)
            Press({DPAD_UP, DPAD_UP, DPAD_UP});
        for (u16 i = 0; i < c.downs; i++)
            Press({DPAD_DOWN}, 0);
        Press({SELECT_BUTTON});
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(gBagPockets[0].itemSlots[i].itemId, c.order[i]) << i;
        EXPECT_EQ(GetSelectedItemIndex(0), c.row);
        EXPECT_EQ(sBagMenuDisplay->itemOriginalLocation, BAG_ITEM_NONE_INDEX);
    }
}

TEST_F(BagScreenTest, SelectOnTheClosingRowStartsNoMove)
{
    InstallBag();
    FillItems(2);
    gBagMenuState.itemsAbove[0] = 2;
    ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
    Press({SELECT_BUTTON});
    EXPECT_EQ(sBagMenuDisplay->itemOriginalLocation, BAG_ITEM_NONE_INDEX);
    EXPECT_EQ(gTasks[FindTaskIdByFunc(Task_BagMenu_HandleInput)].func, Task_BagMenu_HandleInput);
}

TEST_F(BagScreenTest, MovingDownOntoTheTopRowScrollsInsteadOfLeavingTheWindow)
{
    InstallBag();
    FillItems(12);
    gBagMenuState.itemsAbove[0] = 1;
    ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
    Press({SELECT_BUTTON});
    // The list scrolled on so that item 6 is on the top row.
    u8 list = (u8)gTasks[FindTaskIdByFunc(Task_MoveItemInPocket_HandleInput)].data[0];
    ListMenu *menu = reinterpret_cast<ListMenu *>(gTasks[list].data);
    menu->cursorPos = 6;
    menu->itemsAbove = 0;
    Press({SELECT_BUTTON});
    EXPECT_EQ(gBagPockets[0].itemSlots[5].itemId, 21);
    EXPECT_EQ(gBagMenuState.itemsAbove[0], 0);
    EXPECT_EQ(gBagMenuState.cursorPos[0], 5);
}

}   // namespace

namespace {

// The item ids the shown bag icons stand for, by their palettes' colour 1.
std::vector<u16> ShownIcons()
{
    std::vector<u16> shown;
    for (u8 slot = 0; slot < 2; slot++)
    {
        u8 id = sItemMenuIconSpriteIds[ITEMMENUSPRITE_ITEM + slot];
        if (id == 0xFF || !gSprites[id].inUse || gSprites[id].invisible)
            continue;
        u16 colour = gPlttBufferUnfaded[256 + gSprites[id].oam.paletteNum * 16 + 1];
        shown.push_back((u16)(colour - 0x0400));
    }
    return shown;
}

TEST_F(BagScreenTest, OneIconAtATimeWhileTheCursorRuns)
{
    InstallBag({20, 21, 22, 23});
    for (u16 item = 20; item < 24; item++)
    {
        SetItem(item, POCKET_ITEMS, "ITEM");
        AddBagItem(item, 1);
    }
    ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
    EXPECT_EQ(ShownIcons(), std::vector<u16>{20});
    const u16 expected[] = {21, 22, 23, ITEM_ICON_RETURN, ITEM_ICON_RETURN};
    for (u16 want : expected)
    {
        BagFrame(DPAD_DOWN);
        EXPECT_EQ(ShownIcons(), std::vector<u16>{want});
    }
    // Moving up every frame: still one icon, the last row's.
    for (int i = 0; i < 4; i++)
        BagFrame(DPAD_UP);
    EXPECT_EQ(ShownIcons(), std::vector<u16>{20});
}

// The icon is drawn over the bag's background layer (a sprite shows over a
// layer of the same priority), not hidden behind it.
TEST_F(BagScreenTest, TheIconStandsInFrontOfTheBackground)
{
    InstallBag({20});
    SetItem(20, POCKET_ITEMS, "ITEM");
    AddBagItem(20, 1);
    ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
    const u8 id = sItemMenuIconSpriteIds[ITEMMENUSPRITE_ITEM];
    ASSERT_NE(id, 0xFF);
    EXPECT_LE(gSprites[id].oam.priority, GetBgAttribute(1, BG_ATTR_PRIORITY));
}

TEST_F(BagScreenTest, UnknownIdsShowTheQuestionMarkInItemZerosColours)
{
    InstallBag();
    u8 id = AddItemIconObject(200, 200, 400);
    ASSERT_LT(id, MAX_SPRITES);
    // Item 0's palette; the question mark's picture (colour 2).
    EXPECT_EQ(gPlttBufferUnfaded[256 + gSprites[id].oam.paletteNum * 16 + 1], IconColour(0));
    const u8 *tiles = gPcVram + 0x10000 + GetSpriteTileStartByTag(200) * 32;
    EXPECT_EQ(tiles[0], 0x22);
    // The fourth column of the 32 x 32 sheet stays clear.
    EXPECT_EQ(tiles[3 * 32], 0);
    DestroySpriteAndFreeResources(&gSprites[id]);

    // A known id shows its own picture.
    id = AddItemIconObject(201, 201, kTonic);
    EXPECT_EQ(id, MAX_SPRITES);   // no icon installed for it: no sprite
    InstallIcons({kTonic});
    id = AddItemIconObject(201, 201, kTonic);
    ASSERT_LT(id, MAX_SPRITES);
    EXPECT_EQ(gPlttBufferUnfaded[256 + gSprites[id].oam.paletteNum * 16 + 1], IconColour(kTonic));
}

TEST_F(BagScreenTest, NoHeapForAnIconShowsNone)
{
    InstallBag({kTonic});
    // Only a block too small for the icon's picture buffer is left.
    void *all = Alloc(HEAP_SIZE - 16 - 0x100);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(AddItemIconObject(200, 200, kTonic), MAX_SPRITES);
    EXPECT_EQ(GetSpriteTileStartByTag(200), SPRITE_TAG_NONE);
    Free(all);
    EXPECT_EQ(orvane_test::LargestFreeBlock(), HEAP_SIZE - 16u);
}

TEST_F(BagScreenTest, AFailedAllocationFadesBackToTheCallerWithNothingKept)
{
    // Heaps from too small for the record up to room for everything: each
    // size fails at some allocation (the record, the tilemap, the windows,
    // the list rows, the row labels) or opens; either way the bag returns
    // to its caller and gives every block back.
    int failed = 0, opened = 0;
    for (u32 size = 16; size <= 0x4000; size += 64)
    {
        SCOPED_TRACE(size);
        InstallBag();
        sReturned = 0;
        FillItems(3);
        InitHeap(gHeap, size);
        GoToBagMenu(ITEMMENULOCATION_FIELD, 0, CB2_Back);
        int n = BagFramesUntil([] { return sReturned > 0 || BagTakesInput(); });
        ASSERT_GE(n, 0);
        if (sReturned > 0)
            failed++;
        else
        {
            opened++;
            BagFrame(B_BUTTON);
            ASSERT_GE(BagFramesUntil([] { return sReturned > 0; }), 0);
        }
        EXPECT_EQ(sBagMenuDisplay, nullptr);
        EXPECT_EQ(orvane_test::LargestFreeBlock(), size - 16);
        if (HasFailure())
            break;
    }
    EXPECT_GT(failed, 10);
    EXPECT_GT(opened, 10);
}

}   // namespace

namespace {

bool sReachedField;
void CB2_Idle(void)
{
}
// Stops at the field's return: the field itself is not under test here.
void CB1_StopAtField(void)
{
    if (gMain.callback2 == CB2_ReturnToFieldWithOpenMenu)
    {
        sReachedField = true;
        SetMainCallback2(CB2_Idle);
    }
}

TEST(BagScene, FromTheStartMenuTheCurtainOpensAndBClosesToTheField)
{
    for (bool zeroPack : {false, true})
    {
        SCOPED_TRACE(zeroPack);
        InstallBag({kTonic});
        Stock({kTonic});
        if (zeroPack)
        {
            // No game data at all: no graphics, windows, texts or icons.
            for (void *object : std::initializer_list<void *>{
                     gBagBg_Gfx, gBagBg_Tilemap, gBagBg_ItemPC_Tilemap, gBagBgPalette, gBagBgPalette_FemaleOverride,
                     sItemListTilemap, sBlit_SelectButton, sPocketSwitchArrowPairTemplate, sWindowTemplates,
                     sDefaultBagWindowsStd, sDefaultBagWindowsDeposit, sBagTextColors, sBagWindowPalF, gText_CloseBag,
                     gText_Items2, gText_TimesStrVar1, sItemIconTable, gItemIcon_QuestionMark, gBagMale_Gfx, gBag_Pal,
                     gItems})
                memset(object, 0, PcObjectRoom(PcAddrOf(object)));
        }
        sReachedField = false;
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_StopAtField;
        scene.callback2 = CB2_BagMenuFromStartMenu;
        scene.frames = 120;
        scene.heldKeys.assign(120, 0);
        scene.heldKeys[60] = B_BUTTON;
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
        ASSERT_EQ(shown.size(), 120u);
        if (!zeroPack)
        {
            // Frame 0 asks for the bag, frame 1 sets it up behind the
            // curtain, which then opens 16 lines a frame.
            std::vector<u16> edges;
            for (int i = 2; i < 15; i++)
                edges.push_back(shown[i].Reg(REG_OFFSET_WIN0V));
            const std::vector<u16> expected = {160, 160, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0};
            EXPECT_EQ(edges, expected);
        }
        EXPECT_TRUE(sReachedField);
        EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
        EXPECT_FALSE(gBagMenuState.bagOpen);
    }
}

}   // namespace

namespace {

TEST_F(BagScreenTest, ChoosingAnItemByLocation)
{
    struct Case
    {
        const char *what;
        u8 location;
        bool closes;
    };
    const Case cases[] = {
        {"the party's give closes with the item", ITEMMENULOCATION_PARTY, true},
        {"the box storage's give closes with the item", ITEMMENULOCATION_CRITTER_STORAGE, true},
        {"the start menu opens the actions, B goes back to the list", ITEMMENULOCATION_FIELD, false},
        {"the shop asks how many, B goes back to the list", ITEMMENULOCATION_SHOP, false},
        {"battle opens the actions, B goes back to the list", ITEMMENULOCATION_BATTLE, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBag({kTonic});
        sReturned = 0;
        FillItems(2);
        Stock({kTonic}, 7);
        gBagMenuState.itemsAbove[0] = 2;
        ASSERT_TRUE(OpenBag(c.location, 0, CB2_Back));
        BagFrame(A_BUTTON);
        BagFramesUntil([] { return sReturned > 0; }, 60);
        if (c.closes)
        {
            EXPECT_EQ(sReturned, 1);
            EXPECT_EQ(gSpecialVar_ItemId, kTonic);
            EXPECT_EQ(sBagMenuDisplay, nullptr);
        }
        else
        {
            EXPECT_EQ(sReturned, 0);
            EXPECT_EQ(FindTaskIdByFunc(Task_BagMenu_HandleInput), TASK_NONE) << "the item's step runs";
            for (int i = 0; i < 20 && FindTaskIdByFunc(Task_BagMenu_HandleInput) == TASK_NONE; i++)
            {
                BagFrame(B_BUTTON);
                BagFrame();
            }
            EXPECT_TRUE(BagTakesInput());
            EXPECT_EQ(GetSelectedItemIndex(0), 2);
            EXPECT_NE(FindTaskIdByFunc(Task_BagMenu_HandleInput), TASK_NONE);
            EXPECT_EQ(CheckBagHasItem(kTonic, 7), TRUE);
        }
        // The bag keeps its place for the next opening.
        EXPECT_EQ(gBagMenuState.itemsAbove[0], 2);
    }
}

TEST_F(BagScreenTest, RowLabelsAreColouredAndCutToTheirRow)
{
    struct Case
    {
        u16 item;
        const char *name;
        u8 colour;   // the prefix's foreground
        size_t length;
    };
    const Case cases[] = {
        {kTonic, "TONIC", 2, 5 + 5},
        {ITEM_TM_CASE, "CASE", 8, 5 + 4},
        {ITEM_BERRY_POUCH, "POUCH", 8, 5 + 5},
        {30, "ABCDEFGHIJKLMN", 2, BAG_LIST_LABEL_SIZE - 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetItem(c.item, POCKET_ITEMS, c.name);
        u8 label[BAG_LIST_LABEL_SIZE + 8];
        memset(label, 0xAA, sizeof(label));
        BagListMenuGetItemNameColored(label, c.item);
        EXPECT_EQ(label[0], 0xFC);
        EXPECT_EQ(label[2], c.colour);
        size_t n = 0;
        while (n < sizeof(label) && label[n] != EOS)
            n++;
        EXPECT_EQ(n, c.length);
        EXPECT_EQ(label[BAG_LIST_LABEL_SIZE], 0xAA);   // nothing past the row's bytes
    }
}

}   // namespace

namespace {

int sLeftFor;
void CB2_Elsewhere(void)
{
    sLeftFor++;
}

TEST_F(BagScreenTest, AnExitCallbackReplacesTheWayBack)
{
    for (bool set : {true, false})
    {
        SCOPED_TRACE(set);
        InstallBag();
        sReturned = sLeftFor = 0;
        ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
        if (set)
            ItemMenu_SetExitCallback(CB2_Elsewhere);
        BagFrame(B_BUTTON);
        BagFramesUntil([] { return sReturned + sLeftFor > 0; });
        EXPECT_EQ(sLeftFor, set ? 1 : 0);
        EXPECT_EQ(sReturned, set ? 0 : 1);
    }
}

}   // namespace
