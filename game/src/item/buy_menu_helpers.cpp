// The buy menu's helpers: windows and frame from the game data, the print and
// message wrappers, and the miniature of the shop floor with its characters.
#include "item/buy_menu_helpers.h"

#include <cstring>

#include "constants/field.h"
#include "field/event_objects.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/money.h"
#include "item/shop.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "system/heap.h"
#include "system/save_blocks.h"

// Sets up the shop menu's windows and border graphics, and composes a small picture of the map
// around the tile the player faces. The frame's tilemap is unpacked into buffer 1 and later merged
// into buffer 2, which also receives one layer of the map, so whichever is written last wins where
// both have an entry. Buffers 3 and 4 take the map's other layers. Characters go through a shared
// table: BuyMenuCollectObjectEventData must fill it before BuyMenuDrawObjectEvents turns its rows
// into sprites. The printing wrappers rely on the border tiles and palettes that
// BuyMenuInitWindows loads.
PC_ASSET_DATA(WindowTemplate, sShopBuyMenuWindowTemplatesNormal, BUY_MENU_WINDOWS_NORMAL + 1);
PC_ASSET_DATA(WindowTemplate, sShopBuyMenuWindowTemplatesTM, BUY_MENU_WINDOWS_TM + 1);
PC_ASSET_DATA(WindowTemplate, sShopBuyMenuYesNoWindowTemplate, 1);
PC_ASSET_DATA(BgTemplate, sShopBuyMenuBgTemplates, 4);
PC_ASSET_DATA(u8, sShopBuyMenuTextColors, BUY_MENU_TEXT_COLORS * 3);
PC_ASSET_DATA(u8, gBuyMenuFrame_Gfx, BUY_MENU_FRAME_GFX_CAPACITY);
PC_ASSET_DATA(u8, gBuyMenuFrame_Tilemap, BUY_MENU_FRAME_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gBuyMenuFrame_TmHmTilemap, BUY_MENU_FRAME_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gBuyMenuFrame_Pal, BUY_MENU_FRAME_PAL_CAPACITY);

#define FRAME_TILEMAP_ENTRY_BASE 0xB3DC   // palette 11, tiles from 988
#define FRAME_PALETTE_MAIN 11
#define FRAME_PALETTE_DIM 6
#define MAP_VIEW_COLUMNS 5
#define MAP_VIEW_ROWS 10
#define OBJECT_VIEW_COLUMNS 7
#define OBJECT_VIEW_ROWS 5
#define TILEMAP_WIDTH 32
#define METATILE_ENTRIES 8

u16 *gShopTilemapBuffer1;
u16 *gShopTilemapBuffer2;
u16 *gShopTilemapBuffer3;
u16 *gShopTilemapBuffer4;
// One row for each character found: object id, column and row in the 7 by 5 object view, and
// animation number. Rows without a character hold VIEWPORT_NO_OBJECT as their id.
s16 sViewportObjectEvents[VIEWPORT_OBJECT_SLOTS][4];

// --- Windows and frame ---

void BuyMenuInitWindows(bool8 isSellingTM)
{
    WindowTemplate templates[BUY_MENU_WINDOWS_TM + 1];
    u8 count = isSellingTM ? BUY_MENU_WINDOWS_TM : BUY_MENU_WINDOWS_NORMAL;
    memcpy(templates, isSellingTM ? sShopBuyMenuWindowTemplatesTM : sShopBuyMenuWindowTemplatesNormal,
           count * sizeof(WindowTemplate));
    // Only count templates are copied from the game data, so the end marker is written here and
    // does not depend on what the data holds after them.
    templates[count] = DUMMY_WIN_TEMPLATE;
    InitWindows(templates);
    DeactivateAllTextPrinters();
    // These three borders are loaded once. The later draw calls only name the same tile and
    // palette constants, so the constants must match here and there. The loaders take a colour
    // offset, hence the palette number times 16.
    LoadUserWindowGfx(0, BUY_USER_FRAME_TILE, BUY_USER_FRAME_PALETTE * 16);
    LoadMenuMessageWindowGfx(0, BUY_MESSAGE_FRAME_TILE, BUY_MESSAGE_FRAME_PALETTE * 16);
    LoadStdWindowGfx(0, BUY_STD_FRAME_TILE, BUY_STD_FRAME_PALETTE * 16);
    PutWindowTilemap(BUY_WIN_MONEY);
    PutWindowTilemap(BUY_WIN_LIST);
    PutWindowTilemap(BUY_WIN_DESCRIPTION);
    if (isSellingTM)
        PutWindowTilemap(BUY_WIN_TM_INFO);
}

void BuyMenuDecompressBgGraphics(bool8 isSellingTM)
{
    DecompressAndCopyTileDataToVram(1, gBuyMenuFrame_Gfx, BUY_MENU_FRAME_TILES_SIZE, BUY_MENU_FRAME_TILE, 0);
    // Buffer 1 keeps the entries as stored, without palette or tile base.
    // BuyMenuCopyMenuBgToBg1TilemapBuffer adds those.
    DecompressIntoBuffer(isSellingTM ? gBuyMenuFrame_TmHmTilemap : gBuyMenuFrame_Tilemap, gShopTilemapBuffer1,
                         SHOP_TILEMAP_BUFFER_SIZE);
    // The buffer is only needed until both palettes are loaded. If the allocation fails, the tiles
    // and tilemap are already in place and the palettes stay as they were.
    u16 *pal = static_cast<u16 *>(AllocZeroed(BUY_MENU_FRAME_PAL_SIZE));
    if (pal == nullptr)
        return;
    DecompressIntoBuffer(gBuyMenuFrame_Pal, pal, BUY_MENU_FRAME_PAL_SIZE);
    LoadPalette(pal, FRAME_PALETTE_MAIN * 16, 32);
    // pal points to 16-bit colours, so adding 16 skips the 32 bytes of the first palette.
    LoadPalette(pal + 16, FRAME_PALETTE_DIM * 16, 32);
    Free(pal);
}

void BuyMenuCopyMenuBgToBg1TilemapBuffer(void)
{
    if (gShopTilemapBuffer1 == nullptr || gShopTilemapBuffer2 == nullptr)
        return;
    // A zero entry is a gap in the frame and leaves buffer 2 alone, so the map shows through. Any
    // other entry is moved to the frame's tiles and palette: 5 becomes 0xB3E1, which is palette
    // 11, tile 993.
    for (u16 i = 0; i < SHOP_TILEMAP_BUFFER_SIZE / 2; i++)
        if (gShopTilemapBuffer1[i] != 0)
            gShopTilemapBuffer2[i] = (u16)(gShopTilemapBuffer1[i] + FRAME_TILEMAP_ENTRY_BASE);
}

// --- The shop floor ---

// The 8 entries of a metatile of a tileset of the layout; FALSE when the
// tileset or its metatile lies outside the data.
static bool8 ViewMetatileEntries(const MapLayout *layout, u16 metatileId, u16 *entries)
{
    // Ids from NUM_METATILES_IN_PRIMARY upward belong to the secondary tileset, which counts from
    // 0 again: NUM_METATILES_IN_PRIMARY + 3 is its metatile 3.
    PcAddr tilesetAddr = metatileId < NUM_METATILES_IN_PRIMARY ? layout->primaryTileset : layout->secondaryTileset;
    u32 index = metatileId < NUM_METATILES_IN_PRIMARY ? metatileId : metatileId - NUM_METATILES_IN_PRIMARY;
    const Tileset *tileset = PcTilesetAt(tilesetAddr);
    if (tileset == nullptr)
        return FALSE;
    // A metatile takes 16 bytes, so metatile 3 starts at byte 48. The check asks for all 16 bytes,
    // which keeps the copy below from running past the data.
    const void *src = PcPtrAtChecked(tileset->metatiles + index * METATILE_ENTRIES * 2, METATILE_ENTRIES * 2);
    if (src == nullptr)
        return FALSE;
    memcpy(entries, src, METATILE_ENTRIES * 2);
    return TRUE;
}

// Writes one layer as a 2 by 2 block: the top pair at offset, the bottom pair one tilemap row (32
// entries) further on. A missing buffer just drops that layer.
static void DrawMetatileLayer(u16 *tilemap, u16 offset, const u16 *entries)
{
    if (tilemap == nullptr)
        return;
    tilemap[offset] = entries[0];
    tilemap[offset + 1] = entries[1];
    tilemap[offset + TILEMAP_WIDTH] = entries[2];
    tilemap[offset + TILEMAP_WIDTH + 1] = entries[3];
}

void BuyMenuDrawMapGraphics(void)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    if (layout == nullptr)
        return;
    s16 x, y;
    GetXYCoordsOneStepInFrontOfPlayer(&x, &y);
    // The view starts two columns left of the faced tile and three rows above it. With the faced
    // tile at (10, 8) it spans columns 8 to 12 and rows 5 to 14.
    x -= 2;
    y -= 3;
    for (u8 j = 0; j < MAP_VIEW_ROWS; j++)
    {
        for (u8 i = 0; i < MAP_VIEW_COLUMNS; i++)
        {
            u16 metatileId = (u16)MapGridGetMetatileIdAt(x + i, y + j);
            u16 entries[METATILE_ENTRIES];
            if (!ViewMetatileEntries(layout, metatileId, entries))
                continue;
            // Each metatile is two entries wide and two high, and j + 1 keeps the top two tile
            // rows free. The faced tile, i = 2 and j = 3, gives 4 + 256 = 260: row 8, column 4.
            u16 offset = (u16)(2 * i + 2 * (j + 1) * TILEMAP_WIDTH);
            // The layer type picks which two of the three map buffers take the metatile's halves.
            // The first four entries are one layer and the last four the other; the buffer that
            // stays out is not cleared.
            switch (MapGridGetMetatileLayerTypeAt((s16)(x + i), (s16)(y + j)))
            {
            case METATILE_LAYER_TYPE_NORMAL:
                DrawMetatileLayer(gShopTilemapBuffer4, offset, entries);
                DrawMetatileLayer(gShopTilemapBuffer2, offset, entries + 4);
                break;
            case METATILE_LAYER_TYPE_COVERED:
                DrawMetatileLayer(gShopTilemapBuffer3, offset, entries);
                DrawMetatileLayer(gShopTilemapBuffer4, offset, entries + 4);
                break;
            case METATILE_LAYER_TYPE_SPLIT:
                DrawMetatileLayer(gShopTilemapBuffer3, offset, entries);
                DrawMetatileLayer(gShopTilemapBuffer2, offset, entries + 4);
                break;
            default:
                break;
            }
        }
    }
}

// The returned number is stored in the table and later passed to StartSpriteAnim. Any direction
// but north, west and east gives 0.
static s16 FacingAnimNum(u8 facingDirection)
{
    switch (facingDirection)
    {
    case DIR_NORTH: return 1;
    case DIR_WEST: return 2;
    case DIR_EAST: return 3;
    default: return 0;
    }
}

void BuyMenuCollectObjectEventData(void)
{
    // Clearing the whole table first keeps characters of an earlier visit from being drawn again.
    for (u8 k = 0; k < VIEWPORT_OBJECT_SLOTS; k++)
        sViewportObjectEvents[k][OBJECT_EVENT_ID] = VIEWPORT_NO_OBJECT;
    s16 facingX, facingY;
    GetXYCoordsOneStepInFrontOfPlayer(&facingX, &facingY);
    u8 elevation = PlayerGetElevation();
    u8 used = 0;
    for (u8 j = 0; j < OBJECT_VIEW_ROWS; j++)
    {
        for (u8 i = 0; i < OBJECT_VIEW_COLUMNS; i++)
        {
            // The faced tile is cell (3, 2) of this view, which reaches one column further on each
            // side than the drawn map. The lookup uses the player's own elevation.
            u8 objectId = GetObjectEventIdByPosition((u16)(facingX - 3 + i), (u16)(facingY - 2 + j), elevation);
            // The view has 35 cells but only 16 entries: the rest go unseen.
            if (objectId >= OBJECT_EVENTS_COUNT || used >= VIEWPORT_OBJECT_SLOTS)
                continue;
            sViewportObjectEvents[used][OBJECT_EVENT_ID] = objectId;
            sViewportObjectEvents[used][X_COORD] = i;
            sViewportObjectEvents[used][Y_COORD] = j;
            sViewportObjectEvents[used][ANIM_NUM] = FacingAnimNum(gObjectEvents[objectId].facingDirection);
            used++;
        }
    }
}

void BuyMenuDrawObjectEvents(void)
{
    for (u8 k = 0; k < VIEWPORT_OBJECT_SLOTS; k++)
    {
        s16 objectId = sViewportObjectEvents[k][OBJECT_EVENT_ID];
        if (objectId < 0 || objectId >= OBJECT_EVENTS_COUNT)
            continue;
        // The graphics id is read from the live object now, while position and facing are those of
        // the moment of collection.
        u8 graphicsId = gObjectEvents[objectId].graphicsId;
        const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(graphicsId);
        s16 halfHeight = info != nullptr ? (s16)(info->height / 2) : 0;
        // The column is shifted by one against the map picture, so 16 * x - 8 is the middle of its
        // metatile. Taking off half the height sets the feet on the metatile's lower edge: a
        // character 32 high in cell (3, 2) gets x = 40 and y = 80 - 16 = 64.
        u8 spriteId = CreateObjectGraphicsSprite(graphicsId, SpriteCallbackDummy,
                                                 (s16)(16 * sViewportObjectEvents[k][X_COORD] - 8),
                                                 (s16)(16 * (sViewportObjectEvents[k][Y_COORD] + 3) - halfHeight), 2);
        // An id of MAX_SPRITES or more is no usable entry of gSprites, so no animation is started
        // for it.
        if (spriteId < MAX_SPRITES)
            StartSpriteAnim(&gSprites[spriteId], (u8)sViewportObjectEvents[k][ANIM_NUM]);
    }
}

// --- Printing ---

void BuyMenuPrint(u8 windowId, u8 font, const u8 *text, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing, s8 speed,
                  u8 colorIdx)
{
    // An unknown colour index falls back to set 0, because each set is three bytes of the table:
    // set 2 starts at byte 6.
    if (colorIdx >= BUY_MENU_TEXT_COLORS)
        colorIdx = 0;
    AddTextPrinterParameterized4(windowId, font, x, y, letterSpacing, lineSpacing, &sShopBuyMenuTextColors[colorIdx * 3],
                                 speed, text);
}

void BuyMenuDisplayMessage(u8 taskId, const u8 *text, TaskFunc callback)
{
    DisplayMessageAndContinueTask(taskId, BUY_WIN_MESSAGE, BUY_MESSAGE_FRAME_TILE, BUY_MESSAGE_FRAME_PALETTE,
                                  GetMartFontId(), GetTextSpeedSetting(), text, callback);
    // The message and its border change BG 0's tilemap in memory, and this queues the copy that
    // makes them visible.
    ScheduleBgCopyTilemapToVram(0);
}

// The player's answer is handed to the functions in yesNo, run for this task.
void BuyMenuConfirmPurchase(u8 taskId, const YesNoFuncTable *yesNo)
{
    CreateYesNoMenuWithCallbacks(taskId, sShopBuyMenuYesNoWindowTemplate, FONT_NORMAL, 0, 2, BUY_USER_FRAME_TILE,
                                 BUY_USER_FRAME_PALETTE, yesNo);
}

void BuyMenuQuantityBoxNormalBorder(u8 windowId, bool8 copyToVram)
{
    DrawStdFrameWithCustomTileAndPalette(windowId, copyToVram, BUY_USER_FRAME_TILE, BUY_USER_FRAME_PALETTE);
}

void BuyMenuQuantityBoxThinBorder(u8 windowId, bool8 copyToVram)
{
    DrawStdFrameWithCustomTileAndPalette(windowId, copyToVram, BUY_STD_FRAME_TILE, BUY_STD_FRAME_PALETTE);
}

void BuyMenuDrawMoneyBox(void)
{
    // The amount is read from the save at each call, so call this again after a purchase to show
    // the new sum.
    PrintMoneyAmountInMoneyBoxWithBorder(BUY_WIN_MONEY, BUY_STD_FRAME_TILE, BUY_STD_FRAME_PALETTE,
                                         (int)GetMoney(&gSaveBlock1Ptr->money));
}
