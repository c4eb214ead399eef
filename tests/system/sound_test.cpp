// The game's sound calls through the real driver: map music and its fades,
// fanfares that stop and resume the music, cries that lower it, and sound
// effects. Each test frame runs the tasks, the map music step and the
// driver's frame step, in the game loop's order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_main.h"
#include "script/help_system.h"
#include "system/main.h"
#include "system/map_music.h"
#include "overworld/overworld.h"
#include "script/quest_log.h"
#include "system/sound.h"
#include "sound_support.h"
#include "critter/cry_ids.h"
#include "gfx/task.h"

using namespace orvane_test;

namespace {

// Plays small hand-assembled songs on the driver and reads the outcome from its globals, such as
// gMPlayInfo_BGM and gMPlayTrack_BGM, not from mixed audio. SoundTest::SetUp puts that shared
// state back and rebuilds the songs; tests with a case table call it again for each row, so that a
// row does not inherit music, a fanfare or flags from the row before. What is checked straight
// after a call is the call's own work, and what is checked after Frames is the work of the tasks
// and the driver. CritterCryTest adds filled cry tables and running music, against which a lowered
// volume can be seen.
enum
{
    SONG_MAP_A = 10,
    SONG_MAP_B = 11,
    SONG_FANFARE = 20,
    SONG_EFFECT = 30,
    SONG_EFFECT_2 = 31,
    SONG_SPECIAL = 32,
    FANFARE_NUM = 3,
    FANFARE_FRAMES = 30,
};

class SoundTest : public ::testing::Test
{
protected:
    // The driver is initialised before the waiting loop below, because WaitFanfare(FALSE) resumes
    // the music player once its count has run out.
    void SetUp() override
    {
        ResetSoundDriver();
        FillCrySongCommands(&gCritterCrySongTemplate);
        sq4SoundInit();
        // A fanfare an earlier case started without its task still counts.
        for (int i = 0; i < 0x10000 && !WaitFanfare(FALSE); i++)
        {
        }
        // Clears tasks a previous case left behind. A leftover fanfare or cry task would otherwise
        // resume the music or raise its volume in the middle of the next case.
        ResetTasks();
        InitMapMusic();
        gQuestLogState = 0;
        gDisableMapMusicChangeOnMapLoad = 0;
        gBattleTypeFlags = 0;
        gDisableHelpSystemVolumeReduce = 0;
        gMPlay_CritterCry = nullptr;
        gCritterCryBGMDuckingCounter = 0;
        // With the table zeroed and one entry filled below, SONG_FANFARE is the one test song
        // known as a fanfare. The case of a song that is no fanfare depends on this.
        memset(sFanfares, 0, sizeof(sFanfares));
        memset(gCryTable, 0, sizeof(gCryTable));
        memset(gCryTable_Reverse, 0, sizeof(gCryTable_Reverse));
        memset(sCorranSpeciesIdToCryId, 0, sizeof(sCorranSpeciesIdToCryId));
        sFanfares[FANFARE_NUM] = {SONG_FANFARE, FANFARE_FRAMES};
        BuildSongs();
    }

    // Map songs loop a note every tick; the fanfare is eight ticks long.
    void BuildSongs()
    {
        // Labels 0 to 3 begin the four songs, whose addresses arrive in L. Labels 10, 11 and 13
        // lie behind the setup bytes of their songs, and the SongAddr at the end of each leads
        // back there, so the setup is not repeated. Song 2 has no SongAddr and therefore ends.
        AssembleSong({
                         SongLabel(0),
                         0xBB,
                         75,
                         0xBD,
                         VOICE_SAMPLED,
                         0xBE,
                         100,
                         SongLabel(10),
                         0xD0,
                         60,
                         100,
                         0x81,
                         0xB2,
                         SongAddr(10),
                         SongLabel(1),
                         0xBB,
                         75,
                         0xBD,
                         VOICE_SAMPLED,
                         0xBE,
                         100,
                         SongLabel(11),
                         0xD0,
                         64,
                         100,
                         0x81,
                         0xB2,
                         SongAddr(11),
                         SongLabel(2),
                         0xBB,
                         75,
                         0xBD,
                         VOICE_SAMPLED,
                         0xD8,
                         72,
                         100,
                         0x88,
                         0xB1,
                         SongLabel(3),
                         0xBB,
                         75,
                         0xBD,
                         VOICE_SAMPLED,
                         0xBE,
                         90,
                         SongLabel(13),
                         0xD0,
                         50,
                         90,
                         0x81,
                         0xB2,
                         SongAddr(13),
                     },
                     L);
        // A song without tracks. Starting it on the music player is how silence is made, so
        // stopped music shows this header and not 0.
        SetSong(SONG_SILENCE, MakeSongHeader(4, 0, {}), 0);
        SetSong(SONG_MAP_A, MakeSongHeader(0, 0, {L[0]}), 0);
        SetSong(SONG_MAP_B, MakeSongHeader(1, 0, {L[1]}), 0);
        SetSong(SONG_FANFARE, MakeSongHeader(2, 0, {L[2]}), 2);
        // Shares the fanfare's track data but has a header of its own, so that a test comparing
        // songHeader can tell which of the two was started.
        SetSong(SONG_LEVEL_UP, MakeSongHeader(5, 0, {L[2]}), 2);
        SetSong(SONG_EFFECT, MakeSongHeader(3, 0, {L[3]}), 1);
        // The last argument picks the player. SONG_EFFECT goes to SE1, SONG_EFFECT_2 to SE2, which
        // the fanfares use too, and SONG_SPECIAL to SE3.
        SetSong(SONG_EFFECT_2, MakeSongHeader(6, 0, {L[3]}), 2);
        SetSong(SONG_SPECIAL, MakeSongHeader(7, 0, {L[3]}), 3);
    }

    static void SetSong(u16 n, SongHeader *header, u16 player)
    {
        gSongTable[n] = {PcAddrOf(header), player, player};
    }

    // Gives the header in the form a player stores it, a PcAddr and not a pointer, so it compares
    // directly with songHeader. A player that has started nothing since SetUp holds 0 there.
    static PcAddr HeaderOf(u16 n) { return gSongTable[n].header; }

    // Runs n whole frames. Since the tasks go first, music that a task resumes already advances in
    // the driver step of the same frame; the clock values expected after a fanfare rely on that.
    static void Frames(int n)
    {
        for (int i = 0; i < n; i++)
        {
            RunTasks();
            MapMusicMain();
            sq4SoundMain();
        }
    }

    // Reads the first track, which is enough because the map songs have one. Full volume is 64
    // here, while the volume calls take values four times as large: 100 arrives as 100 >> 2 = 25.
    static u8 BgmVolX() { return gMPlayTrack_BGM[0].volX; }
    static bool BgmPaused() { return gMPlayInfo_BGM.status & MPLAY_STATUS_PAUSE; }

    PcAddr L[SONG_LABELS] = {};
};

// --- Map music ---

TEST_F(SoundTest, NewMapMusicStartsOnTheNextFrame)
{
    PlayNewMapMusic(SONG_MAP_A);
    EXPECT_EQ(GetMapMusicState(), MAP_MUSIC_START);
    // The request has changed the state but not the player. The song reaches the player once
    // frames run.
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, 0u);
    Frames(2);
    EXPECT_EQ(GetMapMusicState(), MAP_MUSIC_PLAYING);
    EXPECT_EQ(GetCurrentMapMusic(), SONG_MAP_A);
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_MAP_A));
    EXPECT_TRUE(IsBGMPlaying());

    StopMapMusic();
    Frames(2);
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_SILENCE));
    EXPECT_TRUE(IsBGMStopped());
}

struct SilentStartCase
{
    const char *what;
    bool disabled;
    u16 song;
};

TEST_F(SoundTest, DisabledMusicAndTheNoSongNumberPlaySilence)
{
    const SilentStartCase cases[] = {
        {"music disabled", true, SONG_MAP_A},
        {"song 0xFFFF", false, SONG_NONE},
    };
    for (const SilentStartCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        // Real music goes first, so that the silent song has to replace something that is playing.
        PlayBGM(SONG_MAP_B);
        Frames(1);
        gDisableMusic = c.disabled;
        PlayBGM(c.song);
        EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_SILENCE));
        PlayBGM(SONG_MAP_B);
        FadeInNewMapMusic(c.song, 1);
        EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_SILENCE));
        // SetUp does not reset this flag. Left set, it would silence the music of the tests that
        // follow.
        gDisableMusic = FALSE;
    }
}

TEST_F(SoundTest, FadeOutWaitsForTheMusicToEnd)
{
    PlayNewMapMusic(SONG_MAP_A);
    Frames(3);
    FadeOutMapMusic(1);
    EXPECT_FALSE(IsNotWaitingForBGMStop());
    // The current song counts as 0 as soon as the fade is asked for, although the old music can
    // still be heard.
    EXPECT_EQ(GetCurrentMapMusic(), 0);
    // Sixteen fade steps, then the player has no active tracks.
    int frames = 0;
    // The limit of 40 ends the loop if the state never changes; the checks below then fail instead
    // of the test hanging.
    while (GetMapMusicState() == MAP_MUSIC_FADE_OUT && frames < 40)
    {
        Frames(1);
        frames++;
    }
    EXPECT_EQ(GetMapMusicState(), MAP_MUSIC_IDLE);
    // Speed 1 takes one step a frame, and 64 levels in steps of 4 make 16 steps. The two frames
    // above that leave room for the player to drop its tracks and for the map music step to
    // notice.
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 18);
    EXPECT_TRUE(IsBGMStopped());
    EXPECT_TRUE(IsNotWaitingForBGMStop());
}

TEST_F(SoundTest, SecondFadeRequestKeepsTheRunningFadeAndTakesTheNewSong)
{
    PlayNewMapMusic(SONG_MAP_A);
    Frames(3);
    FadeOutMapMusic(1);
    Frames(8);
    // Comes after 8 of the 16 steps. The speed of 30 must be ignored and the new song remembered
    // for when the running fade ends.
    FadeOutAndPlayNewMapMusic(SONG_MAP_B, 30);
    EXPECT_EQ(gMPlayInfo_BGM.fadeOI, 1) << "the fade is not restarted";
    EXPECT_EQ(GetMapMusicState(), MAP_MUSIC_FADE_OUT_THEN_PLAY);
    EXPECT_EQ(GetNextMapMusic(), SONG_MAP_B);
    // About 8 steps are left at speed 1, so 12 frames suffice. A fade restarted at speed 30 would
    // need 16 * 30 = 480 frames and still be running here.
    Frames(12);
    EXPECT_EQ(GetMapMusicState(), MAP_MUSIC_PLAYING);
    EXPECT_EQ(GetCurrentMapMusic(), SONG_MAP_B);
    EXPECT_EQ(GetNextMapMusic(), 0);
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_MAP_B));
}

TEST_F(SoundTest, FadeOutThenFadeInRaisesTheNewSongFromSilence)
{
    PlayNewMapMusic(SONG_MAP_A);
    Frames(3);
    // Out at speed 1, in at speed 2. The fade out takes 16 to 18 frames, so after 20 frames the
    // new song has just begun to rise.
    FadeOutAndFadeInNewMapMusic(SONG_MAP_B, 1, 2);
    Frames(20);
    ASSERT_EQ(GetMapMusicState(), MAP_MUSIC_PLAYING);
    ASSERT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_MAP_B));
    EXPECT_FALSE(BgmPaused());
    // Rising 4 levels every second frame from 0 to 64.
    u8 before = BgmVolX();
    EXPECT_LT(before, 64);
    Frames(4);
    // Four frames hold two steps at speed 2, wherever in the two-frame rhythm the count began: 2 *
    // 4 = 8 levels.
    EXPECT_EQ(BgmVolX(), before + 8);
    // The whole rise takes 16 steps of 2 frames, 32 in all, so 40 more frames reach the top. A
    // fadeOI of 0 then says that no fade is running.
    Frames(40);
    EXPECT_EQ(BgmVolX(), 64);
    EXPECT_EQ(gMPlayInfo_BGM.fadeOI, 0);
}

// --- Fanfares ---

struct FanfareCase
{
    const char *what;
    u16 song;
    u8 questLogState;
    int frames;   // the music waits this many frames
    u16 played;   // the song started on the fanfare player; 0 none
};

TEST_F(SoundTest, FanfareStopsTheMusicAndResumesItWhereItStopped)
{
    // SONG_MAP_B is missing from sFanfares, so the level-up song and the default length take its
    // place. During quest-log playback no song starts and the music is not paused, yet the task
    // still counts its frames.
    const FanfareCase cases[] = {
        {"a fanfare of the table", SONG_FANFARE, 0, FANFARE_FRAMES, SONG_FANFARE},
        {"a song that is no fanfare", SONG_MAP_B, 0, FANFARE_DEFAULT_FRAMES, SONG_LEVEL_UP},
        {"during quest-log playback", SONG_FANFARE, QL_STATE_PLAYBACK, FANFARE_QUEST_LOG_FRAMES, 0},
    };
    for (const FanfareCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        gQuestLogState = c.questLogState;
        PlayNewMapMusic(SONG_MAP_A);
        Frames(6);
        // The music player's tick count, which moves by one a frame with these songs and stands
        // still while the player is paused. It shows that the song continues from where it stopped
        // and does not start over.
        u32 clock = gMPlayInfo_BGM.clock;
        PlayFanfare(c.song);
        EXPECT_FALSE(IsFanfareTaskInactive());
        bool silent = c.played == 0;
        EXPECT_EQ(BgmPaused(), !silent);
        EXPECT_EQ(gMPlayInfo_SE2.songHeader, silent ? 0u : HeaderOf(c.played));
        Frames(c.frames);
        EXPECT_EQ(BgmPaused(), !silent) << "held for the fanfare's frames";
        EXPECT_EQ(gMPlayInfo_BGM.clock, silent ? clock + c.frames : clock);
        // The task still exists after the full count and ends on the frame after it. A fanfare of
        // 30 frames therefore releases the music in frame 31.
        EXPECT_FALSE(IsFanfareTaskInactive());
        Frames(1);
        EXPECT_FALSE(BgmPaused());
        EXPECT_TRUE(IsFanfareTaskInactive());
        Frames(1);
        // The frame that resumes the music also plays a tick, because tasks run before the driver,
        // and the next frame adds a second: clock + 2. Music that was not paused has moved through
        // the whole wait as well, for example 30 + 2 ticks after a 30-frame fanfare.
        EXPECT_EQ(gMPlayInfo_BGM.clock, silent ? clock + c.frames + 2 : clock + 2) << "the song goes on";
        EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_MAP_A));
        gQuestLogState = 0;
    }
}

TEST_F(SoundTest, WaitFanfareCountsDownThenResumesOrSilences)
{
    for (bool stop : {false, true})
    {
        SCOPED_TRACE(stop ? "stop" : "resume");
        SetUp();
        PlayBGM(SONG_MAP_A);
        Frames(3);
        // Starting by number pauses the music but creates no task, so the caller has to call
        // WaitFanfare until it returns true, or the music stays paused.
        PlayFanfareByFanfareNum(FANFARE_NUM);
        EXPECT_TRUE(BgmPaused());
        EXPECT_TRUE(IsFanfareTaskInactive()) << "no task";
        // No frames run here, since the count goes down with the calls to WaitFanfare. The first
        // 30 calls return false, and call 31 returns true and resumes or silences the music.
        for (int i = 0; i < FANFARE_FRAMES; i++)
            ASSERT_FALSE(WaitFanfare(stop)) << "frame " << i;
        EXPECT_TRUE(WaitFanfare(stop));
        Frames(1);
        if (stop)
        {
            EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_SILENCE));
            EXPECT_TRUE(IsBGMStopped());
        }
        else
        {
            EXPECT_TRUE(IsBGMPlaying());
            EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_MAP_A));
        }
    }
}

TEST_F(SoundTest, FanfareNumbersOutsideTheTablePlayNothing)
{
    PlayBGM(SONG_MAP_A);
    Frames(2);
    // FANFARE_COUNT is the first number outside the table. Neither the music nor the wait count
    // may change, so the WaitFanfare below returns true on its first call.
    PlayFanfareByFanfareNum(FANFARE_COUNT);
    PlayFanfareByFanfareNum(0xFF);
    StopFanfareByFanfareNum(FANFARE_COUNT);
    EXPECT_FALSE(BgmPaused());
    EXPECT_TRUE(WaitFanfare(FALSE)) << "no frames to wait";

    PlayFanfareByFanfareNum(FANFARE_NUM);
    Frames(1);
    // Stopping a valid fanfare shows as the pause flag on SE2, the player its song was started on.
    StopFanfareByFanfareNum(FANFARE_NUM);
    EXPECT_TRUE(gMPlayInfo_SE2.status & MPLAY_STATUS_PAUSE);
}

TEST_F(SoundTest, MapMusicChangeWaitsForARunningFanfare)
{
    PlayNewMapMusic(SONG_MAP_A);
    Frames(3);
    PlayFanfare(SONG_FANFARE);
    // The fade is requested while the music is paused. The state changes at once, but the volume
    // steps need a running player.
    FadeOutAndPlayNewMapMusic(SONG_MAP_B, 1);
    // The paused music does not fade until the fanfare resumes it.
    Frames(FANFARE_FRAMES);
    EXPECT_EQ(GetMapMusicState(), MAP_MUSIC_FADE_OUT_THEN_PLAY);
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_MAP_A));
    // One frame resumes the music, 16 to 18 fade it out and the next ones start the new song,
    // which fits into 25.
    Frames(25);
    EXPECT_EQ(GetMapMusicState(), MAP_MUSIC_PLAYING);
    EXPECT_EQ(gMPlayInfo_BGM.songHeader, HeaderOf(SONG_MAP_B));
    EXPECT_TRUE(IsBGMPlaying());
}

// --- Help screen volume ---

TEST_F(SoundTest, SceneVolumeSuppressesTheHelpScreenReduction)
{
    PlayBGM(SONG_MAP_A);
    Frames(2);
    // One call sets both the volume and the flag that holds off the help screen's reduction. The
    // call below undoes both.
    SetBGMVolume_SuppressHelpSystemReduction(100);
    EXPECT_EQ(gDisableHelpSystemVolumeReduce, 1);
    EXPECT_EQ(BgmVolX(), 100 >> 2);
    BGMVolumeMax_EnableHelpSystemReduction();
    EXPECT_EQ(gDisableHelpSystemVolumeReduce, 0);
    EXPECT_EQ(BgmVolX(), 64);
}

// --- Cries ---

class CritterCryTest : public SoundTest
{
protected:
    // The base SetUp must run first because it zeroes the cry tables filled here. The entries hold
    // the same voice, so the tests tell cries apart by the address of the entry and not by its
    // contents.
    void SetUp() override
    {
        SoundTest::SetUp();
        for (u32 i = 0; i < CRY_COUNT; i++)
        {
            gCryTable[i] = TestVoices()[VOICE_SAMPLED];
            gCryTable_Reverse[i] = TestVoices()[VOICE_SAMPLED];
        }
        // Chosen around the end of the cry tables: 280 and 387 are valid entries, 388 is the first
        // one beyond and 600 is far outside.
        sCorranSpeciesIdToCryId[0] = 280;
        sCorranSpeciesIdToCryId[1] = 387;
        sCorranSpeciesIdToCryId[2] = 388;
        sCorranSpeciesIdToCryId[3] = 600;
        PlayBGM(SONG_MAP_A);
        Frames(2);
    }

    // Frames until the cry has ended; -1 after many.
    static int FramesUntilCryEnds()
    {
        // Runs at least one frame, so with no cry playing the result is 1.
        for (int i = 1; i < 400; i++)
        {
            Frames(1);
            if (!IsCryPlaying())
                return i;
        }
        return -1;
    }

    // The entry the first cry song plays from. Its address tells both the cry index and whether
    // the forward or the reversed table was used.
    static const ToneData *CryTone() { return PcPtrAtT<const ToneData>(gCritterCrySongs[0].tone); }
};

TEST_F(CritterCryTest, CryLowersTheMusicUntilItEnds)
{
    EXPECT_FALSE(IsCryPlaying()) << "no cry yet";
    PlayCry_Normal(25, 0);
    // The volume drops within the call, before a frame has run. Species 25 uses entry 24, because
    // species count from 1 and the table from 0.
    EXPECT_EQ(BgmVolX(), BGM_VOLUME_DUCKED >> 2);
    EXPECT_EQ(gMPlay_CritterCry, &gCritterCryMusicPlayers[0]);
    EXPECT_EQ(CryTone(), &gCryTable[24]);
    Frames(1);
    EXPECT_TRUE(IsCryPlaying());
    EXPECT_FALSE(IsCryFinished());
    int frames = FramesUntilCryEnds();
    ASSERT_GT(frames, 100) << "the cry lasts its length";
    // The cry ends in the driver step, after the tasks of that frame have run. The task sees the
    // end, raises the volume and clears the songs one frame later.
    EXPECT_EQ(BgmVolX(), BGM_VOLUME_DUCKED >> 2) << "until the task sees the end";
    Frames(1);
    EXPECT_EQ(BgmVolX(), 64);
    EXPECT_TRUE(IsCryFinished());
    EXPECT_EQ(gCritterCrySongs[0].trackCount, 0) << "the cry songs are cleared";
}

TEST_F(CritterCryTest, DuckingLastsAtLeastTwoFrames)
{
    // A cry that never starts (its index is beyond the tables).
    PlayCry_Normal(279, 0);
    EXPECT_EQ(gMPlay_CritterCry, nullptr);
    EXPECT_EQ(BgmVolX(), BGM_VOLUME_DUCKED >> 2);
    // Even without a cry to wait for, the volume stays down for two frames and returns in the
    // third.
    Frames(2);
    EXPECT_EQ(BgmVolX(), BGM_VOLUME_DUCKED >> 2);
    Frames(1);
    EXPECT_EQ(BgmVolX(), 64);
}

struct DuckCase
{
    const char *what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*play)(void);
    u32 battleType;
    u8 questLogState;
    bool ducked;     // while the cry plays
    // True also for calls that leave the volume alone, since it then stays at 64.
    bool restored;   // after it ended
    bool plays;
};

TEST_F(CritterCryTest, WhichCallsLowerAndRestoreTheMusic)
{
    // The double release lowers the music and leaves raising it to its caller, so the volume stays
    // down after the cry. In a multi battle, or with mode 1, it does not lower it at all.
    const DuckCase cases[] = {
        {"by mode 1", [] { PlayCry_ByMode(25, 0, 1); }, 0, 0, false, true, true},
        {"by mode 2", [] { PlayCry_ByMode(25, 0, 2); }, 0, 0, true, true, true},
        {"without ducking", [] { PlayCry_NormalNoDucking(25, 0, 100, 10); }, 0, 0, false, true, true},
        {"release double", [] { PlayCry_ReleaseDouble(25, 0, 0); }, 0, 0, true, false, true},
        {"release double, multi battle", [] { PlayCry_ReleaseDouble(25, 0, 0); }, BATTLE_TYPE_MULTI, 0, false, true,
         true},
        {"release double, mode 1", [] { PlayCry_ReleaseDouble(25, 0, 1); }, 0, 0, false, true, true},
        {"script", [] { PlayCry_Script(25, 0); }, 0, 0, true, true, true},
        {"script during playback", [] { PlayCry_Script(25, 0); }, 0, QL_STATE_PLAYBACK, false, true, false},
        {"script in the last scene", [] { PlayCry_Script(25, 0); }, 0, QL_STATE_PLAYBACK_LAST, false, true, false},
    };
    for (const DuckCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        gBattleTypeFlags = c.battleType;
        gQuestLogState = c.questLogState;
        c.play();
        Frames(1);
        EXPECT_EQ(IsCryPlaying(), c.plays);
        EXPECT_EQ(BgmVolX(), c.ducked ? BGM_VOLUME_DUCKED >> 2 : 64);
        // The result is not needed. In rows without a cry this returns after one frame.
        FramesUntilCryEnds();
        Frames(3);
        EXPECT_EQ(BgmVolX(), c.restored ? 64 : BGM_VOLUME_DUCKED >> 2);
    }
}

struct CryIdCase
{
    u16 species;
    int cry;   // -1: nothing plays
};

TEST_F(CritterCryTest, CryIndexesAreCheckedAgainstTheTables)
{
    // Species 1 to 251 use entry species - 1, and 252 to 276 share entry 200. From 277 on,
    // sCorranSpeciesIdToCryId[species - 277] gives the entry, so 278 reads index 1 and gets 387.
    // The row with SPECIES_CRY_TABLE_SIZE reads one place past that table and must be refused, as
    // must 0, for which species - 1 has no entry.
    const CryIdCase cases[] = {
        {1, 0},
        {251, 250},
        {252, 200},
        {276, 200},
        {277, 280},
        {278, 387},
        {279, -1},
        {280, -1},
        {0, -1},
        {276 + SPECIES_CRY_TABLE_SIZE + 1, -1},
        {0xFFFF, -1},
    };
    for (const CryIdCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "species " << c.species);
        SetUp();
        // A marker the call would not set itself: an unchanged pointer proves that no cry started,
        // and a started one moves it to player 0.
        MusicPlayerInfo *before = &gCritterCryMusicPlayers[1];
        gMPlay_CritterCry = before;
        // A wrong length on purpose, so that the 140 below must come from the call.
        SetCritterCryLength(1);
        PlayCry_NormalNoDucking(c.species, 0, 100, 10);
        EXPECT_EQ(gCritterCrySong.length, 140) << "the parameters are set in every case";
        if (c.cry < 0)
        {
            EXPECT_EQ(gMPlay_CritterCry, before);
            EXPECT_EQ(gCritterCryMusicPlayers[0].songHeader, 0u);
            continue;
        }
        EXPECT_EQ(gMPlay_CritterCry, &gCritterCryMusicPlayers[0]);
        EXPECT_EQ(CryTone(), &gCryTable[c.cry]);
    }
}

struct ModeCase
{
    u8 mode;
    u8 volume;
    u16 length;
    u8 release;
    u8 tracks;
    bool reversed;
};

TEST_F(CritterCryTest, ModesChooseTheCryParameters)
{
    // Modes 13 and 200 give the same values as mode 0, so a mode without a rule of its own falls
    // back to the defaults. Modes 4 and 9 play from the reversed table, and modes 2 and 4 use a
    // second track.
    const ModeCase cases[] = {
        {0, 110, 140, 0, 1, false},
        {1, 110, 20, 225, 1, false},
        {2, 90, 140, 225, 2, false},
        {4, 90, 25, 100, 2, true},
        {9, 110, 15, 125, 1, true},
        {12, 110, 20, 225, 1, false},
        {13, 110, 140, 0, 1, false},
        {200, 110, 140, 0, 1, false},
    };
    for (const ModeCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << (int)c.mode);
        SetUp();
        // Through the release-double call, which passes its volume of 120;
        // modes with a volume of their own use it instead.
        PlayCry_ReleaseDouble(25, -20, c.mode);
        const CritterCrySong &song = gCritterCrySongs[0];
        // A 110 in the table stands for a mode that has no volume of its own, where the 120 passed
        // in must appear. The 90 of modes 2 and 4 replaces it.
        EXPECT_EQ(song.volumeValue, c.volume == 110 ? 120 : c.volume);
        EXPECT_EQ(song.length, c.length);
        EXPECT_EQ(song.releaseValue, c.release);
        EXPECT_EQ(song.trackCount, c.tracks);
        EXPECT_EQ(song.priority, 10);
        // Pan is stored around a centre of 64, so -20 becomes 44.
        EXPECT_EQ(song.panValue, 64 - 20);
        EXPECT_EQ(CryTone(), c.reversed ? &gCryTable_Reverse[24] : &gCryTable[24]);
    }
}

TEST_F(CritterCryTest, CryQueriesAndStops)
{
    EXPECT_FALSE(IsCryPlayingOrClearCrySongs());
    PlayCry_NormalNoDucking(25, 0, 100, 10);
    Frames(1);
    EXPECT_TRUE(IsCryPlayingOrClearCrySongs());
    // The query clears the cry songs when nothing plays, so while a cry is running it must leave
    // them alone.
    EXPECT_NE(gCritterCrySongs[0].trackCount, 0);
    StopCryAndClearCrySongs();
    EXPECT_FALSE(IsCryPlaying());
    EXPECT_EQ(gCritterCrySongs[0].trackCount, 0);
    EXPECT_TRUE(gCritterCryMusicPlayers[0].status & MPLAY_STATUS_PAUSE);
}

// --- Sound effects ---

struct EffectCase
{
    const char *what;
    u8 disableMusicChange;
    u8 questLogState;
    bool plays;
};

TEST_F(SoundTest, PlaySEIsSilentWhileMapMusicChangesAreDisabled)
{
    const EffectCase cases[] = {
        {"normally", 0, 0, true},
        {"keeping the map's music", 2, 0, false},
        {"stopping the map's music", 1, 0, false},
        {"during quest-log playback", 0, QL_STATE_PLAYBACK, false},
        {"in the playback's last scene", 0, QL_STATE_PLAYBACK_LAST, true},
    };
    for (const EffectCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        gDisableMapMusicChangeOnMapLoad = c.disableMusicChange;
        gQuestLogState = c.questLogState;
        PlaySE(SONG_EFFECT);
        // Checked without running a frame, since PlaySE hands the song to its player at once. A
        // suppressed effect leaves the 0 from SetUp.
        EXPECT_EQ(gMPlayInfo_SE1.songHeader, c.plays ? HeaderOf(SONG_EFFECT) : 0u);
    }
}

struct RequestCase
{
    int request;
    bool plays;
};

TEST_F(SoundTest, RequestedEffectIsCheckedBeforeItIsNarrowed)
{
    // The last two rows would both become 30, the valid SONG_EFFECT, if they were cut to 16 bits
    // before the check. SONG_COUNT is the first number past the songs.
    const RequestCase cases[] = {
        {SONG_EFFECT, true},
        {0, false},
        {-1, false},
        {SONG_COUNT, false},
        {65536 + SONG_EFFECT, false},
        {-65536 + SONG_EFFECT, false},
    };
    for (const RequestCase &c : cases)
    {
        SCOPED_TRACE(c.request);
        SetUp();
        EXPECT_EQ(PlayRequestedSE(c.request), c.plays);
        EXPECT_EQ(gMPlayInfo_SE1.songHeader, c.plays ? HeaderOf(SONG_EFFECT) : 0u);
    }
}

TEST_F(SoundTest, PannedEffectsPanTheirTracksAtOnce)
{
    PlaySE1WithPanning(SONG_EFFECT, -40);
    EXPECT_EQ(gMPlayTrack_SE1[0].panX, -40) << "before the first tick";
    PlaySE2WithPanning(SONG_EFFECT_2, 30);
    EXPECT_EQ(gMPlayTrack_SE2[0].panX, 30);
    Frames(2);
    // The first tick resets the tracks of a newly started song, and a pan set before it has to
    // survive that.
    EXPECT_EQ(gMPlayTrack_SE1[0].panX, -40) << "the start reset does not undo it";
    SE12PanpotControl(10);
    EXPECT_EQ(gMPlayTrack_SE1[0].panX, 10);
    EXPECT_EQ(gMPlayTrack_SE2[0].panX, 10);
    // The song's own pan counts twice, the external pan once.
    Frames(1);
    // Both effects play the same track data with the same pan, so their right volumes agree. A pan
    // of 10 to the right makes right louder than left.
    EXPECT_EQ(gMPlayTrack_SE1[0].volMR, gMPlayTrack_SE2[0].volMR);
    EXPECT_GT(gMPlayTrack_SE1[0].volMR, gMPlayTrack_SE1[0].volML);
}

TEST_F(SoundTest, EffectPlayingQueries)
{
    EXPECT_FALSE(IsSEPlaying());
    EXPECT_FALSE(IsSpecialSEPlaying());
    PlaySE(SONG_EFFECT);
    PlaySE(SONG_SPECIAL);
    Frames(1);
    EXPECT_TRUE(IsSEPlaying());
    EXPECT_TRUE(IsSpecialSEPlaying());
    sq4MPlayStop(&gMPlayInfo_SE1);
    EXPECT_FALSE(IsSEPlaying()) << "both effect players paused, though SE1 holds tracks";
    // A stopped player keeps its tracks flag, so the query must look at the pause flag as well.
    EXPECT_TRUE(gMPlayInfo_SE1.status & MPLAY_STATUS_TRACKS);
    // SE1 is still paused here; one running effect player is enough for the query.
    PlaySE(SONG_EFFECT_2);
    Frames(1);
    EXPECT_TRUE(IsSEPlaying());
    sq4MPlayStop(&gMPlayInfo_SE3);
    EXPECT_FALSE(IsSpecialSEPlaying());
}

}   // namespace
