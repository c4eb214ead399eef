// Rotation and scale motions: the rocking and flailing swings, the pain
// split's squash and jitter, the substitute doll's squeeze and drop, the
// baton ball, the swelling blended clone and the water-spout launch.
#include "battle_anim/battle_anim_rotate_scale.h"

#include "battle/battle.h"
#include "battle_anim/battle_anim_utility_funcs.h"
#include "battle_anim/battle_anim_water.h"
#include "battle_scene/battler_pics.h"
#include "system/sound.h"
#include "system/trig.h"

#define OBJ_MODE_NORMAL 0

// --- Game data ---

const SpriteTemplate gBatonPassCritterBallSpriteTemplate = {
    10226, 10226, &gOamData_AffineOff_ObjNormal_16x16, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable,
    AnimBatonPassCritterBall};
PC_GAME_RECORD(gBatonPassCritterBallSpriteTemplate);

// --- Helpers ---

// Ends the task when the battler has no sprite; TRUE when it did.
static bool8 EndedForNoSprite(u8 taskId, u8 spriteId)
{
    if (spriteId < MAX_SPRITES)
        return FALSE;
    DestroyAnimVisualTask(taskId);
    return TRUE;
}

static u8 ChosenBattler(void)
{
    // The choice made by the scripts in this file: argument 0 is zero for the attacker and
    // anything else for the target.
    return gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
}

static void ApplyRotation(u8 spriteId, s16 rotation)
{
    // 0x100 is unscaled on both axes. The offset call receives no angle, so it comes after the
    // rotation has been set.
    SetSpriteRotScale(spriteId, 0x100, 0x100, (u16)rotation);
    SetBattlerSpriteYOffsetFromRotation(spriteId);
}

// --- Rocking ---

static void RockCritterBackAndForth_Step(u8 taskId);

void AnimTask_RockCritterBackAndForth(u8 taskId)
{
    // Arguments: [0] battler, [1] number of swings, [2] speed. With no swings the task ends before
    // the sprite is prepared, so there is nothing to restore.
    if (gBattleAnimArgs[1] == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    // The speed is limited to 0 to 2, and the limited value is written back to the arguments. The
    // frame count below would reach zero at a speed of 4.
    s16 speed = gBattleAnimArgs[2];
    if (speed < 0)
        speed = 0;
    if (speed > 2)
        speed = 2;
    gBattleAnimArgs[2] = speed;

    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = 0;
    task->data[2] = 0;
    // Frames per quarter swing, rotation per frame and pixels per frame. Speeds 0, 1 and 2 give 8,
    // 6 and 4 frames, 256, 384 and 512 units, and 2, 3 and 4 pixels. A faster swing is shorter, so
    // the reach stays close: 16, 18 and 16 pixels.
    task->data[3] = (s16)((4 - speed) * 2);
    task->data[4] = (s16)((speed + 2) * 128);
    task->data[5] = (s16)(speed + 2);
    // Holds the repeats still to come after the first swing.
    task->data[6] = (s16)(gBattleAnimArgs[1] - 1);
    task->data[15] = spriteId;
    // Battlers on the other side face the opposite way, so movement and rotation are mirrored
    // together.
    if (GetBattlerSide(ChosenBattler()) != B_SIDE_PLAYER)
    {
        task->data[4] = (s16)-task->data[4];
        task->data[5] = (s16)-task->data[5];
    }
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
    task->func = RockCritterBackAndForth_Step;
}

static void RockCritterBackAndForth_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[15];
    Sprite *sprite = &gSprites[spriteId];
    // State 1 swings the other way for twice as long as states 0 and 2.
    s16 dir = task->data[0] == 1 ? -1 : 1;
    s16 frames = task->data[0] == 1 ? (s16)(2 * task->data[3]) : task->data[3];
    switch (task->data[0])
    {
    case 0:
    case 1:
    case 2:
        // Over a full cycle the sprite moves out N frames, back 2N and out N again, so offset and
        // rotation both return to their starting values. That is why repeats do not drift, and why
        // state 3 does not have to clear x2.
        sprite->x2 = (s16)(sprite->x2 + dir * task->data[5]);
        task->data[2] = (s16)(task->data[2] - dir * task->data[4]);
        ApplyRotation(spriteId, task->data[2]);
        if (++task->data[1] < frames)
            break;
        task->data[1] = 0;
        // After state 2 the cycle starts again at 0 while repeats remain; otherwise state 3 gives
        // back the rotation and ends the task.
        if (task->data[0] < 2)
        {
            task->data[0]++;
        }
        else if (task->data[6] != 0)
        {
            task->data[6]--;
            task->data[0] = 0;
        }
        else
        {
            task->data[0] = 3;
        }
        break;
    case 3:
        ResetSpriteRotScale(spriteId);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- Flail ---

static void FlailMovement_Step(u8 taskId);

void AnimTask_FlailMovement(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = 0;
    task->data[2] = 0;
    // The swing limit starts at 0x800 and shrinks 32 times by 64.
    task->data[12] = 32;
    task->data[13] = 64;
    task->data[14] = 0x800;
    task->data[15] = spriteId;
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
    task->func = FlailMovement_Step;
}

static void FlailMovement_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[15];
    s32 limit = task->data[14];
    s32 rotation = task->data[2];
    switch (task->data[0])
    {
    case 0:
        // State 0 turns one way by 0x200 a frame and state 1 turns back. From 0 with a limit of
        // 0x800, the fourth frame reaches 0x800, and the state changes to 1.
        rotation += 0x200;
        if (rotation >= limit)
        {
            s32 e = limit - rotation;
            // Late in the motion the limit is far smaller than the 0x200 step: at 16 the whole
            // range is only 32 wide. One step can then cross it many times, so the parity of the
            // quotient decides the side and whether the direction changes.
            s32 q = e / (2 * limit);
            s32 r = e % (2 * limit);
            if ((q & 1) == 0)
            {
                rotation = limit - r;
                task->data[0] = 1;
            }
            else
            {
                rotation = r - limit;
            }
        }
        break;
    case 1:
        rotation -= 0x200;
        if (rotation <= -limit)
        {
            s32 e = limit - rotation;
            s32 q = e / (2 * limit);
            s32 r = e % (2 * limit);
            if ((q & 1) == 0)
            {
                rotation = r - limit;
                task->data[0] = 0;
            }
            else
            {
                rotation = limit - r;
            }
        }
        break;
    default:
        ResetSpriteRotScale(spriteId);
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[2] = (s16)rotation;
    ApplyRotation(spriteId, task->data[2]);
    // The sprite slides against its rotation: 0x800 gives 32 pixels.
    gSprites[spriteId].x2 = (s16) - (task->data[2] / 64);

    // data[1] is not reset, so from the ninth frame on the limit shrinks on every frame. After 32
    // of those the next frame selects the closing state, and the frame after that restores the
    // sprite and ends the task.
    if (++task->data[1] > 8)
    {
        if (task->data[12] != 0)
        {
            task->data[12]--;
            s16 shrunk = (s16)(task->data[14] - task->data[13]);
            // The floor of 16 also keeps the divisor 2 * limit from reaching zero, since 32 steps
            // of 64 would use up the 0x800 entirely.
            task->data[14] = shrunk < 16 ? 16 : shrunk;
        }
        else
        {
            task->data[0] = 2;
        }
    }
}

// --- Pain split ---

static void PainSplitMovement_Step(u8 taskId);

void AnimTask_PainSplitMovement(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    task->data[10] = spriteId;
    task->data[11] = ChosenBattler();
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
    Sprite *sprite = &gSprites[spriteId];
    bool8 tilted = FALSE;
    // Argument 1 picks the pose: 0 is upright, 1 and 2 are tilted by equal and opposite angles, as
    // 0xF100 is -0x0F00 in 16 bits. Any other value leaves the shape alone and only shakes the
    // sprite.
    switch (gBattleAnimArgs[1])
    {
    case 0:
        SetSpriteRotScale(spriteId, 0xE0, 0x140, 0);
        SetBattlerSpriteYOffsetFromYScale(spriteId);
        break;
    case 1:
        SetSpriteRotScale(spriteId, 0xD0, 0x130, 0x0F00);
        tilted = TRUE;
        break;
    case 2:
        SetSpriteRotScale(spriteId, 0xD0, 0x130, 0xF100);
        tilted = TRUE;
        break;
    }
    if (tilted)
    {
        SetBattlerSpriteYOffsetFromYScale(spriteId);
        if (GetBattlerSide((u8)task->data[11]) == B_SIDE_PLAYER)
            sprite->y2 += 16;
    }
    sprite->x2 = 2;
    task->data[1] = 0;
    task->data[2] = 0;
    task->func = PainSplitMovement_Step;
}

static void PainSplitMovement_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[10];
    Sprite *sprite = &gSprites[spriteId];
    // The sprite flips between 2 and -2 pixels every third frame, at frames 3, 6, 9 and 12, and
    // frame 13 ends the motion. Both offsets are cleared there because the pose and the shake
    // changed them.
    if (++task->data[2] == 3)
    {
        task->data[2] = 0;
        sprite->x2 = (s16)-sprite->x2;
    }
    if (++task->data[1] == 13)
    {
        ResetSpriteRotScale(spriteId);
        sprite->x2 = 0;
        sprite->y2 = 0;
        DestroyAnimVisualTask(taskId);
    }
}

// --- Substitute ---

static void PlayDollLanding(void)
{
    PlaySE12WithPanning(118, BattleAnimAdjustPanning(-64));
}

void AnimTask_CritterToSubstitute(u8 taskId)
{
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker & 3];
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    // The state is read before anything writes it, so the task must start with its data at zero.
    switch (task->data[0])
    {
    case 0:
        PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
        task->data[1] = 0x100;
        task->data[2] = 0x100;
        task->data[0]++;
        break;
    case 1:
        // Nine frames take the x value from 0x100 to 0x460 and the y value from 256 to 139. Larger
        // values draw the sprite smaller, so it becomes thin and tall.
        task->data[1] += 0x60;
        task->data[2] -= 13;
        SetSpriteRotScale(spriteId, task->data[1], task->data[2], 0);
        if (task->data[3]++ == 8)
        {
            task->data[3] = 0;
            ResetSpriteRotScale(spriteId);
            // Hidden before the next state loads the new picture, so the change is not seen. The
            // doll task makes the sprite visible again.
            gSprites[spriteId].invisible = TRUE;
            task->data[0]++;
        }
        break;
    case 2:
        LoadBattleCritterGfxAndAnimate(gBattleAnimAttacker, FALSE, spriteId);
        // The doll function uses the same task and expects to begin in state 0 with no speed, so
        // the values left from the squeeze have to go.
        for (int i = 0; i < NUM_TASK_DATA; i++)
            task->data[i] = 0;
        task->func = AnimTask_CritterToSubstituteDoll;
        break;
    }
}

void AnimTask_CritterToSubstituteDoll(u8 taskId)
{
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker & 3];
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[spriteId];
    s16 y2;
    switch (task->data[0])
    {
    case 0:
        sprite->invisible = FALSE;
        sprite->x2 = 200;
        sprite->y2 = -200;
        task->data[10] = 0;
        task->data[0]++;
        break;
    case 1:
        // data[10] is the speed in 1/256 pixel and gains 112 a frame. Falling from -200, the doll
        // lands on the 35th frame.
        task->data[10] += 112;
        y2 = (s16)(sprite->y2 + task->data[10] / 256);
        // The doll waits 200 pixels to the side while it is high up, and moves over its place once
        // it is within 32 pixels of the top edge.
        if (sprite->y + y2 >= -32)
            sprite->x2 = 0;
        if (y2 >= 0)
        {
            sprite->y2 = 0;
            PlayDollLanding();
            // The landing speed of 3920 less 0x800 leaves 1872 for the bounce, which lifts the
            // doll about 50 pixels. Subtracting more makes the bounce lower.
            task->data[10] -= 0x800;
            task->data[0]++;
        }
        else
        {
            sprite->y2 = y2;
        }
        break;
    case 2:
        task->data[10] -= 112;
        // The climb ends when the speed would turn negative. It is set to 0 so that state 3 falls
        // from rest.
        if (task->data[10] < 0)
        {
            task->data[10] = 0;
            task->data[0]++;
            break;
        }
        sprite->y2 -= task->data[10] / 256;
        if (task->data[10] == 0)
            task->data[0]++;
        break;
    case 3:
        task->data[10] += 112;
        y2 = (s16)(sprite->y2 + task->data[10] / 256);
        if (y2 >= 0)
        {
            // Set exactly to zero, since the last step usually goes past the ground.
            sprite->y2 = 0;
            PlayDollLanding();
            DestroyAnimVisualTask(taskId);
        }
        else
        {
            sprite->y2 = y2;
        }
        break;
    }
}

// --- Baton ball ---

// One step of the attacker's stretch as the ball leaves it.
static void BatonPassStretchStep(Sprite *sprite, u8 spriteId)
{
    sprite->data[1] += 0x60;
    sprite->data[2] += 48;
    SetSpriteRotScale(spriteId, sprite->data[1], sprite->data[2], 0);
    // data[3] is not cleared after the squash, so it enters here as 5. The step therefore runs
    // four times, with 5, 6, 7 and 8, and the last one hides the attacker and lets the ball rise.
    if (sprite->data[3] == 8)
    {
        sprite->data[3] = 0;
        gSprites[spriteId].invisible = TRUE;
        ResetSpriteRotScale(spriteId);
        sprite->data[0] = 3;
    }
    else
    {
        sprite->data[3]++;
    }
}

void AnimBatonPassCritterBall(Sprite *sprite)
{
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker & 3];
    // Checked on every call, before the id is used as an index into gSprites.
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    switch (sprite->data[0])
    {
    case 0:
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
        sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
        PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
        sprite->data[1] = 0x100;
        sprite->data[2] = 0x100;
        sprite->data[0] = 1;
        break;
    case 1:
        // Five frames of squashing bring the values from 0x100 to 736 and 126. The fifth frame
        // also runs the first stretch step, so the two phases join without a pause.
        sprite->data[1] += 0x60;
        sprite->data[2] -= 26;
        SetSpriteRotScale(spriteId, sprite->data[1], sprite->data[2], 0);
        if (++sprite->data[3] == 5)
        {
            sprite->data[0] = 2;
            BatonPassStretchStep(sprite, spriteId);
        }
        break;
    case 2:
        BatonPassStretchStep(sprite, spriteId);
        break;
    case 3:
        sprite->y2 -= 6;
        // The ball climbs 6 pixels a frame and is removed once it is more than 32 pixels above the
        // top edge.
        if (sprite->y + sprite->y2 < -32)
            DestroyAnimSprite(sprite);
        break;
    }
}

// --- Blended clone ---

static void TransparentCloneGrowAndShrink_Step(u8 taskId);

void AnimTask_TransparentCloneGrowAndShrink(u8 taskId)
{
    // The matrix is reserved before the clone is made, so every later exit has to give it back.
    // The clone needs its own, since sharing the battler's would scale both.
    u8 matrixNum = AllocOamMatrix();
    if (matrixNum == OAM_MATRIX_NONE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    s16 cloneId = CloneBattlerSpriteWithBlend((u8)gBattleAnimArgs[0]);
    // A negative id means no clone was made; the upper bound guards the index into gSprites.
    if (cloneId < 0 || cloneId >= MAX_SPRITES)
    {
        FreeOamMatrix(matrixNum);
        DestroyAnimVisualTask(taskId);
        return;
    }
    Sprite *clone = &gSprites[cloneId];
    // Keeps affine animations from overwriting the scale that the task sets each frame.
    clone->affineAnimPaused = TRUE;
    clone->callback = SpriteCallbackDummy;
    clone->oam.affineMode = OAM_AFFINE_DOUBLE;
    clone->oam.matrixNum = matrixNum & 0x1F;
    // A higher subpriority draws the clone behind the battler it copies.
    clone->subpriority++;
    SetSpriteRotScale((u8)cloneId, 0x100, 0x100, 0);
    // Has to follow the change of affine mode, because the double-size box has a different centre.
    CalcCenterToCornerVec(clone, clone->oam.shape, clone->oam.size, clone->oam.affineMode);

    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = 0;
    task->data[13] = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    task->data[14] = matrixNum;
    task->data[15] = cloneId;
    task->func = TransparentCloneGrowAndShrink_Step;
}

static void TransparentCloneGrowAndShrink_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 cloneId = (u8)task->data[15];
    switch (task->data[0])
    {
    case 0:
    case 1:
    {
        // The sine index goes from 0 to 48 in twelve frames and back in twelve. It stays below 64,
        // the quarter turn, so the scale changes in one direction on the way out and retraces the
        // same values on the way back.
        task->data[1] += task->data[0] == 0 ? 4 : -4;
        // The value drops below 0x100 as the sine grows, which enlarges the clone.
        s16 scale = (s16)(0x100 - gSineTable[task->data[1]] / 2);
        SetSpriteRotScale(cloneId, scale, scale, 0);
        SetBattlerSpriteYOffsetFromOtherYScale(cloneId, (u8)task->data[13]);
        if ((task->data[0] == 0 && task->data[1] == 48) || (task->data[0] == 1 && task->data[1] == 0))
            task->data[0]++;
        break;
    }
    case 2:
        // The clone goes first and its matrix is freed a frame later, so the matrix cannot be
        // handed to another sprite while the clone still uses it.
        DestroySpriteWithActiveSheet(&gSprites[cloneId]);
        task->data[0]++;
        break;
    case 3:
        FreeOamMatrix((u8)task->data[14]);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- Water-spout launch ---

static void WaterSpoutLaunch_Step(u8 taskId);

void AnimTask_WaterSpoutLaunch(u8 taskId)
{
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker & 3];
    if (EndedForNoSprite(taskId, spriteId))
        return;
    Task *task = &gTasks[taskId];
    // Clearing must come before the fields below are set. It also zeroes data[2], which the last
    // state waits on.
    for (int i = 0; i < NUM_TASK_DATA; i++)
        task->data[i] = 0;
    task->data[15] = spriteId;
    // The later states change y itself and not only the offset, so the original is saved for the
    // end.
    task->data[5] = gSprites[spriteId].y;
    task->data[1] = GetWaterSpoutPowerForAnim();
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
    task->func = WaterSpoutLaunch_Step;
}

static void WaterSpoutLaunch_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[15];
    Sprite *sprite = &gSprites[spriteId];
    switch (task->data[0])
    {
    case 0:
        BattleAnimHelper_SetSpriteSquashParams(task, spriteId, 0x100, 0x100, 0xE0, 0x200, 32);
        task->data[0]++;
        [[fallthrough]];
    case 1:
        // Every second frame the sprite jumps between 3 and -3 pixels, and each jump to the right
        // also lowers it by one. In 32 frames that makes 8 pixels down.
        if (++task->data[3] > 1)
        {
            task->data[3] = 0;
            if (++task->data[4] & 1)
            {
                sprite->y++;
                sprite->x2 = 3;
            }
            else
            {
                sprite->x2 = -3;
            }
        }
        if (!BattleAnimHelper_RunSpriteSquash(task))
        {
            SetBattlerSpriteYOffsetFromYScale(spriteId);
            sprite->x2 = 0;
            task->data[3] = 0;
            task->data[4] = 0;
            task->data[0]++;
        }
        break;
    case 2:
        // A pause of five frames in the squashed pose before the quick stretch upwards.
        if (++task->data[3] > 4)
        {
            BattleAnimHelper_SetSpriteSquashParams(task, spriteId, 0xE0, 0x200, 0x180, 0xE0, 8);
            task->data[3] = 0;
            task->data[0]++;
        }
        break;
    case 3:
        if (!BattleAnimHelper_RunSpriteSquash(task))
        {
            task->data[3] = 0;
            task->data[4] = 0;
            task->data[0]++;
        }
        break;
    case 4:
        // Done in a state of its own so that the droplets are created once, while the shaking in
        // state 5 repeats.
        CreateWaterSpoutLaunchDroplets(task, taskId);
        task->data[0]++;
        [[fallthrough]];
    case 5:
        if (++task->data[3] > 1)
        {
            task->data[3] = 0;
            if (++task->data[4] & 1)
                sprite->y2 += 2;
            else
                sprite->y2 -= 2;
            // Ten shakes, one every second frame. The count is even, so the steps of 2 cancel out
            // and y2 ends where it began.
            if (task->data[4] == 10)
            {
                BattleAnimHelper_SetSpriteSquashParams(task, spriteId, 0x180, 0xE0, 0x100, 0x100, 8);
                task->data[0]++;
            }
        }
        break;
    case 6:
        // Raises the sprite again while it returns to normal size. The exact y is then restored
        // from data[5], so the number of frames does not matter.
        sprite->y--;
        if (!BattleAnimHelper_RunSpriteSquash(task))
        {
            ResetSpriteRotScale(spriteId);
            sprite->y = task->data[5];
            task->data[0]++;
        }
        break;
    case 7:
        // The droplets were given this task, so it stays alive until their count is back to zero.
        if (task->data[2] == 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_RockCritterBackAndForth);
PC_GAME_FUNC(AnimTask_FlailMovement);
PC_GAME_FUNC(AnimTask_PainSplitMovement);
// AnimTask_CritterToSubstituteDoll needs no entry, since this task switches to it by itself.
PC_GAME_FUNC(AnimTask_CritterToSubstitute);
PC_GAME_FUNC(AnimTask_TransparentCloneGrowAndShrink);
PC_GAME_FUNC(AnimTask_WaterSpoutLaunch);
