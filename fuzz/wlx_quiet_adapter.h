// A stand-in wireless adapter for the fuzz targets of the link layer: it
// ends every command at once with an empty answer, so the library never
// waits or reports a missing adapter, and a link manager callback that
// drops its messages.
#pragma once
#include <cstring>

#include "link/wireless.h"
#include "link/wlx_link_manager.h"

namespace wlx_quiet_adapter {

inline void StartCommand(void)
{
    WlxPacket *rx = STWI_RxPacket();
    u8 command = STWI_TxPacket()->wlxPacket8[0];
    memset(rx, 0, sizeof(*rx));
    rx->wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (u8)(command + 0x80);
    gSTWIStatus->error = 0;
    gSTWIStatus->sending = 0;
    STWI_CallMaster(command, 0);
}

inline u16 Identify(void)
{
    return 0;
}

inline void Poll(void)
{
}

inline const WlxAdapter kAdapter = {Identify, StartCommand, Poll};

inline void IgnoreMessage(u8 msg, u8 count)
{
    (void)msg;
    (void)count;
}

}   // namespace wlx_quiet_adapter
