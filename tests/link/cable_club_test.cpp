// The cable club against a partner on the relay: the link-up and its
// results, cancel and error ends, one task at a time, the received cards,
// re-linking a room, seats, the battle and trade starts and the return
// from a link battle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "critter/critter.h"
#include "constants/battle.h"
#include "frame_support.h"
#include "field/field_weather.h"
#include "frontend/save_dialog.h"
#include "frontend/trainer_card.h"
#include "game_text.h"
#include "gfx/field_message_box.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "overworld/cable_club.h"
#include "overworld/overworld.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save_blocks.h"
#include "temp_dir.h"

namespace {

using orvane_test::LinkCmd;
using orvane_test::LinkPeer;

// Runs the cable club's tasks a frame at a time against a scripted partner and checks what they
// leave in the script variables, the task list and the frames sent over the link. The fixture
// rebuilds the text screen, the save blocks and the link globals. Frame sets the keys, steps the
// partner and then queues the replies a partner owes, and RunUntil repeats that until a condition
// holds or its limit runs out. An enabled script context is the usual sign that a special has
// ended. Tests about seats, battle starts, card texts and room cleanup need no partner and plant
// the globals directly.
const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};
// SetUp copies this into sWindowTemplate_LinkPlayerCount[0]. The id of the window a link-up opens
// is kept in the task's data[5], where the tests below look for it or plant WINDOW_NONE.
const WindowTemplate kCountWindow = {0, 20, 1, 8, 2, 15, 0x100};

// One table row sets this flag. With a partner of version 0x4003 the rows without it end in
// LINKUP_PLAYER_NOT_READY, while the row with it gets as far as judging the partner's own
// progress.
#define FLAG_CAN_LINK_NATIONALLY 0x844

// The EOS appended here counts against the capacity. A text that is too long fails the assertion,
// which leaves only this helper: the caller goes on with dest unchanged.
void SetText(u8 *dest, size_t capacity, const char *ascii)
{
    std::vector<u8> text = orvane_test::Text(ascii);
    text.push_back(EOS);
    ASSERT_LE(text.size(), capacity);
    memcpy(dest, text.data(), text.size());
}

// Compares only the first word of each frame, the command code, so arguments that happen to hold
// the same value in a later word do not match.
bool Sent(const std::vector<LinkCmd> &frames, u16 code)
{
    for (const LinkCmd &f : frames)
        if (f[0] == code)
            return true;
    return false;
}

std::vector<std::string> sTracedCalls;
void RecordTracedCall(const char *name)
{
    // The name is stored as a std::string, so the list does not depend on how long the caller
    // keeps its text.
    sTracedCalls.push_back(name);
}

// The table tests call TearDown and SetUp by hand between rows, so both must be repeatable within
// one test. State that has to start fresh is therefore reset in SetUp and not left to the member
// initialisers.
class CableClubLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        // Ends a network session that an earlier test may have left running, before the settings
        // it could be using go back to their defaults.
        PcNetShutdown();
        gPcSettings = kPcSettingsDefaults;
        // When gtest itself calls SetUp, a failure here keeps the test body from running. When a
        // table test calls it, the assertion only leaves SetUp and the loop carries on.
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        // 0xFF ends the name after three letters. The first byte, 0xBB, is looked for again after
        // a successful link-up, to show that this player's own card was filled in too.
        const u8 name[8] = {0xBB, 0xBC, 0xBD, 0xFF, 0, 0, 0, 0};
        memcpy(gSaveBlock2.playerName, name, sizeof(gSaveBlock2.playerName));
        gSaveBlock2.playerTrainerId[0] = 0x21;
        gSaveBlock2.playerTrainerId[1] = 0x43;
        memset(sTextSpeedFrameDelays, 0, sizeof(sTextSpeedFrameDelays));
        gTextFlags = TextFlags{};
        gQuestLogState = 0;
        InitFieldMessageBox();
        MapNamePopupWindowIdSetDummy();
        orvane_test::InstallLinkAssets();
        SetText(CableClub_Text_AwaitingLinkupBCancel, CABLE_CLUB_TEXT_CAPACITY, "AWAITING");
        SetText(CableClub_Text_WhenAllPlayersReadyAConfirmBCancel, CABLE_CLUB_TEXT_CAPACITY, "READY?");
        SetText(CableClub_Text_StartLinkWithXPlayersAConfirmBCancel, CABLE_CLUB_TEXT_CAPACITY, "START");
        SetText(CableClub_Text_PleaseWaitBCancel, CABLE_CLUB_TEXT_CAPACITY, "WAIT");
        SetText(gText_NumPlayerLink, CABLE_CLUB_TEXT_CAPACITY, "PLAYERS");
        SetText(gText_BronzeCard, CARD_COLOR_NAME_CAPACITY, "BRONZE");
        SetText(gText_CopperCard, CARD_COLOR_NAME_CAPACITY, "COPPER");
        SetText(gText_SilverCard, CARD_COLOR_NAME_CAPACITY, "SILVER");
        SetText(gText_GoldCard, CARD_COLOR_NAME_CAPACITY, "GOLD");
        sWindowTemplate_LinkPlayerCount[0] = kCountWindow;
        sFadeScreenModeFadesOut[FADE_TO_BLACK] = TRUE;
        // The last entry is 1000000000, which still fits an s32. Multiplying once more would
        // overflow the signed value, so the step is skipped at i = 9.
        for (s32 i = 0, power = 1; i < 10; i++)
        {
            sPowersOfTen[i] = power;
            if (i < 9)
                power *= 10;
        }
        gWirelessCommType = 0;
        gMain = Main{};
        ResetLinkPlayers();
        gLinkType = 0;
        gBattleTypeFlags = 0;
        memset(gTrainerCards, 0, sizeof(gTrainerCards));
        ScriptContext_Init();
        // The script has to be stopped before a special starts: RunLinkup and many waits below
        // take an enabled context as the end, and would return at once if it were still enabled.
        ScriptContext_Stop();
        // Overwrites the result of an earlier case, so a link-up that ends without writing one
        // cannot pass on an old value.
        gSpecialVar_Result = 0xFFFF;
        sTracedCalls.clear();
        gFieldCallTrace = RecordTracedCall;
        // The partner's usual card has 3 stars, the number the success rows read back from
        // gTrainerCards. Tests of the card copy replace card_ after SetUp.
        card_ = orvane_test::PeerCardBlock(3, orvane_test::Text("PEER"), 4, 0x5A);
        cardSeen_ = 0;
        closeAnswered_ = cardsRequested_ = false;
    }
    void TearDown() override
    {
        // The recorder is detached first, so the calls made while closing down are not added to
        // the list.
        gFieldCallTrace = nullptr;
        CloseLink();
        ClearLinkCallback();
        // These globals outlive the fixture object; a link-up that ended in an error could
        // otherwise pass its flags on to the next case.
        gSuppressLinkErrorMessage = FALSE;
        gLinkErrorOccurred = FALSE;
        DeactivateAllTextPrinters();
        ResetTasks();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
        PcNetShutdown();
    }

    // The partner answers the card request and the close barrier the way
    // a game would; as the leader it asks for the cards once this game
    // waits for them.
    void Answer(LinkPeer &peer)
    {
        orvane_test::AnswerBlockRequests(peer, cardSeen_, BLOCK_REQ_SIZE_100, card_);
        std::vector<LinkCmd> frames = peer.GameFrames();
        // GameFrames still returns the close command on later frames, as the tests read it again
        // after this. Without closeAnswered_ the reply would be queued anew on every frame.
        if (!closeAnswered_ && Sent(frames, LINKCMD_READY_CLOSE_LINK))
        {
            peer.Queue({LINKCMD_READY_CLOSE_LINK});
            closeAnswered_ = true;
        }
        // Game id 1 means that the partner leads. It must not ask before
        // Task_LinkupAwaitTrainerCardData runs, and asks once: the request goes into the queue
        // first, then the partner's own card.
        if (peer.GameId() == 1 && !cardsRequested_ && FuncIsActiveTask(Task_LinkupAwaitTrainerCardData))
        {
            peer.Queue({LINKCMD_SEND_BLOCK_REQ, BLOCK_REQ_SIZE_100});
            peer.QueueBlock(card_);
            cardsRequested_ = true;
        }
    }
    // The keys are set before the step and cleared after it, so a press lasts exactly one frame.
    // Answer comes last because it reacts to what the game sent during this step; its replies are
    // delivered in a later one.
    void Frame(LinkPeer &peer, u16 newKeys = 0)
    {
        gMain.newKeys = newKeys;
        gMain.heldKeys = newKeys;
        peer.Frame([] { RunTextPrinters(); });
        gMain.newKeys = gMain.heldKeys = 0;
        Answer(peer);
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. A condition with side effects runs on every test. The default
    // limit of 900 leaves room for the 600 frames after which the confirmation gives up.
    bool RunUntil(LinkPeer &peer, const std::function<bool()> &done, int limit = 900)
    {
        for (int i = 0; i < limit; i++)
        {
            if (done())
                return true;
            Frame(peer);
        }
        return done();
    }
    // Runs a link-up special until the script is resumed.
    bool RunLinkup(LinkPeer &peer, u16 (*special)(void))
    {
        special();
        return RunUntil(peer, [] { return ScriptContext_IsEnabled() != 0; });
    }
    // Counts four of the link-up's stages. Task_LinkupConfirm, Task_LinkupFailed and
    // Task_LinkupAwaitTrainerCardData are not among them, so a count of 0 alone does not mean that
    // the link-up is over; the tests pair it with the script's state.
    static int LinkupTasks()
    {
        int n = 0;
        for (const Task &t : gTasks)
            if (t.isActive && (t.func == Task_LinkupStart || t.func == Task_LinkupAwaitConnection ||
                               t.func == Task_LinkupConfirmWhenReady || t.func == Task_LinkupAwaitConfirmation))
                n++;
        return n;
    }

    orvane_test::TempDir work_;
    // The card block the partner sends, whether it answers a request as member or offers the card
    // itself as leader.
    std::vector<u8> card_;
    size_t cardSeen_ = 0;
    bool closeAnswered_ = false;
    bool cardsRequested_ = false;
};

// --- Link-up results ---

enum Closing
{
    // The script resumes with the link still up: the remote players are present and no close
    // command was sent.
    STAYS_OPEN,
    // The game sent LINKCMD_READY_CLOSE_LINK, had the partner's answer, and the remote players are
    // gone.
    THROUGH_BARRIER,
    // The remote players are gone although the game never sent the close command.
    AT_ONCE,
};

// Each row changes the special, the role or what the partner reports. With TryTradeLinkup, for
// example, link type 0x1133 succeeds and 0x3311 gives LINKUP_DIFF_SELECTIONS; keeping 0x1133 but
// lowering the version from 0x4004 to 0x4003 gives LINKUP_PLAYER_NOT_READY. Most rows run in both
// roles, since leader and member reach the result by different exchanges.
TEST_F(CableClubLinkTest, TheLinkupTableThroughTheRelay)
{
    struct Case
    {
        const char *name;
        // 0 makes this game the leader and 1 makes it the member. The same number is later this
        // player's own slot in gTrainerCards and the expected gLocalLinkPlayerId.
        u8 gameId;
        u16 (*special)(void);
        u32 partnerLinkType;
        u16 partnerVersion;
        // Goes into the record's progressFlags. The row with 0x01 in place of 0x11 is the one that
        // ends in LINKUP_PARTNER_NOT_READY.
        u8 partnerProgress;
        bool canLinkNationally;
        u16 result;
        Closing closing;
    };
    const Case cases[] = {
        {"complete, as leader", 0, TryTradeLinkup, 0x1133, 0x4004, 0x11, false, LINKUP_SUCCESS, STAYS_OPEN},
        {"complete, as member", 1, TryTradeLinkup, 0x1133, 0x4004, 0x11, false, LINKUP_SUCCESS, STAYS_OPEN},
        {"different selections, leader", 0, TryTradeLinkup, 0x3311, 0x4004, 0x11, false, LINKUP_DIFF_SELECTIONS,
         THROUGH_BARRIER},
        {"different selections, member", 1, TryTradeLinkup, 0x3311, 0x4004, 0x11, false, LINKUP_DIFF_SELECTIONS,
         THROUGH_BARRIER},
        {"two players for a contest", 1, TryContestLinkup, 0x6601, 0x4004, 0x11, false, LINKUP_WRONG_NUM_PLAYERS,
         THROUGH_BARRIER},
        {"this player not ready", 0, TryTradeLinkup, 0x1133, 0x4003, 0x11, false, LINKUP_PLAYER_NOT_READY, AT_ONCE},
        {"this player not ready, member", 1, TryTradeLinkup, 0x1133, 0x4003, 0x11, false, LINKUP_PLAYER_NOT_READY,
         AT_ONCE},
        {"the partner not ready", 0, TryTradeLinkup, 0x1133, 0x4003, 0x01, true, LINKUP_PARTNER_NOT_READY, AT_ONCE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first pass undoes the SetUp that gtest ran, later passes undo the row before. The
        // peer is local to the loop body, so it is already destroyed when the next row tears down.
        TearDown();
        SetUp();
        if (c.canLinkNationally)
            FlagSet(FLAG_CAN_LINK_NATIONALLY);
        LinkPeer peer;
        LinkPlayer record = orvane_test::PeerRecord("PEER", 0x12345678, c.partnerLinkType, c.partnerVersion);
        record.progressFlags = c.partnerProgress;
        // The answer is set before the session starts, so the partner has its record ready
        // whenever the game asks for the exchange.
        peer.exchangeAnswer = orvane_test::PeerExchangeBlock(record);
        ASSERT_TRUE(peer.StartSession(c.gameId));
        if (c.gameId == 1)   // the partner leads: it asks for the records
            peer.Queue({LINKCMD_SEND_LINK_TYPE, (u16)c.partnerLinkType});
        // No key is pressed at all: the relay session confirms by itself.
        ASSERT_TRUE(RunLinkup(peer, c.special));
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_TRUE(IsFieldMessageBoxHidden());
        EXPECT_EQ(LinkupTasks(), 0);
        // Only a link that stays open must have the error message enabled again. Rows that close
        // the link may leave it suppressed, and this check passes for them whatever the flag
        // holds.
        EXPECT_FALSE(gSuppressLinkErrorMessage && c.closing == STAYS_OPEN);
        std::vector<LinkCmd> sent = peer.GameFrames();
        EXPECT_EQ(Sent(sent, LINKCMD_READY_CLOSE_LINK), c.closing == THROUGH_BARRIER);
        EXPECT_EQ(gReceivedRemoteLinkPlayers != 0, c.closing == STAYS_OPEN);
        // The contest row fails with two players present, and the text variable must then hold
        // that count as the single digit 2.
        if (c.result == LINKUP_WRONG_NUM_PLAYERS)
        {
            u8 two[4];
            ConvertIntToDecimalStringN(two, 2, STR_CONV_MODE_LEFT_ALIGN, 1);
            EXPECT_EQ(orvane_test::UpToEos(gStringVar1), orvane_test::UpToEos(two));
        }
        if (c.result == LINKUP_SUCCESS)
        {
            EXPECT_EQ(gFieldLinkPlayerCount, 2);
            EXPECT_EQ(gLocalLinkPlayerId, c.gameId);
            // A successful link-up also saves the players it found; re-linking a room later
            // compares against that saved set.
            EXPECT_EQ(GetSavedPlayerCount(), 2);
            EXPECT_EQ(gTrainerCards[peer.PeerId()].plmo.stars, 3);
            EXPECT_EQ(gTrainerCards[c.gameId].plmo.playerName[0], 0xBB);   // this player's own card
            // The received marks must be cleared once the cards are copied, or the next block
            // exchange would start out looking finished.
            EXPECT_EQ(GetBlockReceivedStatus(), 0);
        }
    }
}

// Skips the link-up itself: a plain link is made, then the closing task is created with the failed
// result already written. For version 0x4002 the players are gone after one frame and no close
// command appears; for 0x4004 they are still there after that frame and leave through the barrier.
TEST_F(CableClubLinkTest, AWrongCountClosesAtOnceOnlyWithAnOlderSisterEdition)
{
    for (u16 version : {0x4001, 0x4002, 0x4003, 0x4004})
    {
        SCOPED_TRACE(version);
        TearDown();
        SetUp();
        LinkPeer peer;
        peer.exchangeAnswer = orvane_test::PeerExchangeBlock(orvane_test::PeerRecord("PEER", 7, 0x3311, version));
        gLinkType = 0x3311;
        ASSERT_TRUE(peer.Connect());
        ASSERT_TRUE(RunUntil(peer, [] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
        u8 taskId = CreateTask(Task_LinkupCheckStatusAfterConfirm, 80);
        // No count window was opened on this path, so the task is told that it has none to remove.
        gTasks[taskId].data[5] = WINDOW_NONE;
        gSpecialVar_Result = LINKUP_WRONG_NUM_PLAYERS;
        bool older = version == 0x4001 || version == 0x4002;
        EXPECT_EQ(AnyConnectedPartnersPlayingPLM(), older);
        Frame(peer);
        EXPECT_EQ(gReceivedRemoteLinkPlayers == 0, older);
        ASSERT_TRUE(RunUntil(peer, [] { return ScriptContext_IsEnabled() != 0; }, 60));
        EXPECT_EQ(Sent(peer.GameFrames(), LINKCMD_READY_CLOSE_LINK), !older);
        EXPECT_FALSE(gReceivedRemoteLinkPlayers);
    }
}

TEST_F(CableClubLinkTest, BCancelsWhileAwaitingEvenOnceConnected)
{
    LinkPeer peer;
    ASSERT_TRUE(peer.StartSession());
    TryTradeLinkup();
    // The two waits and the check after them establish the point of the test: the connection
    // stands, yet the task is still the awaiting one, where B has to work.
    ASSERT_TRUE(RunUntil(peer, [] { return FuncIsActiveTask(Task_LinkupAwaitConnection) != 0; }, 30));
    ASSERT_TRUE(RunUntil(peer, [] { return IsLinkConnectionEstablished() != 0; }, 30));
    ASSERT_TRUE(FuncIsActiveTask(Task_LinkupAwaitConnection));
    // Cancelling takes two frames. The press only switches the task to Task_LinkupFailed; the
    // frame after it writes the result, clears gLinkType and resumes the script.
    Frame(peer, B_BUTTON);
    EXPECT_TRUE(FuncIsActiveTask(Task_LinkupFailed));
    Frame(peer);
    EXPECT_EQ(gSpecialVar_Result, LINKUP_FAILED);
    EXPECT_EQ(gLinkType, 0);
    EXPECT_TRUE(ScriptContext_IsEnabled());
    EXPECT_EQ(LinkupTasks(), 0);
}

TEST_F(CableClubLinkTest, BAfterTheAwaitingStepOnAnEstablishedLinkDoesNotCancel)
{
    LinkPeer peer;
    ASSERT_TRUE(peer.StartSession());
    peer.exchangeAnswer.clear();   // the partner never answers: the leader waits
    TryTradeLinkup();
    // Without an exchange answer the leader stays in Task_LinkupConfirm, so the press below meets
    // that stage and not a later one.
    ASSERT_TRUE(RunUntil(peer, [] { return FuncIsActiveTask(Task_LinkupConfirm) != 0; }, 120));
    Frame(peer, B_BUTTON);
    EXPECT_TRUE(FuncIsActiveTask(Task_LinkupConfirm));
    EXPECT_FALSE(ScriptContext_IsEnabled());
}

TEST_F(CableClubLinkTest, APartnerLeavingEndsWithAConnectionErrorAndNoErrorScreen)
{
    LinkPeer peer;
    ASSERT_TRUE(peer.StartSession());
    peer.exchangeAnswer.clear();
    TryTradeLinkup();
    ASSERT_TRUE(RunUntil(peer, [] { return FuncIsActiveTask(Task_LinkupConfirm) != 0; }, 120));
    // Cleared so that the check below can tell whether the lost partner brought up the link error
    // screen.
    gMain.callback2 = nullptr;
    peer.EndSession();
    ASSERT_TRUE(RunUntil(peer, [] { return ScriptContext_IsEnabled() != 0; }, 120));
    EXPECT_EQ(gSpecialVar_Result, LINKUP_CONNECTION_ERROR);
    EXPECT_NE(gMain.callback2, CB2_LinkError);
    EXPECT_EQ(LinkupTasks(), 0);
}

TEST_F(CableClubLinkTest, TheConfirmationGivesUpAfter600Frames)
{
    LinkPeer peer;
    ASSERT_TRUE(peer.StartSession());
    peer.exchangeAnswer.clear();
    TryTradeLinkup();
    ASSERT_TRUE(RunUntil(peer, [] { return FuncIsActiveTask(Task_LinkupConfirm) != 0; }, 120));
    // Steps the peer directly, without Frame, so no key is touched and no reply is queued. After
    // these 590 frames the script must still wait; the next 20 must bring the end.
    peer.Frames(590, [] { RunTextPrinters(); });
    EXPECT_FALSE(ScriptContext_IsEnabled());
    ASSERT_TRUE(RunUntil(peer, [] { return ScriptContext_IsEnabled() != 0; }, 20));
    EXPECT_EQ(gSpecialVar_Result, LINKUP_CONNECTION_ERROR);
}

// The second special comes before any frame has run, the third after 12 frames, when the first
// task may have changed its function. The refusal must therefore recognise later stages as well as
// Task_LinkupStart.
TEST_F(CableClubLinkTest, ASecondLinkupSpecialStartsNoTask)
{
    LinkPeer peer;
    ASSERT_TRUE(peer.StartSession());
    TryTradeLinkup();
    TryBattleLinkup();
    EXPECT_EQ(LinkupTasks(), 1);
    for (int i = 0; i < 12; i++)
        Frame(peer);
    TryRecordMixLinkup();
    EXPECT_EQ(LinkupTasks(), 1);
    // The running one keeps the trade's range.
    for (const Task &t : gTasks)
        if (t.isActive && t.func == Task_LinkupConfirmWhenReady)
        {
            // Reached only if the running task is in Task_LinkupConfirmWhenReady by now; a task in
            // another stage is covered by the count alone.
            EXPECT_EQ(t.data[2], 2);
        }
}

TEST_F(CableClubLinkTest, TheCountWindowLivesFromTheStartToTheEnd)
{
    LinkPeer peer;
    peer.exchangeAnswer = orvane_test::PeerExchangeBlock(orvane_test::PeerRecord("PEER", 7, 0x1133));
    ASSERT_TRUE(peer.StartSession());
    TryTradeLinkup();
    Frame(peer);
    u8 taskId = FindTaskIdByFunc(Task_LinkupStart);
    ASSERT_NE(taskId, TASK_NONE);
    // The id is read while the task is still alive, because the slot's data cannot be relied on
    // after the task ends.
    u8 windowId = (u8)gTasks[taskId].data[5];
    ASSERT_LT(windowId, WINDOWS_MAX);
    // tileData shows whether the window exists: it is set while the window holds its buffer and
    // null once it is removed.
    EXPECT_NE(gWindows[windowId].tileData, nullptr);
    ASSERT_TRUE(RunUntil(peer, [] { return ScriptContext_IsEnabled() != 0; }));
    EXPECT_EQ(gSpecialVar_Result, LINKUP_SUCCESS);
    EXPECT_EQ(gWindows[windowId].tileData, nullptr);   // removed with the task
}

// --- Received cards ---

TEST_F(CableClubLinkTest, ReceivedCardsAreCopiedByTheSendersVersionAndMended)
{
    // Eight letters fill the name field, bytes 48 to 55 of the card, and leave no room for an end.
    // The copy must put EOS over the last one.
    std::vector<u8> longName = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8};
    struct Case
    {
        const char *name;
        u16 linkVersion;
        u8 stars;
        std::vector<u8> cardName;
        // True when the card is copied entire, as for versions 0x4004 and 0x4005. Otherwise only
        // the shared front part arrives and the bytes checked behind it are zero.
        bool whole;
        u8 stars_read;
    };
    const Case cases[] = {
        {"this game's first edition", 0x4004, 2, orvane_test::Text("PEER"), true, 2},
        {"this game's second edition", 0x4005, 4, orvane_test::Text("PEER"), true, 4},
        {"a sister edition", 0x4003, 1, orvane_test::Text("PEER"), false, 1},
        {"too many stars", 0x4004, 5, orvane_test::Text("PEER"), true, 0},
        {"a name filling its field", 0x4003, 0, longName, false, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The 9 turns up at byte 56 of a card copied whole. With sender version 0x4003 that byte
        // holds the version's low byte, 3, so the two ways of copying cannot be confused.
        card_ = orvane_test::PeerCardBlock(c.stars, c.cardName, 9, 0x5A);
        LinkPeer peer;
        peer.exchangeAnswer = orvane_test::PeerExchangeBlock(orvane_test::PeerRecord("PEER", 7, 0x3311, c.linkVersion));
        ASSERT_TRUE(peer.StartSession());
        ASSERT_TRUE(RunLinkup(peer, TryRecordMixLinkup));
        ASSERT_EQ(gSpecialVar_Result, LINKUP_SUCCESS);
        // Read as raw bytes to pin down where the shared part ends. Slot 1 is the partner, since
        // this game leads with id 0.
        const u8 *got = reinterpret_cast<const u8 *>(&gTrainerCards[1]);
        // Star counts up to 4 are kept; 5 is out of range and becomes 0.
        EXPECT_EQ(got[1], c.stars_read);
        EXPECT_EQ(got[56], c.whole ? 9 : (u8)c.linkVersion);
        EXPECT_EQ(got[60], c.whole ? 0x5A : 0);
        EXPECT_EQ(got[95], c.whole ? 0x5A : 0);
        EXPECT_EQ(got[40], 0x5A);   // inside the shared part
        EXPECT_EQ(got[48], c.cardName[0]);
        EXPECT_EQ(got[55], EOS);
        EXPECT_EQ(GetTrainerCardStars(1), c.stars_read);
    }
}

TEST_F(CableClubLinkTest, TheCardMessageNamesThePlayerAndTheColour)
{
    // Indexed by stars: 1 to 4 have a colour, while 0 and 5 give no message and leave gStringVar2
    // as it was.
    const char *colors[] = {nullptr, "BRONZE", "COPPER", "SILVER", "GOLD", nullptr};
    memcpy(gLinkPlayers[2].name, "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8", 8);   // not ended: 8 bytes at most
    for (u8 stars = 0; stars <= 5; stars++)
    {
        SCOPED_TRACE(stars);
        gTrainerCards[2].plmo.stars = stars;
        gStringVar2[0] = EOS;
        gSpecialVar_0x8006 = 0;
        EXPECT_EQ(GetSeeingLinkPlayerCardMsg(2), colors[stars] != nullptr);
        // The player's index is stored even when the function answers FALSE for want of a colour.
        EXPECT_EQ(gSpecialVar_0x8006, 2);
        EXPECT_EQ(orvane_test::UpToEos(gStringVar1).size(), 9u);   // the name and its end
        if (colors[stars] != nullptr)
            EXPECT_EQ(orvane_test::UpToEos(gStringVar2), orvane_test::Text(colors[stars]));
        else
            EXPECT_EQ(gStringVar2[0], EOS);
    }
    EXPECT_FALSE(GetSeeingLinkPlayerCardMsg(4));
}

// --- Re-linking a room ---

TEST_F(CableClubLinkTest, ARelinkWithoutPartnersEndsInTheErrorScreenAfter300Frames)
{
    gSpecialVar_0x8004 = USING_TRADE_CENTER;
    s8 taskId = CreateTask_ReestablishCableClubLink();
    ASSERT_GE(taskId, 0);
    EXPECT_EQ(gLinkType, LINKTYPE_TRADE_ROOM);
    // A second call while the first task runs creates nothing and answers -1, which is why the id
    // is kept in a signed type.
    EXPECT_EQ(CreateTask_ReestablishCableClubLink(), -1);
    gMain.callback2 = nullptr;
    int frames = 0;
    // No partner exists, so the players never arrive. The cap of 400 ends the loop if the timeout
    // is lost, and the range from 300 to 303 allows for a few frames of setup.
    for (; frames < 400 && gMain.callback2 != CB2_LinkError; frames++)
    {
        HandleLinkConnection();
        RunTasks();
    }
    EXPECT_EQ(gMain.callback2, CB2_LinkError);
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 303);
}

TEST_F(CableClubLinkTest, ARelinkWithTheSavedPartnerSendsKeys)
{
    LinkPeer peer;
    peer.exchangeAnswer = orvane_test::PeerExchangeBlock(orvane_test::PeerRecord("PEER", 7, 0x1111));
    gLinkType = LINKTYPE_TRADE_ROOM;
    ASSERT_TRUE(peer.Connect());
    ASSERT_TRUE(RunUntil(peer, [] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    // The first connection exists only to give SaveLinkPlayers a partner to store. The link is
    // then closed, and the same peer, answering with the same record, has to be recognised on the
    // second connection.
    SaveLinkPlayers(2);
    CloseLink();
    gSpecialVar_0x8004 = USING_TRADE_CENTER;
    gMain.callback2 = nullptr;
    ASSERT_GE(CreateTask_ReestablishCableClubLink(), 0);
    ASSERT_TRUE(RunUntil(peer, [] { return IsSendingKeysToLink() != 0; }, 120));
    EXPECT_NE(gMain.callback2, CB2_LinkError);
    EXPECT_FALSE(FuncIsActiveTask(Task_WaitForLinkPlayerConnection));
}

// --- Seats ---

void Task_FollowupMark(u8 taskId)
{
    // Leaves a mark that the seat test clears beforehand, so 0x77 afterwards proves that the seat
    // handed its task on to the follow-up.
    gSpecialVar_0x8007 = 0x77;
    DestroyTask(taskId);
}

TEST_F(CableClubLinkTest, TheSeatWaitsSucceedsOrGivesBackTheScript)
{
    struct Case
    {
        const char *name;
        u8 partnerState;
        u8 answer;
    };
    const Case cases[] = {
        {"waiting", PLAYER_LINK_STATE_IDLE, CABLE_SEAT_WAITING},
        {"all seated", PLAYER_LINK_STATE_READY, CABLE_SEAT_SUCCESS},
        {"a partner leaves", PLAYER_LINK_STATE_EXITING_ROOM, CABLE_SEAT_FAILED},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        gFieldLinkPlayerCount = 2;
        gLocalLinkPlayerId = 0;
        // The seat number from the script becomes gLocalLinkPlayer.id, which the checks expect to
        // be 1 whatever the partner does.
        gSpecialVar_0x8005 = 1;
        gSpecialVar_0x8007 = 0;
        sPlayerLinkStates[0] = PLAYER_LINK_STATE_READY;
        sPlayerLinkStates[1] = c.partnerState;
        CreateTask_EnterCableClubSeat(Task_FollowupMark);
        // No link runs here: the players' states are planted above, and 30 frames are enough for
        // the message to print and the seat to react to them.
        for (int i = 0; i < 30; i++)
        {
            RunTextPrinters();
            RunTasks();
        }
        EXPECT_EQ(GetCableClubPartnersReady(), c.answer);
        EXPECT_EQ(gLocalLinkPlayer.id, 1);
        EXPECT_EQ(FuncIsActiveTask(Task_EnterCableClubSeat), c.answer == CABLE_SEAT_WAITING);
        EXPECT_EQ(gSpecialVar_0x8007, c.answer == CABLE_SEAT_SUCCESS ? 0x77 : 0);
        EXPECT_EQ(ScriptContext_IsEnabled(), c.answer == CABLE_SEAT_FAILED);
        if (c.answer == CABLE_SEAT_SUCCESS)
        {
            EXPECT_EQ(sPlayerKeyInterceptCallback, KeyInterCB_SendNothing_2);
        }
        if (c.answer == CABLE_SEAT_FAILED)
        {
            EXPECT_EQ(sPlayerKeyInterceptCallback, KeyInterCB_DeferToEventScript);
        }
    }
}

// --- Battle and trade starts ---

TEST_F(CableClubLinkTest, TheBattleStartSetsFlagsBySelectorAndMusicByTrainerId)
{
    struct Case
    {
        u16 selector;
        u32 trainerId;
        u32 flags;
        u16 song;
    };
    // The rows with odd trainer ids, 0x101 and 3, play song 265, and the one with the even id
    // 0x100 plays 266. The flags grow from 0x0A for a single battle to 0x0B for a double and 0x4B
    // for a multi battle.
    const Case cases[] = {
        {USING_SINGLE_BATTLE, 0x101, 0x0A, 265},
        {USING_DOUBLE_BATTLE, 0x100, 0x0B, 266},
        {USING_MULTI_BATTLE, 0x3, 0x4B, 265},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.selector);
        gSpecialVar_0x8004 = c.selector;
        gLinkPlayers[0].trainerId = c.trainerId;
        gBattleTypeFlags = 0;
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        CreateTask(Task_StartWiredCableClubBattle, 80);
        int frames = 0;
        // The palette steps belong in the loop because the task waits for the screen to fade;
        // without them it would never set callback2. More than 20 frames must pass, so a start
        // that skips the fade is noticed.
        for (; frames < 200 && gMain.callback2 == nullptr; frames++)
        {
            RunTasks();
            UpdatePaletteFade();
            TransferPlttBuffer();
        }
        EXPECT_GT(frames, 20);
        EXPECT_EQ(gMain.callback2, CB2_InitBattle);
        EXPECT_EQ(gMain.savedCallback, CB2_ReturnFromCableClubBattle);
        EXPECT_EQ(gBattleTypeFlags, c.flags);
        EXPECT_EQ(GetCurrentMapMusic(), c.song);
        EXPECT_EQ(gTrainerBattleOpponent_A, 0x800);
        EXPECT_EQ(gLinkType, LINKTYPE_BATTLE_IN_ROOM);
        EXPECT_FALSE(FuncIsActiveTask(Task_StartWiredCableClubBattle));
        ClearLinkCallback();
    }
}

TEST_F(CableClubLinkTest, TheTradeStartClosesTheLinkAndOpensTheTradeMenu)
{
    LinkPeer peer;
    gLinkType = LINKTYPE_TRADE_ROOM;
    ASSERT_TRUE(peer.Connect());
    ASSERT_TRUE(RunUntil(peer, [] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    StartSendingKeysToLink();
    // Positions other than 0, so the zeros checked at the end show that the trade start cleared
    // them.
    gSelectedTradeCritterPositions[0] = 3;
    gSelectedTradeCritterPositions[1] = 4;
    gMain.callback2 = nullptr;
    StartWiredCableClubTrade();
    ASSERT_TRUE(RunUntil(
        peer,
        [] {
            // Frame does not advance the palette fade by way of its own callback, so the condition
            // does it, once for each test.
            UpdatePaletteFade();
            TransferPlttBuffer();
            return gMain.callback2 != nullptr;
        },
        200));
    EXPECT_EQ(gMain.callback2, CB2_StartCreateTradeMenu);
    EXPECT_FALSE(gReceivedRemoteLinkPlayers);
    EXPECT_TRUE(Sent(peer.GameFrames(), LINKCMD_READY_CLOSE_LINK));
    EXPECT_EQ(gSelectedTradeCritterPositions[0], 0);
    EXPECT_EQ(gSelectedTradeCritterPositions[1], 0);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
}

TEST_F(CableClubLinkTest, LeavingToTheScriptWaitsForTheClosedLink)
{
    LinkPeer peer;
    gLinkType = LINKTYPE_TRADE_ROOM;
    ASSERT_TRUE(peer.Connect());
    ASSERT_TRUE(RunUntil(peer, [] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    u8 taskId = CreateTask(TaskDummy, 80);
    ExitLinkToScript(taskId);
    // One frame must not be enough: the script may go on only after the close barrier has been
    // answered and the players are gone.
    Frame(peer);
    EXPECT_FALSE(ScriptContext_IsEnabled());
    ASSERT_TRUE(RunUntil(peer, [] { return ScriptContext_IsEnabled() != 0; }, 60));
    EXPECT_FALSE(gReceivedRemoteLinkPlayers);
    EXPECT_FALSE(gTasks[taskId].isActive);
}

TEST_F(CableClubLinkTest, LeavingTheRoomRestoresThePartyOnlyAfterABattle)
{
    for (u16 selector : {USING_SINGLE_BATTLE, USING_DOUBLE_BATTLE, USING_TRADE_CENTER, USING_RECORD_CORNER,
                         USING_MULTI_BATTLE})
    {
        SCOPED_TRACE(selector);
        gSpecialVar_0x8004 = selector;
        // The save holds 3 creatures and the live party 1, so the live count tells whether the
        // party was loaded back: 3 after the battle selectors, 1 after the trade centre and the
        // record corner.
        gSaveBlock1.playerPartyCount = 3;
        gPlayerPartyCount = 1;
        CleanupLinkRoomState();
        bool battle = selector != USING_TRADE_CENTER && selector != USING_RECORD_CORNER;
        EXPECT_EQ(gPlayerPartyCount, battle ? 3 : 1);
    }
}

// --- Return from a link battle ---

TEST_F(CableClubLinkTest, TheReturnFromALinkBattleRestoresAndSavesInStep)
{
    for (u16 selector : {USING_SINGLE_BATTLE, USING_MULTI_BATTLE})
    {
        SCOPED_TRACE(selector);
        sTracedCalls.clear();
        gSpecialVar_0x8004 = selector;
        gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_LINK_IN_BATTLE | BATTLE_TYPE_TRAINER;
        // A won battle shows in the link battle wins statistic once recorded.
        gBattleOutcome = B_OUTCOME_WON;
        // Starts from zero for each selector, so the 1 after a single battle comes from this
        // return; a multi battle must leave it at 0.
        SetGameStat(23, 0);
        CB2_ReturnFromCableClubBattle();
        // BATTLE_TYPE_LINK_IN_BATTLE alone is dropped. The save step runs next as the main
        // callback, and the way back to the field waits in savedCallback.
        EXPECT_EQ(gBattleTypeFlags, (u32)(BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER));
        EXPECT_EQ(gMain.callback2, CB2_SetUpSaveAfterLinkBattle);
        EXPECT_EQ(gMain.savedCallback, CB2_ReturnToFieldFromMultiplayer);
        EXPECT_EQ(GetGameStat(23), selector != USING_MULTI_BATTLE ? 1u : 0u);
    }
}

}   // namespace
