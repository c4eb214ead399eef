// Item bags: the present that falls and heals, the stolen and knocked-off
// item, and the trick's bags that circle the battlers, along packed linear
// paths with bounces.
#include "battle_anim/battle_anim_item_bags.h"

#include "battle/battle.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/healthbox.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_ITEM_BAGS_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_ITEM_BAGS_AFFINES(EFFECT_AFFINE_TABLE)

#define ITEM_BAG_TAG 10224
#define BAG_LANDING_SONG 118
#define TRICK_LAST_ENTRY 127

PC_ASSET_DATA(TrickBagStep, gTrickBagCoordinates, 12);

// Each template's callback runs once as setup, then hands the sprite to step callbacks that share
// its data slots. Slots 5 to 7 hold a packed path, 3 and 4 set the bounce rate, and 0 and 1 hold
// the bounce's phase and landings. The trick bag and the heal particle give the low slots other
// meanings, so a step callback only works after its own setup.
EFFECT_TEMPLATE(gPresentSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
                sFallingBagAnimTable.seqs, sFallingBagAffineAnimTable.seqs, AnimPresent);
EFFECT_TEMPLATE(gKnockOffItemSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
                sFallingBagAnimTable.seqs, sFallingBagAffineAnimTable.seqs, AnimKnockOffItem);
EFFECT_TEMPLATE(gItemStealSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
                sFallingBagAnimTable.seqs, sFallingBagAffineAnimTable.seqs, AnimItemSteal);
EFFECT_TEMPLATE(gTrickBagSpriteTemplate, ITEM_BAG_TAG, gOamData_AffineNormal_ObjNormal_32x32,
                sFallingBagAnimTable.seqs, sTrickBagAffineAnimTable.seqs, AnimTrickBag);
EFFECT_TEMPLATE(gPresentHealParticleSpriteTemplate, 10195, gOamData_AffineOff_ObjNormal_16x16,
                sPresentHealParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimPresentHealParticle);

// The end x byte 0 and 255 stand for points beyond the screen's edges.
static s16 PathEndX(u8 packed)
{
    if (packed == 0)
        return -32;
    if (packed == 255)
        return 272;
    return packed;
}

// Start and end pack x in the high byte and y in the low one; data[7] holds the step count above
// the current step. Only the end x gets the off-screen substitution. The last position set is one
// step short of the end: with 60 steps, the 60th call places the sprite at 59/60 of the way and
// returns TRUE.
bool8 MoveAlongLinearPath(Sprite *sprite)
{
    u16 start = (u16)sprite->data[5], end = (u16)sprite->data[6], progress = (u16)sprite->data[7];
    s16 sx = (u8)(start >> 8), sy = (u8)start;
    s16 ex = PathEndX((u8)(end >> 8)), ey = (u8)end;
    // The count is read as signed, so 128 or more turns negative and ends the path at once.
    s16 n = (s8)(progress >> 8);
    s16 k = (u8)progress;
    // A path of no steps is finished before it starts.
    if (n <= 0)
        return TRUE;
    sprite->x = (s16)(sx + (ex - sx) * k / n);
    sprite->y = (s16)(sy + (ey - sy) * k / n);
    if (k + 1 >= n)
        return TRUE;
    sprite->data[7] = (s16)((progress & 0xFF00) | (u8)(k + 1));
    return FALSE;
}

// The start is the sprite's current position, so place the sprite first. Coordinates keep only
// their low byte.
static void PackItemBagPath(Sprite *sprite, s16 endX, s16 endY, s16 steps)
{
    sprite->data[5] = (s16)(((sprite->x & 0xFF) << 8) | (sprite->y & 0xFF));
    sprite->data[6] = (s16)(((endX & 0xFF) << 8) | (endY & 0xFF));
    sprite->data[7] = (s16)((steps & 0xFF) << 8);
}

// Takes the end point from data[6] and data[7], which the packing then overwrites.
void InitItemBagData(Sprite *sprite, s16 duration)
{
    PackItemBagPath(sprite, sprite->data[6], sprite->data[7], duration);
}

// One frame of the bounce: the upper half of a sine wave per bounce, each
// 8 pixels lower than the one before; then a step along the path.
static bool8 ItemBagBounce(Sprite *sprite)
{
    s16 length = sprite->data[4] != 0 ? sprite->data[4] : 1;
    // With 3 bounces over a length of 60 the phase grows by 384 / 60 = 6 a frame, so it passes 128
    // and lands on the 22nd frame. With 1 bounce it grows by 2 and reaches only 120 in 60 frames.
    s16 phase = (s16)(sprite->data[3] * 128 / length + sprite->data[0]);
    s16 index;
    if (phase >= 128)
    {
        sprite->data[1]++;
        sprite->data[0] = 0;
        // Half a turn gives a sine of zero, so y2 is exactly 0 on a landing frame;
        // AnimItemSteal_Step3 listens for that.
        index = 128;
    }
    else
    {
        sprite->data[0] = phase;
        index = (s16)(phase + 128);
    }
    sprite->y2 = Sin(index, (s16)(30 - 8 * sprite->data[1]));
    return MoveAlongLinearPath(sprite);
}

static bool8 AreBattlersPartners(u8 a, u8 b)
{
    // A battler is not its own partner, since flipping the bit always changes the number.
    return (a ^ BIT_FLANK) == b;
}

void AnimPresent(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    PackItemBagPath(sprite, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X),
                    (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 10), 60);
    sprite->data[4] = 60;
    sprite->data[3] = AreBattlersPartners(gBattleAnimAttacker, gBattleAnimTarget) ? 1 : 3;
    sprite->callback = AnimItemSteal_Step1;
}

void AnimItemSteal_Step1(Sprite *sprite)
{
    if (ItemBagBounce(sprite))
    {
        // The path can run out in mid-bounce, so the leftover height is dropped. data[0] changes
        // from bounce phase to the frame counter of the next step.
        sprite->y2 = 0;
        sprite->data[0] = 0;
        sprite->callback = AnimItemSteal_Step2;
    }
}

void AnimItemSteal_Step2(Sprite *sprite)
{
    if (sprite->data[0] == 10)
        StartSpriteAffineAnim(sprite, 1);
    // The bag rests for 51 calls, with its second affine animation starting on the 11th.
    if (++sprite->data[0] > 50)
        DestroyAnimSprite(sprite);
}

void AnimItemSteal(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, FALSE);
    PackItemBagPath(sprite, GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X),
                    (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + 10), 60);
    sprite->data[4] = 60;
    sprite->data[3] = AreBattlersPartners(gBattleAnimAttacker, gBattleAnimTarget) ? 1 : 3;
    sprite->callback = AnimItemSteal_Step3;
}

void AnimItemSteal_Step3(Sprite *sprite)
{
    bool8 finished = ItemBagBounce(sprite);
    // This must come before y2 is cleared below, or the final frame would also count as a landing
    // at the target.
    if (sprite->y2 == 0)
        PlaySE12WithPanning(BAG_LANDING_SONG, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
    if (finished)
    {
        sprite->callback = AnimItemSteal_Step2;
        sprite->data[0] = 0;
        sprite->y2 = 0;
        PlaySE12WithPanning(BAG_LANDING_SONG, BattleAnimAdjustPanning(SOUND_PAN_ATTACKER));
    }
}

void AnimKnockOffItem(Sprite *sprite)
{
    s16 endY = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 10);
    if (BattlerOnOpponentSide(gBattleAnimTarget))
    {
        // Byte 255 sends the bag past the right edge, to x 272; byte 0 sends it past the left, to
        // -32.
        PackItemBagPath(sprite, IsContest() ? 0 : 255, endY, 40);
        sprite->callback = AnimKnockOffOpponentsItem;
    }
    else
    {
        PackItemBagPath(sprite, 0, endY, 40);
        sprite->callback = AnimItemSteal_Step1;
    }
    // The bounce rate follows data[4], not the 40 path steps, so the bag lands once, on frame 22,
    // and leaves during its second bounce.
    sprite->data[3] = 3;
    sprite->data[4] = 60;
}

void AnimKnockOffOpponentsItem(Sprite *sprite)
{
    if (ItemBagBounce(sprite))
    {
        sprite->y2 = 0;
        sprite->data[0] = 0;
        DestroyAnimSprite(sprite);
    }
}

void AnimPresentHealParticle(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        InitSpritePosToAnimTarget(sprite, FALSE);
        // The speed is copied on the first call only, because the argument array is shared and may
        // change later.
        sprite->data[1] = gBattleAnimArgs[2];
    }
    sprite->data[0]++;
    sprite->y2 = (s16)(sprite->data[1] * sprite->data[0]);
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

static void PlaceTrickBag(Sprite *sprite)
{
    sprite->x2 = Cos(sprite->data[1], 60);
    sprite->y2 = Sin(sprite->data[1], 20);
}

void AnimTrickBag(Sprite *sprite)
{
    if (sprite->data[0] != 0)
        return;
    sprite->x = IsContest() ? 70 : 120;
    sprite->y = gBattleAnimArgs[0];
    sprite->data[2] = gBattleAnimArgs[0];
    // A first angle outside a turn reaches the table through Sin's modulo.
    sprite->data[1] = IsContest() ? (s16)((gBattleAnimArgs[1] - 32) % 256) : gBattleAnimArgs[1];
    // Fall speed in tenths of a pixel per frame: 20 moves 2 pixels, and adding 3 each frame first
    // gives 3 pixels at 32.
    sprite->data[4] = 20;
    PlaceTrickBag(sprite);
    sprite->subpriority = (sprite->data[1] >= 1 && sprite->data[1] <= 191) ? 31 : 29;
    sprite->callback = AnimTrickBag_Step1;
}

void AnimTrickBag_Step1(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        // Tested before moving, so the bag can stop a few pixels below 78.
        if (sprite->data[2] > 78)
        {
            sprite->data[3] = 1;
            StartSpriteAffineAnim(sprite, 1);
            return;
        }
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[4] / 10);
        sprite->data[4] = (s16)(sprite->data[4] + 3);
        sprite->y = sprite->data[2];
    }
    else if (SpriteAffineAnimDone(sprite))
    {
        // From here data[0] is the table index and data[2] the frames spent on that entry.
        sprite->data[0] = 0;
        sprite->data[2] = 0;
        sprite->callback = AnimTrickBag_Step2;
    }
}

static void StartTrickBagBlink(Sprite *sprite)
{
    sprite->data[0] = 1;
    sprite->callback = AnimTrickBag_Step3;
}

void AnimTrickBag_Step2(Sprite *sprite)
{
    // Never read past the table, whatever data[0] holds.
    if ((u16)sprite->data[0] >= ARRAY_COUNT(gTrickBagCoordinates))
    {
        StartTrickBagBlink(sprite);
        return;
    }
    const TrickBagStep &entry = gTrickBagCoordinates[sprite->data[0]];
    if (sprite->data[2] < entry.frames)
    {
        sprite->data[2]++;
        // The mask keeps the angle within a turn both ways: 250 + 10 becomes 4, and 4 - 10 becomes
        // 250.
        sprite->data[1] = (s16)((sprite->data[1] + entry.direction * entry.angleStep) & 0xFF);
        if (!IsContest())
            sprite->subpriority = (sprite->data[1] > 0 && sprite->data[1] < 192) ? 31 : 29;
        PlaceTrickBag(sprite);
        return;
    }
    // Changing entries uses a call without movement, so an entry of n frames lasts n + 1 calls.
    sprite->data[2] = 0;
    // A table with no entry marked last ends the circling after its twelfth.
    if (entry.direction == TRICK_LAST_ENTRY || ++sprite->data[0] >= (s16)ARRAY_COUNT(gTrickBagCoordinates))
        StartTrickBagBlink(sprite);
}

void AnimTrickBag_Step3(Sprite *sprite)
{
    // Odd counts hide the bag. Starting from 1, it flickers for 20 calls and is then destroyed.
    sprite->invisible = (sprite->data[0] & 1) != 0;
    if (++sprite->data[0] > 20)
        DestroyAnimSprite(sprite);
}
