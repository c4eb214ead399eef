// Test content of the online screens: their layers and windows, the ink of a
// list line, the highlighted line, and a step of a screen's key script that
// runs a check at the moment its state holds.
#pragma once
#include <functional>

#include "font_support.h"
#include "frame_support.h"
#include "gfx/gpu_regs.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "online_screen.h"
#include "vnt/io_reg.h"

namespace orvane_test {

// The screen's three layers and its header, list and hint windows.
inline void InstallOnlineScreen()
{
    InstallFrameAndMenuData();
    SetDefaultFontsPointer();
    sOnlineBgs[0] = {.bg = 0, .charBaseIndex = 2, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sOnlineBgs[1] = {.bg = 1, .charBaseIndex = 0, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0};
    sOnlineBgs[2] = {.bg = 2, .charBaseIndex = 0, .mapBaseIndex = 29, .screenSize = 0, .paletteMode = 0, .priority = 2, .baseTile = 0};
    sOnlineWindows[0] = {0, 2, 3, 26, 2, 15, 0x001};
    sOnlineWindows[1] = {0, 2, 7, 26, 12, 15, 0x035};
    sOnlineWindows[2] = {0, 0, 0, 30, 2, 15, 0x175};
    sOnlineWindows[3] = DUMMY_WIN_TEMPLATE;
}

// Ink of the given colour in list line n; -1 while the list has no pixels.
inline int OnlineLineInk(int line, u8 color)
{
    if (gWindows[1].tileData == nullptr)
        return -1;
    const int h = RowHeight();
    int ink = 0;
    for (int y = line * h + 2; y < (line + 1) * h + 2 && y < gWindows[1].window.height * 8; y++)
        for (int x = 0; x < gWindows[1].window.width * 8; x++)
            ink += WindowPixel(1, x, y) == color;
    return ink;
}

// The list line under the window 0 highlight; -1 without one.
inline int OnlineHighlightLine()
{
    const u16 v = GetGpuReg(REG_OFFSET_WIN0V);
    if (v == 0)
        return -1;
    return ((v >> 8) - 58) / RowHeight();
}

// A step of a screen's script: its key is pressed once its state holds.
struct OnlineStep
{
    std::function<bool()> when;
    u16 key;
};

// Wraps a check that runs inside the scene at the moment its state holds.
inline OnlineStep OnlineCheck(std::function<bool()> when, std::function<void()> check)
{
    return {[when, check] {
                if (!when())
                    return false;
                check();
                return true;
            },
            0};
}

}   // namespace orvane_test
