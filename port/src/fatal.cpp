// Fatal errors and message boxes.
#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "pc_fatal.h"

// Shows messages in an SDL box, falling back to stderr when the shared headless flag is set or the
// box fails; fatal errors go to stderr either way. The flag starts false, so it must be set before
// the first message of a run with nobody there to dismiss a box.
static bool sHeadless;

void PcMessagesSetHeadless(bool headless)
{
    sHeadless = headless;
}

bool PcMessagesHeadless(void)
{
    return sHeadless;
}

void PcShowMessage(PcMessageKind kind, const char *title, const char *text)
{
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (kind == PC_MESSAGE_WARNING)
        flags = SDL_MESSAGEBOX_WARNING;
    else if (kind == PC_MESSAGE_ERROR)
        flags = SDL_MESSAGEBOX_ERROR;
    if (sHeadless || SDL_ShowSimpleMessageBox(flags, title, text, nullptr) != 0)
        fprintf(stderr, "%s: %s\n", title, text);
}

void PcFatal(const char *fmt, ...)
{
    char message[1024];
    va_list args;
    va_start(args, fmt);
    vsnprintf(message, sizeof(message), fmt, args);
    va_end(args);
    // Printed and flushed first, because the box blocks until it is dismissed.
    fprintf(stderr, "fatal: %s\n", message);
    fflush(stderr);
    if (!sHeadless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvane", message, nullptr);
    exit(1);
}

bool PcAskRetry(const char *title, const char *text)
{
    static const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Retry"},
    };
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_WARNING;
    box.title = title;
    box.message = text;
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = 0;
    if (sHeadless || SDL_ShowMessageBox(&box, &pressed) != 0)
    {
        fprintf(stderr, "%s: %s\n", title, text);
        // With nobody to ask, the answer is no, which ends a caller's retry loop.
        return false;
    }
    // Closing the box without a button gives -1, which counts as Cancel.
    return pressed == 1;
}
