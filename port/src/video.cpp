// The game window. Until the OpenGL presenter lands, frames are copied to a
// plain SDL window surface at the handheld's size times the window scale.
#include "pc_video.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include "pc_settings.h"

static unsigned long sParent;
static SDL_Window *sWindow;

static int IgnoreXError(Display *, XErrorEvent *)
{
    return 0;
}

bool PcVideoParentExists(unsigned long window)
{
    if (window == 0)
        return false;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    int (*previous)(Display *, XErrorEvent *) = XSetErrorHandler(IgnoreXError);
    XWindowAttributes attributes;
    Status ok = XGetWindowAttributes(display, (Window)window, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return ok != 0;
}

void PcVideoSetParent(unsigned long window)
{
    sParent = window;
}

bool PcVideoIsEmbedded(void)
{
    return sParent != 0;
}

int PcVideoInit(const char *title)
{
    int scale = gPcSettings.window_scale;
    sWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 240 * scale,
                               160 * scale, SDL_WINDOW_SHOWN);
    return sWindow != nullptr ? 0 : -1;
}

void PcVideoPresent(const u32 *pixels, int width, int height)
{
    if (sWindow == nullptr)
        return;
    SDL_Surface *target = SDL_GetWindowSurface(sWindow);
    SDL_Surface *source = SDL_CreateRGBSurfaceWithFormatFrom(
        (void *)pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (target != nullptr && source != nullptr)
    {
        SDL_BlitScaled(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(sWindow);
    }
    SDL_FreeSurface(source);
}

int PcVideoDisplayWidth(void)
{
    return 240;
}

void PcSettingsApplyVideo(void)
{
}

bool PcVideoMaintainParent(void)
{
    return true;
}

void PcVideoKeepFocus(void)
{
}

void PcVideoRequestLauncherExit(void)
{
}

bool PcVideoVsyncPaces(void)
{
    return false;
}

void PcVideoDumpScreen(const char *path)
{
    (void)path;
}

void PcVideoShutdown(void)
{
    if (sWindow != nullptr)
        SDL_DestroyWindow(sWindow);
    sWindow = nullptr;
}
