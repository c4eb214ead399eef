// The game window, its presentation and the embedding into a frontend.
#pragma once
#include "vnt/types.h"

// Whether a frontend window id (X11, decimal on the command line) names an
// existing window.
bool PcVideoParentExists(unsigned long window);

void PcVideoSetParent(unsigned long window);
bool PcVideoIsEmbedded(void);
// Starts SDL's video on a display a window can be seen on; false (video not
// started) when SDL finds none, or only a driver that shows nothing.
bool PcVideoOpenDisplay(void);
int PcVideoInit(const char *title);   // 0 on success, -1 on failure
// Draws one frame (pixels as in pc_render.h) and swaps buffers.
void PcVideoPresent(const u32 *pixels, int width, int height);
int PcVideoDisplayWidth(void);
void PcSettingsApplyVideo(void);
// How many times the video settings were applied this run (with or without
// a window), for the tests of the screens that apply them.
int PcVideoApplyCount(void);
bool PcVideoMaintainParent(void);   // false when the parent is gone
void PcVideoKeepFocus(void);
void PcVideoRequestLauncherExit(void);
bool PcVideoVsyncPaces(void);
// Writes the presented picture of the window as a 32-bit BMP.
void PcVideoDumpScreen(const char *path);
void PcVideoShutdown(void);

// The client message a frontend receives when the player asks to leave an
// embedded game: type "ORVANE_FRONTEND", format 32, data.l[0] this value.
#define PC_FRONTEND_EXIT_MESSAGE 0x8031

// The presenter's geometry, also used by the tests.
struct PcViewport
{
    int x, y, width, height;   // x and y from the lower left corner
};

// The logical width for a widescreen setting (0-3); automatic (3) takes it
// from the drawable size, which is 0 x 0 when there is no window.
int PcVideoLogicalWidth(int widescreen, int scaling, int drawWidth, int drawHeight);

// Where a frame of width x height goes in a drawable, for a scaling setting
// (0 fit, 1 integer, 2 stretch), scaled against max(logicalWidth, width).
PcViewport PcVideoViewport(int width, int height, int drawWidth, int drawHeight, int logicalWidth,
                           int scaling);

// Whether a display of this refresh rate paces the frame loop through vsync.
bool PcVideoRefreshPaces(int refreshHz);
