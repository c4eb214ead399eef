// Effects drawn with the colour-blend unit, the windows and palette
// writes: the halo and the staring eye, the spotlights, the magnifying
// glass, the recycle symbol, the colour cycle, the cleared-status bubbles
// and the background palette rotations that run until the script stops
// them.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define BATTLE_ANIM_BLEND_WINDOW_AFFINES(X) \
    X(sMeanLookEyeAffineAnimTable, 2)       \
    X(sSpotlightAffineAnimTable, 2)         \
    X(sRecycleSpriteAffineAnimTable, 1)
BATTLE_ANIM_BLEND_WINDOW_AFFINES(EFFECT_AFFINE_EXTERN)

#define FACADE_BLEND_COLORS 24
PC_ASSET_EXTERN(u16, sFacadeBlendColors, FACADE_BLEND_COLORS);
// The cleared-status bubbles' tiles and tilemap (LZ77, game data); the
// palette is gCureBubblesPal.
PC_ASSET_EXTERN(u32, gCureBubblesGfx, 256);
PC_ASSET_EXTERN(u32, gCureBubblesTilemap, 512);

extern const SpriteTemplate gWhiteHaloSpriteTemplate;
extern const SpriteTemplate gMeanLookEyeSpriteTemplate;
extern const SpriteTemplate gSpotlightSpriteTemplate;
extern const SpriteTemplate gFlatterSpotlightSpriteTemplate;
extern const SpriteTemplate gForesightMagnifyingGlassSpriteTemplate;
extern const SpriteTemplate gRecycleSpriteTemplate;

void AnimWhiteHalo(Sprite *sprite);
void AnimMeanLookEye(Sprite *sprite);
void AnimSpotlight(Sprite *sprite);
void AnimFlatterSpotlight(Sprite *sprite);
void AnimForesightMagnifyingGlass(Sprite *sprite);
void AnimRecycle(Sprite *sprite);
void AnimTask_CreateSpotlight(u8 taskId);
void AnimTask_RemoveSpotlight(u8 taskId);
void AnimTask_FacadeColorBlend(u8 taskId);
void AnimTask_StatusClearedEffect(u8 taskId);
void AnimTask_SetPsychicBackground(u8 taskId);
void AnimTask_FadeScreenToWhite(u8 taskId);
