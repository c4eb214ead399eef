// The chat overlay: the chat log, the input line, name tags and the
// controls panel, rendered into a 32-bit image (0xAARRGGBB) over a clear
// background with the game's normal font.
#include "pc_chat.h"

#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "pc_clock.h"
#include "pc_file.h"
#include "pc_input.h"
#include "pc_mixer.h"
#include "pc_net.h"

// Received lines, typed text and name tags are stored in static state here, and nothing is drawn
// until PcChatOverlay is called for a given size. It then reads that state and the clock, sets the
// overlay dimensions that the drawing helpers clip against, and hands back the shared image, or
// null when there is nothing to show. The input line goes from PcChatOpen through typing to either
// PcChatSubmit or PcChatCancel, and both leave it empty. PcChatDebugShot goes through the same
// overlay call, so it overwrites the image of an earlier one.
static constexpr int kLogLines = 8;
// Counts characters without the end mark, which is why sInput has one byte more.
static constexpr int kLineChars = 60;
static constexpr int kMaxTags = 16;
static constexpr int kShownLines = 6;
// Tags vanish unless PcChatSetNameTags is called again within this time.
static constexpr u64 kTagLifeMs = 100;
static constexpr u64 kLineShownMs = 9000;
static constexpr u64 kLineGoneMs = 10000;
static constexpr u64 kCaretPeriodMs = 400;

static constexpr u32 kWhite = 0xFFFFFF;
static constexpr u32 kBlack = 0x000000;
static constexpr u32 kShadow = 0x404040;
static constexpr u32 kPanel = 0x181818;
static constexpr u32 kCyan = 0x60D8F8;
static constexpr u32 kGold = 0xF8C878;
static constexpr u32 kGrey = 0xB0B0B0;
static constexpr u32 kOwnTag = 0x78E8F8;
static constexpr u32 kGuild = 0x78F088;
static constexpr u32 kSelected = 0x805820;

// The game's character codes of our own marks: the prompt "> ", the caret
// (the character table has no underscore: a hyphen) and the separator ": ".
#define CHAR_GREATER_THAN 0x86
static const u8 kPrompt[] = {CHAR_GREATER_THAN, CHAR_SPACE, EOS};
static const u8 kCaret[] = {CHAR_HYPHEN, EOS};
static const u8 kSeparator[] = {CHAR_COLON, CHAR_SPACE, EOS};

// Oldest line first; only the first sLogCount entries are valid.
static PcChatLine sLog[kLogLines];
static int sLogCount;

static bool sInputOpen;
static u8 sInput[kLineChars + 1] = {EOS};
static int sInputLen;
// Set on opening: a leading t in the first text that arrives is dropped.
static bool sSwallowT;

static struct
{
    int count;
    s16 x[kMaxTags], y[kMaxTags];
    u8 name[kMaxTags][8];
    u8 self[kMaxTags];
    u64 when;
    bool set;
} sTags;

static u32 sOverlay[PC_CHAT_OVERLAY_MAX_PIXELS];
static int sOvW, sOvH;

// --- Conversion to game text ---

// The game character of an ASCII byte, or 0xFF when it has none: the
// common ones, and the quotes, colon and greater-than mark.
static u8 AsciiToGame(unsigned char c)
{
    switch (c)
    {
    case '"':
        return CHAR_DBL_QUOTE_LEFT;
    case '\'':
        return CHAR_SGL_QUOTE_RIGHT;
    case ':':
        return CHAR_COLON;
    case '>':
        return CHAR_GREATER_THAN;
    }
    return c < 0x80 ? AsciiToGameChar((char)c) : 0xFF;
}

// --- The log ---

static PcChatLine *AppendLine(const u8 *name, u16 tag, const u8 *text)
{
    // When the log is full, the oldest line is shifted out. Every line then moves to another slot,
    // so a pointer from PcChatLogLine may show a different line after the next append.
    if (sLogCount == kLogLines)
    {
        memmove(&sLog[0], &sLog[1], sizeof(sLog[0]) * (kLogLines - 1));
        sLogCount--;
    }
    PcChatLine *line = &sLog[sLogCount++];
    *line = PcChatLine{};
    // A null name marks a system line: it has no name part when drawn and makes no beep. Any other
    // name must have as many readable bytes as the name field, since the copy does not stop at an
    // end mark.
    line->system = name == nullptr;
    if (name != nullptr)
        memcpy(line->name, name, sizeof(line->name));
    line->tag = tag;
    int n = 0;
    // Longer text is cut at 60 characters, and the end mark is then written at index 60.
    while (n < kLineChars && text[n] != EOS)
    {
        line->text[n] = text[n];
        n++;
    }
    line->text[n] = EOS;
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
    // The mark can be set after the append because the returned pointer stays valid until the next
    // one.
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

// --- The input line ---

static void CloseInput(void)
{
    // Clearing the length as well as the flag means that a submit or backspace while the input is
    // closed finds nothing to act on.
    sInputOpen = false;
    sInputLen = 0;
    sInput[0] = EOS;
    sSwallowT = false;
}

bool PcChatActive(void)
{
    return sInputOpen;
}

const u8 *PcChatInput(void)
{
    return sInput;
}

void PcChatOpen(void)
{
    if (!PcNetConnected())
        return;
    // Opening again while already open discards the typed text.
    CloseInput();
    sInputOpen = true;
    sSwallowT = true;
}

void PcChatCancel(void)
{
    CloseInput();
}

void PcChatTypeUtf8(const char *text)
{
    if (!sInputOpen || text == nullptr)
        return;
    const unsigned char *p = (const unsigned char *)text;
    // If the first text is "t", nothing is entered, and a following "the" is kept whole. If the
    // first text is "hi", it is kept, and the flag is cleared all the same, so a later t is not
    // lost.
    if (sSwallowT && (*p == 't' || *p == 'T'))
        p++;
    sSwallowT = false;
    for (; *p != '\0'; p++)
    {
        // Works byte by byte: every byte of a multi-byte UTF-8 character is 0x80 or above, gives
        // 0xFF and is skipped, so such a character disappears without leaving a gap.
        u8 c = AsciiToGame(*p);
        if (c == 0xFF || sInputLen >= kLineChars)
            continue;
        sInput[sInputLen++] = c;
        sInput[sInputLen] = EOS;
    }
}

void PcChatBackspace(void)
{
    if (sInputLen > 0)
        sInput[--sInputLen] = EOS;
}

void PcChatSubmit(void)
{
    // The guild prefix is "/g " or "/G " with at least one character after it. "/g hi" has length
    // 5 and sends 5 - 3 + 1 = 3 bytes: h, i and the end mark. A bare "/g " has length 3 and goes
    // out as ordinary chat.
    bool guild = sInputLen > 3 && sInput[0] == CHAR_SLASH && (sInput[1] == CHAR_a + ('g' - 'a') ||
                                                              sInput[1] == CHAR_A + ('G' - 'A')) &&
                 sInput[2] == CHAR_SPACE;
    // Sent with the end mark.
    if (guild)
        PcNetSendGuildChat(sInput + 3, sInputLen - 3 + 1);
    else if (sInputLen > 0)
        PcNetSendChat(sInput, sInputLen + 1);
    // Must come after sending, because it puts an end mark at the start of the buffer that was
    // just passed on.
    CloseInput();
}

// --- Name tags ---

void PcChatSetNameTags(int count, const s16 *x, const s16 *y, const u8 (*names)[8], const u8 *self)
{
    // The count is clamped to 0..16, so tags beyond the sixteenth are dropped. A count of 0
    // removes the tags at once.
    if (count < 0)
        count = 0;
    if (count > kMaxTags)
        count = kMaxTags;
    sTags.count = count;
    for (int i = 0; i < count; i++)
    {
        sTags.x[i] = x[i];
        sTags.y[i] = y[i];
        memcpy(sTags.name[i], names[i], 8);
        // Forces an end mark, so a name shows at most 7 characters.
        sTags.name[i][7] = EOS;
        sTags.self[i] = self[i];
    }
    sTags.when = PcNowMs();
    sTags.set = true;
}

// --- Drawing ---

static void Put(int x, int y, u32 rgb, u32 alpha)
{
    // All drawing ends here, so callers may pass positions partly outside the image.
    if (x < 0 || y < 0 || x >= sOvW || y >= sOvH)
        return;
    // Replaces the pixel instead of blending: text drawn over a box takes its own alpha, not a mix
    // with the box. Alpha must be at most 255 to fit the top byte.
    sOverlay[y * sOvW + x] = (alpha << 24) | (rgb & 0xFFFFFF);
}

static void Fill(int x, int y, int width, int height, u32 rgb, u32 alpha)
{
    for (int row = y; row < y + height; row++)
        for (int col = x; col < x + width; col++)
            Put(col, row, rgb, alpha);
}

static u32 Fade(u32 alpha, u32 by)
{
    return alpha * by / 255;
}

// Draws one character at (x, y); its advance.
static int Glyph(int x, int y, u8 code, u32 rgb, u32 alpha)
{
    u8 width = 0;
    const u16 *tiles = PcFontNormalGlyph(code, &width);
    for (int py = 0; py < 16; py++)
        for (int px = 0; px < 16; px++)
        {
            // The 16x16 glyph is four 8x8 tiles of eight u16 rows each, in the order top left, top
            // right, bottom left, bottom right. For px 9, py 10 the tile starts at (1 * 2 + 1) * 8
            // = 24 and the row is tiles[26].
            const u16 *tile = tiles + ((py / 8) * 2 + px / 8) * 8;
            // Two bits per pixel, with the left four pixels in the high byte and the leftmost in
            // the top bits: px 0 shifts by 14, px 3 by 8, px 4 by 6 and px 7 by 0.
            int shift = 6 - 2 * (px % 4) + ((px % 8) < 4 ? 8 : 0);
            // Values 0 and 3 draw nothing, so the background shows through.
            int value = (tile[py % 8] >> shift) & 3;
            if (value == 1)
                Put(x + px, y + py, rgb, alpha);
            else if (value == 2)
                Put(x + px, y + py, kShadow, alpha);
        }
    return width;
}

static bool IsGlyph(u8 c)
{
    return c < CHAR_DYNAMIC;
}

static int TextWidth(const u8 *text, int maxChars = kLineChars)
{
    // Skips the same codes as Text does; otherwise the boxes behind the text would not match its
    // width.
    int width = 0;
    for (int i = 0; i < maxChars && text[i] != EOS; i++)
        if (IsGlyph(text[i]))
        {
            u8 w = 0;
            PcFontNormalGlyph(text[i], &w);
            width += w;
        }
    return width;
}

// Draws game text from (x, y); the x after it.
static int Text(int x, int y, const u8 *text, u32 rgb, u32 alpha, int maxChars = kLineChars)
{
    for (int i = 0; i < maxChars && text[i] != EOS; i++)
        if (IsGlyph(text[i]))
            x += Glyph(x, y, text[i], rgb, alpha);
    return x;
}

static int AsciiText(int x, int y, const char *ascii, u32 rgb)
{
    u8 text[64];
    int n = 0;
    // Cut at 63 characters to leave room for the end mark. The pointer must not be null.
    for (; n < 63 && ascii[n] != '\0'; n++)
        text[n] = AsciiToGame((unsigned char)ascii[n]);
    text[n] = EOS;
    // Characters without a game character are blanks here.
    for (int i = 0; i < n; i++)
        if (text[i] == 0xFF)
            text[i] = CHAR_SPACE;
    return Text(x, y, text, rgb, 255);
}

static void DrawControlsPanel(void)
{
    const int left = (sOvW - 420) / 2;
    const int top = (sOvH - 252) / 2;
    const int columns[2] = {left + 150, left + 290};
    Fill(left, top, 420, 252, kPanel, 0xE0);
    AsciiText(left + 10, top + 4, "CONTROLS", kCyan);
    AsciiText(columns[0], top + 4, "Keyboard", kGold);
    AsciiText(columns[1], top + 4, "Controller", kGold);
    int column = 0;
    bool waiting = false;
    // Gives the selected row and fills in the column and whether a new key or button is awaited.
    const int selected = PcControlsCursor(&column, &waiting);
    for (int row = 0; row < 11; row++)
    {
        const int y = top + 24 + 16 * row;
        AsciiText(left + 10, y, PcControlsActionName(row), kWhite);
        for (int c = 0; c < 2; c++)
        {
            const char *name = c == 0 ? PcControlsKeyName(row) : PcControlsPadName(row);
            u32 colour = kGrey;
            if (row == selected && c == column)
            {
                Fill(columns[c] - 4, y, 132, 16, kSelected, 0xFF);
                colour = kWhite;
                if (waiting)
                    name = c == 0 ? "Press a key" : "Press a button";
            }
            AsciiText(columns[c], y, name != nullptr ? name : "", colour);
        }
    }
    const char *hint = "Enter / A: change    Del / Y: default";
    if (waiting)
        hint = column == 1 ? "Press the new button. B: cancel" : "Press the new key. Esc: cancel";
    AsciiText(left + 10, top + 206, hint, kGrey);
    AsciiText(left + 10, top + 222, "Esc / F1 / B: close", kGrey);
}

static bool DrawNameTags(u64 now)
{
    // The same age limit is tested in NothingToShow; the two must agree, or tags could be skipped
    // while still alive.
    if (!sTags.set || now - sTags.when >= kTagLifeMs)
        return false;
    bool drew = false;
    for (int i = 0; i < sTags.count; i++)
    {
        const int width = TextWidth(sTags.name[i], 7);
        // Tag positions are in game pixels for a 240-wide view, while the overlay has two pixels
        // per game pixel. A wider view shifts them by half the extra width: with sOvW 640 that is
        // (320 - 240) / 2 = 40, so x 120 lands at 320, the middle.
        const int centre = (sTags.x[i] + (sOvW / 2 - 240) / 2) * 2;
        const int x = centre - width / 2;
        const int y = sTags.y[i] * 2 - 16;
        // Tags wholly outside the image do not count as drawn.
        if (x + width + 2 <= 0 || x - 2 >= sOvW || y + 16 <= 0 || y >= sOvH)
            continue;
        Fill(x - 2, y, width + 4, 16, kBlack, 0x99);
        Text(x, y, sTags.name[i], sTags.self[i] ? kOwnTag : kGold, 255, 7);
        drew = true;
    }
    return drew;
}

static void DrawInputLine(u64 now)
{
    Fill(4, sOvH - 23, sOvW - 8, 16, kPanel, 0xCC);
    int x = Text(6, sOvH - 22, kPrompt, kGold, 255);
    x = Text(x, sOvH - 22, sInput, kWhite, 255);
    // The caret is hidden and shown for 400 ms in turn: at 1000 ms the quotient is 2 and it is
    // hidden, at 1200 ms it is 3 and it shows.
    if ((now / kCaretPeriodMs) % 2 == 1)
        Text(x, sOvH - 22, kCaret, kWhite, 255);
}

static bool DrawLog(u64 now)
{
    bool drew = false;
    // Starts with the newest line at the bottom and goes up 16 pixels per line; an open input line
    // pushes the log higher to make room.
    int y = sOvH - (sInputOpen ? 40 : 22);
    for (int shown = 0, i = sLogCount - 1; shown < kShownLines && i >= 0; shown++, i--, y -= 16)
    {
        const PcChatLine &line = sLog[i];
        u32 alpha = 255;
        // While the input is open, lines are shown at full strength whatever their age.
        if (!sInputOpen)
        {
            // A time stamp later than now counts as age 0; the unsigned difference would wrap to a
            // huge age and hide the line.
            const u64 age = now > line.when ? now - line.when : 0;
            if (age >= kLineGoneMs)
                break;   // this line and every older one are gone
            // Fades over the last second: at age 9500 alpha is 255 * 500 / 1000 = 127, and the box
            // behind gets 153 * 127 / 255 = 76.
            if (age > kLineShownMs)
                alpha = (u32)(255 * (kLineGoneMs - age) / (kLineGoneMs - kLineShownMs));
        }
        int width = TextWidth(line.text);
        if (!line.system)
            width += TextWidth(line.name, 7) + TextWidth(kSeparator);
        Fill(4, y - 1, width + 4, 16, kBlack, Fade(153, alpha));
        if (line.system)
        {
            Text(6, y, line.text, kCyan, alpha);
        }
        else
        {
            const u32 colour = line.guild ? kGuild : kWhite;
            int x = Text(6, y, line.name, line.guild ? kGuild : kGold, alpha, 7);
            x = Text(x, y, kSeparator, kWhite, alpha);
            Text(x, y, line.text, colour, alpha);
        }
        drew = true;
    }
    return drew;
}

// Whether the overlay would show nothing: checked before the image is
// cleared, so an idle frame costs no drawing.
static bool NothingToShow(u64 now)
{
    if (PcControlsActive() || sInputOpen)
        return false;
    if (sTags.set && sTags.count > 0 && now - sTags.when < kTagLifeMs)
        return false;
    if (sLogCount == 0)
        return true;
    // Lines are appended in order of arrival, so if the newest has expired, the older ones have
    // too.
    const u64 when = sLog[sLogCount - 1].when;
    return (now > when ? now - when : 0) >= kLineGoneMs;
}

const u32 *PcChatOverlay(int width, int height)
{
    if (width <= 0 || height <= 0 || (long)width * height > PC_CHAT_OVERLAY_MAX_PIXELS)
        return nullptr;
    if (NothingToShow(PcNowMs()))
        return nullptr;
    // Must be set before any drawing, since Put clips and computes its index with them.
    sOvW = width;
    sOvH = height;
    memset(sOverlay, 0, sizeof(u32) * (size_t)width * (size_t)height);
    if (PcControlsActive())
    {
        // The controls panel replaces the chat: tags, input line and log are not drawn while it is
        // active.
        DrawControlsPanel();
        return sOverlay;
    }
    const u64 now = PcNowMs();
    // Tags come first, so the input line and log cover them where they overlap.
    bool drew = DrawNameTags(now);
    if (sInputOpen)
    {
        DrawInputLine(now);
        drew = true;
    }
    drew |= DrawLog(now);
    // Still needed after NothingToShow: all tags may lie outside the image, or the last line may
    // have expired since that check.
    return drew ? sOverlay : nullptr;
}

// --- The debug shot ---

static void Put32(std::vector<u8> &out, u32 v)
{
    // Lowest byte first, as BMP needs, whatever the byte order of the machine.
    for (int i = 0; i < 4; i++)
        out.push_back((u8)(v >> (8 * i)));
}

static void Put16(std::vector<u8> &out, u16 v)
{
    out.push_back((u8)v);
    out.push_back((u8)(v >> 8));
}

void PcChatDebugShot(const unsigned int *pixels, int width, int height, const char *path)
{
    if (pixels == nullptr || path == nullptr)
        return;
    // The overlay has twice the game's resolution, so each game pixel fills a 2x2 block of the
    // picture.
    const int w = 2 * width, h = 2 * height;
    const u32 *overlay = PcChatOverlay(w, h);
    // No file is written when the overlay has nothing to show.
    if (overlay == nullptr)
        return;
    // Rows of 4-byte pixels need no padding. A 240x160 frame gives 480 * 320 * 4 = 614400 bytes,
    // plus 54 for the two headers (14 + 40).
    const u32 dataSize = (u32)w * (u32)h * 4;
    std::vector<u8> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, (u32)w);
    Put32(out, (u32)h);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // A positive height in the header means the bottom row is stored first.
    for (int y = h - 1; y >= 0; y--)
        for (int x = 0; x < w; x++)
        {
            const u32 o = overlay[y * w + x];
            const u32 g = pixels[(y / 2) * width + x / 2];   // red in the low byte
            const u32 a = o >> 24;
            // The game frame has red in its low byte and the overlay has blue there, so both are
            // split into BMP's blue, green, red order before mixing. A game value of 200 under a
            // black box of alpha 153 becomes 200 * 102 / 255 = 80.
            const u32 game[3] = {(g >> 16) & 0xFF, (g >> 8) & 0xFF, g & 0xFF};   // blue, green, red
            const u32 over[3] = {o & 0xFF, (o >> 8) & 0xFF, (o >> 16) & 0xFF};
            for (int c = 0; c < 3; c++)
                out.push_back((u8)((over[c] * a + game[c] * (255 - a)) / 255));
            out.push_back(255);
        }
    PcWriteFileAtomic(path, out.data(), out.size());
}
