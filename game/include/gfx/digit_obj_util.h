// Digit printers: numbers shown as rows of sprite attribute entries, one per
// digit plus one for a minus sign, written straight into entries 64-127 of
// gMain.oamBuffer, above the ones the sprite manager fills.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define DIGIT_PRINTER_MAX_DIGITS 10
#define DIGIT_PRINTER_FIRST_OAM 64
#define DIGIT_PRINTER_OAM_END 128

// strConvMode
#define DIGIT_MODE_LEADING_ZEROS 0
#define DIGIT_MODE_MINUS_IN_FRONT 1
#define DIGIT_MODE_MINUS_IN_BACK 2

struct DigitObjUtilTemplate
{
    u8 strConvMode : 2;
    u8 shape : 2;
    u8 size : 2;
    u8 priority : 2;
    u8 oamCount;   // digits, 1-10
    u8 xDelta;     // pixels between digits
    s16 x;         // first digit
    s16 y;
    // A SpriteSheet, or a CompressedSpriteSheet when its size is 0 (the size
    // is then read from the LZ77 header). Both start with data and size.
    const void *spriteSheet;
    const SpritePalette *spritePal;
};

struct DigitPrinter
{
    bool8 isActive;
    u8 firstOamId;   // 0xFF: never held entries
    u8 strConvMode;
    u8 oamCount;
    u8 palTagIndex;
    u8 size;
    u8 shape;
    u8 priority;
    u8 xDelta;
    u8 tilesPerImage;
    u16 tileStart;
    s16 x;
    s16 y;
    u16 tileTag;
    u16 palTag;
    u32 pow10;   // 10 to the power oamCount - 1
    s32 lastPrinted;
};
static_assert(sizeof(DigitPrinter) == 28);

struct DigitPrinterAlloc
{
    u32 count;
    DigitPrinter *array;
};

// 8 x 8 tiles of one digit image by shape and size; images 0-9 are the
// digits, image 10 the minus sign.
typedef u8 DigitTilesRow[4];
PC_ASSET_EXTERN(DigitTilesRow, sTilesPerImage, 4);
// The minigames' digit sheet (LZ77) and colours. The sheet's capacity is
// chosen: 2 KiB holds the eleven images of any shape up to 16 x 16.
#define MINIGAME_DIGITS_GFX_WORDS 0x200
PC_ASSET_EXTERN(u32, gMinigameDigits_Gfx, MINIGAME_DIGITS_GFX_WORDS);
PC_ASSET_EXTERN(u16, gMinigameDigits_Pal, 16);

extern DigitPrinterAlloc *sOamWork;

// (Re)creates count inactive printers on the game heap; FALSE when out of
// heap (nothing is set up then).
bool32 DigitObjUtil_Init(u32 count);
void DigitObjUtil_Free(void);
// FALSE, changing nothing visible, when the printers are not set up, id is
// out of range or active, the template's count is 0 or above 10, there is
// no room among entries 64-127, or the sheet cannot be loaded.
bool32 DigitObjUtil_CreatePrinter(u32 id, s32 num, const DigitObjUtilTemplate *template_);
// A number wider than the printer shows as all nines.
void DigitObjUtil_PrintNumOn(u32 id, s32 num);
void DigitObjUtil_DeletePrinter(u32 id);
void DigitObjUtil_HideOrShow(u32 id, bool32 hide);
