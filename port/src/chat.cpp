// The chat overlay: the log of received lines. The input line and the
// overlay drawing are not built yet: the input never opens and there is no
// overlay to draw.
#include "pc_chat.h"

#include <cstring>

#include "pc_clock.h"
#include "pc_mixer.h"

static constexpr int kLogLines = 8;
static constexpr int kLineChars = 60;

static PcChatLine sLog[kLogLines];
static int sLogCount;

static PcChatLine *AppendLine(const u8 *name, u16 tag, const u8 *text)
{
    if (sLogCount == kLogLines)
    {
        memmove(&sLog[0], &sLog[1], sizeof(sLog[0]) * (kLogLines - 1));
        sLogCount--;
    }
    PcChatLine *line = &sLog[sLogCount++];
    *line = PcChatLine{};
    line->system = name == nullptr;
    if (name != nullptr)
        memcpy(line->name, name, sizeof(line->name));
    line->tag = tag;
    int n = 0;
    while (n < kLineChars && text[n] != 0xFF)
    {
        line->text[n] = text[n];
        n++;
    }
    line->text[n] = 0xFF;
    line->when = PcNowMs();
    if (name != nullptr)
        PcMixerChatBeep();
    return line;
}

void PcChatReceive(const u8 *name, u16 tag, const u8 *text)
{
    AppendLine(name, tag, text);
}

void PcChatReceiveGuild(const u8 *name, u16 tag, const u8 *text)
{
    AppendLine(name, tag, text)->guild = 1;
}

int PcChatLogCount(void)
{
    return sLogCount;
}

const PcChatLine *PcChatLogLine(int index)
{
    return index >= 0 && index < sLogCount ? &sLog[index] : nullptr;
}

void PcChatClearLog(void)
{
    sLogCount = 0;
}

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
