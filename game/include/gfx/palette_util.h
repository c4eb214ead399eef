// Colour operations around the fade controller: blends, inversions and
// tints of the shown palettes by palette mask, tints of any colour array, a
// gradual blend task, and the palette flash and pulse-blend animators with
// two tilemap rectangle routines.
#pragma once
#include "pc_asset.h"
#include "gfx/task.h"
#include "vnt/types.h"

// --- On the faded buffer, by palette mask ---
void BlendPalettes(u32 selectedPalettes, u8 coeff, u16 color);
// Resets the whole faded buffer to the unfaded colours first.
void BlendPalettesUnfaded(u32 selectedPalettes, u8 coeff, u16 color);
void InvertPlttBuffer(u32 selectedPalettes);
// Each channel wraps modulo 32; bit 15 is kept.
void TintPlttBuffer(u32 selectedPalettes, s8 r, s8 g, s8 b);
void UnfadePlttBuffer(u32 selectedPalettes);

// --- Tints of colour arrays, gray = (76 R + 151 G + 29 B) >> 8 ---
PC_ASSET_EXTERN(u8, sRoundedDownGrayscaleMap, 32);
void TintPalette_GrayScale(u16 *palette, u16 count);
void TintPalette_GrayScale2(u16 *palette, u16 count);
void TintPalette_SepiaTone(u16 *palette, u16 count);
// A tone of 256 keeps the gray.
void TintPalette_CustomTone(u16 *palette, u16 count, u16 rTone, u16 gTone, u16 bTone);
// Tone 16 gives the gray, 0 copies.
void CopyPaletteInvertedTint(const u16 *src, u16 *dst, u16 count, u8 tone);

// --- Gradual blend task ---
// Blends the masked palettes from coeff to coeffTarget, one step per frame
// after each delay (a negative delay d: no delay, a step of 1 - d). The
// first step runs at once. Answers the task id.
u8 BlendPalettesGradually(u32 selectedPalettes, s8 delay, u8 coeff, u8 coeffTarget, u16 color, u8 priority, u8 id);
void Task_BlendPalettesGradually(u8 taskId);
bool8 IsBlendPalettesGraduallyTaskActive(u8 id);
void DestroyBlendPalettesGraduallyTask(void);

// --- In-place blend ---
void BlendPalettesAt(u16 *palbuff, u16 blend_pal, u32 coefficient, s32 size);

// --- Palette flash ---
#define FLASH_FADE_MODE 0x8000   // `color` bit 15: fade the colours instead of flashing

struct RouletteFlashSettings
{
    u16 color;           // bit 15 set: fade mode, clear: flash mode
    u16 paletteOffset;   // colour index
    u8 numColors;
    u8 delay;
    u8 unk6;
    u8 numFadeCycles : 5;
    u8 unk7_5 : 2;
    u8 colorDeltaDir : 1;   // start with -1 instead of +1
};

struct RouletteFlashPalette
{
    u8 state : 7;
    u8 available : 1;   // the slot is in use
    u8 delayCounter;
    s8 fadeCycleCounter;
    s8 colorDelta;
    RouletteFlashSettings settings;
};

struct RouletteFlashUtil
{
    u8 enabled;
    u8 unused;
    u16 flags;   // the running palettes
    RouletteFlashPalette palettes[16];
};

void RouletteFlash_Reset(RouletteFlashUtil *flash);
// The id, or -1 when it is above 15 or its slot is in use.
s8 RouletteFlash_Add(RouletteFlashUtil *flash, u8 id, const RouletteFlashSettings *settings);
// The id, or -1 when its slot is not in use.
s8 RouletteFlash_Remove(RouletteFlashUtil *flash, u8 id);
void RouletteFlash_Enable(RouletteFlashUtil *flash, u16 flags);
void RouletteFlash_Run(RouletteFlashUtil *flash);
// Flags 0xFFFF also disables the utility.
void RouletteFlash_Stop(RouletteFlashUtil *flash, u16 flags);

// --- Pulse blend ---
struct PulseBlendSettings
{
    u16 blendColor;
    u16 paletteOffset;
    u8 numColors;
    u8 delay;
    u8 numFadeCycles;   // 0xFF: endless
    u8 maxBlendCoeff : 4;
    u8 fadeType : 2;   // 0 sawtooth, 1 up and down
    u8 restorePaletteOnUnload : 1;
    u8 unk7_7 : 1;   // pause while a palette fade is active
};

struct PulseBlendPalette
{
    u8 paletteSelector;
    u8 blendCoeff : 4;
    u8 fadeDirection : 1;   // the coefficient falls
    u8 unk1_5 : 1;
    u8 available : 1;   // set while the entry is stopped
    u8 inUse : 1;       // the entry is allocated
    u8 delayCounter;
    u8 fadeCycleCounter;
    PulseBlendSettings pulseBlendSettings;
};

struct PulseBlend
{
    u16 usedPulseBlendPalettes;
    PulseBlendPalette pulseBlendPalettes[16];
};

void InitPulseBlend(PulseBlend *pulseBlend);
// The entry taken, or 0xFF when none is free.
u8 InitPulseBlendPaletteSettings(PulseBlend *pulseBlend, const PulseBlendSettings *settings);
// With multiSelection the selector is a mask of entries, else one entry.
void MarkUsedPulseBlendPalettes(PulseBlend *pulseBlend, u16 pulseBlendPaletteSelector, u8 multiSelection);
void UnmarkUsedPulseBlendPalettes(PulseBlend *pulseBlend, u16 pulseBlendPaletteSelector, u8 multiSelection);
void UnloadUsedPulseBlendPalettes(PulseBlend *pulseBlend, u16 pulseBlendPaletteSelector, u8 multiSelection);
void UpdatePulseBlend(PulseBlend *pulseBlend);

// --- Tilemap rectangles (32 entries per row) ---
void FillTilemapRect(u16 *dest, u16 value, u8 left, u8 top, u8 width, u8 height);
void SetTilemapRect(u16 *dest, const u16 *src, u8 left, u8 top, u8 width, u8 height);
