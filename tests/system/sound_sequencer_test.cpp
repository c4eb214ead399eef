// The sequencer through the real driver: hand-built songs in static storage
// played frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "system/sound_sequencer.h"
#include "sound_support.h"
#include "vnt/hardware.h"

using namespace orvane_test;

namespace {

// Plays small songs, written out as command bytes, through the sound driver a frame at a time and
// checks the track, channel and register state each frame leaves. AssembleSong turns the bytes
// into song data and fills the label addresses L, MakeSongHeader wraps those addresses, and
// MPlayStart hands the header to a player; no command runs until SoundFrames advances the driver.
// Tracks, channels and the scratch area are shared globals, so the table-driven song tests call
// StartSoundDriver again for each case. The volume, pitch and key conversion tests call the
// driver's functions directly, without a song.
class SequencerTest : public SoundDriverFixture
{
protected:
    // Assembles code and starts its label-0 track as a one-track song on the player.
    void PlayOne(MusicPlayerInfo *player, std::initializer_list<int> code, u8 priority = 0)
    {
        // The song has to be assembled first, because the header below takes the address that this
        // call puts in L[0]. The song must define label 0.
        AssembleSong(code, L);
        MPlayStart(player, MakeSongHeader(0, priority, {L[0]}));
    }

    static MusicPlayerTrack &BgmTrack(int i) { return gMPlayTrack_BGM[i]; }
};

// --- A song frame by frame ---

struct ChannelState
{
    // Sampled channels carry their index in gSoundInfo.chans and tone channels 100 plus their
    // index in gWyxChans, so 3 is the fourth sampled channel and 101 the second square.
    // TrackChannels numbers them the same way.
    int id;
    // The key as the song wrote it, before any key shift: the second note of track 0 keeps 62 here
    // while its frequency is that of key 64.
    u8 midiKey;
    bool released;
    u32 frequency;
};

// What must hold after the given number of frames since MPlayStart. The rows are checked in one
// continuous playthrough, so they must be in rising frame order.
struct FrameState
{
    int frame;
    // One bit for each running track, or MPLAY_STATUS_PAUSE once none is left.
    u32 status;
    int offset[3];                        // cmdPtr from the track's start; -1 once it ended
    std::vector<ChannelState> chans[3];   // each track's channel list, head first
};

TEST_F(SequencerTest, HandBuiltSongPlaysByTheFrame)
{
    // A SongAddr takes four bytes, which the expected offsets count. In track 2 the call at offset
    // 4 is five bytes long, the repeat at 9 takes six with its count, and 0xB1 at 15 puts label 20
    // at 16. The note there takes three bytes and the wait one, so the track rests at offset 20.
    AssembleSong({
                     SongLabel(0),
                     0xBB,
                     75,   // tempo 75: one tick a frame
                     0xBD,
                     VOICE_SAMPLED,
                     0xBE,
                     100,   // volume
                     0xBF,
                     64,   // centre
                     0xD3,
                     60,
                     100,    // note: gate 4, key 60, velocity 100
                     0x82,   // wait 2
                     0xBC,
                     2,   // key shift +2
                     0xD1,
                     62,   // note: gate 2, key 62, same velocity
                     0x83,
                     0xB1,
                     SongLabel(1),
                     0xBD,
                     VOICE_SQUARE1,
                     0xBE,
                     127,
                     0xC1,
                     12,   // bend range 12
                     0xC0,
                     96,   // bend +32: six semitones up
                     0xCF,
                     48,
                     80,   // tie
                     0x84,
                     0xCE,   // end the tie on the last key
                     0x81,
                     0xB1,
                     SongLabel(2),
                     0xBD,
                     VOICE_SAMPLED,
                     0xBE,
                     80,
                     SongLabel(10),
                     0xB3,
                     SongAddr(20),   // pattern call
                     0xB5,
                     2,
                     SongAddr(10),   // twice
                     0xB1,
                     SongLabel(20),
                     0xD0,
                     72,
                     90,   // note: gate 1
                     0x81,
                     0xB4,
                 },
                 L);
    MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0], L[1], L[2]}));

    const u32 key60 = 1048576, key64 = 1310720, key72 = 2097152;   // wave freq 2^31
    const u32 square54 = 2004;                                     // key 48 + 6
    // The gate 4 note of frame 1 and the gate 2 note of frame 3 are both released in frame 5, the
    // frame in which the tie also ends after its wait of 4. The status follows a frame behind the
    // tracks: track 2 ends in frame 3 but its bit goes in frame 4, and all tracks are gone in
    // frame 6 but the pause shows in frame 7. The held key 60 keeps its frequency when the shift
    // changes, and a new note goes to the head of its track's list.
    const FrameState frames[] = {
        {1, 0x7, {12, 12, 20}, {{{0, 60, false, key60}}, {{100, 48, false, square54}}, {{1, 72, false, key72}}}},
        {2, 0x7, {12, 12, 20}, {{{0, 60, false, key60}}, {{100, 48, false, square54}}, {{2, 72, false, key72}, {1, 72, true, key72}}}},
        {3, 0x7, {17, 12, -1}, {{{3, 62, false, key64}, {0, 60, false, key60}}, {{100, 48, false, square54}}, {}}},
        {4, 0x3, {17, 12, -1}, {{{3, 62, false, key64}, {0, 60, false, key60}}, {{100, 48, false, square54}}, {}}},
        {5, 0x3, {17, 14, -1}, {{{3, 62, true, key64}, {0, 60, true, key60}}, {{100, 48, true, square54}}, {}}},
        {6, 0x3, {-1, -1, -1}, {{}, {}, {}}},
        {7, MPLAY_STATUS_PAUSE, {-1, -1, -1}, {{}, {}, {}}},
    };
    int done = 0;
    for (const FrameState &want : frames)
    {
        // The rows hold absolute frame numbers, so only the difference to the row before is
        // played. Restarting the song here would lose the waits and gates in progress.
        SoundFrames(want.frame - done);
        done = want.frame;
        SCOPED_TRACE("frame " + std::to_string(want.frame));
        EXPECT_EQ(gMPlayInfo_BGM.status, want.status);
        EXPECT_EQ(gMPlayInfo_BGM.clock, (u32)want.frame);
        for (int t = 0; t < 3; t++)
        {
            const MusicPlayerTrack &track = BgmTrack(t);
            // An ended track must have all its flags cleared, not just TRACK_EXISTS. Its command
            // pointer is not compared, as it has no expected place any more.
            if (want.offset[t] < 0)
            {
                EXPECT_EQ(track.flags, 0) << "track " << t;
            }
            else
            {
                EXPECT_TRUE(track.flags & TRACK_EXISTS) << "track " << t;
                EXPECT_EQ(track.cmdPtr - L[t], (u32)want.offset[t]) << "track " << t;
            }
            std::vector<int> ids;
            for (const ChannelState &c : want.chans[t])
                ids.push_back(c.id);
            // The order counts, not only the set of channels. This is an ASSERT because the
            // channel checks below mean nothing if the track holds other channels than expected.
            ASSERT_EQ(TrackChannels(track), ids) << "track " << t;
            for (const ChannelState &c : want.chans[t])
            {
                // The tone channel is read through the SoundChannel type, which works only while
                // both structs keep the fields used here at the same offsets. Moving one of these
                // fields in either struct breaks the checks.
                const SoundChannel *chan = c.id >= 100 ? reinterpret_cast<SoundChannel *>(&gWyxChans[c.id - 100])
                                                       : &gSoundInfo.chans[c.id];
                EXPECT_TRUE(chan->statusFlags & CHAN_ON) << "channel " << c.id;
                EXPECT_EQ((chan->statusFlags & CHAN_RELEASED) != 0, c.released) << "channel " << c.id;
                EXPECT_EQ(chan->midiKey, c.midiKey) << "channel " << c.id;
                EXPECT_EQ(chan->frequency, c.frequency) << "channel " << c.id;
            }
        }
    }
    // A channel keeps its release after its track ended, unlinked.
    EXPECT_TRUE(gSoundInfo.chans[0].statusFlags & CHAN_RELEASED);
    EXPECT_EQ(gSoundInfo.chans[0].track, 0u);
}

TEST_F(SequencerTest, NoteVolumesFollowTrackVolumeAndPan)
{
    struct Case
    {
        const char *name;
        int voice, key;
        u8 vol, pan, velocity;
        u8 right, left;
    };
    // The numbers fit a level of vol * 2, split by pan into (128 + p) / 256 right and (127 - p) /
    // 256 left, then scaled by velocity and 128 or 127 over 16384. At the centre, volume 100 gives
    // 200, then 100 and 99, and with velocity 100 that makes 78 and 76. The rhythm voice's own pan
    // of 64 turns 128 and 127 into 192 and 63: right would be 297 and is cut to 255, left is 96.
    const Case cases[] = {
        {"centre", VOICE_SAMPLED, 60, 100, 64, 100, 78, 76},
        {"full right", VOICE_SAMPLED, 60, 127, 127, 127, 250, 0},
        {"full left", VOICE_SAMPLED, 60, 127, 0, 127, 0, 249},
        {"quiet", VOICE_SAMPLED, 60, 80, 64, 90, 56, 55},
        {"a rhythm voice's pan, clamped at full level", VOICE_RHYTHM, 0, 200, 64, 127, 255, 96},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case ties its note and never ends it, so without a fresh start the next note would
        // not get channel 0, the one checked below.
        StartSoundDriver();
        // Volume 200 has its top bit set like a command byte, but right after 0xBE it is taken as
        // the operand. The loop at label 1 keeps the track alive while the note sounds.
        PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBD, c.voice, 0xBE, c.vol, 0xBF, c.pan, 0xCF, c.key, c.velocity, 0x81,
                                  SongLabel(1), 0x81, 0xB2, SongAddr(1)});
        SoundFrames(1);
        EXPECT_EQ(gSoundInfo.chans[0].rightVolume, c.right);
        EXPECT_EQ(gSoundInfo.chans[0].leftVolume, c.left);
    }
}

// --- Track arithmetic ---

TEST(TrackVolPitch, VolumesAndPitchFromTheTrackFields)
{
    struct Case
    {
        const char *name;
        u8 vol, volX;
        s8 pan, panX, modM;
        u8 modT;
        u8 volMR, volML;
    };
    // The rows fit x = vol * volX / 32 and y = 2 * pan + panX held to -128..127, with right = (128
    // + y) * x / 256 and left = (127 - y) * x / 256. Full centre has x = 254 and so 127 and 126.
    // With modT 1, x is scaled by (128 + modM) / 128, so -64 halves it to 127 and both sides to
    // 63. With modT 2, modM is added to y: 64 gives 190 and 62.
    const Case volumes[] = {
        {"full centre", 127, 64, 0, 0, 0, 0, 127, 126},
        {"half external", 127, 32, 0, 0, 0, 0, 63, 63},
        {"pan clamps at the left", 127, 64, -64, -10, 0, 0, 0, 253},
        {"pan clamps at the right", 127, 64, 63, 20, 0, 0, 253, 0},
        {"volume modulation", 127, 64, 0, 0, -64, 1, 63, 63},
        {"pan modulation", 127, 64, 0, 0, 64, 2, 190, 62},
    };
    for (const Case &c : volumes)
    {
        SCOPED_TRACE(c.name);
        MusicPlayerTrack track = {};
        track.flags = TRACK_EXISTS | TRACK_VOL_CHANGE;
        track.vol = c.vol;
        track.volX = c.volX;
        track.pan = c.pan;
        track.panX = c.panX;
        track.modM = c.modM;
        track.modT = c.modT;
        // No player is passed, so the result has to come from the track's own fields alone.
        TrkVolPitSet(nullptr, &track);
        EXPECT_EQ(track.volMR, c.volMR);
        EXPECT_EQ(track.volML, c.volML);
        EXPECT_EQ(track.flags, TRACK_EXISTS | 0x02);   // the channel update is left to do
    }

    struct PitchCase
    {
        const char *name;
        s8 keyShift, keyShiftX;
        u8 pitX;
        s8 bend;
        u8 bendRange;
        s8 tune, modM;
        u8 modT;
        u8 keyM, pitM;
    };
    // The rows fit one sum in 1/256 keys, whose high byte goes to keyM and low byte to pitM. Bend
    // counts bend * bendRange * 4, so 32 * 12 * 4 = 1536 is six keys. Tune counts 4 a unit, so -1
    // gives -4, stored as 0xFF and 0xFC. Modulation counts 16 a unit, but only when modT is 0.
    const PitchCase pitches[] = {
        {"shifts add", 3, -1, 0x40, 0, 2, 0, 0, 0, 2, 0x40},
        {"bend up by its range", 0, 0, 0, 32, 12, 0, 0, 0, 6, 0},
        {"bend down", 0, 0, 0, -64, 2, 0, 0, 0, 0xFE, 0},
        {"tune below", 0, 0, 0, 0, 2, -1, 0, 0, 0xFF, 0xFC},
        {"pitch modulation", 0, 0, 0, 0, 2, 0, 32, 0, 2, 0},
        {"no pitch modulation for a volume target", 0, 0, 0, 0, 2, 0, 32, 1, 0, 0},
    };
    for (const PitchCase &c : pitches)
    {
        SCOPED_TRACE(c.name);
        MusicPlayerTrack track = {};
        track.flags = TRACK_EXISTS | TRACK_PIT_CHANGE;
        track.keyShift = c.keyShift;
        track.keyShiftX = c.keyShiftX;
        track.pitX = c.pitX;
        track.bend = c.bend;
        track.bendRange = c.bendRange;
        track.tune = c.tune;
        track.modM = c.modM;
        track.modT = c.modT;
        TrkVolPitSet(nullptr, &track);
        EXPECT_EQ(track.keyM, c.keyM);
        EXPECT_EQ(track.pitM, c.pitM);
        // As with the volume, the request is worked off but one bit stays set for the channels
        // still to be updated, here 0x08 instead of 0x02.
        EXPECT_EQ(track.flags, TRACK_EXISTS | 0x08);
    }
}

class KeyConversionTest : public ::testing::Test
{
protected:
    // The conversions need only the driver's reset state; no player is started.
    void SetUp() override { ResetSoundDriver(); }
};

TEST_F(KeyConversionTest, KeysToSampleFrequencies)
{
    struct Case
    {
        u8 key, fine;
        u32 freq;
    };
    // Fine is a 1/256 step towards the next key. Key 61 works out at 1114112, and half way from
    // 1048576 to that is 1081344. Past key 178 the result stays at one fixed frequency, so keys
    // 179 and 255 agree whatever their fine value.
    const Case cases[] = {
        {60, 0, 1048576},
        {60, 128, 1081344},   // half way to key 61
        {64, 0, 1310720},
        {178, 0, 872415232},
        {179, 0, 905838592},   // above 178: key 178, fine 255
        {255, 7, 905838592},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MidiKeyToFreq(TestWave(), c.key, c.fine), c.freq) << "key " << (int)c.key;
    EXPECT_EQ(MidiKeyToFreq(nullptr, 60, 0), 0u);
    // A scale code naming no frequency entry counts as 0.
    gScaleTable[60] = 0x5C;
    EXPECT_EQ(MidiKeyToFreq(TestWave(), 60, 0), 0u);
}

TEST_F(KeyConversionTest, KeysToToneGeneratorValues)
{
    struct Case
    {
        u8 channel, key, fine;
        u32 value;
    };
    // The value is unsigned, so the negative result for key 200 is written in its wrapped form:
    // -25596 compares as 4294941700. Key 54 on channel 2 gives the same 2004 that the
    // frame-by-frame song reaches by bending key 48 up six keys.
    const Case cases[] = {
        {1, 60, 0, 1984},
        {1, 60, 128, 1982},
        {2, 54, 0, 2004},
        {3, 35, 200, 2032},         // low keys play the lowest note, unbent
        {3, 200, 0, (u32)-25596},   // above the table: key 130, fine 255
        {4, 20, 0, 100},            // noise: low keys give the first entry
        {4, 30, 9, 109},
        {4, 100, 0, 159},   // at most the last entry
    };
    for (const Case &c : cases)
        EXPECT_EQ(MidiKeyToWyxFreq(c.channel, c.key, c.fine), c.value)
            << "channel " << (int)c.channel << " key " << (int)c.key;
}

// --- Commands ---

// A one-track song (label 0), played for some frames, and a look at the track.
struct CommandCase
{
    const char *name;
    // An initializer_list does not own its numbers. They live as long as the local table whose
    // braces create them, so a case must not be copied out of the test that declares it.
    std::initializer_list<int> code;
    int frames;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    int (*get)(const MusicPlayerTrack &);
    int want;
};

static int Vol(const MusicPlayerTrack &t)
{
    return t.vol;
}
static int Exists(const MusicPlayerTrack &t)
{
    return (t.flags & TRACK_EXISTS) != 0;
}

TEST_F(SequencerTest, CommandsChangeTheTrack)
{
    // Each song waits after the command under test, so the track is still there to be looked at.
    // For the repeated note, 0xD0 takes 60, 0x40 and 1 as its operands and 62 then starts a second
    // note: two channels times 100 plus key 62 make 262. Addresses and longer operands are stored
    // low byte first, so 0x10, 0x20, 0x30, 0x00 reads as 0x302010.
    const CommandCase cases[] = {
        {"a data byte repeats the volume command", {SongLabel(0), 0xBE, 0x40, 0x50, 0x81, 0xB1}, 1, Vol, 0x50},
        {"a data byte after a note is another note", {SongLabel(0), 0xBD, 0, 0xD0, 60, 0x40, 1, 62, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)TrackChannels(t).size() * 100 + t.key; }, 262},
        {"a data byte with no running status ends the track", {SongLabel(0), 0x40, 0x81}, 1, Exists, 0},
        {"volume", {SongLabel(0), 0xBE, 90, 0x81, 0xB1}, 1, Vol, 90},
        {"pan is biased by 64", {SongLabel(0), 0xBF, 20, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.pan; }, -44},
        {"tune is biased by 64", {SongLabel(0), 0xC8, 70, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.tune; }, 6},
        {"priority", {SongLabel(0), 0xBA, 33, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.priority; }, 33},
        {"modulation target change flags volume and pitch", {SongLabel(0), 0xC5, 2, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.modT; }, 2},
        {"voice copies the group's entry", {SongLabel(0), 0xBD, VOICE_NOISE, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.tone.type; }, 4},
        {"a voice past the group plays nothing", {SongLabel(0), 0xBD, 200, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.tone.type + (int)t.tone.wav; }, 0},
        {"goto", {SongLabel(0), 0xB2, SongAddr(1), 0xBE, 1, SongLabel(1), 0xBE, 2, 0x81, 0xB1}, 1, Vol, 2},
        {"goto to no place ends the track", {SongLabel(0), 0xB2, 0, 0, 0, 0, 0x81}, 1, Exists, 0},
        {"three pattern levels", {SongLabel(0), 0xB3, SongAddr(1), 0x81, 0xB1, SongLabel(1), 0xB3, SongAddr(2), 0xB4, SongLabel(2), 0xB3, SongAddr(3), 0xB4, SongLabel(3), 0xBE, 0x22, 0x81, 0xB4}, 1, Vol, 0x22},
        {"a fourth pattern level ends the track",
         {SongLabel(0), 0xB3, SongAddr(1), 0x81, SongLabel(1), 0xB3, SongAddr(2), SongLabel(2), 0xB3, SongAddr(3),
          SongLabel(3), 0xB3, SongAddr(4), SongLabel(4), 0xBE, 0x22, 0x81},
         1,
         Exists,
         0},
        {"pattern end returns after the call",
         {SongLabel(0), 0xB3, SongAddr(1), 0xBE, 0x33, 0x81, 0xB1, SongLabel(1), 0xBE, 0x11, 0xB4},
         1,
         Vol,
         0x33},
        {"pattern end outside a pattern does nothing", {SongLabel(0), 0xB4, 0xBE, 0x44, 0x81, 0xB1}, 1, Vol, 0x44},
        {"the end commands end the track", {SongLabel(0), 0xB6, 0x81}, 1, Exists, 0},
        {"an unknown extended command ends the track", {SongLabel(0), 0xCD, 14, 0x81}, 1, Exists, 0},
        {"extended 0 ends the track", {SongLabel(0), 0xCD, 0, 0x81}, 1, Exists, 0},
        {"extended type", {SongLabel(0), 0xCD, 2, 0x33, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.tone.type; }, 0x33},
        {"extended wave", {SongLabel(0), 0xCD, 1, 0x78, 0x56, 0x34, 0x12, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.tone.wav; }, 0x12345678},
        {"extended envelope", {SongLabel(0), 0xCD, 4, 1, 0xCD, 5, 2, 0xCD, 6, 3, 0xCD, 7, 4, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) {
             // Packs the four fields into one number, so a single compare shows that each byte
             // reached its own field. The values stay below 0x80, which keeps the shifted result
             // positive.
             return t.tone.attack << 24 | t.tone.decay << 16 | t.tone.sustain << 8 | t.tone.release;
         },
         0x01020304},
        {"extended echo, length and sweep", {SongLabel(0), 0xCD, 8, 5, 0xCD, 9, 6, 0xCD, 10, 7, 0xCD, 11, 8, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) {
             // The length and the sweep go into the track's copy of the voice, the two echo values
             // into the track itself. Packing them shows a mix-up between any two of the four.
             return t.pseudoEchoVolume << 24 | t.pseudoEchoLength << 16 | t.tone.length << 8 | t.tone.pan_sweep;
         },
         0x05060708},
        {"extended sample start", {SongLabel(0), 0xCD, 13, 0x10, 0x20, 0x30, 0x00, 0x81, 0xB1}, 1, [](const MusicPlayerTrack &t) { return (int)t.unk_3C; }, 0x302010},
        {"ten ticks of extended wait hold the track", {SongLabel(0), 0xCD, 12, 10, 0, 0xBE, 0x33, 0x81, 0xB1}, 10, Vol, 0},
        {"the command after the wait runs in the eleventh tick", {SongLabel(0), 0xCD, 12, 10, 0, 0xBE, 0x33, 0x81, 0xB1}, 11, Vol, 0x33},
    };
    for (const CommandCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSoundDriver();
        PlayOne(&gMPlayInfo_BGM, c.code);
        // At the start tempo a frame is one tick, so the extended wait's ten ticks cover frames 1
        // to 10 and the volume changes in frame 11.
        SoundFrames(c.frames);
        EXPECT_EQ(c.get(gMPlayTrack_BGM[0]), c.want);
    }
}

TEST_F(SequencerTest, RepeatCountsItsPasses)
{
    // Each pass of the body adds one to the scratch byte at index 0.
    for (int count : {0, 1, 3})
    {
        SCOPED_TRACE(count);
        StartSoundDriver();
        // The body is 0xB9 with operation 1, index 0 and data 1, followed by a wait of one tick,
        // so at most one pass runs in a frame. After its passes the track idles at label 2 and the
        // byte stays as it is.
        PlayOne(&gMPlayInfo_BGM, {SongLabel(0), SongLabel(1), 0xB9, 1, 0, 1, 0x81, 0xB5, count, SongAddr(1), 0x81,
                                  SongLabel(2), 0x81, 0xB2, SongAddr(2)});
        SoundFrames(6);
        // Count 0 repeats without end, which gives one pass for each of the six frames. Counts 1
        // and 3 are used up before that, and the total equals the count, not the count plus one.
        EXPECT_EQ(gMPlayMemAccArea[0], count == 0 ? 6 : count);
    }
}

TEST_F(SequencerTest, TempoDecidesTicksPerFrame)
{
    struct Case
    {
        int tempo;
        u16 scale;
        int frames;
        u32 ticks;
    };
    // A tick costs 150, and a frame adds tempo * 2 * scale / 256. The new tempo counts from frame
    // 2, after the first tick has set it. Tempo 150 gives 1 + 9 * 2 = 19 ticks; tempo 38 gives 9 *
    // 76 = 684, enough for four more ticks after the first, so five.
    const Case cases[] = {
        {75, 256, 10, 10},    // 150 a frame
        {150, 256, 10, 19},   // the first tick runs at the start tempo
        {38, 256, 10, 5},     // 76 a frame, the fraction carried
        {75, 512, 10, 20},
        {0, 256, 10, 1},   // the first tick sets tempo 0; nothing more
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE("tempo " + std::to_string(c.tempo) + " scale " + std::to_string(c.scale));
        StartSoundDriver();
        PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBB, c.tempo, SongLabel(1), 0x81, 0xB2, SongAddr(1)});
        // Set after the start but before the first frame, so the scale already applies to the
        // first tick. With scale 512 all ten frames make two ticks, which gives 20.
        sq4MPlayTempoControl(&gMPlayInfo_BGM, c.scale);
        SoundFrames(c.frames);
        EXPECT_EQ(gMPlayInfo_BGM.clock, c.ticks);
    }
}

TEST_F(SequencerTest, TieSoundsUntilItsEndTie)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> code;
        std::vector<bool> released;   // channels 0 and 1 after frame 3
    };
    // Key 60 is held on channel 0 and key 62 on channel 1. The second note leaves out its
    // velocity, and the first one's 100 is used again.
    const Case cases[] = {
        {"end tie with a key releases that key",
         {SongLabel(0), 0xBD, 0, 0xCF, 60, 100, 0xCF, 62, 0x82, 0xCE, 60, 0x81, SongLabel(1), 0x81, 0xB2, SongAddr(1)},
         {true, false}},
        {"end tie without a key takes the last key",
         {SongLabel(0), 0xBD, 0, 0xCF, 60, 100, 0xCF, 62, 0x82, 0xCE, 0x81, SongLabel(1), 0x81, 0xB2, SongAddr(1)},
         {false, true}},
        {"a tie is never counted down",
         {SongLabel(0), 0xBD, 0, 0xCF, 60, 100, 0xCF, 62, 0x82, SongLabel(1), 0x81, 0xB2, SongAddr(1)},
         {false, false}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSoundDriver();
        PlayOne(&gMPlayInfo_BGM, c.code);
        // The notes start in frame 1 and the wait of 2 ends in frame 3, the frame in which the end
        // tie is read. Checking earlier would see both notes held in all cases.
        SoundFrames(3);
        for (int i = 0; i < 2; i++)
        {
            EXPECT_TRUE(gSoundInfo.chans[i].statusFlags & CHAN_ON) << i;
            EXPECT_EQ((gSoundInfo.chans[i].statusFlags & CHAN_RELEASED) != 0, c.released[i]) << i;
        }
    }
}

TEST_F(SequencerTest, ModulationIsATriangle)
{
    PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBD, 0, 0xC2, 16, 0xC4, 64, 0xCF, 60, 100, SongLabel(1), 0x81, 0xB2,
                              SongAddr(1)});
    // With speed 16 the value moves by 16 a tick and turns at plus and minus 64, the depth. A full
    // cycle is therefore 16 frames, and frame 17 starts over with 16.
    const int want[] = {16, 32, 48, 64, 48, 32, 16, 0, -16, -32, -48, -64, -48, -32, -16, 0, 16};
    for (int i = 0; i < (int)ARRAY_COUNT(want); i++)
    {
        SoundFrames(1);
        EXPECT_EQ(gMPlayTrack_BGM[0].modM, want[i]) << "frame " << i + 1;
        // The held note follows: 16 fine steps per unit, 256 to a key.
        int p = 16 * want[i];
        // The shift rounds down for negative values, so -16 gives p = -256 and key 59. The value
        // 64 gives p = 1024 and key 64. All steps of this wave are whole keys, so the fine part is
        // 0 throughout.
        u8 key = (u8)(60 + (p >> 8));
        EXPECT_EQ(gSoundInfo.chans[0].frequency, MidiKeyToFreq(TestWave(), key, (u8)p)) << "frame " << i + 1;
    }
}

TEST_F(SequencerTest, ModulationWaitsForItsDelayAfterANote)
{
    PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBD, 0, 0xC3, 2, 0xC2, 16, 0xC4, 64, 0xCF, 60, 100, SongLabel(1), 0x81,
                              0xB2, SongAddr(1)});
    // The delay of 2 covers the note's own frame and the one after it. The wave then starts from
    // its beginning, with 16 in the third frame.
    const int want[] = {0, 0, 16, 32};
    for (int i = 0; i < 4; i++)
    {
        SoundFrames(1);
        EXPECT_EQ(gMPlayTrack_BGM[0].modM, want[i]) << "frame " << i + 1;
    }
    // Depth 0 stops it and clears the value.
    sq4MPlayModDepthSet(&gMPlayInfo_BGM, 1, 0);
    SoundFrames(1);
    EXPECT_EQ(gMPlayTrack_BGM[0].modM, 0);
    // Clearing the value must also reach the sounding note: its frequency has to return to plain
    // key 60 in that same frame.
    EXPECT_EQ(gSoundInfo.chans[0].frequency, MidiKeyToFreq(TestWave(), 60, 0));
}

TEST_F(SequencerTest, PortWritesOnlyTheSoundRegisters)
{
    // A marker in the byte just past the last one the command may write.
    gPcIo[0xA0] = 0x5A;
    // The first operand is an offset from 0x60 and the second the value: 0x05 reaches 0x65, 0x3F
    // reaches 0x9F, and 0x40 would reach 0xA0. The refused write sits in the middle, so the last
    // one also shows that its operands were skipped properly.
    PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xCC, 0x05, 0xAB, 0xCC, 0x40, 0x12, 0xCC, 0x3F, 0x34, 0x81, 0xB1});
    SoundFrames(1);
    EXPECT_EQ(gPcIo[0x65], 0xAB & 0x7F);   // the mixer took the trigger bit
    EXPECT_EQ(gPcIo[0x9F], 0x34);
    EXPECT_EQ(gPcIo[0xA0], 0x5A);
    EXPECT_TRUE(gMPlayTrack_BGM[0].flags & TRACK_EXISTS);
}

TEST_F(SequencerTest, SongDataThatRunsOutOfItsPlaceEndsTheTrack)
{
    // A volume command in the last byte of the I/O block: its operand would lie
    // past the block.
    gPcIo[0x3FF] = 0xBE;
    // The track starts directly at this address, without an assembled song, so that its command is
    // the last readable byte.
    MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {PcAddrOf(&gPcIo[0x3FF])}));
    // Gives the check below a known value, so a volume read from past the block would show.
    gMPlayTrack_BGM[0].vol = 0;
    SoundFrames(1);
    EXPECT_EQ(gMPlayTrack_BGM[0].flags, 0);
    EXPECT_EQ(gMPlayTrack_BGM[0].vol, 0);
    // gPcIo is shared by the tests, so the byte is put back for those that follow.
    gPcIo[0x3FF] = 0;
}

// --- Memory access ---

TEST_F(SequencerTest, MemoryAccessOperations)
{
    struct Case
    {
        int op, index, data;
        u8 m, M;    // the bytes at index 3 and 7 before
        u8 wantM;   // the byte at index 3 after
        // Whether the track went on at the address operand instead of the command after it.
        bool jumped;
    };
    // Operations 0 to 2 set, add and subtract the data byte, and 3 to 5 do the same with the byte
    // that data points to. Results wrap at 256: 250 + 10 = 4, 5 - 9 = 252, 5 - 42 = 219. Then come
    // equal, not equal, greater, at least, at most and less, against data in 6 to 11 and against
    // memory in 12 to 17. They compare unsigned, as 200 > 42 shows. Operation 6 with index 16 and
    // data 0 would jump if a byte outside the area counted as 0.
    const Case cases[] = {
        {0, 3, 9, 5, 42, 9, false},
        {1, 3, 10, 250, 42, 4, false},
        {2, 3, 9, 5, 42, 252, false},
        {3, 3, 7, 5, 42, 42, false},
        {4, 3, 7, 5, 42, 47, false},
        {5, 3, 7, 5, 42, 219, false},
        {6, 3, 5, 5, 42, 5, true},
        {6, 3, 6, 5, 42, 5, false},
        {7, 3, 6, 5, 42, 5, true},
        {7, 3, 5, 5, 42, 5, false},
        {8, 3, 5, 5, 42, 5, false},
        {8, 3, 5, 6, 42, 6, true},
        {9, 3, 5, 5, 42, 5, true},
        {9, 3, 6, 5, 42, 5, false},
        {10, 3, 5, 5, 42, 5, true},
        {10, 3, 5, 6, 42, 6, false},
        {11, 3, 5, 5, 42, 5, false},
        {11, 3, 5, 4, 42, 4, true},
        {12, 3, 7, 42, 42, 42, true},
        {13, 3, 7, 42, 42, 42, false},
        {14, 3, 7, 200, 42, 200, true},
        {15, 3, 7, 41, 42, 41, false},
        {16, 3, 7, 41, 42, 41, true},
        {17, 3, 7, 42, 42, 42, false},
        {18, 3, 9, 5, 42, 5, false},   // no such operation: only its three bytes are taken
        // Indices outside the 16-byte area read and write nothing.
        {0, 16, 9, 5, 42, 5, false},
        {0, 255, 9, 5, 42, 5, false},
        {3, 3, 16, 5, 42, 5, false},
        {6, 16, 0, 5, 42, 5, false},
        {12, 3, 200, 5, 42, 5, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE("op " + std::to_string(c.op) + " index " + std::to_string(c.index) + " data " +
                     std::to_string(c.data) + " m " + std::to_string(c.m));
        StartSoundDriver();
        gMPlayMemAccArea[3] = c.m;
        gMPlayMemAccArea[7] = c.M;
        // Only operations 6 to 17 are followed by an address. Giving one to the others would make
        // the track read its four bytes as song data.
        if (c.op >= 6 && c.op <= 17)
            PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xB9, c.op, c.index, c.data, SongAddr(1), 0xBE, 0x11, 0x81, 0xB1,
                                      SongLabel(1), 0xBE, 0x22, 0x81, 0xB1});
        else
            PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xB9, c.op, c.index, c.data, 0xBE, 0x11, 0x81, 0xB1});
        // Taken after both bytes are preset and before the first tick, so any difference later
        // comes from the command.
        u8 before[MEMACC_AREA_SIZE];
        memcpy(before, gMPlayMemAccArea, sizeof(before));
        SoundFrames(1);
        EXPECT_EQ(gMPlayMemAccArea[3], c.wantM);
        // Volume 0x22 is set only at label 1. Volume 0x11 also shows that the track skipped the
        // unused address and went on at the right byte.
        EXPECT_EQ(gMPlayTrack_BGM[0].vol, c.jumped ? 0x22 : 0x11);
        // With the one expected change put into the copy, the compare shows that no other byte of
        // the area moved.
        before[3] = c.wantM;
        EXPECT_EQ(memcmp(gMPlayMemAccArea, before, sizeof(before)), 0);
    }
}

TEST_F(SequencerTest, MemoryAccessWithoutAnAreaDoesNothing)
{
    // The cry players have no area; neither has this player now.
    EXPECT_EQ(gCritterCryMusicPlayers[0].memAccArea, 0u);
    gMPlayInfo_BGM.memAccArea = 0;
    gMPlayMemAccArea[3] = 5;
    // With an area, the first command would store 9 at index 3. The second would find 5 equal to 5
    // and jump to volume 0x22 if the first had stored nothing. Expecting 5 and 0x11 shows that
    // neither acted and that the address was still skipped.
    PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xB9, 0, 3, 9, 0xB9, 6, 3, 5, SongAddr(1), 0xBE, 0x11, 0x81, 0xB1,
                              SongLabel(1), 0xBE, 0x22, 0x81, 0xB1});
    SoundFrames(1);
    EXPECT_EQ(gMPlayMemAccArea[3], 5);
    EXPECT_EQ(gMPlayTrack_BGM[0].vol, 0x11);
}

// --- Voices ---

TEST_F(SequencerTest, NotesResolveTheirVoice)
{
    struct Case
    {
        const char *name;
        int voice, key;
        int chan;   // -1: nothing plays
        // The key that is sounded. For a rhythm voice the note's key only picks the sub-voice,
        // which supplies its own: key 0 sounds as 50, and key 1 as 51.
        u8 chanKey;
        s8 rhythmPan;
    };
    // Key 100 of the split voice and key 2 of the rhythm voice lead to a sub-voice that is itself
    // a split. Only one level is followed, so these notes are dropped.
    const Case cases[] = {
        {"sampled", VOICE_SAMPLED, 60, 0, 60, 0},
        {"square", VOICE_SQUARE1, 60, 100, 60, 0},
        {"second square", VOICE_SQUARE2, 60, 101, 60, 0},
        {"noise", VOICE_NOISE, 60, 103, 60, 0},
        {"split low keys", VOICE_SPLIT, 40, 0, 40, 0},
        {"split high keys", VOICE_SPLIT, 70, 100, 70, 0},
        {"split into a split plays nothing", VOICE_SPLIT, 100, -1, 0, 0},
        {"rhythm takes the sub-voice's key and pan", VOICE_RHYTHM, 0, 0, 50, 64},
        {"rhythm on a square", VOICE_RHYTHM, 1, 100, 51, 0},
        {"rhythm into a split plays nothing", VOICE_RHYTHM, 2, -1, 0, 0},
        {"no such tone channel", VOICE_BAD_CHANNEL, 60, -1, 0, 0},
        {"sampled without a wave", VOICE_NO_WAVE, 60, -1, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSoundDriver();
        PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBD, c.voice, 0xCF, c.key, 100, SongLabel(1), 0x81, 0xB2, SongAddr(1)});
        SoundFrames(1);
        std::vector<int> want;
        if (c.chan >= 0)
            want.push_back(c.chan);
        ASSERT_EQ(TrackChannels(gMPlayTrack_BGM[0]), want);
        // The empty channel list is all there is to check when the note was dropped.
        if (c.chan < 0)
            continue;
        const SoundChannel *chan = c.chan >= 100 ? reinterpret_cast<SoundChannel *>(&gWyxChans[c.chan - 100])
                                                 : &gSoundInfo.chans[c.chan];
        EXPECT_EQ(chan->key, c.chanKey);
        // The song's own key is kept next to the sounded one, also for rhythm voices, where the
        // two differ.
        EXPECT_EQ(chan->midiKey, c.key);
        EXPECT_EQ(chan->rhythmPan, c.rhythmPan);
        EXPECT_TRUE(chan->statusFlags & CHAN_ON);
    }
}

// --- Channel allocation ---

class AllocationTest : public SequencerTest
{
protected:
    // Label 0: five held notes of one BGM track fill the five sampled channels
    // (or one holds the square channel); six ticks later it plays one more.
    // Label 2: an effect's note held for four ticks.
    void HoldBgm(int voice)
    {
        // The effect at label 2 is assembled together with the music, so it can be started later
        // without another AssembleSong while the music is still reading its data. It sets its
        // track priority to 0, which leaves the song header's priority to decide.
        if (voice == VOICE_SAMPLED)
            AssembleSong({SongLabel(0), 0xBD, voice, 0xCF, 60, 100, 0xCF, 61, 0xCF, 62, 0xCF, 63, 0xCF, 64, 0x86,
                          0xCF, 72, SongLabel(1), 0x81, 0xB2, SongAddr(1),
                          SongLabel(2), 0xBD, voice, 0xBA, 0, 0xCF, 70, 100, 0x84, 0xB1},
                         L);
        else
            AssembleSong({SongLabel(0), 0xBD, voice, 0xCF, 60, 100, 0x86, 0xCF, 72, SongLabel(1), 0x81, 0xB2,
                          SongAddr(1),
                          SongLabel(2), 0xBD, voice, 0xBA, 0, 0xCF, 70, 100, 0x84, 0xB1},
                         L);
        MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0]}));
        SoundFrames(1);
    }
};

TEST_F(AllocationTest, AnotherNoteOfTheSameTrackTakesTheLastChannel)
{
    PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBD, 0, 0xCF, 60, 100, 0xCF, 61, 0xCF, 62, 0xCF, 63, 0xCF, 64, 0xCF, 65,
                              SongLabel(1), 0x81, 0xB2, SongAddr(1)});
    SoundFrames(1);
    // Channel 4 held key 64 and now holds 65. It is back at the head of the list and appears there
    // only once, while the other four notes are untouched.
    EXPECT_EQ(TrackChannels(gMPlayTrack_BGM[0]), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(gSoundInfo.chans[4].midiKey, 65);
    EXPECT_EQ(gSoundInfo.chans[3].midiKey, 63);
}

TEST_F(AllocationTest, TheVictimIsReleasedFirstThenLowestAndLatest)
{
    enum
    {
        OFF,
        ON,
        REL
    };
    struct Chan
    {
        int state;
        u8 priority;
        MusicPlayerTrack *owner;
    };
    // The new note is always played by own. At equal priority the order of the tracks decides: the
    // cry tracks come before the BGM tracks, and within those track 0 comes before track 1.
    MusicPlayerTrack *own = &gMPlayTrack_BGM[0], *later = &gMPlayTrack_BGM[1], *cry = &gCritterCryTracks[0];
    struct Case
    {
        const char *name;
        u8 priority;
        Chan chans[5];
        int taken;
    };
    // In the fourth case priority 1 is the lowest and is held by channels 1 and 3, so 3 is taken.
    // Once a channel is released, those still held are out of the choice: with released priorities
    // 5, 3 and 7, channel 1 goes, though channels 3 and 4 have priority 0.
    const Case cases[] = {
        {"a free channel first", 0, {{ON, 0, cry}, {ON, 0, cry}, {OFF, 0, cry}, {ON, 0, cry}, {OFF, 0, cry}}, 2},
        {"equal priority, later tracks lose the last one", 0, {{ON, 0, later}, {ON, 0, later}, {ON, 0, later}, {ON, 0, later}, {ON, 0, later}}, 4},
        {"equal priority, earlier tracks keep theirs", 0, {{ON, 0, cry}, {ON, 0, cry}, {ON, 0, cry}, {ON, 0, cry}, {ON, 0, cry}}, -1},
        {"the lowest priority, the later of equals", 5, {{ON, 3, own}, {ON, 1, own}, {ON, 2, own}, {ON, 1, own}, {ON, 3, own}}, 3},
        {"higher priorities are kept", 2, {{ON, 3, own}, {ON, 4, own}, {ON, 3, cry}, {ON, 9, own}, {ON, 3, own}}, -1},
        {"a released channel goes whatever its priority", 5, {{ON, 0, own}, {REL, 9, own}, {ON, 0, own}, {ON, 0, own}, {ON, 0, own}}, 1},
        {"then only released channels count", 0, {{REL, 5, own}, {REL, 3, own}, {REL, 7, own}, {ON, 0, later}, {ON, 0, later}}, 1},
        {"released channels of no track, the last of equals", 0, {{REL, 4, nullptr}, {REL, 4, nullptr}, {REL, 4, nullptr}, {REL, 4, nullptr}, {REL, 4, nullptr}}, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSoundDriver();
        PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBA, c.priority, 0xBD, VOICE_SAMPLED, 0xCF, 90, 100, SongLabel(1),
                                  0x81, 0xB2, SongAddr(1)});
        // The channels are filled in after the start and before the first frame, so the note meets
        // exactly this state. Only their owner field is set and they are in no track's list, so
        // the list checked below holds nothing but the new note.
        for (int i = 0; i < 5; i++)
        {
            SoundChannel &chan = gSoundInfo.chans[i];
            chan.statusFlags = c.chans[i].state == OFF ? 0 : c.chans[i].state == ON ? CHAN_START
                                                                                    : CHAN_RELEASED | 3;
            chan.priority = c.chans[i].priority;
            chan.track = PcAddrOf(c.chans[i].owner);
            chan.midiKey = 60;
        }
        SoundFrames(1);
        std::vector<int> want;
        if (c.taken >= 0)
            want.push_back(c.taken);
        EXPECT_EQ(TrackChannels(gMPlayTrack_BGM[0]), want);
        // Key 60 marks a channel left alone and key 90 the one taken, so this also catches a note
        // that went to a second channel.
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(gSoundInfo.chans[i].midiKey, i == c.taken ? 90 : 60) << "channel " << i;
    }
}

TEST_F(AllocationTest, AToneChannelGoesToTheNoteOfHigherRank)
{
    // The note comes from BGM track 0, which ranks between these two: after the cry tracks and
    // before those of SE1.
    MusicPlayerTrack *later = &gMPlayTrack_SE1[0], *earlier = &gCritterCryTracks[0];
    struct Case
    {
        const char *name;
        u8 status, priority;
        MusicPlayerTrack *owner;
        u8 newPriority;
        bool taken;
    };
    // A tone voice has just one channel to play on, so there is no search for another: the note
    // takes it or is dropped. An off or released channel is taken even at priority 9 against 0.
    const Case cases[] = {
        {"an off channel", 0, 9, earlier, 0, true},
        {"a released channel", CHAN_RELEASED | 3, 9, earlier, 0, true},
        {"a lower note is dropped", CHAN_START, 6, later, 5, false},
        {"a higher note takes it", CHAN_START, 6, earlier, 7, true},
        {"equal, held by a later track", 3, 6, later, 6, true},
        {"equal, held by an earlier track", 3, 6, earlier, 6, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSoundDriver();
        PlayOne(&gMPlayInfo_BGM, {SongLabel(0), 0xBA, c.newPriority, 0xBD, VOICE_SQUARE2, 0xCF, 90, 100, SongLabel(1),
                                  0x81, 0xB2, SongAddr(1)});
        WyxChannel &chan = gWyxChans[1];
        chan.statusFlags = c.status;
        chan.priority = c.priority;
        chan.track = PcAddrOf(c.owner);
        chan.midiKey = 60;
        SoundFrames(1);
        EXPECT_EQ(TrackChannels(gMPlayTrack_BGM[0]), c.taken ? std::vector<int>{101} : std::vector<int>{});
        EXPECT_EQ(chan.midiKey, c.taken ? 90 : 60);
    }
}

// A cry of the given voice: volume 100, key 70, held for 4 ticks.
static void MakeCrySong(void)
{
    FillCrySongCommands(&gCritterCrySong);
    SetCritterCryVolume(100);
    SetCritterCryPanpot(0);
    // The key is in the high byte of the pitch, so 70 << 8 is key 70 with no fine part.
    SetCritterCryPitch(70 << 8);
    SetCritterCryLength(4);
}

TEST_F(AllocationTest, EffectsTakeChannelsByPriorityAndGiveThemBack)
{
    struct Case
    {
        const char *name;
        int voice;
        bool cry;   // the newcomer is a cry, else a sound effect on SE1
        u8 priority;
        int taken;   // the channel the newcomer takes, -1 none
    };
    const Case cases[] = {
        {"a higher effect takes the last sampled channel", VOICE_SAMPLED, false, 10, 4},
        {"an effect of equal priority, later in the order, gets none", VOICE_SAMPLED, false, 0, -1},
        {"a cry of equal priority, earlier in the order, takes one", VOICE_SAMPLED, true, 0, 4},
        {"a higher effect takes the square channel", VOICE_SQUARE1, false, 10, 100},
        {"an effect of equal priority leaves the square channel", VOICE_SQUARE1, false, 0, -1},
        {"a cry of equal priority takes the square channel", VOICE_SQUARE1, true, 0, 100},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSoundDriver();
        HoldBgm(c.voice);
        MusicPlayerTrack *newcomer;
        if (c.cry)
        {
            MakeCrySong();
            SetCritterCryPriority(c.priority);
            // No MPlayStart is needed for a cry; this call starts it, so the volume, pitch, length
            // and priority have to be set before.
            SetCritterCryTone(&TestVoices()[c.voice]);
            newcomer = &gCritterCryTracks[0];
        }
        else
        {
            MPlayStart(&gMPlayInfo_SE1, MakeSongHeader(1, c.priority, {L[2]}));
            newcomer = &gMPlayTrack_SE1[0];
        }
        // The second frame of the music, in which the newcomer plays its first note.
        SoundFrames(1);
        std::vector<int> want;
        if (c.taken >= 0)
            want.push_back(c.taken);
        EXPECT_EQ(TrackChannels(*newcomer), want);
        std::vector<int> bgm = TrackChannels(gMPlayTrack_BGM[0]);
        if (c.taken < 0)
        {
            // A newcomer that gets no channel must leave the music with all its notes: five
            // sampled ones, or the one on the square channel.
            EXPECT_EQ(bgm.size(), c.voice == VOICE_SAMPLED ? 5u : 1u);
            continue;
        }
        EXPECT_EQ(std::count(bgm.begin(), bgm.end(), c.taken), 0) << "the music kept the channel";

        // The effect ends; the music's next note gets the channel back.
        SoundFrames(4);
        // The newcomer's note began in frame 2 and lasts four ticks, so its track has ended by
        // frame 6.
        EXPECT_TRUE(TrackChannels(*newcomer).empty());
        // The music's wait of 6 began in frame 1, so this is frame 7, in which key 72 is played. A
        // change to either wait would make the two songs overlap or miss this frame.
        SoundFrames(1);
        bgm = TrackChannels(gMPlayTrack_BGM[0]);
        ASSERT_FALSE(bgm.empty());
        // The head of the list is the newest note. It has to be on the channel the newcomer gave
        // up, the only one of its kind the music does not hold.
        EXPECT_EQ(bgm[0], c.taken);
        EXPECT_EQ((c.taken >= 100 ? gWyxChans[c.taken - 100].midiKey : gSoundInfo.chans[c.taken].midiKey), 72);
    }
}

}   // namespace
