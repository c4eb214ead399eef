// The third family of general effect sprites: gesture, marker and orbit
// sprites (hands, the glare's dot pairs, the block mark, the circling fist,
// the spiralling orb, exclamation marks, twinkling stars) and the flying and
// falling sprites (the wish star, trails, arcs and rising orbs), with their templates and sequences.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

#define ANIM_TAG_GOLD_STARS 10233

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_EFFECTS_3_ANIMS(X) \
    X(sScratchAnimTable, 1)            \
    X(sOpeningEyeAnimTable, 1)         \
    X(sEclipsingOrbAnimTable, 1)       \
    X(sLeerAnimTable, 1)               \
    X(sFangAnimTable, 1)               \
    X(sKnockOffStrikeAnimTable, 1)     \
    X(sLetterZAnimTable, 1)            \
    X(sRapidSpinAnimTable, 1)          \
    X(sTriAttackTriangleAnimTable, 1)  \
    X(sSweetScentPetalAnimCmdTable, 3) \
    X(sPainSplitAnimCmdTable, 1)       \
    X(sRoarNoiseLineAnimTable, 2)      \
    X(sGreenStarAnimTable, 3)
#define BATTLE_ANIM_EFFECTS_3_AFFINES(X)          \
    X(sFangAffineAnimTable, 1)                    \
    X(sKnockOffStrikeAffineAnimTable, 2)          \
    X(sSmokeBallEscapeCloudAffineAnimTable, 4)    \
    X(sBarrageBallAffineAnimTable, 2)             \
    X(sLetterZAffineAnimTable, 1)                 \
    X(sTriAttackTriangleAffineAnimTable, 1)       \
    X(sYawnCloudAffineAnimTable, 3)

BATTLE_ANIM_EFFECTS_3_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_EFFECTS_3_AFFINES(EFFECT_AFFINE_EXTERN)
// The exclamation mark's tag (one word).
PC_ASSET_EXTERN(u16, gSmellingSaltExclamationTag, 1);
// The swallowed orb's tag (one word).
PC_ASSET_EXTERN(u16, gSwallowBlueOrbTag, 1);

// Sets the templates whose tags come from the asset pack.
void SetEffects3TemplateTags(void);

// --- Gestures, markers and orbits ---
void AnimLeer(Sprite *sprite);
void AnimFang(Sprite *sprite);
void AnimClappingHand(Sprite *sprite);
void AnimClappingHand2(Sprite *sprite);
void AnimHelpingHandClap(Sprite *sprite);
void AnimSmellingSaltsHand(Sprite *sprite);
void AnimSmellingSaltExclamation(Sprite *sprite);
void AnimBlockX(Sprite *sprite);
void AnimKnockOffStrike(Sprite *sprite);
void AnimReversalOrb(Sprite *sprite);
void AnimSmokeBallEscapeCloud(Sprite *sprite);
void AnimGlareEyeDot(Sprite *sprite);
void AnimMiniTwinklingStar(Sprite *sprite);
void AnimTask_GlareEyeDots(u8 taskId);

// The glare's pair n of count between two points.
void GetGlareEyeDotCoords(s16 startX, s16 startY, s16 endX, s16 endY, u8 count, u8 n, s16 *x, s16 *y);

// --- Flying and falling ---
void AnimWishStar(Sprite *sprite);
void AnimMeteorMashStar(Sprite *sprite);
void AnimSpikes(Sprite *sprite);
void AnimSwallowBlueOrb(Sprite *sprite);
void AnimBlackSmoke(Sprite *sprite);
void AnimAssistPawprint(Sprite *sprite);
void AnimTask_BarrageBall(u8 taskId);
void AnimTask_SmokescreenImpact(u8 taskId);
void AnimWeakFrustrationAngerMark(Sprite *sprite);
void AnimSweetScentPetal(Sprite *sprite);
void AnimPainSplitProjectile(Sprite *sprite);
void AnimFlatterConfetti(Sprite *sprite);
void AnimRoarNoiseLine(Sprite *sprite);
void AnimRapidSpin(Sprite *sprite);
void AnimLetterZ(Sprite *sprite);
void AnimTealAlert(Sprite *sprite);
void AnimTriAttackTriangle(Sprite *sprite);
void AnimYawnCloud(Sprite *sprite);
void AnimGreenStar(Sprite *sprite);

extern const SpriteTemplate gScratchSpriteTemplate;
extern const SpriteTemplate gOpeningEyeSpriteTemplate;
extern const SpriteTemplate gEclipsingOrbSpriteTemplate;
extern const SpriteTemplate gBlackBallSpriteTemplate;
extern const SpriteTemplate gLeerSpriteTemplate;
extern const SpriteTemplate gFangSpriteTemplate;
extern const SpriteTemplate gClappingHandSpriteTemplate;
extern const SpriteTemplate gClappingHand2SpriteTemplate;
extern const SpriteTemplate gHelpingHandClapSpriteTemplate;
extern const SpriteTemplate gSmellingSaltsHandSpriteTemplate;
extern SpriteTemplate gSmellingSaltExclamationSpriteTemplate;
extern const SpriteTemplate gBlockXSpriteTemplate;
extern const SpriteTemplate gKnockOffStrikeSpriteTemplate;
extern const SpriteTemplate gReversalOrbSpriteTemplate;
extern const SpriteTemplate gSmokeBallEscapeCloudSpriteTemplate;
extern const SpriteTemplate gGlareEyeDotSpriteTemplate;
extern const SpriteTemplate gMiniTwinklingStarSpriteTemplate;
extern const SpriteTemplate gWishStarSpriteTemplate;
extern const SpriteTemplate gSpikesSpriteTemplate;
extern const SpriteTemplate gMeteorMashStarSpriteTemplate;
extern const SpriteTemplate gBlackSmokeSpriteTemplate;
extern const SpriteTemplate gAssistPawprintSpriteTemplate;
extern const SpriteTemplate gBarrageBallSpriteTemplate;
extern SpriteTemplate gSwallowBlueOrbSpriteTemplate;
extern const SpriteTemplate gTealAlertSpriteTemplate;
extern const SpriteTemplate gLetterZSpriteTemplate;
extern const SpriteTemplate gRapidSpinSpriteTemplate;
extern const SpriteTemplate gTriAttackTriangleSpriteTemplate;
extern const SpriteTemplate gWeakFrustrationAngerMarkSpriteTemplate;
extern const SpriteTemplate gSweetScentPetalSpriteTemplate;
extern const SpriteTemplate gPainSplitProjectileSpriteTemplate;
extern const SpriteTemplate gFlatterConfettiSpriteTemplate;
extern const SpriteTemplate gYawnCloudSpriteTemplate;
extern const SpriteTemplate gRoarNoiseLineSpriteTemplate;
extern const SpriteTemplate gGreenStarSpriteTemplate;
