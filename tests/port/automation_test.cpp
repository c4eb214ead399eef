// Key scripts, WAV capture and frame captures.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pc_automation.h"
#include "pc_fatal.h"
#include "pc_host.h"
#include "test_support.h"
#include "vnt/hardware.h"

using orvane_test::ReadFile;
using orvane_test::TempDir;
using orvane_test::WriteFile;

// The soft-reset test replaces its child with a new run of this program; that
// run only reports that it started.
static const char kRestartedEnv[] = "ORVANE_TEST_RESTARTED";
// Differs from the 0 and 1 with which a gtest program reports its own result, so the parent can
// tell a real restart from a child that merely finished its test.
static const int kRestartedCode = 42;
// Runs during static initialisation, before main, so the restarted program exits before gtest
// reads its arguments or starts a test. The variable reaches it because the environment survives
// the replacement of the process.
[[maybe_unused]] static const int sRestartCheck = [] {
    if (getenv(kRestartedEnv) != nullptr)
        _exit(kRestartedCode);
    return 0;
}();

namespace {

// The key register is active low: a held key reads as 0. The named keys are cleared out of
// KEYS_MASK, so Held(0) is KEYS_MASK itself, meaning nothing is pressed.
u16 Held(u16 keys)
{
    return (u16)(KEYS_MASK & ~keys);
}

class KeyScript : public ::testing::Test
{
protected:
    // The presses live outside the fixture and last as long as the process, so they are cleared on
    // both sides of each test.
    void SetUp() override { PcTestClearInput(); }
    void TearDown() override { PcTestClearInput(); }

    // Replaces keys.txt on each call but does not clear the presses loaded before. A test that
    // wants a fresh start within its body must call PcTestClearInput first.
    int Load(const std::string &text)
    {
        std::string path = dir.file("keys.txt");
        WriteFile(path, text);
        return PcTestLoadInput(path.c_str());
    }

    TempDir dir;
};

// Here held has a 1 bit for each pressed key; Held() turns it into the register value when it is
// compared.
struct FrameKeys
{
    int frame;
    u16 held;
};

TEST_F(KeyScript, OverlappingPressesGiveTheKeysOfEachFrame)
{
    ASSERT_EQ(Load("# overlapping presses\n"
                   "120 A+B 10\n"
                   "300 START\n"
                   "125 A 10      # the A of the first line merges with this one\n"
                   "125 RIGHT 2   # another key at the same frame combines\n"
                   "5 L+R+SELECT+UP+DOWN+LEFT 1\n"
                   "200 FOO 5     # unknown names press nothing\n"
                   "210 a+Start 5 # names are exact\n"),
              PC_TEST_INPUT_LOADED);

    // The frames sit on both sides of each change. "120 A+B 10" covers 120 to 129 and "125 A 10"
    // covers 125 to 134, so B ends after 129 while A lasts to 134. "300 START" has no duration and
    // holds for four frames, 300 to 303.
    const FrameKeys cases[] = {
        {4, 0},
        {5, L_BUTTON | R_BUTTON | SELECT_BUTTON | DPAD_UP | DPAD_DOWN | DPAD_LEFT},
        {6, 0},
        {119, 0},
        {120, A_BUTTON | B_BUTTON},
        {124, A_BUTTON | B_BUTTON},
        {125, A_BUTTON | B_BUTTON | DPAD_RIGHT},
        {126, A_BUTTON | B_BUTTON | DPAD_RIGHT},
        {127, A_BUTTON | B_BUTTON},
        {129, A_BUTTON | B_BUTTON},
        {130, A_BUTTON},
        {134, A_BUTTON},
        {135, 0},
        {200, 0},
        {212, 0},
        {299, 0},
        {300, START_BUTTON},
        {303, START_BUTTON},
        {304, 0},
    };
    for (const FrameKeys &c : cases)
        EXPECT_EQ(PcTestInput(c.frame), Held(c.held)) << "frame " << c.frame;
}

TEST_F(KeyScript, LinesAreReadAsScanned)
{
    struct Case
    {
        const char *line;
        int frame;
        u16 held;
    };
    // A press covers start to start + duration - 1: "-2 R 4" covers -2 to 1. A missing duration
    // counts as four frames, so "12 A+" still holds A at 15. A zero or negative duration presses
    // nothing.
    const Case cases[] = {
        {"10A 5", 14, A_BUTTON},   // no space before the keys
        {"10A 5", 15, 0},
        {"  +7 B 2", 8, B_BUTTON},
        {"10 UP 5 and more words", 14, DPAD_UP},   // text after the duration
        {"10 DOWN 5x", 14, DPAD_DOWN},
        {"10 L 0", 10, 0},
        {"10 L -3", 10, 0},
        {"-2 R 4", 1, R_BUTTON},
        {"7\tSELECT\t2\r", 8, SELECT_BUTTON},     // tabs and a CRLF ending
        {"2147483647 A 10", INT_MAX, A_BUTTON},   // the end does not wrap
        {"2147483647 A 10", INT_MIN, 0},
        {"12 A+", 15, A_BUTTON},
        {"12 +B+", 12, B_BUTTON},
        {"5", 5, 0},       // one field: ignored
        {"x 5 A", 5, 0},   // no start frame: ignored
        {"   # only a comment 1 A 5", 1, 0},
        {"1#A 5", 1, 0},   // the comment hides the keys
    };
    for (const Case &c : cases)
    {
        // Loading adds to what is there, so without this a key from an earlier case could still be
        // down at the frame under test.
        PcTestClearInput();
        ASSERT_EQ(Load(std::string(c.line) + "\n"), PC_TEST_INPUT_LOADED) << c.line;
        EXPECT_EQ(PcTestInput(c.frame), Held(c.held)) << c.line << " at frame " << c.frame;
    }
}

TEST_F(KeyScript, LimitsOfLinesAndKeys)
{
    // Builds a key field of exactly 127 characters: the loop adds "A+" 63 times for 126, and the
    // "B" makes 127. The resize then changes nothing; it would only pad or cut if the loop were
    // altered.
    std::string keys127;
    while (keys127.size() + 2 <= 127)
        keys127 += "A+";
    keys127 += "B";
    keys127.resize(127, 'X');
    std::string line255 = "1 " + keys127 + " 3";
    // Start, keys and duration take 2 + 127 + 2 = 131 characters, so 122 spaces and "#x" fill the
    // line to 255.
    line255 += std::string(255 - line255.size() - 2, ' ') + "#x";
    ASSERT_EQ(line255.size(), 255u);

    struct Case
    {
        std::string script;
        int result;
    };
    // The line limit is 255 characters without the line ending, so CRLF is still accepted and one
    // more "x" is not. It applies before comments are removed, which is why a long comment is
    // refused too. Keys stop at 127 characters, and numbers must fit an int: 2147483648 and
    // -2147483649 are each one step outside. The string with NUL bytes needs its explicit length
    // of 18, or it would end at the first NUL.
    const Case cases[] = {
        {line255 + "\n", PC_TEST_INPUT_LOADED},
        {line255 + "\r\n", PC_TEST_INPUT_LOADED},
        {"1 B 3\n" + line255 + "x\n", PC_TEST_INPUT_REFUSED},
        {"# " + std::string(300, '-') + " 1 A 5\n", PC_TEST_INPUT_REFUSED},
        {"1 " + keys127 + "A 3\n", PC_TEST_INPUT_REFUSED},
        {"1 B 3\n99999999999 A 5\n", PC_TEST_INPUT_REFUSED},
        {"1 A 2147483648\n", PC_TEST_INPUT_REFUSED},
        {"-2147483649 A 5\n", PC_TEST_INPUT_REFUSED},
        {"", PC_TEST_INPUT_LOADED},
        {"\n\n\n", PC_TEST_INPUT_LOADED},
        {std::string("1 A 3\n\0\0\0 garbage\n", 18), PC_TEST_INPUT_LOADED},
    };
    for (const Case &c : cases)
    {
        PcTestClearInput();
        EXPECT_EQ(Load(c.script), c.result) << c.script;
        // A refused script keeps none of its presses.
        if (c.result == PC_TEST_INPUT_REFUSED)
        {
            // Some refused scripts begin with a good "1 B 3", so frame 1 also shows that lines
            // accepted before the bad one are dropped.
            EXPECT_EQ(PcTestInput(1), KEYS_MASK) << c.script;
        }
    }

    PcTestClearInput();
    ASSERT_EQ(Load(line255 + "\n"), PC_TEST_INPUT_LOADED);
    // Frame 3 is the last of the three frames from 1. B is the 127th character, so seeing it held
    // proves that the longest key field is read to its end.
    EXPECT_EQ(PcTestInput(3), Held(A_BUTTON | B_BUTTON));
}

TEST_F(KeyScript, ARefusedScriptIsReportedAndKeepsEarlierPresses)
{
    ASSERT_EQ(Load("40 A 2\n"), PC_TEST_INPUT_LOADED);
    testing::internal::CaptureStderr();
    // The bad line is the third because the empty line counts too. Its 140 key characters exceed
    // the limit of 127.
    EXPECT_EQ(Load("50 B 2\n\n1 " + std::string(140, 'A') + " 3\n"), PC_TEST_INPUT_REFUSED);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("keys.txt, line 3"), std::string::npos) << err;
    EXPECT_EQ(PcTestInput(40), Held(A_BUTTON));
    EXPECT_EQ(PcTestInput(50), KEYS_MASK);

    // Scripts append: a second good one adds its presses.
    ASSERT_EQ(Load("50 B 2\n"), PC_TEST_INPUT_LOADED);
    EXPECT_EQ(PcTestInput(50), Held(B_BUTTON));
    EXPECT_EQ(PcTestInput(40), Held(A_BUTTON));
}

TEST_F(KeyScript, NamesThatAreNoKeyAreReportedOneLineEach)
{
    struct Case
    {
        const char *script;
        std::vector<std::string> lines;   // what stderr reports, in order
        int frame;
        u16 held;                         // the known names still press
    };
    const Case cases[] = {
        {"10 A+STRAT 5\n", {"keys.txt, line 1: \"STRAT\" is no key; it presses nothing.\n"}, 12, A_BUTTON},
        {"# names\n10 a 5\n20 B+Up+X 5\n",
         {"keys.txt, line 2: \"a\" is no key", "keys.txt, line 3: \"Up\" is no key",
          "keys.txt, line 3: \"X\" is no key"},
         22,
         B_BUTTON},
        {"10 A+ 5\n12 +B 5\n", {}, 12, A_BUTTON | B_BUTTON},   // empty names between "+" are no slips
        {"10 FOO#BAR 5\n", {"line 1: \"FOO\" is no key"}, 10, 0},
    };
    for (const Case &c : cases)
    {
        PcTestClearInput();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Load(c.script), PC_TEST_INPUT_LOADED) << c.script;
        std::string err = testing::internal::GetCapturedStderr();
        // Each search starts after the previous match, so the reports must appear in the listed
        // order. After a miss the position stays put, so the remaining reports are still looked
        // for.
        size_t at = 0;
        for (const std::string &line : c.lines)
        {
            size_t found = err.find(line, at);
            EXPECT_NE(found, std::string::npos) << c.script << "\nwants: " << line << "\nstderr: " << err;
            at = found == std::string::npos ? at : found + line.size();
        }
        // Counting newlines catches extra reports that the searches would pass over; a case with
        // no expected lines must leave stderr empty.
        EXPECT_EQ((size_t)std::count(err.begin(), err.end(), '\n'), c.lines.size()) << c.script << "\n" << err;
        EXPECT_EQ(PcTestInput(c.frame), Held(c.held)) << c.script;
    }
}

TEST_F(KeyScript, AScriptThatCannotBeReadLoadsNothing)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(PcTestLoadInput(dir.file("missing.txt").c_str()), PC_TEST_INPUT_CANNOT_OPEN);
    // On Linux a directory can be opened for reading and fail at the first read. It has to give
    // the same result as a missing file, not count as an empty script.
    EXPECT_EQ(PcTestLoadInput(dir.path().c_str()), PC_TEST_INPUT_CANNOT_OPEN);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.txt"), std::string::npos) << err;
    EXPECT_EQ(PcTestInput(0), KEYS_MASK);
}

// --- WAV capture ---

u32 Le32(const std::string &s, size_t at)
{
    // Each char goes through u8 first, because a signed char of 0x80 or more would otherwise
    // extend its sign over the higher bytes. The bytes 80 BB 00 00 give 0xBB80, or 48000. The
    // caller must make sure that at + 3 lies inside the string.
    return (u32)(u8)s[at] | ((u32)(u8)s[at + 1] << 8) | ((u32)(u8)s[at + 2] << 16) |
           ((u32)(u8)s[at + 3] << 24);
}

u16 Le16(const std::string &s, size_t at)
{
    return (u16)((u8)s[at] | ((u8)s[at + 1] << 8));
}

// Checks the fixed header and that both sizes match the file; returns the
// number of sample frames.
size_t CheckWav(const std::string &wav)
{
    // The ASSERT macros need a function that returns void, so the size is checked with EXPECT and
    // then tested again to leave before any read past the end.
    EXPECT_GE(wav.size(), 44u);
    if (wav.size() < 44)
        return 0;
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // A 16-byte format block for PCM with two channels of 16 bits. One sample frame is 2 * 2 = 4
    // bytes, so 48000 frames a second make 192000 bytes.
    EXPECT_EQ(Le32(wav, 16), 16u);
    EXPECT_EQ(Le16(wav, 20), 1u);
    EXPECT_EQ(Le16(wav, 22), 2u);
    EXPECT_EQ(Le32(wav, 24), 48000u);
    EXPECT_EQ(Le32(wav, 28), 192000u);
    EXPECT_EQ(Le16(wav, 32), 4u);
    EXPECT_EQ(Le16(wav, 34), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    u32 data = Le32(wav, 40);
    EXPECT_EQ(data, wav.size() - 44);
    // The RIFF size leaves out its own first 8 bytes, hence 36 + data instead of 44. For 30
    // frames, data is 120, this field 156 and the file 164 bytes.
    EXPECT_EQ(Le32(wav, 4), 36 + data);
    EXPECT_EQ(data % 4, 0u);
    return data / 4;
}

// The index counts single samples, not frames: frame n has its left sample at 2n and its right one
// at 2n + 1. The data must be known to be long enough, so callers check the file first.
s16 SampleAt(const std::string &wav, size_t index)
{
    return (s16)Le16(wav, 44 + 2 * index);
}

TEST(WavCapture, SamplesBecomeClampedTruncatedPcm)
{
    TempDir dir;
    std::string path = dir.file("out.wav");
    struct Case
    {
        float in;
        s16 out;
    };
    // Samples are scaled by 32767 and truncated toward zero: 0.5 gives 16383.5 and so 16383, and
    // -1.0 gives -32767. The value -32768 appears when clamping is needed: -1.00003 scales to
    // about -32767.98 and truncates to -32767, but -1.0001 falls below the range. NaN becomes
    // silence.
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 16383},
        {-0.5f, -16383},
        {1.0f, 32767},
        {-1.0f, -32767},
        {1.5f, 32767},
        {-2.0f, -32768},
        {-1.00003f, -32767},
        {-1.0001f, -32768},
        {0.00001f, 0},
        {-0.00002f, 0},
        {0.999f, 32734},
        {NAN, 0},
        {INFINITY, 32767},
        {-INFINITY, -32768},
        {1e30f, 32767},
    };
    std::vector<float> samples;
    for (const Case &c : cases)
        samples.push_back(c.in);
    // Capture takes stereo frames, so an odd number of cases needs a filler sample or the last
    // case would not be written.
    if (samples.size() % 2 != 0)
        samples.push_back(0.0f);

    ASSERT_EQ(PcTestOpenWav(path.c_str()), 0);
    PcTestCaptureAudio(samples.data(), (int)samples.size() / 2);
    // Neither a block of zero frames nor a null pointer may add data; the frame count checked
    // below would show it.
    PcTestCaptureAudio(samples.data(), 0);
    PcTestCaptureAudio(nullptr, 5);
    PcTestCloseWav();

    std::string wav = ReadFile(path);
    ASSERT_EQ(CheckWav(wav), samples.size() / 2);
    for (size_t i = 0; i < ARRAY_COUNT(cases); i++)
        EXPECT_EQ(SampleAt(wav, i), cases[i].out) << "sample " << cases[i].in;
}

TEST(WavCapture, BlocksAppendInOrderUntilClosed)
{
    TempDir dir;
    std::string path = dir.file("ramp.wav");
    // Large blocks cross the writer's internal chunks; left and right differ.
    const int kBlocks[] = {3000, 1, 1024, 1025, 7};
    ASSERT_EQ(PcTestOpenWav(path.c_str()), 0);
    int total = 0;
    for (int frames : kBlocks)
    {
        std::vector<float> block;
        for (int i = 0; i < frames; i++)
        {
            int n = total + i;
            // The added half keeps float rounding from changing the result: n + 0.5 scales back to
            // about n.5 and truncates to n. The right channel truncates toward zero in the same
            // way, to -n. As n runs on across blocks, a lost, repeated or swapped chunk shows up
            // as a wrong value.
            block.push_back(((float)(n % 30000) + 0.5f) / 32767.0f);
            block.push_back(-((float)(n % 20000) + 0.5f) / 32767.0f);
        }
        PcTestCaptureAudio(block.data(), frames);
        total += frames;
    }
    PcTestCloseWav();
    // Nothing is open now: these do nothing.
    float stray[2] = {0.5f, 0.5f};
    PcTestCaptureAudio(stray, 1);
    PcTestCloseWav();

    std::string wav = ReadFile(path);
    ASSERT_EQ(CheckWav(wav), (size_t)total);
    for (int n = 0; n < total; n++)
    {
        ASSERT_EQ(SampleAt(wav, 2 * (size_t)n), (s16)(n % 30000)) << n;
        ASSERT_EQ(SampleAt(wav, 2 * (size_t)n + 1), (s16) - (n % 20000)) << n;
    }
}

TEST(WavCapture, OpeningAgainFinishesTheFirstFile)
{
    TempDir dir;
    float samples[4] = {0.25f, -0.25f, 0.5f, -0.5f};
    ASSERT_EQ(PcTestOpenWav(dir.file("a.wav").c_str()), 0);
    PcTestCaptureAudio(samples, 2);
    // Opening b.wav without closing a.wav must complete the header of a.wav, and the next block
    // must go to b.wav alone.
    ASSERT_EQ(PcTestOpenWav(dir.file("b.wav").c_str()), 0);
    PcTestCaptureAudio(samples, 1);
    PcTestCloseWav();
    EXPECT_EQ(CheckWav(ReadFile(dir.file("a.wav"))), 2u);
    EXPECT_EQ(CheckWav(ReadFile(dir.file("b.wav"))), 1u);

    testing::internal::CaptureStderr();
    // A failed open leaves no capture active, so the two calls after it must do nothing. Capturing
    // stderr keeps the expected error message out of the test output.
    EXPECT_EQ(PcTestOpenWav(dir.file("no/such/dir.wav").c_str()), -1);
    testing::internal::GetCapturedStderr();
    PcTestCaptureAudio(samples, 2);
    PcTestCloseWav();
}

// Runs body in a child process and returns its exit code (128 + n for a
// signal).
template <typename Body>
int InChild(Body body)
{
    // Output still buffered at the fork would be copied into the child and could be printed twice.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
    {
        body();
        // The body is expected to end the process itself, so 100 means that it came back. _exit
        // also keeps the child from running the exit handlers and remaining tests of the parent.
        _exit(100);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(WavCapture, AFatalExitFinishesTheHeader)
{
    TempDir dir;
    std::string path = dir.file("fatal.wav");
    // The WAV is left open on purpose: the child never calls PcTestCloseWav, so correct sizes in
    // the header must come from the fatal exit. Code 101 marks a failed open, apart from the 1
    // expected of PcFatal.
    int code = InChild([&] {
        PcMessagesSetHeadless(true);
        float samples[200] = {};
        samples[0] = 0.5f;
        if (PcTestOpenWav(path.c_str()) != 0)
            _exit(101);
        PcTestCaptureAudio(samples, 100);
        PcFatal("test ends here");
    });
    EXPECT_EQ(code, 1);
    std::string wav = ReadFile(path);
    EXPECT_EQ(CheckWav(wav), 100u);
    EXPECT_EQ(SampleAt(wav, 0), 16383);
}

// Runs only as the child of the soft-reset test (which names the WAV file): a
// fresh process, which started no run, so the restart stays in its folder
// whatever runs earlier cases made in the test program.
TEST(WavCaptureChild, SoftReset)
{
    const char *path = getenv("ORVANE_TEST_RESET_WAV");
    if (path == nullptr)
        GTEST_SKIP() << "runs as the child of the soft-reset test";
    PcMessagesSetHeadless(true);
    // The process that takes over inherits this variable, and sRestartCheck then ends it with
    // kRestartedCode. Without it the new process would go on to main.
    setenv(kRestartedEnv, "1", 1);
    float samples[60] = {};
    ASSERT_EQ(PcTestOpenWav(path), 0);
    PcTestCaptureAudio(samples, 30);
    // Replacing the process discards its memory and unwritten buffers, so the WAV has to be
    // finished before that happens. If this call returned, the exit code would not be
    // kRestartedCode and the parent test would fail.
    PcRestartGame();
}

TEST(WavCapture, ASoftResetFinishesTheHeaderBeforeTheNewProcess)
{
    TempDir dir;
    std::string path = dir.file("reset.wav");
    // env sets the variable for the child alone, so SoftReset skips itself in an ordinary run of
    // all tests. The filter keeps the child from running anything else.
    auto r = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_TEST_RESET_WAV=" + path, orvane_test::SelfPath(),
                                      "--gtest_filter=WavCaptureChild.SoftReset"});
    EXPECT_EQ(r.exitCode, kRestartedCode) << r.output;
    EXPECT_EQ(CheckWav(ReadFile(path)), 30u);
}

// --- Frame captures ---

class FrameCapture : public ::testing::Test
{
protected:
    // The width is a global that outlives the test, so it goes back to 240 for whatever runs next.
    void TearDown() override { frame_width = 240; }

    // A pattern in which every pixel of the used width differs.
    static u32 Pixel(int x, int y) { return 0xFF000000u | (u32)(x & 0xFF) | ((u32)y << 8) | ((u32)(x >> 8) << 16); }

    static void Fill(int width)
    {
        frame_width = width;
        for (int y = 0; y < DISPLAY_HEIGHT; y++)
            for (int x = 0; x < width; x++)
                frame[(size_t)y * width + x] = Pixel(x, y);
    }

    // Loads a BMP and compares it with the pattern at the given width.
    static void ExpectPattern(const std::string &path, int width)
    {
        SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
        ASSERT_NE(loaded, nullptr) << SDL_GetError();
        // The loaded surface may have another pixel layout. RGBA32 fixes the byte order in memory,
        // which a little-endian machine reads as the same u32 that Pixel() builds.
        SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, width);
        EXPECT_EQ(rgba->h, DISPLAY_HEIGHT);
        // Comparison stops after five wrong pixels, so a broken image does not flood the output
        // with a failure for every pixel.
        int wrong = 0;
        for (int y = 0; y < rgba->h && wrong < 5; y++)
            for (int x = 0; x < rgba->w && wrong < 5; x++)
            {
                u32 got;
                // The row offset uses pitch, since SDL may pad rows beyond width * 4 bytes.
                memcpy(&got, (const u8 *)rgba->pixels + (size_t)y * rgba->pitch + 4 * (size_t)x, 4);
                if (got != Pixel(x, y))
                {
                    wrong++;
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got;
                }
            }
        SDL_FreeSurface(rgba);
    }

    TempDir dir;
};

TEST_F(FrameCapture, TheBmpHoldsTheFrameAtItsWidth)
{
    for (int width : {240, 432, 960, 1})
    {
        Fill(width);
        std::string path = dir.file("frame" + std::to_string(width) + ".bmp");
        save_frame(path.c_str());
        ExpectPattern(path, width);
        // A finished save must not leave a temporary file beside the image.
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

TEST_F(FrameCapture, ShotsAreNamedByFrameNumber)
{
    Fill(240);
    PcTestWriteShots(dir.path().c_str(), 0);
    // The number is padded to at least six digits but not cut to six, so 1234567 keeps all seven.
    PcTestWriteShots(dir.path().c_str(), 1234567);
    ExpectPattern(dir.file("f000000.bmp"), 240);
    ExpectPattern(dir.file("f1234567.bmp"), 240);

    testing::internal::CaptureStderr();
    // The folder does not exist and is not created for the caller; both writers must report the
    // full path they could not write.
    PcTestWriteShots(dir.file("missing").c_str(), 12);
    save_frame(dir.file("missing/last.bmp").c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing/f000012.bmp"), std::string::npos) << err;
    EXPECT_NE(err.find("missing/last.bmp"), std::string::npos) << err;
}

// --- Whole runs ---

TEST(AutomatedRun, TheScriptSetsTheKeysOfTheNextFrame)
{
    TempDir dir;
    // A covers frames 8 to 12 and B frame 10 alone. A run of 10 frames plays 0 to 9, and the
    // register then already shows A and B for frame 10.
    WriteFile(dir.file("keys.txt"), "8 A 5\n10 B 1\n");
    // After the last of N frames the register holds what frame N would read.
    const FrameKeys cases[] = {
        {7, 0},
        {8, A_BUTTON},
        {10, A_BUTTON | B_BUTTON},
        {11, A_BUTTON},
        {13, 0},
    };
    for (const FrameKeys &c : cases)
    {
        // The runs share this process, and each one loads the script again on top of the presses
        // already there.
        PcTestClearInput();
        int code = orvane_test::RunInProcess({"--headless", "--frames", std::to_string(c.frame), "--input",
                                              dir.file("keys.txt"), "--save-file", dir.file("k.sav")});
        ASSERT_EQ(code, 0);
        EXPECT_EQ(PcIoRead16(REG_OFFSET_KEYINPUT), Held(c.held)) << "after " << c.frame << " frames";
    }
    PcTestClearInput();
}

TEST(AutomatedRun, TheSameScriptGivesTheSameFiles)
{
    TempDir shared;
    WriteFile(shared.file("keys.txt"), "3 A 4\n8 START+DOWN 6\n20 B\n");
    std::vector<std::string> names = {"last.bmp", "out.wav"};
    // With 30 frames, 0 to 29, a shot every 7 falls on 0, 7, 14, 21 and 28. Frame 35 would be the
    // next, and its absence is checked after each run.
    for (int f = 0; f < 30; f += 7)
    {
        char name[32];
        snprintf(name, sizeof(name), "shots/f%06d.bmp", f);
        names.push_back(name);
    }

    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; run++)
    {
        // Each run gets a new folder, so a file left by the first cannot pass for output of the
        // second. The contents are read into memory because the folder object ends with the loop
        // pass.
        TempDir work;
        ASSERT_TRUE(std::filesystem::create_directory(work.file("shots")));
        auto result = orvane_test::RunGame({"--headless", "--frames", "30", "--input", shared.file("keys.txt"),
                                            "--wav", "out.wav", "--dump", "last.bmp", "--shots", "7", "shots"},
                                           work.path());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::vector<std::string> files;
        for (const std::string &name : names)
        {
            ASSERT_TRUE(std::filesystem::exists(work.file(name))) << name;
            files.push_back(ReadFile(work.file(name)));
        }
        EXPECT_FALSE(std::filesystem::exists(work.file("shots/f000035.bmp")));
        // Index 1 is out.wav, following the order of names. Two equally broken files would compare
        // as equal, so the header is checked separately.
        CheckWav(files[1]);
        runs.push_back(files);
    }
    // Comparing inside EXPECT_TRUE keeps the binary contents out of a failure message, which
    // EXPECT_EQ would print.
    for (size_t i = 0; i < names.size(); i++)
        EXPECT_TRUE(runs[0][i] == runs[1][i]) << names[i] << " differs between the runs";
}

}   // namespace
