// The cable club's seat specials: the battle spot and the trade seat go on,
// once every player sits, to the wired or the wireless start of their
// activity; the seat without an activity gives the script back; leaving the
// room sends the exit key; a card id from the script past the cards shows
// no card.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame_support.h"
#include "frontend/trainer_card.h"
#include "game_text.h"
#include "gfx/field_message_box.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "overworld/cable_club.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"

namespace {

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};

class CableClubSeatsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(sTextSpeedFrameDelays, 0, sizeof(sTextSpeedFrameDelays));
        InitFieldMessageBox();
        orvane_test::InstallLinkAssets();
        orvane_test::SetText(CableClub_Text_PleaseWaitBCancel, orvane_test::Text("WAIT"));
        gWirelessCommType = 0;
        gMain = Main{};
        ResetLinkPlayers();
        gLinkType = 0;
        ScriptContext_Init();
        ScriptContext_Stop();
        gFieldLinkPlayerCount = 2;
        gLocalLinkPlayerId = 0;
        gSpecialVar_0x8005 = 0;
        sPlayerLinkStates[0] = PLAYER_LINK_STATE_READY;
        sPlayerLinkStates[1] = PLAYER_LINK_STATE_READY;
    }
    void TearDown() override
    {
        gWirelessCommType = 0;
        gLinkType = 0;
        SetKeyInterceptCallback(nullptr);
        DeactivateAllTextPrinters();
        ResetTasks();
        FreeAllWindowBuffers();
        ResetBgs();
        memset(gHeap, 0, sizeof(gHeap));   // no letters of these windows for later cases
    }

    // Runs the seat until every player sits; the task's function then (the
    // activity it went on to), null when the seat task ended.
    static TaskFunc SeatUntilSeated()
    {
        for (int i = 0; i < 60; i++)
        {
            RunTextPrinters();
            RunTasks();
            u8 taskId = FindTaskIdByFunc(Task_EnterCableClubSeat);
            if (taskId != TASK_NONE)
                continue;
            for (const Task &t : gTasks)
                if (t.isActive && (t.func == Task_StartWiredCableClubBattle ||
                                   t.func == Task_StartWirelessCableClubBattle || t.func == Task_StartWiredTrade ||
                                   t.func == Task_StartWirelessTrade))
                    return t.func;
            return nullptr;
        }
        return Task_EnterCableClubSeat;
    }
};

TEST_F(CableClubSeatsTest, EachSeatGoesOnToItsActivityByTheLinksKind)
{
    struct Case
    {
        const char *name;
        u16 (*special)(void);
        u8 wireless;
        TaskFunc activity;
    } const cases[] = {
        {"battle spot, cable", EnterDuelhallPlayerSpot, 0, Task_StartWiredCableClubBattle},
        {"battle spot, wireless", EnterDuelhallPlayerSpot, 1, Task_StartWirelessCableClubBattle},
        {"trade seat, cable", EnterTradeSeat, 0, Task_StartWiredTrade},
        {"trade seat, wireless", EnterTradeSeat, 1, Task_StartWirelessTrade},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTasks();
        gWirelessCommType = c.wireless;
        gLinkType = 0;
        c.special();
        EXPECT_EQ(SeatUntilSeated(), c.activity);
        EXPECT_EQ(sPlayerKeyInterceptCallback, KeyInterCB_SendNothing_2);
        if (c.special == EnterDuelhallPlayerSpot)
        {
            EXPECT_EQ(gLinkType, LINKTYPE_BATTLE_IN_ROOM);
        }
        else
        {
            EXPECT_EQ(gLinkType, 0);
        }
        ResetTasks();
    }
}

// The seat with no activity of its own gives the script back once all sit.
TEST_F(CableClubSeatsTest, TheSeatWithoutAnActivityResumesTheScript)
{
    CreateTask_EnterCableClubSeatNoFollowup();
    EXPECT_FALSE(ScriptContext_IsEnabled());
    EXPECT_EQ(SeatUntilSeated(), nullptr);
    RunTasks();
    EXPECT_TRUE(ScriptContext_IsEnabled());
    EXPECT_EQ(FindTaskIdByFunc(Task_EnterCableClubSeat), TASK_NONE);
}

TEST_F(CableClubSeatsTest, LeavingTheRoomSendsTheExitKey)
{
    ExitLinkRoom();
    EXPECT_EQ(sPlayerKeyInterceptCallback, KeyInterCB_SendExitRoomKey);
}

// A card id from the script's variable past the players' cards goes
// straight back to the field and its script.
TEST_F(CableClubSeatsTest, ACardIdPastTheCardsShowsNoCard)
{
    for (u16 id : {(u16)TRAINER_CARD_COUNT, (u16)0xFFFF})
    {
        SCOPED_TRACE(id);
        gMain.callback2 = nullptr;
        gSpecialVar_0x8006 = id;
        Script_ShowLinkTrainerCard();
        EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    }
}

}   // namespace
