// Effects that change what a battler looks like or show copies of it: the
// mosaic transformation, the weather-form change, the white silhouette and
// the two circling copies of the target.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

void AnimTask_TransformCritter(u8 taskId);
void AnimTask_SkyformGfxChange(u8 taskId);
void AnimTask_RolePlaySilhouette(u8 taskId);
void AnimTask_OdorSleuthMovement(u8 taskId);
void MoveOdorSleuthClone(Sprite *sprite);

// The first circling copy's starting words 0-3.
PC_ASSET_EXTERN(s16, sOdorSleuthFirstCloneData, 4);
