// The chat overlay. The online layer is not built yet: the chat line never
// opens and there is no overlay to draw.
#include "pc_chat.h"

bool PcChatActive(void)
{
    return false;
}

void PcChatOpen(void)
{
}

void PcChatCancel(void)
{
}

void PcChatSubmit(void)
{
}

void PcChatBackspace(void)
{
}

void PcChatTypeUtf8(const char *text)
{
    (void)text;
}

const unsigned char *PcChatOverlay(int width, int height)
{
    (void)width;
    (void)height;
    return nullptr;
}

void PcChatDebugShot(const unsigned int *pixels, int width, int height, const char *path)
{
    (void)pixels;
    (void)width;
    (void)height;
    (void)path;
}
