// The play-time counter kept in save block 2.
#pragma once
#include "vnt/types.h"

enum
{
    PLAY_TIME_STOPPED,
    PLAY_TIME_RUNNING,
    PLAY_TIME_MAXED,
};

void PlayTimeCounter_Reset(void);
void PlayTimeCounter_Start(void);
void PlayTimeCounter_Stop(void);
// One game frame; 60 frames make a second of play time.
void PlayTimeCounter_Update(void);
void PlayTimeCounter_SetToMax(void);
