// Helpers for the sound driver tests: songs assembled into static storage
// (their addresses are kept as PcAddr values), test voices, and the number
// tables the asset pack would give.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "system/sound_driver.h"

namespace orvane_test {

// A song program is a list of byte values; SongLabel(n) marks a place and
// takes no byte, SongAddr(n) puts the 4-byte address of label n.
constexpr int SongLabel(int n)
{
    return 0x10000 + n;
}
constexpr int SongAddr(int n)
{
    return 0x20000 + n;
}
enum
{
    SONG_LABELS = 64,
    SONG_HEADER_SLOTS = 8,
};

// Assembles a program into the static song buffer (replacing what was there)
// and fills the address of every label.
void AssembleSong(std::initializer_list<int> code, PcAddr labels[SONG_LABELS]);

// A song header in static storage (slot 0-7) with the test voice group.
SongHeader *MakeSongHeader(int slot, u8 priority, std::initializer_list<PcAddr> parts, u8 reverb = 0);

// The test voice group.
enum
{
    VOICE_SAMPLED,       // a looping sampled wave
    VOICE_SQUARE1,       // tone channel 1
    VOICE_SQUARE2,       // tone channel 2
    VOICE_NOISE,         // tone channel 4
    VOICE_SPLIT,         // key split: keys below 64 play sub-voice 0, the rest 1, key 100 sub-voice 2
    VOICE_RHYTHM,        // rhythm: the key picks the sub-voice
    VOICE_BAD_CHANNEL,   // tone-generator type 5
    VOICE_NO_WAVE,       // sampled, without a wave
    TEST_VOICE_COUNT,
};
ToneData *TestVoices(void);
// The sub-voices of the split and rhythm voices: 0 sampled (key 50, pan bits
// 0xE0), 1 square (key 51), 2 a nested split.
ToneData *TestSubVoices(void);
WaveData *TestWave(void);   // freq 0x80000000, 64 samples, looping

// Every driver record and table back to zero, gPcSoundInfoPtr cleared, the
// sound registers cleared, then the test number tables:
//   gClockTable[i] = i (a wait byte 0x80 + n waits n ticks)
//   gScaleTable[k] = ((14 - k / 12) << 4) | (k % 12), gFreqTable[s] = (16 + s) << 26
//   gPcmSamplesPerVBlankTable[i] = 32 * (i + 4)
//   gWyxScaleTable[k] = ((10 - k / 12) << 4) | (k % 12), gWyxFreqTable[s] = -(0x4000 + 0x400 * s)
//   gNoiseTable[i] = 100 + i
void ResetSoundDriver(void);

// ResetSoundDriver, then the driver's own start-up (sq4SoundInit).
void StartSoundDriver(void);

// The driver started afresh with the sound effect `song` as a one-note song
// on the first effect player; nothing has played yet. Its header's address.
PcAddr ArmSoundEffect(u16 song);

// TRUE while the first effect player holds the song's header.
bool SoundEffectPlayed(u16 song);

// The fixture of tests that play songs: the driver started for each test,
// and room for the labels of an assembled song.
class SoundDriverFixture : public ::testing::Test
{
protected:
    void SetUp() override { StartSoundDriver(); }

    PcAddr L[SONG_LABELS] = {};
};

// The command bytes of a one-track cry song, as the pack's template gives
// them: tune, goto the shared body; voice, volume, sample start, release,
// pan, a tie (velocity 100), the extended wait for `length` ticks, the end.
void FillCrySongCommands(CritterCrySong *song);

// Runs the driver's frame step n times.
void SoundFrames(int n);

// Channel ids: 0-11 the direct-sound channels, 100-103 the tone channels.
int SoundChannelId(const SoundChannel *chan);
// The ids of the channels linked to a track, head first.
std::vector<int> TrackChannels(const MusicPlayerTrack &track);

}   // namespace orvane_test
