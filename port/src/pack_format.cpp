// The asset pack format: checking a pack, and assembling one from a ROM
// image and a layer table.
#include "pc_pack_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc_bytes.h"
#include "pc_fnv.h"
#include "pc_sha1.h"
#include "vnt/io_reg.h"

// Checks asset packs and builds them from a ROM image that a layer table recognises by size and
// SHA-1. A pack is a header with magic, payload length and FNV-1a checksum, followed by the
// payload. Assembly appends the matching table's pieces in order and notes where each run of ROM
// bytes landed. Address words are filled in only after that walk, when the place of each piece is
// known. The finished payload must have the table's length and checksum, or the buffer is emptied
// and the call fails.
const u8 kPcPackMagic[8] = {'C', 'R', 'T', 'R', 0, 0, 0, 1};
const u8 kPcForeignPackMagic[8] = {'C', 'R', 'T', 'X', 0, 0, 0, 1};

static const u32 kProgressStride = 2048;

bool PcRomBuffer::allocate(size_t bytes)
{
    reset();
    // A request for 0 bytes still takes one, so a null pointer can only mean failure; size keeps
    // the 0 that was asked for.
    data = (u8 *)malloc(bytes > 0 ? bytes : 1);
    if (data == nullptr)
        return false;
    size = bytes;
    return true;
}

void PcRomBuffer::reset()
{
    free(data);
    data = nullptr;
    size = 0;
}

static void Report(OrvaneProgressFn progress, void *context, int percent)
{
    if (progress != nullptr)
        progress(percent, context);
}

bool PcPackCheck(const u8 *data, size_t size, const u8 magic[8], u64 total, u64 check)
{
    // The bound on total comes first so that adding the header cannot wrap, and the size match
    // precedes every read of data. The hash over the whole payload, the costly test, runs last.
    return total <= SIZE_MAX - PC_PACK_HEADER && size == total + PC_PACK_HEADER && memcmp(data, magic, 8) == 0 &&
           PcLe64(data + 16) == check && PcLe64(data + 8) == total &&
           PcFnv1a64(data + PC_PACK_HEADER, (size_t)total) == check;
}

// Where each piece's bytes lie in the ROM and in the payload, for turning a
// cartridge address into the image address that holds the same ROM byte.
struct RomSpot
{
    u32 rom;
    u32 len;
    u64 at;   // payload offset
};

class AddrTranslator
{
public:
    // Sorts its own copy of the spots, so the caller's list keeps its order. The ranges are only
    // pointed to: the table must outlive the translator.
    AddrTranslator(const PcLayerTable &table, const std::vector<RomSpot> &spots, size_t romSize)
        : mRomSize(romSize), mSpots(spots)
    {
        std::sort(mSpots.begin(), mSpots.end(),
                  [](const RomSpot &a, const RomSpot &b) { return a.rom != b.rom ? a.rom < b.rom : a.at < b.at; });
        // The furthest ROM end among spots 0 to i. Spots 0-100, 10-20 and 30-40 give 100, 100,
        // 100, so a search for byte 50 knows to walk back to the first.
        mMaxEnd.resize(mSpots.size());
        u64 maxEnd = 0;
        for (size_t i = 0; i < mSpots.size(); i++)
            mMaxEnd[i] = maxEnd = std::max(maxEnd, (u64)mSpots[i].rom + mSpots[i].len);
        mRanges = table.ranges;
        // Ranges lie end to end in the payload: lengths 16 and 32 start at offsets 0 and 16.
        mRangeAt.resize(table.nranges);
        u64 at = 0;
        for (u32 i = 0; i < table.nranges; i++)
        {
            mRangeAt[i] = at;
            at += table.ranges[i].len;
        }
    }

    // The image address for a cartridge address, or 0 where no piece holds
    // that ROM byte.
    u32 Translate(u32 cart) const
    {
        // The lower bound is tested first, or the unsigned subtraction would wrap.
        if (cart < PC_LAYER_CART_BASE || cart - PC_LAYER_CART_BASE >= mRomSize)
            return 0;
        const u32 off = cart - PC_LAYER_CART_BASE;
        // One past the last spot that starts at or below the byte, which is why the walk
        // decrements before it reads.
        size_t i = std::upper_bound(mSpots.begin(), mSpots.end(), off,
                                    [](u32 value, const RomSpot &s) { return value < s.rom; }) -
                   mSpots.begin();
        // Pieces may overlap in the ROM: the nearest one below that holds the
        // byte, looking back only while some earlier piece reaches this far.
        while (i > 0 && mMaxEnd[i - 1] > off)
        {
            const RomSpot &s = mSpots[--i];
            if ((u64)s.rom + s.len > off)
                return ImageAddress(s.at + (off - s.rom));
        }
        return 0;
    }

private:
    u32 ImageAddress(u64 at) const
    {
        // With ranges starting at 0 and 16, payload offset 20 falls in the second, 4 bytes past
        // its rva. k is 0 only when the table has no ranges.
        size_t k = std::upper_bound(mRangeAt.begin(), mRangeAt.end(), at) - mRangeAt.begin();
        if (k == 0)
            return 0;
        k--;
        u64 rva = (u64)mRanges[k].rva + (at - mRangeAt[k]);
        return rva < 0x100000000ull - PC_ADDR_IMAGE ? PC_ADDR_IMAGE + (u32)rva : 0;
    }

    size_t mRomSize;
    std::vector<RomSpot> mSpots;
    std::vector<u64> mMaxEnd;
    const PcLayerRange *mRanges = nullptr;
    std::vector<u64> mRangeAt;
};

bool PcPackAssemble(const u8 *image, size_t size, const u8 magic[8], const PcLayerTable &table,
                    PcRomBuffer *pack, OrvaneProgressFn progress, void *context, PcLayerRefFn *resolve)
{
    pack->reset();
    u8 digest[PC_SHA1_SIZE];
    Report(progress, context, 45);
    PcSha1Digest(image, size, digest);
    Report(progress, context, 60);

    const PcLayerRomTable *rom = nullptr;
    for (u32 i = 0; i < table.parsedTables(); i++)
        if (memcmp(table.tables[i].sha1, digest, PC_SHA1_SIZE) == 0 && table.tables[i].romsize == size)
            rom = &table.tables[i];
    if (rom == nullptr || table.total > SIZE_MAX - PC_PACK_HEADER ||
        !pack->allocate((size_t)table.total + PC_PACK_HEADER))
        return false;
    memcpy(pack->data, magic, 8);
    PcPutLe64(pack->data + 8, table.total);
    PcPutLe64(pack->data + 16, table.check);

    u8 *payload = pack->data + PC_PACK_HEADER;
    u64 at = 0;
    std::vector<RomSpot> spots;
    std::vector<RomSpot> words;   // address pieces: their ROM word and payload offset
    for (u32 j = 0; j < rom->count; j++)
    {
        const PcLayerPiece &piece = rom->pieces[j];
        if (PcLayerIsRefPiece(piece))
        {
            // Its ROM bytes are not read: the word names a registered entry.
            const u32 k = PcLayerRefIndex(piece);
            // The index is checked here, before it is used on table.refs.
            if (piece.len != 4 || at + 4 > table.total || k >= table.nrefs)
            {
                pack->reset();
                return false;
            }
            const PcLayerRef &ref = table.refs[k];
            // Without a resolver the word is 0. Either way it counts in the final checksum.
            PcPutLe32(payload + at, resolve != nullptr ? resolve(ref.name, ref.offset) : 0);
            at += 4;
            if (j % kProgressStride == 0)
                Report(progress, context, (int)(60 + (30ull * j) / rom->count));
            // No spot is recorded for a reference, so Translate never lands on one.
            continue;
        }
        const u32 from = PcLayerPieceRom(piece);
        const bool isAddr = PcLayerIsAddrPiece(piece);
        // Widening to 64 bits keeps a piece near the top of the 32-bit range from wrapping past
        // the test.
        if ((u64)from + piece.len > size || at + piece.len > table.total || (isAddr && piece.len != 4))
        {
            pack->reset();
            return false;
        }
        if (isAddr)
        {
            // Zero for now: the target may belong to a piece not yet placed. The word still gets a
            // spot below, so addresses that point at it translate too.
            memset(payload + at, 0, 4);
            words.push_back({from, 4, at});
        }
        else
            memcpy(payload + at, image + from, piece.len);
        spots.push_back({from, piece.len, at});
        at += piece.len;
        if (j % kProgressStride == 0)
            Report(progress, context, (int)(60 + (30ull * j) / rom->count));
    }
    if (!words.empty())
    {
        AddrTranslator translator(table, spots, size);
        // The cartridge address is read from the ROM image, since the payload holds only zeros
        // there.
        for (const RomSpot &w : words)
            PcPutLe32(payload + w.at, translator.Translate(PcLe32(image + w.rom)));
    }
    // The length is compared first: a short walk would leave the payload's tail unwritten, and the
    // hash would read it.
    if (at != table.total || PcFnv1a64(payload, (size_t)table.total) != table.check)
    {
        pack->reset();
        return false;
    }
    return true;
}
