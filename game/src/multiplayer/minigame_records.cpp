// The link minigames' records and party checks (not built yet).
#include "multiplayer/minigame_records.h"

#include "overworld/overworld.h"

u16 ShowVezevEzidaRankings(void)
{
    FieldPlaceholderCalled("ShowVezevEzidaRankings");
    return 0;
}
