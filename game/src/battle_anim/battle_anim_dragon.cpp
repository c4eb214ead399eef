// The dragon effects: flames sprayed out of the attacker, fire flown to the
// target, the fire plume, the orbs circling the attacker and the wavering of
// the attacker's background layer, line by line through the scanline effect.
#include "battle_anim/battle_anim_dragon.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_DRAGON_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_DRAGON_AFFINES(EFFECT_AFFINE_TABLE)

// Both entries are the one sequence.
static const AnimSeq sAnims_DragonRageFire[] = {sAnim_DragonRageFire.seqs[0], sAnim_DragonRageFire.seqs[0]};

// Sequence 0 also turns the fire about half a turn, for an attacker on the
// player's side.
static const AffineAnimCmd sAffineAnim_DragonRageFire_0[] = {AFFINE_ANIM_FRAME(100, 100, 127, 1), AFFINE_ANIM_END};
// The same size change without the turn. AnimDragonFireToTarget picks it for an attacker on the
// opponent's side.
static const AffineAnimCmd sAffineAnim_DragonRageFire_1[] = {AFFINE_ANIM_FRAME(100, 100, 0, 1), AFFINE_ANIM_END};
static const AffineAnimSeq sAffineAnims_DragonRageFire[] = {sAffineAnim_DragonRageFire_0,
                                                            sAffineAnim_DragonRageFire_1};

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define TAG_SMALL_EMBER 10029
#define TAG_FIRE_PLUME 10035
#define TAG_HOLLOW_ORB 10249

// A template registered for scripts; tile tag and palette tag are equal.
#define DRAGON_TEMPLATE(name, tag, oam, anims, affines, callback)                    \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

DRAGON_TEMPLATE(gOutrageFlameSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
                sAnims_OutrageOverheatFire.seqs, DUMMY_AFFINES, AnimOutrageFlame);
DRAGON_TEMPLATE(gDragonBreathFireSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineDouble_ObjNormal_32x32,
                sAnims_DragonBreathFire.seqs, sAffineAnims_DragonBreathFire.seqs, AnimDragonFireToTarget);
DRAGON_TEMPLATE(gDragonRageFirePlumeSpriteTemplate, TAG_FIRE_PLUME, gOamData_AffineOff_ObjNormal_32x32,
                sAnims_DragonRageFirePlume.seqs, DUMMY_AFFINES, AnimDragonRageFirePlume);
// The double-size affine shape leaves room round the 32x32 picture, so the half turn of sequence 0
// is not clipped at the sprite's own box.
DRAGON_TEMPLATE(gDragonRageFireSpitSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineDouble_ObjNormal_32x32,
                sAnims_DragonRageFire, sAffineAnims_DragonRageFire, AnimDragonFireToTarget);
DRAGON_TEMPLATE(gDragonDanceOrbSpriteTemplate, TAG_HOLLOW_ORB, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                DUMMY_AFFINES, AnimDragonDanceOrb);
DRAGON_TEMPLATE(gOverheatFlameSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
                sAnims_OutrageOverheatFire.seqs, DUMMY_AFFINES, AnimOverheatFlame);

#undef DRAGON_TEMPLATE

PC_GAME_FUNC(AnimTask_DragonDanceWaver);

// --- Helpers ---

// Negates a script argument and writes it back, so that later sprites of
// the same command list see it negated too.
static void Mirror(u8 arg)
{
    // Negated as int and cut back to 16 bits, so -32768 stays as it is.
    gBattleAnimArgs[arg] = (s16)-gBattleAnimArgs[arg];
}

// --- Flames and fire ---

void AnimOutrageFlame(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        // Both speeds have to be turned round before they are copied into data 1 and 3 below: an
        // argument of 1280 reaches data[1] as -1280.
        Mirror(3);
        Mirror(4);
    }
    else
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    }
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[3] = gBattleAnimArgs[4];
    sprite->data[5] = gBattleAnimArgs[5];
    sprite->invisible = TRUE;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = TranslateSpriteLinearAndFlicker;
}

// Sets up a straight flight from the attacker to the target's picture. The x offsets (arguments 0
// and 2) are written for an attacker on the player's side and are subtracted for an opponent,
// while the y offsets (1 and 3) are added either way. StartAnimLinearTranslation finds the
// duration in data 0 and the end point in data 2 and 4.
void StartDragonFireTranslation(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
        sprite->data[2] = (s16)(sprite->data[2] - gBattleAnimArgs[2]);
        sprite->data[4] = (s16)(sprite->data[4] + gBattleAnimArgs[3]);
    }
    else
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
        sprite->data[2] = (s16)(sprite->data[2] + gBattleAnimArgs[2]);
        sprite->data[4] = (s16)(sprite->data[4] + gBattleAnimArgs[3]);
        // Needs a picture table with a second entry. That is why sAnims_DragonRageFire holds its
        // one sequence twice.
        StartSpriteAnim(sprite, 1);
    }
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
}

// For an opponent, picture sequence 0 goes with affine sequence 1; for the player's side it is
// picture sequence 1 with affine sequence 0.
void AnimDragonFireToTarget(Sprite *sprite)
{
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        StartSpriteAffineAnim(sprite, 1);
    StartDragonFireTranslation(sprite);
}

void AnimDragonRageFirePlume(Sprite *sprite)
{
    // Argument 0 picks the battler: 0 is the attacker, anything else the target. The plume does
    // not move; its picture sequence has to end for the stored callback to destroy it.
    u8 battler = gBattleAnimArgs[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    sprite->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
    sprite->y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[1]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[2]);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
}

// data 1, 2 the direction vector's step, 3 the last step, 4, 5 the summed
// steps (tenths of a pixel), 0 the steps taken.
void AnimOverheatFlame(Sprite *sprite)
{
    // The vertical radius is three fifths of the horizontal one, so flames sent out at different
    // angles form a flattened ring: 40 across gives 24 down.
    s16 ry = (s16)(gBattleAnimArgs[2] * 3 / 5);
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[4]);
    sprite->data[1] = Cos(gBattleAnimArgs[1], gBattleAnimArgs[2]);
    sprite->data[2] = Sin(gBattleAnimArgs[1], ry);
    // The start lies args[0] whole direction steps away from the attacker, whereas each later
    // frame moves only a tenth of a step. With data[1] = 20 and args[0] = 1 the flame starts 20
    // pixels out and then moves 2 pixels a frame.
    sprite->x = (s16)(sprite->x + sprite->data[1] * gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + sprite->data[2] * gBattleAnimArgs[0]);
    sprite->data[3] = gBattleAnimArgs[3];
    sprite->callback = AnimOverheatFlame_Step;
}

void AnimOverheatFlame_Step(Sprite *sprite)
{
    // Summing tenths and dividing afterwards keeps the fraction: a step of 15 puts x2 at 1, 3, 4,
    // 6 rather than 1, 2, 3, 4. The sums and the step count are not set up in AnimOverheatFlame,
    // so they rely on a new sprite's data being zero.
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[1]);
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[2]);
    sprite->x2 = (s16)(sprite->data[4] / 10);
    sprite->y2 = (s16)(sprite->data[5] / 10);
    if (++sprite->data[0] > sprite->data[3])
        DestroyAnimSprite(sprite);
}

// --- The dance orb ---

#define ORB_PHASE_CIRCLING 0
#define ORB_PHASE_SPREADING 1
// The counter is tested with "greater than" after it is raised, so circling takes 61 steps and
// spreading 21.
#define ORB_CIRCLING_FRAMES 60
#define ORB_SPREADING_FRAMES 20
#define ORB_SPEED_UP_FRAMES 5
#define ORB_TOP_SPEED 16
#define ORB_SPREAD_STEP 8
#define ORB_WIDEST 150

// data 0 phase, 3 frames in it, 4 speed-up counter, 5 angular speed,
// 6 angle, 7 radius.
void AnimDragonDanceOrb(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->data[4] = 0;
    sprite->data[5] = 1;
    // One turn is 256, so start angles 0, 64, 128 and 192 would space four orbs evenly.
    sprite->data[6] = (s16)(gBattleAnimArgs[0] & 0xFF);
    s16 height = GetBattlerSpriteCoordAttr(gBattlerAttacker, BATTLER_COORD_ATTR_HEIGHT);
    s16 width = GetBattlerSpriteCoordAttr(gBattlerAttacker, BATTLER_COORD_ATTR_WIDTH);
    // Half the longer side of the picture: 64 by 48 gives a radius of 32.
    sprite->data[7] = (s16)((height > width ? height : width) / 2);
    sprite->x2 = Cos(sprite->data[6], sprite->data[7]);
    sprite->y2 = Sin(sprite->data[6], sprite->data[7]);
    sprite->callback = AnimDragonDanceOrb_Step;
}

void AnimDragonDanceOrb_Step(Sprite *sprite)
{
    // The mask brings a negative angle back into the turn: 3 - 5 = -2 becomes 254.
    sprite->data[6] = (s16)((sprite->data[6] - sprite->data[5]) & 0xFF);
    if (sprite->data[0] == ORB_PHASE_SPREADING && sprite->data[7] < ORB_WIDEST)
    {
        // From a radius of 32, fifteen steps reach 152, which is cut to 150 and then stays there
        // until the orb ends.
        sprite->data[7] = (s16)(sprite->data[7] + ORB_SPREAD_STEP);
        if (sprite->data[7] > ORB_WIDEST)
            sprite->data[7] = ORB_WIDEST;
    }
    sprite->x2 = Cos(sprite->data[6], sprite->data[7]);
    sprite->y2 = Sin(sprite->data[6], sprite->data[7]);
    // The angular speed rises on every sixth step: 1 for the first six steps, 2 for the next six,
    // and so on up to the cap.
    if (++sprite->data[4] > ORB_SPEED_UP_FRAMES)
    {
        sprite->data[4] = 0;
        if (sprite->data[5] < ORB_TOP_SPEED)
            sprite->data[5]++;
    }
    sprite->data[3]++;
    if (sprite->data[0] == ORB_PHASE_CIRCLING)
    {
        if (sprite->data[3] > ORB_CIRCLING_FRAMES)
        {
            sprite->data[3] = 0;
            sprite->data[0] = ORB_PHASE_SPREADING;
        }
    }
    else if (sprite->data[3] > ORB_SPREADING_FRAMES)
    {
        DestroyAnimSprite(sprite);
    }
}

// --- The waver ---

#define LINES 160
// Counted to both sides of the battler's y, so up to 65 lines waver.
#define WAVE_HALF_HEIGHT 32
#define WAVE_TOP_STRENGTH 3
#define WAVE_FULL_FRAMES 60
#define WAVE_LINE_PHASE 8
#define WAVE_FRAME_PHASE 9

// A task starts with data 0 at zero, so WAVER_GROW has to stay first. WAVER_END has no case of its
// own and is caught by the default branch, which destroys the task.
enum
{
    WAVER_GROW,
    WAVER_HOLD,
    WAVER_FADE,
    WAVER_STOP,
    WAVER_END,
};

// Lines past the screen have no entry.
static void WriteLine(u16 *buffer, s32 line, u16 value)
{
    if (line >= 0 && line < LINES)
        buffer[line] = value;
}

// data 0 state, 1 frames at full strength, 2 the layer's scroll at the
// start, 3 and 4 the first and last line, 5 the first line's phase,
// 6 strength, 7 the two-frame counter.
void AnimTask_DragonDanceWaver(u8 taskId)
{
    Task *task = &gTasks[taskId];
    bool layer1 = GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker) == 1;
    task->data[2] = (s16)(layer1 ? gBattle_BG1_X : gBattle_BG2_X);
    s32 y = GetBattlerYCoordWithElevation(gBattleAnimAttacker);
    task->data[4] = (s16)(y + WAVE_HALF_HEIGHT);
    task->data[3] = (s16)(y - WAVE_HALF_HEIGHT < 0 ? 0 : y - WAVE_HALF_HEIGHT);
    // Both buffers get the plain scroll value first, so whichever is used before the first update
    // shows the layer unmoved.
    for (s32 line = task->data[3]; line <= task->data[4]; line++)
    {
        WriteLine(gScanlineEffectRegBuffers[0], line, (u16)task->data[2]);
        WriteLine(gScanlineEffectRegBuffers[1], line, (u16)task->data[2]);
    }
    ScanlineEffectParams params;
    // The line values go to the horizontal scroll register of the layer chosen above. Buffer
    // contents, start scroll and register must all belong to that same layer.
    params.dmaDest = &PC_REG16(layer1 ? REG_OFFSET_BG1HOFS : REG_OFFSET_BG2HOFS);
    params.dmaControl = SCANLINE_EFFECT_DMACNT_16BIT;
    params.initState = 1;
    params.unused9 = 0;
    ScanlineEffect_SetParams(params);
    task->func = AnimTask_DragonDanceWaver_Step;
}

void AnimTask_DragonDanceWaver_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case WAVER_GROW:
        // The strength changes on every second call, so 3 is reached on the sixth. WAVER_FADE uses
        // the same counter and takes six calls back to 0.
        if (++task->data[7] > 1)
        {
            task->data[7] = 0;
            if (++task->data[6] == WAVE_TOP_STRENGTH)
                task->data[0] = WAVER_HOLD;
        }
        break;
    case WAVER_HOLD:
        if (++task->data[1] > WAVE_FULL_FRAMES)
            task->data[0] = WAVER_FADE;
        break;
    case WAVER_FADE:
        if (++task->data[7] > 1)
        {
            task->data[7] = 0;
            if (--task->data[6] == 0)
                task->data[0] = WAVER_STOP;
        }
        break;
    case WAVER_STOP:
        // This is a request to the scanline effect, and the task lives for one more call.
        // Returning here also keeps the lines from being written after the stop.
        gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
        task->data[0] = WAVER_END;
        return;
    default:
        DestroyAnimVisualTask(taskId);
        return;
    }
    UpdateDragonDanceScanlineEffect(taskId);
}

void UpdateDragonDanceScanlineEffect(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The mask keeps the index on one of the two buffers.
    u16 *shown = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
    u8 a = (u8)task->data[5];
    for (s32 line = task->data[3]; line <= task->data[4]; line++)
    {
        // At strength 3 a table value of 256 moves the line by 256 * 3 >> 7 = 6 pixels. A negative
        // result wraps in the cast, -6 from scroll 0 being stored as 65530. With 8 added per line,
        // one wave spans 32 lines.
        WriteLine(shown, line, (u16)(task->data[2] + ((gSineTable[a] * task->data[6]) >> 7)));
        a = (u8)(a + WAVE_LINE_PHASE);
    }
    // Moving the first line's phase on by 9 each frame makes the wave travel along the lines,
    // coming round in about 28 frames.
    task->data[5] = (s16)((task->data[5] + WAVE_FRAME_PHASE) & 0xFF);
}
