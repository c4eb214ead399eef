// The records kept of link battles. The update after a link battle only
// notes its call until the records themselves are kept.
#include "battle/battle_records.h"

#include "overworld/overworld.h"

void UpdatePlayerLinkBattleRecords(u32 battlerId)
{
    (void)battlerId;
    FieldPlaceholderCalled("UpdatePlayerLinkBattleRecords");
}
