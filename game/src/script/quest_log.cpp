// The quest log. Placeholder until the quest log lands: its playback state
// is read as set, no screen is taken over, nothing points into SaveBlock1; putting its window back only counts the
// calls.
#include "script/quest_log.h"

u8 gQuestLogPlaybackState;

u8 QL_GetPlaybackState(void)
{
    return gQuestLogPlaybackState;
}

bool8 QL_AvoidDisplay(void (*callback)(void))
{
    (void)callback;
    return FALSE;
}

void QL_AddASLROffset(SaveBlock1 *oldSaveBlock1)
{
    (void)oldSaveBlock1;
}
u8 gQuestLogState;

u32 gQuestLogWindow1Commits;

void CommitQuestLogWindow1(void)
{
    gQuestLogWindow1Commits++;
}

void QL_ResetDefeatedWildCritterRecord(void)
{
}

void QL_RestoreMapLayoutId(void)
{
}

void QuestLog_BackUpPalette(u16 offset, u16 size)
{
    (void)offset;
    (void)size;
}
