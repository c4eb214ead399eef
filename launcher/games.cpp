// The game libraries installed in the games folder beside the launcher.
#include <cstring>
#include <vector>

#include "launcher.h"
#include "pc_file.h"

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

PcLibrary *LoadGame(const char *id)
{
    std::string path;
    if (!GameLibraryPath(id, &path))
        return nullptr;
    return PcLibraryOpen(path.c_str());
}

void ForEachGame(GameVisitor fn, void *context)
{
    if (gLauncherDir.empty())
        return;
    std::vector<std::string> names;
    if (!PcListFolder((gLauncherDir + "/games").c_str(), &names))
        return;
    std::vector<std::string> ids;
    for (const std::string &name : names)
    {
        size_t n = name.size();
        if (n < 3 || n >= PC_MAX_PATH || name.compare(n - 3, 3, ".so") != 0)
            continue;
        ids.push_back(name.substr(0, n - 3));
    }
    for (const std::string &id : ids)
    {
        PcLibrary *library = LoadGame(id.c_str());
        if (library == nullptr || PcLibrarySymbol(library, "Orvane_GameInfo") == nullptr)
            continue;
        if (fn(id, library, context))
            return;
    }
}
