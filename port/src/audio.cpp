// The audio output device. The mixer pushes about 804 stereo frames per game
// frame on the game's thread; SDL's audio thread reads them back from a ring
// at a rate that leans up to 0.5 % faster or slower so that the ring stays
// near its target fill without audible drops. The device lock guards the ring
// and its positions; SDL holds it while the callback runs.
//
// The positions are free-running unsigned counters: the fill and the ring
// index use only their low 14 bits, which stay right across the 32-bit wrap.
#include "pc_audio.h"

#include <bit>
#include <cstring>

#include "pc_automation.h"

static_assert(std::endian::native == std::endian::little,
              "the device format is little-endian float");

#define AUDIO_FRAME_BYTES (PC_AUDIO_CHANNELS * (int)sizeof(float))
#define AUDIO_RATE_SPAN 0.005   // the read rate leans at most this far from 1

static SDL_AudioDeviceID device;
static bool ring_attached;   // pushes store into the ring
static float ring[PC_AUDIO_RING_FRAMES][PC_AUDIO_CHANNELS];
static u32 write_pos;
static u32 read_pos;
static double read_frac;

static u32 RingFill(void)
{
    return (write_pos - read_pos) & PC_AUDIO_RING_MASK;
}

static void ResetRing(u32 pos)
{
    write_pos = pos;
    read_pos = pos;
    read_frac = 0.0;
}

static void LockRing(void)
{
    if (device != 0)
        SDL_LockAudioDevice(device);
}

static void UnlockRing(void)
{
    if (device != 0)
        SDL_UnlockAudioDevice(device);
}

double PcAudioReadRate(u32 fill)
{
    double q = 1.0 + ((double)fill - PC_AUDIO_TARGET_FILL) / PC_AUDIO_TARGET_FILL * AUDIO_RATE_SPAN;
    if (q < 1.0 - AUDIO_RATE_SPAN)
        return 1.0 - AUDIO_RATE_SPAN;
    if (q > 1.0 + AUDIO_RATE_SPAN)
        return 1.0 + AUDIO_RATE_SPAN;
    return q;
}

void PcAudioCallback(void *user, u8 *stream, int len)
{
    (void)user;
    if (stream == nullptr || len < AUDIO_FRAME_BYTES)
        return;
    int frames = len / AUDIO_FRAME_BYTES;
    double rate = PcAudioReadRate(RingFill());
    u32 pos = read_pos;
    double frac = read_frac;
    for (int i = 0; i < frames; i++)
    {
        float out[PC_AUDIO_CHANNELS] = {0.0f, 0.0f};
        // Interpolation needs the frame at pos and the one after it.
        if (((write_pos - pos) & (PC_AUDIO_RING_MASK & ~1u)) != 0)
        {
            const float *a = ring[pos & PC_AUDIO_RING_MASK];
            const float *b = ring[(pos + 1) & PC_AUDIO_RING_MASK];
            for (int c = 0; c < PC_AUDIO_CHANNELS; c++)
                out[c] = (float)(a[c] + ((double)b[c] - a[c]) * frac);
            frac += rate;
            while (frac >= 1.0)
            {
                frac -= 1.0;
                pos++;
            }
        }
        memcpy(stream + (size_t)i * AUDIO_FRAME_BYTES, out, sizeof(out));
    }
    // Silent frames leave both untouched, so an underrun keeps the fraction.
    read_pos = pos;
    read_frac = frac;
}

void PcAudioInit(int muted)
{
    PcAudioShutdown();
    ResetRing(0);
    if (muted)
        return;

    SDL_AudioSpec want;
    memset(&want, 0, sizeof(want));
    want.freq = PC_AUDIO_RATE;
    want.format = AUDIO_F32LSB;
    want.channels = PC_AUDIO_CHANNELS;
    want.samples = PC_AUDIO_BUFFER_FRAMES;
    want.callback = PcAudioCallback;
    SDL_AudioSpec have;
    // Without SDL's audio subsystem, or without a device, this gives 0 and
    // the run stays silent.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0)
        return;
    ring_attached = true;
    SDL_PauseAudioDevice(device, 0);
}

void PcAudioPush(const float *stereo, int frames)
{
    PcTestCaptureAudio(stereo, frames);
    if (!ring_attached || stereo == nullptr || frames <= 0)
        return;

    LockRing();
    u32 room = PC_AUDIO_RING_FULL - RingFill();
    u32 count = (u32)frames < room ? (u32)frames : room;
    for (u32 i = 0; i < count; i++)
    {
        float *slot = ring[(write_pos + i) & PC_AUDIO_RING_MASK];
        slot[0] = stereo[2 * i];
        slot[1] = stereo[2 * i + 1];
    }
    write_pos += count;
    UnlockRing();
}

void PcAudioFrame(void)
{
}

void PcAudioShutdown(void)
{
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
    ring_attached = false;
}

SDL_AudioDeviceID PcAudioDevice(void)
{
    return device;
}

PcAudioRingState PcAudioRingView(void)
{
    LockRing();
    PcAudioRingState state = {write_pos, read_pos, RingFill(), read_frac};
    UnlockRing();
    return state;
}

void PcAudioTestAttachRing(u32 pos)
{
    if (device != 0)
        return;
    ResetRing(pos);
    ring_attached = true;
}
