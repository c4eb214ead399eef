// The audio output ring: one sound frame of 804 stereo frames stored by the
// game and read back by the device callback in 512-frame buffers, with the
// ring near its target fill as in play.
#include <benchmark/benchmark.h>

#include <vector>

#include "pc_audio.h"

namespace {

const int kSoundFrame = 804;

void BM_SoundFrameThroughRing(benchmark::State &state)
{
    std::vector<float> frames(2 * kSoundFrame);
    for (int i = 0; i < kSoundFrame; i++)
    {
        frames[2 * i] = (float)(i % 97) / 97.0f;
        frames[2 * i + 1] = -frames[2 * i];
    }
    std::vector<float> out(2 * PC_AUDIO_BUFFER_FRAMES);
    PcAudioTestAttachRing(0);
    PcAudioPush(frames.data(), PC_AUDIO_TARGET_FILL - kSoundFrame);
    int owed = 0;   // output frames the pushes so far paid for
    for (auto _ : state)
    {
        PcAudioPush(frames.data(), kSoundFrame);
        for (owed += kSoundFrame; owed >= PC_AUDIO_BUFFER_FRAMES; owed -= PC_AUDIO_BUFFER_FRAMES)
        {
            PcAudioCallback(nullptr, reinterpret_cast<u8 *>(out.data()), PC_AUDIO_BUFFER_FRAMES * 8);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["fill"] = PcAudioRingView().fill;
    PcAudioShutdown();
    state.SetItemsProcessed(state.iterations() * kSoundFrame);
}
BENCHMARK(BM_SoundFrameThroughRing);

}   // namespace

BENCHMARK_MAIN();
