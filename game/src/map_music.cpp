// Map music. Placeholder until the music layer lands: no music plays.
#include "map_music.h"

void InitMapMusic(void)
{
}

void MapMusicMain(void)
{
}
