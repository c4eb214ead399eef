// The union room: its machine with no one on the air, the player list fed by
// partner beacons, the requests and answers of both sides, the characters and
// group figures of the other players, the pre-entry search and hostile peers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "critter/critter.h"
#include "field/event_objects.h"
#include "frontend/trainer_card.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "heap_support.h"
#include "link/link.h"
#include "link/met_trainers.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_battle.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "game_text.h"
#include "script/script.h"
#include "union_room_world.h"
#include "wlx_air.h"
#include "gfx/string_util.h"

namespace {

using namespace union_room_world;
using orvane_test::WlxAirRemove;
using orvane_test::WlxAirReset;

// Tests that talk to someone standing nearby enter at a tile of their own instead, as the group
// member test does.
constexpr Coords16 kStand = {12, 10};   // a free floor tile of the room

// Runs one frame in a fixed order: the key press, then tasks, then sprites. The press is cleared
// again at the end, so a key given here is seen by exactly one frame and cannot also answer the
// next prompt. Palette fades are not advanced here.
void Frame(u16 newKeys = 0)
{
    gMain.newKeys = newKeys;
    RunTasks();
    AnimateSprites();
    gMain.newKeys = 0;
}

// Frames until the room's state is `state` (at most `limit`); whether it was.
bool FramesUntilState(u8 state, int limit = 600, u16 keysEachFrame = 0)
{
    // The state is tested before a frame is run, so a state already reached costs no frame. The
    // test after the loop covers what the last allowed frame did. The null check is needed because
    // the room can be freed while frames run.
    for (int i = 0; i < limit; i++)
    {
        if (sURoom != nullptr && sURoom->state == state)
            return true;
        // The keys count as newly pressed in every frame of the wait, so passing A_BUTTON steps
        // through waiting text without the caller knowing how long it is.
        Frame(keysEachFrame);
    }
    return sURoom != nullptr && sURoom->state == state;
}

// The id is looked up afresh on each call and used directly as an index into gTasks, so call this
// only while the room's task is running.
u8 RoomTask()
{
    return FindTaskIdByFunc(Task_RunUnionRoom);
}

// The tests share the game's globals, so isolation rests on SetUp and TearDown. Some table tests
// also call both by hand for each case, inside the pair that gtest runs itself, so both must stand
// being run repeatedly.
class UnionRoom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        Enter(kStand, DIR_NORTH);
        gSaveBlock2Ptr->optionsTextSpeed = 2;
        gSpecialVar_Result = 0;
        // FramesUntilState takes a non-null pointer to mean a live room. One left from an earlier
        // test would be read although the heap has since been started afresh.
        sURoom = nullptr;
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        gReceivedRemoteLinkPlayers = 0;
        // With no records of met trainers, partners count as strangers, which the expected texts
        // rely on: JoinChat3 and HiDoSomething2 are forms for someone never met.
        memset(gSaveBlock1Ptr->trainerNameRecords, 0, sizeof(gSaveBlock1Ptr->trainerNameRecords));
        for (TrainerNameRecord &r : gSaveBlock1Ptr->trainerNameRecords)
            ZeroName(r.trainerName);
    }
    void TearDown() override
    {
        // This runs after tests that never began a search as well, so ending a search must do no
        // harm when none is running.
        EndUnionRoomSearch();
        orvane_test::WlxAirEndLink();
        // The room is only forgotten here, not freed. Its memory is given up when the next Enter
        // starts a fresh heap.
        sURoom = nullptr;
        gReceivedRemoteLinkPlayers = 0;
    }
    // The room entered with a fresh heap, tasks and text windows.
    static void Enter(Coords16 pos, u8 facing)
    {
        EnterUnionRoom(pos, facing);
        ResetTasks();
        InitStandardTextBoxWindows();
    }
    // The room started and run to its main state, with partner beacons on
    // the air when `withAir`.
    void StartRoom(bool withAir = true)
    {
        if (withAir)
            WlxAirReset();
        RunUnionRoom();
        // An ASSERT inside a helper returns from the helper only. If the room fails to start
        // within 30 frames, the calling test is marked failed but still goes on to its next line.
        ASSERT_TRUE(FramesUntilState(UR_STATE_MAIN, 30));
        // Emptied only after the start, so from here on the room hears just the beacons a test
        // places with Hear.
        if (withAir)
            memset(gWlxLinkStatus->partner, 0, sizeof(gWlxLinkStatus->partner));
    }
    // The reference points into the room's own memory, so it must not be kept or used once the
    // room has been freed.
    WlxPlayer &Entry(u32 i) { return sURoom->playerList->players[i]; }
};

// --- No one on the air ---

TEST_F(UnionRoom, WithAZeroPackTheRoomListsNoOneAndWaitsForTheStartMenu)
{
    ClearUnionRoomAssets();
    StartRoom(false);
    for (int i = 0; i < 30; i++)
        Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_MAIN);
    for (u32 i = 0; i < UR_ROOM_PLAYERS; i++)
        EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(i)), WLX_PLAYER_EMPTY);
    EXPECT_EQ(sPlayerCurrActivity, IN_UNION_ROOM);

    // This call only leaves a value in gSpecialVar_Result. The room reads it on its next frame,
    // changes state and sets it back to 0, so one request opens the menu once.
    SetUsingUnionRoomStartMenu();
    EXPECT_EQ(gSpecialVar_Result, UR_RESULT_START_MENU);
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_WAIT_FOR_START_MENU);
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), ACTIVITY_PLYRTALK);
    // No start menu task runs: the room goes back to its main state idle.
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_MAIN);
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), IN_UNION_ROOM);

    EXPECT_FALSE(BufferUnionRoomPlayerName());
}

TEST_F(UnionRoom, WithAZeroPackThePreEntrySearchNamesNoOne)
{
    ClearUnionRoomAssets();
    // The largest free block is measured before and after. Equal sizes show that what the search
    // allocated was given back, without a leftover piece splitting the heap.
    u32 before = orvane_test::LargestFreeBlock();
    InitUnionRoom();
    for (int i = 0; i < 30; i++)
        Frame();
    EXPECT_TRUE(FuncIsActiveTask(Task_InitUnionRoom));
    EXPECT_FALSE(BufferUnionRoomPlayerName());
    EndUnionRoomSearch();
    EXPECT_EQ(orvane_test::LargestFreeBlock(), before);
}

TEST_F(UnionRoom, OutsideTheRoomTheStartMenuLeavesTheResultAlone)
{
    // Changing the map number alone is enough to be outside the room. The result then keeps the 0
    // that SetUp gave it.
    gSaveBlock1Ptr->location.mapNum = 0;
    SetUsingUnionRoomStartMenu();
    EXPECT_EQ(gSpecialVar_Result, 0);
}

TEST_F(UnionRoom, TheScriptResultNamesAGroupTheAttendantOrTheMenuElseNothing)
{
    StartRoom(false);
    struct Case
    {
        u16 result;
        u8 state;
        s16 group;
    };
    // Results 1 to 8 name a group, stored as result minus 1, so 8 gives group 7. 9 is the
    // attendant and 11 the start menu. 10, 12 and 0x200 match nothing: the state stays as it was,
    // but the result is still cleared.
    const Case kCases[] = {
        {1, UR_STATE_INTERACT_WITH_PLAYER, 0}, {8, UR_STATE_INTERACT_WITH_PLAYER, 7},
        {9, UR_STATE_INTERACT_WITH_ATTENDANT, -1}, {11, UR_STATE_WAIT_FOR_START_MENU, -1},
        {10, UR_STATE_MAIN, -1}, {12, UR_STATE_MAIN, -1}, {0x200, UR_STATE_MAIN, -1},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.result);
        sURoom->state = UR_STATE_MAIN;
        // A group is never -1, so this mark shows whether the frame wrote one. The cases that name
        // no group expect to find it untouched.
        gTasks[RoomTask()].data[1] = -1;
        gSpecialVar_Result = c.result;
        Frame();
        EXPECT_EQ(sURoom->state, c.state);
        EXPECT_EQ(gSpecialVar_Result, 0);
        EXPECT_EQ(gTasks[RoomTask()].data[1], c.group);
        if (c.state == UR_STATE_INTERACT_WITH_ATTENDANT)
        {
            // Nothing registered: the attendant offers the registration.
            Frame();
            EXPECT_EQ(sURoom->state, UR_STATE_REGISTER_PROMPT);
            // The second frame has moved the room into the registration dialogue, so it is forced
            // back to the main state.
            sURoom->state = UR_STATE_MAIN;
        }
    }
}

// --- The player list ---

TEST_F(UnionRoom, ANewPlayerIsHighlightedAndOneHeardAgainIsNot)
{
    StartRoom();
    Hear(0, Player(0x40, 0x1111, 0, "ANN"));
    Frame();
    ASSERT_EQ(WlxPlayerScheduledAnim(&Entry(0)), WLX_PLAYER_PRESENT);
    // The full countdown is visible after the frame that adds the player, so it is not yet counted
    // down in that frame. Exactly UR_NEW_PLAYER_COUNTDOWN more frames bring it to 0.
    EXPECT_EQ(Entry(0).newPlayerCountdown, UR_NEW_PLAYER_COUNTDOWN);
    EXPECT_EQ(Entry(0).timeoutCounter, 0);
    for (int i = 0; i < UR_NEW_PLAYER_COUNTDOWN; i++)
        Frame();
    EXPECT_EQ(Entry(0).newPlayerCountdown, 0);

    // Unheard: leaving after 600 frames, freed 900 frames after last heard.
    Silence(0);
    // 599 silent frames leave the player present and the 600th changes it to leaving, which pins
    // the limit to the exact frame.
    for (int i = 0; i < 599; i++)
        Frame();
    EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(0)), WLX_PLAYER_PRESENT);
    Frame();
    EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(0)), WLX_PLAYER_LEAVING);

    // Heard again while leaving: present, not highlighted.
    Hear(0, Player(0x40, 0x1111, 0, "ANN"));
    Frame();
    EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(0)), WLX_PLAYER_PRESENT);
    // Returning before the entry is freed resets the timeout but does not count as a new arrival.
    // Only an entry that was empty, or whose data changed, is highlighted.
    EXPECT_EQ(Entry(0).newPlayerCountdown, 0);
    EXPECT_EQ(Entry(0).timeoutCounter, 0);

    Silence(0);
    // The silence is counted from 0 again because the player was just heard. After 899 frames the
    // entry is still leaving, and the 900th frees it.
    for (int i = 0; i < 899; i++)
        Frame();
    EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(0)), WLX_PLAYER_LEAVING);
    Frame();
    EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(0)), WLX_PLAYER_EMPTY);
    // A freed entry holds 255, which sets it apart from a player heard this very frame, whose
    // counter is 0.
    EXPECT_EQ(Entry(0).timeoutCounter, 255);
}

TEST_F(UnionRoom, APlayerOnTwoSlotsIsKeptOnceAndLanguageOneIsNotHeard)
{
    StartRoom();
    Hear(0, Player(0x40, 0x2222, 1, "BEA"));
    Hear(1, Player(0x40, 0x2222, 1, "BEA"));
    WlxPlayerData japanese = Player(0x40, 0x3333, 0, "CAL");
    // The low four bits of the compatibility word hold the language. They are cleared and set to 1
    // while the other bits keep their values.
    japanese.data.compatibility = (japanese.data.compatibility & ~0xFu) | 1;
    Hear(2, japanese);
    Frame();
    EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(0)), WLX_PLAYER_PRESENT);
    EXPECT_EQ(WlxTrainerId16(&Entry(0).wlx.data), 0x2222);
    for (u32 i = 1; i < UR_ROOM_PLAYERS; i++)
        EXPECT_EQ(WlxPlayerScheduledAnim(&Entry(i)), WLX_PLAYER_EMPTY) << i;
    // The second slot's copy was zeroed in the child list.
    EXPECT_EQ(sURoom->incomingChildList->players[1].active & 1, 0);
    EXPECT_EQ(WlxTrainerId16(&sURoom->incomingChildList->players[1].wlx.data), 0);
    // The player with language 1 does not even reach the child list, so its id reads 0 there and
    // not 0x3333.
    EXPECT_EQ(WlxTrainerId16(&sURoom->incomingChildList->players[2].wlx.data), 0);
}

TEST_F(UnionRoom, ChangedBeaconDataHighlightsThePlayerAgain)
{
    StartRoom();
    Hear(0, Player(0x40, 0x1111, 0, "ANN"));
    // Long enough for the first highlight to run out, which the next check confirms. Otherwise the
    // full countdown expected below could not be told from the old one.
    for (int i = 0; i < 70; i++)
        Frame();
    ASSERT_EQ(Entry(0).newPlayerCountdown, 0);
    // The id and name are the same and only the activity goes from 0x40 to 0x41. The player keeps
    // entry 0, takes the new data and is highlighted again.
    Hear(0, Player(0x41, 0x1111, 0, "ANN"));
    Frame();
    EXPECT_EQ(Entry(0).newPlayerCountdown, UR_NEW_PLAYER_COUNTDOWN);
    EXPECT_EQ(WlxActivity(&Entry(0).wlx.data), 0x41);
}

TEST_F(UnionRoom, AInFrontOfAGroupMemberGetsItsReaction)
{
    // South of group 0's member 4, facing it.
    Enter({Tile(0, 4).x, (s16)(Tile(0, 4).y + 1)}, DIR_NORTH);
    StartRoom();
    WlxPlayerData trader = Player(IN_UNION_ROOM | ACTIVITY_TRADE, 0x1212, 0, "TOM");
    // Partner byte 3 describes member 4, as member 0 is the leader. 0x80 marks it as taken, bit 3
    // is the gender and the low three bits come from the trainer id, giving 0x88 here.
    trader.data.partnerInfo[3] = 0x80 | (1 << 3);
    Hear(0, trader);
    // The member's figure needs some frames to appear after the beacon is heard. Until it is
    // visible it cannot be talked to.
    for (int i = 0; i < 60; i++)
        Frame();
    ASSERT_FALSE(IsUnionRoomPlayerInvisible(0, 4));
    Frame(A_BUTTON);
    ASSERT_EQ(sURoom->state, UR_STATE_INTERACT_WITH_PLAYER);
    EXPECT_EQ(gTasks[RoomTask()].data[0], 4);
    EXPECT_EQ(gTasks[RoomTask()].data[1], 0);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_AND_EXIT);
    // Only the first 13 letters, the length of "TradeReaction", are compared, so the number of the
    // form that follows is left open.
    EXPECT_EQ(StringVar4().substr(0, 13), "TradeReaction");
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), ACTIVITY_PLYRTALK);
    ASSERT_TRUE(FramesUntilState(UR_STATE_MAIN, 300, A_BUTTON));
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), IN_UNION_ROOM);
}

TEST_F(UnionRoom, TalkingToAnOpenChatsLeaderOffersToJoin)
{
    StartRoom();
    Hear(0, Player(IN_UNION_ROOM | ACTIVITY_CHAT, 0x1313, 1, "UMA"));
    Frame();
    gSpecialVar_Result = 1;   // the room's script: group position 0
    Frame();
    ASSERT_EQ(sURoom->state, UR_STATE_INTERACT_WITH_PLAYER);
    Frame();
    // The text number is made of 2 for a leader never met plus 1 for a female one, which gives 3.
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_MSG);
    // Female leader, never met.
    EXPECT_EQ(StringVar4(), "JoinChat3");
    ASSERT_TRUE(FramesUntilState(UR_STATE_RECV_JOIN_CHAT_REQUEST, 200, A_BUTTON));
    Frame();   // the yes/no menu opens
    Frame(B_BUTTON);
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_AND_EXIT);
    EXPECT_EQ(StringVar4(), "DeclineChat1");
}

TEST_F(UnionRoom, APlayerMakingContactIsGreetedOnceTheCardsAreSwapped)
{
    StartRoom();
    // An offer is put up first so that the later check for species 0 in the beacon shows it being
    // withdrawn, not merely absent.
    sUnionRoomTrade = UnionRoomTrade{};
    sUnionRoomTrade.type = 3;
    sUnionRoomTrade.playerSpecies = 25;
    sUnionRoomTrade.playerLevel = 12;
    // As a parent the room hears the contacting player on its slot.
    lman.parent_child = 1;
    gWlxLinkStatus->getNameFlag = 1;
    Hear(0, Player(IN_UNION_ROOM, 0x0A0B, 1, "VAL"));
    Frame();
    ASSERT_EQ(sURoom->state, UR_STATE_PLAYER_CONTACTED_YOU);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), ACTIVITY_NPCTALK);
    EXPECT_FALSE(WlxStartedActivity(&gHostWlxGameData));
    // The partner byte for the contacting player: 0x80 for taken, 8 for female, and 0x0A0B & 7 = 3
    // from the id, together 0x8B.
    EXPECT_EQ(gHostWlxGameData.partnerInfo[0], 0x80 | (1 << 3) | (0x0A0B & 7));
    EXPECT_EQ(WlxTradeSpecies(&gHostWlxGameData), 0);   // the offer withdrawn
    EXPECT_EQ(WlxTrainerId16(&sURoom->spawnPlayer->players[0].wlx.data), 0x0A0B);
    lman.parent_child = 0;
    Silence(0);

    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_RECV_CONTACT_DATA);
    // The link is up with the player who made contact, a stranger.
    gLinkPlayers[1] = LinkPlayer{};
    gLinkPlayers[1].trainerId = 0x0A0B;
    memcpy(gLinkPlayers[1].name, Player(0, 0, 0, "VAL").name, 8);
    // The room stays in the receiving state until the remote players are known. Their data is
    // filled in first because the next frame goes on with it.
    gReceivedRemoteLinkPlayers = 1;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_WAIT_FOR_CONTACT_DATA);
    // Both cards arrive: the contact text follows.
    Frame();
    ASSERT_TRUE(FuncIsActiveTask(Task_ExchangeCards));
    // The room takes the end of this task as the sign that both cards have arrived, so destroying
    // it stands in for a finished exchange.
    DestroyTask(FindTaskIdByFunc(Task_ExchangeCards));
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_CONTACT_MSG);
    EXPECT_EQ(StringVar4(), "PlayerContactedYou1");
    EXPECT_EQ(Ascii(gStringVar1), "VAL");
    // The offer is a global that SetUp does not touch, so it is cleared here to keep it out of
    // later tests.
    sUnionRoomTrade = UnionRoomTrade{};
}

// --- Requests: the room asked ---

struct AskedCase
{
    const char *name;
    // The words as they follow the packet command: activity, then for a trade the species and the
    // level. Words not listed are 0.
    u16 request[3];
    bool accept;
    // True means the party may battle, that is, two of its creatures are at level 30 or lower. It
    // does not mean high levels.
    bool strongParty;
    const char *text;   // the request's text
    u8 next;            // the state after the answer
    u16 sent;           // the answer sent
};

// With `strong` the levels 25 and 30 both count, so a battle is allowed. Without it the second is
// 31 and only one counts. The egg at 28 would make up the second if eggs were counted, so it tests
// that rule too.
void FillParty(bool strong)
{
    ZeroPlayerPartyCritters();
    const u8 levels[3] = {25, strong ? (u8)30 : (u8)31, 28};
    for (int i = 0; i < 3; i++)
    {
        CreateCritter(&gPlayerParty[i], 1, levels[i], 0, FALSE, 0, 0, 0);
        u8 level = levels[i];
        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_LEVEL, &level);
    }
    // The third is an egg: it never counts.
    u8 egg = 1;
    SetCritterData(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, &egg);
    // The stored party count does not follow from filling the slots, so it is worked out again
    // after the party changes.
    CalculatePlayerPartyCount();
}

TEST_F(UnionRoom, RequestsOfAPartnerAreAnsweredByThePlayer)
{
    // 0x51 is the accepting answer and 0x52 the declining one. In the second case the player says
    // yes, yet 0x52 is sent because the party lacks two creatures of level 30 or lower.
    const AskedCase kCases[] = {
        {"battle accepted", {0x41}, true, true, "BattleChallenge0", UR_STATE_PRINT_START_ACTIVITY_MSG, 0x51},
        {"battle without two low creatures", {0x41}, true, false, "BattleChallenge0",
         UR_STATE_DECLINE_ACTIVITY_REQUEST, 0x52},
        {"battle declined", {0x41}, false, true, "BattleChallenge0", UR_STATE_PRINT_MSG, 0x52},
        {"chat accepted", {0x45}, true, true, "ChatInvitation0", UR_STATE_PRINT_START_ACTIVITY_MSG, 0x51},
        {"chat declined", {0x45}, false, true, "ChatInvitation0", UR_STATE_PRINT_MSG, 0x52},
        {"card accepted", {0x48}, true, true, "ShowTrainerCard0", UR_STATE_PRINT_CARD_INFO, 0x51},
        {"trade accepted", {0x44, 25, 12}, true, true, "OfferToTrade0", UR_STATE_PRINT_START_ACTIVITY_MSG, 0x51},
        {"egg trade declined", {0x44, SPECIES_EGG, 5}, false, true, "OfferToTradeEgg0", UR_STATE_PRINT_MSG, 0x52},
    };
    for (const AskedCase &c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Each case begins with a fresh heap, room and set of globals, so the state and send
        // buffer of one case cannot satisfy the checks of the next.
        SetUp();
        FillParty(c.strongParty);
        StartRoom(false);
        gReceivedRemoteLinkPlayers = 1;
        // The contact and card exchange are skipped by setting the state directly. The link must
        // already count as up, or the partner would be taken as gone.
        sURoom->state = UR_STATE_HANDLE_CONTACT_DATA;
        // A request made to this room is read from slot 1. In the tests where this room does the
        // asking, the partner's answer is read from slot 0.
        gRecvCmds[1][0] = WLXCMD_PACKET;
        for (int w = 0; w < 3; w++)
            gRecvCmds[1][1 + w] = c.request[w];
        Frame();
        EXPECT_EQ(sURoom->state, UR_STATE_RECV_ACTIVITY_REQUEST);
        EXPECT_EQ(StringVar4().substr(0, strlen(c.text)), c.text);
        EXPECT_EQ(sPlayerCurrActivity, (u8)c.request[0]);
        // The packet would otherwise still be there on the following frames and could be read as
        // another request.
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        ASSERT_TRUE(FramesUntilState(UR_STATE_HANDLE_ACTIVITY_REQUEST, 200, A_BUTTON));
        Frame();   // the yes/no menu opens
        // The menu opens with the cursor on yes, so one step down picks no before A confirms.
        if (!c.accept)
            Frame(DPAD_DOWN);
        Frame(A_BUTTON);
        EXPECT_EQ(sURoom->state, c.next);
        EXPECT_EQ(sURoom->playerSendBuffer[0], c.sent);
        if (c.accept && c.strongParty)
        {
            // Accepting a battle, card or trade marks the beacon as started. A chat is exempt from
            // the check, so its flag may be either way.
            EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData) || c.request[0] == 0x45);
        }
        if (!c.strongParty)
        {
            // This is the text "NeedTwoCrittersLv30" followed by form number 1, not a level of
            // 301.
            EXPECT_EQ(StringVar4(), "NeedTwoCrittersLv301");
        }
        TearDown();
    }
}

TEST_F(UnionRoom, TheCloseRequestAndBEndTheContact)
{
    StartRoom(false);
    gReceivedRemoteLinkPlayers = 1;
    sURoom->state = UR_STATE_HANDLE_CONTACT_DATA;
    gRecvCmds[1][0] = WLXCMD_PACKET;
    // IN_UNION_ROOM with no activity added is the partner's request to close the contact.
    gRecvCmds[1][1] = IN_UNION_ROOM;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_CANCEL_REQUEST_PRINT_MSG);
    EXPECT_EQ(StringVar4(), "ChatDropped0");

    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    sURoom->state = UR_STATE_HANDLE_CONTACT_DATA;
    // The close request received above is wiped, so the B press alone accounts for the second
    // ending and its different text.
    memset(sURoom->recvActivityRequest, 0, sizeof(sURoom->recvActivityRequest));
    Frame(B_BUTTON);
    EXPECT_EQ(sURoom->state, UR_STATE_CANCEL_REQUEST_PRINT_MSG);
    EXPECT_EQ(StringVar4(), "ChatEnded0");
    // Once the partner is gone the text shows and the link restarts.
    gReceivedRemoteLinkPlayers = 0;
    ASSERT_TRUE(FramesUntilState(UR_STATE_MAIN, 300));
    EXPECT_EQ(sPlayerCurrActivity, 0);
}

// --- Requests: the room asking ---

struct AskingCase
{
    const char *name;
    u8 activity;
    u16 answer;
    // When true the answer arrives while the waiting text is still printing. The room must then
    // keep it until it reaches the state that handles answers.
    bool answerDuringText;
    const char *waiting;
    u8 next;
    const char *after;   // gStringVar4 after the answer ("" when not checked)
};

TEST_F(UnionRoom, ThePartnersAnswerDecidesTheRequest)
{
    // The waiting text number is a base plus the partner's gender, which is 1 here: 0 + 1 for
    // battle and trade, 2 + 1 for chat and 4 + 1 for the card.
    const AskingCase kCases[] = {
        {"battle accepted", 0x41, 0x51, false, "WaitForResponse1", UR_STATE_PRINT_START_ACTIVITY_MSG, ""},
        {"battle declined", 0x41, 0x52, false, "WaitForResponse1", UR_STATE_PRINT_MSG, "RejectBattle1"},
        {"chat accepted early", 0x45, 0x51, true, "WaitForResponse3", UR_STATE_PRINT_START_ACTIVITY_MSG, ""},
        {"chat declined early", 0x45, 0x52, true, "WaitForResponse3", UR_STATE_PRINT_MSG, "RejectChat1"},
        {"card accepted", 0x48, 0x51, false, "WaitForResponse5", UR_STATE_PRINT_CARD_INFO, ""},
        {"card declined", 0x48, 0x52, false, "WaitForResponse5", UR_STATE_PRINT_MSG, "RejectCard1"},
        {"trade declined", 0x44, 0x52, false, "WaitForResponse1", UR_STATE_PRINT_MSG, "TradeOfferRejected0"},
    };
    for (const AskingCase &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        StartRoom(false);
        gReceivedRemoteLinkPlayers = 1;
        gLinkPlayers[1].gender = 1;
        sPlayerCurrActivity = c.activity;
        sURoom->state = UR_STATE_SEND_ACTIVITY_REQUEST;
        if (c.answerDuringText)
        {
            gRecvCmds[0][0] = WLXCMD_PACKET;
            gRecvCmds[0][1] = c.answer;
        }
        Frame();
        // The waiting text is on the way; an early answer is kept.
        EXPECT_EQ(StringVar4(), c.waiting);
        if (c.answerDuringText)
        {
            EXPECT_EQ(sURoom->partnerYesNoResponse, c.answer);
        }
        // With the packet gone, an early answer can only take effect through the copy kept in
        // partnerYesNoResponse.
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        ASSERT_TRUE(FramesUntilState(UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST, 200));
        if (!c.answerDuringText)
        {
            // A frame without an answer must leave the room waiting, so the change of state below
            // is due to the answer and not to time passing.
            Frame();
            EXPECT_EQ(sURoom->state, UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST);
            gRecvCmds[0][0] = WLXCMD_PACKET;
            gRecvCmds[0][1] = c.answer;
        }
        Frame();
        EXPECT_EQ(sURoom->state, c.next);
        if (c.after[0] != '\0')
        {
            EXPECT_EQ(StringVar4(), c.after);
        }
        TearDown();
    }
}

TEST_F(UnionRoom, ATradeRequestCarriesTheRegisteredCreature)
{
    StartRoom(false);
    gReceivedRemoteLinkPlayers = 1;
    // The creature offered for the other player's registration.
    sUnionRoomTrade.species = 25;
    sUnionRoomTrade.level = 12;
    sPlayerCurrActivity = IN_UNION_ROOM | ACTIVITY_TRADE;
    sURoom->state = UR_STATE_COMMUNICATING_WAIT_FOR_DATA;
    Frame();
    EXPECT_EQ(StringVar4(), "AwaitingTradeResponse0");
    ASSERT_TRUE(FramesUntilState(UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST, 200, A_BUTTON));
    // The three words have the same layout that the asked side reads: activity, species, level.
    EXPECT_EQ(sURoom->playerSendBuffer[0], IN_UNION_ROOM | ACTIVITY_TRADE);
    EXPECT_EQ(sURoom->playerSendBuffer[1], 25);
    EXPECT_EQ(sURoom->playerSendBuffer[2], 12);
    gRecvCmds[0][0] = WLXCMD_PACKET;
    gRecvCmds[0][1] = ACTIVITY_ACCEPT;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_PRINT_START_ACTIVITY_MSG);
    sUnionRoomTrade = UnionRoomTrade{};
}

TEST_F(UnionRoom, AnAcceptedActivityFreesTheRoomAndReturnsToTheField)
{
    // Taken before the room starts, so the comparison at the end covers what the room and its
    // helper tasks allocated.
    u32 before = orvane_test::LargestFreeBlock();
    StartRoom(false);
    gReceivedRemoteLinkPlayers = 1;
    gLinkPlayers[1] = LinkPlayer{};
    sPlayerCurrActivity = IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE;
    sURoom->state = UR_STATE_PRINT_START_ACTIVITY_MSG;
    StartScriptInteraction();
    Frame();
    EXPECT_EQ(StringVar4(), "StartActivity0");   // the parent's battle text
    ASSERT_TRUE(FramesUntilState(UR_STATE_START_ACTIVITY_WAIT_FOR_LINK, 200, A_BUTTON));
    // No partner answers the link's standby here: the room goes on as when
    // it came.
    sURoom->state = UR_STATE_START_ACTIVITY_FREE_UROOM;
    // Frame does not advance palette fades, so they are stepped here, or a state waiting for a
    // fade would never end. The loop stops as soon as the room is freed and gives up after 100
    // frames.
    for (int i = 0; i < 100 && sURoom != nullptr; i++)
    {
        Frame();
        UpdatePaletteFade();
        TransferPlttBuffer();
    }
    ASSERT_EQ(sURoom, nullptr);
    EXPECT_FALSE(FuncIsActiveTask(Task_RunUnionRoom));
    EXPECT_FALSE(FuncIsActiveTask(Task_SearchForChildOrParent));
    EXPECT_FALSE(FuncIsActiveTask(Task_AnimateUnionRoomPlayers));
    EXPECT_EQ(orvane_test::LargestFreeBlock(), before);
    // The room is gone by now, and the task that starts the activity does its work in this further
    // frame and then ends.
    Frame();
    // The battle starts with the choice of two creatures.
    EXPECT_FALSE(FuncIsActiveTask(Task_StartActivity));
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(gMain.savedCallback, CB2_UnionRoomBattle);
}

TEST_F(UnionRoom, ThePartnerGoneGivesTheBusyText)
{
    StartRoom(false);
    // A remote player count of 0 means the link is down. The room first enters the busy state, and
    // the text is set one frame later.
    gReceivedRemoteLinkPlayers = 0;
    sPlayerCurrActivity = 0x41;
    sURoom->state = UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST;
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_TRAINER_APPEARS_BUSY);
    Frame();
    EXPECT_EQ(sURoom->state, UR_STATE_CANCEL_REQUEST_PRINT_MSG);
    EXPECT_EQ(StringVar4(), "TrainerBusy0");
}

TEST_F(UnionRoom, ABattleNeedsTwoCreaturesOfLevelThirtyOrLower)
{
    struct Case
    {
        u8 levels[3];
        bool egg2;
        bool ok;
    };
    // Level 30 still counts and 31 does not. With levels 10, 50 and 20, the first and third make
    // two; if the third is an egg, only the first is left and the battle is refused.
    const Case kCases[] = {
        {{30, 30, 0}, false, true}, {{30, 31, 0}, false, false},
        {{10, 50, 20}, true, false}, {{10, 50, 20}, false, true},
    };
    for (const Case &c : kCases)
    {
        ZeroPlayerPartyCritters();
        for (int i = 0; i < 3; i++)
        {
            // Level 0 stands for an empty slot, so no creature is made there.
            if (c.levels[i] == 0)
                continue;
            CreateCritter(&gPlayerParty[i], 1, c.levels[i], 0, FALSE, 0, 0, 0);
            u8 level = c.levels[i];
            SetCritterData(&gPlayerParty[i], CRITTER_FIELD_LEVEL, &level);
        }
        u8 egg = c.egg2;
        SetCritterData(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, &egg);
        CalculatePlayerPartyCount();
        EXPECT_EQ(HasAtLeastTwoCrittersOfLevel30OrLower(), c.ok) << (int)c.levels[0] << " " << (int)c.levels[1];
    }
}

TEST_F(UnionRoom, TheGreetingFollowsMetAndGender)
{
    StartRoom(false);
    gReceivedRemoteLinkPlayers = 1;
    for (u8 gender : {0, 1})
    {
        SCOPED_TRACE(gender);
        gLinkPlayers[1] = LinkPlayer{};
        gLinkPlayers[1].gender = gender;
        // SetUp cleared the met records, so this id is unknown and the stranger forms are used: 2
        // for gender 0 and 3 for gender 1.
        gLinkPlayers[1].trainerId = 0x4321;
        sURoom->state = UR_STATE_DO_SOMETHING_PROMPT;
        // The text printer keeps its progress here. It has to start from 0 because the state is
        // set by hand and may follow a text left partway.
        sURoom->textState = 0;
        Frame();
        // Never met: the second pair of forms.
        EXPECT_EQ(StringVar4(), "HiDoSomething" + std::to_string(2 + gender));
        ASSERT_TRUE(FramesUntilState(UR_STATE_HANDLE_DO_SOMETHING_PROMPT_INPUT, 200));
        sURoom->textState = 0;
    }
}

// --- Hostile peers ---

TEST_F(UnionRoom, HostileRequestsCloseTheContact)
{
    struct Case
    {
        const char *name;
        u16 words[3];
    };
    // The values are a request code with no meaning, a species out of range, a level one past the
    // highest, and 0x51, which is valid only as an answer.
    const Case kCases[] = {
        {"unknown request", {0x99}},
        {"trade of an unknown species", {0x44, 900, 10}},
        {"trade above level 100", {0x44, 25, 101}},
        {"an answer as a request", {0x51}},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        StartRoom(false);
        gReceivedRemoteLinkPlayers = 1;
        sURoom->state = UR_STATE_HANDLE_CONTACT_DATA;
        gRecvCmds[1][0] = WLXCMD_PACKET;
        for (int w = 0; w < 3; w++)
            gRecvCmds[1][1 + w] = c.words[w];
        // A copy of the whole save block is compared byte for byte afterwards, so a write anywhere
        // in it by the refused request would show.
        std::vector<u8> save1(sizeof(SaveBlock1));
        memcpy(save1.data(), gSaveBlock1Ptr, save1.size());
        testing::internal::CaptureStderr();
        // The packet stays in place for both frames, yet only one line may be logged, so the
        // refusal is reported once and not once per frame.
        Frame();
        Frame();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(memcmp(save1.data(), gSaveBlock1Ptr, save1.size()), 0);
        EXPECT_EQ(sURoom->state, UR_STATE_CANCEL_REQUEST_PRINT_MSG);
        EXPECT_EQ(sURoom->recvActivityRequest[0], 0);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        TearDown();
    }
}

TEST_F(UnionRoom, AnUnknownAnswerEndsTheRequest)
{
    StartRoom(false);
    gReceivedRemoteLinkPlayers = 1;
    sPlayerCurrActivity = 0x41;
    sURoom->state = UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST;
    gRecvCmds[0][0] = WLXCMD_PACKET;
    // 0x99 is neither the accepting 0x51 nor the declining 0x52. It ends the request like a closed
    // contact and logs one line.
    gRecvCmds[0][1] = 0x99;
    testing::internal::CaptureStderr();
    Frame();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sURoom->state, UR_STATE_CANCEL_REQUEST_PRINT_MSG);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(UnionRoom, ThePartnersCardIsReadWithinItsBounds)
{
    StartRoom(false);
    TrainerCard card{};
    // The fields are set beyond what a card can show. The checks below expect 9 stars to fall back
    // to card colour 0 and 60000 wins to be shown as 9999.
    card.plmo.stars = 9;
    card.plmo.gender = 1;
    card.plmo.linkBattleWins = 60000;
    card.plmo.caughtCrittersCount = 7;
    card.plmo.playTimeMinutes = 5;
    // With no end mark in the name, reading must stop at the field's own size, so exactly eight
    // letters come out.
    memset(card.plmo.playerName, orvane_test::GameChar('Z'), sizeof(card.plmo.playerName));   // not ended
    for (u16 &w : card.plmo.easyChatProfile)
        w = 0xFFF0;
    // Slot 1 of the block buffer is where the partner's card is read from.
    memcpy(gBlockRecvBuffer[1], &card, sizeof(card));
    std::vector<u8> save1(sizeof(SaveBlock1)), save2(sizeof(SaveBlock2));
    memcpy(save1.data(), gSaveBlock1Ptr, save1.size());
    memcpy(save2.data(), gSaveBlock2Ptr, save2.size());
    testing::internal::CaptureStderr();
    ViewURoomPartnerTrainerCard(gStringVar4, sURoom, FALSE);
    std::string err = testing::internal::GetCapturedStderr();
    // Several fields are out of range, but the card as a whole gives a single logged line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(memcmp(save1.data(), gSaveBlock1Ptr, save1.size()), 0);
    EXPECT_EQ(memcmp(save2.data(), gSaveBlock2Ptr, save2.size()), 0);
    EXPECT_EQ(Ascii(sURoom->trainerCardColorStrBuffer), "CardColor0");
    EXPECT_EQ(Ascii(sURoom->trainerCardStrBuffer[1]), std::string(8, 'Z'));
    EXPECT_EQ(Ascii(sURoom->trainerCardStrBuffer[5]), "9999");
    // Minutes are padded to two digits, so 5 becomes "05".
    EXPECT_EQ(Ascii(sURoom->trainerCardStrBuffer[4]), "05");
    std::string shown = StringVar4();
    EXPECT_NE(shown.find("CardPage10"), std::string::npos);
    EXPECT_NE(shown.find("GladToMeetYou1"), std::string::npos);
}

// --- The pre-entry search ---

TEST_F(UnionRoom, ThePreEntrySearchNamesTheFirstMetTrainerAndEndsWithTheMap)
{
    WlxAirReset();
    u32 before = orvane_test::LargestFreeBlock();
    InitUnionRoom();
    // The search gets a few frames to start before the partner slots are emptied and the two
    // beacons are placed.
    for (int i = 0; i < 4; i++)
        Frame();
    memset(gWlxLinkStatus->partner, 0, sizeof(gWlxLinkStatus->partner));
    WlxPlayerData stranger = Player(0x0C, 0x0101, 0, "STR");
    WlxPlayerData friendly = Player(0x0C, 0x0202, 1, "PAL");
    // The friend is one the player has met.
    u8 palName[8];
    memcpy(palName, friendly.name, 8);
    palName[7] = EOS;
    CopyTrainerRecord(&gSaveBlock1Ptr->trainerNameRecords[0], 0x0202, palName);
    // The stranger takes the earlier slot, so finding "PAL" shows that having met decides the name
    // and not the order on the air.
    Hear(0, stranger);
    Hear(1, friendly);
    for (int i = 0; i < 3; i++)
        Frame();
    ASSERT_TRUE(BufferUnionRoomPlayerName());
    EXPECT_EQ(Ascii(gStringVar1), "PAL");
    // A found name is handed out once. The second call returns false although the friend is still
    // on the air.
    EXPECT_FALSE(BufferUnionRoomPlayerName());

    // Leaving the map ends the search: its blocks are freed and the
    // wireless layer is down.
    SetWarpDestination(0, 0, -1, 5, 5);
    // No call to EndUnionRoomSearch is made here: the warp itself has to stop the search tasks and
    // give back their memory.
    WarpIntoMap();
    EXPECT_FALSE(FuncIsActiveTask(Task_InitUnionRoom));
    EXPECT_FALSE(FuncIsActiveTask(Task_SearchForChildOrParent));
    EXPECT_EQ(orvane_test::LargestFreeBlock(), before);
    EXPECT_FALSE(FuncIsActiveTask(Task_UnionRoomListen));
}

}   // namespace
