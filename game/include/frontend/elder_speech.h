// The new-game scene with the professor's speech.
#pragma once
#include "vnt/types.h"

// Starts the new-game scene. Placeholder until the speech lands: the player
// takes the name and gender a test chose, then the new game starts.
void StartNewGameScene(void);
// The name (up to 7 characters and the end mark) and gender the placeholder
// gives; a null name leaves the save's name.
void SetNewGameSceneAnswersForTest(const u8 *name, u8 gender);
