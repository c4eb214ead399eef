// The new-game scene. Placeholder until the professor's speech lands: the
// name and gender a test chose, then the new game.
#include "frontend/elder_speech.h"

#include <cstring>

#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"

static u8 sName[PLAYER_NAME_LENGTH + 1] = {0xFF};
static bool8 sHasName;
static u8 sGender;

void SetNewGameSceneAnswersForTest(const u8 *name, u8 gender)
{
    sHasName = name != nullptr;
    if (sHasName)
        memcpy(sName, name, sizeof(sName));
    sGender = gender;
}

void StartNewGameScene(void)
{
    if (sHasName)
        memcpy(gSaveBlock2Ptr->playerName, sName, sizeof(sName));
    gSaveBlock2Ptr->playerGender = sGender;
    SetMainCallback2(CB2_NewGame);
}
