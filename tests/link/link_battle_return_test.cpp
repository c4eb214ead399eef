// The way back from a link battle: the screen after the battle saves, then
// hands over to the field of the cable club or, in the union room, to the
// step that closes the link with the partner before the field comes back.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "constants/battle.h"
#include "frame_support.h"
#include "frontend/save_dialog.h"
#include "gfx/task.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "multiplayer/union_room.h"
#include "overworld/overworld.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "temp_dir.h"

namespace {

using orvane_test::LinkCmd;
using orvane_test::LinkPeer;

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};

bool Sent(const std::vector<LinkCmd> &frames, u16 code)
{
    for (const LinkCmd &f : frames)
        if (f[0] == code)
            return true;
    return false;
}

class LinkBattleReturnTest : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        PcNetShutdown();
        gPcSettings = kPcSettingsDefaults;
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        orvane_test::InstallLinkAssets();
        gWirelessCommType = 0;
        gMain = Main{};
        ResetLinkPlayers();
        gLinkType = 0;
        gBattleTypeFlags = 0;
        ScriptContext_Init();
        ScriptContext_Stop();
    }
    void TearDown() override
    {
        CloseLink();
        ClearLinkCallback();
        gSuppressLinkErrorMessage = FALSE;
        gLinkErrorOccurred = FALSE;
        gWirelessCommType = 0;
        gBattleTypeFlags = 0;
        gMain = Main{};
        ResetTasks();
        FreeAllWindowBuffers();
        ResetBgs();
        PcNetShutdown();
        // The window buffers freed keep their letters in the heap; a later
        // case reading a new window's buffer before printing would see them.
        memset(gHeap, 0, sizeof(gHeap));
    }

    // A frame of the game with the partner answering the close barrier.
    void Frame(LinkPeer &peer)
    {
        peer.Frame([] {
            if (gMain.callback2 != nullptr)
                gMain.callback2();
        });
        if (!closeAnswered_ && Sent(peer.GameFrames(), LINKCMD_READY_CLOSE_LINK))
        {
            peer.Queue({LINKCMD_READY_CLOSE_LINK});
            closeAnswered_ = true;
        }
    }

    orvane_test::TempDir work_;
    bool closeAnswered_ = false;
};

// The battle's end clears the in-battle mark and goes to the save screen,
// which then returns to the union room's closing step or to the cable
// club's field by where the player stands.
TEST_F(LinkBattleReturnTest, TheSaveScreenLeadsOnByTheRoom)
{
    struct Case
    {
        const char *name;
        u8 group, num;
        MainCallback after;
    } const cases[] = {
        {"cable club", 1, 4, CB2_ReturnToFieldFromMultiplayer},
        {"other map of the union room's group", MAP_GROUP_UNION_ROOM, MAP_NUM_UNION_ROOM + 1,
         CB2_ReturnToFieldFromMultiplayer},
        {"union room", MAP_GROUP_UNION_ROOM, MAP_NUM_UNION_ROOM, CB2_ReturnFromUnionRoomBattle},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gSaveBlock1Ptr->location.mapGroup = (s8)c.group;
        gSaveBlock1Ptr->location.mapNum = (s8)c.num;
        gSpecialVar_0x8004 = USING_MULTI_BATTLE;   // no records: a multi battle has two opponents
        gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_LINK_IN_BATTLE | BATTLE_TYPE_TRAINER;
        CB2_ReturnFromCableClubBattle();
        EXPECT_EQ(gBattleTypeFlags & BATTLE_TYPE_LINK_IN_BATTLE, 0u);
        EXPECT_EQ(gMain.callback2, CB2_SetUpSaveAfterLinkBattle);
        EXPECT_EQ(gMain.savedCallback, c.after);
    }
}

// In the union room, after the save: the link is closed with the partner
// first, and only once it is closed does the field come back.
TEST_F(LinkBattleReturnTest, TheUnionRoomReturnClosesTheLinkBeforeTheField)
{
    LinkPeer peer;
    gLinkType = LINKTYPE_SINGLE_BATTLE;
    ASSERT_TRUE(peer.Connect());
    ASSERT_TRUE(peer.FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    gMain.state = 0;
    SetMainCallback2(CB2_ReturnFromUnionRoomBattle);
    gMain.state = 0;
    Frame(peer);
    EXPECT_EQ(gMain.callback2, CB2_ReturnFromUnionRoomBattle);
    EXPECT_EQ(gMain.state, 1);
    int frames = 0;
    while (gMain.callback2 == CB2_ReturnFromUnionRoomBattle && frames < 120)
    {
        Frame(peer);
        frames++;
    }
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    EXPECT_TRUE(closeAnswered_) << "the field came back before the partner agreed to close";
    EXPECT_FALSE(gReceivedRemoteLinkPlayers);
}

}   // namespace
