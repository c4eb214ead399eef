// Map music: the current map's song, with changes deferred to the next frame
// and fades that wait for the music (and a running fanfare) to end.
#pragma once
#include "vnt/types.h"

enum
{
    MAP_MUSIC_IDLE = 0,
    MAP_MUSIC_START = 1,
    MAP_MUSIC_PLAYING = 2,
    MAP_MUSIC_FADE_OUT = 5,
    MAP_MUSIC_FADE_OUT_THEN_PLAY = 6,
    MAP_MUSIC_FADE_OUT_THEN_FADE_IN = 7,
};

void InitMapMusic(void);
void ResetMapMusic(void);
u16 GetCurrentMapMusic(void);
void PlayNewMapMusic(u16 songNum);
void StopMapMusic(void);
void FadeOutMapMusic(u8 speed);
void FadeOutAndPlayNewMapMusic(u16 songNum, u8 speed);
void FadeOutAndFadeInNewMapMusic(u16 songNum, u8 fadeOutSpeed, u8 fadeInSpeed);
void FadeInNewMapMusic(u16 songNum, u8 speed);
bool8 IsNotWaitingForBGMStop(void);
// The frame step, run by the game's main loop.
void MapMusicMain(void);

// For tests: the state (MAP_MUSIC_*) and the song waiting for the fade.
u8 GetMapMusicState(void);
u16 GetNextMapMusic(void);
