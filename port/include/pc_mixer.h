// The software mixer: one frame of the sound driver's channels into 48 kHz
// stereo float audio for the audio output.
#pragma once
#include "vnt/types.h"

struct SoundInfo;
struct WaveData;

#define PC_MIX_RATE 48000
#define PC_MIX_MAX_FRAMES 1024
// Audio frames per game frame: 48000 x 280896 / 2^24.
#define PC_MIX_FRAMES_PER_GAME_FRAME (48000.0 * 280896.0 / 16777216.0)

// Mixes one frame of the driver's state (the twelve direct-sound channels
// with reverb, the four emulated tone-generator channels from the sound
// registers, the chat beep), applies the volume setting and hands the frame
// to PcAudioPush. The environment variables "PC_MIX_ONLY" ("ds" or "psg")
// and "PC_PSG_ONLY" (a tone channel 1-4) are read at the first call.
void PcMixerVBlank(SoundInfo *info);

// Starts the 90 ms chat notification beep (again from its start when one is
// sounding).
void PcMixerChatBeep(void);

// One sample of a compressed wave: 33-byte blocks of a first sample and 64
// four-bit delta codes. 0 where the wave's bytes name no place.
s8 dpcm_sample(const WaveData *wav, u32 index);

// One shift of the noise generator's register: the exclusive-or of its two
// low bits goes into bit 14, and into bit 6 as well in the narrow (7-bit)
// form.
u16 PcNoiseStep(u16 lfsr, bool narrow);

// For tests: every mixer state back to its start value, the environment
// variables unread again.
void PcMixerReset(void);
// For tests: the frames the last PcMixerVBlank handed on (interleaved
// stereo) and how many there were.
const float *PcMixerLastFrame(int *frames);
