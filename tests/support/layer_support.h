// Helpers for the asset-pack, layer-table and launcher tests: synthetic ROM
// images with their tables, packs, and copies of built libraries.
#pragma once
#include <string>
#include <vector>

#include "pc_layer_table.h"

namespace orvane_test {

std::string AsString(const std::vector<u8> &bytes);
std::vector<u8> AsBytes(const std::string &text);

// A deterministic byte pattern.
std::vector<u8> PatternBytes(size_t size, u32 seed);

// A ROM image and the makings of a main or foreign table that takes every range from
// it in pieces of at most pieceLen bytes, laid out in the image in reverse
// order behind a header; payload is what a pack of it carries.
struct SyntheticRom
{
    std::vector<u8> image;
    PcLayerSpec layout;
    std::vector<u8> payload;
};
SyntheticRom MakeSyntheticRom(const std::vector<PcLayerRange> &ranges, size_t romSize, u32 seed,
                              u32 pieceLen, PcLayerKind kind = PC_LAYER_MAIN, const char *xid = "");

// The pack file bytes for a payload.
std::string PackFile(const u8 magic[8], const std::vector<u8> &payload);

// Parses a serialized table with bounds that accept any range.
bool ParseSpec(const PcLayerSpec &layout, PcLayerTable *out);

// Copies a file, keeping its mode bits.
void CopyFile(const std::string &from, const std::string &to);

// Cuts the layer tables appended to a library file; false when it had none.
bool StripLayerTables(const std::string &path);

// The files of a folder, sorted.
std::vector<std::string> FolderNames(const std::string &dir);

// Splits text into lines (without their newline).
std::vector<std::string> Lines(const std::string &text);

}   // namespace orvane_test
