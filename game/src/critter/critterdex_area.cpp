// The creature index's area page: the frame, the region map moved down
// when no lower island was reached, the islands reached, the creature's
// number, name, icon and types, the silhouettes of the size comparison,
// the area markers or the unknown-area note, and undoing it all.
#include "critter/critterdex_area.h"

#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "critter/critterdex_area_markers.h"
#include "critter/critterdex_page.h"
#include "critter/critterdex_screen.h"
#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/list_menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "party/pic_sprites.h"
#include "script/field_specials.h"
#include "system/save_blocks.h"

// --- Tables from the game data ---

PC_ASSET_DATA(WindowTemplate, sWindowTemplate_AreaMap_Varda, 1);
PC_ASSET_DATA(u8, sTilemap_AreaMap_Varda, AREA_MAP_TILES_CAPACITY);
PC_ASSET_DATA(AreaMapIsland, sAreaMapStructs_QuenbyIslands, QUENBY_ISLAND_COUNT);
PC_ASSET_ADDRS(sAreaMapStructs_QuenbyIslands, offsetof(AreaMapIsland, tiles), sizeof(AreaMapIsland));
PC_ASSET_DATA(u8, sAreaMapTiles_QuenbyIslands, AREA_ISLAND_TILES_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_AreaMap_SpeciesName, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_AreaMap_Size, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_AreaMap_Area, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_AreaMap_CritterIcon, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_AreaMap_CritterTypes, 1);
PC_ASSET_DATA(u8, sBlitTiles_WideEllipse, WIDE_ELLIPSE_BYTES);
PC_ASSET_DATA(u16, sPalette_Silhouette, 16);
PC_ASSET_DATA(u8, gText_Size, AREA_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Area, AREA_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AreaUnknown, AREA_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CancelPreviousData, AREA_PAGE_TEXT_CAPACITY);

// Slots of dex->windowIds. Slots 1 to 7 take the island windows, so the fixed windows resume at 8.
// Slots 14 and 15 hold sprite ids, not window ids, and must stay out of the window removal loop.
#define WIN_REGION_MAP 0
#define WIN_SPECIES_NAME 8
#define WIN_SIZE 9
#define WIN_AREA 10
#define WIN_ICON 11
#define WIN_TYPES 12
#define WIN_CRITTER_PIC 14   // sprite ids
#define WIN_PLAYER_PIC 15
// Bits 3 to 6 of the unlocked mask, since island j has bit 1 << j.
#define LOWER_ISLANDS 0x78   // islands 4-7
#define NO_LOWER_ISLANDS_VOFF 4
#define MARKER_TILES_TAG 2001
#define MARKER_PALETTE 3
#define SILHOUETTE_PALETTE 2
// The two silhouettes are on screen together at different scales, so each needs a matrix of its
// own.
#define CRITTER_MATRIX 2
#define PLAYER_MATRIX 1
#define ICON_PALETTE_OFFSET 160
#define TYPES_PALETTE_OFFSET 176
#define PICTURE_OT_ID 8
#define LABEL_WIDTH 80
#define UNKNOWN_WIDTH 96

// Takes only arrays of exactly AREA_PAGE_TEXT_CAPACITY and writes at most that many bytes with EOS
// included, so dest needs the same size. A text without EOS is cut one byte short of the capacity.
static void CopyAreaText(u8 *dest, const u8 (&text)[AREA_PAGE_TEXT_CAPACITY])
{
    u32 i = 0;
    for (; i + 1 < AREA_PAGE_TEXT_CAPACITY && text[i] != EOS; i++)
        dest[i] = text[i];
    dest[i] = EOS;
}

// Prints the text centred in the width.
static void PrintCentred(u8 windowId, const u8 (&text)[AREA_PAGE_TEXT_CAPACITY], u32 width, u8 y)
{
    u8 buffer[AREA_PAGE_TEXT_CAPACITY];
    CopyAreaText(buffer, text);
    // The subtraction is signed so that a text wider than the space gives a negative x, which is
    // then raised to 0. In a width of 80, a text 30 wide starts at 25.
    s32 x = ((s32)width - GetStringWidth(FONT_SMALL, buffer, 0)) / 2;
    DexScreen_AddTextPrinterParameterized(windowId, FONT_SMALL, buffer, (u8)(x > 0 ? x : 0), y, 0);
}

// Works from the window's present top, so a second call would move it again. Callers move the
// window before PutWindowTilemap, so that it is placed at the new row.
static void MoveWindowDown(u8 windowId, u8 tiles)
{
    SetWindowAttribute(windowId, WINDOW_TILEMAP_TOP, GetWindowAttribute(windowId, WINDOW_TILEMAP_TOP) + tiles);
}

// One corner tile and one tile per edge direction make each frame: 0x400 in a map entry flips the
// tile sideways and 0x800 upside down, so 0xC04 is tile 4 turned for the bottom right corner.
static void DrawFrame(void)
{
    FillBgTilemapBufferRect_Palette0(3, 4, 0, 2, 1, 1);
    FillBgTilemapBufferRect_Palette0(3, 0x404, 29, 2, 1, 1);
    FillBgTilemapBufferRect_Palette0(3, 0x804, 0, 17, 1, 1);
    FillBgTilemapBufferRect_Palette0(3, 0xC04, 29, 17, 1, 1);
    FillBgTilemapBufferRect_Palette0(3, 5, 1, 2, 28, 1);
    FillBgTilemapBufferRect_Palette0(3, 0x805, 1, 17, 28, 1);
    FillBgTilemapBufferRect_Palette0(3, 6, 0, 3, 1, 14);
    FillBgTilemapBufferRect_Palette0(3, 0x406, 29, 3, 1, 14);
    FillBgTilemapBufferRect_Palette0(3, 1, 1, 3, 28, 14);

    // Clears rows 2 to 17 of background 0 before the small box at columns 1 to 12, rows 9 to 16,
    // is drawn; clearing later would wipe the box.
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 2, 30, 16);
    FillBgTilemapBufferRect_Palette0(0, 29, 1, 9, 1, 1);
    FillBgTilemapBufferRect_Palette0(0, 0x41D, 12, 9, 1, 1);
    FillBgTilemapBufferRect_Palette0(0, 0x81D, 1, 16, 1, 1);
    FillBgTilemapBufferRect_Palette0(0, 0xC1D, 12, 16, 1, 1);
    FillBgTilemapBufferRect_Palette0(0, 30, 2, 9, 10, 1);
    FillBgTilemapBufferRect_Palette0(0, 0x81E, 2, 16, 10, 1);
    FillBgTilemapBufferRect_Palette0(0, 31, 1, 10, 1, 6);
    FillBgTilemapBufferRect_Palette0(0, 0x41F, 12, 10, 1, 6);
    FillBgTilemapBufferRect_Palette0(2, 0, 0, 0, 30, 20);
    FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 30, 20);
}

// A silhouette of the size comparison: its own affine matrix, scale and
// vertical offset.
static void SetUpSilhouette(u16 spriteId, u8 matrixNum, u16 scale, u16 offset)
{
    // For an id above SPRITE_NONE nothing is set up, not even the matrix.
    if (spriteId > SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->oam.paletteNum = SILHOUETTE_PALETTE;
    sprite->oam.priority = 1;
    sprite->oam.affineMode = OAM_AFFINE_NORMAL;
    sprite->oam.matrixNum = matrixNum;
    // Matrix values are 8.8 fixed point and map screen to texture, so 256 is full size and 512
    // draws at half size.
    SetOamMatrix(matrixNum, scale, 0, 0, scale);
    // The cast makes values above 0x7FFF negative: 0xFFF8 becomes -8.
    sprite->y2 = (s16)offset;
}

// Draws the page in one call. The region map's pixels go to video memory near the end, because the
// unknown-area note is drawn into that window once the marker count is known. The ids stored here
// are later released by DexScreen_DestroyAreaScreenResources.
u8 DexScreen_DrawCritterAreaPage(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    u16 species = dex->dexSpecies;
    u8 *ids = dex->windowIds;
    DrawFrame();

    dex->unlockedQuenbyAreas = GetUnlockedQuenbyAreas();
    // Shift in tiles for the map, the islands and the area label. Mask 0x07 has no bit of 0x78 and
    // gives 4; mask 0x0F has bit 3 and gives 0.
    u8 voff = (dex->unlockedQuenbyAreas & LOWER_ISLANDS) ? 0 : NO_LOWER_ISLANDS_VOFF;
    ids[WIN_REGION_MAP] = (u8)AddWindow(sWindowTemplate_AreaMap_Varda);
    CopyToWindowPixelBuffer(ids[WIN_REGION_MAP], sTilemap_AreaMap_Varda, 0, 0);
    MoveWindowDown(ids[WIN_REGION_MAP], voff);
    PutWindowTilemap(ids[WIN_REGION_MAP]);
    for (u8 j = 0; j < QUENBY_ISLAND_COUNT; j++)
    {
        // A skipped island leaves its slot as it was, and the removal loop still passes that slot
        // to DexScreen_RemoveWindow.
        if (!(dex->unlockedQuenbyAreas & (1 << j)))
            continue;
        const AreaMapIsland *island = &sAreaMapStructs_QuenbyIslands[j];
        u8 windowId = (u8)AddWindow(&island->window);
        ids[j + 1] = windowId;
        const void *tiles = PcPtrAtChecked(island->tiles, 4);
        if (tiles != nullptr)
            CopyToWindowPixelBuffer(windowId, tiles, 0, 0);
        MoveWindowDown(windowId, voff);
        PutWindowTilemap(windowId);
        CopyWindowToVram(windowId, COPYWIN_GFX);
    }

    ids[WIN_SPECIES_NAME] = (u8)AddWindow(sWindowTemplate_AreaMap_SpeciesName);
    ids[WIN_SIZE] = (u8)AddWindow(sWindowTemplate_AreaMap_Size);
    ids[WIN_AREA] = (u8)AddWindow(sWindowTemplate_AreaMap_Area);
    ids[WIN_ICON] = (u8)AddWindow(sWindowTemplate_AreaMap_CritterIcon);
    ids[WIN_TYPES] = (u8)AddWindow(sWindowTemplate_AreaMap_CritterTypes);
    // New pixel buffers hold whatever the heap held: start them blank.
    static const u8 sTextWindows[] = {WIN_SPECIES_NAME, WIN_SIZE, WIN_AREA, WIN_TYPES};
    for (u8 i : sTextWindows)
        FillWindowPixelBuffer(ids[i], PIXEL_FILL(0));

    FillWindowPixelBuffer(ids[WIN_ICON], PIXEL_FILL(0));
    ListMenu_LoadCritterIconPalette(ICON_PALETTE_OFFSET, species);
    ListMenu_DrawCritterIconGraphics(ids[WIN_ICON], species, DexScreen_GetDefaultPersonality(species), 0, 0);
    PutWindowTilemap(ids[WIN_ICON]);
    CopyWindowToVram(ids[WIN_ICON], COPYWIN_GFX);

    PrintCentred(ids[WIN_SIZE], gText_Size, LABEL_WIDTH, 4);
    PutWindowTilemap(ids[WIN_SIZE]);
    CopyWindowToVram(ids[WIN_SIZE], COPYWIN_GFX);
    PrintCentred(ids[WIN_AREA], gText_Area, LABEL_WIDTH, 4);
    MoveWindowDown(ids[WIN_AREA], voff);
    PutWindowTilemap(ids[WIN_AREA]);
    CopyWindowToVram(ids[WIN_AREA], COPYWIN_GFX);

    // One byte more than a stored name, so that a name which fills its field still gets an EOS.
    u8 name[sizeof(SpeciesName) + 1];
    const u8 *speciesName = gSpeciesNames[species < NUM_SPECIES_NAMES ? species : 0];
    u32 n = 0;
    for (; n < sizeof(SpeciesName) && speciesName[n] != EOS; n++)
        name[n] = speciesName[n];
    name[n] = EOS;
    DexScreen_PrintCritterDexNo(ids[WIN_SPECIES_NAME], FONT_SMALL, species, 0, 0);
    DexScreen_AddTextPrinterParameterized(ids[WIN_SPECIES_NAME], FONT_NORMAL, name, 3, 12, 0);
    PutWindowTilemap(ids[WIN_SPECIES_NAME]);
    CopyWindowToVram(ids[WIN_SPECIES_NAME], COPYWIN_GFX);

    ListMenuLoadStdPalAt(TYPES_PALETTE_OFFSET, 1);
    // Set before the caught test, because a creature not yet caught gets no pictures and the
    // destroy function takes any other value for a sprite id.
    ids[WIN_CRITTER_PIC] = 0xFF;
    ids[WIN_PLAYER_PIC] = 0xFF;
    if (DexScreen_GetSetCritterdexFlag(species, FLAG_GET_CAUGHT, TRUE))
    {
        const SpeciesInfo *info = GetSpeciesInfo(species);
        // Type icons are numbered from 1, hence the added 1. A creature with two equal types gets
        // one icon.
        BlitMenuInfoIcon(ids[WIN_TYPES], (u8)(info->types[0] + 1), 0, 1);
        if (info->types[1] != info->types[0])
            BlitMenuInfoIcon(ids[WIN_TYPES], (u8)(info->types[1] + 1), 32, 1);
        PutWindowTilemap(ids[WIN_TYPES]);
        CopyWindowToVram(ids[WIN_TYPES], COPYWIN_GFX);
        ResetAllPicSprites();
        LoadPalette(sPalette_Silhouette, (u16)(OBJ_PLTT_OFFSET + SILHOUETTE_PALETTE * 16), PLTT_SIZE_4BPP);

        const CritterdexEntry *entry = &gCritterdexEntries[0];
        u16 num = SpeciesToNationalCritterdexNum(species);
        if (num <= NATIONAL_CRITTERDEX_COUNT)
            entry = &gCritterdexEntries[num];
        u16 critter = CreateCritterPicSprite_HandleQuadrix(species, PICTURE_OT_ID,
                                                           DexScreen_GetDefaultPersonality(species), TRUE, 40, 104, 0,
                                                           SPRITE_TAG_NONE);
        u16 player = CreateTrainerPicSprite(PlayerGenderToFrontTrainerPicId(gSaveBlock2Ptr->playerGender, TRUE), TRUE,
                                            80, 104, 0, SPRITE_TAG_NONE);
        SetUpSilhouette(critter, CRITTER_MATRIX, entry->critterScale, entry->critterOffset);
        SetUpSilhouette(player, PLAYER_MATRIX, entry->trainerScale, entry->trainerOffset);
        // The slots are bytes, so a wider failure id must become 0xFF; cut to 8 bits it could pass
        // for another sprite.
        ids[WIN_CRITTER_PIC] = critter <= SPRITE_NONE ? (u8)critter : 0xFF;
        ids[WIN_PLAYER_PIC] = player <= SPRITE_NONE ? (u8)player : 0xFF;
    }
    else
    {
        PutWindowTilemap(ids[WIN_TYPES]);
        CopyWindowToVram(ids[WIN_TYPES], COPYWIN_GFX);
        ResetAllPicSprites();
        LoadPalette(sPalette_Silhouette, (u16)(OBJ_PLTT_OFFSET + SILHOUETTE_PALETTE * 16), PLTT_SIZE_4BPP);
    }

    // The shift is in tiles and the markers want pixels: 4 becomes 32, which keeps them over the
    // moved map.
    dex->areaMarkersTaskId = CreateCritterdexAreaMarkers(species, MARKER_TILES_TAG, MARKER_PALETTE, (u8)(voff * 8));
    // Also true when the markers could not be created, as TASK_NONE counts as 0.
    if (GetNumCritterdexAreaMarkers(dex->areaMarkersTaskId) == 0)
    {
        BlitBitmapRectToWindow(ids[WIN_REGION_MAP], sBlitTiles_WideEllipse, 0, 0, 88, 16, 4, 28, 88, 16);
        PrintCentred(ids[WIN_REGION_MAP], gText_AreaUnknown, UNKNOWN_WIDTH, 29);
    }
    CopyWindowToVram(ids[WIN_REGION_MAP], COPYWIN_GFX);

    u8 text[AREA_PAGE_TEXT_CAPACITY];
    FillWindowPixelBuffer(1, PIXEL_FILL(15));
    CopyAreaText(text, gText_Cry);
    DexScreen_AddTextPrinterParameterized(1, FONT_SMALL, text, 8, 2, 4);
    CopyAreaText(text, gText_CancelPreviousData);
    DexScreen_PrintControlInfo(text);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_GFX);
    return TRUE;
}

// Markers go first, then windows 0 to 12, then the pictures. The ids are reset to TASK_NONE and
// 0xFF, so a second call frees neither the markers nor the pictures again.
u8 DexScreen_DestroyAreaScreenResources(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    DestroyCritterdexAreaMarkers(dex->areaMarkersTaskId);
    dex->areaMarkersTaskId = TASK_NONE;
    for (u32 i = 0; i <= WIN_TYPES; i++)
        DexScreen_RemoveWindow(&dex->windowIds[i]);
    if (dex->windowIds[WIN_PLAYER_PIC] != 0xFF)
        FreeAndDestroyTrainerPicSprite(dex->windowIds[WIN_PLAYER_PIC]);
    if (dex->windowIds[WIN_CRITTER_PIC] != 0xFF)
        FreeAndDestroyCritterPicSprite(dex->windowIds[WIN_CRITTER_PIC]);
    dex->windowIds[WIN_PLAYER_PIC] = 0xFF;
    dex->windowIds[WIN_CRITTER_PIC] = 0xFF;
    return FALSE;
}
