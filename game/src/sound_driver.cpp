// The sound driver. Placeholder until the driver lands: it never becomes
// ready, so every call does nothing.
#include "sound_driver.h"

SoundInfo gSoundInfo;
CritterCrySong gCritterCrySongs[2];

void sq4SoundInit(void)
{
}

void sq4SoundMain(void)
{
}

void sq4SoundVSync(void)
{
}

void sq4SoundVSyncOff(void)
{
}
