// The asset pack: the game data restored from the player's ROM image.
#pragma once
#include <cstddef>
#include <string>

#include "orvane_exports.h"
#include "pc_layer_table.h"
#include "pc_pack_format.h"

// Loads and applies the pack before anything else runs (building it from a
// ROM image when missing). 1 when the image is ready, 0 when not.
int PcRomPackLoad(int argc, char **argv);

// The default pack file name of this edition.
const char *PcRomPackName(void);

int PcRomPackExtract(const char *romPath, const char *outPath);
int PcRomPackExtractProgress(const char *romPath, const char *outPath, OrvaneProgressFn progress,
                             void *context);
int PcRomPackExtractForeign(const char *romPath, const char *outPath);

// True when no foreign pack is needed or it was applied.
bool PcRomPackForeignReady(void);

// --- The steps above, on explicit tables, files and images ---

// Where one library's tables, packs and image are.
struct PcRomPackSite
{
    std::string libraryPath;   // the file that carries the tables
    std::string programDir;    // default packs and the "*.vnt" search
    u8 *image = nullptr;       // the load address ranges are counted from
    PcLayerBounds assets = {0, 0};
};

// This library: its own file, the running program's folder, its image and
// its asset section.
PcRomPackSite PcRomPackOwnSite(void);

int PcRomPackLoadAt(const PcRomPackSite &site, int argc, char **argv);

// Reads the pack at path and keeps it only when its size, header and
// payload check match the table's total and check.
bool PcRomPackValidate(const char *path, const u8 magic[8], u64 total, u64 check, PcRomBuffer *pack);

// Replaces the file at path with the pack; the old file stays untouched on
// failure.
bool PcRomPackWrite(const char *path, const PcRomBuffer &pack);

// Copies the payload over the ranges of the image.
bool PcRomPackApply(u8 *image, const PcLayerRange *ranges, u32 count, const u8 *payload);

// The main and foreign extractions against given tables (result codes of
// orvane_exports.h). The progress function may be null.
int PcRomPackExtractWith(const PcLayerTable &table, const char *romPath, const char *outPath,
                         OrvaneProgressFn progress, void *context);
int PcRomPackExtractForeignWith(const PcLayerTable &mainTable, const PcLayerTable &foreign,
                                const char *romPath, const char *outPath);

// The default foreign pack path: "<dir>/<pack name without extension>_<xid>.crtr".
bool PcRomPackForeignPath(const std::string &dir, const char *xid, std::string *out);
