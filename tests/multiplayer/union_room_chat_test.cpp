// The union room chat: keyboard and entry line, the exchange with partner
// games on the air and with a leader played by the test, leaving and
// disbanding, the save on exit, hostile messages, the zero pack and a
// failed allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/dma3_manager.h"
#include "gfx/menu.h"
#include "overworld/overworld.h"
#include "quest_log_record.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/heap.h"
#include "system/save.h"
#include "union_room_chat_world.h"
#include "wlx_air.h"

namespace {

using namespace union_room_chat_world;
using orvane_test::WlxAirRemove;
using orvane_test::WlxChildSlot;
using orvane_test::WlxPeerSendBlock;
using orvane_test::WlxPeersFrame;
using orvane_test::WlxPeersLinkParent;

class UnionRoomChatTest : public ::testing::Test
{
protected:
    // Also called by hand for each case of a table, so it clears whatever an earlier chat left:
    // received blocks, the send command and the two logs. leader_ is set by the Enter functions
    // instead.
    void SetUp() override
    {
        InstallChatWorld();
        gWirelessCommType = 1;
        gReceivedRemoteLinkPlayers = 0;
        memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
        memset(gSendCmd, 0, sizeof(gSendCmd));
        lines.clear();
        sent.clear();
        air_ = false;
    }
    // The air is taken down only if the test put partner games on it. The work pointers are
    // cleared, not freed, so the next case does not take an old record for a running chat.
    void TearDown() override
    {
        if (air_)
            WlxAirRemove();
        gWirelessCommType = 0;
        gReceivedRemoteLinkPlayers = 0;
        sChatWork = nullptr;
        sDisplayWork = nullptr;
        sObjectsWork = nullptr;
    }

    // --- The leader with partner games on the air ---
    void EnterAsLeader(int partners)
    {
        WlxPeersLinkParent(partners);
        // Lets TearDown know that there is an air to remove.
        air_ = true;
        leader_ = true;
        gReceivedRemoteLinkPlayers = 1;
        // The host data has to describe a chat before the chat starts, since the chat later writes
        // the members into the same record.
        InitHostWlxGameData(&gHostWlxGameData, WLX_ACTIVITY_CHAT, FALSE, 0);
        Enter();
    }
    // The multiplayer id of partner n (1-4).
    static u8 PartnerId(int n) { return gWlx.linkPlayerIdx[WlxChildSlot(n)]; }
    void PartnerSends(int n, const std::vector<u8> &message)
    {
        // Goes through the simulated air, so the message needs several frames to arrive; tests
        // wait for its effect and not for a fixed frame.
        WlxPeerSendBlock(n, message.data(), (u16)message.size(), PartnerId(n));
    }

    // --- A member whose leader the test plays ---
    void EnterAsMember(u8 id, u8 players)
    {
        // No other game runs in this mode: the link record is filled in by hand, and MemberLink
        // plays the leader once a frame.
        leader_ = false;
        memset(&gWlx, 0, sizeof(gWlx));
        gWlx.parentChild = WLX_ROLE_CHILD;
        gWlx.multiplayerId = id;
        gWlx.playerCount = players;
        gReceivedRemoteLinkPlayers = 1;
        Enter();
    }
    // A block from player `slot` as the link layer hands it over.
    static void Deliver(u8 slot, const std::vector<u8> &message)
    {
        // Copies only the bytes the message has, then sets both the finished state and the
        // received flag, as the end of a real transfer would. The text must be in the buffer
        // before the flags tell the chat to read it.
        memcpy(gBlockRecvBuffer[slot], message.data(), message.size());
        gWlx.recvBlock[slot].receiving = RECV_STATE_FINISHED;
        gWlx.blockReceived[slot] = TRUE;
    }
    // The member's leader takes every block the game sends and echoes it
    // back to its sender.
    void MemberLink()
    {
        // Acts only while a block is being sent. It copies the block, clears the callback, the
        // sending mark and the command so that the send counts as done, then delivers the copy to
        // the sender's own slot. The chat waits for its own messages to come back, so without the
        // echo leaving would never finish.
        if (gWlx.callback != nullptr && gWlx.sendBlock.sending)
        {
            std::vector<u8> block(gBlockSendBuffer, gBlockSendBuffer + UR_CHAT_MESSAGE_SIZE);
            sent.push_back(block);
            gWlx.callback = nullptr;
            gWlx.sendBlock.sending = FALSE;
            memset(gSendCmd, 0, sizeof(gSendCmd));
            Deliver(gWlx.multiplayerId, block);
        }
    }

    void Enter()
    {
        // Runs the chat until it waits for keys with loading slot 0 idle. By then the join message
        // has been sent, which is why tests of a member expect one entry in sent at the start.
        EnterUnionRoomChat();
        ASSERT_TRUE(FramesUntil([] { return sChatWork != nullptr && sChatWork->routineNo == CHAT_ROUTINE_HANDLE_INPUT &&
                                            !RunDisplaySubtask(0); },
                                300));
    }

    // One frame: the link's steps, the main callback (with every log line
    // the screen is asked to print kept), the vertical blank's copies.
    void Frame(u16 keys = 0)
    {
        // A key counts as newly pressed, repeated and held for this one frame, so each Frame with
        // a key is one press.
        gMain.newKeys = keys;
        gMain.newAndRepeatedKeys = keys;
        gMain.heldKeys = keys;
        // The link goes first, so that a block which arrives in this frame can be read by the
        // tasks of the same frame.
        if (leader_)
            WlxPeersFrame();
        else
            MemberLink();
        // Runs the steps of the main callback one by one, which allows a look at the log subtask
        // between the tasks and the display.
        if (gMain.callback2 == CB2_UnionRoomChatMain)
        {
            RunTasks();
            // Slot 2 in state 0 has been started by the tasks but has not taken its first step.
            // The step further down moves it on, so each line is kept once, and the text is read
            // before another message can replace it.
            if (sChatWork != nullptr && sDisplayWork != nullptr && sDisplayWork->subtasks[2].active && sDisplayWork->subtasks[2].state == 0 &&
                sDisplayWork->subtasks[2].callback != nullptr)
                lines.push_back(Ascii(sChatWork->receivedMessage));
            // The exit task may have ended the chat just now. The display steps and the copies
            // that follow would then work on records that are gone.
            if (sChatWork == nullptr)
                return;
            UnionRoomChat_RunDisplaySubtasks();
            AnimateSprites();
            BuildOamBuffer();
            UpdatePaletteFade();
        }
        else if (gMain.callback2 == CB2_LoadInterface)
        {
            gMain.callback2();
        }
        ProcessDma3Requests();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        // New keys are dropped after the frame, so code that looks at them between frames does not
        // see the press twice.
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = 0;
    }
    template <typename Done>
    bool FramesUntil(Done done, int limit = 300)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // test after the loop counts the effect of the last frame.
        for (int i = 0; i < limit; i++)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    // Frames until the input routine waits for keys again.
    bool Idle(int limit = 200)
    {
        // Stricter than waiting for the input routine: its step must be 0 and slots 0, 1 and 2
        // must be done, so a line still printing or a panel still sliding does not swallow the
        // next key.
        return FramesUntil([] { return sChatWork != nullptr && sChatWork->routineNo == CHAT_ROUTINE_HANDLE_INPUT &&
                                       sChatWork->routineState == 0 && !RunDisplaySubtask(0) &&
                                       !RunDisplaySubtask(1) && !RunDisplaySubtask(2); },
                           limit);
    }
    void Press(u16 keys)
    {
        // One press, then frames until keys are taken again. The result of the wait is not
        // checked, so use Frame and an explicit wait where the key opens a menu.
        Frame(keys);
        Idle();
    }
    // Presses keys until the routine reaches `routine` step `state`.
    bool UntilRoutine(u16 routine, u16 state, int limit = 300)
    {
        // Runs frames without keys until the step is reached and slot 0 is idle. The caller gives
        // its key in a Frame of its own beforehand.
        return FramesUntil([&] { return sChatWork != nullptr && sChatWork->routineNo == routine &&
                                        sChatWork->routineState == state && !RunDisplaySubtask(0); },
                           limit);
    }
    std::string Entry() const { return Ascii(sChatWork->messageEntryBuffer, UR_CHAT_ENTRY_SIZE); }

    // Holds every line the log was asked to print, oldest first; sent holds each block a member's
    // game sent, and stays empty for a leader.
    std::vector<std::string> lines;
    std::vector<std::vector<u8>> sent;
    // Chooses the link step in Frame: partner games on the air or the echo for a member.
    bool leader_ = false;
    bool air_ = false;
};

std::vector<u8> UpToEosBytes(const u8 *text)
{
    // The result includes the end mark, so the last character is the one before it.
    return orvane_test::UpToEos(text, UR_CHAT_RECEIVED_SIZE);
}

// --- Keyboard and entry line ---

struct KeyStep
{
    // The cursor is put here directly before the key is given, so a step does not depend on moving
    // there with the pad.
    u8 page, row, col;
    u16 key;
};

TEST_F(UnionRoomChatTest, KeysEditTheEntryLineOverOneAndTwoByteCharacters)
{
    // chars counts characters, not bytes: "*" takes two bytes in the buffer but is 1 here. The
    // phrase is six characters with its blank, so three of them would make 18, and the third gives
    // only "HEL" to stay at fifteen.
    const struct Case
    {
        const char *name;
        std::vector<KeyStep> steps;
        const char *entry;
        int chars;
    } kCases[] = {
        {"a letter", {{0, 0, 1, A_BUTTON}}, "B", 1},
        {"a two-byte character", {{0, 5, 1, A_BUTTON}}, "*", 1},
        {"columns count two-byte characters once", {{0, 5, 2, A_BUTTON}}, "0", 1},
        {"delete takes both bytes", {{0, 0, 0, A_BUTTON}, {0, 5, 1, A_BUTTON}, {0, 0, 0, B_BUTTON}}, "A", 1},
        {"toggle to lower case", {{0, 0, 0, A_BUTTON}, {0, 0, 0, R_BUTTON}}, "a", 1},
        {"toggle back to upper case", {{1, 0, 0, A_BUTTON}, {1, 0, 0, R_BUTTON}}, "A", 1},
        {"no toggle for a two-byte character", {{0, 5, 1, A_BUTTON}, {0, 0, 0, R_BUTTON}}, "*", 1},
        {"no toggle without another case", {{0, 6, 0, A_BUTTON}, {0, 0, 0, R_BUTTON}}, "0", 1},
        {"a symbol page", {{2, 0, 4, A_BUTTON}, {2, 0, 1, A_BUTTON}}, "*!", 2},
        {"a phrase brings its blank", {{3, 0, 0, A_BUTTON}}, "HELLO ", 6},
        {"a phrase is cut at fifteen", {{3, 0, 0, A_BUTTON}, {3, 0, 0, A_BUTTON}, {3, 0, 0, A_BUTTON}},
         "HELLO HELLO HEL", 15},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterAsMember(1, 2);
        for (const KeyStep &step : c.steps)
        {
            // The position matters for A, which types the key under the cursor. For B and R it
            // only says which page is up.
            sChatWork->currentPage = step.page;
            sChatWork->currentRow = step.row;
            sChatWork->currentCol = step.col;
            Press(step.key);
        }
        EXPECT_EQ(Entry(), c.entry);
        EXPECT_EQ(UnionRoomChat_LenMessageEntryBuffer(), c.chars);
        // The cursor position counts characters as well and stands at the end of the line.
        EXPECT_EQ(sChatWork->bufferCursorPos, c.chars);
        TearDown();
    }
}

TEST_F(UnionRoomChatTest, ASixteenthCharacterIsRefusedAndThePointerHidesAtFifteen)
{
    EnterAsMember(1, 2);
    // The cursor starts on the first key of the first page, so each press types an A.
    for (int i = 0; i < 14; i++)
        Press(A_BUTTON);
    ASSERT_NE(sObjectsWork->textEntryCursorSprite, nullptr);
    EXPECT_FALSE(sObjectsWork->textEntryCursorSprite->invisible);
    // The pointer moves 8 pixels for each character: 76 + 8 * 14 = 188.
    EXPECT_EQ(sObjectsWork->textEntryCursorSprite->x, 8 * 14 + 76);
    Press(A_BUTTON);
    EXPECT_TRUE(sObjectsWork->textEntryCursorSprite->invisible);
    // The sixteenth press: the line and both cursor positions must stay at 15.
    Press(A_BUTTON);
    EXPECT_EQ(Entry(), std::string(15, 'A'));
    EXPECT_EQ(sChatWork->lastBufferCursorPos, 15);
    EXPECT_EQ(sChatWork->bufferCursorPos, 15);
    // Deleting one character frees a place, so the pointer shows again where it stood after
    // fourteen.
    Press(B_BUTTON);
    EXPECT_FALSE(sObjectsWork->textEntryCursorSprite->invisible);
    EXPECT_EQ(sObjectsWork->textEntryCursorSprite->x, 8 * 14 + 76);
}

TEST_F(UnionRoomChatTest, RegisteringAFifteenCharacterLineKeepsItsLastTen)
{
    EnterAsMember(1, 2);
    // Fifteen different letters, five from each of three rows, so the phrase shows which end of
    // the line was kept. Equal letters would hide that.
    for (u8 row = 0; row < 3; row++)
        for (u8 col = 0; col < 5; col++)
        {
            sChatWork->currentRow = row;
            sChatWork->currentCol = col;
            Press(A_BUTTON);
        }
    ASSERT_EQ(Entry(), "ABCDEFGHIJKLMNO");
    // The saved phrase as it was, 21 bytes with its end mark, to compare after registering.
    std::vector<u8> saved(gSaveBlock1Ptr->registeredTexts[2], gSaveBlock1Ptr->registeredTexts[2] + 21);
    sChatWork->currentPage = UNION_ROOM_KB_PAGE_REGISTER;
    sChatWork->currentRow = 0;
    // On the phrase page with text in the line, R asks where to register it.
    Frame(R_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_REGISTER, 1));
    // Each press is followed by a wait until the step takes keys again; two moves down from row 0
    // choose phrase 2.
    for (int i = 0; i < 2; i++)
    {
        Frame(DPAD_DOWN);
        ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_REGISTER, 1));
    }
    EXPECT_EQ(sChatWork->currentRow, 2);
    Frame(A_BUTTON);
    ASSERT_TRUE(Idle());
    // A phrase holds ten characters: of the fifteen, A to E are dropped from the front.
    EXPECT_EQ(Ascii(sChatWork->registeredTexts[2]), "FGHIJKLMNO");
    EXPECT_TRUE(sChatWork->changedRegisteredTexts);
    EXPECT_EQ(Entry(), "ABCDEFGHIJKLMNO") << "the line stays";
    EXPECT_EQ(memcmp(gSaveBlock1Ptr->registeredTexts[2], saved.data(), 21), 0) << "saved only on the way out";
}

TEST_F(UnionRoomChatTest, StartAndBOnAnEmptyLine)
{
    // On an empty line START has nothing to send and stays in the input routine, while B asks
    // whether to quit. With text in the line B would delete instead.
    const struct
    {
        u16 key;
        u16 routine;
    } kCases[] = {{START_BUTTON, CHAT_ROUTINE_HANDLE_INPUT}, {B_BUTTON, CHAT_ROUTINE_ASK_QUIT}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.key);
        SetUp();
        EnterAsMember(1, 2);
        Frame(c.key);
        // A second frame gives the routine time to act on the key and the link time to take a
        // block, had one been sent.
        Frame();
        EXPECT_EQ(sChatWork->routineNo, c.routine);
        EXPECT_TRUE(sent.size() == 1) << "only the join message went out";
        TearDown();
    }
}

TEST_F(UnionRoomChatTest, TheCursorWrapsPerPageAndPageThreeHasNoColumns)
{
    // On pages 0 to 2 rows run from 0 to 9 and columns from 0 to 4, and both wrap. Page 3 is a
    // single list, so left and right leave the position as it is.
    const struct
    {
        u8 page, row, col;
        u16 key;
        u8 wantRow, wantCol;
    } kCases[] = {
        {0, 0, 2, DPAD_UP, 9, 2},   {0, 9, 2, DPAD_DOWN, 0, 2},  {1, 4, 0, DPAD_LEFT, 4, 4},
        {2, 4, 4, DPAD_RIGHT, 4, 0}, {3, 0, 0, DPAD_UP, 9, 0},   {3, 9, 0, DPAD_DOWN, 0, 0},
        {3, 3, 0, DPAD_LEFT, 3, 0}, {3, 3, 0, DPAD_RIGHT, 3, 0},
    };
    // One chat serves all the cases, since each sets page, row and column before its key.
    EnterAsMember(1, 2);
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "page " << (int)c.page << " key " << c.key);
        sChatWork->currentPage = c.page;
        sChatWork->currentRow = c.row;
        sChatWork->currentCol = c.col;
        Press(c.key);
        EXPECT_EQ(sChatWork->currentRow, c.wantRow);
        EXPECT_EQ(sChatWork->currentCol, c.wantCol);
    }
    sKeyboardPageMaxRow_Register[0] = 200;   // a bad pack value: the ten phrases bound it
    sChatWork->currentPage = 3;
    sChatWork->currentRow = 0;
    Press(DPAD_UP);
    // Up from row 0 goes to the last row, so this shows the bound in use: 9, not 200.
    EXPECT_EQ(sChatWork->currentRow, 9);
}

TEST_F(UnionRoomChatTest, SelectsMenuSwitchesPages)
{
    EnterAsMember(1, 2);
    // Starts away from the first key, so that the reset to row 0 and column 0 after a page switch
    // can be seen.
    sChatWork->currentRow = 3;
    sChatWork->currentCol = 2;
    Frame(SELECT_BUTTON);
    // Step 2 of the switch routine is where the menu takes keys; a key given earlier would be
    // lost.
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SWITCH, 2));
    EXPECT_EQ(Menu_GetCursorPos(), 0) << "on the current page";
    Frame(SELECT_BUTTON);
    EXPECT_EQ(Menu_GetCursorPos(), 1) << "SELECT moves down";
    Frame(SELECT_BUTTON);
    Frame(SELECT_BUTTON);
    EXPECT_EQ(Menu_GetCursorPos(), 3);
    Frame(A_BUTTON);
    // The menu entries follow the page numbers, so cursor 3 is the phrase page.
    EXPECT_EQ(sChatWork->currentPage, UNION_ROOM_KB_PAGE_REGISTER);
    EXPECT_EQ(sChatWork->currentRow, 0);
    EXPECT_EQ(sChatWork->currentCol, 0);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(sObjectsWork->selectorCursorSprite->animNum, 2) << "the large cursor";
    // B closes the menu and keeps the page; the exit entry does the same.
    Frame(SELECT_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SWITCH, 2));
    Frame(B_BUTTON);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(sChatWork->currentPage, UNION_ROOM_KB_PAGE_REGISTER);
    // The menu opens on the current page, entry 3, so one step down reaches the exit entry below
    // the pages.
    Frame(SELECT_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SWITCH, 2));
    Frame(DPAD_DOWN);
    Frame(A_BUTTON);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(sChatWork->currentPage, UNION_ROOM_KB_PAGE_REGISTER);
    // Back to the upper case page.
    Frame(SELECT_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SWITCH, 2));
    // Three steps up from entry 3 lead to entry 0, the upper case page.
    for (int i = 0; i < 3; i++)
        Frame(DPAD_UP);
    Frame(A_BUTTON);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(sChatWork->currentPage, UNION_ROOM_KB_PAGE_UPPER);
    EXPECT_EQ(sObjectsWork->selectorCursorSprite->animNum, 0) << "the small cursor";
}


// --- The exchange ---

TEST_F(UnionRoomChatTest, TheLeaderLogsOthersArrivalsAndEveryChatLine)
{
    // One partner makes a chat of two players and three partners one of four, counting the leader.
    for (int partners : {1, 3})
    {
        SCOPED_TRACE(partners);
        SetUp();
        EnterAsLeader(partners);
        EXPECT_EQ(sChatWork->multiplayerId, 0);
        EXPECT_EQ(sChatWork->linkPlayerCount, partners + 1);
        EXPECT_TRUE(lines.empty()) << "the leader's own joined message gives no line";
        for (int n = 1; n <= partners; n++)
        {
            // Each partner has a name of its own, so a line under the wrong sender would be
            // noticed.
            const std::string name = std::string("P").append(std::to_string(n));
            PartnerSends(n, Message(CHAT_MESSAGE_JOIN, Bytes({name.c_str()}), {PartnerId(n)}));
            ASSERT_TRUE(FramesUntil([&] { return lines.size() == (size_t)(2 * n - 1); }, 120));
            // Waits until the arrival line is fully shown before the same partner sends its text.
            ASSERT_TRUE(Idle());
            EXPECT_EQ(lines.back(), name + " JOINED");
            PartnerSends(n, Message(CHAT_MESSAGE_CHAT, Bytes({name.c_str()}), Text("HI")));
            ASSERT_TRUE(FramesUntil([&] { return lines.size() == (size_t)(2 * n); }, 120));
            EXPECT_EQ(lines.back(), name + "#HI");
            // The index gives the sender's colour in the log, so it must be the partner's id and
            // not the leader's.
            EXPECT_EQ(sChatWork->receivedPlayerIndex, PartnerId(n));
        }
        ASSERT_TRUE(Idle());
        Press(A_BUTTON);
        Frame(START_BUTTON);
        // The leader's own line comes last: with three partners it is the seventh, after two from
        // each.
        ASSERT_TRUE(FramesUntil([&] { return lines.size() == (size_t)(2 * partners + 1); }, 120));
        EXPECT_EQ(lines.back(), "ME#A") << "the leader's own line is logged too";
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Entry(), "") << "the line is emptied once sent";
        TearDown();
    }
}

TEST_F(UnionRoomChatTest, AMemberLeavingEndsATwoPlayerChatAndIsDroppedFromALargerOne)
{
    // With one partner nobody is left to talk to after the leave message; with three the chat has
    // to go on for the rest.
    for (int partners : {1, 3})
    {
        SCOPED_TRACE(partners);
        SetUp();
        EnterAsLeader(partners);
        PartnerSends(1, Message(CHAT_MESSAGE_LEAVE, Text("P1"), {PartnerId(1)}));
        ASSERT_TRUE(FramesUntil([&] { return !lines.empty(); }, 120));
        EXPECT_EQ(lines.back(), "P1 LEFT");
        if (partners == 1)
        {
            ASSERT_TRUE(FramesUntil([] { return sChatWork->routineNo == CHAT_ROUTINE_EXIT_CHAT; }, 60));
            // The receiving task is gone, so no message can start another line while the chat
            // closes.
            EXPECT_FALSE(FuncIsActiveTask(Task_ReceiveChatMessage));
            EXPECT_TRUE(gWlx.stopNewConnections) << "the partner search stops";
            // The leader says it drops the link, waits for its own message, closes.
            ASSERT_TRUE(FramesUntil([] { return FuncIsActiveTask(Task_TryReadyCloseLink); }, 300));
            // Slot 0 is the leader's own. Its drop message has to come back here before the link
            // may close.
            EXPECT_EQ(gBlockRecvBuffer[0][0], CHAT_MESSAGE_DROP);
        }
        else
        {
            ASSERT_TRUE(Idle());
            EXPECT_EQ(sChatWork->routineNo, CHAT_ROUTINE_HANDLE_INPUT) << "the chat goes on";
            // The receiving task must survive in the larger chat, or the other members could no
            // longer be heard.
            EXPECT_TRUE(FuncIsActiveTask(Task_ReceiveChatMessage));
            // Looks at what partner 2, who stays, hears from the leader. The high byte of the
            // first word is the command; the low byte is masked off.
            bool dropSent = FramesUntil(
                [] { return (orvane_test::WlxPeerHeardRow(2, 0)[0] & 0xFF00) == WLXCMD_DROP_SLOTS; }, 30);
            EXPECT_TRUE(dropSent) << "the member is disconnected";
        }
        TearDown();
    }
}

TEST_F(UnionRoomChatTest, TheLeadersBeaconListsTheMembersWhenTheCountChanges)
{
    EnterAsLeader(3);
    // A single OR over the three entries is 0 only if all of them are empty, so the chat starts
    // with no members listed.
    EXPECT_EQ(gHostWlxGameData.partnerInfo[0] | gHostWlxGameData.partnerInfo[1] | gHostWlxGameData.partnerInfo[2],
              0);
    // Lowers the count in the link record directly, without a leave message, so only the change of
    // the number can bring the beacon up to date.
    gWlx.playerCount = 3;   // one member gone from the count
    ASSERT_TRUE(FramesUntil([] { return sChatWork->linkPlayerCount == 3; }, 10));
    // Two more frames after the chat has taken over the number, to let the list be written.
    Frame();
    Frame();
    int listed = 0;
    // An entry in use has bit 0x80 set. A count of 3 includes the leader, who is not listed, so
    // two remain.
    for (u8 info : gHostWlxGameData.partnerInfo)
        listed += (info & 0x80) != 0;
    EXPECT_EQ(listed, 2) << "the members after the leader, as many as the count";
}

TEST_F(UnionRoomChatTest, MembersSeeTheLeaderDisbandWithItsNameAndLeave)
{
    // Emptied first, so that the event read below can only come from this chat.
    orvane_test::ClearQuestLog();
    EnterAsMember(2, 3);
    EXPECT_EQ(gKeyRepeatStartDelay, 20);
    EXPECT_TRUE(gHelpSystemToggleWithRButtonDisabled) << "R does not open the help in the chat";
    // The chat's event, written when the script's special runs after the link
    // (the scene it opens counts the boxes too).
    gCritterStoragePtr = &gCritterStorage;
    // Entering the chat only defers the event; this call writes it to the log.
    QuestLog_StartRecordingInputsAfterDeferredEvent();
    EXPECT_EQ(orvane_test::LastQuestLogEvent().eventId, QL_EVENT_USED_UNION_ROOM_CHAT);
    orvane_test::ClearQuestLog();
    ASSERT_EQ(sent.size(), 1u);
    // The layout of a join message: the type in byte 0, the name in bytes 1 to 8 and the sender's
    // id in byte 9.
    EXPECT_EQ(sent[0][0], CHAT_MESSAGE_JOIN);
    EXPECT_EQ(Ascii(&sent[0][1], 8), "ME");
    EXPECT_EQ(sent[0][9], 2);
    // Both arrive before the next frame. The log must show them one after the other, without
    // losing the second while the first is printed.
    Deliver(0, Message(CHAT_MESSAGE_JOIN, Text("LEAD"), {0}));
    Deliver(1, Message(CHAT_MESSAGE_JOIN, Text("ANN"), {1}));
    ASSERT_TRUE(FramesUntil([&] { return lines.size() == 2; }, 120));
    EXPECT_EQ(lines, (std::vector<std::string>{"LEAD JOINED", "ANN JOINED"}));
    Deliver(0, Message(CHAT_MESSAGE_DISBAND, Text("LEAD"), {0}));
    // The leader's message first gives its line in the log and then ends the chat; its name is
    // kept for the message that follows.
    ASSERT_TRUE(FramesUntil([] { return sChatWork->routineNo == CHAT_ROUTINE_DISBANDED; }, 120));
    EXPECT_EQ(lines.back(), "LEAD LEFT");
    EXPECT_EQ(Ascii(UnionRoomChat_GetNameOfPlayerWhoDisbandedChat()), "LEAD");
    // The task that closes the link starts only after the leader-left message has been shown.
    ASSERT_TRUE(FramesUntil([] { return FuncIsActiveTask(Task_TryReadyCloseLink); }, 300));
    ASSERT_NE(sDisplayWork->messageWindowId, WINDOW_NONE) << "the leader-left message is up";
    // Nothing in this test closes the link by itself, so the chat would wait in its closing step
    // until this is cleared.
    gReceivedRemoteLinkPlayers = 0;   // the link closed
    ASSERT_TRUE(FramesUntil([] { return gMain.callback2 == CB2_ReturnToField; }, 400));
    EXPECT_EQ(sChatWork, nullptr);
    EXPECT_FALSE(gHelpSystemToggleWithRButtonDisabled) << "R opens the help again";
}

TEST_F(UnionRoomChatTest, TheLeaderDisbandsAfterBothQuestionsAndLeaves)
{
    EnterAsLeader(2);
    // B on the empty line opens the first question at step 2. The menu starts on No, so UP and A
    // answer Yes.
    Frame(B_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_ASK_QUIT, 2));
    Frame(DPAD_UP);
    Frame(A_BUTTON);
    // The warning that the chat ends: declining it keeps the chat.
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_ASK_QUIT, 8));
    // A without moving first takes No, the entry the warning starts on.
    Frame(A_BUTTON);
    ASSERT_TRUE(Idle());
    // The partner search must still be on after a refusal, since the chat stays open.
    EXPECT_FALSE(gWlx.stopNewConnections);
    // The whole way again, now with Yes to both questions, which also shows that declining left
    // the questions usable.
    Frame(B_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_ASK_QUIT, 2));
    Frame(DPAD_UP);
    Frame(A_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_ASK_QUIT, 8));
    Frame(DPAD_UP);
    Frame(A_BUTTON);
    // This is set at the second Yes, before the disband message goes out, so no new player can
    // join a chat that is ending.
    EXPECT_TRUE(gWlx.stopNewConnections) << "the partner search stops";
    // Its own disband message comes back and ends the chat.
    ASSERT_TRUE(FramesUntil([] { return sChatWork->routineNo == CHAT_ROUTINE_DISBANDED; }, 120));
    // Block 0 is the leader's own message, returned by the link.
    EXPECT_EQ(gBlockRecvBuffer[0][0], CHAT_MESSAGE_DISBAND);
    EXPECT_TRUE(lines.empty()) << "no line for its own message";
    ASSERT_TRUE(FramesUntil([] { return FuncIsActiveTask(Task_TryReadyCloseLink); }, 300));
    gReceivedRemoteLinkPlayers = 0;
    ASSERT_TRUE(FramesUntil([] { return gMain.callback2 == CB2_ReturnToField; }, 400));
}

TEST_F(UnionRoomChatTest, AMemberDroppedByTheLeaderLeaves)
{
    EnterAsMember(1, 2);
    // Comes from slot 0, the leader. Unlike a leave or disband message it ends the chat without a
    // line in the log.
    Deliver(0, Message(CHAT_MESSAGE_DROP, Text("LEAD"), {0}));
    ASSERT_TRUE(FramesUntil([] { return sChatWork->routineNo == CHAT_ROUTINE_DROP; }, 60));
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(FramesUntil([] { return FuncIsActiveTask(Task_TryReadyCloseLink); }, 300));
    gReceivedRemoteLinkPlayers = 0;
    ASSERT_TRUE(FramesUntil([] { return gMain.callback2 == CB2_ReturnToField; }, 400));
}

// --- Save and exit ---

// A member who changed a phrase quits and answers the two save questions.
TEST_F(UnionRoomChatTest, ChangedPhrasesAreSavedOnlyAfterBothYesAnswers)
{
    const struct
    {
        const char *name;
        // A second answer of 0 means the second question is not asked: No or B at the first one
        // already leaves without saving.
        char first, second;   // Yes, No or B
        bool saved;
    } kCases[] = {
        {"yes, yes", 'Y', 'Y', true}, {"no", 'N', 0, false},     {"B", 'B', 0, false},
        {"yes, no", 'Y', 'N', false}, {"yes, B", 'Y', 'B', false},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterAsMember(1, 2);
        // Registering needs text in the line. It replaces phrase 0, as the cursor is still in row
        // 0, and marks the phrases as changed, without which no save question would come.
        Press(A_BUTTON);   // "A"
        sChatWork->currentPage = UNION_ROOM_KB_PAGE_REGISTER;
        Frame(R_BUTTON);
        ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_REGISTER, 1));
        Frame(A_BUTTON);
        ASSERT_TRUE(Idle());
        // The line has to be empty before quitting, because B deletes a character as long as there
        // is one.
        Press(B_BUTTON);   // the line empty again
        // Ten phrases of 21 bytes each are 210 bytes, taken before the chat writes anything back.
        std::vector<u8> before(&gSaveBlock1Ptr->registeredTexts[0][0], &gSaveBlock1Ptr->registeredTexts[0][0] + 210);
        gFlashMemoryPresent = TRUE;
        gCritterStoragePtr = &gCritterStorage;
        // Filled with 0xFF, so that a save shows up as any byte with another value. The status
        // starts at 0xFF too, and still holding it at the end means no save was tried.
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        gSaveAttemptStatus = 0xFF;
        Frame(B_BUTTON);
        ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_ASK_QUIT, 2));
        Frame(DPAD_UP);
        Frame(A_BUTTON);
        // The last block sent must be the leave message; the join message is still in front of it.
        ASSERT_TRUE(FramesUntil([&] { return sent.back()[0] == CHAT_MESSAGE_LEAVE; }, 10));
        EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_NORMAL);
        Frame();
        Frame();
        EXPECT_TRUE(lines.empty()) << "its own left message gives no line";
        // The save questions come only after the link has closed.
        gReceivedRemoteLinkPlayers = 0;
        // Step 2 takes the answer to the first question, step 5 the answer to the second, and step
        // 11 waits after the save.
        ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SAVE_AND_EXIT, 2));
        // The menus start on No.
        auto answer = [&](char key) {
            if (key == 'Y')
                Frame(DPAD_UP);
            Frame(key == 'B' ? B_BUTTON : A_BUTTON);
        };
        answer(c.first);
        if (c.first == 'Y')
        {
            ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SAVE_AND_EXIT, 5));
            answer(c.second);
        }
        if (c.saved)
        {
            ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SAVE_AND_EXIT, 11, 300));
            EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK) << "the game was saved";
            EXPECT_NE(std::count(gPcFlash, gPcFlash + sizeof(gPcFlash), 0xFF), (long)sizeof(gPcFlash));
            // The phrases are copied into the save block on this path alone; until now the new one
            // lived in the chat record.
            EXPECT_EQ(Ascii(gSaveBlock1Ptr->registeredTexts[0]), "A");
            int frames = 0;
            // Counts the frames in step 11, including the one that leaves it: 120 of waiting and 1
            // to move on. The limit of 400 ends the loop if the step never changes.
            while (sChatWork->routineState == 11 && frames < 400)
            {
                Frame();
                frames++;
            }
            EXPECT_EQ(frames, 121) << "the fade waits for 120 frames after the save";
        }
        else
        {
            // The answers without a save skip step 11 and go on at step 12 or later. The record
            // may already be gone, so the pointer is tested before it is read.
            ASSERT_TRUE(FramesUntil([] { return sChatWork == nullptr || sChatWork->routineState >= 12; }, 20));
            EXPECT_EQ(gSaveAttemptStatus, 0xFF) << "no save ran";
            EXPECT_EQ(memcmp(before.data(), gSaveBlock1Ptr->registeredTexts, 210), 0);
        }
        ASSERT_TRUE(FramesUntil([] { return gMain.callback2 == CB2_ReturnToField; }, 200));
        TearDown();
    }
}

// --- Hostile messages ---

TEST_F(UnionRoomChatTest, MessagesNoKeyboardCouldTypeEndTheLink)
{
    // Each message breaks one rule and is sound otherwise, so a case can only pass through the
    // check it is named after.
    const struct
    {
        const char *name;
        std::vector<u8> message;
    } kCases[] = {
        {"type 9", Message(9, Text("BAD"), Text("X"))},
        {"type 0", Message(0, Text("BAD"), Text("X"))},
        {"a placeholder in the name", Message(CHAT_MESSAGE_JOIN, Text({"B", {CHAR_DYNAMIC, 0}}), {1})},
        {"a prompt in the name", Message(CHAT_MESSAGE_LEAVE, Text({"B", {CHAR_PROMPT_CLEAR}}), {1})},
        {"a control code in the line", Message(CHAT_MESSAGE_CHAT, Text("BAD"), Text({{EXT_CTRL_CODE_BEGIN, 8, 1}}))},
        {"a prompt in the line", Message(CHAT_MESSAGE_CHAT, Text("BAD"), Text({"HI", {CHAR_PROMPT_SCROLL}}))},
        {"a new line in the line", Message(CHAT_MESSAGE_CHAT, Text("BAD"), Text({"HI", {CHAR_NEWLINE}}))},
        {"a placeholder in the line", Message(CHAT_MESSAGE_CHAT, Text("BAD"), Text({{PLACEHOLDER_BEGIN, 1}}))},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterAsMember(1, 3);
        std::vector<u8> before(&gSaveBlock1Ptr->registeredTexts[0][0], &gSaveBlock1Ptr->registeredTexts[0][0] + 210);
        // Covers just the two frames in which the message is read, so the count below means one
        // report for one bad message.
        testing::internal::CaptureStderr();
        // From player 2, while this game is player 1: a message from another member, not the echo
        // of its own.
        Deliver(2, c.message);
        Frame();
        Frame();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The error mode sets this apart from leaving by choice, which uses the normal one.
        EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_ERROR);
        EXPECT_FALSE(FuncIsActiveTask(Task_ReceiveChatMessage)) << "nothing more is read";
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(memcmp(before.data(), gSaveBlock1Ptr->registeredTexts, 210), 0);
        TearDown();
    }
}

TEST_F(UnionRoomChatTest, AnUnterminatedNameAndLineAreShownCut)
{
    EnterAsMember(1, 3);
    // Every byte is filled, so neither the name nor the line has an end mark and the reader has to
    // stop at the field's size.
    std::vector<u8> m(UR_CHAT_MESSAGE_SIZE, GameChar('Q'));
    m[0] = CHAT_MESSAGE_CHAT;
    for (int i = 0; i < 8; i++)
        m[1 + i] = GameChar('N');
    Deliver(2, m);
    ASSERT_TRUE(FramesUntil([&] { return !lines.empty(); }, 60));
    // The name stops at its 8 bytes and the line at 31, the bytes from 9 to 39.
    EXPECT_EQ(lines[0], std::string(8, 'N') + "#" + std::string(31, 'Q'));
    ASSERT_TRUE(Idle());
    // A two-byte character without its second byte is cut, at the line's
    // end and before its end mark.
    m[9 + 30] = CHAR_EXTRA_SYMBOL;
    // Both messages are there before the next frame. Player 1's is logged first although it was
    // delivered second.
    Deliver(2, m);
    Deliver(1, Message(CHAT_MESSAGE_CHAT, Text("B"), Text({"HI", {CHAR_EXTRA_SYMBOL}})));
    ASSERT_TRUE(FramesUntil([&] { return lines.size() == 3; }, 120));
    EXPECT_EQ(lines[1], "B#HI");
    EXPECT_EQ(lines[2], std::string(8, 'N') + "#" + std::string(30, 'Q'));
    // The byte in front of the end mark is the last letter, so the lone first byte is gone from
    // the text itself and not only from what is compared as letters.
    EXPECT_EQ(UpToEosBytes(sChatWork->receivedMessage).end()[-2], GameChar('Q'));
    ASSERT_TRUE(Idle());
    // A keypad icon takes the byte after it, so the 0xF9 after the icon's
    // own is a first byte without its second.
    Deliver(1, Message(CHAT_MESSAGE_CHAT, Text("B"),
                       Text({{CHAR_KEYPAD_ICON, CHAR_EXTRA_SYMBOL, CHAR_EXTRA_SYMBOL}})));
    ASSERT_TRUE(FramesUntil([&] { return lines.size() == 4; }, 120));
    std::vector<u8> shown = UpToEosBytes(sChatWork->receivedMessage);
    // The icon keeps the byte that belongs to it, even though that byte looks like the start of
    // another character. A cut that judged by the last bytes alone would get this wrong.
    EXPECT_EQ(std::vector<u8>(shown.end() - 3, shown.end()), (std::vector<u8>{CHAR_KEYPAD_ICON, CHAR_EXTRA_SYMBOL, EOS}));
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(FuncIsActiveTask(Task_ReceiveChatMessage)) << "the chat goes on";
}

// --- Zero pack and no room ---

TEST_F(UnionRoomChatTest, AZeroPackGivesTenBlankPhrases)
{
    for (u8 *text : {gText_Hello, gText_Critter2, gText_Trade, gText_Battle, gText_Lets, gText_Ok, gText_Sorry,
                     gText_YaySmileEmoji, gText_ThankYou, gText_ByeBye})
        memset(text, 0, UR_CHAT_PHRASE_SIZE);
    // Old bytes in the save block, so that anything the function does not write stays visible as
    // 0xAA.
    memset(gSaveBlock1Ptr->registeredTexts, 0xAA, sizeof(gSaveBlock1Ptr->registeredTexts));
    UnionRoomChat_InitializeRegisteredTexts();
    for (int i = 0; i < UR_CHAT_PHRASES; i++)
    {
        // A zero byte is a blank, so a text without an end mark gives ten blanks, the most a
        // phrase holds. The bytes from 10 to 20 must then all be end marks.
        EXPECT_EQ(Ascii(gSaveBlock1Ptr->registeredTexts[i], 21), std::string(10, ' ')) << i;
        for (int b = 10; b < 21; b++)
            EXPECT_EQ(gSaveBlock1Ptr->registeredTexts[i][b], EOS);
    }
}

TEST_F(UnionRoomChatTest, WithoutRoomTheChatIsNotEnteredAndTheLinkCloses)
{
    // In the first round no 64-byte block is left, so the chat record itself cannot be made. In
    // the second a gap of 1024 bytes takes the record but not the screen's work, which must then
    // undo a chat that has already begun.
    for (bool screenOnly : {false, true})
    {
        SCOPED_TRACE(screenOnly);
        SetUp();
        // The link is set up by hand because EnterAsMember would wait for the input routine, which
        // is never reached here.
        memset(&gWlx, 0, sizeof(gWlx));
        gWlx.parentChild = WLX_ROLE_CHILD;
        gWlx.multiplayerId = 1;
        gWlx.playerCount = 2;
        gReceivedRemoteLinkPlayers = 1;
        std::vector<void *> blocks;
        u32 size = screenOnly ? 1024 : 64;
        // Takes blocks until the heap gives no more, and keeps them so they can be returned at the
        // end of the round.
        for (void *p; (p = Alloc(size)) != nullptr;)
            blocks.push_back(p);
        if (screenOnly)
        {
            Free(blocks.back());
            blocks.pop_back();
        }
        EnterUnionRoomChat();
        // Stops at the return to the field, which both failures have to reach within five frames.
        for (int i = 0; i < 5 && gMain.callback2 != CB2_ReturnToField; i++)
            Frame();
        EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
        EXPECT_EQ(sChatWork, nullptr);
        // The other players must not be left with an open link to a game that is not in the chat.
        EXPECT_TRUE(FuncIsActiveTask(Task_TryReadyCloseLink)) << "the link closes";
        EXPECT_FALSE(gHelpSystemToggleWithRButtonDisabled);
        // Returned before the next round, which fills the heap again with blocks of another size.
        for (void *p : blocks)
            Free(p);
        TearDown();
    }
}

}   // namespace
