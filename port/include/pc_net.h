// The online transport, as the host frame loop sees it.
#pragma once

// The per-frame network input and output (host fiber, after the save flush).
void PcNetPump(void);
// True while connected to an online game server.
bool PcNetConnected(void);
// Tests stand in for a server: while set, PcNetConnected answers true.
void PcNetSetConnectedForTest(bool connected);
