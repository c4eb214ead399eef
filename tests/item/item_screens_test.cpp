// Tests both item screens share: selling from the TM case and the berry
// pouch as one table, and every mode of both run on a zero pack through the
// scene harness.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "item/shop.h"
#include "item_screens_world.h"
#include "scene_harness.h"
#include "script/vuduze_tv.h"

using namespace item_screens;

namespace {

// What the sale test needs to know of a screen, so that one body can drive both. The functions
// read the live state when called. count follows the resource pointer without a null check, so
// call it only while the screen is open.
struct Screen
{
    const char *name;
    std::function<void()> open;
    std::function<bool()> takesInput;
    std::function<bool()> closed;
    std::function<u16()> row;
    std::function<u8()> count;
    u16 firstItem;
};

// Both takesInput functions also wait for the screen's own vblank callback, not just for its idle
// callback and the end of the fade. Both screens are opened in their selling mode.
const Screen kScreens[] = {
    {"TM case", [] { InitTMCase(TMCASE_SELL, CB2_Back, FALSE); },
     [] {
         return gMain.callback2 == CB2_Idle && !gPaletteFade.active && sTMCaseDynamicResources != nullptr &&
                gMain.vblankCallback == VBlankCB_Idle;
     },
     [] { return sTMCaseDynamicResources == nullptr; }, [] { return sTMCaseStaticResources.selectedRow; },
     [] { return sTMCaseDynamicResources->numTMs; }, ITEM_TM01},
    {"berry pouch", [] { InitBerryPouch(BERRYPOUCH_FROMMARTSELL, CB2_Back, 0); },
     [] {
         return gMain.callback2 == CB2_BerryPouchIdle && !gPaletteFade.active && BerryPouch_Resources() != nullptr &&
                gMain.vblankCallback == VBlankCB_BerryPouchIdle;
     },
     [] { return BerryPouch_Resources() == nullptr; }, [] { return sStaticCnt.listMenuSelectedRow; },
     [] { return BerryPouch_Resources()->listMenuNumItems; }, ITEM_FIRST_BERRY},
};

// Runs frames with no key pressed, so that messages can print and boxes can open before the next
// key. The default is generous because a key sent too early could be lost.
void Settle(int frames = 150)
{
    for (int i = 0; i < frames; i++)
        Frame();
}

// Returns the first sale in the history, or null if there is none. It cannot tell an old sale from
// a new one, so the history must be cleared before each case.
const QuestLogEvent_Shop *SaleRecord()
{
    for (const QuestLogEvent_Shop &record : sHistory)
        if (record.logEventId == SHOP_EVENT_SOLD)
            return &record;
    return nullptr;
}

TEST(ItemScreenSale, SellingFromEitherScreen)
{
    // The two items have the ids firstItem and firstItem + 1; the one not sold is stocked with
    // three, so the list still holds an item after the sale.
    struct Case
    {
        const char *what;
        u16 stock;   // of the sold item, the first of two
        u16 price;
        u16 quantityKey;   // in the quantity box; 0 when none opens
        bool second;       // sell the second item instead (the list's last)
        u16 sold;          // 0: refused
    };
    // A copy sells for half its price. At 3,000 that is 1,500 each: 99 copies bring 148,500 and
    // leave 51 of the 150, and two copies bring 3,000. The box starts at one, so Down wraps to its
    // upper limit and Up gives two. A single copy skips the box.
    const Case cases[] = {
        {"150 copies allow 99 at a time", 150, 3000, DPAD_DOWN, false, 99},
        {"price 3,000 sells 2 for 3,000", 5, 3000, DPAD_UP, false, 2},
        {"price 0 is refused", 5, 0, 0, false, 0},
        {"the last copy of the last item: the cursor moves to the close row", 1, 3000, 0, true, 1},
    };
    for (const Screen &screen : kScreens)
        for (const Case &c : cases)
        {
            SCOPED_TRACE(screen.name);
            SCOPED_TRACE(c.what);
            InstallScreens();
            memset(sHistory, 0, sizeof(sHistory));
            u16 item = (u16)(screen.firstItem + (c.second ? 1 : 0));
            u16 other = (u16)(screen.firstItem + (c.second ? 0 : 1));
            // The sold item goes in first even when it has the higher id, yet below it is expected
            // on row 1. The test therefore relies on the list being in order of item id, not of
            // arrival.
            AddBagItem(item, c.stock);
            AddBagItem(other, 3);
            gItems[item].price = c.price;
            // Starting from zero makes the final balance equal to the earnings.
            SetMoney(&gSaveBlock1Ptr->money, 0);
            screen.open();
            ASSERT_GE(FramesUntil(screen.takesInput), 0);
            Frame();
            if (c.second)
            {
                Frame(DPAD_DOWN);
                Frame();
            }
            Frame(A_BUTTON);
            Settle();
            if (c.sold == 0)
            {
                // A refusal must leave the stock, the money and the history as they were, and A
                // only clears its message.
                Frame(A_BUTTON);   // the refusal away
                Settle(10);
                EXPECT_EQ(BagGetQuantityByItemId(item), c.stock);
                EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 0u);
                EXPECT_EQ(SaleRecord(), nullptr);
            }
            else
            {
                // Sets the amount and confirms it; the A after this block answers the yes/no
                // question, which comes with or without a quantity box.
                if (c.quantityKey != 0)
                {
                    Frame(c.quantityKey);
                    Frame(A_BUTTON);
                    Settle();
                }
                Frame(A_BUTTON);   // yes
                Settle();
                // Halved before multiplying, so an odd price would lose its half on each copy, not
                // once for the whole sale.
                u32 earned = (u32)(c.price / 2) * c.sold;
                EXPECT_EQ(BagGetQuantityByItemId(item), c.stock - c.sold);
                EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), earned);
                const QuestLogEvent_Shop *record = SaleRecord();
                // An assertion, not an expectation, because the lines below read through the
                // pointer.
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(record->lastItemId, item);
                EXPECT_EQ(record->itemQuantity, c.sold);
                EXPECT_EQ(record->totalMoney, earned);
                Frame(A_BUTTON);
                Settle(10);
                if (c.second)
                {
                    // Only the other item is left, on row 0, so the close row is now row 1, where
                    // the cursor already stood.
                    EXPECT_EQ(screen.count(), 1);
                    EXPECT_EQ(screen.row(), 1);   // the close row
                }
            }
            // Back in the list: B leaves.
            EXPECT_FALSE(screen.closed());
            // Reaching the exit with a single B also shows that no message or box was still open
            // over the list.
            Frame(B_BUTTON);
            EXPECT_GE(FramesUntil(screen.closed), 0);
            Frame();
            EXPECT_EQ(gMain.callback2, CB2_Back);
        }
}

// --- On screen ---

template <u8 Mode>
void CB2_OpenCase()
{
    // A main callback takes no arguments, so the mode is a template parameter and each mode gets a
    // function of its own. The demo has a separate entry that takes no return callback, so it does
    // not come back through CB2_Back by itself.
    if (Mode == TMCASE_CRITTERDUDE)
        Critterdude_InitTMCase();
    else
        InitTMCase(Mode, CB2_Back, FALSE);
}

template <u8 Mode>
void CB2_OpenPouch()
{
    InitBerryPouch(Mode, CB2_Back, 0);
}


// The harness boots with the game's memory cleared, so the empty pocket is
// the case it shows; fuller pockets are the tests of tm_case_test.
TEST(ItemScreenScene, AnEmptyCaseShowsTheCloseRowAHiddenDiscAndItsColours)
{
    InstallScreens();
    // The starting values all differ from the expected ones, so the checks fail if the screen was
    // not open at the frame that is looked at.
    struct Seen
    {
        u8 numTMs = 0xFF, shown = 0xFF;
        u16 rows = 0xFFFF;
        s16 discOffset = -1;
        int dashes[4] = {0, 0, 0, 0};
    };
    // Static so that the frame function can write to it without a capture; it is reset on the next
    // line because it would otherwise keep its values if the test ran again.
    static Seen sSeen;
    sSeen = Seen{};
    sBackCount = 0;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_OpenCase<TMCASE_FIELD>;
    scene.frames = 100;
    // One entry for each frame, all without keys except B at frame 60. The state is read at frame
    // 40, which has to stay after the fade in and before that key.
    scene.heldKeys.assign(100, 0);
    scene.heldKeys[60] = B_BUTTON;
    scene.onFrame = [](int frame) {
        if (frame != 40 || sTMCaseDynamicResources == nullptr)
            return;
        sSeen.numTMs = sTMCaseDynamicResources->numTMs;
        sSeen.shown = sTMCaseDynamicResources->maxTMsShown;
        // No TMs still makes one row, the close row.
        sSeen.rows = gMultiuseListMenuTemplate.totalItems;
        sSeen.discOffset = gSprites[sTMCaseDynamicResources->discSpriteId].y2;
        // The move-info window: five dashes (one inked pixel each) a line.
        for (int line = 0; line < 4; line++)
            for (int y = 12 * line; y < 12 * line + 12; y++)
                for (int x = 0; x < 40; x++)
                    sSeen.dashes[line] += orvane_test::WindowPixel(5, x, y) == 4;
    };
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
    // Must hold before frame 40 is indexed below.
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(sSeen.numTMs, 0);
    EXPECT_EQ(sSeen.rows, 1);
    EXPECT_EQ(sSeen.shown, 1);
    EXPECT_EQ(sSeen.discOffset, 20);
    for (int line = 0; line < 4; line++)
        EXPECT_EQ(sSeen.dashes[line], 5) << line;
    // Faded in, the case's palettes are on screen; B closed it back.
    EXPECT_EQ(shown[40].Color(0), kCaseColour);
    // Palettes have 16 colours, so this is colour 1 of palette 3, index 49.
    EXPECT_EQ(shown[40].Color(16 * 3 + 1), kCaseColour + 3);
    EXPECT_GT(sBackCount, 0);
    EXPECT_EQ(sTMCaseDynamicResources, nullptr);
}

// --- Zero pack ---

// The demo's way back goes to the television: stop there.
void CB1_StopAtTv()
{
    // Acts only once the demo has handed over to the television, and sends it to CB2_Back instead.
    // That way sBackCount proves the return for the demo as for the other modes.
    if (gMain.callback2 == CB2_ReturnToVuduzeTV)
        SetMainCallback2(CB2_Back);
}

TEST(ItemScreensZeroPack, EachScreenOpensFromEveryModeRunsAndClosesBack)
{
    struct Case
    {
        // Also decides which screen is checked at the end: a name that starts with "pouch" means
        // the berry pouch, anything else the TM case. A new row has to follow this.
        const char *what;
        MainCallback open;
    };
    const Case cases[] = {
        {"case, field", CB2_OpenCase<TMCASE_FIELD>},
        {"case, party give", CB2_OpenCase<TMCASE_GIVE_PARTY>},
        {"case, sell", CB2_OpenCase<TMCASE_SELL>},
        {"case, storage give", CB2_OpenCase<TMCASE_GIVE_PC>},
        {"case, demo", CB2_OpenCase<TMCASE_CRITTERDUDE>},
        {"pouch, field", CB2_OpenPouch<BERRYPOUCH_FROMFIELD>},
        {"pouch, party give", CB2_OpenPouch<BERRYPOUCH_FROMPARTYGIVE>},
        {"pouch, sell", CB2_OpenPouch<BERRYPOUCH_FROMMARTSELL>},
        {"pouch, storage give", CB2_OpenPouch<BERRYPOUCH_FROMCRITTERSTORAGEPC>},
        {"pouch, battle", CB2_OpenPouch<BERRYPOUCH_FROMBATTLE>},
        {"pouch, minigame", CB2_OpenPouch<BERRYPOUCH_FROMVEZEVEZIDA>},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Has to come before the wipe, or it would fill the tables again. The wipe goes through
        // bare void pointers, where sizeof cannot give the size of the object, so PcObjectRoom
        // supplies the length.
        InstallScreens();
        // No game data at all.
        for (void *object : std::initializer_list<void *>{
                 sTMCaseWindowTemplates, sWindowTemplates_ContextMenu, sYesNoWindowTemplate, sTMCaseTextColors,
                 sPal3Override, sTMSpritePaletteOffsetByType, gTMCase_Gfx, gTMCaseMenu_Tilemap, gTMCase_Tilemap,
                 gTMCaseMenu_Male_Pal, gTMCaseDisc_Gfx, gTMCaseDiscTypes1_Pal, gTMCaseDiscTypes2_Pal, gTMCaseHM_Gfx,
                 sAnim_Disc_TM, sAnim_Disc_HM, gText_TMCase, gText_TMCaseWillBePutAway, gCritterdudeText_TMTypes,
                 sWindowTemplates_Main, sWindowTemplates_Variable, sBerryPouchTextColors, sOptions_UseGiveTossExit,
                 gBerryPouchBgGfx, gBerryPouchBg1Tilemap, gBerryPouchBgPals, gBerryPouchSpriteTiles,
                 gBerryPouchSpritePalette, sSpriteAnim_BerryPouch, sSpriteAffineAnim_Static,
                 sSpriteAffineAnim_Wobble, gText_BerryPouch, gText_Close, gText_FontSmall, gText_TimesStrVar1,
                 gItems, sTMHMMoves, gBattleMoves, gMoveNames, sItemIconTable})
            memset(object, 0, PcObjectRoom(PcAddrOf(object)));
        // Reset for each mode, so that a count above zero can only come from this run.
        sBackCount = 0;
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_StopAtTv;
        scene.callback2 = c.open;
        // Sixty frames open, B, and the way out (the demo's fades are slow).
        scene.frames = 150;
        // Only the number of frames is checked here, so the pictures need not be kept.
        scene.keepPixels = false;
        scene.heldKeys.assign(150, 0);
        scene.heldKeys[60] = B_BUTTON;
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
        ASSERT_EQ(shown.size(), 150u);
        EXPECT_GT(sBackCount, 0);
        // The screen the case opened has let its resources go; the other
        // one may stand as an earlier test left it.
        if (std::string(c.what).rfind("pouch", 0) == 0)
            EXPECT_EQ(BerryPouch_Resources(), nullptr);
        else
            EXPECT_EQ(sTMCaseDynamicResources, nullptr);
        // The screen was left with B, so no item may be reported as chosen.
        EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
    }
}

}   // namespace
