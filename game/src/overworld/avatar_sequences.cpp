// The avatar's scripted sequences. Not built yet: every entry only records
// its call.
#include "overworld/avatar_sequences.h"

#include "overworld/overworld.h"

void CreateStopSurfingTask(u8 direction)
{
    (void)direction;
    FieldPlaceholderCalled("CreateStopSurfingTask");
}

void CreateStopSurfingTask_NoMusicChange(u8 direction)
{
    (void)direction;
    FieldPlaceholderCalled("CreateStopSurfingTask_NoMusicChange");
}

void StartStrengthAnim(u8 objectEventId, u8 direction)
{
    (void)objectEventId;
    (void)direction;
    FieldPlaceholderCalled("StartStrengthAnim");
}

void PlayerAvatar_DoSecretBaseMatJump(void)
{
    FieldPlaceholderCalled("PlayerAvatar_DoSecretBaseMatJump");
}

void PlayerAvatar_DoSecretBaseMatSpin(void)
{
    FieldPlaceholderCalled("PlayerAvatar_DoSecretBaseMatSpin");
}

// --- Specials not built yet ---

u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void)
{
    FieldPlaceholderCalled("FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand");
    return 0;
}
