// The psychic effects of the battle animations: the translucent defensive
// walls with their cycling colours and sparkles, the Imprison orbs, the
// orbs that stream between the battlers in Skill Swap, the rising Psycho
// Boost orb and three markers (a question mark, a bent spoon, a red cross);
// their templates and the sequences (game data) they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_PSYCHIC_ANIMS(X)  \
    X(sAnims_ReflectSparkle, 1)       \
    X(sAnims_SpecialScreenSparkle, 1) \
    X(sAnims_BentSpoon, 2)            \
    X(sAnims_QuestionMark, 1)
#define BATTLE_ANIM_PSYCHIC_AFFINES(X) \
    X(sAffineAnims_PsychUpSpiral, 1)   \
    X(sAffineAnims_QuestionMark, 1)    \
    X(sAffineAnims_SkillSwapOrb, 4)    \
    X(sAffineAnims_PsychoBoostOrb, 2)
// Tables other effect families may show too.
#define BATTLE_ANIM_PSYCHIC_SHARED_AFFINES(X) X(gAffineAnims_LusterPurgeCircle, 1)

BATTLE_ANIM_PSYCHIC_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_PSYCHIC_AFFINES(EFFECT_AFFINE_EXTERN)
BATTLE_ANIM_PSYCHIC_SHARED_AFFINES(EFFECT_AFFINE_EXTERN)
extern const EffectSeqTable<AffineAnimSeq, 1> gAffineAnims_LusterPurgeCircle;

// The tile and palette tag of the Imprison orbs.
PC_ASSET_EXTERN(u16, gImprisonOrbTag, 1);

// --- Templates ---
extern const SpriteTemplate gPsychUpSpiralSpriteTemplate;
extern const SpriteTemplate gLightScreenWallSpriteTemplate;
extern const SpriteTemplate gReflectWallSpriteTemplate;
extern const SpriteTemplate gMirrorCoatWallSpriteTemplate;
extern const SpriteTemplate gBarrierWallSpriteTemplate;
extern const SpriteTemplate gMagicCoatWallSpriteTemplate;
extern const SpriteTemplate gReflectSparkleSpriteTemplate;
extern const SpriteTemplate gSpecialScreenSparkleSpriteTemplate;
extern const SpriteTemplate gGoldRingSpriteTemplate;
extern const SpriteTemplate gBentSpoonSpriteTemplate;
extern const SpriteTemplate gQuestionMarkSpriteTemplate;
extern SpriteTemplate sImprisonOrbSpriteTemplate;   // tags: gImprisonOrbTag
extern const SpriteTemplate gRedXSpriteTemplate;
extern const SpriteTemplate sSkillSwapOrbSpriteTemplate;
extern const SpriteTemplate gLusterPurgeCircleSpriteTemplate;
extern const SpriteTemplate gPsychoBoostOrbSpriteTemplate;
// Copies the pack's tag into the Imprison orb's template; run before each
// animation.
void SetPsychicTemplateTags(void);

// --- Sprites ---
// Wall words: data 0 the wall's first colour in gPlttBufferFaded, data 1
// the frame toggle, data 2 rotations done, data 3 the blend weight.
void AnimDefensiveWall(Sprite *sprite);
void AnimWallSparkle(Sprite *sprite);
void AnimBentSpoon(Sprite *sprite);
void AnimQuestionMark(Sprite *sprite);
void AnimRedX(Sprite *sprite);
void AnimSkillSwapOrb(Sprite *sprite);
void AnimPsychoBoost(Sprite *sprite);

// --- Tasks ---
// Imprison words: data 0 state, data 1 frames, data 2 orbs made, data 3
// EVA, data 4 EVB, data 8-12 the orbs' ids (data 12 holds their distance
// from the centre until the last orb), data 13 and 14 the centre.
void AnimTask_ImprisonOrbs(u8 taskId);
// Skill Swap words: data 0 state, data 1 frames, data 2 orbs made, data 10
// the arc's height, data 11 and 12 the source, data 13 and 14 the
// destination.
void AnimTask_SkillSwap(u8 taskId);
