// The berry fix screen: instruction pictures and the cable transfer of a
// small program to another handheld.
#pragma once
#include "link/link_boot.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define BERRY_FIX_SCENE_COUNT 6
#define BERRY_FIX_SCENE_INSTRUCTION_1 0
#define BERRY_FIX_SCENE_INSTRUCTION_2 1
#define BERRY_FIX_SCENE_TRANSFER 2
#define BERRY_FIX_SCENE_SUCCESS 3
#define BERRY_FIX_SCENE_ERROR 4
#define BERRY_FIX_SCENE_FIRST 5

#define BERRY_FIX_IMAGE_SIZE 15348
#define BERRY_FIX_IMAGE_HEADER_SIZE 192
#define BERRY_FIX_PALETTE_COLORS 256

// One scene: the addresses of its compressed tiles, its compressed tilemap
// and its 256-colour palette.
struct BerryFixGraphic
{
    PcAddr gfx;
    PcAddr tilemap;
    PcAddr palette;
};

PC_ASSET_EXTERN(BerryFixGraphic, sBerryFixGraphics, BERRY_FIX_SCENE_COUNT);
// The program sent over the cable, header included.
PC_ASSET_EXTERN(u8, gBerryFixProgramImage, BERRY_FIX_IMAGE_SIZE);

extern MultiBootParam gLinkbootParam;
extern const u8 *gLinkbootStart;
extern u32 gLinkbootSize;
extern s32 gLinkbootStatus;

void CB2_InitBerryFixProgram(void);
void CB2_BerryFix(void);
void Task_BerryFixMain(u8 taskId);
void SetScene(s32 scene);
