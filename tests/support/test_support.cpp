// Helpers shared by the test programs: child processes, game runs and files.
#include "test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "pc_file.h"
#include "pc_host.h"
#include "pc_save_lock.h"

namespace orvane_test {

void HideDisplay()
{
    // execv hands on the environment as it stands, so only programs started after this call miss
    // the two variables. unsetenv is not thread-safe, so call it before other threads run.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

std::string BuildDir()
{
    return ORVANE_BUILD_DIR;
}

std::string RunnerPath()
{
    return BuildDir() + "/orvane_run";
}

// In a forked child: enter the folder and run the program. Only calls that
// are safe between fork and exec: a test may fork while other threads hold
// the allocator's lock, so the arguments are made before the fork.
[[noreturn]] static void ExecChild(ArgVector &args, const char *workDir)
{
    // The folder is entered first, so a relative program path resolves inside it. execv does no
    // PATH search. 126 means the folder failed and 127 the program; both reach the caller as
    // ordinary exit codes. _exit skips the exit handlers and stdio buffers copied from the parent.
    if (workDir[0] != 0 && chdir(workDir) != 0)
        _exit(126);
    execv(args.argv()[0], args.argv());
    _exit(127);
}

ProcessResult RunProcess(const std::vector<std::string> &argv, const std::string &workDir)
{
    ArgVector args(argv);
    // Closed on exec, so that children other threads start at the same time
    // do not hold this pipe open.
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0)
        return {-1, ""};
    pid_t pid = fork();
    if (pid < 0)
    {
        close(pipefd[0]);
        close(pipefd[1]);
        return {-1, ""};
    }
    if (pid == 0)
    {
        // The copies made by dup2 lack the close-on-exec flag, so 1 and 2 survive the exec while
        // both pipe originals close.
        dup2(pipefd[1], 1);
        dup2(pipefd[1], 2);
        ExecChild(args, workDir.c_str());
    }
    // While the parent kept this end open, the read loop below would never see the end of the
    // pipe.
    close(pipefd[1]);
    std::string output;
    char buf[4096];
    ssize_t n;
    // Drain first, wait after: a child that fills the pipe blocks until someone reads, so waiting
    // first could hang both.
    while ((n = read(pipefd[0], buf, sizeof(buf))) > 0)
        output.append(buf, (size_t)n);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by signal 9 gives 128 + 9 = 137.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {code, output};
}

int StartProcess(const std::vector<std::string> &argv, const std::string &workDir)
{
    ArgVector args(argv);
    pid_t pid = fork();
    // The parent leaves here with the child's id, or with -1 when fork failed; only the child,
    // which sees 0, goes on.
    if (pid != 0)
        return pid;
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    ExecChild(args, workDir.c_str());
}

int WaitProcess(int pid)
{
    int status = 0;
    // Fails for a process already waited for. Don't pass -1, which waitpid takes as any child.
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> GameArgv(const std::vector<std::string> &options, const std::string &game)
{
    std::vector<std::string> argv = {RunnerPath(), game};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
}

ProcessResult RunGame(const std::vector<std::string> &options, const std::string &workDir,
                      const std::string &game)
{
    return RunProcess(GameArgv(options, game), workDir);
}

int RunInProcess(const std::vector<std::string> &options)
{
    std::vector<std::string> storage = {"orvane-test"};
    storage.insert(storage.end(), options.begin(), options.end());
    ArgVector argv(storage);
    return PcGameMain(argv.argc(), argv.argv());
}

std::string SelfPath()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    // readlink writes no end byte, hence the spare byte above; on failure the result is an empty
    // string.
    buf[n > 0 ? n : 0] = 0;
    return buf;
}

bool RunGameFiber(void (*entry)(void *), int frames)
{
    // One stack serves every call, so a fiber from an earlier call must not be resumed after a new
    // one is made.
    alignas(64) static unsigned char sStack[1024 * 1024];
    gPcRun.frameLimit = frames;
    host_fiber = PcFiberConvertThread();
    game_fiber = PcFiberCreate(sStack, sizeof(sStack), entry, nullptr);
    if (game_fiber == nullptr)
        return false;
    PcFrameLoopRun();
    return true;
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string &path, const std::string &data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

std::string LockFileOf(const std::string &savePath)
{
    char resolved[PATH_MAX], lock[PATH_MAX];
    EXPECT_TRUE(PcResolveFilePath(savePath.c_str(), resolved, sizeof(resolved)));
    EXPECT_TRUE(PcSaveLockFilePath(resolved, lock, sizeof(lock)));
    return lock;
}

bool LockHeld(const std::string &lockFile)
{
    // Without O_CREAT the probe leaves no file behind; a missing lock file counts as not held.
    int fd = open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock ties a lock to the open file description, so this fresh open also conflicts with a
    // lock held elsewhere in this same process. LOCK_NB makes it return at once instead of
    // waiting.
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held)
        flock(fd, LOCK_UN);
    close(fd);
    return held;
}

}   // namespace orvane_test
