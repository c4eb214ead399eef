// The scene harness: runs a screen (a pair of main callbacks) headless for a
// number of frames through the host's real frame loop, on a game fiber that
// starts up as the game's main function does, and hands back what a player
// would have seen in each frame.
//
//   orvane_test::SceneOptions scene;
//   scene.callback2 = CB2_MyScreen;             // installed with SetMainCallback2
//   scene.frames = 30;
//   scene.heldKeys = {0, 0, A_BUTTON};          // keys held in frames 0, 1, 2; none after
//   scene.lineRegs = {REG_OFFSET_BG1HOFS};      // registers recorded as each line is drawn
//   std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
//   EXPECT_EQ(shown[17].Pixel(0, 0), PcColorToPixel(RGB_BLACK));   // rendered pixels
//   EXPECT_EQ(shown[17].Color(0), RGB_BLACK);                     // palette memory
//   EXPECT_EQ(shown[17].Reg(REG_OFFSET_BLDY), 16);                // registers at line 0
//   EXPECT_EQ(shown[2].LineReg(REG_OFFSET_BG1HOFS, 40), 3);       // register on line 40
//
// Frame n (shown[n], from 0) is: the keys of heldKeys[n] are read, callback1
// and callback2 run once, the host draws the 160 lines (the pixels, the
// palette and registers of frame n), then vertical blank runs the screen's
// vertical-blank callback and the register flush. So whatever a main
// callback hands to the vertical-blank callback (TransferPlttBuffer, queued
// register writes, DMA requests, scanline tables) shows in frame n + 1.
//
// A screen that busy-waits inside a callback (polling through PcSpinWait)
// lets the host draw frames before the callback returns; those frames are
// not recorded, so such a run hands back fewer frames than it ran.
//
// Each run starts from the boot state: a reset display (forced blank),
// interrupts as the main function sets them, and the engine's pools as
// ResetGamePools (game_reset.h) leaves them. The soft reset key combination
// does nothing here.
//
// Line recording enables the horizontal-blank interrupt for the lines of
// each frame; the screen's own horizontal-blank handler is still called only
// in frames where the screen enabled that interrupt itself.
#pragma once
#include <functional>
#include <vector>

#include "system/main.h"
#include "pc_render.h"   // PcColorToPixel, to compare pixels with colours
#include "vnt/types.h"

namespace orvane_test {

struct SceneOptions
{
    MainCallback callback1 = nullptr;
    MainCallback callback2 = nullptr;
    int frames = 1;
    std::vector<u16> heldKeys;   // keys held (active high) by frame
    std::vector<u16> lineRegs;   // I/O offsets of 16-bit registers to record per line
    // Frames drawn while the field shows (callback2 is CB2_Overworld) are
    // this wide, as with the host's --field-width; 0 keeps the host's choice.
    int fieldWidth = 0;
    // Called in each frame n after the main callbacks have run, before the
    // frame is drawn.
    std::function<void(int frame)> onFrame;
    // false: frames are handed back without their pixels (long runs).
    bool keepPixels = true;
    // Runs once a frame after the host's network pump (a test server's Step).
    std::function<void()> afterPump;
    // Keys held in frame n besides heldKeys, asked before the frame reads
    // them (a player steering by what the screen shows).
    std::function<u16(int frame)> keysFor;
};

struct SceneFrame
{
    int width = 0;
    std::vector<u32> pixels;               // width x 160, as the renderer produced them
    std::vector<u16> palette;              // the 512 colours of palette memory while drawn
    std::vector<u8> io;                    // the I/O registers as drawing began
    std::vector<u16> lineRegOffsets;       // SceneOptions::lineRegs
    std::vector<std::vector<u16>> lines;   // per recorded register: 160 values

    u32 Pixel(int x, int y) const { return pixels[(size_t)y * width + x]; }
    u16 Color(int index) const { return palette[index]; }
    u16 Reg(u16 offset) const { return (u16)(io[offset] | (io[offset + 1] << 8)); }
    // The value a recorded register had while the line was drawn.
    u16 LineReg(u16 offset, int line) const;
};

// Runs the scene; one entry per frame the main loop completed. Empty when
// the game fiber could not be made.
std::vector<SceneFrame> RunScene(const SceneOptions &options);
// The same for a screen of callback2 alone, with no keys held or lines recorded.
std::vector<SceneFrame> RunScene(MainCallback callback2, int frames);

}   // namespace orvane_test
