// Non-blocking IPv4 TCP client sockets over POSIX: getaddrinfo, connect,
// select with a zero time-out, send with MSG_NOSIGNAL, recv.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc_socket.h"

// Opens a TCP connection without waiting for it and then moves bytes over it. PcSocketConnect
// starts the connect, and PcSocketPollConnect is called until it returns 1 or a failure; after
// that, send and receive report would-block instead of waiting. The host lookup is the exception:
// getaddrinfo can block.
bool PcSocketConnect(const char *host, int port, PcSocket *out)
{
    *out = kPcSocketInvalid;
    char service[16];
    snprintf(service, sizeof(service), "%d", port);
    addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (host == nullptr || getaddrinfo(host, service, &hints, &found) != 0 || found == nullptr)
    {
        if (found != nullptr)
            freeaddrinfo(found);
        return false;
    }
    // Only the first address found is tried.
    int s = socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (s < 0)
    {
        freeaddrinfo(found);
        return false;
    }
    int one = 1;
    // Small writes go out at once instead of being held back to be joined.
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    int rc = connect(s, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    // With either of these errors the connect goes on in the background, and PcSocketPollConnect
    // learns how it ends.
    if (rc != 0 && errno != EINPROGRESS && errno != EINTR)
    {
        close(s);
        return false;
    }
    *out = s;
    return true;
}

int PcSocketPollConnect(PcSocket s)
{
    // An fd_set has room for descriptors below FD_SETSIZE only; FD_SET on a higher one would write
    // outside it.
    if (s < 0 || s >= FD_SETSIZE)
        return PC_SOCKET_FAILED;
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    timeval none = {0, 0};
    int n = select(s + 1, nullptr, &writable, &failed, &none);
    // An interrupted select says nothing about the connection, so it counts as still pending.
    if (n < 0)
        return errno == EINTR ? 0 : PC_SOCKET_FAILED;
    if (n == 0)
        return 0;
    if (FD_ISSET(s, &failed))
        return PC_SOCKET_FAILED;
    // A refused connect reports writable here; its error tells them apart.
    int error = 0;
    socklen_t len = sizeof(error);
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
        return PC_SOCKET_FAILED;
    return 1;
}

long PcSocketSend(PcSocket s, const void *data, size_t size)
{
    for (;;)
    {
        // If the peer has closed, MSG_NOSIGNAL gives an error here instead of a SIGPIPE that would
        // end the process.
        ssize_t n = send(s, data, size, MSG_NOSIGNAL);
        // This may be less than size; the caller has to send the rest.
        if (n > 0)
            return (long)n;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return PC_SOCKET_WOULD_BLOCK;
        return PC_SOCKET_FAILED;
    }
}

long PcSocketRecv(PcSocket s, void *data, size_t size)
{
    for (;;)
    {
        ssize_t n = recv(s, data, size, 0);
        // Zero for a non-empty buffer means that the peer has finished sending, not that data is
        // still to come.
        if (n >= 0)
            return (long)n;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return PC_SOCKET_WOULD_BLOCK;
        return PC_SOCKET_FAILED;
    }
}

void PcSocketClose(PcSocket s)
{
    if (s >= 0)
        close(s);
}
