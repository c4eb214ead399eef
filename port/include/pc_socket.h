// Non-blocking IPv4 TCP client sockets for the online connections.
#pragma once
#include <cstddef>

// A socket handle; kPcSocketInvalid when closed.
using PcSocket = int;
constexpr PcSocket kPcSocketInvalid = -1;

// Results of the polls and transfers below.
enum
{
    PC_SOCKET_WOULD_BLOCK = -1,   // nothing can move now
    PC_SOCKET_FAILED = -2,        // the connection is broken
};

// Resolves host and port (decimal text) for IPv4 stream sockets and starts a
// non-blocking connect, with TCP no-delay, to the first address only. True
// when the connect completed at once or is under way; false (nothing left
// open) when resolution, the socket or the connect failed.
bool PcSocketConnect(const char *host, int port, PcSocket *out);

// A zero time-out poll of a connect under way: 1 connected, 0 still under
// way, PC_SOCKET_FAILED when the connect failed.
int PcSocketPollConnect(PcSocket s);

// Sends what the socket takes of the bytes: the count sent (at least 1),
// PC_SOCKET_WOULD_BLOCK, or PC_SOCKET_FAILED (a send of 0 bytes included).
long PcSocketSend(PcSocket s, const void *data, size_t size);

// Receives up to size bytes: the count (at least 1), 0 when the peer closed,
// PC_SOCKET_WOULD_BLOCK, or PC_SOCKET_FAILED.
long PcSocketRecv(PcSocket s, void *data, size_t size);

void PcSocketClose(PcSocket s);
