// Teaching moves in the party menu: the answers of the machine, tutor and
// level-up conversations (learned at once, replace and stop questions, the
// forget choice on the summary screen), what is used up, the tutor's
// result, the look-ups' bounds, and the conversations without game data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "critter/critter_moves.h"
#include "gfx/menu.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_learn_move.h"
#include "party_conversation_support.h"
#include "script/event_data.h"
#include "system/main.h"

namespace {

using namespace party_conversation;

constexpr u16 A = A_BUTTON, B = B_BUTTON, DOWN = DPAD_DOWN;
// Yes and no on a yes/no menu whose cursor starts on yes.
const std::vector<u16> kYes = {A};
const std::vector<u16> kNo = {DOWN, A};

std::vector<u16> Keys(std::initializer_list<std::vector<u16>> answers)
{
    std::vector<u16> keys;
    for (const std::vector<u16> &a : answers)
        keys.insert(keys.end(), a.begin(), a.end());
    return keys;
}

class LearnMoveTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        Install();
        gItemUseCB = nullptr;
        gSpecialVar_Result = 0xBEEF;
    }
    void TearDown() override
    {
        gItemUseCB = nullptr;
        PartyTest::TearDown();
    }
};

// Each message starts with the expected one (a move name past the table
// reads as whatever the names hold).
void ExpectMessages(const Conversation &run, const std::vector<std::string> &expected)
{
    ASSERT_EQ(run.messages.size(), expected.size()) << testing::PrintToString(run.messages);
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(run.messages[i].rfind(expected[i], 0), 0u) << run.messages[i] << " / " << expected[i];
}

// The machine's first stage, run as the reopened menu's first task would.
void UseMachine(Conversation &c, u16 item)
{
    gSpecialVar_ItemId = item;
    gItemUseCB = ItemUseCB_TMHM;
    c.task = Task_SetSacredAshCB;
    RunConversation(c);
}

// --- Machines ---

TEST_F(LearnMoveTest, MachineAnswers)
{
    struct Case
    {
        const char *name;
        u16 item;
        u8 moves;                   // known before
        u8 canLearn;                // the compatibility answer
        std::vector<u16> keys;      // the questions' answers
        std::vector<u16> summary;   // keys on the summary screen
        u16 sceneKeys;              // held through the item-use scene
        std::vector<std::string> messages;
        u16 slot0, slot3;   // the first and fourth moves afterwards
        u16 machinesLeft;   // of two TMs or one HM
    };
    const u16 m0 = kKnown[0], m3 = kKnown[3];
    const Case cases[] = {
        {"a free slot learns in the scene; the TM is used up", kTM, 3, CAN_LEARN_MOVE, {}, {}, 0, {}, m0, kTMMove, 1},
        {"an HM is kept", kHM, 3, CAN_LEARN_MOVE, {}, {}, 0, {}, m0, kHMMove, 1},
        {"a skipped scene leaves the message to the menu", kTM, 3, CAN_LEARN_MOVE, {A}, {}, B, {"LEARNED TMMOVE"}, m0, kTMMove, 1},
        {"an HM after a skipped scene", kHM, 3, CAN_LEARN_MOVE, {A}, {}, B, {"LEARNED HMMOVE"}, m0, kHMMove, 1},
        {"cannot learn", kTM, 3, CANNOT_LEARN_MOVE, {}, {}, 0, {"CANT TMMOVE"}, m0, MOVE_NONE, 2},
        {"knows it", kTM, 3, ALREADY_KNOWS_MOVE, {}, {}, 0, {"KNOWS TMMOVE"}, m0, MOVE_NONE, 2},
        {"an item past the machines teaches nothing", ITEM_LAST_HM + 1, 3, CAN_LEARN_MOVE, {}, {}, 0, {"CANT "}, m0, MOVE_NONE, 0},
        {"four moves: no, then yes to stop keeps the TM", kTM, 4, CAN_LEARN_MOVE, Keys({kNo, kYes}), {}, 0, {"NEEDS TMMOVE", "STOP TMMOVE", "NOT LEARNED TMMOVE"}, m0, m3, 2},
        {"no to stop asks again", kTM, 4, CAN_LEARN_MOVE, Keys({kNo, kNo, kNo, kYes}), {}, 0, {"NEEDS TMMOVE", "STOP TMMOVE", "NEEDS TMMOVE", "STOP TMMOVE", "NOT LEARNED TMMOVE"}, m0, m3, 2},
        {"B answers no to both", kTM, 4, CAN_LEARN_MOVE, Keys({{B}, {B}, kNo, kYes}), {}, 0, {"NEEDS TMMOVE", "STOP TMMOVE", "NEEDS TMMOVE", "STOP TMMOVE", "NOT LEARNED TMMOVE"}, m0, m3, 2},
        {"leaving the summary without a choice asks to stop", kTM, 4, CAN_LEARN_MOVE, Keys({kYes, kYes}), {B}, 0, {"NEEDS TMMOVE", "WHICH TMMOVE", "STOP TMMOVE", "NOT LEARNED TMMOVE"}, m0, m3, 2},
        {"a chosen slot is replaced in the scene", kTM, 4, CAN_LEARN_MOVE, kYes, {A}, 0, {"NEEDS TMMOVE", "WHICH TMMOVE"}, kTMMove, m3, 1},
        {"a chosen slot is replaced after a skipped scene", kTM, 4, CAN_LEARN_MOVE, Keys({kYes, {A}}), {A}, B, {"NEEDS TMMOVE", "WHICH TMMOVE", "LEARNED TMMOVE"}, kTMMove, m3, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        SetMoves(0, c.moves);
        battle_entry::ArrangeLearnAnswer(0, c.item, 0, c.canLearn);
        Conversation run;
        run.keys = c.keys;
        run.summaryKeys = c.summary;
        run.sceneKeys = c.sceneKeys;
        run.frames = c.summary.empty() ? 700 : 1000;
        UseMachine(run, c.item);
        ExpectMessages(run, c.messages);
        EXPECT_EQ(run.keysPressed, c.keys.size());
        EXPECT_EQ(gMain.callback2, party_windows::CB2_Exited);
        EXPECT_EQ(Move(0, 0), c.slot0);
        EXPECT_EQ(Move(0, 3), c.slot3);
        EXPECT_EQ(BagCount(c.item), c.machinesLeft);
        bool learned = !c.messages.empty() && c.messages.back().rfind("LEARNED", 0) == 0;
        if (learned)
        {
            // The learned-move fanfare ran (its table entry is a few frames).
            EXPECT_GT(run.fanfareFrames, 0);
            EXPECT_LE(run.fanfareFrames, 8);
        }
    }
}

// --- Tutors ---

TEST_F(LearnMoveTest, TutorAnswers)
{
    struct Case
    {
        const char *name;
        u16 tutor;
        u8 moves;
        std::vector<u16> keys;
        std::vector<std::string> messages;
        u16 result;
        u16 slot3;
    };
    const Case cases[] = {
        {"a free slot learns without a scene", 3, 3, {A}, {"LEARNED TUTOR"}, 1, kTutorMove},
        {"a fixed tutor move to its one species", 16, 3, {A}, {"LEARNED FIXED"}, 1, 307},
        {"giving up reports 0", 3, 4, Keys({kNo, kYes}), {"NEEDS TUTOR", "STOP TUTOR", "NOT LEARNED TUTOR"}, 0, kKnown[3]},
        {"a tutor past the known ones teaches nothing", 18, 3, {}, {"CANT "}, 0xBEEF, MOVE_NONE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        SetMoves(0, c.moves);
        gSpecialVar_0x8005 = c.tutor;
        if (c.tutor == 16)
        {
            u16 species = 6;   // the one species tutor 16 teaches
            SetCritterData(&gPlayerParty[0], CRITTER_FIELD_SPECIES, &species);
        }
        Conversation run;
        run.task = TryTutorSelectedCritter;
        run.keys = c.keys;
        RunConversation(run);
        ExpectMessages(run, c.messages);
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(Move(0, 3), c.slot3);
        EXPECT_EQ(gMain.callback2, party_windows::CB2_Exited);   // no scene on the way
    }
}

// A slot chosen on the summary screen is forgotten for the tutor's move,
// its PP bonuses with it.
TEST_F(LearnMoveTest, TutorForgetsTheChosenSlot)
{
    SetMoves(0, 4);
    u8 bonuses = 0xFF;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_PP_BONUSES, &bonuses);
    gSpecialVar_0x8005 = 3;
    Conversation run;
    run.task = TryTutorSelectedCritter;
    run.keys = Keys({kYes, {A}});
    run.summaryKeys = {A};
    run.frames = 900;
    RunConversation(run);
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{"NEEDS TUTOR", "WHICH TUTOR", "FORGOT TACKLE", "LEARNED TUTOR"}));
    EXPECT_EQ(Move(0, 0), kTutorMove);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP_BONUSES, nullptr) & 3, 0u);
    EXPECT_EQ(gSpecialVar_Result, 1);
}

// --- Level-up learning ---

// The learner gets six moves at level 1: with a full move set each is asked
// about in turn, a known one is skipped, and the menu closes after the last.
TEST_F(LearnMoveTest, LevelUpAsksAboutEachMove)
{
    CreateCritter(&gPlayerParty[0], critter_world::kLearner, 1, 0, TRUE, 0x100, OT_ID_PLAYER_ID, 0);
    const u16 full[4] = {critter_world::kMoveTackle, critter_world::kMoveEmber, 11, 35};   // knows LVB
    for (u8 i = 0; i < 4; i++)
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE1 + i, &full[i]);
    Conversation run;
    run.task = Task_TryLearnNewMoves;
    std::vector<u16> giveUp = Keys({kNo, kYes});
    run.keys = {A};
    for (int i = 0; i < 5; i++)
        run.keys.insert(run.keys.end(), giveUp.begin(), giveUp.end());
    run.frames = 1500;
    RunConversation(run);
    std::vector<std::string> expected;
    for (const char *move : {"LVA", "LVC", "LVD", "LVE", "LVF"})
        for (const char *word : {"NEEDS ", "STOP ", "NOT LEARNED "})
            expected.push_back(std::string(word) + move);
    EXPECT_EQ(run.messages, expected);
    EXPECT_EQ(gMain.callback2, party_windows::CB2_Exited);
    EXPECT_EQ(gPartyMenu.data[1], LEARN_MOVE_CONTEXT_LEVEL_UP);
}

// --- Zero pack ---

// The three entries on a party of no creatures with zero game data: each
// refuses or ends, and the menu closes.
TEST_F(LearnMoveTest, EntriesOnAZeroParty)
{
    for (int entry = 0; entry < 3; entry++)
    {
        SCOPED_TRACE(entry);
        SetUp();
        party_world::ClearMenuData();
        memset(sTMHMMoves, 0, sizeof(sTMHMMoves));
        memset(sTutorMoves, 0, sizeof(sTutorMoves));
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        Conversation run;
        run.keys = {A};
        gSpecialVar_0x8005 = 0;
        if (entry == 0)
        {
            gSpecialVar_ItemId = kTM;
            gItemUseCB = ItemUseCB_TMHM;
            run.task = Task_SetSacredAshCB;
        }
        else
            run.task = entry == 1 ? TryTutorSelectedCritter : Task_TryLearnNewMoves;
        RunConversation(run);
        EXPECT_EQ(gMain.callback2, party_windows::CB2_Exited);
        EXPECT_EQ(BagCount(kTM), 2);
    }
}

// --- Look-ups ---

TEST(LearnMoveLookups, MachineAndTutorMovesStayInsideTheirTables)
{
    memset(sTMHMMoves, 0x11, sizeof(sTMHMMoves));
    memset(sTutorMoves, 0x22, sizeof(sTutorMoves));
    EXPECT_EQ(ItemIdToBattleMoveId(ITEM_TM01 - 1), 0);
    EXPECT_EQ(ItemIdToBattleMoveId(ITEM_TM01), 0x1111);
    EXPECT_EQ(ItemIdToBattleMoveId(ITEM_LAST_HM), 0x1111);
    EXPECT_EQ(ItemIdToBattleMoveId(ITEM_LAST_HM + 1), 0);
    EXPECT_EQ(GetTutorMove(14), 0x2222);
    EXPECT_EQ(GetTutorMove(15), 338);
    EXPECT_EQ(GetTutorMove(17), 308);
    EXPECT_EQ(GetTutorMove(18), 0);
    for (u16 move = 0; move < 400; move++)
    {
        bool hm = move == 15 || move == 19 || move == 57 || move == 70 || move == 148 || move == 249 || move == 127;
        EXPECT_EQ(IsMoveHm(move), hm) << move;
    }
}

}   // namespace
