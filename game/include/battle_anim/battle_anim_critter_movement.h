// Battler movement tasks and sprites of the animation scripts: shakes,
// elliptical paths, the wind-up lunge, slides, sways, scales and tilts of a
// battler's picture, and the invisible sprites that lunge, dip and slide it.
#pragma once
#include "gfx/sprite.h"
#include "vnt/types.h"

void AnimTask_ShakeCritter(u8 taskId);
void AnimTask_ShakeCritter2(u8 taskId);
void AnimTask_ShakeCritterInPlace(u8 taskId);
void AnimTask_ShakeAndSinkCritter(u8 taskId);
void AnimTask_TranslateCritterElliptical(u8 taskId);
void AnimTask_TranslateCritterEllipticalRespectSide(u8 taskId);
void AnimTask_WindUpLunge(u8 taskId);
void AnimTask_SlideOffScreen(u8 taskId);
void AnimTask_SwayCritter(u8 taskId);
void AnimTask_ScaleCritterAndRestore(u8 taskId);
void AnimTask_RotateCritterSpriteToSide(u8 taskId);
void AnimTask_RotateCritterToSideAndRestore(u8 taskId);
void AnimTask_ShakeTargetBasedOnMovePowerOrDmg(u8 taskId);

void DoHorizontalLunge(Sprite *sprite);
void ReverseHorizontalLungeDirection(Sprite *sprite);
void DoVerticalDip(Sprite *sprite);
void ReverseVerticalDipDirection(Sprite *sprite);
void SlideCritterToOriginalPos(Sprite *sprite);
void SlideCritterToOriginalPos_Step(Sprite *sprite);
void SlideCritterToOffset(Sprite *sprite);
void SlideCritterToOffsetAndBack(Sprite *sprite);
void SlideCritterToOffsetAndBack_End(Sprite *sprite);

extern const SpriteTemplate gHorizontalLungeSpriteTemplate;
extern const SpriteTemplate gVerticalDipSpriteTemplate;
extern const SpriteTemplate gSlideCritterToOriginalPosSpriteTemplate;
extern const SpriteTemplate gSlideCritterToOffsetSpriteTemplate;
extern const SpriteTemplate gSlideCritterToOffsetAndBackSpriteTemplate;
