// The ground effects: bones thrown out and back or along lines, scattered
// dirt, rising and falling mud, dirt plumes and mounds, the dig tasks that
// cut the attacker's layer off below a ground line, the shakes of battlers
// or the terrain, the power query and the fissure's terrain holder.
#include "battle_anim/battle_anim_ground.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "system/random.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_GROUND_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_GROUND_AFFINES(EFFECT_AFFINE_TABLE)

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define TAG_BONE 10000
#define TAG_MUD_SAND 10074
#define TAG_DIRT_MOUND 10281

// A template registered for scripts; tile tag and palette tag are equal.
#define GROUND_TEMPLATE(name, tag, oam, anims, affines, callback)                    \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

GROUND_TEMPLATE(gBonemerangSpriteTemplate, TAG_BONE, gOamData_AffineNormal_ObjNormal_32x32, DUMMY_ANIMS,
                sAffineAnims_Bonemerang.seqs, AnimBonemerangProjectile);
GROUND_TEMPLATE(gSpinningBoneSpriteTemplate, TAG_BONE, gOamData_AffineNormal_ObjNormal_32x32, DUMMY_ANIMS,
                sAffineAnims_SpinningBone.seqs, AnimBoneHitProjectile);
// The sand and the mud slap templates share AnimDirtScatter and differ only in sprite size and
// pictures.
GROUND_TEMPLATE(gSandAttackDirtSpriteTemplate, TAG_MUD_SAND, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
                DUMMY_AFFINES, AnimDirtScatter);
GROUND_TEMPLATE(gMudSlapMudSpriteTemplate, TAG_MUD_SAND, gOamData_AffineOff_ObjNormal_16x16, sAnims_MudSlapMud.seqs,
                DUMMY_AFFINES, AnimDirtScatter);
GROUND_TEMPLATE(gMudsportMudSpriteTemplate, TAG_MUD_SAND, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                DUMMY_AFFINES, AnimMudSportDirt);
GROUND_TEMPLATE(gDirtPlumeSpriteTemplate, TAG_MUD_SAND, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS, DUMMY_AFFINES,
                AnimDirtPlumeParticle);
GROUND_TEMPLATE(gDirtMoundSpriteTemplate, TAG_DIRT_MOUND, gOamData_AffineOff_ObjNormal_32x16, DUMMY_ANIMS,
                DUMMY_AFFINES, AnimDigDirtMound);

#undef GROUND_TEMPLATE

// --- Helpers ---

static s16 CoordX(u8 battler)
{
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2);
}

static s16 CoordY(u8 battler)
{
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET);
}

// Zero means the attacker and any other value the target.
static u8 ArgBattler(s16 arg)
{
    return arg != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
}

// Sets up an arc from the sprite's present position, so x and y must be final before the call. The
// callback is left to the caller, which has to set one that keeps calling
// TranslateAnimHorizontalArc.
static void ArcTo(Sprite *sprite, s16 frames, s16 x, s16 y, s16 amplitude)
{
    sprite->data[0] = frames;
    sprite->data[2] = x;
    sprite->data[4] = y;
    sprite->data[5] = amplitude;
    InitAnimArcTranslation(sprite);
}

// Sets up a straight flight from the sprite's present position, with next as the callback for when
// it ends. Callers set no callback of their own afterwards, as that would replace the one that
// moves the sprite.
static void LineTo(Sprite *sprite, s16 frames, s16 x, s16 y, SpriteCallback next)
{
    sprite->data[0] = frames;
    sprite->data[2] = x;
    sprite->data[4] = y;
    StoreSpriteCallbackInData6(sprite, next);
    StartAnimLinearTranslation(sprite);
}

// --- Bones ---

void AnimBonemerangProjectile(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    ArcTo(sprite, 20, CoordX(gBattleAnimTarget), CoordY(gBattleAnimTarget), -40);
    sprite->callback = AnimBonemerangProjectile_Step;
}

void AnimBonemerangProjectile_Step(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    // The arc has moved the sprite through x2 and y2 only. Adding them to x and y makes the return
    // start where the bone now is, and clearing them keeps the distance from counting twice.
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
    // The amplitude is 40 where the way out had -40, so the bone bends to the other side and the
    // two arcs form a loop.
    ArcTo(sprite, 20, CoordX(gBattleAnimAttacker), CoordY(gBattleAnimAttacker), 40);
    sprite->callback = AnimBonemerangProjectile_End;
}

void AnimBonemerangProjectile_End(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroyAnimSprite(sprite);
}

void AnimBoneHitProjectile(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    // The end offset is mirrored for an attacker on the opposing side. The shared argument itself
    // is changed, so this must come before LineTo reads it.
    if (GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER)
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    LineTo(sprite, gBattleAnimArgs[4], (s16)(CoordX(gBattleAnimTarget) + gBattleAnimArgs[2]),
           (s16)(CoordY(gBattleAnimTarget) + gBattleAnimArgs[3]), DestroyAnimSprite);
}

// --- Dirt ---

// A draw of 0-31 as an offset of -15..16.
static s16 ScatterOffset(void)
{
    // Draws of 0 to 16 stay as they are, while 17 becomes -1 and 31 becomes -15. Each offset thus
    // comes from exactly one draw and all are equally likely.
    s16 r = (s16)(Random() & 31);
    return r <= 16 ? r : (s16)(16 - r);
}

void AnimDirtScatter(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // The draws are separate statements because C++ does not fix the order in which call arguments
    // are evaluated. This way x takes the first random number every time.
    s16 dx = ScatterOffset();
    s16 dy = ScatterOffset();
    LineTo(sprite, gBattleAnimArgs[2], (s16)(GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_X_2) + dx),
           (s16)(GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + dy),
           DestroySpriteAndMatrix);
}

void AnimMudSportDirt(Sprite *sprite)
{
    ShiftSpriteTiles(sprite, 1);
    // Argument 0 picks the kind of mud: 0 throws it up from the attacker, with the other two
    // arguments as offsets, and any other value drops it at a fixed point on the screen.
    if (gBattleAnimArgs[0] == 0)
    {
        sprite->x = (s16)(CoordX(gBattleAnimAttacker) + gBattleAnimArgs[1]);
        sprite->y = (s16)(CoordY(gBattleAnimAttacker) + gBattleAnimArgs[2]);
        // Mud drifts away from the attacker on the side where it started; an offset of 0 counts as
        // left.
        sprite->data[0] = gBattleAnimArgs[1] > 0 ? 1 : -1;
        sprite->callback = AnimMudSportDirtRising;
    }
    else
    {
        sprite->x = gBattleAnimArgs[1];
        sprite->y = gBattleAnimArgs[2];
        // The sprite's y is already the landing point, and y2 lifts it to the top edge. For a
        // landing at 80 it starts at 80 - 80 = 0.
        sprite->y2 = (s16)-gBattleAnimArgs[2];
        sprite->callback = AnimMudSportDirtFalling;
    }
}

void AnimMudSportDirtRising(Sprite *sprite)
{
    // Sideways the mud moves one pixel every second call, against 4 pixels upwards on every call.
    // It ends once it is more than 4 pixels above the screen.
    if (++sprite->data[1] > 1)
    {
        sprite->data[1] = 0;
        sprite->x += sprite->data[0];
    }
    sprite->y -= 4;
    if (sprite->y < -4)
        DestroyAnimSprite(sprite);
}

void AnimMudSportDirtFalling(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        // The test looks one step ahead, so the mud lands exactly on its spot. From -80 it reaches
        // -4 after 19 calls and is set to 0 on the 20th.
        if ((s32)sprite->y2 + 4 < 0)
        {
            sprite->y2 += 4;
        }
        else
        {
            sprite->y2 = 0;
            sprite->data[0]++;
        }
        break;
    case 1:
        // After landing the mud blinks by switching its visibility on each call, and it is removed
        // on the tenth.
        sprite->invisible ^= 1;
        if (++sprite->data[1] == 10)
            DestroyAnimSprite(sprite);
        break;
    }
}

void AnimDirtPlumeParticle(Sprite *sprite)
{
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    s16 d = 24;
    // A value of 1 puts the plume on the battler's left. The start offset and the sideways travel
    // both change sign, so the two sides throw dirt outwards as mirror images.
    if (gBattleAnimArgs[1] == 1)
    {
        d = -24;
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    }
    sprite->x = (s16)(CoordX(battler) + d);
    sprite->y = (s16)(GetBattlerYCoordWithElevation(battler) + 30);
    // The end point is measured from the start just set above, not from the battler.
    ArcTo(sprite, gBattleAnimArgs[5], (s16)(sprite->x + gBattleAnimArgs[2]), (s16)(sprite->y + gBattleAnimArgs[3]),
          gBattleAnimArgs[4]);
    sprite->callback = AnimDirtPlumeParticle_Step;
}

void AnimDirtPlumeParticle_Step(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroyAnimSprite(sprite);
}

void AnimDigDirtMound(Sprite *sprite)
{
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    s16 half = gBattleAnimArgs[1];
    // Half 0 sits 16 pixels left of the battler's centre and half 1 16 pixels right, so the two
    // 32-pixel sprites meet in the middle.
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X) - 16 + 32 * half);
    sprite->y = (s16)(GetBattlerYCoordWithElevation(battler) + 32);
    // A 32x16 sprite covers eight 8x8 tiles, so half 1 skips the eight tiles that half 0 shows.
    ShiftSpriteTiles(sprite, 8 * half);
    sprite->data[0] = gBattleAnimArgs[2];
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = WaitAnimForDuration;
}

// --- Dig ---

static u16 LayerX(u8 rank)
{
    return rank == 1 ? gBattle_BG1_X : gBattle_BG2_X;
}

// Returns the address of the mirror, because the dig tasks both read the vertical scroll and move
// the layer by writing it. The choice of layer must match LayerX: rank 1 is BG1 and any other rank
// BG2.
static u16 *LayerYMirror(u8 rank)
{
    return rank == 1 ? &gBattle_BG1_Y : &gBattle_BG2_Y;
}

void SetDigScanlineEffect(u8 layerRank, s16 y, s16 endY)
{
    u16 value = LayerX(layerRank);
    // y is used as an index into the buffers, so a negative start is raised to the first line.
    if (y < 0)
        y = 0;
    // Lines past the screen are never written.
    for (; y < endY && y < 160; y++)
        gScanlineEffectRegBuffers[0][y] = gScanlineEffectRegBuffers[1][y] = value;
    // This goes on from the line where the first loop stopped. If endY is not below y on the
    // screen, the first loop does nothing and all lines from y down are shifted.
    for (; y < 160; y++)
        gScanlineEffectRegBuffers[0][y] = gScanlineEffectRegBuffers[1][y] = (u16)(value + 240);
    ScanlineEffectParams params;
    // The target register has to belong to the same layer as the scroll value read above.
    params.dmaDest = layerRank == 1 ? &PC_REG16(REG_OFFSET_BG1HOFS) : &PC_REG16(REG_OFFSET_BG2HOFS);
    params.dmaControl = SCANLINE_EFFECT_DMACNT_16BIT;
    params.initState = 1;
    params.unused9 = 0;
    ScanlineEffect_SetParams(params);
}

void AnimTask_DigDownMovement(u8 taskId)
{
    // The task turns into one of two others and runs it at once, so no frame is lost. Argument 0
    // selects the sinking movement when 0 and the final hiding otherwise.
    gTasks[taskId].func = gBattleAnimArgs[0] == 0 ? AnimTask_DigBounceMovement : AnimTask_DigDisappear;
    gTasks[taskId].func(taskId);
}

// Sinks the attacker's layer behind the ground line in a bobbing motion. data[0] is the state:
// collect the positions, start the line effect, sink, ask the effect to stop, end. The effect must
// be running before the sinking starts, or the picture would show below the ground.
void AnimTask_DigBounceMovement(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        u8 spriteId = GetAnimBattlerSpriteId(0);
        // Without a sprite the task ends here, before the layer or the line effect has been
        // touched.
        if (spriteId >= MAX_SPRITES)
        {
            DestroyAnimVisualTask(taskId);
            return;
        }
        task->data[10] = spriteId;
        task->data[11] = GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker);
        task->data[12] = (s16)LayerX((u8)task->data[11]);
        task->data[13] = (s16)*LayerYMirror((u8)task->data[11]);
        // The scroll at the start is kept, and each later position is worked out from it, so the
        // steps do not add up on one another.
        s16 e = GetBattlerYCoordWithElevation(gBattleAnimAttacker);
        // The window reaches 32 lines above and below the battler's y: 80 gives 48 to 112. The top
        // is held at 0 for battlers high on the screen.
        task->data[14] = e - 32 < 0 ? 0 : (s16)(e - 32);
        task->data[15] = (s16)(e + 32);
        // The layer is what moves in the following states, so the sprite itself is hidden.
        gSprites[spriteId].invisible = TRUE;
        task->data[0]++;
        break;
    }
    case 1:
        SetDigScanlineEffect((u8)task->data[11], task->data[14], task->data[15]);
        task->data[0]++;
        break;
    case 2:
        // The phase stays within 0 to 127, the half of the sine table that is not negative, so the
        // bob only pushes downwards, by 16 pixels at most. On top of it data[3] sinks by one pixel
        // every third call.
        task->data[2] = (task->data[2] + 6) & 0x7F;
        if (++task->data[4] > 2)
        {
            task->data[4] = 0;
            task->data[3]++;
        }
        // Sink and bob are added, then taken off the scroll, since a smaller scroll moves the
        // layer down. The limit of 63 can first be passed when the steady sink has reached 48.
        task->data[5] = (s16)(task->data[3] + (gSineTable[task->data[2]] >> 4));
        *LayerYMirror((u8)task->data[11]) = (u16)(task->data[13] - task->data[5]);
        if (task->data[5] > 63)
        {
            // More than 63 pixels down, the picture has left its 64-line window. It is then moved
            // to an offset of 120 minus the window's top, which is 72 for a top of 48.
            task->data[5] = (s16)(120 - task->data[14]);
            *LayerYMirror((u8)task->data[11]) = (u16)(task->data[13] - task->data[5]);
            Sprite *sprite = &gSprites[task->data[10]];
            // This places the sprite at x 272, whatever its own x is: 72 gets an offset of 200. A
            // 64-pixel-wide sprite centred there lies just past the right edge of the 240-pixel
            // screen.
            sprite->x2 = (s16)(272 - sprite->x);
            task->data[0]++;
        }
        break;
    case 3:
        // This is a request, and the task stays for one more call before it ends.
        gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
        task->data[0]++;
        break;
    case 4:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_DigDisappear(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (spriteId < MAX_SPRITES)
    {
        gSprites[spriteId].invisible = TRUE;
        // Clears the offset that the bounce task left to keep the sprite off the screen, and the
        // layer's scroll below. The sprite is already hidden by then, so the jump back is not
        // seen.
        gSprites[spriteId].x2 = 0;
        gSprites[spriteId].y2 = 0;
        *LayerYMirror(GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker)) = 0;
    }
    DestroyAnimVisualTask(taskId);
}

void AnimTask_DigUpMovement(u8 taskId)
{
    // The two halves are meant to run in turn: 0 places the sprite at the bottom of the screen and
    // makes it visible, any other value lets it rise from the ground.
    gTasks[taskId].func = gBattleAnimArgs[0] == 0 ? AnimTask_DigSetVisibleUnderground : AnimTask_DigRiseUpFromHole;
    gTasks[taskId].func(taskId);
}

void AnimTask_DigSetVisibleUnderground(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        u8 spriteId = GetAnimBattlerSpriteId(0);
        if (spriteId >= MAX_SPRITES)
        {
            DestroyAnimVisualTask(taskId);
            return;
        }
        gSprites[spriteId].x2 = 0;
        gSprites[spriteId].y2 = (s16)(160 - gSprites[spriteId].y);
        gSprites[spriteId].invisible = FALSE;
        task->data[0]++;
    }
    else
    {
        DestroyAnimVisualTask(taskId);
    }
}

// Raises the attacker's sprite back to its place with the layer cut off at the ground line. The
// state in data[0] goes from positions to line effect, start offset, rise and end.
void AnimTask_DigRiseUpFromHole(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        u8 spriteId = GetAnimBattlerSpriteId(0);
        if (spriteId >= MAX_SPRITES)
        {
            DestroyAnimVisualTask(taskId);
            return;
        }
        task->data[10] = spriteId;
        task->data[11] = GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker);
        task->data[12] = (s16)LayerX((u8)task->data[11]);
        s16 e = GetBattlerYCoordWithElevation(gBattleAnimAttacker);
        task->data[14] = (s16)(e - 32);
        task->data[15] = (s16)(e + 32);
        task->data[0]++;
        break;
    }
    case 1:
        SetDigScanlineEffect((u8)task->data[11], 0, task->data[15]);
        task->data[0]++;
        break;
    case 2:
        // The offset must be a multiple of 8, because the rise takes off 8 per call and stops only
        // when it hits 0 exactly. From 96 that takes 12 calls.
        gSprites[task->data[10]].y2 = 96;
        task->data[0]++;
        break;
    case 3:
        gSprites[task->data[10]].y2 -= 8;
        if (gSprites[task->data[10]].y2 == 0)
        {
            gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
            task->data[0]++;
        }
        break;
    case 4:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- Shaking ---

void AnimTask_HorizontalShake(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // An amplitude argument of 0 means it follows the move's power: 100 gives 100 / 10 + 3 = 13. A
    // given argument also gets the extra 3.
    s16 amplitude = gBattleAnimArgs[1] != 0 ? (s16)(gBattleAnimArgs[1] + 3) : (s16)(gAnimMovePower / 10 + 3);
    // data[14] shrinks as the shake dies down, while data[15] keeps the full amplitude.
    task->data[14] = task->data[15] = amplitude;
    task->data[3] = gBattleAnimArgs[2];
    switch (gBattleAnimArgs[0])
    {
    case 5:
        // For the terrain data[13] holds the scroll to return to; for battlers it is the number of
        // sprites. The two step functions therefore cannot be exchanged.
        task->data[13] = (s16)gBattle_BG3_X;
        task->func = AnimTask_ShakeTerrain;
        break;
    case 4:
        task->data[13] = 0;
        for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
        {
            if (IsBattlerSpriteVisible(battler))
            {
                // Sprite ids go into data[9] to data[12], directly before their count in data[13].
                // That leaves room for four, the limit that the loops over them also keep.
                task->data[9 + task->data[13]] = gBattlerSpriteIds[battler];
                task->data[13]++;
            }
        }
        task->func = AnimTask_ShakeBattlers;
        break;
    default:
    {
        u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
        if (spriteId >= MAX_SPRITES)
        {
            DestroyAnimVisualTask(taskId);
            return;
        }
        task->data[9] = spriteId;
        task->data[13] = 1;
        task->func = AnimTask_ShakeBattlers;
        break;
    }
    }
}

// Moves the swing and phase counters on. A full-swing count of 0 or less
// ends that phase after one swing, and the dying phase ends once the
// amplitude is 0 or below, so that no bad argument shakes for ever.
static void AdvanceShake(Task *task)
{
    task->data[2]++;
    if (task->data[0] == 0)
    {
        // The first phase ends after data[3] swings, at which point the amplitude drops by one for
        // the next phase.
        if (task->data[2] >= task->data[3])
        {
            task->data[2] = 0;
            task->data[14]--;
            task->data[0] = task->data[14] <= 0 ? 2 : 1;
        }
    }
    else if (task->data[2] == 4)
    {
        task->data[2] = 0;
        if (--task->data[14] <= 0)
            task->data[0] = 2;
    }
}

// Whether this frame is one of the acting ones (every second frame).
static bool8 ShakeFrame(Task *task)
{
    if (++task->data[1] < 2)
        return FALSE;
    task->data[1] = 0;
    return TRUE;
}

void AnimTask_ShakeTerrain(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 2)
    {
        // The stored scroll is put back before the task ends; otherwise the terrain would stay at
        // its last swing.
        gBattle_BG3_X = (u16)task->data[13];
        DestroyAnimVisualTask(taskId);
        return;
    }
    if (!ShakeFrame(task))
        return;
    s16 amplitude = task->data[0] == 0 ? task->data[15] : task->data[14];
    // Odd and even swings go to opposite sides of the stored scroll. Each side gets the full
    // amplitude, so the terrain covers twice that distance.
    gBattle_BG3_X = (u16)((task->data[2] & 1) ? task->data[13] - amplitude : task->data[13] + amplitude);
    AdvanceShake(task);
}

void SetBattlersXOffsetForShake(Task *task)
{
    // Battlers cover the amplitude once in all, split between both sides. The odd pixel goes to
    // the right: 5 gives -2 and 3.
    s16 offset = (task->data[2] & 1) ? (s16) - (task->data[14] / 2) : (s16)(task->data[14] / 2 + (task->data[14] & 1));
    for (s16 i = 0; i < task->data[13] && i < 4; i++)
        gSprites[task->data[9 + i]].x2 = offset;
}

void AnimTask_ShakeBattlers(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 2)
    {
        for (s16 i = 0; i < task->data[13] && i < 4; i++)
            gSprites[task->data[9 + i]].x2 = 0;
        DestroyAnimVisualTask(taskId);
        return;
    }
    if (!ShakeFrame(task))
        return;
    SetBattlersXOffsetForShake(task);
    AdvanceShake(task);
}

void AnimTask_IsPowerOver99(u8 taskId)
{
    // The result goes back through the shared arguments: 99 gives 0 and 100 gives 1.
    gBattleAnimArgs[ANIM_ARG_POWER_OVER_99] = gAnimMovePower > 99 ? 1 : 0;
    DestroyAnimVisualTask(taskId);
}

// --- Fissure ---

void AnimTask_PositionFissureBgOnBattler(u8 taskId)
{
    // Bit 0 chooses the target over the attacker, and values above 1 switch to that battler's
    // partner. So 2 is the attacker's partner and 3 the target's.
    u8 battler = (gBattleAnimArgs[0] & 1) ? gBattleAnimTarget : gBattleAnimAttacker;
    if (gBattleAnimArgs[0] > 1)
        battler ^= BIT_FLANK;
    u8 holder = CreateTask(WaitForFissureCompletion, (u8)gBattleAnimArgs[1]);
    // The scroll is touched only if the holder exists, because the holder is what sets it back to
    // 0 at the end.
    if (holder != TASK_NONE)
    {
        Task *task = &gTasks[holder];
        // The masks wrap negative scrolls into 0 to 511 across and 0 to 255 down. A battler at x
        // 72 gives 32 - 72 = -40, stored as 472, and one at y 80 gives -16, stored as 240.
        task->data[1] = (s16)((32 - GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2)) & 0x1FF);
        task->data[2] = (s16)((64 - GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET)) & 0xFF);
        // The end value is copied because the shared arguments may change while the holder runs.
        task->data[3] = gBattleAnimArgs[2];
        gBattle_BG3_X = (u16)task->data[1];
        gBattle_BG3_Y = (u16)task->data[2];
    }
    DestroyAnimVisualTask(taskId);
}

// Writes the fissure's scroll again on every call, so other changes to it do not last, until
// argument 7 equals the stored end value. It was made with CreateTask and so ends with
// DestroyTask, not with the call used by the animation tasks.
void WaitForFissureCompletion(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (gBattleAnimArgs[7] == task->data[3])
    {
        gBattle_BG3_X = 0;
        gBattle_BG3_Y = 0;
        DestroyTask(taskId);
    }
    else
    {
        gBattle_BG3_X = (u16)task->data[1];
        gBattle_BG3_Y = (u16)task->data[2];
    }
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_DigDownMovement);
PC_GAME_FUNC(AnimTask_DigUpMovement);
PC_GAME_FUNC(AnimTask_HorizontalShake);
PC_GAME_FUNC(AnimTask_IsPowerOver99);
PC_GAME_FUNC(AnimTask_PositionFissureBgOnBattler);
