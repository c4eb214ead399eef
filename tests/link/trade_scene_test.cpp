// The link trade scene against a scripted partner: the sequence on the open
// link, the record swap, the done words of both sides, the leader's one
// answer, the linked save and the return to the saved callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "script/event_data.h"
#include "critter_world.h"
#include "frame_support.h"
#include "frontend/trainer_card.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "overworld/overworld.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "scene_world.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "pc_flash.h"
#include "temp_dir.h"
#include "trade_scene_world.h"

namespace {

using orvane_test::LinkPeer;
using orvane_test::TradeStatusBlock;

constexpr u32 kPartnerPersonality = 0x400;
constexpr u32 kPlayerPersonality = 0x100;

int sReturned;
void CB2_AfterTrade()
{
    sReturned++;
}

class TradeSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        PcNetResetForTest();
        gPcSettings = kPcSettingsDefaults;
        scene_world::Install();
        InitHeap(gHeap, HEAP_SIZE);
        gFlashMemoryPresent = TRUE;
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        Save_ResetSaveCounters();
        trade_scene_world::Install();
        orvane_test::InstallLinkAssets();
        gWirelessCommType = 0;
        gMain = Main{};
        ResetTasks();
        ResetSpriteData();
        ResetLinkPlayers();
        gLinkType = 0x1122;
        sTradeAnim = nullptr;
        sReturned = 0;
        memset(gEnemyParty, 0, sizeof(gEnemyParty));
        memset(gLinkPartnerMail, 0, sizeof(gLinkPartnerMail));
        gPlayerParty[0] = critter_world::MakeCritter(critter_world::kPlain, 10, kPlayerPersonality);
        gPlayerPartyCount = 1;
        gEnemyParty[0] = critter_world::MakeCritter(critter_world::kTarget, 30, 0x400);
        critter_world::Set(&gEnemyParty[0], CRITTER_FIELD_FRIENDSHIP, 5);
        critter_world::Set(&gEnemyParty[0], CRITTER_FIELD_MAIL, 9);   // a row that does not exist
    }
    void TearDown() override
    {
        CloseLink();
        ClearLinkCallback();
        gLinkErrorOccurred = FALSE;
        ResetTasks();
        partner_.reset();
        peer_.reset();
        PcNetResetForTest();
    }

    void Frame()
    {
        peer_->Frame([] {
            if (gMain.callback1 != nullptr)
                gMain.callback1();
            if (gMain.callback2 != nullptr)
                gMain.callback2();
            if (gMain.vblankCallback != nullptr)
                gMain.vblankCallback();
            CopyBufferedValuesToGpuRegs();
            ProcessDma3Requests();
        });
        if (partner_)
            partner_->Step();
    }
    bool RunUntil(const std::function<bool()> &done, int limit)
    {
        for (int i = 0; i < limit; i++)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    // How many 20-byte blocks the game sent with this first word.
    size_t Sent(u16 word) const
    {
        size_t n = 0;
        for (const std::vector<u8> &b : orvane_test::GameBlocks(*peer_))
            n += b.size() == 20 && (u16)(b[0] | b[1] << 8) == word;
        return n;
    }
    void Start(u8 gameId)
    {
        peer_ = std::make_unique<LinkPeer>();
        ASSERT_TRUE(peer_->Connect(gameId));
        if (gameId == 1)
            peer_->Queue({LINKCMD_SEND_LINK_TYPE, 0x1122});   // the partner leads the player exchange
        ASSERT_TRUE(peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
        peer_->answerBarriers = true;
        gSelectedTradeCritterPositions[0] = 0;
        gSelectedTradeCritterPositions[1] = PARTY_SIZE;
        gMain.savedCallback = CB2_AfterTrade;
        SetMainCallback2(CB2_LinkTrade);
    }

    // As the trade menu leaves it: both players' records saved, the link
    // closed. The partner answers the scene's player exchange with the
    // relink type and, when it leads, starts it; `scenePartner` plays its
    // side of the scene and the save.
    void StartCable(u8 gameId, bool scenePartner = true)
    {
        peer_ = std::make_unique<LinkPeer>();
        ASSERT_TRUE(peer_->Connect(gameId));
        ASSERT_TRUE(peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
        peer_->Frames(4);
        SaveLinkPlayers(2);
        CloseLink();
        peer_->Frames(2);
        peer_->exchangeAnswer =
            orvane_test::PeerExchangeBlock(orvane_test::PeerRecord("PEER", 0x12345678, LINKTYPE_TRADE_RELINK));
        if (gameId == 1)
            peer_->Queue({LINKCMD_SEND_LINK_TYPE, LINKTYPE_TRADE_RELINK});
        if (scenePartner)
            partner_ = std::make_unique<orvane_test::TradeScenePartner>(*peer_);
        gSelectedTradeCritterPositions[0] = 0;
        gSelectedTradeCritterPositions[1] = PARTY_SIZE;
        gMain.savedCallback = CB2_AfterTrade;
        SetMainCallback2(CB2_LinkTrade);
    }
    // The player's party as it was before the trade, saved.
    void SaveOldParty()
    {
        ASSERT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
        saved_.assign(gPcFlash, gPcFlash + sizeof(gPcFlash));
    }
    bool FlashUnchanged() const { return std::equal(saved_.begin(), saved_.end(), gPcFlash); }

    orvane_test::TempDir work_;
    std::unique_ptr<LinkPeer> peer_;
    std::unique_ptr<orvane_test::TradeScenePartner> partner_;
    std::vector<u8> saved_;
};

// The leader: an unknown word and a done word from player 1 that claims
// both are done are ignored; once both done words are in it answers exactly once, then the
// save runs and the scene hands back.
TEST_F(TradeSceneTest, TheLeaderAnswersBothDoneWordsOnceThenSavesAndReturns)
{
    Start(0);
    u32 tradesBefore = GetGameStat(CARD_GAME_STAT_TRADES);
    u32 partnerOtId = critter_world::Get(&gEnemyParty[0], CRITTER_FIELD_OT_ID);
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_UpdateLinkTrade; }, 600));
    ASSERT_NE(sTradeAnim, nullptr);
    EXPECT_FALSE(sTradeAnim->isCableTrade) << "the link stayed open";
    ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_DONE) == 1; }, 5000));
    EXPECT_EQ(gMain.callback2, CB2_WaitTradeComplete);

    // The swap: the partner's record whole, friendship 70, no mail from a
    // row past the six.
    Critter *received = &gPlayerParty[0];
    EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
    EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_OT_ID), partnerOtId);
    EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_SPECIES), critter_world::kTarget);
    EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_FRIENDSHIP), 70u);
    EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_MAIL), 9u) << "no mail attached";

    peer_->QueueBlock(TradeStatusBlock(0x1234, 0));   // a word the scene does not know
    for (int i = 0; i < 60; i++)
        Frame();
    EXPECT_EQ(gMain.callback2, CB2_WaitTradeComplete);
    EXPECT_EQ(sTradeAnim->partnerFinishStatus, 0);
    peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_BOTH_DONE, 0));
    for (int i = 0; i < 60; i++)
        Frame();
    EXPECT_EQ(gMain.callback2, CB2_WaitTradeComplete) << "player 1 cannot end the wait";
    EXPECT_EQ(Sent(TRADE_STATUS_BOTH_DONE), 0u);

    peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_DONE, 0));
    ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_BOTH_DONE) >= 1; }, 300));
    ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 3000));
    EXPECT_EQ(Sent(TRADE_STATUS_BOTH_DONE), 1u);
    EXPECT_EQ(sTradeAnim, nullptr) << "the record is freed";
    EXPECT_FALSE(gSoftResetDisabled);
    EXPECT_EQ(GetGameStat(CARD_GAME_STAT_TRADES), tradesBefore + 1);
    for (TaskFunc task : {Task_AnimateWirelessSignal, Task_OpenCenterWhiteColumn, Task_CloseCenterWhiteColumn})
        EXPECT_FALSE(FuncIsActiveTask(task));
    EXPECT_EQ(IndexOfSpritePaletteTag(PALTAG_LINK_CRITTER), 0xFF);
    EXPECT_EQ(IndexOfSpritePaletteTag(PALTAG_CRITTERBALL), 0xFF);
    for (int i = 0; i < MAX_SPRITES; i++)
        EXPECT_FALSE(gSprites[i].inUse) << "sprite " << i;

    // The save read back holds the received creature.
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), critter_world::kTarget);
}

// The follower sends its done word and waits for the leader's answer; it
// never answers itself.
TEST_F(TradeSceneTest, TheFollowerWaitsForTheLeadersAnswer)
{
    Start(1);
    ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_DONE) == 1; }, 5600));
    peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_DONE, 0));
    for (int i = 0; i < 120; i++)
        Frame();
    EXPECT_EQ(gMain.callback2, CB2_WaitTradeComplete);
    EXPECT_EQ(Sent(TRADE_STATUS_BOTH_DONE), 0u) << "only the leader answers";
    peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_BOTH_DONE, 0));
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 != CB2_WaitTradeComplete; }, 300));
    ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 3000));
    EXPECT_EQ(Sent(TRADE_STATUS_BOTH_DONE), 0u);
}

// The save steps in order: the standby barrier, one sector every five
// frames, the last sector, a pause of 51 frames and the leader's random
// wait, the barrier, the signature, then the closing barriers.
TEST_F(TradeSceneTest, TheLinkedSaveWritesOneSectorEveryFiveFramesThenSignsAfterTheBarrier)
{
    Start(0);
    ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_DONE) == 1; }, 5000));
    peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_DONE, 0));
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_SaveAndEndTrade; }, 300));
    std::vector<u16> states;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (gMain.callback2 == CB2_SaveAndEndTrade)
                states.push_back((u16)gMain.state);
            return sReturned > 0;
        },
        3000));
    // Runs of equal states, in order.
    std::vector<std::pair<u16, int>> runs;
    for (u16 st : states)
    {
        if (runs.empty() || runs.back().first != st)
            runs.push_back({st, 0});
        runs.back().second++;
    }
    // The alternation of counting (51) and writing (52) counts as one step.
    std::vector<u16> seen;
    for (auto &r : runs)
    {
        u16 st = r.first == 52 ? 51 : r.first;
        if (seen.empty() || seen.back() != st)
            seen.push_back(st);
    }
    const std::vector<u16> expected = {0, 1, 100, 2, 50, 51, 4, 40, 41, 42, 5, 6, 7, 8, 9};
    EXPECT_EQ(seen, expected);
    int writes = 0;
    for (size_t i = 0; i < runs.size(); i++)
    {
        if (runs[i].first == 52)
        {
            writes++;
            ASSERT_GT(i, 0u);
            EXPECT_EQ(runs[i - 1].first, 51);
            EXPECT_EQ(runs[i - 1].second, 5) << "one sector every five frames";
        }
        if (runs[i].first == 40)
        {
            EXPECT_EQ(runs[i].second, 51);
        }
        if (runs[i].first == 41)
        {
            EXPECT_LE(runs[i].second, 30) << "the leader waits Random mod 30 frames more";
        }
    }
    EXPECT_GE(writes, 2);
}

// A partner that leaves during the animation: the link error takes over and
// nothing of the save changes.
TEST_F(TradeSceneTest, APartnerLostDuringTheAnimationLeavesTheSaveUnchanged)
{
    Start(0);
    std::vector<u8> before(gPcFlash, gPcFlash + sizeof(gPcFlash));
    ASSERT_TRUE(RunUntil([] { return sTradeAnim != nullptr && sTradeAnim->state >= STATE_SEND_MSG; }, 600));
    peer_->stalled = true;
    Frame();
    peer_->EndSession();
    peer_->Server().PumpUntil([] { return PcNetLinkBroken() != 0; });
    HandleLinkConnection();
    EXPECT_TRUE(HasLinkErrorOccurred());
    EXPECT_EQ(gMain.callback2, CB2_LinkError);
    EXPECT_EQ(Sent(TRADE_STATUS_BOTH_DONE), 0u);
    EXPECT_EQ(sReturned, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), gPcFlash)) << "the save is unchanged";
}

// A received creature that evolves by trade evolves before the save; the
// save read back holds the evolved creature.
TEST_F(TradeSceneTest, ATradeEvolutionRunsBeforeTheSave)
{
    gEvolutionTable[critter_world::kTarget][0] = Evolution{EVO_TRADE, 0, critter_world::kHighTarget};
    EnableNationalCritterdex();
    Start(0);
    ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_DONE) == 1; }, 5000));
    peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_DONE, 0));
    bool evolved = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            evolved |= gMain.callback2 == CB2_TradeEvolutionSceneUpdate;
            return sReturned > 0;
        },
        6000));
    EXPECT_TRUE(evolved);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), critter_world::kHighTarget);
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), critter_world::kHighTarget);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
}

// --- The cable trade: the link reopened by the scene ---

// The steps of the set-up, frame by frame, while the scene reopens the link
// the trade menu closed: step 0 closes it and takes the relink type, step 1
// opens it, step 2 waits 61 frames, step 3 has the leader wait for both
// players and 31 frames more before it starts the exchange (the follower
// goes on at once), step 4 waits for the records of the relink type.
TEST_F(TradeSceneTest, TheCableSceneReopensTheLinkAndWaitsForBothPlayers)
{
    for (u8 gameId : {0, 1})
    {
        SCOPED_TRACE(gameId);
        TearDown();
        SetUp();
        StartCable(gameId, false);
        std::vector<std::pair<u32, int>> runs;   // (step, frames)
        bool opened = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (gMain.callback2 != CB2_LinkTrade)
                    return true;
                if (runs.empty() || runs.back().first != gMain.state)
                    runs.push_back({gMain.state, 0});
                runs.back().second++;
                opened |= PcNetLinkConnected() != 0;
                return false;
            },
            900));
        EXPECT_EQ(gMain.callback2, CB2_UpdateLinkTrade);
        ASSERT_NE(sTradeAnim, nullptr);
        EXPECT_TRUE(sTradeAnim->isCableTrade);
        EXPECT_EQ(gLinkType, LINKTYPE_TRADE_RELINK);
        EXPECT_TRUE(opened);
        ASSERT_GE(runs.size(), 5u);
        EXPECT_EQ(runs[0], (std::pair<u32, int>{0, 1}));
        EXPECT_EQ(runs[1], (std::pair<u32, int>{1, 1}));
        EXPECT_EQ(runs[2], (std::pair<u32, int>{2, 61}));
        EXPECT_EQ(runs[3].first, 3u);
        if (gameId == 0)
            EXPECT_GE(runs[3].second, 31) << "the leader counts 31 frames once both are there";
        else
            EXPECT_EQ(runs[3].second, 1) << "the follower goes on at once";
        EXPECT_EQ(runs[4].first, 4u);
        // The leader asked for the records with the relink type once the link was back.
        bool asked = false;
        for (const orvane_test::LinkCmd &cmd : peer_->GameFrames())
            asked |= cmd[0] == LINKCMD_SEND_LINK_TYPE && cmd[1] == LINKTYPE_TRADE_RELINK;
        EXPECT_EQ(asked, gameId == 0);
        EXPECT_EQ(gLinkPlayers[peer_->PeerId()].linkType, (u32)LINKTYPE_TRADE_RELINK);
    }
}

// A partner whose records never come (or come with the old link type) ends
// the wait: 300 frames of step 4, then the link closed and the error screen.
TEST_F(TradeSceneTest, ThePlayerExchangeOfTheReopenedLinkTimesOut)
{
    for (bool answers : {false, true})
    {
        SCOPED_TRACE(answers);
        TearDown();
        SetUp();
        StartCable(0, false);
        peer_->exchangeAnswer =
            answers ? orvane_test::PeerExchangeBlock(orvane_test::PeerRecord("PEER", 0x12345678, 0x1122))
                    : std::vector<u8>{};
        ASSERT_TRUE(RunUntil([] { return gMain.state == 4; }, 300));
        int frames = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                frames++;
                return gMain.callback2 != CB2_LinkTrade;
            },
            400));
        EXPECT_EQ(gMain.callback2, CB2_LinkError);
        EXPECT_GE(frames, 300);
        EXPECT_LE(frames, 302);
        EXPECT_FALSE(PcNetLinkConnected());
    }
}

// The whole cable trade against the scene partner, both ways round: the
// cable sequence, the done words, the save and its barriers, the link
// closed, the save read back holding the received creature.
TEST_F(TradeSceneTest, ACableTradeRunsToTheClosedLinkAgainstTheScenePartner)
{
    for (u8 gameId : {0, 1})
    {
        SCOPED_TRACE(gameId);
        TearDown();
        SetUp();
        SaveOldParty();
        StartCable(gameId);
        ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 6000));
        EXPECT_TRUE(partner_->closed);
        EXPECT_EQ(partner_->barriers, 3);
        EXPECT_NE(partner_->signedAt, 0u);
        EXPECT_FALSE(gReceivedRemoteLinkPlayers);
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
        EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
    }
}

}   // namespace
