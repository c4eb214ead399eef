// Channel envelopes and the tone-generator step of the sound driver.
// Placeholder until the envelope work lands: channels keep the level they
// were started with and the tone-generator registers are left alone.
#include "sound_driver.h"

void WyxSound(void)
{
}

void WyxOscOff(u8 channel)
{
    (void)channel;
}

void SoundChannelEnvelope(SoundInfo *info, SoundChannel *chan)
{
    (void)info;
    (void)chan;
}
