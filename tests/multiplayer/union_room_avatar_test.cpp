// The other players in the union room: characters walking in around the
// local player (through the scene harness), a leaving player's character
// removed at once, group figures blocking their tiles, the facing rules and
// pressing A in front of a figure.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "union_room_world.h"
#include "wlx_air.h"

namespace {

using namespace union_room_world;

// The room as the avatar code sees it: objects, figures and the list.
WirelessLink_URoom sRoom;
// The list that sRoom.playerList points to; tests edit its entries, then let
// UpdateUnionRoomPlayerSprites carry the change over to the figures.
WlxPlayerList sList;

void SetUpFigures()
{
    memset(&sRoom, 0, sizeof(sRoom));
    // Has to follow the memset, which would wipe the pointer.
    sRoom.playerList = &sList;
    ClearWlxPlayerList(sList.players, UR_ROOM_PLAYERS);
    InitUnionRoomPlayerObjects(sRoom.objects);
    for (s32 g = 0; g < UR_GROUP_POSITIONS; g++)
        CreateUnionRoomPlayerSprites(sRoom.spriteIds, g);
    // Opens the group tiles, so that a blocked tile found later is due to a figure that has been
    // shown.
    MakeGroupAssemblyAreasPassable();
}

// Fills position g with a player whose id is 0x100 + g, so positions never share one. Without
// partners, whatever Player put into partnerInfo is kept; otherwise exactly four bytes are copied.
// Nothing appears until the sprites are updated.
void SetEntry(u32 g, u8 activity, u8 anim, const u8 partners[4] = nullptr)
{
    WlxPlayer &p = sList.players[g];
    p.wlx = Player(activity, (u16)(0x100 + g), 0, "PAL");
    if (partners != nullptr)
        memcpy(p.wlx.data.partnerInfo, partners, 4);
    WlxPlayerSetScheduledAnim(&p, anim);
    p.timeoutCounter = 0;
}

bool CharacterExists(u32 g)
{
    u8 id;
    // The lookup returns true when it fails to find the object, hence the negation.
    return !TryGetObjectEventIdByLocalIdAndMap((u8)(kFirstLocalId + g), MAP_NUM_UNION_ROOM, MAP_GROUP_UNION_ROOM, &id);
}

// --- Walk-ins through the scene harness ---

struct WalkView
{
    u8 state;
    bool hidden, exists;
    s16 x, y, destX, destY;
};

// One view is added per frame, so an index into this list is also the frame number.
std::vector<WalkView> sViews;
// Called after a frame's view has been filled in, so whatever the hook changes shows up in the
// next view at the earliest.
std::function<void(int)> sAtFrame;

// Whether the walk-in is asked for once the player heads for the leader tile
// (else at once).
bool sRequestOnTheWay;

void RequestWalkIn()
{
    SetEntry(0, IN_UNION_ROOM, WLX_PLAYER_PRESENT);
    UpdateUnionRoomPlayerSprites(&sRoom);
}

// The figures are set up after the room is arranged, and the walk-in is requested here unless the
// test wants to do so midway.
void ArrangeWalkIn()
{
    ArrangeUnionRoom();
    SetUpFigures();
    if (!sRequestOnTheWay)
        RequestWalkIn();
}

void RecordWalkIn()
{
    WalkView v{};
    v.state = sRoom.objects[0].state;
    v.hidden = FlagGet(UR_FLAG_HIDE_BASE);
    v.exists = CharacterExists(0);
    const ObjectEvent *player = PlayerAvatarObject();
    v.x = player->currentCoords.x;
    v.y = player->currentCoords.y;
    // During a step the destination is already the next tile, so both positions are recorded to
    // tell whether the player occupies or is about to enter a tile.
    PlayerGetDestCoords(&v.destX, &v.destY);
    if (sAtFrame)
        sAtFrame((int)sViews.size());
    sViews.push_back(v);
}

class UnionRoomAvatars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        sViews.clear();
        sAtFrame = nullptr;
        avatar_world::gAfterEachFrame = RecordWalkIn;
    }
    void TearDown() override
    {
        // Both hooks are globals, and a test's lambda holds references to its local variables;
        // left in place it would be called after those are gone.
        avatar_world::gAfterEachFrame = nullptr;
        sAtFrame = nullptr;
    }
};

// The character may wait in its walk-in state for as long as needed, but must not exist until the
// player is neither on the leader tile nor heading for it. It must still appear in the end, so
// waiting forever fails as well.
TEST_F(UnionRoomAvatars, ACharacterNeverWalksInOnTheLocalPlayersTile)
{
    const Coords16 leader = Tile(0, 0);
    struct Case
    {
        const char *name;
        Coords16 start;
        u8 facing;
        u16 key;
        int waitFrames;   // frames before the key is held
        bool onTheWay;    // asked for once the player heads for the tile
    };
    // The first row stands on the tile for 20 frames before holding right. The second starts two
    // tiles to the east and holds left at once, so the request arrives while the player is
    // stepping onto the tile.
    const Case kCases[] = {
        {"standing on the tile, then leaving", leader, DIR_EAST, DPAD_RIGHT, 20, false},
        {"walking onto the tile and on", {(s16)(leader.x + 2), leader.y}, DIR_WEST, DPAD_LEFT, 0, true},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        sViews.clear();
        sAtFrame = nullptr;
        // For the first row this gives 20 empty frames and 40 with the key, 60 entries in a walk
        // of 100 frames, which leaves time for the walk-in to finish.
        std::vector<u16> keys((size_t)c.waitFrames, 0);
        keys.insert(keys.end(), 40, c.key);
        sRequestOnTheWay = c.onTheWay;
        bool requested = !c.onTheWay;
        sAtFrame = [&](int) {
            s16 x, y;
            PlayerGetDestCoords(&x, &y);
            // The flag makes this fire once, on the first frame in which the leader tile is the
            // player's destination.
            if (!requested && x == leader.x && y == leader.y)
            {
                requested = true;
                RequestWalkIn();
            }
        };
        avatar_world::Walk(c.start, c.facing, keys, c.waitFrames + 80, ArrangeWalkIn);
        sRequestOnTheWay = false;
        EXPECT_TRUE(requested);
        ASSERT_FALSE(sViews.empty());
        bool appeared = false;
        for (size_t f = 0; f < sViews.size(); f++)
        {
            const WalkView &v = sViews[f];
            bool playerThere = (v.x == leader.x && v.y == leader.y) || (v.destX == leader.x && v.destY == leader.y);
            // Only the frame of appearance is checked against the player; where the player goes
            // later doesn't matter here.
            if (!appeared && v.exists)
            {
                EXPECT_TRUE(requested);
                appeared = true;
                EXPECT_FALSE(playerThere) << "frame " << f;
            }
            // While the player stands still on the tile the walk-in has to be pending and the
            // character hidden. With no wait frames, as in the second row, this checks nothing.
            if (f < (size_t)c.waitFrames)
            {
                EXPECT_EQ(v.state, UR_OBJ_WALKING_IN) << f;
                EXPECT_TRUE(v.hidden) << f;
            }
        }
        EXPECT_TRUE(appeared);
        EXPECT_EQ(sViews.back().state, UR_OBJ_SHOWN);
        EXPECT_FALSE(sViews.back().hidden);
    }
}

TEST_F(UnionRoomAvatars, APlayerLeavingDuringTheWalkInIsRemovedAtOnce)
{
    // The player stands far from position 0; its walk-in starts at once.
    int leftAt = -1;
    // Waits for animState 2 within the walk-in, when the character already exists, and makes the
    // player leave there once; leftAt remembers the frame.
    sAtFrame = [&](int f) {
        if (leftAt < 0 && sRoom.objects[0].state == UR_OBJ_WALKING_IN && sRoom.objects[0].animState == 2)
        {
            WlxPlayerSetScheduledAnim(&sList.players[0], WLX_PLAYER_LEAVING);
            UpdateUnionRoomPlayerSprites(&sRoom);
            leftAt = f;
        }
    };
    avatar_world::Walk({20, 18}, DIR_NORTH, {}, 30, ArrangeWalkIn);
    ASSERT_GE(leftAt, 0);
    // Both bounds are asserted because the views at leftAt and the frame after it are indexed
    // next.
    ASSERT_LT((size_t)leftAt + 1, sViews.size());
    // This view was taken before the hook removed the character, so it still exists here and is
    // gone one frame later.
    EXPECT_TRUE(sViews[(size_t)leftAt].exists);
    const WalkView &next = sViews[(size_t)leftAt + 1];
    EXPECT_EQ(next.state, UR_OBJ_HIDDEN);
    EXPECT_FALSE(next.exists);
    EXPECT_TRUE(next.hidden);
    EXPECT_EQ(sViews.back().state, UR_OBJ_HIDDEN);
}

// --- Group figures ---

class UnionRoomFigures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        EnterUnionRoom(kPlayer, DIR_NORTH);
        ResetTasks();
        SetUpFigures();
    }
    // Runs tasks and sprite animation directly, without the scene harness, as these tests need no
    // walking player.
    void Frames(int n)
    {
        for (int i = 0; i < n; i++)
        {
            RunTasks();
            AnimateSprites();
        }
    }
    static bool Blocked(u32 g, u32 m)
    {
        Coords16 t = Tile(g, m);
        return MapGridGetCollisionAt(t.x, t.y) != 0;
    }
    // Sprite ids are stored group after group, so member 4 of group 1 is at UR_GROUP_FIGURES + 4.
    static u8 FigureSprite(u32 g, u32 m) { return sRoom.spriteIds[g * UR_GROUP_FIGURES + m]; }
    // South of group 1's member 4, facing it.
    static constexpr Coords16 kPlayer = {Tile(1, 4).x, (s16)(Tile(1, 4).y + 1)};
};

TEST_F(UnionRoomFigures, AGroupsFiguresBlockTheirTilesUntilHidden)
{
    // Group 1: the leader in a battle with one partner (female, id 5); group
    // 2 chats with a partner on member 2's tile.
    const u8 battle[4] = {0x80 | (1 << 3) | 5, 0, 0, 0};
    // The partner byte works out as 0x80 + 8 + 5 = 0x8D, with the top bit marking the partner as
    // present. Entry i of the array belongs to member i + 1, since member 0 is the leader; that is
    // why the chat's second entry fills member 2's tile.
    SetEntry(1, IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE, WLX_PLAYER_PRESENT, battle);
    const u8 chat[4] = {0, 0x80, 0, 0};
    SetEntry(2, IN_UNION_ROOM | ACTIVITY_CHAT, WLX_PLAYER_PRESENT, chat);
    UpdateUnionRoomPlayerSprites(&sRoom);
    Frames(2);
    EXPECT_TRUE(Blocked(1, 0));
    EXPECT_TRUE(Blocked(1, 1));
    for (u32 m : {2u, 3u, 4u})
        EXPECT_FALSE(Blocked(1, m)) << m;
    EXPECT_FALSE(IsUnionRoomPlayerInvisible(1, 0));
    EXPECT_FALSE(IsUnionRoomPlayerInvisible(1, 1));
    EXPECT_TRUE(IsUnionRoomPlayerInvisible(1, 2));
    EXPECT_TRUE(Blocked(2, 0));
    EXPECT_TRUE(Blocked(2, 2));
    // No single character for a player in an activity.
    EXPECT_EQ(sRoom.objects[1].state, UR_OBJ_HIDDEN);
    EXPECT_FALSE(CharacterExists(1));

    WlxPlayerSetScheduledAnim(&sList.players[1], WLX_PLAYER_LEAVING);
    UpdateUnionRoomPlayerSprites(&sRoom);
    // No frames are run after the update, so the tiles have to be freed at once, while group 2
    // keeps its own.
    for (u32 m = 0; m < UR_GROUP_FIGURES; m++)
        EXPECT_FALSE(Blocked(1, m)) << m;
    EXPECT_TRUE(Blocked(2, 0));
}

TEST_F(UnionRoomFigures, NoFigureAppearsOnThePlayersTile)
{
    // The player stands on group 1's member 4 tile... one step north of
    // where the fixture put it.
    EnterUnionRoom(Tile(1, 4), DIR_NORTH);
    ResetTasks();
    SetUpFigures();
    const u8 partners[4] = {0, 0, 0, 0x80};
    SetEntry(1, IN_UNION_ROOM | ACTIVITY_TRADE, WLX_PLAYER_PRESENT, partners);
    UpdateUnionRoomPlayerSprites(&sRoom);
    // The leader's tile is still blocked, which shows that the group was drawn and that just the
    // figure on the player's tile was held back.
    EXPECT_TRUE(Blocked(1, 0));
    EXPECT_FALSE(Blocked(1, 4));
    EXPECT_TRUE(IsUnionRoomPlayerInvisible(1, 4));
}

TEST_F(UnionRoomFigures, FiguresFaceByTheirPlaceAndTheActivity)
{
    struct Case
    {
        u32 member;
        u8 activity;
        u8 facing;
    };
    // The leader looks east in a battle but south in a chat, and the added 0x80 makes no
    // difference there. Members 1 to 4 look west, south, east and north.
    const Case kCases[] = {
        {0, IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE, DIR_EAST}, {0, IN_UNION_ROOM | ACTIVITY_CHAT, DIR_SOUTH},
        {0, IN_UNION_ROOM | ACTIVITY_CHAT | 0x80, DIR_SOUTH},  {1, IN_UNION_ROOM | ACTIVITY_CHAT, DIR_WEST},
        {2, IN_UNION_ROOM | ACTIVITY_TRADE, DIR_SOUTH},        {3, IN_UNION_ROOM | ACTIVITY_TRADE, DIR_EAST},
        {4, IN_UNION_ROOM | ACTIVITY_TRADE, DIR_NORTH},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.member);
        // With the top bit set in all four bytes, every member has a figure, so each row can look
        // at a real sprite.
        const u8 partners[4] = {0x80, 0x88, 0x81, 0x89};
        SetEntry(3, c.activity, WLX_PLAYER_PRESENT, partners);
        UpdateUnionRoomPlayerSprites(&sRoom);
        // The rule is checked on its own and again through the sprite, whose animation must match
        // the same direction.
        EXPECT_EQ(GetNewFacingDirectionForUnionRoomPlayer(c.member, 3, &sList.players[3].wlx.data), c.facing);
        EXPECT_EQ(gSprites[FigureSprite(3, c.member)].animNum, GetFaceDirectionAnimNum(c.facing));
    }
    // Turned around: none, north, south, east, west for none, south, north,
    // west, east.
    const u8 kOpposite[5] = {DIR_NONE, DIR_NORTH, DIR_SOUTH, DIR_EAST, DIR_WEST};
    for (u8 d = 0; d < 5; d++)
        EXPECT_EQ(sOppositeFacingDirection[d], kOpposite[d]);
}

TEST_F(UnionRoomFigures, AInFrontOfAVisibleFigureNamesItAndTurnsItToThePlayer)
{
    const u8 partners[4] = {0, 0, 0, 0x80};
    SetEntry(1, IN_UNION_ROOM | ACTIVITY_TRADE, WLX_PLAYER_PRESENT, partners);
    UpdateUnionRoomPlayerSprites(&sRoom);
    // Neither index can really be -1, so the values checked below must have been written by the
    // call.
    s16 member = -1, group = -1;
    // Still appearing: not yet.
    EXPECT_FALSE(TryInteractWithUnionRoomMember(&sList, &member, &group, sRoom.spriteIds));
    // Long enough for the figures to finish appearing, after which the same call succeeds.
    Frames(60);
    ASSERT_TRUE(TryInteractWithUnionRoomMember(&sList, &member, &group, sRoom.spriteIds));
    EXPECT_EQ(member, 4);
    EXPECT_EQ(group, 1);
    // By its place member 4 looks north, away from the player one tile to the south, so the south
    // animation proves that the figure turned.
    EXPECT_EQ(gSprites[FigureSprite(1, 4)].animNum, GetFaceDirectionAnimNum(DIR_SOUTH));

    // A leaving player's figure answers nothing.
    WlxPlayerSetScheduledAnim(&sList.players[1], WLX_PLAYER_LEAVING);
    // Neither an update nor a frame has run since the leave was scheduled; the pending departure
    // alone is enough to refuse.
    EXPECT_FALSE(TryInteractWithUnionRoomMember(&sList, &member, &group, sRoom.spriteIds));
}

}   // namespace
