// The link trade scene against a scripted partner: both sequences, the
// record swap, the done words of both sides, the leader's one answer, the
// linked save and its barriers, a session cut after any bundle, hostile
// partners and the return to the saved callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "script/event_data.h"
#include "quest_log_record.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "critter_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "frontend/trainer_card.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "multiplayer/union_room.h"
#include "overworld/overworld.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "scene_world.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/save_failed_screen.h"
#include "system/random.h"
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
        PcNetShutdown();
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
        sawLinkError_ = false;
        gRngValue = 0x1F2E3D4C;   // the leader's wait before the signature is the same in every run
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
        PcNetShutdown();
    }

    void Frame()
    {
        peer_->Frame([this] {
            if (gMain.callback1 != nullptr)
                gMain.callback1();
            sawLinkError_ |= gMain.callback2 == CB2_LinkError;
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
    bool sawLinkError_ = false;   // the link error screen was installed on some frame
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

// A relay that goes quiet while the game waits at the barrier before the
// linked save's signature: the link error comes once the partner was not
// heard for the bound, and the save read back is the old one.
TEST_F(TradeSceneTest, ARelayGoingQuietBeforeTheSignatureLeavesTheOldSave)
{
    SaveOldParty();
    StartCable(0);
    partner_->writeFrames = 100000;   // the partner never reaches the barrier
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_SaveAndEndTrade && gMain.state == 42; }, 6000));
    peer_->stalled = true;
    testing::internal::CaptureStderr();
    int frames = 0;
    while (!sawLinkError_ && frames < LINK_SILENCE_FRAMES + 20)
    {
        Frame();
        frames++;
    }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sawLinkError_);
    EXPECT_LE(frames, LINK_SILENCE_FRAMES + 3);
    EXPECT_GE(frames, LINK_SILENCE_FRAMES - 3);
    EXPECT_EQ(sReturned, 0);
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    const u8 status = LoadGameSave(SAVE_NORMAL);   // the unsigned sectors read as a damaged slot
    EXPECT_TRUE(status == SAVE_STATUS_OK || status == SAVE_STATUS_ERROR) << (int)status;
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPlayerPersonality);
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
        // The cable sequence's cable ends, flashes and balls are gone too.
        EXPECT_EQ(sTradeAnim, nullptr);
        for (u16 tag : {PALTAG_LINK_CRITTER, PALTAG_VNT, PALTAG_CRITTERBALL})
            EXPECT_EQ(IndexOfSpritePaletteTag(tag), 0xFF) << tag;
        for (u16 tag : {GFXTAG_LINK_CRITTER_GLOW, GFXTAG_LINK_CRITTER_SHADOW, GFXTAG_CABLE_END, GFXTAG_VNT_SCREEN,
                        GFXTAG_CRITTERBALL})
            EXPECT_EQ(GetSpriteTileStartByTag(tag), SPRITE_TAG_NONE) << tag;
        for (int i = 0; i < MAX_SPRITES; i++)
            EXPECT_FALSE(gSprites[i].inUse) << "sprite " << i;
        for (int i = 0; i < NUM_TASKS; i++)
            EXPECT_FALSE(gTasks[i].isActive) << "task " << i;
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
        EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
    }
}

// With every sprite slot taken once the animation starts, each sprite the
// sequence creates fails: the sequence still runs to its end and the sprites
// it could not make leave the ones of others as they were.
TEST_F(TradeSceneTest, SpritesTheSequenceCannotCreateLeaveTheOtherSpritesAlone)
{
    struct Snapshot
    {
        s16 x, y, x2, y2;
        bool invisible;
        u8 paletteNum;
        u8 animNum;
        bool operator==(const Snapshot &) const = default;
    };
    auto snap = [](const Sprite &s) {
        return Snapshot{s.x, s.y, s.x2, s.y2, (bool)s.invisible, (u8)s.oam.paletteNum, s.animNum};
    };
    for (bool cable : {true, false})
    {
        SCOPED_TRACE(cable ? "cable" : "wireless");
        TearDown();
        SetUp();
        if (cable)
            StartCable(0);
        else
            Start(0);
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_UpdateLinkTrade; }, 900));
        // Slot 0 is given to someone else: the scene's sprite there moves up.
        u8 free = 0;
        while (free < MAX_SPRITES && gSprites[free].inUse)
            free++;
        ASSERT_LT(free, MAX_SPRITES);
        if (gSprites[0].inUse)
        {
            gSprites[free] = gSprites[0];
            for (u8 *id : {&sTradeAnim->critterSpriteIds[0], &sTradeAnim->critterSpriteIds[1],
                           &sTradeAnim->connectionSpriteId1, &sTradeAnim->connectionSpriteId2,
                           &sTradeAnim->cableEndSpriteId, &sTradeAnim->releaseCritterballSpriteId,
                           &sTradeAnim->bouncingCritterballSpriteId})
                if (*id == 0)
                    *id = free;
            gSprites[0].inUse = FALSE;
        }
        std::vector<u8> fillers;
        for (u8 id; (id = CreateSprite(&gDummySpriteTemplate, 7, 9, 0)) < MAX_SPRITES;)
        {
            gSprites[id].x2 = 3;
            gSprites[id].invisible = TRUE;
            fillers.push_back(id);
        }
        ASSERT_FALSE(fillers.empty());
        ASSERT_EQ(fillers.front(), 0);
        std::vector<Snapshot> before;
        for (u8 id : fillers)
            before.push_back(snap(gSprites[id]));
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 != CB2_UpdateLinkTrade; }, 5000));
        for (size_t i = 0; i < fillers.size(); i++)
        {
            EXPECT_TRUE(snap(gSprites[fillers[i]]) == before[i]) << "sprite " << (int)fillers[i];
        }
    }
}

// --- The sequences ---

// The states each sequence passes on a link trade, in order, and the set
// waits of the table: the slide-in of 60 steps of 3 pixels, the 80 frames
// before the ball, the 21 before the flash, the 10 after the arrival, the
// 61 before the cry, the 250 to the closing text and the 60 after it.
TEST_F(TradeSceneTest, BothSequencesPassTheirStatesInOrderWithTheirSetWaits)
{
    const std::vector<u16> head = {0, STATE_CRITTER_SLIDE_IN, STATE_SEND_MSG, STATE_BYE_BYE, STATE_CRITTERBALL_DEPART,
                                   STATE_CRITTERBALL_DEPART_WAIT, STATE_FADE_OUT_TO_VNT_SEND,
                                   STATE_WAIT_FADE_OUT_TO_VNT_SEND, STATE_FADE_IN_TO_VNT_SEND,
                                   STATE_WAIT_FADE_IN_TO_VNT_SEND, STATE_VNT_ZOOM_OUT};
    const std::vector<u16> crossing = {STATE_LINK_CRITTER_TRAVEL_OFFSCREEN, STATE_FADE_OUT_TO_CROSSING,
                                       STATE_WAIT_FADE_OUT_TO_CROSSING, STATE_FADE_IN_TO_CROSSING,
                                       STATE_WAIT_FADE_IN_TO_CROSSING, STATE_CROSSING_LINK_CRITTERS_ENTER,
                                       STATE_CROSSING_BLEND_WHITE_1, STATE_CROSSING_BLEND_WHITE_2,
                                       STATE_CROSSING_BLEND_WHITE_3, STATE_CROSSING_CREATE_CRITTER_PICS,
                                       STATE_CROSSING_CRITTER_PICS_MOVE, STATE_CROSSING_LINK_CRITTERS_EXIT,
                                       STATE_CREATE_LINK_CRITTER_ARRIVING, STATE_FADE_OUT_TO_VNT_RECV,
                                       STATE_WAIT_FADE_OUT_TO_VNT_RECV, STATE_LINK_CRITTER_TRAVEL_IN};
    const std::vector<u16> tail = {STATE_LINK_CRITTER_ARRIVED_DELAY, STATE_MOVE_VNT_TO_CENTER, STATE_VNT_FLASH_RECV,
                                   STATE_VNT_STOP_FLASH_RECV, STATE_VNT_ZOOM_IN, STATE_FADE_OUT_TO_NEW_CRITTER,
                                   STATE_WAIT_FADE_OUT_TO_NEW_CRITTER, STATE_FADE_IN_TO_NEW_CRITTER,
                                   STATE_WAIT_FADE_IN_TO_NEW_CRITTER, STATE_CRITTERBALL_ARRIVE,
                                   STATE_FADE_CRITTERBALL_TO_NORMAL, STATE_CRITTERBALL_ARRIVE_WAIT,
                                   STATE_SHOW_NEW_CRITTER, STATE_NEW_CRITTER_MSG, STATE_DELAY_FOR_CRITTER_ANIM,
                                   STATE_WAIT_FOR_CRITTER_CRY, STATE_TAKE_CARE_OF_CRITTER,
                                   STATE_AFTER_NEW_CRITTER_DELAY, STATE_CHECK_RIBBONS, STATE_END_LINK_TRADE};
    auto join = [](std::initializer_list<std::vector<u16>> runs) {
        std::vector<u16> out;
        for (const std::vector<u16> &run : runs)
            out.insert(out.end(), run.begin(), run.end());
        return out;
    };
    struct Case
    {
        const char *name;
        bool cable;
        std::vector<u16> states;
        u16 flashWait;   // the state that counts 21 frames before the send flash
    };
    const Case cases[] = {
        {"cable",
         true,
         join({head,
               {STATE_VNT_FLASH_SEND, STATE_VNT_STOP_FLASH_SEND, STATE_PAN_AWAY_VNT, STATE_CREATE_LINK_CRITTER_LEAVING,
                STATE_LINK_CRITTER_TRAVEL_OUT},
               crossing,
               {STATE_PAN_TO_VNT, STATE_DESTROY_LINK_CRITTER},
               tail}),
         STATE_VNT_FLASH_SEND},
        {"wireless",
         false,
         join({head,
               {STATE_VNT_FLASH_SEND_WIRELESS, STATE_VNT_STOP_FLASH_SEND_WIRELESS, STATE_WAIT_WIRELESS_SIGNAL_SEND,
                STATE_PAN_AWAY_VNT, STATE_CREATE_LINK_CRITTER_LEAVING, STATE_LINK_CRITTER_TRAVEL_OUT},
               crossing,
               {STATE_PAN_TO_VNT_WIRELESS, STATE_DESTROY_LINK_CRITTER_WIRELESS, STATE_WAIT_WIRELESS_SIGNAL_RECV},
               tail}),
         STATE_VNT_FLASH_SEND_WIRELESS},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.cable)
            StartCable(0);
        else
            Start(0);
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_UpdateLinkTrade; }, 900));
        EXPECT_EQ((bool)sTradeAnim->isCableTrade, c.cable);
        std::vector<std::pair<u16, int>> runs;   // (state, frames)
        ASSERT_TRUE(RunUntil(
            [&] {
                if (gMain.callback2 != CB2_UpdateLinkTrade)
                    return true;
                if (runs.empty() || runs.back().first != sTradeAnim->state)
                    runs.push_back({sTradeAnim->state, 0});
                runs.back().second++;
                return false;
            },
            5000));
        std::vector<u16> states;
        for (const auto &r : runs)
            states.push_back(r.first);
        EXPECT_EQ(states, c.states);
        const std::pair<u16, int> waits[] = {{STATE_CRITTER_SLIDE_IN, 61},
                                             {STATE_BYE_BYE, 80},
                                             {c.flashWait, 21},
                                             {STATE_LINK_CRITTER_ARRIVED_DELAY, 10},
                                             {STATE_DELAY_FOR_CRITTER_ANIM, 61},
                                             {STATE_TAKE_CARE_OF_CRITTER, 250},
                                             {STATE_AFTER_NEW_CRITTER_DELAY, 60}};
        for (const auto &[state, frames] : waits)
        {
            auto run = std::find_if(runs.begin(), runs.end(), [&](const auto &r) { return r.first == state; });
            ASSERT_NE(run, runs.end()) << state;
            EXPECT_EQ(run->second, frames) << "state " << state;
        }
        EXPECT_EQ(runs.back().first, STATE_END_LINK_TRADE);
        EXPECT_EQ(runs.back().second, 1) << "the link trade leaves the sequence at once";
    }
}

// An egg on either side plays no cry; a received egg keeps its friendship
// and sets no index flags, a received creature gets 70 and both flags; the
// record arrives with its trainer's name and its met data. The pack's egg
// name is as long as its text allows, longer than a nickname: the scene's
// texts take its first ten characters.
TEST_F(TradeSceneTest, EggsPlayNoCryAndAReceivedEggKeepsItsFriendship)
{
    struct Case
    {
        const char *name;
        bool playerEgg, partnerEgg;
        std::vector<u16> cryStates;   // the states a cry started in
    };
    const Case cases[] = {
        {"no egg", false, false, {STATE_SEND_MSG, STATE_DELAY_FOR_CRITTER_ANIM}},
        {"the player's egg leaves", true, false, {STATE_DELAY_FOR_CRITTER_ANIM}},
        {"the partner's egg arrives", false, true, {STATE_SEND_MSG}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.playerEgg)
            critter_world::Set(&gPlayerParty[0], CRITTER_FIELD_IS_EGG, 1);
        if (c.partnerEgg)
            critter_world::Set(&gEnemyParty[0], CRITTER_FIELD_IS_EGG, 1);
        critter_world::Set(&gEnemyParty[0], CRITTER_FIELD_MET_LOCATION, 0x21);
        critter_world::Set(&gEnemyParty[0], CRITTER_FIELD_MET_LEVEL, 9);
        const u8 otName[CRITTER_OT_NAME_LENGTH] = {0xBB, 0xBC, 0xBD, 0xFF, 0, 0, 0};
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_OT_NAME, otName);
        orvane_test::SetText(gText_EggNickname, orvane_test::Text("EGGSNAMEISLONG!"));
        gMPlay_CritterCry = nullptr;
        Start(0);
        std::vector<u16> cries;
        u16 lastState = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (gMPlay_CritterCry != nullptr)
                {
                    cries.push_back(lastState);
                    gMPlay_CritterCry = nullptr;
                }
                if (sTradeAnim != nullptr)
                    lastState = sTradeAnim->state;
                return gMain.callback2 == CB2_WaitTradeComplete;
            },
            5000));
        // The state seen before the frame that started the cry.
        EXPECT_EQ(cries, c.cryStates);
        EXPECT_EQ(sTradeAnim->questLogData.speciesSent, c.playerEgg ? SPECIES_EGG : critter_world::kPlain);
        EXPECT_EQ(sTradeAnim->questLogData.speciesReceived, c.partnerEgg ? SPECIES_EGG : critter_world::kTarget);
        EXPECT_EQ(memcmp(sTradeAnim->questLogData.partnerName, gLinkPlayers[peer_->PeerId()].name, 7), 0);
        const std::vector<u8> eggName = orvane_test::Text("EGGSNAMEIS");
        if (c.playerEgg)
        {
            EXPECT_EQ(orvane_test::UpToEos(gStringVar2), eggName);
        }
        if (c.partnerEgg)
        {
            EXPECT_EQ(orvane_test::UpToEos(gStringVar3), eggName);
        }

        Critter *received = &gPlayerParty[0];
        EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_FRIENDSHIP), c.partnerEgg ? 5u : 70u);
        EXPECT_EQ(scene_world::Caught(critter_world::kTarget), !c.partnerEgg);
        EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_MET_LOCATION), 0x21u);
        EXPECT_EQ(critter_world::Get(received, CRITTER_FIELD_MET_LEVEL), 9u);
        u8 name[CRITTER_OT_NAME_LENGTH + 1] = {};
        GetCritterData3(received, CRITTER_FIELD_OT_NAME, name);
        EXPECT_EQ(memcmp(name, otName, sizeof(otName)), 0);
    }
}

// The wireless signal task: each entry's palette at slot 0x30 for its
// frames and one more, the off palette for index 16 (and any index past
// the tables), then its end at the 0xFF count or, with no end, at the list
// object's end.
TEST_F(TradeSceneTest, TheSignalTaskPlaysItsListToTheEndWordOrTheObjectsEnd)
{
    struct Case
    {
        const char *name;
        std::vector<std::array<u8, 2>> list;   // the rest of the object is `fill`
        u8 fill;
        u8 inbound;
        int calls;                     // the task's calls up to its end
        std::vector<u16> firstColours;   // colour 0 of slot 0x30 after each call, from the first
    };
    const Case cases[] = {
        {"an ended list outbound", {{0, 1}, {16, 0}, {3, 1}, {0, 0xFF}}, 0, 0, 5,
         {0x1400, 0x1400, 0x1000, 0x1403, 0x1403}},
        {"an ended list inbound", {{2, 0}, {40, 0}, {1, 0xFF}}, 0, 1, 2, {0x1802, 0x1000}},
        {"no end word", {}, 1, 0, TRADE_SIGNAL_PARAM_COUNT * 2, {0x1401, 0x1401, 0x1401}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTasks();
        for (int i = 0; i < TRADE_SIGNAL_PARAM_COUNT; i++)
        {
            sWirelessSignalAnimParams[i][0] = c.fill;
            sWirelessSignalAnimParams[i][1] = 1;
        }
        for (size_t i = 0; i < c.list.size(); i++)
        {
            sWirelessSignalAnimParams[i][0] = c.list[i][0];
            sWirelessSignalAnimParams[i][1] = c.list[i][1];
        }
        u8 taskId = CreateTask(Task_AnimateWirelessSignal, 5);
        ASSERT_NE(taskId, TASK_NONE);
        gTasks[taskId].data[2] = c.inbound;
        int calls = 0;
        std::vector<u16> colours;
        while (FuncIsActiveTask(Task_AnimateWirelessSignal) && calls < 1000)
        {
            RunTasks();
            calls++;
            colours.push_back(gPlttBufferUnfaded[0x30]);
        }
        EXPECT_EQ(calls, c.calls);
        ASSERT_GE(colours.size(), c.firstColours.size());
        EXPECT_TRUE(std::equal(c.firstColours.begin(), c.firstColours.end(), colours.begin()));
    }
}

// --- The done words ---

// The partner's done word sent a few frames either side of the game's own,
// so that on one of them both arrive on the same frame: the leader answers
// with exactly one 0xDCBA, and both statuses become 2 together.
TEST_F(TradeSceneTest, BothDoneWordsOnOneFrameGetExactlyOneAnswer)
{
    // Frames from the start to the game's done word being scheduled.
    int swapFrame = 0;
    Start(0);
    ASSERT_TRUE(RunUntil(
        [&] {
            swapFrame++;
            return gMain.callback2 == CB2_WaitTradeComplete;
        },
        5000));
    bool sameFrameSeen = false;
    for (int offset = -2; offset <= 3; offset++)
    {
        SCOPED_TRACE(testing::Message() << "partner's word " << offset << " frames after the game's");
        TearDown();
        SetUp();
        Start(0);
        for (int i = 1; i < swapFrame + offset; i++)
            Frame();
        peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_DONE, 0));
        bool sameFrame = false;
        u8 before[2] = {0, 0};
        ASSERT_TRUE(RunUntil(
            [&] {
                if (sTradeAnim == nullptr)
                    return true;
                u8 now[2] = {sTradeAnim->playerFinishStatus, sTradeAnim->partnerFinishStatus};
                if (before[0] == 0 && before[1] == 0 && now[0] != 0 && now[1] != 0)
                    sameFrame = true;
                before[0] = now[0];
                before[1] = now[1];
                return gMain.callback2 == CB2_TryLinkTradeEvolution || gMain.callback2 == CB2_SaveAndEndTrade;
            },
            600));
        sameFrameSeen |= sameFrame;
        ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 3000));
        EXPECT_EQ(Sent(TRADE_STATUS_BOTH_DONE), 1u);
    }
    EXPECT_TRUE(sameFrameSeen) << "no offset brought both words on one frame";
}

// --- The linked save against the partner ---

// The partner holds back its side of the barrier after the writes: the game
// waits in the barrier step with its last sector written and unsigned, and
// signs on the frame the barrier completes.
TEST_F(TradeSceneTest, TheSignatureWaitsForTheBarrierAfterBothPlayersWrites)
{
    SaveOldParty();
    StartCable(0);
    partner_->writeFrames = 600;
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_SaveAndEndTrade && gMain.state == 42; }, 6000));
    EXPECT_FALSE(FlashUnchanged()) << "the sectors are written";
    const std::vector<u8> unsigned_(gPcFlash, gPcFlash + sizeof(gPcFlash));
    for (int i = 0; i < 300; i++)
        Frame();
    EXPECT_EQ(gMain.state, 42u);
    EXPECT_EQ(partner_->barriers, 1);
    EXPECT_TRUE(std::equal(unsigned_.begin(), unsigned_.end(), gPcFlash)) << "nothing is signed while waiting";
    ASSERT_TRUE(RunUntil([] { return gMain.state != 42; }, 600));
    EXPECT_EQ(partner_->barriers, 2) << "the barrier completed on the partner's side too";
    EXPECT_FALSE(std::equal(unsigned_.begin(), unsigned_.end(), gPcFlash)) << "the signature is written";
    ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 3000));
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
}

// After the 51 frames of the pause the leader waits Random mod 30 frames
// more before the barrier, the follower none.
TEST_F(TradeSceneTest, TheLeadersWaitBeforeTheBarrierComesFromRandom)
{
    struct Case
    {
        u8 gameId;
        u32 seed;
    };
    const Case cases[] = {{0, 0x00000001}, {0, 0x8BADF00D}, {1, 0x8BADF00D}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "player " << (int)c.gameId << " seed " << c.seed);
        TearDown();
        SetUp();
        StartCable(c.gameId);
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_SaveAndEndTrade && gMain.state == 40; }, 6000));
        gRngValue = c.seed;
        int expected = 0;
        if (c.gameId == 0)
        {
            expected = Random() % 30;
            gRngValue = c.seed;
        }
        int pause = 0, wait = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                pause += gMain.state == 40;
                wait += gMain.state == 41;
                return gMain.state == 42 || gMain.state == 5;
            },
            400));
        EXPECT_EQ(pause, 51);
        EXPECT_EQ(wait, expected + 1) << "counted down from " << expected;
    }
}

// A flash that refuses every sector.
u16 ProgramNoFlashSector(u16, const void *)
{
    return 1;
}

// A sector the flash does not take: the linked save hands the frame to the
// save layer's failed screen (as the main loop runs it, before the
// callbacks), which wipes and saves again; after A the trade goes on to its
// barriers and the save read back holds the received creature.
TEST_F(TradeSceneTest, AFailingSectorShowsTheSaveLayersFailedScreen)
{
    orvane_test::SetText(gText_SaveFailedCheckingBackup, orvane_test::Text("CHECKING"));
    orvane_test::SetText(gText_SaveCompletePressA, orvane_test::Text("DONE"));
    orvane_test::SetText(gText_BackupMemoryDamaged, orvane_test::Text("DAMAGED"));
    SetNotInSaveFailedScreen();
    SaveOldParty();
    StartCable(0);
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_SaveAndEndTrade && gMain.state == 51; }, 6000));
    u16 (*const program)(u16, const void *) = ProgramFlashSector;
    ProgramFlashSector = ProgramNoFlashSector;
    ASSERT_TRUE(RunUntil([] { return gMain.state != 51 && gMain.state != 52; }, 400));
    ProgramFlashSector = program;
    EXPECT_EQ(gMain.state, 4u) << "the failed sector ends the sector writes";
    int overlayFrames = 0;
    for (; overlayFrames < 600 && RunSaveFailedScreen(); overlayFrames++)
    {
        gMain.newKeys = overlayFrames % 2 ? A_BUTTON : 0;
        ProcessDma3Requests();
    }
    gMain.newKeys = 0;
    EXPECT_GT(overlayFrames, 0) << "the failed screen took the frame";
    EXPECT_LT(overlayFrames, 600);
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK);
    EXPECT_EQ(gMain.callback2, CB2_SaveAndEndTrade) << "the scene has its callbacks back";
    ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 3000));
    EXPECT_EQ(partner_->barriers, 3);
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
}

// Outside the union room the finished trade is a link trade in the quest
// log and counts in the trade statistic; inside it, a union-room trade that
// does not count.
TEST_F(TradeSceneTest, TheSaveReportsTheTradeByWhereItRan)
{
    struct Case
    {
        const char *name;
        bool unionRoom;
        u16 event;
        u32 statAdded;
    };
    const Case cases[] = {
        {"outside", false, QL_EVENT_LINK_TRADED, 1},
        {"in the union room", true, QL_EVENT_LINK_TRADED_UNION, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        gSaveBlock1Ptr->location.mapGroup = c.unionRoom ? MAP_GROUP_UNION_ROOM : 3;
        gSaveBlock1Ptr->location.mapNum = c.unionRoom ? MAP_NUM_UNION_ROOM : 1;
        const u32 tradesBefore = GetGameStat(CARD_GAME_STAT_TRADES);
        orvane_test::ClearQuestLog();
        Start(0);
        ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_DONE) == 1; }, 5000));
        peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_DONE, 0));
        ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 3000));
        // The link's event waits for the script's special after the link.
        EXPECT_EQ(orvane_test::QuestLogEvents().size(), 0u);
        QuestLog_StartRecordingInputsAfterDeferredEvent();
        std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
        orvane_test::ClearQuestLog();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].eventId, c.event);
        EXPECT_EQ(events[0].Word(0), critter_world::kPlain);
        EXPECT_EQ(events[0].Word(1), critter_world::kTarget);
        EXPECT_EQ(GetGameStat(CARD_GAME_STAT_TRADES), tradesBefore + c.statAdded);
    }
}

// --- A hostile partner ---

// A partner that sends a word the scene does not know in place of its done
// word, one whose creature names mail row 9, one that leaves while the
// reopened link exchanges players: nothing reaches the save that should not.
// (A partner leaving during the animation is shown above.)
TEST_F(TradeSceneTest, AHostilePartnerLeavesTheSaveAsItWas)
{
    enum class Row
    {
        UnknownWord,
        MailRow9,
        EndDuringExchange,
    };
    struct Case
    {
        const char *name;
        Row row;
    };
    const Case cases[] = {
        {"an unknown status word", Row::UnknownWord},
        {"a mail index of 9", Row::MailRow9},
        {"a session end during the player exchange", Row::EndDuringExchange},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        memset(gSaveBlock1Ptr->mail, 0, sizeof(gSaveBlock1Ptr->mail));
        Mail oldMail[MAIL_COUNT];
        memcpy(oldMail, gSaveBlock1Ptr->mail, sizeof(oldMail));
        SaveOldParty();
        switch (c.row)
        {
        case Row::UnknownWord:
            Start(0);
            ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_DONE) == 1; }, 5000));
            peer_->QueueBlock(TradeStatusBlock(0x5A5A, 0));
            for (int i = 0; i < 120; i++)
                Frame();
            EXPECT_EQ(gMain.callback2, CB2_WaitTradeComplete);
            EXPECT_EQ(sTradeAnim->partnerFinishStatus, 0);
            EXPECT_EQ(Sent(TRADE_STATUS_BOTH_DONE), 0u);
            peer_->EndSession();
            RunUntil([this] { return sawLinkError_; }, 400);
            EXPECT_TRUE(sawLinkError_);
            EXPECT_TRUE(FlashUnchanged());
            break;
        case Row::MailRow9:
            // The received record keeps its 9; no mail of the save is taken.
            Start(0);
            ASSERT_TRUE(RunUntil([this] { return Sent(TRADE_STATUS_DONE) == 1; }, 5000));
            peer_->QueueBlock(TradeStatusBlock(TRADE_STATUS_DONE, 0));
            ASSERT_TRUE(RunUntil([] { return sReturned > 0; }, 3000));
            memset(gPlayerParty, 0, sizeof(gPlayerParty));
            memset(gSaveBlock1Ptr->mail, 0xEE, sizeof(gSaveBlock1Ptr->mail));
            ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
            EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPartnerPersonality);
            EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_MAIL), 9u);
            EXPECT_EQ(memcmp(gSaveBlock1Ptr->mail, oldMail, sizeof(oldMail)), 0) << "the save's mail is as it was";
            break;
        case Row::EndDuringExchange:
            StartCable(0, false);
            peer_->exchangeAnswer = {};
            ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_LinkTrade && gMain.state == 4; }, 300));
            for (int i = 0; i < 5; i++)
                Frame();
            peer_->EndSession();
            RunUntil([this] { return sawLinkError_; }, 400);
            EXPECT_TRUE(sawLinkError_);
            EXPECT_TRUE(FlashUnchanged());
            EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), kPlayerPersonality);
            break;
        }
        EXPECT_EQ(sReturned, c.row == Row::MailRow9 ? 1 : 0);
    }
}

// --- A session end after any bundle ---

// What one cable trade cut after the relay's bundle `cutAfter` left: the
// bundles the relay built, the partner's decision, and the game's save read
// back through the save reader.
struct CutOutcome
{
    size_t cutAt = 0;           // bundles the relay built (the partner and the game got them all)
    size_t partnerSigned = 0;   // the bundle on which the partner signed its save; 0: it did not
    int partnerBarriers = 0;
    bool flashUnchanged = false;
    u8 status = 0;
    u32 personality = 0;        // of the first creature of the party read back
    bool linkError = false;
    bool returned = false;
};

class TradeSceneCutTest : public TradeSceneTest
{
protected:
    // 0: no cut (the reference run).
    CutOutcome RunCut(u8 gameId, size_t cutAfter)
    {
        TearDown();
        SetUp();
        CutOutcome out;
        SaveOldParty();
        StartCable(gameId);
        sceneStart_ = peer_->Bundles().size();
        RunUntil([&] { return sReturned > 0 || (cutAfter != 0 && peer_->Bundles().size() >= cutAfter); }, 6000);
        out.cutAt = peer_->Bundles().size();
        partner_->Step();
        out.partnerSigned = partner_->signedAt;
        out.partnerBarriers = partner_->barriers;
        if (cutAfter != 0)
        {
            peer_->EndSession();
            // The game plays out the bundles that arrived, then meets the
            // error, or it had closed the link already.
            RunUntil([this] { return sReturned > 0 || sawLinkError_; }, 400);
        }
        out.linkError = sawLinkError_;
        out.returned = sReturned > 0;
        out.flashUnchanged = FlashUnchanged();
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        out.status = LoadGameSave(SAVE_NORMAL);
        out.personality = critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY);
        return out;
    }
    size_t sceneStart_ = 0;
};

struct CutRange
{
    int gameId;
    int shard, shards;   // every k of the scene whose index modulo `shards` is `shard`
};

void PrintTo(const CutRange &range, std::ostream *os)
{
    *os << "player " << range.gameId << ", bundles " << range.shard << " mod " << range.shards;
}

class TradeSceneCutRangeTest : public TradeSceneCutTest, public testing::WithParamInterface<CutRange>
{
};

// The relay ends the session for both players after bundle k, for every k
// from the reopened link to the closed one. The save read back holds the
// old party while the bundle that completes the barrier before the
// signature was not delivered, the traded party once it was, and never a
// party without both creatures; the partner, given the same bundles,
// decides alike. Until the first barrier of the save completes nothing of
// the save changes.
TEST_P(TradeSceneCutRangeTest, ASessionEndAfterAnyBundleLeavesOneWholeSaveThatBothSidesAgreeOn)
{
    const CutRange range = GetParam();
    CutOutcome reference = RunCut((u8)range.gameId, 0);
    ASSERT_TRUE(reference.returned);
    ASSERT_NE(reference.partnerSigned, 0u);
    ASSERT_EQ(reference.personality, kPartnerPersonality);
    const size_t signedAt = reference.partnerSigned, first = sceneStart_ + 1;
    for (size_t k = first + (size_t)range.shard; k <= reference.cutAt; k += (size_t)range.shards)
    {
        SCOPED_TRACE(testing::Message() << "cut after bundle " << k << " (signature on " << signedAt << ")");
        CutOutcome cut = RunCut((u8)range.gameId, k);
        ASSERT_EQ(cut.cutAt, k);
        const bool traded = k >= signedAt;
        EXPECT_EQ(cut.partnerSigned != 0, traded) << "the partner decides from the same bundles";
        EXPECT_EQ(cut.partnerSigned != 0, cut.personality == kPartnerPersonality) << "both sides agree";
        EXPECT_TRUE(cut.status == SAVE_STATUS_OK || cut.status == SAVE_STATUS_ERROR) << (int)cut.status;
        EXPECT_EQ(cut.personality, traded ? kPartnerPersonality : kPlayerPersonality);
        if (cut.partnerBarriers == 0)
        {
            EXPECT_TRUE(cut.flashUnchanged);
        }
        EXPECT_TRUE(cut.linkError || cut.returned);
        if (HasFailure())
            break;
    }
}

// Each game side's bundles split over forty runs, so that every k is cut
// and each test process stays short.
std::vector<CutRange> AllCutRanges()
{
    constexpr int kShards = 40;
    std::vector<CutRange> out;
    for (u8 gameId : {0, 1})
        for (int shard = 0; shard < kShards; shard++)
            out.push_back(CutRange{gameId, shard, kShards});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryBundle, TradeSceneCutRangeTest, testing::ValuesIn(AllCutRanges()),
                         [](const testing::TestParamInfo<CutRange> &info) {
                             return "Player" + std::to_string(info.param.gameId) + "Shard" +
                                    std::to_string(info.param.shard);
                         });

}   // namespace
