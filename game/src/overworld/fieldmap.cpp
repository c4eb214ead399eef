// The map grid: building it from a layout and the connected maps' strips,
// cell and metatile attribute reads, the camera position's moves over map
// edges, the saved map view, tileset loads and the field's palette tint.
#include "overworld/fieldmap.h"

#include <cstring>

#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/text_boxes.h"
#include "overworld/overworld.h"
#include "pc_bytes.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/bios.h"

// Keeps the current map as a grid of 16-bit cells with a margin around it, and moves the player's
// position between connected maps. InitMapLayoutData fills the grid from the layout and then from
// strips of the connected maps; the cell readers and writers work on that grid through VMap and
// fall back on the layout's border block. CameraMove saves the visible cells, loads the next map
// and puts those cells back at their new place. Addresses in the map data are checked before they
// are read, and refused data gives an empty map, a zero or a null.
PC_ASSET_DATA(MapLayout, gMapLayoutRecords, MAP_LAYOUT_RECORDS_CAPACITY);
// These lines name the address fields of the record above them, which are later read through
// PcPtrAt and PcPtrAtChecked.
PC_ASSET_ADDRS(gMapLayoutRecords, offsetof(MapLayout, border), sizeof(MapLayout));
PC_ASSET_ADDRS(gMapLayoutRecords, offsetof(MapLayout, map), sizeof(MapLayout));
PC_ASSET_ADDRS(gMapLayoutRecords, offsetof(MapLayout, primaryTileset), sizeof(MapLayout));
PC_ASSET_ADDRS(gMapLayoutRecords, offsetof(MapLayout, secondaryTileset), sizeof(MapLayout));
// A tileset's callback names a game function, not game data: it is looked up
// in the registry of game functions, so it is no address word here.
PC_ASSET_DATA(Tileset, gTilesets, TILESETS_CAPACITY);
PC_ASSET_ADDRS(gTilesets, offsetof(Tileset, tiles), sizeof(Tileset));
PC_ASSET_ADDRS(gTilesets, offsetof(Tileset, palettes), sizeof(Tileset));
PC_ASSET_ADDRS(gTilesets, offsetof(Tileset, metatiles), sizeof(Tileset));
PC_ASSET_ADDRS(gTilesets, offsetof(Tileset, metatileAttributes), sizeof(Tileset));
PC_ASSET_DATA(u16, gMapCells, MAP_CELLS_CAPACITY);
PC_ASSET_DATA(u8, gTilesetTiles, TILESET_TILES_CAPACITY);
PC_ASSET_DATA(u16, gTilesetPalettes, TILESET_PALETTES_CAPACITY);
PC_ASSET_DATA(u16, gTilesetMetatiles, TILESET_METATILES_CAPACITY);
PC_ASSET_DATA(u32, gTilesetMetatileAttributes, TILESET_ATTRIBUTES_CAPACITY);
// Masks and shifts are both indexed by attribute type, so the two lists must stay in the same
// order.
PC_ASSET_DATA(u32, sMetatileAttrMasks, METATILE_ATTRIBUTE_COUNT);
PC_ASSET_DATA(u8, sMetatileAttrShifts, METATILE_ATTRIBUTE_COUNT);

u16 gBackupMapData[MAX_MAP_DATA_SIZE];
// Xsize and Ysize count the margin too, and Xsize is the row stride: cell (x, y) is map[x + Xsize
// * y]. It starts as a map of margin only, the same size InitMapLayoutData gives a refused layout.
BackupMapLayout VMap = {MAP_OFFSET_W, MAP_OFFSET_H, gBackupMapData};
MapHeader gMapHeader;
// One flag per side, set while the strips are filled; GetMapBorderIdAt reads them to tell an open
// edge from a closed one.
ConnectionFlags gMapConnectionFlags;
// After a map change, x and y hold the old position minus the new one, which is the shift between
// the two maps' coordinates.
Camera gCamera;
u8 gGlobalFieldTintMode;

// The field's tiles live on this layer's character block.
#define FIELD_TILES_BG 2
#define SAVED_VIEW_WIDTH MAP_OFFSET_W
#define SAVED_VIEW_HEIGHT MAP_OFFSET_H
// Connection offsets beyond this reach no grid cell; clamping them keeps the
// arithmetic inside 32 bits.
#define MAX_CONNECTION_OFFSET 0x10000

// --- Checked views of the map data ---

const MapLayout *PcMapLayoutAt(PcAddr addr)
{
    // Null unless the record, its size and its whole cell block check out. Code that gets a layout
    // from here may therefore read width * height cells without further checks.
    const MapLayout *layout = static_cast<const MapLayout *>(PcPtrAtChecked(addr, sizeof(MapLayout)));
    if (layout == nullptr)
        return nullptr;
    if (layout->width <= 0 || layout->height <= 0)
        return nullptr;
    // Worked out in 64 bits, since the sizes come from data and could overflow 32. Passing this
    // test also keeps the 32-bit product below in range.
    s64 cells = ((s64)layout->width + MAP_OFFSET_W) * ((s64)layout->height + MAP_OFFSET_H);
    if (cells > MAX_MAP_DATA_SIZE)
        return nullptr;
    if (PcPtrAtChecked(layout->map, (u32)(layout->width * layout->height * 2)) == nullptr)
        return nullptr;
    return layout;
}

const Tileset *PcTilesetAt(PcAddr addr)
{
    return static_cast<const Tileset *>(PcPtrAtChecked(addr, sizeof(Tileset)));
}

// The count is set to 0 before any return, so callers can loop over the result without testing it
// for null.
const MapConnection *PcMapConnectionsOf(const MapHeader *header, s32 *count)
{
    *count = 0;
    if (header == nullptr)
        return nullptr;
    const MapConnections *list = static_cast<const MapConnections *>(PcPtrAtChecked(header->connections, sizeof(MapConnections)));
    if (list == nullptr || list->count <= 0)
        return nullptr;
    // The list may claim more connections than its place holds, so the count is cut to the whole
    // records that fit.
    u32 room = PcPlaceRoom(list->connections) / sizeof(MapConnection);
    if (room == 0)
        return nullptr;
    *count = (u32)list->count < room ? list->count : (s32)room;
    return static_cast<const MapConnection *>(PcPtrAt(list->connections));
}

// Reads the offset as signed: a connected map that starts left of or above this one has a negative
// offset.
static s32 ConnectionOffset(const MapConnection *connection)
{
    s32 offset = (s32)connection->offset;
    if (offset > MAX_CONNECTION_OFFSET)
        return MAX_CONNECTION_OFFSET;
    if (offset < -MAX_CONNECTION_OFFSET)
        return -MAX_CONNECTION_OFFSET;
    return offset;
}

// Folds a null header and a refused layout into one null, so callers need a single test.
static const MapLayout *LayoutOfHeader(const MapHeader *header)
{
    return header != nullptr ? PcMapLayoutAt(header->mapLayout) : nullptr;
}

// The current layout with its border and tileset attributes, checked once
// and kept while the header's layout and the records it names are unchanged.
struct GridView
{
    // The address and the three copies record what the view was built from; View compares them
    // with the live records to notice a change made in place.
    PcAddr layoutAddr;
    MapLayout layoutCopy;
    Tileset primaryCopy;
    Tileset secondaryCopy;
    const MapLayout *layout;
    // Index 0 is the primary tileset and 1 the secondary, here and in the attribute arrays below.
    const Tileset *tilesets[2];
    const u8 *border;   // borderWidth x borderHeight cells, or null
    const u8 *attributes[2];
    // Counted in 32-bit words. It is 0 when attributes is null, so a test of the index against it
    // also guards the pointer.
    u32 attributeCount[2];
    bool valid;
};

static GridView sView;

static void BuildView(void)
{
    GridView &v = sView;
    memset(&v, 0, sizeof(v));
    // Set even when the layout is refused: valid means that the view was built, while a null
    // layout means that there is no map.
    v.valid = true;
    v.layoutAddr = gMapHeader.mapLayout;
    v.layout = PcMapLayoutAt(v.layoutAddr);
    if (v.layout == nullptr)
        return;
    v.layoutCopy = *v.layout;
    // A border with a zero side leaves v.border null, which later keeps BorderCellAt from dividing
    // by zero.
    u32 borderCells = (u32)v.layout->borderWidth * v.layout->borderHeight;
    if (borderCells != 0)
        v.border = static_cast<const u8 *>(PcPtrAtChecked(v.layout->border, borderCells * 2));
    const Tileset **tilesets = v.tilesets;
    tilesets[0] = PcTilesetAt(v.layout->primaryTileset);
    tilesets[1] = PcTilesetAt(v.layout->secondaryTileset);
    if (tilesets[0] != nullptr)
        v.primaryCopy = *tilesets[0];
    if (tilesets[1] != nullptr)
        v.secondaryCopy = *tilesets[1];
    for (int i = 0; i < 2; i++)
    {
        if (tilesets[i] == nullptr)
            continue;
        PcAddr attrs = tilesets[i]->metatileAttributes;
        // Limits reads to the words that really lie in the attribute list's place, whatever the
        // metatile id asks for.
        v.attributeCount[i] = PcPlaceRoom(attrs) / 4;
        v.attributes[i] = v.attributeCount[i] != 0 ? static_cast<const u8 *>(PcPtrAt(attrs)) : nullptr;
    }
}

// The view holds while the layout record and the tileset records it was built
// from are unchanged (the addresses of the tilesets are part of the layout).
static bool SameTileset(const Tileset *tileset, const Tileset &copy)
{
    // With no tileset there is nothing to compare; a changed tileset address already shows up in
    // the layout comparison.
    return tileset == nullptr || memcmp(tileset, &copy, sizeof(copy)) == 0;
}

// Call this for each use rather than keeping the result: a later call may rebuild the same object.
// Border cells and attribute words are pointed to, not copied, so changes to their contents show
// without a rebuild.
static const GridView &View(void)
{
    // A layout that was refused is looked at again: its data may have come since.
    if (!sView.valid || sView.layoutAddr != gMapHeader.mapLayout ||
        (sView.layout == nullptr && gMapHeader.mapLayout != 0))
        BuildView();
    else if (sView.layout != nullptr &&
             (memcmp(sView.layout, &sView.layoutCopy, sizeof(MapLayout)) != 0 ||
              !SameTileset(sView.tilesets[0], sView.primaryCopy) || !SameTileset(sView.tilesets[1], sView.secondaryCopy)))
        BuildView();
    return sView;
}

const MapLayout *GetCurrentMapLayoutChecked(void)
{
    return View().layout;
}

// --- Building the grid ---

void InitMap(void)
{
    // The grid has to be filled before the script runs, since filling it overwrites every cell and
    // would undo any change the script made.
    InitMapLayoutData(&gMapHeader);
    RunOnLoadMapScript();
}

void InitMapFromSavedGame(void)
{
    InitMapLayoutData(&gMapHeader);
    // The saved cells go over the fresh grid, so metatiles that had been changed near the player
    // come back; the load script runs after that and has the last word.
    LoadSavedMapView();
    RunOnLoadMapScript();
}

void InitMapLayoutData(MapHeader *mapHeader)
{
    // Clears the whole buffer, not just the new map's part, so that margins no strip reaches read
    // as undefined instead of showing the previous map.
    CpuFastFill16(MAPGRID_UNDEFINED, gBackupMapData, sizeof(gBackupMapData));
    VMap.map = gBackupMapData;
    gMapConnectionFlags = ConnectionFlags{};
    // Forces the next View call to rebuild, even if the new header names the same layout address.
    sView.valid = false;
    const MapLayout *layout = LayoutOfHeader(mapHeader);
    if (layout == nullptr)
    {
        // The empty map: only the margin, every cell undefined.
        VMap.Xsize = MAP_OFFSET_W;
        VMap.Ysize = MAP_OFFSET_H;
        return;
    }
    VMap.Xsize = layout->width + MAP_OFFSET_W;
    VMap.Ysize = layout->height + MAP_OFFSET_H;
    const u8 *cells = static_cast<const u8 *>(PcPtrAt(layout->map));
    // The map's cell (0, 0) sits MAP_OFFSET columns and rows inside the grid. Rows are copied one
    // at a time because a grid row is longer: a map 20 cells wide copies 20 cells, then steps 20 +
    // MAP_OFFSET_W.
    u16 *dest = gBackupMapData + VMap.Xsize * MAP_OFFSET + MAP_OFFSET;
    for (s32 y = 0; y < layout->height; y++)
    {
        memcpy(dest, cells + (u32)(y * layout->width) * 2, (u32)layout->width * 2);
        dest += VMap.Xsize;
    }
    // Needs VMap's sizes, which clip the strips, so it comes after they are set.
    InitBackupMapLayoutConnections(mapHeader);
}

// Copies cells inside the margin of a grid whose size is already set; it does not set VMap itself.
// A map too wide is refused whole, while one too tall loses its lower rows.
void InitBackupMapLayoutData(const u16 *map, u16 width, u16 height)
{
    if (map == nullptr || width + MAP_OFFSET_W > VMap.Xsize)
        return;
    for (u32 y = 0; y < height; y++)
    {
        u32 start = (u32)VMap.Xsize * (MAP_OFFSET + y) + MAP_OFFSET;
        if (start + width > MAX_MAP_DATA_SIZE || (s32)(MAP_OFFSET + y) >= VMap.Ysize)
            break;
        CpuCopy16(map + y * width, gBackupMapData + start, width * 2);
    }
}

void InitBackupMapLayoutConnections(MapHeader *mapHeader)
{
    gMapConnectionFlags = ConnectionFlags{};
    s32 count;
    const MapConnection *connection = PcMapConnectionsOf(mapHeader, &count);
    // A side's flag is set even if its connected layout is refused. The strip then stays
    // undefined, and GetMapBorderIdAt still reports those cells as invalid. Directions without a
    // case here, such as dive and emerge, get neither strip nor flag.
    for (s32 i = 0; i < count; i++, connection++)
    {
        const MapHeader *connected = Overworld_GetMapHeaderByGroupAndId(connection->mapGroup, connection->mapNum);
        s32 offset = ConnectionOffset(connection);
        switch (connection->direction)
        {
        case CONNECTION_SOUTH:
            FillSouthConnection(mapHeader, connected, offset);
            gMapConnectionFlags.south = TRUE;
            break;
        case CONNECTION_NORTH:
            FillNorthConnection(mapHeader, connected, offset);
            gMapConnectionFlags.north = TRUE;
            break;
        case CONNECTION_WEST:
            FillWestConnection(mapHeader, connected, offset);
            gMapConnectionFlags.west = TRUE;
            break;
        case CONNECTION_EAST:
            FillEastConnection(mapHeader, connected, offset);
            gMapConnectionFlags.east = TRUE;
            break;
        }
    }
}

// Copies a rectangle of the connected layout to the grid. Rows and columns
// that lie outside the connected layout (a layout smaller than its strip) or
// outside the grid are left as they are.
void FillConnection(s32 x, s32 y, MapHeader const *connectedMapHeader, s32 x2, s32 y2, s32 width, s32 height)
{
    if (height < 1 || width < 1)
        return;
    const MapLayout *layout = LayoutOfHeader(connectedMapHeader);
    if (layout == nullptr)
        return;
    const u8 *cells = static_cast<const u8 *>(PcPtrAt(layout->map));
    s32 cW = layout->width;
    s32 cH = layout->height;
    // Source start, grid start and cell count are clipped together, so that each copied cell keeps
    // its place relative to the others.
    s32 sx = x2, dx = x, n = width;
    // Happens when a connected map is narrower than its west strip. If it is 2 columns short, x2
    // is -2: dx moves from 0 to 2, n drops by 2 and sx becomes 0, so the map's last column still
    // touches the current map.
    if (sx < 0)
    {
        dx -= sx;
        n += sx;
        sx = 0;
    }
    if (dx < 0)
    {
        sx -= dx;
        n += dx;
        dx = 0;
    }
    // Cuts the run at the right end of the connected row and of the grid row; without this the
    // copy would wrap into the next row.
    if (n > cW - sx)
        n = cW - sx;
    if (n > VMap.Xsize - dx)
        n = VMap.Xsize - dx;
    if (n <= 0)
        return;
    for (s32 r = 0; r < height; r++)
    {
        s32 sy = y2 + r;
        s32 dy = y + r;
        if (sy < 0 || sy >= cH || dy < 0 || dy >= VMap.Ysize)
            continue;
        memcpy(&VMap.map[dx + VMap.Xsize * dy], cells + (u32)(sx + cW * sy) * 2, (u32)n * 2);
    }
}

// The columns of a north or south strip: where it starts on the grid, where
// in the connected map, and how wide.
static void StripColumns(const MapLayout *connected, s32 offset, s32 *x, s32 *x2, s32 *width)
{
    // The width may come out as 0 or less when the connected map lies wholly beyond the grid;
    // FillConnection then copies nothing.
    s32 cWidth = connected->width;
    *x = offset + MAP_OFFSET;
    // The connected map starts left of the grid, so its hidden columns are skipped. With x at -3
    // and a width of 20, x2 is 3, the strip is at most 17 wide and x becomes 0.
    if (*x < 0)
    {
        *x2 = -*x;
        *width = cWidth + *x < VMap.Xsize ? cWidth + *x : VMap.Xsize;
        *x = 0;
    }
    else
    {
        *x2 = 0;
        *width = *x + cWidth < VMap.Xsize ? cWidth : VMap.Xsize - *x;
    }
}

// The same clipping as StripColumns, for the rows of a west or east strip.
static void StripRows(const MapLayout *connected, s32 offset, s32 *y, s32 *y2, s32 *height)
{
    s32 cHeight = connected->height;
    *y = offset + MAP_OFFSET;
    if (*y < 0)
    {
        *y2 = -*y;
        *height = cHeight + *y < VMap.Ysize ? cHeight + *y : VMap.Ysize;
        *y = 0;
    }
    else
    {
        *y2 = 0;
        *height = *y + cHeight < VMap.Ysize ? cHeight : VMap.Ysize - *y;
    }
}

void FillSouthConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset)
{
    const MapLayout *layout = LayoutOfHeader(mapHeader);
    const MapLayout *connected = LayoutOfHeader(connectedMapHeader);
    if (layout == nullptr || connected == nullptr)
        return;
    s32 x, x2, width;
    StripColumns(connected, offset, &x, &x2, &width);
    // Takes the connected map's top MAP_OFFSET rows and puts them directly under the current map's
    // last row.
    FillConnection(x, layout->height + MAP_OFFSET, connectedMapHeader, x2, 0, width, MAP_OFFSET);
}

void FillNorthConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset)
{
    const MapLayout *connected = LayoutOfHeader(connectedMapHeader);
    if (LayoutOfHeader(mapHeader) == nullptr || connected == nullptr)
        return;
    s32 x, x2, width;
    StripColumns(connected, offset, &x, &x2, &width);
    // Takes the connected map's bottom rows. If it has fewer than MAP_OFFSET, the source row
    // starts negative and FillConnection skips those rows.
    FillConnection(x, 0, connectedMapHeader, x2, connected->height - MAP_OFFSET, width, MAP_OFFSET);
}

void FillWestConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset)
{
    const MapLayout *connected = LayoutOfHeader(connectedMapHeader);
    if (LayoutOfHeader(mapHeader) == nullptr || connected == nullptr)
        return;
    s32 y, y2, height;
    StripRows(connected, offset, &y, &y2, &height);
    // Takes the connected map's rightmost columns, which meet the current map's left edge.
    FillConnection(0, y, connectedMapHeader, connected->width - MAP_OFFSET, y2, MAP_OFFSET, height);
}

void FillEastConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset)
{
    const MapLayout *layout = LayoutOfHeader(mapHeader);
    const MapLayout *connected = LayoutOfHeader(connectedMapHeader);
    if (layout == nullptr || connected == nullptr)
        return;
    s32 y, y2, height;
    StripRows(connected, offset, &y, &y2, &height);
    // One column more than the west strip, to cover the MAP_OFFSET + 1 columns that
    // GetMapBorderIdAt counts as the east margin.
    FillConnection(layout->width + MAP_OFFSET, y, connectedMapHeader, 0, y2, MAP_OFFSET + 1, height);
}

// --- Cells ---

static inline bool InGrid(s32 x, s32 y)
{
    return x >= 0 && x < VMap.Xsize && y >= 0 && y < VMap.Ysize;
}

// In C++ the remainder takes the sign of the value, so -1 % 2 is -1; adding the size gives 1. For
// a positive size the result lies between 0 and size - 1.
static inline s32 Modulo(s32 value, s32 size)
{
    s32 m = value % size;
    return m < 0 ? m + size : m;
}

// The border block repeated in both directions; 0x3FF without a border.
static u16 BorderCellAt(s32 x, s32 y)
{
    const GridView &v = View();
    if (v.border == nullptr)
        return MAPGRID_UNDEFINED;
    s32 bw = v.layout->borderWidth;
    s32 bh = v.layout->borderHeight;
    // Measured from the map's own corner, not the grid's, so the pattern lines up with the map.
    // With a border 2 wide, the column just left of the map (x - MAP_OFFSET = -1) takes border
    // column 1.
    s32 column = Modulo(x - MAP_OFFSET, bw);
    s32 row = Modulo(y - MAP_OFFSET, bh);
    return PcLe16(v.border + (u32)(column + row * bw) * 2);
}

// Outside the grid the border block decides. An undefined cell gives 0, since its bits are a
// marker and not a real elevation.
u8 MapGridGetElevationAt(s32 x, s32 y)
{
    u16 cell = InGrid(x, y) ? VMap.map[x + VMap.Xsize * y] : BorderCellAt(x, y);
    if (cell == MAPGRID_UNDEFINED)
        return 0;
    return cell >> MAPGRID_ELEVATION_SHIFT;
}

u8 MapGridGetCollisionAt(s32 x, s32 y)
{
    // Outside the grid and on undefined cells the answer is nonzero, so both count as blocked; the
    // border block is not asked here, unlike for elevation and metatile id.
    if (!InGrid(x, y))
        return 3;
    u16 cell = VMap.map[x + VMap.Xsize * y];
    if (cell == MAPGRID_UNDEFINED)
        return 1;
    return (cell & MAPGRID_COLLISION_MASK) >> MAPGRID_COLLISION_SHIFT;
}

// An undefined cell inside the grid is treated like one outside it: both show the border block.
u32 MapGridGetMetatileIdAt(s32 x, s32 y)
{
    if (InGrid(x, y))
    {
        u16 cell = VMap.map[x + VMap.Xsize * y];
        if (cell != MAPGRID_UNDEFINED)
            return cell & MAPGRID_METATILE_ID_MASK;
    }
    return BorderCellAt(x, y) & MAPGRID_METATILE_ID_MASK;
}

// The attribute word of a metatile of the current layout; 0 where its
// tileset or its list names nothing.
static u32 CurrentAttributeWord(u32 metatile)
{
    const GridView &v = View();
    int which = metatile < NUM_METATILES_IN_PRIMARY ? 0 : 1;
    // Each tileset's list starts at 0, so metatile NUM_METATILES_IN_PRIMARY + 5 is word 5 of the
    // secondary list.
    u32 index = which == 0 ? metatile : metatile - NUM_METATILES_IN_PRIMARY;
    if (index >= v.attributeCount[which])
        return 0;
    return PcLe32(v.attributes[which] + index * 4);
}

u32 MapGridGetMetatileAttributeAt(s16 x, s16 y, u8 attributeType)
{
    return ExtractMetatileAttribute(CurrentAttributeWord(MapGridGetMetatileIdAt(x, y)), attributeType);
}

u32 MapGridGetMetatileBehaviorAt(s16 x, s16 y)
{
    return CurrentAttributeWord(MapGridGetMetatileIdAt(x, y)) & METATILE_ATTR_BEHAVIOR_MASK;
}

u8 MapGridGetMetatileLayerTypeAt(s16 x, s16 y)
{
    return (CurrentAttributeWord(MapGridGetMetatileIdAt(x, y)) >> METATILE_ATTR_LAYER_SHIFT) & 3;
}

// Keeps the cell's elevation but replaces its collision bits along with the id. A bare id
// therefore makes the cell passable; add the collision bits to the value to keep it blocked.
void MapGridSetMetatileIdAt(s32 x, s32 y, u16 metatile)
{
    if (!InGrid(x, y))
        return;
    u16 &cell = VMap.map[x + VMap.Xsize * y];
    cell = (cell & MAPGRID_ELEVATION_MASK) | (metatile & ~MAPGRID_ELEVATION_MASK);
}

// Replaces the whole cell, elevation included, so the caller must pass a complete entry.
void MapGridSetMetatileEntryAt(s32 x, s32 y, u16 metatile)
{
    if (InGrid(x, y))
        VMap.map[x + VMap.Xsize * y] = metatile;
}

void MapGridSetMetatileImpassabilityAt(s32 x, s32 y, bool32 impassable)
{
    if (!InGrid(x, y))
        return;
    u16 &cell = VMap.map[x + VMap.Xsize * y];
    if (impassable)
        cell |= MAPGRID_COLLISION_MASK;
    else
        cell &= ~MAPGRID_COLLISION_MASK;
}

u32 ExtractMetatileAttribute(u32 attributes, u8 attributeType)
{
    // A type past the end of the list asks for the whole attribute word, unmasked.
    if (attributeType >= METATILE_ATTRIBUTE_COUNT)
        return attributes;
    u8 shift = sMetatileAttrShifts[attributeType];
    // Shifting a 32-bit value by 32 or more is undefined in C++, and the shift comes from loaded
    // data.
    if (shift >= 32)
        return 0;
    return (attributes & sMetatileAttrMasks[attributeType]) >> shift;
}

// Works for any layout, not just the current one, so it looks the tileset up afresh instead of
// using View. An id past both tilesets gives 0xFF; a missing layout, tileset or word is read as an
// attribute word of 0.
u32 GetAttributeByMetatileIdAndMapLayout(const MapLayout *mapLayout, u16 metatile, u8 attributeType)
{
    if (metatile >= NUM_METATILES_TOTAL)
        return 0xFF;
    if (mapLayout == nullptr)
        return ExtractMetatileAttribute(0, attributeType);
    PcAddr tilesetAddr = metatile < NUM_METATILES_IN_PRIMARY ? mapLayout->primaryTileset : mapLayout->secondaryTileset;
    u32 index = metatile < NUM_METATILES_IN_PRIMARY ? metatile : metatile - NUM_METATILES_IN_PRIMARY;
    const Tileset *tileset = PcTilesetAt(tilesetAddr);
    u32 word = 0;
    if (tileset != nullptr)
    {
        u32 count = PcPlaceRoom(tileset->metatileAttributes) / 4;
        if (index < count)
            word = PcLe32(static_cast<const u8 *>(PcPtrAt(tileset->metatileAttributes)) + index * 4);
    }
    return ExtractMetatileAttribute(word, attributeType);
}

// Lets a view wider than the grid's margin show the neighbouring maps. Inside the grid the result
// matches MapGridGetMetatileIdAt; outside it the connected layouts are read directly, and the
// border block is kept where none of them reaches.
u16 PcFieldViewMetatileIdAt(s32 x, s32 y, u8 *layerType)
{
    u16 metatile = (u16)MapGridGetMetatileIdAt(x, y);
    const MapLayout *layout = View().layout;
    if (!InGrid(x, y) && layout != nullptr)
    {
        s32 count;
        const MapConnection *connection = PcMapConnectionsOf(&gMapHeader, &count);
        s32 mx = x - MAP_OFFSET;
        s32 my = y - MAP_OFFSET;
        for (s32 i = 0; i < count; i++, connection++)
        {
            const MapLayout *connected = LayoutOfHeader(GetMapHeaderFromConnection(connection));
            if (connected == nullptr)
                continue;
            s32 offset = ConnectionOffset(connection);
            s32 cW = connected->width;
            s32 cH = connected->height;
            s32 cx, cy;
            switch (connection->direction)
            {
            case CONNECTION_SOUTH:
                cx = mx - offset;
                // The first row past the south margin's start is the connected map's row 0.
                cy = y - layout->height - MAP_OFFSET;
                break;
            case CONNECTION_NORTH:
                cx = mx - offset;
                // Counts up from the connected map's bottom: the row just above this map has my =
                // -1 and reads row cH - 1. The west case does the same with columns.
                cy = my + cH;
                break;
            case CONNECTION_WEST:
                cx = mx + cW;
                cy = my - offset;
                break;
            case CONNECTION_EAST:
                cx = x - layout->width - MAP_OFFSET;
                cy = my - offset;
                break;
            default:
                continue;
            }
            if (cx >= 0 && cx < cW && cy >= 0 && cy < cH)
            {
                const u8 *cells = static_cast<const u8 *>(PcPtrAt(connected->map));
                metatile = PcLe16(cells + (u32)(cx + cy * cW) * 2) & MAPGRID_METATILE_ID_MASK;
                // Leaves the loop over the connections, so where two connected maps overlap, the
                // first in the list is shown.
                break;
            }
        }
    }
    *layerType = (u8)((CurrentAttributeWord(metatile) >> METATILE_ATTR_LAYER_SHIFT) & 3);
    // The layer type was read from the current layout's tilesets, for a connected map's cell as
    // well.
    return metatile;
}

// --- Connections and the camera position ---

s32 GetMapBorderIdAt(s32 x, s32 y)
{
    // Takes grid coordinates. An undefined cell is closed even on a side that has a connection,
    // for instance beyond the end of a short connected map.
    if (InGrid(x, y) && VMap.map[x + VMap.Xsize * y] == MAPGRID_UNDEFINED)
        return CONNECTION_INVALID;
    // East and west are tested before south and north, so a corner of the margin belongs to the
    // east or west side.
    if (x >= VMap.Xsize - (MAP_OFFSET + 1))
        return gMapConnectionFlags.east ? CONNECTION_EAST : CONNECTION_INVALID;
    if (x < MAP_OFFSET)
        return gMapConnectionFlags.west ? CONNECTION_WEST : CONNECTION_INVALID;
    if (y >= VMap.Ysize - MAP_OFFSET)
        return gMapConnectionFlags.south ? CONNECTION_SOUTH : CONNECTION_INVALID;
    if (y < MAP_OFFSET)
        return gMapConnectionFlags.north ? CONNECTION_NORTH : CONNECTION_INVALID;
    return CONNECTION_NONE;
}

// Tells whether the cell one step away is open. The direction is checked first because it indexes
// gDirectionToVectors.
bool32 CanCameraMoveInDirection(s32 direction)
{
    if (direction < 0 || direction >= NUM_DIRECTION_VECTORS)
        return FALSE;
    // The saved position counts from the map's own corner; adding MAP_OFFSET turns it into a grid
    // position.
    s32 x = gSaveBlock1Ptr->pos.x + MAP_OFFSET + gDirectionToVectors[direction].x;
    s32 y = gSaveBlock1Ptr->pos.y + MAP_OFFSET + gDirectionToVectors[direction].y;
    return GetMapBorderIdAt(x, y) != CONNECTION_INVALID;
}

s32 GetPostCameraMoveMapBorderId(s32 x, s32 y)
{
    return GetMapBorderIdAt(gSaveBlock1Ptr->pos.x + MAP_OFFSET + x, gSaveBlock1Ptr->pos.y + MAP_OFFSET + y);
}

// Puts the position one step before the edge of the connected map, because CameraMove adds the
// step afterwards. Going south with y = 1 sets pos.y to -1, which the step makes 0; going north
// sets it to cH, which the step makes cH - 1.
static void SetPositionFromConnection(const MapConnection *connection, s32 direction, s32 x, s32 y)
{
    const MapLayout *connected = LayoutOfHeader(GetMapHeaderFromConnection(connection));
    s32 cW = connected != nullptr ? connected->width : 0;
    s32 cH = connected != nullptr ? connected->height : 0;
    s32 offset = ConnectionOffset(connection);
    Coords16 &pos = gSaveBlock1Ptr->pos;
    switch (direction)
    {
    case CONNECTION_SOUTH:
        // The offset is where the connected map starts along the shared edge, so subtracting it
        // changes old coordinates into new ones.
        pos.x -= offset;
        pos.y = -y;
        break;
    case CONNECTION_NORTH:
        pos.x -= offset;
        pos.y = cH;
        break;
    case CONNECTION_WEST:
        pos.x = cW;
        pos.y -= offset;
        break;
    case CONNECTION_EAST:
        pos.x = -x;
        pos.y -= offset;
        break;
    }
}

// Returns FALSE for a plain step and otherwise the camera's active flag after a map change. The
// order of steps matters: save the view, set the new position, load the map, add the step, put the
// view back.
bool8 CameraMove(s32 x, s32 y)
{
    gCamera.active = FALSE;
    Coords16 &pos = gSaveBlock1Ptr->pos;
    s32 direction = GetMapBorderIdAt(pos.x + x + MAP_OFFSET, pos.y + y + MAP_OFFSET);
    const MapConnection *connection =
        direction > CONNECTION_NONE ? GetIncomingConnection((u8)direction, pos.x, pos.y) : nullptr;
    if (connection == nullptr)
    {
        // Inside the map, or a margin no connection covers: a plain move.
        pos.x += x;
        pos.y += y;
        return FALSE;
    }
    // Must come before the position changes and the new map overwrites the grid, because the view
    // is read from both.
    SaveMapView();
    s32 oldX = pos.x;
    s32 oldY = pos.y;
    // Read before the load, so nothing depends on the old map's connection once the current map
    // has changed.
    u8 mapGroup = connection->mapGroup;
    u8 mapNum = connection->mapNum;
    SetPositionFromConnection(connection, direction, x, y);
    LoadMapFromCameraTransition(mapGroup, mapNum);
    gCamera.active = TRUE;
    // Taken before the step is added, so it is the pure shift between the maps. Going south from
    // (10, 19) with offset 4 gives the position (6, -1), hence a shift of (4, 20); the step then
    // leads to (6, 0).
    gCamera.x = oldX - pos.x;
    gCamera.y = oldY - pos.y;
    pos.x += x;
    pos.y += y;
    // Needs the position after the step, since the cells are written back relative to it.
    MoveMapViewToBackup((u8)direction);
    return gCamera.active;
}

// Returns the first connection on that side whose stretch of the edge holds the position, so one
// side may lead to several maps.
const MapConnection *GetIncomingConnection(u8 direction, s32 x, s32 y)
{
    s32 count;
    const MapConnection *connection = PcMapConnectionsOf(&gMapHeader, &count);
    for (s32 i = 0; i < count; i++, connection++)
    {
        if (connection->direction == direction && IsPosInIncomingConnectingMap(direction, x, y, connection))
            return connection;
    }
    return nullptr;
}

bool8 IsPosInIncomingConnectingMap(u8 direction, s32 x, s32 y, const MapConnection *connection)
{
    const MapLayout *layout = View().layout;
    const MapLayout *connected = LayoutOfHeader(GetMapHeaderFromConnection(connection));
    if (layout == nullptr || connected == nullptr)
        return FALSE;
    s32 offset = ConnectionOffset(connection);
    // Only the coordinate along the shared edge is tested: x for south and north, y for west and
    // east.
    switch (direction)
    {
    case CONNECTION_SOUTH:
    case CONNECTION_NORTH:
        return IsCoordInIncomingConnectingMap(x, layout->width, connected->width, offset);
    case CONNECTION_WEST:
    case CONNECTION_EAST:
        return IsCoordInIncomingConnectingMap(y, layout->height, connected->height, offset);
    }
    return FALSE;
}

bool8 IsCoordInIncomingConnectingMap(s32 coord, s32 srcMax, s32 destMax, s32 offset)
{
    // Narrows the edge to the part both maps share, both ends included. With srcMax 20, destMax 10
    // and offset 5, coordinates 5 to 15 pass; with offset -5 it is 0 to 5.
    if (destMax + offset < srcMax)
        srcMax = destMax + offset;
    if (offset < 0)
        offset = 0;
    return offset <= coord && coord <= srcMax;
}

s32 IsCoordInConnectingMap(s32 coord, s32 max)
{
    return coord >= 0 && coord < max;
}

// Tests only along the shared edge, in map coordinates without the margin. GetMapConnectionAtPos
// first makes sure that the position lies beyond the right side.
bool32 IsPosInConnectingMap(const MapConnection *connection, s32 x, s32 y)
{
    const MapLayout *connected = LayoutOfHeader(GetMapHeaderFromConnection(connection));
    if (connected == nullptr)
        return FALSE;
    s32 offset = ConnectionOffset(connection);
    switch (connection->direction)
    {
    case CONNECTION_SOUTH:
    case CONNECTION_NORTH:
        return IsCoordInConnectingMap(x - offset, connected->width);
    case CONNECTION_WEST:
    case CONNECTION_EAST:
        return IsCoordInConnectingMap(y - offset, connected->height);
    }
    return FALSE;
}

// Takes grid coordinates, margin included, and finds the connection that covers a cell outside the
// map proper; a cell inside the map gives null.
const MapConnection *GetMapConnectionAtPos(s16 x, s16 y)
{
    const MapLayout *layout = View().layout;
    if (layout == nullptr)
        return nullptr;
    s32 count;
    const MapConnection *connection = PcMapConnectionsOf(&gMapHeader, &count);
    for (s32 i = 0; i < count; i++, connection++)
    {
        // In the cases below, continue moves on to the next connection and break goes on to the
        // test along the edge.
        switch (connection->direction)
        {
        case CONNECTION_DIVE:
        case CONNECTION_EMERGE:
            continue;
        case CONNECTION_NORTH:
            if (y >= MAP_OFFSET)
                continue;
            break;
        case CONNECTION_SOUTH:
            if (y < layout->height + MAP_OFFSET)
                continue;
            break;
        case CONNECTION_WEST:
            if (x >= MAP_OFFSET)
                continue;
            break;
        case CONNECTION_EAST:
            if (x < layout->width + MAP_OFFSET)
                continue;
            break;
        }
        if (IsPosInConnectingMap(connection, x - MAP_OFFSET, y - MAP_OFFSET))
            return connection;
    }
    return nullptr;
}

const MapHeader *GetMapHeaderFromConnection(const MapConnection *connection)
{
    if (connection == nullptr)
        return nullptr;
    return Overworld_GetMapHeaderByGroupAndId(connection->mapGroup, connection->mapNum);
}

// Takes a grid position and removes the margin. The cast to s16 restores negative results, so a
// focus of 0 is stored as -MAP_OFFSET.
void SetCameraFocusCoords(u16 x, u16 y)
{
    gSaveBlock1Ptr->pos.x = (s16)(x - MAP_OFFSET);
    gSaveBlock1Ptr->pos.y = (s16)(y - MAP_OFFSET);
}

void GetCameraFocusCoords(u16 *x, u16 *y)
{
    *x = (u16)(gSaveBlock1Ptr->pos.x + MAP_OFFSET);
    *y = (u16)(gSaveBlock1Ptr->pos.y + MAP_OFFSET);
}

// Unlike SetCameraFocusCoords, this takes the position without the margin. A position of -1
// travels as 65535 and becomes -1 again in the cast.
void SetCameraCoords(u16 x, u16 y)
{
    gSaveBlock1Ptr->pos.x = (s16)x;
    gSaveBlock1Ptr->pos.y = (s16)y;
}

void GetCameraCoords(u16 *x, u16 *y)
{
    *x = (u16)gSaveBlock1Ptr->pos.x;
    *y = (u16)gSaveBlock1Ptr->pos.y;
}

// --- Saved map view ---

void SaveMapView(void)
{
    u16 *view = gSaveBlock2Ptr->mapView;
    // Used as a grid position without adding MAP_OFFSET, so the window starts MAP_OFFSET cells
    // left of and above the player's own cell. RestoreView uses the same origin.
    s32 x0 = gSaveBlock1Ptr->pos.x;
    s32 y0 = gSaveBlock1Ptr->pos.y;
    for (s32 r = 0; r < SAVED_VIEW_HEIGHT; r++)
    {
        for (s32 c = 0; c < SAVED_VIEW_WIDTH; c++)
        {
            s32 x = x0 + c;
            s32 y = y0 + r;
            *view++ = InGrid(x, y) ? VMap.map[x + VMap.Xsize * y] : MAPGRID_UNDEFINED;
        }
    }
}

bool32 SavedMapViewIsEmpty(void)
{
    // All zeros stands for no saved view, the state ClearSavedMapView leaves behind.
    for (u16 cell : gSaveBlock2Ptr->mapView)
    {
        if (cell != 0)
            return FALSE;
    }
    return TRUE;
}

void ClearSavedMapView(void)
{
    memset(gSaveBlock2Ptr->mapView, 0, sizeof(gSaveBlock2Ptr->mapView));
}

// Writes saved cell (c, r) to grid (x0 + c + dx, y0 + r + dy) for the rows
// and columns given; cells that would land outside the grid are dropped.
static void RestoreView(s32 rowFirst, s32 rowEnd, s32 colFirst, s32 colEnd, s32 dx, s32 dy)
{
    const u16 *view = gSaveBlock2Ptr->mapView;
    s32 x0 = gSaveBlock1Ptr->pos.x;
    s32 y0 = gSaveBlock1Ptr->pos.y;
    for (s32 r = rowFirst; r < rowEnd; r++)
    {
        for (s32 c = colFirst; c < colEnd; c++)
        {
            s32 x = x0 + c + dx;
            s32 y = y0 + r + dy;
            // The index follows the row order in which SaveMapView wrote the cells.
            if (InGrid(x, y))
                VMap.map[x + VMap.Xsize * y] = view[c + r * SAVED_VIEW_WIDTH];
        }
    }
}

void LoadSavedMapView(void)
{
    // Without this test an empty view would write zeros over the cells around the player.
    if (SavedMapViewIsEmpty())
        return;
    RestoreView(0, SAVED_VIEW_HEIGHT, 0, SAVED_VIEW_WIDTH, 0, 0);
    // A saved view is used once; cleared here, it cannot be laid over another map later.
    ClearSavedMapView();
}

// Puts the saved cells back after a step onto a new map, so changed metatiles stay as they were
// across the edge. The window has moved one cell with the player, so the cells shift one the other
// way, and the row or column left behind is dropped.
void MoveMapViewToBackup(u8 direction)
{
    switch (direction)
    {
    case CONNECTION_NORTH:
        RestoreView(0, SAVED_VIEW_HEIGHT - 1, 0, SAVED_VIEW_WIDTH, 0, 1);
        break;
    case CONNECTION_SOUTH:
        // After a step south, saved row 1 is the window's new row 0. Row 0 has left the window,
        // and the new bottom row keeps the loaded map's cells.
        RestoreView(1, SAVED_VIEW_HEIGHT, 0, SAVED_VIEW_WIDTH, 0, -1);
        break;
    case CONNECTION_WEST:
        RestoreView(0, SAVED_VIEW_HEIGHT, 0, SAVED_VIEW_WIDTH - 1, 1, 0);
        break;
    case CONNECTION_EAST:
        RestoreView(0, SAVED_VIEW_HEIGHT, 1, SAVED_VIEW_WIDTH, -1, 0);
        break;
    default:
        RestoreView(0, SAVED_VIEW_HEIGHT, 0, SAVED_VIEW_WIDTH, 0, 0);
        break;
    }
    ClearSavedMapView();
}

// --- Tilesets and palettes ---

static void CopyTiles(const Tileset *tileset, u16 numTiles, u16 offset, bool useHeap)
{
    if (tileset == nullptr)
        return;
    u32 size = (u32)numTiles * TILESET_TILE_BYTES;
    u32 room = PcPlaceRoom(tileset->tiles);
    if (room == 0)
        return;
    const void *src = PcPtrAt(tileset->tiles);
    // The room is rounded down to whole tiles by masking, which needs TILESET_TILE_BYTES to be a
    // power of two. With 32-byte tiles, 100 bytes of room would load 96.
    if (!tileset->isCompressed)
    {
        // Only the tiles that lie inside their place; the rest stay as they are.
        LoadBgTiles(FIELD_TILES_BG, src, (u16)(size < room ? size : room & ~(TILESET_TILE_BYTES - 1)), offset);
        return;
    }
    // Compressed data opens with a four-byte header, so anything shorter cannot be unpacked.
    if (room < 4)
        return;
    if (useHeap)
        DecompressAndLoadBgGfxUsingHeap2(FIELD_TILES_BG, src, size, offset, 0);
    else
        DecompressAndCopyTileDataToVram2(FIELD_TILES_BG, src, size, offset, 0);
}

void CopyTilesetToVram(const Tileset *tileset, u16 numTiles, u16 offset)
{
    CopyTiles(tileset, numTiles, offset, false);
}

void CopyTilesetToVramUsingHeap(const Tileset *tileset, u16 numTiles, u16 offset)
{
    CopyTiles(tileset, numTiles, offset, true);
}

void CopyPrimaryTilesetToVram(const MapLayout *mapLayout)
{
    if (mapLayout != nullptr)
        CopyTilesetToVram(PcTilesetAt(mapLayout->primaryTileset), NUM_TILES_IN_PRIMARY, 0);
}

// Secondary tiles go directly after the space kept for the primary ones, so either set can be
// replaced without touching the other.
void CopySecondaryTilesetToVram(const MapLayout *mapLayout)
{
    if (mapLayout != nullptr)
        CopyTilesetToVram(PcTilesetAt(mapLayout->secondaryTileset), NUM_TILES_TOTAL - NUM_TILES_IN_PRIMARY,
                          NUM_TILES_IN_PRIMARY);
}

void CopySecondaryTilesetToVramUsingHeap(const MapLayout *mapLayout)
{
    if (mapLayout != nullptr)
        CopyTilesetToVramUsingHeap(PcTilesetAt(mapLayout->secondaryTileset), NUM_TILES_TOTAL - NUM_TILES_IN_PRIMARY,
                                   NUM_TILES_IN_PRIMARY);
}

void CopyMapTilesetsToVram(const MapLayout *mapLayout)
{
    if (mapLayout == nullptr)
        return;
    CopyTilesetToVramUsingHeap(PcTilesetAt(mapLayout->primaryTileset), NUM_TILES_IN_PRIMARY, 0);
    CopyTilesetToVramUsingHeap(PcTilesetAt(mapLayout->secondaryTileset), NUM_TILES_TOTAL - NUM_TILES_IN_PRIMARY,
                               NUM_TILES_IN_PRIMARY);
}

// Loads up to `size` bytes of colours from `skip` bytes into the palettes,
// only those that lie inside their place.
static void LoadPlainPalettes(const Tileset *tileset, u32 skip, u16 destOffset, u16 size)
{
    u32 room = PcPlaceRoom(tileset->palettes);
    // Also keeps the unsigned subtraction below from wrapping round.
    if (room <= skip)
        return;
    // Colours are two bytes each, so an odd byte at the end is dropped: room 37 with skip 2 leaves
    // 35 and loads 34.
    u32 n = room - skip < size ? (room - skip) & ~1u : size;
    const u8 *src = static_cast<const u8 *>(PcPtrAt(tileset->palettes)) + skip;
    LoadPalette(src, destOffset, (u16)n);
}

// destOffset counts colours while size counts bytes. isSecondary picks the form of the data: 0 for
// primary, 1 for plain secondary, any other value for compressed palettes.
void LoadTilesetPalette(const Tileset *tileset, u16 destOffset, u16 size)
{
    if (tileset == nullptr || size < 2)
        return;
    if (tileset->isSecondary == 0)
    {
        // The first colour is set to black instead of the tileset's own, which the skip of 2 bytes
        // passes over. LoadPrimaryTilesetPalette loads at offset 0, where the hardware takes its
        // backdrop colour.
        u16 black = RGB_BLACK;
        LoadPalette(&black, destOffset, 2);
        LoadPlainPalettes(tileset, 2, destOffset + 1, size - 2);
        // Starts after the black entry, and halves the byte size to get a count of colours.
        ApplyGlobalTintToPaletteEntries(destOffset + 1, (size - 2) >> 1);
        return;
    }
    if (tileset->isSecondary == 1)
    {
        // The list of a plain secondary tileset also has room for the primary slots, so its own
        // palettes start after NUM_PALS_IN_PRIMARY of them.
        LoadPlainPalettes(tileset, NUM_PALS_IN_PRIMARY * PLTT_SIZE_4BPP, destOffset, size);
    }
    else
    {
        // Compressed palettes, read no further than their place.
        u32 room = PcPlaceRoom(tileset->palettes);
        if (room == 0)
            return;
        u32 n = PcLZ77UnComp(PcPtrAt(tileset->palettes), room, gPaletteDecompressionBuffer,
                             sizeof(gPaletteDecompressionBuffer));
        // Uses no more than was unpacked, in whole colours, so leftovers in the shared buffer are
        // not loaded.
        LoadPalette(gPaletteDecompressionBuffer, destOffset, (u16)(n < size ? n & ~1u : size));
    }
    ApplyGlobalTintToPaletteEntries(destOffset, size >> 1);
}

void LoadPrimaryTilesetPalette(const MapLayout *mapLayout)
{
    if (mapLayout != nullptr)
        LoadTilesetPalette(PcTilesetAt(mapLayout->primaryTileset), 0, NUM_PALS_IN_PRIMARY * PLTT_SIZE_4BPP);
}

void LoadSecondaryTilesetPalette(const MapLayout *mapLayout)
{
    // The offset is in colours, 16 to a palette, and the size in bytes.
    if (mapLayout != nullptr)
        LoadTilesetPalette(PcTilesetAt(mapLayout->secondaryTileset), NUM_PALS_IN_PRIMARY * 16,
                           (NUM_PALS_TOTAL - NUM_PALS_IN_PRIMARY) * PLTT_SIZE_4BPP);
}

void LoadMapTilesetPalettes(const MapLayout *mapLayout)
{
    if (mapLayout == nullptr)
        return;
    LoadPrimaryTilesetPalette(mapLayout);
    LoadSecondaryTilesetPalette(mapLayout);
}

// Offset and size count colours. Tints the unfaded colours in place and then copies them to the
// faded buffer, so it must follow the load of those colours; running it twice tints them twice.
void ApplyGlobalTintToPaletteEntries(u16 offset, u16 size)
{
    if (offset >= PLTT_BUFFER_SIZE)
        return;
    // Cuts the range at the end of the palette buffer; the test above keeps this subtraction from
    // going below zero.
    if (size > PLTT_BUFFER_SIZE - offset)
        size = PLTT_BUFFER_SIZE - offset;
    switch (gGlobalFieldTintMode)
    {
    case GLOBAL_FIELD_TINT_GRAYSCALE:
        TintPalette_GrayScale(gPlttBufferUnfaded + offset, size);
        break;
    case GLOBAL_FIELD_TINT_SEPIA:
        TintPalette_SepiaTone(gPlttBufferUnfaded + offset, size);
        break;
    case GLOBAL_FIELD_TINT_QUEST_LOG:
        // The backup has to come before the grey tint, which overwrites the original colours.
        QuestLog_BackUpPalette(offset, size);
        TintPalette_GrayScale(gPlttBufferUnfaded + offset, size);
        break;
    default:
        // Without a tint the unfaded colours are unchanged, so there is nothing to copy.
        return;
    }
    CpuCopy16(gPlttBufferUnfaded + offset, gPlttBufferFaded + offset, size * 2);
}

void ApplyGlobalTintToPaletteSlot(u8 slot, u8 count)
{
    // A slot is 16 colours: slot 3 with count 2 covers 32 colours from entry 48.
    ApplyGlobalTintToPaletteEntries((u16)(slot * 16), (u16)(count * 16));
}
