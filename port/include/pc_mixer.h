// The software mixer: one frame of the sound driver's channels into audio.
#pragma once

struct SoundInfo;

// Mixes one frame of the driver's state and hands it to the audio output.
void PcMixerVBlank(SoundInfo *info);
