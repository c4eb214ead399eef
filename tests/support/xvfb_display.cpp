// A private X server (Xvfb) for the tests that need a display.
#include "xvfb_display.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orvane_test {

XvfbDisplay::XvfbDisplay()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    std::string fd = std::to_string(fds[1]);
    pid_t pid = fork();
    if (pid < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
        {
            dup2(null, 1);
            dup2(null, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
               "-nolisten", "tcp", "-noreset", (char *)nullptr);
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    struct pollfd wait = {fds[0], POLLIN, 0};
    while (poll(&wait, 1, 20000) > 0)
    {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty())
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }
    pid_ = pid;
    owner_ = getpid();
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // The software renderer starts a thread per core in every process; the
    // test pictures are small and many display tests run side by side.
    setenv("LP_NUM_THREADS", "2", 0);
    // Mesa unloads its driver when the display closes, after which the leak
    // checker can no longer tell the driver's one-time allocations from ours;
    // kept loaded, they stay reachable. (Child processes cannot do this.)
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
}

XvfbDisplay::~XvfbDisplay()
{
    // A case's forked child that ends with exit() runs this too; the server
    // is the test program's, which goes on using it.
    if (pid_ > 0 && getpid() == owner_)
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

const XvfbDisplay *SharedXvfb()
{
    static std::unique_ptr<XvfbDisplay> server;
    if (server == nullptr)
        server = std::make_unique<XvfbDisplay>();
    return server->ok() ? server.get() : nullptr;
}

}   // namespace orvane_test

// The leak checker asks for these when it first checks, at exit: the
// third-party suppressions of tools/lsan.supp, so that test programs with a
// display pass however ctest is started (tools/test.sh also passes the file to
// every process through LSAN_OPTIONS).
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions()
{
    static char text[4096];
    if (text[0] == 0)
    {
        FILE *file = fopen(ORVANE_SOURCE_DIR "/tools/lsan.supp", "r");
        if (file != nullptr)
        {
            size_t n = fread(text, 1, sizeof(text) - 1, file);
            text[n] = 0;
            fclose(file);
        }
    }
    return text;
}
