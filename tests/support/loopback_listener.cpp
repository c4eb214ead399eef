// A listening socket on loopback for the stand-in online servers.
#include "loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane_test {

// Opens a TCP listener on a port the system picks and takes waiting connections from it. When any
// setup step fails, the caller gets the defaults, fd -1 and port 0, and the accept call answers
// such a listener with kPcSocketInvalid. Descriptors handed out are the caller's to close.
LoopbackListener ListenOnLoopback(void)
{
    LoopbackListener l;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return l;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    // The zeroed address asks bind for port 0, meaning any free port; getsockname then overwrites
    // addr with the real one.
    if (bind(fd, (sockaddr *)&addr, sizeof(addr)) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, (sockaddr *)&addr, &len) != 0)
    {
        close(fd);
        return l;
    }
    l.fd = fd;
    l.port = ntohs(addr.sin_port);
    return l;
}

PcSocket AcceptOnLoopback(const LoopbackListener &listener)
{
    if (listener.fd < 0)
        return kPcSocketInvalid;
    // Linux does not pass O_NONBLOCK from listener to accepted socket, so the flags are given
    // again.
    int s = accept4(listener.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (s < 0)
        return kPcSocketInvalid;
    int one = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return s;
}

}   // namespace orvane_test
