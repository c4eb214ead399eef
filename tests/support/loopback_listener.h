// A listening socket on loopback for the tests and fuzz targets that stand in
// for the online servers: the platform layer only connects, so the servers'
// ends listen and accept here, with the system's sockets.
#pragma once
#include "pc_socket.h"

namespace orvane_test {

struct LoopbackListener
{
    int fd = -1;     // below 0 when it could not listen
    int port = 0;    // the port the system gave it
};

// A non-blocking listener on 127.0.0.1 with a free port.
LoopbackListener ListenOnLoopback(void);
// The next waiting connection, non-blocking and sending each write at once;
// kPcSocketInvalid when none waits.
PcSocket AcceptOnLoopback(const LoopbackListener &listener);

}   // namespace orvane_test
