// Battler movement tasks and sprites of the animation scripts. Each moves a
// battler's picture only through its offsets x2 and y2 or its affine matrix,
// never through its base position. A selector that names no picture (0xFF)
// ends the task or sprite at once, moving nothing.
#include "battle_anim/battle_anim_critter_movement.h"

#include <cstdlib>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "system/trig.h"

// Plays timed motions on a battler's picture in two ways. Task motions resolve a selector to a
// sprite id, copy the script's arguments into the task's data words, and run a step each frame
// until a counter or a position ends them. Sprite motions use a hidden driver sprite whose data
// words feed a translation callback, with the callback to run afterwards stored from data 6 on.
// Motions share the picture's x2 and y2, so two running on one picture can overwrite each other.
// Some endings return the offsets to 0 and others leave the picture displaced for a later motion
// to bring back.
#define NO_PICTURE 0xFF
#define OBJ_MODE_NORMAL 0

// The value negated when the battler stands on the opponent's side.
static s16 MirroredFor(u8 battler, s16 value)
{
    return GetBattlerSide(battler) != B_SIDE_PLAYER ? (s16)-value : value;
}

// The attacker for selector 0, the target for any other.
static u8 AttackerOrTarget(s16 selector)
{
    return selector == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
}

// Any non-zero selector becomes 1, the same reading as AttackerOrTarget, so the picture and the
// battler whose side is tested belong together.
static u8 PictureOfAttackerOrTarget(s16 selector)
{
    return GetAnimBattlerSpriteId(selector == 0 ? 0 : 1);
}

// --- Shakes ---

// A shake's frame: counts the wait down, else toggles with `toggle` and
// ends with the offsets at 0 after the last toggle.
static void ShakeStep(u8 taskId, s16 (*toggle)(s16 offset, s16 amplitude))
{
    // Data 0 is the picture, 1 the toggles left, 2 the wait, 3 its countdown, and 4 and 5 the x
    // and y amplitudes. A wait of 2 gives a toggle every third frame.
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[0]);
    if (task->data[3] > 0)
    {
        task->data[3]--;
        return;
    }
    sprite->x2 = toggle(sprite->x2, task->data[4]);
    sprite->y2 = toggle(sprite->y2, task->data[5]);
    task->data[3] = task->data[2];
    // The test is for exactly 0 after the decrement, so the toggle count must start at 1 or more.
    if (--task->data[1] == 0)
    {
        sprite->x2 = 0;
        sprite->y2 = 0;
        DestroyAnimVisualTask(taskId);
    }
}

// Between the offset and 0.
static s16 ToggleToZero(s16 offset, s16 amplitude)
{
    // With amplitude 3 the offset runs 3, 0, 3, 0; an offset left by something else is first
    // brought to 0.
    return offset == 0 ? amplitude : 0;
}

// Between the offset and its opposite.
static s16 ToggleBothWays(s16 offset, s16 amplitude)
{
    // With amplitude 3 the offset runs 3, -3, 3. Any value other than the amplitude goes to the
    // amplitude, so the swing cannot drift.
    return offset == amplitude ? (s16)-amplitude : amplitude;
}

static void AnimTask_ShakeCritter_Step(u8 taskId)
{
    ShakeStep(taskId, ToggleToZero);
}

// The shakes' set-up: the picture at the offset (args[1], args[2]), args[3]
// toggles args[4] frames apart; the step runs at once.
static void StartShake(u8 taskId, u8 spriteId, TaskFunc step)
{
    if (spriteId == NO_PICTURE || spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    // The offsets are set, not added, so an earlier displacement of the picture is lost.
    gSprites[spriteId].x2 = gBattleAnimArgs[1];
    gSprites[spriteId].y2 = gBattleAnimArgs[2];
    task->data[0] = spriteId;
    task->data[1] = gBattleAnimArgs[3];
    task->data[2] = gBattleAnimArgs[4];
    task->data[3] = gBattleAnimArgs[4];
    task->data[4] = gBattleAnimArgs[1];
    task->data[5] = gBattleAnimArgs[2];
    task->func = step;
    // This first call already uses up one frame of the wait. With a wait of 0 it makes the first
    // toggle, so the starting offset is never shown.
    step(taskId);
}

void AnimTask_ShakeCritter(u8 taskId)
{
    StartShake(taskId, GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]), AnimTask_ShakeCritter_Step);
}

static void AnimTask_ShakeCritter2Step(u8 taskId)
{
    ShakeStep(taskId, ToggleBothWays);
}

// Selectors 4-7 name the battler at position 0, 2, 1 and 3 when its picture
// shows; 8 the attacker's picture whatever it shows.
static u8 ShakeCritter2Picture(s16 selector)
{
    static const u8 kPositions[4] = {B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT, B_POSITION_OPPONENT_LEFT,
                                     B_POSITION_OPPONENT_RIGHT};
    // Selectors 0 to 3 go through the common lookup, as in the plain shake.
    if (selector >= 0 && selector < 4)
        return GetAnimBattlerSpriteId((u8)selector);
    if (selector >= 4 && selector < 8)
    {
        u8 battler = GetBattlerAtPosition(kPositions[selector - 4]);
        // A hidden or absent battler gives NO_PICTURE, which makes StartShake end the task.
        return battler < MAX_BATTLERS_COUNT && IsBattlerSpriteVisible(battler) ? gBattlerSpriteIds[battler]
                                                                                : NO_PICTURE;
    }
    // The modulo keeps the array index within range.
    if (selector == 8)
        return gBattlerSpriteIds[gBattleAnimAttacker % MAX_BATTLERS_COUNT];
    return NO_PICTURE;
}

void AnimTask_ShakeCritter2(u8 taskId)
{
    StartShake(taskId, ShakeCritter2Picture(gBattleAnimArgs[0]), AnimTask_ShakeCritter2Step);
}

static void AnimTask_ShakeCritterInPlace_Step(u8 taskId)
{
    // Data 1 counts the toggles made, 2 is their total, 4 the wait, 3 its countdown, and 5 and 6
    // the doubled amplitudes.
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[0]);
    if (task->data[3] > 0)
    {
        task->data[3]--;
        return;
    }
    // Even toggles subtract and odd ones add. With amplitude 3 the picture starts 3 right of its
    // old place, moves by -6 to 3 left, then by +6 to 3 right again.
    if (task->data[1] & 1)
    {
        sprite->x2 = (s16)(sprite->x2 + task->data[5]);
        sprite->y2 = (s16)(sprite->y2 + task->data[6]);
    }
    else
    {
        sprite->x2 = (s16)(sprite->x2 - task->data[5]);
        sprite->y2 = (s16)(sprite->y2 - task->data[6]);
    }
    task->data[3] = task->data[4];
    // The count's parity tells which side the picture is on. After one toggle it is 3 left and the
    // count is odd, so 3 is added; after two it is 3 right and 3 is subtracted.
    if (++task->data[1] >= task->data[2])
    {
        // The last half step puts the picture back where it started.
        if (task->data[1] & 1)
        {
            sprite->x2 = (s16)(sprite->x2 + task->data[5] / 2);
            sprite->y2 = (s16)(sprite->y2 + task->data[6] / 2);
        }
        else
        {
            sprite->x2 = (s16)(sprite->x2 - task->data[5] / 2);
            sprite->y2 = (s16)(sprite->y2 - task->data[6] / 2);
        }
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_ShakeCritterInPlace(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    // Added to the present offset, so a picture that is already displaced shakes about that place
    // and returns to it.
    gSprites[spriteId].x2 = (s16)(gSprites[spriteId].x2 + gBattleAnimArgs[1]);
    gSprites[spriteId].y2 = (s16)(gSprites[spriteId].y2 + gBattleAnimArgs[2]);
    task->data[0] = spriteId;
    task->data[1] = 0;
    task->data[2] = gBattleAnimArgs[3];
    task->data[3] = 0;
    task->data[4] = gBattleAnimArgs[4];
    // Twice the amplitude carries the picture from one extreme to the other, and halving it at the
    // end is exact.
    task->data[5] = (s16)(gBattleAnimArgs[1] * 2);
    task->data[6] = (s16)(gBattleAnimArgs[2] * 2);
    task->func = AnimTask_ShakeCritterInPlace_Step;
    // The countdown is 0, so the first toggle happens in this call and the first position shown is
    // the opposite extreme.
    AnimTask_ShakeCritterInPlace_Step(taskId);
}

static void AnimTask_ShakeAndSinkCritter_Step(u8 taskId)
{
    // Data 1 is the signed sideways step, 2 the wait, 3 the sinking speed, 4 the frames left, 8
    // the wait counter and 9 the depth so far.
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[0]);
    if (task->data[8] == task->data[2])
    {
        task->data[8] = 0;
        // The step turns round only when the offset equals it. Starting at x2 4 with step 4, the
        // offset runs 4, 0, -4, 0, 4, so each full swing passes through the middle twice.
        s16 step = sprite->x2 == task->data[1] ? (s16)-task->data[1] : task->data[1];
        sprite->x2 = (s16)(sprite->x2 + step);
        task->data[1] = step;
    }
    else
    {
        task->data[8]++;
    }
    // Depth is kept in 1/256 pixel: a speed of 128 sinks the picture one pixel every two frames.
    task->data[9] = (s16)(task->data[9] + task->data[3]);
    sprite->y2 = (s16)(task->data[9] >> 8);
    // The offsets are not reset, so the picture stays sunk until another motion moves it.
    if (--task->data[4] == 0)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_ShakeAndSinkCritter(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    gSprites[spriteId].x2 = gBattleAnimArgs[1];
    task->data[0] = spriteId;
    // Arguments 1 to 4 land in the data words of the same number. The step's counters in data 8
    // and 9 are not set here and must be 0 in a new task.
    for (u8 i = 1; i <= 4; i++)
        task->data[i] = gBattleAnimArgs[i];
    task->func = AnimTask_ShakeAndSinkCritter_Step;
}

static void AnimTask_ShakeTargetBasedOnMovePowerOrDmg_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[7]);
    // The comparison lets data[1] whole frames pass between toggles, so a wait of 0 toggles every
    // frame.
    if (++task->data[0] <= task->data[1])
        return;
    task->data[0] = 0;
    task->data[12] ^= 1;
    // Sideways the shake is centred on the offset found at set-up, while the vertical one below
    // goes between the full strength and 0. A zero in data 10 or 11 leaves that axis alone.
    if (task->data[10])
        sprite->x2 = task->data[12] ? (s16)(task->data[8] + task->data[13]) : (s16)(task->data[8] - task->data[14]);
    if (task->data[11])
        sprite->y2 = task->data[12] ? task->data[15] : 0;
    if (--task->data[2] == 0)
    {
        // Both offsets end at 0, not at the values found at set-up, even on an axis that was not
        // shaken.
        sprite->x2 = 0;
        sprite->y2 = 0;
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_ShakeTargetBasedOnMovePowerOrDmg(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(1);
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    // A twelfth of the power or damage, held within 1 to 16 pixels: power 100 gives 8, power 5
    // gives 1 and power 250 gives 16.
    s32 strength = gBattleAnimArgs[0] == 0 ? (s32)(gAnimMovePower / 12u) : gAnimMoveDmg / 12;
    if (strength < 1)
        strength = 1;
    if (strength > 16)
        strength = 16;
    task->data[15] = (s16)strength;
    // The strength is split in two, with the odd pixel going to the positive side: strength 5
    // swings between +3 and -2, a spread of 5.
    task->data[14] = (s16)(strength / 2);
    task->data[13] = (s16)(task->data[14] + (strength & 1));
    task->data[12] = 0;
    task->data[10] = gBattleAnimArgs[3];
    task->data[11] = gBattleAnimArgs[4];
    task->data[7] = spriteId;
    task->data[8] = gSprites[spriteId].x2;
    task->data[9] = gSprites[spriteId].y2;
    task->data[0] = 0;
    task->data[1] = gBattleAnimArgs[1];
    task->data[2] = gBattleAnimArgs[2];
    task->func = AnimTask_ShakeTargetBasedOnMovePowerOrDmg_Step;
}

// --- Paths ---

static void AnimTask_TranslateCritterElliptical_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[0]);
    // Subtracting the cosine from the radius puts the start of the ellipse on the rest position.
    // With y radius 10, y2 is 0 at angle 0 and 20 at angle 128, so the picture never rises above
    // its place.
    sprite->x2 = Sin(task->data[5], task->data[1]);
    sprite->y2 = (s16)(task->data[2] - Cos(task->data[5], task->data[2]));
    task->data[5] = (s16)((task->data[5] + task->data[4]) & 0xFF);
    // A round counts as done only when the angle comes back to exactly 0, which needs a step that
    // divides 256. With 0 rounds asked for, the test below ends the task on the first call.
    if (task->data[5] == 0)
        task->data[3]--;
    if (task->data[3] == 0)
    {
        sprite->x2 = 0;
        sprite->y2 = 0;
        DestroyAnimVisualTask(taskId);
    }
}

static void StartElliptical(u8 taskId, s16 xRadius)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    // Keeps the angle step at 32 or less, at least 8 frames a round. The cap is written back to
    // the shared arguments.
    if (gBattleAnimArgs[4] > 5)
        gBattleAnimArgs[4] = 5;
    Task *task = &gTasks[taskId];
    task->data[0] = spriteId;
    task->data[1] = xRadius;
    task->data[2] = gBattleAnimArgs[2];
    task->data[3] = gBattleAnimArgs[3];
    // A power of two always divides the 256-unit circle: argument 3 gives a step of 8 and 32
    // frames a round. Zero or less gives 1, the slowest round, 256 frames.
    task->data[4] = gBattleAnimArgs[4] > 0 ? (s16)(1 << gBattleAnimArgs[4]) : 1;
    task->data[5] = 0;
    task->func = AnimTask_TranslateCritterElliptical_Step;
    AnimTask_TranslateCritterElliptical_Step(taskId);
}

void AnimTask_TranslateCritterElliptical(u8 taskId)
{
    StartElliptical(taskId, gBattleAnimArgs[1]);
}

void AnimTask_TranslateCritterEllipticalRespectSide(u8 taskId)
{
    // The attacker's side decides the direction, even when argument 0 selects another battler's
    // picture.
    StartElliptical(taskId, MirroredFor(gBattleAnimAttacker, gBattleAnimArgs[1]));
}

static void AnimTask_WindUpLunge_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[0]);
    // The picture holds its wind-up position for these frames, because data 15 is no longer
    // changed.
    if (task->data[4] > 0)
    {
        task->data[4]--;
        return;
    }
    task->data[12] = (s16)(task->data[12] + task->data[5]);
    // The lunge adds to the finished wind-up, so its distance is measured from there. The last
    // offset stays when the task ends.
    sprite->x2 = (s16)((task->data[12] >> 8) + (task->data[15] >> 8));
    if (--task->data[6] <= 0)
        DestroyAnimVisualTask(taskId);
}

static void AnimTask_WindUpLunge_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[0]);
    task->data[15] = (s16)(task->data[15] + task->data[1]);
    sprite->x2 = (s16)(task->data[15] >> 8);
    // Data 14 climbs to 0x8000, half a circle, so y2 makes one arc during the wind-up. The
    // unsigned cast keeps the angle within 0 to 255 once the word passes 0x7FFF.
    sprite->y2 = Sin((s16)((u16)task->data[14] >> 8), task->data[2]);
    task->data[14] = (s16)(task->data[14] + task->data[7]);
    if (--task->data[3] <= 0)
        task->func = AnimTask_WindUpLunge_Step2;
}

void AnimTask_WindUpLunge(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    s16 windUp = MirroredFor(gBattleAnimAttacker, gBattleAnimArgs[1]);
    s16 lunge = MirroredFor(gBattleAnimAttacker, gBattleAnimArgs[5]);
    // A wind-up or lunge of no frames moves by nothing.
    task->data[0] = spriteId;
    // Speed in 1/256 pixel a frame: 32 pixels over 16 frames gives 512, or 2 pixels a frame. The
    // running total is an s16, so the distance has to stay within about 127 pixels.
    task->data[1] = gBattleAnimArgs[3] != 0 ? (s16)((windUp << 8) / gBattleAnimArgs[3]) : 0;
    task->data[2] = gBattleAnimArgs[2];
    task->data[3] = gBattleAnimArgs[3];
    task->data[4] = gBattleAnimArgs[4];
    task->data[5] = gBattleAnimArgs[6] != 0 ? (s16)((lunge << 8) / gBattleAnimArgs[6]) : 0;
    task->data[6] = gBattleAnimArgs[6];
    // Spreads half a circle over the wind-up: 16 frames give 0x800, or 8 angle units a frame.
    task->data[7] = gBattleAnimArgs[3] != 0 ? (s16)(0x8000 / gBattleAnimArgs[3]) : 0;
    task->data[12] = task->data[14] = task->data[15] = 0;
    // Without wind-up frames the task goes straight to the pause and lunge, since Step1 always
    // moves once before it tests its counter.
    task->func = gBattleAnimArgs[3] > 0 ? AnimTask_WindUpLunge_Step1 : AnimTask_WindUpLunge_Step2;
}

static void AnimTask_SlideOffScreen_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[0]);
    sprite->x2 = (s16)(sprite->x2 + task->data[1]);
    // One unsigned test covers both edges: positions from -32 to 272 continue. At 273 the sum is
    // 305, and at -33 it wraps to 65535. Leaving this range is the only way the task ends, so the
    // speed must not be 0.
    if ((u16)(sprite->x + sprite->x2 + 32) > 304)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_SlideOffScreen(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (gBattleAnimArgs[0] < 0 || gBattleAnimArgs[0] > 3 || spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = spriteId;
    // The target's side sets the direction whichever picture slides: negative for a target on the
    // player's side, positive otherwise.
    task->data[1] = GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER ? (s16)-gBattleAnimArgs[1]
                                                                       : gBattleAnimArgs[1];
    task->func = AnimTask_SlideOffScreen_Step;
}

static void AnimTask_SwayCritter_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = BoundedSprite((u8)task->data[4]);
    // The angle carries 8 fraction bits and its high byte indexes the circle, so a speed of 512
    // moves 2 units a frame and takes 128 frames a turn.
    task->data[10] = (s16)(task->data[10] + task->data[2]);
    u8 high = (u8)((u16)task->data[10] >> 8);
    s16 swing = Sin(high, task->data[1]);
    // Axis 0 swings to both sides. On the vertical axis the absolute value keeps the picture on
    // one side of its place: below it for the player's side, above it for the opponent's.
    if (task->data[0] == 0)
        sprite->x2 = swing;
    else
        sprite->y2 = GetBattlerSide((u8)task->data[5]) == B_SIDE_PLAYER ? (s16)abs(swing) : (s16)-abs(swing);
    // Data 11 and 12 stay opposite and remember which half of the circle was counted last, so each
    // half turn takes one off data 3 just once. A count of 2 is therefore one full sway.
    if ((high > 127 && task->data[11] == 0 && task->data[12] == 1) ||
        (high < 127 && task->data[11] == 1 && task->data[12] == 0))
    {
        task->data[11] ^= 1;
        task->data[12] ^= 1;
        if (--task->data[3] == 0)
        {
            sprite->x2 = 0;
            sprite->y2 = 0;
            DestroyAnimVisualTask(taskId);
        }
    }
}

void AnimTask_SwayCritter(u8 taskId)
{
    u8 spriteId = PictureOfAttackerOrTarget(gBattleAnimArgs[4]);
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = gBattleAnimArgs[0];
    // The attacker's side mirrors the amplitude, whichever picture sways. It shows only on the
    // horizontal axis, as the vertical one drops the sign.
    task->data[1] = MirroredFor(gBattleAnimAttacker, gBattleAnimArgs[1]);
    task->data[2] = gBattleAnimArgs[2];
    task->data[3] = gBattleAnimArgs[3];
    task->data[4] = spriteId;
    task->data[5] = AttackerOrTarget(gBattleAnimArgs[4]);
    task->data[10] = task->data[11] = 0;
    task->data[12] = 1;
    task->func = AnimTask_SwayCritter_Step;
}

// --- Scales and tilts ---

static void AnimTask_ScaleCritterAndRestore_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Data 10 and 11 hold the scales, where 256 is normal size, and data 0 and 1 what is added to
    // them each frame.
    task->data[10] = (s16)(task->data[10] + task->data[0]);
    task->data[11] = (s16)(task->data[11] + task->data[1]);
    SetSpriteRotScale((u8)task->data[4], task->data[10], task->data[11], 0);
    if (--task->data[2] != 0)
        return;
    // Data 3 is both the length of the way back and the mark that it is still to come. With change
    // 8 over 8 frames the scale goes from 256 to 320, then returns to 256 and is reset.
    if (task->data[3] > 0)
    {
        task->data[2] = task->data[3];
        task->data[3] = 0;
        task->data[0] = (s16)-task->data[0];
        task->data[1] = (s16)-task->data[1];
    }
    else
    {
        ResetSpriteRotScale((u8)task->data[4]);
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_ScaleCritterAndRestore(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[3]);
    // A frame count of 0 or less is refused because the step decrements first and then tests for
    // exactly 0.
    if (spriteId == NO_PICTURE || gBattleAnimArgs[2] <= 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    // The sprite is prepared before the step first scales it; ResetSpriteRotScale undoes this at
    // the end.
    PrepareBattlerSpriteForRotScale(spriteId, (u8)gBattleAnimArgs[4]);
    Task *task = &gTasks[taskId];
    task->data[0] = gBattleAnimArgs[0];
    task->data[1] = gBattleAnimArgs[1];
    task->data[2] = gBattleAnimArgs[2];
    task->data[3] = gBattleAnimArgs[2];
    task->data[4] = spriteId;
    task->data[10] = 256;
    task->data[11] = 256;
    task->func = AnimTask_ScaleCritterAndRestore_Step;
}

// How a tilt ends, taken from script argument 3. TILT_STAY keeps the picture turned with its
// rotation in force, and the step's default case treats unlisted values the same way.
enum
{
    TILT_STAY,
    TILT_FROM_FULL_AND_RESET,
    TILT_AND_BACK,
};

static void AnimTask_RotateCritterSpriteToSide_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[5];
    // Data 3 is the angle, 4 its change per frame, 1 the frames done and 2 the frames wanted. A
    // full turn is 65536, so the unsigned cast below makes negative angles wrap correctly.
    task->data[3] = (s16)(task->data[3] + task->data[4]);
    SetSpriteRotScale(spriteId, 256, 256, (u16)task->data[3]);
    if (task->data[7] == 1)
        SetBattlerSpriteYOffsetFromRotation(spriteId);
    // The angle changes before this test, so even a frame count of 0 makes one step.
    if (++task->data[1] < task->data[2])
        return;
    switch (task->data[6])
    {
    case TILT_FROM_FULL_AND_RESET:
        ResetSpriteRotScale(spriteId);
        DestroyAnimVisualTask(taskId);
        break;
    case TILT_AND_BACK:
        // Back over as many frames, then reset.
        task->data[1] = 0;
        // Changing the mode makes the next pass end in the reset. With 8 frames of 256 the angle
        // climbs to 2048, returns to 0 and only then gives up its rotation, so nothing jumps.
        task->data[6] = TILT_FROM_FULL_AND_RESET;
        task->data[4] = (s16)-task->data[4];
        break;
    default:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// Sets up a tilt of the attacker's (selector 0) or target's picture.
static bool8 StartTilt(u8 taskId, s16 step, bool8 alwaysNegate)
{
    u8 spriteId = PictureOfAttackerOrTarget(gBattleAnimArgs[2]);
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimVisualTask(taskId);
        return FALSE;
    }
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
    Task *task = &gTasks[taskId];
    task->data[1] = 0;
    task->data[2] = gBattleAnimArgs[0];
    // Only this mode begins away from upright: 8 frames of 256 start at 2048. The product is
    // stored in an s16, so it has to stay below 32768.
    task->data[3] = gBattleAnimArgs[3] == TILT_FROM_FULL_AND_RESET ? (s16)(gBattleAnimArgs[0] * step) : 0;
    task->data[4] = step;
    task->data[5] = spriteId;
    task->data[6] = gBattleAnimArgs[3];
    if (alwaysNegate)
    {
        task->data[7] = 1;
        task->data[3] = (s16)-task->data[3];
        task->data[4] = (s16)-task->data[4];
    }
    else
    {
        u8 battler = AttackerOrTarget(gBattleAnimArgs[2]);
        // Data 7 makes the step correct the vertical offset after each turn. Outside contests it
        // is set for the player's side alone, the same side whose turning direction is reversed
        // below.
        task->data[7] = IsContest() ? 1 : (GetBattlerSide(battler) == B_SIDE_PLAYER ? 1 : 0);
        if (task->data[7] == 1 && !IsContest())
        {
            task->data[3] = (s16)-task->data[3];
            task->data[4] = (s16)-task->data[4];
        }
    }
    task->func = AnimTask_RotateCritterSpriteToSide_Step;
    return TRUE;
}

void AnimTask_RotateCritterSpriteToSide(u8 taskId)
{
    StartTilt(taskId, gBattleAnimArgs[1], FALSE);
}

void AnimTask_RotateCritterToSideAndRestore(u8 taskId)
{
    // For the opponent's side this mirroring and the negation in StartTilt cancel out: 256 turns
    // the player's side by -256 and the opponent's by +256. The mirrored value stays in the shared
    // arguments.
    if (PictureOfAttackerOrTarget(gBattleAnimArgs[2]) != NO_PICTURE)
        gBattleAnimArgs[1] = MirroredFor(AttackerOrTarget(gBattleAnimArgs[2]), gBattleAnimArgs[1]);
    StartTilt(taskId, gBattleAnimArgs[1], TRUE);
}

// --- Sprite-driven movements ---

void ReverseHorizontalLungeDirection(Sprite *sprite)
{
    // Data 0 is reloaded from the copy in data 4. The same number of frames at the opposite speed
    // returns the picture to where the lunge began.
    sprite->data[0] = sprite->data[4];
    sprite->data[1] = (s16)-sprite->data[1];
    sprite->callback = TranslateSpriteLinearById;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void DoHorizontalLunge(Sprite *sprite)
{
    // The lunge always moves the attacker's picture; the driver sprite itself is hidden and stays
    // where it is.
    u8 spriteId = GetAnimBattlerSpriteId(0);
    sprite->invisible = TRUE;
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // Data 0 is the frame count, 1 and 2 the x and y speeds, and 3 the picture. The reversal comes
    // after the outward move, so 4 frames out are followed by 4 back.
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = MirroredFor(gBattleAnimAttacker, gBattleAnimArgs[1]);
    sprite->data[2] = 0;
    sprite->data[3] = spriteId;
    sprite->data[4] = gBattleAnimArgs[0];
    sprite->callback = TranslateSpriteLinearById;
    StoreSpriteCallbackInData6(sprite, ReverseHorizontalLungeDirection);
}

void ReverseVerticalDipDirection(Sprite *sprite)
{
    sprite->data[0] = sprite->data[4];
    sprite->data[2] = (s16)-sprite->data[2];
    sprite->callback = TranslateSpriteLinearById;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void DoVerticalDip(Sprite *sprite)
{
    // Here the script chooses the picture, and the speed is not mirrored, since up and down are
    // the same for both sides.
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[2]);
    sprite->invisible = TRUE;
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = 0;
    sprite->data[2] = gBattleAnimArgs[1];
    sprite->data[3] = spriteId;
    sprite->data[4] = gBattleAnimArgs[0];
    sprite->callback = TranslateSpriteLinearById;
    StoreSpriteCallbackInData6(sprite, ReverseVerticalDipDirection);
}

// data[7]: the axes to bring back (low byte: 0 both, 1 x only, 2 y only)
// and the picture (high byte).
void SlideCritterToOriginalPos_Step(Sprite *sprite)
{
    u8 axes = (u8)sprite->data[7];
    // The unsigned cast stops a picture id of 128 or more from being sign-extended by the shift.
    Sprite *picture = BoundedSprite((u16)sprite->data[7] >> 8);
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
        sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
        // Data 3 and 4 gather the movement in 1/256 pixel, and data 5 and 6 hold the offsets the
        // slide began with.
        picture->x2 = (s16)((sprite->data[3] >> 8) + sprite->data[5]);
        picture->y2 = (s16)((s8)(sprite->data[4] >> 8) + sprite->data[6]);
        return;
    }
    // Setting 0 outright removes what rounding of the speeds has left over. An axis that was not
    // chosen keeps its offset.
    if (axes == 0 || axes == 1)
        picture->x2 = 0;
    if (axes == 0 || axes == 2)
        picture->y2 = 0;
    DestroyAnimSprite(sprite);
}

void SlideCritterToOriginalPos(Sprite *sprite)
{
    u8 spriteId = PictureOfAttackerOrTarget(gBattleAnimArgs[0]);
    sprite->invisible = TRUE;
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    const Sprite &picture = gSprites[spriteId];
    // The line runs from where the picture is now to its base position: an x2 of 20 over 10 frames
    // comes back 2 pixels a frame.
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = (s16)(picture.x + picture.x2);
    sprite->data[2] = picture.x;
    sprite->data[3] = (s16)(picture.y + picture.y2);
    sprite->data[4] = picture.y;
    InitSpriteDataForLinearTranslation(sprite);
    // After the call above only the speeds in data 1 and 2 are needed, so data 3 and 4 are cleared
    // to serve as the step's running totals.
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->data[5] = picture.x2;
    sprite->data[6] = picture.y2;
    // Clearing the other axis's speed leaves it still: 1 brings back x only, 2 brings back y only.
    if (gBattleAnimArgs[1] == 1)
        sprite->data[2] = 0;
    else if (gBattleAnimArgs[1] == 2)
        sprite->data[1] = 0;
    // Both values share one word, the picture in the high byte: picture 5 with axis choice 1 gives
    // 0x0501.
    sprite->data[7] = (s16)((u8)gBattleAnimArgs[1] | (spriteId << 8));
    sprite->callback = SlideCritterToOriginalPos_Step;
}

// Mirrors the offsets for the battler's side, as the script reads them back.
static void MirrorSlideArgs(u8 battler)
{
    // This writes to the shared arguments, so it must run before the callers read them. Off the
    // player's side x is always negated, y only when argument 3 is 1.
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
        return;
    gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    if (gBattleAnimArgs[3] == 1)
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
}

void SlideCritterToOffset(Sprite *sprite)
{
    u8 spriteId = PictureOfAttackerOrTarget(gBattleAnimArgs[0]);
    sprite->invisible = TRUE;
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    MirrorSlideArgs(AttackerOrTarget(gBattleAnimArgs[0]));
    const Sprite &picture = gSprites[spriteId];
    sprite->data[0] = gBattleAnimArgs[4];
    // The line is measured from the base position with totals of 0, so an offset the picture
    // already has is not taken into account.
    sprite->data[1] = picture.x;
    sprite->data[2] = (s16)(picture.x + gBattleAnimArgs[1]);
    sprite->data[3] = picture.y;
    sprite->data[4] = (s16)(picture.y + gBattleAnimArgs[2]);
    InitSpriteDataForLinearTranslation(sprite);
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->data[5] = spriteId;
    sprite->callback = TranslateSpriteLinearByIdFixedPoint;
    // Only the driver is destroyed at the end; nothing here resets the picture, which stays at the
    // offset.
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void SlideCritterToOffsetAndBack_End(Sprite *sprite)
{
    Sprite *picture = BoundedSprite((u8)sprite->data[5]);
    // The return is a jump to offset 0 in one frame, not a second slide.
    picture->x2 = 0;
    picture->y2 = 0;
    DestroyAnimSprite(sprite);
}

void SlideCritterToOffsetAndBack(Sprite *sprite)
{
    u8 spriteId = PictureOfAttackerOrTarget(gBattleAnimArgs[0]);
    sprite->invisible = TRUE;
    if (spriteId == NO_PICTURE)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    MirrorSlideArgs(AttackerOrTarget(gBattleAnimArgs[0]));
    const Sprite &picture = gSprites[spriteId];
    sprite->data[0] = gBattleAnimArgs[4];
    // Start and end both include the present offset, so the distance is counted from where the
    // picture stands now.
    sprite->data[1] = (s16)(picture.x + picture.x2);
    sprite->data[2] = (s16)(sprite->data[1] + gBattleAnimArgs[1]);
    sprite->data[3] = (s16)(picture.y + picture.y2);
    sprite->data[4] = (s16)(sprite->data[3] + gBattleAnimArgs[2]);
    InitSpriteDataForLinearTranslation(sprite);
    // The move starts from the current offset.
    sprite->data[3] = (s16)(picture.x2 << 8);
    sprite->data[4] = (s16)(picture.y2 << 8);
    sprite->data[5] = spriteId;
    sprite->callback = TranslateSpriteLinearByIdFixedPoint;
    // With argument 5 at 0 the picture stays where the slide ends; any other value puts both
    // offsets back to 0.
    StoreSpriteCallbackInData6(sprite, gBattleAnimArgs[5] == 0 ? DestroyAnimSprite : SlideCritterToOffsetAndBack_End);
}

// --- Templates and the scripts' names ---

// Invisible drivers: no sheet, no palette, no images.
#define DRIVER_TEMPLATE(callback_)                                                                       \
    {                                                                                                    \
        0, SPRITE_TAG_NONE, &gDummyOamData[0], gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, \
            callback_                                                                                    \
    }

// Each template's callback is a set-up that runs once, hides the driver and then replaces itself
// with the moving callback.
const SpriteTemplate gHorizontalLungeSpriteTemplate = DRIVER_TEMPLATE(DoHorizontalLunge);
const SpriteTemplate gVerticalDipSpriteTemplate = DRIVER_TEMPLATE(DoVerticalDip);
const SpriteTemplate gSlideCritterToOriginalPosSpriteTemplate = DRIVER_TEMPLATE(SlideCritterToOriginalPos);
const SpriteTemplate gSlideCritterToOffsetSpriteTemplate = DRIVER_TEMPLATE(SlideCritterToOffset);
const SpriteTemplate gSlideCritterToOffsetAndBackSpriteTemplate = DRIVER_TEMPLATE(SlideCritterToOffsetAndBack);

PC_GAME_RECORD(gHorizontalLungeSpriteTemplate);
PC_GAME_RECORD(gVerticalDipSpriteTemplate);
PC_GAME_RECORD(gSlideCritterToOriginalPosSpriteTemplate);
PC_GAME_RECORD(gSlideCritterToOffsetSpriteTemplate);
PC_GAME_RECORD(gSlideCritterToOffsetAndBackSpriteTemplate);

PC_GAME_FUNC(AnimTask_ShakeCritter);
PC_GAME_FUNC(AnimTask_ShakeCritter2);
PC_GAME_FUNC(AnimTask_ShakeCritterInPlace);
PC_GAME_FUNC(AnimTask_ShakeAndSinkCritter);
PC_GAME_FUNC(AnimTask_TranslateCritterElliptical);
PC_GAME_FUNC(AnimTask_TranslateCritterEllipticalRespectSide);
PC_GAME_FUNC(AnimTask_WindUpLunge);
PC_GAME_FUNC(AnimTask_SlideOffScreen);
PC_GAME_FUNC(AnimTask_SwayCritter);
PC_GAME_FUNC(AnimTask_ScaleCritterAndRestore);
PC_GAME_FUNC(AnimTask_RotateCritterSpriteToSide);
PC_GAME_FUNC(AnimTask_RotateCritterToSideAndRestore);
PC_GAME_FUNC(AnimTask_ShakeTargetBasedOnMovePowerOrDmg);
