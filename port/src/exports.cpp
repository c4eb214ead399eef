// The five exported entry points of a game library.
#include <SDL.h>

#include "system/edition.h"
#include "orvane_exports.h"
#include "pc_host.h"
#include "pc_rom_pack.h"

// Gives a launcher C-linkage calls that start the game, describe it or unpack a ROM, each passing
// its work to the host or ROM pack code. The info record is one shared static object, refilled on
// every query, so callers do not own it.
static OrvaneGameInfo sGameInfo;

extern "C" {

int Orvane_Run(int argc, char **argv)
{
    // SDL requires this before SDL_Init when the program does not enter through SDL_main.
    SDL_SetMainReady();
    return PcGameMain(argc, argv);
}

const OrvaneGameInfo *Orvane_GameInfo(void)
{
    sGameInfo.abi = 1;
    sGameInfo.id = gEdition.id;
    sGameInfo.title = gEdition.title;
    sGameInfo.region = gEdition.region;
    sGameInfo.crtr = PcRomPackName();
    return &sGameInfo;
}

int Orvane_Extract(const char *romPath, const char *outPath)
{
    return PcRomPackExtract(romPath, outPath);
}

int Orvane_ExtractProgress(const char *romPath, const char *outPath, OrvaneProgressFn progress,
                           void *context)
{
    return PcRomPackExtractProgress(romPath, outPath, progress, context);
}

int Orvane_ExtractForeign(const char *romPath, const char *outPath)
{
    return PcRomPackExtractForeign(romPath, outPath);
}
}
