// The markings menu (a framed window of sprites with the four symbols, the
// OK/cancel text and a cursor, editing a private copy of a markings byte)
// and the small sprites that show a creature's markings combination.
#include "party/critter_markings.h"

#include <cstring>

#include "constants/songs.h"
#include "gfx/dma3_manager.h"
#include "gfx/text_window.h"
#include "pc_addr.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(u8, gCritterMarkingsMenu_Gfx, MARKINGS_MENU_GFX_SIZE);
PC_ASSET_DATA(u16, gCritterMarkingsMenu_Pal, 16);
PC_ASSET_DATA(u8, sCritterMarkings_Gfx, MARKING_COMBO_COUNT *MARKING_COMBO_IMAGE_SIZE);
PC_ASSET_DATA(u16, sCritterMarkings_Pal, 16);

#define FRAME_TILE_BYTES 32
#define WINDOW_ROW_TILES 8
#define WINDOW_ROW_BYTES (WINDOW_ROW_TILES * FRAME_TILE_BYTES)
#define WINDOW_FRAME_ROWS 14   // rows 0-13 framed, rows 14 and 15 transparent
// One 64 x 64 sprite takes 8 rows of 8 tiles. The lower window sprite therefore starts at tile 64
// of the buffer.
#define WINDOW_HALF_TILES 64

// Images of the menu's sheet, in tiles: the eight symbol looks (off, on for
// each symbol), the cursor, then the 32 x 32 OK/cancel text.
#define MENU_IMAGE_CURSOR 8
#define MENU_IMAGE_TEXT 9
#define MENU_ANIM_CURSOR 8
#define MENU_ANIM_TEXT 9
#define MARKING_COMBO_TILES 4   // one 32 x 8 image: the four symbols side by side

// The record belongs to the caller and must outlive the menu's sprites, whose callbacks read it
// every time they run.
static CritterMarkingsMenu *sMenu;

// Shown when the player's frame style names no palette.
static const u16 sNoFramePalette[16] = {};

// --- Sprite data ---

static const OamData sOamData_MenuWindow = {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0};   // 64 x 64
static const OamData sOamData_8x8 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static const OamData sOamData_MarkingCombo = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0};   // 32 x 8

// The image argument is a tile offset within the sprite's sheet. The end command leaves that image
// showing, so the choice of animation alone decides the look.
#define ONE_IMAGE(name, image) static const AnimCmd name[] = {ANIM_FRAME(image, 5), ANIM_END}

ONE_IMAGE(sAnim_MenuWindowUpper, 0);
ONE_IMAGE(sAnim_MenuWindowLower, WINDOW_HALF_TILES);
static const AnimSeq sAnims_MenuWindow[] = {sAnim_MenuWindowUpper, sAnim_MenuWindowLower};

ONE_IMAGE(sAnim_CircleOff, 0);
ONE_IMAGE(sAnim_CircleOn, 1);
ONE_IMAGE(sAnim_SquareOff, 2);
ONE_IMAGE(sAnim_SquareOn, 3);
ONE_IMAGE(sAnim_TriangleOff, 4);
ONE_IMAGE(sAnim_TriangleOn, 5);
ONE_IMAGE(sAnim_HeartOff, 6);
ONE_IMAGE(sAnim_HeartOn, 7);
ONE_IMAGE(sAnim_Cursor, MENU_IMAGE_CURSOR);
ONE_IMAGE(sAnim_Text, MENU_IMAGE_TEXT);
// Two entries per symbol, off before on, so symbol i uses entry 2 * i + state: the heart, symbol
// 3, is entry 7 when on. SpriteCB_Marking depends on this order.
static const AnimSeq sAnims_MenuSprite[] = {
    sAnim_CircleOff,
    sAnim_CircleOn,
    sAnim_SquareOff,
    sAnim_SquareOn,
    sAnim_TriangleOff,
    sAnim_TriangleOn,
    sAnim_HeartOff,
    sAnim_HeartOn,
    sAnim_Cursor,
    sAnim_Text,
};

ONE_IMAGE(sAnim_Combo0, 0 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo1, 1 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo2, 2 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo3, 3 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo4, 4 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo5, 5 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo6, 6 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo7, 7 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo8, 8 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo9, 9 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo10, 10 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo11, 11 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo12, 12 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo13, 13 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo14, 14 * MARKING_COMBO_TILES);
ONE_IMAGE(sAnim_Combo15, 15 * MARKING_COMBO_TILES);
// Indexed by the markings bits themselves. Markings 5, with bits 0 and 2 set, selects
// sAnim_Combo5, whose image starts at tile 20.
static const AnimSeq sAnims_MarkingCombo[MARKING_COMBO_COUNT] = {
    sAnim_Combo0,
    sAnim_Combo1,
    sAnim_Combo2,
    sAnim_Combo3,
    sAnim_Combo4,
    sAnim_Combo5,
    sAnim_Combo6,
    sAnim_Combo7,
    sAnim_Combo8,
    sAnim_Combo9,
    sAnim_Combo10,
    sAnim_Combo11,
    sAnim_Combo12,
    sAnim_Combo13,
    sAnim_Combo14,
    sAnim_Combo15,
};

static void SpriteCB_Marking(Sprite *sprite);
static void SpriteCB_Cursor(Sprite *sprite);

// --- The menu ---

void InitCritterMarkingsMenu(CritterMarkingsMenu *menu)
{
    // The record's baseTileTag and basePaletteTag must be set before opening. The order is this
    // call, BufferCritterMarkingsMenuTiles, OpenCritterMarkingsMenu, then
    // HandleCritterMarkingsMenuInput until it returns FALSE, and last FreeCritterMarkingsMenu.
    sMenu = menu;
}

static void BufferMenuWindowTiles(void)
{
    const TextWindowGraphics *frame =
        GetUserWindowGraphics(gSaveBlock2Ptr != nullptr ? (u8)gSaveBlock2Ptr->optionsWindowFrameType : 0);
    // Defaults go in first, so a frame style or palette that cannot be found leaves a window
    // without frame tiles or the all-zero palette, never pointers from an earlier opening.
    sMenu->frameTiles = nullptr;
    sMenu->framePalette = sNoFramePalette;
    if (frame != nullptr)
    {
        sMenu->frameTiles = (const u8 *)PcPtrAtChecked(frame->tiles, FRAME_TILES * FRAME_TILE_BYTES);
        const u16 *palette = (const u16 *)PcPtrAtChecked(frame->palette, 16 * sizeof(u16));
        if (palette != nullptr)
            sMenu->framePalette = palette;
    }
    sMenu->tileLoadState = 0;
    // The frame rows never write rows 14 and 15, so this clearing is what makes them transparent.
    // It also covers the case of no frame tiles.
    memset(sMenu->windowSpriteTiles, 0, sizeof(sMenu->windowSpriteTiles));
}

// One row of the framed window a call: the frame's top, middle or bottom
// row of tiles (left edge, six times the inside, right edge). TRUE while
// rows remain.
static bool8 BufferMenuFrameTiles(void)
{
    if (sMenu->tileLoadState >= WINDOW_FRAME_ROWS)
        return FALSE;
    u8 row = sMenu->tileLoadState;
    // The frame is a 3 x 3 block of tiles, and each of its rows starts at tile 0, 3 or 6. Row 13,
    // column 7 takes tile 6 + 2 = 8, the bottom right corner, and goes to byte 13 * 256 + 7 * 32 =
    // 3552.
    u8 first = row == 0 ? 0 : row == WINDOW_FRAME_ROWS - 1 ? 6
                                                           : 3;
    u8 *dest = &sMenu->windowSpriteTiles[row * WINDOW_ROW_BYTES];
    if (sMenu->frameTiles != nullptr)
        for (u8 col = 0; col < WINDOW_ROW_TILES; col++)
        {
            u8 tile = (u8)(first + (col == 0 ? 0 : col == WINDOW_ROW_TILES - 1 ? 2
                                                                               : 1));
            memcpy(dest + col * FRAME_TILE_BYTES, sMenu->frameTiles + tile * FRAME_TILE_BYTES, FRAME_TILE_BYTES);
        }
    // The count advances even without frame tiles, otherwise the loop in
    // BufferCritterMarkingsMenuTiles would not end.
    sMenu->tileLoadState++;
    return sMenu->tileLoadState < WINDOW_FRAME_ROWS;
}

void BufferCritterMarkingsMenuTiles(void)
{
    if (sMenu == nullptr)
        return;
    // Resets the row counter and clears the buffer, so it has to come before the rows are drawn.
    BufferMenuWindowTiles();
    while (BufferMenuFrameTiles())
        ;
}

// CreateSprite reports failure with an id outside gSprites; this turns it into a null pointer that
// the callers can test.
static Sprite *SpriteOrNull(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

static void CreateCritterMarkingsMenuSprites(s16 x, s16 y, u16 baseTileTag, u16 basePaletteTag)
{
    // The zero entry ends the list, here and in the palettes. The window buffer is handed over at
    // this point, so it must already be filled.
    const SpriteSheet sheets[] = {
        {sMenu->windowSpriteTiles, MARKINGS_WINDOW_TILES_SIZE, baseTileTag},
        {gCritterMarkingsMenu_Gfx, MARKINGS_MENU_GFX_SIZE, (u16)(baseTileTag + 1)},
        {nullptr, 0, 0},
    };
    const SpritePalette palettes[] = {
        {sMenu->framePalette != nullptr ? sMenu->framePalette : sNoFramePalette, basePaletteTag},
        {gCritterMarkingsMenu_Pal, (u16)(basePaletteTag + 1)},
        {nullptr, 0},
    };
    LoadSpriteSheets(sheets);
    LoadSpritePalettes(palettes);

    // The sprites keep their template's address: kept here, filled per
    // opening with the tags of the menu's record.
    static SpriteTemplate sWindowTemplate;
    static SpriteTemplate sSymbolTemplate;
    static SpriteTemplate sPlainTemplate;
    sWindowTemplate = {baseTileTag, basePaletteTag, &sOamData_MenuWindow, sAnims_MenuWindow,
                       nullptr, nullptr, SpriteCallbackDummy};
    sSymbolTemplate = {(u16)(baseTileTag + 1), (u16)(basePaletteTag + 1), &sOamData_8x8, sAnims_MenuSprite,
                       nullptr, nullptr, SpriteCB_Marking};
    sPlainTemplate = sSymbolTemplate;
    // The text and the cursor must not run SpriteCB_Marking, which would read data[0] as a symbol
    // number and change their image.
    sPlainTemplate.callback = SpriteCallbackDummy;

    for (u8 i = 0; i < 2; i++)
    {
        // Positions are sprite centres: the halves at y + 32 and y + 96 join into a window 64 wide
        // and 128 high with its top left corner at x, y. Subpriority 1 puts them behind the
        // symbols.
        Sprite *sprite = SpriteOrNull(CreateSprite(&sWindowTemplate, (s16)(x + 32), (s16)(y + 32 + 64 * i), 1));
        sMenu->windowSprites[i] = sprite;
        // Stopping here leaves all later pointers null, which FreeCritterMarkingsMenu relies on.
        if (sprite == nullptr)
            return;
        StartSpriteAnim(sprite, i);
    }
    for (u8 i = 0; i < NUM_CRITTER_MARKINGS; i++)
    {
        Sprite *sprite = SpriteOrNull(CreateSprite(&sSymbolTemplate, (s16)(x + 32), (s16)(y + 16 + 16 * i), 0));
        sMenu->markingSprites[i] = sprite;
        if (sprite == nullptr)
            return;
        // SpriteCB_Marking finds its symbol through this number.
        sprite->data[0] = i;
        StartSpriteAnim(sprite, (u8)(2 * i + (sMenu->markingsArray[i] ? 1 : 0)));
    }

    Sprite *text = SpriteOrNull(CreateSprite(&sPlainTemplate, 0, 0, 0));
    sMenu->textSprite = text;
    if (text != nullptr)
    {
        // The template describes an 8 x 8 sprite, so this one is enlarged through its own OAM
        // data.
        text->oam.shape = 0;
        text->oam.size = 2;   // 32 x 32
        StartSpriteAnim(text, MENU_ANIM_TEXT);
        text->x = (s16)(x + 32);
        // A 32 x 16 sprite has its corner 16 left of and 8 above its centre, so the image runs
        // from y + 72 to y + 103. That takes in the two cursor rows after the symbols, at y + 80
        // and y + 96.
        text->y = (s16)(y + 80);
        // Placed as a 32 x 16 sprite, so its image covers the OK and cancel rows.
        CalcCenterToCornerVec(text, 1, 2, 0);
    }

    Sprite *cursor = SpriteOrNull(CreateSprite(&sPlainTemplate, (s16)(x + 12), 0, 0));
    sMenu->cursorSprite = cursor;
    if (cursor != nullptr)
    {
        // Holds the height of the first row. SpriteCB_Cursor derives the sprite's y from it, so
        // the 0 given at creation is only a placeholder.
        cursor->data[0] = (s16)(y + 16);
        StartSpriteAnim(cursor, MENU_ANIM_CURSOR);
        cursor->callback = SpriteCB_Cursor;
    }
}

void OpenCritterMarkingsMenu(u8 markings, s16 x, s16 y)
{
    if (sMenu == nullptr)
        return;
    sMenu->cursorPos = 0;
    // Kept as the result until OK replaces it, so leaving the menu any other way returns the
    // markings it was opened with.
    sMenu->markings = markings;
    // Bit i becomes entry i: markings 10, binary 1010, turns on entries 1 and 3, the square and
    // the heart.
    for (u8 i = 0; i < NUM_CRITTER_MARKINGS; i++)
        sMenu->markingsArray[i] = (markings >> i) & 1;
    // No pointer of an earlier opening survives a creation that stops early.
    sMenu->windowSprites[0] = sMenu->windowSprites[1] = nullptr;
    for (Sprite *&sprite : sMenu->markingSprites)
        sprite = nullptr;
    sMenu->cursorSprite = nullptr;
    sMenu->textSprite = nullptr;
    CreateCritterMarkingsMenuSprites(x, y, sMenu->baseTileTag, sMenu->basePaletteTag);
}

// TRUE means the menu stays open. After FALSE the caller can read the result from the record's
// markings. One key is handled per call, in the order up, down, A, B.
bool8 HandleCritterMarkingsMenuInput(void)
{
    if (sMenu == nullptr)
        return FALSE;
    if (gMain.newKeys & DPAD_UP)
    {
        PlaySE(SE_SELECT);
        // Moving up from the first symbol wraps to cancel, and moving down from cancel wraps to
        // the first symbol.
        sMenu->cursorPos = (s8)(sMenu->cursorPos <= 0 ? MARKINGS_CURSOR_CANCEL : sMenu->cursorPos - 1);
        return TRUE;
    }
    if (gMain.newKeys & DPAD_DOWN)
    {
        PlaySE(SE_SELECT);
        sMenu->cursorPos = (s8)(sMenu->cursorPos >= MARKINGS_CURSOR_CANCEL ? 0 : sMenu->cursorPos + 1);
        return TRUE;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        if (sMenu->cursorPos >= 0 && sMenu->cursorPos < NUM_CRITTER_MARKINGS)
        {
            // Only the working copy changes here; SpriteCB_Marking picks up the new state and
            // switches the image.
            sMenu->markingsArray[sMenu->cursorPos] = !sMenu->markingsArray[sMenu->cursorPos];
            return TRUE;
        }
        if (sMenu->cursorPos == MARKINGS_CURSOR_OK)
        {
            // Rebuilt from the four entries alone, so any higher bits of the opening value are
            // dropped. Entries 1, 0, 1, 0 give 5.
            u8 markings = 0;
            for (u8 i = 0; i < NUM_CRITTER_MARKINGS; i++)
                if (sMenu->markingsArray[i])
                    markings |= (u8)(1 << i);
            sMenu->markings = markings;
        }
        // Reached by both OK and cancel; on cancel the markings have not been touched.
        return FALSE;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        return FALSE;
    }
    return TRUE;
}

void FreeCritterMarkingsMenu(void)
{
    if (sMenu == nullptr)
        return;
    FreeSpriteTilesByTag(sMenu->baseTileTag);
    FreeSpriteTilesByTag((u16)(sMenu->baseTileTag + 1));
    FreeSpriteTilesByTag((u16)(sMenu->baseTileTag + 2));
    FreeSpritePaletteByTag(sMenu->basePaletteTag);
    FreeSpritePaletteByTag((u16)(sMenu->basePaletteTag + 1));
    // Listed in the order of creation. Creation stops at its first failure, so a null pointer
    // means that nothing after it exists, the text and cursor included.
    Sprite **framed[] = {&sMenu->windowSprites[0], &sMenu->windowSprites[1], &sMenu->markingSprites[0],
                         &sMenu->markingSprites[1], &sMenu->markingSprites[2], &sMenu->markingSprites[3]};
    for (Sprite **sprite : framed)
    {
        if (*sprite == nullptr)
            return;
        DestroySprite(*sprite);
        *sprite = nullptr;
    }
    // The cursor and the text are created independently of each other, so either can be missing
    // and each needs its own test.
    if (sMenu->cursorSprite != nullptr)
        DestroySprite(sMenu->cursorSprite);
    sMenu->cursorSprite = nullptr;
    if (sMenu->textSprite != nullptr)
        DestroySprite(sMenu->textSprite);
    sMenu->textSprite = nullptr;
}

static void SpriteCB_Marking(Sprite *sprite)
{
    if (sMenu == nullptr)
        return;
    // The mask keeps the index within the four entries of markingsArray.
    u8 i = (u8)(sprite->data[0] & 3);
    // Runs on every callback, so the animation is restarted only when the symbol's state has
    // changed.
    StartSpriteAnimIfDifferent(sprite, (u8)(2 * i + (sMenu->markingsArray[i] ? 1 : 0)));
}

static void SpriteCB_Cursor(Sprite *sprite)
{
    if (sMenu == nullptr)
        return;
    // With the menu at y = 40, data[0] is 56, and cursor position 2 puts the sprite at 56 + 32 =
    // 88.
    sprite->y = (s16)(sprite->data[0] + 16 * sMenu->cursorPos);
}

// --- Combination sprites ---

// The sprites keep their template's address: one kept per tag pair, the
// oldest reused when all are taken.
static SpriteTemplate sComboTemplates[4];
// The 4 repeats the length of sComboTemplates, so the two must change together.
static SpriteTemplateStore sComboTemplateStore = {sComboTemplates, 4, 0};

// As slots are reused, sprites of more than four tag pairs should not be alive at once, or an
// older one would find another pair's template at its address.
static const SpriteTemplate *ComboTemplate(u16 tileTag, u16 paletteTag)
{
    return KeepSpriteTemplate(&sComboTemplateStore, {tileTag, paletteTag, &sOamData_MarkingCombo, sAnims_MarkingCombo,
                                                     nullptr, nullptr, SpriteCallbackDummy});
}

// The size counts images, not bytes, taken from the start of the sheet. Tiles and palette are
// loaded first because the sprite finds them by tag. It is created at 0, 0 for the caller to
// place, and the result is null if no sprite could be made.
static Sprite *CreateMarkingComboSprite(u16 tileTag, u16 paletteTag, const u16 *palette, u16 size)
{
    const SpriteSheet sheet = {sCritterMarkings_Gfx, (u16)(size * MARKING_COMBO_IMAGE_SIZE), tileTag};
    const SpritePalette pal = {palette != nullptr ? palette : sCritterMarkings_Pal, paletteTag};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    return SpriteOrNull(CreateSprite(ComboTemplate(tileTag, paletteTag), 0, 0, 0));
}

// Every image is loaded, so the caller changes the look by starting the animation whose number is
// the markings value.
Sprite *CreateCritterMarkingAllCombosSprite(u16 tileTag, u16 paletteTag, const u16 *palette)
{
    return CreateMarkingComboSprite(tileTag, paletteTag, palette, MARKING_COMBO_COUNT);
}

// Only the image of combination 0 is loaded, so the sprite must stay on animation 0. Its look
// changes when UpdateCritterMarkingTiles overwrites its tiles.
Sprite *CreateCritterMarkingComboSprite(u16 tileTag, u16 paletteTag, const u16 *palette)
{
    return CreateMarkingComboSprite(tileTag, paletteTag, palette, 1);
}

void UpdateCritterMarkingTiles(u8 markings, void *dest)
{
    if (dest == nullptr)
        return;
    // The mask drops bits that are not markings before the value becomes an image index. The copy
    // is a request, so dest must stay valid until it has been carried out.
    RequestDma3Copy(&sCritterMarkings_Gfx[(markings & CRITTER_MARKINGS_MASK) * MARKING_COMBO_IMAGE_SIZE], dest,
                    MARKING_COMBO_IMAGE_SIZE, DMA_REQUEST_COPY32);
}
