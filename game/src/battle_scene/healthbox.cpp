// The healthboxes: their sheets and palettes, the three sprites of each box,
// placement and visibility, and the drawing of the name, level, HP numbers,
// bars, status icon, caught-ball mark and safari texts into object tiles.
#include "battle_scene/healthbox.h"

#include <stdint.h>
#include <string.h>

#include "battle/battle.h"
#include "battle/battle_message.h"
#include "battle/safari_zone.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battler_pics.h"
#include "critter/battle_critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "system/decompress.h"
#include "vnt/hardware.h"

// Draws and manages a battler's healthbox as a group of sprites that share one position.
// BattleLoadAllHealthBoxesGfx is stepped first so that palettes and tile sheets exist, then a
// create function links a left half, a right half and, outside the safari box, a bar. The left
// half's id stands for the whole group: its data words and affineParam lead to the battler and the
// other sprites. UpdateHealthboxAttribute then picks which parts to redraw; text goes through a
// temporary window and is copied tile by tile into object memory. The bar font buffer is shared
// between the bar graphics and the HP digits of doubles, and hpNumbersNoBars decides which of the
// two a bar sprite shows.
PC_ASSET_DATA(u8, gHealthboxSinglesPlayerGfx, HEALTHBOX_SINGLES_GFX_SIZE);
PC_ASSET_DATA(u8, gHealthboxSinglesOpponentGfx, HEALTHBOX_SINGLES_GFX_SIZE);
PC_ASSET_DATA(u8, gHealthboxDoublesPlayerGfx, HEALTHBOX_DOUBLES_GFX_SIZE);
PC_ASSET_DATA(u8, gHealthboxDoublesOpponentGfx, HEALTHBOX_DOUBLES_GFX_SIZE);
PC_ASSET_DATA(u8, gHealthboxSafariGfx, HEALTHBOX_SINGLES_GFX_SIZE);
PC_ASSET_DATA(u8, gBlankHealthbarGfx, HEALTHBAR_GFX_SIZE_OPPONENT);
PC_ASSET_DATA(u16, gBattleInterface_Healthbox_Pal, 16);
PC_ASSET_DATA(u16, gBattleInterface_Healthbar_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_Healthbox, HEALTHBOX_OAM_COUNT);
PC_ASSET_DATA(OamData, sOamData_Healthbar, 1);
// Two runs of equal reserved length, player side first. FillTemplates points each side's table at
// its own run.
PC_ASSET_DATA(Subsprite, sHealthBar_Subsprites, 2 * HEALTHBAR_SUBSPRITES_PER_SIDE);
PC_ASSET_DATA(u32, gInterfaceGfx_HPNumbers, HP_NUMBERS_GFX_WORDS);
PC_ASSET_DATA(u8, gHealthboxLevelPrefix, HEALTHBOX_LEVEL_PREFIX_SIZE);
PC_ASSET_DATA(u8, gHealthboxHpColorPrefix, HEALTHBOX_HP_COLOR_PREFIX_SIZE);
PC_ASSET_DATA(u8, sText_HealthboxNickname, HEALTHBOX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_Slash, HEALTHBOX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SafariBalls, HEALTHBOX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HighlightRed_Left, HEALTHBOX_TEXT_CAPACITY);

#define OAM_PLAYER 0
#define OAM_OPPONENT 1
#define OAM_SAFARI 2

#define TILE 32
// Eight tiles of 32 bytes. Adding this to a tile address moves one tile row down, both in a window
// eight tiles wide and in a healthbox half.
#define TEXT_ROW_BYTES 256   // one tile row of a healthbox half or a window

// Interface elements.
#define GFX_BAR_LEFT_END 1   // two tiles
// These two replace the first two bar tiles while a status icon is shown; GFX_BAR_LEFT_END puts
// the plain pair back.
#define GFX_STATUS_BAR_LEFT 0
#define GFX_STATUS_BAR_RIGHT 65
#define GFX_STATUS_BLANK 39
#define GFX_CAUGHT_BALL 70
// This tile and the next are alternatives for the same place, tile 52 of a doubles player box: one
// while HP numbers are shown, the other while the bar is.
#define GFX_DOUBLES_NUMBERS_TILE 116
#define GFX_DOUBLES_BAR_TILE 117

#define CHAR_SLASH_SEPARATOR 0xBA
#define CHAR_MALE 0xB5
#define CHAR_FEMALE 0xB6
#define EXT_CTRL_CODE_BEGIN 0xFC
#define EXT_CTRL_CODE_COLOR 0x01
#define COLOR_MALE 0x0B
#define COLOR_FEMALE 0x0A
#define EOS 0xFF
// The two species whose own name already tells the gender, so UpdateNickInHealthbox may drop the
// symbol for them.
#define SPECIES_FEMALE_NAMED 29
#define SPECIES_MALE_NAMED 32

#define BATTLE_TYPES_WITHOUT_CAUGHT_MARK 0x10218
#define HEALTHBOX_TEXT_BUFFER 64
#define TEXT_SKIP_DRAW 0xFF   // printed at once, nothing queued

// --- Templates ---

static SpriteTemplate sHealthboxPlayerSpriteTemplates[2];
static SpriteTemplate sHealthboxOpponentSpriteTemplates[2];
static SpriteTemplate sHealthboxSafariSpriteTemplate;
// Indexed by battler position, not by battler id, to match the tags under which LoadHealthbarSheet
// registers the sheets.
static SpriteTemplate sHealthbarSpriteTemplates[MAX_BATTLERS_COUNT];
static SubspriteTable sHealthBar_SubspriteTable[2];

// Builds the templates at run time. It gives the same result on every call, so the loader and both
// create functions call it without tracking whether it has run. The tile tags must agree with
// those passed to LoadSheet, or a sprite would look for a sheet that was not loaded.
static void FillTemplates(void)
{
    for (u8 i = 0; i < 2; i++)
    {
        sHealthboxPlayerSpriteTemplates[i] = {(u16)(TAG_HEALTHBOX_PLAYER1_TILE + i), TAG_HEALTHBOX_PALETTE,
                                              &sOamData_Healthbox[OAM_PLAYER], gDummySpriteAnimTable, {},
                                              gDummySpriteAffineAnimTable, SpriteCallbackDummy};
        sHealthboxOpponentSpriteTemplates[i] = {(u16)(TAG_HEALTHBOX_OPPONENT1_TILE + i), TAG_HEALTHBOX_PALETTE,
                                                &sOamData_Healthbox[OAM_OPPONENT], gDummySpriteAnimTable, {},
                                                gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    }
    sHealthboxSafariSpriteTemplate = {TAG_HEALTHBOX_SAFARI_TILE, TAG_HEALTHBOX_PALETTE, &sOamData_Healthbox[OAM_SAFARI],
                                      gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    for (u8 i = 0; i < MAX_BATTLERS_COUNT; i++)
        sHealthbarSpriteTemplates[i] = {(u16)(TAG_HEALTHBAR_PLAYER1_TILE + i), TAG_HEALTHBAR_PALETTE,
                                        &sOamData_Healthbar[0], gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable,
                                        SpriteCallbackDummy};
    // The player's bar is drawn from two subsprites and the opponent's from three, so the counts
    // differ although both runs reserve the same space.
    sHealthBar_SubspriteTable[B_SIDE_PLAYER] = {2, &sHealthBar_Subsprites[0]};
    sHealthBar_SubspriteTable[B_SIDE_OPPONENT] = {3, &sHealthBar_Subsprites[HEALTHBAR_SUBSPRITES_PER_SIDE]};
}

// --- Object tiles ---

// Copies into object video memory, dropping whatever would fall outside it.
static void CopyIntoObjTiles(u8 *dest, const u8 *src, u32 size)
{
    // The addresses are compared as integers because dest may lie outside the tile memory, or be
    // null when HealthbarTile finds no bar.
    uintptr_t start = (uintptr_t)SPRITE_TILES;
    uintptr_t end = start + SPRITE_TILES_SIZE;
    uintptr_t at = (uintptr_t)dest;
    if (src == nullptr || dest == nullptr || at < start || at >= end)
        return;
    // Comparing with the space left, rather than adding size to the address, keeps a large size
    // from wrapping around. A copy that starts inside and runs over the end is cut short there.
    if (size > end - at)
        size = (u32)(end - at);
    memmove(dest, src, size);
}

// Writes zeros in pieces of at most eight tiles (256 bytes), so the zero source can stay small
// whatever the size asked for. Null has to be refused before the loop, since adding to it would
// make an address that no longer looks null.
static void ClearObjTiles(u8 *dest, u32 size)
{
    static const u8 kZeroTiles[8 * TILE] = {};
    if (dest == nullptr)
        return;
    while (size > 0)
    {
        u32 part = size < sizeof(kZeroTiles) ? size : (u32)sizeof(kZeroTiles);
        CopyIntoObjTiles(dest, kZeroTiles, part);
        dest += part;
        size -= part;
    }
}

// Addresses a tile by its offset from the sprite's first tile. Callers pass the left half even for
// tiles of the right half, whose tiles follow in the same sheet: from offset 64 in the singles
// player and safari boxes, from 32 in the others. Offset 65 in a singles player box is thus the
// second tile of the right half.
static u8 *ObjTile(u16 spriteId, u16 tile)
{
    return SPRITE_TILES + ((u32)BoundedSprite(spriteId)->oam.tileNum + tile) * TILE;
}

// Null for a box without a health bar (the safari box).
static u8 *HealthbarTile(u8 healthboxSpriteId, u16 tile)
{
    // The cast makes a negative data word a large number, so it fails the range test along with
    // MAX_SPRITES, the value the safari box stores.
    u16 bar = (u16)BoundedSprite(healthboxSpriteId)->data[HEALTHBOX_DATA_BAR];
    return bar < MAX_SPRITES ? ObjTile(bar, tile) : nullptr;
}

// Copies a run of consecutive interface tiles. The whole run must lie within the element set;
// otherwise nothing is drawn, not even the part that would fit.
static void CopyElement(u8 element, u8 *dest, u32 tiles)
{
    const u8 *src = GetBattleInterfaceGfxPtr(element);
    if (src == nullptr || element + tiles > BATTLE_INTERFACE_GFX_ELEMENTS)
        return;
    CopyIntoObjTiles(dest, src, tiles * TILE);
}

// Reads back the battler that LinkHalves stored. The remainder keeps the result usable as an index
// into the per-battler arrays even if the word holds something else.
static u8 HealthboxBattler(u8 healthboxSpriteId)
{
    return (u8)((u16)BoundedSprite(healthboxSpriteId)->data[HEALTHBOX_DATA_BATTLER] % MAX_BATTLERS_COUNT);
}

// The battler's party creature; null when its party index is past the party.
static Critter *BattlerCritter(u8 battler)
{
    u16 index = gBattlerPartyIndexes[battler];
    if (index >= PARTY_SIZE)
        return nullptr;
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? &gPlayerParty[index] : &gEnemyParty[index];
}

// True while this battler's bar sprite shows digits. Code that paints the first bar tiles asks
// this first, because it would otherwise write over the numbers. Without battle sprite data the
// answer is false, meaning bars.
static bool HpNumbersNoBars(u8 battler)
{
    return gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->battlerData[battler].hpNumbersNoBars;
}

// --- Loading ---

static void LoadSheet(const u8 *gfx, u16 size, u16 tag)
{
    SpriteSheet sheet = {gfx, size, tag};
    LoadSpriteSheet(&sheet);
}

// Both sides load from the same blank graphic and differ in how many bytes they take. The position
// gives the side through BIT_SIDE and also the tag.
static void LoadHealthbarSheet(u8 position)
{
    if (position >= MAX_BATTLERS_COUNT)
        return;
    u16 size = (position & BIT_SIDE) ? HEALTHBAR_GFX_SIZE_OPPONENT : HEALTHBAR_GFX_SIZE_PLAYER;
    LoadSheet(gBlankHealthbarGfx, size, (u16)(TAG_HEALTHBAR_PLAYER1_TILE + position));
}

// One step of the loading sequence; the caller raises state until the result is TRUE. State 0 does
// nothing and state 1 sets up templates and palettes. Doubles then load four boxes in states 2 to
// 5 and four bars in 6 to 9, finishing at 10; singles load two boxes and two bars in 2 to 5,
// finishing at 6.
bool8 BattleLoadAllHealthBoxesGfx(u8 state)
{
    if (state == 0)
        return FALSE;
    if (state == 1)
    {
        FillTemplates();
        SpritePalette box = {gBattleInterface_Healthbox_Pal, TAG_HEALTHBOX_PALETTE};
        SpritePalette bar = {gBattleInterface_Healthbar_Pal, TAG_HEALTHBAR_PALETTE};
        LoadSpritePalette(&box);
        LoadSpritePalette(&bar);
        return FALSE;
    }
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        switch (state)
        {
        case 2:
            LoadSheet(gHealthboxDoublesPlayerGfx, HEALTHBOX_DOUBLES_GFX_SIZE, TAG_HEALTHBOX_PLAYER1_TILE);
            return FALSE;
        case 3:
            LoadSheet(gHealthboxDoublesPlayerGfx, HEALTHBOX_DOUBLES_GFX_SIZE, TAG_HEALTHBOX_PLAYER2_TILE);
            return FALSE;
        case 4:
            LoadSheet(gHealthboxDoublesOpponentGfx, HEALTHBOX_DOUBLES_GFX_SIZE, TAG_HEALTHBOX_OPPONENT1_TILE);
            return FALSE;
        case 5:
            LoadSheet(gHealthboxDoublesOpponentGfx, HEALTHBOX_DOUBLES_GFX_SIZE, TAG_HEALTHBOX_OPPONENT2_TILE);
            return FALSE;
        case 6:
        case 7:
        case 8:
        case 9:
            // The state picks a battler, whose position picks the sheet: state 7 loads the bar for
            // the position of battler 1.
            LoadHealthbarSheet(gBattlerPositions[state - 6]);
            return FALSE;
        default:
            return TRUE;
        }
    }
    switch (state)
    {
    case 2:
        // The safari box takes the place of the player's box and has its own tag, matching the
        // template used by CreateSafariPlayerHealthboxSprites.
        if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
            LoadSheet(gHealthboxSafariGfx, HEALTHBOX_SINGLES_GFX_SIZE, TAG_HEALTHBOX_SAFARI_TILE);
        else
            LoadSheet(gHealthboxSinglesPlayerGfx, HEALTHBOX_SINGLES_GFX_SIZE, TAG_HEALTHBOX_PLAYER1_TILE);
        return FALSE;
    case 3:
        LoadSheet(gHealthboxSinglesOpponentGfx, HEALTHBOX_SINGLES_GFX_SIZE, TAG_HEALTHBOX_OPPONENT1_TILE);
        return FALSE;
    case 4:
    case 5:
        LoadHealthbarSheet(gBattlerPositions[state - 4]);
        return FALSE;
    default:
        return TRUE;
    }
}

// Unpacks the bar graphics into the shared font buffer. The HP digits of doubles are rendered into
// the start of that same buffer, so the bar updates call this before each drawing instead of
// relying on an earlier load.
void LoadBattleBarGfx(u8 unused)
{
    (void)unused;
    if (gCritterSpritesGfxPtr == nullptr || gCritterSpritesGfxPtr->barFontGfx == nullptr)
        return;
    // The unpacked size is checked before writing, because the destination holds BAR_FONT_GFX_SIZE
    // bytes and the decompression call is given no limit.
    if (GetDecompressedDataSize(gInterfaceGfx_HPNumbers) > BAR_FONT_GFX_SIZE)
        return;
    LZDecompressWram(gInterfaceGfx_HPNumbers, gCritterSpritesGfxPtr->barFontGfx);
}

// --- Sprites ---

void SpriteCB_HealthBoxOther(Sprite *sprite)
{
    // data[5] holds the left half's sprite id. Copying x2 and y2 as well as x and y keeps the
    // halves together when the box is shifted through its offsets.
    Sprite *main = BoundedSprite((u16)sprite->data[5]);
    sprite->x = (s16)(main->x + 64);
    sprite->y = main->y;
    sprite->x2 = main->x2;
    sprite->y2 = main->y2;
}

void SpriteCB_HealthBar(Sprite *sprite)
{
    Sprite *main = BoundedSprite((u16)sprite->data[5]);
    // data[6] is the bar type chosen at creation. Type 2, the opponent's, sits 8 pixels right of
    // the main sprite and the player types 16: a main x of 44 puts an opponent's bar at 52 and its
    // right half at 108.
    sprite->x = (s16)(main->x + (sprite->data[6] == 2 ? 8 : 16));
    sprite->y = main->y;
    sprite->x2 = main->x2;
    sprite->y2 = main->y2;
}

// The two halves; FALSE (nothing left behind) when either cannot be made.
static bool MakeHalves(const SpriteTemplate *tmpl, u8 *main, u8 *right)
{
    *main = CreateSprite(tmpl, 240, 160, 1);
    if (*main >= MAX_SPRITES)
        return false;
    *right = CreateSpriteAtEnd(tmpl, 240, 160, 1);
    if (*right >= MAX_SPRITES)
    {
        DestroySprite(&gSprites[*main]);
        return false;
    }
    return true;
}

// Stores the links that the rest of the code follows. The main sprite keeps the right half's id in
// oam.affineParam and the battler in a data word, while the right half points back through
// data[5]. The main sprite keeps its dummy callback, which SwapHpBarsWithHpText takes as the sign
// that the box is idle. Both halves start hidden, so the box can be placed before
// SetHealthboxSpriteVisible shows it.
static void LinkHalves(u8 main, u8 right, u8 battler)
{
    gSprites[main].oam.affineParam = right;
    gSprites[main].data[HEALTHBOX_DATA_BATTLER] = battler;
    gSprites[main].invisible = TRUE;
    gSprites[right].data[5] = main;
    gSprites[right].invisible = TRUE;
    gSprites[right].callback = SpriteCB_HealthBoxOther;
}

// Returns the main sprite's id, or MAX_SPRITES when the battler is out of range or one of the
// three sprites cannot be made. Links are written after the last creation has succeeded, so a
// failure leaves no half-built box behind.
u8 CreateBattlerHealthboxSprites(u8 battlerId)
{
    if (battlerId >= MAX_BATTLERS_COUNT)
        return MAX_SPRITES;
    FillTemplates();
    u8 side = GetBattlerSide(battlerId);
    u8 main;
    u8 right;
    s16 barType;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
    {
        const SpriteTemplate *tmpl =
            side == B_SIDE_PLAYER ? &sHealthboxPlayerSpriteTemplates[0] : &sHealthboxOpponentSpriteTemplates[0];
        if (!MakeHalves(tmpl, &main, &right))
            return MAX_SPRITES;
        if (side == B_SIDE_PLAYER)
        {
            // The singles player box has square halves of 64 tiles, so the right half begins 64
            // tiles into the sheet. The other boxes keep the shape of their OAM data and have
            // halves of 32 tiles.
            gSprites[main].oam.shape = OAM_SQUARE;
            gSprites[right].oam.shape = OAM_SQUARE;
            gSprites[right].oam.tileNum += 64;
            barType = 0;
        }
        else
        {
            gSprites[right].oam.tileNum += 32;
            barType = 2;
        }
    }
    else
    {
        // Halving the position separates the two battlers of one side: positions 0 and 1 give
        // entry 0, positions 2 and 3 give entry 1. Each entry has its own sheet, so partners'
        // texts do not overwrite each other.
        u8 entry = (u8)((GetBattlerPosition(battlerId) / 2) & 1);
        const SpriteTemplate *tmpl =
            side == B_SIDE_PLAYER ? &sHealthboxPlayerSpriteTemplates[entry] : &sHealthboxOpponentSpriteTemplates[entry];
        if (!MakeHalves(tmpl, &main, &right))
            return MAX_SPRITES;
        gSprites[right].oam.tileNum += 32;
        barType = side == B_SIDE_PLAYER ? 1 : 2;
    }
    u8 position = gBattlerPositions[battlerId] % MAX_BATTLERS_COUNT;
    u8 bar = CreateSpriteAtEnd(&sHealthbarSpriteTemplates[position], 140, 60, 0);
    if (bar >= MAX_SPRITES)
    {
        // The halves already exist here and the caller will get no id to remove them with, so they
        // are destroyed on the spot.
        DestroySprite(&gSprites[right]);
        DestroySprite(&gSprites[main]);
        return MAX_SPRITES;
    }
    Sprite *barSprite = &gSprites[bar];
    SetSubspriteTables(barSprite, SubspriteTableList(&sHealthBar_SubspriteTable[side], 1));
    barSprite->subspriteMode = SUBSPRITES_IGNORE_PRIORITY;
    barSprite->oam.priority = 1;
    // Paints the bar's left end into its first two tiles. UpdateStatusIconInHealthbox later swaps
    // these tiles as a status comes and goes.
    CopyElement(GFX_BAR_LEFT_END, ObjTile(bar, 0), 2);

    LinkHalves(main, right, battlerId);
    gSprites[main].data[HEALTHBOX_DATA_BAR] = bar;
    barSprite->data[5] = main;
    barSprite->data[6] = barType;
    barSprite->invisible = TRUE;
    barSprite->callback = SpriteCB_HealthBar;
    return main;
}

// Uses the same square layout as the singles player box, 64 tiles to a half, but makes two sprites
// and no bar. The box is tied to battler 0. Returns MAX_SPRITES on failure.
u8 CreateSafariPlayerHealthboxSprites(void)
{
    FillTemplates();
    u8 main;
    u8 right;
    if (!MakeHalves(&sHealthboxSafariSpriteTemplate, &main, &right))
        return MAX_SPRITES;
    gSprites[main].oam.shape = OAM_SQUARE;
    gSprites[right].oam.shape = OAM_SQUARE;
    gSprites[right].oam.tileNum += 64;
    LinkHalves(main, right, 0);
    // No health bar: the bar word names the reset slot, which absorbs writes.
    gSprites[main].data[HEALTHBOX_DATA_BAR] = MAX_SPRITES;
    return main;
}

// Moves the main sprite alone; the right half and the bar take their places from it in their
// callbacks. A singles player box at x 158 therefore has its right half at 222 and its bar at 174.
void InitBattlerHealthboxCoords(u8 battler)
{
    s16 x = 0;
    s16 y = 0;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
    {
        if (GetBattlerSide(battler) != B_SIDE_PLAYER)
            x = 44, y = 30;
        else
            x = 158, y = 88;
    }
    else
    {
        switch (GetBattlerPosition(battler))
        {
        case B_POSITION_PLAYER_LEFT:
            x = 159, y = 75;
            break;
        case B_POSITION_OPPONENT_LEFT:
            x = 44, y = 19;
            break;
        case B_POSITION_PLAYER_RIGHT:
            x = 171, y = 100;
            break;
        case B_POSITION_OPPONENT_RIGHT:
            x = 32, y = 44;
            break;
        }
    }
    if (battler >= MAX_BATTLERS_COUNT)
        return;
    Sprite *main = BoundedSprite(gHealthboxSpriteIds[battler]);
    main->x = x;
    main->y = y;
}

static void SetHealthboxInvisibleFlag(u8 healthboxSpriteId, bool8 invisible)
{
    if (healthboxSpriteId >= MAX_SPRITES)
        return;
    Sprite *main = &gSprites[healthboxSpriteId];
    main->invisible = invisible;
    // The right half is found through oam.affineParam, so that field must keep the id LinkHalves
    // put there.
    BoundedSprite(main->oam.affineParam)->invisible = invisible;
    BoundedSprite((u16)main->data[HEALTHBOX_DATA_BAR])->invisible = invisible;
}

void SetHealthboxSpriteInvisible(u8 healthboxSpriteId)
{
    SetHealthboxInvisibleFlag(healthboxSpriteId, TRUE);
}

void SetHealthboxSpriteVisible(u8 healthboxSpriteId)
{
    SetHealthboxInvisibleFlag(healthboxSpriteId, FALSE);
}

void DummyBattleInterfaceFunc(u8 healthboxSpriteId, bool8 isDoubleBattleBattlerOnly)
{
    (void)healthboxSpriteId;
    (void)isDoubleBattleBattlerOnly;
}

// --- Text windows ---

u8 *AddTextPrinterAndCreateWindowOnHealthbox(const u8 *str, u32 x, u32 y, u32 *windowId)
{
    static const WindowTemplate kHealthboxWindow = {0, 0, 0, 8, 2, 0, 0};
    // The background is the fill colour, so only the glyphs show.
    static const u8 kColors[3] = {2, 1, 3};   // background, foreground, shadow
    u16 win = AddWindow(&kHealthboxWindow);
    *windowId = WINDOW_NONE;
    if (win == WINDOW_NONE)
        return nullptr;
    FillWindowPixelBuffer((u8)win, PIXEL_FILL(2));
    AddTextPrinterParameterized4((u8)win, FONT_SMALL, (u8)x, (u8)y, 0, 0, kColors, TEXT_SKIP_DRAW, str);
    *windowId = win;
    // The window attribute is a number, which PcPtrAt turns into a pointer. If that gives null the
    // window is removed here, because callers treat null as having nothing to release.
    u8 *tiles = (u8 *)PcPtrAt(GetWindowAttribute((u8)win, WINDOW_TILE_DATA));
    if (tiles == nullptr)
    {
        RemoveWindow((u8)win);
        *windowId = WINDOW_NONE;
    }
    return tiles;
}

static void RemoveHealthboxWindow(u32 windowId)
{
    if (windowId != WINDOW_NONE)
        RemoveWindow((u8)windowId);
}

// Copies text of two tile rows while keeping the upper part of the box artwork. Widths above 8 are
// refused, since a row has eight tiles and more would run into the next one.
void TextIntoHealthboxObject(void *dest, u8 *windowTileData, s32 windowWidth)
{
    if (windowTileData == nullptr || windowWidth <= 0 || windowWidth > 8)
        return;
    u8 *out = (u8 *)dest;
    CopyIntoObjTiles(out + TEXT_ROW_BYTES, windowTileData + TEXT_ROW_BYTES, (u32)windowWidth * TILE);
    for (s32 i = 0; i < windowWidth; i++)
        CopyIntoObjTiles(out + i * TILE + 20, windowTileData + i * TILE + 20, 12);
}

// Unlike TextIntoHealthboxObject, this replaces both tile rows in full, so whatever the box had
// behind the upper row is painted over.
void SafariTextIntoHealthboxObject(void *dest, u8 *windowTileData, u32 windowWidth)
{
    if (windowTileData == nullptr || windowWidth == 0 || windowWidth > 8)
        return;
    u8 *out = (u8 *)dest;
    CopyIntoObjTiles(out, windowTileData, windowWidth * TILE);
    CopyIntoObjTiles(out + TEXT_ROW_BYTES, windowTileData + TEXT_ROW_BYTES, windowWidth * TILE);
}

// --- Texts ---

// Appends an asset text (ended inside its object) to buf; the new length.
static u32 AppendText(u8 *buf, u32 len, const u8 *src, u32 srcMax)
{
    // The limit is one below the buffer size, which leaves room for the EOS that callers write at
    // the returned length.
    return StringAppendBounded(buf, len, HEALTHBOX_TEXT_BUFFER - 1, src, srcMax);
}

// Copies a fixed count of bytes without looking for an end mark, as the level and colour prefixes
// are sized by count.
static u32 AppendRaw(u8 *buf, u32 len, const u8 *src, u32 count)
{
    for (u32 i = 0; i < count && len < HEALTHBOX_TEXT_BUFFER - 1; i++)
        buf[len++] = src[i];
    return len;
}

static u32 AppendNumber(u8 *buf, u32 len, s32 value, StringConvertMode mode, u8 digits)
{
    // Eight bytes hold the two or three digits callers ask for and the end mark.
    u8 number[8];
    ConvertIntToDecimalStringN(number, value, mode, digits);
    return StringAppendBounded(buf, len, HEALTHBOX_TEXT_BUFFER - 1, number, sizeof(number));
}

// Prints the text into a window and hands its tiles to the copy; nothing
// when no window can be added.
template <typename Copy>
static void DrawText(const u8 *text, u32 x, u32 y, Copy copy)
{
    u32 windowId;
    u8 *tiles = AddTextPrinterAndCreateWindowOnHealthbox(text, x, y, &windowId);
    if (tiles == nullptr)
        return;
    copy(tiles);
    RemoveHealthboxWindow(windowId);
}

static void UpdateLvlInHealthbox(u8 healthboxSpriteId, u8 level)
{
    u8 text[HEALTHBOX_TEXT_BUFFER];
    u32 len = AppendRaw(text, 0, gHealthboxLevelPrefix, HEALTHBOX_LEVEL_PREFIX_SIZE);
    u32 start = len;
    len = AppendNumber(text, len, level, STR_CONV_MODE_LEFT_ALIGN, 3);
    text[len] = EOS;
    // The length is counted from after the prefix, so that its bytes do not affect the alignment.
    u32 digits = len - start;
    // Right-aligns the level at 5 pixels a digit: one digit starts at 10, two at 5, three at 0.
    // The level is a byte and has at most three digits, so the unsigned result does not wrap.
    u32 x = 15 - 5 * digits;
    u8 battler = HealthboxBattler(healthboxSpriteId);
    u16 tile;
    // Each choice lies in the right half: its first tile for an opponent, its second for a player,
    // whose right half starts at 32 in doubles and 64 in singles.
    if (GetBattlerSide(battler) != B_SIDE_PLAYER)
        tile = 32;
    else
        tile = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? 33 : 65;
    DrawText(text, x, 3,
             [&](u8 *tiles) { TextIntoHealthboxObject(ObjTile(healthboxSpriteId, tile), tiles, 3); });
}

// Draws HP digits in place of the bar, and does nothing unless the battler is in number mode. The
// current value with its slash takes bar tiles 1 to 4 and the maximum takes 5 to 7, so 45 of 120
// puts the 45 and slash in the first group and 120 in the second.
static void UpdateHpTextInHealthboxInDoubles(u8 healthboxSpriteId, s16 value, u8 maxOrCurrent)
{
    u8 battler = HealthboxBattler(healthboxSpriteId);
    if (!HpNumbersNoBars(battler) || gCritterSpritesGfxPtr == nullptr || gCritterSpritesGfxPtr->barFontGfx == nullptr)
        return;
    u8 text[HEALTHBOX_TEXT_BUFFER];
    u32 len = AppendRaw(text, 0, gHealthboxHpColorPrefix, HEALTHBOX_HP_COLOR_PREFIX_SIZE);
    len = AppendNumber(text, len, value, STR_CONV_MODE_RIGHT_ALIGN, 3);
    if (maxOrCurrent == HP_CURRENT)
        len = AppendText(text, len, sText_Slash, HEALTHBOX_TEXT_CAPACITY);
    text[len] = EOS;
    u8 *cells = gCritterSpritesGfxPtr->barFontGfx;
    // The glyphs are rendered over the start of the bar font, which is lost until LoadBattleBarGfx
    // runs again. Four cells of 64 bytes are cleared: three digits and the slash.
    memset(cells, 0, 4 * 64);
    RenderTextHandleBold(cells, FONT_SMALL, text);
    u16 first = maxOrCurrent == HP_CURRENT ? 1 : 5;
    for (u8 i = 0; i < 3; i++)
        CopyIntoObjTiles(HealthbarTile(healthboxSpriteId, (u16)(first + i)), cells + i * 64 + 32, TILE);
    if (maxOrCurrent == HP_CURRENT)
    {
        CopyIntoObjTiles(HealthbarTile(healthboxSpriteId, 4), cells + 3 * 64 + 32, TILE);
        // Tile 0 holds no digit, so the bar's left end has to be wiped from it.
        ClearObjTiles(HealthbarTile(healthboxSpriteId, 0), TILE);
    }
    else if (GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        CopyElement(GFX_DOUBLES_NUMBERS_TILE, ObjTile(healthboxSpriteId, 52), 1);
    }
}

// The singles player box has a separate place for numbers and prints them there. Other boxes pass
// the call on to the doubles version, which draws over the bar and only in number mode.
void UpdateHpTextInHealthbox(u8 healthboxSpriteId, s16 value, u8 maxOrCurrent)
{
    u8 battler = HealthboxBattler(healthboxSpriteId);
    if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || GetBattlerSide(battler) != B_SIDE_PLAYER)
    {
        UpdateHpTextInHealthboxInDoubles(healthboxSpriteId, value, maxOrCurrent);
        return;
    }
    u8 text[HEALTHBOX_TEXT_BUFFER];
    u32 len = AppendNumber(text, 0, value, STR_CONV_MODE_RIGHT_ALIGN, 3);
    if (maxOrCurrent == HP_MAX)
    {
        text[len] = EOS;
        // Tile 82 is the third tile in the third row of the right half, just after the two tiles
        // that hold the end of the current HP text.
        DrawText(text, 0, 5,
                 [&](u8 *tiles) { TextIntoHealthboxObject(ObjTile(healthboxSpriteId, 82), tiles, 2); });
        return;
    }
    text[len++] = CHAR_SLASH_SEPARATOR;
    text[len] = EOS;
    // The current HP crosses the seam between the halves. Its first tile goes to 23, the last
    // column of the left half's third row, and the next two to 80 and 81, the first columns of the
    // same row on the right.
    DrawText(text, 4, 5, [&](u8 *tiles) {
        TextIntoHealthboxObject(ObjTile(healthboxSpriteId, 23), tiles, 1);
        TextIntoHealthboxObject(ObjTile(healthboxSpriteId, 80), tiles + TILE, 2);
    });
}

// Builds name, colour code and gender symbol as one string in gDisplayedStringBattle, so what that
// shared buffer held before is lost. A null critter leaves the old name in place.
void UpdateNickInHealthbox(u8 healthboxSpriteId, Critter *critter)
{
    if (critter == nullptr)
        return;
    u8 battler = HealthboxBattler(healthboxSpriteId);
    u8 nickname[CRITTER_NAME_LENGTH + 2];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
    // The buffer has two spare bytes and both are set to the end mark, so the name ends inside it
    // even when the field fills its whole length.
    nickname[CRITTER_NAME_LENGTH] = EOS;
    nickname[CRITTER_NAME_LENGTH + 1] = EOS;
    StringGet_Nickname(nickname);

    u8 *out = gDisplayedStringBattle;
    // At most five bytes follow the name: two for the control code, one for the colour, one for
    // the symbol and the EOS. They are written without further checks, so this margin must stay at
    // least that large.
    u32 cap = DISPLAYED_STRING_BATTLE_SIZE - 8;   // room for the colour and gender bytes
    u32 len = StringAppendBounded(out, 0, cap, sText_HealthboxNickname, HEALTHBOX_TEXT_CAPACITY);
    len = StringAppendBounded(out, len, cap, nickname, sizeof(nickname));
    out[len++] = EXT_CTRL_CODE_BEGIN;
    out[len++] = EXT_CTRL_CODE_COLOR;

    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 gender = GetCritterGender(critter);
    // For these species the symbol is dropped while the name shown equals the species name. With a
    // nickname the symbol returns, because the name no longer tells the gender.
    if ((species == SPECIES_FEMALE_NAMED || species == SPECIES_MALE_NAMED) && species < NUM_SPECIES_NAMES &&
        StringCompare(nickname, gSpeciesNames[species]) == 0)
        gender = CRITTER_GENDERLESS;
    // A battler shown as a ghost must not have its gender given away.
    if (CheckBattleTypeGhost(critter, battler))
        gender = CRITTER_GENDERLESS;
    if (gender == CRITTER_MALE)
    {
        out[len++] = COLOR_MALE;
        out[len++] = CHAR_MALE;
    }
    else if (gender == CRITTER_FEMALE)
    {
        out[len++] = COLOR_FEMALE;
        out[len++] = CHAR_FEMALE;
    }
    else
    {
        // The colour code needs its argument even with no symbol after it; otherwise the EOS would
        // be read as the colour.
        out[len++] = COLOR_MALE;
    }
    out[len] = EOS;

    bool player = GetBattlerSide(battler) == B_SIDE_PLAYER;
    bool doubles = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
    // The text is seven tiles wide. An opponent's fits in columns 1 to 7 of the left half. A
    // player's starts at column 2, so its seventh tile goes to the first column of the right half,
    // at 32 in doubles or 64 in singles.
    DrawText(out, 0, 3, [&](u8 *tiles) {
        if (!player)
        {
            TextIntoHealthboxObject(ObjTile(healthboxSpriteId, 1), tiles, 7);
            return;
        }
        TextIntoHealthboxObject(ObjTile(healthboxSpriteId, 2), tiles, 6);
        TextIntoHealthboxObject(ObjTile(healthboxSpriteId, doubles ? 32 : 64), tiles + 6 * TILE, 1);
    });
}

// --- Status icon and caught mark ---

enum
{
    ICON_POISON,
    ICON_PARALYSIS,
    ICON_SLEEP,
    ICON_FREEZE,
    ICON_BURN,
    ICON_COUNT
};

// First element of each icon by battler; an icon is three consecutive elements. Column 0 also
// serves as the icon's general id in GetStatusIconForBattlerId.
static const u8 kStatusIconElements[ICON_COUNT][MAX_BATTLERS_COUNT] = {
    {21, 71, 86, 101}, {24, 74, 89, 104}, {27, 77, 92, 107}, {30, 80, 95, 110}, {33, 83, 98, 113},
};
static const u16 kStatusIconColors[ICON_COUNT] = {0x6198, 0x0EF7, 0x4694, 0x72D1, 0x29DC};

// Turns a battler 0 icon id into the matching one for another battler: id 24 with battler 2 gives
// 89. An id that is not in the first column comes back unchanged.
u8 GetStatusIconForBattlerId(u8 statusElementId, u8 battler)
{
    for (u8 i = 0; i < ICON_COUNT; i++)
        if (kStatusIconElements[i][0] == statusElementId)
            return kStatusIconElements[i][battler % MAX_BATTLERS_COUNT];
    return statusElementId;
}

// Draws or clears the caught mark in tile 8 of an opponent's bar, just past the eight tiles used
// by bar or digits. The mark gives way to a status icon, so FALSE clears it. Ghosts are left out,
// since the mark would reveal a known species.
void TryAddCritterballIconToHealthbox(u8 healthboxSpriteId, bool8 noStatus)
{
    if (gBattleTypeFlags & BATTLE_TYPES_WITHOUT_CAUGHT_MARK)
        return;
    u8 battler = HealthboxBattler(healthboxSpriteId);
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
        return;
    Critter *critter = BattlerCritter(battler);
    if (critter == nullptr || CheckBattleTypeGhost(critter, battler))
        return;
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    if (!GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(species), FLAG_GET_CAUGHT))
        return;
    if (noStatus)
        CopyElement(GFX_CAUGHT_BALL, HealthbarTile(healthboxSpriteId, 8), 1);
    else
        ClearObjTiles(HealthbarTile(healthboxSpriteId, 8), TILE);
}

// Redraws the status area from the party data, then the bar end beside it and the caught mark,
// which both depend on whether an icon is shown.
void UpdateStatusIconInHealthbox(u8 healthboxSpriteId)
{
    u8 battler = HealthboxBattler(healthboxSpriteId);
    Critter *critter = BattlerCritter(battler);
    if (critter == nullptr)
        return;
    u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr);
    bool player = GetBattlerSide(battler) == B_SIDE_PLAYER;
    bool doubles = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
    // With eight tiles to a row, 17 and 18 are columns 1 and 2 of the third row and 26 is column 2
    // of the fourth. In the singles player box the icon thus has a row of its own below the bar.
    u16 statusTile = !player ? 17 : doubles ? 18 : 26;
    int icon = -1;
    // One icon is shown even if several bits are set, and the order of these tests decides which
    // one wins.
    if (status & STATUS1_SLEEP)
        icon = ICON_SLEEP;
    else if (status & (STATUS1_POISON | STATUS1_TOXIC_POISON))
        icon = ICON_POISON;
    else if (status & STATUS1_BURN)
        icon = ICON_BURN;
    else if (status & STATUS1_FREEZE)
        icon = ICON_FREEZE;
    else if (status & STATUS1_PARALYSIS)
        icon = ICON_PARALYSIS;

    if (icon < 0)
    {
        for (u16 i = 0; i < 3; i++)
            CopyElement(GFX_STATUS_BLANK, ObjTile(healthboxSpriteId, (u16)(statusTile + i)), 1);
        // In number mode the first bar tiles hold digits, so the bar end is left alone.
        if (!HpNumbersNoBars(battler))
            CopyElement(GFX_BAR_LEFT_END, HealthbarTile(healthboxSpriteId, 0), 2);
        TryAddCritterballIconToHealthbox(healthboxSpriteId, TRUE);
        return;
    }
    // The boxes share a palette, so each battler gets its own entry, 12 to 15, and two different
    // statuses can be shown at once. Object palettes begin at 0x100: palette 2 and battler 1 give
    // 256 + 32 + 13 = 301.
    u16 colour = (u16)(0x100 + 16 * BoundedSprite(healthboxSpriteId)->oam.paletteNum + 12 + battler);
    // Both palette buffers: the frame's transfer writes the faded one out.
    FillPalette(kStatusIconColors[icon], colour, 2);
    // A colour is 2 bytes and gPcPltt is addressed in bytes, hence the doubled index here and the
    // size of 2 in both calls.
    memcpy(gPcPltt + colour * 2, &gPlttBufferUnfaded[colour], 2);
    CopyElement(kStatusIconElements[icon][battler], ObjTile(healthboxSpriteId, statusTile), 3);
    // Where the icon stands in line with the bar, the bar's first two tiles change to the version
    // that goes with an icon. The singles player box needs no such change.
    if ((doubles || !player) && !HpNumbersNoBars(battler))
    {
        CopyElement(GFX_STATUS_BAR_LEFT, HealthbarTile(healthboxSpriteId, 0), 1);
        CopyElement(GFX_STATUS_BAR_RIGHT, HealthbarTile(healthboxSpriteId, 1), 1);
    }
    TryAddCritterballIconToHealthbox(healthboxSpriteId, FALSE);
}

// --- Safari texts ---

static void UpdateSafariBallsTextOnHealthbox(u8 healthboxSpriteId)
{
    DrawText(gText_SafariBalls, 0, 3, [&](u8 *tiles) {
        TextIntoHealthboxObject(ObjTile(healthboxSpriteId, 2), tiles, 6);
        TextIntoHealthboxObject(ObjTile(healthboxSpriteId, 64), tiles + 6 * TILE, 2);
    });
}

static void UpdateLeftNoOfBallsTextOnHealthbox(u8 healthboxSpriteId)
{
    u8 text[HEALTHBOX_TEXT_BUFFER];
    u32 len = AppendText(text, 0, gText_HighlightRed_Left, HEALTHBOX_TEXT_CAPACITY);
    len = AppendNumber(text, len, gNumSafariBalls, STR_CONV_MODE_LEFT_ALIGN, 2);
    text[len] = EOS;
    // Right-aligns the text to pixel 47, inside the six tiles (48 pixels) copied below. A width of
    // 30 gives x 17; text wider than 47 starts at 0.
    s32 x = 47 - GetStringWidth(FONT_SMALL, text, 0);
    DrawText(text, (u32)(x < 0 ? 0 : x), 3, [&](u8 *tiles) {
        SafariTextIntoHealthboxObject(ObjTile(healthboxSpriteId, 22), tiles, 2);
        SafariTextIntoHealthboxObject(ObjTile(healthboxSpriteId, 80), tiles + 2 * TILE, 4);
    });
}

// --- Elements ---

static void UpdateHealthBar(u8 healthboxSpriteId, u8 battler, Critter *critter)
{
    s32 maxHp = (s32)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    s32 hp = (s32)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    LoadBattleBarGfx(0);
    SetBattleBarStruct(battler, healthboxSpriteId, maxHp, hp, 0);
    MoveBattleBar(battler, healthboxSpriteId, HEALTH_BAR, 0);
}

static void UpdateExpBar(u8 healthboxSpriteId, u8 battler, Critter *critter)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    u32 exp = GetCritterData3(critter, CRITTER_FIELD_EXPERIENCE, nullptr);
    // A species or growth rate outside its table falls back to rate 0, and the level is capped
    // below, so the table lookups stay in range.
    u8 growthRate = species < NUM_SPECIES_INFO ? gSpeciesInfo[species].growthRate : 0;
    if (growthRate >= NUM_GROWTH_RATES)
        growthRate = 0;
    if (level > MAX_LEVEL)
        level = MAX_LEVEL;
    u32 base = gExperienceTables[growthRate][level];
    // The bar shows progress within the current level. With 1000 points at this level, 1331 at the
    // next and 1100 earned, it gets 100 out of 331. At MAX_LEVEL both lookups give the same entry
    // and the range is 0.
    u32 next = gExperienceTables[growthRate][level < MAX_LEVEL ? level + 1 : MAX_LEVEL];
    LoadBattleBarGfx(0);
    SetBattleBarStruct(battler, healthboxSpriteId, (s32)(next - base), (s32)(exp - base), 0);
    MoveBattleBar(battler, healthboxSpriteId, EXP_BAR, 0);
}

// Redraws one element, or the whole set for HEALTHBOX_ALL. The safari texts are not part of that
// set and must be asked for by their own ids. They make no use of the critter, yet a null one
// still stops the call here.
void UpdateHealthboxAttribute(u8 healthboxSpriteId, Critter *critter, u8 elementId)
{
    if (healthboxSpriteId >= MAX_SPRITES || critter == nullptr)
        return;
    u8 battler = HealthboxBattler(healthboxSpriteId);
    bool all = elementId == HEALTHBOX_ALL;
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        if (all || elementId == HEALTHBOX_LEVEL)
            UpdateLvlInHealthbox(healthboxSpriteId, (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr));
        if (all || elementId == HEALTHBOX_CURRENT_HP)
            UpdateHpTextInHealthbox(healthboxSpriteId, (s16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr),
                                    HP_CURRENT);
        if (all || elementId == HEALTHBOX_MAX_HP)
            UpdateHpTextInHealthbox(healthboxSpriteId, (s16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr),
                                    HP_MAX);
        if (all || elementId == HEALTHBOX_HEALTH_BAR)
            UpdateHealthBar(healthboxSpriteId, battler, critter);
        // The experience bar belongs to the singles player box; doubles skip it even when it is
        // asked for by name.
        if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && (all || elementId == HEALTHBOX_EXP_BAR))
            UpdateExpBar(healthboxSpriteId, battler, critter);
        if (all || elementId == HEALTHBOX_NICK)
            UpdateNickInHealthbox(healthboxSpriteId, critter);
        if (all || elementId == HEALTHBOX_STATUS_ICON)
            UpdateStatusIconInHealthbox(healthboxSpriteId);
        if (elementId == HEALTHBOX_SAFARI_ALL_TEXT)
            UpdateSafariBallsTextOnHealthbox(healthboxSpriteId);
        if (elementId == HEALTHBOX_SAFARI_ALL_TEXT || elementId == HEALTHBOX_SAFARI_BALLS_TEXT)
            UpdateLeftNoOfBallsTextOnHealthbox(healthboxSpriteId);
        return;
    }
    // An opponent's box has no HP numbers, experience bar or safari texts, so requests for those
    // fall through without drawing.
    if (all || elementId == HEALTHBOX_LEVEL)
        UpdateLvlInHealthbox(healthboxSpriteId, (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr));
    if (all || elementId == HEALTHBOX_HEALTH_BAR)
        UpdateHealthBar(healthboxSpriteId, battler, critter);
    if (all || elementId == HEALTHBOX_NICK)
        UpdateNickInHealthbox(healthboxSpriteId, critter);
    if (all || elementId == HEALTHBOX_STATUS_ICON)
        UpdateStatusIconInHealthbox(healthboxSpriteId);
}

// --- Bar and numbers ---

void SwapHpBarsWithHpText(void)
{
    if (gBattleSpritesDataPtr == nullptr || !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
        return;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        u8 healthbox = gHealthboxSpriteIds[i];
        // A box whose callback is not the dummy is being driven by something else and is skipped,
        // flag included, so it keeps its present mode.
        if (healthbox >= MAX_SPRITES || gSprites[healthbox].callback != SpriteCallbackDummy ||
            GetBattlerSide(i) != B_SIDE_PLAYER)
            continue;
        Critter *critter = BattlerCritter(i);
        BattleSpriteInfo *info = &gBattleSpritesDataPtr->battlerData[i];
        // The flag must change before any drawing. The number routine returns at once unless it is
        // set, and the status routine restores the bar end only if it is clear.
        info->hpNumbersNoBars ^= 1;
        if (info->hpNumbersNoBars)
        {
            // Wipes bar tiles 0 to 7, so no piece of the bar is left between the digits. Tile 8,
            // the place of the caught mark, is not touched.
            ClearObjTiles(HealthbarTile(healthbox, 0), 8 * TILE);
            if (critter != nullptr)
            {
                UpdateHpTextInHealthboxInDoubles(healthbox, (s16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr),
                                                 HP_CURRENT);
                UpdateHpTextInHealthboxInDoubles(
                    healthbox, (s16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr), HP_MAX);
            }
        }
        else
        {
            // No null check is needed in this branch, as both calls return by themselves when
            // there is no critter. The status call restores the bar's first tiles to suit the
            // current status.
            UpdateStatusIconInHealthbox(healthbox);
            UpdateHealthboxAttribute(healthbox, critter, HEALTHBOX_HEALTH_BAR);
            // Undoes the tile that the maximum HP text placed at 52.
            CopyElement(GFX_DOUBLES_BAR_TILE, ObjTile(healthbox, 52), 1);
        }
        // Kept on the sprite in step with the flag, so it is toggled for each box that was
        // switched and for no other.
        gSprites[healthbox].data[HEALTHBOX_DATA_SWAPPED] ^= 1;
    }
}
