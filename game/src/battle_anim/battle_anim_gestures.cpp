// Gesture, marker and orbit sprites of the animation scripts: the small
// twinkling star's template (the shiny sparkles use it too).
#include "battle_anim/battle_anim_gestures.h"

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_flying_falling.h"
#include "pc_asset.h"

void AnimMiniTwinklingStar(Sprite *sprite)
{
    DestroyAnimSprite(sprite);
}

const SpriteTemplate gMiniTwinklingStarSpriteTemplate = {
    ANIM_TAG_GOLD_STARS,         ANIM_TAG_GOLD_STARS,   &gOamData_AffineOff_ObjNormal_8x8, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, AnimMiniTwinklingStar,
};
PC_GAME_RECORD(gMiniTwinklingStarSpriteTemplate);
