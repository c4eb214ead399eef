// The union room chat: keyboard and entry line, the exchange with partner
// games on the air and with a leader played by the test, leaving and
// disbanding, the save on exit, hostile messages, the zero pack and a
// failed allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/dma3_manager.h"
#include "gfx/menu.h"
#include "overworld/overworld.h"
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
        air_ = true;
        leader_ = true;
        gReceivedRemoteLinkPlayers = 1;
        InitHostWlxGameData(&gHostWlxGameData, WLX_ACTIVITY_CHAT, FALSE, 0);
        Enter();
    }
    // The multiplayer id of partner n (1-4).
    static u8 PartnerId(int n) { return gWlx.linkPlayerIdx[WlxChildSlot(n)]; }
    void PartnerSends(int n, const std::vector<u8> &message)
    {
        WlxPeerSendBlock(n, message.data(), (u16)message.size(), PartnerId(n));
    }

    // --- A member whose leader the test plays ---
    void EnterAsMember(u8 id, u8 players)
    {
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
        memcpy(gBlockRecvBuffer[slot], message.data(), message.size());
        gWlx.recvBlock[slot].receiving = RECV_STATE_FINISHED;
        gWlx.blockReceived[slot] = TRUE;
    }
    // The member's leader takes every block the game sends and echoes it
    // back to its sender.
    void MemberLink()
    {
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
        EnterUnionRoomChat();
        ASSERT_TRUE(FramesUntil([] { return sChatWork != nullptr && sChatWork->routineNo == CHAT_ROUTINE_HANDLE_INPUT &&
                                            !RunDisplaySubtask(0); },
                                300));
    }

    // One frame: the link's steps, the main callback (with every log line
    // the screen is asked to print kept), the vertical blank's copies.
    void Frame(u16 keys = 0)
    {
        gMain.newKeys = keys;
        gMain.newAndRepeatedKeys = keys;
        gMain.heldKeys = keys;
        if (leader_)
            WlxPeersFrame();
        else
            MemberLink();
        if (gMain.callback2 == CB2_UnionRoomChatMain)
        {
            RunTasks();
            if (sDisplayWork != nullptr && sDisplayWork->subtasks[2].active && sDisplayWork->subtasks[2].state == 0 &&
                sDisplayWork->subtasks[2].callback != nullptr)
                lines.push_back(Ascii(sChatWork->receivedMessage));
            UnionRoomChat_RunDisplaySubtasks();
            AnimateSprites();
            BuildOamBuffer();
            UpdatePaletteFade();
        }
        else if (gMain.callback2 != nullptr)
        {
            gMain.callback2();
        }
        ProcessDma3Requests();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = 0;
    }
    template <typename Done>
    bool FramesUntil(Done done, int limit = 300)
    {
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
        return FramesUntil([] { return sChatWork != nullptr && sChatWork->routineNo == CHAT_ROUTINE_HANDLE_INPUT &&
                                       sChatWork->routineState == 0 && !RunDisplaySubtask(0) &&
                                       !RunDisplaySubtask(1) && !RunDisplaySubtask(2); },
                           limit);
    }
    void Press(u16 keys)
    {
        Frame(keys);
        Idle();
    }
    // Presses keys until the routine reaches `routine` step `state`.
    bool UntilRoutine(u16 routine, u16 state, int limit = 300)
    {
        return FramesUntil([&] { return sChatWork != nullptr && sChatWork->routineNo == routine &&
                                        sChatWork->routineState == state && !RunDisplaySubtask(0); },
                           limit);
    }
    std::string Entry() const { return Ascii(sChatWork->messageEntryBuffer, UR_CHAT_ENTRY_SIZE); }

    std::vector<std::string> lines;
    std::vector<std::vector<u8>> sent;
    bool leader_ = false;
    bool air_ = false;
};

// --- Keyboard and entry line ---

struct KeyStep
{
    u8 page, row, col;
    u16 key;
};

TEST_F(UnionRoomChatTest, KeysEditTheEntryLineOverOneAndTwoByteCharacters)
{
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
            sChatWork->currentPage = step.page;
            sChatWork->currentRow = step.row;
            sChatWork->currentCol = step.col;
            Press(step.key);
        }
        EXPECT_EQ(Entry(), c.entry);
        EXPECT_EQ(UnionRoomChat_LenMessageEntryBuffer(), c.chars);
        EXPECT_EQ(sChatWork->bufferCursorPos, c.chars);
        TearDown();
    }
}

TEST_F(UnionRoomChatTest, ASixteenthCharacterIsRefusedAndThePointerHidesAtFifteen)
{
    EnterAsMember(1, 2);
    for (int i = 0; i < 14; i++)
        Press(A_BUTTON);
    ASSERT_NE(sObjectsWork->textEntryCursorSprite, nullptr);
    EXPECT_FALSE(sObjectsWork->textEntryCursorSprite->invisible);
    EXPECT_EQ(sObjectsWork->textEntryCursorSprite->x, 8 * 14 + 76);
    Press(A_BUTTON);
    EXPECT_TRUE(sObjectsWork->textEntryCursorSprite->invisible);
    Press(A_BUTTON);
    EXPECT_EQ(Entry(), std::string(15, 'A'));
    EXPECT_EQ(sChatWork->lastBufferCursorPos, 15);
    EXPECT_EQ(sChatWork->bufferCursorPos, 15);
    Press(B_BUTTON);
    EXPECT_FALSE(sObjectsWork->textEntryCursorSprite->invisible);
    EXPECT_EQ(sObjectsWork->textEntryCursorSprite->x, 8 * 14 + 76);
}

TEST_F(UnionRoomChatTest, RegisteringAFifteenCharacterLineKeepsItsLastTen)
{
    EnterAsMember(1, 2);
    for (u8 row = 0; row < 3; row++)
        for (u8 col = 0; col < 5; col++)
        {
            sChatWork->currentRow = row;
            sChatWork->currentCol = col;
            Press(A_BUTTON);
        }
    ASSERT_EQ(Entry(), "ABCDEFGHIJKLMNO");
    std::vector<u8> saved(gSaveBlock1Ptr->registeredTexts[2], gSaveBlock1Ptr->registeredTexts[2] + 21);
    sChatWork->currentPage = UNION_ROOM_KB_PAGE_REGISTER;
    sChatWork->currentRow = 0;
    Frame(R_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_REGISTER, 1));
    for (int i = 0; i < 2; i++)
    {
        Frame(DPAD_DOWN);
        ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_REGISTER, 1));
    }
    EXPECT_EQ(sChatWork->currentRow, 2);
    Frame(A_BUTTON);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Ascii(sChatWork->registeredTexts[2]), "FGHIJKLMNO");
    EXPECT_TRUE(sChatWork->changedRegisteredTexts);
    EXPECT_EQ(Entry(), "ABCDEFGHIJKLMNO") << "the line stays";
    EXPECT_EQ(memcmp(gSaveBlock1Ptr->registeredTexts[2], saved.data(), 21), 0) << "saved only on the way out";
}

TEST_F(UnionRoomChatTest, StartAndBOnAnEmptyLine)
{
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
        Frame();
        EXPECT_EQ(sChatWork->routineNo, c.routine);
        EXPECT_TRUE(sent.size() == 1) << "only the join message went out";
        TearDown();
    }
}

TEST_F(UnionRoomChatTest, TheCursorWrapsPerPageAndPageThreeHasNoColumns)
{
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
    EXPECT_EQ(sChatWork->currentRow, 9);
}

TEST_F(UnionRoomChatTest, SelectsMenuSwitchesPages)
{
    EnterAsMember(1, 2);
    sChatWork->currentRow = 3;
    sChatWork->currentCol = 2;
    Frame(SELECT_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SWITCH, 2));
    EXPECT_EQ(Menu_GetCursorPos(), 0) << "on the current page";
    Frame(SELECT_BUTTON);
    EXPECT_EQ(Menu_GetCursorPos(), 1) << "SELECT moves down";
    Frame(SELECT_BUTTON);
    Frame(SELECT_BUTTON);
    EXPECT_EQ(Menu_GetCursorPos(), 3);
    Frame(A_BUTTON);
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
    Frame(SELECT_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SWITCH, 2));
    Frame(DPAD_DOWN);
    Frame(A_BUTTON);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(sChatWork->currentPage, UNION_ROOM_KB_PAGE_REGISTER);
    // Back to the upper case page.
    Frame(SELECT_BUTTON);
    ASSERT_TRUE(UntilRoutine(CHAT_ROUTINE_SWITCH, 2));
    for (int i = 0; i < 3; i++)
        Frame(DPAD_UP);
    Frame(A_BUTTON);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(sChatWork->currentPage, UNION_ROOM_KB_PAGE_UPPER);
    EXPECT_EQ(sObjectsWork->selectorCursorSprite->animNum, 0) << "the small cursor";
}

}   // namespace
