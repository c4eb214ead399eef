// Synthetic ROM images, packs and library copies for the asset-pack, layer-table and launcher tests.
#include "layer_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "pc_fnv.h"
#include "pc_pack_format.h"
#include "pc_sha1.h"
#include "test_support.h"

namespace orvane_test {

std::string AsString(const std::vector<u8> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<u8> AsBytes(const std::string &text)
{
    return std::vector<u8>(text.begin(), text.end());
}

// An xorshift generator supplies the bytes, taking the top eight bits of each state. The added 1
// keeps seed 0 off the zero state, from which xorshift would yield nothing but zeros.
std::vector<u8> PatternBytes(size_t size, u32 seed)
{
    std::vector<u8> out(size);
    u32 x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; i++)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = (u8)(x >> 24);
    }
    return out;
}

// pieceLen must not be zero, or the splitting loop would never advance. romSize must exceed the
// summed range lengths, because the pieces are placed downwards from the end of the image and the
// bytes left below them serve as the header.
SyntheticRom MakeSyntheticRom(const std::vector<PcLayerRange> &ranges, size_t romSize, u32 seed,
                              u32 pieceLen, PcLayerKind kind, const char *xid)
{
    SyntheticRom rom;
    rom.image = PatternBytes(romSize, seed);
    rom.layout.kind = kind;
    snprintf(rom.layout.xid, sizeof(rom.layout.xid), "%s", xid);
    rom.layout.ranges = ranges;
    PcLayerRomSpec table = {};
    for (const PcLayerRange &r : ranges)
        for (u32 off = 0; off < r.len; off += pieceLen)
            table.pieces.push_back({r.rva + off, std::min(pieceLen, r.len - off), 0});
    // With romSize 100 and one 10-byte range cut by a pieceLen of 4, the pieces of 4, 4 and 2
    // bytes land at 96, 92 and 90.
    size_t at = romSize;
    for (PcLayerPiece &p : table.pieces)
    {
        at -= p.len;
        p.rom = (u32)at;
    }
    // Follows table order, so the payload reads forwards although the image holds the pieces
    // backwards. The total and check cover this payload, while the SHA-1 covers the whole image,
    // header included.
    for (const PcLayerPiece &p : table.pieces)
        rom.payload.insert(rom.payload.end(), rom.image.begin() + p.rom, rom.image.begin() + p.rom + p.len);
    rom.layout.total = rom.payload.size();
    rom.layout.check = PcFnv1a64(rom.payload.data(), rom.payload.size());
    PcSha1Digest(rom.image.data(), rom.image.size(), table.sha1);
    table.romsize = (u32)romSize;
    rom.layout.roms.push_back(table);
    return rom;
}

// The payload starts at offset 24, after the magic, its length and its hash, the last two in host
// byte order.
std::string PackFile(const u8 magic[8], const std::vector<u8> &payload)
{
    std::string out((const char *)magic, 8);
    u64 total = payload.size();
    u64 check = PcFnv1a64(payload.data(), payload.size());
    out.append((const char *)&total, 8);
    out.append((const char *)&check, 8);
    out.append(payload.begin(), payload.end());
    return out;
}

bool ParseSpec(const PcLayerSpec &layout, PcLayerTable *out)
{
    return PcLayerParse(layout.kind, PcLayerSerialize(layout), PcLayerBounds{0, 0xFFFFFFFFu}, out);
}

void CopyFile(const std::string &from, const std::string &to)
{
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

bool StripLayerTables(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    // A start equal to the file size means there is nothing to cut. A failed open or truncate also
    // gives false.
    u64 end = PcLayerTablesStart(f);
    fclose(f);
    return end != std::filesystem::file_size(path) && truncate(path.c_str(), (off_t)end) == 0;
}

std::vector<std::string> FolderNames(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A blank line inside the text stays as an empty string, but a final newline adds no extra line.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

}   // namespace orvane_test
