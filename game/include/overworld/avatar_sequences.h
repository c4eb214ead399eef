// The avatar's scripted sequences: getting off the water, boulder pushes and
// the mat tasks. Not built yet: each records its call; a boulder push and a
// surf stop change nothing.
#pragma once
#include "vnt/types.h"

void CreateStopSurfingTask(u8 direction);
// The same without the map music change (the quest log's recap).
void CreateStopSurfingTask_NoMusicChange(u8 direction);
void StartStrengthAnim(u8 objectEventId, u8 direction);
void PlayerAvatar_DoSecretBaseMatJump(void);
void PlayerAvatar_DoSecretBaseMatSpin(void);

// Specials not built yet: each records its call and answers 0.
u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void);
