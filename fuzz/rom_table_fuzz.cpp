// Fuzz target for the ROM-table part of the layer table: the input gives the
// number of ROM tables, the payload length and check, and the bytes of the
// ROM tables themselves (and a reference list after them), behind the header
// and one range of a main table. A refused table is cleared; a table that
// parses reads back as the same bytes, and every ROM table in it, made the
// one that matches a small ROM image, either assembles a pack that passes
// the pack check and holds what its pieces name, or gives no pack at all:
// the image bytes of a plain piece, for an address piece the image address
// of the piece that takes the cartridge address's ROM byte (0 where none
// does), for a reference piece the address the registry gives its entry.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_common.h"
#include "pc_layer_table.h"
#include "pc_pack_format.h"
#include "pc_sha1.h"

enum
{
    INPUT_HEADER = 13,   // ROM table count (1), payload length (4), check (8)
    ROM_IMAGE_SIZE = FUZZ_ROM_SIZE,
    RANGE_RVA = 0x100,
    // Payloads up to 4 MiB: the synthetic cartridges' tables, with about
    // 50,000 address words, fit.
    MAX_TOTAL = 0x400000,
    // The pieces whose address words are checked against every piece that
    // may hold their ROM byte.
    EXHAUSTIVE_PIECES = 4096,
};

static const PcLayerBounds kBounds = {0x100, 0x100 + MAX_TOTAL};
static u8 sRom[ROM_IMAGE_SIZE];
static u8 sRomDigest[PC_SHA1_SIZE];

static void Put32(std::vector<u8> *out, u32 v)
{
    const u8 *p = (const u8 *)&v;
    out->insert(out->end(), p, p + 4);
}

static void Put64(std::vector<u8> *out, u64 v)
{
    const u8 *p = (const u8 *)&v;
    out->insert(out->end(), p, p + 8);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (u32 i = 0; i < ROM_IMAGE_SIZE; i++)
        sRom[i] = FuzzRomByte(i);
    PcSha1Digest(sRom, sizeof(sRom), sRomDigest);
    return 0;
}

// The table as the writer would make it from what was parsed.
static std::vector<u8> Reserialize(const PcLayerTable &table)
{
    PcLayerSpec layer;
    layer.kind = PC_LAYER_MAIN;
    layer.total = table.total;
    layer.check = table.check;
    layer.ranges.assign(table.ranges, table.ranges + table.nranges);
    for (u32 i = 0; i < table.parsedTables(); i++)
    {
        PcLayerRomSpec rom;
        memcpy(rom.sha1, table.tables[i].sha1, sizeof(rom.sha1));
        rom.romsize = table.tables[i].romsize;
        rom.pieces.assign(table.tables[i].pieces, table.tables[i].pieces + table.tables[i].count);
        layer.roms.push_back(rom);
    }
    layer.refs.assign(table.refs, table.refs + table.nrefs);
    return PcLayerSerialize(layer);
}

static u32 Le32(const u8 *p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

// Where each piece of a ROM table lies in the payload.
static std::vector<u64> PieceStarts(const PcLayerRomTable &rom)
{
    std::vector<u64> starts(rom.count);
    u64 at = 0;
    for (u32 k = 0; k < rom.count; k++)
    {
        starts[k] = at;
        at += rom.pieces[k].len;
    }
    return starts;
}

// The translated word for the cartridge address `cart`, checked from the
// other side: a word that names the image names the payload byte of a piece
// that takes the same ROM byte (the single range starts at RANGE_RVA); a 0
// names a byte that no piece takes, or one outside the image. Small tables
// are searched whole for that.
static void CheckAddressWord(const PcLayerRomTable &rom, const std::vector<u64> &starts, u32 cart, u32 word)
{
    const u64 off = (u64)cart - 0x08000000u;
    const bool inImage = cart >= 0x08000000u && off < ROM_IMAGE_SIZE;
    if (word != 0)
    {
        FuzzRequire(inImage && word >= 0x08000000u + RANGE_RVA, "an address word names no payload byte");
        const u64 at = word - 0x08000000u - RANGE_RVA;
        size_t k = std::upper_bound(starts.begin(), starts.end(), at) - starts.begin();
        FuzzRequire(k > 0, "an address word names no piece");
        const PcLayerPiece &piece = rom.pieces[k - 1];
        FuzzRequire(!PcLayerIsRefPiece(piece) && at - starts[k - 1] < piece.len &&
                        PcLayerPieceRom(piece) + (at - starts[k - 1]) == off,
                    "an address word names a byte that holds another ROM byte");
        return;
    }
    if (!inImage || rom.count > EXHAUSTIVE_PIECES)
        return;
    for (u32 k = 0; k < rom.count; k++)
    {
        const PcLayerPiece &piece = rom.pieces[k];
        FuzzRequire(PcLayerIsRefPiece(piece) || off < PcLayerPieceRom(piece) ||
                        off >= (u64)PcLayerPieceRom(piece) + piece.len,
                    "an address word is 0 though a piece takes its ROM byte");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < INPUT_HEADER)
        return 0;
    const u32 ntables = data[0];
    u32 total;
    u64 check;
    memcpy(&total, data + 1, 4);
    memcpy(&check, data + 5, 8);
    if (total > MAX_TOTAL)
        return 0;

    std::vector<u8> buffer = {'O', 'V', 'L', 'A'};
    Put32(&buffer, 1);
    Put32(&buffer, ntables);
    Put32(&buffer, 1);
    Put64(&buffer, total);
    Put64(&buffer, check);
    Put32(&buffer, RANGE_RVA);
    Put32(&buffer, total);
    buffer.insert(buffer.end(), data + INPUT_HEADER, data + size);
    Put32(&buffer, (u32)(buffer.size() + PC_LAYER_TRAILER));
    for (char c : {'O', 'V', 'L', 'A', 'E', 'N', 'D', '!'})
        buffer.push_back((u8)c);
    const std::vector<u8> original = buffer;

    PcLayerTable table;
    if (!PcLayerParse(PC_LAYER_MAIN, std::move(buffer), kBounds, &table))
    {
        FuzzRequire(!table.present && table.buffer.empty() && table.nranges == 0 && table.parsedTables() == 0,
                    "a refused table is not cleared");
        return 0;
    }
    FuzzRequire(table.present && table.ntables == ntables && table.total == total && table.check == check,
                "the header reads back wrong");

    // Bytes past the last ROM table that is read are ignored (but for a
    // reference list at the end), and so are the tables beyond the fourth;
    // what is read is written back the same.
    std::vector<u8> again = Reserialize(table);
    const size_t body = again.size() - PC_LAYER_TRAILER;
    const size_t originalBody = original.size() - PC_LAYER_TRAILER;
    const size_t refBytes = table.nrefs != 0 ? table.nrefs * sizeof(PcLayerRef) + 8 : 0;
    FuzzRequire(body <= originalBody, "the tables read run past the buffer");
    FuzzRequire(memcmp(again.data() + 12, original.data() + 12, body - refBytes - 12) == 0,
                "the table does not read back as its bytes");
    FuzzRequire(memcmp(again.data() + body - refBytes, original.data() + originalBody - refBytes, refBytes) == 0,
                "the reference list does not read back as its bytes");

    for (u32 i = 0; i < table.parsedTables(); i++)
    {
        // This table, and no other, names the image.
        for (u32 j = 0; j < table.parsedTables(); j++)
            memset(table.tables[j].sha1, 0, PC_SHA1_SIZE);
        memcpy(table.tables[i].sha1, sRomDigest, PC_SHA1_SIZE);
        const u32 romsize = table.tables[i].romsize;
        table.tables[i].romsize = ROM_IMAGE_SIZE;

        PcRomBuffer pack;
        if (PcPackAssemble(sRom, sizeof(sRom), kPcPackMagic, table, &pack, nullptr, nullptr, FuzzResolve))
        {
            FuzzRequire(pack.data != nullptr && PcPackCheck(pack.data, pack.size, kPcPackMagic, total, check),
                        "an assembled pack fails the pack check");
            const PcLayerRomTable &rom = table.tables[i];
            const std::vector<u64> starts = PieceStarts(rom);
            const u8 *payload = pack.data + PC_PACK_HEADER;
            u64 at = 0;
            for (u32 k = 0; k < rom.count; k++)
            {
                const PcLayerPiece &piece = rom.pieces[k];
                FuzzRequire(at + piece.len <= total, "the pieces run past the payload");
                const u32 from = PcLayerPieceRom(piece);
                if (PcLayerIsRefPiece(piece))
                {
                    FuzzRequire(piece.len == 4 && PcLayerRefIndex(piece) < table.nrefs,
                                "a reference piece without its entry is assembled");
                    const PcLayerRef &ref = table.refs[PcLayerRefIndex(piece)];
                    FuzzRequire(Le32(payload + at) == FuzzResolve(ref.name, ref.offset),
                                "a reference word is not its entry's address");
                }
                else if (PcLayerIsAddrPiece(piece))
                {
                    FuzzRequire(piece.len == 4 && from + 4ull <= ROM_IMAGE_SIZE,
                                "an address piece outside the image is assembled");
                    CheckAddressWord(rom, starts, Le32(sRom + from), Le32(payload + at));
                }
                else
                    FuzzRequire(from + (u64)piece.len <= ROM_IMAGE_SIZE &&
                                    memcmp(payload + at, sRom + from, piece.len) == 0,
                                "a piece does not hold the image bytes it names");
                at += piece.len;
            }
            FuzzRequire(at == total, "the pieces do not fill the payload");
        }
        else
            FuzzRequire(pack.data == nullptr && pack.size == 0, "a refused assembly leaves a pack");
        table.tables[i].romsize = romsize;
    }
    return 0;
}
