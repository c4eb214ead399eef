// What a battler looks like and its copies: the transformation behind a
// mosaic, the weather-form change, the white silhouette that fades in and
// widens beside the attacker, and the two blended copies that circle the
// target. A battler with no picture (0xFF) ends the task at once, changing
// nothing; a copy that cannot be made is never touched.
#include "battle_anim/battle_anim_clones.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// Lets animation scripts change or copy a battler's picture through tasks that either finish in
// the starting call or hand over to a step function. State between frames lives in the task's data
// words, so each step function depends on what the one before it left there. The transformation
// swaps the picture while the mosaic is coarsest. The silhouette is one extra sprite whose id the
// task keeps while it drives the blend registers. The circling copies run on their own sprite
// callback and report back by counting down a word of the task, which the task polls before it
// ends.
PC_ASSET_DATA(s16, sOdorSleuthFirstCloneData, 4);

#define OAM_OBJ_NORMAL 0
#define OAM_OBJ_BLEND 1
#define OAM_AFFINE_DOUBLE_BIT 2
#define MOSAIC_STEP_FRAMES 3
#define MOSAIC_LARGEST 15

// Rejects 0xFF and any other id past the sprite array, so an id that passes can index gSprites.
static bool HasPicture(u8 spriteId)
{
    return spriteId < MAX_SPRITES;
}

static u16 TransformSpeciesOf(u8 battler)
{
    // 0 stands for "not transformed" and is also the answer for a bad battler or absent battle
    // data; the silhouette then falls back to the party record.
    if (battler >= MAX_BATTLERS_COUNT || gBattleSpritesDataPtr == nullptr)
        return 0;
    return gBattleSpritesDataPtr->battlerData[battler].transformSpecies;
}

static bool MarkedInvisible(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT && gBattleSpritesDataPtr != nullptr &&
           gBattleSpritesDataPtr->battlerData[battler].invisible;
}

// The record in slot gBattlerPartyIndexes[battler] of a party; null for a
// slot past the party.
static Critter *PartySlot(Critter *party, u8 battler)
{
    // An out-of-range battler is given PARTY_SIZE, which fails the next test and so yields null
    // without reading the index table.
    u8 slot = battler < MAX_BATTLERS_COUNT ? gBattlerPartyIndexes[battler] : PARTY_SIZE;
    return slot < PARTY_SIZE ? &party[slot] : nullptr;
}

static u32 FieldOf(Critter *critter, s32 field)
{
    // A null record reads as 0 for any field, so callers can pass PartySlot's result straight in.
    return critter != nullptr ? GetCritterData3(critter, field, nullptr) : 0;
}

// --- Transformation ---

static void SetMosaic(s16 size)
{
    // The low nibble is the horizontal and the next the vertical background block size, so 15
    // gives 0xFF. A size above 15 would spill into the neighbouring fields.
    SetGpuReg(REG_OFFSET_MOSAIC, (u16)(size | size << 4));
}

// Copies the attacker's picture, in its present form, into the tiles of
// the background that shows it. A form past the buffer's frames reads
// frame 0.
static void CopyPictureToBg(u8 attacker)
{
    BattleAnimBgData bg = {};
    GetBattleAnimBgDataByPriorityRank(&bg, GetBattlerSpriteBGPriorityRank(attacker));
    u8 position = GetBattlerPosition(attacker);
    if (gCritterSpritesGfxPtr == nullptr || position >= MAX_BATTLERS_COUNT ||
        gCritterSpritesGfxPtr->sprites[position] == nullptr || bg.bgTiles == nullptr)
        return;
    u8 form = gBattleCritterForms[attacker] < CRITTER_PIC_FRAMES ? gBattleCritterForms[attacker] : 0;
    // Frames lie back to back, so form 2 starts two frame sizes into the buffer. The copy goes to
    // the memory buffer first and is then loaded from there.
    memcpy(bg.bgTiles, gCritterSpritesGfxPtr->sprites[position] + form * CRITTER_PIC_FRAME_SIZE,
           CRITTER_PIC_FRAME_SIZE);
    LoadBgTiles(1, bg.bgTiles, CRITTER_PIC_FRAME_SIZE, bg.tilesOffset);
}

// Steps the mosaic size by delta every third frame; whether it reached
// the goal.
static bool StepMosaic(Task *task, s16 delta, s16 goal)
{
    // data[2] counts frames and data[1] holds the size. Going from 0 to 15 takes 15 steps of 3
    // frames, 45 calls. The goal is tested for equality, so delta must land on it exactly.
    if (++task->data[2] < MOSAIC_STEP_FRAMES)
        return false;
    task->data[2] = 0;
    task->data[1] = (s16)(task->data[1] + delta);
    SetMosaic(task->data[1]);
    return task->data[1] == goal;
}

static void TransformStep(u8 taskId)
{
    // State 0 prepares, 1 coarsens the mosaic, 2 swaps the picture, 3 refines it again and the
    // default state cleans up. data[1] and data[2] must be 0 when the task starts, since state 0
    // does not set them.
    Task *task = &gTasks[taskId];
    u8 attacker = gBattleAnimAttacker;
    switch (task->data[0])
    {
    case 0:
        SetGpuReg(REG_OFFSET_MOSAIC, 0);
        // The background number is kept because the last state must clear the mosaic attribute on
        // the same background.
        task->data[11] = GetBattlerSpriteBGPriorityRank(attacker) == 1 ? 1 : 2;
        SetAnimBgAttribute((u8)task->data[11], BG_ANIM_MOSAIC, 1);
        // The argument is used only in later frames, when the shared argument array may hold
        // something else.
        task->data[10] = gBattleAnimArgs[0];
        task->data[0] = 1;
        break;
    case 1:
        if (StepMosaic(task, 1, MOSAIC_LARGEST))
            task->data[0] = 2;
        break;
    case 2:
        // The copy must follow the change, since it takes the attacker's picture and form as they
        // stand at that moment.
        HandleSpeciesGfxDataChange(attacker, gBattleAnimTarget, (u8)task->data[10]);
        CopyPictureToBg(attacker);
        task->data[0] = 3;
        break;
    case 3:
        if (StepMosaic(task, -1, 0))
            task->data[0] = 4;
        break;
    default:
        SetGpuReg(REG_OFFSET_MOSAIC, 0);
        SetAnimBgAttribute((u8)task->data[11], BG_ANIM_MOSAIC, 0);
        // The species is read here, after the swap in state 2, so the shadow is set for the new
        // form. Other kinds of change leave the shadow alone.
        if (GetBattlerSide(attacker) != B_SIDE_PLAYER && task->data[10] == SPECIES_GFX_CHANGE_TRANSFORM)
            SetBattlerShadowSpriteCallback(attacker, TransformSpeciesOf(attacker));
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_TransformCritter(u8 taskId)
{
    if (!HasPicture(GetAnimBattlerSpriteId(0)))
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    gTasks[taskId].data[0] = 0;
    gTasks[taskId].func = TransformStep;
    // Running state 0 at once reads the script argument within the launching call.
    TransformStep(taskId);
}

void AnimTask_SkyformGfxChange(u8 taskId)
{
    HandleSpeciesGfxDataChange(gBattleAnimAttacker, gBattleAnimTarget, 1);
    DestroyAnimVisualTask(taskId);
}

// --- The silhouette ---

static void SetSilhouetteAlpha(s16 step)
{
    // The two weights add up to 16: step 10 writes 0x060A, which is 10 parts silhouette over 6
    // parts of what lies behind.
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((16 - step) << 8 | step));
}

static void AnimTask_RolePlaySilhouette_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[task->data[0]];
    // The double-size bit enlarges the area the sprite is drawn in, so the widened picture is not
    // cut off at its normal frame.
    sprite->oam.affineMode |= OAM_AFFINE_DOUBLE_BIT;
    // The scale is an inverse, so a smaller value draws wider. Nine frames take it from 256 to
    // 112, about 2.3 times the width, while the height stays at 0x100.
    task->data[10] = (s16)(task->data[10] - 16);
    TrySetSpriteRotScale(sprite, TRUE, task->data[10], task->data[11], 0);
    if (++task->data[12] < 9)
        return;
    TryResetSpriteAffineState(sprite);
    DestroySpriteAndFreeResources_(sprite);
    DestroyAnimVisualTaskAndDisableBlend(taskId);
}

static void AnimTask_RolePlaySilhouette_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The weight rises by one every third frame and stops at 10, after 30 frames, so the
    // silhouette never becomes fully opaque.
    if (++task->data[10] < 3)
        return;
    task->data[10] = 0;
    task->data[1]++;
    SetSilhouetteAlpha(task->data[1]);
    if (task->data[1] == 10)
    {
        // data[10] changes its role here from frame counter to horizontal scale; 0x100 is normal
        // size.
        task->data[10] = 0x100;
        task->data[11] = 0x100;
        task->func = AnimTask_RolePlaySilhouette_Step2;
    }
}

void AnimTask_RolePlaySilhouette(u8 taskId)
{
    u8 attacker = gBattleAnimAttacker;
    u8 target = gBattleAnimTarget;
    bool opponent = GetBattlerSide(attacker) != B_SIDE_PLAYER;
    Critter *owner = PartySlot(opponent ? gPlayerParty : gEnemyParty, target);
    // A transformed target is copied as it looks now; only a species of 0 sends the lookup to its
    // own side's party.
    u16 species = TransformSpeciesOf(target);
    if (species == 0)
        species = (u16)FieldOf(PartySlot(GetBattlerSide(target) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty, target),
                               CRITTER_FIELD_SPECIES);
    bool8 isBackpic = opponent ? FALSE : TRUE;
    s16 offset = opponent ? 20 : -20;
    u8 spriteId = CreateAdditionalCritterSpriteForMoveAnim(
        species, isBackpic, 0, (s16)(GetBattlerSpriteCoord(attacker, BATTLER_COORD_X) + offset),
        GetBattlerSpriteCoord(attacker, BATTLER_COORD_Y), 5, FieldOf(owner, CRITTER_FIELD_PERSONALITY),
        FieldOf(owner, CRITTER_FIELD_OT_ID), target, 1);
    if (!HasPicture(spriteId))
    {
        DestroyAnimVisualTaskAndDisableBlend(taskId);
        return;
    }
    Sprite *sprite = &gSprites[spriteId];
    sprite->oam.priority = GetBattlerSpriteBGPriority(attacker);
    sprite->oam.objMode = OAM_OBJ_BLEND;
    // Object palettes start at colour 0x100 with 16 colours each, so palette 3 starts at 0x130. 32
    // bytes cover that one palette with white.
    FillPalette(0x7FFF, (u16)(0x100 + sprite->oam.paletteNum * 16), 32);
    Task *task = &gTasks[taskId];
    task->data[0] = spriteId;
    task->data[1] = 0;
    // Alpha blending with every layer as second target; no first target is named because a
    // blend-mode object acts as one by itself.
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F40);
    SetSilhouetteAlpha(0);
    task->func = AnimTask_RolePlaySilhouette_Step1;
}

// --- The circling copies ---

void MoveOdorSleuthClone(Sprite *sprite)
{
    // Visibility flips every second frame. While the target is marked invisible the flip is
    // skipped, so both copies stay hidden.
    if (++sprite->data[1] > 1)
    {
        sprite->data[1] = 0;
        if (!MarkedInvisible(gBattleAnimTarget))
            sprite->invisible ^= 1;
    }
    // A full turn is 256, so a step of 16 goes round in 16 frames. Only x2 follows the angle,
    // which makes the circle a side-to-side swing.
    sprite->data[4] = (s16)((sprite->data[4] + sprite->data[3]) & 0xFF);
    sprite->x2 = Cos(sprite->data[4], sprite->data[5]);
    if (sprite->data[0] == 0)
    {
        if (++sprite->data[2] == 60)
            sprite->data[0] = 1;
        return;
    }
    // After 60 frames the radius shrinks by 2 a frame. From 24 it reaches 0 on the twelfth call
    // and turns negative on the thirteenth, which ends the copy.
    sprite->data[5] = (s16)(sprite->data[5] - 2);
    if (sprite->data[5] >= 0)
        return;
    // Both words are read before the sprite is destroyed, and the bounds test keeps a bad value
    // from writing outside the task array.
    u8 taskId = (u8)sprite->data[6];
    u8 word = (u8)sprite->data[7];
    if (taskId < NUM_TASKS && word < NUM_TASK_DATA)
        gTasks[taskId].data[word]--;
    DestroySpriteWithActiveSheet(sprite);
}

static void AnimTask_OdorSleuthMovementWaitFinish(u8 taskId)
{
    if (gTasks[taskId].data[0] == 0)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_OdorSleuthMovement(u8 taskId)
{
    s16 first = CloneBattlerSpriteWithBlend(1);
    if (first < 0 || first >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    s16 second = CloneBattlerSpriteWithBlend(1);
    if (second < 0 || second >= MAX_SPRITES)
    {
        // The first copy already exists and has no movement callback yet, so nothing here would
        // remove it later.
        DestroySpriteWithActiveSheet(&gSprites[first]);
        DestroyAnimVisualTask(taskId);
        return;
    }
    Sprite *a = &gSprites[first];
    Sprite *b = &gSprites[second];
    b->x2 = (s16)(b->x2 + 24);
    b->data[0] = 0;
    b->data[1] = 0;
    b->data[2] = 0;
    b->data[3] = 16;
    b->data[4] = 0;
    b->data[5] = 24;
    b->invisible = MarkedInvisible(gBattleAnimTarget);
    a->x2 = (s16)(a->x2 - 24);
    for (int i = 0; i < 4; i++)
        a->data[i] = sOdorSleuthFirstCloneData[i];
    // Half a turn, so this copy starts on the left while the other, at angle 0, starts on the
    // right.
    a->data[4] = 128;
    a->data[5] = 24;
    a->invisible = TRUE;
    Sprite *const clones[2] = {a, b};
    for (Sprite *s : clones)
    {
        s->data[6] = taskId;
        s->data[7] = 0;
        s->oam.objMode = OAM_OBJ_NORMAL;
        s->callback = MoveOdorSleuthClone;
    }
    // Must equal the number of copies: each one takes 1 off as it ends, and the task waits for
    // exactly 0.
    gTasks[taskId].data[0] = 2;
    gTasks[taskId].func = AnimTask_OdorSleuthMovementWaitFinish;
}

PC_GAME_FUNC(AnimTask_TransformCritter);
PC_GAME_FUNC(AnimTask_SkyformGfxChange);
PC_GAME_FUNC(AnimTask_RolePlaySilhouette);
PC_GAME_FUNC(AnimTask_OdorSleuthMovement);
PC_GAME_FUNC(MoveOdorSleuthClone);
