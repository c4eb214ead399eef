// The link battle exchange: records into the send ring and out as blocks,
// blocks into the receive ring from the vertical blank, the copy into the
// battle buffers with the execution bits, and hostile records refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/heap.h"

using namespace battle_world;

namespace {

constexpr u32 kMasterFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_LINK_IN_BATTLE | BATTLE_TYPE_IS_MASTER;
// Differs from every byte of the default payload, so a buffer still holding it was not written.
constexpr u8 kUntouched = 0xAA;

// 0x11, 0x22, .. 0x88 (built in a loop: the optimised build misreads an initializer list here).
std::vector<u8> DefaultPayload()
{
    std::vector<u8> payload(8);
    for (size_t i = 0; i < payload.size(); i++)
        payload[i] = (u8)(0x11 * (i + 1));
    return payload;
}

// The defaults form a valid command from player 0, and a test changes just the fields it is about.
// The length is the one the header claims and is independent of the payload's real size, so a
// record can announce more than it carries.
struct Record
{
    u8 id = LINK_RECORD_COMMAND;
    u8 battler = 0;
    u8 attacker = 0;
    u8 target = 1;
    u16 length = 8;
    u8 absent = 0;
    u8 effect = 0;
    std::vector<u8> payload = DefaultPayload();
};

class LinkExchange : public ::testing::Test
{
protected:
    // The heap has to exist before the battle resources are allocated from it, and the tasks are
    // reset before the two link tasks are created. Tests with several cases call TearDown and then
    // this again to start each from empty rings.
    void SetUp() override
    {
        Install();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        ResetTasks();
        gBattleTypeFlags = kMasterFlags;
        gWirelessCommType = 0;
        gReceivedRemoteLinkPlayers = TRUE;
        gLinkStatus = 2u << LINK_STAT_PLAYER_COUNT_SHIFT;
        gLinkPlayers[0].linkType = 0x2211;
        gSuppressLinkErrorMessage = TRUE;
        gLinkErrorOccurred = FALSE;
        memset(gBlockReceivedStatus, 0, sizeof(gBlockReceivedStatus));
        memset(gBattleBufferA, kUntouched, sizeof(gBattleBufferA));
        memset(gBattleBufferB, kUntouched, sizeof(gBattleBufferB));
        gBattleControllerExecFlags = 0;
        CreateTasksForSendRecvLinkBuffers();
    }
    void TearDown() override
    {
        gSuppressLinkErrorMessage = FALSE;
        gLinkErrorOccurred = FALSE;
        sBlockSend.active = FALSE;
        gLinkCallback = nullptr;
        FreeBattleResources();
    }
    // Word 14 is where the next record is written, 15 where the next is read, 12 the wrap mark and
    // 11 the sending task's state. A reference is returned so that tests can also set them.
    static s16 &Send(u32 word)
    {
        return gTasks[sLinkSendTaskId].data[word];
    }
    // Words 12, 14 and 15 mean the same here as for the sending task.
    static s16 &Recv(u32 word)
    {
        return gTasks[sLinkReceiveTaskId].data[word];
    }
    // Puts a record into player `player`'s receive row and marks it arrived.
    static void Deliver(u8 player, const Record &r)
    {
        u8 *row = gBlockRecvBuffer[player];
        memset(row, 0, BLOCK_BUFFER_SIZE);
        // The length is split over bytes 4 and 5, low byte first; the payload starts at byte 8.
        const u8 header[8] = {r.id, r.battler, r.attacker, r.target, (u8)r.length, (u8)(r.length >> 8), r.absent,
                              r.effect};
        memcpy(row, header, sizeof(header));
        // At most 248 bytes are copied, which with the 8 of the header makes 256.
        memcpy(row + 8, r.payload.data(), r.payload.size() < 248 ? r.payload.size() : 248);
        SetBlockReceivedFlag(player);
    }
    static void Copy()
    {
        // Calls the task directly for one step, which handles at most one record; tests call it
        // once for each record they expect to move.
        Task_HandleCopyReceivedLinkBuffersData(sLinkReceiveTaskId);
    }
};

TEST_F(LinkExchange, ARecordIsTheHeaderThenThePayloadPaddedToAMultipleOfFourPlusFour)
{
    struct Row
    {
        u16 size;
        u16 length;
    };
    // The length is the size rounded down to a multiple of four, plus four: 7 gives 4 + 4 = 8, and
    // 8 gives 8 + 4 = 12, so a size that is already a multiple still grows.
    const Row rows[] = {{1, 4}, {3, 4}, {4, 8}, {5, 8}, {7, 8}, {8, 12}, {100, 104}};
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.size);
        // Rewinds both positions, so that each row's record lands at the start of the ring, where
        // the checks look.
        Send(14) = Send(15) = 0;
        gActiveBattler = 2;
        gBattlerAttacker = 1;
        gBattlerTarget = 3;
        gAbsentBattlerFlags = 0x4;
        gEffectBattler = 2;
        std::vector<u8> data(r.size, 0x5A);
        PrepareBufferDataTransferLink(LINK_RECORD_REPLY, r.size, data.data());
        const u8 *ring = gLinkBattleSendBuffer;
        const u8 header[8] = {LINK_RECORD_REPLY, 2, 1, 3, (u8)r.length, 0, 0x4, 2};
        EXPECT_EQ(memcmp(ring, header, 8), 0);
        EXPECT_EQ(ring[8 + r.size - 1], 0x5A);
        EXPECT_EQ(Send(14), 8 + r.length);
    }
}

TEST_F(LinkExchange, TheSendingTaskWaitsThenSendsOneRecordABlockWithAPauseBetween)
{
    u8 a[4] = {1, 2, 3, 4};
    u8 b[8] = {5, 6, 7, 8, 9, 10, 11, 12};
    PrepareBufferDataTransferLink(LINK_RECORD_COMMAND, 4, a);
    PrepareBufferDataTransferLink(LINK_RECORD_COMMAND, 8, b);
    u8 task = sLinkSendTaskId;
    int frames = 0;
    // State 3 is the one that sends; the limit of 200 ends the loop if it is never reached.
    while (Send(11) != 3 && frames < 200)
    {
        Task_HandleSendLinkBuffersData(task);
        frames++;
    }
    EXPECT_EQ(frames, 101);   // remote players known: the player-count wait is skipped
    Task_HandleSendLinkBuffersData(task);
    ASSERT_TRUE(sBlockSend.active);
    // Four bytes of payload are padded to 8, and the header adds 8 more.
    EXPECT_EQ(sBlockSend.size, 16);
    EXPECT_EQ(gBlockSendBuffer[8], 1);
    // The block still travels: nothing more is sent.
    Task_HandleSendLinkBuffersData(task);
    // The read position moves only once the block is through, so the record stays in the ring
    // while it travels.
    EXPECT_EQ(Send(15), 0);
    // Stands in for the link finishing the block, as no real transfer runs here.
    sBlockSend.active = FALSE;
    gLinkCallback = nullptr;
    Task_HandleSendLinkBuffersData(task);
    EXPECT_EQ(Send(15), 16);
    // Five calls pass without a send after the first block is done, and the sixth sends the second
    // record.
    for (int i = 0; i < 5; i++)
        Task_HandleSendLinkBuffersData(task);
    EXPECT_FALSE(sBlockSend.active);
    Task_HandleSendLinkBuffersData(task);
    ASSERT_TRUE(sBlockSend.active);
    EXPECT_EQ(sBlockSend.size, 20);
    EXPECT_EQ(gBlockSendBuffer[8], 5);
}

TEST_F(LinkExchange, BothRingsWrapToTheStartAndTheReadersFollowTheWrapMark)
{
    // A 16-byte record is not placed at 4080 but at the start of the ring. Word 12 keeps 4080, the
    // point where the reader must turn back, and the write position becomes 16.
    Send(14) = Send(15) = 4080;
    u8 data[4] = {9, 9, 9, 9};
    PrepareBufferDataTransferLink(LINK_RECORD_COMMAND, 4, data);
    EXPECT_EQ(Send(12), 4080);
    EXPECT_EQ(Send(14), 16);
    EXPECT_EQ(gLinkBattleSendBuffer[8], 9);
    // Sets the sending state directly to skip the waiting frames.
    Send(11) = 3;
    Task_HandleSendLinkBuffersData(sLinkSendTaskId);
    // On reaching the mark the reader goes back to 0, clears the mark and sends the wrapped record
    // in the same call.
    EXPECT_EQ(Send(15), 0);
    EXPECT_EQ(Send(12), 0);
    EXPECT_EQ(sBlockSend.size, 16);

    Recv(14) = Recv(15) = 4085;
    Deliver(0, Record{});
    TryReceiveLinkBattleData();
    EXPECT_EQ(Recv(12), 4085);
    EXPECT_EQ(Recv(14), 16);
    Copy();
    EXPECT_EQ(gBattleBufferA[0][0], 0x11);
    // The reader turned back at 4085 and then passed the 16 bytes of the record, 8 of header and 8
    // of payload.
    EXPECT_EQ(Recv(15), 16);
}

TEST_F(LinkExchange, ACommandBehindABusyBattlerHoldsTheRecordsAfterIt)
{
    Record command;
    Record reply;
    reply.id = LINK_RECORD_REPLY;
    reply.battler = 1;
    Deliver(0, command);
    Deliver(1, reply);
    TryReceiveLinkBattleData();
    // Bit 0 says that battler 0 is still busy on player 0. The command for it waits at the head of
    // the ring, and the reply for battler 1 waits behind it, since records are taken strictly in
    // order.
    gBattleControllerExecFlags = 1u << 0;
    Copy();
    Copy();
    EXPECT_EQ(gBattleBufferA[0][0], kUntouched);
    EXPECT_EQ(gBattleBufferB[1][0], kUntouched);
    // Bit 28 + battler marks a command that has been sent but has not come back yet; unlike the
    // busy bit it does not hold the command up.
    gBattleControllerExecFlags = 1u << 28;
    Copy();
    EXPECT_EQ(gBattleBufferA[0][0], 0x11);
    EXPECT_EQ(gBattleBufferB[1][0], kUntouched);
    // Both players' bits of battler 0 set, the pending bit cleared.
    EXPECT_EQ(gBattleControllerExecFlags, (1u << 0) | (1u << 4));
    Copy();
    EXPECT_EQ(gBattleBufferB[1][0], 0x11);
}

TEST_F(LinkExchange, TheMastersOwnCommandComesBackThroughTheLinkBeforeItRuns)
{
    gActiveBattler = 1;
    BtlController_EmitHitAnimation(BUFFER_A);
    MarkBattlerForControllerExec(1);
    EXPECT_EQ(gBattleBufferA[1][0], kUntouched);
    // Only the pending bit, 28 + 1, is set so far, because the command sits in the send ring and
    // not in the battle buffer.
    EXPECT_EQ(gBattleControllerExecFlags, 1u << 29);
    // The block reaches every player, the sender included.
    memcpy(gBlockRecvBuffer[0], gLinkBattleSendBuffer, BLOCK_BUFFER_SIZE);
    SetBlockReceivedFlag(0);
    TryReceiveLinkBattleData();
    Copy();
    EXPECT_EQ(gBattleBufferA[1][0], CONTROLLER_HITANIMATION);
    // The pending bit has given way to one bit for each of the two players, battler + 4 * player:
    // 1 and 5.
    EXPECT_EQ(gBattleControllerExecFlags, (1u << 1) | (1u << 5));
}

TEST_F(LinkExchange, EachPlayersCompletionClearsOnlyItsOwnBit)
{
    gLinkStatus = 4u << LINK_STAT_PLAYER_COUNT_SHIFT;
    gBattleControllerExecFlags = 0x2222;   // battler 1 waits on four players
    // The players answer out of order: 0x2222 loses bit 9, then 1, 13 and 5, going through 0x2022,
    // 0x2020 and 0x0020 to 0.
    for (u8 player : {2, 0, 3, 1})
    {
        Record done;
        done.id = LINK_RECORD_DONE;
        done.battler = 1;
        done.length = 4;
        done.payload = {player, 0, 0, 0};
        Deliver(player, done);
        TryReceiveLinkBattleData();
        Copy();
        EXPECT_EQ(gBattleControllerExecFlags & (1u << (1 + 4 * player)), 0u);
    }
    EXPECT_EQ(gBattleControllerExecFlags, 0u);
}

TEST_F(LinkExchange, OnlyMachinesThatAreNotTheMasterTakeTheSendersGlobals)
{
    for (bool master : {true, false})
    {
        SCOPED_TRACE(master);
        TearDown();
        SetUp();
        gBattleTypeFlags = master ? kMasterFlags : kMasterFlags & ~BATTLE_TYPE_IS_MASTER;
        // Zeroed so that the sender's 2, 3, 0x8 and 1 show up if they are taken over; the master
        // must keep its zeros, although the payload reaches its buffer too.
        gBattlerAttacker = gBattlerTarget = gEffectBattler = 0;
        gAbsentBattlerFlags = 0;
        Record command;
        command.attacker = 2;
        command.target = 3;
        command.absent = 0x8;
        command.effect = 1;
        Deliver(0, command);
        TryReceiveLinkBattleData();
        Copy();
        EXPECT_EQ(gBattleBufferA[0][0], 0x11);
        EXPECT_EQ(gBattlerAttacker, master ? 0 : 2);
        EXPECT_EQ(gBattlerTarget, master ? 0 : 3);
        EXPECT_EQ(gAbsentBattlerFlags, master ? 0 : 0x8);
        EXPECT_EQ(gEffectBattler, master ? 0 : 1);
    }
}

TEST_F(LinkExchange, NothingIsTakenOutsideTheBattlesMainCallbacks)
{
    // The in-battle flag is left out. The block must then stay marked as received and the write
    // position must not move.
    gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_IS_MASTER;
    Deliver(0, Record{});
    TryReceiveLinkBattleData();
    EXPECT_EQ(Recv(14), 0);
    EXPECT_EQ(GetBlockReceivedStatus() & 1, 1);
}

TEST_F(LinkExchange, HostileRecordsAreRefusedAndEndTheLinkLeavingEverythingAsItWas)
{
    struct Row
    {
        const char *name;
        u8 player;
        Record record;
        bool ringFull;
    };
    // Builds a valid record with a single change, so that a refusal can only come from the field
    // the row names.
    auto with = [](auto change) {
        Record r;
        change(r);
        return r;
    };
    const Row rows[] = {
        {"longer than its row", 0, with([](Record &r) { r.length = 249; }), false},
        {"battler past the four", 0, with([](Record &r) { r.battler = 4; }), false},
        {"attacker past the four", 0, with([](Record &r) { r.attacker = 4; }), false},
        {"target past the four", 0, with([](Record &r) { r.target = 0xFF; }), false},
        {"effect battler past the four", 0, with([](Record &r) { r.effect = 4; }), false},
        {"absent flags past four bits", 0, with([](Record &r) { r.absent = 0x10; }), false},
        {"a command from another player", 1, Record{}, false},
        {"a completion for another slot", 1, with([](Record &r) {
             // Player 1 reports slot 0, but a completion has to name the slot of the player it
             // came from.
             r.id = LINK_RECORD_DONE;
             r.payload = {0, 0, 0, 0};
         }),
         false},
        {"a completion without its slot", 1, with([](Record &r) {
             r.id = LINK_RECORD_DONE;
             r.length = 0;
         }),
         false},
        {"a ring with no room", 0, Record{}, true},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        if (r.ringFull)
        {
            // The record needs 16 bytes, and from 100 it would end at 116, beyond the unread data
            // at 110.
            Recv(14) = 100;
            Recv(15) = 110;   // the writer wrapped and stands just before unread records
        }
        gBattleControllerExecFlags = 0x10;
        // The ring and the task's words are saved before the delivery, to show that a refused
        // record changes neither of them.
        std::vector<u8> ring(gLinkBattleRecvBuffer, gLinkBattleRecvBuffer + BATTLE_LINK_BUFFER_SIZE);
        std::vector<s16> words(gTasks[sLinkReceiveTaskId].data, gTasks[sLinkReceiveTaskId].data + 16);
        Deliver(r.player, r.record);
        TryReceiveLinkBattleData();
        EXPECT_TRUE(gLinkErrorOccurred);
        EXPECT_EQ(std::vector<u8>(gLinkBattleRecvBuffer, gLinkBattleRecvBuffer + BATTLE_LINK_BUFFER_SIZE), ring);
        EXPECT_EQ(std::vector<s16>(gTasks[sLinkReceiveTaskId].data, gTasks[sLinkReceiveTaskId].data + 16), words);
        if (r.ringFull)
            continue;   // its positions stand over records the test did not write
        Copy();
        // The remainder keeps the index in range for the row whose battler is 4.
        EXPECT_EQ(gBattleBufferA[r.record.battler % 4][0], kUntouched);
        EXPECT_EQ(gBattleControllerExecFlags, 0x10u);
    }
}

TEST_F(LinkExchange, ARecordOfAnUnknownKindIsTakenAndSkipped)
{
    Record odd;
    odd.id = 7;
    Deliver(1, odd);
    TryReceiveLinkBattleData();
    EXPECT_FALSE(gLinkErrorOccurred);
    Copy();
    // The read position moves past the skipped record, so it cannot block the ones behind it.
    EXPECT_EQ(Recv(15), 16);
    EXPECT_EQ(gBattleBufferA[0][0], kUntouched);
    EXPECT_EQ(gBattleBufferB[0][0], kUntouched);
}

TEST_F(LinkExchange, ASendThatWouldOverwriteUnsentRecordsIsRefused)
{
    // The write position stands 10 bytes before the unsent data, too few for the 16 that a
    // four-byte payload takes up.
    Send(14) = 100;
    Send(15) = 110;
    u8 data[4] = {};
    PrepareBufferDataTransferLink(LINK_RECORD_COMMAND, 4, data);
    EXPECT_TRUE(gLinkErrorOccurred);
    EXPECT_EQ(Send(14), 100);
}

}   // namespace
