// The play-time counter.
#include "system/play_time.h"

#include "system/save.h"

// Counts play time in the save block as hours, minutes, seconds and sixtieths, one step for each
// PlayTimeCounter_Update call while the state is running.
#define PLAY_TIME_MAX_HOURS 999

static u8 sPlayTimeCounterState;

void PlayTimeCounter_Reset(void)
{
    sPlayTimeCounterState = PLAY_TIME_STOPPED;
    gSaveBlock2Ptr->playTimeHours = 0;
    gSaveBlock2Ptr->playTimeMinutes = 0;
    gSaveBlock2Ptr->playTimeSeconds = 0;
    gSaveBlock2Ptr->playTimeVBlanks = 0;
}

void PlayTimeCounter_Start(void)
{
    sPlayTimeCounterState = PLAY_TIME_RUNNING;
    if (gSaveBlock2Ptr->playTimeHours > PLAY_TIME_MAX_HOURS)
        PlayTimeCounter_SetToMax();
}

void PlayTimeCounter_Stop(void)
{
    sPlayTimeCounterState = PLAY_TIME_STOPPED;
}

void PlayTimeCounter_Update(void)
{
    if (sPlayTimeCounterState != PLAY_TIME_RUNNING)
        return;
    SaveBlock2 *save = gSaveBlock2Ptr;
    if (++save->playTimeVBlanks < 60)
        return;
    save->playTimeVBlanks = 0;
    if (++save->playTimeSeconds < 60)
        return;
    save->playTimeSeconds = 0;
    if (++save->playTimeMinutes < 60)
        return;
    save->playTimeMinutes = 0;
    // From 999:59:59 the last carry gives 1000, which is over the limit, so the time is put back
    // to 999:59:59 instead of running on.
    if (++save->playTimeHours > PLAY_TIME_MAX_HOURS)
        PlayTimeCounter_SetToMax();
}

void PlayTimeCounter_SetToMax(void)
{
    // Update ignores this state, so the count stays put until Start sets it running again.
    sPlayTimeCounterState = PLAY_TIME_MAXED;
    gSaveBlock2Ptr->playTimeHours = PLAY_TIME_MAX_HOURS;
    gSaveBlock2Ptr->playTimeMinutes = 59;
    gSaveBlock2Ptr->playTimeSeconds = 59;
    gSaveBlock2Ptr->playTimeVBlanks = 59;
}
