// Tasks that slide, push and sway a battler's picture sideways, the dash to
// the partner, the stealing run with its crossing copy, and the item bag
// that waits for the theft's signal.
#pragma once
#include "gfx/sprite.h"
#include "vnt/types.h"

void AnimTask_SlideCritterForFocusBand(u8 taskId);
void AnimTask_HelpingHandAttackerMovement(u8 taskId);
void AnimTask_TeeterDanceMovement(u8 taskId);
void AnimTask_SnatchPartnerMove(u8 taskId);
void AnimTask_SnatchOpposingCritterMove(u8 taskId);
void AnimUnusedItemBagSteal(Sprite *sprite);

extern const SpriteTemplate sUnusedItemBagStealSpriteTemplate;
