// Affine deformation tasks: plain drivers of an affine program on a
// battler's sprite, the inhaling and slacking shakes, the repeated squishes
// with a shake or sweat drops, the teleport's rise and the torment bubbles.
#include "battle_anim/battle_anim_deform.h"

#include "battle/battle.h"
#include "battle_anim/battle_anim_music_notes.h"
#include "system/sound.h"

// --- Game data ---

#define DEFORM_PROGRAM_DATA(name) PC_ASSET_DATA(AffineAnimCmd, name, DEFORM_AFFINE_CMDS);
// Expands the program list once per name, so every program is an array of DEFORM_AFFINE_CMDS
// commands.
BATTLE_ANIM_DEFORM_PROGRAMS(DEFORM_PROGRAM_DATA)

const SpriteTemplate gFacadeSweatDropSpriteTemplate = {
    10243, 10243, &gOamData_AffineOff_ObjNormal_8x8, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable,
    AnimFacadeSweatDrop};
PC_GAME_RECORD(gFacadeSweatDropSpriteTemplate);

// --- Helpers ---

// Ends the task when the battler has no sprite; TRUE when it did.
static bool8 EndedForNoSprite(u8 taskId, u8 spriteId)
{
    if (spriteId < MAX_SPRITES)
        return FALSE;
    // The task is gone after this, so a caller that gets TRUE must return without touching its
    // data.
    DestroyAnimVisualTask(taskId);
    return TRUE;
}

// The plain drivers: prepare in state 0 without a step, then step to the
// program's end.
static void RunPlainDriver(u8 taskId, const AffineAnimCmd *cmds)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        u8 spriteId = GetAnimBattlerSpriteId(0);
        if (EndedForNoSprite(taskId, spriteId))
            return;
        // Binds the program and the sprite to the task's data words. data[0] stays the driver's
        // own state word, and the first step runs on the next call.
        PrepareAffineAnimInTaskData(task, spriteId, cmds);
        task->data[0]++;
    }
    else if (!RunAffineAnimFromTaskData(task))
    {
        DestroyAnimVisualTask(taskId);
    }
}

// data[15] holds the id of the sprite the affine program works on. It is not range checked here;
// the starting tasks have already ended if the id was invalid.
static Sprite *TaskSprite(Task *task)
{
    return &gSprites[(u8)task->data[15]];
}

// --- Plain drivers ---

void AnimTask_DefenseCurlDeformCritter(u8 taskId)
{
    RunPlainDriver(taskId, DefenseCurlDeformCritterAffineAnimCmds);
}

void AnimTask_StockpileDeformCritter(u8 taskId)
{
    RunPlainDriver(taskId, sStockpileDeformCritterAffineAnimCmds);
}

void AnimTask_SpitUpDeformCritter(u8 taskId)
{
    RunPlainDriver(taskId, sSpitUpDeformCritterAffineAnimCmds);
}

void AnimTask_SwallowDeformCritter(u8 taskId)
{
    RunPlainDriver(taskId, sSwallowDeformCritterAffineAnimCmds);
}

void AnimTask_StrongFrustrationGrowAndShrink(u8 taskId)
{
    RunPlainDriver(taskId, sStrongFrustrationAffineAnimCmds);
}

// Does the same as a plain driver, but swaps the task function instead of keeping a state number.
void AnimTask_MeditateStretchAttacker(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    gTasks[taskId].data[0] = spriteId;
    PrepareAffineAnimInTaskData(&gTasks[taskId], spriteId, sAffineAnim_MeditateStretchAttacker);
    gTasks[taskId].func = AnimTask_MeditateStretchAttacker_Step;
}

void AnimTask_MeditateStretchAttacker_Step(u8 taskId)
{
    if (!RunAffineAnimFromTaskData(&gTasks[taskId]))
        DestroyAnimVisualTask(taskId);
}

// --- Shakes while deforming ---

static void StartShakingDriver(u8 taskId, const AffineAnimCmd *cmds, TaskFunc step)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    // Here data[0] is the frame counter that ShakeStep compares with its range.
    gTasks[taskId].data[0] = 0;
    PrepareAffineAnimInTaskData(&gTasks[taskId], spriteId, cmds);
    gTasks[taskId].func = step;
}

// One frame of a shake in frames first..last that flips every limit + 1
// frames, then one program step.
static void ShakeStep(u8 taskId, s16 first, s16 last, s16 limit)
{
    Task *task = &gTasks[taskId];
    s16 f = task->data[0]++;
    Sprite *sprite = TaskSprite(task);
    if (f >= first && f <= last)
    {
        // With limit 1 and the range 20-42, the count passes the limit on frames 21, 23 and so on
        // to 41, so the sprite jumps between 1 and -1 every second frame. Limit 2 makes that every
        // third frame.
        if (++task->data[1] > limit)
        {
            task->data[1] = 0;
            task->data[2]++;
            sprite->x2 = (task->data[2] & 1) ? 1 : -1;
        }
    }
    else
    {
        sprite->x2 = 0;
    }
    // The offset is cleared again because the program may end while a shake is still under way,
    // and the sprite would then stay a pixel off.
    if (!RunAffineAnimFromTaskData(task))
    {
        sprite->x2 = 0;
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_DeepInhale(u8 taskId)
{
    StartShakingDriver(taskId, sDeepInhaleAffineAnimCmds, AnimTask_DeepInhale_Step);
}

void AnimTask_DeepInhale_Step(u8 taskId)
{
    ShakeStep(taskId, 20, 42, 1);
}

void AnimTask_SlackOffSquish(u8 taskId)
{
    StartShakingDriver(taskId, sSlackOffSquishAffineAnimCmds, AnimTask_SlackOffSquish_Step);
}

void AnimTask_SlackOffSquish_Step(u8 taskId)
{
    ShakeStep(taskId, 16, 38, 2);
}

// args[0] picks the battler, and 0 ends the task without an effect. args[1] is the number of
// squishes.
void AnimTask_SmellingSaltsSquish(u8 taskId)
{
    if (gBattleAnimArgs[0] == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = gBattleAnimArgs[1];
    PrepareAffineAnimInTaskData(task, spriteId, sSmellingSaltsSquishAffineAnimCmds);
    task->func = AnimTask_SmellingSaltsSquish_Step;
}

void AnimTask_SmellingSaltsSquish_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = TaskSprite(task);
    if (++task->data[1] > 1)
    {
        // The offset changes every second frame, first to 2, then to -2, taking turns.
        task->data[1] = 0;
        sprite->x2 = (task->data[2]++ & 1) ? -2 : 2;
    }
    if (RunAffineAnimFromTaskData(task))
        return;
    sprite->x2 = 0;
    // A repeat count of 0 or less ends after one run.
    if (--task->data[0] <= 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    // Each repeat binds the program afresh and clears the shake counters, so every run shakes in
    // the same pattern.
    PrepareAffineAnimInTaskData(task, (u8)task->data[15], sSmellingSaltsSquishAffineAnimCmds);
    task->data[1] = 0;
    task->data[2] = 0;
}

// --- Sweat drops ---

void AnimTask_SquishAndSweatDroplets(u8 taskId)
{
    if (gBattleAnimArgs[1] == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    // The mask keeps the index within four battlers.
    u8 spriteId = gBattlerSpriteIds[battler & 3];
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = 0;
    // data[2] counts the drops still alive: CreateSweatDroplets raises it and each drop lowers it
    // when it dies.
    task->data[2] = 0;
    task->data[3] = gBattleAnimArgs[1];
    task->data[4] = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
    task->data[5] = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    task->data[6] = gSprites[spriteId].subpriority;
    PrepareAffineAnimInTaskData(task, spriteId, sFacadeSquishAffineAnimCmds);
    task->func = AnimTask_SquishAndSweatDroplets_Step;
}

void AnimTask_SquishAndSweatDroplets_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        // The frame count restarts with each run, so each run releases four low drops on frame 6
        // and four high ones on frame 18.
        task->data[1]++;
        if (task->data[1] == 6)
            CreateSweatDroplets(taskId, TRUE);
        if (task->data[1] == 18)
            CreateSweatDroplets(taskId, FALSE);
        if (!RunAffineAnimFromTaskData(task))
        {
            // A repeat count below 0 runs once.
            if (--task->data[3] <= 0)
            {
                task->data[0] = 1;
            }
            else
            {
                task->data[1] = 0;
                PrepareAffineAnimInTaskData(task, (u8)task->data[15], sFacadeSquishAffineAnimCmds);
            }
        }
        break;
    case 1:
        // The task outlives its last drop, because a dying drop writes to the task's data through
        // the stored task id.
        if (task->data[2] == 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

void CreateSweatDroplets(u8 taskId, bool8 lower)
{
    Task *task = &gTasks[taskId];
    s16 spread = lower ? 30 : 18;
    s16 offset = lower ? 20 : -20;
    // Two drops on each side, the outer one 4 pixels further out and 6 lower. For a battler at x
    // 64, the low group starts at 34, 30, 94 and 98.
    const s16 xs[4] = {(s16)(task->data[4] - spread), (s16)(task->data[4] - spread - 4), (s16)(task->data[4] + spread),
                       (s16)(task->data[4] + spread + 4)};
    for (int i = 0; i < 4; i++)
    {
        s16 y = (s16)(task->data[5] + offset + ((i & 1) ? 6 : 0));
        u8 spriteId = CreateSprite(&gFacadeSweatDropSpriteTemplate, xs[i], y, (u8)(task->data[6] - 5));
        // A drop that could not be created isn't counted; otherwise the task would wait for it
        // forever.
        if (spriteId >= MAX_SPRITES)
            continue;
        Sprite *sprite = &gSprites[spriteId];
        sprite->data[0] = 0;
        sprite->data[1] = i < 2 ? -2 : 2;
        sprite->data[2] = -1;
        sprite->data[3] = taskId;
        // Tells the drop which task word to lower, here data[2].
        sprite->data[4] = 2;
        task->data[2]++;
    }
}

void AnimFacadeSweatDrop(Sprite *sprite)
{
    sprite->x += sprite->data[1];
    sprite->y += sprite->data[2];
    // A drop lives seven frames, moving 14 pixels outward and 7 up.
    if (++sprite->data[0] > 6)
    {
        u8 taskId = (u8)sprite->data[3];
        u8 word = (u8)sprite->data[4];
        if (taskId < NUM_TASKS && word < NUM_TASK_DATA)
            gTasks[taskId].data[word]--;
        DestroySprite(sprite);
    }
}

// --- Teleport ---

void AnimTask_Teleport(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = spriteId;
    task->data[1] = 0;
    task->data[2] = 0;
    // The number of 8-pixel jumps upward: 32 pixels on the opponent's side, 64 on the player's.
    task->data[3] = GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER ? 4 : 8;
    PrepareAffineAnimInTaskData(task, spriteId, sAffineAnim_Teleport);
    task->func = AnimTask_Teleport_Step;
}

void AnimTask_Teleport_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    switch (task->data[1])
    {
    case 0:
        // The stretch gets exactly 20 frames whether or not its program has finished, so the
        // result isn't tested.
        RunAffineAnimFromTaskData(task);
        if (++task->data[2] > 19)
            task->data[1]++;
        break;
    case 1:
        if (task->data[3] != 0)
        {
            sprite->y2 -= 8;
            task->data[3]--;
        }
        else
        {
            sprite->invisible = TRUE;
            // Hides the sprite and parks it beyond the right edge of the 240-pixel screen, then
            // undoes the program's scaling.
            sprite->x = 272;
            ResetSpriteRotScale((u8)task->data[0]);
            DestroyAnimVisualTask(taskId);
        }
        break;
    }
}

// --- Torment ---

void AnimTask_TormentAttacker(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = 0;
    task->data[2] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    task->data[3] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    task->data[4] = 32;
    task->data[5] = -20;
    task->data[6] = 0;
    // Set by hand because the affine program is bound only in the step's state 0, which reads the
    // sprite id from this word.
    task->data[15] = spriteId;
    task->func = AnimTask_TormentAttacker_Step;
    task->func(taskId);
}

void AnimTask_TormentAttacker_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        // Bubbles go right, then left, and after each pair the offsets shift by 6: 32 and -20,
        // then 26 and -26, then 20 and -32, so the pairs move inward and up.
        s16 x = (task->data[1] & 1) ? (s16)(task->data[2] - task->data[4]) : (s16)(task->data[2] + task->data[4]);
        u8 spriteId = CreateSprite(&gThoughtBubbleSpriteTemplate, x, (s16)(task->data[3] + task->data[5]),
                                   (u8)(6 - task->data[1]));
        PlaySE12WithPanning(179, BattleAnimAdjustPanning(-64));
        if (spriteId < MAX_SPRITES)
        {
            // The dummy callback keeps the bubble still until state 4 gives it its closing
            // animation.
            gSprites[spriteId].callback = SpriteCallbackDummy;
            gSprites[spriteId].hFlip = task->data[1] & 1;
        }
        if (task->data[1] & 1)
        {
            task->data[4] -= 6;
            task->data[5] -= 6;
        }
        PrepareAffineAnimInTaskData(task, (u8)task->data[15], sAffineAnims_Torment);
        task->data[1]++;
        task->data[0] = 1;
        break;
    }
    case 1:
        if (!RunAffineAnimFromTaskData(task))
        {
            // data[1] was already raised, so it is the number of bubbles made so far. The first
            // two are followed by a longer pause, the next three by none to speak of, and the
            // sixth leads to the closing state.
            if (task->data[1] == 6)
            {
                task->data[6] = 8;
                task->data[0] = 3;
            }
            else
            {
                task->data[6] = task->data[1] <= 2 ? 10 : 0;
                task->data[0] = 2;
            }
        }
        break;
    case 2:
    case 3:
        if (task->data[6] > 0)
            task->data[6]--;
        else
            task->data[0] = task->data[0] == 2 ? 0 : 4;
        break;
    case 4:
    {
        s16 found = 0;
        // The bubbles' ids were not kept, so they are found by their template, six at most. Each
        // gets the task id and the word to lower, data[6], which then holds the number found; with
        // none found the task ends on its next step.
        for (int i = 0; i < MAX_SPRITES && found < 6; i++)
        {
            Sprite *sprite = &gSprites[i];
            if (sprite->inUse && sprite->template_ == &gThoughtBubbleSpriteTemplate)
            {
                sprite->data[0] = taskId;
                sprite->data[1] = 6;
                StartSpriteAnim(sprite, 2);
                sprite->callback = TormentAttacker_Callback;
                found++;
            }
        }
        task->data[6] = found;
        task->data[0] = 5;
        break;
    }
    case 5:
        if (task->data[6] <= 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

void TormentAttacker_Callback(Sprite *sprite)
{
    // The bubble stays until its closing animation is done, then reports to the task and removes
    // itself; state 5 waits for the last report.
    if (!SpriteAnimDone(sprite))
        return;
    u8 taskId = (u8)sprite->data[0];
    u8 word = (u8)sprite->data[1];
    if (taskId < NUM_TASKS && word < NUM_TASK_DATA)
        gTasks[taskId].data[word]--;
    DestroySprite(sprite);
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_DefenseCurlDeformCritter);
PC_GAME_FUNC(AnimTask_StockpileDeformCritter);
PC_GAME_FUNC(AnimTask_SpitUpDeformCritter);
PC_GAME_FUNC(AnimTask_SwallowDeformCritter);
PC_GAME_FUNC(AnimTask_StrongFrustrationGrowAndShrink);
PC_GAME_FUNC(AnimTask_MeditateStretchAttacker);
PC_GAME_FUNC(AnimTask_DeepInhale);
PC_GAME_FUNC(AnimTask_SlackOffSquish);
PC_GAME_FUNC(AnimTask_SmellingSaltsSquish);
PC_GAME_FUNC(AnimTask_SquishAndSweatDroplets);
PC_GAME_FUNC(AnimTask_Teleport);
PC_GAME_FUNC(AnimTask_TormentAttacker);
