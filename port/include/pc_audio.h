// The audio output device: the SDL playback device and the ring of mixed
// stereo frames between the game's thread and SDL's audio thread.
#pragma once
#include <SDL.h>

#include "vnt/types.h"

#define PC_AUDIO_RATE 48000
#define PC_AUDIO_CHANNELS 2
#define PC_AUDIO_BUFFER_FRAMES 512
#define PC_AUDIO_RING_FRAMES 16384   // a power of two
#define PC_AUDIO_RING_MASK (PC_AUDIO_RING_FRAMES - 1)
#define PC_AUDIO_RING_FULL (PC_AUDIO_RING_FRAMES - 1)   // frames a full ring holds
#define PC_AUDIO_TARGET_FILL 1920                       // 40 ms

// Opens the default playback device (48000 Hz, two channels of 32-bit float,
// 512-frame buffers, converted by SDL where the hardware differs) and starts
// it, with an empty ring. When muted, when SDL's audio is not initialised or
// when the device does not open, the run is silent and nothing is reported.
void PcAudioInit(int muted);
// Hands one sound frame of interleaved stereo floats to the WAV capture and
// then, when a device is open, to the ring. Frames that do not fit in the
// ring are dropped.
void PcAudioPush(const float *stereo, int frames);
// The per-frame audio step of the host loop: nothing, since mixing happens in
// the game's vertical-blank handler.
void PcAudioFrame(void);
// Closes the device at the end of a run.
void PcAudioShutdown(void);

// The device's callback: fills len bytes of stream with whole stereo float
// frames read from the ring at PcAudioReadRate of the fill, silence where
// fewer than two frames are left. SDL holds the device lock while it runs;
// a test that calls it directly while a device is open must hold it too.
void PcAudioCallback(void *user, u8 *stream, int len);
// How many ring frames one output frame advances for a ring holding fill
// frames: 1 at the target fill, up to 0.5 % faster or slower.
double PcAudioReadRate(u32 fill);

// For tests.
struct PcAudioRingState
{
    u32 writePos;   // free-running frame counters; the ring index is
    u32 readPos;    // the counter & PC_AUDIO_RING_MASK
    u32 fill;
    double readFrac;   // 0 <= value < 1, between readPos and the next frame
};
// The device that PcAudioInit opened, 0 when none.
SDL_AudioDeviceID PcAudioDevice(void);
// The ring's positions, read under the device lock.
PcAudioRingState PcAudioRingView(void);
// Without a device open: empties the ring with both counters at pos and the
// read fraction 0, and lets PcAudioPush store into it so that the callback
// can be driven directly. The old frames stay in the ring's memory. Until the
// next PcAudioInit or PcAudioShutdown.
void PcAudioTestAttachRing(u32 pos);
