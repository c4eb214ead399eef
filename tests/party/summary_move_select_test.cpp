// The summary screen's move-detail page run as scenes: the cursor rules
// with and without a pending swap, move swapping in party and stored
// records with PP and PP bonus fields, the refusals, leaving the page, and
// the move choice of the select and forget modes with the hidden-machine
// refusal.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter.h"
#include "critter/critter_moves.h"
#include "critter_world.h"
#include "link/link.h"
#include "party/critter_summary_screen.h"
#include "party/summary_move_select.h"
#include "party/summary_page_flip.h"
#include "script/event_data.h"
#include "summary_support.h"
#include "system/main.h"

namespace {

// SetUp puts this number in the first entry of sHMMoves and fills the rest with 0xFF bytes, so
// this is the one move in these tests that counts as a hidden-machine move.
constexpr u16 kHmMove = 15;
// The PP bonus byte holds two bits for each move slot, slot 0 in the lowest pair: mask 0x0C picks
// slot 1, 0xC0 slot 3.
const u8 kMasks[MAX_CRITTER_MOVES] = {0x03, 0x0C, 0x30, 0xC0};

BoxCritter sBox[SUMMARY_BOX_RECORDS];

// Moves (0: none), their PP and the PP bonus byte on party entry 0.
Critter WithMoves(std::vector<u16> moves, u8 bonuses = 0)
{
    Critter c = critter_world::MakeCritter(critter_world::kPlain, 20);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        critter_world::Set(&c, CRITTER_FIELD_MOVE1 + i, i < moves.size() ? moves[i] : 0);
        // The PP follows the slot number, 10 to 13, so after a swap the value tells which slot it
        // came from. An empty slot gets 0.
        critter_world::Set(&c, CRITTER_FIELD_PP1 + i, i < moves.size() && moves[i] ? 10 + i : 0);
    }
    critter_world::Set(&c, CRITTER_FIELD_PP_BONUSES, bonuses);
    return c;
}

// Keys pressed one at a time whenever the page's input waits for one; the
// move cursor is noted after each.
struct MoveRun
{
    void *list = gPlayerParty;
    u8 mode = CRSS_MODE_NORMAL;
    bool inBattle = false;   // set as the screen opens (the scene clears it)
    std::vector<u16> keys;
    int frames = 400;

    size_t pressed = 0;
    bool pressedLastFrame = false;
    std::vector<u8> cursor;   // after each key
    bool returned = false;
    u8 swapping = 0;
    u8 page = 0xFF;
    TaskFunc input = nullptr;
};

// The scene's callbacks take no arguments and reach the current run through this pointer. It
// points at the test's own local and is set only for the length of RunMoves.
MoveRun *sRun;

void CB2_Idle() {}

// Switching to the idle callback lets the scene play out its remaining frames without opening the
// screen again.
void CB2_Returned()
{
    sRun->returned = true;
    SetMainCallback2(CB2_Idle);
}

// The two choosing modes share an opening call that takes no mode, so the mode is set right after
// it. The battle flag has to be set here, before the screen opens, because the scene clears it
// earlier.
void CB2_Open()
{
    ResetTasks();
    gMain.inBattle = sRun->inBattle;
    if (sRun->mode == CRSS_MODE_SELECT_MOVE || sRun->mode == CRSS_MODE_FORGET_MOVE)
    {
        ShowSelectMoveCritterSummaryScreen((Critter *)sRun->list, 0, 2, CB2_Returned, 0);
        SetCritterSummaryScreenMode(sRun->mode);
    }
    else
    {
        ShowCritterSummaryScreen(sRun->list, 0, 2, CB2_Returned, sRun->mode);
    }
}

// Which state field matters depends on the function the input task is running, and each handler
// has its own waiting value. During a page flip, or under another handler, the answer is no, so no
// key is spent on a frame that would ignore it.
bool InputWaits(CritterSummaryScreenData *s)
{
    TaskFunc input = gTasks[s->inputHandlerTaskId].func;
    if (FuncIsActiveTask(Task_CritterSum_FlipPages))
        return false;
    if (input == Task_InputHandler_Info)
        return s->state3270 == CRSS_STATE3270_HANDLEINPUT;
    if (input == Task_HandleInput_SelectMove)
        return s->selectMoveInputHandlerState == 0;
    if (input == Task_InputHandler_SelectOrForgetMove)
        return s->selectMoveInputHandlerState == 2;
    return false;
}

// Feeds one key each time the page waits. The cursor is noted at the next wait, when the previous
// key has taken full effect, and just before the next key goes out. A key that closes the screen
// therefore leaves no cursor entry, and pressed can end up larger than cursor.size().
void CB1_Keys()
{
    MoveRun &run = *sRun;
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    gMain.newKeys = 0;
    if (s == nullptr || gMain.callback2 != CB2_RunCritterSummaryScreen)
        return;
    // Copied on each frame the screen runs, so after the scene these hold the last values seen,
    // even if the screen has closed by then.
    run.swapping = s->isSwappingMoves;
    run.page = s->curPageIndex;
    run.input = gTasks[s->inputHandlerTaskId].func;
    if (run.pressedLastFrame)
    {
        run.pressedLastFrame = false;
        return;
    }
    if (!InputWaits(s))
        return;
    // Before the first key both counts are 0 and nothing is noted. After it pressed is 1 and the
    // list is empty, so one entry is added; further waiting frames add no more.
    if (run.cursor.size() < run.pressed)
        run.cursor.push_back(sMoveSelectionCursorPos);
    if (run.pressed >= run.keys.size())
        return;
    gMain.newKeys = run.keys[run.pressed++];
    run.pressedLastFrame = true;
}

// The scene gets a fixed number of frames, whether or not the keys run out. Tests compare pressed
// with the number of keys to be sure that all of them were delivered.
void RunMoves(MoveRun &run)
{
    sRun = &run;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Keys;
    scene.callback2 = CB2_Open;
    scene.frames = run.frames;
    orvane_test::RunScene(scene);
    sRun = nullptr;
    gMain.newKeys = 0;
}

class MoveSelect : public testing::Test
{
protected:
    void SetUp() override
    {
        summary_world::Install();
        memcpy(gPPUpGetMask, kMasks, sizeof(kMasks));
        memset(sHMMoves, 0xFF, sizeof(sHMMoves));
        sHMMoves[0] = kHmMove;
        // CB1_Keys takes a null pointer here to mean that the screen is not open yet.
        sCritterSummaryScreen = nullptr;
        sCritterSkillsPrinterXpos = nullptr;
        gMain.inBattle = 0;
        gReceivedRemoteLinkPlayers = 0;
    }
    void TearDown() override
    {
        gMain.inBattle = 0;
        gReceivedRemoteLinkPlayers = 0;
        summary_world::CloseRecords();
    }
};

// To the move-detail page from the info page.
const std::vector<u16> kEnter = {DPAD_RIGHT, DPAD_RIGHT, A_BUTTON};

// The three entering keys get cursor entries too, so a test that looks at rows has to skip the
// first three.
std::vector<u16> Enter(std::vector<u16> keys)
{
    std::vector<u16> all = kEnter;
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

// Row 4 is the last row, below the four moves. With moves {1, 0, 3}, down goes from row 0 over
// empty row 1 to row 2, then over row 3 to row 4. While a swap is pending row 4 is closed, so the
// same second step wraps to row 0.
TEST_F(MoveSelect, TheCursorSkipsEmptyRowsAndAPendingSwapNeverReachesTheLastRow)
{
    struct Case
    {
        const char *name;
        std::vector<u16> moves;
        std::vector<u16> keys;   // on the page
        std::vector<u8> rows;    // after each
    } cases[] = {
        {"one move: down to the last row and up again", {1}, {DPAD_DOWN, DPAD_UP}, {4, 0}},
        {"up from row 0 to the last row, down to row 0", {1, 2}, {DPAD_UP, DPAD_DOWN}, {4, 0}},
        {"down over an empty row", {1, 0, 3}, {DPAD_DOWN, DPAD_DOWN, DPAD_UP}, {2, 4, 2}},
        {"up with no move above stays", {1, 2, 3, 4}, {DPAD_DOWN, DPAD_UP, DPAD_UP}, {1, 0, 4}},
        {"swap pending: down wraps to row 0", {1, 0, 3}, {A_BUTTON, DPAD_DOWN, DPAD_DOWN}, {0, 2, 0}},
        {"swap pending: up from row 0 goes on to the last move", {1, 0, 3}, {A_BUTTON, DPAD_UP}, {0, 2}},
        {"swap pending: from row 3 down to row 0", {1, 2, 3, 4}, {DPAD_UP, DPAD_UP, A_BUTTON, DPAD_DOWN}, {4, 3, 3, 0}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gPlayerParty[0] = WithMoves(c.moves);
        MoveRun run;
        run.keys = Enter(c.keys);
        RunMoves(run);
        ASSERT_EQ(run.pressed, run.keys.size());
        ASSERT_EQ(run.cursor.size(), run.keys.size());
        std::vector<u8> rows(run.cursor.begin() + (long)kEnter.size(), run.cursor.end());
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(run.returned);
        // The run ends with the screen still open, so its records are closed before the next case
        // opens it again.
        summary_world::CloseRecords();
    }
}

// In the swapping cases A marks slot 0, up goes straight to row 3 because the last row is closed
// while a swap is pending, and the second A exchanges the two.
TEST_F(MoveSelect, SwappingExchangesMovesPpAndBonusFieldsUnlessRefused)
{
    enum Where
    {
        PARTY,
        BOX,
        PARTNER,
        IN_BATTLE,
        LINKED,
    };
    struct Case
    {
        const char *name;
        Where where;
        std::vector<u16> keys;   // on the page
        bool swapped;
    } cases[] = {
        {"slots 0 and 3 in the party", PARTY, {A_BUTTON, DPAD_UP, A_BUTTON}, true},
        {"slots 0 and 3 in a box", BOX, {A_BUTTON, DPAD_UP, A_BUTTON}, true},
        {"a slot with itself", PARTY, {A_BUTTON, A_BUTTON}, false},
        {"B ends a pending swap", PARTY, {A_BUTTON, DPAD_UP, B_BUTTON}, false},
        {"the partner's creature", PARTNER, {A_BUTTON, DPAD_UP, A_BUTTON}, false},
        {"in battle", IN_BATTLE, {A_BUTTON, DPAD_UP, A_BUTTON}, false},
        {"with link players", LINKED, {A_BUTTON, DPAD_UP, A_BUTTON}, false},
    };
    // Bonus fields 0, 1, 2, 3 for slots 0-3.
    const u8 bonuses = 0xE4;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Critter critter = WithMoves({21, 22, 23, 24}, bonuses);
        gPlayerParty[0] = critter;
        gEnemyParty[0] = critter;
        memset(sBox, 0, sizeof(sBox));
        sBox[0] = critter.box;
        gReceivedRemoteLinkPlayers = c.where == LINKED;
        MoveRun run;
        run.list = c.where == BOX ? (void *)sBox : c.where == PARTNER ? (void *)gEnemyParty
                                                                      : (void *)gPlayerParty;
        // The mode has to match the list: box mode reads the smaller stored records, the others
        // full party entries.
        run.mode = c.where == BOX ? CRSS_MODE_BOX : c.where == PARTNER ? CRSS_MODE_TRADE
                                                                       : CRSS_MODE_NORMAL;
        run.inBattle = c.where == IN_BATTLE;
        run.keys = Enter(c.keys);
        RunMoves(run);
        ASSERT_EQ(run.pressed, run.keys.size());
        EXPECT_EQ(run.swapping, 0);
        Critter after;
        if (c.where == BOX)
            BoxCritterToCritter(&sBox[0], &after);
        else
            after = c.where == PARTNER ? gEnemyParty[0] : gPlayerParty[0];
        // Indexed by c.swapped: the first row is the untouched order, the second has slots 0 and 3
        // exchanged.
        const u16 moves[2][4] = {{21, 22, 23, 24}, {24, 22, 23, 21}};
        const u8 pp[2][4] = {{10, 11, 12, 13}, {13, 11, 12, 10}};
        for (u8 i = 0; i < 4; i++)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(critter_world::Get(&after, CRITTER_FIELD_MOVE1 + i), moves[c.swapped][i]);
            EXPECT_EQ(critter_world::Get(&after, CRITTER_FIELD_PP1 + i), pp[c.swapped][i]);
        }
        // 0xE4 is 11 10 01 00 in bits, slot 3 first. Exchanging the outer pairs gives 00 10 01 11,
        // which is 0x27.
        EXPECT_EQ(critter_world::Get(&after, CRITTER_FIELD_PP_BONUSES), c.swapped ? 0x27u : bonuses);
        // The screen's working copy must change along with the stored record. It is read before
        // CloseRecords, while the screen still exists.
        if (c.swapped)
        {
            EXPECT_EQ(critter_world::Get(&sCritterSummaryScreen->currentCritter, CRITTER_FIELD_MOVE1), 24u);
        }
        summary_world::CloseRecords();
    }
}

TEST_F(MoveSelect, BOrTheCancelRowGoBackToTheMovesPage)
{
    for (const std::vector<u16> &keys : {std::vector<u16>{B_BUTTON}, std::vector<u16>{DPAD_UP, A_BUTTON}})
    {
        gPlayerParty[0] = WithMoves({1, 2});
        MoveRun run;
        run.keys = Enter(keys);
        // The extra left key shows that ordinary page flipping works again: from the moves page it
        // leads to the skills page.
        run.keys.push_back(DPAD_LEFT);
        RunMoves(run);
        ASSERT_EQ(run.pressed, run.keys.size());
        EXPECT_EQ(run.page, CRSS_PAGE_SKILLS);
        EXPECT_EQ(run.input, Task_InputHandler_Info);
        EXPECT_EQ(sMoveSelectionCursorPos, 0);
        EXPECT_FALSE(run.returned);
        summary_world::CloseRecords();
    }
}

// Slot 4 is the answer when no old move is given up, through B or the new move's row. In the
// refusal case A on slot 0 does nothing lasting, and the next two keys choose slot 1.
TEST_F(MoveSelect, TheChoosingModesAnswerTheRowAndRefuseAHiddenMachineMoveWhenSelecting)
{
    struct Case
    {
        const char *name;
        u8 mode;
        std::vector<u16> keys;
        u8 slot;
    } cases[] = {
        {"select: B", CRSS_MODE_SELECT_MOVE, {B_BUTTON}, 4},
        {"select: A on the new move", CRSS_MODE_SELECT_MOVE, {DPAD_UP, A_BUTTON}, 4},
        {"select: A on a slot", CRSS_MODE_SELECT_MOVE, {DPAD_DOWN, A_BUTTON}, 1},
        {"select: a hidden-machine move is refused", CRSS_MODE_SELECT_MOVE, {A_BUTTON, DPAD_DOWN, A_BUTTON}, 1},
        {"forget: a hidden-machine move is taken", CRSS_MODE_FORGET_MOVE, {A_BUTTON}, 0},
        {"forget: B", CRSS_MODE_FORGET_MOVE, {B_BUTTON}, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gPlayerParty[0] = WithMoves({kHmMove, 2, 3});
        // A value that no case expects, so a match below proves that the screen wrote its answer.
        gSpecialVar_0x8005 = 0xAA;
        MoveRun run;
        run.mode = c.mode;
        run.keys = c.keys;
        RunMoves(run);
        ASSERT_EQ(run.pressed, run.keys.size());
        ASSERT_TRUE(run.returned);
        EXPECT_EQ(GetMoveSlotToReplace(), c.slot);
        EXPECT_EQ(gSpecialVar_0x8005, c.slot);
    }
}

TEST_F(MoveSelect, ARefusedHiddenMachineMoveKeepsTheScreenOpen)
{
    gPlayerParty[0] = WithMoves({kHmMove, 2});
    MoveRun run;
    run.mode = CRSS_MODE_SELECT_MOVE;
    run.keys = {A_BUTTON};
    run.frames = 200;
    RunMoves(run);
    EXPECT_FALSE(run.returned);
    EXPECT_EQ(run.input, Task_InputHandler_SelectOrForgetMove);
    // The refusal left the screen open, so the test has to close its records itself.
    summary_world::CloseRecords();
}

}   // namespace
