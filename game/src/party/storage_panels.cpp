// Storage screen layers, panels and box-choice popup: the four layers and
// their palettes, the displayed creature's panel, the party panel's slides,
// the close-box button's flash, the box-choice popup and the two functions
// that render a text into sprite tiles.
#include "party/storage_panels.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/tilemap_util.h"
#include "gfx/window.h"
#include "party/critter_markings.h"
#include "party/critter_storage.h"
#include "party/storage_cursor.h"
#include "party/storage_graphics.h"
#include "party/storage_multi_move.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(BgTemplate, sCritterStorageBgTemplates, 4);
PC_ASSET_DATA(u32, gCritterStorageMenu_Gfx, STORAGE_MENU_GFX_WORDS);
PC_ASSET_DATA(u32, sMenu_Tilemap, STORAGE_MENU_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gCritterStoragePartyMenu_Tilemap, STORAGE_PARTY_TILEMAP_WORDS);
PC_ASSET_DATA(u16, sPartySlotFilled_Tilemap, 4 * 3);
PC_ASSET_DATA(u16, sPartySlotEmpty_Tilemap, 4 * 3);
PC_ASSET_DATA(u16, sCloseBoxButton_Tilemap, 9 * 4);
PC_ASSET_DATA(u16, gCritterStorageInterface_Pal, 16);
PC_ASSET_DATA(u16, gCritterStoragePartyMenu_Pal, 16);
PC_ASSET_DATA(u16, gCritterStorageInterface_NoDisplayCritter_Pal, 16);
PC_ASSET_DATA(u16, sScrollingBg_Pal, 16);
PC_ASSET_DATA(u16, sScrollingBgMoveItems_Pal, 16);
PC_ASSET_DATA(u16, sItemInfoFrame_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_DisplayCritter, 1);
PC_ASSET_DATA(u8, sWaveform_Gfx, WAVEFORM_TILES_SIZE);
PC_ASSET_DATA(OamData, sOamData_Waveform, 1);
PC_ASSET_DATA(AnimCmd, sAnimCmds_Waveform, 4 * STORAGE_PANEL_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(u8, sChooseBoxMenuCenter_Gfx, CHOOSE_BOX_MENU_CENTER_TILES_SIZE);
PC_ASSET_DATA(u8, sChooseBoxMenuCorners_Gfx, CHOOSE_BOX_MENU_CORNERS_TILES_SIZE);
PC_ASSET_DATA(u16, sChooseBoxMenu_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_ChooseBoxMenu, 1);
PC_ASSET_DATA(OamData, sOamData_ChooseBoxMenuCorner, 1);
PC_ASSET_DATA(AnimCmd, sAnimCmds_ChooseBoxMenu, 4 * STORAGE_PANEL_ANIM_CMD_CAPACITY);

ChooseBoxMenu *sChooseBoxMenu;

#define OBJ_VRAM_OFFSET 0x10000
#define TEXT_SPEED_NO_COPY 0xFF
#define STD_FRAME_TILE 2
#define STD_FRAME_PALETTE 13
#define PARTY_MENU_ENTRY_CLEAR 0x100
#define DISPLAY_CRITTER_MOSAIC_SIZE 10
#define PIC_SCRATCH_SIZE (2 * CRITTER_PIC_SIZE)   // a two-frame species decompresses both frames
#define SE_SELECT 5
#define SE_WIN_OPEN 6

#define JOY_NEW(keys) ((gMain.newKeys & (keys)) != 0)

static Sprite *SpriteOrNull(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

// The sprite video memory of a loaded sheet's first tile, or null.
static u8 *SheetTiles(u16 tag)
{
    u16 start = GetSpriteTileStartByTag(tag);
    if (start == SPRITE_TAG_NONE || OBJ_VRAM_OFFSET + (u32)start * 32 >= sizeof(gPcVram))
        return nullptr;
    return &gPcVram[OBJ_VRAM_OFFSET + (u32)start * 32];
}

#define PANEL_ANIM(table, n) AnimSeq(&table[(n)*STORAGE_PANEL_ANIM_CMD_CAPACITY], STORAGE_PANEL_ANIM_CMD_CAPACITY)
static const AnimSeq sAnims_Waveform[] = {PANEL_ANIM(sAnimCmds_Waveform, 0), PANEL_ANIM(sAnimCmds_Waveform, 1),
                                          PANEL_ANIM(sAnimCmds_Waveform, 2), PANEL_ANIM(sAnimCmds_Waveform, 3)};
static const AnimSeq sAnims_ChooseBoxMenu[] = {
    PANEL_ANIM(sAnimCmds_ChooseBoxMenu, 0), PANEL_ANIM(sAnimCmds_ChooseBoxMenu, 1),
    PANEL_ANIM(sAnimCmds_ChooseBoxMenu, 2), PANEL_ANIM(sAnimCmds_ChooseBoxMenu, 3)};

static const SpriteTemplate sSpriteTemplate_DisplayCritter = {
    GFXTAG_DISPLAY_CRITTER,
    PALTAG_DISPLAY_CRITTER,
    sOamData_DisplayCritter,
    gDummySpriteAnimTable,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCallbackDummy,
};

static const SpriteTemplate sSpriteTemplate_Waveform = {
    GFXTAG_WAVEFORM,
    PALTAG_MISC_2,
    sOamData_Waveform,
    sAnims_Waveform,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCallbackDummy,
};

// --- Layers ---

void LoadCritterStorageMenuGfx(void)
{
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(0, sCritterStorageBgTemplates, 4);
    // The plate's tilemap is attached again now that layer 1 exists, so it
    // takes the layer's map size.
    TilemapUtil_SetTilemap(TILEMAP_CRTR_DATA, 1, sCrtrData_Tilemap, 8, 4);
    TilemapUtil_SetPos(TILEMAP_CRTR_DATA, 1, 0);
    u32 charBase = GetBgAttribute(1, BG_ATTR_CHARBASEINDEX);
    if (charBase < 4)
        PcLZ77UnComp(gCritterStorageMenu_Gfx, sizeof(gCritterStorageMenu_Gfx), &gPcVram[charBase * 0x4000],
                     0x4000);
    PcLZ77UnComp(sMenu_Tilemap, sizeof(sMenu_Tilemap), gStorage->menuTilemapBuffer,
                 sizeof(gStorage->menuTilemapBuffer));
    SetBgTilemapBuffer(1, gStorage->menuTilemapBuffer);
    ShowBg(1);
    ScheduleBgCopyTilemapToVram(1);
}

void InitCritterStorageBg0(void)
{
    SetGpuReg(REG_OFFSET_BG0CNT, 0x1D00);
    LoadStdWindowGfx(STORAGE_WIN_MESSAGE, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 20);
    CopyBgTilemapBufferToVram(0);
}

static void CreateMarkingComboSprite(void)
{
    Sprite *sprite = CreateCritterMarkingComboSprite(GFXTAG_MARKING_COMBO, PALTAG_MARKING_COMBO, nullptr);
    gStorage->markingComboSprite = sprite;
    gStorage->markingComboTilesPtr = SheetTiles(GFXTAG_MARKING_COMBO);
    if (sprite == nullptr)
        return;
    sprite->oam.priority = 1;
    sprite->subpriority = 1;
    sprite->x = 40;
    sprite->y = 150;
}

static void CreateWaveformSprites(void)
{
    static const s16 kX[2] = {8, 71};
    SpriteSheet sheet = {sWaveform_Gfx, WAVEFORM_TILES_SIZE, GFXTAG_WAVEFORM};
    LoadSpriteSheet(&sheet);
    for (u8 i = 0; i < 2; i++)
    {
        Sprite *sprite = SpriteOrNull(CreateSprite(&sSpriteTemplate_Waveform, kX[i], 9, 2));
        gStorage->waveformSprites[i] = sprite;
        if (sprite != nullptr)
            StartSpriteAnim(sprite, (u8)(i * 2));
    }
}

void InitPalettesAndSprites(void)
{
    LoadPalette(gCritterStorageInterface_Pal, 0x00, 0x20);
    LoadPalette(gCritterStorageInterface_NoDisplayCritter_Pal, 0x20, 0x20);
    LoadPalette(sItemInfoFrame_Pal, 0xF0, 0x20);
    LoadPalette(gStorage->boxOption == OPTION_MOVE_ITEMS ? sScrollingBgMoveItems_Pal : sScrollingBg_Pal, 0x30, 0x20);
    SetGpuReg(REG_OFFSET_BG1CNT, 0x1E05);
    CreateDisplayCritterSprite();
    CreateMarkingComboSprite();
    CreateWaveformSprites();
    LoadDisplayCritterGfx(gStorage->displayCritterSpecies, gStorage->displayCritterPersonality);
    PrintDisplayCritterInfo();
    UpdateWaveformAnimation();
    ScheduleBgCopyTilemapToVram(0);
}

void InitSupplementalTilemaps(void)
{
    memset(gStorage->partyMenuTilemapBuffer, 0, sizeof(gStorage->partyMenuTilemapBuffer));
    PcLZ77UnComp(gCritterStoragePartyMenu_Tilemap, sizeof(gCritterStoragePartyMenu_Tilemap),
                 gStorage->partyMenuTilemapBuffer, sizeof(gStorage->partyMenuTilemapBuffer));
    LoadPalette(gCritterStoragePartyMenu_Pal, 0x10, 0x20);
    TilemapUtil_SetTilemap(TILEMAP_PARTY_MENU, 1, gStorage->partyMenuTilemapBuffer, 12, 22);
    TilemapUtil_SetTilemap(TILEMAP_CLOSE_BUTTON, 1, sCloseBoxButton_Tilemap, 9, 4);
    TilemapUtil_SetPos(TILEMAP_PARTY_MENU, 10, 0);
    TilemapUtil_SetPos(TILEMAP_CLOSE_BUTTON, 21, 0);
    for (u8 i = 1; i < PARTY_SIZE; i++)
        SetPartySlotTilemap(i, GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != 0);
    if (sInPartyMenu)
    {
        TilemapUtil_SetRect(TILEMAP_PARTY_MENU, 0, 0, 12, 22);
        CreatePartyCrittersSprites(TRUE);
    }
    else
    {
        TilemapUtil_SetRect(TILEMAP_PARTY_MENU, 0, 20, 12, 2);
    }
    TilemapUtil_Update(TILEMAP_PARTY_MENU);
    UpdateCloseBoxButtonTilemap(TRUE);
    StopFlashingCloseBoxButton();
}

// --- Displayed creature ---

void CreateDisplayCritterSprite(void)
{
    memset(gStorage->tileBuffer, 0, sizeof(gStorage->tileBuffer));
    for (u32 i = 0; i < 16; i++)
        gStorage->displayCritterPalBuffer[i] = 0;
    gStorage->displayCritterSprite = nullptr;
    SpriteSheet sheet = {gStorage->tileBuffer, DISPLAY_CRITTER_TILES_SIZE, GFXTAG_DISPLAY_CRITTER};
    SpritePalette palette = {gStorage->displayCritterPalBuffer, PALTAG_DISPLAY_CRITTER};
    u8 palSlot = LoadSpritePalette(&palette);
    u8 *tiles = nullptr;
    if (palSlot < 16 && LoadSpriteSheet(&sheet) != 0)
        tiles = SheetTiles(GFXTAG_DISPLAY_CRITTER);
    Sprite *sprite = tiles != nullptr ? SpriteOrNull(CreateSprite(&sSpriteTemplate_DisplayCritter, 40, 48, 0)) : nullptr;
    if (sprite == nullptr)
    {
        // The panel runs with its texts only.
        FreeSpriteTilesByTag(GFXTAG_DISPLAY_CRITTER);
        FreeSpritePaletteByTag(PALTAG_DISPLAY_CRITTER);
        gStorage->displayCritterTilePtr = nullptr;
        return;
    }
    gStorage->displayCritterSprite = sprite;
    gStorage->displayCritterPalOffset = (u16)((palSlot + 16) * 16);
    gStorage->displayCritterTilePtr = tiles;
}

void LoadDisplayCritterGfx(u16 species, u32 personality)
{
    Sprite *sprite = gStorage->displayCritterSprite;
    if (sprite == nullptr)
        return;
    if (species == 0)
    {
        sprite->invisible = TRUE;
        return;
    }
    // The picture goes through a scratch block so that a two-frame or an
    // oversized picture never writes past tileBuffer.
    u8 *scratch = static_cast<u8 *>(AllocZeroed(PIC_SCRATCH_SIZE));
    if (scratch == nullptr)
    {
        sprite->invisible = TRUE;
        return;
    }
    u16 entry = species < NUM_CRITTER_PIC_ENTRIES ? species : 0;
    HandleLoadSpecialCritterPic(&gCritterFrontPicTable[entry], scratch, species, personality);
    memcpy(gStorage->tileBuffer, scratch, sizeof(gStorage->tileBuffer));
    Free(scratch);
    const u32 *pal = gStorage->displayCritterPalette;
    if (pal != nullptr)
        PcLZ77UnComp(pal, PcDecompressRoom(pal), gStorage->displayCritterPalBuffer,
                     sizeof(gStorage->displayCritterPalBuffer));
    if (gStorage->displayCritterTilePtr != nullptr)
        memcpy(gStorage->displayCritterTilePtr, gStorage->tileBuffer, DISPLAY_CRITTER_TILES_SIZE);
    LoadPalette(gStorage->displayCritterPalBuffer, gStorage->displayCritterPalOffset, 0x20);
    sprite->invisible = FALSE;
}

void PrintDisplayCritterInfo(void)
{
    const u8(*texts)[STORAGE_DISPLAY_LINE_SIZE] = gStorage->displayCritterTexts;
    FillWindowPixelBuffer(STORAGE_WIN_DISPLAY_INFO, PIXEL_FILL(1));
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
    {
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_SMALL, texts[3], 6, 0, TEXT_SPEED_NO_COPY, nullptr);
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_NORMAL, texts[0], 6, 15, TEXT_SPEED_NO_COPY,
                                    nullptr);
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_NORMAL, texts[1], 6, 29, TEXT_SPEED_NO_COPY,
                                    nullptr);
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_NORMAL, texts[2], 10, 43, TEXT_SPEED_NO_COPY,
                                    nullptr);
    }
    else
    {
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_NORMAL, texts[0], 6, 0, TEXT_SPEED_NO_COPY, nullptr);
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_NORMAL, texts[1], 6, 14, TEXT_SPEED_NO_COPY,
                                    nullptr);
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_NORMAL, texts[2], 10, 28, TEXT_SPEED_NO_COPY,
                                    nullptr);
        AddTextPrinterParameterized(STORAGE_WIN_DISPLAY_INFO, FONT_SMALL, texts[3], 6, 44, TEXT_SPEED_NO_COPY,
                                    nullptr);
    }
    CopyWindowToVram(STORAGE_WIN_DISPLAY_INFO, COPYWIN_GFX);
    Sprite *markings = gStorage->markingComboSprite;
    if (markings == nullptr)
        return;
    if (gStorage->displayCritterSpecies != 0)
    {
        if (gStorage->markingComboTilesPtr != nullptr)
            UpdateCritterMarkingTiles(gStorage->displayCritterMarkings, gStorage->markingComboTilesPtr);
        markings->invisible = FALSE;
    }
    else
    {
        markings->invisible = TRUE;
    }
}

void UpdateWaveformAnimation(void)
{
    Sprite *left = gStorage->waveformSprites[0];
    Sprite *right = gStorage->waveformSprites[1];
    if (gStorage->displayCritterSpecies != 0)
    {
        TilemapUtil_SetRect(TILEMAP_CRTR_DATA, 0, 0, 8, 2);
        if (left != nullptr)
            StartSpriteAnimIfDifferent(left, 1);
        if (right != nullptr)
            StartSpriteAnimIfDifferent(right, 3);
    }
    else
    {
        TilemapUtil_SetRect(TILEMAP_CRTR_DATA, 0, 2, 8, 2);
        if (left != nullptr)
            StartSpriteAnim(left, 0);
        if (right != nullptr)
            StartSpriteAnim(right, 2);
    }
    TilemapUtil_Update(TILEMAP_CRTR_DATA);
    ScheduleBgCopyTilemapToVram(1);
}

static void SetSpriteMosaic(s16 size)
{
    SetGpuReg(REG_OFFSET_MOSAIC, (u16)((size & 15) << 12 | (size & 15) << 8));
}

#define sMosaicSize data[0]
#define sMosaicStep data[1]

void StartDisplayCritterMosaic(void)
{
    LoadDisplayCritterGfx(gStorage->displayCritterSpecies, gStorage->displayCritterPersonality);
    PrintDisplayCritterInfo();
    UpdateWaveformAnimation();
    ScheduleBgCopyTilemapToVram(0);
    Sprite *sprite = gStorage->displayCritterSprite;
    if (sprite == nullptr)
        return;
    sprite->oam.mosaic = TRUE;
    sprite->sMosaicSize = DISPLAY_CRITTER_MOSAIC_SIZE;
    sprite->sMosaicStep = 1;
    sprite->callback = SpriteCB_DisplayCritterMosaic;
    SetSpriteMosaic(DISPLAY_CRITTER_MOSAIC_SIZE);
}

bool8 IsDisplayCritterMosaicActive(void)
{
    Sprite *sprite = gStorage->displayCritterSprite;
    return sprite != nullptr && sprite->oam.mosaic;
}

void SpriteCB_DisplayCritterMosaic(Sprite *sprite)
{
    sprite->sMosaicSize -= sprite->sMosaicStep;
    if (sprite->sMosaicSize < 0)
        sprite->sMosaicSize = 0;
    SetSpriteMosaic(sprite->sMosaicSize);
    if (sprite->sMosaicSize == 0)
    {
        sprite->oam.mosaic = FALSE;
        sprite->callback = SpriteCallbackDummy;
    }
}

#undef sMosaicSize
#undef sMosaicStep

// --- Party panel ---

void SetPartySlotTilemap(u8 partyId, bool8 filled)
{
    if (partyId < 1 || partyId >= PARTY_SIZE)
        return;
    const u16 *frame = filled ? sPartySlotFilled_Tilemap : sPartySlotEmpty_Tilemap;
    u32 top = 3u * partyId - 2;
    for (u32 row = 0; row < 3; row++)
        memcpy(&gStorage->partyMenuTilemapBuffer[(top + row) * 12 + 7], &frame[row * 4], 4 * sizeof(u16));
}

void UpdatePartySlotColors(void)
{
    for (u8 i = 1; i < PARTY_SIZE; i++)
        SetPartySlotTilemap(i, GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != 0);
    TilemapUtil_SetRect(TILEMAP_PARTY_MENU, 0, 0, 12, 22);
    TilemapUtil_Update(TILEMAP_PARTY_MENU);
    ScheduleBgCopyTilemapToVram(1);
}

void SetUpDoShowPartyMenu(void)
{
    gStorage->showPartyMenuState = 0;
    PlaySE(SE_WIN_OPEN);
    gStorage->partyMenuY = 2;
    gStorage->partyMenuMoveTimer = 0;
    CreatePartyCrittersSprites(FALSE);
}

bool8 DoShowPartyMenu(void)
{
    switch (gStorage->showPartyMenuState)
    {
    case 0:
        if (!ShowPartyMenu())
        {
            SetCursorInParty();
            gStorage->showPartyMenuState++;
        }
        break;
    case 1:
        if (!UpdateCursorPos())
        {
            if (gStorage->setMosaic)
                StartDisplayCritterMosaic();
            gStorage->showPartyMenuState++;
        }
        break;
    case 2:
        return FALSE;
    }
    return TRUE;
}

bool8 ShowPartyMenu(void)
{
    if (gStorage->partyMenuMoveTimer == PARTY_MENU_MOVE_FRAMES)
        return FALSE;
    gStorage->partyMenuY++;
    TilemapUtil_Move(TILEMAP_PARTY_MENU, TILEMAP_MOVE_SRC_Y_GROW, 1);
    TilemapUtil_Update(TILEMAP_PARTY_MENU);
    ScheduleBgCopyTilemapToVram(1);
    MovePartySprites(8);
    if (++gStorage->partyMenuMoveTimer == PARTY_MENU_MOVE_FRAMES)
        sInPartyMenu = TRUE;
    return TRUE;
}

void SetUpHidePartyMenu(void)
{
    gStorage->partyMenuY = 22;
    gStorage->partyMenuMoveTimer = 0;
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
        MoveHeldItemWithPartyMenu();
}

bool8 HidePartyMenu(void)
{
    if (gStorage->partyMenuMoveTimer == PARTY_MENU_MOVE_FRAMES)
        return FALSE;
    gStorage->partyMenuY--;
    TilemapUtil_Move(TILEMAP_PARTY_MENU, TILEMAP_MOVE_SRC_Y_GROW, -1);
    TilemapUtil_Update(TILEMAP_PARTY_MENU);
    // The row the panel has just left.
    FillBgTilemapBufferRect_Palette0(1, PARTY_MENU_ENTRY_CLEAR, 10, (u8)gStorage->partyMenuY, 12, 1);
    MovePartySprites(-8);
    if (++gStorage->partyMenuMoveTimer == PARTY_MENU_MOVE_FRAMES)
    {
        sInPartyMenu = FALSE;
        DestroyAllPartyCritterIcons();
        CompactPartySlots();
        UpdateCloseBoxButtonTilemap(TRUE);
    }
    ScheduleBgCopyTilemapToVram(1);
    return TRUE;
}

// --- Close-box button ---

void UpdateCloseBoxButtonTilemap(bool8 normal)
{
    TilemapUtil_SetRect(TILEMAP_CLOSE_BUTTON, 0, normal ? 0 : 2, 9, 2);
    TilemapUtil_Update(TILEMAP_CLOSE_BUTTON);
    ScheduleBgCopyTilemapToVram(1);
}

void StopFlashingCloseBoxButton(void)
{
    if (gStorage == nullptr || !gStorage->closeBoxFlashing)
        return;
    gStorage->closeBoxFlashing = FALSE;
    UpdateCloseBoxButtonTilemap(TRUE);
}

void UpdateCloseBoxButtonFlash(void)
{
    if (!gStorage->closeBoxFlashing)
        return;
    if (++gStorage->closeBoxFlashTimer > CLOSE_BOX_FLASH_PHASE)
    {
        gStorage->closeBoxFlashTimer = 0;
        gStorage->closeBoxFlashState = !gStorage->closeBoxFlashState;
        UpdateCloseBoxButtonTilemap(gStorage->closeBoxFlashState);
    }
}

// --- Box-choice popup ---

// The text printed after the count.
static const u8 sText_OutOf30[] = {0xBA, 0xA4, 0xA1, EOS};

#define CHOOSE_BOX_NAME_OFFSET 256
#define CHOOSE_BOX_COUNT_OFFSET 864
#define CHOOSE_BOX_SUFFIX_OFFSET 928
#define CHOOSE_BOX_ROW_OFFSET 256
#define CHOOSE_BOX_NAME_CHARS 8

void LoadChooseBoxMenuGfx(ChooseBoxMenu *menu, u16 tileTag, u16 palTag, u8 subpriority, bool32 loadPal)
{
    SpritePalette palette = {sChooseBoxMenu_Pal, palTag};
    SpriteSheet sheets[] = {
        {sChooseBoxMenuCenter_Gfx, CHOOSE_BOX_MENU_CENTER_TILES_SIZE, tileTag},
        {sChooseBoxMenuCorners_Gfx, CHOOSE_BOX_MENU_CORNERS_TILES_SIZE, (u16)(tileTag + 1)},
        {nullptr, 0, 0},
    };
    if (loadPal)
        LoadSpritePalette(&palette);
    LoadSpriteSheets(sheets);
    sChooseBoxMenu = menu;
    menu->tileTag = tileTag;
    menu->paletteTag = palTag;
    menu->subpriority = subpriority;
    menu->loadedPalette = loadPal;
}

void FreeBoxSelectionPopupSpriteGfx(void)
{
    if (sChooseBoxMenu == nullptr)
        return;
    if (sChooseBoxMenu->loadedPalette)
        FreeSpritePaletteByTag(sChooseBoxMenu->paletteTag);
    FreeSpriteTilesByTag(sChooseBoxMenu->tileTag);
    FreeSpriteTilesByTag((u16)(sChooseBoxMenu->tileTag + 1));
}

void CreateChooseBoxMenuSprites(u8 curBox)
{
    static const s16 kCornerX[4] = {124, 124, 196, 196};
    static const s16 kCornerY[4] = {80, 112, 80, 112};
    static const u8 kCornerAnim[4] = {0, 1, 2, 3};
    ChooseBoxMenu *menu = sChooseBoxMenu;
    if (menu == nullptr)
        return;
    menu->curBox = curBox;
    SpriteTemplate centre = {menu->tileTag, menu->paletteTag, sOamData_ChooseBoxMenu, gDummySpriteAnimTable,
                             nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    menu->menuSprite = SpriteOrNull(CreateSprite(&centre, 160, 96, 0));
    SpriteTemplate corner = {(u16)(menu->tileTag + 1), menu->paletteTag, sOamData_ChooseBoxMenuCorner,
                             sAnims_ChooseBoxMenu, nullptr, gDummySpriteAffineAnimTable,
                             SpriteCallbackDummy};
    for (u8 i = 0; i < 4; i++)
    {
        Sprite *sprite = SpriteOrNull(CreateSprite(&corner, kCornerX[i], kCornerY[i], menu->subpriority));
        menu->menuCornerSprites[i] = sprite;
        if (sprite == nullptr)
            continue;
        // The bottom corners are 16 x 8.
        if (kCornerY[i] == 112)
            sprite->oam.size = 0;
        StartSpriteAnim(sprite, kCornerAnim[i]);
    }
    for (u8 i = 0; i < 2; i++)
    {
        Sprite *arrow = CreateChooseBoxArrows((u16)(72 * i + 124), 88, i, 0, menu->subpriority);
        menu->arrowSprites[i] = arrow;
        if (arrow == nullptr)
            continue;
        arrow->data[0] = (s16)(i == 0 ? -1 : 1);
        arrow->callback = SpriteCB_ChooseBoxArrow;
    }
    ChooseBoxMenu_PrintBoxNameAndCount();
}

void DestroyChooseBoxMenuSprites(void)
{
    ChooseBoxMenu *menu = sChooseBoxMenu;
    if (menu == nullptr)
        return;
    if (menu->menuSprite != nullptr)
    {
        DestroySprite(menu->menuSprite);
        menu->menuSprite = nullptr;
    }
    for (u8 i = 0; i < 4; i++)
    {
        if (menu->menuCornerSprites[i] != nullptr)
        {
            DestroySprite(menu->menuCornerSprites[i]);
            menu->menuCornerSprites[i] = nullptr;
        }
    }
    for (u8 i = 0; i < 2; i++)
    {
        if (menu->arrowSprites[i] != nullptr)
        {
            DestroySprite(menu->arrowSprites[i]);
            menu->arrowSprites[i] = nullptr;
        }
    }
}

void ChooseBoxMenu_PrintBoxNameAndCount(void)
{
    ChooseBoxMenu *menu = sChooseBoxMenu;
    if (menu == nullptr)
        return;
    u8 *tiles = SheetTiles(menu->tileTag);
    if (tiles == nullptr)
        return;
    u8 box = menu->curBox < TOTAL_BOXES_COUNT ? menu->curBox : 0;
    u8 count = 0;
    for (u8 i = 0; i < IN_BOX_COUNT; i++)
    {
        if (GetBoxCritterDataAt(box, i, CRITTER_FIELD_SPECIES) != 0)
            count++;
    }
    // At most 8 characters of the name, padded with spaces to 8.
    const u8 *name = GetBoxNamePtr(box);
    u8 len = 0;
    while (name != nullptr && len < CHOOSE_BOX_NAME_CHARS && name[len] != EOS)
    {
        menu->strbuf[len] = name[len];
        len++;
    }
    while (len < CHOOSE_BOX_NAME_CHARS)
        menu->strbuf[len++] = CHAR_SPACE;
    menu->strbuf[len] = EOS;
    PrintStringToBufferCopyNow(menu->strbuf, tiles + CHOOSE_BOX_NAME_OFFSET, CHOOSE_BOX_ROW_OFFSET, 4, 15, 14);
    ConvertIntToDecimalStringN(menu->strbuf, count, STR_CONV_MODE_RIGHT_ALIGN, 2);
    PrintStringToBufferCopyNow(menu->strbuf, tiles + CHOOSE_BOX_COUNT_OFFSET, CHOOSE_BOX_ROW_OFFSET, 4, 15, 14);
    PrintStringToBufferCopyNow(sText_OutOf30, tiles + CHOOSE_BOX_SUFFIX_OFFSET, CHOOSE_BOX_ROW_OFFSET, 4, 15, 14);
}

#define sDirection data[0]
#define sTimer data[1]
#define sMoves data[2]

void SpriteCB_ChooseBoxArrow(Sprite *sprite)
{
    if (++sprite->sTimer <= 3)
        return;
    sprite->sTimer = 0;
    sprite->x2 += sprite->sDirection;
    if (++sprite->sMoves > 5)
    {
        sprite->sMoves = 0;
        sprite->x2 = 0;
    }
}

#undef sDirection
#undef sTimer
#undef sMoves

u8 HandleBoxChooseSelectionInput(void)
{
    ChooseBoxMenu *menu = sChooseBoxMenu;
    if (menu == nullptr)
        return BOXID_CANCELED;
    if (JOY_NEW(B_BUTTON))
    {
        PlaySE(SE_SELECT);
        return BOXID_CANCELED;
    }
    if (JOY_NEW(A_BUTTON))
    {
        PlaySE(SE_SELECT);
        return menu->curBox;
    }
    if (JOY_NEW(DPAD_LEFT))
    {
        PlaySE(SE_SELECT);
        menu->curBox = menu->curBox > 0 ? (u8)(menu->curBox - 1) : (u8)(TOTAL_BOXES_COUNT - 1);
        ChooseBoxMenu_PrintBoxNameAndCount();
    }
    else if (JOY_NEW(DPAD_RIGHT))
    {
        PlaySE(SE_SELECT);
        menu->curBox = menu->curBox < TOTAL_BOXES_COUNT - 1 ? (u8)(menu->curBox + 1) : 0;
        ChooseBoxMenu_PrintBoxNameAndCount();
    }
    return BOXID_NONE_CHOSEN;
}

// --- Text into sprite tiles ---

void PrintStringToBufferCopyNow(const u8 *string, void *dest, u16 rowOffset, u8 bgColor, u8 fgColor,
                                u8 shadowColor)
{
    u32 len = StringLength_Multibyte(string);
    if (len == 0)
        return;
    if (len > 255)
        len = 255;
    WindowTemplate winTemplate = {};
    winTemplate.width = (u8)len;
    winTemplate.height = 2;
    u16 windowId = AddWindow(&winTemplate);
    if (windowId == WINDOW_NONE)
        return;
    const u8 *top = static_cast<const u8 *>(PcPtrAt(GetWindowAttribute((u8)windowId, WINDOW_TILE_DATA)));
    if (top != nullptr)
    {
        const u8 colors[3] = {bgColor, fgColor, shadowColor};
        FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(bgColor));
        AddTextPrinterParameterized4((u8)windowId, FONT_NORMAL_COPY_1, 0, 2, 0, 0, colors, (s8)TEXT_SPEED_NO_COPY,
                                     string);
        u8 *out = static_cast<u8 *>(dest);
        memcpy(out, top, len * 32);
        memcpy(out + rowOffset, top + len * 32, len * 32);
    }
    RemoveWindow((u8)windowId);
}

void DrawTextWindowAndBufferTiles(const u8 *text, void *dest, u8 colorA, u8 colorB, s32 blocks)
{
    WindowTemplate winTemplate = {};
    winTemplate.width = 24;
    winTemplate.height = 2;
    u16 windowId = AddWindow(&winTemplate);
    // Without a free window nothing is drawn.
    if (windowId == WINDOW_NONE)
        return;
    const u8 *top = static_cast<const u8 *>(PcPtrAt(GetWindowAttribute((u8)windowId, WINDOW_TILE_DATA)));
    if (top == nullptr)
    {
        RemoveWindow((u8)windowId);
        return;
    }
    FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(colorB));
    const u8 colors[3] = {(u8)(colorA == 0 ? 0 : colorB), 15, 14};
    AddTextPrinterParameterized4((u8)windowId, FONT_NORMAL_COPY_1, 0, 2, 0, 0, colors, (s8)TEXT_SPEED_NO_COPY, text);
    const u8 *bottom = top + 24 * 32;
    u8 *out = static_cast<u8 *>(dest);
    s32 copied = blocks > 6 ? 6 : blocks;
    for (s32 i = 0; i < copied; i++)
    {
        memcpy(out, top + 128 * i, 128);
        memcpy(out + 128, bottom + 128 * i, 128);
        out += 256;
    }
    u16 fill = (u16)(colorB << 4 | colorB);
    for (s32 i = 0; i < (blocks - 6) * 128; i++)
        memcpy(out + 2 * i, &fill, sizeof(fill));
    RemoveWindow((u8)windowId);
}
