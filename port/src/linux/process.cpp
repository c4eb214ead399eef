// Processes: the restart through execv, children through posix_spawn and
// waitpid, programs found on PATH, and the signals that ask a run to stop.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc_process.h"

// Restarts the program, runs child programs to their end, and turns stop signals into a flag that
// is polled. Children get this process's environment. posix_spawn does no PATH search, so a bare
// program name has to go through PcFindProgram first, which gives a full path or an empty string.
extern char **environ;

// Returns only when the restart failed, since a successful execv replaces the process.
void PcExecSelf(void)
{
    // The original command line of this process, unchanged (the launcher's
    // own when the game runs inside it).
    FILE *f = fopen("/proc/self/cmdline", "rb");
    if (f == nullptr)
        return;
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        all.append(buf, n);
    fclose(f);
    std::vector<char *> argv;
    for (size_t i = 0; i < all.size();)
    {
        // The pointers lead into the string's own buffer, so it must stay unchanged until execv.
        argv.push_back(&all[i]);
        // Each argument ends with a zero byte: "ab", 0, "c", 0 gives entries at offsets 0 and 3.
        // An empty argument is kept.
        i += strlen(&all[i]) + 1;
    }
    if (argv.empty())
        return;
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
}

int PcSpawnAndWait(const char *path, char *const argv[])
{
    return PcSpawnAndWaitIn(path, argv, nullptr);
}

int PcSpawnAndWaitIn(const char *path, char *const argv[], const char *workDir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the child only; this process keeps its own.
    if (workDir != nullptr)
        posix_spawn_file_actions_addchdir_np(&actions, workDir);
    pid_t pid;
    int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by a signal has no exit code and is reported as 2.
    return 2;
}

std::string PcFindProgram(const char *name)
{
    const char *path = getenv("PATH");
    if (path == nullptr)
        return "";
    std::string all(path);
    size_t start = 0;
    while (start <= all.size())
    {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        std::string dir = all.substr(start, end - start);
        start = end + 1;
        // An empty entry means the current folder; it is skipped, as relative ones are.
        if (dir.empty() || dir[0] != '/')
            continue;
        std::string candidate = dir + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

bool PcRunForOutput(const char *program, char *const argv[], std::string *output)
{
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copy made as descriptor 1 stays open in the child, while both original pipe ends close
    // on exec.
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The write end must be closed here, or the read loop would never see the end of the output.
    close(pipefd[1]);
    if (spawned != 0)
    {
        close(pipefd[0]);
        return false;
    }
    char buf[1024];
    // The output is drained before waitpid: a child that fills the pipe blocks until someone
    // reads, so waiting first could hang both.
    for (;;)
    {
        ssize_t n = read(pipefd[0], buf, sizeof(buf));
        if (n > 0)
            output->append(buf, (size_t)n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipefd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// --- Stop signals ---

static volatile sig_atomic_t sStopRequested;

static void OnStopSignal(int)
{
    // A handler may do very little, so it only sets the flag; the work of stopping belongs to
    // whoever polls PcStopRequested.
    sStopRequested = 1;
}

void PcStopSignalsInstall(void)
{
    sStopRequested = 0;
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    // Restartable system calls carry on after the signal, so a blocking call may delay the moment
    // the flag is noticed.
    action.sa_flags = SA_RESTART;
    action.sa_handler = OnStopSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool PcStopRequested(void)
{
    return sStopRequested != 0;
}
