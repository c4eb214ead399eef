// One frame of mixing with all twelve direct-sound channels playing
// (interpolated, with reverb) and the four tone-generator channels on.
#include <benchmark/benchmark.h>

#include <cstring>

#include "pc_mixer.h"
#include "pc_settings.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"

namespace {

// The samples sit right behind the header, so one address serves for both: a channel's
// currentPointer is the wave's address plus WAVE_DATA_OFFSET.
struct BenchWave
{
    WaveData head;
    s8 samples[4096];
};

BenchWave sWave;

void SetUpChannels(bool hq)
{
    PcMixerReset();
    gPcSettings.volume = 10;
    gPcSettings.hq_audio = hq;
    for (u32 i = 0; i < 12; i++)
        gPcmSamplesPerVBlankTable[i] = (u16)(32 * (i + 4));
    sq4SoundInit();
    // 0xC00 is 12 << 8, the channel count; the low byte carries the reverb.
    sq4SoundMode(0xC00 | 40);   // twelve channels, reverb 40

    sWave.head.status = 0x4000;
    sWave.head.freq = 0x80000000u;
    sWave.head.size = sizeof(sWave.samples);
    // The loop runs from sample 100 to the end, so with CHAN_LOOP set a channel need not stop
    // after its 4096 samples, however many frames are timed.
    sWave.head.loopStart = 100;
    // The cast wraps the ramp into a sawtooth: sample 18 is 126, sample 19 is 133 and becomes
    // -123.
    for (u32 i = 0; i < sizeof(sWave.samples); i++)
        sWave.samples[i] = (s8)(i * 7);
    for (u32 i = 0; i < 12; i++)
    {
        SoundChannel &chan = gSoundInfo.chans[i];
        chan = SoundChannel{};
        chan.statusFlags = 1 | CHAN_LOOP;   // sustain
        chan.wav = PcAddrOf(&sWave);
        chan.currentPointer = chan.wav + WAVE_DATA_OFFSET;
        chan.count = sWave.head.size;
        // Rates run from 20000 to 53000, so the channels step through the shared wave at different
        // speeds.
        chan.frequency = 20000 + 3000 * i;
        chan.envelopeVolumeLeft = (u8)(100 + i);
        chan.envelopeVolumeRight = (u8)(200 - i);
    }

    // Two squares, the wave channel and the noise channel, all triggered.
    gPcIo[SOUND_REG_NR52] = 0x80;
    gPcIo[SOUND_REG_NR50] = 0x77;
    gPcIo[SOUND_REG_NR51] = 0xFF;
    gPcIo[SOUND_REG_NR10] = 0x00;
    gPcIo[SOUND_REG_NR11] = 0x80;
    // Full volume with an envelope step of zero, so the square holds its level instead of fading.
    gPcIo[SOUND_REG_NR12] = 0xF0;
    gPcIo[SOUND_REG_NR13] = 0x00;
    // Bit 7 triggers the channel; the low three bits join NR13 as 0x600, giving 131072 / (2048 -
    // 1536) = 256 Hz. Bit 6 is clear, so the length counter does not end the note.
    gPcIo[SOUND_REG_NR14] = 0x86;
    gPcIo[SOUND_REG_NR21] = 0x40;
    gPcIo[SOUND_REG_NR22] = 0xF0;
    gPcIo[SOUND_REG_NR23] = 0x80;
    gPcIo[SOUND_REG_NR24] = 0x85;
    for (int i = 0; i < SOUND_WAVE_RAM_SIZE; i++)
        gPcIo[SOUND_REG_WAVE_RAM + i] = (u8)(i * 17);
    gPcIo[SOUND_REG_NR30] = 0x80;
    gPcIo[SOUND_REG_NR31] = 0;
    gPcIo[SOUND_REG_NR32] = 0x20;
    gPcIo[SOUND_REG_NR33] = 0x00;
    gPcIo[SOUND_REG_NR34] = 0x87;
    gPcIo[SOUND_REG_NR41] = 0;
    gPcIo[SOUND_REG_NR42] = 0xF0;
    gPcIo[SOUND_REG_NR43] = 0x21;
    gPcIo[SOUND_REG_NR44] = 0x80;
}

void BM_MixFrame(benchmark::State &state)
{
    SetUpChannels(state.range(0) != 0);
    for (auto _ : state)
    {
        PcMixerVBlank(&gSoundInfo);
        int frames;
        benchmark::DoNotOptimize(PcMixerLastFrame(&frames));
    }
    // Counted after the timing, this shows whether the channels were still on at the end; 12 means
    // none dropped out.
    u32 playing = 0;
    for (const SoundChannel &chan : gSoundInfo.chans)
        playing += (chan.statusFlags & CHAN_ON) != 0;
    state.counters["channels"] = playing;
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(0)->ArgName("hq")->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
