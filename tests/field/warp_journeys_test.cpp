// Warp journeys on the warp world, from the departure to the arrival: the
// escape rope and the teleport leave for their stored warps, the arrivals
// bring the avatar back into view and hand the field back, as do a cave
// door's and a teleport tile's arrivals; fly leaves once
// its effect ends and lands with its own effect; dive and surfacing follow
// the map's connection; the ash gym's tiles throw the avatar up out of
// the ash, sink it into a puff, and pop it out on arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "constants/field.h"
#include "critter/critter.h"
#include "critter_pics.h"
#include "constants/metatile_behaviors.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_move_effects.h"
#include "field/field_weather.h"
#include "field/warp_effects.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/avatar_sequences.h"
#include "overworld/field_camera.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save_blocks.h"
#include "warp_world.h"

namespace {

using namespace warp_world;

// The avatar's cell in the object events' coordinates, which count the border round the map. The
// saved position leaves the border out, so the same cell reads there as kX - MAP_OFFSET, kY -
// MAP_OFFSET.
constexpr s16 kX = 12, kY = 12;
constexpr u8 kAshLaunchEffect = 50;   // the ash gym's launch out of the ash
// A map the world has no data for: it loads as an empty map.
constexpr s8 kFarGroup = 3, kFarNum = 7;
constexpr u16 kSpecies = 25;
constexpr u8 kSlot = 1;   // the creature that uses the move
constexpr u8 kUseDive = 44;   // the dive's field effect

// Each test runs one leg of a journey by hand: it starts the departure or the arrival, steps field
// frames until the task behind it is gone, then checks the state left behind. The new map is never
// loaded in between. A departure counts as done once CB2_LoadMap is the main callback, and an
// arrival starts afresh from EnterAt.
class WarpJourneys : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallWarpWorld();
        EnterAt({kX, kY}, DIR_SOUTH);
        ResetMapMusic();   // no song of an earlier test holds a departure back
        // A destination without music: the departures' fades wait for no song.
        SetWarpDestination(kFarGroup, kFarNum, -1, 0, 0);
        FieldEffectActiveListClear();
        gFieldCallback = nullptr;
        gFieldCallback2 = nullptr;   // the arrivals here run through gFieldCallback
        // With no main callback at the start, a CB2_LoadMap seen later can only have been set by
        // the departure under test.
        SetMainCallback2(nullptr);
    }
    void TearDown() override
    {
        FieldEffectActiveListClear();
        // The dive test points the shared map header at its own connection and changes the map
        // type. Both are undone here, since the header outlives the test.
        gMapHeader.connections = 0;
        gMapHeader.mapType = MAP_TYPE_TOWN;
    }
    // The creature in kSlot and its pictures, for the banners the moves show.
    void GiveTheMoveUser()
    {
        // This drops the avatar's sprite along with the others, which is why EnterAt has to run
        // again below before a test uses PlayerSprite().
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetAllPicSprites();
        mPics.Pic(true, kSpecies, 250, 1);
        mPics.Pal(false, kSpecies, 2500);
        mPics.Pal(true, kSpecies, 2501);
        sOamData_Normal[0] = OamData{};
        // With the shape left at zero (square), size 3 is a 64x64 sprite, the size of a creature's
        // picture.
        sOamData_Normal[0].size = 3;
        ZeroPlayerPartyCritters();
        // The other slots stay zeroed, so a move that took slot 0 instead of the slot it was given
        // would find no creature there.
        CreateCritter(&gPlayerParty[kSlot], kSpecies, 5, 0, FALSE, 0, 0, 0);
        EnterAt({kX, kY}, DIR_SOUTH);
        // Set again after the second EnterAt, in the same order as in SetUp, so a journey still
        // leaves for the far map without music.
        SetWarpDestination(kFarGroup, kFarNum, -1, 0, 0);
        // Fly takes its creature from here: its test never writes the effect's argument itself,
        // yet expects to find kSlot in it. The dive test passes the slot directly.
        gPartyMenu.slotId = kSlot;
    }
    // The current map's one connection.
    static void ConnectTo(u8 direction)
    {
        // The last slots of the shared tables are used, which leaves the entries before them
        // alone. Each call overwrites the same two slots, so just the latest connection exists.
        MapConnections *list = &gMapConnectionLists[MAP_CONNECTION_LISTS_CAPACITY - 1];
        MapConnection *entry = &gMapConnectionEntries[MAP_CONNECTIONS_CAPACITY - 1];
        *entry = MapConnection{direction, {0, 0, 0}, 0, (u8)kFarGroup, (u8)kFarNum, {0, 0}};
        *list = MapConnections{1, PcAddrOf(entry)};
        // The header holds an address value made by PcAddrOf, not a C++ pointer; 0 stands for no
        // connections.
        gMapHeader.connections = PcAddrOf(list);
    }
    orvane_test::CritterPicInstaller mPics;
    // Looked up on every call instead of being kept, because EnterAt can run several times in one
    // test and the object's spriteId may differ afterwards.
    static ObjectEvent *Player() { return PlayerAvatarObject(); }
    static Sprite *PlayerSprite() { return &gSprites[Player()->spriteId]; }
    // Field frames with the vertical blank's part of the fade until the task
    // ends; the frames it took, or -1.
    static int RunUntilGone(TaskFunc func, int limit = 600)
    {
        // The task is checked before each frame, so the result is the number of frames run: a task
        // that ends during its third frame gives 3. One that was not active to begin with gives 0,
        // so callers that ask for more than 0 also prove that the task had started. Running out of
        // frames gives -1, which fails those checks as well.
        for (int frame = 0; frame < limit; frame++)
        {
            if (!FuncIsActiveTask(func))
                return frame;
            FieldFrame();
            TransferPlttBuffer();
        }
        return -1;
    }
    static void ExpectLeftFor(s8 group, s8 num, s16 x, s16 y, MainCallback arrival)
    {
        // A finished departure leaves three things behind: the map load as the main callback, the
        // arrival waiting in gFieldCallback for the new map, and the destination already written
        // to the save block's location and position.
        EXPECT_EQ(gMain.callback2, CB2_LoadMap);
        EXPECT_EQ(gFieldCallback, arrival);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, group);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, num);
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, x);
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, y);
    }
};

// --- Escape rope and teleport ---

TEST_F(WarpJourneys, TheEscapeRopeLeavesForTheEscapeWarpAfterTheFade)
{
    // Warp id -1 names no warp event of the destination, so the coordinates 4, 9 are used as they
    // stand. They differ from the 0, 0 set in SetUp, so leaving for the wrong warp would show in
    // the position.
    gSaveBlock1Ptr->escapeWarp = WarpData{kFarGroup, kFarNum, -1, 0, 4, 9};
    StartEscapeRopeFieldEffect();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    ASSERT_GT(RunUntilGone(Task_EscapeRopeWarpOut), 60);
    ExpectLeftFor(kFarGroup, kFarNum, 4, 9, FieldCallback_EscapeRopeExit);
}

TEST_F(WarpJourneys, TheTeleportLeavesForTheLastHealLocation)
{
    gSaveBlock1Ptr->lastHealLocation = WarpData{kFarGroup, kFarNum, -1, 0, 6, 2};
    CreateTeleportFieldEffectTask();
    ASSERT_GT(RunUntilGone(Task_DoTeleportFieldEffect), 0);
    ExpectLeftFor(kFarGroup, kFarNum, 6, 2, FieldCallback_TeleportIn);
}

TEST_F(WarpJourneys, TheEscapeRopeArrivalDropsTheAvatarInSpinningAndEndsFacingItsStart)
{
    for (u8 start : {DIR_SOUTH, DIR_NORTH, DIR_WEST, DIR_EAST})
    {
        SCOPED_TRACE(start);
        EnterAt({kX, kY}, start);
        FieldCallback_EscapeRopeExit();
        EXPECT_EQ(gFieldCallback, nullptr);
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        EXPECT_TRUE(Player()->invisible);
        // The weather's fade-in holds the drop back.
        EXPECT_FALSE(IsWeatherNotFadingIn());
        // While the fade-in lasts, the drop must not begin: the avatar stays hidden and its sprite
        // keeps a zero offset.
        for (int i = 0; i < 5; i++)
            FieldFrame();
        EXPECT_TRUE(Player()->invisible);
        EXPECT_EQ(PlayerSprite()->y2, 0);
        // Ends the fade-in at once, which releases the arrival task from its wait.
        WeatherProcessingIdle();
        s16 highest = 0;
        bool turned = false;
        int frames = 0;
        for (; frames < 400 && FuncIsActiveTask(Task_EscapeRopeWarpIn); frames++)
        {
            FieldFrame();
            highest = std::min(highest, PlayerSprite()->y2);
            turned |= Player()->facingDirection != start;
            // The controls come back in the same frame the task ends, so the lock is checked only
            // while the task is still active.
            if (FuncIsActiveTask(Task_EscapeRopeWarpIn))
            {
                EXPECT_TRUE(ArePlayerFieldControlsLocked()) << "frame " << frames;
            }
        }
        ASSERT_LT(frames, 400) << "the arrival ends";
        // y2 is an offset from the avatar's place on the screen, and negative is up. The screen is
        // 160 lines high with the avatar near the middle, so 80 lines up reaches the top edge.
        EXPECT_LE(highest, -80) << "the avatar comes down from above the screen";
        EXPECT_TRUE(turned) << "the avatar spins on the way down";
        EXPECT_EQ(PlayerSprite()->y2, 0);
        EXPECT_EQ(Player()->facingDirection, start);
        EXPECT_FALSE(Player()->invisible);
        EXPECT_FALSE(Player()->fixedPriority);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        // The drop moves the sprite alone; the avatar's cell stays the same throughout.
        EXPECT_EQ(Player()->currentCoords.x, kX);
        EXPECT_EQ(Player()->currentCoords.y, kY);
    }
}

// --- Arrivals through a cave door and on a teleport tile ---

TEST_F(WarpJourneys, ACaveDoorArrivalShowsTheAvatarAfterTheFadeAndWalksItOut)
{
    for (u8 facing : {DIR_SOUTH, DIR_EAST})
    {
        SCOPED_TRACE(facing);
        EnterAt({kX, kY}, facing);
        // The behaviour under the avatar decides which exit FieldCB_DefaultWarpExit runs, so the
        // cell must be a cave door before the callback is called.
        avatar_world::SetCell(kX, kY, kSlotA, MB_CAVE_DOOR);
        gFieldCallback = FieldCB_DefaultWarpExit;
        RunFieldCallback();
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        for (int i = 0; i < 3; i++)
            FieldFrame();
        EXPECT_TRUE(Player()->invisible) << "hidden in the doorway until the fade-in ends";
        EXPECT_EQ(Player()->currentCoords.x, kX);
        EXPECT_EQ(Player()->currentCoords.y, kY);
        WeatherProcessingIdle();
        ASSERT_GE(RunUntilGone(Task_ExitNonAnimDoor), 0);
        EXPECT_FALSE(Player()->invisible);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(Player()->facingDirection, facing);
        // From (12, 12) an avatar facing east ends on (13, 12), and one facing south on (12, 13).
        EXPECT_EQ(Player()->currentCoords.x, kX + (facing == DIR_EAST ? 1 : 0)) << "one step out of the door";
        EXPECT_EQ(Player()->currentCoords.y, kY + (facing == DIR_SOUTH ? 1 : 0));
    }
}

TEST_F(WarpJourneys, ATeleportTileArrivalDropsTheAvatarInSpinningToTheSavedFacing)
{
    // West differs from the south that SetUp gives the avatar, so the final facing can only come
    // from the saved direction.
    SavePlayerFacingDirectionForTeleport(DIR_WEST);
    // This arrival moves the sprite's y itself, not the y2 offset the escape rope uses, so the
    // resting height is noted first and compared with.
    const s16 ground = PlayerSprite()->y;
    gFieldCallback = FieldCB_TeleportWarpIn;
    RunFieldCallback();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    WeatherProcessingIdle();
    s16 highest = ground;
    bool turned = false;
    int frames = 0;
    for (; frames < 400 && FuncIsActiveTask(Task_TeleportWarpIn); frames++)
    {
        FieldFrame();
        highest = std::min(highest, PlayerSprite()->y);
        // Only north and east count as spinning. A plain turn from the starting south to the saved
        // west would otherwise pass for a spin.
        turned |= Player()->facingDirection != DIR_SOUTH && Player()->facingDirection != DIR_WEST;
    }
    ASSERT_LT(frames, 400);
    EXPECT_LT(highest, ground - 16) << "the avatar comes down from above";
    EXPECT_TRUE(turned) << "it spins on the way";
    EXPECT_EQ(PlayerSprite()->y, ground);
    EXPECT_EQ(Player()->facingDirection, DIR_WEST);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    // The saved direction outlives the test, so it is cleared for the ones that follow.
    SavePlayerFacingDirectionForTeleport(DIR_NONE);
}

// --- Fly ---

TEST_F(WarpJourneys, FlyLeavesOnceTheFlightEndsAndLandsWithTheControlsBack)
{
    GiveTheMoveUser();
    // Raised beforehand so that its clearing by the departure can be seen after the flight.
    FlagSet(FLAG_SYS_FLASH_ACTIVE);
    // The fly map chose the destination.
    SetWarpDestination(kFarGroup, kFarNum, -1, 8, 3);
    gFieldCallback = FieldCallback_UseFly;
    RunFieldCallback();
    EXPECT_EQ(gFieldCallback, nullptr);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    // The flight waits for the weather's fade-in.
    for (int i = 0; i < 4; i++)
        FieldFrame();
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_FLY_OUT));
    WeatherProcessingIdle();
    FieldFrame();
    EXPECT_TRUE(FieldEffectActiveListContains(FLDEFF_FLY_OUT));
    EXPECT_EQ(gFieldEffectArguments[0], kSlot);
    ASSERT_GT(RunUntilGone(Task_UseFly, 800), 0);
    ExpectLeftFor(kFarGroup, kFarNum, 8, 3, FieldCallback_FlyIntoMap);
    EXPECT_FALSE(FlagGet(FLAG_SYS_FLASH_ACTIVE)) << "the flight resets the map's flash";

    // The landing on the new map.
    for (bool surfing : {false, true})
    {
        SCOPED_TRACE(surfing ? "surfing" : "on foot");
        EnterAt({kX, kY}, DIR_NORTH);
        gPlayerAvatar.flags = surfing ? PLAYER_AVATAR_FLAG_SURFING : PLAYER_AVATAR_FLAG_ON_FOOT;
        gFieldCallback = FieldCallback_FlyIntoMap;
        RunFieldCallback();
        EXPECT_EQ(gFieldCallback, nullptr);
        EXPECT_TRUE(Player()->invisible);
        // A surfing avatar is turned west for the landing, while one on foot keeps the facing it
        // entered with. Starting from north keeps both apart from the south in which either
        // landing ends.
        EXPECT_EQ(Player()->facingDirection, surfing ? DIR_WEST : DIR_NORTH);
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        int frames = RunUntilGone(Task_FlyIntoMap, 800);
        ASSERT_GT(frames, 0);
        EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_FLY_IN));
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        // The avatar hidden for the arrival shows again once it has landed.
        FieldFrame();
        EXPECT_FALSE(Player()->invisible);
        EXPECT_FALSE(PlayerSprite()->invisible);
        EXPECT_EQ(Player()->facingDirection, DIR_SOUTH);
        EXPECT_EQ(Player()->currentCoords.x, kX);
        EXPECT_EQ(Player()->currentCoords.y, kY);
    }
}

// --- Dive and surfacing ---

TEST_F(WarpJourneys, DiveAndSurfacingShowTheCreatureThenWarpThroughTheConnection)
{
    const struct
    {
        const char *name;
        u8 mapType, behavior, connection;
    } cases[] = {
        {"diving from deep water", MAP_TYPE_OCEAN_ROUTE, MB_DEEP_WATER, CONNECTION_DIVE},
        {"surfacing from the sea floor", MAP_TYPE_UNDERWATER, MB_SEAWEED, CONNECTION_EMERGE},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        GiveTheMoveUser();
        avatar_world::SetCell(kX, kY, kSlotA, c.behavior);
        // The object keeps its own copy of the behaviour beneath it. The cell was changed after
        // the avatar was placed and no step follows to refresh the copy, so both are set.
        Player()->currentMetatileBehavior = c.behavior;
        gMapHeader.mapType = c.mapType;
        ConnectTo(c.connection);
        gFieldEffectArguments[0] = kSlot;
        FieldEffectStart(kUseDive);
        EXPECT_TRUE(gPlayerAvatar.preventStep);
        bool banner = false;
        int frames = 0;
        // The banner comes and goes while the dive's effect is still listed, so it is looked for
        // in every frame. When the effect leaves the list, Task_Teleport2Warp must already be
        // running, as the check for more than 0 frames below requires.
        for (; frames < 600 && FieldEffectActiveListContains(kUseDive); frames++)
        {
            FieldFrame();
            banner |= FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER);
        }
        ASSERT_LT(frames, 600);
        EXPECT_TRUE(banner);
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        ASSERT_GT(RunUntilGone(Task_Teleport2Warp), 0);
        // The warp lands on the cell matching the one the avatar left: its own coordinates less
        // the border.
        ExpectLeftFor(kFarGroup, kFarNum, kX - MAP_OFFSET, kY - MAP_OFFSET, FieldCB_DefaultWarpExit);
    }
}

// --- The ash gym's warp tiles ---

// The sprite with the callback, or MAX_SPRITES.
u8 SpriteWith(SpriteCallback callback)
{
    // MAX_SPRITES is one past the last valid id, so callers compare the result with it before they
    // index gSprites.
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].callback == callback)
            return i;
    return MAX_SPRITES;
}

// Where an ash sprite stands for the avatar's cell, with the camera where
// it is now.
void AshSpot(s16 *x, s16 *y)
{
    *x = kX;
    *y = kY;
    // The coordinates go in as a cell and come back as a screen position; 8, 8 is the middle of a
    // 16-pixel cell. The result holds only for the camera's present place, so it must be taken
    // before the camera moves, or in the very frame the sprite appears.
    SetSpritePosToOffsetMapCoords(x, y, 8, 8);
}

TEST_F(WarpJourneys, TheAshLaunchShakesTheCameraThrowsTheAvatarUpAndLeaves)
{
    SetWarpDestination(kFarGroup, kFarNum, -1, 3, 5);
    s16 x, y;
    AshSpot(&x, &y);
    StartCinderhollowGymB1FWarp(0);
    int frame = 0, launch = -1, shakes = 0;
    s16 ashX = 0, ashY = 0, highest = 0;
    for (; frame < 600 && gMain.callback2 != CB2_LoadMap; frame++)
    {
        // A marker pan is written before each frame. If nothing shakes the camera, it reads back
        // as 99 + 32 = 131; any other value means the launch set its own pan in that frame, and it
        // counts as a shake.
        SetCameraPanning(0, 99);
        FieldFrame();
        TransferPlttBuffer();
        shakes += GetVerticalCameraPan() != 99 + 32;
        u8 ash = SpriteWith(SpriteCB_AshLaunch);
        // Only the first sighting is recorded, since the test is after where and when the ash
        // appears.
        if (launch < 0 && ash < MAX_SPRITES)
        {
            launch = frame;
            ashX = gSprites[ash].x;
            ashY = gSprites[ash].y;
            EXPECT_TRUE(FieldEffectActiveListContains(kAshLaunchEffect));
        }
        highest = std::min(highest, PlayerSprite()->y2);
    }
    ASSERT_LT(frame, 600) << "the launch leaves the map";
    // Frames count from 0, so a launch of 8 means that frames 0 to 7 passed without the ash. The
    // -1 of an ash never seen fails here too.
    ASSERT_GE(launch, 8) << "the ash bursts after eight frames of shaking";
    EXPECT_EQ(ashX, x);
    EXPECT_EQ(ashY, y);
    EXPECT_GT(shakes, 20);
    EXPECT_LT(highest, -60) << "the avatar is thrown off the top of the screen";
    EXPECT_TRUE(gPlayerAvatar.preventStep);
    ExpectLeftFor(kFarGroup, kFarNum, 3, 5, FieldCB_CinderhollowGymB1FWarpExit);
}

TEST_F(WarpJourneys, TheAshFallSinksTheAvatarIntoAPuffAndLeavesWithTheFallArrival)
{
    SetWarpDestination(kFarGroup, kFarNum, -1, 2, 2);
    // Noted before the steps in place, as the avatar must leave with the same facing.
    const u8 facing = Player()->facingDirection;
    s16 x, y;
    AshSpot(&x, &y);
    StartCinderhollowGym1FWarp(0);
    int frame = 0, puff = -1, hidden = -1;
    s16 puffX = 0, puffY = 0;
    for (; frame < 600 && gMain.callback2 != CB2_LoadMap; frame++)
    {
        FieldFrame();
        TransferPlttBuffer();
        u8 id = SpriteWith(SpriteCB_PopOutOfAsh);
        if (puff < 0 && id < MAX_SPRITES)
        {
            puff = frame;
            puffX = gSprites[id].x;
            puffY = gSprites[id].y;
            EXPECT_FALSE(Player()->invisible) << "the avatar sinks once the puff has risen";
        }
        // The first hidden frame is kept and must come after the puff's first frame: the avatar
        // disappears behind a puff that is already there.
        if (hidden < 0 && Player()->invisible)
            hidden = frame;
    }
    ASSERT_LT(frame, 600);
    ASSERT_GT(puff, 0) << "four steps in place come first";
    EXPECT_GT(hidden, puff);
    EXPECT_EQ(puffX, x);
    EXPECT_EQ(puffY, y);
    EXPECT_EQ(Player()->facingDirection, facing);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_POP_OUT_OF_ASH));
    ExpectLeftFor(kFarGroup, kFarNum, 2, 2, FieldCB_FallWarpExit);
}

TEST_F(WarpJourneys, TheAshArrivalPopsTheAvatarOutOfAPuffAndJumpsEast)
{
    FieldCB_CinderhollowGymB1FWarpExit();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    for (int i = 0; i < 3; i++)
        FieldFrame();
    EXPECT_TRUE(Player()->invisible);
    EXPECT_EQ(SpriteWith(SpriteCB_PopOutOfAsh), MAX_SPRITES) << "the puff waits for the fade-in";
    WeatherProcessingIdle();
    int frame = 0, shown = -1;
    bool puffSeen = false;
    // Two separate holds end the arrival, the lock on the controls and the avatar's preventStep.
    // The loop goes on until both are released, so the jump is over when the position is read.
    for (; frame < 300 && (ArePlayerFieldControlsLocked() || gPlayerAvatar.preventStep); frame++)
    {
        FieldFrame();
        u8 id = SpriteWith(SpriteCB_PopOutOfAsh);
        if (!puffSeen && id < MAX_SPRITES)
        {
            puffSeen = true;
            s16 x, y;
            // Worked out in the frame the puff is first seen, so that both positions refer to the
            // same camera.
            AshSpot(&x, &y);
            EXPECT_EQ(gSprites[id].x, x);
            EXPECT_EQ(gSprites[id].y, y);
            EXPECT_TRUE(Player()->invisible);
        }
        if (shown < 0 && !Player()->invisible)
            shown = frame;
    }
    ASSERT_LT(frame, 300);
    EXPECT_TRUE(puffSeen);
    EXPECT_GT(shown, 0);
    // The distance is left open; that the row is unchanged and the facing is east shows the
    // direction of the jump.
    EXPECT_GT(Player()->currentCoords.x, kX) << "the avatar jumps east out of the ash";
    EXPECT_EQ(Player()->currentCoords.y, kY);
    EXPECT_EQ(Player()->facingDirection, DIR_EAST);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
}

}   // namespace
