// The software mixer. Placeholder until the mixer lands: a frame mixes to
// nothing and no audio is handed on.
#include "pc_mixer.h"

void PcMixerVBlank(SoundInfo *info)
{
    (void)info;
}
