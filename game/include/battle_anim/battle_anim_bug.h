// The bug effects of the battle animations: the horn, the needles, the
// swaying thread, the string wrap, the fading web, the stingers, the
// missiles that turn along their arc and the glowing orb.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The first command of the glowing orb's growth; the rest is fixed.
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnims_TailGlowOrbFirstCmd, 1);

// --- Templates ---
extern const SpriteTemplate gMegahornHornSpriteTemplate;
extern const SpriteTemplate gLeechLifeNeedleSpriteTemplate;
extern const SpriteTemplate gWebThreadSpriteTemplate;
extern const SpriteTemplate gStringWrapSpriteTemplate;
extern const SpriteTemplate gSpiderWebSpriteTemplate;
extern const SpriteTemplate gLinearStingerSpriteTemplate;
extern const SpriteTemplate gPinMissileSpriteTemplate;
extern const SpriteTemplate gIcicleSpearSpriteTemplate;
extern const SpriteTemplate gTailGlowOrbSpriteTemplate;

// --- Callbacks ---
// Mirrored arguments are negated in gBattleAnimArgs itself, so the later
// sprites of the same command list see them negated too.
void AnimMegahornHorn(Sprite *sprite);
void AnimLeechLifeNeedle(Sprite *sprite);
void AnimTranslateWebThread(Sprite *sprite);
void AnimTranslateWebThread_Step(Sprite *sprite);
void AnimStringWrap(Sprite *sprite);
void AnimStringWrap_Step(Sprite *sprite);
void AnimSpiderWeb(Sprite *sprite);
void AnimSpiderWeb_Step(Sprite *sprite);
void AnimSpiderWeb_End(Sprite *sprite);
void AnimTranslateStinger(Sprite *sprite);
void AnimMissileArc(Sprite *sprite);
void AnimMissileArc_Step(Sprite *sprite);
void AnimTailGlowOrb(Sprite *sprite);
