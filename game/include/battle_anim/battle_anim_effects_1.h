// The first family of the move-effect library: energy orbs and aimed
// projectiles, the solar beam's stream of orbs, their sprite templates and
// the animation sequences (game data) they show.
#pragma once
#include <cstddef>
#include <utility>

#include "battle_anim/battle_anim.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// --- Sequence storage ---
// Each animation or affine sequence of an effect template is a fixed run of
// commands in an asset object of the pack; a sequence ends within it.
#define EFFECT_ANIM_CMDS 8
#define EFFECT_AFFINE_CMDS 8

template <typename Seq, size_t N>
struct EffectSeqTable
{
    Seq seqs[N];
};

template <typename Seq, typename Cmd, size_t... I>
constexpr EffectSeqTable<Seq, sizeof...(I)> EffectSeqsOf(const Cmd *cmds, u16 capacity, std::index_sequence<I...>)
{
    return {{Seq(cmds + I * capacity, capacity)...}};
}

// An animation table of n sequences over the object nameCmds, and an
// affine one over nameCmds.
#define EFFECT_ANIM_TABLE(name, n)                                  \
    PC_ASSET_DATA(AnimCmd, name##Cmds, (n) * EFFECT_ANIM_CMDS);     \
    static const EffectSeqTable<AnimSeq, n> name =                   \
        EffectSeqsOf<AnimSeq>(name##Cmds, EFFECT_ANIM_CMDS, std::make_index_sequence<n>());
#define EFFECT_AFFINE_TABLE(name, n)                                         \
    PC_ASSET_DATA(AffineAnimCmd, name##Cmds, (n) * EFFECT_AFFINE_CMDS);      \
    static const EffectSeqTable<AffineAnimSeq, n> name =                      \
        EffectSeqsOf<AffineAnimSeq>(name##Cmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<n>());
#define EFFECT_ANIM_EXTERN(name, n) PC_ASSET_EXTERN(AnimCmd, name##Cmds, (n) * EFFECT_ANIM_CMDS);
#define EFFECT_AFFINE_EXTERN(name, n) PC_ASSET_EXTERN(AffineAnimCmd, name##Cmds, (n) * EFFECT_AFFINE_CMDS);

// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_EFFECTS_1_ANIMS(X)     \
    X(sPowerAbsorptionOrbAnimTable, 1)     \
    X(sSolarBeamBigOrbAnimTable, 7)        \
    X(sSolarBeamSmallOrbAnimTable, 1)      \
    X(sLeechSeedAnimTable, 2)              \
    X(sPetalDanceBigFlowerAnimTable, 1)    \
    X(sPetalDanceSmallFlowerAnimTable, 1)  \
    X(sRazorLeafCutterAnimTable, 1)        \
    X(sPowderParticlesAnimTable, 1)        \
    X(sSporeParticleAnimTable, 2)          \
    X(sRazorLeafParticleAnimTable, 2)      \
    X(sIngrainRootAnimTable, 4)            \
    X(sIngrainOrbAnimTable, 1)             \
    X(sLeafBladeAnimTable, 7)              \
    X(sFallingBagAnimTable, 1)             \
    X(sPresentHealParticleAnimTable, 1)    \
    X(sAnims_Whip, 2)                      \
    X(sAnims_SlidingHit, 1)                \
    X(sCuttingSliceAnimTable, 1)           \
    X(sSlashSliceAnimTable, 2)             \
    X(sSuperFangAnimTable, 1)              \
    X(sEndureEnergyAnimTable, 1)           \
    X(sSharpenSphereAnimTable, 1)          \
    X(sAnims_ConstrictBinding, 2)          \
    X(sOctazookaAnimTable, 1)              \
    X(sHealingBlueStarAnimTable, 1)
#define BATTLE_ANIM_EFFECTS_1_AFFINES(X)          \
    X(sPowerAbsorptionOrbAffineAnimTable, 1)      \
    X(sStockpileAbsorptionOrbAffineAnimTable, 1)  \
    X(sAbsorptionOrbAffineAnimTable, 1)           \
    X(sSwiftStarAffineAnimTable, 1)               \
    X(sMimicOrbAffineAnimTable, 2)                \
    X(sAromatherapyBigFlowerAffineAnimTable, 1)   \
    X(sSilverWindBigSparkAffineAnimTable, 1)      \
    X(sSilverWindMediumSparkAffineAnimTable, 1)   \
    X(sSilverWindSmallSparkAffineAnimTable, 1)    \
    X(sFallingBagAffineAnimTable, 2)              \
    X(sTrickBagAffineAnimTable, 4)                \
    X(sAffineAnims_FlickeringPunch, 8)            \
    X(sAffineAnims_ConstrictBinding, 2)

BATTLE_ANIM_EFFECTS_1_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_EFFECTS_1_AFFINES(EFFECT_AFFINE_EXTERN)

// The needle arm spike's tile and palette tag.
PC_ASSET_EXTERN(u16, gNeedleArmSpikeTag, 1);

// --- Templates ---
extern const SpriteTemplate gPowerAbsorptionOrbSpriteTemplate;
extern const SpriteTemplate gStockpileAbsorptionOrbSpriteTemplate;
extern const SpriteTemplate gSolarBeamBigOrbSpriteTemplate;
extern const SpriteTemplate gSolarBeamSmallOrbSpriteTemplate;
extern const SpriteTemplate gAbsorptionOrbSpriteTemplate;
extern const SpriteTemplate gHyperBeamOrbSpriteTemplate;
extern const SpriteTemplate gLeechSeedSpriteTemplate;
extern const SpriteTemplate gPetalDanceBigFlowerSpriteTemplate;
extern const SpriteTemplate gPetalDanceSmallFlowerSpriteTemplate;
extern const SpriteTemplate gRazorLeafCutterSpriteTemplate;
extern const SpriteTemplate gSwiftStarSpriteTemplate;
extern const SpriteTemplate gMimicOrbSpriteTemplate;
// Its tags are gNeedleArmSpikeTag's, set by SetEffects1TemplateTags.
extern SpriteTemplate gNeedleArmSpikeSpriteTemplate;
// Copies the pack's tags into the templates whose tags are game data; run
// before each animation.
void SetEffects1TemplateTags(void);

// --- Callbacks and the task ---
void AnimPowerAbsorptionOrb(Sprite *sprite);
void AnimSolarBeamBigOrb(Sprite *sprite);
void AnimSolarBeamSmallOrb(Sprite *sprite);
void AnimSolarBeamSmallOrb_Step(Sprite *sprite);
void AnimAbsorptionOrb(Sprite *sprite);
void AnimAbsorptionOrb_Step(Sprite *sprite);
void AnimHyperBeamOrb(Sprite *sprite);
void AnimHyperBeamOrb_Step(Sprite *sprite);
void AnimLeechSeed(Sprite *sprite);
void AnimLeechSeed_Step(Sprite *sprite);
void AnimLeechSeedSprouts(Sprite *sprite);
void AnimPetalDanceBigFlower(Sprite *sprite);
void AnimPetalDanceBigFlower_Step(Sprite *sprite);
void AnimPetalDanceSmallFlower(Sprite *sprite);
void AnimPetalDanceSmallFlower_Step(Sprite *sprite);
void AnimTranslateLinearSingleSineWave(Sprite *sprite);
void AnimTranslateLinearSingleSineWave_Step(Sprite *sprite);
void AnimMimicOrb(Sprite *sprite);
void AnimNeedleArmSpike(Sprite *sprite);
void AnimNeedleArmSpike_Step(Sprite *sprite);

// Fifteen orbs spiralling from the attacker to the target, one every 7
// frames; the orbs are not counted by the script.
void AnimTask_CreateSmallSolarBeamOrbs(u8 taskId);

// --- Drifting particles, roots and the leaf blade ---

// The seven colours the magical leaf's palettes cycle through.
PC_ASSET_EXTERN(u16, sMagicalLeafBlendColors, 7);

extern const SpriteTemplate gSleepPowderParticleSpriteTemplate;
extern const SpriteTemplate gStunSporeParticleSpriteTemplate;
extern const SpriteTemplate gPoisonPowderParticleSpriteTemplate;
extern const SpriteTemplate gSporeParticleSpriteTemplate;
extern const SpriteTemplate gRazorLeafParticleSpriteTemplate;
extern const SpriteTemplate gTwisterLeafSpriteTemplate;
extern const SpriteTemplate gIngrainRootSpriteTemplate;
extern const SpriteTemplate gFrenzyPlantRootSpriteTemplate;
extern const SpriteTemplate gIngrainOrbSpriteTemplate;
extern const SpriteTemplate gAromatherapySmallFlowerSpriteTemplate;
extern const SpriteTemplate gAromatherapyBigFlowerSpriteTemplate;
extern const SpriteTemplate gSilverWindBigSparkSpriteTemplate;
extern const SpriteTemplate gSilverWindMediumSparkSpriteTemplate;
extern const SpriteTemplate gSilverWindSmallSparkSpriteTemplate;
extern const SpriteTemplate gLeafBladeSpriteTemplate;

void AnimMovePowderParticle(Sprite *sprite);
void AnimMovePowderParticle_Step(Sprite *sprite);
void AnimSporeParticle(Sprite *sprite);
void AnimSporeParticle_Step(Sprite *sprite);
void AnimRazorLeafParticle(Sprite *sprite);
void AnimRazorLeafParticle_Step1(Sprite *sprite);
void AnimRazorLeafParticle_Step2(Sprite *sprite);
void AnimMoveTwisterParticle_Step(Sprite *sprite);
void AnimIngrainRoot(Sprite *sprite);
void AnimFrenzyPlantRoot(Sprite *sprite);
void AnimRootFlickerOut(Sprite *sprite);
void AnimIngrainOrb(Sprite *sprite);
void AnimFlyingParticle(Sprite *sprite);
void AnimFlyingParticle_Step(Sprite *sprite);
void AnimTask_LeafBlade_Step2_Callback(Sprite *sprite);

void AnimTask_SporeDoubleBattle(u8 taskId);
// Runs until the script writes -1 into args[7].
void AnimTask_CycleMagicalLeafPal(u8 taskId);
void AnimTask_LeafBlade(u8 taskId);
void AnimTask_LeafBlade_Step(u8 taskId);
// One trail sprite behind the leaf; none when no sprite is free.
void AnimTask_LeafBlade_Step2(Task *task, u8 taskId);
// -8 when the sprite's end y (data[4]) is above its y, else 8.
s16 LeafBladeGetPosFactor(Sprite *sprite);

// --- Item bags ---

// One step of the trick bags' circling: angle step, frames, direction
// (+1 or -1; 127 marks the last entry).
struct TrickBagStep
{
    s8 angleStep;
    s8 frames;
    s8 direction;
};
PC_ASSET_EXTERN(TrickBagStep, gTrickBagCoordinates, 12);

extern const SpriteTemplate gPresentSpriteTemplate;
extern const SpriteTemplate gKnockOffItemSpriteTemplate;
extern const SpriteTemplate gItemStealSpriteTemplate;
extern const SpriteTemplate gTrickBagSpriteTemplate;
extern const SpriteTemplate gPresentHealParticleSpriteTemplate;

// Places the sprite at the current step of the path packed in data[5] to
// data[7]; TRUE, without advancing, when the next step would be the last
// (or the path has no steps), else advances and FALSE.
bool8 MoveAlongLinearPath(Sprite *sprite);
// Packs a path of duration steps from the sprite's position to the end
// point set in data[6] (x) and data[7] (y).
void InitItemBagData(Sprite *sprite, s16 duration);

void AnimPresent(Sprite *sprite);
void AnimItemSteal(Sprite *sprite);
void AnimKnockOffItem(Sprite *sprite);
void AnimItemSteal_Step1(Sprite *sprite);
void AnimItemSteal_Step2(Sprite *sprite);
void AnimItemSteal_Step3(Sprite *sprite);
void AnimKnockOffOpponentsItem(Sprite *sprite);
void AnimPresentHealParticle(Sprite *sprite);
void AnimTrickBag(Sprite *sprite);
void AnimTrickBag_Step1(Sprite *sprite);
void AnimTrickBag_Step2(Sprite *sprite);
void AnimTrickBag_Step3(Sprite *sprite);

// --- Slashes, hits and target markers ---

// The lock-on crosshair's four hops.
struct InclineOffset
{
    s8 dx;
    s8 dy;
};
PC_ASSET_EXTERN(InclineOffset, sInclineCritterCoordTable, 4);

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

// --- Battler posing ---

// The bow's tile and palette tag.
PC_ASSET_EXTERN(u16, gBowCritterTag, 1);

// Its tags are gBowCritterTag's, set by SetEffects1TemplateTags.
extern SpriteTemplate gBowCritterSpriteTemplate;
extern const SpriteTemplate sTipCritterSpriteTemplate;

void AnimTask_SkullBashPosition(u8 taskId);
void AnimTask_SkullBashPositionSet(u8 taskId);
void AnimTask_SkullBashPositionReset(u8 taskId);
void AnimBowCritter(Sprite *sprite);
void AnimBowCritter_Step1(Sprite *sprite);
void AnimBowCritter_Step1_Callback(Sprite *sprite);
void AnimBowCritter_Step2(Sprite *sprite);
void AnimBowCritter_Step3(Sprite *sprite);
void AnimBowCritter_Step3_Callback(Sprite *sprite);
void AnimBowCritter_Step4(Sprite *sprite);
void AnimTipCritter(Sprite *sprite);
void AnimTipCritter_Step(Sprite *sprite);
// Holds the shrunk picture until the script writes -1 into args[7].
void AnimTask_ShrinkTargetCopy(u8 taskId);
void AnimTask_DuplicateAndShrinkToPos_Step1(u8 taskId);
void AnimTask_DuplicateAndShrinkToPos_Step2(u8 taskId);
void AnimTask_DoubleTeam(u8 taskId);
void AnimTask_DoubleTeam_Step(u8 taskId);
void AnimDoubleTeam(Sprite *sprite);
void AnimTask_HideBattlersHealthbox(u8 taskId);
void AnimTask_ShowBattlersHealthbox(u8 taskId);
