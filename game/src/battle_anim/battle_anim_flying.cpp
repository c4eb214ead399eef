// The flying effects: gusts, the air wave crescent, the fly, bounce and dive
// balls that hide the attacker while they carry it, falling feathers that
// swing and tilt in their own matrix, whirlwind lines, the drill-peck splat
// ring, the dive splash and spray, the sky bird, and the tornado-palette and
// attacker-visibility tasks.
#include "battle_anim/battle_anim_flying.h"

#include <cstring>

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_normal.h"
#include "gfx/palette.h"
#include "system/random.h"
#include "system/trig.h"

// --- Asset data ---

PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_GustToTarget, FLYING_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_AirWaveCrescent, FLYING_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_FlyBallUp, FLYING_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_FlyBallAttack, 2 * FLYING_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_FallingFeather, 2 * FLYING_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_WhirlwindLines, FLYING_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_BounceBallShrink, FLYING_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_BounceBallLand, FLYING_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_DiveBall, FLYING_ANIM_CMDS);
PC_ASSET_DATA(u16, sUnusedBubbleThrowTag, 1);

// Sequence n starts n * FLYING_ANIM_CMDS entries into its command array, so an array declared with
// 2 * FLYING_ANIM_CMDS holds sequences 0 and 1 back to back. Asking for an n beyond the declared
// size would point past the data.
#define SEQ(cmds, n) AnimSeq(&(cmds)[(n)*FLYING_ANIM_CMDS], FLYING_ANIM_CMDS)
#define AFFINE_SEQ(cmds, n) AffineAnimSeq(&(cmds)[(n)*FLYING_ANIM_CMDS], FLYING_ANIM_CMDS)

static const AffineAnimSeq sAffineAnims_GustToTarget[] = {AFFINE_SEQ(sAffineAnimCmds_GustToTarget, 0)};
// Plain frame sequences in spite of the name: the crescent's template passes this table in the
// anims slot and uses the dummy table for affine.
static const AnimSeq sAffineAnims_AirWaveCrescent[] = {SEQ(sAnimCmds_AirWaveCrescent, 0)};
static const AffineAnimSeq sAffineAnims_FlyBallUp[] = {AFFINE_SEQ(sAffineAnimCmds_FlyBallUp, 0)};
// Sequence 0 plays by default; AnimFlyBallAttack starts sequence 1 when the attacker is on the
// opponent's side and the ball enters from the right.
static const AffineAnimSeq sAffineAnims_FlyBallAttack[] = {AFFINE_SEQ(sAffineAnimCmds_FlyBallAttack, 0),
                                                           AFFINE_SEQ(sAffineAnimCmds_FlyBallAttack, 1)};
static const AnimSeq sAnims_FallingFeather[] = {SEQ(sAnimCmds_FallingFeather, 0), SEQ(sAnimCmds_FallingFeather, 1)};
static const AnimSeq sAnims_WhirlwindLines[] = {SEQ(sAnimCmds_WhirlwindLines, 0)};
static const AffineAnimSeq sAffineAnims_BounceBallShrink[] = {AFFINE_SEQ(sAffineAnimCmds_BounceBallShrink, 0)};
static const AffineAnimSeq sAffineAnims_BounceBallLand[] = {AFFINE_SEQ(sAffineAnimCmds_BounceBallLand, 0)};
static const AffineAnimSeq sAffineAnims_DiveBall[] = {AFFINE_SEQ(sAffineAnimCmds_DiveBall, 0)};

#undef SEQ
#undef AFFINE_SEQ

// --- Templates ---

#define TEMPLATE(linkage, name, tag, oam, anims, affineAnims, callback)                      \
    linkage SpriteTemplate name = {(tag), (tag), &(oam), (anims), nullptr, (affineAnims), (callback)}; \
    PC_GAME_RECORD(name)

TEMPLATE(const, gEllipticalGustSpriteTemplate, 10009, gOamData_AffineOff_ObjNormal_32x64, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimEllipticalGust);
TEMPLATE(const, gGustToTargetSpriteTemplate, 10009, gOamData_AffineNormal_ObjNormal_32x64, gDummySpriteAnimTable,
         sAffineAnims_GustToTarget, AnimGustToTarget);
TEMPLATE(const, gAirWaveCrescentSpriteTemplate, 10154, gOamData_AffineOff_ObjNormal_32x16,
         sAffineAnims_AirWaveCrescent, gDummySpriteAffineAnimTable, AnimAirWaveCrescent);
TEMPLATE(const, gFlyBallUpSpriteTemplate, 10156, gOamData_AffineDouble_ObjNormal_64x64, gDummySpriteAnimTable,
         sAffineAnims_FlyBallUp, AnimFlyBallUp);
TEMPLATE(const, gFlyBallAttackSpriteTemplate, 10156, gOamData_AffineNormal_ObjNormal_64x64, gDummySpriteAnimTable,
         sAffineAnims_FlyBallAttack, AnimFlyBallAttack);
TEMPLATE(const, gFallingFeatherSpriteTemplate, 10270, gOamData_AffineNormal_ObjNormal_32x32, sAnims_FallingFeather,
         gDummySpriteAffineAnimTable, AnimFallingFeather);
// Not const like its neighbours, because SetFlyingTemplateTags fills in both tags at run time.
// They are 0 until then.
TEMPLATE(, sUnusedBubbleThrowSpriteTemplate, 0, gOamData_AffineOff_ObjNormal_16x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimUnusedBubbleThrow);
TEMPLATE(const, sUnusedFeatherSpriteTemplate, 10270, gOamData_AffineNormal_ObjNormal_32x32, sAnims_FallingFeather,
         gDummySpriteAffineAnimTable, AnimUnusedFeather);
TEMPLATE(const, gWhirlwindLineSpriteTemplate, 10162, gOamData_AffineOff_ObjNormal_32x16, sAnims_WhirlwindLines,
         gDummySpriteAffineAnimTable, AnimWhirlwindLine);
TEMPLATE(const, gBounceBallShrinkSpriteTemplate, 10156, gOamData_AffineDouble_ObjNormal_64x64, gDummySpriteAnimTable,
         sAffineAnims_BounceBallShrink, AnimBounceBallShrink);
TEMPLATE(const, gBounceBallLandSpriteTemplate, 10156, gOamData_AffineDouble_ObjNormal_64x64, gDummySpriteAnimTable,
         sAffineAnims_BounceBallLand, AnimBounceBallLand);
TEMPLATE(const, gDiveBallSpriteTemplate, 10156, gOamData_AffineDouble_ObjNormal_64x64, gDummySpriteAnimTable,
         sAffineAnims_DiveBall, AnimDiveBall);
TEMPLATE(const, gDiveWaterSplashSpriteTemplate, 10272, gOamData_AffineDouble_ObjNormal_64x64, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimDiveWaterSplash);
TEMPLATE(const, gSprayWaterDropletSpriteTemplate, 10273, gOamData_AffineOff_ObjNormal_8x8, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimSprayWaterDroplet);
TEMPLATE(const, sUnusedFlashingLightSpriteTemplate, 10212, gOamData_AffineOff_ObjBlend_64x64, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimUnusedFlashingLight);
TEMPLATE(const, gSkyAttackBirdSpriteTemplate, 10284, gOamData_AffineDouble_ObjNormal_64x64, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimSkyAttackBird);

#undef TEMPLATE

// Has to run before a sprite is made from this template, since the tag comes from asset data and
// not from a constant in the table.
void SetFlyingTemplateTags(void)
{
    sUnusedBubbleThrowSpriteTemplate.tileTag = sUnusedBubbleThrowTag[0];
    sUnusedBubbleThrowSpriteTemplate.paletteTag = sUnusedBubbleThrowTag[0];
}

// --- Helpers ---

// The attacker's picture sprite; null when it has none.
static Sprite *AttackerPicture(void)
{
    // An id of MAX_SPRITES or more means no sprite, so callers must test for null before they
    // write to the result.
    u8 id = gBattlerSpriteIds[gBattleAnimAttacker];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// Does nothing when the attacker has no picture. The flag stays as set until another call changes
// it, so an effect that hides the attacker relies on a later effect or on
// AnimTask_SetAttackerVisibility to show it again.
static void SetAttackerInvisible(bool8 invisible)
{
    Sprite *pic = AttackerPicture();
    if (pic != nullptr)
        pic->invisible = invisible;
}

static s16 SineAt(u32 angle)
{
    return gSineTable[angle & 0xFF];
}

// Cosine is the sine a quarter turn (64 steps) further on. The index is masked before 64 is added,
// so it can reach 319 and the table has to run past one full turn.
static s16 CosineAt(u32 angle)
{
    return gSineTable[(angle & 0xFF) + 64];
}

// --- Gusts and the crescent ---

static void AnimEllipticalGust_Step(Sprite *sprite)
{
    // data[1] is the angle, 256 steps to a turn, on an ellipse 32 pixels wide and 8 high to either
    // side of the centre. At 5 steps a frame, the 71 frames cover about 1.4 turns.
    sprite->x2 = Sin(sprite->data[1], 32);
    sprite->y2 = Cos(sprite->data[1], 8);
    sprite->data[1] = (s16)((sprite->data[1] + 5) & 0xFF);
    if (++sprite->data[0] == 71)
        DestroyAnimSprite(sprite);
}

void AnimEllipticalGust(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, FALSE);
    sprite->y = (s16)(sprite->y + 20);
    sprite->data[1] = 191;
    sprite->callback = AnimEllipticalGust_Step;
    // The step is run at once so that the first frame already shows the gust on its ellipse. This
    // call counts as one of the 71.
    sprite->callback(sprite);
}

static void AnimGustToTarget_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
        DestroyAnimSprite(sprite);
}

void AnimGustToTarget(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // Mirrors the x offset at the target for an attacker on the opponent's side. It changes the
    // shared argument in place, so it must come before data[2] is worked out.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    // Input for InitAnimLinearTranslation: duration, start x, end x, start y, end y. That call
    // replaces the end points with the running state that AnimTranslateLinear uses, so all five
    // words must be set first.
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[2]);
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    InitAnimLinearTranslation(sprite);
    // The gust plays its affine sequence in place at the attacker, and the stored step starts the
    // flight when that sequence ends.
    StoreSpriteCallbackInData6(sprite, AnimGustToTarget_Step);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
}

void AnimAirWaveCrescent(Sprite *sprite)
{
    // The mirroring is done in two passes. Offsets (10, -5, 20, 8) become (-10, 5, -20, -8) for an
    // opponent-side attacker, and a contest then flips the two y values again, giving (-10, -5,
    // -20, 8).
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        for (int i = 0; i < 4; i++)
            gBattleAnimArgs[i] = (s16)-gBattleAnimArgs[i];
    if (IsContest())
    {
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
        gBattleAnimArgs[3] = (s16)-gBattleAnimArgs[3];
    }
    sprite->x = (s16)(CentreX(gBattleAnimAttacker) + gBattleAnimArgs[0]);
    sprite->y = (s16)(CentreY(gBattleAnimAttacker) + gBattleAnimArgs[1]);
    sprite->data[0] = gBattleAnimArgs[4];
    if (gBattleAnimArgs[6] == 0)
    {
        sprite->data[2] = CentreX(gBattleAnimTarget);
        sprite->data[4] = CentreY(gBattleAnimTarget);
    }
    else
    {
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->data[2], &sprite->data[4]);
    }
    // The offsets are added after the branch because both ways of finding the end point overwrite
    // data[2] and data[4].
    sprite->data[2] = (s16)(sprite->data[2] + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(sprite->data[4] + gBattleAnimArgs[3]);
    SeekSpriteAnim(sprite, (u8)gBattleAnimArgs[5]);
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = StartAnimLinearTranslation;
}

// --- Fly, bounce and dive balls ---

static void AnimFlyBallUp_Step(Sprite *sprite)
{
    // data[0] is a delay in frames, data[1] the acceleration and data[2] the speed, both in 1/256
    // pixel. With an acceleration of 64 the ball stays still for three frames, moves 1 pixel on
    // the fourth and 2 on the eighth.
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
    }
    else
    {
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
        sprite->y2 = (s16)(sprite->y2 - (sprite->data[2] >> 8));
    }
    if (sprite->y + sprite->y2 < -32)
        DestroyAnimSprite(sprite);
}

// The attacker is still hidden when this ball is destroyed; AnimFlyBallAttack_Step shows it again
// when the second ball leaves the screen.
void AnimFlyBallUp(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->callback = AnimFlyBallUp_Step;
    SetAttackerInvisible(TRUE);
}

static void AnimFlyBallAttack_Step(Sprite *sprite)
{
    // The line never runs out: the ball flies on past the target.
    sprite->data[0] = 1;
    AnimTranslateLinear(sprite);
    // data[3] is the x distance covered in 1/256 pixel. From 0xC900, which is 201 pixels, the
    // whole pixels move into x and the fraction stays behind. Without this the 16-bit word would
    // wrap at 256 pixels and the ball would jump back, while a full crossing from -32 to 272 is
    // 304.
    if ((u16)sprite->data[3] > 0xC8FF)
    {
        sprite->x = (s16)(sprite->x + sprite->x2);
        sprite->data[3] &= 0xFF;
        sprite->x2 = 0;
    }
    s32 x = sprite->x + sprite->x2;
    // The start points x = 272, x = -32 and y = -32 must not count as off screen: the x tests are
    // strict, and there is no test for the top edge.
    if (x > 272 || x < -32 || sprite->y + sprite->y2 > 160)
    {
        SetAttackerInvisible(FALSE);
        DestroyAnimSprite(sprite);
    }
}

void AnimFlyBallAttack(Sprite *sprite)
{
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x = 272;
        sprite->y = -32;
        StartSpriteAffineAnim(sprite, 1);
    }
    else
    {
        sprite->x = -32;
        sprite->y = -32;
    }
    // The duration sets the speed, not the lifetime: it is the number of frames to reach the
    // target's centre, and the step lets the ball carry on beyond that.
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimLinearTranslation(sprite);
    sprite->callback = AnimFlyBallAttack_Step;
}

static void AnimBounceBallShrink_Step(Sprite *sprite)
{
    // The affine sequence alone decides how long the ball lasts. The attacker stays hidden
    // afterwards, until AnimBounceBallLand_Step or the visibility task brings it back.
    if (SpriteAffineAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimBounceBallShrink(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    SetAttackerInvisible(TRUE);
    sprite->callback = AnimBounceBallShrink_Step;
}

static void AnimBounceBallLand_Step(Sprite *sprite)
{
    // data[0] is 0 while falling and 1 while rising, at 10 pixels a frame. For y = 88, y2 starts
    // at -120, reaches 0 after 12 frames, and passes the top 13 frames later at -130. The fall can
    // overshoot the rest point by up to 9 pixels when the distance is not a multiple of 10.
    if (sprite->data[0] == 0)
    {
        sprite->y2 = (s16)(sprite->y2 + 10);
        if (sprite->y2 >= 0)
            sprite->data[0] = 1;
        return;
    }
    sprite->y2 = (s16)(sprite->y2 - 10);
    if (sprite->y + sprite->y2 < -32)
    {
        SetAttackerInvisible(FALSE);
        DestroyAnimSprite(sprite);
    }
}

void AnimBounceBallLand(Sprite *sprite)
{
    sprite->y = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y);
    // Starts the ball at screen y -32 whatever the target's height, because y + y2 comes to -32. y
    // must therefore be set first. x is left as the sprite was created.
    sprite->y2 = (s16)(-sprite->y - 32);
    sprite->data[0] = 0;
    sprite->callback = AnimBounceBallLand_Step;
}

static void AnimDiveBall_Step2(Sprite *sprite)
{
    // Falls at the constant speed that data[2] had built up by the end of the climb, so that word
    // must survive the change of step.
    sprite->y2 = (s16)(sprite->y2 + (sprite->data[2] >> 8));
    if (sprite->y + sprite->y2 > -32)
        sprite->invisible = FALSE;
    // y2 = 0 is the height the ball left from, so it goes on the first frame that takes it below
    // that point.
    if (sprite->y2 > 0)
        DestroyAnimSprite(sprite);
}

static void AnimDiveBall_Step1(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
    }
    else if (sprite->y + sprite->y2 > -32)
    {
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
        sprite->y2 = (s16)(sprite->y2 - (sprite->data[2] >> 8));
    }
    else
    {
        // Out of sight above the screen for 22 frames, then back down.
        sprite->invisible = TRUE;
        // The test sees the count before it goes up: 0 on the first hidden frame and 21 on the
        // 22nd, which is when the step changes.
        if (sprite->data[3]++ > 20)
            sprite->callback = AnimDiveBall_Step2;
    }
}

void AnimDiveBall(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->callback = AnimDiveBall_Step1;
    // Neither dive step shows the attacker again, so the picture stays hidden after the ball is
    // gone.
    SetAttackerInvisible(TRUE);
}

// --- Falling feathers ---

static FeatherDanceData LoadFeather(const Sprite *sprite)
{
    // The feather's whole state lies over the sprite's data words, so FeatherDanceData must fit
    // inside that array and no word there is free for other use. Callers work on a copy, and
    // changes are lost unless StoreFeather writes them back.
    FeatherDanceData d;
    memcpy(&d, sprite->data, sizeof(d));
    return d;
}

static void StoreFeather(Sprite *sprite, const FeatherDanceData &d)
{
    memcpy(sprite->data, &d, sizeof(d));
}

// The flip is kept in the sprite's own flag: on an affine sprite the
// attribute's flip bits are part of its matrix number. Sequence 1 is the
// flipped picture.
static void FlipFeather(Sprite *sprite)
{
    sprite->hFlip ^= 1;
    // The sequence number follows the flag, so both must agree before the first flip. Restarting
    // the animation makes the new picture take effect.
    sprite->animNum = sprite->hFlip;
    sprite->animBeginning = TRUE;
    sprite->animEnded = FALSE;
}

// Sets the swing's x offset and tilts the feather against it.
static void DrawFeatherSwing(Sprite *sprite, const FeatherDanceData &d)
{
    s32 amplitude = d.unkC[d.unk0_0b];
    // unk2 is the swing angle and unkC the two amplitudes. At angle 64 with amplitude 20, x2 is
    // 20; the tilt is then -10 plus the base in unkA, so a base of 0 gives 246, about 14 degrees
    // the other way.
    sprite->x2 = (s16)((SineAt(d.unk2) * amplitude) >> 8);
    u32 r = (u32)((((s32)-sprite->x2) >> 1) + (d.unkA & 0xFF)) & 0xFF;
    // Without affine mode the matrix number is not an index into the matrices, and writing through
    // it would change some other sprite's matrix.
    if (!(sprite->oam.affineMode & OAM_AFFINE_NORMAL))
        return;
    OamMatrix &m = gOamMatrices[sprite->oam.matrixNum % OAM_MATRIX_COUNT];
    // A pure rotation at normal size: 256 stands for 1.0, so angle 0 gives 256, 0, 0, 256.
    m.a = CosineAt(r);
    m.b = SineAt(r);
    m.c = (s16)-SineAt(r);
    m.d = CosineAt(r);
}

static void CarryOutFeatherFlip(Sprite *sprite, FeatherDanceData &d)
{
    if (!d.unk0_0d)
        return;
    FlipFeather(sprite);
    // unk0_0c lets a flip also move the feather between front and back. unkE_0 is 1 while it is in
    // front; a larger subpriority or priority number draws further back. Priority 2 becomes 3 on
    // one flip and 2 again on the next, because unkE_0 is toggled below.
    if (d.unk0_0c)
    {
        if (IsContest())
        {
            if (d.unkE_0)
                sprite->subpriority = (u8)(sprite->subpriority + 12);
            else
                sprite->subpriority = (u8)(sprite->subpriority - 12);
        }
        else
        {
            if (d.unkE_0)
                sprite->oam.priority = (sprite->oam.priority + 1) & 3;
            else
                sprite->oam.priority = (sprite->oam.priority - 1) & 3;
        }
        d.unkE_0 ^= 1;
    }
    // Clears the mark so that one mark gives one flip, although this runs again on later frames in
    // the same quadrant.
    d.unk0_0d = 0;
}

// What a feather does on entering swing quadrant q from quadrant p.
enum
{
    FEATHER_FLIP,           // carry out a pending flip
    FEATHER_PAUSE,
    FEATHER_PAUSE_MARK,     // pause and mark a flip pending
    FEATHER_PAUSE_SWITCH,   // pause and switch amplitudes
    FEATHER_MARK,           // mark a flip pending, no pause
};
// Read as [q][p]. The diagonal is the ordinary frame with no change of quadrant. The angle grows,
// so with steps of up to 64 the entries used are 0 to 1 (pause and mark), 1 to 2 (pause), 2 to 3
// (mark) and 3 to 0 (pause and switch). A mark is carried out on a later frame.
static const u8 sFeatherQuadrantActions[4][4] = {
    // p = 0, 1, 2, 3
    {FEATHER_FLIP, FEATHER_PAUSE_MARK, FEATHER_FLIP, FEATHER_PAUSE_SWITCH},   // q = 0
    {FEATHER_PAUSE_MARK, FEATHER_FLIP, FEATHER_PAUSE, FEATHER_FLIP},          // q = 1
    {FEATHER_FLIP, FEATHER_PAUSE, FEATHER_FLIP, FEATHER_PAUSE_MARK},          // q = 2
    {FEATHER_PAUSE_SWITCH, FEATHER_FLIP, FEATHER_MARK, FEATHER_FLIP},         // q = 3
};

static void AnimFallingFeather_Step(Sprite *sprite)
{
    FeatherDanceData d = LoadFeather(sprite);
    if (d.unk0_0a)
    {
        // unk1 starts at 0, so a pause lasts one frame. The decrement has moved it off 0 by then,
        // so it is set back for the next pause.
        if (d.unk1-- == 0)
        {
            d.unk0_0a = 0;
            d.unk1 = 0;
        }
        StoreFeather(sprite, d);
        return;
    }

    u8 q = (u8)((d.unk2 >> 6) & 3);
    switch (sFeatherQuadrantActions[q][d.unk0_1 & 3])
    {
    case FEATHER_FLIP:
        CarryOutFeatherFlip(sprite, d);
        break;
    case FEATHER_PAUSE:
        d.unk0_0a = 1;
        break;
    case FEATHER_PAUSE_MARK:
        d.unk0_0a = 1;
        d.unk0_0d = 1;
        break;
    case FEATHER_PAUSE_SWITCH:
        d.unk0_0a = 1;
        d.unk0_0b ^= 1;
        break;
    case FEATHER_MARK:
        d.unk0_0d = 1;
        break;
    }
    // Must follow the switch, which needs the old quadrant; storing q here makes an entry action
    // happen once and not on each frame in that quadrant.
    d.unk0_1 = q;
    DrawFeatherSwing(sprite, d);

    // unk8 is y in 1/256 pixel and unk6 the fall speed, so 128 drops the feather one pixel every
    // two frames. The high byte is the screen y, from 0 to 255.
    d.unk8 = (u16)(d.unk8 + d.unk6);
    sprite->y = (s16)(d.unk8 >> 8);
    // The sign of unk4 plays no part in the motion; it serves to choose the starting flip in
    // AnimFallingFeather.
    s32 speed = d.unk4 < 0 ? -d.unk4 : d.unk4;
    d.unk2 = (u16)((d.unk2 + speed) & 0xFF);
    if (sprite->y + sprite->y2 >= d.unkE_1)
    {
        // data[0] belongs to the feather state until now and becomes the timer of the next
        // callback. Returning before StoreFeather matters, since the store would overwrite the 0.
        sprite->data[0] = 0;
        sprite->callback = DestroyAnimSpriteAfterTimer;
        return;
    }
    StoreFeather(sprite, d);
}

void AnimFallingFeather(Sprite *sprite)
{
    u8 battler = (gBattleAnimArgs[7] & 0x100) ? gBattleAnimAttacker : gBattleAnimTarget;
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];

    FeatherDanceData d = {};
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X) + gBattleAnimArgs[0]);
    s16 baseY = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    sprite->y = (s16)(baseY + gBattleAnimArgs[1]);
    d.unk8 = (u16)(sprite->y << 8);
    // Masked to 15 bits because the sixteenth is kept apart for unkE_0.
    d.unkE_1 = (u16)((baseY + gBattleAnimArgs[6]) & 0x7FFF);
    d.unk0_0c = 1;
    // Two arguments carry a pair of bytes each. Argument 2 holds the angle (low) and base tilt
    // (high); argument 5 holds the two amplitudes, so 0x0A14 gives 20 and 10, which
    // FEATHER_PAUSE_SWITCH alternates.
    d.unk2 = (u16)(gBattleAnimArgs[2] & 0xFF);
    d.unkA = (u16)((gBattleAnimArgs[2] >> 8) & 0xFF);
    d.unk4 = gBattleAnimArgs[3];
    d.unk6 = (u16)gBattleAnimArgs[4];
    d.unkC[0] = (u8)(gBattleAnimArgs[5] & 0xFF);
    d.unkC[1] = (u8)((gBattleAnimArgs[5] >> 8) & 0xFF);

    u8 bgPriority = GetBattlerSpriteBGPriority(battler);
    // Angles 192 to 255 and 0 to 63 are the half of the swing that moves right; the feather starts
    // in front there and behind in the other half. Outside contests, behind means one priority
    // number higher. unkE_0 must match this choice or later flips would move it the wrong way.
    if (d.unk2 < 64 || d.unk2 >= 192)
    {
        d.unkE_0 = 1;
        sprite->oam.priority = bgPriority & 3;
        if (d.unk4 < 0)
            FlipFeather(sprite);
    }
    else
    {
        d.unkE_0 = 0;
        sprite->oam.priority = (IsContest() ? bgPriority : bgPriority + 1) & 3;
        if (d.unk4 >= 0)
            FlipFeather(sprite);
    }
    // Seeds the previous quadrant with the current one, so the first step takes the table's
    // diagonal and does not treat the start as an entry. An angle of 200 gives 3.
    d.unk0_1 = (u8)(d.unk2 >> 6);
    DrawFeatherSwing(sprite, d);
    StoreFeather(sprite, d);
    sprite->callback = AnimFallingFeather_Step;
}

// The unused feather flies outward first. Its words meanwhile: data[0]
// the delay, data[1] the direction, data[2] the distance, data[3] its
// growth, data[4] its limit, data[5] the stop y, data[6] the tilt angle,
// data[7] the amplitude (high byte) and fall speed (low byte).
static void AnimUnusedFeather_Step(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[3]);
    bool8 out = sprite->data[2] >= sprite->data[4];
    // The distance is held at the limit, so the flight ends at exactly data[4] pixels even if the
    // growth does not divide it evenly.
    if (out)
        sprite->data[2] = sprite->data[4];
    sprite->x2 = Sin(sprite->data[1], sprite->data[2]);
    sprite->y2 = (s16)-Cos(sprite->data[1], sprite->data[2]);
    if (!out)
        return;

    // Moves the flight's offset into the position, because from here x2 belongs to the swing and y
    // is rebuilt from unk8.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 0;
    sprite->y2 = 0;
    // The new state is built in a local from the old data words and stored last; writing it sooner
    // would destroy the words still to be read. unk0_0c stays 0, so this feather flips without
    // changing its priority.
    FeatherDanceData d = {};
    u8 amplitude = (u8)((u16)sprite->data[7] >> 8);
    d.unkC[0] = amplitude;
    d.unkC[1] = (u8)(amplitude - 2);
    d.unk6 = (u16)(sprite->data[7] & 0xFF);
    d.unkA = (u16)(sprite->data[6] & 0xFF);
    d.unkE_1 = (u16)(sprite->data[5] & 0x7FFF);
    d.unkE_0 = 1;
    // Chosen: the swing starts at angle 0 at speed 4, the sign by the flip.
    d.unk2 = 0;
    // Speed 4 takes 64 moving frames for a full swing, plus the three one-frame pauses, so 67 in
    // all.
    d.unk4 = (s16)(sprite->hFlip ? -4 : 4);
    d.unk8 = (u16)(sprite->y << 8);
    d.unk0_1 = 0;
    StoreFeather(sprite, d);
    sprite->callback = AnimFallingFeather_Step;
}

void AnimUnusedFeather(Sprite *sprite)
{
    s16 stopY = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + gBattleAnimArgs[3]);
    if (!IsContest())
    {
        // For positions with bit 0 clear, the stop height outside contests is a fixed 40 pixels
        // below the target's y, and argument 3 is ignored.
        if ((GetBattlerPosition(gBattleAnimTarget) & 1) == 0)
            stopY = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 40);
        u8 priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
        if (gBattleAnimArgs[4] != 0)
            priority++;
        sprite->oam.priority = priority & 3;
    }
    u8 angle = (u8)((u16)gBattleAnimArgs[0] >> 8);
    u16 r = Random();
    // One random number gives two separate choices: bit 15 mirrors the tilt, turning 16 into 239,
    // and bit 0 picks the flipped picture.
    if (r & 0x8000)
        angle = (u8)(255 - angle);
    if (r & 1)
    {
        // The flag and sequence 1 are set together, which FlipFeather depends on when it later
        // derives the sequence from the flag.
        sprite->hFlip = TRUE;
        StartSpriteAnim(sprite, 1);
    }
    else
    {
        StartSpriteAnim(sprite, 0);
    }
    sprite->data[0] = 4;
    sprite->data[1] = (s16)(gBattleAnimArgs[0] & 0xFF);
    sprite->data[2] = 0;
    sprite->data[3] = (s16)(gBattleAnimArgs[2] & 0xFF);
    sprite->data[4] = (s16)(gBattleAnimArgs[1] & 0xFF);
    sprite->data[5] = stopY;
    sprite->data[6] = angle;
    // Packs the high bytes of two arguments into one word: 0x1428 and 0x8004 give 0x1480, an
    // amplitude of 20 and a fall speed of 128. Their low bytes have already gone to the distance
    // limit, 40, and its growth, 4.
    sprite->data[7] = (s16)((gBattleAnimArgs[1] & 0xFF00) | (((u16)gBattleAnimArgs[2] >> 8) & 0xFF));
    sprite->callback = AnimUnusedFeather_Step;
}

void AnimUnusedBubbleThrow(Sprite *sprite)
{
    sprite->oam.priority = GetBattlerSpriteBGPriority(gBattleAnimTarget) & 3;
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    sprite->callback = TranslateAnimSpriteToTargetCritterLocation;
}

// --- Whirlwind lines ---

static void AnimWhirlwindLine_Step(Sprite *sprite)
{
    // 3276 >> 8 is 12, so the line moves 12 pixels a frame. It shows offsets 12 to 60 and then
    // returns to 0, a loop of six frames.
    sprite->x2 = (s16)(sprite->x2 + (sprite->data[1] >> 8));
    if (sprite->data[0] == 5)
    {
        sprite->data[0] = 0;
        sprite->x2 = 0;
        StartSpriteAnim(sprite, 0);
    }
    else
    {
        sprite->data[0]++;
    }
    // The test comes before the decrement, so an argument of 3 lasts four frames.
    if (sprite->data[7]-- == 0)
        DestroyAnimSprite(sprite);
}

void AnimWhirlwindLine(Sprite *sprite)
{
    if (gBattleAnimArgs[2] != 0)
        InitSpritePosToAnimTarget(sprite, FALSE);
    else
        InitSpritePosToAnimAttacker(sprite, FALSE);
    if ((gBattleAnimArgs[2] == 0 && !BattlerOnOpponentSide(gBattleAnimAttacker)) ||
        (gBattleAnimArgs[2] == 1 && !BattlerOnOpponentSide(gBattleAnimTarget)))
        sprite->x = (s16)(sprite->x + 8);
    SeekSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    sprite->x = (s16)(sprite->x - 32);
    // Argument 4 is the starting phase. Picture, counter and offset must all start from it: a
    // phase of 3 begins at 36 pixels with three counts gone, so several lines can run staggered in
    // one loop.
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[1] = 3276;
    sprite->x2 = (s16)(sprite->x2 + 12 * gBattleAnimArgs[4]);
    sprite->data[7] = gBattleAnimArgs[3];
    sprite->callback = AnimWhirlwindLine_Step;
}

// --- Water ---

static void AnimDiveWaterSplash_Step(Sprite *sprite)
{
    // The matrix holds the inverse of the size, so a smaller value is a taller splash. data[1]
    // goes from 512 (half height) down to 32 in 12 frames and back up to 512 in the next 12.
    if (sprite->data[2] < 12)
        sprite->data[1] = (s16)(sprite->data[1] - 40);
    else
        sprite->data[1] = (s16)(sprite->data[1] + 40);
    sprite->data[2]++;
    TrySetSpriteRotScale(sprite, FALSE, 256, sprite->data[1], 0);
    // Keeps the splash's base on the ground as it squashes.
    s32 d = gOamMatrices[sprite->oam.matrixNum % OAM_MATRIX_COUNT].d;
    // Guards the division below against a zero matrix entry.
    if (d != 0)
    {
        // h is the drawn height in pixels. For d = 512 it is 31 and y2 is 16, which lowers the
        // squashed picture; for d = 32 it would be 489, is capped at 128, the height of the
        // double-size area, and y2 is -32.
        s32 h = 0x3D00 / d + 1;
        if (h > 128)
            h = 128;
        sprite->y2 = (s16)((64 - h) / 2);
    }
    if (sprite->data[2] == 24)
    {
        // The affine state is reset while the sprite still exists, before it is destroyed.
        TryResetSpriteAffineState(sprite);
        DestroyAnimSprite(sprite);
    }
}

void AnimDiveWaterSplash(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
    sprite->y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    sprite->data[1] = 512;
    sprite->data[2] = 0;
    TrySetSpriteRotScale(sprite, FALSE, 256, 512, 0);
    sprite->callback = AnimDiveWaterSplash_Step;
}

static void AnimSprayWaterDroplet_Step(Sprite *sprite)
{
    // The upward speed in data[1] drops by 32 each frame, an eighth of a pixel. From 896, or 3.5
    // pixels, it reaches 0 after 28 frames, and the droplet is removed on the 31st.
    sprite->y2 = (s16)(sprite->y2 - (sprite->data[1] >> 8));
    sprite->data[1] = (s16)(sprite->data[1] - 32);
    if (sprite->data[2] != 0)
        sprite->x2 = (s16)(sprite->x2 - (sprite->data[0] >> 8));
    else
        sprite->x2 = (s16)(sprite->x2 + (sprite->data[0] >> 8));
    if (++sprite->data[3] > 30)
        DestroyAnimSprite(sprite);
}

void AnimSprayWaterDroplet(Sprite *sprite)
{
    u16 r1 = Random();
    u16 r2 = Random();
    // Bit 0 picks the sign and is also part of the amount. The sideways speed falls between 226
    // and 1247, which is 0 to 4 whole pixels a frame, and the upward speed between 770 and 1023.
    sprite->data[0] = (s16)((r1 & 1) ? 736 + (r1 & 0x1FF) : 736 - (r1 & 0x1FF));
    sprite->data[1] = (s16)((r2 & 1) ? 896 + (r2 & 0x7F) : 896 - (r2 & 0x7F));
    sprite->data[2] = gBattleAnimArgs[0];
    sprite->data[3] = 0;
    if (sprite->data[2] != 0)
    {
        sprite->hFlip = TRUE;
        // This sprite is not affine, so its matrix number field carries the flip bits, and the
        // flip is set there as well as in the flag.
        sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
    }
    u8 battler = gBattleAnimArgs[1] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
    sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + 32);
    sprite->callback = AnimSprayWaterDroplet_Step;
}

// --- Light and the bird ---

static void AnimUnusedFlashingLight_Step(Sprite *sprite)
{
    if (sprite->data[0] != 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // The light toggles every ninth frame. Starting visible, it is visible again after the sixth
    // toggle, so the end is marked at the seventh, when it is hidden, and the sprite goes one
    // frame later.
    if (++sprite->data[1] > 8)
    {
        sprite->data[1] = 0;
        sprite->invisible ^= 1;
        if (++sprite->data[2] > 5 && sprite->invisible)
            sprite->data[0] = 1;
    }
}

void AnimUnusedFlashingLight(Sprite *sprite)
{
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->data[6] = 0;
    sprite->data[7] = 64;
    sprite->callback = AnimUnusedFlashingLight_Step;
}

static void AnimSkyAttackBird_Step(Sprite *sprite)
{
    // Position and speed are in 1/16 pixel, kept in data words so that fractions are not lost when
    // x and y are rounded to whole pixels.
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[6]);
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[7]);
    sprite->x = (s16)(sprite->data[4] >> 4);
    sprite->y = (s16)(sprite->data[5] >> 4);
    if (sprite->x > 285 || sprite->x < -45 || sprite->y > 157 || sprite->y < -45)
        DestroySpriteAndMatrix(sprite);
}

void AnimSkyAttackBird(Sprite *sprite)
{
    // The sprite is created at the point it should fly to. That point must be read here, before x
    // and y are moved to the attacker.
    s16 aimX = sprite->x, aimY = sprite->y;
    s16 startX = CentreX(gBattleAnimAttacker), startY = CentreY(gBattleAnimAttacker);
    sprite->x = startX;
    sprite->y = startY;
    sprite->data[4] = (s16)(startX << 4);
    sprite->data[5] = (s16)(startY << 4);
    // Reaches the aim point in about 12 frames: a distance of 120 pixels gives 160, or 10 pixels a
    // frame. The bird does not stop there but flies on until it is off screen.
    sprite->data[6] = (s16)(((aimX - startX) << 4) / 12);
    sprite->data[7] = (s16)(((aimY - startY) << 4) / 12);
    // A full turn is 0x10000, so this takes a quarter turn off the flight angle before it is used
    // as the rotation.
    u16 rotation = (u16)(ArcTan2Neg((s16)(aimX - startX), (s16)(aimY - startY)) - 0x4000);
    TrySetSpriteRotScale(sprite, TRUE, 256, 256, rotation);
    sprite->callback = AnimSkyAttackBird_Step;
}

// --- Tasks ---

static void AnimTask_AnimateGustTornadoPalette_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The test uses the count before it goes up, so a delay of 2 rotates the colours every third
    // frame.
    if (task->data[10]++ == task->data[1])
    {
        task->data[10] = 0;
        // The lookup can fail when the palette is not loaded. The check keeps such an index from
        // writing outside the 16 sprite palettes, and the task still runs out its time.
        if ((u8)task->data[2] < 16)
        {
            u16 *colours = &gPlttBufferFaded[0x100 + task->data[2] * 16];
            u16 last = colours[8];
            // Rotates colours 1 to 8 by one place and leaves colour 0, the transparent one, alone.
            // Going downwards reads each colour before it is overwritten; colour 8 is saved first
            // and goes to slot 1, so eight rotations restore the order.
            for (int i = 8; i > 1; i--)
                colours[i] = colours[i - 1];
            colours[1] = last;
        }
    }
    if (--task->data[0] <= 0)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_AnimateGustTornadoPalette(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = gBattleAnimArgs[1];
    task->data[1] = gBattleAnimArgs[0];
    task->data[2] = IndexOfSpritePaletteTag(10009);
    task->data[10] = 0;
    task->func = AnimTask_AnimateGustTornadoPalette_Step;
}

static void AnimTask_DrillPeckHitSplats_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The angle grows by 8 a frame, so a splat appears every fourth frame: eight of them, at 0, 32
    // and on to 224, in a ring of radius 13 that starts above the centre.
    if (task->data[0] % 32 == 0)
    {
        // The splat is counted before it is made, and its arguments are set before the create call
        // because its callback reads them from the shared array.
        gAnimVisualTaskCount++;
        gBattleAnimArgs[0] = Sin(task->data[0], -13);
        gBattleAnimArgs[1] = Cos(task->data[0], -13);
        gBattleAnimArgs[2] = 1;
        gBattleAnimArgs[3] = 3;
        u8 id = CreateSpriteAndAnimate(&gFlashingHitSplatSpriteTemplate, CentreX(gBattleAnimTarget),
                                       CentreY(gBattleAnimTarget), 3);
        // A splat that could not be made would hold the script's end.
        if (id >= MAX_SPRITES && gAnimVisualTaskCount != 0)
            gAnimVisualTaskCount--;
    }
    task->data[0] = (s16)(task->data[0] + 8);
    if (task->data[0] > 255)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_DrillPeckHitSplats(u8 taskId)
{
    gTasks[taskId].data[0] = 0;
    gTasks[taskId].func = AnimTask_DrillPeckHitSplats_Step;
    // Runs the first step now, so the first splat appears without waiting a frame for the task.
    AnimTask_DrillPeckHitSplats_Step(taskId);
}

void AnimTask_SetAttackerVisibility(u8 taskId)
{
    // Argument 0 means visible when it is not zero, the opposite sense of the helper's parameter,
    // hence the comparison.
    SetAttackerInvisible(gBattleAnimArgs[0] == 0);
    DestroyAnimVisualTask(taskId);
}

PC_GAME_FUNC(AnimTask_AnimateGustTornadoPalette);
PC_GAME_FUNC(AnimTask_DrillPeckHitSplats);
PC_GAME_FUNC(AnimTask_SetAttackerVisibility);
