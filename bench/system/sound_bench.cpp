// The sound driver's frame step with every music track busy: ten tracks
// that each start a note every tick under modulation, and a sound effect.
#include <benchmark/benchmark.h>

#include <cstring>

#include "system/sound_driver.h"
#include "system/sound_sequencer.h"

namespace {

// Feeds the sound driver from data made in memory: BuildSong fills the lookup tables, the voices
// and ten short looping tracks, and BM_SoundFrame starts them as music and as an effect, then
// times the driver's frame step. The song structure reaches MPlayStart through a cast, so its
// fields must keep the layout of SongHeader, with room for ten parts.
struct BenchSong
{
    u8 trackCount;
    u8 blockCount;
    u8 priority;
    u8 reverb;
    PcAddr tone;
    PcAddr part[10];
};

struct BenchWave
{
    WaveData head;
    s8 samples[256];
};

u8 sTracks[10][32];
BenchSong sSong;
BenchSong sEffect;
ToneData sVoices[2];
BenchWave sWave;

// Copies bytewise because the address can fall on any offset; here it lands at 15, after 10 head
// and 5 body bytes.
void PutAddr(u8 *p, PcAddr a)
{
    memcpy(p, &a, 4);
}

// Track i: tempo (on track 0), a voice, modulation, then a loop of a note
// and a one-tick wait.
void BuildSong()
{
    for (u32 i = 0; i < 49; i++)
        gClockTable[i] = (u8)i;
    // The high nibble falls by one per twelve entries and the low nibble counts within the twelve:
    // entry 0 is 0xE0, entry 25 is 0xC1 and entry 179 is 0x0B.
    for (u32 k = 0; k < 180; k++)
        gScaleTable[k] = (u8)(((14 - k / 12) << 4) | (k % 12));
    for (u32 s = 0; s < 12; s++)
        gFreqTable[s] = (16 + s) << 26;
    for (u32 i = 0; i < 12; i++)
        gPcmSamplesPerVBlankTable[i] = (u16)(32 * (i + 4));
    for (u32 k = 0; k < 132; k++)
        gWyxScaleTable[k] = (u8)(((10 - k / 12) << 4) | (k % 12));
    // The values run from -0x4000 to -0x6C00, so they all fit in an s16.
    for (u32 s = 0; s < 12; s++)
        gWyxFreqTable[s] = (s16) - (0x4000 + 0x400 * (s32)s);

    sWave.head.status = 0x4000;
    sWave.head.freq = 0x80000000u;
    sWave.head.size = sizeof(sWave.samples);
    sVoices[0] = {0, 0, 0, 0, PcAddrOf(&sWave), 255, 255, 255, 255};
    sVoices[1] = {1, 0, 0, 0, 2, 0, 0, 15, 7};

    for (int t = 0; t < 10; t++)
    {
        u8 *p = sTracks[t];
        int n = 0;
        // Only track 9 selects voice 1; the others use voice 0.
        const u8 head[] = {0xBB, 150, 0xBD, (u8)(t == 9), 0xBE, 100, 0xC2, 20, 0xC4, 30};
        memcpy(p, head, sizeof(head));
        n = sizeof(head);
        // The jump returns here, past the head, so the settings are sent once and only the note
        // and wait repeat.
        int loop = n;
        const u8 body[] = {0xD0, (u8)(48 + t * 3), 90, 0x81, 0xB2};
        memcpy(p + n, body, sizeof(body));
        n += sizeof(body);
        PutAddr(p + n, PcAddrOf(p + loop));
        sSong.part[t] = PcAddrOf(p);
    }
    sSong.trackCount = 10;
    sSong.tone = PcAddrOf(sVoices);
    // The copy shares the music's track bytes and voices, but with only the first three tracks in
    // use.
    sEffect = sSong;
    sEffect.trackCount = 3;
    sEffect.priority = 20;
}

void BM_SoundFrame(benchmark::State &state)
{
    BuildSong();
    sq4SoundInit();
    sq4SoundMode(0xC00);   // twelve sampled channels
    MPlayStart(&gMPlayInfo_BGM, reinterpret_cast<const SongHeader *>(&sSong));
    MPlayStart(&gMPlayInfo_SE1, reinterpret_cast<const SongHeader *>(&sEffect));
    for (auto _ : state)
    {
        sq4SoundMain();
        benchmark::DoNotOptimize(gSoundInfo.chans[0].frequency);
    }
    state.counters["ticks"] = benchmark::Counter((double)gMPlayInfo_BGM.clock, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoundFrame);

}   // namespace

BENCHMARK_MAIN();
