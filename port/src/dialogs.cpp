// The open-file dialog through a desktop dialog program. The program is found
// on PATH and started with an argument vector, so no text of ours is ever
// read by a shell; its standard output carries the chosen path.
#include "pc_dialogs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

// The full path of an executable named `name` in a PATH folder. Empty folder
// entries (which would mean the working directory) are not searched.
static std::string FindOnPath(const char *name)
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

// Runs the program and collects its standard output; true when it exited 0.
static bool RunForOutput(const std::string &program, const std::vector<std::string> &args,
                         std::string *output)
{
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    if (spawned != 0)
    {
        close(pipefd[0]);
        return false;
    }
    char buf[1024];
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

bool PcOpenFileDialog(const char *title, const PcFileFilter *filters, int count, char *path,
                      size_t size)
{
    if (size == 0)
        return false;
    std::vector<std::string> args;
    std::string program = FindOnPath("zenity");
    if (!program.empty())
    {
        args = {"zenity", "--file-selection", std::string("--title=") + title};
        for (int i = 0; i < count; i++)
            args.push_back(std::string("--file-filter=") + filters[i].label + " | " + filters[i].pattern);
        if (path[0] != 0)
            args.push_back(std::string("--filename=") + path);
    }
    else
    {
        program = FindOnPath("kdialog");
        if (program.empty())
            return false;
        std::string filter;
        for (int i = 0; i < count; i++)
        {
            if (i > 0)
                filter += '\n';
            filter.append(filters[i].pattern).append("|").append(filters[i].label);
        }
        args = {"kdialog", "--title", title, "--getopenfilename", path[0] != 0 ? path : ".", filter};
    }

    std::string chosen;
    if (!RunForOutput(program, args, &chosen))
        return false;
    if (!chosen.empty() && chosen.back() == '\n')
        chosen.pop_back();
    if (chosen.empty() || chosen.size() >= size || chosen.find('\0') != std::string::npos)
        return false;
    memcpy(path, chosen.c_str(), chosen.size() + 1);
    return true;
}
