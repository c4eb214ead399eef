// Travel legs: when a game exits with 77 it has written travel.dat; the
// launcher starts itself again for the game that record names and waits.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "launcher.h"
#include "pc_file.h"
#include "pc_game_id.h"
#include "pc_process.h"

// Turns a travel record into a new launcher process. ReadTravelLeg checks the fixed-size record
// and copies out one id and save path; RunTravelLeg builds a command line from them and the
// options this launcher was given, then waits for the child. The child's exit code goes back to
// the caller, so another 77 leads to another leg.
enum
{
    TRAVEL_RECORD_SIZE = 1212,
    TRAVEL_STATE = 8,   // 1 = returning home
    TRAVEL_HOME_ID = 12,
    TRAVEL_DEST_ID = 28,
    TRAVEL_ID_SIZE = 16,
    TRAVEL_HOME_SAVE = 44,
    TRAVEL_DEST_SAVE = 304,
    TRAVEL_SAVE_SIZE = 260,
};

static const char kTravelMagic[8] = {'C', 'R', 'T', 'R', 'A', 'V', 'L', '1'};

// Launcher options the next leg sets itself or must not repeat, with the
// number of values each takes.
static const struct
{
    const char *name;
    int values;
} kDropped[] = {
    {"--save-file", 1},
    {"--crtr", 1},
    {"--input", 1},
    {"--warp", 4},
    {"--give-critter", 2},
    {"--give-item", 2},
    {"--wild-battle", 3},
    {"--travel", 0},
    {"--chained", 0},
    {"--net-travel", 0},
    {"--net-autojoin", 0},
};

// A game id from the record names an installed library only by its plain
// file name.
static bool UsableGameId(const char *id)
{
    // The id is checked before it becomes part of a path. Only the file's presence is tested here;
    // a library that fails to load is found out by the child, which then exits with 2.
    std::string path;
    return PcIsPlainGameId(id) && GameLibraryPath(id, &path) && PcIsRegularFile(path.c_str());
}

bool ReadTravelLeg(const char *path, TravelLeg *leg)
{
    char record[TRAVEL_RECORD_SIZE];
    uint64_t size = 0;
    int error = 0;
    FILE *f = PcOpenRead(path, &size, &error);
    if (f == nullptr)
    {
        fprintf(stderr, "Travel ends: could not read travel.dat: %s.\n", PcFileErrorText(error));
        return false;
    }
    // A file of any other size is not read at all, and n stays 0 so the test below rejects it.
    size_t n = size == sizeof(record) ? fread(record, 1, sizeof(record), f) : 0;
    fclose(f);
    if (n != sizeof(record) || memcmp(record, kTravelMagic, 8) != 0)
    {
        fprintf(stderr, "Travel ends: travel.dat is not a travel record.\n");
        return false;
    }
    // Ends each text field inside its own bytes, so an unterminated id cannot run into the next
    // field; 15 characters of an id and 259 of a save path remain usable.
    record[TRAVEL_HOME_ID + TRAVEL_ID_SIZE - 1] = 0;
    record[TRAVEL_DEST_ID + TRAVEL_ID_SIZE - 1] = 0;
    record[TRAVEL_HOME_SAVE + TRAVEL_SAVE_SIZE - 1] = 0;
    record[TRAVEL_DEST_SAVE + TRAVEL_SAVE_SIZE - 1] = 0;
    bool home = record[TRAVEL_STATE] == 1;
    const char *id = record + (home ? TRAVEL_HOME_ID : TRAVEL_DEST_ID);
    const char *save = record + (home ? TRAVEL_HOME_SAVE : TRAVEL_DEST_SAVE);
    if (!UsableGameId(id))
    {
        fprintf(stderr, "Travel ends: the travel record names no installed game.\n");
        return false;
    }
    if (save[0] != '/')
    {
        fprintf(stderr, "Travel ends: the travel record's save path is not absolute.\n");
        return false;
    }
    // Copied as strings because id and save point into the local record.
    leg->id = id;
    leg->save = save;
    return true;
}

int RunTravelLeg(int argc, char **argv)
{
    TravelLeg leg;
    if (!ReadTravelLeg("travel.dat", &leg))
        return 2;
    char self[PATH_MAX];
    if (gLauncherStartDir.empty() || !PcProgramPath(self, sizeof(self)))
    {
        fprintf(stderr, "Travel ends: the launcher's own folder or program is not known.\n");
        return 2;
    }

    // The list borrows pointers from self, leg and argv, which all outlive the call that waits for
    // the child.
    std::vector<const char *> args = {self, "--game", leg.id.c_str(), "--chained", "--travel", "--save-file",
                                      leg.save.c_str()};
    for (int i = 3; i < argc; i++)
    {
        int skip = -1;
        for (const auto &d : kDropped)
            if (strcmp(argv[i], d.name) == 0)
                skip = d.values;
        // Skips the option's values too, and the loop's i++ then moves past the last one: "--warp
        // 1 2 3 4 --foo" passes on only --foo.
        if (skip >= 0)
            i += skip;
        else
            args.push_back(argv[i]);
    }
    args.push_back(nullptr);

    fflush(stdout);
    // Starting in the original working directory keeps relative paths among the passed-on options
    // meaning the same in each leg.
    int code = PcSpawnAndWaitIn("/proc/self/exe", const_cast<char *const *>(args.data()),
                                gLauncherStartDir.c_str());
    if (code < 0)
    {
        fprintf(stderr, "Travel ends: the next leg could not be started.\n");
        return 2;
    }
    return code;
}
