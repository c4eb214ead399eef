// The level-up move commands: taking the next move of the level, the yes/no
// prompt that hands over to the summary screen to forget a move (and refuses
// a hidden machine move), the prompt to stop learning, and the plain yes/no
// box.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle_rules_world.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_moves.h"
#include "gfx/palette.h"
#include "party/critter_summary_screen.h"
#include "system/main.h"

using namespace battle_rules;

// Must hold the longest layout that Load writes: up to and including the end at kSecond, 31 bytes.
PC_SCRIPT_STORAGE(gLearnMoveTestStore, 64);

namespace {

constexpr u16 kFirstMove = 16, kSecondMove = 17;   // the learner's two moves of level 7
constexpr u16 kHiddenMachineMove = 15;
// kFirst has to lie beyond the longest command and the end after it, here 10 + 1 bytes, or the
// labels would move away from these offsets.
constexpr u32 kFirst = 20, kSecond = 30;           // offsets of the two jump targets

// Each test loads a single command and steps it by hand, one call a frame. The commands keep their
// state in globals between calls, so a test reads the state, changes what the command waits for
// and steps again.
class LearnMove : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        gBattleCommandObserver = attack_world::Observe;
        attack_world::sSent.clear();
        // Names the party slot that learns. It has to agree with the creature put in slot 0 below.
        gBattleStruct->expGetterCritterId = 0;
        gPlayerParty[0] = battle_world::MakeCritter(critter_world::kLearner, 7);
        gPlayerPartyCount = 1;
        gBattleScripting.learnMoveState = 0;
        // The command tells by this callback whether the battle is on screen: it changes when the
        // summary screen opens and must be set back before learning goes on.
        gMain.callback2 = BattleMainCB2;
        gMain.newKeys = 0;
    }
    // The command (of `length` bytes) at 0 and an end after it, another
    // end at kFirst and one at kSecond.
    void Load(u32 length, const std::function<void(ScriptAsm *)> &command)
    {
        // With a length of 5 the command fills 0 to 4, its end is at 5, more ends fill 6 to 19,
        // and the labels fall on 20 and 30. The position alone then tells which way the command
        // left.
        attack_world::Load(gLearnMoveTestStore, sizeof(gLearnMoveTestStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            for (u32 at = length + 1; at < kFirst; at++)
                BS_end(a);
            ScriptAsmLabel(a, "first");
            for (u32 at = kFirst; at < kSecond; at++)
                BS_end(a);
            ScriptAsmLabel(a, "second");
            BS_end(a);
        });
    }
    static PcAddr At(u32 offset)
    {
        return PcAddrOf(gLearnMoveTestStore) + offset;
    }
    // Runs the script once with the controllers idle, since a busy one would hold up a waiting
    // command. The keys are cleared afterwards, so one press counts for one step. A step too many
    // would run the end behind the command.
    void Step(u16 keys = 0)
    {
        gMain.newKeys = keys;
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        gMain.newKeys = 0;
    }
    // Writes the same moves to the party creature and to battler 0, so that a test can see later
    // which of the two was changed. Slots beyond the list keep what they have.
    static void GiveMoves(const std::vector<u16> &moves)
    {
        u8 slot = 0;
        for (u16 move : moves)
        {
            u32 value = move;
            SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE1 + slot, &value);
            gBattleCritters[0].moves[slot] = move;
            slot++;
        }
    }
    static u16 PartyMove(u8 slot)
    {
        return (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_MOVE1 + slot, nullptr);
    }
};

TEST_F(LearnMove, TheNextMoveOfTheLevelGoesToTheCreatureAndItsBattleCopyUnlessTransformed)
{
    struct Row
    {
        const char *name;
        u8 level;
        std::vector<u16> known;
        bool transformed;
        // Three ways out: kFirst when a move was learned, kSecond when the level has none left,
        // and 10, right behind the command, when all four slots are full.
        u32 end;        // where the script stands after
        u16 learned;    // the move in the first free slot, 0 if none
        bool copied;    // the battle copy took it too
    };
    const Row rows[] = {
        {"a free slot: the level's first move", 7, {}, false, kFirst, kFirstMove, true},
        {"a move it knows is passed over for the next", 7, {kFirstMove}, false, kFirst, kSecondMove, true},
        {"a transformed battle copy keeps its own moves", 7, {}, true, kFirst, kFirstMove, false},
        {"four moves: the prompt follows with the move to learn", 7, {1, 2, 3, 4}, false, 10, 0, false},
        {"no move at the level", 8, {}, false, kSecond, 0, false},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        gPlayerParty[0] = battle_world::MakeCritter(critter_world::kLearner, r.level);
        GiveMoves({});
        // The battle copy starts empty, so a move found there later was put there by the command.
        for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
            gBattleCritters[0].moves[slot] = 0;
        GiveMoves(r.known);
        gBattleCritters[0].status2 = r.transformed ? STATUS2_TRANSFORMED : 0;
        gMoveToLearn = 0;
        // One byte of command, two addresses of four and the flag make the 10 bytes. TRUE starts
        // the search at the beginning of the level's moves.
        Load(10, [](ScriptAsm *a) { BS_handlelearnnewmove(a, ScrLabel("first"), ScrLabel("second"), TRUE); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, At(r.end));
        // Known moves fill the slots from 0, so their number is also the index of the first free
        // slot.
        u8 freeSlot = (u8)r.known.size();
        if (r.learned != 0)
        {
            EXPECT_EQ(PartyMove(freeSlot), r.learned);
            EXPECT_EQ(gBattleCritters[0].moves[freeSlot] == r.learned, r.copied);
        }
        else if (freeSlot < MAX_CRITTER_MOVES)
        {
            EXPECT_EQ(PartyMove(freeSlot), 0);
        }
        if (r.known.size() == MAX_CRITTER_MOVES)
        {
            // With no free slot nothing is written to the creature. The move is handed to the
            // prompt through this variable instead, which was zeroed before the call.
            EXPECT_EQ(gMoveToLearn, kFirstMove);
        }
    }
    // Taken again (not the first), the level's second move follows the first.
    TearDown();
    SetUp();
    Load(10, [](ScriptAsm *a) { BS_handlelearnnewmove(a, ScrLabel("first"), ScrLabel("second"), TRUE); });
    Step();
    // Loading rewinds the script but not the place in the level's list, so FALSE goes on behind
    // kFirstMove. A third call finds the list used up and jumps to kSecond.
    Load(10, [](ScriptAsm *a) { BS_handlelearnnewmove(a, ScrLabel("first"), ScrLabel("second"), FALSE); });
    Step();
    EXPECT_EQ(PartyMove(0), kFirstMove);
    EXPECT_EQ(PartyMove(1), kSecondMove);
    Load(10, [](ScriptAsm *a) { BS_handlelearnnewmove(a, ScrLabel("first"), ScrLabel("second"), FALSE); });
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, At(kSecond));
}

// Follows the prompt through its states: 1 waits for a key, 2 for the fade, 3 for the battle to
// return from the summary screen, and 4 is the way out without a new move.
TEST_F(LearnMove, YesOpensTheSummaryScreenAndTheChosenSlotTakesTheNewMove)
{
    struct Row
    {
        const char *name;
        std::vector<u16> keys;   // one a step after the box is drawn
        u8 chosen;               // the summary screen's slot (4: none)
        u32 battleFlags;
        u32 status2;
        u8 mimicked;
        bool replaced;           // the party's slot took the move
        // Differs from replaced when the battle creature's slot isn't its own: after a
        // transformation, or if the bit of this very slot is set in mimicked.
        bool copied;             // the battle copy's slot too
    };
    const Row rows[] = {
        {"A on yes, slot 1", {A_BUTTON}, 1, 0, 0, 0, true, true},
        {"the battle copy transformed", {A_BUTTON}, 1, 0, STATUS2_TRANSFORMED, 0, true, false},
        {"the slot mimicked in battle", {A_BUTTON}, 1, 0, 0, 1u << 1, true, false},
        {"another slot mimicked", {A_BUTTON}, 1, 0, 0, 1u << 2, true, true},
        {"the summary screen left without a choice", {A_BUTTON}, MAX_CRITTER_MOVES, 0, 0, 0, false, false},
        {"B answers no", {B_BUTTON}, 1, 0, 0, 0, false, false},
        {"down then A answers no", {DPAD_DOWN, A_BUTTON}, 1, 0, 0, 0, false, false},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        GiveMoves({1, 2, 3, 4});
        gBattleCritters[0].status2 = r.status2;
        gDisableStructs[0].mimickedMoves = r.mimicked;
        gMoveToLearn = kFirstMove;
        Load(5, [](ScriptAsm *a) { BS_yesnoboxlearnmove(a, ScrLabel("first")); });
        Step();
        EXPECT_EQ(gBattleScripting.learnMoveState, 1);
        for (u16 key : r.keys)
            Step(key);
        // State 2 is reached only by A on yes. The rows that answer no skip the summary screen
        // part.
        bool yes = gBattleScripting.learnMoveState == 2;
        if (yes)
        {
            EXPECT_TRUE(gPaletteFade.active);
            Step();
            EXPECT_EQ(gBattleScripting.learnMoveState, 2) << "waits for the fade";
            // Nothing in the test advances the fade, so it is ended by hand. The step before
            // showed that the command stays in state 2 until then.
            gPaletteFade.active = FALSE;
            Step();
            EXPECT_EQ(gBattleScripting.learnMoveState, 3);
            EXPECT_NE(gMain.callback2, BattleMainCB2) << "the summary screen took over";
            Step();
            EXPECT_EQ(gBattleScripting.learnMoveState, 3) << "waits for the battle to come back";
            // Stands in for the player's choice. It is set once the screen has been opened, and
            // read when the battle's callback is back.
            sMoveSwapCursorPos = r.chosen;
            gMain.callback2 = BattleMainCB2;
            gPaletteFade.active = FALSE;
            Step();
        }
        // B, no, and leaving the screen without a choice all come to state 4, which takes one more
        // step to move past the command. After a replacement the script has already jumped, and
        // another step would run the end there.
        if (gBattleScripting.learnMoveState == 4)
            Step();
        EXPECT_EQ(gBattlescriptCurrInstr, At(r.replaced ? kFirst : 5));
        EXPECT_EQ(PartyMove(1), r.replaced ? kFirstMove : 2);
        // 2 is the move that slot 1 held from the start, so it stands for a battle copy left
        // alone.
        EXPECT_EQ(gBattleCritters[0].moves[1], r.copied ? kFirstMove : 2);
        if (r.replaced)
        {
            EXPECT_EQ(gBattleTextBuff2[1], B_TEXTBUF_MOVE);
            // The move number is stored low byte first. It must be the old move, so the buffer has
            // to be filled before the slot is overwritten.
            EXPECT_EQ(gBattleTextBuff2[2] | gBattleTextBuff2[3] << 8, 2) << "the forgotten move";
        }
    }
}

TEST_F(LearnMove, AHiddenMachineMoveCannotBeForgottenAndTheSummaryScreenOpensAgain)
{
    GiveMoves({1, kHiddenMachineMove, 3, 4});
    gMoveToLearn = kFirstMove;
    Load(5, [](ScriptAsm *a) { BS_yesnoboxlearnmove(a, ScrLabel("first")); });
    Step();
    Step(A_BUTTON);
    gPaletteFade.active = FALSE;
    Step();
    ASSERT_EQ(gBattleScripting.learnMoveState, 3);
    // Slot 1 holds the hidden machine move, so this choice has to be refused.
    sMoveSwapCursorPos = 1;
    gMain.callback2 = BattleMainCB2;
    Step();
    // State 5 waits for the message to finish. The move stays in its slot and the script has not
    // moved on.
    EXPECT_EQ(gBattleScripting.learnMoveState, 5);
    EXPECT_EQ(attack_world::PrintedStrings(), std::vector<u16>{319});
    EXPECT_EQ(PartyMove(1), kHiddenMachineMove);
    // Once the message is shown, the summary screen again.
    gBattleControllerExecFlags = 1;
    // Called directly because Step would clear the busy flag that was just set, and the wait could
    // not be seen.
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattleScripting.learnMoveState, 5);
    Step();
    // Back to the fade of state 2, not to the yes/no box, so the player chooses again without
    // answering a second time.
    EXPECT_EQ(gBattleScripting.learnMoveState, 2);
    gPaletteFade.active = FALSE;
    Step();
    EXPECT_EQ(gBattleScripting.learnMoveState, 3);
    sMoveSwapCursorPos = 2;
    gMain.callback2 = BattleMainCB2;
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, At(kFirst));
    EXPECT_EQ(PartyMove(2), kFirstMove);
    EXPECT_EQ(PartyMove(1), kHiddenMachineMove);
}

// Here yes goes on behind the command at 5 and no jumps, the other way round from the learn
// prompt, where a completed yes jumps.
TEST_F(LearnMove, TheStopPromptGoesOnWithYesAndJumpsWithNo)
{
    struct Row
    {
        const char *name;
        std::vector<u16> keys;
        // 0 means the command is still waiting at its own position.
        u32 end;
    };
    const Row rows[] = {
        {"A on yes stops learning", {A_BUTTON}, 5},
        {"B answers no", {B_BUTTON}, kFirst},
        {"down then A answers no", {DPAD_DOWN, A_BUTTON}, kFirst},
        {"down, up then A answers yes", {DPAD_DOWN, DPAD_UP, A_BUTTON}, 5},
        {"no key waits", {0, 0}, 0},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Load(5, [](ScriptAsm *a) { BS_yesnoboxstoplearningmove(a, ScrLabel("first")); });
        Step();
        // The step before drew the box, so keys are read from here on. Down, up, A ends on yes
        // again, which shows that the cursor moves both ways.
        for (u16 key : r.keys)
            Step(key);
        EXPECT_EQ(gBattlescriptCurrInstr, At(r.end));
    }
}

// This box doesn't jump: it moves on by its single byte for either answer, and the script has to
// read the answer itself.
TEST_F(LearnMove, ThePlainYesNoBoxLeavesTheAnswerInTheSecondCommunicationByte)
{
    struct Row
    {
        const char *name;
        std::vector<u16> keys;
        bool answered;
        u8 answer;   // 0 yes, 1 no
    };
    const Row rows[] = {
        {"A on yes", {A_BUTTON}, true, 0},
        {"B is no wherever the cursor is", {B_BUTTON}, true, 1},
        {"down then A is no", {DPAD_DOWN, A_BUTTON}, true, 1},
        {"no key waits", {0, 0, 0}, false, 0},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Load(1, [](ScriptAsm *a) { BS_yesnobox(a); });
        // The first byte is the command's progress: 0 draws the box and 1 waits for a key. A value
        // left from before would skip the drawing.
        gBattleCommunication[0] = 0;
        gBattleCommunication[1] = 0;
        Step();
        EXPECT_EQ(gBattleCommunication[0], 1);
        for (u16 key : r.keys)
            Step(key);
        EXPECT_EQ(gBattlescriptCurrInstr, At(r.answered ? 1 : 0));
        // Without an answer the script must still stand at 0, and the second byte isn't a result
        // yet.
        if (r.answered)
        {
            EXPECT_EQ(gBattleCommunication[1], r.answer);
        }
    }
}

}   // namespace
