// The software mixer. Once per sound frame it turns the driver's state into
// about 804 frames of 48 kHz stereo float audio:
//   - the direct-sound channels from their samples (interpolated in the
//     high-quality rendering, held at the driver's rate and 8 bits in the
//     plain one), with the driver's reverb;
//   - the four tone-generator channels emulated from the sound registers of
//     the emulated I/O block, with their 512 Hz frame sequencer (length,
//     sweep, envelope) and a DC filter;
//   - the chat beep;
// then the volume setting and a soft limiter, and hands the frame to the
// audio output. Everything lives in fixed static buffers.
#include "pc_mixer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "pc_audio.h"
#include "pc_options.h"
#include "pc_settings.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"

// Audio passes through two pairs of float buffers, direct sound and tones, which PcMixerVBlank
// clears, fills in a fixed order and finally sums, scales and limits into the interleaved output.
// Positions, phases, reverb history and filter memory live in file statics or in the driver's
// channels, so sound continues across frame borders. Reverb must follow direct-sound mixing, the
// 8-bit hold must follow reverb, and the register scan must come before tone synthesis.
// PcMixerReset returns the statics to silence.
#define REVERB_SIZE 16384
// Works because the size is a power of two; it also wraps a negative index such as pos - delay
// back into the ring.
#define REVERB_MASK (REVERB_SIZE - 1)
#define REVERB_TAP 803
#define REVERB_DEFAULT_DELAY 5621
#define SEQ_RATE 512.0
#define SQUARE_SUBSTEPS 4
#define DC_POLE 0.998f
#define DPCM_BLOCK_SAMPLES 64
// One start byte, then 63 four-bit deltas rounded up to 32 bytes.
#define DPCM_BLOCK_BYTES 33
#define BEEP_HALF 2160   // frames of each of the two tones (45 ms)
#define BEEP_LEVEL 36.0f
#define FRAC_ONE 8388608.0   // fw counts 2^-23 samples

// State of one tone channel. Sweep fields serve channel 0, wave serves channel 2 and lfsr serves
// channel 3; the envelope fields are unused by channel 2.
struct Psg
{
    int on;
    // Position within the cycle, 0 to 1, for square and wave; for noise, the fraction of a
    // shift-register step still owed.
    double phase;
    int volume;
    int env_dir;
    int env_period;
    int env_timer;
    // Remaining length in 256 Hz ticks, so 64 ticks last a quarter of a second.
    int length;
    int length_on;
    int sweep_period;
    int sweep_dir;
    int sweep_shift;
    int sweep_timer;
    int freq;
    u16 lfsr;
    u8 wave[32];
};

static const float duty_table[4] = {0.125f, 0.25f, 0.5f, 0.75f};

static float ds_left[PC_MIX_MAX_FRAMES];
static float ds_right[PC_MIX_MAX_FRAMES];
static float psg_left[PC_MIX_MAX_FRAMES];
static float psg_right[PC_MIX_MAX_FRAMES];
static float out[PC_MIX_MAX_FRAMES][2];
// Fraction of an output frame carried to the next call, so that rounding never accumulates into
// drift.
static double sample_debt;
// Mono ring of left plus right with the reverb already added, which makes the echoes feed back and
// die away.
static float rev_hist[REVERB_SIZE];
static int rev_pos;
static Psg psg[4];
static double seq_phase;
static int seq_step;
static float dc_in_l, dc_in_r, dc_out_l, dc_out_r;
static double hold_phase;
static float hold_left, hold_right;
// Position within the beep in output frames; -1 means silent.
static int beep_pos = -1;
static double beep_phase;
static u32 out_count;
static bool env_read;
// 0 plays all tone channels; 1 to 4 plays just that one.
static int env_psg_only;
static char env_mix_only[8];

// Register map of the four tone channels, as the driver writes them.
struct PsgRegs
{
    u8 length;
    u8 envelope;
    u8 freqLow;
    u8 freqHigh;
};

static const PsgRegs sPsgRegs[4] = {
    {SOUND_REG_NR11, SOUND_REG_NR12, SOUND_REG_NR13, SOUND_REG_NR14},
    {SOUND_REG_NR21, SOUND_REG_NR22, SOUND_REG_NR23, SOUND_REG_NR24},
    {SOUND_REG_NR31, SOUND_REG_NR32, SOUND_REG_NR33, SOUND_REG_NR34},
    {SOUND_REG_NR41, SOUND_REG_NR42, SOUND_REG_NR43, SOUND_REG_NR44},
};

// Also clears env_read, so the environment variables are read again on the next frame. Zeroed tone
// channels are off and stay silent until a trigger bit is found in the registers.
void PcMixerReset(void)
{
    memset(ds_left, 0, sizeof(ds_left));
    memset(ds_right, 0, sizeof(ds_right));
    memset(psg_left, 0, sizeof(psg_left));
    memset(psg_right, 0, sizeof(psg_right));
    memset(out, 0, sizeof(out));
    out_count = 0;
    sample_debt = 0.0;
    memset(rev_hist, 0, sizeof(rev_hist));
    rev_pos = 0;
    memset(psg, 0, sizeof(psg));
    seq_phase = 0.0;
    seq_step = 0;
    dc_in_l = dc_in_r = dc_out_l = dc_out_r = 0.0f;
    hold_phase = 0.0;
    hold_left = hold_right = 0.0f;
    beep_pos = -1;
    beep_phase = 0.0;
    env_read = false;
    env_psg_only = 0;
    env_mix_only[0] = '\0';
}

static void ReadEnvironment(void)
{
    if (env_read)
        return;
    env_read = true;
    const char *only = getenv("PC_PSG_ONLY");
    env_psg_only = only != nullptr ? PcOptionNumber(only) : 0;
    const char *mix = getenv("PC_MIX_ONLY");
    env_mix_only[0] = '\0';
    // A value of 8 characters or more does not fit with its terminator and is ignored, which
    // leaves both parts in the mix.
    if (mix != nullptr && strlen(mix) < sizeof(env_mix_only))
        strcpy(env_mix_only, mix);
}

// Calling this while a beep is sounding restarts it from the first tone.
void PcMixerChatBeep(void)
{
    beep_pos = 0;
    beep_phase = 0.0;
}

// --- Compressed samples ---

// Decodes one 33-byte block: the first sample, then each next one adds the
// delta of the previous code, with 8-bit wrap-around.
static void DecodeDpcmBlock(const u8 *block, s8 *samples)
{
    u8 value = block[0];
    samples[0] = (s8)value;
    for (u32 k = 1; k < DPCM_BLOCK_SAMPLES; k++)
    {
        u32 code = k - 1;
        u8 byte = block[1 + code / 2];
        u8 nibble = (code & 1) ? (u8)(byte >> 4) : (u8)(byte & 0xF);
        value = (u8)(value + gDeltaEncodingTable[nibble]);
        samples[k] = (s8)value;
    }
}

// Random access to one compressed sample, decoding its whole block each time. Index 130 lies in
// block 2, which begins 66 bytes into the data, and is entry 2 there. A null wave, an address past
// 32 bits or data that cannot be reached gives 0.
s8 dpcm_sample(const WaveData *wav, u32 index)
{
    if (wav == nullptr)
        return 0;
    // Summed in 64 bits so that an overflow is seen by the next check instead of wrapping to a low
    // address.
    u64 at = (u64)PcAddrOf(wav) + WAVE_DATA_OFFSET + (u64)(index / DPCM_BLOCK_SAMPLES) * DPCM_BLOCK_BYTES;
    if (at > 0xFFFFFFFFu)
        return 0;
    const u8 *block = SoundDataAt((PcAddr)at, DPCM_BLOCK_BYTES);
    if (block == nullptr)
        return 0;
    s8 samples[DPCM_BLOCK_SAMPLES];
    DecodeDpcmBlock(block, samples);
    return samples[index % DPCM_BLOCK_SAMPLES];
}

// The samples of one wave for one frame's mixing. Compressed blocks are
// decoded once per block visited, which gives the same values as decoding
// from the block's start for every read.
struct WaveReader
{
    const u8 *data;
    u32 size;
    bool compressed;
    s64 block;
    s8 decoded[DPCM_BLOCK_SAMPLES];

    // Clamps the position to the wave, because interpolation asks for the neighbour of the last
    // sample too; that sample is then blended with itself. The size must be nonzero, which
    // OpenWave ensures.
    s8 At(s64 p)
    {
        if (p < 0)
            p = 0;
        else if (p > (s64)size - 1)
            p = (s64)size - 1;
        if (!compressed)
            return (s8)data[p];
        s64 b = p / DPCM_BLOCK_SAMPLES;
        if (b != block)
        {
            DecodeDpcmBlock(data + b * DPCM_BLOCK_BYTES, decoded);
            block = b;
        }
        return decoded[p % DPCM_BLOCK_SAMPLES];
    }
};

// Copies the wave header and prepares the reader. False means an empty wave or data that cannot be
// reached in full, and the reader must not be used then.
static bool OpenWave(PcAddr wav, WaveData *head, WaveReader *reader)
{
    const u8 *p = SoundDataAt(wav, sizeof(WaveData));
    if (p == nullptr)
        return false;
    memcpy(head, p, sizeof(*head));
    if (head->size == 0 || (u64)wav + WAVE_DATA_OFFSET > 0xFFFFFFFFu)
        return false;
    reader->compressed = head->type != 0;
    // Compressed data is counted in whole blocks: 100 samples need 2 blocks, or 66 bytes.
    u64 bytes = reader->compressed
                    ? ((u64)head->size + DPCM_BLOCK_SAMPLES - 1) / DPCM_BLOCK_SAMPLES * DPCM_BLOCK_BYTES
                    : head->size;
    if (bytes > 0xFFFFFFFFu)
        return false;
    reader->data = SoundDataAt(wav + WAVE_DATA_OFFSET, (u32)bytes);
    reader->size = head->size;
    // No block is numbered -1, so the first compressed read is sure to decode.
    reader->block = -1;
    return reader->data != nullptr;
}

// --- Direct sound ---

static void MixChannel(const SoundInfo *info, SoundChannel *chan, u32 count, bool hq)
{
    WaveData head;
    WaveReader wave;
    if (!OpenWave(chan->wav, &head, &wave))
        return;
    // Source samples to advance per output frame. A fixed-pitch tone at a driver rate of 12000
    // against 48000 gives 0.25, so each sample spans four output frames. The other case multiplies
    // in double, which avoids integer overflow.
    double step = (chan->type & TONE_FIXED)
                      ? (double)info->pcmFreq / PC_MIX_RATE
                      : (double)chan->frequency * info->divFreq * info->pcmFreq / (PC_MIX_RATE * FRAC_ONE);
    double f = chan->fw / FRAC_ONE;
    bool reverse = chan->type & TONE_REVERSE;
    bool loops = !reverse && (chan->statusFlags & CHAN_LOOP);
    s64 dir = reverse ? -1 : 1;
    // In reverse, the position follows from the remaining count alone (p is left - 1), which is
    // why currentPointer is neither read nor written for such channels.
    s64 p = reverse ? (s64)chan->count - 1 : (s64)chan->currentPointer - (s64)(chan->wav + WAVE_DATA_OFFSET);
    s64 left = chan->count;
    float wl = chan->envelopeVolumeLeft / 256.0f;
    float wr = chan->envelopeVolumeRight / 256.0f;
    s64 loopLength = (s64)head.size - (s64)head.loopStart;

    for (u32 j = 0; j < count; j++)
    {
        float s0 = wave.At(p);
        float s = s0;
        if (hq)
            s = s0 + (wave.At(p + dir) - s0) * (float)f;
        ds_left[j] += s * wl;
        ds_right[j] += s * wr;
        f += step;
        if (f < 1.0)
            continue;
        double whole = std::floor(f);
        f -= whole;
        // Beyond any sample's length; keeps the count in range.
        s64 a = whole < 4.0e9 ? (s64)whole : (s64)4000000000;
        // Strictly less, so at least one sample remains to be read on the next pass; reaching the
        // end exactly counts as running out.
        if (a < left)
        {
            left -= a;
            p += dir * a;
        }
        else if (loops && loopLength > 0)
        {
            // The overshoot is carried into the loop, however many times it went round. With size
            // 100, loop start 60, 3 samples left and an advance of 5, o is 2, p becomes 62 and 38
            // samples remain.
            s64 o = (a - left) % loopLength;
            p = (s64)head.loopStart + o;
            left = loopLength - o;
        }
        else
        {
            // The sample has ended: clearing the flags frees the channel, and its position needs
            // no saving. The rest of the frame gets nothing from it.
            chan->statusFlags = 0;
            return;
        }
    }
    chan->fw = (u32)(f * FRAC_ONE);
    chan->count = (u32)left;
    if (!reverse)
        chan->currentPointer = (PcAddr)((s64)(chan->wav + WAVE_DATA_OFFSET) + p);
}

static void MixDirectSound(SoundInfo *info, u32 count, bool hq)
{
    u32 chans = SoundChannelCount(info);
    for (u32 i = 0; i < chans; i++)
    {
        SoundChannel *chan = &info->chans[i];
        // A channel still marked to start has no sample position yet: the
        // envelope step sets it up before the mixer runs.
        if ((chan->statusFlags & CHAN_ON) && !(chan->statusFlags & CHAN_START) && chan->wav != 0)
            MixChannel(info, chan, count, hq);
    }
}

// Adds two delayed taps of the mono history equally to both sides, then records the result.
static void AddReverb(const SoundInfo *info, u32 count)
{
    // A period of 7 gives 5621 frames, the same as the default. The cap matters because a delay
    // longer than the ring would wrap round and turn into a short one.
    int delay = info->pcmDmaPeriod != 0 ? info->pcmDmaPeriod * REVERB_TAP : REVERB_DEFAULT_DELAY;
    if (delay > REVERB_SIZE - 1)
        delay = REVERB_SIZE - 1;
    // Each tap already holds left plus right, so the factor scales a sum of four samples: a reverb
    // of 64 gives 0.125 of that sum.
    float amount = info->reverb / 512.0f;
    int pos = rev_pos;
    for (u32 j = 0; j < count; j++)
    {
        if (info->reverb != 0)
        {
            float r = (rev_hist[(pos - delay) & REVERB_MASK] + rev_hist[(pos - REVERB_TAP) & REVERB_MASK]) * amount;
            ds_left[j] += r;
            ds_right[j] += r;
        }
        // Recorded even with reverb off, so the history is already filled when the driver turns it
        // on.
        rev_hist[pos] = ds_left[j] + ds_right[j];
        pos = (pos + 1) & REVERB_MASK;
    }
    rev_pos = pos;
}

// Rounds down to a whole 8-bit step and clamps: -3.2 becomes -4 and 130 becomes 127.
static float Hold8(float v)
{
    float x = std::floor(v);
    return x < -128.0f ? -128.0f : x > 127.0f ? 127.0f
                                              : x;
}

// The handheld's 8-bit output at the driver's rate.
static void HoldAtDriverRate(const SoundInfo *info, u32 count)
{
    // At a driver rate of 12000 a new value is taken on every fourth output frame and repeated in
    // between. The phase and held values persist, so the pattern runs on across calls.
    double rate = (double)info->pcmFreq / PC_MIX_RATE;
    for (u32 j = 0; j < count; j++)
    {
        hold_phase += rate;
        if (hold_phase >= 1.0)
        {
            hold_phase -= std::floor(hold_phase);
            hold_left = Hold8(ds_left[j]);
            hold_right = Hold8(ds_right[j]);
        }
        ds_left[j] = hold_left;
        ds_right[j] = hold_right;
    }
}

// --- Tone generator ---

u16 PcNoiseStep(u16 lfsr, bool narrow)
{
    u16 b = (lfsr ^ (lfsr >> 1)) & 1;
    lfsr = (u16)((lfsr >> 1) & ~(1u << 14));
    lfsr |= (u16)(b << 14);
    if (narrow)
        lfsr = (u16)((lfsr & ~(1u << 6)) | (b << 6));
    return lfsr;
}

// Computes the next sweep frequency without storing it. From 0x400 with shift 2 it is 0x500 upward
// or 0x300 downward.
static int SweepTarget(const Psg &ch)
{
    return ch.freq + ch.sweep_dir * (ch.freq >> ch.sweep_shift);
}

// The trigger a control-high write left, and the length-enable bit.
static void ScanRegisters(void)
{
    for (int n = 0; n < 4; n++)
    {
        Psg &ch = psg[n];
        const PsgRegs &regs = sPsgRegs[n];
        u8 c = gPcIo[regs.freqHigh];
        // Taken every frame, not just at a trigger, so the driver can bend the pitch of a sounding
        // note. Channel 3 is left out because its register is decoded by NoiseAdvance.
        if (n < 3)
            ch.freq = gPcIo[regs.freqLow] | ((c & 7) << 8);
        if (c & 0x80)
        {
            if (n == 2)
            {
                // Unpacks two 4-bit samples per byte, high half first: 0xA5 becomes 10, 5. The
                // copy is made at the trigger, so later writes to wave memory wait for the next
                // one.
                for (int i = 0; i < SOUND_WAVE_RAM_SIZE; i++)
                {
                    u8 b = gPcIo[SOUND_REG_WAVE_RAM + i];
                    ch.wave[2 * i] = (u8)(b >> 4);
                    ch.wave[2 * i + 1] = (u8)(b & 0xF);
                }
                ch.phase = 0.0;
                ch.length = 256 - gPcIo[regs.length];
                ch.on = (gPcIo[SOUND_REG_NR30] & 0x80) != 0;
            }
            else
            {
                u8 e = gPcIo[regs.envelope];
                // The low six bits count upward to 64, so a value of 16 leaves 48 ticks. The upper
                // two bits hold the duty and are masked off.
                ch.length = 64 - (gPcIo[regs.length] & 0x3F);
                ch.on = 1;
                ch.volume = e >> 4;
                ch.env_period = ch.env_timer = e & 7;
                ch.env_dir = (e & 8) ? 1 : -1;
                // Volume 0 with a falling envelope turns the channel off, even though it was just
                // triggered.
                if (e <= 7)
                    ch.on = 0;
                if (n == 3)
                    ch.lfsr = 0x7FFF;
                if (n == 0)
                {
                    u8 w = gPcIo[SOUND_REG_NR10];
                    ch.sweep_period = ch.sweep_timer = (w >> 4) & 7;
                    ch.sweep_dir = (w & 8) ? -1 : 1;
                    ch.sweep_shift = w & 7;
                    // A sweep whose first step would already exceed the 11-bit range silences the
                    // note at once.
                    if (ch.sweep_shift != 0 && SweepTarget(ch) > 0x7FF)
                        ch.on = 0;
                }
            }
            // Clears the trigger bit so that one write starts the note once, not again on each
            // frame.
            gPcIo[regs.freqHigh] = (u8)(c & 0x7F);
        }
        ch.length_on = (c & 0x40) != 0;
    }
    // Checked outside the trigger, so switching the wave channel off takes effect on a note
    // already playing.
    if (!(gPcIo[SOUND_REG_NR30] & 0x80))
        psg[2].on = 0;
}

static void ClockSweep(void)
{
    Psg &ch = psg[0];
    if (!ch.on || ch.sweep_period == 0 || ch.sweep_shift == 0)
        return;
    if (--ch.sweep_timer > 0)
        return;
    ch.sweep_timer = ch.sweep_period;
    int next = SweepTarget(ch);
    if (next > 0x7FF)
    {
        ch.on = 0;
        return;
    }
    if (next < 0)
        return;
    ch.freq = next;
    // Written back because ScanRegisters reloads the frequency from the registers each frame and
    // would otherwise undo the sweep. A value of 0x3A5 stores 0xA5 here and 3 in the low bits of
    // the next register, whose other bits are kept.
    gPcIo[SOUND_REG_NR13] = (u8)next;
    gPcIo[SOUND_REG_NR14] = (u8)((gPcIo[SOUND_REG_NR14] & ~7) | ((next >> 8) & 7));
    // Looks one step ahead: moving from 0x600 to 0x780 with shift 2 is in range, but the following
    // 0x960 is not, so the channel stops now.
    if (SweepTarget(ch) > 0x7FF)
        ch.on = 0;
}

// Runs one of eight steps at 512 Hz: lengths on even steps (256 Hz), sweep on steps 2 and 6 (128
// Hz), envelopes on step 7 (64 Hz).
static void ClockSequencer(void)
{
    int step = seq_step;
    if ((step & 1) == 0)
    {
        for (Psg &ch : psg)
            if (ch.on && ch.length_on && ch.length > 0 && --ch.length == 0)
                ch.on = 0;
    }
    if (step == 2 || step == 6)
        ClockSweep();
    if (step == 7)
    {
        for (int n = 0; n < 4; n++)
        {
            Psg &ch = psg[n];
            if (n == 2 || !ch.on || ch.env_period == 0)
                continue;
            if (--ch.env_timer > 0)
                continue;
            ch.env_timer = ch.env_period;
            int v = ch.volume + ch.env_dir;
            // At 0 or 15 the volume stays put; the channel itself remains on.
            if (v >= 0 && v <= 15)
                ch.volume = v;
        }
    }
    seq_step = (step + 1) & 7;
}

// Keeps a phase in 0-1.
static void WrapPhase(double *phase)
{
    while (*phase >= 1.0)
        *phase -= 1.0;
}

// Averages four points within the output frame, which softens edges falling between frames. A
// frequency value of 1750 gives 131072 / 298, about 440 Hz. The result runs from 0 to twice the
// volume, never negative.
static float SquareValue(Psg &ch, u8 lengthReg)
{
    // At most 131072 Hz: below one cycle a sub-step.
    double advance = 131072.0 / (2048 - ch.freq) / (PC_MIX_RATE * SQUARE_SUBSTEPS);
    float duty = duty_table[lengthReg >> 6];
    int high = 0;
    for (int i = 0; i < SQUARE_SUBSTEPS; i++)
    {
        ch.phase += advance;
        WrapPhase(&ch.phase);
        if (ch.phase < duty)
            high++;
    }
    return 2.0f * ch.volume * high / SQUARE_SUBSTEPS;
}

static float WaveValue(Psg &ch)
{
    // The register rate counts wave samples, so dividing by 32 turns it into cycles; the value
    // 1750 gives about 220 Hz.
    ch.phase += 2097152.0 / (2048 - ch.freq) / PC_MIX_RATE / 32.0;
    WrapPhase(&ch.phase);
    float v = 2.0f * ch.wave[(int)(ch.phase * 32) & 31];
    u8 r = gPcIo[SOUND_REG_NR32];
    if (r & 0x80)
        return v * 0.75f;
    switch ((r >> 5) & 3)
    {
    case 0: return 0.0f;
    case 1: return v;
    case 2: return v / 2;
    default: return v / 4;
    }
}

// The noise register's steps per output frame.
static double NoiseAdvance(u8 x)
{
    // A divider of 0 counts as one half, which doubles the base rate. For 0x21 the rate is 524288
    // / 8 = 65536 Hz, about 1.37 steps per output frame.
    double base = (x & 7) == 0 ? 1048576.0 : 524288.0 / (x & 7);
    return base / std::ldexp(1.0, (x >> 4) + 1) / PC_MIX_RATE;
}

static float NoiseValue(Psg &ch, double advance, u8 x)
{
    ch.phase += advance;
    double steps = std::floor(ch.phase);
    ch.phase -= steps;
    for (int i = 0; i < (int)steps; i++)
        ch.lfsr = PcNoiseStep(ch.lfsr, x & 8);
    return (ch.lfsr & 1) == 0 ? 2.0f * ch.volume : 0.0f;
}

static void SynthesizeTones(u32 count)
{
    // With the master switch off nothing is added, and the sequencer, phases and filter stand
    // still.
    if (!(gPcIo[SOUND_REG_NR52] & 0x80))
        return;
    static const float levels[4] = {0.25f, 0.5f, 1.0f, 1.0f};
    float g = levels[gPcIo[SOUND_REG_CNT_H] & 3];
    u8 master = gPcIo[SOUND_REG_NR50];
    float rightFactor = ((master & 7) + 1) * g;
    float leftFactor = (((master >> 4) & 7) + 1) * g;
    u8 select = gPcIo[SOUND_REG_NR51];
    u8 noise = gPcIo[SOUND_REG_NR43];
    double noiseAdvance = NoiseAdvance(noise);
    float inL = dc_in_l, inR = dc_in_r, outL = dc_out_l, outR = dc_out_r;
    for (u32 j = 0; j < count; j++)
    {
        seq_phase += SEQ_RATE / PC_MIX_RATE;
        // One sequencer tick falls every 93.75 output frames; the remainder stays in seq_phase
        // across calls.
        while (seq_phase >= 1.0)
        {
            seq_phase -= 1.0;
            ClockSequencer();
        }
        float sumL = 0.0f, sumR = 0.0f;
        for (int n = 0; n < 4; n++)
        {
            Psg &ch = psg[n];
            if (!ch.on || (env_psg_only != 0 && env_psg_only != n + 1))
                continue;
            float v;
            if (n < 2)
                v = SquareValue(ch, gPcIo[sPsgRegs[n].length]);
            else if (n == 2)
                v = WaveValue(ch);
            else
                v = NoiseValue(ch, noiseAdvance, noise);
            if (select & (1 << n))
                sumR += v;
            if (select & (1 << (n + 4)))
                sumL += v;
        }
        float xl = sumL * leftFactor, xr = sumR * rightFactor;
        // Removes the constant offset of the one-sided tone values. A steady input of 100 gives
        // 100, then 99.8, and decays toward 0. It also runs with all channels off, so a note's end
        // settles gradually.
        outL = xl - inL + DC_POLE * outL;
        outR = xr - inR + DC_POLE * outR;
        inL = xl;
        inR = xr;
        psg_left[j] += outL;
        psg_right[j] += outR;
    }
    dc_in_l = inL;
    dc_in_r = inR;
    dc_out_l = outL;
    dc_out_r = outR;
}

// Adds a square wave of two successive tones, each fading with the square of the time left:
// halfway through, the level 36 is down to 9. It goes in after the tone filter and sounds even
// when the tone generator is switched off.
static void AddChatBeep(u32 count)
{
    for (u32 j = 0; j < count && beep_pos >= 0; j++)
    {
        double step = beep_pos < BEEP_HALF ? 1318.5 / PC_MIX_RATE : 1760.0 / PC_MIX_RATE;
        beep_phase += step;
        beep_phase -= std::floor(beep_phase);
        float t = (float)(beep_pos % BEEP_HALF) / BEEP_HALF;
        float v = (beep_phase < 0.5 ? BEEP_LEVEL : -BEEP_LEVEL) * (1.0f - t) * (1.0f - t);
        psg_left[j] += v;
        psg_right[j] += v;
        beep_pos++;
        if (beep_pos >= 2 * BEEP_HALF)
            beep_pos = -1;
    }
}

static float SoftLimit(float v)
{
    return v > 1.0f || v < -1.0f ? std::tanh(v) : v;
}

void PcMixerVBlank(SoundInfo *info)
{
    if (info == nullptr)
        return;
    ReadEnvironment();
    bool hq = gPcSettings.hq_audio != 0;

    // If the constant were 803.5, calls would alternate between 803 and 804 frames. Whatever
    // exceeds the buffer size is dropped by the cap below.
    sample_debt += PC_MIX_FRAMES_PER_GAME_FRAME;
    u32 n = (u32)sample_debt;
    sample_debt -= n;
    u32 count = n < PC_MIX_MAX_FRAMES ? n : PC_MIX_MAX_FRAMES;
    memset(ds_left, 0, count * sizeof(float));
    memset(ds_right, 0, count * sizeof(float));

    u8 levels = gPcIo[SOUND_REG_CNT_H];
    // Bits 2 and 3 choose full or half direct-sound level for right and left.
    float rightGain = (levels & 4) ? 4.0f : 2.0f;
    float leftGain = (levels & 8) ? 4.0f : 2.0f;

    MixDirectSound(info, count, hq);
    AddReverb(info, count);
    if (!hq)
        HoldAtDriverRate(info, count);

    // Cleared here because the tone and beep code only adds to these buffers, and the tone code
    // may return without writing.
    memset(psg_left, 0, count * sizeof(float));
    memset(psg_right, 0, count * sizeof(float));
    ScanRegisters();
    SynthesizeTones(count);
    AddChatBeep(count);

    // Muting happens after synthesis, so channel state advances just as in a full mix.
    if (strcmp(env_mix_only, "ds") == 0)
    {
        memset(psg_left, 0, count * sizeof(float));
        memset(psg_right, 0, count * sizeof(float));
    }
    else if (strcmp(env_mix_only, "psg") == 0)
    {
        memset(ds_left, 0, count * sizeof(float));
        memset(ds_right, 0, count * sizeof(float));
    }

    float volume = gPcSettings.volume / 10.0f;
    // Squaring makes the volume setting's lower steps finer: 5 gives a quarter of the level at 10.
    // At 10, a direct-sound value of 128 with gain 4 reaches exactly 1.0.
    float scale = volume * volume / 512.0f;
    for (u32 j = 0; j < count; j++)
    {
        out[j][0] = SoftLimit((leftGain * ds_left[j] + psg_left[j]) * scale);
        out[j][1] = SoftLimit((rightGain * ds_right[j] + psg_right[j]) * scale);
    }
    out_count = count;
    PcAudioPush(&out[0][0], (int)count);
}

// Gives the interleaved stereo buffer itself, not a copy; the next PcMixerVBlank overwrites it.
// The count is 0 until a frame has been mixed after a reset.
const float *PcMixerLastFrame(int *frames)
{
    *frames = (int)out_count;
    return &out[0][0];
}
