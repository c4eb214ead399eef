// The audio output device.
#pragma once

// Opens the default playback device, or nothing when muted.
void PcAudioInit(int muted);
// The per-frame audio step of the host loop (mixing happens in the game's
// vertical-blank handler).
void PcAudioFrame(void);
void PcAudioShutdown(void);
