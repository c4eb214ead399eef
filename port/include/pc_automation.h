// Automated runs: key scripts, WAV capture and BMP frame captures.
#pragma once
#include "vnt/types.h"

// Reads a key script and appends its presses. One press per line: start
// frame, keys joined by "+", duration in frames (4 when missing); "#" starts a
// comment. A line longer than 255 characters, a keys field longer than 127
// characters or a number beyond int refuses the whole script: it is reported
// on stderr and none of its presses is kept. A name that is no key presses
// nothing and is reported on stderr with its line.
#define PC_TEST_INPUT_LOADED 0
#define PC_TEST_INPUT_CANNOT_OPEN (-1)
#define PC_TEST_INPUT_REFUSED (-2)
int PcTestLoadInput(const char *path);
u16 PcTestInput(int frameNumber);   // key register value for that frame
void PcTestClearInput(void);        // forgets every loaded press

// Opens a new WAV capture; in the process a soft reset started, the capture
// its previous process closed is continued instead. 0 opened, -1 cannot open.
int PcTestOpenWav(const char *path);
// Appends interleaved stereo float samples as 16-bit PCM; nothing when no
// WAV capture is open.
void PcTestCaptureAudio(const float *samples, int frames);
bool PcTestWavOpen(void);   // a WAV capture is open
// Completes the header sizes and closes the file; nothing when none is open.
// A run that ends through exit() closes it too, and the soft reset closes it
// before the new process starts.
void PcTestCloseWav(void);

// Writes the current frame (frame_width x 160) as a 32-bit BMP.
void save_frame(const char *path);

// The captures of --shots for one frame number: "<dir>/f%06d.bmp" and the
// chat-overlay composite "<dir>/f%06d_chat.bmp".
void PcTestWriteShots(const char *dir, int frameNumber);

// An automated run goes on across a soft reset: the frames it ran (the key
// script and the shots are numbered by frame, so they go on from there) and
// the WAV capture's length are handed to the new process in PC_RESUME_ENV
// ("<frames> <wav sample frames>").
#define PC_RESUME_ENV "ORVANE_RESUME"
void PcTestPassProgress(int frames);
// Takes the progress handed over (none: zeros) and removes it from the
// environment, so only the process the reset started goes on.
void PcTestTakeProgress(void);
// The frames the run had run before this process (0 for a fresh run).
int PcTestResumeFrames(void);
