// The asset objects of a linked game library, read from its section and
// symbol tables: every object defined in the asset section, by address.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "pc_layer_table.h"

struct AssetObject
{
    std::string name;   // unique: a repeated symbol name gets "@2", "@3", ...
    u32 rva;            // offset from the image start
    u32 size;
};

// A function, record or variable the library registers for game data to
// name: its registered name, kind, size and offset from the image start (0
// when the file does not say where it lies).
struct GameEntry
{
    std::string name;
    u32 kind;
    u32 size;
    u32 rva;
};

struct AssetLibrary
{
    std::vector<AssetObject> objects;       // sorted by rva
    std::vector<PcLayerRange> ranges;       // the objects, merged where they overlap
    PcLayerBounds section = {0, 0};         // the asset section (empty when absent)
    std::map<std::string, size_t> byName;   // index into objects
    std::vector<u32> addressWords;          // rvas of the words declared as addresses, sorted
    std::vector<u32> refWords;              // rvas of the words declared as references, sorted
    std::vector<GameEntry> entries;         // the registered entries, in file order
};

// False with a message when the file is not a readable 64-bit ELF library.
bool ReadAssetLibrary(const std::string &path, AssetLibrary *out, std::string *error);

// The object named `name`, or null.
const AssetObject *FindAssetObject(const AssetLibrary &library, const std::string &name);

// Whether the 4-byte word at rva is declared as an address, or as a
// reference to a registered entry.
bool IsAddressWord(const AssetLibrary &library, u32 rva);
bool IsRefWord(const AssetLibrary &library, u32 rva);

// The registered entry of that name, or null.
const GameEntry *FindGameEntry(const AssetLibrary &library, const std::string &name);

// The range holding rva, or null.
const PcLayerRange *FindAssetRange(const AssetLibrary &library, u32 rva);

// Reads a whole file; false when it cannot.
bool ReadWholeFile(const std::string &path, std::vector<u8> *out);
bool WriteWholeFile(const std::string &path, const std::vector<u8> &data);
