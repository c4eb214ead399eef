// The online transport. Not connected to anything yet.
#include "pc_net.h"

void PcNetPump(void)
{
}

static bool sConnectedForTest;

bool PcNetConnected(void)
{
    return sConnectedForTest;
}

void PcNetSetConnectedForTest(bool connected)
{
    sConnectedForTest = connected;
}
