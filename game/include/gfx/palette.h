// Palette buffers and fades. All 512 colours live twice: as loaded (the
// unfaded buffer) and as shown (the faded buffer). Fades and effects change
// the shown copy, which the screen's vertical-blank callback copies into
// palette memory with TransferPlttBuffer.
//
// Colours are 15 bits: red 0-4, green 5-9, blue 10-14. Palette p is the 16
// colours from index 16p: 0-15 the backgrounds, 16-31 the sprites. A palette
// mask selects palette p with bit p.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define PLTT_BUFFER_SIZE 0x200             // colours
#define PLTT_SIZE (PLTT_BUFFER_SIZE * 2)   // bytes
#define PLTT_SIZE_4BPP 0x20                // bytes of one 16-colour palette
#define OBJ_PLTT_OFFSET 0x100              // first sprite colour
#define NUM_PALETTE_STRUCTS 16
#define PALETTES_BG 0x0000FFFF
#define PALETTES_OBJECTS 0xFFFF0000
#define PALETTES_ALL (PALETTES_BG | PALETTES_OBJECTS)

#define RGB(r, g, b) ((u16)((r) | ((g) << 5) | ((b) << 10)))
#define RGB_BLACK RGB(0, 0, 0)
#define RGB_WHITE RGB(31, 31, 31)
#define GET_R(color) ((color)&0x1F)
#define GET_G(color) (((color) >> 5) & 0x1F)
#define GET_B(color) (((color) >> 10) & 0x1F)

// Fade kinds (PaletteFadeControl.mode).
#define NORMAL_FADE 0
#define FAST_FADE 1
#define HARDWARE_FADE 2

// Submodes of a fast fade.
#define FAST_FADE_IN_FROM_WHITE 0
#define FAST_FADE_OUT_TO_WHITE 1
#define FAST_FADE_IN_FROM_BLACK 2
#define FAST_FADE_OUT_TO_BLACK 3

// Results of UpdatePaletteFade.
#define PALETTE_FADE_STATUS_DONE 0
#define PALETTE_FADE_STATUS_ACTIVE 1
#define PALETTE_FADE_STATUS_DELAY 2
#define PALETTE_FADE_STATUS_LOADING 0xFF

struct PaletteFadeControl
{
    u32 multipurpose1;   // palettes of a normal fade; blend control of a hardware fade
    u16 delayCounter : 6;
    u16 y : 5;   // current coefficient (brightness of a hardware fade)
    u16 targetY : 5;
    u16 blendColor : 15;
    u16 active : 1;
    u16 multipurpose2 : 6;   // delay of a normal or hardware fade; submode of a fast fade
    u16 yDec : 1;
    u16 bufferTransferDisabled : 1;
    u16 mode : 2;
    u16 shouldResetBlendRegisters : 1;
    u16 hardwareFadeFinishing : 1;
    u16 softwareFadeFinishingCounter : 5;
    u16 softwareFadeFinishing : 1;
    u16 objPaletteToggle : 1;   // the next step works on the sprite half
    u16 deltaY : 4;             // coefficient step of a normal fade
    u32 unused;
};

// A palette animation: frames of colours shown one after another.
struct PaletteStructTemplate
{
    u16 id;
    PcAddr src;              // u16 colours, `size` per frame
    u16 pst_field_8_0 : 1;   // write only the faded buffer
    u16 unused : 9;
    u16 size : 5;      // colours per frame
    u8 time1;          // frames per animation frame
    u8 srcCount : 5;   // number of frames
    u8 state : 3;      // 0 loops, 1-2 stop at the end
    u8 time2;          // loop count
};
static_assert(sizeof(PaletteStructTemplate) == 16);
static_assert(offsetof(PaletteStructTemplate, src) == 4);
static_assert(offsetof(PaletteStructTemplate, time1) == 10);
static_assert(offsetof(PaletteStructTemplate, time2) == 12);

struct PaletteStruct
{
    const PaletteStructTemplate *template_;
    u32 active : 1;
    u32 flag : 1;
    u32 baseDestOffset : 9;   // colour index
    u32 destOffset : 10;
    u32 srcIndex : 7;
    u8 countdown1;
    u8 countdown2;
};

extern u16 gPlttBufferUnfaded[PLTT_BUFFER_SIZE];
extern u16 gPlttBufferFaded[PLTT_BUFFER_SIZE];
extern u8 gPaletteDecompressionBuffer[PLTT_SIZE];
extern PaletteFadeControl gPaletteFade;
// The palette-animation slots; an empty one points at the dummy template.
// No screen of the game fills one.
extern PaletteStruct sPaletteStructs[NUM_PALETTE_STRUCTS];
PC_ASSET_EXTERN(PaletteStructTemplate, sDummyPaletteStructTemplate, 1);

// Loading: offset is a colour index, size is in bytes. Colours that would
// fall beyond the 512 of the buffers are not loaded.
void LoadPalette(const void *src, u16 offset, u16 size);
// LZ77 data decompressed into gPaletteDecompressionBuffer first (at most
// its 1 KiB), then loaded as LoadPalette does.
void LoadCompressedPalette(const u32 *src, u16 offset, u16 size);
void FillPalette(u16 value, u16 offset, u16 size);
void ReadPlttIntoBuffers(void);

// Frame work: the vertical-blank copy of the faded buffer, and one fade
// step per frame from the main callback (PALETTE_FADE_STATUS_*).
void TransferPlttBuffer(void);
u8 UpdatePaletteFade(void);

// FALSE (and nothing) while a fade is active. A negative delay d means no
// delay and a coefficient step of 2 - d (at most 15).
bool8 BeginNormalPaletteFade(u32 selectedPalettes, s8 delay, u8 startY, u8 targetY, u16 blendColor);
bool8 BeginPlttFade(u32 selectedPalettes, s8 delay, u8 startY, u8 targetY, u16 blendColor);
void BeginFastPaletteFade(u8 submode);
void BeginFastPaletteFadeInternal(u8 submode);
void BeginHardwarePaletteFade(u8 blendCnt, u8 delay, u8 y, u8 targetY, u8 shouldResetBlendRegisters);
void ResetPaletteFade(void);
void ResetPaletteFadeControl(void);

// Faded colours palOffset .. + numEntries - 1 = the unfaded ones moved
// coeff / 16 of the way toward blendColor.
void BlendPalette(u16 palOffset, u16 numEntries, u8 coeff, u16 blendColor);

// The palette-animation slots.
void PaletteStruct_ResetById(u16 id);
void PaletteStruct_Run(u8 pstFieldValue, u32 *changedPalettes);
void PaletteStruct_Copy(PaletteStruct *palStruct, u32 *changedPalettes);
void PaletteStruct_Blend(PaletteStruct *palStruct, u32 *changedPalettes);
void PaletteStruct_TryEnd(PaletteStruct *palStruct);
void PaletteStruct_SetUnusedFlag(u16 id);
void PaletteStruct_ClearUnusedFlag(u16 id);
// The slot whose template has that id, or NUM_PALETTE_STRUCTS.
u8 PaletteStruct_GetPalNum(u16 id);
