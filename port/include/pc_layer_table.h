// The layer tables appended to a game library file: which byte ranges of the
// library image hold game data, and where each piece of them lies in every
// known cartridge ROM image. A main table ("OVLA") ends the file, or ends
// directly in front of an optional foreign table ("OVLX") that holds the data
// taken from another edition's ROM. All integers are little-endian.
#pragma once
#include <cstdio>
#include <vector>

#include "vnt/types.h"

enum
{
    PC_LAYER_MAX_ROM_TABLES = 4,   // further ROM tables are ignored
    PC_LAYER_MAIN_HEADER = 32,
    PC_LAYER_FOREIGN_HEADER = 48,
    PC_LAYER_TRAILER = 12,      // length word and end marker
    PC_LAYER_ROM_HEADER = 28,   // digest, image size, piece count
};

enum PcLayerKind
{
    PC_LAYER_MAIN,
    PC_LAYER_FOREIGN,
};

struct PcLayerRange
{
    u32 rva;   // offset from the library's load address
    u32 len;
};
static_assert(sizeof(PcLayerRange) == 8);

struct PcLayerPiece
{
    u32 rva;
    u32 len;
    u32 rom;   // offset in the ROM image; bit 31: an address piece
};
static_assert(sizeof(PcLayerPiece) == 12);

// An address piece is a 4-byte word of game data holding a cartridge address
// (0x08000000 + a ROM offset). Assembly writes, in its place, the image
// address of the piece that takes those ROM bytes, or 0 where none does.
#define PC_LAYER_ADDR_PIECE 0x80000000u
#define PC_LAYER_CART_BASE 0x08000000u   // cartridge addresses of ROM offset 0
// A reference piece is a 4-byte word of game data that names a function,
// record or variable the game registers: its `rom` has bits 31 and 30 set
// and holds, below them, the index of an entry of the table's reference
// list (a name and a byte offset). Assembly writes the registered entry's
// image address plus the offset, or 0 for a name no registry holds or an
// offset past its size.
#define PC_LAYER_REF_PIECE 0xC0000000u
#define PC_LAYER_PIECE_KIND 0xC0000000u

static inline bool PcLayerIsRefPiece(const PcLayerPiece &p)
{
    return (p.rom & PC_LAYER_PIECE_KIND) == PC_LAYER_REF_PIECE;
}

static inline bool PcLayerIsAddrPiece(const PcLayerPiece &p)
{
    return (p.rom & PC_LAYER_PIECE_KIND) == PC_LAYER_ADDR_PIECE;
}

static inline u32 PcLayerPieceRom(const PcLayerPiece &p)
{
    return p.rom & ~PC_LAYER_ADDR_PIECE;
}

static inline u32 PcLayerRefIndex(const PcLayerPiece &p)
{
    return p.rom & ~PC_LAYER_PIECE_KIND;
}

// The reference list, stored after the ROM tables in front of the trailer:
// the entries, their count (u32) and the marker "OVLR". A table without
// reference pieces has none.
enum
{
    PC_LAYER_REF_NAME = 48,   // bytes of a name, its NUL included
};
struct PcLayerRef
{
    char name[PC_LAYER_REF_NAME];
    u32 offset;
    u32 reserved;
};
static_assert(sizeof(PcLayerRef) == 56);

struct PcLayerRomTable
{
    u8 sha1[20];
    u32 romsize;
    u32 count;
    const PcLayerPiece *pieces;   // inside the table buffer
};

// The span of the library image that tables may write to: the asset section.
struct PcLayerBounds
{
    u32 lo;
    u32 hi;
};

// One parsed table. It owns its buffer; ranges and pieces point into it.
struct PcLayerTable
{
    bool present = false;
    char xid[16] = {};   // foreign tables only, NUL-terminated
    u32 ntables = 0;     // as stored
    u32 nranges = 0;
    u64 total = 0;
    u64 check = 0;
    const PcLayerRange *ranges = nullptr;
    PcLayerRomTable tables[PC_LAYER_MAX_ROM_TABLES] = {};
    u32 nrefs = 0;
    const PcLayerRef *refs = nullptr;   // inside the buffer, each name NUL-terminated
    std::vector<u8> buffer;

    PcLayerTable() = default;
    PcLayerTable(const PcLayerTable &) = delete;
    PcLayerTable &operator=(const PcLayerTable &) = delete;

    u32 parsedTables() const { return ntables < (u32)PC_LAYER_MAX_ROM_TABLES ? ntables : (u32)PC_LAYER_MAX_ROM_TABLES; }
    void clear();
};

// Parses a whole table (magic first, end marker last). A table counts only
// when every count stays inside the buffer and its ranges are sorted,
// disjoint, inside bounds and add up to `total`; a foreign table also needs
// an identifier usable in a file name. False (and out cleared) otherwise.
bool PcLayerParse(PcLayerKind kind, std::vector<u8> buffer, PcLayerBounds bounds, PcLayerTable *out);

// Reads the raw table of that kind that ends at file position `end`: the end
// marker, a length that fits before `end`, and the magic. False when there
// is none.
bool PcLayerReadTail(FILE *file, u64 end, PcLayerKind kind, std::vector<u8> *out);

// The file position where the tables appended to a file begin (its size
// when it has none).
u64 PcLayerTablesStart(FILE *file);

// Reads both tables from the end of a library file. True when a main table
// is present; `foreign->present` tells about the foreign one.
bool PcLayerOpen(const char *path, PcLayerBounds bounds, PcLayerTable *mainTable, PcLayerTable *foreign);

// One ROM table as it is made: the digest and size of a known ROM image and
// its pieces. The table holds PcLayerPiece entries; the build's manifest
// keeps pieces that name an asset object instead of an rva.
template <typename Piece>
struct PcLayerRomOf
{
    u8 sha1[20] = {};
    u32 romsize = 0;
    std::vector<Piece> pieces;
};

// What a table is made from, for the build's table writer and for tests.
using PcLayerRomSpec = PcLayerRomOf<PcLayerPiece>;

struct PcLayerSpec
{
    PcLayerKind kind = PC_LAYER_MAIN;
    char xid[16] = {};
    std::vector<PcLayerRange> ranges;
    u64 total = 0;
    u64 check = 0;
    std::vector<PcLayerRomSpec> roms;
    std::vector<PcLayerRef> refs;   // written only when there is one
};

std::vector<u8> PcLayerSerialize(const PcLayerSpec &layout);
