// The gift exchange over a wireless link: the chunked transfer and its
// refusals, the game as gift client against a scripted server, the game as
// gift server against a scripted client, and the server's blocks replayed to
// the game as client.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gift_link_world.h"
#include "constants/characters.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/mystery_event_script.h"
#include "multiplayer/mystery_gift.h"
#include "mystery_event_asm.h"
#include "overworld/overworld.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "script_support.h"
#include "system/crc.h"
#include "system/edition.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"

using namespace orvane_test;

namespace {

constexpr u16 kFlag = 1005;

class GiftLinkTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        InitHeap(gHeap, HEAP_SIZE);
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        gReceivedRemoteLinkPlayers = FALSE;
        memset(&lman, 0, sizeof(lman));
        ResetErrorState();
        MysteryGift_DisableStats();
        InstallGiftScripts();
    }
    void TearDown() override
    {
        WlxAirRemove();
        gWirelessCommType = 0;
        ScriptTest::TearDown();
    }

    static void SaveCard(const WonderCard &card)
    {
        ASSERT_TRUE(SaveWonderCard(&card));
        static const u8 kScript[] = {SCR_OP_end};
        InitRamScript_NoObjectEvent(kScript, sizeof(kScript));
    }

    static std::vector<u8> Script(const MysteryGiftClientCmd *cmds, size_t count)
    {
        return Bytes(cmds, count * sizeof(MysteryGiftClientCmd));
    }

    // The game data a client sends, with the card flag it holds.
    static MysteryGiftLinkGameData GameData(u16 flagId)
    {
        MysteryGiftLinkGameData data;
        MysteryGift_LoadLinkGameData(&data);
        data.flagId = flagId;
        return data;
    }

    static std::vector<u8> SavedGift()
    {
        return Bytes(gSaveBlock1Ptr->mysteryGift);
    }

    static std::vector<u8> Pattern(u32 size)
    {
        std::vector<u8> v(size);
        for (u32 i = 0; i < size; i++)
            v[i] = (u8)(i * 13 + 5);
        return v;
    }

    static bool FatalErrorReported()
    {
        return gWlx.disconnectMode == WLX_DISCONNECT_ERROR || gWlx.errorState == WLX_ERROR_STATE_OCCURRED;
    }
};

// --- Transfer ---

TEST_F(GiftLinkTest, APayloadGoesOutAsAHeaderAndChunksOf252)
{
    const struct
    {
        u32 size;
        u32 sent;
        size_t dataBlocks;
    } kCases[] = {{252, 252, 1}, {253, 253, 2}, {1024, 1024, 5}, {0, 1024, 5}, {4, 4, 1}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.size);
        GiftServerWorld w;
        w.Start(false);
        static u8 payload[MG_LINK_BUFFER_SIZE];
        std::vector<u8> p = Pattern(MG_LINK_BUFFER_SIZE);
        memcpy(payload, p.data(), sizeof(payload));
        MysteryGiftLink link;
        MysteryGiftLink_Init(&link, 0, 1);
        MysteryGiftLink_InitSend(&link, MG_LINKID_CARD, payload, c.size);
        bool done = false;
        for (int f = 0; f < 400 && !done; f++)
        {
            WlxPeersFrame();
            w.fromServer.Packet(WlxPeerHeardRow(1, 0));
            done = MysteryGiftLink_Send(&link);
        }
        ASSERT_TRUE(done);
        ASSERT_EQ(w.fromServer.transfers.size(), 1u);
        const GiftTransfer &t = w.fromServer.transfers[0];
        EXPECT_EQ(t.ident, MG_LINKID_CARD);
        EXPECT_EQ(t.size, c.sent);
        EXPECT_EQ(t.blocks.size(), 1 + c.dataBlocks);
        EXPECT_EQ(t.crc, CalcCRC16WithTable(payload, c.sent));
        EXPECT_EQ(t.bytes, std::vector<u8>(payload, payload + c.sent));
        EXPECT_FALSE(FatalErrorReported());
    }
}

// A refused transfer leaves the client waiting for the error screen, so each
// case runs in a process of its own.
struct RefusedHeader
{
    const char *name;
    u16 ident;
    int crc;
    int size;
};

class GiftLinkRefusalTest : public GiftLinkTest, public ::testing::WithParamInterface<RefusedHeader>
{
};

TEST_P(GiftLinkRefusalTest, ARefusedTransferEndsTheLinkAndSavesNothing)
{
    const RefusedHeader &c = GetParam();
    WonderCard card = GiftLinkCard(kFlag + 1);
    SaveCard(GiftLinkCard(kFlag));
    std::vector<u8> before = SavedGift();
    GiftClientWorld w;
    w.Start();
    w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, Script(sClientScript_SaveCard, 6)));
    w.steps.push_back(GiftStep{true, c.ident, GiftTransferBlocks(c.ident, Bytes(card), c.crc, c.size)});
    w.Run(1500);
    EXPECT_FALSE(w.ended) << "the client waits for the error screen";
    EXPECT_TRUE(FatalErrorReported());
    WlxMain2();
    EXPECT_EQ(gMain.callback2, &CB2_LinkError) << "the wireless layer's error path opens the error screen";
    EXPECT_EQ(SavedGift(), before);
}

INSTANTIATE_TEST_SUITE_P(Headers, GiftLinkRefusalTest,
                         ::testing::Values(RefusedHeader{"WrongIdent", MG_LINKID_NEWS, -1, -1},
                                           RefusedHeader{"Size1025", MG_LINKID_CARD, -1, 1025},
                                           RefusedHeader{"CrcMismatch", MG_LINKID_CARD, 0x1234, -1}),
                         [](const ::testing::TestParamInfo<RefusedHeader> &i) { return std::string(i.param.name); });

TEST_F(GiftLinkTest, APayloadChangedWhileSendingEndsTheLink)
{
    GiftServerWorld w;
    w.Start(false);
    static u8 payload[600];
    memset(payload, 0x42, sizeof(payload));
    MysteryGiftLink link;
    MysteryGiftLink_Init(&link, 0, 1);
    MysteryGiftLink_InitSend(&link, MG_LINKID_RAM_SCRIPT, payload, sizeof(payload));
    bool done = false;
    for (int f = 0; f < 400 && !done; f++)
    {
        WlxPeersFrame();
        done = MysteryGiftLink_Send(&link);
        if (f == 30)
            payload[500]++;
    }
    EXPECT_FALSE(done);
    EXPECT_TRUE(FatalErrorReported());
}

// --- The game as client ---

TEST_F(GiftLinkTest, TheClientSavesACardAsTheServerDecides)
{
    WonderCard held = GiftLinkCard(kFlag);
    WonderCard offered = GiftLinkCard(kFlag + 1);
    static const u8 kRamScript[] = {SCR_OP_end, SCR_OP_end};
    const struct
    {
        const char *name;
        bool holds;
        std::vector<GiftStep> after;   // after the game data came in
        u16 end;
        const WonderCard *saved;
    } kCases[] = {
        {"no card: saved",
         false,
         {GiftSend(MG_LINKID_CLIENT_SCRIPT, Script(sClientScript_SaveCard, 6)), GiftSend(MG_LINKID_CARD, Bytes(offered)),
          GiftSend(MG_LINKID_RAM_SCRIPT, Bytes(kRamScript, sizeof(kRamScript))), GiftExpect(MG_LINKID_READY_END)},
         CLI_MSG_CARD_RECEIVED,
         &offered},
        {"the same card: had it",
         true,
         {GiftSend(MG_LINKID_CLIENT_SCRIPT, Script(sClientScript_HadCard, 2)), GiftExpect(MG_LINKID_READY_END)},
         CLI_MSG_HAD_CARD,
         &held},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.holds)
            SaveCard(held);
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, Script(sClientScript_SendGameData, 4)));
        w.steps.push_back(GiftExpect(MG_LINKID_GAME_DATA));
        for (const GiftStep &s : c.after)
            w.steps.push_back(s);
        MysteryGiftLinkGameData sent{};
        for (int f = 0; f < 6000 && !w.ended; f++)
        {
            w.Frame();
            for (const GiftTransfer &t : w.fromClient.transfers)
                if (t.ident == MG_LINKID_GAME_DATA && t.bytes.size() == sizeof(sent))
                    memcpy(&sent, t.bytes.data(), sizeof(sent));
        }
        ASSERT_TRUE(w.ended);
        EXPECT_TRUE(w.steps.empty());
        EXPECT_EQ(w.endVal, c.end);
        EXPECT_EQ(sent.flagId, c.holds ? kFlag : 0) << "the game data names the card held";
        EXPECT_EQ(memcmp(GetSavedWonderCard(), c.saved, sizeof(WonderCard)), 0);
        EXPECT_TRUE(ValidateSavedWonderCard()) << "the script came after the card";
        EXPECT_EQ(MysteryGiftClient_Get(), nullptr) << "freed at the end";
        WlxAirRemove();
    }
}

TEST_F(GiftLinkTest, TheTossPromptIsAnsweredThroughTheSetters)
{
    for (u32 answer : {0u, 1u})
    {
        SCOPED_TRACE(answer);
        SetUp();
        SaveCard(GiftLinkCard(kFlag));
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, Script(sClientScript_AskToss, 5)));
        w.steps.push_back(GiftExpect(MG_LINKID_RESPONSE));
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, Script(sClientScript_Canceled, 2)));
        w.steps.push_back(GiftExpect(MG_LINKID_READY_END));
        int asked = 0;
        u32 response = 0xFFFF;
        for (int f = 0; f < 6000 && !w.ended; f++)
        {
            w.Frame();
            if (w.results.back() == CLI_RET_ASK_TOSS)
            {
                asked++;
                MysteryGiftClient_SetParam(answer);
                MysteryGiftClient_AdvanceState();
            }
            for (const GiftTransfer &t : w.fromClient.transfers)
                if (t.ident == MG_LINKID_RESPONSE)
                    memcpy(&response, t.bytes.data(), 4);
        }
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(response, answer);
        EXPECT_EQ(w.endVal, CLI_MSG_COMM_CANCELED);
    }
}

TEST_F(GiftLinkTest, NewsAlreadyHeldIsAnsweredWithOneAndLeftAlone)
{
    WonderNews news = GiftLinkNews(7);
    const struct
    {
        const char *name;
        bool held;
        u32 answer;
    } kCases[] = {{"new news", false, 0}, {"news held", true, 1}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.held)
        {
            ASSERT_TRUE(SaveWonderNews(&news));
        }
        gSaveBlock1Ptr->mysteryGift.newsMetadata.newsType = 3;
        std::vector<u8> before = SavedGift();
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, Script(sClientScript_SaveNews, 5)));
        w.steps.push_back(GiftSend(MG_LINKID_NEWS, Bytes(news)));
        w.steps.push_back(GiftExpect(MG_LINKID_RESPONSE));
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, ClientScriptBytes({{CLI_RETURN, 0}})));
        u32 response = 0xFFFF;
        for (int f = 0; f < 3000 && !w.ended; f++)
        {
            w.Frame();
            for (const GiftTransfer &t : w.fromClient.transfers)
                if (t.ident == MG_LINKID_RESPONSE)
                    memcpy(&response, t.bytes.data(), 4);
        }
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(response, c.answer);
        EXPECT_EQ(memcmp(GetSavedWonderNews(), &news, sizeof(news)), 0);
        if (c.held)
        {
            EXPECT_EQ(SavedGift(), before) << "news and reward state unchanged";
        }
        WlxAirRemove();
    }
}

TEST_F(GiftLinkTest, ClientCommandsSendStatisticsKeepScriptsAndRunEventScripts)
{
    // A statistic as link id 18.
    {
        SetGameStat(5, 0x12345);
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT,
                                   ClientScriptBytes({{CLI_SEND_STAT, 0x305}, {CLI_RETURN, CLI_MSG_RECORD_UPLOADED}})));
        w.Run(3000);
        ASSERT_TRUE(w.ended);
        u32 stat = 0;
        int stats = 0;
        for (const GiftTransfer &t : w.fromClient.transfers)
            if (t.ident == MG_LINKID_GAME_STAT && t.size == 4)
            {
                stats++;
                memcpy(&stat, t.bytes.data(), 4);
            }
        EXPECT_EQ(stats, 1);
        EXPECT_EQ(stat, 0x12345u) << "statistic 5, the parameter's low byte";
        EXPECT_EQ(w.endVal, CLI_MSG_RECORD_UPLOADED);
        WlxAirRemove();
    }
    // A 999-byte RAM script keeps 995 bytes.
    {
        SetUp();
        std::vector<u8> script = Pattern(999);
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT,
                                   ClientScriptBytes({{CLI_RECV, MG_LINKID_RAM_SCRIPT},
                                                      {CLI_SAVE_RAM_SCRIPT, 0},
                                                      {CLI_RETURN, CLI_MSG_NOTHING_SENT}})));
        w.steps.push_back(GiftSend(MG_LINKID_RAM_SCRIPT, script));
        w.Run();
        ASSERT_TRUE(w.ended);
        const RamScript &ram = gSaveBlock1Ptr->ramScript;
        EXPECT_EQ(memcmp(ram.script, script.data(), sizeof(ram.script)), 0);
        EXPECT_EQ(sizeof(ram.script), 995u);
        EXPECT_EQ(ram.padding, 0) << "nothing past the 995 bytes";
        WlxAirRemove();
    }
    // An event script runs through the interpreter; its status is the
    // client's answer.
    {
        SetUp();
        MysteryEventAsm a(0x02010000);
        a.CheckCompat(1, 1, 1, 1u << (gEdition.number - 1));
        a.SetStatus(2);
        a.End();
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, ClientScriptBytes({{CLI_RECV, MG_LINKID_UNK_1},
                                                                                {CLI_RUN_MEVENT_SCRIPT, 0},
                                                                                {CLI_LOAD_TOSS_RESPONSE, 0},
                                                                                {CLI_SEND_LOADED, 0},
                                                                                {CLI_RETURN, 0}})));
        w.steps.push_back(GiftSend(MG_LINKID_UNK_1, a.bytes));
        u32 status = 0xFFFF;
        for (int f = 0; f < 3000 && !w.ended; f++)
        {
            w.Frame();
            for (const GiftTransfer &t : w.fromClient.transfers)
                if (t.ident == MG_LINKID_RESPONSE)
                    memcpy(&status, t.bytes.data(), 4);
        }
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(status, 2u);
        WlxAirRemove();
    }
}

TEST_F(GiftLinkTest, PartnerBytesStayDataAndScriptsEndInsideTheirBuffer)
{
    // 128 commands fill the script buffer: the 129th ends with the error.
    {
        std::vector<u8> full(MG_LINK_BUFFER_SIZE, 0);
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, full));
        testing::internal::CaptureStderr();
        w.Run(3000);
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(w.endVal, CLI_MSG_COMM_ERROR);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        WlxAirRemove();
    }
    // A send with nothing prepared goes out as an empty payload.
    {
        SetUp();
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, ClientScriptBytes({{CLI_SEND_LOADED, 0}, {CLI_RETURN, 4}})));
        w.Run(3000);
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(w.endVal, 4);
        ASSERT_EQ(w.fromClient.transfers.size(), 1u);
        EXPECT_EQ(w.fromClient.transfers[0].size, 0);
        EXPECT_EQ(w.fromClient.transfers[0].blocks.size(), 1u) << "the header alone";
        WlxAirRemove();
    }
    // A 64-byte text gets its end mark; a buffer script changes nothing.
    for (u32 instr : {CLI_YES_NO, CLI_PRINT_MSG, CLI_COPY_MSG})
    {
        SCOPED_TRACE(instr);
        SetUp();
        std::vector<u8> text(64, 0x33);
        GiftClientWorld w;
        w.Start();
        w.steps.push_back(GiftSend(MG_LINKID_CLIENT_SCRIPT, ClientScriptBytes({{CLI_RECV, MG_LINKID_DYNAMIC_MSG},
                                                                                {instr, 0},
                                                                                {CLI_RECV, MG_LINKID_UNK_2},
                                                                                {CLI_RUN_BUFFER_SCRIPT, 0},
                                                                                {CLI_RETURN, 9}})));
        w.steps.push_back(GiftSend(MG_LINKID_DYNAMIC_MSG, text));
        w.steps.push_back(GiftSend(MG_LINKID_UNK_2, Pattern(MG_LINK_BUFFER_SIZE)));
        std::vector<u8> save1 = Bytes(*gSaveBlock1Ptr);
        std::vector<u8> save2 = Bytes(*gSaveBlock2Ptr);
        int shown = 0;
        for (int f = 0; f < 6000 && !w.ended; f++)
        {
            w.Frame();
            if (w.results.back() >= CLI_RET_YES_NO && w.results.back() <= CLI_RET_COPY_MSG)
            {
                shown++;
                const u8 *msg = MysteryGiftClient_GetMsg();
                EXPECT_EQ(memcmp(msg, text.data(), 63), 0);
                EXPECT_EQ(msg[63], EOS);
                MysteryGiftClient_AdvanceState();
            }
        }
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(w.endVal, 9);
        EXPECT_EQ(Bytes(*gSaveBlock1Ptr), save1);
        EXPECT_EQ(Bytes(*gSaveBlock2Ptr), save2);
        WlxAirRemove();
    }
}

// --- The game as server ---

// Runs the card server against a client holding `flagId`, answering a toss
// prompt with `toss`.
struct CardServerRun
{
    GiftServerWorld w;
    std::vector<GiftTransfer> sent;

    void Go(const MysteryGiftLinkGameData &data, u32 toss)
    {
        w.Start(false);
        w.steps.push_back(GiftExpect(MG_LINKID_CLIENT_SCRIPT));
        w.steps.push_back(GiftSend(MG_LINKID_GAME_DATA, Bytes(data)));
        for (int f = 0; f < 8000 && !w.ended; f++)
        {
            size_t had = w.fromServer.transfers.size();
            w.Frame();
            for (size_t i = had; i < w.fromServer.transfers.size(); i++)
            {
                const GiftTransfer &t = w.fromServer.transfers[i];
                sent.push_back(t);
                if (t.ident != MG_LINKID_CLIENT_SCRIPT)
                    continue;
                // Answer what the client script asks for.
                std::vector<u8> askToss = Bytes(sClientScript_AskToss, 40);
                std::vector<u8> start(t.bytes.begin(), t.bytes.begin() + (t.bytes.size() < 8 ? t.bytes.size() : 8));
                if (t.bytes == askToss)
                {
                    w.steps.push_back(GiftSend(MG_LINKID_RESPONSE, Bytes(&toss, 4)));
                }
                else if (t.bytes.size() >= 8 && t.bytes[0] == CLI_SEND_READY_END)
                {
                    w.steps.push_back(GiftSend(MG_LINKID_READY_END, std::vector<u8>(MG_LINK_BUFFER_SIZE, 0)));
                }
                else if (t.bytes == Bytes(sClientScript_SaveCard, 48))
                {
                    w.steps.push_back(GiftExpect(MG_LINKID_RAM_SCRIPT));
                    w.steps.push_back(GiftSend(MG_LINKID_READY_END, std::vector<u8>(MG_LINK_BUFFER_SIZE, 0)));
                }
            }
        }
    }
    std::vector<u16> Idents() const
    {
        std::vector<u16> v;
        for (const GiftTransfer &t : sent)
            v.push_back(t.ident);
        return v;
    }
};

TEST_F(GiftLinkTest, TheCardServerBranchesOnTheClientsCard)
{
    WonderCard card = GiftLinkCard(kFlag);
    WonderCard sentCard = card;
    DisableWonderCardSending(&sentCard);
    const struct
    {
        const char *name;
        u16 clientFlag;
        u32 toss;
        const MysteryGiftClientCmd *second;   // the client script after the game data
        size_t secondSize;
        u16 end;
        bool cardSent;
    } kCases[] = {
        {"no card", 0, 0, sClientScript_SaveCard, 48, SVR_MSG_CARD_SENT, true},
        {"the same card", kFlag, 0, sClientScript_HadCard, 16, SVR_MSG_HAS_CARD, false},
        {"another card, tossed", kFlag + 3, 0, sClientScript_AskToss, 40, SVR_MSG_CARD_SENT, true},
        {"another card, kept", kFlag + 3, 1, sClientScript_AskToss, 40, SVR_MSG_CLIENT_CANCELED, false},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveCard(card);
        CardServerRun run;
        run.Go(GameData(c.clientFlag), c.toss);
        ASSERT_TRUE(run.w.ended);
        EXPECT_EQ(run.w.endVal, c.end);
        ASSERT_GE(run.sent.size(), 2u);
        EXPECT_EQ(run.sent[0].bytes, Bytes(sClientScript_SendGameData, 32));
        EXPECT_EQ(run.sent[1].bytes, Bytes(c.second, c.secondSize));
        bool cardSent = false;
        for (const GiftTransfer &t : run.sent)
            if (t.ident == MG_LINKID_CARD)
            {
                cardSent = true;
                EXPECT_EQ(t.bytes, Bytes(sentCard));
            }
        EXPECT_EQ(cardSent, c.cardSent);
        EXPECT_EQ(MysteryGiftServer_Get(), nullptr);
        WlxAirRemove();
    }
}

TEST_F(GiftLinkTest, InvalidClientGameDataLeadsToTheCantSendEnding)
{
    SaveCard(GiftLinkCard(kFlag));
    MysteryGiftLinkGameData data = GameData(0);
    data.unk_10 = 0x10;   // no edition this server knows
    CardServerRun run;
    run.Go(data, 0);
    ASSERT_TRUE(run.w.ended);
    EXPECT_EQ(run.w.endVal, SVR_MSG_CANT_SEND_GIFT_1);
    ASSERT_EQ(run.sent.size(), 2u);
    EXPECT_EQ(run.sent[1].bytes, Bytes(sClientScript_CantAccept, 16));
}

TEST_F(GiftLinkTest, TheSavedCardIsSentWithItsSendingDisabled)
{
    const struct
    {
        u8 saved;
        u8 sent;
    } kCases[] = {{1, 0}, {2, 2}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE((int)c.saved);
        SetUp();
        SaveCard(GiftLinkCard(kFlag, c.saved));
        CardServerRun run;
        run.Go(GameData(0), 0);
        ASSERT_TRUE(run.w.ended);
        bool seen = false;
        for (const GiftTransfer &t : run.sent)
            if (t.ident == MG_LINKID_CARD)
            {
                seen = true;
                WonderCard got;
                memcpy(&got, t.bytes.data(), sizeof(got));
                EXPECT_EQ(got.sendType, c.sent);
            }
        EXPECT_TRUE(seen);
        EXPECT_EQ(GetSavedWonderCard()->sendType, c.saved) << "the saved card stays as it is";
        WlxAirRemove();
    }
}

TEST_F(GiftLinkTest, TheNewsServerSendsTheSavedNewsAndEndsOnTheAnswer)
{
    WonderNews news = GiftLinkNews(9);
    const struct
    {
        u32 answer;
        const MysteryGiftClientCmd *ending;
        u16 end;
    } kCases[] = {{0, sClientScript_NewsReceived, SVR_MSG_NEWS_SENT}, {1, sClientScript_HadNews, SVR_MSG_HAS_NEWS}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.answer);
        SetUp();
        ASSERT_TRUE(SaveWonderNews(&news));
        GiftServerWorld w;
        w.Start(true);
        w.steps = {GiftExpect(MG_LINKID_CLIENT_SCRIPT), GiftSend(MG_LINKID_GAME_DATA, Bytes(GameData(0))),
                   GiftExpect(MG_LINKID_NEWS), GiftSend(MG_LINKID_RESPONSE, Bytes(&c.answer, 4)),
                   GiftExpect(MG_LINKID_CLIENT_SCRIPT),
                   GiftSend(MG_LINKID_READY_END, std::vector<u8>(MG_LINK_BUFFER_SIZE, 0))};
        w.Run(8000);
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(w.endVal, c.end);
        const auto &t = w.fromServer.transfers;
        ASSERT_EQ(t.size(), 4u);
        EXPECT_EQ(t[1].bytes, Bytes(sClientScript_SaveNews, 40));
        EXPECT_EQ(t[2].bytes, Bytes(news));
        EXPECT_EQ(t[3].bytes, Bytes(c.ending, 16));
        WlxAirRemove();
    }
}

TEST_F(GiftLinkTest, AServerGotoToANullScriptEndsTheServer)
{
    for (u32 instr : {SVR_GOTO, SVR_GOTO_IF_EQ})
    {
        SCOPED_TRACE(instr);
        SetUp();
        memset(gMysteryGiftServerScript_SendWonderNews, 0, sizeof(gMysteryGiftServerScript_SendWonderNews));
        gMysteryGiftServerScript_SendWonderNews[0] = MysteryGiftServerCmd{instr, 0, 0};
        gMysteryGiftServerScript_SendWonderNews[1] = MysteryGiftServerCmd{SVR_RETURN, 77, 0};
        // An address inside the image but in no place counts as null too.
        gMysteryGiftServerScript_SendWonderNews[2] = MysteryGiftServerCmd{instr, 0, PcAddrOf(&gMain)};
        GiftServerWorld w;
        w.Start(true);
        w.Run(10);
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(w.endVal, 0);
        WlxAirRemove();
    }
}

// The card server's blocks, replayed to the game as client in the order they
// went, leave the client's saved card byte for byte the server's.
TEST_F(GiftLinkTest, TheServersBlocksReplayedToTheClientSaveTheServersCard)
{
    SaveCard(GiftLinkCard(kFlag, 1));
    CardServerRun run;
    run.Go(GameData(0), 0);
    ASSERT_TRUE(run.w.ended);
    ASSERT_EQ(run.Idents(), (std::vector<u16>{MG_LINKID_CLIENT_SCRIPT, MG_LINKID_CLIENT_SCRIPT, MG_LINKID_CARD,
                                              MG_LINKID_RAM_SCRIPT}));
    std::vector<u8> serverCard = run.sent[2].bytes;
    WlxAirRemove();

    SetUp();
    GiftClientWorld w;
    w.Start();
    w.steps.push_back(GiftStep{true, MG_LINKID_CLIENT_SCRIPT, run.sent[0].blocks});
    w.steps.push_back(GiftExpect(MG_LINKID_GAME_DATA));
    for (size_t i = 1; i < run.sent.size(); i++)
        w.steps.push_back(GiftStep{true, run.sent[i].ident, run.sent[i].blocks});
    w.steps.push_back(GiftExpect(MG_LINKID_READY_END));
    w.Run();
    ASSERT_TRUE(w.ended);
    EXPECT_EQ(w.endVal, CLI_MSG_CARD_RECEIVED);
    EXPECT_EQ(Bytes(*GetSavedWonderCard()), serverCard);
    EXPECT_TRUE(ValidateSavedWonderCard());
}

}   // namespace
