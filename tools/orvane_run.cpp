// Development runner: loads games/<id>.so from beside this program and runs
// it as the launcher does.
//   orvane_run <id> [game options...]
//   orvane_run --help
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc_game_id.h"
#include "pc_library.h"
#include "pc_paths.h"

// Runs a game library inside this process. The first argument is the game id, which selects a file
// in the games folder next to the executable; the library's Orvane_Run then gets the remaining
// arguments, and its result becomes the exit status. A failure before that call ends with status
// 2.
typedef int (*RunFn)(int, char **);

// The game options are only described here, not parsed: they go to the library as they are, so a
// change to this text changes no behaviour.
static const char kUsage[] =
    "usage: orvane_run <game id> [options...]\n"
    "Runs games/<game id>.so from beside this program (kestrel or linnet).\n"
    "\n"
    "Options of the game:\n"
    "  --headless               no window, sound or pacing; for automated runs\n"
    "  --frames N               end after N frames (0: no limit; below 0: none run)\n"
    "  --input PATH             take the keys from a key script\n"
    "  --dump PATH              write the last frame as a BMP when the run ends\n"
    "  --shots N DIR            write every Nth frame into DIR as fNNNNNN.bmp and fNNNNNN_chat.bmp\n"
    "  --wav PATH               record the sound output as a WAV file\n"
    "  --gl-dump PATH           write what the window showed last as a BMP\n"
    "  --mute                   no sound\n"
    "  --paced                  a headless run keeps real time\n"
    "  --save-file PATH         the save file (default: kestrel.sav in the working folder)\n"
    "  --data-dir DIR           make DIR (created if missing) the working folder first\n"
    "  --rom PATH               the cartridge image to build the asset pack from\n"
    "  --crtr PATH              the asset pack to use\n"
    "  --field-width W          draw the field W pixels wide (at most 960)\n"
    "  --controls               open the controls overlay at start\n"
    "  --pc-boxes [MODE]        open the storage boxes of the save (withdraw, deposit, items, move)\n"
    "  --mystery-gift           open the mystery gift screen of the save\n"
    "  --launcher-parent WINDOW embed the window in a frontend's window\n"
    "  --travel                 arrive from the other edition\n"
    "  --dump-legality PATH     write the legality export and end\n"
    "  --warp G N X Y           warp to map G.N at X, Y once the field shows\n"
    "  --give-item ITEM COUNT   put items in the bag once the field shows\n"
    "  --give-critter SPECIES LEVEL  add a creature to the party once the field shows (up to 6)\n"
    "  --wild-battle SPECIES LEVEL SHINY  start a wild battle once the field shows\n"
    "  --play-se ID             play a sound effect once the field shows\n"
    "  --net-autojoin, --net-travel, --net-accept, --net-chat TEXT, --net-request KIND\n"
    "                           drive the online layer\n"
    "\n"
    "Exit codes: 0 normal end, 1 no asset pack, no display or a fatal error, 2 a bad option or\n"
    "save path, 3 the save failed, 4 the save is open in another run, 77 travel to the other edition.\n";

int main(int argc, char **argv)
{
    // Looks at every argument before the id is checked, so help needs no valid id and loads no
    // library. An option value spelled -h counts as a request for help too.
    for (int i = 1; i < argc; i++)
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0)
        {
            fputs(kUsage, stdout);
            return 0;
        }
    // The id becomes part of a file path below, so it has to pass this check first. The count is
    // tested before argv[1] is read.
    if (argc < 2 || !PcIsPlainGameId(argv[1]))
    {
        fprintf(stderr, "usage: orvane_run <game id> [options...]; orvane_run --help lists the options\n");
        return 2;
    }
    char self[PATH_MAX];
    if (!PcProgramPath(self, sizeof(self)))
        return 2;
    std::string dir(self);
    // Cuts the program's name and the slash before it: /opt/orvane/orvane_run leaves /opt/orvane.
    // The path must contain a slash.
    dir.resize(dir.rfind('/'));
    std::string library = dir + "/games/" + argv[1] + ".so";
    PcLibrary *handle = PcLibraryOpen(library.c_str());
    if (handle == nullptr)
    {
        fprintf(stderr, "cannot load %s: %s\n", library.c_str(), PcLibraryError());
        return 2;
    }
    // The lookup carries no type, so the library's function must really take (int, char **) and
    // return int; nothing checks this when it is loaded.
    RunFn run = (RunFn)PcLibrarySymbol(handle, "Orvane_Run");
    if (run == nullptr)
    {
        fprintf(stderr, "%s has no Orvane_Run\n", library.c_str());
        return 2;
    }
    // The game sees a normal command line without the id: "orvane_run kestrel --frames 60" arrives
    // as "orvane_run --frames 60", with a count of 3.
    std::vector<char *> args;
    args.push_back(argv[0]);
    for (int i = 2; i < argc; i++)
        args.push_back(argv[i]);
    // Ends the list the way main's own argv ends. The count passed below leaves this entry out.
    args.push_back(nullptr);
    // The library stays open during the call because the running code lies in it.
    return run((int)args.size() - 1, args.data());
}
