// Per-line register effects: a table of 160 per-line values is written into
// a display register after each line by horizontal-blank DMA on channel 0.
// Two tables are used in turn, so that a screen fills one while the other
// is shown.
#pragma once
#include "vnt/types.h"

#define SCANLINE_EFFECT_BUFFER_ENTRIES 960
#define SCANLINE_EFFECT_DMACNT_16BIT 0xA2600001u
#define SCANLINE_EFFECT_DMACNT_32BIT 0xA6600001u
#define SCANLINE_EFFECT_REG_BG0HOFS 0x00
#define SCANLINE_EFFECT_REG_BG0VOFS 0x02
#define SCANLINE_EFFECT_REG_BG1HOFS 0x04
#define SCANLINE_EFFECT_REG_BG1VOFS 0x06
#define SCANLINE_EFFECT_REG_BG2HOFS 0x08
#define SCANLINE_EFFECT_REG_BG2VOFS 0x0A
#define SCANLINE_EFFECT_REG_BG3HOFS 0x0C
#define SCANLINE_EFFECT_REG_BG3VOFS 0x0E
// The wave table of the wave effect: entries 320-575 of the first buffer.
#define SCANLINE_EFFECT_WAVE_TABLE 320

// State values.
#define SCANLINE_EFFECT_OFF 0
#define SCANLINE_EFFECT_STOP_REQUESTED 3

struct ScanlineEffect
{
    void *dmaSrcBuffers[2];   // line 1's entry of each buffer
    volatile void *dmaDest;   // the display register
    u32 dmaControl;
    void (*setFirstScanlineReg)(void);
    u8 srcBuffer;   // the buffer shown next
    u8 state;
    u8 unused16;
    u8 unused17;
    u8 waveTaskId;   // 0xFF when no wave task runs
};

struct ScanlineEffectParams
{
    volatile void *dmaDest;
    u32 dmaControl;   // SCANLINE_EFFECT_DMACNT_16BIT, or any other for 32 bits
    u8 initState;
    u8 unused9;
};

// Entry n is line n's 16-bit value; entries 2n and 2n + 1 hold line n's
// 32-bit value.
extern u16 gScanlineEffectRegBuffers[2][SCANLINE_EFFECT_BUFFER_ENTRIES];
extern ScanlineEffect gScanlineEffect;

void ScanlineEffect_Clear(void);
void ScanlineEffect_SetParams(ScanlineEffectParams params);
// Arms the next buffer; called by the screen's vertical-blank callback
// every frame.
void ScanlineEffect_InitHBlankDmaTransfer(void);
void ScanlineEffect_Stop(void);
void CopyValue16Bit(void);
void CopyValue32Bit(void);
// A sine wave of the given amplitude over lines startLine .. endLine - 1 of
// a background scroll register (regOffset 0 BG0HOFS, 2 BG0VOFS, ... 14
// BG3VOFS), moving one entry every delayInterval + 1 frames; with
// applyBattleBgOffsets the matching battle background scroll is added.
// Answers the wave task's id; 0xFF and no effect when frequency is 0, and
// 0xFF with a still wave when no task slot is free.
u8 ScanlineEffect_InitWave(u8 startLine, u8 endLine, u8 frequency, u8 amplitude, u8 delayInterval, u8 regOffset,
                           bool8 applyBattleBgOffsets);
