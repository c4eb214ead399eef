// The sound driver tests' helpers: songs assembled into static storage, test voices and number tables.
#include "sound_support.h"

#include <cstdlib>
#include <cstring>

#include "system/sound_sequencer.h"
#include "vnt/hardware.h"
#include "pc_asset.h"

namespace orvane_test {

namespace {

// MakeSongHeader hands this out as a SongHeader through a cast, so the fields must keep that
// type's order and sizes. There is room for MAX_MUSICPLAYER_TRACKS part addresses, however few a
// song uses.
struct TestSong
{
    u8 trackCount;
    u8 blockCount;
    u8 priority;
    u8 reverb;
    PcAddr tone;
    PcAddr part[MAX_MUSICPLAYER_TRACKS];
};

struct TestWaveData
{
    WaveData head;
    s8 samples[64];
};

u8 sSongBytes[4096];
PC_GAME_RECORD(sSongBytes);
TestSong sHeaders[SONG_HEADER_SLOTS];
PC_GAME_RECORD(sHeaders);
ToneData sVoices[TEST_VOICE_COUNT];
PC_GAME_RECORD(sVoices);
ToneData sSubVoices[3];
PC_GAME_RECORD(sSubVoices);
u8 sKeyMap[KEY_SPLIT_MAP_SIZE];
PC_GAME_RECORD(sKeyMap);
TestWaveData sWave;
PC_GAME_RECORD(sWave);

// A split voice keeps its key map's address in the four bytes from attack to release, so this
// writes over all four of those fields at once.
void SetAttackToRelease(ToneData *tone, PcAddr value)
{
    memcpy(&tone->attack, &value, sizeof(value));
}

}   // namespace

// Works in two passes, so that a SongAddr may name a label that comes later. The first pass
// measures the program and notes the label offsets, the second writes the bytes. {0xB1,
// SongLabel(0), SongAddr(0)} measures 1 + 4 = 5 bytes and puts label 0 at offset 1. Label numbers
// must stay below SONG_LABELS.
void AssembleSong(std::initializer_list<int> code, PcAddr labels[SONG_LABELS])
{
    size_t offsets[SONG_LABELS] = {};
    size_t size = 0;
    for (int c : code)
    {
        // The address test has to come first, since a SongAddr value would also pass the label
        // test: 0x20000 is above 0x10000.
        if (c >= SongAddr(0))
            size += 4;
        else if (c >= SongLabel(0))
            offsets[c - SongLabel(0)] = size;
        else
            size += 1;
    }
    if (size > sizeof(sSongBytes))
        abort();
    memset(sSongBytes, 0, sizeof(sSongBytes));
    for (int n = 0; n < SONG_LABELS; n++)
        labels[n] = PcAddrOf(sSongBytes + offsets[n]);
    size_t at = 0;
    for (int c : code)
    {
        if (c >= SongAddr(0))
        {
            PcAddr a = labels[c - SongAddr(0)];
            memcpy(sSongBytes + at, &a, 4);
            at += 4;
        }
        else if (c < SongLabel(0))
        {
            sSongBytes[at++] = (u8)c;
        }
    }
}

SongHeader *MakeSongHeader(int slot, u8 priority, std::initializer_list<PcAddr> parts, u8 reverb)
{
    TestSong &song = sHeaders[slot];
    // Clears the part addresses an earlier, longer song left in this slot; blockCount stays 0.
    song = TestSong{};
    song.trackCount = (u8)parts.size();
    song.priority = priority;
    song.reverb = reverb;
    song.tone = PcAddrOf(sVoices);
    int i = 0;
    for (PcAddr part : parts)
        song.part[i++] = part;
    return reinterpret_cast<SongHeader *>(&song);
}

ToneData *TestVoices(void)
{
    return sVoices;
}

ToneData *TestSubVoices(void)
{
    return sSubVoices;
}

WaveData *TestWave(void)
{
    return &sWave.head;
}

void ResetSoundDriver(void)
{
    gPcSoundInfoPtr = nullptr;
    memset(&gSoundInfo, 0, sizeof(gSoundInfo));
    for (MusicPlayerInfo *info : {&gMPlayInfo_BGM, &gMPlayInfo_SE1, &gMPlayInfo_SE2, &gMPlayInfo_SE3,
                                  &gCritterCryMusicPlayers[0], &gCritterCryMusicPlayers[1]})
        memset(info, 0, sizeof(*info));
    memset(&gMPlayTracks, 0, sizeof(gMPlayTracks));
    memset(&gCritterCrySong, 0, sizeof(gCritterCrySong));
    memset(&gCritterCrySongTemplate, 0, sizeof(gCritterCrySongTemplate));
    memset(gCritterCrySongs, 0, sizeof(gCritterCrySongs));
    memset(gWyxChans, 0, sizeof(gWyxChans));
    memset(gMPlayMemAccArea, 0, sizeof(gMPlayMemAccArea));
    memset(gMPlayJumpTable, 0, sizeof(gMPlayJumpTable));
    memset(gSongTable, 0, sizeof(gSongTable));
    memset(&gPcIo[0x60], 0, 0x40);

    for (u32 i = 0; i < ARRAY_COUNT(gClockTable); i++)
        gClockTable[i] = (u8)i;
    for (u32 k = 0; k < ARRAY_COUNT(gScaleTable); k++)
        gScaleTable[k] = (u8)(((14 - k / 12) << 4) | (k % 12));
    for (u32 s = 0; s < ARRAY_COUNT(gFreqTable); s++)
        gFreqTable[s] = (16 + s) << 26;
    for (u32 i = 0; i < ARRAY_COUNT(gPcmSamplesPerVBlankTable); i++)
        gPcmSamplesPerVBlankTable[i] = (u16)(32 * (i + 4));
    for (u32 k = 0; k < ARRAY_COUNT(gWyxScaleTable); k++)
        gWyxScaleTable[k] = (u8)(((10 - k / 12) << 4) | (k % 12));
    // s16 is a type, so this casts the negated sum and subtracts nothing: s = 11 would give
    // -(0x4000 + 0x2C00) = -27648, which still fits.
    for (u32 s = 0; s < ARRAY_COUNT(gWyxFreqTable); s++)
        gWyxFreqTable[s] = (s16) - (0x4000 + 0x400 * (s32)s);
    for (u32 i = 0; i < ARRAY_COUNT(gNoiseTable); i++)
        gNoiseTable[i] = (u8)(100 + i);

    sWave = TestWaveData{};
    sWave.head.status = 0x4000;
    sWave.head.freq = 0x80000000u;
    sWave.head.size = sizeof(sWave.samples);
    // A rising ramp that wraps halfway: sample 31 is 124, sample 32 is 128 and becomes -128,
    // sample 63 is -4.
    for (u32 i = 0; i < sizeof(sWave.samples); i++)
        sWave.samples[i] = (s8)(i * 4);

    memset(sVoices, 0, sizeof(sVoices));
    sVoices[VOICE_SAMPLED] = {0, 0, 0, 0, PcAddrOf(&sWave), 255, 255, 255, 255};
    sVoices[VOICE_SQUARE1] = {1, 0, 0, 0, 2, 0, 0, 15, 7};
    sVoices[VOICE_SQUARE2] = {2, 0, 0, 0, 2, 0, 0, 15, 7};
    sVoices[VOICE_NOISE] = {4, 0, 0, 0, 0, 0, 0, 15, 7};
    sVoices[VOICE_SPLIT] = {TONE_SPLIT, 0, 0, 0, PcAddrOf(sSubVoices), 0, 0, 0, 0};
    // Comes after the assignment above, which sets attack to release to 0 and would wipe the key
    // map's address.
    SetAttackToRelease(&sVoices[VOICE_SPLIT], PcAddrOf(sKeyMap));
    sVoices[VOICE_RHYTHM] = {TONE_RHYTHM, 0, 0, 0, PcAddrOf(sSubVoices), 0, 0, 0, 0};
    sVoices[VOICE_BAD_CHANNEL] = {5, 0, 0, 0, 2, 0, 0, 15, 7};
    sVoices[VOICE_NO_WAVE] = {0, 0, 0, 0, 0, 255, 255, 255, 255};

    // The sub-voices are copied from the voices, so those must be complete by now, the split
    // voice's key map address included.
    sSubVoices[0] = sVoices[VOICE_SAMPLED];
    sSubVoices[0].key = 50;
    sSubVoices[0].pan_sweep = 0xE0;
    sSubVoices[1] = sVoices[VOICE_SQUARE1];
    sSubVoices[1].key = 51;
    sSubVoices[2] = sVoices[VOICE_SPLIT];
    // Key 63 maps to sub-voice 0 and key 64 to 1; key 100 is then overwritten to reach the nested
    // split.
    for (u32 k = 0; k < KEY_SPLIT_MAP_SIZE; k++)
        sKeyMap[k] = k < 64 ? 0 : 1;
    sKeyMap[100] = 2;
}

void StartSoundDriver(void)
{
    ResetSoundDriver();
    sq4SoundInit();
}

void FillCrySongCommands(CritterCrySong *song)
{
    song->trackCount = 1;
    song->part0 = 0xC8;
    song->gotoCmd = 0xB2;
    song->part1 = 0xC8;
    song->cont[0] = 0xBD;
    song->cont[1] = 0;
    song->volCmd = 0xBE;
    song->unkCmd0D[0] = 0xCD;
    song->unkCmd0D[1] = 0x0D;
    song->xreleCmd[0] = 0xCD;
    song->xreleCmd[1] = 0x07;
    song->panCmd = 0xBF;
    song->tieCmd = 0xCF;
    song->tieVelocityValue = 100;
    song->xwaitCmd[0] = 0xCD;
    song->xwaitCmd[1] = 0x0C;
    song->end[0] = 0xCE;
    song->end[1] = 0xB1;
}

void SoundFrames(int n)
{
    for (int i = 0; i < n; i++)
        sq4SoundMain();
}

// A SoundChannel pointer may really lead into gWyxChans, whose elements are of another type, so
// the address decides which array it is in and which element size divides the offset. The third
// element of gWyxChans gives 102; an address in neither array gives -1.
int SoundChannelId(const SoundChannel *chan)
{
    const u8 *p = reinterpret_cast<const u8 *>(chan);
    const u8 *direct = reinterpret_cast<const u8 *>(gSoundInfo.chans);
    const u8 *wyx = reinterpret_cast<const u8 *>(gWyxChans);
    if (p >= direct && p < direct + sizeof(gSoundInfo.chans))
        return (int)((p - direct) / sizeof(SoundChannel));
    if (p >= wyx && p < wyx + sizeof(gWyxChans))
        return 100 + (int)((p - wyx) / sizeof(WyxChannel));
    return -1;
}

std::vector<int> TrackChannels(const MusicPlayerTrack &track)
{
    std::vector<int> ids;
    // The limit of 20 ends the walk if the links form a loop.
    for (const SoundChannel *chan = PcPtrAtT<SoundChannel>(track.chan); chan != nullptr && ids.size() < 20;
         chan = PcPtrAtT<SoundChannel>(chan->nextChannelPointer))
        ids.push_back(SoundChannelId(chan));
    return ids;
}

PcAddr ArmSoundEffect(u16 song)
{
    StartSoundDriver();
    PcAddr labels[SONG_LABELS] = {};
    AssembleSong({SongLabel(0), 0xBB, 75, 0xBD, VOICE_SAMPLED, 0xD0, 60, 100, 0x81, 0xB1}, labels);
    PcAddr header = PcAddrOf(MakeSongHeader(0, 0, {labels[0]}));
    // StartSoundDriver clears gSongTable, so the entry is written after it, and arming a second
    // effect drops the first.
    gSongTable[song] = {header, 1, 1};
    return header;
}

bool SoundEffectPlayed(u16 song)
{
    // Without the first test, a song that was not armed would match a player that holds no song,
    // both being 0.
    return gSongTable[song].header != 0 && gMPlayInfo_SE1.songHeader == gSongTable[song].header;
}

}   // namespace orvane_test
