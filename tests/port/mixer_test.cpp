// The software mixer: frame lengths, the emulated tone generator measured in
// the mixed output, direct-sound playback and its renderings, the diagnostic
// variables, the chat beep, and the mixer feeding the audio output's ring
// and the WAV capture.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "pc_mixer.h"
#include "pc_settings.h"
#include "sdl_audio_driver.h"
#include "system/sound_sequencer.h"
#include "sound_support.h"
#include "test_support.h"
#include "vnt/hardware.h"
#include "pc_asset.h"

using namespace orvane_test;

namespace {

// The samples must follow the header directly, because a playing channel finds them at the wave's
// address plus WAVE_DATA_OFFSET.
struct MixWave
{
    WaveData head;
    u8 data[1024];
};

MixWave sWaves[4];
PC_GAME_RECORD(sWaves);

// The mixed output of the last game frames, interleaved stereo.
using Frames = std::vector<float>;

class MixerTest : public ::testing::Test
{
protected:
    // Tests with a table of cases call this again for each case, to get a silent driver and mixer.
    // It also zeroes sWaves, so a wave has to be made after the call, and it unsets both
    // variables, so those have to be set after it too.
    void SetUp() override
    {
        unsetenv("PC_MIX_ONLY");
        unsetenv("PC_PSG_ONLY");
        PcAudioShutdown();
        StartSoundDriver();
        gSoundInfo.masterVolume = 15;
        PcMixerReset();
        gPcSettings = kPcSettingsDefaults;
        gPcSettings.volume = 10;
        // Selects the fine rendering; the plain one has its own test.
        gPcSettings.hq_audio = 1;
        memset(sWaves, 0, sizeof(sWaves));
    }
    void TearDown() override
    {
        // Environment variables belong to the process and would silence parts of the sound in
        // later tests.
        unsetenv("PC_MIX_ONLY");
        unsetenv("PC_PSG_ONLY");
        PcAudioShutdown();
        PcMixerReset();
        gPcSettings = kPcSettingsDefaults;
    }

    // n game frames of the mixer alone.
    static Frames Mix(int n)
    {
        // The driver's own step is left out, so tone registers written by a test are mixed as they
        // stand.
        Frames all;
        for (int i = 0; i < n; i++)
        {
            PcMixerVBlank(&gSoundInfo);
            Append(&all);
        }
        return all;
    }

    // n frames of the driver's whole frame step.
    static Frames Run(int n)
    {
        Frames all;
        for (int i = 0; i < n; i++)
        {
            // Includes the mixer, whose finished frame is then fetched. Needed for direct-sound
            // channels, whose start flag and envelope are handled in the driver's step.
            sq4SoundMain();
            Append(&all);
        }
        return all;
    }

    static void Append(Frames *all)
    {
        int count;
        const float *frame = PcMixerLastFrame(&count);
        // count is in stereo frames, so the range holds twice as many floats. They are copied at
        // once because the pointer refers to the latest frame.
        all->insert(all->end(), frame, frame + 2 * count);
    }

    static std::vector<float> Side(const Frames &frames, int side)
    {
        std::vector<float> out;
        // Left samples are at even positions and right ones at odd, so side is 0 or 1.
        for (size_t i = side; i < frames.size(); i += 2)
            out.push_back(frames[i]);
        return out;
    }

    // The tone-generator sum before its DC filter, from one side of the
    // output at volume 10 (the filter is y = x - x' + 0.998 y').
    static std::vector<double> UndoDcFilter(const std::vector<float> &side)
    {
        std::vector<double> x(side.size());
        // Both start at 0, so the input has to begin with the first frame after a mixer reset;
        // from later on, the result would be shifted.
        double prevX = 0.0, prevY = 0.0;
        for (size_t j = 0; j < side.size(); j++)
        {
            // 512 undoes the output scale at volume 10. A step to 10 leaves the filter as 10,
            // 9.98, ...; the second value gives 10 + 9.98 - 0.998 * 10 = 10, so the flat top of a
            // square comes back flat.
            double y = side[j] * 512.0;
            x[j] = prevX + y - 0.998 * prevY;
            prevX = x[j];
            prevY = y;
        }
        return x;
    }

    // A wave of the given samples (signed 8-bit unless compressed bytes).
    static WaveData *MakeWave(int slot, const std::vector<int> &bytes, u32 size, u32 loopStart, bool loops,
                              u16 type = 0)
    {
        // size counts samples, not bytes: a compressed wave passes 128 with 66 bytes. The byte
        // list must fit into data, 1024 at most, and slot runs from 0 to 3.
        MixWave &w = sWaves[slot];
        w.head.type = type;
        w.head.status = loops ? 0x4000 : 0;
        w.head.freq = 0x80000000u;
        w.head.loopStart = loopStart;
        w.head.size = size;
        for (size_t i = 0; i < bytes.size(); i++)
            w.data[i] = (u8)bytes[i];
        return &w.head;
    }

    // Direct-sound channel i, set to start as a note-on leaves it: full
    // volume on both sides, full attack, fixed frequency (the driver's own
    // rate) unless a frequency is given.
    static SoundChannel *StartChannel(int i, const WaveData *wave, u8 type = TONE_FIXED, u32 offset = 0,
                                      u32 frequency = 0)
    {
        SoundChannel *chan = &gSoundInfo.chans[i];
        *chan = SoundChannel{};
        // The start flag is what makes the driver's next step begin the note, so the caller has to
        // use Run, not Mix.
        chan->statusFlags = CHAN_START;
        chan->type = type;
        chan->rightVolume = 255;
        chan->leftVolume = 255;
        chan->attack = 255;
        chan->decay = 255;
        chan->sustain = 255;
        chan->release = 255;
        chan->wav = PcAddrOf(wave);
        // Before the start, count holds the offset of the first sample to play; once the channel
        // runs it holds the samples that are left.
        chan->count = offset;
        chan->frequency = frequency;
        return chan;
    }

    // A tone channel as the driver's register writes leave it at a trigger.
    static void TriggerSquare(int ch, int freq, int duty, u8 envelope = 0xF0)
    {
        // Any value other than 1 selects channel 2.
        bool one = ch == 1;
        gPcIo[one ? SOUND_REG_NR11 : SOUND_REG_NR21] = (u8)(duty << 6);
        gPcIo[one ? SOUND_REG_NR12 : SOUND_REG_NR22] = envelope;
        // The 11-bit frequency is split: the cast keeps the low eight bits, and the top three go
        // into the next register beside the trigger bit. 1536 is 0x600, giving 0x00 and 0x86.
        gPcIo[one ? SOUND_REG_NR13 : SOUND_REG_NR23] = (u8)freq;
        gPcIo[one ? SOUND_REG_NR14 : SOUND_REG_NR24] = (u8)(0x80 | (freq >> 8));
    }

    static void TriggerNoise(u8 clock)
    {
        gPcIo[SOUND_REG_NR41] = 0;
        // Volume 15 with no envelope steps, so the level stays put while it is measured.
        gPcIo[SOUND_REG_NR42] = 0xF0;
        gPcIo[SOUND_REG_NR43] = clock;
        gPcIo[SOUND_REG_NR44] = 0x80;
    }
};

// --- Frame lengths ---

TEST_F(MixerTest, FramesAverageTheHandheldFramePeriod)
{
    const int kFrames = 1000;
    double total = 0.0;
    for (int i = 0; i < kFrames; i++)
    {
        PcMixerVBlank(&gSoundInfo);
        int n;
        PcMixerLastFrame(&n);
        // A frame is 803.65 output samples long on average, so the mixer has to carry the fraction
        // over. Ending each frame at 804 would be 350 too many after 1000 frames.
        ASSERT_TRUE(n == 803 || n == 804) << "frame " << i << ": " << n;
        total += n;
    }
    // The console's clock cycles per frame over its clock rate, times the output rate: 803.6499
    // per frame.
    EXPECT_NEAR(total, kFrames * 48000.0 * 280896.0 / 16777216.0, 1.0);
}

// --- Tone generator ---

// Rising edges of a square recovered from the output: its period in frames
// and the share of frames at its high level.
struct SquareMeasure
{
    double period;
    double duty;
};

SquareMeasure MeasureSquare(const std::vector<double> &x)
{
    // The midpoint between the extremes separates high from low whatever the volume. x must not be
    // empty.
    double high = *std::max_element(x.begin(), x.end());
    double low = *std::min_element(x.begin(), x.end());
    double mid = (high + low) / 2;
    std::vector<size_t> rises;
    size_t above = 0;
    for (size_t j = 1; j < x.size(); j++)
    {
        if (x[j] > mid)
            above++;
        if (x[j - 1] <= mid && x[j] > mid)
            rises.push_back(j);
    }
    // A channel that doesn't sound has no edges. Its period of 0 turns into an infinite frequency
    // in the caller, which fails the comparison.
    if (rises.size() < 2)
        return {0.0, 0.0};
    // Whole periods only, for the share.
    size_t inside = 0;
    for (size_t j = rises.front(); j < rises.back(); j++)
        inside += x[j] > mid;
    double span = (double)(rises.back() - rises.front());
    // Averaging over many periods recovers fractions: 256 Hz has a period of 187.5 frames, which
    // single edges show as 187 or 188.
    return {span / (rises.size() - 1), inside / span};
}

struct SquareCase
{
    int channel;
    int freq;   // 11-bit register value
    int duty;   // length register bits 6-7
    double hz;
    double share;
};

TEST_F(MixerTest, SquareChannelsSoundAtTheirRegisterFrequencyAndDuty)
{
    // The frequency is 131072 / (2048 - freq): 1536 gives 131072 / 512 = 256 Hz, and 1920 gives
    // 131072 / 128 = 1024 Hz.
    const SquareCase cases[] = {
        {1, 1536, 2, 256.0, 0.5},
        {1, 1792, 0, 512.0, 0.125},
        {2, 1024, 1, 128.0, 0.25},
        {2, 1920, 3, 1024.0, 0.75},
    };
    for (const SquareCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " freq " << c.freq);
        SetUp();
        // The upper four bits route channels 1 to 4 to the left: 0x10 for channel 1, 0x20 for
        // channel 2.
        gPcIo[SOUND_REG_NR51] = (u8)(1 << (c.channel + 3));   // left only
        TriggerSquare(c.channel, c.freq, c.duty);
        // Mixed from right after the reset, as UndoDcFilter requires. 20 game frames hold about 85
        // periods of the 256 Hz tone.
        Frames out = Mix(20);
        SquareMeasure m = MeasureSquare(UndoDcFilter(Side(out, 0)));
        EXPECT_NEAR(48000.0 / m.period, c.hz, c.hz * 0.002);
        EXPECT_NEAR(m.duty, c.share, 0.02);
        for (float v : Side(out, 1))
            ASSERT_EQ(v, 0.0f) << "the right side is not selected";
    }
}

TEST_F(MixerTest, SweepRaisesChannelOneUntilItOverflows)
{
    gPcIo[SOUND_REG_NR51] = 0x10;
    // With shift 1 a clock adds half the current frequency, so 0x100 becomes 0x180 and then 0x240
    // in the first frame.
    gPcIo[SOUND_REG_NR10] = 0x11;   // every sweep clock, upwards, shift 1
    TriggerSquare(1, 0x100, 2);
    // Two sweep clocks (128 Hz) fall in the first frame.
    Frames out = Mix(1);
    // The swept frequency is written back to the registers: 0x240 shows as 0x40 here and 2 in the
    // low bits of the next one.
    EXPECT_EQ(gPcIo[SOUND_REG_NR13], 0x40);
    EXPECT_EQ(gPcIo[SOUND_REG_NR14] & 7, 2);
    // A trigger bit left set would start the note afresh on the next frame.
    EXPECT_EQ(gPcIo[SOUND_REG_NR14] & 0x80, 0) << "the trigger was taken";
    // 0x240, 0x360, 0x510, 0x798: the next step would pass 0x7FF.
    Frames more = Mix(3);
    out.insert(out.end(), more.begin(), more.end());
    std::vector<double> x = UndoDcFilter(Side(out, 0));
    // The step after 0x798 would be 0xB64, over the limit, so the channel goes off and the
    // registers keep the last valid frequency.
    EXPECT_EQ(gPcIo[SOUND_REG_NR13], 0x98);
    EXPECT_EQ(gPcIo[SOUND_REG_NR14] & 7, 7);
    // Not an exact 0, because undoing the filter from float samples leaves rounding errors.
    for (size_t j = x.size() - 200; j < x.size(); j++)
        ASSERT_NEAR(x[j], 0.0, 1e-3) << "the channel is off";
}

// The noise generator's register in its two widths, written from their
// definition: the exclusive-or of the two lowest bits enters at the top.
u16 ReferenceNoise(u16 r, int bits)
{
    // Two examples at 7 bits: 0x7F has equal low bits and becomes 0x3F; 0x01 has unequal ones and
    // becomes 0x40.
    u16 feedback = (r ^ (r >> 1)) & 1;
    return (u16)((r >> 1) | (feedback << (bits - 1)));
}

TEST_F(MixerTest, NoiseRegisterRunsItsFifteenAndSevenBitSequences)
{
    struct Width
    {
        bool narrow;
        int bits;
        u32 period;
    };
    for (const Width &w : {Width{false, 15, 32767}, Width{true, 7, 127}})
    {
        SCOPED_TRACE(w.bits);
        u16 lfsr = 0x7FFF;
        // Both registers start with all bits set. In the narrow mode just the low seven bits of
        // lfsr are compared, since the reference has no others.
        u16 ref = (u16)((1u << w.bits) - 1);
        u16 mask = ref;
        u32 period = 0;
        // The limit lies above the longest sequence, 32767 steps. If the start value doesn't
        // return, period stays 0 and the check below fails.
        for (u32 step = 1; step <= 40000 && period == 0; step++)
        {
            lfsr = PcNoiseStep(lfsr, w.narrow);
            ref = ReferenceNoise(ref, w.bits);
            ASSERT_EQ(lfsr & mask, ref) << "step " << step;
            // Back at the starting value. A register of n bits passes through 2^n - 1 states,
            // since all zeros can't occur.
            if ((lfsr & mask) == mask)
                period = step;
        }
        EXPECT_EQ(period, w.period);
    }
}

TEST_F(MixerTest, NoiseChannelPlaysTheRegisterSequence)
{
    for (bool narrow : {false, true})
    {
        SCOPED_TRACE(narrow ? "7-bit" : "15-bit");
        SetUp();
        // Bit 7 is the noise channel on the left side.
        gPcIo[SOUND_REG_NR51] = 0x80;
        // Divisor code 0, shift 11: 1048576 / 4096 = 256 steps a second,
        // 187.5 output frames each.
        TriggerNoise((u8)(0xB0 | (narrow ? 8 : 0)));
        // About 24100 output frames, enough for the 120 steps of 187.5 checked below.
        std::vector<double> x = UndoDcFilter(Side(Mix(30), 0));
        int bits = narrow ? 7 : 15;
        u16 ref = (u16)((1u << bits) - 1);
        for (int k = 0; k < 120; k++)
        {
            // 93 is about half a step, so the sample is read mid-step, well away from the edges.
            size_t j = (size_t)(k * 187.5 + 93);
            ASSERT_LT(j, x.size());
            // Half of the full level 2 * 15 * 8 = 240, where 15 is the envelope volume.
            bool high = x[j] > 2.0 * 15 * 8 / 2;
            // The output is high when the lowest bit is 0. The reference moves on after the check
            // because the starting value sounds first.
            ASSERT_EQ(high, (ref & 1) == 0) << "step " << k;
            ref = ReferenceNoise(ref, bits);
        }
    }
}

// --- Direct sound ---

TEST_F(MixerTest, CompressedSamplesDecodeByBlock)
{
    static const s8 kDeltas[16] = {0, 1, 4, 9, 16, 25, 36, 49, -64, -49, -36, -25, -16, -9, -4, -1};
    // Decoding goes through this global table, so the test fills in its own copy first.
    memcpy(gDeltaEncodingTable, kDeltas, sizeof(kDeltas));
    // A block is 33 bytes for 64 samples: one byte holding the first sample outright, then 4-bit
    // codes with the low half first. Two blocks give the 128 samples.
    std::vector<int> bytes(66, 0);
    bytes[0] = 10;
    bytes[1] = 0x21;    // codes 1 then 2: +1, +4
    bytes[2] = 0x08;    // code 8 (-64), then 0
    bytes[33] = 120;    // the second block
    bytes[34] = 0x03;   // +9: 129 wraps to -127
    WaveData *wave = MakeWave(0, bytes, 128, 0, false, 1);
    struct Sample
    {
        u32 index;
        int value;
    };
    // The running value goes 10, 11, 15, -49 and holds to sample 63. Sample 64 comes from the new
    // block's own first byte, not from the sum before it.
    const Sample cases[] = {{0, 10}, {1, 11}, {2, 15}, {3, -49}, {4, -49}, {63, -49}, {64, 120}, {65, -127}, {66, -127}};
    for (const Sample &c : cases)
        EXPECT_EQ(dpcm_sample(wave, c.index), c.value) << "sample " << c.index;

    // Mixing the compressed wave sounds like mixing its decoded samples.
    std::vector<int> decoded;
    // Decoded before the second SetUp, which zeroes the compressed wave.
    for (u32 i = 0; i < 128; i++)
        decoded.push_back(dpcm_sample(wave, i));
    WaveData *plain = MakeWave(1, decoded, 128, 0, false);
    // About 0.3 samples a frame, interpolated.
    StartChannel(0, wave, 0, 0, 14400);
    Frames compressed = Run(1);
    SetUp();
    // Made again because SetUp has just cleared the slot. The two runs then start from equal
    // states and must match bit for bit.
    plain = MakeWave(1, decoded, 128, 0, false);
    StartChannel(0, plain, 0, 0, 14400);
    EXPECT_EQ(Run(1), compressed);
}

struct PlaybackCase
{
    const char *what;
    u8 type;
    u32 offset;
    u32 loopStart;
    bool loops;
    // Reverse playback counts its offset from the end: offset 10 of 64 samples starts at 63 - 10 =
    // 53.
    int firstSample;   // the sample the first output frame plays
    // 64 samples run out within two game frames, so a channel that is still on must have looped.
    bool onAfter;      // still on after two frames
};

TEST_F(MixerTest, SamplesPlayForwardLoopAndReverse)
{
    const PlaybackCase cases[] = {
        {"forward from the start", TONE_FIXED, 0, 0, false, 0, false},
        {"forward from a start offset", TONE_FIXED, 20, 0, false, 20, false},
        {"a loop keeps playing", TONE_FIXED, 0, 32, true, 0, true},
        {"a loop that starts at the end stops", TONE_FIXED, 0, 64, true, 0, false},
        {"reverse starts at the last sample", TONE_FIXED | TONE_REVERSE, 0, 0, false, 63, false},
        {"reverse with a start offset", TONE_FIXED | TONE_REVERSE, 10, 0, false, 53, false},
        {"reverse never loops", TONE_FIXED | TONE_REVERSE, 0, 0, true, 63, false},
    };
    // Values from 1 to 64, so the first output value names the sample it came from and none can be
    // taken for silence.
    std::vector<int> ramp;
    for (int i = 0; i < 64; i++)
        ramp.push_back(i + 1);
    for (const PlaybackCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        WaveData *wave = MakeWave(0, ramp, 64, c.loopStart, c.loops);
        SoundChannel *chan = StartChannel(0, wave, c.type, c.offset);
        Frames out = Run(1);
        // Full envelope (254 of 256) at gain 4 and volume 10.
        EXPECT_FLOAT_EQ(out[0], (c.firstSample + 1) * (254.0f / 256.0f) * 4.0f / 512.0f);
        // A second frame, for its effect on the channel; the sound itself is not looked at.
        Run(1);
        EXPECT_EQ((chan->statusFlags & CHAN_ON) != 0, c.onAfter);
        if (c.onAfter)
        {
            u32 position = chan->currentPointer - (PcAddrOf(wave) + WAVE_DATA_OFFSET);
            EXPECT_GE(position, c.loopStart);
            EXPECT_LT(position, 64u);
            // The read position and the remaining count must keep adding up to the wave's size,
            // also after a jump back to the loop start.
            EXPECT_EQ(position + chan->count, 64u);
        }
    }
}

TEST_F(MixerTest, PlainRenderingHoldsEightBitValuesAtTheDriverRate)
{
    gPcSettings.hq_audio = 0;
    // Neighbouring samples differ throughout, even where the loop joins -128 to 127, so each
    // change in the output marks a new driver sample.
    std::vector<int> loud;
    for (int i = 0; i < 512; i++)
        loud.push_back(i % 2 == 0 ? 127 : -128);
    // Two full-scale channels: their sum is held at 8 bits.
    StartChannel(0, MakeWave(0, loud, 512, 0, true));
    StartChannel(1, MakeWave(1, loud, 512, 0, true));
    std::vector<float> left = Side(Run(3), 0);
    double perHold = 48000.0 / gSoundInfo.pcmFreq;
    // The top is 127 / 128 and the bottom -1, which is why the absolute value gets the looser
    // bound above the signed one.
    float limit = 127.0f * 4.0f / 512.0f;
    // run is the length of the current stretch of equal values. The last stretch is not counted,
    // since the recording cuts it off.
    size_t run = 1, runs = 0, counted = 0, total = 0;
    for (size_t j = 1; j < left.size(); j++)
    {
        ASSERT_LE(std::fabs(left[j]), 128.0f * 4.0f / 512.0f);
        ASSERT_LE(left[j], limit);
        if (left[j] == left[j - 1])
        {
            run++;
            continue;
        }
        if (runs > 0)   // the first run starts before the sound
        {
            // The hold time is not a whole number of output frames, so single runs are rounded
            // down or up and just their mean must match it.
            EXPECT_TRUE(run == (size_t)perHold || run == (size_t)perHold + 1) << "run of " << run;
            total += run;
            counted++;
        }
        runs++;
        run = 1;
    }
    EXPECT_GT(runs, 500u);
    EXPECT_NEAR((double)total / counted, perHold, 0.05);
}

struct LevelCase
{
    int volume;
    int channels;   // full-scale channels at the same sample
    float want;
};

TEST_F(MixerTest, VolumeSettingAndSoftLimit)
{
    // One channel at full scale: 127 * 0.9922 / 128 = 0.984, just below 1.
    const float full = 127.0f * (254.0f / 256.0f) * 4.0f / 512.0f;
    // Loudness follows the square of the setting: (5 / 10)^2 = 0.25. A single channel passes the
    // limiter unchanged, whereas five add up to 4.92 and come out as tanh(4.92), about 0.9999.
    const LevelCase cases[] = {
        {0, 1, 0.0f},
        {10, 1, full},
        {5, 1, full * 0.25f},
        {10, 5, std::tanh(5 * full)},
    };
    for (const LevelCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", " << c.channels << " channels");
        SetUp();
        gPcSettings.volume = c.volume;
        // A constant wave sounds the same at any read position, so interpolation and loop jumps
        // can't disturb the expected value.
        std::vector<int> level(64, 127);
        WaveData *wave = MakeWave(0, level, 64, 0, true);
        for (int i = 0; i < c.channels; i++)
            StartChannel(i, wave);
        Frames out = Run(2);
        for (float v : out)
            ASSERT_FLOAT_EQ(v, c.want);
    }
}

TEST_F(MixerTest, ReverbCarriesTheSoundIntoLaterFrames)
{
    for (u8 reverb : {0, 64})
    {
        SCOPED_TRACE(testing::Message() << "reverb " << (int)reverb);
        SetUp();
        // Set after SetUp, which restarts the driver.
        gSoundInfo.reverb = reverb;
        std::vector<int> level(64, 100);
        StartChannel(0, MakeWave(0, level, 64, 0, true));
        Run(1);
        // Cuts the channel off without a release, so anything heard in the next frame comes from
        // the reverb.
        gSoundInfo.chans[0].statusFlags = 0;
        Frames after = Run(1);
        float loudest = 0.0f;
        for (float v : after)
            loudest = std::max(loudest, std::fabs(v));
        if (reverb == 0)
            EXPECT_EQ(loudest, 0.0f);
        else
            EXPECT_GT(loudest, 0.05f);
    }
}

// --- Diagnostic variables and the beep ---

struct OnlyCase
{
    // A null pointer leaves the variable unset, which is not the same as setting it to an empty
    // text.
    const char *mixOnly;
    const char *psgOnly;
    bool ds, tone1, tone2;   // the parts that sound
};

TEST_F(MixerTest, DiagnosticVariablesSelectWhatIsMixed)
{
    std::vector<int> level(64, 60);
    auto setParts = [&](bool ds, bool tone1, bool tone2) {
        SetUp();
        // Channels 1 and 2 on both sides.
        gPcIo[SOUND_REG_NR51] = 0x33;
        if (ds)
            StartChannel(0, MakeWave(0, level, 64, 0, true));
        if (tone1)
            TriggerSquare(1, 1536, 2);
        if (tone2)
            TriggerSquare(2, 1792, 1);
    };
    auto runWith = [&](const char *mixOnly, const char *psgOnly) {
        // This goes first: it calls SetUp, which would unset the variables again.
        setParts(true, true, true);
        if (mixOnly != nullptr)
            setenv("PC_MIX_ONLY", mixOnly, 1);
        if (psgOnly != nullptr)
            setenv("PC_PSG_ONLY", psgOnly, 1);
        return Run(3);
    };
    // The same parts set up alone, without the variables.
    auto alone = [&](const OnlyCase &c) {
        setParts(c.ds, c.tone1, c.tone2);
        return Run(3);
    };
    // PC_MIX_ONLY knows "ds" and "psg", and any other text selects everything. PC_PSG_ONLY picks a
    // tone channel by number and doesn't touch direct sound; "0" leaves them all in, and "5"
    // matches neither of the two in use here. With both set, both restrictions hold.
    const OnlyCase cases[] = {
        {nullptr, nullptr, true, true, true},
        {"ds", nullptr, true, false, false},
        {"psg", nullptr, false, true, true},
        {"other", nullptr, true, true, true},
        {nullptr, "1", true, true, false},
        {nullptr, "2", true, false, true},
        {nullptr, "0", true, true, true},
        {nullptr, "5", true, false, false},
        {"psg", "2", false, false, true},
    };
    for (const OnlyCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.mixOnly ? c.mixOnly : "-") << " / " << (c.psgOnly ? c.psgOnly : "-"));
        Frames want = alone(c);
        Frames got = runWith(c.mixOnly, c.psgOnly);
        // Exact equality: a part that is left out must not leave even a rounding trace.
        EXPECT_EQ(got, want);
        unsetenv("PC_MIX_ONLY");
        unsetenv("PC_PSG_ONLY");
    }
}

TEST_F(MixerTest, ChatBeepLastsNinetyMillisecondsAndRestarts)
{
    PcMixerChatBeep();
    Frames first = Run(1);
    Frames beep = first;
    for (int i = 0; i < 6; i++)
    {
        Frames more = Run(1);
        beep.insert(beep.end(), more.begin(), more.end());
    }
    std::vector<float> left = Side(beep, 0);
    // 90 ms at 48000 Hz is 4320 frames. The seven game frames hold about 5625, so the silence
    // after the beep is checked too. The beep itself must have no zero sample.
    for (size_t j = 0; j < left.size(); j++)
        ASSERT_EQ(left[j] != 0.0f, j < 4320) << "frame " << j;
    EXPECT_EQ(Side(beep, 1), left);
    // Restarted while sounding, it begins again.
    PcMixerReset();
    PcMixerChatBeep();
    Run(1);
    PcMixerChatBeep();
    Frames again = Run(1);
    // Game frames are 803 or 804 samples long, so the two may differ in length; the shared part is
    // compared.
    int n = (int)std::min(first.size(), again.size());
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + n, again.begin()));
}

// --- The mixer feeding the audio output ---

struct PaceCase
{
    const char *what;
    double producer;   // game frames per nominal game frame time
};

TEST_F(MixerTest, RingStaysNearItsFillAndFallsSilentOnUnderrun)
{
    // Both directions are needed: a fast game would overfill the ring and a slow one would drain
    // it.
    const PaceCase cases[] = {{"a game 0.3 % fast", 1.003}, {"a game 0.2 % slow", 0.998}};
    const double kGameFrame = 1.0 / 59.7275;
    const double kDeviceBuffer = 512.0 / 48000.0;
    for (const PaceCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<int> level(64, 100);
        StartChannel(0, MakeWave(0, level, 64, 0, true));
        // The start value is 3000 below the point where an unsigned 32-bit number wraps, so
        // positions counted from it pass zero after fewer than four game frames.
        PcAudioTestAttachRing(0u - 3000u);
        // The device starts once the game has filled the ring to its target.
        while (PcAudioRingView().fill < PC_AUDIO_TARGET_FILL)
            sq4SoundMain();
        // Two simulated clocks stand in for the game thread and the device. Whichever is behind
        // takes the next step, so the outcome doesn't depend on the machine's speed.
        double gameClock = 0.0, deviceClock = 0.0;
        std::vector<float> buffer(2 * 512);
        float steady = 0.0f;
        bool heard = false;
        double lateFill = 0.0;
        int lateCallbacks = 0;
        const double kSeconds = 12.0;
        while (deviceClock < kSeconds + 0.5)
        {
            // The game stops at 12 s and the device runs half a second longer, to empty the ring
            // and reach the underrun.
            bool producing = gameClock < kSeconds;
            if (producing && gameClock <= deviceClock)
            {
                sq4SoundMain();
                // A faster game spends less time on a frame, hence the division.
                gameClock += kGameFrame / c.producer;
                continue;
            }
            // Read before the callback takes its share, so it tells what the callback had to work
            // with.
            u32 fill = PcAudioRingView().fill;
            // The length is in bytes: 1024 floats are 4096, or 512 stereo frames.
            PcAudioCallback(nullptr, reinterpret_cast<u8 *>(buffer.data()), (int)(buffer.size() * 4));
            deviceClock += kDeviceBuffer;
            for (size_t i = 0; i < buffer.size(); i++)
            {
                float v = buffer[i];
                if (!heard && v != 0.0f)
                {
                    heard = true;
                    steady = v;
                }
                if (heard && producing)
                {
                    // The wave is constant, so resampling at a slightly different rate must not
                    // change it. A zero here would be a gap, another value a faulty join.
                    ASSERT_EQ(v, steady) << "a gap at " << deviceClock << " s";
                }
            }
            if (!producing && fill < 2)
            {
                for (float v : buffer)
                    ASSERT_EQ(v, 0.0f) << "an underrun plays silence";
            }
            // Just the last four seconds count, after the fill has had time to settle.
            if (producing && deviceClock > kSeconds - 4.0)
            {
                lateFill += fill;
                lateCallbacks++;
            }
        }
        ASSERT_TRUE(heard);
        // The read rate leans 0.5 % at twice the target fill; the fill
        // settles where it makes up for the difference in pace.
        double settle = PC_AUDIO_TARGET_FILL * (1.0 + (c.producer - 1.0) / 0.005);
        EXPECT_NEAR(lateFill / lateCallbacks, settle, 804.0);
        EXPECT_LT(PcAudioRingView().fill, 2u);
    }
}

TEST_F(MixerTest, MixerPlaysThroughSdlsDiskDevice)
{
    TempDir dir;
    std::string deviceFile = dir.file("device.raw");
    // Optional, so that the driver can be closed in the middle of the test, before its file is
    // read.
    std::optional<SdlAudioDriver> sdl(std::in_place, "disk", deviceFile);
    ASSERT_TRUE(sdl->started()) << SDL_GetError();
    PcAudioInit(0);
    ASSERT_NE(PcAudioDevice(), 0u) << SDL_GetError();
    std::vector<int> level(64, 100);
    StartChannel(0, MakeWave(0, level, 64, 0, true));
    // Half a second of sound, mixed whenever the ring falls below its target.
    u32 pushed = 0;
    auto start = std::chrono::steady_clock::now();
    // The device runs in real time on its own thread, so the loop needs a deadline in case it
    // stops taking sound.
    while (pushed < 24000 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    {
        if (PcAudioRingView().fill >= PC_AUDIO_TARGET_FILL)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        sq4SoundMain();
        int n;
        PcMixerLastFrame(&n);
        pushed += (u32)n;
    }
    ASSERT_GE(pushed, 24000u);
    // Waits for the ring to play out, for 10 s at most; shutting down sooner would lose its
    // contents.
    for (int i = 0; i < 2000 && PcAudioRingView().fill >= 2; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Some silence after the sound ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The port lets go of the device before the driver behind it is closed, and the file is read
    // after both.
    PcAudioShutdown();
    sdl.reset();

    std::string raw = ReadFile(deviceFile);
    std::vector<float> out(raw.size() / 4);
    memcpy(out.data(), raw.data(), out.size() * 4);
    size_t i = 0;
    while (i < out.size() && out[i] == 0.0f)
        i++;
    ASSERT_LT(i, out.size()) << "nothing was played";
    // Every sample is the wave's level or silence: a machine too busy to
    // keep the ring filled underruns, which plays silence between parts of
    // the sound but loses and changes none of it.
    float steady = out[i];
    // Counts single values, two per stereo frame, which is why it is halved before being compared
    // with pushed.
    size_t heard = 0;
    for (; i < out.size(); i++)
    {
        if (out[i] == 0.0f)
            continue;
        ASSERT_EQ(out[i], steady) << "sample " << i;
        heard++;
    }
    EXPECT_NEAR(heard / 2.0, pushed, pushed * 0.01);
}

TEST_F(MixerTest, WavCaptureOfASongIsTheSameEveryRun)
{
    TempDir dir;
    std::string captures[2];
    for (int run = 0; run < 2; run++)
    {
        // Both runs have to start from the same mixer state, including the fraction of a frame
        // carried over, or the captures would differ.
        SetUp();
        // AssembleSong fills in the addresses of the three SongLabel marks, which become the three
        // tracks of the header.
        PcAddr L[SONG_LABELS] = {};
        AssembleSong({
                         SongLabel(0),
                         0xBB,
                         75,
                         0xBD,
                         VOICE_SAMPLED,
                         0xBE,
                         100,
                         0xD8,
                         60,
                         100,
                         0x88,
                         0xD8,
                         67,
                         90,
                         0x88,
                         0xB1,
                         SongLabel(1),
                         0xBD,
                         VOICE_SQUARE1,
                         0xBE,
                         110,
                         0xDC,
                         72,
                         120,
                         0x8C,
                         0xB1,
                         SongLabel(2),
                         0xBD,
                         VOICE_NOISE,
                         0xBE,
                         90,
                         0xD4,
                         40,
                         100,
                         0x86,
                         0xD4,
                         44,
                         100,
                         0x86,
                         0xB1,
                     },
                     L);
        MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0], L[1], L[2]}, 0x80 | 40));
        std::string path = dir.file("run" + std::to_string(run) + ".wav");
        ASSERT_EQ(PcTestOpenWav(path.c_str()), 0);
        SoundFrames(60);
        // Closed before the file is read back, so that the capture is complete.
        PcTestCloseWav();
        captures[run] = ReadFile(path);
    }
    // 60 x 803.6499... frames.
    ASSERT_EQ(captures[0].size(), 44u + 4u * 48218u);
    EXPECT_EQ(captures[0], captures[1]);
    size_t loud = 0;
    // Starts behind the header, whose bytes would count as sound.
    for (size_t k = 44; k + 1 < captures[0].size(); k += 2)
    {
        s16 v;
        memcpy(&v, captures[0].data() + k, 2);
        loud += v != 0;
    }
    // Two silent captures would be equal as well, so about a tenth of the samples must be
    // non-zero.
    EXPECT_GT(loud, captures[0].size() / 20) << "the song was heard";
}

}   // namespace
