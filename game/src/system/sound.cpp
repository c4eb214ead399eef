// The game's sound calls: background music, fanfares, creature cries and
// sound effects, on top of the sound driver. Everything runs on the game
// fiber; fanfares and the music's return after a cry are timed by two tasks.
#include "system/sound.h"

#include "battle/battle_main.h"
#include "system/main.h"
#include "overworld/overworld.h"
#include "script/quest_log.h"
#include "script/help_system.h"
#include "critter/cry_ids.h"
#include "gfx/task.h"

// Turns the game's sound requests into driver calls: music on gMPlayInfo_BGM, panned effects on
// SE1 and SE2, cries on whichever player the driver hands back. Music starts pass through
// MusicToStart, so gDisableMusic swaps them for silence. A fanfare pauses the music and sets
// sFanfareCounter, which either Task_Fanfare or a caller polling WaitFanfare counts down before
// the music resumes. A cry fills in the driver's shared cry song and starts it; the usual kind
// also lowers the music until Task_DuckBGMForCritterCry finds the cry ended.
bool8 gDisableMusic;
// Player of the latest cry that was started. It is null before the first one, which the driver's
// stop and is-playing calls accept.
MusicPlayerInfo *gMPlay_CritterCry;
// Runs the volume task still has to wait before it first asks whether the cry has ended.
u8 gCritterCryBGMDuckingCounter;

// WaitFanfare and Task_Fanfare both count this down, so using the two together would halve the
// fanfare's time.
static u16 sFanfareCounter;

PC_ASSET_DATA(Fanfare, sFanfares, FANFARE_COUNT);
// Cries are direct-sound voices: every `wav` names a wave.
PC_ASSET_DATA(ToneData, gCryTable, CRY_COUNT);
PC_ASSET_ADDRS(gCryTable, offsetof(ToneData, wav), sizeof(ToneData));
// Indexed by the same cry number as gCryTable.
PC_ASSET_DATA(ToneData, gCryTable_Reverse, CRY_COUNT);
PC_ASSET_ADDRS(gCryTable_Reverse, offsetof(ToneData, wav), sizeof(ToneData));

static void Task_Fanfare(u8 taskId);
static void Task_DuckBGMForCritterCry(u8 taskId);

static bool IsQuestLogPlayback(void)
{
    return gQuestLogState == QL_STATE_PLAYBACK;
}

// --- Background music ---

static u16 MusicToStart(u16 songNum)
{
    return gDisableMusic || songNum == SONG_NONE ? (u16)SONG_SILENCE : songNum;
}

void PlayBGM(u16 songNum)
{
    sq4SongNumStart(MusicToStart(songNum));
}

void FadeInNewBGM(u16 songNum, u8 speed)
{
    songNum = MusicToStart(songNum);
    sq4SongNumStart(songNum);
    // The volume is set on freshly reset tracks; left to the first tick, the reset would undo it
    // and the song would begin loud.
    sq4MPlayImmInit(&gMPlayInfo_BGM);
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, TRACKS_ALL, 0);
    // Pauses the song but leaves it loaded, so the fade-in below can release it at level 0. The
    // fade has to come last, because starting a song cancels a running fade.
    sq4SongNumStop(songNum);
    sq4MPlayFadeIn(&gMPlayInfo_BGM, speed);
}

// At the end of this fade the tracks are dropped, so FadeInBGM cannot bring the song back;
// FadeOutBGMTemporarily leaves it paused and resumable.
void FadeOutBGM(u8 speed)
{
    sq4MPlayFadeOut(&gMPlayInfo_BGM, speed);
}

void FadeInBGM(u8 speed)
{
    sq4MPlayFadeIn(&gMPlayInfo_BGM, speed);
}

void FadeOutBGMTemporarily(u8 speed)
{
    sq4MPlayFadeOutTemporarily(&gMPlayInfo_BGM, speed);
}

static bool HasActiveTracks(const MusicPlayerInfo *info)
{
    return (info->status & MPLAY_STATUS_TRACKS) != 0;
}

static bool IsPaused(const MusicPlayerInfo *info)
{
    return (info->status & MPLAY_STATUS_PAUSE) != 0;
}

bool8 IsBGMPlaying(void)
{
    // Starting a song zeroes the status word, so this stays false after PlayBGM until the
    // sequencer marks the tracks as running.
    return HasActiveTracks(&gMPlayInfo_BGM) && !IsPaused(&gMPlayInfo_BGM);
}

bool8 IsBGMStopped(void)
{
    return !HasActiveTracks(&gMPlayInfo_BGM);
}

bool8 IsBGMPausedOrStopped(void)
{
    return IsPaused(&gMPlayInfo_BGM) || !HasActiveTracks(&gMPlayInfo_BGM);
}

// Writes the same track volume that a fade writes, so a fade in progress overrides this at its
// next step.
static void SetBGMVolume(u16 volume)
{
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, TRACKS_ALL, volume);
}

void SetBGMVolume_SuppressHelpSystemReduction(u16 volume)
{
    gDisableHelpSystemVolumeReduce = TRUE;
    SetBGMVolume(volume);
}

void BGMVolumeMax_EnableHelpSystemReduction(void)
{
    gDisableHelpSystemVolumeReduce = FALSE;
    SetBGMVolume(BGM_VOLUME_FULL);
}

// --- Fanfares ---

// Stops the music and starts the fanfare song for that many frames; during
// quest-log playback only the frames are held, silently.
static void StartFanfare(u16 songNum, u16 frames)
{
    if (IsQuestLogPlayback())
    {
        // The count is still set so that whoever waits for the fanfare finishes normally.
        sFanfareCounter = FANFARE_QUEST_LOG_FRAMES;
        return;
    }
    sq4MPlayStop(&gMPlayInfo_BGM);
    sFanfareCounter = frames;
    sq4SongNumStart(songNum);
}

// Creates no task, so the caller must poll WaitFanfare to get the music back. A number past the
// table does nothing.
void PlayFanfareByFanfareNum(u8 fanfareNum)
{
    if (fanfareNum >= FANFARE_COUNT)
        return;
    StartFanfare(sFanfares[fanfareNum].songNum, sFanfares[fanfareNum].duration);
}

void PlayFanfare(u16 songNum)
{
    // A song missing from the fanfare table is replaced by this one and its default length.
    u16 song = SONG_LEVEL_UP;
    u16 frames = FANFARE_DEFAULT_FRAMES;
    for (const Fanfare &fanfare : sFanfares)
    {
        if (fanfare.songNum == songNum)
        {
            song = fanfare.songNum;
            frames = fanfare.duration;
            break;
        }
    }
    StartFanfare(song, frames);
    CreateFanfareTask();
}

// Meant to be polled once a frame: with 3 frames set it returns FALSE three times and TRUE on the
// fourth call. With stop set, silence is started instead of resuming the music.
bool8 WaitFanfare(bool8 stop)
{
    if (sFanfareCounter != 0)
    {
        sFanfareCounter--;
        return FALSE;
    }
    if (stop)
        sq4SongNumStart(SONG_SILENCE);
    else
        sq4MPlayContinue(&gMPlayInfo_BGM);
    return TRUE;
}

void StopFanfareByFanfareNum(u8 fanfareNum)
{
    if (fanfareNum < FANFARE_COUNT)
        sq4SongNumStop(sFanfares[fanfareNum].songNum);
}

static void Task_Fanfare(u8 taskId)
{
    if (sFanfareCounter != 0)
    {
        sFanfareCounter--;
        return;
    }
    sq4MPlayContinue(&gMPlayInfo_BGM);
    DestroyTask(taskId);
}

void CreateFanfareTask(void)
{
    // A fanfare begun while the task runs needs no second task, since StartFanfare has already
    // reloaded the shared counter.
    if (!FuncIsActiveTask(Task_Fanfare))
        CreateTask(Task_Fanfare, SOUND_TASK_PRIORITY);
}

bool8 IsFanfareTaskInactive(void)
{
    return !FuncIsActiveTask(Task_Fanfare);
}

// --- Sound effects ---

void PlaySE(u16 songNum)
{
    if (gDisableMapMusicChangeOnMapLoad == 0 && !IsQuestLogPlayback())
        sq4SongNumStart(songNum);
}

// TRUE means the number was in range, not that a sound was heard, as PlaySE may still drop it. The
// test is made on the int because narrowing first would turn 65537 into 1.
bool8 PlayRequestedSE(int songNum)
{
    if (songNum <= SONG_SILENCE || songNum >= SONG_COUNT)
        return FALSE;
    PlaySE((u16)songNum);
    return TRUE;
}

// Starts the song, resets its tracks now rather than on the first tick, so
// that the pan reaches them, and pans them.
static void StartPanned(u16 songNum, s8 pan, MusicPlayerInfo *a, MusicPlayerInfo *b)
{
    sq4SongNumStart(songNum);
    sq4MPlayImmInit(a);
    if (b != nullptr)
        sq4MPlayImmInit(b);
    sq4MPlayPanpotControl(a, TRACKS_ALL, pan);
    if (b != nullptr)
        sq4MPlayPanpotControl(b, TRACKS_ALL, pan);
}

void PlaySE1WithPanning(u16 songNum, s8 pan)
{
    StartPanned(songNum, pan, &gMPlayInfo_SE1, nullptr);
}

void PlaySE2WithPanning(u16 songNum, s8 pan)
{
    StartPanned(songNum, pan, &gMPlayInfo_SE2, nullptr);
}

void PlaySE12WithPanning(u16 songNum, s8 pan)
{
    // The song table decides which player takes the song, so both are panned; an effect already
    // running on the other one moves too.
    StartPanned(songNum, pan, &gMPlayInfo_SE1, &gMPlayInfo_SE2);
}

void SE12PanpotControl(s8 pan)
{
    sq4MPlayPanpotControl(&gMPlayInfo_SE1, TRACKS_ALL, pan);
    sq4MPlayPanpotControl(&gMPlayInfo_SE2, TRACKS_ALL, pan);
}

bool8 IsSEPlaying(void)
{
    if (IsPaused(&gMPlayInfo_SE1) && IsPaused(&gMPlayInfo_SE2))
        return FALSE;
    return HasActiveTracks(&gMPlayInfo_SE1) || HasActiveTracks(&gMPlayInfo_SE2);
}

bool8 IsSpecialSEPlaying(void)
{
    return HasActiveTracks(&gMPlayInfo_SE3) && !IsPaused(&gMPlayInfo_SE3);
}

// --- Creature cries ---

#define CRY_ARG_VOLUME (-1)   // the mode keeps the caller's volume

// One cry variant, copied field by field into the driver's cry song by PlayCryInternal.
struct CryMode
{
    s16 volume;   // CRY_ARG_VOLUME or the mode's own
    // Key in the high byte and fine tune in the low one: 15360 is 0x3C00, key 60 with no offset.
    s16 pitch;
    u16 length;
    u8 release;
    // Nonzero adds a second track, detuned from the first by this much.
    s8 chorus;
    bool8 reversed;
};

// The row number is the mode, and row 0 also serves modes past the end. Modes 11 and 12 repeat 0
// and 1 at pitch 15000 instead of 15360.
static const CryMode sCryModes[CRY_MODE_COUNT] = {
    {CRY_ARG_VOLUME, 15360, 140, 0, 0, FALSE},
    {CRY_ARG_VOLUME, 15360, 20, 225, 0, FALSE},
    {90, 15600, 140, 225, 20, FALSE},
    {90, 15800, 50, 200, 20, FALSE},
    {90, 15600, 25, 100, -64, TRUE},
    {CRY_ARG_VOLUME, 14440, 140, 200, 0, FALSE},
    {90, 15555, 140, 220, -64, FALSE},
    {CRY_ARG_VOLUME, 14848, 10, 100, 0, FALSE},
    {CRY_ARG_VOLUME, 15616, 60, 225, 0, FALSE},
    {CRY_ARG_VOLUME, 15200, 15, 125, 0, TRUE},
    {CRY_ARG_VOLUME, 15200, 100, 225, 0, FALSE},
    {CRY_ARG_VOLUME, 15000, 140, 0, 0, FALSE},
    {CRY_ARG_VOLUME, 15000, 20, 225, 0, FALSE},
};

static void PlayCryInternal(u16 species, s8 pan, s8 volume, u8 priority, u8 mode)
{
    const CryMode &m = sCryModes[mode < CRY_MODE_COUNT ? mode : 0];
    SetCritterCryVolume((u8)(m.volume == CRY_ARG_VOLUME ? volume : m.volume));
    SetCritterCryPanpot(pan);
    SetCritterCryPitch(m.pitch);
    SetCritterCryLength(m.length);
    SetCritterCryProgress(0);
    SetCritterCryRelease(m.release);
    // Has to follow the pitch call, because the second track's tune is worked out from the
    // first's. Zero goes back to one track, so the last cry's chorus does not linger.
    SetCritterCryChorus(m.chorus);
    SetCritterCryPriority(priority);
    // A cry index beyond the tables plays nothing.
    u16 cry = SpeciesToCryId((u16)(species - 1));
    // Leaving here keeps gMPlay_CritterCry on the previous cry's player.
    if (cry >= CRY_COUNT)
        return;
    gMPlay_CritterCry = SetCritterCryTone(m.reversed ? &gCryTable_Reverse[cry] : &gCryTable[cry]);
}

static void DuckBGM(void)
{
    SetBGMVolume(BGM_VOLUME_DUCKED);
}

// The cry of the usual kind: the music lowered until the cry has ended.
static void PlayDuckedCry(u16 species, s8 pan, u8 mode)
{
    DuckBGM();
    PlayCryInternal(species, pan, 120, 10, mode);
    // A newly started cry holds no channel yet and would look finished, so the task skips two runs
    // before checking. It is set again for each cry, so a task already running waits for the new
    // one.
    gCritterCryBGMDuckingCounter = 2;
    RestoreBGMVolumeAfterCritterCry();
}

void PlayCry_Normal(u16 species, s8 pan)
{
    PlayDuckedCry(species, pan, 0);
}

void PlayCry_NormalNoDucking(u16 species, s8 pan, s8 volume, u8 priority)
{
    PlayCryInternal(species, pan, volume, priority, 0);
}

void PlayCry_ByMode(u16 species, s8 pan, u8 mode)
{
    // Mode 1 leaves the music's volume alone.
    if (mode == 1)
        PlayCryInternal(species, pan, 120, 10, 1);
    else
        PlayDuckedCry(species, pan, mode);
}

void PlayCry_ReleaseDouble(u16 species, s8 pan, u8 mode)
{
    // Starts no restoring task: the music stays lowered until the caller uses
    // RestoreBGMVolumeAfterCritterCry.
    if (mode != 1 && !(gBattleTypeFlags & BATTLE_TYPE_MULTI))
        DuckBGM();
    PlayCryInternal(species, pan, 120, 10, mode);
}

void PlayCry_Script(u16 species, u8 mode)
{
    if (gQuestLogState != QL_STATE_PLAYBACK && gQuestLogState != QL_STATE_PLAYBACK_LAST)
    {
        DuckBGM();
        PlayCryInternal(species, 0, 120, 10, mode);
    }
    // Done even when playback mutes the cry, so a script polling IsCryFinished still waits for the
    // task to end.
    gCritterCryBGMDuckingCounter = 2;
    RestoreBGMVolumeAfterCritterCry();
}

void StopCry(void)
{
    sq4MPlayStop(gMPlay_CritterCry);
}

void StopCryAndClearCrySongs(void)
{
    StopCry();
    ClearCritterCrySongs();
}

bool8 IsCryPlaying(void)
{
    return IsCritterCryPlaying(gMPlay_CritterCry) ? TRUE : FALSE;
}

bool8 IsCryPlayingOrClearCrySongs(void)
{
    if (IsCritterCryPlaying(gMPlay_CritterCry))
        return TRUE;
    ClearCritterCrySongs();
    return FALSE;
}

bool8 IsCryFinished(void)
{
    // Looks at the volume task rather than the cry itself, so a cry played without ducking does
    // not hold this back.
    if (FuncIsActiveTask(Task_DuckBGMForCritterCry))
        return FALSE;
    ClearCritterCrySongs();
    return TRUE;
}

static void Task_DuckBGMForCritterCry(u8 taskId)
{
    if (gCritterCryBGMDuckingCounter != 0)
    {
        gCritterCryBGMDuckingCounter--;
        return;
    }
    if (!IsCritterCryPlaying(gMPlay_CritterCry))
    {
        SetBGMVolume(BGM_VOLUME_FULL);
        DestroyTask(taskId);
    }
}

// Leaves the counter to the caller; at zero, the task checks the cry on its first run.
void RestoreBGMVolumeAfterCritterCry(void)
{
    if (!FuncIsActiveTask(Task_DuckBGMForCritterCry))
        CreateTask(Task_DuckBGMForCritterCry, SOUND_TASK_PRIORITY);
}
