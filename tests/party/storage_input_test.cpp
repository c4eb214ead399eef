// Storage input: the key tables of the box, party, title and button areas,
// the group modes, the quick mode and its toggle, the selection menu's
// entries by box option, its window and its keys, and held keys that keep
// the boxes scrolling on the running screen.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/window.h"
#include "party/storage_graphics.h"
#include "storage_input_support.h"
#include "storage_multi_move_support.h"
#include "storage_support.h"

namespace {

using namespace storage_world;
using storage_input_world::Press;

// Place stores this marker, so a test that still finds it after Press knows the handler requested
// no cursor move.
constexpr u8 kNoArea = 0xEE;     // newCursorArea before a case: no move asked
// With six columns, position 7 is row 1, column 1. Its right neighbour 8 stays empty and SetUp
// puts a second creature at 9, so the tables have an occupied and an empty position side by side.
constexpr u8 kCreaturePos = 7;   // box 0 positions with a creature
constexpr u8 kEmptyPos = 8;

// Shared world for the storage input tests: party slots 0 and 1 are filled, and box 0 holds
// creatures at 7 and 9. Tests open the screen, set the cursor with Place, press keys and read back
// what was written to gStorage. The empty slots used in the tables, such as party slot 4 and box
// position 8, depend on this layout, so a creature added here can change expected results.
class StorageInputTest : public orvane_test::StorageTest
{
protected:
    // Some tests call this again at the start of each loop pass with no TearDown in between, so
    // whatever is added here must stand being run repeatedly within one test.
    void SetUp() override
    {
        StorageTest::SetUp();
        storage_input_world::MenuTexts();
        // The tests write the button mode straight into gSaveBlock2. Aiming the pointer at the
        // same block makes that value visible to code that reads through gSaveBlock2Ptr.
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock2.optionsButtonMode = 0;
        sInMultiMoveMode = FALSE;
        PutInParty(0);
        PutInParty(1);
        PutInBox(0, kCreaturePos, critter_world::kPlain);
        PutInBox(0, 9, critter_world::kPlain);
    }
    // The move flags are globals that outlive a test. Quick cases leave sInMultiMoveMode TRUE, so
    // it is cleared here before the next test starts.
    void TearDown() override
    {
        sInMultiMoveMode = FALSE;
        // Cases with a carried creature finish with this flag still TRUE, and the SetUp above does
        // not clear it itself. Without this line a later test could start with a creature in hand.
        sIsCritterBeingMoved = FALSE;
        StorageTest::TearDown();
    }

    // Puts the cursor somewhere without pressing keys, and resets the fields a move request fills
    // in. Anything other than these values after Press therefore comes from that press. It writes
    // through gStorage, so the tests call it after OpenScreen. It leaves newCursorPosition alone,
    // which is why that field means nothing unless newCursorArea has changed.
    static void Place(u8 area, s8 position)
    {
        sCursorArea = area;
        sCursorPosition = position;
        gStorage->newCursorArea = kNoArea;
        gStorage->cursorVerticalWrap = 0;
        gStorage->cursorHorizontalWrap = 0;
        gStorage->cursorFlipTimer = 0;
    }

    // Collects the text ids in menu order, so one vector comparison checks the entries, their
    // order and their number. The result is empty when the menu has no entries.
    static std::vector<int> MenuIds()
    {
        std::vector<int> ids;
        for (u8 i = 0; i < gStorage->menuItemsCount; i++)
            ids.push_back(gStorage->menuItems[i].textId);
        return ids;
    }
};

// --- Key tables by area ---

struct KeyCase
{
    const char *name;
    u8 option;
    u8 area;
    // The meaning depends on the area: 0 to 29 in the box, in rows of six; 0 to 6 in the party,
    // where 6 is the close entry; 0 on the title; and 0 for party or 1 for close on the buttons.
    s8 position;
    u16 keys;       // newly pressed
    u16 heldOnly;   // held, not new
    u8 buttonMode;
    // Written to cursorPrevPartyPos before the press. It is the slot that Right returns to from
    // party slot 0.
    u8 prevPartyPos;
    u8 result;
    u8 newArea;   // kNoArea: the cursor is not sent anywhere
    // Compared only when newArea is a real area, so the 0 in rows without a move is just filler.
    u8 newPosition;
    // Expected wrap direction: 1 when Down leaves the bottom row for the buttons, -1 when Up goes
    // from the buttons back to the bottom row, otherwise 0.
    s8 verticalWrap;
    // -1 when Left passes column 0 and 1 when Right passes column 5. Left and Right on the two
    // buttons also go round, but report 0.
    s8 horizontalWrap;
    bool flips;           // the hand flips during the glide
    // Signed and wider than the u8 field it is compared with, so -1 cannot clash with a real slot.
    s16 prevPartyAfter;   // -1: not checked
};

constexpr u8 M = OPTION_MOVE_CRITTERS;
constexpr u8 BOX = CURSOR_AREA_IN_BOX;
constexpr u8 PARTY = CURSOR_AREA_IN_PARTY;
constexpr u8 TITLE = CURSOR_AREA_BOX_TITLE;
constexpr u8 BUTTONS = CURSOR_AREA_BUTTONS;
constexpr u8 MOVE = INPUT_MOVE_CURSOR;

// Up and Down change the position by 6, as in 8 to 2 and 3 to 9, while Left and Right wrap inside
// the row, as in 6 to 11. From the bottom row the column picks the button: 24 to 26 lead to button
// 0 and 27 to 29 to button 1. Rows with two keys pin the order of the checks: Up is tested before
// Start, and A on an empty position lets B through.
const KeyCase kBoxKeys[] = {
    {"UpARow", M, BOX, 8, DPAD_UP, 0, 0, 0, MOVE, BOX, 2, 0, 0, false, -1},
    {"UpFromTheTopRowToTheTitle", M, BOX, 3, DPAD_UP, 0, 0, 0, MOVE, TITLE, 0, 0, 0, false, -1},
    {"DownARow", M, BOX, 3, DPAD_DOWN, 0, 0, 0, MOVE, BOX, 9, 0, 0, false, -1},
    {"Down24ToThePartyButton", M, BOX, 24, DPAD_DOWN, 0, 0, 0, MOVE, BUTTONS, 0, 1, 0, true, -1},
    {"Down26ToThePartyButton", M, BOX, 26, DPAD_DOWN, 0, 0, 0, MOVE, BUTTONS, 0, 1, 0, true, -1},
    {"Down27ToTheCloseButton", M, BOX, 27, DPAD_DOWN, 0, 0, 0, MOVE, BUTTONS, 1, 1, 0, true, -1},
    {"Down29ToTheCloseButton", M, BOX, 29, DPAD_DOWN, 0, 0, 0, MOVE, BUTTONS, 1, 1, 0, true, -1},
    {"LeftInARow", M, BOX, 7, DPAD_LEFT, 0, 0, 0, MOVE, BOX, 6, 0, 0, false, -1},
    {"LeftFromColumn0Wraps", M, BOX, 6, DPAD_LEFT, 0, 0, 0, MOVE, BOX, 11, 0, -1, false, -1},
    {"RightInARow", M, BOX, 7, DPAD_RIGHT, 0, 0, 0, MOVE, BOX, 8, 0, 0, false, -1},
    {"RightFromColumn5Wraps", M, BOX, 11, DPAD_RIGHT, 0, 0, 0, MOVE, BOX, 6, 0, 1, false, -1},
    {"StartToTheTitle", M, BOX, 14, START_BUTTON, 0, 0, 0, MOVE, TITLE, 0, 0, 0, false, -1},
    {"UpBeforeStart", M, BOX, 14, DPAD_UP | START_BUTTON, 0, 0, 0, MOVE, BOX, 8, 0, 0, false, -1},
    {"AOnACreatureOpensTheMenu", M, BOX, kCreaturePos, A_BUTTON, 0, 0, 0, INPUT_IN_MENU, kNoArea, 0, 0, 0, false,
     -1},
    {"AOnNothingFallsOnToB", M, BOX, kEmptyPos, A_BUTTON | B_BUTTON, 0, 0, 0, INPUT_PRESSED_B, kNoArea, 0, 0, 0,
     false, -1},
    {"B", M, BOX, kEmptyPos, B_BUTTON, 0, 0, 0, INPUT_PRESSED_B, kNoArea, 0, 0, 0, false, -1},
    {"HeldLOutsideTheButtonModeDoesNothing", M, BOX, 3, 0, L_BUTTON, 0, 0, INPUT_NONE, kNoArea, 0, 0, 0, false, -1},
    {"HeldLInTheButtonModeScrolls", M, BOX, 3, 0, L_BUTTON, 1, 0, INPUT_SCROLL_LEFT, kNoArea, 0, 0, 0, false, -1},
    {"HeldRInTheButtonModeScrolls", M, BOX, 3, 0, R_BUTTON, 1, 0, INPUT_SCROLL_RIGHT, kNoArea, 0, 0, 0, false, -1},
    {"HeldRInButtonMode2DoesNothing", M, BOX, 3, 0, R_BUTTON, 2, 0, INPUT_NONE, kNoArea, 0, 0, 0, false, -1},
};

// Left from a slot goes to slot 0 and stores where it came from, so Right can return there: from
// 3, Left stores 3. On slot 0 Left does nothing and keeps the stored slot, and the later checks
// still run, so Left with Right goes back and Left with B hides the party. Close and B depend on
// the option: when depositing they give the close and B results, when moving they hide the party.
const KeyCase kPartyKeys[] = {
    {"UpFromSlot0WrapsToClose", M, PARTY, 0, DPAD_UP, 0, 0, 1, MOVE, PARTY, 6, 0, 0, false, -1},
    {"DownFromCloseWrapsToSlot0", M, PARTY, 6, DPAD_DOWN, 0, 0, 1, MOVE, PARTY, 0, 0, 0, false, -1},
    {"LeftRemembersTheSlot", M, PARTY, 3, DPAD_LEFT, 0, 0, 1, MOVE, PARTY, 0, 0, 0, false, 3},
    {"RightFromSlot0GoesBack", M, PARTY, 0, DPAD_RIGHT, 0, 0, 4, MOVE, PARTY, 4, 0, 0, false, 4},
    {"LeftAndRightOnSlot0GoBack", M, PARTY, 0, DPAD_LEFT | DPAD_RIGHT, 0, 0, 5, MOVE, PARTY, 5, 0, 0, false, 5},
    {"LeftOnSlot0DoesNothing", M, PARTY, 0, DPAD_LEFT, 0, 0, 2, INPUT_NONE, kNoArea, 0, 0, 0, false, 2},
    {"LeftOnSlot0FallsOnToB", M, PARTY, 0, DPAD_LEFT | B_BUTTON, 0, 0, 2, INPUT_HIDE_PARTY, kNoArea, 0, 0, 0, false,
     -1},
    {"RightFromASlotHidesTheParty", M, PARTY, 2, DPAD_RIGHT, 0, 0, 1, INPUT_HIDE_PARTY, kNoArea, 0, 0, 0, false, -1},
    {"AOnCloseWhenDepositingCloses", OPTION_DEPOSIT, PARTY, 6, A_BUTTON, 0, 0, 1, INPUT_CLOSE_BOX, kNoArea, 0, 0, 0,
     false, -1},
    {"AOnCloseWhenMovingHides", M, PARTY, 6, A_BUTTON, 0, 0, 1, INPUT_HIDE_PARTY, kNoArea, 0, 0, 0, false, -1},
    {"AOnACreatureOpensTheMenu", M, PARTY, 1, A_BUTTON, 0, 0, 1, INPUT_IN_MENU, kNoArea, 0, 0, 0, false, -1},
    {"AOnAnEmptySlotFallsOnToB", OPTION_DEPOSIT, PARTY, 4, A_BUTTON | B_BUTTON, 0, 0, 1, INPUT_PRESSED_B, kNoArea, 0,
     0, 0, false, -1},
    {"BWhenDepositing", OPTION_DEPOSIT, PARTY, 1, B_BUTTON, 0, 0, 1, INPUT_PRESSED_B, kNoArea, 0, 0, 0, false, -1},
    {"BWhenMovingHides", M, PARTY, 1, B_BUTTON, 0, 0, 1, INPUT_HIDE_PARTY, kNoArea, 0, 0, 0, false, -1},
};

// Scrolling from the title reads held keys, so those rows put Left and Right in heldOnly with no
// new key. The cursor enters the box at position 2 and the buttons at 0, flipping the hand only on
// the way to the buttons.
const KeyCase kTitleKeys[] = {
    {"UpToThePartyButton", M, TITLE, 0, DPAD_UP, 0, 0, 0, MOVE, BUTTONS, 0, 0, 0, true, -1},
    {"DownToTheThirdPosition", M, TITLE, 0, DPAD_DOWN, 0, 0, 0, MOVE, BOX, 2, 0, 0, false, -1},
    {"HeldLeftScrolls", M, TITLE, 0, 0, DPAD_LEFT, 0, 0, INPUT_SCROLL_LEFT, kNoArea, 0, 0, 0, false, -1},
    {"HeldRightScrolls", M, TITLE, 0, 0, DPAD_RIGHT, 0, 0, INPUT_SCROLL_RIGHT, kNoArea, 0, 0, 0, false, -1},
    {"HeldLOutsideTheButtonModeDoesNothing", M, TITLE, 0, 0, L_BUTTON, 0, 0, INPUT_NONE, kNoArea, 0, 0, 0, false,
     -1},
    {"HeldLInTheButtonModeScrolls", M, TITLE, 0, 0, L_BUTTON, 1, 0, INPUT_SCROLL_LEFT, kNoArea, 0, 0, 0, false, -1},
    {"HeldRInTheButtonModeScrolls", M, TITLE, 0, 0, R_BUTTON, 1, 0, INPUT_SCROLL_RIGHT, kNoArea, 0, 0, 0, false, -1},
    {"AOpensTheBoxOptions", M, TITLE, 0, A_BUTTON, 0, 0, 0, INPUT_BOX_OPTIONS, kNoArea, 0, 0, 0, false, -1},
    {"B", M, TITLE, 0, B_BUTTON, 0, 0, 0, INPUT_PRESSED_B, kNoArea, 0, 0, 0, false, -1},
};

// Up does not retrace the way down: positions 24 to 26 all lead to the party button, but Up from
// it lands on 24, and Up from close lands on 29. With two buttons, Left and Right both reach the
// other one.
const KeyCase kButtonKeys[] = {
    {"UpFromPartyTo24", M, BUTTONS, 0, DPAD_UP, 0, 0, 0, MOVE, BOX, 24, -1, 0, true, -1},
    {"UpFromCloseTo29", M, BUTTONS, 1, DPAD_UP, 0, 0, 0, MOVE, BOX, 29, -1, 0, true, -1},
    {"DownToTheTitle", M, BUTTONS, 1, DPAD_DOWN, 0, 0, 0, MOVE, TITLE, 0, 0, 0, true, -1},
    {"StartToTheTitle", M, BUTTONS, 0, START_BUTTON, 0, 0, 0, MOVE, TITLE, 0, 0, 0, true, -1},
    {"LeftFromPartyWraps", M, BUTTONS, 0, DPAD_LEFT, 0, 0, 0, MOVE, BUTTONS, 1, 0, 0, false, -1},
    {"LeftFromClose", M, BUTTONS, 1, DPAD_LEFT, 0, 0, 0, MOVE, BUTTONS, 0, 0, 0, false, -1},
    {"RightFromCloseWraps", M, BUTTONS, 1, DPAD_RIGHT, 0, 0, 0, MOVE, BUTTONS, 0, 0, 0, false, -1},
    {"AOnParty", M, BUTTONS, 0, A_BUTTON, 0, 0, 0, INPUT_SHOW_PARTY, kNoArea, 0, 0, 0, false, -1},
    {"AOnClose", M, BUTTONS, 1, A_BUTTON, 0, 0, 0, INPUT_CLOSE_BOX, kNoArea, 0, 0, 0, false, -1},
    {"B", M, BUTTONS, 1, B_BUTTON, 0, 0, 0, INPUT_PRESSED_B, kNoArea, 0, 0, 0, false, -1},
};

// Adds the table row to the common fixture. It has no state of its own, so the four key tables can
// share one test body.
class StorageInputKeys : public StorageInputTest, public testing::WithParamInterface<KeyCase>
{
};

// Runs one table row: opens the screen, places the cursor, presses once, then compares the result
// with the move request left in gStorage. The glide itself is not run, so the checks concern where
// the cursor is sent, not where it ends up.
TEST_P(StorageInputKeys, GiveTheirResultAndCursorTarget)
{
    const KeyCase &c = GetParam();
    OpenScreen(c.option);
    // Set after the screen has opened with mode 0, so the rows for mode 1 also show that the mode
    // is read at the time of the press.
    gSaveBlock2.optionsButtonMode = c.buttonMode;
    Place(c.area, c.position);
    gStorage->cursorPrevPartyPos = c.prevPartyPos;
    EXPECT_EQ(Press(c.keys, c.heldOnly), c.result);
    EXPECT_EQ(gStorage->newCursorArea, c.newArea);
    // Place does not reset newCursorPosition, so without a requested move it may hold an old value
    // and is not compared.
    if (c.newArea != kNoArea)
    {
        EXPECT_EQ(gStorage->newCursorPosition, c.newPosition);
    }
    EXPECT_EQ(gStorage->cursorVerticalWrap, c.verticalWrap);
    EXPECT_EQ(gStorage->cursorHorizontalWrap, c.horizontalWrap);
    // The rows state only whether a flip was started, so the timer is compared with zero and its
    // length may change freely.
    EXPECT_EQ(gStorage->cursorFlipTimer != 0, c.flips);
    if (c.prevPartyAfter >= 0)
    {
        EXPECT_EQ(gStorage->cursorPrevPartyPos, c.prevPartyAfter);
    }
    // No row in these tables presses Select or starts in the quick mode, so both modes must come
    // out as they went in.
    EXPECT_FALSE(sInMultiMoveMode);
    EXPECT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_NORMAL);
}

// GoogleTest needs names that are unique within one instantiation and made of letters, digits or
// underscores. "B" may appear in several tables because the Box, Title and other prefixes keep the
// full names apart.
const auto kKeyCaseName = [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Box, StorageInputKeys, testing::ValuesIn(kBoxKeys), kKeyCaseName);
INSTANTIATE_TEST_SUITE_P(Party, StorageInputKeys, testing::ValuesIn(kPartyKeys), kKeyCaseName);
INSTANTIATE_TEST_SUITE_P(Title, StorageInputKeys, testing::ValuesIn(kTitleKeys), kKeyCaseName);
INSTANTIATE_TEST_SUITE_P(Buttons, StorageInputKeys, testing::ValuesIn(kButtonKeys), kKeyCaseName);

// An area without a handler answers nothing.
TEST_F(StorageInputTest, AnAreaWithoutAHandlerAnswersNothing)
{
    OpenScreen(OPTION_MOVE_CRITTERS);
    // Area 4 has none of the key tables above. A, B and Up are pressed together so that falling
    // into another area's handler would show up as a result or a move.
    Place(4, 0);
    EXPECT_EQ(Press(A_BUTTON | B_BUTTON | DPAD_UP), INPUT_NONE);
    EXPECT_EQ(gStorage->newCursorArea, kNoArea);
}

// --- Group modes ---

struct GroupCase
{
    const char *name;
    // The group mode forced before the press. It also decides whether the case starts with a
    // creature in hand.
    u8 mode;
    s8 position;
    u16 keys;
    // Selecting lasts as long as A is held, so rows that stay in that mode carry A_BUTTON here. A
    // row without it plays the release of A.
    u16 heldOnly;
    u8 buttonMode;
    // The position where the selection began. On release it is compared with the cursor: 7 against
    // 7 gives a single creature, 7 against 9 grabs a group.
    u8 origin;
    u8 group[4];     // the carried rectangle: column, row, columns, rows
    bool canPlace;   // false: a carried creature is over a creature of the box
    u8 result;
    s16 newPosition;   // -1: the cursor is not sent anywhere
    u8 modeAfter;
};

constexpr u8 SELECTING = MOVE_MODE_MULTIPLE_SELECTING;
constexpr u8 MOVING = MOVE_MODE_MULTIPLE_MOVING;
constexpr u8 NORMAL = MOVE_MODE_NORMAL;

// While selecting, the cursor's own position sets the limit, and an edge is refused instead of
// wrapping. While carrying, the rectangle sets it: the cursor is on 8 in both CarryUp and
// CarryUpBlocked, but a rectangle starting at row 1 can rise and one at row 0 cannot. A carry
// blocked at the top or bottom is refused, while one blocked at the left or right scrolls to the
// next box.
const GroupCase kGroups[] = {
    {"SelectUpInsideTheBox", SELECTING, 8, DPAD_UP, A_BUTTON, 0, 7, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_CHANGE_SELECTION, 2,
     SELECTING},
    {"SelectRightInsideTheBox", SELECTING, 7, DPAD_RIGHT, A_BUTTON, 0, 7, {0, 0, 1, 1}, true,
     INPUT_MULTIMOVE_CHANGE_SELECTION, 8, SELECTING},
    {"SelectUpFromTheTopRow", SELECTING, 3, DPAD_UP, A_BUTTON, 0, 3, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_UNABLE, -1,
     SELECTING},
    {"SelectDownFromTheBottomRow", SELECTING, 26, DPAD_DOWN, A_BUTTON, 0, 3, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_UNABLE, -1,
     SELECTING},
    {"SelectLeftFromColumn0", SELECTING, 6, DPAD_LEFT, A_BUTTON, 0, 6, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_UNABLE, -1,
     SELECTING},
    {"SelectRightFromColumn5", SELECTING, 11, DPAD_RIGHT, A_BUTTON, 0, 6, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_UNABLE, -1,
     SELECTING},
    {"SelectHoldingAOnly", SELECTING, 8, 0, A_BUTTON, 0, 7, {0, 0, 1, 1}, true, INPUT_NONE, -1, SELECTING},
    {"SelectBIsIgnored", SELECTING, 8, B_BUTTON, A_BUTTON, 0, 7, {0, 0, 1, 1}, true, INPUT_NONE, -1, SELECTING},
    {"ReleasedOnTheFirstPosition", SELECTING, 7, 0, 0, 0, 7, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_SINGLE, -1, NORMAL},
    {"ReleasedElsewhere", SELECTING, 9, 0, 0, 0, 7, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_GRAB_SELECTION, -1, MOVING},
    {"CarryUp", MOVING, 8, DPAD_UP, 0, 0, 0, {0, 1, 6, 4}, true, INPUT_MULTIMOVE_MOVE_CRITTERS, 2, MOVING},
    {"CarryDown", MOVING, 8, DPAD_DOWN, 0, 0, 0, {0, 0, 6, 1}, true, INPUT_MULTIMOVE_MOVE_CRITTERS, 14, MOVING},
    {"CarryLeft", MOVING, 8, DPAD_LEFT, 0, 0, 0, {1, 0, 5, 5}, true, INPUT_MULTIMOVE_MOVE_CRITTERS, 7, MOVING},
    {"CarryRight", MOVING, 8, DPAD_RIGHT, 0, 0, 0, {0, 0, 5, 5}, true, INPUT_MULTIMOVE_MOVE_CRITTERS, 9, MOVING},
    {"CarryUpBlocked", MOVING, 8, DPAD_UP, 0, 0, 0, {1, 0, 1, 1}, true, INPUT_MULTIMOVE_UNABLE, -1, MOVING},
    {"CarryDownBlocked", MOVING, 8, DPAD_DOWN, 0, 0, 0, {1, 4, 1, 1}, true, INPUT_MULTIMOVE_UNABLE, -1, MOVING},
    {"CarryLeftBlockedScrolls", MOVING, 8, DPAD_LEFT, 0, 0, 0, {0, 1, 1, 1}, true, INPUT_SCROLL_LEFT, -1, MOVING},
    {"CarryRightBlockedScrolls", MOVING, 8, DPAD_RIGHT, 0, 0, 0, {5, 1, 1, 1}, true, INPUT_SCROLL_RIGHT, -1, MOVING},
    {"PutDown", MOVING, 8, A_BUTTON, 0, 0, 0, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_PLACE_CRITTERS, -1, NORMAL},
    {"PutDownRefused", MOVING, 8, A_BUTTON, 0, 0, 0, {0, 0, 1, 1}, false, INPUT_MULTIMOVE_UNABLE, -1, MOVING},
    {"BWhileCarrying", MOVING, 8, B_BUTTON, 0, 0, 0, {0, 0, 1, 1}, true, INPUT_MULTIMOVE_UNABLE, -1, MOVING},
    {"HeldLInTheButtonMode", MOVING, 8, 0, L_BUTTON, 1, 0, {0, 0, 1, 1}, true, INPUT_SCROLL_LEFT, -1, MOVING},
    {"HeldROutsideTheButtonMode", MOVING, 8, 0, R_BUTTON, 0, 0, {0, 0, 1, 1}, true, INPUT_NONE, -1, MOVING},
    {"SelectWhileSelecting", SELECTING, 8, SELECT_BUTTON, A_BUTTON, 0, 7, {0, 0, 1, 1}, true, INPUT_NONE, -1, SELECTING},
    {"SelectWhileCarrying", MOVING, 8, SELECT_BUTTON, 0, 0, 0, {0, 0, 1, 1}, true, INPUT_NONE, -1, MOVING},
};

class StorageInputGroups : public StorageInputTest, public testing::WithParamInterface<GroupCase>
{
};

// Forces a group mode with its anchor and carried rectangle instead of reaching them by earlier
// key presses, so each row tests a single step of selecting, carrying or putting down.
TEST_P(StorageInputGroups, SelectAndCarryInsideTheBox)
{
    const GroupCase &c = GetParam();
    // Box 3 is used because the fixture's creatures are in box 0, and because it differs from the
    // origin box seeded below.
    SetCurrentBox(3);
    OpenScreen(OPTION_MOVE_CRITTERS);
    gSaveBlock2.optionsButtonMode = c.buttonMode;
    Place(BOX, c.position);
    gStorage->inBoxMovingMode = c.mode;
    // A grab counts as carrying only when a creature is displayed. The grab row relies on this
    // value; AnEmptySelectionCarriesNothing covers SPECIES_NONE.
    gStorage->displayCritterSpecies = critter_world::kPlain;
    sIsCritterBeingMoved = c.mode == MOVING;
    // A box other than the current one, so the grab case passes only if the grab really records
    // box 3.
    sMovingCritterOrigBoxId = 9;
    // Hidden beforehand so that the single-creature case can tell that the release made the shadow
    // visible again.
    if (gStorage->cursorShadowSprite != nullptr)
        gStorage->cursorShadowSprite->invisible = TRUE;
    storage_multi_move_world::SetGroupAnchor(c.origin);
    storage_multi_move_world::SetCarriedGroup(c.group[0], c.group[1], c.group[2], c.group[3]);
    // Builds the collision for a refused drop. The box position is column plus IN_BOX_COLUMNS
    // times row, so the rectangle {0, 0, 1, 1} gives 0, right under the creature carried at 0, 0.
    if (!c.canPlace)
    {
        storage_multi_move_world::CarryCreature(0, 0, critter_world::kPlain);
        PutInBox(3, (u8)(c.group[0] + IN_BOX_COLUMNS * c.group[1]), critter_world::kPlain);
    }
    EXPECT_EQ(Press(c.keys, c.heldOnly), c.result);
    EXPECT_EQ(gStorage->inBoxMovingMode, c.modeAfter);
    if (c.newPosition < 0)
    {
        EXPECT_EQ(gStorage->newCursorArea, kNoArea);
    }
    else
    {
        EXPECT_EQ(gStorage->newCursorArea, BOX);
        EXPECT_EQ(gStorage->newCursorPosition, c.newPosition);
    }
    EXPECT_FALSE(sInMultiMoveMode);   // Select is refused in both modes
    // These results change more than the mode and the cursor. The others need no further check, so
    // there is no default branch.
    switch (c.result)
    {
    case INPUT_MULTIMOVE_SINGLE:
        // A fatal check, because the next line dereferences the sprite.
        ASSERT_NE(gStorage->cursorShadowSprite, nullptr);
        EXPECT_FALSE(gStorage->cursorShadowSprite->invisible);
        break;
    case INPUT_MULTIMOVE_GRAB_SELECTION:
        EXPECT_TRUE(sIsCritterBeingMoved);
        EXPECT_EQ(sMovingCritterOrigBoxId, 3);
        break;
    case INPUT_MULTIMOVE_PLACE_CRITTERS:
        EXPECT_FALSE(sIsCritterBeingMoved);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Party, StorageInputGroups, testing::ValuesIn(kGroups),
                         [](const testing::TestParamInfo<GroupCase> &info) { return info.param.name; });

// Grabbing a selection that holds no creature carries nothing.
TEST_F(StorageInputTest, AnEmptySelectionCarriesNothing)
{
    OpenScreen(OPTION_MOVE_CRITTERS);
    Place(BOX, 9);
    gStorage->inBoxMovingMode = SELECTING;
    // Stands for a selection without a creature. The group cases display kPlain at this point and
    // expect the carried flag to be set after the grab.
    gStorage->displayCritterSpecies = SPECIES_NONE;
    // The anchor 8 differs from the cursor's 9, so the release is handled as a group grab and not
    // as picking up a single creature.
    storage_multi_move_world::SetGroupAnchor(8);
    EXPECT_EQ(Press(0), INPUT_MULTIMOVE_GRAB_SELECTION);
    EXPECT_FALSE(sIsCritterBeingMoved);
}

// --- Quick mode ---

struct QuickCase
{
    const char *name;
    u8 option;
    u8 area;
    s8 position;
    // Sets sIsCritterBeingMoved, which turns A into placing or shifting instead of picking up.
    bool carrying;
    u16 heldItem;   // of the displayed creature (move-items option)
    // When not 0, the item is put in the box before the screen opens and taken into the hand
    // afterwards.
    u16 handItem;
    // FALSE shows the contrast: the same A press opens the menu instead of acting at once.
    bool quick;
    u8 result;
    u8 modeAfter;
};

constexpr u16 kPotion = critter_world::kItemPotion;

// The quick action follows the first entry that kMenus lists for the same situation. A creature
// with mail has Info first and one without an item has Give2 first; neither has a quick action, so
// A answers INPUT_NONE. Moving from the box with an empty hand is special: it starts a group
// selection, whereas in the party it picks up a single creature.
const QuickCase kQuick[] = {
    {"WithdrawWithoutAMenu", OPTION_WITHDRAW, BOX, kCreaturePos, false, 0, 0, true, INPUT_WITHDRAW, NORMAL},
    {"WithdrawWithTheMenu", OPTION_WITHDRAW, BOX, kCreaturePos, false, 0, 0, false, INPUT_IN_MENU, NORMAL},
    {"StoreWithoutAMenu", OPTION_DEPOSIT, PARTY, 1, false, 0, 0, true, INPUT_DEPOSIT, NORMAL},
    {"AnEmptyHandStartsAGroup", M, BOX, kCreaturePos, false, 0, 0, true, INPUT_MULTIMOVE_START, SELECTING},
    {"NoGroupOnNothing", M, BOX, kEmptyPos, false, 0, 0, true, INPUT_NONE, NORMAL},
    {"NoGroupInTheParty", M, PARTY, 1, false, 0, 0, true, INPUT_MOVE_CRITTER, NORMAL},
    {"CarriedOntoACreatureShifts", M, BOX, kCreaturePos, true, 0, 0, true, INPUT_SHIFT_CRITTER, NORMAL},
    {"CarriedOntoNothingPlaces", M, BOX, kEmptyPos, true, 0, 0, true, INPUT_PLACE_CRITTER, NORMAL},
    {"CarriedIntoThePartyPlaces", M, PARTY, 3, true, 0, 0, true, INPUT_PLACE_CRITTER, NORMAL},
    {"TakeAnItem", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPotion, 0, true, INPUT_TAKE_ITEM, NORMAL},
    {"GiveTheHandsItem", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, 0, kPotion, true, INPUT_GIVE_ITEM, NORMAL},
    {"SwitchItems", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPotion, kPotion, true, INPUT_SWITCH_ITEMS, NORMAL},
    {"MailHasNoQuickAction", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kMailItem, 0, true, INPUT_NONE, NORMAL},
    {"GiveFromTheBagHasNoQuickAction", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, 0, 0, true, INPUT_NONE, NORMAL},
};

class StorageInputQuick : public StorageInputTest, public testing::WithParamInterface<QuickCase>
{
};

TEST_P(StorageInputQuick, AActsOnTheFirstEntry)
{
    const QuickCase &c = GetParam();
    if (c.handItem != 0)
        PutHandItemInBox(c.handItem);
    OpenScreen(c.option);
    Place(c.area, c.position);
    if (c.handItem != 0)
        TakeIntoHand();
    sIsCritterBeingMoved = c.carrying;
    sInMultiMoveMode = c.quick;
    // Place changes the cursor without refreshing the displayed creature, so that is done here.
    // The item id is overwritten afterwards, which lets the row choose between take, give and
    // switch whatever the stored creature holds.
    TrySetDisplayCritterData();
    gStorage->displayCritterItemId = c.heldItem;
    EXPECT_EQ(Press(A_BUTTON), c.result);
    EXPECT_EQ(gStorage->inBoxMovingMode, c.modeAfter);
    // Quick actions work where the cursor stands, so no row may ask for a move.
    EXPECT_EQ(gStorage->newCursorArea, kNoArea);
}

INSTANTIATE_TEST_SUITE_P(Party, StorageInputQuick, testing::ValuesIn(kQuick),
                         [](const testing::TestParamInfo<QuickCase> &info) { return info.param.name; });

// Select switches the quick mode and the hand's palette in every area, and
// back again.
TEST_F(StorageInputTest, SelectTogglesTheQuickModeInEveryArea)
{
    OpenScreen(OPTION_MOVE_CRITTERS);
    ASSERT_NE(gStorage->cursorSprite, nullptr);
    // Two different palette numbers, so the sprite shows which entry was applied: index 1 in the
    // quick mode and index 0 outside it.
    gStorage->cursorPalNums[0] = 3;
    gStorage->cursorPalNums[1] = 9;
    for (u8 area : {BOX, PARTY, TITLE, BUTTONS})
    {
        // The box uses its empty position, so Select is shown to work without a creature under the
        // hand.
        Place(area, area == BOX ? kEmptyPos : 1);
        EXPECT_EQ(Press(SELECT_BUTTON), INPUT_NONE) << (int)area;
        EXPECT_TRUE(sInMultiMoveMode) << (int)area;
        EXPECT_EQ(gStorage->cursorSprite->oam.paletteNum, 9) << (int)area;
        EXPECT_EQ(Press(SELECT_BUTTON), INPUT_NONE) << (int)area;
        EXPECT_FALSE(sInMultiMoveMode) << (int)area;
        EXPECT_EQ(gStorage->cursorSprite->oam.paletteNum, 3) << (int)area;
    }
}

// --- Selection menu ---

struct MenuCase
{
    const char *name;
    u8 option;
    u8 area;
    s8 position;
    bool carrying;
    u16 displaySpecies;   // move-items option: the displayed creature
    u16 heldItem;
    u16 handItem;
    std::vector<int> ids;   // empty: no menu
};

constexpr u16 kPlain = critter_world::kPlain;

// Order counts, since the ids are compared as a list. When moving, the first entry depends on the
// hand and the target (Move, Shift or Place), and the third offers the other side: Withdraw in the
// box, Store in the party. With the items option, an egg or an empty position gives no menu, and
// an item in hand gives none over mail.
const MenuCase kMenus[] = {
    {"Withdraw", OPTION_WITHDRAW, BOX, kCreaturePos, false, 0, 0, 0, {MENU_TEXT_WITHDRAW, MENU_TEXT_SUMMARY, MENU_TEXT_MARK, MENU_TEXT_RELEASE, MENU_TEXT_CANCEL}},
    {"WithdrawNothing", OPTION_WITHDRAW, BOX, kEmptyPos, false, 0, 0, 0, {}},
    {"Deposit", OPTION_DEPOSIT, PARTY, 1, false, 0, 0, 0, {MENU_TEXT_STORE, MENU_TEXT_SUMMARY, MENU_TEXT_MARK, MENU_TEXT_RELEASE, MENU_TEXT_CANCEL}},
    {"DepositNothing", OPTION_DEPOSIT, PARTY, 4, false, 0, 0, 0, {}},
    {"MoveInTheBox", M, BOX, kCreaturePos, false, 0, 0, 0, {MENU_TEXT_MOVE, MENU_TEXT_SUMMARY, MENU_TEXT_WITHDRAW, MENU_TEXT_MARK, MENU_TEXT_RELEASE, MENU_TEXT_CANCEL}},
    {"MoveInTheParty", M, PARTY, 1, false, 0, 0, 0, {MENU_TEXT_MOVE, MENU_TEXT_SUMMARY, MENU_TEXT_STORE, MENU_TEXT_MARK, MENU_TEXT_RELEASE, MENU_TEXT_CANCEL}},
    {"MoveNothing", M, BOX, kEmptyPos, false, 0, 0, 0, {}},
    {"CarriedOntoACreature", M, BOX, kCreaturePos, true, 0, 0, 0, {MENU_TEXT_SHIFT, MENU_TEXT_SUMMARY, MENU_TEXT_WITHDRAW, MENU_TEXT_MARK, MENU_TEXT_RELEASE, MENU_TEXT_CANCEL}},
    {"CarriedOntoNothing", M, BOX, kEmptyPos, true, 0, 0, 0, {MENU_TEXT_PLACE, MENU_TEXT_SUMMARY, MENU_TEXT_WITHDRAW, MENU_TEXT_MARK, MENU_TEXT_RELEASE, MENU_TEXT_CANCEL}},
    {"CarriedIntoTheParty", M, PARTY, 3, true, 0, 0, 0, {MENU_TEXT_PLACE, MENU_TEXT_SUMMARY, MENU_TEXT_STORE, MENU_TEXT_MARK, MENU_TEXT_RELEASE, MENU_TEXT_CANCEL}},
    {"ItemHeld", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPlain, kPotion, 0, {MENU_TEXT_TAKE, MENU_TEXT_BAG, MENU_TEXT_INFO, MENU_TEXT_CANCEL}},
    {"MailHeld", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPlain, kMailItem, 0, {MENU_TEXT_INFO, MENU_TEXT_CANCEL}},
    {"NoItemHeld", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPlain, 0, 0, {MENU_TEXT_GIVE2, MENU_TEXT_CANCEL}},
    {"NoCreature", OPTION_MOVE_ITEMS, BOX, kEmptyPos, false, 0, 0, 0, {}},
    {"Egg", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, SPECIES_EGG, kPotion, 0, {}},
    {"HandOntoAnItem", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPlain, kPotion, kPotion, {MENU_TEXT_SWITCH, MENU_TEXT_CANCEL}},
    {"HandOntoMail", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPlain, kMailItem, kPotion, {}},
    {"HandOntoNoItem", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, kPlain, 0, kPotion, {MENU_TEXT_GIVE, MENU_TEXT_CANCEL}},
    {"HandOntoNoCreature", OPTION_MOVE_ITEMS, BOX, kEmptyPos, false, 0, 0, kPotion, {}},
    {"HandOntoAnEgg", OPTION_MOVE_ITEMS, BOX, kCreaturePos, false, SPECIES_EGG, 0, kPotion, {}},
};

class StorageInputMenus : public StorageInputTest, public testing::WithParamInterface<MenuCase>
{
};

TEST_P(StorageInputMenus, EntriesByOption)
{
    const MenuCase &c = GetParam();
    if (c.handItem != 0)
        PutHandItemInBox(c.handItem);
    OpenScreen(c.option);
    Place(c.area, c.position);
    if (c.handItem != 0)
        TakeIntoHand();
    sIsCritterBeingMoved = c.carrying;
    // Rows for the other options write 0 here and may still expect a full menu, so those menus
    // cannot depend on the displayed species. Only the move-items rows give it a meaning.
    gStorage->displayCritterSpecies = c.displaySpecies;
    gStorage->displayCritterItemId = c.heldItem;
    // The return value tells the caller whether there is a menu to open, so a row without ids
    // expects FALSE.
    EXPECT_EQ(SetSelectionMenuTexts(), !c.ids.empty());
    if (!c.ids.empty())
    {
        EXPECT_EQ(MenuIds(), c.ids);
    }
    // Checks that every entry shows the text belonging to its own id, which comparing ids alone
    // would miss.
    for (u8 i = 0; i < gStorage->menuItemsCount; i++)
        EXPECT_EQ(gStorage->menuItems[i].text, storage_input_world::MenuText((u8)gStorage->menuItems[i].textId));
}

INSTANTIATE_TEST_SUITE_P(Party, StorageInputMenus, testing::ValuesIn(kMenus),
                         [](const testing::TestParamInfo<MenuCase> &info) { return info.param.name; });

// Seven entries at most; the width is the widest entry's, and an eighth
// entry (wider than all) changes nothing.
TEST_F(StorageInputTest, AnEighthEntryIsDropped)
{
    OpenScreen(OPTION_MOVE_CRITTERS);
    InitMenu();
    // The first seven ids fill the menu, and the wallpaper entry comes last on purpose. If its
    // text were still measured after being dropped, the width below would be more than 7.
    for (u8 id : {MENU_TEXT_JUMP, MENU_TEXT_NAME, MENU_TEXT_SUMMARY, MENU_TEXT_BAG, MENU_TEXT_TAKE, MENU_TEXT_INFO,
                  MENU_TEXT_MARK, MENU_TEXT_WALLPAPER})
        SetMenuText(id);
    EXPECT_EQ(gStorage->menuItemsCount, 7);
    EXPECT_EQ(gStorage->menuWidth, 7);   // "SUMMARY"
    EXPECT_EQ(MenuIds().back(), MENU_TEXT_MARK);
    // Starting over must clear the width as well as the count, or a later menu of short texts
    // would keep the width of an earlier one.
    InitMenu();
    EXPECT_EQ(gStorage->menuItemsCount, 0);
    EXPECT_EQ(gStorage->menuWidth, 0);
}

// The window sits at the lower right, right edge on column 29 and bottom
// on row 15; a text too long for the screen keeps its left edge on column 0.
TEST_F(StorageInputTest, TheMenuWindowSitsAtTheLowerRight)
{
    struct Case
    {
        u8 longest;   // characters of the summary text
        u8 left, top, width, height;
    };
    // The width is the longest text plus 2, and the left edge is 29 minus the width: 10 gives 12
    // and 17, 26 gives 28 and 1. From 28 characters on the window would start left of column 0, so
    // it stays at 0 with width 29. Six entries of two rows make the height 12, so the top is 15 -
    // 12 = 3.
    for (const Case &c : {Case{10, 17, 3, 12, 12}, Case{26, 1, 3, 28, 12}, Case{28, 0, 3, 29, 12},
                          Case{32, 0, 3, 29, 12}})
    {
        SetUp();
        // This comes after SetUp, which sets up the ordinary menu texts again, and before the menu
        // is built, because the width is worked out as entries are added.
        storage_input_world::SetMenuTextTo(MENU_TEXT_SUMMARY, std::vector<u8>(c.longest, 0xBB));
        OpenScreen(OPTION_MOVE_CRITTERS);
        Place(BOX, kCreaturePos);
        // Fatal, because AddMenu sizes its window from the entries made here.
        ASSERT_TRUE(SetSelectionMenuTexts());
        EXPECT_EQ(gStorage->menuWidth, c.longest);
        AddMenu();
        u8 w = (u8)gStorage->menuWindowId;
        ASSERT_NE(w, WINDOW_NONE);
        EXPECT_EQ(GetWindowAttribute(w, WINDOW_TILEMAP_LEFT), c.left) << (int)c.longest;
        EXPECT_EQ(GetWindowAttribute(w, WINDOW_TILEMAP_TOP), c.top);
        EXPECT_EQ(GetWindowAttribute(w, WINDOW_WIDTH), c.width) << (int)c.longest;
        EXPECT_EQ(GetWindowAttribute(w, WINDOW_HEIGHT), c.height);
        EXPECT_EQ(GetWindowAttribute(w, WINDOW_BG), 0);
        EXPECT_EQ(GetWindowAttribute(w, WINDOW_PALETTE_NUM), 15);
        EXPECT_EQ(GetWindowAttribute(w, WINDOW_BASE_BLOCK), STORAGE_MENU_BASE_TILE);
        EXPECT_FALSE(IsMenuLoading());
        // Closes the window before the next pass sets up the world again.
        RemoveMenu();
    }
}

// Up and Down move the menu's cursor round, A answers the entry's text id,
// B answers -1; either removes the window.
TEST_F(StorageInputTest, MenuKeysChooseAnEntry)
{
    struct Case
    {
        std::vector<u16> keys;
        // Signed, because B answers -1 while A answers a text id.
        s16 answer;
    };
    // The menu is Jump, Wallpaper, Name, Cancel. Up from entry 0 goes round to Cancel at 3; from
    // there Down returns to 0 and a second Down reaches Wallpaper at 1.
    const Case cases[] = {
        {{A_BUTTON}, MENU_TEXT_JUMP},
        {{DPAD_DOWN, DPAD_DOWN, A_BUTTON}, MENU_TEXT_NAME},
        {{DPAD_UP, A_BUTTON}, MENU_TEXT_CANCEL},
        {{DPAD_UP, DPAD_DOWN, DPAD_DOWN, A_BUTTON}, MENU_TEXT_WALLPAPER},
        {{DPAD_DOWN, B_BUTTON}, MENU_B_PRESSED},
    };
    for (const Case &c : cases)
    {
        SetUp();
        OpenScreen(OPTION_MOVE_CRITTERS);
        AddBoxMenu();
        EXPECT_EQ(MenuIds(), (std::vector<int>{MENU_TEXT_JUMP, MENU_TEXT_WALLPAPER, MENU_TEXT_NAME, MENU_TEXT_CANCEL}));
        // Counted before the menu opens, so the test does not depend on how many windows the
        // screen itself keeps on this layer.
        u8 windows = GetNumActiveWindowsOnBg(0);
        AddMenu();
        ASSERT_NE(gStorage->menuWindowId, WINDOW_NONE);
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), windows + 1);
        EXPECT_EQ(Menu_GetCursorPos(), 0);
        for (size_t k = 0; k < c.keys.size(); k++)
        {
            // The key is new for exactly one call and then cleared, so every element of keys is
            // one separate press.
            gMain.newKeys = c.keys[k];
            s16 answer = HandleMenuInput();
            gMain.newKeys = 0;
            // Every key before the last only moves the cursor and must report that nothing is
            // chosen yet. The last one must give the final answer.
            EXPECT_EQ(answer, k + 1 < c.keys.size() ? MENU_NOTHING_CHOSEN : c.answer) << k;
        }
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), windows) << "the window is removed";
    }
}

// --- On the running screen ---

// Holding Left on the title keeps scrolling, and so does holding L in the
// box in the L/R button mode; a press of Left in the box only moves the hand.
TEST_F(StorageInputTest, HeldKeysKeepTheBoxesScrolling)
{
    struct Case
    {
        u8 area;
        u16 held;
        u8 buttonMode;
        bool scrolls;
    };
    for (const Case &c : {Case{TITLE, DPAD_LEFT, 0, true}, Case{BOX, L_BUTTON, 1, true},
                          Case{BOX, L_BUTTON, 0, false}})
    {
        SetUp();
        // Three scrolls to the left from box 6 end at box 3, so the count can be read from the box
        // number without going round past the first box.
        SetCurrentBox(6);
        OpenScreen(OPTION_MOVE_CRITTERS);
        gSaveBlock2.optionsButtonMode = c.buttonMode;
        sCursorArea = c.area;
        sCursorPosition = c.area == BOX ? 14 : 0;
        // Runs before each frame and leaves the key held but never newly pressed or repeated, so
        // any scrolling comes from the held state alone.
        gBeforeFrame = [&] {
            gMain.newKeys = gMain.newAndRepeatedKeys = 0;
            gMain.heldKeys = c.held;
        };
        // Each scroll takes its 32 frames of layer scrolling and a few more.
        for (int i = 0; i < 3 * 40; i++)
            Frame();
        // The hook refers to c, which ends with this pass, so it must be removed before anything
        // else runs a frame.
        gBeforeFrame = nullptr;
        // The 120 frames allow 40 for each of three scrolls. A faster scroll may get further, so
        // the box is checked as at most 3 and not exactly 3.
        if (c.scrolls)
            EXPECT_LE(StorageGetCurrentBox(), 3) << (int)c.area;
        else
            EXPECT_EQ(StorageGetCurrentBox(), 6) << (int)c.area;
        // The screen must be back on its main task in every case, whether or not it scrolled.
        EXPECT_EQ(ScreenTask(), Task_CritterStorageMain);
    }
}

}   // namespace
