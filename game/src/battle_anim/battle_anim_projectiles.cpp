// Aimed projectiles, pincers and rings: the sonic boom and the thrown coin,
// the swords-dance blade, the moving clamp and the vice-grip and guillotine
// pincers, the kinesis zap, circling finger, razor-wind tornado, breath puff
// and anger mark, the void lines' and rings' palette effects, the hyper
// voice ring, the falling coin, the bullet seed, the soft-boiled egg, the
// red heart projectile, the eye sparkle, fury swipes, movement waves, the
// guard ring and the vibration of a battler's back.
#include "battle_anim/battle_anim_projectiles.h"

#include <cstdlib>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_water.h"
#include "battle_scene/battler_pics.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_PROJECTILES_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_PROJECTILES_AFFINES(EFFECT_AFFINE_TABLE)

PC_ASSET_DATA(AffineAnimCmd, gAffineAnims_BiteCmds, 8 * EFFECT_AFFINE_CMDS);
// Cuts the flat command array into 8 sequences of EFFECT_AFFINE_CMDS commands. The 8 appears in
// the array size, the table type and the index sequence, and all three have to agree.
const EffectSeqTable<AffineAnimSeq, 8> gAffineAnims_Bite =
    EffectSeqsOf<AffineAnimSeq>(gAffineAnims_BiteCmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<8>());
PC_ASSET_DATA(AffineAnimCmd, gGrowingRingAffineAnimTableCmds, 1 * EFFECT_AFFINE_CMDS);
const EffectSeqTable<AffineAnimSeq, 1> gGrowingRingAffineAnimTable =
    EffectSeqsOf<AffineAnimSeq>(gGrowingRingAffineAnimTableCmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<1>());

// Read by SetProjectileTemplateTags, so it has to be filled before that call.
PC_ASSET_DATA(u16, gRedHeartProjectileTag, 1);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

LINKED_EFFECT_TEMPLATE(static, sCirclingFingerSpriteTemplate, 10064, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimCirclingFinger);
// Tag 0 and dummy graphics, because its callback makes the sprite invisible and uses it just to
// shake a battler's picture.
LINKED_EFFECT_TEMPLATE(static, sVibrateBattlerBackSpriteTemplate, 0, gDummyOamData[0], DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimVibrateBattlerBack);
LINKED_EFFECT_TEMPLATE(static, sMovingClampSpriteTemplate, 10145, gOamData_AffineNormal_ObjBlend_64x64, DUMMY_ANIMS,
                       gAffineAnims_Bite.seqs, AnimMovingClamp);
LINKED_EFFECT_TEMPLATE(static, sSmallExplosionSpriteTemplate, 10007, gOamData_AffineNormal_ObjNormal_32x32,
                       sAnims_SmallExplosion.seqs, sAffineAnims_SmallExplosion.seqs, AnimSpriteOnCritterPos);
LINKED_EFFECT_TEMPLATE(, gKinesisZapEnergySpriteTemplate, 10075, gOamData_AffineOff_ObjNormal_32x16,
                       sKinesisZapEnergyAnimTable.seqs, DUMMY_AFFINES, AnimKinesisZapEnergy);
LINKED_EFFECT_TEMPLATE(, gSwordsDanceBladeSpriteTemplate, 10005, gOamData_AffineNormal_ObjBlend_32x64, DUMMY_ANIMS,
                       sSwordsDanceBladeAffineAnimTable.seqs, AnimSwordsDanceBlade);
LINKED_EFFECT_TEMPLATE(, gSonicBoomSpriteTemplate, 10003, gOamData_AffineDouble_ObjBlend_32x16, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimSonicBoomProjectile);
LINKED_EFFECT_TEMPLATE(, gSupersonicRingSpriteTemplate, 10163, gOamData_AffineDouble_ObjNormal_16x32, DUMMY_ANIMS,
                       gGrowingRingAffineAnimTable.seqs, TranslateAnimSpriteToTargetCritterLocation);
LINKED_EFFECT_TEMPLATE(, gScreechRingSpriteTemplate, 10164, gOamData_AffineDouble_ObjNormal_16x32, DUMMY_ANIMS,
                       gGrowingRingAffineAnimTable.seqs, TranslateAnimSpriteToTargetCritterLocation);
LINKED_EFFECT_TEMPLATE(, gMetalSoundSpriteTemplate, 10260, gOamData_AffineDouble_ObjNormal_32x64, DUMMY_ANIMS,
                       gGrowingRingAffineAnimTable.seqs, TranslateAnimSpriteToTargetCritterLocation);
LINKED_EFFECT_TEMPLATE(, gEggThrowSpriteTemplate, 10175, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimThrowProjectile);
LINKED_EFFECT_TEMPLATE(static, sVoidLinesSpriteTemplate, 10178, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimVoidLines);
// Shares its tiles with the falling coin, but has dummy affines because AnimCoinThrow sets the
// rotation itself.
LINKED_EFFECT_TEMPLATE(, gCoinThrowSpriteTemplate, 10100, gOamData_AffineNormal_ObjNormal_16x16, sCoinAnimTable.seqs,
                       DUMMY_AFFINES, AnimCoinThrow);
LINKED_EFFECT_TEMPLATE(, gFallingCoinSpriteTemplate, 10100, gOamData_AffineNormal_ObjNormal_16x16, sCoinAnimTable.seqs,
                       sFallingCoinAffineAnimTable.seqs, AnimFallingCoin);
LINKED_EFFECT_TEMPLATE(, gBulletSeedSpriteTemplate, 10006, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
                       sBulletSeedAffineAnimTable.seqs, AnimBulletSeed);
LINKED_EFFECT_TEMPLATE(, gRazorWindTornadoSpriteTemplate, 10009, gOamData_AffineNormal_ObjNormal_32x64, DUMMY_ANIMS,
                       sRazorWindTornadoAffineAnimTable.seqs, AnimRazorWindTornado);
LINKED_EFFECT_TEMPLATE(, gViceGripSpriteTemplate, 10138, gOamData_AffineOff_ObjBlend_32x32, sViceGripAnimTable.seqs,
                       DUMMY_AFFINES, AnimViceGripPincer);
LINKED_EFFECT_TEMPLATE(, gGuillotineSpriteTemplate, 10138, gOamData_AffineOff_ObjBlend_32x32, sGuillotineAnimTable.seqs,
                       DUMMY_AFFINES, AnimGuillotinePincer);
LINKED_EFFECT_TEMPLATE(, gBreathPuffSpriteTemplate, 10086, gOamData_AffineOff_ObjNormal_16x16, sBreathPuffAnimTable.seqs,
                       DUMMY_AFFINES, AnimBreathPuff);
LINKED_EFFECT_TEMPLATE(, gAngerMarkSpriteTemplate, 10087, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
                       sAngerMarkAffineAnimTable.seqs, AnimAngerMark);
LINKED_EFFECT_TEMPLATE(, gSnoreZSpriteTemplate, 10197, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimTravelDiagonally);
LINKED_EFFECT_TEMPLATE(, gExplosionSpriteTemplate, 10198, gOamData_AffineOff_ObjNormal_32x32, sExplosionAnimTable.seqs,
                       DUMMY_AFFINES, AnimSpriteOnCritterPos);
// The egg's callbacks start affine sequences 1 and 2 besides the first, so the table needs at
// least three.
LINKED_EFFECT_TEMPLATE(, gSoftBoiledEggSpriteTemplate, 10202, gOamData_AffineDouble_ObjBlend_32x32, DUMMY_ANIMS,
                       sSoftBoiledEggAffineAnimTable.seqs, AnimSoftBoiledEgg);
// The ring templates with tag 10203 share one palette, so the blend done by AnimUproarRing shows
// on the others as well while that palette stays loaded.
LINKED_EFFECT_TEMPLATE(, gThinRingExpandingSpriteTemplate, 10203, gOamData_AffineDouble_ObjNormal_64x64, DUMMY_ANIMS,
                       sThinRingExpandingAffineAnimTable.seqs, AnimSpriteOnCritterPos);
LINKED_EFFECT_TEMPLATE(, gThinRingShrinkingSpriteTemplate, 10203, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
                       sThinRingShrinkingAffineAnimTable.seqs, AnimSpriteOnCritterPos);
LINKED_EFFECT_TEMPLATE(, gBlendThinRingExpandingSpriteTemplate, 10203, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
                       sThinRingExpandingAffineAnimTable.seqs, AnimBlendThinRing);
LINKED_EFFECT_TEMPLATE(, gHyperVoiceRingSpriteTemplate, 10203, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
                       sHyperVoiceRingAffineAnimTable.seqs, AnimHyperVoiceRing);
LINKED_EFFECT_TEMPLATE(, gUproarRingSpriteTemplate, 10203, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
                       sThinRingExpandingAffineAnimTable.seqs, AnimUproarRing);
LINKED_EFFECT_TEMPLATE(, gBellSpriteTemplate, 10205, gOamData_AffineOff_ObjNormal_32x32, sBellAnimTable.seqs,
                       DUMMY_AFFINES, AnimSpriteOnCritterPos);
// Not const: its two tags are 0 until SetProjectileTemplateTags writes them.
SpriteTemplate gRedHeartProjectileSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimRedHeartProjectile};
PC_GAME_RECORD(gRedHeartProjectileSpriteTemplate);
LINKED_EFFECT_TEMPLATE(, gEyeSparkleSpriteTemplate, 10218, gOamData_AffineOff_ObjNormal_16x16, sEyeSparkleAnimTable.seqs,
                       DUMMY_AFFINES, AnimEyeSparkle);
LINKED_EFFECT_TEMPLATE(, gFurySwipesSpriteTemplate, 10222, gOamData_AffineOff_ObjNormal_32x32, sAnims_FurySwipes.seqs,
                       DUMMY_AFFINES, AnimFurySwipes);
LINKED_EFFECT_TEMPLATE(, gMovementWavesSpriteTemplate, 10215, gOamData_AffineOff_ObjNormal_32x32,
                       sMovementWavesAnimTable.seqs, DUMMY_AFFINES, AnimMovementWaves);
LINKED_EFFECT_TEMPLATE(, gGuardRingSpriteTemplate, 10244, gOamData_AffineDouble_ObjBlend_64x32, DUMMY_ANIMS,
                       sGuardRingAffineAnimTable.seqs, AnimGuardRing);
LINKED_EFFECT_TEMPLATE(, gWaterPulseRingSpriteTemplate, 10288, gOamData_AffineDouble_ObjNormal_16x32, DUMMY_ANIMS,
                       sWaterPulseRingAffineAnimTable.seqs, AnimWaterPulseRing);

// Has to run before the first heart is created, or the sprite would be given tag 0.
void SetProjectileTemplateTags(void)
{
    gRedHeartProjectileSpriteTemplate.tileTag = gRedHeartProjectileTag[0];
    gRedHeartProjectileSpriteTemplate.paletteTag = gRedHeartProjectileTag[0];
}

// --- Helpers ---

// The battler's own sprite; null when it has none.
static Sprite *BattlerSprite(u8 battler)
{
    // The battler number is checked first, as it indexes the array read by the second test.
    // Callers have to handle the null result.
    if (battler >= MAX_BATTLERS_COUNT || gBattlerSpriteIds[battler] >= MAX_SPRITES)
        return nullptr;
    return &gSprites[gBattlerSpriteIds[battler]];
}

// Prefers the value the live sprite carries now, and falls back to the computed one for a battler
// without a sprite.
static u8 BattlerSpriteSubpriority(u8 battler)
{
    Sprite *s = BattlerSprite(battler);
    return s != nullptr ? s->subpriority : GetBattlerSpriteSubpriority(battler);
}

// Tells whether the next step would leave the half circle in which the sine is positive (128 is
// half a turn), which means the bounce is over. With a step of 5, an angle of 120 goes on and 125
// stops.
static bool8 AngleOverflows(Sprite *sprite, s16 step)
{
    return sprite->data[1] + step > 126;
}

// --- The telling projectile and its kin ---

void AnimSonicBoomProjectile(Sprite *sprite)
{
    // Contests mirror just the x offset of the end point; a battle attacker on the opponent's side
    // mirrors the start's y offset and both end offsets. The words are changed in place and before
    // InitSpritePosToAnimAttacker, which gets no offsets as parameters.
    if (IsContest())
    {
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    }
    else if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
        gBattleAnimArgs[3] = (s16)-gBattleAnimArgs[3];
    }
    InitSpritePosToAnimAttacker(sprite, TRUE);
    s16 ex = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[2]);
    s16 ey = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    // The flight direction, turned by a fixed 1/16 of a circle, or 7/16 in contests. It needs the
    // start position set above. Going below zero is harmless, as a u16 angle wraps around the full
    // circle.
    u16 rotation = (u16)(ArcTan2Neg((s16)(ex - sprite->x), (s16)(ey - sprite->y)) - (IsContest() ? 0x7000 : 0x1000));
    TrySetSpriteRotScale(sprite, FALSE, 0x100, 0x100, rotation);
    // Args 4 is the duration in frames; data 2 and data 4 hold the end point.
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = ex;
    sprite->data[4] = ey;
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Aims like the sonic boom but with a quarter turn (0x4000) taken off the angle. Args 4 is handed
// over as a speed, not a duration, so a distant target takes longer to reach.
void AnimCoinThrow(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    s16 ex = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[2]);
    s16 ey = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    u16 rotation = (u16)(ArcTan2Neg((s16)(ex - sprite->x), (s16)(ey - sprite->y)) - 0x4000);
    TrySetSpriteRotScale(sprite, FALSE, 0x100, 0x100, rotation);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = ex;
    sprite->data[4] = ey;
    sprite->callback = InitAnimLinearTranslationWithSpeedAndPos;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// The blade stands still until its affine sequence has ended, and then the stored step lifts it
// away.
void AnimSwordsDanceBlade(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    StoreSpriteCallbackInData6(sprite, AnimSwordsDanceBlade_Step);
}

// Raises the blade 32 pixels in 6 frames and destroys it at the top.
void AnimSwordsDanceBlade_Step(Sprite *sprite)
{
    sprite->data[0] = 6;
    sprite->data[2] = sprite->x;
    sprite->data[4] = (s16)(sprite->y - 32);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Three timed parts: args 2 is the wait before moving, args 3 the length of the move, args 4 the
// hold afterwards. Data 0 is the counter for the first two, so the other times are parked in data
// 1 and data 5 until needed.
void AnimMovingClamp(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[5] = gBattleAnimArgs[4];
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimMovingClamp_Step);
}

void AnimMovingClamp_Step(Sprite *sprite)
{
    // Taken over before data 2 and data 4 are set, as data 0 now counts the frames of the 15 pixel
    // move down.
    sprite->data[0] = sprite->data[1];
    sprite->data[2] = sprite->x;
    sprite->data[4] = (s16)(sprite->y + 15);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, AnimMovingClamp_End);
}

// A hold of n lasts n + 1 calls, since the clamp goes on the call that finds 0.
void AnimMovingClamp_End(Sprite *sprite)
{
    if (sprite->data[5] == 0)
        DestroyAnimSprite(sprite);
    else
        sprite->data[5]--;
}

// The jaw's offsets: start and end, by which jaw args[0] picks.
static void PincerOffsets(s16 *sx, s16 *sy, s16 *ex, s16 *ey)
{
    // Jaw 0 comes in from the upper right, the other from the lower left. Both travel 16 pixels on
    // each axis and stop 16 short of the centre, so that they meet around it.
    if (gBattleAnimArgs[0] == 0)
    {
        *sx = 32, *sy = -32, *ex = 16, *ey = -16;
    }
    else
    {
        *sx = -32, *sy = 32, *ex = -16, *ey = 16;
    }
}

// The start offset is added to the position the sprite was created at, while the end point is
// taken from the target. Args 0 selects both the jaw and its frame sequence.
void AnimViceGripPincer(Sprite *sprite)
{
    s16 sx, sy, ex, ey;
    PincerOffsets(&sx, &sy, &ex, &ey);
    if (gBattleAnimArgs[0] != 0)
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[0]);
    sprite->x = (s16)(sprite->x + sx);
    sprite->y = (s16)(sprite->y + sy);
    sprite->data[0] = 6;
    sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + ex);
    sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + ey);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, AnimViceGripPincer_Step);
}

// Reached when the slide is over, so the pincer stays until the later of slide and frame sequence
// has finished.
void AnimViceGripPincer_Step(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

// Closes like the vice grip, then shakes and opens again. The line is set up by hand, with the
// start in data 1 and data 3, because its steps are needed again for the way back.
void AnimGuillotinePincer(Sprite *sprite)
{
    s16 sx, sy, ex, ey;
    PincerOffsets(&sx, &sy, &ex, &ey);
    if (gBattleAnimArgs[0] != 0)
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[0]);
    sprite->data[0] = 6;
    sprite->x = (s16)(sprite->x + sx);
    sprite->y = (s16)(sprite->y + sy);
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + ex);
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + ey);
    // Turns the end points in data 1 to data 4 into steps, so the positions have to be complete
    // before it. The jaw and the frame count go to data 5 and data 6, which stay untouched until
    // the opening.
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = gBattleAnimArgs[0];
    sprite->data[6] = sprite->data[0];
    sprite->callback = AnimGuillotinePincer_Step1;
}

// Goes on once the slide and the frame sequence are both done. The slide is tested first and so
// advances on every call.
void AnimGuillotinePincer_Step1(Sprite *sprite)
{
    if (!AnimTranslateLinear(sprite) || !SpriteAnimDone(sprite))
        return;
    SeekSpriteAnim(sprite, 0);
    // Moves the offset into the base position, so that the shake and the way back both start from
    // an offset of 0 at the closed jaw.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 2;
    sprite->y2 = -2;
    // These two held the running offsets of the line. Here they become the shake's toggle and its
    // call counter.
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->animPaused = TRUE;
    // Bit 0 is the sign of each step: the line runs back.
    sprite->data[1] ^= 1;
    sprite->data[2] ^= 1;
    // Counted down to 0 by the way in, so the 6 frames are loaded again for the way out.
    sprite->data[0] = sprite->data[6];
    sprite->callback = AnimGuillotinePincer_Step2;
}

// The toggle lets the offset change sign on every second call, so the jaw jumps between (2, -2)
// and (-2, 2). On call 51 the opening begins.
void AnimGuillotinePincer_Step2(Sprite *sprite)
{
    // The jaws shake while they hold.
    if (sprite->data[3] != 0)
    {
        sprite->x2 = (s16)-sprite->x2;
        sprite->y2 = (s16)-sprite->y2;
    }
    sprite->data[3] ^= 1;
    if (++sprite->data[4] == 51)
    {
        sprite->animPaused = FALSE;
        sprite->x2 = 0;
        sprite->y2 = 0;
        // Back to 0 because the line uses these as its running offsets again; a leftover count
        // would shift the way out.
        sprite->data[3] = 0;
        sprite->data[4] = 0;
        // Flipping bit 0 picks the other jaw's frame sequence, 0 for 1 and 1 for 0.
        StartSpriteAnim(sprite, (u8)(sprite->data[5] ^ 1));
        sprite->callback = AnimGuillotinePincer_Step3;
    }
}

// The reversed line covers the same 16 pixels outward, and the jaw vanishes where it first
// appeared.
void AnimGuillotinePincer_Step3(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
        DestroyAnimSprite(sprite);
}

void AnimKinesisZapEnergy(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    // On the opponent's side the offset is mirrored, and stays so.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        sprite->hFlip = TRUE;
    }
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    // Any value other than 0 turns the picture upside down, independently of the side.
    if (gBattleAnimArgs[2] != 0)
        sprite->vFlip = TRUE;
    sprite->callback = RunStoredCallbackWhenAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Hands the ellipse its parameters in data 1 to data 4 and leaves the movement and the end to the
// shared callback.
void AnimCirclingFinger(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->data[4] = gBattleAnimArgs[3];
    sprite->data[2] = gBattleAnimArgs[4];
    sprite->data[3] = gBattleAnimArgs[5];
    sprite->callback = TranslateSpriteInEllipse;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    // Run at once, so the finger is on its path in the first frame and does not flash at the
    // centre. The stored callback has to be set before this.
    sprite->callback(sprite);
}

// The tornado starts 16 pixels lower for an attacker on the player's side. Its circling values are
// in data 0 to data 3 before the movement callback is run once directly, which avoids a frame at
// the centre.
void AnimRazorWindTornado(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    if (!BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->y = (s16)(sprite->y + 16);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->data[2] = gBattleAnimArgs[5];
    sprite->data[3] = gBattleAnimArgs[6];
    sprite->callback = TranslateSpriteInCircle;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback(sprite);
}

// The puff leaves from 32 pixels in front of the attacker, to the right for the player's side and
// to the left for the other, with a frame sequence for each direction.
void AnimBreathPuff(Sprite *sprite)
{
    if (!BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        StartSpriteAnim(sprite, 0);
        sprite->x = (s16)(CentreX(gBattleAnimAttacker) + 32);
        sprite->data[1] = 64;
    }
    else
    {
        StartSpriteAnim(sprite, 1);
        sprite->x = (s16)(CentreX(gBattleAnimAttacker) - 32);
        sprite->data[1] = -64;
    }
    sprite->y = CentreY(gBattleAnimAttacker);
    // At a speed of 64 in 8.8, a quarter pixel per frame, 52 frames carry the puff 13 pixels. A y
    // step of 0 keeps it level, and the running offsets in data 3 and data 4 have to start at 0.
    sprite->data[0] = 52;
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->callback = TranslateSpriteLinearFixedPoint;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void AnimAngerMark(Sprite *sprite)
{
    // The side test below uses the battler picked here, so a mark on the target is mirrored by the
    // target's side, not the attacker's.
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    if (BattlerOnOpponentSide(battler))
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    sprite->x = (s16)(CentreX(battler) + gBattleAnimArgs[1]);
    sprite->y = (s16)(CentreY(battler) + gBattleAnimArgs[2]);
    // Keeps the mark from being cut off at the top of the screen over a high battler.
    if (sprite->y < 8)
        sprite->y = 8;
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
}

void AnimEyeSparkle(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->callback = AnimEyeSparkle_Step;
}

void AnimEyeSparkle_Step(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

static void AnimFurySwipes_Step(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

// Placed relative to the position it was created at, not to a battler. Args 2 is the frame
// sequence, and the swipe lasts exactly as long as that does.
void AnimFurySwipes(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[2]);
    sprite->callback = AnimFurySwipes_Step;
}

void AnimMovementWaves(Sprite *sprite)
{
    // A count of 0 has to be caught here: the step decrements before it tests, so 0 would become
    // -1 and the waves would repeat thousands of times.
    if (gBattleAnimArgs[2] == 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = CentreX(battler);
    sprite->y = CentreY(battler);
    // Args 1 selects the side as well as the frame sequence: 0 puts the waves to the right, any
    // other value to the left.
    sprite->x = (s16)(gBattleAnimArgs[1] == 0 ? sprite->x + 32 : sprite->x - 32);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[1];
    StartSpriteAnim(sprite, (u8)sprite->data[1]);
    sprite->callback = AnimMovementWaves_Step;
}

void AnimMovementWaves_Step(Sprite *sprite)
{
    if (!SpriteAnimDone(sprite))
        return;
    // The first play was started by the setup, so a count of 3 gives three plays: two restarts and
    // then the end.
    if (--sprite->data[0] != 0)
        StartSpriteAnim(sprite, (u8)sprite->data[1]);
    else
        DestroyAnimSprite(sprite);
}

// With a visible partner in a double battle the ring is centred between the two and uses affine
// sequence 1; otherwise it surrounds the attacker alone. XOR with BIT_FLANK gives the partner's
// number.
void AnimGuardRing(Sprite *sprite)
{
    if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && IsBattlerSpriteVisible(gBattleAnimAttacker ^ BIT_FLANK))
    {
        SetAverageBattlerPositions(gBattleAnimAttacker, FALSE, &sprite->x, &sprite->y);
        sprite->y = (s16)(sprite->y + 40);
        StartSpriteAffineAnim(sprite, 1);
    }
    else
    {
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + 40);
    }
    sprite->data[0] = 13;
    sprite->data[2] = sprite->x;
    // From 40 pixels below the coordinate to 32 above it, in 13 frames.
    sprite->data[4] = (s16)(sprite->y - 72);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Flies to the target in 95 frames along a line whose start is given in data 1 and data 3. Data 5
// stays outside the line's values and serves as the angle of the wave.
void AnimRedHeartProjectile(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = 95;
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimLinearTranslation(sprite);
    sprite->callback = AnimRedHeartProjectile_Step;
}

void AnimRedHeartProjectile_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // Added after the line has set its offset for this frame, so the wave rides on the straight
    // path. It swings 14 pixels, and at 4 per frame a full wave takes 64 frames, giving about one
    // and a half on the way.
    sprite->y2 = (s16)(sprite->y2 + Sin(sprite->data[5], 14));
    sprite->data[5] = (s16)((sprite->data[5] + 4) & 0xFF);
}

// An invisible driver: it shakes the target's picture, although its own position is taken from the
// attacker. Args 2 is the number of repeats and args 3 the width of the shake.
void AnimVibrateBattlerBack(Sprite *sprite)
{
    sprite->invisible = TRUE;
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    sprite->x = (s16)(BattlerOnOpponentSide(gBattleAnimAttacker) ? sprite->x - gBattleAnimArgs[0]
                                                                 : sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = gBattlerSpriteIds[gBattleAnimTarget & 3];
    sprite->callback = AnimVibrateBattlerBack_Step;
}

void AnimVibrateBattlerBack_Step(Sprite *sprite)
{
    // The cast turns a negative id into a large one, so a single comparison rejects both that and
    // an id past the table. The countdown still runs without a target, so the sprite ends on time.
    Sprite *target = (u16)sprite->data[2] < MAX_SPRITES ? &gSprites[sprite->data[2]] : nullptr;
    if (target != nullptr)
        target->x2 = (s16)(target->x2 + sprite->data[1]);
    // The sign flips on each call, so the picture alternates between the offset and its resting
    // place: with 3 it is at 3, 0, 3, 0.
    sprite->data[1] = (s16)-sprite->data[1];
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    // An odd number of shakes would leave the picture displaced, so the offset is cleared outright
    // at the end.
    if (target != nullptr)
        target->x2 = 0;
    DestroySpriteAndMatrix(sprite);
}

// --- Palette effects ---

void AnimVoidLines(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    // Data 0 becomes an index into the whole palette buffer, where sprite palettes follow the 16
    // background ones: index 2 gives 288. A negative value marks a missing palette.
    u8 index = IndexOfSpritePaletteTag(10178);
    // Without its palette the lines rotate nothing.
    sprite->data[0] = index < 16 ? (s16)((index + 16) * 16) : -1;
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->callback = AnimVoidLines_Step;
}

// Every second call moves colours 8 to 15 down one place, with the first going to the end. The
// count in data 2 runs even without a palette, so the effect still ends after 48 calls.
void AnimVoidLines_Step(Sprite *sprite)
{
    if (++sprite->data[1] < 2)
        return;
    sprite->data[1] = 0;
    if (sprite->data[0] >= 0)
    {
        u16 *colours = &gPlttBufferFaded[sprite->data[0] + 8];
        u16 first = colours[0];
        for (u32 i = 0; i < 7; i++)
            colours[i] = colours[i + 1];
        colours[7] = first;
    }
    // 24 moves are three full rounds of 8 colours, so the palette ends in the order it began. A
    // count that is not a multiple of 8 would leave it shifted.
    if (++sprite->data[2] == 24)
        DestroyAnimSprite(sprite);
}

// Tints the ring's palette before showing it. The range starts at colour 1 and covers 15 entries,
// leaving out the transparent colour 0: palette index 3 starts at 305. Args 4 is the colour and
// args 5 the strength.
void AnimUproarRing(Sprite *sprite)
{
    u8 index = IndexOfSpritePaletteTag(10203);
    if (index != 0xFF)
        BlendPalette((u16)(256 + index * 16 + 1), 15, (u8)gBattleAnimArgs[5], (u16)gBattleAnimArgs[4]);
    StartSpriteAffineAnim(sprite, 1);
    // Assigned before the direct call, so that a callback set inside AnimSpriteOnCritterPos is not
    // overwritten.
    sprite->callback = AnimSpriteOnCritterPos;
    sprite->callback(sprite);
}

// With a visible partner in a double battle the ring belongs between the two. The placing is left
// to AnimSpriteOnCritterPos, so the distance to the middle is written into args 0 beforehand.
void AnimBlendThinRing(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[2] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    if (IsDoubleBattle() && IsBattlerSpriteVisible(battler ^ BIT_FLANK))
    {
        s16 ax, ay;
        SetAverageBattlerPositions(battler, (bool8)(gBattleAnimArgs[3] ^ 1), &ax, &ay);
        s16 bx = GetBattlerSpriteCoord(battler, gBattleAnimArgs[3] == 1 ? BATTLER_COORD_X : BATTLER_COORD_X_2);
        // The distance has opposite signs on the two sides. On the opponent's, a battler at 200
        // with a middle of 180 and args 0 of 0 gives 20; on the player's, 72 with a middle of 52
        // gives -20 and the script's own offset is dropped.
        if (BattlerOnOpponentSide(battler))
            gBattleAnimArgs[0] = (s16)(2 * gBattleAnimArgs[0] + (bx - ax));
        else
            gBattleAnimArgs[0] = (s16)(ax - bx);
    }
    sprite->callback = AnimSpriteOnCritterPos;
    sprite->callback(sprite);
}

// --- The hyper voice ring ---

void AnimHyperVoiceRing(Sprite *sprite)
{
    // Args 5 reverses the direction, so the ring can run from target to attacker. Args 6 picks
    // plain coordinates or those that follow the picture, for both ends alike.
    u8 src = gBattleAnimArgs[5] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    u8 dst = gBattleAnimArgs[5] != 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    u8 kindX = gBattleAnimArgs[6] == 0 ? BATTLER_COORD_X : BATTLER_COORD_X_2;
    u8 kindY = gBattleAnimArgs[6] == 0 ? BATTLER_COORD_Y : BATTLER_COORD_Y_PIC_OFFSET;
    s16 sx;
    if (BattlerOnOpponentSide(src))
    {
        sx = (s16)(GetBattlerSpriteCoord(src, kindX) + gBattleAnimArgs[0]);
        // The ring is layered against the receiver's partner when that one is visible, otherwise
        // against the receiver. A lower subpriority is drawn in front, so one less puts the ring
        // over that picture.
        u8 near = IsBattlerSpriteVisible(dst ^ BIT_FLANK) ? (u8)(dst ^ BIT_FLANK) : dst;
        sprite->subpriority = (u8)(BattlerSpriteSubpriority(near) - 1);
    }
    else
    {
        sx = (s16)(GetBattlerSpriteCoord(src, kindX) - gBattleAnimArgs[0]);
        u8 partner = src ^ BIT_FLANK;
        Sprite *own = BattlerSprite(src);
        Sprite *other = BattlerSprite(partner);
        // With two visible pictures the layer depends on which stands further left: if the source
        // does, the ring goes just behind its partner, otherwise just in front of the source. The
        // null tests cover a battler without a sprite.
        if (!IsContest() && IsBattlerSpriteVisible(partner) && own != nullptr && other != nullptr)
            sprite->subpriority = (u8)(own->x < other->x ? other->subpriority + 1 : own->subpriority - 1);
        else
            sprite->subpriority = (u8)(BattlerSpriteSubpriority(src) - 1);
    }
    s16 sy = (s16)(GetBattlerSpriteCoord(src, kindY) + gBattleAnimArgs[1]);
    s16 ex, ey;
    // Aims at the middle of both receivers when the partner is visible, and at the single receiver
    // otherwise.
    if (!IsContest() && IsBattlerSpriteVisible(dst ^ BIT_FLANK))
    {
        SetAverageBattlerPositions(dst, (bool8)(gBattleAnimArgs[6] != 0), &ex, &ey);
    }
    else
    {
        ex = GetBattlerSpriteCoord(dst, kindX);
        ey = GetBattlerSpriteCoord(dst, kindY);
    }
    ex = (s16)(BattlerOnOpponentSide(dst) ? ex + gBattleAnimArgs[3] : ex - gBattleAnimArgs[3]);
    ey = (s16)(ey + gBattleAnimArgs[4]);
    // The start goes into the sprite and into data 1 and data 3 together, because
    // InitAnimLinearTranslation works out the steps from the data words.
    sprite->x = sprite->data[1] = sx;
    sprite->y = sprite->data[3] = sy;
    sprite->data[2] = ex;
    sprite->data[4] = ey;
    // The x offset is also the frame count.
    sprite->data[0] = gBattleAnimArgs[0];
    InitAnimLinearTranslation(sprite);
    sprite->callback = AnimHyperVoiceRing_WaitEnd;
    sprite->callback(sprite);
}

void AnimHyperVoiceRing_WaitEnd(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        // Has to come before the destroy call, while the sprite still knows its matrix.
        FreeSpriteOamMatrix(sprite);
        DestroyAnimSprite(sprite);
    }
}

// --- The coin and the seed ---

void AnimFallingCoin(Sprite *sprite)
{
    // Starts 8 pixels lower. The height is negative because y grows downwards, so the bounce goes
    // up.
    sprite->y = (s16)(sprite->y + 8);
    sprite->data[2] = -16;
    sprite->callback = AnimFallingCoin_Step;
}

// Drifts half a pixel per call, to the left for an attacker on the player's side, while the sine
// lifts it. A bounce takes 26 calls, with angles 0 to 125, so two bounces of 16 and 8 pixels carry
// the coin 26 pixels sideways.
void AnimFallingCoin_Step(Sprite *sprite)
{
    sprite->data[0] = (s16)(sprite->data[0] + 0x80);
    sprite->x2 = (s16)(sprite->data[0] >> 8);
    if (!BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->x2 = (s16)-sprite->x2;
    sprite->y2 = Sin(sprite->data[1], sprite->data[2]);
    if (AngleOverflows(sprite, 5))
    {
        // A bounce ends: the next is half as high.
        sprite->data[1] = 0;
        sprite->data[2] = (s16)(sprite->data[2] / 2);
        if (++sprite->data[3] == 2)
            DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[1] = (s16)(sprite->data[1] + 5);
}

// Flies straight for 20 frames with the affine sequence held still; the seed begins to spin when
// it bounces off the target.
void AnimBulletSeed(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = 20;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[4] = CentreY(gBattleAnimTarget);
    sprite->callback = StartAnimLinearTranslation;
    sprite->affineAnimPaused = TRUE;
    StoreSpriteCallbackInData6(sprite, AnimBulletSeed_Step1);
}

// Runs once on arrival, so the hit sound plays a single time. The flight's offset is moved into
// the base position, which makes the bounce start at the point of impact.
void AnimBulletSeed_Step1(Sprite *sprite)
{
    PlaySE12WithPanning(159, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
    SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
    // Clears the leftovers of the flight, so it has to come before data 6 and data 7 are given
    // their new values.
    for (s16 &word : sprite->data)
        word = 0;
    // A bounce height between 12 and 19 pixels, negative for upwards.
    sprite->data[6] = (s16)(-12 - (Random() & 7));
    sprite->affineAnimPaused = FALSE;
    // A speed of 160 to 319 in 8.8, about 0.6 to 1.25 pixels per call. Its lowest bit also decides
    // the direction, so seeds scatter to both sides.
    sprite->data[7] = (s16)(Random() % 160 + 160);
    sprite->callback = AnimBulletSeed_Step2;
}

// The angle goes from 0 to 120 in steps of 8, so the single bounce lasts 16 calls. In that time
// the seed drifts 10 to 19 pixels.
void AnimBulletSeed_Step2(Sprite *sprite)
{
    sprite->data[0] = (s16)(sprite->data[0] + sprite->data[7]);
    sprite->x2 = (s16)(sprite->data[0] >> 8);
    if (sprite->data[7] & 1)
        sprite->x2 = (s16)-sprite->x2;
    sprite->y2 = Sin(sprite->data[1], sprite->data[6]);
    if (AngleOverflows(sprite, 8))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[1] = (s16)(sprite->data[1] + 8);
}

// --- The soft-boiled egg ---

void AnimSoftBoiledEgg(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    // An upward speed of 3.5 pixels in 8.8, and below it a sideways speed of 160, or 0.625 pixels.
    // Args 2 is saved in data 7 because the steps much later still depend on it.
    sprite->data[0] = 0x380;
    sprite->data[1] = 0;
    sprite->data[2] = BattlerOnOpponentSide(gBattleAnimAttacker) ? -160 : 160;
    sprite->data[7] = gBattleAnimArgs[2];
    sprite->callback = AnimSoftBoiledEgg_Step1;
}

// A throw under gravity: the speed drops by an eighth of a pixel per call and turns negative. The
// egg climbs 39 pixels and falls below its start on call 51, about 31 pixels to the side.
void AnimSoftBoiledEgg_Step1(Sprite *sprite)
{
    sprite->y2 = (s16)(sprite->y2 - (sprite->data[0] >> 8));
    sprite->data[0] = (s16)(sprite->data[0] - 0x20);
    sprite->x2 = (s16)(sprite->data[1] >> 8);
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[2]);
    if (sprite->y2 > 0)
    {
        // Makes the landing point the new base, so the later rise counts from there.
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[0] = 0;
        StartSpriteAffineAnim(sprite, 1);
        sprite->callback = AnimSoftBoiledEgg_Step2;
    }
}

// Rests for 20 calls before affine sequence 2 begins; the next step waits for that one to end.
void AnimSoftBoiledEgg_Step2(Sprite *sprite)
{
    if (++sprite->data[0] == 20)
    {
        StartSpriteAffineAnim(sprite, 2);
        sprite->callback = AnimSoftBoiledEgg_Step3;
    }
}

// Once the sequence has ended, the egg splits by data 7. A 32x32 picture takes 16 tiles, so 16
// selects the second picture of the sheet and 32 the third. The sprite with data 7 at 0 rises and
// fades; the other goes straight to waiting.
void AnimSoftBoiledEgg_Step3(Sprite *sprite)
{
    if (!SpriteAffineAnimDone(sprite))
        return;
    StartSpriteAffineAnim(sprite, 1);
    sprite->data[0] = 0;
    if (sprite->data[7] == 0)
    {
        sprite->oam.tileNum = (u16)(sprite->oam.tileNum + 16);
        sprite->callback = AnimSoftBoiledEgg_Step3_Callback1;
    }
    else
    {
        sprite->oam.tileNum = (u16)(sprite->oam.tileNum + 32);
        sprite->callback = AnimSoftBoiledEgg_Step4;
    }
}

void AnimSoftBoiledEgg_Step3_Callback1(Sprite *sprite)
{
    sprite->y2 = (s16)(sprite->y2 - 2);
    // Nine calls of 2 pixels lift it by 18 before the fade. Data 0 then becomes the blend weight,
    // starting at its full 16.
    if (++sprite->data[0] == 9)
    {
        sprite->data[0] = 16;
        sprite->data[1] = 0;
        SetGpuReg(REG_OFFSET_BLDCNT, 0x3F40);
        SetGpuReg(REG_OFFSET_BLDALPHA, 16);
        sprite->callback = AnimSoftBoiledEgg_Step3_Callback2;
    }
}

void AnimSoftBoiledEgg_Step3_Callback2(Sprite *sprite)
{
    // Lowers the weight on the first call and every third one after it, so going from 16 to 0
    // takes 46 calls.
    if (sprite->data[1]++ % 3 == 0)
    {
        sprite->data[0]--;
        // The sprite's weight is in the low byte and the background's in the high byte, and they
        // add up to 16 to keep the brightness even: 15 gives 0x010F.
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - sprite->data[0]) << 8) | sprite->data[0]));
        if (sprite->data[0] == 0)
            sprite->callback = AnimSoftBoiledEgg_Step4;
    }
}

void AnimSoftBoiledEgg_Step4(Sprite *sprite)
{
    // Waits for the script's signal.
    if (gBattleAnimArgs[7] != -1)
        return;
    // Hidden one call before the blend registers are cleared, so the faded sprite cannot flash up
    // solid. Only the sprite with data 7 at 0 changed those registers, so the other one leaves
    // them alone.
    sprite->invisible = TRUE;
    if (sprite->data[7] == 0)
        sprite->callback = AnimSoftBoiledEgg_Step4_Callback;
    else
        DestroyAnimSprite(sprite);
}

void AnimSoftBoiledEgg_Step4_Callback(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyAnimSprite(sprite);
}
