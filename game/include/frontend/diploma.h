// The completion diploma: a certificate for a complete creature index, in
// its regional or national version, shown until A after its fanfare.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define DIPLOMA_TEXT_CAPACITY 160   // chosen: a two-line line of the certificate
#define DIPLOMA_FANFARE 5
#define DIPLOMA_GFX_SIZE 0x4000   // chosen: the certificate's tiles
#define DIPLOMA_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)

struct Diploma
{
    u8 mainState;
    u8 gfxState;
    u8 initState;
    u16 tilemapBuffer[0x800];
};

// --- Game data ---
PC_ASSET_EXTERN(BgTemplate, sDiplomaBgTemplates, 2);
// Window 0 and the closing dummy template.
PC_ASSET_EXTERN(WindowTemplate, sDiplomaWindowTemplates, 2);
PC_ASSET_EXTERN(u32, sDiplomaGfx, DIPLOMA_LZ_WORDS(DIPLOMA_GFX_SIZE));
PC_ASSET_EXTERN(u16, sDiplomaPal, 32);
// Both versions side by side: 64 tiles wide, 32 high.
PC_ASSET_EXTERN(u16, sDiplomaTilemap, 0x800);
PC_ASSET_EXTERN(u8, sDiplomaTextColors, 3);
PC_ASSET_EXTERN(u8, gText_Diploma_National, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Diploma_Varda, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Diploma_Player, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Diploma_ThisDocument, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Diploma_Brightfold, DIPLOMA_TEXT_CAPACITY);

// Main callback: opens the diploma, which returns to the field on A.
void CB2_ShowDiploma(void);
void CB2_Diploma(void);
void VBlankCB_Diploma(void);
void Task_DiplomaInit(u8 taskId);
void Task_HandleDiplomaInput(u8 taskId);
void Task_DiplomaExit(u8 taskId);
