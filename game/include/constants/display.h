// The size of the handheld's display in pixels.
#pragma once

#define DISPLAY_WIDTH 240
#define DISPLAY_HEIGHT 160   // also the first line of the vertical blank
