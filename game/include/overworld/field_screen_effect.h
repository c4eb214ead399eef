// Field screen effects: the flash (darkness) levels of caves.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// The darkest flash level (game data).
PC_ASSET_EXTERN(s32, gMaxFlashLevel, 1);

// Fills the flash circle's scanline table for a flash level. Not built yet.
void WriteFlashScanlineEffectBuffer(u8 flashLevel);

// Specials not built yet: each records its call and answers 0.
u16 TryFieldPoisonWhiteOut(void);
u16 Script_FadeOutMapMusic(void);

// Animates the flash circle to a new level and enables the waiting script
// when done. Not built yet: records its call, sets the level and enables the
// script.
void AnimateFlash(u8 newFlashLevel);
