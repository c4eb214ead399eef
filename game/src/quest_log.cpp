// The quest log. Placeholder until the quest log lands: nothing plays back.
#include "quest_log.h"

u8 gQuestLogPlaybackState;
u8 gQuestLogState;
