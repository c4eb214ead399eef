// The battler-shaping tasks: a battler's own picture withdrawn, grown and
// greyed, minimized, splashed, grown and shrunk, thrashed, stretched and
// hidden, struck by the extreme-speed impact and brought back, stretched up
// or distorted by the uproar; and the two queries of the fury cutter.
#include "battle_anim/battle_anim_shaping.h"

#include "battle/battle.h"
#include "battle_scene/battler_pics.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "system/trig.h"

// --- Game data ---


PC_ASSET_DATA(AffineAnimCmd, sSplashEffectAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sGrowAndShrinkAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sThrashMoveCritterAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sStretchAttackerAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnims_StretchBattlerUp, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sUproarAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);

// --- Battler-shaping tasks ---

// A battler sprite id that names no sprite ends the task at once.
static bool8 EndedForNoSprite(u8 taskId, u8 spriteId)
{
    // An id of MAX_SPRITES or more would index past gSprites. TRUE means the task is already
    // destroyed, so the caller must return without touching it again.
    if (spriteId < MAX_SPRITES)
        return FALSE;
    DestroyAnimVisualTask(taskId);
    return TRUE;
}

// data[1] is the phase: 0 turns the picture, 1 holds it, 2 turns it back. data[0] is the angle,
// and data[15] keeps the sprite id for every call.
static void AnimTask_Withdraw_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 s = (u8)task->data[15];
    Sprite *sprite = &gSprites[s];
    switch (task->data[1])
    {
    case 0:
        task->data[0] = (s16)(task->data[0] + 0xB0);
        sprite->y2++;
        // The exact comparison holds because 0xF20 is 22 * 0xB0, so the angle lands on it at the
        // 22nd step. Changing either number alone would let the angle run past the end.
        if (task->data[0] == 0xF20)
            task->data[1] = 1;
        break;
    case 1:
        if (++task->data[3] == 30)
            task->data[1] = 2;
        // The hold leaves the rotation untouched, so it returns before the shared code below. The
        // 30th call only switches the phase.
        return;
    case 2:
        task->data[0] = (s16)(task->data[0] - 0xB0);
        sprite->y2--;
        break;
    }
    // The angle is mirrored by side, so the two sides turn in opposite directions while data[0]
    // itself counts the same way for both.
    u16 r = (u16)(BattlerOnOpponentSide(gBattleAnimAttacker) ? task->data[0] : -task->data[0]);
    SetSpriteRotScale(s, 0x100, 0x100, r);
    SetBattlerSpriteYOffsetFromRotation(s);
    // The angle comes back to exactly 0 after 22 steps down. Only then is the matrix given up,
    // after the last rotation has been applied.
    if (task->data[1] == 2 && task->data[0] == 0)
    {
        ResetSpriteRotScale(s);
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_Withdraw(u8 taskId)
{
    u8 s = gBattlerSpriteIds[gBattleAnimAttacker];
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    PrepareBattlerSpriteForRotScale(s, 0);
    task->data[0] = task->data[1] = task->data[3] = 0;
    task->data[15] = s;
    task->func = AnimTask_Withdraw_Step;
    // Runs the first step at once, so the picture is already turned by 0xB0 in the call that
    // starts the task.
    task->func(taskId);
}

static void AnimTask_GrowAndGrayscale_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The count is lowered before the test, so a start of 80 gives 80 waiting calls and the 81st
    // does the cleanup.
    if (--task->data[0] != -1)
        return;
    u8 s = (u8)task->data[15];
    ResetSpriteRotScale(s);
    // The TRUE here undoes the FALSE passed at the start. Adding 16 skips the background palettes,
    // which come before the sprite palettes.
    SetGreyscaleOrOriginalPalette((u16)(gSprites[s].oam.paletteNum + 16), TRUE);
    DestroyAnimVisualTask(taskId);
}

void AnimTask_GrowAndGrayscale(u8 taskId)
{
    u8 s = GetAnimBattlerSpriteId(1);
    if (EndedForNoSprite(taskId, s))
        return;
    PrepareBattlerSpriteForRotScale(s, 1);
    // The scale is a divisor with 0x100 as normal size, so 0xD0 enlarges the picture to 256/208,
    // about 1.23 times.
    SetSpriteRotScale(s, 0xD0, 0xD0, 0);
    SetGreyscaleOrOriginalPalette((u16)(gSprites[s].oam.paletteNum + 16), FALSE);
    gTasks[taskId].data[0] = 80;
    gTasks[taskId].data[15] = s;
    gTasks[taskId].func = AnimTask_GrowAndGrayscale_Step;
}

// A fading copy lowers its task's word data[2] (copies alive) at its end.
static void ClonedMinizeSprite_Step(Sprite *sprite)
{
    // data[0] starts at 16, so the copy lives for 16 callbacks and goes away on the last one.
    if (--sprite->data[0] != 0)
        return;
    u8 taskId = (u8)sprite->data[1];
    u8 word = (u8)sprite->data[2];
    // Both the task id and the word index come from sprite data, so they are range checked before
    // being used to write into gTasks.
    if (taskId < NUM_TASKS && word < NUM_TASK_DATA)
        gTasks[taskId].data[word]--;
    // The matrix number is read from the sprite, so it has to be freed before the sprite is
    // destroyed.
    FreeOamMatrix(sprite->oam.matrixNum);
    DestroySpriteWithActiveSheet(sprite);
}

// Makes one fading copy of the attacker at the task's present scale. When no sprite or no matrix
// can be had it leaves data[3] and data[6] alone, so the task never waits for a copy that was not
// made.
void CreateMinimizeSprite(Task *task, u8 taskId)
{
    s16 clone = CloneBattlerSpriteWithBlend(0);
    if (clone < 0 || clone >= MAX_SPRITES)
        return;
    u8 matrix = AllocOamMatrix();
    if (matrix == OAM_MATRIX_NONE)
    {
        // The clone already exists here, so it is taken down again rather than left without a
        // matrix or a callback to end it.
        DestroySpriteWithActiveSheet(&gSprites[clone]);
        return;
    }
    Sprite *copy = &gSprites[clone];
    copy->affineAnimPaused = TRUE;
    copy->oam.affineMode = OAM_AFFINE_DOUBLE;
    copy->oam.objMode = 1;
    copy->oam.matrixNum = matrix;
    // data[3] counts the copies of this round, so each later copy gets a lower subpriority and is
    // drawn in front of the earlier ones: base, base - 1, base - 2.
    copy->subpriority = (u8)(task->data[7] - task->data[3]);
    task->data[3]++;
    // data[6] counts living copies. The 6 stored in data[2] below names this same word, which is
    // how the copy's callback lowers it again; the two must be changed together.
    task->data[6]++;
    copy->data[1] = taskId;
    copy->data[2] = 6;
    copy->data[0] = 16;
    copy->callback = ClonedMinizeSprite_Step;
    SetSpriteRotScale((u8)clone, task->data[4], task->data[4], 0);
    // The mode is set to normal only after the scale, and the corner offset is worked out last
    // because it depends on the mode.
    copy->oam.affineMode = OAM_AFFINE_NORMAL;
    CalcCenterToCornerVec(copy, copy->oam.shape, copy->oam.size, copy->oam.affineMode);
}

static void SetMinimizeScale(Task *task)
{
    SetSpriteRotScale((u8)task->data[0], task->data[4], task->data[4], 0);
    SetBattlerSpriteYOffsetFromYScale((u8)task->data[0]);
}

// data[1] is the phase, data[2] a step counter, data[4] the scale and data[5] the finished
// shrinks. The picture shrinks three times, snapping back to full size after the first two, then
// stays small for a while and grows back.
static void AnimTask_Minimize_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[1])
    {
    case 0:
        // The copy is made before the scale moves on, so the three copies of a round have scales
        // 0x100, 0x178 and 0x1F0.
        if (task->data[2] == 0 || task->data[2] == 3 || task->data[2] == 6)
            CreateMinimizeSprite(task, taskId);
        task->data[2]++;
        task->data[4] = (s16)(task->data[4] + 0x28);
        SetMinimizeScale(task);
        // After 32 steps of 0x28 the scale is 0x100 + 0x500 = 0x600, a sixth of full size.
        if (task->data[2] == 32)
        {
            task->data[5]++;
            task->data[1] = 1;
        }
        break;
    case 1:
        // Waits until every copy has lowered data[6]. The copies write to this task by its id, so
        // the task must outlive them.
        if (task->data[6] != 0)
            break;
        if (task->data[5] == 3)
        {
            task->data[2] = 0;
            task->data[1] = 3;
        }
        else
        {
            task->data[2] = task->data[3] = 0;
            task->data[4] = 0x100;
            SetMinimizeScale(task);
            task->data[1] = 2;
        }
        break;
    case 2:
        task->data[1] = 0;
        break;
    case 3:
        // Holds the small picture for 33 calls, as the counter must pass 32.
        if (++task->data[2] > 32)
        {
            task->data[2] = 0;
            task->data[1] = 4;
        }
        break;
    case 4:
        task->data[2] = (s16)(task->data[2] + 2);
        task->data[4] = (s16)(task->data[4] - 0x50);
        SetMinimizeScale(task);
        // The counter goes up by 2, so this takes 16 steps; 16 * 0x50 is 0x500, which brings the
        // scale from 0x600 back to exactly 0x100.
        if (task->data[2] == 32)
        {
            task->data[2] = 0;
            task->data[1] = 5;
        }
        break;
    case 5:
        ResetSpriteRotScale((u8)task->data[0]);
        gSprites[task->data[0]].y2 = 0;
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_Minimize(u8 taskId)
{
    u8 s = GetAnimBattlerSpriteId(0);
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    PrepareBattlerSpriteForRotScale(s, 0);
    task->data[1] = task->data[2] = task->data[3] = task->data[5] = task->data[6] = 0;
    task->data[4] = 0x100;
    // Base subpriority for the copies, read once so that all three rounds use the same value.
    task->data[7] = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    task->func = AnimTask_Minimize_Step1;
}

static void AnimTask_Splash_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    switch (task->data[1])
    {
    case 0:
        RunAffineAnimFromTaskData(task);
        // The speed climbs 3, 6, up to 24 over eight calls, and phase 1 then keeps using 24 for
        // eight more.
        task->data[4] = (s16)(task->data[4] + 3);
        sprite->y2 = (s16)(sprite->y2 + task->data[4]);
        if (++task->data[3] > 7)
        {
            task->data[3] = 0;
            task->data[1]++;
        }
        break;
    case 1:
        RunAffineAnimFromTaskData(task);
        sprite->y2 = (s16)(sprite->y2 + task->data[4]);
        if (++task->data[3] > 7)
        {
            task->data[3] = 0;
            task->data[1]++;
        }
        break;
    case 2:
        // 24 is even, so steps of 2 reach 0 exactly after 12 calls. The next round relies on this,
        // since data[4] is not cleared when phase 0 starts again.
        if (task->data[4] != 0)
        {
            sprite->y2 = (s16)(sprite->y2 - 2);
            task->data[4] = (s16)(task->data[4] - 2);
        }
        else
        {
            task->data[1]++;
        }
        break;
    case 3:
        // A true result means the affine list still has commands to run, so the round ends only
        // once the list is through.
        if (RunAffineAnimFromTaskData(task))
            break;
        sprite->y2 = 0;
        // data[2] is the number of rounds left. The test also catches a negative count, which ends
        // after one round.
        if (--task->data[2] <= 0)
        {
            DestroyAnimVisualTask(taskId);
            break;
        }
        PrepareAffineAnimInTaskData(task, (u8)task->data[0], sSplashEffectAffineAnimCmds);
        task->data[1] = 0;
        break;
    }
}

void AnimTask_Splash(u8 taskId)
{
    // A count of 0 means no splash at all; without this check the step would still play one round
    // before testing the count.
    if (gBattleAnimArgs[1] == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    u8 s = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    task->data[1] = 0;
    task->data[2] = gBattleAnimArgs[1];
    task->data[3] = 0;
    task->data[4] = 0;
    PrepareAffineAnimInTaskData(task, s, sSplashEffectAffineAnimCmds);
    task->func = AnimTask_Splash_Step;
}

// Runs the task's affine list to its end.
static void RunAffineListThenEnd(u8 taskId)
{
    if (!RunAffineAnimFromTaskData(&gTasks[taskId]))
        DestroyAnimVisualTask(taskId);
}

// Shared start for the tasks that play one affine list. The sprite id goes into data[0], where the
// step functions look for it, and the step first runs on a later call.
static void StartAffineList(u8 taskId, u8 s, const AffineAnimCmd *cmds, TaskFunc step)
{
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    task->data[1] = 0;
    PrepareAffineAnimInTaskData(task, s, cmds);
    task->func = step;
}

void AnimTask_GrowAndShrink(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId(0), sGrowAndShrinkAffineAnimCmds, RunAffineListThenEnd);
}

void AnimTask_ThrashMoveCritterHorizontal(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId(0), sThrashMoveCritterAffineAnimCmds, RunAffineListThenEnd);
}

void AnimTask_UproarDistortion(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]), sUproarAffineAnimCmds,
                    RunAffineListThenEnd);
}

static void AnimTask_AttackerStretchAndDisappear_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (RunAffineAnimFromTaskData(task))
        return;
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    // The sprite stays hidden after the task ends, so whatever follows has to show it again.
    sprite->invisible = TRUE;
    sprite->y2 = 0;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_AttackerStretchAndDisappear(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId(0), sStretchAttackerAffineAnimCmds,
                    AnimTask_AttackerStretchAndDisappear_Step);
}

static void AnimTask_StretchBattlerUp_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    // Flipping the sign on each call shakes the picture sideways: a start of 4 gives -4, 4, -4 and
    // so on until the list is done.
    sprite->x2 = (s16)-sprite->x2;
    if (RunAffineAnimFromTaskData(task))
        return;
    sprite->x2 = 0;
    sprite->y2 = 0;
    DestroyAnimVisualTask(taskId);
}

static void StartStretchUp(u8 taskId, u8 s)
{
    StartAffineList(taskId, s, sAffineAnims_StretchBattlerUp, AnimTask_StretchBattlerUp_Step);
    // The start above may have ended the task for a bad id, so the id is checked again before it
    // indexes gSprites.
    if (s < MAX_SPRITES)
        gSprites[s].x2 = 4;
}

void AnimTask_StretchTargetUp(u8 taskId)
{
    StartStretchUp(taskId, GetAnimBattlerSpriteId(1));
}

void AnimTask_StretchAttackerUp(u8 taskId)
{
    StartStretchUp(taskId, GetAnimBattlerSpriteId(0));
}

static void AnimTask_ThrashMoveCritterVertical_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    // Every third call moves the picture vertically by data[9], down on odd counts of data[8] and
    // up on even ones, separately from the sideways phases below.
    if (++task->data[7] > 2)
    {
        task->data[7] = 0;
        task->data[8]++;
        if (task->data[8] & 1)
            sprite->y = (s16)(sprite->y + task->data[9]);
        else
            sprite->y = (s16)(sprite->y - task->data[9]);
    }
    // One round is 7 steps out, 14 back across and 7 home. With a step of 4 that is +28, -56, +28,
    // so x ends where it began. This matters because x itself is changed, not the x2 offset.
    switch (task->data[1])
    {
    case 0:
        sprite->x = (s16)(sprite->x + task->data[2]);
        if (--task->data[3] == 0)
        {
            task->data[3] = 14;
            task->data[1] = 1;
        }
        break;
    case 1:
        sprite->x = (s16)(sprite->x - task->data[2]);
        if (--task->data[3] == 0)
        {
            task->data[3] = 7;
            task->data[1] = 2;
        }
        break;
    case 2:
        sprite->x = (s16)(sprite->x + task->data[2]);
        if (--task->data[3] == 0)
        {
            if (--task->data[4] != 0)
            {
                task->data[3] = 7;
                task->data[1] = 0;
            }
            else
            {
                // An odd count would leave the picture 2 low, so that move is taken back. Three
                // rounds take 84 calls and 28 vertical moves, an even count, so y is already home
                // with the present values.
                if (task->data[8] & 1)
                    sprite->y = (s16)(sprite->y - task->data[9]);
                DestroyAnimVisualTask(taskId);
            }
        }
        break;
    }
}

void AnimTask_ThrashMoveCritterVertical(u8 taskId)
{
    u8 s = GetAnimBattlerSpriteId(0);
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    task->data[1] = 0;
    task->data[2] = BattlerOnOpponentSide(gBattleAnimAttacker) ? -4 : 4;
    task->data[3] = 7;
    task->data[4] = 3;
    task->data[5] = gSprites[s].x;
    task->data[6] = gSprites[s].y;
    task->data[7] = task->data[8] = 0;
    task->data[9] = 2;
    task->func = AnimTask_ThrashMoveCritterVertical_Step;
}

static void AnimTask_ExtremeSpeedImpact_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[15]];
    switch (task->data[0])
    {
    case 0:
        // Each of the three rounds pushes the target 8 further, to 24 in all. The shaking in phase
        // 1 adds nothing to this, as its moves cancel out.
        sprite->x2 = (s16)(sprite->x2 + task->data[14]);
        task->data[1] = task->data[2] = task->data[3] = 0;
        task->data[0] = 1;
        break;
    case 1:
        if (++task->data[1] < 2)
            break;
        task->data[1] = 0;
        task->data[2]++;
        if (task->data[2] & 1)
            sprite->x2 = (s16)(sprite->x2 + 6);
        else
            sprite->x2 = (s16)(sprite->x2 - 6);
        if (++task->data[3] >= 5)
        {
            // The fifth move was +6: taken back.
            sprite->x2 = (s16)(sprite->x2 - 6);
            task->data[0] = 2;
        }
        break;
    case 2:
        // data[12] counts the rounds left; the slide home starts when it reaches 0.
        task->data[0] = --task->data[12] != 0 ? 0 : 3;
        break;
    case 3:
        sprite->x2 = (s16)(sprite->x2 + task->data[13]);
        // The slide moves 1 per call and stops only on exactly 0. Hence data[13] must have the
        // opposite sign to data[14], and x2 is expected to be 0 when the task starts.
        if (sprite->x2 == 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_ExtremeSpeedImpact(u8 taskId)
{
    u8 s = gBattlerSpriteIds[gBattleAnimTarget];
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[12] = 3;
    if (!BattlerOnOpponentSide(gBattleAnimTarget))
    {
        task->data[14] = 8;
        task->data[13] = -1;
    }
    else
    {
        task->data[14] = -8;
        task->data[13] = 1;
    }
    task->data[15] = s;
    task->func = AnimTask_ExtremeSpeedImpact_Step;
}

static void AnimTask_ExtremeSpeedCritterReappear_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[15]];
    // The counter is raised after the comparison, so with data[4] at 1 the visibility changes on
    // every second call.
    if (task->data[1]++ < task->data[4])
        return;
    task->data[1] = 0;
    task->data[2]++;
    sprite->invisible = (task->data[2] & 1) ? FALSE : TRUE;
    if (++task->data[3] < task->data[13])
        return;
    task->data[4]++;
    // data[4] is both the delay and the pass number. It goes from 1 to 2 after 14 changes, which
    // meets the limit of 2, so one pass of 28 calls is played.
    if (task->data[4] >= task->data[14])
    {
        // The 14th change is an even one and hides the sprite, so it must be shown here.
        sprite->invisible = FALSE;
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[2] = task->data[3] = 0;
}

void AnimTask_ExtremeSpeedCritterReappear(u8 taskId)
{
    u8 s = gBattlerSpriteIds[gBattleAnimAttacker];
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[1] = task->data[2] = task->data[3] = 0;
    task->data[4] = 1;
    task->data[13] = 14;
    task->data[14] = 2;
    task->data[15] = s;
    task->func = AnimTask_ExtremeSpeedCritterReappear_Step;
}

// With no disable record handed over the counter reads as 0.
void AnimTask_IsFuryCutterHitRight(u8 taskId)
{
    // Only the low bit is handed to the script through argument 7: a counter of 3 gives 1, a
    // counter of 2 gives 0.
    gBattleAnimArgs[7] = gAnimDisableStructPtr != nullptr ? (gAnimDisableStructPtr->furyCutterCounter & 1) : 0;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_GetFuryCutterHitCount(u8 taskId)
{
    // Uses the same argument as the query above but passes the whole counter, so a script must
    // read one answer before asking for the other.
    gBattleAnimArgs[7] = gAnimDisableStructPtr != nullptr ? gAnimDisableStructPtr->furyCutterCounter : 0;
    DestroyAnimVisualTask(taskId);
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_Withdraw);
// Only the functions that start a task or answer a query are listed. The step functions are
// reached through the task's func pointer instead.
PC_GAME_FUNC(AnimTask_GrowAndGrayscale);
PC_GAME_FUNC(AnimTask_Minimize);
PC_GAME_FUNC(AnimTask_Splash);
PC_GAME_FUNC(AnimTask_GrowAndShrink);
PC_GAME_FUNC(AnimTask_ThrashMoveCritterHorizontal);
PC_GAME_FUNC(AnimTask_ThrashMoveCritterVertical);
PC_GAME_FUNC(AnimTask_AttackerStretchAndDisappear);
PC_GAME_FUNC(AnimTask_ExtremeSpeedImpact);
PC_GAME_FUNC(AnimTask_ExtremeSpeedCritterReappear);
PC_GAME_FUNC(AnimTask_StretchTargetUp);
PC_GAME_FUNC(AnimTask_StretchAttackerUp);
PC_GAME_FUNC(AnimTask_UproarDistortion);
PC_GAME_FUNC(AnimTask_IsFuryCutterHitRight);
PC_GAME_FUNC(AnimTask_GetFuryCutterHitCount);
