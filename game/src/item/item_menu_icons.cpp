// The bag picture sprite, the swap line and the item icon sprites: the bag
// screen keeps their sprite ids in twelve slots; other item screens use the
// icons alone.
#include "item/item_menu_icons.h"

#include <cstring>

#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"

PC_ASSET_DATA(ItemIconEntry, sItemIconTable, ITEM_ICON_COUNT);
// Each entry holds two asset addresses, at byte offsets 0 and 4. GetItemIconGfxPtr turns them into
// pointers through PcPtrAt.
PC_ASSET_ADDRS(sItemIconTable, 0, sizeof(ItemIconEntry));
PC_ASSET_ADDRS(sItemIconTable, 4, sizeof(ItemIconEntry));
PC_ASSET_DATA(u8, gItemIcon_QuestionMark, ITEM_ICON_GFX_CAPACITY);
PC_ASSET_DATA(u8, gItemIconPics, ITEM_ICON_PICS_CAPACITY);

PC_ASSET_DATA(AnimCmd, sAnim_Bag_Items, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_Bag_KeyItems, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_Bag_CritterBalls, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnim_BagIdle, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnim_BagShake, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_SwapLine_Start, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_SwapLine_Middle, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_SwapLine_End, ITEM_MENU_ANIM_CMDS);
PC_ASSET_DATA(u8, gBagMale_Gfx, BAG_SPRITE_GFX_CAPACITY);
PC_ASSET_DATA(u8, gBagFemale_Gfx, BAG_SPRITE_GFX_CAPACITY);
PC_ASSET_DATA(u8, gBag_Pal, ITEM_MENU_PALETTE_CAPACITY);
PC_ASSET_DATA(u8, gBagSwapSprite_Gfx, SWAP_LINE_GFX_CAPACITY);
PC_ASSET_DATA(u8, gBagSwapSprite_Pal, ITEM_MENU_PALETTE_CAPACITY);

#define BAG_SPRITE_X 40
#define BAG_SPRITE_Y 68
// The bag starts 5 pixels above its place and falls one pixel a frame, so it is back after five
// frames.
#define BAG_DROP_START (-5)
#define BAG_AFFINE_IDLE 0
#define BAG_AFFINE_SHAKE 1
#define SWAP_LINE_X 96
#define SWAP_LINE_STEP 16
#define SWAP_LINE_Y 7
#define ITEM_MENU_ICON_X 24
#define ITEM_MENU_ICON_Y 140
#define BERRY_POUCH_ICON_Y 147

// Each slot holds a sprite id, or 0xFF when empty. The checks against MAX_SPRITES rely on 0xFF
// lying outside the valid ids.
u8 sItemMenuIconSpriteIds[ITEMMENUSPRITE_COUNT];

// The bag: 64 x 64, scaled by its shake; the swap line: 16 x 16 pieces; the
// icons: 32 x 32 sheets.
static const OamData sOamData_Bag = {0, OAM_AFFINE_NORMAL, 0, 0, 0, OAM_SQUARE, 0, 0, 3, 0, 1, 0, 0};
static const OamData sOamData_SwapLine = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 1, 0, 1, 0, 0};
// Priority 1: above the item screens' backgrounds (layer 1 and below),
// under their text windows.
static const OamData sOamData_ItemIcon = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 2, 0, 1, 0, 0};

// Indexed by the animNum given to SetBagVisualPocketId, so the order must follow the pockets.
static const AnimSeq sAnims_Bag[] = {sAnim_Bag_Items, sAnim_Bag_KeyItems, sAnim_Bag_CritterBalls};
// The order must match BAG_AFFINE_IDLE and BAG_AFFINE_SHAKE.
static const AffineAnimSeq sAffineAnimTable_Bag[] = {sAffineAnim_BagIdle, sAffineAnim_BagShake};
// CreateSwapLine picks these by number: 0 for the left end, 1 for the middle pieces, 2 for the
// right end.
static const AnimSeq sAnims_SwapLine[] = {sAnim_SwapLine_Start, sAnim_SwapLine_Middle, sAnim_SwapLine_End};

static const SpriteTemplate sSpriteTemplate_Bag = {
    TAG_BAG_GFX,         TAG_BAG_GFX, &sOamData_Bag, sAnims_Bag, nullptr, sAffineAnimTable_Bag,
    SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_SwapLine = {
    TAG_SWAP_LINE, TAG_SWAP_LINE, &sOamData_SwapLine, sAnims_SwapLine, nullptr, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
// The tags here are replaced by the caller's when an icon is created.
static const SpriteTemplate sSpriteTemplate_ItemIcon = {
    TAG_BAG_ITEM_ICON_0, TAG_BAG_ITEM_ICON_0, &sOamData_ItemIcon, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};

// Describes the sheet without loading it. The pointer leads to the compressed data, and the caller
// passes the result to a loader.
CompressedSpriteSheet BagSpriteSheet(bool8 female)
{
    return {reinterpret_cast<const u32 *>(female ? gBagFemale_Gfx : gBagMale_Gfx), BAG_SPRITE_SHEET_SIZE,
            TAG_BAG_GFX};
}

CompressedSpritePalette BagSpritePalette(void)
{
    return {reinterpret_cast<const u32 *>(gBag_Pal), TAG_BAG_GFX};
}

CompressedSpriteSheet SwapLineSpriteSheet(void)
{
    return {reinterpret_cast<const u32 *>(gBagSwapSprite_Gfx), SWAP_LINE_SHEET_SIZE, TAG_SWAP_LINE};
}

CompressedSpritePalette SwapLineSpritePalette(void)
{
    return {reinterpret_cast<const u32 *>(gBagSwapSprite_Pal), TAG_SWAP_LINE};
}

// Forgets the ids without destroying any sprite, so it belongs where the sprites are already gone
// or not yet made.
void ResetItemMenuIconState(void)
{
    memset(sItemMenuIconSpriteIds, 0xFF, sizeof(sItemMenuIconSpriteIds));
}

// --- The bag ---

static Sprite *BagSprite(void)
{
    u8 id = sItemMenuIconSpriteIds[ITEMMENUSPRITE_BAG];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

void CreateBagSprite(u8 animNum)
{
    u8 id = CreateSprite(&sSpriteTemplate_Bag, BAG_SPRITE_X, BAG_SPRITE_Y, 0);
    // A failed creation is stored as an empty slot, and the calls that follow then find no bag and
    // do nothing.
    sItemMenuIconSpriteIds[ITEMMENUSPRITE_BAG] = id < MAX_SPRITES ? id : 0xFF;
    SetBagVisualPocketId(animNum);
}

// Shows a pocket's picture and starts the drop again from the top, even if an earlier drop is
// still under way.
void SetBagVisualPocketId(u8 animNum)
{
    Sprite *sprite = BagSprite();
    if (sprite == nullptr)
        return;
    sprite->y2 = BAG_DROP_START;
    sprite->callback = SpriteCB_BagVisualSwitchingPockets;
    StartSpriteAnim(sprite, animNum);
}

// Counts y2 up to 0 and then retires. It must start at or below 0, since a positive offset would
// keep growing.
void SpriteCB_BagVisualSwitchingPockets(Sprite *sprite)
{
    if (sprite->y2 != 0)
        sprite->y2++;
    else
        sprite->callback = SpriteCallbackDummy;
}

// Waits for the shake to finish, then sets the idle animation again, which lets ShakeBagSprite
// start another.
static void SpriteCB_ShakeBagSprite(Sprite *sprite)
{
    if (sprite->affineAnimEnded)
    {
        StartSpriteAffineAnim(sprite, BAG_AFFINE_IDLE);
        sprite->callback = SpriteCallbackDummy;
    }
}

void ShakeBagSprite(void)
{
    Sprite *sprite = BagSprite();
    // A shake in progress is not restarted, so calls in quick succession give one whole shake.
    if (sprite != nullptr && sprite->affineAnimEnded)
    {
        StartSpriteAffineAnim(sprite, BAG_AFFINE_SHAKE);
        sprite->callback = SpriteCB_ShakeBagSprite;
    }
}

// --- The swap line ---

void CreateSwapLine(void)
{
    for (u8 i = 0; i < SWAP_LINE_PIECES; i++)
    {
        // Pieces stand 16 pixels apart, their own width: 96, 112, 128 and so on.
        u8 id = CreateSprite(&sSpriteTemplate_SwapLine, (s16)(SWAP_LINE_X + SWAP_LINE_STEP * i), SWAP_LINE_Y, 0);
        sItemMenuIconSpriteIds[ITEMMENUSPRITE_SWAP_LINE + i] = id < MAX_SPRITES ? id : 0xFF;
        // A piece that could not be created is skipped, and the rest of the line is still made.
        if (id >= MAX_SPRITES)
            continue;
        if (i == 0)
            StartSpriteAnim(&gSprites[id], 0);
        else if (i == SWAP_LINE_PIECES - 1)
            StartSpriteAnim(&gSprites[id], 2);
        else
            StartSpriteAnim(&gSprites[id], 1);
        // The line starts hidden and appears through SetSwapLineInvisibility.
        gSprites[id].invisible = TRUE;
    }
}

void SetSwapLineInvisibility(bool8 invisible)
{
    for (u8 i = 0; i < SWAP_LINE_PIECES; i++)
    {
        u8 id = sItemMenuIconSpriteIds[ITEMMENUSPRITE_SWAP_LINE + i];
        if (id < MAX_SPRITES)
            gSprites[id].invisible = invisible ? 1 : 0;
    }
}

// x is an offset added to each piece's own position, which keeps their spacing, while y replaces
// the position: a y of 16 puts the line at 23.
void UpdateSwapLinePos(s16 x, u16 y)
{
    for (u8 i = 0; i < SWAP_LINE_PIECES; i++)
    {
        u8 id = sItemMenuIconSpriteIds[ITEMMENUSPRITE_SWAP_LINE + i];
        if (id < MAX_SPRITES)
        {
            gSprites[id].x2 = x;
            gSprites[id].y = (s16)(y + SWAP_LINE_Y);
        }
    }
}

// --- Item icons ---

const void *GetItemIconGfxPtr(u16 itemId, u8 attrId)
{
    // Ids past the table fall back to entry 0, so the lookup stays in range.
    if (itemId >= ITEM_ICON_COUNT)
        itemId = 0;
    const ItemIconEntry &entry = sItemIconTable[itemId];
    // An attrId of 0 asks for the tiles; any other value gives the palette.
    return PcPtrAt(attrId == 0 ? entry.tiles : entry.palette);
}

// Spreads a picture of 3 x 3 tiles, 32 bytes each, over a sheet 4 tiles wide: row 1 moves from
// byte 96 to byte 128. The right column and the bottom row are not written, so dest should be
// zeroed beforehand.
void CopyItemIconPicTo4x4Buffer(const void *src, void *dest)
{
    const u8 *from = static_cast<const u8 *>(src);
    u8 *to = static_cast<u8 *>(dest);
    for (int row = 0; row < 3; row++)
        memcpy(to + row * 4 * 32, from + row * 3 * 32, 3 * 32);
}

// Sprites keep their template, whose tags free their sheet and palette: one
// template per pair of tags in use.
static SpriteTemplate sItemIconTemplates[16];
static SpriteTemplateStore sItemIconTemplateStore = {sItemIconTemplates, 16, 0};

// Loads the picture and palette under the given tags and creates a sprite from them. Returns the
// sprite's id, or MAX_SPRITES if the assets or the memory are missing.
u8 AddItemIconObjectWithCustomObjectTemplate(const SpriteTemplate *origTemplate, u16 tilesTag, u16 paletteTag,
                                             u16 itemId)
{
    // Unknown ids show the question mark in the colours of item 0.
    const void *tiles = itemId < ITEM_ICON_COUNT ? GetItemIconGfxPtr(itemId, 0) : gItemIcon_QuestionMark;
    const void *palette = GetItemIconGfxPtr(itemId < ITEM_ICON_COUNT ? itemId : 0, 1);
    if (tiles == nullptr || palette == nullptr)
        return MAX_SPRITES;
    u8 *icon = static_cast<u8 *>(Alloc(ITEM_ICON_TILES_SIZE));
    u8 *sheetTiles = static_cast<u8 *>(AllocZeroed(ITEM_ICON_SHEET_SIZE));
    // One allocation may fail without the other, so both pointers are released before leaving.
    if (icon == nullptr || sheetTiles == nullptr)
    {
        Free(icon);
        Free(sheetTiles);
        return MAX_SPRITES;
    }
    // A picture that decompresses short leaves no stale heap bytes behind.
    memset(icon, 0, ITEM_ICON_TILES_SIZE);
    LZ77UnCompWram(tiles, icon);
    CopyItemIconPicTo4x4Buffer(icon, sheetTiles);
    SpriteSheet sheet = {sheetTiles, ITEM_ICON_SHEET_SIZE, tilesTag};
    LoadSpriteSheet(&sheet);
    CompressedSpritePalette spritePalette = {static_cast<const u32 *>(palette), paletteTag};
    LoadCompressedSpritePalette(&spritePalette);
    // The buffers are needed only until the sheet is loaded; the sprite finds its tiles by tag.
    Free(icon);
    Free(sheetTiles);

    SpriteTemplate wanted = *origTemplate;
    wanted.tileTag = tilesTag;
    wanted.paletteTag = paletteTag;
    // wanted is a local, and a sprite keeps a pointer to its template, so the stored copy is
    // passed instead. The sprite starts at 0, 0 and the caller moves it.
    return CreateSprite(KeepSpriteTemplate(&sItemIconTemplateStore, wanted), 0, 0, 0);
}

u8 AddItemIconObject(u16 tilesTag, u16 paletteTag, u16 itemId)
{
    return AddItemIconObjectWithCustomObjectTemplate(&sSpriteTemplate_ItemIcon, tilesTag, paletteTag, itemId);
}

// Fills one of two icon slots. An occupied slot is left as it is, so to change an icon the old one
// must be destroyed first.
static void CreateBagIconAt(u16 itemId, u8 idx, s16 y)
{
    if (idx > 1)
        return;
    u8 *slot = &sItemMenuIconSpriteIds[ITEMMENUSPRITE_ITEM + idx];
    if (*slot != 0xFF)
        return;
    // Each slot has its own tag, so both icons can exist at once with different pictures.
    u16 tag = (u16)(TAG_BAG_ITEM_ICON_0 + idx);
    // Frees whatever is still loaded under the tag, so that the new picture does not meet an old
    // sheet.
    FreeSpriteTilesByTag(tag);
    FreeSpritePaletteByTag(tag);
    u8 id = AddItemIconObject(tag, tag, itemId);
    // On failure the slot stays empty and a later call can try again.
    if (id < MAX_SPRITES)
    {
        *slot = id;
        gSprites[id].x2 = ITEM_MENU_ICON_X;
        gSprites[id].y2 = y;
    }
}

void CreateItemMenuIcon(u16 itemId, u8 idx)
{
    CreateBagIconAt(itemId, idx, ITEM_MENU_ICON_Y);
}

void CreateBerryPouchItemIcon(u16 itemId, u8 idx)
{
    CreateBagIconAt(itemId, idx, BERRY_POUCH_ICON_Y);
}

// Frees the sprite with its tiles and palette, then empties the slot. An empty slot or an idx
// above 1 is ignored, so calling it twice does no harm.
void DestroyItemMenuIcon(u8 idx)
{
    if (idx > 1)
        return;
    u8 *slot = &sItemMenuIconSpriteIds[ITEMMENUSPRITE_ITEM + idx];
    if (*slot != 0xFF)
    {
        DestroySpriteAndFreeResources(&gSprites[*slot]);
        *slot = 0xFF;
    }
}
