// Writing a cartridge image and its manifest for a linked game library: the
// library's asset ranges cut into pieces, laid out in the image behind a
// header block, with the content given for them, the cartridge address of
// the place each address word names, and a ref line for each reference
// word. The synthetic and the development cartridges share it.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "asset_objects.h"
#include "manifest.h"

// The registered entry a reference word names, and how far into it.
struct CartridgeRef
{
    std::string name;
    u64 offset = 0;
};

struct CartridgeContent
{
    std::string header;           // at the start of the image, at most 63 bytes
    std::optional<u64> padSeed;   // the pattern of the bytes no piece takes; none: zeros
    bool reverse = false;         // the pieces lie from the last address to the first
    bool keepPattern = false;     // plain pieces keep the pattern instead of zeros
    u64 pieceSize = 4096;         // the longest plain piece
    u64 minSize = 65536;          // the image is padded to at least this size
    // Bytes at library offsets, laid over the plain pieces (address and
    // reference words keep what the entries below give them).
    std::vector<std::pair<u32, std::vector<u8>>> bytes;
    // Address word -> the library offset of the place it names; a declared
    // word not listed holds 0, and a word listed that the library does not
    // declare (at any offset, aligned or not) is an address word all the
    // same. The place must hold ROM bytes (not a reference word).
    std::map<u32, u32> addresses;
    // Reference word -> the entry it names; a declared word not listed names
    // no entry and the pack carries 0 for it, and a word listed beyond the
    // declared ones is a reference word all the same.
    std::map<u32, CartridgeRef> refs;
};

struct Cartridge
{
    std::vector<u8> image;
    Manifest manifest;
};

// Builds the image and its manifest; false with a message when the content
// does not fit the library (a place outside its asset ranges or inside a
// reference word, bytes outside the ranges, a word outside them or sharing
// bytes with another, an image over 32 MiB).
bool BuildCartridge(const AssetLibrary &library, const CartridgeContent &content, Cartridge *out,
                    std::string *error);

// Writes both files; false with a message naming the one that failed.
bool WriteCartridge(const Cartridge &cartridge, const std::string &imagePath, const std::string &manifestPath,
                    std::string *error);

// Whether the byte at rva lies inside a word the library declares a reference.
bool InReferenceWord(const AssetLibrary &library, u32 rva);
