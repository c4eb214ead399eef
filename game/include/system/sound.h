// The game's sound calls on top of the sound driver: background music on the
// BGM player, fanfares that interrupt it and resume it, creature cries with
// the music lowered while they sound, and sound effects with panning. Map
// music with its deferred changes is in map_music.h.
#pragma once
#include "pc_asset.h"
#include "system/sound_driver.h"
#include "vnt/types.h"

enum
{
    FANFARE_COUNT = 14,
    CRY_COUNT = 388,
    CRY_MODE_COUNT = 13,
    SONG_SILENCE = 0,
    SONG_LEVEL_UP = 257,
    SONG_NONE = 0xFFFF,   // a music start with it plays silence
    FANFARE_DEFAULT_FRAMES = 80,
    FANFARE_QUEST_LOG_FRAMES = 255,
    BGM_VOLUME_FULL = 256,
    BGM_VOLUME_DUCKED = 85,
    BGM_VOLUME_HELP = 128,
    SOUND_TASK_PRIORITY = 80,
    TRACKS_ALL = 0xFFFF,
};

struct Fanfare
{
    u16 songNum;
    u16 duration;   // frames
};
static_assert(sizeof(Fanfare) == 4);

// Pack data, by fanfare number and by cry index.
PC_ASSET_EXTERN(Fanfare, sFanfares, FANFARE_COUNT);
PC_ASSET_EXTERN(ToneData, gCryTable, CRY_COUNT);
PC_ASSET_EXTERN(ToneData, gCryTable_Reverse, CRY_COUNT);

// While set, every music start plays silence.
extern bool8 gDisableMusic;
// The cry player of the last cry; null until the first cry.
extern MusicPlayerInfo *gMPlay_CritterCry;
// Frames before the ducking task starts watching the cry.
extern u8 gCritterCryBGMDuckingCounter;

// Background music.
void PlayBGM(u16 songNum);
// Starts the song silent and paused, then fades it in at speed.
void FadeInNewBGM(u16 songNum, u8 speed);
void FadeOutBGM(u8 speed);
void FadeInBGM(u8 speed);
void FadeOutBGMTemporarily(u8 speed);
bool8 IsBGMPlaying(void);
bool8 IsBGMStopped(void);
bool8 IsBGMPausedOrStopped(void);
// A scene's own music volume, kept while the help screen is open.
void SetBGMVolume_SuppressHelpSystemReduction(u16 volume);
void BGMVolumeMax_EnableHelpSystemReduction(void);

// Fanfares. A fanfare number outside the table plays nothing.
void PlayFanfare(u16 songNum);
void PlayFanfareByFanfareNum(u8 fanfareNum);
// FALSE while the fanfare's frames run (counting them down); then silence
// (stop) or the music resumes, and TRUE.
bool8 WaitFanfare(bool8 stop);
void StopFanfareByFanfareNum(u8 fanfareNum);
void CreateFanfareTask(void);
bool8 IsFanfareTaskInactive(void);

// Sound effects.
void PlaySE(u16 songNum);
void PlaySE1WithPanning(u16 songNum, s8 pan);
void PlaySE2WithPanning(u16 songNum, s8 pan);
void PlaySE12WithPanning(u16 songNum, s8 pan);
void SE12PanpotControl(s8 pan);
bool8 IsSEPlaying(void);
bool8 IsSpecialSEPlaying(void);
// The command line's sound-effect request: plays it through PlaySE when it
// names a song of the table; FALSE, playing nothing, when it names none.
bool8 PlayRequestedSE(int songNum);

// Creature cries, by species number; modes 0-12 (others play as mode 0).
void PlayCry_Normal(u16 species, s8 pan);
void PlayCry_NormalNoDucking(u16 species, s8 pan, s8 volume, u8 priority);
void PlayCry_ByMode(u16 species, s8 pan, u8 mode);
void PlayCry_ReleaseDouble(u16 species, s8 pan, u8 mode);
void PlayCry_Script(u16 species, u8 mode);
void StopCry(void);
void StopCryAndClearCrySongs(void);
bool8 IsCryPlaying(void);
bool8 IsCryPlayingOrClearCrySongs(void);
bool8 IsCryFinished(void);
void RestoreBGMVolumeAfterCritterCry(void);
