// The five functions a game library exports, as the launcher binds them by
// name with dlsym. Strings are UTF-8 paths.
#pragma once
#include <cstdint>

extern "C" {

struct OrvaneGameInfo
{
    uint32_t abi;         // always 1: the version of this record and the export set
    const char *id;       // game id and base file name of the library
    const char *title;    // display title
    const char *region;   // region id
    const char *crtr;     // default asset-pack file name
};

typedef void (*OrvaneProgressFn)(int percent, void *context);

typedef int (*Orvane_RunFn)(int argc, char **argv);
typedef const OrvaneGameInfo *(*Orvane_GameInfoFn)(void);
typedef int (*Orvane_ExtractFn)(const char *romPath, const char *outPath);
typedef int (*Orvane_ExtractProgressFn)(const char *romPath, const char *outPath,
                                        OrvaneProgressFn progress, void *context);
typedef int (*Orvane_ExtractForeignFn)(const char *romPath, const char *outPath);

#define ORVANE_EXPORT __attribute__((visibility("default")))

ORVANE_EXPORT int Orvane_Run(int argc, char **argv);
ORVANE_EXPORT const OrvaneGameInfo *Orvane_GameInfo(void);
ORVANE_EXPORT int Orvane_Extract(const char *romPath, const char *outPath);
ORVANE_EXPORT int Orvane_ExtractProgress(const char *romPath, const char *outPath,
                                         OrvaneProgressFn progress, void *context);
ORVANE_EXPORT int Orvane_ExtractForeign(const char *romPath, const char *outPath);
}

// Extraction result codes shared by the exports and the launcher.
enum
{
    ORVANE_EXTRACT_OK = 0,
    ORVANE_EXTRACT_UNKNOWN_ROM = 1,
    ORVANE_EXTRACT_READ_ERROR = 2,
    ORVANE_EXTRACT_WRITE_ERROR = 3,
    ORVANE_EXTRACT_NO_TABLE = 4,
};
