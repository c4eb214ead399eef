// Aimed projectiles, pincers and rings: the sonic boom, coin, egg and seed
// thrown at a battler, the vice-grip and guillotine pincers and the moving
// clamp, the growing, thin, hyper voice, uproar and guard rings, the falling
// coin, the soft-boiled egg, the void lines' palette rotation and the other
// aimed or placed effect sprites; the templates of that family and the
// sequences (game data) they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_PROJECTILES_ANIMS(X) \
    X(sAnims_SmallExplosion, 1)          \
    X(sKinesisZapEnergyAnimTable, 1)     \
    X(sCoinAnimTable, 1)                 \
    X(sViceGripAnimTable, 2)             \
    X(sGuillotineAnimTable, 2)           \
    X(sBreathPuffAnimTable, 2)           \
    X(sExplosionAnimTable, 1)            \
    X(sBellAnimTable, 1)                 \
    X(sEyeSparkleAnimTable, 1)           \
    X(sAnims_FurySwipes, 2)              \
    X(sMovementWavesAnimTable, 2)
// Each entry pairs a table's name with the number of sequences it holds, so valid sequence numbers
// run from 0 to that count less one: 0 to 2 for sSoftBoiledEggAffineAnimTable, 0 alone for an
// entry of 1. X is whatever macro the list is called with, which lets one list serve several
// expansions without names and counts drifting apart. Each line but the last must end in a
// backslash, or the list is cut short there.
#define BATTLE_ANIM_PROJECTILES_AFFINES(X)  \
    X(sAffineAnims_SmallExplosion, 1)       \
    X(sSwordsDanceBladeAffineAnimTable, 1)  \
    X(sFallingCoinAffineAnimTable, 1)       \
    X(sBulletSeedAffineAnimTable, 1)        \
    X(sRazorWindTornadoAffineAnimTable, 1)  \
    X(sAngerMarkAffineAnimTable, 1)         \
    X(sSoftBoiledEggAffineAnimTable, 3)     \
    X(sThinRingExpandingAffineAnimTable, 2) \
    X(sThinRingShrinkingAffineAnimTable, 1) \
    X(sHyperVoiceRingAffineAnimTable, 1)    \
    X(sGuardRingAffineAnimTable, 2)         \
    X(sWaterPulseRingAffineAnimTable, 1)
// Tables other effect families show too.
#define BATTLE_ANIM_PROJECTILES_SHARED_AFFINES(X) \
    X(gAffineAnims_Bite, 8)                       \
    X(gGrowingRingAffineAnimTable, 1)

// Calls the given macro once per entry, so the first expansion begins with
// EFFECT_ANIM_EXTERN(sAnims_SmallExplosion, 1). A table added to a list above is picked up here
// with no further edit.
BATTLE_ANIM_PROJECTILES_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_PROJECTILES_AFFINES(EFFECT_AFFINE_EXTERN)
BATTLE_ANIM_PROJECTILES_SHARED_AFFINES(EFFECT_AFFINE_EXTERN)
extern const EffectSeqTable<AffineAnimSeq, 8> gAffineAnims_Bite;
// The length is part of the type, so the 1 here has to agree with the count in the shared list and
// with the definition. Repeating an extern declaration is legal only while the types match, so a
// changed count must be changed in each place.
extern const EffectSeqTable<AffineAnimSeq, 1> gGrowingRingAffineAnimTable;

// The tag of the red heart projectile.
PC_ASSET_EXTERN(u16, gRedHeartProjectileTag, 1);

// --- Templates ---
extern const SpriteTemplate gKinesisZapEnergySpriteTemplate;
// A const object at namespace scope is private to its source file by default in C++. The file that
// defines these templates must therefore see these extern declarations, or repeat extern itself,
// for other files to link to them.
extern const SpriteTemplate gSwordsDanceBladeSpriteTemplate;
extern const SpriteTemplate gSonicBoomSpriteTemplate;
extern const SpriteTemplate gSupersonicRingSpriteTemplate;
extern const SpriteTemplate gScreechRingSpriteTemplate;
extern const SpriteTemplate gMetalSoundSpriteTemplate;
extern const SpriteTemplate gEggThrowSpriteTemplate;
extern const SpriteTemplate gCoinThrowSpriteTemplate;
extern const SpriteTemplate gFallingCoinSpriteTemplate;
extern const SpriteTemplate gBulletSeedSpriteTemplate;
extern const SpriteTemplate gRazorWindTornadoSpriteTemplate;
// The frame tables listed for the vice-grip and the guillotine hold two sequences each, so a
// sprite showing either may only be given frame sequence 0 or 1.
extern const SpriteTemplate gViceGripSpriteTemplate;
extern const SpriteTemplate gGuillotineSpriteTemplate;
extern const SpriteTemplate gBreathPuffSpriteTemplate;
extern const SpriteTemplate gAngerMarkSpriteTemplate;
extern const SpriteTemplate gSnoreZSpriteTemplate;
extern const SpriteTemplate gExplosionSpriteTemplate;
extern const SpriteTemplate gSoftBoiledEggSpriteTemplate;
extern const SpriteTemplate gThinRingExpandingSpriteTemplate;
extern const SpriteTemplate gThinRingShrinkingSpriteTemplate;
extern const SpriteTemplate gBlendThinRingExpandingSpriteTemplate;
extern const SpriteTemplate gHyperVoiceRingSpriteTemplate;
extern const SpriteTemplate gUproarRingSpriteTemplate;
extern const SpriteTemplate gBellSpriteTemplate;
// Not const, unlike the other templates here, because its tags are filled in at run time. A sprite
// made from it before SetProjectileTemplateTags has run would not get the tag from the game data.
extern SpriteTemplate gRedHeartProjectileSpriteTemplate;   // tags: gRedHeartProjectileTag
extern const SpriteTemplate gEyeSparkleSpriteTemplate;
extern const SpriteTemplate gFurySwipesSpriteTemplate;
extern const SpriteTemplate gMovementWavesSpriteTemplate;
extern const SpriteTemplate gGuardRingSpriteTemplate;
extern const SpriteTemplate gWaterPulseRingSpriteTemplate;
// Copies the pack's tag into the template whose tags are game data; run
// before each animation.
void SetProjectileTemplateTags(void);

// --- Callbacks ---
void AnimCirclingFinger(Sprite *sprite);
// These callbacks share one signature, so any of them can stand in for another as a sprite's
// callback. Only the sprite is passed in, so whatever must last from one frame to the next has to
// live in the sprite or in global state, not in local variables.
void AnimVibrateBattlerBack(Sprite *sprite);
void AnimVibrateBattlerBack_Step(Sprite *sprite);
void AnimMovingClamp(Sprite *sprite);
void AnimMovingClamp_Step(Sprite *sprite);
void AnimMovingClamp_End(Sprite *sprite);
void AnimKinesisZapEnergy(Sprite *sprite);
void AnimSwordsDanceBlade(Sprite *sprite);
void AnimSwordsDanceBlade_Step(Sprite *sprite);
void AnimSonicBoomProjectile(Sprite *sprite);
void AnimVoidLines(Sprite *sprite);
void AnimVoidLines_Step(Sprite *sprite);
void AnimCoinThrow(Sprite *sprite);
void AnimFallingCoin(Sprite *sprite);
void AnimFallingCoin_Step(Sprite *sprite);
void AnimBulletSeed(Sprite *sprite);
void AnimBulletSeed_Step1(Sprite *sprite);
void AnimBulletSeed_Step2(Sprite *sprite);
void AnimRazorWindTornado(Sprite *sprite);
void AnimViceGripPincer(Sprite *sprite);
void AnimViceGripPincer_Step(Sprite *sprite);
// The steps are declared here beside their entry function, which gives them external linkage.
// Their names must therefore stay unique across the whole program, not just within this family.
void AnimGuillotinePincer(Sprite *sprite);
void AnimGuillotinePincer_Step1(Sprite *sprite);
void AnimGuillotinePincer_Step2(Sprite *sprite);
void AnimGuillotinePincer_Step3(Sprite *sprite);
void AnimBreathPuff(Sprite *sprite);
void AnimAngerMark(Sprite *sprite);
void AnimBlendThinRing(Sprite *sprite);
void AnimHyperVoiceRing(Sprite *sprite);
void AnimHyperVoiceRing_WaitEnd(Sprite *sprite);
void AnimUproarRing(Sprite *sprite);
// A sprite showing sSoftBoiledEggAffineAnimTable has three affine sequences to switch between, 0
// to 2; a step that selects 3 would read past the table.
void AnimSoftBoiledEgg(Sprite *sprite);
void AnimSoftBoiledEgg_Step1(Sprite *sprite);
void AnimSoftBoiledEgg_Step2(Sprite *sprite);
void AnimSoftBoiledEgg_Step3(Sprite *sprite);
void AnimSoftBoiledEgg_Step3_Callback1(Sprite *sprite);
void AnimSoftBoiledEgg_Step3_Callback2(Sprite *sprite);
void AnimSoftBoiledEgg_Step4(Sprite *sprite);
void AnimSoftBoiledEgg_Step4_Callback(Sprite *sprite);
void AnimRedHeartProjectile(Sprite *sprite);
void AnimRedHeartProjectile_Step(Sprite *sprite);
void AnimEyeSparkle(Sprite *sprite);
void AnimEyeSparkle_Step(Sprite *sprite);
void AnimFurySwipes(Sprite *sprite);
void AnimMovementWaves(Sprite *sprite);
void AnimMovementWaves_Step(Sprite *sprite);
void AnimGuardRing(Sprite *sprite);
