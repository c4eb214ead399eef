// Automated runs: key scripts, WAV capture and BMP frame captures.
#pragma once
#include "vnt/types.h"

int PcTestLoadInput(const char *path);   // 0 loaded, -1 cannot open
u16 PcTestInput(int frameNumber);        // key register value for that frame
int PcTestOpenWav(const char *path);     // 0 opened, -1 cannot open
void PcTestCaptureAudio(const float *samples, int frames);
void PcTestCloseWav(void);

// Writes the current frame (frame_width x 160) as a 32-bit BMP.
void save_frame(const char *path);

// The captures of --shots for one frame number.
void PcTestWriteShots(const char *dir, int frameNumber);
