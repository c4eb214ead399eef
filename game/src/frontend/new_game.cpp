// The front end's boot-time resets. Placeholder until the front-end screens
// land: the parties are emptied, and SaveBlock2 is cleared without the
// default options, which come with the options screen.
#include "frontend/new_game.h"

#include <cstring>

#include "critter/critter.h"
#include "system/save_blocks.h"

void ResetMenuAndCritterGlobals(void)
{
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    gPlayerPartyCount = 0;
}

void Sav2_ClearSetDefault(void)
{
    memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
}
