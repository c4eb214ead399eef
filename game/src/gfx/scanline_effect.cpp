// Scanline effects through horizontal-blank DMA on channel 0, and the wave
// effect on a background scroll register.
#include "gfx/scanline_effect.h"

#include <cstdint>
#include <cstring>

#include "battle/battle_main.h"
#include "gfx/task.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

#define WAVE_ENTRIES 256

// Double buffer: the transfer reads one half while the next frame's values go into the half that
// srcBuffer names. The first half also holds the wave table, behind its line entries.
u16 gScanlineEffectRegBuffers[2][SCANLINE_EFFECT_BUFFER_ENTRIES];
// No wave task runs before the first clear either.
ScanlineEffect gScanlineEffect = {{nullptr, nullptr}, nullptr, 0, nullptr, 0, SCANLINE_EFFECT_OFF, 0, 0, TASK_NONE};
// Set when a requested stop is carried out, read by the wave task on its next run and cleared when
// a new wave starts.
static bool8 sShouldStopWaveTask;

static void ClearBuffers(void)
{
    memset(gScanlineEffectRegBuffers, 0, sizeof(gScanlineEffectRegBuffers));
}

void ScanlineEffect_Clear(void)
{
    ClearBuffers();
    gScanlineEffect = ScanlineEffect{};
    // The reset above leaves the id at 0, which ScanlineEffect_Stop would take for a running task
    // to destroy.
    gScanlineEffect.waveTaskId = TASK_NONE;
}

void ScanlineEffect_SetParams(ScanlineEffectParams params)
{
    if (params.dmaControl == SCANLINE_EFFECT_DMACNT_16BIT)
    {
        gScanlineEffect.dmaSrcBuffers[0] = &gScanlineEffectRegBuffers[0][1];
        gScanlineEffect.dmaSrcBuffers[1] = &gScanlineEffectRegBuffers[1][1];
        gScanlineEffect.setFirstScanlineReg = CopyValue16Bit;
    }
    else
    {
        gScanlineEffect.dmaSrcBuffers[0] = &gScanlineEffectRegBuffers[0][2];
        gScanlineEffect.dmaSrcBuffers[1] = &gScanlineEffectRegBuffers[1][2];
        gScanlineEffect.setFirstScanlineReg = CopyValue32Bit;
    }
    gScanlineEffect.dmaControl = params.dmaControl;
    gScanlineEffect.dmaDest = params.dmaDest;
    gScanlineEffect.state = params.initState;
    gScanlineEffect.unused16 = params.unused9;
    gScanlineEffect.unused17 = params.unused9;
}

// Restarts the transfer from the top of the buffer just filled. A requested stop is carried out
// here as well: it ends the transfer at once but leaves the wave task to destroy itself on its
// next run.
void ScanlineEffect_InitHBlankDmaTransfer(void)
{
    switch (gScanlineEffect.state)
    {
    case SCANLINE_EFFECT_OFF:
        return;
    case SCANLINE_EFFECT_STOP_REQUESTED:
        gScanlineEffect.state = SCANLINE_EFFECT_OFF;
        DmaStop(0);
        sShouldStopWaveTask = TRUE;
        return;
    default:
        DmaStop(0);
        DmaSet(0, gScanlineEffect.dmaSrcBuffers[gScanlineEffect.srcBuffer], (void *)gScanlineEffect.dmaDest,
               gScanlineEffect.dmaControl);
        // Must come before the flip, because it reads entry 0 of the buffer that srcBuffer still
        // names.
        gScanlineEffect.setFirstScanlineReg();
        gScanlineEffect.srcBuffer ^= 1;
        return;
    }
}

// Ends the effect at once, wave task included, without waiting for the next transfer setup as a
// requested stop does.
void ScanlineEffect_Stop(void)
{
    gScanlineEffect.state = SCANLINE_EFFECT_OFF;
    DmaStop(0);
    if (gScanlineEffect.waveTaskId != TASK_NONE)
    {
        DestroyTask(gScanlineEffect.waveTaskId);
        gScanlineEffect.waveTaskId = TASK_NONE;
    }
}

// The register at the destination, aligned down to its unit as the
// handheld's stores do.
template <typename T>
static volatile T *DestRegister(void)
{
    // The size is a power of two, so the mask clears the low bits: for u32 an address ending in
    // 0x12 becomes 0x10.
    return (volatile T *)((uintptr_t)gScanlineEffect.dmaDest & ~(uintptr_t)(sizeof(T) - 1));
}

void CopyValue16Bit(void)
{
    *DestRegister<u16>() = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer][0];
}

void CopyValue32Bit(void)
{
    // Entry 0 goes to the lower register and entry 1 to the one after it: 0x0010 and 0x0020 are
    // stored as 0x00200010.
    const u16 *line0 = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer];
    *DestRegister<u32>() = line0[0] | ((u32)line0[1] << 16);
}

// --- The wave ---

enum
{
    tStartLine,
    // The end line itself is not written.
    tEndLine,
    // Table entries in one period; the phase goes back to 0 on reaching it.
    tWaveLength,
    tSrcBufferOffset,   // the wave's phase
    tFramesUntilMove,
    tDelayInterval,
    tRegOffset,
    tApplyBattleBgOffsets,
};

static u16 *WaveTable(void)
{
    return &gScanlineEffectRegBuffers[0][SCANLINE_EFFECT_WAVE_TABLE];
}

// regOffset counts bytes from the first scroll register, two per register, so the table must keep
// the hardware's order: offset 6 gives index 3, gBattle_BG1_Y. Odd or out-of-range offsets add
// nothing.
static u16 BattleBgOffset(s16 regOffset)
{
    static u16 *const sBattleBgScroll[] = {
        &gBattle_BG0_X,
        &gBattle_BG0_Y,
        &gBattle_BG1_X,
        &gBattle_BG1_Y,
        &gBattle_BG2_X,
        &gBattle_BG2_Y,
        &gBattle_BG3_X,
        &gBattle_BG3_Y,
    };
    if (regOffset < 0 || regOffset > SCANLINE_EFFECT_REG_BG3VOFS || (regOffset & 1))
        return 0;
    return *sBattleBgScroll[regOffset / 2];
}

// Wave entries are counted from the table's start in the first buffer; a
// phase plus line past the table's 256 entries reads the buffer's entries
// after it (at most 320 + 255 + 254, inside the buffer's 960). An entry
// beyond the buffer, which only changed task data can ask for, reads as 0.
static void WriteWaveLines(const s16 *data, u16 offset)
{
    u16 *lines = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer];
    const u16 *first = gScanlineEffectRegBuffers[0];
    for (int line = data[tStartLine]; line < data[tEndLine]; line++)
    {
        if (line < 0 || line >= SCANLINE_EFFECT_BUFFER_ENTRIES)
            continue;
        int entry = SCANLINE_EFFECT_WAVE_TABLE + data[tSrcBufferOffset] + (line - data[tStartLine]);
        u16 wave = entry >= 0 && entry < SCANLINE_EFFECT_BUFFER_ENTRIES ? first[entry] : 0;
        // Negative wave values are stored as u16, and the wrapping sum still gives the right
        // scroll: 0xFFFE + 10 is 8.
        lines[line] = (u16)(wave + offset);
    }
}

static void TaskFunc_UpdateWavePerFrame(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (sShouldStopWaveTask)
    {
        DestroyTask(taskId);
        gScanlineEffect.waveTaskId = TASK_NONE;
        return;
    }

    u16 offset = data[tApplyBattleBgOffsets] ? BattleBgOffset(data[tRegOffset]) : 0;
    // The lines are rewritten even while the phase rests, because the buffers alternate and the
    // battle scroll may have changed. An interval of 2 moves the phase on every third run, an
    // interval of 0 on every run.
    if (data[tFramesUntilMove] != 0)
    {
        data[tFramesUntilMove]--;
        WriteWaveLines(data, offset);
        return;
    }
    data[tFramesUntilMove] = data[tDelayInterval];
    WriteWaveLines(data, offset);
    if (++data[tSrcBufferOffset] == data[tWaveLength])
        data[tSrcBufferOffset] = 0;
}

u8 ScanlineEffect_InitWave(u8 startLine, u8 endLine, u8 frequency, u8 amplitude, u8 delayInterval, u8 regOffset,
                           bool8 applyBattleBgOffsets)
{
    // The frequency divides 256 below. Zero is turned away before any state is touched, so a
    // running effect stays as it was.
    if (frequency == 0)
        return TASK_NONE;

    // This also wipes the wave table, so the table has to be filled after it.
    ClearBuffers();
    gScanlineEffect.dmaSrcBuffers[0] = &gScanlineEffectRegBuffers[0][1];
    gScanlineEffect.dmaSrcBuffers[1] = &gScanlineEffectRegBuffers[1][1];
    gScanlineEffect.dmaControl = SCANLINE_EFFECT_DMACNT_16BIT;
    gScanlineEffect.setFirstScanlineReg = CopyValue16Bit;
    gScanlineEffect.dmaDest = &gPcIo[REG_OFFSET_BG0HOFS + regOffset];
    gScanlineEffect.srcBuffer = 0;
    gScanlineEffect.state = 1;

    u8 taskId = CreateTask(TaskFunc_UpdateWavePerFrame, 0);
    if (taskId != TASK_NONE)
    {
        s16 *data = gTasks[taskId].data;
        data[tStartLine] = startLine;
        data[tEndLine] = endLine;
        // Frequency 4 gives a period of 64 entries. The largest frequency, 255, still gives 1, so
        // the phase can reach the period and wrap.
        data[tWaveLength] = (s16)(WAVE_ENTRIES / frequency);
        data[tSrcBufferOffset] = 0;
        data[tFramesUntilMove] = delayInterval;
        data[tDelayInterval] = delayInterval;
        data[tRegOffset] = regOffset;
        data[tApplyBattleBgOffsets] = applyBattleBgOffsets;
    }
    // A flag left over from an earlier stop would end the new task on its first run.
    sShouldStopWaveTask = FALSE;
    gScanlineEffect.waveTaskId = taskId;

    u16 *wave = WaveTable();
    // With frequency 4, entry 16 reads sine entry 64. The division by 256 takes the table's
    // fraction back out: a sine value of 128 with amplitude 8 gives 4 pixels.
    for (int i = 0; i < WAVE_ENTRIES; i++)
        wave[i] = (u16)((gSineTable[(i * frequency) % WAVE_ENTRIES] * amplitude) / 256);

    // Both buffers get the first shape, so a transfer that starts before the task has run already
    // shows the wave.
    for (int line = startLine; line < endLine; line++)
    {
        gScanlineEffectRegBuffers[0][line] = wave[line - startLine];
        gScanlineEffectRegBuffers[1][line] = wave[line - startLine];
    }
    return taskId;
}
