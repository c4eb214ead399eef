// The opponent's controller: its move choice by the AI and at random, its
// replacement choice, the delayed party summary and the trainer picture.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_ai_script_asm.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_ai_switch_items.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/battle_controller_opponent.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene_world.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter/critter_info.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/text_printer.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "field_call_trace.h"
#include "system/heap.h"
#include "system/random.h"

using namespace battle_world;

namespace {

constexpr u16 kMoveSelf = 70;     // target bit 0x10: the user
constexpr u16 kMoveChosen = 71;   // target bit 0x2: the user or a chosen battler
constexpr u16 kMoveBoth = 72;     // target bit 0x8: both opponents
constexpr u16 kMovePlain = 73;    // no target bit: the AI's target

class OpponentController : public ::testing::Test
{
protected:
    // Several tests call this again for each case, so it has to restore everything that a case
    // changes. The world is installed before the target bits are written, and the heap is
    // initialised before the sprite data is allocated from it.
    void SetUp() override
    {
        InstallControllerWorld();
        gAbsentBattlerFlags = 0;
        gBattleMoves[kMoveSelf].target = 0x10;
        gBattleMoves[kMoveChosen].target = 0x2;
        gBattleMoves[kMoveBoth].target = 0x8;
        gBattleMoves[kMovePlain].target = 0;
        ZeroEnemyPartyCritters();
        gBattleAICommandsRun = 0;
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleSpritesData();
    }
    void TearDown() override
    {
        FreeBattleSpritesData();
        gFieldCallTrace = nullptr;
    }

    // Sends the command the engine's encoder writes and runs the battler's
    // controller for one frame.
    void Send(u8 battler, void (*emit)(void))
    {
        // The encoder and SetControllerToOpponent take no battler argument; both work on
        // gActiveBattler, so it has to be set before either runs.
        gActiveBattler = battler;
        emit();
        // The bit is raised before the controller runs because completing the command clears it.
        // That is what lets Pending tell a finished command from a waiting one.
        gBattleControllerExecFlags |= 1u << battler;
        SetControllerToOpponent();
        RunFrame(battler);
    }
    void RunFrame(u8 battler)
    {
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
    }
    bool Pending(u8 battler) const
    {
        return (gBattleControllerExecFlags >> battler) & 1;
    }

    // Every AI script (and trainer 1's flags) runs one that lowers moves
    // other than `kept`, or flees or watches.
    enum AIScript
    {
        KEEP_MOVE,
        FLEE,
        WATCH
    };
    static void InstallAIScript(AIScript kind, u16 kept = 0)
    {
        ScriptAsm a;
        ScriptAsmBegin(&a, gBattleAI_Scripts, sizeof(gBattleAI_Scripts), "opponent AI");
        // Fleeing and watching are placed ahead of the scoring, so they are reached before any
        // score is changed.
        if (kind == FLEE)
            AI_flee(&a);
        else if (kind == WATCH)
            AI_watch(&a);
        // When the move under consideration is the kept one, the jump skips the penalty. With move
        // 72 in slot 2 among three others, those three lose 10 points and slot 2 is left with the
        // highest score.
        AI_if_move(&a, kept, ScrLabel("kept"));
        AI_score(&a, -10);
        ScriptAsmLabel(&a, "kept");
        AI_end(&a);
        ScriptAsmFinish(&a);
        // Every entry of the table leads to the same script, so the result does not depend on
        // which AI flags the battle type or the trainer selects.
        for (PcAddr &script : gBattleAI_ScriptsTable)
            script = PcAddrOf(gBattleAI_Scripts);
        gTrainerBattleOpponent_A = 1;
        gTrainers[1].aiFlags = 1;
    }

    // Asks battler 1 for a move among these and returns its reply: action,
    // slot, target.
    std::vector<u8> ChooseMove(std::vector<u16> moves, std::vector<u8> pp = {})
    {
        // Both copies of the move list are cleared and then filled alike: the one sent with the
        // command and the one in the battler's own state. Slots that a caller leaves out stay
        // empty, and moves given without PP get 10.
        sMoves = {};
        gBattleCritters[1] = {};
        for (size_t i = 0; i < moves.size() && i < MAX_CRITTER_MOVES; i++)
        {
            sMoves.moves[i] = moves[i];
            sMoves.currentPp[i] = i < pp.size() ? pp[i] : 10;
            gBattleCritters[1].moves[i] = moves[i];
            gBattleCritters[1].pp[i] = sMoves.currentPp[i];
        }
        Send(1, [] { BtlController_EmitChooseMove(BUFFER_A, FALSE, FALSE, &sMoves); });
        EXPECT_FALSE(Pending(1));
        // The reply's kind is checked here, so callers only compare the three bytes that follow
        // it.
        EXPECT_EQ(gBattleBufferB[1][0], CONTROLLER_TWORETURNVALUES);
        return {gBattleBufferB[1][1], gBattleBufferB[1][2], gBattleBufferB[1][3]};
    }

    // Static because the lambda passed to Send cannot capture and still has to hand the encoder a
    // pointer to the moves.
    static inline ChooseMoveStruct sMoves;
};

// --- Move choice ---

TEST_F(OpponentController, TheAIChoosesInSpecialBattlesAndItsMoveAimsByTheMovesTargetBits)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u16 move;            // in slot 2, the AI's choice
        u32 absent;          // gAbsentBattlerFlags
        u8 expectedTarget;
    };
    // Battler 1 is the one asked, so a move on the user expects 1. A move on both opponents names
    // the player's left battler, 0, or the right one, 2, when bit 0 of the absent flags is set. In
    // the last case battler 0 is absent too, and the AI's own target, 2, must come through
    // unchanged.
    const Case cases[] = {
        {"trainer, the user", BATTLE_TYPE_TRAINER, kMoveSelf, 0, 1},
        {"first battle, user or chosen", BATTLE_TYPE_FIRST_BATTLE, kMoveChosen, 0, 1},
        {"safari, both opponents", BATTLE_TYPE_SAFARI, kMoveBoth, 0, 0},
        {"roamer, both with the left absent", BATTLE_TYPE_ROAMER, kMoveBoth, 1u << 0, 2},
        {"trainer double, no bit keeps the AI's target", BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, kMovePlain, 1u << 0,
         2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gBattleTypeFlags = c.battleType;
        gAbsentBattlerFlags = c.absent;
        // No case expects 3, so a target left as it was before the choice cannot pass.
        gBattlerTarget = 3;
        InstallAIScript(KEEP_MOVE, c.move);
        // Slot 2 holds the only move that the script spares. The 10 is the action value that
        // accompanies an ordinary move choice, and the wild creature's test expects the same one.
        EXPECT_EQ(ChooseMove({kMoveStrike, kMoveStrike, c.move, kMoveStrike}),
                  (std::vector<u8>{10, 2, c.expectedTarget}));
    }
}

TEST_F(OpponentController, TheAIsFleeAndWatchAnswersBecomeTheirActions)
{
    // The safari type brings the AI into play. A battle without special flags would pick at random
    // and the script would not be consulted.
    gBattleTypeFlags = BATTLE_TYPE_SAFARI;
    InstallAIScript(FLEE);
    // Neither answer uses a move, so the slot and the target are both 0.
    EXPECT_EQ(ChooseMove({kMoveStrike}), (std::vector<u8>{B_ACTION_RUN, 0, 0}));
    InstallAIScript(WATCH);
    EXPECT_EQ(ChooseMove({kMoveStrike}), (std::vector<u8>{B_ACTION_SAFARI_WATCH_CAREFULLY, 0, 0}));
}

TEST_F(OpponentController, APlainWildCreaturePicksAFilledSlotAtRandomWithoutTheAI)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        std::vector<u16> moves;
        std::vector<u8> pp;
        // The exact set of slots that all the seeds together must produce; an extra slot fails
        // just as a missing one does.
        std::set<u8> slots;
        std::set<u8> targets;
    };
    // The first case has its only move in slot 2 with no PP and still expects slot 2, so the draw
    // looks at whether a move is there and not at its PP. A move on the user aims at 1, the
    // creature itself, and other moves aim at the player's side.
    const Case cases[] = {
        {"single, the only move though its PP is 0", 0, {0, 0, kMoveStrike, 0}, {0, 0, 0, 0}, {2}, {0}},
        {"single, a move on the user", 0, {kMoveSelf, 0, 0, 0}, {}, {0}, {1}},
        {"double, either player battler", BATTLE_TYPE_DOUBLE, {kMoveStrike, kMovePlain, 0, 0}, {}, {0, 1}, {0, 2}},
        // Drawing for a move that is not there would never end.
        {"no move in any slot", 0, {0, 0, 0, 0}, {}, {0}, {0}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gBattleTypeFlags = c.battleType;
        // In the double battle the player's right battler is absent: the
        // random target is not checked.
        gAbsentBattlerFlags = c.battleType & BATTLE_TYPE_DOUBLE ? 1u << 2 : 0;
        std::set<u8> slots, targets;
        // One draw shows one slot and one target, so the results of 40 seeds are pooled. The
        // double battle has two possible slots and two possible targets, and with only a few seeds
        // one of them could fail to turn up.
        for (u16 seed = 1; seed <= 40; seed++)
        {
            SeedRng(seed);
            std::vector<u8> reply = ChooseMove(c.moves, c.pp);
            EXPECT_EQ(reply[0], 10);
            slots.insert(reply[1]);
            targets.insert(reply[2]);
        }
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(targets, c.targets);
        // SetUp cleared this counter, so 0 here means that not one AI command ran in any of the 40
        // choices.
        EXPECT_EQ(gBattleAICommandsRun, 0u);
    }
}

TEST_F(OpponentController, TheActionComesFromTheAIAndTheItemFromTheFlanksChoice)
{
    Send(3, [] { BtlController_EmitChooseAction(BUFFER_A, 0, 0); });
    EXPECT_FALSE(Pending(3));
    EXPECT_EQ(std::vector<u8>(gBattleBufferB[3], gBattleBufferB[3] + 4),
              (std::vector<u8>{CONTROLLER_TWORETURNVALUES, B_ACTION_USE_MOVE, 0, 2}));
    // Each flank has its own entry, at the battler number with its low bit dropped: battler 1
    // reads entry 0 and battler 3 reads entry 2. Different item numbers reveal a mix-up.
    gBattleStruct->chosenItem[0] = 11;
    gBattleStruct->chosenItem[2] = 22;
    for (u8 battler : {1, 3})
    {
        Send(battler, [] {
            static const u8 sOrder[3] = {};
            BtlController_EmitChooseItem(BUFFER_A, sOrder);
        });
        EXPECT_EQ(gBattleBufferB[battler][0], CONTROLLER_ONERETURNVALUE);
        EXPECT_EQ(gBattleBufferB[battler][1], battler == 1 ? 11 : 22);
    }
}

// --- Replacement choice ---

TEST_F(OpponentController, AReplacementIsTheAIsChoiceThenTheSuitableOneThenTheFirstLivingOffTheField)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u8 battler;
        u8 aiChoice;      // AI_critterToSwitchIntoId of the battler's flank
        u8 suitable;      // GetMostSuitableCritterToSwitchInto
        std::vector<u16> hp;   // the enemy party's HP; 0 fainted or empty
        u8 expected;
    };
    // In both choice columns 6 means that no choice was made, as party slots end at 5. In the
    // third case slot 0 is on the field and slot 1 has fainted, so the answer is 2. In the double
    // case slots 0 and 1 are both out and slot 2 has fainted, which leaves 3. With nobody left the
    // answer is 6 itself.
    const Case cases[] = {
        {"the AI's choice", 0, 1, 4, 2, {0, 5, 5, 5, 5}, 4},
        {"the suitable one", 0, 1, 6, 3, {0, 5, 5, 5}, 3},
        {"single: the first living but the one out", 0, 1, 6, 6, {5, 0, 5, 5}, 2},
        {"double: neither of the two out", BATTLE_TYPE_DOUBLE, 3, 6, 6, {5, 5, 0, 5}, 3},
        {"nobody left", 0, 1, 6, 6, {5, 0, 0}, 6},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gBattleTypeFlags = c.battleType;
        // Only the listed slots are filled. SetUp emptied the whole party, so the remaining slots
        // cannot be chosen.
        for (size_t i = 0; i < c.hp.size(); i++)
        {
            gEnemyParty[i] = MakeCritter(kSlow, 10);
            SetHp(&gEnemyParty[i], c.hp[i]);
        }
        gBattlerPartyIndexes[1] = 0;
        gBattlerPartyIndexes[3] = 1;
        // The AI's choice is stored by flank and the suitable one by battler, so battler 3 uses
        // index 1 for the first and index 3 for the second.
        u8 flank = gBattlerPositions[c.battler] >> 1;
        gBattleStruct->AI_critterToSwitchIntoId[flank] = c.aiChoice;
        gBattleStruct->critterToSwitchIntoId[c.battler] = c.suitable;   // ranked first
        Send(c.battler, [] {
            static const u8 sOrder[3] = {};
            BtlController_EmitChooseCritter(BUFFER_A, 0, 6, 0, sOrder);
        });
        EXPECT_FALSE(Pending(c.battler));
        EXPECT_EQ(std::vector<u8>(gBattleBufferB[c.battler], gBattleBufferB[c.battler] + 2),
                  (std::vector<u8>{CONTROLLER_CHOSENCRITTERRETURNVALUE, c.expected}));
        // The answer is also kept in the battle state, where it replaces the preset suitable slot.
        EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[c.battler], c.expected);
        EXPECT_EQ(gBattleStruct->AI_critterToSwitchIntoId[flank], 6) << "the AI's choice is used once";
    }
}

// A switch-in to a slot past the party (a bad command byte) changes
// nothing and completes.
TEST_F(OpponentController, ASwitchInPastThePartyIsRefused)
{
    // The current slot and the pending replacement get different values, neither of them the
    // requested 7, so a write to either would show.
    gBattlerPartyIndexes[1] = 2;
    gBattleStruct->critterToSwitchIntoId[1] = 4;
    Send(1, [] { BtlController_EmitSwitchInAnim(BUFFER_A, 7, FALSE); });
    EXPECT_FALSE(Pending(1));
    EXPECT_EQ(gBattlerPartyIndexes[1], 2);
    EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[1], 4);
}

// --- Party summary ---

TEST_F(OpponentController, ASummaryMarkedForTheIntroShowsOnItsThirdFrame)
{
    // Static so that the lambda without captures can pass it to the encoder.
    static HpAndStatus sParty[PARTY_SIZE];
    Send(1, [] { BtlController_EmitDrawPartyStatusSummary(BUFFER_A, sParty, 0x80); });
    // The flags byte lands in [2]; with it set the opponent waits two calls.
    ASSERT_NE(gBattleBufferA[1][2], 0);
    BattleHealthboxInfo &box = gBattleSpritesDataPtr->healthBoxesData[1];
    // The summary is marked as shown on the very first call, although the drawing itself is still
    // being held back.
    EXPECT_TRUE(box.partyStatusSummaryShown);
    // The counter goes 1, 2 and back to 0 over three calls. The first two return without
    // completing and leave the command in the buffer, so the same command is read again on the
    // next frame. The third resets the counter, ready for a later summary, and moves on to another
    // controller function.
    EXPECT_EQ(box.opponentDrawPartyStatusSummaryDelay, 1);
    EXPECT_EQ(gBattlerControllerFuncs[1], OpponentBufferRunCommand) << "still the command, run again";
    RunFrame(1);
    EXPECT_EQ(box.opponentDrawPartyStatusSummaryDelay, 2);
    EXPECT_EQ(gBattlerControllerFuncs[1], OpponentBufferRunCommand);
    RunFrame(1);
    EXPECT_EQ(box.opponentDrawPartyStatusSummaryDelay, 0);
    EXPECT_NE(gBattlerControllerFuncs[1], OpponentBufferRunCommand) << "the summary is shown";
}

// --- Pictures ---

namespace bsw = battle_scene_world;

class OpponentScene : public ::testing::Test
{
protected:
    // Carries a text number into a lambda that cannot capture.
    static inline u16 sStringId;
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        bsw::TearDown();
    }
    // Tests call this once per case, so the pending bits and the command buffers are cleared here;
    // otherwise a command from the previous case could still be found waiting.
    void Start(u32 type)
    {
        bsw::SetUp(type, 2);
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
    }
    void Send(u8 battler, void (*emit)(void))
    {
        gActiveBattler = battler;
        emit();
        gBattleControllerExecFlags |= 1u << battler;
        SetControllerToOpponent();
        Frame(battler);
    }
    // One frame: the battler's controller, then tasks and sprites.
    void Frame(u8 battler)
    {
        // The controller goes first, so tasks and sprites that it creates already take their first
        // step in the same frame.
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
        RunTasks();
        AnimateSprites();
    }
    bool Pending(u8 battler) const
    {
        return (gBattleControllerExecFlags >> battler) & 1;
    }
};

TEST_F(OpponentScene, TheGhostIsDrawnWithoutShadowAndWithoutSparkle)
{
    for (bool ghost : {false, true})
    {
        SCOPED_TRACE(ghost);
        Start(ghost ? BATTLE_TYPE_GHOST : 0);
        // The shadows have to exist before the creature is loaded, because loading is what sets
        // them up.
        LoadAndCreateEnemyShadowSprites();
        u8 shadow = gBattleSpritesDataPtr->healthBoxesData[1].shadowSpriteId;
        ASSERT_LT(shadow, MAX_SPRITES);
        // The callback is replaced after the shadow is created and before the command is sent. Any
        // other callback afterwards was therefore installed by the command.
        gSprites[shadow].callback = SpriteCallbackDummy;
        Send(1, [] { BtlController_EmitLoadCritterSprite(BUFFER_A); });
        BattleHealthboxInfo &box = gBattleSpritesDataPtr->healthBoxesData[1];
        ASSERT_LT(gBattlerSpriteIds[1], MAX_SPRITES);
        // The screen is 240 pixels wide, so the picture starts one full width to the left, with a
        // ghost and without.
        EXPECT_EQ(gSprites[gBattlerSpriteIds[1]].x2, -240);
        // The ghost's sparkle counts as tried and finished before it could
        // start; the shadow is set up only for a creature that is seen.
        EXPECT_EQ((bool)box.triedShinyCritterAnim, ghost);
        EXPECT_EQ((bool)box.finishedShinyCritterAnim, ghost);
        EXPECT_EQ(gSprites[shadow].callback == SpriteCallbackDummy, ghost);
    }
}

TEST_F(OpponentScene, ATrainerOrPictureIdPastItsTableDrawsPictureZero)
{
    struct Case
    {
        u16 opponent;
        u8 picture;
    };
    // Trainer 1 has a valid picture. Trainer 2 exists but its picture number, 0xFF, is past the
    // table, and 0xFFFF is past the trainer table itself, so both bounds are exercised.
    for (const Case &c : {Case{1, 1}, Case{2, 0}, Case{0xFFFF, 0}})
    {
        SCOPED_TRACE(c.opponent);
        Start(BATTLE_TYPE_TRAINER);
        // The two sizes differ so that the height tells the pictures apart as well: size 8 gives y
        // = (18 - 8) * 4 = 40 and size 2 gives (18 - 2) * 4 = 64. Taking the coordinates of one
        // picture with the graphics of the other would fail.
        gTrainerFrontPicCoords[0].size = 8;
        gTrainerFrontPicCoords[1].size = 2;
        gTrainers[1].trainerPic = 1;
        gTrainers[2].trainerPic = 0xFF;
        gTrainerBattleOpponent_A = c.opponent;
        Send(1, [] { BtlController_EmitDrawTrainerPic(BUFFER_A); });
        u8 id = gBattlerSpriteIds[1];
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_EQ(gSprites[id].oam.affineParam, c.picture);
        EXPECT_EQ(gSprites[id].y, (18 - gTrainerFrontPicCoords[c.picture].size) * 4);
        EXPECT_EQ(gSprites[id].callback, SpriteCB_TrainerSlideIn);
    }
}

// In the first battle the opponent's first finished HP bar, and its two
// texts about running and losing, hand over to the elder's commentary,
// which then completes the opponent's command.
TEST_F(OpponentScene, TheFirstBattleHandsTheFirstHpBarAndTwoTextsToTheElder)
{
    // Type 0 is the control: the same bars and texts in an ordinary battle must cause no handover
    // at all.
    for (u32 type : {0u, (u32)BATTLE_TYPE_FIRST_BATTLE})
    {
        SCOPED_TRACE(type);
        Start(type);
        bsw::MakeHealthboxes();
        std::vector<void (*)(void)> seen;
        // Runs the command to its end, noting which controller function is installed before each
        // frame. Text printers and palette fades are advanced here as well because Frame does not
        // do it, and the commentary would otherwise not get to its end. After 600 frames it gives
        // up and the check reports the command as still pending.
        auto run = [&] {
            for (int n = 0; n < 600 && Pending(1); n++)
            {
                seen.push_back(gBattlerControllerFuncs[1]);
                Frame(1);
                RunTextPrinters();
                UpdatePaletteFade();
                TransferPlttBuffer();
            }
            EXPECT_FALSE(Pending(1));
        };
        // Counts how often a function was entered, not how many frames it stayed. A record of f,
        // f, g, f gives 2, so a text that stays up for many frames still counts once.
        auto count = [&](void (*f)(void)) {
            int n = 0;
            for (size_t i = 0; i < seen.size(); i++)
                n += seen[i] == f && (i == 0 || seen[i - 1] != f);
            return n;
        };
        // Two identical bars are run, but one commentary is expected, since only the first
        // finished bar hands over.
        for (int bar = 0; bar < 2; bar++)
        {
            Send(1, [] { BtlController_EmitHealthBarUpdate(BUFFER_A, 0xFFFE); });
            run();
        }
        EXPECT_EQ(count(PrintElderText_InflictingDamageIsKey), type != 0 ? 1 : 0);
        for (u16 id : {227, 383, 228})
        {
            sStringId = id;
            Send(1, [] { BtlController_EmitPrintString(BUFFER_A, sStringId); });
            run();
        }
        EXPECT_EQ(count(PrintElderText_ElderNoRunningFromATrainer), type != 0 ? 1 : 0);
        EXPECT_EQ(count(PrintElderText_HowDisappointing), type != 0 ? 1 : 0);
        // After the commentary the battler must be back on its own controller, or its next command
        // would not be handled as an opponent's.
        EXPECT_EQ(gBattlerControllerFuncs[1], OpponentBufferRunCommand);
        EXPECT_FALSE(gPaletteFade.active);
    }
}

// --- A replacement through the harness ---

// After the intro, the engine's part of a replacement: the fainted creature
// goes back, the opponent is asked for a replacement, and the answered slot
// is sent in.
int sReplacementStep;
// Stands in for the engine's main function and is called again every frame. It sends one command
// per step and then waits until all pending bits are clear, so each command finds the previous one
// finished. After the third it stays idle.
void SendReplacementCommands(void)
{
    if (gBattleControllerExecFlags != 0 || sReplacementStep > 2)
        return;
    gActiveBattler = 1;
    static const u8 sOrder[3] = {};
    if (sReplacementStep == 0)
        BtlController_EmitReturnCritterToBall(BUFFER_A, TRUE);
    else if (sReplacementStep == 1)
        BtlController_EmitChooseCritter(BUFFER_A, 0, 6, 0, sOrder);
    else
        BtlController_EmitSwitchInAnim(BUFFER_A, gBattleBufferB[1][1], FALSE);
    // The battler is marked only once its command is in the buffer, and the raised bit is also
    // what holds this function back on the following calls.
    MarkBattlerForControllerExec(1);
    sReplacementStep++;
}

TEST(OpponentReplacement, TheChosenCreatureIsSentInAndShownThroughTheScene)
{
    Install();
    BattleSetup setup;
    setup.playerParty = {MakeCritter(kSwift, 10)};
    Critter fainted = MakeCritter(kSlow, 10);
    SetHp(&fainted, 0);
    // Slot 0 is the creature that starts on the field, slot 1 has no HP and slot 2 is healthy, so
    // a correct choice has to pass over two entries.
    setup.enemyParty = {MakeCritter(kFlier, 10), fainted, MakeCritter(kDiver, 10)};
    static int sSentAt, sShownAt;
    static s16 sSpecies;
    static bool sBoxVisible;
    static u8 sToSwitchInto;
    // Statics keep their values between runs, so the step and both frame numbers are reset before
    // the battle starts.
    sReplacementStep = 0;
    sSentAt = sShownAt = -1;
    setup.observer = [](int frame) {
        // The main function is swapped when the turn's action selection is reached. The intro has
        // then played in full, and no ordinary turn gets in between the replacement commands.
        if (gBattleMainFunc == HandleTurnActionSelectionState)
            gBattleMainFunc = SendReplacementCommands;
        // Step 3 means that the switch-in has been sent, not that it has finished.
        if (sSentAt < 0 && sReplacementStep == 3)
            sSentAt = frame;
        // The first frame on which no battler is pending after the sending is taken as the
        // completion. The scene is sampled right there, because the battle keeps running up to
        // frame 800 and could change it.
        if (sSentAt >= 0 && sShownAt < 0 && gBattleControllerExecFlags == 0)
        {
            sShownAt = frame;
            u8 sprite = gBattlerSpriteIds[1];
            // The sprite's data[2] holds the species it shows. A missing or hidden sprite is
            // recorded as -1, which cannot be mistaken for the expected creature.
            sSpecies = sprite < MAX_SPRITES && !gSprites[sprite].invisible ? gSprites[sprite].data[2] : -1;
            u8 box = gHealthboxSpriteIds[1];
            sBoxVisible = box < MAX_SPRITES && !gSprites[box].invisible;
            sToSwitchInto = gBattleStruct->critterToSwitchIntoId[1];
        }
    };
    RunBattle(setup, 800);
    // All three commands must have gone out; otherwise the sampled values would still be unset and
    // the checks below would say nothing.
    ASSERT_EQ(sReplacementStep, 3);
    ASSERT_GT(sShownAt, sSentAt) << "the switch-in completed";
    // The first living creature that is not out: past the fainted one.
    EXPECT_EQ(gBattlerPartyIndexes[1], 2);
    EXPECT_EQ(sSpecies, kDiver) << "its picture is shown";
    EXPECT_TRUE(sBoxVisible);
    EXPECT_EQ(sToSwitchInto, 6) << "the pending replacement is cleared";
}

}   // namespace
