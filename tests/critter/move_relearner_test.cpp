// The move relearner through the scene harness, with a scripted player that
// presses one key whenever the screen waits in a given state: the list as
// built, the questions and their answers, the trip to the summary screen,
// the scroll arrows, and the result left for the script.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "critter/move_relearner.h"
#include "critter_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/list_menu.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/script.h"
#include "sound_support.h"
#include "summary_move_keys.h"
#include "system/sound.h"
#include "system/trig.h"

namespace {

using critter_world::kLearner;
using critter_world::kPlain;
using critter_world::kTmLearner;

// One press: made when the screen waits in `state` with its message done.
// With setSlot, the summary screen is steered to that slot from then on.
struct Press
{
    u8 state;
    u16 key;
    int setSlot = -1;
};

std::vector<Press> sPresses;
size_t sNextPress;
bool sPressedLastFrame;
std::vector<u8> sStates;   // each state the screen was seen in, once per run of frames
struct ArrowFrame
{
    u8 scroll;
    bool upShown, downShown;
};
std::vector<ArrowFrame> sArrows;
u16 sScrollBeforeTrip, sRowBeforeTrip;
struct ListSeen
{
    bool seen;
    u8 count;
    u16 totalItems;
    std::vector<s32> ids;
    std::vector<std::vector<u8>> labels;
    std::vector<u16> moves;
};
ListSeen sListSeen;
bool sSawTrip;
bool sListKeptPosition;

// Starts of the return task that lets the halted script go on once the
// field has faded in (counted by callback 1 each frame).
u32 sContinueScriptCalls;
bool sContinueTaskWasActive;

void CountContinueScriptTask()
{
    bool active = FuncIsActiveTask(Task_ContinueScript);
    if (active && !sContinueTaskWasActive)
        sContinueScriptCalls++;
    sContinueTaskWasActive = active;
}

void CB1_Player()
{
    CountContinueScriptTask();
    if (summary_keys::ChooseMoveWithKeys())
        return;
    if (sMoveRelearner == nullptr)
        return;
    LearnMoveGfxResources *r = sMoveRelearner;
    // The arrows as the list input of the frame before left them.
    bool listAgain = !sStates.empty() && sStates.back() == 4;
    if (sStates.empty() || sStates.back() != r->state)
        sStates.push_back(r->state);
    if (r->state == 4 && !sListSeen.seen)
    {
        sListSeen.seen = true;
        sListSeen.count = r->numLearnableMoves;
        sListSeen.totalItems = gMultiuseListMenuTemplate.totalItems;
        for (u32 i = 0; i <= r->numLearnableMoves; i++)
        {
            sListSeen.ids.push_back(r->listMenuItems[i].index);
            sListSeen.labels.push_back(orvane_test::UpToEos(PcPtrAtT<const u8>(r->listMenuItems[i].label)));
        }
        for (u32 i = 0; i < r->numLearnableMoves; i++)
            sListSeen.moves.push_back(r->learnableMoves[i]);
    }
    if (r->state == 4 && listAgain && gMain.callback2 == CB2_MoveRelearner)
    {
        const Sprite &up = gSprites[r->spriteIds[0]];
        const Sprite &down = gSprites[r->spriteIds[1]];
        sArrows.push_back({r->scrollPositionMaybe, !up.invisible, !down.invisible});
    }
    if (r->state == 20 && !sSawTrip)
    {
        sSawTrip = true;
        ListMenuGetScrollAndRow(r->listMenuTaskId, &sScrollBeforeTrip, &sRowBeforeTrip);
    }
    if (r->state == 29 && sSawTrip)
    {
        u16 scroll = 0, row = 0;
        ListMenuGetScrollAndRow(r->listMenuTaskId, &scroll, &row);
        sListKeptPosition = scroll == sScrollBeforeTrip && row == sRowBeforeTrip;
    }
    if (sPressedLastFrame)
    {
        sPressedLastFrame = false;
        return;
    }
    if (sNextPress >= sPresses.size() || gMain.callback2 != CB2_MoveRelearner)
        return;
    const Press &p = sPresses[sNextPress];
    if (r->state != p.state || IsTextPrinterActive(RELEARNER_WIN_MESSAGE))
        return;
    gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = p.key;
    if (p.setSlot >= 0)
        summary_keys::SetMoveChoice((u8)p.setSlot);
    sNextPress++;
    sPressedLastFrame = true;
}

u8 sPartySlot;

// The field as the script leaves it: tasks and fades run until the
// relearner's task installs the screen.
void CB2_FieldWaitingForFade()
{
    RunTasks();
    UpdatePaletteFade();
}

void CB2_FieldRunsSpecial()
{
    SetVBlankCallback(TransferPlttBuffer);
    gSpecialVar_0x8004 = sPartySlot;
    TeachMoveRelearnerMove();
    SetMainCallback2(CB2_FieldWaitingForFade);
}

void InstallScreenData()
{
    critter_world::Install();
    orvane_test::InstallFrameAndMenuData();
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    for (u8 &d : sTextSpeedFrameDelays)
        d = 2;
    for (u16 move = 0; move < MOVES_COUNT; move++)
    {
        memset(gMoveNames[move], EOS, sizeof(gMoveNames[move]));
        gMoveNames[move][0] = orvane_test::GameChar((char)('A' + move % 26));
        gMoveNames[move][1] = orvane_test::GameChar((char)('A' + move / 26 % 26));
    }
    using orvane_test::SetText;
    using orvane_test::Text;
    SetText(gText_TeachWhichMoveToCritter, Text("WHICH"));
    SetText(gText_TeachMoveQues, Text("TEACH"));
    SetText(gText_GiveUpTryingToTeachNewMove, Text("GIVE UP"));
    SetText(gText_CritterLearnedMove, Text("LEARNED"));
    SetText(gText_CritterIsTryingToLearnMove, Text("TRYING"));
    SetText(gText_WhichMoveShouldBeForgotten, Text("FORGET"));
    SetText(gText_StopLearningMove, Text("STOP"));
    SetText(gText_1_2_and_Poof, Text("POOF"));
    SetText(gText_CritterForgotOldMoveAndCritterLearnedNewMove, Text("FORGOT"));
    SetText(gText_ThreeHyphens, Text("---"));
    SetText(gZovuVuzevizText_Cancel, Text("CANCEL"));

    // Sound effect 5 and a tiny fanfare 257 of a few frames.
    orvane_test::ArmSelectSound();
    PcAddr labels[orvane_test::SONG_LABELS] = {};
    orvane_test::AssembleSong({orvane_test::SongLabel(0), 0xBB, 75, 0xBD, 0, 0xD0, 60, 100, 0x83, 0xB1}, labels);
    gSongTable[SONG_LEVEL_UP] = {PcAddrOf(orvane_test::MakeSongHeader(1, 0, {labels[0]})), 0, 0};
    memset(sFanfares, 0, sizeof(sFanfares));
    sFanfares[0] = {SONG_LEVEL_UP, 6};
}

// A party of one creature of that species and level knowing `known`.
void SetParty(u16 species, u8 level, std::initializer_list<u16> known)
{
    gPlayerParty[0] = critter_world::MakeCritter(species, level);
    u8 slot = 0;
    for (u16 move : known)
        SetCritterMoveSlot(&gPlayerParty[0], move, slot++);
    gPlayerPartyCount = 1;
}

u16 MoveIn(u8 slot)
{
    return (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_MOVE1 + slot, nullptr);
}


class MoveRelearner : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallScreenData();
        sPresses.clear();
        sNextPress = 0;
        sPressedLastFrame = false;
        sStates.clear();
        sArrows.clear();
        sSawTrip = false;
        sListKeptPosition = false;
        sListSeen = ListSeen{};
        sPartySlot = 0;
        sMoveRelearner = nullptr;
        gFieldCallback = nullptr;
        sContinueScriptCalls = 0;
        sContinueTaskWasActive = false;
        UnlockPlayerFieldControls();
        summary_keys::SetMoveChoice(SUMMARY_MOVE_SLOT_CANCEL);
    }

    // Runs until the field is back (or the frames run out); true when it is.
    bool Run(int frames = 1500)
    {
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_Player;
        scene.callback2 = CB2_FieldRunsSpecial;
        scene.frames = frames;
        orvane_test::RunScene(scene);
        return gMain.callback2 == CB2_Overworld;
    }

    bool Visited(u8 state) const
    {
        for (u8 s : sStates)
            if (s == state)
                return true;
        return false;
    }
};

TEST_F(MoveRelearner, NoMoveLeavesOnlyTheCancelRowAndGivingUpAnswersZero)
{
    SetParty(kPlain, 20, {critter_world::kMoveTackle});
    // B in the list, then yes to giving up.
    sPresses = {{4, B_BUTTON}, {13, A_BUTTON}};
    gSpecialVar_0x8004 = 7;
    ASSERT_TRUE(Run());
    EXPECT_EQ(gSpecialVar_0x8004, 0);
    EXPECT_EQ(sNextPress, sPresses.size());
    EXPECT_EQ(sContinueScriptCalls, 1u);
    EXPECT_EQ(sMoveRelearner, nullptr);
    EXPECT_EQ(MoveIn(0), critter_world::kMoveTackle);
    ASSERT_TRUE(sListSeen.seen);
    EXPECT_EQ(sListSeen.count, 0);
    EXPECT_EQ(sListSeen.totalItems, 1);
    EXPECT_EQ(sListSeen.ids, std::vector<s32>{RELEARNER_CANCEL_ID});
    EXPECT_EQ(sListSeen.labels[0], orvane_test::Text("CANCEL"));
}

TEST_F(MoveRelearner, ListHoldsTheRelearnableMovesThenCancel)
{
    SetParty(kLearner, 9, {10, 11, 12});
    // Down to the cancel row, then given up with A there.
    for (int i = 0; i < 6; i++)
        sPresses.push_back({4, DPAD_DOWN});
    sPresses.push_back({4, A_BUTTON});
    sPresses.push_back({13, A_BUTTON});
    ASSERT_TRUE(Run());
    ASSERT_TRUE(sListSeen.seen);
    EXPECT_EQ(sListSeen.moves, (std::vector<u16>{13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(sListSeen.ids, (std::vector<s32>{0, 1, 2, 3, 4, 5, RELEARNER_CANCEL_ID}));
    EXPECT_EQ(sListSeen.labels[0], orvane_test::UpToEos(gMoveNames[13]));
    EXPECT_EQ(sListSeen.labels[6], orvane_test::Text("CANCEL"));
    EXPECT_EQ(gSpecialVar_0x8004, 0);
    EXPECT_TRUE(Visited(12));
    EXPECT_FALSE(Visited(8));   // the cancel row asks about giving up, not teaching
}

TEST_F(MoveRelearner, FreeSlotLearnsWithoutTheSummaryScreen)
{
    SetParty(kLearner, 9, {10, 11, 12});
    // The second move of the list (14), yes, then A after the fanfare.
    sPresses = {{4, DPAD_DOWN}, {4, A_BUTTON}, {9, A_BUTTON}, {33, A_BUTTON}};
    ASSERT_TRUE(Run());
    EXPECT_EQ(gSpecialVar_0x8004, 1);
    EXPECT_EQ(MoveIn(3), 14);
    EXPECT_FALSE(Visited(20));
    EXPECT_FALSE(Visited(28));
    EXPECT_TRUE(Visited(32));
    EXPECT_TRUE(IsFanfareTaskInactive());
    // Six moves fit on screen: the arrows never show.
    ASSERT_FALSE(sArrows.empty());
    for (const ArrowFrame &f : sArrows)
    {
        EXPECT_FALSE(f.upShown);
        EXPECT_FALSE(f.downShown);
    }
}

TEST_F(MoveRelearner, NoToTeachingReturnsToTheList)
{
    SetParty(kLearner, 9, {10, 11, 12});
    sPresses = {{4, A_BUTTON}, {9, B_BUTTON}, {4, B_BUTTON}, {13, DPAD_DOWN}, {13, A_BUTTON}, {4, B_BUTTON}, {13, A_BUTTON}};
    ASSERT_TRUE(Run());
    EXPECT_EQ(gSpecialVar_0x8004, 0);
    EXPECT_EQ(MoveIn(3), 0);
    EXPECT_TRUE(Visited(3));
}

TEST_F(MoveRelearner, ArrowsFollowTheScrollOffsetWithSevenMoves)
{
    SetParty(kLearner, 9, {10, 11});
    std::vector<Press> presses;
    for (int i = 0; i < 8; i++)
        presses.push_back({4, DPAD_DOWN});
    for (int i = 0; i < 8; i++)
        presses.push_back({4, DPAD_UP});
    presses.push_back({4, B_BUTTON});
    presses.push_back({13, A_BUTTON});
    sPresses = presses;
    ASSERT_TRUE(Run());
    ASSERT_FALSE(sArrows.empty());
    bool sawTop = false, sawBottom = false;
    for (const ArrowFrame &f : sArrows)
    {
        EXPECT_EQ(f.upShown, f.scroll != 0) << (int)f.scroll;
        EXPECT_EQ(f.downShown, f.scroll != 7 - 6) << (int)f.scroll;
        sawTop |= f.scroll == 0;
        sawBottom |= f.scroll == 1;
    }
    EXPECT_TRUE(sawTop);
    EXPECT_TRUE(sawBottom);
}

TEST_F(MoveRelearner, ForgettingGoesThroughTheSummaryScreenAndKeepsTheList)
{
    SetParty(kTmLearner, 5, {50, 51, 52, 53});
    std::vector<Press> presses;
    // Down the list far enough to scroll, then teach the move there.
    for (int i = 0; i < 9; i++)
        presses.push_back({4, DPAD_DOWN});
    presses.push_back({4, A_BUTTON});
    presses.push_back({9, A_BUTTON});       // teach it: four known
    presses.push_back({18, A_BUTTON});      // forget one: to the summary, which backs out
    presses.push_back({26, B_BUTTON, 2});   // don't stop learning: asked again; slot 2 next time
    presses.push_back({18, A_BUTTON});      // forget one: slot 2
    presses.push_back({33, A_BUTTON});
    sPresses = presses;
    ASSERT_TRUE(Run(3000));
    EXPECT_EQ(sNextPress, sPresses.size());
    EXPECT_EQ(gSpecialVar_0x8004, 1);
    // Move 54 + 9 = 63 replaced slot 2 with its base PP.
    EXPECT_EQ(MoveIn(2), 63);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1 + 2, nullptr), GetBattleMove(63)->pp);
    EXPECT_EQ(MoveIn(0), 50);
    EXPECT_EQ(MoveIn(3), 53);
    EXPECT_EQ(GetMoveSlotToReplace(), 2);
    EXPECT_TRUE(Visited(24));   // the stop-learning question after backing out
    EXPECT_TRUE(sSawTrip);
    EXPECT_TRUE(sListKeptPosition);
    // Sixteen moves: both arrows showed somewhere in the middle.
    bool sawBoth = false;
    for (const ArrowFrame &f : sArrows)
        sawBoth |= f.upShown && f.downShown;
    EXPECT_TRUE(sawBoth);
}

TEST_F(MoveRelearner, PartySlotPastThePartyGivesUpAtOnce)
{
    SetParty(kLearner, 9, {});
    sPartySlot = 6;
    ASSERT_TRUE(Run(200));
    EXPECT_EQ(gSpecialVar_0x8004, 0);
    EXPECT_TRUE(sStates.empty());
}

TEST_F(MoveRelearner, LeavingTheMoveChoiceWithBCountsAsCancel)
{
    SetParty(kTmLearner, 5, {50, 51, 52, 53});
    summary_keys::SetMoveChoice(SUMMARY_MOVE_SLOT_CANCEL);
    sPresses = {{4, A_BUTTON}, {9, A_BUTTON}, {18, A_BUTTON}, {26, A_BUTTON}, {4, B_BUTTON}, {13, A_BUTTON}};
    ASSERT_TRUE(Run(3000));
    EXPECT_EQ(gSpecialVar_0x8004, 0);
    EXPECT_TRUE(Visited(24));
    for (u8 slot = 0; slot < 4; slot++)
        EXPECT_EQ(MoveIn(slot), 50 + slot);
}

}   // namespace
