// The link error screen: the cable message without any button hint; the
// wireless message and its hint for comparison.
#include <gtest/gtest.h>

#include <cstring>

#include "font_support.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/heap.h"
#include "scene_harness.h"
#include "wlx_air.h"

namespace {

int InkIn(u8 windowId)
{
    if (gWindows[windowId].tileData == nullptr)
        return -1;
    int ink = 0;
    for (int y = 0; y < gWindows[windowId].window.height * 8; y++)
        for (int x = 0; x < gWindows[windowId].window.width * 8; x++)
            ink += orvane_test::WindowPixel(windowId, x, y) != 0;
    return ink;
}

struct Seen
{
    int title = -1, message = -1, hint = -1;
};
Seen sSeen;

void InstallErrorScreen()
{
    orvane_test::InstallFrameAndMenuData();
    SetDefaultFontsPointer();
    sLinkErrorBgTemplates[0] = {.bg = 0, .charBaseIndex = 2, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sLinkErrorBgTemplates[1] = {.bg = 1, .charBaseIndex = 0, .mapBaseIndex = 8, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0};
    sLinkErrorWindowTemplates[0] = {0, 0, 0, 30, 5, 15, 0x002};
    sLinkErrorWindowTemplates[1] = {0, 0, 6, 30, 7, 15, 0x098};
    sLinkErrorWindowTemplates[2] = {0, 0, 13, 30, 7, 15, 0x16A};
    sLinkErrorWindowTemplates[3] = DUMMY_WIN_TEMPLATE;
    sLinkErrorTextColor[0] = 0;
    sLinkErrorTextColor[1] = 1;
    sLinkErrorTextColor[2] = 2;
    orvane_test::SetText(gText_CommErrorCheckConnections, orvane_test::Text("CHECK THE CABLE"));
    orvane_test::SetText(gText_CommErrorEllipsis, orvane_test::Text("ERROR"));
    orvane_test::SetText(gText_MoveCloserToLinkPartner, orvane_test::Text("MOVE CLOSER"));
    orvane_test::SetText(gText_ABtnRegistrationCounter, orvane_test::Text("A BUTTON"));
}

Seen RunErrorScreen(u8 commType, bool disconnected)
{
    sSeen = Seen{};
    orvane_test::SceneOptions scene;
    scene.frames = 175;
    scene.keepPixels = false;
    static u8 sCommType;
    static bool sDisconnected;
    sCommType = commType;
    sDisconnected = disconnected;
    scene.callback2 = [] {
        InstallErrorScreen();
        // The screen's windows take pixel buffers from the heap uncleared, so
        // one it never prints into holds what earlier screens left there; a
        // heap as zeroed as at boot makes an unprinted window read empty.
        memset(gHeap, 0, HEAP_SIZE);
        InitHeap(gHeap, HEAP_SIZE);
        gWirelessCommType = sCommType;
        sLinkErrorBuffer.disconnected = sDisconnected;
        SetMainCallback2(CB2_LinkError);
    };
    scene.onFrame = [](int frame) {
        if (frame == 170)
            sSeen = {InkIn(0), InkIn(1), InkIn(2)};
    };
    // No link an earlier case left: its lost adapter or pending error would
    // take the first frame before the screen is installed.
    orvane_test::WlxAirEndLink();
    orvane_test::RunScene(scene);
    gWirelessCommType = 0;
    sLinkErrorBuffer.disconnected = FALSE;
    return sSeen;
}

TEST(LinkErrorScreen, TheCableShowsItsMessageAndNoButtonHint)
{
    Seen cable = RunErrorScreen(0, false);
    EXPECT_EQ(cable.title, 0);
    EXPECT_GT(cable.message, 0);
    EXPECT_EQ(cable.hint, 0);   // the screen waits for a reset

    Seen wireless = RunErrorScreen(1, true);
    EXPECT_GT(wireless.title, 0);
    EXPECT_GT(wireless.message, 0);
    EXPECT_GT(wireless.hint, 0);
}

}   // namespace
