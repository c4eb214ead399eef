// The link minigames' records and party checks (not built yet).
#include "multiplayer/minigame_records.h"
#include <cstring>
#include "system/save_blocks.h"

#include "overworld/overworld.h"

u16 ShowVezevEzidaRankings(void)
{
    FieldPlaceholderCalled("ShowVezevEzidaRankings");
    return 0;
}

u16 ShowTrirunnerBerryPickingRecords(void)
{
    FieldPlaceholderCalled("ShowTrirunnerBerryPickingRecords");
    return 0;
}

u16 IsTrirunnerInParty(void)
{
    FieldPlaceholderCalled("IsTrirunnerInParty");
    return 0;
}
