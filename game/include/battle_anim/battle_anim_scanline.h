// Per-line distortions of a battler's background layer and the wave's
// per-line blend band: the waver, the band that hides or reveals a
// battler, the melt, and the surf band.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

void AnimTask_ExtrasensoryDistortion(u8 taskId);
void AnimTask_RapinSpinCritterElevation(u8 taskId);
void AnimTask_AcidArmor(u8 taskId);
void AnimTask_SurfWaveScanlineEffect(u8 taskId);

// The melt's starting state, angle, counter and first-target weight.
PC_ASSET_EXTERN(s16, sAcidArmorStartWords, 4);
