// The card reader screen through the scene harness, installed by the test
// (nothing in the game installs it): B while waiting for the reader ends the
// screen with the halted message; an upload that is cancelled or times out
// starts over at the first message with the game's own serial handlers back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <functional>
#include <vector>

#include "card_reader.h"
#include "emulated_memory.h"
#include "frontend/title_screen.h"
#include "frontend_support.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "multiplayer/cardscan_screen.h"
#include "multiplayer/cardscan_transfer.h"
#include "multiplayer/mystery_gift_menu.h"
#include "mystery_gift_world.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/save.h"
#include "temp_dir.h"
#include "pc_flash.h"
#include "save_support.h"
#include "system/sound.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

constexpr u8 kNone = 0xFF;

struct Press
{
    u8 state;
    u16 keys;
    int settle = 4;
};

struct Probe
{
    int frame = 0;
    std::vector<u8> states;
    std::vector<Press> presses;
    size_t next = 0;
    int inState = 0;
    MainCallback exit = nullptr;
    std::function<void(u8 state)> onFrame;
    std::vector<IntrFunc> serialHandlers;   // the serial slot, per frame
};
Probe sProbe;

u8 TaskState()
{
    for (u8 id = 0; id < NUM_TASKS; id++)
        if (gTasks[id].isActive && gTasks[id].func == Task_Cardscan)
            return GetCardscanTaskData(id)->state;
    return kNone;
}

void IdleScreen()
{
}

void CB1_Probe()
{
    Probe &p = sProbe;
    if (p.frame == 0)
    {
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
    }
    u8 state = TaskState();
    p.inState = (!p.states.empty() && p.states.back() == state) ? p.inState + 1 : 0;
    p.states.push_back(state);
    p.serialHandlers.push_back(gIntrTable[1]);
    if (p.next < p.presses.size() && state == p.presses[p.next].state && p.inState >= p.presses[p.next].settle &&
        !gPaletteFade.active)
    {
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = p.presses[p.next].keys;
        p.next++;
        p.inState = 0;
    }
    if (p.onFrame)
        p.onFrame(state);
    if (gMain.callback2 == CB2_InitTitleScreen)
    {
        if (p.exit == nullptr)
            p.exit = gMain.callback2;
        SetMainCallback2(IdleScreen);
    }
    p.frame++;
}

void RunCardscan(std::vector<Press> presses, std::function<void(u8)> onFrame, int frames,
                 orvane_test::LinkPeer *peer = nullptr)
{
    sProbe = Probe{};
    sProbe.presses = std::move(presses);
    sProbe.onFrame = std::move(onFrame);
    orvane_test::InstallMysteryGiftScreenData();
    // The screen opens with no link; a linked case's reader links up in it.
    gReceivedRemoteLinkPlayers = FALSE;
    gWirelessCommType = 0;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Probe;
    scene.callback2 = orvane_test::StartWithSound(CB2_InitCardscan);
    scene.frames = frames;
    scene.keepPixels = false;
    if (peer != nullptr)
        scene.afterPump = [peer] { peer->AfterFrame(); };
    orvane_test::RunScene(scene);
}

// The states the task went through, each once per stay.
std::vector<u8> Road()
{
    std::vector<u8> road;
    for (u8 s : sProbe.states)
        if (s != kNone && (road.empty() || road.back() != s))
            road.push_back(s);
    return road;
}

TEST(CardscanScreen, BWhileWaitingForTheReaderEndsWithTheHaltedMessage)
{
    RunCardscan({{CS_STATE_START, A_BUTTON}, {CS_STATE_MSG_SELECT_CONNECT, A_BUTTON},
                 {CS_STATE_MSG_SELECT_CONNECT_WAIT, B_BUTTON}, {CS_STATE_CANCELED_CARD_READ, A_BUTTON}},
                nullptr, 200);
    EXPECT_EQ(Road(), (std::vector<u8>{CS_STATE_START, CS_STATE_INIT_LINK, CS_STATE_INIT_LINK_WAIT,
                                       CS_STATE_INIT_LINK_CHECK, CS_STATE_MSG_SELECT_CONNECT,
                                       CS_STATE_MSG_SELECT_CONNECT_WAIT, CS_STATE_CANCELED_CARD_READ,
                                       CS_STATE_END}));
    EXPECT_EQ(sProbe.exit, CB2_InitTitleScreen);
}

TEST(CardscanScreen, AnUploadThatEndsWithoutSuccessStartsOver)
{
    struct Case
    {
        const char *what;
        bool cancel;   // else the reader shakes hands, leaves the game to follow and sends nothing
        u8 after;      // the state the end of the upload leads to
    };
    // A cancelled upload starts again at the first message; one that timed out
    // shows the link error first.
    const Case cases[] = {{"cancelled", true, CS_STATE_START}, {"timed out", false, CS_STATE_LINK_ERROR}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        bool sawLoadedHandler = false;
        RunCardscan({{CS_STATE_START, A_BUTTON}, {CS_STATE_MSG_SELECT_CONNECT, A_BUTTON}},
                    [&](u8 state) {
                        if (state == CS_STATE_TRY_LINK)
                            orvane_test::card_reader::WriteIdleAnswer();
                        if (state == CS_STATE_TRANSFER)
                        {
                            sawLoadedHandler |= gIntrTable[1] == CardscanHelper_SerialCallback;
                            if (c.cancel)
                                gShouldAdvanceLinkState = 2;
                            else if (sSendRecvMgr.state == CARDSCAN_XFR_STATE_HANDSHAKE)
                                orvane_test::card_reader::Handshake();   // then the reader says nothing
                        }
                    },
                    400);
        std::vector<u8> road = Road();
        auto at = std::find(road.begin(), road.end(), CS_STATE_TRANSFER_END);
        ASSERT_NE(at, road.end());
        ASSERT_NE(at + 1, road.end());
        EXPECT_EQ(at[-1], CS_STATE_TRANSFER);
        EXPECT_EQ(at[-2], CS_STATE_CONNECTING);
        EXPECT_EQ(at[1], c.after);
        EXPECT_TRUE(sawLoadedHandler);
        EXPECT_NE(sProbe.serialHandlers.back(), CardscanHelper_SerialCallback);
        EXPECT_EQ(sProbe.exit, nullptr);
    }
}

// The card reader on the link from the start: the upload is skipped; the
// reader's set arrives as one block from player 1.
struct LinkedCase
{
    const char *name;
    std::vector<u8> block;   // what the reader sends
    bool failWrites;
    bool saved;
    u8 error;   // the message state after the set, for a refused one
};

class CardscanLinked : public ::testing::TestWithParam<int>
{
};

std::vector<u8> SetBytes(const CardscanTrainerTowerSet &set)
{
    const u8 *p = reinterpret_cast<const u8 *>(&set);
    return std::vector<u8>(p, p + sizeof(set));
}

std::vector<LinkedCase> LinkedCases()
{
    CardscanTrainerTowerSet good = orvane_test::CardSet(3, 9);
    CardscanTrainerTowerSet bad = good;
    bad.checksum++;
    std::vector<u8> shortBlock = SetBytes(good);
    shortBlock.resize(2000);
    return {
        {"ValidSet", SetBytes(good), false, true, 0},
        {"InvalidSet", SetBytes(bad), false, false, CS_STATE_LINK_ERROR},
        {"ShortBlock", shortBlock, false, false, CS_STATE_LINK_ERROR},
        {"FailingSave", SetBytes(good), true, false, CS_STATE_SAVE_FAILED},
    };
}

TEST_P(CardscanLinked, TheReceivedSetIsCheckedAndSaved)
{
    LinkedCase c = LinkedCases()[(size_t)GetParam()];
    orvane_test::ResetEmulatedMemory(orvane_test::kFlashBlock);   // no set saved before
    orvane_test::TempDir dir;
    dir.Enter();
    orvane_test::InstallLinkAssets();
    orvane_test::LinkPeer peer;
    peer.exchangeAnswer = orvane_test::PeerExchangeBlock(orvane_test::PeerRecord("READER", 1, LINK_TYPE_CARDSCAN));
    peer.answerBarriers = true;
    ASSERT_TRUE(peer.StartSession(0, true, 2));
    bool queued = false;
    bool fanfare = false;
    std::unique_ptr<orvane_test::FailingFlashWrites> failing;
    if (c.failWrites)
        failing = std::make_unique<orvane_test::FailingFlashWrites>();
    testing::internal::CaptureStderr();
    RunCardscan({{CS_STATE_START, A_BUTTON}, {c.error, A_BUTTON}},
                [&](u8 state) {
                    if (state == CS_STATE_WAIT_RECV_CARD && !queued)
                    {
                        peer.QueueBlock(c.block);
                        queued = true;
                    }
                    fanfare |= state == CS_STATE_SUCCESS_END && !IsFanfareTaskInactive();
                    if (state == CS_STATE_SUCCESS_END && fanfare && IsFanfareTaskInactive())
                        gMain.newKeys = A_BUTTON;   // once the fanfare has played
                },
                1500, &peer);
    std::string err = testing::internal::GetCapturedStderr();
    failing.reset();
    std::vector<u8> road = Road();
    auto has = [&](u8 s) { return std::find(road.begin(), road.end(), s) != road.end(); };
    EXPECT_FALSE(has(CS_STATE_MSG_SELECT_CONNECT));
    EXPECT_FALSE(has(CS_STATE_TRANSFER));
    ASSERT_TRUE(has(CS_STATE_VALIDATE_CARD));
    CardscanTrainerTowerSet out;
    bool loaded = CCardscanTool_LoadTrainerTower(&out);
    EXPECT_EQ(loaded, c.saved);
    if (c.saved)
    {
        EXPECT_TRUE(has(CS_STATE_SUCCESS_MSG));
        EXPECT_TRUE(fanfare);
        EXPECT_EQ(sProbe.exit, CB2_InitTitleScreen);
    }
    else
    {
        EXPECT_TRUE(has(c.error));
        EXPECT_FALSE(has(CS_STATE_SUCCESS_MSG));
        auto at = std::find(road.begin(), road.end(), c.error);
        ASSERT_NE(at + 1, road.end());
        EXPECT_EQ(at[1], CS_STATE_START);
    }
    if (c.error == CS_STATE_LINK_ERROR)
    {
        size_t lines = 0;
        for (size_t at = err.find("card reader:"); at != std::string::npos; at = err.find("card reader:", at + 1))
            lines++;
        EXPECT_EQ(lines, 1u) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CardscanLinked, ::testing::Range(0, 4),
                         [](const auto &info) { return std::string(LinkedCases()[(size_t)info.param].name); });

}   // namespace
