// Writing a cartridge image and its manifest for a linked game library.
#include "cartridge_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pc_fnv.h"
#include "pc_rom_pack.h"
#include "pc_sha1.h"
#include "vnt/io_reg.h"

// Turns a library's asset ranges and the content given for them into a ROM image and its manifest.
// BuildCartridge gathers the address and reference words, cuts the ranges into pieces around them
// and gives the pieces their places behind the header block. Only then are the address words
// filled, since one may name a piece placed later. The plain bytes follow, and the check value and
// SHA-1 are taken last, over the finished data. The piece list and the list of library offsets run
// in parallel, in address order, and the lookups depend on that.
static const u64 kHeaderSize = 4096;

// xorshift64*: the byte pattern of the image.
struct Pattern
{
    // Must not be 0: the shifts and xors would keep it at 0 and the pattern would be all zeros.
    u64 state;
    // Steps the state first, then takes the top byte of the product, so the seed itself is never
    // given out as it is.
    u8 next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return (u8)((state * 0x2545F4914F6CDD1Dull) >> 56);
    }
};

bool InReferenceWord(const AssetLibrary &library, u32 rva)
{
    // The word before the first one past rva is the last that starts at or before it. With a word
    // at 100, offset 103 is inside (3 bytes in) and 104 is not. The list must be sorted, and words
    // that only the content names are not seen here.
    auto word = std::upper_bound(library.refWords.begin(), library.refWords.end(), rva);
    return word != library.refWords.begin() && rva - *(word - 1) < 4;
}

// --- Pieces ---

// The words that get pieces of their own: those the library declares and
// those the content names beyond them, sorted.
struct Words
{
    std::vector<u32> addresses;
    std::vector<u32> refs;
};

// Only the keys of the map count here, so the same code serves addresses and references.
template <typename T>
static std::vector<u32> Merged(const std::vector<u32> &declared, const std::map<u32, T> &given)
{
    std::vector<u32> words = declared;
    for (const auto &entry : given)
        words.push_back(entry.first);
    std::sort(words.begin(), words.end());
    // A declared word that the content also lists must appear once: a second copy would lie 0
    // bytes from the first, and GatherWords would refuse it as an overlap.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// False with a message when a word the content names beyond the declared
// ones lies outside the ranges, runs past the end of its range, or shares a
// byte with another word.
static bool GatherWords(const AssetLibrary &library, const CartridgeContent &content, Words *out,
                        std::string *error)
{
    out->addresses = Merged(library.addressWords, content.addresses);
    out->refs = Merged(library.refWords, content.refs);
    // Both kinds go into one sorted list so that an overlap between an address and a reference
    // shows up as two neighbours. A word given as both kinds is refused this way too, at distance
    // 0.
    std::vector<std::pair<u32, bool>> all;   // rva, a reference
    for (u32 w : out->addresses)
        all.push_back({w, false});
    for (u32 w : out->refs)
        all.push_back({w, true});
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size(); i++)
    {
        const u32 w = all[i].first;
        const PcLayerRange *range = FindAssetRange(library, w);
        const char *kind = all[i].second ? "reference" : "address";
        // Declared words pass through this test as well as given ones. The sums are 64-bit, so a
        // word near the top of the 32-bit offsets cannot wrap round and seem to fit.
        if (range == nullptr || (u64)w + 4 > (u64)range->rva + range->len)
        {
            *error = std::string("the ") + kind + " word at offset " + std::to_string(w) +
                     " of the image " + (range == nullptr ? "lies outside the asset objects" : "runs past their end");
            return false;
        }
        // Sorted order keeps the unsigned difference from going below 0, and comparing neighbours
        // is enough. Words at 100 and 103 clash, words at 100 and 104 do not.
        if (i + 1 < all.size() && all[i + 1].first - w < 4)
        {
            *error = std::string("the ") + kind + " word at offset " + std::to_string(w) +
                     " of the image shares bytes with the " + (all[i + 1].second ? "reference" : "address") +
                     " word at offset " + std::to_string(all[i + 1].first);
            return false;
        }
    }
    return true;
}

// Each range is cut into pieces named after the object that opens it; each
// address or reference word is a piece of its own, at any offset. rvas[k]
// is where piece k lies in the library.
static void CutPieces(const AssetLibrary &library, const Words &words, u64 pieceSize,
                      std::vector<ManifestPiece> *pieces, std::vector<u32> *rvas)
{
    size_t first = 0;
    for (const PcLayerRange &range : library.ranges)
    {
        // The index only moves forward, so the ranges have to come in address order, and an object
        // has to start where each range starts. Of several objects at that offset the first gives
        // the name.
        while (library.objects[first].rva < range.rva)
            first++;
        const std::string &name = library.objects[first].name;
        u64 off = 0;
        while (off < range.len)
        {
            ManifestPiece piece;
            piece.object = name;
            // Counted from the start of the range, not from whichever object happens to lie there.
            piece.offset = off;
            piece.len = 0;
            piece.rom = 0;
            piece.line = 0;
            const u32 at = (u32)(range.rva + off);
            if (std::binary_search(words.addresses.begin(), words.addresses.end(), at))
            {
                piece.len = 4;
                piece.address = true;
            }
            else if (std::binary_search(words.refs.begin(), words.refs.end(), at))
            {
                piece.len = 4;
                piece.ref = true;
            }
            else
            {
                // With pieceSize 4096, a range at 1000 of 5000 bytes and a word at 3000 give a
                // plain piece of 2000, the word's 4, then a plain piece of 2996.
                piece.len = std::min<u64>(pieceSize, range.len - off);
                // A plain piece stops in front of the next address or
                // reference word.
                for (const std::vector<u32> *list : {&words.addresses, &words.refs})
                {
                    // The word found lies strictly behind this offset, so the shortened piece
                    // still has at least one byte and the loop moves on. The second list is
                    // compared with the length the first one left, so the nearer word of the two
                    // decides.
                    auto word = std::upper_bound(list->begin(), list->end(), at);
                    if (word != list->end() && *word < at + piece.len)
                        piece.len = *word - at;
                }
            }
            pieces->push_back(piece);
            rvas->push_back(at);
            off += piece.len;
        }
    }
}

// The piece holding rva, or -1 when no range holds it.
static long PieceHolding(const std::vector<ManifestPiece> &pieces, const std::vector<u32> &rvas, u32 rva)
{
    // Finds the last piece starting at or before rva. An offset in a gap between two ranges also
    // finds one, and the length test below turns it away.
    auto it = std::upper_bound(rvas.begin(), rvas.end(), rva);
    if (it == rvas.begin())
        return -1;
    const long k = (long)(it - rvas.begin()) - 1;
    return rva - rvas[(size_t)k] < pieces[(size_t)k].len ? k : -1;
}

// --- The image ---

bool BuildCartridge(const AssetLibrary &library, const CartridgeContent &content, Cartridge *out,
                    std::string *error)
{
    // Everything is built in a local and moved out at the end, so a failure leaves the caller's
    // cartridge as it was.
    Cartridge made;
    made.manifest.roms.resize(1);
    std::vector<ManifestPiece> &pieces = made.manifest.roms[0].pieces;
    std::vector<u32> rvas;
    Words words;
    if (!GatherWords(library, content, &words, error))
        return false;
    // A piece size of 0 is raised to 1, as pieces of no length would keep the cutting loop from
    // ending.
    CutPieces(library, words, std::max<u64>(content.pieceSize, 1), &pieces, &rvas);

    u64 mapped = 0;
    for (const ManifestPiece &p : pieces)
        if (!p.ref)   // a reference takes no ROM bytes
            mapped += p.len;
    // With 10000 mapped bytes the pieces end at 14096, and the default minimum raises the size to
    // 65536.
    u64 size = std::max(kHeaderSize + mapped, content.minSize);
    if (size > PC_ROM_MAX_SIZE)
    {
        *error = "the asset objects do not fit in a 32 MiB image";
        return false;
    }

    std::vector<u8> &image = made.image;
    image.assign(size, 0);
    if (content.padSeed)
    {
        // Setting the lowest bit keeps the state from being 0; seeds 2 and 3 therefore give the
        // same pattern. The whole image is filled, and the header and the pieces are then laid
        // over it.
        Pattern bytes = {*content.padSeed | 1};
        for (u64 i = 0; i < size; i++)
            image[i] = bytes.next();
    }
    // Writes at most 63 characters and a closing zero; a longer header is cut. The header block
    // guarantees the room.
    snprintf((char *)image.data(), 64, "%s", content.header.c_str());

    u64 at = kHeaderSize;
    for (size_t n = 0; n < pieces.size(); n++)
    {
        // Only the place in the image is reversed. The manifest keeps its pieces in address order,
        // which PieceHolding needs.
        ManifestPiece &piece = pieces[content.reverse ? pieces.size() - 1 - n : n];
        if (piece.ref)
            continue;
        piece.rom = at;
        if (!content.keepPattern)
            memset(image.data() + at, 0, piece.len);
        at += piece.len;
    }

    // What the pack carries for each address and reference word.
    std::vector<u32> targets(pieces.size(), 0);
    for (size_t k = 0; k < pieces.size(); k++)
    {
        if (pieces[k].address)
        {
            u32 cart = 0;
            auto given = content.addresses.find(rvas[k]);
            if (given != content.addresses.end())
            {
                const u32 place = given->second;
                const long holding = PieceHolding(pieces, rvas, place);
                // A reference piece has no place in the image, so no cartridge address could be
                // worked out from it.
                if (holding < 0 || pieces[(size_t)holding].ref)
                {
                    *error = "the address word at offset " + std::to_string(pieces[k].offset) +
                             " of " + pieces[k].object + " names offset " + std::to_string(place) +
                             (holding < 0 ? ", which no asset object holds" : ", which is a reference word");
                    return false;
                }
                const ManifestPiece &h = pieces[(size_t)holding];
                // The distance into the piece carries over: place 3010 in a piece cut at 3004 and
                // stored at 6100 becomes the cartridge base plus 6106.
                cart = PC_LAYER_CART_BASE + (u32)(h.rom + (place - rvas[(size_t)holding]));
                // The check value takes the library offset instead of the cartridge address, so it
                // does not change with where the named piece was stored.
                targets[k] = PC_ADDR_IMAGE + place;
            }
            memcpy(image.data() + pieces[k].rom, &cart, 4);
        }
        else if (pieces[k].ref)
        {
            auto given = content.refs.find(rvas[k]);
            CartridgeRef ref = given != content.refs.end() ? given->second : CartridgeRef{"unregistered", 0};
            // A ref line separates its fields by spaces, so a name that is empty, too long or
            // holds a space is refused here, before a manifest is made of it.
            if (ref.name.empty() || ref.name.size() >= PC_LAYER_REF_NAME || ref.name.find(' ') != std::string::npos)
            {
                *error = "the reference word at offset " + std::to_string(pieces[k].offset) + " of " +
                         pieces[k].object + " names an entry no ref line can hold: " + ref.name;
                return false;
            }
            pieces[k].refName = ref.name;
            pieces[k].refOffset = ref.offset;
            const GameEntry *e = FindGameEntry(library, ref.name);
            // An unknown entry, one without a known place, or an offset past its end is no error:
            // the target stays 0. For an entry of 8 bytes, offset 7 gives a target and 8 does not.
            if (e != nullptr && e->rva != 0 && ref.offset < e->size)
                targets[k] = PC_ADDR_IMAGE + e->rva + (u32)ref.offset;
        }
    }

    // The given bytes land wherever the pieces put their plain bytes.
    for (const auto &[start, bytes] : content.bytes)
    {
        const u64 end = (u64)start + bytes.size();
        // Goes piece by piece, as neighbouring bytes may be stored far apart. Twelve bytes from
        // 2996 over a word at 3000 copy 4, skip the word's 4 and copy 4. Where two entries
        // overlap, the later one wins.
        for (u64 rva = start; rva < end;)
        {
            const long k = PieceHolding(pieces, rvas, (u32)rva);
            if (k < 0)
            {
                *error = "content at offset " + std::to_string(rva) + " of the image lies outside the asset objects";
                return false;
            }
            const ManifestPiece &p = pieces[(size_t)k];
            const u64 to = std::min<u64>(end, (u64)rvas[(size_t)k] + p.len);
            if (!p.address && !p.ref)
                memcpy(image.data() + p.rom + (rva - rvas[(size_t)k]), bytes.data() + (rva - start), to - rva);
            rva = to;
        }
    }

    u64 check = PC_FNV64_BASIS;
    // Runs in address order whatever the order in the image. Words count with their targets and
    // plain pieces with their bytes; the header and the padding are covered by the SHA-1 alone.
    for (size_t k = 0; k < pieces.size(); k++)
        check = pieces[k].address || pieces[k].ref ? PcFnv1a64Update(check, &targets[k], 4)
                                                   : PcFnv1a64Update(check, image.data() + pieces[k].rom, pieces[k].len);
    made.manifest.haveCheck = true;
    made.manifest.check = check;
    made.manifest.roms[0].romsize = (u32)size;
    PcSha1Digest(image.data(), image.size(), made.manifest.roms[0].sha1);
    *out = std::move(made);
    return true;
}

// The image goes first; if the manifest then fails, the new image stays on disk.
bool WriteCartridge(const Cartridge &cartridge, const std::string &imagePath, const std::string &manifestPath,
                    std::string *error)
{
    if (!WriteWholeFile(imagePath, cartridge.image))
    {
        *error = "cannot write " + imagePath;
        return false;
    }
    if (!WriteManifest(manifestPath, cartridge.manifest))
    {
        *error = "cannot write " + manifestPath;
        return false;
    }
    return true;
}
