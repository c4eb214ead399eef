// Channel envelopes and the tone-generator step of the sound driver.
//
// A direct-sound channel's envelope is computed here in software and the
// mixer reads its per-side levels. The four tone-generator channels are
// driven the way the handheld's own tone generator is: this code writes its
// sound registers in the emulated I/O block, and the mixer emulates the tone
// generator from those bytes.
#include "system/sound_driver.h"

#include <cstring>

#include "vnt/hardware.h"

#define WYX_ENVELOPE_OFF 0x08   // volume 0, rising: silent but powered
#define WYX_TRIGGER 0x80
#define WYX_LENGTH_STOP 0x40
#define WAVE_CONTROL_ON 0x80
#define WAVE_CONTROL_BANK 0x40
#define ENV_PHASE_RELEASE 0
#define ENV_PHASE_SUSTAIN 1
#define ENV_PHASE_DECAY 2
#define ENV_PHASE_ATTACK 3
#define WYX_ENVELOPE_CLOCKS 15   // c15 counts 14..0

// --- Direct-sound envelope ---

static void SetPhase(u8 *status, u8 phase)
{
    *status = (u8)((*status & ~CHAN_ENV_MASK) | phase);
}

// Set-up at the start of a note: the sample position from the start offset
// the note left in `count`. False when there is nothing to play.
static bool StartSample(SoundChannel *chan, u8 *status)
{
    const u8 *head = SoundDataAt(chan->wav, sizeof(WaveData));
    if (head == nullptr)
        return false;
    WaveData wave;
    memcpy(&wave, head, sizeof(wave));
    u32 offset = chan->count;
    // A start offset at or beyond the sample's end leaves nothing to play.
    if (offset >= wave.size || (u64)chan->wav + WAVE_DATA_OFFSET + offset > 0xFFFFFFFFu)
        return false;
    chan->currentPointer = chan->wav + WAVE_DATA_OFFSET + offset;
    chan->fw = 0;
    chan->count = wave.size - offset;
    *status = (u8)(ENV_PHASE_ATTACK | (wave.status >= 0x4000 ? CHAN_LOOP : 0));
    return true;
}

// The echo test of a released channel at level e: false when it turns off.
static bool EchoTest(SoundChannel *chan, u8 *status, u32 *e)
{
    if (chan->pseudoEchoVolume < *e)
        return true;
    if (chan->pseudoEchoVolume == 0)
        return false;
    *status |= CHAN_ECHO;
    *e = chan->pseudoEchoVolume;
    return true;
}

void SoundChannelEnvelope(SoundInfo *info, SoundChannel *chan)
{
    u8 status = chan->statusFlags;
    u32 e = chan->envelopeVolume;
    bool on = true;
    if (status & CHAN_START)
    {
        if ((status & CHAN_RELEASED) || !StartSample(chan, &status))
        {
            chan->statusFlags = 0;
            return;
        }
        e = chan->attack;
        if (e > 254)
        {
            e = 255;
            SetPhase(&status, ENV_PHASE_DECAY);
        }
    }
    else if (status & CHAN_ECHO)
    {
        on = chan->pseudoEchoLength > 1;
        chan->pseudoEchoLength--;
    }
    else if (status & CHAN_RELEASED)
    {
        e = (e * chan->release) >> 8;
        on = EchoTest(chan, &status, &e);
    }
    else if ((status & CHAN_ENV_MASK) == ENV_PHASE_DECAY)
    {
        e = (e * chan->decay) >> 8;
        if (chan->sustain >= e)
        {
            if (chan->sustain == 0)
            {
                on = EchoTest(chan, &status, &e);
            }
            else
            {
                SetPhase(&status, ENV_PHASE_SUSTAIN);
                e = chan->sustain;
            }
        }
    }
    else if ((status & CHAN_ENV_MASK) == ENV_PHASE_ATTACK)
    {
        e += chan->attack;
        if (e > 254)
        {
            e = 255;
            SetPhase(&status, ENV_PHASE_DECAY);
        }
    }
    if (!on)
    {
        chan->statusFlags = 0;
        return;
    }
    chan->statusFlags = status;
    chan->envelopeVolume = (u8)e;
    u32 m = (e * (info->masterVolume + 1u)) >> 4;
    chan->envelopeVolumeRight = (u8)((chan->rightVolume * m) >> 8);
    chan->envelopeVolumeLeft = (u8)((chan->leftVolume * m) >> 8);
}

// --- Tone generator ---

// A tone channel's registers; 0 where it has none.
struct WyxRegs
{
    u8 control;   // sweep (channel 1) or wave control (channel 3)
    u8 length;
    u8 envelope;   // the wave channel's volume register
    u8 freqLow;
    u8 freqHigh;
};

static const WyxRegs sWyxRegs[MAX_WYX_CHANNELS] = {
    {SOUND_REG_NR10, SOUND_REG_NR11, SOUND_REG_NR12, SOUND_REG_NR13, SOUND_REG_NR14},
    {0, SOUND_REG_NR21, SOUND_REG_NR22, SOUND_REG_NR23, SOUND_REG_NR24},
    {SOUND_REG_NR30, SOUND_REG_NR31, SOUND_REG_NR32, SOUND_REG_NR33, SOUND_REG_NR34},
    {0, SOUND_REG_NR41, SOUND_REG_NR42, SOUND_REG_NR43, SOUND_REG_NR44},
};

void WyxOscOff(u8 channel)
{
    switch (channel)
    {
    case 1:
    case 2:
        gPcIo[sWyxRegs[channel - 1].envelope] = WYX_ENVELOPE_OFF;
        gPcIo[sWyxRegs[channel - 1].freqHigh] = WYX_TRIGGER;
        break;
    case 3:
        gPcIo[SOUND_REG_NR30] = 0;
        break;
    default:
        gPcIo[SOUND_REG_NR42] = WYX_ENVELOPE_OFF;
        gPcIo[SOUND_REG_NR44] = WYX_TRIGGER;
        break;
    }
}

void WyxModVol(WyxChannel *chan)
{
    SoundInfo *info = SoundInfoPtr();
    u32 right = chan->rightVolume;
    u32 left = chan->leftVolume;
    u8 pan = 0xFF;
    if (info == nullptr || !(info->mode & 1))
    {
        if (right >= left && right / 2 >= left)
            pan = 0x0F;
        else if (left > right && left / 2 >= right)
            pan = 0xF0;
    }
    chan->pan = pan & chan->panMask;
    // The sum of two loud sides stays at the top level instead of wrapping.
    u32 goal = (right + left) >> 4;
    chan->envelopeGoal = (u8)(goal > 15 ? 15 : goal);
    chan->sustainGoal = (u8)((chan->envelopeGoal * chan->sustain + 15) >> 4);
}

// Where a tone channel's step goes next.
enum WyxNext
{
    WYX_COUNT_DOWN,   // count the envelope clock down
    WYX_OUTPUT,       // write pitch and volume
    WYX_OFF,          // turn the oscillator off
};

// One channel's step: the channel number 1-4 and the envelope register's
// step and direction bits that the volume write keeps.
struct WyxStep
{
    WyxChannel *chan;
    u8 channel;
    u8 stepBits;
};

static void SetWyxPhase(WyxChannel *chan, u8 phase)
{
    SetPhase(&chan->statusFlags, phase);
}

// The envelope register's low bits for the next volume write; the wave
// channel has no envelope register of that kind.
static void SetStepBits(WyxStep *step, u8 bits)
{
    if (step->channel != 3)
        step->stepBits = bits;
}

static WyxNext EchoStart(WyxStep *step)
{
    WyxChannel *chan = step->chan;
    chan->envelopeVolume = (u8)((chan->envelopeGoal * chan->pseudoEchoVolume + 0xFF) >> 8);
    if (chan->envelopeVolume == 0)
        return WYX_OFF;
    chan->statusFlags |= CHAN_ECHO;
    chan->modify |= WYX_MODIFY_VOLUME;
    SetStepBits(step, WYX_ENVELOPE_OFF);
    return WYX_OUTPUT;
}

static void Sustain(WyxChannel *chan)
{
    chan->envelopeVolume = chan->sustainGoal;
    chan->envelopeCounter = 7;
}

static WyxNext SustainStart(WyxStep *step)
{
    WyxChannel *chan = step->chan;
    if (chan->sustain == 0)
    {
        SetWyxPhase(chan, ENV_PHASE_RELEASE);
        return EchoStart(step);
    }
    SetWyxPhase(chan, ENV_PHASE_SUSTAIN);
    chan->modify |= WYX_MODIFY_VOLUME;
    SetStepBits(step, WYX_ENVELOPE_OFF);
    Sustain(chan);
    return WYX_COUNT_DOWN;
}

static WyxNext DecayStart(WyxStep *step)
{
    WyxChannel *chan = step->chan;
    SetWyxPhase(chan, ENV_PHASE_DECAY);
    chan->envelopeCounter = chan->decay;
    if (chan->decay == 0)
        return SustainStart(step);
    chan->modify |= WYX_MODIFY_VOLUME;
    chan->envelopeVolume = chan->envelopeGoal;
    SetStepBits(step, chan->decay);
    return WYX_COUNT_DOWN;
}

// One envelope step, taken only when the envelope clock has run down.
static WyxNext EnvelopeTest(WyxStep *step)
{
    WyxChannel *chan = step->chan;
    if (chan->envelopeCounter != 0)
        return WYX_COUNT_DOWN;
    if (step->channel == 3)
        chan->modify |= WYX_MODIFY_VOLUME;
    WyxModVol(chan);
    switch (chan->statusFlags & CHAN_ENV_MASK)
    {
    case ENV_PHASE_RELEASE:
        chan->envelopeVolume--;
        if ((s8)chan->envelopeVolume <= 0)
            return EchoStart(step);
        chan->envelopeCounter = chan->release;
        return WYX_COUNT_DOWN;
    case ENV_PHASE_SUSTAIN:
        Sustain(chan);
        return WYX_COUNT_DOWN;
    case ENV_PHASE_DECAY:
        chan->envelopeVolume--;
        if ((s8)chan->envelopeVolume <= (s8)chan->sustainGoal)
            return SustainStart(step);
        chan->envelopeCounter = chan->decay;
        return WYX_COUNT_DOWN;
    default:
        chan->envelopeVolume++;
        if (chan->envelopeVolume >= chan->envelopeGoal)
            return DecayStart(step);
        chan->envelopeCounter = chan->attack;
        return WYX_COUNT_DOWN;
    }
}

// Copies the channel's 16-byte wave into wave memory when it is not the one
// loaded already.
static void LoadWave(WyxChannel *chan)
{
    if (chan->wavePointer == chan->currentPointer)
        return;
    gPcIo[SOUND_REG_NR30] = WAVE_CONTROL_BANK;
    const u8 *wave = SoundDataAt(chan->wavePointer, SOUND_WAVE_RAM_SIZE);
    if (wave != nullptr)
        memcpy(&gPcIo[SOUND_REG_WAVE_RAM], wave, SOUND_WAVE_RAM_SIZE);
    chan->currentPointer = chan->wavePointer;
}

// A note's start: registers set up, the envelope begins in attack.
static WyxNext StartNote(WyxStep *step)
{
    WyxChannel *chan = step->chan;
    const WyxRegs &regs = sWyxRegs[step->channel - 1];
    chan->statusFlags = ENV_PHASE_ATTACK;
    chan->modify = WYX_MODIFY_VOLUME | WYX_MODIFY_PITCH;
    WyxModVol(chan);
    u8 lengthStop = chan->length != 0 ? WYX_LENGTH_STOP : 0;
    switch (step->channel)
    {
    case 1:
        gPcIo[regs.control] = chan->sweep;
        [[fallthrough]];
    case 2:
        gPcIo[regs.length] = (u8)(((chan->wavePointer & 0xFF) << 6) + chan->length);
        step->stepBits = (u8)(chan->attack + WYX_ENVELOPE_OFF);
        chan->n4 = lengthStop;
        break;
    case 3:
        LoadWave(chan);
        gPcIo[regs.control] = 0;
        gPcIo[regs.length] = chan->length;
        chan->n4 = (u8)(WYX_TRIGGER | lengthStop);
        break;
    default:
        gPcIo[regs.length] = chan->length;
        gPcIo[regs.freqLow] = (u8)((chan->wavePointer & 0xFF) << 3);
        step->stepBits = (u8)(chan->attack + WYX_ENVELOPE_OFF);
        chan->n4 = lengthStop;
        break;
    }
    chan->envelopeCounter = chan->attack;
    if (chan->attack == 0)
        return DecayStart(step);
    chan->envelopeVolume = 0;
    return WYX_COUNT_DOWN;
}

static void WritePitch(const WyxStep *step)
{
    WyxChannel *chan = step->chan;
    const WyxRegs &regs = sWyxRegs[step->channel - 1];
    if (step->channel < 4 && (chan->type & TONE_FIXED))
    {
        u8 bias = gPcIo[SOUND_REG_BIAS_HIGH];
        if (bias < 0x40)
            chan->frequency = (chan->frequency + 2) & 0x7FC;
        else if (bias < 0x80)
            chan->frequency = (chan->frequency + 1) & 0x7FE;
    }
    if (step->channel < 4)
        gPcIo[regs.freqLow] = (u8)chan->frequency;
    else
        gPcIo[regs.freqLow] = (u8)((gPcIo[regs.freqLow] & 0x08) | (chan->frequency & 0xFF));
    chan->n4 = (u8)((chan->n4 & 0xC0) + ((chan->frequency >> 8) & 0xFF));
    gPcIo[regs.freqHigh] = chan->n4;
}

static void WriteVolume(const WyxStep *step)
{
    WyxChannel *chan = step->chan;
    const WyxRegs &regs = sWyxRegs[step->channel - 1];
    gPcIo[SOUND_REG_NR51] = (u8)((gPcIo[SOUND_REG_NR51] & ~chan->panMask) | chan->pan);
    if (step->channel == 3)
    {
        u8 level = chan->envelopeVolume < ARRAY_COUNT(gWyx3Vol) ? chan->envelopeVolume : 15;
        gPcIo[regs.envelope] = gWyx3Vol[level];
        if (chan->n4 & WYX_TRIGGER)
        {
            gPcIo[regs.control] = WAVE_CONTROL_ON;
            gPcIo[regs.freqHigh] = chan->n4;
            chan->n4 &= (u8)~WYX_TRIGGER;
        }
        return;
    }
    gPcIo[regs.envelope] = (u8)((chan->envelopeVolume << 4) + (step->stepBits & 0xF));
    gPcIo[regs.freqHigh] = (u8)(chan->n4 | WYX_TRIGGER);
    // The handheld's channel 1 takes the trigger twice unless its sweep
    // runs downwards.
    if (step->channel == 1 && !(gPcIo[regs.control] & 0x08))
        gPcIo[regs.freqHigh] = (u8)(chan->n4 | WYX_TRIGGER);
}

static void StepWyxChannel(WyxChannel *chan, u8 channel, u8 clock)
{
    WyxStep step = {chan, channel, gPcIo[sWyxRegs[channel - 1].envelope]};
    WyxNext next;
    u8 status = chan->statusFlags;
    if (status & CHAN_START)
    {
        next = (status & CHAN_RELEASED) ? WYX_OFF : StartNote(&step);
    }
    else if (status & CHAN_ECHO)
    {
        chan->pseudoEchoLength--;
        next = (s8)chan->pseudoEchoLength <= 0 ? WYX_OFF : WYX_OUTPUT;
    }
    else if ((status & CHAN_RELEASED) && (status & CHAN_ENV_MASK))
    {
        SetWyxPhase(chan, ENV_PHASE_RELEASE);
        chan->envelopeCounter = chan->release;
        if (chan->release != 0)
        {
            chan->modify |= WYX_MODIFY_VOLUME;
            SetStepBits(&step, chan->release);
            next = WYX_COUNT_DOWN;
        }
        else
        {
            next = EchoStart(&step);
        }
    }
    else
    {
        next = EnvelopeTest(&step);
    }

    if (next == WYX_COUNT_DOWN)
    {
        chan->envelopeCounter--;
        // Sixteen envelope clocks in fifteen frames: once every fifteenth
        // frame the envelope gets a second clock.
        if (clock == 0)
        {
            next = EnvelopeTest(&step);
            if (next == WYX_COUNT_DOWN)
                chan->envelopeCounter--;
        }
        if (next == WYX_COUNT_DOWN)
            next = WYX_OUTPUT;
    }
    if (next == WYX_OFF)
    {
        WyxOscOff(channel);
        chan->statusFlags = 0;
    }
    else
    {
        if (chan->modify & WYX_MODIFY_PITCH)
            WritePitch(&step);
        if (chan->modify & WYX_MODIFY_VOLUME)
            WriteVolume(&step);
    }
    chan->modify = 0;
}

void WyxSound(void)
{
    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr)
        return;
    WyxChannel *chans = PcPtrAtT<WyxChannel>(info->wyxChans);
    if (chans == nullptr)
        return;
    info->c15 = info->c15 != 0 ? (u8)(info->c15 - 1) : (u8)(WYX_ENVELOPE_CLOCKS - 1);
    for (u8 channel = 1; channel <= MAX_WYX_CHANNELS; channel++)
    {
        WyxChannel *chan = &chans[channel - 1];
        if (chan->statusFlags & CHAN_ON)
            StepWyxChannel(chan, channel, info->c15);
    }
}
