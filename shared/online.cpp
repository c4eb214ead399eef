// Online play. Placeholder until the online layer lands: the player is
// never inside an online world, so a save changes nothing.
#include "online.h"

void PcOnlineOnSave(void)
{
}

#include "overworld/overworld.h"

void Online_OverworldUpdate(void)
{
    FieldPlaceholderCalled("Online_OverworldUpdate");
}
