// Flying and falling effect sprites of the animation scripts: the wish
// star's template (its sheet of gold stars also gives the shiny sparkles).
#include "battle_anim/battle_anim_flying_falling.h"

#include "battle_anim/battle_anim.h"
#include "pc_asset.h"

void AnimWishStar(Sprite *sprite)
{
    DestroyAnimSprite(sprite);
}

const SpriteTemplate gWishStarSpriteTemplate = {
    ANIM_TAG_GOLD_STARS,         ANIM_TAG_GOLD_STARS, &gOamData_AffineOff_ObjNormal_16x16, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, AnimWishStar,
};
PC_GAME_RECORD(gWishStarSpriteTemplate);
