// Movable tilemap rectangles drawn into background tilemap buffers.
#include "gfx/tilemap_util.h"

#include "gfx/bg.h"
#include "system/heap.h"

// Keeps an array of rectangle records, each with a source tilemap, a current placement and the
// placement last drawn. The setters and TilemapUtil_Move only change the record; the layer's
// tilemap buffer changes when TilemapUtil_Update runs. An update first puts the saved map back
// where the rectangle was, then draws it at its new place. TilemapUtil_Init must come first,
// because without the array the calls find no record and return.
PC_ASSET_DATA(TilemapDimensionsRow, sTilemapDimensions, 2);

TilemapUtil *sTilemapUtil;
u16 sNumTilemapUtilIds;

void TilemapUtil_Init(u8 numTilemapIds)
{
    sTilemapUtil = (TilemapUtil *)Alloc(numTilemapIds * sizeof(TilemapUtil));
    // A failed allocation leaves the count at 0, so the loops run zero times and Record refuses
    // every id.
    sNumTilemapUtilIds = sTilemapUtil != nullptr ? numTilemapIds : 0;
    for (u32 i = 0; i < sNumTilemapUtilIds; i++)
    {
        sTilemapUtil[i] = TilemapUtil{};
        sTilemapUtil[i].savedTilemap = nullptr;
        sTilemapUtil[i].active = FALSE;
    }
}

void TilemapUtil_Free(void)
{
    if (sTilemapUtil != nullptr)
        Free(sTilemapUtil);
    sTilemapUtil = nullptr;
    sNumTilemapUtilIds = 0;
}

static TilemapUtil *Record(u8 tilemapId)
{
    return sTilemapUtil != nullptr && tilemapId < sNumTilemapUtilIds ? &sTilemapUtil[tilemapId] : nullptr;
}

void TilemapUtil_SetTilemap(u8 tilemapId, u8 bg, const void *tilemap, u16 width, u16 height)
{
    TilemapUtil *t = Record(tilemapId);
    if (t == nullptr)
        return;
    t->bg = bg;
    t->tilemap = tilemap;
    t->width = width;
    t->height = height;
    // Setting a tilemap drops the saved map, so TilemapUtil_SetSavedMap has to follow this call,
    // not precede it.
    t->savedTilemap = nullptr;
    u16 screenSize = GetBgAttribute(bg, BG_ATTR_SCREENSIZE);
    u16 type = GetBgAttribute(bg, BG_ATTR_BGTYPE);
    // A layer that is not set up has no map to draw into.
    if (type < 2 && screenSize < 4)
    {
        t->altWidth = sTilemapDimensions[type][screenSize][0];
        t->altHeight = sTilemapDimensions[type][screenSize][1];
    }
    else
    {
        // With a zero-sized layer map, CopyClipped finds no column inside it and draws nothing.
        t->altWidth = 0;
        t->altHeight = 0;
    }
    // Type 0 layers use two bytes per map entry, the others one; CopyClipped steps through source
    // maps by this size.
    if (type == 0)
    {
        t->rowSize = (u16)(width * 2);
        t->tileSize = 2;
    }
    else
    {
        t->rowSize = width;
        t->tileSize = 1;
    }
    t->cur = {0, 0, width, height, 0, 0};
    // With equal placements, a first update that has a saved map restores this same area before
    // drawing.
    t->prev = t->cur;
    t->active = TRUE;
}

void TilemapUtil_SetSavedMap(u8 tilemapId, const void *tilemap)
{
    TilemapUtil *t = Record(tilemapId);
    if (t == nullptr)
        return;
    t->savedTilemap = tilemap;
    t->active = TRUE;
}

void TilemapUtil_SetPos(u8 tilemapId, u16 destX, u16 destY)
{
    TilemapUtil *t = Record(tilemapId);
    if (t == nullptr)
        return;
    // The cast lets callers pass negative positions: 0xFFFF becomes -1, one column off the left
    // edge.
    t->cur.destX = (s16)destX;
    t->cur.destY = (s16)destY;
    t->active = TRUE;
}

void TilemapUtil_SetRect(u8 tilemapId, u16 x, u16 y, u16 width, u16 height)
{
    TilemapUtil *t = Record(tilemapId);
    if (t == nullptr)
        return;
    t->cur.x = (s16)x;
    t->cur.y = (s16)y;
    // A height of 0 hides the rectangle: the next update restores the old area and draws nothing.
    t->cur.width = width;
    t->cur.height = height;
    t->active = TRUE;
}

void TilemapUtil_Move(u8 tilemapId, u8 mode, s8 param)
{
    TilemapUtil *t = Record(tilemapId);
    if (t == nullptr)
        return;
    TilemapUtil_RectData &r = t->cur;
    switch (mode)
    {
    // The right edge stays put: destX 5, width 10 and param 2 give destX 7, width 8, still ending
    // at 15.
    case TILEMAP_MOVE_DEST_X_NARROW:
        r.destX += param;
        r.width -= param;
        break;
    case TILEMAP_MOVE_SRC_X_WIDEN:
        r.x += param;
        r.width += param;
        break;
    case TILEMAP_MOVE_DEST_Y_SHORTEN:
        r.destY += param;
        r.height -= param;
        break;
    // The source's bottom edge stays put: y 6, height 2 and param 2 give y 4, height 4, still
    // ending at 8.
    case TILEMAP_MOVE_SRC_Y_GROW:
        r.y -= param;
        r.height += param;
        break;
    case TILEMAP_MOVE_DEST_X:
        r.destX += param;
        break;
    case TILEMAP_MOVE_DEST_Y:
        r.destY += param;
        break;
    default:
        return;
    }
    t->active = TRUE;
}

// Copies a width x height window at (srcX, srcY) of a map srcW x srcH tiles
// to (destX, destY) of the layer, one row at a time, keeping only the part
// inside both the source map and the layer's map.
static void CopyClipped(const TilemapUtil *t, const u8 *src, s32 srcW, s32 srcH, s32 srcX, s32 srcY, s32 width,
                        s32 height, s32 destX, s32 destY)
{
    // Columns count from the window's left edge. With width 10, srcX 0 and destX -3, firstCol
    // becomes 3, so seven columns land from layer column 0.
    s32 firstCol = 0, endCol = width;
    if (firstCol < -srcX)
        firstCol = -srcX;
    if (firstCol < -destX)
        firstCol = -destX;
    if (endCol > srcW - srcX)
        endCol = srcW - srcX;
    if (endCol > t->altWidth - destX)
        endCol = t->altWidth - destX;
    if (endCol <= firstCol)
        return;
    u32 rowBytes = (u32)srcW * t->tileSize;
    for (s32 r = 0; r < height; r++)
    {
        s32 row = srcY + r, destRow = destY + r;
        if (row < 0 || row >= srcH || destRow < 0 || destRow >= t->altHeight)
            continue;
        const u8 *from = src + (u32)row * rowBytes + (u32)(srcX + firstCol) * t->tileSize;
        CopyToBgTilemapBufferRect(t->bg, from, (u8)(destX + firstCol), (u8)destRow, (u8)(endCol - firstCol), 1);
    }
}

void TilemapUtil_Update(u8 tilemapId)
{
    TilemapUtil *t = Record(tilemapId);
    if (t == nullptr)
        return;
    if (t->savedTilemap != nullptr && t->prev.height != 0)
    {
        const TilemapUtil_RectData &p = t->prev;
        // The saved map is laid out like the layer's map, so the same position serves as source
        // and destination.
        CopyClipped(t, (const u8 *)t->savedTilemap, t->altWidth, t->altHeight, p.destX, p.destY, p.width,
                    p.height, p.destX, p.destY);
    }
    if (t->cur.height != 0 && t->tilemap != nullptr)
    {
        const TilemapUtil_RectData &c = t->cur;
        CopyClipped(t, (const u8 *)t->tilemap, t->width, t->height, c.x, c.y, c.width, c.height, c.destX,
                    c.destY);
    }
    // What was just drawn is what the next update has to erase.
    t->prev = t->cur;
}

void TilemapUtil_UpdateAll(void)
{
    // Updating leaves active set, so records are redrawn on each call. Higher ids go later and
    // cover lower ones where they overlap on a layer.
    for (u32 i = 0; i < sNumTilemapUtilIds; i++)
        if (sTilemapUtil[i].active)
            TilemapUtil_Update((u8)i);
}
