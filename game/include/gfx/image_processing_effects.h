// Image effects for canvas pictures: artistic effects on 15-bit colour
// pixels (bit 15 marks a transparent pixel, which every effect leaves as it
// is), reduction to a palette, and conversion to 4- or 8-bit tiles.
//
// Regions are clipped to the canvas. Shimmer and pointillism work on a
// 64 x 64 canvas only and do nothing on others; a blur along lines shorter
// than 3 pixels does nothing.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define IMAGE_EFFECT_POINTILLISM 2
#define IMAGE_EFFECT_GRAYSCALE_LIGHT 6
#define IMAGE_EFFECT_BLUR 8
#define IMAGE_EFFECT_OUTLINE_COLORED 9
#define IMAGE_EFFECT_INVERT_BLACK_WHITE 10
#define IMAGE_EFFECT_THICK_BLACK_WHITE 11
#define IMAGE_EFFECT_SHIMMER 13
#define IMAGE_EFFECT_OUTLINE 30
#define IMAGE_EFFECT_INVERT 31
#define IMAGE_EFFECT_BLUR_RIGHT 32
#define IMAGE_EFFECT_BLUR_DOWN 33
#define IMAGE_EFFECT_CHARCOAL 36

#define QUANTIZE_EFFECT_STANDARD 0
#define QUANTIZE_EFFECT_STANDARD_LIMITED_COLORS 1
#define QUANTIZE_EFFECT_PRIMARY_COLORS 2
#define QUANTIZE_EFFECT_GRAYSCALE 3
#define QUANTIZE_EFFECT_GRAYSCALE_SMALL 4
#define QUANTIZE_EFFECT_BLACK_WHITE 5

#define IMAGE_PIXEL_TRANSPARENT 0x8000
#define POINTILLISM_POINT_COUNT 3200
#define POINTILLISM_CANVAS_SIZE 64

struct ImageProcessingContext
{
    u8 effect;
    u16 *canvasPixels;    // row-major, canvasWidth per row
    u16 *canvasPalette;   // quantisation output
    u8 fillerC[4];
    void *dest;   // tile output
    u16 quantizeEffect;
    u16 var_16;        // 2: 8-bit tiles, otherwise 4-bit
    u8 paletteStart;   // palette block: 16 colours each
    u8 columnStart;    // the region's top-left
    u8 rowStart;
    u8 columnEnd;   // the region's width and height
    u8 rowEnd;
    u8 canvasWidth;
    u8 canvasHeight;
    u8 personality;
};

struct PointillismPoint
{
    u8 column;
    u8 row;
    u16 delta;
};

// Per point: column, row, flags (bit 0 offset mode, bits 1-2 colour type,
// bits 3-5 strength).
PC_ASSET_EXTERN(u8, sPointillismPoints, POINTILLISM_POINT_COUNT * 3);
// The high byte of preset colour 13 of the primary-colour palette.
PC_ASSET_EXTERN(u8, sPrimaryColor13High, 1);

extern u16 *gCanvasPixels;
extern u16 *gCanvasPalette;
extern u16 gCanvasColumnStart;
extern u16 gCanvasRowStart;
extern u16 gCanvasColumnEnd;
extern u16 gCanvasRowEnd;
extern u16 gCanvasWidth;
extern u16 gCanvasHeight;
extern u16 gCanvasPaletteStart;
extern u8 gCanvasCritterPersonality;

void ApplyImageProcessingEffects(ImageProcessingContext *context);
void ApplyImageProcessingQuantization(ImageProcessingContext *context);
void ConvertImageProcessingToVNT(ImageProcessingContext *context);
