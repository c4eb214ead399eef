// The avatar's scripted sequences: getting off the water, fishing, boulder
// pushes, the jump and spin mats and the teleport spins of the warps. Each
// is a task that drives the avatar object with held movements while the
// player's own steps are kept off.
#include "overworld/avatar_sequences.h"

#include "constants/field.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "overworld/field_camera.h"
#include "overworld/field_input.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/wild_encounter.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/random.h"
#include "system/sound.h"

// Runs the avatar's longer actions as small state machines, each in a task slot whose data words
// hold the current step and its counters. The surfing, fishing, boulder and mat starters also run
// their task once by hand, so the first step falls in the same frame; the teleport starters leave
// that to the task system. In the fishing, boulder and mat tasks a step returns TRUE to run the
// next one at once and FALSE to wait a frame. Whatever a sequence holds back, preventStep or the
// field controls, it releases in its last step, so a new way out must do so too.
PC_ASSET_DATA(u8, gText_FishingDot, 8);
PC_ASSET_DATA(u8, gText_CritterOnHook, FISHING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NotEvenANibble, FISHING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItGotAway, FISHING_TEXT_CAPACITY);

#define SE_LEDGE 10
#define SE_WARP_IN 39
#define SE_M_STRENGTH 207
#define FLDEFF_DUST 10
#define BOB_CRITTER_ONLY 2
#define HELD_MOVEMENT_DELAY_1 24
#define HELD_MOVEMENT_DELAY_2 25
#define HELD_MOVEMENT_DELAY_4 26
#define HELD_MOVEMENT_DELAY_8 27
// The return-to-field bit of the avatar's transition flags.
#define PLAYER_AVATAR_TRANSITION_RETURN_TO_FIELD 0x20

// Looked up afresh on each call from the id in gPlayerAvatar. The modulo keeps the index inside
// the array, so the result is never null, but an id past the end lands on another slot.
static ObjectEvent *Avatar(void)
{
    return &gObjectEvents[gPlayerAvatar.objectEventId % OBJECT_EVENTS_COUNT];
}

static Sprite *AvatarSprite(void)
{
    return &gSprites[gPlayerAvatar.spriteId % MAX_SPRITES];
}

// A held movement that has finished no longer runs.
static bool8 RunsMovement(ObjectEvent *objectEvent)
{
    if (objectEvent->singleMovementActive)
        return TRUE;
    return objectEvent->heldMovementActive && !objectEvent->heldMovementFinished;
}

// --- Getting off the water ---

static void Task_StopSurfingInit(u8 taskId);
static void Task_WaitStopSurfing(u8 taskId);

static void StartStopSurfing(u8 direction, bool8 changeMusic)
{
    u8 taskId = CreateTask(Task_StopSurfingInit, 0xFF);
    // Giving up here, before anything is locked or frozen, matters: with no task there would be
    // nothing to release the controls again.
    if (taskId >= NUM_TASKS)
        return;
    LockPlayerFieldControls();
    FreezeObjectEvents();
    if (changeMusic)
    {
        Overworld_ClearSavedMusic();
        Overworld_ChangeMusicToDefault();
    }
    gPlayerAvatar.preventStep = TRUE;
    // The avatar is on foot from now on, so a second request during the jump
    // finds it off the water.
    gPlayerAvatar.flags &= (u8)~PLAYER_AVATAR_FLAG_SURFING;
    gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_ON_FOOT;
    gTasks[taskId].data[0] = direction;
    // If the avatar is idle the jump starts in this frame; otherwise the call returns early and
    // the task tries again each frame.
    Task_StopSurfingInit(taskId);
}

void CreateStopSurfingTask(u8 direction)
{
    StartStopSurfing(direction, TRUE);
}

void CreateStopSurfingTask_NoMusicChange(u8 direction)
{
    StartStopSurfing(direction, FALSE);
}

static void Task_StopSurfingInit(u8 taskId)
{
    ObjectEvent *avatar = Avatar();
    // An unfinished movement must not be replaced, so the task stays on this function until the
    // old one is done and cleared.
    if (ObjectEventIsMovementOverridden(avatar) && !ObjectEventClearHeldMovementIfFinished(avatar))
        return;
    SetSurfBlob_BobState(avatar->fieldEffectSpriteId, BOB_CRITTER_ONLY);
    QL_TryRecordPlayerStepWithDuration0(avatar, GetJumpSpecialWithEffectMovementAction((u8)gTasks[taskId].data[0]));
    gTasks[taskId].func = Task_WaitStopSurfing;
}

static void Task_WaitStopSurfing(u8 taskId)
{
    ObjectEvent *avatar = Avatar();
    // The jump given by Task_StopSurfingInit is still running until this succeeds. The walking
    // graphics, the controls and the removal of the surf blob all wait for the landing.
    if (!ObjectEventClearHeldMovementIfFinished(avatar))
        return;
    ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_NORMAL));
    QL_TryRecordPlayerStepWithDuration0(avatar, GetFaceDirectionMovementAction(avatar->facingDirection));
    gPlayerAvatar.preventStep = FALSE;
    UnlockPlayerFieldControls();
    UnfreezeObjectEvents();
    // The blob carries the avatar's field effect sprite id and is kept through the jump. An id
    // outside the sprite table means there is no sprite to destroy.
    if (avatar->fieldEffectSpriteId < MAX_SPRITES)
        DestroySprite(&gSprites[avatar->fieldEffectSpriteId]);
    DestroyTask(taskId);
    SetHelpContextForMap();
}

u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void)
{
    u8 state = QL_GetPlaybackState();
    // In playback states 1 and 3 nothing is recorded and no task is started. The result is 0
    // either way, so a script cannot tell the two cases apart.
    if (state != 1 && state != 3)
    {
        QuestLogRecordPlayerAvatarGfxTransitionWithDuration(QL_PLAYER_GFX_STOP_SURF_N, 16);
        CreateStopSurfingTask(DIR_NORTH);
    }
    return 0;
}

// --- Fishing ---

#define tStep data[0]
#define tFrameCounter data[1]
#define tNumDots data[2]
#define tDotsRequired data[3]
#define tRoundsPlayed data[12]
#define tPlayerGfxId data[14]
#define tFishingRod data[15]

// TRUE asks Task_Fishing to run the step that tStep now names in the same frame; FALSE ends the
// work for this frame.
typedef bool8 (*FishingStep)(Task *task);

static void RestoreAvatarAfterFishing(Task *task)
{
    ObjectEvent *avatar = Avatar();
    ObjectEventSetGraphicsId(avatar, (u8)task->tPlayerGfxId);
    ObjectEventTurn(avatar, avatar->movementDirection);
    // While surfing, AlignFishingAnimationFrames shifts the blob along with the avatar, so the
    // blob's offset has to be undone here together with the sprite's own.
    if (gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_SURFING)
        SetSurfBlob_PlayerOffset(avatar->fieldEffectSpriteId, FALSE, 0);
    AvatarSprite()->x2 = 0;
    AvatarSprite()->y2 = 0;
}

static bool8 Fishing1(Task *task)
{
    LockPlayerFieldControls();
    gPlayerAvatar.preventStep = TRUE;
    task->tStep++;
    return FALSE;
}

static bool8 Fishing2(Task *task)
{
    ObjectEvent *avatar = Avatar();
    task->tRoundsPlayed = 0;
    // Must be saved before the fishing graphics are put on below; RestoreAvatarAfterFishing puts
    // this id back at the end.
    task->tPlayerGfxId = avatar->graphicsId;
    ObjectEventClearHeldMovementIfActive(avatar);
    avatar->enableAnim = TRUE;
    QuestLogCallUpdatePlayerSprite(QL_PLAYER_GFX_FISH);
    task->tStep++;
    return FALSE;
}

static bool8 Fishing3(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    // Holds the casting pose for 60 frames before the message box appears.
    if (++task->tFrameCounter >= 60)
        task->tStep++;
    return FALSE;
}

static bool8 Fishing4(Task *task)
{
    LoadMessageBoxAndFrameGfx(0, TRUE);
    task->tStep++;
    task->tFrameCounter = 0;
    task->tNumDots = 0;
    // The draw gives 4 to 13 and the cap turns 11, 12 and 13 into 10. Ten dots therefore come up
    // in four draws out of ten, and each count from 4 to 9 in one.
    task->tDotsRequired = (s16)((Random() % 10) + 4);
    if (task->tDotsRequired > 10)
        task->tDotsRequired = 10;
    return TRUE;
}

static bool8 Fishing5(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    if (++task->tFrameCounter < 20)
        return FALSE;
    task->tFrameCounter = 0;
    // The test comes before the print, so a last pause follows the final dot. With 4 dots required
    // they appear after 20, 40, 60 and 80 frames, and the step ends after 100.
    if (task->tNumDots >= task->tDotsRequired)
    {
        task->tRoundsPlayed++;
        task->tStep = 5;
    }
    else
    {
        // Dots stand 12 pixels apart. With at most ten of them the last is at x 108, well inside
        // the u8 the position is cast to.
        AddTextPrinterParameterized(0, 2, gText_FishingDot, (u8)(task->tNumDots * 12), 1, 0, nullptr);
        task->tNumDots++;
    }
    return FALSE;
}

static bool8 Fishing6(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    // On a map without fishing critters the first test settles it and no random number is drawn.
    // Elsewhere an odd draw means no bite, so the chance is one half.
    if (!DoesCurrentMapHaveFishingCritters() || (Random() & 1))
    {
        task->tStep = 11;
    }
    else
    {
        StartSpriteAnim(AvatarSprite(), GetFishingBiteDirectionAnimNum(GetPlayerFacingDirection()));
        task->tStep = 6;
    }
    return TRUE;
}

static bool8 Fishing7(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    // Goes from 6 to 9, which is Fishing10, the step that prints the hook message.
    task->tStep += 3;
    return FALSE;
}

// Steps 7 and 8 are not reached from step 6; each goes on to the next.
static bool8 Fishing8(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    task->tStep++;
    return FALSE;
}

static bool8 Fishing9(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    task->tStep++;
    return FALSE;
}

static bool8 Fishing10(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    AddTextPrinterParameterized2(0, 2, gText_CritterOnHook, 1, nullptr, 2, 1, 3);
    task->tStep++;
    task->tFrameCounter = 0;
    return FALSE;
}

static bool8 Fishing11(Task *task)
{
    // tFrameCounter serves as a flag in this step. Once it is set the avatar has its normal
    // graphics back, and the fishing frame offsets must no longer be applied to them.
    if (task->tFrameCounter == 0)
        AlignFishingAnimationFrames(AvatarSprite());
    RunTextPrinters();
    if (task->tFrameCounter == 0)
    {
        if (!IsTextPrinterActive(0))
        {
            // The avatar is restored and the window cleared in one frame, and the encounter starts
            // in the next call, when the counter is no longer 0.
            RestoreAvatarAfterFishing(task);
            ClearDialogWindowAndFrame(0, TRUE);
            task->tFrameCounter++;
        }
        return FALSE;
    }
    gPlayerAvatar.preventStep = FALSE;
    UnlockPlayerFieldControls();
    // Copied out before DestroyTask, because the task's data words should not be relied on once
    // the slot has been given up.
    u8 rod = (u8)task->tFishingRod;
    DestroyTask(FindTaskIdByFunc(Task_Fishing));
    FishingWildEncounter(rod);
    return FALSE;
}

// Starts the no-catch animation and replaces the dots with the message. Both then run on over the
// following steps: Fishing15 waits for the animation and Fishing16 for the text.
static void PrintFishingMiss(const u8 *text)
{
    AlignFishingAnimationFrames(AvatarSprite());
    StartSpriteAnim(AvatarSprite(), GetFishingNoCatchDirectionAnimNum(GetPlayerFacingDirection()));
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    AddTextPrinterParameterized2(0, 2, text, 1, nullptr, 2, 1, 3);
}

static bool8 Fishing12(Task *task)
{
    PrintFishingMiss(gText_NotEvenANibble);
    // Index 13 is Fishing14, so the step that prints the other miss message is passed over.
    task->tStep = 13;
    return TRUE;
}

static bool8 Fishing13(Task *task)
{
    PrintFishingMiss(gText_ItGotAway);
    task->tStep++;
    return TRUE;
}

static bool8 Fishing14(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    task->tStep++;
    return FALSE;
}

static bool8 Fishing15(Task *task)
{
    AlignFishingAnimationFrames(AvatarSprite());
    // The avatar gets its old graphics back only after the no-catch animation has played out,
    // whether or not the message is still printing.
    if (AvatarSprite()->animEnded)
    {
        RestoreAvatarAfterFishing(task);
        task->tStep++;
    }
    return FALSE;
}

static bool8 Fishing16(Task *task)
{
    (void)task;
    RunTextPrinters();
    if (!IsTextPrinterActive(0))
    {
        gPlayerAvatar.preventStep = FALSE;
        UnlockPlayerFieldControls();
        UnfreezeObjectEvents();
        ClearDialogWindowAndFrame(0, TRUE);
        DestroyTask(FindTaskIdByFunc(Task_Fishing));
    }
    return FALSE;
}

// Indexed by tStep, which counts from 0 while the names count from 1: tStep 5 runs Fishing6.
// Several steps jump by writing an index, so inserting or moving an entry means changing those
// numbers too.
static const FishingStep sFishingStateFuncs[] = {
    Fishing1,  Fishing2,  Fishing3,  Fishing4,  Fishing5,  Fishing6,  Fishing7,  Fishing8,
    Fishing9,  Fishing10, Fishing11, Fishing12, Fishing13, Fishing14, Fishing15, Fishing16,
};

void StartFishing(u8 rod)
{
    u8 taskId = CreateTask(Task_Fishing, 0xFF);
    if (taskId >= NUM_TASKS)
        return;
    gTasks[taskId].tFishingRod = rod;
    Task_Fishing(taskId);
    if (QuestLogTryRecordPlayerAvatarGfxTransition(QL_PLAYER_GFX_FISH) == TRUE)
        QL_AfterRecordFishActionSuccessful();
}

void Task_Fishing(u8 taskId)
{
    // The step is compared as a u16, so a negative value becomes a large one and fails the range
    // test instead of indexing before the table.
    Task *task = &gTasks[taskId];
    // A step that ends the task leaves its slot unused: stop there.
    while (task->isActive && task->func == Task_Fishing && (u16)task->tStep < ARRAY_COUNT(sFishingStateFuncs) &&
           sFishingStateFuncs[task->tStep](task))
    {
    }
}

#undef tStep
#undef tFrameCounter
#undef tNumDots
#undef tDotsRequired
#undef tRoundsPlayed
#undef tPlayerGfxId
#undef tFishingRod

// Advances the animation, then shifts the sprite to suit the frame now shown, so that the avatar
// stays on its tile while the wider or taller fishing pictures change. The offsets are cleared
// first and set again on each call, so a frame without a rule is drawn unshifted.
void AlignFishingAnimationFrames(Sprite *playerSprite)
{
    AnimateSprite(playerSprite);
    playerSprite->x2 = 0;
    playerSprite->y2 = 0;
    const AnimSeq *seq = playerSprite->anims.At(playerSprite->animNum);
    if (seq == nullptr || seq->count == 0)
        return;
    u32 index = playerSprite->animCmdIndex;
    const AnimCmd *cmd = seq->At(index);
    // An end command holds no picture. The command before it is the frame still on screen, so the
    // index goes back by one, unless it is already 0, where the unsigned value would wrap.
    if (cmd != nullptr && cmd->type == ANIM_CMD_END)
    {
        if (index > 0)
            index--;
    }
    else
    {
        playerSprite->animDelayCounter++;
    }
    cmd = seq->At(index);
    if (cmd == nullptr)
        return;
    u16 frame = (u16)cmd->frame.imageValue;
    // Frames 1 to 3 move 8 pixels sideways, to the left only when facing west. Frame 5 moves up by
    // 8, and frames 10 and 11 move down by 8.
    if (frame == 1 || frame == 2 || frame == 3)
        playerSprite->x2 = GetPlayerFacingDirection() == DIR_WEST ? -8 : 8;
    if (frame == 5)
        playerSprite->y2 = -8;
    if (frame == 10 || frame == 11)
        playerSprite->y2 = 8;
    // Passes the same vertical shift to the blob, so that it moves with the avatar instead of
    // coming apart from it.
    if (gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_SURFING)
        SetSurfBlob_PlayerOffset(Avatar()->fieldEffectSpriteId, TRUE, playerSprite->y2);
}

// --- Boulders ---

typedef bool8 (*BoulderStep)(Task *task, ObjectEvent *avatar, ObjectEvent *boulder);

static void Task_BumpBoulder(u8 taskId);

static bool8 DoBoulderInit(Task *task, ObjectEvent *avatar, ObjectEvent *boulder)
{
    (void)avatar;
    (void)boulder;
    LockPlayerFieldControls();
    gPlayerAvatar.preventStep = TRUE;
    task->data[0]++;
    return FALSE;
}

static bool8 DoBoulderDust(Task *task, ObjectEvent *avatar, ObjectEvent *boulder)
{
    // Repeats each frame until both objects stand still. Only then are finished movements cleared
    // and the push given to both, so that they start together.
    if (RunsMovement(avatar) || RunsMovement(boulder))
        return FALSE;
    ObjectEventClearHeldMovementIfFinished(avatar);
    ObjectEventClearHeldMovementIfFinished(boulder);
    u8 direction = (u8)task->data[2];
    // The avatar walks in place while the boulder moves in the same direction, so the player's
    // tile does not change during a push.
    QL_TryRecordPlayerStepWithDuration0(avatar, GetWalkInPlaceNormalMovementAction(direction));
    QL_TryRecordNPCStepWithDuration32(boulder, GetWalkSlowerMovementAction(direction));
    gFieldEffectArguments[0] = (u32)boulder->currentCoords.x;
    gFieldEffectArguments[1] = (u32)boulder->currentCoords.y;
    gFieldEffectArguments[2] = boulder->currentElevation;
    gFieldEffectArguments[3] = gSprites[boulder->spriteId % MAX_SPRITES].oam.priority;
    FieldEffectStart(FLDEFF_DUST);
    PlaySE(SE_M_STRENGTH);
    task->data[0]++;
    return FALSE;
}

static bool8 DoBoulderFinish(Task *task, ObjectEvent *avatar, ObjectEvent *boulder)
{
    (void)task;
    if (!ObjectEventCheckHeldMovementStatus(avatar) || !ObjectEventCheckHeldMovementStatus(boulder))
        return FALSE;
    ObjectEventClearHeldMovementIfFinished(avatar);
    ObjectEventClearHeldMovementIfFinished(boulder);
    // Kept before the fall is handled, so the switch check uses the tile the boulder came to rest
    // on even if that call changes the object.
    s16 x = boulder->currentCoords.x;
    s16 y = boulder->currentCoords.y;
    HandleBoulderFallThroughHole(boulder);
    HandleBoulderActivateCrestwaySwitch(x, y);
    gPlayerAvatar.preventStep = FALSE;
    UnlockPlayerFieldControls();
    DestroyTask(FindTaskIdByFunc(Task_BumpBoulder));
    return FALSE;
}

static const BoulderStep sBoulderTaskSteps[] = {DoBoulderInit, DoBoulderDust, DoBoulderFinish};

void StartStrengthAnim(u8 objectEventId, u8 direction)
{
    u8 taskId = CreateTask(Task_BumpBoulder, 0xFF);
    if (taskId >= NUM_TASKS)
        return;
    // The object id and direction must be stored before the first run below, because
    // Task_BumpBoulder looks up the boulder on every call.
    gTasks[taskId].data[1] = objectEventId;
    gTasks[taskId].data[2] = direction;
    Task_BumpBoulder(taskId);
}

static void Task_BumpBoulder(u8 taskId)
{
    Task *task = &gTasks[taskId];
    ObjectEvent *boulder = &gObjectEvents[(u16)task->data[1] % OBJECT_EVENTS_COUNT];
    while (task->isActive && task->func == Task_BumpBoulder && (u16)task->data[0] < ARRAY_COUNT(sBoulderTaskSteps) &&
           sBoulderTaskSteps[task->data[0]](task, Avatar(), boulder))
    {
    }
}

// --- Mats ---

typedef bool8 (*MatStep)(Task *task, ObjectEvent *avatar);

static void DoPlayerAvatarSecretBaseMatJump(u8 taskId);
static void PlayerAvatar_SecretBaseMatSpinTask(u8 taskId);

// The step index never moves, so this one step runs each frame until the task ends. A jump starts
// whenever the previous movement is finished, and data[1] counts the jumps started.
static bool8 MatJump_Jump(Task *task, ObjectEvent *avatar)
{
    gPlayerAvatar.preventStep = TRUE;
    if (ObjectEventClearHeldMovementIfFinished(avatar))
    {
        PlaySE(SE_LEDGE);
        QL_TryRecordPlayerStepWithDuration0(avatar, GetJumpInPlaceMovementAction(avatar->facingDirection));
        task->data[1]++;
        // The task ends as soon as the second jump has been given, not when it lands. The avatar
        // finishes that jump without the task.
        if (task->data[1] > 1)
        {
            gPlayerAvatar.preventStep = FALSE;
            gPlayerAvatar.transitionFlags |= PLAYER_AVATAR_TRANSITION_RETURN_TO_FIELD;
            DestroyTask(FindTaskIdByFunc(DoPlayerAvatarSecretBaseMatJump));
        }
    }
    return FALSE;
}

static const MatStep sPlayerAvatarSecretBaseMatJump[] = {MatJump_Jump};

static void DoPlayerAvatarSecretBaseMatJump(u8 taskId)
{
    Task *task = &gTasks[taskId];
    while (task->isActive && task->func == DoPlayerAvatarSecretBaseMatJump &&
           (u16)task->data[0] < ARRAY_COUNT(sPlayerAvatarSecretBaseMatJump) &&
           sPlayerAvatarSecretBaseMatJump[task->data[0]](task, Avatar()))
    {
    }
}

void PlayerAvatar_DoSecretBaseMatJump(void)
{
    u8 taskId = CreateTask(DoPlayerAvatarSecretBaseMatJump, 0xFF);
    DoPlayerAvatarSecretBaseMatJump(taskId);
}

void DoPlayerMatJump(void)
{
    PlayerAvatar_DoSecretBaseMatJump();
}

// The next facing of a spin on the mat, by the current movement direction.
static const u8 sMatSpinDirections[] = {DIR_SOUTH, DIR_WEST, DIR_EAST, DIR_NORTH, DIR_SOUTH};

static bool8 MatSpin_Begin(Task *task, ObjectEvent *avatar)
{
    gPlayerAvatar.preventStep = TRUE;
    task->data[0]++;
    // The starting direction is the reference for the whole spin: MatSpin_Turn counts returns to
    // it, and MatSpin_StepBack walks the opposite way.
    task->data[1] = avatar->movementDirection;
    LockPlayerFieldControls();
    PlaySE(SE_WARP_IN);
    return TRUE;
}

static bool8 MatSpin_Turn(Task *task, ObjectEvent *avatar)
{
    if (!ObjectEventClearHeldMovementIfFinished(avatar))
        return FALSE;
    // Starting from south the facings run west, north, east, south. Coming back to the starting
    // direction completes one round, counted in data[2].
    u8 direction = sMatSpinDirections[avatar->movementDirection % ARRAY_COUNT(sMatSpinDirections)];
    QL_TryRecordPlayerStepWithDuration0(avatar, GetFaceDirectionMovementAction(direction));
    if (direction == (u8)task->data[1])
        task->data[2]++;
    task->data[0]++;
    // Skips the delay step and goes straight to the step back. Starting from south, four full
    // rounds take 16 turns, then west and north follow, so the spin ends on turn 18, facing north.
    if (task->data[2] > 3 && direction == GetOppositeDirection((u8)task->data[1]))
        task->data[0]++;
    return FALSE;
}

static bool8 MatSpin_Delay(Task *task, ObjectEvent *avatar)
{
    static const u8 sDelayActions[] = {HELD_MOVEMENT_DELAY_1, HELD_MOVEMENT_DELAY_1, HELD_MOVEMENT_DELAY_2,
                                       HELD_MOVEMENT_DELAY_4, HELD_MOVEMENT_DELAY_8};
    if (!ObjectEventClearHeldMovementIfFinished(avatar))
        return FALSE;
    // The pause grows with the rounds completed, so the spin slows down: the shortest delay during
    // rounds one and two, then 2, 4 and 8. Higher counts use the last entry.
    u16 turns = (u16)task->data[2];
    if (turns >= ARRAY_COUNT(sDelayActions))
        turns = ARRAY_COUNT(sDelayActions) - 1;
    QL_TryRecordPlayerStepWithDuration0(avatar, sDelayActions[turns]);
    // Back to MatSpin_Turn. Turn and delay alternate until the turn step itself leaves the loop.
    task->data[0] = 1;
    return FALSE;
}

static bool8 MatSpin_StepBack(Task *task, ObjectEvent *avatar)
{
    if (!ObjectEventClearHeldMovementIfFinished(avatar))
        return FALSE;
    QL_TryRecordPlayerStepWithDuration0(avatar, GetWalkSlowerMovementAction(GetOppositeDirection((u8)task->data[1])));
    // Control returns as soon as the walk has been given, without waiting for it to end.
    UnlockPlayerFieldControls();
    gPlayerAvatar.preventStep = FALSE;
    DestroyTask(FindTaskIdByFunc(PlayerAvatar_SecretBaseMatSpinTask));
    return FALSE;
}

static const MatStep sPlayerAvatarSecretBaseMatSpin[] = {MatSpin_Begin, MatSpin_Turn, MatSpin_Delay,
                                                         MatSpin_StepBack};

static void PlayerAvatar_SecretBaseMatSpinTask(u8 taskId)
{
    Task *task = &gTasks[taskId];
    while (task->isActive && task->func == PlayerAvatar_SecretBaseMatSpinTask &&
           (u16)task->data[0] < ARRAY_COUNT(sPlayerAvatarSecretBaseMatSpin) &&
           sPlayerAvatarSecretBaseMatSpin[task->data[0]](task, Avatar()))
    {
    }
}

void PlayerAvatar_DoSecretBaseMatSpin(void)
{
    u8 taskId = CreateTask(PlayerAvatar_SecretBaseMatSpinTask, 0xFF);
    PlayerAvatar_SecretBaseMatSpinTask(taskId);
}

void DoPlayerMatSpin(void)
{
    PlayerAvatar_DoSecretBaseMatSpin();
}

// --- Teleport spins ---

// The next facing of a teleport spin: none -> south, south -> west,
// north -> east, west -> north, east -> south.
static const u8 sTeleportFacingDirectionSequence[] = {DIR_SOUTH, DIR_WEST, DIR_EAST, DIR_NORTH, DIR_SOUTH};
// Outlives both teleport tasks: the way out stores the facing here, and the way in spins until the
// avatar has it again.
static u8 sTeleportSavedFacingDirection;

// These names expand to a bare data[], so a function using them needs a local pointer called data
// to its own task's words, as both teleport tasks have.
#define tState data[0]
#define tTimer data[1]
#define tSpeed data[2]
#define tYpos data[3]   // 16ths of a pixel, two words (3 and 4)
#define tYDest data[5]
#define tPriority data[6]
#define tSubpriority data[7]
#define tSpinFrames data[8]

static u8 NextTeleportFacing(u8 direction)
{
    return sTeleportFacingDirectionSequence[direction % ARRAY_COUNT(sTeleportFacingDirectionSequence)];
}

// Turns the object one facing on at most every eighth call. The timer climbs to 8 and stays there
// while a movement is still running, so a late turn happens as soon as it can; only a turn sets
// the timer back to 0.
static u8 TeleportAnim_RotatePlayer(ObjectEvent *object, s16 *timer)
{
    if (*timer < 8 && ++(*timer) < 8)
        return object->facingDirection;
    if (!ObjectEventCheckHeldMovementStatus(object))
        return object->facingDirection;
    u8 next = NextTeleportFacing(object->facingDirection);
    ObjectEventForceSetHeldMovement(object, GetFaceDirectionMovementAction(next));
    *timer = 0;
    return object->facingDirection;
}

static void Task_TeleportWarpOutPlayerAnim(u8 taskId)
{
    ObjectEvent *object = Avatar();
    Sprite *sprite = AvatarSprite();
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
        if (!ObjectEventClearHeldMovementIfFinished(object))
            return;
        sTeleportSavedFacingDirection = object->facingDirection;
        tSpeed = 1;
        // Folding y2 into the position lets the next line clear it without a visible jump.
        // Sixteenths would overflow one s16 word beyond 2047 pixels, hence the two words.
        SetWordTaskArg(taskId, 3, (u32)(((s32)sprite->y + sprite->y2) * 16));
        sprite->y2 = 0;
        CameraObjectReset2();
        object->fixedPriority = TRUE;
        sprite->oam.priority = 0;
        sprite->subpriority = 0;
        sprite->subspriteMode = SUBSPRITES_OFF;
        tState++;
        [[fallthrough]];
    case 1:
    {
        TeleportAnim_RotatePlayer(object, &tTimer);
        s32 position = (s32)GetWordTaskArg(taskId, 3) - tSpeed;
        SetWordTaskArg(taskId, 3, (u32)position);
        // The rise speeds up by 3/16 of a pixel each frame: the steps are 1, 4, 7 and so on. After
        // 8 frames the sprite has risen 92 sixteenths, or 5.75 pixels.
        tSpeed += 3;
        sprite->y = (s16)(position >> 4);
        // Done once the sprite is wholly above the top of the screen.
        if ((s32)sprite->y + gTotalCameraPixelOffsetY < -32)
            DestroyTask(taskId);
        break;
    }
    }
}

void StartTeleportWarpOutPlayerAnim(void)
{
    CreateTask(Task_TeleportWarpOutPlayerAnim, 0);
}

// TRUE while the task still runs, FALSE once it has ended or if it was never started.
bool8 WaitTeleportWarpOutPlayerAnim(void)
{
    return FuncIsActiveTask(Task_TeleportWarpOutPlayerAnim);
}

static void Task_TeleportWarpInPlayerAnim(u8 taskId)
{
    ObjectEvent *object = Avatar();
    Sprite *sprite = AvatarSprite();
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
        if (!ObjectEventClearHeldMovementIfFinished(object))
            return;
        // Written back so that "none" becomes south. The rotation never yields "none", so the
        // comparison in the last state would otherwise never match and the task would not end.
        sTeleportSavedFacingDirection = GetTeleportSavedFacingDirection();
        ObjectEventForceSetHeldMovement(
            object, GetFaceDirectionMovementAction(NextTeleportFacing(sTeleportSavedFacingDirection)));
        tTimer = 0;
        // The landing height and the priorities are noted before they are overwritten below; the
        // last state puts the priorities back.
        tYDest = sprite->y;
        tPriority = sprite->oam.priority;
        tSubpriority = sprite->subpriority;
        tSpeed = 116;
        // With y2 at 0 this is -512, a start 32 pixels above the coordinate origin. The first fall
        // step of 116 sixteenths brings it to -396, which is y -25 after the shift.
        SetWordTaskArg(taskId, 3, (u32)(-((s32)sprite->y2 + 32) * 16));
        sprite->y2 = 0;
        CameraObjectReset2();
        object->fixedPriority = TRUE;
        sprite->oam.priority = 1;
        sprite->subpriority = 0;
        sprite->subspriteMode = SUBSPRITES_OFF;
        tState++;
        break;
    case 1:
    {
        TeleportAnim_RotatePlayer(object, &tTimer);
        s32 position = (s32)GetWordTaskArg(taskId, 3) + tSpeed;
        SetWordTaskArg(taskId, 3, (u32)position);
        tSpeed -= 3;
        // Keeps the sprite falling by at least a quarter pixel a frame. Without the floor the
        // speed would turn negative after about 144 pixels, and a target below y 111 would never
        // be reached.
        if (tSpeed < 4)
            tSpeed = 4;
        sprite->y = (s16)(position >> 4);
        if (sprite->y >= tYDest)
        {
            sprite->y = tYDest;
            tSpinFrames = 0;
            tState++;
        }
        break;
    }
    case 2:
        TeleportAnim_RotatePlayer(object, &tTimer);
        // Nine more frames of spinning on the ground before the avatar may stop.
        if (++tSpinFrames > 8)
            tState++;
        break;
    case 3:
        // Keeps turning until the saved facing comes round, and only then gives back the
        // priorities and the camera.
        if (TeleportAnim_RotatePlayer(object, &tTimer) == sTeleportSavedFacingDirection)
        {
            object->fixedPriority = FALSE;
            sprite->oam.priority = (u8)tPriority;
            sprite->subpriority = (u8)tSubpriority;
            CameraObjectReset1();
            DestroyTask(taskId);
        }
        break;
    }
}

#undef tState
#undef tTimer
#undef tSpeed
#undef tYpos
#undef tYDest
#undef tPriority
#undef tSubpriority
#undef tSpinFrames

void StartTeleportInPlayerAnim(void)
{
    CreateTask(Task_TeleportWarpInPlayerAnim, 0);
}

bool8 WaitTeleportInPlayerAnim(void)
{
    return FuncIsActiveTask(Task_TeleportWarpInPlayerAnim);
}

// Lets a caller choose the facing in which the next arrival ends; a later departure animation
// overwrites it.
void SavePlayerFacingDirectionForTeleport(u8 direction)
{
    sTeleportSavedFacingDirection = direction;
}

u8 GetTeleportSavedFacingDirection(void)
{
    // Nothing has been saved yet or "none" was passed in, so the avatar arrives facing south.
    if (sTeleportSavedFacingDirection == DIR_NONE)
        return DIR_SOUTH;
    return sTeleportSavedFacingDirection;
}
