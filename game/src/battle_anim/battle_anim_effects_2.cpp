// The general effect sprites: projectiles aimed at a battler, the pincers,
// the rings, the coin, seed and egg, and the particles that move by their
// own formulas (orbiting orbs, hearts, the angel and devil, music notes),
// with the tasks that load and free the music notes' extra palettes.
#include "battle_anim/battle_anim_effects_2.h"

#include <cstdlib>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_ghost.h"
#include "battle_anim/battle_anim_water.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "gfx/scanline_effect.h"
#include "system/fixed_point.h"
#include "vnt/hardware.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_EFFECTS_2_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_EFFECTS_2_AFFINES(EFFECT_AFFINE_TABLE)
PC_ASSET_DATA(AnimCmd, gMusicNotesAnimTableCmds, 8 * EFFECT_ANIM_CMDS);
// The command array's size, the table's length and the index sequence must agree: eight sequences
// of EFFECT_ANIM_CMDS commands. Change one number and the other two have to follow, or sequences
// would point past the array.
const EffectSeqTable<AnimSeq, 8> gMusicNotesAnimTable =
    EffectSeqsOf<AnimSeq>(gMusicNotesAnimTableCmds, EFFECT_ANIM_CMDS, std::make_index_sequence<8>());
PC_ASSET_DATA(AffineAnimCmd, gAffineAnims_BiteCmds, 8 * EFFECT_AFFINE_CMDS);
const EffectSeqTable<AffineAnimSeq, 8> gAffineAnims_Bite =
    EffectSeqsOf<AffineAnimSeq>(gAffineAnims_BiteCmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<8>());
PC_ASSET_DATA(AffineAnimCmd, gGrowingRingAffineAnimTableCmds, 1 * EFFECT_AFFINE_CMDS);
const EffectSeqTable<AffineAnimSeq, 1> gGrowingRingAffineAnimTable =
    EffectSeqsOf<AffineAnimSeq>(gGrowingRingAffineAnimTableCmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<1>());

// These six lists are not attached to a sprite template. The battler-shaping tasks below hand them
// to PrepareAffineAnimInTaskData and step them from the task, because the sprite being reshaped is
// the battler's own.
PC_ASSET_DATA(AffineAnimCmd, sSplashEffectAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sGrowAndShrinkAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sThrashMoveCritterAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sStretchAttackerAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnims_StretchBattlerUp, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sUproarAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);

// SetMusicNotePalette indexes this table with half of its b argument and falls back to entry 0
// when that is out of range.
PC_ASSET_DATA(u16, gMusicNotePaletteTagsTable, MUSIC_NOTE_PALETTE_TAGS);
// Compressed data: AnimTask_LoadMusicNotesPals unpacks it into a temporary buffer and takes three
// palettes from it, at halfwords 0, 32 and 64.
PC_ASSET_DATA(u32, gBattleAnimSpritePal_MusicNotes2, MUSIC_NOTES2_PAL_WORDS);
PC_ASSET_DATA(u16, gHealBellMusicNoteTag, 1);
PC_ASSET_DATA(u16, gRedHeartProjectileTag, 1);
PC_ASSET_DATA(u32, gBattleAnimBg_AttractGfx, ATTRACT_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBg_AttractPal, ATTRACT_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBg_AttractTilemap, ATTRACT_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_ScaryFaceOpponent, 0x400);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_ScaryFaceContest, 0x400);
// The first eight data words of the speed dust task, copied in by AnimTask_SpeedDust. They set
// where its counters and flags start, so a change here shifts the blinking and the number of
// particles made.
PC_ASSET_DATA(s16, sSpeedDustStartWords, 8);
PC_ASSET_DATA(SpeedDustPos, sSpeedDustPosTable, 4);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

// An effect template with the linkage given.
#define LINKED_EFFECT_TEMPLATE(linkage, name, tag, oam, anims, affines, callback) \
    linkage EFFECT_TEMPLATE(name, tag, oam, anims, affines, callback)

LINKED_EFFECT_TEMPLATE(static, sCirclingFingerSpriteTemplate, 10064, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimCirclingFinger);
LINKED_EFFECT_TEMPLATE(static, sBouncingMusicNoteSpriteTemplate, 10072, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimBouncingMusicNote);
// A sprite that draws nothing. Its callback hides it at once, and it then serves as a timer that
// shakes the target's sprite.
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
// The callback reads the id of its owning task from data[7], so whoever creates this sprite must
// set that word, and the flight time in data[0], before the callback first runs.
LINKED_EFFECT_TEMPLATE(, gAirWaveProjectileSpriteTemplate, 10003, gOamData_AffineOff_ObjBlend_32x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimAirWaveProjectile);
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
LINKED_EFFECT_TEMPLATE(, gPencilSpriteTemplate, 10002, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimPencil);
LINKED_EFFECT_TEMPLATE(, gSnoreZSpriteTemplate, 10197, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimTravelDiagonally);
LINKED_EFFECT_TEMPLATE(, gExplosionSpriteTemplate, 10198, gOamData_AffineOff_ObjNormal_32x32, sExplosionAnimTable.seqs,
                       DUMMY_AFFINES, AnimSpriteOnCritterPos);
LINKED_EFFECT_TEMPLATE(, gSoftBoiledEggSpriteTemplate, 10202, gOamData_AffineDouble_ObjBlend_32x32, DUMMY_ANIMS,
                       sSoftBoiledEggAffineAnimTable.seqs, AnimSoftBoiledEgg);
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
LINKED_EFFECT_TEMPLATE(, gSpeedDustSpriteTemplate, 10207, gOamData_AffineOff_ObjNormal_16x16, sSpeedDustAnimTable.seqs,
                       DUMMY_AFFINES, AnimSpeedDust);
LINKED_EFFECT_TEMPLATE(, gBellSpriteTemplate, 10205, gOamData_AffineOff_ObjNormal_32x32, sBellAnimTable.seqs,
                       DUMMY_AFFINES, AnimSpriteOnCritterPos);
// Written out by hand because its tags come from a data array. Both stay 0 until
// SetEffects2TemplateTags has run, so that call must come before a sprite is made from this
// template.
SpriteTemplate gHealBellMusicNoteSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimHealBellMusicNote};
PC_GAME_RECORD(gHealBellMusicNoteSpriteTemplate);
LINKED_EFFECT_TEMPLATE(, gMagentaHeartSpriteTemplate, 10210, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimMagentaHeart);
// As with the heal bell note, the two zero tags are placeholders that SetEffects2TemplateTags
// fills in.
SpriteTemplate gRedHeartProjectileSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimRedHeartProjectile};
PC_GAME_RECORD(gRedHeartProjectileSpriteTemplate);
LINKED_EFFECT_TEMPLATE(, gRedHeartBurstSpriteTemplate, 10216, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimParticleBurst);
LINKED_EFFECT_TEMPLATE(, gRedHeartRisingSpriteTemplate, 10216, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimRedHeartRising);
LINKED_EFFECT_TEMPLATE(, gHiddenPowerOrbSpriteTemplate, 10217, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
                       sHiddenPowerOrbAffineAnimTable.seqs, AnimOrbitFast);
LINKED_EFFECT_TEMPLATE(, gHiddenPowerOrbScatterSpriteTemplate, 10217, gOamData_AffineDouble_ObjNormal_16x16, DUMMY_ANIMS,
                       sHiddenPowerOrbAffineAnimTable.seqs, AnimOrbitScatter);
LINKED_EFFECT_TEMPLATE(, gSpitUpOrbSpriteTemplate, 10237, gOamData_AffineDouble_ObjNormal_8x8, DUMMY_ANIMS,
                       sSpitUpOrbAffineAnimTable.seqs, AnimSpitUpOrb);
LINKED_EFFECT_TEMPLATE(, gEyeSparkleSpriteTemplate, 10218, gOamData_AffineOff_ObjNormal_16x16, sEyeSparkleAnimTable.seqs,
                       DUMMY_AFFINES, AnimEyeSparkle);
LINKED_EFFECT_TEMPLATE(, gAngelSpriteTemplate, 10220, gOamData_AffineOff_ObjNormal_32x32, sAngelSpriteAnimTable.seqs,
                       DUMMY_AFFINES, AnimAngel);
LINKED_EFFECT_TEMPLATE(, gPinkHeartSpriteTemplate, 10219, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimPinkHeart);
LINKED_EFFECT_TEMPLATE(, gDevilSpriteTemplate, 10221, gOamData_AffineOff_ObjNormal_32x32, sDevilAnimTable.seqs,
                       DUMMY_AFFINES, AnimDevil);
LINKED_EFFECT_TEMPLATE(, gFurySwipesSpriteTemplate, 10222, gOamData_AffineOff_ObjNormal_32x32, sAnims_FurySwipes.seqs,
                       DUMMY_AFFINES, AnimFurySwipes);
LINKED_EFFECT_TEMPLATE(, gMovementWavesSpriteTemplate, 10215, gOamData_AffineOff_ObjNormal_32x32,
                       sMovementWavesAnimTable.seqs, DUMMY_AFFINES, AnimMovementWaves);
LINKED_EFFECT_TEMPLATE(, gJaggedMusicNoteSpriteTemplate, 10225, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimJaggedMusicNote);
LINKED_EFFECT_TEMPLATE(, gPerishSongMusicNoteSpriteTemplate, 10206, gOamData_AffineNormal_ObjNormal_16x16,
                       gMusicNotesAnimTable.seqs, sPerishSongMusicNoteAffineAnimTable.seqs, AnimPerishSongMusicNote);
LINKED_EFFECT_TEMPLATE(, gPerishSongMusicNote2SpriteTemplate, 10206, gOamData_AffineNormal_ObjNormal_16x16,
                       gMusicNotesAnimTable.seqs, sPerishSongMusicNoteAffineAnimTable.seqs, AnimPerishSongMusicNote2);
LINKED_EFFECT_TEMPLATE(, gGuardRingSpriteTemplate, 10244, gOamData_AffineDouble_ObjBlend_64x32, DUMMY_ANIMS,
                       sGuardRingAffineAnimTable.seqs, AnimGuardRing);
LINKED_EFFECT_TEMPLATE(, gWaterPulseRingSpriteTemplate, 10288, gOamData_AffineDouble_ObjNormal_16x32, DUMMY_ANIMS,
                       sWaterPulseRingAffineAnimTable.seqs, AnimWaterPulseRing);

// Completes the two templates whose tags are data. The tag arrays must already hold their values
// when this runs, since the tags are copied and not looked up again here. One value serves as both
// the tile tag and the palette tag.
void SetEffects2TemplateTags(void)
{
    gHealBellMusicNoteSpriteTemplate.tileTag = gHealBellMusicNoteTag[0];
    gHealBellMusicNoteSpriteTemplate.paletteTag = gHealBellMusicNoteTag[0];
    gRedHeartProjectileSpriteTemplate.tileTag = gRedHeartProjectileTag[0];
    gRedHeartProjectileSpriteTemplate.paletteTag = gRedHeartProjectileTag[0];
}

// --- Helpers ---

// The battler's own sprite; null when it has none.
static Sprite *BattlerSprite(u8 battler)
{
    // The battler number is tested first because it indexes gBattlerSpriteIds. An id of
    // MAX_SPRITES or more means the battler has no sprite. Callers must be ready for null.
    if (battler >= MAX_BATTLERS_COUNT || gBattlerSpriteIds[battler] >= MAX_SPRITES)
        return nullptr;
    return &gSprites[gBattlerSpriteIds[battler]];
}

// Prefers the subpriority the battler's sprite has now, which may differ from the standard one,
// and uses the standard value when there is no sprite to ask.
static u8 BattlerSpriteSubpriority(u8 battler)
{
    Sprite *s = BattlerSprite(battler);
    return s != nullptr ? s->subpriority : GetBattlerSpriteSubpriority(battler);
}

// Tells whether the next step would take the angle in data[1] past 126, just short of the half
// turn at 128. Up to there the sine keeps one sign, so the caller's arc stays on one side of its
// base line. From 0 in steps of 5 the last angle drawn is 125, as 130 is refused; in steps of 8 it
// is 120.
static bool8 AngleOverflows(Sprite *sprite, s16 step)
{
    return sprite->data[1] + step > 126;
}

// --- The telling projectile and its kin ---

void AnimSonicBoomProjectile(Sprite *sprite)
{
    // Arguments 2 and 3 offset the end point and argument 4 is the flight time. They are mirrored
    // in the shared argument array itself, so later readers see the changed signs. This must come
    // before the sprite is placed, because argument 1 belongs to the start position.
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
    // The angle from start to end point, less a fixed turn for the picture. A full turn is
    // 0x10000, so 0x1000 is 22.5 degrees and 0x7000 is 157.5. The cast to u16 wraps a negative
    // result into the same circle.
    u16 rotation = (u16)(ArcTan2Neg((s16)(ex - sprite->x), (s16)(ey - sprite->y)) - (IsContest() ? 0x7000 : 0x1000));
    TrySetSpriteRotScale(sprite, FALSE, 0x100, 0x100, rotation);
    // StartAnimLinearTranslation expects the frame count in data[0] and the end point in data[2]
    // and data[4]. It takes the start from the sprite's own position, so x and y must be final by
    // now.
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = ex;
    sprite->data[4] = ey;
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Built like the sonic boom, with three differences: just the end point's x is mirrored for an
// opponent, the picture is turned by a quarter circle (0x4000), and argument 4 goes to a
// translator that works from a speed and not from a frame count.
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

// Runs in two parts. The blade first plays its affine animation in place; when that ends, the
// stored callback AnimSwordsDanceBlade_Step sends it upwards.
void AnimSwordsDanceBlade(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    StoreSpriteCallbackInData6(sprite, AnimSwordsDanceBlade_Step);
}

// Lifts the blade 32 pixels straight up in 6 frames and then destroys it. The end x is the current
// x, so there is no sideways drift.
void AnimSwordsDanceBlade_Step(Sprite *sprite)
{
    sprite->data[0] = 6;
    sprite->data[2] = sprite->x;
    sprite->data[4] = (s16)(sprite->y - 32);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Three timed parts, each with its own argument: wait for argument 2 frames, travel for argument
// 3, then linger for argument 4. The later two times are parked in data[1] and data[5], because
// data[0] is the counter of the part that is running.
void AnimMovingClamp(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[5] = gBattleAnimArgs[4];
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimMovingClamp_Step);
}

// The wait has used up data[0], so the travel time moves there from data[1]. The clamp then closes
// by moving 15 pixels down. data[5] is outside the words the translation uses and keeps the linger
// time.
void AnimMovingClamp_Step(Sprite *sprite)
{
    sprite->data[0] = sprite->data[1];
    sprite->data[2] = sprite->x;
    sprite->data[4] = (s16)(sprite->y + 15);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, AnimMovingClamp_End);
}

// Counts the linger time down before destroying the sprite. With 3 the clamp stays for three more
// calls and goes on the fourth; with 0 it goes at once.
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
    // The jaws mirror each other across one diagonal: jaw 0 comes from the upper right, the other
    // from the lower left. The start offsets are added to where the sprite was created, the end
    // offsets to the target's centre, so both stop 16 pixels short of the centre on each axis.
    if (gBattleAnimArgs[0] == 0)
    {
        *sx = 32, *sy = -32, *ex = 16, *ey = -16;
    }
    else
    {
        *sx = -32, *sy = 32, *ex = -16, *ey = 16;
    }
}

void AnimViceGripPincer(Sprite *sprite)
{
    s16 sx, sy, ex, ey;
    PincerOffsets(&sx, &sy, &ex, &ey);
    // Animation 0 is what a new sprite plays anyway, so a start is needed just for the other jaw.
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

// Reached once the 6 frames of travel are over. The closed jaw stays on the target until its own
// animation has ended too.
void AnimViceGripPincer_Step(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

// The guillotine closes like the vice grip but then goes on: Step1 waits for the close to finish,
// Step2 shakes the jaws in place, and Step3 runs the same line backwards.
void AnimGuillotinePincer(Sprite *sprite)
{
    s16 sx, sy, ex, ey;
    PincerOffsets(&sx, &sy, &ex, &ey);
    if (gBattleAnimArgs[0] != 0)
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[0]);
    sprite->data[0] = 6;
    sprite->x = (s16)(sprite->x + sx);
    sprite->y = (s16)(sprite->y + sy);
    // InitAnimLinearTranslation is called directly, so the start point has to be supplied in
    // data[1] and data[3]. StartAnimLinearTranslation would have filled these from the sprite.
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + ex);
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + ey);
    InitAnimLinearTranslation(sprite);
    // Both words are kept for later parts: the jaw number for choosing the next animation, and the
    // frame count because the translation counts data[0] down and the way back needs it again.
    sprite->data[5] = gBattleAnimArgs[0];
    sprite->data[6] = sprite->data[0];
    sprite->callback = AnimGuillotinePincer_Step1;
}

// Needs both the travel and the animation to have finished. It then prepares two things at once:
// the shake that follows and the return journey after it.
void AnimGuillotinePincer_Step1(Sprite *sprite)
{
    if (!AnimTranslateLinear(sprite) || !SpriteAnimDone(sprite))
        return;
    // Rewinds the animation to its first command; pausing it below keeps that picture for the
    // whole shake.
    SeekSpriteAnim(sprite, 0);
    // Folds the travelled offset into the base position. That frees x2 and y2 for the shake and
    // lets the way back start from an offset of zero.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 2;
    sprite->y2 = -2;
    // For the translation these two words hold the distance covered so far; in Step2 they are the
    // shake's toggle and its frame counter. Both uses need them to start at zero.
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->animPaused = TRUE;
    // Bit 0 is the sign of each step: the line runs back.
    sprite->data[1] ^= 1;
    sprite->data[2] ^= 1;
    sprite->data[0] = sprite->data[6];
    sprite->callback = AnimGuillotinePincer_Step2;
}

// The toggle in data[3] flips each frame, so the offset changes sign every second frame and the
// jaw moves between (2, -2) and (-2, 2). After 51 frames the offsets are cleared and the return
// begins.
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
        // The toggle and the counter must be zeroed here, since AnimTranslateLinear takes them as
        // distance already covered and the jaw would jump on the first frame back.
        sprite->data[3] = 0;
        sprite->data[4] = 0;
        // Plays the other animation of the pair: jaw 0 now takes animation 1 and jaw 1 takes
        // animation 0.
        StartSpriteAnim(sprite, (u8)(sprite->data[5] ^ 1));
        sprite->callback = AnimGuillotinePincer_Step3;
    }
}

// Uses the steps whose sign bits Step1 flipped, over the same number of frames, so the jaw
// retraces its path and is destroyed where it came from.
void AnimGuillotinePincer_Step3(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
        DestroyAnimSprite(sprite);
}

// The sprite doesn't travel. It is placed beside the attacker, optionally flipped upside down by
// argument 2, and lives as long as its frame animation.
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
    if (gBattleAnimArgs[2] != 0)
        sprite->vFlip = TRUE;
    sprite->callback = RunStoredCallbackWhenAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Loads the ellipse words for TranslateSpriteInEllipse. The arguments don't go in numeric order:
// argument 3 lands in data[4], while 4 and 5 go to data[2] and data[3].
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
    // Runs the first step now, so the finger already stands on its ellipse in the frame in which
    // it is set up.
    sprite->callback(sprite);
}

// Arguments 4, 2, 5 and 6 fill data[0] to data[3], the words TranslateSpriteInCircle works from.
// For an attacker on the player's side the tornado starts 16 pixels lower.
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

// The puff starts 32 pixels in front of the attacker and drifts away from it. The speed is in
// 1/256 pixel, so 64 is a quarter pixel a frame, and 52 frames carry it 13 pixels. The three
// zeroed words give it no vertical speed and a clean start.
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
    sprite->data[0] = 52;
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->callback = TranslateSpriteLinearFixedPoint;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Argument 0 picks the battler, and the x offset is mirrored for one on the opponent's side. The
// mark stays where it is put until its affine animation ends.
void AnimAngerMark(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    if (BattlerOnOpponentSide(battler))
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    sprite->x = (s16)(CentreX(battler) + gBattleAnimArgs[1]);
    sprite->y = (s16)(CentreY(battler) + gBattleAnimArgs[2]);
    // Keeps the mark on the screen above a tall or high-standing battler: a centre of 20 with an
    // offset of -20 would give 0, which becomes 8.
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

// The swipe lasts exactly as long as the animation that argument 2 chose.
static void AnimFurySwipes_Step(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

// Arguments 0 and 1 are added to the position the sprite was created at, with no mirroring by
// side, so the script's values must already suit the side.
void AnimFurySwipes(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[2]);
    sprite->callback = AnimFurySwipes_Step;
}

// Argument 2 is the number of times the animation plays. Zero is turned away here because the step
// lowers the count before testing it, and would go from 0 to -1 and keep going.
void AnimMovementWaves(Sprite *sprite)
{
    if (gBattleAnimArgs[2] == 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    sprite->x = CentreX(battler);
    sprite->y = CentreY(battler);
    // Argument 1 decides two things: the side (0 is 32 pixels right of the battler, otherwise
    // left) and the number of the animation to play there.
    sprite->x = (s16)(gBattleAnimArgs[1] == 0 ? sprite->x + 32 : sprite->x - 32);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[1];
    StartSpriteAnim(sprite, (u8)sprite->data[1]);
    sprite->callback = AnimMovementWaves_Step;
}

// Restarts the animation until the plays are used up. With a count of 3 it is started once by
// AnimMovementWaves and twice here.
void AnimMovementWaves_Step(Sprite *sprite)
{
    if (!SpriteAnimDone(sprite))
        return;
    if (--sprite->data[0] != 0)
        StartSpriteAnim(sprite, (u8)sprite->data[1]);
    else
        DestroyAnimSprite(sprite);
}

// When the partner is on the field, the ring is centred between the two battlers and uses affine
// animation 1; otherwise it stands on the attacker alone. In both cases it rises straight up by 72
// pixels in 13 frames, from 40 below the chosen centre to 32 above it.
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
    sprite->data[4] = (s16)(sprite->y - 72);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Sends the heart to the target in 95 frames. The translation is set up by hand, with both ends
// given, because the step has to add its wave on top of each frame's position.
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

// AnimTranslateLinear must run first: it sets y2 for the frame, and the wave is then added to that
// fresh value. The phase in data[5] moves 4 a frame, so one wave of 14 pixels each way takes 64
// frames.
void AnimRedHeartProjectile_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->y2 = (s16)(sprite->y2 + Sin(sprite->data[5], 14));
    sprite->data[5] = (s16)((sprite->data[5] + 4) & 0xFF);
}

// Uses a hidden sprite as the timer for a shake. Argument 2 is its length, argument 3 the
// distance, and data[2] remembers which sprite is to be moved.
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

// The distance changes sign on every call, so the target stands at +d, 0, +d, 0 and so on. The
// shake lasts one frame more than the count, and x2 is then forced to 0, since it may end on a
// displaced frame: a count of 2 leaves it at +d.
void AnimVibrateBattlerBack_Step(Sprite *sprite)
{
    // The cast to u16 turns a negative id into a large number, so the one comparison rejects both
    // ends of the range.
    Sprite *target = (u16)sprite->data[2] < MAX_SPRITES ? &gSprites[sprite->data[2]] : nullptr;
    if (target != nullptr)
        target->x2 = (s16)(target->x2 + sprite->data[1]);
    sprite->data[1] = (s16)-sprite->data[1];
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    if (target != nullptr)
        target->x2 = 0;
    DestroySpriteAndMatrix(sprite);
}

// --- Palette effects ---

void AnimVoidLines(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    u8 index = IndexOfSpritePaletteTag(10178);
    // Without its palette the lines rotate nothing.
    sprite->data[0] = index < 16 ? (s16)((index + 16) * 16) : -1;
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->callback = AnimVoidLines_Step;
}

// Makes the lines flow by rotating colours 8 to 15 of their palette one place every second frame;
// the sprite doesn't move. After 24 rotations, three full turns of the eight colours, they are
// back in their first order and the sprite ends at frame 48. Without a palette just the timing
// runs.
void AnimVoidLines_Step(Sprite *sprite)
{
    if (++sprite->data[1] < 2)
        return;
    sprite->data[1] = 0;
    if (sprite->data[0] >= 0)
    {
        // Sprite palettes are the second sixteen in the buffer, so palette 3 begins at (3 + 16) *
        // 16 = 304 and its colour 8 is entry 312. Only the faded copy is changed.
        u16 *colours = &gPlttBufferFaded[sprite->data[0] + 8];
        u16 first = colours[0];
        for (u32 i = 0; i < 7; i++)
            colours[i] = colours[i + 1];
        colours[7] = first;
    }
    if (++sprite->data[2] == 24)
        DestroyAnimSprite(sprite);
}

// Tints the ring's palette and then leaves everything else to AnimSpriteOnCritterPos, running it
// at once so no frame is lost to the setup.
void AnimUproarRing(Sprite *sprite)
{
    u8 index = IndexOfSpritePaletteTag(10203);
    // Starts at colour 1 and covers 15, leaving the transparent colour 0 alone: palette 2 gives
    // 256 + 32 + 1 = 289. The tint reaches every sprite that uses this palette, which the other
    // thin ring templates share by tag. With no palette loaded the tint is skipped.
    if (index != 0xFF)
        BlendPalette((u16)(256 + index * 16 + 1), 15, (u8)gBattleAnimArgs[5], (u16)gBattleAnimArgs[4]);
    StartSpriteAffineAnim(sprite, 1);
    sprite->callback = AnimSpriteOnCritterPos;
    sprite->callback(sprite);
}

// In a double battle with the partner in view, argument 0 is rewritten from the gap between the
// battler's own x and the pair's average x. AnimSpriteOnCritterPos knows nothing of pairs, so the
// shift has to be in the arguments before it runs.
void AnimBlendThinRing(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[2] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    if (IsDoubleBattle() && IsBattlerSpriteVisible(battler ^ BIT_FLANK))
    {
        s16 ax, ay;
        // The flag is the inverse of argument 3 and has to match the coordinate kind read below.
        // An argument of 1 gives FALSE here and BATTLER_COORD_X there; 0 gives TRUE and
        // BATTLER_COORD_X_2. Mixed kinds would make the difference meaningless.
        SetAverageBattlerPositions(battler, (bool8)(gBattleAnimArgs[3] ^ 1), &ax, &ay);
        s16 bx = GetBattlerSpriteCoord(battler, gBattleAnimArgs[3] == 1 ? BATTLER_COORD_X : BATTLER_COORD_X_2);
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
    // Argument 5 reverses the ring's direction, from target to attacker. Argument 6 chooses which
    // pair of coordinate kinds is used for both ends.
    u8 src = gBattleAnimArgs[5] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    u8 dst = gBattleAnimArgs[5] != 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    u8 kindX = gBattleAnimArgs[6] == 0 ? BATTLER_COORD_X : BATTLER_COORD_X_2;
    u8 kindY = gBattleAnimArgs[6] == 0 ? BATTLER_COORD_Y : BATTLER_COORD_Y_PIC_OFFSET;
    s16 sx;
    if (BattlerOnOpponentSide(src))
    {
        sx = (s16)(GetBattlerSpriteCoord(src, kindX) + gBattleAnimArgs[0]);
        u8 near = IsBattlerSpriteVisible(dst ^ BIT_FLANK) ? (u8)(dst ^ BIT_FLANK) : dst;
        // A lower subpriority draws in front. A ring from the opponent's side goes one step in
        // front of the battler it flies at, measured at that battler's partner when the partner is
        // visible.
        sprite->subpriority = (u8)(BattlerSpriteSubpriority(near) - 1);
    }
    else
    {
        sx = (s16)(GetBattlerSpriteCoord(src, kindX) - gBattleAnimArgs[0]);
        u8 partner = src ^ BIT_FLANK;
        Sprite *own = BattlerSprite(src);
        Sprite *other = BattlerSprite(partner);
        // On the player's side the ring must fit between two battlers. If the partner stands
        // further right, the ring goes just behind the partner; otherwise it goes just in front of
        // its source. Both sprites must exist to be compared, else the source's subpriority alone
        // decides.
        if (!IsContest() && IsBattlerSpriteVisible(partner) && own != nullptr && other != nullptr)
            sprite->subpriority = (u8)(own->x < other->x ? other->subpriority + 1 : own->subpriority - 1);
        else
            sprite->subpriority = (u8)(BattlerSpriteSubpriority(src) - 1);
    }
    s16 sy = (s16)(GetBattlerSpriteCoord(src, kindY) + gBattleAnimArgs[1]);
    s16 ex, ey;
    // With two battlers on the receiving side the ring aims between them; in a contest or against
    // a single one it aims at that one.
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
    // The sprite's position and the translation's start are set together, because the translation
    // moves the sprite through x2 and y2, measured from x and y.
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

// The matrix is released while the sprite still holds its number, so this has to come before the
// sprite is destroyed.
void AnimHyperVoiceRing_WaitEnd(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        FreeSpriteOamMatrix(sprite);
        DestroyAnimSprite(sprite);
    }
}

// --- The coin and the seed ---

void AnimFallingCoin(Sprite *sprite)
{
    sprite->y = (s16)(sprite->y + 8);
    sprite->data[2] = -16;
    sprite->callback = AnimFallingCoin_Step;
}

// Moves the coin sideways by half a pixel a frame (0x80 of 0x100), left for a player-side
// attacker, while y follows half sine waves. An arc takes 26 frames, with angles 0 to 125 in steps
// of 5. Heights are 16 and then 8 pixels, and the coin is gone after the second arc, 26 pixels
// from where it began.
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

// Flies to the target in 20 frames with the spin held back; AnimBulletSeed_Step1 lets it go on
// impact.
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

// The moment of impact: the flight's offset becomes the base position, and the words are wiped
// because the bounce uses data[0] and data[1] as running sums from zero.
void AnimBulletSeed_Step1(Sprite *sprite)
{
    PlaySE12WithPanning(159, BattleAnimAdjustPanning(SOUND_PAN_TARGET));
    SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
    for (s16 &word : sprite->data)
        word = 0;
    // The bounce height is 12 to 19 pixels, negative because up is negative y. The speed below is
    // 160 to 319 in 1/256 pixel, so seeds scatter differently each time.
    sprite->data[6] = (s16)(-12 - (Random() & 7));
    sprite->affineAnimPaused = FALSE;
    sprite->data[7] = (s16)(Random() % 160 + 160);
    sprite->callback = AnimBulletSeed_Step2;
}

// One arc of 16 frames, with angles 0 to 120. Bit 0 of the random speed doubles as the direction,
// odd going left. The seed ends 10 to 19 pixels from the hit, or a pixel more on the left through
// rounding.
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
    sprite->data[0] = 0x380;
    sprite->data[1] = 0;
    sprite->data[2] = BattlerOnOpponentSide(gBattleAnimAttacker) ? -160 : 160;
    sprite->data[7] = gBattleAnimArgs[2];
    sprite->callback = AnimSoftBoiledEgg_Step1;
}

// Throws the egg in an arc. data[0] is the upward speed in 1/256 pixel and loses 0x20 a frame from
// 0x380, and data[2] is the sideways speed. The egg peaks 39 pixels up and comes below its start
// on frame 51, at y2 = 3 and 31 pixels to the right (32 when going left).
void AnimSoftBoiledEgg_Step1(Sprite *sprite)
{
    sprite->y2 = (s16)(sprite->y2 - (sprite->data[0] >> 8));
    sprite->data[0] = (s16)(sprite->data[0] - 0x20);
    sprite->x2 = (s16)(sprite->data[1] >> 8);
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[2]);
    if (sprite->y2 > 0)
    {
        // Makes the landing place the base position, so that the later rise in y2 is counted from
        // the ground.
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[0] = 0;
        StartSpriteAffineAnim(sprite, 1);
        sprite->callback = AnimSoftBoiledEgg_Step2;
    }
}

// Lets affine animation 1 run for 20 frames, then starts number 2, whose end Step3 waits for.
void AnimSoftBoiledEgg_Step2(Sprite *sprite)
{
    if (++sprite->data[0] == 20)
    {
        StartSpriteAffineAnim(sprite, 2);
        sprite->callback = AnimSoftBoiledEgg_Step3;
    }
}

// Changes the picture once the affine animation has ended. data[7], from argument 2, says which of
// two eggs this is: one goes on to rise and fade, the other stays and waits for the signal.
void AnimSoftBoiledEgg_Step3(Sprite *sprite)
{
    if (!SpriteAffineAnimDone(sprite))
        return;
    StartSpriteAffineAnim(sprite, 1);
    sprite->data[0] = 0;
    if (sprite->data[7] == 0)
    {
        // A 32x32 picture in 16 colours takes 16 tiles, so this moves on to the next picture in
        // the sheet, and the 32 below to the one after that.
        sprite->oam.tileNum = (u16)(sprite->oam.tileNum + 16);
        sprite->callback = AnimSoftBoiledEgg_Step3_Callback1;
    }
    else
    {
        sprite->oam.tileNum = (u16)(sprite->oam.tileNum + 32);
        sprite->callback = AnimSoftBoiledEgg_Step4;
    }
}

// Rises 2 pixels a frame for 9 frames, 18 in all, and then turns data[0] into the blend weight for
// the fade.
void AnimSoftBoiledEgg_Step3_Callback1(Sprite *sprite)
{
    sprite->y2 = (s16)(sprite->y2 - 2);
    if (++sprite->data[0] == 9)
    {
        sprite->data[0] = 16;
        sprite->data[1] = 0;
        // Alpha blending with every layer as second target and no layer as first. The egg itself
        // supplies the first target, because its template uses the blend object mode. The weights
        // start at 16 for the egg and 0 for what lies behind.
        SetGpuReg(REG_OFFSET_BLDCNT, 0x3F40);
        SetGpuReg(REG_OFFSET_BLDALPHA, 16);
        sprite->callback = AnimSoftBoiledEgg_Step3_Callback2;
    }
}

// Lowers the egg's weight by 1 on the first call and every third one after it, raising the
// background's to match, so the two add up to 16: after one step the register holds 0x010F. The
// egg has faded out on call 46.
void AnimSoftBoiledEgg_Step3_Callback2(Sprite *sprite)
{
    if (sprite->data[1]++ % 3 == 0)
    {
        sprite->data[0]--;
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
    sprite->invisible = TRUE;
    // Just the rising egg touched the blend registers, so it alone takes the extra callback that
    // resets them.
    if (sprite->data[7] == 0)
        sprite->callback = AnimSoftBoiledEgg_Step4_Callback;
    else
        DestroyAnimSprite(sprite);
}

// Runs a frame after the egg was hidden. If blending were switched off while it was still showing,
// it would flash up at full strength.
void AnimSoftBoiledEgg_Step4_Callback(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyAnimSprite(sprite);
}

// --- Orbs ---

void AnimOrbitFast(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    sprite->affineAnimPaused = TRUE;
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[7] = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    // Radius phases of no frames: the orb keeps its radius of 0 at once
    // rather than growing until the counter wraps.
    if (sprite->data[0] <= 0)
        sprite->data[5] = 2;
    sprite->callback = AnimOrbitFast_Step;
    sprite->callback(sprite);
}

// Circles the attacker at 9 of 256 angle units a frame, about 28 frames a turn. The radii first
// grow and then shrink for data[0] frames each, and afterwards the orb waits at the centre for the
// script's signal of -1 in argument 7.
void AnimOrbitFast_Step(Sprite *sprite)
{
    // For angles from 64 to 191 the cosine puts the orb at or above the centre, the far side of
    // the ring, so there it is drawn behind the attacker and otherwise in front.
    bool8 behind = sprite->data[1] >= 64 && sprite->data[1] <= 191;
    sprite->subpriority = (u8)(behind ? sprite->data[7] + 1 : sprite->data[7] - 1);
    sprite->x2 = Sin(sprite->data[1], (s16)(sprite->data[2] >> 8));
    sprite->y2 = Cos(sprite->data[1], (s16)(sprite->data[3] >> 8));
    sprite->data[1] = (s16)((sprite->data[1] + 9) & 0xFF);
    switch (sprite->data[5])
    {
    case 0:   // the radii grow
        // Radii are in 1/256 pixel: x gains 4 pixels a frame and y gains 1, which makes a flat
        // ring. Ten frames give 40 by 10. The x word holds at most 31 such steps (0x7C00), so a
        // phase must not be longer. Shrinking uses the same steps and returns both to exactly 0.
        sprite->data[2] = (s16)(sprite->data[2] + 0x400);
        sprite->data[3] = (s16)(sprite->data[3] + 0x100);
        if (++sprite->data[4] == sprite->data[0])
        {
            sprite->data[4] = 0;
            sprite->data[5] = 1;
        }
        break;
    case 1:   // and shrink
        sprite->data[2] = (s16)(sprite->data[2] - 0x400);
        sprite->data[3] = (s16)(sprite->data[3] - 0x100);
        if (++sprite->data[4] == sprite->data[0])
            sprite->data[5] = 2;
        break;
    }
    if (gBattleAnimArgs[7] == -1)
        DestroyAnimSprite(sprite);
}

// Tests the drawn position, base plus offset. The margins are 16 pixels at the left, right and
// top, while the lower limit is the bottom edge of the screen itself.
static bool8 OutsideWidenedScreen(Sprite *sprite)
{
    s16 x = (s16)(sprite->x + sprite->x2);
    s16 y = (s16)(sprite->y + sprite->y2);
    return x < -16 || x > 256 || y < -16 || y > 160;
}

// Turns the angle in argument 0 into a constant speed per frame, up to 10 pixels across and 7 down
// or up. Angle 0 goes straight down at 7, angle 64 straight right at 10.
static void StartScatter(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    sprite->data[0] = Sin(gBattleAnimArgs[0], 10);
    sprite->data[1] = Cos(gBattleAnimArgs[0], 7);
}

void AnimOrbitScatter(Sprite *sprite)
{
    StartScatter(sprite);
    sprite->callback = AnimOrbitScatter_Step;
}

// Adds the speed to the offset each frame, so the orb flies in a straight line until it has left
// the screen.
void AnimOrbitScatter_Step(Sprite *sprite)
{
    sprite->x2 = (s16)(sprite->x2 + sprite->data[0]);
    sprite->y2 = (s16)(sprite->y2 + sprite->data[1]);
    if (OutsideWidenedScreen(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSpitUpOrb(Sprite *sprite)
{
    StartScatter(sprite);
    sprite->data[2] = gBattleAnimArgs[1];
    sprite->callback = AnimSpitUpOrb_Step;
}

// Moves like the scattering orb but ends by time. The counter is compared before it is raised, so
// an argument of 5 gives six frames of movement.
void AnimSpitUpOrb_Step(Sprite *sprite)
{
    sprite->x2 = (s16)(sprite->x2 + sprite->data[0]);
    sprite->y2 = (s16)(sprite->y2 + sprite->data[1]);
    if (sprite->data[3]++ >= sprite->data[2])
        DestroyAnimSprite(sprite);
}

// --- Hearts, the angel and the devil ---

void AnimMagentaHeart(Sprite *sprite)
{
    if (sprite->data[0] == 0)
        InitSpritePosToAnimAttacker(sprite, FALSE);
    // data[0] is both the first-call mark tested above and the lifetime. The heart sways 8 pixels
    // to each side and rises half a pixel a frame, ending about 29 pixels up on call 60.
    if (++sprite->data[0] == 60)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->x2 = Sin(sprite->data[1], 8);
    sprite->y2 = (s16)(sprite->data[2] >> 8);
    sprite->data[2] = (s16)(sprite->data[2] - 0x80);
    sprite->data[1] = (s16)((sprite->data[1] + 7) & 0xFF);
}

// One frame of a burst: data[1] the x speed (8.8), data[2] the height.
static void BurstStep(Sprite *sprite)
{
    // data[4] gathers the x distance and data[3] is the angle of the arc. A negative height in
    // data[2] throws the particle upwards, since up is negative y.
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[1]);
    sprite->x2 = (s16)(sprite->data[4] >> 8);
    sprite->y2 = Sin(sprite->data[3], sprite->data[2]);
    sprite->data[3] = (s16)((sprite->data[3] + 3) & 0xFF);
}

// Takes its arguments on the first call, while data[0] is still 0, because later sprites may have
// overwritten them. The angle grows by 3 a call, so the particle is destroyed on call 41, at 123.
void AnimParticleBurst(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[1] = gBattleAnimArgs[0];
        sprite->data[2] = gBattleAnimArgs[1];
        sprite->data[0]++;
    }
    BurstStep(sprite);
    // The angle moves by an odd step, so its lowest bit changes each frame and the particle
    // flickers through the end of its arc.
    if (sprite->data[3] > 100)
        sprite->invisible = sprite->data[3] % 2;
    if (sprite->data[3] > 120)
        DestroyAnimSprite(sprite);
}

// Rises from the bottom edge at the screen column given by argument 0, independent of any battler.
// Argument 2 is the delay before it moves and argument 1 its speed in 1/256 pixel a frame.
void AnimRedHeartRising(Sprite *sprite)
{
    sprite->x = gBattleAnimArgs[0];
    sprite->y = 160;
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimRedHeartRising_Step);
}

// The distance is read as unsigned before the shift, then negated to move up. The heart flickers
// once it reaches row 72 and is destroyed at row 64, when it has risen 96 pixels (a distance of
// 0x6000).
void AnimRedHeartRising_Step(Sprite *sprite)
{
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
    sprite->y2 = (s16)-((u16)sprite->data[2] >> 8);
    sprite->x2 = Sin(sprite->data[3], 4);
    sprite->data[3] = (s16)((sprite->data[3] + 3) & 0xFF);
    s16 y = (s16)(sprite->y + sprite->y2);
    if (y <= 72)
        sprite->invisible = sprite->data[3] % 2;
    if (y <= 64)
        DestroyAnimSprite(sprite);
}

// The first call just stores the arguments. The heart then follows the burst's arc until the angle
// reaches 72, on the 24th step, and goes over to a slow fall.
void AnimPinkHeart(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[1] = gBattleAnimArgs[0];
        sprite->data[2] = gBattleAnimArgs[1];
        sprite->data[0]++;
        return;
    }
    BurstStep(sprite);
    if (sprite->data[3] > 70)
    {
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        // A random starting phase, so that hearts let go at the same time don't sway in step.
        sprite->data[3] = (s16)(Random() % 180);
        sprite->callback = AnimPinkHeart_Step;
    }
}

// Sinks half a pixel a frame while swaying 5 pixels to each side. It flickers from frame 21 and is
// destroyed on frame 31, about 15 pixels lower.
void AnimPinkHeart_Step(Sprite *sprite)
{
    sprite->data[5]++;
    sprite->x2 = Sin(sprite->data[3], 5);
    sprite->y2 = (s16)(sprite->data[5] / 2);
    sprite->data[3] = (s16)((sprite->data[3] + 3) & 0xFF);
    if (sprite->data[5] > 20)
        sprite->invisible = sprite->data[5] % 2;
    if (sprite->data[5] > 30)
        DestroyAnimSprite(sprite);
}

void AnimAngel(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
        sprite->data[3] = 1;
    }
    sprite->data[0]++;
    s16 a = (s16)((sprite->data[0] * 10) & 0xFF);
    sprite->x2 = (s16)(Sin(a, 80) >> 8);
    // From frame 80 on y2 is no longer written, so the angel keeps the height it reached.
    if (sprite->data[0] < 80)
        sprite->y2 = (s16)(sprite->data[0] / 2 + (Cos(a, 80) >> 8));
    // The drift to the left speeds up, because data[2] grows with each frame past 90. The sprite
    // is destroyed on frame 101.
    if (sprite->data[0] > 90)
    {
        sprite->data[2]++;
        sprite->x2 = (s16)(sprite->x2 - sprite->data[2] / 2);
    }
    if (sprite->data[0] > 100)
        DestroyAnimSprite(sprite);
}

// data[3] is the age in frames and, being 0 just once, marks the first call as well. The devil
// swings to and fro on half an ellipse: data[0] is the position on it and data[2] the direction,
// +1 or -1.
void AnimDevil(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
        StartSpriteAnim(sprite, 0);
        sprite->subpriority = (u8)(GetBattlerSpriteSubpriority(gBattleAnimTarget) - 1);
        sprite->data[2] = 1;
    }
    sprite->data[0] = (s16)(sprite->data[0] + sprite->data[2]);
    sprite->data[1] = (s16)((sprite->data[0] * 4) % 256);
    if (sprite->data[1] < 0)
        sprite->data[1] = 0;
    // The radii shrink as data[0] grows, from 30 by 10 at position 0 to 22 by 6 at position 32, so
    // the path tightens towards its far end.
    sprite->x2 = Cos(sprite->data[1], (s16)(30 - sprite->data[0] / 4));
    sprite->y2 = Sin(sprite->data[1], (s16)(10 - sprite->data[0] / 8));
    // Turns round past the half circle: position 33 gives angle 132 and reverses the direction.
    // The test below turns it again at angle 0, so the position stays between 0 and 33.
    if (sprite->data[1] > 128 && sprite->data[2] > 0)
        sprite->data[2] = -1;
    if (sprite->data[1] == 0 && sprite->data[2] < 0)
        sprite->data[2] = 1;
    sprite->data[3]++;
    // Flickers while appearing, in the first 9 frames, and again after frame 80 until it is
    // destroyed on frame 91.
    if (sprite->data[3] < 10 || sprite->data[3] > 80)
        sprite->invisible = sprite->data[0] % 2;
    else
        sprite->invisible = FALSE;
    if (sprite->data[3] > 90)
        DestroyAnimSprite(sprite);
}

// --- Music notes ---

// A note's shape is a tile offset into its sheet. The sheet start moves with
// it, so that the frame the animation shows next keeps the shape.
static void ShiftNoteTiles(Sprite *sprite, s32 tiles)
{
    // Tile numbers have 10 bits, so the sum is wrapped to that range.
    sprite->oam.tileNum = (u16)((sprite->oam.tileNum + tiles) & 0x3FF);
    if (sprite->usingSheet)
        sprite->sheetTileStart = (u16)((sprite->sheetTileStart + tiles) & 0x3FF);
}

// Places a note 8 pixels beyond the battler's edge on the side facing the other party, left for an
// opponent and right otherwise. It sits a quarter of the picture's height above the centre, so 16
// pixels for a height of 64.
void SetSpriteNextToCritterHead(u8 battler, Sprite *sprite)
{
    if (BattlerOnOpponentSide(battler))
        sprite->x = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_LEFT) - 8);
    else
        sprite->x = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_RIGHT) + 8);
    sprite->y = (s16)(CentreY(battler) - GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_HEIGHT) / 4);
}

// a chooses the note's shape, at 4 tiles for each 16x16 picture. Bit 0 of b moves 32 tiles further
// on, and the rest of b picks the palette: a = 3 and b = 5 shift by 12 + 32 = 44 tiles and take
// palette entry 2.
void SetMusicNotePalette(Sprite *sprite, u8 a, u8 b)
{
    ShiftNoteTiles(sprite, a * 4 + ((b & 1) ? 32 : 0));
    u8 choice = b >> 1;
    if (choice >= MUSIC_NOTE_PALETTE_TAGS)
        choice = 0;
    u8 index = IndexOfSpritePaletteTag(gMusicNotePaletteTagsTable[choice]);
    // If the chosen palette isn't loaded, the note keeps the one it was created with.
    if (index < 16)
        sprite->oam.paletteNum = index;
}

void AnimBouncingMusicNote(Sprite *sprite)
{
    SetSpriteNextToCritterHead(gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker, sprite);
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->callback = AnimBouncingMusicNote_Step;
}

// Goes up 18 pixels in 6 frames, down again in 6, and then rests for 64 frames before it is
// destroyed.
void AnimBouncingMusicNote_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        sprite->y2 = (s16)(sprite->y2 - 3);
        if (++sprite->data[1] == 6)
            sprite->data[0]++, sprite->data[1] = 0;
        break;
    case 1:
        sprite->y2 = (s16)(sprite->y2 + 3);
        if (++sprite->data[1] == 6)
            sprite->data[0]++, sprite->data[1] = 0;
        break;
    default:
        if (++sprite->data[1] == 64)
            DestroyAnimSprite(sprite);
        break;
    }
}

// Arguments 1 and 2 act twice, as the starting offset from the battler's centre and as the speed,
// so the note moves outwards along the line it starts on.
void AnimJaggedMusicNote(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    if (BattlerOnOpponentSide(battler))
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    sprite->x = (s16)(CentreX(battler) + gBattleAnimArgs[1]);
    sprite->y = (s16)(CentreY(battler) + gBattleAnimArgs[2]);
    sprite->data[0] = 0;
    // Positions are kept in eighths of a pixel, which lets the slow speeds below add up without
    // loss.
    sprite->data[1] = (s16)(sprite->x * 8);
    sprite->data[2] = (s16)(sprite->y * 8);
    sprite->data[3] = gBattleAnimArgs[1];
    sprite->data[4] = gBattleAnimArgs[2];
    ShiftNoteTiles(sprite, gBattleAnimArgs[3] * 16);
    sprite->callback = AnimJaggedMusicNote_Step;
}

// Moves for 17 frames at an eighth of the offset each. A note that starts 16 pixels out travels 34
// more.
void AnimJaggedMusicNote_Step(Sprite *sprite)
{
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[3]);
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[4]);
    sprite->x = (s16)(sprite->data[1] >> 3);
    sprite->y = (s16)(sprite->data[2] >> 3);
    if (++sprite->data[0] > 16)
        DestroyAnimSprite(sprite);
}

// Flies from the offset in arguments 0 and 1 to the one in 2 and 3, both around the attacker, in
// argument 4 frames. Arguments 5 and 6 choose its shape and colour through SetMusicNotePalette.
void AnimHealBellMusicNote(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[3]);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    SetMusicNotePalette(sprite, (u8)gBattleAnimArgs[5], (u8)gBattleAnimArgs[6]);
}

// The note circles the screen's centre column on a wide ellipse, 100 by 10 pixels, with a 4 pixel
// bob on top, while the whole path sinks half a pixel a frame. Argument 2 is its starting angle,
// which spreads the notes round the ellipse. After 120 frames it stops and gets ready to fall.
void AnimPerishSongMusicNote(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->x = 120;
        sprite->y = (s16)(gBattleAnimArgs[0] / 2 - 15);
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[1]);
        sprite->data[5] = 120;
        sprite->data[3] = gBattleAnimArgs[2];
    }
    sprite->data[0]++;
    sprite->data[1] = (s16)(sprite->data[0] / 2);
    sprite->data[6] = (s16)((sprite->data[6] + 10) & 0xFF);
    s16 a = (s16)((sprite->data[3] + sprite->data[0] * 3) & 0xFF);
    sprite->x2 = Cos(a, 100);
    sprite->y2 = (s16)(Sin(a, 10) + Cos(sprite->data[6], 4) + sprite->data[1]);
    if (sprite->data[0] > sprite->data[5])
    {
        sprite->data[0] = 0;
        // Fixes the note where the circling left it. The fall then counts its distance in data[3]
        // from zero, with a starting speed of 5 in data[2].
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[2] = 5;
        sprite->data[3] = 0;
        sprite->data[4] = 0;
        StartSpriteAffineAnim(sprite, 1);
        sprite->callback = AnimPerishSongMusicNote_Step1;
    }
}

// Holds the note still for 11 frames while affine animation 1 runs, then lets it drop.
void AnimPerishSongMusicNote_Step1(Sprite *sprite)
{
    if (++sprite->data[0] > 10)
    {
        sprite->data[0] = 0;
        sprite->callback = AnimPerishSongMusicNote_Step2;
    }
}

// Falls with a speed that grows by 1 a frame: the distance goes 5, 11, 18, 26, 35, 45, 56, and
// passes the floor of 48 on the seventh call.
void AnimPerishSongMusicNote_Step2(Sprite *sprite)
{
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[2]);
    sprite->y2 = sprite->data[3];
    sprite->data[2]++;
    // Counts as a landing only while moving down, else a note still below the floor after its
    // bounce would bounce again at once. The rebounds start at -5, -4 and -3, and the fourth
    // landing destroys the note.
    if (sprite->data[2] > 0 && sprite->data[3] > 48)
    {
        // A bounce: each starts slower than the last.
        sprite->data[2] = (s16)(sprite->data[4] - 5);
        sprite->data[4]++;
    }
    if (sprite->data[4] > 3)
        DestroyAnimSprite(sprite);
}

void AnimPerishSongMusicNote2(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        // Frames until the greying: 120 less the argument. An argument of
        // 120 or more greys in the first frame, so the timer always greys
        // and always reaches its end 80 frames later.
        s32 delay = 120 - gBattleAnimArgs[0];
        if (delay < 1)
            delay = 1;
        if (delay > 0x7FFF - 80)
            delay = 0x7FFF - 80;
        sprite->data[1] = (s16)delay;
        sprite->invisible = TRUE;
    }
    sprite->data[0]++;
    // This sprite is hidden, but it has the same palette tag as the visible perish song notes, so
    // greying its palette greys them too.
    if (sprite->data[0] == sprite->data[1])
        SetGreyscaleOrOriginalPalette((u16)(sprite->oam.paletteNum + 16), FALSE);
    if (sprite->data[0] == sprite->data[1] + 80)
        DestroyAnimSprite(sprite);
}

// The first palette must already be loaded, as it is just looked up; the other two are allocated
// here. A slot of 16 or more means the lookup or allocation gave nothing, and that palette is left
// out. The task does its work in one call.
void AnimTask_LoadMusicNotesPals(u8 taskId)
{
    u8 slots[3];
    slots[0] = IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_0);
    slots[1] = AllocSpritePalette(TAG_MUSIC_NOTE_PAL_1);
    slots[2] = AllocSpritePalette(TAG_MUSIC_NOTE_PAL_2);
    // The battle's work buffer is borrowed only while no one else holds it.
    u16 *buffer = static_cast<u16 *>(AllocZeroed(MUSIC_NOTES2_BUFFER_SIZE));
    bool borrowed = buffer != nullptr && gCritterSpritesGfxPtr != nullptr &&
                    gCritterSpritesGfxPtr->multiUseBuffer == nullptr;
    if (borrowed)
        gCritterSpritesGfxPtr->multiUseBuffer = buffer;
    if (buffer != nullptr)
    {
        LZDecompressWram(gBattleAnimSpritePal_MusicNotes2, buffer);
        // Slots are sprite palettes, which follow the 16 background ones, so slot 2 loads at
        // colour 288.
        for (u32 i = 0; i < 3; i++)
            if (slots[i] < 16)
                LoadPalette(&buffer[i * 32], (u16)((slots[i] + 16) * 16), 32);
        Free(buffer);
    }
    // The pointer is cleared right after the buffer is freed, so the next user finds the work
    // buffer unheld and not a stale address.
    if (borrowed)
        gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    DestroyAnimVisualTask(taskId);
}

// Drops all three tags, including the first, which the loading task didn't allocate itself. Notes
// that still need these palettes must be gone by then.
void AnimTask_FreeMusicNotesPals(u8 taskId)
{
    FreeSpritePaletteByTag(TAG_MUSIC_NOTE_PAL_0);
    FreeSpritePaletteByTag(TAG_MUSIC_NOTE_PAL_1);
    FreeSpritePaletteByTag(TAG_MUSIC_NOTE_PAL_2);
    DestroyAnimVisualTask(taskId);
}

// --- Battler-shaping tasks ---

// A battler sprite id that names no sprite ends the task at once.
static bool8 EndedForNoSprite(u8 taskId, u8 spriteId)
{
    // Callers must return at once when this gives TRUE, since their task no longer exists and the
    // id can't index gSprites.
    if (spriteId < MAX_SPRITES)
        return FALSE;
    DestroyAnimVisualTask(taskId);
    return TRUE;
}

// Tilts the attacker, holds it for 30 frames and tilts it back. The tilt grows by 0xB0 a frame and
// reaches 0xF20, about 21 degrees, after exactly 22 frames. Both end tests use equality, so the
// step has to divide the limit evenly.
static void AnimTask_Withdraw_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 s = (u8)task->data[15];
    Sprite *sprite = &gSprites[s];
    switch (task->data[1])
    {
    case 0:
        task->data[0] = (s16)(task->data[0] + 0xB0);
        sprite->y2++;
        if (task->data[0] == 0xF20)
            task->data[1] = 1;
        break;
    case 1:
        if (++task->data[3] == 30)
            task->data[1] = 2;
        // Returns and doesn't break, because the rotation is unchanged while the tilt is held.
        return;
    case 2:
        task->data[0] = (s16)(task->data[0] - 0xB0);
        sprite->y2--;
        break;
    }
    // The sign follows the side, so both sides tilt as mirror images.
    u16 r = (u16)(BattlerOnOpponentSide(gBattleAnimAttacker) ? task->data[0] : -task->data[0]);
    SetSpriteRotScale(s, 0x100, 0x100, r);
    SetBattlerSpriteYOffsetFromRotation(s);
    if (task->data[1] == 2 && task->data[0] == 0)
    {
        ResetSpriteRotScale(s);
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_Withdraw(u8 taskId)
{
    u8 s = gBattlerSpriteIds[gBattleAnimAttacker];
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    PrepareBattlerSpriteForRotScale(s, 0);
    task->data[0] = task->data[1] = task->data[3] = 0;
    task->data[15] = s;
    task->func = AnimTask_Withdraw_Step;
    task->func(taskId);
}

// Waits out the count and then restores the scale and the colours. The count is lowered until it
// is -1, so a start of 80 lasts 81 calls.
static void AnimTask_GrowAndGrayscale_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (--task->data[0] != -1)
        return;
    u8 s = (u8)task->data[15];
    ResetSpriteRotScale(s);
    SetGreyscaleOrOriginalPalette((u16)(gSprites[s].oam.paletteNum + 16), TRUE);
    DestroyAnimVisualTask(taskId);
}

// The scale is the inverse of the size, so 0xD0 against 0x100 enlarges the target by about a
// quarter. Grey and scale are set once here, and the step undoes both.
void AnimTask_GrowAndGrayscale(u8 taskId)
{
    u8 s = GetAnimBattlerSpriteId(1);
    if (EndedForNoSprite(taskId, s))
        return;
    PrepareBattlerSpriteForRotScale(s, 1);
    SetSpriteRotScale(s, 0xD0, 0xD0, 0);
    SetGreyscaleOrOriginalPalette((u16)(gSprites[s].oam.paletteNum + 16), FALSE);
    gTasks[taskId].data[0] = 80;
    gTasks[taskId].data[15] = s;
    gTasks[taskId].func = AnimTask_GrowAndGrayscale_Step;
}

// A fading copy lowers its task's word data[2] (copies alive) at its end.
static void ClonedMinizeSprite_Step(Sprite *sprite)
{
    if (--sprite->data[0] != 0)
        return;
    u8 taskId = (u8)sprite->data[1];
    u8 word = (u8)sprite->data[2];
    // Both indices come from sprite words and are checked before they are used to write into a
    // task.
    if (taskId < NUM_TASKS && word < NUM_TASK_DATA)
        gTasks[taskId].data[word]--;
    FreeOamMatrix(sprite->oam.matrixNum);
    DestroySpriteWithActiveSheet(sprite);
}

// Makes one fading copy of the attacker at its present scale. It needs a free sprite and a free
// matrix. If either is missing it gives up without counting a copy, which keeps the task from
// waiting for one that doesn't exist.
void CreateMinimizeSprite(Task *task, u8 taskId)
{
    s16 clone = CloneBattlerSpriteWithBlend(0);
    if (clone < 0 || clone >= MAX_SPRITES)
        return;
    u8 matrix = AllocOamMatrix();
    if (matrix == OAM_MATRIX_NONE)
    {
        // The clone already exists here and must be given back, or it would stay on the screen
        // with nothing to end it.
        DestroySpriteWithActiveSheet(&gSprites[clone]);
        return;
    }
    Sprite *copy = &gSprites[clone];
    copy->affineAnimPaused = TRUE;
    copy->oam.affineMode = OAM_AFFINE_DOUBLE;
    copy->oam.objMode = 1;
    copy->oam.matrixNum = matrix;
    // Each copy goes one step in front of the one before it. data[3] counts the copies of this
    // round.
    copy->subpriority = (u8)(task->data[7] - task->data[3]);
    task->data[3]++;
    task->data[6]++;
    copy->data[1] = taskId;
    // The number of the task word that counts living copies; ClonedMinizeSprite_Step lowers
    // data[6] through it after 16 frames.
    copy->data[2] = 6;
    copy->data[0] = 16;
    copy->callback = ClonedMinizeSprite_Step;
    SetSpriteRotScale((u8)clone, task->data[4], task->data[4], 0);
    // Normal mode doesn't have the doubled drawing area, so the corner offset is worked out again
    // for it, or the copy would sit off its place.
    copy->oam.affineMode = OAM_AFFINE_NORMAL;
    CalcCenterToCornerVec(copy, copy->oam.shape, copy->oam.size, copy->oam.affineMode);
}

static void SetMinimizeScale(Task *task)
{
    SetSpriteRotScale((u8)task->data[0], task->data[4], task->data[4], 0);
    SetBattlerSpriteYOffsetFromYScale((u8)task->data[0]);
}

// State 0 shrinks the attacker over 32 frames, leaving copies behind when data[2] is 0, 3 and 6.
// State 1 waits for the copies to end, and state 2 starts the next round. After three rounds state
// 3 pauses for 33 frames, state 4 grows the battler back, and state 5 cleans up.
static void AnimTask_Minimize_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[1])
    {
    case 0:
        if (task->data[2] == 0 || task->data[2] == 3 || task->data[2] == 6)
            CreateMinimizeSprite(task, taskId);
        task->data[2]++;
        // A larger value draws smaller. Thirty-two steps of 0x28 go from 0x100 to 0x600, a sixth
        // of the size.
        task->data[4] = (s16)(task->data[4] + 0x28);
        SetMinimizeScale(task);
        if (task->data[2] == 32)
        {
            task->data[5]++;
            task->data[1] = 1;
        }
        break;
    case 1:
        // The round can't end while copies live, since the next one starts their subpriorities
        // over.
        if (task->data[6] != 0)
            break;
        if (task->data[5] == 3)
        {
            task->data[2] = 0;
            task->data[1] = 3;
        }
        else
        {
            task->data[2] = task->data[3] = 0;
            task->data[4] = 0x100;
            SetMinimizeScale(task);
            task->data[1] = 2;
        }
        break;
    case 2:
        task->data[1] = 0;
        break;
    case 3:
        if (++task->data[2] > 32)
        {
            task->data[2] = 0;
            task->data[1] = 4;
        }
        break;
    case 4:
        task->data[2] = (s16)(task->data[2] + 2);
        // Twice the shrinking step for half the frames: 16 times 0x50 takes 0x600 back to exactly
        // 0x100.
        task->data[4] = (s16)(task->data[4] - 0x50);
        SetMinimizeScale(task);
        if (task->data[2] == 32)
        {
            task->data[2] = 0;
            task->data[1] = 5;
        }
        break;
    case 5:
        ResetSpriteRotScale((u8)task->data[0]);
        gSprites[task->data[0]].y2 = 0;
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_Minimize(u8 taskId)
{
    u8 s = GetAnimBattlerSpriteId(0);
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    PrepareBattlerSpriteForRotScale(s, 0);
    task->data[1] = task->data[2] = task->data[3] = task->data[5] = task->data[6] = 0;
    task->data[4] = 0x100;
    task->data[7] = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    task->func = AnimTask_Minimize_Step1;
}

// One jump takes four states. data[4] climbs by 3 a frame to 24 in state 0, is held for 8 frames
// in state 1, and is paid back 2 at a time over 12 frames in state 2, with the affine list
// standing still. State 3 plays out the list and then starts the next jump or ends.
static void AnimTask_Splash_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    switch (task->data[1])
    {
    case 0:
        RunAffineAnimFromTaskData(task);
        task->data[4] = (s16)(task->data[4] + 3);
        sprite->y2 = (s16)(sprite->y2 + task->data[4]);
        if (++task->data[3] > 7)
        {
            task->data[3] = 0;
            task->data[1]++;
        }
        break;
    case 1:
        RunAffineAnimFromTaskData(task);
        sprite->y2 = (s16)(sprite->y2 + task->data[4]);
        if (++task->data[3] > 7)
        {
            task->data[3] = 0;
            task->data[1]++;
        }
        break;
    case 2:
        // The exact test for 0 works because state 0 leaves an even 24 here. Another frame count
        // or step there must keep it even.
        if (task->data[4] != 0)
        {
            sprite->y2 = (s16)(sprite->y2 - 2);
            task->data[4] = (s16)(task->data[4] - 2);
        }
        else
        {
            task->data[1]++;
        }
        break;
    case 3:
        if (RunAffineAnimFromTaskData(task))
            break;
        sprite->y2 = 0;
        if (--task->data[2] <= 0)
        {
            DestroyAnimVisualTask(taskId);
            break;
        }
        // The list has to be prepared again for each jump, since it has run to its end. data[3]
        // and data[4] are already 0 at this point.
        PrepareAffineAnimInTaskData(task, (u8)task->data[0], sSplashEffectAffineAnimCmds);
        task->data[1] = 0;
        break;
    }
}

// Argument 0 picks the battler and argument 1 the number of jumps. Zero jumps ends the task before
// a sprite is touched.
void AnimTask_Splash(u8 taskId)
{
    if (gBattleAnimArgs[1] == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    u8 s = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    task->data[1] = 0;
    task->data[2] = gBattleAnimArgs[1];
    task->data[3] = 0;
    task->data[4] = 0;
    PrepareAffineAnimInTaskData(task, s, sSplashEffectAffineAnimCmds);
    task->func = AnimTask_Splash_Step;
}

// Runs the task's affine list to its end.
static void RunAffineListThenEnd(u8 taskId)
{
    // RunAffineAnimFromTaskData returns FALSE once the list is finished, which is the moment the
    // task ends.
    if (!RunAffineAnimFromTaskData(&gTasks[taskId]))
        DestroyAnimVisualTask(taskId);
}

// Shared start for the tasks that play one affine list on a battler's sprite. The sprite id goes
// into data[0], where the steps look for it. If there is no sprite the task has already ended on
// return.
static void StartAffineList(u8 taskId, u8 s, const AffineAnimCmd *cmds, TaskFunc step)
{
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    task->data[1] = 0;
    PrepareAffineAnimInTaskData(task, s, cmds);
    task->func = step;
}

void AnimTask_GrowAndShrink(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId(0), sGrowAndShrinkAffineAnimCmds, RunAffineListThenEnd);
}

void AnimTask_ThrashMoveCritterHorizontal(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId(0), sThrashMoveCritterAffineAnimCmds, RunAffineListThenEnd);
}

void AnimTask_UproarDistortion(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]), sUproarAffineAnimCmds,
                    RunAffineListThenEnd);
}

// Leaves the attacker hidden when the list ends. Something later has to show it again, as
// AnimTask_ExtremeSpeedCritterReappear does.
static void AnimTask_AttackerStretchAndDisappear_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (RunAffineAnimFromTaskData(task))
        return;
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    sprite->invisible = TRUE;
    sprite->y2 = 0;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_AttackerStretchAndDisappear(u8 taskId)
{
    StartAffineList(taskId, GetAnimBattlerSpriteId(0), sStretchAttackerAffineAnimCmds,
                    AnimTask_AttackerStretchAndDisappear_Step);
}

// Shakes the battler while it is stretched: x2 changes sign each frame and so swings between 4 and
// -4. This relies on StartStretchUp setting a starting value other than 0.
static void AnimTask_StretchBattlerUp_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    sprite->x2 = (s16)-sprite->x2;
    if (RunAffineAnimFromTaskData(task))
        return;
    sprite->x2 = 0;
    sprite->y2 = 0;
    DestroyAnimVisualTask(taskId);
}

static void StartStretchUp(u8 taskId, u8 s)
{
    StartAffineList(taskId, s, sAffineAnims_StretchBattlerUp, AnimTask_StretchBattlerUp_Step);
    // The check is needed again because StartAffineList doesn't report that it ended the task for
    // want of a sprite.
    if (s < MAX_SPRITES)
        gSprites[s].x2 = 4;
}

void AnimTask_StretchTargetUp(u8 taskId)
{
    StartStretchUp(taskId, GetAnimBattlerSpriteId(1));
}

void AnimTask_StretchAttackerUp(u8 taskId)
{
    StartStretchUp(taskId, GetAnimBattlerSpriteId(0));
}

// Two movements run side by side. Every third frame y goes down or back up by data[9], by the
// parity of data[8]. Meanwhile x swings 7 frames out, 14 back and 7 out, so 28, -56 and 28 pixels
// add up to zero. Both change the base position, so the sums must cancel or the battler would stay
// displaced.
static void AnimTask_ThrashMoveCritterVertical_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[0]];
    if (++task->data[7] > 2)
    {
        task->data[7] = 0;
        task->data[8]++;
        if (task->data[8] & 1)
            sprite->y = (s16)(sprite->y + task->data[9]);
        else
            sprite->y = (s16)(sprite->y - task->data[9]);
    }
    switch (task->data[1])
    {
    case 0:
        sprite->x = (s16)(sprite->x + task->data[2]);
        if (--task->data[3] == 0)
        {
            task->data[3] = 14;
            task->data[1] = 1;
        }
        break;
    case 1:
        sprite->x = (s16)(sprite->x - task->data[2]);
        if (--task->data[3] == 0)
        {
            task->data[3] = 7;
            task->data[1] = 2;
        }
        break;
    case 2:
        sprite->x = (s16)(sprite->x + task->data[2]);
        if (--task->data[3] == 0)
        {
            if (--task->data[4] != 0)
            {
                task->data[3] = 7;
                task->data[1] = 0;
            }
            else
            {
                // An odd number of vertical moves means the last one is still in place, so it is
                // taken back before the task ends.
                if (task->data[8] & 1)
                    sprite->y = (s16)(sprite->y - task->data[9]);
                DestroyAnimVisualTask(taskId);
            }
        }
        break;
    }
}

void AnimTask_ThrashMoveCritterVertical(u8 taskId)
{
    u8 s = GetAnimBattlerSpriteId(0);
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = s;
    task->data[1] = 0;
    task->data[2] = BattlerOnOpponentSide(gBattleAnimAttacker) ? -4 : 4;
    task->data[3] = 7;
    task->data[4] = 3;
    task->data[5] = gSprites[s].x;
    task->data[6] = gSprites[s].y;
    task->data[7] = task->data[8] = 0;
    task->data[9] = 2;
    task->func = AnimTask_ThrashMoveCritterVertical_Step;
}

// State 0 shoves the target 8 pixels, state 1 shakes it and state 2 repeats this until three
// shoves are done. State 3 then slides it back from 24 pixels, one a frame.
static void AnimTask_ExtremeSpeedImpact_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[15]];
    switch (task->data[0])
    {
    case 0:
        sprite->x2 = (s16)(sprite->x2 + task->data[14]);
        task->data[1] = task->data[2] = task->data[3] = 0;
        task->data[0] = 1;
        break;
    case 1:
        if (++task->data[1] < 2)
            break;
        // The shake moves every second frame, alternating +6 and -6.
        task->data[1] = 0;
        task->data[2]++;
        if (task->data[2] & 1)
            sprite->x2 = (s16)(sprite->x2 + 6);
        else
            sprite->x2 = (s16)(sprite->x2 - 6);
        if (++task->data[3] >= 5)
        {
            // The fifth move was +6: taken back.
            sprite->x2 = (s16)(sprite->x2 - 6);
            task->data[0] = 2;
        }
        break;
    case 2:
        task->data[0] = --task->data[12] != 0 ? 0 : 3;
        break;
    case 3:
        sprite->x2 = (s16)(sprite->x2 + task->data[13]);
        // The return ends on an exact 0. It gets there because data[13] is 1 or -1 with the
        // opposite sign to the shove in data[14].
        if (sprite->x2 == 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_ExtremeSpeedImpact(u8 taskId)
{
    u8 s = gBattlerSpriteIds[gBattleAnimTarget];
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[12] = 3;
    if (!BattlerOnOpponentSide(gBattleAnimTarget))
    {
        task->data[14] = 8;
        task->data[13] = -1;
    }
    else
    {
        task->data[14] = -8;
        task->data[13] = 1;
    }
    task->data[15] = s;
    task->func = AnimTask_ExtremeSpeedImpact_Step;
}

// Flickers the attacker into view, changing every second frame while data[4] is 1. Odd changes
// show it and even ones hide it. After the 14 changes set in data[13], data[4] rises to 2, meets
// the limit in data[14], and the attacker is left visible.
static void AnimTask_ExtremeSpeedCritterReappear_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = &gSprites[(u8)task->data[15]];
    if (task->data[1]++ < task->data[4])
        return;
    task->data[1] = 0;
    task->data[2]++;
    sprite->invisible = (task->data[2] & 1) ? FALSE : TRUE;
    if (++task->data[3] < task->data[13])
        return;
    task->data[4]++;
    if (task->data[4] >= task->data[14])
    {
        sprite->invisible = FALSE;
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[2] = task->data[3] = 0;
}

void AnimTask_ExtremeSpeedCritterReappear(u8 taskId)
{
    u8 s = gBattlerSpriteIds[gBattleAnimAttacker];
    if (EndedForNoSprite(taskId, s))
        return;
    Task *task = &gTasks[taskId];
    task->data[1] = task->data[2] = task->data[3] = 0;
    task->data[4] = 1;
    task->data[13] = 14;
    task->data[14] = 2;
    task->data[15] = s;
    task->func = AnimTask_ExtremeSpeedCritterReappear_Step;
}

// With no disable record handed over the counter reads as 0.
void AnimTask_IsFuryCutterHitRight(u8 taskId)
{
    gBattleAnimArgs[7] = gAnimDisableStructPtr != nullptr ? (gAnimDisableStructPtr->furyCutterCounter & 1) : 0;
    DestroyAnimVisualTask(taskId);
}

// Hands the whole counter to the script in argument 7, where the task above gives just its lowest
// bit.
void AnimTask_GetFuryCutterHitCount(u8 taskId)
{
    gBattleAnimArgs[7] = gAnimDisableStructPtr != nullptr ? gAnimDisableStructPtr->furyCutterCounter : 0;
    DestroyAnimVisualTask(taskId);
}

// --- Screen-effect tasks ---

// The task a task-made sprite names in data[slot]; null when none is.
static Task *OwnerTask(const Sprite *sprite, u8 slot)
{
    u8 taskId = (u8)sprite->data[slot];
    return taskId < NUM_TASKS ? &gTasks[taskId] : nullptr;
}

// x2 or y2 from an 8.8 distance; bit 0 of the speed word the direction.
static s16 DirectedOffset(s16 distance, s16 speedWord)
{
    // Read as unsigned so that distances from 128 to 255 pixels keep their value. A distance of
    // 0x0180 is 1 pixel, or -1 when the speed word is odd.
    s16 pixels = (s16)((u16)distance >> 8);
    return (speedWord & 1) ? (s16)-pixels : pixels;
}

// Lets the blade stand for 30 frames after its flight and then takes it off the task's count of
// living blades, which the task needs in order to end.
static void AnimAirWaveProjectile_Step2(Sprite *sprite)
{
    if (--sprite->data[0] > 0)
        return;
    Task *task = OwnerTask(sprite, 7);
    if (task != nullptr)
        task->data[1]--;
    DestroySprite(sprite);
}

// The second flight: 8 frames, speeding up while data[0] is above the task's data[5] and slowing
// down after. With 4 there, the speed runs 1, 2, 3, 4, 3, 2, 1, 0 times the acceleration, so the
// blade comes to rest by itself. Without its task the blade has no direction and is removed.
static void AnimAirWaveProjectile_Step1(Sprite *sprite)
{
    Task *task = OwnerTask(sprite, 7);
    if (task == nullptr)
    {
        DestroySprite(sprite);
        return;
    }
    if (sprite->data[0] > task->data[5])
    {
        sprite->data[5] = (s16)(sprite->data[5] + sprite->data[3]);
        sprite->data[6] = (s16)(sprite->data[6] + sprite->data[4]);
    }
    else
    {
        sprite->data[5] = (s16)(sprite->data[5] - sprite->data[3]);
        sprite->data[6] = (s16)(sprite->data[6] - sprite->data[4]);
    }
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[5]);
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[6]);
    sprite->x2 = DirectedOffset(sprite->data[1], task->data[7]);
    sprite->y2 = DirectedOffset(sprite->data[2], task->data[8]);
    if (--sprite->data[0] <= 0)
    {
        sprite->data[0] = 30;
        sprite->callback = AnimAirWaveProjectile_Step2;
    }
}

// The first flight, at constant speed. data[7] names the owning task, whose data[7] and data[8]
// hold the x and y speeds. Bit 0 of a speed is its direction, so it is masked off before adding.
void AnimAirWaveProjectile(Sprite *sprite)
{
    Task *task = OwnerTask(sprite, 7);
    if (task == nullptr)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->data[1] = (s16)(sprite->data[1] + (task->data[7] & ~1));
    sprite->data[2] = (s16)(sprite->data[2] + (task->data[8] & ~1));
    sprite->x2 = DirectedOffset(sprite->data[1], task->data[7]);
    sprite->y2 = DirectedOffset(sprite->data[2], task->data[8]);
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    // The first flight is over: the blades made after this fly a shorter one.
    sprite->data[0] = 8;
    task->data[5] = 4;
    // The place reached becomes the base position and the sums are cleared, so that the second
    // flight measures from here.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = sprite->y2 = 0;
    sprite->data[1] = sprite->data[2] = sprite->data[5] = sprite->data[6] = 0;
    s16 dx = (s16)(std::abs(task->data[11] - sprite->x) * 256);
    s16 dy = (s16)(std::abs(task->data[12] - sprite->y) * 256);
    // Dividing by 16 and then by 1.75 makes the acceleration about 1/28 of the distance left. The
    // speeds of Step1 add up to 16 accelerations, so the blade covers a little over half of that
    // distance.
    sprite->data[3] = Q_8_8_mul(Q_8_8_mul(dx, Q_8_8_inv(0x1000)), Q_8_8_inv(0x1C0));
    sprite->data[4] = Q_8_8_mul(Q_8_8_mul(dy, Q_8_8_inv(0x1C0)), Q_8_8_inv(0x1000));
    sprite->callback = AnimAirWaveProjectile_Step1;
}

#define AIR_CUTTER_BLADES 3

// The task must outlive its blades, because they read their speeds from it and count themselves
// off in it.
static void AirCutterProjectile_Step2(u8 taskId)
{
    if (gTasks[taskId].data[1] == 0)
        DestroyAnimVisualTask(taskId);
}

// data[13]-data[15] hold the blades' ids, -1 before a blade's turn and
// SPRITE_NONE for one that could not be made (it is not counted alive).
static void AirCutterProjectile_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0]-- > 0)
        return;
    // The number of blades already tried is read from the slots, not from data[1], since data[1]
    // falls again when blades end.
    int blade = 0;
    while (blade < AIR_CUTTER_BLADES && task->data[13 + blade] != -1)
        blade++;
    // Subtracting the blades alive draws a later one in front of those before it.
    u8 id = CreateSprite(&gAirWaveProjectileSpriteTemplate, task->data[9], task->data[10],
                         (u8)(task->data[2] - task->data[1]));
    if (id < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[id];
        if (task->data[4] == 1)
        {
            sprite->hFlip = TRUE;
            sprite->vFlip = TRUE;
            sprite->oam.matrixNum |= OAM_MATRIX_HFLIP | OAM_MATRIX_VFLIP;
        }
        else if (task->data[4] == 2)
        {
            sprite->hFlip = TRUE;
            sprite->oam.matrixNum = OAM_MATRIX_HFLIP;
        }
        // data[6] is half of data[5], so the first flight takes about half of the frames that the
        // whole distance would need.
        sprite->data[0] = (s16)(task->data[5] - task->data[6]);
        sprite->data[7] = taskId;
        task->data[1]++;
        PlaySE12WithPanning(147, BattleAnimAdjustPanning(-63));
    }
    if (blade < AIR_CUTTER_BLADES)
        task->data[13 + blade] = id;
    task->data[0] = task->data[3];
    if (blade + 1 >= AIR_CUTTER_BLADES)
        task->func = AirCutterProjectile_Step2;
}

// Works out the flight once for all blades and keeps it in the task: start in data[9] and
// data[10], end in 11 and 12, speeds in 7 and 8. Towards the player's side, and in contests, the
// offsets are mirrored and bit 0 of the x speed is flipped to reverse the direction.
void AnimTask_AirCutterProjectile(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 target = gBattleAnimTarget;
    if (IsContest())
    {
        task->data[4] = 2;
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        gBattleAnimArgs[2] ^= 1;
    }
    else if ((gBattlerPositions[target] & 1) == 0)
    {
        task->data[4] = 1;
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
        gBattleAnimArgs[2] ^= 1;
    }
    else
    {
        task->data[4] = 0;
    }
    task->data[9] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
    task->data[10] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
    s16 tx, ty;
    if ((gBattleTypeFlags & 1) && IsBattlerSpriteVisible(target ^ 2))
    {
        SetAverageBattlerPositions(target, FALSE, &tx, &ty);
    }
    else
    {
        tx = GetBattlerSpriteCoord(target, BATTLER_COORD_X);
        ty = GetBattlerSpriteCoord(target, BATTLER_COORD_Y);
    }
    task->data[11] = (s16)(tx + gBattleAnimArgs[0]);
    task->data[12] = (s16)(ty + gBattleAnimArgs[1]);
    // Frames for the whole way: distance times the inverse of the speed. At 120 pixels and a speed
    // of 0x300, 3 pixels a frame, this gives 120 * 85 / 256 = 39. Bit 0 is the direction and must
    // not count as speed.
    task->data[5] = Q_8_8_mul((s16)std::abs(task->data[9] - task->data[11]), Q_8_8_inv((s16)(gBattleAnimArgs[2] & ~1)));
    task->data[6] = Q_8_8_mul(task->data[5], 0x80);
    task->data[7] = gBattleAnimArgs[2];
    // The y speed that covers the height in the same number of frames: 40 pixels in 39 frames
    // gives 262, just over 1 pixel a frame. Bit 0 is then set by hand, 1 meaning upwards.
    task->data[8] = Q_8_8_mul((s16)std::abs(task->data[10] - task->data[12]), Q_8_8_inv(task->data[5]));
    if (task->data[10] > task->data[12])
        task->data[8] |= 1;
    else
        task->data[8] &= ~1;
    task->data[3] = gBattleAnimArgs[3];
    s32 a = gBattleAnimArgs[4] & 0x7F;
    s32 sub = GetBattlerSpriteSubpriority(target);
    // Values below 64 put the blades that far in front of the target, values from 64 on put them
    // behind it: with a target at 30, 5 gives 25 and 70 gives 36. The floor of 3 keeps the result
    // positive after up to two living blades are subtracted.
    s32 base = a >= 64 ? sub + (a - 64) : sub - a;
    task->data[2] = (s16)(base < 3 ? 3 : base);
    task->data[0] = 0;
    task->data[1] = 0;
    for (int blade = 0; blade < AIR_CUTTER_BLADES; blade++)
        task->data[13 + blade] = -1;
    task->func = AirCutterProjectile_Step1;
}

// Each particle blinks with the task's data[5], so all of them blink together. At the end of its
// animation it lowers the task word named in its data[1], which lets the task know when the last
// one is gone.
void AnimSpeedDust(Sprite *sprite)
{
    Task *task = OwnerTask(sprite, 0);
    if (task != nullptr)
        sprite->invisible = task->data[5] & 1;
    if (!SpriteAnimDone(sprite))
        return;
    u8 word = (u8)sprite->data[1];
    if (task != nullptr && word < NUM_TASK_DATA)
        task->data[word]--;
    DestroySprite(sprite);
}

// Two machines run side by side. The one in data[8] drives the shared blink: data[5] toggles every
// second frame for 21 toggles, stays shown for 21 frames, toggles through a second round, and then
// hides everything. The one below makes the particles.
static void AnimTask_SpeedDust_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[8])
    {
    case 0:
        if (++task->data[4] > 1)
        {
            task->data[4] = 0;
            task->data[5] = (s16)((task->data[5] + 1) & 1);
            if (++task->data[6] > 20)
            {
                if (task->data[7] == 0)
                {
                    task->data[6] = 0;
                    task->data[8] = 1;
                }
                else
                {
                    task->data[8] = 2;
                }
            }
        }
        break;
    case 1:
        task->data[5] = 0;
        if (++task->data[4] > 20)
        {
            task->data[4] = 0;
            task->data[7] = 1;
            task->data[8] = 0;
        }
        break;
    case 2:
        task->data[5] = 1;
        break;
    }

    if (task->data[0] != 1)
    {
        // A particle every fifth frame, going round the four positions. Counted from zero, six
        // rounds make 24 particles. Then data[0] becomes 1 and the task waits for the living ones
        // to finish.
        if (++task->data[1] > 4)
        {
            task->data[1] = 0;
            u8 id = CreateSprite(&gSpeedDustSpriteTemplate, task->data[14], task->data[15], 0);
            if (id < MAX_SPRITES)
            {
                const SpeedDustPos &pos = sSpeedDustPosTable[task->data[2] & 3];
                gSprites[id].data[0] = taskId;
                gSprites[id].data[1] = 13;
                gSprites[id].x2 = pos.x;
                gSprites[id].y2 = pos.y;
                // Raised just for a particle that was really created, so the count always comes
                // back to 0.
                task->data[13]++;
            }
            if (++task->data[2] > 3)
            {
                task->data[2] = 0;
                if (++task->data[3] > 5)
                    task->data[0] = 1;
            }
        }
    }
    else if (task->data[13] == 0)
    {
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_SpeedDust(u8 taskId)
{
    Task *task = &gTasks[taskId];
    for (int i = 0; i < 8; i++)
        task->data[i] = sSpeedDustStartWords[i];
    // The position index is taken modulo the table's four entries.
    task->data[2] &= 3;
    task->data[8] = 0;
    task->data[13] = 0;
    task->data[14] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
    task->data[15] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
    task->func = AnimTask_SpeedDust_Step;
}

// Waits 5 frames, turns the scene white for one, and then puts the window and blend registers
// back. Blending at 16 is full strength, and 0x7FFF is white.
static void AnimTask_FakeOut_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (++task->data[10] == 5)
    {
        task->data[11] = 0x88;
        SetGpuReg(REG_OFFSET_BLDCNT, 0x88);
        BlendPalettes(GetBattlePalettesMask(1, 0, 0, 0, 0, 0, 0), 16, 0x7FFF);
    }
    else if (task->data[10] > 5)
    {
        gBattle_WIN0H = 0;
        gBattle_WIN0V = 0;
        SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
        SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        DestroyAnimVisualTask(taskId);
    }
}

// Closes window 0 from both sides by 13 pixels a frame. From a width of 240 the edges cross on the
// tenth frame, at 130 and 110, and the window is set to zero width.
static void AnimTask_FakeOut_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = (s16)(task->data[0] + 13);
    task->data[1] = (s16)(task->data[1] - 13);
    if (task->data[0] >= task->data[1])
    {
        gBattle_WIN0H = 0;
        task->func = AnimTask_FakeOut_Step2;
    }
    else
    {
        // The register takes the left edge in its high byte and the right edge in its low byte.
        gBattle_WIN0H = (u16)((task->data[0] << 8) | (task->data[1] & 0xFF));
    }
}

// Outside window 0 the blend effect is on and darkens background 3 fully; inside, the missing
// effect bit of 0x1F leaves it normal. As the window closes, black moves in from both sides. The
// window covers the whole width at first, so nothing changes on the first frame. Contests use a
// width of 152.
void AnimTask_FakeOut(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u16 w = IsContest() ? 152 : 240;
    // The window is written both to the battle's own copies and to the registers, so the two agree
    // from the start.
    gBattle_WIN0H = w;
    gBattle_WIN0V = 160;
    SetGpuReg(REG_OFFSET_WIN0H, w);
    SetGpuReg(REG_OFFSET_WIN0V, 160);
    SetGpuReg(REG_OFFSET_WININ, 0x3F1F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
    SetGpuReg(REG_OFFSET_BLDCNT, 0xC8);
    SetGpuReg(REG_OFFSET_BLDY, 16);
    task->data[0] = 0;
    task->data[1] = (s16)w;
    task->data[10] = 0;
    task->func = AnimTask_FakeOut_Step1;
}

// The overlays' words: data[10] the frame counter of a fade step, data[11]
// the first target's weight or the hold's count, data[12] the state.
struct OverlayFade
{
    u8 interval;   // frames per fade step
    u8 top;        // the first target's weight at the top
    u8 hold;       // frames held at the top
};

// The two weights add up to 16: 6 gives 0x0A06, with the overlay in the low byte and the scene in
// the high one.
static void SetOverlayAlpha(s16 weight)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - weight) << 8) | weight));
}

// Undoes StartOverlay: base block, blending and priority of background 1. Whatever was drawn on
// the layer must be cleared before this, because without blending it would show at full strength.
static void EndOverlay(u8 taskId)
{
    if (!IsContest())
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    DestroyAnimVisualTask(taskId);
}

// States 0-2 of an overlay: fade in, hold, fade out; TRUE once faded out.
static bool8 StepOverlayFade(Task *task, const OverlayFade &fade)
{
    switch (task->data[12])
    {
    case 0:
        if (++task->data[10] < fade.interval)
            break;
        task->data[10] = 0;
        task->data[11]++;
        SetOverlayAlpha(task->data[11]);
        if (task->data[11] >= fade.top)
        {
            // data[11] changes its meaning here, from weight to hold count, and is set back to the
            // top weight when the hold ends.
            task->data[11] = 0;
            task->data[12] = 1;
        }
        break;
    case 1:
        if (++task->data[11] >= fade.hold)
        {
            task->data[11] = fade.top;
            task->data[12] = 2;
        }
        break;
    case 2:
        if (++task->data[10] < fade.interval)
            break;
        task->data[10] = 0;
        task->data[11]--;
        SetOverlayAlpha(task->data[11]);
        if (task->data[11] <= 0)
            task->data[12] = 3;
        break;
    }
    return task->data[12] == 3;
}

// Makes background 1 the first blend target with weight 0 against 16 for the scene. The layer is
// therefore invisible while the caller loads its picture, which is why this has to be called
// before the loading.
static void StartOverlay(u8 taskId, u8 priority)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F42);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, priority);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, 0);
    if (!IsContest())
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 1);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    Task *task = &gTasks[taskId];
    task->data[10] = task->data[11] = task->data[12] = 0;
}

// Fades in over 64 frames, holds for 141 and fades out over 64. The layer is cleared on one call
// and the registers reset on the next, with data[12] going from 3 to 4 in between.
static void AnimTask_HeartsBackground_Step(u8 taskId)
{
    static const OverlayFade kFade = {4, 16, 141};
    Task *task = &gTasks[taskId];
    if (task->data[12] < 3)
    {
        StepOverlayFade(task, kFade);
        return;
    }
    if (task->data[12] == 3)
    {
        BattleAnimBgData bg;
        GetBattleAnimBg1Data(&bg);
        InitBattleAnimBg(bg.bgId);
        task->data[12] = 4;
        return;
    }
    EndOverlay(taskId);
}

// Priority 3 puts the hearts behind, where the scary face uses 1. Contests need the tilemap's
// palette number changed after loading, so that step comes last.
void AnimTask_HeartsBackground(u8 taskId)
{
    StartOverlay(taskId, 3);
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimBg_AttractTilemap);
    AnimLoadCompressedBgGfx(bg.bgId, gBattleAnimBg_AttractGfx, bg.tilesOffset);
    LoadCompressedPalette(gBattleAnimBg_AttractPal, (u16)(bg.paletteId * 16), 32);
    if (IsContest())
        RelocateBattleBgPal(bg.paletteId, bg.bgTilemap, 0, 0);
    gTasks[taskId].func = AnimTask_HeartsBackground_Step;
}

// Twice 28 frames of fading round a hold of 21, and with a top weight of 14 the scene still shows
// through slightly. Once state 3 is reached, both background layers are cleared and the overlay
// ended in the same call.
static void AnimTask_ScaryFace_Step(u8 taskId)
{
    static const OverlayFade kFade = {2, 14, 21};
    Task *task = &gTasks[taskId];
    if (task->data[12] < 3)
    {
        StepOverlayFade(task, kFade);
        return;
    }
    InitBattleAnimBg(1);
    InitBattleAnimBg(2);
    EndOverlay(taskId);
}

// The tilemap depends on where the target stands: one for contests, one for each side. Tiles and
// palette are the same in all three cases.
void AnimTask_ScaryFace(u8 taskId)
{
    StartOverlay(taskId, 1);
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    if (IsContest())
        LZDecompressVram(gBattleAnimBgTilemap_ScaryFaceContest, bg.bgTilemap);
    else if (BattlerOnOpponentSide(gBattleAnimTarget))
        AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimBgTilemap_ScaryFacePlayer);
    else
        AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimBgTilemap_ScaryFaceOpponent);
    AnimLoadCompressedBgGfx(bg.bgId, gBattleAnim_ScaryFaceGfx, bg.tilesOffset);
    LoadCompressedPalette(gBattleAnim_ScaryFacePal, (u16)(bg.paletteId * 16), 32);
    if (IsContest())
        RelocateBattleBgPal(bg.paletteId, bg.bgTilemap, 0, 0);
    gTasks[taskId].func = AnimTask_ScaryFace_Step;
}

// Writes the line into both buffers, because the scanline effect alternates between them and a
// line in just one would flicker. Lines off the screen are dropped, since the target's rows may
// reach past its edges.
static void SetSketchLine(s32 line, s16 value)
{
    if (line < 0 || line >= 160)
        return;
    gScanlineEffectRegBuffers[0][line] = (u16)value;
    gScanlineEffectRegBuffers[1][line] = (u16)value;
}

// After 21 frames of waiting, brings back one line of the target every fourth frame, from the
// bottom up, by giving it the layer's normal scroll. When as many lines as the picture is high are
// done, it asks the scanline effect to stop.
static void AnimTask_SketchDrawCritter_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[4] == 0)
    {
        if (++task->data[5] > 20)
            task->data[4] = 1;
        return;
    }
    if (++task->data[1] <= 3)
        return;
    task->data[1] = 0;
    task->data[2] = (s16)(task->data[3] & 3);
    s32 line = task->data[0] - task->data[3];
    // Shuffles the lines within each group of four for a sketchy look without missing one. From a
    // bottom line of 100 the order is 100, 97, 99, 98, then 96, 93, 95, 94.
    if (task->data[2] == 1)
        line -= 2;
    else if (task->data[2] >= 2)
        line += 1;
    SetSketchLine(line, task->data[6]);
    if (++task->data[3] >= task->data[15])
    {
        gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_SketchDrawCritter(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 target = gBattleAnimTarget;
    task->data[0] = (s16)(GetBattlerYCoordWithElevation(target) + 32);
    // Starts one past the limit of 3, so the first line appears right after the wait and not four
    // frames later.
    task->data[1] = 4;
    task->data[2] = task->data[3] = task->data[4] = task->data[5] = 0;
    task->data[15] = GetBattlerSpriteCoordAttr(target, BATTLER_COORD_ATTR_HEIGHT);
    bool8 bg1 = GetBattlerSpriteBGPriorityRank(target) == 1;
    task->data[6] = (s16)(bg1 ? gBattle_BG1_X : gBattle_BG2_X);
    // Every line shows the layer as it is, but the picture's 64 lines,
    // which are pushed off screen until the sketch brings them back.
    for (s32 line = 0; line < 160; line++)
    {
        bool8 hidden = line >= task->data[0] - 64 && line <= task->data[0];
        SetSketchLine(line, (s16)(hidden ? task->data[6] + 240 : task->data[6]));
    }
    ScanlineEffectParams params;
    params.dmaDest = bg1 ? &PC_REG16(REG_OFFSET_BG1HOFS) : &PC_REG16(REG_OFFSET_BG2HOFS);
    params.dmaControl = SCANLINE_EFFECT_DMACNT_16BIT;
    params.initState = 1;
    params.unused9 = 0;
    // Comes after the buffers are filled, so the effect has no frame with old values to show.
    ScanlineEffect_SetParams(params);
    task->func = AnimTask_SketchDrawCritter_Step;
}

// State 0 blinks the pencil in, state 1 draws and state 2 blinks it out. States 0 and 2 share
// their code and differ just in what follows.
static void AnimPencil_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
    case 2:
        // Blinks for 17 frames, then shows.
        if (++sprite->data[1] & 1)
            sprite->invisible ^= 1;
        if (sprite->data[1] < 17)
            break;
        sprite->invisible = FALSE;
        sprite->data[1] = 0;
        if (sprite->data[0] == 2)
        {
            DestroyAnimSprite(sprite);
            break;
        }
        sprite->data[0] = 1;
        break;
    case 1:
        // Climbs 1 pixel every fourth frame, the pace at which the sketch task reveals lines, with
        // a scratching sound every 10 pixels.
        if (++sprite->data[1] > 3 && sprite->data[2] < sprite->data[5])
        {
            sprite->y--;
            sprite->data[1] = 0;
            sprite->data[2]++;
            if (sprite->data[2] % 10 == 0)
                PlaySE12WithPanning(198, (s8)sprite->data[6]);
        }
        // The pencil swings from side to side in steps of 16 and is reflected past 31: the offsets
        // run 16, 32, 16, 0, -16, -32, -16, 0. At 32 the reflection gives 64 - 32 = 32 and just
        // the direction turns.
        sprite->data[4] = (s16)(sprite->data[4] + sprite->data[3]);
        if (sprite->data[4] > 31)
        {
            sprite->data[4] = (s16)(64 - sprite->data[4]);
            sprite->data[3] = (s16)-sprite->data[3];
        }
        else if (sprite->data[4] < -31)
        {
            sprite->data[4] = (s16)(-64 - sprite->data[4]);
            sprite->data[3] = (s16)-sprite->data[3];
        }
        sprite->x2 = sprite->data[4];
        if (sprite->data[2] >= sprite->data[5])
        {
            sprite->data[1] = sprite->data[2] = 0;
            sprite->data[0] = 2;
        }
        break;
    }
}

// Starts at the lower left of the target. data[5] is the climb, 2 pixels more than the picture's
// height, and data[6] keeps the sound's panning, worked out once for the whole drawing.
void AnimPencil(Sprite *sprite)
{
    u8 target = gBattleAnimTarget;
    sprite->x = (s16)(GetBattlerSpriteCoord(target, BATTLER_COORD_X) - 16);
    sprite->y = (s16)(GetBattlerYCoordWithElevation(target) + 16);
    sprite->data[0] = sprite->data[1] = sprite->data[2] = 0;
    sprite->data[3] = 16;
    sprite->data[4] = 0;
    sprite->data[5] = (s16)(GetBattlerSpriteCoordAttr(target, BATTLER_COORD_ATTR_HEIGHT) + 2);
    sprite->data[6] = BattleAnimAdjustPanning(63);
    sprite->callback = AnimPencil_Step;
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_LoadMusicNotesPals);
// Just the entry tasks are registered. Their step functions are reached through task->func and
// sprite callbacks through the templates, so neither needs an entry here.
PC_GAME_FUNC(AnimTask_FreeMusicNotesPals);
PC_GAME_FUNC(AnimTask_Withdraw);
PC_GAME_FUNC(AnimTask_GrowAndGrayscale);
PC_GAME_FUNC(AnimTask_Minimize);
PC_GAME_FUNC(AnimTask_Splash);
PC_GAME_FUNC(AnimTask_GrowAndShrink);
PC_GAME_FUNC(AnimTask_ThrashMoveCritterHorizontal);
PC_GAME_FUNC(AnimTask_ThrashMoveCritterVertical);
PC_GAME_FUNC(AnimTask_AttackerStretchAndDisappear);
PC_GAME_FUNC(AnimTask_ExtremeSpeedImpact);
PC_GAME_FUNC(AnimTask_ExtremeSpeedCritterReappear);
PC_GAME_FUNC(AnimTask_StretchTargetUp);
PC_GAME_FUNC(AnimTask_StretchAttackerUp);
PC_GAME_FUNC(AnimTask_UproarDistortion);
PC_GAME_FUNC(AnimTask_IsFuryCutterHitRight);
PC_GAME_FUNC(AnimTask_GetFuryCutterHitCount);
PC_GAME_FUNC(AnimTask_AirCutterProjectile);
PC_GAME_FUNC(AnimTask_SpeedDust);
PC_GAME_FUNC(AnimTask_FakeOut);
PC_GAME_FUNC(AnimTask_HeartsBackground);
PC_GAME_FUNC(AnimTask_ScaryFace);
PC_GAME_FUNC(AnimTask_SketchDrawCritter);
