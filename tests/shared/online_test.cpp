// Online play in the field with the test servers stepped each frame: the
// presence report, the other players' avatars, the lost server, requests and
// idle link sessions, the random trade and the mailbox, the world state's
// hooks on wild creatures and the upper-floor guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "constants/battle.h"
#include "constants/field.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/trade.h"
#include "online.h"
#include "online_screen.h"
#include "online_server.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/critter_storage.h"
#include "pc_addr.h"
#include "pc_flash.h"
#include "pc_net.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "script/script_menu.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system_clock.h"
#include "temp_dir.h"

// Two items of the online menus (game data objects of the script menus).
extern u8 sMultichoiceText_OnlinePlayer_0[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_GlobalTrade_3[MULTICHOICE_TEXT_CAPACITY];

namespace {

using orvane_test::NetFrame;
using orvane_test::OnlineServer;

// Grid cells include a border of 7, so this is map position (5, 3), the numbers that the presence
// reports carry.
constexpr Coords16 kStart = {12, 10};   // the player's grid cell on map A
constexpr u16 kSpecies = 25;
// Equal to kSpecies + 1, the species of the creatures that the master hands over in the trade and
// mailbox tests. Those have level 30, the party's own one level 12.
constexpr u16 kOtherSpecies = 26;
// Put into gSpecialVar_Result before a request. The tests wait until it is overwritten, so it must
// differ from every result they expect (0 to 4).
constexpr u16 kSentinel = 0xBEEF;
// Three characters in game text; 0xFF ends a text and fills the rest. The auto-join test compares
// all 8 bytes with the registered account.
constexpr u8 kName[8] = {0xBB, 0xBC, 0xBD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Frame types on the game server's connection, looked up through Sent().
constexpr u8 kPosType = 0x41, kRespondType = 0x44, kLinkEndType = 0x46;
// Request types on the master's connection. They are also the keys under which a test stores the
// master's reply.
constexpr u8 kWonderType = 8, kMailType = 9;
constexpr u16 kGuideFlag = 0x4A7;
// Avatar slot n owns the object with local id 224 + n, so the ten slots take 224 to 233 and the
// guide's id lies just below them.
constexpr u8 kGuideLocalId = 223, kAvatarLocalId = 224;

// The same arguments must give the same bytes, because the trade test rebuilds the offered
// creature and compares it byte for byte. The shiny test relies on the personality formula. The
// level is stored directly, unchecked, which lets a test build a creature of level 0.
Critter MakeCritter(u16 species, u8 level, u32 otId = 0)
{
    Critter c;
    ZeroCritterData(&c);
    c.box.personality = 0x1234u + species;
    c.box.otId = otId;
    EncryptBoxCritter(&c.box);
    SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
    c.level = level;
    return c;
}

u16 Species(const Critter &c)
{
    // GetCritterData3 takes a pointer to a creature it may write to, so a const one is read
    // through a copy.
    Critter copy = c;
    return (u16)GetCritterData3(&copy, CRITTER_FIELD_SPECIES, nullptr);
}

// The raw object is the record that travels to and from the master. The tests cut it to 99 bytes
// to get a reply that is too short.
std::vector<u8> RecordBytes(const Critter &c)
{
    const u8 *b = reinterpret_cast<const u8 *>(&c);
    return std::vector<u8>(b, b + sizeof(c));
}

// Tells whether a save took place. It works only if the flash was filled with 0xFF beforehand, so
// tests with several cases refill it for each one.
bool FlashWritten()
{
    for (u8 b : gPcFlash)
        if (b != 0xFF)
            return true;
    return false;
}

// Looks on the map that the save block names at the moment of the call. The lookup returns nonzero
// on failure, hence nullptr in the true branch.
ObjectEvent *Object(u8 localId)
{
    u8 id;
    if (TryGetObjectEventIdByLocalIdAndMap(localId, (u8)gSaveBlock1Ptr->location.mapNum,
                                           (u8)gSaveBlock1Ptr->location.mapGroup, &id))
        return nullptr;
    return &gObjectEvents[id];
}

ObjectEvent *Player()
{
    return &gObjectEvents[gPlayerAvatar.objectEventId];
}

// True only while the context still stands at the script's first byte; once a command has been
// read the pointers differ. Check it right after the frame that should start the script.
bool Started(const u8 *script)
{
    return ScriptContext_IsEnabled() && ScriptPtr(ScriptContext_Global()) == PcAddrOf(script);
}

// Puts the game into the field on a small map with a party of two, joined to the test servers. The
// state is mostly global, so SetUp and TearDown both reset it, and a test that changes other
// globals puts them back itself.
class OnlineField : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        // A connection left by an earlier test is closed before the state it works on is cleared.
        PcNetShutdown();
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        gCritterStoragePtr = &gCritterStorage;
        memset(&gCritterStorage, 0, sizeof(gCritterStorage));
        avatar_world::InstallAvatarWorld();
        gMain = Main{};
        ResetTasks();
        ScriptContext_Init();
        gQuestLogState = 0;
        gPaletteFade.active = 0;
        gReceivedRemoteLinkPlayers = 0;
        avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
        gMain.callback2 = CB2_OverworldBasic;
        gMapHeader.mapLayoutId = 1;   // not the upper floor
        sShowJoinedMessage = FALSE;
        // 0xFF stands for erased flash; FlashWritten() depends on this fill.
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        CheckForFlashMemory();
        Save_ResetSaveCounters();
        ASSERT_EQ(PcSaveSetPath("game.sav"), 1);
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = MakeCritter(kSpecies, 10);
        gPlayerParty[1] = MakeCritter(kOtherSpecies, 12);
        gPlayerPartyCount = 2;
        sSpeciesToNationalCritterdexNum[kSpecies - 1] = 7;
        sSpeciesToNationalCritterdexNum[kOtherSpecies - 1] = 8;
        // The table is indexed by species minus one, so entry 25 belongs to species 26, the one
        // that the mailbox hands over. Its test looks for critterdex number 9.
        sSpeciesToNationalCritterdexNum[kSpecies] = 9;
        Online_Shutdown();
        memset(&sOffline, 0, sizeof(sOffline));
        InitOnlineScripts();
        // Cleared before joining, so that no automatic join, chat line or request set by another
        // test runs.
        gPcDebugNet = PcDebugNet{};
        memcpy(gSaveBlock2.playerName, kName, sizeof(kName));
        // The offline variant gets just the settings file and leaves here: me_ stays 0, and
        // connecting is up to the test.
        if (!JoinAtStart())
        {
            server_.WriteOnlineIni();
            return;
        }
        ASSERT_TRUE(server_.Join(kName));
        me_ = server_.ClientPlayerId();
        // Joining sends frames of its own. They are dropped so that the tests can count from zero.
        server_.gameFrames.clear();
        server_.masterFrames.clear();
    }
    // Undoes the global state that would reach the next test. The callback must not stay on the
    // field, nor the save path on a file in this test's temporary directory.
    void TearDown() override
    {
        gPcDebugNet = PcDebugNet{};
        PcNetShutdown();
        Online_Shutdown();
        memset(&sOffline, 0, sizeof(sOffline));
        ScriptContext_Stop();
        UnlockPlayerFieldControls();
        gMain.callback2 = nullptr;
        PcSaveSetPath(nullptr);
    }

    // Called from SetUp, when the object is fully built, so the override in a derived fixture
    // takes effect.
    virtual bool JoinAtStart() const { return true; }

    // One field frame: the presence update, the tasks, the sprites, then the
    // network and the servers.
    void Frames(int n)
    {
        for (int i = 0; i < n; i++)
        {
            CB1_Overworld();
            RunTasks();
            AnimateSprites();
            // One pump a frame keeps network time and field time in step. Frames sent late may
            // still be on their way, which is why tests pump a few more times before they read
            // what the servers got.
            server_.Pump(1);
        }
    }
    // Tests the condition before each frame and once after the last, so a condition that already
    // holds costs no frame. Returns false when it still fails after limit frames.
    bool FramesUntil(const std::function<bool()> &done, int limit)
    {
        for (int i = 0; i < limit; i++)
        {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
    // Copies the frames of this type received since gameFrames was last cleared. The list keeps
    // growing, so a test compares its size with an earlier one or clears gameFrames first.
    std::vector<NetFrame> Sent(u8 type) const
    {
        std::vector<NetFrame> out;
        for (const NetFrame &f : server_.gameFrames)
            if (f.type == type)
                out.push_back(f);
        return out;
    }
    // The peer's server player slot, -1 when it is not listed.
    static int PlayerSlot(u16 peer)
    {
        for (int i = 0; i < kPcNetMaxPlayers; i++)
            if (const PcNetPlayer *p = PcNetGetPlayer(i); p != nullptr && p->id == peer)
                return i;
        return -1;
    }
    // The avatar slot showing the peer, -1 when none.
    static int AvatarOf(u16 peer)
    {
        // The check for index >= 0 below is needed because AvatarPlayer gives -1 for a free slot:
        // a peer that is not listed would otherwise match the first free one.
        const int index = PlayerSlot(peer);
        for (int slot = 0; slot < 10; slot++)
            if (index >= 0 && AvatarPlayer(slot) == index)
                return slot;
        return -1;
    }
    // Takes map coordinates without the border, on map group 0, number 0. The avatar at (3, 3)
    // therefore stands in grid cell (10, 10).
    u16 PeerAt(const char *name, s16 x, s16 y, u8 facing = DIR_SOUTH)
    {
        const u16 peer = server_.AddPeer(name, 1);
        server_.PeerMove(peer, 0, 0, x, y, facing, 0);
        return peer;
    }

    // The order of these members matters: data_ is built from the path of work_, and members are
    // destroyed in reverse, so the directory outlives both others.
    orvane_test::TempDir work_;
    orvane_test::DataHome data_{work_.path()};
    OnlineServer server_;
    u16 me_ = 0;
};

// --- Presence ---

TEST_F(OnlineField, AStandingPlayerIsReportedEverySixtyFramesAndAChangeAtOnce)
{
    // 121 is the smallest count that includes the third report, due 120 frames after the first.
    // The pumps that follow let it reach the server.
    Frames(121);
    server_.Pump(3);
    std::vector<NetFrame> reports = Sent(kPosType);
    ASSERT_EQ(reports.size(), 3u);   // frames 1, 61 and 121
    // Two map bytes, both 0 here, then x and y with the low byte first and the border taken off
    // (12 - 7 = 5, 10 - 7 = 3), then the facing. The flags follow as byte 7.
    const std::vector<u8> first = {0, 0, (u8)(kStart.x - 7), 0, (u8)(kStart.y - 7), 0, DIR_SOUTH};
    ASSERT_GE(reports[0].payload.size(), 8u);
    EXPECT_EQ(std::vector<u8>(reports[0].payload.begin(), reports[0].payload.begin() + 7), first);

    struct Change
    {
        const char *what;
        std::function<void()> apply;
        // flagsMask picks the flag bits that the row checks; 0 checks none.
        u8 facing, flagsMask, flagsWant;
    };
    // The changes add up, as nothing is undone between rows: the facing stays east, and the last
    // row expects 3, the dash bit 1 together with bit 2 for the locked controls.
    const Change changes[] = {
        {"a new facing", [] { Player()->facingDirection = DIR_EAST; }, DIR_EAST, 0, 0},
        {"the dash bit", [] { gPlayerAvatar.flags |= 0x80; }, DIR_EAST, 1, 1},
        {"locked controls", [] { LockPlayerFieldControls(); }, DIR_EAST, 3, 3},
    };
    for (const Change &c : changes)
    {
        SCOPED_TRACE(c.what);
        // Only one frame runs after the change, far fewer than the 60 between regular reports, so
        // one more report must come from the change itself.
        const size_t before = Sent(kPosType).size();
        c.apply();
        Frames(1);
        server_.Pump(3);
        reports = Sent(kPosType);
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back().payload[6], c.facing);
        EXPECT_EQ(reports.back().payload[7] & c.flagsMask, c.flagsWant);
    }
}

// Eleven peers compete for ten slots. Which one is left out is not laid down, so the test finds it
// and then frees a slot by removing another peer.
TEST_F(OnlineField, AnEleventhPlayerGetsNoAvatarUntilASlotFrees)
{
    std::vector<u16> peers;
    for (int i = 0; i < 11; i++)
    {
        char name[8];
        snprintf(name, sizeof(name), "P%d", i);
        peers.push_back(PeerAt(name, (s16)i, 2));
    }
    Frames(4);
    int shown = 0;
    // 0 stands for nobody left out, which the assertion after the loop rules out.
    u16 left = 0;
    for (u16 peer : peers)
    {
        if (AvatarOf(peer) >= 0)
            shown++;
        else
            left = peer;
    }
    ASSERT_EQ(shown, 10);
    ASSERT_NE(left, 0);
    // Every shown avatar stands where its player is, with the online graphics.
    for (u16 peer : peers)
    {
        const int slot = AvatarOf(peer);
        if (slot < 0)
            continue;
        ObjectEvent *obj = Object((u8)(kAvatarLocalId + slot));
        ASSERT_NE(obj, nullptr);
        const PcNetPlayer *p = PcNetGetPlayer(PlayerSlot(peer));
        EXPECT_EQ(obj->currentCoords.x, p->x + 7);
        EXPECT_EQ(obj->currentCoords.y, p->y + 7);
        EXPECT_EQ(obj->graphicsId, OBJ_EVENT_GFX_ONLINE_MALE);
    }
    // Must be a peer with an avatar, or no slot would become free: the first one, or the second
    // when the first is the one left out.
    const u16 gone = peers[0] == left ? peers[1] : peers[0];
    // Read before the removal, since AvatarOf finds nothing for a peer that the server no longer
    // lists.
    const int freed = AvatarOf(gone);
    server_.RemovePeer(gone);
    Frames(4);
    EXPECT_EQ(AvatarOf(gone), -1);
    // The waiting player must take over exactly the slot that was given up, since the other nine
    // are still in use.
    EXPECT_EQ(AvatarOf(left), freed);
}

TEST_F(OnlineField, AnAvatarWalksUpToThreeTilesHorizontalFirstAndJumpsFurther)
{
    const u16 peer = PeerAt("Ann", 3, 3);
    Frames(4);
    const int slot = AvatarOf(peer);
    ASSERT_GE(slot, 0);
    ObjectEvent *obj = Object((u8)(kAvatarLocalId + slot));
    ASSERT_NE(obj, nullptr);

    // Two east, one north: each tile once, the horizontal ones first.
    server_.PeerMove(peer, 0, 0, 5, 2, DIR_NORTH, 0);
    // Starts with the present cell and then notes every change, so a skipped tile, a repeated one
    // or another order makes the list differ. The move from (3, 3) to (5, 2) is two tiles east and
    // one north, ending in grid cell (12, 9).
    std::vector<std::pair<s16, s16>> cells = {{obj->currentCoords.x, obj->currentCoords.y}};
    for (int i = 0; i < 120; i++)
    {
        Frames(1);
        if (cells.back() != std::make_pair(obj->currentCoords.x, obj->currentCoords.y))
            cells.push_back({obj->currentCoords.x, obj->currentCoords.y});
    }
    const std::vector<std::pair<s16, s16>> walked = {{10, 10}, {11, 10}, {12, 10}, {12, 9}};
    EXPECT_EQ(cells, walked);

    // A facing given while standing turns it; one outside 1-4 is ignored.
    server_.PeerMove(peer, 0, 0, 5, 2, DIR_EAST, 0);
    Frames(30);
    EXPECT_EQ(obj->facingDirection, DIR_EAST);
    server_.PeerMove(peer, 0, 0, 5, 2, 9, 0);
    Frames(30);
    EXPECT_EQ(obj->facingDirection, DIR_EAST);

    // With the dash bit the step is the fast walk.
    server_.PeerMove(peer, 0, 0, 6, 2, DIR_EAST, 1);
    // The action is set only during part of the 30 frames, so it is looked for after each frame
    // and remembered.
    bool fast = false;
    for (int i = 0; i < 30; i++)
    {
        Frames(1);
        fast |= obj->movementActionId == GetWalkFastMovementAction(DIR_EAST);
    }
    EXPECT_TRUE(fast);
    EXPECT_EQ(obj->currentCoords.x, 13);

    // Four tiles away: there at once, without the tiles between.
    server_.PeerMove(peer, 0, 0, 10, 2, DIR_EAST, 0);
    // Stops at the first change of x. A walk would show 14 here; the jump shows 10 + 7 = 17.
    ASSERT_TRUE(FramesUntil([&] { return obj->currentCoords.x != 13; }, 30));
    EXPECT_EQ(obj->currentCoords.x, 17);
    EXPECT_EQ(obj->currentCoords.y, 9);

    // A position off the layout is not followed.
    server_.PeerMove(peer, 0, 0, 300, -40, DIR_EAST, 0);
    // The avatar keeps its last good cell and is not removed.
    Frames(10);
    EXPECT_EQ(obj->currentCoords.x, 17);
    EXPECT_EQ(obj->currentCoords.y, 9);
}

TEST_F(OnlineField, AvatarsShowTheEditionAndSpawnOnlyInsideTheLayout)
{
    struct Case
    {
        u8 gender, edition;
        s16 x, y;
        int gfx;   // -1: no avatar
    };
    // In these rows the graphics follow the gender alone, and the unknown editions 7 and 200 still
    // give an avatar. The last two peers stand outside: x = 20 when the columns are 0 to 19, and y
    // = -1 above the top row.
    const Case cases[] = {
        {0, 1, 2, 2, OBJ_EVENT_GFX_ONLINE_MALE},
        {1, 0, 3, 2, OBJ_EVENT_GFX_ONLINE_FEMALE},
        {0, 7, 4, 2, OBJ_EVENT_GFX_ONLINE_MALE},   // an edition this game does not know
        {1, 200, 5, 2, OBJ_EVENT_GFX_ONLINE_FEMALE},
        {0, 0, 20, 2, -1},                          // one past the east edge
        {0, 0, 2, -1, -1},
    };
    std::vector<u16> peers;
    for (const Case &c : cases)
    {
        const u16 peer = server_.AddPeer("Bo", 2);
        server_.PeerLooks(peer, c.gender, c.edition);
        server_.PeerMove(peer, 0, 0, c.x, c.y, DIR_SOUTH, 0);
        peers.push_back(peer);
    }
    Frames(4);
    for (size_t i = 0; i < peers.size(); i++)
    {
        SCOPED_TRACE(i);
        const int slot = AvatarOf(peers[i]);
        if (cases[i].gfx < 0)
        {
            EXPECT_EQ(slot, -1);
            continue;
        }
        // Asserted before slot is used, since -1 would turn into local id 223, the guide's.
        ASSERT_GE(slot, 0);
        ObjectEvent *obj = Object((u8)(kAvatarLocalId + slot));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->graphicsId, cases[i].gfx);
    }
}

TEST_F(OnlineField, AMapChangeForgetsTheAvatarsAndADisconnectRemovesThemAndGoesBack)
{
    const u16 peer = PeerAt("Ann", 3, 3);
    Frames(4);
    ASSERT_GE(AvatarOf(peer), 0);

    // Another map: the slots are forgotten and a player of map A not shown.
    gSaveBlock1Ptr->location.mapNum = 1;
    Frames(2);
    EXPECT_EQ(AvatarOf(peer), -1);
    gSaveBlock1Ptr->location.mapNum = 0;
    // Only the map number was changed and no map was loaded, so the object of the first visit is
    // still there. It is removed by hand to let the avatar spawn afresh; the single peer had slot
    // 0, hence the first avatar id.
    RemoveObjectEventByLocalIdAndMap(kAvatarLocalId, 0, 0);
    Frames(2);
    const int slot = AvatarOf(peer);
    ASSERT_GE(slot, 0);
    ASSERT_NE(Object((u8)(kAvatarLocalId + slot)), nullptr);

    // The server goes: the avatar goes and the lost-server script starts.
    sOffline = {TRUE, FALSE, 0, 1, 4, 5};
    // The offline position set above is map number 1 at (4, 5). Having one is what makes the
    // lost-server script start; the next test shows the case without.
    server_.CloseGameClients();
    ASSERT_TRUE(FramesUntil([] { return !PcNetConnected(); }, 60));
    // The loop ends as soon as the connection is seen to be down. The presence update of one more
    // frame then removes the avatar and starts the script.
    Frames(1);
    EXPECT_EQ(Object((u8)(kAvatarLocalId + slot)), nullptr);
    EXPECT_EQ(AvatarPlayer(slot), -1);
    EXPECT_TRUE(Started(Online_EventScript_LostServer));

    // Its special warps back to the offline position and forgets it.
    Online_ReturnOffline();
    EXPECT_FALSE(sOffline.valid);
    // Online_ReturnOffline only sets the destination. The location and the position in the save
    // block change here.
    WarpIntoMap();
    EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, 1);
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, 4);
    EXPECT_EQ(gSaveBlock1Ptr->pos.y, 5);
}

// SetUp cleared sOffline, so there is nowhere to go back to and the field simply goes on.
TEST_F(OnlineField, WithoutAnOfflinePositionALostServerStartsNothing)
{
    server_.CloseGameClients();
    ASSERT_TRUE(FramesUntil([] { return !PcNetConnected(); }, 60));
    Frames(3);
    EXPECT_FALSE(ScriptContext_IsEnabled());
}

TEST_F(OnlineField, ASaveMadeOnlineContinuesAtTheOfflinePositionUntilBackOffline)
{
    sOffline = {TRUE, FALSE, 0, 2, 6, 7};
    // Called directly, as a save would. It points the continue warp at map number 2, cell (6, 7);
    // warp id -1 means that the coordinates count and not a warp of the map.
    PcOnlineOnSave();
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.mapNum, 2);
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.warpId, -1);
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.x, 6);
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.y, 7);
    EXPECT_TRUE(sOffline.continueWarpSet);
    // Without a valid offline position the next save takes back the mark that the continue warp
    // was set by online play.
    sOffline.valid = FALSE;
    PcOnlineOnSave();
    EXPECT_FALSE(sOffline.continueWarpSet);
}

// --- Requests ---

TEST_F(OnlineField, ARequestEndsWithTheAnswerOrAfterTheTimeOut)
{
    struct Case
    {
        const char *what;
        bool accept, answer;
        u16 result;
        // An upper limit when an answer comes, but an exact count when none does: the request then
        // gives up on frame 1800.
        int frames;   // frames by which the script goes on
    };
    const Case cases[] = {
        {"accepted", true, true, 1, 10},
        {"declined", false, true, 0, 10},
        {"never answered", true, false, 0, 1800},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        server_.peersAccept = c.accept;
        server_.answerGame = c.answer;
        const u16 peer = PeerAt("Cy", 4, 4);
        Frames(2);
        sTargetPlayerId = peer;
        // The kind of request goes in through this variable and must come out in sTargetKind.
        gSpecialVar_0x8004 = 3;
        gSpecialVar_Result = kSentinel;
        // The context is stopped first, so finding it enabled at the end shows that the request
        // let the script go on.
        ScriptContext_Stop();
        Online_SendRequest();
        int frames = 0;
        // Runs tasks and network without the rest of the field frame, so one round is one frame of
        // the time-out. The limit of 2000 lies above the 1800 expected, so a request that never
        // ends fails the count and does not hang the test.
        while (gSpecialVar_Result == kSentinel && frames < 2000)
        {
            RunTasks();
            server_.Pump(1);
            frames++;
        }
        EXPECT_EQ(gSpecialVar_Result, c.result);
        if (c.answer)
            EXPECT_LE(frames, c.frames);
        else
            EXPECT_EQ(frames, c.frames);
        EXPECT_TRUE(ScriptContext_IsEnabled());
        EXPECT_EQ(sTargetKind, 3);
        // A link session exists after an accepted request and in no other case.
        EXPECT_EQ(PcNetLinkActive() != 0, c.result == 1);
        server_.answerGame = true;
        // Ends the session of the accepted case and takes the peer away, so that the next case
        // starts without a link.
        server_.EndSession();
        server_.RemovePeer(peer);
        server_.Pump(3);
        ScriptContext_Stop();
    }
}

TEST_F(OnlineField, AnIncomingRequestWaitsForTheFreePlayerAndIsDeclinedAfterSixHundredFrames)
{
    const u16 peer = PeerAt("Dee", 4, 4);
    Frames(2);

    // Busy the whole time: declined once the wait passes 600 frames.
    LockPlayerFieldControls();
    server_.PeerRequest(peer, me_, 1);
    // Still short of 600 frames; the 20 after that pass the limit. The margin on both sides leaves
    // room for the time the request takes to arrive.
    Frames(590);
    server_.Pump(2);
    EXPECT_TRUE(Sent(kRespondType).empty());
    Frames(20);
    server_.Pump(2);
    std::vector<NetFrame> answers = Sent(kRespondType);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_GE(answers[0].payload.size(), 3u);
    // The answer names the asking player, low byte first, and then 0 for declined.
    EXPECT_EQ(answers[0].payload[0] | answers[0].payload[1] << 8, peer);
    EXPECT_EQ(answers[0].payload[2], 0);
    UnlockPlayerFieldControls();
    // The declined request is gone: with the player free again no script starts for it.
    Frames(5);
    EXPECT_FALSE(ScriptContext_IsEnabled());

    // Busy for a while, then free: the request's script starts.
    LockPlayerFieldControls();
    server_.PeerRequest(peer, me_, 3);
    // Well below the limit of 600, so the request is still waiting when the controls are unlocked,
    // and the next frame takes it up.
    Frames(100);
    UnlockPlayerFieldControls();
    Frames(1);
    EXPECT_TRUE(Started(Online_EventScript_IncomingRequest));
    EXPECT_EQ(gSpecialVar_0x8006, 3);
    EXPECT_EQ(sTargetPlayerId, peer);
    EXPECT_EQ(sTargetKind, 3);
    u8 expected[32];
    BufferPlayerName(expected, peer);
    EXPECT_EQ(memcmp(gStringVar1, expected, 8), 0);
    // Still the one answer from before: a request that reaches its script is not answered until
    // the script does so.
    EXPECT_EQ(Sent(kRespondType).size(), 1u);
}

TEST_F(OnlineField, AFinishedSessionEndsAfterOneHundredTwentyIdleFieldFrames)
{
    // Outside the cable-club rooms.
    gSaveBlock1Ptr->location.mapGroup = 3;
    const u16 peer = server_.AddPeer("Eve", 3);
    server_.StartSession({me_, peer}, 3);
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetLinkActive() != 0; }));

    // Not idle while the controls are locked.
    LockPlayerFieldControls();
    // More than the 120 idle frames that end a session, so counting while locked would show here.
    Frames(200);
    server_.Pump(2);
    EXPECT_TRUE(Sent(kLinkEndType).empty());
    UnlockPlayerFieldControls();

    // Just short of 120 idle frames; the ten below bring the count to 128, past the limit.
    Frames(118);
    server_.Pump(2);
    EXPECT_TRUE(Sent(kLinkEndType).empty());
    EXPECT_NE(PcNetLinkActive(), 0);
    Frames(10);
    server_.Pump(2);
    EXPECT_FALSE(Sent(kLinkEndType).empty());
    EXPECT_EQ(PcNetLinkActive(), 0);
}

TEST_F(OnlineField, TalkingToAnAvatarTargetsItsPlayerWhileTheServerListsIt)
{
    const u16 peer = PeerAt("Fay", 3, 3);
    Frames(4);
    const int slot = AvatarOf(peer);
    ASSERT_GE(slot, 0);
    sTargetPlayerId = 0;
    // Asking for the script also picks the target: the player behind the avatar is stored for the
    // script to use.
    EXPECT_EQ(Online_GetAvatarScript((u8)(kAvatarLocalId + slot)), Online_EventScript_TalkToPlayer);
    EXPECT_EQ(sTargetPlayerId, peer);
    // A neighbouring slot without a player; the modulo keeps it among the ten slots.
    EXPECT_EQ(Online_GetAvatarScript((u8)(kAvatarLocalId + (slot + 1) % 10)), nullptr);
    EXPECT_EQ(Online_GetAvatarScript(1), nullptr);   // the map's own objects keep their scripts
    EXPECT_EQ(Online_GetAvatarScript(kGuideLocalId), nullptr);   // not on the upper floor
    server_.RemovePeer(peer);
    // Only the network runs, no field frame, so the avatar's object has not been taken away yet.
    // The server's list alone decides that there is nobody to talk to.
    server_.Pump(3);
    EXPECT_EQ(Online_GetAvatarScript((u8)(kAvatarLocalId + slot)), nullptr);
}

TEST_F(OnlineField, AddingAFriendSendsTheTargetsNameAndTag)
{
    const u16 peer = server_.AddPeer("Gus", 0x1234);
    server_.Pump(3);
    sTargetPlayerId = peer;
    gSpecialVar_Result = kSentinel;
    Online_AddFriend();
    ASSERT_TRUE(FramesUntil([] { return gSpecialVar_Result != kSentinel; }, 300));
    server_.Pump(2);
    EXPECT_EQ(gSpecialVar_Result, 1);
    const PcNetPlayer *p = Online_FindPlayer(peer);
    ASSERT_NE(p, nullptr);
    std::vector<u8> want(p->name, p->name + 8);
    // The friend request carries the 8 name bytes and then the tag 0x1234 with its low byte first:
    // 0x34, 0x12.
    want.push_back(0x34);
    want.push_back(0x12);
    bool sent = false;
    for (const NetFrame &f : server_.masterFrames)
        sent |= f.type == 5 && f.payload == want;
    EXPECT_TRUE(sent);

    // Refused by the master: 0.
    server_.requestError = 1;
    gSpecialVar_Result = kSentinel;
    Online_AddFriend();
    ASSERT_TRUE(FramesUntil([] { return gSpecialVar_Result != kSentinel; }, 300));
    EXPECT_EQ(gSpecialVar_Result, 0);
    server_.requestError = -1;

    // Gone: 0 on the next frame without asking the master.
    server_.RemovePeer(peer);
    server_.Pump(3);
    server_.masterFrames.clear();
    gSpecialVar_Result = kSentinel;
    // Stopped by hand as a waiting script would be. The result is there as soon as
    // Online_AddFriend returns, but the script goes on only with the next frame.
    ScriptContext_Stop();
    Online_AddFriend();
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_FALSE(ScriptContext_IsEnabled());
    Frames(1);
    EXPECT_TRUE(ScriptContext_IsEnabled());
    server_.Pump(2);
    EXPECT_TRUE(server_.masterFrames.empty());
}

TEST_F(OnlineField, TheCommandLineSendsChatAndARequestOnceThePlayerIsFree)
{
    // The single player on the same map, so the command line's request must go to this one and not
    // to the peer below.
    const u16 peer = PeerAt("Hal", 3, 3);
    server_.AddPeer("Ivy", 5);   // on no map
    Frames(2);
    strcpy(gPcDebugNet.chat, "hello there");
    gPcDebugNet.request_kind = 2;
    LockPlayerFieldControls();
    // While the controls are locked neither order may be used up; both are carried out and cleared
    // in the first free frame.
    Frames(5);
    EXPECT_STREQ(gPcDebugNet.chat, "hello there");
    EXPECT_EQ(gPcDebugNet.request_kind, 2);
    UnlockPlayerFieldControls();
    Frames(1);
    server_.Pump(3);
    EXPECT_EQ(gPcDebugNet.chat[0], '\0');
    EXPECT_EQ(gPcDebugNet.request_kind, 0);
    EXPECT_TRUE(Started(Online_EventScript_DebugRequest));
    EXPECT_EQ(sTargetPlayerId, peer);
    EXPECT_EQ(gSpecialVar_0x8004, 2);
    // The line goes out in game text with its end mark.
    std::vector<NetFrame> chat = Sent(0x42);
    ASSERT_EQ(chat.size(), 1u);
    // "hello there" has 11 characters, and the end mark makes 12.
    EXPECT_EQ(chat[0].payload.size(), 12u);
    EXPECT_EQ(chat[0].payload.back(), 0xFF);

    // Accepting every request: an incoming one starts the accepting script.
    ScriptContext_Stop();
    UnlockPlayerFieldControls();
    gPcDebugNet.accept = 1;
    server_.PeerRequest(peer, me_, 3);
    ASSERT_TRUE(FramesUntil([] { return ScriptContext_IsEnabled(); }, 30));
    EXPECT_TRUE(Started(Online_EventScript_DebugAccept));
}

// The same world without the join, for the tests in which the game connects by itself.
class OnlineOffline : public OnlineField
{
protected:
    bool JoinAtStart() const override { return false; }
};

TEST_F(OnlineOffline, AutoJoinRegistersAndJoinsTheFirstHomeServer)
{
    gPcDebugNet.autojoin = 1;
    ASSERT_TRUE(FramesUntil([] { return PcNetConnected(); }, 600));
    EXPECT_STREQ(PcNetConnectedServerName(), PcNetServerName(0));
    ASSERT_FALSE(server_.accounts.empty());
    EXPECT_EQ(memcmp(server_.accounts.back().name, kName, 8), 0);
    // Joined, it asks nothing more.
    server_.masterFrames.clear();
    // The auto-join setting is still on here; being connected is what keeps it quiet.
    Frames(30);
    server_.Pump(2);
    EXPECT_TRUE(server_.masterFrames.empty());
}

TEST_F(OnlineOffline, AutoJoinSendsTheCommandLineChatOnceJoined)
{
    gPcDebugNet.autojoin = 1;
    strcpy(gPcDebugNet.chat, "hi");
    Frames(1);
    // Free but not yet joined: the line waits.
    EXPECT_FALSE(PcNetConnected());
    EXPECT_STREQ(gPcDebugNet.chat, "hi");
    ASSERT_TRUE(FramesUntil([] { return PcNetConnected(); }, 600));
    Frames(2);
    server_.Pump(3);
    EXPECT_EQ(gPcDebugNet.chat[0], '\0');
    std::vector<NetFrame> chat = Sent(0x42);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].payload.size(), 3u);
}

// A master that drops every connection: the auto-join tries again after 1,
// 2, 4 ... seconds, not every frame, and says the kind of failure once.
TEST_F(OnlineOffline, AutoJoinBacksOffAfterAFailure)
{
    server_.closeMasterOn = 1;   // the hello that starts every connection
    // The waits between tries are measured on the system clock. The test stops it and moves it by
    // hand, so 400 frames of 50 ms pass as 20 seconds without real waiting.
    u64 now = 7000000;
    orvane_test::StopSystemClockAt(now);
    gPcDebugNet.autojoin = 1;
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 20 * 20; frame++)   // 20 s in frames of 50 ms
    {
        Frames(1);
        now += 50;
        orvane_test::StopSystemClockAt(now);
    }
    std::string err = testing::internal::GetCapturedStderr();
    // The clock is shared by all tests and must run again before this one can end, so no assertion
    // that returns early stands before this line.
    orvane_test::RunSystemClock();
    std::vector<u8> types = server_.TypesSent(true);
    // Tries at about 0, 1, 3, 7 and 15 s; the next would be at 31.
    EXPECT_EQ(std::count(types.begin(), types.end(), 1), 5);
    size_t said = 0;
    for (size_t at = err.find("Auto-join:"); at != std::string::npos; at = err.find("Auto-join:", at + 1))
        said++;
    EXPECT_EQ(said, 1u) << err;
    EXPECT_FALSE(PcNetConnected());
}

// The link battle and trade start once the screen is black and the close
// barrier has taken the remote players away.
TEST_F(OnlineField, TheSessionStartsTheLinkBattleOrTheTradeMenuAfterTheFade)
{
    struct Case
    {
        const char *what;
        u16 (*start)(void);
        u16 kind;
        MainCallback to;
        u32 battleType;
        int minFrames;   // frames it waits after the fade
    };
    const Case cases[] = {
        {"single battle", Online_StartBattle, 1, CB2_InitBattle, BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER, 20},
        {"double battle", Online_StartBattle, 2, CB2_InitBattle,
         BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, 20},
        {"trade", Online_StartTrade, 3, CB2_StartCreateTradeMenu, 0, 0},
    };
    // The field's fade runs on the weather task, which this world lacks: it
    // stands finished at frame 30. The remote players go at `gone`.
    constexpr int kFadeEnds = 30;
    // Runs one start from a fresh state and returns the number of rounds until the main callback
    // changes, or 400 if it never does. The second argument is the first frame at which the remote
    // players are gone.
    const auto run = [](const Case &c, int gone) {
        ResetTasks();
        UnlockPlayerFieldControls();
        gMain.callback2 = CB2_OverworldBasic;
        gMain.savedCallback = nullptr;
        gBattleTypeFlags = 0;
        gTrainerBattleOpponent_A = 0;
        gSpecialVar_0x8004 = c.kind;
        c.start();
        int frame = 0;
        for (; frame < 400 && gMain.callback2 == CB2_OverworldBasic; frame++)
        {
            // Set by hand before the tasks run: the fade is active in frames 0 to 29 and the
            // remote players are present in frames 0 to gone - 1.
            gPaletteFade.active = frame < kFadeEnds;
            gReceivedRemoteLinkPlayers = frame < gone;
            RunTasks();
        }
        return frame;
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Gone at once: it waits for the fade and its delay.
        const int quick = run(c, 0);
        // For a battle this allows 51 to 53 rounds, the fade of 30 plus a delay of 20; for the
        // trade 31 to 33. The slack covers the steps between the task's states.
        EXPECT_GT(quick, kFadeEnds + c.minFrames);
        EXPECT_LE(quick, kFadeEnds + c.minFrames + 3);
        // Still there: it waits for the barrier.
        EXPECT_EQ(run(c, 200), 201);
        ASSERT_EQ(gMain.callback2, c.to);
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(gBattleTypeFlags, c.battleType);
        if (c.to == CB2_InitBattle)
        {
            EXPECT_EQ(gTrainerBattleOpponent_A, 0x800);
            EXPECT_EQ(gMain.savedCallback, CB2_ReturnFromCableClubBattle);
            EXPECT_EQ(gLinkType, LINKTYPE_BATTLE_IN_ROOM);
        }
    }
    // TearDown does not reset the battle flags or the remote players, so they are put back here
    // for the tests that follow.
    gMain.callback2 = CB2_OverworldBasic;
    gBattleTypeFlags = 0;
    gReceivedRemoteLinkPlayers = 0;
}

TEST_F(OnlineField, UnsetItemsOfTheOnlineMenusGetTheirWordingAndSetOnesStay)
{
    // An all-zero buffer counts as an item without wording. SetUp has already filled this one, so
    // it is emptied before the second InitOnlineScripts.
    memset(sMultichoiceText_OnlinePlayer_0, 0, MULTICHOICE_TEXT_CAPACITY);
    u8 own[MULTICHOICE_TEXT_CAPACITY];
    memset(own, 0, sizeof(own));
    own[0] = ScriptAsmGameChar('Q');
    own[1] = EOS;
    memcpy(sMultichoiceText_GlobalTrade_3, own, sizeof(own));
    InitOnlineScripts();
    const u8 battle[] = {ScriptAsmGameChar('B'), ScriptAsmGameChar('A'), ScriptAsmGameChar('T'),
                         ScriptAsmGameChar('T'), ScriptAsmGameChar('L'), ScriptAsmGameChar('E'), EOS};
    EXPECT_EQ(memcmp(sMultichoiceText_OnlinePlayer_0, battle, sizeof(battle)), 0);
    // The end mark also fills the rest of the buffer, up to its last byte.
    EXPECT_EQ(sMultichoiceText_OnlinePlayer_0[MULTICHOICE_TEXT_CAPACITY - 1], EOS);
    EXPECT_EQ(memcmp(sMultichoiceText_GlobalTrade_3, own, sizeof(own)), 0);
}

// --- Random trade and mailbox ---

struct Reply
{
    const char *what;
    std::vector<u8> reply;   // empty with error >= 0: the master refuses
    int error;
    // 1 for a trade, 2 when the server kept the creature, 3 when it was not legal, 0 for any other
    // failure.
    u16 result;
    bool saved;
    u16 slot0, slot1;   // party species after
    u8 partyCount;
    bool complains;     // one line on stderr
};

// Builds the reply to a random trade: a status byte, 1 for a creature in return and 0 for none,
// followed by the creature's record.
std::vector<u8> WonderReply(u8 status, const std::vector<u8> &record)
{
    std::vector<u8> r(1 + record.size());
    r[0] = status;
    std::copy(record.begin(), record.end(), r.begin() + 1);
    return r;
}

TEST_F(OnlineField, TheRandomTradeFollowsTheServersReply)
{
    Critter bad = MakeCritter(kSpecies + 1, 30);
    // With one bit changed the checksum no longer fits the data, so the game has to reject the
    // record.
    bad.box.checksum ^= 1;
    const std::vector<u8> received = RecordBytes(MakeCritter(kSpecies + 1, 30));
    // A save belongs to the two outcomes that change the party. When the server keeps the offer,
    // the second creature moves up to slot 0 and the count drops to 1. A reply that is too short
    // fails silently, while a full record with bad contents also gives a line on stderr.
    const Reply cases[] = {
        {"traded", WonderReply(1, received), -1, 1, true, kSpecies + 1, kOtherSpecies, 2, false},
        {"kept by the server", WonderReply(0, std::vector<u8>(100, 0)), -1, 2, true, kOtherSpecies, 0, 1, false},
        {"not legal", {}, 6, 3, false, kSpecies, kOtherSpecies, 2, false},
        {"another error", {}, 1, 0, false, kSpecies, kOtherSpecies, 2, false},
        {"a short reply", WonderReply(1, std::vector<u8>(received.begin(), received.begin() + 99)), -1, 0, false,
         kSpecies, kOtherSpecies, 2, false},
        {"a hostile record", WonderReply(1, RecordBytes(bad)), -1, 0, false, kSpecies, kOtherSpecies, 2, true},
        {"level 0", WonderReply(1, RecordBytes(MakeCritter(kSpecies + 1, 0))), -1, 0, false, kSpecies,
         kOtherSpecies, 2, true},
    };
    for (const Reply &c : cases)
    {
        SCOPED_TRACE(c.what);
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = MakeCritter(kSpecies, 10);
        gPlayerParty[1] = MakeCritter(kOtherSpecies, 12);
        gPlayerPartyCount = 2;
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        // Taken away first, because a case without a reply must not get that of the case before.
        server_.replies.clear();
        if (!c.reply.empty())
            server_.replies[kWonderType] = c.reply;
        server_.requestError = c.error;
        server_.masterFrames.clear();
        // The party slot of the creature to offer.
        gSpecialVar_0x8004 = 0;
        gSpecialVar_Result = kSentinel;
        testing::internal::CaptureStderr();
        Online_BlindTrade();
        // The return value is not needed: after a time-out the sentinel is still there and fails
        // the check of the result.
        FramesUntil([] { return gSpecialVar_Result != kSentinel; }, 300);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(FlashWritten(), c.saved);
        EXPECT_EQ(Species(gPlayerParty[0]), c.slot0);
        EXPECT_EQ(Species(gPlayerParty[1]), c.slot1);
        EXPECT_EQ(gPlayerPartyCount, c.partyCount);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.complains ? 1 : 0) << err;
        // The offer carried the party creature's record.
        bool offered = false;
        for (const NetFrame &f : server_.masterFrames)
            offered |= f.type == kWonderType && f.payload == RecordBytes(MakeCritter(kSpecies, 10));
        EXPECT_TRUE(offered);
    }
    server_.requestError = -1;
}

// Builds a mailbox reply: three header bytes, of which the second tells whether a creature is
// waiting, and then the record. The other two stay 0.
std::vector<u8> MailReply(u8 full, const std::vector<u8> &record)
{
    std::vector<u8> r(3 + record.size(), 0);
    r[1] = full;
    std::copy(record.begin(), record.end(), r.begin() + 3);
    return r;
}

TEST_F(OnlineField, TheMailboxPlacesTheCreatureOrSaysWhyNot)
{
    Critter bad = MakeCritter(kSpecies + 1, 30);
    bad.box.checksum ^= 1;
    const std::vector<u8> mailed = RecordBytes(MakeCritter(kSpecies + 1, 30));
    struct Case
    {
        const char *what;
        std::vector<u8> reply;
        int error;
        int party;      // creatures in the party before
        bool boxesFull;
        // 1 for a creature placed, 2 for an empty mailbox, 4 for no room, 0 for any other failure.
        // toBox is checked only with result 1.
        u16 result, toBox;
        bool saved, asked, complains;
    };
    // With six in the party and full boxes the master is not even asked, so the creature stays in
    // the mailbox. With six in the party and empty boxes it goes into the first place of the first
    // box.
    const Case cases[] = {
        {"into the party", MailReply(1, mailed), -1, 2, false, 1, 0, true, true, false},
        {"into a box", MailReply(1, mailed), -1, 6, false, 1, 1, true, true, false},
        {"empty", MailReply(0, std::vector<u8>(100, 0)), -1, 2, false, 2, 0, false, true, false},
        {"a short reply", MailReply(1, std::vector<u8>(mailed.begin(), mailed.begin() + 99)), -1, 2, false, 0, 0,
         false, true, false},
        {"an error", {}, 1, 2, false, 0, 0, false, true, false},
        {"a hostile record", MailReply(1, RecordBytes(bad)), -1, 2, false, 0, 0, false, true, true},
        {"no room anywhere", MailReply(1, mailed), -1, 6, true, 4, 0, false, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ZeroPlayerPartyCritters();
        for (int i = 0; i < c.party; i++)
            gPlayerParty[i] = MakeCritter(kSpecies, (u8)(10 + i));
        gPlayerPartyCount = (u8)c.party;
        memset(&gCritterStorage, 0, sizeof(gCritterStorage));
        if (c.boxesFull)
            for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
                for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
                {
                    Critter filler = MakeCritter(kOtherSpecies, 5);
                    *GetBoxedCritterPtr(box, pos) = filler.box;
                }
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        server_.replies.clear();
        if (!c.reply.empty())
            server_.replies[kMailType] = c.reply;
        server_.requestError = c.error;
        server_.masterFrames.clear();
        gSpecialVar_0x8005 = kSentinel;
        gSpecialVar_Result = kSentinel;
        testing::internal::CaptureStderr();
        Online_CollectMail();
        FramesUntil([] { return gSpecialVar_Result != kSentinel; }, 300);
        // A request may still be on its way when the result is set. Without these pumps, finding
        // none at the master would prove nothing.
        server_.Pump(3);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(FlashWritten(), c.saved);
        bool asked = false;
        for (const NetFrame &f : server_.masterFrames)
            asked |= f.type == kMailType;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.complains ? 1 : 0) << err;
        if (c.result == 1)
        {
            EXPECT_EQ(gSpecialVar_0x8005, c.toBox);
            if (c.toBox)
                EXPECT_EQ(GetBoxCritterData3(GetBoxedCritterPtr(0, 0), CRITTER_FIELD_SPECIES, nullptr), kSpecies + 1u);
            else
                EXPECT_EQ(Species(gPlayerParty[c.party]), kSpecies + 1);
            // 9 is the number that SetUp gave to species 26. Collecting the creature also marks it
            // as caught.
            EXPECT_TRUE(GetSetCritterdexFlag(9, FLAG_GET_CAUGHT));
        }
        else
        {
            // Nothing may change without a placement: the party keeps its size, and the first box
            // place is empty or still holds its filler.
            EXPECT_EQ(CalculatePlayerPartyCount(), c.party);
            EXPECT_EQ(GetBoxCritterData3(GetBoxedCritterPtr(0, 0), CRITTER_FIELD_SPECIES, nullptr),
                      c.boxesFull ? kOtherSpecies : 0u);
        }
    }
    server_.requestError = -1;
}

// --- World state ---

TEST_F(OnlineField, AnOutbreakTriggersOnlyOnItsMapWithSoundLevels)
{
    struct Case
    {
        const char *what;
        u8 mapNum;
        u16 species;
        u8 minLevel, maxLevel;
        bool triggers;
    };
    // Levels count as sound when 1 <= minLevel <= maxLevel <= 100, so 100 to 100 is still
    // accepted. The other rows each break a single condition.
    const Case cases[] = {
        {"sound", 0, kSpecies, 20, 24, true},
        {"one level", 0, kSpecies, 100, 100, true},
        {"levels reversed", 0, kSpecies, 30, 20, false},
        {"level 0", 0, kSpecies, 0, 10, false},
        {"above 100", 0, kSpecies, 90, 101, false},
        {"another map", 1, kSpecies, 20, 24, false},
        {"no species", 0, 0, 20, 24, false},
        {"species 201", 0, 201, 20, 24, false},
        {"species 412", 0, 412, 20, 24, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        server_.world = orvane_test::WorldBytes(0xFF, 0, PC_NET_EVENT_OUTBREAK, 0, c.mapNum, c.species, c.minLevel,
                                                c.maxLevel, 100, 0);
        server_.SendWorld();
        // The state of the previous case stays in force until the new one arrives, so the test
        // waits for the values of this case. Neighbouring rows must differ in at least one of the
        // compared fields, or the wait would end too early.
        ASSERT_TRUE(server_.PumpUntil([&] {
            const PcNetWorld *w = PcNetWorldState();
            return w != nullptr && w->species == c.species && w->minLevel == c.minLevel && w->maxLevel == c.maxLevel &&
                   w->mapNum == c.mapNum;
        }));
        // The level is drawn at random within the range, so the limits are checked over many
        // draws.
        for (int draw = 0; draw < 50; draw++)
        {
            u16 species = 0;
            u8 level = 0;
            ASSERT_EQ(Online_OutbreakCritter(&species, &level), c.triggers);
            if (c.triggers)
            {
                EXPECT_EQ(species, c.species);
                EXPECT_GE(level, c.minLevel);
                EXPECT_LE(level, c.maxLevel);
            }
        }
    }
}

TEST_F(OnlineField, ExtraShinyRollsComeFromTheBaseOddsAndTheTypeBoost)
{
    constexpr u8 kType = 5;
    gSpeciesInfo[kSpecies].types[0] = 1;
    // The boosted type is the second of the two, so a match in either place has to count. The
    // other species has type 1 in both places.
    gSpeciesInfo[kSpecies].types[1] = kType;
    gSpeciesInfo[kOtherSpecies].types[0] = 1;
    gSpeciesInfo[kOtherSpecies].types[1] = 1;
    struct Case
    {
        u16 baseOdds, boostOdds;
        u8 boostType;
        u16 species;
        u8 rolls;
    };
    // The results fit 8192 / odds - 1, cut off at 255: odds of 4096 give 1, 64 give 127 and 16
    // would give 511, so 255. Odds of 0 add nothing. If the boosted type matches, the better of
    // the two odds counts; they are not added.
    const Case cases[] = {
        {0, 0, 0xFF, kSpecies, 0},
        {8191, 0, 0xFF, kSpecies, 0},
        {8192, 0, 0xFF, kSpecies, 0},
        {16, 0, 0xFF, kSpecies, 255},
        {1, 0, 0xFF, kSpecies, 255},
        {4096, 0, 0xFF, kSpecies, 1},
        {4096, 64, kType, kSpecies, 127},      // the boost outranks the base
        {16, 64, kType, kSpecies, 255},        // the base outranks the boost
        {4096, 64, kType, kOtherSpecies, 1},   // another type
        {4096, 64, 18, kSpecies, 1},           // no such type
        {4096, 0, kType, kSpecies, 1},         // boost odds 0
        {16, 0, 0xFF, 412, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.baseOdds << " " << c.boostOdds << " " << (int)c.boostType << " "
                                        << c.species);
        server_.world = orvane_test::WorldBytes(c.boostType, c.boostOdds, 0, 0, 0, 0, 0, 0, 0, c.baseOdds);
        server_.SendWorld();
        ASSERT_TRUE(server_.PumpUntil([&] {
            const PcNetWorld *w = PcNetWorldState();
            return w != nullptr && w->baseShinyOdds == c.baseOdds && w->shinyOdds == c.boostOdds &&
                   w->boostType == c.boostType;
        }));
        EXPECT_EQ(Online_ShinyRerolls(c.species), c.rolls);
    }
    // Without a connection there is no world state, and no extra rolls remain from the last one.
    PcNetShutdown();
    EXPECT_EQ(Online_ShinyRerolls(kSpecies), 0);
}

TEST_F(OnlineField, AShinyCreatureMetInAWildBattleIsReported)
{
    // The owner id equals the personality, 0x124D, so all four halves combine to 0, which is
    // shiny. The plain creature's id gives 0x89AB ^ 0x124D = 0x9BE6, far too high.
    Critter shiny = MakeCritter(kSpecies, 20, 0x1234u + kSpecies);   // the personality: its halves cancel
    ASSERT_TRUE(IsCritterShiny(&shiny));
    Critter plain = MakeCritter(kSpecies, 20, 0x89AB0000u);
    ASSERT_FALSE(IsCritterShiny(&plain));
    gBattlerPositions[0] = 0;   // the player's side
    gBattlerPositions[1] = 1;   // the opponent's
    struct Case
    {
        const char *what;
        const Critter *critter;
        u32 battleType;
        u8 battler;
        bool caught, sent;
    };
    // A shiny is reported when it stands on the opponent's side or has just been caught, the
    // latter even with battler 0. In trainer and link battles nothing is sent, not even for a
    // catch.
    const Case cases[] = {
        {"the wild opponent", &shiny, 0, 1, false, true},
        {"caught", &shiny, 0, 0, true, true},
        {"the player's own", &shiny, 0, 0, false, false},
        {"not shiny", &plain, 0, 1, false, false},
        {"a trainer's", &shiny, BATTLE_TYPE_TRAINER, 1, false, false},
        {"a link battle's", &shiny, BATTLE_TYPE_LINK, 1, true, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        server_.gameFrames.clear();
        gBattleTypeFlags = c.battleType;
        Online_ShinyEvent(c.battler, c.critter, c.caught);
        server_.Pump(3);
        const std::vector<NetFrame> sent = Sent(0x49);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            ASSERT_EQ(sent[0].payload.size(), 14u);
            // The report starts with the caught flag, followed by the species with its low byte
            // first, and ends with the text end mark.
            EXPECT_EQ(sent[0].payload[0], c.caught ? 1 : 0);
            EXPECT_EQ(sent[0].payload[1] | sent[0].payload[2] << 8, kSpecies);
            EXPECT_EQ(sent[0].payload[13], 0xFF);
        }
    }
    gBattleTypeFlags = 0;
}

// --- Guide ---

class OnlineGuide : public OnlineField
{
protected:
    void SetUp() override
    {
        // Must come first: it resets the map header and the save block that the lines below
        // change.
        OnlineField::SetUp();
        // Graphics id 55 borrows the player's graphics here, so that the guide's object has
        // something to spawn with.
        gObjectEventGraphicsInfoPointers[55] = gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_RED_NORMAL];
        gMapHeader.mapLayoutId = 9;
        FlagClear(kGuideFlag);
    }
    // Runs the walk and lets both movements end.
    void Walk(u16 which)
    {
        gSpecialVar_0x8004 = which;
        Online_GuideWalk();
        for (int i = 0; i < 400; i++)
        {
            // Only tasks and sprites run, so neither the presence update nor the guide's idle
            // count interferes with the movements.
            RunTasks();
            AnimateSprites();
            if (ScriptMovement_IsObjectMovementFinished(kGuideLocalId, 0, 0) &&
                ScriptMovement_IsObjectMovementFinished(LOCALID_PLAYER, 0, 0))
                break;
        }
        // Ends the scripted movement of both objects, so that the next walk can give them a new
        // one.
        ScriptMovement_UnfreezeObjectEvents();
    }
    // Takes room coordinates, as the tables below do, and adds the border of 7.
    static void Place(ObjectEvent *obj, s16 roomX, s16 roomY)
    {
        MoveObjectEventToMapCoords(obj, (s16)(roomX + 7), (s16)(roomY + 7));
    }
};

TEST_F(OnlineGuide, TheGuideSpawnsAndStartsItsTourAfterThirtyIdleFrames)
{
    Frames(1);
    ObjectEvent *guide = Object(kGuideLocalId);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->currentCoords.x, 11);   // room (4, 5)
    EXPECT_EQ(guide->currentCoords.y, 12);
    EXPECT_EQ(guide->graphicsId, 55);
    // 20 frames before the interruption and 29 after it would be 49 in all, so the tour would
    // already have started if the count had gone on.
    Frames(20);
    LockPlayerFieldControls();   // an interruption starts the count again
    Frames(3);
    UnlockPlayerFieldControls();
    Frames(29);
    EXPECT_FALSE(FlagGet(kGuideFlag));
    EXPECT_FALSE(ScriptContext_IsEnabled());
    // The thirtieth idle frame in a row.
    Frames(1);
    EXPECT_TRUE(FlagGet(kGuideFlag));
    EXPECT_EQ(gSpecialVar_LastTalked, kGuideLocalId);
    EXPECT_TRUE(Started(Online_EventScript_Guide));
    EXPECT_EQ(Online_GetAvatarScript(kGuideLocalId), Online_EventScript_Guide);

    // Met once: never again on this save, and no guide off the upper floor.
    ScriptContext_Stop();
    // More than 30 idle frames, so it is the flag that holds the tour back.
    Frames(40);
    EXPECT_FALSE(ScriptContext_IsEnabled());
    gMapHeader.mapLayoutId = 10;
    EXPECT_EQ(Online_GetAvatarScript(kGuideLocalId), nullptr);
}

TEST_F(OnlineGuide, EachWalkEndsWithTheGuideAndThePlayerWhereTheyBelong)
{
    Frames(1);
    ObjectEvent *guide = Object(kGuideLocalId);
    ASSERT_NE(guide, nullptr);
    FlagSet(kGuideFlag);
    struct Case
    {
        const char *what;
        // 0, 1 and 2 lead to the desks at x = 2, 6 and 10, with the guide in row 4 and the player
        // below in row 5. 3 sends the guide back to the post at (1, 6), and 4 brings it to the
        // player.
        u16 walk;
        s16 guideX, guideY, playerX, playerY;
        s16 guideToX, guideToY;
        u8 guideFacing;
        s16 playerToX, playerToY;
        u8 playerFacing;
    };
    // When coming to the player, the guide stops on the inner side: at x = 3 for a player at 2, at
    // x = 12 for one at 13. If the player occupies the post, the guide ends at (4, 5), the cell
    // where it first spawned.
    const Case cases[] = {
        {"come to the player on the left", 4, 4, 5, 2, 8, 3, 8, DIR_WEST, 2, 8, DIR_EAST},
        {"come to the player on the right", 4, 4, 5, 13, 8, 12, 8, DIR_EAST, 13, 8, DIR_WEST},
        {"to a desk from below", 0, 4, 5, 4, 6, 2, 4, DIR_SOUTH, 2, 5, DIR_NORTH},
        {"along the desk row, the player behind", 1, 2, 4, 2, 5, 6, 4, DIR_SOUTH, 6, 5, DIR_NORTH},
        {"along the desk row, the player beside", 2, 6, 4, 7, 4, 10, 4, DIR_SOUTH, 10, 5, DIR_NORTH},
        {"already at the desk", 1, 6, 4, 6, 5, 6, 4, DIR_SOUTH, 6, 5, DIR_NORTH},
        {"back to the post", 3, 10, 4, 10, 5, 1, 6, DIR_WEST, 10, 5, DIR_SOUTH},
        {"back, the player at the post", 3, 10, 4, 1, 6, 4, 5, DIR_SOUTH, 1, 6, DIR_SOUTH},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Place(guide, c.guideX, c.guideY);
        Place(Player(), c.playerX, c.playerY);
        // Both start facing south, so any other expected facing must come from the walk.
        Player()->facingDirection = DIR_SOUTH;
        guide->facingDirection = DIR_SOUTH;
        Walk(c.walk);
        EXPECT_EQ(guide->currentCoords.x - 7, c.guideToX);
        EXPECT_EQ(guide->currentCoords.y - 7, c.guideToY);
        EXPECT_EQ(guide->facingDirection, c.guideFacing);
        EXPECT_EQ(Player()->currentCoords.x - 7, c.playerToX);
        EXPECT_EQ(Player()->currentCoords.y - 7, c.playerToY);
        EXPECT_EQ(Player()->facingDirection, c.playerFacing);
    }

    // Removed only at its post.
    Place(guide, 2, 6);
    // One tile beside the post is not enough for the removal.
    Online_GuideRemove();
    EXPECT_NE(Object(kGuideLocalId), nullptr);
    Place(guide, 1, 6);
    Online_GuideRemove();
    EXPECT_EQ(Object(kGuideLocalId), nullptr);
}

}   // namespace
