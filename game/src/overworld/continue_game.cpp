// Continuing a saved game. Placeholder until the field's warps land: the
// loaded game goes straight to the field's main callback.
#include "overworld/continue_game.h"

#include "overworld/overworld.h"
#include "system/main.h"

void CB2_ContinueSavedGame(void)
{
    SetMainCallback2(CB2_Overworld);
}
