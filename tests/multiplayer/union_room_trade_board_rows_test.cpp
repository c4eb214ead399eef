// The union room's trading board draws each offer's row: the trainer's name
// and the level of the creature offered.
#include <gtest/gtest.h>

#include <cstring>

#include "constants/field.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "game_text.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_trade_board.h"
#include "printed_texts.h"
#include "script/event_data.h"
#include "system/main.h"
#include "union_room_world.h"

namespace {

using namespace union_room_world;

constexpr Coords16 kStand = {12, 10};

// Runs one frame with the given keys held as newly pressed. They are set before the tasks run and
// cleared afterwards, so a press lasts exactly one frame and cannot leak into the next call.
void Frame(u16 newKeys = 0)
{
    gMain.newKeys = newKeys;
    RunTasks();
    AnimateSprites();
    gMain.newKeys = 0;
}

class TradeBoardRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        EnterUnionRoom(kStand, DIR_NORTH);
        ResetTasks();
        InitStandardTextBoxWindows();
        SetDefaultFontsPointer();
        gSaveBlock2Ptr->optionsTextSpeed = 2;
        gSpecialVar_Result = 0;
        gReceivedRemoteLinkPlayers = 0;
        // The start loop in the test reads sURoom->state as soon as the pointer is non-null, so a
        // pointer left by an earlier test would be followed.
        sURoom = nullptr;
        ResetUnionRoomTrade(&sUnionRoomTrade);
        gSpeciesInfo[25].types[0] = 3;
        gSpeciesInfo[25].types[1] = 3;
    }
    void TearDown() override
    {
        ResetUnionRoomTrade(&sUnionRoomTrade);
        sURoom = nullptr;
    }
    // Packs an offer as the link data carries it: species in the low ten bits, wanted type above
    // them, level shifted past the lowest bit. Species 25 with type 3 gives 25 + 3072 = 3097, and
    // level 37 gives 74.
    static WlxPlayer Offer(u16 species, u8 type, u8 level, u16 trainerId, const char *name)
    {
        WlxPlayer p{};
        p.wlx = Player(IN_UNION_ROOM, trainerId, 0, name);
        p.wlx.data.trade = (u16)((species & 0x3FF) | (type << 10));
        p.wlx.data.genderLevel = (u8)(level << 1);
        WlxPlayerSetScheduledAnim(&p, WLX_PLAYER_PRESENT);
        return p;
    }
};

TEST_F(TradeBoardRows, AnOffersRowShowsItsTrainerAndLevel)
{
    RunUnionRoom();
    // The cap of 30 frames ends the wait if the room does not reach its main state; the asserts
    // below then report it.
    for (int i = 0; i < 30 && (sURoom == nullptr || sURoom->state != UR_STATE_MAIN); i++)
        Frame();
    ASSERT_NE(sURoom, nullptr);
    ASSERT_EQ(sURoom->state, UR_STATE_MAIN);
    WlxPlayer *players = sURoom->playerList->players;
    ClearWlxPlayerList(players, UR_ROOM_PLAYERS);
    players[2] = Offer(25, 3, 37, 7, "ANA");
    orvane_test::PrintLog log;
    // Setting the state directly skips the dialogue that leads to the board.
    sURoom->state = UR_STATE_TRADING_BOARD_HANDLE_INPUT;
    Frame();   // the board opens with its rows
    bool name = false, level = false;
    // Each text is compared whole, so "37" has to be a print of its own; the order of the prints
    // does not matter.
    for (const orvane_test::PrintedText &p : log.Prints())
    {
        name = name || p.text == orvane_test::Text("ANA");
        level = level || p.text == orvane_test::Text("37");
    }
    EXPECT_TRUE(name) << "the trainer's name";
    EXPECT_TRUE(level) << "the offered creature's level";
    Frame(B_BUTTON);
}

}   // namespace
