// The game window, its presentation and the embedding into a frontend.
#pragma once
#include "vnt/types.h"

// Whether a frontend window id (X11, decimal on the command line) names an
// existing window.
bool PcVideoParentExists(unsigned long window);

void PcVideoSetParent(unsigned long window);
bool PcVideoIsEmbedded(void);
int PcVideoInit(const char *title);      // 0 on success, -1 on failure
void PcVideoPresent(const u32 *pixels, int width, int height);
int PcVideoDisplayWidth(void);
void PcSettingsApplyVideo(void);
bool PcVideoMaintainParent(void);        // false when the parent is gone
void PcVideoKeepFocus(void);
void PcVideoRequestLauncherExit(void);
bool PcVideoVsyncPaces(void);
void PcVideoDumpScreen(const char *path);
void PcVideoShutdown(void);
