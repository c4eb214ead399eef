// The union room's trading board: the registration record and the party
// checks, the board's offers and rows, the type menu, and the room's states
// around the party menu, with hostile offers on the air.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "constants/field.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "game_text.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_trade_board.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "printed_texts.h"
#include "union_room_world.h"
#include "wlx_air.h"

namespace {

using namespace union_room_world;

constexpr Coords16 kStand = {12, 10};

// One frame of tasks and sprites. The keys are cleared at the end, so a test that wants a second
// press has to pass it again.
void Frame(u16 newKeys = 0)
{
    gMain.newKeys = newKeys;
    RunTasks();
    AnimateSprites();
    gMain.newKeys = 0;
}

// Fixture for the board's helper functions and for the room's state machine. Tests of the helpers
// call them directly. Tests of the room call StartRoom, write sURoom->state to jump to the state
// of interest, then step with Frame and read the resulting state and the text placed in the string
// variables.
class TradeBoard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        EnterUnionRoom(kStand, DIR_NORTH);
        ResetTasks();
        InitStandardTextBoxWindows();
        gSaveBlock2Ptr->optionsTextSpeed = 2;
        gSpecialVar_Result = 0;
        gReceivedRemoteLinkPlayers = 0;
        // StartRoom waits for this pointer to be set by the new room, so it must not still hold
        // the last test's value.
        sURoom = nullptr;
        ResetUnionRoomTrade(&sUnionRoomTrade);
        // Species 1 is of types 3 and 12, species 2 of type 5.
        gSpeciesInfo[1].types[0] = 3;
        gSpeciesInfo[1].types[1] = 12;
        gSpeciesInfo[2].types[0] = 5;
        gSpeciesInfo[2].types[1] = 5;
    }
    void TearDown() override
    {
        ResetUnionRoomTrade(&sUnionRoomTrade);
        sURoom = nullptr;
        orvane_test::WlxAirEndLink();
    }
    // The party: creatures of the given species (0 an egg of species 2).
    static void Party(std::initializer_list<u16> species)
    {
        // Emptying the party first leaves no creature from an earlier call in the slots beyond the
        // new list; several tests call Party twice.
        ZeroPlayerPartyCritters();
        int i = 0;
        for (u16 s : species)
        {
            // Slot i gets level 10 + i and the distinct value 0x1000 + i, so two slots never look
            // alike. The creature in slot 1 is therefore level 11, the figure the registration and
            // offer tests expect.
            CreateCritter(&gPlayerParty[i], s == 0 ? 2 : s, (u8)(10 + i), 0, TRUE, (u32)(0x1000 + i), 0, 0);
            u8 level = (u8)(10 + i);
            SetCritterData(&gPlayerParty[i], CRITTER_FIELD_LEVEL, &level);
            if (s == 0)
            {
                // An egg keeps species 2 underneath and differs by this flag alone, so code that
                // reads just the species would take it for an ordinary creature of type 5.
                u8 egg = 1;
                SetCritterData(&gPlayerParty[i], CRITTER_FIELD_IS_EGG, &egg);
            }
            i++;
        }
        CalculatePlayerPartyCount();
    }
    // Starts the room and steps it until it rests in its main state, at most 30 frames. The fatal
    // asserts require this helper to return void.
    void StartRoom()
    {
        RunUnionRoom();
        for (int i = 0; i < 30 && (sURoom == nullptr || sURoom->state != UR_STATE_MAIN); i++)
            Frame();
        ASSERT_NE(sURoom, nullptr);
        ASSERT_EQ(sURoom->state, UR_STATE_MAIN);
    }
    // Builds a player entry that is present and carries an offer. The ten-bit mask lets species up
    // to 1023 through, and the type starts at bit 10, so out-of-range values such as species 900
    // or type 40 arrive intact for the validity tests.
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

// The answer is a code, not a truth value: 0 means the party can meet the request, 1 that it has
// no creature of the type, 2 that an egg was asked for and there is none.
TEST_F(TradeBoard, ThePartyChecksAnswerByTypeAndEgg)
{
    struct Case
    {
        const char *name;
        std::initializer_list<u16> party;
        u32 type;
        u32 species;
        u8 expected;
    };
    // Species 25 in the first four rows merely stands for a request that is not an egg. The first
    // row has its match in the second slot, so the search must go past slot 0. The fourth asks for
    // type 5 with a lone egg of species 2, whose type is 5, and must still be refused.
    const Case kCases[] = {
        {"first type", {2, 1}, 3, 25, 0},
        {"second type", {1}, 12, 25, 0},
        {"no creature of the type", {1, 2}, 7, 25, 1},
        {"an egg does not count for a type", {0}, 5, 25, 1},
        {"an egg asked, one in the party", {1, 0}, 0, SPECIES_EGG, 0},
        {"an egg asked, none", {1, 2}, 0, SPECIES_EGG, 2},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        Party(c.party);
        EXPECT_EQ(IsRequestedTradeInPlayerParty(c.type, c.species), c.expected);
    }
}

TEST_F(TradeBoard, RegisteringAndFindingTheCreatureInTheParty)
{
    // Slot 0 holds species 1 at level 10, slot 1 species 2 at level 11, and slot 2 an egg at level
    // 12.
    Party({1, 2, 0});
    UnionRoomTrade trade{};
    EXPECT_FALSE(RegisterTradeCritterAndGetIsEgg(1, &trade));
    EXPECT_EQ(trade.playerSpecies, 2);
    EXPECT_EQ(trade.playerLevel, 11);
    // Registering slot 2 replaces the player's side of the record, and the egg is reported as
    // SPECIES_EGG instead of its species 2.
    EXPECT_TRUE(RegisterTradeCritterAndGetIsEgg(2, &trade));
    EXPECT_EQ(trade.playerSpecies, SPECIES_EGG);
    // The offer goes to other fields of the same record, so the egg registration from slot 2 and
    // the offer from slot 1 exist side by side for the lookups below.
    RegisterTradeCritter(1, &trade);
    EXPECT_EQ(trade.species, 2);
    // The parent looks for its registration, the child for its offer.
    EXPECT_EQ(GetPartyPositionOfRegisteredCritter(&trade, 0), 2);
    EXPECT_EQ(GetPartyPositionOfRegisteredCritter(&trade, 1), 1);
    // One flipped bit makes the stored personality match no creature. The lookup then answers 0,
    // which is also the index of the first slot, so a caller cannot tell the two apart by the
    // result.
    trade.personality ^= 1;
    EXPECT_EQ(GetPartyPositionOfRegisteredCritter(&trade, 1), 0);
    Script_ResetUnionRoomTrade();
    // A nonzero type is written between the two resets so that the second one has something to
    // clear.
    sUnionRoomTrade.type = 4;
    Script_ResetUnionRoomTrade();
    EXPECT_EQ(sUnionRoomTrade.type, 0);
}

TEST_F(TradeBoard, TheTypeMenuNeverOffersTypeNine)
{
    std::set<u8> seen;
    for (u8 t : sTradeBoardTypeOrder)
    {
        EXPECT_NE(t, 9);
        EXPECT_LE(t, TRADE_BOARD_MAX_TYPE);
        // insert reports false in second when the value is already in the set, so a repeated type
        // fails here.
        EXPECT_TRUE(seen.insert(t).second);
    }
    EXPECT_EQ(seen.size(), 17u);
    // The menu order is not numeric: type 0 leads and type 10 follows it.
    EXPECT_EQ(sTradeBoardTypeOrder[0], 0);
    EXPECT_EQ(sTradeBoardTypeOrder[1], 10);
}

TEST_F(TradeBoard, OnlyShownOffersCountAndHostileOnesAreEmptyRows)
{
    WlxPlayer list[UR_ROOM_PLAYERS];
    // Clearing gives the entries after index 5 a defined, empty state before the search walks the
    // list.
    ClearWlxPlayerList(list, UR_ROOM_PLAYERS);
    list[0] = Offer(0, 0, 0, 1, "NIL");           // nothing registered
    list[1] = Offer(25, 3, 12, 2, "ANA");
    list[2] = Offer(900, 3, 12, 3, "BAD");        // outside the species table
    list[3] = Offer(30, 40, 12, 4, "BAD");        // no such type
    list[4] = Offer(SPECIES_EGG, 0, 5, 5, "EGG");
    list[5] = Offer(26, 4, 8, 6, "GON");
    WlxPlayerSetScheduledAnim(&list[5], WLX_PLAYER_LEAVING);
    // Rejected offers are reported on stderr, so the capture has to start before the searches that
    // meet entries 2 and 3.
    testing::internal::CaptureStderr();
    // The count runs over offers that can be shown, while the result is an index into the list.
    // Entry 0 has no species, 2 and 3 are invalid and 5 is leaving, so offer 0 is entry 1, offer 1
    // is entry 4, and offer 2 does not exist, giving -1.
    EXPECT_EQ(GetIndexOfNthTradeBoardOffer(list, 0), 1);
    EXPECT_EQ(GetIndexOfNthTradeBoardOffer(list, 1), 4);
    EXPECT_EQ(GetIndexOfNthTradeBoardOffer(list, 2), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("species 900"), std::string::npos);
    EXPECT_NE(err.find("type 40"), std::string::npos);
    EXPECT_FALSE(IsTradeBoardOfferValid(&list[2].wlx.data));
    EXPECT_FALSE(IsTradeBoardOfferValid(&list[3].wlx.data));
    // An egg is a valid offer with type 0, although its species value is a special one.
    EXPECT_TRUE(IsTradeBoardOfferValid(&list[4].wlx.data));
}

TEST_F(TradeBoard, AnEmptyRowBumpsAndAnOfferIsChosen)
{
    StartRoom();
    WlxPlayer *players = sURoom->playerList->players;
    ClearWlxPlayerList(players, UR_ROOM_PLAYERS);
    sURoom->state = UR_STATE_TRADING_BOARD_HANDLE_INPUT;
    Frame();   // the board opens on its first offer row
    // With the list cleared, the row under the cursor has no offer; A must neither close the board
    // nor start a message.
    Frame(A_BUTTON);
    EXPECT_EQ(sURoom->state, UR_STATE_TRADING_BOARD_HANDLE_INPUT);   // still open
    // An offer appears: A on that row asks the trainer.
    players[2] = Offer(25, 3, 12, 7, "ANA");
    // The offer wants type 3 and species 2 has type 5 alone, so the request is turned down. The
    // offer was added after the board opened, which shows that A looks at the current list.
    Party({2});
    Frame(A_BUTTON);
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_MSG);
    // After the refusal the room goes back to loading the board instead of leaving it.
    EXPECT_EQ(sURoom->stateAfterPrint, UR_STATE_TRADING_BOARD_LOAD);
    EXPECT_EQ(StringVar4(), "NoCritterOfType0");
    EXPECT_EQ(Ascii(gStringVar1), "ANA");
    // With a creature of the wanted type the trade is asked for.
    Party({1});
    // The message is not played out; the state is put back by hand, and the next keyless frame
    // opens the board again before A is pressed.
    sURoom->state = UR_STATE_TRADING_BOARD_HANDLE_INPUT;
    Frame();
    Frame(A_BUTTON);
    EXPECT_EQ(sURoom->stateAfterPrint, UR_STATE_TRADE_PROMPT);
    EXPECT_EQ(StringVar4(), "AskForTrade0");
    // The task keeps the trainer's index in the player list, 2 here, and not the row number, which
    // is that of the first offer.
    EXPECT_EQ(gTasks[FindTaskIdByFunc(Task_RunUnionRoom)].data[1], 2);
    // B closes the board.
    sURoom->state = UR_STATE_TRADING_BOARD_HANDLE_INPUT;
    Frame();
    Frame(B_BUTTON);
    EXPECT_EQ(sURoom->state, UR_STATE_MAIN);
}

TEST_F(TradeBoard, AnEggIsRegisteredWithoutAType)
{
    StartRoom();
    Party({1, 0});
    // These assignments reproduce what the room finds on returning from the party menu: a
    // registration in progress and slot 1, the egg, chosen.
    sUnionRoomTrade.state = URTRADE_STATE_REGISTERING;
    gPartyMenu.menuType = PM_TYPE_BOARD_REGISTER;
    gPartyMenu.slotId = 1;
    sURoom->state = UR_STATE_CHECK_SELECTING_CRITTER;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_REGISTER_COMPLETE);
    EXPECT_EQ(sUnionRoomTrade.state, URTRADE_STATE_NONE);
    // The choice and its completion take separate frames: the first clears the trade state, and
    // this one puts the registration into the host's game data and the message into the text
    // variable.
    Frame();
    EXPECT_EQ(WlxTradeSpecies(&gHostWlxGameData), SPECIES_EGG);
    EXPECT_EQ(WlxTradeType(&gHostWlxGameData), 0);
    EXPECT_EQ(StringVar4(), "RegistrationCompleted0");
    // A creature asks for the type first.
    sUnionRoomTrade.state = URTRADE_STATE_REGISTERING;
    // Slot 0 holds species 1, not an egg, so the room must go on to the type request instead of
    // completing.
    gPartyMenu.slotId = 0;
    sURoom->state = UR_STATE_CHECK_SELECTING_CRITTER;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_REGISTER_REQUEST_TYPE);
    // Leaving the party menu without a choice cancels the registration.
    sUnionRoomTrade.state = URTRADE_STATE_REGISTERING;
    // Party slots run from 0 to 5, so 6 stands for no choice.
    gPartyMenu.slotId = 6;
    sURoom->state = UR_STATE_CHECK_SELECTING_CRITTER;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_AND_EXIT);
    EXPECT_EQ(StringVar4(), "RegistrationCancelled0");
    // The egg registered earlier in this test was still in the host's data; cancelling clears it
    // together with the player's side of the trade record.
    EXPECT_EQ(WlxTradeSpecies(&gHostWlxGameData), 0);
    EXPECT_EQ(sUnionRoomTrade.playerSpecies, 0);
}

TEST_F(TradeBoard, AnOfferedCreatureIsStoredAndTheTrainerContacted)
{
    StartRoom();
    Party({1, 2});
    WlxPlayer *players = sURoom->playerList->players;
    ClearWlxPlayerList(players, UR_ROOM_PLAYERS);
    players[3] = Offer(25, 5, 12, 9, "ANA");
    // The party menu keeps the room's list in the decompression buffer.
    memcpy(&gDecompressionBuffer[TRADE_BOARD_LIST_COPY_OFFSET], players, TRADE_BOARD_LIST_COPY_SIZE);
    // The live list is emptied after the copy is made, so finding trainer 9 at index 3 later
    // proves that the list came back from the buffer.
    ClearWlxPlayerList(players, UR_ROOM_PLAYERS);
    sUnionRoomTrade.state = URTRADE_STATE_OFFERING;
    // Must match the index used for the offer above, since the trainer to contact is looked up by
    // it after the list is restored.
    sUnionRoomTrade.offerPlayerId = 3;
    gPartyMenu.menuType = PM_TYPE_BOARD_TRADE;
    gPartyMenu.slotId = 1;
    sURoom->state = UR_STATE_CHECK_SELECTING_CRITTER;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_TRADE_OFFER_CRITTER);
    EXPECT_EQ(WlxTrainerId16(&players[3].wlx.data), 9);   // the list restored
    // Slot 1 is species 2 at level 11, whose type 5 is the type the offer wants.
    EXPECT_EQ(sUnionRoomTrade.species, 2);
    EXPECT_EQ(sUnionRoomTrade.level, 11);
    EXPECT_EQ(sPlayerCurrActivity, IN_UNION_ROOM | ACTIVITY_TRADE);
    // The next frame starts the contact and takes the trainer's name from the restored entry.
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_TRY_COMMUNICATING);
    EXPECT_EQ(Ascii(gStringVar1), "ANA");
    // Without a choice the offer is cancelled.
    sUnionRoomTrade.state = URTRADE_STATE_OFFERING;
    // Slot 7 is past the party as well and is treated as no choice, as slot 6 is for a
    // registration.
    gPartyMenu.slotId = 7;
    sURoom->state = UR_STATE_CHECK_SELECTING_CRITTER;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_AND_EXIT);
    EXPECT_EQ(StringVar4(), "TradeCancelled0");
}

TEST_F(TradeBoard, TheAttendantOffersToCancelARegistration)
{
    StartRoom();
    // An existing registration is what makes the attendant offer a cancellation.
    SetTradeBoardRegisteredCritterInfo(3, 25, 12);
    sURoom->state = UR_STATE_INTERACT_WITH_ATTENDANT;
    Frame();
    EXPECT_EQ(StringVar4(), "CancelRegistration0");
    // A is pressed each frame to get through the text. The state is checked before every press, so
    // no press is spent on the prompt once it is reached; 200 frames bound the wait.
    for (int i = 0; i < 200 && sURoom->state == UR_STATE_INTERACT_WITH_ATTENDANT; i++)
        Frame(A_BUTTON);
    ASSERT_EQ(sURoom->state, UR_STATE_CANCEL_REGISTRATION_PROMPT);
    // A frame without keys lets the prompt open; A then accepts with the cursor unmoved.
    Frame();
    Frame(A_BUTTON);
    EXPECT_EQ(sURoom->state, UR_STATE_CANCEL_REGISTRATION);
    for (int i = 0; i < 200 && sURoom->state == UR_STATE_CANCEL_REGISTRATION; i++)
        Frame(A_BUTTON);
    EXPECT_EQ(sURoom->state, UR_STATE_MAIN);
    EXPECT_EQ(WlxTradeSpecies(&gHostWlxGameData), 0);
}

// An offer's row on the board shows its trainer's name and the offered
// creature's level, printed with the boot's fonts.
class TradeBoardRows : public TradeBoard
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it builds the world and the text windows; the fonts
        // and the types of species 25 are added on top.
        TradeBoard::SetUp();
        SetDefaultFontsPointer();
        gSpeciesInfo[25].types[0] = 3;
        gSpeciesInfo[25].types[1] = 3;
    }
};

TEST_F(TradeBoardRows, AnOffersRowShowsItsTrainerAndLevel)
{
    RunUnionRoom();
    for (int i = 0; i < 30 && (sURoom == nullptr || sURoom->state != UR_STATE_MAIN); i++)
        Frame();
    ASSERT_NE(sURoom, nullptr);
    ASSERT_EQ(sURoom->state, UR_STATE_MAIN);
    WlxPlayer *players = sURoom->playerList->players;
    ClearWlxPlayerList(players, UR_ROOM_PLAYERS);
    players[2] = Offer(25, 3, 37, 7, "ANA");
    // The log has to exist before the frame that opens the board, since the row is printed during
    // that frame.
    orvane_test::PrintLog log;
    sURoom->state = UR_STATE_TRADING_BOARD_HANDLE_INPUT;
    Frame();   // the board opens with its rows
    bool name = false, level = false;
    // Other prints may come before, between or after the two wanted ones; each flag stays set once
    // its text has been met.
    for (const orvane_test::PrintedText &p : log.Prints())
    {
        name = name || p.text == orvane_test::Text("ANA");
        level = level || p.text == orvane_test::Text("37");
    }
    EXPECT_TRUE(name) << "the trainer's name";
    EXPECT_TRUE(level) << "the offered creature's level";
    // Closes the board before TearDown drops the room pointer.
    Frame(B_BUTTON);
}

}   // namespace
