// Automated runs: the key script player, WAV capture of the sound output and
// BMP captures of the frame.
#include "pc_automation.h"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pc_chat.h"
#include "pc_file.h"
#include "pc_host.h"
#include "vnt/io_reg.h"

// --- Key script ---

#define KEY_SCRIPT_MAX_LINE 255
#define KEY_SCRIPT_MAX_KEYS 127
#define KEY_SCRIPT_DEFAULT_DURATION 4

struct PcPress
{
    int start;      // first frame it is held
    int duration;   // in frames
    u16 keys;       // key bits, 1 = held
};

static std::vector<PcPress> sPresses;

// Key names in the order of their bits in the key register.
static const char *const kKeyNames[] = {
    "A",
    "B",
    "SELECT",
    "START",
    "RIGHT",
    "LEFT",
    "UP",
    "DOWN",
    "R",
    "L",
};

// The key bits of names joined by "+". A name that is no key adds nothing and
// is handed to `unknown`, so a typing slip is reported instead of pressing
// nothing silently; an empty name between two "+" is no slip of that kind.
static u16 KeyMask(std::string_view keys, std::vector<std::string> *unknown)
{
    u16 mask = 0;
    for (;;)
    {
        size_t plus = keys.find('+');
        std::string_view name = keys.substr(0, plus);
        bool known = false;
        for (size_t bit = 0; bit < ARRAY_COUNT(kKeyNames); bit++)
            if (name == kKeyNames[bit])
            {
                mask |= (u16)(1u << bit);
                known = true;
            }
        if (!known && !name.empty())
            unknown->emplace_back(name);
        if (plus == std::string_view::npos)
            return mask;
        keys.remove_prefix(plus + 1);
    }
}

// Reads a decimal number as "%d" does (white space, a sign, digits).
// Returns false when there is none; *error is set when it does not fit.
static bool ReadNumber(const char **p, int *out, const char **error)
{
    char *end = nullptr;
    errno = 0;
    long value = strtol(*p, &end, 10);
    if (end == *p)
        return false;
    *p = end;
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        *error = "a number is out of range";
    else
        *out = (int)value;
    return true;
}

// Reads one line (without its comment) as start, keys and duration. Returns
// the reason when the line cannot be read faithfully; *isPress tells whether
// it held a press (lines with fewer than two fields hold none).
static const char *ParseScriptLine(const std::string &line, PcPress *press, bool *isPress,
                                   std::vector<std::string> *unknown)
{
    *isPress = false;
    const char *error = nullptr;
    const char *p = line.c_str();
    int start = 0;
    if (!ReadNumber(&p, &start, &error))
        return nullptr;
    while (*p != 0 && isspace((unsigned char)*p))
        p++;
    const char *keys = p;
    while (*p != 0 && !isspace((unsigned char)*p))
        p++;
    size_t keysLength = (size_t)(p - keys);
    if (keysLength == 0)
        return nullptr;
    if (keysLength > KEY_SCRIPT_MAX_KEYS)
        return "the keys are longer than 127 characters";
    int duration = KEY_SCRIPT_DEFAULT_DURATION;
    ReadNumber(&p, &duration, &error);
    if (error != nullptr)
        return error;
    *press = PcPress{start, duration, KeyMask(std::string_view(keys, keysLength), unknown)};
    *isPress = true;
    return nullptr;
}

// Reads the next line without its line ending. Returns false at the end of
// the file. A line beyond the limit is consumed whole and marked too long.
static bool ReadScriptLine(FILE *f, std::string *line, bool *tooLong)
{
    line->clear();
    *tooLong = false;
    int c = getc(f);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = getc(f))
    {
        if (line->size() <= KEY_SCRIPT_MAX_LINE)
            line->push_back((char)c);
    }
    if (!line->empty() && line->back() == '\r' && c == '\n')
        line->pop_back();
    *tooLong = line->size() > KEY_SCRIPT_MAX_LINE;
    return true;
}

int PcTestLoadInput(const char *path)
{
    uint64_t size = 0;
    int openError = 0;
    FILE *f = PcOpenRead(path, &size, &openError);
    if (f == nullptr)
    {
        fprintf(stderr, "Could not open the key script %s: %s\n", path, PcFileErrorText(openError));
        return PC_TEST_INPUT_CANNOT_OPEN;
    }
    std::vector<PcPress> loaded;
    std::string line;
    bool tooLong = false;
    const char *error = nullptr;
    int lineNumber = 0;
    while (error == nullptr && ReadScriptLine(f, &line, &tooLong))
    {
        lineNumber++;
        if (tooLong)
        {
            error = "the line is longer than 255 characters";
            break;
        }
        size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.resize(comment);
        PcPress press;
        bool isPress = false;
        std::vector<std::string> unknown;
        error = ParseScriptLine(line, &press, &isPress, &unknown);
        for (const std::string &name : unknown)
            fprintf(stderr, "Key script %s, line %d: \"%s\" is no key; it presses nothing.\n", path, lineNumber,
                    name.c_str());
        if (isPress)
            loaded.push_back(press);
    }
    bool readFailed = ferror(f) != 0;
    fclose(f);
    if (readFailed)
    {
        fprintf(stderr, "Could not read the key script %s\n", path);
        return PC_TEST_INPUT_CANNOT_OPEN;
    }
    if (error != nullptr)
    {
        fprintf(stderr, "Key script %s, line %d: %s; the script is not used.\n", path, lineNumber, error);
        return PC_TEST_INPUT_REFUSED;
    }
    sPresses.insert(sPresses.end(), loaded.begin(), loaded.end());
    return PC_TEST_INPUT_LOADED;
}

u16 PcTestInput(int frameNumber)
{
    u16 held = 0;
    for (const PcPress &press : sPresses)
    {
        // In 64 bits: a press near the end of int must not wrap.
        long long n = frameNumber;
        if (n >= press.start && n < (long long)press.start + press.duration)
            held |= press.keys;
    }
    return (u16)(KEYS_MASK & ~held);
}

void PcTestClearInput(void)
{
    sPresses.clear();
}

// --- WAV capture ---

#define WAV_HEADER_SIZE 44
#define WAV_RATE 48000
#define WAV_CHANNELS 2
#define WAV_BLOCK 4   // bytes per stereo sample frame
// The RIFF size field (36 + data bytes) must fit in 32 bits.
#define WAV_MAX_FRAMES ((0xFFFFFFFFu - 36u) / WAV_BLOCK)

static FILE *sWav;
static u32 sWavFrames;     // stereo sample frames written
static bool sWavStopped;   // full or failed: nothing more is appended
static bool sWavCloseAtExit;
// A soft reset of this run left the capture with this many sample frames:
// it is continued from there.
static u32 sWavResumeFrames;

static void PutLe16(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

static void PutLe32(u8 *p, u32 v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (u8)(v >> (8 * i));
}


// Opens the capture the previous process of this run closed, at its end.
static FILE *ReopenWav(const char *path, u32 frames)
{
    FILE *f = fopen(path, "r+be");
    if (f == nullptr)
        return nullptr;
    u8 header[WAV_HEADER_SIZE];
    long end = (long)WAV_HEADER_SIZE + (long)frames * WAV_BLOCK;
    if (fread(header, 1, sizeof(header), f) != sizeof(header) || memcmp(header, "RIFF", 4) != 0 ||
        memcmp(header + 36, "data", 4) != 0 || fseek(f, 0, SEEK_END) != 0 || ftell(f) != end ||
        fseek(f, end, SEEK_SET) != 0)
    {
        fclose(f);
        return nullptr;
    }
    return f;
}

int PcTestOpenWav(const char *path)
{
    PcTestCloseWav();
    u32 resume = sWavResumeFrames;
    sWavResumeFrames = 0;
    if (resume > 0 && resume <= WAV_MAX_FRAMES)
    {
        if (FILE *f = ReopenWav(path, resume))
        {
            sWav = f;
            sWavFrames = resume;
            sWavStopped = false;
            if (!sWavCloseAtExit)
                sWavCloseAtExit = atexit(PcTestCloseWav) == 0;
            return 0;
        }
    }
    FILE *f = fopen(path, "wbe");
    u8 header[WAV_HEADER_SIZE] = {};
    memcpy(header + 0, "RIFF", 4);
    memcpy(header + 8, "WAVE", 4);
    memcpy(header + 12, "fmt ", 4);
    PutLe32(header + 16, 16);
    PutLe16(header + 20, 1);
    PutLe16(header + 22, WAV_CHANNELS);
    PutLe32(header + 24, WAV_RATE);
    PutLe32(header + 28, WAV_RATE * WAV_BLOCK);
    PutLe16(header + 32, WAV_BLOCK);
    PutLe16(header + 34, 16);
    memcpy(header + 36, "data", 4);
    if (f == nullptr || fwrite(header, 1, sizeof(header), f) != sizeof(header))
    {
        if (f != nullptr)
        {
            fclose(f);
            remove(path);
        }
        fprintf(stderr, "Could not create the WAV capture %s\n", path);
        return -1;
    }
    sWav = f;
    sWavFrames = 0;
    sWavStopped = false;
    // PcFatal and every other exit() end the run here too.
    if (!sWavCloseAtExit)
        sWavCloseAtExit = atexit(PcTestCloseWav) == 0;
    return 0;
}

static s16 SampleToPcm(float sample)
{
    float v = sample * 32767.0f;
    if (v != v)
        return 0;
    if (v >= 32767.0f)
        return 32767;
    if (v <= -32768.0f)
        return -32768;
    return (s16)v;
}

void PcTestCaptureAudio(const float *samples, int frames)
{
    if (sWav == nullptr || sWavStopped || samples == nullptr || frames <= 0)
        return;
    u32 count = (u32)frames;
    if (count > WAV_MAX_FRAMES - sWavFrames)
    {
        count = WAV_MAX_FRAMES - sWavFrames;
        sWavStopped = true;
        fprintf(stderr, "The WAV capture is full; later sound is not recorded.\n");
    }
    const u32 kChunk = 1024;
    u8 block[kChunk * WAV_BLOCK];
    for (u32 done = 0; done < count;)
    {
        u32 n = count - done < kChunk ? count - done : kChunk;
        const float *in = samples + (size_t)done * WAV_CHANNELS;
        for (u32 i = 0; i < n * WAV_CHANNELS; i++)
            PutLe16(block + 2 * i, (u16)SampleToPcm(in[i]));
        size_t written = fwrite(block, WAV_BLOCK, n, sWav);
        sWavFrames += (u32)written;
        if (written != n)
        {
            sWavStopped = true;
            fprintf(stderr, "Could not write the WAV capture; later sound is not recorded.\n");
            return;
        }
        done += n;
    }
}

bool PcTestWavOpen(void)
{
    return sWav != nullptr;
}

void PcTestCloseWav(void)
{
    if (sWav == nullptr)
        return;
    FILE *f = sWav;
    sWav = nullptr;
    u32 dataBytes = sWavFrames * WAV_BLOCK;
    u8 field[4];
    PutLe32(field, 36 + dataBytes);
    bool ok = fseek(f, 4, SEEK_SET) == 0 && fwrite(field, 1, 4, f) == 4;
    PutLe32(field, dataBytes);
    ok = ok && fseek(f, 40, SEEK_SET) == 0 && fwrite(field, 1, 4, f) == 4;
    if (fclose(f) != 0 || !ok)
        fprintf(stderr, "Could not complete the WAV capture.\n");
}

// --- Progress across a soft reset ---

static int sResumeFrames;

static bool ParseCount(const char **p, u32 *out)
{
    char *end = nullptr;
    errno = 0;
    unsigned long long value = strtoull(*p, &end, 10);
    if (end == *p || !isdigit((unsigned char)**p) || errno == ERANGE || value > 0x7FFFFFFFu)
        return false;
    *out = (u32)value;
    *p = end;
    return true;
}

void PcTestPassProgress(int frames)
{
    char text[64];
    snprintf(text, sizeof(text), "%d %lu", frames < 0 ? 0 : frames, (unsigned long)sWavFrames);
    setenv(PC_RESUME_ENV, text, 1);
}

void PcTestTakeProgress(void)
{
    sResumeFrames = 0;
    sWavResumeFrames = 0;
    const char *text = getenv(PC_RESUME_ENV);
    if (text == nullptr)
        return;
    // A value that does not read as the two counts is ignored.
    const char *p = text;
    u32 frames = 0, wav = 0;
    if (ParseCount(&p, &frames) && *p++ == ' ' && ParseCount(&p, &wav) && *p == 0)
    {
        sResumeFrames = (int)frames;
        sWavResumeFrames = wav;
    }
    // Only the process this run started goes on; later children start anew.
    unsetenv(PC_RESUME_ENV);
}

int PcTestResumeFrames(void)
{
    return sResumeFrames;
}

// --- Frame captures ---

// An SDL stream that writes into a growing buffer.
struct BmpBuffer
{
    std::vector<u8> bytes;
    size_t at;
};

static Sint64 BufferSize(SDL_RWops *rw)
{
    return (Sint64)((BmpBuffer *)rw->hidden.unknown.data1)->bytes.size();
}

static Sint64 BufferSeek(SDL_RWops *rw, Sint64 offset, int whence)
{
    BmpBuffer *b = (BmpBuffer *)rw->hidden.unknown.data1;
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? (Sint64)b->at
                                                                    : (Sint64)b->bytes.size();
    if (base + offset < 0)
        return -1;
    b->at = (size_t)(base + offset);
    return (Sint64)b->at;
}

static size_t BufferRead(SDL_RWops *, void *, size_t, size_t)
{
    return 0;
}

static size_t BufferWrite(SDL_RWops *rw, const void *data, size_t size, size_t count)
{
    BmpBuffer *b = (BmpBuffer *)rw->hidden.unknown.data1;
    size_t n = size * count;
    if (b->at + n > b->bytes.size())
        b->bytes.resize(b->at + n);
    memcpy(b->bytes.data() + b->at, data, n);
    b->at += n;
    return count;
}

static int BufferClose(SDL_RWops *rw)
{
    SDL_FreeRW(rw);
    return 0;
}

// Writes frame as a 32-bit BMP; the file is replaced atomically.
static bool WriteFrameBmp(const char *path)
{
    int width = frame_width;
    if (width < 1 || width > PC_FRAME_MAX_WIDTH)
        return false;
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(
        frame, width, DISPLAY_HEIGHT, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return false;
    BmpBuffer buffer = {{}, 0};
    SDL_RWops *rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (ok)
    {
        rw->size = BufferSize;
        rw->seek = BufferSeek;
        rw->read = BufferRead;
        rw->write = BufferWrite;
        rw->close = BufferClose;
        rw->hidden.unknown.data1 = &buffer;
        ok = SDL_SaveBMP_RW(surface, rw, 1) == 0;
    }
    SDL_FreeSurface(surface);
    return ok && PcWriteFileAtomic(path, buffer.bytes.data(), buffer.bytes.size());
}

void save_frame(const char *path)
{
    if (!WriteFrameBmp(path))
        fprintf(stderr, "Could not write the frame capture %s\n", path);
}

void PcTestWriteShots(const char *dir, int frameNumber)
{
    // One report per run of failures is enough: every later shot would fail
    // the same way.
    static bool reported;
    char path[4096];
    char chatPath[4096];
    int n = snprintf(path, sizeof(path), "%s/f%06d.bmp", dir, frameNumber);
    int m = snprintf(chatPath, sizeof(chatPath), "%s/f%06d_chat.bmp", dir, frameNumber);
    bool fits = n > 0 && (size_t)n < sizeof(path) && m > 0 && (size_t)m < sizeof(chatPath);
    if (!fits || !WriteFrameBmp(path))
    {
        if (!reported)
            fprintf(stderr, "Could not write the frame capture %s/f%06d.bmp\n", dir, frameNumber);
        reported = true;
        if (!fits)
            return;
    }
    else
    {
        reported = false;
    }
    PcChatDebugShot(frame, frame_width, DISPLAY_HEIGHT, chatPath);
}
