// Visibility, ground effects, elevation and sprite priority of objects.
#pragma once
#include "gfx/sprite.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

void DoGroundEffects_OnSpawn(ObjectEvent *objectEvent, Sprite *sprite);
void DoGroundEffects_OnBeginStep(ObjectEvent *objectEvent, Sprite *sprite);
void DoGroundEffects_OnFinishStep(ObjectEvent *objectEvent, Sprite *sprite);
void CalcWhetherObjectIsOffscreen(ObjectEvent *objectEvent, Sprite *sprite);
void UpdateObjectEventSpriteInvisibility(Sprite *sprite, bool8 invisible);
void UpdateObjectEventVisibility(ObjectEvent *objectEvent, Sprite *sprite);
void ObjectEventUpdateSubpriority(ObjectEvent *objectEvent, Sprite *sprite);
void SetObjectSubpriorityByElevation(u8 elevation, Sprite *sprite, u8 subpriority);
void InitObjectPriorityByElevation(Sprite *sprite, u8 elevation);
