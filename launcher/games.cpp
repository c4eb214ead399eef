// The game libraries installed in the games folder beside the launcher.
#include <dirent.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "launcher.h"

std::string gLauncherDir;
std::string gLauncherStartDir;

bool GameLibraryPath(const char *id, std::string *out)
{
    if (gLauncherDir.empty() || id == nullptr || id[0] == 0 || strchr(id, '/') != nullptr)
        return false;
    std::string path = gLauncherDir + "/games/" + id + ".so";
    if (path.size() >= PC_MAX_PATH)
        return false;
    *out = path;
    return true;
}

void *LoadGame(const char *id)
{
    std::string path;
    if (!GameLibraryPath(id, &path))
        return nullptr;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void ForEachGame(GameVisitor fn, void *context)
{
    if (gLauncherDir.empty())
        return;
    std::vector<std::string> ids;
    DIR *dir = opendir((gLauncherDir + "/games").c_str());
    if (dir == nullptr)
        return;
    while (struct dirent *entry = readdir(dir))
    {
        size_t n = strlen(entry->d_name);
        if (n < 3 || n >= PC_MAX_PATH || strcmp(entry->d_name + n - 3, ".so") != 0)
            continue;
        std::string id(entry->d_name);
        id.resize(id.rfind('.'));
        ids.push_back(id);
    }
    closedir(dir);
    for (const std::string &id : ids)
    {
        void *library = LoadGame(id.c_str());
        if (library == nullptr || dlsym(library, "Orvane_GameInfo") == nullptr)
            continue;
        if (fn(id, library, context))
            return;
    }
}
