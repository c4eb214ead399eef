// Movement scripts played by the script-movement task, freezing, and the
// locks and releases that wait for the player and the selected object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/task.h"
#include "ground_world.h"
#include "overworld/player_avatar.h"
#include "overworld/overworld.h"
#include "pc_asset.h"
#include "script/event_data.h"

// A script that runs up to the end of its place without an end byte.
PC_SCRIPT_STORAGE(gUnendedMovementScript, 2);

namespace {

using namespace ground_world;
using object_world::EnterMapA;

// The numbers serve both as bytes of a movement script and as action ids passed straight to
// ObjectEventSetHeldMovement.
constexpr u8 kFaceDown = 0, kFaceUp = 1, kWalkEast = 19, kEnd = MOVEMENT_SCRIPT_END;
const u8 kTwoWalks[] = {kWalkEast, kWalkEast, kEnd};
const u8 kFaceUpOnly[] = {kFaceUp, kEnd};
const u8 kFaceDownOnly[] = {kFaceDown, kEnd};
const u8 kEndOnly[] = {kEnd};
// 0xC8 stands between two walks so that the final cell tells the outcomes apart: one cell east if
// the script ends there, two if the byte were merely skipped.
const u8 kRefusedByte[] = {kWalkEast, 0xC8, kWalkEast, kEnd};
PC_GAME_RECORD(kTwoWalks);
PC_GAME_RECORD(kFaceUpOnly);
PC_GAME_RECORD(kFaceDownOnly);
PC_GAME_RECORD(kEndOnly);
PC_GAME_RECORD(kRefusedByte);

std::vector<std::string> gCalls;

void RecordCall(const char *name)
{
    gCalls.push_back(name);
}

class ScriptMovement : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallGroundWorld();
        EnterMapA();
        // Several tests expect TASK_NONE before their first start, and a movement task left over
        // from an earlier test would still be found by TaskId.
        ResetTasks();
        memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
        // The zero left by the memset is a valid object slot, so an ordinary object could be taken
        // for the player. The count lies one past the last slot and names none. Tests that need a
        // player set the field themselves.
        gPlayerAvatar.objectEventId = OBJECT_EVENTS_COUNT;
        gSelectedObjectEvent = 0;
        gCalls.clear();
        gFieldCallTrace = RecordCall;
    }
    // The hook is a global pointer that outlives the fixture, so it is taken out before other
    // tests run.
    void TearDown() override { gFieldCallTrace = nullptr; }
    static ObjectEvent &Boy(u8 localId, s16 x, s16 y)
    {
        // A failed spawn is reported but does not end the test, because the fatal gtest checks
        // cannot be used in a function that returns a value. Slot 0 then keeps the returned
        // reference inside the array.
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, x, y, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        return gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
    }
    // Works by pointer distance, so the reference has to point into gObjectEvents itself; a copied
    // ObjectEvent would give a meaningless slot.
    static u8 SlotOf(const ObjectEvent &o) { return (u8)(&o - gObjectEvents); }
    static Sprite &SpriteOf(const ObjectEvent &o) { return gSprites[o.spriteId]; }
    // One field frame: the tasks, then every object's sprite.
    static void WorldFrame()
    {
        // Tasks go first so that an action handed out by the movement task is already carried on
        // by the sprite callback in the same frame. The frame counts in the tests depend on this
        // order.
        RunTasks();
        for (const ObjectEvent &o : gObjectEvents)
            if (o.active)
            {
                // Callbacks are called directly for active objects only, since the spriteId of an
                // inactive one need not name a sprite of its own.
                SpriteOf(o).callback(&SpriteOf(o));
                AnimateSprite(&SpriteOf(o));
            }
    }
    static bool Start(const ObjectEvent &o, const u8 *script)
    {
        // The result reads backwards: true means the script was refused, false that it was
        // accepted. Hence the checks for false on each successful start.
        return ScriptMovement_StartObjectMovementScript(o.localId, o.mapNum, o.mapGroup, script);
    }
    static bool Finished(const ObjectEvent &o)
    {
        // Also true for an object that is absent, has no slot or when no task runs, so a true
        // result alone does not prove that a script was played.
        return ScriptMovement_IsObjectMovementFinished(o.localId, o.mapNum, o.mapGroup);
    }
    static u8 TaskId() { return FindTaskIdByFunc(ScriptMovement_MoveObjects); }
    // The object slots are packed as bytes from data[1] on, two to each 16-bit data word, and 0xFF
    // marks a free entry. The task must be running, because the id is used as an index unchecked.
    static u8 SlotByte(u8 slot) { return reinterpret_cast<const u8 *>(&gTasks[TaskId()].data[1])[slot]; }
};

// --- Movement scripts ---

TEST_F(ScriptMovement, ScriptsRunActionsBackToBackAndFinishIndependently)
{
    // The objects stand on separate rows, so the eastward walk of the first is never blocked by
    // the second.
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &b = Boy(2, kPlainX, kRow + 5);
    WorldFrame();   // spawn frames
    EXPECT_FALSE(Start(a, kTwoWalks));
    EXPECT_FALSE(Start(b, kFaceUpOnly));
    ASSERT_NE(TaskId(), TASK_NONE);
    EXPECT_EQ(gTasks[TaskId()].priority, 50);
    EXPECT_EQ(SlotByte(0), SlotOf(a));
    EXPECT_EQ(SlotByte(1), SlotOf(b));
    EXPECT_EQ(SlotByte(2), 0xFF);

    s16 x = SpriteOf(a).x;
    int frame = 0, bFinished = 0, aFinished = 0;
    // The limit of 60 keeps a script that never finishes from hanging the test; aFinished would
    // then be 60 and fail the check for 33.
    while (!Finished(a) && frame < 60)
    {
        WorldFrame();
        frame++;
        // Two walks of 16 frames at one pixel a frame make 32 moving frames. On frame 33 the task
        // finds the second walk done and reads the end byte, so the sprite no longer moves.
        if (frame <= 32)
        {
            EXPECT_EQ(SpriteOf(a).x, x + 1) << "frame " << frame;   // no idle frame between the walks
        }
        x = SpriteOf(a).x;
        if (Finished(b) && bFinished == 0)
            bFinished = frame;
    }
    aFinished = frame;
    // Frame 1 starts and completes the turn; the task sees that on frame 2, reads the end byte and
    // freezes the object.
    EXPECT_EQ(bFinished, 2);
    EXPECT_EQ(aFinished, 33);
    EXPECT_EQ(a.currentCoords.x, kPlainX + 2);
    EXPECT_EQ(b.facingDirection, DIR_NORTH);
    EXPECT_TRUE(a.frozen);
    EXPECT_TRUE(b.frozen);
    EXPECT_FALSE(a.heldMovementActive);
}

TEST_F(ScriptMovement, AnEndByteAloneFreezesWithoutMoving)
{
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    WorldFrame();
    Coords16 at = a.currentCoords;
    ASSERT_FALSE(Start(a, kEndOnly));
    // Starting only registers the script. The end byte is read when the task next runs, so even an
    // empty script is unfinished until then.
    EXPECT_FALSE(Finished(a));
    RunTasks();
    EXPECT_TRUE(Finished(a));
    EXPECT_TRUE(a.frozen);
    EXPECT_TRUE(SpriteOf(a).animPaused);
    EXPECT_EQ(a.currentCoords.x, at.x);
    EXPECT_EQ(a.currentCoords.y, at.y);
}

TEST_F(ScriptMovement, AFinishedSlotIsReusedAndABusyObjectRefused)
{
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &b = Boy(2, kPlainX, kRow + 5);
    WorldFrame();
    ASSERT_FALSE(Start(a, kFaceDownOnly));
    ASSERT_FALSE(Start(b, kTwoWalks));
    EXPECT_TRUE(Start(a, kFaceUpOnly));   // still running
    // One frame for the turn and one for the end byte. The other object is still on its first
    // walk, which keeps its slot busy.
    WorldFrame();
    WorldFrame();
    ASSERT_TRUE(Finished(a));
    EXPECT_FALSE(Start(a, kFaceUpOnly));   // the same slot again
    EXPECT_EQ(SlotByte(0), SlotOf(a));
    // A third entry would be in use here if the restart had taken a new slot instead of the
    // finished one.
    EXPECT_EQ(SlotByte(2), 0xFF);
    EXPECT_FALSE(Finished(a));
    WorldFrame();   // starts at once: the object is unfrozen by its new action
    EXPECT_FALSE(a.frozen);
    EXPECT_EQ(a.facingDirection, DIR_NORTH);
}

TEST_F(ScriptMovement, AbsentObjectsAndFullTasksAreRefused)
{
    // No object has local id 60. The start is refused without creating a task, and the wait
    // reports finished, so a script waiting on an absent object does not hang.
    EXPECT_TRUE(ScriptMovement_StartObjectMovementScript(60, 0, 0, kFaceUpOnly));
    EXPECT_TRUE(ScriptMovement_IsObjectMovementFinished(60, 0, 0));
    EXPECT_EQ(TaskId(), TASK_NONE);
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &b = Boy(2, kPlainX, kRow + 5);
    EXPECT_TRUE(Finished(a));   // no task yet
    ASSERT_FALSE(Start(a, kTwoWalks));
    EXPECT_TRUE(Finished(b));   // no slot
    // Every other slot taken: the next object is refused.
    u8 *bytes = reinterpret_cast<u8 *>(&gTasks[TaskId()].data[1]);
    // The values run from 0x21 up: they differ from 0xFF, so the entries count as taken, yet they
    // match no object. Entry 0 keeps the real walker.
    for (u8 slot = 1; slot < MOVEMENT_SCRIPT_SLOTS; slot++)
        bytes[slot] = (u8)(0x20 + slot);
    EXPECT_TRUE(Start(b, kFaceUpOnly));
    WorldFrame();   // slots naming no object are passed over
    // One frame is enough because the object's coordinates move to the target cell when a step
    // begins, while the sprite is still on its way.
    EXPECT_EQ(a.currentCoords.x, kPlainX + 1);
}

TEST_F(ScriptMovement, RefusedBytesAndTheEndOfThePlaceEndTheScript)
{
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &b = Boy(2, kPlainX, kRow + 5);
    WorldFrame();
    gUnendedMovementScript[0] = kFaceUp;
    gUnendedMovementScript[1] = kFaceDown;
    ASSERT_FALSE(Start(a, kRefusedByte));
    ASSERT_FALSE(Start(b, gUnendedMovementScript));
    // The longer script needs 16 frames for its walk and one more to meet the refused byte, so 40
    // leave ample room.
    for (int i = 0; i < 40; i++)
        WorldFrame();
    EXPECT_TRUE(Finished(a));
    EXPECT_TRUE(a.frozen);
    EXPECT_EQ(a.currentCoords.x, kPlainX + 1);   // the walk after the refused byte never runs
    EXPECT_TRUE(Finished(b));
    EXPECT_TRUE(b.frozen);
    EXPECT_EQ(b.facingDirection, DIR_SOUTH);   // both actions ran

    // A null script ends at once.
    ScriptMovement_UnfreezeObjectEvents();
    ASSERT_FALSE(Start(a, nullptr));
    RunTasks();
    EXPECT_TRUE(Finished(a));
}

TEST_F(ScriptMovement, UnfreezingEndsTheTaskAndFreesEverySlot)
{
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &b = Boy(2, kPlainX, kRow + 5);
    WorldFrame();
    ASSERT_FALSE(Start(a, kEndOnly));
    ASSERT_FALSE(Start(b, kEndOnly));
    RunTasks();
    ASSERT_TRUE(a.frozen && b.frozen);
    ScriptMovement_UnfreezeObjectEvents();
    EXPECT_EQ(TaskId(), TASK_NONE);
    EXPECT_FALSE(a.frozen);
    EXPECT_FALSE(b.frozen);
    ScriptMovement_UnfreezeObjectEvents();   // no task: nothing
    ASSERT_FALSE(Start(b, kEndOnly));
    // This object held entry 1 before the release. Getting entry 0 now shows that the new task
    // starts with an empty table.
    EXPECT_EQ(SlotByte(0), SlotOf(b));
    EXPECT_EQ(SlotByte(1), 0xFF);
}

// --- Freezing ---

TEST_F(ScriptMovement, FreezingKeepsAndRestoresTheSpritePauses)
{
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    Sprite &s = SpriteOf(a);
    // The two flags start out opposite, so restoring them can be told apart from setting or
    // clearing both.
    s.animPaused = FALSE;
    s.affineAnimPaused = TRUE;
    EXPECT_FALSE(FreezeObjectEvent(&a));
    EXPECT_TRUE(s.animPaused);
    EXPECT_TRUE(FreezeObjectEvent(&a));   // already frozen
    UnfreezeObjectEvent(&a);
    EXPECT_FALSE(a.frozen);
    EXPECT_FALSE(s.animPaused);
    EXPECT_TRUE(s.affineAnimPaused);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&a, kWalkEast));
    // True again means refused, this time for another reason than above: the object is not frozen,
    // and it stays that way while the held action runs.
    EXPECT_TRUE(FreezeObjectEvent(&a));   // a held movement runs
    EXPECT_FALSE(a.frozen);
}

// --- Locks ---

TEST_F(ScriptMovement, LockAllFreezesAllButThePlayerAndHeldMoversAndWaitsForThePlayer)
{
    ObjectEvent &player = Boy(LOCALID_PLAYER, kPlainX, kRow + 3);
    gPlayerAvatar.objectEventId = SlotOf(player);
    ObjectEvent &walker = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &idle = Boy(2, kPlainX, kRow + 5);
    WorldFrame();
    ASSERT_FALSE(ObjectEventSetHeldMovement(&walker, kWalkEast));
    WorldFrame();
    // Set by hand, as this player takes no real step. The value 1 keeps the wait going, and the 2
    // set further down lets it end.
    gPlayerAvatar.tileTransitionState = 1;   // mid-step
    FreezeObjects_WaitForPlayer();
    EXPECT_TRUE(idle.frozen);
    EXPECT_FALSE(player.frozen);
    EXPECT_FALSE(walker.frozen);
    EXPECT_FALSE(IsFreezePlayerFinished());
    WorldFrame();
    EXPECT_FALSE(IsFreezePlayerFinished());
    // Once the step ends the avatar is turned to its facing and stopped.
    EXPECT_FALSE(player.heldMovementActive);
    // Set so that the check after the wait can see the lock on the facing being removed.
    player.facingDirectionLocked = TRUE;
    gPlayerAvatar.tileTransitionState = 2;
    WorldFrame();
    EXPECT_TRUE(player.heldMovementActive);
    EXPECT_EQ(player.movementActionId, GetFaceDirectionMovementAction(player.facingDirection));
    EXPECT_TRUE(IsFreezePlayerFinished());
    EXPECT_FALSE(player.facingDirectionLocked);
    EXPECT_FALSE(FuncIsActiveTask(Task_WaitPlayerStopMoving));
    // The walker keeps walking until its action ends.
    for (int i = 0; i < 20; i++)
        WorldFrame();
    EXPECT_EQ(walker.currentCoords.x, kPlainX + 1);
    // Status 1 is an action that has finished but is still held; it stays so until something
    // clears it.
    EXPECT_EQ(ObjectEventCheckHeldMovementStatus(&walker), 1);
}

TEST_F(ScriptMovement, LockFreezesTheSelectedWandererOnceItsStepEnds)
{
    ObjectEvent &player = Boy(LOCALID_PLAYER, kPlainX, kRow + 3);
    gPlayerAvatar.objectEventId = SlotOf(player);
    ObjectEvent &wanderer = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &other = Boy(2, kPlainX, kRow + 5);
    WorldFrame();
    gSelectedObjectEvent = SlotOf(wanderer);
    wanderer.singleMovementActive = TRUE;   // in the middle of its step
    FreezeObjects_WaitForPlayerAndSelected();
    EXPECT_TRUE(other.frozen);
    EXPECT_FALSE(wanderer.frozen);
    EXPECT_FALSE(player.frozen);
    // Only the tasks run in this test from here on. The wanderer's sprite callback could otherwise
    // change the flag that was set by hand.
    RunTasks();
    EXPECT_FALSE(wanderer.frozen);
    EXPECT_FALSE(IsFreezeSelectedObjectAndPlayerFinished());
    wanderer.singleMovementActive = FALSE;
    player.facingDirectionLocked = TRUE;
    RunTasks();
    EXPECT_TRUE(wanderer.frozen);
    // The standing avatar was turned to its facing and is stopped.
    EXPECT_TRUE(player.heldMovementActive);
    EXPECT_EQ(player.movementActionId, GetFaceDirectionMovementAction(player.facingDirection));
    EXPECT_TRUE(IsFreezeSelectedObjectAndPlayerFinished());
    EXPECT_FALSE(player.facingDirectionLocked);

    // A selected object standing still is frozen at once.
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    // The flag is still clear from above, so there is no step to wait for and the freeze happens
    // inside this call, before the task has run.
    FreezeObjects_WaitForPlayerAndSelected();
    EXPECT_TRUE(wanderer.frozen);
    u8 taskId = FindTaskIdByFunc(Task_WaitPlayerAndTargetNPCStopMoving);
    ASSERT_NE(taskId, TASK_NONE);
    // A 1 here records that the selected object is already dealt with, leaving only the player to
    // wait for.
    EXPECT_EQ(gTasks[taskId].data[1], 1);
    RunTasks();
    EXPECT_TRUE(IsFreezeSelectedObjectAndPlayerFinished());
}

TEST_F(ScriptMovement, ReleaseClearsThePlayersActionUnfreezesAllAndEndsTheTask)
{
    ObjectEvent &player = Boy(LOCALID_PLAYER, kPlainX, kRow + 3);
    gPlayerAvatar.objectEventId = SlotOf(player);
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    ObjectEvent &b = Boy(2, kPlainX, kRow + 5);
    WorldFrame();
    ASSERT_FALSE(ObjectEventSetHeldMovement(&player, kFaceUp));
    // Gives the release a movement task to end, besides the objects to unfreeze.
    ASSERT_FALSE(Start(a, kEndOnly));
    FreezeObjects_WaitForPlayer();
    WorldFrame();
    ASSERT_TRUE(a.frozen && b.frozen);
    // The turn has to be finished but still held at this point, or the check for
    // HELD_MOVEMENT_NONE after the release would prove nothing.
    ASSERT_EQ(ObjectEventCheckHeldMovementStatus(&player), 1);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    EXPECT_EQ(ObjectEventCheckHeldMovementStatus(&player), HELD_MOVEMENT_NONE);
    EXPECT_FALSE(a.frozen);
    EXPECT_FALSE(b.frozen);
    EXPECT_EQ(TaskId(), TASK_NONE);

    // The chat partner's finished action goes too.
    gSelectedObjectEvent = SlotOf(b);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&b, kFaceUp));
    WorldFrame();
    UnionRoom_UnlockPlayerAndChatPartner();
    EXPECT_EQ(ObjectEventCheckHeldMovementStatus(&b), HELD_MOVEMENT_NONE);
}

TEST_F(ScriptMovement, TheSelectedObjectFacesThePlayerAndDropsItsAction)
{
    ObjectEvent &a = Boy(1, kPlainX, kRow + 4);
    WorldFrame();
    gSelectedObjectEvent = SlotOf(a);
    gSpecialVar_Facing = DIR_WEST;   // the player looks west at it
    Script_FacePlayer();
    // The action id is checked rather than the facing, since no frame has run yet to carry out the
    // turn. The player looks west, so the object must look the opposite way, east.
    EXPECT_EQ(ObjectEventGetHeldMovementActionId(&a), GetFaceDirectionMovementAction(DIR_EAST));
    Script_ClearHeldMovement();
    EXPECT_FALSE(a.heldMovementActive);
}

}   // namespace
