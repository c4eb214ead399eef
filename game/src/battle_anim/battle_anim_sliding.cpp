// Sideways motions of a battler's picture through its offsets or base x:
// the slow slide with a jitter, the push-and-return rhythm, the sine sway,
// the dash to the partner and the stealing run, whose copy signals the
// theft to a waiting item bag through gBattleAnimArgs[7]. A battler with
// no picture (0xFF) ends the task at once, moving nothing.
#include "battle_anim/battle_anim_sliding.h"

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "critter/critter.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "system/sound.h"
#include "system/trig.h"

#define ITEM_BAG_TAG 10224
#define ITEM_BAG_SONG 115
// The jitter slide takes its speeds as sign and magnitude, not two's complement: the top bit is
// the direction and the low 15 bits are 1/256 pixels per frame. 0x8200 means 2 pixels a frame to
// the left or up.
#define SIGN_BIT 0x8000
#define MAGNITUDE 0x7FFF
// Both limits lie 32 pixels beyond the edges of the 240-pixel screen. The stealing run uses them
// as the points where a picture leaves and where one comes in.
#define OFF_RIGHT 272
#define OFF_LEFT (-32)

static bool HasPicture(u8 spriteId)
{
    // Besides 0xFF this also refuses MAX_SPRITES itself, which the stealing run stores to mean
    // that there is no copy.
    return spriteId < MAX_SPRITES;
}

// --- The slow slide with a jitter ---

// Counts the jitter period down; past 0 toggles each offset between 0
// and its step, the step's sign flipping each time it is taken.
static void FocusBandJitter(Task *task)
{
    // Only the top bit of slot 6 matters; it switches the jitter on, and without it both offsets
    // stay as they are.
    if (!(task->data[6] & SIGN_BIT))
        return;
    // The change comes when the count drops below zero, so a period of 2 acts on every third call,
    // not every second.
    if (--task->data[1] >= 0)
        return;
    if (task->data[9] == 0)
    {
        // With a step of 4 the offset runs 4, 0, -4, 0 and then repeats, because the stored step
        // changes sign each time it is used.
        task->data[9] = task->data[4];
        task->data[4] = (s16)-task->data[4];
    }
    else
    {
        task->data[9] = 0;
    }
    if (task->data[10] == 0)
    {
        task->data[10] = task->data[5];
        task->data[5] = (s16)-task->data[5];
    }
    else
    {
        task->data[10] = 0;
    }
    task->data[1] = task->data[13];
}

static s16 SignedDistance(s16 jitter, s16 speed, s16 distance)
{
    // The distance is read as unsigned so that it can pass 127 pixels without turning negative:
    // 0x0380 gives 3 pixels. Its direction comes only from the sign bit of the speed.
    s16 pixels = (s16)((u16)distance >> 8);
    return (s16)((u16)speed & SIGN_BIT ? jitter - pixels : jitter + pixels);
}

static void FocusBandOffsets(Task *task)
{
    Sprite *sprite = &gSprites[task->data[15]];
    sprite->x2 = SignedDistance(task->data[9], task->data[2], task->data[7]);
    sprite->y2 = SignedDistance(task->data[10], task->data[3], task->data[8]);
}

static void FocusBandHold(u8 taskId)
{
    Task *task = &gTasks[taskId];
    FocusBandJitter(task);
    FocusBandOffsets(task);
    // Nothing here clears the offsets, so when the hold ends the picture stays where the slide
    // left it.
    if (--task->data[0] <= 0)
        DestroyAnimVisualTask(taskId);
}

static void FocusBandSlide(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0]--;
    FocusBandJitter(task);
    // The sign bit is masked off before adding, so the distance only grows. A speed of 0x0180 over
    // 20 frames gathers 0x1E00, or 30 pixels.
    task->data[7] = (s16)((u16)task->data[7] + ((u16)task->data[2] & MAGNITUDE));
    task->data[8] = (s16)((u16)task->data[8] + ((u16)task->data[3] & MAGNITUDE));
    FocusBandOffsets(task);
    if (task->data[0] <= 0)
    {
        // The slide is followed by 30 frames of holding. A period of 0 makes the jitter change on
        // every call once the current countdown has run out.
        task->data[0] = 30;
        task->data[13] = 0;
        task->func = FocusBandHold;
    }
}

void AnimTask_SlideCritterForFocusBand(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (!HasPicture(spriteId))
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[15] = spriteId;
    task->data[0] = gBattleAnimArgs[0];
    task->data[14] = gBattleAnimArgs[0];
    task->data[13] = gBattleAnimArgs[6];
    if (gBattleAnimArgs[3] != 0)
        task->data[6] = (s16)((u16)task->data[6] | SIGN_BIT);
    // The script's speeds are written for an opponent. Flipping the sign bit reverses them for the
    // player's side, so 0x0200 becomes 0x8200; the vertical speed is reversed too.
    u16 flip = GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER ? SIGN_BIT : 0;
    task->data[2] = (s16)((u16)gBattleAnimArgs[1] ^ flip);
    task->data[3] = (s16)((u16)gBattleAnimArgs[2] ^ flip);
    task->data[4] = gBattleAnimArgs[4];
    task->data[5] = gBattleAnimArgs[5];
    task->data[7] = 0;
    task->data[8] = 0;
    task->func = FocusBandSlide;
}

// --- The push-and-return rhythm ---

struct PushStep
{
    u8 frames;
    s8 step;   // pixels per frame, times the direction
};

// The rows are a pause, a push of 18 pixels and its return, a short rest, a small shift of 3,
// another pause, then a push of 20 and its return. The steps add up to 3 pixels, not zero, which
// is why the end state clears the offset.
static const PushStep sHelpingHandSteps[] = {
    {13, 0},
    {6, -3},
    {6, 3},
    {2, 0},
    {3, 1},
    {6, 0},
    {5, -4},
    {5, 4},
};

// These numbers are positions in the table above: the row after which the first push repeats, and
// the row count. They have to change along with the table.
#define PUSH_REPEAT_STATE 3
#define PUSH_END_STATE 8

static void HelpingHandStep(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[task->data[15]];
    if (task->data[0] >= PUSH_END_STATE)
    {
        sprite->x2 = 0;
        DestroyAnimVisualTask(taskId);
        return;
    }
    const PushStep &step = sHelpingHandSteps[task->data[0]];
    sprite->x2 = (s16)(sprite->x2 + step.step * task->data[14]);
    if (++task->data[1] < step.frames)
        return;
    task->data[1] = 0;
    // The first push and its rest are played twice. Going back to row 1 leaves out the opening
    // pause, and slot 2 remembers that the repeat is done. The whole rhythm takes 60 frames.
    if (task->data[0] == PUSH_REPEAT_STATE && task->data[2] == 0)
    {
        task->data[2] = 1;
        task->data[0] = 1;
        return;
    }
    task->data[0]++;
}

void AnimTask_HelpingHandAttackerMovement(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (!HasPicture(spriteId))
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[15] = spriteId;
    if (IsDoubleBattle())
    {
        u8 partner = (u8)(gBattleAnimAttacker ^ BIT_FLANK);
        // The pushes in the table are negative, so a direction of 1 means moving left first. It is
        // chosen when the partner stands further left, so in a double battle the attacker leans
        // towards its partner.
        task->data[14] = GetBattlerSpriteCoord(partner, BATTLER_COORD_X) <
                                 GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X)
                             ? 1
                             : -1;
    }
    else
    {
        // With no partner to lean towards, an opponent pushes left first and the player's side
        // pushes right first.
        task->data[14] = GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER ? 1 : -1;
    }
    task->func = HelpingHandStep;
}

// --- The sine sway ---

static void TeeterDanceStep(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[task->data[3]];
    switch (task->data[0])
    {
    case 0:
        // The quick sway goes through the 256-entry sine table 8 entries at a time, so one swing
        // takes 32 frames. A table value of 256 gives 8 pixels. The mask keeps the index within
        // the table.
        task->data[11] = (s16)((task->data[11] + 8) & 0xFF);
        sprite->x2 = (s16)(gSineTable[task->data[11]] >> 5);
        // The slow sway moves the base x and takes 128 frames for its one cycle, during which the
        // quick one makes four. When it wraps to 0 the base x is restored exactly.
        task->data[9] = (s16)((task->data[9] + 2) & 0xFF);
        if (task->data[9] != 0)
        {
            sprite->x = (s16)(task->data[5] + (gSineTable[task->data[9]] >> 3) * task->data[4]);
        }
        else
        {
            sprite->x = task->data[5];
            task->data[0] = 1;
        }
        break;
    case 1:
        task->data[11] = (s16)((task->data[11] + 8) & 0xFF);
        sprite->x2 = (s16)(gSineTable[task->data[11]] >> 5);
        // One more quick swing is played after the slow one ends, stopping only when its index is
        // back at 0, where the offset is zero and nothing jumps.
        if (task->data[11] == 0)
        {
            sprite->x2 = 0;
            task->data[0] = 2;
        }
        break;
    default:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_TeeterDanceMovement(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (!HasPicture(spriteId))
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[3] = spriteId;
    task->data[4] = GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER ? 1 : -1;
    // This motion writes the sprite's base x, not just its offset, so the starting value must be
    // kept to get back to it.
    task->data[5] = gSprites[spriteId].x;
    task->data[9] = 0;
    task->data[11] = 0;
    task->data[0] = 0;
    task->func = TeeterDanceStep;
}

// --- The dash to the partner ---

// Whether moving by speed from pos has reached or passed goal.
static bool Reached(s16 pos, s16 goal, s16 speed)
{
    // The direction decides the comparison, since steps of 6 rarely land exactly on the goal. From
    // 200 to a goal of 155 the positions go 158, then 152, and the second counts as reached.
    return speed < 0 ? pos <= goal : pos >= goal;
}

static void SnatchPartnerStep(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[task->data[3]];
    switch (task->data[15])
    {
    case 0:
        // Slot 0 holds the speed, 6 pixels a frame towards the target's x. Its sign also tells
        // Reached which side of the goal to test.
        task->data[0] = task->data[2] < task->data[1] ? -6 : 6;
        task->data[15] = 1;
        break;
    case 1:
        sprite->x2 = (s16)(sprite->x2 + task->data[0]);
        if (Reached((s16)(sprite->x + sprite->x2), task->data[2], task->data[0]))
            task->data[15] = 2;
        break;
    case 2:
        task->data[0] = (s16)-task->data[0];
        task->data[15] = 3;
        break;
    default:
        sprite->x2 = (s16)(sprite->x2 + task->data[0]);
        if (Reached((s16)(sprite->x + sprite->x2), task->data[1], task->data[0]))
        {
            // The way back may overshoot by a few pixels, so the offset is cleared, not left at
            // whatever the last step gave.
            sprite->x2 = 0;
            DestroyAnimVisualTask(taskId);
        }
        break;
    }
}

void AnimTask_SnatchPartnerMove(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (!HasPicture(spriteId))
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[1] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
    task->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X);
    task->data[3] = spriteId;
    task->data[15] = 0;
    task->func = SnatchPartnerStep;
}

// --- The stealing run ---

// Moves the sprite 8 pixels a frame through the task's sub-pixel
// accumulator, data 1.
static void RunEightPixels(Task *task, Sprite *sprite, s16 direction)
{
    // 0x800 is 8 pixels in 1/256 units. The whole pixels go to the offset and the remainder stays
    // in slot 1, which is why the slot is zeroed when one run hands over to the next.
    task->data[1] = (s16)(task->data[1] + 0x800);
    sprite->x2 = (s16)(sprite->x2 + direction * (task->data[1] >> 8));
    task->data[1] &= 0xFF;
}

static u16 PartySpeciesOf(u8 battler)
{
    // A transformed battler is shown as the species it has become, so that is preferred over the
    // party record. Without sprite data, or with a party slot out of range, the function falls
    // back to the record or to 0.
    u16 transformed = gBattleSpritesDataPtr != nullptr ? gBattleSpritesDataPtr->battlerData[battler].transformSpecies : 0;
    if (transformed != 0)
        return transformed;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    u8 slot = gBattlerPartyIndexes[battler];
    return slot < PARTY_SIZE ? (u16)GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES, nullptr) : 0;
}

static u32 PartyField(u8 battler, s32 field)
{
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    u8 slot = gBattlerPartyIndexes[battler];
    return slot < PARTY_SIZE ? GetCritterData3(&party[slot], field, nullptr) : 0;
}

static void SnatchSignal(Task *task)
{
    // Slot 14 makes the signal a single event. The copy is past the target for many frames, and
    // without this the shared argument would be overwritten on each of them.
    if (task->data[14] != 0)
        return;
    task->data[14] = 1;
    gBattleAnimArgs[7] = -1;
}

static void SnatchStep(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 attacker = gBattleAnimAttacker;
    bool opponent = GetBattlerSide(attacker) != B_SIDE_PLAYER;
    Sprite *self = &gSprites[task->data[2]];
    switch (task->data[0])
    {
    case 0:
    {
        RunEightPixels(task, self, opponent ? -1 : 1);
        u16 at = (u16)(self->x + self->x2);
        // The position is read as unsigned so one test covers both edges: 273 is above 272, and
        // -33 becomes 0xFFDF, which is below 0xFFE0. Positions from -32 to 272 count as still on
        // the field.
        if (at > OFF_RIGHT && at < 0xFFE0)
        {
            task->data[1] = 0;
            task->data[0] = 1;
        }
        break;
    }
    case 1:
    {
        u8 targetPicture = gBattlerSpriteIds[gBattleAnimTarget];
        // A lower subpriority is drawn in front, so an opponent's copy passes before the target
        // and a copy from the player's side passes behind it.
        u8 subpriority = HasPicture(targetPicture) ? gSprites[targetPicture].subpriority : 0;
        u8 clone = CreateAdditionalCritterSpriteForMoveAnim(
            PartySpeciesOf(attacker), opponent ? TRUE : FALSE, 0, opponent ? OFF_LEFT : OFF_RIGHT,
            GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y),
            (u8)(opponent ? subpriority - 1 : subpriority + 1), PartyField(attacker, CRITTER_FIELD_PERSONALITY),
            PartyField(attacker, CRITTER_FIELD_OT_ID), attacker, 0);
        task->data[15] = clone;
        if (!HasPicture(clone))
        {
            // No copy to cross the field: the theft is still signalled and
            // the attacker comes back.
            SnatchSignal(task);
            task->data[0] = 3;
            break;
        }
        // The copy of a transformed battler has its 16 colours blended 6 sixteenths of the way to
        // white.
        if (gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->battlerData[attacker].transformSpecies != 0)
            BlendPalette((u16)(0x100 + gSprites[clone].oam.paletteNum * 16), 16, 6, 0x7FFF);
        task->data[0] = 2;
        break;
    }
    case 2:
    {
        Sprite *clone = &gSprites[task->data[15]];
        // The copy runs the opposite way to the attacker's exit, entering from the edge where the
        // attacker left.
        RunEightPixels(task, clone, opponent ? 1 : -1);
        s16 at = (s16)(clone->x + clone->x2);
        s16 targetX = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X);
        if (opponent ? at > targetX : at < targetX)
            SnatchSignal(task);
        // Adding 32 folds both edges into one unsigned test: 273 gives 305, and -33 wraps to a
        // large number, so both end the crossing.
        if ((u16)(at + 32) > 304)
        {
            task->data[1] = 0;
            task->data[0] = 3;
        }
        break;
    }
    case 3:
        // If no copy was made the slot holds an invalid number, and this test keeps it from being
        // used as an index into the sprites.
        if (HasPicture((u8)task->data[15]))
            DestroySpriteAndFreeResources_(&gSprites[task->data[15]]);
        // The offset is set so that base plus offset lands just outside the screen. A player's
        // picture at x 48 gets -32 - 48 = -80 and needs ten runs of 8 pixels to come home.
        self->x2 = (s16)(opponent ? OFF_RIGHT - self->x : OFF_LEFT - self->x);
        task->data[0] = 4;
        break;
    default:
    {
        RunEightPixels(task, self, opponent ? -1 : 1);
        s16 home = GetBattlerSpriteCoord(attacker, BATTLER_COORD_X);
        s16 at = (s16)(self->x + self->x2);
        // The run ends when the picture reaches or passes its battler position. The zero-offset
        // test also stops it when the base x differs from that position.
        if ((opponent ? at <= home : at >= home) || self->x2 == 0)
        {
            self->x2 = 0;
            DestroyAnimVisualTask(taskId);
        }
        break;
    }
    }
}

void AnimTask_SnatchOpposingCritterMove(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (!HasPicture(spriteId))
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = 0;
    task->data[2] = spriteId;
    task->data[14] = 0;
    // The slot starts as an invalid sprite number, so it means no copy until state 1 fills it.
    task->data[15] = MAX_SPRITES;
    task->func = SnatchStep;
}

// --- The item bag waiting for the theft ---

void AnimUnusedItemBagSteal(Sprite *sprite)
{
    bool opponent = GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER;
    if (sprite->data[7] == 0)
    {
        sprite->invisible = TRUE;
        // The bag stays hidden until SnatchSignal writes -1 to this argument. Slot 7 then marks
        // the bag as started, so later changes to the argument no longer matter.
        if (gBattleAnimArgs[7] != -1)
            return;
        PlaySE12WithPanning(ITEM_BAG_SONG, BattleAnimAdjustPanning(63));
        sprite->invisible = FALSE;
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 16);
        // This is the height of the hop; negative because y grows downwards.
        sprite->data[0] = -32;
        sprite->data[7] = 1;
        u8 targetPicture = gBattlerSpriteIds[gBattleAnimTarget];
        // An opponent's copy runs in front of the target, and the bag is given the same
        // subpriority as that copy.
        if (opponent && HasPicture(targetPicture))
            sprite->subpriority = (u8)(gSprites[targetPicture].subpriority - 1);
        return;
    }
    sprite->y2 = Sin(sprite->data[1], sprite->data[0]);
    sprite->data[1] = (s16)(sprite->data[1] + 5);
    // Half a sine wave is one hop, up and down. Passing 127 starts the next at half the height, so
    // the bag bounces 32 pixels, then 16, and is destroyed after the second hop, 51 frames in all.
    if (sprite->data[1] > 127)
    {
        sprite->data[1] = (s16)(sprite->data[1] - 127);
        sprite->data[0] = (s16)(sprite->data[0] / 2);
        sprite->data[3]++;
    }
    sprite->data[2] = (s16)(sprite->data[2] + 256);
    s16 step = (s16)(sprite->data[2] >> 8);
    // The 256 added each frame is one whole pixel, and the bag drifts the same way as the thief's
    // copy: right for an opponent, left for the player's side.
    sprite->x2 = (s16)(opponent ? sprite->x2 + step : sprite->x2 - step);
    sprite->data[2] &= 0xFF;
    if (sprite->data[3] >= 2)
        DestroyAnimSprite(sprite);
}

// --- Templates and the scripts' names ---

const SpriteTemplate sUnusedItemBagStealSpriteTemplate = {
    ITEM_BAG_TAG, ITEM_BAG_TAG, &gOamData_AffineOff_ObjNormal_32x32, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, AnimUnusedItemBagSteal};

PC_GAME_RECORD(sUnusedItemBagStealSpriteTemplate);

PC_GAME_FUNC(AnimTask_SlideCritterForFocusBand);
PC_GAME_FUNC(AnimTask_HelpingHandAttackerMovement);
PC_GAME_FUNC(AnimTask_TeeterDanceMovement);
PC_GAME_FUNC(AnimTask_SnatchPartnerMove);
PC_GAME_FUNC(AnimTask_SnatchOpposingCritterMove);
PC_GAME_FUNC(AnimUnusedItemBagSteal);
