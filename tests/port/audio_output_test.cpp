// The audio output device: the ring between the mixer and the device's
// callback, the adjustable read rate, silent runs and the real SDL device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pc_audio.h"
#include "pc_automation.h"
#include "sdl_audio_driver.h"
#include "test_support.h"

using orvane_test::ReadFile;
using orvane_test::SdlAudioDriver;
using orvane_test::TempDir;

namespace {

// Frame k of a test signal: a rising ramp on the left, its negation on the
// right, never 0 so that silence stands out.
float RampAt(u32 k)
{
    return (float)(k + 1);
}

void PushRamp(u32 first, u32 count)
{
    std::vector<float> frames(2 * (size_t)count);
    for (u32 i = 0; i < count; i++)
    {
        frames[2 * i] = RampAt(first + i);
        frames[2 * i + 1] = -RampAt(first + i);
    }
    PcAudioPush(frames.data(), (int)count);
}

void PushConstant(float value, u32 count)
{
    std::vector<float> frames(2 * (size_t)count, value);
    PcAudioPush(frames.data(), (int)count);
}

// Runs the callback for that many output frames; interleaved stereo.
std::vector<float> Pull(int frames)
{
    std::vector<float> out(2 * (size_t)frames, 12345.0f);
    PcAudioCallback(nullptr, reinterpret_cast<u8 *>(out.data()), frames * 8);
    return out;
}

// Pushes and callbacks on a ring driven directly, without a device.
class AudioRing : public ::testing::Test
{
protected:
    void SetUp() override { PcAudioShutdown(); }
    void TearDown() override { PcAudioShutdown(); }
};

// Positions near 0, just before the 32-bit wrap and far enough below it that
// the ring's contents straddle it.
const u32 kBases[] = {0u, 0xFFFFFFFFu, 0u - 1000u, 0u - 16383u, 0x7FFFFFFFu};

struct EdgeCase
{
    const char *what;
    u32 held;       // ramp frames in the ring first
    u32 push;       // ramp frames pushed next
    int pull;       // output frames asked of the callback then
    u32 stored;     // of the pushed frames
    u32 consumed;   // frames the read position moves
    double frac;    // read fraction afterwards
    int heard;      // output frames taken from the ring; the rest are silent
};

TEST_F(AudioRing, EdgeCasesBehaveTheSameAtEveryPosition)
{
    // The rates at fills of 2 and 300.
    const double r2 = 1.0 - 1918.0 / 1920 * 0.005;
    const double r300 = 1.0 - 1620.0 / 1920 * 0.005;
    const EdgeCase cases[] = {
        {"a push beyond the free room stores what fits", 16000, 804, 0, 383, 0, 0.0, 0},
        {"a push into a ring one short of full stores one", 16382, 804, 0, 1, 0, 0.0, 0},
        {"a full ring stores nothing", 16383, 804, 0, 0, 0, 0.0, 0},
        {"a push into an empty ring stores all", 0, 804, 0, 804, 0, 0.0, 0},
        {"an empty ring gives silence", 0, 0, 16, 0, 0, 0.0, 0},
        {"one frame gives silence and stays", 1, 0, 16, 0, 0, 0.0, 0},
        {"two frames give two frames, then silence", 2, 0, 4, 0, 1, 2 * r2 - 1, 2},
        {"the target fill reads at 1", 1920, 0, 512, 0, 512, 0.0, 512},
        {"half the target reads 0.25 % slower", 960, 0, 512, 0, 510, 512 * 0.9975 - 510, 512},
        {"twice the target reads 0.5 % faster", 3840, 0, 512, 0, 514, 512 * 1.005 - 514, 512},
        {"a full ring reads no faster", 16383, 0, 512, 0, 514, 512 * 1.005 - 514, 512},
        {"a drained ring stops at its last frame", 300, 0, 512, 0, 299, 301 * r300 - 299, 301},
    };
    for (const EdgeCase &c : cases)
    {
        std::vector<float> nearZero;
        PcAudioRingState zeroAfter{};
        for (u32 base : kBases)
        {
            SCOPED_TRACE(::testing::Message() << c.what << ", positions from " << base);
            PcAudioTestAttachRing(base);
            PushRamp(0, c.held);
            PushRamp(c.held, c.push);
            PcAudioRingState afterPush = PcAudioRingView();
            EXPECT_EQ(afterPush.writePos - base, c.held + c.stored);
            EXPECT_EQ(afterPush.fill, c.held + c.stored);

            std::vector<float> out = Pull(c.pull);
            PcAudioRingState after = PcAudioRingView();
            EXPECT_EQ(after.readPos - base, c.consumed);
            EXPECT_EQ(after.fill, c.held + c.stored - c.consumed);
            EXPECT_NEAR(after.readFrac, c.frac, 1e-9);

            // What is heard follows the ramp at the rate of the entry fill.
            double rate = PcAudioReadRate(c.held + c.stored);
            int heard = 0;
            while (heard < c.pull && out[2 * heard] != 0.0f)
            {
                EXPECT_NEAR(out[2 * heard], 1.0 + heard * rate, 0.01) << "frame " << heard;
                EXPECT_EQ(out[2 * heard + 1], -out[2 * heard]);
                heard++;
            }
            EXPECT_EQ(heard, c.heard);
            for (int i = heard; i < c.pull; i++)
                ASSERT_TRUE(out[2 * i] == 0.0f && out[2 * i + 1] == 0.0f) << "frame " << i;

            if (base == kBases[0])
            {
                nearZero = out;
                zeroAfter = after;
            }
            else
            {
                EXPECT_EQ(out, nearZero);
                EXPECT_EQ(after.readFrac, zeroAfter.readFrac);
                EXPECT_EQ(after.fill, zeroAfter.fill);
            }
        }
    }
}

TEST(AudioReadRate, LeansTowardTheTargetFillWithinHalfAPercent)
{
    const struct
    {
        u32 fill;
        double rate;
    } cases[] = {
        {0, 0.995},
        {1, 1.0 - 1919.0 / 1920 * 0.005},
        {480, 0.99625},
        {960, 0.9975},
        {1919, 1.0 - 0.005 / 1920},
        {1920, 1.0},
        {2880, 1.0025},
        {3839, 1.005 - 0.005 / 1920},
        {3840, 1.005},
        {3841, 1.005},
        {16383, 1.005},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(PcAudioReadRate(c.fill), c.rate, 1e-12) << "fill " << c.fill;
}

TEST_F(AudioRing, UnderrunGivesSilenceAndKeepsTheReadFraction)
{
    for (u32 base : kBases)
    {
        SCOPED_TRACE(::testing::Message() << "positions from " << base);
        // Leave old frames all over the ring's memory, then start again.
        PcAudioTestAttachRing(base);
        PushConstant(99.0f, PC_AUDIO_RING_FULL);
        PcAudioTestAttachRing(base);

        PushRamp(0, 600);
        double rate = PcAudioReadRate(600);
        std::vector<float> out = Pull(1024);
        int heard = 0;
        while (heard < 1024 && out[2 * heard] != 0.0f)
        {
            ASSERT_NEAR(out[2 * heard], 1.0 + heard * rate, 0.01) << "frame " << heard;
            heard++;
        }
        EXPECT_EQ(heard, (int)std::ceil(599 / rate));
        for (int i = heard; i < 1024; i++)
            ASSERT_TRUE(out[2 * i] == 0.0f && out[2 * i + 1] == 0.0f) << "frame " << i;

        PcAudioRingState starved = PcAudioRingView();
        EXPECT_EQ(starved.fill, 1u);
        EXPECT_GT(starved.readFrac, 0.0);
        out = Pull(512);
        for (float s : out)
            ASSERT_EQ(s, 0.0f);
        PcAudioRingState still = PcAudioRingView();
        EXPECT_EQ(still.readPos, starved.readPos);
        EXPECT_EQ(still.readFrac, starved.readFrac);

        // New frames continue from the same place between frames.
        PushRamp(600, 300);
        out = Pull(1);
        EXPECT_NEAR(out[0], RampAt(599) + starved.readFrac, 0.001);
    }
}

struct PaceCase
{
    const char *what;
    double producer;   // the game's audio frames per device frame
    bool keepsUp;      // within what the read rate can make up for
};

// The game pushes one sound frame each 1/59.7275 s (803 or 804 frames at the
// nominal pace, scaled by the producer's speed); the device pulls 512 frames
// each 512/48000 s. The ring starts at its target fill.
TEST_F(AudioRing, ProducerAndConsumerAtDifferentPaces)
{
    const PaceCase cases[] = {
        {"the same pace", 1.0, true},
        {"a game 0.1 % slow", 0.999, true},
        {"a game 0.2 % slow", 0.998, true},
        {"a game 0.3 % fast", 1.003, true},
        {"a game 0.45 % fast", 1.0045, true},
        {"a game 2 % slow", 0.98, false},
    };
    const double kGameFrame = 1.0 / 59.7275;
    const double kDeviceBuffer = 512.0 / 48000.0;
    const double kSeconds = 20.0;
    for (const PaceCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        PcAudioTestAttachRing(0u - 5000u);
        u32 pushed = 0;
        PushRamp(pushed, PC_AUDIO_TARGET_FILL);
        pushed += PC_AUDIO_TARGET_FILL;

        double gameClock = 0.0, deviceClock = 0.0, carry = 0.0;
        float lastHeard = 0.0f;
        int silent = 0;
        double lateFill = 0.0;
        int lateCallbacks = 0;
        u32 lowest = PC_AUDIO_RING_FULL, highest = 0;
        while (deviceClock < kSeconds)
        {
            if (gameClock <= deviceClock)
            {
                carry += 48000.0 * c.producer * kGameFrame;
                u32 n = (u32)carry;
                carry -= n;
                PcAudioRingState before = PcAudioRingView();
                PushRamp(pushed, n);
                pushed += n;
                ASSERT_EQ(PcAudioRingView().fill, before.fill + n) << "frames dropped at " << gameClock;
                gameClock += kGameFrame;
                continue;
            }
            u32 fill = PcAudioRingView().fill;
            lowest = std::min(lowest, fill);
            highest = std::max(highest, fill);
            if (deviceClock > kSeconds - 5.0)
            {
                lateFill += fill;
                lateCallbacks++;
            }
            std::vector<float> out = Pull(PC_AUDIO_BUFFER_FRAMES);
            for (int i = 0; i < PC_AUDIO_BUFFER_FRAMES; i++)
            {
                if (out[2 * i] == 0.0f && out[2 * i + 1] == 0.0f)
                {
                    silent++;
                    continue;
                }
                // Every frame heard moves on from the last one by the read
                // rate (the ramp's floats are exact to 1/16 here), across a
                // stretch of silence too: no repeat, no jump, no stale frame.
                float step = out[2 * i] - lastHeard;
                ASSERT_TRUE(lastHeard == 0.0f || (step > 0.9f && step < 1.1f))
                    << "at " << deviceClock << " s frame " << i << ": " << lastHeard << " then " << out[2 * i];
                ASSERT_EQ(out[2 * i + 1], -out[2 * i]);
                lastHeard = out[2 * i];
            }
            deviceClock += kDeviceBuffer;
        }
        if (!c.keepsUp)
        {
            EXPECT_GT(silent, 0);
            EXPECT_LT(highest, (u32)PC_AUDIO_TARGET_FILL + 804u);
            continue;
        }
        // The ring settles where the read rate matches the game's pace: the
        // fill that leans the rate by the producer's offset, within a game
        // frame's worth either way.
        EXPECT_EQ(silent, 0);
        double settle = PC_AUDIO_TARGET_FILL * (1.0 + (c.producer - 1.0) / 0.005);
        double meanLate = lateFill / lateCallbacks;
        EXPECT_NEAR(meanLate, settle, 804.0) << "lowest " << lowest << " highest " << highest;
        EXPECT_LT(highest, 2u * PC_AUDIO_TARGET_FILL + 804u + 512u);
    }
}

// A WAV capture of a run, and the sound frames that go into it.
class SilentRun : public ::testing::Test
{
protected:
    void SetUp() override { PcAudioShutdown(); }
    void TearDown() override
    {
        PcAudioShutdown();
        PcTestCloseWav();
    }

    // Frame k: left (k mod 500) / 1024, right its negation; exact as floats
    // and after scaling to 16 bits.
    static float Level(u32 k) { return (float)(k % 500) / 1024.0f; }

    static std::vector<float> SoundFrame(u32 first, u32 count)
    {
        std::vector<float> frames(2 * (size_t)count);
        for (u32 i = 0; i < count; i++)
        {
            frames[2 * i] = Level(first + i);
            frames[2 * i + 1] = -Level(first + i);
        }
        return frames;
    }

    TempDir dir;
};

struct SilentCase
{
    const char *what;
    const char *driver;       // SDL audio driver to initialise, or none
    bool deviceFileMissing;   // the disk driver's output file cannot be made
    int muted;
};

TEST_F(SilentRun, WavCaptureReceivesEveryFrameAndNothingIsReported)
{
    const SilentCase cases[] = {
        {"muted, SDL audio not initialised", nullptr, false, 1},
        {"muted, with a working driver", "dummy", false, 1},
        {"SDL audio not initialised", nullptr, false, 0},
        {"the device does not open", "disk", true, 0},
    };
    for (const SilentCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string wavPath = dir.file("capture.wav");
        std::string deviceFile = dir.file("missing/device.raw");
        std::optional<SdlAudioDriver> sdl;
        if (c.driver != nullptr)
        {
            sdl.emplace(c.driver, deviceFile);
            ASSERT_TRUE(sdl->started()) << SDL_GetError();
        }
        ASSERT_EQ(PcTestOpenWav(wavPath.c_str()), 0);

        ::testing::internal::CaptureStderr();
        PcAudioInit(c.muted);
        const u32 lengths[] = {803, 804, 804, 803};
        u32 total = 0;
        for (u32 n : lengths)
        {
            std::vector<float> frames = SoundFrame(total, n);
            PcAudioPush(frames.data(), (int)n);
            total += n;
        }
        std::string reported = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(PcAudioDevice(), 0u);
        EXPECT_EQ(PcAudioRingView().writePos, 0u) << "a silent run stores nothing";
        EXPECT_EQ(reported, "");
        PcAudioShutdown();
        PcTestCloseWav();
        sdl.reset();

        std::string wav = ReadFile(wavPath);
        ASSERT_EQ(wav.size(), 44u + 4u * total);
        for (u32 k = 0; k < total; k++)
        {
            s16 left, right;
            memcpy(&left, wav.data() + 44 + 4 * k, 2);
            memcpy(&right, wav.data() + 46 + 4 * k, 2);
            s16 want = (s16)std::trunc(Level(k) * 32767.0);
            ASSERT_EQ(left, want) << "frame " << k;
            ASSERT_EQ(right, -want) << "frame " << k;
        }
    }
}

// Polls until the ring holds fewer than two frames (the device consumed what
// it could); false after ten seconds.
bool WaitUntilDrained()
{
    for (int i = 0; i < 2000; i++)
    {
        if (PcAudioRingView().fill < 2)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct DeviceCase
{
    const char *driver;
    bool writesFile;   // the disk driver writes what the callback produced
};

TEST(AudioDevice, OpensAndConsumesThroughSdl)
{
    const DeviceCase cases[] = {{"dummy", false}, {"disk", true}};
    for (const DeviceCase &c : cases)
    {
        SCOPED_TRACE(c.driver);
        TempDir dir;
        std::string deviceFile = dir.file("device.raw");
        std::optional<SdlAudioDriver> sdl(std::in_place, c.driver, deviceFile);
        ASSERT_TRUE(sdl->started()) << SDL_GetError();

        PcAudioInit(0);
        ASSERT_NE(PcAudioDevice(), 0u) << SDL_GetError();
        EXPECT_EQ(SDL_GetAudioDeviceStatus(PcAudioDevice()), SDL_AUDIO_PLAYING);
        const u32 kFrames = 2400;
        PushRamp(0, kFrames);
        EXPECT_TRUE(WaitUntilDrained());
        PcAudioRingState drained = PcAudioRingView();
        EXPECT_EQ(drained.writePos, kFrames);
        EXPECT_EQ(drained.readPos, kFrames - 1);
        PcAudioShutdown();
        EXPECT_EQ(PcAudioDevice(), 0u);
        sdl.reset();
        if (!c.writesFile)
            continue;

        // The device played silence, then the ramp at about the nominal rate,
        // then silence again.
        std::string raw = ReadFile(deviceFile);
        ASSERT_EQ(raw.size() % 8, 0u);
        std::vector<float> out(raw.size() / 4);
        memcpy(out.data(), raw.data(), raw.size());
        size_t i = 0;
        while (i < out.size() / 2 && out[2 * i] == 0.0f)
            i++;
        ASSERT_LT(i, out.size() / 2) << "nothing of the ramp was played";
        EXPECT_EQ(out[2 * i], RampAt(0));
        size_t heard = 1;
        for (i++; i < out.size() / 2 && out[2 * i] != 0.0f; i++, heard++)
        {
            float step = out[2 * i] - out[2 * i - 2];
            ASSERT_TRUE(step > 0.99f && step < 1.01f) << "frame " << heard << ": " << step;
            ASSERT_EQ(out[2 * i + 1], -out[2 * i]);
        }
        EXPECT_NEAR((double)heard, kFrames, kFrames * 0.006);
        for (; i < out.size() / 2; i++)
            ASSERT_TRUE(out[2 * i] == 0.0f && out[2 * i + 1] == 0.0f) << "after the ramp, frame " << i;
    }
}

}   // namespace
