// The controller command protocol: every encoder's bytes and size, the
// buffers they go to, refused commands, the execution marks in and outside
// link battles, and the message data of the print commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "field_call_trace.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "system/heap.h"

using namespace battle_world;

namespace {

// Differs from every command number the tests expect and from the 0x77 put in the staging area. A
// byte still holding it was never copied to, while a 0x77 was copied but not written by the
// encoder.
constexpr u8 kUntouched = 0xAA;

// Each test starts from filled buffers in a four-battler battle outside the link. Tests that loop
// over cases call SetUp again themselves, because the framework runs it only once per test.
class Encoders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        gBattleTypeFlags = 0;
        // A middle slot, so a command written to the wrong battler lands in a neighbour that is
        // still filled.
        gActiveBattler = 2;
        gBattlersCount = 4;
        memset(gBattleBufferA, kUntouched, sizeof(gBattleBufferA));
        memset(gBattleBufferB, kUntouched, sizeof(gBattleBufferB));
        // The staging area outlives a command, so a fixed fill makes any byte that an encoder
        // skips predictable.
        memset(sBattleBuffersTransferData, 0x77, sizeof(sBattleBuffersTransferData));
    }
};

struct EncoderCase
{
    const char *name;
    // A std::function and not a plain pointer, since some cases capture structs local to the test.
    std::function<void()> emit;   // into buffer A
    // Its length is checked too: the slot's byte at index bytes.size() must still hold the fill.
    // For {6, 1} that is byte 2.
    std::vector<u8> bytes;        // the command as copied
};

// Longer than most cases send, so a wrong count would copy a visible extra value.
const u8 kData[6] = {1, 2, 3, 4, 5, 6};
const u8 kOrder[3] = {0x10, 0x23, 0x45};

TEST_F(Encoders, EachCommandHasItsLayoutAndSizeAndLeavesTheRestOfTheSlot)
{
    DisableStruct disable = {};
    // Two different bytes show the order: 0x0102 is stored as 0x02, 0x01 at offset 4 of the
    // struct, hence at 16 + 4 and 16 + 5 of the command.
    disable.disabledMove = 0x0102;
    ChooseMoveStruct moves = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, 0x0304, 5, 6};
    HpAndStatus party[PARTY_SIZE] = {};
    party[0].hp = 0x0506;
    party[5].status = 0x11223344;
    // The 16 bytes before the struct: command 15, move 0x0021, turn 2, power 0x0050, damage -16
    // over four bytes (0xF0, 0xFF, 0xFF, 0xFF), friendship 70, hit counter 0, weather 5, then two
    // zeros. All values go low byte first.
    std::vector<u8> moveAnim = {15, 0x21, 0x00, 2, 0x50, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 70, 0, 0x05, 0x00, 0, 0};
    moveAnim.resize(16 + sizeof(DisableStruct), 0);
    moveAnim[16 + 4] = 0x02;
    moveAnim[16 + 5] = 0x01;
    // The flags TRUE and FALSE become 1 and 0, a zero fills byte 3, and the struct follows from
    // byte 4.
    std::vector<u8> chooseMove = {20, 1, 0, 0};
    // The expected bytes are read from the struct itself, so they follow its layout in this build,
    // whatever padding it has.
    const u8 *m = (const u8 *)&moves;
    chooseMove.insert(chooseMove.end(), m, m + sizeof(moves));
    // The argument 0x85 is split in two: its low seven bits give byte 1 (5) and its top bit gives
    // byte 2 (1). Byte 3 repeats the command number.
    std::vector<u8> summary = {48, 0x05, 1, 48};
    const u8 *h = (const u8 *)party;
    summary.insert(summary.end(), h, h + sizeof(party));

    // Arguments have unequal bytes so that a swapped order would show: 0x1234 must arrive as 0x34,
    // 0x12, and -30 (0xFFE2) as 0xE2, 0xFF. Commands without arguments, such as the sprite load,
    // fill their four bytes with their own number.
    const EncoderCase cases[] = {
        {"get data", [] { BtlController_EmitGetCritterData(BUFFER_A, 0, 3); }, {0, 0, 3, 0}},
        {"get raw data", [] { BtlController_EmitGetRawCritterData(BUFFER_A, 0x20, 4); }, {1, 0x20, 4, 0}},
        {"set data", [] { BtlController_EmitSetCritterData(BUFFER_A, 17, 1, 3, kData); }, {2, 17, 1, 1, 2, 3}},
        {"set raw data", [] { BtlController_EmitSetRawCritterData(BUFFER_A, 8, 2, kData); }, {3, 8, 2, 1, 2}},
        {"load sprite", [] { BtlController_EmitLoadCritterSprite(BUFFER_A); }, {4, 4, 4, 4}},
        {"switch in", [] { BtlController_EmitSwitchInAnim(BUFFER_A, 3, TRUE); }, {5, 3, 1, 5}},
        {"return to ball", [] { BtlController_EmitReturnCritterToBall(BUFFER_A, 1); }, {6, 1}},
        {"trainer slide", [] { BtlController_EmitTrainerSlide(BUFFER_A); }, {8, 8, 8, 8}},
        {"ball throw", [] { BtlController_EmitBallThrowAnim(BUFFER_A, 4); }, {13, 4}},
        {"pause", [] { BtlController_EmitPause(BUFFER_A, 2, kData); }, {14, 2, 1, 2, 3, 4, 5, 6}},
        {"move animation",
         [&disable] {
             // The encoder takes the hit counter and the weather from these globals and not from
             // its arguments, and SetUp leaves them alone.
             gMultiHitCounter = 0;
             gBattleWeather = 5;
             BtlController_EmitMoveAnimation(BUFFER_A, 0x21, 2, 0x50, -16, 70, &disable);
         },
         moveAnim},
        {"choose action", [] { BtlController_EmitChooseAction(BUFFER_A, 2, 0x1234); }, {18, 2, 0x34, 0x12}},
        {"yes-no box", [] { BtlController_EmitUnknownYesNoBox(BUFFER_A, 0x101); }, {19, 1}},
        {"choose move", [&moves] { BtlController_EmitChooseMove(BUFFER_A, TRUE, FALSE, &moves); }, chooseMove},
        {"choose item", [] { BtlController_EmitChooseItem(BUFFER_A, kOrder); }, {21, 0x10, 0x23, 0x45}},
        // Byte 7 keeps what the staging area held.
        {"choose critter", [] { BtlController_EmitChooseCritter(BUFFER_A, 1, 6, 23, kOrder); },
         {22, 1, 6, 23, 0x10, 0x23, 0x45, 0x77}},
        {"health bar", [] { BtlController_EmitHealthBarUpdate(BUFFER_A, (u16)-30); }, {24, 0, 0xE2, 0xFF}},
        {"experience", [] { BtlController_EmitExpUpdate(BUFFER_A, 2, 0x0304); }, {25, 2, 4, 3}},
        {"status icon", [] { BtlController_EmitStatusIconUpdate(BUFFER_A, 0x40, 0x01020304); },
         {26, 0x40, 0, 0, 0, 4, 3, 2, 1}},
        {"status animation", [] { BtlController_EmitStatusAnimation(BUFFER_A, TRUE, 0x100); }, {27, 1, 0, 1, 0, 0}},
        {"status xor", [] { BtlController_EmitStatusXor(BUFFER_A, 0x0F); }, {28, 0x0F}},
        {"data transfer", [] { BtlController_EmitDataTransfer(BUFFER_A, 3, kData); }, {29, 29, 3, 0, 1, 2, 3}},
        {"dma transfer", [] { BtlController_EmitDMA3Transfer(BUFFER_A, 0x06001000, 2, kData); },
         {30, 0x00, 0x10, 0x00, 0x06, 2, 0, 1, 2}},
        {"play music", [] { BtlController_EmitPlayBGM(BUFFER_A, 0x0155); }, {31, 0x55, 0x01}},
        {"cmd 32", [] { BtlController_EmitCmd32(BUFFER_A, 1, kData); }, {32, 1, 0, 1}},
        {"two values", [] { BtlController_EmitTwoReturnValues(BUFFER_A, 3, 0xFFFF); }, {33, 3, 0xFF, 0xFF}},
        {"chosen critter", [] { BtlController_EmitChosenCritterReturnValue(BUFFER_A, 6, kOrder); },
         {34, 6, 0x10, 0x23, 0x45}},
        {"chosen critter, no order", [] { BtlController_EmitChosenCritterReturnValue(BUFFER_A, 2, nullptr); },
         {34, 2, 0, 0, 0}},
        {"one value", [] { BtlController_EmitOneReturnValue(BUFFER_A, 0x0203); }, {35, 3, 2, 0}},
        {"one value again", [] { BtlController_EmitOneReturnValue_Duplicate(BUFFER_A, 7); }, {36, 7, 0, 0}},
        {"set var", [] { BtlController_EmitSetUnkVar(BUFFER_A, 9); }, {38, 9}},
        {"toggle flag", [] { BtlController_EmitToggleUnkFlag(BUFFER_A); }, {40, 40, 40, 40}},
        {"sound", [] { BtlController_EmitPlaySE(BUFFER_A, 0x0102); }, {43, 2, 1, 0}},
        {"fanfare", [] { BtlController_EmitPlayFanfare(BUFFER_A, 0x0304); }, {44, 4, 3, 0}},
        {"intro slide", [] { BtlController_EmitIntroSlide(BUFFER_A, 9); }, {46, 9}},
        {"party summary", [&party] { BtlController_EmitDrawPartyStatusSummary(BUFFER_A, party, 0x85); }, summary},
        {"invisibility", [] { BtlController_EmitSpriteInvisibility(BUFFER_A, TRUE); }, {51, 1, 51, 51}},
        {"battle animation", [] { BtlController_EmitBattleAnimation(BUFFER_A, 7, 0x0809); }, {52, 7, 9, 8}},
        {"standby", [] { BtlController_EmitLinkStandbyMsg(BUFFER_A, 1); }, {53, 1}},
        {"reset selection", [] { BtlController_EmitResetActionMoveSelection(BUFFER_A, 2); }, {54, 2}},
        {"end link battle", [] { BtlController_EmitEndLinkBattle(BUFFER_A, 0x81); }, {55, 0x81}},
    };
    for (const EncoderCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Refills the buffers; without it the bytes of a longer earlier command would stand where
        // this one expects the fill.
        SetUp();
        c.emit();
        const u8 *slot = gBattleBufferA[2];
        EXPECT_EQ(std::vector<u8>(slot, slot + c.bytes.size()), c.bytes);
        EXPECT_EQ(slot[c.bytes.size()], kUntouched);   // the size is the command's
        EXPECT_EQ(gBattleBufferA[1][0], kUntouched);   // only the active battler's slot
        EXPECT_EQ(gBattleBufferB[2][0], kUntouched);
    }
}

TEST_F(Encoders, RepliesGoToBufferBAndOtherBufferIdsCopyNothing)
{
    BtlController_EmitTwoReturnValues(BUFFER_B, 1, 2);
    EXPECT_EQ(gBattleBufferB[2][0], CONTROLLER_TWORETURNVALUES);
    EXPECT_EQ(gBattleBufferA[2][0], kUntouched);
    // Ids that name neither buffer must be dropped, not taken for one of the two.
    BtlController_EmitTwoReturnValues(2, 1, 2);
    BtlController_EmitTwoReturnValues(0xFF, 1, 2);
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        EXPECT_EQ(gBattleBufferA[b][0], kUntouched);
        // Battler 2's slot in buffer B already holds the first reply, so it is left out.
        if (b != 2)
        {
            EXPECT_EQ(gBattleBufferB[b][0], kUntouched);
        }
    }
}

TEST_F(Encoders, ACommandPastTheStagingAreaOrForNoBattlerEncodesNothing)
{
    // Longer than the largest count below, so even a copy that was not refused would read inside
    // the array.
    static u8 sBig[300];
    struct Case
    {
        const char *name;
        std::function<void()> emit;
    };
    // The first four cases each come to 257 bytes, one more than fits: 4 + 253, 7 + 250, 3 + 254
    // and 2 + 3 * 85, header first.
    const Case cases[] = {
        {"data past the staging area", [] { BtlController_EmitDataTransfer(BUFFER_A, 253, sBig); }},
        {"dma past the staging area", [] { BtlController_EmitDMA3Transfer(BUFFER_A, 0, 250, sBig); }},
        {"set data past the staging area", [] { BtlController_EmitSetCritterData(BUFFER_A, 0, 0, 254, sBig); }},
        {"pause past the staging area", [] { BtlController_EmitPause(BUFFER_A, 85, sBig); }},
        {"battler 4", [] { gActiveBattler = 4, BtlController_EmitHitAnimation(BUFFER_A); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Also puts the active battler back to 2.
        SetUp();
        testing::internal::CaptureStderr();
        c.emit();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("refused"), std::string::npos);
        // One line per refusal, so a command is not reported twice on its way out.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            EXPECT_EQ(gBattleBufferA[b][0], kUntouched);
    }
    // The largest command that fits is sent whole.
    SetUp();
    // 4 header bytes and 252 of data make exactly 256, so byte 256 is the first one past the
    // command.
    BtlController_EmitDataTransfer(BUFFER_A, 252, sBig);
    EXPECT_EQ(gBattleBufferA[2][0], CONTROLLER_DATATRANSFER);
    EXPECT_EQ(gBattleBufferA[2][256], kUntouched);
}

TEST_F(Encoders, TheMoveAnimationHidesTheWeatherWhileANegatingAbilityIsOnTheField)
{
    DisableStruct disable = {};
    gBattleWeather = 0x20;
    gAbsentBattlerFlags = 0;
    // Abilities 13 and 77 blank the weather byte; 12 is the counter-check that lets 0x20 through.
    // The ability belongs to battler 3 while battler 2 acts, so the whole field counts and not
    // just the mover.
    for (u8 ability : {13, 77, 12})
    {
        SCOPED_TRACE((int)ability);
        gBattleCritters[3].ability = ability;
        BtlController_EmitMoveAnimation(BUFFER_A, 1, 0, 0, 0, 0, &disable);
        EXPECT_EQ(gBattleBufferA[2][12], ability == 12 ? 0x20 : 0);
    }
}

TEST_F(Encoders, PrintCommandsCarryTheMessageDataTheSelectionOneWithoutItsSceneBytes)
{
    gBattleOutcome = 2;
    gCurrentMove = kMoveStrike;
    gBattleMoves[kMoveStrike].type = 13;
    gChosenMove = 0x0102;
    gLastUsedItem = 0x0304;
    gLastUsedAbility = 21;
    gBattleScripting.battler = 3;
    gBattleStruct->scriptPartyIdx = 4;
    gBattleStruct->hpScale = 5;
    gPotentialItemEffectBattler = 1;
    for (u8 b = 0; b < 4; b++)
        gBattleCritters[b].ability = (u8)(30 + b);
    gBattleTextBuff1[0] = 0xC1;
    gBattleTextBuff3[15] = 0xC3;
    BtlController_EmitPrintString(BUFFER_A, 0x0123);
    const u8 *slot = gBattleBufferA[2];
    // After the outcome (2) and the string id come the current move, chosen move, last item, last
    // ability, scripting battler, party index, HP scale, item effect battler and move type (13).
    // The four battlers' abilities fill bytes 16 to 19.
    const std::vector<u8> head = {16, 2, 0x23, 0x01, kMoveStrike, 0, 2, 1, 4, 3, 21, 3, 4, 5, 1, 13, 30, 31, 32, 33};
    EXPECT_EQ(std::vector<u8>(slot, slot + head.size()), head);
    EXPECT_EQ(slot[20], 0xC1);
    // Last byte of the third text buffer: 20 + 2 * 16 + 15 = 67, which makes the command 68 bytes
    // long.
    EXPECT_EQ(slot[67], 0xC3);
    EXPECT_EQ(slot[68], kUntouched);

    // The selection message keeps the staging area's three scene bytes.
    sBattleBuffersTransferData[13] = 0x61;
    sBattleBuffersTransferData[14] = 0x62;
    sBattleBuffersTransferData[15] = 0x63;
    // Changed from the 3 sent before, so byte 11 proves that it is written anew.
    gBattleScripting.battler = 1;
    BtlController_EmitPrintSelectionString(BUFFER_A, 7);
    EXPECT_EQ(slot[0], 17);
    // Where the other print command carries the battle outcome, this one repeats its number.
    EXPECT_EQ(slot[1], 17);
    EXPECT_EQ(slot[2], 7);
    EXPECT_EQ(slot[13], 0x61);
    EXPECT_EQ(slot[14], 0x62);
    EXPECT_EQ(slot[15], 0x63);
    EXPECT_EQ(slot[11], 1);   // the scripting battler is written

    gCurrentMove = 0xFFFF;   // past the move table: type 0
    BtlController_EmitPrintString(BUFFER_A, 1);
    EXPECT_EQ(slot[15], 0);
}

// --- Execution marks ---

TEST_F(Encoders, MarkingSetsTheBattlersBitOutsideLinkBattlesAndOnlyTheLinkBitInThem)
{
    // Static, so the observer can reach it without a capture; it is cleared because it keeps its
    // contents if the test runs again.
    static std::vector<std::pair<u8, u8>> sSeen;
    sSeen.clear();
    gBattleCommandObserver = [](u8 battler, u8 command) { sSeen.push_back({battler, command}); };
    BtlController_EmitHitAnimation(BUFFER_A);
    MarkBattlerForControllerExec(2);
    EXPECT_EQ(gBattleControllerExecFlags, 1u << 2);
    for (u8 b = 0; b < 4; b++)
    {
        // Cleared on each pass so the comparison sees one bit alone: 28 for battler 0 up to 31 for
        // battler 3.
        gBattleControllerExecFlags = 0;
        gBattleTypeFlags = BATTLE_TYPE_LINK;
        MarkBattlerForControllerExec(b);
        EXPECT_EQ(gBattleControllerExecFlags, 1u << (28 + b));
    }
    gBattleControllerExecFlags = 0;
    MarkBattlerForControllerExec(4);   // no such battler
    EXPECT_EQ(gBattleControllerExecFlags, 0u);
    // The observer is global and would go on recording in later tests. It is removed before the
    // ASSERT, which leaves the test when it fails.
    gBattleCommandObserver = nullptr;
    // One mark outside the link and four in it; the refused battler 4 is not reported.
    ASSERT_EQ(sSeen.size(), 5u);
    EXPECT_EQ(sSeen[0], (std::pair<u8, u8>{2, CONTROLLER_HITANIMATION}));
}

TEST_F(Encoders, InLinkBattlesACommandGoesToTheLinkAndNotIntoTheBuffer)
{
    // The order matters: the battle resources come from the heap, and the link tasks must be
    // created after the reset that clears the task list.
    InitHeap(gHeap, HEAP_SIZE);
    AllocateBattleResources();
    ResetTasks();
    CreateTasksForSendRecvLinkBuffers();
    gBattleTypeFlags = BATTLE_TYPE_LINK;
    BtlController_EmitHitAnimation(BUFFER_A);
    EXPECT_EQ(gBattleBufferA[2][0], kUntouched);
    // The record opens with the buffer id and the active battler; the command's own bytes start at
    // 8.
    EXPECT_EQ(gLinkBattleSendBuffer[0], BUFFER_A);
    EXPECT_EQ(gLinkBattleSendBuffer[1], 2);
    EXPECT_EQ(gLinkBattleSendBuffer[8], CONTROLLER_HITANIMATION);
    FreeBattleResources();
}

TEST_F(Encoders, TheWaitMaskCoversEveryPlayersBitOfTheBattlerAndTheLinkBits)
{
    // Each of four players has a group of four bits, one per battler, so battler 0 gives 0x1111
    // and battler 3 gives 0x1111 << 3 = 0x8888. The top four bits are the link marks, whichever
    // battler is asked for.
    EXPECT_EQ(BattlerExecWaitMask(0), 0xF0001111u);
    EXPECT_EQ(BattlerExecWaitMask(3), 0xF0008888u);
}

TEST_F(Encoders, ASentCommandListRunsThroughTheControllersOneAtATime)
{
    BattleSetup setup;
    setup.playerParty = {MakeCritter(kSwift, 10)};
    setup.enemyParty = {MakeCritter(kSlow, 10)};
    // The intro slide lets the creatures' pictures slide in.
    setup.commands.push_back(Command{0, [] { BtlController_EmitIntroSlide(BUFFER_A, 0); }});
    // Battler 0 comes twice so that its second command has an unfinished one to wait for.
    for (u8 b : {0, 1, 0})
        setup.commands.push_back(Command{b, [] { BtlController_EmitLoadCritterSprite(BUFFER_A); }});
    Report report = RunBattle(setup, 300);
    EXPECT_EQ(report.commandsSent, 4);
    // Entry 0 is the intro slide, so the sprite loads are entries 1 to 3. The ASSERT guards the
    // indexing below.
    ASSERT_EQ(report.commands.size(), 4u);
    EXPECT_EQ(report.commands[1].battler, 0);
    EXPECT_EQ(report.commands[2].battler, 1);
    // Battler 0's second command waits for its first to be done.
    EXPECT_GT(report.commands[3].frame, report.commands[1].frame);
    EXPECT_EQ(report.pendingBits, 0u);
}

}   // namespace
