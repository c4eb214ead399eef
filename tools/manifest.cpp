// Reading and writing ROM manifests.
#include "manifest.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Turns manifest text into a Manifest and back. The reader splits each line on whitespace, picks
// the line's kind by its first word and its word count, and fills the fields through two strict
// parsers that take a whole word or refuse it. A piece, addr or ref line joins the ROM table
// opened last, so a rom line must come before it. The writer walks the same tables in order and
// picks each line's form from the piece's flags.
static bool ParseHex(const std::string &text, u8 *out, size_t bytes)
{
    if (text.size() != bytes * 2)
        return false;
    for (size_t i = 0; i < bytes; i++)
    {
        unsigned v = 0;
        for (int k = 0; k < 2; k++)
        {
            char c = text[2 * i + k];
            // Only lower-case digits count: "ab" gives 10 * 16 + 11 = 171, while "AB" is refused.
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                                              : -1;
            if (d < 0)
                return false;
            v = v * 16 + (unsigned)d;
        }
        out[i] = (u8)v;
    }
    return true;
}

static bool ParseNumber(const std::string &text, u64 *out)
{
    // Nineteen nines are still below 2^64, so the sum below cannot wrap. Leading zeros count
    // towards the 19 digits.
    if (text.empty() || text.size() > 19)
        return false;
    u64 v = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (u64)(c - '0');
    }
    *out = v;
    return true;
}

bool ReadManifest(const std::string &path, Manifest *out, std::string *error)
{
    Manifest read;   // *out changes only when the whole file is read
    std::ifstream in(path);
    if (!in)
    {
        *error = "cannot read manifest " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        number++;
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        // A word starting with # ends the line's content, but a # inside a word stays part of it.
        while (words >> word && word[0] != '#')
            w.push_back(word);
        if (w.empty())
            continue;
        // Stays false when no branch matches, so an unknown word, a wrong word count or a piece
        // before the first rom line ends in the error below.
        bool ok = false;
        if (w[0] == "check" && w.size() == 2)
        {
            u8 bytes[8] = {};
            ok = ParseHex(w[1], bytes, 8);
            u64 v = 0;
            // The first two digits become the top byte, so the value prints back as the same 16
            // digits. A later check line replaces an earlier one.
            for (u8 b : bytes)
                v = (v << 8) | b;
            read.check = v;
            read.haveCheck = ok;
        }
        else if (w[0] == "rom" && w.size() == 3)
        {
            ManifestRom rom;
            u64 size = 0;
            // The size must fit the 32-bit romsize, or the cast below would cut it.
            ok = ParseHex(w[1], rom.sha1, 20) && ParseNumber(w[2], &size) && size <= 0xFFFFFFFFu;
            rom.romsize = (u32)size;
            // Added even when parsing failed: the function then returns false and the whole local
            // result is dropped.
            read.roms.push_back(rom);
        }
        else if (w[0] == "piece" && w.size() == 5 && !read.roms.empty())
        {
            ManifestPiece piece;
            piece.object = w[1];
            // Kept so that a later check against the library can still name the manifest line at
            // fault.
            piece.line = number;
            ok = ParseNumber(w[2], &piece.offset) && ParseNumber(w[3], &piece.len) &&
                 ParseNumber(w[4], &piece.rom);
            read.roms.back().pieces.push_back(piece);
        }
        else if (w[0] == "addr" && w.size() == 4 && !read.roms.empty())
        {
            ManifestPiece piece;
            piece.object = w[1];
            piece.line = number;
            piece.len = 4;
            piece.address = true;
            ok = ParseNumber(w[2], &piece.offset) && ParseNumber(w[3], &piece.rom);
            read.roms.back().pieces.push_back(piece);
        }
        else if (w[0] == "ref" && w.size() == 5 && !read.roms.empty())
        {
            // The rom field is not set for a reference, so code must test ref before reading it,
            // as the writer does.
            ManifestPiece piece;
            piece.object = w[1];
            piece.line = number;
            piece.len = 4;
            piece.ref = true;
            piece.refName = w[3];
            // The name is kept in a field of the layer table, its end
            // included.
            ok = ParseNumber(w[2], &piece.offset) && ParseNumber(w[4], &piece.refOffset) &&
                 piece.refOffset <= 0xFFFFFFFFu && piece.refName.size() < PC_LAYER_REF_NAME &&
                 piece.refName.find('\0') == std::string::npos;
            read.roms.back().pieces.push_back(piece);
        }
        if (!ok)
        {
            *error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    *out = std::move(read);
    return true;
}

bool WriteManifest(const std::string &path, const Manifest &manifest)
{
    // Opening empties an existing file at once, so a failure later on does not bring the old
    // manifest back.
    FILE *f = fopen(path.c_str(), "w");
    if (f == nullptr)
        return false;
    fprintf(f, "# ROM manifest of the asset objects\n");
    if (manifest.haveCheck)
        fprintf(f, "check %016" PRIx64 "\n", manifest.check);
    for (const ManifestRom &rom : manifest.roms)
    {
        fprintf(f, "rom ");
        for (u8 b : rom.sha1)
            fprintf(f, "%02x", b);
        fprintf(f, " %" PRIu32 "\n", rom.romsize);
        // The name's bytes whole: it is written as it was read, even with a
        // NUL byte in it.
        for (const ManifestPiece &p : rom.pieces)
        {
            fprintf(f, p.ref ? "ref " : p.address ? "addr " : "piece ");
            fwrite(p.object.data(), 1, p.object.size(), f);
            if (p.ref)
            {
                fprintf(f, " %" PRIu64 " ", p.offset);
                fwrite(p.refName.data(), 1, p.refName.size(), f);
                fprintf(f, " %" PRIu64 "\n", p.refOffset);
            }
            else if (p.address)
                fprintf(f, " %" PRIu64 " %" PRIu64 "\n", p.offset, p.rom);
            else
                fprintf(f, " %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", p.offset, p.len, p.rom);
        }
    }
    // Buffered text may reach the disk only at the close, so a full disk can show up here first.
    return fclose(f) == 0;
}
