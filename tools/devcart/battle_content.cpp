// The battle content's shared helpers: text markup, LZ77 literals, pixel
// grids and the data filler.
#include "battle_content.h"

#include <cstdlib>
#include <cstring>

#include "constants/characters.h"
#include "pc_fatal.h"
#include "script/script_asm.h"

namespace devcart_battle {

// --- Text ---

namespace {

// Turns readable source strings into the byte forms the battle data uses: marked-up text, packed
// data, 4-bit tiles and 15-bit palettes. Some helpers return bytes for the caller to place; the
// Put functions write straight into an object of fixed size after checking that the result fits.
// Filler packs several items into one object and hands back the address of each. Bad input or an
// overflow ends in PcFatal with a message, and the code behind those calls relies on it not
// returning.
struct Placeholder
{
    const char *name;
    u8 code;
};

// Names must match exactly, capitals included, and must be unique: the search in Text does not
// stop at a match, so a name listed twice would put out two codes.
const Placeholder kPlaceholders[] = {
    {"B1", 0x00},
    {"B2", 0x01},
    {"V1", 0x02},
    {"V2", 0x03},
    {"V3", 0x04},
    {"MINE", 0x05},
    {"FOE", 0x06},
    {"ATK", 0x0F},
    {"DEF", 0x10},
    {"EFF", 0x11},
    {"ACTIVE", 0x12},
    {"SCR", 0x13},
    {"MOVE", 0x14},
    {"ITEM", 0x16},
    {"CLASS", 0x1C},
    {"TRAINER", 0x1D},
    {"PLAYER", 0x23},
    {"LOSE", 0x24},
    {"B3", 0x30},
};

}   // namespace

// The result includes the closing EOS, so its size is the full room the text needs. An empty
// source gives just that one byte.
std::vector<u8> Text(const char *source)
{
    std::vector<u8> out;
    for (const char *p = source; *p != '\0'; p++)
    {
        if (*p == '\n' || *p == '$' || *p == '^')
        {
            // A line break becomes the newline code, a dollar sign the prompt that clears and a
            // caret the prompt that scrolls. None of the three can therefore be written as an
            // ordinary character.
            out.push_back(*p == '\n' ? CHAR_NEWLINE : *p == '$' ? CHAR_PROMPT_CLEAR
                                                                : CHAR_PROMPT_SCROLL);
            continue;
        }
        if (*p == '{')
        {
            const char *end = strchr(p, '}');
            if (end == nullptr)
                PcFatal("devcart: unclosed placeholder in \"%s\"", source);
            std::string name(p + 1, end);
            if (name.rfind("PAD:", 0) == 0)
            {
                // Pads the line to the given pixel column.
                out.push_back(EXT_CTRL_CODE_BEGIN);
                out.push_back(TEXTCODE_PAD_TO);
                // {PAD:40} becomes the control code, the pad code and the byte 40. The column has
                // to fit a byte, as 300 would turn into 44.
                out.push_back((u8)atoi(name.c_str() + 4));
                // Stops on the closing brace; the loop's own step then moves past it.
                p = end;
                continue;
            }
            bool found = false;
            for (const Placeholder &ph : kPlaceholders)
                if (name == ph.name)
                {
                    // {FOE} becomes the two bytes PLACEHOLDER_BEGIN and 0x06.
                    out.push_back(PLACEHOLDER_BEGIN);
                    out.push_back(ph.code);
                    found = true;
                }
            if (!found)
                PcFatal("devcart: unknown placeholder {%s} in \"%s\"", name.c_str(), source);
            p = end;
            continue;
        }
        out.push_back(ScriptAsmGameChar(*p));
    }
    out.push_back(EOS);
    return out;
}

void PutText(u8 *dest, size_t capacity, const char *source, const char *what)
{
    std::vector<u8> text = Text(source);
    if (text.size() > capacity)
        PcFatal("devcart: the text of %s is %zu bytes, its object holds %zu", what, text.size(), capacity);
    // Fills the unused room with EOS, so no byte of an earlier text is left behind the new one. A
    // text that takes up the whole capacity, EOS included, still fits.
    memset(dest, EOS, capacity);
    memcpy(dest, text.data(), text.size());
}

// --- Data ---

std::vector<u8> Lz(const void *bytes, u32 size)
{
    // Greedy LZ77: the longest earlier match (3-18 bytes, 2-4096 back; a
    // distance of 1 is avoided, as video memory is written in halfwords).
    const u8 *in = static_cast<const u8 *>(bytes);
    // The header is 0x10 and the unpacked size in three bytes, lowest first: 0x1234 bytes give 10
    // 34 12 00. The size must stay below 16 MiB.
    std::vector<u8> out = {0x10, (u8)size, (u8)(size >> 8), (u8)(size >> 16)};
    u32 at = 0;
    while (at < size)
    {
        // One flag byte leads up to eight blocks and is filled in as they are chosen. It is kept
        // by index, because a pointer could dangle when the vector grows.
        size_t flagAt = out.size();
        out.push_back(0);
        for (int block = 0; block < 8 && at < size; block++)
        {
            u32 bestLength = 0, bestDistance = 0;
            // The length less 3 is stored in four bits, so 18 is the longest match.
            u32 maxLength = size - at < 18 ? size - at : 18;
            for (u32 distance = 2; distance <= 4096 && distance <= at; distance++)
            {
                u32 length = 0;
                // The match may run past the current position into the bytes it is producing; the
                // unpacker has written those by the time it reads them. This is how a repeating
                // pair packs well at distance 2.
                while (length < maxLength && in[at - distance + length] == in[at + length])
                    length++;
                // Only a longer match replaces the best one, so among equal lengths the nearest is
                // kept.
                if (length > bestLength)
                {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == maxLength)
                        break;
                }
            }
            if (bestLength >= 3)
            {
                out[flagAt] |= (u8)(0x80 >> block);
                // Length 5 at distance 300 is stored as 2 and 299, giving the bytes 0x21 and 0x2B.
                out.push_back((u8)(((bestLength - 3) << 4) | ((bestDistance - 1) >> 8)));
                out.push_back((u8)((bestDistance - 1) & 0xFF));
                at += bestLength;
            }
            else
                out.push_back(in[at++]);
        }
    }
    // The padding lies behind the packed stream and is not counted in the header's size, but it
    // does count toward the room PutLzBytes needs.
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}

// Works on memory the caller owns, which has to outlive the filler, and clears it so that gaps
// between items read as 0.
Filler::Filler(void *object, u32 size, const char *name) : base_(static_cast<u8 *>(object)), size_(size), name_(name)
{
    memset(base_, 0, size_);
}

PcAddr Filler::Put(const void *bytes, u32 size)
{
    // Written as a subtraction so that a huge size cannot wrap the sum. That needs used_ never to
    // pass size_, which the clamp below ensures.
    if (size > size_ - used_)
        PcFatal("devcart: %s overflows: %u bytes more with %u of %u used", name_, size, used_, size_);
    last_ = base_ + used_;
    memcpy(last_, bytes, size);
    used_ = (used_ + size + 3) & ~3u;
    // Rounding up can step past an object whose size is no multiple of 4: with 8 of 10 bytes used,
    // 2 more round to 12 and are held at 10.
    if (used_ > size_)
        used_ = size_;
    return PcAddrOf(last_);
}

// --- Pixels ---

std::vector<u8> Tiles(const char *grid, int width, int height, int scale)
{
    std::vector<std::string> rows;
    std::string row;
    for (const char *p = grid;; p++)
    {
        if (*p == '\n' || *p == '\0')
        {
            // Blank lines are dropped and spaces ignored, so a grid may be indented and start on a
            // new line. The last row needs no line break.
            if (!row.empty())
                rows.push_back(row);
            row.clear();
            if (*p == '\0')
                break;
            continue;
        }
        if (*p != ' ')
            row.push_back(*p);
    }
    if ((int)rows.size() != height)
        PcFatal("devcart: a pixel grid has %zu rows, not %d", rows.size(), height);
    // The grid is checked at its unscaled size. The scaled width and height have to be multiples
    // of 8, as the pixels are stored in tiles of 8 by 8.
    int w = width * scale, h = height * scale;
    std::vector<u8> tiles((size_t)(w * h / 2), 0);
    for (int y = 0; y < h; y++)
    {
        const std::string &r = rows[(size_t)(y / scale)];
        if ((int)r.size() != width)
            PcFatal("devcart: a pixel grid row is %zu wide, not %d: %s", r.size(), width, r.c_str());
        for (int x = 0; x < w; x++)
        {
            char c = r[(size_t)(x / scale)];
            // Colour 0 is written as a dot. The digit 0 and capital letters are refused.
            int colour = c == '.' ? 0 : c >= '1' && c <= '9' ? c - '0'
                                    : c >= 'a' && c <= 'f'   ? c - 'a' + 10
                                                             : -1;
            if (colour < 0)
                PcFatal("devcart: a pixel grid holds '%c'", c);
            int tile = (y / 8) * (w / 8) + x / 8;
            // A tile takes 32 bytes, 4 a row, two pixels a byte. In a picture 16 wide, pixel (11,
            // 9) is in tile 3, at byte 96 + 4 + 1 = 101, and being odd it takes the high half.
            size_t at = (size_t)tile * 32 + (size_t)(y % 8) * 4 + (size_t)(x % 8) / 2;
            tiles[at] |= (u8)((x & 1) ? colour << 4 : colour);
        }
    }
    return tiles;
}

u16 Rgb(int r, int g, int b)
{
    // Drops the low three bits of each part and puts red lowest: 255, 128, 0 becomes 31 + (16 <<
    // 5) = 0x021F.
    return (u16)((r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10));
}

std::vector<u16> Palette(const char *source)
{
    std::vector<u16> colours;
    const char *p = source;
    // Reads up to 16 colours and ignores what follows. Missing ones are filled with 0 at the end,
    // so the result has 16 entries whatever the source holds.
    while (*p != '\0' && colours.size() < 16)
    {
        while (*p == ' ' || *p == '\n')
            p++;
        if (*p == '\0')
            break;
        unsigned value = 0;
        // Takes exactly six hex digits, red first. A shorter colour runs into the space or the end
        // of the string, which is no digit, and stops the program.
        for (int i = 0; i < 6; i++, p++)
        {
            char c = *p;
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : c >= 'a' && c <= 'f'   ? c - 'a' + 10
                                                                          : -1;
            if (d < 0)
                PcFatal("devcart: a palette holds '%c': %s", c, source);
            value = value * 16 + (unsigned)d;
        }
        colours.push_back(Rgb((int)(value >> 16) & 0xFF, (int)(value >> 8) & 0xFF, (int)value & 0xFF));
    }
    colours.resize(16, 0);
    return colours;
}

std::vector<u8> PaletteBytes(const char *source)
{
    return WordBytes(Palette(source));
}

std::vector<u8> WordBytes(const std::vector<u16> &words)
{
    std::vector<u8> bytes;
    for (u16 w : words)
    {
        // Writes the low byte first by shifting, so the result does not depend on the byte order
        // of the machine running the tool.
        bytes.push_back((u8)w);
        bytes.push_back((u8)(w >> 8));
    }
    return bytes;
}

void PutLzBytes(void *object, size_t capacity, const std::vector<u8> &bytes, const char *name)
{
    std::vector<u8> lz = Lz(bytes.data(), (u32)bytes.size());
    // The packed size is what has to fit, padding included; nothing is written to the object
    // before this test.
    if (lz.size() > capacity)
        PcFatal("devcart: %s takes %zu bytes, its object holds %zu", name, lz.size(), capacity);
    memset(object, 0, capacity);
    memcpy(object, lz.data(), lz.size());
}

}   // namespace devcart_battle
