// The game window under a private Xvfb with Mesa's software OpenGL: what the
// presenter draws (read back through the capture), its geometry, and the
// embedding into a frontend's X11 window.
#include <gtest/gtest.h>
// Xlib's macros would clash with the test framework's names, so it comes after.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pc_gl_presenter.h"
#include "pc_input.h"
#include "pc_settings.h"
#include "pc_video.h"
#include "test_support.h"
#include "xvfb_display.h"

using orvane_test::TempDir;

namespace {

// --- Geometry (no display needed) ---

struct LogicalCase
{
    // drawW and drawH are the size of the drawable in pixels.
    int widescreen, scaling, drawW, drawH, expected;
};

TEST(VideoGeometry, LogicalWidth)
{
    // Modes 0 to 2 give the fixed widths 240, 256 and 284 here. Mode 3 takes the width from the
    // drawable's shape at 160 lines: 2560 * 160 / 1080 is about 379.3, and the even 378 is
    // expected. Its results stay between 240 and 432, and a drawable without a positive size falls
    // back to 284.
    const LogicalCase cases[] = {
        {0, 0, 1920, 1080, 240},
        {1, 0, 1920, 1080, 256},
        {2, 0, 1920, 1080, 284},
        {3, 0, 1920, 1080, 284},   // 284.9 made even
        {3, 0, 2560, 1080, 378},
        {3, 0, 1921, 1080, 284},   // 285 made even
        {3, 1, 1500, 640, 374},    // integer: 1500 / (640 / 160)
        {3, 1, 1000, 150, 432},    // integer needs 160 lines; fit gives 1067, clamped
        {3, 0, 100, 1000, 240},    // clamped up
        {3, 0, 0, 0, 284},         // no window
        {3, 0, 640, -1, 284},
    };
    for (const LogicalCase &c : cases)
        EXPECT_EQ(PcVideoLogicalWidth(c.widescreen, c.scaling, c.drawW, c.drawH), c.expected)
            << c.widescreen << " " << c.scaling << " " << c.drawW << "x" << c.drawH;
}

struct ViewportCase
{
    // The frame is w by h, and logical is the width the picture is laid out for. Scaling 0 fits, 1
    // uses whole factors and 2 stretches.
    int w, h, drawW, drawH, logical, scaling;
    PcViewport expected;
};

TEST(VideoGeometry, Viewport)
{
    // Fitting 240 x 160 into 1000 x 700 scales by 1000 / 240, which makes the height 667 and
    // leaves (700 - 667) / 2 = 16 above. With a logical width of 284 the factor is 1136 / 284 = 4,
    // so a 240 wide frame covers 960 and leaves 88 on either side. Stretching keeps those side
    // bars and only lets the height go its own way.
    const ViewportCase cases[] = {
        {240, 160, 960, 640, 240, 1, {0, 0, 960, 640}},
        {240, 160, 1000, 700, 240, 1, {20, 30, 960, 640}},   // integer 4, centred
        {240, 160, 1000, 700, 240, 0, {0, 16, 1000, 667}},   // fit 4.1667
        {240, 160, 1000, 150, 240, 1, {387, 0, 225, 150}},   // integer below 1: fit
        {240, 160, 1136, 640, 284, 0, {88, 0, 960, 640}},    // 284 reference, black bars
        {284, 160, 1136, 640, 284, 0, {0, 0, 1136, 640}},
        {300, 160, 1136, 640, 284, 0, {0, 17, 1136, 606}},   // frame wider than logical
        {240, 160, 1000, 500, 240, 2, {0, 0, 1000, 500}},    // stretch
        {240, 160, 1136, 500, 284, 2, {88, 0, 960, 500}},
    };
    for (const ViewportCase &c : cases)
    {
        PcViewport v = PcVideoViewport(c.w, c.h, c.drawW, c.drawH, c.logical, c.scaling);
        EXPECT_EQ(v.x, c.expected.x) << c.drawW << "x" << c.drawH << " scaling " << c.scaling;
        EXPECT_EQ(v.y, c.expected.y) << c.drawW << "x" << c.drawH << " scaling " << c.scaling;
        EXPECT_EQ(v.width, c.expected.width) << c.drawW << "x" << c.drawH << " scaling " << c.scaling;
        EXPECT_EQ(v.height, c.expected.height) << c.drawW << "x" << c.drawH << " scaling " << c.scaling;
    }
}

TEST(VideoGeometry, RefreshRatesThatPace)
{
    // A rate may be one off 60 in either direction; 58 and 62 are already refused, and so is 0.
    const std::pair<int, bool> cases[] = {{0, false}, {50, false}, {58, false}, {59, true}, {60, true}, {61, true}, {62, false}, {75, false}};
    for (auto [hz, paces] : cases)
        EXPECT_EQ(PcVideoRefreshPaces(hz), paces) << hz;
}

// --- Pictures ---

struct Picture
{
    // A size of zero means that no picture was loaded, so tests assert the size before they read
    // pixels.
    int width = 0, height = 0;
    std::vector<u32> pixels;   // red in the low byte, as the frame
    // The coordinates are not checked against the size.
    u32 at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

Picture LoadBmp(const std::string &path)
{
    Picture picture;
    SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr)
        return picture;
    // SDL names this format by the packed 32-bit value, so red ends up in the low byte whatever
    // the byte order of the machine, and pixels compare directly with a frame's.
    SDL_Surface *surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.pixels.resize((size_t)surface->w * surface->h);
    // Copied row by row, because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < surface->h; y++)
        memcpy(&picture.pixels[(size_t)y * surface->w],
               (const unsigned char *)surface->pixels + (size_t)y * surface->pitch,
               (size_t)surface->w * 4);
    SDL_FreeSurface(surface);
    return picture;
}

// A frame in which neighbouring pixels differ in every channel.
std::vector<u32> TestFrame(int width, int height)
{
    std::vector<u32> frame((size_t)width * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
        {
            // The factors and the flips by 128 make a shift of one pixel visible: (0,0) is 0,0,0
            // in red, green and blue, (1,0) is 37,128,29 and (0,1) is 128,53,29.
            u32 r = (u32)(x * 37 + (y & 1) * 128) & 255, g = (u32)(y * 53 + (x & 1) * 128) & 255;
            u32 b = (u32)((x ^ y) * 29) & 255;
            frame[(size_t)y * width + x] = 0xFF000000u | (b << 16) | (g << 8) | r;
        }
    return frame;
}

// Gives the largest difference among red, green and blue. The loop stops before bit 24, so alpha
// is left out: 0xFF0000FF against 0xFF80007F gives 128.
int ChannelDistance(u32 a, u32 b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs((int)((a >> shift) & 255) - (int)((b >> shift) & 255)));
    return worst;
}

// Tests that need the display skip without one.
class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const orvane_test::XvfbDisplay *server = orvane_test::SharedXvfb();
        if (server == nullptr)
            GTEST_SKIP() << "Xvfb is not available";
        // A case that hid the display took DISPLAY away from the server.
        setenv("DISPLAY", server->name().c_str(), 1);
    }
};

class VideoTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // GTEST_SKIP in the base only leaves the base's SetUp, so the skip has to be looked up
        // here before SDL is started.
        if (IsSkipped())
            return;
        // The settings are in place before a test calls PcVideoInit; tests change single fields
        // between the two. Scale 2 makes the window 480 x 320 for a logical width of 240.
        gPcSettings = kPcSettingsDefaults;
        gPcSettings.window_scale = 2;
        gPcSettings.vsync = 0;
        // The parent is kept outside the fixture, so one left set would embed this test's window
        // too.
        PcVideoSetParent(0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped or failed SetUp as well, so these calls may
        // come without a window having been opened. The window goes before SDL does.
        PcVideoShutdown();
        PcVideoSetParent(0);
        SDL_Quit();
    }

    // Presents the frame and reads the window back through the capture.
    Picture PresentAndDump(const std::vector<u32> &frame, int width, int height)
    {
        // Leaves the frame on screen as well, so a test may present again after changing settings.
        PcVideoPresent(frame.data(), width, height);
        std::string path = dir_.file("dump.bmp");
        PcVideoDumpScreen(path.c_str());
        return LoadBmp(path);
    }

    TempDir dir_;
};

TEST_F(VideoTest, NearestAtIntegerScaleShowsEveryPixelAsABlock)
{
    gPcSettings.filter = 0;
    gPcSettings.scaling = 1;
    ASSERT_EQ(PcVideoInit("test"), 0);
    std::vector<u32> frame = TestFrame(240, 160);
    Picture shot = PresentAndDump(frame, 240, 160);
    EXPECT_EQ(PcGlError(), 0u);
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 320);
    // The window's alpha is no colour a player sees; red, green and blue must
    // be the frame's exactly.
    int wrong = 0;
    // Each frame pixel covers a 2 x 2 block, so halving the coordinates finds its source. Only the
    // first five wrong pixels are printed, while the count goes on to the end.
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++)
            if (ChannelDistance(shot.at(x, y), frame[(size_t)(y / 2) * 240 + x / 2]) != 0 &&
                wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << shot.at(x, y)
                              << " instead of " << frame[(size_t)(y / 2) * 240 + x / 2];
    EXPECT_EQ(wrong, 0);
}

struct FilterCase
{
    int filter;
    int windowScale;
    bool equalsNearest;   // at this integer scale
};

// Every filter draws a picture of the drawable's size without GL errors. The
// sharp filter is crisp at integer scales and the LCD look stays plain in small
// windows, so both equal the nearest picture there; the others blend.
TEST_F(VideoTest, FiltersDrawTheWholeDrawable)
{
    // Filter 3 appears twice because its look depends on the scale: plain at 2, visible at 5.
    const FilterCase cases[] = {
        {1, 2, true},
        {2, 2, false},
        {3, 2, true},
        {3, 5, false},
        {4, 2, false},
        {7, 2, false},
    };
    gPcSettings.scaling = 1;
    for (const FilterCase &c : cases)
    {
        SCOPED_TRACE("filter " + std::to_string(c.filter) + " scale " + std::to_string(c.windowScale));
        gPcSettings.window_scale = c.windowScale;
        gPcSettings.filter = c.filter;
        ASSERT_EQ(PcVideoInit("test"), 0);
        std::vector<u32> frame = TestFrame(240, 160);
        Picture shot = PresentAndDump(frame, 240, 160);
        EXPECT_EQ(PcGlError(), 0u);
        ASSERT_EQ(shot.width, 240 * c.windowScale);
        ASSERT_EQ(shot.height, 160 * c.windowScale);
        // A difference of one level is taken as rounding. For a blending filter more than a tenth
        // of the picture must differ, which at scale 2 is over 15360 of 153600 pixels.
        int differing = 0;
        for (int y = 0; y < shot.height; y++)
            for (int x = 0; x < shot.width; x++)
                if (ChannelDistance(shot.at(x, y),
                                    frame[(size_t)(y / c.windowScale) * 240 + x / c.windowScale]) > 1)
                    differing++;
        if (c.equalsNearest)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_GT(differing, shot.width * shot.height / 10);
        // The next case opens a window of its own with its own scale and filter. A failed ASSERT
        // returns before this point, and TearDown closes the window then.
        PcVideoShutdown();
    }
}

TEST_F(VideoTest, ColourCorrectionKeepsGreysAndDimsWhite)
{
    gPcSettings.filter = 0;
    gPcSettings.color_correct = 1;
    ASSERT_EQ(PcVideoInit("test"), 0);
    // The matrix rows each add up to one, so a grey stays grey: squared,
    // mixed, raised to 1/2.2 and scaled by 0.98.
    const std::pair<u32, int> greys[] = {{0, 0}, {255, 250}, {128, 134}};
    // For 128, the square of 128 / 255 is about 0.252, raised to 1/2.2 it is 0.534, and times 0.98
    // and 255 it comes to 134. White ends at 0.98 * 255, about 250.
    for (auto [level, expected] : greys)
    {
        // The multiplication copies the level into all three channels: 128 becomes 0x808080. With
        // one colour everywhere, a single pixel away from the edges can stand for the picture.
        std::vector<u32> frame(240 * 160, 0xFF000000u | level * 0x010101u);
        Picture shot = PresentAndDump(frame, 240, 160);
        ASSERT_EQ(shot.width, 480);
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR((int)((shot.at(100, 100) >> shift) & 255), expected, 1) << "level " << level;
    }
}

TEST_F(VideoTest, NarrowFrameUnderWideLogicalWidthGetsBlackBars)
{
    gPcSettings.filter = 0;
    gPcSettings.widescreen = 2;   // 284: the window is 568 x 320
    ASSERT_EQ(PcVideoInit("test"), 0);
    EXPECT_EQ(PcVideoDisplayWidth(), 284);
    std::vector<u32> frame(240 * 160, 0xFFFFFFFFu);
    Picture shot = PresentAndDump(frame, 240, 160);
    ASSERT_EQ(shot.width, 568);
    ASSERT_EQ(shot.height, 320);
    // The frame is drawn 480 wide in a window of 568, which leaves 44 black columns on each side.
    // White therefore runs from column 44 to 523, and both neighbours of that span are checked at
    // the top, the middle and the bottom.
    for (int y : {0, 160, 319})
    {
        EXPECT_EQ(shot.at(43, y) & 0xFFFFFF, 0u);
        EXPECT_EQ(shot.at(44, y) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(shot.at(523, y) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(shot.at(524, y) & 0xFFFFFF, 0u);
    }
}

TEST_F(VideoTest, OverlayIsBlendedByItsAlpha)
{
    ASSERT_EQ(PcVideoInit("test"), 0);
    // The frame keeps red in its low byte while the overlay keeps blue there, so the same low 0xFF
    // means red here and blue in the overlay.
    std::vector<u32> frame(240 * 160, 0xFF0000FFu);   // red
    std::vector<u32> overlay(480 * 320, 0u);          // clear...
    for (int y = 0; y < 160; y++)                     // ...but the top half
        for (int x = 0; x < 480; x++)
            overlay[(size_t)y * 480 + x] = 0x800000FFu;   // half-opaque blue (0xAARRGGBB)
    // This test feeds the GL layer directly instead of going through PcVideoPresent, because it
    // needs an overlay of its own.
    PcGlUploadFrame(frame.data(), 240, 160);
    PcGlUploadOverlay(overlay.data(), 480, 320);
    PcGlDraw(480, 320, 0, 0, 480, 320, 0, 0, true);
    std::vector<u32> read(480 * 320);
    PcGlReadPixels(480, 320, read.data());
    EXPECT_EQ(PcGlError(), 0u);
    // Rows come bottom first: row 0 is the bottom of the picture.
    EXPECT_EQ(ChannelDistance(read[10 * 480 + 10], 0xFF0000FFu), 0);
    // Row 300 from the bottom lies in the top half, under the overlay. An alpha of 128 leaves 127
    // (0x7F) of the red and adds 128 (0x80) of blue; one level of rounding is allowed.
    EXPECT_LE(ChannelDistance(read[300 * 480 + 10], 0xFF80007Fu), 1);
}

TEST_F(VideoTest, FullscreenSettingFillsTheScreenAndReturns)
{
    gPcSettings.filter = 0;
    ASSERT_EQ(PcVideoInit("test"), 0);
    std::vector<u32> frame(240 * 160, 0xFFFFFFFFu);
    gPcSettings.fullscreen = 1;
    // Applies the changed settings to the window that is already open, without another
    // PcVideoInit.
    PcSettingsApplyVideo();
    Picture shot = PresentAndDump(frame, 240, 160);
    EXPECT_EQ(shot.width, 1920);
    EXPECT_EQ(shot.height, 1080);
    gPcSettings.fullscreen = 0;
    // Changed together with fullscreen, so the window must come back at the new 240 * 3 by 160 * 3
    // and not at its former 480 x 320.
    gPcSettings.window_scale = 3;
    PcSettingsApplyVideo();
    shot = PresentAndDump(frame, 240, 160);
    EXPECT_EQ(shot.width, 720);
    EXPECT_EQ(shot.height, 480);
}

// --- Embedding ---

// Polls until the condition holds or the timeout passes.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // Counts only the pauses, so a slow condition makes the real wait longer than the timeout. A
    // timeout of 0 still tests the condition once.
    for (int waited = 0; waited <= timeoutMs; waited += 20)
    {
        if (condition())
            return true;
        SDL_Delay(20);
    }
    return false;
}

// A frontend: its own connection and a top-level window holding the window the
// game is embedded in.
class Frontend
{
public:
    Frontend(int width, int height)
    {
        // A connection of its own makes the frontend a separate X client from the game, even when
        // both run in this process.
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr)
        {
            // Every later request would dereference it.
            const char *name = getenv("DISPLAY");
            fprintf(stderr, "the frontend cannot reach the test display %s\n", name != nullptr ? name : "(unset)");
            abort();
        }
        Window root = DefaultRootWindow(display_);
        top_ = XCreateSimpleWindow(display_, root, 0, 0, (unsigned)width + 20, (unsigned)height + 20,
                                   0, 0, 0);
        // The host lies inside the top-level window with a margin of 10, so the two have different
        // ids: the game is given the host, but its message is expected on the top-level window.
        host_ = XCreateSimpleWindow(display_, top_, 10, 10, (unsigned)width, (unsigned)height, 0, 0, 0);
        XMapWindow(display_, host_);
        XMapWindow(display_, top_);
        // Xlib buffers requests. The windows must exist on the server before their ids go to the
        // game, which uses another connection.
        XSync(display_, False);
    }
    ~Frontend()
    {
        // Close() has set the id to zero if the window is already gone; destroying it a second
        // time would raise an X error.
        if (top_ != 0)
            XDestroyWindow(display_, top_);
        XCloseDisplay(display_);
    }

    Display *display() const { return display_; }
    Window host() const { return host_; }
    Window top() const { return top_; }

    void Resize(int width, int height)
    {
        XResizeWindow(display_, host_, (unsigned)width, (unsigned)height);
        // Once this returns, the server has the new size and the game's connection can see it.
        XSync(display_, False);
    }
    void Close()
    {
        // Destroying the top-level window takes the host and the game's window inside it along.
        // The connection stays open until the destructor.
        XDestroyWindow(display_, top_);
        XSync(display_, False);
        // The zeros tell the destructor and Children() that there is nothing left to destroy or
        // query.
        top_ = host_ = 0;
    }

    // The windows inside the host window.
    std::vector<Window> Children() const
    {
        std::vector<Window> list;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (host_ != 0 && XQueryTree(display_, host_, &root, &parent, &children, &count))
        {
            // Copied out because the array belongs to Xlib and has to go back through XFree.
            list.assign(children, children + count);
            XFree(children);
        }
        return list;
    }

    // Waits up to the timeout for a client message on the top-level window.
    bool WaitForMessage(XClientMessageEvent *out, int timeoutMs)
    {
        return WaitFor(
            [&] {
                // XPending does not block, so XNextEvent is only called when an event is waiting.
                // Other events are taken off the queue and dropped. The frontend selects no
                // events, so a message has to be sent with an empty event mask, which X delivers
                // to the client that created the window.
                while (XPending(display_) > 0)
                {
                    XEvent event;
                    XNextEvent(display_, &event);
                    if (event.type == ClientMessage && event.xclient.window == top_)
                    {
                        *out = event.xclient;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
    }

private:
    Display *display_;
    Window top_, host_;
};

void Geometry(Display *display, Window window, int *width, int *height)
{
    Window root;
    int x, y;
    // The size starts at zero so that it is defined even if the query fills in nothing. Position,
    // border and depth are only there because XGetGeometry demands them.
    unsigned w = 0, h = 0, border, depth;
    XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth);
    *width = (int)w;
    *height = (int)h;
}

TEST_F(VideoTest, EmbeddedWindowBecomesChildAndFollowsResize)
{
    Frontend frontend(640, 400);
    // The parent has to be known before PcVideoInit, which opens the window.
    PcVideoSetParent(frontend.host());
    ASSERT_EQ(PcVideoInit("test"), 0);
    EXPECT_TRUE(PcVideoIsEmbedded());
    EXPECT_FALSE(PcVideoVsyncPaces());
    std::vector<Window> children = frontend.Children();
    // An ASSERT, since the first child is used right below.
    ASSERT_EQ(children.size(), 1u);
    int w, h;
    Geometry(frontend.display(), children[0], &w, &h);
    // The window takes the host's size, not the 480 x 320 that scale 2 would give it.
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);

    frontend.Resize(800, 500);
    // This call brings the window to the host's new size and reports that the parent is still
    // there, so the geometry can be read straight afterwards.
    EXPECT_TRUE(PcVideoMaintainParent());
    Geometry(frontend.display(), children[0], &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 500);
    std::vector<u32> frame(240 * 160, 0xFFFFFFFFu);
    Picture shot = PresentAndDump(frame, 240, 160);
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 500);
}

TEST_F(VideoTest, FullscreenHotkeyKeepsEmbeddedWindowInPlace)
{
    orvane_test::TempDir work;
    // The hotkey saves settings.ini in the working directory, and the fixture does not enter its
    // own directory.
    work.Enter();
    Frontend frontend(640, 400);
    PcVideoSetParent(frontend.host());
    ASSERT_EQ(PcVideoInit("test"), 0);
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_F11;
    // The key goes straight into SDL's queue, so the window needs no keyboard focus.
    SDL_PushEvent(&event);
    int quit = 0, turbo = 0;
    PcInputPoll(&quit, &turbo);
    // The setting flips and is saved, yet the window must remain the host's child at the host's
    // size.
    EXPECT_EQ(gPcSettings.fullscreen, 1);
    EXPECT_EQ(frontend.Children().size(), 1u);
    int w, h;
    Geometry(frontend.display(), frontend.Children()[0], &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    EXPECT_NE(orvane_test::ReadFile(work.file("settings.ini")).find("fullscreen = 1\n"),
              std::string::npos);
}

TEST_F(VideoTest, EscapeAsksTheFrontendToClose)
{
    Frontend frontend(640, 400);
    PcVideoSetParent(frontend.host());
    ASSERT_EQ(PcVideoInit("test"), 0);
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
    int quit = 0, turbo = 0;
    EXPECT_EQ(PcInputPoll(&quit, &turbo), 0x3FF);
    // The game does not quit by itself when embedded; it asks the frontend and leaves the decision
    // there.
    EXPECT_EQ(quit, 0);
    XClientMessageEvent message;
    // An ASSERT, because the message is only filled in when one arrived.
    ASSERT_TRUE(frontend.WaitForMessage(&message, 5000));
    // Atoms belong to the server and not to a connection, so the number looked up here equals the
    // one the game used.
    EXPECT_EQ(message.message_type, XInternAtom(frontend.display(), "ORVANE_FRONTEND", False));
    EXPECT_EQ(message.format, 32);
    EXPECT_EQ(message.data.l[0], PC_FRONTEND_EXIT_MESSAGE);
    EXPECT_EQ(message.data.l[1], 0);
}

TEST_F(VideoTest, ClosedParentIsNoticedAndNothingBreaks)
{
    Frontend frontend(640, 400);
    PcVideoSetParent(frontend.host());
    ASSERT_EQ(PcVideoInit("test"), 0);
    // Shows that the parent counts as present first, so the later false really comes from closing
    // it.
    EXPECT_TRUE(PcVideoMaintainParent());
    frontend.Close();
    std::vector<u32> frame(240 * 160, 0xFFFFFFFFu);
    PcVideoPresent(frame.data(), 240, 160);   // the window went with its parent
    EXPECT_FALSE(PcVideoMaintainParent());
    // Nothing is checked afterwards: the test passes if asking a vanished frontend to exit simply
    // returns.
    PcVideoRequestLauncherExit();
}

}   // namespace

// --- Runs of the game library ---

// A game run in a child process that the test can watch while it runs.
class GameProcess
{
public:
    GameProcess(const std::vector<std::string> &options, const std::string &workDir)
    {
        std::vector<std::string> argv = {orvane_test::RunnerPath(), "kestrel"};
        argv.insert(argv.end(), options.begin(), options.end());
        std::string log = workDir + "/run.log";
        log_ = log;
        // Mesa unloads its software driver when the game closes its display,
        // so the leak checker would report the driver's one-time allocations
        // without being able to name their library. Our own code is checked for
        // leaks in this test program, where the driver stays loaded.
        std::vector<std::string> environment;
        // ASAN_OPTIONS is left out of the copy and added again below with its old value in front.
        // An inherited "a=1" becomes "a=1:detect_leaks=0", and as the sanitizer lets the later
        // option win, leak detection is off whatever was set before. The 13 is the length of the
        // name with its equals sign.
        for (char **entry = environ; *entry != nullptr; entry++)
            if (strncmp(*entry, "ASAN_OPTIONS=", 13) != 0)
                environment.push_back(*entry);
        const char *asan = getenv("ASAN_OPTIONS");
        environment.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                              ":detect_leaks=0");
        // Both arrays are made before the fork. This process may have threads, and a child forked
        // from it should not build strings on a heap that another thread had locked.
        orvane_test::ArgVector envp(environment);
        orvane_test::ArgVector args(argv);
        pid_ = fork();
        if (pid_ == 0)
        {
            int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Normal output and errors share run.log, which Output() reads.
            dup2(fd, 1);
            dup2(fd, 2);
            // The game finds its settings.ini through the working directory. The codes 126 and 127
            // tell a failed chdir from a failed start.
            if (chdir(workDir.c_str()) != 0)
                _exit(126);
            execve(args.argv()[0], args.argv(), envp.argv());
            // Reached only if execve failed. _exit skips the exit handlers and buffered output the
            // child inherited from the test program.
            _exit(127);
        }
    }
    ~GameProcess()
    {
        // Once Wait() has collected the child, its number may belong to another process and must
        // not be signalled. A child still running after a timeout or a failed ASSERT is killed and
        // collected here.
        if (pid_ > 0 && !done_)
        {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The exit code, or -1 when it still runs after the timeout.
    int Wait(int timeoutMs)
    {
        for (int waited = 0; waited <= timeoutMs; waited += 20)
        {
            int status = 0;
            // With WNOHANG the call returns 0 while the child runs. Success also collects the
            // child, so its code can be fetched only once.
            if (waitpid(pid_, &status, WNOHANG) == pid_)
            {
                done_ = true;
                // Death by a signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives
                // 137. Neither form can be confused with the -1 of a timeout.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            SDL_Delay(20);
        }
        return -1;
    }
    std::string Output() const { return orvane_test::ReadFile(log_); }

private:
    pid_t pid_ = -1;
    bool done_ = false;
    std::string log_;
};

class GameRunTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped())
            return;
        // Written where the child will run, so the game starts with these values. Scale 1 gives a
        // window of 240 x 160, the size expected of the capture.
        orvane_test::WriteFile(dir_.file("settings.ini"), "window_scale = 1\nvsync = 0\nfilter = 0\n");
    }
    TempDir dir_;
};

TEST_F(GameRunTest, WindowedRunWritesTheReadBackCapture)
{
    std::string dump = dir_.file("gl.bmp");
    GameProcess game({"--frames", "3", "--gl-dump", dump}, dir_.path());
    // The capture is loaded only after the game has ended, when the file is complete.
    ASSERT_EQ(game.Wait(60000), 0) << game.Output();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    Picture shot = LoadBmp(dump);
    SDL_Quit();
    EXPECT_EQ(shot.width, 240);
    EXPECT_EQ(shot.height, 160);
}

TEST_F(GameRunTest, EmbeddedRunFollowsItsParentAndEndsWithIt)
{
    Frontend frontend(480, 320);
    GameProcess game({"--launcher-parent", std::to_string(frontend.host())}, dir_.path());
    // The game starts in its own time in another process, so its window is awaited rather than
    // expected at once.
    ASSERT_TRUE(WaitFor([&] { return frontend.Children().size() == 1; }, 60000)) << game.Output();
    Window child = frontend.Children()[0];
    // Escape typed into the game window reaches the frontend as its message.
    XEvent key = {};
    key.xkey.type = KeyPress;
    key.xkey.display = frontend.display();
    key.xkey.window = child;
    key.xkey.root = DefaultRootWindow(frontend.display());
    key.xkey.same_screen = True;
    // Keycodes depend on the server's keyboard map, so the code is looked up from the key's name.
    key.xkey.keycode = XKeysymToKeycode(frontend.display(), XK_Escape);
    XSendEvent(frontend.display(), child, True, KeyPressMask, &key);
    key.xkey.type = KeyRelease;
    XSendEvent(frontend.display(), child, True, KeyReleaseMask, &key);
    // Nothing here waits for a reply, so the key events are pushed out of Xlib's buffer
    // explicitly.
    XFlush(frontend.display());
    XClientMessageEvent message;
    ASSERT_TRUE(frontend.WaitForMessage(&message, 30000)) << game.Output();
    // Escape only sends the request; the game goes on running, which the resize below relies on.
    EXPECT_EQ(message.data.l[0], PC_FRONTEND_EXIT_MESSAGE);

    frontend.Resize(600, 400);
    // Polled because the game notices the new size in its own loop. This has to come before
    // Close(), which destroys the child window as well.
    EXPECT_TRUE(WaitFor(
        [&] {
            int w, h;
            Geometry(frontend.display(), child, &w, &h);
            return w == 600 && h == 400;
        },
        30000));
    frontend.Close();
    // Losing the parent counts as a normal end, so the code is 0 and not an error.
    EXPECT_EQ(game.Wait(30000), 0) << game.Output();
}

TEST_F(GameRunTest, ClosedParentWindowIsRefused)
{
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Creating and destroying a window yields an id that the server did hand out but that no
    // longer names anything.
    Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    // Makes sure the window is gone on the server before the game is told its id.
    XSync(display, False);
    XCloseDisplay(display);
    GameProcess game({"--launcher-parent", std::to_string(gone)}, dir_.path());
    // A parent that is invalid at the start gives code 2, unlike one that closes during the run,
    // which gives 0.
    EXPECT_EQ(game.Wait(60000), 2);
    EXPECT_NE(game.Output().find("The launcher parent window is not valid.\n"), std::string::npos);
}
