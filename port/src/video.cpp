// The game window: creation with its OpenGL context, the presentation of
// each frame, the window settings, the read-back capture, and the embedding
// into a frontend's X11 window.
#include "pc_video.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "constants/display.h"
#include "pc_chat.h"
#include "pc_gl_presenter.h"
#include "pc_settings.h"

// Opens one SDL window with an OpenGL context, optionally makes it a child of another program's
// X11 window, and draws frames into it. PcVideoSetParent has to come before PcVideoInit, because a
// nonzero sParent decides there whether the window is embedded. PcVideoPresent then uploads and
// draws each frame and remembers its size, which PcVideoDumpScreen uses to draw it again. The
// geometry functions are pure arithmetic shared by both. All the window state lives in these
// statics, and ReleaseWindow clears it both after a failed start and at shutdown.
static unsigned long sParent;   // launcher_parent
static SDL_Window *sWindow;
static SDL_GLContext sContext;
static Display *sDisplay;     // SDL's connection, kept when embedded
static Window sNative;        // native_window
static Window sFrontendTop;   // the parent's top-level window
static int sParentWidth, sParentHeight;
static XErrorHandler sPreviousXHandler;
static bool sEmbeddedHandler;

// The frame last presented, for the read-back capture.
static int sLastWidth, sLastHeight;
// Tells the redraw for a capture whether the uploaded overlay belongs to the last frame; without
// it a stale overlay could be drawn.
static bool sLastOverlay;

// --- X11 errors ---
// Requests on windows that may be gone report errors asynchronously; they are
// caught here instead of ending the process.

static int sXError;

// Keeps only the code of the latest error. Xlib ignores the return value of an error handler.
static int RecordXError(Display *, XErrorEvent *event)
{
    sXError = event->error_code;
    return 0;
}

// Runs the requests made between Begin and End with errors recorded; End
// returns true when none of them failed.
class XErrorScope
{
public:
    explicit XErrorScope(Display *display) : display_(display)
    {
        // Flushes out errors of earlier requests while the old handler is still installed, so they
        // are not blamed on this scope.
        XSync(display_, False);
        sXError = 0;
        previous_ = XSetErrorHandler(RecordXError);
    }
    // Has to be called on every path, since no destructor puts the old handler back. Scopes must
    // not be nested: they share sXError, and an inner one would reset what the outer had recorded.
    bool End()
    {
        // X requests are buffered and fail later, so the server must have answered them all before
        // the handler is changed back.
        XSync(display_, False);
        XSetErrorHandler(previous_);
        return sXError == 0;
    }

private:
    Display *display_;
    XErrorHandler previous_;
};

bool PcVideoParentExists(unsigned long window)
{
    if (window == 0)
        return false;
    // Uses a connection of its own, so the check also works before SDL has opened the display.
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XErrorScope scope(display);
    XWindowAttributes attributes;
    Status ok = XGetWindowAttributes(display, (Window)window, &attributes);
    bool clean = scope.End();
    XCloseDisplay(display);
    return ok != 0 && clean;
}

void PcVideoSetParent(unsigned long window)
{
    sParent = window;
}

bool PcVideoIsEmbedded(void)
{
    return sParent != 0;
}

// The frontend's own top-level window above `window`: the nearest ancestor
// that a window manager marked as a client window, else the child of the root.
static Window TopLevelOf(Display *display, Window window)
{
    // With only_if_exists set, None comes back when no client has ever created the atom. No window
    // can carry the mark then, and the walk goes by the tree alone.
    Atom wmState = XInternAtom(display, "WM_STATE", True);
    Window current = window;
    // The limit ends the walk even if the tree is being rearranged meanwhile or queries keep
    // giving new parents.
    for (int depth = 0; depth < 64; depth++)
    {
        if (wmState != None)
        {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char *data = nullptr;
            // Asks for zero bytes of data: the returned type alone tells whether the property
            // exists, as it stays None otherwise.
            if (XGetWindowProperty(display, current, wmState, 0, 0, False, AnyPropertyType, &type,
                                   &format, &count, &after, &data) == Success)
            {
                if (data != nullptr)
                    XFree(data);
                if (type != None)
                    return current;
            }
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int childCount = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &childCount))
            return current;
        if (children != nullptr)
            XFree(children);
        // The window below the root is the fallback when no ancestor carries the mark.
        if (parent == root || parent == 0)
            return current;
        current = parent;
    }
    return current;
}

// --- Geometry ---

int PcVideoLogicalWidth(int widescreen, int scaling, int drawWidth, int drawHeight)
{
    // Modes 0, 1 and 2 are fixed widths; any other value derives the width from the drawable's
    // shape.
    switch (widescreen)
    {
    case 0:
        return DISPLAY_WIDTH;
    case 1:
        return 256;
    case 2:
        return 284;
    default:
        break;
    }
    // There is no usable drawable before the window exists, so PcVideoInit gets 284 here for its
    // first size.
    if (drawWidth <= 0 || drawHeight <= 0)
        return 284;
    int width;
    // Whole-number scaling divides by the integer factor, so the picture can use the full width at
    // that factor. If DISPLAY_HEIGHT were 160, a 1280x720 drawable would give 720 / 160 = 4 and
    // 1280 / 4 = 320, while the other branch would give 284 from 284.94. The height test keeps the
    // inner division from yielding a zero divisor.
    if (scaling == 1 && drawHeight >= DISPLAY_HEIGHT)
        width = drawWidth / (drawHeight / DISPLAY_HEIGHT);
    else
        width = (int)(drawWidth * (double)DISPLAY_HEIGHT / drawHeight + 0.5);
    // Clears the lowest bit, so an odd result such as 285 becomes 284.
    width &= ~1;
    return std::clamp(width, DISPLAY_WIDTH, 432);
}

// Centres a frame in the drawable. Scaling 2 stretches each axis on its own, 1 prefers whole
// factors, and other values keep the exact fit. A 240x160 frame with logical width 284 in 1280x720
// fits at 4.5, giving 1080x720 at x 100, y 0; with scaling 1 the factor is 4, giving 960x640 at
// 160, 40. The height must not be zero.
PcViewport PcVideoViewport(int width, int height, int drawWidth, int drawHeight, int logicalWidth,
                           int scaling)
{
    // A frame narrower than the logical width is scaled as if it had that width, so its pixels
    // keep the same size and bars fill the sides.
    int reference = std::max(logicalWidth, width);
    double sx = (double)drawWidth / reference;
    double sy = (double)drawHeight / height;
    if (scaling != 2)
    {
        double fit = std::min(sx, sy);
        double whole = (double)(int)fit;
        // Below a factor of 1 the whole part is 0, which would make the picture vanish, so the
        // exact fit is used instead.
        sx = sy = (scaling == 1 && whole >= 1.0) ? whole : fit;
    }
    PcViewport view;
    view.width = (int)(width * sx + 0.5);
    view.height = (int)(height * sy + 0.5);
    view.x = (drawWidth - view.width) / 2;
    view.y = (drawHeight - view.height) / 2;
    return view;
}

// Accepts one hertz either side of 60, as display modes report whole numbers and 59.94 may appear
// as 59.
bool PcVideoRefreshPaces(int refreshHz)
{
    return refreshHz >= 59 && refreshHz <= 61;
}

static void DrawableSize(int *width, int *height)
{
    *width = *height = 0;
    if (sWindow != nullptr)
        SDL_GL_GetDrawableSize(sWindow, width, height);
}

int PcVideoDisplayWidth(void)
{
    int dw, dh;
    DrawableSize(&dw, &dh);
    return PcVideoLogicalWidth(gPcSettings.widescreen, gPcSettings.scaling, dw, dh);
}

// --- Embedding ---

// Fits the child to the parent's client size; force re-applies an unchanged
// size.
static bool FitToParent(bool force)
{
    if (!PcVideoIsEmbedded())
        return true;
    // Until Embed has taken over SDL's connection there is nothing to resize, so only the parent's
    // existence is checked.
    if (sDisplay == nullptr)
        return PcVideoParentExists(sParent);
    XErrorScope scope(sDisplay);
    XWindowAttributes attributes;
    Status ok = XGetWindowAttributes(sDisplay, (Window)sParent, &attributes);
    // False means the parent is gone, which callers must tell apart from a parent whose size is
    // merely unchanged.
    if (!scope.End() || ok == 0)
        return false;
    int width = attributes.width, height = attributes.height;
    // A parent with an empty size is skipped, because X rejects windows of zero width or height.
    if (width > 0 && height > 0 && (force || width != sParentWidth || height != sParentHeight))
    {
        XMoveResizeWindow(sDisplay, sNative, 0, 0, (unsigned)width, (unsigned)height);
        XSync(sDisplay, False);
        // Let SDL see the new size before the next frame is drawn.
        SDL_PumpEvents();
        sParentWidth = width;
        sParentHeight = height;
    }
    return true;
}

bool PcVideoMaintainParent(void)
{
    return FitToParent(false);
}

void PcVideoKeepFocus(void)
{
    if (!PcVideoIsEmbedded() || sDisplay == nullptr || sWindow == nullptr)
        return;
    if (!(SDL_GetWindowFlags(sWindow) & SDL_WINDOW_SHOWN))
        return;
    XErrorScope scope(sDisplay);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(sDisplay, &focus, &revert);
    // Focus is taken only from another window under the same frontend top-level. None and
    // PointerRoot are no real windows, and focus inside a different program is left alone.
    if (focus != sNative && focus != None && focus != PointerRoot &&
        TopLevelOf(sDisplay, focus) == sFrontendTop)
        XSetInputFocus(sDisplay, sNative, RevertToParent, CurrentTime);
    scope.End();
}

void PcVideoRequestLauncherExit(void)
{
    if (!PcVideoIsEmbedded() || sDisplay == nullptr)
        return;
    XErrorScope scope(sDisplay);
    XWindowAttributes attributes;
    // The parent is queried first so that nothing is sent once it has gone.
    if (XGetWindowAttributes(sDisplay, (Window)sParent, &attributes) && sFrontendTop != 0)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = sFrontendTop;
        event.xclient.message_type = XInternAtom(sDisplay, "ORVANE_FRONTEND", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = PC_FRONTEND_EXIT_MESSAGE;
        event.xclient.data.l[1] = 0;
        event.xclient.data.l[2] = 0;
        // With an empty event mask the X server delivers the event to the client that created the
        // window.
        XSendEvent(sDisplay, sFrontendTop, False, NoEventMask, &event);
    }
    scope.End();
}

// Makes the hidden SDL window a child of the frontend's window.
static bool Embed(void)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Reparenting needs raw X11 handles, so any other SDL backend fails here.
    if (!SDL_GetWindowWMInfo(sWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    sDisplay = info.info.x11.display;
    sNative = info.info.x11.window;
    SDL_SetWindowBordered(sWindow, SDL_FALSE);

    // Reparenting is checked in its own scope, because a parent that has already vanished must
    // make the start fail.
    XErrorScope scope(sDisplay);
    XReparentWindow(sDisplay, sNative, (Window)sParent, 0, 0);
    if (!scope.End())
        return false;
    sFrontendTop = TopLevelOf(sDisplay, (Window)sParent);

    // From here on the parent (and with it this window) can vanish at any
    // moment; the frame loop notices through PcVideoMaintainParent, so the
    // errors of requests on the vanished windows are only recorded.
    sPreviousXHandler = XSetErrorHandler(RecordXError);
    sEmbeddedHandler = true;
    // Zeroed sizes match no real parent, so no earlier fit can be mistaken for the current one.
    sParentWidth = sParentHeight = 0;
    return FitToParent(true);
}

// --- Window ---

static int sApplyCount;

int PcVideoApplyCount(void)
{
    return sApplyCount;
}

void PcSettingsApplyVideo(void)
{
    // Counts each call, even without a window, so a caller can compare counts to notice that
    // settings were applied.
    sApplyCount++;
    if (sWindow == nullptr)
        return;
    // An embedded window takes its size from the parent, so fullscreen and window scale apply only
    // to a free-standing one.
    if (!PcVideoIsEmbedded())
    {
        SDL_SetWindowFullscreen(sWindow, gPcSettings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!gPcSettings.fullscreen)
        {
            int scale = gPcSettings.window_scale;
            SDL_SetWindowSize(sWindow, PcVideoDisplayWidth() * scale, DISPLAY_HEIGHT * scale);
            SDL_SetWindowPosition(sWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    else
    {
        FitToParent(true);
    }
    // Acts on the current OpenGL context, which is why PcVideoInit calls this only after creating
    // it.
    SDL_GL_SetSwapInterval(gPcSettings.vsync ? 1 : 0);
}

bool PcVideoVsyncPaces(void)
{
    // An embedded window is never trusted to pace frames, whatever the vsync setting says.
    if (PcVideoIsEmbedded() || !gPcSettings.vsync || sWindow == nullptr)
        return false;
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(sWindow, &mode) == 0 && PcVideoRefreshPaces(mode.refresh_rate);
}

static bool NativeWindowExists(void)
{
    XErrorScope scope(sDisplay);
    XWindowAttributes attributes;
    Status ok = XGetWindowAttributes(sDisplay, sNative, &attributes);
    return scope.End() && ok != 0;
}

// Copes with a half-finished start: each step tests what was really created, and clearing the
// handles makes a second call harmless. sParent is kept, so the embedding choice outlives the
// window.
static void ReleaseWindow(void)
{
    if (sContext != nullptr)
    {
        // The presenter's OpenGL objects go first, while their context still exists.
        PcGlShutdown();
        SDL_GL_DeleteContext(sContext);
    }
    if (sWindow != nullptr)
    {
        if (sEmbeddedHandler && !NativeWindowExists())
        {
            // The window went with its parent. SDL hides a window before
            // destroying it and waits for the unmap notice, which a destroyed
            // window never sends; this one stands in for it.
            XEvent unmapped = {};
            unmapped.xunmap.type = UnmapNotify;
            unmapped.xunmap.display = sDisplay;
            unmapped.xunmap.event = sNative;
            unmapped.xunmap.window = sNative;
            XPutBackEvent(sDisplay, &unmapped);
        }
        SDL_DestroyWindow(sWindow);
    }
    if (sEmbeddedHandler)
    {
        // Lets errors of the last requests reach the recording handler; after the next line they
        // would go to the previous one, and Xlib's default handler ends the process.
        XSync(sDisplay, False);
        XSetErrorHandler(sPreviousXHandler);
    }
    sContext = nullptr;
    sWindow = nullptr;
    sDisplay = nullptr;
    sNative = 0;
    sFrontendTop = 0;
    sEmbeddedHandler = false;
    sPreviousXHandler = nullptr;
    sParentWidth = sParentHeight = 0;
    sLastWidth = sLastHeight = 0;
    sLastOverlay = false;
}

bool PcVideoOpenDisplay(void)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char *driver = SDL_GetCurrentVideoDriver();
    // These drivers start without a screen, so their success does not mean a display is there. The
    // subsystem is closed again on this path, but stays open when true is returned.
    if (driver == nullptr || strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

int PcVideoInit(const char *title)
{
    // Attributes only affect windows and contexts created afterwards, so they are set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int scale = gPcSettings.window_scale;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Stays hidden until it sits inside the parent, so it does not first appear as a separate
    // window.
    if (PcVideoIsEmbedded())
        flags |= SDL_WINDOW_HIDDEN;
    sWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               PcVideoDisplayWidth() * scale, DISPLAY_HEIGHT * scale, flags);
    if (sWindow == nullptr || (PcVideoIsEmbedded() && !Embed()))
    {
        ReleaseWindow();
        return -1;
    }
    sContext = SDL_GL_CreateContext(sWindow);
    if (sContext == nullptr)
    {
        ReleaseWindow();
        return -1;
    }
    PcGlInit();
    PcSettingsApplyVideo();
    if (PcVideoIsEmbedded())
    {
        // X refuses the input focus to a window that is not viewable, so showing comes before
        // focusing. A refusal is merely recorded and does not fail the start.
        SDL_ShowWindow(sWindow);
        XErrorScope scope(sDisplay);
        XSetInputFocus(sDisplay, sNative, RevertToParent, CurrentTime);
        scope.End();
    }
    return 0;
}

void PcVideoPresent(const u32 *pixels, int width, int height)
{
    if (sWindow == nullptr || width <= 0 || height <= 0)
        return;
    PcGlUploadFrame(pixels, width, height);
    // The overlay is requested at twice the frame's size on each axis, so a 240x160 frame has a
    // 480x320 overlay. Null means that there is none for this frame.
    const u32 *overlay = PcChatOverlay(2 * width, 2 * height);
    if (overlay != nullptr)
        PcGlUploadOverlay(overlay, 2 * width, 2 * height);
    sLastWidth = width;
    sLastHeight = height;
    sLastOverlay = overlay != nullptr;

    int dw, dh;
    DrawableSize(&dw, &dh);
    // Computed anew for each frame, so a resized window or changed setting takes effect on the
    // next one.
    PcViewport view = PcVideoViewport(width, height, dw, dh, PcVideoDisplayWidth(),
                                      gPcSettings.scaling);
    PcGlDraw(dw, dh, view.x, view.y, view.width, view.height, gPcSettings.filter,
             gPcSettings.color_correct, sLastOverlay);
    SDL_GL_SwapWindow(sWindow);
}

void PcVideoDumpScreen(const char *path)
{
    if (sWindow == nullptr)
    {
        fprintf(stderr, "--gl-dump: there is no window to read back, so %s was not written\n",
                path);
        return;
    }
    int dw, dh;
    DrawableSize(&dw, &dh);
    if (dw <= 0 || dh <= 0)
        return;
    // The back buffer's contents are undefined after a swap, so the last frame
    // is drawn again, exactly as it was presented, and read from there.
    PcViewport view = PcVideoViewport(sLastWidth > 0 ? sLastWidth : 1,
                                      sLastHeight > 0 ? sLastHeight : 1, dw, dh,
                                      PcVideoDisplayWidth(), gPcSettings.scaling);
    PcGlDraw(dw, dh, view.x, view.y, view.width, view.height, gPcSettings.filter,
             gPcSettings.color_correct, sLastOverlay);

    size_t rowBytes = (size_t)dw * 4;
    // One allocation holds two images: the rows as read, then the same rows turned over.
    unsigned char *pixels = new (std::nothrow) unsigned char[rowBytes * (size_t)dh * 2];
    if (pixels == nullptr)
        return;
    unsigned char *flipped = pixels + rowBytes * (size_t)dh;
    PcGlReadPixels(dw, dh, pixels);
    // OpenGL returns the bottom row first and a bitmap surface starts at the top, so with 3 rows,
    // output row 0 comes from input row 2.
    for (int row = 0; row < dh; row++)
        std::copy_n(pixels + rowBytes * (size_t)(dh - 1 - row), rowBytes,
                    flipped + rowBytes * (size_t)row);
    // The surface only borrows the pixels, so it must be freed before the buffer is.
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped, dw, dh, 32, (int)rowBytes,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (surface != nullptr)
    {
        SDL_SaveBMP(surface, path);
        SDL_FreeSurface(surface);
    }
    delete[] pixels;
}

void PcVideoShutdown(void)
{
    ReleaseWindow();
}
