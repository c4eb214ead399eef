// The battle animations' sprite motion kernels: straight lines in whole
// pixels, in signed 8.8 and in sign-magnitude fixed point, arcs, circles and
// curves, and the affine and rotation-scale routines.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter_stats.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "party/critter_icons.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/util.h"
#include "system/trig.h"
#include "vnt/affine.h"

#include "battle_anim_critters_internal.h"

// --- Straight lines in whole pixels ---

void TranslateSpriteLinear(Sprite *sprite)
{
    // data[0] counts the moves left, so a count of 3 gives three moves and the fourth call hands
    // over to the stored callback. The steps add to whatever x2 and y2 already hold.
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        sprite->x2 = (s16)(sprite->x2 + sprite->data[1]);
        sprite->y2 = (s16)(sprite->y2 + sprite->data[2]);
    }
    else
    {
        SetCallbackToStoredInData6(sprite);
    }
}

// The count and steps stay on this sprite while the offsets go to the sprite whose id is in
// data[3], so a controller sprite can push another one around.
void TranslateSpriteLinearById(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        Sprite *moved = BoundedSprite((u8)sprite->data[3]);
        moved->x2 = (s16)(moved->x2 + sprite->data[1]);
        moved->y2 = (s16)(moved->y2 + sprite->data[2]);
    }
    else
    {
        SetCallbackToStoredInData6(sprite);
    }
}

void ConvertPosDataToTranslateLinearData(Sprite *sprite)
{
    // On entry data[0] is the speed in pixels a frame, data[1] and data[2] the x start and end,
    // data[3] and data[4] the y start and end. On exit data[0] to data[2] have the layout
    // TranslateSpriteLinear reads.
    s16 speed = sprite->data[0];
    s16 dx = (s16)(sprite->data[2] - sprite->data[1]);
    s16 dy = (s16)(sprite->data[4] - sprite->data[3]);
    s16 xStep = dx < 0 ? (s16)-speed : speed;
    // The x distance alone sets the length. With speed 4, dx -50 and dy 30 the x step is -4, the
    // length 12 frames and the y step 2, so the line covers -48 and 24 and the remainders are
    // dropped. An x distance shorter than one step gives 0 frames, whatever dy is.
    s16 frames = xStep != 0 ? (s16)abs(dx / xStep) : 0;
    sprite->data[1] = xStep;
    sprite->data[2] = frames != 0 ? (s16)(dy / frames) : 0;
    sprite->data[0] = frames;
}

void AnimPosToTranslateLinear(Sprite *sprite)
{
    // The first move is made in this same call, so no frame is spent on the conversion. A line of
    // 0 frames goes straight to the stored callback without moving.
    ConvertPosDataToTranslateLinearData(sprite);
    sprite->callback = TranslateSpriteLinear;
    if (sprite->data[0] <= 0)
        SetCallbackToStoredInData6(sprite);
    else
        TranslateSpriteLinear(sprite);
}

void TranslateSpriteToBattleTargetPos(Sprite *sprite)
{
    // The start is the place where the sprite is shown, x plus x2, because the later steps add to
    // the x2 and y2 already there. data[0] must hold the speed before this runs, and the
    // conversion to steps waits for the next callback.
    sprite->data[1] = (s16)(sprite->x + sprite->x2);
    sprite->data[3] = (s16)(sprite->y + sprite->y2);
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->callback = AnimPosToTranslateLinear;
}

void SetupAndStartSpriteLinearTranslationToAttacker(Sprite *sprite)
{
    // Same contract as TranslateSpriteToBattleTargetPos, with the attacker's position as the end
    // of the line.
    sprite->data[1] = (s16)(sprite->x + sprite->x2);
    sprite->data[3] = (s16)(sprite->y + sprite->y2);
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->callback = AnimPosToTranslateLinear;
}

// --- Straight lines in signed 8.8 ---

// (d << 8) cut to 16 bits over the frames; 0 for no frames.
static s16 FixedPointStep(s32 distance, s16 frames)
{
    // A distance of 20 over 8 frames gives 5120 / 8 = 640, or 2.5 pixels a frame. The cut to 16
    // bits keeps distances from -128 to 127 as they are; 200 would wrap to -56.
    return frames != 0 ? (s16)((s16)(distance << 8) / frames) : 0;
}

void InitSpriteDataForLinearTranslation(Sprite *sprite)
{
    // Both steps are worked out before anything is stored, because data[1] and data[2] hold a
    // start and an end on entry and the steps on exit. data[3] and data[4] turn from y positions
    // into the running sums, which start at 0.
    s16 xStep = FixedPointStep(sprite->data[2] - sprite->data[1], sprite->data[0]);
    s16 yStep = FixedPointStep(sprite->data[4] - sprite->data[3], sprite->data[0]);
    sprite->data[1] = xStep;
    sprite->data[2] = yStep;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
}

static void FixedPointStepOf(Sprite *sprite, Sprite *moved)
{
    sprite->data[0]--;
    // The sums keep the fractions that the whole-pixel offsets lose, so rounding does not build up
    // along the line. The state stays on sprite even when moved is another one.
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
    // The right shift rounds down, so a sum of 128 shows as 0 but -128 shows as -1; leftward and
    // upward motion can therefore lead by a pixel.
    moved->x2 = (s16)(sprite->data[3] >> 8);
    moved->y2 = (s16)(sprite->data[4] >> 8);
}

void TranslateSpriteLinearFixedPoint(Sprite *sprite)
{
    if (sprite->data[0] > 0)
        FixedPointStepOf(sprite, sprite);
    else
        SetCallbackToStoredInData6(sprite);
}

void TranslateSpriteLinearByIdFixedPoint(Sprite *sprite)
{
    // The id of the moved sprite sits in data[5] here, not in data[3] as in
    // TranslateSpriteLinearById, because data[3] and data[4] are taken by the running sums.
    if (sprite->data[0] > 0)
        FixedPointStepOf(sprite, BoundedSprite((u8)sprite->data[5]));
    else
        SetCallbackToStoredInData6(sprite);
}

void TranslateSpriteLinearFixedPointIconFrame(Sprite *sprite)
{
    // The icon frame is updated after the step on each call, including the one that finds no
    // frames left and switches the callback.
    TranslateSpriteLinearFixedPoint(sprite);
    UpdateCritterIconFrame(sprite);
}

void Trade_MoveSelectedCritterToTarget(Sprite *sprite)
{
    // The start comes from the sprite's own x and y, so the caller fills in just data[0], data[2]
    // and data[4] and the stored callback. data[1] and data[3] are overwritten without being read.
    s16 xStep = FixedPointStep(sprite->data[2] - sprite->x, sprite->data[0]);
    s16 yStep = FixedPointStep(sprite->data[4] - sprite->y, sprite->data[0]);
    sprite->data[1] = xStep;
    sprite->data[2] = yStep;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->callback = TranslateSpriteLinearFixedPointIconFrame;
    sprite->callback(sprite);
}

void TranslateSpriteLinearAndFlicker(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        // The layout differs from the other 8.8 movers: data[1] and data[3] are the steps, data[2]
        // and data[4] the sums. The offset is written before the step is added, so the first frame
        // shows the starting sums and the last step is never shown.
        sprite->data[0]--;
        sprite->x2 = (s16)(sprite->data[2] >> 8);
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
        sprite->y2 = (s16)(sprite->data[4] >> 8);
        sprite->data[4] = (s16)(sprite->data[4] + sprite->data[3]);
        // The count has already gone down here: a start of 10 with a period of 4 flips visibility
        // at 8, 4 and 0. An odd number of flips leaves the sprite in the opposite state. A period
        // of 0 means no flicker and must be caught before the remainder is taken.
        if (sprite->data[5] != 0 && sprite->data[0] % sprite->data[5] == 0)
            sprite->invisible ^= 1;
    }
    else
    {
        SetCallbackToStoredInData6(sprite);
    }
}

// --- Straight lines in sign-magnitude fixed point ---

// |d| << shift cut to 16 bits over the frames, bit 0 the sign; 0 for no
// frames.
static s16 SignMagnitudeStep(s32 distance, s16 frames, u8 shift)
{
    if (frames == 0)
        return 0;
    // The magnitude is unsigned, so a shift of 8 holds distances up to 255 pixels and a shift of 4
    // up to 4095.
    u16 magnitude = (u16)(abs(distance) << shift);
    s16 step = (s16)(magnitude / frames);
    // The lowest bit of the step is given up to carry the direction: -20 pixels over 8 frames at
    // shift 8 gives 640, stored as 641. Rounding can leave the line short: 10 pixels over 3 frames
    // gives 853, stored as 852, and three steps reach 2556, shown as 9.
    return distance < 0 ? (s16)(step | 1) : (s16)(step & ~1);
}

static void InitSignMagnitudeTranslation(Sprite *sprite, u8 shift)
{
    // Both steps are taken before the stores below, which overwrite the start and end positions
    // they are computed from.
    s16 xStep = SignMagnitudeStep(sprite->data[2] - sprite->data[1], sprite->data[0], shift);
    s16 yStep = SignMagnitudeStep(sprite->data[4] - sprite->data[3], sprite->data[0], shift);
    sprite->data[1] = xStep;
    sprite->data[2] = yStep;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
}

static bool8 SignMagnitudeTranslate(Sprite *sprite, u8 shift)
{
    // TRUE comes on the call after the last move and leaves x2 and y2 alone, so the sprite stays
    // at the end of its line while the caller reacts.
    if (sprite->data[0] == 0)
        return TRUE;
    u16 xStep = (u16)sprite->data[1], yStep = (u16)sprite->data[2];
    // The sums are handled as unsigned 16-bit values, so a sum above 0x7FFF is still a plain
    // distance. Direction is read from bit 0 of the step, never from the sum.
    u16 x = (u16)((u16)sprite->data[3] + xStep);
    u16 y = (u16)((u16)sprite->data[4] + yStep);
    // The shift comes before the negation, so the rounding is toward zero both ways and left and
    // right lines mirror each other exactly, unlike in FixedPointStepOf.
    sprite->x2 = (s16)((xStep & 1) ? -(x >> shift) : (x >> shift));
    sprite->y2 = (s16)((yStep & 1) ? -(y >> shift) : (y >> shift));
    sprite->data[3] = (s16)x;
    sprite->data[4] = (s16)y;
    sprite->data[0]--;
    return FALSE;
}

void InitAnimLinearTranslation(Sprite *sprite)
{
    // Needs the frame count in data[0], the x start and end in data[1] and data[2] and the y start
    // and end in data[3] and data[4]. The shift must match the one in AnimTranslateLinear, or the
    // distance shown is off by a power of two.
    InitSignMagnitudeTranslation(sprite, 8);
}

bool8 AnimTranslateLinear(Sprite *sprite)
{
    return SignMagnitudeTranslate(sprite, 8);
}

void AnimTranslateLinear_WithFollowup(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
        SetCallbackToStoredInData6(sprite);
}

void StartAnimLinearTranslation(Sprite *sprite)
{
    // The caller sets data[0], data[2] and data[4] and stores the follow-up callback first; the
    // start is the sprite's own position. The first step is taken in this call.
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslation(sprite);
    sprite->callback = AnimTranslateLinear_WithFollowup;
    sprite->callback(sprite);
}

void PlayerThrowBall_AnimTranslateLinear_WithFollowup(Sprite *sprite)
{
    // This update runs before the step on each call, including the last one, where the line is
    // already over and the callback changes.
    UpdatePlayerPosInThrowAnim(sprite);
    if (AnimTranslateLinear(sprite))
        SetCallbackToStoredInData6(sprite);
}

void PlayerThrowBall_StartAnimLinearTranslation(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslation(sprite);
    sprite->callback = PlayerThrowBall_AnimTranslateLinear_WithFollowup;
    sprite->callback(sprite);
}

// The duration from a speed (1/256 or 1/16 pixels a frame) in data[0]; 0
// for speed 0.
static void DurationFromSpeed(Sprite *sprite, s32 scale)
{
    s32 speed = sprite->data[0];
    // The x distance alone decides the duration: 60 pixels at speed 512 and scale 256 take 60 *
    // 256 / 512 = 30 frames. A purely vertical line therefore gets 0 frames and ends on its first
    // step.
    s32 distance = abs(sprite->data[2] - sprite->data[1]);
    sprite->data[0] = speed != 0 ? (s16)(distance * scale / speed) : 0;
}

void InitAnimLinearTranslationWithSpeed(Sprite *sprite)
{
    // The duration has to be found first, since the set-up call replaces the positions in data[1]
    // and data[2] with steps.
    DurationFromSpeed(sprite, 256);
    InitAnimLinearTranslation(sprite);
}

void InitAnimLinearTranslationWithSpeedAndPos(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslationWithSpeed(sprite);
    sprite->callback = AnimTranslateLinear_WithFollowup;
    sprite->callback(sprite);
}

void InitAnimFastLinearTranslation(Sprite *sprite)
{
    // With 4 fraction bits the line can be up to 4095 pixels long, at the price of coarser speeds
    // of 1/16 pixel. It has to be run by AnimFastTranslateLinear, which uses the same shift.
    InitSignMagnitudeTranslation(sprite, 4);
}

bool8 AnimFastTranslateLinear(Sprite *sprite)
{
    return SignMagnitudeTranslate(sprite, 4);
}

void AnimFastTranslateLinearWaitEnd(Sprite *sprite)
{
    if (AnimFastTranslateLinear(sprite))
        SetCallbackToStoredInData6(sprite);
}

void InitAndRunAnimFastLinearTranslation(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimFastLinearTranslation(sprite);
    sprite->callback = AnimFastTranslateLinearWaitEnd;
    sprite->callback(sprite);
}

void InitAnimFastLinearTranslationWithSpeed(Sprite *sprite)
{
    // Speed is in 1/16 pixels here: 40 means 2.5 pixels a frame, so 100 pixels take 1600 / 40 = 40
    // frames.
    DurationFromSpeed(sprite, 16);
    InitAnimFastLinearTranslation(sprite);
}

void InitAnimFastLinearTranslationWithSpeedAndPos(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimFastLinearTranslationWithSpeed(sprite);
    sprite->callback = AnimFastTranslateLinearWaitEnd;
    sprite->callback(sprite);
}

// --- Arcs ---

void InitAnimArcTranslation(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslation(sprite);
    // The phase crosses 0x8000, half a sine turn, over the whole line, so the bow starts and ends
    // at 0. With 16 frames the step is 2048: the sine index moves 8 a frame, peaks at 64 on frame
    // 8 and is back to zero height at 128 on frame 16. data[6] and data[7] are taken by this, so
    // the end is reported by return value.
    sprite->data[6] = sprite->data[0] != 0 ? (s16)(0x8000 / sprite->data[0]) : 0;
    sprite->data[7] = 0;
}

static bool8 TranslateAnimArc(Sprite *sprite, bool vertical)
{
    // The straight step writes x2 and y2 afresh on each frame, so the bow added below applies to
    // that frame alone and does not pile up.
    if (AnimTranslateLinear(sprite))
        return TRUE;
    sprite->data[7] = (s16)(sprite->data[7] + sprite->data[6]);
    // data[5] is the height of the bow and its sign picks the side. The phase is read as unsigned
    // so that 0x8000 becomes index 128 and not -128.
    s16 bow = Sin((s16)((u16)sprite->data[7] >> 8), sprite->data[5]);
    if (vertical)
        sprite->x2 = (s16)(sprite->x2 + bow);
    else
        sprite->y2 = (s16)(sprite->y2 + bow);
    return FALSE;
}

bool8 TranslateAnimHorizontalArc(Sprite *sprite)
{
    return TranslateAnimArc(sprite, false);
}

bool8 TranslateAnimVerticalArc(Sprite *sprite)
{
    return TranslateAnimArc(sprite, true);
}

// --- Circles and curves ---

static s16 WrapAngle(s32 angle)
{
    // A turn has 256 steps, and the mask also brings negative angles back into range: -4 becomes
    // 252.
    return (s16)(angle & 0xFF);
}

void TranslateSpriteInCircle(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    // data[0] is the angle, data[1] the radius, data[2] the turn per frame and data[3] the frames
    // left. At angle 0 the sprite sits a full radius below its base position, because x takes the
    // sine and y the cosine.
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[0], sprite->data[1]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[3]--;
}

void TranslateSpriteInGrowingCircle(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    // data[4] is the growth in 1/256 pixels a frame and data[5] its running sum: with 128 the
    // radius is 16 pixels larger after 32 frames. A negative growth shrinks the circle.
    s16 amplitude = (s16)(sprite->data[1] + (sprite->data[5] >> 8));
    sprite->x2 = Sin(sprite->data[0], amplitude);
    sprite->y2 = Cos(sprite->data[0], amplitude);
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[4]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[3]--;
}

void TranslateSpriteInEllipse(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    // data[1] is the horizontal radius and data[4] the vertical one; both share one angle.
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[0], sprite->data[4]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[3]--;
}

void TranslateSpriteInLissajousCurve(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    // The axes have their own angles, data[0] and data[4], and their own turns, data[2] and
    // data[5]. Equal angles and equal turns give a plain circle.
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[4], sprite->data[1]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[4] = WrapAngle(sprite->data[4] + sprite->data[5]);
    sprite->data[3]--;
}

// --- Affine and rotation-scale routines ---

// The sprite of an id; null for 64 and up.
static Sprite *AffineSprite(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

static void WriteMatrix(Sprite *sprite, s16 xScale, s16 yScale, u16 rotation)
{
    ObjAffineSrcData src = {xScale, yScale, rotation, 0};
    OamMatrix matrix;
    // The spacing of 2 bytes makes the four results land next to each other, as OamMatrix lays
    // them out. The matrix belongs to the number and not to the sprite, so sprites sharing
    // matrixNum change together.
    ObjAffineSet(&src, &matrix, 1, 2);
    gOamMatrices[sprite->oam.matrixNum] = matrix;
}

static void RecalcCenter(Sprite *sprite)
{
    // The vector depends on the affine mode, so callers that change the mode do so before calling
    // this.
    CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, sprite->oam.affineMode);
}

void SetSpriteRotScale(u8 spriteId, s16 xScale, s16 yScale, u16 rotation)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite != nullptr)
        WriteMatrix(sprite, xScale, yScale, rotation);
}

void PrepareBattlerSpriteForRotScale(u8 spriteId, u8 objMode)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite == nullptr)
        return;
    u8 battler = (u8)sprite->data[0];
    if (IsBattlerSpriteVisible(battler))
        sprite->invisible = FALSE;
    sprite->oam.objMode = objMode & 3;
    // The pause keeps the sprite's own affine animation from writing over the matrix that callers
    // set by hand.
    sprite->affineAnimPaused = TRUE;
    // A sprite that was not affine yet takes the matrix number kept for its battler; one that is
    // already affine keeps its own. The test must come before the mode is changed below. The mask
    // keeps the number within the 32 hardware matrices.
    if (sprite->oam.affineMode == OAM_AFFINE_OFF && battler < MAX_BATTLERS_COUNT && gBattleSpritesDataPtr != nullptr)
        sprite->oam.matrixNum = gBattleSpritesDataPtr->healthBoxesData[battler].matrixNum & 0x1F;
    // Double size gives the sprite twice the drawing area in each direction, so an enlarged or
    // turned picture is not cut at its normal edges.
    sprite->oam.affineMode = OAM_AFFINE_DOUBLE;
    RecalcCenter(sprite);
}

void ResetSpriteRotScale(u8 spriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite == nullptr)
        return;
    // The matrix goes back to full size and no rotation before the sprite's own animation resumes.
    // The sprite stays affine, in normal size, and the centre is recalculated last because it
    // depends on that mode.
    WriteMatrix(sprite, 0x100, 0x100, 0);
    sprite->affineAnimPaused = FALSE;
    sprite->oam.affineMode = OAM_AFFINE_NORMAL;
    sprite->oam.objMode = 0;
    RecalcCenter(sprite);
}

void SetBattlerSpriteYOffsetFromRotation(u8 spriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite == nullptr)
        return;
    // c grows with the sine of the rotation, so the sprite is pushed down as it tilts: at full
    // scale a quarter turn gives 256 >> 3 = 32 pixels, and tilting either way gives the same
    // offset. The matrix must be written first.
    s16 c = gOamMatrices[sprite->oam.matrixNum].c;
    sprite->y2 = (s16)(abs(c) >> 3);
}

void TrySetSpriteRotScale(Sprite *sprite, bool8 recalcCenterVector, s16 xScale, s16 yScale, u16 rotation)
{
    // Bit 0 is set in the normal and double affine modes alone. Without it the matrix number bits
    // do not select a matrix for this sprite.
    if (!(sprite->oam.affineMode & 1))
        return;
    sprite->affineAnimPaused = TRUE;
    if (recalcCenterVector)
        RecalcCenter(sprite);
    WriteMatrix(sprite, xScale, yScale, rotation);
}

void TryResetSpriteAffineState(Sprite *sprite)
{
    if (sprite->oam.affineMode & 1)
    {
        sprite->affineAnimPaused = TRUE;
        RecalcCenter(sprite);
        WriteMatrix(sprite, 0x100, 0x100, 0);
    }
    // The pause is lifted and the centre recalculated for non-affine sprites too; the matrix is
    // reset just for affine ones.
    sprite->affineAnimPaused = FALSE;
    RecalcCenter(sprite);
}

bool8 ShouldRotScaleSpeciesBeFlipped(void)
{
    return FALSE;
}

u16 ArcTan2_(s16 x, s16 y)
{
    return ArcTan2(x, y);
}

u16 ArcTan2Neg(s16 a, s16 b)
{
    // The negation in 16 bits is a full turn minus the angle: 0x4000 becomes 0xC000, and 0 stays
    // 0.
    return (u16)-ArcTan2(a, b);
}

static void YOffsetFromYScale(Sprite *sprite, u16 delta, const OamMatrix &matrix)
{
    // v is the height of a 64-pixel picture without delta rows at both top and bottom. matrix.d is
    // the inverse scale, so t is the height after scaling, and half the difference keeps the
    // bottom edge in place: delta 8 with d 512 gives v 48, t 24 and a shift of 12 down.
    s32 v = 64 - 2 * (s32)delta;
    // A zero d would divide by zero; the result used instead is the one for a height t of 0, since
    // 32 - delta is half of v.
    if (matrix.d == 0)
    {
        sprite->y2 = (s16)(32 - delta);
        return;
    }
    s32 t = v * 256 / matrix.d;
    if (t > 128)
        t = 128;
    sprite->y2 = (s16)((v - t) / 2);
}

void SetBattlerSpriteYOffsetFromYScale(u8 spriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    // The y scale is read back from the matrix, so SetSpriteRotScale has to come first in the same
    // frame.
    if (sprite != nullptr)
        YOffsetFromYScale(sprite, GetBattlerYDeltaFromSpriteId(spriteId), gOamMatrices[sprite->oam.matrixNum]);
}

void SetBattlerSpriteYOffsetFromOtherYScale(u8 spriteId, u8 otherSpriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    // The height trim comes from the other sprite while the scale and the offset written belong to
    // the first.
    if (sprite != nullptr)
        YOffsetFromYScale(sprite, GetBattlerYDeltaFromSpriteId(otherSpriteId), gOamMatrices[sprite->oam.matrixNum]);
}

// Names for the task slots used by the affine command runner. The squash helpers further down
// reuse some of these names for other slots, so the two sets must not overlap.
#define tAffineIndex data[7]
#define tAffineFrames data[8]
#define tAffineLoop data[9]
#define tXScale data[10]
#define tYScale data[11]
#define tRotation data[12]
#define tAffineCmdsLo data[13]
#define tAffineCmdsHi data[14]
#define tSpriteId data[15]

// The command being run (for callers that look at it).
static const AffineAnimCmd *sAnimTaskAffineAnim;

void PrepareAffineAnimInTaskData(Task *task, u8 spriteId, const AffineAnimCmd *affineAnimCmds)
{
    task->tSpriteId = spriteId;
    // Task slots are 16 bits wide, so the pointer is split over two of them; TaskAffineCmd puts it
    // together again.
    StorePointerInVars(&task->tAffineCmdsLo, &task->tAffineCmdsHi, affineAnimCmds);
    task->tAffineIndex = 0;
    task->tAffineFrames = 0;
    task->tAffineLoop = 0;
    task->tXScale = 0x100;
    task->tYScale = 0x100;
    task->tRotation = 0;
    PrepareBattlerSpriteForRotScale(spriteId, 0);
}

// Command i of the task's array; the end for one past the array's place.
static const AffineAnimCmd *TaskAffineCmd(Task *task, s32 i)
{
    static const AffineAnimCmd sEnd = {AFFINE_ANIM_CMD_END};
    // Each half goes through u16 first; a low half with its top bit set would otherwise be
    // sign-extended and spoil the upper half.
    PcAddr addr = (u32)(u16)task->tAffineCmdsLo | ((u32)(u16)task->tAffineCmdsHi << 16);
    const AffineAnimCmd *cmds = static_cast<const AffineAnimCmd *>(PcPtrAt(addr));
    if (cmds == nullptr || i < 0)
        return &sEnd;
    u32 room = PcPlaceRoom(addr);
    if (room == 0)
        room = PcImageDataRoom(cmds);
    // An index whose command does not fit in the known room reads as the end command, so an array
    // without a terminator still finishes the animation.
    return (u32)(i + 1) * sizeof(AffineAnimCmd) <= room ? &cmds[i] : &sEnd;
}

bool8 RunAffineAnimFromTaskData(Task *task)
{
    u8 spriteId = (u8)task->tSpriteId;
    const AffineAnimCmd *cmd = TaskAffineCmd(task, task->tAffineIndex);
    sAnimTaskAffineAnim = cmd;
    switch (cmd->type)
    {
    // Control commands use up a call of their own: jump and loop return TRUE without drawing, and
    // the sprite keeps its last matrix for that frame.
    case AFFINE_ANIM_CMD_JUMP:
        task->tAffineIndex = (s16)cmd->jump.target;
        return TRUE;
    case AFFINE_ANIM_CMD_END:
        // The end command restores the sprite and returns FALSE. The index is not moved, so
        // another call would do the same again.
        if (AffineSprite(spriteId) != nullptr)
            gSprites[spriteId].y2 = 0;
        ResetSpriteRotScale(spriteId);
        return FALSE;
    case AFFINE_ANIM_CMD_LOOP:
        if (cmd->loop.count == 0)
        {
            task->tAffineIndex++;
            return TRUE;
        }
        // The counter is loaded on the first arrival and counted down on later ones. With a count
        // of 2 it reads 2, 1 and 0, going back on the first two, so the block plays three times in
        // all.
        if (task->tAffineLoop == 0)
            task->tAffineLoop = cmd->loop.count;
        else
            task->tAffineLoop--;
        if (task->tAffineLoop == 0)
        {
            task->tAffineIndex++;
            return TRUE;
        }
        // The block starts just after the previous loop command, whatever its count, or at the
        // array's start if there is none. A loop with count 0 can thus serve as a start mark.
        for (s32 i = task->tAffineIndex - 1; i >= 0; i--)
        {
            if (TaskAffineCmd(task, i)->type == AFFINE_ANIM_CMD_LOOP)
            {
                task->tAffineIndex = (s16)(i + 1);
                return TRUE;
            }
        }
        task->tAffineIndex = 0;
        return TRUE;
    default:
        break;
    }
    // A frame of duration 0 sets the scale and rotation outright, and the command after it is
    // applied as a change in the same call, so a frame command has to follow. Setting 0x80 and
    // then adding 8 for 16 frames shows 0x88 first and 0x100 last.
    if (cmd->frame.duration == 0)
    {
        task->tXScale = cmd->frame.xScale;
        task->tYScale = cmd->frame.yScale;
        task->tRotation = cmd->frame.rotation;
        task->tAffineIndex++;
        cmd = TaskAffineCmd(task, task->tAffineIndex);
        sAnimTaskAffineAnim = cmd;
    }
    task->tXScale = (s16)(task->tXScale + cmd->frame.xScale);
    task->tYScale = (s16)(task->tYScale + cmd->frame.yScale);
    task->tRotation = (s16)(task->tRotation + cmd->frame.rotation);
    SetSpriteRotScale(spriteId, task->tXScale, task->tYScale, (u16)task->tRotation);
    SetBattlerSpriteYOffsetFromYScale(spriteId);
    task->tAffineFrames++;
    // The change is added once per call for duration calls, so a frame's total change is its value
    // times its duration.
    if (task->tAffineFrames >= cmd->frame.duration)
    {
        task->tAffineIndex++;
        task->tAffineFrames = 0;
    }
    return TRUE;
}

#undef tAffineIndex
#undef tAffineFrames
#undef tAffineLoop
#undef tXScale
#undef tYScale
#undef tRotation
#undef tAffineCmdsLo
#undef tAffineCmdsHi
#undef tSpriteId

#define tFramesLeft data[8]
#define tXScale data[9]
#define tYScale data[10]
#define tXStep data[11]
#define tYStep data[12]
#define tXScaleEnd data[13]
#define tYScaleEnd data[14]
#define tSpriteId data[15]

void BattleAnimHelper_SetSpriteSquashParams(Task *task, u8 spriteId, s16 xScaleStart, s16 yScaleStart,
                                            s16 xScaleEnd, s16 yScaleEnd, u16 duration)
{
    // Neither this nor BattleAnimHelper_RunSpriteSquash puts the sprite into an affine mode or
    // takes it out again; that is left to the caller. The cast keeps the bits, and the runner
    // reads them back as unsigned.
    task->tFramesLeft = (s16)duration;
    task->tXScale = xScaleStart;
    task->tYScale = yScaleStart;
    // The division drops the remainder: 0x100 to 0x180 in 10 frames gives a step of 12, which
    // reaches 0x16C after nine frames. The end scales are therefore kept so that the last frame
    // can set them exactly.
    task->tXStep = duration != 0 ? (s16)((xScaleEnd - xScaleStart) / (s32)duration) : 0;
    task->tYStep = duration != 0 ? (s16)((yScaleEnd - yScaleStart) / (s32)duration) : 0;
    task->tXScaleEnd = xScaleEnd;
    task->tYScaleEnd = yScaleEnd;
    task->tSpriteId = spriteId;
}

void ShiftSpriteTiles(Sprite *sprite, s32 n)
{
    // Tile numbers have 10 bits and wrap at 1024 either way, so 2 shifted by -4 becomes 1022. The
    // sheet start moves along with the shown tile to keep the two in step.
    sprite->sheetTileStart = (u16)((sprite->sheetTileStart + n) & 0x3FF);
    sprite->oam.tileNum = (sprite->oam.tileNum + n) & 0x3FF;
}

u8 BattleAnimHelper_RunSpriteSquash(Task *task)
{
    u16 left = (u16)task->tFramesLeft;
    if (left == 0)
        return 0;
    left--;
    task->tFramesLeft = (s16)left;
    if (left != 0)
    {
        task->tXScale = (s16)(task->tXScale + task->tXStep);
        task->tYScale = (s16)(task->tYScale + task->tYStep);
    }
    else
    {
        task->tXScale = task->tXScaleEnd;
        task->tYScale = task->tYScaleEnd;
    }
    u8 spriteId = (u8)task->tSpriteId;
    SetSpriteRotScale(spriteId, task->tXScale, task->tYScale, 0);
    // The offset is read from the matrix just written. On the last frame it is cleared instead,
    // whatever the end scale is.
    if (left != 0)
        SetBattlerSpriteYOffsetFromYScale(spriteId);
    else if (AffineSprite(spriteId) != nullptr)
        gSprites[spriteId].y2 = 0;
    // 0 tells the caller that the squash is over. The count is cut to 8 bits, so durations up to
    // 256 keep the result nonzero until the last frame.
    return (u8)left;
}
