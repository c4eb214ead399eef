// The asset pack: the game data restored from the player's ROM image.
#pragma once
#include "orvane_exports.h"

// Loads and applies the pack before anything else runs (building it from a
// ROM image when missing). 1 when the image is ready, 0 when not.
int PcRomPackLoad(int argc, char **argv);

// The default pack file name of this edition.
const char *PcRomPackName(void);

int PcRomPackExtract(const char *romPath, const char *outPath);
int PcRomPackExtractProgress(const char *romPath, const char *outPath, OrvaneProgressFn progress,
                             void *context);
int PcRomPackExtractForeign(const char *romPath, const char *outPath);
