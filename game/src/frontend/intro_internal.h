// What the opening cinematic's modules share: the headers they use, the
// display constants, the third scene's sprite templates and tunables, and
// the sprite and background helpers.
#pragma once

#include "frontend/intro.h"

#include <cstring>

#include "constants/display.h"
#include "frontend/title_screen.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "pc_addr.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Gathers what the intro modules use in common: macros for window 0 and for palette masks, and
// declarations of sprite templates, callbacks and helpers. The s16 and u16 tunables are not const,
// so a value one module writes is the value the others read next.
#define DISPCNT_WIN0_ON 0x2000
// Packs a start and an end coordinate into one window register, start in the high byte:
// WIN_RANGE(2, 30) gives 0x021E. Each must fit in eight bits.
#define WIN_RANGE(a, b) (u16)(((a) << 8) | (b))
// Bits 1 and 4: inside window 0 only BG1 and sprites show, without colour effects.
#define WININ_WIN0_BG1_OBJ 0x0012
#define PALETTES_ALL_BUT_0 (PALETTES_ALL & ~1u)
#define PALETTE_SELECTED(n) (1u << (n))

extern const SpriteTemplate sSpriteTemplate_Scene3_Spikehorn;
extern const SpriteTemplate sSpriteTemplate_Grass;
extern const SpriteTemplate sSpriteTemplate_Scene3_Shadegrin;
extern const SpriteTemplate sSpriteTemplate_ShadegrinSwipe;
extern const SpriteTemplate sSpriteTemplate_SpikehornRecoilDust;
extern s16 sSpikehornJumpMult;
extern s16 sSpikehornAnimDelayTime;
extern s16 sSpikehornJumpDiv;
extern s16 sSpikehornRecoilReturnTime;
extern u16 sRecoilDustState;
s16 IntroSine(s32 index);
Sprite *SpriteOrNull(u8 spriteId);
void SpriteCB_IntroIdle(Sprite *sprite);
void IntroResetBgPositions(void);
void SpriteCB_Grass(Sprite *sprite);
void SpriteCB_RecoilDust(Sprite *sprite);
void SpriteCB_ShadegrinSwipe(Sprite *sprite);
void Scene3_CreateShadegrinSwipeSprites(void);
