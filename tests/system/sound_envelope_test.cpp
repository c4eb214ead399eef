// Channel envelopes: the direct-sound envelope step by step, and the
// tone-generator step with the register writes it makes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "system/sound_driver.h"
#include "sound_support.h"
#include "vnt/hardware.h"
#include "pc_asset.h"

using namespace orvane_test;

namespace {

// Shared by the direct-sound and tone tests below. Several tests loop over a table and call SetUp
// themselves at the top of each row, because gtest runs it only once per test body and the rows
// would otherwise inherit the previous row's channel state.
class EnvelopeTest : public SoundDriverFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first so that it cannot overwrite the master volume chosen here.
        SoundDriverFixture::SetUp();
        // At 15 the master volume scales by 16/16, so the left and right results depend only on
        // the envelope level and the channel's own volumes.
        gSoundInfo.masterVolume = 15;
    }
};

// --- Direct sound ---

struct EnvelopeStep
{
    // Compared with the whole flag byte, so a row must list the phase together with its loop,
    // released and echo bits.
    u8 status;
    u8 level;
};

struct DirectCase
{
    const char *what;
    u8 attack, decay, sustain, release;
    u8 echoVolume, echoLength;
    int releaseAfter;                  // the key is released before this step; -1 never
    std::vector<EnvelopeStep> steps;   // after each envelope step; status 0 = off
};

// Decay and release multiply the level by rate/256 and drop the fraction. With decay 128, 255
// becomes 127; the next step would give 63, below the sustain of 100, so the level is held at 100
// and the phase moves on. With release 64, 255 becomes 63 and then 15, which is under the echo
// volume of 20, so the echo starts at 20. Attack adds its rate instead: 100, 200, then 300 capped
// at 255, which enters decay in that same step.
TEST_F(EnvelopeTest, DirectSoundEnvelopeByPhase)
{
    // The released and echo bits are set on top of the phase number, which is why a channel
    // released during decay still reads D in the rows below.
    const u8 A = 3, D = 2, S = 1, LOOP = CHAN_LOOP, R = CHAN_RELEASED, E = CHAN_ECHO;
    const DirectCase cases[] = {
        {"attack 255 starts full in decay", 255, 255, 255, 255, 0, 0, -1, {{D | LOOP, 255}, {S | LOOP, 255}, {S | LOOP, 255}}},
        {"attack 0 starts silent and stays in attack", 0, 255, 255, 255, 0, 0, -1, {{A | LOOP, 0}, {A | LOOP, 0}, {A | LOOP, 0}}},
        {"attack rises to full, decay falls to sustain", 100, 128, 100, 255, 0, 0, -1, {{A | LOOP, 100}, {A | LOOP, 200}, {D | LOOP, 255}, {D | LOOP, 127}, {S | LOOP, 100}, {S | LOOP, 100}}},
        {"decay to sustain 0 ends without echo", 255, 16, 0, 255, 0, 0, -1, {{D | LOOP, 255}, {D | LOOP, 15}, {0, 0}}},
        {"release without echo turns off at 0", 255, 255, 255, 128, 0, 0, 1, {{D | LOOP, 255}, {R | D | LOOP, 127}, {R | D | LOOP, 63}, {R | D | LOOP, 31}, {R | D | LOOP, 15}, {R | D | LOOP, 7}, {R | D | LOOP, 3}, {R | D | LOOP, 1}, {0, 0}}},
        {"release into the echo, held for its length less one", 255, 255, 255, 64, 20, 3, 1, {{D | LOOP, 255}, {R | D | LOOP, 63}, {R | D | LOOP | E, 20}, {R | D | LOOP | E, 20}, {R | D | LOOP | E, 20}, {0, 0}}},
    };
    for (const DirectCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        SoundChannel *chan = &gSoundInfo.chans[0];
        chan->statusFlags = CHAN_START;
        chan->wav = PcAddrOf(TestWave());
        chan->attack = c.attack;
        chan->decay = c.decay;
        chan->sustain = c.sustain;
        chan->release = c.release;
        chan->pseudoEchoVolume = c.echoVolume;
        chan->pseudoEchoLength = c.echoLength;
        chan->rightVolume = 200;
        chan->leftVolume = 100;
        for (size_t i = 0; i < c.steps.size(); i++)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            // The flag goes in before the envelope call, so the step with this index is already
            // the first one to fall.
            if ((int)i == c.releaseAfter)
                chan->statusFlags |= CHAN_RELEASED;
            SoundChannelEnvelope(&gSoundInfo, chan);
            EXPECT_EQ(chan->statusFlags, c.steps[i].status);
            // Once a channel is off only its status is compared; the level in such a row is a
            // filler.
            if (c.steps[i].status == 0)
                break;
            EXPECT_EQ(chan->envelopeVolume, c.steps[i].level);
            u32 m = c.steps[i].level;   // master volume 15: (e x 16) >> 4
            // For example, level 255 gives 200 * 255 >> 8 = 199 on the right and 99 on the left.
            EXPECT_EQ(chan->envelopeVolumeRight, (200 * m) >> 8);
            EXPECT_EQ(chan->envelopeVolumeLeft, (100 * m) >> 8);
        }
    }
}

struct StartCase
{
    const char *what;
    u16 waveStatus;
    u32 offset;
    bool released;
    u8 status;   // after the start; 0 = off
};

// A start does its setup and its first attack step in one call, so the level is already 10
// afterwards. A channel that is released before that call, or has no samples left, goes off
// without sounding.
TEST_F(EnvelopeTest, DirectSoundStartSetsUpTheSample)
{
    const StartCase cases[] = {
        {"looping wave", 0x4000, 0, false, 3 | CHAN_LOOP},
        {"one-shot wave from an offset", 0x0000, 10, false, 3},
        {"released before it started", 0x4000, 0, true, 0},
        {"an offset at the end leaves nothing", 0x4000, 64, false, 0},
    };
    for (const StartCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        TestWave()->status = c.waveStatus;
        SoundChannel *chan = &gSoundInfo.chans[0];
        chan->statusFlags = CHAN_START | (c.released ? CHAN_RELEASED : 0);
        chan->wav = PcAddrOf(TestWave());
        chan->attack = 10;
        // Before the start, count carries the offset into the sample; the start turns it into the
        // number of samples left, so 10 becomes 64 - 10 = 54.
        chan->count = c.offset;
        // A leftover value, planted to show that the start clears the fraction.
        chan->fw = 12345;
        SoundChannelEnvelope(&gSoundInfo, chan);
        EXPECT_EQ(chan->statusFlags, c.status);
        if (c.status == 0)
            continue;
        EXPECT_EQ(chan->currentPointer, PcAddrOf(TestWave()) + WAVE_DATA_OFFSET + c.offset);
        EXPECT_EQ(chan->count, 64u - c.offset);
        EXPECT_EQ(chan->fw, 0u);
        EXPECT_EQ(chan->envelopeVolume, 10);
    }
}

// --- Tone generator ---

// A tone channel as note-on leaves it: left and right at 120 give level 15.
WyxChannel *StartTone(int channel, u8 attack, u8 decay, u8 sustain, u8 release)
{
    // Channels are numbered from 1 here, as in the register names, while the array starts at 0.
    WyxChannel *chan = &gWyxChans[channel - 1];
    chan->statusFlags = CHAN_START;
    chan->rightVolume = 120;
    chan->leftVolume = 120;
    chan->attack = attack;
    chan->decay = decay;
    chan->sustain = sustain;
    chan->release = release;
    chan->frequency = 0x456;
    // For channels 1 and 2 this field holds the duty number. The wave channel needs an address in
    // it and the noise channel a width, so those tests replace it.
    chan->wavePointer = 2;
    chan->length = 0;
    return chan;
}

TEST_F(EnvelopeTest, ToneNoteWithoutAttackOrDecayStartsAtItsSustainLevel)
{
    WyxChannel *chan = StartTone(1, 0, 0, 10, 3);
    WyxSound();
    // 15 * 10 + 15 = 165, and 165 >> 4 = 10. Adding 15 before the shift rounds the product up.
    u8 sustainGoal = (15 * 10 + 15) >> 4;
    EXPECT_EQ(chan->statusFlags, 1);
    EXPECT_EQ(chan->envelopeGoal, 15);
    EXPECT_EQ(chan->sustainGoal, sustainGoal);
    EXPECT_EQ(chan->envelopeVolume, sustainGoal);
    EXPECT_EQ(gPcIo[SOUND_REG_NR11], 2 << 6);                   // duty 2, no length
    EXPECT_EQ(gPcIo[SOUND_REG_NR12], (sustainGoal << 4) | 8);   // held, no steps
    EXPECT_EQ(gPcIo[SOUND_REG_NR13], 0x56);
    EXPECT_EQ(gPcIo[SOUND_REG_NR14], 0x80 | 0x04);   // trigger, frequency bits 8-10
    EXPECT_EQ(gPcIo[SOUND_REG_NR51] & 0x11, 0x11);   // both sides
    // The pending-change bits must be cleared once the registers are written.
    EXPECT_EQ(chan->modify, 0);
}

// Decay 1 lowers the level by one each frame, except in the fifth, where the second step takes it
// from 12 to 10. The sustain goal is (15 * 1 + 15) >> 4 = 1, low enough that the seven frames
// never reach it.
TEST_F(EnvelopeTest, EveryFifteenthFrameTheEnvelopeTakesTwoSteps)
{
    gSoundInfo.c15 = 5;   // the frame clock reaches 0 in the fifth frame
    WyxChannel *chan = StartTone(2, 0, 1, 1, 3);
    const u8 levels[] = {15, 14, 13, 12, 10, 9, 8};
    for (size_t i = 0; i < sizeof(levels); i++)
    {
        WyxSound();
        EXPECT_EQ(chan->envelopeVolume, levels[i]) << "frame " << i + 1;
    }
    // The hardware envelope does the steps: full level, falling, step time 1.
    EXPECT_EQ(gPcIo[SOUND_REG_NR22], 0xF1);
}

struct BiasCase
{
    u8 bias;
    u16 want;
};

// The top two bits of the bias byte pick the resolution, so the rows sit on both sides of each
// change: 0x3F and 0x40, 0x7F and 0x80. The result is rounded, not cut: 0x3FD goes up to 0x3FE for
// a multiple of 2.
TEST_F(EnvelopeTest, FixedFrequencyToneFollowsTheSoundBiasResolution)
{
    // 0x3FD to a multiple of 4 (the coarsest resolution), of 2, or as it is.
    const BiasCase cases[] = {{0x00, 0x3FC}, {0x3F, 0x3FC}, {0x40, 0x3FE}, {0x7F, 0x3FE}, {0x80, 0x3FD}, {0xC0, 0x3FD}};
    for (const BiasCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "bias " << (int)c.bias);
        SetUp();
        gPcIo[SOUND_REG_BIAS_HIGH] = c.bias;
        WyxChannel *chan = StartTone(1, 0, 0, 15, 0);
        chan->type = (u8)(1 | TONE_FIXED);
        chan->frequency = 0x3FD;
        WyxSound();
        EXPECT_EQ(chan->frequency, c.want);
        EXPECT_EQ(gPcIo[SOUND_REG_NR13], c.want & 0xFF);
        EXPECT_EQ(gPcIo[SOUND_REG_NR14] & 7, c.want >> 8);
    }
}

struct OffCase
{
    u8 channel;
    u8 envelope, freqHigh;   // registers that must hold 8 and 0x80
    bool wave;
};

// Channel numbers outside 1 to 4, here 0 and 9, are handled like channel 4. For the others, 8 is
// volume 0 with the direction bit set, and 0x80 retriggers the channel so that the new volume
// takes effect.
TEST_F(EnvelopeTest, OscillatorOffSilencesOneChannel)
{
    const OffCase cases[] = {
        {1, SOUND_REG_NR12, SOUND_REG_NR14, false},
        {2, SOUND_REG_NR22, SOUND_REG_NR24, false},
        {3, 0, 0, true},
        {4, SOUND_REG_NR42, SOUND_REG_NR44, false},
        {0, SOUND_REG_NR42, SOUND_REG_NR44, false},
        {9, SOUND_REG_NR42, SOUND_REG_NR44, false},
    };
    for (const OffCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "channel " << (int)c.channel);
        // Fills the whole sound block with a marker, so a write to any register other than the
        // expected ones fails the check.
        memset(&gPcIo[0x60], 0x77, 0x40);
        WyxOscOff(c.channel);
        for (u32 r = 0x60; r < 0xA0; r++)
        {
            u8 want = 0x77;
            if (c.wave && r == SOUND_REG_NR30)
                want = 0;
            else if (!c.wave && r == c.envelope)
                want = 8;
            else if (!c.wave && r == c.freqHigh)
                want = 0x80;
            ASSERT_EQ(gPcIo[r], want) << "register " << std::hex << r;
        }
    }
}

struct PanCase
{
    u8 right, left;
    bool mono;
    u8 pan;   // channel 1's output-select bits
    u8 goal;
};

// A side drops out when it is no more than half of the louder one: 100 against 40 plays on the
// right alone, 100 against 60 on both. Equal zeros also count as right only, and mono forces both
// sides. The level is the sum of the sides over 16, so 100 + 40 gives 8, and 255 + 200 would give
// 28 but is capped at 15.
TEST_F(EnvelopeTest, ModVolChoosesTheSidesAndLevel)
{
    const PanCase cases[] = {
        {100, 40, false, 0x01, 8},
        {100, 60, false, 0x11, 10},
        {40, 100, false, 0x10, 8},
        {60, 100, false, 0x11, 10},
        {100, 40, true, 0x11, 8},
        {0, 0, false, 0x01, 0},
        {255, 200, false, 0x11, 15},   // a sum beyond 255 stays at the top level
    };
    for (const PanCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.right << "/" << (int)c.left << (c.mono ? " mono" : ""));
        gSoundInfo.mode = c.mono ? 1 : 0;
        WyxChannel *chan = &gWyxChans[0];
        chan->rightVolume = c.right;
        chan->leftVolume = c.left;
        chan->sustain = 8;
        WyxModVol(chan);
        EXPECT_EQ(chan->pan, c.pan);
        EXPECT_EQ(chan->envelopeGoal, c.goal);
        EXPECT_EQ(chan->sustainGoal, (c.goal * 8 + 15) >> 4);
    }
}

TEST_F(EnvelopeTest, WaveChannelLoadsItsWaveAndTriggersOnItsVolumeWrite)
{
    static u8 wave[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
    PC_GAME_RECORD(wave);
    // Known values in the volume table let the test check which entry is used; entry 15 becomes
    // 0x60.
    for (u32 i = 0; i < 16; i++)
        gWyx3Vol[i] = (u8)(0x20 * (i & 3));
    WyxChannel *chan = StartTone(3, 0, 0, 15, 0);
    chan->wavePointer = PcAddrOf(wave);
    // A length other than zero adds the length-stop bit 0x40 to the trigger, hence 0xC0 below
    // where a note of length 0 gives 0x80.
    chan->length = 50;
    WyxSound();
    EXPECT_EQ(memcmp(&gPcIo[SOUND_REG_WAVE_RAM], wave, 16), 0);
    EXPECT_EQ(chan->currentPointer, PcAddrOf(wave));
    EXPECT_EQ(gPcIo[SOUND_REG_NR31], 50);
    EXPECT_EQ(gPcIo[SOUND_REG_NR30], 0x80);
    EXPECT_EQ(gPcIo[SOUND_REG_NR32], gWyx3Vol[15]);
    EXPECT_EQ(gPcIo[SOUND_REG_NR33], 0x56);
    EXPECT_EQ(gPcIo[SOUND_REG_NR34], 0xC0 | 0x04);   // trigger, length stop, frequency bits
    EXPECT_EQ(chan->n4 & 0x80, 0) << "the trigger is written once";

    // The same wave on the next note is not copied again.
    memset(&gPcIo[SOUND_REG_WAVE_RAM], 0, 16);
    // Only the start flag is renewed, so wavePointer still matches currentPointer. The wave's
    // first byte is 0x01, so a fresh copy would show in the byte checked below.
    chan->statusFlags = CHAN_START;
    WyxSound();
    EXPECT_EQ(gPcIo[SOUND_REG_WAVE_RAM], 0);
}

// With no echo volume the release turns the channel off in the same frame. At 64 the level is 960
// + 255 = 1215, and 1215 >> 8 = 4.
TEST_F(EnvelopeTest, ReleasedToneEchoesThenTurnsOff)
{
    for (u8 echo : {0, 64})
    {
        SCOPED_TRACE(testing::Message() << "echo volume " << (int)echo);
        SetUp();
        WyxChannel *chan = StartTone(1, 0, 0, 15, 0);
        chan->pseudoEchoVolume = echo;
        chan->pseudoEchoLength = 3;
        WyxSound();
        chan->statusFlags |= CHAN_RELEASED;
        WyxSound();
        if (echo == 0)
        {
            EXPECT_EQ(chan->statusFlags, 0);
            EXPECT_EQ(gPcIo[SOUND_REG_NR12], 8);
            EXPECT_EQ(gPcIo[SOUND_REG_NR14], 0x80);
            continue;
        }
        // Release 0 goes straight to the echo at (15 x 64 + 255) >> 8.
        EXPECT_EQ(chan->statusFlags & CHAN_ECHO, CHAN_ECHO);
        EXPECT_EQ(chan->envelopeVolume, 4);
        EXPECT_EQ(gPcIo[SOUND_REG_NR12], (4 << 4) | 8);
        // The frame that enters the echo does not use up its length of 3. Two more frames leave 1,
        // and the third ends the note.
        WyxSound();
        WyxSound();
        EXPECT_NE(chan->statusFlags, 0);
        WyxSound();
        EXPECT_EQ(chan->statusFlags, 0);
    }
}

// Width 1 becomes bit 3 of the clock register, giving 0x3D together with the frequency byte. The
// last register holds only the trigger and length-stop bits, as noise has no high frequency bits.
TEST_F(EnvelopeTest, NoiseChannelWritesItsClockAndWidth)
{
    WyxChannel *chan = StartTone(4, 0, 0, 15, 0);
    chan->wavePointer = 1;   // the narrow width
    chan->frequency = 0x35;
    chan->length = 20;
    WyxSound();
    EXPECT_EQ(gPcIo[SOUND_REG_NR41], 20);
    EXPECT_EQ(gPcIo[SOUND_REG_NR43], 0x08 | 0x35);
    EXPECT_EQ(gPcIo[SOUND_REG_NR44], 0xC0);
    EXPECT_EQ(gPcIo[SOUND_REG_NR51] & 0x88, 0x88);
}

}   // namespace
