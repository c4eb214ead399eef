// The layer table format: reading a table from the end of a library file,
// checking it, and writing one.
#include "pc_layer_table.h"

#include <cstring>

#include "pc_bytes.h"

// Tables sit at the end of a file and are found backwards: a fixed trailer gives the table's
// length and end mark, and the start follows from those. A foreign table, when present, comes last
// and the main table ends where it begins, so lookups go foreign first, then main. Bytes fetched
// by PcLayerReadTail move into a PcLayerTable, where PcLayerParse checks them and points into them
// instead of copying ranges, pieces and references. PcLayerSerialize writes the same layout in the
// same order.
static const char kMainMagic[4] = {'O', 'V', 'L', 'A'};
static const char kForeignMagic[4] = {'O', 'V', 'L', 'X'};
static const char kMainEnd[8] = {'O', 'V', 'L', 'A', 'E', 'N', 'D', '!'};
static const char kForeignEnd[8] = {'O', 'V', 'L', 'X', 'E', 'N', 'D', '!'};
static const char kRefMarker[4] = {'O', 'V', 'L', 'R'};

static size_t HeaderSize(PcLayerKind kind)
{
    return kind == PC_LAYER_MAIN ? PC_LAYER_MAIN_HEADER : PC_LAYER_FOREIGN_HEADER;
}

void PcLayerTable::clear()
{
    present = false;
    memset(xid, 0, sizeof(xid));
    ntables = 0;
    nranges = 0;
    total = 0;
    check = 0;
    // The views point into buffer, so they are dropped along with its bytes.
    ranges = nullptr;
    memset(tables, 0, sizeof(tables));
    nrefs = 0;
    refs = nullptr;
    buffer.clear();
    buffer.shrink_to_fit();
}

// The identifier becomes part of the foreign pack's file name.
static bool UsableId(const char *xid)
{
    if (xid[0] == 0 || strcmp(xid, ".") == 0 || strcmp(xid, "..") == 0)
        return false;
    return strchr(xid, '/') == nullptr;
}

// Fills the table while checking it, so a false return can leave it half filled; PcLayerParse
// clears it then. The buffer must already be in the table, because the stored pointers refer to
// it.
static bool ParseInto(PcLayerKind kind, PcLayerBounds bounds, PcLayerTable *t)
{
    const u8 *buf = t->buffer.data();
    const u64 len = t->buffer.size();
    const size_t header = HeaderSize(kind);
    // Must come first: the reads at fixed header offsets and at len - 12 rely on it.
    if (len < header + PC_LAYER_TRAILER)
        return false;
    const bool isMain = kind == PC_LAYER_MAIN;
    if (memcmp(buf, isMain ? kMainMagic : kForeignMagic, 4) != 0 ||
        memcmp(buf + len - 8, isMain ? kMainEnd : kForeignEnd, 8) != 0 || PcLe32(buf + len - 12) != len)
        return false;

    size_t at = 8;
    if (!isMain)
    {
        memcpy(t->xid, buf + 8, 16);
        // Forces an end on the identifier, so at most 15 characters count and the string checks
        // stay inside the field.
        t->xid[15] = 0;
        if (!UsableId(t->xid))
            return false;
        at = 24;
    }
    t->ntables = PcLe32(buf + at);
    t->nranges = PcLe32(buf + at + 4);
    t->total = PcLe64(buf + at + 8);
    t->check = PcLe64(buf + at + 16);

    const u64 bodyEnd = len - PC_LAYER_TRAILER;
    // The 64-bit factor keeps a huge count from wrapping: 0x20000000 ranges times 8 would be 0 in
    // 32 bits and pass the check.
    u64 pos = header + 8ull * t->nranges;
    if (pos > bodyEnd)
        return false;
    t->ranges = reinterpret_cast<const PcLayerRange *>(buf + header);

    // Ranges must ascend without overlap inside the bounds. After rva 0x1000 with len 0x20, next
    // is 0x1020: a range at 0x1010 fails, one at 0x1020 passes.
    u64 next = bounds.lo;
    u64 sum = 0;
    for (u32 i = 0; i < t->nranges; i++)
    {
        u64 rva = t->ranges[i].rva;
        u64 end = rva + t->ranges[i].len;
        if (rva < next || end > bounds.hi)
            return false;
        next = end;
        sum += t->ranges[i].len;
    }
    if (sum != t->total)
        return false;

    for (u32 i = 0; i < t->parsedTables(); i++)
    {
        if (pos + PC_LAYER_ROM_HEADER > bodyEnd)
            return false;
        PcLayerRomTable *rom = &t->tables[i];
        memcpy(rom->sha1, buf + pos, 20);
        rom->romsize = PcLe32(buf + pos + 20);
        rom->count = PcLe32(buf + pos + 24);
        pos += PC_LAYER_ROM_HEADER;
        // A piece is three 32-bit fields, 12 bytes. The claimed count is checked before the
        // pointer is stored, so walking the pieces stays within the body.
        if (pos + 12ull * rom->count > bodyEnd)
            return false;
        rom->pieces = reinterpret_cast<const PcLayerPiece *>(buf + pos);
        pos += 12ull * rom->count;
    }

    // The reference list, when the body ends with its marker: it lies whole
    // behind the ROM tables, and every name ends inside its field.
    if (bodyEnd - pos >= 8 && memcmp(buf + bodyEnd - 4, kRefMarker, 4) == 0)
    {
        // The count stands just before the marker, so the list is located backwards from the
        // body's end. Bytes between the parsed ROM tables and the list are tolerated.
        const u64 count = PcLe32(buf + bodyEnd - 8);
        // Entries hold 32-bit fields: the list starts on a 4-byte boundary,
        // as everything the writer puts in front of it ends on one.
        if (count * sizeof(PcLayerRef) > bodyEnd - 8 - pos || (bodyEnd - 8 - count * sizeof(PcLayerRef)) % 4 != 0)
            return false;
        t->nrefs = (u32)count;
        t->refs = reinterpret_cast<const PcLayerRef *>(buf + bodyEnd - 8 - count * sizeof(PcLayerRef));
        for (u32 i = 0; i < t->nrefs; i++)
            if (memchr(t->refs[i].name, 0, PC_LAYER_REF_NAME) == nullptr)
                return false;
    }
    return true;
}

bool PcLayerParse(PcLayerKind kind, std::vector<u8> buffer, PcLayerBounds bounds, PcLayerTable *out)
{
    out->clear();
    out->buffer = std::move(buffer);
    if (!ParseInto(kind, bounds, out))
    {
        out->clear();
        return false;
    }
    out->present = true;
    return true;
}

// The end argument is where the table stops, not always the file size. With end 1000 and a stored
// length of 200, bytes 800 to 999 are read. On failure out is empty.
bool PcLayerReadTail(FILE *file, u64 end, PcLayerKind kind, std::vector<u8> *out)
{
    out->clear();
    if (end < PC_LAYER_TRAILER || fseek(file, (long)(end - PC_LAYER_TRAILER), SEEK_SET) != 0)
        return false;
    u8 tail[PC_LAYER_TRAILER];
    if (fread(tail, 1, sizeof(tail), file) != sizeof(tail))
        return false;
    const bool isMain = kind == PC_LAYER_MAIN;
    if (memcmp(tail + 4, isMain ? kMainEnd : kForeignEnd, 8) != 0)
        return false;
    u64 length = PcLe32(tail);
    // Checked before the resize, so a bad length neither asks for more memory than the file could
    // fill nor makes end - length wrap.
    if (length > end || length < HeaderSize(kind) + PC_LAYER_TRAILER)
        return false;
    out->resize(length);
    if (fseek(file, (long)(end - length), SEEK_SET) != 0 ||
        fread(out->data(), 1, length, file) != length ||
        memcmp(out->data(), isMain ? kMainMagic : kForeignMagic, 4) != 0)
    {
        out->clear();
        return false;
    }
    return true;
}

// Failure and an empty file both give 0, which PcLayerReadTail refuses as shorter than a trailer.
static u64 FileSize(FILE *file)
{
    if (fseek(file, 0, SEEK_END) != 0)
        return 0;
    long size = ftell(file);
    return size > 0 ? (u64)size : 0;
}

// Goes by marks and lengths alone, without parsing. A 1000-byte file ending in a 200-byte main and
// a 100-byte foreign table gives 700; without tables the result is the file size.
u64 PcLayerTablesStart(FILE *file)
{
    u64 end = FileSize(file);
    std::vector<u8> raw;
    if (PcLayerReadTail(file, end, PC_LAYER_FOREIGN, &raw))
        end -= raw.size();
    if (PcLayerReadTail(file, end, PC_LAYER_MAIN, &raw))
        end -= raw.size();
    return end;
}

// The result speaks for the main table alone; foreign may be filled even when this returns false.
bool PcLayerOpen(const char *path, PcLayerBounds bounds, PcLayerTable *mainTable, PcLayerTable *foreign)
{
    mainTable->clear();
    foreign->clear();
    FILE *file = path != nullptr && path[0] != 0 ? fopen(path, "rb") : nullptr;
    if (file == nullptr)
        return false;
    std::vector<u8> raw;
    u64 end = FileSize(file);
    if (PcLayerReadTail(file, end, PC_LAYER_FOREIGN, &raw))
    {
        // The size is taken before raw is moved away. A foreign table that then fails to parse is
        // still stepped over, so the main one can be found.
        end -= raw.size();
        PcLayerParse(PC_LAYER_FOREIGN, std::move(raw), bounds, foreign);
    }
    bool found = PcLayerReadTail(file, end, PC_LAYER_MAIN, &raw) &&
                 PcLayerParse(PC_LAYER_MAIN, std::move(raw), bounds, mainTable);
    fclose(file);
    return found;
}

static void PutBytes(std::vector<u8> *out, const void *data, size_t size)
{
    size_t at = out->size();
    out->resize(at + size);
    memcpy(out->data() + at, data, size);
}

static void Put32(std::vector<u8> *out, u32 v)
{
    u8 b[4];
    PcPutLe32(b, v);
    PutBytes(out, b, 4);
}

static void Put64(std::vector<u8> *out, u64 v)
{
    u8 b[8];
    PcPutLe64(b, v);
    PutBytes(out, b, 8);
}

std::vector<u8> PcLayerSerialize(const PcLayerSpec &layout)
{
    const bool isMain = layout.kind == PC_LAYER_MAIN;
    std::vector<u8> out;
    PutBytes(&out, isMain ? kMainMagic : kForeignMagic, 4);
    Put32(&out, 1);
    if (!isMain)
        PutBytes(&out, layout.xid, 16);
    Put32(&out, (u32)layout.roms.size());
    Put32(&out, (u32)layout.ranges.size());
    Put64(&out, layout.total);
    Put64(&out, layout.check);
    for (const PcLayerRange &r : layout.ranges)
    {
        Put32(&out, r.rva);
        Put32(&out, r.len);
    }
    for (const PcLayerRomSpec &rom : layout.roms)
    {
        PutBytes(&out, rom.sha1, 20);
        Put32(&out, rom.romsize);
        Put32(&out, (u32)rom.pieces.size());
        for (const PcLayerPiece &p : rom.pieces)
        {
            Put32(&out, p.rva);
            Put32(&out, p.len);
            Put32(&out, p.rom);
        }
    }
    // An empty list writes no count and no marker, and the reader then leaves nrefs at 0.
    if (!layout.refs.empty())
    {
        for (const PcLayerRef &r : layout.refs)
        {
            PutBytes(&out, r.name, sizeof(r.name));
            Put32(&out, r.offset);
            Put32(&out, r.reserved);
        }
        Put32(&out, (u32)layout.refs.size());
        PutBytes(&out, kRefMarker, 4);
    }
    // The stored length covers the whole table, so the trailer, not yet written here, is added to
    // the bytes so far.
    Put32(&out, (u32)(out.size() + PC_LAYER_TRAILER));
    PutBytes(&out, isMain ? kMainEnd : kForeignEnd, 8);
    return out;
}
