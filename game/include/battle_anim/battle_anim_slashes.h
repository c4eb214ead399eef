// Slashes, hits and target markers: their templates, the sequences and the
// lock-on's hops (game data) and their callbacks.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_SLASHES_ANIMS(X) \
    X(sAnims_Whip, 2)                \
    X(sAnims_SlidingHit, 1)          \
    X(sCuttingSliceAnimTable, 1)     \
    X(sSlashSliceAnimTable, 2)       \
    X(sSuperFangAnimTable, 1)        \
    X(sEndureEnergyAnimTable, 1)     \
    X(sSharpenSphereAnimTable, 1)    \
    X(sAnims_ConstrictBinding, 2)    \
    X(sOctazookaAnimTable, 1)        \
    X(sHealingBlueStarAnimTable, 1)
// Each row hands a table's name and its number of sequences to the macro passed as X. Every row
// but the last needs its trailing backslash, and a // comment inside the list would swallow the
// rows below it, since lines are joined before comments are removed.
#define BATTLE_ANIM_SLASHES_AFFINES(X) \
    X(sAffineAnims_FlickeringPunch, 8) \
    X(sAffineAnims_ConstrictBinding, 2)
// Applies the macro once per row, so a table added to the list needs no further edit here.
BATTLE_ANIM_SLASHES_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_SLASHES_AFFINES(EFFECT_AFFINE_EXTERN)

// The lock-on crosshair's four hops.
struct InclineOffset
{
    // Signed, so a hop can go either way on each axis. The game data has to match this layout of
    // two bytes an entry, 8 for the four hops; widening or swapping the fields would misread it.
    s8 dx;
    s8 dy;
};
PC_ASSET_EXTERN(InclineOffset, sInclineCritterCoordTable, 4);

// A const object is private to its source file in C++ unless declared extern first, so the file
// defining these templates must see these declarations.
extern const SpriteTemplate gSlamHitSpriteTemplate;
extern const SpriteTemplate gVineWhipSpriteTemplate;
extern const SpriteTemplate sSlidingHit1SpriteTemplate;
extern const SpriteTemplate sSlidingHit2SpriteTemplate;
extern const SpriteTemplate sFlickeringPunchSpriteTemplate;
extern const SpriteTemplate gCuttingSliceSpriteTemplate;
extern const SpriteTemplate gAirCutterSliceSpriteTemplate;
extern const SpriteTemplate gSlashSliceSpriteTemplate;
extern const SpriteTemplate gFalseSwipeSliceSpriteTemplate;
extern const SpriteTemplate gFalseSwipePositionedSliceSpriteTemplate;
extern const SpriteTemplate gHornHitSpriteTemplate;
extern const SpriteTemplate gSuperFangSpriteTemplate;
extern const SpriteTemplate gEndureEnergySpriteTemplate;
extern const SpriteTemplate gSharpenSphereSpriteTemplate;
extern const SpriteTemplate gConstrictBindingSpriteTemplate;
extern const SpriteTemplate gLockOnTargetSpriteTemplate;
extern const SpriteTemplate gLockOnMoveTargetSpriteTemplate;
extern const SpriteTemplate gOctazookaBallSpriteTemplate;
extern const SpriteTemplate gOctazookaSmokeSpriteTemplate;
extern const SpriteTemplate gHealingBlueStarSpriteTemplate;

// A callback receives the sprite alone, so whatever a later step needs must outlive the call, for
// instance in the sprite's data words.
void AnimWhipHit(Sprite *sprite);
void AnimWhipHit_WaitEnd(Sprite *sprite);
void AnimSlidingHit(Sprite *sprite);
void AnimFlickeringPunch(Sprite *sprite);
void AnimCuttingSlice(Sprite *sprite);
void AnimAirCutterSlice(Sprite *sprite);
void AnimSlice_Step(Sprite *sprite);
void AnimSlashSlice(Sprite *sprite);
void AnimFalseSwipeSlice(Sprite *sprite);
void AnimFalseSwipePositionedSlice(Sprite *sprite);
void AnimFalseSwipeSlice_Step1(Sprite *sprite);
void AnimFalseSwipeSlice_Step2(Sprite *sprite);
void AnimFalseSwipeSlice_Step3(Sprite *sprite);
void AnimHornHit(Sprite *sprite);
void AnimHornHit_Step(Sprite *sprite);
void AnimSuperFang(Sprite *sprite);
void AnimEndureEnergy(Sprite *sprite);
void AnimEndureEnergy_Step(Sprite *sprite);
void AnimSharpenSphere(Sprite *sprite);
void AnimSharpenSphere_Step(Sprite *sprite);
// Holds until the script writes -1 into args[7].
void AnimConstrictBinding(Sprite *sprite);
// The crosshair waits on the same args[7], so a single -1 releases both if they are live together.
void AnimConstrictBinding_Step1(Sprite *sprite);
void AnimConstrictBinding_Step2(Sprite *sprite);
// The crosshair and its corners; they hold until args[7] is -1.
void AnimLockOnTarget(Sprite *sprite);
void AnimLockOnMoveTarget(Sprite *sprite);
void AnimLockOnTarget_Step1(Sprite *sprite);
void AnimLockOnTarget_Step2(Sprite *sprite);
void AnimLockOnTarget_Step3(Sprite *sprite);
void AnimLockOnTarget_Step4(Sprite *sprite);
void AnimLockOnTarget_Step5(Sprite *sprite);
void AnimLockOnTarget_Step6(Sprite *sprite);
// data[0] and data[1]: two sprites that blink with this one and end with it.
void UnusedFlickerAnim(Sprite *sprite);
