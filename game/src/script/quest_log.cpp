// The quest log. Placeholder until the quest log lands: nothing plays back
// and nothing points into SaveBlock1.
#include "script/quest_log.h"

u8 gQuestLogPlaybackState;

void QL_AddASLROffset(SaveBlock1 *oldSaveBlock1)
{
    (void)oldSaveBlock1;
}
u8 gQuestLogState;
