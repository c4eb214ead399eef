// OrvaneGame: lists the game libraries installed beside it as JSON, builds
// asset packs from a ROM image through them, runs one of them and chains the
// travel legs between editions.
//   OrvaneGame --list
//   OrvaneGame --extract <rom> [--out <path>] [--game <id>]
//   OrvaneGame --game <id> [game options...]
#include <strings.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "launcher.h"
#include "pc_fatal.h"
#include "pc_file.h"

// Picks a mode from the first argument and returns that mode's result as the exit code. Listing
// and extraction walk the libraries through ForEachGame, whose callbacks keep state behind the
// context pointer and return false to go on to the next library. Running a game loads one library
// and calls its entry point. main fills gLauncherDir and gLauncherStartDir first, because
// extraction and travel depend on them.
static const char kCaption[] = "Orvane";

static int Usage(void)
{
    PcShowMessage(PC_MESSAGE_INFO, kCaption, "OrvaneGame --game <id> | --list | --extract <rom>");
    return 2;
}

static const OrvaneGameInfo *GameInfoOf(PcLibrary *library)
{
    // Null when the export is missing or itself returns null, so callers need one test for both.
    Orvane_GameInfoFn info = (Orvane_GameInfoFn)PcLibrarySymbol(library, "Orvane_GameInfo");
    return info != nullptr ? info() : nullptr;
}

// --- --list ---

static bool ListOne(const std::string &, PcLibrary *library, void *context)
{
    bool *first = (bool *)context;
    const OrvaneGameInfo *info = GameInfoOf(library);
    if (info == nullptr)
        return false;
    // The comma precedes each object but the first, and is written only once info is known, so a
    // skipped library leaves no stray separator.
    if (!*first)
        fputs(",", stdout);
    *first = false;
    PrintGameObject(info, info->crtr);
    return false;
}

static int List(void)
{
    bool first = true;
    fputs("[", stdout);
    ForEachGame(ListOne, &first);
    fputs("]\n", stdout);
    return 0;
}

// --- --extract ---

struct ExtractOptions
{
    const char *rom;
    const char *out;    // null: the game's default pack beside the launcher
    const char *game;   // null: every game
    int error;
};

static int sLastProgress = -1;

static void PrintProgress(int percent, void *)
{
    // Zero is printed even when repeated, so a new extraction's start still shows: 0, 0, 5, 5, 6
    // prints as 0, 0, 5, 6.
    if (percent != 0 && percent == sLastProgress)
        return;
    sLastProgress = percent;
    printf("{\"progress\":%d}\n", percent);
    fflush(stdout);
}

static bool ExtractOne(const std::string &id, PcLibrary *library, void *context)
{
    ExtractOptions *options = (ExtractOptions *)context;
    const OrvaneGameInfo *info = GameInfoOf(library);
    Orvane_ExtractFn extract = (Orvane_ExtractFn)PcLibrarySymbol(library, "Orvane_Extract");
    Orvane_ExtractProgressFn extractProgress =
        (Orvane_ExtractProgressFn)PcLibrarySymbol(library, "Orvane_ExtractProgress");
    if (info == nullptr || extract == nullptr)
        return false;
    if (options->game != nullptr && strcasecmp(options->game, id.c_str()) != 0)
        return false;

    // A path that does not fit is refused as the library refuses a pack it
    // cannot write.
    std::string out = options->out != nullptr ? options->out : gLauncherDir + "/" + (info->crtr ? info->crtr : "");
    // With no known launcher folder the default would become a path in the filesystem root, so it
    // is refused too.
    if (out.size() >= PC_MAX_PATH || (options->out == nullptr && gLauncherDir.empty()))
    {
        options->error = ORVANE_EXTRACT_WRITE_ERROR;
        return false;
    }
    int result = extractProgress != nullptr ? extractProgress(options->rom, out.c_str(), PrintProgress, nullptr)
                                            : extract(options->rom, out.c_str());
    if (result == ORVANE_EXTRACT_OK)
    {
        PrintGameObject(info, out.c_str());
        fputs("\n", stdout);
        options->error = 0;
        return true;
    }
    // An unknown ROM must not hide a more telling code from another library: results 2 then 1
    // leave error at 2, while a later success still sets it to 0.
    if (result != ORVANE_EXTRACT_UNKNOWN_ROM)
        options->error = result;
    return false;
}

static bool ExtractForeignOne(const std::string &, PcLibrary *library, void *context)
{
    const ExtractOptions *options = (const ExtractOptions *)context;
    Orvane_ExtractForeignFn foreign =
        (Orvane_ExtractForeignFn)PcLibrarySymbol(library, "Orvane_ExtractForeign");
    // Runs whatever --game selected and whether or not ExtractOne succeeded; the result is ignored
    // and does not reach the exit code.
    if (foreign != nullptr)
        foreign(options->rom, nullptr);
    return false;
}

static int Extract(int argc, char **argv)
{
    // Starting from unknown ROM makes an empty games folder, or a --game that matches nothing, end
    // in an error.
    ExtractOptions options = {argv[2], nullptr, nullptr, ORVANE_EXTRACT_UNKNOWN_ROM};
    for (int i = 3; i < argc; i++)
    {
        if (i + 1 >= argc)
            break;
        if (strcmp(argv[i], "--out") == 0)
            options.out = argv[++i];
        else if (strcmp(argv[i], "--game") == 0)
            options.game = argv[++i];
    }
    ForEachGame(ExtractOne, &options);
    ForEachGame(ExtractForeignOne, &options);
    fflush(stdout);
    if (options.error == 0)
        return 0;
    printf("{\"error\":%d}\n", options.error);
    fflush(stdout);
    return options.error;
}

// --- --game ---

static int RunGame(int argc, char **argv)
{
    const char *id = argv[2];
    PcLibrary *library = LoadGame(id);
    Orvane_RunFn run = library != nullptr ? (Orvane_RunFn)PcLibrarySymbol(library, "Orvane_Run") : nullptr;
    if (run == nullptr)
    {
        std::string text = std::string("That game isn't installed (games/") + id + ".so).";
        PcShowMessage(PC_MESSAGE_ERROR, kCaption, text.c_str());
        return 2;
    }
    // The extra null slot keeps the list null-terminated. "--game x --chained --travel" gives run
    // two arguments: argv[0] and --travel.
    std::vector<char *> args(argc + 1, nullptr);
    int count = 0;
    bool chained = false;
    args[count++] = argv[0];
    for (int i = 3; i < argc; i++)
    {
        if (strcmp(argv[i], "--chained") == 0)
            chained = true;
        else
            args[count++] = argv[i];
    }
    int result = run(count, args.data());
    // A chained process hands 77 back to the launcher that started it, whose loop starts the next
    // leg; looping here as well would nest processes.
    if (chained)
        return result;
    while (result == 77)
        result = RunTravelLeg(argc, argv);
    return result;
}

int main(int argc, char **argv)
{
    char path[PATH_MAX];
    const char *slash = PcProgramPath(path, sizeof(path)) ? strrchr(path, '/') : nullptr;
    // The folder is copied out before path is reused below, since slash points into that buffer.
    if (slash != nullptr && (size_t)(slash - path) < PC_MAX_PATH)
        gLauncherDir.assign(path, (size_t)(slash - path));
    if (PcWorkingDir(path, PC_MAX_PATH))
        gLauncherStartDir = path;

    if (argc >= 2 && strcmp(argv[1], "--list") == 0)
        return List();
    if (argc >= 3 && strcmp(argv[1], "--extract") == 0)
        return Extract(argc, argv);
    if (argc >= 3 && strcmp(argv[1], "--game") == 0)
        return RunGame(argc, argv);
    return Usage();
}
