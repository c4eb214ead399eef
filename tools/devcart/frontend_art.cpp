// The front end's source art: palettes, pixel grids and the font from text
// files, and the tiles, maps, glyph sheets and streams made of them.
#include "frontend_art.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "constants/characters.h"
#include "frontend_sources.h"
#include "frontend_text.h"

// --- Canvas ---

void DevcartCanvas::fill(int x, int y, int w, int h, u8 c)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            set(i, j, c);
}

void DevcartCanvas::draw(const DevcartCanvas &from, int x, int y)
{
    for (int j = 0; j < from.height; j++)
        for (int i = 0; i < from.width; i++)
            if (from.at(i, j) != 0)
                set(x + i, y + j, from.at(i, j));
}

// --- Art files ---

static const DevcartCanvas kNoGrid;
static const std::vector<u16> kNoPalette(16, 0);

const std::vector<u16> &DevcartArt::palette(const std::string &name) const
{
    auto it = palettes.find(name);
    if (it != palettes.end())
        return it->second;
    DevcartError("no palette " + name + " in the front end's art");
    return kNoPalette;
}

const DevcartCanvas &DevcartArt::grid(const std::string &name) const
{
    auto it = grids.find(name);
    if (it != grids.end())
        return it->second;
    DevcartError("no grid " + name + " in the front end's art");
    return kNoGrid;
}

static std::vector<std::string> SourceLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

static int ColourIndex(char c)
{
    if (c == '.')
        return 0;
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

DevcartArt DevcartReadArt(const std::string &relative)
{
    DevcartArt art;
    std::string text;
    if (!DevcartReadSource(relative, &text))
        return art;
    const std::vector<std::string> lines = SourceLines(text);
    auto fail = [&](size_t line, const std::string &what) {
        DevcartError(DevcartSourcePath(relative) + ":" + std::to_string(line + 1) + ": " + what);
        return DevcartArt();
    };
    for (size_t i = 0; i < lines.size(); i++)
    {
        std::istringstream words(lines[i]);
        std::string kind, name;
        words >> kind >> name;
        if (kind.empty() || kind[0] == '#')
            continue;
        if (kind == "palette")
        {
            std::vector<u16> colours;
            for (size_t k = i + 1; k < lines.size() && colours.size() < 16; k++, i++)
            {
                int r = -1, g = -1, b = -1;
                std::istringstream rgb(lines[k]);
                if (!(rgb >> r >> g >> b) || r < 0 || r > 31 || g < 0 || g > 31 || b < 0 || b > 31)
                    return fail(k, "a colour is three numbers 0-31");
                colours.push_back((u16)(r | g << 5 | b << 10));
            }
            if (colours.size() != 16)
                return fail(i, "palette " + name + " needs 16 colours");
            art.palettes[name] = colours;
        }
        else if (kind == "grid")
        {
            int w = 0, h = 0;
            if (!(words >> w >> h) || w <= 0 || h <= 0 || w > 256 || h > 256)
                return fail(i, "grid " + name + " needs a width and a height of 1-256");
            DevcartCanvas canvas(w, h);
            for (int y = 0; y < h; y++)
            {
                const size_t k = i + 1 + (size_t)y;
                if (k >= lines.size() || (int)lines[k].size() != w)
                    return fail(k, "grid " + name + " needs " + std::to_string(h) + " rows of " + std::to_string(w));
                for (int x = 0; x < w; x++)
                {
                    const int c = ColourIndex(lines[k][(size_t)x]);
                    if (c < 0)
                        return fail(k, std::string("not a colour index: ") + lines[k][(size_t)x]);
                    canvas.set(x, y, (u8)c);
                }
            }
            i += (size_t)h;
            art.grids[name] = canvas;
        }
        else
            return fail(i, "expected a palette or a grid: " + kind);
    }
    return art;
}

// --- The font ---

static const struct
{
    const char *name;
    u8 code;
} kGlyphNames[] = {
    {"space", CHAR_SPACE},
    {"ellipsis", CHAR_ELLIPSIS},
    {"male", CHAR_MALE},
    {"female", CHAR_FEMALE},
    {"times", CHAR_MULT_SIGN},
    {"arrow", kDevcartArrow},
};

static bool GlyphCode(const std::string &name, u8 *code)
{
    for (const auto &g : kGlyphNames)
        if (name == g.name)
        {
            *code = g.code;
            return true;
        }
    std::vector<u8> text;
    if (name.size() == 1 && DevcartEncode(name, &text) && text.size() == 1)
    {
        *code = text[0];
        return true;
    }
    return false;
}

static std::map<u8, DevcartGlyph> ReadFont()
{
    std::map<u8, DevcartGlyph> font;
    std::string text;
    if (!DevcartReadSource("frontend/font.txt", &text))
        return font;
    const std::vector<std::string> lines = SourceLines(text);
    for (size_t i = 0; i < lines.size(); i++)
    {
        if (lines[i].rfind("glyph ", 0) != 0)
            continue;
        u8 code = 0;
        if (!GlyphCode(lines[i].substr(6), &code))
        {
            DevcartError(DevcartSourcePath("frontend/font.txt") + ":" + std::to_string(i + 1) +
                         ": no character " + lines[i].substr(6));
            continue;
        }
        std::vector<std::string> rows;
        for (size_t k = i + 1; k < lines.size() && !lines[k].empty() && lines[k].rfind("glyph ", 0) != 0; k++)
            rows.push_back(lines[k]);
        size_t width = 0;
        for (const std::string &row : rows)
            width = std::max(width, row.size());
        if (rows.empty() || rows.size() > 9 || width > 8)
        {
            DevcartError(DevcartSourcePath("frontend/font.txt") + ":" + std::to_string(i + 1) +
                         ": a glyph is 1-9 rows of at most 8 pixels");
            continue;
        }
        DevcartGlyph glyph;
        glyph.pixels = DevcartCanvas((int)width, 9);
        for (size_t y = 0; y < rows.size(); y++)
            for (size_t x = 0; x < rows[y].size(); x++)
                glyph.pixels.set((int)x, (int)y, rows[y][x] == '#' ? 1 : 0);
        glyph.advance = (u8)(width + 1);
        font[code] = glyph;
    }
    return font;
}

const std::map<u8, DevcartGlyph> &DevcartFont()
{
    static const std::map<u8, DevcartGlyph> font = ReadFont();
    return font;
}

int DevcartDrawText(DevcartCanvas *canvas, const std::vector<u8> &text, int x, int y, u8 color, u8 shadow,
                    int scale)
{
    const int start = x;
    for (u8 c : text)
    {
        if (c == EOS)
            break;
        auto g = DevcartFont().find(c);
        if (g == DevcartFont().end())
            continue;
        const DevcartCanvas &p = g->second.pixels;
        for (int j = 0; j < p.height; j++)
            for (int i = 0; i < p.width; i++)
                if (p.at(i, j) != 0)
                    for (int sy = 0; sy < scale; sy++)
                        for (int sx = 0; sx < scale; sx++)
                        {
                            if (shadow != 0)
                                canvas->set(x + i * scale + sx + scale, y + j * scale + sy + scale, shadow);
                        }
        for (int j = 0; j < p.height; j++)
            for (int i = 0; i < p.width; i++)
                if (p.at(i, j) != 0)
                    canvas->fill(x + i * scale, y + j * scale, scale, scale, color);
        x += g->second.advance * scale;
    }
    return x - start;
}

int DevcartTextWidth(const std::vector<u8> &text, int scale)
{
    DevcartCanvas none;
    return DevcartDrawText(&none, text, 0, 0, 1, 0, scale);
}

// --- Tiles, maps, streams ---

std::vector<u8> DevcartTiles(const DevcartCanvas &canvas)
{
    std::vector<u8> tiles;
    for (int ty = 0; ty + 8 <= canvas.height; ty += 8)
        for (int tx = 0; tx + 8 <= canvas.width; tx += 8)
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x += 2)
                    tiles.push_back((u8)((canvas.at(tx + x, ty + y) & 15) | (canvas.at(tx + x + 1, ty + y) & 15) << 4));
    return tiles;
}

DevcartLayer DevcartLayerOf(const DevcartCanvas &canvas, u8 palette)
{
    DevcartLayer layer;
    layer.tiles.assign(32, 0);   // tile 0: blank
    layer.map.assign(32 * 32, (u16)(palette << 12));
    for (int ty = 0; ty < 32 && ty * 8 + 8 <= canvas.height; ty++)
        for (int tx = 0; tx < 32 && tx * 8 + 8 <= canvas.width; tx++)
        {
            DevcartCanvas cell(8, 8);
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++)
                    cell.set(x, y, canvas.at(tx * 8 + x, ty * 8 + y));
            const std::vector<u8> tile = DevcartTiles(cell);
            // A tile met before is used again (a few hundred at most).
            u16 index = 0;
            const size_t count = layer.tiles.size() / 32;
            while (index < count && memcmp(layer.tiles.data() + index * 32, tile.data(), 32) != 0)
                index++;
            if (index == count)
                layer.tiles.insert(layer.tiles.end(), tile.begin(), tile.end());
            layer.map[(size_t)(ty * 32 + tx)] = (u16)(index | palette << 12);
        }
    return layer;
}

std::vector<u8> DevcartLz77(const std::vector<u8> &bytes)
{
    const u32 n = (u32)bytes.size();
    std::vector<u8> out = {0x10, (u8)n, (u8)(n >> 8), (u8)(n >> 16)};
    for (u32 i = 0; i < n; i++)
    {
        if (i % 8 == 0)
            out.push_back(0);
        out.push_back(bytes[i]);
    }
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}

std::vector<u8> DevcartLz77Packed(const std::vector<u8> &bytes)
{
    // Greedy: at each place the longest earlier match (3 to 18 bytes, at
    // most 4096 back) becomes a copy, anything shorter a literal.
    const u32 n = (u32)bytes.size();
    std::vector<u8> out = {0x10, (u8)n, (u8)(n >> 8), (u8)(n >> 16)};
    size_t flagAt = 0;
    for (u32 i = 0, item = 0; i < n; item++)
    {
        if (item % 8 == 0)
        {
            flagAt = out.size();
            out.push_back(0);
        }
        u32 bestLength = 0, bestDistance = 0;
        for (u32 d = 1; d <= 4096 && d <= i; d++)
        {
            u32 length = 0;
            while (length < 18 && i + length < n && bytes[i + length] == bytes[i + length - d])
                length++;
            if (length > bestLength)
                bestLength = length, bestDistance = d;
        }
        if (bestLength >= 3)
        {
            out[flagAt] |= (u8)(0x80 >> (item % 8));
            out.push_back((u8)((bestLength - 3) << 4 | (bestDistance - 1) >> 8));
            out.push_back((u8)(bestDistance - 1));
            i += bestLength;
        }
        else
            out.push_back(bytes[i++]);
    }
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}
