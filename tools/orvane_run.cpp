// Development runner: loads games/<id>.so from beside this program and runs
// it as the launcher does.
//   orvane_run <id> [game options...]
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc_game_id.h"
#include "pc_library.h"
#include "pc_paths.h"

typedef int (*RunFn)(int, char **);

int main(int argc, char **argv)
{
    if (argc < 2 || !PcIsPlainGameId(argv[1]))
    {
        fprintf(stderr, "usage: orvane_run <game id> [options...]\n");
        return 2;
    }
    char self[PATH_MAX];
    if (!PcProgramPath(self, sizeof(self)))
        return 2;
    std::string dir(self);
    dir.resize(dir.rfind('/'));
    std::string library = dir + "/games/" + argv[1] + ".so";
    PcLibrary *handle = PcLibraryOpen(library.c_str());
    if (handle == nullptr)
    {
        fprintf(stderr, "cannot load %s: %s\n", library.c_str(), PcLibraryError());
        return 2;
    }
    RunFn run = (RunFn)PcLibrarySymbol(handle, "Orvane_Run");
    if (run == nullptr)
    {
        fprintf(stderr, "%s has no Orvane_Run\n", library.c_str());
        return 2;
    }
    std::vector<char *> args;
    args.push_back(argv[0]);
    for (int i = 2; i < argc; i++)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return run((int)args.size() - 1, args.data());
}
