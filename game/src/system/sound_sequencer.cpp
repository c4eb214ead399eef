// The sound driver's sequencer: the command table, the track interpreter,
// the players' frame step, note-on with channel allocation and the volume
// and pitch arithmetic.
//
// Song bytes come from the asset pack. Track byte code is read through a
// bounded cursor over its place, other song data through SoundDataAt: a track
// whose data runs out of its place ends, as if it had met its end command. The only writes song data can make go to the players'
// 16-byte scratch area and to the emulated sound registers.
#include "system/sound_sequencer.h"

#include <cstring>

#include "pc_bytes.h"
#include "pc_mixer.h"
#include "vnt/hardware.h"

#define SOUND_REG_FIRST 0x60   // ply_port writes the sound registers 0x60-0x9F
#define SOUND_REG_COUNT 0x40

// Types for the functions that the driver and player records hold as addresses. SoundFuncAt casts
// to the type named at the call, so each must match the signature of the function stored in that
// field.
typedef void PlyNoteFunc(u32, MusicPlayerInfo *, MusicPlayerTrack *);
typedef void MPlayMainFunc(MusicPlayerInfo *);
typedef void WyxSoundFunc(void);
typedef void WyxOscOffFunc(u8);
typedef u32 WyxFreqFunc(u8, u8, u8);

// RunCommands indexes slots 0-29 by command byte less SONG_CMD_FIRST, so the order is part of the
// song format; a command without a function of its own here ends the track through ply_fine. Slots
// 30-35 are driver helpers with other signatures, so each must be called through the same member
// that is set here.
const MPlayJumpEntry gMPlayJumpTableTemplate[MPLAY_JUMP_TABLE_SIZE] = {
    {.cmd = ply_fine},
    {.cmd = ply_goto},
    {.cmd = ply_patt},
    {.cmd = ply_pend},
    {.cmd = ply_rept},
    {.cmd = ply_fine},
    {.cmd = ply_fine},
    {.cmd = ply_fine},
    {.cmd = ply_fine},
    {.cmd = ply_prio},
    {.cmd = ply_tempo},
    {.cmd = ply_keysh},
    {.cmd = ply_voice},
    {.cmd = ply_vol},
    {.cmd = ply_pan},
    {.cmd = ply_bend},
    {.cmd = ply_bendr},
    {.cmd = ply_fine},
    {.cmd = ply_lfodl},
    {.cmd = ply_fine},
    {.cmd = ply_modt},
    {.cmd = ply_fine},
    {.cmd = ply_fine},
    {.cmd = ply_tune},
    {.cmd = ply_fine},
    {.cmd = ply_fine},
    {.cmd = ply_fine},
    {.cmd = ply_port},
    {.cmd = ply_fine},
    {.cmd = ply_fine},
    {.freq = SampleFreqSet},
    {.cmd = TrackStop},
    {.player = FadeOutBody},
    {.cmd = TrkVolPitSet},
    {.chan = RealClearChain},
    {.clear = SoundMainBTM},
};

// The writable table holds no functions until it is filled, for instance by MPlayJumpTableCopy.
MPlayJumpEntry gMPlayJumpTable[MPLAY_JUMP_TABLE_SIZE];

// Indexed by the sub-command byte that ply_xcmd has already consumed. Slots 0 and 3 go through
// ply_xxx to whatever function holds the end-command slot.
const MPlayFunc gXcmdTable[XCMD_TABLE_SIZE] = {
    ply_xxx,
    ply_xwave,
    ply_xtype,
    ply_xxx,
    ply_xatta,
    ply_xdeca,
    ply_xsust,
    ply_xrele,
    ply_xiecv,
    ply_xiecl,
    ply_xleng,
    ply_xswee,
    ply_xwait,
    ply_xcmd_0D,
};

void MPlayJumpTableCopy(MPlayJumpEntry *table)
{
    // The whole template is copied, so the destination needs room for MPLAY_JUMP_TABLE_SIZE
    // entries.
    memcpy(table, gMPlayJumpTableTemplate, sizeof(gMPlayJumpTableTemplate));
}

// The table the driver record names (the template before start-up).
static const MPlayJumpEntry *JumpTable(void)
{
    SoundInfo *info = SoundInfoPtr();
    const MPlayJumpEntry *table = nullptr;
    if (info != nullptr)
        table = PcPtrAtT<const MPlayJumpEntry>(info->MPlayJumpTable);
    return table != nullptr ? table : gMPlayJumpTableTemplate;
}

void ClearChain(void *chan)
{
    // The call goes through the table, so replacing the slot changes every unlink in this file.
    // With the template's entry it ends in RealClearChain.
    JumpTable()[MPLAY_JUMP_CLEAR_CHAIN].chan(static_cast<SoundChannel *>(chan));
}

void Clear64byte(void *p)
{
    JumpTable()[MPLAY_JUMP_CLEAR_64BYTE].clear(p);
}

void SoundMainBTM(void *p)
{
    memset(p, 0, 64);
}

void ply_xxx(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    JumpTable()[MPLAY_JUMP_FINE].cmd(player, track);
}

u32 umul3232H32(u32 a, u32 b)
{
    // The upper half of the 64-bit product makes b a fraction of 2^32: b = 0x80000000 gives half
    // of a.
    return (u32)(((u64)a * b) >> 32);
}

// --- Channel lists ---

// A list holds direct-sound and tone-generator channels alike; both keep the
// list fields at the same offsets.
static SoundChannel *ChannelAt(PcAddr a)
{
    return PcPtrAtT<SoundChannel>(a);
}

static WyxChannel *AsWyx(SoundChannel *chan)
{
    // This view holds only for a channel whose type has TONE_WYX_MASK bits. ply_note fills the
    // fields common to both kinds through SoundChannel and casts only for the rest, so those
    // offsets have to agree as well.
    return reinterpret_cast<WyxChannel *>(chan);
}

void RealClearChain(SoundChannel *chan)
{
    // An owner of 0 means the channel is in no list, so unlinking it a second time does nothing.
    MusicPlayerTrack *track = PcPtrAtT<MusicPlayerTrack>(chan->track);
    if (track == nullptr)
        return;
    SoundChannel *next = ChannelAt(chan->nextChannelPointer);
    SoundChannel *prev = ChannelAt(chan->prevChannelPointer);
    // A channel without a predecessor is the list's head, so the track's own pointer has to move
    // on instead.
    if (prev != nullptr)
        prev->nextChannelPointer = chan->nextChannelPointer;
    else
        track->chan = chan->nextChannelPointer;
    if (next != nullptr)
        next->prevChannelPointer = chan->prevChannelPointer;
    chan->track = 0;
}

void TrackStop(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    (void)player;
    if (!(track->flags & TRACK_EXISTS))
        return;
    SoundInfo *info = SoundInfoPtr();
    // The links inside the channels are left as they are, which is why the loop can still step on
    // after clearing the owner. The list as a whole is dropped at the end by zeroing the track's
    // head.
    for (SoundChannel *chan = ChannelAt(track->chan); chan != nullptr;
         chan = ChannelAt(chan->nextChannelPointer))
    {
        if (chan->statusFlags != 0)
        {
            // The type bits are the tone channel's number, 1-4. WyxSound skips a channel whose
            // status is 0, so the oscillator must be silenced here before the status is cleared.
            u8 type = chan->type & TONE_WYX_MASK;
            WyxOscOffFunc *off = info != nullptr ? SoundFuncAt<WyxOscOffFunc>(info->WyxOscOff) : nullptr;
            if (type != 0 && off != nullptr)
                off(type);
            chan->statusFlags = 0;
        }
        chan->track = 0;
    }
    track->chan = 0;
}

// --- Volume and pitch ---

void TrkVolPitSet(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    (void)player;
    if (track->flags & TRACK_VOL_SET)
    {
        // With volX at 64 this doubles the track volume: vol 100 gives 6400 >> 5 = 200. Modulation
        // target 1 then scales it by (modM + 128) / 128, so modM 0 changes nothing.
        s32 x = (track->vol * track->volX) >> 5;
        if (track->modT == 1)
            x = (x * (track->modM + 128)) >> 7;
        s32 y = 2 * track->pan + track->panX;
        if (track->modT == 2)
            y += track->modM;
        // The limits keep both weights below, y + 128 and 127 - y, within 0-255; past them one
        // side would turn negative and wrap in the byte. For x = 200 and y = 0 the right level is
        // 100 and the left 99.
        if (y < -128)
            y = -128;
        else if (y > 127)
            y = 127;
        track->volMR = (u8)(((y + 128) * x) >> 8);
        track->volML = (u8)(((127 - y) * x) >> 8);
    }
    if (track->flags & TRACK_PIT_SET)
    {
        // Pitch in 256ths of a key. A bend of 32 with range 2 adds 32 * 2 * 4 = 256, one key up;
        // under modulation target 0 a modM of 16 does the same.
        s32 p = (track->keyShift + track->keyShiftX) * 256 + track->pitX +
                (track->bend * track->bendRange + track->tune) * 4;
        if (track->modT == 0)
            p += 16 * track->modM;
        // A negative pitch works through byte wrap-around. For p = -128, keyM is 255 and pitM 128;
        // key 60 + 255 wraps to 59, and the fraction brings it to 59.5.
        track->keyM = (u8)(p >> 8);
        track->pitM = (u8)p;
    }
    // Only the SET bits are cleared. UpdateChannels tests the CHANGE masks after this call to
    // learn which values the channels still need.
    track->flags &= (u8) ~(TRACK_VOL_SET | TRACK_PIT_SET);
}

static u8 ChannelSideVolume(s32 pan, u8 velocity, u8 trackVolume)
{
    // A pan weight of 128 with velocity 100 and track volume 100 gives 1280000 >> 14 = 78. The
    // result is capped because the callers store it in a byte.
    s32 v = (pan * velocity * trackVolume) >> 14;
    return (u8)(v > 255 ? 255 : v);
}

static void SetChannelVolumes(SoundChannel *chan, const MusicPlayerTrack *track)
{
    // The two weights always add up to 255, so rhythmPan moves level from one side to the other;
    // at 0 they are 128 and 127.
    chan->rightVolume = ChannelSideVolume(chan->rhythmPan + 128, chan->velocity, track->volMR);
    chan->leftVolume = ChannelSideVolume(127 - chan->rhythmPan, chan->velocity, track->volML);
}

// A frequency table entry by a scale code: low nibble the entry, high nibble
// the octave shift. A code naming no entry gives 0.
static u32 ScaleFreq(u8 key)
{
    u8 code = gScaleTable[key];
    if ((code & 0xF) >= ARRAY_COUNT(gFreqTable))
        return 0;
    return gFreqTable[code & 0xF] >> (code >> 4);
}

u32 MidiKeyToFreq(const WaveData *wav, u8 key, u8 fine)
{
    // Key 178 is the highest allowed because the next key's entry is read too. Anything above
    // plays at 178 with the largest fraction.
    if (key > 178)
    {
        key = 178;
        fine = 255;
    }
    u32 low = ScaleFreq(key);
    u32 high = ScaleFreq((u8)(key + 1));
    u32 freq = wav != nullptr ? wav->freq : 0;
    // Interpolates between the scale factors of two neighbouring keys, then takes that fraction of
    // the wave's own frequency. fine << 24 turns 256ths into a 32-bit fraction: 128 becomes
    // 0x80000000, halfway. Without a wave the result is 0.
    return umul3232H32(freq, low + umul3232H32(high - low, (u32)fine << 24));
}

static s32 WyxScaleFreq(u8 key)
{
    u8 code = gWyxScaleTable[key];
    if ((code & 0xF) >= ARRAY_COUNT(gWyxFreqTable))
        return 0;
    return gWyxFreqTable[code & 0xF] >> (code >> 4);
}

u32 MidiKeyToWyxFreq(u8 channel, u8 key, u8 fine)
{
    // The noise channel has no interpolation: keys 21-80 pick entries 0-59 of its table, and keys
    // outside that range use the nearest end.
    if (channel == 4)
    {
        u32 index = key <= 20 ? 0 : key - 21u;
        if (index > 59)
            index = 59;
        return gNoiseTable[index];
    }
    // For channels 1-3 the scale starts at key 36, and lower keys all give its first value. The
    // upper limit of 130 leaves room for the read of key + 1.
    if (key <= 35)
    {
        key = 0;
        fine = 0;
    }
    else
    {
        key -= 36;
        if (key > 130)
        {
            key = 130;
            fine = 255;
        }
    }
    s32 low = WyxScaleFreq(key);
    s32 high = WyxScaleFreq((u8)(key + 1));
    // The scale values are signed, so 2048 is added only after interpolating. With low 100, high
    // 140 and fine 64 the step is (40 * 64) >> 8 = 10, giving 2158.
    return (u32)(low + (((high - low) * fine) >> 8) + 2048);
}

// The header of the wave at a, or false when it names no place.
static bool ReadWave(PcAddr a, WaveData *out)
{
    const u8 *p = SoundDataAt(a, sizeof(WaveData));
    if (p == nullptr)
        return false;
    memcpy(out, p, sizeof(WaveData));
    return true;
}

static u32 WyxFreq(SoundInfo *info, u8 type, u8 key, u8 fine)
{
    WyxFreqFunc *f = SoundFuncAt<WyxFreqFunc>(info->MidiKeyToWyxFreq);
    return f != nullptr ? f(type, key, fine) : 0;
}

static u32 DirectFreq(PcAddr wav, u8 key, u8 fine)
{
    WaveData wave;
    // A wave that cannot be read gives a frequency of 0, not an error; ply_note checks the wave
    // itself before it takes a channel.
    return MidiKeyToFreq(ReadWave(wav, &wave) ? &wave : nullptr, key, fine);
}

// --- Reading the byte code ---

// The track's byte code, from its command pointer to the end of its place.
static PcByteCursor TrackCode(const MusicPlayerTrack *track)
{
    return PcCursorAt(track->cmdPtr);
}

// The next byte of a track without consuming it; -1 when none is readable.
static int PeekByte(const MusicPlayerTrack *track)
{
    PcByteCursor code = TrackCode(track);
    return PcCursorPeek(&code);
}

// Moves the track past what was read; a read that ran past its data ends
// the track instead (false).
static bool TrackAdvance(MusicPlayerInfo *player, MusicPlayerTrack *track, const PcByteCursor *code)
{
    // The command pointer moves only when the whole read succeeded, so operands are consumed all
    // together or not at all. After ply_fine the track's flags are 0, which is how RunCommands
    // notices the end.
    if (code->overrun)
    {
        ply_fine(player, track);
        return false;
    }
    track->cmdPtr += code->pos;
    return true;
}

static bool TakeByte(MusicPlayerInfo *player, MusicPlayerTrack *track, u8 *out)
{
    // The output is written only on success, so a caller that passes a track field directly keeps
    // the old value when the track ends.
    PcByteCursor code = TrackCode(track);
    u8 value = PcCursorByte(&code);
    if (!TrackAdvance(player, track, &code))
        return false;
    *out = value;
    return true;
}

static bool TakeWord(MusicPlayerInfo *player, MusicPlayerTrack *track, u32 *out)
{
    PcByteCursor code = TrackCode(track);
    u32 value = PcCursorWord(&code);
    if (!TrackAdvance(player, track, &code))
        return false;
    *out = value;
    return true;
}

// base + offset, or 0 (no place) when that leaves the 32-bit range.
static PcAddr AddrPlus(PcAddr base, u32 offset)
{
    // A base of 0 has to stay 0; adding the offset would turn "no place" into a small address that
    // looks real.
    if (base == 0 || (u64)base + offset > 0xFFFFFFFFu)
        return 0;
    return base + offset;
}

// --- Commands ---

void ply_fine(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    (void)player;
    SoundChannel *chan = ChannelAt(track->chan);
    // The channels are released, not silenced: they leave the track but play their release phase
    // out without an owner. The successor is taken before the unlink, so the walk doesn't depend
    // on what the table's function does to the links.
    while (chan != nullptr)
    {
        SoundChannel *next = ChannelAt(chan->nextChannelPointer);
        if (chan->statusFlags & CHAN_ON)
            chan->statusFlags |= CHAN_RELEASED;
        ClearChain(chan);
        chan = next;
    }
    // Clearing every flag also removes TRACK_EXISTS, so RunTick and UpdateChannels skip the track
    // from here on.
    track->flags = 0;
}

void ply_goto(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    u32 target;
    // TakeWord has already stepped over the operand, and the target then replaces that position.
    // If the word could not be read, the track has ended and the pointer is left alone.
    if (TakeWord(player, track, &target))
        track->cmdPtr = target;
}

void ply_patt(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    // Calls nested deeper than the stack end the track instead of writing past the array.
    if (track->patternLevel >= ARRAY_COUNT(track->patternStack))
    {
        ply_fine(player, track);
        return;
    }
    // The return position is just past the 4-byte target, which ply_goto has yet to read, so it
    // must be saved before the jump.
    track->patternStack[track->patternLevel] = track->cmdPtr + 4;
    track->patternLevel++;
    ply_goto(player, track);
}

void ply_pend(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    (void)player;
    // A return without an open pattern is ignored and the track reads on after it.
    if (track->patternLevel == 0 || track->patternLevel > ARRAY_COUNT(track->patternStack))
        return;
    track->patternLevel--;
    track->cmdPtr = track->patternStack[track->patternLevel];
}

void ply_rept(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    int count = PeekByte(track);
    if (count < 0)
    {
        ply_fine(player, track);
        return;
    }
    // The count is the number of times the section plays in total. With 3, the first two passes
    // raise repN to 1 and 2 and jump back; the third reaches 3, resets repN and goes on. A count
    // of 0 jumps back every time and leaves repN alone.
    if (count != 0 && ++track->repN >= count)
    {
        track->repN = 0;
        // Skips the count byte and the 4-byte target that follows it.
        track->cmdPtr += 5;
        return;
    }
    track->cmdPtr++;
    ply_goto(player, track);
}

// Memory-access operations: 0-5 change m, 6-17 jump on a comparison of m.
// Operations 3-5 and 12-17 take their value from the area too.
void ply_memacc(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    PcByteCursor code = TrackCode(track);
    u8 op = PcCursorByte(&code);
    u8 index = PcCursorByte(&code);
    u8 data = PcCursorByte(&code);
    if (!TrackAdvance(player, track, &code))
        return;
    if (op > 17)
        return;
    bool jump = op >= 6;
    bool fromArea = (op >= 3 && op <= 5) || op >= 12;
    // The area the player names, and indices inside it; anything else reads
    // and writes nothing.
    u8 *area = const_cast<u8 *>(SoundDataAt(player->memAccArea, MEMACC_AREA_SIZE));
    // Without a usable area a jump counts as not taken, but its 4-byte target must still be
    // skipped or it would be read as commands.
    if (area == nullptr || index >= MEMACC_AREA_SIZE || (fromArea && data >= MEMACC_AREA_SIZE))
    {
        if (jump)
            track->cmdPtr += 4;
        return;
    }
    u8 *m = &area[index];
    u8 value = fromArea ? area[data] : data;
    bool taken = false;
    // Both comparison groups fold onto cases 0-5 and both change groups onto 6-8. Operation 14
    // gives (14 - 6) % 6 = 2, greater than a value from the area; operation 4 gives 4 % 3 + 6 = 7,
    // add a value from the area. Additions and subtractions wrap at 8 bits.
    switch (jump ? (op - 6) % 6 : op % 3 + 6)
    {
    case 0: taken = *m == value; break;
    case 1: taken = *m != value; break;
    case 2: taken = *m > value; break;
    case 3: taken = *m >= value; break;
    case 4: taken = *m <= value; break;
    case 5: taken = *m < value; break;
    case 6: *m = value; return;
    case 7: *m += value; return;
    default: *m -= value; return;
    }
    // The target word is still unread here: the goto command consumes it, and a jump not taken
    // steps over it.
    if (taken)
        JumpTable()[MPLAY_JUMP_GOTO].cmd(player, track);
    else
        track->cmdPtr += 4;
}

void ply_prio(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->priority);
}

void ply_tempo(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    u8 tempo;
    if (!TakeByte(player, track, &tempo))
        return;
    // tempoU scales the song's tempo in 256ths: a byte of 75 gives tempoD 150, and with tempoU 256
    // tempoI is 150 too. AdvancePlayer adds tempoI once a frame.
    player->tempoD = (u16)(tempo * 2);
    player->tempoI = (u16)((player->tempoD * player->tempoU) >> 8);
}

void ply_keysh(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    // The byte is stored as it stands and has no bias, so 0xF4 shifts the track down by 12 keys.
    if (TakeByte(player, track, reinterpret_cast<u8 *>(&track->keyShift)))
        track->flags |= TRACK_PIT_CHANGE;
}

void ply_voice(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    u8 program;
    if (!TakeByte(player, track, &program))
        return;
    const u8 *voice = nullptr;
    // The voice is copied into the track, so the extended commands that alter it leave the voice
    // group unchanged.
    if (program < VOICE_GROUP_SIZE)
        voice = SoundDataAt(AddrPlus(player->tone, program * (u32)sizeof(ToneData)), sizeof(ToneData));
    // A voice outside the group is a voice without a wave: its notes play nothing.
    if (voice != nullptr)
        memcpy(&track->tone, voice, sizeof(ToneData));
    else
        track->tone = ToneData{};
}

// Commands with one operand byte that sets a field, minus a bias, and flags.
static void SetFromByte(MusicPlayerInfo *player, MusicPlayerTrack *track, u8 *field, u8 bias, u8 flags)
{
    // A bias of 64 turns an unsigned operand into a signed value around 0: byte 64 gives 0, byte 0
    // gives -64 and byte 127 gives 63. The subtraction is done modulo 256, which suits both signed
    // and unsigned fields.
    u8 value;
    if (!TakeByte(player, track, &value))
        return;
    *field = (u8)(value - bias);
    track->flags |= flags;
}

void ply_vol(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    SetFromByte(player, track, &track->vol, 0, TRACK_VOL_CHANGE);
}

void ply_pan(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    SetFromByte(player, track, reinterpret_cast<u8 *>(&track->pan), 64, TRACK_VOL_CHANGE);
}

void ply_bend(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    SetFromByte(player, track, reinterpret_cast<u8 *>(&track->bend), 64, TRACK_PIT_CHANGE);
}

void ply_bendr(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    SetFromByte(player, track, &track->bendRange, 0, TRACK_PIT_CHANGE);
}

void ply_tune(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    SetFromByte(player, track, reinterpret_cast<u8 *>(&track->tune), 64, TRACK_PIT_CHANGE);
}

void ply_lfodl(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    // No flag is needed because the delay is only copied to the running counter when the next note
    // starts.
    SetFromByte(player, track, &track->lfoDelay, 0, 0);
}

void ply_lfos(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    // StepModulation returns at once when the speed is 0, so it would leave the last modM value
    // standing; that is why ClearModM is called here. ply_mod does the same for a depth of 0.
    if (TakeByte(player, track, &track->lfoSpeed) && track->lfoSpeed == 0)
        ClearModM(track);
}

void ply_mod(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    if (TakeByte(player, track, &track->mod) && track->mod == 0)
        ClearModM(track);
}

void ply_modt(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    u8 target;
    if (!TakeByte(player, track, &target) || target == track->modT)
        return;
    track->modT = target;
    // The oscillator's value leaves one quantity and enters another, so volume and pitch are both
    // worked out again.
    track->flags |= TRACK_VOL_CHANGE | TRACK_PIT_CHANGE;
}

void ply_port(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    // Both operands are consumed even when the register is out of range, so the track stays in
    // step and only the write is dropped.
    PcByteCursor code = TrackCode(track);
    u8 reg = PcCursorByte(&code);
    u8 value = PcCursorByte(&code);
    // Only the sound registers: other I/O is not the song's to change.
    if (TrackAdvance(player, track, &code) && reg < SOUND_REG_COUNT)
        gPcIo[SOUND_REG_FIRST + reg] = value;
}

void ply_xcmd(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    u8 sub;
    if (!TakeByte(player, track, &sub))
        return;
    // An unknown sub-command has operands of unknown length: the track ends.
    if (sub >= XCMD_TABLE_SIZE)
        ply_fine(player, track);
    else
        gXcmdTable[sub](player, track);
}

void ply_endtie(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    (void)player;
    // The key operand is optional; without one the track's last key is the note to end.
    int next = PeekByte(track);
    if (next >= 0 && next < SONG_WAIT_FIRST)
    {
        track->key = (u8)next;
        track->cmdPtr++;
    }
    for (SoundChannel *chan = ChannelAt(track->chan); chan != nullptr; chan = ChannelAt(chan->nextChannelPointer))
    {
        // New notes go to the head of the list, so when a key sounds more than once the latest one
        // is released and the search stops. The match uses midiKey, the written key, because a
        // rhythm voice may sound at a different one.
        if ((chan->statusFlags & (CHAN_START | CHAN_ENV_MASK)) && !(chan->statusFlags & CHAN_RELEASED) &&
            chan->midiKey == track->key)
        {
            chan->statusFlags |= CHAN_RELEASED;
            return;
        }
    }
}

// --- Extended commands ---

void ply_xwave(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    // This and the other commands that set tone fields change the track's own copy, so they act on
    // later notes and last until ply_voice replaces the copy.
    TakeWord(player, track, &track->tone.wav);
}

void ply_xtype(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->tone.type);
}

void ply_xatta(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->tone.attack);
}

void ply_xdeca(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->tone.decay);
}

void ply_xsust(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->tone.sustain);
}

void ply_xrele(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->tone.release);
}

void ply_xiecv(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->pseudoEchoVolume);
}

void ply_xiecl(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->pseudoEchoLength);
}

void ply_xleng(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->tone.length);
}

void ply_xswee(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    TakeByte(player, track, &track->tone.pan_sweep);
}

void ply_xwait(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    PcByteCursor code = TrackCode(track);
    u16 ticks = PcCursorHalf(&code);
    if (code.overrun)
    {
        ply_fine(player, track);
        return;
    }
    // The operand is read without being consumed, so it is there again on the next run. With ticks
    // = 2, two runs raise timer to 1 and 2 and wait a tick each; the third resets it and moves
    // past the operand.
    if (track->timer < ticks)
    {
        // Back to the command byte: it runs again next tick.
        track->timer++;
        track->cmdPtr -= 2;
        // A wait of 1 ends the RunCommands loop for this tick, and RunTick counts it back to 0 so
        // that the command comes round on the next.
        track->wait = 1;
    }
    else
    {
        track->timer = 0;
        track->cmdPtr += 2;
    }
}

void ply_xcmd_0D(MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    // ply_note copies this value to the channel's count, where StartSample takes it as the start
    // offset into the sample.
    TakeWord(player, track, &track->unk_3C);
}

// --- Note-on ---

// Key, velocity and added gate time, each present while the next byte is data.
static void ReadNoteOperands(MusicPlayerTrack *track)
{
    // Operands can only be left out from the end. A missing key or velocity keeps the value of the
    // previous note, and gate time is added to the table value ply_note has just set.
    int b = PeekByte(track);
    if (b < 0 || b >= SONG_WAIT_FIRST)
        return;
    track->key = (u8)b;
    track->cmdPtr++;
    b = PeekByte(track);
    if (b < 0 || b >= SONG_WAIT_FIRST)
        return;
    track->velocity = (u8)b;
    track->cmdPtr++;
    b = PeekByte(track);
    if (b < 0 || b >= SONG_WAIT_FIRST)
        return;
    track->gateTime = (u8)(track->gateTime + b);
    track->cmdPtr++;
}

// The key here is the one that sets the pitch; it can differ from the track's key, which
// ply_endtie matches.
struct NoteVoice
{
    ToneData tone;
    u8 key;
    s8 rhythmPan;
};

// The voice a note plays: the track's own, or the sub-voice of a key-split or
// rhythm voice. False when it plays nothing.
static bool ResolveVoice(const MusicPlayerTrack *track, NoteVoice *out)
{
    out->tone = track->tone;
    out->key = track->key;
    out->rhythmPan = 0;
    u8 type = track->tone.type;
    if (!(type & (TONE_SPLIT | TONE_RHYTHM)))
        return true;
    u32 index = track->key;
    if (type & TONE_SPLIT)
    {
        PcAddr map;
        // In a key-split voice the bytes from attack on are no envelope but the address of a map
        // from key to sub-voice number.
        memcpy(&map, &track->tone.attack, sizeof(map));
        const u8 *keys = SoundDataAt(map, KEY_SPLIT_MAP_SIZE);
        if (keys == nullptr || track->key >= KEY_SPLIT_MAP_SIZE)
            return false;
        index = keys[track->key];
    }
    const u8 *sub = SoundDataAt(AddrPlus(track->tone.wav, index * (u32)sizeof(ToneData)), sizeof(ToneData));
    if (sub == nullptr)
        return false;
    memcpy(&out->tone, sub, sizeof(ToneData));
    // Only one level is followed: a sub-voice that is itself split or rhythm plays nothing.
    if (out->tone.type & (TONE_SPLIT | TONE_RHYTHM))
        return false;
    if (type & TONE_RHYTHM)
    {
        out->key = out->tone.key;
        // Bit 0x80 marks the byte as a pan position. 0xC0 gives 2 * 192 - 384 = 0, the centre;
        // 0x80 gives -128 and 0xFF gives 126.
        if (out->tone.pan_sweep & 0x80)
            out->rhythmPan = (s8)(2 * out->tone.pan_sweep - 384);
    }
    return true;
}

static SoundChannel *TakeWyxChannel(SoundInfo *info, u8 type, u8 priority, MusicPlayerTrack *track)
{
    WyxChannel *chans = PcPtrAtT<WyxChannel>(info->wyxChans);
    if (chans == nullptr || type > MAX_WYX_CHANNELS)
        return nullptr;
    // The type must be at least 1, which ply_note ensures by calling this only for a nonzero type.
    WyxChannel *chan = &chans[type - 1];
    // Each tone type has exactly one channel, so the note takes it or is dropped. An idle or
    // released channel is given up regardless of priority.
    if ((chan->statusFlags & CHAN_ON) && !(chan->statusFlags & CHAN_RELEASED))
    {
        if (chan->priority > priority)
            return nullptr;
        // On equal priority the track at the lower address keeps the channel. A track may replace
        // its own note.
        if (chan->priority == priority && chan->track < PcAddrOf(track))
            return nullptr;
    }
    return reinterpret_cast<SoundChannel *>(chan);
}

// A free direct-sound channel, else the released one or, while none is
// released, the active one of lowest priority and latest track.
static SoundChannel *TakeDirectChannel(SoundInfo *info, u8 priority, MusicPlayerTrack *track)
{
    u32 count = SoundChannelCount(info);
    SoundChannel *victim = nullptr;
    // The search starts from the note's own rank, so an active channel is taken only if its
    // priority is lower, or equal with the same or a later track. If none qualifies the result is
    // null and the note is dropped.
    u8 bestPriority = priority;
    PcAddr bestTrack = PcAddrOf(track);
    bool released = false;
    for (u32 i = 0; i < count; i++)
    {
        SoundChannel *chan = &info->chans[i];
        if (!(chan->statusFlags & CHAN_ON))
            return chan;
        if (chan->statusFlags & CHAN_RELEASED)
        {
            // The first released channel replaces any active candidate and resets the measure,
            // even if its priority is above the note's. From then on only released channels are
            // compared with it.
            if (!released)
            {
                released = true;
                bestPriority = chan->priority;
                bestTrack = chan->track;
                victim = chan;
                continue;
            }
        }
        else if (released)
        {
            continue;
        }
        if (chan->priority < bestPriority || (chan->priority == bestPriority && chan->track >= bestTrack))
        {
            bestPriority = chan->priority;
            bestTrack = chan->track;
            victim = chan;
        }
    }
    return victim;
}

void ply_note(u32 index, MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr || index >= ARRAY_COUNT(gClockTable))
        return;
    track->gateTime = gClockTable[index];
    // The operands are read before the voice and channel are looked up, so a note dropped below
    // still leaves the track at its next command.
    ReadNoteOperands(track);

    NoteVoice voice;
    if (!ResolveVoice(track, &voice))
        return;
    // The sum is capped so that two high priorities don't wrap round to a low one.
    u32 sum = track->priority + player->priority;
    u8 priority = (u8)(sum > 255 ? 255 : sum);
    u8 type = voice.tone.type & TONE_WYX_MASK;
    SoundChannel *chan;
    if (type != 0)
    {
        chan = TakeWyxChannel(info, type, priority, track);
    }
    else
    {
        // A sampled voice whose wave names no place plays nothing.
        WaveData wave;
        // Checking first means that no sounding channel is taken for a note that can't play.
        if (!ReadWave(voice.tone.wav, &wave))
            return;
        chan = TakeDirectChannel(info, priority, track);
    }
    if (chan == nullptr)
        return;

    // The channel may still belong to a list, even this track's. It has to be unlinked before the
    // head is read below, or the channel could be linked to itself.
    ClearChain(chan);
    chan->prevChannelPointer = 0;
    chan->nextChannelPointer = track->chan;
    if (SoundChannel *head = ChannelAt(track->chan))
        head->prevChannelPointer = PcAddrOf(chan);
    track->chan = PcAddrOf(chan);
    chan->track = PcAddrOf(track);

    // Each note restarts the modulation delay. With a delay set, the modulation is cleared as
    // well, so the note doesn't begin with the previous note's offset.
    track->lfoDelayC = track->lfoDelay;
    if (track->lfoDelay != 0)
        ClearModM(track);
    // The levels and pitch used below come from these track fields, so pending changes must be
    // worked out first.
    TrkVolPitSet(player, track);

    chan->gateTime = track->gateTime;
    // midiKey identifies the note for ply_endtie, while key below is the base to which
    // UpdateChannels adds the track's pitch again.
    chan->midiKey = track->key;
    chan->velocity = track->velocity;
    chan->priority = priority;
    chan->key = voice.key;
    chan->rhythmPan = voice.rhythmPan;
    chan->type = voice.tone.type;
    chan->wav = voice.tone.wav;
    chan->attack = voice.tone.attack;
    chan->decay = voice.tone.decay;
    chan->sustain = voice.tone.sustain;
    chan->release = voice.tone.release;
    chan->pseudoEchoVolume = track->pseudoEchoVolume;
    chan->pseudoEchoLength = track->pseudoEchoLength;
    // This reads the channel's velocity and rhythmPan, so it has to come after they are set.
    SetChannelVolumes(chan, track);

    u8 key = (u8)(voice.key + track->keyM);
    if (type != 0)
    {
        WyxChannel *wyx = AsWyx(chan);
        u8 sweep = voice.tone.pan_sweep;
        wyx->length = voice.tone.length;
        // The sweep byte is used only if bit 0x80, the pan mark, is clear and its time bits 0x70
        // are not all zero: 0x16 is kept, while 0x84 and 0x07 become 8. That value has no sweep
        // time, and its direction bit keeps WriteVolume from triggering channel 1 twice.
        wyx->sweep = (sweep & 0x80) || !(sweep & 0x70) ? 8 : sweep;
        wyx->frequency = WyxFreq(info, type, key, track->pitM);
    }
    else
    {
        // Until the envelope step starts the sample, count holds the start offset; StartSample
        // then replaces it with the samples that remain.
        chan->count = track->unk_3C;
        chan->frequency = DirectFreq(chan->wav, key, track->pitM);
    }
    // Replaces any leftover release or echo state. The envelope code sees CHAN_START in this same
    // frame and begins the attack.
    chan->statusFlags = CHAN_START;
    // The pending change bits in the low nibble are dropped, as the values have just been given to
    // this channel. The high nibble, with TRACK_EXISTS, stays.
    track->flags &= 0xF0;
}

// --- The players' frame step ---

void TrackStartReset(MusicPlayerTrack *track)
{
    // Clears the first 64 bytes of the track only. RunCommands reads cmdPtr straight afterwards,
    // so that field has to lie beyond them.
    Clear64byte(track);
    track->flags = TRACK_EXISTS;
    track->bendRange = 2;
    track->volX = 64;
    track->lfoSpeed = 22;
    track->tone.type = 1;
}

// Gate times of the track's channels; channels found off leave the list.
static void CountDownGates(MusicPlayerTrack *track)
{
    SoundChannel *chan = ChannelAt(track->chan);
    while (chan != nullptr)
    {
        SoundChannel *next = ChannelAt(chan->nextChannelPointer);
        // A gate time of 0 is never counted, which makes it a held note that lasts until
        // ply_endtie or the track's end. Reaching 0 from 1 releases the channel.
        if (!(chan->statusFlags & CHAN_ON))
            ClearChain(chan);
        else if (chan->gateTime != 0 && --chan->gateTime == 0)
            chan->statusFlags |= CHAN_RELEASED;
        chan = next;
    }
}

// Runs commands until the track waits; false when it ended.
static bool RunCommands(SoundInfo *info, MusicPlayerInfo *player, MusicPlayerTrack *track)
{
    const MPlayJumpEntry *table = JumpTable();
    PlyNoteFunc *note = SoundFuncAt<PlyNoteFunc>(info->plynote);
    while (track->wait == 0)
    {
        int cmd = PeekByte(track);
        if (cmd < 0)
        {
            ply_fine(player, track);
            return false;
        }
        if (cmd < SONG_WAIT_FIRST)
        {
            // Data: the running status again, with this byte as its operand.
            cmd = track->runningStatus;
            // A data byte needs an earlier command that may be repeated; without one there is
            // nothing to run and the track ends.
            if (cmd < SONG_STATUS_MIN)
            {
                ply_fine(player, track);
                return false;
            }
        }
        else
        {
            // Only a real command byte is stepped over. In the running-status case the data byte
            // stays in place for the command to read as its operand.
            track->cmdPtr++;
            if (cmd >= SONG_STATUS_MIN)
                track->runningStatus = (u8)cmd;
        }

        if (cmd >= SONG_NOTE_FIRST)
        {
            if (note != nullptr)
                note((u32)(cmd - SONG_NOTE_FIRST), player, track);
        }
        else if (cmd >= SONG_CMD_FIRST)
        {
            player->cmd = (u8)(cmd - SONG_CMD_FIRST);
            table[player->cmd].cmd(player, track);
            // A command ends the track by clearing its flags through ply_fine, so this test must
            // come before the track is used again.
            if (track->flags == 0)
                return false;
        }
        else
        {
            track->wait = gClockTable[cmd - SONG_WAIT_FIRST];
        }
    }
    return true;
}

// The modulation oscillator: a triangle of 256 steps.
static void StepModulation(MusicPlayerTrack *track)
{
    if (track->lfoSpeed == 0 || track->mod == 0)
        return;
    if (track->lfoDelayC != 0)
    {
        track->lfoDelayC--;
        return;
    }
    u32 sum = track->lfoSpeedC + track->lfoSpeed;
    track->lfoSpeedC = (u8)sum;
    // The position counts modulo 256. From 192 through 0 to 63 the value is the signed position,
    // rising from -64 to 63; from 64 to 191 it falls again. With mod 32, position 16 gives (32 *
    // 16) >> 6 = 8, half a key under target 0.
    s32 r = (s8)(u8)(track->lfoSpeedC - 64) < 0 ? (s8)track->lfoSpeedC : 128 - (s32)sum;
    s8 value = (s8)(u8)((track->mod * r) >> 6);
    if (value != track->modM)
    {
        track->modM = value;
        track->flags |= track->modT == 0 ? TRACK_PIT_CHANGE : TRACK_VOL_CHANGE;
    }
}

// One tick of every track; the mask of tracks that existed.
static u32 RunTick(SoundInfo *info, MusicPlayerInfo *player, MusicPlayerTrack *tracks)
{
    u32 active = 0;
    for (u32 i = 0; i < player->trackCount; i++)
    {
        MusicPlayerTrack *track = &tracks[i];
        if (!(track->flags & TRACK_EXISTS))
            continue;
        // The bit is set before the commands run, so a track that ends in this tick still counts.
        // The player therefore pauses on the next tick that finds no track.
        active |= 1u << i;
        // Gates are counted before new commands run, so a note started in this tick loses its
        // first count only in the next.
        CountDownGates(track);
        if (track->flags & TRACK_START)
            TrackStartReset(track);
        if (!RunCommands(info, player, track))
            continue;
        // RunCommands returns true only with a nonzero wait, so this can't go below 0. A wait of 1
        // reaches 0 here and the commands run again next tick.
        track->wait--;
        StepModulation(track);
    }
    return active;
}

// Carries the tracks' volume and pitch changes to their channels.
static void UpdateChannels(SoundInfo *info, MusicPlayerInfo *player, MusicPlayerTrack *tracks)
{
    for (u32 i = 0; i < player->trackCount; i++)
    {
        MusicPlayerTrack *track = &tracks[i];
        if (!(track->flags & TRACK_EXISTS) || !(track->flags & (TRACK_VOL_CHANGE | TRACK_PIT_CHANGE)))
            continue;
        // Brings the track's values up to date first; the loop below only hands them on.
        TrkVolPitSet(player, track);
        SoundChannel *chan = ChannelAt(track->chan);
        while (chan != nullptr)
        {
            SoundChannel *next = ChannelAt(chan->nextChannelPointer);
            if (!(chan->statusFlags & CHAN_ON))
            {
                ClearChain(chan);
                chan = next;
                continue;
            }
            u8 type = chan->type & TONE_WYX_MASK;
            if (track->flags & TRACK_VOL_CHANGE)
            {
                SetChannelVolumes(chan, track);
                // StepWyxChannel writes volume and pitch registers only when asked by the modify
                // bits and clears them afterwards, so changing the fields alone would not be
                // heard.
                if (type != 0)
                    AsWyx(chan)->modify |= 1;
            }
            if (track->flags & TRACK_PIT_CHANGE)
            {
                // Starts from the channel's sounding key, so a rhythm note keeps its own pitch and
                // only the track's shift is added.
                u8 key = (u8)(chan->key + track->keyM);
                if (type != 0)
                {
                    AsWyx(chan)->frequency = WyxFreq(info, type, key, track->pitM);
                    AsWyx(chan)->modify |= 2;
                }
                else
                {
                    chan->frequency = DirectFreq(chan->wav, key, track->pitM);
                }
            }
            chan = next;
        }
        track->flags &= 0xF0;
    }
}

static void AdvancePlayer(SoundInfo *info, MusicPlayerInfo *player)
{
    MusicPlayerTrack *tracks = PcPtrAtT<MusicPlayerTrack>(player->tracks);
    if (tracks == nullptr)
        return;
    // Tempo is an accumulator, so a frame may run no tick, one or several, and the remainder
    // carries over. If tempoI is one and a half times TEMPO_TICK, frames alternate between one
    // tick and two.
    player->tempoC = (u16)(player->tempoC + player->tempoI);
    while (player->tempoC >= TEMPO_TICK)
    {
        u32 active = RunTick(info, player, tracks);
        player->clock++;
        if (active == 0)
        {
            // With no track left the player pauses itself, and MPlayMain skips it from then on.
            player->status = MPLAY_STATUS_PAUSE;
            return;
        }
        player->status = active;
        player->tempoC -= TEMPO_TICK;
    }
    // Done once a frame after all its ticks, so several changes reach the channels as one update.
    UpdateChannels(info, player, tracks);
}

void MPlayMain(MusicPlayerInfo *player)
{
    // ident doubles as a busy mark: it is one above ID_NUMBER while the player is being stepped,
    // so a nested call returns here.
    if (player->ident != ID_NUMBER)
        return;
    player->ident++;
    MPlayMainFunc *next = SoundFuncAt<MPlayMainFunc>(player->MPlayMainNext);
    MusicPlayerInfo *nextPlayer = PcPtrAtT<MusicPlayerInfo>(player->musicPlayerNext);
    // The next player is called before this one is stepped, so the chain's last player runs first.
    // A player that returns early because of its ident also cuts off those after it.
    if (next != nullptr && nextPlayer != nullptr)
        next(nextPlayer);
    SoundInfo *info = SoundInfoPtr();
    if (info != nullptr && !(player->status & MPLAY_STATUS_PAUSE))
    {
        FadeOutBody(player);
        // The status is tested again because the fade step may have paused the player.
        if (!(player->status & MPLAY_STATUS_PAUSE))
            AdvancePlayer(info, player);
    }
    player->ident = ID_NUMBER;
}

void SoundMain(void)
{
    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr || info->ident != ID_NUMBER)
        return;
    info->ident++;
    MPlayMainFunc *head = SoundFuncAt<MPlayMainFunc>(info->MPlayMainHead);
    MusicPlayerInfo *first = PcPtrAtT<MusicPlayerInfo>(info->musicPlayerHead);
    // The order matters: players start notes first, then the tone and direct-sound envelopes step
    // them, and the mixer comes last. A note begun in this frame is therefore heard in the same
    // frame.
    if (head != nullptr && first != nullptr)
        head(first);
    if (WyxSoundFunc *wyx = SoundFuncAt<WyxSoundFunc>(info->WyxSound))
        wyx();
    u32 count = SoundChannelCount(info);
    for (u32 i = 0; i < count; i++)
        if (info->chans[i].statusFlags & CHAN_ON)
            SoundChannelEnvelope(info, &info->chans[i]);
    PcMixerVBlank(info);
    info->ident = ID_NUMBER;
}

void sq4SoundVSync(void)
{
    SoundInfo *info = SoundInfoPtr();
    // ID_NUMBER + 1 is accepted too, so the DMA counter keeps running when this is called while
    // SoundMain holds the record.
    if (info == nullptr || (info->ident != ID_NUMBER && info->ident != ID_NUMBER + 1))
        return;
    // The handheld restarts its sound DMA here; the host has no sound FIFO.
    if (info->pcmDmaCounter > 1)
        info->pcmDmaCounter--;
    else
        info->pcmDmaCounter = info->pcmDmaPeriod;
}
