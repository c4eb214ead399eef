// The ROM manifest the layer-table writer reads: for each known ROM image its
// digest and size, and where each piece of the asset objects lies in it.
//
//   # comment
//   check <16 hex digits>               FNV-1a 64 of the payload
//   rom <40 hex digits> <size>          starts a ROM table
//   piece <object> <offset> <len> <rom> len bytes of the object from offset,
//                                       at ROM offset rom
//   addr <object> <offset> <rom>        the 4-byte word of the object at
//                                       offset is a cartridge address, held
//                                       at ROM offset rom; the pack carries
//                                       the image address it names
//   ref <object> <offset> <name> <byte-offset>
//                                       the 4-byte word of the object at
//                                       offset names the registered function,
//                                       record or variable `name`; the pack
//                                       carries its image address plus
//                                       byte-offset (0 for a name the game
//                                       does not register, or an offset past
//                                       its size)
//
// Numbers are decimal. An offset may run past the named object into the
// objects that follow it in the same range.
#pragma once
#include <string>
#include <vector>

#include "pc_layer_table.h"
#include "vnt/types.h"

struct ManifestPiece
{
    std::string object;
    u64 offset;
    u64 len;
    u64 rom;
    int line;
    bool address = false;   // an addr line (len 4)
    bool ref = false;       // a ref line (len 4, rom unused)
    std::string refName{};
    u64 refOffset = 0;
};

using ManifestRom = PcLayerRomOf<ManifestPiece>;

struct Manifest
{
    bool haveCheck = false;
    u64 check = 0;
    std::vector<ManifestRom> roms;
};

// False with a message naming the file and line on any malformed line; *out
// is then left as it was.
bool ReadManifest(const std::string &path, Manifest *out, std::string *error);

// Writes one in the same format (the check line only when it has one).
bool WriteManifest(const std::string &path, const Manifest &manifest);
