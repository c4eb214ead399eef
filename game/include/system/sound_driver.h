// The sound driver: its records, tables and the calls the game makes. The
// sequencer that advances the players every frame is in sound_sequencer.h.
//
// Every record keeps the handheld's byte layout; a pointer inside one is a
// 4-byte PcAddr. Song, voice and sample bytes and the number tables come from
// the asset pack, so the driver reads them only through SoundDataAt, which
// refuses addresses that name no place.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Identity word of a ready record; +1 while a call changes it, +10 (on
// SoundInfo) while the frame work is switched off.
#define ID_NUMBER 0x68736D53u

enum
{
    MAX_DIRECTSOUND_CHANNELS = 12,
    MAX_WYX_CHANNELS = 4,
    MAX_MUSICPLAYER_TRACKS = 16,
    NUM_MUSIC_PLAYERS = 4,
    NUM_CRY_MUSIC_PLAYERS = 2,
    CRY_TRACKS_PER_PLAYER = 2,
    SONG_COUNT = 347,
    MPLAY_JUMP_TABLE_SIZE = 36,
    MEMACC_AREA_SIZE = 16,
    PCM_DMA_BUF_SIZE = 1584,
    // Program numbers are data bytes, so a voice group has at most this many.
    VOICE_GROUP_SIZE = 128,
    KEY_SPLIT_MAP_SIZE = 128,
    SAMPLE_RATE_COUNT = 12,
    TEMPO_TICK = 150,   // tempo units per tick
};

// MusicPlayerInfo.status
#define MPLAY_STATUS_TRACKS 0x0000FFFFu
#define MPLAY_STATUS_PAUSE 0x80000000u

// MusicPlayerTrack.flags
#define TRACK_EXISTS 0x80
#define TRACK_START 0x40
#define TRACK_VOL_SET 0x01
#define TRACK_VOL_CHANGE 0x03
#define TRACK_PIT_SET 0x04
#define TRACK_PIT_CHANGE 0x0C

// SoundChannel.statusFlags (and WyxChannel.statusFlags)
#define CHAN_START 0x80
#define CHAN_RELEASED 0x40
#define CHAN_LOOP 0x10
#define CHAN_ECHO 0x04
#define CHAN_ENV_MASK 0x03
#define CHAN_ON (CHAN_START | CHAN_RELEASED | CHAN_ECHO | CHAN_ENV_MASK)

// ToneData.type
#define TONE_WYX_MASK 0x07
#define TONE_FIXED 0x08
#define TONE_REVERSE 0x10
#define TONE_SPLIT 0x40
#define TONE_RHYTHM 0x80

// MusicPlayerInfo.fadeOV: the level (0-64) sits above two flags.
#define FADE_TEMPORARY 0x01
#define FADE_IN 0x02
#define FADE_LEVEL_SHIFT 2

// A voice (pack data). For a key-split voice the last four bytes are the
// address of its 128-byte key-to-sub-voice map.
struct ToneData
{
    u8 type;
    u8 key;
    u8 length;
    u8 pan_sweep;
    PcAddr wav;
    u8 attack;
    u8 decay;
    u8 sustain;
    u8 release;
};
static_assert(sizeof(ToneData) == 12);
static_assert(offsetof(ToneData, wav) == 4);
static_assert(offsetof(ToneData, attack) == 8);

// A sample's header (pack data); its samples follow at offset 16.
struct WaveData
{
    u16 type;
    u16 status;
    u32 freq;
    u32 loopStart;
    u32 size;
};
static_assert(sizeof(WaveData) == 16);

#define WAVE_DATA_OFFSET 16

// A song (pack data): `part` holds trackCount addresses, one per track.
struct SongHeader
{
    u8 trackCount;
    u8 blockCount;
    u8 priority;
    u8 reverb;
    PcAddr tone;
    PcAddr part[1];
};
static_assert(offsetof(SongHeader, tone) == 4);
static_assert(offsetof(SongHeader, part) == 8);

#define SONG_HEADER_SIZE(tracks) (8u + 4u * (u32)(tracks))

// A direct-sound channel.
struct SoundChannel
{
    u8 statusFlags;
    u8 type;
    u8 rightVolume;
    u8 leftVolume;
    u8 attack;
    u8 decay;
    u8 sustain;
    u8 release;
    u8 key;
    u8 envelopeVolume;
    u8 envelopeVolumeRight;
    u8 envelopeVolumeLeft;
    u8 pseudoEchoVolume;
    u8 pseudoEchoLength;
    u8 dummy1;
    u8 dummy2;
    u8 gateTime;
    u8 midiKey;
    u8 velocity;
    u8 priority;
    s8 rhythmPan;
    u8 dummy3[3];
    u32 count;
    u32 fw;
    u32 frequency;
    PcAddr wav;
    PcAddr currentPointer;
    PcAddr track;
    PcAddr prevChannelPointer;
    PcAddr nextChannelPointer;
    u32 dummy4;
    u16 xpi;
    u16 xpc;
};
static_assert(sizeof(SoundChannel) == 64);
static_assert(offsetof(SoundChannel, count) == 24);
static_assert(offsetof(SoundChannel, frequency) == 32);
static_assert(offsetof(SoundChannel, track) == 44);

// A tone-generator channel. The fields a track's channel list walks
// (statusFlags to rhythmPan, frequency, wavePointer, track and the two links)
// sit where SoundChannel has them, so one list holds both kinds.
struct WyxChannel
{
    u8 statusFlags;
    u8 type;
    u8 rightVolume;
    u8 leftVolume;
    u8 attack;
    u8 decay;
    u8 sustain;
    u8 release;
    u8 key;
    u8 envelopeVolume;
    u8 envelopeGoal;
    u8 envelopeCounter;
    u8 pseudoEchoVolume;
    u8 pseudoEchoLength;
    u8 dummy1;
    u8 dummy2;
    u8 gateTime;
    u8 midiKey;
    u8 velocity;
    u8 priority;
    s8 rhythmPan;
    u8 dummy3[3];
    u8 dummy5;
    u8 sustainGoal;
    u8 n4;
    u8 pan;
    u8 panMask;
    u8 modify;
    u8 length;
    u8 sweep;
    u32 frequency;
    PcAddr wavePointer;
    PcAddr currentPointer;
    PcAddr track;
    PcAddr prevChannelPointer;
    PcAddr nextChannelPointer;
    u8 dummy4[8];
};
static_assert(sizeof(WyxChannel) == 64);
static_assert(offsetof(WyxChannel, frequency) == offsetof(SoundChannel, frequency));
static_assert(offsetof(WyxChannel, wavePointer) == offsetof(SoundChannel, wav));
static_assert(offsetof(WyxChannel, track) == offsetof(SoundChannel, track));
static_assert(offsetof(WyxChannel, nextChannelPointer) == offsetof(SoundChannel, nextChannelPointer));

struct MusicPlayerTrack
{
    u8 flags;
    u8 wait;
    u8 patternLevel;
    u8 repN;
    u8 gateTime;
    u8 key;
    u8 velocity;
    u8 runningStatus;
    u8 keyM;
    u8 pitM;
    s8 keyShift;
    s8 keyShiftX;
    s8 tune;
    u8 pitX;
    s8 bend;
    u8 bendRange;
    u8 volMR;
    u8 volML;
    u8 vol;
    u8 volX;
    s8 pan;
    s8 panX;
    s8 modM;
    u8 mod;
    u8 modT;
    u8 lfoSpeed;
    u8 lfoSpeedC;
    u8 lfoDelay;
    u8 lfoDelayC;
    u8 priority;
    u8 pseudoEchoVolume;
    u8 pseudoEchoLength;
    PcAddr chan;
    ToneData tone;
    u8 gap[10];
    u16 timer;
    u32 unk_3C;
    PcAddr cmdPtr;
    PcAddr patternStack[3];
};
static_assert(sizeof(MusicPlayerTrack) == 80);
static_assert(offsetof(MusicPlayerTrack, chan) == 32);
static_assert(offsetof(MusicPlayerTrack, tone) == 36);
static_assert(offsetof(MusicPlayerTrack, timer) == 58);
static_assert(offsetof(MusicPlayerTrack, cmdPtr) == 64);   // the start reset clears what lies before

struct MusicPlayerInfo
{
    PcAddr songHeader;
    u32 status;
    u8 trackCount;
    u8 priority;
    u8 cmd;
    u8 unk_B;
    u32 clock;
    u8 gap[8];
    PcAddr memAccArea;
    u16 tempoD;
    u16 tempoU;
    u16 tempoI;
    u16 tempoC;
    u16 fadeOI;
    u16 fadeOC;
    u16 fadeOV;
    PcAddr tracks;
    PcAddr tone;
    u32 ident;
    PcAddr MPlayMainNext;
    PcAddr musicPlayerNext;
};
static_assert(sizeof(MusicPlayerInfo) == 64);
static_assert(offsetof(MusicPlayerInfo, tracks) == 44);
static_assert(offsetof(MusicPlayerInfo, ident) == 52);

struct SoundInfo
{
    u32 ident;
    u8 pcmDmaCounter;
    u8 reverb;
    u8 maxChans;
    u8 masterVolume;
    u8 freq;
    u8 mode;
    u8 c15;
    u8 pcmDmaPeriod;
    u8 maxLines;
    u8 gap[3];
    s32 pcmSamplesPerVBlank;
    s32 pcmFreq;
    s32 divFreq;
    PcAddr wyxChans;
    PcAddr MPlayMainHead;
    PcAddr musicPlayerHead;
    PcAddr WyxSound;
    PcAddr WyxOscOff;
    PcAddr MidiKeyToWyxFreq;
    PcAddr MPlayJumpTable;
    PcAddr plynote;
    PcAddr ExtVolPit;
    u8 gap2[16];
    SoundChannel chans[MAX_DIRECTSOUND_CHANNELS];
    s8 pcmBuffer[PCM_DMA_BUF_SIZE * 2];
};
static_assert(sizeof(SoundInfo) == 4016);
static_assert(offsetof(SoundInfo, pcmSamplesPerVBlank) == 16);
static_assert(offsetof(SoundInfo, wyxChans) == 28);
static_assert(offsetof(SoundInfo, chans) == 80);

// A row of the player table.
struct MusicPlayer
{
    MusicPlayerInfo *info;
    MusicPlayerTrack *track;
    u8 unk_8;
    u16 unk_A;
};

// A row of the song table (pack data).
struct Song
{
    PcAddr header;
    u16 ms;
    u16 me;
};
static_assert(sizeof(Song) == 8);

// The working cry song, a two-track song laid out in place (52 bytes).
struct CritterCrySong
{
    u8 trackCount;
    u8 blockCount;
    u8 priority;
    u8 reverb;
    PcAddr tone;
    PcAddr part[2];
    u8 gap;
    u8 part0;
    u8 tuneValue;
    u8 gotoCmd;
    PcAddr gotoTarget;
    u8 part1;
    u8 tuneValue2;
    u8 cont[2];
    u8 volCmd;
    u8 volumeValue;
    u8 unkCmd0D[2];
    u32 unkCmd0DParam;
    u8 xreleCmd[2];
    u8 releaseValue;
    u8 panCmd;
    u8 panValue;
    u8 tieCmd;
    u8 tieKeyValue;
    u8 tieVelocityValue;
    u8 xwaitCmd[2];
    u16 length;
    u8 end[2];
};
static_assert(sizeof(CritterCrySong) == 52);
static_assert(offsetof(CritterCrySong, part) == 8);
static_assert(offsetof(CritterCrySong, part0) == 17);
static_assert(offsetof(CritterCrySong, gotoTarget) == 20);
static_assert(offsetof(CritterCrySong, part1) == 24);
static_assert(offsetof(CritterCrySong, cont) == 26);
static_assert(offsetof(CritterCrySong, unkCmd0DParam) == 32);
static_assert(offsetof(CritterCrySong, tieCmd) == 41);
static_assert(offsetof(CritterCrySong, length) == 46);
static_assert(offsetof(CritterCrySong, end) == 48);

// Every player's tracks in one record. The order of the arrays is the order
// that breaks ties between tracks of equal priority in channel allocation.
struct MusicPlayerTracks
{
    MusicPlayerTrack cry[NUM_CRY_MUSIC_PLAYERS * CRY_TRACKS_PER_PLAYER];
    MusicPlayerTrack bgm[10];
    MusicPlayerTrack se1[3];
    MusicPlayerTrack se2[9];
    MusicPlayerTrack se3[1];
};

// Command handlers and hooks of the jump table; entries 30-35 are hooks of
// other shapes.
typedef void (*MPlayFunc)(MusicPlayerInfo *, MusicPlayerTrack *);
union MPlayJumpEntry
{
    MPlayFunc cmd;                       // 0-29, 31 TrackStop, 33 TrkVolPitSet
    void (*freq)(u32);                   // 30 SampleFreqSet
    void (*player)(MusicPlayerInfo *);   // 32 FadeOutBody
    void (*chan)(SoundChannel *);        // 34 RealClearChain
    void (*clear)(void *);               // 35 SoundMainBTM
};

enum
{
    MPLAY_JUMP_FINE = 0,
    MPLAY_JUMP_GOTO = 1,
    MPLAY_JUMP_MEMACC = 8,
    MPLAY_JUMP_LFOS = 17,
    MPLAY_JUMP_MOD = 19,
    MPLAY_JUMP_XCMD = 28,
    MPLAY_JUMP_ENDTIE = 29,
    MPLAY_JUMP_SAMPLE_FREQ_SET = 30,
    MPLAY_JUMP_TRACK_STOP = 31,
    MPLAY_JUMP_FADE_OUT_BODY = 32,
    MPLAY_JUMP_TRK_VOL_PIT_SET = 33,
    MPLAY_JUMP_CLEAR_CHAIN = 34,
    MPLAY_JUMP_CLEAR_64BYTE = 35,
};

extern SoundInfo gSoundInfo;
extern MusicPlayerInfo gMPlayInfo_BGM;
extern MusicPlayerInfo gMPlayInfo_SE1;
extern MusicPlayerInfo gMPlayInfo_SE2;
extern MusicPlayerInfo gMPlayInfo_SE3;
extern MusicPlayerTracks gMPlayTracks;
extern MusicPlayerTrack (&gMPlayTrack_BGM)[10];
extern MusicPlayerTrack (&gMPlayTrack_SE1)[3];
extern MusicPlayerTrack (&gMPlayTrack_SE2)[9];
extern MusicPlayerTrack (&gMPlayTrack_SE3)[1];
extern MusicPlayerInfo gCritterCryMusicPlayers[NUM_CRY_MUSIC_PLAYERS];
extern MusicPlayerTrack (&gCritterCryTracks)[NUM_CRY_MUSIC_PLAYERS * CRY_TRACKS_PER_PLAYER];
extern CritterCrySong gCritterCrySong;
extern CritterCrySong gCritterCrySongs[NUM_CRY_MUSIC_PLAYERS];
extern WyxChannel gWyxChans[MAX_WYX_CHANNELS];
extern MPlayJumpEntry gMPlayJumpTable[MPLAY_JUMP_TABLE_SIZE];
extern const MPlayJumpEntry gMPlayJumpTableTemplate[MPLAY_JUMP_TABLE_SIZE];
extern u8 gMPlayMemAccArea[MEMACC_AREA_SIZE];
extern const MusicPlayer gMPlayTable[NUM_MUSIC_PLAYERS];

// Pack data.
PC_ASSET_EXTERN(Song, gSongTable, SONG_COUNT);
PC_ASSET_EXTERN(ToneData, voicegroup000, VOICE_GROUP_SIZE);
extern CritterCrySong gCritterCrySongTemplate;
PC_ASSET_EXTERN(u8, gScaleTable, 180);
PC_ASSET_EXTERN(u32, gFreqTable, 12);
PC_ASSET_EXTERN(u16, gPcmSamplesPerVBlankTable, SAMPLE_RATE_COUNT);
PC_ASSET_EXTERN(u8, gWyxScaleTable, 132);
PC_ASSET_EXTERN(s16, gWyxFreqTable, 12);
PC_ASSET_EXTERN(u8, gNoiseTable, 60);
PC_ASSET_EXTERN(u8, gWyx3Vol, 16);
PC_ASSET_EXTERN(u8, gClockTable, 49);
PC_ASSET_EXTERN(s8, gDeltaEncodingTable, 16);

// Sound registers of the emulated I/O block that the driver writes.
// Tone channel n has its length/duty register at NRn1, envelope at NRn2,
// frequency low at NRn3 and control high (trigger, length enable, frequency
// bits 8-10) at NRn4; the wave channel's NR32 is its volume register.
enum
{
    SOUND_REG_NR10 = 0x60,   // tone 1 sweep
    SOUND_REG_NR11 = 0x62,   // tone 1 length and duty
    SOUND_REG_NR12 = 0x63,   // tone 1 envelope
    SOUND_REG_NR13 = 0x64,   // tone 1 frequency low
    SOUND_REG_NR14 = 0x65,   // tone 1 control high
    SOUND_REG_NR21 = 0x68,
    SOUND_REG_NR22 = 0x69,
    SOUND_REG_NR23 = 0x6C,
    SOUND_REG_NR24 = 0x6D,
    SOUND_REG_NR30 = 0x70,   // wave channel control
    SOUND_REG_NR31 = 0x72,   // wave length
    SOUND_REG_NR32 = 0x73,   // wave volume
    SOUND_REG_NR33 = 0x74,
    SOUND_REG_NR34 = 0x75,
    SOUND_REG_NR41 = 0x78,   // noise length
    SOUND_REG_NR42 = 0x79,
    SOUND_REG_NR43 = 0x7C,   // noise clock and width
    SOUND_REG_NR44 = 0x7D,
    SOUND_REG_NR50 = 0x80,    // master volume
    SOUND_REG_NR51 = 0x81,    // output select: bits 0-3 right, 4-7 left
    SOUND_REG_CNT_H = 0x82,   // direct-sound levels, tone-generator level in bits 0-1
    SOUND_REG_NR52 = 0x84,    // master enable
    SOUND_REG_BIAS_HIGH = 0x89,
    SOUND_REG_WAVE_RAM = 0x90,
    SOUND_WAVE_RAM_SIZE = 16,
};

// WyxChannel.modify
#define WYX_MODIFY_VOLUME 0x01
#define WYX_MODIFY_PITCH 0x02

// The bytes [a, a + len) when they lie inside one place of the image or the
// emulated memory, else null. Every read of song, voice and sample data goes
// through it.
const u8 *SoundDataAt(PcAddr a, u32 len);

// The driver record through gPcSoundInfoPtr (null before SoundInit).
SoundInfo *SoundInfoPtr(void);

// How many direct-sound channels are in use (maxChans, at most 12).
static inline u32 SoundChannelCount(const SoundInfo *info)
{
    return info->maxChans < (u32)MAX_DIRECTSOUND_CHANNELS ? info->maxChans : (u32)MAX_DIRECTSOUND_CHANNELS;
}

// Start-up and mode.
void sq4SoundInit(void);
void SoundInit(SoundInfo *soundInfo);
void MPlayExtender(WyxChannel *wyxChans);
void sq4SoundMain(void);
// The vertical-count step: counts the output-buffer period down.
void sq4SoundVSync(void);
void sq4SoundMode(u32 mode);
void sq4SoundVSyncOff(void);
void sq4SoundVSyncOn(void);
void SoundClear(void);
void SampleFreqSet(u32 freq);

// Songs by number.
void sq4SongNumStart(u16 n);
void sq4SongNumStartOrChange(u16 n);
void sq4SongNumStartOrContinue(u16 n);
void sq4SongNumStop(u16 n);
void sq4SongNumContinue(u16 n);

// Players.
void MPlayOpen(MusicPlayerInfo *info, MusicPlayerTrack *tracks, u8 count);
void MPlayStart(MusicPlayerInfo *info, const SongHeader *header);
void sq4MPlayStop(MusicPlayerInfo *info);
void sq4MPlayAllStop(void);
void sq4MPlayContinue(MusicPlayerInfo *info);
void MPlayContinue(MusicPlayerInfo *info);
void sq4MPlayAllContinue(void);
void sq4MPlayFadeOut(MusicPlayerInfo *info, u16 speed);
void MPlayFadeOut(MusicPlayerInfo *info, u16 speed);
void sq4MPlayFadeOutTemporarily(MusicPlayerInfo *info, u16 speed);
void sq4MPlayFadeIn(MusicPlayerInfo *info, u16 speed);
void FadeOutBody(MusicPlayerInfo *info);
void sq4MPlayTempoControl(MusicPlayerInfo *info, u16 tempo);
void sq4MPlayVolumeControl(MusicPlayerInfo *info, u16 trackBits, u16 volume);
void sq4MPlayPitchControl(MusicPlayerInfo *info, u16 trackBits, s16 pitch);
void sq4MPlayPanpotControl(MusicPlayerInfo *info, u16 trackBits, s8 pan);
void sq4MPlayModDepthSet(MusicPlayerInfo *info, u16 trackBits, u8 depth);
void sq4MPlayLFOSpeedSet(MusicPlayerInfo *info, u16 trackBits, u8 speed);
void sq4MPlayImmInit(MusicPlayerInfo *info);
void ClearModM(MusicPlayerTrack *track);

// Creature cries.
void SetCritterCryVolume(u8 v);
void SetCritterCryPanpot(s8 p);
void SetCritterCryPitch(s16 v);
void SetCritterCryLength(u16 v);
void SetCritterCryRelease(u8 v);
void SetCritterCryProgress(u32 v);
void SetCritterCryChorus(s8 v);
void SetCritterCryPriority(u8 v);
MusicPlayerInfo *SetCritterCryTone(const ToneData *tone);
bool32 IsCritterCryPlaying(MusicPlayerInfo *info);
void SetCritterCryStereo(u32 stereo);

// Hooks reached through the jump table, and the empty slot fillers.
void ClearChain(void *chan);
void Clear64byte(void *p);
void ply_xxx(MusicPlayerInfo *info, MusicPlayerTrack *track);
void DummyFunc(void);
void DummyFunc(u8 channel);
u32 DummyFunc(u8 channel, u8 key, u8 fine);
void UnusedDummyFunc(void);
void MPlayJumpTableCopy(MPlayJumpEntry *table);
void MusicPlayerJumpTableCopy(void);

// Tone-generator steps, reached through the slots of SoundInfo.
void WyxSound(void);
void WyxOscOff(u8 channel);
// A tone channel's target level, sustain level and output-select bits from
// its note volumes.
void WyxModVol(WyxChannel *chan);
// The envelope step of one direct-sound channel that is on.
void SoundChannelEnvelope(SoundInfo *info, SoundChannel *chan);

// Function slots of the records hold the function's PcAddr.
template <typename F>
static inline PcAddr SoundFuncAddr(F *f)
{
    return PcAddrOf(reinterpret_cast<const void *>(f));
}

template <typename F>
static inline F *SoundFuncAt(PcAddr a)
{
    return reinterpret_cast<F *>(PcCodeAt(a));
}
