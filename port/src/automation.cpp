// Automated runs. The key script reader and the recorders come with the
// automation harness; until then no script loads and nothing is recorded.
#include "pc_automation.h"

int PcTestLoadInput(const char *path)
{
    (void)path;
    return -1;
}

u16 PcTestInput(int frameNumber)
{
    (void)frameNumber;
    return 0x3FF;
}

int PcTestOpenWav(const char *path)
{
    (void)path;
    return -1;
}

void PcTestCaptureAudio(const float *samples, int frames)
{
    (void)samples;
    (void)frames;
}

void PcTestCloseWav(void)
{
}

void save_frame(const char *path)
{
    (void)path;
}

void PcTestWriteShots(const char *dir, int frameNumber)
{
    (void)dir;
    (void)frameNumber;
}
