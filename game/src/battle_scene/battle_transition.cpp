// The transitions from the field into a battle: the driver, which plays the
// intro flashes and then the transition's main task; the shared working
// record from the game heap; and the services the transitions draw with
// (the flash task, sine waves, circular window masks, the line stepper).
// The main tasks live in modules of their own.
#include "battle_scene/battle_transition.h"
#include "battle_scene/battle_transition_effects.h"

#include <cstring>

#include "constants/display.h"
#include "field/field_weather.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/field_camera.h"
#include "overworld/overworld.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// BattleTransition_StartOnField allocates the working record and creates the driver task, which
// steps through four phases: start the intro, wait for it, start the main task, wait for it. The
// driver finds the intro and main tasks by their function, not by a stored id. The field code
// polls IsBattleTransitionDone, which takes down the vertical blank callback, the record and the
// driver once the main task is gone. A step that cannot get memory or a task falls through to the
// next or to a black screen, so the battle still starts. The rest are drawing services that work
// on buffers and arrays their callers supply.
TransitionData *sTransitionData;

#define tState data[0]
#define tTransitionId data[1]
// Set by the driver on each frame of its last phase and read by IsBattleTransitionDone from
// outside the task.
#define tTransitionDone data[15]

#define DRIVER_PRIORITY 2
#define INTRO_PRIORITY 4
#define MAIN_PRIORITY 0
#define FLASH_PRIORITY 3
#define FLASH_COLOUR RGB(11, 11, 11)

// --- Main tasks ---

static void EndInBlack(u8 taskId)
{
    FadeScreenBlack();
    DestroyTask(taskId);
}

// An id past the table (from game data): the screen goes black.
static void Task_UnknownTransition(u8 taskId) { EndInBlack(taskId); }

// Indexed by transition id, so the order is fixed by the ids. The array size is fixed too: an id
// added without an entry would leave a null function here.
static const TaskFunc sTasks_Main[B_TRANSITION_COUNT] = {
    Task_Blur,    Task_Swirl,       Task_Shuffle,   Task_BigCritterball, Task_CritterBallsTrail, Task_ClockwiseWipe,
    Task_Ripple,  Task_Wave,        Task_Slice,     Task_WhiteBarsFade,  Task_GridSquares,       Task_AngledWipes,
    Task_Isolde,  Task_Brannock,    Task_Morwen,    Task_Draven,         Task_Garron,            Task_Spiral,
};

static void Task_Intro(u8 taskId);

static const TaskFunc sTasks_Intro[B_TRANSITION_COUNT] = {
    Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro,
    Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro, Task_Intro,
};

static TaskFunc MainTaskOf(s16 id)
{
    return (id >= 0 && id < B_TRANSITION_COUNT) ? sTasks_Main[id] : Task_UnknownTransition;
}

// An id past the table still gets the normal flashes; MainTaskOf then sends it to the black
// screen.
static TaskFunc IntroTaskOf(s16 id)
{
    return (id >= 0 && id < B_TRANSITION_COUNT) ? sTasks_Intro[id] : Task_Intro;
}

// --- Driver ---

static bool8 Transition_StartIntro(Task *task)
{
    SetWeatherScreenFadeOut();
    // The unfaded palette takes over the colours now on the screen, weather included, after the
    // weather code has been told of the fade.
    memcpy(gPlttBufferUnfaded, gPlttBufferFaded, PLTT_SIZE);
    TaskFunc intro = IntroTaskOf(task->tTransitionId);
    if (intro != nullptr && CreateTask(intro, INTRO_PRIORITY) != TASK_NONE)
    {
        task->tState = 1;
        return FALSE;
    }
    // Without an intro task the phase returns TRUE, and the main task starts in the same frame.
    task->tState = 2;
    return TRUE;
}

static bool8 Transition_WaitForIntro(Task *task)
{
    // The lookup must use the same id that started the intro, because the function is the sole
    // link to that task.
    if (FuncIsActiveTask(IntroTaskOf(task->tTransitionId)))
        return FALSE;
    task->tState = 2;
    return TRUE;
}

static bool8 Transition_StartMain(Task *task)
{
    if (CreateTask(MainTaskOf(task->tTransitionId), MAIN_PRIORITY) == TASK_NONE)
        FadeScreenBlack();   // no task to run it: the battle starts on black
    task->tState = 3;
    // FALSE leaves the first look at the main task to the next frame. If no task was created, that
    // look finds none active and reports the transition as done.
    return FALSE;
}

// The state stays at 3 and the flag is refreshed each frame until IsBattleTransitionDone destroys
// the driver.
static bool8 Transition_WaitForMain(Task *task)
{
    task->tTransitionDone = !FuncIsActiveTask(MainTaskOf(task->tTransitionId));
    return FALSE;
}

typedef bool8 (*TransitionPhase)(Task *task);
static const TransitionPhase sTransitionPhases[] = {
    Transition_StartIntro,
    Transition_WaitForIntro,
    Transition_StartMain,
    Transition_WaitForMain,
};

void Task_BattleTransition(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // A phase that returns TRUE passes control to the next one in the same frame; FALSE ends the
    // work for this frame. The range check also stops the loop for a state outside the table.
    while (task->tState >= 0 && task->tState < (s16)(sizeof(sTransitionPhases) / sizeof(sTransitionPhases[0])) &&
           sTransitionPhases[task->tState](task))
        ;
}

void BattleTransition_StartOnField(u8 transitionId)
{
    gMain.callback2 = CB2_OverworldBasic;
    // With no transition playing a record left over is from a heap since
    // reset (the title screen resets it): it is forgotten, not reused.
    if (sTransitionData == nullptr || FindTaskIdByFunc(Task_BattleTransition) == TASK_NONE)
        sTransitionData = (TransitionData *)AllocZeroed(sizeof(TransitionData));
    // If the record was allocated but no task is free, the record stays until
    // IsBattleTransitionDone frees it.
    u8 taskId = sTransitionData != nullptr ? CreateTask(Task_BattleTransition, DRIVER_PRIORITY) : TASK_NONE;
    if (taskId == TASK_NONE)
    {
        // No room to play it: the screen goes black and the battle starts.
        FadeScreenBlack();
        return;
    }
    gTasks[taskId].tTransitionId = transitionId;
}

// TRUE also means that no driver exists, so a transition that failed to start does not hold up the
// battle. Further calls after the first TRUE find no record and no task and return TRUE again.
bool8 IsBattleTransitionDone(void)
{
    u8 taskId = FindTaskIdByFunc(Task_BattleTransition);
    if (taskId != TASK_NONE && !gTasks[taskId].tTransitionDone)
        return FALSE;
    // Done, or nothing plays (it could not start): the battle may begin.
    SetVBlankCallback(nullptr);
    if (sTransitionData != nullptr)
    {
        memset(sTransitionData, 0, sizeof(TransitionData));
        FieldCameraGetPixelOffsetAtGround(&sTransitionData->cameraX, &sTransitionData->cameraY);
        Free(sTransitionData);
        // Cleared after the callback above was removed: the transitions' vertical blank callbacks
        // read this record and must not run once it is freed.
        sTransitionData = nullptr;
    }
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
    return TRUE;
}

// --- Intro ---

#define tFadeToGrayDelay data[1]
#define tFadeFromGrayDelay data[2]
#define tNumFades data[3]
#define tFadeToGrayIncrement data[4]
#define tFadeFromGrayIncrement data[5]
#define tDelayTimer data[6]
// The strength of the blend towards FLASH_COLOUR, kept from 0 to 16.
#define tBlend data[7]

static void Task_BattleTransition_Intro(u8 taskId);

static void Task_Intro(u8 taskId)
{
    if (gTasks[taskId].tState == 0)
    {
        gTasks[taskId].tState++;
        // Two flashes with no delay and steps of 2: 8 frames up to 16 and 8 down to 0, so 32
        // frames in all. If the flash task cannot be created, the next frame finds it done and
        // this task ends.
        CreateIntroTask(0, 0, 2, 2, 2);
    }
    else if (IsIntroTaskDone())
        DestroyTask(taskId);
}

// Both speeds must be above 0, or the blend never reaches its end value and the task never
// finishes. The state and blend are not set here, so a new task's data has to begin at 0.
void CreateIntroTask(s16 fadeToGrayDelay, s16 fadeFromGrayDelay, s16 numFades, s16 fadeToGraySpeed,
                     s16 fadeFromGraySpeed)
{
    u8 taskId = CreateTask(Task_BattleTransition_Intro, FLASH_PRIORITY);
    if (taskId == TASK_NONE)
        return;
    Task *task = &gTasks[taskId];
    task->tFadeToGrayDelay = fadeToGrayDelay;
    task->tFadeFromGrayDelay = fadeFromGrayDelay;
    task->tNumFades = numFades;
    task->tFadeToGrayIncrement = fadeToGraySpeed;
    task->tFadeFromGrayIncrement = fadeFromGraySpeed;
    task->tDelayTimer = fadeToGrayDelay;
}

bool8 IsIntroTaskDone(void)
{
    return !FuncIsActiveTask(Task_BattleTransition_Intro);
}

// TRUE on the frames a step is due: the counter is 0 or runs out.
static bool8 FlashStepDue(Task *task, s16 reload)
{
    // A delay of 0 makes a step due on each call. A delay of 3 counts 2, 1, 0 and is due on the
    // third call, then starts again from reload.
    if (task->tDelayTimer != 0 && --task->tDelayTimer != 0)
        return FALSE;
    task->tDelayTimer = reload;
    return TRUE;
}

static void Task_BattleTransition_Intro(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tState == 0)
    {
        if (FlashStepDue(task, task->tFadeToGrayDelay))
        {
            task->tBlend = (s16)(task->tBlend + task->tFadeToGrayIncrement);
            if (task->tBlend > 16)
                task->tBlend = 16;
            BlendPalettes(PALETTES_ALL, (u8)task->tBlend, FLASH_COLOUR);
        }
        if (task->tBlend >= 16)
        {
            task->tState = 1;
            // The first step back waits for its own delay, not for what is left of the other one.
            task->tDelayTimer = task->tFadeFromGrayDelay;
        }
        return;
    }
    if (FlashStepDue(task, task->tFadeFromGrayDelay))
    {
        task->tBlend = (s16)(task->tBlend - task->tFadeFromGrayIncrement);
        if (task->tBlend < 0)
            task->tBlend = 0;
        BlendPalettes(PALETTES_ALL, (u8)task->tBlend, FLASH_COLOUR);
    }
    if (task->tBlend <= 0)
    {
        // A count of 0 (or below) flashes once, not for ever.
        if (--task->tNumFades <= 0)
            DestroyTask(taskId);
        else
        {
            task->tDelayTimer = task->tFadeToGrayDelay;
            task->tState = 0;
        }
    }
}

// --- Shared services ---

void FadeScreenBlack(void)
{
    BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
}

// The base of the transitions' own vertical blank callbacks, which call it first and then write
// their registers. EndTransition installs it alone, so palette changes still reach the screen.
void VBlankCB_BattleTransition(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void GetBg0TilesDst(u16 **tilemapPtr, u16 **tilesetPtr)
{
    // Bits 8 to 12 count tilemap blocks of 0x800 bytes, bits 2 and 3 tile blocks of 0x4000. A
    // value of 0x9C04 gives the tilemap at 0xE000 and the tiles at 0x4000.
    u16 cnt = GetGpuReg(REG_OFFSET_BG0CNT);
    *tilemapPtr = (u16 *)(gPcVram + ((cnt >> 8) & 0x1F) * 0x800);
    *tilesetPtr = (u16 *)(gPcVram + ((cnt >> 2) & 0x3) * 0x4000);
}

// Gives the address of the tile graphics, the same one GetBg0TilesDst returns second.
void GetBg0TilemapDst(u16 **tilesetPtr)
{
    u16 cnt = GetGpuReg(REG_OFFSET_BG0CNT);
    *tilesetPtr = (u16 *)(gPcVram + ((cnt >> 2) & 0x3) * 0x4000);
}

void SetSinWave(s16 *buffer, s16 offset, s16 index, s16 frequency, s16 amplitude, s16 bufSize)
{
    // The index is masked to 0 to 255, one full wave, so it may run on or be negative. A frequency
    // of 2 over 160 lines covers 320 steps, one and a quarter waves.
    for (s16 i = 0; i < bufSize; i++, index = (s16)(index + frequency))
        buffer[i] = (s16)(offset + Sin((s16)(index & 0xFF), amplitude));
}

#define MASK_EMPTY 0x0A0A

static s16 ClampLine(s16 line)
{
    if (line < 0)
        return 0;
    if (line > DISPLAY_HEIGHT - 1)
        return DISPLAY_HEIGHT - 1;
    return line;
}

void SetCircularMask(u16 *buffer, s16 x, s16 y, s16 radius)
{
    for (u32 i = 0; i < DISPLAY_HEIGHT; i++)
        buffer[i] = MASK_EMPTY;
    for (s16 i = 0; i < 64; i++)
    {
        s16 s = Sin(i, radius);
        s16 c = Cos(i, radius);
        s16 left = (s16)(x - s);
        s16 right = (s16)(x + s);
        if (left < 0)
            left = 0;
        if (right > DISPLAY_WIDTH)
            right = DISPLAY_WIDTH;
        u16 value = (u16)(((left & 0xFF) << 8) | (right & 0xFF));
        // Lines are kept on the screen whatever the centre: a disc centred
        // off it still writes only its 160 lines.
        s16 top = ClampLine((s16)(y - c));
        s16 bottom = ClampLine((s16)(y + c));
        buffer[top] = value;
        buffer[bottom] = value;
        // Looks one step ahead and fills the lines up to the next point, since a large radius
        // moves several lines in a step and would leave gaps. The next pass overwrites the last of
        // them with its own span.
        s16 nextC = Cos((s16)(i + 1), radius);
        s16 nextTop = ClampLine((s16)(y - nextC));
        s16 nextBottom = ClampLine((s16)(y + nextC));
        while (top > nextTop)
            buffer[--top] = value;
        while (top < nextTop)
            buffer[++top] = value;
        while (bottom > nextBottom)
            buffer[--bottom] = value;
        while (bottom < nextBottom)
            buffer[++bottom] = value;
    }
}

// The wipe occupies slots 0 to 10 of the array it is given, so that array cannot also hold a
// tState in slot 0.
#define tWipeStartX data[0]
#define tWipeStartY data[1]
#define tWipeCurrX data[2]
#define tWipeCurrY data[3]
#define tWipeEndX data[4]
#define tWipeEndY data[5]
#define tWipeXMove data[6]
#define tWipeYMove data[7]
#define tWipeXDist data[8]
#define tWipeYDist data[9]
#define tWipeTemp data[10]

// Steps are passed as positive sizes; the sign comes from the direction to the end point. An axis
// whose start equals its end keeps its positive step and counts as finished at once.
void InitBlackWipe(s16 *data, s16 startX, s16 startY, s16 endX, s16 endY, s16 stepX, s16 stepY)
{
    tWipeStartX = startX;
    tWipeStartY = startY;
    tWipeCurrX = startX;
    tWipeCurrY = startY;
    tWipeEndX = endX;
    tWipeEndY = endY;
    tWipeXMove = stepX;
    tWipeYMove = stepY;
    tWipeXDist = (s16)(endX - startX);
    if (tWipeXDist < 0)
    {
        tWipeXDist = (s16)-tWipeXDist;
        tWipeXMove = (s16)-stepX;
    }
    tWipeYDist = (s16)(endY - startY);
    if (tWipeYDist < 0)
    {
        tWipeYDist = (s16)-tWipeYDist;
        tWipeYMove = (s16)-stepY;
    }
    tWipeTemp = 0;
}

static bool8 AxisFinished(s16 move, s16 current, s16 end)
{
    // An axis with a step of 0 never finishes, so UpdateBlackWipe would never return TRUE for it.
    return (move > 0 && current >= end) || (move < 0 && current <= end);
}

// A line stepper with an error term: the longer axis moves on each call, the shorter one when
// tWipeTemp exceeds the longer distance. From (0, 0) to (240, 160) with steps of 1 the term goes
// 160, then 320, so y moves on the second call and 80 is carried over.
bool8 UpdateBlackWipe(s16 *data, bool8 xExact, bool8 yExact)
{
    if (tWipeXDist > tWipeYDist)
    {
        tWipeCurrX = (s16)(tWipeCurrX + tWipeXMove);
        tWipeTemp = (s16)(tWipeTemp + tWipeYDist);
        if (tWipeTemp > tWipeXDist)
        {
            tWipeCurrY = (s16)(tWipeCurrY + tWipeYMove);
            tWipeTemp = (s16)(tWipeTemp - tWipeXDist);
        }
    }
    else
    {
        tWipeCurrY = (s16)(tWipeCurrY + tWipeYMove);
        tWipeTemp = (s16)(tWipeTemp + tWipeXDist);
        if (tWipeTemp > tWipeYDist)
        {
            tWipeCurrX = (s16)(tWipeCurrX + tWipeXMove);
            tWipeTemp = (s16)(tWipeTemp - tWipeYDist);
        }
    }
    u8 finished = 0;
    if (AxisFinished(tWipeXMove, tWipeCurrX, tWipeEndX))
    {
        finished++;
        // The axis keeps stepping while the other is still on its way; the exact flag pins it to
        // its end so that it does not overshoot.
        if (xExact)
            tWipeCurrX = tWipeEndX;
    }
    if (AxisFinished(tWipeYMove, tWipeCurrY, tWipeEndY))
    {
        finished++;
        if (yExact)
            tWipeCurrY = tWipeEndY;
    }
    return finished == 2;
}
