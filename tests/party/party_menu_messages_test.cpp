// The party menu's windows and messages on an open menu: the prompt by id
// and by party, the selection window's geometry and option colours, the
// field-move description, the text box and its wait task, the held-item
// messages with their quest-log records, giving and taking items, and the
// animated HP change.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "font_support.h"
#include "frontend/start_menu.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "item/item.h"
#include "item/mail_data.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_messages.h"
#include "party_menu_windows_support.h"
#include "party_support.h"
#include "printed_texts.h"
#include "quest_log_record.h"
#include "scene_harness.h"
#include "script/quest_log.h"
#include "system/save_blocks.h"

namespace {

using namespace party_windows;
using orvane_test::Text;
using orvane_test::UpToEos;
using party_world::SetText;

constexpr u16 kTm = ITEM_TM01;
constexpr u16 kBerry = 140;
constexpr u16 kPotion = critter_world::kItemPotion;

// Several tests call SetUp again inside their case loops to get a fresh party and menu, so SetUp
// has to be repeatable without a TearDown in between. PartyHeldItems builds on this fixture and
// adds items and a bag.
class PartyMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        party_world::Install();
        party_windows::Install();
        sOpening = Opening{};
        // A zeroed slot counts as free mail space. The mail test fills the slots, and a later test
        // that gives mail would find no room if they stayed filled.
        memset(gSaveBlock1Ptr->mail, 0, sizeof(gSaveBlock1Ptr->mail));
    }
    void TearDown() override { gFieldCallTrace = nullptr; }

    // Built once per test object, so a second SetUp call within a test does not construct a new
    // log.
    orvane_test::PrintLog prints;

    // Opens the menu (it runs from frame 1) and lets it settle.
    static void Open(int frames = 3) { OpenMenu(frames); }

    static void SetHp(u8 slot, u16 hp) { SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HP, &hp); }

    static void MakeEgg(u8 slot)
    {
        u8 egg = TRUE;
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_IS_EGG, &egg);
    }

    // The result includes the closing EOS, as Text's does, so a comparison of the two also catches
    // text that runs on too long or stops early.
    static std::vector<u8> Var4() { return UpToEos(gStringVar4); }
};

// --- Prompts ---

TEST_F(PartyMessages, PromptsTakeTheirTemplateAndChooseCritterSaysCancelWithOneAble)
{
    struct Case
    {
        const char *name;
        u32 id;
        // Runs after the menu has opened, because some cases write through sPartyMenuInternal,
        // which has to exist by then.
        void (*arrange)(void);
        const char *text;   // nullptr: no prompt
        const WindowTemplate *window;
    };
    // The party: slot 0 able, slot 1 fainted, slot 2 able.
    const Case cases[] = {
        {"two able", 0, [] {}, "P0", &kDefaultPrompt},
        {"one able", 0, [] { SetHp(2, 0); }, "P1", &kDefaultPrompt},
        {"one able and an egg", 0,
         [] {
             // Slot 1 has no HP, yet as an egg it still counts beside slot 0. That makes two, so
             // the prompt stays P0 where the case above gets P1.
             SetHp(2, 0);
             MakeEgg(1);
         },
         "P0", &kDefaultPrompt},
        {"must send out, one able", 0,
         [] {
             // The same party as in "one able", which gives P1. The action alone keeps the prompt
             // at P0.
             SetHp(2, 0);
             gPartyMenu.action = PM_ACTION_MUST_SEND_OUT;
         },
         "P0", &kDefaultPrompt},
        {"choosing several", 0, [] { sPartyMenuInternal->chooseMultiple = TRUE; }, "P2", &kDefaultPrompt},
        {"move to where", 3, [] {}, "P3", &kDefaultPrompt},
        {"do what", 22, [] {}, "P22", &kDoWhatPrompt},
        {"which move", 23, [] {}, "P23", &kWhichMovePrompt},
        {"boost", 24, [] {}, "P24", &kWhichMovePrompt},
        {"item", 25, [] {}, "P25", &kItemPrompt},
        {"mail", 26, [] {}, "P26", &kMailPrompt},
        {"none", PM_MSG_NONE, [] {}, nullptr, nullptr},
        {"past the table", 27, [] {}, nullptr, nullptr},
        {"far past the table", 100, [] {}, nullptr, nullptr},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without a fresh party the HP of 0 set for slot 2 in one case would carry over and change
        // which prompt the next case gets.
        SetUp();
        Open();
        ASSERT_NE(sPartyMenuInternal, nullptr);
        c.arrange();
        // A prompt is up already; the request replaces it.
        DisplayPartyMenuStdMessage(22);
        // Keeps the old window's id, so that the cases without a prompt can check that the window
        // itself was removed and not just forgotten by the menu.
        u8 before = MenuWindow(PARTY_WINDOW_PROMPT);
        ASSERT_NE(before, WINDOW_NONE);
        // The prompt shown above left its text here. Wiping it means the comparison below can only
        // pass on text written by the second request.
        memset(gStringVar4, EOS, sizeof(gStringVar4));
        DisplayPartyMenuStdMessage(c.id);
        u8 window = MenuWindow(PARTY_WINDOW_PROMPT);
        if (c.text == nullptr)
        {
            EXPECT_EQ(window, WINDOW_NONE);
            EXPECT_EQ(gWindows[before].window.bg, WINDOW_NONE);   // removed
            continue;
        }
        ASSERT_NE(window, WINDOW_NONE);
        EXPECT_EQ(Var4(), Text(c.text));
        EXPECT_EQ(WindowAttr(window, WINDOW_TILEMAP_TOP), c.window->tilemapTop);
        EXPECT_EQ(WindowAttr(window, WINDOW_WIDTH), c.window->width);
        int shown = 0;
        // Looks through all windows and not just the menu's own id: a replaced prompt that was
        // never removed would still sit on background 2 at row 17 and make the count 2.
        for (const Window &w : gWindows)
            shown += w.window.bg == 2 && w.window.tilemapTop == 17;
        EXPECT_EQ(shown, 1);   // the earlier prompt is gone
    }
}

// --- Selection window ---

TEST_F(PartyMessages, SelectionWindowsHaveTheirKindsGeometry)
{
    struct Case
    {
        u8 kind, options;
        u8 left, top, width, height;
        u16 firstTile;
    };
    // The windows grow upwards from a fixed bottom edge at row 19. An action window is two rows
    // high per option, so 1 option gives top 17 and height 2, 3 give 13 and 6, and 8 give 3 and
    // 16. The moves window has height 8 with 3 options, and a kind outside the known ones, here 7,
    // gets the same geometry as moves.
    const Case cases[] = {
        {SELECTWINDOW_ACTIONS, 1, 19, 17, 10, 2, 0x2BF},
        {SELECTWINDOW_ACTIONS, 3, 19, 13, 10, 6, 0x2BF},
        {SELECTWINDOW_ACTIONS, 8, 19, 3, 10, 16, 0x2BF},
        {SELECTWINDOW_ITEM, 3, 22, 13, 7, 6, 0x373},
        {SELECTWINDOW_MAIL, 3, 19, 13, 10, 6, 0x373},
        {SELECTWINDOW_MOVES, 3, 18, 11, 11, 8, 0x2BF},
        {7, 3, 18, 11, 11, 8, 0x2BF},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << (int)c.kind << ", " << (int)c.options << " options");
        SetUp();
        Open();
        // The option list is written straight into the open menu, since DisplaySelectionWindow
        // takes only the kind and finds the options there. Which option fills the list does not
        // matter, as only the geometry is checked.
        sPartyMenuInternal->numActions = c.options;
        for (u8 i = 0; i < c.options; i++)
            sPartyMenuInternal->actions[i] = CURSOR_OPTION_SUMMARY;
        u8 window = DisplaySelectionWindow(c.kind);
        ASSERT_NE(window, WINDOW_NONE);
        EXPECT_EQ(MenuWindow(PARTY_WINDOW_SELECTION), window);
        EXPECT_EQ(WindowAttr(window, WINDOW_BG), 2u);
        EXPECT_EQ(WindowAttr(window, WINDOW_TILEMAP_LEFT), c.left);
        EXPECT_EQ(WindowAttr(window, WINDOW_TILEMAP_TOP), c.top);
        EXPECT_EQ(WindowAttr(window, WINDOW_WIDTH), c.width);
        EXPECT_EQ(WindowAttr(window, WINDOW_HEIGHT), c.height);
        EXPECT_EQ(WindowAttr(window, WINDOW_PALETTE_NUM), 14u);
        EXPECT_EQ(WindowAttr(window, WINDOW_BASE_BLOCK), c.firstTile);
    }
}

// Colours of the glyph pixels in a row of 16 lines.
std::vector<u8> RowColours(u8 window, int row)
{
    // Each colour is listed once, in order of first appearance, and background pixels are not
    // skipped. Callers should therefore ask whether a colour is present and not compare the whole
    // list.
    std::vector<u8> seen;
    int width = (int)GetWindowAttribute(window, WINDOW_WIDTH) * 8;
    for (int y = row * 16; y < row * 16 + 16; y++)
        for (int x = 0; x < width; x++)
        {
            u8 colour = orvane_test::WindowPixel(window, x, y);
            bool known = false;
            for (u8 s : seen)
                known |= s == colour;
            if (!known)
                seen.push_back(colour);
        }
    return seen;
}

bool Has(const std::vector<u8> &colours, u8 colour)
{
    for (u8 c : colours)
        if (c == colour)
            return true;
    return false;
}

TEST_F(PartyMessages, FieldMoveOptionsPrintInTheirOwnColourSet)
{
    Open();
    // Set 3 draws in colour 7, set 4 (field moves) in colour 9.
    const u8 sets[] = {0, 7, 2, 0, 9, 2};
    // The table is flat with three bytes to a set, so set 3 starts at index 9 and these six bytes
    // replace sets 3 and 4 together. Colours 7 and 9 differ on purpose, so that a row's pixels
    // tell which set drew it.
    memcpy(&sFontColorTable[3 * 3], sets, sizeof(sets));
    SetText(gMoveNames[kFlash], "FLASH");
    sPartyMenuInternal->numActions = 3;
    // The order fixes the rows read back below: summary in row 0, the field move in row 1, cancel
    // in row 2.
    const u8 options[] = {CURSOR_OPTION_SUMMARY, CURSOR_OPTION_FIELD_MOVES, CURSOR_OPTION_CANCEL1};
    memcpy(sPartyMenuInternal->actions, options, sizeof(options));
    u8 window = DisplaySelectionWindow(SELECTWINDOW_ACTIONS);
    ASSERT_NE(window, WINDOW_NONE);
    std::vector<u8> summary = RowColours(window, 0), flash = RowColours(window, 1), cancel = RowColours(window, 2);
    EXPECT_TRUE(Has(summary, 7));
    EXPECT_FALSE(Has(summary, 9));
    EXPECT_TRUE(Has(flash, 9));
    EXPECT_FALSE(Has(flash, 7));
    EXPECT_TRUE(Has(cancel, 7));
    // The option refers to the move name entry itself, which is why the name set above is what the
    // window prints.
    EXPECT_EQ(sCursorOptions[CURSOR_OPTION_FIELD_MOVES].text, gMoveNames[kFlash]);
}

TEST_F(PartyMessages, TheDescriptionWindowFollowsFieldMoveOptionsOnly)
{
    Open();
    ToggleFieldMoveDescriptionWindow(CURSOR_OPTION_SUMMARY);
    EXPECT_EQ(MenuWindow(PARTY_WINDOW_FIELD_MOVE_DESC), WINDOW_NONE);
    // Field-move options count on from CURSOR_OPTION_FIELD_MOVES, and the offset is also the index
    // into the description table: offset 0 is flash, offset 1 is cut.
    ToggleFieldMoveDescriptionWindow(CURSOR_OPTION_FIELD_MOVES + 1);   // cut
    u8 window = MenuWindow(PARTY_WINDOW_FIELD_MOVE_DESC);
    ASSERT_NE(window, WINDOW_NONE);
    EXPECT_EQ(WindowAttr(window, WINDOW_WIDTH), sFieldMoveDescriptionWindowTemplate[0].width);
    ToggleFieldMoveDescriptionWindow(CURSOR_OPTION_FIELD_MOVES);   // another move: the same window
    EXPECT_EQ(MenuWindow(PARTY_WINDOW_FIELD_MOVE_DESC), window);
    ToggleFieldMoveDescriptionWindow(CURSOR_OPTION_SWITCH);
    EXPECT_EQ(MenuWindow(PARTY_WINDOW_FIELD_MOVE_DESC), WINDOW_NONE);
    // Clearing the menu's id is not enough; the window must also be released, or each visit to a
    // field move would use up another one.
    EXPECT_EQ(gWindows[window].window.bg, WINDOW_NONE);
    EXPECT_EQ(sFieldMoveDescriptionTable[1], gText_CutATreeOrGrass);
    EXPECT_EQ(sFieldMoveDescriptionTable[9], sFieldMoveDescriptionTable[10]);   // the two HP-sharing moves
}

// --- Text box ---

TEST_F(PartyMessages, TheWaitTaskClearsTheTextBoxUnlessKeptOpen)
{
    for (bool keepOpen : {false, true})
    {
        SCOPED_TRACE(keepOpen ? "kept open" : "closed");
        SetUp();
        Open();
        SetText(gStringVar4, "HELLO");
        DisplayPartyMenuMessage(gStringVar4, keepOpen);
        EXPECT_EQ(TextBoxShown(prints), Text("HELLO"));
        EXPECT_TRUE(IsPartyMenuTextPrinterActive());
        const u16 *map = (const u16 *)GetBgTilemapBuffer(2);
        ASSERT_NE(map, nullptr);
        const WindowTemplate &box = kSlotWindows[PARTY_TEXT_BOX_WINDOW];
        // The tilemap has 32 entries to a row. One row up and one column left of the text area is
        // the top left corner of the frame drawn around it, and a nonzero entry there means the
        // frame is present.
        u16 frameCorner = map[(box.tilemapTop - 1) * 32 + box.tilemapLeft - 1];
        EXPECT_NE(frameCorner, 0);   // the frame is drawn
        // No main callback runs in this test, so tasks and text printers are both stepped by hand.
        // The limit of 600 turns a message that never ends into a failure and not a hang.
        for (int frame = 0; frame < 600 && IsPartyMenuTextPrinterActive(); frame++)
            RunTasks(), RunTextPrinters();
        EXPECT_FALSE(IsPartyMenuTextPrinterActive());
        // The pointer leads into the background's own buffer, so reading the same cell again shows
        // what the wait task did to it: blank after a closed message, still drawn after one kept
        // open.
        frameCorner = map[(box.tilemapTop - 1) * 32 + box.tilemapLeft - 1];
        EXPECT_EQ(frameCorner != 0, keepOpen);
    }
}

// With the real font table and a text speed, only the menu's own main
// callback runs: the text box's printer still comes to its end.
TEST_F(PartyMessages, AMessageAtATextSpeedEndsUnderTheMenusOwnCallback)
{
    Open();
    // Has to stay in scope until the end of the test, so that each callback below runs at this
    // text speed.
    orvane_test::SlowTextSpeed slow;
    SetText(gStringVar4, "HELLO");
    DisplayPartyMenuMessage(gStringVar4, FALSE);
    CB2_UpdatePartyMenu();
    EXPECT_TRUE(IsPartyMenuTextPrinterActive());   // still printing
    // Starts at 1 because the callback above already used one frame.
    int frames = 1;
    for (; frames < 200 && IsPartyMenuTextPrinterActive(); frames++)
        CB2_UpdatePartyMenu();
    EXPECT_FALSE(IsPartyMenuTextPrinterActive());
    // The menu's check and the window's printer are asked separately, so that the one cannot
    // report the end while the other is still running.
    EXPECT_FALSE(IsTextPrinterActive(PARTY_TEXT_BOX_WINDOW));
    EXPECT_GE(frames, 10);   // the letters came one at a time
}

// --- Held items ---

class PartyHeldItems : public PartyMessages
{
protected:
    void SetUp() override
    {
        PartyMessages::SetUp();
        // With the table wiped, only the items set up below have a pocket and a name. The base
        // SetUp has to come first, or it could put its own entries back.
        memset(gItems, 0, sizeof(gItems));
        gItems[kPotion].pocket = POCKET_ITEMS;
        gItems[kTm].pocket = POCKET_TM_CASE;
        gItems[kBerry].pocket = POCKET_BERRY_POUCH;
        gItems[ITEM_ORANGE_MAIL].pocket = POCKET_ITEMS;
        gItems[ITEM_TM_CASE].pocket = POCKET_KEY_ITEMS;
        gItems[ITEM_BERRY_POUCH].pocket = POCKET_KEY_ITEMS;
        SetText(gItems[kPotion].name, "POTION");
        SetText(gItems[kTm].name, "TM");
        SetText(gItems[kBerry].name, "BERRY");
        // The names of the two containers matter as well: the message for a full pocket names the
        // container of the item, so a TM gives "FULL CASE" and a berry "FULL POUCH", while an
        // ordinary item gives "FULL BAG".
        SetText(gItems[ITEM_TM_CASE].name, "CASE");
        SetText(gItems[ITEM_BERRY_POUCH].name, "POUCH");
        SetText(gText_MenuBag, "BAG");
        SetBagPocketsPointers();
        ClearBag();
    }
    static u16 Held(u8 slot) { return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HELD_ITEM, nullptr); }
    static void Hold(u8 slot, u16 item) { SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HELD_ITEM, &item); }
};

TEST_F(PartyHeldItems, MailNeedsAFreeMailSlotOtherItemsAreSimplyHeld)
{
    GiveItemToCritter(&gPlayerParty[0], kPotion);
    EXPECT_EQ(Held(0), kPotion);
    GiveItemToCritter(&gPlayerParty[1], ITEM_ORANGE_MAIL);
    EXPECT_EQ(Held(1), ITEM_ORANGE_MAIL);
    // The mail value is the index of the save block slot that was taken. All slots were empty, so
    // the first one, 0, is used.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_MAIL, nullptr), 0u);
    for (u32 i = 0; i < PARTY_MAIL_SLOTS; i++)
        gSaveBlock1Ptr->mail[i].itemId = ITEM_ORANGE_MAIL;
    GiveItemToCritter(&gPlayerParty[2], ITEM_ORANGE_MAIL);
    EXPECT_EQ(Held(2), ITEM_NONE);   // no mail slot: nothing given
}

TEST_F(PartyHeldItems, TakingKeepsTheItemWhenTheBagIsFullAndNamesItsCase)
{
    struct Case
    {
        const char *name;
        u16 item;
        bool fill;   // the item's pocket is full
        u8 result;
        const char *full;
    };
    const Case cases[] = {
        {"nothing held", ITEM_NONE, false, TAKE_ITEM_NOTHING, nullptr},
        {"taken", kPotion, false, TAKE_ITEM_TAKEN, nullptr},
        {"items pocket full", kPotion, true, TAKE_ITEM_BAG_FULL, "FULL BAG"},
        {"machine, case full", kTm, true, TAKE_ITEM_BAG_FULL, "FULL CASE"},
        {"berry, pouch full", kBerry, true, TAKE_ITEM_BAG_FULL, "FULL POUCH"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the bag again, so that a pocket filled for one case is not still full in the
        // next.
        SetUp();
        Hold(0, c.item);
        if (c.fill)
        {
            u8 pocket = gItems[c.item].pocket;
            // Pocket numbers start at 1 and the array at 0.
            BagPocket &p = gBagPockets[pocket - 1];
            for (u32 i = 0; i < p.capacity; i++)
            {
                // Every slot gets a different id from 200 up. Filling with the held item itself
                // could let one more be stacked on it, and the pocket would not count as full.
                p.itemSlots[i].itemId = (u16)(200 + i);
                SetBagItemQuantity(&p.itemSlots[i].quantity, 1);
            }
        }
        EXPECT_EQ(TryTakeCritterItem(&gPlayerParty[0]), c.result);
        // A full bag must leave the item with the creature, or it would be lost. With nothing held
        // c.item is ITEM_NONE, so the same line covers that case.
        EXPECT_EQ(Held(0), c.result == TAKE_ITEM_TAKEN ? ITEM_NONE : c.item);
        if (c.result == TAKE_ITEM_TAKEN)
        {
            EXPECT_TRUE(CheckBagHasItem(c.item, 1));
        }
        if (c.full != nullptr)
        {
            BufferBagFullCantTakeItemMessage(c.item);
            EXPECT_EQ(Var4(), Text(c.full));
        }
    }
}

TEST_F(PartyHeldItems, MessagesNameTheCreatureAndItemAndRecordTheirEvent)
{
    Open();
    u8 nick[32];
    GetCritterNickname(&gPlayerParty[0], nick);
    std::vector<u8> name = UpToEos(nick);
    // Drops the closing EOS, because the name is joined into the middle of a longer text below.
    name.pop_back();
    // Builds the expected text from a word, the name and the item, in the order the message uses,
    // and closes it with EOS: "GAVE", the name, "POTION" with nameFirst, or "TOOK", "POTION", the
    // name without it.
    auto expect = [&](const char *word, bool nameFirst, const char *item) {
        std::vector<u8> t = orvane_test::Bytes({word, " "});
        std::vector<u8> itemText = orvane_test::Bytes({item});
        const std::vector<u8> &a = nameFirst ? name : itemText, &b = nameFirst ? itemText : name;
        t.insert(t.end(), a.begin(), a.end());
        t.push_back(orvane_test::GameChar(' '));
        t.insert(t.end(), b.begin(), b.end());
        t.push_back(EOS);
        return t;
    };
    struct Case
    {
        const char *name;
        u8 fromBag;
        u8 action;
        u16 event;
    };
    // fromBag decides first and the action only afterwards: without it the event is 5 whatever the
    // action, as the last case shows, and with it the item PC's action makes 7 in place of 6.
    const Case gave[] = {
        {"from the menu", FALSE, PM_ACTION_CHOOSE, 5},
        {"from the bag", TRUE, PM_ACTION_GIVE_BAG_ITEM, 6},
        {"from the item PC", TRUE, PM_ACTION_GIVE_PC_ITEM, 7},
        {"the menu, even in the PC's action", FALSE, PM_ACTION_GIVE_PC_ITEM, 5},
    };
    // Before the held-item flag these events open no scene: one is recording.
    orvane_test::QuestLogRecording recording;
    for (const Case &c : gave)
    {
        SCOPED_TRACE(c.name);
        gPartyMenu.action = c.action;
        // The log keeps growing through the loop, so each message is measured against the count
        // just before it: exactly one new event.
        size_t count = orvane_test::QuestLogEvents().size();
        DisplayGaveHeldItemMessage(&gPlayerParty[0], kPotion, FALSE, c.fromBag);
        EXPECT_EQ(orvane_test::QuestLogEvents().size(), count + 1);
        EXPECT_EQ(orvane_test::LastQuestLogEvent().eventId, c.event);
        EXPECT_EQ(orvane_test::LastQuestLogEvent().Word(0), kPotion);
        EXPECT_EQ(Var4(), expect("GAVE", true, "POTION"));
        EXPECT_TRUE(IsPartyMenuTextPrinterActive());
    }
    DisplayTookHeldItemMessage(&gPlayerParty[0], kPotion, TRUE);
    EXPECT_EQ(orvane_test::LastQuestLogEvent().eventId, QL_EVENT_TOOK_HELD_ITEM);
    EXPECT_EQ(Var4(), expect("TOOK", false, "POTION"));

    size_t count = orvane_test::QuestLogEvents().size();
    DisplayAlreadyHoldingItemSwitchMessage(&gPlayerParty[0], kPotion, TRUE);
    EXPECT_EQ(orvane_test::QuestLogEvents().size(), count);   // no event
    EXPECT_EQ(Var4(), expect("HOLDS", true, "POTION"));

    // The switch message is not handed a creature, so the menu's slot and action are set before
    // the call.
    gPartyMenu.slotId = 0;
    gPartyMenu.action = PM_ACTION_CHOOSE;
    // The new item comes first in the arguments and in the text, but the recorded event has them
    // the other way round, with the item taken away in word 0.
    DisplaySwitchedHeldItemMessage(kPotion, kBerry, TRUE);
    EXPECT_EQ(orvane_test::LastQuestLogEvent().eventId, QL_EVENT_SWAPPED_HELD_ITEM);
    EXPECT_EQ(orvane_test::LastQuestLogEvent().Word(0), kBerry);    // taken
    EXPECT_EQ(orvane_test::LastQuestLogEvent().Word(1), kPotion);   // given
    EXPECT_EQ(Var4(), Text("SWITCHED POTION BERRY"));
}

// --- HP change ---

int sFollowUps;
// Serves as a recognisable follow-up: the tests compare the task's function with this address to
// see that control was handed on.
void Task_FollowUp(u8 taskId)
{
    (void)taskId;
    sFollowUps++;
}

TEST_F(PartyMessages, HpChangesStepAFrameAndStopAtZeroAndTheMaximum)
{
    struct Case
    {
        const char *name;
        u16 hp;
        s8 step;
        s16 total;
        u16 end;
        int frames;
        const char *gain;   // nullptr: gStringVar2 untouched
    };
    Open();
    const u16 max = (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_MAX_HP, nullptr);
    // The cases start as low as the maximum minus 10, and the losses start from 10, so a smaller
    // maximum would make those starting values meaningless.
    ASSERT_GT(max, 12);
    // The sign lies in the step, and the total is a positive number of points. A gain of 10 from 2
    // below the maximum takes 2 frames and reports "2", the points really gained. A loss from 0
    // still needs one frame to notice the end, and the HP must remain 0 and not wrap to 65535.
    const Case cases[] = {
        {"a gain", (u16)(max - 10), 1, 5, (u16)(max - 5), 5, "5"},
        {"a gain stops at the maximum", (u16)(max - 2), 1, 10, max, 2, "2"},
        {"a loss", 10, -1, 4, 6, 4, nullptr},
        {"a loss stops at 0", 3, -1, 10, 0, 3, nullptr},
        {"a loss from 0 writes no wrapped value", 0, -1, 5, 0, 1, nullptr},
    };
    u8 task = CreateTask(TaskDummy, 0);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetHp(0, c.hp);
        // A marker that shows whether the buffer was written: a gain replaces it with the number
        // of points, a loss leaves it alone.
        SetText(gStringVar2, "X");
        sFollowUps = 0;
        PartyMenuModifyHP(task, 0, c.step, c.total, Task_FollowUp);
        EXPECT_EQ(gTasks[task].data[HP_TASK_START], (s16)c.hp);
        int frames = 0;
        // Calling the task's function directly makes one call one frame. The last step also hands
        // over to the follow-up in the same call, so a gain of 5 takes 5 calls and not 6.
        while (frames < 100 && gTasks[task].func == Task_PartyMenuModifyHP)
        {
            gTasks[task].func(task);
            frames++;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(gTasks[task].func, Task_FollowUp);
        EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr), c.end);
        EXPECT_EQ(UpToEos(gStringVar2), Text(c.gain != nullptr ? c.gain : "X"));
    }
}

TEST_F(PartyMessages, ResetHpTaskDataSetsOneWordOrTheFollowUp)
{
    u8 task = CreateTask(TaskDummy, 0);
    // Setting the current HP also sets the starting HP, so both words read 30 afterwards. The
    // number of steps left, set next, touches neither.
    ResetHPTaskData(task, HP_TASK_CURRENT, 30);
    EXPECT_EQ(gTasks[task].data[HP_TASK_CURRENT], 30);
    EXPECT_EQ(gTasks[task].data[HP_TASK_START], 30);
    ResetHPTaskData(task, HP_TASK_STEPS_LEFT, 7);
    EXPECT_EQ(gTasks[task].data[HP_TASK_STEPS_LEFT], 7);
    EXPECT_EQ(gTasks[task].data[HP_TASK_CURRENT], 30);
    // The follow-up travels as an address in the value argument. Setting it makes the HP task the
    // running function at once and keeps the follow-up aside until SwitchTaskToFollowupFunc puts
    // it in place.
    ResetHPTaskData(task, HP_TASK_FOLLOWUP, PcAddrOf(reinterpret_cast<const void *>(Task_FollowUp)));
    EXPECT_EQ(gTasks[task].func, Task_PartyMenuModifyHP);
    SwitchTaskToFollowupFunc(task);
    EXPECT_EQ(gTasks[task].func, Task_FollowUp);
}

}   // namespace
