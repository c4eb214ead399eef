// The sound driver's interface: start-up and mode, identity words, songs by
// number, players, fades, track controls and the cry builder.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "system/sound_sequencer.h"
#include "pc_paths.h"
#include "sound_support.h"
#include "vnt/hardware.h"

using namespace orvane_test;

namespace {

// Drives the sound driver through its interface and checks the I/O registers, the driver record,
// the players and the tracks after each step. The usual path is to assemble song bytes, wrap their
// label addresses in a header, start that header on a player, and let SoundFrames move everything
// on; a started song has done nothing until a frame runs. The driver's state is global, so the
// case tables set it up again for every entry that would inherit something. Two further fixtures
// build on this one: one fills the song table, the other prepares the working cry song.
class SoundDriverTest : public SoundDriverFixture
{
protected:
    // The two endless tracks on the music player, one frame in.
    void StartEndless()
    {
        // The song has to be assembled before the header is made, since the header takes the label
        // addresses. The single frame afterwards runs both tracks up to their first wait, so their
        // notes already hold channels when a test begins.
        AssembleEndless();
        MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0], L[1]}));
        SoundFrames(1);
    }

    // Two endless tracks (labels 0 and 1) and a one-track song that ends at
    // once (label 2).
    void AssembleEndless()
    {
        // Labels 3 and 4 stand directly before the waits, so the jumps repeat the wait and never
        // the note command. Each note is struck once and then held, which lets tests look at the
        // same channel after any number of frames. The first track sets volume 100 itself; the
        // second sets none.
        AssembleSong({SongLabel(0), 0xBD, VOICE_SAMPLED, 0xBE, 100, 0xCF, 60, 100, SongLabel(3), 0x81, 0xB2, SongAddr(3),
                      SongLabel(1), 0xBD, VOICE_SQUARE1, 0xCF, 48, 100, SongLabel(4), 0x81, 0xB2, SongAddr(4),
                      SongLabel(2), 0x81, 0xB1},
                     L);
    }
};

// --- Start-up and mode ---

TEST_F(SoundDriverTest, InitSetsTheRegistersAndRecords)
{
    ResetSoundDriver();
    // Both registers get values that start-up has to change, so a register it never wrote cannot
    // pass by accident: 0x81 must go from 0x55 to 0x00.
    gPcIo[SOUND_REG_BIAS_HIGH] = 0xFF;
    gPcIo[0x81] = 0x55;
    sq4SoundInit();

    struct Reg
    {
        u32 offset;
        u8 value;
    };
    const Reg regs[] = {
        {0x84, 0x8F},
        {0x82, 0x0E},
        {0x83, 0xA9},
        {0x89, 0x7F},
        {0x80, 0x77},
        {0x81, 0x00},
        {0x63, 0x08},
        {0x69, 0x08},
        {0x79, 0x08},
        {0x65, 0x80},
        {0x6D, 0x80},
        {0x7D, 0x80},
        {0x70, 0x00},
    };
    for (const Reg &r : regs)
        EXPECT_EQ(gPcIo[r.offset], r.value) << std::hex << "register " << r.offset;

    EXPECT_EQ(gPcSoundInfoPtr, &gSoundInfo);
    EXPECT_EQ(gSoundInfo.ident, ID_NUMBER);
    EXPECT_EQ(gSoundInfo.maxChans, 5);
    EXPECT_EQ(gSoundInfo.masterVolume, 12);
    EXPECT_EQ(gSoundInfo.freq, 4);
    // These four values belong together. 224 samples at about 59.73 frames a second make 13379
    // samples a second, and 16777216 / 13379 / 2 rounds to 627. The period of 7 frames times 224
    // samples is 1568 samples.
    EXPECT_EQ(gSoundInfo.pcmSamplesPerVBlank, 224);
    EXPECT_EQ(gSoundInfo.pcmDmaPeriod, 7);
    EXPECT_EQ(gSoundInfo.pcmFreq, 13379);
    EXPECT_EQ(gSoundInfo.divFreq, 627);
    EXPECT_EQ(gSoundInfo.wyxChans, PcAddrOf(gWyxChans));
    EXPECT_EQ(gSoundInfo.MPlayJumpTable, PcAddrOf(gMPlayJumpTable));
    // Each mask has the same bit set in both halves of the byte, one position higher per channel:
    // channel 2 has bit 2 and bit 6, which is 0x44.
    const u8 masks[] = {0x11, 0x22, 0x44, 0x88};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(gWyxChans[i].type, i + 1);
        EXPECT_EQ(gWyxChans[i].panMask, masks[i]);
    }

    // The command table after start-up: the template with the extended
    // commands and hooks filled in.
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_FINE].cmd, ply_fine);
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_MEMACC].cmd, ply_memacc);
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_LFOS].cmd, ply_lfos);
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_MOD].cmd, ply_mod);
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_XCMD].cmd, ply_xcmd);
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_ENDTIE].cmd, ply_endtie);
    // The template still holds ply_fine in the slot where the working table now has ply_memacc.
    // Start-up must therefore patch the copy and leave the template alone.
    EXPECT_EQ(gMPlayJumpTableTemplate[MPLAY_JUMP_MEMACC].cmd, ply_fine);
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_FADE_OUT_BODY].player, FadeOutBody);
    EXPECT_EQ(gMPlayJumpTable[MPLAY_JUMP_CLEAR_CHAIN].chan, RealClearChain);

    // Players: open, stopped, with their tracks; the song players share the
    // scratch area, the cry players have none.
    struct Player
    {
        // The expected state of one player after start-up. The area flag chooses between the
        // shared scratch address and 0 for memAccArea.
        MusicPlayerInfo *info;
        MusicPlayerTrack *tracks;
        u8 count, unkB;
        bool area;
    };
    // The two cry players take two tracks each from one array, so the second begins at index 2. A
    // wrong offset here would make two cries write to the same tracks.
    const Player players[] = {
        {&gMPlayInfo_BGM, gMPlayTrack_BGM, 10, 0, true},
        {&gMPlayInfo_SE1, gMPlayTrack_SE1, 3, 1, true},
        {&gMPlayInfo_SE2, gMPlayTrack_SE2, 9, 1, true},
        {&gMPlayInfo_SE3, gMPlayTrack_SE3, 1, 0, true},
        {&gCritterCryMusicPlayers[0], &gCritterCryTracks[0], 2, 0, false},
        {&gCritterCryMusicPlayers[1], &gCritterCryTracks[2], 2, 0, false},
    };
    for (const Player &p : players)
    {
        EXPECT_EQ(p.info->ident, ID_NUMBER);
        EXPECT_EQ(p.info->status, MPLAY_STATUS_PAUSE);
        EXPECT_EQ(p.info->tracks, PcAddrOf(p.tracks));
        EXPECT_EQ(p.info->trackCount, p.count);
        EXPECT_EQ(p.info->unk_B, p.unkB);
        EXPECT_EQ(p.info->memAccArea, p.area ? PcAddrOf(gMPlayMemAccArea) : 0u);
    }
    // The chain begins at the last row of the table above and runs back to the music player.
    // Frames visit the players in that order, which the test with the busy player relies on.
    EXPECT_EQ(gSoundInfo.musicPlayerHead, PcAddrOf(&gCritterCryMusicPlayers[1]));

    // The working cry song: the template with its priority, reverb and voices.
    EXPECT_EQ(gCritterCrySong.priority, 0xFF);
    EXPECT_EQ(gCritterCrySong.reverb, 0);
    EXPECT_EQ(gCritterCrySong.tone, PcAddrOf(voicegroup000));
}

// A sample count of 0 must end with the period and the frequency step at 0 too, not in a division
// by zero.
TEST_F(SoundDriverTest, InitWithEmptyTablesLeavesTheRateAtZero)
{
    ResetSoundDriver();
    // The table is cleared after the reset and before start-up, because start-up looks up its
    // sample count there.
    memset(gPcmSamplesPerVBlankTable, 0, sizeof(gPcmSamplesPerVBlankTable));
    sq4SoundInit();
    EXPECT_EQ(gSoundInfo.ident, ID_NUMBER);
    EXPECT_EQ(gSoundInfo.pcmSamplesPerVBlank, 0);
    EXPECT_EQ(gSoundInfo.pcmDmaPeriod, 0);
    EXPECT_EQ(gSoundInfo.divFreq, 0);
    // No value is checked after these frames; the point is that frames can run at a rate of zero
    // and return.
    SoundFrames(3);
}

// The mode word is a row of fields: reverb in the low byte, then four bits each for channel count,
// master volume, rate and bias. A field of zero leaves its setting as it was, so 0xF000 changes
// the volume from 12 to 15 and nothing else.
TEST_F(SoundDriverTest, ModeChangesOnlyItsNonZeroFields)
{
    struct Case
    {
        const char *name;
        u32 mode;
        u8 reverb, maxChans, masterVolume, freq, bias;
        s32 samples;
    };
    // The bias takes the low two bits of its field, moved to the top of the register byte. 0xB has
    // 3 there, and 3 << 6 is 0xC0. 0x8 has 0 there, yet the field as a whole is not zero, so the
    // register bits are written and become 0. A rate the table lacks leaves both freq and the
    // sample count as they were.
    const Case cases[] = {
        {"nothing", 0, 0, 5, 12, 4, 0x40, 224},
        {"reverb keeps seven bits", 0xFF, 0x7F, 5, 12, 4, 0x40, 224},
        {"master volume alone", 0xF000, 0, 5, 15, 4, 0x40, 224},
        {"channel count", 0x300, 0, 3, 12, 4, 0x40, 224},
        {"channel count above twelve is twelve", 0xF00, 0, 12, 12, 4, 0x40, 224},
        {"rate", 0x50000, 0, 5, 12, 5, 0x40, 256},
        {"rate outside the table", 0xD0000, 0, 5, 12, 4, 0x40, 224},
        {"bias bits", 0xB00000, 0, 5, 12, 4, 0xC0, 224},
        {"bias bit 23 alone clears them", 0x800000, 0, 5, 12, 4, 0x00, 224},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The driver starts afresh for each case, since the mode word cannot put a field back by
        // being zero: a reverb set in one case would show up in the next.
        StartSoundDriver();
        // No song is playing, so a channel is marked as started by hand. Its flag then tells
        // whether the call silenced the channels.
        gSoundInfo.chans[2].statusFlags = CHAN_START;
        sq4SoundMode(c.mode);
        EXPECT_EQ(gSoundInfo.ident, ID_NUMBER);   // never left switched off
        EXPECT_EQ(gSoundInfo.reverb, c.reverb);
        EXPECT_EQ(gSoundInfo.maxChans, c.maxChans);
        EXPECT_EQ(gSoundInfo.masterVolume, c.masterVolume);
        EXPECT_EQ(gSoundInfo.freq, c.freq);
        EXPECT_EQ(gPcIo[SOUND_REG_BIAS_HIGH] & 0xC0, c.bias);
        EXPECT_EQ(gSoundInfo.pcmSamplesPerVBlank, c.samples);
        // A channel count silences every channel.
        EXPECT_EQ(gSoundInfo.chans[2].statusFlags, (c.mode & 0xF00) ? 0 : CHAN_START);
    }
    // The rate's derived fields.
    sq4SoundMode(0x50000);
    // The larger sample count shortens the period: 1568 / 256 is 6 after truncation. 256 samples
    // at about 59.73 frames a second give 15290, and 16777216 / 15290 / 2 rounds to 549.
    EXPECT_EQ(gSoundInfo.pcmDmaPeriod, 6);
    EXPECT_EQ(gSoundInfo.pcmFreq, 15290);
    EXPECT_EQ(gSoundInfo.divFreq, 549);
}

// The counter starts at 0, so the first call already reloads it. The nine calls go once through
// the whole period and two steps into the next, which shows that the reload happens at 1 and that
// 0 is not reached again.
TEST_F(SoundDriverTest, VerticalCountStepCountsThePeriodDown)
{
    // Period 7: 0 reloads to 7, then 6..1, and 1 reloads.
    const int want[] = {7, 6, 5, 4, 3, 2, 1, 7, 6};
    for (int w : want)
    {
        sq4SoundVSync();
        EXPECT_EQ(gSoundInfo.pcmDmaCounter, w);
    }
    sq4SoundVSyncOff();
    // The value is read after the switch-off, so the comparison covers just the step that follows
    // and not what switching off does to the counter.
    u8 before = gSoundInfo.pcmDmaCounter;
    sq4SoundVSync();
    EXPECT_EQ(gSoundInfo.pcmDmaCounter, before);
}

// --- Identity words ---

TEST_F(SoundDriverTest, CallsOnABusyOrUnsetPlayerDoNothing)
{
    AssembleEndless();
    // Gives calls with different parameters one shape, so that a single loop can run them all
    // against the same player state.
    struct Call
    {
        const char *name;
        std::function<void(MusicPlayerInfo *)> call;
    };
    SongHeader *song = MakeSongHeader(0, 0, {L[0], L[1]});
    // The arguments are chosen to leave a trace if a call gets through. The fades use speed 3, for
    // example, because a fade at speed 0 does nothing even on a ready player.
    const Call calls[] = {
        {"start", [&](MusicPlayerInfo *p) { MPlayStart(p, song); }},
        {"stop", [](MusicPlayerInfo *p) { sq4MPlayStop(p); }},
        {"continue", [](MusicPlayerInfo *p) { sq4MPlayContinue(p); }},
        {"fade out", [](MusicPlayerInfo *p) { sq4MPlayFadeOut(p, 3); }},
        {"fade out for a while", [](MusicPlayerInfo *p) { sq4MPlayFadeOutTemporarily(p, 3); }},
        {"fade in", [](MusicPlayerInfo *p) { sq4MPlayFadeIn(p, 3); }},
        {"tempo", [](MusicPlayerInfo *p) { sq4MPlayTempoControl(p, 77); }},
        {"volume", [](MusicPlayerInfo *p) { sq4MPlayVolumeControl(p, 0xFFFF, 12); }},
        {"pitch", [](MusicPlayerInfo *p) { sq4MPlayPitchControl(p, 0xFFFF, 0x123); }},
        {"pan", [](MusicPlayerInfo *p) { sq4MPlayPanpotControl(p, 0xFFFF, 9); }},
        {"modulation depth", [](MusicPlayerInfo *p) { sq4MPlayModDepthSet(p, 0xFFFF, 9); }},
        {"modulation speed", [](MusicPlayerInfo *p) { sq4MPlayLFOSpeedSet(p, 0xFFFF, 9); }},
        {"start reset", [](MusicPlayerInfo *p) { sq4MPlayImmInit(p); }},
        {"frame step", [](MusicPlayerInfo *p) { MPlayMain(p); }},
    };
    // The identity word is both a mark of validity and a lock. ID_NUMBER + 1 stands for a busy
    // record, 0 for one that was never opened, and ID_NUMBER + 10 is the mark the driver record
    // carries while switched off. The last value is simply no identity word at all.
    for (u32 ident : {ID_NUMBER + 1, 0u, ID_NUMBER + 10, 0x12345678u})
    {
        for (const Call &c : calls)
        {
            SCOPED_TRACE(std::string(c.name) + " with ident " + std::to_string(ident));
            StartSoundDriver();
            MPlayStart(&gMPlayInfo_BGM, song);
            sq4MPlayStop(&gMPlayInfo_BGM);   // paused, tracks waiting to start
            gMPlayInfo_BGM.ident = ident;
            // The copies are taken after the identity word was changed, so the comparison also
            // fails if a call puts the word back to ID_NUMBER on its way out.
            MusicPlayerInfo playerBefore = gMPlayInfo_BGM;
            MusicPlayerTrack tracksBefore[10];
            memcpy(tracksBefore, gMPlayTrack_BGM, sizeof(tracksBefore));
            c.call(&gMPlayInfo_BGM);
            EXPECT_EQ(memcmp(&gMPlayInfo_BGM, &playerBefore, sizeof(playerBefore)), 0);
            EXPECT_EQ(memcmp(gMPlayTrack_BGM, tracksBefore, sizeof(tracksBefore)), 0);
        }
    }
    // A missing player is no player.
    sq4MPlayStop(nullptr);
    MPlayStart(nullptr, song);
    EXPECT_FALSE(IsCritterCryPlaying(nullptr));
}

TEST_F(SoundDriverTest, NothingHappensBeforeTheDriverStarts)
{
    // The reset leaves gPcSoundInfoPtr null, and the calls below must cope with that. The pointer
    // is checked again at the end, so none of them may start the driver on the side.
    ResetSoundDriver();
    AssembleEndless();
    sq4SoundMain();
    sq4SoundVSync();
    sq4SoundVSyncOn();
    sq4SoundVSyncOff();
    // Every four-bit field of this mode word is non-zero, so each setting would change if the call
    // were carried out.
    sq4SoundMode(0x94C5FF);
    SoundClear();
    MPlayOpen(&gMPlayInfo_BGM, gMPlayTrack_BGM, 10);
    MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0]}));
    sq4SongNumStart(1);
    sq4MPlayAllStop();
    sq4MPlayAllContinue();
    EXPECT_EQ(gPcSoundInfoPtr, nullptr);
    EXPECT_EQ(gMPlayInfo_BGM.ident, 0u);
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, 0u);
    EXPECT_EQ(gSoundInfo.ident, 0u);

    // A record the driver never set up stays off when switched on.
    gPcSoundInfoPtr = &gSoundInfo;
    // Switching on turns the switched-off mark back into ID_NUMBER. It must not create an identity
    // out of 0, or frames would run on a record without rates or tables.
    sq4SoundVSyncOn();
    EXPECT_EQ(gSoundInfo.ident, 0u);
    gPcSoundInfoPtr = nullptr;
}

TEST_F(SoundDriverTest, FrameWorkIsSkippedWhileSwitchedOff)
{
    AssembleEndless();
    MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0]}));
    SoundFrames(2);
    ASSERT_EQ(gMPlayInfo_BGM.clock, 2u);

    // A sample is planted in the buffer to see that switching off clears it.
    gSoundInfo.pcmBuffer[5] = 9;
    sq4SoundVSyncOff();
    EXPECT_EQ(gSoundInfo.ident, ID_NUMBER + 10);
    EXPECT_EQ(gSoundInfo.pcmBuffer[5], 0);
    // Switching off adds 10 to the identity word. A second addition would give ID_NUMBER + 20, a
    // value that switching on would not recognise.
    sq4SoundVSyncOff();   // a second switch-off changes nothing
    EXPECT_EQ(gSoundInfo.ident, ID_NUMBER + 10);
    SoundFrames(3);
    EXPECT_EQ(gMPlayInfo_BGM.clock, 2u);
    // Calls that need a ready driver are dropped too.
    sq4SoundMode(0xF000);
    EXPECT_EQ(gSoundInfo.masterVolume, 12);

    // The counter is set to 4 so that its return to 0 is visible. From 0 the next vertical count
    // step reloads the full period.
    gSoundInfo.pcmDmaCounter = 4;
    sq4SoundVSyncOn();
    EXPECT_EQ(gSoundInfo.ident, ID_NUMBER);
    EXPECT_EQ(gSoundInfo.pcmDmaCounter, 0);
    SoundFrames(1);
    // The three frames skipped while switched off are not made up: the clock goes from 2 to 3, not
    // to 6.
    EXPECT_EQ(gMPlayInfo_BGM.clock, 3u);

    // A rate change switches off and on again by itself.
    sq4SoundMode(0x40000);
    EXPECT_EQ(gSoundInfo.ident, ID_NUMBER);
    SoundFrames(1);
    EXPECT_EQ(gMPlayInfo_BGM.clock, 4u);

    // A busy driver record skips the frame.
    gSoundInfo.ident = ID_NUMBER + 1;
    SoundFrames(1);
    EXPECT_EQ(gMPlayInfo_BGM.clock, 4u);
    gSoundInfo.ident = ID_NUMBER;
}

TEST_F(SoundDriverTest, ABusyPlayerHoldsBackThePlayersBehindIt)
{
    AssembleEndless();
    MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0]}));
    MPlayStart(&gMPlayInfo_SE2, MakeSongHeader(1, 0, {L[1]}));
    MPlayStart(&gMPlayInfo_SE3, MakeSongHeader(2, 0, {L[1]}));
    // Makes SE2 look as if another call were working on it. Its own step is skipped, and the
    // players after it in the chain are not reached either.
    gMPlayInfo_SE2.ident = ID_NUMBER + 1;
    SoundFrames(2);
    // The chain runs cry 1, cry 0, SE3, SE2, SE1, BGM: SE2 and those behind it
    // stay put.
    EXPECT_EQ(gMPlayInfo_SE3.clock, 2u);
    EXPECT_EQ(gMPlayInfo_SE2.clock, 0u);
    EXPECT_EQ(gMPlayInfo_BGM.clock, 0u);
    gMPlayInfo_SE2.ident = ID_NUMBER;
    SoundFrames(1);
    // The music starts with its first tick here. The two frames it was held back are lost, not
    // queued.
    EXPECT_EQ(gMPlayInfo_BGM.clock, 1u);
    EXPECT_EQ(gMPlayInfo_SE2.clock, 1u);
}

// --- Songs by number ---

class SongNumberTest : public SoundDriverTest
{
protected:
    // Entries 1, 2, 3 and the last are playable; 4 to 10 are each unusable in a different way,
    // either by player number or by header address. The base set-up and the assembly come first
    // because the headers need the new label addresses. Tests call this again for each case, which
    // rebuilds the table along with the song.
    void SetUp() override
    {
        SoundDriverTest::SetUp();
        AssembleEndless();
        gSongTable[1] = {PcAddrOf(MakeSongHeader(0, 0, {L[0]})), 0, 0};
        gSongTable[2] = {PcAddrOf(MakeSongHeader(1, 0, {L[1]})), 0, 0};
        gSongTable[3] = {PcAddrOf(MakeSongHeader(2, 5, {L[1]})), 1, 1};
        gSongTable[4] = {PcAddrOf(MakeSongHeader(3, 0, {L[0]})), 4, 4};             // no such player
        gSongTable[5] = {0, 0, 0};                                                  // no header
        gSongTable[6] = {0x03000000, 0, 0};                                         // a header in no place
        gSongTable[7] = {PcAddrOf((const void *)&SoundInit), 0, 0};                 // code
        gSongTable[8] = {PcAddrOf(PcImageEnd()), 0, 0};                             // one past the image
        gSongTable[9] = {PcAddrOf(PcImageStart()), 0, 0};                           // the image's headers
        gSongTable[10] = {PcAddrOf(gScaleTable + sizeof(gScaleTable) - 4), 0, 0};   // runs past its object
        gSongTable[SONG_COUNT - 1] = {PcAddrOf(MakeSongHeader(4, 0, {L[1]})), 3, 3};
    }
};

TEST_F(SongNumberTest, SongsPlayOnTheirPlayer)
{
    sq4SongNumStart(1);
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, gSongTable[1].header);
    sq4SongNumStart(3);
    EXPECT_EQ(gMPlayInfo_SE1.songHeader, gSongTable[3].header);
    EXPECT_EQ(gMPlayInfo_SE1.priority, 5);
    // SONG_COUNT - 1 is the highest valid number. Together with SONG_COUNT in the next test it
    // pins down both sides of the table's limit.
    sq4SongNumStart(SONG_COUNT - 1);
    EXPECT_EQ(gMPlayInfo_SE3.songHeader, gSongTable[SONG_COUNT - 1].header);
}

TEST_F(SongNumberTest, NumbersOutsideTheTablesPlayNothing)
{
    sq4SongNumStart(1);
    // The song is already running, so a stop or a restart that went through would show in the
    // music player's status or clock.
    SoundFrames(2);
    // One set of copies serves all the numbers, because no frame runs inside the loop and the
    // players should not change at all.
    MusicPlayerInfo before[4] = {gMPlayInfo_BGM, gMPlayInfo_SE1, gMPlayInfo_SE2, gMPlayInfo_SE3};
    for (int n : {4, 5, 6, 7, 8, 9, 10, (int)SONG_COUNT, 0xFFFF})
    {
        SCOPED_TRACE(n);
        sq4SongNumStart((u16)n);
        sq4SongNumStartOrChange((u16)n);
        sq4SongNumStartOrContinue((u16)n);
        sq4SongNumStop((u16)n);
        sq4SongNumContinue((u16)n);
        EXPECT_EQ(memcmp(&gMPlayInfo_BGM, &before[0], sizeof(MusicPlayerInfo)), 0);
        EXPECT_EQ(memcmp(&gMPlayInfo_SE1, &before[1], sizeof(MusicPlayerInfo)), 0);
        EXPECT_EQ(memcmp(&gMPlayInfo_SE2, &before[2], sizeof(MusicPlayerInfo)), 0);
        EXPECT_EQ(memcmp(&gMPlayInfo_SE3, &before[3], sizeof(MusicPlayerInfo)), 0);
    }
}

TEST_F(SongNumberTest, StartChangeContinueAndStop)
{
    // The clock tells the outcomes apart. It stands at 3 when the call is made, a new start sets
    // it to 0, and a pause or resume keeps it at 3. No frame runs after the call, so the value is
    // exact.
    struct Case
    {
        const char *name;
        bool pauseFirst;
        std::function<void()> call;
        bool restarted;   // the clock went back to 0
        bool paused;
    };
    const Case cases[] = {
        {"start restarts", false, [] { sq4SongNumStart(1); }, true, false},
        {"start or change leaves the same song playing", false, [] { sq4SongNumStartOrChange(1); }, false, false},
        {"start or change restarts it when paused", true, [] { sq4SongNumStartOrChange(1); }, true, false},
        {"start or change starts another song", false, [] { sq4SongNumStartOrChange(2); }, true, false},
        {"start or continue resumes where it stopped", true, [] { sq4SongNumStartOrContinue(1); }, false, false},
        {"start or continue leaves it playing", false, [] { sq4SongNumStartOrContinue(1); }, false, false},
        {"start or continue starts another song", true, [] { sq4SongNumStartOrContinue(2); }, true, false},
        {"stop pauses the song", false, [] { sq4SongNumStop(1); }, false, true},
        {"stop of another song leaves it", false, [] { sq4SongNumStop(2); }, false, false},
        {"continue resumes it", true, [] { sq4SongNumContinue(1); }, false, false},
        {"continue of another song leaves it paused", true, [] { sq4SongNumContinue(2); }, false, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case begins with a fresh driver; otherwise a song paused by one case would still
        // be paused in the next.
        SetUp();
        sq4SongNumStart(1);
        SoundFrames(3);
        if (c.pauseFirst)
            sq4MPlayStop(&gMPlayInfo_BGM);
        c.call();
        EXPECT_EQ(gMPlayInfo_BGM.clock, c.restarted ? 0u : 3u);
        EXPECT_EQ((gMPlayInfo_BGM.status & MPLAY_STATUS_PAUSE) != 0, c.paused);
    }
}

// --- Players ---

TEST_F(SoundDriverTest, NewSongsReplaceRunningOnesByPriority)
{
    struct Case
    {
        const char *name;
        MusicPlayerInfo *player;
        u8 running, incoming;
        bool replaced;
    };
    // SE1 and SE2 are the players whose unk_B is 1 after start-up, and they are also the ones that
    // compare priorities. Against a running 5, an incoming 4 is dropped while 5 and 6 get in. The
    // music player and SE3 have 0 there and accept a song of priority 0 over one of 5.
    const Case cases[] = {
        {"an effect of lower priority is ignored", &gMPlayInfo_SE1, 5, 4, false},
        {"an effect of equal priority replaces", &gMPlayInfo_SE1, 5, 5, true},
        {"an effect of higher priority replaces", &gMPlayInfo_SE2, 5, 6, true},
        {"the second effect player ignores lower ones", &gMPlayInfo_SE2, 5, 0, false},
        {"music of any priority replaces", &gMPlayInfo_BGM, 5, 0, true},
        {"the third effect player takes any", &gMPlayInfo_SE3, 5, 0, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        AssembleEndless();
        SongHeader *running = MakeSongHeader(0, c.running, {L[0]});
        SongHeader *incoming = MakeSongHeader(1, c.incoming, {L[0]});
        MPlayStart(c.player, running);
        // Before its first tick the song counts as busy.
        MPlayStart(c.player, incoming);
        EXPECT_EQ(c.player->songHeader, PcAddrOf(c.replaced ? incoming : running));
        MPlayStart(c.player, running);
        SoundFrames(2);
        // While it plays, too.
        MPlayStart(c.player, incoming);
        EXPECT_EQ(c.player->songHeader, PcAddrOf(c.replaced ? incoming : running));
        // Once it stopped, any song replaces it.
        MPlayStart(c.player, running);
        SoundFrames(1);
        sq4MPlayStop(c.player);
        MPlayStart(c.player, incoming);
        EXPECT_EQ(c.player->songHeader, PcAddrOf(incoming));
    }
}

TEST_F(SoundDriverTest, SongsPlayAsManyTracksAsThePlayerOwns)
{
    AssembleEndless();
    // Three tracks on the one-track player.
    MPlayStart(&gMPlayInfo_SE3, MakeSongHeader(0, 0, {L[0], L[1], L[1]}));
    SoundFrames(1);
    // The low bits of the status hold one bit per running track. A three-track song on the
    // one-track player gives 0x1, not 0x7.
    EXPECT_EQ(gMPlayInfo_SE3.status, 0x1u);
    // Eight bytes were read: voice command and number, volume command and value, the note command
    // with key and velocity, and the wait. The other two tracks of the header were never touched.
    EXPECT_EQ(gMPlayTrack_SE3[0].cmdPtr - L[0], 8u);

    // A three-track song, then a one-track song on the three-track player.
    MPlayStart(&gMPlayInfo_SE1, MakeSongHeader(1, 0, {L[0], L[1], L[1]}));
    SoundFrames(1);
    ASSERT_EQ(gMPlayInfo_SE1.status, 0x7u);
    // Makes sure the second track really holds a channel; without one, the checks after the next
    // start would prove nothing.
    ASSERT_FALSE(TrackChannels(gMPlayTrack_SE1[1]).empty());
    MPlayStart(&gMPlayInfo_SE1, MakeSongHeader(2, 0, {L[0]}));
    // The tracks the shorter song does not use are dropped by the start itself, before any frame
    // runs. Left alone, the old song's held notes would sound on beneath the new one.
    EXPECT_EQ(gMPlayTrack_SE1[1].flags, 0);
    EXPECT_EQ(gMPlayTrack_SE1[2].flags, 0);
    EXPECT_EQ(gWyxChans[0].statusFlags, 0);   // its channel stopped at once
    SoundFrames(1);
    EXPECT_EQ(gMPlayInfo_SE1.status, 0x1u);

    // A header with bit 7 of its reverb byte sets the reverb.
    MPlayStart(&gMPlayInfo_SE2, MakeSongHeader(3, 0, {L[2]}, 0x85));
    // Bit 7 marks the byte as a setting and is not part of the level: 0x85 gives 5.
    EXPECT_EQ(gSoundInfo.reverb, 5);
}

TEST_F(SoundDriverTest, APlayerStopsWhenItsTracksEnd)
{
    AssembleEndless();
    MPlayStart(&gMPlayInfo_SE2, MakeSongHeader(0, 0, {L[2]}));
    SoundFrames(2);   // wait 1, then the end
    // The end command has already run in the second frame, but the status still counts the track
    // that was there when the frame began. The next frame finds no track left and pauses the
    // player.
    EXPECT_EQ(gMPlayInfo_SE2.status, 0x1u);
    SoundFrames(1);
    EXPECT_EQ(gMPlayInfo_SE2.status, MPLAY_STATUS_PAUSE);
}

TEST_F(SoundDriverTest, StopAndContinueEveryPlayer)
{
    AssembleEndless();
    MusicPlayerInfo *players[] = {&gMPlayInfo_BGM, &gMPlayInfo_SE1, &gMPlayInfo_SE2, &gMPlayInfo_SE3,
                                  &gCritterCryMusicPlayers[0], &gCritterCryMusicPlayers[1]};
    for (int i = 0; i < 6; i++)
        MPlayStart(players[i], MakeSongHeader(i, 0, {L[0]}));
    SoundFrames(1);
    sq4MPlayAllStop();
    for (MusicPlayerInfo *p : players)
    {
        EXPECT_TRUE(p->status & MPLAY_STATUS_PAUSE);
        EXPECT_TRUE(TrackChannels(*PcPtrAtT<MusicPlayerTrack>(p->tracks)).empty());
    }
    for (const SoundChannel &chan : gSoundInfo.chans)
        EXPECT_EQ(chan.statusFlags, 0);   // stopped at once, without a release
    SoundFrames(2);
    // Two frames have passed, yet the clock still shows the one tick from before the stop. After
    // the continue below it goes on to 2, so the position in the song was kept.
    EXPECT_EQ(gMPlayInfo_BGM.clock, 1u);
    sq4MPlayAllContinue();
    SoundFrames(1);
    for (MusicPlayerInfo *p : players)
    {
        EXPECT_EQ(p->status & MPLAY_STATUS_PAUSE, 0u);
        EXPECT_EQ(p->clock, 2u);
    }
}

TEST_F(SoundDriverTest, ClearSilencesEveryChannel)
{
    StartEndless();
    // One track plays on a sampled channel and the other on a square channel. Both must be
    // sounding first, so that clearing either kind is really tested.
    ASSERT_NE(gSoundInfo.chans[0].statusFlags, 0);
    ASSERT_NE(gWyxChans[0].statusFlags, 0);
    SoundClear();
    for (const SoundChannel &chan : gSoundInfo.chans)
        EXPECT_EQ(chan.statusFlags, 0);
    for (const WyxChannel &chan : gWyxChans)
        EXPECT_EQ(chan.statusFlags, 0);
    // The driver must be ready again after the clear; a leftover busy mark would make it skip its
    // frames.
    EXPECT_EQ(gSoundInfo.ident, ID_NUMBER);
}

// --- Fades ---

TEST_F(SoundDriverTest, FadesEndAtTheirLevelAndState)
{
    struct Case
    {
        const char *name;
        void (*start)(MusicPlayerInfo *, u16);
        bool pausedFirst;
        // The number of frames each fade step lasts. A full fade has 16 steps, so speed 3 takes 48
        // frames.
        u16 speed;
        int frames;
        u8 volX;   // of an existing track; 0xFF: the tracks are gone
        bool paused;
        bool fading;
    };
    // A step changes the outside volume by 4 out of 64. After 15 steps of a fade out, 64 - 15 * 4
    // leaves 4; at speed 3, frame 47 is still in that state. Fading in at speed 2, 16 frames are 8
    // steps and give 32. An ordinary fade out drops its tracks with step 16, while a temporary one
    // stays silent for that step and pauses on the one after.
    const Case cases[] = {
        {"fade out, one step short", sq4MPlayFadeOut, false, 1, 15, 4, false, true},
        {"fade out at speed 1 ends in 16 frames", sq4MPlayFadeOut, false, 1, 16, 0xFF, true, false},
        {"fade out at speed 3 ends in 48 frames", sq4MPlayFadeOut, false, 3, 47, 4, false, true},
        {"fade out at speed 3", sq4MPlayFadeOut, false, 3, 48, 0xFF, true, false},
        {"a temporary fade is silent after 16 steps", sq4MPlayFadeOutTemporarily, false, 1, 16, 0, false, true},
        {"a temporary fade ends paused with its tracks", sq4MPlayFadeOutTemporarily, false, 1, 17, 0, true, false},
        {"fade in half way", sq4MPlayFadeIn, true, 2, 16, 32, false, true},
        {"fade in ends at full volume", sq4MPlayFadeIn, true, 2, 32, 64, false, false},
        {"a fade at speed 0 does nothing", sq4MPlayFadeOut, false, 0, 40, 64, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        StartEndless();
        // A fade in sets a paused player going again by itself, so no continue call follows; the
        // cases expect the pause bit to be gone.
        if (c.pausedFirst)
            sq4MPlayStop(&gMPlayInfo_BGM);
        c.start(&gMPlayInfo_BGM, c.speed);
        SoundFrames(c.frames);
        EXPECT_EQ((gMPlayInfo_BGM.status & MPLAY_STATUS_PAUSE) != 0, c.paused);
        EXPECT_EQ(gMPlayInfo_BGM.fadeOI != 0, c.fading);
        for (int t = 0; t < 2; t++)
        {
            if (c.volX == 0xFF)
            {
                EXPECT_EQ(gMPlayTrack_BGM[t].flags, 0) << t;
                // The status is compared as a whole: after a full fade out no track bit may remain
                // beside the pause bit.
                EXPECT_EQ(gMPlayInfo_BGM.status, MPLAY_STATUS_PAUSE);
            }
            else
            {
                EXPECT_TRUE(gMPlayTrack_BGM[t].flags & TRACK_EXISTS) << t;
                EXPECT_EQ(gMPlayTrack_BGM[t].volX, c.volX) << t;
            }
        }
    }
}

TEST_F(SoundDriverTest, ATemporaryFadeContinuesWhereItStopped)
{
    StartEndless();
    sq4MPlayFadeOutTemporarily(&gMPlayInfo_BGM, 1);
    // The fade needs 17 frames at speed 1. The extra three run on the paused player.
    SoundFrames(20);
    u32 clock = gMPlayInfo_BGM.clock;
    // The two track bits stay set next to the pause bit. That is the difference from an ordinary
    // fade out, and it is what makes continuing possible.
    EXPECT_EQ(gMPlayInfo_BGM.status, MPLAY_STATUS_PAUSE | 0x3);
    EXPECT_EQ(gSoundInfo.chans[0].statusFlags, 0);   // its notes stopped
    sq4MPlayContinue(&gMPlayInfo_BGM);
    // The fade left the outside volume at 0 and continuing does not raise it, so it is set
    // explicitly. The argument is four times the stored value: 256 becomes 64.
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    SoundFrames(2);
    EXPECT_EQ(gMPlayInfo_BGM.clock, clock + 2);
    EXPECT_EQ(gMPlayInfo_BGM.status, 0x3u);
    EXPECT_EQ(gMPlayTrack_BGM[0].volX, 64);
}

// --- Track controls ---

TEST_F(SoundDriverTest, TrackControlsActOnTheChosenTracks)
{
    struct Case
    {
        const char *name;
        std::function<void()> call;
        int (*get)(const MusicPlayerTrack &);
        int changed, kept;   // the value on track 0 (chosen) and track 1 (not)
    };
    // The second argument is a set of track bits, so 1 chooses track 0 alone. Pitch is split into
    // whole keys and a remainder from 0 to 255: -0x180 is -2 * 256 + 0x80. The getter packs both
    // parts into one number, with the keys times 1000. The kept modulation speed of 22 is the
    // value every track gets at its start.
    const Case cases[] = {
        {"volume", [] { sq4MPlayVolumeControl(&gMPlayInfo_BGM, 1, 128); },
         [](const MusicPlayerTrack &t) { return (int)t.volX; }, 32, 64},
        {"pitch", [] { sq4MPlayPitchControl(&gMPlayInfo_BGM, 1, -0x180); },
         [](const MusicPlayerTrack &t) { return t.keyShiftX * 1000 + t.pitX; }, -2000 + 0x80, 0},
        {"pan", [] { sq4MPlayPanpotControl(&gMPlayInfo_BGM, 1, -20); },
         [](const MusicPlayerTrack &t) { return (int)t.panX; }, -20, 0},
        {"modulation depth", [] { sq4MPlayModDepthSet(&gMPlayInfo_BGM, 1, 40); },
         [](const MusicPlayerTrack &t) { return (int)t.mod; }, 40, 0},
        {"modulation speed", [] { sq4MPlayLFOSpeedSet(&gMPlayInfo_BGM, 1, 9); },
         [](const MusicPlayerTrack &t) { return (int)t.lfoSpeed; }, 9, 22},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        StartEndless();
        c.call();
        EXPECT_EQ(c.get(gMPlayTrack_BGM[0]), c.changed);
        EXPECT_EQ(c.get(gMPlayTrack_BGM[1]), c.kept);
        EXPECT_EQ(gMPlayTrack_BGM[2].flags, 0);   // tracks that do not exist are left
        EXPECT_EQ(gMPlayInfo_BGM.ident, ID_NUMBER);
    }

    // The controls reach the channels in the next frame.
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, 1, 128);
    sq4MPlayPitchControl(&gMPlayInfo_BGM, 1, 0x200);
    SoundFrames(1);
    // 0x200 is two whole keys with no remainder, so the note on key 60 must sound as key 62 with a
    // fine pitch of 0.
    EXPECT_EQ(gSoundInfo.chans[0].frequency, MidiKeyToFreq(TestWave(), 62, 0));
    // Volume 100 at half external volume: 50 a side, 39 for velocity 100.
    EXPECT_EQ(gMPlayTrack_BGM[0].volMR, 50);
    // 50 * 100 / 128 is 39.06, which is cut to 39.
    EXPECT_EQ(gSoundInfo.chans[0].rightVolume, 39);
}

TEST_F(SoundDriverTest, StartResetCanBeAppliedAtOnce)
{
    AssembleEndless();
    MPlayStart(&gMPlayInfo_BGM, MakeSongHeader(0, 0, {L[0], L[1]}));
    // Gives the reset something to wipe; otherwise a volume of 0 would not show that it ran.
    gMPlayTrack_BGM[0].vol = 99;
    sq4MPlayImmInit(&gMPlayInfo_BGM);
    for (int t = 0; t < 2; t++)
    {
        // The flags must hold the exists bit alone. With the start mark gone the first tick does
        // not reset the track a second time, which is why the volume set below lasts.
        EXPECT_EQ(gMPlayTrack_BGM[t].flags, TRACK_EXISTS) << t;
        EXPECT_EQ(gMPlayTrack_BGM[t].vol, 0) << t;
        EXPECT_EQ(gMPlayTrack_BGM[t].volX, 64) << t;
        EXPECT_EQ(gMPlayTrack_BGM[t].bendRange, 2) << t;
        EXPECT_EQ(gMPlayTrack_BGM[t].lfoSpeed, 22) << t;
        EXPECT_EQ(gMPlayTrack_BGM[t].tone.type, 1) << t;
        EXPECT_EQ(gMPlayTrack_BGM[t].cmdPtr, L[t]) << t;
    }
    // A volume set now survives the first tick.
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 0);
    SoundFrames(1);
    EXPECT_EQ(gMPlayTrack_BGM[0].volX, 0);
}

// --- Creature cries ---

TEST_F(SoundDriverTest, CrySettersEditTheWorkingSong)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
        std::function<int()> get;
        int want;
    };
    CritterCrySong &s = gCritterCrySong;
    // Pan is stored as the value plus 64, cut to seven bits: 100 + 64 is 164, which leaves 36.
    // Pitch is rounded by adding 128; the high byte is the key and half of the low byte the tune.
    // 15600 + 128 is 61 * 256 + 112, so key 61 and tune 56, and a chorus offset of 20 makes the
    // second tune 76. Values from several fields are packed into one number to compare them at
    // once.
    const Case cases[] = {
        {"volume keeps seven bits", [] { SetCritterCryVolume(0xFF); }, [&] { return (int)s.volumeValue; }, 0x7F},
        {"pan far left", [] { SetCritterCryPanpot(-64); }, [&] { return (int)s.panValue; }, 0},
        {"pan far right", [] { SetCritterCryPanpot(63); }, [&] { return (int)s.panValue; }, 127},
        {"pan wraps at seven bits", [] { SetCritterCryPanpot(100); }, [&] { return (int)s.panValue; }, 36},
        {"pitch", [] { SetCritterCryPitch(15360); },
         [&] { return s.tieKeyValue << 16 | s.tuneValue << 8 | s.tuneValue2; }, 60 << 16 | 64 << 8 | 64},
        {"pitch keeps the chorus offset", [] { SetCritterCryChorus(20); SetCritterCryPitch(15600); },
         [&] { return s.tieKeyValue << 16 | s.tuneValue << 8 | s.tuneValue2; }, 61 << 16 | 56 << 8 | 76},
        {"chorus", [] { SetCritterCryChorus(-64); },
         [&] { return s.trackCount << 8 | s.tuneValue2; }, 2 << 8 | 64},
        {"no chorus", [] { SetCritterCryChorus(0); }, [&] { return (int)s.trackCount; }, 1},
        {"length", [] { SetCritterCryLength(140); }, [&] { return (int)s.length; }, 140},
        {"release", [] { SetCritterCryRelease(225); }, [&] { return (int)s.releaseValue; }, 225},
        {"progress", [] { SetCritterCryProgress(0x12345); }, [&] { return (int)s.unkCmd0DParam; }, 0x12345},
        {"priority", [] { SetCritterCryPriority(10); }, [&] { return (int)s.priority; }, 10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Chorus is worked out from the first tune value, and pitch keeps the distance between the
        // two. Both are cleared so that no case depends on the one before it.
        s.tuneValue = 0;
        s.tuneValue2 = 0;
        c.set();
        EXPECT_EQ(c.get(), c.want);
    }
}

class CryTest : public SoundDriverTest
{
protected:
    void SetUp() override
    {
        SoundDriverTest::SetUp();
        // The template gets its commands before the driver is started again, because start-up
        // makes the working song from the template. The setters below edit that working song, so
        // they have to come after it.
        FillCrySongCommands(&gCritterCrySongTemplate);
        sq4SoundInit();
        SetCritterCryVolume(120);
        SetCritterCryPanpot(-10);
        SetCritterCryPitch(15360);   // key 60, tune 0
        SetCritterCryLength(10);
        SetCritterCryRelease(200);
        SetCritterCryProgress(16);
        SetCritterCryChorus(0);
    }

    static ToneData *Voice() { return &TestVoices()[VOICE_SAMPLED]; }
};

TEST_F(CryTest, ACryPlaysItsSongCopy)
{
    MusicPlayerInfo *player = SetCritterCryTone(Voice());
    ASSERT_EQ(player, &gCritterCryMusicPlayers[0]);
    const CritterCrySong &copy = gCritterCrySongs[0];
    EXPECT_EQ(copy.tone, PcAddrOf(Voice()));
    // The copy contains addresses that point into itself. They must be worked out anew for each
    // copy, or its tracks would run through another song's commands and pick up edits made there.
    EXPECT_EQ(copy.part[0], PcAddrOf(&copy.part0));
    EXPECT_EQ(copy.part[1], PcAddrOf(&copy.part1));
    EXPECT_EQ(copy.gotoTarget, PcAddrOf(copy.cont));
    EXPECT_EQ(player->songHeader, PcAddrOf(&copy));

    SoundFrames(1);
    EXPECT_TRUE(IsCritterCryPlaying(player));
    const MusicPlayerTrack &track = gCritterCryTracks[0];
    EXPECT_EQ(track.vol, 120);
    EXPECT_EQ(track.pan, -10);
    EXPECT_EQ(track.tone.release, 200);
    EXPECT_EQ(track.unk_3C, 16u);
    EXPECT_EQ(gCritterCryTracks[1].flags, 0);   // no chorus: one track
    const SoundChannel &chan = gSoundInfo.chans[0];
    EXPECT_EQ(chan.midiKey, 60);
    // The sample started at the start offset: the samples behind the
    // position and the ones left make up the whole sample.
    u32 position = chan.currentPointer - (PcAddrOf(TestWave()) + WAVE_DATA_OFFSET);
    // The first frame has already used some samples, so the position may lie beyond the offset of
    // 16 but never before it.
    EXPECT_GE(position, 16u);
    EXPECT_EQ(position + chan.count, TestWave()->size);
    EXPECT_EQ(chan.priority, 0xFF);
    EXPECT_EQ(chan.frequency, MidiKeyToFreq(TestWave(), 60, 0));

    // The wait holds 10 ticks, then the tie ends and the cry with it.
    SoundFrames(9);
    EXPECT_TRUE(IsCritterCryPlaying(player));
    SoundFrames(1);
    EXPECT_FALSE(IsCritterCryPlaying(player));
    // The note is released and not cut off, so the channel rings out after the player has stopped
    // counting as playing.
    EXPECT_TRUE(chan.statusFlags & CHAN_RELEASED);
    SoundFrames(1);
    EXPECT_EQ(player->status, MPLAY_STATUS_PAUSE);
}

TEST_F(CryTest, ChorusPlaysBothTracksThroughTheSharedBody)
{
    // Chorus turns on the second track, tuned 12 above the first. Pitch was set before with tune
    // 0, so the offset is the second track's whole tune.
    SetCritterCryChorus(12);
    MusicPlayerInfo *player = SetCritterCryTone(Voice());
    SoundFrames(1);
    EXPECT_EQ(player->status, 0x3u);
    EXPECT_EQ(gCritterCryTracks[0].tune, 0);
    EXPECT_EQ(gCritterCryTracks[1].tune, 12);
    EXPECT_EQ(TrackChannels(gCritterCryTracks[0]), std::vector<int>{0});
    EXPECT_EQ(TrackChannels(gCritterCryTracks[1]), std::vector<int>{1});
    // Each track begins in its own part with its own tune and then jumps to the common commands.
    // After one frame both wait at the same byte.
    EXPECT_EQ(gCritterCryTracks[0].cmdPtr, gCritterCryTracks[1].cmdPtr);
}

TEST_F(CryTest, ANewCryTakesAFreePlayerOrTheOlderOne)
{
    // The clock counts ticks since the start, so the larger one belongs to the older cry.
    struct Case
    {
        const char *name;
        int playing;          // cries already started
        u32 clock0, clock1;   // their clocks then
        int chosen;
    };
    const Case cases[] = {
        {"the first cry takes player 0", 0, 0, 0, 0},
        {"a second cry takes player 1", 1, 0, 0, 1},
        {"a third replaces the older cry 1", 2, 3, 5, 1},
        {"a third replaces the older cry 0", 2, 5, 3, 0},
        {"equal clocks replace cry 0", 2, 4, 4, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int i = 0; i < c.playing; i++)
            SetCritterCryTone(Voice());
        SoundFrames(1);
        // The clocks are set by hand to give the cries their ages. Letting frames pass instead
        // could end them, since they last only 10 ticks.
        gCritterCryMusicPlayers[0].clock = c.clock0;
        gCritterCryMusicPlayers[1].clock = c.clock1;
        EXPECT_EQ(SetCritterCryTone(Voice()), &gCritterCryMusicPlayers[c.chosen]);
        // A clock of 0 shows that the chosen player really started anew, also where it was already
        // playing.
        EXPECT_EQ(gCritterCryMusicPlayers[c.chosen].clock, 0u);
    }
}

TEST_F(CryTest, APlayerWhoseChannelWasTakenIsFree)
{
    SetCritterCryTone(Voice());
    SoundFrames(11);   // the cry ended; its channel still rings out
    // Player 0 is taken again although its old channel still sounds: what counts is whether the
    // track still owns a channel, not whether the channel is silent.
    EXPECT_EQ(SetCritterCryTone(Voice()), &gCritterCryMusicPlayers[0]);
    SetCritterCryTone(Voice());
    SoundFrames(1);
    // Cry 0's channel goes to another track: cry 0 no longer plays.
    MusicPlayerTrack &track = gCritterCryTracks[0];
    SoundChannel *chan = PcPtrAtT<SoundChannel>(track.chan);
    ASSERT_NE(chan, nullptr);
    // The track keeps its link to the channel while the channel now names another owner. The check
    // therefore has to follow the link back from the channel; a link that is merely set is not
    // enough.
    chan->track = PcAddrOf(&gMPlayTrack_SE1[0]);
    EXPECT_FALSE(IsCritterCryPlaying(&gCritterCryMusicPlayers[0]));
}

// The mode bit is the reverse of the argument: 0 sets bit 0 and 1 clears it. Calling both in turn
// shows that the second call also undoes the first.
TEST_F(SoundDriverTest, CryStereoSetsTheMixAndMode)
{
    SetCritterCryStereo(0);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_SOUNDCNT_H), 0x3302);
    EXPECT_EQ(gSoundInfo.mode & 1, 1);
    SetCritterCryStereo(1);
    EXPECT_EQ(PcIoRead16(REG_OFFSET_SOUNDCNT_H), 0x210E);
    EXPECT_EQ(gSoundInfo.mode & 1, 0);
}

}   // namespace
