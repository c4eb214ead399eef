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
    X(sRazorLeafCutterAnimTable, 1)
#define BATTLE_ANIM_EFFECTS_1_AFFINES(X)          \
    X(sPowerAbsorptionOrbAffineAnimTable, 1)      \
    X(sStockpileAbsorptionOrbAffineAnimTable, 1)  \
    X(sAbsorptionOrbAffineAnimTable, 1)           \
    X(sSwiftStarAffineAnimTable, 1)               \
    X(sMimicOrbAffineAnimTable, 2)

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
