// Slashes, hits and target markers: whips and sliding hits, the flickering
// punch, cutting and swiping slices, the horn hit, the super fang, the
// endure energy, the sharpen sphere, the constrict binding and the lock-on
// crosshair with its corners.
#include "battle_anim/battle_anim_slashes.h"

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

BATTLE_ANIM_SLASHES_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_SLASHES_AFFINES(EFFECT_AFFINE_TABLE)

#define LOCK_ON_TAG 10014
#define LOCK_ON_HOP_SONG 203
#define LOCK_ON_FLASH_SONG 185
#define SHARPEN_BLINK_SONG 187

PC_ASSET_DATA(InclineOffset, sInclineCritterCoordTable, 4);

// The slam and the vine whip share one callback and one set of animations and differ only in their
// tag, so a change to AnimWhipHit moves both.
EFFECT_TEMPLATE(gSlamHitSpriteTemplate, 10056, gOamData_AffineOff_ObjNormal_32x32, sAnims_Whip.seqs,
                gDummySpriteAffineAnimTable, AnimWhipHit);
EFFECT_TEMPLATE(gVineWhipSpriteTemplate, 10287, gOamData_AffineOff_ObjNormal_32x32, sAnims_Whip.seqs,
                gDummySpriteAffineAnimTable, AnimWhipHit);
EFFECT_TEMPLATE(sSlidingHit1SpriteTemplate, 10021, gOamData_AffineOff_ObjNormal_32x32, sAnims_SlidingHit.seqs,
                gDummySpriteAffineAnimTable, AnimSlidingHit);
EFFECT_TEMPLATE(sSlidingHit2SpriteTemplate, 10022, gOamData_AffineOff_ObjNormal_32x32, sAnims_SlidingHit.seqs,
                gDummySpriteAffineAnimTable, AnimSlidingHit);
// The affine OAM shape goes with the callback, which starts an affine animation chosen by the
// script and ends by freeing the matrix as well as the sprite.
EFFECT_TEMPLATE(sFlickeringPunchSpriteTemplate, 10143, gOamData_AffineNormal_ObjNormal_32x32, gDummySpriteAnimTable,
                sAffineAnims_FlickeringPunch.seqs, AnimFlickeringPunch);
EFFECT_TEMPLATE(gCuttingSliceSpriteTemplate, 10138, gOamData_AffineOff_ObjBlend_32x32, sCuttingSliceAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimCuttingSlice);
// It has the same tag, blending shape and animations as the cutting slice. Only the callback
// differs, because the air cutter can also aim at the target's partner or between the two.
EFFECT_TEMPLATE(gAirCutterSliceSpriteTemplate, 10138, gOamData_AffineOff_ObjBlend_32x32, sCuttingSliceAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimAirCutterSlice);
EFFECT_TEMPLATE(gSlashSliceSpriteTemplate, 10183, gOamData_AffineOff_ObjNormal_32x32, sSlashSliceAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimSlashSlice);
EFFECT_TEMPLATE(gFalseSwipeSliceSpriteTemplate, 10286, gOamData_AffineOff_ObjNormal_32x32, sSlashSliceAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimFalseSwipeSlice);
EFFECT_TEMPLATE(gFalseSwipePositionedSliceSpriteTemplate, 10286, gOamData_AffineOff_ObjNormal_32x32,
                sSlashSliceAnimTable.seqs, gDummySpriteAffineAnimTable, AnimFalseSwipePositionedSlice);
EFFECT_TEMPLATE(gHornHitSpriteTemplate, 10020, gOamData_AffineOff_ObjNormal_32x32, gDummySpriteAnimTable,
                gDummySpriteAffineAnimTable, AnimHornHit);
EFFECT_TEMPLATE(gSuperFangSpriteTemplate, 10192, gOamData_AffineOff_ObjNormal_32x32, sSuperFangAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimSuperFang);
EFFECT_TEMPLATE(gEndureEnergySpriteTemplate, 10184, gOamData_AffineOff_ObjNormal_16x32, sEndureEnergyAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimEndureEnergy);
EFFECT_TEMPLATE(gSharpenSphereSpriteTemplate, 10185, gOamData_AffineOff_ObjNormal_32x32, sSharpenSphereAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimSharpenSphere);
EFFECT_TEMPLATE(gConstrictBindingSpriteTemplate, 10186, gOamData_AffineNormal_ObjNormal_64x32,
                sAnims_ConstrictBinding.seqs, sAffineAnims_ConstrictBinding.seqs, AnimConstrictBinding);
EFFECT_TEMPLATE(gLockOnTargetSpriteTemplate, LOCK_ON_TAG, gOamData_AffineOff_ObjNormal_32x32, gDummySpriteAnimTable,
                gDummySpriteAffineAnimTable, AnimLockOnTarget);
// The corners use the crosshair's tag but a 16x16 shape, so the callback has to shift the tile
// start past the crosshair's picture.
EFFECT_TEMPLATE(gLockOnMoveTargetSpriteTemplate, LOCK_ON_TAG, gOamData_AffineOff_ObjNormal_16x16,
                gDummySpriteAnimTable, gDummySpriteAffineAnimTable, AnimLockOnMoveTarget);
EFFECT_TEMPLATE(gOctazookaBallSpriteTemplate, 10017, gOamData_AffineOff_ObjNormal_8x8, gDummySpriteAnimTable,
                gDummySpriteAffineAnimTable, TranslateAnimSpriteToTargetCritterLocation);
EFFECT_TEMPLATE(gOctazookaSmokeSpriteTemplate, 10030, gOamData_AffineOff_ObjNormal_32x32, sOctazookaAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimSpriteOnCritterPos);
EFFECT_TEMPLATE(gHealingBlueStarSpriteTemplate, 10031, gOamData_AffineOff_ObjNormal_32x32,
                sHealingBlueStarAnimTable.seqs, gDummySpriteAffineAnimTable, AnimSpriteOnCritterPos);

static void SetHorizontalFlip(Sprite *sprite)
{
    // A sprite without an affine matrix carries its flip bits in the OAM matrix number field, so
    // this bit turns the picture. The sprite's own flag is set along with it to keep the two in
    // agreement.
    sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
    sprite->hFlip = TRUE;
}

static void SetVerticalFlip(Sprite *sprite)
{
    // The bit is or-ed in, so a horizontal flip set earlier survives and the two calls together
    // turn the picture both ways.
    sprite->oam.matrixNum |= OAM_MATRIX_VFLIP;
    sprite->vFlip = TRUE;
}

static void FoldOffsets(Sprite *sprite)
{
    // The picture is drawn at x + x2, so moving the offset into the base leaves it in place: 100
    // with an offset of -5 becomes 95 with 0. The lock-on steps do this before computing a new
    // goal, since the goal is built from x and y alone.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 0;
    sprite->y2 = 0;
}

void AnimWhipHit(Sprite *sprite)
{
    // Animation 1 is the variant for an attacker on the player's side; an opponent keeps the one
    // the sprite was created with.
    if (!BattlerOnOpponentSide(gBattleAnimAttacker))
        StartSpriteAnim(sprite, 1);
    sprite->callback = AnimWhipHit_WaitEnd;
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
}

void AnimWhipHit_WaitEnd(Sprite *sprite)
{
    // No timer is kept: the sprite lives as long as its frame animation, so a looping animation
    // here would never end it.
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSlidingHit(Sprite *sprite)
{
    // Argument 0 is a distance measured from the attacker's point of view. With 10 the hit lands
    // 10 pixels further right for the player's side and 10 further left for the opponent's.
    // Argument 1 is not mirrored.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
    else
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void AnimFlickeringPunch(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    // The script's arguments go into the data slots the flickering translation reads. They are
    // copied here because the argument array is shared and may be refilled while the punch is
    // still moving.
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[3] = gBattleAnimArgs[4];
    sprite->data[5] = gBattleAnimArgs[5];
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[6]);
    // The template uses an affine shape, so the ending has to release the matrix too; the plain
    // DestroyAnimSprite used by the other hits is not enough.
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = TranslateSpriteLinearAndFlicker;
}

// The slices' shared set-up from a battler's base position.
static void StartSlice(Sprite *sprite, s16 x, s16 y, u8 sideBattler)
{
    sprite->x = x;
    sprite->y = y;
    // A battler on the player's side gets its slice 8 pixels lower, before the script's own y
    // offset is added.
    if (!BattlerOnOpponentSide(sideBattler))
        sprite->y = (s16)(sprite->y + 8);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[1] = -1024;
    sprite->data[2] = 1024;
    if (gBattleAnimArgs[2] == 0)
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->data[5] = 0;
    }
    else
    {
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        SetHorizontalFlip(sprite);
        // Argument 2 picks the path. 0 moves left and slows down, 1 is the mirrored slice moving
        // right and slowing down, and another value flips the picture but keeps the leftward
        // speed, which the step function then increases.
        sprite->data[5] = gBattleAnimArgs[2];
        if (gBattleAnimArgs[2] == 1)
            sprite->data[1] = 1024;
    }
    sprite->callback = AnimSlice_Step;
}

void AnimCuttingSlice(Sprite *sprite)
{
    StartSlice(sprite, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X),
               GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y), gBattleAnimTarget);
}

void AnimAirCutterSlice(Sprite *sprite)
{
    u8 target = gBattleAnimTarget;
    // Toggling the flank bit gives the other battler on the same side, so StartSlice can still be
    // given the target for its side test even when the position is the partner's.
    u8 partner = (u8)(target ^ BIT_FLANK);
    s16 x = GetBattlerSpriteCoord(target, BATTLER_COORD_X);
    s16 y = GetBattlerSpriteCoord(target, BATTLER_COORD_Y);
    if (gBattleAnimArgs[3] == 1)
    {
        x = GetBattlerSpriteCoord(partner, BATTLER_COORD_X);
        y = GetBattlerSpriteCoord(partner, BATTLER_COORD_Y);
    }
    else if (gBattleAnimArgs[3] == 2 && IsBattlerSpriteVisible(partner))
    {
        // The midpoint, from the coordinates' 8-bit halves.
        x = (s16)(((u8)x + (u8)GetBattlerSpriteCoord(partner, BATTLER_COORD_X)) / 2);
        // The sum is made in int and does not wrap at 256: 200 and 152 give 352, then 176. If the
        // partner is not visible this branch is skipped and the slice stays on the target itself.
        y = (s16)(((u8)y + (u8)GetBattlerSpriteCoord(partner, BATTLER_COORD_Y)) / 2);
    }
    StartSlice(sprite, x, y, target);
}

void AnimSlice_Step(Sprite *sprite)
{
    // Slots 3 and 4 gather the distance travelled in 1/256 pixel and only their whole part reaches
    // the offsets, so slow speeds are not lost to rounding. The position is advanced before the
    // speed changes, so the first frame moves the full 4 pixels.
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
    sprite->x2 = (s16)(sprite->data[3] >> 8);
    sprite->y2 = (s16)(sprite->data[4] >> 8);
    // Slot 5 tells which way the horizontal pull acts. For argument 0 the speed goes from -1024
    // towards zero by 24 a frame, which over 20 frames adds up to -15920, about 62 pixels left.
    // The vertical speed falls the same way and gives 62 pixels down.
    if (sprite->data[5] == 0)
        sprite->data[1] = (s16)(sprite->data[1] + 24);
    else
        sprite->data[1] = (s16)(sprite->data[1] - 24);
    sprite->data[2] = (s16)(sprite->data[2] - 24);
    // After 20 moves the slice stops and slot 0 changes meaning, from frame counter to the length
    // of the final hold. The test is for equality, so the counter must start below 20.
    if (++sprite->data[0] == 20)
    {
        StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
        sprite->data[0] = 3;
        sprite->callback = WaitAnimForDuration;
    }
}

void AnimSlashSlice(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2) + gBattleAnimArgs[1]);
    sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[2]);
    // Slots 0 and 1 are the blink timer and blink count of AnimFalseSwipeSlice_Step3, which takes
    // over once the slice's animation has played.
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    StoreSpriteCallbackInData6(sprite, AnimFalseSwipeSlice_Step3);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimFalseSwipeSlice(Sprite *sprite)
{
    // The slice starts 48 pixels left of the target's centre. The later move of 12 steps of 8
    // pixels covers 96, so it finishes 48 pixels to the right.
    sprite->x = (s16)(CentreX(gBattleAnimTarget) - 48);
    sprite->y = CentreY(gBattleAnimTarget);
    StoreSpriteCallbackInData6(sprite, AnimFalseSwipeSlice_Step1);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimFalseSwipePositionedSlice(Sprite *sprite)
{
    sprite->x = (s16)(CentreX(gBattleAnimTarget) - 48 + gBattleAnimArgs[0]);
    sprite->y = CentreY(gBattleAnimTarget);
    // This variant skips the wait and the sideways move: it shows animation 1 where it stands and
    // starts blinking at once, so the blink counters have to be cleared here.
    StartSpriteAnim(sprite, 1);
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->callback = AnimFalseSwipeSlice_Step3;
}

void AnimFalseSwipeSlice_Step1(Sprite *sprite)
{
    // The slice rests until the count passes 8, nine calls from zero. Slot 0 is then reused as the
    // number of steps for the linear move, with 8 across and 0 down for each step.
    if (++sprite->data[0] > 8)
    {
        sprite->data[0] = 12;
        sprite->data[1] = 8;
        sprite->data[2] = 0;
        StoreSpriteCallbackInData6(sprite, AnimFalseSwipeSlice_Step2);
        sprite->callback = TranslateSpriteLinear;
    }
}

void AnimFalseSwipeSlice_Step2(Sprite *sprite)
{
    // The linear move has used slots 0 and 1 for its own values, so both are cleared before the
    // blink reads them as counters.
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->callback = AnimFalseSwipeSlice_Step3;
}

void AnimFalseSwipeSlice_Step3(Sprite *sprite)
{
    // Visibility flips on every second call and the ninth flip ends the sprite, 18 calls in all.
    // An odd number of flips means a slice that began visible is hidden when it is destroyed.
    if (++sprite->data[0] > 1)
    {
        sprite->data[0] = 0;
        sprite->invisible ^= 1;
        if (++sprite->data[1] > 8)
            DestroyAnimSprite(sprite);
    }
}

void AnimHornHit(Sprite *sprite)
{
    // The duration is kept between 2 and 127. It is a divisor below, so zero must not get through,
    // and a duration of 1 would end the sprite on its first step before it moved. The limited
    // value is written back into the shared argument.
    if (gBattleAnimArgs[2] < 2)
        gBattleAnimArgs[2] = 2;
    if (gBattleAnimArgs[2] > 127)
        gBattleAnimArgs[2] = 127;
    s16 n = gBattleAnimArgs[2];
    s16 fx = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[0]);
    s16 fy = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[1]);
    // The exact goal is kept aside because the divided speeds lose their remainder. Slots 6 and 7
    // are free for this since the horn stores no callback in them.
    sprite->data[6] = fx;
    sprite->data[7] = fy;
    // The horn starts 40 pixels to the side and 20 above or below the goal, and the flips make it
    // point inwards: from the lower right in a contest, the lower left for the player's side and
    // the upper right for an opponent.
    if (IsContest())
    {
        sprite->x = (s16)(fx + 40);
        sprite->y = (s16)(fy + 20);
        SetHorizontalFlip(sprite);
    }
    else if (!BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x = (s16)(fx - 40);
        sprite->y = (s16)(fy + 20);
    }
    else
    {
        sprite->x = (s16)(fx + 40);
        sprite->y = (s16)(fy - 20);
        SetHorizontalFlip(sprite);
        SetVerticalFlip(sprite);
    }
    // Positions carry 7 fraction bits, so a signed 16-bit slot holds -256 to 255 pixels. The start
    // must be set first, as the speeds come from the distance left: 40 pixels over 10 frames is
    // 5120 / 10 = 512, or 4 pixels a frame.
    sprite->data[2] = (s16)(sprite->x * 128);
    sprite->data[4] = (s16)(sprite->y * 128);
    sprite->data[3] = (s16)((fx - sprite->x) * 128 / n);
    sprite->data[5] = (s16)((fy - sprite->y) * 128 / n);
    sprite->data[1] = n;
    sprite->callback = AnimHornHit_Step;
}

void AnimHornHit_Step(Sprite *sprite)
{
    // The countdown comes first, so a duration of n gives n - 1 moves and the nth call destroys
    // the sprite.
    sprite->data[1]--;
    if (sprite->data[1] <= 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[3]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[5]);
    sprite->x = (s16)(sprite->data[2] >> 7);
    sprite->y = (s16)(sprite->data[4] >> 7);
    // The last visible frame jumps to the saved goal. In the 10-frame example nine moves cover
    // only 36 of the 40 pixels, and this closes the gap along with any division remainder.
    if (sprite->data[1] == 1)
    {
        sprite->x = sprite->data[6];
        sprite->y = sprite->data[7];
    }
}

void AnimSuperFang(Sprite *sprite)
{
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimEndureEnergy(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X) + gBattleAnimArgs[1]);
    sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + gBattleAnimArgs[2]);
    sprite->data[0] = 0;
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->callback = AnimEndureEnergy_Step;
}

void AnimEndureEnergy_Step(Sprite *sprite)
{
    // The rise comes in waves. With a limit of 3 the sprite climbs 1, 2, then 3 pixels, and the
    // fourth call resets the count and climbs 1, so 7 pixels every four frames until the animation
    // ends.
    if (++sprite->data[0] > sprite->data[1])
    {
        sprite->data[0] = 0;
        sprite->y--;
    }
    else
    {
        sprite->y = (s16)(sprite->y - sprite->data[0]);
    }
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSharpenSphere(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = (s16)(CentreY(gBattleAnimAttacker) - 12);
    sprite->data[0] = 0;
    // Slot 1 is the number of frames between visibility changes. It starts at 2 and grows in the
    // step function, where it also decides when the effect may end.
    sprite->data[1] = 2;
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    // The sound position is worked out once and kept, so every blink of the sphere sounds from the
    // same side.
    sprite->data[5] = BattleAnimAdjustPanning(SOUND_PAN_ATTACKER);
    sprite->callback = AnimSharpenSphere_Step;
}

void AnimSharpenSphere_Step(Sprite *sprite)
{
    if (++sprite->data[0] >= sprite->data[1])
    {
        sprite->invisible ^= 1;
        if (!sprite->invisible)
        {
            // Slot 4 counts reappearances and is tested before it is raised, so the first one is
            // silent, the second sounds, and so on alternately.
            if (sprite->data[4] & 1)
                PlaySE12WithPanning(SHARPEN_BLINK_SONG, (s8)sprite->data[5]);
            sprite->data[4]++;
        }
        sprite->data[0] = 0;
        // The blinking slows down: one frame longer every second blink.
        if (++sprite->data[2] > 1)
        {
            sprite->data[2] = 0;
            sprite->data[1]++;
        }
    }
    // All three conditions are needed: the animation has finished, the interval has passed 16 and
    // the sphere is hidden, so it never vanishes from a visible state. Starting visible, the
    // interval reaches 17 after 30 changes, or 270 frames, and the next change hides it at frame
    // 287.
    if (SpriteAnimDone(sprite) && sprite->data[1] > 16 && sprite->invisible)
        DestroyAnimSprite(sprite);
}

void AnimConstrictBinding(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, FALSE);
    // The squeeze is chosen now but held on pause, so the binding shows still until the script
    // gives the signal that AnimConstrictBinding_Step1 waits for.
    sprite->affineAnimPaused = TRUE;
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[2]);
    // The animation number and the repeat count are needed long after this call, when the shared
    // arguments may hold something else, so the sprite keeps its own copies.
    sprite->data[6] = gBattleAnimArgs[2];
    sprite->data[7] = gBattleAnimArgs[3];
    sprite->callback = AnimConstrictBinding_Step1;
}

void AnimConstrictBinding_Step1(Sprite *sprite)
{
    // Argument 7 is the channel between the script and running effects: -1 tells the waiting
    // sprite to go on.
    if (gBattleAnimArgs[7] == -1)
    {
        sprite->affineAnimPaused = FALSE;
        sprite->callback = AnimConstrictBinding_Step2;
    }
}

void AnimConstrictBinding_Step2(Sprite *sprite)
{
    if (!SpriteAffineAnimDone(sprite))
        return;
    // A count of 0 or less ends with the first squeeze rather than
    // running on for tens of thousands.
    if (--sprite->data[7] <= 0)
        DestroyAnimSprite(sprite);
    else
        StartSpriteAffineAnim(sprite, (u8)sprite->data[6]);
}

void AnimLockOnTarget(Sprite *sprite)
{
    // The crosshair starts up and to the left of its creation point and rests for 20 frames before
    // its first hop. AnimLockOnMoveTarget applies the same shift and wait, so the corners travel
    // in step with it.
    sprite->x = (s16)(sprite->x - 32);
    sprite->y = (s16)(sprite->y - 32);
    sprite->data[0] = 20;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step1);
}

void AnimLockOnMoveTarget(Sprite *sprite)
{
    // The corner number rides in the hardware word this sprite leaves unused.
    sprite->oam.affineParam = (u16)gBattleAnimArgs[0];
    // Corner 1 is upper left, 2 lower left, 3 upper right and the rest lower right, each 24 pixels
    // out and flipped to match. AnimLockOnTarget_Step3 reads the number again and treats 0 as the
    // crosshair, so a corner needs a nonzero number.
    switch (gBattleAnimArgs[0])
    {
    case 1:
        sprite->x = (s16)(sprite->x - 24);
        sprite->y = (s16)(sprite->y - 24);
        break;
    case 2:
        sprite->x = (s16)(sprite->x - 24);
        sprite->y = (s16)(sprite->y + 24);
        SetVerticalFlip(sprite);
        break;
    case 3:
        sprite->x = (s16)(sprite->x + 24);
        sprite->y = (s16)(sprite->y - 24);
        SetHorizontalFlip(sprite);
        break;
    default:
        sprite->x = (s16)(sprite->x + 24);
        sprite->y = (s16)(sprite->y + 24);
        SetHorizontalFlip(sprite);
        SetVerticalFlip(sprite);
        break;
    }
    sprite->x = (s16)(sprite->x - 32);
    sprite->y = (s16)(sprite->y - 32);
    // The corner's shape follows the crosshair's in the sheet; the sheet
    // start moves with it so the animation keeps it.
    ShiftSpriteTiles(sprite, 16);
    sprite->data[0] = 20;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step1);
}

void AnimLockOnTarget_Step1(Sprite *sprite)
{
    // Slot 5 holds two things: bit 0 alternates between a short rest and a hop, and the high byte
    // counts hops. From 0 it goes to 1 on the rest, back to 0 on the hop, then to 0x100. It lives
    // in slot 5 because the waits and moves reuse the lower slots.
    bool8 hop = (sprite->data[5] & 1) != 0;
    sprite->data[5] ^= 1;
    if (!hop)
    {
        sprite->data[0] = 1;
        sprite->callback = WaitAnimForDuration;
        StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step1);
        return;
    }
    // The hop number picks the table row, and the remainder keeps the index inside the table
    // whatever its length.
    u8 h = (u8)((u16)sprite->data[5] >> 8);
    const InclineOffset &offset = sInclineCritterCoordTable[h % ARRAY_COUNT(sInclineCritterCoordTable)];
    FoldOffsets(sprite);
    sprite->data[0] = 8;
    // Slots 2 and 4 take the absolute goal of the move and slot 0 its length. The goal is relative
    // to the folded position, so each hop starts where the last one ended.
    sprite->data[2] = (s16)(sprite->x + offset.dx);
    sprite->data[4] = (s16)(sprite->y + offset.dy);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step2);
    sprite->data[5] = (s16)(sprite->data[5] + 0x100);
    PlaySE12WithPanning(LOCK_ON_HOP_SONG, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
}

void AnimLockOnTarget_Step2(Sprite *sprite)
{
    // After four hops the high byte reaches 4 and the sprite pauses before closing in; until then
    // control returns to AnimLockOnTarget_Step1 for the next rest and hop.
    if (((u16)sprite->data[5] >> 8) >= 4)
    {
        sprite->data[0] = 10;
        sprite->callback = WaitAnimForDuration;
        StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step3);
    }
    else
    {
        sprite->callback = AnimLockOnTarget_Step1;
    }
}

void AnimLockOnTarget_Step3(Sprite *sprite)
{
    s16 corner = (s16)sprite->oam.affineParam;
    // Here the paths part. The crosshair goes on to flash the screen, while the corners draw in to
    // 8 pixels either side of the target's centre and then wait for the signal.
    if (corner == 0)
    {
        sprite->data[0] = 3;
        sprite->data[1] = 0;
        sprite->data[2] = 0;
        sprite->callback = WaitAnimForDuration;
        StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step4);
        return;
    }
    s16 dx, dy;
    switch (corner)
    {
    case 1: dx = -8, dy = -8; break;
    case 2: dx = -8, dy = 8; break;
    case 3: dx = 8, dy = -8; break;
    default: dx = 8, dy = 8; break;
    }
    FoldOffsets(sprite);
    sprite->data[0] = 6;
    sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + dx);
    sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + dy);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, AnimLockOnTarget_Step5);
}

void AnimLockOnTarget_Step4(Sprite *sprite)
{
    if (sprite->data[2] == 0)
    {
        // The white blend climbs by 3 and is held at 16: 3, 6, 9, 12, 15, 16. It then falls 13,
        // 10, 7, 4, 1, 0, so the flash takes 12 calls. Both limits matter, because the tests below
        // look for exactly 16 and exactly 0.
        sprite->data[1] = (s16)(sprite->data[1] + 3);
        if (sprite->data[1] > 16)
            sprite->data[1] = 16;
    }
    else
    {
        sprite->data[1] = (s16)(sprite->data[1] - 3);
        if (sprite->data[1] < 0)
            sprite->data[1] = 0;
    }
    BlendPalettes(GetBattlePalettesMask(1, 1, 1, 1, 1, 0, 0), (u8)sprite->data[1], RGB_WHITE);
    if (sprite->data[1] == 16)
    {
        sprite->data[2]++;
        // Object palettes begin at 0x100, 16 colours each, so palette 3 starts at 0x130. Colours
        // from entry 8 on are copied over those from entry 1 on while the blend is at its peak,
        // and the crosshair comes out of the flash in its new colours.
        u16 palette = (u16)(0x100 + sprite->oam.paletteNum * 16);
        LoadPalette(&gPlttBufferUnfaded[palette + 8], (u16)(palette + 1), 4);
        PlaySE12WithPanning(LOCK_ON_FLASH_SONG, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
    }
    else if (sprite->data[1] == 0 && sprite->data[2] != 0)
    {
        sprite->callback = AnimLockOnTarget_Step5;
    }
}

void AnimLockOnTarget_Step5(Sprite *sprite)
{
    // Crosshair and corners both end up here and wait for the same -1, so they begin their final
    // blink together.
    if (gBattleAnimArgs[7] == -1)
    {
        sprite->data[0] = 0;
        sprite->data[1] = 0;
        sprite->callback = AnimLockOnTarget_Step6;
    }
}

void AnimLockOnTarget_Step6(Sprite *sprite)
{
    // Visibility flips on the first call and on every third one after it. The eighth flip, on call
    // 22, ends the sprite.
    if (sprite->data[0] % 3 == 0)
    {
        sprite->data[1]++;
        sprite->invisible ^= 1;
    }
    sprite->data[0]++;
    if (sprite->data[1] == 8)
        DestroyAnimSprite(sprite);
}

void UnusedFlickerAnim(Sprite *sprite)
{
    if (++sprite->data[2] < 3)
        return;
    sprite->data[2] = 0;
    sprite->data[3]++;
    bool8 hidden = (sprite->data[3] & 1) != 0;
    Sprite *others[2] = {nullptr, nullptr};
    // Slots 0 and 1 name two companion sprites. The unsigned comparison turns a negative number
    // into a large one, so it is refused like one past the table, and the sprite's own number is
    // skipped so that it is not destroyed twice.
    for (u8 i = 0; i < 2; i++)
        if ((u16)sprite->data[i] < MAX_SPRITES && (u16)sprite->data[i] != (u16)(sprite - gSprites))
            others[i] = &gSprites[sprite->data[i]];
    // All three sprites are given the same state from the counter's parity instead of being
    // toggled one by one, so they blink together even if they began out of step.
    sprite->invisible = hidden;
    for (Sprite *other : others)
        if (other != nullptr)
            other->invisible = hidden;
    if (sprite->data[3] >= 10)
    {
        // The tenth change, after 30 calls, ends the effect. The in-use test passes over a
        // companion already gone, which also covers both slots naming the same sprite, and the
        // sprite itself goes last.
        for (Sprite *other : others)
            if (other != nullptr && other->inUse)
                DestroySprite(other);
        DestroyAnimSprite(sprite);
    }
}
