// Map music. A new map song starts on the next frame; a fade-out waits for
// the music player to fall silent (and for a running fanfare to end) before
// the next song starts or fades in.
#include "system/map_music.h"

#include "system/sound.h"

// Tracks which song the map wants and moves it through a small set of states. Requests set the
// current song, the next song and the state; MapMusicMain, called once per frame, then carries out
// what is pending. Fade-outs and FadeInNewMapMusic call the sound code at once, while a plain
// start is left to the next MapMusicMain call. A later request overwrites an earlier one, since
// there is one place for the next song and no queue.
static u16 sCurrentMapMusic;
static u16 sNextMapMusic;
static u8 sMapMusicState;
static u8 sMapMusicFadeInSpeed;

void InitMapMusic(void)
{
    gDisableMusic = FALSE;
    ResetMapMusic();
}

void ResetMapMusic(void)
{
    sCurrentMapMusic = 0;
    sNextMapMusic = 0;
    sMapMusicState = MAP_MUSIC_IDLE;
    sMapMusicFadeInSpeed = 0;
}

u16 GetCurrentMapMusic(void)
{
    return sCurrentMapMusic;
}

u8 GetMapMusicState(void)
{
    return sMapMusicState;
}

u16 GetNextMapMusic(void)
{
    return sNextMapMusic;
}

void PlayNewMapMusic(u16 songNum)
{
    sCurrentMapMusic = songNum;
    sNextMapMusic = 0;
    sMapMusicState = MAP_MUSIC_START;
}

// Song 0 takes the normal start path, so the next MapMusicMain passes 0 to PlayBGM and the state
// ends as MAP_MUSIC_PLAYING, not idle.
void StopMapMusic(void)
{
    PlayNewMapMusic(0);
}

bool8 IsNotWaitingForBGMStop(void)
{
    return sMapMusicState != MAP_MUSIC_FADE_OUT && sMapMusicState != MAP_MUSIC_FADE_OUT_THEN_PLAY &&
           sMapMusicState != MAP_MUSIC_FADE_OUT_THEN_FADE_IN;
}

// A second fade request while one runs keeps the running fade.
static void FadeOutOnce(u8 speed)
{
    if (IsNotWaitingForBGMStop())
        FadeOutBGM(speed);
}

void FadeOutMapMusic(u8 speed)
{
    // Has to come before the state changes: FadeOutOnce reads the old state, and with a fade-out
    // state already stored it would skip FadeOutBGM.
    FadeOutOnce(speed);
    sCurrentMapMusic = 0;
    sNextMapMusic = 0;
    sMapMusicState = MAP_MUSIC_FADE_OUT;
}

void FadeOutAndPlayNewMapMusic(u16 songNum, u8 speed)
{
    FadeOutOnce(speed);
    sCurrentMapMusic = 0;
    sNextMapMusic = songNum;
    sMapMusicState = MAP_MUSIC_FADE_OUT_THEN_PLAY;
}

void FadeOutAndFadeInNewMapMusic(u16 songNum, u8 fadeOutSpeed, u8 fadeInSpeed)
{
    FadeOutOnce(fadeOutSpeed);
    sCurrentMapMusic = 0;
    sNextMapMusic = songNum;
    sMapMusicState = MAP_MUSIC_FADE_OUT_THEN_FADE_IN;
    sMapMusicFadeInSpeed = fadeInSpeed;
}

void FadeInNewMapMusic(u16 songNum, u8 speed)
{
    FadeInNewBGM(songNum, speed);
    sCurrentMapMusic = songNum;
    sNextMapMusic = 0;
    sMapMusicState = MAP_MUSIC_PLAYING;
    sMapMusicFadeInSpeed = 0;
}

void MapMusicMain(void)
{
    switch (sMapMusicState)
    {
    case MAP_MUSIC_START:
        sMapMusicState = MAP_MUSIC_PLAYING;
        PlayBGM(sCurrentMapMusic);
        break;
    case MAP_MUSIC_FADE_OUT:
        if (IsBGMStopped())
        {
            sNextMapMusic = 0;
            sMapMusicState = MAP_MUSIC_IDLE;
        }
        break;
    case MAP_MUSIC_FADE_OUT_THEN_PLAY:
        if (IsBGMStopped() && IsFanfareTaskInactive())
        {
            sCurrentMapMusic = sNextMapMusic;
            sNextMapMusic = 0;
            sMapMusicState = MAP_MUSIC_PLAYING;
            PlayBGM(sCurrentMapMusic);
        }
        break;
    case MAP_MUSIC_FADE_OUT_THEN_FADE_IN:
        // The arguments are passed by value, so FadeInNewMapMusic can clear sNextMapMusic and the
        // fade-in speed without losing them.
        if (IsBGMStopped() && IsFanfareTaskInactive())
            FadeInNewMapMusic(sNextMapMusic, sMapMusicFadeInSpeed);
        break;
    }
}
