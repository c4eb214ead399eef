// The audio output device. Until the mixer and its ring land, every run is
// silent.
#include "pc_audio.h"

void PcAudioInit(int muted)
{
    (void)muted;
}

void PcAudioFrame(void)
{
}

void PcAudioShutdown(void)
{
}
