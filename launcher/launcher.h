// The launcher's modules: the installed games, its JSON output and the
// travel legs.
#pragma once
#include <string>

#include "orvane_exports.h"
#include "pc_library.h"
#include "pc_paths.h"

// The launcher's own folder and the working directory it started in; empty
// when they do not fit in a path buffer.
extern std::string gLauncherDir;
extern std::string gLauncherStartDir;

// "<launcher dir>/games/<id>.so"; false when the id cannot name a file in
// that folder or the path would not fit.
bool GameLibraryPath(const char *id, std::string *out);

// Loads that library; null when it is missing or does not load.
PcLibrary *LoadGame(const char *id);

// Calls fn for every library in the games folder that loads and exports
// Orvane_GameInfo, in the listing's order, until fn returns true.
typedef bool (*GameVisitor)(const std::string &id, PcLibrary *library, void *context);
void ForEachGame(GameVisitor fn, void *context);

// The text as a JSON string, with its quotes.
std::string JsonString(const char *text);

// {"id":...,"title":...,"region":...,"crtr":...} (no newline).
void PrintGameObject(const OrvaneGameInfo *info, const char *crtr);

// The leg a travel record asks for: the game it names (a plain id of an
// installed library) and that game's save file (an absolute path).
struct TravelLeg
{
    std::string id;
    std::string save;
};

// Reads the travel record at path. False, after the reason on stderr, when
// it is missing, not a travel record, names no installed game or gives a
// save path that is not absolute; *leg is then left as it was.
bool ReadTravelLeg(const char *path, TravelLeg *leg);

// Runs one travel leg: starts this launcher again for the game travel.dat
// names and returns its exit code (2 when the record is unusable or the
// child cannot start).
int RunTravelLeg(int argc, char **argv);
