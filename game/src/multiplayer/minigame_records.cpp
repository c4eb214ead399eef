// The link minigames' records and party checks (not built yet).
#include "multiplayer/minigame_records.h"
#include <cstring>
#include "system/save_blocks.h"

#include "overworld/overworld.h"

// Four of these functions only pass their own name to FieldPlaceholderCalled and answer 0,
// whatever the party or the records hold; ResetCritterJumpRecords does real work, zeroing the
// critterJump block of the save through gSaveBlock2Ptr.
u16 IsCritterJumpSpeciesInParty(void)
{
    FieldPlaceholderCalled("IsCritterJumpSpeciesInParty");
    return 0;
}

u16 ShowCritterJumpRecords(void)
{
    FieldPlaceholderCalled("ShowCritterJumpRecords");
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

void ResetCritterJumpRecords(void)
{
    memset(&gSaveBlock2Ptr->critterJump, 0, sizeof(gSaveBlock2Ptr->critterJump));
}
