// The development cartridge's twin: a second generator whose image lies a
// known shift further on, so that the words where the content stored an
// image address are the ones that differ between the two by exactly that
// shift. The twin writes a snapshot of the objects it filled; the main
// generator compares its own objects with it.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "asset_objects.h"

// How much further on the twin's code, data and asset objects lie: a block
// of this many bytes opens its code (devcart_twin_pad.cpp). A multiple of
// 1 MiB, so an address's two low bytes never change and only one 4-byte
// window of an address word differs by it.
#define DEVCART_TWIN_SHIFT 0x100000
inline constexpr u32 kDevcartTwinShift = DEVCART_TWIN_SHIFT;

// One asset object as a generator left it: where it lies, its size, and its
// bytes up to the last one that is not zero.
struct DevcartSnapshotObject
{
    std::string name;
    u32 rva = 0;
    u32 size = 0;
    std::vector<u8> bytes;
};

// Every asset object (sorted by rva, as the library lists them) and every
// registered entry whose place the file gives, in file order.
struct DevcartSnapshot
{
    std::vector<DevcartSnapshotObject> objects;
    std::vector<std::pair<std::string, u32>> entries;
};

// The objects of `self` as they lie in this process's image.
DevcartSnapshot DevcartTakeSnapshot(const AssetLibrary &self, const u8 *image);

// The snapshot file: "OVTWIN1" and a NUL, then the objects (count, then
// name, rva, size, byte count and bytes of each) and the entries (count,
// then name and rva of each); names are a 16-bit length and their bytes,
// numbers 32-bit little-endian. False with one line when the file cannot be
// written, or read back whole.
bool DevcartWriteSnapshot(const std::string &path, const DevcartSnapshot &snapshot, std::string *error);
bool DevcartReadSnapshot(const std::string &path, DevcartSnapshot *out, std::string *error);

// Object name -> offsets of the 4-byte words (at any offset, aligned or
// not) that differ between the two snapshots by exactly the shift.
using DevcartTwinWords = std::map<std::string, std::vector<u32>>;

// Compares this generator's snapshot with its twin's. The twin's objects and
// entries must lie `shift` bytes further on, one for one; every byte that
// differs must lie in a word that differs by exactly `shift`. False with one
// line naming the object and offset otherwise.
bool DevcartCompareTwin(const DevcartSnapshot &self, const DevcartSnapshot &twin, u32 shift, DevcartTwinWords *out,
                        std::string *error);
