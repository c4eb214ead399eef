// The online transport. Not connected to anything yet.
#include "pc_net.h"

void PcNetPump(void)
{
}

bool PcNetConnected(void)
{
    return false;
}
