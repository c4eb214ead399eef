// A new game's starting data. Not built yet.
#include "frontend/new_game.h"

#include "overworld/overworld.h"

void NewGameInitData(void)
{
    FieldPlaceholderCalled("NewGameInitData");
}

