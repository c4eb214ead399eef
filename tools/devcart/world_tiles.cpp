// The development cartridge's tileset: palettes, tiles and metatiles read
// from their sources (world/palettes.txt, tiles.txt, metatiles.txt) into
// the tileset data objects as one primary tileset.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "constants/metatile_behaviors.h"
#include "overworld/field_camera.h"
#include "overworld/field_door.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "pc_addr.h"
#include "pc_fatal.h"
#include "world_content.h"

namespace devcart_world {

// The included file stands as the initialiser, so it has to be a string literal itself. The line
// numbers in error messages count from the start of that literal.
static const char kPalettesSource[] =
#include "world/palettes.txt"
    ;
static const char kTilesSource[] =
#include "world/tiles.txt"
    ;
static const char kMetatilesSource[] =
#include "world/metatiles.txt"
    ;

// --- Sources ---

std::vector<SourceLine> SourceLines(const char *text)
{
    std::vector<SourceLine> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counted before blank lines and notes are skipped, so an error names the line as it
        // stands in the source.
        number++;
        // Trailing blanks and carriage returns go first: a line of spaces then counts as empty,
        // and a pixel row keeps its true width.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        // Only a '#' in the first column starts a note, so no metatile line can use '#' as its
        // key.
        if (line.empty() || line[0] == '#')
            continue;
        lines.push_back({number, line});
    }
    return lines;
}

// Splits at runs of white space, so columns may be padded freely and no word is ever empty.
std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Callers count on this not returning: BehaviorNamed has no value to give after it, and the
// parsers go straight on to use what they have just checked.
void SourceError(const char *source, int line, const char *what)
{
    PcFatal("development cartridge: world/%s line %d: %s", source, line, what);
}

// --- Palettes ---

static u16 Bgr555(const std::string &rgb, int line)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(rgb.c_str(), &end, 16);
    // The number must end exactly where the string does, so a stray letter among the six digits is
    // refused.
    if (rgb.size() != 6 || end == nullptr || *end != '\0')
        SourceError("palettes.txt", line, "a colour is six hex digits RRGGBB");
    u32 r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    // Keeps the top five bits of each channel, red lowest. For 385890 the channels 0x38, 0x58 and
    // 0x90 become 7, 11 and 18, which pack to 0x4967.
    return (u16)((r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10));
}

static void InstallPalettes()
{
    // Catches a palette given twice. One that is not given at all is no error and stays all zero
    // from InstallTileset's clearing.
    bool seen[NUM_PALS_IN_PRIMARY] = {};
    for (const SourceLine &l : SourceLines(kPalettesSource))
    {
        std::vector<std::string> w = Words(l.text);
        // Eighteen words: "pal", the number and the 16 colours, which therefore start at w[2].
        if (w.size() != 18 || w[0] != "pal")
            SourceError("palettes.txt", l.number, "expected: pal N and 16 colours");
        int p = std::atoi(w[1].c_str());
        if (p < 0 || p >= NUM_PALS_IN_PRIMARY || seen[p])
            SourceError("palettes.txt", l.number, "palette number out of range or given twice");
        seen[p] = true;
        for (int c = 0; c < 16; c++)
            gTilesetPalettes[p * 16 + c] = Bgr555(w[2 + c], l.number);
    }
}

// --- Tiles ---

// Tile 0 stays clear (upper layers drawn empty name it), and so does the
// tile of the blank layer-3 entry; the images take the tiles after it.
static constexpr u32 kBlankTile = BLANK_LAYER3_ENTRY & 0x3FF;

struct TileImage
{
    u32 first;   // tile number of its first 8 x 8 tile
    u32 columns, rows;
};

// Filled by InstallTiles and read by LayerEntries and InstallDoors, so it has to outlive
// InstallTileset.
static std::map<std::string, TileImage> sImages;

// Hands out tile numbers in rising order without gaps, which lets an image be described by its
// first tile and its size alone.
static u32 NextTile(u32 *next)
{
    if (*next >= NUM_TILES_IN_PRIMARY)
        PcFatal("development cartridge: world/tiles.txt holds more than %d tiles", NUM_TILES_IN_PRIMARY);
    return (*next)++;
}

// Cuts an image into 8 x 8 tiles, left to right and then down. A 16 x 16 image starting at tile 21
// gets 21 and 22 for its top half, 23 and 24 for its bottom half.
static void StoreImage(const std::string &name, const std::vector<SourceLine> &rows, u32 *next)
{
    int line = rows.empty() ? 0 : rows[0].number;
    // The empty test comes first because the later ones read rows[0]. The first row's width then
    // sets the width for the whole image.
    if (rows.empty() || rows.size() % 8 != 0 || rows[0].text.size() % 8 != 0 || rows[0].text.empty())
        SourceError("tiles.txt", line, "a tile image is a multiple of 8 pixels wide and tall");
    TileImage image{0, (u32)rows[0].text.size() / 8, (u32)rows.size() / 8};
    for (u32 ty = 0; ty < image.rows; ty++)
        for (u32 tx = 0; tx < image.columns; tx++)
        {
            u32 tile = NextTile(next);
            if (ty == 0 && tx == 0)
                image.first = tile;
            u8 *out = &gTilesetTiles[tile * TILESET_TILE_BYTES];
            for (u32 y = 0; y < 8; y++)
            {
                const SourceLine &row = rows[ty * 8 + y];
                // Checked before any pixel of the row is read, since the index below trusts the
                // first row's width.
                if (row.text.size() != image.columns * 8)
                    SourceError("tiles.txt", row.number, "rows of a tile image differ in width");
                for (u32 x = 0; x < 8; x++)
                {
                    char ch = row.text[tx * 8 + x];
                    // 16 marks a character that is no pixel; lower case letters fall there too.
                    u32 v = ch == '.'                ? 0
                            : ch >= '0' && ch <= '9' ? (u32)(ch - '0')
                            : ch >= 'A' && ch <= 'F' ? (u32)(ch - 'A' + 10)
                                                     : 16;
                    if (v > 15)
                        SourceError("tiles.txt", row.number, "a pixel is a hex digit or '.'");
                    // Two pixels share a byte, the left one in the low half: 3 followed by A gives
                    // 0xA3. The OR needs the tile data zeroed beforehand, which InstallTileset
                    // does.
                    out[y * 4 + x / 2] |= (u8)(x % 2 == 0 ? v : v << 4);
                }
            }
        }
    if (!sImages.emplace(name, image).second)
        SourceError("tiles.txt", line, "tile image name given twice");
}

static void InstallTiles()
{
    sImages.clear();
    u32 next = kBlankTile + 1;
    std::string name;
    std::vector<SourceLine> rows;
    for (const SourceLine &l : SourceLines(kTilesSource))
    {
        // A header line closes the image before it. Pixel rows cannot be mistaken for one, as they
        // hold only hex digits and dots.
        if (l.text.rfind("tile ", 0) == 0)
        {
            if (!name.empty())
                StoreImage(name, rows, &next);
            std::vector<std::string> w = Words(l.text);
            if (w.size() != 2)
                SourceError("tiles.txt", l.number, "expected: tile NAME");
            name = w[1];
            rows.clear();
            continue;
        }
        if (name.empty())
            SourceError("tiles.txt", l.number, "pixels before the first tile");
        rows.push_back(l);
    }
    // No header follows the last image, so it is stored here.
    if (!name.empty())
        StoreImage(name, rows, &next);
}

// --- Metatiles ---

struct MetatileKey
{
    u16 id;
    bool solid;
};
// Maps the character that stands for a metatile to its number and solidity; MetatileOfKey and
// InstallDoors read it after the tileset is built.
static std::map<char, MetatileKey> sKeys;

static u8 BehaviorNamed(const std::string &name, int line)
{
    static const std::pair<const char *, u8> kNames[] = {
        {"NORMAL", MB_NORMAL},
        {"TALL_GRASS", MB_TALL_GRASS},
        {"WARP_DOOR", MB_WARP_DOOR},
        {"SIGNPOST", MB_SIGNPOST},
        {"COUNTER", MB_COUNTER},
        {"PC", MB_PC},
        {"SOUTH_ARROW_WARP", MB_SOUTH_ARROW_WARP},
    };
    for (const auto &n : kNames)
        if (name == n.first)
            return n.second;
    SourceError("metatiles.txt", line, "unknown behaviour");
}

// The four entries an image gives a layer (a 16 x 16 image its corners, an
// 8 x 8 one itself four times), or four clear ones for "-".
static void LayerEntries(const std::string &name, u32 palette, int line, u16 *entries)
{
    if (name == "-")
    {
        for (int i = 0; i < 4; i++)
            entries[i] = 0;
        return;
    }
    auto it = sImages.find(name);
    if (it == sImages.end())
        SourceError("metatiles.txt", line, "names a tile image tiles.txt does not hold");
    const TileImage &image = it->second;
    for (u32 i = 0; i < 4; i++)
    {
        // An 8 x 8 image keeps this one number for all four entries; a 16 x 16 one adds i, relying
        // on the tile order StoreImage gives.
        u32 tile = image.first;
        if (image.columns == 2 && image.rows == 2)
            tile = image.first + i;
        else if (!(image.columns == 1 && image.rows == 1))
            SourceError("metatiles.txt", line, "a metatile's image is 8 x 8 or 16 x 16");
        // The tile number sits in the low bits and the palette in the top four: tile 21 in palette
        // 3 gives 0x3015.
        entries[i] = (u16)(tile | (palette << 12));
    }
}

static void InstallMetatiles()
{
    sKeys.clear();
    // Numbers follow the order of the metatile lines, so inserting a line renumbers all those
    // after it.
    u16 id = 0;
    // A "layers" line changes this for the metatiles after it, until the next such line.
    u32 layerType = METATILE_LAYER_TYPE_NORMAL;
    for (const SourceLine &l : SourceLines(kMetatilesSource))
    {
        std::vector<std::string> w = Words(l.text);
        if (w.size() == 2 && w[0] == "layers")
        {
            if (w[1] == "NORMAL")
                layerType = METATILE_LAYER_TYPE_NORMAL;
            else if (w[1] == "SPLIT")
                layerType = METATILE_LAYER_TYPE_SPLIT;
            else
                SourceError("metatiles.txt", l.number, "layers are NORMAL or SPLIT");
            continue;
        }
        if (w.size() != 7 || w[0].size() != 1)
            SourceError("metatiles.txt", l.number, "expected: KEY NAME PALETTE BEHAVIOUR SOLID BOTTOM TOP");
        int palette = std::atoi(w[2].c_str());
        if (palette < 0 || palette >= NUM_PALS_IN_PRIMARY)
            SourceError("metatiles.txt", l.number, "palette out of range");
        if (id >= NUM_METATILES_IN_PRIMARY)
            SourceError("metatiles.txt", l.number, "too many metatiles");
        u8 behavior = BehaviorNamed(w[3], l.number);
        u16 *entries = &gTilesetMetatiles[id * METATILE_TILE_ENTRIES];
        // The bottom layer takes entries 0 to 3 and the top layer 4 to 7, both in the same
        // palette.
        LayerEntries(w[5], (u32)palette, l.number, entries);
        LayerEntries(w[6], (u32)palette, l.number, entries + 4);
        // The behaviour alone decides terrain and encounters: tall grass gets the grass terrain
        // and land encounters, everything else neither.
        bool grass = behavior == MB_TALL_GRASS;
        u32 terrain = grass ? TILE_TERRAIN_GRASS : TILE_TERRAIN_NORMAL;
        u32 encounter = grass ? TILE_ENCOUNTER_LAND : TILE_ENCOUNTER_NONE;
        gTilesetMetatileAttributes[id] = (u32)behavior | (terrain << 9) | (encounter << 24) |
                                         (layerType << METATILE_ATTR_LAYER_SHIFT);
        // Only the word "1" makes a metatile solid; anything else leaves it open.
        if (!sKeys.emplace(w[0][0], MetatileKey{id, w[4] == "1"}).second)
            SourceError("metatiles.txt", l.number, "key given twice");
        id++;
    }
}

// --- Doors ---

void InstallDoors()
{
    // Needs InstallTileset first, for the images, keys and metatiles, and InstallScripts, for the
    // palette labels looked up below. The clearing also leaves unused rows zero.
    memset(sDoorGraphics, 0, sizeof(sDoorGraphics));
    auto it = sImages.find("door_open1");
    if (it == sImages.end() || sImages.find("door_open2") == sImages.end() || sImages.find("door_open3") == sImages.end())
        PcFatal("development cartridge: world/tiles.txt has no door_open1-3");
    // The three frames follow each other, four tiles apart.
    PcAddr sheet = PcAddrOf(&gTilesetTiles[it->second.first * TILESET_TILE_BYTES]);
    // Offsets count bytes from the first frame, so tiles.txt must give door_open1, 2 and 3 in that
    // order as neighbouring 16 x 16 images; only their names are checked here.
    constexpr u16 frameBytes = 4 * TILESET_TILE_BYTES;
    // Static, so the padding byte of each frame is zero as well.
    static const DoorAnimFrame open[NUM_DOOR_ANIM_FRAMES] = {{4, 0}, {4, frameBytes}, {4, 2 * frameBytes}, {0, 0}, {0, 0}};
    // Closing shows the same frames backwards, third to first, before the closed door.
    static const DoorAnimFrame close[NUM_DOOR_ANIM_FRAMES] = {
        {4, 2 * frameBytes}, {4, frameBytes}, {4, 0}, {4, 0xFFFF}, {0, 0}};   // 0xFFFF: the closed door
    memcpy(sDoorAnimFrames_OpenSmall, open, sizeof(open));
    memcpy(sDoorAnimFrames_OpenLarge, open, sizeof(open));
    memcpy(sDoorAnimFrames_CloseSmall, close, sizeof(close));
    memcpy(sDoorAnimFrames_CloseLarge, close, sizeof(close));
    // One row a door metatile, in the palette of its building.
    u32 row = 0;
    // The map is sorted by key character, so rows come in that order and not by metatile number.
    for (const auto &k : sKeys)
    {
        u16 id = k.second.id;
        if ((gTilesetMetatileAttributes[id] & METATILE_ATTR_BEHAVIOR_MASK) != MB_WARP_DOOR)
            continue;
        // Read back from the first bottom entry: 0x3015 gives 3 and so door_palettes_3. Labels
        // exist for 1 to 4 only, so a door whose bottom layer is "-" yields 0 and stops with a
        // fatal error.
        u32 palette = gTilesetMetatiles[id * METATILE_TILE_ENTRIES] >> 12;
        DoorGraphics &d = sDoorGraphics[row++];
        d.metatileId = id;
        d.sound = DOOR_SOUND_NORMAL;
        d.size = DOOR_SIZE_1x1;
        d.tiles = sheet;
        d.paletteNums = ScriptAddr(("door_palettes_" + std::to_string(palette)).c_str());
        // The last row stays zero; door metatiles beyond the limit get no row.
        if (row >= NUM_DOOR_GRAPHICS - 1)
            break;
    }
}

// An unknown key returns false and leaves both outputs untouched.
bool MetatileOfKey(char key, u16 *metatile, bool *solid)
{
    auto it = sKeys.find(key);
    if (it == sKeys.end())
        return false;
    *metatile = it->second.id;
    *solid = it->second.solid;
    return true;
}

// Clears everything, then builds in order: tiles must come before metatiles, because LayerEntries
// looks images up by name. The header then points at the finished arrays.
void InstallTileset()
{
    memset(gTilesets, 0, sizeof(gTilesets));
    memset(gTilesetTiles, 0, sizeof(gTilesetTiles));
    memset(gTilesetPalettes, 0, sizeof(gTilesetPalettes));
    memset(gTilesetMetatiles, 0, sizeof(gTilesetMetatiles));
    memset(gTilesetMetatileAttributes, 0, sizeof(gTilesetMetatileAttributes));
    InstallPalettes();
    InstallTiles();
    InstallMetatiles();
    Tileset &t = gTilesets[0];
    t.isCompressed = FALSE;
    t.isSecondary = 0;
    t.tiles = PcAddrOf(gTilesetTiles);
    t.palettes = PcAddrOf(gTilesetPalettes);
    t.metatiles = PcAddrOf(gTilesetMetatiles);
    t.metatileAttributes = PcAddrOf(gTilesetMetatileAttributes);
}

}   // namespace devcart_world
